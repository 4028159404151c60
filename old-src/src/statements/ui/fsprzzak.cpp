/*
 * Lays out the choices of a sales statement at purchase or sales prices, keeps them in the user's
 * settings and turns them into print options. The constructor builds the widgets and opens four
 * lists before it restores the saved choices, because restoring looks for rows in those lists. The
 * selected rows live in the lists themselves: one combo box is switched between them as the
 * criterion changes, and Wybory reads the current row of each. Printing goes through GetPrnSource,
 * which checks the choices, saves them and fills PrnSource. The window is reached through the
 * action acSprzZak, registered at the end.
 */
#include "statements/ui/fsprzzak.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vask::statements {

namespace {

const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kSprzZakCeny = QStringLiteral("SprzZakCeny");

// Creates one radio button per caption and stores it in the caller's array. A button's position is
// the value that wybrany returns and the settings keep, so reordering the captions changes what
// saved settings mean. N comes from the array, and teksty must hold at least that many entries.
template <std::size_t N>
QGroupBox *grupa(QWidget *rodzic, const QString &tytul, QRadioButton *(&przyciski)[N], const QStringList &teksty)
{
    auto *g = new QGroupBox(tytul, rodzic);
    auto *bg = new QButtonGroup(g);
    auto *l = new QVBoxLayout(g);
    for (std::size_t i = 0; i < N; ++i) {
        przyciski[i] = new QRadioButton(teksty[qsizetype(i)], g);
        bg->addButton(przyciski[i], int(i));
        l->addWidget(przyciski[i]);
    }
    przyciski[0]->setChecked(true);
    return g;
}

// The position of the checked button. The final 0 is a fallback equal to the first choice, which
// grupa checks at the start.
template <std::size_t N>
quint32 wybrany(QRadioButton *const (&przyciski)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (przyciski[i]->isChecked())
            return quint32(i);
    return 0;
}

// An index past the end picks the last button instead of reading outside the array: with two
// buttons, a stored 7 checks button 1.
template <std::size_t N>
void wybierz(QRadioButton *const (&przyciski)[N], quint32 i)
{
    przyciski[i < N ? i : N - 1]->setChecked(true);
}

// The table name is put into the SQL text because a name cannot be bound as a parameter; callers
// pass literals. Inactive rows are left out, so a saved id whose row has since been deactivated is
// not found again. A failed Open throws, which ends the construction of the window.
TVxlQuery *lista(QObject *wlasciciel, const QSqlDatabase &db, const char *tabela)
{
    auto *q = new TVxlQuery(wlasciciel);
    q->setSession(db);
    q->setSQL(QStringLiteral("select ID, Nazwa from %1 where Aktywny <> 0 order by Nazwa").arg(QLatin1String(tabela)));
    if (!q->Open())
        throw std::runtime_error("Nie można odczytać listy.");
    return q;
}

// The list's current row's id; 0 without one.
quint32 biezacyID(const TVxlQuery *q)
{
    // A negative row or column means there is nothing to read. The 0 returned then is the value
    // that przejdzDo ignores on restoring.
    const int row = q->currentRow();
    const int kolumna = q->fieldIndex(QStringLiteral("ID"));
    if (row < 0 || kolumna < 0)
        return 0;
    return q->data(q->index(row, kolumna)).toUInt();
}

void przejdzDo(TVxlQuery *q, quint32 id)
{
    // A list without the row stays where it is.
    if (id != 0)
        q->Locate(QStringLiteral("ID"), qint32(id), {});
}

} // namespace

TfSprzZak::TfSprzZak(QSqlDatabase db, QWidget *parent) : TfMain(parent), m_db(std::move(db))
{
    const TMainTexts t = MainTexts();
    setWindowTitle(QStringLiteral("Zestawienie sprzedaży w cenach zakupu lub sprzedaży"));
    acZamknij->setText(t.sZamknij);
    acDrukNaEkran->setText(t.sDrukujNaEkran);
    acDruk->setText(t.sDrukuj);
    acAutodata->setText(t.sAutodata);
    btnZamknij->setText(t.sZamknij);
    btnNaEkran->setText(t.sDrukujNaEkran);
    btnDruk->setText(t.sDrukuj);
    btnAutodata->setText(t.sAutodata);

    gbDokumenty = new QGroupBox(QStringLiteral("Do&kumenty"), this);
    {
        auto *l = new QVBoxLayout(gbDokumenty);
        // Fields and captions are paired by index. The array holds addresses of the members, since
        // the loop creates the boxes and stores them there.
        QCheckBox **pola[] = {&cbFVPoj, &cbFVZb, &cbWZ, &cbRW, &cbParagony, &cbRN};
        const char *teksty[] = {"Faktury VAT - pojedyncze", "Faktury VAT - zbiorcze", "WZ - wydania na zewnątrz",
                                "RW - rozchody wewnętrzne", "Paragony", "Rozchody nadzwyczajne"};
        for (int i = 0; i < 6; ++i) {
            *pola[i] = new QCheckBox(QString::fromUtf8(teksty[i]), gbDokumenty);
            l->addWidget(*pola[i]);
        }
        cbParagony->setChecked(true);
    }
    rgFVPar = grupa(this, QStringLiteral("&Uwzględnij"), rbFVPar,
                    {QStringLiteral("Paragony z których FV"), QStringLiteral("FV z paragonów")});
    // The positions are used as numbers elsewhere: 5, 6, 7 and 9 each bring up a list in
    // listaKryterium, and 8 shows the type check boxes in widokKryterium.
    rgPozTow = grupa(this, QStringLiteral("&Pozycje towarowe"), rbPozTow,
                     {QStringLiteral("Wszystkie wg nazwy"), QStringLiteral("Wszystkie wg indeksu tow."),
                      QStringLiteral("Wszystkie wg nr rejestracyjnego"), QStringLiteral("Wszystkie wg grup ajenta"),
                      QStringLiteral("Wszystkie wg grup właściciela"), QStringLiteral("Wybrany dział ajenta"),
                      QStringLiteral("Wybrana grupa ajenta"), QStringLiteral("Wybrana grupa właściciela"),
                      QStringLiteral("Wybrane typy"), QStringLiteral("Wybrana pozycja towarowa")});
    gbTypPozTow = new QGroupBox(QStringLiteral("&Typy pozycji towarowych"), this);
    {
        auto *l = new QVBoxLayout(gbTypPozTow);
        QCheckBox **pola[] = {&cbPaliwo, &cbArtykul, &cbPPN, &cbUsluga};
        const char *teksty[] = {"Paliwo", "Artykuły", "PPN", "Usługi"};
        for (int i = 0; i < 4; ++i) {
            *pola[i] = new QCheckBox(QString::fromUtf8(teksty[i]), gbTypPozTow);
            (*pola[i])->setChecked(true);
            l->addWidget(*pola[i]);
        }
    }
    lWybrany = new QLabel(this);
    // Shared by all four lists; widokKryterium attaches the one that fits the criterion.
    lcbWybrany = new TDBLookupComboVelox(this);
    lWybrany->setBuddy(lcbWybrany);
    rgKontrahent = grupa(this, QStringLiteral("Ze&stawienie dla"), rbKontrahent,
                         {QStringLiteral("wszystkich kontrahentów"), QStringLiteral("wybranego kontrahenta")});
    acKontrahent = new QAction(QStringLiteral("&Kontrahnet"), this);
    bKontrahent = new QPushButton(acKontrahent->text(), rgKontrahent);
    edKontrah = new QLineEdit(rgKontrahent);
    edKontrah->setReadOnly(true);
    {
        auto *l = new QHBoxLayout;
        l->addWidget(edKontrah, 1);
        l->addWidget(bKontrahent);
        // The cast holds because grupa gives its box a QVBoxLayout.
        static_cast<QVBoxLayout *>(rgKontrahent->layout())->addLayout(l);
    }
    rgZakup = grupa(this, QStringLiteral("Ze&stawienie w"), rbZakup,
                    {QStringLiteral("cenach zakupu netto"), QStringLiteral("cenach sprzedaży brutto")});

    auto *opcje = new QGridLayout;
    opcje->addWidget(gbDokumenty, 0, 0);
    opcje->addWidget(rgPozTow, 0, 1, 3, 1);
    opcje->addWidget(rgFVPar, 1, 0);
    opcje->addWidget(rgZakup, 2, 0);
    opcje->addWidget(gbTypPozTow, 3, 1);
    opcje->addWidget(lWybrany, 4, 0, 1, 2);
    opcje->addWidget(lcbWybrany, 5, 0, 1, 2);
    opcje->addWidget(rgKontrahent, 6, 0, 1, 2);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertLayout(1, opcje);

    connect(bKontrahent, &QPushButton::clicked, acKontrahent, &QAction::trigger);
    connect(acKontrahent, &QAction::triggered, this, &TfSprzZak::wybierzKontrahenta);
    // A change toggles two buttons, the old one off and the new one on; reacting to the latter
    // alone refreshes the view once.
    for (QRadioButton *r : rbPozTow)
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                widokKryterium();
        });
    // With two exclusive buttons, the first one toggles at every change in either direction, so
    // one connection is enough.
    connect(rbKontrahent[0], &QRadioButton::toggled, this, [this] { widokKontrahenta(); });

    squDzialy = lista(this, m_db, "DzialyPozTow");
    squGrupyAjenta = lista(this, m_db, "GrupyPozTow");
    squGrupyWl = lista(this, m_db, "GrupyPozTowWW");
    squPozTow = lista(this, m_db, "PozTow");

    // Returns 0 when the picker is cancelled, which wybierzKontrahenta takes as keeping the
    // present contractor. The session is captured by value, so the function does not reach into
    // the dialog for it.
    WybierzKontrahenta = [db = m_db](QWidget *rodzic, qint32 biezacy) -> qint32 {
        contractors::TFWybKontrah w(rodzic, db);
        w.SetKontrahID(biezacy);
        return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
    };
    OdczytajUstawienia();
    // Called explicitly because toggled is emitted only on a change: with the default buttons
    // still checked, restoring would not have set up these views.
    widokKryterium();
    widokKontrahenta();
}

TfSprzZak::~TfSprzZak() = default;

// The list behind the chosen criterion, or null when the criterion needs no single row, as for the
// "all" choices and for the types.
TVxlQuery *TfSprzZak::listaKryterium() const
{
    switch (wybrany(rbPozTow)) {
    case 5: return squDzialy;
    case 6: return squGrupyAjenta;
    case 7: return squGrupyWl;
    case 9: return squPozTow;
    default: return nullptr;
    }
}

void TfSprzZak::widokKryterium()
{
    const quint32 k = wybrany(rbPozTow);
    gbTypPozTow->setVisible(k == 8);
    TVxlQuery *l = listaKryterium();
    lWybrany->setVisible(l != nullptr);
    lcbWybrany->setVisible(l != nullptr);
    if (!l)
        return;
    lWybrany->setText(k == 5   ? QStringLiteral("W&ybrany dział")
                      : k == 6 ? QStringLiteral("W&ybrana grupa ajenta")
                      : k == 7 ? QStringLiteral("W&ybrana grupa właściciela")
                               : QStringLiteral("W&ybrana pozycja towarowa"));
    // The combo follows the list's current row and moves it when changed.
    const int biezacy = l->currentRow();
    // The row was read before this call and is set again after it, so each list keeps its own
    // selection when the criterion changes and comes back.
    lcbWybrany->setLookup(l, QStringLiteral("ID"), QStringLiteral("NAZWA"));
    lcbWybrany->setCurrentIndex(biezacy);
}

void TfSprzZak::widokKontrahenta()
{
    // Only the view changes. KontrahentID is kept while hidden, so switching back shows the same
    // contractor.
    const bool jeden = rbKontrahent[1]->isChecked();
    edKontrah->setVisible(jeden);
    bKontrahent->setVisible(jeden);
    // A disabled QAction ignores trigger(), so the picker stays closed by this route even apart
    // from the hidden button.
    acKontrahent->setEnabled(jeden);
}

void TfSprzZak::wybierzKontrahenta()
{
    if (!WybierzKontrahenta)
        return;
    const qint32 id = WybierzKontrahenta(this, KontrahentID);
    if (id > 0)
        UstawKontrahenta(id);
}

// The id is stored whether or not a row is found; without one the name field is left empty.
void TfSprzZak::UstawKontrahenta(qint32 id)
{
    KontrahentID = id;
    db::SqlQuery q(m_db, QStringLiteral("select ID, Nazwa, NazwaSkr from Kontrahent where ID = :pID"));
    q.bind(QStringLiteral(":pID"), id).run();
    edKontrah->setText(q.next() ? q.text(QStringLiteral("NazwaSkr")) : QString());
}

TWyborySprzZak TfSprzZak::Wybory() const
{
    TWyborySprzZak w;
    w.Dokumenty = 0;
    // The order gives the bits: cbFVPoj is bit 0 and cbRN bit 5, so cbFVZb with cbParagony gives 2
    // + 16 = 18. OdczytajUstawienia must list the boxes in the same order.
    QCheckBox *const dokumenty[] = {cbFVPoj, cbFVZb, cbWZ, cbRW, cbParagony, cbRN};
    for (int i = 0; i < 6; ++i)
        if (dokumenty[i]->isChecked())
            w.Dokumenty |= 1u << i;
    w.FVPar = wybrany(rbFVPar);
    w.Kontrahent = wybrany(rbKontrahent);
    w.KontrahentID = quint32(KontrahentID);
    w.PozTow = wybrany(rbPozTow);
    // A bit mask of its own: cbPaliwo with cbPPN gives 1 + 4 = 5, and no box checked gives 0.
    w.Typy = (cbPaliwo->isChecked() ? 1 : 0) | (cbArtykul->isChecked() ? 2 : 0) | (cbPPN->isChecked() ? 4 : 0)
        | (cbUsluga->isChecked() ? 8 : 0);
    // All four ids are taken whatever the criterion is, so saving also keeps the selections of
    // lists that are not shown.
    w.PozTowID = biezacyID(squPozTow);
    w.DzialID = biezacyID(squDzialy);
    w.GrupaID = biezacyID(squGrupyAjenta);
    w.GrupaWlID = biezacyID(squGrupyWl);
    w.Zakup = wybrany(rbZakup);
    return w;
}

void TfSprzZak::OdczytajUstawienia()
{
    TRegAccess *u = UserRegAccess();
    if (!u)
        return;
    const QString tekst = u->ReadString(kUstawienia, kSprzZakCeny, QString());
    // Nothing saved yet: the defaults set by the constructor stay.
    if (tekst.isEmpty())
        return;
    const TWyborySprzZak w = OdczytajSprzZak(tekst);
    QCheckBox *const dokumenty[] = {cbFVPoj, cbFVZb, cbWZ, cbRW, cbParagony, cbRN};
    for (int i = 0; i < 6; ++i)
        dokumenty[i]->setChecked((w.Dokumenty & (1u << i)) != 0);
    wybierz(rbFVPar, w.FVPar);
    wybierz(rbKontrahent, w.Kontrahent);
    wybierz(rbPozTow, w.PozTow);
    cbPaliwo->setChecked(w.Typy & 1);
    cbPPN->setChecked(w.Typy & 4);
    cbArtykul->setChecked(w.Typy & 2);
    cbUsluga->setChecked(w.Typy & 8);
    // If the criterion changed above, widokKryterium has already run with the rows from before.
    // The constructor's later call brings the combo to the rows found here.
    przejdzDo(squPozTow, w.PozTowID);
    przejdzDo(squDzialy, w.DzialID);
    przejdzDo(squGrupyAjenta, w.GrupaID);
    przejdzDo(squGrupyWl, w.GrupaWlID);
    wybierz(rbZakup, w.Zakup);
    // An id of 0 means no contractor was saved, so no query is made for it.
    if (w.KontrahentID != 0)
        UstawKontrahenta(qint32(w.KontrahentID));
}

// Writes the text that OdczytajUstawienia decodes; without a settings object the choices are
// simply not kept.
void TfSprzZak::ZapiszUstawienia()
{
    if (TRegAccess *u = UserRegAccess())
        u->WriteString(kUstawienia, kSprzZakCeny, ZakodujSprzZak(Wybory()));
}

// On false both output parameters are left untouched and nothing is saved.
bool TfSprzZak::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    const TWyborySprzZak w = Wybory();
    const QString ostrzezenie = SprawdzWyborySprzZak(w);
    if (!ostrzezenie.isEmpty()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), ostrzezenie, Prompt::Ok);
        return false;
    }
    // Saved at every printout, also one that fails.
    ZapiszUstawienia();
    // The options go into a member because the caller gets their address and uses it after this
    // method returns; a local would be gone by then. The next successful call overwrites them.
    PrnSource = ZbierzOpcjeSprzZak(w, DataOd(), DataDo());
    aPrnSource = &PrnSource;
    aPrnTemplateID = WydrukSprzZak;
    return true;
}

void ZarejestrujSprzZak(ActionOpeners &openers, const QSqlDatabase &db)
{
    // Both lambdas hold their own copy of the session, since they can run long after this function
    // has returned.
    openers.Register(QStringLiteral("acSprzZak"), [db](ActionCall &call) {
        OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TfSprzZak(db, parent); });
    });
}

ModuleRegistration SprzZakUIModule()
{
    ModuleRegistration m;
    // Nothing is registered until install is run with a session, which supplies both the openers
    // and the database.
    m.install = [](ModuleSession &s) { ZarejestrujSprzZak(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
