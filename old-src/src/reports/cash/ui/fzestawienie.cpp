/*
 * Runs several period reports by filling a template into a text file and then previewing or
 * printing that file. TfZestawienie holds the dates, the actions and the file handling, while
 * derived forms build a parameter structure and name the template. Wypelnij is the common step:
 * preview and printing go on only when it returns 0. One file name belongs to each window and is
 * reused by its reports, and the destructor removes the file if one was produced.
 */
#include "reports/cash/ui/fzestawienie.h"

#include "tills/ekasa.h"
#include "printouts/kki.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/oldobject.h"
#include "print/printpaths.h"
#include "print/templateoutput.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "reports/cash/ui/drukarkaraportow.h"
#include "seams/reports/okresraportu.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// The button triggers the action instead of calling a method, so a click and the shortcut take the
// same path.
QPushButton *przyciskAkcji(QWidget *w, QAction *a, QBoxLayout *l)
{
    auto *b = new QPushButton(a->text(), w);
    // Inside a QDialog push buttons are auto-default, and Enter in a date field could then press
    // one.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    l->addWidget(b);
    return b;
}

} // namespace

TfZestawienie::TfZestawienie(const QSqlDatabase &db, const Clock *clock, QWidget *parent)
    : QWidget(parent), m_db(cash::SesjaLubGlowna(db)), m_clock(clock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zestawienie wydań na karty KKI"));
    // A name per window keeps two open reports from writing over each other's output. Nothing is
    // created yet.
    FileName = UniqueFileName(QStringLiteral(".PRT"));

    deDataOd = new QDateEdit(this);
    deDataDo = new QDateEdit(this);
    for (QDateEdit *e : {deDataOd, deDataDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto *lOd = new QLabel(QStringLiteral("&Od dnia"), this);
    lOd->setBuddy(deDataOd);
    auto *lDo = new QLabel(QStringLiteral("Do d&nia"), this);
    lDo->setBuddy(deDataDo);
    auto *okres = new QHBoxLayout;
    okres->addWidget(lOd);
    okres->addWidget(deDataOd);
    okres->addSpacing(12);
    okres->addWidget(lDo);
    okres->addWidget(deDataDo);
    okres->addStretch();

    acAutodata = new QAction(QStringLiteral("A&utodata"), this);
    acAutodata->setShortcut(QKeySequence(Qt::Key_F4));
    acNaDrukarke = new QAction(QStringLiteral("&Drukuj"), this);
    acNaDrukarke->setShortcut(QKeySequence(Qt::Key_F9));
    acNaEkran = new QAction(QStringLiteral("Drukuj na &ekran"), this);
    for (QAction *a : {acAutodata, acNaDrukarke, acNaEkran}) {
        // The shortcuts work only while the focus is in this form or its children, so several open
        // forms can each use F4 and F9. addAction is needed as well, since it ties the shortcut to
        // this widget.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    auto *przyciski = new QHBoxLayout;
    bAutodata = przyciskAkcji(this, acAutodata, przyciski);
    przyciski->addStretch();
    bNaEkran = przyciskAkcji(this, acNaEkran, przyciski);
    bNaDrukarke = przyciskAkcji(this, acNaDrukarke, przyciski);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bZamknij->setAutoDefault(false);
    przyciski->addWidget(bZamknij);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(okres);
    uklad->addLayout(przyciski);

    connect(acAutodata, &QAction::triggered, this, [this] { UstawOkres(true); });
    // NaEkran and NaDrukarke come from the derived forms; the lambdas run at the click, when the
    // derived object is fully built.
    connect(acNaEkran, &QAction::triggered, this, [this] { NaEkran(); });
    connect(acNaDrukarke, &QAction::triggered, this, [this] { NaDrukarke(); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Sets the first period without asking for the dialog; the action passes true.
    UstawOkres(false);
}

TfZestawienie::~TfZestawienie()
{
    // A file that cannot be deleted stays; nothing depends on it.
    if (JestPlik)
        QFile::remove(FileName);
}

void TfZestawienie::DodajKontrolke(QWidget *w)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(l->count() - 1, w);
}

void TfZestawienie::UstawOkres(bool Show)
{
    QDate od, doo;
    QTime czasOd, czasDo;
    // A refused choice leaves the dates as they are. The times are required by the call but
    // dropped, because the form works with whole dates.
    if (!WybierzOkresDatyCzasy(od, czasOd, doo, czasDo, Show))
        return;
    deDataOd->setDate(od);
    deDataDo->setDate(doo);
}

QDateTime TfZestawienie::Od() const
{
    return QDateTime(deDataOd->date(), QTime(0, 0));
}

QDateTime TfZestawienie::Do() const
{
    // This is the midnight that begins the last day, not its end. A report meant to include that
    // whole day has to extend the range itself.
    return QDateTime(deDataDo->date(), QTime(0, 0));
}

// Params must point to the structure that Template expects, since void * lets nothing be checked
// here. It must stay valid until the call returns; the callers keep it on their stack.
int TfZestawienie::Wypelnij(quint16 Template, void *Params)
{
    TTemplatePrinter *printer = TemplatePrinter();
    // Any value but 0 stops the callers. This one is returned without the error message, which is
    // shown only for codes from FillTemplate.
    if (!printer)
        return 65535;
    int kod = 0;
    {
        // The inner block ends the life of the output object before the result is used, so the
        // file is no longer held by it when the preview or the printer opens it.
        OldObjectPtr<TFileTemplateOutput> wyjscie(new TFileTemplateOutput(FileName));
        kod = printer->FillTemplate(Template, wyjscie.get(), Params);
    }
    // Once set, the flag stays set even if a later run fails, so a file left by an earlier success
    // is still removed by the destructor.
    if (kod == 0)
        JestPlik = true;
    else
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd wydruku"),
                         QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod), Prompt::Ok);
    return kod;
}

void TfZestawienie::DrukujNaEkran(quint16 Template, void *Params, const QString &Title)
{
    if (Wypelnij(Template, Params) == 0)
        ShowTxtPrnPreview(Title, FileName);
}

void TfZestawienie::DrukujNaDrukarke(quint16 Template, void *Params, const QString &Title)
{
    if (Wypelnij(Template, Params) != 0)
        return;
    // Without a print factory the filled file is simply not sent anywhere.
    if (IPrintFactory *f = PrintFactory())
        f->Print(DrukarkaRaportow(), FileName, false, 1, Title);
}

TfZestKKI::TfZestKKI(const QSqlDatabase &db, const Clock *clock, QWidget *parent) : TfZestawienie(db, clock, parent)
{
    setObjectName(QStringLiteral("fZestKKI"));
    setWindowTitle(QStringLiteral("Zestawienie wydań nagród KKI"));
}

void TfZestKKI::NaEkran()
{
    printouts::TPTSKKIZb p{Od(), Do()};
    DrukujNaEkran(printouts::WydrukKKIZb, &p, QStringLiteral("Zestawienie wydań na talony KKI"));
}

void TfZestKKI::NaDrukarke()
{
    printouts::TPTSKKIZb p{Od(), Do()};
    DrukujNaDrukarke(printouts::WydrukKKIZb, &p, QStringLiteral("Zestawienie wydań na talony KKI"));
}

// tytul names the preview and the print job. The window title is separate and is set by the
// derived constructors, so the two may differ, as they do in TfZestNagrUKKI.
TfZestTrans::TfZestTrans(const QString &typ, const QString &typKor, const QString &tytul, const QSqlDatabase &db,
                         const Clock *clock, QWidget *parent)
    : TfZestawienie(db, clock, parent), m_typ(typ), m_typKor(typKor), m_tytul(tytul)
{
}

// Both outputs take their parameters from here, so the preview and the printout use the same
// period and transaction types.
void TfZestTrans::UstawParametry(printouts::TPTSZestTrans &p) const
{
    p.DataOd = Od();
    p.DataDo = Do();
    p.TypTrans = m_typ;
    p.TypTransKor = m_typKor;
}

void TfZestTrans::NaEkran()
{
    printouts::TPTSZestTrans p;
    UstawParametry(p);
    DrukujNaEkran(printouts::WydrukZestTrans, &p, m_tytul);
}

void TfZestTrans::NaDrukarke()
{
    printouts::TPTSZestTrans p;
    UstawParametry(p);
    DrukujNaDrukarke(printouts::WydrukZestTrans, &p, m_tytul);
}

// A report of this family differs only in its two type codes and its titles; filling and output
// are inherited from TfZestTrans.
TfZestFlotaSprz::TfZestFlotaSprz(const QSqlDatabase &db, const Clock *clock, QWidget *parent)
    : TfZestTrans(QStringLiteral("F"), QStringLiteral("FK"), QStringLiteral("Zestawienie sprzedaży na karty flotowe"), db,
                  clock, parent)
{
    setObjectName(QStringLiteral("fZestFlotaSprz"));
    setWindowTitle(QStringLiteral("Zestawienie sprzedaży na karty flotowe"));
}

TfZestNagrUKKI::TfZestNagrUKKI(const QSqlDatabase &db, const Clock *clock, QWidget *parent)
    : TfZestTrans(QStringLiteral("U"), QStringLiteral("UK"), QStringLiteral("Zestawienie wydanych towarów na nagrody KKI"),
                  db, clock, parent)
{
    setObjectName(QStringLiteral("fZestNagrUKKI"));
    setWindowTitle(QStringLiteral("Zestawienie wydanych artykułów na nagrody KKI"));
}

TfZestKKIPunkty::TfZestKKIPunkty(const QSqlDatabase &db, const Clock *clock, QWidget *parent)
    : TfZestawienie(db, clock, parent)
{
    setObjectName(QStringLiteral("fZestKKIPunkty"));
    setWindowTitle(QStringLiteral("Zestawienie przydzielonych punktów KKI"));
    // Registers the printout before any action of this form can ask for WydrukKKIPunkty.
    RegisterWydrukKKIPunkty();
    rgTyp = new QGroupBox(QStringLiteral("Rodzaj zestawienia"), this);
    grTyp = new QButtonGroup(rgTyp);
    auto *l = new QVBoxLayout(rgTyp);
    const QString pozycje[] = {QStringLiteral("&1. szczegółowe"), QStringLiteral("&2. zbiorcze z podziałem na dni"),
                               QStringLiteral("&3. suma za zadany okres")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(pozycje[i], rgTyp);
        // The ids 0, 1 and 2 are what UstawParametry compares with, so the order of the captions
        // must match the flags there.
        grTyp->addButton(b, i);
        l->addWidget(b);
    }
    grTyp->button(1)->setChecked(true);
    DodajKontrolke(rgTyp);
}

// Exactly one of the three flags ends up true, because the group is exclusive and the constructor
// checks a button. With the initial choice, id 1, Dzienne is true and the other two are false.
void TfZestKKIPunkty::UstawParametry(TPTSKKIPunkty &p) const
{
    p = {};
    p.DataOd = Od();
    p.DataDo = Do();
    p.Szczegolowe = grTyp->checkedId() == 0;
    p.Dzienne = grTyp->checkedId() == 1;
    p.Suma = grTyp->checkedId() == 2;
    // The session and the clock travel with the parameters. The clock may be null, as it is for
    // forms opened from the menu actions.
    p.Sesja = m_db;
    p.Zegar = m_clock;
}

void TfZestKKIPunkty::NaEkran()
{
    TPTSKKIPunkty p;
    UstawParametry(p);
    DrukujNaEkran(WydrukKKIPunkty, &p, QStringLiteral("Zestawienie przydzielonych punktów na karty KKI"));
}

void TfZestKKIPunkty::NaDrukarke()
{
    TPTSKKIPunkty p;
    UstawParametry(p);
    DrukujNaDrukarke(WydrukKKIPunkty, &p, QStringLiteral("Zestawienie przydzielonych punktów na karty KKI"));
}

void RegisterZestawieniaOpeners(ActionOpeners &openers)
{
    // Wraps a form factory into an action handler. The factory is captured by value because the
    // handler is stored and runs long after the temporary passed to otworz is gone.
    const auto otworz = [](const std::function<QWidget *(QWidget *)> &utworz) {
        return [utworz](ActionCall &call) {
            // An already open window for the action is raised and no second form is created.
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(utworz(call.host.mainWindow()), call.action, true);
        };
    };
    // The forms get an unset session, which the base constructor passes through
    // cash::SesjaLubGlowna, and no clock.
    openers.Register(QStringLiteral("acPSKWydaniaNaTalony"),
                     otworz([](QWidget *p) { return new TfZestKKI(QSqlDatabase(), nullptr, p); }));
    openers.Register(QStringLiteral("acFlotaSprzedazNaKarty"),
                     otworz([](QWidget *p) { return new TfZestFlotaSprz(QSqlDatabase(), nullptr, p); }));
    openers.Register(QStringLiteral("acPSKPrzydzPunkty"),
                     otworz([](QWidget *p) { return new TfZestKKIPunkty(QSqlDatabase(), nullptr, p); }));
    openers.Register(QStringLiteral("acPSKZestTowNaNagrKKI"),
                     otworz([](QWidget *p) { return new TfZestNagrUKKI(QSqlDatabase(), nullptr, p); }));
}

} // namespace vask::reports
