/*
 * Keeps the lists of goods that suppliers deliver, in a window with a group tree and suppliers
 * above and a department tree and the goods of the current supplier below. A change of group
 * reloads the suppliers, and that reloads the goods; a change of supplier or department reloads
 * only the goods. Each action takes the current supplier, does nothing without one, calls m_lista
 * and then reads the goods again, also after an error. TFP2DEdycja is the dialog for one entry and
 * serves both adding and editing. The dialogs are reached through callable members, so the actions
 * depend only on their results.
 */
#include "purchases/orders/ui/fpt2dostawcyadm.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/sql/dberror.h"
#include "discounts/groups/ui/frmgrupykontrahtree.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
const QString kPytanie = QStringLiteral("Pytanie");

QTableWidget *tabela(const QStringList &naglowki, QWidget *parent)
{
    QTableWidget *t = SiatkaWierszy(parent, naglowki);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The id goes only into column 0, where biezace looks for it; an id given for another column is
// dropped. The table owns the new item and deletes the one it replaces.
void komorka(QTableWidget *t, int r, int c, const QString &s, qint32 id = 0)
{
    auto *it = new QTableWidgetItem(s);
    if (c == 0)
        it->setData(Qt::UserRole, id);
    t->setItem(r, c, it);
}

// Gives 0 when no row is current or its first cell is missing. The callers take 0 as nothing
// selected, so an id of 0 cannot be told apart from that.
qint32 biezace(const QTableWidget *t)
{
    const int r = t->currentRow();
    if (r < 0 || !t->item(r, 0))
        return 0;
    return t->item(r, 0)->data(Qt::UserRole).toInt();
}

// True only for an explicit Yes. With domyslnieNie the Enter key answers No, which the deletions
// use against a hasty confirmation.
bool tak(QWidget *w, const QString &tekst, bool domyslnieNie)
{
    return prompt().messageWithDefault(w, Prompt::Warning, kPytanie, tekst, Prompt::Yes | Prompt::No,
                                       domyslnieNie ? Prompt::No : Prompt::Yes)
           == Prompt::Yes;
}

// A catch of a failed statement: shown, and the list stays as it was.
void pokazBlad(QWidget *w, const std::exception &e)
{
    prompt().message(w, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
}

} // namespace

// With dodawanie the button for choosing goods is visible; when editing it is hidden, so the item
// stays as the caller set it.
TFP2DEdycja::TFP2DEdycja(bool dodawanie, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja"));
    auto *l = new QVBoxLayout(this);
    auto *w1 = new QHBoxLayout;
    w1->addWidget(new QLabel(QStringLiteral("Pozycja"), this));
    ePozycja = new QLineEdit(this);
    ePozycja->setReadOnly(true);
    ePozycja->setMinimumWidth(260);
    w1->addWidget(ePozycja, 1);
    bWybierz = new QPushButton(QStringLiteral("..."), this);
    bWybierz->setVisible(dodawanie);
    w1->addWidget(bWybierz);
    l->addLayout(w1);
    auto *w2 = new QHBoxLayout;
    w2->addWidget(new QLabel(QStringLiteral("Kod dostawcy"), this));
    eKod = new QLineEdit(this);
    // The limit holds for setText as well as for typing, so a longer code passed to Ustaw is cut
    // to 30 characters.
    eKod->setMaxLength(30);
    w2->addWidget(eKod, 1);
    l->addLayout(w2);
    auto *w3 = new QHBoxLayout;
    w3->addWidget(new QLabel(QStringLiteral("Cena maksymalna"), this));
    eCena = new QLineEdit(this);
    w3->addWidget(eCena, 1);
    w3->addWidget(new QLabel(QStringLiteral("netto"), this));
    l->addLayout(w3);
    auto *w4 = new QHBoxLayout;
    w4->addStretch();
    bZapisz = new QPushButton(QStringLiteral("&Zapisz"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    w4->addWidget(bZapisz);
    w4->addWidget(bAnuluj);
    l->addLayout(w4);
    connect(bWybierz, &QPushButton::clicked, this, &TFP2DEdycja::WybierzTeraz);
    connect(bZapisz, &QPushButton::clicked, this, &TFP2DEdycja::Zapisz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Ustaw(QString(), QString(), Currency());
}

// Fills only the visible fields. The id of the goods is separate, and a caller that edits an entry
// has to set PozTowID itself, or Zapisz refuses to save.
void TFP2DEdycja::Ustaw(const QString &nazwa, const QString &kod, Currency cena)
{
    ePozycja->setText(nazwa);
    eKod->setText(kod);
    eCena->setText(numtext::formatCurrency(cena, QStringLiteral(",0.00")));
}

QString TFP2DEdycja::Kod() const
{
    return eKod->text().trimmed();
}

// Takes a comma or a dot as the decimal sign and drops spaces between digits: "1 234,50" becomes
// "1234.50" before it is read. Text that is not a number gives a price of 0 and no message.
Currency TFP2DEdycja::Cena() const
{
    QString t = eCena->text().trimmed();
    t.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t).value_or(Currency());
}

// Does nothing when no chooser is set, as in editing. A cancelled choice keeps the goods chosen
// before, so the id and the shown name change only together.
void TFP2DEdycja::WybierzTeraz()
{
    if (!WybierzTowar)
        return;
    if (const auto t = WybierzTowar()) {
        PozTowID = t->first;
        ePozycja->setText(t->second);
    }
}

// Asks first and checks afterwards. Both ways out before accept leave the dialog open with what
// was typed, so the user can choose the goods and save again.
void TFP2DEdycja::Zapisz()
{
    if (!tak(this, QStringLiteral("Zapisać ?"), false))
        return;
    // Nothing chosen: nothing to keep on a list.
    if (PozTowID <= 0) {
        prompt().message(this, Prompt::Warning, kOstrzezenie, QStringLiteral("Nie wybrano pozycji towarowej"),
                         Prompt::Ok);
        return;
    }
    accept();
}

// m_lista is built from the member m_db, because the parameter db has been moved from by then.
// This needs m_db to be declared before m_lista, since members are initialised in the order of
// their declaration.
TFPT2DostawcyAdm::TFPT2DostawcyAdm(QSqlDatabase db, QWidget *parent)
    : QWidget(parent), m_db(std::move(db)), m_lista(m_db)
{
    setWindowTitle(QStringLiteral("Pozycje towarowe dostawców"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(980, 640);
    auto *l = new QVBoxLayout(this);
    auto *gora = new QSplitter(Qt::Horizontal, this);
    frmGrupy = new discounts::TfrmGrupyKontrahTree(gora);
    frmGrupy->SetSession(m_db);
    grDostawcy = tabela({QStringLiteral("Nazwa dostawcy"), QStringLiteral("NIP"), QStringLiteral("Logo"),
                         QStringLiteral("Miejscowość")},
                        gora);
    gora->addWidget(frmGrupy);
    gora->addWidget(grDostawcy);
    gora->setStretchFactor(1, 1);
    auto *dol = new QSplitter(Qt::Horizontal, this);
    frmTowary = new goods::TfrmPozTowTree(dol);
    frmTowary->SetSession(m_db);
    grPozycje = tabela({QStringLiteral("Nazwa"), QStringLiteral("Indeks"), QStringLiteral("j.zak."),
                        QStringLiteral("Kod. dostawcy"), QStringLiteral("Max. cena zak. netto")},
                       dol);
    dol->addWidget(frmTowary);
    dol->addWidget(grPozycje);
    dol->setStretchFactor(1, 1);
    l->addWidget(gora, 1);
    l->addWidget(dol, 1);
    auto *przyciski = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj pozycję"), this);
    bEdytuj = new QPushButton(QStringLiteral("Edytuj pozycję"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń pozycję"), this);
    bUsunWszystko = new QPushButton(QStringLiteral("Usuń wszystko"), this);
    bPrzypisz = new QPushButton(QStringLiteral("Przypisz pozycje z PZ"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bDodaj, bEdytuj, bUsun, bUsunWszystko, bPrzypisz})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);
    l->addLayout(przyciski);

    // The default ways to show the entry dialog, to ask for the months and to choose goods. Dodaj,
    // Edytuj and PrzypiszZPZ call these members and never open a dialog class directly.
    Pokaz = [](TFP2DEdycja &d) { return d.exec() == QDialog::Accepted; };
    PytajMiesiace = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString s = QInputDialog::getText(this, QStringLiteral("Z ilu miesięcy wstecz przypiać pozycje towarowe"),
                                                QStringLiteral("Ilość miesięcy wstecz :"), QLineEdit::Normal, QString(), &ok);
        // Cancelling gives no value, while OK on an empty field gives an empty text. PrzypiszZPZ
        // leaves the judging of that text to MiesiaceWstecz.
        return ok ? std::optional<QString>(s) : std::nullopt;
    };
    WybierzTowar = [this]() -> std::optional<std::pair<qint32, QString>> {
        goods::TfWybPozTow w(m_db, this);
        w.SetAllowPozTowStanGlobZero(true);
        // An accepted window without a goods id counts as no choice, so an id handed on from here
        // is above 0.
        if (w.exec() != QDialog::Accepted || w.GetPozTowID() <= 0)
            return std::nullopt;
        return std::make_pair(w.GetPozTowID(), w.GetPozTowNazwa());
    };

    connect(frmGrupy, &discounts::TfrmGrupyKontrahTree::GrupaChanged, this, [this](qint32) { OdswiezDostawcow(); });
    connect(frmTowary, &goods::TfrmPozTowTree::SelectionChanged, this, &TFPT2DostawcyAdm::OdswiezPozycje);
    // The signal also comes when only the column changes; the goods are loaded again only for
    // another row, thus another supplier.
    connect(grDostawcy, &QTableWidget::currentCellChanged, this, [this](int r, int, int p, int) {
        if (r != p)
            OdswiezPozycje();
    });
    connect(bDodaj, &QPushButton::clicked, this, &TFPT2DostawcyAdm::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TFPT2DostawcyAdm::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFPT2DostawcyAdm::UsunPozycje);
    connect(bUsunWszystko, &QPushButton::clicked, this, &TFPT2DostawcyAdm::UsunWszystko);
    connect(bPrzypisz, &QPushButton::clicked, this, &TFPT2DostawcyAdm::PrzypiszZPZ);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Both trees are opened before the first refresh, because the refresh reads the group from one
    // and the department from the other.
    frmGrupy->Open();
    frmTowary->Open();
    OdswiezDostawcow();
}

qint32 TFPT2DostawcyAdm::DostawcaID() const
{
    return biezace(grDostawcy);
}

qint32 TFPT2DostawcyAdm::PozTowID() const
{
    return biezace(grPozycje);
}

// Loads the suppliers of the chosen group and keeps the current one if it is still there. If the
// supplier with id 12 was current and now stands in row 3, row 3 becomes current; if it is gone,
// the first row does.
void TFPT2DostawcyAdm::OdswiezDostawcow()
{
    // Has to be read before the table is filled again, as the id is taken from the cells.
    const qint32 byl = DostawcaID();
    try {
        m_dostawcy = m_lista.Dostawcy(frmGrupy->GrupaID());
    } catch (const std::exception &e) {
        pokazBlad(this, e);
        m_dostawcy.clear();
    }
    // Without this, changing the rows and the current cell would fire currentCellChanged and load
    // goods for a half-filled table. As the signal is held back, the goods are refreshed
    // explicitly at the end.
    const QSignalBlocker blok(grDostawcy);
    grDostawcy->setRowCount(int(m_dostawcy.size()));
    // With no suppliers the row is -1, which leaves nothing current, and DostawcaID then gives 0.
    int wiersz = m_dostawcy.empty() ? -1 : 0;
    for (int r = 0; r < int(m_dostawcy.size()); ++r) {
        const TDostawcaListy &d = m_dostawcy[size_t(r)];
        komorka(grDostawcy, r, 0, d.Nazwa, d.ID);
        komorka(grDostawcy, r, 1, d.NIP);
        komorka(grDostawcy, r, 2, d.Logo);
        komorka(grDostawcy, r, 3, d.Miejscowosc);
        if (d.ID == byl)
            wiersz = r;
    }
    grDostawcy->setCurrentCell(wiersz, 0);
    grDostawcy->resizeColumnsToContents();
    OdswiezPozycje();
}

// Shows the goods of the current supplier, narrowed to the department chosen in the tree. The
// selected goods are remembered by id, since their row may change with the reload.
void TFPT2DostawcyAdm::OdswiezPozycje()
{
    const qint32 byl = PozTowID();
    // Emptied first, so that having no supplier and failing to load both end in an empty table,
    // never in the goods of another supplier.
    m_pozycje.clear();
    if (const qint32 k = DostawcaID()) {
        try {
            m_pozycje = m_lista.Pozycje(k, frmTowary->GetDzialID());
        } catch (const std::exception &e) {
            pokazBlad(this, e);
        }
    }
    // Rows and m_pozycje share their index from here on; Edytuj takes the entry by the number of
    // the current row.
    grPozycje->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < int(m_pozycje.size()); ++r) {
        const TPozycjaDostawcy &p = m_pozycje[size_t(r)];
        komorka(grPozycje, r, 0, p.Nazwa, p.PozTowID);
        komorka(grPozycje, r, 1, p.Indeks);
        komorka(grPozycje, r, 2, p.JedZak);
        komorka(grPozycje, r, 3, p.KodDost);
        komorka(grPozycje, r, 4, numtext::formatCurrency(p.MaxCenaZak, QStringLiteral(",0.00")));
        grPozycje->item(r, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grPozycje->resizeColumnsToContents();
    zaznacz(byl);
}

// Makes the row with this id current, or the first row when the id is not listed, for instance
// after its removal. It reads column 0 of each row without a check, so it may run only when
// OdswiezPozycje has filled the table.
void TFPT2DostawcyAdm::zaznacz(qint32 pozTowId)
{
    for (int r = 0; r < grPozycje->rowCount(); ++r)
        if (grPozycje->item(r, 0)->data(Qt::UserRole).toInt() == pozTowId) {
            grPozycje->setCurrentCell(r, 0);
            return;
        }
    // An empty table gets row -1, so PozTowID gives 0 afterwards.
    grPozycje->setCurrentCell(grPozycje->rowCount() > 0 ? 0 : -1, 0);
}

// The supplier is read once before the dialogs, and the entry goes to that one.
void TFPT2DostawcyAdm::Dodaj()
{
    const qint32 k = DostawcaID();
    if (k == 0)
        return;
    TFP2DEdycja d(true, this);
    d.WybierzTowar = WybierzTowar;
    // The chooser opens before the dialog itself. When it is cancelled, the dialog still comes up
    // without goods, and they can be chosen there with its button.
    d.WybierzTeraz();
    if (!Pokaz(d))
        return;
    try {
        // A pair that is already listed gives a warning and not an error, and the code and price
        // typed in the dialog are not taken over.
        if (m_lista.Dodaj(k, d.PozTowID, d.Kod(), d.Cena()) == WynikDodania::JuzNaLiscie)
            prompt().message(this, Prompt::Warning, kOstrzezenie,
                             QStringLiteral("Pozycja towarowa już istnieje na liscie"), Prompt::Ok);
    } catch (const std::exception &e) {
        pokazBlad(this, e);
    }
    OdswiezPozycje();
    // The refresh has put the selection back on the old goods, so the added ones are selected
    // after it. If the department filter hides them, the first row is selected instead.
    zaznacz(d.PozTowID);
}

void TFPT2DostawcyAdm::Edytuj()
{
    const qint32 k = DostawcaID();
    const int r = grPozycje->currentRow();
    if (k == 0 || r < 0 || r >= int(m_pozycje.size()))
        return;
    // A copy, not a reference: m_pozycje is emptied and filled again by a refresh, which would
    // leave a reference dangling while the dialog is open.
    const TPozycjaDostawcy p = m_pozycje[size_t(r)];
    TFP2DEdycja d(false, this);
    d.PozTowID = p.PozTowID;
    d.Ustaw(p.Nazwa, p.KodDost, p.MaxCenaZak);
    if (!Pokaz(d))
        return;
    try {
        // The id comes from the copied entry; only the code and the price are taken from the
        // dialog.
        m_lista.Zmien(k, p.PozTowID, d.Kod(), d.Cena());
    } catch (const std::exception &e) {
        pokazBlad(this, e);
    }
    OdswiezPozycje();
}

void TFPT2DostawcyAdm::UsunPozycje()
{
    const qint32 k = DostawcaID();
    const qint32 p = PozTowID();
    // The question comes last in the condition, so it is asked only when both a supplier and goods
    // are selected.
    if (k == 0 || p == 0 || !tak(this, QStringLiteral("Usunąć pozycje ?"), true))
        return;
    try {
        m_lista.Usun(k, p);
    } catch (const std::exception &e) {
        pokazBlad(this, e);
    }
    OdswiezPozycje();
}

void TFPT2DostawcyAdm::UsunWszystko()
{
    const qint32 k = DostawcaID();
    if (k == 0 || m_pozycje.empty())
        return;
    // Needs three times Yes, and the first other answer ends it without asking further. The
    // default is No, then Yes, then No, so pressing Enter through the questions stops at the first
    // one.
    if (!tak(this, QStringLiteral("Usunąć wszystkie pozycje  ? "), true)
        || !tak(this, QStringLiteral("Kody dostawców zostaną razem z pozycjami. Wykonać ? "), false)
        || !tak(this, QStringLiteral("Operacja jest nieodwracalna. Wykonać ? "), true))
        return;
    try {
        // Gets only the supplier. The department chosen in the tree narrows the shown list but is
        // not passed on here.
        m_lista.UsunWszystkie(k);
    } catch (const std::exception &e) {
        pokazBlad(this, e);
    }
    OdswiezPozycje();
}

void TFPT2DostawcyAdm::PrzypiszZPZ()
{
    const qint32 k = DostawcaID();
    if (k == 0)
        return;
    const std::optional<QString> tekst = PytajMiesiace();
    // A cancelled question and a text that is not a whole number above 0 both end as no value, and
    // nothing is assigned or reported. With "3" the receipts of the last three months are taken.
    const std::optional<int> n = tekst ? MiesiaceWstecz(*tekst) : std::nullopt;
    if (!n)
        return;
    try {
        // The current time comes from Zegar and is passed in, so the start of the period is
        // counted back from that one moment.
        m_lista.PrzypiszZDostaw(k, *n, Zegar->now());
    } catch (const std::exception &e) {
        pokazBlad(this, e);
    }
    // The number of added goods is not shown; the user sees the result in the reloaded list.
    OdswiezPozycje();
}

} // namespace vask::purchases
