// The correction note 43 and the correction's header 204 through their
// built-in templates, each compared with its golden file (golden/<name>.txt;
// VASK_UPDATE_GOLDEN=1 writes them anew); the fields both sides share, read
// through a station's own template; a note whose corrected document is gone.

#include "ptdrozchfixture.h"

#include "core/util/codepages.h"
#include "print/printtemp.h"
#include "printouts/notakor.h"

namespace vask::printouts::test {
namespace {

// Note 80 and correction 81 both point to invoice 60 through dotyczydokid, so a printout of either
// can draw on two documents. The payers tell the rows apart: 22 on the invoice, 23 on the note and
// 0 on the correction.
class DrukNotaKor : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        DodajWzorceNotaKor(factory);
        RegisterPrintTemp(204, PTDRozch_SzablonKorektyNagl);
        // An invoice of delivery notes (60) paid by the head office (22), its
        // note (80) paid by the factor (23), and an invoice correction (81).
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, regon, miejscowosc, "
            "kodpoczt, ulicanumer, platnikid, uzytkownikid, dotyczytypdok, dotyczydokid, standokumentu, razemwartosc, "
            "razemvat, datasprzedazy, numerrej, mpk, typtransakcji, odbiorcadok, splitpayment) values "
            "(60, 1, 'FV/5/2026', '2026-03-02 10:00', 20, 'Transport Kos sp. z o.o.', '5260250274', '0', 'Kraków', "
            "'30-001', 'Polna 3', 22, 3, 3, 0, 0, 32900, 5881, '2026-03-01 18:30', 'KR 1234A', 'MPK-7', 'T', null, 0),"
            "(80, 13, 'NK/1/2026', '2026-03-06 09:15', 20, 'Transport Kos Spółka z o.o.', '5260250274', '0', 'Kraków', "
            "'30-001', 'Polna 3', 23, 3, 1, 60, 0, 0, 0, '2026-03-01 18:30', 'KR 1234A', null, 'T', 'Jan Kos', 1),"
            "(81, 10, 'FK/2/2026', '2026-03-06 09:30', 20, 'Transport Kos sp. z o.o.', '5260250274', '0', 'Kraków', "
            "'30-001', 'Polna 3', 0, 3, 1, 60, 0, -400, -30, '2026-03-01 18:30', null, null, 'T', null, 0);"
            "insert into dodnagrozch (id, uwagi, uwagi1, nrwiniety) values "
            "(60, null, 'Zamówienie 12/2026', null), (80, 'Zmiana nazwy nabywcy  ', null, 'W-2026-0042')"));
    }

    // Returns the text with plain line feeds, which expectations containing \n rely on. When kod
    // is given, the result code goes to the caller and a failed print is not reported here;
    // without it anything but 0 fails the test.
    QString drukujNote(quint16 id, qint32 dokID, int *kod = nullptr)
    {
        sales::TDokRozchShortRec rec{dokID, 0};
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // Text left by an earlier print must not pass for the result of this one.
        QFile::remove(file);
        const int r = printer.PrintToFile(id, &rec, file, QString());
        if (kod)
            *kod = r;
        else
            EXPECT_EQ(r, 0) << "template " << id;
        QFile f(file);
        QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

// The sale date expected for the invoice is 2 March, the day of the document itself, although its
// datasprzedazy holds 1 March 18:30.
TEST_F(DrukNotaKor, TheNoteStandsBesideTheCorrectedInvoice)
{
    const QString t = drukujNote(43, 80);
    EXPECT_HAS(t, QStringLiteral("NOTA KORYGUJĄCA NR NK/1/2026"));
    EXPECT_HAS(t, QStringLiteral("FAKTURA NR FV/5/2026"));
    // Made from delivery notes: the corrected date is printed whole.
    EXPECT_HAS(t, QStringLiteral("Korekta dotyczy faktury VAT nr FV/5/2026 z dnia 2026.03.02, data sprzedaży 2026.03.02"));
    EXPECT_HAS(t, QStringLiteral("Centrala Kos sp. j."));
    EXPECT_HAS(t, QStringLiteral("ul. Zielona 2, 90-001 Łódź"));
    EXPECT_HAS(t, QStringLiteral(" , Nr rej KR 1234A"));
    // Invoice 60 has a null uwagi, so its remark comes from uwagi1; the note's remark further down
    // comes from its own uwagi.
    EXPECT_HAS(t, QStringLiteral("Uwagi: Zamówienie 12/2026"));
    EXPECT_HAS(t, QStringLiteral("Nr winiety: W-2026-0042"));
    // The stored remark ends in two spaces; the line feed straight after the text checks that they
    // are cut off.
    EXPECT_HAS(t, QStringLiteral("Uwagi: Zmiana nazwy nabywcy\n"));
    EXPECT_HAS(t, QStringLiteral("Mechanizm podzielonej płatności."));
    porownajZWzorcem(t, "43_nota_korygujaca");
}

TEST_F(DrukNotaKor, TheCorrectionsHeaderPrintsWithoutPayers)
{
    const QString t = drukujNote(204, 81);
    EXPECT_HAS(t, QStringLiteral("FAKTURA VAT KORYGUJĄCA NR FK/2/2026"));
    EXPECT_HAS(t, QStringLiteral("Centrala Kos sp. j."));
    // Payer 23 stands only on note 80, to which correction 81 does not refer, and the splitpayment
    // of 81 is 0, so neither this name nor the split payment line may appear.
    EXPECT_HASNT(t, QStringLiteral("Faktor S.A."));
    EXPECT_HASNT(t, QStringLiteral("Mechanizm podzielonej płatności."));
    porownajZWzorcem(t, "204_naglowek_korekty");
}

// Both sides of the pairs the layouts repeat, through a station's own
// template of a line a pair.
TEST_F(DrukNotaKor, ThePairedFieldsGiveTheSameText)
{
    // The distance within a pair is not constant, 200 for 10 and 210 but 100 for 130 and 230, so
    // both numbers are listed.
    const int pary[][2] = {{10, 210}, {20, 220}, {130, 230}, {160, 260}};
    QString ima, tok;
    for (const auto &p : pary) {
        ima += QStringLiteral("{%1}|{%2}\r\n").arg(p[0]).arg(p[1]);
        tok += QStringLiteral("F %1\r\nF %2\r\n").arg(p[0]).arg(p[1]);
    }
    // The files have to be in place before the print below. For the first pair the layout holds
    // the line {10}|{210} and the token file holds F 10 and F 210.
    for (const auto &[nazwa, tekst] : {std::pair{"NotaKor.IMA", ima}, std::pair{"NotaKor.TOK", tok}}) {
        QFile f(dir.filePath(QString::fromLatin1(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(tekst, CodePage::Windows1250));
    }
    const QStringList linie = drukujNote(43, 80).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 4);
    for (const QString &l : linie) {
        const QStringList strony = l.split(QLatin1Char('|'));
        ASSERT_EQ(strony.size(), 2) << l.toStdString();
        // Two blank sides would be equal as well, so the left one must have text before the
        // comparison means anything.
        EXPECT_FALSE(strony[0].trimmed().isEmpty()) << l.toStdString();
        EXPECT_EQ(strony[0].trimmed().toStdString(), strony[1].trimmed().toStdString());
    }
}

TEST_F(DrukNotaKor, ANoteWhoseCorrectedDocumentIsGoneIsRefused)
{
    // No document has the id 999, so the note itself is still found but the invoice it corrects is
    // not. Passing kod lets the refusal be checked as a value instead of failing inside
    // drukujNote.
    exec(QStringLiteral("update nagldokrozch set dotyczydokid = 999 where id = 80"));
    int kod = 0;
    drukujNote(43, 80, &kod);
    EXPECT_EQ(kod, -3);
}

} // namespace
} // namespace vask::printouts::test
