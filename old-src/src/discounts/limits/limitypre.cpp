/*
 * Drives the editing of predefined limit sets through a shared TdmLimity, with the windows
 * supplied as callbacks. TfLimityPreWybor picks a set by the module's cursor, loads it and its
 * rows into the module's edit buffers and hands a TfLimityPreEdit to pokazEdytor. That editor
 * adds, changes and deletes rows in memory only; the database is written when edytuj calls
 * ZapiszLimityPreDef after a confirmed window. Both classes hold just a reference to the module,
 * so it must outlive them.
 */
#include "discounts/limits/limitypre.h"

#include "core/ui/prompt.h"

namespace vask::discounts::limits {

namespace {
const QString kCaption = QStringLiteral("Limity predefiniowane");
}

QList<LimityDefP> TfLimityPreEdit::visible() const
{
    const QString typ = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    QList<LimityDefP> out;
    for (const LimityDefP &r : m_dm.LimityDefPRows())
        if (r.jednOdn == typ)
            out << r;
    return out;
}

// Turns a position in visible() into a position in the full row list by counting only rows of the
// current side. With codes J, O, J and side Jednorazowe, visible index 1 gives row 2. An index of
// -1 or one past the end gives -1, which callers take as no selection.
int TfLimityPreEdit::rowIndex(int visibleIndex) const
{
    const QString typ = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    const QList<LimityDefP> &rows = m_dm.LimityDefPRows();
    int n = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].jednOdn == typ && ++n == visibleIndex)
            return i;
    return -1;
}

// Copies the row into a form, runs the callback and copies the form back only on confirmation. An
// unset callback counts as a cancel. Missing amounts enter the form as zero.
bool TfLimityPreEdit::edytuj(LimityDefP &row, Strona strona)
{
    if (strona == Jednorazowe) {
        TfLimityEdJedn d;
        d.PozosVisible = false;
        d.SetIl_War(row.ilWar);
        d.SetStanPocz(row.pocz.value_or(Currency()));
        d.Zakres.SetZakres(row.typ, row.grupa, row.pozTow);
        if (!editJedn || !editJedn(d))
            return false;
        row.ilWar = d.Il_War();
        row.pocz = d.StanPocz();
        d.Zakres.GetZakres(row.typ, row.grupa, row.pozTow);
        return true;
    }
    TfLimityEdOdn d;
    d.SetIl_War(row.ilWar);
    d.Zakres.SetZakres(row.typ, row.grupa, row.pozTow);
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

void TfLimityPreEdit::Dodaj()
{
    if (m_readOnly)
        return;
    LimityDefP r;
    if (!edytuj(r, m_strona))
        return;
    // edytuj does not set the side code, and without it the row would show on neither side.
    r.jednOdn = m_strona == Jednorazowe ? QStringLiteral("J") : QStringLiteral("O");
    m_dm.PostLimityDefP(r);
    m_current = visible().size() - 1;
}

void TfLimityPreEdit::Edycja()
{
    const int i = rowIndex(m_current);
    if (m_readOnly || i < 0)
        return;
    // A copy is edited, so the stored row stays as it was when the form is cancelled.
    LimityDefP r = m_dm.LimityDefPRows()[i];
    if (edytuj(r, m_strona))
        m_dm.PostLimityDefP(r, i);
}

void TfLimityPreEdit::Usun()
{
    const int i = rowIndex(m_current);
    if (m_readOnly || i < 0)
        return;
    if (prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy usunąć wybrany limit?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    m_dm.DeleteLimityDefP(i);
    // Deleting the last of three rows moves the selection from 2 to 1; deleting the only row
    // leaves -1.
    m_current = qMin(m_current, int(visible().size()) - 1);
}

bool TfLimityPreEdit::Odswiez(qint64 limityDefnId)
{
    if (m_dm.LimityDefPModified()
        && prompt().messageWithDefault(
               nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
               QStringLiteral("Odświeżenie danych spowowduje utratę wprowadzonych zmian! Czy chcesz kontynuować?"),
               Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes)
        return false;
    m_dm.OpenLimityDefP(limityDefnId);
    return true;
}

// Only validates; the saving follows in TfLimityPreWybor::edytuj once the window reports
// confirmation.
bool TfLimityPreEdit::Zatwierdz()
{
    if (m_readOnly)
        return false;
    if (m_dm.EditedDefN().nazwa.trimmed().isEmpty()) {
        prompt().message(nullptr, Prompt::Critical, kCaption, QStringLiteral("Nie podano nazwy!"), Prompt::Ok);
        return false;
    }
    return true;
}

TfLimityPreWybor::TfLimityPreWybor(TdmLimity &dm) : m_dm(dm)
{
    m_dm.SetErrorReporter([](const QString &text) {
        prompt().message(nullptr, Prompt::Critical, kCaption, text, Prompt::Ok);
    });
    m_dm.OpenLimityDefN();
}

qint64 TfLimityPreWybor::Limity_DefN_ID() const
{
    const int c = m_dm.DefNCursor();
    const auto &list = m_dm.LimityDefNList();
    return c >= 0 && c < list.size() && list[c].id ? *list[c].id : 0;
}

// An id that is not in the list leaves the cursor where it was.
void TfLimityPreWybor::SetLimity_DefN_ID(qint64 id)
{
    const auto &list = m_dm.LimityDefNList();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            m_dm.SetDefNCursor(i);
}

QString TfLimityPreWybor::Limity_Nazwa() const
{
    const int c = m_dm.DefNCursor();
    const auto &list = m_dm.LimityDefNList();
    return c >= 0 && c < list.size() ? list[c].nazwa : QString();
}

bool TfLimityPreWybor::Wybierz() const
{
    return Limity_DefN_ID() > 0;
}

void TfLimityPreWybor::Usun()
{
    const qint64 id = Limity_DefN_ID();
    if (id <= 0)
        return;
    if (prompt().message(nullptr, Prompt::Question, kCaption, QStringLiteral("Czy chcesz usunąć wskazany zestaw limitów?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    m_dm.UsunLimityDefN(id);
    m_dm.OpenLimityDefN();
}

void TfLimityPreWybor::edytuj(bool nowy)
{
    if (!nowy && Limity_DefN_ID() <= 0)
        return;
    if (nowy) {
        m_dm.NewLimityDefN();
        m_dm.OpenLimityDefP(0);
    } else {
        m_dm.EditLimityDefN();
        m_dm.OpenLimityDefP(-1);
    }
    std::optional<qint64> saved;
    // A failed save opens a fresh editor over the same module buffers, so the entered data is
    // still there to correct; only a cancel or a successful save leaves the loop.
    for (;;) {
        TfLimityPreEdit e(m_dm);
        if (!pokazEdytor || !pokazEdytor(e))
            break;
        if (m_dm.ZapiszLimityPreDef()) {
            saved = m_dm.EditedDefN().id;
            break;
        }
    }
    // Reloading the list puts the cursor on the first set, so the saved id has to be selected
    // last.
    m_dm.CloseLimityDefP();
    m_dm.CancelLimityDefN();
    m_dm.OpenLimityDefN();
    if (saved)
        SetLimity_DefN_ID(*saved);
}

void TfLimityPreWybor::Pokaz()
{
    if (Limity_DefN_ID() <= 0)
        return;
    m_dm.EditLimityDefN();
    m_dm.OpenLimityDefP(-1);
    TfLimityPreEdit e(m_dm);
    e.SetReadOnly(true);
    if (pokazEdytor)
        pokazEdytor(e);
    m_dm.CloseLimityDefP();
    m_dm.CancelLimityDefN();
}

} // namespace vask::discounts::limits
