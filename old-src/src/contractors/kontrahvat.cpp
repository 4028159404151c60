/*
 * Decides whether a till receipt may be invoiced for a buyer and reads single contractor facts for
 * the sales documents. CzyKontrahVATCzynny asks the VAT register and reduces its answer to a
 * status number. CzyParagonZafakturowac does not ask the register itself but takes the buyer's
 * activity as a flag and compares the NIPs from the database. Failures are treated differently:
 * the register check and the fleet option turn exceptions into a result, while the other look-ups
 * let them pass to the caller.
 */
#include "contractors/kontrahvat.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::contractors {

namespace {

// The receipt header with its buyer and the buyer's payer.
const char kParKontrah[] =
    "select n.nagltrid, coalesce(n.nrparagonu, '0') as nrparagonu, coalesce(n.kontrahid, 0) as kontrahid, "
    "k.nip as kontrahnip, coalesce(k.platnikid, 0) as platnikid, p.nip as platniknip, "
    "coalesce(n.platnikid, 0) as parplatnikid, n.nip as parnip "
    "from nagltr n left join kontrahent k on k.id = n.kontrahid left join kontrahent p on p.id = k.platnikid "
    "where n.nrparagonu = :nr order by n.nagltrid limit 1";

const char kKontrah[] = "select nip from kontrahent where id = :id";

// From a sales transaction through the document position to the receipt.
const char kNrTr[] =
    "select n.nrrej, coalesce(n.kontrahid, 0) as kontrahid, "
    "case when coalesce(k.platnikid, 0) <> 0 then p.nip else k.nip end as nip, "
    "coalesce(n.platnikid, 0) as parplatnikid, n.nip as parnip "
    "from poztrsprz t join pozdokrozch d on d.poztransakcid = t.id join nagltr n on n.nagltrid = d.nagltrid "
    "left join kontrahent k on k.id = n.kontrahid left join kontrahent p on p.id = k.platnikid "
    "where t.numer = :numer order by t.id, d.id limit 1";

} // namespace

// The switch is read once, through the completed copy of the environment, so a changed setting
// takes effect only in a new object.
TKontrahVAT::TKontrahVAT(QSqlDatabase db, const TGusSrodowisko &srodowisko)
    : m_db(std::move(db)), m_srodowisko(srodowisko.uzupelnione())
{
    FGUSOn = m_srodowisko.reg().ReadBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), false);
}

// The result starts as -1, which is also the answer for a short NIP. Once ZaladujBibliotekeGus has
// returned, each way out passes ZwolnijBibliotekeGus; a new early return must do the same.
int TKontrahVAT::CzyKontrahVATCzynny(const QString &NIP)
{
    if (!FGUSOn)
        return -1;
    int wynik = -1;
    try {
        const TGusUstawienia u = TGusUstawienia::Wczytaj(m_srodowisko.reg());
        // The address is tested before the NIP, so a bad address gives -3 even when the NIP is too
        // short to be asked about.
        if (ZaladujBibliotekeGus(u.AdresWykazuVAT) != 3) {
            m_srodowisko.log(QStringLiteral("Wykaz VAT: nieprawidłowy adres rejestru"));
            ZwolnijBibliotekeGus();
            return -3;
        }
        const QString nip = NIP.trimmed();
        if (nip.size() >= 10) {
            const TOdpowiedzWykazu w =
                m_srodowisko.wykaz(u, m_srodowisko.log)->SzukajNIP(nip, m_srodowisko.zegar().now().date(), nullptr);
            // A register failure is told apart before the status is looked at, so that it cannot
            // pass for "not registered".
            if (w.Blad != 0) {
                wynik = -2;
            } else {
                // Only the register's 0 is renumbered, to 3; 1 and 2 keep their numbers.
                switch (w.StatusVAT) {
                case 0: wynik = 3; break;
                case 1: wynik = 1; break;
                case 2: wynik = 2; break;
                default: wynik = -4; break;
                }
            }
        }
    } catch (const std::exception &e) {
        // Also catches errors from reading the settings, then falls through to the release below.
        m_srodowisko.log(QStringLiteral("Wykaz VAT: %1").arg(QString::fromUtf8(e.what())));
        wynik = -2;
    }
    ZwolnijBibliotekeGus();
    return wynik;
}

// Both NIPs go through DigitsOnly before they are compared, while NIPNaParagonie returns the text
// as recorded. aMessage is written only on refusal, so a caller reusing the string may still hold
// an older text.
bool TKontrahVAT::CzyParagonZafakturowac(bool KontrahVATAktywny, const QString &NIP, qint32 NrPar, QString &aMessage,
                                         QString &NIPNaParagonie)
{
    const QString nip = DigitsOnly(NIP);
    db::SqlQuery q(m_db, QString::fromLatin1(kParKontrah));
    // The number is bound as text. If several receipts share it, the query takes the one with the
    // lowest nagltrid.
    q.bind(QStringLiteral(":nr"), QString::number(NrPar));
    q.run();
    NIPNaParagonie = q.next() ? q.text(QStringLiteral("parnip")) : QString();
    const QString naParagonie = DigitsOnly(NIPNaParagonie);
    const QString nr = QString::number(NrPar);
    // An active VAT payer needs his own NIP on the receipt. A receipt without NIP is therefore
    // refused here but accepted for any other buyer.
    if (KontrahVATAktywny) {
        if (naParagonie.isEmpty()) {
            aMessage = QStringLiteral("Paragon nr ") + nr + QStringLiteral(" jest bez NIPu. ");
            return false;
        }
        if (naParagonie == nip)
            return true;
        aMessage = QStringLiteral("Paragon nr ") + nr + QStringLiteral(" posiada nieprawidłowy NIP. ");
        return false;
    }
    // For a buyer who is not active a missing NIP is enough, but a different one still refuses the
    // receipt.
    if (naParagonie.isEmpty() || naParagonie == nip)
        return true;
    aMessage = QStringLiteral("Paragon nr ") + nr + QStringLiteral(" posiada nieprawidłowy NIP. ");
    return false;
}

QString TKontrahVAT::GetNIP(qint32 KontrahentID)
{
    db::SqlQuery q(m_db, QString::fromLatin1(kKontrah));
    q.bind(QStringLiteral(":id"), KontrahentID);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Reads only the NIP stored on the receipt. The contractor's or payer's NIP, which the query also
// selects, is no substitute: an empty receipt NIP stays empty.
QString TKontrahVAT::GetNIPForNrTr(qint32 aNumer)
{
    db::SqlQuery q(m_db, QString::fromLatin1(kNrTr));
    q.bind(QStringLiteral(":numer"), aNumer);
    q.run();
    return q.next() ? q.text(QStringLiteral("parnip")) : QString();
}

// Tests a single bit: options 130 (128 + 2) give true, 127 gives false. A false result of exec
// ends quietly, whereas an exception is logged.
bool TTdmGetInfoOKontrah::CzyPotwFlotaRoz(qint32 KontrahID)
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("select opcje from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), KontrahID);
        if (!q.exec())
            return false;
        const qint64 opcje = q.next() ? q.integer(0) : 0;
        return (opcje & PotwFlotaRoz) != 0;
    } catch (const std::exception &e) {
        // Without the option known the issue goes without the confirmation, as when it is off.
        AppendLogLine(QStringLiteral("CzyPotwFlotaRoz: ") + QString::fromUtf8(e.what()), QStringLiteral("vask_err.log"));
        return false;
    }
}

} // namespace vask::contractors
