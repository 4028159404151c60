/*
 * Follows a counted line from a file header in rempliknagl and its row in remplikpoz into the
 * counts of an open stocktaking. The set-up leaves one file with one line of 3 Cola that has not
 * been moved; PoczekalniaPozDoRemanentu then writes the count and stamps the stocktaking's id on
 * the line, which requires a stocktaking opened beforehand. Failures are provoked by an unknown
 * barcode, by a stocktaking that is not open and by triggers that refuse a write. The last test
 * reads single columns of a stocktaking header by name.
 */
#include "warehouse/remfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// An article with a barcode and batches, the newest one from a receipt line
// (purchase 10 for 4 units, sale price 7,50).
class PoczekalniaTest : public RemTest
{
protected:
    void SetUp() override
    {
        RemTest::SetUp();
        test::Goods g;
        g.GrupaId = 1;
        g.Nazwa = QStringLiteral("Cola");
        cola = test::addGoods(db(), g).ID;
        test::Code c;
        c.TableID = 2;
        c.RecID = cola;
        c.KodKresk = QStringLiteral("5901");
        test::addCode(db(), c);
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, zakupnetto)"
                            " values (0, 0, %1, 4, 4, 10)").arg(cola));
        // The three sale prices tell the batches apart: 750 hundredths must come out as 7.5000,
        // while 500 would mean the older batch and 999 the one without a time, which PostgreSQL
        // puts first in a plain descending order.
        partia(cola, "1", 1, 500);
        const qint32 nowsza = partia(cola, "1", 5, 750);
        // The link to the receipt line supplies the purchase price, 10 / 4 = 2.5000. The line must
        // already be inserted, as it is found by the highest id.
        exec(QStringLiteral("update pozmag set pozdokprzychid = (select max(id) from pozdokprzych) where id = %1").arg(nowsza));
        // A batch without a creation time is not the newest.
        exec(QStringLiteral("update pozmag set datapowstania = null where id = %1").arg(partia(cola, "1", 9, 999)));
        plik = m_rem->AddNaglToPoczekalnia(QStringLiteral("dane.txt"));
        m_rem->AddPozToPoczekalnia(plik, QStringLiteral("5901"), Q("3"));
        linia = qint32(std::stoi(rows("select max(id) from remplikpoz")));
    }

    // Installs a trigger that raises an error before the given event on one table, so a write can
    // be made to fail halfway through an operation.
    void odmawiaj(const char *tabela, const char *zdarzenie)
    {
        exec(QStringLiteral("create or replace function odmowa() returns trigger language plpgsql as $$"
                            " begin raise exception 'odmowa zapisu'; end $$;"
                            " create trigger odmowa before %1 on %2 for each row execute function odmowa()")
                 .arg(QString::fromLatin1(zdarzenie), QString::fromLatin1(tabela)));
    }

    qint32 cola = 0, plik = 0, linia = 0;
};

TEST_F(PoczekalniaTest, FileAndLineKeepTheUserWorkstationAndItem)
{
    EXPECT_EQ(rows(QStringLiteral("select stan, nazwa, uzytkownikid, data is not null from rempliknagl where id = %1").arg(plik)),
              "0 dane.txt 5 true");
    // The barcode serves to find the article and its name; the line's own ean column stays null. A
    // remnaglid of 0 marks a line not yet moved.
    EXPECT_EQ(rows("select naglid = (select max(id) from rempliknagl), remnaglid, poztowid, poztownazwa, workstationid,"
                   " uzytkownikid, ilosc, ean, data is not null from remplikpoz"),
              "true 0 " + std::to_string(cola) + " Cola 3 5 3.0000 null true");
    EXPECT_EQ(m_rem->GetStrefaNazwaFromRemanentPlik(plik), QStringLiteral("dane.txt"));
    // An unknown file gives an empty name and no error.
    EXPECT_EQ(m_rem->GetStrefaNazwaFromRemanentPlik(plik + 100), QString());
}

// An unknown barcode is the program's plain failure, not the store's.
TEST_F(PoczekalniaTest, UnknownBarcodeWritesNoLine)
{
    // Caught by hand because type and text both matter: an ERem fails the test, and the message
    // must carry the barcode that was not found.
    try {
        m_rem->AddPozToPoczekalnia(plik, QStringLiteral("000"), Q("1"));
        ADD_FAILURE() << "no error";
    } catch (const ERem &) {
        ADD_FAILURE() << "ERem";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Brak towaru dla kodu kreskowego:000");
    }
    EXPECT_EQ(rows("select count(*) from remplikpoz"), "1");
}

TEST_F(PoczekalniaTest, LineGoesIntoTheOpenStocktakingAtTheNewestBatchsPrices)
{
    try {
        m_rem->PoczekalniaPozDoRemanentu(linia, cola, QStringLiteral("Cola"), Q("3"));
        ADD_FAILURE() << "no error";
    } catch (const ERem &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Brak otwartego remanentu dla towaru Cola"));
    }
    // The refused move leaves the line unmarked, so the same line can be moved once a stocktaking
    // is open.
    EXPECT_EQ(rows("select remnaglid from remplikpoz"), "0");

    const qint32 id = otworz(1);
    // Returns the id of the new count entry. A moved line brings no zone, so strefa stays null.
    const qint32 wpis = m_rem->PoczekalniaPozDoRemanentu(linia, cola, QStringLiteral("Cola"), Q("3"));
    EXPECT_EQ(rows(QStringLiteral("select id = %1, naglid = %2, poztownazwa, ilosc, cenazak, cenasprz, strefa,"
                                  " workstationid, uzytkownikid from remstanpoliczony")
                       .arg(wpis)
                       .arg(id)),
              "true true Cola 3.0000 2.5000 7.5000 null 3 5");
    EXPECT_EQ(rows("select remnaglid from remplikpoz"), std::to_string(id));
}

// The count entry and the line's mark go together: a failed mark leaves no
// entry that a second move would double.
TEST_F(PoczekalniaTest, FailedMarkOfTheLineLeavesNoCount)
{
    otworz(1);
    // Only updates of the line are refused, so the count can be written before its mark fails, and
    // must then be taken back.
    odmawiaj("remplikpoz", "update");
    EXPECT_THROW(m_rem->PoczekalniaPozDoRemanentu(linia, cola, QStringLiteral("Cola"), Q("3")), std::exception);
    EXPECT_EQ(rows("select count(*) from remstanpoliczony"), "0");
}

TEST_F(PoczekalniaTest, FailedHeaderCarriesTheServersWords)
{
    odmawiaj("rempliknagl", "insert");
    try {
        m_rem->AddNaglToPoczekalnia(QStringLiteral("b.txt"));
        ADD_FAILURE() << "no error";
    } catch (const ERem &e) {
        // The program's own sentence comes first and the server's text is searched for after it,
        // since the server may put more words around it.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Błąd zapisu nagłówka poczekalni."))) << e.text().toStdString();
        EXPECT_NE(e.text().indexOf(QStringLiteral("odmowa zapisu")), -1);
    }
}

TEST_F(PoczekalniaTest, HeaderColumnsByName)
{
    m_rem->StartRemanent(1);
    const qint32 id = m_rem->GetNaglIDOtwartyRemanentByGrupaID(1);
    const struct
    {
        const char *pole;
        QVariant wartosc;
    } przypadki[] = {
        {"GrupaNazwa", QStringLiteral("Napoje")}, {"stan", 1}, {"GRUPAID", 1}, {" uzytkownikid ", 5}, {"ID", id},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.pole);
        // Compared as text, so the number type the database returns does not matter.
        EXPECT_EQ(m_rem->GetDataFromRemanent(id, QString::fromLatin1(c.pole)).toString(), c.wartosc.toString());
    }
    EXPECT_TRUE(m_rem->GetDataFromRemanent(id, QStringLiteral("DataOd")).toDateTime().isValid());
    // A missing header gives an invalid value, while a column name that is not accepted throws.
    EXPECT_FALSE(m_rem->GetDataFromRemanent(id + 1, QStringLiteral("stan")).isValid());
    // The whole text has to be an accepted name: a known column followed by more text is refused
    // just like an unknown or empty one.
    for (const char *zla : {"nazwa", "stan; drop table remnagl", ""}) {
        SCOPED_TRACE(zla);
        EXPECT_THROW(m_rem->GetDataFromRemanent(id, QString::fromLatin1(zla)), ERem);
    }
}

} // namespace
} // namespace vask::warehouse
