/*
 * Checks how the program's arguments are understood and answered. A plain parser turns the
 * arguments into an action, a profile name and an error; the answering function takes the full
 * list, writes to two text streams and returns a code. Refused lines go through both, so the
 * parser's error and the printed message are held to the same text.
 */
#include "app/commandline.h"
#include "support/testvalues.h"

#include <QTextStream>

#include <gtest/gtest.h>

using namespace vask;
using vask::test::s;

namespace {

using Action = CommandLine::Action;

struct Answer
{
    int code;
    QString out;
    QString err;
};

Answer answer(const QStringList &args)
{
    Answer a;
    QTextStream out(&a.out);
    QTextStream err(&a.err);
    // The program path goes in front because answerCommandLine takes the whole argument list,
    // while the tests hand parseCommandLine the arguments without it.
    a.code = answerCommandLine(QStringList{QStringLiteral("/opt/vask/vask-office")} + args, out, err);
    return a;
}

} // namespace

TEST(CommandLine, ProfileOptionInEveryFormAndCase)
{
    // The option name matches in any case, but its value keeps its own: -P=Kasa1 gives Kasa1 and
    // -p=kasa1 gives kasa1. No arguments at all still means Run, with an empty profile.
    const struct { QStringList args; const char *profile; } rows[] = {
        {{}, ""},
        {{QStringLiteral("-P=Kasa1")}, "Kasa1"},
        {{QStringLiteral("-p=kasa1")}, "kasa1"},
        {{QStringLiteral("-PROFILE=Kasa1")}, "Kasa1"},
        {{QStringLiteral("-profil=Kasa1")}, "Kasa1"},
        {{QStringLiteral("-Profile=Stacja 2")}, "Stacja 2"},
        {{QStringLiteral("-P=A"), QStringLiteral("-P=B")}, "A"}, // the first, as the profile reader takes it
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(s(r.args.join(QLatin1Char(' '))));
        const CommandLine cl = parseCommandLine(r.args);
        EXPECT_EQ(cl.action, Action::Run);
        EXPECT_EQ(cl.profile, QString::fromUtf8(r.profile));
        EXPECT_EQ(cl.error, QString());
    }
}

TEST(CommandLine, EmptyProfileNameAndUnknownOptionsAreRefused)
{
    // A name of blanks counts as empty, and the message repeats the option as it was typed. One
    // bad argument refuses the whole line: a good -P=Kasa1 does not save a later -P=, nor does
    // --help save --bogus.
    const struct { QStringList args; const char *error; } rows[] = {
        {{QStringLiteral("-P=")}, "Opcja -P= wymaga nazwy profilu"},
        {{QStringLiteral("-profile=")}, "Opcja -profile= wymaga nazwy profilu"},
        {{QStringLiteral("-PROFIL=  ")}, "Opcja -PROFIL= wymaga nazwy profilu"},
        {{QStringLiteral("-P=Kasa1"), QStringLiteral("-P=")}, "Opcja -P= wymaga nazwy profilu"},
        {{QStringLiteral("-x")}, "Nieznana opcja: -x"},
        {{QStringLiteral("x-P=Kasa1")}, "Nieznana opcja: x-P=Kasa1"},
        {{QStringLiteral("Kasa1")}, "Nieznana opcja: Kasa1"},
        {{QStringLiteral("-help")}, "Nieznana opcja: -help"},
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, "Nieznana opcja: --bogus"},
        {{QStringLiteral("-P")}, "Nieznana opcja: -P"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(s(r.args.join(QLatin1Char(' '))));
        const CommandLine cl = parseCommandLine(r.args);
        EXPECT_EQ(cl.action, Action::Refuse);
        // Only the start of the message is compared, so more text may follow it.
        EXPECT_TRUE(cl.error.startsWith(QString::fromUtf8(r.error))) << s(cl.error);

        const Answer a = answer(r.args);
        EXPECT_EQ(a.code, kUsageExitCode);
        EXPECT_EQ(a.out, QString());
        EXPECT_TRUE(a.err.startsWith(QStringLiteral("vask-office: ") + QString::fromUtf8(r.error))) << s(a.err);
        EXPECT_TRUE(a.err.contains(QStringLiteral("Użycie: vask-office"))) << s(a.err);
    }
}

TEST(CommandLine, HelpListsTheOptionsAndVersionPrintsIt)
{
    const Answer help = answer({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, QString());
    for (const char *part : {"-P=<profil>", "-PROFILE=<profil>", "-PROFIL=<profil>", "--help", "--version",
                             "/ap/Profile/<profil>.VaskProfil", "z kodem 64"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(part))) << part;
    // Help wins over the profile it would have run with.
    EXPECT_EQ(parseCommandLine({QStringLiteral("-P=Kasa1"), QStringLiteral("--help")}).action, Action::ShowHelp);

    const Answer version = answer({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("Vask Office " VASK_TEST_VERSION "\n"));
    EXPECT_EQ(version.err, QString());

    // A line that is to be run is not answered: the code is -1 instead of an exit code, and
    // neither stream gets any text.
    const Answer run = answer({QStringLiteral("-P=Kasa1")});
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(run.out + run.err, QString());
}
