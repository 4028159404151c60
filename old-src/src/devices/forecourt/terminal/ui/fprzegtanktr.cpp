/*
 * Shows the fuelling transactions of a period in one table and, below it, the money, documents and
 * vouchers of the current row. A change of filter or date runs Odswiez, which queries with the
 * values of Filtry, keeps the result in m_tr, fills gridTr and then calls pokazSzczegoly for the
 * lower tables. Row numbers in gridTr are indexes into m_tr, so the two must change together. The
 * constructor reads no transactions; the first load waits for showEvent, and m_firstRun holds back
 * the date editors until then. Signal handlers and showEvent go through zKomunikatem, which turns
 * an exception into a message.
 */
#include "devices/forecourt/terminal/ui/fprzegtanktr.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/terminal/tankraporty.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::forecourt {

namespace {

QString F(const char *text)
{
    return QString::fromUtf8(text);
}

const QColor kMoneyGreen(192, 220, 192);

// The columns as wide as their contents and their (bold) headings.
void dopasuj(QTableWidget *g)
{
    // The fit to contents has to come first, since the loop only widens. A heading 80 pixels wide
    // needs 104 with the margin: a column of 60 grows to 104, one of 150 stays. The headings must
    // be set before the call, because their items are read without a null check.
    g->resizeColumnsToContents();
    QFont bold = g->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int c = 0; c < g->columnCount(); ++c) {
        const int naglowek = fm.horizontalAdvance(g->horizontalHeaderItem(c)->text()) + 24;
        if (g->columnWidth(c) < naglowek)
            g->setColumnWidth(c, naglowek);
    }
}

// Read-only table in which a click selects one whole row. The headings go in before dopasuj, which
// measures them.
QTableWidget *siatka(QWidget *parent, const QStringList &kolumny)
{
    auto *g = new QTableWidget(parent);
    g->setColumnCount(int(kolumny.size()));
    g->setHorizontalHeaderLabels(kolumny);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    dopasuj(g);
    return g;
}

// The table takes ownership of the item and deletes the one it replaces, so a refill needs no
// clearing. The row must already exist, so callers set the row count first.
void komorka(QTableWidget *g, int row, int col, const QString &text, bool prawo = false)
{
    auto *item = new QTableWidgetItem(text);
    if (prawo)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

QString kw(Currency c)
{
    return numtext::formatCurrency(c, F(",0.00"));
}

// Gives each radio button its list position as its id, which is the number Filtry later passes to
// the query. Reordering the texts therefore changes what a filter asks for. The list must have at
// least one entry, as button 0 is checked at once. The box owns the group handed back through the
// reference.
QGroupBox *grupa(QWidget *parent, const QString &tytul, const QStringList &pozycje, QButtonGroup *&buttons)
{
    auto *box = new QGroupBox(tytul, parent);
    auto *l = new QVBoxLayout(box);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *r = new QRadioButton(pozycje.at(i), box);
        buttons->addButton(r, i);
        l->addWidget(r);
    }
    buttons->button(0)->setChecked(true);
    return box;
}

// Adding the table to the layout makes the box its parent, whatever parent it was created with.
QWidget *panel(QWidget *parent, const QString &tytul, QTableWidget *g)
{
    auto *box = new QGroupBox(tytul, parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(g);
    return box;
}

} // namespace

TFPrzegTankRozoReraroru::TFPrzegTankRozoReraroru(const QSqlDatabase &session, const Clock &clock, QWidget *parent)
    : TfVxlForm(parent), m_session(session)
{
    setWindowTitle(F("Przegląd tankowań"));
    // The trailing underscore is needed because do is a C++ keyword.
    QDateTime od, do_;
    DomyslnyOkresTankTr(clock.now().date(), od, do_);
    deOd = new QDateTimeEdit(od, this);
    deDo = new QDateTimeEdit(do_, this);
    for (QDateTimeEdit *e : {deOd, deDo}) {
        e->setDisplayFormat(F("yyyy-MM-dd HH:mm"));
        e->setCalendarPopup(true);
        // The width is taken after the display format is set, as the size hint depends on the
        // format.
        e->setMinimumWidth(e->sizeHint().width() + 24);
    }
    auto *daty = new QGroupBox(F("Daty"), this);
    auto *dl = new QGridLayout(daty);
    dl->addWidget(new QLabel(F("Od"), daty), 0, 0);
    dl->addWidget(deOd, 0, 1);
    dl->addWidget(new QLabel(F("Do"), daty), 1, 0);
    dl->addWidget(deDo, 1, 1);

    auto *filtry = new QHBoxLayout;
    filtry->addWidget(daty);
    filtry->addWidget(grupa(this, F("Forma płatności"),
                            {F("Wszystkie"), F("Wpłacono gotówkę"), F("Wpłacono bon"), F("Płatność kartą płatniczą")},
                            rgFormaPlatnosci));
    filtry->addWidget(grupa(this, F("Dokumenty"), {F("Wszystkie"), F("Wystawiono bon"), F("Wystawiono fakturę")},
                            rgDokumenty));
    filtry->addWidget(grupa(this, F("Tankowania"),
                            {F("Wszystkie"), F("Nie zatankowano"), F("Zatankowano za niepełną kwotę")}, rgTankowania));
    filtry->addStretch();

    // Odswiez writes its cells by running column number, so the order of these headings must match
    // the order of its calls. Columns 5 and 6, the value paid in and the fuelling amount, are also
    // coloured there by number.
    gridTr = siatka(this, {F("Data"), F("Typ"), F("Płatność"), F("Wpłacono PLN"), F("Wpłacono BON"),
                           F("Wartość wpłaconych środków PLN"), F("Kwota tank."), F("Różnica"), F("Dystr."), F("Ilość"),
                           F("Cena"), F("Paliwo"), F("Nr.trans.sprzed"), F("Nr Parag."), F("Wpłacono EUR"), F("Tank TR"),
                           F("St."), F("Akt"), F("Dok_nagldokrozchid")});
    gridDokumenty = siatka(this, {F("ID"), F("Dok."), F("Numer"), F("Kwota"), F("Opis")});
    gridWplaty = siatka(this, {F("Wartość"), F("Symbol"), F("Czas")});
    const QStringList bonKolumny{F("Numer"), F("Kwota"), F("Status"), F("Wykorzystane środki")};
    gridBonyWplacone = siatka(this, bonKolumny);
    gridBonyWydane = siatka(this, bonKolumny);

    // The cash panel: documents over the money; the vouchers beside it.
    auto *kasa = new QSplitter(Qt::Vertical, this);
    kasa->addWidget(panel(kasa, F("KP / KW / FV"), gridDokumenty));
    kasa->addWidget(panel(kasa, F("Wpłaty PLN EUR BON"), gridWplaty));
    auto *bonyPanel = new QSplitter(Qt::Vertical, this);
    bonyPanel->addWidget(panel(bonyPanel, F("Bony wpłacone"), gridBonyWplacone));
    bonyPanel->addWidget(panel(bonyPanel, F("Bony wydane"), gridBonyWydane));
    auto *dol = new QSplitter(Qt::Horizontal, this);
    dol->addWidget(kasa);
    dol->addWidget(bonyPanel);
    // Equal factors share extra width evenly between the cash side and the vouchers.
    dol->setStretchFactor(0, 1);
    dol->setStretchFactor(1, 1);

    auto *zamknij = new QPushButton(F("Zamknij"), this);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    auto *przyciski = new QVBoxLayout;
    // Kept hidden: they have no action.
    for (const char *t : {"Wystaw KW do KP", "Wystaw bon", "Anuluj bon"}) {
        auto *b = new QPushButton(F(t), this);
        b->hide();
        przyciski->addWidget(b);
    }
    przyciski->addStretch();
    przyciski->addWidget(zamknij);
    auto *dolRzad = new QHBoxLayout;
    dolRzad->addWidget(dol, 1);
    dolRzad->addLayout(przyciski);

    auto *pion = new QSplitter(Qt::Vertical, this);
    pion->addWidget(gridTr);
    auto *dolWidget = new QWidget(pion);
    dolWidget->setLayout(dolRzad);
    pion->addWidget(dolWidget);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtry);
    layout->addWidget(pion, 1);
    resize(1000, 700);

    // Connected last, after the widgets have their starting values. idClicked comes only from a
    // user's click, so checking a button from code does not reload the list.
    for (QButtonGroup *g : {rgFormaPlatnosci, rgDokumenty, rgTankowania})
        connect(g, &QButtonGroup::idClicked, this, [this] { zKomunikatem([this] { Odswiez(); }); });
    for (QDateTimeEdit *e : {deOd, deDo})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] {
            // Unlike idClicked, dateTimeChanged also fires when code sets the value. The flag lets
            // a caller preset the period before the window is shown without a query for each
            // change.
            if (!m_firstRun)
                zKomunikatem([this] { Odswiez(); });
        });
    // Moving between columns of the same row fires this too, so payments and vouchers are read
    // again; the documents are spared by the key in pokazSzczegoly.
    connect(gridTr, &QTableWidget::currentCellChanged, this, [this] { zKomunikatem([this] { pokazSzczegoly(); }); });
}

void TFPrzegTankRozoReraroru::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    // Showing the window again does not reload it. A failed first load also clears the flag, since
    // zKomunikatem has caught the exception by then, and later changes of date then work as usual.
    if (m_firstRun) {
        zKomunikatem([this] { Odswiez(); });
        m_firstRun = false;
    }
}

// Qt does not support exceptions escaping from a handler into its event loop, so they end here.
// Whatever the body changed before the throw stays changed.
void TFPrzegTankRozoReraroru::zKomunikatem(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, F("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

// Each value is the position of the checked button, 0 being the unrestricted choice. With the
// invoice button checked, Dokumenty is 2.
TFiltryTankTr TFPrzegTankRozoReraroru::Filtry() const
{
    TFiltryTankTr f;
    f.FormaPlatnosci = rgFormaPlatnosci->checkedId();
    f.Dokumenty = rgDokumenty->checkedId();
    f.Tankowania = rgTankowania->checkedId();
    return f;
}

void TFPrzegTankRozoReraroru::Odswiez()
{
    // Forgets the last key so that the documents are read afresh even if the new current row has
    // the same one. If the query below throws, m_tr and the table still hold the previous result
    // together.
    m_dokumentyDla.reset();
    m_tr = sqTankTr(m_session, deOd->dateTime(), deDo->dateTime(), Filtry());
    // Resizing the table and setting the current cell would each start pokazSzczegoly, partly on
    // unfinished rows. The signals stay blocked to the end of the method, and the one explicit
    // call below does the work instead.
    QSignalBlocker blok(gridTr);
    gridTr->setRowCount(int(m_tr.size()));
    for (int i = 0; i < m_tr.size(); ++i) {
        const TTankTrWiersz &t = m_tr.at(i);
        int c = 0;
        komorka(gridTr, i, c++, t.DATA_START.toString(F("yyyy-MM-dd HH:mm")));
        komorka(gridTr, i, c++, NazwaTypuTankTr(t.TYPTRANSAKCJI));
        komorka(gridTr, i, c++, NazwaFormyPlatTank(t.FORMPLAT).value_or(F("---")));
        komorka(gridTr, i, c++, kw(t.KWOTA_WPLACONA), true);
        komorka(gridTr, i, c++, kw(t.KWOTA_WPLACONABON), true);
        komorka(gridTr, i, c++, kw(t.WPLACONA_KWOTA_W_PLN), true);
        komorka(gridTr, i, c++, kw(t.KWOTA_TANKOWANIA), true);
        komorka(gridTr, i, c++, kw(t.ROZNICA), true);
        komorka(gridTr, i, c++, QString::number(t.TANK_NRDYSTR), true);
        komorka(gridTr, i, c++, kw(t.TANK_ILOSC), true);
        komorka(gridTr, i, c++, kw(t.TANK_CENA), true);
        komorka(gridTr, i, c++, t.POZTOW_NAZWA);
        komorka(gridTr, i, c++, QString::number(t.DOK_NRTRANS), true);
        komorka(gridTr, i, c++, t.DOK_NRPARAGON);
        komorka(gridTr, i, c++, kw(t.KWOTA_WPLACONAEUR), true);
        komorka(gridTr, i, c++, QString::number(t.TRID), true);
        komorka(gridTr, i, c++, QString::number(t.STANOWISKOID), true);
        komorka(gridTr, i, c++, t.AKTYWNA ? F("*") : F(" "));
        komorka(gridTr, i, c++, QString::number(t.Dok_nagldokrozchid), true);
        // Runs after the cells are filled, because item returns null for a cell without one.
        for (int kol : {5, 6})
            gridTr->item(i, kol)->setBackground(kMoneyGreen);
    }
    dopasuj(gridTr);
    if (!m_tr.isEmpty())
        gridTr->setCurrentCell(0, 0);
    pokazSzczegoly();
}

void TFPrzegTankRozoReraroru::pokazSzczegoly()
{
    // The row is -1 when nothing is current. Then t is null, the queries for payments, vouchers
    // and documents are skipped and the lower tables are emptied. The pointer leads into m_tr, so
    // it holds only until m_tr is assigned again.
    const int row = gridTr->currentRow();
    const TTankTrWiersz *t = row >= 0 && row < m_tr.size() ? &m_tr.at(row) : nullptr;
    const QList<TTankTrWplata> wplaty = t ? sqWplatyTankTr(m_session, t->TRID) : QList<TTankTrWplata>();
    gridWplaty->setRowCount(int(wplaty.size()));
    for (int i = 0; i < wplaty.size(); ++i) {
        komorka(gridWplaty, i, 0, kw(wplaty.at(i).Wartosc), true);
        komorka(gridWplaty, i, 1, wplaty.at(i).Symbol);
        komorka(gridWplaty, i, 2, wplaty.at(i).Czas.toString(F("HH:mm:ss")));
    }
    // Both voucher tables have the same columns, so one routine fills either.
    const auto pokazBony = [](QTableWidget *g, const QList<TTankTrBon> &bony) {
        g->setRowCount(int(bony.size()));
        for (int i = 0; i < bony.size(); ++i) {
            komorka(g, i, 0, QString::number(bony.at(i).Numer), true);
            komorka(g, i, 1, kw(bony.at(i).Kwota), true);
            komorka(g, i, 2, bony.at(i).Status);
            komorka(g, i, 3, kw(bony.at(i).WykorzystaneSrodki), true);
        }
        dopasuj(g);
    };
    dopasuj(gridWplaty);
    pokazBony(gridBonyWplacone, t ? sqBonyWplacone(m_session, t->TRID) : QList<TTankTrBon>());
    pokazBony(gridBonyWydane, t ? sqBonyWydane(m_session, t->TRID) : QList<TTankTrBon>());

    // The documents only when the cash receipt or the sale changed.
    const std::pair<qint32, qint32> klucz = t ? std::pair(t->DOK_KPID, t->DOK_NRTRANS) : std::pair(0, 0);
    if (m_dokumentyDla == klucz)
        return;
    m_dokumentyDla = klucz;
    // Counts each pass beyond the key check, including the one that merely empties the table for
    // no current row.
    ++OdczytyDokumentow;
    const QList<TTankTrDokument> dok = t ? sqDokumentyTankTr(m_session, *t) : QList<TTankTrDokument>();
    gridDokumenty->setRowCount(int(dok.size()));
    for (int i = 0; i < dok.size(); ++i) {
        komorka(gridDokumenty, i, 0, QString::number(dok.at(i).ID), true);
        komorka(gridDokumenty, i, 1, dok.at(i).Dok);
        komorka(gridDokumenty, i, 2, dok.at(i).Numer);
        komorka(gridDokumenty, i, 3, kw(dok.at(i).Kwota), true);
        komorka(gridDokumenty, i, 4, dok.at(i).Opis);
    }
    dopasuj(gridDokumenty);
}

} // namespace vask::forecourt
