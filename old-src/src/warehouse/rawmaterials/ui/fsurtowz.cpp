/*
 * Shows which compound goods contain a chosen raw material and prints that list. Control runs
 * downwards: the tree, the upper sort box or the upper search reload the raw materials, and that
 * reload, like a new selection, reloads the goods through SurowiecID. Both lists are read from the
 * database on each refresh and then narrowed by the search text in memory. Row n of a grid is
 * entry n of m_surowce or m_towary, so grid and list must be refilled together.
 */
#include "warehouse/rawmaterials/ui/fsurtowz.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "print/vorbenk.h"
#include "warehouse/rawmaterials/ui/siatka.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// Finds the text anywhere in the name or index, ignoring case and outer spaces: " UM " matches
// "Guma". A blank search lets everything through.
bool pasuje(const QString &nazwa, const QString &indeks, bool poIndeksie, const QString &szukane)
{
    const QString t = szukane.trimmed();
    return t.isEmpty() || (poIndeksie ? indeks : nazwa).contains(t, Qt::CaseInsensitive);
}

// A list's group: the search box with its label, the sort box and the grid.
QGroupBox *grupaListy(const QString &tytul, const QString &szukaj, QLineEdit *&e, QComboBox *&sort,
                      QTableWidget *&grid, const QStringList &kolumny, QWidget *parent)
{
    // The edit, sort box and grid are returned through the reference parameters, so the caller's
    // member pointers can be used only after this call.
    auto *g = new QGroupBox(tytul, parent);
    e = new QLineEdit(g);
    sort = new QComboBox(g);
    sort->addItems({QStringLiteral("wg nazwy"), QStringLiteral("wg indeksu")});
    auto *l = new QLabel(szukaj, g);
    l->setBuddy(e);
    auto *h = new QHBoxLayout;
    h->addWidget(l);
    h->addWidget(e, 1);
    h->addWidget(sort);
    grid = SiatkaSurowcow(g, kolumny);
    // "Nazwa" 40 characters wide.
    grid->setColumnWidth(0, grid->fontMetrics().averageCharWidth() * 40);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *v = new QVBoxLayout(g);
    v->addLayout(h);
    v->addWidget(grid, 1);
    return g;
}

} // namespace

// Builds both groups before connecting the signals, since the refresh methods read the search
// boxes, sort boxes and grids of both lists. The first fill comes last.
TfSurTowZ::TfSurTowZ(QSqlDatabase db, QWidget *parent) : QWidget(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("dlgSurTowZ"));
    setWindowTitle(QStringLiteral("Surowce w towarach złożonych"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Registers the printout in advance, as Drukuj refers to it just by its template number.
    RegisterSurTowZPrint();

    auto *grupy = new QGroupBox(QStringLiteral("&Grupy towarowe"), this);
    drzewo = new goods::TfrmPozTowTree(grupy);
    drzewo->SetSession(m_db);
    auto *vg = new QVBoxLayout(grupy);
    vg->addWidget(drzewo);

    QGroupBox *surowce = grupaListy(QStringLiteral("&Surowce"), QStringLiteral("Sz&ukaj"), eSzukajSur, cbSortSur,
                                    gridSurowce, {QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy")}, this);
    QGroupBox *towary = grupaListy(QStringLiteral("&Towary złożone, których składnikiem jest surowiec"),
                                   QStringLiteral("Szu&kaj"), eSzukajTow, cbSortTow, gridTowary,
                                   {QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy"), QStringLiteral("Ilość"),
                                    QStringLiteral("Jedn miary")},
                                   this);
    gridTowary->setColumnWidth(1, gridTowary->fontMetrics().averageCharWidth() * 16);
    gridTowary->setColumnWidth(3, gridTowary->fontMetrics().averageCharWidth() * 20);

    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bZamknij);

    auto *listy = new QVBoxLayout;
    listy->addWidget(surowce, 1);
    listy->addWidget(towary, 1);
    auto *srodek = new QHBoxLayout;
    srodek->addWidget(grupy, 1);
    srodek->addLayout(listy, 3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(srodek, 1);
    v->addLayout(przyciski);
    resize(900, 600);

    connect(drzewo, &goods::TfrmPozTowTree::SelectionChanged, this, &TfSurTowZ::OdswiezSurowce);
    connect(cbSortSur, &QComboBox::currentIndexChanged, this, &TfSurTowZ::OdswiezSurowce);
    // Each change of the text reloads the list, including changes made from code, because
    // textChanged reports those too.
    connect(eSzukajSur, &QLineEdit::textChanged, this, &TfSurTowZ::OdswiezSurowce);
    connect(cbSortTow, &QComboBox::currentIndexChanged, this, &TfSurTowZ::OdswiezTowary);
    connect(eSzukajTow, &QLineEdit::textChanged, this, &TfSurTowZ::OdswiezTowary);
    connect(gridSurowce, &QTableWidget::itemSelectionChanged, this, &TfSurTowZ::OdswiezTowary);
    connect(bDrukuj, &QPushButton::clicked, this, &TfSurTowZ::Drukuj);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    drzewo->Open();
    OdswiezSurowce();
}

// Translates the current row into an ID, with 0 for no selection. The range test also covers
// moments when the grid and m_surowce differ in length.
qint32 TfSurTowZ::SurowiecID() const
{
    const int w = gridSurowce->currentRow();
    return w >= 0 && w < m_surowce.size() ? m_surowce[w].ID : 0;
}

void TfSurTowZ::OdswiezSurowce()
{
    // Read before the list is cleared, as SurowiecID looks the row up in m_surowce.
    const qint32 byl = SurowiecID();
    // The sort order also picks the searched column: sorted by index, the text is compared with
    // the index, otherwise with the name.
    const bool poIndeksie = cbSortSur->currentIndex() == 1;
    m_surowce.clear();
    for (const TSurowiecListy &s : TdmSurTowZ(m_db).Surowce(cbSortSur->currentIndex(), drzewo->GetGrupaID(),
                                                            drzewo->GetDzialID()))
        if (pasuje(s.Nazwa, s.IndTow, poIndeksie, eSzukajSur->text()))
            m_surowce.append(s);
    // Without the blocker, the selection changes during the refill would start OdswiezTowary on a
    // half-filled grid. The goods are therefore refreshed by one explicit call at the end.
    const QSignalBlocker blokada(gridSurowce);
    gridSurowce->setRowCount(int(m_surowce.size()));
    // The first row is the fallback and the previously selected ID overrides it. If that ID moved
    // from row 4 to row 1, row 1 is selected; if the search removed it, row 0 is; an empty list
    // gives -1, meaning no current cell.
    int biezacy = m_surowce.isEmpty() ? -1 : 0;
    for (int w = 0; w < m_surowce.size(); ++w) {
        KomorkaSurowcow(gridSurowce, w, 0, m_surowce[w].Nazwa);
        KomorkaSurowcow(gridSurowce, w, 1, m_surowce[w].IndTow);
        if (m_surowce[w].ID == byl)
            biezacy = w;
    }
    gridSurowce->setCurrentCell(biezacy, 0);
    if (biezacy >= 0)
        gridSurowce->selectRow(biezacy);
    OdswiezTowary();
}

// Refills the lower list for the selected raw material, keeping the selected good by its ID in the
// same way as the upper list. No blocker is needed, since no handler is connected to this grid's
// selection.
void TfSurTowZ::OdswiezTowary()
{
    const int stary = gridTowary->currentRow();
    const qint32 byl = stary >= 0 && stary < m_towary.size() ? m_towary[stary].ID : 0;
    const bool poIndeksie = cbSortTow->currentIndex() == 1;
    m_towary.clear();
    // An ID of 0 skips the query, so without a raw material the list just ends up empty.
    if (const qint32 id = SurowiecID())
        for (const TTowarZSurowcem &t : TdmSurTowZ(m_db).SurTowZ(id, cbSortTow->currentIndex()))
            if (pasuje(t.Nazwa, t.IndTow, poIndeksie, eSzukajTow->text()))
                m_towary.append(t);
    gridTowary->setRowCount(int(m_towary.size()));
    int biezacy = m_towary.isEmpty() ? -1 : 0;
    for (int w = 0; w < m_towary.size(); ++w) {
        KomorkaSurowcow(gridTowary, w, 0, m_towary[w].Nazwa);
        KomorkaSurowcow(gridTowary, w, 1, m_towary[w].IndTow);
        KomorkaSurowcow(gridTowary, w, 2, numtext::formatCurrency(m_towary[w].Ilosc, QStringLiteral(",0.0000")), true);
        KomorkaSurowcow(gridTowary, w, 3, m_towary[w].JMS);
        if (m_towary[w].ID == byl)
            biezacy = w;
    }
    gridTowary->setCurrentCell(biezacy, 0);
    if (biezacy >= 0)
        gridTowary->selectRow(biezacy);
}

// Does nothing unless both lists have rows, which also means a raw material is there to print for.
void TfSurTowZ::Drukuj()
{
    if (m_surowce.isEmpty() || m_towary.isEmpty())
        return;
    // The printout receives the raw material, the sort order and the session rather than the rows
    // on screen; the search text is not passed on. The record is local and is handed over by
    // address for the duration of the call.
    TPTSurTowZ p;
    p.ID = SurowiecID();
    p.Sort = cbSortTow->currentIndex();
    p.Sesja = m_db;
    TTemplatePrinter *drukarka = TemplatePrinter();
    const QString nazwa = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    // Zero means success. If no template printer is set, -2 takes the place of its result, so this
    // case ends in the same error message as a failed print.
    const int wynik = drukarka ? drukarka->WinPrint(kSzablonSurTowZ, &p, 1, nazwa, QStringLiteral("SurTowZ")) : -2;
    if (wynik != 0)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         WithPrintReason(QStringLiteral("Błąd wydruku %1").arg(wynik), drukarka), Prompt::Ok);
}

} // namespace vask::warehouse
