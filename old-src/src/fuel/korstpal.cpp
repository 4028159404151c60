/*
 * Takes a fuel stock correction from the picked tanks to the saved documents. Run loads the
 * settings and default signs and has to come first; NowePozycje or DodajPozycje then fill
 * m_pozycje with at most one item per tank, which EdytujPozycje and UsunPozycje change. Zatwierdz
 * checks the list, asks for confirmation, saves locally and reports the quantity to the head
 * office last. Questions go through m_widok: without a view DodajPozycje still adds items, but
 * Zatwierdz cannot succeed. Purchase and sale prices are held as whole hundredths, litres as
 * Currency.
 */
#include "fuel/korstpal.h"

#include "tills/ekasa.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/util/rounding.h"
#include "db/records/odamagzbior.h"
#include "db/session/checktime4documents.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "fuel/pndruk.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/wartzak.h"

namespace vask::fuel {

qint32 WorkstationNumberOr0()
{
    return WorkstationNumber();
}

qint32 KasaBiezaca()
{
    return cash::eKasaGetID();
}

// Fills 'blad' only when the printer answers a non-zero code, and then with that code as text. A
// missing printer counts as success, so the caller cannot tell it from a finished print.
bool DrukujDokumentMagazynowy(const TWydrukDokumentu &d, const QSqlDatabase &db, QString &blad)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return true; // no template printer: nothing is printed
    int kod = 0;
    if (d.Szablon == kSzablonPN) {
        RegisterWydrukPN();
        TWydrukPNParams p{d.DokID, db};
        kod = tp->WinPrint(d.Szablon, &p, 1, QString(), d.Kod);
    } else {
        sales::TPTDRozchParams rec;
        rec.DokID = d.DokID;
        rec.Wlasciciel = d.Wariant;
        kod = tp->WinPrint(d.Szablon, &rec, 1, QString(), d.Kod);
    }
    if (kod == 0)
        return true;
    blad = QString::number(kod);
    return false;
}

// RodzajKorekty is an index into this list, so reordering the rows would change the signs that
// UstawZnakiZRodzaju picks. The last row has different signs for the two directions, the others
// the same one.
const QList<TRodzajKorekty> &RodzajeKorekty()
{
    static const QList<TRodzajKorekty> r{
        {QStringLiteral("inwentaryzacja"), QStringLiteral("I"), QStringLiteral("I")},
        {QStringLiteral("różnice transportowe normatywne"), QStringLiteral("N"), QStringLiteral("N")},
        {QStringLiteral("różnice transportowe ponadnormatywne"), QStringLiteral("P"), QStringLiteral("P")},
        {QStringLiteral("korekta dostawy"), QStringLiteral("A"), QStringLiteral("A")},
        {QStringLiteral("pozostałe"), QStringLiteral("D"), QStringLiteral("L")},
    };
    return r;
}

TKorStPalUstawienia TKorStPalUstawienia::Wczytaj()
{
    TKorStPalUstawienia u;
    // Without the global settings the struct keeps its own initial values.
    if (TRegAccess *g = GlobalRegAccess()) {
        u.PNZerowaCenaZakupu = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("PNZerowaCenaZakupu"), true);
        u.KorektaSlownik = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
        u.SondyPodlaczone = g->ReadBool(QStringLiteral("DServ"), QStringLiteral("SondyPodlaczone"), false);
        u.CenaZakupuZdalnie = g->ReadBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), false);
    }
    return u;
}

TModKorStPal::TModKorStPal(TKorStPalSrodowisko srodowisko) : m_srodowisko(std::move(srodowisko))
{
    // Reads the member, since the parameter has already been moved from. The caller's session goes
    // first, then the main one; with neither, m_db stays an invalid connection.
    m_db = m_srodowisko.Sesja.isValid() ? m_srodowisko.Sesja
                                        : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
}

TModKorStPal::~TModKorStPal() = default;

void TModKorStPal::Run()
{
    m_pozycje.clear();
    // The settings are read once here, so a change made while the correction is open shows only
    // after the next Run.
    m_ust = m_srodowisko.Ustawienia ? *m_srodowisko.Ustawienia : TKorStPalUstawienia::Wczytaj();
    PrzeliczStanyPaliw(false);
    TypTransakcjiRozchodu = QStringLiteral("MN");
    TypTransakcjiPrzychodu = QStringLiteral("MP");
    ZnakRozchodu = QStringLiteral("D");
    ZnakPrzychodu = QStringLiteral("L");
}

void TModKorStPal::Close()
{
    m_pozycje.clear();
}

void TModKorStPal::informacja(const QString &text, const QString &caption)
{
    // Kept even when there is no view, so that a caller can still read why a step was refused; a
    // later message replaces it.
    m_komunikat = text;
    if (m_widok)
        m_widok->Informacja(text, caption);
}

void TModKorStPal::UstawZnakiZRodzaju()
{
    // With the categories on, the hidden group keeps its first item.
    const int i = m_ust.KorektaSlownik ? 0 : RodzajKorekty;
    // An index outside the list leaves the signs as they were, which after Run means D and L.
    if (i < 0 || i >= RodzajeKorekty().size())
        return;
    ZnakRozchodu = RodzajeKorekty().at(i).ZnakRozchodu;
    ZnakPrzychodu = RodzajeKorekty().at(i).ZnakPrzychodu;
}

std::optional<TPozKorStPalItem> TModKorStPal::nowaPozycja(qint32 zbiornikID)
{
    // The tank's row through its description, its warehouse's name by its alias.
    const auto &opis = db::TZbiornikiDAccess::Desc();
    // The tank is read in its own subselect because both tables have an id column, and the plain
    // column list of the description would be ambiguous in a direct join. The lateral join is an
    // inner one: a tank whose warehouse row is missing gives no row, and so no item.
    db::SqlQuery q(m_db, QStringLiteral("select * from (select %1 from zbiornik where id = :id) z "
                                        "join lateral (select nazwa as magazynnazwa from magazyny "
                                        "where id = z.magazynid) m on true")
                             .arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), zbiornikID).run();
    if (!q.next())
        return std::nullopt;
    db::TRecZbiorniki z;
    opis.readRow(q, z);
    TPozKorStPalItem item;
    TPozKorStPal &p = item.Poz;
    // The counter rises even if the caller later drops the item, so the Lp numbers in the list
    // grow but may have gaps.
    p.Lp = ++m_licznikPozycji;
    p.ZbiornikID = zbiornikID;
    p.PozTowID = z.PozTowID;
    p.MagazynID = z.MagazynID;
    p.Nazwa = q.text(QStringLiteral("magazynnazwa")).left(20);
    p.Jest = z.StanAkt;
    p.PierwszaDostawa = z.PozMagID == 0;
    qint32 cz = 0, cs = 0;
    OstatnieCenyPaliwa(m_db, p.PozTowID, cz, cs);
    p.CenaZakupu = cz;
    p.CenaSprzedazy = cs;
    return item;
}

void OstatnieCenyPaliwa(const QSqlDatabase &db, qint32 PozTowID, qint32 &CenaZakupu, qint32 &CenaSprzedazy)
{
    CenaZakupu = CenaSprzedazy = 0;
    Currency CZ, CS, CZJS, JSJZ, Marza;
    try {
        sales::TdmWartZak(db).GetLastCZCSMarza(PozTowID, CZ, CS, CZJS, JSJZ, Marza);
    } catch (const db::DbException &) {
        return; // a failed look-up leaves both prices at 0
    }
    // CZ is per purchase unit: per litre through the units' relation.
    const qint64 jsjz = JSJZ.raw() > 0 ? JSJZ.raw() : Currency::kScale;
    // Both raw values carry the same scale, which cancels out, and the factor 100 gives
    // hundredths. A price of 50,00 for a unit of 10 litres is 500000 * 100 / 100000 = 500, that is
    // 5,00 per litre. A relation that is not positive counts as 1, which also keeps the divisor
    // from being zero.
    CenaZakupu = qint32(RoundHalfUpRatio(__int128(CZ.raw()) * 100, jsjz));
    // The sale price is not divided by the relation: 6,49 is 64900 * 100 / 10000 = 649.
    CenaSprzedazy = qint32(RoundHalfUpRatio(__int128(CS.raw()) * 100, Currency::kScale));
}

// Rounds to whole units, halves away from zero. Integer division cuts towards zero, so the half
// has to carry the sign of the amount: 2,5 gives 3 and -2,5 gives -3.
qint64 ZaokrIntCeny(Currency c)
{
    return (c.raw() >= 0 ? c.raw() + Currency::kScale / 2 : c.raw() - Currency::kScale / 2) / Currency::kScale;
}

// Answers whether the item may be kept: true also when no prices had to be asked, false when the
// dialog was refused or there is no view. A new item on a tank's first delivery is asked about
// even for a decrease, as there is no earlier price to rely on.
bool TModKorStPal::pytanieOCeny(TPozKorStPalItem &item, bool dodawanie)
{
    TPozKorStPal &p = item.Poz;
    const Currency d = p.RoznicaLitry();
    if (dodawanie) {
        item.ZakupNetto = Currency();
        if (!p.PierwszaDostawa) {
            if (p.Rozchod())
                return true; // a decrease: no prices asked
            // The price is in hundredths, hence the divisor: 500 for 20 litres proposes a net
            // value of 100,00.
            item.ZakupNetto = Currency::fromRatio(__int128(p.CenaZakupu) * d.raw(), 100);
        }
    } else if (!(p.MaByc > p.Jest)) {
        return true;
    }
    TKorStMagCenyArgs a;
    a.ZerowaCenaZakupu = m_ust.PNZerowaCenaZakupu;
    a.PozTowID = p.PozTowID;
    a.CenaZakupu = p.CenaZakupu;
    a.ZakupNetto = item.ZakupNetto;
    a.Ilosc = d;
    a.PierwszaDostawa = p.PierwszaDostawa;
    if (!m_widok || !m_widok->EdytujCeny(a))
        return false;
    // Taken over only after the dialog was accepted; a refusal leaves the item's purchase price
    // alone.
    p.CenaZakupu = a.CenaZakupu;
    item.ZakupNetto = a.ZakupNetto;
    return true;
}

void TModKorStPal::NowePozycje(bool zSond)
{
    if (!m_widok)
        return;
    // Asking for probe readings has no effect unless the station has probes connected; the user
    // then picks a plain tank and the level starts from 0.
    const bool sondy = zSond && m_ust.SondyPodlaczone;
    const auto nastepny = [&](Currency &ilosc) {
        ilosc = Currency();
        return sondy ? m_widok->WybierzStanZbiornika(ilosc) : m_widok->WybierzZbiornik();
    };
    Currency zSondy;
    // The view ends the loop by answering 0. A tank that is refused, already listed or left
    // unchanged just leads to the next choice.
    for (qint32 id = nastepny(zSondy); id != 0; id = nastepny(zSondy)) {
        bool jest = false;
        for (const TPozKorStPalItem &i : std::as_const(m_pozycje))
            jest = jest || i.Poz.ZbiornikID == id;
        if (jest)
            continue;
        std::optional<TPozKorStPalItem> item = nowaPozycja(id);
        if (!item)
            continue;
        item->Poz.MaByc = sondy ? zSondy : Currency();
        Currency maByc = item->Poz.MaByc;
        if (!m_widok->EdytujStan(item->Poz, maByc))
            continue;
        // The new level must be in the item before the price question, which works out the litres
        // from it.
        item->Poz.MaByc = maByc;
        if (maByc == item->Poz.Jest)
            continue;
        if (!pytanieOCeny(*item, true))
            continue;
        m_pozycje << *item;
        m_widok->Odswiez();
    }
}

// Adds an item without asking anything. False means the tank is already listed or could not be
// read. A negative 'cenaZakupu' keeps the last known purchase price, while 0 is taken as a real
// price.
bool TModKorStPal::DodajPozycje(qint32 zbiornikID, Currency MaByc, qint32 cenaZakupu, Currency zakupNetto)
{
    for (const TPozKorStPalItem &i : std::as_const(m_pozycje))
        if (i.Poz.ZbiornikID == zbiornikID)
            return false;
    std::optional<TPozKorStPalItem> item = nowaPozycja(zbiornikID);
    if (!item)
        return false;
    item->Poz.MaByc = MaByc;
    if (cenaZakupu >= 0)
        item->Poz.CenaZakupu = cenaZakupu;
    item->ZakupNetto = zakupNetto;
    m_pozycje << *item;
    return true;
}

void TModKorStPal::EdytujPozycje(int index)
{
    if (!m_widok || index < 0 || index >= m_pozycje.size())
        return;
    // A copy is edited and put back only after both dialogs went through, so giving up halfway
    // leaves the list untouched.
    TPozKorStPalItem item = m_pozycje.at(index);
    Currency maByc = item.Poz.MaByc;
    if (!m_widok->EdytujStan(item.Poz, maByc) || maByc == item.Poz.Jest)
        return;
    item.Poz.MaByc = maByc;
    if (!pytanieOCeny(item, false))
        return;
    m_pozycje[index] = item;
    m_widok->Odswiez();
}

void TModKorStPal::UsunPozycje(int index)
{
    if (index < 0 || index >= m_pozycje.size())
        return;
    m_pozycje.removeAt(index);
    if (m_widok)
        m_widok->Odswiez();
}

void TModKorStPal::Przyczyna(const QString &tekst)
{
    Uwagi = tekst.trimmed();
}

bool TModKorStPal::SprawdzNrDecyzji(std::optional<Currency> &doZapisuWCentrali)
{
    // Stays empty unless the head office has a quantity to receive, which is how Zatwierdz knows
    // whether to contact it after the save.
    doZapisuWCentrali.reset();
    if (NrDecyzji.trimmed().isEmpty()) {
        informacja(QStringLiteral("Nie podano numeru decyzji/protokołu na podstawie której wykonano korektę!"));
        return false;
    }
    if (!m_ust.CenaZakupuZdalnie)
        return true;
    int wzrosty = 0;
    Currency litry;
    // Only increases count: two tanks going down and one going up still pass. With a single
    // increase 'litry' holds that item's litres.
    for (const TPozKorStPalItem &i : std::as_const(m_pozycje))
        if (i.Poz.Jest < i.Poz.MaByc) {
            ++wzrosty;
            litry = i.Poz.RoznicaLitry();
        }
    if (wzrosty > 1) {
        informacja(QStringLiteral("Na jednym dokumencie może być tylko jedno paliwo !"));
        return false;
    }
    if (wzrosty == 0)
        return true;
    if (!m_srodowisko.Centrala) {
        informacja(QStringLiteral("Brak połączenia z bazą danych w centrali"));
        return false;
    }
    switch (m_srodowisko.Centrala->SprawdzNrWZ(NrDecyzji)) {
    case ICentralaDokumentow::Wolny:
        break;
    case ICentralaDokumentow::BrakPolaczenia:
        informacja(QStringLiteral("Brak połączenia z bazą danych w centrali"));
        return false;
    case ICentralaDokumentow::Brak:
        informacja(QStringLiteral("Brak dokumentu o podanym numerze w centrali"));
        return false;
    case ICentralaDokumentow::Wykorzystany:
        informacja(QStringLiteral("Dokument o podanym numerze był już wykorzystany"));
        return false;
    default:
        informacja(QStringLiteral("Błąd podczas sprawdzania dokumentu w centrali"));
        return false;
    }
    // Written once the local documents are committed, so that a No or a
    // failed save leaves the head office's row unused.
    doZapisuWCentrali = litry;
    return true;
}

bool TModKorStPal::Zatwierdz()
{
    m_komunikat.clear();
    // Shortened before the checks, so the number checked in the head office is the same one that
    // ZapiszIlosc sends later.
    NrDecyzji = NrDecyzji.trimmed().left(20);
    if (m_pozycje.isEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono żadnych pozycji korekty!"));
        return false;
    }
    // With the categories on, no kind is chosen here and UstawZnakiZRodzaju takes the first row,
    // so a negative index is accepted.
    if (!m_ust.KorektaSlownik && RodzajKorekty < 0) {
        informacja(QStringLiteral("Nie podano informacji o rodzaju korekty! Proszę zaznaczyć jedno z pól wyboru."));
        return false;
    }
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    if (!CheckTime4Documents(zegar.now(), m_db, GlobalRegAccess())) {
        informacja(QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"),
                   QStringLiteral("Ostrzeżenie"));
        return false;
    }
    std::optional<Currency> centrala;
    // A refused decision number ends the work before SprawdzPrzedZapisem is called.
    if (!SprawdzNrDecyzji(centrala) || !SprawdzPrzedZapisem())
        return false;
    // Asked after the checks, so the user confirms only a correction that has passed them. With no
    // view nobody can confirm, and nothing is saved.
    if (!m_widok || !m_widok->Pytanie(QStringLiteral("Czy chcesz zatwierdzić wprowadzone korekty?")))
        return false;
    if (!PobierzLicznikiPrzedZapisem())
        return false;
    // Has to precede Zapisz, so that the signs match the kind chosen at this moment and not an
    // earlier attempt.
    UstawZnakiZRodzaju();
    try {
        Zapisz();
    } catch (const EZapisKorekty &e) {
        // The items stay in the list after a failed save, and returning here keeps the head office
        // from being told about it.
        informacja(e.text(), QStringLiteral("Zapis korekty"));
        return false;
    }
    if (centrala && m_srodowisko.Centrala) {
        // For this call Wolny means the quantity was written. Other answers only bring up a
        // message: the local save is already done, so the result is still true.
        const ICentralaDokumentow::Wynik r = m_srodowisko.Centrala->ZapiszIlosc(NrDecyzji, *centrala);
        if (r == ICentralaDokumentow::BrakPolaczenia)
            informacja(QStringLiteral("Brak połączenia z bazą danych w centrali"));
        else if (r != ICentralaDokumentow::Wolny)
            informacja(QStringLiteral("Błąd zapisu ilości do centrali"));
    }
    return true;
}

std::unique_ptr<TModKorStPal> UtworzModulKorektPaliwa(TKorStPalSrodowisko srodowisko)
{
    auto m = std::make_unique<TModKorStPal>(std::move(srodowisko));
    // Run is called here so that the caller gets a module with its settings and signs already in
    // place.
    m->Run();
    return m;
}

} // namespace vask::fuel
