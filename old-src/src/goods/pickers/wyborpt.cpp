/*
 * Keeps the state behind the goods chooser: the groups, the goods read for one group and filter,
 * the names still on offer and the goods chosen. A change of group or filter reads the goods again
 * and rebuilds the offer, while the chosen goods stay. The offer holds bare names, so moves go
 * back to the goods by name, and the chosen ones are matched by id. The move methods keep the
 * offer sorted and both row markers in range, with -1 for no row.
 */
#include "goods/pickers/wyborpt.h"

#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::goods {

using db::SqlQuery;

namespace {

// Ignores case first and lets case decide between equals, so the order is total: "ABC" comes
// before "abc", and both before "abd".
bool przed(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool rowne(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TWyborPT::TWyborPT(QSqlDatabase session) : m_db(std::move(session)) {}

bool TWyborPT::OtworzGrupy()
{
    m_grupy.clear();
    // Stays -1 if the query fails, and czytajTowary then reads nothing and reports success.
    m_grupa = -1;
    // " WSZYSTKIE" is first whatever the database's collation does with blanks.
    SqlQuery q(m_db, QStringLiteral("select id, nazwa from (select id, nazwa from grupypoztow "
                                    "union select 0 id, ' WSZYSTKIE' nazwa) g "
                                    "order by (id <> 0), nazwa, id"));
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    while (q.next())
        m_grupy.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    if (m_grupy.isEmpty())
        return true;
    m_grupa = 0;
    return true;
}

// A row outside the list returns false and changes nothing. If the read fails, the new group stays
// set.
bool TWyborPT::UstawGrupe(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_grupy.size())
        return false;
    m_grupa = wiersz;
    return refresh();
}

bool TWyborPT::UstawFiltr(TFiltrAktywnosciPT filtr)
{
    m_filtr = filtr;
    return refresh();
}

bool TWyborPT::czytajTowary()
{
    // Emptied before the query, so a failure leaves no goods of the former group behind.
    m_towary.clear();
    if (m_grupa < 0)
        return true;
    // The filter switches between fixed fragments; the group is bound.
    QString sql = QStringLiteral("select id, nazwa from poztow where (grupaid = :grupa or :wszystkie)");
    switch (m_filtr) {
    case TFiltrAktywnosciPT::Aktywne:
        sql += QStringLiteral(" and aktywny = 1");
        break;
    case TFiltrAktywnosciPT::Usuniete:
        sql += QStringLiteral(" and aktywny = 0");
        break;
    case TFiltrAktywnosciPT::Wszystkie:
        break;
    }
    sql += QStringLiteral(" order by nazwa, id");
    SqlQuery q(m_db, sql);
    const qint32 grupa = m_grupy[m_grupa].ID;
    q.bind(QStringLiteral(":grupa"), grupa);
    // The added row with id 0 stands for all groups. For it the second condition is true and lets
    // every group through; for group 7 it is false and grupaid = 7 decides.
    q.bind(QStringLiteral(":wszystkie"), grupa == 0);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    while (q.next())
        m_towary.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return true;
}

bool TWyborPT::refresh()
{
    const bool ok = czytajTowary();
    // Runs after a failed read too, so that the offer matches the emptied goods.
    RefreshvtTowary();
    return ok;
}

void TWyborPT::RefreshvtTowary()
{
    m_lista.clear();
    // Chosen goods are left out by name, ignoring case, so one chosen item hides every other item
    // of the same name.
    for (const TTowar &t : m_towary)
        if (!wybrany(t.Nazwa))
            m_lista.append(t.Nazwa);
    // The database may order names differently from przed, and the binary search in wstaw relies
    // on the order of przed.
    std::stable_sort(m_lista.begin(), m_lista.end(), przed);
    m_zaznaczony = m_lista.isEmpty() ? -1 : 0;
    m_biezacyWybrany = m_wybrane.isEmpty() ? -1 : 0;
}

const TWyborPT::TTowar *TWyborPT::poNazwie(const QString &nazwa) const
{
    for (const TTowar &t : m_towary)
        if (rowne(t.Nazwa, nazwa))
            return &t;
    return nullptr;
}

// Gives null for a chosen item that belongs to another group or is hidden by the filter, since
// m_towary holds just the goods last read.
const TWyborPT::TTowar *TWyborPT::poId(qint32 id) const
{
    for (const TTowar &t : m_towary)
        if (t.ID == id)
            return &t;
    return nullptr;
}

bool TWyborPT::wybrany(const QString &nazwa) const
{
    return std::any_of(m_wybrane.begin(), m_wybrane.end(),
                       [&](const TWybranyTowar &w) { return rowne(w.Nazwa, nazwa); });
}

bool TWyborPT::wybranyId(qint32 id) const
{
    return std::any_of(m_wybrane.begin(), m_wybrane.end(), [&](const TWybranyTowar &w) { return w.ptID == id; });
}

// Inserts behind equal names and returns the row, which Usun uses as the new selection.
int TWyborPT::wstaw(const QString &nazwa)
{
    const auto it = std::upper_bound(m_lista.begin(), m_lista.end(), nazwa, przed);
    const int wiersz = int(it - m_lista.begin());
    m_lista.insert(wiersz, nazwa);
    return wiersz;
}

void TWyborPT::Dodaj()
{
    if (m_lista.isEmpty() || m_zaznaczony < 0)
        return;
    // A second goods item of the chosen name is the first one again: it is
    // not chosen twice.
    if (const TTowar *t = poNazwie(m_lista[m_zaznaczony]); t && !wybranyId(t->ID)) {
        m_wybrane.append({t->ID, t->Nazwa});
        m_biezacyWybrany = int(m_wybrane.size()) - 1;
    }
    // The name leaves the offer even if its item was already chosen. The marker then points at the
    // next name, or at the last one: with two names and marker 1 it becomes 0, and after the final
    // name -1.
    m_lista.removeAt(m_zaznaczony);
    if (m_zaznaczony >= m_lista.size())
        m_zaznaczony = int(m_lista.size()) - 1;
}

void TWyborPT::DodajWszystkie()
{
    if (m_lista.isEmpty() || m_grupa < 0)
        return;
    // Runs backwards because removeAt shifts the later rows. The goods are therefore chosen in
    // reverse: an offer of A, B, C is appended as C, B, A.
    for (int i = int(m_lista.size()) - 1; i >= 0; --i) {
        const TTowar *t = poNazwie(m_lista[i]);
        if (!t)
            continue;
        if (!wybranyId(t->ID))
            m_wybrane.append({t->ID, t->Nazwa});
        m_lista.removeAt(i);
    }
    m_zaznaczony = m_lista.isEmpty() ? -1 : 0;
    m_biezacyWybrany = m_wybrane.isEmpty() ? -1 : int(m_wybrane.size()) - 1;
}

void TWyborPT::UsunWszystkie()
{
    // Only goods among those now read return to the offer; the others just leave the selection and
    // appear again when their group is read.
    for (const TWybranyTowar &w : m_wybrane)
        if (const TTowar *t = poId(w.ptID))
            wstaw(t->Nazwa);
    m_wybrane.clear();
    m_biezacyWybrany = -1;
    if (m_zaznaczony < 0 && !m_lista.isEmpty())
        m_zaznaczony = 0;
}

void TWyborPT::Usun()
{
    if (m_wybrane.isEmpty() || m_biezacyWybrany < 0)
        return;
    if (const TTowar *t = poId(m_wybrane[m_biezacyWybrany].ptID))
        m_zaznaczony = wstaw(t->Nazwa);
    m_wybrane.removeAt(m_biezacyWybrany);
    // After the last row is removed the marker steps back: from row 2 of three to row 1, and from
    // a single row to -1.
    if (m_biezacyWybrany >= m_wybrane.size())
        m_biezacyWybrany = int(m_wybrane.size()) - 1;
}

} // namespace vask::goods
