/*
 * Lets a test drive the cash window's context without a screen, a real payment terminal or a
 * printer. Test doubles take the place of the message boxes, the window object, the terminal and
 * the fleet client; they record what they were asked and answer from public fields that the test
 * sets. The fixture wires the first three to a database, settings and a manual clock; a fleet
 * client is put into the context by the test that needs one. The context is built on the first
 * call of kontekst(), so anything it should find at its start is set before that call.
 */
#pragma once

// A station with till 1 "Kasa główna", the euro (1), contractor 5 (typed
// in: none) and fleet customer 6 (head-office id 90); the cash window's
// context on it with a scripted window object and scripted message boxes,
// the workstation S1's settings, a manual clock and own log folders.

#include "cash/ckpkw.h"
#include "seams/cash/dmkpkw.h"
#include "core/ui/prompt.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "cash/kpkwdoclog.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace vask::cash::test {

// Each box is recorded; the answer is the first rule whose text occurs in
// the box's text, else 'domyslna'.
class PytaniaPrompt : public Prompt
{
public:
    // Installs itself as the current prompt for its own lifetime and puts the former one back on
    // destruction, so two of these must go in reverse order of creation.
    PytaniaPrompt() { m_old = setPrompt(this); }
    ~PytaniaPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon icon, const QString &caption, const QString &text,
                           StandardButtons) override
    {
        captions << caption;
        texts << text;
        icons << icon;
        // Keeps the four lists in step, so entry n of each belongs to box n. NoButton marks a box
        // that named no default; messageWithDefault overwrites it afterwards.
        defaults << NoButton;
        // Rules are tried in the order they were added, so a narrow fragment must stand before a
        // wider one that occurs in the same text.
        for (const auto &[fragment, a] : odpowiedzi)
            if (text.contains(fragment))
                return a;
        return domyslna;
    }
    StandardButton messageWithDefault(PromptParent p, Icon icon, const QString &caption, const QString &text,
                                      StandardButtons buttons, StandardButton def) override
    {
        // The recording and the answer come from message(); the default passed in is noted but has
        // no influence on the answer.
        const StandardButton a = message(p, icon, caption, text, buttons);
        defaults.last() = def;
        return a;
    }
    bool zadano(const QString &fragment) const
    {
        for (const QString &t : texts)
            if (t.contains(fragment))
                return true;
        return false;
    }

    QList<std::pair<QString, StandardButton>> odpowiedzi;
    StandardButton domyslna = Yes;
    QStringList captions, texts;
    QList<Icon> icons;
    QList<StandardButton> defaults;

private:
    Prompt *m_old = nullptr;
};

// The window object: the document dialog runs 'wypelnij' on the document.
class OknoTestowe : public TwKPKW
{
public:
    void Informacja(const QString &text) override { informacje << text; }
    bool Pytanie(const QString &text) override
    {
        // Recorded before the rules are tried, so the question shows up whatever the answer. 'tak'
        // is the fallback here.
        pytania << text;
        for (const auto &[fragment, a] : odpowiedzi)
            if (text.contains(fragment))
                return a;
        return tak;
    }
    void PokazCzekaj(const QString &text) override { czekaj << text; }
    void UkryjCzekaj() override {}
    bool EdytujDokument(TcKPKW &ctx, TeKPKW &doc, bool edycja) override
    {
        // Counted even when no callback is set; the dialog then returns false and leaves the
        // document as it came.
        ++dialogi;
        edycjaOstatnio = edycja;
        return wypelnij ? wypelnij(ctx, doc) : false;
    }
    void PokazListe(TcKPKW &) override { ++listy; }
    bool EdytujKwote(QString &nazwa, Currency &kwota) override
    {
        // Answers are taken from the front, one per call. With two queued amounts the calls give
        // true, true, false, and the last one leaves both arguments alone.
        if (kwoty.empty())
            return false;
        std::tie(nazwa, kwota) = kwoty.front();
        kwoty.pop_front();
        return true;
    }
    bool WybierzRodzajWaluty(qint32, bool &PLN) override
    {
        PLN = wybierzPLN;
        return true;
    }
    bool EdytujWalute(TcKPKW &, TPozWalutyKPKW &w, qint32, bool, bool nowa) override
    {
        walutaNowa = nowa;
        // Taken before the callback runs, so it shows the rate type the caller proposed and not
        // the one the test puts in.
        walutaTypKursu = w.TypKursu;
        if (!waluta)
            return false;
        waluta(w);
        // Hands the rate type picked by the callback on to the window object; without a callback
        // the former value stays.
        OstatniTypKursu = w.TypKursu;
        return true;
    }

    std::function<bool(TcKPKW &, TeKPKW &)> wypelnij;
    std::deque<std::pair<QString, Currency>> kwoty;
    std::function<void(TPozWalutyKPKW &)> waluta;
    bool wybierzPLN = false;
    bool walutaNowa = false;
    qint32 walutaTypKursu = -1;
    QList<std::pair<QString, bool>> odpowiedzi;
    bool tak = true;
    QStringList informacje, pytania, czekaj;
    int dialogi = 0, listy = 0;
    bool edycjaOstatnio = false;
};

// A terminal: each command's final status as set; what was asked is recorded.
class TerminalTestowy : public devices::TPayTermRestManager
{
public:
    TerminalTestowy() : TPayTermRestManager(NoService{}) { WorkerId = QStringLiteral("3"); }
    bool StartTransaction(Currency Amount, Currency, const QString &) override
    {
        sprzedaze << Amount;
        // The id tells CheckStatus which command it is polled for: 's' is a sale, 'c' a void.
        TaskGuid = QStringLiteral("s");
        return true;
    }
    bool CancelTransaction(Currency Amount, const QString &nr, const QString &auth) override
    {
        // Amount, transaction number and authorisation code in one string, for example "100.00 T77
        // A12" for the void of a sale confirmed below.
        anulowania << (Amount.toDecimalString(2) + QStringLiteral(" ") + nr + QStringLiteral(" ") + auth);
        if (dziennik)
            *dziennik << anulowania.last();
        TaskGuid = QStringLiteral("c");
        return true;
    }
    bool CheckStatus(const QString &guid, bool) override
    {
        // Two polls report work in progress and the third gives the outcome, so the caller's
        // waiting loop is really run through. The counter goes back to 0 with the outcome; a
        // command abandoned after one poll would leave 1 behind and shorten the next wait.
        if (++sprawdzenia < 3) {
            TaskStatus = devices::TPayTermRestTaskStatus::InProgressExecutingByWorker;
            return true;
        }
        sprawdzenia = 0;
        TaskStatus = guid == QLatin1String("s") ? wynikSprzedazy : wynikAnulowania;
        // A successful sale alone gets a printout, with the amount last started, so
        // StartTransaction must have run: last() needs a non-empty list. After a failed sale or a
        // void TransactionData stays as it was.
        if (guid == QLatin1String("s") && TaskStatus == devices::TPayTermRestTaskStatus::FinishSuccessful) {
            devices::TPaymentConfirmationPrintout p;
            p.Amount = sprzedaze.last();
            p.TransactionNumber = QStringLiteral("T77");
            p.AuthorizationCode = QStringLiteral("A12");
            p.Tid = QStringLiteral("TID1");
            TransactionData = p;
        }
        return true;
    }
    bool CheckLastTrNumberAuthCode(const QString &, int, QString &nr, QString &auth, QString &, QString &) override
    {
        // Differs from the T77 and A12 of a fresh sale, so the two can be told apart in what a
        // test records.
        nr = QStringLiteral("T76");
        auth = QStringLiteral("A11");
        return ostatniaZgodna;
    }
    void SavePayTermTr(qint32 DokID, qint32 TableDok, const devices::TPaymentConfirmationPrintout &c, qint32,
                       qint32 Worker) override
    {
        zapisy << QStringLiteral("%1 %2 %3 %4").arg(DokID).arg(TableDok).arg(c.TransactionNumber).arg(Worker);
    }

    devices::TPayTermRestTaskStatus wynikSprzedazy = devices::TPayTermRestTaskStatus::FinishSuccessful;
    devices::TPayTermRestTaskStatus wynikAnulowania = devices::TPayTermRestTaskStatus::FinishSuccessful;
    bool ostatniaZgodna = true;
    int sprawdzenia = 0;
    QList<Currency> sprzedaze;
    QStringList anulowania, zapisy;
    // The voids also here: the facade may be gone when the test looks.
    QStringList *dziennik = nullptr;
};

// The fleet client: connects, answers the authorisation with 'wynik' after
// two asks (none: never).
class FlotaTestowa : public devices::TdmVxlFlotaKlient
{
public:
    bool PolaczZCentrala(QString &blad) override
    {
        // Filled in on success too, so a caller has to go by the returned value.
        blad = QStringLiteral("timeout");
        return polaczona;
    }
    bool SprawdzSrodkiKarty(const QString &, bool &on) override
    {
        on = flotaOn;
        return true;
    }
    bool SprawdzKarteDokKas(const QString &, devices::TKartaFlotyDokKas &k) override
    {
        k.DokKas = dokKas;
        k.Odbiorca = QStringLiteral("Kierowca");
        return true;
    }
    bool Autoryzacja_Start(const QString &karta, const QString &pin, Currency kwota, qint32 &id) override
    {
        start << karta + QStringLiteral(" ") + pin + QStringLiteral(" ") + kwota.toDecimalString(2);
        id = 17;
        return true;
    }
    std::optional<int> Autoryzacja_Wynik(qint32) override
    {
        // The count is not reset here: the first authorisation is answered on the third ask, a
        // second one on the same object at once.
        if (++pytania < 3 || !wynik)
            return std::nullopt;
        return wynik;
    }
    void Autoryzacja_ZapiszInfoODokKPKW(const QString &karta, qint32 idc, const QString &osoba, qint32 user,
                                        Currency kwota, const QString &nr, qint32 typ) override
    {
        info << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(karta).arg(idc).arg(osoba).arg(user)
                    .arg(kwota.toDecimalString(2), nr).arg(typ);
    }
    bool polaczona = true;
    bool flotaOn = true;
    qint32 dokKas = 1;
    std::optional<int> wynik;
    int pytania = 0;
    QStringList start, info;
};

class KPKWKontekstTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so its failure has to be
        // asked for before the database is used.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        ASSERT_TRUE(manager.Attach(db()));
        pula = std::make_unique<db::TManagerStorageAccess>(&manager);
        // The S1 key is copied in under the WORKSTATIONS row's id, before 'local' is pointed at
        // that path below.
        exec(QStringLiteral(
            "insert into rejestr (id, parentkeyid, keytype, name, datatype) "
            "select 0, id, 'K', 'S1', 'N' from rejestr where name = 'WORKSTATIONS';"
            "insert into kasa (id, nazwa) values (1, 'Kasa główna');"
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values (1, 'Euro', 'EUR', 4.3, 4.4, 1)"));
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Flota B"});
        exec(QStringLiteral("update kontrahent set centralaid = 90, opcje = 33 where id = 6"));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        local = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(local->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), true));
        uzytkownik.ID = 4;
        uzytkownik.Imie = QStringLiteral("Anna ");
        uzytkownik.Nazwisko = QStringLiteral("Nowak");
        uzytkownik.Uprawnienia[29] = 0x7;
        uzytkownik.Uprawnienia[60] = 0xE;
    }
    void TearDown() override
    {
        // The context goes first because its environment points at the settings, the pool and the
        // clock. The database base goes last, after all that works on its connection.
        ctx.reset();
        FreeKPKWDocLog();
        global.reset();
        local.reset();
        pula.reset();
        manager.Done();
        logState.reset();
        StationDatabaseTest::TearDown();
    }

    // Passes borrowed pointers and callbacks that capture the fixture. The callbacks read
    // uzytkownik, stanKasy and ustawTerminal when called, so a test may change these after the
    // context exists.
    TKPKWSrodowisko srodowisko()
    {
        TKPKWSrodowisko e;
        e.Sesja = db();
        e.Pula = pula.get();
        e.Globalne = global.get();
        e.Lokalne = local.get();
        e.Zegar = &clock;
        e.Uzytkownik = [this] { return uzytkownik; };
        e.BiezacaKasa = [] { return 1; };
        e.StanKasy = [this](qint32 kasa, Currency &s) {
            s = stanKasy;
            kasaSprawdzana = kasa;
            return true;
        };
        // Each request makes a new terminal and gives it away. ustawTerminal runs on it first and
        // is the place to set outcomes or 'dziennik', as the fixture keeps no pointer to the
        // object.
        e.Terminal = [this] {
            ++terminale;
            auto t = std::make_unique<TerminalTestowy>();
            ustawTerminal(*t);
            return t;
        };
        e.WybierzTerminal = [](devices::TPayTermRestManager &) { return true; };
        e.JestDrukarka = [] { return true; };
        e.DrukujSzablon = [this](quint16 id, TParamWydrukuKPKW &p) {
            wydruki << QStringLiteral("%1:%2").arg(id).arg(p.DokID);
            return 0;
        };
        e.SzablonDoLinii = [this](quint16 id, TParamWydrukuKPKW &p, QStringList &linie) {
            // The paper width as a third part tells this from a plain template print: "7:12:40"
            // against "7:12" for template 7 and document 12. Both share one list, so their order
            // can be checked.
            wydruki << QStringLiteral("%1:%2:%3").arg(id).arg(p.DokID).arg(p.SzerokoscPapieru);
            linie = {QStringLiteral("KW 1"), QStringLiteral("100,00")};
            return 0;
        };
        e.DrukujPrzelewRaport = [this](qint32 DokID, QString &) {
            wydruki << QStringLiteral("raport:%1").arg(DokID);
            return true;
        };
        e.LogOperacji = [this](const QString &k, const QString &o) { logOperacji << k + QStringLiteral(" | ") + o; };
        return e;
    }
    TcKPKW &kontekst()
    {
        // Built once and kept until TearDown. The result of InicjujKPKW is stored and not
        // asserted, so a test can look at a refused start. 'okno' is borrowed, since the context
        // owns the window object.
        if (!ctx) {
            auto o = std::make_unique<OknoTestowe>();
            okno = o.get();
            ctx = std::make_unique<TcKPKW>(srodowisko(), std::move(o));
            zainicjowany = ctx->InicjujKPKW();
        }
        return *ctx;
    }
    // The dialog: a typed-in contractor and the positions in hundredths.
    void dokument(const QString &rodzaj, std::vector<qint32> kwoty, qint32 kontrahID = 0)
    {
        // Needed first: 'okno' is null until the context has been built.
        kontekst();
        // Captures by value because the dialog runs after this function has returned. The callback
        // stays set, so later dialogs fill in the same data until it is replaced.
        okno->wypelnij = [rodzaj, kwoty, kontrahID](TcKPKW &, TeKPKW &d) {
            d.Rec->KontrahID = kontrahID;
            d.Rec->KontrahNazwa = QStringLiteral("Jan Kowalski");
            d.Rec->Miejscowosc = QStringLiteral("Kraków");
            d.Rec->Odbiorca = QStringLiteral("J. K.");
            d.Rec->RodzajTransakcji = rodzaj;
            if (rodzaj == QLatin1String("I") && d.Rec->TypDok == TypDokKW)
                d.Rec->StanDok |= 8;
            for (qint32 k : kwoty) {
                // Amounts are whole hundredths: {10000, 250} gives "Poz 10000" worth 100.00 and
                // "Poz 250" worth 2.50.
                TePozKPKW *p = d.NowaPoz();
                p->Rec->Nazwa = QStringLiteral("Poz %1").arg(k);
                p->Rec->Kwota = k;
                d.DodajPoz(p);
            }
            return true;
        };
    }
    QString logText(const QString &name) const
    {
        QFile f(QDir(GetLogFolder()).filePath(name));
        // A missing file reads as empty text, so a check that nothing was logged works without a
        // file.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The names are fixed to the clock's start on 5 March 2026, this one by month and the next by
    // day; moving that start means changing both.
    QString logZapisu() const { return logText(QStringLiteral("KPKW_2026_03.log")); }
    QString logDok() const { return logText(QStringLiteral("KPKWDoc_2026-03-05.log")); }

    // Declared ahead of logState, which is given its address, because members are destroyed in
    // reverse order.
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pula;
    std::unique_ptr<TRegAccess> global, local;
    TRecUzytkownikDesc uzytkownik;
    Currency stanKasy;
    qint32 kasaSprawdzana = -1;
    int terminale = 0;
    // A function that does nothing and not an empty one, since calling an empty std::function
    // throws.
    std::function<void(TerminalTestowy &)> ustawTerminal = [](TerminalTestowy &) {};
    QStringList wydruki, logOperacji;
    // As a member declared before ctx it answers boxes from before SetUp until the context is
    // gone.
    PytaniaPrompt prompty;
    OknoTestowe *okno = nullptr;
    std::unique_ptr<TcKPKW> ctx;
    bool zainicjowany = false;
};

} // namespace vask::cash::test
