// The raw-material issue (155, 156, 167) and receipt (151, 152) reports:
// kinds, prices, the correction categories and their line; the dialogs.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/matsur.h"
#include "reports/stock/ui/fmatsur.h"

#include "core/ui/dbcheckedcombobox.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime msChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Milk (a raw material) at 2.00 and 3.00 a litre and from a receipt line of
// no sales quantity; in March it leaves through a till receipt of a
// composite, a KS- of category 7, a KS- without a category and an MMS-, and
// comes in by a PZS, a KRS of category 7, a KS+ without one and an MMS+.
class MatSurTest : public test::StationDatabaseTest
{
protected:
    // The receipt side: headers 1 to 4 are the March PZS, KRS, KS+ and MMS+, each of one carton
    // holding 10 litres with 0.50 VAT. Three are worth 10.00 and the KS+ 12.00, which gives 4
    // cartons, 40 litres, 42.00 net and 2.00 VAT in all. Header 5 is dated in February, outside
    // the reported period, and serves only as the origin of the batches issued in March.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // ASSERT returns only from the function it stands in, so a failure in the base SetUp has
        // to be looked for here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterMatSur();
        BilMagDokEnv().db = db();
        // The clock is handed over by address and must outlive its use by the global environment,
        // which TearDown therefore clears.
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // Only the milk gets a goods row; the composite is known here by its id 14 alone, and the
        // expected lines name just the raw material.
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("Mleko"), .IndTow = QStringLiteral("SUR-01"), .TypPozTow = 64});
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (3, 'litr', 'l'), (4, 'karton', 'kart');"
            "insert into corr_dict (id, active, name) values (7, 1, 'Uszkodzenia'), (8, 1, 'Przeterminowane'), (9, 0, 'Stara');"
            "insert into nagldokprzychs (nagldokprzychsid, typdok, datawyst) values "
            "(1, 44, '2024-03-02 10:00'), (2, 45, '2024-03-03 10:00'), (3, 46, '2024-03-04 10:00'), (4, 63, '2024-03-05 10:00'),"
            "(5, 44, '2024-02-01 10:00');"
            "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, iloscsprz, wartzak, vatzak, cenazak,"
            " jmsid, jmzak) values "
            "(1, 1, 13, 1, 10, 10, 0.5, 10, 3, 4), (2, 2, 13, 1, 10, 10, 0.5, 10, 3, 4), (3, 3, 13, 1, 10, 12, 0.5, 12, 3, 4),"
            "(4, 4, 13, 1, 10, 10, 0.5, 10, 3, 4), (11, 5, 13, 1, 5, 10, 0, 10, 3, 4), (12, 5, 13, 1, 2, 6, 0, 6, 3, 4),"
            "(13, 5, 13, 1, 0, 5, 0, 5, 3, 4);"
            "insert into doc_surowce_in_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values "
            "(1, 2, 45, 7, 'Uszkodzenia');"
            "insert into pozmags (pozmagsid, poztowid, pozdokprzychsid) values (1, 13, 11), (2, 13, 12), (3, 13, 13);"
            "insert into pozmag (id, poztowid) values (301, 14), (302, 14), (303, 14), (304, 14);"
            "insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values "
            "(1, 1, 301, 1.5), (2, 2, 302, 1), (3, 1, 303, 0.5), (4, 3, 304, 2);"
            "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
            "(1, 1, 14, '2024-03-05 10:00', 12), (2, 2, 13, '2024-03-06 10:00', 47), (3, 3, 13, '2024-03-07 10:00', 47),"
            "(4, 4, 13, '2024-03-08 10:00', 64);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (1, 1, 301, 1), (2, 2, 302, 1), (3, 3, 303, 1), (4, 4, 304, 1);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc) values "
            "(1, 0, 1, 14, 1), (2, 2, 2, 13, 1), (3, 3, 3, 13, 1), (4, 4, 4, 13, 1);"
            "insert into doc_out_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values (1, 2, 47, 7, 'Uszkodzenia')"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The record behind p must be of the type the template id expects, as void carries no check.
    // Every call writes the same file, so plik holds the last printout only, while the returned
    // text stays with the caller.
    QString wydruk(quint16 id, void *p)
    {
        plik = katalog.filePath(QStringLiteral("matsur.PRT"));
        return test::WypelnijRaport(id, p, plik);
    }

    // The lines between the rules and the totals.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        int kreski = 0;
        // Each line is taken by value because replace() below changes it in place.
        for (QString l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            // After the first rule every line that is not blank counts; after the second only the
            // totals, which must start in the first column, since the test comes before the blanks
            // are trimmed. The headings above the first rule and any footer are left out.
            if ((kreski == 1 || (kreski == 2 && l.startsWith(QStringLiteral("Razem")))) && !l.trimmed().isEmpty())
                out << l.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(MatSurTest, IssuesByKindPriceAndCategory)
{
    // Each row switches off one thing at a time where it can: with only the KS- kind left, 1 + 0.5
    // l make 1.5 l worth 3.00 + 1.00 = 4.00. With no kind at all the report still prints one
    // numbered line of zeros.
    const struct
    {
        quint16 szablon;
        bool cena, produkcja, ks, mms;
        const char *kategorie;
        const char *linie;
    } cases[] = {
        // The line of no sales quantity counts its quantity at no value.
        {kMatRozchSur, false, true, true, true, "", "1 Mleko SUR-01 5,0000 litr 7,0000\nRazem: 7,0000"},
        {kMatRozchSurCZ, true, true, true, true, "",
         "1 Mleko SUR-01 2,0000 litr 0,0000 0,0000\n2 Mleko SUR-01 2,0000 litr 2,0000 4,0000\n"
         "3 Mleko SUR-01 1,0000 litr 3,0000 3,0000\nRazem: 7,0000"},
        // Category 7 keeps the KS- of it and drops the one without any;
        // the receipt and the MMS- stay.
        {kMatRozchSur, false, true, true, true, "7", "1 Mleko SUR-01 4,5000 litr 6,0000\nRazem: 6,0000"},
        {kMatRozchSur, false, false, true, false, "", "1 Mleko SUR-01 1,5000 litr 4,0000\nRazem: 4,0000"},
        {kMatRozchSur, false, false, false, false, "", "1 0,0000 0,0000\nRazem: 0,0000"},
        // "Zbiorczo" with prices: the collective layout of the price query.
        {kMatRozchSurZb, true, true, true, true, "",
         "Mleko 2,0000 litr 0,0000 0,0000\nMleko 2,0000 litr 2,0000 4,0000\nMleko 1,0000 litr 3,0000 3,0000\nRazem: 7,0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kategorie);
        // The flag after the price one stays false even for kMatRozchSurZb, so the collective
        // layout in the last case follows from the template number alone.
        TPTSMatRozchSur p{msChwila("2024-03-01T00:00:00"), msChwila("2024-03-31T23:59:59"), c.cena, false, c.produkcja,
                          c.ks, c.mms, QString::fromLatin1(c.kategorie)};
        const QString t = wydruk(c.szablon, &p);
        // Several cases share an empty category list, which makes the trace alone ambiguous; the
        // template number and the whole printout are added to the message.
        EXPECT_EQ(linie(t).join('\n').toStdString(), c.linie) << c.szablon << "\n" << t.toStdString();
    }
    TPTSMatRozchSur p{msChwila("2024-03-01T00:00:00"), msChwila("2024-03-31T23:59:59"), false, false, true, true, true, {}};
    // The cases above compare only the list and totals; the golden file also covers the headings
    // and the rest of the page.
    test::PorownajZWzorcem(wydruk(kMatRozchSur, &p), "155_matrozchsur");
}

TEST_F(MatSurTest, ReceiptsByKindPriceAndCategory)
{
    // Grouping by price joins the three receipts at 10.00 into 3 cartons and leaves the KS+ at
    // 12.00 on its own line, with the same totals as the ungrouped list. Dropping the KS+ takes
    // away 12.00 and 0.50 VAT, hence 30.00 and 1.50.
    const struct
    {
        quint16 szablon;
        bool cena, pzs, ksPlus, krs, mmsPlus;
        const char *kategorie;
        const char *linie;
    } cases[] = {
        {kMatPZSur, false, true, true, true, true, "", "1 Mleko SUR-01 4,0000 kart 40,0000 l 42,0000 2,0000\nRazem: 42,0000 2,0000"},
        {kMatPZSurCenaZak, true, true, true, true, true, "",
         "1 Mleko SUR-01 3,0000 kart 30,0000 l 10,0000 30,0000 1,5000\n2 Mleko SUR-01 1,0000 kart 10,0000 l 12,0000 12,0000 0,5000\n"
         "Razem: 42,0000 2,0000"},
        // Category 7 keeps its KRS and drops the KS+ without one.
        {kMatPZSur, false, true, true, true, true, "7", "1 Mleko SUR-01 3,0000 kart 30,0000 l 30,0000 1,5000\nRazem: 30,0000 1,5000"},
        // "WSZYSTKIE" beside it filters nothing.
        {kMatPZSur, false, true, true, true, true, "0,7", "1 Mleko SUR-01 4,0000 kart 40,0000 l 42,0000 2,0000\nRazem: 42,0000 2,0000"},
        {kMatPZSur, false, false, false, false, false, "", "1 0,0000 0,0000 0,0000 0,0000\nRazem: 0,0000 0,0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kategorie);
        // The kinds stand in the record as PZS, KS+, KRS, MMS+, an order other than the printed
        // one; being all bool, swapped values would compile unnoticed.
        TPTSMatPZSource p{msChwila("2024-03-01T00:00:00"), msChwila("2024-03-31T23:59:59"), c.cena, c.pzs, c.ksPlus,
                          c.krs, c.mmsPlus, QString::fromLatin1(c.kategorie)};
        const QString t = wydruk(c.szablon, &p);
        EXPECT_EQ(linie(t).join('\n').toStdString(), c.linie) << c.szablon << "\n" << t.toStdString();
    }
}

TEST_F(MatSurTest, KindsAndCategoriesLines)
{
    // The ids are given as 8,7 on purpose: the names must come out in the order of the ids, 7
    // before 8, and not as entered.
    TPTSMatPZSource p{msChwila("2024-03-01T00:00:00"), msChwila("2024-03-31T23:59:59"), false, true, true, true, true,
                      QStringLiteral("8,7")};
    const QString t = wydruk(kMatPZSur, &p);
    EXPECT_TRUE(t.contains(QStringLiteral("Dokumenty: PZS, KRS, KS+, MMS+"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("KATEGORIA KOREKTY: Uszkodzenia, Przeterminowane"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("za okres od 2024.03.01 00:00  do 2024.03.31 23:59"))) << t.toStdString();
    test::PorownajZWzorcem(t, "151_matpzsur");
    // The same record is printed again with two kinds and the categories taken away, so any
    // difference in the text comes from these fields.
    p.KSPlus = p.MMSPlus = false;
    p.KorektyID.clear();
    const QString bez = wydruk(kMatPZSur, &p);
    // The line break in the searched text proves that the list of kinds ends at KRS; without it
    // the full list would match too.
    EXPECT_TRUE(bez.contains(QStringLiteral("Dokumenty: PZS, KRS\n"))) << bez.toStdString();
    EXPECT_FALSE(bez.contains(QStringLiteral("KATEGORIA")));
    // Anything that is no number is no category.
    EXPECT_EQ(IdyKategorii(QStringLiteral("7, x,8,,")), (QList<qint32>{7, 8}));
}

TEST_F(MatSurTest, AsPdfEveryColumnWhole)
{
    TPTSMatPZSource p{msChwila("2024-03-01T00:00:00"), msChwila("2024-03-31T23:59:59"), true, true, true, true, true, {}};
    // Called for the file it leaves in plik, from which the PDF is made; the returned text is not
    // needed.
    wydruk(kMatPZSurCenaZak, &p);
    const QString pdf = katalog.filePath(QStringLiteral("matpzsur.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/152_matpzsurcenazak.pdf"));
    const QString t = test::TekstPdf(pdf).simplified();
    // The headings and a data row are searched as whole phrases, so a column cut off or moved out
    // of its row in the PDF breaks the match.
    for (const char *s : {"MATERIAŁOWE ZESTAWIENIE DOSTAW SUROWCÓW", "Ilość zak. J.m. Ilość mag. J.m. Cena zak. Wartość netto VAT",
                          "2 Mleko SUR-01 1,0000 kart 10,0000 l 12,0000 12,0000 0,5000", "Razem: 42,0000 2,0000",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The templates by the two boxes; the categories only with the setting,
// the issues' list of the active ones, the receipts' with "WSZYSTKIE".
TEST_F(MatSurTest, DialogsTemplatesAndCategories)
{
    void *rec = nullptr;
    quint16 id = 0;
    {
        TfMatRozchSur d(nullptr, db(), false);
        // The dialog is never shown, so isVisible() would be false with or without the setting;
        // isHidden() tells whether the list was hidden explicitly.
        EXPECT_TRUE(d.lcbCorrDict->isHidden());
        EXPECT_EQ(d.lcbCorrDict->count(), 0);
        ASSERT_TRUE(d.GetPrnSource(rec, id));
        EXPECT_EQ(id, kMatRozchSur);
        d.cbCenaZak->setChecked(true);
        ASSERT_TRUE(d.GetPrnSource(rec, id));
        EXPECT_EQ(id, kMatRozchSurCZ);
        // The price box is still checked here: the collective template wins over the price one,
        // and the price choice travels on in the record, as in the last case of the issues test.
        d.cbZbiorczo->setChecked(true);
        ASSERT_TRUE(d.GetPrnSource(rec, id));
        EXPECT_EQ(id, kMatRozchSurZb);
        EXPECT_TRUE(static_cast<const TPTSMatRozchSur *>(rec)->CenaZak);
    }
    TfMatRozchSur d(nullptr, db(), true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Materiałowe zestawienie rozchodu surowców"));
    EXPECT_FALSE(d.lcbCorrDict->isHidden());
    ASSERT_EQ(d.lcbCorrDict->count(), 2);
    // Items are found by their text and each one is set, checked or not, so the result does not
    // depend on the list's order or on what was checked at the start.
    for (int i = 0; i < d.lcbCorrDict->count(); ++i)
        d.lcbCorrDict->setChecked(i, d.lcbCorrDict->itemText(i) == QStringLiteral("Uszkodzenia"));
    d.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/matrozchsur_dialog.png"));
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    const auto *p = static_cast<const TPTSMatRozchSur *>(rec);
    EXPECT_EQ(p->KorektyID.toStdString(), "7");
    // No kind box was touched, so this also fixes that a new issues dialog starts with all three
    // kinds on.
    EXPECT_TRUE(p->Produkcja && p->KSMinus && p->MMSMinus);

    TfMatPZSur z(nullptr, db(), true);
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Materiałowe zestawienie dostaw surowców"));
    // The three categories of the dictionary, the inactive one among them, and "WSZYSTKIE"; the
    // issues' list above leaves out the inactive one.
    ASSERT_EQ(z.lcbCorrDict->count(), 4);
    for (int i = 0; i < z.lcbCorrDict->count(); ++i)
        z.lcbCorrDict->setChecked(i, z.lcbCorrDict->itemText(i) == QStringLiteral("WSZYSTKIE"));
    z.cbCenaZak->setChecked(true);
    z.cbKSPlus->setChecked(false);
    z.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        z.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/matpzsur_dialog.png"));
    ASSERT_TRUE(z.GetPrnSource(rec, id));
    EXPECT_EQ(id, kMatPZSurCenaZak);
    const auto *pz = static_cast<const TPTSMatPZSource *>(rec);
    // "WSZYSTKIE" is handed over as id 0, the value that switches the filter off in the "0,7" case
    // of the receipts test.
    EXPECT_EQ(pz->KorektyID.toStdString(), "0");
    // Only the box unchecked above may be off, which shows that each box reaches its own field.
    EXPECT_TRUE(pz->PZS && !pz->KSPlus && pz->KRS && pz->MMSPlus);
}

} // namespace
