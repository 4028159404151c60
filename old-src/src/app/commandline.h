#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace vask {

// What the program's command line asks for. The options are few: the connection
// profile ("-P=", "-PROFILE=" or "-PROFIL=" with its name, in any case; the
// profile reader takes the name from the same option), "--help" and "--version".
// Anything else is refused, so a mistyped option never starts the program with
// the default profile.
struct CommandLine
{
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString profile; // the name given with the profile option; empty: the default profile
    QString error;   // why the command line was refused
};

// 'arguments' without the program's own name.
CommandLine parseCommandLine(const QStringList &arguments);

// The options and the profile folder, for "--help" and a refusal.
QString usageText(const QString &programName);

// The exit code of a refused command line (EX_USAGE of sysexits.h), apart
// from the codes of the start.
inline constexpr int kUsageExitCode = 64;

// Answers the command line before the start: -1 when the program is to run;
// otherwise the exit code, after the help or the version went to 'out' (0) or
// the refusal and the usage text to 'err' (kUsageExitCode). 'arguments' start
// with the program's name, as QCoreApplication::arguments() gives them.
int answerCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err);
// The same on the terminal (stdout and stderr).
int answerCommandLine(const QStringList &arguments);

} // namespace vask
