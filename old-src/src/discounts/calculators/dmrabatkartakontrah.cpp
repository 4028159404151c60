/*
 * Prices the current receipt position from the contractor's rules and the loyalty card's settings,
 * and writes the outcome into the position's price and discount fields. ObliczRabat hands
 * obliczPozycje to ObliczFrame; obliczPozycje restores the refuelling price, lets a fixed or
 * deviated price win, and otherwise settles between the contractor's and the card's discount. The
 * maximum discount of the goods is enforced last, on whatever price those steps left. While
 * odczytyRaz() holds, the look-ups share maps that przedPozycjami fills in batches; a look-up that
 * finds no entry there reads singly and keeps the answer. OdczytyRazNaObliczenie empties the maps,
 * so answers do not pass from one run to the next.
 */
#include "discounts/calculators/dmrabatkartakontrah.h"

#include "core/settings/regaccess.h"
#include "db/session/datasetdumps.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/calculators/rabatykontrah.h"
#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"
#include "core/log/stacktrace.h"

#include <exception>

namespace vask::discounts {

namespace {

// The discount fields of the current item, as the detailed log writes them after a change.
QString opisPozycji(TPozycje &p)
{
    return QStringLiteral("CenaBezRabatu -> %1, Cena -> %2, RabatWartosc -> %3, RabatTyp -> %4, "
                          "Odchylenie -> %5, OdchylenieProc -> %6, ")
               .arg(LogKwota(p.AsCurrency(QStringLiteral("CenaBezRabatu"))), LogKwota(p.AsCurrency(QStringLiteral("Cena"))),
                    LogKwota(p.AsCurrency(QStringLiteral("RabatWartosc"))))
               .arg(p.AsInteger(QStringLiteral("RabatTyp")))
               .arg(LogKwota(p.AsCurrency(QStringLiteral("Odchylenie"))))
               .arg(p.AsInteger(QStringLiteral("OdchylenieProc")))
           + QStringLiteral("CenaBazowa -> %1, CenaDystr -> %2")
                 .arg(LogKwota(p.AsCurrency(QStringLiteral("CenaBazowa"))), LogKwota(p.AsCurrency(QStringLiteral("CenaDystr"))));
}

// A floating setting as decimal text ("1 234,50000", "0,3", "2") into Currency.
Currency readMoneySetting(TRegAccess &reg, const QString &path, const QString &ident)
{
    QString text = reg.ReadStringEx(path, ident, QStringLiteral("0"));
    // No-break, narrow no-break and plain spaces are thousands separators here and must go before
    // parsing: "1 234,50000" becomes "1234,50000".
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return {};
    if (const auto c = Currency::fromDecimalString(text))
        return *c;
    // Text that cannot be parsed counts as zero, the same as an empty setting, so a mistyped value
    // means no discount rather than an error.
    return {};
}

} // namespace

TdmRabatKartaKontrah::TdmRabatKartaKontrah()
    : oqTank(QStringLiteral("SELECT * FROM Tankowania WHERE ID = :ID")),
      oqMaxRabatForPozTow(QStringLiteral("select coalesce(MaxRabatKwota,0) MaxRabatKwota from PozTow where id = :PozTowID"))
{
    dmRabatKontrahStZm = std::make_unique<TdmRabatStZm>();
    dmKontrahSupp = std::make_unique<TRabatyKontrah>();
    create();
}

TdmRabatKartaKontrah::TdmRabatKartaKontrah(const QSqlDatabase &aOraSession)
    : TdmRabatAbstract(aOraSession),
      oqTank(QStringLiteral("SELECT * FROM Tankowania WHERE ID = :ID")),
      oqMaxRabatForPozTow(QStringLiteral("select coalesce(MaxRabatKwota,0) MaxRabatKwota from PozTow where id = :PozTowID"))
{
    dmRabatKontrahStZm = std::make_unique<TdmRabatStZm>(aOraSession);
    dmKontrahSupp = std::make_unique<TRabatyKontrah>(aOraSession);
    create();
    // The helpers already exist at this point, so the call can pass the session on to them. The
    // qualified name makes plain that this class's version runs; an override in a derived class is
    // not reachable from a constructor.
    TdmRabatKartaKontrah::SetSession(aOraSession);
}

// Defined here rather than in the class because unique_ptr needs the complete types of the helpers
// it deletes.
TdmRabatKartaKontrah::~TdmRabatKartaKontrah() = default;

// Shared by both constructors. The two settings are read at construction and not again in this
// code, so a change made later does not reach an existing calculator through it.
void TdmRabatKartaKontrah::create()
{
    CenaBazowaJakoRabat = TDiscountParameters::CenaBazowaJakoRabat();
    KartyRabatoweON = TDiscountParameters::KartyRabatoweOn();
}

// The helpers run their own queries, so they must follow to the new session together with the
// parent; otherwise one position would be priced from two connections.
void TdmRabatKartaKontrah::SetSession(const QSqlDatabase &Value)
{
    TdmRabatAbstract::SetSession(Value);
    if (dmKontrahSupp)
        dmKontrahSupp->SetOraSession(Value);
    if (dmRabatKontrahStZm)
        dmRabatKontrahStZm->SetSession(Value);
}

void TdmRabatKartaKontrah::ObliczRabat()
{
    // The contractor's overdue debt does not change while one receipt is computed.
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(true);
    {
        // The inner block ends this object's life before the overdue-debt switch is turned off
        // below, so the per-run reads are finished first.
        const TOdczytyObliczenia odczyty(*this);
        ObliczFrame([this] { obliczPozycje(); });
    }
    dmRabatKontrahStZm->ZaleglosciRazNaObliczenie(false);
}

// Clears the answers both when switching on and when switching off: a run starts with empty maps,
// and nothing remembered is left to go stale after it. The helpers keep answers of their own and
// are switched along with this object.
void TdmRabatKartaKontrah::OdczytyRazNaObliczenie(bool on)
{
    TdmRabatAbstract::OdczytyRazNaObliczenie(on);
    m_cenyTankowan.clear();
    m_maxRabaty.clear();
    m_rabatyKarty.clear();
    m_ktoryRabat.reset();
    if (dmKontrahSupp)
        dmKontrahSupp->OdczytyRazNaObliczenie(on);
    if (dmRabatKontrahStZm)
        dmRabatKontrahStZm->OdczytyRazNaObliczenie(on);
}

// Reads ahead what the positions will ask for, so that they need not query one by one. This is
// only a saving: an item that did not get into the maps is still looked up singly by
// cenaZTankowania and GetMaxRabatDlaPozTow.
void TdmRabatKartaKontrah::przedPozycjami()
{
    if (!odczytyRaz() || !Pozycje())
        return;
    TPozycjeRunu run;
    try {
        run = pozycjeRunu();
    } catch (const std::exception &e) {
        ZapiszLog(Name() + QStringLiteral(".przedPozycjami: ") + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TdmRabatKartaKontrah"), QStringLiteral("przedPozycjami"), &e);
        return; // the look-ups then read one by one
    }
    if (run.towary.isEmpty())
        return;
    const QSqlDatabase db = GetSession();
    pobierzZbiorczo(db, [&] {
        TOdczytZbiorczy pierwszy(db);
        dodajOdczyty(pierwszy, run);
        pierwszy.run();
        // The second batch is filled only after the first has run, because its reads may depend on
        // the rules the first one brought in. Joining the two or swapping them would break that.
        TOdczytZbiorczy drugi(db);
        dodajOdczytyZRegul(drugi, run);
        drugi.run();
    });
}

// Queues the reads that need only the run's ids: refuelling prices, maximum discounts and the
// contractor's rules. The callbacks fill the same maps that the single look-ups consult.
void TdmRabatKartaKontrah::dodajOdczyty(TOdczytZbiorczy &krok, const TPozycjeRunu &run)
{
    dodajOdczytyDoladowan(krok, run.towary);
    if (!run.tankowania.isEmpty()) {
        krok.add(QStringLiteral("select ID, CenaJedn from Tankowania where ID = any($1::integer[])"),
                 {QStringLiteral("id"), QStringLiteral("cenajedn")}, {db::arrayValue(run.tankowania)},
                 [this](const TWierszZbiorczy &w) {
                     m_cenyTankowan[w.integer(QStringLiteral("id"))] =
                         Currency::fromHundredths(w.integer(QStringLiteral("cenajedn")));
                 },
                 [this, t = run.tankowania] {
                     // Ids that returned no row get an empty price, which cenaZTankowania takes as
                     // a known "no such refuelling" and does not query again. try_emplace leaves
                     // the prices already read untouched.
                     for (qint32 id : t)
                         m_cenyTankowan.try_emplace(id);
                 });
    }
    krok.add(QStringLiteral("select ID, coalesce(MaxRabatKwota,0) MaxRabatKwota from PozTow where ID = any($1::integer[])"),
             {QStringLiteral("id"), QStringLiteral("maxrabatkwota")}, {db::arrayValue(run.towary)},
             [this](const TWierszZbiorczy &w) {
                 m_maxRabaty[qint32(w.integer(QStringLiteral("id")))] = w.currency(QStringLiteral("maxrabatkwota"));
             },
             [this, t = run.towary] {
                 // Goods without a row are entered with zero, meaning no limit, just as
                 // GetMaxRabatDlaPozTow answers for a missing row.
                 for (qint32 id : t)
                     m_maxRabaty.try_emplace(id);
             });
    // The same condition guards the look-ups themselves, so rules that will not be consulted are
    // not read ahead.
    if (regulyKontrahentaOtwarte()) {
        dmKontrahSupp->dodajOdczyty(krok, KontrahID(), run.towary);
        dmRabatKontrahStZm->dodajOdczyty(krok, KontrahID(), run.towary);
    }
}

void TdmRabatKartaKontrah::dodajOdczytyZRegul(TOdczytZbiorczy &krok, const TPozycjeRunu &run)
{
    if (regulyKontrahentaOtwarte())
        dmRabatKontrahStZm->dodajOdczytyZRegul(krok, KontrahID(), run.towary);
}

// Prices the current position. The order matters: the refuelling price must be back in
// CenaBezRabatu before base and floor are taken from it, and the limit is checked only once the
// price is final.
void TdmRabatKartaKontrah::obliczPozycje()
{
    TPozycje &p = *Pozycje();
    PrzywrocCeneZTankowania();
    const Currency maxRabat = GetMaxRabatDlaPozTow(qint32(p.AsInteger(QStringLiteral("PozTowID"))));
    const Currency base = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
    // The lowest price allowed, with zero standing for no limit. With base 10.00 and a maximum
    // discount of 1.50 the floor is 8.50; a maximum of zero gives a floor of zero, which a
    // positive price never falls below.
    const Currency floor = maxRabat != Currency() ? base - maxRabat : Currency();

    // A fixed or deviated price excludes both discounts; they are not even looked up then.
    if (!StalaCenaDlaAktPoz()) {
        Currency c, k;
        bool cProc = true, kProc = true;
        GetRabatKontrahDlaAktPoz(c, cProc);
        if (KartyRabatoweON)
            GetRabatKartaDlaAktPoz(k, kProc);
        const Currency zero;
        // The KtoryRabat setting decides only when both discounts are present; a single positive
        // one is applied whatever the setting says.
        if (c != zero && k != zero) {
            const Currency cena = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
            switch (GetKtoryRabat()) {
            case 0:
                SetRabatDlaAktPoz(cProc, c);
                break;
            case 1:
                SetRabatDlaAktPoz(kProc, k);
                break;
            // The larger discount wins. The contractor's is taken only when strictly larger, so on
            // a tie the card's is applied.
            case 2:
                if (PorownajRabaty(c, cProc, k, kProc, cena) < 1)
                    SetRabatDlaAktPoz(kProc, k);
                else
                    SetRabatDlaAktPoz(cProc, c);
                break;
            // The smaller discount wins, and on a tie again the card's.
            case 3:
                if (PorownajRabaty(c, cProc, k, kProc, cena) < 0)
                    SetRabatDlaAktPoz(cProc, c);
                else
                    SetRabatDlaAktPoz(kProc, k);
                break;
            // Both discounts are added. The sum starts at zero, so the first DodajRabat simply
            // takes over the contractor's value and its kind.
            case 4: {
                Currency sum;
                bool sumProc = true;
                DodajRabat(sum, sumProc, c, cProc);
                DodajRabat(sum, sumProc, k, kProc);
                SetRabatDlaAktPoz(sumProc, sum);
                break;
            }
            // With a setting outside 0 to 4 neither discount is written and the position keeps the
            // prices it has.
            default:
                break;
            }
        } else if (k > zero) {
            SetRabatDlaAktPoz(kProc, k);
        } else if (c > zero) {
            SetRabatDlaAktPoz(cProc, c);
        } else if (c == zero && k == zero) {
            // A zero discount is still written, so that a discount left from an earlier
            // calculation is replaced and Cena returns to the rounded CenaBezRabatu.
            SetRabatDlaAktPoz(false, zero);
        }
    }

    // Applies to fixed and deviated prices too. With base 10.00, a maximum of 1.50 and a computed
    // Cena of 8.20, the position is reset to 10.00 less the amount 1.50, which gives 8.50.
    if (p.AsCurrency(QStringLiteral("Cena")) < floor) {
        try {
            p.Edit();
            // The fixed-price step may have overwritten CenaBezRabatu. Without putting the earlier
            // price back, the maximum discount would be taken off the already lowered one.
            p.SetCurrency(QStringLiteral("CenaBezRabatu"), base);
            p.Post();
        } catch (const std::exception &e) {
            // The maximum discount below is still applied to the price the position has.
            p.Cancel();
            ZapiszLog(Name() + QStringLiteral(".ObliczRabat: ") + QString::fromUtf8(e.what()));
        }
        SetRabatDlaAktPoz(false, maxRabat);
    }

    if (LogRabatyDetailed()) {
        QString text;
        db::MemDSToString(p, true, text);
        ZapiszLog(Name() + QStringLiteral(".Item[%1] -> ").arg(p.RecNo()) + text);
    }
}

// Tells whether the contractor's own rules may be used. They are closed only when the setting
// limits them to contractors chosen by card, this one was not so chosen, and neither the
// KontrahentUTA nor the KontrahentDKV flag is set.
bool TdmRabatKartaKontrah::regulyKontrahentaOtwarte() const
{
    return !RabatyKontrahenciTylkoWybraniZKarty || CzyKontrahentaWybranoZKarty() || KontrahentUTA || KontrahentDKV;
}

// The unit price stored with the refuelling, or nothing when the position is not of type 1, has no
// TankID, or its row is missing. The column holds hundredths: 659 becomes 6.59.
std::optional<Currency> TdmRabatKartaKontrah::cenaZTankowania()
{
    TPozycje &p = *Pozycje();
    if (p.AsInteger(QStringLiteral("TypPozTow")) != 1 || p.AsInteger(QStringLiteral("TankID")) == 0)
        return std::nullopt;
    const qint64 tank = p.AsInteger(QStringLiteral("TankID"));
    if (odczytyRaz()) {
        const auto it = m_cenyTankowan.find(tank);
        if (it != m_cenyTankowan.end())
            return it->second;
    }
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = oqTank.on(db);
    q.bind(QStringLiteral(":ID"), tank);
    openQuery(db, q);
    std::optional<Currency> cena;
    if (q.next())
        cena = Currency::fromHundredths(q.integer(QStringLiteral("cenajedn")));
    // A missing row is remembered as well, so a repeated question for the same refuelling costs no
    // second query.
    if (odczytyRaz())
        m_cenyTankowan[tank] = cena;
    return cena;
}

void TdmRabatKartaKontrah::PrzywrocCeneZTankowania()
{
    logOverall(QStringLiteral(".PrzywrocCeneZTankowania.Start"));
    TPozycje &p = *Pozycje();
    if (const auto cena = cenaZTankowania()) {
        p.Edit();
        p.SetCurrency(QStringLiteral("CenaBezRabatu"), *cena);
        logDetailed(QStringLiteral(".PrzywrocCeneZTankowania.Item[%1] -> %2").arg(p.AsInteger(QStringLiteral("TankID"))).arg(LogKwota(*cena)));
    }
    logOverall(QStringLiteral(".PrzywrocCeneZTankowania.End"));
}

Currency TdmRabatKartaKontrah::GetMaxRabatDlaPozTow(qint32 aPozTowID)
{
    Currency max;
    // Outside a run with remembered reads the search is skipped by starting from end(), which
    // leads straight to the query.
    const auto it = odczytyRaz() ? m_maxRabaty.find(aPozTowID) : m_maxRabaty.end();
    if (it != m_maxRabaty.end()) {
        max = it->second;
    } else {
        const QSqlDatabase db = GetSession();
        db::SqlQuery &q = oqMaxRabatForPozTow.on(db);
        q.bind(QStringLiteral(":PozTowID"), aPozTowID);
        openQuery(db, q);
        max = q.next() ? q.currency(0) : Currency();
        if (odczytyRaz())
            m_maxRabaty[aPozTowID] = max;
    }
    logOverall(QStringLiteral(".GetMaxRabatDlaPozTow -> %1").arg(LogKwota(max)));
    return max;
}

// Tries the contractor's fixed price first and the deviation from the dispenser price second. True
// means the price has been written and the caller must not add discounts; false leaves the
// position unchanged.
bool TdmRabatKartaKontrah::StalaCenaDlaAktPoz()
{
    if (!regulyKontrahentaOtwarte())
        return false;
    TPozycje &p = *Pozycje();
    logOverall(QStringLiteral(".StalaCenaDlaAktPoz: RabatCenyBazowej -> %1, CenaBazowa -> %2, Odchylenie -> %3, "
                              "OdchylenieProc -> %4, Cena -> %5")
                   .arg(RabatCenyBazowej)
                   .arg(LogKwota(p.AsCurrency(QStringLiteral("CenaBazowa"))), LogKwota(p.AsCurrency(QStringLiteral("Odchylenie"))))
                   .arg(p.AsInteger(QStringLiteral("OdchylenieProc")))
                   .arg(LogKwota(p.AsCurrency(QStringLiteral("Cena")))));
    try {
        const qint32 pozTow = qint32(p.AsInteger(QStringLiteral("PozTowID")));
        Currency w, cenaBazowa, odchylenie;
        bool odchylenieProc = false;
        if (dmKontrahSupp->DajStalaCenaDlaPozTow(pozTow, KontrahID(), w, cenaBazowa, odchylenie, odchylenieProc)) {
            p.Edit();
            p.SetCurrency(QStringLiteral("CenaBazowa"), cenaBazowa);
            p.SetCurrency(QStringLiteral("Odchylenie"), odchylenie);
            p.SetInteger(QStringLiteral("OdchylenieProc"), odchylenieProc ? 1 : 0);
            // The fixed price can be shown in two ways. With CenaBezRabatu 6.00 and a fixed price
            // of 5.50, the flag keeps 6.00 and records an amount discount of 0.50; without it both
            // prices become 5.50 and no discount appears.
            if (CenaBazowaJakoRabat) {
                p.SetCurrency(QStringLiteral("RabatWartosc"), p.AsCurrency(QStringLiteral("CenaBezRabatu")) - w);
                p.SetInteger(QStringLiteral("RabatTyp"), 0);
                p.SetCurrency(QStringLiteral("Cena"), w);
            } else {
                p.SetCurrency(QStringLiteral("CenaBezRabatu"), w);
                p.SetCurrency(QStringLiteral("Cena"), w);
            }
            p.Post();
            logDetailed(QStringLiteral(".StalaCenaDlaAktPoz.Item: CenaBezRabatu -> %1, Cena -> %2, RabatWartosc -> %3, "
                                       "RabatTyp -> %4, CenaBazowa -> %5, Odchylenie -> %6, OdchylenieProc -> %7")
                            .arg(LogKwota(p.AsCurrency(QStringLiteral("CenaBezRabatu"))), LogKwota(p.AsCurrency(QStringLiteral("Cena"))),
                                 LogKwota(p.AsCurrency(QStringLiteral("RabatWartosc"))))
                            .arg(p.AsInteger(QStringLiteral("RabatTyp")))
                            .arg(LogKwota(cenaBazowa), LogKwota(odchylenie))
                            .arg(odchylenieProc ? 1 : 0));
            return true;
        }
        const Currency cenaSprz = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
        if (dmKontrahSupp->DajOdchylenieCenDystrDlaPozTow(pozTow, KontrahID(), cenaSprz, w)) {
            p.Edit();
            // CenaBezRabatu is overwritten next, so the price the deviation started from is kept
            // in CenaDystr.
            p.SetCurrency(QStringLiteral("CenaDystr"), cenaSprz);
            p.SetCurrency(QStringLiteral("CenaBezRabatu"), w);
            p.SetCurrency(QStringLiteral("Cena"), w);
            p.Post();
            logDetailed(QStringLiteral(".StalaCenaDlaAktPoz.Item: CenaDystr -> %1, Cena -> %2, CenaBezRabatu -> %3")
                            .arg(LogKwota(cenaSprz), LogKwota(w), LogKwota(w)));
            return true;
        }
        return false;
    } catch (...) {
        // Leaves edit mode before passing the error on, so a half-written position is not left
        // open.
        p.Cancel();
        throw;
    }
}

// Zero means no discount, both when the rules are closed and when the helper grants none. The
// helper reports the kind as a number: 1 is a percentage, anything else an amount.
void TdmRabatKartaKontrah::GetRabatKontrahDlaAktPoz(Currency &Rabat, bool &RabatProc)
{
    logOverall(QStringLiteral(".GetRabatKontrahDlaAktPoz"));
    Rabat = Currency();
    RabatProc = true;
    if (!regulyKontrahentaOtwarte())
        return;
    int proc = 1;
    dmRabatKontrahStZm->GetRabat4KontrahPozTow(KontrahID(), qint32(Pozycje()->AsInteger(QStringLiteral("PozTowID"))), Rabat, proc);
    RabatProc = proc == 1;
}

void TdmRabatKartaKontrah::GetRabatKartaDlaAktPoz(Currency &Rabat, bool &RabatProc)
{
    logOverall(QStringLiteral(".GetRabatKartaDlaAktPoz"));
    Rabat = Currency();
    RabatProc = true;
    const QString prefix = TDiscountParameters::LoyalityCardPrefix();
    // A card counts only if its number starts with the configured prefix; with no prefix
    // configured, no card gives a discount.
    if (KartaID().isEmpty() || prefix.isEmpty() || !KartaID().startsWith(prefix))
        return;
    QString wart, proc;
    // The kind of goods selects a pair of settings, value and percentage flag. Other kinds return
    // here with a zero discount.
    switch (Pozycje()->AsInteger(QStringLiteral("TypPozTow"))) {
    case 1:
        wart = QStringLiteral("PaliwaRabatWart");
        proc = QStringLiteral("PaliwaRabatProc");
        break;
    case 2:
        wart = QStringLiteral("ArtykulyRabatWart");
        proc = QStringLiteral("ArtykulyRabatProc");
        break;
    case 8:
        wart = QStringLiteral("UslugiRabatWart");
        proc = QStringLiteral("UslugiRabatProc");
        break;
    case 4:
        wart = QStringLiteral("PPNRabatWart");
        proc = QStringLiteral("PPNRabatProc");
        break;
    default:
        return;
    }
    if (odczytyRaz()) {
        const auto it = m_rabatyKarty.find(wart);
        if (it != m_rabatyKarty.end()) {
            Rabat = it->second.first;
            RabatProc = it->second.second;
            return;
        }
    }
    Rabat = readMoneySetting(GlobReg(), kKarty, wart);
    RabatProc = GlobReg().ReadBoolEx(kKarty, proc, true);
    // The name of the value setting serves as the key, since it differs for each kind of goods.
    // Positions of the same kind then share one reading of the settings.
    if (odczytyRaz())
        m_rabatyKarty[wart] = {Rabat, RabatProc};
}

int TdmRabatKartaKontrah::GetKtoryRabat()
{
    // Outside a run with remembered reads the setting is read afresh on each call, even if a value
    // is already held. When it is absent, 0 applies and the contractor's discount wins.
    if (!odczytyRaz() || !m_ktoryRabat)
        m_ktoryRabat = GlobReg().ReadIntegerEx(kKarty, QStringLiteral("KtoryRabat"), 0);
    const int ktory = *m_ktoryRabat;
    logOverall(QStringLiteral(".GetKtoryRabat: %1\\KtoryRabat -> %2").arg(kKarty).arg(ktory));
    return ktory;
}

// Returns 1 when the first discount is larger, -1 when the second is, and 0 when they are equal.
int TdmRabatKartaKontrah::PorownajRabaty(Currency R1, bool P1, Currency R2, bool P2, Currency C)
{
    logOverall(QStringLiteral(".PorownajRabaty: %1, %2, %3, %4, %5").arg(LogKwota(R1)).arg(P1).arg(LogKwota(R2)).arg(P2).arg(LogKwota(C)));
    // Discounts of the same kind compare directly; the price C is needed only for a mixed pair.
    if (P1 == P2)
        return R1 > R2 ? 1 : (R1 < R2 ? -1 : 0);
    const auto price = [&](Currency r, bool proc) { return proc ? C - PercentOf2(C, r) : C - r; };
    const Currency c1 = price(R1, P1);
    const Currency c2 = price(R2, P2);
    // The lower resulting price means the larger discount, hence the reversed comparison. At C
    // 10.00, 5% gives 9.50 and an amount of 0.40 gives 9.60, so with the percentage first the
    // result is 1.
    return c2 > c1 ? 1 : (c2 < c1 ? -1 : 0);
}

// Adds N to the running sum A and keeps its kind in PA. Two percentages are summed, not
// compounded: 5% and 3% make 8%.
void TdmRabatKartaKontrah::DodajRabat(Currency &A, bool &PA, Currency N, bool PN)
{
    logOverall(QStringLiteral(".DodajRabat: %1, %2 + %3, %4").arg(LogKwota(A)).arg(PA).arg(LogKwota(N)).arg(PN));
    if (A == Currency()) {
        A = N;
        PA = PN;
    } else if (PA == PN) {
        A += N;
    } else {
        // Percentages and amounts can be added only as amounts, so the percentage is converted on
        // CenaBezRabatu. With 10.00, 5% and 0.40 become 0.50 + 0.40 = 0.90, and the sum stays an
        // amount from then on.
        const Currency base = Pozycje()->AsCurrency(QStringLiteral("CenaBezRabatu"));
        if (PA)
            A = PercentOf2(base, A);
        if (PN)
            N = PercentOf2(base, N);
        PA = false;
        A += N;
    }
}

void TdmRabatKartaKontrah::SetRabatDlaAktPoz(bool RabatProc, Currency Rabat)
{
    TPozycje &p = *Pozycje();
    try {
        p.Edit();
        if (p.AsInteger(QStringLiteral("TypPozTow")) == 1 && p.AsInteger(QStringLiteral("TankID")) != 0) {
            logOverall(QStringLiteral(".SetRabatDlaAktPoz.oqTank"));
            // CenaBezRabatu may have been changed since the refuelling, so the discount on fuel is
            // counted again from the stored refuelling price.
            if (const auto cena = cenaZTankowania())
                p.SetCurrency(QStringLiteral("CenaBezRabatu"), *cena);
        }
        const Currency base = p.AsCurrency(QStringLiteral("CenaBezRabatu"));
        p.SetCurrency(QStringLiteral("RabatWartosc"), Rabat);
        Currency cena;
        if (RabatProc) {
            p.SetInteger(QStringLiteral("RabatTyp"), 1);
            cena = base - PercentOf2(base, Rabat);
        } else {
            p.SetInteger(QStringLiteral("RabatTyp"), 0);
            cena = RoundDec2(base - Rabat);
        }
        p.SetCurrency(QStringLiteral("Cena"), cena);
        // A negative discount raises the price. Cena keeps the raised price but no discount is
        // recorded: -0.30 on 10.00 leaves Cena 10.30 and RabatWartosc 0.
        if (cena > base)
            p.SetCurrency(QStringLiteral("RabatWartosc"), Currency());
        // A price of zero or less is refused: the whole edit is dropped, the position keeps its
        // earlier values and the method returns normally, so the caller is not told.
        if (cena <= Currency()) {
            p.Cancel();
            if (ShowErrorMessage)
                ShowDiscountMessage(QStringLiteral("Rabaty"),
                                    QStringLiteral("Udzielenie rabatu niemożliwe, cena zerowa lub poniżej zera niedopuszczalna !!!"));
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
        logDetailed(QStringLiteral(".SetRabatDlaAktPoz.Item: ") + opisPozycji(p));
    } catch (const std::exception &e) {
        p.Cancel();
        ZapiszLog(QStringLiteral("%1.SetRabatDlaAktPoz: WYJĄTEK PRZY POST -> %2").arg(Name(), QString::fromUtf8(e.what())));
        throw;
    }
}

// Makes the given price both the undiscounted and the final one, recorded as a discount of zero
// percent, so that no earlier discount stays beside the new price.
void TdmRabatKartaKontrah::SetCenaDlaAktPoz(Currency Cena)
{
    TPozycje &p = *Pozycje();
    try {
        p.Edit();
        p.SetCurrency(QStringLiteral("CenaBezRabatu"), Cena);
        p.SetCurrency(QStringLiteral("Cena"), Cena);
        p.SetCurrency(QStringLiteral("RabatWartosc"), Currency());
        p.SetInteger(QStringLiteral("RabatTyp"), 1);
        p.Post();
        logOverall(QStringLiteral(".SetCenaDlaAktPoz: RabatCenyBazowej -> %1, Cena -> %2").arg(RabatCenyBazowej).arg(LogKwota(Cena)));
        logDetailed(QStringLiteral(".SetCenaDlaAktPoz.Item: ") + opisPozycji(p));
    } catch (...) {
        p.Cancel();
        throw;
    }
}

} // namespace vask::discounts
