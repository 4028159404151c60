/*
 * Shows the discounts report's dialog and turns what the user picks in it into a printout. The
 * constructor builds the controls, wires them, fills the user list and suggests a period. From
 * then on the widgets themselves hold the state, and Wybory() reads them afresh for each run.
 * Wykonaj() passes that snapshot through ZbierzOpcjeRapRabatow() to the printer or to a preview
 * and reports a failure in a box. The registration functions at the end tie the dialog to its menu
 * action.
 */
#include "statements/ui/draprabatow.h"

#include "core/settings/multilangman.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "print/ui/txtprnpreview.h"
#include "statements/modzestawienia.h"
#include "statements/ui/kontrolkizestawien.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::statements {

namespace {

// Taking the array by reference lets the compiler deduce N, but nothing compares N with the number
// of texts. The two must match: a text too many would write past the array, one too few would
// leave a null button that wybrany() then dereferences. The first button starts checked, so a
// group begins with index 0 as its choice.
template <std::size_t N>
QGroupBox *grupa(QWidget *w, const QString &tytul, QRadioButton *(&przyciski)[N], std::initializer_list<const char *> teksty)
{
    auto *g = new QGroupBox(tytul, w);
    auto *bg = new QButtonGroup(g);
    auto *l = new QVBoxLayout(g);
    std::size_t i = 0;
    for (const char *t : teksty) {
        przyciski[i] = new QRadioButton(QString::fromUtf8(t), g);
        bg->addButton(przyciski[i]);
        l->addWidget(przyciski[i]);
        ++i;
    }
    przyciski[0]->setChecked(true);
    return g;
}

// The position in the array is the code of the choice: with "Ręcznie" checked in rbNadany the loop
// stops at i = 2 and returns 2. If nothing is checked the answer is 0, the same as for the first
// button.
int wybrany(QRadioButton *const *przyciski, int n)
{
    for (int i = 0; i < n; ++i)
        if (przyciski[i]->isChecked())
            return i;
    return 0;
}

} // namespace

TdRapRabatow::TdRapRabatow(QWidget *parent, QSqlDatabase db) : TfVxlForm(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Raport rabatów"));

    gbOd = new QGroupBox(QStringLiteral("&Od "), this);
    OkresZestawienia(gbOd, dtpDataOd, dtpCzasOd);
    gbDo = new QGroupBox(QStringLiteral("&Do"), this);
    OkresZestawienia(gbDo, dtpDataDo, dtpCzasDo);

    gbDokumenty = new QGroupBox(QStringLiteral("Do&kumenty"), this);
    {
        auto *l = new QVBoxLayout(gbDokumenty);
        // Holds the addresses of the member pointers, so the loop below fills the members
        // themselves. The order must follow teksty: i = 2 creates chkWZ and labels it with the WZ
        // text.
        QCheckBox **pola[] = {&chkFVPoj, &chkRW, &chkWZ, &chkParagony};
        const char *teksty[] = {"Faktury VAT - pojedyncze", "RW - rozchody wewnętrzne", "WZ - wydania na zewnątrz",
                                "Paragony"};
        for (int i = 0; i < 4; ++i) {
            *pola[i] = new QCheckBox(QString::fromUtf8(teksty[i]), gbDokumenty);
            (*pola[i])->setChecked(true);
            l->addWidget(*pola[i]);
        }
    }
    // The order of the texts in these three groups is the meaning of Typ, Nadany and Zakres in
    // Wybory(). "Wartościowy" is third here and so gives Typ 2; inserting or moving a text changes
    // the numbers the report receives.
    rgRabatProc = grupa(this, QStringLiteral("Typ"), rbRabatProc, {"Wszystkie", "Procentowy", "Wartościowy", "Od ceny bazowej"});
    rgNadany = grupa(this, QStringLiteral("Nadany"), rbNadany, {"Wszystkie", "Automatycznie", "Ręcznie"});
    rgSzukajODDO = grupa(this, QStringLiteral("Z zakresu"), rbSzukajODDO, {"-", "Procent", "Kwota"});
    neProcentRabatuOd = new TNumericEdit(rgSzukajODDO);
    neProcentRabatuDo = new TNumericEdit(rgSzukajODDO);
    // Both limits go under the radio buttons in the layout that grupa() gave the box, so the group
    // has to exist first. One pair of fields serves the percent and the amount alike.
    for (TNumericEdit *e : {neProcentRabatuOd, neProcentRabatuDo}) {
        e->setDecimals(2);
        e->clear();
        rgSzukajODDO->layout()->addWidget(e);
    }

    gbKasjer = new QGroupBox(QStringLiteral("Użytkownik"), this);
    loKasjer = new TDBLookupComboVelox(gbKasjer);
    loKasjer->setPlaceholderText(QStringLiteral("Wszyscy użytkownikcy"));
    (new QVBoxLayout(gbKasjer))->addWidget(loKasjer);
    chPozJestElemKompletu = new QCheckBox(QStringLiteral("Tylko pozycje wchodzące w skład kompletu"), this);

    acAutodata = AkcjaZestawienia(this, QStringLiteral("&Autodata"));
    acDrukuj = AkcjaZestawienia(this, QStringLiteral("D&rukuj"));
    acNaEkran = AkcjaZestawienia(this, QStringLiteral("Wyświetl"));
    bAutodata = PrzyciskZestawienia(this, acAutodata);
    bDrukuj = PrzyciskZestawienia(this, acDrukuj);
    bNaEkran = PrzyciskZestawienia(this, acNaEkran);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto *siatka = new QGridLayout;
    siatka->addWidget(gbOd, 0, 0);
    siatka->addWidget(gbDo, 0, 1);
    siatka->addWidget(gbDokumenty, 1, 0);
    siatka->addWidget(rgRabatProc, 1, 1);
    siatka->addWidget(rgNadany, 2, 0);
    siatka->addWidget(rgSzukajODDO, 2, 1);
    siatka->addWidget(gbKasjer, 3, 0, 1, 2);
    siatka->addWidget(chPozJestElemKompletu, 4, 0, 1, 2);
    auto *przyciski = PrzyciskiZestawienia(bAutodata, {bDrukuj, bNaEkran, bZamknij});
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(siatka);
    glowny->addLayout(przyciski);
    // The form's font now, so that the fixed size is the one it shows with.
    FormShow();
    glowny->setSizeConstraint(QLayout::SetFixedSize);

    // The slots hang on the actions, not on the buttons made from them; only the close button,
    // which has no action, is connected directly.
    connect(acAutodata, &QAction::triggered, this, &TdRapRabatow::autodata);
    connect(acDrukuj, &QAction::triggered, this, [this] { Wykonaj(true); });
    connect(acNaEkran, &QAction::triggered, this, [this] { Wykonaj(false); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // A change of choice toggles two buttons, so the slot runs twice. That does no harm, as
    // widokZakresu() just reads the current state of button 0.
    for (QRadioButton *r : rbSzukajODDO)
        connect(r, &QRadioButton::toggled, this, [this] { widokZakresu(); });

    quKasjerzy = new TVxlQuery(this);
    quKasjerzy->setSession(db);
    quKasjerzy->setSQL(QStringLiteral("select ID, concat(Nazwisko, ' ', Imie) as Nazwisko from Uzytkownik where Aktywny = 1"));
    quKasjerzy->setOrderBy(QStringLiteral("Nazwisko"), QStringLiteral("ID"));
    // An exception here leaves the constructor, so no dialog comes into being; the controls made
    // so far are children of the form and go with its base class.
    if (!quKasjerzy->Open())
        throw std::runtime_error("Nie można odczytać listy użytkowników.");
    loKasjer->setLookup(quKasjerzy, QStringLiteral("ID"), QStringLiteral("NAZWISKO"));

    OkresRaportuZestawienia(dtpDataOd, dtpCzasOd, dtpDataDo, dtpCzasDo, false);
    // Has to be called by hand: grupa() checked the first button before the signals were
    // connected, so no toggle reached the slot and the limits would start enabled beside "-".
    widokZakresu();
}

TdRapRabatow::~TdRapRabatow() = default;

void TdRapRabatow::widokZakresu()
{
    const bool zakres = !rbSzukajODDO[0]->isChecked();
    neProcentRabatuOd->setEnabled(zakres);
    neProcentRabatuDo->setEnabled(zakres);
}

void TdRapRabatow::autodata()
{
    OkresRaportuZestawienia(dtpDataOd, dtpCzasOd, dtpDataDo, dtpCzasDo, true);
}

TWyboryRapRabatow TdRapRabatow::Wybory() const
{
    TWyboryRapRabatow w;
    w.Od = QDateTime(dtpDataOd->date(), dtpCzasOd->time());
    w.Do = QDateTime(dtpDataDo->date(), dtpCzasDo->time());
    w.FVPoj = chkFVPoj->isChecked();
    w.RW = chkRW->isChecked();
    w.WZ = chkWZ->isChecked();
    w.Paragony = chkParagony->isChecked();
    // The counts passed here must equal the array sizes in the header, since wybrany() sees a bare
    // pointer.
    w.Typ = wybrany(rbRabatProc, 4);
    w.Nadany = wybrany(rbNadany, 3);
    w.Zakres = wybrany(rbSzukajODDO, 3);
    // The limits are copied even when Zakres is 0 and the fields are disabled, so it is Zakres
    // that tells whether a range was chosen.
    w.ZakresOd = neProcentRabatuOd->AsCurrency();
    w.ZakresDo = neProcentRabatuDo->AsCurrency();
    const QVariant klucz = loKasjer->KeyValue();
    // No chosen row becomes -1, meaning all users, while a row with key 17 gives 17.
    w.UserID = klucz.isValid() ? klucz.toInt() : -1;
    w.UserNazwa = loKasjer->currentText();
    w.PozJestElemKompletu = chPozJestElemKompletu->isChecked();
    return w;
}

void TdRapRabatow::Wykonaj(bool naDrukarke)
{
    TPSRapRabatow o = ZbierzOpcjeRapRabatow(Wybory());
    int wynik = 0;
    try {
        if (naDrukarke) {
            wynik = RapRabatowNaDrukarke(o);
        } else {
            // The callback holds this name by reference, so it has to run before
            // RapRabatowNaEkran() returns.
            const QString drukarka = SilnikZestawien().DrukarkaRaportow();
            wynik = RapRabatowNaEkran(o, [&](const QString &plik) {
                ShowTxtPrnPreview(QStringLiteral("Raport rabatów "), plik, {}, drukarka);
            });
        }
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
        // Failures come in two ways: an exception ends here, and a result code goes on to
        // BladWydrukuZestawienia(). Without this return the second would be called with the
        // initial 0 after an exception.
        return;
    }
    BladWydrukuZestawienia(this, wynik, naDrukarke);
}

void ZarejestrujRapRabatow(ActionOpeners &openers, const QSqlDatabase &db)
{
    // The handle is captured by value because the opener is kept and called long after this
    // function has returned; copies of a QSqlDatabase share one connection.
    openers.Register(QStringLiteral("acRaportRabatow"), [db](ActionCall &call) {
        // Closing it asks for its deletion; what the loop has not done yet is done here.
        QPointer<TdRapRabatow> d = new TdRapRabatow(call.host.mainWindow(), db);
        d->exec();
        // QPointer turns null once the dialog is destroyed, so this deletes either a living dialog
        // or nothing, and never the same one twice.
        delete d.data();
    });
}

ModuleRegistration RapRabatowUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujRapRabatow(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
