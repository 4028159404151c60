/*
 * Edits the limits of one owner in memory and writes the differences to the limity table on
 * request. Otworz loads the rows into m_rows and keeps a copy in m_saved; the actions and the
 * predefined sets then change m_rows and m_deleted without writing to the database, and Zapisz
 * compares the lists and sends what differs. The two dialog classes hold values and rules without
 * widgets, and the editJedn and editOdn callbacks run them. Both pages share m_rows, so m_current
 * counts positions on the visible page and rowIndex turns it into a place in m_rows.
 */
#include "discounts/limits/limityed.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/session/mainodac.h"

#include <QVariant>

#include <stdexcept>

namespace vask::discounts::limits {

namespace {

const QString kEdycja = QStringLiteral("Edycja limitu");

Prompt::StandardButton show(Prompt::Icon icon, const QString &caption, const QString &text,
                            Prompt::StandardButtons buttons = Prompt::Ok)
{
    return prompt().message(nullptr, icon, caption, text, buttons);
}

// The table name is put into the text because a placeholder cannot stand for an identifier; both
// callers below pass literals. The ID is bound.
QString nazwa(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const auto v = db::SqlQuery::scalar(db, QStringLiteral("select nazwa from %1 where id = :id").arg(table),
                                        {{QStringLiteral(":id"), id}});
    return v ? v->toString() : QStringLiteral("----------------");
}

// Keeps a null column apart from a zero amount, so that a limit which was never set is written
// back as null by boundAmount.
std::optional<Currency> amount(const db::SqlQuery &q, const QString &col)
{
    if (q.isNull(col))
        return std::nullopt;
    return q.currency(col);
}

// Amounts travel as text with four decimals, not as floating point. An empty one becomes a null
// that still has a type.
QVariant boundAmount(const std::optional<Currency> &c)
{
    return c ? QVariant(c->toDecimalString(4)) : QVariant(QMetaType(QMetaType::QString));
}

// The row uses 0 for "no such owner", while the table stores null; an ID of 0 or below is
// therefore bound as a typed null.
QVariant owner(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// One instance shared by the whole editor. It is returned by reference, so texts loaded later are
// seen at the next use.
TekstyLimityEd &LimityEdTeksty()
{
    static TekstyLimityEd t;
    return t;
}

void WczytajTekstyLimityEd()
{
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString s = QStringLiteral("frameLimityEd");
    TekstyLimityEd &t = LimityEdTeksty();
    const std::pair<const char *, QString *> keys[] = {
        {"sLimityEdTabLimityOdnawialne", &t.TabLimityOdnawialne}, {"sLimityEdTabLimityJednorazowe", &t.TabLimityJednorazowe},
        {"sLimityEdBtnDefinicje", &t.BtnDefinicje}, {"sLimityEdBrColRodz", &t.BrColRodz},
        {"sLimityEdBrColZakres", &t.BrColZakres}, {"sLimityEdBrColMiesieczny", &t.BrColMiesieczny},
        {"sLimityEdBrColTygodniowy", &t.BrColTygodniowy}, {"sLimityEdBrColDzienny", &t.BrColDzienny},
        {"sLimityEdBrColJednorazowy", &t.BrColJednorazowy}, {"sLimityEdBrColStanPocz", &t.BrColStanPocz},
        {"sLimityEdBrColStanObecny", &t.BrColStanObecny}, {"sLimityEdTxtZastapLimity", &t.TxtZastapLimity},
        {"sLimityEdTxtDodajDoLimitow", &t.TxtDodajDoLimitow}, {"sLimityEdTxtGrupa", &t.TxtGrupa},
        {"sLimityEdTxtArtykul", &t.TxtArtykul}, {"sLimityEdTxtWszystko", &t.TxtWszystko},
        {"sLimityEdTxtLimitJest", &t.TxtLimitJest}, {"sLimityEdTxtCzyUsunuac", &t.TxtCzyUsunuac},
        {"sLimityEdTxtCzyOdswiezyc", &t.TxtCzyOdswiezyc}, {"sLimityEdTxtDopisacDomyslne", &t.TxtDopisacDomyslne}};
    // The current text goes in with the key and the result overwrites it. Without a language
    // manager the function has already returned and the texts stay as they were.
    for (const auto &[key, value] : keys)
        *value = m->GetConstTxt(s, QString::fromLatin1(key), *value);
}

// uzytkownikId and zakres are left out: the first is only a stamp and the second is derived from
// the scope. A row confirmed without changes therefore does not count as modified, and Zapisz
// skips it. A new stored column has to be added here, or edits to it would not be saved.
bool operator==(const LimitRow &a, const LimitRow &b)
{
    return a.id == b.id && a.jednOdn == b.jednOdn && a.ilWar == b.ilWar && a.pocz == b.pocz
        && a.pozostaly == b.pozostaly && a.mies == b.mies && a.tyg == b.tyg && a.dzienny == b.dzienny
        && a.jednorazowy == b.jednorazowy && a.kontrahId == b.kontrahId && a.autoId == b.autoId
        && a.kierowcaId == b.kierowcaId && a.typ == b.typ && a.grupa == b.grupa && a.pozTow == b.pozTow;
}

// --- scope ---

void TfrmZakresArt::SetZakres(qint64 aTypPozTow, qint64 aGrupa, qint64 aPozTow)
{
    // The kind is tested first, then the group, then the item; with none above 0 the scope is
    // everything. Kinds other than 1 and 8 are folded into 2, so a kind of 5 comes back from
    // GetZakres as 2. Only the chosen member is written and the others keep what they remembered.
    if (aTypPozTow > 0) {
        m_wybor = TypArtykulu;
        m_typ = aTypPozTow == 1 ? 1 : aTypPozTow == 8 ? 8 : 2;
    } else if (aGrupa > 0) {
        m_wybor = GrupaArtykulow;
        m_grupa = aGrupa;
    } else if (aPozTow <= 0) {
        m_wybor = Wszystko;
    } else {
        m_wybor = Artykul;
        m_pozTow = aPozTow;
    }
}

void TfrmZakresArt::GetZakres(qint64 &aTypPozTow, qint64 &aGrupa, qint64 &aPozTow) const
{
    // All three are cleared first, so at most one comes back non-zero, even when the object still
    // remembers a group or item from another choice.
    aTypPozTow = aGrupa = aPozTow = 0;
    switch (m_wybor) {
    case TypArtykulu: aTypPozTow = m_typ; break;
    case GrupaArtykulow: aGrupa = m_grupa; break;
    case Artykul: aPozTow = m_pozTow; break;
    case Wszystko: break;
    }
}

void TfrmZakresArt::SetIlosciowy()
{
    // With m_enabled off, SetWybor is ignored, which holds the choice on one item. SetWartosciowy
    // lifts the lock but leaves the choice on the item.
    m_wybor = Artykul;
    m_enabled = false;
}

bool TfrmZakresArt::Valid() const
{
    QString text;
    // Only the active choice is checked; "Wszystko" needs no value and passes.
    if (m_wybor == TypArtykulu && m_typ == 0)
        text = QStringLiteral("Nie wybrano typu pozycji towarowej!");
    else if (m_wybor == GrupaArtykulow && m_grupa == 0)
        text = QStringLiteral("Nie wybrano grupy towarowej!");
    else if (m_wybor == Artykul && m_pozTow == 0)
        text = QStringLiteral("Nie wybrano pozycji towarowej!");
    if (text.isEmpty())
        return true;
    show(Prompt::Critical, kEdycja, text);
    return false;
}

QString TfrmZakresArt::NazwaPozTow(const QSqlDatabase &db, qint64 id) { return nazwa(db, QStringLiteral("poztow"), id); }
QString TfrmZakresArt::NazwaGrupy(const QSqlDatabase &db, qint64 id) { return nazwa(db, QStringLiteral("grupypoztow"), id); }

// --- one-off dialog ---

void TfLimityEdJedn::SetIl_War(const QString &w)
{
    // Anything but "I" is taken as "W", an empty text included, so the dialog holds one of the two
    // codes.
    m_ilWar = w == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("W");
    if (m_ilWar == QLatin1String("I"))
        Zakres.SetIlosciowy();
    else
        Zakres.SetWartosciowy();
}

bool TfLimityEdJedn::Zatwierdz()
{
    // The remaining amount may not exceed the initial one: 120 left of 100 becomes 100. The cut
    // stays even if the scope check then keeps the dialog open.
    if (m_pozos > m_pocz)
        m_pozos = m_pocz;
    return Zakres.Valid();
}

// --- renewable dialog ---

void TfLimityEdOdn::SetIl_War(const QString &w)
{
    m_ilWar = w == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("W");
    if (m_ilWar == QLatin1String("I"))
        Zakres.SetIlosciowy();
    else
        Zakres.SetWartosciowy();
}

// Returns true when a real amount was stored, which lets the caller go on to the longer period.
// kTylkoWizyta switches the flag on and leaves the edit with its earlier amount. A real amount
// does not switch the flag off; SetTylkoWizyty does that.
bool TfLimityEdOdn::period(Currency c, Currency &edit)
{
    if (c == kTylkoWizyta) {
        m_tylkoWizyty = true;
        return false;
    }
    edit = c;
    return true;
}

// Starts the chain visit, day, week, month. With day 20, week 25 and month 100, a visit of 30
// raises day and week to 30 and stops there, because 30 is not above 100. In visit-only mode the
// period edits are left alone.
void TfLimityEdOdn::SetJednorazowy(Currency c)
{
    m_wizyty = c;
    if (!m_tylkoWizyty && m_wizyty > m_dzienny)
        SetDzienny(m_wizyty);
}

void TfLimityEdOdn::SetDzienny(Currency c)
{
    if (period(c, m_dzienny) && m_dzienny > m_tyg)
        SetTygodniowy(m_dzienny);
}

void TfLimityEdOdn::SetTygodniowy(Currency c)
{
    if (period(c, m_tyg) && m_tyg > m_mies)
        SetMiesieczny(m_tyg);
}

// The month is the longest period, so there is nothing further to raise. Lowering it does not pull
// the shorter periods down.
void TfLimityEdOdn::SetMiesieczny(Currency c)
{
    period(c, m_mies);
}

bool TfLimityEdOdn::Zatwierdz()
{
    const Currency zero;
    // In visit-only mode the period edits are not looked at, since the getters return kTylkoWizyta
    // in their place. The visit amount has to be above zero in both modes.
    const bool okresy = m_tylkoWizyty || (m_mies > zero && m_tyg > zero && m_dzienny > zero);
    if (!okresy || !(m_wizyty > zero)) {
        show(Prompt::Warning, kEdycja, QStringLiteral("Żaden z limitów nie może mieć wartości 0!"));
        return false;
    }
    return Zakres.Valid();
}

// --- the frame ---

TfrmLimityEd::TfrmLimityEd(QSqlDatabase db) : m_db(std::move(db))
{
    // Without a valid connection from the caller the main session is used, if the data module
    // exists.
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
}

QString TfrmLimityEd::LimitJestText()
{
    return LimityEdTeksty().TxtLimitJest;
}

void TfrmLimityEd::Otworz(int aKontrahID, int aAutoID, int aKierowcaID)
{
    m_kontrah = aKontrahID;
    m_auto = aAutoID;
    m_kierowca = aKierowcaID;
    load();
}

void TfrmLimityEd::load()
{
    QString filtr;
    int id = 0;
    // A driver takes precedence over a vehicle, and the contractor is used when neither is given:
    // Otworz(5, 7, 0) lists the limits with autoid 7. Only the column name is put into the text;
    // the ID is bound.
    if (m_kierowca > 0) {
        filtr = QStringLiteral("kierowcaid");
        id = m_kierowca;
    } else if (m_auto <= 0) {
        filtr = QStringLiteral("kontrahid");
        id = m_kontrah;
    } else {
        filtr = QStringLiteral("autoid");
        id = m_auto;
    }
    db::SqlQuery q(m_db, QStringLiteral("select * from limity where 1=1 and %1 = :id order by id").arg(filtr));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    m_rows.clear();
    while (q.next()) {
        LimitRow r;
        r.id = q.integer(QStringLiteral("id"));
        r.jednOdn = q.text(QStringLiteral("typ_jedn_odn"));
        r.ilWar = q.text(QStringLiteral("typ_il_war"));
        r.pocz = amount(q, QStringLiteral("limit_jedn_pocz"));
        r.pozostaly = amount(q, QStringLiteral("limit_jedn_pozostaly"));
        r.mies = amount(q, QStringLiteral("limit_mies"));
        r.tyg = amount(q, QStringLiteral("limit_tyg"));
        r.dzienny = amount(q, QStringLiteral("limit_dzienny"));
        r.jednorazowy = amount(q, QStringLiteral("limit_jednorazowy"));
        r.kontrahId = q.integer(QStringLiteral("kontrahid"));
        r.autoId = q.integer(QStringLiteral("autoid"));
        r.kierowcaId = q.integer(QStringLiteral("kierowcaid"));
        r.typ = q.integer(QStringLiteral("typpoztow"));
        r.grupa = q.integer(QStringLiteral("grupapoztowid"));
        r.pozTow = q.integer(QStringLiteral("poztowid"));
        r.uzytkownikId = q.integer(QStringLiteral("uzytkownikid"));
        // Needs the scope columns read above. For a group or an item it runs one more query to
        // find the name.
        r.zakres = zakres(r);
        m_rows << r;
    }
    // The baseline for Modified() and Zapisz. Together with the emptied m_deleted it makes the
    // freshly loaded list count as unmodified.
    m_saved = m_rows;
    m_deleted.clear();
    m_active = true;
    m_current = visible().isEmpty() ? -1 : 0;
}

// "J" marks the one-off rows and "O" the renewable ones. The result is a copy, so changes have to
// go through rowIndex into m_rows.
QList<LimitRow> TfrmLimityEd::visible() const
{
    const QString typ = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    QList<LimitRow> out;
    for (const LimitRow &r : m_rows)
        if (r.jednOdn == typ)
            out << r;
    return out;
}

// With rows O, J, O on the renewable page, index 1 gives 2: the first row counts as 0, the J row
// is not counted and the third counts as 1. The type has to be tested before ++n for this to work.
// An index of -1 or one past the end gives -1, which the actions take as "no current row".
int TfrmLimityEd::rowIndex(int visibleIndex) const
{
    const QString typ = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    int n = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].jednOdn == typ && ++n == visibleIndex)
            return i;
    return -1;
}

QString TfrmLimityEd::zakres(const LimitRow &r) const
{
    // Follows the same order as SetZakres: kind, group, item, with everything as the last resort.
    if (r.typ != 0)
        return r.typ == 1 ? QStringLiteral("wszystkie paliwa") : r.typ == 8 ? QStringLiteral("wszystkie usługi")
                                                                            : QStringLiteral("wszystkie artykuły");
    auto name = [&](const char *table, qint64 id) {
        const auto v = db::SqlQuery::scalar(m_db, QStringLiteral("select nazwa from %1 where id = :id").arg(QLatin1String(table)),
                                            {{QStringLiteral(":id"), id}});
        return v ? v->toString() : QStringLiteral("...");
    };
    // The 40 characters include the prefix: after "Grupa" and a space 34 are left for the name.
    // The cut affects the displayed text only, as zakres is not stored.
    if (r.grupa != 0)
        return (LimityEdTeksty().TxtGrupa + QLatin1Char(' ') + name("grupypoztow", r.grupa)).left(40);
    if (r.pozTow == 0)
        return LimityEdTeksty().TxtWszystko;
    return (LimityEdTeksty().TxtArtykul + QLatin1Char(' ') + name("poztow", r.pozTow)).left(40);
}

LimitRow TfrmLimityEd::nowy() const
{
    // Sets at most one owner; the others stay 0 and are saved as null. The ID stays empty, which
    // makes Zapisz insert the row.
    LimitRow r;
    if (m_kontrah > 0)
        r.kontrahId = m_kontrah;
    else if (m_kierowca > 0)
        r.kierowcaId = m_kierowca;
    else if (m_auto > 0)
        r.autoId = m_auto;
    return r;
}

// Has to run after the scope is final, because the scope text is built from it. It only completes
// the row in memory and saves nothing.
void TfrmLimityEd::post(LimitRow &row)
{
    row.zakres = zakres(row);
    row.uzytkownikId = userId();
}

bool TfrmLimityEd::edytuj(LimitRow &row, Strona strona)
{
    if (strona == Jednorazowe) {
        TfLimityEdJedn d;
        d.SetIl_War(row.ilWar.isEmpty() ? QStringLiteral("W") : row.ilWar);
        // SetStanPocz also overwrites the remaining amount, so the stored remainder has to be set
        // after it.
        d.SetStanPocz(row.pocz.value_or(Currency()));
        d.SetStanPozos(row.pozostaly.value_or(Currency()));
        d.Zakres.SetZakres(row.typ, row.grupa, row.pozTow);
        // An unset callback counts as cancel. The row is written only after OK.
        if (!editJedn || !editJedn(d))
            return false;
        row.ilWar = d.Il_War();
        row.pocz = d.StanPocz();
        row.pozostaly = d.StanPozos();
        d.Zakres.GetZakres(row.typ, row.grupa, row.pozTow);
        return true;
    }
    TfLimityEdOdn d;
    d.SetIl_War(row.ilWar.isEmpty() ? QStringLiteral("W") : row.ilWar);
    d.Zakres.SetZakres(row.typ, row.grupa, row.pozTow);
    // From the longest period to the shortest, so that a stored week of 50 over a month of 40
    // raises the month to 50. The visit comes last: by then a stored kTylkoWizyta has switched the
    // flag on, and the visit amount does not spread into the period edits.
    d.SetMiesieczny(row.mies.value_or(Currency()));
    d.SetTygodniowy(row.tyg.value_or(Currency()));
    d.SetDzienny(row.dzienny.value_or(Currency()));
    d.SetJednorazowy(row.jednorazowy.value_or(Currency()));
    if (!editOdn || !editOdn(d))
        return false;
    row.ilWar = d.Il_War();
    d.Zakres.GetZakres(row.typ, row.grupa, row.pozTow);
    row.mies = d.Miesieczny();
    row.tyg = d.Tygodniowy();
    row.dzienny = d.Dzienny();
    row.jednorazowy = d.Jednorazowy();
    return true;
}

void TfrmLimityEd::acNewExecute()
{
    if (m_readOnly || !m_active)
        return;
    LimitRow r = nowy();
    if (!edytuj(r, m_strona))
        return;
    // Set before the row is added, since visible() filters by it. The row goes to the end of
    // m_rows and is thus the last one on its page.
    r.jednOdn = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    post(r);
    m_rows << r;
    m_current = visible().size() - 1;
}

void TfrmLimityEd::acEditExecute()
{
    const int i = rowIndex(m_current);
    if (m_readOnly || i < 0)
        return;
    // The dialog works on a copy, so cancel leaves the list untouched.
    LimitRow r = m_rows[i];
    if (!edytuj(r, m_strona))
        return;
    post(r);
    m_rows[i] = r;
}

void TfrmLimityEd::acUsunExecute()
{
    const int i = rowIndex(m_current);
    if (m_readOnly || i < 0)
        return;
    if (show(Prompt::Question, QStringLiteral("Pytanie"), LimityEdTeksty().TxtCzyUsunuac,
             Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    // Only a row already in the table needs a delete; an unsaved one just leaves the list.
    if (m_rows[i].id)
        m_deleted << *m_rows[i].id;
    m_rows.removeAt(i);
    // Keeps the position, or steps back when the last row went: with three rows and the third
    // deleted, 2 becomes 1. An emptied page gives -1.
    m_current = qMin(m_current, int(visible().size()) - 1);
}

bool TfrmLimityEd::Odswiez()
{
    // The question appears only when there are edits to lose.
    if ((Modified() || !m_deleted.isEmpty())
        && show(Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                LimityEdTeksty().TxtCzyOdswiezyc,
                Prompt::Yes | Prompt::No) != Prompt::Yes)
        return false;
    load();
    return true;
}

void TfrmLimityEd::kopiujZestaw(qint64 limityDefnId)
{
    db::SqlQuery q(m_db, QStringLiteral("select * from limity_defp where limity_defn_id = :id order by limity_defp_id"));
    q.bind(QStringLiteral(":id"), limityDefnId);
    q.run();
    while (q.next()) {
        // Copied rows belong to the opened owner and have no ID, so they are inserted at the next
        // save. A scope already in the list is not looked for here.
        LimitRow r = nowy();
        r.jednOdn = q.text(QStringLiteral("typ_jedn_odn"));
        r.ilWar = q.text(QStringLiteral("typ_il_war"));
        r.pocz = amount(q, QStringLiteral("limit_jedn_pocz"));
        r.mies = amount(q, QStringLiteral("limit_mies"));
        r.tyg = amount(q, QStringLiteral("limit_tyg"));
        r.dzienny = amount(q, QStringLiteral("limit_dzienny"));
        r.jednorazowy = amount(q, QStringLiteral("limit_jednorazowy"));
        r.typ = q.integer(QStringLiteral("typpoztow"));
        r.grupa = q.integer(QStringLiteral("grupapoztowid"));
        r.pozTow = q.integer(QStringLiteral("poztowid"));
        // The set supplies no remaining amount, so a one-off limit starts unused: an initial 500
        // gives 500 left.
        if (r.jednOdn == QLatin1String("J"))
            r.pozostaly = r.pocz;
        post(r);
        m_rows << r;
    }
}

void TfrmLimityEd::ZastapLimity(qint64 limityDefnId)
{
    if (m_readOnly || !m_active)
        return;
    // The IDs have to be collected before the list is cleared, or the old rows would stay in the
    // table. A set without rows leaves the owner with no limits after the save.
    for (const LimitRow &r : std::as_const(m_rows))
        if (r.id)
            m_deleted << *r.id;
    m_rows.clear();
    kopiujZestaw(limityDefnId);
    m_current = visible().isEmpty() ? -1 : 0;
}

void TfrmLimityEd::ZastapIstniejace()
{
    if (m_readOnly || !m_active || !wybierzZestaw)
        return;
    // Tests whether a set was chosen, not its value; cancel leaves the limits unchanged.
    if (const auto id = wybierzZestaw())
        ZastapLimity(*id);
}

void TfrmLimityEd::DodajDoIstniejacych()
{
    if (m_readOnly || !m_active || !wybierzZestaw)
        return;
    if (const auto id = wybierzZestaw())
        DodajLimity(*id);
}

void TfrmLimityEd::DodajLimity(qint64 limityDefnId)
{
    if (m_readOnly || !m_active)
        return;
    kopiujZestaw(limityDefnId);
}

void TfrmLimityEd::DodajLimityPreDef(int aKontrahID, const QString &AutoKier, bool Zapytaj)
{
    db::SqlQuery q(m_db, QStringLiteral("select limity_defn_id from limity_def_kontrah where kontrahid = :k and auto_kier = :ak"));
    q.bind(QStringLiteral(":k"), aKontrahID);
    q.bind(QStringLiteral(":ak"), AutoKier);
    q.run();
    if (!q.next())
        return;
    // aKontrahID and AutoKier only pick the set; the copied rows get the owner given to Otworz. A
    // contractor without a matching set is passed over before any question.
    const qint64 set = q.integer(0);
    if (Zapytaj
        && show(Prompt::Question, QStringLiteral("Pytanie"),
                LimityEdTeksty().TxtDopisacDomyslne,
                Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    kopiujZestaw(set);
}

void TfrmLimityEd::Zapisz()
{
    if (!m_active)
        return;
    // Taken before the first statement, for RestoreUpdates.
    m_beforeSave = m_rows;
    m_deletedBeforeSave = m_deleted;
    // Both branches throw, so the first failed statement ends the save. The SQLSTATE is mapped to
    // an Oracle-style code to recognise a repeated key.
    auto fail = [](const db::DbError &e) {
        if (db::oracleCodeForSqlState(e.sqlState) == db::OraError::UniqueViolation)
            throw std::runtime_error(LimitJestText().toStdString());
        throw db::DbException(e);
    };
    // Deletes go first, so that a new row can take over the scope of one removed in the same edit,
    // as happens when a set replaces the limits.
    for (qint64 id : std::as_const(m_deleted)) {
        db::SqlQuery d(m_db, QStringLiteral("delete from limity where id = :id"));
        d.bind(QStringLiteral(":id"), id);
        if (!d.exec())
            fail(d.error());
    }
    // The order has to match the placeholders in both statements below, because values are paired
    // with columns by position.
    static const char *const kCols = "typ_jedn_odn, typ_il_war, limit_jedn_pocz, limit_jedn_pozostaly, limit_mies, limit_tyg,"
                                     " limit_dzienny, limit_jednorazowy, kontrahid, autoid, kierowcaid, typpoztow,"
                                     " grupapoztowid, poztowid, uzytkownikid";
    // Work goes on in a copy: if a statement fails, m_rows, m_saved and m_deleted stay as they
    // were, without IDs from inserts made before the failure.
    QList<LimitRow> rows = m_rows;
    for (LimitRow &r : rows) {
        // The s.id test is needed because two empty optionals compare equal. A row equal to its
        // saved version is skipped and causes no update.
        const auto old = std::find_if(m_saved.cbegin(), m_saved.cend(), [&](const LimitRow &s) { return s.id && s.id == r.id; });
        if (r.id && old != m_saved.cend() && *old == r)
            continue;
        db::SqlQuery q(m_db);
        if (r.id) {
            q.prepare(QStringLiteral("update limity set (%1) = (:typ_jedn_odn, :typ_il_war, :limit_jedn_pocz,"
                                     " :limit_jedn_pozostaly, :limit_mies, :limit_tyg, :limit_dzienny, :limit_jednorazowy,"
                                     " :kontrahid, :autoid, :kierowcaid, :typpoztow, :grupapoztowid, :poztowid, :uzytkownikid)"
                                     " where id = :id").arg(QLatin1String(kCols)));
            q.bind(QStringLiteral(":id"), *r.id);
        } else {
            q.prepare(QStringLiteral("insert into limity (%1) values (:typ_jedn_odn, :typ_il_war, :limit_jedn_pocz,"
                                     " :limit_jedn_pozostaly, :limit_mies, :limit_tyg, :limit_dzienny, :limit_jednorazowy,"
                                     " :kontrahid, :autoid, :kierowcaid, :typpoztow, :grupapoztowid, :poztowid, :uzytkownikid)"
                                     " returning id").arg(QLatin1String(kCols)));
        }
        q.bind(QStringLiteral(":typ_jedn_odn"), r.jednOdn);
        q.bind(QStringLiteral(":typ_il_war"), r.ilWar);
        q.bind(QStringLiteral(":limit_jedn_pocz"), boundAmount(r.pocz));
        q.bind(QStringLiteral(":limit_jedn_pozostaly"), boundAmount(r.pozostaly));
        q.bind(QStringLiteral(":limit_mies"), boundAmount(r.mies));
        q.bind(QStringLiteral(":limit_tyg"), boundAmount(r.tyg));
        q.bind(QStringLiteral(":limit_dzienny"), boundAmount(r.dzienny));
        q.bind(QStringLiteral(":limit_jednorazowy"), boundAmount(r.jednorazowy));
        q.bind(QStringLiteral(":kontrahid"), owner(r.kontrahId));
        q.bind(QStringLiteral(":autoid"), owner(r.autoId));
        q.bind(QStringLiteral(":kierowcaid"), owner(r.kierowcaId));
        q.bind(QStringLiteral(":typpoztow"), r.typ);
        q.bind(QStringLiteral(":grupapoztowid"), r.grupa);
        q.bind(QStringLiteral(":poztowid"), r.pozTow);
        q.bind(QStringLiteral(":uzytkownikid"), owner(r.uzytkownikId));
        if (!q.exec())
            fail(q.error());
        // The insert returns the new ID; with it the next save updates the row and does not insert
        // it again.
        if (!r.id && q.next())
            r.id = q.integer(0);
    }
    m_rows = rows;
    m_saved = rows;
    m_deleted.clear();
}

// Brings back the list and the pending deletes from before the last Zapisz. Rows which that save
// inserted are again without an ID, so a further save inserts them anew.
void TfrmLimityEd::RestoreUpdates()
{
    m_rows = m_beforeSave;
    m_deleted = m_deletedBeforeSave;
}

} // namespace vask::discounts::limits
