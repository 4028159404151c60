/*
 * Shows two modal pickers, one for departments and one for groups by owner, and the name dialog
 * that the department picker opens. Both pickers keep the loaded records in m_rows and show them
 * in a one-column grid, so the current row leads back to a record ID only while the grid and
 * m_rows match. OtworzListe refills the two together. New and rename ask for the name through the
 * replaceable PytajONazwe, write through the data object, report a failure and then reload. The
 * free function and the static method at the end of each picker's path run it modally and turn its
 * result into an ID, with 0 for no choice.
 */
#include "goods/dictionaries/ui/fdzialy.h"

#include "core/ui/listawyboru.h"
#include "core/ui/prompt.h"
#include "goods/grupytowarowe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::goods {

namespace {

QString dzTxt(const char *key, const QString &def)
{
    return TekstJezyka("dlgDzialy", key, def);
}

QTableView *siatka(QWidget *parent, QStandardItemModel *model)
{
    auto *view = new QTableView(parent);
    UstawSiatkeWyboru(view, model, true);
    return view;
}

} // namespace

TfEdDzial::TfEdDzial(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TekstJezyka("dlgEdDzial", "sEditDzialCapEdycjaDzialu", QStringLiteral("Edycja działu")));
    auto *lbl = new QLabel(TekstJezyka("dlgEdDzial", "sEditDzialLabNazwaDzialu", QStringLiteral("&Nazwa działu")), this);
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(MaksNazwaDzialu);
    lbl->setBuddy(eNazwa);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl);
    main->addWidget(eNazwa);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes to *nazwa only after OK, so a cancelled dialog leaves the caller's text as it was. The
// text is handed back as typed, blanks included, and may be empty. The pointer must not be null,
// because it is read before the dialog opens.
bool TfEdDzial::Edytuj(QWidget *parent, QString *nazwa)
{
    TfEdDzial dlg(parent);
    dlg.eNazwa->setText(*nazwa);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *nazwa = dlg.eNazwa->text();
    return true;
}

TfDzialy::TfDzialy(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_dzialy(std::move(session))
{
    setWindowTitle(dzTxt("sDzialyCaption", QStringLiteral("Wybór działu")));
    auto *lbl = new QLabel(dzTxt("sDzialyLabDzialy", QStringLiteral("&Działy pozycji towarowych")), this);
    eSzukaj = new QLineEdit(this);
    model = new QStandardItemModel(0, 1, this);
    model->setHorizontalHeaderLabels({dzTxt("sDzialyBrColNazwa", QStringLiteral("Nazwa działu"))});
    grDzialy = siatka(this, model);
    lbl->setBuddy(grDzialy);
    SzukajWSiatce(eSzukaj, grDzialy);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bNowy->setToolTip(QStringLiteral("Dopisanie nowego działu"));
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bEdycja->setToolTip(QStringLiteral("Edycja nazwy wybranego działu"));
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // A shortcut is independent of the button with the same action and fires even while that
    // button is disabled. The slots therefore test isEnabled() themselves.
    new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TfDzialy::acNowyExecute);
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TfDzialy::acEdycjaExecute);
    auto *nav = new QHBoxLayout;
    // The order matters: the buttons go into nawigator in this sequence and are connected below by
    // index, 0 to 4. The texts are UTF-8 literals, so fromUtf8 is needed for the Polish letters in
    // the hints.
    const struct {
        const char *text;
        const char *hint;
    } navItems[] = {{"|<", "Pierwszy"}, {"<", "Poprzedni"}, {">", "Następny"}, {">|", "Ostatni"}, {"@", "Odśwież dane"}};
    for (const auto &n : navItems) {
        auto *b = new QPushButton(QString::fromUtf8(n.text), this);
        b->setToolTip(QString::fromUtf8(n.hint));
        b->setMaximumWidth(40);
        nav->addWidget(b);
        nawigator << b;
    }
    nav->addStretch();
    auto move = [this](int step) {
        // Besides having nothing to select, an empty list would make last -1, and std::clamp
        // requires that its lower bound does not exceed the upper one.
        if (m_rows.isEmpty())
            return;
        const int current = WierszBiezacy(grDzialy, m_rows.size());
        const int last = int(m_rows.size()) - 1;
        // Steps of -2 and 2 are codes for the first and last row, not distances. Steps of -1 and 1
        // stop at the ends: with 5 rows and row 4 current, a step of 1 gives 5, which is clamped
        // back to 4.
        const int target = step == -2 ? 0 : step == 2 ? last : std::clamp(current + step, 0, last);
        grDzialy->selectRow(target);
    };
    // The inner lambdas hold a copy of move, as the local variable ends with the constructor while
    // the connections live on.
    connect(nawigator.at(0), &QPushButton::clicked, this, [move] { move(-2); });
    connect(nawigator.at(1), &QPushButton::clicked, this, [move] { move(-1); });
    connect(nawigator.at(2), &QPushButton::clicked, this, [move] { move(1); });
    connect(nawigator.at(3), &QPushButton::clicked, this, [move] { move(2); });
    // The current ID is taken before the reload replaces m_rows, so the cursor can return to the
    // same department even if its row number has changed.
    connect(nawigator.at(4), &QPushButton::clicked, this, [this] { OtworzListe(DzialID()); });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bNowy, bEdycja, bUsun})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bWybierz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl);
    main->addWidget(eSzukaj);
    main->addWidget(grDzialy);
    main->addLayout(nav);
    main->addLayout(buttons);
    // Serves both new and rename; the text passed in decides what the dialog starts with. It can
    // be replaced from outside, which lets the slots run without opening a dialog.
    PytajONazwe = [this](QString *nazwa) { return TfEdDzial::Edytuj(this, nazwa); };
    connect(bNowy, &QPushButton::clicked, this, &TfDzialy::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfDzialy::acEdycjaExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfDzialy::acUsunExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grDzialy, &QTableView::doubleClicked, this, &QDialog::accept);
    // Comes last because it needs the model and the grid. A load error is thus reported while the
    // window is still being built.
    OtworzListe(0);
}

// The enabled state of the buttons is the only record of the permission, and the slots read it
// from there. Choosing a department stays possible when editing is off.
void TfDzialy::SetCanEdit(bool on)
{
    bNowy->setEnabled(on);
    bEdycja->setEnabled(on);
    bUsun->setEnabled(on);
}

qint32 TfDzialy::DzialID() const
{
    return KluczBiezacego(grDzialy, m_rows, &TDzialWiersz::ID);
}

bool TfDzialy::UstawDzial(qint32 id)
{
    return ZaznaczRekord(grDzialy, m_rows, &TDzialWiersz::ID, id);
}

// After a failed load the grid is still rebuilt from whatever m_rows holds, so that rows and
// records stay in step.
void TfDzialy::OtworzListe(qint32 id)
{
    if (!m_dzialy.Lista(&m_rows))
        KomunikatBledu(this, m_dzialy.Blad());
    WypelnijModel(model, m_rows, [](const TDzialWiersz &d) { return QList{new QStandardItem(d.Nazwa)}; });
    ZaznaczRekordLubPierwszy(grDzialy, m_rows, &TDzialWiersz::ID, id);
}

// Silent for a successful save, so callers can pass their result without testing it. Must run
// before the reload, which uses the same m_dzialy that supplies the error text.
void TfDzialy::PokazWynik(TWynikZapisu wynik)
{
    if (wynik == TWynikZapisu::Duplikat)
        prompt().message(this, Prompt::NoIcon, QString(),
                         dzTxt("sMsgDzialJuzIstnieje", QStringLiteral("Dział o takiej nazwie już istnieje")),
                         Prompt::Ok);
    else if (wynik == TWynikZapisu::Blad)
        KomunikatBledu(this, m_dzialy.Blad());
}

void TfDzialy::acNowyExecute()
{
    if (!bNowy->isEnabled())
        return;
    QString nazwa;
    if (!PytajONazwe(&nazwa))
        return;
    qint32 id = 0;
    const TWynikZapisu w = m_dzialy.Dodaj(nazwa, &id);
    PokazWynik(w);
    // Moves the cursor to the new department only when it was saved; after a duplicate or an error
    // the department that was current is asked for again.
    OtworzListe(w == TWynikZapisu::Zapisano ? id : DzialID());
}

void TfDzialy::acEdycjaExecute()
{
    const int r = WierszBiezacy(grDzialy, m_rows.size());
    if (!bEdycja->isEnabled() || r < 0)
        return;
    // A copy, since the ID is still needed once m_rows has been reloaded. The negative row was
    // ruled out above, so at() has a valid index.
    const TDzialWiersz row = m_rows.at(r);
    QString nazwa = row.Nazwa;
    // An emptied name counts as a cancel: nothing is written and no message appears.
    if (!PytajONazwe(&nazwa) || nazwa.isEmpty())
        return;
    PokazWynik(m_dzialy.ZmienNazwe(row.ID, nazwa));
    OtworzListe(row.ID);
}

void TfDzialy::acUsunExecute()
{
    const qint32 id = DzialID();
    if (!bUsun->isEnabled() || id == 0)
        return;
    const QString caption = dzTxt("sDzialyTxtDzialy", QStringLiteral("Działy pozycji towarowych"));
    if (prompt().message(this, Prompt::Question, caption,
                         dzTxt("sDzialyTxtCzyUsunac", QStringLiteral("Czy chcesz usunąc wybrany dział?")),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // The uses are counted only after the user has agreed. A negative count means the query
    // failed, a positive one blocks the deletion, and only exactly 0 goes on to Usun.
    const int n = m_dzialy.LiczbaUzyc(id);
    if (n < 0) {
        PokazWynik(TWynikZapisu::Blad);
        return;
    }
    if (n > 0) {
        prompt().message(this, Prompt::Information, caption,
                         dzTxt("sDzialyTxtNieMoznaUsunac",
                               QStringLiteral("Działu nie można usunąć ponieważ nie jest pusty!")),
                         Prompt::Ok);
        return;
    }
    if (!m_dzialy.Usun(id))
        PokazWynik(TWynikZapisu::Blad);
    // The deleted ID no longer exists, so no particular record is asked for; 0 is also passed when
    // the deletion failed.
    OtworzListe(0);
}

qint32 WybierzDzial(QSqlDatabase session, bool CanEdit, QWidget *parent)
{
    TfDzialy dlg(std::move(session), parent);
    dlg.SetCanEdit(CanEdit);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // OK on an empty list also gives 0, so the caller cannot tell that case from a cancel.
    return dlg.DzialID();
}

TfGrupyWW::TfGrupyWW(db::TOraDBManager &manager, QSqlDatabase session, QWidget *parent)
    : QDialog(parent), m_grupy(manager, std::move(session))
{
    setWindowTitle(TekstJezyka("dlgGrupyWW", "sGrupyWWCapGrypyWgWlasciciela", QStringLiteral("Grupy wg właściciela")));
    auto *lbl = new QLabel(TekstJezyka("dlgGrupyWW", "sGrupyWWGrupy", QStringLiteral("&Grupy")), this);
    eSzukaj = new QLineEdit(this);
    model = new QStandardItemModel(0, 1, this);
    model->setHorizontalHeaderLabels({TekstJezyka("dlgGrupyWW", "sGrupyWWBrColNazwa", QStringLiteral("Nazwa"))});
    grGrupy = siatka(this, model);
    lbl->setBuddy(grGrupy);
    SzukajWSiatce(eSzukaj, grGrupy);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TfGrupyWW::acNowyExecute);
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TfGrupyWW::acEdycjaExecute);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bNowy);
    buttons->addWidget(bEdycja);
    buttons->addStretch();
    buttons->addWidget(bWybierz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl);
    main->addWidget(eSzukaj);
    main->addWidget(grGrupy);
    main->addLayout(buttons);
    PytajONazwe = [this](QString *nazwa) { return EdytujGrupeTowarowa(this, nazwa, nullptr); };
    connect(bNowy, &QPushButton::clicked, this, &TfGrupyWW::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfGrupyWW::acEdycjaExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grGrupy, &QTableView::doubleClicked, this, &QDialog::accept);
    OtworzListe(0);
}

void TfGrupyWW::OtworzListe(qint32 id)
{
    if (!m_grupy.Lista(&m_rows))
        KomunikatBledu(this, m_grupy.Blad());
    WypelnijModel(model, m_rows, [](const TDzialWiersz &g) { return QList{new QStandardItem(g.Nazwa)}; });
    ZaznaczRekordLubPierwszy(grGrupy, m_rows, &TDzialWiersz::ID, id);
}

qint32 TfGrupyWW::GrupaID() const
{
    return KluczBiezacego(grGrupy, m_rows, &TDzialWiersz::ID);
}

// The constructor has already loaded the list without a preference; loading it again here places
// the cursor on the caller's group.
void TfGrupyWW::Przygotuj(bool CanEdit, qint32 aGrupa)
{
    bNowy->setEnabled(CanEdit);
    bEdycja->setEnabled(CanEdit);
    OtworzListe(aGrupa);
}

void TfGrupyWW::Wynik(int result, qint32 &aGrupa) const
{
    aGrupa = result == QDialog::Accepted ? GrupaID() : 0;
}

// aGrupa works in both directions: it names the group to preselect and then receives the choice.
// If it comes in as 7 and the user cancels, it leaves as 0, so a caller that wants to keep 7 must
// save it. The returned result tells a cancel from OK on an empty list, as both give 0.
int TfGrupyWW::SelectGrupyWW(db::TOraDBManager &manager, QSqlDatabase session, bool CanEdit, qint32 &aGrupa,
                             QWidget *parent)
{
    TfGrupyWW dlg(manager, std::move(session), parent);
    dlg.Przygotuj(CanEdit, aGrupa);
    const int result = dlg.exec();
    dlg.Wynik(result, aGrupa);
    return result;
}

void TfGrupyWW::acNowyExecute()
{
    if (!bNowy->isEnabled())
        return;
    QString nazwa;
    if (!PytajONazwe(&nazwa))
        return;
    if (!m_grupy.Dodaj(nazwa))
        KomunikatBledu(this, m_grupy.Blad());
    // Dodaj returns no ID for the new group, so the cursor goes back to the group that was current
    // before.
    OtworzListe(GrupaID());
}

void TfGrupyWW::acEdycjaExecute()
{
    const qint32 id = GrupaID();
    if (!bEdycja->isEnabled() || id == 0)
        return;
    // An ID of 0 has already ended the slot, so a current row exists here and its name can prefill
    // the dialog.
    QString nazwa = m_rows.at(WierszBiezacy(grGrupy, m_rows.size())).Nazwa;
    if (!PytajONazwe(&nazwa))
        return;
    if (!m_grupy.Zmien(id, nazwa))
        KomunikatBledu(this, m_grupy.Blad());
    OtworzListe(id);
}

} // namespace vask::goods
