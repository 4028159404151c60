// The receipt 90 and the receipt cancellation's confirmation 47 through their
// built-in templates, each compared with its golden file (golden/<name>.txt;
// VASK_UPDATE_GOLDEN=1 writes them anew); the payment-form text by the count
// of forms, an unknown transaction, and the cancellation's totals however
// often a layout places the position counter.

#include "ptdrozchfixture.h"

#include "core/ui/moduleregistration.h"
#include "core/util/codepages.h"
#include "corrections/ui/zwrotpardruk.h"
#include "goods/card/dmedpoztow.h"
#include "print/printtemp.h"
#include "printouts/parag.h"
#include "support/recordedopeners.h"

namespace vask::printouts {
// Declared here by hand, in the namespace the functions belong to; inside the test's unnamed
// namespace they would be different functions and would not link.
ModuleRegistration FVKorPrintModule();
ModuleRegistration ParagPrintModule();
ModuleRegistration ZavioNowyPrintModule();
} // namespace vask::printouts

namespace vask::printouts::test {
namespace {

class DrukParag : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        DodajWzorcePTDRozch(factory);
        DodajWzorceAnulPar(factory);
        RegisterPrintTemp(90, PTDRozch_SzablonParagonu);
        // Receipt 9101 of customer 20 (fuel and a coffee) and receipt 9102
        // (two coffees) paid by two forms; the cancellation 90 of 9101.
        exec(QStringLiteral(
            "update miary set nazwaskr = left(nazwa, 5);"
            "insert into formplat (id, aktywny, nazwa, typ) values (3, 1, 'Karta płatnicza', 3);"
            "insert into nagltr (nagltrid, nrparagonu, terminalnr, kontrahid, odbiorca, nrrej) values "
            "(601, '201', 1, 20, 'Jan Kos', 'KR 1234A'), (602, '202', 1, null, null, null);"
            "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn, uzytkownikid, typtransakcji) "
            "values (11, 9101, 10, '2026-03-04 08:15', 1, 4000, 650, 3, 'G'), "
            "(12, 9101, 11, '2026-03-04 08:15', 2, 1, 1200, 3, 'G'), (13, 9102, 11, '2026-03-04 09:00', 2, 2, 1200, 3, 'G');"
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, miejscowosc, kodpoczt, ulicanumer, "
            "uzytkownikid, dotyczydokid, standokumentu, razemwartosc, razemvat, datasprzedazy, mpk) values "
            "(85, 12, '9101', '2026-03-04 08:15', 20, 'Transport Kos sp. z o.o.', 'Kraków', '30-001', 'Polna 3', 3, 0, 0, "
            "27200, 4950, '2026-03-04 08:15', null),"
            "(86, 12, '9102', '2026-03-04 09:00', 0, null, null, null, null, 3, 0, 0, 2400, 178, '2026-03-04 09:00', null),"
            "(90, 17, '9101', '2026-03-04 12:00', 20, 'Transport Kos sp. z o.o.', 'Kraków', '30-001', 'Polna 3', 3, 85, 0, "
            "-27200, -4950, '2026-03-04 08:15', 'MPK-7');"
            "insert into pozdokrozch (id, nagldokrozchid, lp, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
            "vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, nagltrid, sww) values "
            "(850, 85, 1, 11, 10, 'Olej napędowy ON', 4000, 2300, 1, 650, 680, 0, 30, 1, 26000, 601, '19.20.26'),"
            "(851, 85, 2, 12, 11, 'Kawa latte', 1, 800, 2, 1200, 1200, 0, 0, 2, 1200, 601, null),"
            "(860, 86, 1, 13, 11, 'Kawa latte', 2, 800, 2, 1200, 1200, 0, 0, 2, 2400, 602, null),"
            "(900, 90, 1, 0, 10, 'Olej napędowy ON', 4000, 2300, 1, 650, 650, 0, 0, 1, 26000, 0, null),"
            "(901, 90, 2, 0, 11, 'Kawa latte', 1, 800, 2, 1200, 1200, 0, 0, 2, 1200, 0, null);"
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
            "(1, 601, 104, 1, 272, 49.50, 0), (2, 602, 104, 1, 10, 0.74, 0), (3, 602, 104, 3, 14, 1.04, 0);"
            "insert into dodnagrozch (id, uwagi) values (90, 'Klient zrezygnował z zakupu')"));
    }

    // rec is untyped and has to suit the template: goods::TParamWydrukuDok for 90,
    // sales::TDokRozchShortRec for 47. A caller that passes kod checks the result itself.
    QString drukujRec(quint16 id, void *rec, int *kod = nullptr)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        const int r = printer.PrintToFile(id, rec, file, QString());
        if (kod)
            *kod = r;
        else
            EXPECT_EQ(r, 0) << "template " << id;
        QFile f(file);
        QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Takes the transaction number, such as 9101, and not the id of the document, which is 85 for
    // the same receipt.
    QString paragon(qint32 nrTr, int *kod = nullptr)
    {
        goods::TParamWydrukuDok rec{nrTr, 0, 0};
        return drukujRec(90, &rec, kod);
    }
};

TEST_F(DrukParag, AReceiptPrintsItsPositionsAndItsOnePaymentForm)
{
    const QString t = paragon(9101);
    EXPECT_HAS(t, QStringLiteral("PARAGON NR 9101"));
    // With a single form only its name is printed: the line feed right after it checks that no
    // amount follows.
    EXPECT_HAS(t, QStringLiteral("Forma płatności: Gotówka\n"));
    EXPECT_HAS(t, QStringLiteral("Olej napędowy ON"));
    EXPECT_HAS(t, QStringLiteral(" , Nr rej KR 1234A"));
    // The discount for one unit: 6.80 before it less 6.50 after it. The total below is 40.00 at
    // 6.50, or 260.00, and 12.00 for the coffee.
    EXPECT_HAS(t, QStringLiteral("0,30 zł/jm"));
    EXPECT_HAS(t, QStringLiteral("Do zapłaty:       272,00 zł"));
    porownajZWzorcem(t, "90_paragon");
}

TEST_F(DrukParag, TwoPaymentFormsPrintTheirAmounts)
{
    const QString t = paragon(9102);
    // With more than one form each name is followed by its amount. The amounts in fpldok are in
    // whole zlotys, 10 and 14, while the positions are in hundredths: 2 at 1200 makes the same
    // 24.00.
    EXPECT_HAS(t, QStringLiteral("Forma płatności: Gotówka 10,00 zł , Karta płatnicza 14,00 zł"));
}

TEST_F(DrukParag, AnUnknownTransactionIsRefused)
{
    int kod = 0;
    // None of the receipts set up has the number 9199; the print has to end with a code of its own
    // and not with an empty receipt.
    paragon(9199, &kod);
    EXPECT_EQ(kod, -3);
}

TEST_F(DrukParag, TheCancellationConfirmationNamesTheReceipt)
{
    // The 90 here is the id of the cancellation document, not the receipt template of the same
    // number; the template printed is 47. The document 85 expected below is the one the
    // cancellation refers to.
    sales::TDokRozchShortRec rec{90, 0};
    const QString t = drukujRec(47, &rec);
    EXPECT_HAS(t, QStringLiteral("Potwierdzenie anulowania paragonu nr 9101"));
    EXPECT_HAS(t, QStringLiteral("Klient zrezygnował z zakupu"));
    EXPECT_HAS(t, QStringLiteral("Dokument 85 z dnia 2026.03.04"));
    porownajZWzorcem(t, "47_anulowanie_paragonu");
}

// A station's own layout that shows the counter twice a position still
// sums each position once.
TEST_F(DrukParag, TheCancellationTotalsCountEachPositionOnce)
{
    // The block between [[1 and ]]1 is repeated for each position and the totals follow it once.
    // Field 85 stands twice in the block, so a sum tied to the reading of that field would come
    // out as 544,00 instead of 272,00.
    const QString ima = QStringLiteral("[[1\r\n{85} {85} {120}\r\n]]1\r\n{360}|{370}|{380}\r\n");
    const QString tok = QStringLiteral("F 85\r\nF 120\r\nF 360\r\nF 370\r\nF 380\r\n");
    for (const auto &[nazwa, tekst] : {std::pair{"ANULPAR.IMA", ima}, std::pair{"ANULPAR.TOK", tok}}) {
        QFile f(dir.filePath(QString::fromLatin1(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(tekst, CodePage::Windows1250));
    }
    sales::TDokRozchShortRec rec{90, 0};
    const QString t = drukujRec(47, &rec);
    // The totals below add up the positions: 260.00 at 23% holds 48.62 of VAT and 12.00 at 8%
    // holds 0.89, together 49.51, which leaves 222.49 net. The document's own razemvat is 49.50,
    // so the expected figure cannot come from there.
    EXPECT_HAS(t, QStringLiteral("1 1 260,00\n2 2 12,00\n"));
    // 260.00 with 48.62 VAT, 12.00 with 0.89.
    EXPECT_HAS(t, QStringLiteral("222,49|49,51|272,00"));
}

// The receipt return's printing, which asked the program's template printer
// for templates it did not have, prints once the modules are installed; the
// modules bring every id of these printouts.
TEST_F(DrukParag, TheReceiptReturnsPrintingWorksOnceTheModulesAreInstalled)
{
    // From here the test works with the program's own factory and printer, not with those of the
    // fixture.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    // The refusal is checked first: without it the 0 expected from the same call further down
    // would not show that installing the modules made the difference.
    EXPECT_EQ(corrections::DrukujZwrotParagonu(90), 1);
    // Declared before the session that is given it, so it is still there for as long as the
    // session is.
    vask::test::RecordedOpeners openers;
    ModuleSession session{db(), reg, {}, openers};
    // The list holds the functions themselves; each is called in turn to get its registration,
    // which is then installed into the one session.
    for (const auto &modul : {FVKorPrintModule, ParagPrintModule, ZavioNowyPrintModule})
        modul().install(session);
    for (quint16 id : {42, 138, 43, 47, 71})
        EXPECT_TRUE(TemplateFactory()->Knows(id)) << id;
    EXPECT_TRUE(IsPrintTempRegistered(90));
    EXPECT_TRUE(IsPrintTempRegistered(204));
    EXPECT_EQ(corrections::DrukujZwrotParagonu(90), 0) << TemplatePrinter()->LastError().toStdString();
    EXPECT_EQ(corrections::DrukujParagon(9101, 0), 0) << TemplatePrinter()->LastError().toStdString();
    // Comes last, as the checks above still ask TemplateFactory and TemplatePrinter, and ends what
    // InitPrintManager began so that it does not reach into the next test.
    DonePrintManager();
}

} // namespace
} // namespace vask::printouts::test
