/*
 * Builds the options form in the constructor, turns its widgets into a TWyboryZZDR and back, and
 * hands the options made from that to the controller for printing. Wybory() is the single reading
 * of the form: loading the settings, saving them and printing go through it. The ids of the chosen
 * contractor and group live in KontrahID and KontrahGrupaID, while edKontrah shows just a name, so
 * zakres() and wybierzKontrahenta() have to keep ids and text in step. The combo boxes are filled
 * before the settings are read, because a stored key can be selected only among loaded rows. Ctrl
 * arrives after construction through SetControl(); until then printing does nothing.
 */
#include "statements/ui/fzzdr.h"

#include "contractors/ui/fgrupykontr.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "seams/reports/okresraportu.h"
#include "statements/ui/kontrolkirapsprz.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::statements {

namespace {

const QString kSekcjaZZDR = QStringLiteral("Ustawienia");

// The defaults carry Polish letters in UTF-8, so they are decoded with fromUtf8; a Latin-1
// conversion would garble them.
QString nZZDR(const char *klucz, const char *domyslny)
{
    return NapisZZDR(klucz, QString::fromUtf8(domyslny));
}

// Selects the row whose data is 'id'. For a key that is not in the list findData() gives -1, and
// the present row stays; passing -1 on to setCurrentIndex() would blank the box.
void naKlucz(QComboBox *c, qint32 id)
{
    const int i = c->findData(id);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// The key of the selected row, or 0 when nothing is selected, as in a list left empty by a failed
// query.
qint32 klucz(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

// An id without a row gives an empty name, not an error. Both callers run this inside a try that
// catches std::exception.
QString nazwaGrupy(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select gk_id, gk_nazwa from grupykontrah where gk_id = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("gk_nazwa")) : QString();
}

} // namespace

TSrodowiskoZZDR SrodowiskoProgramuZZDR()
{
    TSrodowiskoZZDR s;
    // Without the data module the session is a default QSqlDatabase, which is not a valid
    // connection.
    s.db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    s.OpcjeStacji = StationVars().OpcjeStacji;
    s.Ustawienia = UserRegAccess();
    // Without the global settings the flag keeps its default false, and the dialog then hides the
    // correction categories.
    if (TRegAccess *g = GlobalRegAccess())
        s.KorektySlowniki = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
    // The lambda holds its own copy of the session handle, since it outlives 's'; copies of a
    // QSqlDatabase refer to the same connection. '*id' is written only after the window is
    // accepted, so cancelling leaves the caller's value alone.
    s.WybierzKontrahenta = [db = s.db](QWidget *parent, qint32 *id) {
        contractors::TFWybKontrah w(parent, db);
        w.SetRodzKontr(6, 0, false);
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.KontrahID();
        return true;
    };
    s.WybierzGrupe = [db = s.db](QWidget *parent, qint32 *id) {
        // The settings are fetched at each call, not captured, so this returns false as long as
        // there are none.
        TRegAccess *g = GlobalRegAccess();
        if (!g)
            return false;
        contractors::TfGrupyKontr w(db, *g, parent);
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.GrupaKontrahID();
        return true;
    };
    return s;
}

TFZZDR::TFZZDR(TSrodowiskoZZDR srodowisko, QWidget *parent) : QWidget(parent), m_srodowisko(std::move(srodowisko))
{
    // close() deletes the object, so it must be created with new and must not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(nZZDR("sdlgszdrCaption", "Szczegółowe zestawienie dokumentów rozchodu"));

    gbOd = new QGroupBox(nZZDR("sgbOd", "&Od "), this);
    rapsprz::Okres(gbOd, deDataOd, teCzasOd, nZZDR("slData", "Data"), nZZDR("slCzas", "Czas"));
    gbDo = new QGroupBox(nZZDR("sgbDo", "&Do"), this);
    rapsprz::Okres(gbDo, deDataDo, teCzasDo, nZZDR("slData", "Data"), nZZDR("slCzas", "Czas"));

    gbDok = new QGroupBox(nZZDR("sgbDok", "Do&kumenty"), this);
    gbDok2 = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto *lDok = new QGridLayout(gbDok);
    auto *lDok2 = new QGridLayout(gbDok2);
    const QString szczeg = nZZDR("scbSzczegolowo", "Szczegółowo");
    // The index i is shared by RodzajeZZDR(), both check box arrays and the arrays of TWyboryZZDR,
    // so their order must agree. Kinds 0 to 23 go to the first box; the rest start again from row
    // 0 in the second, e.g. i = 25 lands in row 1 of gbDok2.
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        const TRodzajZZDR &r = RodzajeZZDR()[size_t(i)];
        QGroupBox *g = i < 24 ? gbDok : gbDok2;
        QGridLayout *l = i < 24 ? lDok : lDok2;
        cbRodzaj[i] = new QCheckBox(NapisZZDR(r.Klucz, QString::fromUtf8(r.Napis)), g);
        cbSzczegolowo[i] = new QCheckBox(szczeg, g);
        l->addWidget(cbRodzaj[i], i < 24 ? i : i - 24, 0);
        l->addWidget(cbSzczegolowo[i], i < 24 ? i : i - 24, 1);
    }

    gbPaliwa = new QGroupBox(nZZDR("sgbPaliwa", "&Paliwa"), this);
    cbPaliwo = new QCheckBox(nZZDR("scbPaliwo", "Pokaż paliwa"), gbPaliwa);
    cbKoszt = new QCheckBox(nZZDR("scbKoszt", "Pokaż &Koszt"), gbPaliwa);
    {
        auto *l = new QVBoxLayout(gbPaliwa);
        l->addWidget(cbPaliwo);
        l->addWidget(cbKoszt);
    }

    rgKontrahent = new QGroupBox(nZZDR("srgKontrahent", "Zestawienie z uwzględnieniem"), this);
    // The button ids are the positions in this list: 0 all, 1 one contractor, 2 one group, 3
    // without a group. zakres() and wybierzKontrahenta() test these numbers, so the order of the
    // texts must not change.
    m_kontrahent = rapsprz::Radio(rgKontrahent, rbKontrahent,
                         {nZZDR("srgKontrahentWszystkich", "wszystkich kontrahentów"),
                          nZZDR("srgKontrahentWybranego", "wybranego kontrahenta"),
                          QStringLiteral("wybranej grupy kontrahentów"), QStringLiteral("bez grupy kontrahentów")},
                         2);
    acKontrah = rapsprz::Akcja(this, QStringLiteral("..."), QString());
    bKontrah = rapsprz::Przycisk(rgKontrahent, acKontrah);
    edKontrah = new QLineEdit(rgKontrahent);
    edKontrah->setReadOnly(true);
    {
        // Radio() gave the group a QGridLayout, which makes the cast valid. Four texts in two
        // columns take (4 + 2 - 1) / 2 = 2 rows, so row 2 is the first free one.
        auto *l = static_cast<QGridLayout *>(rgKontrahent->layout());
        l->addWidget(edKontrah, 2, 0);
        l->addWidget(bKontrah, 2, 1, Qt::AlignLeft);
    }

    rgFormaPl = new QGroupBox(nZZDR("srgFormaPl", "&Formy płatności"), this);
    m_formaPl = rapsprz::Radio(rgFormaPl, rbFormaPl,
                      {nZZDR("srgFormaPlWszystkie", "wszystkie"), nZZDR("srgFormaPlWybrana", "wybrana")}, 2);
    lcbFormaPL = new QComboBox(rgFormaPl);
    // Two texts in two columns need (2 + 2 - 1) / 2 = 1 row, so the list goes into row 1 across
    // both columns. The users' group below is laid out the same way.
    static_cast<QGridLayout *>(rgFormaPl->layout())->addWidget(lcbFormaPL, 1, 0, 1, 2);

    rgUzytkownicy = new QGroupBox(QStringLiteral("&Użytkownicy"), this);
    m_uzytkownicy = rapsprz::Radio(rgUzytkownicy, rbUzytkownicy,
                          {nZZDR("srgUzytkownikWszystkich", "wszyskich użytkowników"),
                           nZZDR("srgUzytkownikWybranego", "wybranego użytkownika")},
                          2);
    lcbUzytkownik = new QComboBox(rgUzytkownicy);
    static_cast<QGridLayout *>(rgUzytkownicy->layout())->addWidget(lcbUzytkownik, 1, 0, 1, 2);

    rgWystawca = new QGroupBox(nZZDR("srgWystawca", "W&ystawca"), this);
    const bool wlasciciel = (m_srodowisko.OpcjeStacji & OpcjaDokumentyWlasciciela) != 0;
    m_wystawca = rapsprz::Radio(rgWystawca, rbWystawca,
                       {nZZDR("srgWystawcaAjent", "Ajent"),
                        wlasciciel ? QStringLiteral("ZELTO") : nZZDR("srgWystawcaCPN_ZELTO", "CPN")},
                       2);
    // The group is built even when it stays hidden, because Wybory() reads its checked button and
    // wczytajUstawienia() sets it in either case.
    rgWystawca->setVisible(wlasciciel);

    lKorekty = new QLabel(QStringLiteral("Kategoria korekty dla RN"), this);
    lcbCorrDict = new TDBCheckedComboBox(this);
    lcbCorrDict->setEmptyText(QStringLiteral("WSZYSTKIE KATEGORIE"));
    lcbCorrDict->setToolTip(QStringLiteral("Kategorie korekt jeśli nie wybrano to wszystkie"));
    lcbCorrDict->setMaxVisibleItems(15);
    // These names must match the columns id and name of the corr_dict query set further down.
    lcbCorrDict->setDataFieldName(QStringLiteral("id"));
    lcbCorrDict->setDisplayFieldName(QStringLiteral("name"));
    lKorekty->setBuddy(lcbCorrDict);

    const TMainTexts &t = MainTexts();
    acAutodata = rapsprz::Akcja(this, nZZDR("sbAutodata", "&Autodata"),
                       QStringLiteral("Ustawienie okresu raportu \nna podstawie raportów dobowych"));
    acNaEkran = rapsprz::Akcja(this, t.sDrukujNaEkran, QStringLiteral("Generuje wydruk\ni wyświetla go na ekranie"));
    acDrukuj = rapsprz::Akcja(this, t.sDrukuj, QStringLiteral("Genruje wydruk na drukarkę"));
    // Akcja() limits shortcuts to the widget and its children, so F9 prints only while the focus
    // is inside this dialog.
    acDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    acCancel = rapsprz::Akcja(this, t.sZamknij, QString());
    bAutodata = rapsprz::Przycisk(this, acAutodata);
    bNaEkran = rapsprz::Przycisk(this, acNaEkran);
    bDrukuj = rapsprz::Przycisk(this, acDrukuj);
    bZamknij = rapsprz::Przycisk(this, acCancel);

    auto *lewa = new QVBoxLayout;
    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    lewa->addLayout(okresy);
    lewa->addWidget(gbDok);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(gbDok2);
    prawa->addWidget(gbPaliwa);
    prawa->addWidget(rgKontrahent);
    prawa->addWidget(rgFormaPl);
    prawa->addWidget(rgUzytkownicy);
    prawa->addWidget(rgWystawca);
    prawa->addWidget(lKorekty);
    prawa->addWidget(lcbCorrDict);
    prawa->addStretch();
    auto *kolumny = new QHBoxLayout;
    kolumny->addLayout(lewa);
    kolumny->addLayout(prawa);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bAutodata);
    przyciski->addStretch();
    for (QPushButton *b : {bNaEkran, bDrukuj, bZamknij})
        przyciski->addWidget(b);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(kolumny);
    glowny->addLayout(przyciski);

    connect(acNaEkran, &QAction::triggered, this, [this] { drukuj(false); });
    connect(acDrukuj, &QAction::triggered, this, [this] { drukuj(true); });
    connect(acAutodata, &QAction::triggered, this, &TFZZDR::autodata);
    connect(acCancel, &QAction::triggered, this, &QWidget::close);
    connect(acKontrah, &QAction::triggered, this, &TFZZDR::wybierzKontrahenta);
    connect(m_kontrahent, &QButtonGroup::idClicked, this, &TFZZDR::zakres);
    connect(m_formaPl, &QButtonGroup::idClicked, this, &TFZZDR::widocznosc);
    connect(m_uzytkownicy, &QButtonGroup::idClicked, this, &TFZZDR::widocznosc);

    // One try covers all the lists: the first failure shows its message and leaves the later lists
    // empty, but the dialog still opens.
    try {
        if (m_srodowisko.KorektySlowniki) {
            m_korekty = new TVxlQuery(this);
            m_korekty->setSession(m_srodowisko.db);
            m_korekty->setSQL(QStringLiteral("select id, name, code, name fieldorder from corr_dict where active = 1"));
            lcbCorrDict->setDataSource(m_korekty);
            lcbCorrDict->RefreshData();
        }
        for (const TPozycjaListyMatSprz &f : CzytajFormyPlatnosciRapSprz(m_srodowisko.db))
            lcbFormaPL->addItem(f.Nazwa, f.ID);
        for (const TPozycjaListyMatSprz &u : CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::Uzytkownicy))
            lcbUzytkownik->addItem(u.Nazwa, u.ID);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, t.sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    lKorekty->setVisible(m_srodowisko.KorektySlowniki);
    lcbCorrDict->setVisible(m_srodowisko.KorektySlowniki);

    rapsprz::UstawOkres(deDataOd, teCzasOd, deDataDo, teCzasDo, false);
    // The initial kinds must be ticked before wczytajUstawienia(), which starts from the state of
    // the form. With no settings store it returns at once, and these ticks are what the user sees.
    const TWyboryZZDR poczatkowe = PoczatkoweWyboryZZDR();
    for (int i = 0; i < kRodzajowZZDR; ++i)
        cbRodzaj[i]->setChecked(poczatkowe.Rodzaje[size_t(i)]);
    wczytajUstawienia();
    // The groups are connected through idClicked, which is emitted for the user's clicks and not
    // for setChecked(). The state just loaded therefore has to be applied by hand, here and in
    // widocznosc().
    zakres();
    widocznosc();
}

TFZZDR::~TFZZDR() = default;

// Reads the whole form, hidden widgets included: FormaPlID and UzytkownikID hold the key of the
// selected row even when all forms or all users are chosen, so a reader must look at FormaPl and
// Uzytkownicy first.
TWyboryZZDR TFZZDR::Wybory() const
{
    TWyboryZZDR w;
    w.Od = QDateTime(deDataOd->date(), teCzasOd->time());
    w.Do = QDateTime(deDataDo->date(), teCzasDo->time());
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        w.Rodzaje[size_t(i)] = cbRodzaj[i]->isChecked();
        w.Szczegolowo[size_t(i)] = cbSzczegolowo[i]->isChecked();
    }
    w.Paliwo = cbPaliwo->isChecked();
    w.Koszt = cbKoszt->isChecked();
    // checkedId() is never -1 here, because Radio() checks the first button and an exclusive group
    // keeps one checked.
    w.Kontrahent = m_kontrahent->checkedId();
    w.Wystawca = m_wystawca->checkedId();
    w.FormaPl = m_formaPl->checkedId();
    w.FormaPlID = klucz(lcbFormaPL);
    w.Uzytkownicy = m_uzytkownicy->checkedId();
    w.UzytkownikID = klucz(lcbUzytkownik);
    w.KontrahID = KontrahID;
    w.KontrahGrupaID = KontrahGrupaID;
    w.KorektySlowniki = m_srodowisko.KorektySlowniki;
    // Without the dictionary lcbCorrDict has no data source, so it is not asked for its items.
    w.KorektyID = m_srodowisko.KorektySlowniki ? lcbCorrDict->GetCheckedDataItemsStr() : QString();
    return w;
}

void TFZZDR::wczytajUstawienia()
{
    TRegAccess *u = m_srodowisko.Ustawienia;
    if (!u)
        return;
    // A value that was never stored is read as an empty string.
    const auto czytaj = [u](const char *nazwa) {
        const QString n = QString::fromLatin1(nazwa);
        return u->ValueExists(kSekcjaZZDR, n) ? u->ReadString(kSekcjaZZDR, n, QString(), true) : QString();
    };
    TUstawieniaZZDR z{czytaj("ZZDSDok"), czytaj("ZZDSDokS"), czytaj("ZZDS")};
    // Decoding starts from the present choices, not from a blank TWyboryZZDR, so the form's own
    // values are the starting point for what gets written back below.
    TWyboryZZDR w = Wybory();
    OdczytajUstawieniaZZDR(z, w);
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        cbRodzaj[i]->setChecked(w.Rodzaje[size_t(i)]);
        cbSzczegolowo[i]->setChecked(w.Szczegolowo[size_t(i)]);
    }
    cbPaliwo->setChecked(w.Paliwo);
    cbKoszt->setChecked(w.Koszt);
    // Wybierz() ignores a number that has no button, so an out-of-range stored value leaves the
    // present choice.
    rapsprz::Wybierz(m_kontrahent, w.Kontrahent);
    rapsprz::Wybierz(m_wystawca, w.Wystawca);
    rapsprz::Wybierz(m_formaPl, w.FormaPl);
    naKlucz(lcbFormaPL, w.FormaPlID);
    rapsprz::Wybierz(m_uzytkownicy, w.Uzytkownicy);
    // The stored user is selected only if the choice was limited to one user; the form of payment
    // above is selected regardless.
    if (w.Uzytkownicy != 0)
        naKlucz(lcbUzytkownik, w.UzytkownikID);
}

void TFZZDR::zapiszUstawienia()
{
    TRegAccess *u = m_srodowisko.Ustawienia;
    if (!u)
        return;
    const TUstawieniaZZDR z = ZakodujUstawieniaZZDR(Wybory());
    // std::pair deduces its types as if from by-value arguments, so names of different lengths all
    // become const char * and the list has one element type.
    for (const auto &[nazwa, wartosc] : {std::pair{"ZZDSDok", z.ZZDSDok}, std::pair{"ZZDSDokS", z.ZZDSDokS},
                                         std::pair{"ZZDS", z.ZZDS}}) {
        const QString n = QString::fromLatin1(nazwa);
        if (!u->WriteString(kSekcjaZZDR, n, wartosc))
            u->WriteString(kSekcjaZZDR, n, wartosc); // once more, as the settings store asks
    }
}

// Runs after a click on the contractor range and once at the end of the constructor. It passes the
// range and both ids through ZakresKontrahentaZZDR() and takes the ids back, so the rule for which
// id goes with which range stays outside the dialog.
void TFZZDR::zakres()
{
    TWyboryZZDR w;
    w.Kontrahent = m_kontrahent->checkedId();
    w.KontrahID = KontrahID;
    w.KontrahGrupaID = KontrahGrupaID;
    ZakresKontrahentaZZDR(w);
    KontrahID = w.KontrahID;
    KontrahGrupaID = w.KontrahGrupaID;
    edKontrah->clear();
    // Only a group's name is looked up again here; a contractor's name is written by
    // wybierzKontrahenta() alone.
    if (KontrahGrupaID != 0) {
        try {
            edKontrah->setText(nazwaGrupy(m_srodowisko.db, KontrahGrupaID));
        } catch (const std::exception &e) {
            prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
        }
    }
    // Range 0 takes all contractors and needs no field or button; ranges 1, 2 and 3 each need a
    // choice.
    const bool jest = w.Kontrahent != 0;
    edKontrah->setVisible(jest);
    bKontrah->setVisible(jest);
}

// Hiding a list does not clear its selection, so switching to "all" and back brings the earlier
// row up again.
void TFZZDR::widocznosc()
{
    lcbFormaPL->setVisible(m_formaPl->checkedId() == 1);
    lcbUzytkownik->setVisible(m_uzytkownicy->checkedId() == 1);
}

// One button serves both choosers, and the checked range decides which opens. Each gets the
// present id through a local copy, and the field changes only when the chooser returns true. The
// functions are tested first, since calling an empty std::function throws.
void TFZZDR::wybierzKontrahenta()
{
    const int zakres = m_kontrahent->checkedId();
    try {
        if (zakres == 1) {
            qint32 id = KontrahID;
            if (m_srodowisko.WybierzKontrahenta && m_srodowisko.WybierzKontrahenta(this, &id)) {
                KontrahID = id;
                edKontrah->setText(NazwaSkrKontrahentaMatSprz(m_srodowisko.db, id));
            }
        } else if (zakres == 2 || zakres == 3) {
            qint32 id = KontrahGrupaID;
            if (m_srodowisko.WybierzGrupe && m_srodowisko.WybierzGrupe(this, &id)) {
                KontrahGrupaID = id;
                edKontrah->setText(nazwaGrupy(m_srodowisko.db, id));
            }
        }
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TFZZDR::autodata()
{
    rapsprz::UstawOkres(deDataOd, teCzasOd, deDataDo, teCzasDo, true);
}

// The choices are read once, so the checks and the printed options describe the same state of the
// form.
void TFZZDR::drukuj(bool naDrukarke)
{
    if (!Ctrl)
        return;
    const auto w = Wybory();
    TPSZZDS o = OpcjeZZDR(w);
    // Wydruk() calls the lambda before it returns, so the captured references to 'o' and
    // 'naDrukarke' are still alive. A refused check gives false and saves nothing; an output that
    // throws is reported inside Wydruk(), which still gives true, so the settings are saved.
    if (rapsprz::Wydruk(this, SprawdzWyboryZZDR(w), [&] { naDrukarke ? Ctrl->NaDrukarke(&o) : Ctrl->NaEkran(&o); }))
        zapiszUstawienia();
}

} // namespace vask::statements
