/*
 * Collects the options of the premium-goods report and prints or previews it. The constructor
 * builds the controls, opens the lists of users and articles and suggests a period. Drukuj() is
 * the one path to the output: it checks the options, takes them from the widgets into a TPSRapPrem
 * and gives that to WydrukRapPrem through the printer or preview helper. The window stays open
 * between runs, so it is disabled while one is going on.
 */
#include "statements/ui/fmatpremiowany.h"

#include "core/settings/multilangman.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "print/ui/txtprnpreview.h"
#include "statements/modzestawienia.h"
#include "statements/ui/kontrolkizestawien.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace vask::statements {

namespace {

// A list of key and shown name, no row chosen (the empty text: all).
TVxlQuery *lista(QObject *wlasciciel, const QSqlDatabase &db, TDBLookupComboVelox *c, const QString &sql,
                 const QString &klucz, const QString &nazwa, const QString &pusty)
{
    // The query belongs to wlasciciel, here the form, and so lives as long as the combo box that
    // shows its rows.
    auto *q = new TVxlQuery(wlasciciel);
    q->setSession(db);
    q->setSQL(sql);
    // Opened before it is given to the combo box. A failure throws out of the form's constructor,
    // so the window never opens with a list missing.
    if (!q->Open())
        throw std::runtime_error("Nie można odczytać listy.");
    c->setLookup(q, klucz, nazwa);
    c->setPlaceholderText(pusty);
    return q;
}

qint32 klucz(const TDBLookupComboVelox *c)
{
    const QVariant k = c->KeyValue();
    // No chosen row becomes 0, which stands for all in both lists of this report. The discounts
    // dialog uses -1 for the same case, so the two conventions must not be mixed.
    return k.isValid() ? k.toInt() : 0;
}

} // namespace

TFMatPremiowany::TFMatPremiowany(QWidget *parent, QSqlDatabase db) : TfVxlForm(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zestawienie sprzedaży towarów premiowanych"));
    gbOd = new QGroupBox(QStringLiteral("&Od "), this);
    OkresZestawienia(gbOd, deDataOd, teCzasOd);
    gbDo = new QGroupBox(QStringLiteral("&Do"), this);
    OkresZestawienia(gbDo, deDataDo, teCzasDo);
    gbDokumenty = new QGroupBox(QStringLiteral("&Dokumenty"), this);
    cbFV = new QCheckBox(QStringLiteral("Faktury VAT, WZ"), gbDokumenty);
    cbParagony = new QCheckBox(QStringLiteral("Paragony"), gbDokumenty);
    // Both kinds start checked, since SprawdzOpcje() turns down a report with no document kind.
    cbFV->setChecked(true);
    cbParagony->setChecked(true);
    {
        auto *l = new QVBoxLayout(gbDokumenty);
        l->addWidget(cbFV);
        l->addWidget(cbParagony);
    }
    gbPolecajacy = new QGroupBox(QStringLiteral("&Polecający"), this);
    cmbUzytkownik = new TDBLookupComboVelox(gbPolecajacy);
    (new QVBoxLayout(gbPolecajacy))->addWidget(cmbUzytkownik);
    gbTowary = new QGroupBox(QStringLiteral("&Towary"), this);
    cmbPozTow = new TDBLookupComboVelox(gbTowary);
    bCancel = new QToolButton(gbTowary);
    bCancel->setText(QStringLiteral("X"));
    bCancel->setToolTip(QStringLiteral("Wszystkie towary premiowane"));
    {
        auto *l = new QHBoxLayout(gbTowary);
        l->addWidget(cmbPozTow, 1);
        l->addWidget(bCancel);
    }
    gbSort = new QGroupBox(QStringLiteral("Sortowanie raportu"), this);
    cmbSort = new QComboBox(gbSort);
    // The order of the items is tied to WypelnijOpcje(), where index 1, articles before users,
    // becomes Sortowanie 1.
    cmbSort->addItems({QStringLiteral("Polecający, Towary"), QStringLiteral("Towary, Polecający")});
    (new QVBoxLayout(gbSort))->addWidget(cmbSort);
    cbZbiorczo = new QCheckBox(QStringLiteral("Zbiorczo"), this);

    acAutodata = AkcjaZestawienia(this, QStringLiteral("&Autodata"));
    acDrukuj = AkcjaZestawienia(this, QStringLiteral("D&rukuj"));
    acNaEkran = AkcjaZestawienia(this, QStringLiteral("Drukuj na &ekran"));
    bAutodata = PrzyciskZestawienia(this, acAutodata);
    bDrukuj = PrzyciskZestawienia(this, acDrukuj);
    bNaEkran = PrzyciskZestawienia(this, acNaEkran);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto *siatka = new QGridLayout;
    siatka->addWidget(gbOd, 0, 0);
    siatka->addWidget(gbDo, 0, 1);
    siatka->addWidget(gbDokumenty, 1, 0);
    siatka->addWidget(gbSort, 1, 1);
    siatka->addWidget(gbPolecajacy, 2, 0, 1, 2);
    siatka->addWidget(gbTowary, 3, 0, 1, 2);
    siatka->addWidget(cbZbiorczo, 4, 0, 1, 2);
    auto *przyciski = PrzyciskiZestawienia(bAutodata, {bDrukuj, bNaEkran, bZamknij});
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(siatka);
    glowny->addLayout(przyciski);
    // The form's font now, so that the layout is the one it shows with.
    FormShow();

    connect(acAutodata, &QAction::triggered, this, &TFMatPremiowany::autodata);
    connect(acDrukuj, &QAction::triggered, this, [this] { Drukuj(true); });
    connect(acNaEkran, &QAction::triggered, this, [this] { Drukuj(false); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Index -1 is Qt's "no item": it drops the chosen article and brings the placeholder for all
    // premium goods back. The list itself has no row for that, hence the button.
    connect(bCancel, &QToolButton::clicked, this, [this] { cmbPozTow->setCurrentIndex(-1); });

    // The lists come after the combo boxes they fill. Sorting by the two separate columns orders
    // people by surname and then by first name, whatever the joined text looks like.
    qUzytkownicy = lista(this, db, cmbUzytkownik,
                         QStringLiteral("select concat(Nazwisko, ' ', Imie) as NazwiskoImie, ID as UzytkownikID"
                                        " from Uzytkownik where Aktywny = 1 order by Nazwisko, Imie"),
                         QStringLiteral("UZYTKOWNIKID"), QStringLiteral("NAZWISKOIMIE"), QStringLiteral("-- Wszyscy --"));
    qPozTow = lista(this, db, cmbPozTow,
                    QStringLiteral("select ID as PozTowID, Nazwa from PozTow where Aktywny = 1 order by Nazwa"),
                    QStringLiteral("POZTOWID"), QStringLiteral("NAZWA"), QStringLiteral("-- Wszystkie premiowane --"));

    // The same helper serves the Autodata action, which passes true as the last argument where the
    // opening of the form passes false.
    OkresRaportuZestawienia(deDataOd, teCzasOd, deDataDo, teCzasDo, false);
}

TFMatPremiowany::~TFMatPremiowany() = default;

void TFMatPremiowany::autodata()
{
    OkresRaportuZestawienia(deDataOd, teCzasOd, deDataDo, teCzasDo, true);
}

bool TFMatPremiowany::SprawdzOpcje()
{
    // Checks a fresh set of options made just for this purpose; Drukuj() collects them again, and
    // as nothing runs between the two when the check passes, both sets are the same.
    const QString blad = SprawdzOpcjeRapPrem(WypelnijOpcje());
    if (blad.isEmpty())
        return true;
    prompt().message(this, Prompt::Critical, QStringLiteral("Informacja"), blad, Prompt::Ok);
    return false;
}

TPSRapPrem TFMatPremiowany::WypelnijOpcje() const
{
    TPSRapPrem o;
    o.DataOd = QDateTime(deDataOd->date(), teCzasOd->time());
    o.DataDo = QDateTime(deDataDo->date(), teCzasDo->time());
    o.Faktury = cbFV->isChecked();
    o.Paragony = cbParagony->isChecked();
    o.PolecajacyID = klucz(cmbUzytkownik);
    o.PozTowID = klucz(cmbPozTow);
    // Anything but index 1 gives 0, so an empty choice, index -1, also falls back to sorting by
    // users first.
    o.Sortowanie = cmbSort->currentIndex() == 1 ? 1 : 0;
    o.Zbiorczo = cbZbiorczo->isChecked();
    return o;
}

void TFMatPremiowany::Drukuj(bool naDrukarke)
{
    // Comes before the window is disabled, so this early return has nothing to undo.
    if (!SprawdzOpcje())
        return;
    TPSRapPrem o = WypelnijOpcje();
    int wynik = 0;
    // Keeps a second click from starting another run while this one works. Both ways out below
    // must enable the window again, or it would stay open with even its close button dead.
    setEnabled(false);
    try {
        if (naDrukarke) {
            // The fill function and the address of its options travel together, so o must stay in
            // place until the call returns; as a local of this method it does.
            wynik = WydrukNaDrukarkeRaportow(WydrukRapPrem, &o, QStringLiteral("MatSprz"));
        } else {
            const QString drukarka = SilnikZestawien().DrukarkaRaportow();
            wynik = WydrukDoPodgladu(WydrukRapPrem, &o, [&](const QString &plik) {
                // The printer's name is captured by reference, so the preview has to be opened
                // within the WydrukDoPodgladu() call.
                ShowTxtPrnPreview(QStringLiteral("Podgląd wydruku"), plik, {}, drukarka);
            });
        }
    } catch (const std::exception &e) {
        setEnabled(true);
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
        // Leaves before the result is looked at: after an exception wynik still holds its initial
        // 0 and says nothing about the run.
        return;
    }
    setEnabled(true);
    // A failed fill is told on the screen as on the printer.
    BladWydrukuZestawienia(this, wynik, naDrukarke);
}

void ZarejestrujRapPrem(ActionOpeners &openers, const QSqlDatabase &db)
{
    // The connection handle is copied into the opener and again into the inner function, so
    // neither depends on the db argument, which may be gone when the menu is used.
    openers.Register(QStringLiteral("acRapPrem"), [db](ActionCall &call) {
        OpenWindowOnce(call, [db](QWidget *parent) { return new TFMatPremiowany(parent, db); });
    });
}

ModuleRegistration RapPremUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujRapPrem(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
