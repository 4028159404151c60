#include "purchases/edelivery/czyt8300.h"

#include "core/settings/regaccess.h"
#include "platform/installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

#include <fcntl.h>
#include <linux/close_range.h>
#include <unistd.h>

namespace vask::purchases {

Q_LOGGING_CATEGORY(lcCzyt8300, "vask.purchases.collector")

namespace {

// The collector's transfers share one folder and one serial port: a second
// transfer started from a window repainted during the wait is refused.
bool g_trwa = false;

ReaderSettings settingsOf(TRegAccess *workstation)
{
    TRegAccess *reg = workstation ? workstation : LocalRegAccess();
    return reg ? ReadReaderSettings(*reg) : ReaderSettings{};
}

// The loader's file in 'dir': the name as given, else the one entry whose
// name differs from it only in case (the family's settings hold the names
// upper-cased, as Windows does not tell case apart).
QString loaderPath(const QDir &dir, const QString &name)
{
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

} // namespace

TCzyt8300::TCzyt8300(TRegAccess *workstation, PromptParent parent)
    : m_settings(settingsOf(workstation)), m_parent(parent)
{
}

TCzyt8300::TCzyt8300(const ReaderSettings &settings, PromptParent parent) : m_settings(settings), m_parent(parent)
{
}

QString TCzyt8300::FolderWymiany()
{
    QString folder = platform::mapWindowsPath(QStringLiteral("C:\\Vask\\tmp\\"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TCzyt8300::PlikWysylany()
{
    return FolderWymiany() + QStringLiteral("upload.txt");
}

QString TCzyt8300::PlikOdbierany()
{
    return FolderWymiany() + QStringLiteral("download.txt");
}

bool TCzyt8300::PrzygotujFolder(QString *error)
{
    const QString folder = FolderWymiany();
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        if (error)
            *error = QStringLiteral("Folder wymiany danych nie jest zwykłym folderem: %1").arg(folder);
        return false;
    }
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        if (error)
            *error = QStringLiteral("Nie udało się utworzyć folderu wymiany danych: %1").arg(folder);
        return false;
    }
    return true;
}

std::optional<TCzyt8300::Uruchomienie> TCzyt8300::Polecenie(Kierunek kierunek, const ReaderSettings &settings,
                                                             const QString &folder, QString *error)
{
    auto fail = [error](const QString &text) -> std::optional<Uruchomienie> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const bool wysylanie = kierunek == Kierunek::Wysylanie;
    const QString name = (wysylanie ? settings.sendProgram : settings.receiveProgram).trimmed();
    if (!IsBareFileName(name))
        return fail(QStringLiteral("Niedozwolona nazwa programu czytnika: \"%1\" (podaj samą nazwę pliku, bez folderu).")
                        .arg(name));
    const QString port = settings.port.trimmed();
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}$"));
    if (!number.match(port).hasMatch())
        return fail(QStringLiteral("Numer portu czytnika musi być liczbą: \"%1\".").arg(port));

    const QString file = QDir::toNativeSeparators(wysylanie ? PlikWysylany() : PlikOdbierany());
    const QString upper = name.toUpper();
    Uruchomienie u;
    u.program = loaderPath(QDir(platform::mapWindowsPath(folder)), name);
    if (wysylanie && upper == QLatin1String("DLOOKUP.EXE"))
        u.arguments << file + QLatin1Char(',') + port;
    else if (!wysylanie && upper == QLatin1String("DATA_READ.EXE"))
        u.arguments << file + QStringLiteral(",2,") + port + QStringLiteral(",1,1,1,1,0,1,0,2,2");
    else if (upper == QLatin1String(wysylanie ? "UPLOAD.EXE" : "DOWNLOAD.EXE"))
        u.arguments << QStringLiteral("-p") + port << file;
    return u;
}

void TCzyt8300::zglos(const QString &text) const
{
    qCWarning(lcCzyt8300).noquote() << text;
    prompt().message(m_parent, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

bool TCzyt8300::zapisDoCzytnika(const QString &plik)
{
    const bool ok = uruchom(Kierunek::Wysylanie, plik);
    // The file is not sent again: the next transfer writes it anew.
    if (QFile::exists(PlikWysylany()) && !QFile::remove(PlikWysylany()))
        qCWarning(lcCzyt8300).noquote() << "Nie usunięto pliku" << PlikWysylany();
    return ok;
}

bool TCzyt8300::odczytZCzytnika(const QString &plik)
{
    return uruchom(Kierunek::Odbieranie, plik);
}

bool TCzyt8300::uruchom(Kierunek kierunek, const QString &folder)
{
    if (g_trwa) {
        zglos(QStringLiteral("Trwa już wymiana danych z czytnikiem."));
        return false;
    }
    QString error;
    if (!PrzygotujFolder(&error)) {
        zglos(error);
        return false;
    }
    const std::optional<Uruchomienie> u = Polecenie(kierunek, m_settings, folder, &error);
    if (!u) {
        zglos(error);
        return false;
    }
    const bool odbieranie = kierunek == Kierunek::Odbieranie;
    if (odbieranie && QFile::exists(PlikOdbierany()) && !QFile::remove(PlikOdbierany())) {
        zglos(QStringLiteral("Nie udało się usunąć poprzedniego pliku z czytnika: %1").arg(PlikOdbierany()));
        return false;
    }

    g_trwa = true;
    qCInfo(lcCzyt8300).noquote() << "Start" << u->program << u->arguments.join(QLatin1Char(' '));
    // Owned here until the wait ends; left running when the program closes
    // meanwhile (deleting a running QProcess would kill the transfer).
    auto *process = new QProcess;
    process->setProgram(u->program);
    process->setArguments(u->arguments);
    process->setWorkingDirectory(FolderWymiany());
    // The loader's words go to a file of the exchange folder, not through a
    // pipe of ours: a loader left running when the program closes must not
    // find its output gone.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(FolderWymiany() + QStringLiteral("czytnik.log"), QIODevice::Truncate);
    // Nothing the program holds open (its database connections among them)
    // passes to the loader: every descriptor above the standard three is
    // closed at the loader's start.
    process->setChildProcessModifier([] {
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd < 65536; ++fd)
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    });
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    process->start();
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    g_trwa = false;

    // The wait ends with the program (its closing, or its event loops told
    // to end) while the loader still runs: the loader finishes its transfer
    // on its own, so its process is left to it rather than killed.
    if (process->state() != QProcess::NotRunning) {
        qCWarning(lcCzyt8300) << "Program zamykany w trakcie pracy czytnika; czytnik pracuje dalej";
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return false;
    }
    std::unique_ptr<QProcess> owned(process);
    if (process->error() == QProcess::FailedToStart) {
        qCWarning(lcCzyt8300).noquote() << process->errorString();
        zglos(QStringLiteral("Nie udało się uruchomić programu! (upewnij się czy podano dobrą ścieżkę)"));
        return false;
    }
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    if (code != 0) {
        zglos(QStringLiteral("Czytnik zakończył pracę z błędem (kod %1).").arg(code));
        if (odbieranie)
            QFile::remove(PlikOdbierany());
        return false;
    }
    if (odbieranie && !QFile::exists(PlikOdbierany())) {
        zglos(QStringLiteral("Nie odebrano pliku z czytnika."));
        return false;
    }
    qCInfo(lcCzyt8300) << "Koniec pracy czytnika";
    return true;
}

} // namespace vask::purchases
