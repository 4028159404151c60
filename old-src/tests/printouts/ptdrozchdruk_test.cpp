// The engine's printing of a sales document through the issue documents'
// rows: the invoice it opened is printed on the document printer; once the
// document is gone from the database its printout refuses the parameters
// and the engine raises the print's code.

#include "ptdrozchfixture.h"

#include "sales/dmdokrozch.h"

namespace vask::printouts::test {
namespace {

// Records what reaches the document printer.
class DrukarkaDokumentow : public IPrintFactory
{
public:
    // The file is read inside the call, so the record does not depend on it staying on disk
    // afterwards. An unreadable file still adds an entry with printer, copies and title but no
    // text, so an empty list means Print was not called.
    bool Print(const QString &printerName, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        const QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // One call adds one entry, since + binds tighter than <<. The text is joined after the
        // last arg(), so a percent sign and digit in the printout cannot be taken for a
        // placeholder.
        wydruki << QStringLiteral("%1 %2 %3: ").arg(printerName).arg(copies).arg(title) + text;
        return true;
    }
    QStringList wydruki;
};

class DrukujPTDRozch : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        poprzednia = PrintFactory();
        SetPrintFactory(&drukarka);
        // Amounts are in hundredths: the line's 4500 at a rate of 2300 holds 4500 * 23 / 123 =
        // 841.46 of VAT, stored in the header as 841.
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
            "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
            "typtransakcji) values "
            "(80, 1, 'FV/80/2026', '2026-03-05 10:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', "
            "'30-001', 'Polna 3', 3, 0, 4500, 841, 0, '2026-03-05 10:00', 0, 'T');"
            "insert into pozdokrozch (id, nagldokrozchid, lp, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
            "vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
            "(800, 80, 1, 0, 13, 'Olej silnikowy 5W30', 1, 2300, 1, 4500, 4500, 2, 4500)"));
        sales::TDokRozchSrodowisko s;
        s.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\S1");
        s.TerminalID = 3;
        s.Zegar = &clock;
        s.DrukarkaSzablonow = &printer;
        s.DrukarkaDokumentow = QStringLiteral("DRUK1");
        dokument = std::make_unique<sales::TdmDokRozch>(db(), s);
        dokument->Otworz(80);
    }
    void TearDown() override
    {
        // The document goes first, while the printer, the clock and the database it was given are
        // still there. The factory must be put back before the fixture dies, because the global
        // points at its member.
        dokument.reset();
        SetPrintFactory(poprzednia);
        PTDRozchTest::TearDown();
    }

    DrukarkaDokumentow drukarka;
    IPrintFactory *poprzednia = nullptr;
    std::unique_ptr<sales::TdmDokRozch> dokument;
};

TEST_F(DrukujPTDRozch, TheEnginePrintsTheInvoiceOnTheDocumentPrinter)
{
    dokument->Drukuj(false, false, 1);
    ASSERT_FALSE(drukarka.wydruki.isEmpty());
    const QString t = drukarka.wydruki.first();
    EXPECT_TRUE(t.startsWith(QStringLiteral("DRUK1 1 Dokument rozchodu: "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("FAKTURA NR FV/80/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Olej silnikowy 5W30"))) << t.toStdString();
}

TEST_F(DrukujPTDRozch, ADocumentGoneFromTheDatabaseRaisesThePrintsCode)
{
    // The document was opened in SetUp, so its rows vanish between opening and printing. The
    // expected refusal therefore comes from the printout looking the document up again, not from
    // Otworz.
    exec(QStringLiteral("delete from pozdokrozch where nagldokrozchid = 80; delete from nagldokrozch where id = 80"));
    try {
        dokument->Drukuj(false, false, 1);
        ADD_FAILURE() << "no error";
    } catch (const sales::EDokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd wydruku dokumentu numer -3\n"
                                              "Wzorzec 4: źródło danych nie przyjęło parametrów wydruku."));
        EXPECT_EQ(e.Code(), sales::drcInny);
    }
    EXPECT_TRUE(drukarka.wydruki.isEmpty());
}

} // namespace
} // namespace vask::printouts::test
