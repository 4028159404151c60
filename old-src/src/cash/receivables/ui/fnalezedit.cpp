/*
 * Two dialogs collect one payment, for a single document or for a whole contractor, on a shared
 * base that owns the fields and their rules. The base constructor creates the widgets, and each
 * derived constructor adds its own read-only field and passes labels and rows to zbuduj.
 * UstawPrawa and SetKwota then set the permitted choices and the amount limits. Ticking or
 * clearing the KP box runs kpZmiana, which keeps the dependent fields in step. The confirm button
 * runs the derived zatwierdz, which accepts only after its checks and a Yes, and Wplata gathers
 * the result.
 */
#include "cash/receivables/ui/fnalezedit.h"

#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::cash {

// The clock is kept as a pointer and read again on later calls, so it must outlive the dialog.
// With blokujDate set, the payment date is held at today while KP is ticked.
TfNalezEditBase::TfNalezEditBase(QWidget *parent, const Clock *clock, bool blokujDate)
    : TfVxlForm(parent), m_clock(clock), m_blokujDate(blokujDate)
{
    edWplata = new TNumericEdit(this);
    edWplata->setObjectName(QStringLiteral("edWplata"));
    edData = new QDateEdit(this);
    edData->setCalendarPopup(true);
    edData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edData->setDate(dzis());
    cbWystawKP = new QCheckBox(this);
    cbPlatnoscKarta = new QCheckBox(QStringLiteral("Płatność kartą"), this);
    cbPlatnoscKarta->setVisible(false);
    edOdbiorca = new QLineEdit(this);
    edOdbiorca->setMaxLength(30);
    edOdbiorca->setReadOnly(true);
    edOpis = new QLineEdit(this);
    btnZatwierdz = new QPushButton(this);
    btnAnuluj = new QPushButton(this);
    btnZatwierdz->setAutoDefault(false);
    // Enter cancels by default, so a payment is not confirmed by a stray key press.
    btnAnuluj->setDefault(true);
    connect(btnZatwierdz, &QPushButton::clicked, this, [this] { zatwierdz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbWystawKP, &QCheckBox::toggled, this, [this] { kpZmiana(); });
}

// Call once, after the derived class has created its own field: it installs the dialog's only
// layout. The rows in gora come first, and an ampersand in a label gives its field a keyboard
// shortcut.
void TfNalezEditBase::zbuduj(const QList<QPair<QString, QWidget *>> &gora, const QString &kp, const QString &odbiorca,
                             const QString &opis, const QString &zatwierdzTekst, const QString &anuluj)
{
    auto *form = new QFormLayout;
    for (const auto &[label, field] : gora)
        form->addRow(label, field);
    cbWystawKP->setText(kp);
    auto *checks = new QHBoxLayout;
    checks->addWidget(cbWystawKP);
    checks->addWidget(cbPlatnoscKarta);
    checks->addStretch();
    form->addRow(checks);
    form->addRow(odbiorca, edOdbiorca);
    form->addRow(opis, edOpis);
    btnZatwierdz->setText(zatwierdzTekst);
    btnAnuluj->setText(anuluj);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
}

QDate TfNalezEditBase::dzis() const
{
    return (m_clock ? *m_clock : systemClock()).now().date();
}

// Without bezKP the KP box is ticked and locked, so a payment cannot be taken without KP.
void TfNalezEditBase::UstawPrawa(bool bezKP, bool karta)
{
    m_karta = karta;
    if (!bezKP) {
        cbWystawKP->setChecked(true);
        cbWystawKP->setEnabled(false);
    }
    // Needed even when the box did not change: toggled is then not emitted, and a new m_karta
    // would not reach the card box.
    kpZmiana();
}

void TfNalezEditBase::kpZmiana()
{
    const bool kp = cbWystawKP->isChecked();
    cbPlatnoscKarta->setVisible(kp && m_karta);
    if (!kp)
        cbPlatnoscKarta->setChecked(false);
    edOdbiorca->setReadOnly(!kp);
    edOdbiorca->setBackgroundRole(kp ? QPalette::Base : QPalette::Window);
    if (kp)
        edOdbiorca->setFocus();
    // Clearing KP unlocks the date but leaves it at today; a date entered before KP was ticked is
    // not restored.
    if (m_blokujDate) {
        if (kp)
            edData->setDate(dzis());
        edData->setEnabled(!kp);
    }
}

void TfNalezEditBase::SetKwota(Currency kwota, Currency maksimum)
{
    edWplata->setMinValue(0.01);
    edWplata->setMaxValue(double(maksimum.toExtended()));
    edWplata->setAsCurrency(kwota);
}

TNalezWplata TfNalezEditBase::Wplata() const
{
    TNalezWplata w;
    w.Kwota = edWplata->AsCurrency();
    w.Data = edData->date();
    w.Opis = edOpis->text();
    w.KP = cbWystawKP->isChecked();
    w.Karta = w.KP && cbPlatnoscKarta->isChecked();
    w.Odbiorca = edOdbiorca->text();
    return w;
}

// Any answer other than Yes returns false, which leaves the dialog open with its data intact.
bool TfNalezEditBase::zapytaj()
{
    const QString pytanie = cbWystawKP->isChecked() ? QStringLiteral("Rozliczyć dokument i wystawić dok. KP ?")
                                                    : QStringLiteral("Rozliczyć dokument bez dok. KP ?");
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), pytanie, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

TfNalezEdit::TfNalezEdit(QWidget *parent, const Clock *clock) : TfNalezEditBase(parent, clock, true)
{
    setObjectName(QStringLiteral("fNalezEdit"));
    setWindowTitle(QStringLiteral("Rozliczenie dokumentu"));
    edNrDok = new QLineEdit(this);
    edNrDok->setReadOnly(true);
    zbuduj({{QStringLiteral("Nr dokumentu"), edNrDok}, {QStringLiteral("&Wysokość wpłaty"), edWplata},
            {QStringLiteral("&Data wpłaty"), edData}},
           QStringLiteral("Wystaw dokument KP"), QStringLiteral("&Odbiorca dokumentu KP"), QStringLiteral("&Opis"),
           QStringLiteral("Zatwierdź"), QStringLiteral("Anuluj"));
}

void TfNalezEdit::zatwierdz()
{
    // The date field is disabled while KP is ticked, yet the day can change under an open dialog:
    // opened at 23:59 on the 14th and confirmed on the 15th, it still holds the 14th. The date is
    // moved to today and the user must confirm again.
    if (cbWystawKP->isChecked() && edData->date() != dzis()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Data wpłaty musi być aktualna jeśli wystawiamy KP!"), Prompt::Ok);
        edData->setDate(dzis());
        return;
    }
    if (!edWplata->IsValid()) {
        edWplata->ShowWarning(QStringLiteral("&Wysokość wpłaty"));
        return;
    }
    if (zapytaj())
        accept();
}

// Passing false leaves the date editable with KP ticked, and zatwierdz here does not compare it
// with today.
TfKNalezEdit::TfKNalezEdit(QWidget *parent, const Clock *clock) : TfNalezEditBase(parent, clock, false)
{
    setObjectName(QStringLiteral("fKNalezEdit"));
    setWindowTitle(QStringLiteral("Rozliczenie kontrahenta"));
    edKontrahent = new QLineEdit(this);
    edKontrahent->setReadOnly(true);
    zbuduj({{QStringLiteral("Kontrahent"), edKontrahent}, {QStringLiteral("Wysokość wpłaty"), edWplata},
            {QStringLiteral("&Data wpłaty"), edData}},
           QStringLiteral("Wystaw dokument &KP"), QStringLiteral("&Odbiorca"), QStringLiteral("Opis"),
           QStringLiteral("&Zatwierdź"), QStringLiteral("&Anuluj"));
}

void TfKNalezEdit::zatwierdz()
{
    const Currency maks = Currency::fromExtended(edWplata->MaxValue());
    // An amount above the limit is replaced, not accepted: with a limit of 250, entering 300 shows
    // the message and puts 250 in the field, and a further click is needed to reach the question.
    if (edWplata->AsCurrency() > maks) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Kwota nie może być większa niż %1 zł")
                             .arg(numtext::formatCurrency(maks, numtext::displayMask(2))),
                         Prompt::Ok);
        edWplata->setAsCurrency(maks);
        edWplata->setFocus();
        return;
    }
    if (zapytaj())
        accept();
}

} // namespace vask::cash
