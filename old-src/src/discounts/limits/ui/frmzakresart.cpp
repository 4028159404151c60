/*
 * Shows and edits the scope of a limit: everything, an article type, a group or a single article.
 * The state lives in the logic object passed in, and the widgets only mirror it. A click or a pick
 * changes the logic first, and Pokaz then redraws the radio buttons, panels and texts from it. The
 * two pickers are replaceable functions that write the ID and return true only when something was
 * chosen.
 */
#include "discounts/limits/ui/frmzakresart.h"

#include "discounts/groups/ui/fgrupy.h"
#include "discounts/limits/ui/limitywidgets.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::discounts::limits {

namespace {

// The kinds of the list in its order.
constexpr qint64 kTypy[] = {1, 2, 8};

// Adding the widgets to this layout makes them children of the panel, so showing or hiding the
// panel takes its field and button along. The first widget gets the spare width.
QWidget *panel(QWidget *parent, QWidget *a, QWidget *b = nullptr)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a, 1);
    if (b)
        l->addWidget(b);
    return w;
}

} // namespace

// The logic is kept by reference and must outlive the frame.
TfrmZakresArtFrame::TfrmZakresArtFrame(TfrmZakresArt &zakres, QSqlDatabase db, QWidget *parent)
    : QGroupBox(QStringLiteral("Zakres"), parent), m_zakres(zakres), m_db(std::move(db))
{
    rbWszystko = new QRadioButton(QStringLiteral("wszystko"), this);
    rbTyp = new QRadioButton(QStringLiteral("typ artykułu"), this);
    rbGrupa = new QRadioButton(QStringLiteral("grupę artykułów"), this);
    rbArtykul = new QRadioButton(QStringLiteral("artykuł"), this);
    auto *choices = new QButtonGroup(this);
    const std::pair<QRadioButton *, TfrmZakresArt::Wybor> radios[] = {
        {rbWszystko, TfrmZakresArt::Wszystko}, {rbTyp, TfrmZakresArt::TypArtykulu},
        {rbGrupa, TfrmZakresArt::GrupaArtykulow}, {rbArtykul, TfrmZakresArt::Artykul}};
    // Each button's group ID is its Wybor value, which lets the idClicked handler cast the ID
    // straight back.
    for (const auto &[rb, wybor] : radios)
        choices->addButton(rb, int(wybor));

    cbTyp = new QComboBox(this);
    // The items must stay in the order of kTypy, since only the index links them: picking the
    // third item, index 2, stores type 8.
    cbTyp->addItems({QStringLiteral("Paliwa, oleje"), QStringLiteral("Artykuły"), QStringLiteral("Usługi")});
    eGrupa = new QLineEdit(this);
    eGrupa->setReadOnly(true);
    bGrupa = new QPushButton(QStringLiteral("..."), this);
    eArtykul = new QLineEdit(this);
    eArtykul->setReadOnly(true);
    bArtykul = new QPushButton(QStringLiteral("..."), this);
    pnTyp = panel(this, cbTyp);
    pnGrupa = panel(this, eGrupa, bGrupa);
    pnArtykul = panel(this, eArtykul, bArtykul);

    auto *left = new QVBoxLayout;
    for (const auto &r : radios)
        left->addWidget(r.first);
    auto *right = new QVBoxLayout;
    right->addWidget(pnTyp);
    right->addWidget(pnGrupa);
    right->addWidget(pnArtykul);
    right->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(right, 1);

    // The group ID is narrowed to 32 bits for the chooser, and the caller's value is overwritten
    // only on success. Group 0 counts as no choice even when the dialog was accepted, because 0 is
    // what Pokaz shows as not chosen yet.
    wybierzGrupe = [this](qint64 &grupa) {
        qint32 dzial = 0, g = qint32(grupa);
        if (TfGrupy::SelectGrupa(m_db, false, dzial, g, this) != QDialog::Accepted || g == 0)
            return false;
        grupa = g;
        return true;
    };
    wybierzPozTow = [this](qint64 &pozTow) {
        goods::TfWybPozTow dlg(m_db, this);
        dlg.SetPaliwaVisible(true);
        dlg.SetUslugiVisible(true);
        dlg.SetAllowPozTowStanGlobZero(true);
        dlg.SetPozTowID(qint32(pozTow));
        // An accepted dialog without a positive ID is treated like a cancelled one, and the
        // caller's value stays as it was.
        if (UruchomModalnie(dlg) != QDialog::Accepted || dlg.GetPozTowID() <= 0)
            return false;
        pozTow = dlg.GetPozTowID();
        return true;
    };

    connect(choices, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_pokazywanie)
            return;
        m_zakres.SetWybor(TfrmZakresArt::Wybor(id));
        Pokaz();
    });
    // This signal also fires when Pokaz sets the index from code, so the flag keeps a redraw from
    // writing the type back. The range test drops -1, which the combo reports when nothing is
    // selected.
    connect(cbTyp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_pokazywanie && index >= 0 && index < int(std::size(kTypy)))
            m_zakres.SetTyp(kTypy[index]);
    });
    connect(bGrupa, &QPushButton::clicked, this, &TfrmZakresArtFrame::bGrupaClick);
    connect(bArtykul, &QPushButton::clicked, this, &TfrmZakresArtFrame::bArtykulClick);
    Pokaz();
}

// Copies the logic's whole state into the widgets, with the flag raised so that the signals this
// causes are ignored.
void TfrmZakresArtFrame::Pokaz()
{
    m_pokazywanie = true;
    const TfrmZakresArt::Wybor w = m_zakres.wybor();
    // In an exclusive group the checked button ignores setChecked(false). The old choice is
    // cleared when the new button gets setChecked(true), so the order of these four calls does not
    // matter.
    rbWszystko->setChecked(w == TfrmZakresArt::Wszystko);
    rbTyp->setChecked(w == TfrmZakresArt::TypArtykulu);
    rbGrupa->setChecked(w == TfrmZakresArt::GrupaArtykulow);
    rbArtykul->setChecked(w == TfrmZakresArt::Artykul);
    for (QRadioButton *rb : {rbWszystko, rbTyp, rbGrupa, rbArtykul})
        rb->setEnabled(m_zakres.Enabled());
    pnTyp->setVisible(w == TfrmZakresArt::TypArtykulu);
    pnGrupa->setVisible(w == TfrmZakresArt::GrupaArtykulow);
    pnArtykul->setVisible(w == TfrmZakresArt::Artykul);
    // Turns the type into a list index: type 8 is found at index 2, while a type not in kTypy
    // gives -1 and leaves the combo without a selection.
    const auto typ = std::find(std::begin(kTypy), std::end(kTypy), m_zakres.TypPozTow());
    cbTyp->setCurrentIndex(typ == std::end(kTypy) ? -1 : int(typ - std::begin(kTypy)));
    // Both remembered IDs are shown whichever panel is visible, so a field already has its text
    // when the user switches to it.
    const qint64 g = m_zakres.GrupaPamietana(), p = m_zakres.PozTowPamietany();
    eGrupa->setText(g == 0 ? QStringLiteral("wybierz") : TfrmZakresArt::NazwaGrupy(m_db, g));
    eArtykul->setText(p == 0 ? QStringLiteral("wybierz") : TfrmZakresArt::NazwaPozTow(m_db, p));
    m_pokazywanie = false;
}

// The picker works on a local copy, so cancelling leaves the logic unchanged. The function is
// tested first because calling an empty std::function throws.
void TfrmZakresArtFrame::bGrupaClick()
{
    qint64 g = m_zakres.GrupaPamietana();
    if (wybierzGrupe && wybierzGrupe(g)) {
        m_zakres.SetGrupa(g);
        Pokaz();
    }
}

void TfrmZakresArtFrame::bArtykulClick()
{
    qint64 p = m_zakres.PozTowPamietany();
    if (wybierzPozTow && wybierzPozTow(p)) {
        m_zakres.SetPozTow(p);
        Pokaz();
    }
}

} // namespace vask::discounts::limits
