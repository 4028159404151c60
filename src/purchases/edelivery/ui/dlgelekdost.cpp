/*
 * Shows an electronic delivery read from a file or a collector, lets the user correct its
 * positions and hands it to the delivery form on approval. The data and rules live in
 * TElekDostLogika; the grid is only a copy, which Odswiez rebuilds after a load, an edit or a
 * switch of the conversion option. A grid row number doubles as the index into vtElekDost, and
 * TfrmPozEleEdit writes its changes back by that number. OtworzElekDostawe runs the window and
 * returns the document's header data if the user approved.
 */
#include "purchases/edelivery/ui/dlgelekdost.h"

#include "admin/stationsettings.h"
#include "admin/uprawnienia.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/numericedit.h"
#include "db/session/odacdbmanager.h"
#include "platform/installpaths.h"
#include "purchases/edelivery/czyt8300.h"
#include "purchases/edelivery/ui/cmiary.h"

#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::purchases {
namespace {

// Columns of the grid; IDPOZTOW is kept hidden.
enum Kolumna { kLp, kStatus, kNazwa, kKod, kIlosc, kCenaZak, kWartosc, kCenaSprz, kJm, kIdPozTow, kKolumn };

// Grid numbers with the decimal comma.
QString liczbaPL(Currency v, int miejsca)
{
    // Swaps only the decimal point, so the text is meant for display; the numbers themselves stay
    // in the logic.
    return v.toDecimalString(miejsca).replace(QLatin1Char('.'), QLatin1Char(','));
}

TNumericEdit *liczba(QWidget *parent, int miejsca)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    return e;
}

} // namespace

// Builds the form for one position. The caller fills the fields afterwards and names the row
// through UstawWiersz.
TfrmPozEleEdit::TfrmPozEleEdit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja pozycji"));
    auto *form = new QFormLayout;
    edIlosc = liczba(this, 3);
    edCenaZak = liczba(this, 4);
    edWartosc = liczba(this, 4);
    edCenaSprz = liczba(this, 2);
    form->addRow(QStringLiteral("Ilość :"), edIlosc);
    form->addRow(QStringLiteral("Cena zakupu netto :"), edCenaZak);
    form->addRow(QStringLiteral("Wartość netto :"), edWartosc);
    form->addRow(QStringLiteral("Cena sprzedaży brutto :"), edCenaSprz);
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnZatwierdz->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(przyciski);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmPozEleEdit::btnZatwierdzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // While the price is being typed the value follows it.
    connect(edCenaZak, &QLineEdit::textEdited, this, [this] {
        if (edCenaZak->hasFocus() && edCenaZak->IsValid() && edIlosc->IsValid())
            edWartosc->setAsCurrency(edCenaZak->AsCurrency().multipliedBy(edIlosc->AsCurrency(), 4));
    });
    // Enter in any of the four fields approves the position just as the button does.
    for (TNumericEdit *e : {edIlosc, edCenaZak, edWartosc, edCenaSprz})
        connect(e, &QLineEdit::returnPressed, this, &TfrmPozEleEdit::btnZatwierdzClick);
}

// Writes the row through the logic before closing, so the caller only has to refresh its view.
// With m_wfMag set or no logic given, nothing is written and the entered values remain just in the
// fields.
void TfrmPozEleEdit::btnZatwierdzClick()
{
    if (!m_wfMag && m_logika)
        m_logika->ZapiszPozycje(m_row, edIlosc->AsCurrency(), edCenaZak->AsCurrency(), edWartosc->AsCurrency(),
                                edCenaSprz->AsCurrency());
    accept();
}

// The form is held by reference and must outlive the dialog. The logic is created in the
// initializer list because the body already asks it for the state of the conversion option.
TfrmElekDost::TfrmElekDost(const QSqlDatabase &db, TRegAccess *global, IFormaDostawy &forma, QWidget *parent)
    : QDialog(parent), m_forma(forma), m_logika(std::make_unique<TElekDostLogika>(db, global, this))
{
    setWindowTitle(QStringLiteral("Elektroniczna dostawa"));
    resize(1040, 520);
    // Prepares the status colours that Odswiez dereferences for each row, so it has to come before
    // the first refresh.
    TTdmElekDost::InitListElementTextStatus(m_kolory, false);

    pcStrony = new QTabWidget(this);
    auto *strona = new QWidget;
    gbPozycje = new QGroupBox(QStringLiteral("Pozycje dostawy elektronicznej"), strona);
    lbDostawca = new QLabel(gbPozycje);
    QFont f = lbDostawca->font();
    f.setBold(true);
    lbDostawca->setFont(f);
    grPozycje = new QTableView(gbPozycje);
    m_model = new QStandardItemModel(0, kKolumn, this);
    // The labels follow the order of Kolumna, and so do the items built in Odswiez. A new column
    // has to be added in all three places, before kKolumn, which gives the count.
    m_model->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Status"), QStringLiteral("Nazwa"),
                                        QStringLiteral("Kod kreskowy"), QStringLiteral("Ilosc"),
                                        QStringLiteral("Cena zak. netto"), QStringLiteral("Wartość netto"),
                                        QStringLiteral("Cena sprz. brutto"), QStringLiteral("Jednostka"),
                                        QStringLiteral("IDPOZTOW")});
    grPozycje->setModel(m_model);
    // The column is hidden in the view only; the model still carries the item's ID.
    grPozycje->setColumnHidden(kIdPozTow, true);
    grPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    // In-place editing is off, which leaves double click and Enter free to open the position
    // dialog.
    grPozycje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPozycje->verticalHeader()->hide();
    grPozycje->setWordWrap(false);
    grPozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grPozycje->horizontalHeader()->setSectionResizeMode(kNazwa, QHeaderView::Stretch);
    // Wide enough for the longest status ("Opakowanie zbiorcze").
    grPozycje->horizontalHeader()->setSectionResizeMode(kStatus, QHeaderView::Fixed);
    grPozycje->setColumnWidth(kStatus, grPozycje->fontMetrics().horizontalAdvance(QStringLiteral("Opakowanie zbiorcze")) + 16);
    // Lets eventFilter catch Enter on the grid before the table or the dialog handles it.
    grPozycje->installEventFilter(this);
    btnZaleznosci = new QPushButton(QStringLiteral("Zależności miar"), gbPozycje);
    btnZPliku = new QPushButton(QStringLiteral("Wczytaj dostawę z pliku"), gbPozycje);
    btnZKolektora = new QPushButton(QStringLiteral("Dostawa z kolektora"), gbPozycje);
    btnEdycja = new QPushButton(QStringLiteral("Edycja pozycji"), gbPozycje);
    auto *gv = new QVBoxLayout(gbPozycje);
    gv->addWidget(lbDostawca);
    gv->addWidget(grPozycje);
    auto *gp = new QHBoxLayout;
    for (QPushButton *b : {btnZaleznosci, btnZPliku, btnZKolektora, btnEdycja})
        gp->addWidget(b);
    gp->addStretch();
    gv->addLayout(gp);
    auto *sv = new QVBoxLayout(strona);
    sv->addWidget(gbPozycje);
    pcStrony->addTab(strona, QStringLiteral("Z pliku"));

    cbPrzelicznik = new QCheckBox(QStringLiteral("Uwzględnij ceny i ilości wynikające z zależności miar"), this);
    // Set before the signal is connected, and the connection uses clicked, which setChecked does
    // not emit. Only the user's click therefore changes the logic.
    cbPrzelicznik->setChecked(m_logika->Przelicznik());
    lbStatus = new QLabel(this);
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *dol = new QHBoxLayout;
    dol->addWidget(cbPrzelicznik);
    dol->addWidget(lbStatus, 1);
    dol->addWidget(btnZatwierdz);
    dol->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pcStrony);
    v->addLayout(dol);

    // This and the next three members are replaceable steps that reach outside the window: the
    // file choice, the collector, the modal dialog and the units window. An empty path from the
    // first two means nothing was chosen or read. PokazDialog is called without a check, so a
    // replacement must be callable.
    WybierzPlik = [](QWidget *p, const QString &folder) {
        QFileDialog d(p, QString(), folder, QStringLiteral("Plik dostawy (*)"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QString());
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    OdczytajKolektor = [this] {
        TCzyt8300 czytnik(nullptr, this);
        TRegAccess *ws = LocalRegAccess();
        // Without access to the station's settings the reader works with the default ones.
        const ReaderSettings s = ws ? ReadReaderSettings(*ws) : ReaderSettings{};
        if (!czytnik.odczytZCzytnika(platform::mapWindowsPath(s.folder)))
            return QString();
        // The reader leaves its data in a file, so both sources of a delivery end up as a path for
        // the logic to load.
        return TCzyt8300::FolderWymiany() + TCzyt8300::PlikOdbierany();
    };
    PokazDialog = [](QDialog &d) { return d.exec(); };
    // The database handle is captured by value and global as a bare pointer, so whatever global
    // points to must live as long as this window.
    OtworzZaleznosci = [this, db, global](bool tylkoOdczyt) {
        OtworzMiary(db, global, StationVars().Rodzaj, this, tylkoOdczyt);
    };

    connect(btnZPliku, &QPushButton::clicked, this, &TfrmElekDost::btnZPlikuClick);
    connect(btnZKolektora, &QPushButton::clicked, this, &TfrmElekDost::btnZKolektoraClick);
    connect(btnZaleznosci, &QPushButton::clicked, this, &TfrmElekDost::btnZaleznosciClick);
    connect(btnEdycja, &QPushButton::clicked, this, &TfrmElekDost::EdytujPozycje);
    connect(grPozycje, &QTableView::doubleClicked, this, &TfrmElekDost::EdytujPozycje);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmElekDost::btnZatwierdzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The logic has to take the new setting first, as the refresh reads quantities and prices back
    // from it.
    connect(cbPrzelicznik, &QCheckBox::clicked, this, [this](bool on) {
        m_logika->UstawPrzelicznik(on);
        Odswiez();
    });
}

TfrmElekDost::~TfrmElekDost() = default;

void TfrmElekDost::UstawDostawce(const QString &nazwa)
{
    lbDostawca->setText(nazwa);
}

// Rebuilds all rows in the order of vtElekDost. That order must stay untouched in the view, since
// EdytujPozycje uses the row number as an index; sorting the grid would open the wrong position.
void TfrmElekDost::Odswiez()
{
    // The selection is remembered by row number, because removing the rows loses it. With none,
    // the first row is taken.
    const int wybrany = grPozycje->currentIndex().isValid() ? grPozycje->currentIndex().row() : 0;
    m_model->removeRows(0, m_model->rowCount());
    for (const TPozElekDost &p : m_logika->Dostawa().vtElekDost) {
        QList<QStandardItem *> w;
        w << new QStandardItem(QString::number(p.ID)) << new QStandardItem(p.WBAZIE) << new QStandardItem(p.NAZWA)
          << new QStandardItem(p.KODKRESKOWY) << new QStandardItem(liczbaPL(p.ILOSC, 3))
          << new QStandardItem(liczbaPL(p.CENAZAKNETTO, 4)) << new QStandardItem(liczbaPL(p.WARTOSCNETTO, 4))
          << new QStandardItem(liczbaPL(p.CENASPRZBRUTTO, 2)) << new QStandardItem(p.JEDNZAK)
          << new QStandardItem(QString::number(p.IDPOZTOW));
        const QString kolor = TTdmElekDost::KolorStatusu(*m_kolory, p.WBAZIE);
        for (int k = kIlosc; k <= kWartosc; ++k)
            w[k]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w[kCenaSprz]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A status without a colour keeps the table's usual background.
        if (!kolor.isEmpty())
            for (QStandardItem *i : w)
                i->setBackground(QColor(kolor));
        // The model takes ownership of the items, so they are not deleted here.
        m_model->appendRow(w);
    }
    // Without the right to see prices, quantity, purchase price and value disappear, while the
    // sales price stays visible.
    const bool ceny = m_logika->CenyWidoczne();
    for (int k : {kIlosc, kCenaZak, kWartosc})
        grPozycje->setColumnHidden(k, !ceny);
    // The remembered row is held within the new list: row 7 of a list now five long becomes row 4.
    // An empty list selects nothing.
    if (m_model->rowCount() > 0)
        grPozycje->selectRow(qMin(wybrany, m_model->rowCount() - 1));
}

void TfrmElekDost::btnZPlikuClick()
{
    const QString plik = WybierzPlik ? WybierzPlik(this, m_logika->Folder()) : QString();
    // An empty path means the choice was cancelled, and the delivery already loaded stays as it
    // is.
    if (plik.isEmpty())
        return;
    m_logika->WczytajZPliku(plik);
    Odswiez();
}

void TfrmElekDost::btnZKolektoraClick()
{
    const QString plik = OdczytajKolektor ? OdczytajKolektor() : QString();
    // A failed reading arrives here as an empty path too, so the current delivery is kept.
    if (plik.isEmpty())
        return;
    m_logika->WczytajZKolektora(plik);
    Odswiez();
}

void TfrmElekDost::btnZaleznosciClick()
{
    // Without the right of the units the window only shows them.
    if (OtworzZaleznosci)
        OtworzZaleznosci(!SprawdzUprawnienia(Right::all(94, 0x4)));
}

// Reached from the button, a double click and Enter, so it checks for itself that a row is current
// and still within the delivery.
void TfrmElekDost::EdytujPozycje()
{
    const QModelIndex i = grPozycje->currentIndex();
    const auto &poz = m_logika->Dostawa().vtElekDost;
    if (!i.isValid() || i.row() >= poz.size())
        return;
    const TPozElekDost &p = poz[i.row()];
    TfrmPozEleEdit d(this);
    d.setWindowTitle(d.windowTitle() + QStringLiteral(" - ") + p.NAZWA);
    // Ties the dialog to the logic and the row; btnZatwierdzClick of the dialog saves through
    // them.
    d.UstawWiersz(m_logika.get(), i.row());
    d.edIlosc->setAsCurrency(p.ILOSC);
    d.edCenaZak->setAsCurrency(p.CENAZAKNETTO);
    d.edWartosc->setAsCurrency(p.WARTOSCNETTO);
    d.edCenaSprz->setAsCurrency(p.CENASPRZBRUTTO);
    const bool ceny = m_logika->CenyWidoczne();
    // When prices are hidden, the price and value fields cannot be changed, but the quantity still
    // can.
    for (TNumericEdit *e : {d.edCenaZak, d.edWartosc, d.edCenaSprz})
        e->setReadOnly(!ceny);
    // The dialog has already stored the position by the time it is accepted, so a refresh is
    // enough. Cancelling changes nothing.
    if (PokazDialog(d) == QDialog::Accepted)
        Odswiez();
}

void TfrmElekDost::btnZatwierdzClick()
{
    // If the logic refuses, the window stays open with the delivery intact on screen for another
    // try.
    if (m_logika->Zatwierdz(m_forma))
        accept();
}

// Makes Enter on the grid edit the current position. Returning true stops the key there; passed
// on, it could reach the dialog, where Enter presses a default button.
bool TfrmElekDost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grPozycje && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EdytujPozycje();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TWynikElekDostawy OtworzElekDostawe(QWidget *parent, IFormaDostawy &forma, const QString &dostawca)
{
    TWynikElekDostawy w;
    // With no database manager, or after a cancel, the result goes back as constructed; Ok is set
    // only after approval.
    if (!db::DBManager)
        return w;
    TfrmElekDost d(db::DBManager->Session(), nullptr, forma, parent);
    d.UstawDostawce(dostawca);
    if (d.exec() != QDialog::Accepted)
        return w;
    // This refers to data inside the dialog's logic, so the fields must be taken over before d
    // goes out of scope.
    const TTdmElekDost &e = d.Logika().Dostawa();
    w.Ok = true;
    w.RodzajDostawy = d.Logika().RodzajDostawy();
    w.NrDok = e.DokDostawyNrDokumentu;
    w.DataWyst = e.DokDostawyDataWyst;
    w.TerminPl = e.DokDostawyDataPlatnosci;
    w.FormaPlatnosci = e.DokDostawyFormaPlatnosci;
    w.NIP = e.DokDostawyDostawcaNIP;
    return w;
}

} // namespace vask::purchases
