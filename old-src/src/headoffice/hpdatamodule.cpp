/*
 * Opens and keeps one head-office database session per module object. ConnectToCentrala reads the
 * remembered suffix and hands profile names one after another to sprobuj, which splits the
 * profile's text with rozbierz and opens the session under the module's own connection name. The
 * first profile that works is written back as the one to start from next time. Each attempt begins
 * with DisconnectFromCentrala, as the destructor ends with it, so the connection name is free
 * again before it is reused.
 */
#include "headoffice/hpdatamodule.h"

#include "core/log/debugut.h"
#include "core/profiles/profilsupport.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "platform/machinesettings.h"

#include <QAtomicInt>

namespace vask::headoffice {

namespace {

// Qt keeps connections by name for the whole process, so each module takes a number of its own:
// the first is hp_centrala_0, the next hp_centrala_1. Two modules under one name would replace
// each other's session.
QAtomicInt g_numer;

// The suffix a remembered value stands for: only "1", "2" and "3" count.
QString przyrostek(const QString &zapisany)
{
    return zapisany == QLatin1String("1") || zapisany == QLatin1String("2") || zapisany == QLatin1String("3")
               ? zapisany
               : QString();
}

// "user/password@address" of a profile: the password is everything between
// the first '/' and the last '@', so neither character breaks it.
bool rozbierz(const QString &tekst, bool bezposrednie, const db::LocalServerAddress &lokalny,
              db::ConnectionParams &p)
{
    const qsizetype ukosnik = tekst.indexOf(QLatin1Char('/'));
    const qsizetype malpa = tekst.lastIndexOf(QLatin1Char('@'));
    // An empty user is refused like a missing '/'. A missing '@' gives -1, which lies before any
    // '/', so the second test catches it.
    if (ukosnik <= 0 || malpa < ukosnik)
        return false;
    p.user = tekst.left(ukosnik);
    p.password = tekst.mid(ukosnik + 1, malpa - ukosnik - 1);
    const QString adres = tekst.mid(malpa + 1);
    if (!bezposrednie) {
        const db::ConnectionParams s = db::profileServerParams(false, {}, {}, lokalny);
        p.host = s.host;
        p.port = s.port;
        p.database = adres;
        return !adres.isEmpty();
    }
    // A direct address carries server and database: "host:5433/erp" splits into host "host", port
    // text "5433" and database "erp". Without a '/' the database stays empty and the last check
    // refuses the profile.
    const qsizetype baza = adres.lastIndexOf(QLatin1Char('/'));
    const QString serwer = baza < 0 ? adres : adres.left(baza);
    p.database = baza < 0 ? QString() : adres.mid(baza + 1);
    const qsizetype dwukropek = serwer.lastIndexOf(QLatin1Char(':'));
    const db::ConnectionParams s = db::profileServerParams(true, dwukropek < 0 ? serwer : serwer.left(dwukropek),
                                                           dwukropek < 0 ? QString() : serwer.mid(dwukropek + 1),
                                                           lokalny);
    p.host = s.host;
    p.port = s.port;
    return !p.host.isEmpty() && !p.database.isEmpty();
}

} // namespace

ThpDataModule::ThpDataModule(HpSrodowisko env)
    : m_env(std::move(env)), m_nazwa(QStringLiteral("hp_centrala_%1").arg(g_numer.fetchAndAddRelaxed(1)))
{
    DBConnected();
}

ThpDataModule::~ThpDataModule()
{
    DisconnectFromCentrala();
}

bool ThpDataModule::IsConnectedToCentrala() const
{
    return OraSessionCentrala.isValid() && OraSessionCentrala.isOpen();
}

void ThpDataModule::DisconnectFromCentrala()
{
    if (!OraSessionCentrala.isValid())
        return;
    // The member lets go of its handle first, since Qt expects none in use when a named connection
    // is removed.
    OraSessionCentrala = QSqlDatabase();
    db::closeConnection(m_nazwa);
}

bool ThpDataModule::sprobuj(const QString &profil)
{
    Proby << profil;
    DisconnectFromCentrala();
    if (!m_env.profile)
        EnsureProfileList();
    TProfileList &lista = m_env.profile ? *m_env.profile : *ProfileListGlobal();
    const bool bezposrednie = lista.GetpropertyNET(profil);
    const QString tekst = lista.GetConnectionStr(profil, TConnectStringInStandardStyle::issNo);
    StationNameCentrala = lista.GetWorkstationName(profil);
    db::ConnectionParams p;
    p.connectTimeoutSecs = m_env.limitPolaczeniaSek;
    if (!rozbierz(tekst, bezposrednie, m_env.serwerLokalny, p))
        return false;
    OraSessionCentrala = db::openPostgres(m_nazwa, p);
    if (!OraSessionCentrala.isOpen()) {
        DisconnectFromCentrala();
        return false;
    }
    // The main session's date language, when there is one to follow.
    if (db::dmMainODAC && db::dmMainODAC->Connected()) {
        const auto jezyk = db::SqlQuery::scalar(db::dmMainODAC->GetSession(),
                                                QStringLiteral("select current_setting('lc_time')"));
        if (jezyk) {
            db::SqlQuery ustaw(OraSessionCentrala, QStringLiteral("select set_config('lc_time', :v, false)"));
            ustaw.bind(QStringLiteral(":v"), jezyk->toString());
            // A failure here is only logged; the session still counts as connected.
            if (!ustaw.exec())
                AppendLogLine(QStringLiteral("ThpDataModule lc_time: ") + ustaw.error().message, QStringLiteral("vask_err.log"));
        }
    }
    return true;
}

void ThpDataModule::ConnectToCentrala()
{
    Proby.clear();
    platform::MachineSettings rejestr = m_env.ustawieniaMaszyny.isEmpty()
                                            ? platform::MachineSettings()
                                            : platform::MachineSettings(m_env.ustawieniaMaszyny);
    const QString klucz = KluczProfili();
    const QString wartosc = WartoscOstatniego();
    // A missing value is created empty, so on a machine that cannot store it the call fails before
    // any profile is tried.
    if (!rejestr.valueExists(klucz, wartosc) && !rejestr.writeString(klucz, wartosc, QString()))
        throw EHpRejestr(QStringLiteral("Nie można zapisać ") + klucz + wartosc);
    const QString ostatni = przyrostek(rejestr.readString(klucz, wartosc));
    const auto zapamietaj = [&](const QString &p) {
        if (!rejestr.writeString(klucz, wartosc, p))
            throw EHpRejestr(QStringLiteral("Nie można zapisać ") + klucz + wartosc);
    };
    if (sprobuj(QStringLiteral("Centrala") + ostatni)) {
        zapamietaj(ostatni);
        return;
    }
    // The full round includes the remembered profile again: with "2" remembered and no answer
    // anywhere, Proby ends as Centrala2, Centrala, Centrala1, Centrala2, Centrala3. The suffix is
    // rewritten only after a success, so a failed round leaves it as it was.
    for (const QString &p : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        if (sprobuj(QStringLiteral("Centrala") + p)) {
            zapamietaj(p);
            return;
        }
    }
}

} // namespace vask::headoffice
