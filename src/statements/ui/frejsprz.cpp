/*
 * Builds the window that takes a period and a document type and has its control object print the
 * sales VAT register for them. Buttons do no work of their own: a click triggers the matching
 * action, whose signal runs the slot, so F9 and the Drukuj button take the same path. Both the
 * constructor and autodata fill the four period editors through ustawOkres, and Drukuj reads them
 * back. TUIRejSprz creates the window and gives it its control object before handing it on;
 * without one Drukuj does nothing.
 */
#include "statements/ui/frejsprz.h"

#include "core/ui/prompt.h"
#include "seams/reports/okresraportu.h"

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

namespace {

// The new editors go back through the pointer references, so one helper serves both the start and
// the end box. The box is the parent of the editors and the layout, and so deletes them.
void okres(QGroupBox *g, QDateEdit *&data, QTimeEdit *&czas)
{
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QHBoxLayout(g);
    l->addWidget(data);
    l->addWidget(czas);
}

// The action must be added to the widget, or its shortcut would have no widget to listen on. The
// context limits the shortcut to focus inside this window, so F9 in another window of the program
// doesn't print from here.
QAction *akcja(QWidget *w, const QString &tekst, const QString &podpowiedz)
{
    auto *a = new QAction(tekst, w);
    a->setToolTip(podpowiedz);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(a);
    return a;
}

// The tooltip is copied once, so a later change to the action's tooltip doesn't reach the button.
QPushButton *przycisk(QWidget *w, const QString &tekst, QAction *a)
{
    auto *b = new QPushButton(tekst, w);
    b->setToolTip(a->toolTip());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

} // namespace

TfRejSprz::TfRejSprz(QWidget *parent) : QWidget(parent)
{
    // Closing the window deletes it, so a pointer to it must not be used after bZamknij or the
    // title bar has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rejestr VAT sprzedaży "));
    gbOd = new QGroupBox(QStringLiteral("&Od"), this);
    okres(gbOd, deOD, teOd);
    gbDo = new QGroupBox(QStringLiteral("&Do"), this);
    okres(gbDo, deDo, teDo);
    rgTypDok = new QGroupBox(QStringLiteral("&Typy dokumentów"), this);
    rbFaktury = new QRadioButton(QStringLiteral("Faktury VAT"), rgTypDok);
    rbKorekty = new QRadioButton(QStringLiteral("Faktury VAT korygujące"), rgTypDok);
    rbFaktury->setChecked(true);
    {
        auto *g = new QButtonGroup(rgTypDok);
        g->addButton(rbFaktury);
        g->addButton(rbKorekty);
        auto *l = new QVBoxLayout(rgTypDok);
        l->addWidget(rbFaktury);
        l->addWidget(rbKorekty);
    }

    acNaEkran = akcja(this, QStringLiteral("Drukuj na &ekran"),
                      QStringLiteral("Generuje wydruk\ni wyświetla go na ekranie"));
    acDrukuj = akcja(this, QStringLiteral("&Drukuj"), QStringLiteral("Genruje wydruk na drukarkę"));
    acDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    acAutodata = akcja(this, QStringLiteral("&Autodata"),
                       QStringLiteral("Ustawienie okresu raportu \nna podstawie raportów dobowych"));
    bNaEkran = przycisk(this, acNaEkran->text(), acNaEkran);
    // This button has its own text because Alt+D is already the mnemonic of the "Do" box; R is
    // free.
    bDrukuj = przycisk(this, QStringLiteral("D&rukuj"), acDrukuj);
    bAutodata = przycisk(this, acAutodata->text(), acAutodata);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bAutodata);
    przyciski->addStretch();
    for (QPushButton *b : {bNaEkran, bDrukuj, bZamknij})
        przyciski->addWidget(b);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(okresy);
    glowny->addWidget(rgTypDok);
    glowny->addLayout(przyciski);

    connect(acNaEkran, &QAction::triggered, this, [this] { Drukuj(false); });
    connect(acDrukuj, &QAction::triggered, this, [this] { Drukuj(true); });
    connect(acAutodata, &QAction::triggered, this, &TfRejSprz::autodata);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    // The period of the reports without a dialog.
    QDate od, do_;
    QTime czasOd, czasDo;
    // The result isn't tested here: a date or time left null is ignored by the Qt editors, which
    // then keep their defaults.
    reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, false);
    ustawOkres(od, czasOd, do_, czasDo);
}

TfRejSprz::~TfRejSprz() = default;

qint16 TfRejSprz::TypDok() const
{
    return rbKorekty->isChecked() ? kRejSprzKorekty : kRejSprzFaktury;
}

void TfRejSprz::ustawOkres(const QDate &od, const QTime &czasOd, const QDate &do_, const QTime &czasDo)
{
    deOD->setDate(od);
    teOd->setTime(czasOd);
    deDo->setDate(do_);
    teDo->setTime(czasDo);
}

// Asks for the period again, this time with the last argument true. When the call returns false
// the editors keep what the user had entered.
void TfRejSprz::autodata()
{
    QDate od, do_;
    QTime czasOd, czasDo;
    if (reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, true))
        ustawOkres(od, czasOd, do_, czasDo);
}

void TfRejSprz::Drukuj(bool naDrukarke)
{
    // The control object comes through SetControl after construction, so it can still be null
    // here.
    if (!ControlObj)
        return;
    const qint16 typ = TypDok();
    const QDateTime od(deOD->date(), teOd->time());
    const QDateTime do_(deDo->date(), teDo->time());
    // The window is disabled while the report runs so that a second click or F9 can't start
    // another one.
    setEnabled(false);
    try {
        // In both calls the end of the period stands before its start, and the times before the
        // dates.
        if (naDrukarke)
            ControlObj->NaDrukarke(true, typ, db::DateTimeToCzas(do_), db::DateTimeToCzas(od),
                                   db::DateTimeToData(do_), db::DateTimeToData(od));
        else
            ControlObj->NaEkran(true, typ, db::DateTimeToCzas(do_), db::DateTimeToCzas(od), db::DateTimeToData(do_),
                                db::DateTimeToData(od));
    } catch (const std::exception &e) {
        // Enabled again before the message, so that the window is usable once the message closes.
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
    // The cast isn't checked at run time: this UI object must only be created for a TModRejSprz.
    d->SetControl(static_cast<TModRejSprz *>(&Modul()));
    m_dialog = d;
    PrzyjmijDialog(d);
}

} // namespace vask::statements
