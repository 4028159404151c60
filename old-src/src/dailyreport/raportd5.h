#pragma once

// The daily report's controller: one run of the report module in a mode (1
// new report, 2 browse, 4 summary, 8 delete the last one). It checks what a
// report needs, takes the workstations' report lock, has the database make
// the report and, when the report window closes, approves or discards it.
//
// Approval is one transaction: the number confirmed, the approving user, the
// state bit cleared and the meter totals stored, or none of it. A run that
// dies between the generation and the approval leaves a report marked as not
// approved; the next run that takes the lock discards it.

#include "dailyreport/drukrapd5.h"
#include "dailyreport/generujd5.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class Clock;
class IFiskServer;
class TConfigFile;
class TRegAccess;
namespace db {
class TDokNrGen;
class TOraDBManager;
} // namespace db
} // namespace vask

namespace vask::dailyreport {

// Texts of section cRapD5 with their defaults.
struct TTekstyRapD5
{
    QString sRapD5ProszeCzekac = QStringLiteral("Trwa obliczanie raportu D5. Proszę czekać...");
    QString sRapD5ErrCreateD5 = QStringLiteral("Podczas generowania raportu wystąpił błąd");
    QString sRapD5Drukowanie = QStringLiteral("Przygotowywanie wydruku. Proszę czekać...");
    QString sRapD5PierwszeOdczytyPrzed = QStringLiteral("Przed wykonaniem raportu D5 musisz wykonać pierwsze odczyty !!!");
    QString sRapD5RaportNaInnymStanowisku = QStringLiteral("Raport jest wykonywany aktualnie na innym stanowisku!");
    QString sRapD5MusiszRozliczycTankowania =
        QStringLiteral("Przed wykonaniem raportu D5 musisz rozliczyć wszystkie tankowania !!!");
    QString sNowyD5UwagaNiezafiskalizowaneDok =
        QStringLiteral("UWAGA ! \r\n\r\nZnaleziono niezafiskalizowane paragony !\r\n\r\n W celu kontynuacji potwierdz TAK.");
    // From the process-wide texts manager, when there is one.
    void Wczytaj();
};

// What the new-report dialog shows and answers.
struct TNowyD5Dane
{
    QDateTime poczatek;   // end of the previous report
    QDateTime koniec;     // now
    bool dobowy = true;   // a daily report (else the export and backup are not offered)
    bool ZerujNar = false;
    bool EksportSAP = false;
    bool Kopia = false;
};

// The window object: every box and window of the module. Tests give a fake.
class TOknaRapD5
{
public:
    virtual ~TOknaRapD5() = default;
    virtual void Informacja(const QString &text) = 0;
    virtual void Blad(const QString &text) = 0;
    // An error box with no title (the fiscal printer's answers).
    virtual void BladBezTytulu(const QString &text) { Blad(text); }
    // "Uwaga" with the warning icon; "Powiadomienie"; a Yes/No question, No
    // the default.
    virtual void Uwaga(const QString &text) = 0;
    virtual void Powiadomienie(const QString &text) = 0;
    virtual bool Pytanie(const QString &text) = 0;
    // "! ! !" with the stop icon, Yes/No with No the default; true for Yes.
    virtual bool Stop(const QString &text) { return Pytanie(text); }
    virtual void Postep(const QString &text) = 0;
    virtual void UkryjPostep() = 0;
    // 0 temporary, 2 daily, -1 cancelled.
    virtual int TypRaportu() = 0;
    // False: cancelled.
    virtual bool NowyRaport(TNowyD5Dane &dane) = 0;
    // The single-report window on a generated report; it calls
    // TcRaportD5::ZakonczRaport when it closes.
    virtual void PokazRaport(qint32 rapID, int typRap, int tryb) = 0;
    // The summary range dialog; it calls TcRaportD5::GenerujZbiorczy. False:
    // cancelled.
    virtual bool RaportZbiorczy() { return false; }
    // The browser of approved daily reports; it keeps the controller.
    virtual void Przeglad() {}
};

struct TcRaportD5Env
{
    QSqlDatabase db;                        // the main session
    db::TOraDBManager *manager = nullptr;   // for the lock; one on 'db' when null
    const Clock *clock = nullptr;           // the system's when null
    TRegAccess *global = nullptr;           // GlobalRegAccess() when null
    TConfigFile *config = nullptr;          // WorkstationConfig() when null
    int uzytkownikID = 0;
    quint32 prawa36 = 0;                    // the user's rights of section 36
    int rodzajStacji = 0;                   // 0: an agency station of the fuel company
    // The closing reading: the saved reading set's id, 0 when none was made.
    // 'edycja': the user may edit it (right 32).
    std::function<qint32(bool edycja)> odczytZamykajacy;
    // The order analysis after a generation, when it is switched on.
    std::function<void()> analizaZamowien;
    // The D5's layouts; none: nothing is filled or printed.
    TDrukRapD5 *druk = nullptr;
    // The fiscal printer's server (CreateFiskServer when empty) and the
    // waits of its report task, messages processed (a real sleep when empty).
    std::function<std::unique_ptr<IFiskServer>()> fiskServer;
    std::function<void(int ms)> czekaj;
};

class TcRaportD5
{
public:
    TcRaportD5(TcRaportD5Env env, std::unique_ptr<TOknaRapD5> okna);
    ~TcRaportD5();
    TcRaportD5(const TcRaportD5 &) = delete;
    TcRaportD5 &operator=(const TcRaportD5 &) = delete;

    // The mode's run. False when the module ended at once (nothing waits for
    // a window).
    bool Run(int tryb);
    // The report window closed with an end action: 1 approve, 2 approve and
    // print, 3 cancel, 4 print.
    void ZakonczRaport(int akcja);
    // A summary over the daily reports from the first id to the last one;
    // false when none was made (the message shown).
    bool GenerujZbiorczy(qint32 pierwszyID, qint32 ostatniID);
    // From the browser: the report in the single-report window (mode 2).
    void PokazRaport(qint32 rapID);
    // From the browser: the report printed (its cash report, balance of
    // outgoings and fiscal part with it as set), or its fiscal part alone.
    void DrukujRaport(qint32 rapID);
    void DrukujFiskD5(qint32 rapID);
    // A browser's report window closed with its end action (4 prints).
    void ZakonczPrzeglad(qint32 rapID, int akcja);
    // Lets go of the lock; safe to call twice.
    void Done();

    int Tryb() const { return m_tryb; }
    qint32 RapID() const { return m_rapID; }
    int TypRap() const { return m_typRap; }
    QString Numer() const { return m_numer; }
    bool PierwszyRaport() const { return m_pierwszy; }
    bool ZerujNarDomyslnie() const { return m_zerujDomyslnie; }
    QDateTime Poczatek() const { return m_poprz; }
    TOknaRapD5 &Okna() { return *m_okna; }
    // The report filled into the run's print file, when it was; else why not.
    QString PlikWydruku() const { return m_plikUtworzony ? m_plik : QString(); }
    QString BladWydruku() const { return m_bladWydruku; }
    // Raporty\RapFiskD5 as read at the start: the browser's "Dok fisk D5".
    bool RapFiskD5() const { return m_rapFisk; }
    QSqlDatabase Sesja() const { return m_env.db; }

    // Finished fuellings no sale refers to and empty ones are cleaned away;
    // true when unsettled fuellings remain.
    bool RozliczTankowania();
    // Receipts of the period (DataOd, DataDo] with a number and not
    // fiscalised, from the till lines and the documents not made from
    // receipts.
    static qint64 LiczbaNiezafiskalizowanych(const QSqlDatabase &db, const QDateTime &od, const QDateTime &dataDo);

private:
    bool nowyRaport();
    void poczatekOkresu();
    bool generuj();
    void usunPozostale();
    void usunTymczasowe();
    void zatwierdz();
    void odrzuc();
    void dodajKroki();
    void raportKasowy();
    void drukujRK(qint32 rapID);
    void wykonajKroki(int ostatniKrok = 1000);
    void czytajUstawienia();
    // F1: the report into a new print file; false when it was not filled.
    bool drukujDoPliku(qint32 rapID, int typRap);
    // F2: the finished report on its printer; 'plik' the print file filled
    // already (empty: filled anew).
    void drukuj(qint32 rapID, int typRap, const QString &plik);
    // A layout printed on the report printer, or the word that it is not
    // part of the program.
    void drukujLubBrak(quint16 szablon, const TRekordWydrukuD5 &r, const QString &tytul);
    TRekordWydrukuD5 rekord(qint32 rapID, int typRap) const;
    void usunPlik();
    const Clock &clock() const;
    // A global switch; off without settings.
    bool ustawienie(const QString &sekcja, const QString &nazwa) const;

    TcRaportD5Env m_env;
    std::unique_ptr<TOknaRapD5> m_okna;
    TTekstyRapD5 m_teksty;
    TBlokadaRaportuD5 m_blokada;
    std::unique_ptr<db::TDokNrGen> m_nrGen;
    int m_tryb = 0;
    int m_typRap = -1;
    qint32 m_rapID = 0;
    qint32 m_odID = 0;
    qint32 m_doID = 0;
    QString m_numer;
    qint32 m_dokID = 0;
    bool m_pierwszy = false;
    bool m_zerujDomyslnie = false;
    TNowyD5Dane m_dane;
    QDateTime m_poprz;
    QDateTime m_biez;
    bool m_zakonczony = false;
    QString m_bladRK;
    qint32 m_rkID = 0;
    bool m_rapNaFisk = false, m_rapBilRozch = false, m_rapFisk = false, m_raportKasowy = false;
    QString m_plik;
    bool m_plikUtworzony = false;
    QString m_bladWydruku;
    QString m_pierwszyNr, m_ostatniNr;   // of a summary
};

} // namespace vask::dailyreport
