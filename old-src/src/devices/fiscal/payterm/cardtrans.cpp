#include "devices/fiscal/payterm/cardtrans.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::devices {

namespace {

class TdmCardTransDb : public TdmCardTrans
{
public:
    explicit TdmCardTransDb(QSqlDatabase db) : m_db(std::move(db)) {}

    void ZapiszTrans(qint32 NrTrans, Currency Wartosc, const QString &NumerKarty, const QDate &DataWaz,
                     qint32 FormPlatID, const QString &NrTransKarty, const QString &NrTransTerminal,
                     const QString &TerminalID, const QString &TransDesc) override
    {
        db::SqlQuery q(m_db, QStringLiteral(
            "insert into cardtrans (cardtransid, nrtransakcji, wartosc, nrkarty, operator, datawaz, nazwakarty, "
            "formplatid, nrtranskarta, nrtransterminal, idterminal, transdesc) "
            "select 0, :nr, :w, :karta, f.operator, :data, f.nazwa, :fp, :ntk, :ntt, :term, :opis "
            "from (select 1) x left join formplat f on f.id = :fp"));
        q.bind(QStringLiteral(":nr"), NrTrans)
            .bind(QStringLiteral(":w"), Wartosc)
            .bind(QStringLiteral(":karta"), NumerKarty)
            .bind(QStringLiteral(":data"), DataWaz.isValid() ? DataWaz.toString(QStringLiteral("yyyy-MM-dd")) : QString())
            .bind(QStringLiteral(":fp"), FormPlatID)
            .bind(QStringLiteral(":ntk"), NrTransKarty)
            .bind(QStringLiteral(":ntt"), NrTransTerminal)
            .bind(QStringLiteral(":term"), TerminalID)
            .bind(QStringLiteral(":opis"), TransDesc);
        q.run();
    }

private:
    QSqlDatabase m_db;
};

} // namespace

std::unique_ptr<TdmCardTrans> CreateCardTrans(const QSqlDatabase &session)
{
    return std::make_unique<TdmCardTransDb>(session);
}

} // namespace vask::devices
