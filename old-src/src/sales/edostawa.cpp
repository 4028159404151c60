/*
 * Loads a delivery's positions, sorts, totals and numbers them, spreads a discount over them, and
 * converts ordered quantities into the unit of sale. The totals, the numbering and the discount go
 * through Pozycje, which lists the loaded positions without owning them, so LoadPoz or DodajPoz
 * has to come first; with no list the sums are 0. The numbering and the discount change the
 * records in memory and write nothing to the database themselves. Unit relations are read from the
 * MiaryZal table on each call.
 */
#include "sales/edostawa.h"

#include "core/util/codepages.h"
#include "core/util/rounding.h"
#include "db/records/odamiary.h"
#include "sales/obliczenia.h"

#include <algorithm>

namespace vask::sales {

namespace DBStatus = db::DBStatus;

namespace {

const Currency kSto = Currency::fromInt(100);

qint64 roundHalfUpOf(Currency c)
{
    return RoundHalfUpRatio(c.raw(), Currency::kScale);
}

} // namespace

// Looks the relation up by the pair of units, in that order. GetEqual fills rel through rec, and 0
// covers both no access and no such pair, so callers must test for it.
qint32 WielkoscRelacjiJednostek(db::TStorageAccess &pool, qint32 jedZakID, qint32 jedSprzedID)
{
    db::TVxlDBAccess *access = pool.GetPrivateAccess(db::TableIds::MiaryZal.id);
    if (!access)
        return 0;
    db::TRecMiaryZal rel;
    rel.JedZakId = jedZakID;
    rel.JedSprzedId = jedSprzedID;
    void *rec = &rel;
    const qint16 st = access->GetEqual(rec, 4);
    pool.ReleasePrivateAccessObj(access);
    return st == DBStatus::Ok ? rel.Wielkosc : 0;
}

void TeDostawa::LoadPoz()
{
    LoadPozByRef(db::TableIds::PozDokPrzych.id, 1, &db::TRecPozDokPrzych::NaglDokPrzychID, [this](qint32 id) {
        auto *p = new TePozDostawy(Pool());
        p->InitID(id);
        return p;
    });
}

bool TeDostawa::DodajPoz(TePozDostawy *poz)
{
    return AddPoz(poz) == DBStatus::Ok;
}

std::vector<TePozDostawy *> TeDostawa::Pozycje(int kolejnosc) const
{
    std::vector<TePozDostawy *> list;
    if (!PozList)
        return list;
    for (int i = 0; i < PozList->Count(); ++i)
        list.push_back(static_cast<TePozDostawy *>(PozList->PozAt(i)));
    // The child list holds them by ascending ID; a stable sort keeps that
    // order among equal keys.
    switch (kolejnosc) {
    case PoPozTowID:
        std::stable_sort(list.begin(), list.end(),
                         [](auto *a, auto *b) { return a->Rec->PozTowID < b->Rec->PozTowID; });
        break;
    case PoNazwie:
        std::stable_sort(list.begin(), list.end(), [](auto *a, auto *b) {
            return PorownajStrPL(encodeCodePage(a->NazwaPozTow, CodePage::Windows1250),
                                 encodeCodePage(b->NazwaPozTow, CodePage::Windows1250), KodWindows, false)
                   < 0;
        });
        break;
    case PoIDMalejaco:
        std::reverse(list.begin(), list.end());
        break;
    default:
        break;
    }
    return list;
}

Currency TeDostawa::SumaWartosci() const
{
    Currency sum;
    for (TePozDostawy *p : Pozycje())
        sum += p->Rec->ZakupNetto;
    return sum;
}

bool TeDostawa::JestPozycjaZerowa() const
{
    for (TePozDostawy *p : Pozycje())
        if (p->Rec->ZakupNetto == Currency())
            return true;
    return false;
}

qint64 TeDostawa::SumaVAT() const
{
    qint64 sum = 0;
    const QSqlDatabase db = SaveSession();
    for (TePozDostawy *p : Pozycje()) {
        const qint64 netto = WartoscPozycjiTowaru(db, p->Rec->PozTowID, p->Rec->Ilosc, p->Rec->CenaJed);
        // VAT is worked out and added position by position, from quantity and price rather than
        // from ZakupNetto.
        sum += VatZNetto(netto, quint16(p->Rec->VatProcent));
    }
    return sum;
}

// Counts from the highest ID down: positions 5, 8 and 9 get Lp 3, 2 and 1.
void TeDostawa::NumerujPozycje()
{
    qint16 lp = 0;
    for (TePozDostawy *p : Pozycje(PoIDMalejaco))
        p->Rec->Lp = ++lp;
}

void TeDostawa::RozlozRabat(bool Procentowy, Currency Rabat)
{
    Currency razem;
    if (!Procentowy) {
        // Taken before the loop, which changes the values it sums; a zero total would be a zero
        // divisor.
        razem = SumaWartosci();
        if (razem == Currency())
            return;
    }
    for (TePozDostawy *p : Pozycje(PoID)) {
        db::TRecPozDokPrzych &r = *p->Rec;
        const Currency cenaPrzed = r.CenaJed;
        // 10 percent turns 200 into 180. An amount is shared by value: 30 off lines of 100 and 200
        // takes 10 and 20.
        const Currency nowa = Procentowy ? r.ZakupNetto.mulDiv(kSto - Rabat, kSto, 4)
                                         : r.ZakupNetto - Rabat.mulDiv(r.ZakupNetto, razem, 4);
        r.ZakupNetto = nowa;
        if (nowa == Currency()) {
            r.CenaJed = Currency();
        } else if (r.Ilosc > Currency()) {
            // Fuel is valued at Ilosc x CenaJed / 10000, anything else at
            // Ilosc x CenaJed / 100: the new price gives the new value back.
            const Currency skala = Currency::fromInt(p->JestPaliwem() ? 10000 : 100);
            r.CenaJed = Currency::fromInt(roundHalfUpOf(nowa.mulDiv(skala, r.Ilosc, 4)));
        }
        if (r.Ilosc <= Currency())
            continue;
        const Currency rel = r.IloscSprz.dividedBy(r.Ilosc, 4);
        if (rel <= Currency())
            continue;
        // VatProcent is in hundredths of a percent: 2300 gives the factor 1.23.
        const Currency vat = Currency::fromInt(1) + Currency::fromRatio(__int128(r.VatProcent) * Currency::kScale, 10000);
        switch (p->TrybCenySprzedazy) {
        case 0: {
            const Currency netto = r.CenaJed.dividedBy(rel, 4);
            if (netto <= Currency() || cenaPrzed <= Currency())
                break;
            // g x (sale price / old g): the gross factors cancel, so the ratio
            // of the unit prices carries the markup over.
            r.CenaSprzed = qint32(roundHalfUpOf(Currency::fromInt(r.CenaSprzed).mulDiv(r.CenaJed, cenaPrzed, 4)));
            break;
        }
        case 1: {
            // The purchase price with VAT per sale unit, then the markup: 1.23 x 1800 / 12 is
            // 184.5, and a Marza of 0.20 makes it 221.4, stored as 221.
            const Currency g = vat.multipliedBy(r.CenaJed).dividedBy(rel, 4);
            r.CenaSprzed = qint32(roundHalfUpOf(g.multipliedBy(Currency::fromInt(1) + p->Marza, 4)));
            break;
        }
        default:
            break;
        }
    }
}

void TePozTow::DodajIloscZamowiona(qint32 JednID, Currency Ilosc)
{
    if (Ilosc == Currency())
        return;
    if (JednID != Rec->JednSprzedID) {
        const qint32 w = WielkoscRelacjiJednostek(Pool(), JednID, Rec->JednSprzedID);
        // Wielkosc counts sale units: 3 at a size of 12 add 36. Without a relation the quantity
        // goes in as given.
        if (w)
            Ilosc = Ilosc.multipliedBy(Currency::fromInt(w), 4);
    }
    Currency nowa = Rec->IloscZamowiona + Ilosc;
    // A negative quantity takes an order back, and the sum stops at 0: 5 less 8 leaves 0.
    if (nowa < Currency())
        nowa = Currency();
    Rec->IloscZamowiona = nowa;
}

// Gives 1 for no relation, no access, a missing row and a zero size alike, so the result can serve
// as a factor or a divisor.
qint32 TePozTow::PrzelicznikJednZakupu()
{
    if (Rec->RelJedZJedSpID == 0)
        return 1;
    db::TVxlDBAccess *access = Pool().GetPrivateAccess(db::TableIds::MiaryZal.id);
    if (!access)
        return 1;
    db::TRecMiaryZal rel;
    rel.ID = Rec->RelJedZJedSpID;
    void *rec = &rel;
    const qint16 st = access->GetEqual(rec, 0);
    Pool().ReleasePrivateAccessObj(access);
    return st == DBStatus::Ok && rel.Wielkosc ? rel.Wielkosc : 1;
}

} // namespace vask::sales
