#pragma once

// "Raport rabatów": every sold line that carried a discount in a period,
// one row a line in date and document order, with its value before and
// after the discount, the discount's amount and percent, the user and the
// kind of discount, and the totals. Template 195.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask::statements {

inline constexpr quint16 WydrukRapRabatow = 195;

// The report's options, as the dialog fills them.
struct TPSRapRabatow
{
    QDateTime dOD;
    QDateTime dDO;
    QList<qint32> TypDok{0};          // transaction document kinds
    qint32 UserID = 0;                // 0 or less every user
    qint32 szukajODDO = 0;            // range: 0 none, 1 discount percent, 2 discount amount
    Currency RabatProcOD, RabatProcDO;
    qint32 Sortowanie = 0;
    qint32 RabatProc = -1;            // -1 all, 1 percent, 0 value, 2 from the base price
    qint32 RabatReczny = -1;          // -1 all, 0 automatic, 1 manual
    bool PozJestElemKompletu = false; // only set elements; else none of them
    bool PozJestElemKompletuZbiorczo = false;
    QString dokumenty, opis, kasjer, zZakresuODDO; // the heading's texts
};

// The report's query over one session: three levels (the discounted lines,
// their discount amount and percent, the range and the order), the optional
// parts fixed texts switched on by the options, every value bound.
class TdmRapRabatow
{
public:
    explicit TdmRapRabatow(QSqlDatabase db) : m_db(std::move(db)) {}
    static QString Tekst(const TPSRapRabatow &o);
    std::unique_ptr<db::SqlQuery> Otworz(const TPSRapRabatow &o) const;

private:
    QSqlDatabase m_db;
};

// What the dialog shows, as plain values.
struct TWyboryRapRabatow
{
    QDateTime Od{}, Do{};
    bool FVPoj = true, RW = true, WZ = true, Paragony = true;
    int Typ = 0;        // 0 all, 1 percent, 2 value, 3 from the base price
    int Nadany = 0;     // 0 all, 1 automatic, 2 manual
    int Zakres = 0;     // 0 none, 1 percent, 2 amount
    Currency ZakresOd{}, ZakresDo{};
    qint32 UserID = -1; // the user list's key; -1 all
    QString UserNazwa{};
    bool PozJestElemKompletu = false;
};
// The options record of the choices with its heading texts.
TPSRapRabatow ZbierzOpcjeRapRabatow(const TWyboryRapRabatow &w);

// The two outputs through the statements' print layer. The screen fills
// the template into a temporary file without pages, hands it to 'podglad'
// and deletes it; the printer prints on the report printer, one copy,
// titled "RapRabatow". The fill's result; 0 when it went well.
int RapRabatowNaEkran(TPSRapRabatow &o, const std::function<void(const QString &plik)> &podglad);
int RapRabatowNaDrukarke(TPSRapRabatow &o);

// The kind letter of a line: "B" from a base price, else "P" percent or
// "W" value, " K" added for a set element, trimmed.
QString LiteraRabatu(const Currency &cenaBazowa, qint32 rabatProc, qint32 kompletID);

// Registers template 195 with the print engine, once.
void RegisterRapRabatowPrint();
// The session of the printouts when the program's main one is not there
// (tests); an empty one forgets it.
void UstawSesjeRapRabatow(const QSqlDatabase &db);

class TPrnSourceRapRabatow : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrnSourceRapRabatow() override;

    // Copies the options and opens the query.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;

private:
    TPSRapRabatow m_o;
    std::unique_ptr<TdmRapRabatow> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
    Currency m_przedRabatem, m_kwota, m_rabat;
};

} // namespace vask::statements
