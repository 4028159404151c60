/*
 * Prices each sale position by working out what every applicable rule would charge and storing the
 * lowest result. The first calculator compares the contractor's discount, the contractor's base
 * price, the discount card and the distributor price deviation; the second adds promotions and a
 * maximum discount that acts as a price floor. The third works in two stages: it first makes the
 * base or deviation price the position's own price, then takes the best discount from that.
 * Candidates are gathered by the Get methods, where zero means the rule does not apply, and
 * written by SetRabatDlaAktPoz or SetCenaDlaAktPoz. The flags RabatCenyBazowej and
 * OdchylenieCenDystr tell those setters which extra fields to fill, so they must be set before the
 * call.
 */
#include "discounts/calculators/dmrabatcbazowa.h"

#include "db/session/datasetdumps.h"
#include "discounts/calculators/rabatykontrah.h"
#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"

#include <exception>

namespace vask::discounts {

namespace {

// Shown only when ShowErrorMessage is on; otherwise the refused discount leaves no message for the
// user.
const QString kZeroPrice = QStringLiteral("Udzielenie rabatu niemożliwe, cena zerowa lub poniżej zera niedopuszczalna !!!");

// Every rule of the base-price family compares candidate prices; a candidate
// that does not apply stands in as the plain price N.
struct Kandydat
{
    // A percentage when proc is true, else an amount per unit; zero means the rule gives nothing.
    Currency wartosc;
    bool proc = true;
    Currency cena;
};

} // namespace

// --- TdmRabatKartaKontrahCBazowa ---------------------------------------------

Currency TdmRabatKartaKontrahCBazowa::cenaPoRabacie(Currency N, Currency value, bool proc)
{
    // From 5.00, a value of 10 gives 4.50 as a percentage, and a value of 0.30 gives 4.70 as an
    // amount. A zero value returns N itself, which is how a rule that does not apply ties with the
    // plain price.
    return proc ? N - PercentOf2(N, value) : N - value;
}

// W is the price to compare, zero when the contractor has none for this item. CenaBazowa,
// Odchylenie and OdchylenieProc are filled on the side for the setters, so this has to run for the
// current position before either setter does.
void TdmRabatKartaKontrahCBazowa::GetCenaBazowaDlaAktPoz(Currency &W)
{
    W = Currency();
    CenaBazowa = Currency();
    Odchylenie = Currency();
    OdchylenieProc = 0;
    if (regulyKontrahentaOtwarte()) {
        bool proc = false;
        dmKontrahSupp->DajStalaCenaDlaPozTow(qint32(Pozycje()->AsInteger(QStringLiteral("PozTowID"))), KontrahID(), W,
                                             CenaBazowa, Odchylenie, proc);
        OdchylenieProc = proc ? 1 : 0;
    }
    logOverall(QStringLiteral(".GetCenaBazowaDlaAktPoz: W -> %1, CenaBazowa -> %2, Odchylenie -> %3, OdchylenieProc -> %4")
                   .arg(LogKwota(W), LogKwota(CenaBazowa), LogKwota(Odchylenie))
                   .arg(OdchylenieProc));
}

// Works out W from the plain price N; a W of zero tells the caller that no deviation applies.
void TdmRabatKartaKontrahCBazowa::GetOdchylenieCenDystrDlaAktPoz(Currency &W, Currency N)
{
    W = Currency();
    if (regulyKontrahentaOtwarte())
        dmKontrahSupp->DajOdchylenieCenDystrDlaPozTow(qint32(Pozycje()->AsInteger(QStringLiteral("PozTowID"))), KontrahID(), N, W);
    logOverall(QStringLiteral(".GetOdchylenieCenDystrDlaAktPoz: W -> %1, N -> %2").arg(LogKwota(W), LogKwota(N)));
}

// Stores a discount and the price it leads to as one edit. When the price would be zero or less
// the whole edit is cancelled, so the position keeps all its earlier values: 2.00 less an amount
// of 2.00 is refused. An exception is logged and passed on, and the calculator's own loop then
// goes to the next position.
void TdmRabatKartaKontrahCBazowa::SetRabatDlaAktPoz(bool RabatProc, Currency Rabat)
{
    TPozycje &p = *Pozycje();
    try {
        p.Edit();
        // Must come before CenaBezRabatu is read below, both for CenaDystr and as the base of the
        // discount.
        if (const auto cena = cenaZTankowania())
            p.SetCurrency(QStringLiteral("CenaBezRabatu"), *cena);
        if (OdchylenieCenDystr)
            p.SetCurrency(QStringLiteral("CenaDystr"), p.AsCurrency(QStringLiteral("CenaBezRabatu")));
        if (RabatCenyBazowej) {
            p.SetCurrency(QStringLiteral("CenaBazowa"), CenaBazowa);
            p.SetCurrency(QStringLiteral("Odchylenie"), Odchylenie);
            p.SetInteger(QStringLiteral("OdchylenieProc"), OdchylenieProc);
        }
        const Currency base = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
        p.SetCurrency(QStringLiteral("RabatWartosc"), Rabat);
        p.SetInteger(QStringLiteral("RabatTyp"), RabatProc ? 1 : 0);
        const Currency cena = cenaPoRabacie(base, Rabat, RabatProc);
        p.SetCurrency(QStringLiteral("Cena"), cena);
        if (cena <= Currency()) {
            p.Cancel();
            if (ShowErrorMessage)
                ShowDiscountMessage(QStringLiteral("Rabaty"), kZeroPrice);
        } else {
            if (LogRabatyDetailed())
                ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz.BEFORE_POST: %2").arg(Name(), db::DataSetToCommaText(p)));
            QString removed;
            db::RemoveNulChars(p, removed);
            if (!removed.isEmpty() && LogRabatyDetailed())
                ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz.BEFORE_POST NULL REMOVE: %2").arg(Name(), removed));
            p.Post();
        }
        logOverall(QStringLiteral(".SetRabatDlaAktPoz: Rabat -> %1, RabatProc -> %2, Cena -> %3").arg(LogKwota(Rabat)).arg(RabatProc).arg(LogKwota(base)));
    } catch (const std::exception &e) {
        p.Cancel();
        ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz: WYJĄTEK PRZY POST -> %2").arg(Name(), QString::fromUtf8(e.what())));
        throw;
    }
}

// Makes Cena the position's price outright, with no discount beside it. Unlike SetRabatDlaAktPoz,
// it also zeroes the base price and deviation fields whose flag is off.
void TdmRabatKartaKontrahCBazowa::SetCenaDlaAktPoz(Currency Cena)
{
    TPozycje &p = *Pozycje();
    try {
        p.Edit();
        if (LogRabatyDetailed())
            ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz.BEFORE_EDIT: %2").arg(Name(), db::DataSetToCommaText(p)));
        // Has to precede the next assignment, which overwrites CenaBezRabatu. A deviation price of
        // 4.80 over 5.00 leaves 5.00 in CenaDystr and 4.80 in both CenaBezRabatu and Cena.
        p.SetValue(QStringLiteral("CenaDystr"), OdchylenieCenDystr ? QVariant::fromValue(p.AsCurrency(QStringLiteral("CenaBezRabatu")))
                                                                  : QVariant::fromValue(Currency()));
        p.SetCurrency(QStringLiteral("CenaBezRabatu"), Cena);
        p.SetCurrency(QStringLiteral("Cena"), Cena);
        p.SetCurrency(QStringLiteral("RabatWartosc"), Currency());
        p.SetInteger(QStringLiteral("RabatTyp"), 1);
        p.SetCurrency(QStringLiteral("CenaBazowa"), RabatCenyBazowej ? CenaBazowa : Currency());
        p.SetCurrency(QStringLiteral("Odchylenie"), RabatCenyBazowej ? Odchylenie : Currency());
        p.SetInteger(QStringLiteral("OdchylenieProc"), RabatCenyBazowej ? OdchylenieProc : 0);
        if (LogRabatyDetailed())
            ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz.BEFORE_POST: %2").arg(Name(), db::DataSetToCommaText(p)));
        QString removed;
        db::RemoveNulChars(p, removed);
        p.Post();
    } catch (...) {
        p.Cancel();
        throw;
    }
}

void TdmRabatKartaKontrahCBazowa::logPozycji()
{
    if (LogRabatyDetailed()) {
        QString text;
        db::MemDSToString(*Pozycje(), true, text);
        ZapiszLog(Name() + QStringLiteral(".Item[%1] -> ").arg(Pozycje()->RecNo()) + text);
    }
}

void TdmRabatKartaKontrahCBazowa::ObliczRabat()
{
    RabatCenyBazowej = false;
    OdchylenieCenDystr = false;
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(true);
    {
        // The inner block ends the kept look-ups as soon as the walk is over, before the arrears
        // switch is turned off.
        const TOdczytyObliczenia odczyty(*this);
        ObliczFrame([this] {
            // Caught here because an exception that reached ObliczFrame would end the walk for the
            // positions that follow.
            try {
                obliczPozycje();
            } catch (const std::exception &e) {
                // A position that fails keeps what it had; the run goes on.
                if (Pozycje()->DataState() != db::TDumpDataSet::dsBrowse)
                    Pozycje()->Cancel();
                ZapiszLog(Name() + QStringLiteral(".ObliczRabat: ") + QString::fromUtf8(e.what()));
            }
        });
    }
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(false);
}

// Compares the contractor discount C, base price Z, card discount K and deviation price D with the
// plain price N. On a tie the earlier branch wins: with N 5.00, a 10 percent contractor discount
// and a base price of 4.50, the position gets the contractor discount.
void TdmRabatKartaKontrahCBazowa::obliczPozycje()
{
    TPozycje &p = *Pozycje();
    PrzywrocCeneZTankowania();
    // An edit still open at this point is stored first; otherwise a Cancel in a setter would throw
    // it away together with the refused discount.
    if (p.DataState() != db::TDumpDataSet::dsBrowse)
        p.Post();
    const Currency N = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
    Currency D, Z;
    GetOdchylenieCenDystrDlaAktPoz(D, N);
    // A missing rule takes the plain price, so it cannot win as a false price of zero.
    if (D == Currency())
        D = N;
    GetCenaBazowaDlaAktPoz(Z);
    if (Z == Currency())
        Z = N;
    Kandydat C, K;
    GetRabatKontrahDlaAktPoz(C.wartosc, C.proc);
    C.cena = cenaPoRabacie(N, C.wartosc, C.proc);
    if (KartyRabatoweON) {
        GetRabatKartaDlaAktPoz(K.wartosc, K.proc);
        K.cena = cenaPoRabacie(N, K.wartosc, K.proc);
    } else {
        K.cena = N;
    }
    const Currency zero;
    // The test on the value keeps out a discount of zero, whose price equals N and could otherwise
    // pass all the comparisons.
    if (C.wartosc > zero && C.cena <= Z && C.cena <= K.cena && C.cena <= N && C.cena <= D) {
        SetRabatDlaAktPoz(C.proc, C.wartosc);
    } else if (Z <= C.cena && Z <= K.cena && Z < N && Z <= D) {
        RabatCenyBazowej = true;
        // With N 5.00 and Z 4.60, the first way keeps 5.00 as CenaBezRabatu and shows a discount
        // of 0.40; the second makes 4.60 the price and shows no discount.
        if (CenaBazowaJakoRabat)
            SetRabatDlaAktPoz(false, N - Z);
        else
            SetCenaDlaAktPoz(Z);
    } else if (K.wartosc > zero && K.cena <= Z && K.cena <= C.cena && K.cena <= N && K.cena <= D) {
        SetRabatDlaAktPoz(K.proc, K.wartosc);
    } else if (D <= C.cena && D <= K.cena && D <= Z && D <= N) {
        OdchylenieCenDystr = true;
        SetCenaDlaAktPoz(D);
    } else {
        // Reached, for example, when there is no discount and both Z and D are 5.20 against a
        // plain price of 5.00: the position stays at 5.00.
        SetRabatDlaAktPoz(false, zero);
    }
    logPozycji();
}

// --- TdmRabatKartaKontrahCBazowaPromo ----------------------------------------

TdmRabatKartaKontrahCBazowaPromo::TdmRabatKartaKontrahCBazowaPromo() : dmRabatPromo(std::make_unique<TdmRabatPromocje>()) {}

// The promotion calculator is a separate object with its own session, so it is given the same one
// here and again in SetSession.
TdmRabatKartaKontrahCBazowaPromo::TdmRabatKartaKontrahCBazowaPromo(const QSqlDatabase &aOraSession)
    : TdmRabatKartaKontrahCBazowa(aOraSession), dmRabatPromo(std::make_unique<TdmRabatPromocje>(aOraSession))
{
}

TdmRabatKartaKontrahCBazowaPromo::~TdmRabatKartaKontrahCBazowaPromo() = default;

void TdmRabatKartaKontrahCBazowaPromo::SetSession(const QSqlDatabase &Value)
{
    TdmRabatKartaKontrahCBazowa::SetSession(Value);
    if (dmRabatPromo)
        dmRabatPromo->SetSession(Value);
}

void TdmRabatKartaKontrahCBazowaPromo::OdczytyRazNaObliczenie(bool on)
{
    // Both calculators keep and forget their answers together, so no promotion read for one
    // receipt is left over for the next.
    TdmRabatKartaKontrahCBazowa::OdczytyRazNaObliczenie(on);
    if (dmRabatPromo)
        dmRabatPromo->OdczytyRazNaObliczenie(on);
}

void TdmRabatKartaKontrahCBazowaPromo::dodajOdczyty(TOdczytZbiorczy &krok, const TPozycjeRunu &run)
{
    TdmRabatKartaKontrahCBazowa::dodajOdczyty(krok, run);
    // A valid m_terazRunu marks a run in progress. The promotions are read ahead for the same
    // moment and RabatId that promocja will ask for later.
    if (m_terazRunu.isValid())
        dmRabatPromo->dodajOdczyty(krok, KontrahID(), run.towaryIIlosci, m_rabatIdRunu, m_terazRunu);
}

// P stays zero when the contractor is excluded from promotions. With zRabatId false the promotion
// calculator gets 0 instead of the chosen RabatId, and m_rabatIdRunu must be set to match.
void TdmRabatKartaKontrahCBazowaPromo::promocja(const QDateTime &T, bool zRabatId, Currency &P, bool &PProc)
{
    P = Currency();
    PProc = true;
    if (dmRabatPromo->NiePodlegaPromocjom(KontrahID()))
        return;
    dmRabatPromo->SetPozycje(Pozycje());
    dmRabatPromo->SetRabatId(zRabatId ? RabatId() : 0);
    TPozycje &p = *Pozycje();
    dmRabatPromo->GetRabatPromo4PozTow(T, qint32(p.AsInteger(QStringLiteral("PozTowID"))), p.AsCurrency(QStringLiteral("Ilosc")), P,
                                       PProc);
}

void TdmRabatKartaKontrahCBazowaPromo::ObliczRabat()
{
    // Taken once, so a promotion that starts or ends during the calculation cannot treat positions
    // of one receipt differently.
    const QDateTime T = teraz();
    RabatCenyBazowej = false;
    OdchylenieCenDystr = false;
    CenaBazowa = Currency();
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(true);
    {
        const TOdczytyObliczenia odczyty(*this);
        // Set before ObliczFrame, because the read-ahead happens inside it.
        m_terazRunu = T;
        m_rabatIdRunu = RabatId();
        ObliczFrame([this, &T] {
            try {
                obliczPozycje(T);
            } catch (const std::exception &e) {
                if (Pozycje()->DataState() != db::TDumpDataSet::dsBrowse)
                    Pozycje()->Cancel();
                ZapiszLog(Name() + QStringLiteral(".ObliczRabat: ") + QString::fromUtf8(e.what()));
            }
        });
        m_terazRunu = QDateTime();
    }
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(false);
}

// Adds promotions and a price floor to the comparison. Ties are settled in the order promotion,
// contractor discount, base price, card discount, deviation.
void TdmRabatKartaKontrahCBazowaPromo::obliczPozycje(const QDateTime &T)
{
    TPozycje &p = *Pozycje();
    PrzywrocCeneZTankowania();
    if (p.DataState() != db::TDumpDataSet::dsBrowse)
        p.Post();
    const Currency N = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
    const Currency zero;
    const Currency M = GetMaxRabatDlaPozTow(qint32(p.AsInteger(QStringLiteral("PozTowID"))));
    // M is the largest discount allowed as an amount, and L the lowest price it permits: 5.00 with
    // M 0.50 gives 4.50. An M of zero means no limit, and L is then zero.
    const Currency L = M != zero ? N - M : zero;

    Kandydat P;
    promocja(T, true, P.wartosc, P.proc);
    const bool znaleziona = P.wartosc > zero;
    P.cena = cenaPoRabacie(N, P.wartosc, P.proc);

    // With a RabatId chosen, a promotion that is found is applied at once, even if another rule
    // would give a lower price; only the floor still limits it.
    if (RabatId() > 0 && znaleziona) {
        if (L > P.cena)
            SetRabatDlaAktPoz(false, M);
        else
            SetRabatDlaAktPoz(P.proc, P.wartosc);
        logPozycji();
        return;
    }

    Currency D, Z;
    GetOdchylenieCenDystrDlaAktPoz(D, N);
    const bool jestOdchylenie = D != zero;
    if (!jestOdchylenie)
        D = N;
    GetCenaBazowaDlaAktPoz(Z);
    const bool jestCenaBazowa = Z != zero;
    if (!jestCenaBazowa)
        Z = N;
    Kandydat C, K;
    GetRabatKontrahDlaAktPoz(C.wartosc, C.proc);
    C.cena = cenaPoRabacie(N, C.wartosc, C.proc);
    if (KartyRabatoweON) {
        GetRabatKartaDlaAktPoz(K.wartosc, K.proc);
        K.cena = cenaPoRabacie(N, K.wartosc, K.proc);
    } else {
        K.cena = N;
    }

    // A base price, a contractor discount or a deviation each rule the promotion out, but a card
    // discount does not. The promotion's price goes back to N so that it cannot block the other
    // candidates in the comparisons below.
    if (dmRabatPromo->PromocjeTylkoDlaKontrahentowBezRabatu() && (jestCenaBazowa || C.wartosc > zero || jestOdchylenie)) {
        P.wartosc = zero;
        P.cena = N;
    }

    // Each rule checks the floor first: a candidate below it gives the maximum discount.
    const auto ponizejProgu = [&](Currency cena) {
        // With N 5.00 and M 0.50, a candidate of 4.30 is replaced by a discount of 0.50, giving
        // 4.50. Returning true tells the branch that the position is already written.
        if (cena < L) {
            SetRabatDlaAktPoz(false, M);
            return true;
        }
        return false;
    };
    if (P.wartosc > zero && P.cena <= Z && P.cena <= K.cena && P.cena <= C.cena && P.cena <= D && P.cena <= N) {
        if (!ponizejProgu(P.cena))
            SetRabatDlaAktPoz(P.proc, P.wartosc);
    } else if (C.wartosc > zero && C.cena <= Z && C.cena <= K.cena && C.cena <= P.cena && C.cena <= D && C.cena <= N) {
        if (!ponizejProgu(C.cena))
            SetRabatDlaAktPoz(C.proc, C.wartosc);
    } else if (Z <= C.cena && Z <= K.cena && Z <= P.cena && Z <= D && Z < N) {
        if (!ponizejProgu(Z)) {
            // Raised only after the floor has let Z through, and before the setter that reads it.
            RabatCenyBazowej = true;
            if (CenaBazowaJakoRabat)
                SetRabatDlaAktPoz(false, N - Z);
            else
                SetCenaDlaAktPoz(Z);
        }
    } else if (K.wartosc > zero && K.cena <= Z && K.cena <= C.cena && K.cena <= P.cena && K.cena <= D && K.cena <= N) {
        if (!ponizejProgu(K.cena))
            SetRabatDlaAktPoz(K.proc, K.wartosc);
    } else if (D <= C.cena && D <= Z && D <= P.cena && D <= K.cena && D < N) {
        if (!ponizejProgu(D)) {
            OdchylenieCenDystr = true;
            SetCenaDlaAktPoz(D);
        }
    } else {
        // No rule goes below N, so the position keeps the plain price with a discount of zero.
        SetRabatDlaAktPoz(false, zero);
    }
    logPozycji();
}

// --- TdmRabatCBazowaPlus -------------------------------------------------------

void TdmRabatCBazowaPlus::ObliczRabat()
{
    logOverall(QStringLiteral(".ObliczRabat"));
    if (!Pozycje())
        return;
    const QDateTime T = teraz();
    TPozycje &p = *Pozycje();
    bool suspended = false;
    qint64 firstId = 0;
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(true);
    const TOdczytyObliczenia odczyty(*this);
    m_terazRunu = T;
    // Matches obliczPozycje below, which asks for promotions without the chosen RabatId.
    m_rabatIdRunu = 0;
    try {
        RozpocznijTransakcje();
        RabatCenyBazowej = false;
        OdchylenieCenDystr = false;
        p.DisableControls();
        suspended = true;
        p.Close();
        p.Open();
        przedPozycjami();
        p.First();
        if (!p.Eof())
            firstId = p.AsInteger(QStringLiteral("ID"));
        while (!p.Eof()) {
            const bool skip = p.AsInteger(QStringLiteral("TypPozTow")) == 16
                || (!p.IsNull(QStringLiteral("RabatReczny")) && p.AsInteger(QStringLiteral("RabatReczny")) != 0)
                || CzyDoladowanie(qint32(p.AsInteger(QStringLiteral("PozTowID"))));
            if (!skip) {
                // A failed position is cancelled and logged here, so the rest of the receipt is
                // still priced.
                try {
                    obliczPozycje(T);
                } catch (const std::exception &e) {
                    if (p.DataState() != db::TDumpDataSet::dsBrowse)
                        p.Cancel();
                    ZapiszLog(Name() + QStringLiteral(".ObliczRabat: ") + QString::fromUtf8(e.what()));
                }
            }
            p.Next();
        }
    } catch (const std::exception &e) {
        if (p.DataState() != db::TDumpDataSet::dsBrowse)
            p.Cancel();
        ZapiszLog(QString::fromUtf8(e.what()));
    }
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(false);
    m_terazRunu = QDateTime();
    try {
        ZatwierdzTransakcje();
    } catch (const std::exception &e) {
        ZapiszLog(QString::fromUtf8(e.what()));
    }
    // Views are switched on again only if they were switched off, and also when the refresh fails.
    if (suspended) {
        try {
            p.Refresh();
            p.Locate(firstId);
        } catch (const std::exception &e) {
            ZapiszLog(QString::fromUtf8(e.what()));
        }
        p.EnableControls();
    }
}

void TdmRabatCBazowaPlus::obliczPozycje(const QDateTime &T)
{
    TPozycje &p = *Pozycje();
    PrzywrocCeneZTankowania();
    if (p.DataState() != db::TDumpDataSet::dsBrowse)
        p.Post();
    const Currency zero;
    const Currency N = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
    const Currency M = GetMaxRabatDlaPozTow(qint32(p.AsInteger(QStringLiteral("PozTowID"))));
    const Currency L = M != zero ? N - M : zero;
    // Kept because SetCenaDlaAktPoz overwrites CenaBezRabatu, and the floor check at the end needs
    // the original price.
    const Currency S = N;

    Currency Z, D;
    GetCenaBazowaDlaAktPoz(Z);
    if (Z != zero)
        RabatCenyBazowej = true;
    else
        Z = N;
    GetOdchylenieCenDystrDlaAktPoz(D, N);
    if (D != zero)
        OdchylenieCenDystr = true;
    else
        D = N;
    const bool zOdchylenia = OdchylenieCenDystr && Z > D;
    // Q is the price the discounts start from: with Z 4.90 and D 4.70 it is 4.70; when the two are
    // equal, Z is used.
    const Currency Q = zOdchylenia ? D : Z;

    // Discounts become prices on Q; a percentage is taken of N.
    const auto naQ = [&](Currency value, bool proc) { return proc ? Q - PercentOf2(N, value) : Q - value; };
    // These prices serve only to rank the candidates; the setter works out the stored price
    // itself. With N 5.00 and Q 4.60, a 10 percent discount ranks as 4.60 - 0.50 = 4.10.
    Kandydat P, C, K;
    promocja(T, false, P.wartosc, P.proc);
    P.cena = naQ(P.wartosc, P.proc);
    GetRabatKontrahDlaAktPoz(C.wartosc, C.proc);
    C.cena = naQ(C.wartosc, C.proc);
    if (KartyRabatoweON) {
        GetRabatKartaDlaAktPoz(K.wartosc, K.proc);
        K.cena = naQ(K.wartosc, K.proc);
    } else {
        K.cena = Q;
    }

    // The starting price is stored before any discount, since SetRabatDlaAktPoz takes its base
    // from CenaBezRabatu.
    if (zOdchylenia) {
        SetCenaDlaAktPoz(D);
        RabatCenyBazowej = false;
    } else {
        SetCenaDlaAktPoz(Z);
    }
    const Currency cenaQ = p.AsCurrency(QStringLiteral("CenaBezRabatu"));

    if (dmRabatPromo->PromocjeTylkoDlaKontrahentowBezRabatu() && (RabatCenyBazowej || C.wartosc > zero || OdchylenieCenDystr)) {
        P.wartosc = zero;
        P.cena = cenaQ;
    }

    if (P.wartosc > zero && P.cena <= K.cena && P.cena <= C.cena && P.cena <= cenaQ)
        SetRabatDlaAktPoz(P.proc, P.wartosc);
    else if (C.wartosc > zero && C.cena <= K.cena && C.cena <= P.cena && C.cena <= cenaQ)
        SetRabatDlaAktPoz(C.proc, C.wartosc);
    else if (K.wartosc > zero && K.cena <= C.cena && K.cena <= P.cena && K.cena <= cenaQ)
        SetRabatDlaAktPoz(K.proc, K.wartosc);
    else
        SetRabatDlaAktPoz(true, zero);

    // The floor is measured from the original price, so that price is put back before M is taken
    // off. With N 5.00, M 0.50 and Q 4.60, a discount of 0.30 gives 4.30, below 4.50; the position
    // ends at 5.00 less 0.50. Taking M from 4.60 would give 4.10.
    if (p.AsCurrency(QStringLiteral("Cena")) < L) {
        try {
            p.Edit();
            p.SetCurrency(QStringLiteral("CenaBezRabatu"), S);
            p.Post();
        } catch (const std::exception &e) {
            // The maximum discount below is still applied to the price the position has.
            p.Cancel();
            ZapiszLog(Name() + QStringLiteral(".ObliczRabat: ") + QString::fromUtf8(e.what()));
        }
        SetRabatDlaAktPoz(false, M);
    }
    logPozycji();
}

// Writes only the discount and the price, because SetCenaDlaAktPoz has already filled the base
// price and deviation fields. A refused discount therefore leaves the position at the starting
// price stored before.
void TdmRabatCBazowaPlus::SetRabatDlaAktPoz(bool RabatProc, Currency Rabat)
{
    TPozycje &p = *Pozycje();
    try {
        p.Edit();
        const Currency base = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
        p.SetCurrency(QStringLiteral("RabatWartosc"), Rabat);
        p.SetInteger(QStringLiteral("RabatTyp"), RabatProc ? 1 : 0);
        const Currency cena = cenaPoRabacie(base, Rabat, RabatProc);
        p.SetCurrency(QStringLiteral("Cena"), cena);
        // A negative discount raises the price: 5.00 with -0.20 stores 5.20, and the discount
        // value is recorded as zero.
        if (cena > base)
            p.SetCurrency(QStringLiteral("RabatWartosc"), Currency());
        if (cena <= Currency()) {
            p.Cancel();
            if (ShowErrorMessage)
                ShowDiscountMessage(QStringLiteral("Rabaty"), kZeroPrice);
        } else {
            p.Post();
        }
    } catch (...) {
        p.Cancel();
        throw;
    }
}

} // namespace vask::discounts
