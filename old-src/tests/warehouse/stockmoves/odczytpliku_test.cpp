/*
 * Checks the path from an inventory reader's file to stock corrections, and the refusals that come
 * before a correction is confirmed. CzytajPlikCzytnika is tested alone on bytes; OdczytPliku then
 * reads real files in a temporary directory, matches barcodes against the test database, turns
 * counts into the module's positions and writes rejected lines back. The fixture's ui object
 * stands in for the user: tests set its answers before the call that asks and read its messages
 * afterwards. The dialog logic classes are driven directly, without a window.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/korstmagdialogi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vask::warehouse::test {
namespace {

TEST(PlikCzytnika, FieldsByTheirNumbers)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *dane;
        TUstawieniaCzytnika u;
        const char *oczekiwane; // code:quantity:price per line, then "!n" for a broken line
    };
    const Przypadek przypadki[] = {
        {"defaults", ",5901234123457,3,250\r\n", {}, "5901234123457:3.0000:2.5000"},
        {"blanks and empty lines", "  \r\n , 590 ,  2 , 199 \r\n\r\n", {}, "590:2.0000:1.9900"},
        {"unreadable numbers count 0", ",590,abc,\r\n", {}, "590:0.0000:0.0000"},
        {"decimal comma splits at the default separator", ",590,1,5,100\r\n", {}, "590:1.0000:0.0500"},
        {"own separator and fields", "590;1,5;12,5\n", {QLatin1Char(';'), 1, 2, 3}, "590:1.5000:0.1300"},
        {"no barcode stops the reading", ",590,1,1\n,,2,2\n,591,1,1\n", {}, "590:1.0000:0.0100 !2"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const TPlikCzytnika p = CzytajPlikCzytnika(QByteArray(c.dane), c.u);
        QStringList w;
        for (const TLiniaPlikuKorekty &l : p.Linie)
            w << QStringLiteral("%1:%2:%3").arg(l.KodKresk, l.Ilosc.toDecimalString(), l.Cena.toDecimalString());
        if (p.BlednaLinia)
            w << QStringLiteral("!%1").arg(p.BlednaLinia);
        EXPECT_EQ(w.join(QLatin1Char(' ')).toStdString(), c.oczekiwane);
    }
}

// A file cut anywhere keeps every whole line before the cut as the full file
// reads it; the cut line reads as the shorter line it has become.
TEST(PlikCzytnika, CutFileKeepsItsWholeLines)
{
    const QByteArray pelny = ",5901234123457,3,250\r\n,5900000000039,12,1999\r\n,5900000000022,4,100\r\n";
    const TPlikCzytnika wzor = CzytajPlikCzytnika(pelny, {});
    ASSERT_EQ(wzor.Linie.size(), 3);
    for (qsizetype n = 0; n <= pelny.size(); ++n) {
        SCOPED_TRACE(n);
        const QByteArray uciety = pelny.left(n);
        const TPlikCzytnika p = CzytajPlikCzytnika(uciety, {});
        // A line counts as whole only with its line feed. At n = 21 the cut falls between the
        // first CR and LF: cale is 0, yet one line is read, which is why the check below accepts
        // more lines than cale.
        const int cale = int(uciety.count('\n'));
        ASSERT_GE(p.Linie.size(), cale);
        for (int i = 0; i < cale; ++i) {
            EXPECT_EQ(p.Linie.at(i).KodKresk, wzor.Linie.at(i).KodKresk);
            EXPECT_EQ(p.Linie.at(i).Ilosc, wzor.Linie.at(i).Ilosc);
            EXPECT_EQ(p.Linie.at(i).Cena, wzor.Linie.at(i).Cena);
        }
        if (p.Linie.size() > cale) {
            EXPECT_EQ(p.Linie.last().Tekst.toUtf8(), uciety.mid(uciety.lastIndexOf('\n') + 1).trimmed());
        }
    }
}

TEST(KorStMagDialogi, QuantityDialogFollowsTheArticlesDecimals)
{
    TKorStMagEdLogika l;
    l.Otworz(Q("10"), Q("10"), 2);
    // A typed difference sets the target and a typed target sets the difference, both against the
    // stock of 10. With two decimals, -1.257 leads to 8.74.
    l.WpiszRoznice(Q("-1.257"));
    EXPECT_EQ(l.MaByc(), Q("8.74"));
    l.WpiszMaByc(Q("12.5"));
    EXPECT_EQ(l.Roznica(), Q("2.5"));
    l.WpiszMaByc(Q("10"));
    EXPECT_FALSE(l.Zatwierdz());
    EXPECT_EQ(l.Komunikat().toStdString(), "Wartość pola \"Różnica\" musi być różna od zera !");
}

TEST(KorStMagDialogi, CountedQuantityChecksAndCancel)
{
    using T = TTypOknaKorStMagEdIlosc;
    struct Przypadek
    {
        T typ;
        const char *jest, *naStart, *wpisane;
        const char *komunikat; // caption: text, empty when accepted
        bool anulowany;
    };
    // The direction is checked against the stock before an unchanged value is noticed: 5 against 5
    // is refused for ttoPrzychod, though it equals the opening value. Where the direction allows
    // it, an unchanged value is accepted but marked as cancelled, as with 3 opened at 3 under a
    // stock of 5.
    const Przypadek przypadki[] = {
        {T::ttoPrzychodRozchod, "5", "5", "-1", "Błąd: Ilość na magazynie nie może być ujemna !", false},
        {T::ttoPrzychod, "5", "5", "5", "Przychód: Ilość wprowadzona musi być większa od ilości magazynowej !", false},
        {T::ttoPrzychod, "5", "5", "7", "", false},
        {T::ttORozchod, "5", "5", "6", "Rozchód: Ilość wprowadzona musi być mniejsza od ilości magazynowej !", false},
        {T::ttORozchod, "5", "3", "3", "", true}, // unchanged from the opening
        {T::ttORozchod, "5", "3", "2", "", false},
        {T::ttoPrzychodRozchod, "5", "5", "5", "", true},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(std::string(c.jest) + " " + c.naStart + " " + c.wpisane);
        TKorStMagEdIloscLogika l;
        l.Otworz(Q(c.jest), Q(c.naStart), c.typ);
        l.WpiszMaByc(Q(c.wpisane));
        const bool ok = l.Zatwierdz();
        EXPECT_EQ(ok ? std::string() : (l.KomunikatTytul() + QStringLiteral(": ") + l.Komunikat()).toStdString(),
                  c.komunikat);
        if (ok) {
            EXPECT_EQ(l.WynikAnulowany(), c.anulowany);
        }
    }
}

class OdczytPlikuTest : public StockMovesTest
{
protected:
    void SetUp() override
    {
        StockMovesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Three codes that exist but must not lead to a position: 1111 belongs to a record under
        // TableID 1, 5050 to goods of TypPozTow 1 and 5151 to goods of TypPozTow 8.
        vask::test::addCode(db(), {.TableID = 1, .RecID = 5, .KodKresk = QStringLiteral("1111")});
        vask::test::addGoods(db(), {.ID = 50, .Nazwa = QStringLiteral("ON"), .VATID = 91, .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 51, .Nazwa = QStringLiteral("Mycie"), .VATID = 91, .TypPozTow = 8});
        vask::test::addCode(db(), {.TableID = 2, .RecID = 50, .KodKresk = QStringLiteral("5050")});
        vask::test::addCode(db(), {.TableID = 2, .RecID = 51, .KodKresk = QStringLiteral("5151")});
    }
    // Each call overwrites the same spis.txt. The file is closed when f goes out of scope, so its
    // content is written out before OdczytPliku opens it.
    QString plik(const QByteArray &tresc)
    {
        const QString p = dir.filePath(QStringLiteral("spis.txt"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
        return p;
    }
    static QByteArray czytaj(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
    }
    QTemporaryDir dir;
};

TEST_F(OdczytPlikuTest, CountsBecomePositionsAgainstTheBookStock)
{
    const QByteArray tresc = ",5901234123457,3,250\r\n,5900000000039,2,120\r\n,5900000000039,1,120\r\n"
                             ",5900000000022,4,100\r\n";
    const QString p = plik(tresc);
    auto m = modul();
    // Answers the price question for Baton: it sets the selling price to 3,50, and true accepts
    // it. Baton then carries UstawCeny 1, while Woda stays at 0.
    ui.ceny = {[](TKorStMagCenyDane &d) {
        EXPECT_EQ(d.CenaZakPN, 120); // the line's price: never received
        d.CenaSprzPN = 350;
        return true;
    }};
    m->OdczytPliku(p);
    // Woda: 10 in stock, 3 counted; Baton summed to 3, no batch yet; Olej equal to stock: dropped.
    QStringList w;
    for (int i = 0; i < m->Pozycje().Count(); ++i) {
        const TRecKorPoz &r = m->Pozycje().At(i).Rec;
        w << QStringLiteral("%1 %2->%3 %4/%5 %6").arg(r.Nazwa, r.Jest.toDecimalString(0), r.MaByc.toDecimalString(0))
                 .arg(r.CenaZakPN).arg(r.CenaSprzPN).arg(int(r.UstawCeny));
    }
    EXPECT_EQ(w.join(QStringLiteral(" | ")).toStdString(), "Woda 0,5 10->3 0/250 0 | Baton 0->3 120/350 1");
    EXPECT_EQ(m->Pozycje().At(1).ZakupNetto, Q("2.4")); // the first line's count x 1,20 zł
    EXPECT_EQ(czytaj(p), tresc); // nothing rejected: the file stays
    EXPECT_FALSE(QFile::exists(p + ".bak"));
    EXPECT_TRUE(ui.komunikaty.isEmpty()) << ui.komunikaty.join('\n').toStdString();
}

TEST_F(OdczytPlikuTest, RejectedLinesReplaceTheFileAndTheOriginalIsKept)
{
    // The first line has an unknown code and the next three use the codes set up for refusal; the
    // last is accepted, with 12 counted against 10 in stock.
    const QByteArray tresc = " ,9999,1,1 \r\n,1111,1,1\r\n,5050,1,1\r\n,5151,1,1\r\n,5901234123457,12,250\r\n";
    const QString p = plik(tresc);
    auto m = modul();
    m->OdczytPliku(p);
    ASSERT_EQ(m->Pozycje().Count(), 1);
    // Rejected lines are written back in their order and trimmed, each ending in CR LF, so the
    // blanks around the first one are gone; the .bak copy still has them.
    EXPECT_EQ(czytaj(p), ",9999,1,1\r\n,1111,1,1\r\n,5050,1,1\r\n,5151,1,1\r\n");
    EXPECT_EQ(czytaj(p + ".bak"), tresc);
    EXPECT_FALSE(QFile::exists(dir.filePath("~pis.txt")));
    ASSERT_EQ(ui.komunikaty.size(), 1);
    EXPECT_EQ(ui.komunikaty.at(0).toStdString(),
              "Informacja: Podczas przetwarzania danych część z nich okazała się błędna! Dane te zostały zapisane do "
              "pliku o nazwie " + p.toStdString());
    EXPECT_EQ(ui.czekaj, 0);
}

TEST_F(OdczytPlikuTest, BrokenLineAsksWhetherToDropWhatWasRead)
{
    for (const bool usun : {false, true}) {
        SCOPED_TRACE(usun);
        auto m = modul();
        // The question is asked inside OdczytPliku, so the answer is set first. Yes drops the line
        // already read, no keeps it.
        ui.odpowiedz = usun;
        m->OdczytPliku(plik(",5901234123457,3,250\r\n,,1,1\r\n"));
        EXPECT_EQ(m->Pozycje().Count(), usun ? 0 : 1);
        ASSERT_FALSE(ui.komunikaty.isEmpty());
        EXPECT_EQ(ui.komunikaty.last().toStdString(),
                  "Pytanie? Błąd odczytu zbioru danych! Czy usunąć wprowadzone dane?");
    }
}

TEST_F(OdczytPlikuTest, MissingFileChangesNothing)
{
    auto m = modul();
    pozycja(*m, 1, "3");
    m->OdczytPliku(dir.filePath(QStringLiteral("brak.txt")));
    EXPECT_EQ(m->Pozycje().Count(), 1);
    EXPECT_EQ(ui.komunikaty.join('|').toStdString(), "Informacja: Nie można odnaleźć wskazanego pliku danych!");
}

// The window's refusals come in their order, before the question.
TEST_F(StockMovesTest, CorrectionConfirmationRefusals)
{
    struct Przypadek
    {
        const char *nazwa;
        bool pozycja, zerowaDozwolona;
        int rodzaj;
        bool czasOk;
        const char *nrDecyzji;
        const char *komunikat;
    };
    // Each row removes the obstacle that stopped the row before, so the expected text shows which
    // check comes next. A kind of -1 means that none was chosen. The last row passes the checks
    // and ends at the question.
    const Przypadek przypadki[] = {
        {"empty list", false, false, -1, false, "", "Informacja: Nie wprowadzono żadnych pozycji korekty!"},
        {"zero price", true, false, -1, false, "", "Informacja: Cena zakupu nie może być zerowa!"},
        {"no kind", true, true, -1, false, "",
         "Informacja: Nie podano informacji o rodzaju korekty! Proszę zaznaczyć jedno z pól wyboru."},
        {"clock", true, true, 0, false, "",
         "Informacja: ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"},
        {"no decision", true, true, 0, true, "",
         "Informacja: Nie podano numeru decyzji/protokołu na podstawie której wykonano korektę!"},
        {"a dot passes", true, true, 0, true, ".", "Pytanie? Czy chcesz zatwierdzić wprowadzone korekty?"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TKorStMagSrodowisko e = srodowisko();
        e.PNZerowaCenaZakupu = c.zerowaDozwolona;
        e.CzasDokumentow = [&](const QDateTime &) { return c.czasOk; };
        TModKorStMag m(e);
        m.Uruchom();
        m.SetUI(&ui);
        ui.komunikaty.clear();
        // Answering no makes even the fully filled row return false, so nothing is saved in any
        // round and the count at the end stays 0.
        ui.odpowiedz = false;
        m.NrDecyzji = QString::fromLatin1(c.nrDecyzji);
        if (c.pozycja)
            pozycja(m, 3, "2");
        EXPECT_FALSE(m.ZatwierdzKorekte(c.rodzaj));
        ASSERT_FALSE(ui.komunikaty.isEmpty());
        EXPECT_EQ(ui.komunikaty.last().toStdString(), c.komunikat);
    }
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
}

TEST_F(StockMovesTest, KindOfCorrectionGivesItsMarks)
{
    auto m = modul();
    const char *oczekiwane[] = {"I/I", "N/N", "P/P", "A/A", "D/L", "D/L"};
    for (int r = 0; r < 6; ++r) {
        // The sixth round passes -1, no choice, and expects the same marks as kind 4: D in
        // RodzajRozch and L in RodzajPrzych.
        m->UstawRodzaj(r == 5 ? -1 : r);
        EXPECT_EQ((m->RodzajRozch + '/' + m->RodzajPrzych).toStdString(), oczekiwane[r]) << r;
    }
}

} // namespace
} // namespace vask::warehouse::test
