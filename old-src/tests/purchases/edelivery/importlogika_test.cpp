// The dialog's direct import without its window: what the search refuses
// and shows, the note's number and date taken into the receipt, the warnings
// and colours, the corrections of single positions and the acceptance's
// refusals and order.

#include "purchases/edelivery/importlogika.h"

#include "outsidefixture.h"

#include "core/ui/scriptedprompt.h"
#include "purchases/receipts/elekdostawa.h"

namespace vask::purchases {
namespace {

using test::kwota;

// The receipt editor as the import sees it.
struct FormaImportu : IFormaDostawy
{
    // One string for each position handed over, so the order, the amounts and the number of calls
    // are compared at once.
    QStringList pozycje; // "id ean quantity price value sale"
    QString nr;
    QDate data;
    // Set by a test to make the receipt look already filled, which the acceptance must refuse.
    bool maPozycje = false;
    int odswiezen = 0;
    bool DodajPozElektr(qint32 pozTowID, const QString &ean, Currency ilosc, Currency cenaZakN, Currency wartoscN,
                        Currency cenaSprzB) override
    {
        // The five texts go into one arg call and are put in together, so a percent sign inside
        // the barcode could not be taken for a place marker. Amounts are rounded to two decimals
        // here, so finer differences do not show.
        pozycje << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(pozTowID)
                       .arg(ean, ilosc.toDecimalString(2), cenaZakN.toDecimalString(2), wartoscN.toDecimalString(2),
                            cenaSprzB.toDecimalString(2));
        return true;
    }
    void Odswiez() override { ++odswiezen; }
    QString NrDokZak() const override { return nr; }
    void UstawNrDokZak(const QString &n) override { nr = n; }
    void UstawDateWyst(const QDate &d) override { data = d; }
    bool MaPozycje() const override { return maPozycje; }
};

class ImportBezposredniTest : public test::OutsideNotesTest
{
protected:
    // Builds an import with its source already chosen. The head office callback captures the
    // fixture and looks at bladCentrali on each call, so a test can make the connection fail, or
    // work again, after the object exists.
    std::unique_ptr<TImportBezposredni> import(int zrodlo)
    {
        auto i = std::make_unique<TImportBezposredni>(db(), stacja.get(), [this](QString &blad) -> TRegAccess * {
            if (!bladCentrali.isEmpty()) {
                blad = bladCentrali;
                return nullptr;
            }
            return centrala.get();
        });
        // The connection and the dialect are replaced before the source is set. The queries run on
        // tables in a PostgreSQL cluster, so they have to be written in its dialect.
        i->NowePolaczenie = [this] { return polaczenie(); };
        i->Dialekt = TDialektZewn::PostgreSql;
        i->UstawZrodlo(zrodlo);
        return i;
    }
    vask::test::ScriptedPrompt prompt;
    QString bladCentrali;
    FormaImportu forma;
};

TEST_F(ImportBezposredniTest, TheSearchNeedsTwoCharactersAndShowsAFailedConnection)
{
    standInWFMag();
    auto i = import(ziWFMag);
    // Trimmed, " f " is one character. The search stops before any connection is tried, and
    // silently: no connection string was given and no prompt appeared.
    EXPECT_FALSE(i->Szukaj(QStringLiteral(" f ")));
    EXPECT_TRUE(given.isEmpty());
    EXPECT_TRUE(prompt.texts.isEmpty());

    bladCentrali = QStringLiteral("brak profilu");
    EXPECT_FALSE(i->Szukaj(QStringLiteral("fv12")));
    // The head office comes first, so its error has to be cleared before the second search can get
    // as far as the warehouse database, whose connection string now leads nowhere.
    bladCentrali.clear();
    standIn = QStringLiteral("Driver={PostgreSQL Unicode};Servername=/nonexistent;Port=1;Database=x;Uid=u;Pwd=x;");
    EXPECT_FALSE(i->Szukaj(QStringLiteral("fv12")));
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Błąd połączenia z Centrtalą.  brak profilu"));
    // The driver's own words follow the prefix and differ between systems, so only the beginning
    // is compared; the length check proves that some reason was added.
    EXPECT_TRUE(prompt.texts[1].startsWith(QStringLiteral("Błąd połączenia z bazą Wf-Mag.  "))) << prompt.texts[1].toStdString();
    EXPECT_GT(prompt.texts[1].size(), QStringLiteral("Błąd połączenia z bazą Wf-Mag.  ").size());
    EXPECT_EQ(prompt.captions, (QStringList{QStringLiteral("Uwaga"), QStringLiteral("Uwaga")}));
    EXPECT_EQ(prompt.icons, (QList<Prompt::Icon>{Prompt::Critical, Prompt::Critical}));

    // The broken connection string is still in force for the other source. "WZ" has just the two
    // characters a search needs, so it reaches the connection and fails there.
    auto s = import(ziStudioSystem);
    EXPECT_FALSE(s->Szukaj(QStringLiteral("WZ")));
    EXPECT_TRUE(prompt.texts.last().startsWith(QStringLiteral("Błąd połączenia z bazą Studio System. ")));
}

TEST_F(ImportBezposredniTest, AWFMagNoteIsFetchedCorrectedAndHandedOverLastNameFirst)
{
    standInWFMag();
    auto i = import(ziWFMag);
    // The whole number narrows the search to one note, where "fv12" finds two; row 0 below is
    // therefore certain to be this one.
    ASSERT_TRUE(i->Szukaj(QStringLiteral("fv 12/2024")));
    ASSERT_EQ(i->Dokumenty().RecordCount(), 1);
    EXPECT_FALSE(i->PokazujePozycje());
    // Accepting before the positions are fetched.
    EXPECT_FALSE(i->Zatwierdz(forma));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Pobierz pozycje dokumentu"));

    ASSERT_TRUE(i->Pobierz(0, forma));
    EXPECT_EQ(forma.nr, QStringLiteral("FV 12/2024"));
    EXPECT_TRUE(i->PokazujePozycje());
    EXPECT_EQ(i->Informacja(), QStringLiteral("Wartość brutto: 43,33   Wartość netto zakupu: 9,69"));
    EXPECT_TRUE(i->BrakArtykulow());
    EXPECT_TRUE(i->RozneCeny());
    // The bars cost 3,00 net, 3,69 with 23 % tax, against a sale price of 2,50. The water costs
    // about 1,51 gross and passes that check, but sells at 2,50 in one row and 30,00 in the other.
    EXPECT_TRUE(i->CenyZakupuWieksze());
    // The unknown, the two bars bought above their price, the water at two prices.
    EXPECT_EQ((QStringList{i->Kolor(0), i->Kolor(1), i->Kolor(2), i->Kolor(3), i->Kolor(4)}),
              (QStringList{QStringLiteral("#FF7777"), QStringLiteral("#FF5500"), QStringLiteral("#FF5500"),
                           QStringLiteral("#7777FF"), QStringLiteral("#7777FF")}));

    // Emptied so that the lists compared below hold just the two refusals that follow.
    prompt.texts.clear();
    prompt.captions.clear();
    forma.maPozycje = true;
    // Both reasons to refuse are present now, the filled receipt and the prices. Only the first is
    // shown, so the receipt is checked before the prices.
    EXPECT_FALSE(i->Zatwierdz(forma));
    forma.maPozycje = false;
    EXPECT_FALSE(i->Zatwierdz(forma));
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("PZ zawiera już pozycje."),
                                         QStringLiteral("Cena zakupu jest większa niż cena sprzedaży ! ")}));
    EXPECT_EQ(prompt.captions, (QStringList{QStringLiteral("Pobieranie dokumentu z Wf-Mag"),
                                            QStringLiteral("Pobieranie dokumentu z Wf-Mag")}));

    // Without an article no edit; the bars bought at 1,00 net (1,23 gross at 23 %).
    EXPECT_FALSE(i->MoznaEdytowac(0));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Przypisz pozycje do artykułu."));
    // The arguments after the row are quantity, gross sale price and net purchase price; the gross
    // purchase price is worked out from the net one.
    for (int r : {1, 2})
        i->ZapiszEdycje(r, kwota("1"), kwota("2.5"), kwota("1"));
    EXPECT_EQ(i->Modul()->Kwota(1, QStringLiteral("ZAKUP_CENA_BRUTTO")), kwota("1.23"));
    EXPECT_FALSE(i->CenyZakupuWieksze());
    // A zero quantity writes nothing.
    i->ZapiszEdycje(3, Currency(), kwota("2.5"), kwota("9"));
    // The price stays 1,23 and not the 9 passed in: a zero quantity discards the whole edit,
    // prices included.
    EXPECT_EQ(i->Modul()->Kwota(3, QStringLiteral("ZAKUP_CENA_NETTO")), kwota("1.23"));
    // The water at one price: no more duplicates.
    i->ZapiszEdycje(4, kwota("1"), kwota("2.5"), kwota("1.23"));
    // Row 4 goes from 30,00 to 2,50, the price of row 3, so the article has one price again and
    // the row loses its colour.
    EXPECT_FALSE(i->RozneCeny());
    EXPECT_EQ(i->Kolor(4), QString());

    // The note is on a receipt already: the question, then the positions.
    exec("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok) values (1, 1, 'PZ 1', 'fv 12-2024')");
    // The receipt just inserted writes the number as "fv 12-2024"; it still counts as the same
    // note. Answering no must leave the receipt untouched.
    prompt.answer = Prompt::No;
    EXPECT_FALSE(i->Zatwierdz(forma));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Dokument: FV 12/2024 jest już przyjęty na magazyn. Czy pomimo "
                                                  "tego chcesz przepisać pozycje do PZ ?"));
    prompt.answer = Prompt::Yes;
    ASSERT_TRUE(i->Zatwierdz(forma));
    EXPECT_EQ(i->RodzajDostawy(), tedWFMag);
    // The order is by the note's own names, descending, and not the grid turned round: the water
    // of row 3 (2 pieces, 2 x 1,23 = 2,46) comes before that of row 4. The row without an article
    // is left out and does not block the acceptance.
    EXPECT_EQ(forma.pozycje, (QStringList{QStringLiteral("1 5901234123457 2.00 1.23 2.46 2.50"),
                                          QStringLiteral("1 5901234123457 1.00 1.23 1.23 2.50"),
                                          QStringLiteral("2 5900000000039 1.00 1.00 1.00 2.50"),
                                          QStringLiteral("2 5900000000039 1.00 1.00 1.00 2.50")}));
    // One refresh for the whole note, not one for each of its four positions.
    EXPECT_EQ(forma.odswiezen, 1);

    // The unknown position assigned, then dropped.
    i->Przypisz(0, 2, QStringLiteral("Baton"));
    // The acceptance has not consumed the rows, so they can still be assigned and dropped: five
    // become four.
    EXPECT_FALSE(i->BrakArtykulow());
    i->Usun(0);
    EXPECT_EQ(i->Modul()->Pozycje().RecordCount(), 4);
}

TEST_F(ImportBezposredniTest, AStudioSystemNoteLeavesOutWhatRoundsToNoPiece)
{
    standInSS();
    stacja->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DostawaElektronicznaSoftwareStudioPominCeneSprzedazy"),
                      true);
    // The setting that drops sale prices is written before the import is built, so it is in force
    // for the whole run.
    auto i = import(ziStudioSystem);
    ASSERT_TRUE(i->Szukaj(QStringLiteral("wz 7")));
    QStringList kroki;
    ASSERT_TRUE(i->Pobierz(0, forma, [&kroki](const QString &k) { kroki << k; }));
    // The callback receives the whole progress text each time, one dot longer, so a caller can
    // replace its label instead of appending to it.
    EXPECT_EQ(kroki, (QStringList{QStringLiteral("."), QStringLiteral(".."), QStringLiteral("...")}));
    EXPECT_EQ(forma.nr, QStringLiteral("WZ 7/2024"));
    EXPECT_EQ(forma.data, QDate(2024, 3, 10));
    // All three positions are counted, but only the one that rounds to whole pieces enters the
    // values: 2 pieces bought at 4,01 make 8,02.
    EXPECT_EQ(i->Informacja(), QStringLiteral("Ilość poz: 3  Wartość brutto: 10,00   Wartość netto zakupu: 8,02"));
    EXPECT_FALSE(i->BrakArtykulow());
    ASSERT_TRUE(i->Zatwierdz(forma));
    EXPECT_EQ(i->RodzajDostawy(), tedSoftwareStudio);
    // The hotel's water only, without its sale price.
    EXPECT_EQ(forma.pozycje, QStringList{QStringLiteral("1 5901234123457 2.00 4.01 8.02 0.00")});
}

} // namespace
} // namespace vask::purchases
