/*
 * Shows the positions of one bar stock snapshot in a grid and prints them through the template
 * printer, on paper or into a file for preview. A change of snapshot or of an assortment box leads
 * to OdswiezPozycje, which reloads m_pozycje and rebuilds the grid from it. Grid row w and
 * m_pozycje[w] describe the same goods item, and both the search and the restored selection rely
 * on that. Drukuj and NaEkran pass the current choices on through Parametry, so the printout
 * follows the boxes but not the search text.
 */
#include "warehouse/bar/ui/fstanymagbar.h"

#include "core/log/stacktrace.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "print/printpaths.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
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

// The new item has no owner until setItem hands it to the grid. Numbers are aligned right so that
// their decimals line up.
QTableWidgetItem *komorka(const QString &t, bool liczba)
{
    auto *i = new QTableWidgetItem(t);
    if (liczba)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Quantities and prices share one mask with four decimals, so 2.5 is shown with 5000 after the
// separator.
QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.0000"));
}

} // namespace

TfStanyMagBar::TfStanyMagBar(QSqlDatabase db, QWidget *parent) : QWidget(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("dlgStany"));
    setWindowTitle(QStringLiteral("Stany barowe"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterBarStanyPrint();

    cbStany = new QComboBox(this);
    auto *lStany = new QLabel(QStringLiteral("&Stany z dnia"), this);
    lStany->setBuddy(cbStany);
    auto *gora = new QHBoxLayout;
    gora->addWidget(lStany);
    gora->addWidget(cbStany);
    gora->addStretch(1);

    auto *asortyment = new QGroupBox(QStringLiteral("&Asortyment"), this);
    cbSurowce = new QCheckBox(QStringLiteral("Surowce"), asortyment);
    cbTowary = new QCheckBox(QStringLiteral("Towary"), asortyment);
    cbSurowce->setChecked(true);
    cbTowary->setChecked(true);
    auto *ha = new QHBoxLayout(asortyment);
    ha->addWidget(cbSurowce);
    ha->addWidget(cbTowary);
    gora->addWidget(asortyment);

    gridPozycje = new QTableWidget(0, 5, this);
    gridPozycje->setHorizontalHeaderLabels({QStringLiteral("Nazwa towaru"), QStringLiteral("Ilość w jm sprz."),
                                            QStringLiteral("Cena w jm sprz."), QStringLiteral("Ilość w jm zak."),
                                            QStringLiteral("Cena w jm zak.")});
    gridPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPozycje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPozycje->verticalHeader()->hide();
    gridPozycje->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int k = 1; k < 5; ++k)
        gridPozycje->setColumnWidth(k, 120);

    eSzukaj = new QLineEdit(this);
    auto *lSzukaj = new QLabel(QStringLiteral("Szukaj"), this);
    lSzukaj->setBuddy(eSzukaj);
    auto *hs = new QHBoxLayout;
    hs->addWidget(lSzukaj);
    hs->addWidget(eSzukaj, 1);

    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bNaEkran = new QPushButton(QStringLiteral("Na &ekran"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bNaEkran);
    przyciski->addWidget(bZamknij);

    auto *v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(hs);
    v->addWidget(gridPozycje, 1);
    v->addLayout(przyciski);
    resize(860, 520);

    // The snapshot's ID travels as the item's data, and StanID reads it back from there; the text
    // is for display only.
    for (const TNaglStanyBar &n : TBarStany(m_db).NaglStanyBar())
        cbStany->addItem(n.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), n.ID);
    // The newest, first in the list.
    if (cbStany->count() > 0)
        cbStany->setCurrentIndex(0);
    // Filled once by hand, because the signals are connected only below. Connected earlier, the
    // first addItem would already change the current index and load the positions before the list
    // was complete.
    OdswiezPozycje();

    connect(cbStany, &QComboBox::currentIndexChanged, this, &TfStanyMagBar::OdswiezPozycje);
    connect(cbSurowce, &QCheckBox::toggled, this, &TfStanyMagBar::OdswiezPozycje);
    connect(cbTowary, &QCheckBox::toggled, this, &TfStanyMagBar::OdswiezPozycje);
    // textEdited reports the user's typing only, so setting the text from code does not move the
    // selection.
    connect(eSzukaj, &QLineEdit::textEdited, this, &TfStanyMagBar::szukaj);
    connect(bDrukuj, &QPushButton::clicked, this, &TfStanyMagBar::Drukuj);
    connect(bNaEkran, &QPushButton::clicked, this, &TfStanyMagBar::NaEkran);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

// The preview file belongs to this window and goes with it; m_plik stays empty if the screen print
// was never used.
TfStanyMagBar::~TfStanyMagBar()
{
    if (!m_plik.isEmpty())
        QFile::remove(m_plik);
}

qint32 TfStanyMagBar::StanID() const
{
    // An empty list has the index -1 and gives 0, which OdswiezPozycje takes as nothing to load.
    return cbStany->currentIndex() >= 0 ? cbStany->currentData().toInt() : 0;
}

TPTBarStany TfStanyMagBar::Parametry() const
{
    TPTBarStany p;
    p.ID = StanID();
    p.Surowce = cbSurowce->isChecked();
    p.Towary = cbTowary->isChecked();
    p.Sesja = m_db;
    return p;
}

void TfStanyMagBar::OdswiezPozycje()
{
    const int stary = gridPozycje->currentRow();
    // The goods ID has to be taken before m_pozycje is replaced, since the old row number means
    // nothing in the new list. The range check covers a grid without a current row, where 0 stands
    // for no earlier choice.
    const qint32 byl = stary >= 0 && stary < m_pozycje.size() ? m_pozycje[stary].PozTowID : 0;
    TBarStany dm(m_db);
    // Neither box checked leaves both parts out: an empty grid.
    dm.BezSurowcow = !cbSurowce->isChecked();
    dm.BezTowarow = !cbTowary->isChecked();
    m_pozycje = StanID() > 0 ? dm.PozStanyBar(StanID()) : QList<TPozStanyBar>();
    gridPozycje->setRowCount(int(m_pozycje.size()));
    int biezacy = -1;
    for (int w = 0; w < m_pozycje.size(); ++w) {
        const TPozStanyBar &p = m_pozycje[w];
        gridPozycje->setItem(w, 0, komorka(p.PozTowNazwa, false));
        gridPozycje->setItem(w, 1, komorka(liczba(p.IloscJS), true));
        gridPozycje->setItem(w, 2, komorka(liczba(p.CenaZJS), true));
        gridPozycje->setItem(w, 3, komorka(liczba(p.IloscJZ), true));
        gridPozycje->setItem(w, 4, komorka(liczba(p.CenaZJZ), true));
        // The first row with the remembered goods item wins if the item occurs more than once.
        if (biezacy < 0 && byl != 0 && p.PozTowID == byl)
            biezacy = w;
    }
    // When the earlier item is gone, for example after its box was unchecked, the selection falls
    // back to the first row. An empty list keeps -1, which clears the current cell.
    if (biezacy < 0 && !m_pozycje.isEmpty())
        biezacy = 0;
    gridPozycje->setCurrentCell(biezacy, 0);
    if (biezacy >= 0)
        gridPozycje->selectRow(biezacy);
}

// Matches any part of the name regardless of case, from the top each time. Blank text or no match
// leaves the selection where it was.
void TfStanyMagBar::szukaj(const QString &tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return;
    // Jumps to the first match; the list stays whole.
    for (int w = 0; w < m_pozycje.size(); ++w)
        if (m_pozycje[w].PozTowNazwa.contains(t, Qt::CaseInsensitive)) {
            gridPozycje->setCurrentCell(w, 0);
            gridPozycje->selectRow(w);
            return;
        }
}

// Zero means success and shows nothing, so callers pass every result through without checking it.
void TfStanyMagBar::pokazBlad(int wynik)
{
    if (wynik != 0)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd wydruku %1").arg(wynik),
                         Prompt::Ok);
}

void TfStanyMagBar::Drukuj()
{
    TPTBarStany p = Parametry();
    TTemplatePrinter *drukarka = TemplatePrinter();
    const QString nazwa = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    ShowWaitingWin(QString());
    // Without a template printer the result is -2, which reaches the user as an error message
    // instead of a null call.
    const int wynik = drukarka ? drukarka->WinPrint(kSzablonBarStany, &p, 1, nazwa, QStringLiteral("BarStany")) : -2;
    HideWaitingWin();
    pokazBlad(wynik);
}

void TfStanyMagBar::NaEkran()
{
    TPTBarStany p = Parametry();
    TTemplatePrinter *drukarka = TemplatePrinter();
    // One name is made at the first use and kept, so repeated previews leave a single file for the
    // destructor to remove.
    if (m_plik.isEmpty())
        m_plik = UniqueFileName(QStringLiteral(".PRT"));
    ShowWaitingWin(QString());
    int wynik = -2;
    try {
        wynik = drukarka ? drukarka->PrintToFile(kSzablonBarStany, &p, m_plik, QString()) : -2;
    } catch (const std::exception &e) {
        // The exception is logged and turned into the code -5, so control still reaches
        // HideWaitingWin and the waiting window does not stay on screen.
        TStackTrace::LogException(this, QStringLiteral("TfStanyMagBar"), QStringLiteral("NaEkran"), &e);
        wynik = -5;
    }
    HideWaitingWin();
    // The preview depends on whether the fill was written, not on the result code, so a print that
    // ended with an error can show its output first and the message after it.
    if (drukarka && drukarka->LastFillWritten())
        ShowTxtPrnPreview(QStringLiteral("BarStany"), m_plik);
    pokazBlad(wynik);
}

} // namespace vask::warehouse
