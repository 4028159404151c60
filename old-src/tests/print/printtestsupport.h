#pragma once

// A scripted data source and a template folder for the engine's tests.

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace vask::test {

// Every call is written to 'calls' ("SetParams", "Open", "GetField 3",
// "SkipBlock 1", "NextBlockRecord 1", "Close", "Done"); the hooks decide.
class ScriptSource : public TPrintSource
{
public:
    ScriptSource(quint16 id, TTemplatePrinter *printer, QStringList &calls) : TPrintSource(id, printer), m_calls(calls) {}

    std::function<QString(int)> field = [](int) { return QString(); };
    std::function<bool(int)> skip = [](int) { return false; };
    std::function<bool(int)> next = [](int) { return true; };
    std::function<bool()> params = [] { return true; };
    std::function<void()> open = [] {};
    std::function<void()> close = [] {};

    void Open() override { m_calls << QStringLiteral("Open"); open(); }
    void Close() override { m_calls << QStringLiteral("Close"); close(); }
    void GetField(TFieldToken &token) override
    {
        m_calls << QStringLiteral("GetField %1").arg(token.Text());
        token.SetString(field(token.Number()));
    }
    bool SkipBlock(const TBlockToken &token) override
    {
        m_calls << QStringLiteral("SkipBlock %1").arg(token.Text());
        return skip(token.Number());
    }
    bool NextBlockRecord(const TBlockToken &token) override
    {
        m_calls << QStringLiteral("NextBlockRecord %1").arg(token.Text());
        return next(token.Number());
    }
    bool SetParams(void *) override { m_calls << QStringLiteral("SetParams"); return params(); }
    void Done() override { m_calls << QStringLiteral("Done"); TPrintSource::Done(); }

private:
    QStringList &m_calls;
};

struct LoggedError
{
    QString stage;
    QString message;
};

// A template folder of its own, a factory whose built-in rows the test
// adds, and a printer whose caught exceptions land in 'errors'.
class PrintEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        printer.SetErrorLog([this](const QString &stage, const QString &, const std::exception *e) {
            errors.push_back({stage, e ? QString::fromUtf8(e->what()) : QString()});
        });
    }
    void TearDown() override
    {
        SetPrinterSetup(nullptr);
        SetPrintFactory(nullptr);
    }

    // Writes a template file: the lines in code page 1250 with CR LF.
    void writeFile(const QString &name, const QStringList &lines)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250));
    }

    // Template 'id' from NAME.IMA and NAME.TOK with a ScriptSource set up by 'setup'.
    void addTemplate(quint16 id, const QString &name, std::function<void(ScriptSource &)> setup = {})
    {
        factory.AddBuiltIn(id, [this, name, setup](quint16 tid, const TPrintTempContext &c, TPrintSource *&s,
                                                   TTextFileLines *&image, TTemplateTokens *&tokens) {
            auto *source = new ScriptSource(tid, c.Printer, calls);
            if (setup)
                setup(*source);
            s = source;
            LoadTemplateFiles(name + QStringLiteral(".IMA"), name + QStringLiteral(".TOK"), s, image, tokens);
            return quint16(0);
        });
    }

    QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Fills template 'id' into out.PRT and answers the file's text (decoded).
    QString fill(quint16 id, int *result = nullptr, void *record = nullptr)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        const int r = printer.PrintToFile(id, record, file, QString());
        if (result)
            *result = r;
        return decodeCodePage(read(file), CodePage::Windows1250);
    }

    QTemporaryDir dir;
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    QStringList calls;
    std::vector<LoggedError> errors;
};

} // namespace vask::test
