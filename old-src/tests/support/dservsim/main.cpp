// The simulated dispenser server against a local station database:
//   vask-dservsim [--host H] [--port P] [--db NAME] [--user U] [--once]
// (PGHOST, PGPORT, PGDATABASE, PGUSER otherwise). It takes the commands every
// 100 ms until interrupted; --once carries out what waits and ends.

#include "db/sql/connection.h"
#include "support/dservsim/dservsim.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

// Written by the signal handler and read by the loop in main; volatile std::sig_atomic_t is the
// type a handler may set without undefined behaviour.
volatile std::sig_atomic_t g_stop = 0;

void stop(int)
{
    g_stop = 1;
}

// The command line wins over the environment, and that over the fallback; an empty variable counts
// as unset. A name given last, as in "--port" with nothing after it, has no value and falls
// through to the environment.
QString option(const QStringList &args, const QString &name, const char *env, const QString &fallback)
{
    const qsizetype at = args.indexOf(name);
    if (at >= 0 && at + 1 < args.size())
        return args[at + 1];
    const QString e = qEnvironmentVariable(env);
    return e.isEmpty() ? fallback : e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    vask::db::ConnectionParams p;
    p.host = option(args, QStringLiteral("--host"), "PGHOST", QStringLiteral("localhost"));
    p.port = option(args, QStringLiteral("--port"), "PGPORT", QStringLiteral("5432")).toInt();
    p.database = option(args, QStringLiteral("--db"), "PGDATABASE", QStringLiteral("vask"));
    p.user = option(args, QStringLiteral("--user"), "PGUSER", QStringLiteral("vask"));
    p.password = qEnvironmentVariable("PGPASSWORD");
    vask::db::DbError error;
    QSqlDatabase db = vask::db::openPostgres(QStringLiteral("dservsim"), p, &error);
    if (!db.isOpen()) {
        std::fprintf(stderr, "Brak połączenia z bazą: %s\n", qPrintable(error.message));
        return 1;
    }
    const vask::Clock &clock = vask::systemClock();
    vask::test::dserv::DispenserServerSim server(db, clock);
    server.setProbeRunner([](const vask::test::dserv::TakenCommand &c) {
        std::printf("Pomiar sond: komenda %d (bez obsługi)\n", c.CommandCode);
    });
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    const bool once = args.contains(QStringLiteral("--once"));
    // A negative value marks that nothing is loaded yet, so the first pass loads the dispensers
    // before any command is taken.
    qint64 loadedAt = -1;
    while (!g_stop) {
        // Reading DISPDESC again every 10 s picks up dispensers added while this runs; those
        // already known keep their state.
        if (loadedAt < 0 || clock.monotonicMs() - loadedAt >= 10000) {
            server.wczytajDystrybutory();
            loadedAt = clock.monotonicMs();
        }
        const int n = server.step();
        if (n > 0)
            std::printf("Wykonane komendy: %d\n", n);
        // Piped output is block-buffered, so without the flush the lines would show up late.
        std::fflush(stdout);
        if (once)
            break;
        // The stop flag is looked at only between passes, so a signal lets the current step finish
        // first.
        clock.sleepMs(100);
    }
    return 0;
}
