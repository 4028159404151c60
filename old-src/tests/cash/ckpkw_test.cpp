#include "ckpkwfixture.h"

#include "seams/loyalty/vxlbony.h"

using vask::test::C;

namespace vask::cash::test {
namespace {

const QString kCzyZapisac = QStringLiteral("Zapisać dokument ?");

class LimitTestowy : public devices::TKPStacjaRest
{
public:
    explicit LimitTestowy(QStringList &log) : m_log(log) {}
    QString PowiekszLimit(qint32 idc, const QString &opis, const QString &kod, qint32 stacja, Currency kwota) override
    {
        m_log << QStringLiteral("%1|%2|%3|%4|%5").arg(idc).arg(opis, kod).arg(stacja).arg(kwota.toDecimalString(2));
        return QStringLiteral("Limit powiększony");
    }

private:
    QStringList &m_log;
};

TEST_F(KPKWKontekstTest, AKwIsSavedThroughTheEngineWithItsPositionsLogsAndPrintout)
{
    dokument(QStringLiteral("K"), {1250, 300});
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKW);
    ASSERT_GT(id, 0) << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(prompty.zadano(kCzyZapisac));
    EXPECT_TRUE(zainicjowany);
    EXPECT_EQ(rows(QStringLiteral("select nazwa, kwota from pozdokkasa order by kwota")), "Poz 300 300 | Poz 1250 1250");
    EXPECT_EQ(rows(QStringLiteral("select typdok, kwotarazem, kontrahid, kontrahnazwa, miejscowosc, odbiorcadok, "
                                  "uzytkownikid, kasaid, rodzajtransakcji from nagldokkasa")),
              "8 1550 0 Jan Kowalski Kraków J. K. 4 1 K");
    EXPECT_EQ(wydruki, QStringList{QStringLiteral("52:%1").arg(id)});
    const QString log = logZapisu();
    for (const char *l : {" - Zapis dokumentu : start", " - StartTransaction", " - Commit", " -  Wydruk",
                          " - Zapis dokumentu : koniec"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(l))) << l << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   Odczytalem KPKW.NaglDokID %1").arg(id)));
}

TEST_F(KPKWKontekstTest, CancelOrNoWritesNothingAndLogsStartAndEnd)
{
    dokument(QStringLiteral("K"), {100});
    prompty.odpowiedzi = {{kCzyZapisac, Prompt::No}};
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    okno->wypelnij = nullptr;
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(logZapisu().count(QStringLiteral("Zapis dokumentu : koniec")), 2);
    EXPECT_TRUE(wydruki.isEmpty());
}

// A card KP with KPPrzezTerminal unset at both levels: no question; the
// dialog took no payment, so no terminal is touched.
TEST_F(KPKWKontekstTest, ACardKpWithTheTerminalSettingUnsetIsSavedWithoutTheQuestion)
{
    dokument(QStringLiteral("Z"), {5000});
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_FALSE(prompty.zadano(kCzyZapisac));
    EXPECT_EQ(terminale, 0);
    // Switched off at both levels the question is asked again.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KPPrzezTerminal"), false);
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KPPrzezTerminal"), false);
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_TRUE(prompty.zadano(kCzyZapisac));
}

struct SaldoCase
{
    bool blokada;
    bool raporty;
    Prompt::StandardButton odpowiedz;
    bool ostrzezenie;
    bool zapisany;
    const char *saldoWLogu;
};

class KPKWSaldoTest : public KPKWKontekstTest, public ::testing::WithParamInterface<SaldoCase>
{
};

TEST_P(KPKWSaldoTest, AKwAboveTheTillsCashWarnsOnlyWithTheLockAndCashReports)
{
    const SaldoCase c = GetParam();
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KWBlokadaUjemnegoSalda"), c.blokada);
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), c.raporty);
    stanKasy = C("99.99");
    dokument(QStringLiteral("K"), {10000});
    prompty.odpowiedzi = {{QStringLiteral("Nie masz wystarczającej"), c.odpowiedz}};
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKW);
    EXPECT_EQ(id > 0, c.zapisany);
    const qsizetype i = prompty.texts.indexOf(QStringLiteral(
        "Nie masz wystarczającej ilości środków w kasie (99,99) !!!\r\nWystawienie KW na taką kwotę spowoduje "
        "powstanie UJEMNEGO SALDA !!!\r\nCzy mimo tego chcesz wystawić KW?"));
    EXPECT_EQ(i >= 0, c.ostrzezenie) << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    if (i >= 0) {
        EXPECT_EQ(prompty.captions[i], QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(prompty.icons[i], Prompt::Warning);
        EXPECT_EQ(prompty.defaults[i], Prompt::No);
    }
    EXPECT_TRUE(logDok().contains(QStringLiteral("Wystawienie dokumentu KasaId 1. Kwota KW: 100,00; Saldo: ")
                                  + QString::fromUtf8(c.saldoWLogu)))
        << logDok().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, KPKWSaldoTest,
                         ::testing::Values(SaldoCase{true, true, Prompt::No, true, false, "99,99"},
                                           SaldoCase{true, true, Prompt::Yes, true, true, "99,99"},
                                           SaldoCase{true, false, Prompt::No, false, true, "0,00"},
                                           SaldoCase{false, true, Prompt::No, false, true, "0,00"}));

TEST_F(KPKWKontekstTest, AFleetKwRefusedForAWrongPinIsNotSavedAndThePinIsGone)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    auto *flota = new FlotaTestowa;
    flota->wynik = -6;
    kontekst().FlotaKlient.reset(flota);
    dokument(QStringLiteral("K"), {2000}, 6);
    auto fill = okno->wypelnij;
    okno->wypelnij = [fill](TcKPKW &c, TeKPKW &d) {
        c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
        c.KartaFloty.PinKarty = QStringLiteral("1234");
        return fill(c, d);
    };
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokkasa"), "0");
    EXPECT_TRUE(prompty.texts.contains(
        QStringLiteral("Dokument nie został zapisany.\r\n\r\nFlota - Autoryzacja\r\nBŁĘDNY PIN")))
        << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(flota->start, QStringList{QStringLiteral("7001 1234 20.00")});
    EXPECT_TRUE(kontekst().KartaFloty.PinKarty.isEmpty());
    EXPECT_FALSE(logZapisu().contains(QStringLiteral("1234")));
    EXPECT_TRUE(logZapisu().contains(QStringLiteral("Rollback Flota - Autoryzacja")));
    EXPECT_EQ(logOperacji, QStringList{QStringLiteral("DOK. KPKW | Błąd KPKW Flota - Autoryzacja\r\nBŁĘDNY PIN")});
}

TEST_F(KPKWKontekstTest, AGrantedFleetKwIsSavedAndRecordedAgainstTheAuthorisation)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    auto *flota = new FlotaTestowa;
    flota->wynik = 1;
    kontekst().FlotaKlient.reset(flota);
    dokument(QStringLiteral("K"), {2000}, 6);
    auto fill = okno->wypelnij;
    okno->wypelnij = [fill](TcKPKW &c, TeKPKW &d) {
        c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
        c.KartaFloty.PinKarty = QStringLiteral("1234");
        return fill(c, d);
    };
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKW);
    ASSERT_GT(id, 0) << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    const std::string nr = rows(QStringLiteral("select nrdok from nagldokkasa"));
    ASSERT_EQ(flota->info.size(), 1);
    EXPECT_EQ(flota->info[0].toStdString(), "7001 90 Nowak Anna 4 20.00 " + nr + " 8");
    EXPECT_EQ(okno->czekaj, QStringList{QStringLiteral("Flota - Autoryzacja ...")});
}

TEST_F(KPKWKontekstTest, AFleetAuthorisationWithoutAnswerGivesUpAfterTwoMinutes)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    auto *flota = new FlotaTestowa;
    kontekst().FlotaKlient.reset(flota);
    dokument(QStringLiteral("K"), {2000}, 6);
    auto fill = okno->wypelnij;
    okno->wypelnij = [fill](TcKPKW &c, TeKPKW &d) {
        c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
        return fill(c, d);
    };
    const qint64 przed = clock.monotonicNs();
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_GE(clock.monotonicNs() - przed, 120LL * 1000000000LL);
    EXPECT_LT(clock.monotonicNs() - przed, 121LL * 1000000000LL);
    EXPECT_TRUE(prompty.zadano(QStringLiteral("Flota - Autoryzacja\r\nAWARIA: 0")));
}

TEST_F(KPKWKontekstTest, AnUnreachableHeadOfficeSavesTheKwWithoutAuthorisation)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    auto *flota = new FlotaTestowa;
    flota->polaczona = false;
    kontekst().FlotaKlient.reset(flota);
    dokument(QStringLiteral("K"), {2000}, 6);
    auto fill = okno->wypelnij;
    okno->wypelnij = [fill](TcKPKW &c, TeKPKW &d) {
        c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
        return fill(c, d);
    };
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_TRUE(okno->informacje.contains(QStringLiteral("Nie można połączyć się do Centrali.\r\ntimeout")));
    EXPECT_TRUE(flota->info.isEmpty());
}

TEST_F(KPKWKontekstTest, WithoutAFleetClientAFleetKwIsRefusedAndAFleetKpIsSavedWithoutTheLimitQuestion)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    kontekst().Srodowisko().FlotaKlient = nullptr;
    kontekst().FlotaKlient.reset();
    // A fleet customer's payout: refused before the cash check and the question.
    dokument(QStringLiteral("K"), {2000}, 6);
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokkasa"), "0");
    EXPECT_TRUE(prompty.texts.contains(QStringLiteral("Dokument nie został zapisany.\r\n\r\n") + TekstKWFlotyBezKlienta()))
        << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(prompty.zadano(kCzyZapisac));
    EXPECT_TRUE(logZapisu().contains(QStringLiteral("Odmowa: KW kontrahenta flotowego bez klienta floty")));

    // Not a fleet customer, or nothing paid out: saved as before.
    for (const auto &[kontrah, kwota] : {std::pair{0, 2000}, std::pair{6, 0}}) {
        dokument(QStringLiteral("K"), {kwota}, kontrah);
        EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKW), 0) << kontrah << " " << kwota;
    }

    // A fleet customer's receipt is saved; the limit is not asked about but reported.
    okno->pytania.clear();
    dokument(QStringLiteral("K"), {4550}, 6);
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_TRUE(okno->pytania.filter(QStringLiteral("limit")).isEmpty());
    EXPECT_TRUE(okno->informacje.contains(TekstLimituFlotyBezUslugi()));
}

TEST_F(KPKWKontekstTest, AFleetKpAsksToRaiseTheLimitUnlessItsAmountIsZero)
{
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    global->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 12);
    QStringList limity;
    kontekst().Srodowisko().StacjaRest = [&limity] { return std::make_unique<LimitTestowy>(limity); };
    dokument(QStringLiteral("K"), {0}, 6);
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_TRUE(okno->pytania.filter(QStringLiteral("limit")).isEmpty());
    dokument(QStringLiteral("K"), {4550}, 6);
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKP);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(okno->pytania.contains(QStringLiteral("Czy powiększyć limit konta flotowego o kwotę KP 45,50zł ?")));
    const QString nr = QString::fromStdString(rows(QStringLiteral("select nrdok from nagldokkasa where id = %1").arg(id)));
    EXPECT_EQ(limity, QStringList{QStringLiteral("90|KP ") + nr + QStringLiteral(" Kasjer: Nowak Anna |G|12|45.50")});
    EXPECT_TRUE(prompty.texts.contains(QStringLiteral("Limit powiększony")));
}

struct BonCase
{
    int status;
    int poZapisie;
    bool ostrzezenie;
};

class KPKWBonTest : public KPKWKontekstTest, public ::testing::WithParamInterface<BonCase>
{
};

TEST_P(KPKWBonTest, TheVoucherIsCancelledWithTheKwUnlessUsed)
{
    exec(QStringLiteral("insert into vxlbony (bonyid, datawydania, datawaznydo, kodbonu, kwota, wydanyprzeztagid, "
                        "wydanyprzezstanowiskoid, wydanyprzezuserid, uzytywtagid, status) "
                        "values (31, now(), now(), 'B31', 50, 1, 1, 1, 0, %1)")
             .arg(GetParam().status));
    dokument(QStringLiteral("K"), {5000});
    kontekst().IDBonuDoAnulowania = 31;
    EXPECT_GT(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_EQ(rows("select status from vxlbony"), std::to_string(GetParam().poZapisie));
    EXPECT_EQ(prompty.zadano(QStringLiteral("Uwaga bon nie może być anuloway, ponieważ został użyty !")),
              GetParam().ostrzezenie);
    EXPECT_TRUE(logZapisu().contains(QStringLiteral("Anulowanie bonu ID 31 ")));
}

INSTANTIATE_TEST_SUITE_P(Statuses, KPKWBonTest,
                         ::testing::Values(BonCase{0, -1, false}, BonCase{1, -1, false}, BonCase{2, 2, true}));

TEST_F(KPKWKontekstTest, TheVoucherStaysWhenTheDocumentRollsBack)
{
    exec(QStringLiteral("insert into vxlbony (bonyid, datawydania, datawaznydo, kodbonu, kwota, wydanyprzeztagid, "
                        "wydanyprzezstanowiskoid, wydanyprzezuserid, uzytywtagid, status) "
                        "values (31, now(), now(), 'B31', 50, 1, 1, 1, 0, 1)"));
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    auto *flota = new FlotaTestowa;
    flota->wynik = -1;
    kontekst().FlotaKlient.reset(flota);
    dokument(QStringLiteral("K"), {5000}, 6);
    auto fill = okno->wypelnij;
    okno->wypelnij = [fill](TcKPKW &c, TeKPKW &d) {
        c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
        return fill(c, d);
    };
    kontekst().IDBonuDoAnulowania = 31;
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_EQ(rows("select status from vxlbony"), "1");
}

TEST_F(KPKWKontekstTest, AnEngineErrorRollsBackLogsAndShowsTheMessage)
{
    dokument(QStringLiteral("K"), {100}, 999);
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    const QString msg = QStringLiteral("Kontrahent o podanym identyfikatorze nie istnieje!");
    EXPECT_TRUE(prompty.texts.contains(QStringLiteral("Dokument nie został zapisany.\r\n\r\n") + msg))
        << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(prompty.captions.last(), QStringLiteral("Błąd"));
    EXPECT_TRUE(logZapisu().contains(QStringLiteral("Rollback ") + msg));
    EXPECT_EQ(logOperacji, QStringList{QStringLiteral("DOK. KPKW | Błąd KPKW ") + msg});
    EXPECT_TRUE(wydruki.isEmpty());
}

TEST_F(KPKWKontekstTest, CurrencyRowsBecomePositionsNamedByTheirDescriptionOrCode)
{
    kontekst().Srodowisko().Wielowalutowosc = true;
    dokument(QStringLiteral("K"), {});
    okno->wypelnij = [fill = okno->wypelnij](TcKPKW &c, TeKPKW &d) {
        TPozWalutyKPKW eur{.ID = c.Waluty.GenPozID(), .WalID = 1, .Kurs = C("4.3215"), .Ilosc = C("100"),
                           .Nazwa = {}, .Uwagi = {}, .TypKursu = TypKursu::Uzytkownika, .skrot = QStringLiteral("EUR")};
        c.Waluty.Zapisz(eur);
        TPozWalutyKPKW opis = eur;
        opis.ID = c.Waluty.GenPozID();
        opis.Ilosc = C("10");
        opis.Uwagi = QStringLiteral("Wpłata  ");
        c.Waluty.Zapisz(opis);
        TPozWalutyKPKW pln{.ID = c.Waluty.GenPozID(), .WalID = 0, .Kurs = C("1"), .Ilosc = C("5"), .Nazwa = {},
                           .Uwagi = QStringLiteral("Reszta"), .TypKursu = TypKursu::PLN, .skrot = QStringLiteral("PLN")};
        c.Waluty.Zapisz(pln);
        return fill(c, d);
    };
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKP);
    ASSERT_GT(id, 0) << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows("select nazwa, kwota from pozdokkasa order by kwota desc"), "EUR 43215 | Wpłata 4322 | Reszta 500");
    EXPECT_EQ(rows("select w.kurs, w.ilosc, p.nazwa from walutaprzych w join pozdokkasa p on p.id = w.pozdokid "
                   "order by w.ilosc"),
              "4.3215 10.0000 Wpłata | 4.3215 100.0000 EUR");
    EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), "48037");

    // Shown again, the rows come back from the stored document.
    okno->wypelnij = nullptr;
    kontekst().PokazDokumentKPKW(id);
    EXPECT_FALSE(okno->edycjaOstatnio);
    ASSERT_EQ(kontekst().Waluty.Wiersze().size(), 3u);
    EXPECT_EQ(kontekst().SumaPozycjiWalutowych(), C("480.365"));
}

struct WydrukCase
{
    const char *rodzaj;
    bool przelew;
    bool potwierdzenie;
    int przelewRaport;
    const char *szerokosc;
    QStringList oczekiwane; // %1 the id
};

class KPKWWydrukTest : public KPKWKontekstTest, public ::testing::WithParamInterface<WydrukCase>
{
};

TEST_P(KPKWWydrukTest, TheKwPrintsItsTransferFormAndOrItsTemplate)
{
    const WydrukCase c = GetParam();
    const QString kwkp = QStringLiteral("Dokumenty\\KWKP");
    global->CreateKey(QStringLiteral("\\GLOBAL\\Dokumenty"), QStringLiteral("KWKP"));
    global->CreateKey(QStringLiteral("\\GLOBAL\\Dokumenty"), QStringLiteral("Wydruki"));
    global->WriteBool(kwkp, QStringLiteral("DrukujPrzelewDoKW"), c.przelew);
    global->WriteBool(kwkp, QStringLiteral("DrukujPotwierdzenieDoKW"), c.potwierdzenie);
    global->WriteInteger(QStringLiteral("Dokumenty\\Wydruki"), QStringLiteral("KWKP_Przelew"), c.przelewRaport);
    local->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QString::fromUtf8(c.szerokosc));
    dokument(QString::fromUtf8(c.rodzaj), {10000});
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKW);
    ASSERT_GT(id, 0);
    QStringList oczekiwane;
    for (const QString &w : c.oczekiwane)
        oczekiwane << w.arg(id);
    EXPECT_EQ(wydruki, oczekiwane);
    // Missing, the switch is written off.
    EXPECT_TRUE(local->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("KWKPNaFiskalnej")));
    EXPECT_FALSE(local->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KWKPNaFiskalnej"), true));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KPKWWydrukTest,
    ::testing::Values(WydrukCase{"I", true, false, 0, "", {QStringLiteral("83:%1")}},
                      WydrukCase{"I", true, true, 0, " 1 ", {QStringLiteral("83:%1"), QStringLiteral("39:%1")}},
                      WydrukCase{"I", true, false, 1, "", {QStringLiteral("raport:%1")}},
                      WydrukCase{"K", true, false, 0, "2", {QStringLiteral("52:%1")}},
                      WydrukCase{"I", false, false, 0, "1", {QStringLiteral("39:%1")}}));

TEST_F(KPKWKontekstTest, OnTheFiscalPrinterTheLinesGoAsManyTimesAsTheCopies)
{
    class Fisk : public devices::TFiskRestManager
    {
    public:
        bool PrintOutNoFiscalLines(const QStringList &l, devices::TFiskRestTaskStatus &, QString &, bool) override
        {
            linie << l.join(QStringLiteral("|"));
            return true;
        }
        QStringList linie;
    } fisk;
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KWKPNaFiskalnej"), true);
    local->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscKopiiNaFiskalnejKWKP"), 3);
    local->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("SzerokoscPapieruNaFiskalnej"), 80);
    kontekst().Srodowisko().Fiskalna = &fisk;
    dokument(QStringLiteral("K"), {10000});
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKP);
    EXPECT_EQ(wydruki, QStringList{QStringLiteral("211:%1:80").arg(id)});
    EXPECT_EQ(fisk.linie, QStringList(3, QStringLiteral("KW 1|100,00")));
}

TEST_F(KPKWKontekstTest, ATerminalPaymentIsStoredWithTheDocument)
{
    dokument(QStringLiteral("Z"), {5000});
    okno->wypelnij = [fill = okno->wypelnij](TcKPKW &c, TeKPKW &d) {
        fill(c, d);
        QString blad;
        return c.ZaplacKPTerminalem(d, blad);
    };
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKP);
    ASSERT_GT(id, 0);
    EXPECT_EQ(kontekst().TerminalWorkerID, QStringLiteral("3"));
    // The facade that stores is a new one; the confirmation is the sale's.
    EXPECT_EQ(terminale, 2);
}

TEST_F(KPKWKontekstTest, AFailedTerminalSaleGivesItsStatusTextAndVoidsADifferingLastSale)
{
    // The terminal goes with the call: its voids are kept outside it.
    QStringList anulowania;
    bool uzyty = false;
    ustawTerminal = [&anulowania, &uzyty](TerminalTestowy &t) {
        t.wynikSprzedazy = devices::TPayTermRestTaskStatus::Error;
        t.PaymentTerminalCancelEnabled = true;
        t.ostatniaZgodna = false;
        t.dziennik = &anulowania;
        uzyty = true;
    };
    dokument(QStringLiteral("Z"), {5000});
    okno->wypelnij = [](TcKPKW &, TeKPKW &) { return false; };
    kontekst().ZapiszDokumentKPKW(TypDokKP);
    OldObjectPtr<TeKPKW> d(new TeKPKW(*pula, 0));
    d->InitNew();
    TePozKPKW *p = d->NowaPoz();
    p->Rec->Kwota = 5000;
    d->DodajPoz(p);
    QString blad;
    EXPECT_FALSE(kontekst().ZaplacKPTerminalem(*d, blad));
    EXPECT_EQ(blad, devices::PayTermTaskStatusToStr(devices::TPayTermRestTaskStatus::Error));
    ASSERT_TRUE(uzyty);
    EXPECT_EQ(anulowania, QStringList{QStringLiteral("50.00 T76 A11")});
    EXPECT_GT(clock.sleptMs(), 0);
}

// The charge taken in the dialog goes back when the document is not saved.
TEST_F(KPKWKontekstTest, ACardChargedAndThenRolledBackIsVoidedOrReported)
{
    for (const bool moznaAnulowac : {true, false}) {
        SCOPED_TRACE(moznaAnulowac);
        QStringList anulowania;
        ustawTerminal = [&anulowania, moznaAnulowac](TerminalTestowy &x) {
            x.PaymentTerminalCancelEnabled = moznaAnulowac;
            x.dziennik = &anulowania;
        };
        dokument(QStringLiteral("Z"), {5000}, 999);
        okno->wypelnij = [fill = okno->wypelnij](TcKPKW &c, TeKPKW &d) {
            fill(c, d);
            QString blad;
            return c.ZaplacKPTerminalem(d, blad);
        };
        prompty.texts.clear();
        okno->informacje.clear();
        EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKP), 0);
        if (moznaAnulowac) {
            EXPECT_EQ(anulowania, QStringList{QStringLiteral("50.00 T77 A12")});
            EXPECT_EQ(okno->informacje.filter(QStringLiteral("została anulowana")).size(), 1);
        } else {
            EXPECT_TRUE(anulowania.isEmpty());
            EXPECT_EQ(prompty.texts.filter(QStringLiteral("transakcja nr T77, kod autoryzacji A12")).size(), 1);
            EXPECT_TRUE(logZapisu().contains(QStringLiteral("Nie anulowano płatności kartą: transakcja nr T77, "
                                                            "kod autoryzacji A12")));
        }
    }
}

TEST_F(KPKWKontekstTest, RightsAreCheckedForTheContextAndForEachKind)
{
    uzytkownik.Uprawnienia[29] = 0;
    kontekst();
    EXPECT_FALSE(zainicjowany);
    EXPECT_TRUE(prompty.zadano(QStringLiteral("Nie masz uprawnień do wykonania tej operacji")));
    EXPECT_EQ(okno->listy, 0);
    ctx->UruchomKPKW();
    EXPECT_EQ(okno->listy, 0);

    uzytkownik.Uprawnienia[29] = 0x1;
    EXPECT_TRUE(ctx->InicjujKPKW());
    dokument(QStringLiteral("K"), {100});
    EXPECT_EQ(ctx->ZapiszDokumentKPKW(TypDokKW), 0);
    EXPECT_EQ(okno->dialogi, 0);
    EXPECT_GT(ctx->ZapiszDokumentKPKW(TypDokKP), 0);

    uzytkownik.Uprawnienia[60] = 0x2;
    ASSERT_TRUE(ctx->InicjujKPKW());
    EXPECT_EQ(ctx->PrawaKursow, PrawoKursu::Uzytkownika);
    ctx->UruchomKPKW();
    EXPECT_EQ(okno->listy, 1);
}

TEST_F(KPKWKontekstTest, CurrencyRowsNeedARateRightAndKeepTheLastRateKind)
{
    kontekst().Srodowisko().Wielowalutowosc = true;
    OldObjectPtr<TeKPKW> d(new TeKPKW(*pula, 0));
    d->InitNew();
    d->Rec->TypDok = TypDokKP;
    okno->waluta = [](TPozWalutyKPKW &w) {
        w.WalID = 1;
        w.Kurs = C("4.5");
        w.Ilosc = C("2");
        w.TypKursu = TypKursu::Uzytkownika;
    };
    ctx->NowaPozycjaKPKW(*d);
    EXPECT_EQ(okno->walutaTypKursu, 0);
    ASSERT_EQ(ctx->Waluty.Wiersze().size(), 1u);
    EXPECT_EQ(ctx->Waluty.Wiersze()[0].Wartosc(), QStringLiteral("9,0000"));
    EXPECT_EQ(okno->OstatniTypKursu, TypKursu::Uzytkownika);

    okno->wybierzPLN = true;
    okno->kwoty = {{QStringLiteral("Drobne"), C("3")}};
    ctx->NowaPozycjaKPKW(*d);
    ASSERT_EQ(ctx->Waluty.Wiersze().size(), 2u);
    EXPECT_EQ(ctx->Waluty.Wiersze()[1].skrot, QStringLiteral("PLN"));
    EXPECT_EQ(ctx->SumaPozycjiWalutowych(), C("12"));

    ctx->PrawaKursow = 0;
    okno->wybierzPLN = false;
    ctx->NowaPozycjaKPKW(*d);
    EXPECT_EQ(okno->informacje.last(),
              QStringLiteral("Użytkownik nie posiada praw do wystawiania dok KP i KW dla walut !"));
    EXPECT_EQ(ctx->Waluty.Wiersze().size(), 2u);
}

TEST(KPKWFlotaTeksty, EachResultHasItsText)
{
    const std::vector<std::pair<int, const char *>> cases = {
        {0, "AWARIA: 0"}, {-1, "ODMOWA"}, {-2, "WYŁĄCZONA"}, {-11, "WYŁĄCZONA"}, {-3, "AWARIA: 3"},
        {-4, "AWARIA: 4"}, {-8, "AWARIA: 8"}, {-10, "AWARIA: 10"}, {-5, "BRAK KONTRAHENTA"},
        {-6, "BŁĘDNY PIN"}, {-7, "ODRZUCONO 2 AUT"}, {-9, "ILOŚĆ ZA DUŻĄ"}, {-12, "BRAK PŁATNOŚCI"},
        {1, ""}, {-13, ""}};
    for (const auto &[wynik, tekst] : cases)
        EXPECT_EQ(TekstWynikuAutoryzacjiFloty(wynik), QString::fromUtf8(tekst)) << wynik;
}

} // namespace
} // namespace vask::cash::test

namespace vask::cash::test {
namespace {

// As the launcher runs the action's module object: Init with AutoRun opens
// the browser, Done frees what the context holds.
TEST_F(KPKWKontekstTest, TheModuleObjectOpensTheBrowserAndFreesItsStateWhenDone)
{
    auto o = std::make_unique<OknoTestowe>();
    OknoTestowe *w = o.get();
    auto *m = new TcKPKW(srodowisko(), std::move(o));
    m->Init(true, false);
    EXPECT_EQ(w->listy, 1);
    m->FlotaKlient = std::make_unique<FlotaTestowa>();
    TPozWalutyKPKW w1;
    w1.ID = 1;
    m->Waluty.Zapisz(w1);
    m->Done();
    EXPECT_FALSE(m->FlotaKlient);
    EXPECT_TRUE(m->Waluty.Wiersze().empty());
    delete m;
}

} // namespace
} // namespace vask::cash::test
