// The correction browser's logic without its window: the state column, the
// lists' queries with their filters, the checks before a correction, the
// split-payment question, the reason of a correction and the odometer.

#include "corrections/ndrbrowserlogika.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "corrections/korektarozch.h"
#include "corrections/korektatestowa.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// State 1 wins over 4, and 8 wins over 4: 1 | 4 gives "A" and 4 | 8 gives "Zes". The suffix
// appears for split 1 but not for 2, the value stored when the flag is cleared. A document with
// nothing to show gives one blank, not an empty text.
TEST(NDRBrowserLogika, StateColumn)
{
    struct Case
    {
        qint32 stan, split;
        const char *tekst;
    } cases[] = {
        {0, 0, " "}, {4, 0, "K"}, {4 | 8, 0, "Zes"}, {8, 1, "Zes(SP)"}, {1, 1, "A(SP)"}, {1 | 4, 0, "A"}, {0, 2, " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(TekstStanuDokumentu(c.stan, c.split), QString::fromLatin1(c.tekst));
    }
}

class NDRBrowserLogikaTest : public test::StationDatabaseTest
{
protected:
    // Runs a query as the browser would, binding by name the parameters it carries, so the SQL and
    // its parameters are checked together. The columns in kolumny are separated by commas; an
    // empty result gives an empty string.
    std::string wynik(const TZapytanie &z, const char *kolumny = "ID")
    {
        db::SqlQuery q(db(), z.Sql);
        for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
            q.bind(it.key(), it.value());
        q.run();
        QStringList l;
        while (q.next()) {
            QStringList w;
            for (const QString &k : QString::fromLatin1(kolumny).split(QLatin1Char(',')))
                w << q.text(k.trimmed());
            l << w.join(QLatin1Char(' '));
        }
        return l.join(QStringLiteral(" | ")).toStdString();
    }
    // The amount is in hundredths, so 12345 is listed as 123.45. Customer 3 is named "Beta", any
    // other "Alfa".
    void dok(qint32 id, qint16 typ, const char *nr, QDateTime data, qint32 kontrah = 3, qint32 dotyczy = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = nr, .Data = data, .KontrahID = kontrah,
                                    .KontrahNazwa = kontrah == 3 ? "Beta" : "Alfa", .DotyczyDokID = dotyczy,
                                    .RazemWartosc = 12345});
    }
    // Answers the questions without a window and records texts, captions and default buttons for
    // the checks.
    test::ScriptedPrompt prompt;
};

TEST_F(NDRBrowserLogikaTest, TheDocumentsListAndItsFilters)
{
    const QDate d(2026, 3, 10);
    // Half a second before midnight: an upper bound of 23:59:59 would lose this document.
    dok(1, 1, "FV/1", QDateTime(d, QTime(23, 59, 59, 500)));
    // Midnight of the next day is the first moment outside the range, so the bound must exclude
    // it.
    dok(2, 1, "FV/2", QDateTime(d.addDays(1), QTime(0, 0)));
    dok(3, 1, "FV/3", QDateTime(d.addDays(-2), QTime(0, 0)), 4);
    dok(4, 3, "WZ/1", QDateTime(d, QTime(8, 0)));
    // The date and type would fit the list; the one-character number alone keeps this document out
    // of it.
    dok(5, 1, "F", QDateTime(d, QTime(9, 0)));
    TFiltrDokumentow f;
    f.Od = d.addDays(-7);
    f.Do = d;
    EXPECT_EQ(wynik(ZapytanieDokumentow(f), "ID, Brutto"), "1 123.45 | 3 123.45") << "the whole Do day, no short numbers";
    f.Porzadek = 1;
    EXPECT_EQ(wynik(ZapytanieDokumentow(f)), "3 | 1");
    f.FiltrKontrahenta = true;
    f.KontrahID = 4;
    EXPECT_EQ(wynik(ZapytanieDokumentow(f)), "3");
    // KontrahID is still 4, but document 1 of customer 3 comes back below, so the flag decides and
    // not the ID.
    f.FiltrKontrahenta = false;
    // DostepOd works on top of Od and the later bound wins: from 9 March on, document 3 of 8 March
    // drops out.
    f.DostepOd = d.addDays(-1);
    EXPECT_EQ(wynik(ZapytanieDokumentow(f)), "1");
    f.DostepOd.reset();
    // Without the date filter Od and Do are ignored although they are still set, and document 2 of
    // the next day appears.
    f.FiltrDaty = false;
    f.Porzadek = 0;
    EXPECT_EQ(wynik(ZapytanieDokumentow(f)), "2 | 1 | 3");
    // Kind 1 lists the WZ and no invoice.
    f.Rodzaj = 1;
    EXPECT_EQ(wynik(ZapytanieDokumentow(f)), "4");
}

TEST_F(NDRBrowserLogikaTest, TheCorrectionsListTakesItsKinds)
{
    // The three corrections below refer to this invoice, so the kind alone separates them. Kind 0
    // takes types 10 and 65, newest first, and kind 1 takes type 29. The invoice itself is in none
    // of the results.
    dok(1, 1, "FV/1", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    dok(2, 10, "FK/1", QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 3, 1);
    dok(3, 65, "AF/1", QDateTime(QDate(2026, 3, 3), QTime(8, 0)), 3, 1);
    dok(4, 29, "WK/1", QDateTime(QDate(2026, 3, 4), QTime(8, 0)), 3, 1);
    EXPECT_EQ(wynik(ZapytanieKorekt(0, false, 1)), "3 | 2");
    EXPECT_EQ(wynik(ZapytanieKorekt(1, false, 1)), "4");
    EXPECT_EQ(wynik(ZapytanieKorekt(2, false, 1)), "");
}

TEST_F(NDRBrowserLogikaTest, ChecksBeforeACorrection)
{
    // The payment belongs to document 7, so the payment check passes for documents 1 and 8.
    exec(QStringLiteral("insert into platnosci (id, nagldokrozchid, wartosc) values (1, 7, 100)"));
    // The cases fix the order of the checks, because several documents would fail more than one.
    // The grouped WZ is also sent, cancelled and no invoice, under a wrong clock, yet the message
    // about grouping comes first. The cancelled document sent under the lock is refused as sent,
    // and as cancelled once the lock is off.
    const auto wszystkie = {TSprawdzenie::WZZestawiony, TSprawdzenie::CzasSystemu, TSprawdzenie::WyslanyDoCentrali,
                            TSprawdzenie::Anulowany, TSprawdzenie::NieFaktura, TSprawdzenie::Platnosci};
    struct Case
    {
        const char *name;
        TDokumentListy d;
        bool blokada, czas;
        QString tekst;
    } cases[] = {
        {"a grouped WZ", {1, 3, 8 | 0x2000 | 1, 0, 0}, true, false,
         QStringLiteral("Nie możesz korygować WZ, który jest zestawiony.")},
        {"a wrong clock", {1, 1, 0x2000, 0, 0}, true, false,
         QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !")},
        {"sent under the lock", {1, 1, 0x2000 | 1, 0, 0}, true, true,
         QStringLiteral("Dokument został już wysłany do centrali ! Niemożliwa jest jego korekta na stacji paliw !")},
        {"sent without the lock, cancelled", {1, 1, 0x2000 | 1, 0, 0}, false, true,
         QStringLiteral("Nie można skorygować dokumentu anulowanego !")},
        {"a WZ for the customer", {1, 3, 0, 0, 0}, false, true,
         QStringLiteral("Nie można korygować kontrahenta na dokumentach innych niż faktury !")},
        {"payments", {7, 1, 0, 0, 0}, false, true,
         QStringLiteral("Istnieją płatności do dokumentu ! Niemożliwa jest korekta kontrahenta !")},
        {"all pass", {8, 1, 0x2000, 0, 0}, false, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt keeps its texts between cases, and the exact comparison below needs this
        // case's texts alone.
        prompt.texts.clear();
        TSrodowiskoBrowsera env{c.blokada, [&c] { return c.czas; }};
        EXPECT_EQ(SprawdzDokument(db(), c.d, wszystkie, env), c.tekst.isEmpty());
        // A refusal shows exactly one message, so the checks stop at the first failure; a document
        // that passes shows none.
        EXPECT_EQ(prompt.texts, c.tekst.isEmpty() ? QStringList() : QStringList{c.tekst});
    }
}

TEST_F(NDRBrowserLogikaTest, TheSplitPaymentQuestion)
{
    test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
    test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
    // Document 1 is paid in cash and document 2 by transfer. The WZ case uses document 2, so its
    // refusal comes from the type and not from the payment form.
    test::addDocumentPayment(db(), {.DokID = 1, .FormaPlID = 1, .Kwota = C("10")});
    test::addDocumentPayment(db(), {.DokID = 2, .FormaPlID = 2, .Kwota = C("10")});
    // Each question would be answered with yes, so a false result must come from a check made
    // before the question.
    prompt.answer = Prompt::Yes;
    struct Case
    {
        const char *name;
        TDokumentListy d;
        bool wynik;
        QString tekst;
    } cases[] = {
        {"a WZ", {2, 3, 0, 0, 0}, false, QStringLiteral("Mechanizm podzielonej płatności dotyczy tylko faktur przelewowych!")},
        {"cash", {1, 1, 0, 0, 0}, false,
         QStringLiteral("Nie można zastosować mechanizmu podzielonej płatności dla faktur nie przelewowych!")},
        {"cash with the flag set", {1, 1, 0, 0, 1}, true,
         QStringLiteral("Czy chcesz wyłączyć mechanizm podzielonej płatności i utworzyć korektę?")},
        {"a transfer", {2, 10, 0, 0, 0}, true,
         QStringLiteral("Czy chcesz włączyć mechanizm podzielonej płatności i utworzyć korektę?")},
    };
    // The payment form matters for switching the mechanism on. A cash invoice whose flag is
    // already set still gets the question, now about switching it off.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        EXPECT_EQ(PotwierdzKorekteMPP(db(), c.d), c.wynik);
        EXPECT_EQ(prompt.texts, QStringList{c.tekst});
    }
    // No is the default, so a hasty Enter creates no correction.
    EXPECT_EQ(prompt.defaults.last(), Prompt::No);
}

TEST_F(NDRBrowserLogikaTest, TheReasonOfACorrection)
{
    // Row 5 exists and must be overwritten, while 6 has no row and must get one. A plain insert
    // would fail on the first, a plain update would lose the second.
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (5, 'stary')"));
    ZapiszPrzyczyneKorekty(db(), 5, QStringLiteral("Zwrot"));
    ZapiszPrzyczyneKorekty(db(), 6, QStringLiteral("Nowy powód"));
    EXPECT_EQ(rows("select id, uwagi from dodnagrozch order by id"), "5 Zwrot | 6 Nowy powód");
}

TEST_F(NDRBrowserLogikaTest, TheOdometer)
{
    dok(1, 3, "WZ/1", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    dok(2, 1, "FV/1", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    exec(QStringLiteral("update nagldokrozch set licznikkm = 100"));
    QStringList pytania;
    // Builds the input callback: it notes the caption and label it was shown, then returns the
    // given text. The list is held by reference, so questions from several calls gather in it.
    auto odpowiedz = [&pytania](QString o) {
        return [&pytania, o](const QString &caption, const QString &label) -> std::optional<QString> {
            pytania << caption + QStringLiteral(" ") + label;
            return o;
        };
    };
    EXPECT_FALSE(EdytujLicznikKM(db(), 1, odpowiedz(QStringLiteral("abc"))));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błędna wartość !")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Uwaga")});
    // The label carries the stored value 100, so the user sees what is about to be replaced.
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Edycja - (Akt. wart.: 100) Wprowadz nową wartość:")});
    EXPECT_FALSE(EdytujLicznikKM(db(), 1, odpowiedz(QStringLiteral("-5"))));
    // The leading blank is accepted and 120 is stored; a negative number, as above, is refused.
    EXPECT_TRUE(EdytujLicznikKM(db(), 1, odpowiedz(QStringLiteral(" 120"))));
    // The value 5 would be valid; the refusal comes from the type, since document 2 is an invoice.
    EXPECT_FALSE(EdytujLicznikKM(db(), 2, odpowiedz(QStringLiteral("5"))));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Edycja możliwa tylko dla dok RW i WZ !"));
    EXPECT_EQ(rows("select id, licznikkm from nagldokrozch order by id"), "1 120 | 2 100");
}

TEST_F(NDRBrowserLogikaTest, WhosePaymentFormMayChange)
{
    // Invoice 5 is linked to one receipt, 50, and invoice 6 to two, 60 and 61. The count of links
    // decides whether the payment form may change.
    exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
                        "(1, 5, 18, 12, 50), (2, 6, 18, 12, 60), (3, 6, 18, 12, 61)"));
    // One text serves three refusals. State 0x1000000 works in opposite ways: it lets a WZ through
    // but stops an invoice. For type 4 it does not help.
    const QString rodzaj = QStringLiteral(
        "Nie można zmienić formy płatności dokumentu innego niż faktura z wyjątkiem faktury z WZ gotówka/karta i WZ "
        "gotówka/karta!");
    struct Case
    {
        const char *name;
        TDokumentListy d;
        const char *waluta;
        QString tekst;
    } cases[] = {
        {"an invoice", {1, 1, 0, 0, 0}, "0", QString()},
        {"an invoice of a cash WZ", {1, 1, 0x1000000, 0, 0}, "0", rodzaj},
        {"a cash WZ", {1, 3, 0x1000000, 0, 0}, "0", QString()},
        {"a WZ on credit", {1, 3, 0, 0, 0}, "0", rodzaj},
        {"an internal issue", {1, 4, 0x1000000, 0, 0}, "0", rodzaj},
        {"paid in currency", {1, 1, 0, 0, 0}, "0.01",
         QStringLiteral("Nie można zmienić formy płatności dokumentu zapłaconego walutą obcą !")},
        {"from one receipt", {5, 1, 0, 12, 0}, "0", QString()},
        {"from two receipts", {6, 1, 0, 12, 0}, "0",
         QStringLiteral("Do faktury przypisano więcej niż jeden paragon – zmiana formy płatności nie jest możliwa!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        // There is no daily report in this test, so consent is not asked for and no log is needed.
        // The smallest currency amount, 0.01, is already enough for a refusal.
        EXPECT_EQ(PozwolNaZmianeFormyPl(db(), c.d, C(c.waluta), nullptr), c.tekst.isEmpty());
        EXPECT_EQ(prompt.texts, c.tekst.isEmpty() ? QStringList() : QStringList{c.tekst});
    }
}

TEST_F(NDRBrowserLogikaTest, AfterTheDailyReportOnlyWithConsentWhichIsLogged)
{
    // The report covers 1 March 00:00 to 2 March 06:00; the two dates used below lie inside it and
    // one hour after its end.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, stan) values (1, '2026-03-01 00:00', "
                        "'2026-03-02 06:00', 0)"));
    TdmOperLog log(std::make_shared<FixedSession>(db()));
    TDokumentListy d{1, 1, 0, 0, 0};
    d.NrDok = QStringLiteral("FV/7");
    d.Data = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    prompt.answer = Prompt::No;
    // A refusal stops the change and leaves no trace in operlog; consent alone is logged.
    EXPECT_FALSE(PozwolNaZmianeFormyPl(db(), d, Currency(), &log));
    EXPECT_EQ(prompt.defaults.last(), Prompt::No);
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(PozwolNaZmianeFormyPl(db(), d, Currency(), &log));
    EXPECT_EQ(rows("select kategoria, gdzie, nowa_wartosc, stara_wartosc from operlog"),
              "MODYFIKACJA DANYCH PŁATNOŚCI Użytkownik wyraził zgodę PŁATNOŚCI po wykonaniu Raportu Dobowego D5");
    EXPECT_EQ(rows("select opis from operlog"), "Dok: FAKTURA FV/7.");
    // A document after the report is not asked about.
    prompt.texts.clear();
    d.Data = QDateTime(QDate(2026, 3, 2), QTime(7, 0));
    EXPECT_TRUE(PozwolNaZmianeFormyPl(db(), d, Currency(), &log));
    // The answer is still set to Yes, so the true result alone would not show that the question
    // was skipped; the empty list does.
    EXPECT_TRUE(prompt.texts.isEmpty());
}

// An engine whose corrections leave a mark row in the session's transaction.
class ZnaczacaKorekta : public TdmKorektaRozchEngine
{
public:
    // Both results of the engine can be played through wynik. The log is held by reference and
    // must outlive the engine, because the destructor still writes to it.
    ZnaczacaKorekta(const QSqlDatabase &db, bool wynik, QStringList &log)
        : TdmKorektaRozchEngine(0, db, SrodowiskoTestowe()), m_wynik(wynik), m_log(log)
    {
    }
    // The category is logged at destruction, when the action has set it. The entry also marks the
    // moment the engine goes away, which the tests expect after the printing.
    ~ZnaczacaKorekta() override { m_log << QStringLiteral("kategoria %1 %2").arg(KorektaId).arg(KorektaKod); }
    bool KorygujDok(qint32 DokID, bool) override
    {
        // The mark is written before the result is returned, even for false, so a test can see
        // whether the action kept or rolled back the engine's work.
        znak(QStringLiteral("wartość %1").arg(DokID));
        return m_wynik;
    }
    bool WykonajKorekteDoZera() override
    {
        znak(QStringLiteral("do zera"));
        return m_wynik;
    }
    void ZapiszKorekte(bool) override { znak(QStringLiteral("zapis")); }

private:
    void znak(const QString &co)
    {
        m_log << co;
        // The insert uses the engine's own session and so shares the fate of the action's
        // transaction. The ID is fixed at 900, so a kept mark must be deleted before another can
        // be written.
        db::SqlQuery q(GetSession(), QStringLiteral("insert into dodnagrozch (id, uwagi) values (900, :u)"));
        q.bind(QStringLiteral(":u"), co);
        q.run();
    }
    bool m_wynik;
    QStringList &m_log;
};

class NDRBrowserAkcjeTest : public NDRBrowserLogikaTest
{
protected:
    void SetUp() override
    {
        NDRBrowserLogikaTest::SetUp();
        if (HasFatalFailure())
            return;
        dok(1, 1, "FV/1", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
        test::addSalesPosition(db(), {.ID = 11, .NaglDokRozchID = 1, .PozTowID = 1, .Ilosc = C("1")});
        prompt.answer = Prompt::Yes;
    }
    TAkcjaKorekty akcja(bool wynik)
    {
        TAkcjaKorekty a;
        // The action checks the clock before it corrects; without a true answer here the engine
        // would not be reached.
        a.Srodowisko.CzasOK = [] { return true; };
        // The action gets a factory, not an engine, so a document refused by the checks builds
        // none and leaves the log empty.
        a.Silnik = [this, wynik](int) { return std::make_unique<ZnaczacaKorekta>(db(), wynik, log); };
        a.PoKorekcie = [this] { log << QStringLiteral("przyczyna"); };
        a.Drukuj = [this] { log << QStringLiteral("druk"); };
        return a;
    }
    // The coalesce returns "-" when no mark was kept, which tells a rollback from a commit.
    std::string znak() { return rows("select coalesce(max(uwagi), '-') from dodnagrozch where id = 900"); }
    QStringList log;
    const TDokumentListy faktura{1, 1, 0, 0, 0};
};

TEST_F(NDRBrowserAkcjeTest, TheValueCorrectionCommitsOnlyAWrittenCorrection)
{
    EXPECT_TRUE(KorektaWartosciDokumentu(db(), faktura, akcja(true)));
    EXPECT_EQ(znak(), "wartość 1");
    // The reason comes after the correction and the printing after the reason. With no category
    // chosen the engine keeps ID 0 and an empty code, hence the trailing blank.
    EXPECT_EQ(log, (QStringList{"wartość 1", "przyczyna", "druk", "kategoria 0 "}));
    // A mark left from the first run would collide with the next one, and "-" could no longer
    // prove the rollback.
    exec(QStringLiteral("delete from dodnagrozch"));
    log.clear();
    EXPECT_FALSE(KorektaWartosciDokumentu(db(), faktura, akcja(false)));
    EXPECT_EQ(znak(), "-");
    // After a false result neither the reason is asked for nor anything printed.
    EXPECT_EQ(log, (QStringList{"wartość 1", "kategoria 0 "}));
    // A grouped WZ never reaches the engine.
    log.clear();
    EXPECT_FALSE(KorektaWartosciDokumentu(db(), {1, 3, 8, 0, 0}, akcja(true)));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NDRBrowserAkcjeTest, ADocumentSentMeanwhileIsRolledBack)
{
    TAkcjaKorekty a = akcja(true);
    // The check for sent documents applies just under this lock; without it the new state would
    // not stop the correction.
    a.Srodowisko.BlokadaKorektyWyslanychWZ = true;
    // The head-office export marks it while the reason dialog is open.
    a.PoKorekcie = [this] { exec(QStringLiteral("update nagldokrozch set standokumentu = 8192 where id = 1")); };
    // The invoice has state 0 at the start and passes the first check. The refusal therefore comes
    // from a second look at the stored state, taken after the reason dialog.
    EXPECT_FALSE(KorektaWartosciDokumentu(db(), faktura, a));
    EXPECT_EQ(prompt.texts.last(),
              QStringLiteral("Dokument został już wysłany do centrali ! Niemożliwa jest jego korekta na stacji paliw !"));
    EXPECT_EQ(znak(), "-");
    EXPECT_FALSE(log.contains(QStringLiteral("druk")));
    // The change to 8192 (0x2000) was made inside the same transaction, so the rollback takes it
    // back too.
    EXPECT_EQ(rows("select standokumentu from nagldokrozch where id = 1"), "0");
}

TEST_F(NDRBrowserAkcjeTest, TheCorrectionToZeroCommitsAlsoOnFalse)
{
    TAkcjaKorekty a = akcja(false);
    // The first and last parts, 4 and "ZW", must reach the engine as KorektaId and KorektaKod; the
    // destructor's log entry shows them.
    a.Kategoria = std::tuple{qint32(4), QStringLiteral("Zwrot"), QStringLiteral("ZW")};
    EXPECT_FALSE(KorektaDoZeraDokumentu(db(), faktura, a));
    // Unlike the value correction, a false result here does not roll back: the mark is kept,
    // although the reason and the printing are skipped.
    EXPECT_EQ(znak(), "do zera");
    EXPECT_EQ(log, (QStringList{"do zera", "kategoria 4 ZW"}));
}

TEST_F(NDRBrowserAkcjeTest, TheCancellation)
{
    // With 2 as the third argument the refusal comes before any question and before an engine is
    // built, so the log stays empty. With 1 the cancellation goes through.
    EXPECT_FALSE(AnulowanieDokumentu(db(), faktura, 2, akcja(true)));
    EXPECT_EQ(prompt.texts,
              QStringList{QStringLiteral("Nie można przeprowadzić anulowania, ponieważ dokument został wysłany do "
                                         "systemu KSEF.")});
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(AnulowanieDokumentu(db(), faktura, 1, akcja(true)));
    // The cancellation goes through ZapiszKorekte, which returns nothing, so the wynik given to
    // the engine plays no part here.
    EXPECT_EQ(znak(), "zapis");
    EXPECT_EQ(log, (QStringList{"zapis", "przyczyna", "druk", "kategoria 0 "}));
}

} // namespace
} // namespace vask::corrections
