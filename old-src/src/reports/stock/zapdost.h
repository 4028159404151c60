#pragma once

// The realised-demand report (template 78, "RapZapDost.IMA" with
// "RapZapDost.TOK"): for a period, per goods item and barcode, the quantity
// the tills requested (TRANSAKCJE rows of type "B") beside the quantity
// delivered ("D"), narrowed by department, group or index prefix, goods kind
// and whether the two agree. The templates are built in; a station's own
// copies in the template folder win.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "purchases/orders/rapzapdodost.h"
#include "reports/common/polawspolne.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

using purchases::TRecRapZapDost;

struct TWierszZapDost
{
    QString Nazwa, IndTow, EAN, NazwaSkr;
    Currency IloscB, IloscD;
};

class TdmZapDost
{
public:
    explicit TdmZapDost(QSqlDatabase db);
    ~TdmZapDost();

    // The statement of the record's filters; the values are bound by
    // RunRaport.
    static QString SQL(const TRecRapZapDost &r);
    // Builds, binds and opens the query at its first row.
    void RunRaport(const TRecRapZapDost &r);
    // The current row and the move to the next; false past the last one.
    bool Wiersz(TWierszZapDost &w) const;
    void Dalej();

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
};

// The session and common-field sources of the report (the program's when
// unset).
struct TZapDostEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TZapDostEnv &ZapDostEnv();

class TZapDostSource : public TPrintSource
{
public:
    TZapDostSource(quint16 templateID, TTemplatePrinter *printer);
    ~TZapDostSource() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &) override { return false; }
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr);

private:
    const TRecRapZapDost *m_r = nullptr; // the dialog's, alive for the print
    std::unique_ptr<TdmZapDost> m_dm;
    std::unique_ptr<PolaWspolne> m_pola;
};

// Adds 78 to the registered printouts (once).
void RegisterZapDost();

} // namespace vask::reports
