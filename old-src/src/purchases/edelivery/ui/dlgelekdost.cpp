/*
 * Shows an electronic delivery and lets the user correct it before it is passed to the delivery
 * form. One tab works on TElekDostLogika, filled from a file or the collector; the other, built
 * only when the settings allow it, works on TImportBezposredni and a warehouse program's database.
 * Handlers change the data in these objects and then rebuild the grid, so a grid row's number is
 * also the index of its record. Confirming goes to the object behind the current tab, and the
 * dialog closes only if that succeeds. File choice, collector, article picker and dialogs run
 * through replaceable functions.
 */
#include "purchases/edelivery/ui/dlgelekdost.h"

#include "admin/stationsettings.h"
#include "admin/uprawnienia.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "db/session/dbmultisession.h"
#include "db/session/odacdbmanager.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "platform/installpaths.h"
#include "purchases/edelivery/czyt8300.h"
#include "purchases/edelivery/ui/cmiary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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
    return v.toDecimalString(miejsca).replace(QLatin1Char('.'), QLatin1Char(','));
}

TNumericEdit *liczba(QWidget *parent, int miejsca)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    return e;
}

} // namespace

// The decimals match those of the grid: three for the quantity, four for the purchase price and
// value, two for the sales price. The caller fills the fields after construction.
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
        // Only typing in the price field recalculates: a price of 3.2 with a quantity of 2.5 gives
        // a value of 8.0000. Values filled in by the program and unfinished numbers leave the
        // value as it is, and so does a change of the quantity alone.
        if (edCenaZak->hasFocus() && edCenaZak->IsValid() && edIlosc->IsValid())
            edWartosc->setAsCurrency(edCenaZak->AsCurrency().multipliedBy(edIlosc->AsCurrency(), 4));
    });
    for (TNumericEdit *e : {edIlosc, edCenaZak, edWartosc, edCenaSprz})
        connect(e, &QLineEdit::returnPressed, this, &TfrmPozEleEdit::btnZatwierdzClick);
}

// For a delivery from a file the fields are written straight into the row of TElekDostLogika. In
// the WF-Mag mode nothing is stored here: the caller reads the fields after the dialog is
// accepted, as btnEdycjaImpClick does.
void TfrmPozEleEdit::btnZatwierdzClick()
{
    if (!m_wfMag && m_logika)
        m_logika->ZapiszPozycje(m_row, edIlosc->AsCurrency(), edCenaZak->AsCurrency(), edWartosc->AsCurrency(),
                                edCenaSprz->AsCurrency());
    accept();
}

// The dialog keeps a reference to 'forma', and its callbacks keep the 'global' pointer, so both
// have to outlive it. The logic object is created before the body runs, because the check box
// below takes its initial state from it.
TfrmElekDost::TfrmElekDost(const QSqlDatabase &db, TRegAccess *global, IFormaDostawy &forma, QWidget *parent)
    : QDialog(parent), m_forma(forma), m_logika(std::make_unique<TElekDostLogika>(db, global, this))
{
    setWindowTitle(QStringLiteral("Elektroniczna dostawa"));
    resize(1040, 520);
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
    // The captions stand in the order of the Kolumna values, ten of each. A new column has to be
    // added to the enumeration, to this list and to the row built in Odswiez at the same position.
    m_model->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Status"), QStringLiteral("Nazwa"),
                                        QStringLiteral("Kod kreskowy"), QStringLiteral("Ilosc"),
                                        QStringLiteral("Cena zak. netto"), QStringLiteral("Wartość netto"),
                                        QStringLiteral("Cena sprz. brutto"), QStringLiteral("Jednostka"),
                                        QStringLiteral("IDPOZTOW")});
    grPozycje->setModel(m_model);
    grPozycje->setColumnHidden(kIdPozTow, true);
    grPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    grPozycje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPozycje->verticalHeader()->hide();
    grPozycje->setWordWrap(false);
    grPozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grPozycje->horizontalHeader()->setSectionResizeMode(kNazwa, QHeaderView::Stretch);
    // Wide enough for the longest status ("Opakowanie zbiorcze").
    grPozycje->horizontalHeader()->setSectionResizeMode(kStatus, QHeaderView::Fixed);
    grPozycje->setColumnWidth(kStatus, grPozycje->fontMetrics().horizontalAdvance(QStringLiteral("Opakowanie zbiorcze")) + 16);
    // The table's key presses go through eventFilter, which turns Enter into editing the row.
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
    // Adds the import tab, or returns without one when the settings do not ask for it; m_import
    // then stays null.
    zbudujImport(db, global);

    cbPrzelicznik = new QCheckBox(QStringLiteral("Uwzględnij ceny i ilości wynikające z zależności miar"), this);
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

    // Returns an empty string when the user cancels, which btnZPlikuClick takes as nothing to do.
    WybierzPlik = [](QWidget *p, const QString &folder) {
        QFileDialog d(p, QString(), folder, QStringLiteral("Plik dostawy (*)"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QString());
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // Reads the collector into the exchange folder and returns the path of the received file, or
    // an empty string when the reading fails. Without local settings the reader's defaults are
    // used. The folder is stored as a Windows path and is mapped to this platform first.
    OdczytajKolektor = [this] {
        TCzyt8300 czytnik(nullptr, this);
        TRegAccess *ws = LocalRegAccess();
        const ReaderSettings s = ws ? ReadReaderSettings(*ws) : ReaderSettings{};
        if (!czytnik.odczytZCzytnika(platform::mapWindowsPath(s.folder)))
            return QString();
        return TCzyt8300::FolderWymiany() + TCzyt8300::PlikOdbierany();
    };
    PokazDialog = [](QDialog &d) { return d.exec(); };
    OtworzZaleznosci = [this, db, global](bool tylkoOdczyt) {
        OtworzMiary(db, global, StationVars().Rodzaj, this, tylkoOdczyt);
    };

    connect(btnZPliku, &QPushButton::clicked, this, &TfrmElekDost::btnZPlikuClick);
    connect(btnZKolektora, &QPushButton::clicked, this, &TfrmElekDost::btnZKolektoraClick);
    connect(btnZaleznosci, &QPushButton::clicked, this, &TfrmElekDost::btnZaleznosciClick);
    connect(btnEdycja, &QPushButton::clicked, this, &TfrmElekDost::EdytujPozycje);
    connect(grPozycje, &QTableView::doubleClicked, this, &TfrmElekDost::EdytujPozycje);
    // The picker is also shown through PokazDialog, so replacing that function covers it too. An
    // ID of 0 or less counts as no choice, and then 'id' and 'nazwa' keep what the caller put in
    // them.
    WybierzArtykul = [this, db](qint32 &id, QString &nazwa) {
        goods::TfWybPozTow w(db, this);
        w.setWindowTitle(QStringLiteral("Wybierz artykuł"));
        if (PokazDialog(w) != QDialog::Accepted || w.GetPozTowID() <= 0)
            return false;
        id = w.GetPozTowID();
        nazwa = w.GetPozTowNazwa();
        return true;
    };
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmElekDost::btnZatwierdzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code does not recalculate the delivery.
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

// Rebuilds the whole grid from the delivery. The items are appended in the order of Kolumna, on
// which the alignment by index below relies, and the rows in the order of vtElekDost, on which
// EdytujPozycje relies.
void TfrmElekDost::Odswiez()
{
    // The selection is kept by row number, not by article. With the fifth row selected (index 4)
    // and three rows left after the rebuild, the last one (index 2) is selected.
    const int wybrany = grPozycje->currentIndex().isValid() ? grPozycje->currentIndex().row() : 0;
    m_model->removeRows(0, m_model->rowCount());
    for (const TPozElekDost &p : m_logika->Dostawa().vtElekDost) {
        QList<QStandardItem *> w;
        w << new QStandardItem(QString::number(p.ID)) << new QStandardItem(p.WBAZIE) << new QStandardItem(p.NAZWA)
          << new QStandardItem(p.KODKRESKOWY) << new QStandardItem(liczbaPL(p.ILOSC, 3))
          << new QStandardItem(liczbaPL(p.CENAZAKNETTO, 4)) << new QStandardItem(liczbaPL(p.WARTOSCNETTO, 4))
          << new QStandardItem(liczbaPL(p.CENASPRZBRUTTO, 2)) << new QStandardItem(p.JEDNZAK)
          << new QStandardItem(QString::number(p.IDPOZTOW));
        // The colour follows the status text of the position; an empty one leaves the row with its
        // normal background.
        const QString kolor = TTdmElekDost::KolorStatusu(*m_kolory, p.WBAZIE);
        for (int k = kIlosc; k <= kWartosc; ++k)
            w[k]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w[kCenaSprz]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!kolor.isEmpty())
            for (QStandardItem *i : w)
                i->setBackground(QColor(kolor));
        m_model->appendRow(w);
    }
    // When prices are not to be seen, the quantity is hidden along with the purchase price and the
    // value. The sales price stays visible.
    const bool ceny = m_logika->CenyWidoczne();
    for (int k : {kIlosc, kCenaZak, kWartosc})
        grPozycje->setColumnHidden(k, !ceny);
    if (m_model->rowCount() > 0)
        grPozycje->selectRow(qMin(wybrany, m_model->rowCount() - 1));
}

void TfrmElekDost::btnZPlikuClick()
{
    const QString plik = WybierzPlik ? WybierzPlik(this, m_logika->Folder()) : QString();
    if (plik.isEmpty())
        return;
    // The grid is rebuilt whatever the outcome of the loading, so it shows what the delivery holds
    // now.
    m_logika->WczytajZPliku(plik);
    Odswiez();
}

void TfrmElekDost::btnZKolektoraClick()
{
    const QString plik = OdczytajKolektor ? OdczytajKolektor() : QString();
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

// Reached by the button, a double click or Enter in the grid. The row number serves directly as
// index into vtElekDost, and the size test covers a grid that is ahead of the data.
void TfrmElekDost::EdytujPozycje()
{
    const QModelIndex i = grPozycje->currentIndex();
    const auto &poz = m_logika->Dostawa().vtElekDost;
    if (!i.isValid() || i.row() >= poz.size())
        return;
    const TPozElekDost &p = poz[i.row()];
    TfrmPozEleEdit d(this);
    d.setWindowTitle(d.windowTitle() + QStringLiteral(" - ") + p.NAZWA);
    d.UstawWiersz(m_logika.get(), i.row());
    // Filling in the price does not overwrite the stored value, because the dialog recalculates
    // only while the price field has the focus.
    d.edIlosc->setAsCurrency(p.ILOSC);
    d.edCenaZak->setAsCurrency(p.CENAZAKNETTO);
    d.edWartosc->setAsCurrency(p.WARTOSCNETTO);
    d.edCenaSprz->setAsCurrency(p.CENASPRZBRUTTO);
    const bool ceny = m_logika->CenyWidoczne();
    // Where prices are hidden in the grid they are still filled in here but cannot be changed,
    // which leaves the quantity as the one editable field.
    for (TNumericEdit *e : {d.edCenaZak, d.edWartosc, d.edCenaSprz})
        e->setReadOnly(!ceny);
    if (PokazDialog(d) == QDialog::Accepted)
        Odswiez();
}

// Builds the import tab when the station has an ID and the import is switched on. Otherwise it
// returns early and leaves m_import and the tab's widgets null, which is why the import handlers
// test m_import before touching anything.
void TfrmElekDost::zbudujImport(const QSqlDatabase &db, TRegAccess *global)
{
    TRegAccess *g = global ? global : GlobalRegAccess();
    const QString sekcja = QStringLiteral("DoCentrali");
    if (!g || g->ReadString(sekcja, QStringLiteral("StacjaID"), QString()).trimmed().isEmpty()
        || !g->ReadBool(sekcja, QStringLiteral("WFMAGImportDokPrzych"), false))
        return;
    // The head office's session is created on first use, so opening the dialog does not wait for a
    // connection. A failed attempt fills 'blad' and returns null, and the next call tries again
    // because the session is still not open. The settings object is created once and belongs to
    // m_centrala, so the returned pointer is valid only as long as the dialog.
    PolaczCentrale = [this](QString &blad) -> TRegAccess * {
        if (!m_centrala)
            m_centrala = std::make_unique<TDBMultiSession>();
        if (!m_centrala->OraSessionCentrala.isOpen() && !m_centrala->ConnectToCentrala()) {
            blad = m_centrala->ConnectErrorMsg();
            return nullptr;
        }
        if (!m_centrala->RegCentrala.Glob)
            m_centrala->CreateRegAccess(false, true);
        return m_centrala->RegCentrala.Glob.get();
    };
    // The member function is looked up at the time of the call, so a PolaczCentrale replaced after
    // construction is used.
    m_import = std::make_unique<TImportBezposredni>(
        db, g, [this](QString &blad) { return PolaczCentrale ? PolaczCentrale(blad) : nullptr; }, this);

    tsImport = new QWidget;
    rgImportZ = new QGroupBox(QStringLiteral("Importować z"), tsImport);
    grImportZ = new QButtonGroup(this);
    auto *rv = new QHBoxLayout(rgImportZ);
    const char *pozycje[] = {"-", "WF-Mag", "Software Studio"};
    // The button IDs 0 to 2 are what ZrodloClick receives and hands to UstawZrodlo, so the order
    // of the captions must match the numbering of the sources.
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(pozycje[i]), rgImportZ);
        grImportZ->addButton(r, i);
        rv->addWidget(r);
    }
    grImportZ->button(0)->setChecked(true);
    edNumer = new QLineEdit(tsImport);
    auto *lNumer = new QLabel(QStringLiteral("Numer:"), tsImport);
    lNumer->setBuddy(edNumer);
    btnSzukaj = new QPushButton(QStringLiteral("&Szukaj dokumentu"), tsImport);
    btnPobierz = new QPushButton(QStringLiteral("Pobierz pozycje dok."), tsImport);
    btnPrzypisz = new QPushButton(QStringLiteral("&Przypisz artykuł"), tsImport);
    btnEdycjaImp = new QPushButton(QStringLiteral("&Edycja pozycji"), tsImport);
    btnUsun = new QPushButton(QStringLiteral("Usuń pozycji"), tsImport);
    // These need a found document or a fetched position; the search and the fetch enable them.
    for (QPushButton *b : {btnPobierz, btnPrzypisz, btnEdycjaImp, btnUsun})
        b->setEnabled(false);
    // Makes a hidden warning bar; pokazPasy later decides which of them show.
    const auto pasek = [this](const QString &tekst, const char *kolor) {
        auto *l = new QLabel(tekst, tsImport);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; padding: 3px; }")
                             .arg(QLatin1String(kolor)));
        l->hide();
        return l;
    };
    pnCeny = pasek(QStringLiteral("Cena sprzedaży jest mniejsza niż cena zakupu brutto. Skontaktuj się z dostawcą w "
                                  "celu ustalenia cen sprzedaży/zakupu."),
                   "#FF5500");
    pnDuplikaty = pasek(QStringLiteral("Znaleziono takie same artykuły w bazie VASK, które mają różne ceny sprzedaży "
                                       "w dokumencie dostawy."),
                        "#7777FF");
    pnBrak = pasek(QStringLiteral("Nie wszystkie pozycje towarowe zostały znalezione w bazie VASK.  Brakujące pozycje "
                                  "nie zostaną przeniesione do PZ."),
                   "red");
    grImport = new QTableView(tsImport);
    m_modelImport = new QStandardItemModel(this);
    grImport->setModel(m_modelImport);
    grImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    grImport->setSelectionMode(QAbstractItemView::SingleSelection);
    grImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grImport->verticalHeader()->hide();
    grImport->setWordWrap(false);
    lbInfo = new QLabel(tsImport);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(lNumer);
    szukaj->addWidget(edNumer, 1);
    for (QPushButton *b : {btnSzukaj, btnPobierz, btnPrzypisz, btnEdycjaImp, btnUsun})
        szukaj->addWidget(b);
    auto *iv = new QVBoxLayout(tsImport);
    iv->addWidget(rgImportZ);
    iv->addLayout(szukaj);
    for (QLabel *l : {pnCeny, pnDuplikaty, pnBrak})
        iv->addWidget(l);
    iv->addWidget(grImport, 1);
    iv->addWidget(lbInfo);
    // Until a source is chosen only the choice shows.
    for (QWidget *w : std::initializer_list<QWidget *>{lNumer, edNumer, btnSzukaj, btnPobierz, btnPrzypisz,
                                                       btnEdycjaImp, btnUsun, grImport, lbInfo})
        w->setVisible(false);
    pcStrony->addTab(tsImport, QStringLiteral("Bezpośrednio z programu magazynowego"));
    // Where the import exists its tab is in front at opening. The current tab matters beyond
    // display: RodzajDostawy and btnZatwierdzClick choose their source by it.
    pcStrony->setCurrentWidget(tsImport);

    connect(grImportZ, &QButtonGroup::idClicked, this, &TfrmElekDost::ZrodloClick);
    connect(btnSzukaj, &QPushButton::clicked, this, &TfrmElekDost::btnSzukajClick);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmElekDost::btnPobierzClick);
    connect(btnPrzypisz, &QPushButton::clicked, this, &TfrmElekDost::btnPrzypiszClick);
    connect(btnEdycjaImp, &QPushButton::clicked, this, &TfrmElekDost::btnEdycjaImpClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmElekDost::btnUsunClick);
    connect(edNumer, &QLineEdit::returnPressed, this, &TfrmElekDost::btnSzukajClick);
    // Kept as a member because ZrodloClick has to show the label together with the other search
    // widgets.
    m_lNumer = lNumer;
}

// The kind is that of the tab in front, so it has to be asked for while the dialog still stands on
// the tab that was confirmed.
int TfrmElekDost::RodzajDostawy() const
{
    return m_import && pcStrony->currentWidget() == tsImport ? m_import->RodzajDostawy() : m_logika->RodzajDostawy();
}

// The first button ("-", ID 0) changes nothing. Any other choice is final for this dialog: the
// group is disabled at once, so documents and positions of two sources cannot mix.
void TfrmElekDost::ZrodloClick(int item)
{
    if (!m_import || item == 0)
        return;
    m_import->UstawZrodlo(item);
    rgImportZ->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lNumer, edNumer, btnSzukaj, btnPobierz, btnPrzypisz,
                                                       btnEdycjaImp, btnUsun, grImport, lbInfo})
        w->setVisible(true);
}

// Expects m_import to exist; OdswiezImport, its caller, has tested that. The warnings concern
// positions, so all three bars are hidden while the grid lists documents.
void TfrmElekDost::pokazPasy()
{
    const bool pozycje = m_import->PokazujePozycje();
    pnBrak->setVisible(pozycje && m_import->BrakArtykulow());
    pnDuplikaty->setVisible(pozycje && m_import->RozneCeny());
    pnCeny->setVisible(pozycje && m_import->CenyZakupuWieksze());
    lbInfo->setText(m_import->Informacja());
}

void TfrmElekDost::btnSzukajClick()
{
    if (!m_import || m_import->Zrodlo() == ziBrak)
        return;
    lbInfo->hide();
    for (QPushButton *b : {btnPrzypisz, btnEdycjaImp, btnUsun})
        b->setEnabled(false);
    // Stays false when the search raises, so the fetch button is then disabled. The grid is
    // refreshed in that case as well.
    bool znalezione = false;
    ShowWaitingWin(QString());
    try {
        znalezione = m_import->Szukaj(edNumer->text());
    } catch (const std::exception &e) {
        // The waiting window is taken away before the message opens, so it does not stay up while
        // the user reads the error.
        HideWaitingWin();
        prompt().message(this, Prompt::Critical, QStringLiteral("Uwaga"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    HideWaitingWin();
    btnPobierz->setEnabled(znalezione);
    pnBrak->hide();
    pnDuplikaty->hide();
    OdswiezImport();
}

// Works only while the grid lists documents, because the selected row is passed on as the index of
// a document. Once positions are shown, the same number would mean a position.
void TfrmElekDost::btnPobierzClick()
{
    const QModelIndex i = grImport->currentIndex();
    if (!m_import || m_import->PokazujePozycje() || !i.isValid())
        return;
    bool ok = false;
    ShowWaitingWin(QString());
    try {
        // The import reports its steps through the callback, which shows them in the dialog's
        // status label.
        ok = m_import->Pobierz(i.row(), m_forma, [this](const QString &krok) { lbStatus->setText(krok); });
    } catch (const std::exception &e) {
        HideWaitingWin();
        prompt().message(this, Prompt::Critical, QStringLiteral("Uwaga"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    HideWaitingWin();
    // After a failure the list of documents and the fetch button stay as they were, so the user
    // can try again or choose another document.
    if (!ok)
        return;
    // The number is read back from the delivery form, which was passed to the fetch, and replaces
    // the text that was searched for.
    edNumer->setText(m_forma.NrDokZak());
    lbInfo->show();
    for (QPushButton *b : {btnPrzypisz, btnEdycjaImp, btnUsun})
        b->setEnabled(true);
    btnPobierz->setEnabled(false);
    OdswiezImport();
}

// Matches the selected position to an article by hand. The full refresh afterwards also updates
// the warning bars, since one of them reports positions without an article.
void TfrmElekDost::btnPrzypiszClick()
{
    const QModelIndex i = grImport->currentIndex();
    if (!m_import || !m_import->PokazujePozycje() || !i.isValid() || !WybierzArtykul)
        return;
    qint32 id = 0;
    QString nazwa;
    if (!WybierzArtykul(id, nazwa))
        return;
    m_import->Przypisz(i.row(), id, nazwa);
    OdswiezImport();
}

void TfrmElekDost::btnEdycjaImpClick()
{
    const QModelIndex i = grImport->currentIndex();
    if (!m_import || !m_import->PokazujePozycje() || !i.isValid() || !m_import->MoznaEdytowac(i.row()))
        return;
    // Dereferencing the module relies on the test above that positions are being shown.
    TImpDokZewn &m = *m_import->Modul();
    TfrmPozEleEdit d(this);
    // Makes the dialog's confirm button just close it; the changes are saved further down by
    // ZapiszEdycje.
    d.SetWfMag(true);
    d.setWindowTitle(d.windowTitle() + QStringLiteral(" - ") + m.Pole(i.row(), QStringLiteral("NAZWA")).toString());
    const Currency ilosc = m.Kwota(i.row(), QStringLiteral("ILOSC"));
    const Currency zakup = m.Kwota(i.row(), QStringLiteral("ZAKUP_CENA_NETTO"));
    d.edIlosc->setAsCurrency(ilosc);
    d.edCenaSprz->setAsCurrency(m.Kwota(i.row(), QStringLiteral("CENA_BRUTTO_ZA_SZT")));
    d.edCenaZak->setAsCurrency(zakup);
    // The value is worked out here instead of being read from the position: 12 pieces at 3.45 give
    // 41.4000. It cannot be typed over, yet it still follows the purchase price while that is
    // being edited.
    d.edWartosc->setAsCurrency(ilosc.multipliedBy(zakup, 4));
    d.edWartosc->setReadOnly(true);
    if (PokazDialog(d) != QDialog::Accepted)
        return;
    // The order is quantity, sales price, purchase price. It differs from ZapiszPozycje, which
    // takes the purchase price second and the sales price last; as all are Currency, the compiler
    // would not notice a swap.
    m_import->ZapiszEdycje(i.row(), d.edIlosc->AsCurrency(), d.edCenaSprz->AsCurrency(), d.edCenaZak->AsCurrency());
    OdswiezImport();
}

void TfrmElekDost::btnUsunClick()
{
    const QModelIndex i = grImport->currentIndex();
    if (!m_import || !m_import->PokazujePozycje() || !i.isValid())
        return;
    // Positions after the removed one move up, so the row number must not be reused before the
    // grid is rebuilt.
    m_import->Usun(i.row());
    OdswiezImport();
}

// One grid serves two tables: the documents found, and after a fetch the positions of one of them.
// The columns are described by a list of field, caption, width and decimals, so the loop below is
// the same for both. The handlers end here after a change, which keeps grid, colours and warning
// bars in step.
void TfrmElekDost::OdswiezImport()
{
    if (!m_import)
        return;
    const int wybrany = grImport->currentIndex().isValid() ? grImport->currentIndex().row() : 0;
    // Clearing the model also drops its columns and captions, which differ between the two tables
    // and are therefore set again on each refresh.
    m_modelImport->clear();
    struct Kol
    {
        const char *pole, *naglowek;
        int szerokosc;
        int miejsca; // -1 text
    };
    // The two sources share the fields, but some captions and widths differ, and the price group
    // column is added for this source alone.
    const bool ss = m_import->Zrodlo() == ziStudioSystem;
    QList<Kol> kolumny;
    const db::TMemDataSet *t = nullptr;
    if (m_import->PokazujePozycje()) {
        t = &m_import->Modul()->Pozycje();
        kolumny = {{"VASK_NAZWA", ss ? "Vask nazwa" : "Vask nazwa poz.tow.", 220, -1},
                   {"NAZWA", ss ? "Nazwa pozycji na dokumencie" : "Wf-Mag Nazwa", 220, -1},
                   {"KOD_KRESKOWY", ss ? "Kod Kreskowy" : "KodKreskowy", 100, -1},
                   {"INDEKS_KATALOGOWY", "Indeks katalogowy", 60, -1},
                   {"ILOSC", "Ilość", 60, 3},
                   {"CENA_BRUTTO_ZA_SZT", "Cena brutto szt.", 110, 2},
                   {"ZAKUP_CENA_NETTO", "Cena zak. netto", 110, 2},
                   {"JEDNOSTKA", "Jednostka", 60, -1},
                   {"VASK_POZTOWID", "Vask PTID", 30, -1}};
    } else {
        t = &m_import->Dokumenty();
        kolumny = {{"KONTRAHENT_NAZWA", "Nazwa", ss ? 350 : 400, -1},
                   {"NUMER", "Numer dok.", ss ? 130 : 100, -1},
                   {"DATA", "Data", 100, -1},
                   {"WARTOSC_BRUTTO", ss ? "Wartość brutto sprzedaż" : "Wartość brutto", 120, 2},
                   {"WARTOSC_NETTO", ss ? "Wartość netto zakup" : "Wartość netto", 120, 2}};
        if (ss)
            kolumny.push_back({"GRUPA_CENOWA", "Grupa cenowa", 120, -1});
    }
    QStringList naglowki;
    for (const Kol &k : kolumny)
        naglowki << QString::fromUtf8(k.naglowek);
    m_modelImport->setHorizontalHeaderLabels(naglowki);
    // Reading a row means moving the table's current record, which a const table does not allow.
    // Nothing is written, but after the loop the table stands on its last row.
    auto &tt = const_cast<db::TMemDataSet &>(*t);
    for (int r = 0; r < tt.RecordCount(); ++r) {
        tt.SetRecNo(r);
        QList<QStandardItem *> w;
        for (const Kol &k : kolumny) {
            const int f = tt.FieldIndex(QLatin1String(k.pole));
            // A field the table lacks gives an empty value instead of an error, so its text cell
            // stays blank.
            const QVariant v = f < 0 ? QVariant() : tt.FieldValue(f);
            QString tekst;
            if (k.miejsca >= 0) {
                // A number may already be held as Currency or may still be the value the driver
                // delivered; the latter is converted first, so both are printed with the same
                // number of decimals.
                const Currency c = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                                                   : db::OdbcNumber(v);
                tekst = liczbaPL(c, k.miejsca);
            } else if (v.typeId() == QMetaType::QDate) {
                tekst = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            } else {
                tekst = v.toString();
            }
            auto *i = new QStandardItem(tekst);
            if (k.miejsca >= 0)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w << i;
        }
        // The colour is asked for by row number, which matches the table because the rows are
        // added in its order.
        const QString kolor = m_import->Kolor(r);
        if (!kolor.isEmpty())
            for (QStandardItem *i : w)
                i->setBackground(QColor(kolor));
        m_modelImport->appendRow(w);
    }
    // The designed widths, wider where the texts need it.
    for (int k = 0; k < kolumny.size(); ++k) {
        // Has to come after the rows are added, as the contents are measured. With a designed
        // width of 100, a text needing 140 widens the column to 140, while one needing 70 leaves
        // it at 100.
        grImport->resizeColumnToContents(k);
        grImport->setColumnWidth(k, qMax(kolumny[k].szerokosc, grImport->columnWidth(k)));
    }
    if (m_modelImport->rowCount() > 0)
        grImport->selectRow(qMin(wybrany, m_modelImport->rowCount() - 1));
    pokazPasy();
}

// The tab in front decides which delivery is passed to the form. When the confirmation returns
// false the dialog stays open with its data, so the user can correct it.
void TfrmElekDost::btnZatwierdzClick()
{
    if (m_import && pcStrony->currentWidget() == tsImport) {
        if (m_import->Zatwierdz(m_forma))
            accept();
        return;
    }
    if (m_logika->Zatwierdz(m_forma))
        accept();
}

bool TfrmElekDost::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the grid opens the selected position. Returning true consumes the key; passed on,
    // it could reach the dialog, where Enter presses the default button.
    if (watched == grPozycje && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EdytujPozycje();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog modally on the program's session. Without a database manager, or when the user
// cancels, the result is returned just as it was constructed; Ok is set only after acceptance.
TWynikElekDostawy OtworzElekDostawe(QWidget *parent, IFormaDostawy &forma, const QString &dostawca)
{
    TWynikElekDostawy w;
    if (!db::DBManager)
        return w;
    TfrmElekDost d(db::DBManager->Session(), nullptr, forma, parent);
    d.UstawDostawce(dostawca);
    if (d.exec() != QDialog::Accepted)
        return w;
    // A reference into the dialog's own data, so the fields are copied into the result before the
    // dialog goes out of scope.
    const TTdmElekDost &e = d.Logika().Dostawa();
    w.Ok = true;
    w.RodzajDostawy = d.RodzajDostawy();
    w.NrDok = e.DokDostawyNrDokumentu;
    w.DataWyst = e.DokDostawyDataWyst;
    w.TerminPl = e.DokDostawyDataPlatnosci;
    w.FormaPlatnosci = e.DokDostawyFormaPlatnosci;
    w.NIP = e.DokDostawyDostawcaNIP;
    return w;
}

} // namespace vask::purchases
