/*
 * Builds two modal dialogs that edit a limit object owned by the caller, one for a one-off limit
 * and one for a renewable limit. Widget changes go into that object at once, and pokaz() then
 * copies its state back to the screen, so linked amounts and visibility come from the object.
 * While pokaz() runs, m_pokazywanie makes the amount and checkbox handlers ignore the signals it
 * causes. Confirming asks the object to check itself and closes the window only if it agrees;
 * cancelling just returns false, and the object keeps what was entered.
 */
#include "discounts/limits/ui/flimityeddlg.h"

#include "core/ui/listawyboru.h"
#include "core/ui/numericedit.h"
#include "discounts/limits/ui/frmzakresart.h"
#include "discounts/limits/ui/limitywidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::discounts::limits {

namespace {

// All the amounts of both dialogs share this format: two decimals and bounds of 0 and 1000000.
TNumericEdit *kwota(QWidget *parent)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(2);
    e->setMinValue(0);
    e->setMaxValue(1000000);
    return e;
}

// "Rodzaj": value or quantity limit.
QGroupBox *rodzaj(QWidget *parent, QRadioButton *&wartosciowy, QRadioButton *&ilosciowy)
{
    auto *box = new QGroupBox(QStringLiteral("Rodzaj"), parent);
    wartosciowy = new QRadioButton(QStringLiteral("wartościowy"), box);
    ilosciowy = new QRadioButton(QStringLiteral("ilościowy"), box);
    // The box owns the group, which keeps exactly one kind selected once either button has been
    // checked.
    auto *group = new QButtonGroup(box);
    group->addButton(wartosciowy);
    group->addButton(ilosciowy);
    auto *l = new QHBoxLayout(box);
    l->addWidget(wartosciowy);
    l->addWidget(ilosciowy);
    return box;
}

// A text that is no number (a lone sign) reads as 0, as an empty edit does;
// the dialog's checks refuse a 0 where one matters.
Currency wartosc(const TNumericEdit *e)
{
    // The conversion error is caught here because wartosc() runs inside textChanged handlers, and
    // an exception must not pass through Qt's signal delivery.
    try {
        return e->AsCurrency();
    } catch (const EConvertError &) {
        return {};
    }
}

} // namespace

// --- one-off ---

TfLimityEdJednDlg::TfLimityEdJednDlg(TfLimityEdJedn &limit, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_limit(limit)
{
    setWindowTitle(QStringLiteral("Edycja limitu"));
    QGroupBox *boxRodzaj = rodzaj(this, rbWartosciowy, rbIlosciowy);
    eStanPocz = kwota(this);
    eStanPozos = kwota(this);
    auto *lblStanPocz = new QLabel(QStringLiteral("Stan początkowy"), this);
    lblStanPocz->setBuddy(eStanPocz);
    lblStanPozos = new QLabel(QStringLiteral("Pozostało do wykorzystania"), this);
    lblStanPozos->setBuddy(eStanPozos);
    frmZakres = new TfrmZakresArtFrame(m_limit.Zakres, db, this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *form = new QFormLayout;
    form->addRow(lblStanPocz, eStanPocz);
    form->addRow(lblStanPozos, eStanPozos);
    auto *main = new QVBoxLayout(this);
    main->addWidget(boxRodzaj);
    main->addLayout(form);
    main->addWidget(frmZakres);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));

    // No m_pokazywanie check is needed for the radio buttons: clicked comes from the user, not
    // from the setChecked() calls in pokaz(). The scope frame is redrawn because the kind has
    // changed.
    connect(rbWartosciowy, &QRadioButton::clicked, this, [this] {
        m_limit.SetIl_War(QStringLiteral("W"));
        frmZakres->Pokaz();
    });
    connect(rbIlosciowy, &QRadioButton::clicked, this, [this] {
        m_limit.SetIl_War(QStringLiteral("I"));
        frmZakres->Pokaz();
    });
    connect(eStanPocz, &QLineEdit::textChanged, this, [this] {
        if (m_pokazywanie)
            return;
        // The limit takes the new initial amount first; pokaz() then rereads everything, including
        // the remaining amount and whether it is visible.
        m_limit.SetStanPocz(wartosc(eStanPocz));
        pokaz();
    });
    // Unlike the initial amount, this one does not call pokaz(), which rewrites eStanPozos
    // unconditionally and would replace the text while it is being typed.
    connect(eStanPozos, &QLineEdit::textChanged, this, [this] {
        if (!m_pokazywanie)
            m_limit.SetStanPozos(wartosc(eStanPozos));
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TfLimityEdJednDlg::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    pokaz();
}

void TfLimityEdJednDlg::pokaz()
{
    m_pokazywanie = true;
    // In an exclusive group setChecked(false) does not clear the checked button. Going from "W" to
    // "I", the first call changes nothing and the second one moves the check.
    rbWartosciowy->setChecked(m_limit.Il_War() == QLatin1String("W"));
    rbIlosciowy->setChecked(m_limit.Il_War() == QLatin1String("I"));
    // Values are compared, not texts: if the user typed 12 and the limit holds 12.00, the edit is
    // left alone and the cursor stays where it was.
    if (wartosc(eStanPocz) != m_limit.StanPocz())
        eStanPocz->setAsCurrency(m_limit.StanPocz());
    eStanPozos->setAsCurrency(m_limit.StanPozos());
    eStanPozos->setVisible(m_limit.PozosVisible);
    lblStanPozos->setVisible(m_limit.PozosVisible);
    frmZakres->Pokaz();
    m_pokazywanie = false;
}

void TfLimityEdJednDlg::bZatwierdzClick()
{
    // The view is refreshed whether or not the check passed, so the window shows the state the
    // limit was left in before it closes or stays open.
    const bool ok = m_limit.Zatwierdz();
    pokaz();
    if (ok)
        accept();
}

bool TfLimityEdJednDlg::Edytuj(TfLimityEdJedn &limit, QSqlDatabase db, QWidget *parent)
{
    // The dialog keeps a reference to the limit, so the limit must outlive this modal call.
    TfLimityEdJednDlg dlg(limit, std::move(db), parent);
    return UruchomModalnie(dlg) == QDialog::Accepted;
}

// --- renewable ---

TfLimityEdOdnDlg::TfLimityEdOdnDlg(TfLimityEdOdn &limit, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_limit(limit)
{
    setWindowTitle(QStringLiteral("Edycja limitu odnawialnego"));
    QGroupBox *boxRodzaj = rodzaj(this, rbWartosciowy, rbIlosciowy);
    frmZakres = new TfrmZakresArtFrame(m_limit.Zakres, db, this);
    eWizyty = kwota(this);
    eDzienny = kwota(this);
    eTygodniowy = kwota(this);
    eMiesieczny = kwota(this);
    auto *lblWizyty = new QLabel(QStringLiteral("wizyty"), this);
    lblWizyty->setBuddy(eWizyty);
    lblDzienny = new QLabel(QStringLiteral("dzienny"), this);
    lblDzienny->setBuddy(eDzienny);
    lblTygodniowy = new QLabel(QStringLiteral("tygodniowy"), this);
    lblTygodniowy->setBuddy(eTygodniowy);
    lblMiesieczny = new QLabel(QStringLiteral("miesięczny"), this);
    lblMiesieczny->setBuddy(eMiesieczny);
    cbTylkoWizyty = new QCheckBox(QStringLiteral("tylko limit wizyty"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *form = new QFormLayout;
    form->addRow(lblWizyty, eWizyty);
    form->addRow(QString(), cbTylkoWizyty);
    form->addRow(lblDzienny, eDzienny);
    form->addRow(lblTygodniowy, eTygodniowy);
    form->addRow(lblMiesieczny, eMiesieczny);
    auto *main = new QVBoxLayout(this);
    main->addWidget(boxRodzaj);
    main->addWidget(frmZakres);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));

    connect(rbWartosciowy, &QRadioButton::clicked, this, [this] {
        m_limit.SetIl_War(QStringLiteral("W"));
        frmZakres->Pokaz();
    });
    connect(rbIlosciowy, &QRadioButton::clicked, this, [this] {
        m_limit.SetIl_War(QStringLiteral("I"));
        frmZakres->Pokaz();
    });
    // Each connection captures its own edit, so one handler can tell which of the four amounts
    // changed.
    for (TNumericEdit *edit : {eWizyty, eDzienny, eTygodniowy, eMiesieczny})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { zmienionaKwota(edit); });
    connect(cbTylkoWizyty, &QCheckBox::toggled, this, [this](bool on) {
        // pokaz() also sets the checkbox, and toggled fires for that too; without this check it
        // would call back into pokaz().
        if (m_pokazywanie)
            return;
        m_limit.SetTylkoWizyty(on);
        pokaz();
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TfLimityEdOdnDlg::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    pokaz();
}

void TfLimityEdOdnDlg::zmienionaKwota(TNumericEdit *edit)
{
    if (m_pokazywanie)
        return;
    const Currency c = wartosc(edit);
    // The visit amount is stored as Jednorazowy. The last branch can only mean eMiesieczny, as no
    // other edit is connected here.
    if (edit == eWizyty)
        m_limit.SetJednorazowy(c);
    else if (edit == eDzienny)
        m_limit.SetDzienny(c);
    else if (edit == eTygodniowy)
        m_limit.SetTygodniowy(c);
    else
        m_limit.SetMiesieczny(c);
    // Typing 100 in eDzienny skips that edit in the redraw, while the other three are compared
    // with the limit and follow it.
    pokaz(edit);
}

void TfLimityEdOdnDlg::pokaz(const TNumericEdit *pomin)
{
    m_pokazywanie = true;
    rbWartosciowy->setChecked(m_limit.Il_War() == QLatin1String("W"));
    rbIlosciowy->setChecked(m_limit.Il_War() == QLatin1String("I"));
    const std::pair<TNumericEdit *, Currency> values[] = {
        {eWizyty, m_limit.Jednorazowy()}, {eDzienny, m_limit.WartoscDzienny()},
        {eTygodniowy, m_limit.WartoscTygodniowy()}, {eMiesieczny, m_limit.WartoscMiesieczny()}};
    // Without pomin, all four edits are compared. One reading 50 where the limit gives 200 is
    // rewritten; one already reading 200 keeps its text.
    for (const auto &[edit, value] : values)
        if (edit != pomin && wartosc(edit) != value)
            edit->setAsCurrency(value);
    // The checkbox is the inverse of okresy: with TylkoWizyty() true it is checked, and the daily,
    // weekly and monthly labels and edits are hidden and disabled.
    const bool okresy = !m_limit.TylkoWizyty();
    cbTylkoWizyty->setChecked(!okresy);
    for (QWidget *w : std::initializer_list<QWidget *>{lblDzienny, eDzienny, lblTygodniowy, eTygodniowy, lblMiesieczny,
                                                       eMiesieczny}) {
        w->setVisible(okresy);
        w->setEnabled(okresy);
    }
    frmZakres->Pokaz();
    m_pokazywanie = false;
}

void TfLimityEdOdnDlg::bZatwierdzClick()
{
    // A refusal leaves the window open with the amounts as entered.
    if (m_limit.Zatwierdz())
        accept();
}

bool TfLimityEdOdnDlg::Edytuj(TfLimityEdOdn &limit, QSqlDatabase db, QWidget *parent)
{
    TfLimityEdOdnDlg dlg(limit, std::move(db), parent);
    return UruchomModalnie(dlg) == QDialog::Accepted;
}

} // namespace vask::discounts::limits
