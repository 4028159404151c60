/*
 * Corrects the purchase price of one delivery line through the regular correction controller, with
 * OfficeCorrects giving the answers a user would give in the dialogs. PurchasePriceCorrection
 * picks the line, sets the clock to 16:00 of the last day and starts the controller, then checks
 * that a correction was saved.
 */
#include "demo/demopricecorrection.h"

#include "demo/standingclock.h"

#include "db/sql/sqlquery.h"
#include "purchases/receiptcorrections/korektacenydialogi.h"
#include "purchases/receiptcorrections/korektacenypz.h"

#include <stdexcept>

namespace vask::demo {

namespace {

// The office's answers: the supplier's correcting invoice on the editor, the
// article's new price on the line dialog; any message ends the fill.
class OfficeCorrects : public purchases::IKorektaCenyPZWidok
{
public:
    OfficeCorrects(qint32 line, const QDateTime &at, qint32 paymentForm)
        : m_line(line), m_at(at), m_paymentForm(paymentForm)
    {
    }
    bool EdytujPozycje(db::TRecPozDokPrzych &poz) override
    {
        purchases::TKorektaPZPozLogika d;
        // The new price is worked out from the one SetData loads: 4.99 becomes 4.79. The line is
        // written back only after the logic accepts the change, so a refusal leaves it as it was.
        d.SetData(poz, false);
        // 4 % off, to the grosz.
        d.SetCena(Currency::fromRatio(d.Cena().raw() * 96, 100, 2));
        if (!d.MoznaZatwierdzic())
            return false;
        d.GetData(poz);
        return true;
    }
    void Informacja(const QString &tekst) override { throw std::runtime_error(tekst.toStdString()); }
    bool Pytanie(const QString &) override { return true; }
    bool EdytujKorekte(purchases::TKorektaCenyPZ &k) override
    {
        // Only the chosen line is edited, found by its id. When that fails, the invoice data below
        // is not filled in.
        for (int i = 0; i < k.Pozycje().size(); ++i)
            if (k.Pozycje().at(i).ID == m_line && !k.EdytujPozycje(i))
                return false;
        // The month has no leading zero: FKOR/3/2025.
        k.NrDokZak = QStringLiteral("FKOR/%1/%2").arg(m_at.date().month()).arg(m_at.date().year());
        k.DataWystDokZak = k.DataWplywuDokZak = m_at;
        k.FormaPlID = m_paymentForm;
        k.TerminPl = 14;
        return true;
    }
    void PokazDokument(const db::TRecNaglDokPrzych &, const QList<db::TRecPozDokPrzych> &) override {}

private:
    qint32 m_line;
    QDateTime m_at;
    qint32 m_paymentForm;
};

} // namespace

int PurchasePriceCorrection(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user,
                            qint32 delivery, qint32 paymentForm)
{
    // The first shop line with a price above zero; without one there is nothing to correct and the
    // answer is 0.
    db::SqlQuery q(db, QStringLiteral("select l.id from pozdokprzych l join poztow t on t.id = l.poztowid"
                                      " where l.nagldokprzychid = :id and t.typpoztow = 2 and l.cenajed > 0"
                                      " order by l.lp limit 1"));
    q.bind(QStringLiteral(":id"), delivery).run();
    if (!q.next())
        return 0;
    const QDateTime at(lastDay, QTime(16, 0));
    const StandingClock standing(clock, at);
    // The supplier's invoice is dated 11:00, five hours before the correction itself.
    OfficeCorrects office(qint32(q.integer(QStringLiteral("id"))), QDateTime(lastDay, QTime(11, 0)), paymentForm);
    purchases::TKorektaCenyPZSrodowisko env;
    env.Zegar = &standing;
    env.UzytkownikID = user;
    env.Drukuj = [](qint32) { return 0; };
    purchases::TKorektaCenyPZ controller(db, office, env);
    controller.Korekta(delivery);
    // Success is read from the id of the last correction; 0 means none was saved.
    if (controller.OstatniaKorekta() == 0)
        throw std::runtime_error("demo: korekta ceny zakupu niezapisana");
    return 1;
}

} // namespace vask::demo
