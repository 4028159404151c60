#include "printtestsupport.h"

#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templateoutput.h"

#include <QFileInfo>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace vask;
using namespace vask::test;

namespace {

using PrintFilesTest = PrintEngineTest;

struct WrapCase
{
    const char *name;
    QString value;
    int width;
    QStringList expected;
};

class RecordingFactory : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        if (fail)
            throw std::runtime_error("drukarka wyłączona");
        calls << QStringLiteral("%1|%2|%3|%4").arg(printerName).arg(erase).arg(copies).arg(title);
        existed = QFileInfo::exists(fileName);
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll();
        QFile::remove(fileName);
        return true;
    }
    QStringList calls;
    bool existed = false;
    bool fail = false;
    QByteArray text;
};

class FreedData : public TPrintDataSource
{
public:
    FreedData(bool &freed) : TPrintDataSource(5), m_freed(freed) {}
    void Done() override { m_freed = true; TPrintDataSource::Done(); }

private:
    bool &m_freed;
};

} // namespace

TEST(FieldTokenTest, SetStringWrapsToTheWidth)
{
    const WrapCase cases[] = {
        {"fits", "Ala ma kota", 20, {"Ala ma kota"}},
        {"wraps at blanks", "Ala ma kota a kot ma Alę", 11, {"Ala ma kota", "a kot ma", "Alę"}},
        {"@ breaks", "Firma@ul. Długa 1@NIP 123", 20, {"Firma", "ul. Długa 1", "NIP 123"}},
        {"a long word is cut", "123456789012345678901234567890", 20, {"12345678901234567890", "1234567890"}},
        {"a long word after a short one", "ab 1234567", 5, {"ab", "12345", "67"}},
        {"empty prints nothing", "", 20, {}},
        {"no width: one line as given", "a@b  c", 0, {"a@b  c"}},
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        TFieldToken token(1, c.width, TFieldAlign::Left);
        token.SetString(c.value);
        EXPECT_EQ(token.Lines(), c.expected);
    }
}

TEST(PrintSourceTest, IsBlockComparesNumbersAndCountsTextAsZero)
{
    EXPECT_TRUE(TPrintSource::IsBlock(TBlockToken(12), 12));
    EXPECT_FALSE(TPrintSource::IsBlock(TBlockToken(12), 1));
    EXPECT_TRUE(TPrintSource::IsBlock(QStringLiteral("abc"), 0));
    EXPECT_TRUE(TPrintSource::IsBlock(QStringLiteral(" 7 "), 7));
}

TEST_F(PrintFilesTest, TokenFileErrorsNameTheFile)
{
    const struct
    {
        const char *name;
        QStringList lines;
    } bad[] = {{"not a token", {"F 1", "X 2"}}, {"field twice", {"F 1 10", "F 1"}}, {"block twice", {"B 3", "B 3"}}};
    for (const auto &c : bad) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("BAD.TOK"), c.lines);
        try {
            TTemplateTokens tokens(nullptr, dir.filePath(QStringLiteral("BAD.TOK")));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(" - ") + dir.filePath("BAD.TOK")))
                << e.what();
        }
    }
    writeFile(QStringLiteral("GOOD.TOK"), {"; comment", "F 1 20 r", "", "f 2", "B 4"});
    TTemplateTokens tokens(nullptr, dir.filePath(QStringLiteral("GOOD.TOK")));
    ASSERT_TRUE(tokens.Field(1));
    EXPECT_EQ(tokens.Field(1)->Width(), 20);
    EXPECT_EQ(tokens.Field(1)->Align(), TFieldAlign::Right);
    EXPECT_EQ(tokens.Field(2)->Width(), 0);
    EXPECT_TRUE(tokens.Block(4));
    EXPECT_FALSE(tokens.Field(3));
    EXPECT_THROW(TTemplateTokens(nullptr, dir.filePath(QStringLiteral("NONE.TOK"))), EInOutError);
}

TEST_F(PrintFilesTest, TemplateNamesAreFoundWithoutRegardToCaseInsidePTPathOnly)
{
    writeFile(QStringLiteral("rw.ima"), {QStringLiteral("x")});
    EXPECT_EQ(PTFile(QStringLiteral("RW.IMA")), dir.filePath(QStringLiteral("rw.ima")));
    EXPECT_EQ(PTFile(QStringLiteral("../../etc/RW.IMA")), dir.filePath(QStringLiteral("rw.ima")));
    EXPECT_EQ(PTFile(QStringLiteral("C:\\vask\\pt\\Rw.Ima")), dir.filePath(QStringLiteral("rw.ima")));
    EXPECT_EQ(PTFile(QStringLiteral("BRAK.IMA")), dir.filePath(QStringLiteral("BRAK.IMA")));
    EXPECT_EQ(PTFile(QStringLiteral("..")), dir.path() + QLatin1Char('/'));
}

TEST_F(PrintFilesTest, UniqueFileNamesDifferWithinOneMillisecond)
{
    const QString a = UniqueFileName(QStringLiteral(".PRT"));
    const QString b = UniqueFileName(QStringLiteral(".PRT"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(dir.filePath(QStringLiteral("tmp/"))));
    EXPECT_TRUE(a.endsWith(QStringLiteral(".PRT")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("tmp"))).isDir());
    const QString c = UniqueFileName(dir.path(), QStringLiteral(".csv"));
    EXPECT_EQ(QFileInfo(c).absolutePath(), dir.path());
}

TEST_F(PrintFilesTest, AFailedRenameLeavesTheTargetAndRemovesTheTemporaryFile)
{
    const QString target = dir.filePath(QStringLiteral("busy.PRT"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
    TFileTemplateOutput out(target);
    out.Start();
    out.WriteLine(QStringLiteral("tekst"));
    EXPECT_THROW(out.Finish(true), EInOutError);
    EXPECT_FALSE(QFileInfo::exists(out.TempName()));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());

    const QString kept = dir.filePath(QStringLiteral("kept.PRT"));
    writeFile(QStringLiteral("kept.PRT"), {QStringLiteral("stary")});
    {
        TFileTemplateOutput failed(kept);
        failed.Start();
        failed.WriteLine(QStringLiteral("nowy"));
        failed.Finish(false);
        EXPECT_FALSE(QFileInfo::exists(failed.TempName()));
    }
    EXPECT_EQ(read(kept), QByteArray("stary\r\n"));
}

TEST_F(PrintFilesTest, RegistryKeepsTheFirstFunctionAndAnswersOneForUnknownIds)
{
    const quint16 id = NewPrintTempID();
    ASSERT_GT(id, 216);
    writeFile(QStringLiteral("REG.TOK"), {QStringLiteral("F 1")});
    writeFile(QStringLiteral("REG.IMA"), {QStringLiteral("rejestr {1}")});
    auto function = [this](const char *value) {
        return [this, value](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                             TTemplateTokens *&tokens) {
            auto *source = new ScriptSource(tid, c.Printer, calls);
            source->field = [value](int) { return QString::fromUtf8(value); };
            s = source;
            LoadTemplateFiles(QStringLiteral("reg.ima"), QStringLiteral("Reg.Tok"), s, image, tokens);
            return quint16(0);
        };
    };
    static const TPrintTempRegistrar first(id, function("pierwsza"));
    RegisterPrintTemp(id, function("druga"));
    EXPECT_TRUE(IsPrintTempRegistered(id));
    EXPECT_NE(NewPrintTempID(), id);
    // Not built in: the factory passes it on to the registry.
    EXPECT_EQ(fill(id), QStringLiteral("rejestr pierwsza\r\n"));

    TPrintSource *s = reinterpret_cast<TPrintSource *>(1);
    TTextFileLines *image = reinterpret_cast<TTextFileLines *>(1);
    TTemplateTokens *tokens = reinterpret_cast<TTemplateTokens *>(1);
    EXPECT_EQ(CallPrintTempFunc(65000, {}, s, image, tokens), 1);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(tokens, nullptr);
}

TEST_F(PrintFilesTest, DoWinPrintHandsATemporaryFileToTheFactoryToPrintAndErase)
{
    writeFile(QStringLiteral("WIN.TOK"), {QStringLiteral("F 1")});
    writeFile(QStringLiteral("WIN.IMA"), {QStringLiteral("dokument {1}")});
    addTemplate(350, QStringLiteral("WIN"), [](ScriptSource &s) { s.field = [](int) { return "KP 1"; }; });
    RecordingFactory printing;
    SetPrintFactory(&printing);
    EXPECT_EQ(printer.DoWinPrint(350, nullptr, 2, QStringLiteral("SALE"), QStringLiteral("KP")), 0);
    EXPECT_EQ(printing.calls, QStringList({"SALE|1|2|KP"}));
    EXPECT_TRUE(printing.existed);
    EXPECT_EQ(printing.text, QByteArray("dokument KP 1\r\n"));

    {
        SCOPED_TRACE("a failed fill prints nothing and leaves no file");
        printing.calls.clear();
        EXPECT_EQ(printer.DoWinPrint(64999, nullptr, 1, QString(), QString()), 1);
        EXPECT_TRUE(printing.calls.isEmpty());
    }
    {
        SCOPED_TRACE("WinPrint: an exception is -5, logged, and the data object freed");
        printing.fail = true;
        bool freed = false;
        EXPECT_EQ(printer.WinPrint(350, nullptr, 1, QString(), QString(), new FreedData(freed)), -5);
        EXPECT_TRUE(freed);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back().stage, QStringLiteral("TTemplatePrinter.WinPrint"));
        EXPECT_TRUE(printer.LastError().startsWith(QStringLiteral("Wzorzec 350 (drukowanie): ")))
            << printer.LastError().toStdString();
    }
    // The file of the print that failed is kept.
    const QDir tmp(dir.filePath(QStringLiteral("tmp")));
    EXPECT_EQ(tmp.entryList(QDir::Files).size(), 1);
    {
        SCOPED_TRACE("no factory: nothing printed, no file left");
        SetPrintFactory(nullptr);
        EXPECT_EQ(printer.DoWinPrint(350, nullptr, 1, QString(), QString()), 0);
        EXPECT_EQ(tmp.entryList(QDir::Files).size(), 1);
    }
}

struct PrintCodeCase
{
    const char *name;
    std::function<void(ScriptSource &, TTemplatePrinter &)> setup;
    int result;
    bool printed;
};

TEST_F(PrintFilesTest, APrintoutWrittenWithACodeFromTheFillIsPrintedAndAnswersTheCode)
{
    writeFile(QStringLiteral("WIN.TOK"), {QStringLiteral("F 1")});
    writeFile(QStringLiteral("WIN.IMA"), {QStringLiteral("dokument {1}")});
    addTemplate(350, QStringLiteral("WIN"), [](ScriptSource &s) { s.field = [](int) { return "KP 1"; }; });
    const std::vector<PrintCodeCase> cases = {
        {"a code set during the fill", [](ScriptSource &s, TTemplatePrinter &p) {
             s.field = [&p](int) { p.SetResultCode(5); return QStringLiteral("stawka 0"); };
         }, 5, true},
        {"a code set in Open", [](ScriptSource &s, TTemplatePrinter &p) {
             s.open = [&p] { p.SetResultCode(5); };
             s.field = [](int) { return QStringLiteral("stawka 0"); };
         }, 5, false},
        {"parameters refused", [](ScriptSource &s, TTemplatePrinter &) { s.params = [] { return false; }; }, -3, false},
        {"a field that throws after setting a code", [](ScriptSource &s, TTemplatePrinter &p) {
             s.field = [&p](int) -> QString { p.SetResultCode(5); throw std::runtime_error("brak stawki"); };
         }, -5, false},
    };
    using Print = std::function<int(TTemplatePrinter &, quint16)>;
    const std::vector<std::pair<const char *, Print>> prints = {
        {"DoWinPrint",
         [](TTemplatePrinter &p, quint16 id) {
             return p.DoWinPrint(id, nullptr, 1, QStringLiteral("RAP"), QStringLiteral("RejSprz"));
         }},
        {"WinPrint",
         [](TTemplatePrinter &p, quint16 id) {
             return p.WinPrint(id, nullptr, 1, QStringLiteral("RAP"), QStringLiteral("RejSprz"));
         }},
    };
    RecordingFactory printing;
    SetPrintFactory(&printing);
    const QDir tmp(dir.filePath(QStringLiteral("tmp")));
    for (const auto &[via, print] : prints) {
        for (const PrintCodeCase &c : cases) {
            SCOPED_TRACE(std::string(via) + ": " + c.name);
            addTemplate(351, QStringLiteral("WIN"), [&c, this](ScriptSource &s) { c.setup(s, printer); });
            printing.calls.clear();
            printing.text.clear();
            EXPECT_EQ(print(printer, 351), c.result);
            EXPECT_FALSE(printer.LastError().isEmpty());
            if (c.printed) {
                EXPECT_EQ(printing.calls, QStringList({"RAP|1|1|RejSprz"}));
                EXPECT_EQ(printing.text, QByteArray("dokument stawka 0\r\n"));
            } else {
                EXPECT_TRUE(printing.calls.isEmpty());
            }
            EXPECT_TRUE(tmp.entryList(QDir::Files).isEmpty()) << tmp.entryList(QDir::Files).join(' ').toStdString();

            // The next print is clean: printed once, 0, no reason left.
            printing.calls.clear();
            EXPECT_EQ(print(printer, 350), 0);
            EXPECT_EQ(printing.calls, QStringList({"RAP|1|1|RejSprz"}));
            EXPECT_EQ(printing.text, QByteArray("dokument KP 1\r\n"));
            EXPECT_TRUE(printer.LastError().isEmpty());
        }
    }
}

TEST(PrintManagerTest, InitPrintManagerMakesTheFactoryAndThePrinter)
{
    DonePrintManager();
    EXPECT_EQ(TemplatePrinter(), nullptr);
    ASSERT_TRUE(InitPrintManager(QStringLiteral("/tmp/pt"), QStringLiteral("/tmp/x")));
    ASSERT_NE(TemplatePrinter(), nullptr);
    EXPECT_EQ(TemplatePrinter()->Factory(), TemplateFactory());
    EXPECT_EQ(PTPath(), QStringLiteral("/tmp/pt/"));
    DonePrintManager();
    EXPECT_EQ(TemplateFactory(), nullptr);
}
