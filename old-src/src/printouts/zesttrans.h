#pragma once

// The summary of the sales of one transaction kind (fleet cards "F" with
// their corrections "FK", or the loyalty prizes "U" with "UK") by day and
// article, corrections subtracted: template 74 "ZestTrans", a row of the
// template factory.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukZestTrans = 74;

// The parameter record: the whole days of the period and the two kinds.
struct TPTSZestTrans
{
    QDateTime DataOd;
    QDateTime DataDo;
    QString TypTrans;     // at most 5 characters
    QString TypTransKor;  // the kind of its corrections
};

class TdmZestTrans
{
public:
    explicit TdmZestTrans(const QSqlDatabase &db) : m_db(db) {}

    struct TWiersz
    {
        QDate Data;
        QString PozTowNazwa, EAN, JM;
        Currency Ilosc, CenaSprz, WartoscBrutto;
        qint32 VAT = 0;
    };
    // Per day, article, unit, rate and price: from the start up to, not
    // including, the day after the end.
    std::vector<TWiersz> Zestawienie(const TPTSZestTrans &p) const;

private:
    QSqlDatabase m_db;
};

class TPrintSourceZestTrans : public TPrintSource
{
public:
    TPrintSourceZestTrans(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;
    const std::vector<TdmZestTrans::TWiersz> &Wiersze() const { return m_wiersze; }

private:
    TPTSZestTrans m_p;
    std::vector<TdmZestTrans::TWiersz> m_wiersze;
    size_t m_indeks = 0;
    Currency m_suma;
    int m_lp = 1;
};

// Adds 74 to the factory's built-in table.
void DodajWzorzecZestTrans(TTemplateFactory &factory);

// The session and the clock (today's date) of the summary; the main session
// and the system's clock when not set. Tests.
void UstawSrodowiskoZestTrans(const QSqlDatabase &session, const Clock *clock);

} // namespace vask::printouts
