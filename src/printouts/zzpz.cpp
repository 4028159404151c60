/*
 * Reports the receipts of a period with their purchase value, sales value, VAT and margin, reading
 * the tables record by record through private accessors. Open takes the accessors, finds the first
 * matching receipt and sums it; each NextBlockRecord for block 1 moves to the next one through
 * Nastepny, szukaj and sumuj. GetField only formats what these have left in the members. m_dokID
 * equal to 0 marks that no receipt is current, and the period totals are complete once the walk
 * has ended. Close or the destructor gives the accessors back.
 */
#include "printouts/zzpz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odadokprzych.h"
#include "db/records/odakontrah.h"
#include "db/records/odamiary.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/rejsprz.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <algorithm>

namespace vask::printouts {

namespace {

// Puts the date in the upper 32 bits and the time in the lower, so one comparison orders by date
// first and by time within a day.
quint64 chwilaZZPZ(db::TData d, db::TCzas t)
{
    return quint64(d.packed()) << 32 | t.packed();
}

// A date that cannot be converted prints as an empty field; czasZZPZ treats times the same way.
QString dataZZPZ(db::TData d)
{
    QString s;
    return db::DataNaTekst(QStringLiteral("DDMMYYYY"), d, s) ? s : QString();
}

QString czasZZPZ(db::TCzas t)
{
    QString s;
    return db::CzasNaTekst(QStringLiteral("HHMM"), t, s) ? s : QString();
}

QString zlZZPZ(qint64 grosze)
{
    return FormatGroszeAsZl(Currency::fromInt(grosze));
}

// The list stays sorted by symbol; a new bucket takes the position's rate.
TPrintSourceZZPZ::TKoszyk &koszyk(std::vector<TPrintSourceZZPZ::TKoszyk> &lista, qint16 symbol, qint16 procent)
{
    // Finds the bucket or the place where it belongs, so inserting there keeps the order the
    // search relies on. A later position with the same symbol but another rate joins the existing
    // bucket at that bucket's rate. The returned reference holds only until the next insertion,
    // which may move the vector's elements.
    auto it = std::lower_bound(lista.begin(), lista.end(), symbol,
                               [](const TPrintSourceZZPZ::TKoszyk &k, qint16 s) { return k.VatSymbol < s; });
    if (it == lista.end() || it->VatSymbol != symbol) {
        if (lista.size() == lista.capacity())
            lista.reserve(lista.capacity() + 5);
        it = lista.insert(it, TPrintSourceZZPZ::TKoszyk{symbol, procent, 0, 0});
    }
    return *it;
}

quint16 ZZPZTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceZZPZ(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ZZPZ.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ZZPZ.TOK"), wbudowane));
    return 0;
}

} // namespace

// The result is in hundredths of a percent: a margin of 250 on a purchase of 1000 gives 250 *
// 10000 / 1000 = 2500, that is 25%. The product is taken in 128 bits because it could overflow 64.
// The division is made only for a purchase above zero.
qint64 MarzaProcentZZPZ(qint64 marza, qint64 zakupNetto, qint64 sprzedazBrutto)
{
    if (zakupNetto > 0)
        return ZaokrIntRatio(__int128(marza) * 10000, zakupNetto);
    return sprzedazBrutto > 0 ? 100 : 0;
}

// Covers a source destroyed without Close. After a Close this does nothing, as the pointers are
// already null.
TPrintSourceZZPZ::~TPrintSourceZZPZ()
{
    zwolnijDostepy();
}

// The parameters are copied, so the caller's record need not outlive this call. It must be a
// TPSZZPZ.
bool TPrintSourceZZPZ::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSZZPZ *>(record);
    return true;
}

// Takes the seven accessors in a fixed order and stops at the first failure. The result code then
// names the table that failed: kod starts at 1 and grows with each success, so a failure of the
// third gives 3. Accessors taken before the failure stay held until zwolnijDostepy.
bool TPrintSourceZZPZ::wezDostepy()
{
    m_manager = db::DBManager;
    int kod = 1;
    const auto wez = [&](auto id, auto *&dostep) {
        if (m_manager && m_manager->Initialized())
            dostep = m_manager->GetPrivateAccess(id);
        if (dostep)
            ++kod;
        return dostep != nullptr;
    };
    if (wez(db::TableIds::NaglDokPrzych, m_nagl) && wez(db::TableIds::PozDokPrzych, m_poz)
        && wez(db::TableIds::Miary, m_miary) && wez(db::TableIds::MiaryZal, m_miaryZal)
        && wez(db::TableIds::PozMag, m_pozMag) && wez(db::TableIds::PozTow, m_pozTow)
        && wez(db::TableIds::Kontrahent, m_kontrah))
        return true;
    if (Printer())
        Printer()->SetResultCode(kod);
    return false;
}

// May be called repeatedly: each pointer is cleared after release. The accessors go back to the
// manager remembered in wezDostepy.
void TPrintSourceZZPZ::zwolnijDostepy()
{
    const auto zwolnij = [this](auto *&dostep) {
        if (dostep && m_manager)
            m_manager->ReleasePrivateAccessObj(dostep);
        dostep = nullptr;
    };
    zwolnij(m_nagl);
    zwolnij(m_poz);
    zwolnij(m_miary);
    zwolnij(m_miaryZal);
    zwolnij(m_pozMag);
    zwolnij(m_pozTow);
    zwolnij(m_kontrah);
}

void TPrintSourceZZPZ::Open()
{
    m_lp = 1;
    // Zero until szukaj succeeds, so that Nastepny ends the block at once if Open leaves early.
    m_dokID = 0;
    m_razemZakNetto = m_razemZakVat = m_razemSprzBrutto = m_razemSprzVat = m_razemMarza = 0;
    // These -1 values empty the caches of the contractor's name and the unit conversion, forcing a
    // fresh read on the first receipt.
    m_ostatniKontrahID = -1;
    m_parJedZak = m_parJedSprzed = -1;
    if (!wezDostepy())
        return;
    m_zakup.clear();
    m_sprzedaz.clear();
    m_zakup.reserve(5);
    m_sprzedaz.reserve(5);
    // Code 8 follows the codes 1 to 7 of wezDostepy and reports a period without matching
    // receipts.
    if (!szukaj(true)) {
        m_dokID = 0;
        if (Printer())
            Printer()->SetResultCode(8);
        return;
    }
    sumuj();
}

void TPrintSourceZZPZ::Close()
{
    zwolnijDostepy();
    m_zakup = {};
    m_sprzedaz = {};
}

// The next receipt of the period by date (key 6): kind 5 and the chosen
// contractor; false when the period holds no more.
bool TPrintSourceZZPZ::szukaj(bool pierwszy)
{
    db::TRecNaglDokPrzych r;
    qint16 st;
    if (pierwszy) {
        r.Data = m_p.DataOd;
        r.Czas = m_p.CzasOd;
        // Positions on the first receipt at or after the start of the period, even if none has
        // exactly that moment.
        st = m_nagl->FreeAccess(db::DBOp::GetGreaterOrEqual, &r, 6);
    } else {
        // The accessor still stands on the receipt printed last.
        st = m_nagl->GetNext(&r, 6);
    }
    const quint64 koniec = chwilaZZPZ(m_p.DataDo, m_p.CzasDo);
    // The end moment itself is included. Since the key runs by date, the first receipt past it
    // ends the search; those of another kind or contractor are merely skipped.
    for (; st == db::DBStatus::Ok && chwilaZZPZ(r.Data, r.Czas) <= koniec; st = m_nagl->GetNext(&r, 6)) {
        if (r.TypDok == 5 && (m_p.KontrahID == 0 || m_p.KontrahID == r.KontrahID)) {
            m_dokID = r.ID;
            m_nrDok = r.NrDok;
            m_data = r.Data;
            m_kontrahID = r.KontrahID;
            m_stan = r.StanDokumentu;
            return true;
        }
    }
    return false;
}

void TPrintSourceZZPZ::sumuj()
{
    m_zakNetto = m_zakVat = m_sprzBrutto = m_sprzVat = 0;
    m_zakup.clear();
    m_sprzedaz.clear();
    // Consecutive receipts of one contractor reuse the name already read. A contractor not found
    // leaves it empty.
    if (m_kontrahID != m_ostatniKontrahID) {
        db::TRecKontrahent k;
        k.ID = m_kontrahID;
        m_nazwa = m_kontrah->GetEqual(&k, 0) == db::DBStatus::Ok ? k.Nazwa.text() : QString();
        m_ostatniKontrahID = m_kontrahID;
    }
    db::TRecPozDokPrzych p;
    p.NaglDokPrzychID = m_dokID;
    // GetNext runs on into the next receipt's positions, so the ID test is what ends the loop. The
    // inner loop over stock records relies on the same test.
    for (qint16 st = m_poz->GetEqual(&p, 1); st == db::DBStatus::Ok && p.NaglDokPrzychID == m_dokID;
         st = m_poz->GetNext(&p, 1)) {
        db::TRecPozTow t;
        t.ID = p.PozTowID;
        const quint16 typ = m_pozTow->GetEqual(&t, 0) == db::DBStatus::Ok ? quint16(t.TypPozTow) : 0;
        db::TRecPozMag m;
        m.PozDokPrzychId = p.ID;
        for (qint16 sm = m_pozMag->GetEqual(&m, 6); sm == db::DBStatus::Ok && m.PozDokPrzychId == p.ID;
             sm = m_pozMag->GetNext(&m, 6)) {
            if (m.PozMMId != 0)
                continue; // came by an inter-warehouse transfer
            qint32 wielkosc = 1;
            if (p.JedZakupuID != m.JedSprzedId) {
                // The last pair of units is remembered, also across receipts, so a run of records
                // with equal units costs one lookup.
                if (p.JedZakupuID != m_parJedZak || m.JedSprzedId != m_parJedSprzed) {
                    db::TRecMiaryZal z;
                    z.JedZakId = p.JedZakupuID;
                    z.JedSprzedId = m.JedSprzedId;
                    // A pair without a conversion counts one to one.
                    m_parWielkosc = m_miaryZal->GetEqual(&z, 4) == db::DBStatus::Ok && z.Wielkosc > 0 ? z.Wielkosc : 1;
                    m_parJedZak = p.JedZakupuID;
                    m_parJedSprzed = m.JedSprzedId;
                }
                wielkosc = m_parWielkosc;
            }
            // Converts the stock quantity from sales units to purchase units. The scale of raw()
            // cancels out: 24 sales units at a conversion of 12 give 2 purchase units.
            const Currency iloscZak = Currency::fromInt(ZaokrIntRatio(m.IloscPoczatkowa.raw(), __int128(wielkosc) * Currency::kScale));
            // Purchases are valued with the converted quantity and the purchase price, sales with
            // the unconverted quantity and the sales price. Each price has to meet the quantity in
            // its own unit.
            koszyk(m_zakup, p.VatSymbol, p.VatProcent).Wartosc += sales::WartoscPozycji(typ, iloscZak, p.CenaJed);
            koszyk(m_sprzedaz, p.VatSymbol, p.VatProcent).Wartosc +=
                sales::WartoscPozycji(typ, m.IloscPoczatkowa, Currency::fromInt(p.CenaSprzed));
        }
    }
    SumujDokument();
}

// VAT is worked out once per bucket from its summed value, not per position, so it is rounded by
// rate. Sales start from gross, purchases from net. The receipt's sums must be zero on entry,
// which sumuj sees to.
void TPrintSourceZZPZ::SumujDokument()
{
    for (TKoszyk &k : m_sprzedaz) {
        k.Vat = sales::VatZBrutto(k.Wartosc, quint16(k.VatProcent));
        m_sprzBrutto += k.Wartosc;
        m_sprzVat += k.Vat;
    }
    for (TKoszyk &k : m_zakup) {
        k.Vat = sales::VatZNetto(k.Wartosc, quint16(k.VatProcent));
        m_zakNetto += k.Wartosc;
        m_zakVat += k.Vat;
    }
    // Receipts with this state bit are still listed, with an "A" before the number, but stay out
    // of the period totals.
    if ((m_stan & 8) == 0) {
        m_razemZakNetto += m_zakNetto;
        m_razemZakVat += m_zakVat;
        m_razemSprzBrutto += m_sprzBrutto;
        m_razemSprzVat += m_sprzVat;
        // Margin is net sales less net purchase: 12300 gross with 2300 VAT, bought for 8000,
        // leaves 2000.
        m_razemMarza += m_sprzBrutto - m_sprzVat - m_zakNetto;
    }
}

// Returns true at the end of the list. Clearing m_dokID there keeps a further call from searching
// again.
bool TPrintSourceZZPZ::Nastepny()
{
    if (!m_nagl || m_dokID == 0)
        return true;
    ++m_lp;
    if (!szukaj(false)) {
        m_dokID = 0;
        return true;
    }
    sumuj();
    return false;
}

void TPrintSourceZZPZ::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Only block 1 has records to walk; another block ends after its first pass.
bool TPrintSourceZZPZ::NextBlockRecord(const TBlockToken &token)
{
    return token.Number() == 1 ? Nastepny() : true;
}

// Fields 110 to 180 describe the current receipt, 240 to 270 the totals gathered so far. An
// unknown number prints as nothing.
QString TPrintSourceZZPZ::TekstPola(int n) const
{
    const qint64 marza = m_sprzBrutto - m_sprzVat - m_zakNetto;
    switch (n) {
    case 1: return FormatAmountApostrophes(5, Currency::fromInt(m_lp));
    case 11: return contractors::DaneAjenta(0);
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ") + dataZZPZ(db::DateTimeToData(DzisRejestrow()));
    case 20: return dataZZPZ(m_p.DataOd);
    case 30: return czasZZPZ(m_p.CzasOd);
    case 40: return dataZZPZ(m_p.DataDo);
    case 50: return czasZZPZ(m_p.CzasDo);
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    case 110: return (m_stan & 8) != 0 ? QStringLiteral("A") + m_nrDok : m_nrDok;
    case 120: return dataZZPZ(m_data);
    case 130: return m_nazwa;
    case 140: return zlZZPZ(m_zakNetto);
    case 150: return zlZZPZ(m_sprzBrutto);
    case 160: return zlZZPZ(m_sprzVat);
    case 170: return zlZZPZ(marza);
    case 180: return zlZZPZ(MarzaProcentZZPZ(marza, m_zakNetto, m_sprzBrutto));
    case 240: return zlZZPZ(m_razemZakNetto);
    case 250: return zlZZPZ(m_razemSprzBrutto);
    case 260: return zlZZPZ(m_razemSprzVat);
    case 270: return zlZZPZ(m_razemMarza);
    default: return QString();
    }
}

void DodajWzorzecZZPZ(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukZZPZ, ZZPZTemp);
}

} // namespace vask::printouts
