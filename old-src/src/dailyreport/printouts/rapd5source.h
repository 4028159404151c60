#pragma once

// The printed daily report D5: one data source for the layouts D5.IMA,
// TmpD5.IMA and D5ST.IMA (one token list D5.TOK), reading one report's
// header, its tank stocks and fuel balance by fuel, its meters by nozzle, the
// sales by kind, vignettes, car wash, customers' fuel, the payments, cash,
// currencies and tills, and the ranges of document numbers.

#include "core/util/currency.h"
#include "dailyreport/zeltoexd5.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

namespace vask {
class Clock;
class TRegAccess;
class TTextFileLines;
class TTemplateTokens;
}

namespace vask::dailyreport {

// The caller's record: the report and, for a summary, the numbers of its
// first and last report.
struct TParamWydrukuD5
{
    qint32 ReportId = 0;
    QString FirstReportNumber;
    QString LastReportNumber;
    QSqlDatabase Sesja;   // invalid: the program's main session
    TRegAccess *Ustawienia = nullptr;   // nullptr: the global settings
    const Clock *Zegar = nullptr;       // nullptr: the system's clock
};

inline constexpr quint16 WydrukD5 = 9;
inline constexpr quint16 WydrukD5Kopia = 44;
inline constexpr quint16 WydrukD5Tymczasowy = 45;
inline constexpr quint16 WydrukD5Stan = 89;

// The template a report of this kind prints with: 45 for a temporary one.
quint16 SzablonWydrukuD5(qint64 typRap);
// The report filled into the template of its kind, as the print file's
// text; nullopt when no template printer is up or the fill failed ('blad'
// then says why).
std::optional<QString> TekstWydrukuD5(const QSqlDatabase &db, qint32 rapID, qint64 typRap, QString *blad = nullptr);
// The same with the caller's record (settings, clock, numbers of a summary).
std::optional<QString> TekstWydrukuD5(const TParamWydrukuD5 &p, qint64 typRap, QString *blad = nullptr);
// Any of the report's printouts (9, 45, 89, the roll's 133, the balance's
// 166, the fiscal part's 176) filled for the record, as the print file's text.
std::optional<QString> TekstSzablonuD5(const TParamWydrukuD5 &p, quint16 szablon, QString *blad = nullptr);
// A summary's first and last report numbers: those of the daily reports
// whose readings open and close its period; empty for any other kind.
std::pair<QString, QString> NumeryRaportowZbiorczego(const QSqlDatabase &db, qint32 rapID);
// A VAT rate as printed: the whole percent, "ZW" for a negative rate.
QString VatRateText(Currency rate);
// A stored card name as printed: the card issuers' codes by name.
QString NazwaKarty(const QString &nazwa);
// Asks the car-wash counter reader for a reading at 'dataDo' through the
// settings of section LicznikiMyjnia and waits up to 15 s on 'zegar' for it;
// false (after telling the user) when none came.
bool ReadCarWashCounters(TRegAccess &ustawienia, const Clock &zegar, const QDateTime &dataDo);
// Makes sure the four templates and the companions 133, 166 and 176 are
// registered (the registrars do it at start; a caller names this so the
// units are linked).
void RegisterWydrukD5();

// A template's creation: the source, and the image and token list from the
// station's template folder, else the built-in ones. Answers 0.
quint16 WczytajSzablonD5(TPrintSource *zrodlo, const QString &obraz, const QString &tokeny, TPrintSource *&s,
                         TTextFileLines *&lines, TTemplateTokens *&tokens);

// The rows of one opened list, walked and located like a data set.
class TListaD5
{
public:
    void Wczytaj(db::SqlQuery &q, const QString &nazwa = {});
    void Zamknij() { m_rows.clear(); m_i = 0; m_open = false; }
    void First() { m_i = 0; }
    bool Otwarta() const { return m_open; }
    bool Eof() const { return m_i >= m_rows.size(); }
    void Next() { if (m_i < m_rows.size()) ++m_i; }
    // A column of the current row, null past the end; a list not open or a
    // column it lacks raises std::runtime_error.
    QVariant Value(const QString &column) const;
    Currency Cur(const QString &column) const;
    qint64 Int(const QString &column) const { return Value(column).toLongLong(); }
    QString Text(const QString &column) const { return Value(column).toString(); }
    // Moves to the first row whose columns hold the values; a miss keeps the position.
    bool Locate(const QList<std::pair<QString, QVariant>> &key);

private:
    QString m_name;
    QList<QSqlRecord> m_rows;
    qsizetype m_i = 0;
    bool m_open = false;
};

// Opens 'sql' into 'lista' (named 'nazwa' in its errors) with the values
// bound where their names stand whole.
void OtworzSql(const QSqlDatabase &db, TListaD5 &lista, const QString &nazwa, const QString &sql,
               const QVariantMap &params);

// A printout's own statements by name on one session; a marker {NAME} in a
// statement takes its macro's fragment when the opening names it, else
// nothing.
class TdmZapytaniaD5
{
public:
    TdmZapytaniaD5(QSqlDatabase db, const QHash<QString, QString> &zapytania, QHash<QString, QString> makra = {})
        : m_db(std::move(db)), m_zapytania(zapytania), m_makra(std::move(makra)) {}

    void Otworz(TListaD5 &lista, const QString &nazwa, const QVariantMap &params, const QStringList &makra = {}) const;

    // One opening as it ran: the statement with its macros put in.
    struct TOtwarcie
    {
        QString Komponent, Sql;
        QVariantMap Params;
    };
    // While set (on this thread), every opening is appended to it: what a
    // measurement replays without the printout around it.
    static thread_local QList<TOtwarcie> *Zapis;

private:
    QSqlDatabase m_db;
    const QHash<QString, QString> &m_zapytania;
    QHash<QString, QString> m_makra;
};

// The printout's queries for one report; the catalogue's statements are
// opened from the catalogue itself.
class TdmPTD5Dok
{
public:
    explicit TdmPTD5Dok(QSqlDatabase db);

    // Opens the component into 'lista' with the values bound by name and the
    // named macros put in.
    void Otworz(TListaD5 &lista, const QString &komponent, const QVariantMap &params, const QStringList &makra = {});
    QSqlDatabase Session() const { return m_cat.Session(); }

    // One opening as Otworz was asked for it.
    struct TOtwarcie
    {
        QString Komponent;
        QVariantMap Params;
        QStringList Makra;
    };
    // While set (on this thread), every opening is appended to it: what a
    // measurement replays without the printout around it.
    static thread_local QList<TOtwarcie> *Zapis;

private:
    TdmZELTOExD5 m_cat;
};

class TRapD5Source : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    // A sum with its count, as a summing field leaves it.
    struct TSuma
    {
        Currency Wartosc, Ilosc;
    };
    // The running totals of the sales section printed last.
    struct TSumySekcji
    {
        Currency Ilosc, BruttoBezRab, Rabat, BruttoPoRab, Vat, NettoPoRab;
    };

    QVariantMap okres() const;
    TRegAccess *ustawienia() const;
    const Clock &zegar() const;
    bool ustawienie(const char *sekcja, const char *nazwa, bool domyslne) const;
    QString tekstUstawienia(const char *sekcja, const QString &nazwa, const QString &domyslny) const;
    void otworzZbiorniki();
    bool ustawZbiorniki();
    void otworzLiczniki();
    Currency sprzedazLicznika() const;
    Currency sprzedazDokumentow();
    Currency iloscPaliwa(const TListaD5 &l) const;
    QString polePaliwa(int n);
    QString poleLicznika(int n);
    QString poleSekcji(int n);
    QString polePlatnosci(int n, bool *znane);
    void dodajDoSumSekcji();
    bool otworzSekcje(int s, const QString &komponent, const QVariantMap &params);
    void otworzMyjnie();

    // Sums: each figure is computed once per fill, when first asked.
    const TSuma &suma(int pole);
    TSuma zsumuj(const QString &komponent, const QStringList &makra, bool licznikZListy);
    TSuma para(const char *nazwa);
    Currency ManualCardPaymentsTotal();
    // The zloty's share of 'odniesienie' in a currency list, or its first row.
    void pierwszaLiniaWaluty(const TListaD5 &waluty, Currency odniesienie);
    bool otworzWaluty(int blok, const QString &komponent, Currency odniesienie);
    bool otworzGrupyWalut(TListaD5 &dokumenty, const QString &komponent, const QStringList &makra,
                          const QString &walutyKomponent, Currency odniesienie);
    bool nastepnaGrupaWalut(const TListaD5 &dokumenty);
    bool otworzListe(TListaD5 &lista, const QString &komponent, const QStringList &makra = {});
    bool nastepnyWiersz(TListaD5 &lista);
    void ustawKase();
    bool otworzWalutyKasy();
    bool nastepnaWalutaKasy();
    void ustawNumery();

    TParamWydrukuD5 m_p;
    std::unique_ptr<TdmPTD5Dok> m_dm;
    TListaD5 m_nagl, m_stanZb, m_stan, m_pozPal, m_dost, m_dostKor, m_sprzDok, m_pozostale, m_liczniki, m_wazDok;
    bool m_nowePaliwo = false;
    Currency m_sprzLiczniki;
    Currency m_sprzDokumenty;
    qint64 m_paliwo = 0;
    TListaD5 m_sekcja;
    int m_numerSekcji = 0;
    TSumySekcji m_sumy;
    TListaD5 m_myjnia, m_klienci;

    QHash<int, TSuma> m_sumyPol;
    QHash<QString, TSuma> m_pary;
    TListaD5 m_kp, m_kw, m_inkaso, m_cashBack, m_fvTerm, m_wz, m_karty, m_wKarty, m_wPrzelewy;
    TListaD5 m_walLinie, m_walGrupy;
    QString m_walKod;
    Currency m_walIlosc, m_walWartosc;

    TListaD5 m_kasa, m_konKasa, m_obrotKasa, m_walPoczKasa, m_walObrotKasa, m_walKonKasa, m_waluta;
    Currency m_kasaPocz, m_kasaObrot, m_kasaKon, m_kasyPocz, m_kasyObrot, m_kasyKon;
    Currency m_kasaWalPocz, m_kasaWalObrot, m_kasaWalKon;

    int m_rodzajNumeru = 0;
    QString m_numerTytul, m_numerOd, m_numerDo;
};

} // namespace vask::dailyreport
