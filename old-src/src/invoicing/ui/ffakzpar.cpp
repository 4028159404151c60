/*
 * Shows a window for building an invoice out of receipts: receipts matching the filters and the
 * items of the current one above, the lines chosen so far and the resulting invoice items below.
 * The window keeps the filters and the list of receipts read with them, while the chosen lines and
 * the invoice belong to the controller. User actions go to the controller, and the two lower grids
 * are redrawn from its state by Odswiez. The controller is given the window as its view at the end
 * of construction and loses it in closeEvent, so it must outlive the window. The registration at
 * the end ties the menu action to a new controller and tells controllers how to open this window.
 */
#include "invoicing/ui/ffakzpar.h"

#include "invoicing/ui/invoiceksefprintout.h"
#include "print/printers.h"

#include "core/ui/actionopeners.h"
#include "contractors/ui/fguskonfig.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/sql/sqlquery.h"
#include "invoicing/szukajparagonu.h"
#include "sales/dokrozchlogic.h"
#include "sales/ui/fdokrozch.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

QString T(const char *key) { return TekstDlgFakZPar(key); }

// Row r must already exist, because QTableWidget does not add rows in setItem; each caller sets
// the row count first. The table takes ownership of the new items and deletes the ones they
// replace, so a refill needs no clearing. The order of the texts must match the column headers
// given in the constructor.
void ustaw(QTableWidget *g, int r, const QStringList &wiersz)
{
    for (int c = 0; c < wiersz.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(wiersz.at(c)));
}

// An amount stored in hundredths.
QString kwota(qint64 hundredths)
{
    // The value is scaled by 100, so 1250 is shown as twelve and a half, with two decimals.
    return numtext::formatCurrency(Currency::fromHundredths(hundredths), QStringLiteral(",0.00"));
}

// Type 1 is scaled down by 100 before formatting, so a stored 4550 shows as 45.5 with four
// decimals; for other types the quantity is shown as it is.
QString ilosc(Currency q, int typPozTow)
{
    // Fuel counts hundredths of a litre.
    const Currency v = typPozTow == 1 ? q.hundredthsToValue() : q;
    return numtext::formatCurrency(v, QStringLiteral(",0.0000"));
}

// Sort keys by column index of grParagony, so the order here must follow that grid's first five
// headers. The sixth column has no key.
const QStringList kSorty = {QStringLiteral("NUMER"), QStringLiteral("DATA"), QStringLiteral("WART"),
                            QStringLiteral("NRREJ"), QStringLiteral("NIP")};

} // namespace

// The order matters towards the end: the controls must exist before the signals are connected and
// before the first load, since WczytajParagony and Odswiez read and fill them.
TfFakZPar::TfFakZPar(TFakturaZParagonow &ctrl, QWidget *parent) : QWidget(parent), m_ctrl(ctrl)
{
    setWindowTitle(QStringLiteral("Faktura z paragonów"));
    setObjectName(QStringLiteral("TfFakZPar"));
    // Closing also deletes the window, so no pointer to it may be used after a close has been
    // processed.
    setAttribute(Qt::WA_DeleteOnClose);
    TRegAccess &g = m_ctrl.Global();
    const QString konf = QStringLiteral("Siec\\StacjaKonf");
    // Read once per window. It decides whether the receipt search button is visible and is also
    // passed in the filter of every load.
    m_nrFiskalny = g.ReadBool(konf, QStringLiteral("RozoReraroru"), false);

    auto *glowny = new QVBoxLayout(this);
    auto *filtr = new QHBoxLayout;
    filtr->addWidget(new QLabel(T("sFakZParGroupBoxPokazParagony"), this));
    const QDate dzis = QDate::currentDate();
    edOd = new QDateEdit(dzis.addDays(-90), this);
    edDo = new QDateEdit(dzis, this);
    edOd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edDo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    filtr->addWidget(edOd);
    filtr->addWidget(edDo);
    filtr->addWidget(new QLabel(T("sFakZParLabKontrah"), this));
    lKontrah = new QLabel(QStringLiteral("Wszyscy"), this);
    filtr->addWidget(lKontrah, 1);
    acWybKontrah = new QAction(QStringLiteral("..."), this);
    acAnulKontrah = new QAction(QStringLiteral("X"), this);
    auto *bWyb = new QPushButton(QStringLiteral("..."), this);
    auto *bAnul = new QPushButton(QStringLiteral("X"), this);
    connect(bWyb, &QPushButton::clicked, acWybKontrah, &QAction::trigger);
    connect(bAnul, &QPushButton::clicked, acAnulKontrah, &QAction::trigger);
    filtr->addWidget(bWyb);
    filtr->addWidget(bAnul);
    glowny->addLayout(filtr);

    auto *szukaj = new QHBoxLayout;
    edSzukaj = new QLineEdit(this);
    cbSzukajZewn = new QCheckBox(QStringLiteral("Szukaj paragonu zewnętrznego"), this);
    acSzukajParZBenz = new QAction(QStringLiteral("Szukaj Paragonu"), this);
    bSzukajPar = new QPushButton(T("sFakZParBtnSzukajPar"), this);
    bSzukajPar->setVisible(m_nrFiskalny);
    connect(bSzukajPar, &QPushButton::clicked, acSzukajParZBenz, &QAction::trigger);
    szukaj->addWidget(edSzukaj, 1);
    szukaj->addWidget(cbSzukajZewn);
    szukaj->addWidget(bSzukajPar);
    glowny->addLayout(szukaj);

    m_gora = new QWidget(this);
    auto *gora = new QHBoxLayout(m_gora);
    gora->setContentsMargins(0, 0, 0, 0);
    grParagony = SiatkaWierszy(m_gora, {T("sFakZParBrColParNrTrans"), T("sFakZParBrColParDataWyst"),
                                 T("sFakZParBrColParWartosc"), T("sFakZParBrColParNrRej"), QStringLiteral("NIP"),
                                 QStringLiteral("Nr par. zewn.")});
    grPozParagonu = SiatkaWierszy(m_gora, {T("sFakZParBrColPozParLP"), T("sFakZParBrColPozParNazwa"),
                                    T("sFakZParBrColPozParIlosc"), QStringLiteral("Cena"),
                                    T("sFakZParBrColPozParWartosc")});
    // The items grid gets its width in resizeEvent; this one takes what is left of the row.
    gora->addWidget(grParagony);
    gora->addWidget(grPozParagonu);
    // The labels' mnemonics take the focus to their lists.
    auto *lParagony = new QLabel(T("sFakZParLabParagony"), this);
    lParagony->setBuddy(grParagony);
    glowny->addWidget(lParagony);
    glowny->addWidget(m_gora, 2);

    auto *lWybrane = new QLabel(T("sFakZParLabPozycjeWybParagonow"), this);
    glowny->addWidget(lWybrane);
    grWybrane = SiatkaWierszy(this, {T("sFakZParBrColWybPozParNrTrans"), T("sFakZParBrColWybPozParData"),
                              T("sFakZParBrColWybPozParNazwa"), T("sFakZParBrColWybPozParIlosc"),
                              T("sFakZParBrColWybPozParCena"), T("sFakZParBrColWybPozParNrRej"),
                              QStringLiteral("NIP")});
    glowny->addWidget(grWybrane, 1);
    lWybrane->setBuddy(grWybrane);
    auto *lPozFV = new QLabel(T("sFakZParLabPozycjeDokWy"), this);
    glowny->addWidget(lPozFV);
    grPozFV = SiatkaWierszy(this, {T("sFakZParBrColPozFVNazwa"), T("sFakZParBrColPozFVIlosc"), T("sFakZParBrColPozFVCena"),
                            T("sFakZParBrColPozFVWartosc")});
    lPozFV->setBuddy(grPozFV);
    glowny->addWidget(grPozFV, 1);

    auto *dol = new QHBoxLayout;
    cbKonsumpcja = new QCheckBox(QStringLiteral("Konsumpcja"), this);
    // When the setting is off the box stays hidden and unchecked, so the controller gets
    // Konsumpcja as false.
    cbKonsumpcja->setVisible(g.ReadBool(konf, QStringLiteral("Bar"), false));
    dol->addWidget(cbKonsumpcja);
    dol->addStretch();
    acAdd = new QAction(T("sFakZParBtnDodaj"), this);
    acAdd->setShortcut(Qt::Key_F5);
    acRemove = new QAction(QStringLiteral("&Usuń"), this);
    acRemove->setShortcut(Qt::Key_F8);
    acMakeFV = new QAction(T("sFakZParBtnWystawFV"), this);
    acMakeFV->setShortcut(Qt::Key_F9);
    acMakeFU = new QAction(QStringLiteral("&Wystaw FU"), this);
    acMakeFU->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    acClose = new QAction(QStringLiteral("&Zamknij"), this);
    acClose->setShortcut(Qt::Key_Escape);
    // acMakeFU is left out of this list, so it has no button and is reached by Ctrl+F9.
    for (QAction *a : {acAdd, acRemove, acMakeFV, acClose}) {
        auto *b = new QPushButton(a->text(), this);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        dol->addWidget(b);
    }
    for (QAction *a : {acAdd, acRemove, acMakeFV, acMakeFU, acClose})
        a->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action added to a widget; having the window as parent is not
    // enough. Without this call F5, F8, F9, Ctrl+F9 and Escape would do nothing here.
    addActions({acAdd, acRemove, acMakeFV, acMakeFU, acClose});
    glowny->addLayout(dol);

    connect(acAdd, &QAction::triggered, this, &TfFakZPar::dodaj);
    // The cell's coordinates are dropped by the connection; dodaj uses the current row, which the
    // first click has already set.
    connect(grParagony, &QTableWidget::cellDoubleClicked, this, &TfFakZPar::dodaj);
    connect(acRemove, &QAction::triggered, this, &TfFakZPar::usun);
    connect(acMakeFV, &QAction::triggered, this, [this] {
        // Copied just before issuing, because the controller does not follow the check box; the
        // Ctrl+F9 action does the same.
        m_ctrl.Konsumpcja = cbKonsumpcja->isChecked();
        m_ctrl.WystawFV(m_kontrahID);
    });
    connect(acMakeFU, &QAction::triggered, this, [this] {
        m_ctrl.Konsumpcja = cbKonsumpcja->isChecked();
        // A result of 0 leaves the window open with its lists as they are; any other result closes
        // it.
        if (m_ctrl.Wystaw(2, m_kontrahID, {}) != 0)
            Zamknij();
    });
    connect(acClose, &QAction::triggered, this, &QWidget::close);
    connect(acWybKontrah, &QAction::triggered, this, &TfFakZPar::wybierzKontrahenta);
    connect(acAnulKontrah, &QAction::triggered, this, [this] { UstawKontrahenta(0); });
    connect(acSzukajParZBenz, &QAction::triggered, this, [this] {
        QString numer;
        QDate dzien;
        WczytajTekstySzukajParagonu();
        if (SzukajParagonuZuverazau(numer, dzien))
            PokazParagon(numer, dzien);
    });
    // Any change of a filter reads the list again from the database, for the search text after
    // each typed character.
    connect(edOd, &QDateEdit::dateChanged, this, &TfFakZPar::WczytajParagony);
    connect(edDo, &QDateEdit::dateChanged, this, &TfFakZPar::WczytajParagony);
    connect(edSzukaj, &QLineEdit::textChanged, this, &TfFakZPar::WczytajParagony);
    connect(cbSzukajZewn, &QCheckBox::toggled, this, &TfFakZPar::WczytajParagony);
    // A click on the sixth header, index 5, passes an empty name, which Sortuj ignores, so the
    // order stays as it was.
    connect(grParagony->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Sortuj(c < int(kSorty.size()) ? kSorty.at(c) : QString()); });
    connect(grParagony, &QTableWidget::currentCellChanged, this, &TfFakZPar::pokazPozycjeParagonu);

    // The controller has to know its view before the user can act. The first fill then comes from
    // both sources: receipts from the database, chosen lines from the controller, which may
    // already hold some.
    m_ctrl.SetWidok(this);
    WczytajParagony();
    Odswiez();
}

void TfFakZPar::Informacja(const QString &text)
{
    prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Ok);
}

// Anything but Yes counts as a refusal, including a box closed without an answer.
bool TfFakZPar::Pytanie(const QString &text)
{
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

// The dialog works on the caller's invoice through a pointer, not on a copy made here. The option
// is phrased as a lock and the dialog's setter as a permission, hence the negation.
bool TfFakZPar::EdytujFakture(sales::TeFakturaSprzedazy &faktura, const TOpcjeEdycjiFakZPar &opcje)
{
    sales::TFDokRozch dlg(m_ctrl.Session(), this);
    dlg.SetDok(&faktura);
    dlg.SetMode(sales::dmEdycja);
    dlg.SetChangeKontrah(!opcje.BlokujKontrahenta);
    return dlg.exec() == QDialog::Accepted;
}

void TfFakZPar::InfoMemo(const QStringList &lines)
{
    contractors::TFInfoMemo memo(this);
    memo.SetInfoMemo(lines);
    memo.exec();
}

// Goes through close(), so closeEvent detaches the controller first and the deletion follows later
// from the event loop. That lets the caller's code finish running.
void TfFakZPar::Zamknij()
{
    close();
}

// Rebuilds m_paragony and the grid together, so that grid row r is m_paragony.at(r). dodaj,
// PokazParagon and pokazPozycjeParagonu rely on that match, so the grid must not be sorted or
// filtered by itself.
void TfFakZPar::WczytajParagony()
{
    TFiltrParagonow f;
    f.Od = edOd->date();
    f.Do = edDo->date();
    f.KontrahID = m_kontrahID;
    f.Szukaj = edSzukaj->text();
    f.SzukajZewnetrzny = cbSzukajZewn->isChecked();
    f.NrParagonuFiskalnego = m_nrFiskalny;
    f.Sortuj = m_sort;
    m_paragony = CzytajParagony(m_ctrl.Session(), f);
    grParagony->setRowCount(int(m_paragony.size()));
    for (int r = 0; r < m_paragony.size(); ++r) {
        const TParagonFakZPar &p = m_paragony.at(r);
        ustaw(grParagony, r, {p.NUMER, p.DATA.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                              numtext::formatCurrency(p.WART, QStringLiteral(",0.00")), p.NRREJ, p.NIP, p.NRPARZEWN});
    }
    if (!m_paragony.isEmpty())
        grParagony->setCurrentCell(0, 0);
    // Needed besides the currentCellChanged signal: if cell 0,0 was current before the reload,
    // setting it again emits nothing and the items of the former first receipt would stay. With an
    // empty list this call clears the items.
    pokazPozycjeParagonu();
}

void TfFakZPar::Sortuj(const QString &kolumna)
{
    // Only names from kSorty reach the filter; an unknown or empty one keeps the previous order
    // and skips the reload.
    if (!kSorty.contains(kolumna))
        return;
    m_sort = kolumna;
    WczytajParagony();
}

// Id 0 means all customers. The id does more than filter the list: it is also handed to the
// controller when an invoice is issued.
void TfFakZPar::UstawKontrahenta(qint32 id)
{
    m_kontrahID = id;
    if (id == 0) {
        lKontrah->setText(QStringLiteral("Wszyscy"));
    } else {
        db::SqlQuery q(m_ctrl.Session(), QStringLiteral("select nip, nazwa, kodpoczt, miejscowosc, ulicanumer "
                                                        "from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        QStringList t;
        if (q.exec() && q.next())
            for (int i = 0; i < 5; ++i)
                t << q.text(i);
        // If the customer is not found or the query fails, the label is empty but the filter by
        // this id still applies.
        lKontrah->setText(t.join(QStringLiteral("  ")));
    }
    WczytajParagony();
}

// Offers the customers that have receipts between the two dates of the filter. Cancelling, or
// accepting without a customer, leaves the current filter as it was.
void TfFakZPar::wybierzKontrahenta()
{
    contractors::TFWybKontrah w(this, m_ctrl.Session());
    QStringList ids;
    for (qint32 id : KontrahenciZParagonami(m_ctrl.Session(), edOd->date(), edDo->date()))
        ids << QString::number(id);
    w.KontrahIDsFilter = true;
    // Ids 3 and 7 give "3,7". With no customers the list is "-1" rather than empty text, so the
    // filter still holds an id.
    w.KontrahIDs = ids.isEmpty() ? QStringLiteral("-1") : ids.join(QLatin1Char(','));
    if (w.exec() == QDialog::Accepted && w.KontrahID() != 0)
        UstawKontrahenta(w.KontrahID());
}

// Searches the rows already loaded and does not touch the filters, so a receipt outside the dates,
// customer or search text is reported as not found. The number must match exactly; of the date the
// day counts and the time is ignored. The first match wins, and making it current loads its items
// through the grid's signal.
bool TfFakZPar::PokazParagon(const QString &numer, const QDate &dzien)
{
    for (int r = 0; r < m_paragony.size(); ++r) {
        if (m_paragony.at(r).NUMER == numer && m_paragony.at(r).DATA.date() == dzien) {
            grParagony->setCurrentCell(r, 0);
            return true;
        }
    }
    prompt().message(this, Prompt::Warning, QStringLiteral("Informacja"),
                     QStringLiteral("Nie znaleziono szukanego paragonu wśród wyświetlanych pozycji.\n"
                                    "Sprawdz czy jest ustawiony odpowiedni zakres czasu."),
                     Prompt::Ok);
    return false;
}

void TfFakZPar::pokazPozycjeParagonu()
{
    const int r = grParagony->currentRow();
    // Cleared before any early return, so a missing row or a failed query shows no items instead
    // of those of another receipt.
    grPozParagonu->setRowCount(0);
    if (r < 0 || r >= m_paragony.size())
        return;
    // The left join keeps items whose product record is missing; their type becomes 0 and the
    // quantity is shown unscaled.
    db::SqlQuery q(m_ctrl.Session(), QStringLiteral(
        "select d.lp, d.poztownazwa, t.ilosc, coalesce(w.typpoztow, 0) typpoztow, d.cenajed, d.kwota "
        "  from poztrsprz t join pozdokrozch d on d.poztransakcid = t.id left join poztow w on w.id = t.poztowid "
        " where t.numer = :nr and t.typdok = 12 order by d.lp, t.id"));
    // Looks up by NUMERSYS, not by the NUMER shown in the grid.
    q.bind(QStringLiteral(":nr"), m_paragony.at(r).NUMERSYS);
    if (!q.exec())
        return;
    int i = 0;
    while (q.next()) {
        grPozParagonu->setRowCount(i + 1);
        ustaw(grPozParagonu, i++,
              {q.text(QStringLiteral("lp")), q.text(QStringLiteral("poztownazwa")),
               ilosc(q.currency(QStringLiteral("ilosc")), int(q.integer(QStringLiteral("typpoztow")))),
               kwota(q.integer(QStringLiteral("cenajed"))), kwota(q.integer(QStringLiteral("kwota")))});
    }
}

// Passes the receipt's system number and value to the controller. The lower grids are not touched
// here; they change when Odswiez runs.
void TfFakZPar::dodaj()
{
    const int r = grParagony->currentRow();
    if (r < 0 || r >= m_paragony.size())
        return;
    m_ctrl.DodajParagon(m_paragony.at(r).NUMERSYS, m_paragony.at(r).WART);
}

void TfFakZPar::usun()
{
    const int r = grWybrane->currentRow();
    // The row indexes the controller's lines directly, which holds as long as Odswiez has run
    // since they last changed. No current row gives -1 and is ignored.
    if (r < 0 || r >= m_ctrl.Linie().size())
        return;
    // Hands over the Numer of the line, not its position, so the request does not depend on the
    // row order.
    m_ctrl.UsunParagon(m_ctrl.Linie().at(r).Numer);
}

// Redraws both lower grids in full from the controller and keeps no copy. It has to run after each
// change to the lines or the invoice, because usun maps a grid row straight to a line.
void TfFakZPar::Odswiez()
{
    const auto &linie = m_ctrl.Linie();
    grWybrane->setRowCount(int(linie.size()));
    for (int r = 0; r < linie.size(); ++r) {
        const TLiniaParagonuFV &l = linie.at(r);
        ustaw(grWybrane, r, {QString::number(l.Numer), l.Data.toString(QStringLiteral("yyyy-MM-dd")), l.Nazwa,
                             ilosc(l.Ilosc, l.TypPozTow), kwota(l.CenaJedn), l.NrRej, l.NIP});
    }
    const auto &poz = m_ctrl.Faktura().Pozycje();
    grPozFV->setRowCount(int(poz.size()));
    for (int r = 0; r < poz.size(); ++r) {
        const sales::TePozFakturySprzedazy &p = poz.at(r);
        ustaw(grPozFV, r, {p.Nazwa, ilosc(p.Ilosc, p.TypPozTow), kwota(p.CenaJedn), kwota(p.Wartosc)});
    }
}

void TfFakZPar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The items take 60 percent of the upper panel: at a width of 1000 they get 600 and the
    // receipts share the rest with the layout's spacing. Multiplying before dividing keeps the
    // integer result from dropping to 0.
    if (m_gora)
        grPozParagonu->setFixedWidth(m_gora->width() * 60 / 100);
}

void TfFakZPar::closeEvent(QCloseEvent *e)
{
    // Detach before the window is deleted, otherwise the controller would keep a pointer to a
    // destroyed view.
    m_ctrl.SetWidok(nullptr);
    QWidget::closeEvent(e);
}

void RegisterFakZParOpeners(ActionOpeners &openers)
{
    // Set at registration, before the action can create a controller, so the way to open a window
    // is known by then. The window has no parent: it is top level and frees itself on close.
    TFakturaZParagonow::SetOtworzOkno([](TFakturaZParagonow &m) {
        auto *w = new TfFakZPar(m);
        w->setWindowState(Qt::WindowMaximized);
        m.BindWindow(w, true);
    });
    openers.Register(QStringLiteral("acFakturaZParagonow"), [](ActionCall &call) {
        LaunchModule(call, [](int) -> TControlObj * {
            TFakZParSrodowisko e;
            // The controller gets printing as a function, so it needs no knowledge of printers.
            // The printer is looked up at the time of printing; without a printers object the name
            // passed is empty.
            e.drukujKSEF = [](qint32 id, QString &blad) {
                TVaskPrinters *p = VaskPrinters();
                return TInvoiceKsefPrintout().PrintInvoice(id, p ? p->SalePrinterName() : QString(), blad);
            };
            return new TFakturaZParagonow(e);
        });
    });
}

} // namespace vask::invoicing
