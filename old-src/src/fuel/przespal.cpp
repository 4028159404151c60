/*
 * Books fuel moved between stations and warehouses on top of the stock correction module: a moved
 * quantity is turned into a target stock for the tank, and the inherited save stores it. The kind
 * given at construction decides the direction, the marks and whether totalizer readings are
 * needed. Start() comes first, then positions are added or edited, and ZatwierdzPrzesuniecie()
 * checks them, takes the readings and saves. The overridden hooks hand the stored document's ID to
 * the totalizers and the target station to the remarks. TModPrzesPalAutomat fills the same
 * positions from a delivery report and saves without the window's questions.
 */
#include "fuel/przespal.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/session/checktime4documents.h"
#include "db/sql/sqlquery.h"
#include "sales/pzliczniki.h"

#include <QSet>

namespace vask::fuel {

namespace {

// Moved litres times a price in hundredths per litre, złoty to four decimals.
Currency wartoscZakupu(Currency setneLitra, qint32 cena)
{
    // Quantity and price are both in hundredths, so the product is divided by 100 twice, and by
    // kScale because raw() carries the Currency scale. 1000 l at 5,12 is 100000 * 512 / 10000 =
    // 5120,0000. The product is formed in __int128 so that it cannot overflow 64 bits before the
    // division.
    return RoundDecRatio(4, __int128(setneLitra.raw()) * cena, __int128(100) * 100 * Currency::kScale);
}

} // namespace

TModPrzesPal::TModPrzesPal(quint8 rodzaj, TKorStPalSrodowisko srodowisko, TLicznikiFactory liczniki)
    : TModKorStPal(std::move(srodowisko)), m_rodzaj(rodzaj), m_licznikiFactory(std::move(liczniki))
{
}

TModPrzesPal::~TModPrzesPal() = default;

QString TModPrzesPal::Tytul(quint8 rodzaj)
{
    switch (rodzaj) {
    case przWydanie:
        return QStringLiteral("Wydanie paliwa do przesunięcia");
    case przPrzyjecie:
        return QStringLiteral("Przyjęcie paliwa z przesunięcia");
    case przMMMinus:
        return QStringLiteral("Przesunięcie międzymagazynowe (MM-)");
    default:
        return QStringLiteral("Przesunięcie międzymagazynowe (MM+)");
    }
}

bool TModPrzesPal::Start()
{
    // MM+ is the one kind that may start while fuellings still wait. For the others a single row
    // is enough to refuse, before Run() is reached.
    if (m_rodzaj != przMMPlus) {
        db::SqlQuery q(Sesja(), QStringLiteral("select 1 from tankowania limit 1"));
        q.run();
        if (q.next()) {
            informacja(QStringLiteral("Znaleziono nie rozliczone tankowania! Wykonanie operacji przesunięcia paliwa "
                                      "nie jest możliwe!"));
            return false;
        }
    }
    Run();
    TypTransakcjiRozchodu = QStringLiteral("IW");
    TypTransakcjiPrzychodu = QStringLiteral("IP");
    // The marks start blank; ZatwierdzPrzesuniecie() sets them for the two MM kinds just before
    // the save.
    ZnakRozchodu.clear();
    ZnakPrzychodu.clear();
    return true;
}

// Sums the batches of the warehouse the tank belongs to, so tanks that share a warehouse get the
// same figure. Without batches the result is 0. It is shown in the quantity dialog and takes no
// part in the target stock.
Currency TModPrzesPal::jestWPartiach(qint32 zbiornikID)
{
    db::SqlQuery q(Sesja(), QStringLiteral("select coalesce(sum(b.ilosc), 0) from zbiornik z join pozmag b "
                                           "on b.magazynid = z.magazynid where z.id = :id"));
    q.bind(QStringLiteral(":id"), zbiornikID).run();
    return q.next() ? q.currency(0) : Currency();
}

// Keeps the move as a target stock, from which Przesuwana() derives the quantity again. With 500
// in stock, a receipt of 200 gives a target of 700 and an issue of 200 gives 300. An issue of 700
// gives 0, so Przesuwana() then reports 500, not 700.
void TModPrzesPal::ustawCel(TPozKorStPalItem &item, Currency ilosc) const
{
    TPozKorStPal &p = item.Poz;
    if (m_rodzaj == przPrzyjecie || m_rodzaj == przMMPlus) {
        p.MaByc = p.Jest + ilosc;
    } else {
        // An issue of the whole stock or more empties the tank.
        p.MaByc = ilosc < p.Jest ? p.Jest - ilosc : Currency();
    }
}

void TModPrzesPal::NowaPozycja()
{
    if (!m_widokP)
        return;
    const qint32 id = m_widokP->WybierzZbiornik();
    if (id == 0)
        return;
    // A tank has one position at most: choosing a listed tank again ends without a message, and
    // its quantity is changed through EdytujPozycjePrzesuniecia().
    for (const TPozKorStPalItem &i : Pozycje())
        if (i.Poz.ZbiornikID == id)
            return;
    if (!DodajPozycje(id, Currency()))
        return;
    // DodajPozycje() has appended the position; it is taken off again so that cancelling a dialog,
    // or a quantity of zero, leaves the list as it was. It returns to the list only after the last
    // dialog is confirmed.
    TPozKorStPalItem item = pozycje().takeLast();
    item.Poz.PierwszaDostawa = true;
    Currency ilosc;
    if (!m_widokP->EdytujIlosc(item.Poz, jestWPartiach(id), ilosc) || !(ilosc > Currency()))
        return;
    ustawCel(item, ilosc);
    if (m_rodzaj == przPrzyjecie || m_rodzaj == przMMPlus) {
        item.ZakupNetto = wartoscZakupu(ilosc, item.Poz.CenaZakupu);
        TKorStMagCenyArgs a;
        a.ZerowaCenaZakupu = Ustawienia().PNZerowaCenaZakupu;
        a.PozTowID = item.Poz.PozTowID;
        a.CenaZakupu = item.Poz.CenaZakupu;
        a.ZakupNetto = item.ZakupNetto;
        a.Ilosc = Currency::fromRatio(ilosc.raw(), 100);
        a.PierwszaDostawa = true;
        if (!m_widokP->EdytujCeny(a))
            return;
        item.Poz.CenaZakupu = a.CenaZakupu;
        item.ZakupNetto = a.ZakupNetto;
    } else {
        // Issues skip the price dialog and add nothing to the purchase total of Sumy().
        item.ZakupNetto = Currency();
    }
    pozycje() << item;
    m_widokP->Odswiez();
}

void TModPrzesPal::EdytujPozycjePrzesuniecia(int index)
{
    if (!m_widokP || index < 0 || index >= Pozycje().size())
        return;
    // The edit works on a copy, so cancelling the quantity dialog changes nothing. The copy
    // replaces the original at the end.
    TPozKorStPalItem item = Pozycje().at(index);
    const Currency stara = Przesuwana(item.Poz);
    Currency ilosc = stara;
    if (!m_widokP->EdytujIlosc(item.Poz, jestWPartiach(item.Poz.ZbiornikID), ilosc))
        return;
    // A quantity of zero or less removes the position, because a target equal to the stock would
    // move nothing.
    if (!(ilosc > Currency())) {
        UsunPozycje(index);
        return;
    }
    ustawCel(item, ilosc);
    if (m_rodzaj == przPrzyjecie || m_rodzaj == przMMPlus) {
        // The purchase value follows the quantity in proportion, which keeps a value the operator
        // corrected earlier instead of recomputing it from the price. 5120,00 for 1000 l becomes
        // 2560,00 for 500 l. An old quantity of zero is left out, as it would be the divisor.
        if (stara > Currency())
            item.ZakupNetto = RoundDecRatio(4, __int128(item.ZakupNetto.raw()) * ilosc.raw(),
                                            __int128(stara.raw()) * Currency::kScale);
        TKorStMagCenyArgs a;
        a.ZerowaCenaZakupu = Ustawienia().PNZerowaCenaZakupu;
        a.PozTowID = item.Poz.PozTowID;
        a.CenaZakupu = item.Poz.CenaZakupu;
        a.ZakupNetto = item.ZakupNetto;
        a.Ilosc = Currency::fromRatio(ilosc.raw(), 100);
        a.PierwszaDostawa = true;
        // Cancelling the prices keeps the new quantity and the scaled value, whereas in
        // NowaPozycja() it drops the position.
        if (m_widokP->EdytujCeny(a)) {
            item.Poz.CenaZakupu = a.CenaZakupu;
            item.ZakupNetto = a.ZakupNetto;
        }
    }
    pozycje()[index] = item;
    m_widokP->Odswiez();
}

void TModPrzesPal::Sumy(Currency &zakup, qint64 &sprzedaz) const
{
    zakup = Currency();
    sprzedaz = 0;
    for (const TPozKorStPalItem &i : Pozycje()) {
        zakup = zakup + i.ZakupNetto;
        // Each position is rounded to hundredths before it is added, so the total equals the sum
        // of the rounded positions. 1,50 l at 6,50 is 150 * 650 / 100 = 975, that is 9,75.
        sprzedaz += ZaokrIntRatio(__int128(Przesuwana(i.Poz).raw()) * i.Poz.CenaSprzedazy,
                                  __int128(100) * Currency::kScale);
    }
}

void TModPrzesPal::UstawNaglowek(const QString &nrRef, const QString &znakRozch, const QString &znakPrzych,
                                 qint32 oddzialID)
{
    NrDecyzji = nrRef.trimmed().left(20);
    ZnakRozchodu = znakRozch;
    ZnakPrzychodu = znakPrzych;
    OddzialMagazynID = oddzialID;
}

// Nothing is stored until the checks have passed. The totalizers are read last, after the
// operator's yes, so that the readings lie close to the save. A false result leaves the positions
// in place for another try.
bool TModPrzesPal::ZatwierdzPrzesuniecie(const QString &nrStacji, bool stacjaWymagana, bool magazynWymagany,
                                         bool saMagazyny)
{
    const Clock &zegar = zegarModulu();
    if (!CheckTime4Documents(zegar.now(), Sesja(), GlobalRegAccess())) {
        informacja(QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"),
                   QString());
        return false;
    }
    if (Pozycje().isEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono żadnych danych"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    if (stacjaWymagana && nrStacji.trimmed().isEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono numeru stacji"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    if (!widok() || !widok()->Pytanie(QStringLiteral("Czy checesz zatwierdzić operację?")))
        return false;
    if (magazynWymagany && saMagazyny && OddzialMagazynID == 0) {
        informacja(QStringLiteral("Nie wybrano Oddziału / Magazynu"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    if (WymaganeLiczniki() && !PobierzLicznikiPrzedZapisem())
        return false;
    m_nrStacji = stacjaWymagana ? nrStacji.trimmed() : QString();
    // The header is set again here so that the marks and the branch follow the kind: MM documents
    // get their marks and keep the chosen branch, the station kinds get blank marks and branch 0.
    const bool mm = m_rodzaj == przMMMinus || m_rodzaj == przMMPlus;
    UstawNaglowek(NrDecyzji, mm ? QStringLiteral("MI") : QString(), mm ? QStringLiteral("PL") : QString(),
                  mm ? OddzialMagazynID : 0);
    try {
        // An EZapisKorekty becomes a message and a false result. PoZatwierdzeniu() is reached only
        // when Zapisz() returned without throwing.
        Zapisz();
    } catch (const EZapisKorekty &e) {
        informacja(e.text(), QStringLiteral("Zapis korekty"));
        return false;
    }
    PoZatwierdzeniu();
    return true;
}

QString TModPrzesPal::UwagiDokumentu() const
{
    // The target station has no field of its own: it follows the reason.
    if (m_nrStacji.isEmpty())
        return Uwagi;
    // With remarks "Pilne" and station 12 the text is "Pilne Nr stacji docelowej: 12".
    const QString stacja = QStringLiteral("Nr stacji docelowej: ") + m_nrStacji;
    return Uwagi.isEmpty() ? stacja : Uwagi + QLatin1Char(' ') + stacja;
}

bool TModPrzesPal::PobierzLicznikiPrzedZapisem()
{
    if (!WymaganeLiczniki())
        return true;
    // Readings are needed for fuels whose stock rises. Two tanks of one fuel put it on the list
    // once, and without a rising position there is nothing to read.
    QList<qint32> paliwa;
    for (const TPozKorStPalItem &i : Pozycje())
        if (i.Poz.Jest < i.Poz.MaByc && !paliwa.contains(i.Poz.PozTowID))
            paliwa << i.Poz.PozTowID;
    if (paliwa.isEmpty())
        return true;
    // The totalizer module is made once and kept, since PoZapisiePN() needs the same object with
    // its readings after the save.
    if (!m_liczniki && m_licznikiFactory)
        m_liczniki = m_licznikiFactory();
    if (!m_liczniki) {
        informacja(QStringLiteral("Nie można pobrać liczników sumujących."));
        return false;
    }
    m_liczniki->Wymagane = m_liczniki->Przygotuj(paliwa);
    if (!m_liczniki->Wymagane)
        return true;
    // A running dispenser would move its totalizer while it is being read, so the operation stops
    // before the readings are fetched.
    if (m_liczniki->CzyJakisDystrybutorTankuje()) {
        informacja(QStringLiteral("Operacja przerwana.\r\nDystrybutor jest w trakcie wydawania paliwa. Poczekaj na "
                                  "zakończenie i spróbuj ponownie."));
        return false;
    }
    if (widok())
        widok()->PokazCzekaj(true);
    // The result is held back until the wait notice is hidden, so that the notice does not stay up
    // behind the message on failure.
    const bool pobrane = m_liczniki->Pobierz();
    if (widok())
        widok()->PokazCzekaj(false);
    if (!pobrane) {
        informacja(QStringLiteral("Nie można pobrać liczników sumujących."));
        return false;
    }
    if (!m_liczniki->DialogPobierzLiczniki()) {
        informacja(QStringLiteral("Nie można zapisać dokumentu dostawy bez odczytu liczników sumujacych."));
        return false;
    }
    return true;
}

// The readings can be tied to the receipt only now that its ID exists. The hook returns nothing,
// so a failed write is reported by throwing.
void TModPrzesPal::PoZapisiePN(qint32 pnID)
{
    if (!m_liczniki || !m_liczniki->Wymagane)
        return;
    m_liczniki->SetNaglDokPrzychID(pnID);
    if (!m_liczniki->Zapisz())
        throw std::runtime_error("Nie można zapisać liczników symujacych do dokumentu PN/MM+ !");
}

bool TModPrzesPal::DodajPozycjeIlosc(qint32 zbiornikID, Currency ilosc, bool pytajOCeny)
{
    if (!DodajPozycje(zbiornikID, Currency()))
        return false;
    TPozKorStPalItem &item = pozycje().last();
    item.Poz.PierwszaDostawa = true;
    // A quantity of zero or less leaves the target as DodajPozycje() set it; the purchase value is
    // then computed from whatever that target moves.
    if (ilosc > Currency())
        ustawCel(item, ilosc);
    item.ZakupNetto = wartoscZakupu(Przesuwana(item.Poz), item.Poz.CenaZakupu);
    if (pytajOCeny && widok()) {
        TKorStMagCenyArgs a;
        a.ZerowaCenaZakupu = Ustawienia().PNZerowaCenaZakupu;
        a.PozTowID = item.Poz.PozTowID;
        a.CenaZakupu = item.Poz.CenaZakupu;
        a.ZakupNetto = item.ZakupNetto;
        a.Ilosc = Currency::fromRatio(Przesuwana(item.Poz).raw(), 100);
        a.PierwszaDostawa = true;
        // Added whatever the answer.
        if (widok()->EdytujCeny(a)) {
            item.Poz.CenaZakupu = a.CenaZakupu;
            item.ZakupNetto = a.ZakupNetto;
        }
    }
    return true;
}

std::unique_ptr<TModPrzesPal> UtworzModulPrzesuniecPaliwa(quint8 rodzaj, TKorStPalSrodowisko srodowisko,
                                                          TModPrzesPal::TLicznikiFactory liczniki)
{
    auto m = std::make_unique<TModPrzesPal>(rodzaj, std::move(srodowisko), std::move(liczniki));
    if (!m->Start())
        return nullptr;
    return m;
}

TModPrzesPalAutomat::TModPrzesPalAutomat(IRaportDostawyAutomatycznej *raport, TKorStPalSrodowisko srodowisko,
                                         TLicznikiFactory liczniki)
    : TModPrzesPal(przMMPlus, std::move(srodowisko), std::move(liczniki)), m_raport(raport)
{
}

bool TModPrzesPalAutomat::StartAutomat()
{
    if (!Start())
        return false;
    // A missing report, or one that does not open, is no failure: the module has started and the
    // operator can add positions by hand.
    if (!m_raport || !m_raport->Otworz())
        return true;
    const bool w15 = m_raport->IloscNa15st();
    for (const IRaportDostawyAutomatycznej::Zbiornik &z : m_raport->Zbiorniki()) {
        // The report counts litres and the positions hundredths of a litre: 1234,567 l is rounded
        // to 1234,57 and passed on as 123457.
        const Currency litry = w15 ? z.W15st : z.Zmierzona;
        DodajPozycjeIlosc(z.ZbiornikID, Currency::fromInt(RoundCurrDec(2, litry).toHundredths()), true);
    }
    m_raport->Zamknij();
    if (widok())
        widok()->Odswiez();
    return true;
}

TWynikZapisu TModPrzesPalAutomat::ZapiszAutomat()
{
    // If the save throws, PoZatwierdzeniu() is not reached, so the report is neither printed nor
    // reset.
    const TWynikZapisu w = Zapisz();
    PoZatwierdzeniu();
    return w;
}

void TModPrzesPalAutomat::PoZatwierdzeniu()
{
    if (!m_raport)
        return;
    // A report already printed is not printed again, but it is reset in either case, and only
    // after the printing.
    if (!m_raport->Wydrukowany())
        m_raport->Drukuj();
    m_raport->Resetuj();
}

QList<TOddzialMagazynu> OddzialyMagazynowe(const QSqlDatabase &db)
{
    // Missing parts still leave their separating blanks, so an entry without a symbol shows two
    // between name and code. The ID at the end of the order keeps entries with equal texts in a
    // fixed sequence.
    db::SqlQuery q(db, QStringLiteral(
        "select id, coalesce(nazwaskr, '') || ' ' || coalesce(symbol, '') || ' ' || coalesce(kod, '') as display "
        "from oddzialmagazyn where aktywny = 1 order by nazwaskr, symbol, kod, id"));
    q.run();
    QList<TOddzialMagazynu> lista;
    while (q.next())
        lista.push_back({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("display"))});
    return lista;
}

} // namespace vask::fuel
