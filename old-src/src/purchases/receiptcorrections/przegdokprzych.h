#pragma once

// "Przegląd dokumentów przychodu" apart from its widgets: the five lists of
// purchase documents with their lines, the filters, the search and every
// action with its refusals. Boxes go through the prompt; the dialogs, the
// contractor chooser and the browser opening a URL through the view. Every
// update of a header field is one statement, committed; the price and
// quantity edits go through the dialogs of the edits of a saved receipt.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
namespace sales {
class TPZLiczniki;
}
} // namespace vask

namespace vask::purchases {

enum TListaPrzychodow { lpDostawy = 0, lpKorektyCeny = 1, lpKorektyIlosci = 2, lpInnePrzychody = 3, lpMMPlus = 4 };

// A header row of any list; what a list has not stays empty.
struct TDokumentPrzychodu
{
    qint32 ID = 0;           // the receipt; on the correction lists the correction
    qint32 DokPrzychID = 0;  // the receipt (the corrected one on the correction lists)
    QString TypTransakcji;
    QString NrDok;
    QDateTime Data;
    QDateTime DataWystDokZak;
    qint32 StanDokumentu = 0;
    QString NrDokZak;
    std::optional<Currency> WartSprzBrutto, WartZakNetto;
    QString Dostawca;
    qint32 KontrahID = 0;
    qint32 TypDok = 0;
    QString TransDesc;
    QString NrZamSAP;
    bool Akcyza = false;
    QString URL;
    QString Numer;           // the corrected receipt's number
    QString KorektaNazwa;    // the correction category
    QString Przyczyna;
};

// A line of the selected document; what its list has not stays empty.
struct TLiniaPrzychodu
{
    qint32 ID = 0;           // the receipt line
    QString Nazwa;
    Currency Ilosc;          // litres for fuel
    QString Jedn;
    Currency CenaZakupu;     // booked; on the price corrections "before"
    Currency CenaPo;         // the price corrections' "after"
    QString Magazyn;         // the tank of a fuel line
    Currency WartSprzBrutto, WartZakNetto;
};

struct TFiltrPrzychodow
{
    bool PoKontrahencie = false;
    qint32 KontrahID = 0;
    bool PoDacie = true;
    QDate Od, Do;
    bool PoKategorii = false;  // list 3 only
    qint32 KategoriaID = 0;
};

// The buttons the settings and the rights show.
struct TPrzyciskiPrzegladu
{
    bool EdycjaCeny = false, EdycjaIlosci = false, EdKontrah = false, EdNrDost = false, DataZakupu = false,
         TypDostawy = false, FaktZakupu = false, BlokujEdycje = false, EdWartBrutto = false, Akcyza = false,
         KorektaSlownik = false;
};

class IPrzegDokPrzychWidok
{
public:
    virtual ~IPrzegDokPrzychWidok() = default;
    // An input box; nothing after Cancel.
    virtual std::optional<QString> Wprowadz(const QString &tytul, const QString &etykieta, const QString &wartosc) = 0;
    // "Wybór kontrahenta" of suppliers; nothing after Cancel.
    virtual std::optional<qint32> WybierzDostawce(qint32 biezacy) = 0;
    // The dialogs of the edits of a saved receipt, true after OK.
    virtual bool EdytujCene(qint32 liniaID, const QString &etykieta) = 0;
    virtual bool EdytujIlosc(qint32 liniaID, const QString &etykieta) = 0;
    virtual std::optional<int> TypDostawy(int biezacy) = 0;
    virtual void EdytujDateZakupu(qint32 dokID, const QDateTime &biezaca) = 0;
    virtual void BlokadaModyfikacji() = 0;
    // The document view and its print (the receipt ID and kind, or a correction).
    virtual void Pokaz(qint32 id, int typDok, bool korekta) = 0;
    virtual void Drukuj(qint32 id, int typDok, bool korekta) = 0;
    // The system's handler for the address; false when it failed.
    virtual bool OtworzURL(const QString &url) = 0;
};

struct TPrzegDokPrzychSrodowisko
{
    TRegAccess *Globalne = nullptr;  // null: the program's
    const Clock *Zegar = nullptr;    // null: the system's
    // The logged-in user's rights word of a section; empty: the program's.
    std::function<quint32(int sekcja)> Prawa;
    // An entry of the operations log; empty: the program's.
    std::function<void(const QString &kategoria, const QString &gdzie, const QString &stara, const QString &nowa,
                       const QString &opis)>
        LogOperacji;
    // The purchase invoice of a receipt or a correction (result code, message).
    std::function<qint32(qint32 id, bool korekta, QString &msg)> FakturaZakupu;
    // The gross purchase value typed for a receipt.
    std::function<void(qint32 id, const QString &wartosc)> WartoscBrutto;
    // The meter readings' module of fuel deliveries; empty: no readings.
    std::function<std::unique_ptr<sales::TPZLiczniki>()> Liczniki;
};

// Only an http or https address with a host and no white space is opened.
bool PoprawnyAdresURL(const QString &url);

class TPrzegDokPrzych
{
public:
    TPrzegDokPrzych(const QSqlDatabase &db, IPrzegDokPrzychWidok &widok, TPrzegDokPrzychSrodowisko srodowisko = {});

    const TPrzyciskiPrzegladu &Przyciski() const { return m_przyciski; }
    // The picker's minimum of "Od": the document-access date when in force.
    std::optional<QDate> NajwczesniejszaData() const { return m_dostep; }

    TFiltrPrzychodow Filtr;
    int Lista() const { return m_lista; }
    void UstawListe(int lista);
    // Reads the current list again with the filters.
    void Wczytaj();
    const QList<TDokumentPrzychodu> &Dokumenty() const { return m_dokumenty; }
    QList<TLiniaPrzychodu> Linie(int wiersz) const;
    // The numbers of the corrections of a delivery.
    QStringList Korekty(int wiersz) const;
    // The first row whose number starts with 'nr', -1 when none.
    int Szukaj(const QString &nr) const;
    // The correction categories (Id, Name), by name.
    QList<std::pair<qint32, QString>> Kategorie() const;
    // "Tr", followed by "(AK)" on an excise-exempt delivery.
    QString KolumnaTr(int wiersz) const;

    void Pokaz(int wiersz);
    void Drukuj(int wiersz);
    void EdycjaCeny(int wiersz, qint32 liniaID);
    void EdycjaIlosci(int wiersz, qint32 liniaID);
    void EdNrDost(int wiersz);
    void EdKontrah(int wiersz);
    void TypDostawy(int wiersz);
    void DataZakupu(int wiersz);
    void BlokujEdycje();
    void Akcyza(int wiersz);
    void FaktZakupu(int wiersz);
    void EdWartBrutto(int wiersz);
    void AdresURL(int wiersz);
    // "Ed. liczników", on the deliveries and MM+.
    void EdLicznikow(int wiersz);

private:
    struct Stan;
    const TDokumentPrzychodu *dokument(int wiersz) const;
    bool listaPZ() const { return m_lista == lpDostawy || m_lista == lpInnePrzychody || m_lista == lpMMPlus; }
    // The receipt as stored now: its state, date, number, supplier, kind.
    std::optional<Stan> stan(qint32 dokPrzychID) const;
    bool edytowalny(const Stan &s, const QString &zablokowany) const;
    // The refusals the price and quantity edits share; the receipt when none.
    std::optional<Stan> linieEdytowalne(int wiersz, qint32 liniaID, bool ilosc) const;
    // A delivery's header edits: not locked, within the window.
    std::optional<Stan> dostawaEdytowalna(int wiersz) const;
    bool wyeksportowany(const Stan &s) const;
    QString etykieta(const Stan &s) const;
    void loguj(const QString &nr, const QString &opis, const QString &nowa, const QString &stara);
    TRegAccess *globalne() const;
    const Clock &zegar() const;

    QSqlDatabase m_db;
    IPrzegDokPrzychWidok &m_widok;
    TPrzegDokPrzychSrodowisko m_srodowisko;
    TPrzyciskiPrzegladu m_przyciski;
    std::optional<QDate> m_dostep;
    int m_lista = lpDostawy;
    QList<TDokumentPrzychodu> m_dokumenty;
};

} // namespace vask::purchases
