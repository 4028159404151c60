/*
 * Edits one recipe row: a raw material, held as an id and a name, and its quantity. The caller
 * fills the fields, sets the mode with SetNowy before showing the dialog, and reads the values
 * back after OK. In new mode the first show starts Wybierz, which runs the chooser as a local
 * object and exposes it through m_wybor while it is open. Scanned codes arrive from outside
 * through Biezacy and SetBarCode and are passed on to that chooser.
 */
#include "goods/card/sets/ui/ftowzlozonyedit.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

QString towZlozonyEditTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("scdlgTowZlozonyEdit"), QString::fromLatin1(key), def);
    return def;
}

// Set by the constructor and cleared by the destructor, so it covers the dialog's whole lifetime,
// not just the time it is visible. A later dialog takes the place of an earlier one.
TfTowZlozonyEdit *g_biezacy = nullptr;

} // namespace

TfTowZlozonyEdit::TfTowZlozonyEdit(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(towZlozonyEditTxt("sdlgTowZlozonyEditCap", QStringLiteral("Definicja towaru złożonego")));
    eNazwa = new QLineEdit(this);
    eNazwa->setReadOnly(true);
    bWybierz = new QPushButton(QStringLiteral("..."), this);
    bWyczysc = new QPushButton(QStringLiteral("X"), this);
    eIlosc = new TNumericEdit(this);
    eIlosc->setDecimals(4);
    bOK = new QPushButton(QStringLiteral("&OK"), this);
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *nazwa = new QHBoxLayout;
    nazwa->addWidget(eNazwa, 1);
    nazwa->addWidget(bWybierz);
    nazwa->addWidget(bWyczysc);
    auto *form = new QFormLayout;
    form->addRow(towZlozonyEditTxt("slTowZlozonyEditNazwa", QStringLiteral("Nazwa")), nazwa);
    form->addRow(towZlozonyEditTxt("slTowZlozonyEditIlosc", QStringLiteral("Ilość;")), eIlosc);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    UruchomWybor = [](TfWybPozTow &w) { return w.exec() == QDialog::Accepted; };
    connect(bWybierz, &QPushButton::clicked, this, &TfTowZlozonyEdit::Wybierz);
    connect(bWyczysc, &QPushButton::clicked, this, [this] {
        // OK stays available with id 0; the recipe page treats that id as nothing chosen and adds
        // no row.
        m_pozTowId = 0;
        eNazwa->clear();
    });
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    SetNowy(false);
    g_biezacy = this;
}

TfTowZlozonyEdit::~TfTowZlozonyEdit()
{
    // An older dialog must not clear the pointer after a newer one has taken it over.
    if (g_biezacy == this)
        g_biezacy = nullptr;
}

TfTowZlozonyEdit *TfTowZlozonyEdit::Biezacy()
{
    return g_biezacy;
}

QString TfTowZlozonyEdit::PozTowNazwa() const
{
    return eNazwa->text();
}

void TfTowZlozonyEdit::SetPozTowNazwa(const QString &nazwa)
{
    eNazwa->setText(nazwa);
}

Currency TfTowZlozonyEdit::Ilosc() const
{
    return eIlosc->AsCurrency();
}

void TfTowZlozonyEdit::SetIlosc(Currency ilosc)
{
    eIlosc->setAsCurrency(ilosc);
}

void TfTowZlozonyEdit::SetNowy(bool on)
{
    m_nowy = on;
    bWybierz->setEnabled(on);
    bWyczysc->setEnabled(on);
}

void TfTowZlozonyEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show finish before the chooser starts its own event loop; a direct
    // call would block inside this event. The flag falls on the first show in either mode, so
    // showing the dialog again does not reopen the chooser.
    if (m_nowy && m_pierwszyRaz)
        QTimer::singleShot(0, this, &TfTowZlozonyEdit::Wybierz);
    m_pierwszyRaz = false;
}

void TfTowZlozonyEdit::Wybierz()
{
    // The timer and the button both lead here, so a second chooser is refused while one is open.
    if (m_wybor)
        return;
    TfWybPozTow w(m_session, this);
    w.SetPaliwaVisible(false);
    w.SetArtykulyVisible(false);
    w.SetUslugiVisible(false);
    w.SetProceduryVisible(false);
    w.SetPPNVisible(false);
    w.SetZlozoneVisible(false);
    w.SetSurowceVisible(true);
    if (m_pozTowId != 0)
        w.SetPozTowID(m_pozTowId);
    // The chooser lives on the stack, so the pointer is valid just for the run. Being a QPointer,
    // it also turns null if an exception destroys the chooser first.
    m_wybor = &w;
    const bool ok = UruchomWybor(w);
    m_wybor = nullptr;
    // Cancelling, or choosing nothing, keeps the previous material and its name.
    if (!ok || w.GetPozTowID() == 0)
        return;
    m_pozTowId = w.GetPozTowID();
    eNazwa->setText(w.GetPozTowNazwa());
}

void TfTowZlozonyEdit::SetBarCode(const QString &aBarCode)
{
    // With no chooser open, or with its choose button disabled, the code is dropped silently.
    if (m_wybor && m_wybor->bWybierz->isEnabled())
        m_wybor->SetBarCode(aBarCode);
}

} // namespace vask::goods
