/*
 * Collects a search text, one of the LiczbaKolumn columns and two matching options, and hands them
 * over as a TWarunekWyszukiwania. Radio button ids equal column numbers, so the checked id is the
 * column and needs no mapping. A user's click and SetKolumna both end in kolumnaChanged, which
 * keeps the case box in step with the column. GetCondition only reads the widgets, so it can be
 * called after the dialog has closed, as long as the object lives.
 */
#include "contractors/ui/fwybkontscond.h"

#include "core/settings/multilangman.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// Without a language manager the Polish default is returned, so the dialog can be built before one
// exists.
QString wybKonSCondTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgWybKonSCond"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TfWybKontSCond::TfWybKontSCond(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Filtrowanie kontrahentów"));
    auto *label = new QLabel(wybKonSCondTxt("sKontrahFiltrLabSzukanyCiag", QStringLiteral("&Szukany ciąg")), this);
    edSzukanyCiag = new QLineEdit(this);
    label->setBuddy(edSzukanyCiag);
    auto *box = new QGroupBox(wybKonSCondTxt("sKontrahFiltrRadioGrSzukajWg", QStringLiteral("Szukaj w&g")), this);
    auto *boxLayout = new QVBoxLayout(box);
    m_group = new QButtonGroup(this);
    // The order must follow the column numbers, because entry i becomes the button with id i: the
    // third entry, NIP, gets id 2, the index of NIP in kKolumny too.
    const QString items[LiczbaKolumn] = {
        wybKonSCondTxt("sKontrahFiltrRadioGrItemNazwa", QStringLiteral("Naz&wa")),
        wybKonSCondTxt("sKontrahFiltrRadioGrItemNazwaSkr", QStringLiteral("&Nazwa skr.")),
        wybKonSCondTxt("sKontrahFiltrRadioGrItemNIP", QStringLiteral("N&IP")),
        wybKonSCondTxt("sKontrahFiltrRadioGrItemRegon", QStringLiteral("&Regon")),
        wybKonSCondTxt("sKontrahFiltrRadioGrItemLogo", QStringLiteral("&Logo")),
    };
    for (int i = 0; i < LiczbaKolumn; ++i) {
        rbKolumny[i] = new QRadioButton(items[i], box);
        m_group->addButton(rbKolumny[i], i);
        boxLayout->addWidget(rbKolumny[i]);
    }
    cbRozrozniaj = new QCheckBox(
        wybKonSCondTxt("sKontrahFiltrCheckBoxRozrozniajMaleDuzeLitery", QStringLiteral("R&ozróżniaj małe/DUŻE litery")), this);
    cbDowolnaPozycja = new QCheckBox(
        wybKonSCondTxt("sKontrahFiltrCheckBoxDowolnaPozycjaTekstu", QStringLiteral("&Dowolna pozycja tekstu")), this);
    const TMainTexts t = MainTexts();
    btnZatwierdz = new QPushButton(t.sZatwierdz, this);
    btnAnuluj = new QPushButton(t.sAnuluj, this);
    btnZatwierdz->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(label);
    main->addWidget(edSzukanyCiag);
    main->addWidget(box);
    main->addWidget(cbRozrozniaj);
    main->addWidget(cbDowolnaPozycja);
    main->addLayout(buttons);

    // idClicked fires for user clicks only, not for setChecked, which is why SetKolumna calls
    // kolumnaChanged itself.
    connect(m_group, &QButtonGroup::idClicked, this, &TfWybKontSCond::kolumnaChanged);
    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Must stay last, as it touches the buttons, the case box and the edit.
    SetKolumna(KolumnaNazwa);
}

int TfWybKontSCond::Kolumna() const
{
    // checkedId is -1 when no button is checked.
    const int id = m_group->checkedId();
    return id < 0 ? KolumnaNazwa : id;
}

void TfWybKontSCond::SetKolumna(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        kolumna = KolumnaNazwa;
    rbKolumny[kolumna]->setChecked(true);
    kolumnaChanged(kolumna);
}

void TfWybKontSCond::kolumnaChanged(int kolumna)
{
    // Each call resets the box: moving from Logo to Nazwa clears a tick the user had set.
    const bool digits = kolumna == KolumnaNIP || kolumna == KolumnaRegon;
    cbRozrozniaj->setChecked(digits);
    cbRozrozniaj->setEnabled(!digits);
    edSzukanyCiag->setFocus();
}

TWarunekWyszukiwania TfWybKontSCond::GetCondition() const
{
    TWarunekWyszukiwania w;
    w.Kolumna = Kolumna();
    w.Tekst = edSzukanyCiag->text();
    w.RozrozniajWielkosc = cbRozrozniaj->isChecked();
    w.DowolnaPozycja = cbDowolnaPozycja->isChecked();
    return w;
}

} // namespace vask::contractors
