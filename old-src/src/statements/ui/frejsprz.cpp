/*
 * Builds the options dialog of the sales VAT register in code, prefills its period and passes the
 * choices to the module object that does the printing. OtworzDialog creates the window, gives it
 * the module through SetControl and only then hands it to PrzyjmijDialog; without a module the
 * print actions do nothing. Both print actions end in Drukuj, which reads the widgets, disables
 * the dialog for the run and shows a std::exception in a message box. The document kind lives only
 * in the radio buttons, from which TypDok derives the code for the module.
 */
#include "statements/ui/frejsprz.h"

#include "core/ui/prompt.h"
#include "statements/ui/kontrolkizestawien.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::statements {

TfRejSprz::TfRejSprz(QWidget *parent) : QWidget(parent)
{
    // Closing ends in deletion, so the dialog has to be created with new, as OtworzDialog does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rejestr VAT sprzedaży "));
    gbOd = new QGroupBox(QStringLiteral("&Od"), this);
    OkresZestawienia(gbOd, deOD, teOd);
    gbDo = new QGroupBox(QStringLiteral("&Do"), this);
    OkresZestawienia(gbDo, deDo, teDo);
    rgTypDok = new QGroupBox(QStringLiteral("&Typy dokumentów"), this);
    rbFaktury = new QRadioButton(QStringLiteral("Faktury VAT"), rgTypDok);
    rbKorekty = new QRadioButton(QStringLiteral("Faktury VAT korygujące"), rgTypDok);
    // One button is checked from the start and the exclusive group keeps it that way, so TypDok
    // needs to look at rbKorekty alone.
    rbFaktury->setChecked(true);
    {
        auto *g = new QButtonGroup(rgTypDok);
        g->addButton(rbFaktury);
        g->addButton(rbKorekty);
        auto *l = new QVBoxLayout(rgTypDok);
        l->addWidget(rbFaktury);
        l->addWidget(rbKorekty);
    }

    acNaEkran = AkcjaZestawienia(this, QStringLiteral("Drukuj na &ekran"),
                      QStringLiteral("Generuje wydruk\ni wyświetla go na ekranie"));
    acDrukuj = AkcjaZestawienia(this, QStringLiteral("&Drukuj"), QStringLiteral("Genruje wydruk na drukarkę"));
    acDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    acAutodata = AkcjaZestawienia(this, QStringLiteral("&Autodata"),
                       QStringLiteral("Ustawienie okresu raportu \nna podstawie raportów dobowych"));
    bNaEkran = PrzyciskZestawienia(this, acNaEkran);
    // The separate caption moves the mnemonic to R; Alt+D already belongs to the group box gbDo.
    bDrukuj = PrzyciskZestawienia(this, acDrukuj, QStringLiteral("D&rukuj"));
    bAutodata = PrzyciskZestawienia(this, acAutodata);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    auto *przyciski = PrzyciskiZestawienia(bAutodata, {bNaEkran, bDrukuj, bZamknij});
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(okresy);
    glowny->addWidget(rgTypDok);
    glowny->addLayout(przyciski);

    connect(acNaEkran, &QAction::triggered, this, [this] { Drukuj(false); });
    connect(acDrukuj, &QAction::triggered, this, [this] { Drukuj(true); });
    connect(acAutodata, &QAction::triggered, this, &TfRejSprz::autodata);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    // The period of the reports without a dialog.
    OkresRaportuZestawienia(deOD, teOd, deDo, teDo, false);
}

TfRejSprz::~TfRejSprz() = default;

qint16 TfRejSprz::TypDok() const
{
    return rbKorekty->isChecked() ? kRejSprzKorekty : kRejSprzFaktury;
}

void TfRejSprz::autodata()
{
    // The constructor passes false here to fill the period silently; true is for the user's own
    // request.
    OkresRaportuZestawienia(deOD, teOd, deDo, teDo, true);
}

void TfRejSprz::Drukuj(bool naDrukarke)
{
    if (!ControlObj)
        return;
    const qint16 typ = TypDok();
    const QDateTime od(deOD->date(), teOd->time());
    const QDateTime do_(deDo->date(), teDo->time());
    // Keeps the user from starting a second run or changing the period while this one lasts.
    setEnabled(false);
    try {
        // Both calls take the end of the period before its start, first as times, then as dates.
        // The two values of a pair have the same type, so a swap would compile and turn the period
        // round.
        if (naDrukarke)
            ControlObj->NaDrukarke(true, typ, db::DateTimeToCzas(do_), db::DateTimeToCzas(od),
                                   db::DateTimeToData(do_), db::DateTimeToData(od));
        else
            ControlObj->NaEkran(true, typ, db::DateTimeToCzas(do_), db::DateTimeToCzas(od), db::DateTimeToData(do_),
                                db::DateTimeToData(od));
    } catch (const std::exception &e) {
        setEnabled(true);
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    setEnabled(true);
}

// ---- the UI object

TUIRejSprz::TUIRejSprz(TModZestawienia &modul) : TUIZestawienOkna(modul) {}

void TUIRejSprz::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TfRejSprz;
    // The cast is unchecked: this UI object must have been constructed with a TModRejSprz.
    d->SetControl(static_cast<TModRejSprz *>(&Modul()));
    m_dialog = d;
    PrzyjmijDialog(d);
}

} // namespace vask::statements
