// The return-to-supplier dialogs' logic: the lock sweep, the chooser's checks
// and the correction form's lines and save, with every box scripted.

#include "purchases/receiptcorrections/korektapzfixture.h"

#include "purchases/receiptcorrections/korektapzdialogi.h"

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// The engine opens its form through the static hook TKorPZ::OknoKorekty(). The fixture points that
// hook at a lambda which builds a TKorPZIlosc and keeps it in 'formularz', so a test can drive the
// form after the chooser has returned.
class KorektaPZDialogiTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so each derived SetUp
        // has to check before it uses a half-built station.
        if (HasFatalFailure())
            return;
        TKorPZ::OknoKorekty() = [this](TKorPZ &k) { formularz = std::make_unique<TKorPZIlosc>(k, k.DokPrzychID()); };
    }
    void TearDown() override
    {
        // The form works on an engine, the engine on the database and 'reg', so it goes before the
        // base TearDown. The hook captures 'this' and has to be emptied before the fixture dies.
        formularz.reset();
        TKorPZ::OknoKorekty() = {};
        KorektaPZTest::TearDown();
    }
    TPZDoWyboru pz100()
    {
        const QList<TPZDoWyboru> l = PZDoWyboru(db(), std::nullopt);
        for (const TPZDoWyboru &p : l)
            if (p.ID == 100)
                return p;
        // ADD_FAILURE is used because the ASSERT macros need a void function. The caller goes on
        // with a default-built receipt and the test still fails.
        ADD_FAILURE() << "no receipt 100";
        return {};
    }
    // The editor answering 'ilosc' and keeping what it was shown.
    TKorPZIlosc::TEdytor edytor(std::optional<Currency> ilosc)
    {
        // 'ilosc' is captured by value, since the editor runs after edytor() has returned.
        // std::nullopt plays the cancelled editor.
        return [this, ilosc](const QString &nazwa, qint32, Currency pokazana, Currency max, qint32) {
            pokazane << QStringLiteral("%1 %2 %3").arg(nazwa, pokazana.toDecimalString(2), max.toDecimalString(2));
            return ilosc;
        };
    }

    std::unique_ptr<TKorPZIlosc> formularz;
    QStringList pokazane;
};

TEST_F(KorektaPZDialogiTest, TheSweepLocksOldReceiptsAndMovesTheLockDateOnlyForward)
{
    // Today is 2026-12-10: 30 days back is 2026-11-10 at midnight.
    przyjecie(110, QStringLiteral("PZ/110"), QDateTime(QDate(2026, 11, 10), QTime(0, 0)));
    // Ten hours past the limit this one stays at 4, while PZ/110, exactly at midnight, gets 4 + 16
    // = 20: the limit itself is included.
    przyjecie(111, QStringLiteral("PZ/111"), QDateTime(QDate(2026, 11, 10), QTime(10, 0)));
    // 4 | 256 is 260 and turns into 276 when locked, which shows that the sweep adds bit 16 and
    // keeps the others.
    przyjecie(112, QStringLiteral("PZ/112"), QDateTime(QDate(2026, 10, 2), QTime(9, 0)), QStringLiteral("C"), 4 | 256);
    przyjecie(113, QStringLiteral("PZ/113"), QDateTime(QDate(2026, 9, 2), QTime(9, 0)), QStringLiteral("C"), 16);
    // With 0 days nothing is locked and the stored date stays. With 30 days the date moves from 1
    // January to 10 November, but a stored 20 November is kept. In that last case PZ/111 stays
    // open although it lies before the stored date, so receipts are measured against the computed
    // limit and not the stored one.
    const struct
    {
        qint32 dni;
        QDateTime zapisana;
        const char *stany;
        const char *data;
    } przypadki[] = {
        {0, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "100 4 | 110 4 | 111 4 | 112 260 | 113 16", "2026-01-01T00:00:00.000"},
        {30, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "100 4 | 110 20 | 111 4 | 112 276 | 113 16",
         "2026-11-10T00:00:00.000"},
        {30, QDateTime(QDate(2026, 11, 20), QTime(0, 0)), "100 4 | 110 20 | 111 4 | 112 276 | 113 16",
         "2026-11-20T00:00:00.000"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.dni);
        // The cases share one database, so the locks of the case before are taken off. Receipt 113
        // is left alone because it starts out with bit 16.
        exec(QStringLiteral("update nagldokprzych set standokumentu = standokumentu & ~16 where id <> 113"));
        reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZIleDni"), p.dni);
        reg->WriteDateTime(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZData"), p.zapisana);
        BlokujPZPoTerminie(db(), *reg, clock);
        EXPECT_EQ(rows("select id, standokumentu from nagldokprzych order by id"), p.stany);
        EXPECT_EQ(reg->ReadDateTime(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZData"), QDateTime())
                      .toString(Qt::ISODateWithMs)
                      .toStdString(),
                  p.data);
    }
}

TEST_F(KorektaPZDialogiTest, TheChooserRefusesExportedLockedAndSecondReceipts)
{
    przyjecie(110, QStringLiteral("PZ/110"), QDateTime(QDate(2026, 12, 2), QTime(9, 0)), QStringLiteral("C"), 4 | 16);
    reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), true);
    TKorPZWybor wybor(silnik());
    TPZDoWyboru pz = pz100();
    const QDateTime data = pz.Data;

    // One second past the receipt's time is enough to count it as exported.
    reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), data.addSecs(1));
    EXPECT_FALSE(wybor.Wybierz(pz));
    // takeLast also removes the text, so the isEmpty check at the end proves that no box went
    // unnoticed.
    EXPECT_EQ(boxes.texts.takeLast(),
              QStringLiteral("Dokument, który chcesz skorygować został już wyeksportowany. Korekta niemożliwa"));
    EXPECT_EQ(boxes.icons.takeLast(), Prompt::Information);
    // A refusal must come before the hook is called, hence no form.
    EXPECT_FALSE(formularz);

    // Read through PZDoWyboru, so it carries the state the chooser would see.
    TPZDoWyboru zablokowany;
    for (const TPZDoWyboru &p : PZDoWyboru(db(), std::nullopt))
        if (p.ID == 110)
            zablokowany = p;
    // PZ/110 is of 2 December and the export mark stands at 1 December 09:00:01, so the export
    // check lets it pass and only the lock bit refuses it.
    EXPECT_FALSE(wybor.Wybierz(zablokowany));
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie można korygować dokumetu zablokowanego do korekty !!!"));

    // Sent up to the receipt's own moment: not yet exported.
    reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), data);
    ASSERT_TRUE(wybor.Wybierz(pz));
    ASSERT_TRUE(formularz);
    EXPECT_TRUE(wybor.Silnik().KorektaWprowadzana());
    // Puts one line on the form, to show further down that a refused second receipt does not
    // disturb it.
    formularz->Dodaj(0, edytor(C("2")));

    // With the export check off and the lock bit cleared (20 back to 4), the correction already
    // open is the one reason left to refuse.
    reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false);
    exec(QStringLiteral("update nagldokprzych set standokumentu = 4 where id = 110"));
    // TPZDoWyboru is a snapshot, so the receipt is read again after the update.
    for (const TPZDoWyboru &p : PZDoWyboru(db(), std::nullopt))
        if (p.ID == 110)
            zablokowany = p;
    EXPECT_FALSE(wybor.Wybierz(zablokowany));
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie możesz jednocześnie korygować dwóch dokumentów !!!"));
    EXPECT_EQ(wybor.Silnik().DokPrzychID(), 100);
    EXPECT_EQ(formularz->PozycjeZwrotu().size(), 1);

    EXPECT_FALSE(wybor.MoznaZamknac());
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie możesz wyjść podczas wprowadzania korekty !!!"));
    // Destroying the form is the only thing done between the two MoznaZamknac calls, so it is what
    // ends the correction.
    formularz.reset();
    EXPECT_TRUE(wybor.MoznaZamknac());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(KorektaPZDialogiTest, TheFormListsEachBatchInPurchaseUnitsWithWhatIsLeft)
{
    // Batch 300 now has 6 at the start and nothing left, batch 302 has 98765.43 hundredths of a
    // litre, and "Mleko" is shown with three decimals.
    exec(QStringLiteral("update pozmag set iloscpoczatkowa = 6, ilosc = 0 where id = 300;"
                        "update pozmag set ilosc = 98765.43 where id = 302; update poztow set decnum = 3 where id = 3"));
    auto k = silnik();
    TKorPZIlosc f(*k, 100);
    QStringList l;
    for (const TPozPZDoKorekty &p : f.PozycjePZ())
        l << QStringLiteral("%1 %2 %3 %4").arg(p.LP).arg(p.NAZWA, IloscTekst(p.ILOSC, p.TYPPOZTOW, p.DecNum),
                                                   IloscTekst(p.NAMAGAZYNIE, p.TYPPOZTOW, p.DecNum));
    EXPECT_EQ(l, (QStringList{QStringLiteral("1 Mleko 6,000 0,000"), QStringLiteral("1 Mleko 4,000 4,000"),
                              QString::fromUtf8("2 ON 1\u00a0000,00 987,65")}));
    EXPECT_EQ(f.NrDostawy(), QStringLiteral("PZ/1/2026"));
    EXPECT_EQ(f.Dostawca(), QStringLiteral("Mleczarnia"));
    EXPECT_EQ(f.FormyPlatnosci().first().Nazwa, QStringLiteral("Nieustalona"));
    // The dictionary setting is not switched on here; the last test turns it on.
    EXPECT_TRUE(f.Kategorie().isEmpty());

    // A batch returned in full cannot be added.
    f.Dodaj(0, edytor(C("1")));
    EXPECT_TRUE(f.PozycjeZwrotu().isEmpty());
    // The editor was not even opened: the stock check comes first.
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_EQ(boxes.texts.takeLast(),
              QStringLiteral("Zwrot wybranego artykułu jest niemożliwy ponieważ nie ma go na magazynie!"));

    // The second add of a batch edits its line; 0 deletes it.
    f.Dodaj(1, edytor(C("3")));
    f.Dodaj(1, edytor(C("2.5")));
    ASSERT_EQ(f.PozycjeZwrotu().size(), 1);
    EXPECT_EQ(f.PozycjeZwrotu().first().Ilosc, C("2.5"));
    // The second opening starts from the 3.00 entered before, while the upper bound stays the
    // batch's 4.00.
    EXPECT_EQ(pokazane, (QStringList{QStringLiteral("Mleko 4.00 4.00"), QStringLiteral("Mleko 3.00 4.00")}));
    // A cancelled editor leaves the line as it was, unlike an answer of zero.
    f.Edytuj(0, edytor(std::nullopt));
    EXPECT_EQ(f.PozycjeZwrotu().size(), 1);
    f.Edytuj(0, edytor(Currency()));
    EXPECT_TRUE(f.PozycjeZwrotu().isEmpty());
}

TEST_F(KorektaPZDialogiTest, TheSaveAsksChecksAndHandsFuelInHundredthsToTheEngine)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    {
        TKorPZIlosc f(*k, 100);
        // Assigning the queue drops any answer left from the step before, so each attempt starts
        // with exactly one.
        boxes.answers = {Prompt::Yes};
        EXPECT_FALSE(f.Zapisz());
        EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie wprowadzono żadanych pozycji zwrotu."));

        // Index 2 is the fuel batch, entered in litres.
        f.Dodaj(2, edytor(C("12.34")));
        boxes.answers = {Prompt::No};
        EXPECT_FALSE(f.Zapisz());
        EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Zapisać Zwrot ?"));
        // Seven zeros: after a No nothing has reached the correction tables.
        EXPECT_EQ(slady(), "0 0 0 0 0 0 0");

        // A document dated later than now: the clock is wrong.
        przyjecie(130, QStringLiteral("PZ/130"), QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
        boxes.answers = {Prompt::Yes};
        EXPECT_FALSE(f.Zapisz());
        EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W "
                                                         "SYSTEMIE SĄ PRAWIDŁOWE !"));
        // The future receipt would block the next save as well.
        exec(QStringLiteral("delete from nagldokprzych where id = 130"));

        f.NrDokZak = QStringLiteral("FK/9");
        f.DataWystDokZak = QDateTime(QDate(2026, 12, 8), QTime(12, 0));
        // Seven days after the supplier's document of 8 December, which is the 7 read back from
        // terminpl below.
        f.DataPlatnosci = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
        QList<bool> czekanie;
        boxes.answers = {Prompt::Yes};
        EXPECT_TRUE(f.Zapisz([&](bool on) { czekanie << on; }));
        // The wait callback is switched on and off once around the save.
        EXPECT_EQ(czekanie, (QList<bool>{true, false}));
        ASSERT_EQ(k->PozKor().size(), 1);
        // The form works in litres and the engine in hundredths: 12.34 l becomes 1234, and the
        // 1000 l before it 100000.
        EXPECT_EQ(k->PozKor().first().Ilosc, C("1234"));
        EXPECT_EQ(k->PozKor().first().IloscPrzed, C("100000"));
    }
    EXPECT_FALSE(k->KorektaWprowadzana());
    // 100000 - 1234 = 98766, still in hundredths.
    EXPECT_EQ(rows("select ilosc from pozmag where id = 302"), "98766.0000");
    EXPECT_EQ(rows("select nrdokzak, terminpl from naglkorprzych"), "FK/9 7");
    EXPECT_EQ(wydruki, QList<qint32>{k->OstatniaKorektaID()});

    // Without DrukujPZ nothing is printed.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujPZ"), false);
    // The first correction has ended with its form, so the same engine can take the receipt again.
    k->SetDokPrzychID(100);
    TKorPZIlosc f(*k, 100);
    f.Dodaj(1, edytor(C("1")));
    boxes.answers = {Prompt::Yes};
    EXPECT_TRUE(f.Zapisz());
    // Still the one printout of the first save, although two corrections are now stored.
    EXPECT_EQ(wydruki.size(), 1);
    EXPECT_EQ(rows("select count(*) from naglkorprzych"), "2");
}

TEST_F(KorektaPZDialogiTest, TheCategoryIsOfferedOnlyWithTheDictionaryOnAndReachesTheReturn)
{
    // Inserted with "Uszkodzenie" first, so the order checked below can't be that of the ids.
    exec(QStringLiteral("insert into corr_dict (id, active, name, code) values (5, 1, 'Uszkodzenie', 'U'), (6, 1, 'Brak', 'B')"));
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), true);
    auto k = silnik();
    k->SetDokPrzychID(100);
    TKorPZIlosc f(*k, 100);
    ASSERT_EQ(f.Kategorie().size(), 2);
    EXPECT_EQ(f.Kategorie().first().Name, QStringLiteral("Brak"));
    // An index into the offered list, not an id. "Brak" comes first, so 1 means "Uszkodzenie", and
    // the save has to store its id 5.
    f.Kategoria = 1;
    f.Dodaj(1, edytor(C("1")));
    boxes.answers = {Prompt::Yes};
    ASSERT_TRUE(f.Zapisz());
    EXPECT_EQ(rows("select doc_type, doc_dict_id, dict_name, dict_code from doc_out_corr_dict"), "18 5 Uszkodzenie U");
}

} // namespace
} // namespace vask::purchases::test
