#pragma once

// "Zestawienie sprzedaży towarów premiowanych": the quantity and value of
// the premium lines of a period per recommending person and goods, by person
// or by goods, with group subtotals, or the subtotals alone. Template 193.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::statements {

inline constexpr quint16 WydrukRapPrem = 193;

struct TPSRapPrem
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool Faktury = true;    // invoices and WZ with their corrections
    bool Paragony = true;   // receipts and receipt returns
    qint32 PolecajacyID = 0;
    qint32 PozTowID = 0;
    qint32 Sortowanie = 0;  // 0 by person, then goods; 1 by goods, then person
    bool Zbiorczo = false;  // the group subtotals only
};

// The check before a printout; empty when it may run.
QString SprawdzOpcjeRapPrem(const TPSRapPrem &o);

// The report's queries over one session; the optional parts are fixed
// texts switched on by the options, every value bound.
class TRapPrem
{
public:
    explicit TRapPrem(QSqlDatabase db) : m_db(std::move(db)) {}
    static QString Tekst(const TPSRapPrem &o);
    // Raises std::invalid_argument when neither kind is chosen.
    std::unique_ptr<db::SqlQuery> OtworzRap(const TPSRapPrem &o) const;
    QString NazwaTowaru(qint32 id) const;

private:
    QSqlDatabase m_db;
};

// Registers template 193 with the print engine, once.
void RegisterRapPremPrint();
// The session of the printouts when the program's main one is not there
// (tests); an empty one forgets it.
void UstawSesjeRapPrem(const QSqlDatabase &db);

class TPrnSourceRapPrem : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrnSourceRapPrem() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The text of a field token; the line counter goes up when 100 or 200
    // is read.
    QString TekstPola(int nr);

private:
    QString kluczWiersza() const;
    Currency wartosc(const char *kolumna) const;

    TPSRapPrem m_o;
    std::unique_ptr<TRapPrem> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
    int m_lp = 0;
    QString m_klucz;
    Currency m_grupaKwota, m_grupaIlosc, m_razemKwota, m_razemIlosc;
};

} // namespace vask::statements
