/*
 * Lists price changes that are due and applies the marked ones. Kandydaci reads them from
 * promocjeceny, DoDzialania decides which need action now, and Odswiez merges those into m_lista,
 * where marks are changed in memory only. Aktualizuj saves the marks, applies the marked rows one
 * by one, then empties the list and loads it again. The Tekst functions turn the stored codes into
 * words for display, with "-" for an unknown code.
 */
#include "headoffice/cenyzcent.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/promotions/promocjeceny.h"

#include <algorithm>
#include <exception>

namespace vask::headoffice {

QString TekstZazn(bool zazn)
{
    return zazn ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

QString TekstTypuCeny(int typCena)
{
    switch (typCena) {
    case 0: return QStringLiteral("Zmiana ceny");
    case 1: return QStringLiteral("Zmiana narzutu");
    default: return QStringLiteral("-");
    }
}

// The codes match the joins in Kandydaci: 2 is looked up in poztow, 3 in grupypoztow and 4 in
// dzialypoztow.
QString TekstTypuPozycji(int typ)
{
    switch (typ) {
    case 2: return QStringLiteral("Pozycja tow.");
    case 3: return QStringLiteral("Grupa");
    case 4: return QStringLiteral("Dział");
    default: return QStringLiteral("-");
    }
}

QString TekstStatusu(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Czeka na zmiane");
    case 1: return QStringLiteral("Cena początkowa");
    case 2: return QStringLiteral("Cena końcowa");
    case 3: return QStringLiteral("Czeka na anul.");
    default: return QStringLiteral("-");
    }
}

QString TekstPrzeceny(int przecena)
{
    switch (przecena) {
    case 0: return QStringLiteral("Cały mag.");
    case 1: return QStringLiteral("Paczka");
    default: return QStringLiteral("-");
    }
}

// Accepts "1" as well as "Tak" in any letter case, ignoring spaces around it. Everything else,
// including null, counts as unmarked.
bool ZaznaczonyWBazie(const QVariant &zazn)
{
    const QString t = zazn.toString().trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("Tak"), Qt::CaseInsensitive) == 0;
}

bool BezKonca(const QDateTime &datado)
{
    // A missing date and one before 1900 both mean "no end": 1899-12-30 is open-ended, 1900-01-01
    // is a real end.
    return !datado.isValid() || datado.date().year() < 1900;
}

QColor KolorBGR(quint32 bgr)
{
    // Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool DoDzialania(const TZmianaZCentrali &z, const QDateTime &teraz)
{
    switch (z.STATUS) {
    // A waiting change is due strictly between its start and end. At 12:00 one running from 10:00
    // to 14:00 qualifies, one that ended at 11:00 doesn't.
    case 0: return z.DATAOD < teraz && (BezKonca(z.DATADO) || z.DATADO > teraz);
    // A change waiting to be cancelled is due whatever its dates are.
    case 3: return true;
    case 1: return BezKonca(z.DATADO) || z.DATADO < teraz;
    default: return false;
    }
}

TCenyZCentrali::TCenyZCentrali(QSqlDatabase session, bool AutomatycznaZmianaCenPaliw, const Clock *clock)
    : m_db(std::move(session)), m_autoPaliwa(AutomatycznaZmianaCenPaliw), m_clock(clock)
{
}

// Kandydaci compares with the database's localtimestamp instead, so a clock passed in doesn't
// affect which rows the query returns.
QDateTime TCenyZCentrali::teraz() const
{
    return (m_clock ? *m_clock : systemClock()).now();
}

// Rows whose target is in none of the three joined tables are dropped. If a change of priority 5
// is running for a target, one of priority 3 is left out and another of 5 stays; a null priority
// counts as 0. Of equal start dates the highest id wins, through the sort order that "distinct on"
// follows.
std::vector<TZmianaZCentrali> TCenyZCentrali::Kandydaci() const
{
    // A running change (status 1 with an end ahead) sets the least priority
    // of its target; of what remains the latest start wins per target.
    db::SqlQuery q(m_db, QStringLiteral(
        "select distinct on (k.poztowid) k.* from ("
        " select p.id, p.dataod, p.datado, p.poztowid, p.typpoztow, p.cena, p.typcena, p.cenapo, p.opis, p.status,"
        " p.centralaid, p.przecena, p.data, p.zazn, coalesce(p.priorytet, 0) priorytet,"
        " coalesce(t.nazwa, g.nazwa, d.nazwa) nazwa"
        " from promocjeceny p"
        " left join poztow t on p.typpoztow = 2 and t.id = p.poztowid"
        " left join grupypoztow g on p.typpoztow = 3 and g.id = p.poztowid"
        " left join dzialypoztow d on p.typpoztow = 4 and d.id = p.poztowid"
        " where p.dataod <= localtimestamp and (t.id is not null or g.id is not null or d.id is not null)"
        " and coalesce(p.priorytet, 0) >= coalesce((select max(coalesce(a.priorytet, 0)) from promocjeceny a"
        "   where a.poztowid = p.poztowid and a.status = 1 and a.datado > localtimestamp), 0)"
        ") k order by k.poztowid, k.dataod desc, k.id desc"));
    q.run();
    std::vector<TZmianaZCentrali> wynik;
    while (q.next()) {
        TZmianaZCentrali z;
        z.Zazn = ZaznaczonyWBazie(q.value(QStringLiteral("zazn")));
        z.ID = qint32(q.integer(QStringLiteral("id")));
        z.DATAOD = q.dateTime(QStringLiteral("dataod"));
        z.DATADO = q.dateTime(QStringLiteral("datado"));
        z.POZTOWID = qint32(q.integer(QStringLiteral("poztowid")));
        z.TYPPOZTOW = int(q.integer(QStringLiteral("typpoztow")));
        z.CENA = q.currency(QStringLiteral("cena"));
        z.TYPCENA = int(q.integer(QStringLiteral("typcena")));
        z.CENAPO = q.currency(QStringLiteral("cenapo"));
        z.OPIS = q.text(QStringLiteral("opis"));
        z.STATUS = int(q.integer(QStringLiteral("status")));
        z.CENTRALAID = qint32(q.integer(QStringLiteral("centralaid")));
        z.PRZECENA = int(q.integer(QStringLiteral("przecena")));
        z.DATA = q.dateTime(QStringLiteral("data"));
        z.NAZWA = q.text(QStringLiteral("nazwa"));
        z.PRIORYTET = int(q.integer(QStringLiteral("priorytet")));
        wynik.push_back(z);
    }
    return wynik;
}

void TCenyZCentrali::Odswiez()
{
    // Read once, so all rows are judged against the same moment.
    const QDateTime now = teraz();
    for (const TZmianaZCentrali &z : Kandydaci()) {
        if (!DoDzialania(z, now))
            continue;
        // A listed row keeps the mark made in the window.
        if (std::any_of(m_lista.begin(), m_lista.end(), [&](const TZmianaZCentrali &l) { return l.ID == z.ID; }))
            continue;
        m_lista.push_back(z);
    }
    // Rows with the same start keep their order, so those already listed stay ahead of new ones.
    // New rows can still land in between, so a row number is valid only until the next refresh.
    std::stable_sort(m_lista.begin(), m_lista.end(),
                     [](const TZmianaZCentrali &a, const TZmianaZCentrali &b) { return a.DATAOD < b.DATAOD; });
}

void TCenyZCentrali::Przelacz(int wiersz)
{
    // A row outside the list is ignored. The change stays in memory until ZapiszZaznaczenia.
    if (wiersz >= 0 && wiersz < int(m_lista.size()))
        m_lista[size_t(wiersz)].Zazn = !m_lista[size_t(wiersz)].Zazn;
}

void TCenyZCentrali::ZaznaczWszystko(bool zazn)
{
    for (TZmianaZCentrali &z : m_lista)
        z.Zazn = zazn;
}

void TCenyZCentrali::ZapiszZaznaczenia()
{
    // One statement is bound again for each row, unmarked ones included, so that a cleared mark is
    // stored too. ZaznaczonyWBazie reads these values back.
    db::SqlQuery u(m_db, QStringLiteral("update promocjeceny set zazn = :z where id = :id"));
    for (const TZmianaZCentrali &z : m_lista)
        u.bind(QStringLiteral(":z"), z.Zazn ? QStringLiteral("1") : QStringLiteral("0"))
            .bind(QStringLiteral(":id"), z.ID)
            .run();
}

// Empty result means success. Each row has its own transaction and the first failure ends the
// loop: with A, B and C marked and B failing, A stays applied, B is rolled back and C isn't tried.
std::optional<TBladZastosowania> TCenyZCentrali::Aktualizuj()
{
    // Must come before the changes: the list is reloaded from the database at the end, and marks
    // not saved would be lost. An exception from here goes to the caller instead of into the
    // result.
    ZapiszZaznaczenia();
    std::optional<TBladZastosowania> blad;
    {
        discounts::TPromocjeCeny promocje(m_db, m_autoPaliwa, m_clock);
        for (const TZmianaZCentrali &z : m_lista) {
            if (!z.Zazn)
                continue;
            try {
                // The mark goes with the change: a failing row stays marked.
                db::Transaction tx = db::Transaction::begin(m_db);
                db::SqlQuery u(m_db, QStringLiteral("update promocjeceny set zazn = '0' where id = :id"));
                u.bind(QStringLiteral(":id"), z.ID).run();
                promocje.ZmienCene(z.ID);
                tx.commitOrThrow();
            } catch (const std::exception &e) {
                blad = TBladZastosowania{z.ID, z.NAZWA, QString::fromUtf8(e.what())};
                break;
            }
        }
        // Runs only when no row failed, even if none was marked.
        if (!blad) {
            try {
                promocje.DelPromocje();
            } catch (const std::exception &e) {
                // ID 0 and an empty name tell that the failure belongs to no particular row.
                blad = TBladZastosowania{0, QString(), QString::fromUtf8(e.what())};
            }
        }
    }
    // Odswiez never replaces or removes a listed row, so without clearing, applied changes would
    // stay on the list with their old status.
    m_lista.clear();
    Odswiez();
    return blad;
}

} // namespace vask::headoffice
