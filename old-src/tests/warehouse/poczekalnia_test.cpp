// The waiting room: reader files read by their fixed columns, imported as a
// file with its lines, and moved into the stocktaking as count entries.

#include "warehouse/nonstop/poczekalnia.h"

#include "remdocfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// A line in the default layout: 16 + 1 + 13 + 1 + 5 + 1 + 5.
QByteArray linia(const char *nazwa, const char *ean, const char *ilosc, const char *cena = "  1.5")
{
    // A negative width pads on the right and a positive one on the left, so texts start and
    // numbers end at their column. Longer values are not cut and would shift the fields after
    // them. Latin-1 gives one byte for a character, which keeps byte columns and character columns
    // equal.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromUtf8(nazwa), -16)
        .arg(QString::fromLatin1(ean), -13)
        .arg(QString::fromLatin1(ilosc), 5)
        .arg(QString::fromLatin1(cena), 5)
        .toLatin1();
}

// Writes the parsed lines as "number:name/EAN/quantity/price", parted by blanks, so a whole result
// compares as one string. The quantity appears with four decimals, the price as the text the
// parser kept.
std::string opis(const QList<TLiniaPoczekalni> &linie)
{
    QStringList out;
    for (const TLiniaPoczekalni &l : linie)
        out << QStringLiteral("%1:%2/%3/%4/%5").arg(l.Nr).arg(l.Nazwa, l.EAN, l.Ilosc.toDecimalString(), l.Cena);
    return out.join(QLatin1Char(' ')).toStdString();
}

// Each case is a file, its field widths and the expected lines. Empty lines are skipped but still
// counted, so the second count of the first case has number 4. A line must reach the end of its
// quantity: 16 + 1 + 13 + 1 + 5 = 36 bytes are enough without a price, while the cut line has 33
// and is refused.
TEST(CzytajPlikCzytnika, FieldsByTheirWidths)
{
    const struct
    {
        const char *nazwa;
        QByteArray plik;
        TSzerokosciPoczekalni szerokosci;
        std::string wynik; // empty: refused
    } przypadki[] = {
        {"blank lines between counts", linia("Woda", "5901234123457", "  3") + "\r\n\r\n   \n" + linia("Sok", "590", "1 2"),
         {}, "1:Woda/5901234123457/3.0000/  15 4:Sok/590/12.0000/  15"},
        {"a decimal comma or point", linia("A", "1", "2,5") + "\n" + linia("B", "2", "0.25"), {},
         "1:A/1/2.5000/  15 2:B/2/0.2500/  15"},
        {"a quantity that is no number counts 0", linia("A", "1", "x1"), {}, "1:A/1/0.0000/  15"},
        {"no price at the end", QByteArray("Woda             5901234123457     3"), {}, "1:Woda/5901234123457/3.0000/"},
        {"a line cut inside its quantity", QByteArray("Woda             5901234123457   "), {}, ""},
        {"narrow fields of the workstation", QByteArray("Kawa 12 7,5 99"), {4, 2, 3, 2}, "1:Kawa/12/7.5000/99"},
        {"Polish letters in Windows-1250",
         QByteArray("\xa3\xf3\x64\xbf") + QByteArray(13, ' ') + "1" + QByteArray(13, ' ') + "    1     1", {},
         "1:Łódż/1/1.0000/    1"},
    };
    for (const auto &p : przypadki) {
        // Names the case in a failure message, as all cases share the same checks.
        SCOPED_TRACE(p.nazwa);
        if (p.wynik.empty()) {
            EXPECT_THROW(CzytajPlikCzytnika(p.plik, p.szerokosci, QStringLiteral("dane.txt")), Exception);
            // A refused file has no lines to compare.
            continue;
        }
        EXPECT_EQ(opis(CzytajPlikCzytnika(p.plik, p.szerokosci, QStringLiteral("dane.txt"))), p.wynik);
    }
}

// Cuts a two-line file at every length. Either the parser refuses the rest, or each line it
// returns has the EAN and quantity of the whole file. With 35 bytes the quantity " 12,5" would end
// as " 12,", and reading that as 12 would fail here. The price is not compared, since a line may
// end before it.
TEST(CzytajPlikCzytnika, FileCutAnywhereIsRefusedOrReadsAsItsWholeLines)
{
    const QByteArray plik = linia("Woda", "5901234123457", " 12,5") + "\r\n" + linia("Sok", "5902", "  3") + "\r\n";
    const QList<TLiniaPoczekalni> cale = CzytajPlikCzytnika(plik, {}, QStringLiteral("dane.txt"));
    // Makes sure that the reference itself has both lines; against an empty one the loop would
    // prove little.
    ASSERT_EQ(cale.size(), 2);
    // The upper bound is included, so the uncut file is tried as well.
    for (int n = 0; n <= plik.size(); ++n) {
        SCOPED_TRACE(n);
        QList<TLiniaPoczekalni> linie;
        try {
            linie = CzytajPlikCzytnika(plik.left(n), {}, QStringLiteral("dane.txt"));
        } catch (const Exception &) {
            continue;
        }
        // Fatal, because the loop below uses the same index in both lists.
        ASSERT_LE(linie.size(), cale.size());
        for (int i = 0; i < linie.size(); ++i) {
            EXPECT_EQ(linie[i].Ilosc, cale[i].Ilosc);
            EXPECT_EQ(linie[i].EAN, cale[i].EAN);
        }
    }
}

class PlikiPoczekalniTest : public RemDocTest
{
protected:
    // Builds a waiting room over the fixture's stocktaking module for user 5 on workstation 3. The
    // clock is passed as a pointer to m_zegar, so a test sets the time of an import by moving the
    // fixture's clock.
    TPoczekalnia poczekalnia()
    {
        TPoczekalniaSrodowisko env;
        env.UzytkownikID = 5;
        env.WorkstationID = 3;
        env.WorkstationName = QStringLiteral("KASA1");
        env.Zegar = &m_zegar;
        return TPoczekalnia(*m_rem, env);
    }
    // Lists the files as name and state in the order of import. The tests below see state 1 after
    // an import and state 2 after an export.
    std::string pliki()
    {
        return rows("select nazwa, stan from rempliknagl order by id");
    }
};

// A file of blank lines gives 0 and leaves no header. A file whose second line is cut must not
// leave its good first line behind either. Only the third file is stored, with its lines.
TEST_F(PlikiPoczekalniTest, ImportWritesTheFileAndItsLinesOrNothing)
{
    const qint32 woda = artykul("Woda", "5901234123457");
    TPoczekalnia p = poczekalnia();
    EXPECT_EQ(p.ImportujDane(QStringLiteral("pusty.txt"), "\r\n  \r\n"), 0);
    EXPECT_THROW(p.ImportujDane(QStringLiteral("uciety.txt"), linia("Woda", "5901234123457", "3") + "\nSok  59"),
                 Exception);
    EXPECT_EQ(pliki(), "");

    // The EAN 999 belongs to no goods: its line is still stored, with goods id 0 and the name from
    // the file, so nothing read is lost at this stage.
    const qint32 plik = p.ImportujDane(QStringLiteral("dane.txt"),
                                       linia("Woda", "5901234123457", "3") + "\n\n" + linia("Nieznany", "999", "2"));
    EXPECT_EQ(pliki(), "dane.txt 1");
    // coalesce prints a missing stocktaking as -1, as the lines are not tied to one by the import.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, poztownazwa, ilosc, ean, workstationid, uzytkownikid,"
                                  " coalesce(remnaglid, -1), data from remplikpoz where naglid = %1 order by id")
                       .arg(plik)),
              QString::number(woda).toStdString() + " Woda 3.0000 5901234123457 3 5 -1 2024-03-05T12:00:00.000"
                  + " | 0 Nieznany 2.0000 999 3 5 -1 2024-03-05T12:00:00.000");
}

// Imports two files a minute apart and asks for the next one three times: the newest new file
// comes first, then the older new one, and once none is new the newest again, marked as used.
TEST_F(PlikiPoczekalniTest, ExportMovesTheNewestNewFileWithRealKindsAndSkipsWhatTheStocktakingDoesNotCover)
{
    const qint32 woda = artykul("Woda", "5901234123457");
    const qint32 ppn = artykul("Kawa", "5901234123464");
    // Kind 4 sets this product apart from the other goods; it must be moved like them.
    exec(QStringLiteral("update poztow set typpoztow = 4 where id = %1").arg(ppn));
    const qint32 obca = artykul("Baton", "5901234123471");
    // The stocktaking opened below covers group 1, so this product of group 2 is in the file but
    // outside the count.
    exec(QStringLiteral("update poztow set grupaid = 2 where id = %1").arg(obca));
    const qint32 nagl = otworz(1);
    TPoczekalnia p = poczekalnia();
    p.ImportujDane(QStringLiteral("stary.txt"), linia("Woda", "5901234123457", "1"));
    // The second import must carry a later time than the first, as the newest file is expected
    // first.
    m_zegar.advanceMs(60000);
    m_zegar.setNow(QDateTime(QDate(2024, 3, 5), QTime(12, 1)));
    p.ImportujDane(QStringLiteral("dane.txt"), linia("Woda", "5901234123457", "3") + "\n"
                                                   + linia("Kawa", "5901234123464", "2") + "\n"
                                                   + linia("Baton", "5901234123471", "4") + "\n"
                                                   + linia("Nieznany", "999", "9"));

    // Starts as true, so the check for false proves that the call has written it.
    bool uzyty = true;
    const std::optional<qint32> pierwszy = p.NastepnyPlik(&uzyty);
    ASSERT_TRUE(pierwszy);
    EXPECT_FALSE(uzyty);
    const TWynikEksportu w = p.Eksportuj(*pierwszy, nagl);
    // Of four lines two are added. Baton is known but not covered, so it is named as skipped; the
    // unknown line is neither added nor named.
    EXPECT_EQ(w.Dodane, 2);
    EXPECT_EQ(w.Pominiete, QStringList({QStringLiteral("Baton")}));
    EXPECT_EQ(TPoczekalnia::Komunikat(w),
              QStringLiteral("Zaimportowano wszystkie pliki z wszystkimi znanymi pozycjami towarowymi:\n"
                             "Pozycje dodane: 2\nPominięte towary spoza remanentu: Baton"));
    EXPECT_EQ(rows("select poztowid, ilosc, strefa from remstanpoliczony order by id"),
              QString::number(woda).toStdString() + " 3.0000 KASA1|dane.txt | " + std::to_string(ppn)
                  + " 2.0000 KASA1|dane.txt");
    // Only the exported file changes its state.
    EXPECT_EQ(pliki(), "stary.txt 1 | dane.txt 2");

    const std::optional<qint32> drugi = p.NastepnyPlik(&uzyty);
    ASSERT_TRUE(drugi);
    EXPECT_NE(*drugi, *pierwszy);
    EXPECT_FALSE(uzyty);
    EXPECT_EQ(p.Eksportuj(*drugi, nagl).Dodane, 1);
    // Both files are used by now, so the call falls back to the newest and says so through
    // 'uzyty'.
    EXPECT_EQ(p.NastepnyPlik(&uzyty), pierwszy);
    EXPECT_TRUE(uzyty);
}

// The database refuses the second line of the file after the first could already have been
// written. No entry may stay and the file must keep state 1, so that the same export can be
// repeated without doubling the water.
TEST_F(PlikiPoczekalniTest, FailedExportAddsNoEntryAndLeavesTheFileNew)
{
    artykul("Woda", "5901234123457");
    artykul("Sok", "5901234123464");
    const qint32 nagl = otworz(1);
    TPoczekalnia p = poczekalnia();
    const qint32 plik = p.ImportujDane(QStringLiteral("dane.txt"), linia("Woda", "5901234123457", "3") + "\n"
                                                                       + linia("Sok", "5901234123464", "2"));
    // The trigger lets every row through except the one for "Sok", so the failure comes in the
    // middle of the export.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as"
                        " $$ begin if new.poztownazwa = 'Sok' then raise exception 'count refused'; end if;"
                        " return new; end $$;"
                        "create trigger odmowa before insert on remstanpoliczony for each row execute function odmowa()"));
    EXPECT_ANY_THROW(p.Eksportuj(plik, nagl));
    EXPECT_EQ(rows("select count(*) from remstanpoliczony"), "0");
    EXPECT_EQ(pliki(), "dane.txt 1");
}

} // namespace
} // namespace vask::warehouse
