/*
 * Answers small contractor look-ups on one database session and hands price and discount questions
 * to m_rabaty. The session is the one given to SetOraSession or, without one, the main session
 * looked up at the time of use; settings() makes the same choice for the settings. The fixed
 * look-ups go through run(), which turns a failed statement into db::DbException. GenerujLogo
 * differs: it handles its own query failure and also writes a setting.
 */
#include "contractors/kontrahsupport.h"

#include "contractors/kontrahslownik.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/transaction.h"

namespace vask::contractors {

namespace {

TKontrahSupport *g_shared = nullptr;

} // namespace

TKontrahSupport::TKontrahSupport() : TKontrahSupport(std::nullopt) {}

TKontrahSupport::TKontrahSupport(const QSqlDatabase &aOraSession) : TKontrahSupport(std::optional<QSqlDatabase>(aOraSession)) {}

// The session has to be bound before readOptions, since settings() chooses between the private and
// the global settings by m_session.
TKontrahSupport::TKontrahSupport(const std::optional<QSqlDatabase> &session)
    : quID(QStringLiteral("select nextval('seq_kontrahent')")),
      quNIP(QStringLiteral("select NIP from Kontrahent where ID = :ID")),
      quKodKresk(QStringLiteral("select count(*) from KodKreskowy where KodKresk = :KodKresk"))
{
    if (session)
        SetOraSession(*session);
    readOptions();
}

// Clears the shared pointer when the shared instance itself is destroyed, so that Init makes a new
// one instead of returning a dead pointer.
TKontrahSupport::~TKontrahSupport()
{
    if (g_shared == this)
        g_shared = nullptr;
}

TKontrahSupport *TKontrahSupport::Init()
{
    if (!g_shared)
        g_shared = new TKontrahSupport();
    return g_shared;
}

// The destructor resets g_shared, so a second call deletes null and does nothing.
void TKontrahSupport::FreeShared()
{
    delete g_shared;
}

// With neither an own session nor a main data module the result is a default-constructed, invalid
// QSqlDatabase.
QSqlDatabase TKontrahSupport::OraSession() const
{
    if (m_session)
        return *m_session;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

// m_reg and m_misc hold the previous session, so they are dropped and rebuilt on next use. A
// reference obtained from quMisc before this call is dangling afterwards. The option read by the
// constructor is not read again.
void TKontrahSupport::SetOraSession(const QSqlDatabase &session)
{
    m_session = session;
    m_rabaty.SetOraSession(session);
    m_reg.reset();
    m_misc.reset();
}

// The private reader is built once per bound session and set to the global path. Callers test the
// result for null before using it.
TRegAccess *TKontrahSupport::settings()
{
    if (!m_session)
        return GlobalRegAccess();
    if (!m_reg) {
        m_reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(*m_session));
        m_reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    return m_reg.get();
}

void TKontrahSupport::readOptions()
{
    if (TRegAccess *reg = settings())
        OstrzegajNIPKodNieunikalny = reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("OstrzegajNIPKodNieUnikalny"), true);
}

void TKontrahSupport::run(db::SqlQuery &q)
{
    if (!db::execTolerated(OraSession(), q))
        throw db::DbException(q.error());
}

// One query object serves all callers, so a new statement replaces the previous caller's. It keeps
// the session it was created with until SetOraSession drops it.
db::SqlQuery &TKontrahSupport::quMisc()
{
    if (!m_misc)
        m_misc = std::make_unique<db::SqlQuery>(OraSession());
    return *m_misc;
}

// Each call uses up a sequence number, even if no row is saved with it later. 0 means that the
// query returned no row.
qint32 TKontrahSupport::GetNewID()
{
    db::SqlQuery &q = quID.on(OraSession());
    run(q);
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Normally counts on from the setting: LastLogo 41 gives "42" and stores 42. The table is searched
// only when the setting is 0, missing or not reachable. The number is stored at once, so a logo
// that is never saved leaves a gap.
void TKontrahSupport::GenerujLogo(QString &aLogo)
{
    TRegAccess *reg = settings();
    qint64 n = reg ? reg->ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), 0) : 0;
    if (n == 0) {
        // Logos compare as plain text, byte by byte, whatever the collation.
        const QSqlDatabase db = OraSession();
        // The bounds are compared as text, so shorter logos count too: '5' sorts between them. So
        // does '12AB', which then fails in the cast and leads to the catch below.
        db::SqlQuery q(db, QStringLiteral("select trunc(max(cast(Logo as numeric))) from Kontrahent "
                                          "where Logo collate \"C\" > '00000000' and Logo collate \"C\" < '99999999'"));
        // A failed look-up (a logo in the range that is no number) starts the numbering again at 1; the
        // save's logo check still warns of one that is held.
        try {
            if (!db::execTolerated(db, q))
                throw db::DbException(q.error());
            if (q.next())
                n = q.integer(0);
        } catch (const db::DbException &e) {
            AppendLogLine(QStringLiteral("GenerujLogo: ") + QString::fromUtf8(e.what()), QStringLiteral("vask_err.log"));
            n = 0;
        }
    }
    aLogo = QString::number(n + 1);
    if (reg)
        reg->WriteInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), qint32(n + 1));
}

void TKontrahSupport::GetNIP(qint32 aKontrahID, QString &aNIP)
{
    db::SqlQuery &q = quNIP.on(OraSession());
    q.bind(QStringLiteral(":ID"), aKontrahID);
    run(q);
    aNIP = q.next() ? q.text(0) : QString();
}

bool TKontrahSupport::CzyKodKreskIstnieje(const QString &aKodKresk)
{
    db::SqlQuery &q = quKodKresk.on(OraSession());
    q.bind(QStringLiteral(":KodKresk"), aKodKresk);
    run(q);
    return q.next() && q.integer(0) > 0;
}


// This and the three calls below pass their arguments on unchanged. m_rabaty is given a session
// only by SetOraSession, not with each call.
bool TKontrahSupport::DajStalaCenaDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency &Wartosc, Currency &CenaBazowa,
                                            Currency &Odchylenie, bool &OdchylenieProc)
{
    return m_rabaty.DajStalaCenaDlaPozTow(aPozTowID, aKontrahID, Wartosc, CenaBazowa, Odchylenie, OdchylenieProc);
}

bool TKontrahSupport::DajOdchylenieCenDystrDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency CenaSprz, Currency &Wartosc)
{
    return m_rabaty.DajOdchylenieCenDystrDlaPozTow(aPozTowID, aKontrahID, CenaSprz, Wartosc);
}

bool TKontrahSupport::DajRabatDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, bool &Procentowy, Currency &Wartosc,
                                        qint32 &TypPozTow)
{
    return m_rabaty.DajRabatDlaPozTow(aPozTowID, aKontrahID, Procentowy, Wartosc, TypPozTow);
}

bool TKontrahSupport::DajRabatGrupaKontrahDlaPozTow(qint32 aPozTowID, qint32 aGrupaKontrahID, bool &Procentowy,
                                                    Currency &Wartosc, qint32 &TypPozTow)
{
    return m_rabaty.DajRabatGrupaKontrahDlaPozTow(aPozTowID, aGrupaKontrahID, Procentowy, Wartosc, TypPozTow);
}

} // namespace vask::contractors
