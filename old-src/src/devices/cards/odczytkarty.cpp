/*
 * Reads a fleet card on the reader kind named by the RodajCzytnikaAutoryzacji text, which picks
 * one routine per call. Settings, clock, windows and reader factories all arrive in
 * TOdczytKartySrodowisko; a missing clock, info window or reader falls back to a default. A
 * hardware routine starts its reader, lets czekaj poll the reader's flags until they hold or time
 * runs out, then copies the texts into Card and Pin. The reader object belongs to the routine and
 * goes away when it returns. The return value alone tells whether the reading counts, since Card
 * may be filled on a failure too.
 */
#include "devices/cards/odczytkarty.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"

namespace vask::devices {

namespace {

const QString kSekcja = QStringLiteral("VeloxFlota");
const QString kBladKomunikacji = QStringLiteral("Błąd komunikacji z czytnikiem kart flotowych !");

const Clock &zegar(const TOdczytKartySrodowisko &e)
{
    return e.Zegar ? *e.Zegar : systemClock();
}

// The info window, or one that shows nothing when none is given.
class TBezOkna : public IOknoInfo
{
public:
    void SetInfo(const QString &) override {}
};

// A missing factory and a factory that returns null both end in TBezOkna, so the routines call
// SetInfo without a null check.
std::unique_ptr<IOknoInfo> oknoInfo(const TOdczytKartySrodowisko &e)
{
    std::unique_ptr<IOknoInfo> okno = e.OknoInfo ? e.OknoInfo() : nullptr;
    return okno ? std::move(okno) : std::make_unique<TBezOkna>();
}

// Polls 'gotowe' every 'krokMs' while serving window messages, until it holds
// or the allowed time (one second more than the setting) has passed.
template <typename F>
bool czekaj(const TOdczytKartySrodowisko &e, quint32 krokMs, F gotowe)
{
    const Clock &c = zegar(e);
    // Widened to qint64 before the sum and the product, so a large setting cannot overflow int.
    // The default 30 gives (30 + 1) * 1000 = 31000 ms from now.
    const qint64 koniec = c.monotonicMs() + (qint64(e.Ustawienia.CzasNaOdczytIWpisaniePINuSEK) + 1) * 1000;
    // The condition is tested before the deadline, so a result that came during the last wait
    // still counts, and one already there costs no wait. The total may overrun the deadline by
    // about one krokMs.
    while (!gotowe()) {
        if (c.monotonicMs() >= koniec)
            return false;
        c.waitMs(krokMs);
    }
    return true;
}

} // namespace

TUstawieniaOdczytuKarty CzytajUstawieniaOdczytuKarty(TRegAccess *lokalne)
{
    TUstawieniaOdczytuKarty u;
    if (!lokalne)
        return u;
    // Each read passes the field's own default as the fallback, which keeps the defaults in one
    // place, the struct.
    u.RodajCzytnikaAutoryzacji =
        lokalne->ReadString(kSekcja, QStringLiteral("RodajCzytnikaAutoryzacji"), u.RodajCzytnikaAutoryzacji);
    u.NumerPortuRS = lokalne->ReadInteger(kSekcja, QStringLiteral("NumerPortuRS"), u.NumerPortuRS);
    u.CzasNaOdczytIWpisaniePINuSEK =
        lokalne->ReadInteger(kSekcja, QStringLiteral("CzasNaOdczytIWpisaniePINuSEK"), u.CzasNaOdczytIWpisaniePINuSEK);
    return u;
}

bool OdczytajKarteSymulator(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    QString tekst;
    if (e.InputBox) {
        if (std::optional<QString> t = e.InputBox(QStringLiteral("Symulator czytnika"),
                                                  QStringLiteral("Wpisz numer karty"), QString(), false))
            tekst = *t;
    }
    Card = tekst;
    if (e.InputBox) {
        if (std::optional<QString> t =
                e.InputBox(QStringLiteral("Symulator czytnika"), QStringLiteral("Wpisz PIN"), tekst, true))
            Pin = *t;
    }
    // Only the number decides: an empty or cancelled PIN box does not fail the reading, while a
    // cancelled first box leaves Card empty and gives false.
    return !Card.isEmpty();
}

bool OdczytajKarteHCC950(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    Card.clear();
    Pin.clear();
    std::unique_ptr<IOknoInfo> info = oknoInfo(e);
    const int port = e.Ustawienia.NumerPortuRS;
    std::unique_ptr<THCC950Velox> r = e.HCC950 ? e.HCC950(port) : std::make_unique<THCC950Velox>(port);
    r->SetKonwertujDane(false);
    if (!r->Open_Com(port)) {
        info->SetInfo(kBladKomunikacji);
        return false;
    }
    THCC950Velox &czytnik = *r;
    czytnik.GetCard();
    // The result is not needed: the reader's own timeout, our deadline and a read card all end
    // here, and IsCardRead below tells them apart.
    czekaj(e, 100, [&] { return czytnik.IsTimeout() || czytnik.IsCardRead(); });
    if (czytnik.IsCardRead()) {
        Card = czytnik.OdczytZKarty();
        czytnik.SendText(1, QStringLiteral("WPISZ PIN"));
        info->SetInfo(QStringLiteral("Oczekiwanie na wpisanie PINu"));
        czytnik.GetKeybText(4, true);
        // A fresh deadline starts for the PIN, so with the default setting the two waits together
        // can last about 62 s.
        czekaj(e, 100, [&] { return czytnik.IsTimeout() || czytnik.IsTextKeybRead(); });
        if (czytnik.IsTextKeybRead())
            Pin = czytnik.OdczytZKeyb();
    }
    czytnik.Close_Com();
    // At least four characters are needed: "123" fails, "1234" passes. A card read without its PIN
    // gives false with Card still set.
    return Pin.size() > 3 && !Card.isEmpty();
}

bool OdczytajKarteOmniKey(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    (void)Pin; // this reader asks no PIN
    std::unique_ptr<IOknoInfo> info = oknoInfo(e);
    std::unique_ptr<TOmniKey> r = e.OmniKey ? e.OmniKey() : std::make_unique<TOmniKey>();
    // Init must come first, because Connect checks the index 0 against the list that Init fills.
    if (!r->Init() || !r->Connect(0)) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Błąd komunikcaji z czytnikiem kart !"), Prompt::Ok);
        return false;
    }
    TOmniKey &czytnik = *r;
    // The thread already runs, but the flag is atomic and Cycle looks at it only once it holds a
    // number.
    czytnik.set_prop_OnlyNumber(true);
    info->SetInfo(QStringLiteral("Proszę wsunąć kartę do czytnika i śledzić komunikaty na wyświetlaczu ..."));
    zegar(e).waitMs(500);
    // An unplugged reader never answers: the allowed time holds here too.
    const bool wyjeta = czekaj(e, 5, [&] {
        // CardStat is 1 once the number is stored, and InsertCadr drops when a later pass finds
        // the card gone. The wait thus ends at the removal, not at the read, or at ESC on the
        // keypad.
        return (czytnik.prop_CardStat() == 1 && !czytnik.prop_InsertCadr()) || czytnik.prop_Anuluj();
    });
    Card = czytnik.prop_NrCard();
    const bool wynik = wyjeta && !czytnik.prop_Anuluj();
    // Disconnect gives false while the thread still runs, having waited up to a second, so this
    // allows about ten seconds. The reader's destructor then waits without a limit.
    for (int i = 0; i < 10 && !czytnik.Disconnect(); ++i) {
    }
    return wynik;
}

bool OdczytajKarteOmniRFID(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    Card.clear();
    Pin.clear();
    bool wynik = false;
    std::unique_ptr<IOknoInfo> info = oknoInfo(e);
    std::unique_ptr<TOmniKeyRFIDVelox> r = e.OmniRFID ? e.OmniRFID() : std::make_unique<TOmniKeyRFIDVelox>();
    TOmniKeyRFIDVelox &czytnik = *r;
    info->SetInfo(QStringLiteral("Proszę czekać ... "));
    // The common way out once the reader exists. It captures wynik by reference, so it returns the
    // value held at the call, false unless both texts were accepted below.
    const auto koniec = [&] {
        czytnik.SetDisplayString(QStringLiteral("WITAMY"));
        czytnik.Disconnect();
        return wynik;
    };
    // This call also fills the list that Connect indexes, so it cannot be left out or moved after
    // Connect. An empty list gets one more look after half a second.
    if (czytnik.OmniKeyReadersList().isEmpty()) {
        zegar(e).waitMs(500);
        if (czytnik.OmniKeyReadersList().isEmpty()) {
            info->SetInfo(QStringLiteral("Brak czytnika flotowego"));
            return koniec();
        }
    }
    // Before Connect: its thread starts there and must see the PIN wanted
    // already for a card presented at once.
    czytnik.SetIsPinInsert(true);
    czytnik.SetOnlyPin(false);
    // 0 means both readers, 1 the PC/SC reader alone, 2 the contactless one alone, -1 neither.
    // Case 1 goes on, since a contact card and the keypad still work; case 2 stops, since there is
    // no keypad for the PIN.
    switch (czytnik.Connect(0, e.Ustawienia.NumerPortuRS)) {
    case 0:
        czytnik.SetDisplayString(QStringLiteral("ODCZYTAJ KARTE"));
        break;
    case 1:
        info->SetInfo(QStringLiteral("Podłączono tylko OMNI-KEY - nie można odczytać karty zbliżeniowej"));
        czytnik.SetDisplayString(QStringLiteral("ODCZYTAJ KARTE"));
        break;
    case 2:
        info->SetInfo(QStringLiteral("NIe podłączono czytnika OMNI-KEY - nie można odczytać karty i wpisać pin`u"));
        return koniec();
    default:
        info->SetInfo(kBladKomunikacji);
        return koniec();
    }
    czekaj(e, 50, [&] { return czytnik.IsCardReaded() && czytnik.IsPinReaded(); });
    // The flags are tested before the texts are taken, because ReadCard and Pin clear them.
    if (czytnik.IsCardReaded() && czytnik.IsPinReaded()) {
        Card = czytnik.ReadCard();
        Pin = czytnik.Pin();
        wynik = Card.size() > 1 && Pin.size() > 1;
    } else if (czytnik.IsCardReaded()) {
        Card = czytnik.ReadCard(); // the card without its PIN
    }
    return koniec();
}

bool OdczytajKarteFloty(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    Card.clear();
    // Hides the waiting window from a destructor, so it happens on each return and also when a
    // reader throws. HideWaitingWin must not throw itself: an exception leaving a destructor ends
    // the program.
    struct Ukryj
    {
        const TOdczytKartySrodowisko &e;
        ~Ukryj()
        {
            if (e.HideWaitingWin)
                e.HideWaitingWin();
        }
    } ukryj{e};
    const QString rodzaj = e.Ustawienia.RodajCzytnikaAutoryzacji;
    try {
        // The comparisons are exact and case-sensitive, so "omni" matches none of them and falls
        // through to the last return.
        if (rodzaj == QLatin1String("SYM"))
            return OdczytajKarteSymulator(e, Card, Pin);
        if (rodzaj == QLatin1String("HCC950"))
            return OdczytajKarteHCC950(e, Card, Pin);
        if (rodzaj == QLatin1String("OMNI"))
            return OdczytajKarteOmniKey(e, Card, Pin);
        if (rodzaj == QLatin1String("SCR"))
            return OdczytajKarteSCR(e, Card, Pin);
        return OdczytajKarteOmniRFID(e, Card, Pin); // "OMNI-SCR"
    } catch (const std::exception &ex) {
        throw Exception(QStringLiteral("Błąd odczytu ") + QString::fromUtf8(ex.what()));
    }
}

} // namespace vask::devices
