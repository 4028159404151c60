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
#include "db/sql/sqlquery.h"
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

qint64 MarzaProcentZZPZ(qint64 marza, qint64 zakupNetto, qint64 sprzedazBrutto)
{
    if (zakupNetto > 0)
        return ZaokrIntRatio(__int128(marza) * 10000, zakupNetto);
    return sprzedazBrutto > 0 ? 100 : 0;
}

TPrintSourceZZPZ::~TPrintSourceZZPZ()
{
    zwolnijDostepy();
}

bool TPrintSourceZZPZ::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSZZPZ *>(record);
    return true;
}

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
    m_dokID = 0;
    m_razemZakNetto = m_razemZakVat = m_razemSprzBrutto = m_razemSprzVat = m_razemMarza = 0;
    m_nazwy.clear();
    if (!wezDostepy())
        return;
    m_zakup.clear();
    m_sprzedaz.clear();
    m_zakup.reserve(5);
    m_sprzedaz.reserve(5);
    wczytaj();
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
    m_stawki.clear();
    m_naglowki.clear();
    m_nazwy.clear();
    m_zakup = {};
    m_sprzedaz = {};
}

// The next receipt of the period by date: kind 5 and the chosen contractor;
// false when the period holds no more.
bool TPrintSourceZZPZ::szukaj(bool pierwszy)
{
    if (pierwszy)
        m_i = 0;
    else
        ++m_i;
    if (m_i >= m_naglowki.size())
        return false;
    const TNaglowek &n = m_naglowki[m_i];
    m_dokID = n.ID;
    m_nrDok = n.NrDok;
    m_data = n.Data;
    m_kontrahID = n.KontrahID;
    m_stan = n.Stan;
    return true;
}

// The receipts of the period and their lots' sums in two reads: walking
// headers, positions and lots record by record costs a round trip each.
void TPrintSourceZZPZ::wczytaj()
{
    m_stawki.clear();
    m_naglowki.clear();
    const QDateTime od(db::DataToDateTime(m_p.DataOd).date(), db::CzasToDateTime(m_p.CzasOd));
    const QDateTime do_(db::DataToDateTime(m_p.DataDo).date(), db::CzasToDateTime(m_p.CzasDo));
    // The date by its parts: a timestamp read as QDateTime asks the system's
    // time zone each time, which costs more than the rest of the row.
    db::SqlQuery n(m_manager->Session(), QStringLiteral(
        "select id, coalesce(nrdok, '') as nrdok, extract(day from data)::int as dzien, "
        "extract(month from data)::int as miesiac, extract(year from data)::int as rok, "
        "coalesce(kontrahid, 0) as kontrahid, coalesce(standokumentu, 0) as stan from nagldokprzych "
        "where typdok = 5 and data between :od and :do and (:k = 0 or kontrahid = :k) order by data, id"));
    n.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_).bind(QStringLiteral(":k"), m_p.KontrahID).run();
    while (n.next())
        m_naglowki.push_back({qint32(n.integer(QStringLiteral("id"))), n.text(QStringLiteral("nrdok")).left(21),
                              db::TData{quint8(n.integer(QStringLiteral("dzien"))),
                                        quint8(n.integer(QStringLiteral("miesiac"))),
                                        quint16(n.integer(QStringLiteral("rok")))},
                              qint32(n.integer(QStringLiteral("kontrahid"))), qint32(n.integer(QStringLiteral("stan")))});
    // Each lot's purchase and sale values are worked out and summed by rate
    // on the server, each rounded as sales::WartoscPozycji rounds (ZaokrInt:
    // half up, toward zero below 0): the period's lots come back as a row a
    // rate of a receipt instead of a row each, their decimals as whole
    // ten-thousandths.
    //   purchase = ZaokrInt(ZaokrInt(quantity / pieces of the purchase unit)
    //              x purchase price / f), sale = ZaokrInt(quantity x sale price / f),
    // f 100 for fuel (quantities in hundredths of a litre), else 1. Bigint
    // holds any real lot; an absurd one ends the printout with the server's
    // error instead of a wrong sum. The inner selects are kept apart
    // (offset 0) so that each value is worked out once a lot, not once a use.
    // Rows of one symbol come in the order of their first position, so the
    // rate list takes the first lot's rate.
    db::SqlQuery q(m_manager->Session(), QStringLiteral(
        "select l.dok, l.vatsymbol, l.vatprocent, "
        "sum(l.zl / l.mian + case when l.zl >= 0 and 2 * (l.zl % l.mian) >= l.mian then 1 else 0 end)::int8 as zakup, "
        "sum(l.sl / l.mian + case when l.sl >= 0 and 2 * (l.sl % l.mian) >= l.mian then 1 else 0 end)::int8 as sprzedaz "
        "from (select k.dok, k.pid, k.vatsymbol, k.vatprocent, 10000 * k.f as mian, k.ilosc * k.cenasprzed as sl, "
        "  (k.ilosc / k.jz + case when k.ilosc >= 0 and 2 * (k.ilosc % k.jz) >= k.jz then 1 else 0 end) * k.cenajed"
        "   as zl "
        " from (select p.nagldokprzychid as dok, p.id as pid, coalesce(p.vatsymbol, 0) as vatsymbol, "
        "   coalesce(p.vatprocent, 0) as vatprocent, (coalesce(p.cenajed, 0) * 10000)::int8 as cenajed, "
        "   coalesce(p.cenasprzed, 0)::int8 as cenasprzed, (coalesce(m.iloscpoczatkowa, 0) * 10000)::int8 as ilosc, "
        "   (case when t.typpoztow = 1 then 100 else 1 end)::int8 as f, "
        // The same unit needs no conversion; a pair without one counts one to one.
        "   10000::int8 * case when coalesce(p.jedzakupuid, 0) = coalesce(m.jedsprzedid, 0)"
        "    or coalesce(z.wielkosc, 1) <= 0 then 1 else coalesce(z.wielkosc, 1) end as jz "
        "  from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id "
        // Not coalesce(): the planner cannot estimate it, takes one lot in
        // 200 and walks the receipts by key once a lot.
        "  join pozmag m on m.pozdokprzychid = p.id and (m.pozmmid = 0 or m.pozmmid is null) "
        "  left join poztow t on t.id = p.poztowid "
        "  left join (select distinct on (jedzakid, jedsprzedid) jedzakid, jedsprzedid, wielkosc from miaryzal "
        "   order by jedzakid, jedsprzedid, id) z on z.jedzakid = p.jedzakupuid and z.jedsprzedid = m.jedsprzedid "
        "  where n.typdok = 5 and n.data between :od and :do offset 0) k offset 0) l "
        "group by l.dok, l.vatsymbol, l.vatprocent order by l.dok, l.vatsymbol, min(l.pid)"));
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_).run();
    while (q.next())
        m_stawki[qint32(q.integer(QStringLiteral("dok")))].push_back(
            {qint16(q.integer(QStringLiteral("vatsymbol"))), qint16(q.integer(QStringLiteral("vatprocent"))),
             q.integer(QStringLiteral("zakup")), q.integer(QStringLiteral("sprzedaz"))});
}

void TPrintSourceZZPZ::sumuj()
{
    m_zakNetto = m_zakVat = m_sprzBrutto = m_sprzVat = 0;
    m_zakup.clear();
    m_sprzedaz.clear();
    auto nazwa = m_nazwy.find(m_kontrahID);
    if (nazwa == m_nazwy.end()) {
        db::TRecKontrahent k;
        k.ID = m_kontrahID;
        nazwa = m_nazwy.emplace(m_kontrahID, m_kontrah->GetEqual(&k, 0) == db::DBStatus::Ok ? k.Nazwa.text() : QString()).first;
    }
    m_nazwa = nazwa->second;
    const auto stawki = m_stawki.find(m_dokID);
    if (stawki != m_stawki.end())
        for (const TStawka &r : stawki->second) {
            koszyk(m_zakup, r.VatSymbol, r.VatProcent).Wartosc += r.Zakup;
            koszyk(m_sprzedaz, r.VatSymbol, r.VatProcent).Wartosc += r.Sprzedaz;
        }
    SumujDokument();
}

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
    if ((m_stan & 8) == 0) {
        m_razemZakNetto += m_zakNetto;
        m_razemZakVat += m_zakVat;
        m_razemSprzBrutto += m_sprzBrutto;
        m_razemSprzVat += m_sprzVat;
        m_razemMarza += m_sprzBrutto - m_sprzVat - m_zakNetto;
    }
}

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

bool TPrintSourceZZPZ::NextBlockRecord(const TBlockToken &token)
{
    return token.Number() == 1 ? Nastepny() : true;
}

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
