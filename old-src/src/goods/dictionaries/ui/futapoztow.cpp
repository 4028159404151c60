/*
 * Maintains the fleet-card classification of goods: groups, and products that may belong to a
 * group, each in a list dialog with an edit dialog of its own. A list keeps the rows it read in
 * m_rows and shows them in the same order in its grid, so the current grid row is an index into
 * m_rows. New and edit actions pass the data through PytajODane, write it through m_dane, then
 * read the whole list again and return to the row by its ID. The edit dialogs write nothing
 * themselves: they keep the starting values and refuse to close with OK while nothing differs. The
 * product dialog opens the group list in selection mode to pick a group. The fleet type is handed
 * down from the lists to the dialogs they open, and it decides captions, rows and the length of
 * the new code.
 */
#include "goods/dictionaries/ui/futapoztow.h"

#include "core/ui/listawyboru.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// The caller names the section of the translations. Both edit dialogs pass the product dialog's
// section, so they share one wording.
QString nazwaMusiBycPodana(const char *section)
{
    return TekstJezyka(section, "sUTAPozTowTxtNazwaMusiByc", QStringLiteral("Nazwa musi być podana !"));
}

QString nieDokonanoZmian(const char *section)
{
    return TekstJezyka(section, "sUTAPozTowTxtNieDokonanoZmian", QStringLiteral("Nie dokonano żadnych zmian !"));
}

} // namespace

// ---- the group dialog

TFEditUTAGrPozTow::TFEditUTAGrPozTow(QWidget *parent) : QDialog(parent)
{
    // The length limits sit on the boxes themselves, so longer input is cut off while typing and
    // bZatwierdzClick need not check it.
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(30);
    eKod = new QLineEdit(this);
    eKod->setMaxLength(5);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *form = new QFormLayout;
    form->addRow(TekstJezyka("dlgEditUTAGrPozTow", "sUTAGrEdLabNazwa", QStringLiteral("&Nazwa grupy")), eNazwa);
    form->addRow(TekstJezyka("dlgEditUTAGrPozTow", "sUTAGrEdLabKod", QStringLiteral("&Kod")), eKod);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &TFEditUTAGrPozTow::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Sets a first caption; the group list replaces it by calling SetFlotaTyp with its own fleet
    // type before showing the dialog.
    SetFlotaTyp(FlotaTyp::UTA);
}

QString TFEditUTAGrPozTow::Nazwa() const
{
    return eNazwa->text().trimmed();
}

// Also sets the starting value that bZatwierdzClick compares with. It is stored trimmed because
// Nazwa() trims too; otherwise a stored name with a trailing space would look like a change at
// once.
void TFEditUTAGrPozTow::SetNazwa(const QString &nazwa)
{
    m_nazwa = nazwa.trimmed();
    eNazwa->setText(nazwa);
}

QString TFEditUTAGrPozTow::Kod() const
{
    return eKod->text().trimmed();
}

// Sets the starting code in the same way as SetNazwa does for the name.
void TFEditUTAGrPozTow::SetKod(const QString &kod)
{
    m_kod = kod.trimmed();
    eKod->setText(kod);
}

// Affects the caption only; the group's data do not depend on it here, and the list passes the
// fleet type to the database itself.
void TFEditUTAGrPozTow::SetFlotaTyp(int flotaTyp)
{
    m_flotaTyp = flotaTyp;
    setWindowTitle(TekstJezyka("dlgEditUTAGrPozTow", "sUTAGrEdCapGrupaWgUTA", QStringLiteral("Grupa wg ")) + NazwaFloty(flotaTyp));
}

void TFEditUTAGrPozTow::bZatwierdzClick()
{
    if (Nazwa().isEmpty()) {
        KomunikatBledu(this, nazwaMusiBycPodana("dlgEditUTAPozTow"));
        eNazwa->setFocus();
        return;
    }
    // Starting from "Oleje" and "10", typing " Oleje " is no change, while code "11" alone is
    // enough to go on. For a new group the starting name is empty and an empty name has been
    // turned away above, so this test cannot stop it.
    if (Nazwa() == m_nazwa && Kod() == m_kod) {
        KomunikatBledu(this, nieDokonanoZmian("dlgEditUTAPozTow"));
        return;
    }
    accept();
}

// ---- the group list

TfUTAGrPozTow::TfUTAGrPozTow(QSqlDatabase session, int flotaTyp, QWidget *parent)
    : QDialog(parent), m_dane(std::move(session)), m_flotaTyp(flotaTyp)
{
    const QString flota = NazwaFloty(flotaTyp);
    setWindowTitle(TekstJezyka("dlgUTAGrPozTow", "sGrUTACapGrupyWgUTA", QStringLiteral("Grupy wg ")) + flota);
    lblGrupy = new QLabel(TekstJezyka("dlgUTAGrPozTow", "sGrUTABrLabGrupyWgUta", QStringLiteral("&Grupy wg ")) + flota, this);
    auto *lblPorzadek = new QLabel(TekstJezyka("dlgUTAGrPozTow", "sGrUTALabPorzadek", QStringLiteral("Porządek")), this);
    cbPorzadek = new QComboBox(this);
    cbPorzadek->addItems({TekstJezyka("dlgUTAGrPozTow", "sGrUTABrColKod", QStringLiteral("Kod")),
                          TekstJezyka("dlgUTAGrPozTow", "sGrUTABrColNazwaGrupy", QStringLiteral("Nazwa"))});
    eSzukaj = new QLineEdit(this);
    model = new QStandardItemModel(0, 2, this);
    grGrupy = new QTableView(this);
    // The model is handed over before the first OtworzListe below, which fills it and then marks a
    // row in the grid.
    UstawSiatkeWyboru(grGrupy, model);
    lblGrupy->setBuddy(grGrupy);
    SzukajWSiatce(eSzukaj, grGrupy);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(lblGrupy);
    top->addStretch();
    top->addWidget(lblPorzadek);
    top->addWidget(cbPorzadek);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(eSzukaj);
    main->addWidget(grGrupy);
    main->addLayout(RzadPrzyciskow({bNowy, bEdycja, bUsun, bWybierz, bZamknij}));
    // Kept as a replaceable function, so the actions below work without knowing how the data are
    // asked for. It must return false on cancel and leave both strings alone; on true they hold
    // the trimmed input.
    PytajODane = [this](QString *nazwa, QString *kod) {
        TFEditUTAGrPozTow dlg(this);
        dlg.SetFlotaTyp(m_flotaTyp);
        dlg.SetNazwa(*nazwa);
        dlg.SetKod(*kod);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *nazwa = dlg.Nazwa();
        *kod = dlg.Kod();
        return true;
    };
    connect(bNowy, &QPushButton::clicked, this, &TfUTAGrPozTow::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfUTAGrPozTow::acEdycjaExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfUTAGrPozTow::acUsunExecute);
    connect(bWybierz, &QPushButton::clicked, this, &TfUTAGrPozTow::acWybierzExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(grGrupy, &QTableView::doubleClicked, this, &TfUTAGrPozTow::acWybierzExecute);
    // Connected after addItems, because filling an empty combo box changes its index and would
    // load the list too early. UTA_GrPozTowID() is evaluated before OtworzListe runs, that is
    // against the old rows, so the same group is looked for in the new order.
    connect(cbPorzadek, &QComboBox::currentIndexChanged, this, [this] { OtworzListe(UTA_GrPozTowID()); });
    // Plain browsing is the starting mode; a caller that wants a group back switches the selection
    // on before exec().
    SetWybierz(false);
    OtworzListe(0);
}

// The visible bWybierz is itself the mark of selection mode: acWybierzExecute tests it, and no
// separate flag is kept.
void TfUTAGrPozTow::SetWybierz(bool on)
{
    bWybierz->setVisible(on);
    bZamknij->setText(on ? QStringLiteral("&Anuluj") : QStringLiteral("&Zamknij"));
}

// A negative result means that there is no current row; callers must test for it before they index
// m_rows.
int TfUTAGrPozTow::biezacy() const
{
    return WierszBiezacy(grGrupy, m_rows.size());
}

// Reads the groups again and rebuilds the grid, then passes on the ID of the row to return to.
// After a failed read the message is shown and the grid is still rebuilt from what m_rows holds,
// so that the two stay in step.
void TfUTAGrPozTow::OtworzListe(qint32 id)
{
    const bool poNazwie = cbPorzadek->currentIndex() == 1;
    if (!m_dane.Grupy(m_flotaTyp, poNazwie, &m_rows))
        KomunikatBledu(this, m_dane.Blad());
    const QString kod = TekstJezyka("dlgUTAGrPozTow", "sGrUTABrColKod", QStringLiteral("Kod"));
    const QString nazwa = TekstJezyka("dlgUTAGrPozTow", "sGrUTABrColNazwaGrupy", QStringLiteral("Nazwa"));
    // clear() takes the header and the columns away together with the rows, so the labels have to
    // be set again each time.
    model->clear();
    model->setHorizontalHeaderLabels(poNazwie ? QStringList{nazwa, kod} : QStringList{kod, nazwa});
    for (const auto &g : m_rows) {
        auto *k = new QStandardItem(g.Code);
        auto *n = new QStandardItem(g.Description);
        // The column that the list is sorted by comes first. Whichever way the columns go, rows
        // are added in the order of m_rows, which the lookups by row number depend on. The model
        // takes ownership of the items.
        model->appendRow(poNazwie ? QList<QStandardItem *>{n, k} : QList<QStandardItem *>{k, n});
    }
    ZaznaczRekordLubPierwszy(grGrupy, m_rows, &TUTAGrPozTowWiersz::ID, id);
}

qint32 TfUTAGrPozTow::UTA_GrPozTowID() const
{
    return KluczBiezacego(grGrupy, m_rows, &TUTAGrPozTowWiersz::ID);
}

// Searches the rows already loaded and reads nothing; the constructor has loaded them by the time
// a caller can get here.
void TfUTAGrPozTow::SetUTA_GrPozTowID(qint32 id)
{
    ZaznaczRekord(grGrupy, m_rows, &TUTAGrPozTowWiersz::ID, id);
}

// An empty text when there is no current row.
QString TfUTAGrPozTow::Description() const
{
    const int r = biezacy();
    return r < 0 ? QString() : m_rows.at(r).Description;
}

QString TfUTAGrPozTow::Code() const
{
    const int r = biezacy();
    return r < 0 ? QString() : m_rows.at(r).Code;
}

// Finds the row by its code instead of its ID, again among the loaded rows.
void TfUTAGrPozTow::SetCode(const QString &code)
{
    ZaznaczRekord(grGrupy, m_rows, &TUTAGrPozTowWiersz::Code, code);
}

// The list is read again even after a refused write, so the grid shows what the database holds.
void TfUTAGrPozTow::acNowyExecute()
{
    QString nazwa, kod;
    if (!PytajODane(&nazwa, &kod))
        return;
    // Starts at 0 in case DodajGrupe gives no ID back; OtworzListe is then called just as on
    // opening.
    qint32 id = 0;
    if (m_dane.DodajGrupe(m_flotaTyp, nazwa, kod, &id) != TWynikZapisu::Zapisano)
        KomunikatBledu(this, m_dane.Blad());
    OtworzListe(id);
}

void TfUTAGrPozTow::acEdycjaExecute()
{
    const int r = biezacy();
    if (r < 0)
        return;
    // A copy, so the ID stays valid for the write and the reload whatever happens to m_rows while
    // the dialog is open. A new name or code may move the group to another place in the order, and
    // the ID finds it there.
    const TUTAGrPozTowWiersz row = m_rows.at(r);
    QString nazwa = row.Description, kod = row.Code;
    if (!PytajODane(&nazwa, &kod))
        return;
    if (m_dane.ZmienGrupe(m_flotaTyp, row.ID, nazwa, kod) != TWynikZapisu::Zapisano)
        KomunikatBledu(this, m_dane.Blad());
    OtworzListe(row.ID);
}

// Deletes after two hurdles: the user's consent, then a check that no products are assigned to the
// group.
void TfUTAGrPozTow::acUsunExecute()
{
    const qint32 id = UTA_GrPozTowID();
    if (id == 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         TekstJezyka("dlgUTAGrPozTow", "sGrUTATxtCzyUsunac", QStringLiteral("Czy na pewno chcesz usunąć grupę?")),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    bool ma = false;
    // A failed check must end here: ma may still be false then, and going on would delete a group
    // whose use is unknown.
    if (!m_dane.CzyGrupaMaPozycje(m_flotaTyp, id, &ma)) {
        KomunikatBledu(this, m_dane.Blad());
        return;
    }
    if (ma) {
        prompt().message(this, Prompt::Information, QString(),
                         TekstJezyka("dlgUTAGrPozTow", "sGrUTATxtNieMoznaUsunac",
                             QStringLiteral("Nie można usunąć grupy, ponieważ są do niej przypisane pozycje towarowe "
                                            "wg UTA, DKV !!!")),
                         Prompt::Ok);
        return;
    }
    if (!m_dane.UsunGrupe(id))
        KomunikatBledu(this, m_dane.Blad());
    // The deleted ID can no longer be found, so no row is asked for.
    OtworzListe(0);
}

// Also reached by a double click, which must do nothing while the list is just being browsed.
// isVisible() is false as well while the dialog itself is not shown.
void TfUTAGrPozTow::acWybierzExecute()
{
    if (bWybierz->isVisible() && !m_rows.isEmpty())
        accept();
}

// ---- the product dialog

TFEditUTAPozTow::TFEditUTAPozTow(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_session(std::move(session))
{
    const char *s = "dlgEditUTAPozTow";
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(30);
    eStaryKod = new QLineEdit(this);
    eStaryKod->setMaxLength(2);
    eNowyKod = new QLineEdit(this);
    // Makes an amount box with the given number of decimals. Prices get 2; quantities get 0, since
    // the row stores them as whole numbers.
    auto money = [this](int decimals) {
        auto *e = new TNumericEdit(this);
        e->setDecimals(decimals);
        return e;
    };
    eMinCena = money(2);
    eMaxCena = money(2);
    eMinIlosc = money(0);
    eMaxIlosc = money(0);
    eGrupa = new QLineEdit(this);
    // Read-only because the text is just a picture of m_grupa, drawn by pokazGrupe. The group
    // changes through the two buttons beside it, which set the ID first.
    eGrupa->setReadOnly(true);
    bGrupa = new QPushButton(QStringLiteral("..."), this);
    bCzyscGrupe = new QPushButton(QStringLiteral("X"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Left without text here, as its caption contains the fleet's name; SetFlotaType fills it in.
    lblGrupa = new QLabel(this);
    auto *grupa = new QHBoxLayout;
    grupa->addWidget(eGrupa, 1);
    grupa->addWidget(bGrupa);
    grupa->addWidget(bCzyscGrupe);
    auto *form = new QFormLayout;
    form->addRow(TekstJezyka(s, "sUTAPozTowEdLabNazwa", QStringLiteral("Nazwa")), eNazwa);
    form->addRow(TekstJezyka(s, "sUTAPozTowEdLabStaryKod", QStringLiteral("Stary kod")), eStaryKod);
    form->addRow(TekstJezyka(s, "sUTAPozTowEdLabNowyKod", QStringLiteral("Nowy kod")), eNowyKod);
    form->addRow(TekstJezyka(s, "sUtaPozTowEdMinCena", QStringLiteral("Minimalna cena")), eMinCena);
    form->addRow(TekstJezyka(s, "sUTAPozTowEdMaxCena", QStringLiteral("Maksymalna cena")), eMaxCena);
    form->addRow(TekstJezyka(s, "sUTAPozTowEdMinIlosc", QStringLiteral("Minimalna ilość")), eMinIlosc);
    form->addRow(TekstJezyka(s, "sUTAPozTowEdMaxIlosc", QStringLiteral("Maksymalna ilość")), eMaxIlosc);
    form->addRow(lblGrupa, grupa);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    // Replaceable like PytajODane in the lists. The lambda captures this, so it uses the fleet
    // type in force at the time of the click, not the one at construction. On cancel *grupaId
    // keeps its value.
    WybierzGrupe = [this](qint32 *grupaId) {
        TfUTAGrPozTow dlg(m_session, m_flotaTyp, this);
        // Without selection mode bWybierz would stay hidden and the list could not be accepted.
        dlg.SetWybierz(true);
        dlg.SetUTA_GrPozTowID(*grupaId);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *grupaId = dlg.UTA_GrPozTowID();
        return true;
    };
    connect(bZatwierdz, &QPushButton::clicked, this, &TFEditUTAPozTow::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bGrupa, &QPushButton::clicked, this, &TFEditUTAPozTow::bGrupaClick);
    connect(bCzyscGrupe, &QPushButton::clicked, this, &TFEditUTAPozTow::bCzyscGrupeClick);
    // Gives the caption, the group label and the new code's length limit a first value; the list
    // sets its own fleet type afterwards.
    SetFlotaType(FlotaTyp::UTA);
}

// The text getters trim, and the setters store their starting values trimmed to match, so spaces
// around a text do not count as a change.
QString TFEditUTAPozTow::Description() const { return eNazwa->text().trimmed(); }
void TFEditUTAPozTow::SetDescription(const QString &v) { m_poczatek.Description = v.trimmed(); eNazwa->setText(v); }
QString TFEditUTAPozTow::OldCode() const { return eStaryKod->text().trimmed(); }
void TFEditUTAPozTow::SetOldCode(const QString &v) { m_poczatek.CodeOld = v.trimmed(); eStaryKod->setText(v); }
QString TFEditUTAPozTow::NewCode() const { return eNowyKod->text().trimmed(); }
void TFEditUTAPozTow::SetNewCode(const QString &v) { m_poczatek.CodeNew = v.trimmed(); eNowyKod->setText(v); }
Currency TFEditUTAPozTow::MinPrice() const { return eMinCena->AsCurrency(); }
// The starting price is read back from the box and not taken from v, so anything the box does to
// the value, such as fitting it to 2 decimals, is not mistaken for a change by the user.
void TFEditUTAPozTow::SetMinPrice(Currency v) { eMinCena->setAsCurrency(v); m_poczatek.MinPrice = eMinCena->AsCurrency(); }
Currency TFEditUTAPozTow::MaxPrice() const { return eMaxCena->AsCurrency(); }
void TFEditUTAPozTow::SetMaxPrice(Currency v) { eMaxCena->setAsCurrency(v); m_poczatek.MaxPrice = eMaxCena->AsCurrency(); }
Currency TFEditUTAPozTow::MinQuan() const { return eMinIlosc->AsCurrency(); }
// The starting quantity is taken as an integer because Dane() reads it that way too; both sides of
// the comparison must go the same route.
void TFEditUTAPozTow::SetMinQuan(Currency v) { eMinIlosc->setAsCurrency(v); m_poczatek.MinQuan = qint32(eMinIlosc->AsInteger()); }
Currency TFEditUTAPozTow::MaxQuan() const { return eMaxIlosc->AsCurrency(); }
void TFEditUTAPozTow::SetMaxQuan(Currency v) { eMaxIlosc->setAsCurrency(v); m_poczatek.MaxQuan = qint32(eMaxIlosc->AsInteger()); }

// Sets the current and the starting group together. The button handlers change m_grupa alone,
// which is how a newly picked group is recognised as a change.
void TFEditUTAPozTow::SetUTA_GrPozTowID(qint32 id)
{
    m_grupa = id;
    m_poczatek.GrupaID = id;
    pokazGrupe();
}

// Call it before Wypelnij: the group text is looked up with the fleet type in force at that moment
// and is not refreshed here.
void TFEditUTAPozTow::SetFlotaType(int flotaTyp)
{
    m_flotaTyp = flotaTyp;
    const QString flota = NazwaFloty(flotaTyp);
    setWindowTitle(TekstJezyka("dlgEditUTAPozTow", "sUTAPozTowEdCapKlasyfikacjaWgUTA",
                       QStringLiteral("Klasyfikacja pozycji towarowych wg "))
                   + flota);
    lblGrupa->setText(TekstJezyka("dlgEditUTAPozTow", "sUTAPozTowEdNazwaGrupy", QStringLiteral("Nazwa grupy ")) + flota);
    // QLineEdit cuts a text that exceeds the limit, so a code filled in under another fleet's
    // shorter limit would already have lost its end.
    eNowyKod->setMaxLength(DlugoscNowegoKodu(flotaTyp));
}

// Goes through the setters, so that each value becomes the starting value as well as the content
// of its box. The row's ID is not kept in the dialog.
void TFEditUTAPozTow::Wypelnij(const TUTAPozTowWiersz &row)
{
    SetDescription(row.Description);
    SetOldCode(row.CodeOld);
    SetNewCode(row.CodeNew);
    SetMinPrice(row.MinPrice);
    SetMaxPrice(row.MaxPrice);
    SetMinQuan(Currency::fromInt(row.MinQuan));
    SetMaxQuan(Currency::fromInt(row.MaxQuan));
    SetUTA_GrPozTowID(row.GrupaID);
}

// Builds a new row from the boxes. ID, GrDescription and GrCode are not filled in, so a caller
// that needs the ID has to put it back.
TUTAPozTowWiersz TFEditUTAPozTow::Dane() const
{
    TUTAPozTowWiersz r;
    r.Description = Description();
    r.CodeOld = OldCode();
    r.CodeNew = NewCode();
    r.MinPrice = MinPrice();
    r.MaxPrice = MaxPrice();
    r.MinQuan = qint32(eMinIlosc->AsInteger());
    r.MaxQuan = qint32(eMaxIlosc->AsInteger());
    r.GrupaID = m_grupa;
    return r;
}

// Shows the group's name and code for m_grupa, for example "Oleje   10" for name "Oleje" and code
// "10".
void TFEditUTAPozTow::pokazGrupe()
{
    // Emptied first, so the box stays blank when there is no group, the read fails or the ID is
    // not among the groups read. m_grupa is left as it is in these cases.
    eGrupa->clear();
    if (m_grupa == 0)
        return;
    TUTAPozTow dane(m_session);
    QList<TUTAGrPozTowWiersz> grupy;
    if (!dane.Grupy(m_flotaTyp, false, &grupy))
        return;
    for (const auto &g : grupy)
        if (g.ID == m_grupa)
            eGrupa->setText(g.Description + QStringLiteral("   ") + g.Code);
}

void TFEditUTAPozTow::bGrupaClick()
{
    // Works on a copy, so m_grupa changes only once a choice has been confirmed.
    qint32 grupa = m_grupa;
    if (WybierzGrupe(&grupa)) {
        m_grupa = grupa;
        pokazGrupe();
    }
}

void TFEditUTAPozTow::bCzyscGrupeClick()
{
    // 0 stands for no group; pokazGrupe then leaves the box empty without reading anything.
    m_grupa = 0;
    pokazGrupe();
}

void TFEditUTAPozTow::bZatwierdzClick()
{
    if (Description().isEmpty()) {
        KomunikatBledu(this, nazwaMusiBycPodana("dlgEditUTAPozTow"));
        eNazwa->setFocus();
        return;
    }
    const TUTAPozTowWiersz d = Dane();
    // One differing field is enough to go on. A field added to this dialog must also get its
    // starting value in Wypelnij and be read in Dane() and compared here, or an edit of that field
    // alone would be turned away as no change.
    if (d.Description == m_poczatek.Description && d.CodeOld == m_poczatek.CodeOld
        && d.CodeNew == m_poczatek.CodeNew && d.MinPrice == m_poczatek.MinPrice && d.MaxPrice == m_poczatek.MaxPrice
        && d.MinQuan == m_poczatek.MinQuan && d.MaxQuan == m_poczatek.MaxQuan && d.GrupaID == m_poczatek.GrupaID) {
        KomunikatBledu(this, nieDokonanoZmian("dlgEditUTAPozTow"));
        return;
    }
    accept();
}

// ---- the product list

TFUTAPozTow::TFUTAPozTow(QSqlDatabase session, int flotaTyp, QWidget *parent)
    : QDialog(parent), m_session(session), m_dane(session), m_flotaTyp(flotaTyp)
{
    const char *s = "dlgUTAPozTow";
    const QString flota = NazwaFloty(flotaTyp);
    setWindowTitle(TekstJezyka(s, "sUTAPoTowCapKlasyfikacjaPozTow", QStringLiteral("Klasyfikacja pozycji towarowych wg ")) + flota);
    lblPozycje = new QLabel(TekstJezyka(s, "sUTAPozTowLabPozTowWgUTA", QStringLiteral("Pozycje towarowe wg ")) + flota, this);
    auto *lblPorzadek = new QLabel(TekstJezyka(s, "sUTAPozTowLabPorzadek", QStringLiteral("Porządek")), this);
    cbPorzadek = new QComboBox(this);
    // The order of the entries must match the numbers of TUTASort, because Porzadek() turns the
    // index straight into a sort. OtworzListe lists its titles and values in this order too.
    cbPorzadek->addItems({TekstJezyka(s, "sUTAPozTowBrColNazwa", QStringLiteral("Nazwa")),
                          TekstJezyka(s, "sUTAPozTowBrColStaryKod", QStringLiteral("Stary kod")),
                          TekstJezyka(s, "sUTAPozTowBrColNowyKod", QStringLiteral("Nowy kod")),
                          TekstJezyka(s, "sUTAPozTowBrColNazwaGrupy", QStringLiteral("Nazwa grupy")),
                          TekstJezyka(s, "sUTAPozTowBrColKodGrupy", QStringLiteral("Kod grupy"))});
    eSzukaj = new QLineEdit(this);
    // Nine columns: the five that can be sorted by, then the lowest and highest price and
    // quantity.
    model = new QStandardItemModel(0, 9, this);
    grPozycje = new QTableView(this);
    UstawSiatkeWyboru(grPozycje, model);
    lblPozycje->setBuddy(grPozycje);
    SzukajWSiatce(eSzukaj, grPozycje);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(lblPozycje);
    top->addStretch();
    top->addWidget(lblPorzadek);
    top->addWidget(cbPorzadek);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(eSzukaj);
    main->addWidget(grPozycje);
    main->addLayout(RzadPrzyciskow({bNowy, bEdycja, bUsun, bWybierz, bZamknij}));
    PytajODane = [this](TUTAPozTowWiersz *row) {
        TFEditUTAPozTow dlg(m_session, this);
        // The fleet type goes in before the row, since filling the row depends on it for the
        // length of the new code and for the group's text.
        dlg.SetFlotaType(m_flotaTyp);
        dlg.Wypelnij(*row);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // Dane() returns a row without an ID, so the old one is saved and put back.
        // acEdycjaExecute needs it both for the write and to find the row again.
        const qint32 id = row->ID;
        *row = dlg.Dane();
        row->ID = id;
        return true;
    };
    connect(bNowy, &QPushButton::clicked, this, &TFUTAPozTow::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TFUTAPozTow::acEdycjaExecute);
    connect(bUsun, &QPushButton::clicked, this, &TFUTAPozTow::acUsunExecute);
    connect(bWybierz, &QPushButton::clicked, this, &TFUTAPozTow::acWybierzExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(grPozycje, &QTableView::doubleClicked, this, &TFUTAPozTow::acWybierzExecute);
    // Connected after the entries are in, so filling the box does not load the list. The current
    // ID is taken from the old rows before they are replaced.
    connect(cbPorzadek, &QComboBox::currentIndexChanged, this, [this] { OtworzListe(UTA_PozTowID()); });
    SetWybierz(false);
    OtworzListe(0);
}

void TFUTAPozTow::SetWybierz(bool on)
{
    bWybierz->setVisible(on);
    bZamknij->setText(on ? QStringLiteral("&Anuluj") : QStringLiteral("&Zamknij"));
}

// With nothing chosen the combo box gives -1, which becomes 0, the first sort.
TUTASort TFUTAPozTow::Porzadek() const
{
    return TUTASort(std::max(0, cbPorzadek->currentIndex()));
}

// A changed index loads the list again through the combo box's signal; setting the sort already in
// use loads nothing.
void TFUTAPozTow::SetPorzadek(TUTASort sort)
{
    cbPorzadek->setCurrentIndex(int(sort));
}

int TFUTAPozTow::biezacy() const
{
    return WierszBiezacy(grPozycje, m_rows.size());
}

// Reads the products in the chosen order and rebuilds the grid with the sort's column in front,
// then passes on the ID of the row to return to.
void TFUTAPozTow::OtworzListe(qint32 id)
{
    const char *s = "dlgUTAPozTow";
    const TUTASort sort = Porzadek();
    if (!m_dane.Lista(m_flotaTyp, sort, &m_rows))
        KomunikatBledu(this, m_dane.Blad());
    // The five columns of the sort items, the sort's own first.
    QList<int> order{0, 1, 2, 3, 4};
    // Moves the sort's own column to the front and keeps the others in order. For sort 3 the list
    // becomes 3, 0, 1, 2, 4: group name, name, old code, new code, group code.
    order.removeOne(int(sort));
    order.prepend(int(sort));
    // Indexed by column number, not by place on the screen; values below must keep the same order,
    // or the headers would stand over the wrong data.
    const QStringList titles{TekstJezyka(s, "sUTAPozTowBrColNazwa", QStringLiteral("Nazwa")),
                             TekstJezyka(s, "sUTAPozTowBrColStaryKod", QStringLiteral("Stary kod")),
                             TekstJezyka(s, "sUTAPozTowBrColNowyKod", QStringLiteral("Nowy kod")),
                             TekstJezyka(s, "sUTAPozTowBrColNazwaGrupy", QStringLiteral("Nazwa grupy")),
                             TekstJezyka(s, "sUTAPozTowBrColKodGrupy", QStringLiteral("Kod grupy"))};
    QStringList header;
    for (int c : order)
        header << titles.at(c);
    header << TekstJezyka(s, "sUTAPozTowBrColMinCena", QStringLiteral("Min cena"))
           << TekstJezyka(s, "sUTAPozTowBrColMaxCena", QStringLiteral("Max cena"))
           << TekstJezyka(s, "sUTAPozTowBrColMinIlosc", QStringLiteral("Min ilość"))
           << TekstJezyka(s, "sUTAPozTowBrColMaxIlosc", QStringLiteral("Max ilość"));
    // Takes away the old header too, which is needed because the column order may have changed
    // since the last load.
    model->clear();
    model->setHorizontalHeaderLabels(header);
    const QString cena = numtext::displayMask(2);
    for (const auto &p : m_rows) {
        const QStringList values{p.Description, p.CodeOld, p.CodeNew, p.GrDescription, p.GrCode};
        QList<QStandardItem *> items;
        for (int c : order)
            items << new QStandardItem(values.at(c));
        // Prices and quantities follow in fixed places, whatever the sort, in line with the titles
        // added last to the header.
        items << new QStandardItem(numtext::formatCurrency(p.MinPrice, cena))
              << new QStandardItem(numtext::formatCurrency(p.MaxPrice, cena))
              << new QStandardItem(QString::number(p.MinQuan)) << new QStandardItem(QString::number(p.MaxQuan));
        model->appendRow(items);
    }
    ZaznaczRekordLubPierwszy(grPozycje, m_rows, &TUTAPozTowWiersz::ID, id);
}

qint32 TFUTAPozTow::UTA_PozTowID() const
{
    return KluczBiezacego(grPozycje, m_rows, &TUTAPozTowWiersz::ID);
}

void TFUTAPozTow::SetUTA_PozTowID(qint32 id)
{
    ZaznaczRekord(grPozycje, m_rows, &TUTAPozTowWiersz::ID, id);
}

QString TFUTAPozTow::Description() const
{
    const int r = biezacy();
    return r < 0 ? QString() : m_rows.at(r).Description;
}

// Starts from a default row, so the dialog opens without a name and without an ID. The ID given
// back by Dodaj leads to the new product after the reload.
void TFUTAPozTow::acNowyExecute()
{
    TUTAPozTowWiersz row;
    if (!PytajODane(&row))
        return;
    qint32 id = 0;
    if (m_dane.Dodaj(m_flotaTyp, row, &id) != TWynikZapisu::Zapisano)
        KomunikatBledu(this, m_dane.Blad());
    OtworzListe(id);
}

void TFUTAPozTow::acEdycjaExecute()
{
    const int r = biezacy();
    if (r < 0)
        return;
    // Edited as a copy, so m_rows is unchanged if the user cancels. The row that comes back lacks
    // the group's name and code; the reload reads them again.
    TUTAPozTowWiersz row = m_rows.at(r);
    if (!PytajODane(&row))
        return;
    if (m_dane.Zmien(row) != TWynikZapisu::Zapisano)
        KomunikatBledu(this, m_dane.Blad());
    OtworzListe(row.ID);
}

// Asks the user first, then checks that no goods item uses the product, and only then deletes.
void TFUTAPozTow::acUsunExecute()
{
    const qint32 id = UTA_PozTowID();
    if (id == 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy na pewno chcesz usunąć pozycję?"), Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    bool uzywany = false;
    // If the check fails, the use is unknown, so the action stops instead of relying on the false
    // that uzywany started with.
    if (!m_dane.CzyUzywany(id, &uzywany)) {
        KomunikatBledu(this, m_dane.Blad());
        return;
    }
    if (uzywany) {
        prompt().message(this, Prompt::Information, QString(),
                         QStringLiteral("Nie można usunąć pozycji towarowej wg UTA, DKV, ponieważ są do niej "
                                        "przypisane inne pozycje towarowe !!!"),
                         Prompt::Ok);
        return;
    }
    if (!m_dane.Usun(id))
        KomunikatBledu(this, m_dane.Blad());
    OtworzListe(0);
}

// Serves the button and the double click. In browsing mode the button is hidden, and with an empty
// list there is nothing to return, so in both cases the dialog stays open.
void TFUTAPozTow::acWybierzExecute()
{
    if (bWybierz->isVisible() && !m_rows.isEmpty())
        accept();
}

} // namespace vask::goods
