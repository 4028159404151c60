/*
 * Prints one customer's details on the fiscal printer through a server job and follows that job to
 * its end. DrukujKontrahenta clears the state, asks the settings whether to print, opens the job
 * and by default loops over SprawdzPostepKontrahenta, which turns the job's state into the result
 * flags and releases the job. With CzekajNaZakonczenieWydruku off it returns while the job runs,
 * and the caller has to poll. The flags, job number and error text are shared by both methods and
 * describe the latest call.
 */
#include "sales/dmfiskkontrah.h"

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "core/log/stacktrace.h"

namespace vask::sales {

TdmFiskKontrah::TdmFiskKontrah(QSqlDatabase session, TRegAccess *reg, ServerMaker makeServer, const Clock &clock)
    : m_db(std::move(session)), m_reg(reg), m_makeServer(std::move(makeServer)), m_clock(clock)
{
    if (!m_makeServer)
        m_makeServer = [](bool owner) { return CreateFiskServer(owner ? 1 : 0); };
}

TdmFiskKontrah::~TdmFiskKontrah()
{
    try {
        release();
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmFiskKontrah"), QStringLiteral("~TdmFiskKontrah"), nullptr);
        // A destructor must not raise, and a fiscal server gone away holds
        // no job that could still be released.
    }
}

QString TdmFiskKontrah::TekstKontrahenta(const QString &nazwa, const QString &ulicaNumer, const QString &kodPoczt,
                                         const QString &poczta, const QString &miejscowosc, const QString &nip)
{
    QString text = nazwa + QStringLiteral("\r\n");
    // A blank street goes together with its space, so the address line starts at the post code.
    // Name "A", no street, "00-001", "X", "Y" and NIP "1" give "A\r\n00-001 X Y\r\n1".
    if (!ulicaNumer.trimmed().isEmpty())
        text += ulicaNumer + QLatin1Char(' ');
    text += kodPoczt + QLatin1Char(' ') + poczta + QLatin1Char(' ') + miejscowosc + QStringLiteral("\r\n");
    return text + nip;
}

void TdmFiskKontrah::release()
{
    if (m_job != 0 && m_server) {
        const qint32 job = m_job;
        // Cleared before the call: if ReleaseJob raises, the destructor does not try the same job
        // again.
        m_job = 0;
        m_server->ReleaseJob(job);
    }
}

void TdmFiskKontrah::DrukujKontrahenta(qint32 ID, bool Wlasciciel)
{
    m_trwa = m_blad = m_wydrukowany = false;
    m_job = 0;
    m_opis.clear();
    m_wlasciciel = Wlasciciel;

    TRegAccess *reg = m_reg ? m_reg : GlobalRegAccess();
    // Without settings the printer counts as on but the customer line as off, so nothing is
    // printed.
    const bool fiskOn = !reg || reg->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), true);
    const bool naParagonie =
        reg && reg->ReadBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("KontrahentNaParagonie"), false);
    if (!fiskOn || !naParagonie) {
        // A print that is not wanted counts as done without error, so a caller waiting for
        // Wydrukowany() can go on.
        m_wydrukowany = true;
        return;
    }

    // The server is kept between calls and made again only for another owner mode or when there is
    // none yet.
    if (!m_server || m_serverOwner != Wlasciciel) {
        m_server = m_makeServer(Wlasciciel);
        m_serverOwner = Wlasciciel;
    }
    if (!m_server) {
        m_blad = true;
        // Wydrukowany means finished, not succeeded; BladWydruku tells the two apart.
        m_wydrukowany = true;
        m_opis = QStringLiteral("Nie można znaleźć serwera wydruków fiskalnych.");
        return;
    }

    m_trwa = true;
    const QSqlDatabase db = m_db.isValid() ? m_db : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    db::SqlQuery q(db, QStringLiteral("select nazwa, ulicanumer, kodpoczt, poczta, miejscowosc, nip "
                                      "from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), ID);
    q.run();
    TFiskCustomer customer;
    QString text;
    if (q.next()) {
        customer.Nazwa = q.text(QStringLiteral("nazwa"));
        customer.NIP = q.text(QStringLiteral("nip"));
        text = TekstKontrahenta(customer.Nazwa, q.text(QStringLiteral("ulicanumer")), q.text(QStringLiteral("kodpoczt")),
                                q.text(QStringLiteral("poczta")), q.text(QStringLiteral("miejscowosc")), customer.NIP);
        // Section 1 is what stands between the first two line breaks: the street and post line
        // without name and NIP.
        customer.Adres = text.section(QStringLiteral("\r\n"), 1, 1);
    }

    m_job = m_server->OpenJob(FiskJobParagon, &customer);
    m_server->SetJobText(m_job, text);
    if (CzekajNaZakonczenieWydruku)
        while (!m_wydrukowany) {
            SprawdzPostepKontrahenta(Wlasciciel);
            // Checked again here so that a finished job does not cost one more wait.
            if (m_wydrukowany)
                break;
            if (m_waitProc)
                m_waitProc();
            else
                m_clock.sleepMs(5);
        }
}

void TdmFiskKontrah::SprawdzPostepKontrahenta(bool Wlasciciel)
{
    Q_UNUSED(Wlasciciel);
    if (!m_trwa || !m_server)
        return;
    const qint32 state = m_server->JobState(m_job);
    // States 0 to 2 change nothing, so the caller polls again.
    if (state >= 0 && state <= 2)
        return;
    if (state == FiskStanZakonczony) {
        // A job that ended can still have failed: only result 0 leaves m_blad unset.
        const qint32 result = m_server->JobResult(m_job);
        m_wydrukowany = true;
        if (result != 0) {
            m_blad = true;
            m_opis = m_server->JobError(m_job);
        }
    } else if (state == FiskStanBlad) {
        m_wydrukowany = true;
        m_blad = true;
        m_opis = m_server->JobError(m_job);
    } else {
        // An unknown state also ends the job as failed; otherwise the waiting loop would never
        // stop.
        m_wydrukowany = true;
        m_blad = true;
        m_opis = QStringLiteral("Błąd serwera wydruków fiskalnych.");
    }
    m_trwa = false;
    // Comes last because JobResult and JobError need the job number that release() sets to 0.
    release();
}

} // namespace vask::sales
