/*
 * Dialog for choosing one goods item from a list narrowed by the department tree. Changes of the
 * tree selection, the sort order or an item-kind switch lead to OtworzListe, which runs the query
 * and rebuilds the grid. Grid rows and m_rows share one order, and the getters turn the current
 * grid row into an index of m_rows. An item asked for but not listed yet waits in m_pamietany
 * until a fill contains it.
 */
#include "goods/pickers/ui/fwybpoztow.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/pickers/ui/fwyborean.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// Without a global language manager the built-in text is used.
QString wybPozTowTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgWybPozTow"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TfWybPozTow::TfWybPozTow(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(wybPozTowTxt("sWybPozTowCap", QStringLiteral("Wybierz artykuł")));
    frmTree = new TfrmPozTowTree(this);
    frmTree->SetSession(session);
    auto *lblPozTow = new QLabel(wybPozTowTxt("sWybPozTowLabPozTow", QStringLiteral("Pozycje towarowe")), this);
    auto *lblUporzadkuj = new QLabel(wybPozTowTxt("sWybPozTowLabUporzadkuj", QStringLiteral("Uporządkuj")), this);
    cbUporzadkuj = new QComboBox(this);
    cbUporzadkuj->addItems({wybPozTowTxt("sWybPozTowBrColNazwa", QStringLiteral("Nazwa")),
                            wybPozTowTxt("sWybPozTowBrColIndeks", QStringLiteral("Indeks"))});
    auto *lblSzukaj = new QLabel(QStringLiteral("&Szukaj"), this);
    eSzukaj = new QLineEdit(this);
    lblSzukaj->setBuddy(eSzukaj);
    model = new QStandardItemModel(0, 3, this);
    grPozTow = new QTableView(this);
    grPozTow->setModel(model);
    grPozTow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPozTow->setSelectionMode(QAbstractItemView::SingleSelection);
    grPozTow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPozTow->verticalHeader()->hide();
    grPozTow->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    lblPozTow->setBuddy(grPozTow);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *listPanel = new QWidget(this);
    auto *top = new QHBoxLayout;
    top->addWidget(lblPozTow);
    top->addStretch();
    top->addWidget(lblUporzadkuj);
    top->addWidget(cbUporzadkuj);
    auto *search = new QHBoxLayout;
    search->addWidget(lblSzukaj);
    search->addWidget(eSzukaj, 1);
    auto *list = new QVBoxLayout(listPanel);
    list->setContentsMargins(0, 0, 0, 0);
    list->addLayout(top);
    list->addLayout(search);
    list->addWidget(grPozTow);
    auto *split = new QSplitter(this);
    split->addWidget(frmTree);
    split->addWidget(listPanel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bWybierz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(split, 1);
    main->addLayout(buttons);

    // Default chooser, kept in a public member so that it can be replaced. On cancel it returns
    // false and leaves *kod untouched.
    WybierzKod = [this](qint32 pozTowId, QString *kod) {
        TfWyborEAN dlg(m_session, this);
        dlg.SetId(pozTowId);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *kod = dlg.GetKodKresk();
        return true;
    };
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grPozTow, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(frmTree, &TfrmPozTowTree::SelectionChanged, this, &TfWybPozTow::OtworzListe);
    // The check on m_otwarta keeps a change of order from running the query before the first fill;
    // that fill reads the order from the box itself.
    connect(cbUporzadkuj, &QComboBox::currentIndexChanged, this, [this] {
        if (m_otwarta)
            OtworzListe();
    });
    connect(grPozTow->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The name and index columns sort; the quantity does not.
        const bool indeksPierwszy = m_param.PoIndeksie;
        if (section == 2)
            return;
        // Section 0 is the column sorted by, so its meaning changes with the order. Sorted by
        // name, a click on section 1 gives false == false, so index; sorted by index, the same
        // click gives false == true, so name. A click on section 0 yields the current order, and
        // the box then emits nothing.
        const bool indeks = (section == 0) == indeksPierwszy;
        cbUporzadkuj->setCurrentIndex(indeks ? 1 : 0);
    });
    connect(eSzukaj, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The search looks at column 0, which holds the name or the index depending on the order,
        // and takes the first row that starts with the text, ignoring case. Without a hit the
        // selection stays where it is.
        const QModelIndexList hit = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith);
        if (!hit.isEmpty())
            grPozTow->selectRow(hit.first().row());
    });
    // Must come last: the first selection in the tree emits SelectionChanged, which has to find
    // the connection made and the grid, model and sort box built.
    frmTree->Open();
}

// One body for all the switches, with the flag given as a pointer to member. Setting a flag to the
// value it has costs no query.
void TfWybPozTow::ustaw(bool TParametryWybPozTow::*field, bool on)
{
    if (m_param.*field == on)
        return;
    m_param.*field = on;
    if (m_otwarta)
        OtworzListe();
}

// Goes through the box, so that its display and the list agree; the reload follows from the box's
// signal when the order really changes.
void TfWybPozTow::SetSortIndeks(bool on)
{
    cbUporzadkuj->setCurrentIndex(on ? 1 : 0);
}

void TfWybPozTow::OtworzListe()
{
    // Read before Lista and clear() replace the rows, because the id is found through the current
    // grid row and m_rows together.
    const qint32 biezacyId = GetPozTowID();
    m_param.DzialID = frmTree->GetDzialID();
    m_param.GrupaID = frmTree->GetGrupaID();
    m_param.PoIndeksie = cbUporzadkuj->currentIndex() == 1;
    TWybPozTowDane dane(m_session);
    if (!dane.Lista(m_param, &m_rows))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dane.Blad(), Prompt::Ok);
    const QString nazwa = wybPozTowTxt("sWybPozTowBrColNazwa", QStringLiteral("Nazwa"));
    const QString indeks = wybPozTowTxt("sWybPozTowBrColIndeks", QStringLiteral("Indeks"));
    // clear() drops the header labels too, so they are set again after it, in the order of the
    // columns.
    model->clear();
    model->setHorizontalHeaderLabels({m_param.PoIndeksie ? indeks : nazwa, m_param.PoIndeksie ? nazwa : indeks,
                                      wybPozTowTxt("sWybPozTowBrColIlosc", QStringLiteral("Ilość"))});
    // No row may be skipped or reordered here: the getters use the grid row as an index into
    // m_rows.
    for (const auto &r : m_rows) {
        auto *n = new QStandardItem(r.Nazwa);
        auto *i = new QStandardItem(r.IndTow);
        auto *q = new QStandardItem(IloscWybPozTow(r.Ilosc, r.TypPozTow));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(m_param.PoIndeksie ? QList<QStandardItem *>{i, n, q} : QList<QStandardItem *>{n, i, q});
    }
    m_otwarta = true;
    if (!m_rows.isEmpty())
        grPozTow->selectRow(0);
    // A remembered item goes before the one that was current. If this fill lacks it, row 0 stays
    // selected and the id is kept for the next fill. With nothing remembered, the former item is
    // selected again if it is still listed.
    if (m_pamietany != 0) {
        if (Znajdz(m_pamietany))
            m_pamietany = 0;
    } else {
        Znajdz(biezacyId);
    }
}

// When the id is not listed, the selection is left alone and the caller decides what follows.
bool TfWybPozTow::Znajdz(qint32 id)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).ID == id) {
            grPozTow->selectRow(i);
            return true;
        }
    return false;
}

// Gives -1 when no row is current, for example with an empty list; the getters turn that into 0 or
// an empty string.
int TfWybPozTow::biezacy() const
{
    const QModelIndex i = grPozTow->currentIndex();
    return i.isValid() && i.row() < m_rows.size() ? i.row() : -1;
}

void TfWybPozTow::SetPozTowID(qint32 id)
{
    if (!m_otwarta) {
        m_pamietany = id;
        return;
    }
    // Moving the tree can refill the list through SelectionChanged before this call returns, so
    // the search below sees the new rows.
    frmTree->SetOnPozTow(id);
    if (!Znajdz(id))
        m_pamietany = id;
}

qint32 TfWybPozTow::GetPozTowID() const
{
    const int r = biezacy();
    return r < 0 ? 0 : m_rows.at(r).ID;
}

QString TfWybPozTow::GetPozTowNazwa() const
{
    const int r = biezacy();
    return r < 0 ? QString() : m_rows.at(r).Nazwa;
}

int TfWybPozTow::GetPozTowTyp() const
{
    const int r = biezacy();
    return r < 0 ? 0 : m_rows.at(r).TypPozTow;
}

// Both outputs are set before any check. For an item without a barcode, or after a cancelled
// choice, the result is false and kodKresk is empty, but pozTowId still names the item.
bool TfWybPozTow::GetPozTow(qint32 &pozTowId, QString &kodKresk)
{
    const int r = biezacy();
    kodKresk.clear();
    pozTowId = r < 0 ? 0 : m_rows.at(r).ID;
    if (r < 0)
        return false;
    const TWybPozTowWiersz &row = m_rows.at(r);
    if (row.CountKK == 0) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         wybPozTowTxt("sWybPozTowTxtArtykulBezKoduKresk",
                             QStringLiteral("Wybrany artykuł nie posiada kodu kreskowego!")),
                         Prompt::Ok);
        return false;
    }
    if (row.CountKK == 1) {
        kodKresk = row.KodKresk;
        return true;
    }
    QString kod;
    if (!WybierzKod(row.ID, &kod))
        return false;
    kodKresk = kod;
    // An accepted chooser may still hand back an empty code, which counts as no choice.
    return !kod.isEmpty();
}

void TfWybPozTow::SetBarCode(const QString &kod)
{
    TWybPozTowDane dane(m_session);
    qint32 id = 0;
    if (!dane.PozTowKodu(kod, &id)) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dane.Blad(), Prompt::Ok);
        return;
    }
    // The query worked but gave no item for this code, and the dialog stays silent.
    if (id == 0)
        return;
    // Only the rows now listed are searched and the tree is not moved, so an item of another
    // department or of a hidden kind ends in the message.
    if (!Znajdz(id))
        prompt().message(this, Prompt::Information, QStringLiteral("Odczyt kodu kreskowego"),
                         QStringLiteral("Nie znaleziono pozycji."), Prompt::Ok);
}

void TfWybPozTow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The id is copied because a refill started by Wybierz resets m_pamietany once it finds the
    // item.
    const qint32 id = m_pamietany != 0 ? m_pamietany : GetPozTowID();
    if (id != 0) {
        qint32 dzial = 0, grupa = 0;
        TWybPozTowDane dane(m_session);
        // Only a remembered item moves the tree. Unlike SetOnPozTow, Wybierz does so even when the
        // root is selected.
        if (m_pamietany != 0 && dane.DzialGrupaPozTow(id, &dzial, &grupa))
            frmTree->Wybierz(dzial, grupa);
        // Needed when the tree did not move and hence no refill selected the item.
        Znajdz(id);
    }
    grPozTow->setFocus();
}

} // namespace vask::goods
