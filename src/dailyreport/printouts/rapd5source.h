#pragma once

// The printed daily report D5: one data source for the layouts D5.IMA,
// TmpD5.IMA and D5ST.IMA (one token list D5.TOK), reading one report's
// header, its tank stocks and fuel balance by fuel and its meters by nozzle.

#include "core/util/currency.h"
#include "dailyreport/zeltoexd5.h"
#include "print/printsource.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

namespace vask::dailyreport {

// The caller's record: the report and, for a summary, the numbers of its
// first and last report.
struct TParamWydrukuD5
{
    qint32 ReportId = 0;
    QString FirstReportNumber;
    QString LastReportNumber;
    QSqlDatabase Sesja;   // invalid: the program's main session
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
// A VAT rate as printed: the whole percent, "ZW" for a negative rate.
QString VatRateText(Currency rate);
// Makes sure the four templates are registered (the registrar does it at
// start; a caller names this so the unit is linked).
void RegisterWydrukD5();

// The rows of one opened list, walked and located like a data set.
class TListaD5
{
public:
    void Wczytaj(db::SqlQuery &q);
    void Zamknij() { m_rows.clear(); m_i = 0; m_open = false; }
    bool Otwarta() const { return m_open; }
    bool Eof() const { return m_i >= m_rows.size(); }
    void Next() { if (m_i < m_rows.size()) ++m_i; }
    QVariant Value(const QString &column) const;
    Currency Cur(const QString &column) const;
    qint64 Int(const QString &column) const { return Value(column).toLongLong(); }
    QString Text(const QString &column) const { return Value(column).toString(); }
    // Moves to the first row whose columns hold the values; a miss keeps the position.
    bool Locate(const QList<std::pair<QString, QVariant>> &key);

private:
    QList<QSqlRecord> m_rows;
    qsizetype m_i = 0;
    bool m_open = false;
};

// The printout's queries for one report; the catalogue's statements are
// opened from the catalogue itself.
class TdmPTD5Dok
{
public:
    explicit TdmPTD5Dok(QSqlDatabase db);

    // Opens the component into 'lista' with the values bound by name.
    void Otworz(TListaD5 &lista, const QString &komponent, const QVariantMap &params);
    QSqlDatabase Session() const { return m_cat.Session(); }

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
    QVariantMap okres() const;
    void otworzZbiorniki();
    bool ustawZbiorniki();
    void otworzLiczniki();
    Currency sprzedazLicznika() const;
    Currency sprzedazDokumentow();
    Currency iloscPaliwa(const TListaD5 &l) const;
    QString polePaliwa(int n);
    QString poleLicznika(int n);
    QString poleSekcji(int n);
    void dodajDoSumSekcji();

    // The running totals of the sales section printed last.
    struct TSumySekcji
    {
        Currency Ilosc, BruttoBezRab, Rabat, BruttoPoRab, Vat, NettoPoRab;
    };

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
};

} // namespace vask::dailyreport
