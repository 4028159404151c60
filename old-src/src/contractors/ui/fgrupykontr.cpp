/*
 * Provides the dialogs for choosing and maintaining contractor groups and banks. Both choosers
 * work alike: OtworzListe reads the rows, copies them into the grid's model and selects a record,
 * and the current grid row is translated back into a key through the same rows, so model and rows
 * must stay in step. Adding and editing ask for the data through PytajODane, write it through the
 * data object and reload the list even after a failed write. Throughout, a key of 0 means that
 * there is no record. The callers of a chooser read the chosen key from it once it has been
 * accepted.
 */
#include "contractors/ui/fgrupykontr.h"

#include "core/ui/listawyboru.h"
#include "core/ui/prompt.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// Ties the look-up to the group list's section, with the Polish text as the default; edTxt does
// the same for the edit dialog's section.
QString grTxt(const char *key, const QString &def)
{
    return TekstJezyka("dlgGrupyKontrah", key, def);
}

QString edTxt(const char *key, const QString &def)
{
    return TekstJezyka("dlgEditGrKontrah", key, def);
}

} // namespace

TfEditGrKontrah::TfEditGrKontrah(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(edTxt("sGrupyKontrahEdCap", QStringLiteral("Grupa kontrahenta")));
    eNazwa = new QLineEdit(this);
    // QLineEdit applies the limit to text set by code as well as to typing, so a longer name
    // passed in through Edytuj is cut to 30 characters.
    eNazwa->setMaxLength(30);
    eNr = new QLineEdit(this);
    eNr->setMaxLength(20);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *form = new QFormLayout;
    form->addRow(edTxt("sGrupyKontrahEdLabNazwaGrupy", QStringLiteral("&Nazwa grupy")), eNazwa);
    form->addRow(edTxt("sGrupyKontrahEdLabNrGrupy", QStringLiteral("N&r grupy")), eNr);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEditGrKontrah::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes the dialog only if TGrupyKontrah::SprawdzDane returns an empty message; otherwise the
// dialog stays open with what was typed.
void TfEditGrKontrah::bZatwierdzClick()
{
    const QString blad = TGrupyKontrah::SprawdzDane(eNazwa->text(), eNr->text());
    if (!blad.isEmpty()) {
        // The empty field decides which translated text is shown, and the checker's own message
        // serves as its default. With both fields empty the name goes first; with the name "A" and
        // no number the text for the number is used, and the focus goes there too.
        const QString tekst = eNazwa->text().isEmpty()
                                  ? edTxt("sGrupyKontrahEdTxtNazwaWypelniona", blad)
                                  : edTxt("sGrupyKontrahEdTxtNrWypelniony", blad);
        prompt().message(this, Prompt::Critical, QStringLiteral("Informacja"), tekst, Prompt::Ok);
        (eNazwa->text().isEmpty() ? eNazwa : eNr)->setFocus();
        return;
    }
    accept();
}

// The two strings are both input and output and must not be null. They are written after
// acceptance alone, so a cancelled dialog leaves the caller's values as they were.
bool TfEditGrKontrah::Edytuj(QWidget *parent, QString *nazwa, QString *nr)
{
    TfEditGrKontrah dlg(parent);
    dlg.eNazwa->setText(*nazwa);
    dlg.eNr->setText(*nr);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *nazwa = dlg.eNazwa->text();
    *nr = dlg.eNr->text();
    return true;
}

TfGrupyKontr::TfGrupyKontr(QSqlDatabase session, TRegAccess &global, QWidget *parent)
    : QDialog(parent), m_grupy(std::move(session), global)
{
    setWindowTitle(grTxt("sGrupyKontrahCap", QStringLiteral("Grupy kontrahentów")));
    auto *lblSzukaj = new QLabel(QStringLiteral("&Szukaj"), this);
    eSzukaj = new QLineEdit(this);
    lblSzukaj->setBuddy(eSzukaj);
    auto *sort = new QGroupBox(grTxt("sGrupyKontrahRadioGrCapUporzadkujWg", QStringLiteral("&Uporządkuj wg")), this);
    rbNazwa = new QRadioButton(grTxt("sGrupyKontrahRadioGrItemNazwaGrupy", QStringLiteral("nazwy grupy")), sort);
    rbNr = new QRadioButton(grTxt("sGrupyKontrahRadioGrItemNrGrupy", QStringLiteral("nr grupy")), sort);
    rbNazwa->setChecked(true);
    auto *sortLayout = new QHBoxLayout(sort);
    sortLayout->addWidget(rbNazwa);
    sortLayout->addWidget(rbNr);
    grGrupy = new QTableView(this);
    model = new QStandardItemModel(0, 5, this);
    model->setHorizontalHeaderLabels({grTxt("sGrupyKontrahBrColAktywny", QStringLiteral("Aktywny")),
                                      grTxt("sGrupyKontrahBrColNazwa", QStringLiteral("Nazwa grupy")),
                                      grTxt("sGrupyKontrahBrColNr", QStringLiteral("Nr grupy")),
                                      QStringLiteral("CENTRALAID"), QStringLiteral("DATA")});
    UstawSiatkeWyboru(grGrupy, model);
    // The hidden column still counts: the name stays at index 1 and the number at 2, as the search
    // below and the items in OtworzListe expect.
    grGrupy->setColumnHidden(0, true);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // These keys call the slots directly and do not go through the buttons, so disabling a button
    // does not stop them. That is why the slots test isEnabled() themselves.
    new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TfGrupyKontr::acNowyExecute);
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TfGrupyKontr::acEdycjaExecute);

    auto *search = new QHBoxLayout;
    search->addWidget(lblSzukaj);
    search->addWidget(eSzukaj, 1);
    search->addWidget(sort);
    auto *main = new QVBoxLayout(this);
    main->addLayout(search);
    main->addWidget(grGrupy);
    main->addLayout(RzadPrzyciskow({bNowy, bEdycja, bUsun, bWybierz, bAnuluj}));

    // The question for the data is a replaceable function that returns true when the strings are
    // to be used. The slots call it without a test, so it must be set.
    PytajODane = [this](QString *nazwa, QString *nr) { return TfEditGrKontrah::Edytuj(this, nazwa, nr); };
    connect(bNowy, &QPushButton::clicked, this, &TfGrupyKontr::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfGrupyKontr::acEdycjaExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfGrupyKontr::acUsunExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grGrupy, &QTableView::doubleClicked, this, &QDialog::accept);
    // The two radio buttons exclude each other, so this one toggles on a change in either
    // direction and a single connection is enough. The current key is read before the reload,
    // which keeps the same group selected in the new order.
    connect(rbNr, &QRadioButton::toggled, this, [this](bool) { OtworzListe(GrupaKontrahID()); });
    // The search runs in the column the list is ordered by: 2 for the number, 1 for the name. The
    // function is asked for it anew, so it follows the radio buttons.
    SzukajWSiatce(eSzukaj, grGrupy, [this] { return rbNr->isChecked() ? 2 : 1; });
    // There is no group to return to yet, so 0 asks for the first row.
    OtworzListe(0);
}

// Reloads in the chosen order and tries to select the given group, falling back to the first row.
// After a failed read the message is shown and the model is still refilled, so that it matches
// m_rows.
void TfGrupyKontr::OtworzListe(qint32 id)
{
    if (!m_grupy.Lista(rbNr->isChecked(), &m_rows))
        PokazBlad();
    WypelnijModel(model, m_rows, [](const TGrupaKontrahWiersz &g) {
        // The order of the items must match the header labels set in the constructor.
        return QList{new QStandardItem(g.Aktywny ? QStringLiteral("*") : QStringLiteral(" ")),
                     new QStandardItem(g.Nazwa), new QStandardItem(g.Nr),
                     new QStandardItem(QString::number(g.CentralaID)),
                     new QStandardItem(g.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))};
    });
    ZaznaczRekordLubPierwszy(grGrupy, m_rows, &TGrupaKontrahWiersz::GK_ID, id);
}

void TfGrupyKontr::PokazBlad()
{
    KomunikatBledu(this, m_grupy.Blad());
}

// Reads the key from m_rows by the grid's current row; the slots take 0 as no group selected.
qint32 TfGrupyKontr::GrupaKontrahID() const
{
    return KluczBiezacego(grGrupy, m_rows, &TGrupaKontrahWiersz::GK_ID);
}

void TfGrupyKontr::SetGrupaKontrahID(qint32 id)
{
    ZaznaczRekord(grGrupy, m_rows, &TGrupaKontrahWiersz::GK_ID, id);
}

// The New button's state stands for the whole permission, with no separate flag. This holds as
// long as the three buttons are switched together, as SetCanEdit does.
bool TfGrupyKontr::CanEdit() const
{
    return bNowy->isEnabled();
}

void TfGrupyKontr::SetCanEdit(bool on)
{
    bNowy->setEnabled(on);
    bEdycja->setEnabled(on);
    bUsun->setEnabled(on);
}

void TfGrupyKontr::acNowyExecute()
{
    if (!bNowy->isEnabled())
        return;
    QString nazwa, nr;
    if (!PytajODane(&nazwa, &nr))
        return;
    const qint32 id = m_grupy.Dodaj(nazwa, nr);
    // Here 0 is the sign of a failed insert. The reload below then gets 0 and goes to the first
    // row, while a successful one selects the new group.
    if (id == 0)
        PokazBlad();
    OtworzListe(id);
}

void TfGrupyKontr::acEdycjaExecute()
{
    const qint32 id = GrupaKontrahID();
    if (!bEdycja->isEnabled() || id == 0)
        return;
    // A key other than 0 means there is a current row, so the index is valid here. The row is
    // copied, as the reload at the end refills m_rows.
    const TGrupaKontrahWiersz row = m_rows.at(grGrupy->currentIndex().row());
    QString nazwa = row.Nazwa, nr = row.Nr;
    if (!PytajODane(&nazwa, &nr))
        return;
    if (!m_grupy.Zmien(id, nazwa, nr))
        PokazBlad();
    // Runs after a failed change as well, which puts the stored values back on the screen.
    OtworzListe(id);
}

// Deletes in steps that can each stop it: the rights and the selection, the user's consent, the
// count of references and then the deletion itself.
void TfGrupyKontr::acUsunExecute()
{
    const qint32 id = GrupaKontrahID();
    if (!bUsun->isEnabled() || id == 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         grTxt("sGrupyKontrahTxtCzyUsunac", QStringLiteral("Czy na pewno usunąć grupę ?")),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // A negative count means that the query failed and must not be read as "in use", so it is
    // tested first: -1 shows the database error, 3 shows the refusal, and 0 alone goes on to the
    // deletion.
    const int n = m_grupy.LiczbaOdwolan(id);
    if (n < 0) {
        PokazBlad();
        return;
    }
    if (n != 0) {
        KomunikatBledu(this, grTxt("sGrupyKontrahTxtNieMoznaUsunac",
                                   QStringLiteral("Grupy nie można usunąć ponieważ są do niej przypisani kontrahenci "
                                                  "lub rabaty")));
        return;
    }
    if (!m_grupy.Usun(id))
        PokazBlad();
    // The deleted group cannot be selected again, so the list reopens at its first row.
    OtworzListe(0);
}

TdEditBank::TdEditBank(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja danych banku"));
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(40);
    eOddzial = new QLineEdit(this);
    eOddzial->setMaxLength(30);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Nazwa banku"), eNazwa);
    form->addRow(QStringLiteral("Nazwa &oddziału banku"), eOddzial);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &TdEditBank::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Works like the check in the group dialog, except that the checker's message is shown as it is,
// without a translated text.
void TdEditBank::bZatwierdzClick()
{
    const QString blad = TBanki::SprawdzDane(eNazwa->text(), eOddzial->text());
    if (!blad.isEmpty()) {
        KomunikatBledu(this, blad);
        (eNazwa->text().isEmpty() ? eNazwa : eOddzial)->setFocus();
        return;
    }
    accept();
}

// Returns the dialog's result code and not a bool, so callers compare it with QDialog::Accepted.
// The strings change on acceptance alone.
int EditBank(QString &nazwa, QString &oddzial, QWidget *parent)
{
    TdEditBank dlg(parent);
    dlg.eNazwa->setText(nazwa);
    dlg.eOddzial->setText(oddzial);
    const int result = dlg.exec();
    if (result == QDialog::Accepted) {
        nazwa = dlg.eNazwa->text();
        oddzial = dlg.eOddzial->text();
    }
    return result;
}

// Has no deletion and no function keys, so the slots are reached from the buttons and need no test
// of their state.
TdWybBank::TdWybBank(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_banki(std::move(session))
{
    setWindowTitle(QStringLiteral("Wybór banku"));
    grBanki = new QTableView(this);
    model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({QStringLiteral("Nazwa banku"), QStringLiteral("Nazwa oddziału")});
    UstawSiatkeWyboru(grBanki, model);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grBanki);
    main->addLayout(RzadPrzyciskow({bNowy, bEdycja, bWybierz, bAnuluj}));
    // Unlike the group list's PytajODane, this one takes references and returns a dialog code. A
    // replacement must return QDialog::Accepted for the data to be stored.
    PytajODane = [this](QString &nazwa, QString &oddzial) { return EditBank(nazwa, oddzial, this); };
    connect(bNowy, &QPushButton::clicked, this, &TdWybBank::acNowyExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TdWybBank::acEdycjaExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grBanki, &QTableView::doubleClicked, this, &QDialog::accept);
    OtworzListe(0);
}

// Selects the bank with the given ID, or the first row if it is not there; 0 is passed when no
// bank is wanted in particular.
void TdWybBank::OtworzListe(qint32 id)
{
    if (!m_banki.Lista(&m_rows))
        KomunikatBledu(this, m_banki.Blad());
    WypelnijModel(model, m_rows, [](const TBankWiersz &b) {
        return QList{new QStandardItem(b.Nazwa), new QStandardItem(b.Oddzial)};
    });
    ZaznaczRekordLubPierwszy(grBanki, m_rows, &TBankWiersz::ID, id);
}

qint32 TdWybBank::ID() const
{
    return KluczBiezacego(grBanki, m_rows, &TBankWiersz::ID);
}

// Tells by its result whether the bank was found among the loaded rows; it does not read the list
// again.
bool TdWybBank::UstawBank(qint32 id)
{
    return ZaznaczRekord(grBanki, m_rows, &TBankWiersz::ID, id);
}

void TdWybBank::acNowyExecute()
{
    QString nazwa, oddzial;
    if (PytajODane(nazwa, oddzial) != QDialog::Accepted)
        return;
    // Starts at 0, so if a failed insert leaves it untouched, the reload goes to the first row.
    qint32 id = 0;
    if (!m_banki.Dodaj(nazwa, oddzial, &id))
        KomunikatBledu(this, m_banki.Blad());
    OtworzListe(id);
}

void TdWybBank::acEdycjaExecute()
{
    // The test for 0 has to come before the row is fetched, since with nothing selected the
    // current index has no valid row.
    const qint32 id = ID();
    if (id == 0)
        return;
    const TBankWiersz row = m_rows.at(grBanki->currentIndex().row());
    QString nazwa = row.Nazwa, oddzial = row.Oddzial;
    if (PytajODane(nazwa, oddzial) != QDialog::Accepted)
        return;
    if (!m_banki.Zmien(id, nazwa, oddzial))
        KomunikatBledu(this, m_banki.Blad());
    OtworzListe(id);
}

} // namespace vask::contractors
