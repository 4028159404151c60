/*
 * Follows an electronic delivery from a file to rows matched with the station's articles.
 * WczytajPlik empties the table and the header, recognises the format and fills vtElekDost, while
 * ElektronicznaDostawa_PozycjaDodaj adds single rows directly. Each row is matched by barcode or
 * index, converted to the article's unit where possible and marked in WBAZIE with the outcome,
 * which the counting and the colours then work from. The expected numbers depend on the units,
 * dependencies and articles that the database fixture stores.
 */
#include "purchases/edelivery/dmelekdost.h"

#include "core/ui/scriptedprompt.h"
#include "core/util/textfilelines.h"
#include "purchases/edelivery/edeliveryfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

using ElekDostTest = EDeliveryDatabaseTest;

TEST_F(ElekDostTest, APositionIsMatchedConvertedAndMarked)
{
    // Conversion multiplies the quantity and divides the price, so the value stays: 2 cartons at
    // 24 become 24 pieces at 2, still 48. The barcode of a pack of 6 does the same even with
    // przelicznik off: 2 at 60 become 12 at 10. A gross price is reduced by the article's VAT,
    // 12.30 to 10, but stays as given for an unknown article, which has no rate. The inactive
    // article is also in a wrong unit, and its removal is the status shown.
    const struct
    {
        const char *name;
        const char *kod;
        const char *jm;
        const char *ilosc;
        const char *cena;
        bool netto;
        bool przelicznik;
        bool kolektor;
        bool indeks;
        // expected
        const char *eIlosc;
        const char *eCena;
        const char *eWartosc;
        const char *eJm;
        const char *eStatus;
        bool znaleziony;
    } cases[] = {
        {"carton of 12", "5901234123457", "kart.", "2", "24", true, true, false, false, "24", "2", "48", "szt.",
         "Konwersja miary", true},
        {"conversion off", "5901234123457", "kart.", "2", "24", true, false, false, false, "2", "24", "48", "kart.",
         "Zła miara", true},
        {"three dependencies", "5901234123457", "ZGRZ", "1", "12", true, true, false, false, "6", "2", "12", "szt.",
         "Konwersja miary", true},
        {"pack of 6", "5901234123464", "szt.", "2", "60", true, false, false, false, "12", "10", "120", "szt.",
         "Opakowanie zbiorcze", true},
        {"rounds up", "5901234123457", "SZT", "2.5", "1", true, false, false, false, "2.5", "1", "2.5", "SZT", "", true},
        {"rounds down", "5901234123457", "sztuka", "2.4", "1", true, false, false, false, "2.4", "1", "2.4", "sztuka",
         "Po zaok. - 2", true},
        {"wrong unit", "5901234123457", "kg", "1", "1", true, false, false, false, "1", "1", "1", "kg", "Zła miara",
         true},
        {"inactive", "5900000000002", "kg", "1", "1", true, false, false, false, "1", "1", "1", "kg", "Usunięty",
         true},
        {"unknown gross", "0000", "szt.", "1", "12.30", false, false, false, false, "1", "12.3", "12.3", "szt.", "Brak",
         false},
        {"gross at 23 %", "5901234123457", "szt.", "3", "12.30", false, false, false, false, "3", "10", "30", "szt.",
         "", true},
        {"collector", "5901234123464", "", "2", "0", true, true, true, false, "2", "0", "0", "", "", true},
        {"by index", "COLA05", "", "3", "1.5", true, false, false, true, "3", "1.5", "4.5", "szt.", "", true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A new object for each case, so the table holds just the one row.
        TTdmElekDost e(db());
        e.ZastosujPrzelicznikMiar = k.przelicznik;
        // The row takes the number after the one passed in: 4 gives ID 5.
        int i = 4;
        e.ElektronicznaDostawa_PozycjaDodaj(i, QString(), QString::fromLatin1(k.kod), QString::fromUtf8(k.jm),
                                            c(k.ilosc), c(k.cena), c("4.99"), k.kolektor, k.netto, k.indeks);
        ASSERT_EQ(e.vtElekDost.size(), 1);
        const TPozElekDost &p = e.vtElekDost.first();
        EXPECT_EQ(p.ID, 5);
        // The quantity itself is not rounded: 2.4 stays 2.4, and only the status mentions 2.
        EXPECT_EQ(p.ILOSC, c(k.eIlosc));
        EXPECT_EQ(p.CENAZAKNETTO, c(k.eCena));
        EXPECT_EQ(p.WARTOSCNETTO, c(k.eWartosc));
        EXPECT_EQ(p.JEDNZAK, QString::fromUtf8(k.eJm));
        EXPECT_EQ(p.WBAZIE, QString::fromUtf8(k.eStatus));
        EXPECT_EQ(p.CENASPRZBRUTTO, c("4.99"));
        EXPECT_EQ(p.KODKRESKOWY, QString::fromLatin1(k.kod));
        // The inactive article is still linked by its ID; an unknown one leaves 0.
        EXPECT_EQ(p.IDPOZTOW, k.znaleziony ? (QByteArray(k.kod) == "5900000000002" ? stary : cola) : 0);
        // A collector position or one by index without a name takes the article's.
        if (k.kolektor || k.indeks) {
            EXPECT_EQ(p.NAZWA, QStringLiteral("Cola 0,5 l"));
        }
    }
}

TEST_F(ElekDostTest, CountingAStatusTakesItExactly)
{
    TTdmElekDost e(db());
    int i = 0;
    // Two rows in kg and one in pieces, all of whole quantities, so no rounding note replaces the
    // wrong unit here.
    for (const char *jm : {"kg", "szt.", "kg"})
        e.ElektronicznaDostawa_PozycjaDodaj(i, QString(), QStringLiteral("5901234123457"), QString::fromLatin1(jm),
                                            c("1"), c("1"), Currency(), false, true, false);
    // A wrong unit rounded down shows the rounding, and is not counted as a wrong unit.
    e.ElektronicznaDostawa_PozycjaDodaj(i, QString(), QStringLiteral("5901234123457"), QStringLiteral("kg"),
                                        c("1.4"), c("1"), Currency(), false, true, false);
    EXPECT_EQ(e.vtElekDost.last().WBAZIE, QStringLiteral("Po zaok. - 1"));
    EXPECT_EQ(e.IloscPozycjiTowarowych(QStringLiteral("Zła miara")), 2);
    // A null status means no filter: all four rows are counted.
    EXPECT_EQ(e.IloscPozycjiTowarowych(QString()), 4);
    EXPECT_EQ(e.IloscPozycjiTowarowych(QStringLiteral("Brak")), 0);
}

TEST_F(ElekDostTest, StatusColours)
{
    std::unique_ptr<TStatusKolory> map;
    // The map is created when the pointer is empty. Further down, false leaves an existing map
    // alone and true on an existing map frees it, so a second call with true is not harmless.
    TTdmElekDost::InitListElementTextStatus(map, true);
    ASSERT_TRUE(map);
    // Three groups share a colour: missing and removed articles, converted quantities, and
    // doubtful units or roundings. The rounding status carries a number, so it cannot be found by
    // one fixed text.
    const struct
    {
        const char *status;
        const char *colour;
    } cases[] = {{"Brak", "#fdabae"},           {"Usunięty", "#fdabae"},           {"Konwersja miary", "#aeecbe"},
                 {"Opakowanie zbiorcze", "#aeecbe"}, {"Zła miara", "#e1b8ff"}, {"Po zaok. - 2", "#e1b8ff"},
                 {"", ""}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.status);
        EXPECT_EQ(TTdmElekDost::KolorStatusu(*map, QString::fromUtf8(k.status)), QString::fromLatin1(k.colour));
    }
    TTdmElekDost::InitListElementTextStatus(map, false);
    EXPECT_TRUE(map);
    TTdmElekDost::InitListElementTextStatus(map, true);
    EXPECT_FALSE(map);
}

TEST_F(ElekDostTest, UnitsCompareWithoutCaseAndFullStops)
{
    // Units lose their full stops and are upper-cased, Polish letters included. Barcodes are
    // upper-cased too but keep the full stop, which may be part of the code.
    EXPECT_EQ(TTdmElekDost::NormalizujMiare(QStringLiteral("szt.")), TTdmElekDost::NormalizujMiare(QStringLiteral("SZT")));
    EXPECT_EQ(TTdmElekDost::NormalizujMiare(QStringLiteral("łyżka")), QStringLiteral("ŁYŻKA"));
    EXPECT_EQ(TTdmElekDost::NormalizujKod(QStringLiteral("ab.c")), QStringLiteral("AB.C"));
}

TEST_F(ElekDostTest, TheArticlesBarcode)
{
    // An article without a main barcode, with two attached ones. With false the later written is
    // taken, in upper case; with true the attached ones are not used and the result is empty.
    const qint32 bezGlownego = test::addGoods(db(), {.Nazwa = QStringLiteral("Bez kodu")}).ID;
    code(bezGlownego, "abc1", 0);
    code(bezGlownego, "abc2", 0);
    TTdmElekDost e(db());
    EXPECT_EQ(e.GetKodKreskFromPozTow(cola, false), QStringLiteral("5901234123457"));
    EXPECT_EQ(e.GetKodKreskFromPozTow(bezGlownego, false), QStringLiteral("ABC2"));
    EXPECT_EQ(e.GetKodKreskFromPozTow(bezGlownego, true), QString());
    EXPECT_EQ(e.GetKodKreskFromPozTow(stary, false), QStringLiteral("5900000000002"));
    EXPECT_EQ(e.GetKodKreskFromPozTow(999999, false), QString());
}

class ElekDostFileTest : public ElekDostTest
{
protected:
    // Each call writes a new numbered file, closed on return, so one test can read several in
    // turn.
    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("dostawa%1.txt").arg(++m_n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
    int m_n = 0;
    test::ScriptedPrompt m_prompt;
};

TEST_F(ElekDostFileTest, AFileIsReadIntoAnEmptiedTableWithItsHeader)
{
    TTdmElekDost e(db());
    e.ZastosujPrzelicznikMiar = true;
    // The first line is 2 cartons, stored as 24 pieces; the second has a barcode no article
    // carries but is kept as a row.
    ASSERT_TRUE(e.WczytajPlik(file("5901234123457;2;24,00;Cola;;;kart.;WZ 9/2024;4,99\r\n"
                                   "5909999999999;1;1,00;Nieznany;;;szt.;WZ 9/2024;2,00\r\n")));
    ASSERT_EQ(e.vtElekDost.size(), 2);
    EXPECT_EQ(e.vtElekDost[0].ILOSC, c("24"));
    EXPECT_EQ(e.vtElekDost[0].WBAZIE, QStringLiteral("Konwersja miary"));
    EXPECT_EQ(e.vtElekDost[1].ID, 2);
    EXPECT_EQ(e.vtElekDost[1].WBAZIE, QStringLiteral("Brak"));
    EXPECT_EQ(e.DokDostawyNrDokumentu, QStringLiteral("WZ 9/2024"));
    EXPECT_EQ(e.PlikDostawy.size(), 2);

    // The next file starts from nothing.
    ASSERT_TRUE(e.WczytajPlik(file("<?xml version=\"1.0\"?><R><DOKUMENT><NAGLOWEK><NUMER_PELNY>X/1</NUMER_PELNY>"
                                   "<DATA_WYSTAWIENIA>2024.03.15</DATA_WYSTAWIENIA></NAGLOWEK><POZYCJE><P><TOWAR>"
                                   "<EAN>5901234123457</EAN></TOWAR><ILOSC>2</ILOSC><JM>szt</JM>"
                                   "<WARTOSC_NETTO>5</WARTOSC_NETTO></P></POZYCJE></DOKUMENT></R>")));
    ASSERT_EQ(e.vtElekDost.size(), 1);
    EXPECT_EQ(e.vtElekDost[0].CENAZAKNETTO, c("2.5"));
    EXPECT_EQ(e.DokDostawyNrDokumentu, QStringLiteral("X/1"));
    EXPECT_EQ(e.DokDostawyDataWyst, QDate(2024, 3, 15));
    EXPECT_TRUE(m_prompt.texts.isEmpty());
}

TEST_F(ElekDostFileTest, NothingReadIsAnUnsupportedFormat)
{
    const QByteArray files[] = {"", "jedno słowo\r\n", "<a><b/></a>", "a;b\r\n", "Cola,1\r\n"};
    for (const QByteArray &bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        TTdmElekDost e(db());
        // A header left from before must be cleared even when the reading fails.
        e.DokDostawyNrDokumentu = QStringLiteral("stary");
        m_prompt.texts.clear();
        EXPECT_FALSE(e.WczytajPlik(file(bytes)));
        EXPECT_TRUE(e.vtElekDost.isEmpty());
        EXPECT_TRUE(e.DokDostawyNrDokumentu.isEmpty());
        EXPECT_EQ(m_prompt.texts, QStringList{QStringLiteral("Format nieobsługiwany")});
        EXPECT_EQ(m_prompt.captions, QStringList{QStringLiteral("Dostawa elektroniczna")});
        // The captions add up over the loop like the texts, and would no longer match a single
        // entry in the next round.
        m_prompt.captions.clear();
    }
}

TEST_F(ElekDostFileTest, BrokenXmlAndMissingFilesGoToTheCaller)
{
    TTdmElekDost e(db());
    // The tags are not closed, so the XML cannot be parsed. This and a file that cannot be opened
    // are thrown to the caller without a message, unlike an unsupported format, which is reported
    // here and returns false.
    EXPECT_THROW(e.WczytajPlik(file("<R>\n<DOKUMENT>\n")), EElekDostXml);
    EXPECT_THROW(e.WczytajPlik(m_dir.filePath(QStringLiteral("brak.txt"))), EInOutError);
    EXPECT_TRUE(m_prompt.texts.isEmpty());
}

} // namespace
} // namespace vask::purchases
