/*
 * Works through the exports and printouts queued after a daily report. DodajKrokPoD5 stores a step
 * as a row of zadaniapod5 with state 0 and its arguments as JSON; WykonajKrokiPoD5 later reads the
 * waiting rows, runs them through krok in the order of their ids and marks the outcome with
 * oznacz. The exports are functions held in the one shared EksportyPoD5 object, and an empty one
 * makes its step fail. Failures travel as exceptions up to the loop, except for a fiscal report
 * the server has accepted, whose error comes back as the note of a finished step.
 */
#include "dailyreport/krokipod5.h"

#include "core/log/stacktrace.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "dailyreport/raportd5.h"
#include "db/sql/sqlquery.h"
#include "platform/installpaths.h"
#include "print/fiskserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>

#include <exception>
#include <stdexcept>

namespace vask::dailyreport {

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A missing key or a text in another form gives an invalid QDateTime, not an exception, so a step
// has to cope with one.
QDateTime data(const QJsonObject &a, const char *klucz)
{
    return QDateTime::fromString(a.value(QLatin1String(klucz)).toString(), kFormat);
}

// A step's own failure: shown already, the text kept with the row.
struct BladKroku : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void plikZdarzenia(TConfigFile *config)
{
    QString dir;
    if (config)
        config->ReadStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), false, dir); // a path keeps its case
    // The shared settings may hold the Windows programs' folder name.
    dir = platform::mapWindowsPath(dir);
    // An empty folder stays empty instead of becoming the root, so the file then lands in the
    // process's current directory.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // QSaveFile writes to a temporary file and puts it in place on commit, so a program watching
    // for ready.eve does not find it half written.
    QSaveFile f(dir + QStringLiteral("ready.eve"));
    if (!f.open(QIODevice::WriteOnly) || f.write("Transmisja\r\n") < 0 || !f.commit())
        throw BladKroku("Nie zapisano pliku ready.eve");
}

// The .D5 file of a report and, after it, the event file; raises when the
// file was not made (the box shown already).
void plikD5(const TKrokiPoD5Env &env, TRegAccess *g, const TEksportyPoD5 &e, qint32 rapID)
{
    TOknaRapD5 &okna = *env.okna;
    const QString tekst = QStringLiteral("Wyjątek podczas tworzenia pliku eksportu D5");
    okna.Postep(QStringLiteral("Generowanie pliku eksportu D5 w toku. Proszę czekać..."));
    int blad = 0;
    try {
        blad = e.PlikD5(rapID);
    } catch (const std::exception &ex) {
        okna.UkryjPostep();
        okna.Blad(tekst + QLatin1Char(' ') + QString::fromUtf8(ex.what()));
        throw BladKroku(ex.what());
    }
    okna.UkryjPostep();
    if (blad != 0) {
        okna.Blad(tekst + QLatin1Char(' ') + QString::number(blad));
        throw BladKroku("Plik D5 nie powstał");
    }
    // Comes last, so the event is announced only once the .D5 file exists. Without settings it is
    // written as well. If writing it fails, the step counts as failed although the .D5 file is
    // there.
    if (!g || g->ReadBool(QStringLiteral("SAP"), QStringLiteral("SAPEventAutom"), true))
        plikZdarzenia(env.config ? env.config : WorkstationConfig());
}

// A step whose export is not part of the program is marked failed with no
// box: nobody could have done anything about it.
bool dostepny(int nr, const TEksportyPoD5 &e)
{
    switch (nr) {
    case krokSAP:
        // Both exports are required, even on days when the stock file will not be made.
        return e.TransakcjeSAP && e.StanySAP;
    case krokD5:
        return bool(e.PlikD5);
    case krokCDN:
        return bool(e.EksportCDN);
    case krokPirum:
        return bool(e.FormExp);
    case krokRedu3:
        return bool(e.Tessel);
    case krokKopia:
        return bool(e.Kopia);
    case krokFisk:
        return true;
    default:
        return false;
    }
}

void czekajNaOknach(int ms)
{
    // Handles window events until the time has run out, and at least once even for 0 ms. Handlers
    // may therefore run in the middle of a step.
    QDeadlineTimer t(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(t.remainingTime(), 0)));
    } while (!t.hasExpired());
}

// Answers the note kept with a step done; raises when the step failed.
QString krok(const TKrokiPoD5Env &env, TRegAccess *g, int nr, qint32 rapID, const QJsonObject &a,
             const std::function<void()> &przyjety)
{
    TOknaRapD5 &okna = *env.okna;
    const TEksportyPoD5 &e = EksportyPoD5();
    if (!dostepny(nr, e))
        throw BladKroku("Eksport niedostępny w tej wersji programu");
    const QDateTime od = data(a, "od"), do_ = data(a, "do");
    switch (nr) {
    case krokSAP: {
        // Gathers the result of both parts: a failed transaction export does not keep the stock
        // file from being made, but the step is still marked failed at the end.
        bool ok = true;
        okna.Postep(QStringLiteral("Generowanie pliku eksportu do SAPA w toku. Proszę czekać..."));
        try {
            e.TransakcjeSAP(a.value(QLatin1String("eksportSAP")).toBool(), true, false, od, do_);
        } catch (const std::exception &ex) {
            okna.Informacja(QStringLiteral("Wyjątek podczas tworzenia pliku eksportu do SAPA: ") + QString::fromUtf8(ex.what()));
            ok = false;
        }
        okna.UkryjPostep();
        // The stock file only when the module started on a month's last day.
        const QDate dzien = do_.date();
        // The day tested is that of the report's end: 31 January plus one day is in February, so
        // the file is made, while 30 January plus one day is still January. An invalid date gives
        // month 0 on both sides and skips the file.
        if (dzien.addDays(1).month() != dzien.month()) {
            const QString tekst = QStringLiteral("Wyjątek podczas generowania stanów magazynowych do SAPA");
            okna.Postep(QStringLiteral("Generowanie pliku eksportu stanów magazynowych do SAPA w toku. Proszę czekać..."));
            try {
                const int blad = e.StanySAP(rapID);
                if (blad != 0) {
                    okna.Informacja(tekst + QLatin1Char(' ') + QString::number(blad));
                    ok = false;
                }
            } catch (const std::exception &ex) {
                okna.Informacja(tekst + QString::fromUtf8(ex.what()));
                ok = false;
            }
            okna.UkryjPostep();
        }
        if (!ok)
            throw BladKroku("Eksport do SAPA nie powiódł się");
        return {};
    }
    case krokD5:
        plikD5(env, g, e, rapID);
        return {};
    case krokCDN:
        // An exception from this export, as from krokPirum and krokKopia, shows no box here; it
        // goes straight to the loop, which logs it and keeps its text with the row.
        e.EksportCDN(a.value(QLatin1String("numer")).toString(), od, do_);
        return {};
    case krokPirum:
        e.FormExp(od, do_);
        return {};
    case krokRedu3: {
        try {
            const QString dir = g ? g->ReadString(QStringLiteral("Redu3"), QStringLiteral("AutoOutputDir"), QStringLiteral("."))
                                  : QStringLiteral(".");
            QDateTime start = g ? DataEksportuRedu3(g->ReadString(QStringLiteral("Redu3"), QStringLiteral("AutoDataExportu"), QString()))
                                : QDateTime();
            // With no usable end of an earlier export, the period starts with the report itself.
            if (!start.isValid())
                start = od;
            const QString kod = g ? g->ReadString(QStringLiteral("Redu3\\Oddzial"), QStringLiteral("Kod"), QString()) : QString();
            // For the code 12 and a start of 1 March 2024 at 23:55:00 the name is
            // 12_2024-03-01_23-55-00.txt.
            const QString plik = kod + QLatin1Char('_') + start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".txt");
            // The stored date moves on only after this call has returned. A failed export leaves
            // the old date, so the next one also covers the period missed here.
            const QDateTime koniec = e.Tessel(start, do_, dir, plik);
            // The next export starts where this one ended.
            if (g)
                g->WriteString(QStringLiteral("Redu3"), QStringLiteral("AutoDataExportu"),
                               koniec.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")));
        } catch (const std::exception &ex) {
            TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("Redu3"), &ex);
            // The box gets just the first line, at most 200 characters; the whole text goes on
            // with the exception to the row.
            QString krotki = QString::fromUtf8(ex.what()).section(QLatin1Char('\n'), 0, 0).left(200);
            okna.Blad(QStringLiteral("Błąd eksportu !!! ") + krotki);
            throw BladKroku(ex.what());
        }
        return {};
    }
    case krokKopia:
        e.Kopia();
        return {};
    case krokFisk: {
        std::unique_ptr<IFiskServer> server = env.fiskServer ? env.fiskServer() : CreateFiskServer(0);
        if (!server)
            throw BladKroku("Brak serwera drukarki fiskalnej");
        return RaportFiskalnyPoD5(*server, okna, env.czekaj ? env.czekaj : czekajNaOknach, przyjety);
    }
    default:
        throw BladKroku("Nieznany krok");
    }
}

// State 1 means done and 2 failed; both take the row out of the waiting ones, which have 0. A
// finished step may carry a text too, as its note. The text is cut to 1000 characters.
void oznacz(const QSqlDatabase &db, qint32 id, int stan, const QString &blad)
{
    db::SqlQuery q(db, QStringLiteral("update zadaniapod5 set stan = :stan, blad = :blad, czaswykonania = localtimestamp "
                                      "where id = :id"));
    q.bind(QStringLiteral(":stan"), stan).bind(QStringLiteral(":blad"), blad.left(1000));
    q.bind(QStringLiteral(":id"), id);
    q.run();
}

} // namespace

QString RaportFiskalnyPoD5(IFiskServer &server, TOknaRapD5 &okna, const std::function<void(int ms)> &czekaj,
                           const std::function<void()> &przyjety)
{
    // The outcome depends on whether the server gave a task number. Without one nothing was
    // started, so the error is raised and the step fails. With one the report may already be
    // printing, so a later error is shown and returned as text, and the step stays done.
    constexpr int kKrok = 20;
    qint32 zadanie = 0;
    QString blad;
    try {
        czekaj(1000);
        zadanie = server.StartReportTask();
        if (zadanie == 0)
            throw EFiskServerError("Serwer drukarki fiskalnej nie przyjął raportu");
        // From here on a second run would print a second report.
        if (przyjety)
            przyjety();
        qint32 stan = server.ReportTaskState(zadanie);
        int czekano = 0;
        // czekano adds up the waits asked for, not the time passed: 50 turns of 20 ms count as one
        // second, and the time spent in the server's calls comes on top.
        while (stan != FiskStanZakonczony && stan != FiskStanBlad && czekano < kLimitRaportuFiskalnegoMs) {
            czekaj(kKrok);
            czekano += kKrok;
            stan = server.ReportTaskState(zadanie);
        }
        // A report that ran out of time is not asked for its error code, but its task is released
        // below like a finished one.
        if (stan != FiskStanZakonczony && stan != FiskStanBlad) {
            blad = QStringLiteral("Drukarka fiskalna nie zakończyła raportu w ciągu %1 s").arg(kLimitRaportuFiskalnegoMs / 1000);
        } else if (const qint32 kod = server.ReportTaskErrorCode(zadanie); kod != 0) {
            blad = server.ReportTaskErrorText(zadanie);
            if (blad.isEmpty())
                blad = QStringLiteral("Błąd drukarki fiskalnej nr %1").arg(kod);
        }
        if (!blad.isEmpty())
            okna.BladBezTytulu(blad);
        czekaj(3000);
        server.ReleaseReportTask(zadanie);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("RaportFiskalnyPoD5"), &e);
        blad = QString::fromUtf8(e.what());
        okna.BladBezTytulu(blad);
        if (zadanie == 0)
            throw BladKroku(e.what());
        // The task still has to be given back after an error. A failure here is only logged, so
        // the first error remains the answer.
        try {
            server.ReleaseReportTask(zadanie);
        } catch (const std::exception &e2) {
            TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("RaportFiskalnyPoD5"), &e2);
        }
    }
    return blad;
}

void PlikD5Zbiorczego(const TKrokiPoD5Env &env, qint32 rapID)
{
    const TEksportyPoD5 &e = EksportyPoD5();
    if (!e.PlikD5)
        return;
    // No row stands behind this file, so a failure can be recorded only in the log; the boxes were
    // shown by plikD5, and the caller learns nothing of it.
    try {
        plikD5(env, env.global ? env.global : GlobalRegAccess(), e, rapID);
    } catch (const std::exception &ex) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("PlikD5Zbiorczego"), &ex);
    }
}

TEksportyPoD5 &EksportyPoD5()
{
    // Made at the first call and shared by the whole process, so a function assigned through this
    // reference is seen by the steps that run afterwards.
    static TEksportyPoD5 e;
    return e;
}

QDateTime DataEksportuRedu3(const QString &value)
{
    // An empty setting is the normal state before a first export and passes silently; a text that
    // cannot be read is logged, and both give an invalid date. The form uses dots, as in
    // 2024.03.01 23:55:00, unlike the dates in the arguments.
    if (value.trimmed().isEmpty())
        return {};
    const QDateTime t = QDateTime::fromString(value.trimmed(), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!t.isValid())
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"),
                                  QStringLiteral("Redu3\\AutoDataExportu pominięte: ") + value, nullptr);
    return t;
}

void DodajKrokPoD5(const QSqlDatabase &db, qint32 rapID, int krok, const QJsonObject &argumenty)
{
    // Runs on the caller's connection, so inside an open transaction the step is queued only if
    // that transaction commits.
    db::SqlQuery q(db, QStringLiteral("insert into zadaniapod5 (rapid, krok, stan, argumenty) values (:r, :k, 0, :a)"));
    q.bind(QStringLiteral(":r"), rapID).bind(QStringLiteral(":k"), krok);
    q.bind(QStringLiteral(":a"), QString::fromUtf8(QJsonDocument(argumenty).toJson(QJsonDocument::Compact)));
    q.run();
}

int WykonajKrokiPoD5(const TKrokiPoD5Env &env)
{
    struct Wiersz
    {
        qint32 id, rapID;
        int krok;
        QJsonObject argumenty;
    };
    // The rows are read completely before the first step runs, so the query is closed by then and
    // steps added meanwhile wait for the next call. Steps numbered above ostatniKrok are left with
    // state 0.
    QList<Wiersz> wiersze;
    {
        db::SqlQuery q(env.db, QStringLiteral("select id, rapid, krok, argumenty from zadaniapod5 where stan = 0 "
                                              "and krok <= :ostatni order by id"));
        q.bind(QStringLiteral(":ostatni"), env.ostatniKrok);
        q.run();
        while (q.next())
            wiersze << Wiersz{qint32(q.integer(QStringLiteral("id"))), qint32(q.integer(QStringLiteral("rapid"))),
                              int(q.integer(QStringLiteral("krok"))),
                              QJsonDocument::fromJson(q.text(QStringLiteral("argumenty")).toUtf8()).object()};
    }
    TRegAccess *g = env.global ? env.global : GlobalRegAccess();
    for (const Wiersz &w : wiersze) {
        try {
            // The callback marks the row done as soon as the fiscal server accepts the report.
            // Should the program end during the long wait, the next call does not print it again.
            // The marking after krok then adds the note.
            const QString uwaga = krok(env, g, w.krok, w.rapID, w.argumenty,
                                       [&env, &w] { oznacz(env.db, w.id, 1, QString()); });
            oznacz(env.db, w.id, 1, uwaga);
        } catch (const std::exception &e) {
            TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("krok %1").arg(w.krok), &e);
            // Caught separately, so that a database error while marking one row does not stop the
            // remaining steps. The row keeps the state it had, and with 0 it is taken again by the
            // next call.
            try {
                oznacz(env.db, w.id, 2, QString::fromUtf8(e.what()));
            } catch (const std::exception &e2) {
                TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("oznacz"), &e2);
            }
        }
    }
    // Counts the steps taken up, the failed ones included, so a result above zero does not mean
    // success.
    return int(wiersze.size());
}

} // namespace vask::dailyreport
