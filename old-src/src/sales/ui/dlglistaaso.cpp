/*
 * Lets the user browse the assortment list in a grid and pick one row. The sort box and the check
 * box both lead to Odswiez, which builds a fresh query and hands it to the search field and the
 * grid. Barcode lookup and the reading of values then work on that query's current row.
 * TOknoListyAso puts the dialog behind the interface of the goods module, and
 * InstallListaAsoWindow registers the factory that makes it.
 */
#include "sales/ui/dlglistaaso.h"

#include "core/ui/prompt.h"
#include "core/ui/searchdbgrid.h"
#include "core/ui/searchedit.h"
#include "core/ui/vxlquery.h"
#include "db/sql/dberror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::sales {

namespace {

// Pairs a query field with its heading. Odswiez hides every column without an entry in the table
// below, so a new visible column needs one here as well as in the statement.
struct Kolumna
{
    const char *pole;
    // UTF-8, because the titles carry Polish letters; headerData has to decode it with fromUtf8.
    const char *tytul;
};
const Kolumna kKolumny[] = {
    {"NAZWA", "Nazwa Asortymwntu"},
    {"INDTOW", "Ind.Tow"},
    {"JEDMIARY", "Jed.Sprz."},
    {"EAN", "EAN wiodący"},
};

class TListaAsoQuery : public TVxlQuery
{
public:
    using TVxlQuery::TVxlQuery;
    // Swaps a field name for its title, so both "nazwa" and "NAZWA" give the first entry's title.
    // Unmatched texts, vertical headers and other roles pass through from the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const QVariant v = TVxlQuery::headerData(section, orientation, role);
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            for (const Kolumna &k : kKolumny)
                if (v.toString().compare(QLatin1String(k.pole), Qt::CaseInsensitive) == 0)
                    return QString::fromUtf8(k.tytul);
        return v;
    }
};

class TOknoListyAso : public IOknoListyAso
{
public:
    explicit TOknoListyAso(const QSqlDatabase &db) : m_dlg(db) {}
    // False leaves w untouched, either on cancel or when no row is current. The dialog is a
    // member, so a second call starts with the sort and filter of the first.
    bool Wybierz(goods::TPozycjaListyAso &w) override
    {
        if (m_dlg.exec() != QDialog::Accepted)
            return false;
        return m_dlg.GetData(w.Nazwa, w.Indeks, w.JednSkr, w.EAN);
    }
    void BarCodeReaden(const QString &kod) override { m_dlg.BarCodeReaden(kod); }

private:
    TFListaAso m_dlg;
};

} // namespace

TFListaAso::TFListaAso(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Lista Asortymentowa ZRT"));
    m_sort = new QComboBox(this);
    m_sort->addItems({QStringLiteral("Nazwa"), QStringLiteral("EAN"), QStringLiteral("Indeks")});
    auto *labSort = new QLabel(QStringLiteral("S&ortowanie"), this);
    labSort->setBuddy(m_sort);
    m_bez = new QCheckBox(QStringLiteral("&Pokaż Kody kreskowe których nie ma w Kartotece"), this);
    m_search = new TSearchEdit(this);
    m_grid = new TSearchDBGrid(this);
    m_grid->setSearchEdit(m_search);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    m_wybierz->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(labSort);
    top->addWidget(m_sort);
    top->addWidget(m_bez);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_wybierz);
    buttons->addWidget(anuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_search);
    main->addWidget(m_grid);
    main->addLayout(buttons);
    resize(760, 480);

    connect(m_wybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    // In view mode the button is hidden, so a double click must not accept the dialog either.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_wybierz->isVisible())
            accept();
    });
    // Connected after addItems, since filling an empty combo box changes its index and would run
    // Odswiez too early; the first load is the explicit call below.
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(m_bez, &QCheckBox::toggled, this, [this] { Odswiez(); });
    Odswiez();
}

void TFListaAso::Odswiez()
{
    QString kolumna;
    const bool bez = m_bez->isChecked();
    // The browse query pages by its own order: the statement goes without one.
    QString sql = ListaAsoSql(m_sort->currentIndex(), bez, &kolumna);
    // With no such text indexOf gives -1, and left(-1) keeps the whole statement. The match is
    // case-sensitive, so the spelling must agree with ListaAsoSql.
    sql = sql.left(sql.indexOf(QLatin1String("ORDER By")));
    // The old query stays alive until the search field and the grid both point to the new one;
    // deleting it sooner would leave them with a dangling source.
    TVxlQuery *old = m_query;
    m_query = new TListaAsoQuery(this);
    m_query->setSession(m_db);
    m_query->setSQL(sql);
    m_query->setOrderBy(kolumna, QStringLiteral("ID"));
    m_search->setDataSource(m_query);
    m_search->setSearchFieldName(kolumna);
    m_search->setLocateOptions(TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
    m_grid->setDataSource(m_query);
    m_grid->setSearchFieldName(kolumna);
    m_grid->setLocateOptions(TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
    delete old;
    // A failed open leaves as an exception, also out of the constructor, which ends with this
    // method.
    if (!m_query->Open())
        throw db::DbException(m_query->lastDbError());
    QHeaderView *h = m_grid->horizontalHeader();
    for (int i = 0; i < m_query->columnCount(); ++i)
        h->setSectionHidden(i, true);
    for (const Kolumna &k : kKolumny) {
        const int at = m_query->fieldIndex(QString::fromLatin1(k.pole));
        if (at >= 0)
            h->setSectionHidden(at, false);
    }
}

void TFListaAso::SetTrybView()
{
    m_wybierz->hide();
}

void TFListaAso::BarCodeReaden(const QString &aKod)
{
    // No locate options here, unlike the search field: a scanned code is not matched by its
    // beginning.
    if (!m_query->Locate(QStringLiteral("EAN"), aKod, {}))
        prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"),
                         QStringLiteral("Wczytanego kodu krskowego nie ma na Liscie Asortymentowej !!!"),
                         Prompt::Ok);
}

QString TFListaAso::value(const QString &column) const
{
    const int row = m_query->currentRow();
    const int col = m_query->fieldIndex(column);
    // No current row or an unknown column gives an empty string.
    if (row < 0 || col < 0)
        return {};
    return m_query->data(m_query->index(row, col)).toString();
}

bool TFListaAso::GetData(QString &Nazwa, QString &IndTow, QString &JedMiary, QString &EAN) const
{
    // Checked before anything is assigned, so on false the caller's strings keep their values.
    if (m_query->currentRow() < 0 || m_query->rowCount() == 0)
        return false;
    Nazwa = NazwaZListyAso(value(QStringLiteral("NAZWA")));
    IndTow = value(QStringLiteral("INDTOW"));
    JedMiary = value(QStringLiteral("JEDMIARY"));
    EAN = value(QStringLiteral("EAN"));
    return true;
}

void InstallListaAsoWindow()
{
    // Each call makes a new window owned by the caller. Its constructor already runs the query, so
    // a database error surfaces here.
    SetOknoListyAsoFabryka([](const QSqlDatabase &db) { return std::make_unique<TOknoListyAso>(db); });
}

} // namespace vask::sales
