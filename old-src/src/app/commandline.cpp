/*
 * Decides from the argument list whether the program runs, prints something or refuses, before
 * anything graphical exists. parseCommandLine only judges and stores its verdict in a CommandLine;
 * answerCommandLine turns that verdict into text on the right stream and an exit code. usageText
 * serves both the help and the refusal, so the two show the same options.
 */
#include "app/commandline.h"

#include "platform/installpaths.h"

#include <QFileInfo>
#include <QTextStream>

#ifndef VASK_VERSION
#error "the build passes the program's version to this file"
#endif

namespace vask {

namespace {

// The profile option's forms, the longer before the shorter that begins it.
const char *const kProfilePrefixes[] = {"-PROFILE=", "-PROFIL=", "-P="};

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine cl;
    bool help = false;
    bool version = false;
    // Help and version are only noted while the loop runs, so a later bad argument still wins:
    // "--help --foo" is refused, while "--version --help" shows the help.
    for (const QString &a : arguments) {
        if (a == QLatin1String("--help")) {
            help = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            version = true;
            continue;
        }
        bool profileOption = false;
        for (const char *prefix : kProfilePrefixes) {
            // The match ignores case, and its length cuts the name off: "-p=Nocna" matches "-P=",
            // three characters, and leaves "Nocna".
            const QLatin1String p(prefix);
            if (!a.startsWith(p, Qt::CaseInsensitive))
                continue;
            profileOption = true;
            const QString name = a.mid(p.size());
            // A name of blanks alone counts as missing. The message quotes the option as it was
            // typed, so "-p=" is answered with the example "-p=Default".
            if (name.trimmed().isEmpty()) {
                cl.action = CommandLine::Action::Refuse;
                cl.error = QStringLiteral("Opcja %1 wymaga nazwy profilu (na przykład %1Default).").arg(a.left(p.size()));
                return cl;
            }
            // The first name wins: "-P=A -P=B" keeps A. The name is stored untrimmed.
            if (cl.profile.isEmpty())
                cl.profile = name;
            break;
        }
        if (!profileOption) {
            cl.action = CommandLine::Action::Refuse;
            cl.error = QStringLiteral("Nieznana opcja: %1").arg(a);
            return cl;
        }
    }
    if (help)
        cl.action = CommandLine::Action::ShowHelp;
    else if (version)
        cl.action = CommandLine::Action::ShowVersion;
    return cl;
}

QString usageText(const QString &programName)
{
    // One arg() call with four strings fills the markers in a single pass, so a "%2" inside the
    // program's name or the path is not replaced in turn.
    return QStringLiteral(
               "Użycie: %1 [-P=<profil>] [--help] [--version]\n"
               "\n"
               "Vask Office %2, program zaplecza stacji paliw.\n"
               "\n"
               "Opcje:\n"
               "  -P=<profil>, -PROFILE=<profil>, -PROFIL=<profil>\n"
               "                profil połączenia (wielkość liter bez znaczenia);\n"
               "                bez tej opcji profil Default\n"
               "  --help        ten opis\n"
               "  --version     wersja programu\n"
               "\n"
               "Profile połączeń: %3/<profil>.VaskProfil\n"
               "Błędne wywołanie kończy program z kodem %4.\n")
        .arg(programName, QStringLiteral(VASK_VERSION), platform::installRoot() + QStringLiteral("/ap/Profile"),
             QString::number(kUsageExitCode));
}

int answerCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // An empty list gets a fixed program name, because first() needs an element; mid(1) of an
    // empty list is empty too, which parses as a plain run.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("vask-office") : QFileInfo(arguments.first()).fileName();
    const CommandLine cl = parseCommandLine(arguments.mid(1));
    switch (cl.action) {
    case CommandLine::Action::Run:
        // Negative, so it cannot be mistaken for an exit code; main goes on only when the answer
        // is below 0.
        return -1;
    case CommandLine::Action::ShowHelp:
        out << usageText(program) << Qt::flush;
        return 0;
    case CommandLine::Action::ShowVersion:
        out << "Vask Office " << VASK_VERSION << Qt::endl;
        return 0;
    case CommandLine::Action::Refuse:
        break;
    }
    err << program << ": " << cl.error << "\n\n" << usageText(program) << Qt::flush;
    return kUsageExitCode;
}

int answerCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return answerCommandLine(arguments, out, err);
}

} // namespace vask
