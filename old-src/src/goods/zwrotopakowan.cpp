/*
 * Keeps the positions of a packaging return and turns them into a receipt and a cash payout.
 * TPozycjeZwrotu works purely in memory and keeps each position's value equal to quantity times
 * stored price. TZwrotOpakowan reads the packaging that can be chosen and later takes the finished
 * positions in WystawDok. There the checks come first, then one transaction covers both documents,
 * with the receipt accepted before the payout is completed because the payout quotes it.
 */
#include "goods/zwrotopakowan.h"

#include "core/util/uzytkownikdesc.h"
#include "db/records/odapoztow.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::goods {

namespace {

// Returns the first column of the first row, or 0 when there is no row. Callers treat 0 as "not
// found", and their "order by id" makes the lowest ID win.
qint32 pierwszeID(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

} // namespace

QString TPozycjeZwrotu::TekstCenaZero()
{
    return QStringLiteral("Cena nie może być 0 ! Ustaw cenę opakowania zwrotnego poprzez zmianę ceny artykułu !");
}

// Finds the position of a packaging, or -1. Dodaj relies on it to keep one position per packaging.
int TPozycjeZwrotu::Wiersz(qint32 PozTowID) const
{
    for (int i = 0; i < m_pozycje.size(); ++i)
        if (m_pozycje[i].PozTowID == PozTowID)
            return i;
    return -1;
}

TPozycjeZwrotu::Wynik TPozycjeZwrotu::Dodaj(const TOpakowanie &opakowanie, qint32 ilosc, int *wiersz)
{
    // A zero price is refused before the quantity is looked at, so that answer wins when both are
    // wrong. Neither refusal touches the list or 'wiersz'.
    if (opakowanie.CenaSprzedazy == Currency())
        return Wynik::CenaZero;
    if (ilosc < 0)
        return Wynik::UjemnaIlosc;
    int w = Wiersz(opakowanie.ID);
    if (w >= 0) {
        TPozycjaZwrotu &p = m_pozycje[w];
        p.Ilosc += ilosc;
        // Recalculated from the whole quantity at the stored price: 3 pieces at 0.50 plus 2 more
        // give 5 and 2.50, even if 'opakowanie' now carries another price.
        p.Wartosc = p.CenaSprz.multipliedBy(Currency::fromInt(p.Ilosc));
    } else {
        TPozycjaZwrotu p;
        p.PozTowID = opakowanie.ID;
        p.PozTowNazwa = opakowanie.Nazwa.left(120);
        p.Ilosc = ilosc;
        p.CenaSprz = opakowanie.CenaSprzedazy;
        p.Wartosc = p.CenaSprz.multipliedBy(Currency::fromInt(ilosc));
        m_pozycje << p;
        w = int(m_pozycje.size()) - 1;
    }
    if (wiersz)
        *wiersz = w;
    return Wynik::Dodano;
}

bool TPozycjeZwrotu::ZmienIlosc(int wiersz, qint32 ilosc)
{
    // A refused change leaves the position untouched. Zero is allowed and keeps the position on
    // the list with no value.
    if (wiersz < 0 || wiersz >= m_pozycje.size() || ilosc < 0)
        return false;
    TPozycjaZwrotu &p = m_pozycje[wiersz];
    p.Ilosc = ilosc;
    p.Wartosc = p.CenaSprz.multipliedBy(Currency::fromInt(ilosc));
    return true;
}

void TPozycjeZwrotu::Usun(int wiersz)
{
    if (wiersz >= 0 && wiersz < m_pozycje.size())
        m_pozycje.removeAt(wiersz);
}

Currency TPozycjeZwrotu::Razem() const
{
    Currency sum;
    for (const TPozycjaZwrotu &p : m_pozycje)
        sum += p.Wartosc;
    return sum;
}

// The engines are held by reference and the clock by pointer, so all three must outlive this
// object. A null clock means the system clock.
TZwrotOpakowan::TZwrotOpakowan(QSqlDatabase session, purchases::TdmDokPrzych &dokPrzych, cash::TdmKPKW &kpkw,
                               const Clock *clock)
    : m_db(std::move(session)), m_dokPrzych(dokPrzych), m_kpkw(kpkw), m_clock(clock)
{
}

QList<TOpakowanie> TZwrotOpakowan::Opakowania() const
{
    const auto &opis = db::TPozTowDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from poztow where typpoztow = 32 order by nazwa"));
    q.run();
    // The column mapping is made once, after the query has run, and reused for every row.
    const db::RowReader kolumny(opis, q);
    QList<TOpakowanie> out;
    while (q.next()) {
        db::TRecPozTow r;
        opis.read(kolumny, q, r);
        TOpakowanie o;
        o.ID = r.ID;
        o.Nazwa = r.Nazwa;
        o.IndTow = r.IndTow;
        // The record holds the price in hundredths: 150 becomes 1.50.
        o.CenaSprzedazy = Currency::fromHundredths(r.CenaSprzedazy);
        out << o;
    }
    return out;
}

QString TZwrotOpakowan::OpisKW(const QString &nrPZ)
{
    return QStringLiteral("Zwrot kaucji za opakowania zwrotne do PZ ") + nrPZ;
}

db::TRecNaglDokPrzych TZwrotOpakowan::WystawDok(const QList<TPozycjaZwrotu> &pozycje)
{
    for (const TPozycjaZwrotu &p : pozycje)
        if (p.Ilosc < 0)
            throw EZwrotOpakowan("Ilość opakowania \"" + p.PozTowNazwa.toStdString() + "\" nie może być ujemna !");
    // The time is taken once, so both documents carry the same moment.
    const QDateTime teraz = (m_clock ? *m_clock : systemClock()).now();
    const qint32 gotowka = pierwszeID(m_db, QStringLiteral("select id from formplat where typ = 1 and aktywny = 1 order by id"));
    const qint32 polka = pierwszeID(m_db, QStringLiteral("select id from magazyny where typ = 4 order by id"));
    // Both lookups are finished before refusing, so one message can name both missing things,
    // joined by "oraz".
    QStringList brak;
    if (gotowka == 0)
        brak << QStringLiteral("aktywnej formy płatności gotówką");
    if (polka == 0)
        brak << QStringLiteral("magazynu opakowań zwrotnych (typ 4)");
    if (!brak.isEmpty())
        throw EZwrotOpakowan((QStringLiteral("Brak ") + brak.join(QStringLiteral(" oraz ")) + QStringLiteral(" !")).toStdString());

    const qint32 uzytkownik = UzytkownikDesc().ID;
    // Begun only after the checks, so a refusal never opens a transaction.
    db::Transaction tx = db::Transaction::begin(m_db);

    // The payout is only started here; its position has to wait for the receipt's number and ID.
    m_kpkw.Nowy();
    m_kpkw.SetData(teraz);
    m_kpkw.SetTypDok(cash::TypDokKW);
    m_kpkw.SetTypTransakcji(QStringLiteral("K"));

    m_dokPrzych.Nowy();
    m_dokPrzych.UstawNaglowek(5, 0, 4, 0, 0, QStringLiteral("ZO"), QString(), QString(), QString(), uzytkownik, teraz,
                              Currency(), gotowka, teraz, teraz, QDateTime(), QStringLiteral(" "));
    Currency kwota;
    const auto &opis = db::TPozTowDAccess::Desc();
    db::SqlQuery tow(m_db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from poztow where id = :id"));
    for (const TPozycjaZwrotu &p : pozycje) {
        // One query is bound again for each position. It supplies the unit and VAT rate, which a
        // position doesn't hold; the price stays the one stored when the packaging was added.
        tow.bind(QStringLiteral(":id"), p.PozTowID);
        tow.run();
        db::TRecPozTow towar;
        if (tow.next())
            opis.readRow(tow, towar);
        const qint32 jedn = towar.JednSprzedID, vat = towar.VATID;
        const Currency ilosc = Currency::fromInt(p.Ilosc);
        m_dokPrzych.DodajPozDost(p.PozTowID, jedn, jedn, vat, polka, ilosc, ilosc, p.CenaSprz, p.CenaSprz, QString(), 0,
                                 p.Wartosc, QDateTime());
        // Sums the same values that go into the receipt, so 3 × 0.50 and 2 × 1.00 give a payout of
        // 3.50.
        kwota += p.Wartosc;
    }
    m_dokPrzych.PrzyjmijDostawe();
    // Read after the receipt is accepted, because the payout's description and reference are taken
    // from this header.
    const db::TRecNaglDokPrzych pz = m_dokPrzych.GetNaglowek();

    m_kpkw.UstawKontrah(0);
    m_kpkw.SetUzytkownikID(uzytkownik);
    m_kpkw.DodajPoz(OpisKW(pz.NrDok.text()), kwota, pz.ID, 15);
    m_kpkw.Zapisz(false);
    // The single commit comes after both documents, so neither is kept without the other.
    tx.commitOrThrow();
    return pz;
}

} // namespace vask::goods
