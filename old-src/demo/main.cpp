// vask-demo: fills a station database with the demo station (demostation.h).
//
//   vask-demo [-P=<profil>] [--baza="host=... port=... dbname=... user=... password=..."]
//             [--ziarno=N] [--dni=N] [--transakcji-dziennie=N] [--ostatni-dzien=RRRR-MM-DD]
//             [--haslo=<hasło administratora>] [--mimo-dokumentow]
//
// Without --baza it fills the database of the profile (the default one, or
// -P=), starting the local database as the program does when the profile
// names it.

#include "core/profiles/profilsupport.h"
#include "db/session/localdatabase.h"
#include "db/sql/connection.h"
#include "demo/demostation.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace vask;

namespace {

// The defaults named in this text are typed by hand and must be kept in step with DemoOptions.
const char kUsage[] =
    "Użycie: scripts/demo [opcje]\n"
    "Wypełnia bazę stacji danymi stacji demonstracyjnej: towary i paliwa, zbiorniki i dystrybutory,\n"
    "kontrahenci (także flotowi z pojazdami), kasjerzy, paragony z kas i terminala, tankowania i WZ.\n"
    "\n"
    "  -P=<profil>                 baza profilu (bez tej opcji: profilu domyślnego)\n"
    "  --baza=\"host=... port=... dbname=... user=... password=...\"\n"
    "                              podana baza zamiast bazy profilu\n"
    "  --ziarno=N                  ziarno losowania (domyślnie 63): to samo ziarno daje te same dane\n"
    "  --dni=N                     liczba dni sprzedaży (domyślnie 30)\n"
    "  --transakcji-dziennie=N     transakcji na dzień (domyślnie 300)\n"
    "  --ostatni-dzien=RRRR-MM-DD  ostatni dzień sprzedaży (domyślnie wczoraj)\n"
    "  --haslo=<hasło>             hasło administratora \"admin\" i kasjerów, gdy stacja nie ma\n"
    "                              jeszcze użytkowników (domyślnie \"admin\")\n"
    "  --mimo-dokumentow           dopisz dane także do bazy, która zawiera już dokumenty\n";

// Accepts only a whole number above zero. On "0", "-5" or "12x" it returns false and leaves the
// value as it was.
bool number(const QString &text, int &value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && v > 0)
        value = v;
    return ok && v > 0;
}

// "host=/tmp/x port=5432 dbname=s user=u password=p"
bool connectionFrom(const QString &text, db::ConnectionParams &p)
{
    // The text is cut at spaces, so no value can contain one. The pairs may come in any order, and
    // a key given twice takes the last value.
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the first equals sign divides key from value, so "password=a=b" gives the password
        // "a=b". A part without a sign, or with nothing before it, refuses the whole text.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return false;
        const QString key = part.left(eq).toLower();
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            p.database = value;
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
        else
            return false;
    }
    // Only the database name is required here; a key left out keeps the default of
    // ConnectionParams.
    return !p.database.isEmpty();
}

} // namespace

// Reads all options before touching a database, works out the connection from --baza or the
// profile, then fills and prints the summary. The exit code is 0 after a fill or the help text, 1
// when the fill itself fails, and 2 for a bad option, an unreadable profile, a local database that
// does not start or a failed connection.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    demo::DemoOptions o;
    QString given;
    for (const QString &a : QCoreApplication::arguments().mid(1)) {
        // The upper-case copy serves only the profile options, which may be written in any case.
        // The others must match exactly.
        const QString up = a.toUpper();
        bool ok = true;
        if (a == QLatin1String("--pomoc") || a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << kUsage;
            return 0;
        } else if (up.startsWith(QLatin1String("-P=")) || up.startsWith(QLatin1String("-PROFIL="))
                   || up.startsWith(QLatin1String("-PROFILE="))) {
            // read by the profile list itself
        } else if (a.startsWith(QLatin1String("--baza="))) {
            // The number given to mid() is the length of the option with its equals sign, here 7.
            // It has to change together with the option's name.
            given = a.mid(7);
        } else if (a.startsWith(QLatin1String("--ziarno="))) {
            // Zero is a valid seed, so number() is not used here.
            bool n = false;
            o.seed = a.mid(9).toUInt(&n);
            ok = n;
        } else if (a.startsWith(QLatin1String("--dni="))) {
            ok = number(a.mid(6), o.days);
        } else if (a.startsWith(QLatin1String("--transakcji-dziennie="))) {
            ok = number(a.mid(22), o.transactionsPerDay);
        } else if (a.startsWith(QLatin1String("--ostatni-dzien="))) {
            // An impossible date such as 2023-02-30 parses as invalid and is refused, rather than
            // falling back to yesterday as an omitted option does.
            o.lastDay = QDate::fromString(a.mid(16), Qt::ISODate);
            ok = o.lastDay.isValid();
        } else if (a.startsWith(QLatin1String("--haslo="))) {
            o.adminPassword = a.mid(8);
            // An empty password is refused instead of silently keeping the default.
            ok = !o.adminPassword.isEmpty();
        } else if (a == QLatin1String("--mimo-dokumentow")) {
            o.evenWithDocuments = true;
        } else {
            ok = false;
        }
        // The first bad option ends the program before any connection is made.
        if (!ok) {
            err << "vask-demo: nieprawidłowa opcja: " << a << "\n\n" << kUsage;
            return 2;
        }
    }

    db::ConnectionParams params;
    QString where;
    // An empty "--baza=" counts as not given, and the profile is used.
    if (!given.isEmpty()) {
        if (!connectionFrom(given, params)) {
            err << "vask-demo: w --baza podaj host, port, dbname, user i password (klucz=wartość)" << Qt::endl;
            return 2;
        }
        where = params.database;
    } else {
        const TProfileValues p = ReadDefaultProfile();
        if (!p.ok) {
            // The profile list may not exist when reading fails, so it is checked before its
            // message is asked for. The error is then printed without a reason.
            const QString why = ProfileListGlobal() ? ProfileListGlobal()->ErrorMsg().trimmed() : QString();
            err << "vask-demo: nie odczytano profilu " << p.ProfileName << (why.isEmpty() ? QString() : ": " + why)
                << "\nUruchom najpierw program (scripts/run), który zakłada profil i bazę, albo podaj --baza=."
                << Qt::endl;
            return 2;
        }
        if (p.NetON) {
            params.host = p.Serwer;
            // A port that is missing, not a number or not positive becomes 5432, the usual
            // PostgreSQL port.
            params.port = p.port.toInt() > 0 ? p.port.toInt() : 5432;
        } else {
            db::LocalDatabase local;
            QString error;
            // The station database is ensured only if the server started, and both steps report
            // through the same error text.
            if (!local.start(&error) || !local.ensureStationDatabase(p.DBname, p.User, p.Pass, &error, p.StationName)) {
                err << "vask-demo: nie można uruchomić lokalnej bazy danych: " << error << Qt::endl;
                return 2;
            }
            // A directory as host makes the PostgreSQL client connect through the Unix socket in
            // it. The port is still needed, as it is part of the socket's file name. These two
            // values are all that is kept of the local database object, which ends with this
            // branch.
            params.host = local.layout().socketDir;
            params.port = local.layout().port;
        }
        params.database = p.DBname;
        params.user = p.User;
        params.password = p.Pass;
        where = QStringLiteral("%1 (profil %2)").arg(p.DBname, p.ProfileName);
    }

    // Failures from here on set the code instead of returning, so the connection is closed in
    // every case. The inner block matters too: the QSqlDatabase handle must be gone before its
    // connection is removed, or Qt warns that it is still in use.
    int code = 0;
    {
        db::DbError e;
        QSqlDatabase db = db::openPostgres(QStringLiteral("vask-demo"), params, &e);
        if (!db.isOpen()) {
            err << "vask-demo: nie można połączyć się z bazą " << where << ": " << e.message << Qt::endl;
            code = 2;
        } else {
            out << "Wypełnianie bazy " << where << " stacją demonstracyjną (ziarno " << o.seed << ")..." << Qt::endl;
            demo::DemoSummary s;
            QString error;
            if (!demo::FillDemoStation(db, o, s, error)) {
                err << "vask-demo: " << error << Qt::endl;
                code = 1;
            } else {
                // Figures as Polish writes them: "1 174 137,17".
                auto n = [](qint64 v) {
                    // Separators go in from the right, so the positions still to come do not
                    // shift: 1174137 becomes "1174 137", then "1 174 137". The sign is added last
                    // and never counts as a digit. The space is a non-breaking one.
                    QString d = QString::number(qAbs(v));
                    for (qsizetype i = d.size() - 3; i > 0; i -= 3)
                        d.insert(i, QChar(0x00A0));
                    return v < 0 ? QLatin1Char('-') + d : d;
                };
                // The turnover is in hundredths: 117413717 splits into 1174137 and 17. The
                // remainder is padded to two digits, so 5 prints as "05".
                const QString turnover = n(s.turnover / 100) + QLatin1Char(',')
                                         + QStringLiteral("%1").arg(qAbs(s.turnover) % 100, 2, 10, QLatin1Char('0'));
                // QString::number writes a decimal point whatever the locale, so it is swapped for
                // a comma: 1234 ms prints as "1,2".
                const QString seconds =
                    QString::number(double(s.milliseconds) / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
                // Counters are listed by hand, so a new field of DemoSummary shows up only when it
                // is added here. Some, such as transfers and messages, are not printed.
                out << "Sprzedaż od " << s.from.toString(Qt::ISODate) << " do " << s.to.toString(Qt::ISODate) << ":\n"
                    << "  transakcje: " << n(s.transactions) << " (paragony " << n(s.receipts) << ", w tym z terminala "
                    << n(s.terminalReceipts) << " i z NIP-em " << n(s.receiptsWithNip) << "; WZ flotowe "
                    << n(s.deliveryNotes) << ", WZ do zafakturowania " << n(s.creditNotes) << ")\n"
                    << "  linie sprzedaży: " << n(s.lines) << ", tankowania: " << n(s.fuellings) << " (czekające przy "
                    << "dystrybutorze: " << n(s.waitingFuellings) << ")\n"
                    << "  obrót brutto: " << turnover << " zł\n"
                    << "  korekty cen WZ: " << n(s.corrections) << ", zwroty paragonów: " << n(s.returns)
                    << ", bony paliwowe: " << n(s.vouchers) << "\n"
                    << "  raporty dobowe D5 (zatwierdzone): " << n(s.dailyReports) << "\n"
                    << "  paragony z punktami: " << n(s.pointsReceipts) << ", nagrody: " << n(s.awards)
                    << ", wydania nagród: " << n(s.awardIssues) << "\n"
                    << "  remanenty zamknięte: " << n(s.stocktakings) << "\n"
                    << "  przesunięcia międzykasowe: " << n(s.tillTransfers) << "\n"
                    << "  dopisane: towary " << s.goods << ", kontrahenci " << s.contractors << " (flotowi "
                     << s.fleetCustomers << ", na kredyt " << s.creditCustomers << ", dostawcy " << s.suppliers << ", pojazdy "
                    << s.vehicles << "), zbiorniki " << s.tanks << ", dystrybutory "
                    << s.dispensers << "\n"
                    << "  czas zapisu transakcji: " << seconds << " s\n";
                if (s.sellerFilled)
                    out << "Dane sprzedawcy (ustawienia, sekcja Ajent) wypełniono danymi stacji demonstracyjnej.\n";
                // The password is shown only when this run made users, because it applies to those
                // accounts.
                if (!s.logins.isEmpty())
                    out << "Założeni użytkownicy (hasło \"" << o.adminPassword << "\"): " << s.logins.join(QStringLiteral(", "))
                        << "\n";
                out << "Logowanie: \"" << o.adminLogin << "\" (administrator) lub kasjer1..kasjer3.\n";
                // Flushes the buffered summary before the connection is closed.
                out.flush();
            }
        }
    }
    // The name must be the one given to openPostgres above, as the connection is found by it. This
    // also runs after a failed opening.
    db::closeConnection(QStringLiteral("vask-demo"));
    return code;
}
