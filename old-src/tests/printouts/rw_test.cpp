// The internal issue on an office printer (6) and on the fiscal printer (214)
// and its correction (130) through their built-in templates: an issue of
// diesel drawn on two stock batches and an article without a batch, in the
// office layout and at both paper widths against their expected text; the
// other documents printed through 6 (the shift, the stock correction's RN,
// the WZ with purchase prices); then the recipient block, the title of a shift MM-, the name
// continuation, a full and a partial correction, and a document that does not
// exist.

#include "printouts/rw.h"

#include "print/printtemp.h"
#include "sales/doctexts.h"

#include "ptdrozchfixture.h"

namespace vask::printouts::test {

namespace {

class RWWydrukTest : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        SetRWSession(db());
        SetRWClock(&clock);
        DodajWzorceRW(factory);
        RejestrujWzorzecRW();
        exec(QStringLiteral(
            // Lot 101 with its value after corrections (100.00 for 20 l), lot 201
            // at its receipt price 5.10 a litre.
            "update pozdokprzych set ilosc = 100000, iloscsprz = 100000, zakupnetto = 5000, iloscpoksprz = 100000"
            " where id = 11;"
            "update pozdokprzych set ilosc = 100000, iloscsprz = 100000 where id = 21;"
            "update miary set nazwaskr = left(nazwa, 4);"
            "insert into oddzialmagazyn (id, aktywny, nazwaskr, symbol, kod) values (1, 1, 'Mag2', 'M2', null);"
            "insert into nagltr (nagltrid, nrparagonu) values (7, 'P/7');"
            "update nagltr set loyaltycardnr = '700123', vxlpunkty = 30 where nagltrid = 7;"
            "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn, halanr) values"
            " (60, 9060, 10, '2026-03-05 10:00', 1, 3000, 609, '2');"
            "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (60, 101, 60, 2000), (61, 201, 60, 1000);"
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, regon, miejscowosc,"
            " kodpoczt, ulicanumer, uzytkownikid, standokumentu, licznikkm, typtransakcji, odbiorcadok, mpk, kodkoszt,"
            " oddzialmagazynid) values"
            " (60, 4, 'RW/1/2026', '2026-03-05 10:00', 20, 'Transport Kos sp. z o.o.', '0', '', 'Kraków', '30-001',"
            " 'Polna 3', 3, 4096, 123456, 'Z', 'Jan Kos', 'MPK-7', 'K1', 1),"
            " (61, 18, 'MM/2/2026', '2026-03-05 11:00', 0, '', '', '', '', '', '', 3, 0, 0, 'IW', '', '', '', null);"
            "insert into dodnagrozch (id, uwagi) values (60, 'Zużycie własne');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc,"
            " vatsymbol, cenajed, jedsprzedid, lp, nagltrid) values"
            " (600, 60, 60, 10, 'Olej napędowy ON', 3000, 2300, 1, 609, 1, 1, 7),"
            " (601, 60, null, 12, 'Zestaw naprawczy do opon bezdętkowych z kompresorem i uszczelniaczem 12V', 1,"
            " 2300, 1, 8999, 2, 2, null)"));
    }
    void TearDown() override
    {
        SetRWSession(QSqlDatabase());
        SetRWClock(nullptr);
        PTDRozchTest::TearDown();
    }
    std::unique_ptr<TPrintSourceRW> zrodlo(qint32 dok)
    {
        auto s = std::make_unique<TPrintSourceRW>(WydrukRWNaFiskalnej, &printer);
        sales::TPTDRozchParams p;
        p.DokID = dok;
        EXPECT_TRUE(s->SetParams(&p));
        s->Open();
        return s;
    }
};

TEST_F(RWWydrukTest, TheIssuePrintsAsExpectedAtEachPaperWidth)
{
    for (const auto &[szerokosc, wzorzec] : {std::pair{57, "214_rw_fiskalna_57"}, std::pair{80, "214_rw_fiskalna_80"}}) {
        SCOPED_TRACE(wzorzec);
        sales::ProgramValues().SzerokoscPapieruNaFiskalnej = szerokosc;
        porownajZWzorcem(drukuj(WydrukRWNaFiskalnej, 60), wzorzec);
    }
}

TEST_F(RWWydrukTest, TheOfficeIssuePrintsAsExpected)
{
    porownajZWzorcem(drukuj(WydrukRW, 60), "6_rw_biuro");
}

// 6 is the internal issue's own registered template over RW.IMA / RW.TOK,
// not a row of the issue documents' factory, and so is the correction's 130;
// 214 is a factory row. A station's own copy wins.
TEST_F(RWWydrukTest, SixIsTheRegisteredOfficeLayoutOfTheIssue)
{
    EXPECT_TRUE(PlikiWzorcaPTDRozch(WydrukRW).Obraz.isEmpty());
    struct Wzorzec
    {
        quint16 id;
        bool zarejestrowany;
        const char *obraz, *pola;
    };
    for (const Wzorzec &w : {Wzorzec{WydrukRW, true, "RW.IMA", "RW.TOK"}, Wzorzec{WydrukRWKor, true, "RWKor.IMA", "RWKor.TOK"},
                             Wzorzec{WydrukRWNaFiskalnej, false, "RWNaFiskalnej57.ima", "RWNaFiskalnej57.tok"}}) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(IsPrintTempRegistered(w.id), w.zarejestrowany);
        EXPECT_TRUE(factory.Knows(w.id));
        for (const char *plik : {w.obraz, w.pola})
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/vask/templates/") + QLatin1String(plik))) << plik;
    }
    for (const auto &[nazwa, tresc] : {std::pair{"rw.ima", "Moje RW {30}\r\n"}, std::pair{"rw.tok", "F 30\r\n"}}) {
        QFile f(dir.filePath(QLatin1String(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    EXPECT_EQ(drukuj(WydrukRW, 60), QStringLiteral("Moje RW ") + sales::TytulDokumentu(4, clock.now())
                                         + QStringLiteral(" NR RW/1/2026\n"));
}

// What prints through 6 besides the RW: the shift MM-, the stock
// correction's RN and the WZ with purchase prices, each with its title and
// the purchase values of the batches it drew on.
TEST_F(RWWydrukTest, EveryDocumentPrintedThroughSixHasItsTitleAndPurchaseValues)
{
    exec(QStringLiteral(
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn) values"
        " (62, 9062, 10, '2026-03-05 12:00', 1, 1000, 609), (63, 9063, 10, '2026-03-05 13:00', 1, 400, 609);"
        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (62, 201, 62, 1000), (63, 101, 63, 400);"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, uzytkownikid, standokumentu,"
        " licznikkm, typtransakcji) values"
        " (62, 3, 'WZ/3/2026', '2026-03-05 12:00', 20, 'Transport Kos sp. z o.o.', 3, 0, 0, 'G'),"
        " (63, 18, 'RN/4/2026', '2026-03-05 13:00', 0, '', 3, 0, 0, 'I');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc,"
        " vatsymbol, cenajed, jedsprzedid, lp) values"
        " (620, 62, 62, 10, 'Olej napędowy ON', 1000, 2300, 1, 609, 1, 1),"
        " (630, 63, 63, 10, 'Olej napędowy ON', 400, 2300, 1, 609, 1, 1)"));
    struct Przypadek
    {
        qint32 dok;
        quint16 rodzaj;
        const char *numer;
        const char *razem;   // quantity, gross, purchase net
    };
    for (const Przypadek &p : {
             Przypadek{60, 4, " NR RW/1/2026", "Razem: 31,00 272,69 151,0000"},
             // 10 l of the lot at 5.10 a litre.
             Przypadek{62, 3, " NR WZ/3/2026", "Razem: 10,00 60,90 51,0000"},
             // 4 l of the lot valued 5,000.00 for 1,000 l after corrections.
             Przypadek{63, 18, " NR RN/4/2026", "Razem: 4,00 24,36 20,0000"},
         }) {
        SCOPED_TRACE(p.dok);
        const QString t = drukuj(WydrukRW, p.dok);
        EXPECT_HAS(t, sales::TytulDokumentu(p.rodzaj, clock.now()) + QString::fromLatin1(p.numer));
        EXPECT_HAS(t.simplified(), QString::fromUtf8(p.razem));
    }
    EXPECT_HAS(drukuj(WydrukRW, 61), QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM- NR MM/2/2026"));
}

TEST_F(RWWydrukTest, EachConsumedBatchIsARowWithItsOwnPurchaseValue)
{
    const QString t = drukuj(WydrukRWNaFiskalnej, 60);
    // 20 l at 100.00 / 1000 l after corrections, 10 l at the receipt's 5.10.
    EXPECT_HAS(t, QStringLiteral("Wartość zakupu netto:       100,0000"));
    EXPECT_HAS(t, QStringLiteral("Wartość zakupu netto:        51,0000"));
    // The article without a batch adds nothing to the purchase value.
    EXPECT_HAS(t, QStringLiteral("Wartość zakupu netto:         0,0000"));
    EXPECT_HAS(t, QStringLiteral("Razem zakup netto:       151,0000"));
    // 20 x 6.09 and 10 x 6.09 and the article's 89.99.
    EXPECT_HAS(t, QStringLiteral("Razem brutto:       272,69"));
    EXPECT_HAS(t, QStringLiteral("Razem ilość:        31,00"));
    EXPECT_HAS(t, QStringLiteral("ON (2)"));
    EXPECT_HAS(t, QStringLiteral("Karta lojalnościowa: 700123"));
    EXPECT_HAS(t, QStringLiteral("Magazyn: Mag2 M2"));
}

TEST_F(RWWydrukTest, ALongNamePrintsItsContinuationOnce)
{
    const QString t = drukuj(WydrukRWNaFiskalnej, 60);
    EXPECT_HAS(t, QStringLiteral("  2 Zestaw naprawczy do opon bezdętkowyc\n    h z kompresorem i uszczelniaczem 12V\n"));
    EXPECT_EQ(t.count(QStringLiteral("kompresorem")), 1) << t.toStdString();
    // The diesel's name fits: no continuation line follows it.
    EXPECT_HAS(t, QStringLiteral(" 1 Olej napędowy ON\n    ON (2)\n"));
}

TEST_F(RWWydrukTest, TheRecipientBlock)
{
    struct Przypadek
    {
        const char *nazwa, *nip, *regon, *numerRej;
        int idAuto, idKierowca;
        const char *oczekiwany;
    };
    for (const Przypadek &p : {
             Przypadek{"Kos", "0", "0", "", 0, 0, "Kos@ul. Polna 3, 30-001 Kraków@"},
             Przypadek{"Kos", " 526 ", "", "", 0, 0, "Kos@ul. Polna 3, 30-001 Kraków@NIP  526 "},
             Przypadek{"Kos", "", "123", " KR1 ", 0, 0, "Kos@ul. Polna 3, 30-001 Kraków@ REGON 123 , Nr rej KR1"},
             Przypadek{"Kos", "", "", "", 4, 0, "Kos@ul. Polna 3, 30-001 Kraków@ , Nr rej "},
             Przypadek{"Kos", "", "", "", 4, 2, "Kos@ul. Polna 3, 30-001 Kraków@"},
         }) {
        SCOPED_TRACE(p.oczekiwany);
        exec(QStringLiteral("update nagldokrozch set kontrahnazwa = '%1', nip = '%2', regon = '%3', numerrej = '%4',"
                            " idauto = %5, idkierowca = %6 where id = 60")
                 .arg(QString::fromUtf8(p.nazwa), QString::fromUtf8(p.nip), QString::fromUtf8(p.regon),
                      QString::fromUtf8(p.numerRej))
                 .arg(p.idAuto)
                 .arg(p.idKierowca));
        EXPECT_EQ(zrodlo(60)->Odbiorca(), QString::fromUtf8(p.oczekiwany));
    }
    // Nothing of the recipient at all.
    EXPECT_EQ(zrodlo(61)->Odbiorca(), QStringLiteral("----------"));
}

TEST_F(RWWydrukTest, AShiftIsTitledMmMinusAndAnIssueByItsKind)
{
    // The title is centred and wrapped at the width of the slip.
    const QString mm = drukuj(WydrukRWNaFiskalnej, 61);
    EXPECT_HAS(mm, QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM- NR\n               MM/2/2026\n"));
    // Without positions no empty position row is printed.
    EXPECT_HASNT(mm, QStringLiteral("Ilość:"));
    EXPECT_HAS(drukuj(WydrukRWNaFiskalnej, 60), QStringLiteral(" NR RW/1/2026"));
}

// Corrections of RW/1/2026: 72 takes the whole issue back, 71 halves the
// diesel and leaves the article as it was.
class RWKorWydrukTest : public RWWydrukTest
{
protected:
    void SetUp() override
    {
        RWWydrukTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt,"
            " ulicanumer, uzytkownikid, standokumentu, licznikkm, typtransakcji, odbiorcadok, dotyczydokid) values"
            " (71, 30, 'RWK/1/2026', '2026-03-06 09:00', 20, 'Transport Kos sp. z o.o.', '0', 'Kraków', '30-001',"
            " 'Polna 3', 3, 0, 0, 'Z', 'Jan Kos', 60),"
            " (72, 30, 'RWK/2/2026', '2026-03-06 09:30', 20, 'Transport Kos sp. z o.o.', '0', 'Kraków', '30-001',"
            " 'Polna 3', 3, 0, 0, 'Z', 'Jan Kos', 60);"
            "insert into dodnagrozch (id, uwagi) values (72, 'Zwrot do magazynu');"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed,"
            " jedsprzedid, lp, dodid) values"
            " (710, 71, 10, 'Olej napędowy ON', 1500, 2300, 1, 609, 1, 1, 600),"
            " (720, 72, 10, 'Olej napędowy ON', 0, 2300, 1, 609, 1, 1, 600),"
            " (721, 72, 12, 'Zestaw naprawczy', 0, 2300, 1, 8999, 2, 2, 601)"));
    }
};

TEST_F(RWKorWydrukTest, EachCorrectionPrintsAsExpected)
{
    for (const auto &[dok, wzorzec] : {std::pair{72, "130_rwk_calosc"}, std::pair{71, "130_rwk_czesc"}}) {
        SCOPED_TRACE(wzorzec);
        porownajZWzorcem(drukuj(WydrukRWKor, dok), wzorzec);
    }
}

TEST_F(RWKorWydrukTest, TheTotalsOfAFullAndOfAPartialCorrection)
{
    struct Przypadek
    {
        qint32 dok;
        const char *sprzedaz, *zakup;   // fields 480 to 482 and 580 to 582
    };
    for (const Przypadek &p : {
             // All of 272.69 gross and 151.00 purchase taken back.
             Przypadek{72, "272,6900         -272,6900          0,0000", "151,0000         -151,0000          0,0000"},
             // Half of the diesel: 121.80 and 60.90 gross, 100.00 and 51.00
             // purchase each halved; the article stays.
             Przypadek{71, "272,6900          -91,3500        181,3400", "151,0000          -75,5000         75,5000"},
         }) {
        SCOPED_TRACE(p.dok);
        const QString t = drukuj(WydrukRWKor, p.dok);
        EXPECT_HAS(t.simplified(), QStringLiteral("Wartość brutto: ") + QString::fromUtf8(p.sprzedaz).simplified());
        EXPECT_HAS(t.simplified(), QStringLiteral("Wartość zakupu: ") + QString::fromUtf8(p.zakup).simplified());
    }
}

TEST_F(RWKorWydrukTest, TheCorrectionNamesItsIssueAndAlwaysTheNip)
{
    const QString t = drukuj(WydrukRWKor, 71);
    EXPECT_HAS(t, QStringLiteral("Dotyczy dokumentu RW RW/1/2026 z dnia 05.03.2026"));
    EXPECT_HAS(t, QStringLiteral("NIP 0"));
    EXPECT_HAS(t, QStringLiteral("Kraków: 05.03.2026"));
    EXPECT_HASNT(t, QStringLiteral("Przyczyna"));
    EXPECT_HAS(drukuj(WydrukRWKor, 72), QStringLiteral("Przyczyna: Zwrot do magazynu"));
}

TEST_F(RWWydrukTest, NoDocumentEndsThePrintWithTheParameterError)
{
    int kod = 0;
    drukuj(WydrukRWNaFiskalnej, sales::TPTDRozchParams{}, &kod);
    EXPECT_EQ(kod, -3);
}

} // namespace

} // namespace vask::printouts::test
