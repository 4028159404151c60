/*
 * Checks how program texts are looked up in a language file and how missing ones are added to it.
 * Files are written byte for byte into a temporary directory, then read through TMultiLangManager,
 * so both the returned text and the resulting file can be compared. The manager keeps the current
 * section in memory, which makes the order of SetSection, SetTxt and the reads matter. The last
 * case covers the process-wide instance instead.
 */
#include "core/settings/multilangman.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;

namespace {

class MultiLangTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The manager gets this path without an extension and adds the language code itself, so
        // file must be built the same way: app, a dot, then PL.
        app = dir.path() + QStringLiteral("/vask");
        file = app + QStringLiteral(".PL");
    }

    void writeFile(const QByteArray &text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QString fileText()
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TMultiLangManager> make(bool writeBack)
    {
        auto m = std::make_unique<TMultiLangManager>(app, QStringLiteral("PL"));
        m->SetZapiszNoweZmienne(writeBack);
        return m;
    }

    QTemporaryDir dir;
    QString app, file;
};

} // namespace

TEST_F(MultiLangTest, TextsByKeyWithMarksAndDefaults)
{
    writeFile("[Main]\r\nsZamknij=Close\r\n[fTest]\r\nsDwa=jeden<BR>dwa\r\nsMale=a<br>b\r\nsNowy=<NEW>Nowy\r\n"
              "sPusty=\r\nSDUZE=ok\r\n");
    // Created after the file is written, because the common texts from [Main] are expected without
    // any SetSection call.
    auto m = make(false);
    EXPECT_EQ(MainTexts().sZamknij, QStringLiteral("Close"));
    // sAnuluj is not in the file, so its built-in text is used.
    EXPECT_EQ(MainTexts().sAnuluj, QStringLiteral("Anuluj"));
    m->SetSection(QStringLiteral("fTest"));
    struct Row { const char *key; const char *def; const char *expected; };
    // <BR> in either case becomes CR LF, a leading <NEW> is removed, an empty value counts as
    // missing, and the key sDuze finds SDUZE.
    const QList<Row> rows = {
        {"sDwa", "x", "jeden\r\ndwa"},
        {"sMale", "x", "a\r\nb"},
        {"sNowy", "x", "Nowy"},
        {"sPusty", "domyślny", "domyślny"},
        {"sDuze", "x", "ok"},
        {"sBrak", "brak", "brak"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.key);
        // GetTxt also puts its result into this variable, so each row needs a fresh copy.
        // GetConstTxt below only returns the text.
        QString def = QString::fromUtf8(r.def);
        EXPECT_EQ(m->GetTxt(QString::fromUtf8(r.key), def), QString::fromUtf8(r.expected));
        EXPECT_EQ(def, QString::fromUtf8(r.expected));
        EXPECT_EQ(m->GetConstTxt(QString::fromUtf8(r.key), QString::fromUtf8(r.def)), QString::fromUtf8(r.expected));
    }
    // Nothing written with the switch off.
    EXPECT_FALSE(fileText().contains(QStringLiteral("sBrak")));
}

TEST_F(MultiLangTest, MissingTextsAreWrittenBackWhenTheSwitchIsOn)
{
    // The file exists before the manager does, which is why texts added later carry <NEW>.
    writeFile("[fTest]\r\nsJest=jest\r\nsPusty=\r\n");
    auto m = std::make_unique<TMultiLangManager>(app, QStringLiteral("PL"));
    m->SetZapiszNoweZmienne(true);
    m->SetSection(QStringLiteral("fTest"));
    // Each line break is stored as one <BR>, so the empty line gives <BR><BR>, and the caller
    // still gets the text unchanged.
    EXPECT_EQ(m->GetConstTxt(QStringLiteral("sBrak"), QStringLiteral("Dwie\r\nlinie\r\n\r\nkoniec")),
              QStringLiteral("Dwie\r\nlinie\r\n\r\nkoniec"));
    EXPECT_EQ(m->GetConstTxt(QStringLiteral("sPusty"), QStringLiteral("pusty")), QStringLiteral("pusty"));
    EXPECT_TRUE(fileText().contains(QStringLiteral("sBrak=<NEW>Dwie<BR>linie<BR><BR>koniec\r\n")));
    EXPECT_TRUE(fileText().contains(QStringLiteral("sPusty=<NEW>pusty\r\n")));
    // The empty entry is filled in where it stands; a second line with the same key would make the
    // result depend on which one is read.
    EXPECT_EQ(fileText().count(QStringLiteral("sPusty")), 1);

    // The file is read again only once another section was current in between.
    m->SetTxt(QStringLiteral("fTest"), QStringLiteral("sJest"), QStringLiteral("zmieniony"));
    // SetTxt changed the file, but naming the section that is already current loads nothing, so
    // the next read still gives the old "jest".
    m->SetSection(QStringLiteral("fTest"));
    EXPECT_EQ(m->GetConstTxt(QStringLiteral("sJest"), QStringLiteral("x")), QStringLiteral("jest"));
    m->SetSection(QStringLiteral("fInny"));
    m->SetSection(QStringLiteral("fTest"));
    EXPECT_EQ(m->GetConstTxt(QStringLiteral("sJest"), QStringLiteral("x")), QStringLiteral("zmieniony"));
    // The written-back text comes back without its mark.
    EXPECT_EQ(m->GetConstTxt(QStringLiteral("sBrak"), QStringLiteral("inny")),
              QStringLiteral("Dwie\r\nlinie\r\n\r\nkoniec"));
}

TEST_F(MultiLangTest, FileMadeByTheFirstWriteBackGetsNoMarks)
{
    // The missing file is the condition under test: texts put into a file that the manager itself
    // creates are the originals, not additions to a translation.
    ASSERT_FALSE(QFile::exists(file));
    {
        // The switch is read at creation; set it before the "Main" texts load.
        auto m = make(true);
        m->SetSection(QStringLiteral("fTest"));
        m->GetConstTxt(QStringLiteral("sPierwszy"), QStringLiteral("Pierwszy"));
        m->GetConstTxt(QStringLiteral("sDrugi"), QStringLiteral("Drugi"));
    }
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("[fTest]\r\nsPierwszy=Pierwszy\r\nsDrugi=Drugi\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("<NEW>")));
    // A second manager finds the file already there, so its SetTxt must replace sDrugi instead of
    // appending it.
    TMultiLangManager again(app, QStringLiteral("PL"));
    again.SetTxt(QStringLiteral("fTest"), QStringLiteral("sDrugi"), QStringLiteral("Second"));
    again.SetSection(QStringLiteral("fTest"));
    EXPECT_EQ(again.GetConstTxt(QStringLiteral("sDrugi"), QStringLiteral("Drugi")), QStringLiteral("Second"));
    EXPECT_EQ(fileText().count(QStringLiteral("sDrugi")), 1);
}

TEST_F(MultiLangTest, ProcessWideManagerAndDefaultFileName)
{
    // The constructor without arguments asks this source for the code, so it must be set before
    // the manager is created.
    TMultiLangManager::SetLangCodeSource([] { return QStringLiteral("EN"); });
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>());
    ASSERT_NE(MultiLangGlobal(), nullptr);
    EXPECT_EQ(MultiLangGlobal()->LangCode(), QStringLiteral("EN"));
    EXPECT_TRUE(MultiLangGlobal()->FileName().endsWith(QStringLiteral("/ap/test_core_settings_unit.EN")))
        << MultiLangGlobal()->FileName().toStdString();
    // Both the manager and the code source are process-wide and would otherwise carry EN into
    // later tests.
    SetMultiLangGlobal(nullptr);
    TMultiLangManager::SetLangCodeSource(nullptr);
}
