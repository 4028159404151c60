/*
 * Shows two modal dialogs: one picks a goods group within a department, the other edits a group's
 * name and number. The chooser keeps the department in m_dzialId and its groups in m_rows;
 * OtworzListe reloads m_rows and the grid model together, because a grid row number is used
 * directly as an index into m_rows. Adding, editing and deleting go through m_grupy, report a
 * failure and then reload the list. SelectGrupa drives a whole run: Przygotuj, exec, then Wynik,
 * which hands back the IDs.
 */
#include "discounts/groups/ui/fgrupy.h"

#include "core/ui/listawyboru.h"
#include "core/ui/prompt.h"
#include "goods/grupytowarowe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::discounts {

namespace {

// Fixes the section for the chooser's texts; TfEdGrupy reads its own from "dlgEdGrupy".
QString grupyTxt(const char *key, const QString &def)
{
    return TekstJezyka("dlgGrupy", key, def);
}

} // namespace

TfEdGrupy::TfEdGrupy(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TekstJezyka("dlgEdGrupy", "sEdGrupyCapEdycjaGrupy", QStringLiteral("Edycja grupy")));
    auto *lblNazwa = new QLabel(TekstJezyka("dlgEdGrupy", "sEdGrupyLabNazwaGrupy", QStringLiteral("&Nazwa grupy")), this);
    // A member, unlike lblNazwa, because Edytuj hides it together with the number field.
    lblNr = new QLabel(TekstJezyka("dlgEdGrupy", "sEdGrupyLabNrGrupy", QStringLiteral("Nr &grupy")), this);
    eNazwa = new QLineEdit(this);
    // The limits of 30 and 15 match the cuts made in TGrupyPozTow, so what the user typed is what
    // gets stored.
    eNazwa->setMaxLength(30);
    eNr = new QLineEdit(this);
    eNr->setMaxLength(15);
    lblNazwa->setBuddy(eNazwa);
    lblNr->setBuddy(eNr);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *grid = new QGridLayout;
    grid->addWidget(lblNazwa, 0, 0);
    grid->addWidget(eNazwa, 0, 1);
    grid->addWidget(lblNr, 1, 0);
    grid->addWidget(eNr, 1, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// 'nazwa' must not be null: it gives the starting text and takes the result. A null 'nr' hides the
// number field, for callers that have only a name. Both strings are written only on acceptance, so
// a cancelled dialog leaves them as they were.
bool TfEdGrupy::Edytuj(QWidget *parent, QString *nazwa, QString *nr)
{
    TfEdGrupy dlg(parent);
    dlg.eNazwa->setText(*nazwa);
    if (nr)
        dlg.eNr->setText(*nr);
    dlg.eNr->setVisible(nr != nullptr);
    dlg.lblNr->setVisible(nr != nullptr);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *nazwa = dlg.eNazwa->text();
    if (nr)
        *nr = dlg.eNr->text();
    return true;
}

TfGrupy::TfGrupy(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_grupy(std::move(session))
{
    setWindowTitle(grupyTxt("sGrupyCaption", QStringLiteral("Wybór grupy")));
    lblDzial = new QLabel(grupyTxt("sGrupyLabDzial", QStringLiteral("&Dział")), this);
    cbDzial = new QComboBox(this);
    lblDzial->setBuddy(cbDzial);
    bKasuj = new QPushButton(grupyTxt("sGrupyBtnKasuj", QStringLiteral("&Kasuj")), this);
    lblGrupy = new QLabel(grupyTxt("sGrupyLabGrupy", QStringLiteral("&Grupy")), this);
    eSzukaj = new QLineEdit(this);
    grGrupy = new QTableView(this);
    lblGrupy->setBuddy(grGrupy);
    model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({grupyTxt("sGrupyBrColNazwa", QStringLiteral("Nazwa grupy")),
                                      grupyTxt("sGrupyBrColNr", QStringLiteral("Nr grupy"))});
    UstawSiatkeWyboru(grGrupy, model);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // The shortcuts call the slots directly and do not pass through the buttons, so each slot
    // checks for itself whether its button is enabled.
    new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TfGrupy::acNowyExecute);
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TfGrupy::acEdycjaExecute);

    auto *top = new QHBoxLayout;
    top->addWidget(lblDzial);
    top->addWidget(cbDzial, 1);
    top->addWidget(bKasuj);
    auto *side = new QVBoxLayout;
    side->addWidget(bNowy);
    side->addWidget(bEdycja);
    side->addWidget(bUsun);
    side->addStretch();
    side->addWidget(bWybierz);
    side->addWidget(bAnuluj);
    auto *list = new QVBoxLayout;
    list->addWidget(lblGrupy);
    list->addWidget(eSzukaj);
    list->addWidget(grGrupy);
    auto *body = new QHBoxLayout;
    body->addLayout(list, 1);
    body->addLayout(side);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body);

    // Adding and editing both ask for the name through this callable and not through TfEdGrupy
    // directly; false means that the user gave up.
    PytajONazwe = [this](QString *nazwa, QString *nr) { return TfEdGrupy::Edytuj(this, nazwa, nr); };
    connect(bNowy, &QPushButton::clicked, this, &TfGrupy::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfGrupy::acEdycjaExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfGrupy::acUsunExecute);
    connect(bKasuj, &QPushButton::clicked, this, &TfGrupy::bKasujClick);
    connect(bWybierz, &QPushButton::clicked, this, &TfGrupy::bWybierzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grGrupy, &QTableView::doubleClicked, this, &TfGrupy::bWybierzClick);
    SzukajWSiatce(eSzukaj, grGrupy);
    connect(cbDzial, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Skips changes made by code, which load the list themselves, and the index -1 of an empty
        // choice, which has no department behind it.
        if (m_ustawianie || index < 0)
            return;
        m_dzialId = cbDzial->itemData(index).toInt();
        OtworzListe(0);
    });

    // The department lookup, all departments by name.
    QList<TDzialPozTowWiersz> dzialy;
    if (!m_grupy.Dzialy(&dzialy))
        KomunikatBledu(this, m_grupy.Blad());
    // Adding the first item to an empty combo box makes it current and signals a change. Without
    // the flag that would choose the first department and load its groups.
    m_ustawianie = true;
    for (const auto &d : dzialy)
        cbDzial->addItem(d.Nazwa, d.ID);
    cbDzial->setCurrentIndex(-1);
    m_ustawianie = false;
    OtworzListe(0);
}

// The signal is held back, so m_dzialId is set here and the list is loaded once. An ID missing
// from the combo box gives index -1: with an unlisted department 7 the box is blank, yet the list
// is still read for 7.
void TfGrupy::UstawDzial(qint32 dzialId)
{
    m_ustawianie = true;
    cbDzial->setCurrentIndex(dzialId == 0 ? -1 : cbDzial->findData(dzialId));
    m_ustawianie = false;
    m_dzialId = dzialId;
    OtworzListe(0);
}

// 'grupaId' is the group to select after loading, 0 when the caller has none in mind. After a
// failed read m_rows is empty, so the grid is emptied too.
void TfGrupy::OtworzListe(qint32 grupaId)
{
    if (!m_grupy.Grupy(m_dzialId, &m_rows))
        KomunikatBledu(this, m_grupy.Blad());
    WypelnijModel(model, m_rows, [](const TGrupaPozTowWiersz &g) {
        return QList{new QStandardItem(g.Nazwa), new QStandardItem(g.Nr)};
    });
    ZaznaczRekordLubPierwszy(grGrupy, m_rows, &TGrupaPozTowWiersz::ID, grupaId);
}

qint32 TfGrupy::GrupaID() const
{
    return KluczBiezacego(grGrupy, m_rows, &TGrupaPozTowWiersz::ID);
}

// Looks only among the loaded rows, so the group's department has to be set first.
bool TfGrupy::UstawGrupe(qint32 grupaId)
{
    return ZaznaczRekord(grGrupy, m_rows, &TGrupaPozTowWiersz::ID, grupaId);
}

void TfGrupy::Przygotuj(bool CanEdit, qint32 aDzialID, qint32 aGrupaID)
{
    bNowy->setEnabled(CanEdit);
    bEdycja->setEnabled(CanEdit);
    bUsun->setEnabled(CanEdit);
    // This order matters: UstawDzial reloads the list and its selection, which would undo an
    // earlier UstawGrupe.
    UstawDzial(aDzialID);
    UstawGrupe(aGrupaID);
}

// Anything but acceptance zeroes both IDs: opened with 3 and 12 and then cancelled, the dialog
// gives back 0 and 0. Acceptance without a current row leaves them as passed in. The department
// comes from the chosen row, not from the combo box.
void TfGrupy::Wynik(int result, qint32 &aDzialID, qint32 &aGrupaID) const
{
    if (result != QDialog::Accepted) {
        aDzialID = 0;
        aGrupaID = 0;
        return;
    }
    const int r = WierszBiezacy(grGrupy, m_rows.size());
    if (r < 0)
        return;
    aGrupaID = m_rows.at(r).ID;
    aDzialID = m_rows.at(r).DzialID;
}

// The IDs are read before the dialog opens and overwritten after it closes, so the caller's
// variables serve as both input and result. The return value is the dialog's own result code.
int TfGrupy::SelectGrupa(QSqlDatabase session, bool CanEdit, qint32 &aDzialID, qint32 &aGrupaID, QWidget *parent)
{
    TfGrupy dlg(std::move(session), parent);
    dlg.Przygotuj(CanEdit, aDzialID, aGrupaID);
    const int result = dlg.exec();
    dlg.Wynik(result, aDzialID, aGrupaID);
    return result;
}

// Does nothing for Zapisano, so callers can pass on any result unchecked. For Blad the text comes
// from m_grupy, so no other call on it may come in between.
void TfGrupy::PokazBladZapisu(TWynikGrupy wynik)
{
    if (wynik == TWynikGrupy::Duplikat)
        prompt().message(this, Prompt::NoIcon, QString(),
                         grupyTxt("sMsgGrupaJuzIstnieje", QStringLiteral("Grupa o takiej nazwie już istnieje")),
                         Prompt::Ok);
    else if (wynik == TWynikGrupy::Blad)
        KomunikatBledu(this, m_grupy.Blad());
}

void TfGrupy::acNowyExecute()
{
    if (!bNowy->isEnabled())
        return;
    QString nazwa, nr;
    if (!PytajONazwe(&nazwa, &nr))
        return;
    qint32 id = 0;
    const TWynikGrupy w = m_grupy.Dodaj(m_dzialId, nazwa, nr, &id);
    PokazBladZapisu(w);
    // A new group gets selected; after a failure the one selected before stays. GrupaID() is
    // evaluated before the call, while m_rows still holds the old rows.
    OtworzListe(w == TWynikGrupy::Zapisano ? id : GrupaID());
}

void TfGrupy::acEdycjaExecute()
{
    const int r = WierszBiezacy(grGrupy, m_rows.size());
    if (!bEdycja->isEnabled() || r < 0)
        return;
    // A copy, because OtworzListe refills m_rows below.
    const TGrupaPozTowWiersz row = m_rows.at(r);
    QString nazwa = row.Nazwa, nr = row.Nr;
    if (!PytajONazwe(&nazwa, &nr))
        return;
    PokazBladZapisu(m_grupy.Zmien(row.ID, nazwa, nr));
    // Reloads after a failure as well, so the grid shows what the database holds and not the
    // rejected text.
    OtworzListe(row.ID);
}

void TfGrupy::acUsunExecute()
{
    const qint32 id = GrupaID();
    if (!bUsun->isEnabled() || id == 0)
        return;
    const QString caption = grupyTxt("sGrupyTxtGrupyPozTow", QStringLiteral("Grupy pozycji towarowych"));
    if (prompt().message(this, Prompt::Question, caption,
                         grupyTxt("sGrupyTxtCzyUsunac", QStringLiteral("Czy usunąć wskazaną grupę?")),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // Counted only once the user has agreed. A negative count is a failed query, not an unused
    // group, so it must stop the delete just as a positive one does.
    const int n = m_grupy.LiczbaOdwolan(id);
    if (n < 0) {
        PokazBladZapisu(TWynikGrupy::Blad);
        return;
    }
    if (n > 0) {
        prompt().message(this, Prompt::Information, caption,
                         grupyTxt("sGrupyTxtNieMoznaUsunac",
                                  QStringLiteral("Grupy nie można usunąć ponieważ nie jest pusta lub jest użyta "
                                                 "w limitach lub rabatach")),
                         Prompt::Ok);
        return;
    }
    if (!m_grupy.Usun(id))
        PokazBladZapisu(TWynikGrupy::Blad);
    OtworzListe(0);
}

// Department 0 empties the combo box and lists the groups that have no department.
void TfGrupy::bKasujClick()
{
    UstawDzial(0);
}

// Serves both the button and a double click; the row itself is read by Wynik after exec() has
// returned.
void TfGrupy::bWybierzClick()
{
    accept();
}

// Hands goods the two functions, so that its callers can open these dialogs without including this
// class. Each builds its own dialog, so no object has to exist beforehand.
void InstallGrupyTowarowe()
{
    goods::SetGrupyTowarowe({&TfGrupy::SelectGrupa, &TfEdGrupy::Edytuj});
}

} // namespace vask::discounts
