/*
 * Keeps the list of a contractor's fixed prices and price deviations, together with those of its
 * group, and lets the contractor's own ones be added and edited. Otworz sets the two keys and must
 * come first; odswiez reads the rows and finds the current one again. Nowy and Edytuj pass a
 * TCenaDane through the edytujCene callback, turn its amount into the stored form and write it
 * with zapisz. The list is not patched in memory but read again after a write. The static methods
 * derive text, colour and background from a row alone.
 */
#include "contractors/card/kontrahceny.h"

#include "contractors/card/kontrahkarta.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "discounts/discountround.h"

namespace vask::contractors {

namespace {

Currency abs(Currency c)
{
    return c < Currency() ? -c : c;
}

} // namespace

TKontrahCeny::TKontrahCeny(const QSqlDatabase &session) : m_session(session) {}

void TKontrahCeny::Otworz(qint32 kontrahId, qint32 gkId)
{
    m_kontrah = kontrahId;
    m_gk = gkId;
    m_active = true;
    odswiez(0);
}

// Makes the row with idPo current after reading; 0 means the row that is current now. Its ID has
// to be picked up before the list is cleared. If that row is no longer there, the first one
// becomes current, or -1 in an empty list.
void TKontrahCeny::odswiez(qint32 idPo)
{
    if (idPo == 0 && m_current >= 0 && m_current < m_rows.size())
        idPo = m_rows.at(m_current).ID;
    m_rows.clear();
    m_current = -1;
    const QString order = m_porzadek == PoNazwie ? QStringLiteral("p.nazwa, r.id") : QStringLiteral("p.indtow, r.id");
    // Own rows have kontrahtyp 1 and group rows 101, and kontrahid holds a contractor or a group
    // key accordingly, so the two must be tested together. The test of :gk against 0 keeps group
    // rows out for a contractor without a group.
    db::SqlQuery q(m_session, QStringLiteral(
        "select r.id, r.kontrahid, r.poztowid, r.rabatprocentowy, r.rabatwartosc, r.typ, r.kontrahtyp, "
        "p.nazwa, p.indtow, p.obrot from rabaty r join poztow p on p.id = r.poztowid "
        "where r.typ in (1, 106, 108) and ((r.kontrahtyp = 1 and r.kontrahid = :k) "
        "or (r.kontrahtyp = 101 and r.kontrahid = :gk and :gk <> 0)) order by %1").arg(order));
    q.bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":gk"), m_gk);
    q.run();
    while (q.next()) {
        TStalaCena r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
        r.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        r.RabatProcentowy = int(q.integer(QStringLiteral("rabatprocentowy")));
        r.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
        r.Typ = int(q.integer(QStringLiteral("typ")));
        r.KontrahTyp = int(q.integer(QStringLiteral("kontrahtyp")));
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.IndTow = q.text(QStringLiteral("indtow"));
        r.Obrot = qint32(q.integer(QStringLiteral("obrot")));
        if (r.ID == idPo)
            m_current = int(m_rows.size());
        m_rows.append(r);
    }
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = 0;
}

void TKontrahCeny::SetPorzadek(Porzadek p)
{
    // Before Otworz only the choice is remembered, as there is no contractor to read yet. Later
    // the list is read in the new order and the same row stays current.
    m_porzadek = p;
    if (m_active)
        odswiez(0);
}

QString TKontrahCeny::CenaTekst(const TStalaCena &row)
{
    const TMainTexts mt = MainTexts();
    const QString u = row.RabatProcentowy == 1 ? mt.sProc : mt.sZlJM;
    const Currency w = discounts::WartoscRabatu(abs(row.RabatWartosc));
    // The stored value is a discount, so a negative one raises the price and is shown with a plus.
    // The amount itself is formatted without its sign.
    const bool ujemna = row.RabatWartosc < Currency();
    switch (row.Typ) {
    case kTypOdchylenieBazowa:
        // The base net price is kept in thousandths.
        return numtext::formatCurrency(Currency::fromInt(row.Obrot).dividedBy(Currency::fromInt(1000)), QStringLiteral("0.000"))
            + (ujemna ? QStringLiteral(" + ") : QStringLiteral(" - ")) + numtext::formatCurrency(w, QStringLiteral("0.000"))
            + QLatin1Char(' ') + u;
    case kTypOdchylenieDystr:
        return (ujemna ? QStringLiteral("dystr + ") : QStringLiteral("dystr - "))
            + numtext::formatCurrency(w, QStringLiteral("0.00")) + QLatin1Char(' ') + u;
    case kTypStalaCena:
        // A fixed price is an amount per unit, so the percent flag of the row is not looked at.
        return numtext::formatCurrency(discounts::WartoscRabatu(row.RabatWartosc), QStringLiteral("0.00"))
            + QLatin1Char(' ') + mt.sZlJM;
    default:
        return {};
    }
}

KolorCeny TKontrahCeny::Kolor(const TStalaCena &row)
{
    // Only deviations are coloured: blue when they raise the price, red when they lower it or are
    // 0.
    if (row.Typ != kTypOdchylenieBazowa && row.Typ != kTypOdchylenieDystr)
        return KolorCeny::Normalny;
    return row.RabatWartosc < Currency() ? KolorCeny::Niebieski : KolorCeny::Czerwony;
}

bool TKontrahCeny::TloGrupy(const TStalaCena &row)
{
    // A fixed price set for a group gets no background, because its colour is the normal one.
    return Kolor(row) != KolorCeny::Normalny && row.KontrahTyp == kKontrahTypGrupa;
}

// Stores hundredths with the direction in the sign: 2.50 becomes 250, or -250 when Znak is 1. A
// fixed price has no direction and is stored without a sign. The absolute value is taken first, so
// a minus typed in the amount cannot turn the direction round.
Currency TKontrahCeny::WartoscDoZapisu(const TCenaDane &d)
{
    Currency v = d.Cena.multipliedBy(Currency::fromInt(100));
    if (d.TypRabatu == kTypStalaCena)
        return abs(v);
    return d.Znak == 1 ? -abs(v) : abs(v);
}

void TKontrahCeny::blad(const QString &text)
{
    prompt().message(nullptr, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

// Writes the row and puts the key that the database returned into row.ID, which the caller uses to
// make the row current. An update changes only the value, its type and the percent flag;
// contractor and goods stay.
void TKontrahCeny::zapisz(TStalaCena &row, bool nowy)
{
    db::SqlQuery q(m_session);
    if (nowy)
        q.prepare(QStringLiteral(
            "insert into rabaty (id, kontrahid, poztowid, rabatprocentowy, rabatwartosc, typ, kontrahtyp) "
            "values (0, :k, :p, :proc, :wart, :typ, :kt) returning id"));
    else
        q.prepare(QStringLiteral(
            "update rabaty set rabatprocentowy = :proc, rabatwartosc = :wart, typ = :typ where id = :id returning id"));
    q.bind(QStringLiteral(":k"), row.KontrahID).bind(QStringLiteral(":p"), row.PozTowID);
    q.bind(QStringLiteral(":proc"), row.RabatProcentowy).bind(QStringLiteral(":wart"), row.RabatWartosc);
    q.bind(QStringLiteral(":typ"), row.Typ).bind(QStringLiteral(":kt"), row.KontrahTyp).bind(QStringLiteral(":id"), row.ID);
    // An update whose row has been deleted meanwhile returns no id and so is treated as a failure
    // too.
    if (!q.exec() || !q.next())
        throw db::DbException(q.error());
    row.ID = qint32(q.integer(0));
}

void TKontrahCeny::Nowy()
{
    TCenaDane d;
    // A cancelled dialog and one closed without goods both end here with nothing written.
    if (!edytujCene || !edytujCene(d) || d.PozTowID == 0)
        return;
    TStalaCena row;
    bool nowy = true;
    // Goods that already have a row of the contractor's own are updated, not entered twice. Group
    // rows are passed over, so a contractor can have a price of its own beside the group's.
    for (const TStalaCena &r : std::as_const(m_rows))
        if (r.KontrahTyp == kKontrahTypKontrah && r.PozTowID == d.PozTowID) {
            row = r;
            nowy = false;
            break;
        }
    if (nowy) {
        row.KontrahID = m_kontrah;
        row.PozTowID = d.PozTowID;
        row.RabatProcentowy = d.Procent;
        row.Typ = d.TypRabatu;
        row.KontrahTyp = kKontrahTypKontrah;
    }
    row.RabatWartosc = WartoscDoZapisu(d);
    try {
        zapisz(row, nowy);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
        odswiez(0);
        return;
    }
    odswiez(row.ID);
}

void TKontrahCeny::Edytuj()
{
    if (m_current < 0 || m_current >= m_rows.size())
        return;
    TStalaCena row = m_rows.at(m_current);
    // A group's row applies to the other contractors of the group as well, so it is not edited
    // from here.
    if (row.KontrahTyp == kKontrahTypGrupa) {
        prompt().message(nullptr, Prompt::Information, MainTexts().sInformacja,
                         QStringLiteral("Nie można edytować cen/odchyleń ustawianych na grupę kontrahentów !!!"),
                         Prompt::Ok);
        return;
    }
    TCenaDane d;
    d.PozTowID = row.PozTowID;
    d.PozTowZmienny = false;
    d.TypRabatu = row.Typ;
    // The dialog works with an unsigned amount and a separate sign; WartoscDoZapisu joins them
    // again. A stored -250 goes in with Znak 1 and comes back negative if the sign is left alone.
    d.Cena = discounts::WartoscRabatu(abs(row.RabatWartosc));
    d.Znak = row.RabatWartosc < Currency() ? 1 : 0;
    d.Procent = row.RabatProcentowy;
    if (!edytujCene || !edytujCene(d))
        return;
    row.Typ = d.TypRabatu;
    // A percentage makes sense for a deviation only, so the flag is cleared when the row becomes a
    // fixed price.
    row.RabatProcentowy = d.TypRabatu == kTypStalaCena ? 0 : d.Procent;
    row.RabatWartosc = WartoscDoZapisu(d);
    try {
        zapisz(row, false);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    // Read again after a failure too, so the list shows what is stored and not the rejected
    // values.
    odswiez(row.ID);
}

void TKontrahCeny::Usun()
{
    if (m_current < 0 || m_current >= m_rows.size())
        return;
    if (prompt().message(nullptr, Prompt::Question, MainTexts().sPytanie,
                         TekstKontrah(QStringLiteral("sKontrahEdTxtCzyusunacStalacene")),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    db::SqlQuery q(m_session, QStringLiteral("delete from rabaty where id = :id"));
    q.bind(QStringLiteral(":id"), m_rows.at(m_current).ID);
    q.run();
    // The deleted row is still current in memory at this point, so its ID is looked for, not
    // found, and the first row becomes current.
    odswiez(0);
}

} // namespace vask::contractors
