// The handheld reader's exchange: upload.txt as the loader takes it, the
// fixed columns read back from download.txt and from a chosen file, and the
// counts merged into the stocktaking's lines.

#include "remanentfixture.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "warehouse/stocktaking/czytnikrem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vask::warehouse {
namespace {

using remtest::RemanentTest;
using vask::test::C;

// Each field is cut or filled with blanks to its width and the four are joined by commas: 16 + 13
// + 5 + 5 and three commas make the 42 checked for each line. The upload has the price before the
// quantity; the count lines that come back have them the other way round.
TEST(CzytnikPliki, AnUploadLineIsItsFieldsCutOrPaddedToTheirWidths)
{
    const TSzerokosciCzytnika w;
    struct Przypadek
    {
        const char *nazwa, *ean, *cena, *ilosc, *linia;
    };
    // The cut ignores what the value means: a barcode of 14 digits loses its last one, 123456
    // becomes 12345, and 12345,5 loses its decimal. An empty barcode or quantity becomes blanks,
    // so the columns after it do not shift.
    const Przypadek przypadki[] = {
        {"CocaCola 05l", "5900001", "450", "24", "CocaCola 05l    ,5900001      ,450  ,24   "},
        {"Bardzo dluga nazwa towaru", "59000012345678", "123456", "12345,5",
         "Bardzo dluga naz,5900001234567,12345,12345"},
        {"Woda", "", "0", "", "Woda            ,             ,0    ,     "},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const QString l = LiniaDoCzytnika(w, QString::fromUtf8(c.nazwa), QString::fromUtf8(c.ean),
                                          QString::fromUtf8(c.cena), QString::fromUtf8(c.ilosc));
        EXPECT_EQ(l, QString::fromUtf8(c.linia));
        EXPECT_EQ(l.size(), 42);
    }
    // The file is in Windows-1250, where ł is the single byte B3, and each line ends in CR LF, the
    // last one too.
    EXPECT_EQ(PlikDoCzytnika({QStringLiteral("a"), QStringLiteral("ł")}), QByteArray("a\r\n\xB3\r\n"));
    // The decimal sign is a comma, and a whole number has no decimals. Without a quantity the text
    // is empty, which the line then fills with blanks.
    EXPECT_EQ(IloscDoCzytnika(C("2.5")), QStringLiteral("2,5"));
    EXPECT_EQ(IloscDoCzytnika(C("12")), QStringLiteral("12"));
    EXPECT_EQ(IloscDoCzytnika(std::nullopt), QString());
}

// zPliku decides how the price is read. In the reader's own download the point is dropped, so
// 12.99 becomes 1299 hundredths; in a chosen file it becomes a comma, so 2.50 becomes 2,50.
TEST(CzytnikPliki, CountLinesAreReadByTheirColumns)
{
    const TSzerokosciCzytnika w;
    struct Przypadek
    {
        const char *linia;
        bool zPliku;
        int pola;
        const char *ean, *ilosc, *cena;
    };
    // name 1-16, barcode 18-30, quantity 32-36, price 38-42
    const Przypadek przypadki[] = {
        {"CocaCola        ,5900001      ,   12,12.99", false, 4, "5900001", "  12", "1299"},
        {"CocaCola        ,5900001      ,   12, 2.50", true, 4, "5900001", "  12", "2,50"},
        {"CocaCola        ,5900001      ,  2.5,    ,", true, 4, "5900001", " 2,5", ""},
        {"CocaCola        ,5900001      ,   7,", true, 3, "5900001", "  7", ""},
        {"CocaCola        ,5900001", false, 2, "5900001", "", ""},
        {"CocaCola", false, 1, "", "", ""},
        {"                ", false, 0, "", "", ""},
        {"Woda            ,5901111      ,    3,  ,", true, 4, "5901111", "   3", ""},
    };
    // Pola counts the fields a line reaches: 2 when it stops after the barcode, 0 when it is
    // blank. The quantity loses one leading blank, "   12" giving "  12", and a comma that falls
    // inside its column is dropped, as in "   7,".
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.linia);
        const TLiniaCzytnika l = CzytajLinie(QString::fromUtf8(c.linia), w, c.zPliku);
        EXPECT_EQ(l.Pola, c.pola);
        EXPECT_EQ(l.EAN, QString::fromUtf8(c.ean));
        EXPECT_EQ(l.Ilosc, QString::fromUtf8(c.ilosc));
        EXPECT_EQ(l.Cena, QString::fromUtf8(c.cena));
    }
    // Leading blanks and a decimal comma are accepted. "2.5" is refused, which does no harm to
    // count lines because CzytajLinie has already turned the point into a comma.
    EXPECT_EQ(LiczbaCzytnika(QStringLiteral("  12")), C("12"));
    EXPECT_EQ(LiczbaCzytnika(QStringLiteral("2,50")), C("2.5"));
    // An empty text, a letter, a lone comma and five decimals give no value at all rather than 0,
    // so the caller can tell a bad number from a zero.
    for (const char *zly : {"", "2.5", "12a", ",", "1,23456"})
        EXPECT_FALSE(LiczbaCzytnika(QString::fromLatin1(zly))) << zly;
    // The literal is in two parts because a hex escape takes in all hex digits that follow, and
    // the "a" would join the \xBF. The byte order mark is dropped, CR LF and LF both end a line,
    // and the last line needs no ending.
    EXPECT_EQ(LinieZPliku(QByteArray("\xEF\xBB\xBF" "a\r\nb\nc")), (QStringList{"a", "b", "c"}));
    // Without the mark the bytes are taken as Windows-1250, the code page PlikDoCzytnika writes.
    EXPECT_EQ(LinieZPliku(QByteArray("\xB3\r\n")), QStringList{QStringLiteral("ł")});
}

// Adds a temporary exchange folder to the stocktaking fixture, and a reader whose summaries land
// in podsumowania. Its other messages and the replace, add or skip answers go through widok.
class CzytnikRemTest : public RemanentTest
{
protected:
    void SetUp() override
    {
        RemanentTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cola's 6-pack code.
        exec(QStringLiteral("update kodkreskowy set ilosc = 6 where kodkresk = '5900003'"));
        // These two pieces are the cola's book quantity in the tests below; the water gets no
        // batch here.
        test::addBatch(db(), {.PozTowId = 10, .Ilosc = C("2"), .DataPowstania = QDateTime(QDate(2024, 2, 1), QTime(8, 0)),
                              .MagazynId = 1, .CenaSprzedazy = 450});
        // File names are simply appended to the folder, so it must end in a slash.
        folder = dir.path() + QLatin1Char('/');
    }

    // Each call builds a new reader and destroys the one before, so a reference from an earlier
    // call must not be kept. With ceny set, prices read with the counts are taken over into the
    // lines.
    TCzytnikRemanentu &czytnik(bool ceny = false)
    {
        TImportSrodowisko env;
        env.FolderWymiany = folder;
        env.CenyZKolektora = ceny;
        env.Czytnik.folder = QStringLiteral("C:\\vask\\ap");
        env.Podsumowanie = [this](const QString &t) { podsumowania << t; };
        modul();
        m_czytnik = std::make_unique<TCzytnikRemanentu>(db(), widok, *rem, env);
        return *m_czytnik;
    }
    void plik(const QString &nazwa, const QStringList &linie)
    {
        // Opening for writing only empties an existing file, so a second call replaces its
        // content. A failed assertion leaves only this helper, not the test that called it.
        QFile f(folder + nazwa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlikDoCzytnika(linie));
    }
    // Lays a count line out in the reader's columns: for "777", "4" and "1.00" the barcode is
    // filled to 13 on the right, and the numbers become "    4" and " 1.00". Longer values are not
    // cut and would push the later columns out of place.
    static QString linia(const char *ean, const char *ilosc, const char *cena = "")
    {
        return QStringLiteral("Towar           ,%1,%2,%3")
            .arg(QString::fromLatin1(ean).leftJustified(13), QString::fromLatin1(ilosc).rightJustified(5),
                 QString::fromLatin1(cena).rightJustified(5));
    }

    QTemporaryDir dir;
    QString folder;
    QStringList podsumowania;
    std::unique_ptr<TCzytnikRemanentu> m_czytnik;
};

// The five lines are the cola's three codes and the water's two; the chocolate belongs to another
// group and is left out.
TEST_F(CzytnikRemTest, UploadHasOneLinePerBarcodeOfTheGroup)
{
    const qint32 nagl = otworz(1);
    ASSERT_TRUE(czytnik().PrzygotujPlikDoCzytnika(nagl));
    QFile f(folder + QStringLiteral("upload.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dane = f.readAll();
    EXPECT_TRUE(dane.endsWith("\r\n"));
    // Only the final CR LF is taken off before the split, so the lines before the last still end
    // in CR, which the width check allows for.
    const QList<QByteArray> linie = dane.left(dane.size() - 2).split('\n');
    ASSERT_EQ(linie.size(), 5);
    for (const QByteArray &l : linie)
        EXPECT_EQ(l.endsWith('\r') ? l.size() - 1 : l.size(), 42) << l.constData();
    EXPECT_EQ(linie[0], QByteArray("CocaCola 05l    ,5900001      ,450  ,2    \r"));
    // The water has no stock, and its quantity is left blank instead of 0.
    EXPECT_EQ(linie[3], QByteArray("Woda            ,5901111      ,200  ,     \r"));
}

// A count goes to the line of the goods whichever of their codes was read: the pack's code is
// 5900003, yet the row keeps 5900001.
TEST_F(CzytnikRemTest, DownloadCountsMergeIntoTheLines)
{
    const qint32 nagl = otworz();
    // A 6-pack read as 2: 12 counted, agreed as the book is 2; a price
    // "12.99" is 1299 hundredths; an unknown code goes on a line of its own.
    plik(QStringLiteral("download.txt"), {linia("5900003", "2", "12.99"), linia("5901111", "2"),
                                          linia("777", "4", "1.00"), QStringLiteral("   "), linia("", "9")});
    czytnik(true).WczytajDaneZCzytnika(nagl);
    // The download is deleted once read, so the same counts are not merged a second time.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("download.txt")));
    // The water's price column was blank, so it keeps 200. The chocolate was not read and stays
    // null, which differs from a count of 0. The blank line and the one without a barcode leave no
    // row.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, ean, iloscewid, iloscakt, uzgodnione, cenajed from pozrem"
                                  " where naglremid = %1 order by poztowid, ean").arg(nagl)),
              "0 777 0.0000 4.0000 0 100.0000 | 10 5900001 2.0000 12.0000 1 1299.0000"
              " | 11 5901111 0.0000 2.0000 0 200.0000 | 12 5900012 0.0000 null 0 600.0000");
    EXPECT_EQ(podsumowania, QStringList{QStringLiteral("Lista nieznanych kodów kreskowych:\n777")});
    EXPECT_EQ(widok.pokazane, QStringList{QStringLiteral("Dodawanie zakończone")});

    // Read again: a counted line asks; "Dodaj" adds, "Pomiń" keeps; the
    // unknown code asks as well.
    widok.pokazane.clear();
    // One answer for each question, in the order of the file: 1 adds, 3 skips, 2 replaces. The
    // cola goes from 12 to 14, the water keeps its 2, and 777 goes from 4 to 1.
    widok.wybory = {1, 3, 2};
    plik(QStringLiteral("download.txt"), {linia("5900001", "2"), linia("5901111", "5"), linia("777", "1")});
    czytnik().WczytajDaneZCzytnika(nagl);
    ASSERT_EQ(widok.pytania.size(), 3);
    EXPECT_EQ(widok.pytania[0], QStringLiteral("CocaCola 05l już występuje w remanencie!\nCzy chcesz starą wartość "
                                               "zastąpić, dodać do nowej, czy też ją zostawić?"));
    EXPECT_EQ(widok.pytania[2], QStringLiteral("Towar o kodzie 777 już występuje w remanencie!\nCzy chcesz starą "
                                               "wartość zastąpić, dodać do nowej, czy też ją zostawić?"));
    EXPECT_EQ(rows(QStringLiteral("select poztowid, iloscakt, uzgodnione from pozrem where naglremid = %1"
                                  " and iloscakt is not null order by poztowid").arg(nagl)),
              "0 1.0000 0 | 10 14.0000 1 | 11 2.0000 0");
}

TEST_F(CzytnikRemTest, AnUnknownCodeOfAnotherDayKeepsItsCountOnAdd)
{
    const qint32 nagl = otworz();
    nieznana(nagl, "777", "5");
    // Dated to another day, the line keeps its 5 and the 3 read now is not added, although the
    // answer is to add.
    exec(QStringLiteral("update pozrem set dataodczytu = '2024-03-04' where ean = '777'"));
    widok.wybory = {1};
    plik(QStringLiteral("download.txt"), {linia("777", "3")});
    czytnik().WczytajDaneZCzytnika(nagl);
    EXPECT_EQ(rows(QStringLiteral("select iloscakt from pozrem where ean = '777'")), "5.0000");
    // The same on the day of its reading adds.
    exec(QStringLiteral("update pozrem set dataodczytu = '2024-03-05' where ean = '777'"));
    widok.wybory = {1};
    // The first read removed the file, so it has to be written again.
    plik(QStringLiteral("download.txt"), {linia("777", "3")});
    czytnik().WczytajDaneZCzytnika(nagl);
    // With the date of the 5th the same answer gives 5 + 3 = 8.
    EXPECT_EQ(rows(QStringLiteral("select iloscakt from pozrem where ean = '777'")), "8.0000");
}

// The chocolate is known but outside group 1. It is named among the removed products and must not
// turn up as an unknown code either, so the query looks for a row by goods id and by barcode.
TEST_F(CzytnikRemTest, AGroupCountRejectsGoodsOfOtherGroups)
{
    const qint32 nagl = otworz(1);
    plik(QStringLiteral("download.txt"), {linia("5900012", "3")});
    czytnik().WczytajDaneZCzytnika(nagl);
    EXPECT_EQ(podsumowania, QStringList{QStringLiteral("Produkty usunięte:\nCzekolada")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozrem where poztowid = 12 or ean = '5900012'")), "0");
}

TEST_F(CzytnikRemTest, TheChecksOfTheExchangeStopItBeforeAnyFile)
{
    const qint32 nagl = otworz();
    // 0 stands for no stocktaking chosen.
    EXPECT_FALSE(czytnik().MoznaWyslac(0));
    EXPECT_TRUE(czytnik().MoznaWyslac(nagl));
    ASSERT_TRUE(rem->ZamknijRemanent(nagl));
    EXPECT_FALSE(czytnik().MoznaWyslac(nagl));
    EXPECT_FALSE(czytnik().MoznaOdebrac(nagl));
    // Only refusals speak: the accepted call adds no text, so the three messages match the three
    // refusals, in their order.
    EXPECT_EQ(widok.pokazane, (QStringList{QStringLiteral("Najpierw należy stworzyć remanent!"),
                                           QStringLiteral("Nie można wysyłać danych dot. zamkniętego remanentu!"),
                                           QStringLiteral("Nie można pobieraæ danych do zamkniętego remanentu!")}));
}

TEST_F(CzytnikRemTest, AChosenFileIsReadWithItsOwnNumbersAndSummary)
{
    const qint32 nagl = otworz();
    dostawa(1, 11, 1, "300", "1", "2");     // the water's first receipt: 1.50 a piece
    // Each line meets a different fate. The first is good, the second has no quantity, the third
    // has a usable quantity with an unreadable price, and the fourth is too short to reach the
    // barcode.
    plik(QStringLiteral("plik.txt"), {linia("5900001", "12", "2.50"), linia("5901111", "", ""),
                                      linia("888", "1,", ","), QStringLiteral("krotka")});
    czytnik(true).OdbierzDaneZPliku(nagl, folder + QStringLiteral("plik.txt"));
    // The price 2.50 is stored as 2.5 here, where the reader's download gave hundredths. The water
    // is now counted as 0 and keeps its price; 888 is stored with 1 piece and a price of 0.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, ean, iloscakt, cenajed from pozrem where iloscakt is not null"
                                  " order by poztowid")),
              "0 888 1.0000 0.0000 | 10 5900001 12.0000 2.5000 | 11 5901111 0.0000 200.0000");
    ASSERT_EQ(podsumowania.size(), 1);
    EXPECT_EQ(podsumowania[0].split(QLatin1Char('\n')),
              (QStringList{"Podsumowanie importu remanentu", "==============================", "",
                           "Produkty z błędnymi ilościami, które zostały wyzerowane:", "#2: Towar, 5901111, , ", "",
                           "Lista nieznanych kodów kreskowych:", "888", "", "Produkty błędne:", "#3: Towar, 888,   1, ",
                           "#4: krotka, , , ", "", "Przetworzono: 4 / 4 elementów", "Dodawanie zakończone"}));
    // The parts of a journal entry are separated by " | ", and the second names the operation.
    EXPECT_EQ(dziennik.value(0).section(QStringLiteral(" | "), 1, 1), QStringLiteral("Operacja: Import z pliku"));
    EXPECT_TRUE(dziennik.value(0).endsWith(QStringLiteral("Przetworzono: 4 / 4 elementów z pliku ") + folder
                                           + QStringLiteral("plik.txt")));
}

TEST_F(CzytnikRemTest, ALineThatFailsStopsTheFileWithTheLinesBeforeItKept)
{
    const qint32 nagl = otworz();
    modul();
    // A code field 40 wide: line 4's code is longer than the line's column,
    // so its insert is refused.
    TImportSrodowisko e2;
    e2.FolderWymiany = folder;
    e2.Czytnik.eanWidth = 40;
    e2.Podsumowanie = [this](const QString &t) { podsumowania << t; };
    QStringList linie;
    // The codes run from 7001 to 7010, with forty nines in place of the fourth. Each is filled to
    // 40 so that the quantity falls into its column under the wider setting.
    for (int i = 1; i <= 10; ++i)
        linie << QStringLiteral("Towar           ,%1,    1")
                     .arg((i == 4 ? QString(40, QLatin1Char('9')) : QString::number(7000 + i)).leftJustified(40));
    plik(QStringLiteral("plik.txt"), linie);
    // Made by hand because czytnik() has no way to change the barcode's width.
    TCzytnikRemanentu wide(db(), widok, *rem, e2);
    wide.OdbierzDaneZPliku(nagl, folder + QStringLiteral("plik.txt"));
    EXPECT_EQ(rows(QStringLiteral("select string_agg(ean, ',' order by ean) from pozrem where poztowid = 0")),
              "7001,7002,7003");
    EXPECT_EQ(widok.pokazane.value(0), QStringLiteral("Nie udało się dodać produktów"));
    // A broken import writes two journal entries. Only the first tells how far it got, 3 / 10; the
    // closing entry and the summary say 10 / 10.
    ASSERT_EQ(dziennik.size(), 2);
    EXPECT_TRUE(dziennik[0].contains(QStringLiteral("Operacja: Import z pliku przerwany")));
    EXPECT_TRUE(dziennik[0].endsWith(QStringLiteral("Przetworzono: 3 / 10 elementów z pliku ") + folder
                                     + QStringLiteral("plik.txt")));
    EXPECT_TRUE(dziennik[1].endsWith(QStringLiteral("Przetworzono: 10 / 10 elementów z pliku ") + folder
                                     + QStringLiteral("plik.txt")));
    ASSERT_EQ(podsumowania.size(), 1);
    EXPECT_TRUE(podsumowania[0].contains(QStringLiteral("Przetworzono: 10 / 10 elementów")));
}

// The export outside a stocktaking: the ticked kinds (none: 2 and 4), one
// line per barcode, a goods item without any price at 0; the reader's
// missing settings written when the module is made.
TEST_F(CzytnikRemTest, TheGoodsExportSendsTheChosenKinds)
{
    // One article without price or barcode for each of the two choices below. Their index is
    // filled in, yet it does not take the barcode's place in the line.
    test::addGoods(db(), {.ID = 20, .Nazwa = "Zestaw", .IndTow = "K20", .CenaSprzedazy = 0, .TypPozTow = 16});
    test::addGoods(db(), {.ID = 21, .Nazwa = "Olej 1L", .IndTow = "P21", .CenaSprzedazy = 0, .TypPozTow = 4});
    TRegAccess stanowisko(std::make_shared<FixedSession>(db()));
    // The reader's settings are kept under this path, so it must be set before the module is made
    // and writes their defaults.
    ASSERT_TRUE(stanowisko.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), false));
    TdmKomunikacja dm(db(), stanowisko, folder);
    EXPECT_EQ(stanowisko.ReadString(QStringLiteral("Czytnik"), QStringLiteral("DlugoscNazwy"), QString()),
              QStringLiteral("16"));
    struct Przypadek
    {
        QList<qint32> rodzaje;
        QStringList poczatki;
    };
    // Goods without a barcode still get one line, with that column blank. The list of kinds
    // selects but does not sort: {16, 8} gives "Mycie" before "Zestaw", which is of kind 16.
    const Przypadek przypadki[] = {
        {{}, {"CocaCola 05l    ,5900001", "CocaCola 05l    ,5900002", "CocaCola 05l    ,5900003",
              "Woda            ,5901111", "Woda            ,5901112", "Czekolada       ,5900012",
              "Olej 1L         ,             ,0    ,     "}},
        {{16, 8}, {"Mycie           ,             ,2000 ,     ", "Zestaw          ,             ,0    ,     "}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.rodzaje.size());
        QString blad;
        ASSERT_TRUE(dm.PrzygotujPlikDoCzytnika(c.rodzaje, &blad)) << blad.toStdString();
        QFile f(folder + QStringLiteral("upload.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linie = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Fatal, because the loop below indexes the expected list by line. An exact count in the
        // second round also shows that upload.txt is written anew and not extended.
        ASSERT_EQ(linie.size(), c.poczatki.size()) << linie.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < linie.size(); ++i) {
            EXPECT_TRUE(linie[i].startsWith(c.poczatki[i])) << linie[i].toStdString();
            EXPECT_EQ(linie[i].size(), 42);
        }
    }
}

} // namespace
} // namespace vask::warehouse
