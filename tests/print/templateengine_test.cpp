/*
 * Prints small templates through the print engine and checks the text, the result code, the calls
 * made on the data source and the logged errors. A test writes a .TOK file that declares fields
 * and blocks and an .IMA file that holds the layout, registers an id that ties them to a scripted
 * source, then fills that id and compares the outcome. The fixture's printer, factory, calls and
 * errors are shared by the blocks within one test. The closing test needs no printer and checks
 * how a single field value is split into lines.
 */
#include "printtestsupport.h"

#include "print/printpaths.h"
#include "print/templateoutput.h"

using namespace vask;
using namespace vask::test;

namespace {

using TemplateFillTest = PrintEngineTest;

const QString kCRLF = QStringLiteral("\r\n");

// The last line gets a line end too, so lines({"a", "b"}) is a, CRLF, b, CRLF. Expected multi-page
// text is built from such groups with a form feed between them.
QString lines(const QStringList &l)
{
    return l.join(kCRLF) + kCRLF;
}

// Knows two printers: RAPORT, which is also the report printer, and SALE with pages of 3 lines.
class FixedSetup : public IPrinterSetup
{
public:
    QString ReportPrinterName() const override { return QStringLiteral("RAPORT"); }
    std::optional<TPageFormat> PageFormatOf(const QString &name) const override
    {
        if (name == QLatin1String("RAPORT"))
            return report;
        if (name == QLatin1String("SALE"))
            return TPageFormat{3, true};
        // No value stands for an unknown printer. The engine then keeps the report printer's
        // format, which the page format test checks with an empty and an unknown name.
        return std::nullopt;
    }
    // Page length 0 means no page breaks. The member is public so that a test can set another
    // length before it prints.
    TPageFormat report{0, true};
};

} // namespace

// A blank is a soft break, @ forces a new line, and a word longer than the field is cut at its
// width. Both fields continue side by side on the same extra line.
TEST_F(TemplateFillTest, WrapsAtBlanksBreaksAtAtAndCutsALongWord)
{
    // A token line is F, the field number, then an optional width and R for right alignment.
    writeFile(QStringLiteral("WRAP.TOK"), {QStringLiteral("F 1 20"), QStringLiteral("F 2 20 R")});
    // Each placeholder of 3 characters and the 17 blanks after it cover the 20 columns of the
    // field, so the bars stay in place.
    writeFile(QStringLiteral("WRAP.IMA"), {QStringLiteral("Nazwa: {1}                 |{2}                 |"),
                                           QStringLiteral("koniec")});
    addTemplate(300, QStringLiteral("WRAP"), [](ScriptSource &s) {
        s.field = [](int n) {
            return n == 1 ? QStringLiteral("Zażółć gęślą jaźń@Drugi wiersz")
                          : QStringLiteral("Abcdefghijklmnopqrstuvwxyz1234");
        };
    });
    int result = -99;
    const QString text = fill(300, &result);
    EXPECT_EQ(result, 0);
    // The first value has 17 characters before the @ and is padded with 3 blanks. The 30
    // characters of the second are cut into 20 and 10. On the extra line the 19 blanks are the 8
    // left in field 1, 1 where the bar stood, and 10 that right-align the rest. Fixed text such as
    // the label and bars is not repeated there.
    EXPECT_EQ(text, lines({QStringLiteral("Nazwa: Zażółć gęślą jaźń   |Abcdefghijklmnopqrst|"),
                           QString(7, ' ') + "Drugi wiersz" + QString(19, ' ') + "uvwxyz1234",
                           QStringLiteral("koniec")}));
}

TEST_F(TemplateFillTest, ASkippedBlockIsLeftOutAndNeverAskedForItsNextRecord)
{
    writeFile(QStringLiteral("SKIP.TOK"), {QStringLiteral("F 1"), QStringLiteral("B 2")});
    writeFile(QStringLiteral("SKIP.IMA"),
              {QStringLiteral("przed"), QStringLiteral("[[2"), QStringLiteral("wiersz {1}"), QStringLiteral("]]2"),
               QStringLiteral("po")});
    // With skip true, the source is asked neither for field 1 inside the block nor for a next
    // record, as the exact call list shows.
    addTemplate(301, QStringLiteral("SKIP"), [](ScriptSource &s) { s.skip = [](int) { return true; }; });
    EXPECT_EQ(fill(301), lines({QStringLiteral("przed"), QStringLiteral("po")}));
    EXPECT_EQ(calls, QStringList({"SetParams", "Open", "SkipBlock 2", "Close", "Done"}));
}

// SkipBlock is asked once on entry to a block, not once per record. The inner block is entered
// anew for each of the three groups, while the outer one is entered once.
TEST_F(TemplateFillTest, ANestedBlockIsAskedSkipBlockOnEachOuterPass)
{
    writeFile(QStringLiteral("NEST.TOK"), {QStringLiteral("F 1"), QStringLiteral("F 2"), QStringLiteral("B 1"),
                                           QStringLiteral("B 2")});
    writeFile(QStringLiteral("NEST.IMA"),
              {QStringLiteral("[[1"), QStringLiteral("grupa {1}"), QStringLiteral("[[2"), QStringLiteral("  poz {2}"),
               QStringLiteral("]]2"), QStringLiteral("]]1")});
    int outer = 1, inner = 1;
    addTemplate(302, QStringLiteral("NEST"), [&](ScriptSource &s) {
        s.field = [&](int n) { return QString::number(n == 1 ? outer : inner); };
        // The second group has no lines.
        s.skip = [&](int n) { return n == 2 && outer == 2; };
        // Returning true ends the block and false prints it again. The question comes after the
        // block has been printed, so a block that is not skipped prints at least once.
        s.next = [&](int n) {
            if (n == 2) {
                if (inner < 2) {
                    ++inner;
                    return false;
                }
                // Back to 1 so that the next group starts again from its first line.
                inner = 1;
                return true;
            }
            // Compares before incrementing: the values are 1, 2 and 3, so the third call ends the
            // block with outer at 4. The skip callback sees outer as 2 during the second group.
            return outer++ == 3;
        };
    });
    EXPECT_EQ(fill(302), lines({"grupa 1", "  poz 1", "  poz 2", "grupa 2", "grupa 3", "  poz 1", "  poz 2"}));
    EXPECT_EQ(calls.filter(QStringLiteral("SkipBlock 2")).size(), 3);
    EXPECT_EQ(calls.filter(QStringLiteral("SkipBlock 1")).size(), 1);
    // Two calls for group 1 and two for group 3. The skipped block in group 2 adds none.
    EXPECT_EQ(calls.filter(QStringLiteral("NextBlockRecord 2")).size(), 4);
    EXPECT_EQ(calls.filter(QStringLiteral("NextBlockRecord 1")).size(), 3);
}

// A value is not reused between two places on one line, so a source whose answer changes shows
// both answers.
TEST_F(TemplateFillTest, AFieldPlacedTwiceIsAskedTwice)
{
    writeFile(QStringLiteral("TWICE.TOK"), {QStringLiteral("F 100 3 R")});
    writeFile(QStringLiteral("TWICE.IMA"), {QStringLiteral("{100};{100}")});
    int counter = 0;
    addTemplate(303, QStringLiteral("TWICE"), [&](ScriptSource &s) {
        s.field = [&](int) { return QString::number(++counter); };
    });
    // Each value is right-aligned to the 3 columns of the field, although the placeholder {100}
    // takes 5.
    EXPECT_EQ(fill(303), lines({QStringLiteral("  1;  2")}));
    EXPECT_EQ(calls.filter(QStringLiteral("GetField 100")).size(), 2);
}

// With 6 lines to a page, one head line and one foot line leave 4 for the body, so 9 records fall
// on the pages as 4, 4 and 1.
TEST_F(TemplateFillTest, ThreePagesWithHeadFootAndPageNumbers)
{
    FixedSetup setup;
    setup.report = TPageFormat{6, true};
    SetPrinterSetup(&setup);
    writeFile(QStringLiteral("PAGES.TOK"), {QStringLiteral("F 1 2 R"), QStringLiteral("F 5")});
    writeFile(QStringLiteral("PAGES.IMA"),
              {QStringLiteral("[[H"), QStringLiteral("Raport {5}"), QStringLiteral("]]H"), QStringLiteral("[[1"),
               QStringLiteral("{1}. pozycja"), QStringLiteral("]]1"), QStringLiteral("[[S"),
               QStringLiteral("Strona {STRONA} z {STRON}"), QStringLiteral("]]S")});
    int row = 0;
    addTemplate(304, QStringLiteral("PAGES"), [&](ScriptSource &s) {
        // Asking for field 1 is what advances the row, so the end test in next relies on the field
        // being fetched first.
        s.field = [&](int n) { return n == 5 ? QStringLiteral("dzienny") : QString::number(++row); };
        s.next = [&](int) { return row == 9; };
    });
    const QString head = QStringLiteral("Raport dzienny");
    EXPECT_EQ(fill(304),
              lines({head, " 1. pozycja", " 2. pozycja", " 3. pozycja", " 4. pozycja", "Strona 1 z 3"})
                  + QStringLiteral("\f")
                  + lines({head, " 5. pozycja", " 6. pozycja", " 7. pozycja", " 8. pozycja", "Strona 2 z 3"})
                  + QStringLiteral("\f") + lines({head, " 9. pozycja", "", "", "", "Strona 3 z 3"}));
    // The head appears on three pages, but its field is fetched once and the result is repeated.
    EXPECT_EQ(calls.filter(QStringLiteral("GetField 5")).size(), 1);
}

// Every case here reaches Close and Done, even when an earlier stage fails. The negative codes
// come from the engine, while positive ones are passed on from the source.
TEST_F(TemplateFillTest, ResultCodesOfTheSourceStages)
{
    writeFile(QStringLiteral("CODES.TOK"), {QStringLiteral("F 7")});
    writeFile(QStringLiteral("CODES.IMA"), {QStringLiteral("pole {7}")});
    {
        SCOPED_TRACE("SetParams false: -3, Close without Open");
        // Refused parameters stop the print before Open, yet Close is still called.
        addTemplate(310, QStringLiteral("CODES"), [](ScriptSource &s) { s.params = [] { return false; }; });
        int result = 0;
        fill(310, &result);
        EXPECT_EQ(result, -3);
        EXPECT_EQ(calls, QStringList({"SetParams", "Close", "Done"}));
    }
    {
        SCOPED_TRACE("a throwing Open: -5 logged as PrintTemplate.Start, Close run");
        // The list is compared whole, so calls from the print before must go first.
        calls.clear();
        addTemplate(311, QStringLiteral("CODES"),
                    [](ScriptSource &s) { s.open = [] { throw std::runtime_error("baza niedostępna"); }; });
        int result = 0;
        EXPECT_EQ(fill(311, &result), QStringLiteral("<missing>"));
        EXPECT_EQ(result, -5);
        EXPECT_EQ(calls, QStringList({"SetParams", "Open", "Close", "Done"}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].stage, QStringLiteral("PrintTemplate.Start"));
        EXPECT_EQ(errors[0].message, QStringLiteral("baza niedostępna"));
    }
    {
        SCOPED_TRACE("SetResultCode(3) in Open: 3, no fill, then 0 on the next print");
        calls.clear();
        // A code set in Open stops the print before any field is fetched. The same call during the
        // fill, tested further down, lets the output be written.
        addTemplate(312, QStringLiteral("CODES"),
                    [this](ScriptSource &s) { s.open = [this] { printer.SetResultCode(3); }; });
        int result = 0;
        fill(312, &result);
        EXPECT_EQ(result, 3);
        EXPECT_EQ(calls, QStringList({"SetParams", "Open", "Close", "Done"}));
        // The code is handed out as the result and then reset, so it cannot leak into the next
        // print.
        EXPECT_EQ(printer.ResultCode(), 0);
        addTemplate(313, QStringLiteral("CODES"), [](ScriptSource &s) { s.field = [](int) { return "x"; }; });
        EXPECT_EQ(fill(313, &result), lines({"pole x"}));
        EXPECT_EQ(result, 0);
    }
    {
        SCOPED_TRACE("SetResultCode(6) during the fill: written, 6, then 0 on the next print");
        calls.clear();
        addTemplate(316, QStringLiteral("CODES"), [this](ScriptSource &s) {
            s.field = [this](int) {
                // The print goes on to the end and the text is written. The caller gets 6 as the
                // result all the same.
                printer.SetResultCode(6);
                return QStringLiteral("0");
            };
        });
        int result = 0;
        EXPECT_EQ(fill(316, &result), lines({"pole 0"}));
        EXPECT_EQ(result, 6);
        EXPECT_EQ(printer.ResultCode(), 0);
        EXPECT_EQ(fill(313, &result), lines({"pole x"}));
        EXPECT_EQ(result, 0);
    }
    {
        SCOPED_TRACE("a code left on the printer before the print is not the print's");
        // Set outside a print, so the print that follows has to discard it and return its own 0.
        printer.SetResultCode(4);
        int result = -1;
        EXPECT_EQ(fill(313, &result), lines({"pole x"}));
        EXPECT_EQ(result, 0);
    }
    {
        SCOPED_TRACE("a throwing GetField: -5 under its number, Close run");
        calls.clear();
        errors.clear();
        addTemplate(314, QStringLiteral("CODES"),
                    [](ScriptSource &s) { s.field = [](int) -> QString { throw std::runtime_error("zły"); }; });
        int result = 0;
        fill(314, &result);
        EXPECT_EQ(result, -5);
        EXPECT_EQ(calls, QStringList({"SetParams", "Open", "GetField 7", "Close", "Done"}));
        ASSERT_EQ(errors.size(), 1u);
        // The stage carries the field number, which tells the maintainer of a template which token
        // failed.
        EXPECT_EQ(errors[0].stage, QStringLiteral("PrintTemplate.GetStringForToken 7"));
    }
    {
        SCOPED_TRACE("a throwing Close: -5 under PrintTemplate.Stop, nothing written");
        calls.clear();
        errors.clear();
        addTemplate(315, QStringLiteral("CODES"),
                    [](ScriptSource &s) { s.close = [] { throw std::runtime_error("zamknięcie"); }; });
        int result = 0;
        // The fields were already fetched, but a failing Close still leaves no output. Writing
        // therefore depends on Close succeeding.
        EXPECT_EQ(fill(315, &result), QStringLiteral("<missing>"));
        EXPECT_EQ(result, -5);
        EXPECT_EQ(calls, QStringList({"SetParams", "Open", "GetField 7", "Close", "Done"}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].stage, QStringLiteral("PrintTemplate.Stop"));
    }
}

TEST_F(TemplateFillTest, ResultCodesOfTheEngine)
{
    int result = 0;
    {
        SCOPED_TRACE("unknown id: 1");
        fill(60000, &result);
        EXPECT_EQ(result, 1);
    }
    {
        SCOPED_TRACE("no output: -1");
        // The id is unknown as well, so -1 rather than 1 shows that the output is checked before
        // the template is looked up.
        EXPECT_EQ(printer.PrintToOutput(60000, nullptr, nullptr), -1);
    }
    {
        SCOPED_TRACE("no factory: -2, logged");
        TTemplatePrinter bare(nullptr);
        QStringList logged;
        bare.SetErrorLog([&](const QString &, const QString &info, const std::exception *) { logged << info; });
        TFileTemplateOutput out(dir.filePath(QStringLiteral("x.PRT")));
        EXPECT_EQ(bare.PrintToOutput(1, &out, nullptr), -2);
        EXPECT_EQ(logged, QStringList{QStringLiteral("Błąd inicjalizacji wzorców wydruków!")});
    }
    {
        SCOPED_TRACE("a missing .TOK: -5, the error names the file");
        // Only the .IMA file exists, which leaves the .TOK file as the one to be named in the
        // error.
        writeFile(QStringLiteral("NOTOK.IMA"), {QStringLiteral("tekst")});
        addTemplate(320, QStringLiteral("NOTOK"));
        fill(320, &result);
        EXPECT_EQ(result, -5);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].stage, QStringLiteral("TemplateFactory.GetObjectsForTemplate"));
        EXPECT_TRUE(errors[0].message.endsWith(QStringLiteral(" - ") + dir.filePath(QStringLiteral("NOTOK.TOK"))))
            << errors[0].message.toStdString();
    }
    {
        SCOPED_TRACE("a template function that hands back nothing: -5");
        errors.clear();
        // The function reports success with 0 but leaves its three output pointers unset. The
        // engine checks the pointers too and treats this as a failed load.
        factory.AddBuiltIn(321, [](quint16, const TPrintTempContext &, TPrintSource *&, TTextFileLines *&,
                                   TTemplateTokens *&) { return quint16(0); });
        fill(321, &result);
        EXPECT_EQ(result, -5);
        EXPECT_EQ(errors.size(), 1u);
    }
    {
        SCOPED_TRACE("a block without its end: -5");
        errors.clear();
        writeFile(QStringLiteral("OPEN.TOK"), {QStringLiteral("B 1")});
        writeFile(QStringLiteral("OPEN.IMA"), {QStringLiteral("[[1"), QStringLiteral("x")});
        addTemplate(322, QStringLiteral("OPEN"));
        fill(322, &result);
        EXPECT_EQ(result, -5);
        ASSERT_EQ(errors.size(), 1u);
        // The error quotes the opening mark, so the unclosed block can be found in the layout.
        EXPECT_TRUE(errors[0].message.contains(QStringLiteral("[[1")));
    }
}

// Trailing blanks are cut first and only then does ˙ become a blank. In the other order the two
// blanks that the value asks for would be cut as well, leaving just x.
TEST_F(TemplateFillTest, HardSpacesAreWrittenAsBlanksAfterTrailingBlanksGo)
{
    writeFile(QStringLiteral("HARD.TOK"), {QStringLiteral("F 1")});
    writeFile(QStringLiteral("HARD.IMA"), {QStringLiteral("{1}   "), QStringLiteral("a˙b")});
    addTemplate(330, QStringLiteral("HARD"), [](ScriptSource &s) { s.field = [](int) { return "x˙˙"; }; });
    fill(330);
    // The 3 plain blanks after {1} are gone and the 2 hard ones remain. Reading raw bytes checks
    // the line ends too.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("out.PRT"))), QByteArray("x  \r\na b\r\n"));
}

TEST_F(TemplateFillTest, PageFormatOfTheNamedPrinterThenTheReportPrinterAgain)
{
    FixedSetup setup;
    SetPrinterSetup(&setup);
    writeFile(QStringLiteral("FMT.TOK"), {QStringLiteral("B 1")});
    writeFile(QStringLiteral("FMT.IMA"), {QStringLiteral("[[1"), QStringLiteral("w"), QStringLiteral("]]1")});
    int n = 0;
    addTemplate(340, QStringLiteral("FMT"), [&](ScriptSource &s) {
        // The setup function has to run for every print, because the counter must start at 0 each
        // time. The block ends only when n is exactly 4, and a counter left at 4 would step past
        // it.
        n = 0;
        s.next = [&](int) { return ++n == 4; };
    });
    QString file = dir.filePath(QStringLiteral("sale.PRT"));
    ASSERT_EQ(printer.PrintToFile(340, nullptr, file, QStringLiteral("SALE")), 0);
    // SALE has 3 lines to a page, so the fourth record follows a form feed. Without a foot block
    // the last page is not filled up with empty lines.
    EXPECT_EQ(read(file), QByteArray("w\r\nw\r\nw\r\n\fw\r\n"));
    // The named printer's format holds for that one print. Afterwards the report printer's length
    // of 0 applies again.
    EXPECT_EQ(printer.PageFormat().PageLength, 0);
    for (const QString &name : {QString(), QStringLiteral("NIEZNANA")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(printer.PrintToFile(340, nullptr, file, name), 0);
        EXPECT_EQ(read(file), QByteArray("w\r\nw\r\nw\r\nw\r\n"));
    }
}

// LastError gives a reason in words for each failing outcome, including those that share a code:
// 60000 and 408 both return 1, and only the text tells them apart.
TEST_F(TemplateFillTest, AFillThatDoesNotPrintSaysWhatFailedAndAPrintClearsIt)
{
    writeFile(QStringLiteral("WHY.TOK"), {QStringLiteral("F 7")});
    writeFile(QStringLiteral("WHY.IMA"), {QStringLiteral("pole {7}")});
    writeFile(QStringLiteral("HALF.IMA"), {QStringLiteral("tekst")});
    addTemplate(400, QStringLiteral("WHY"), [](ScriptSource &s) { s.params = [] { return false; }; });
    addTemplate(401, QStringLiteral("WHY"),
                [](ScriptSource &s) { s.open = [] { throw std::runtime_error("baza niedostępna"); }; });
    addTemplate(402, QStringLiteral("WHY"),
                [this](ScriptSource &s) { s.open = [this] { printer.SetResultCode(3); }; });
    addTemplate(403, QStringLiteral("WHY"),
                [](ScriptSource &s) { s.field = [](int) -> QString { throw std::runtime_error("brak ceny"); }; });
    addTemplate(404, QStringLiteral("WHY"), [](ScriptSource &s) { s.close = [] { throw std::runtime_error("zamknięcie"); }; });
    addTemplate(405, QStringLiteral("HALF"));
    // Neither file exists for this id, and the expected reason names the .IMA file. Id 405 has its
    // .IMA file, so there the .TOK file is named.
    addTemplate(406, QStringLiteral("NIEMA"));
    factory.AddBuiltIn(407, [](quint16, const TPrintTempContext &, TPrintSource *&, TTextFileLines *&,
                               TTemplateTokens *&) { return quint16(0); });
    // A code other than 0 from the template function is returned as it is, unlike id 407, where 0
    // without objects becomes -5.
    factory.AddBuiltIn(408, [](quint16, const TPrintTempContext &, TPrintSource *&, TTextFileLines *&,
                               TTemplateTokens *&) { return quint16(1); });
    addTemplate(409, QStringLiteral("WHY"), [](ScriptSource &s) { s.field = [](int) { return "x"; }; });

    const struct
    {
        quint16 id;
        int result;
        QString reason;
    } cases[] = {
        {60000, 1, QStringLiteral("Wzorzec 60000: program nie ma takiego wzorca wydruku.")},
        {400, -3, QStringLiteral("Wzorzec 400: źródło danych nie przyjęło parametrów wydruku.")},
        {401, -5, QStringLiteral("Wzorzec 401 (źródło danych, otwarcie): baza niedostępna")},
        {402, 3, QStringLiteral("Wzorzec 402: źródło danych zwróciło kod 3.")},
        {403, -5, QStringLiteral("Wzorzec 403 (źródło danych, znacznik 7): brak ceny")},
        {404, -5, QStringLiteral("Wzorzec 404 (źródło danych, zamknięcie): zamknięcie")},
        {405, -5, QStringLiteral("Wzorzec 405: brak pliku %1.").arg(dir.filePath(QStringLiteral("HALF.TOK")))},
        {406, -5, QStringLiteral("Wzorzec 406: brak pliku %1.").arg(dir.filePath(QStringLiteral("NIEMA.IMA")))},
        {407, -5, QStringLiteral("Wzorzec 407 (wczytanie wzorca): Brak obiektów wzorca")},
        {408, 1, QStringLiteral("Wzorzec 408: przygotowanie wzorca zwróciło kod 1.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        int result = 0;
        fill(c.id, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(printer.LastError(), c.reason);
        // The reason goes on a line of its own below the caller's message. In the expected text it
        // is inserted last, so percent signs inside it are not taken as places to fill.
        EXPECT_EQ(WithPrintReason(QStringLiteral("Wystąpił błąd wydruku %1.").arg(result), &printer),
                  QStringLiteral("Wystąpił błąd wydruku %1.\n%2").arg(result).arg(c.reason));
    }
    {
        SCOPED_TRACE("no output, no factory");
        EXPECT_EQ(printer.PrintToOutput(409, nullptr, nullptr), -1);
        EXPECT_EQ(printer.LastError(), QStringLiteral("Wzorzec 409: brak miejsca zapisu wydruku."));
        TTemplatePrinter bare(nullptr);
        bare.SetErrorLog([](const QString &, const QString &, const std::exception *) {});
        TFileTemplateOutput out(dir.filePath(QStringLiteral("x.PRT")));
        EXPECT_EQ(bare.PrintToOutput(5, &out, nullptr), -2);
        EXPECT_EQ(bare.LastError(), QStringLiteral("Wzorzec 5: błąd inicjalizacji wzorców wydruków."));
    }
    {
        SCOPED_TRACE("a print after a failure: no reason, the message alone");
        int result = -1;
        // The loop before left a reason behind on this printer, and a successful print has to
        // empty it.
        EXPECT_EQ(fill(409, &result), lines({"pole x"}));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(printer.LastError(), QString());
        EXPECT_EQ(WithPrintReason(QStringLiteral("Błąd"), &printer), QStringLiteral("Błąd"));
        // A null printer is allowed and adds nothing to the message.
        EXPECT_EQ(WithPrintReason(QStringLiteral("Błąd"), nullptr), QStringLiteral("Błąd"));
    }
}

// Runs of blanks shrink to one and blanks at the ends go, even when the value already fits: "ab
// cd" is 6 wide but becomes "ab cd". An @ at the end gives a final empty line, so "@" alone makes
// two, while a single blank makes one empty line.
TEST(TemplateFieldWrap, AValueThatFitsIsOneLineAndBlanksAreStillJoinedOnce)
{
    const struct
    {
        const char *value;
        // Counted in characters, not bytes: "Zażółć" fits a width of 6 although its UTF-8 form is
        // longer.
        int width;
        // Lines take as many whole words as fit. At width 26 the first line ends after "nazwie"
        // with 23 characters, since the next word would make it 32. A word that is too long is cut
        // into full widths, as "abcdefghij" at 3 gives three pieces of 3 and one of 1.
        QStringList lines;
    } cases[] = {
        {"abc", 3, {"abc"}},
        {"ab cd", 5, {"ab cd"}},
        {"ab  cd", 6, {"ab cd"}},
        {" ab", 5, {"ab"}},
        {"ab ", 5, {"ab"}},
        {" ", 5, {""}},
        {"ab@cd", 5, {"ab", "cd"}},
        {"ab cd", 4, {"ab", "cd"}},
        {"abcdef", 4, {"abcd", "ef"}},
        // Longer than the width: wrapped word by word.
        {"a@", 5, {"a", ""}},
        {"@", 5, {"", ""}},
        {"ab  cd@@ef", 5, {"ab cd", "", "ef"}},
        {"abcdefgh ij", 4, {"abcd", "efgh", "ij"}},
        {" x  y z ", 3, {"x y", "z"}},
        {"Zażółć gęślą jaźń", 6, {"Zażółć", "gęślą", "jaźń"}},
        {"Towar numer 12 o nazwie dłuższej niż pole", 26, {"Towar numer 12 o nazwie", "dłuższej niż pole"}},
        {"abcdefghij", 3, {"abc", "def", "ghi", "j"}},
        {"ab cd ef gh", 5, {"ab cd", "ef gh"}},
    };
    for (const auto &c : cases) {
        TFieldToken field(1, c.width, TFieldAlign::Left);
        field.SetString(QString::fromUtf8(c.value));
        EXPECT_EQ(field.Lines(), c.lines) << c.value << " / " << c.width;
    }
}
