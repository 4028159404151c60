/*
 * Lets the user choose one or more contractors from a searchable, sortable list. The setters
 * change fields of m_stan and call Przebuduj, which turns that state and the stored settings into
 * an SQL statement, opens it in a new query and arranges the grid. The caller then reads the
 * choice with KontrahID, Nazwa or KontrahMultiIDs. An accepted dialog can also mean that the user
 * pressed the delete button, which Usunieto records.
 */
#include "contractors/ui/fwybkontrah.h"

#include "contractors/ui/fwybkontscond.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/searchdbgrid.h"
#include "core/ui/searchedit.h"
#include "core/ui/vxlquery.h"
#include "db/sql/dberror.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::contractors {

namespace {

const QString kSekcja = QStringLiteral("dlgWybKontrah");

// Its signature also lets it be passed as a callback to TytulKolumny and NaglowekWybKontrah, so
// they translate from the same section. Without a language manager the default is returned.
QString wybKontrahTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(kSekcja, QString::fromLatin1(key), def);
    return def;
}

// The list with the grid's column titles in place of the column names.
class TKontrahentQuery : public TVxlQuery
{
public:
    using TVxlQuery::TVxlQuery;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the displayed horizontal titles are replaced; other roles and the row headers keep
        // the base answer.
        const QVariant v = TVxlQuery::headerData(section, orientation, role);
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return TytulKolumny(v.toString(), wybKontrahTxt);
        return v;
    }
};

} // namespace

TFWybKontrah::TFWybKontrah(QWidget *parent, QSqlDatabase session) : TfVxlForm(parent), m_session(std::move(session))
{
    setWindowTitle(wybKontrahTxt("sWybKontrahCap", QStringLiteral("Wybór kontrahenta")));
    lHeadBrowse = new QLabel(wybKontrahTxt("sWybKontrahTxtWyborOdbiorcy", QStringLiteral("Wybór odbiorcy")), this);
    auto *labSzukaj = new QLabel(wybKontrahTxt("sWybKontrahLabNazwa", QStringLiteral("&Szukaj")), this);
    seKontrah = new TSearchEdit(this);
    labSzukaj->setBuddy(seKontrah);
    sdbgKontrah = new TSearchDBGrid(this);
    sdbgKontrah->setSearchEdit(seKontrah);
    sdbgKontrah->setSelectionBehavior(QAbstractItemView::SelectRows);
    sdbgKontrah->setSelectionMode(QAbstractItemView::SingleSelection);
    sdbgKontrah->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lHeadBrowse->setBuddy(sdbgKontrah);

    rgSortowanie = new QGroupBox(wybKontrahTxt("sWybKontrahrgSort", QStringLiteral("&Uporządkuj wg")), this);
    auto *sortLayout = new QHBoxLayout(rgSortowanie);
    m_sortGroup = new QButtonGroup(this);
    // The order is the column numbering used throughout the dialog: the index serves as button ID,
    // as m_stan.Sortowanie and as the argument of SetSortowanie. NIP, for example, is 2.
    const QString items[LiczbaKolumn] = {
        wybKontrahTxt("sWybKontrahrgSortItemNazwa", QStringLiteral("Nazwy")),
        wybKontrahTxt("sWybKontrahrgSortItemNazwaSkr", QStringLiteral("Nazwy skróconej")),
        wybKontrahTxt("sWybKontrahrgSortItemNIP", QStringLiteral("NIP-u")),
        wybKontrahTxt("sWybKontrahrgSortItemRegon", QStringLiteral("Regon-u")),
        wybKontrahTxt("sWybKontrahrgSortItemLogo", QStringLiteral("Logo")),
    };
    for (int i = 0; i < LiczbaKolumn; ++i) {
        rbSortowanie[i] = new QRadioButton(items[i], rgSortowanie);
        m_sortGroup->addButton(rbSortowanie[i], i);
        sortLayout->addWidget(rbSortowanie[i]);
    }
    rbSortowanie[KolumnaNazwaSkr]->setChecked(true);

    const TMainTexts t = MainTexts();
    btnOK = new QPushButton(t.sWybierz, this);
    btnCancel = new QPushButton(t.sAnuluj, this);
    btnUsun = new QPushButton(t.sUsun, this);
    // The delete button is hidden unless the caller asks for it with SetUsunVisible.
    btnUsun->setVisible(false);
    btnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnUsun);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *search = new QHBoxLayout;
    search->addWidget(labSzukaj);
    search->addWidget(seKontrah);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lHeadBrowse);
    main->addLayout(search);
    main->addWidget(sdbgKontrah);
    main->addWidget(rgSortowanie);
    main->addLayout(buttons);
    resize(800, 500);

    connect(btnOK, &QPushButton::clicked, this, &TFWybKontrah::acOKExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TFWybKontrah::acCancelExecute);
    connect(btnUsun, &QPushButton::clicked, this, &TFWybKontrah::acUsunExecute);
    connect(sdbgKontrah, &QAbstractItemView::doubleClicked, this, &TFWybKontrah::acOKExecute);
    connect(m_sortGroup, &QButtonGroup::idClicked, this, &TFWybKontrah::sortClicked);

    // Set before the first Przebuduj, which may call it; calling an empty std::function would
    // throw.
    PokazWarunek = [](TfWybKontSCond &d) { return d.exec() == QDialog::Accepted; };
    Przebuduj();
}

TFWybKontrah::~TFWybKontrah() = default;

void TFWybKontrah::SetRodzKontr(int aRodzKontr, int aTypKontr, bool MultiSelect)
{
    m_stan.RodzKontr = aRodzKontr;
    m_stan.TypKontr = aTypKontr;
    m_multiSelect = MultiSelect;
    sdbgKontrah->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    const TNaglowekWybKontrah n = NaglowekWybKontrah(m_stan, wybKontrahTxt);
    lHeadBrowse->setText(n.naglowek);
    // An empty title means that the window keeps the one it has, whereas the heading is replaced
    // each time.
    if (!n.tytul.isEmpty())
        setWindowTitle(n.tytul);
    // Each of these setters reopens the list, so with GetUserFilter set each may also ask for the
    // condition again.
    Przebuduj();
}

void TFWybKontrah::SetTypKontrahZELTO(int aTypKontrah)
{
    m_stan.TypKontrahZELTO = aTypKontrah;
    Przebuduj();
}

void TFWybKontrah::SetKontrahenciDoFakturowania(bool on)
{
    m_stan.DoFakturowania = on;
    lHeadBrowse->setText(on ? QStringLiteral("Kontrahenci do fakturowania ") : QStringLiteral("Kontrahenci "));
    Przebuduj();
}

void TFWybKontrah::SetSortowanie(int item)
{
    // A number outside 0 to LiczbaKolumn - 1 is ignored, as it would index past the array of
    // buttons.
    if (item < 0 || item >= LiczbaKolumn)
        return;
    rbSortowanie[item]->setChecked(true);
    // setChecked does not emit idClicked, which reports only clicks, so the rebuild is started
    // here.
    sortClicked(item);
}

void TFWybKontrah::sortClicked(int item)
{
    // Set while Przebuduj works, so that a sort change arriving during it cannot start a second
    // rebuild inside the first.
    if (SortIsChanging)
        return;
    m_stan.Sortowanie = item;
    Przebuduj();
}

// Rebuilds the whole list from m_stan. The flag SortIsChanging is raised on entry and has to be
// lowered on each way out, or later sort clicks would be ignored. Throws DbException when the
// query cannot be opened.
void TFWybKontrah::Przebuduj()
{
    SortIsChanging = true;
    TfWybKontSCond cond(this);
    cond.SetKolumna(m_stan.Sortowanie);
    // The condition is asked for only with GetUserFilter set. Refusing it closes a visible dialog
    // and keeps the old query; before the dialog is shown, as in the constructor, a refusal is
    // passed over and the list is built from the condition object as it stands.
    if (GetUserFilter && !PokazWarunek(cond) && isVisible()) {
        SortIsChanging = false;
        reject();
        return;
    }
    m_stan.Warunek = cond.GetCondition();
    // The condition window may return another column than it was given: after a click on NIP (2)
    // it can answer 3, and then the list is sorted by Regon and that button is ticked.
    m_stan.Sortowanie = m_stan.Warunek.Kolumna;
    rbSortowanie[m_stan.Sortowanie]->setChecked(true);

    // Without access to the settings the default-constructed values are used.
    TWybKontrahUstawienia ust;
    if (TRegAccess *reg = GlobalRegAccess())
        ust = CzytajUstawieniaWybKontrah(*reg);
    // The caller sets these two members directly, so a change to them takes effect only at the
    // next rebuild.
    m_stan.KontrahIDsFilter = KontrahIDsFilter;
    m_stan.KontrahIDs = KontrahIDs;
    const TZapytanieWybKontrah z = ZbudujZapytanieWybKontrah(m_stan, ust);

    // A new query each time: the bound values of the last statement go with it.
    TVxlQuery *old = m_query;
    m_query = new TKontrahentQuery(this);
    m_query->setSession(m_session);
    m_query->setSQL(z.sql);
    for (auto it = z.binds.cbegin(); it != z.binds.cend(); ++it)
        m_query->bindValue(it.key(), it.value());
    m_query->setOrderBy(z.orderBy, QStringLiteral("ID"));
    const TUkladSiatki layout = UkladSiatki(m_stan.Sortowanie);
    // The edit and the grid are moved to the new query before the old one is deleted, so neither
    // is left pointing at a destroyed object.
    seKontrah->setDataSource(m_query);
    seKontrah->setSearchFieldName(layout.kolumnaSzukania);
    seKontrah->setSzukajTylkoCyfry(layout.tylkoCyfry);
    seKontrah->setFilter(true);
    sdbgKontrah->setDataSource(m_query);
    sdbgKontrah->setSearchFieldName(layout.kolumnaSzukania);
    sdbgKontrah->setSzukajTylkoCyfry(layout.tylkoCyfry);
    sdbgKontrah->setFilter(true);
    delete old;
    const bool opened = m_query->Open();
    // Lowered before the throw, so sorting still responds after a failed opening.
    SortIsChanging = false;
    if (!opened)
        throw db::DbException(m_query->lastDbError());
    layOutGrid(layout);
}

void TFWybKontrah::layOutGrid(const TUkladSiatki &layout)
{
    QHeaderView *h = sdbgKontrah->horizontalHeader();
    // All columns are hidden first and only those of the layout shown again, so ID stays readable
    // by code even when it is not displayed.
    for (int i = 0; i < m_query->columnCount(); ++i)
        h->setSectionHidden(i, true);
    for (int p = 0; p < layout.kolumny.size(); ++p) {
        const int logical = m_query->fieldIndex(layout.kolumny.at(p));
        if (logical < 0)
            continue;
        h->setSectionHidden(logical, false);
        // Columns are placed from left to right. Moving one to position p shifts only those from p
        // onwards, so the columns already placed stay put.
        h->moveSection(h->visualIndex(logical), p);
        int width = layout.szerokosci.value(p);
        // A tax or register number is never cut, whatever the font: it is
        // what a contractor is told apart by.
        const QString column = layout.kolumny.at(p);
        // The width is the largest of three: with 80 from the layout, 110 + 16 for the sample
        // number and 70 for the header, the column gets 126.
        if (column.compare(QLatin1String("NIP"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("REGON"), Qt::CaseInsensitive) == 0)
            width = std::max({width, sdbgKontrah->fontMetrics().horizontalAdvance(QStringLiteral("PL 000-000-00-00")) + 16,
                              h->sectionSizeHint(logical)});
        h->resizeSection(logical, width);
    }
}

void TFWybKontrah::showEvent(QShowEvent *event)
{
    // Gives the list another chance when the query is missing or was not opened, so the dialog
    // does not appear with a closed one.
    if (!m_query || !m_query->Active())
        Przebuduj();
    TfVxlForm::showEvent(event);
}

// The common way to read the chosen row. It gives an invalid QVariant after the delete button,
// with a closed query, without a current row or for an unknown column; KontrahID then turns it
// into 0 and Nazwa into an empty text.
QVariant TFWybKontrah::currentValue(const QString &column) const
{
    if (Usunieto || !m_query || !m_query->Active())
        return {};
    const int row = m_query->currentRow();
    const int col = m_query->fieldIndex(column);
    if (row < 0 || row >= m_query->rowCount() || col < 0)
        return {};
    return m_query->data(m_query->index(row, col));
}

qint32 TFWybKontrah::KontrahID() const
{
    return currentValue(QStringLiteral("ID")).toInt();
}

// Works only on an open list, and a later rebuild makes a new query without this position, so call
// it after the other setters.
void TFWybKontrah::SetKontrahID(qint32 id)
{
    if (m_query && m_query->Active())
        m_query->Locate(QStringLiteral("ID"), id, {});
}

QString TFWybKontrah::Nazwa() const
{
    return currentValue(QStringLiteral("NAZWA")).toString();
}

QString TFWybKontrah::KontrahMultiIDs() const
{
    if (m_multiSelect && m_query && sdbgKontrah->selectionModel()) {
        const QModelIndexList rows = sdbgKontrah->selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            const int col = m_query->fieldIndex(QStringLiteral("ID"));
            QStringList ids;
            // selectedRows gives indexes in the first column, so the ID is fetched from its own
            // column by row number. Rows with IDs 12 and 7 give "12, 7" or "7, 12", depending on
            // the order of the selection.
            for (const QModelIndex &r : rows)
                ids << m_query->data(m_query->index(r.row(), col)).toString();
            return ids.join(QStringLiteral(", "));
        }
    }
    // Single selection, or no marked rows, falls back to the current contractor; with none the
    // text is "0".
    return QString::number(KontrahID());
}

bool TFWybKontrah::UsunVisible() const
{
    // isHidden tells what was set for the button itself; isVisible would be false as long as the
    // dialog is not on screen.
    return !btnUsun->isHidden();
}

void TFWybKontrah::SetUsunVisible(bool visible)
{
    btnUsun->setVisible(visible);
}

void TFWybKontrah::acOKExecute()
{
    // Reset here and in Cancel, so a dialog shown again after a deletion does not keep the earlier
    // answer.
    Usunieto = false;
    accept();
}

void TFWybKontrah::acCancelExecute()
{
    Usunieto = false;
    reject();
}

void TFWybKontrah::acUsunExecute()
{
    // The dialog is accepted as with OK, and the caller tells the two apart by Usunieto or by a
    // KontrahID of 0.
    Usunieto = true;
    accept();
}

} // namespace vask::contractors
