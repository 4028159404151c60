/*
 * Lets the user pick an existing stocktaking or ask for a new one, and, in a second dialog, pick
 * the goods group. Each dialog closes through done with a code that names the button, and leaves
 * the choice in a member: m_wybrany for the stocktaking, m_grupa for the group. The caller should
 * look at the code first, since closing the first dialog with Zamknij doesn't touch m_wybrany. The
 * stocktaking list is shown through a proxy that changes only headers and date texts, so its row
 * numbers match those of the list behind it.
 */
#include "warehouse/nonstop/ui/fwyborremanent.h"

#include "core/ui/vxlquery.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"
#include "warehouse/nonstop/remanentnonstop.h"
#include "warehouse/nonstop/remlisty.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// The list's columns with their titles; the rest of the row is hidden.
class TKolumnyListy : public QIdentityProxyModel
{
public:
    explicit TKolumnyListy(QObject *parent) : QIdentityProxyModel(parent) {}
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            // The source's header is the field name; it is lowered to match the lower-case keys of
            // Tytuly. A field without an entry keeps its own header.
            const QString pole = sourceModel()->headerData(section, o, role).toString().toLower();
            for (const auto &[p, t] : Tytuly)
                if (pole == QLatin1String(p))
                    return S(t);
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Dates are turned into text for display only, so other roles keep the original value.
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v;
    }
    // The order of the pairs is also the order of the columns on screen, and a field missing here
    // is hidden.
    static constexpr std::pair<const char *, const char *> Tytuly[] = {
        {"lp", "Lp."}, {"grupanazwa", "Grupa towarów"}, {"dataod", "Rozpoczęcie"}, {"datado", "Zakończenie"},
        {"stan", "Status"}};
};

} // namespace

TfrmWyborRemanent::TfrmWyborRemanent(TRem &rem, QWidget *parent) : TfVxlForm(parent), m_rem(rem)
{
    setWindowTitle(S("Remanent Non Stop"));
    auto *uklad = new QVBoxLayout(this);
    auto *tytul = new QLabel(S("Wybór remanentu"), this);
    QFont f = tytul->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    tytul->setFont(f);
    uklad->addWidget(tytul);

    TRemLista *lista = m_rem.oqRemanent();
    // Closed and opened again so that the dialog starts from a fresh query; the columns must be
    // known before the loops below hide and move them.
    lista->Close();
    lista->Open();
    auto *kolumny = new TKolumnyListy(this);
    kolumny->setSourceModel(lista);
    dbgRemanenty = new QTableView(this);
    dbgRemanenty->setModel(kolumny);
    dbgRemanenty->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgRemanenty->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgRemanenty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgRemanenty->verticalHeader()->hide();
    for (int c = 0; c < lista->columnCount(); ++c) {
        const QString pole = lista->headerData(c, Qt::Horizontal).toString().toLower();
        bool widoczna = false;
        for (const auto &[p, t] : TKolumnyListy::Tytuly)
            widoczna = widoczna || pole == QLatin1String(p);
        // Hidden fields stay in the model: otworz still reads id, though it has no title.
        dbgRemanenty->setColumnHidden(c, !widoczna);
    }
    // Each titled field goes to visual place i, from left to right, so those already placed stay
    // put. With id, lp, stan, grupanazwa the field lp moves from place 1 to 0 and grupanazwa then
    // from 3 to 1. A field the query doesn't return is skipped.
    for (int i = 0; i < int(std::size(TKolumnyListy::Tytuly)); ++i) {
        const int c = lista->fieldIndex(QLatin1String(TKolumnyListy::Tytuly[i].first));
        if (c >= 0)
            dbgRemanenty->horizontalHeader()->moveSection(dbgRemanenty->horizontalHeader()->visualIndex(c), i);
    }
    dbgRemanenty->horizontalHeader()->setHighlightSections(false);
    dbgRemanenty->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgRemanenty->horizontalHeader()->setStretchLastSection(true);
    // A first row selected in advance lets "Otwórz remanent" work without a click in the list.
    if (lista->rowCount() > 0)
        dbgRemanenty->selectRow(0);
    uklad->addWidget(dbgRemanenty);

    auto *przyciski = new QHBoxLayout;
    btnNowy = new QPushButton(S("Nowy remanent"), this);
    btnOtworz = new QPushButton(S("Otwórz remanent"), this);
    btnZamknij = new QPushButton(S("Zamknij"), this);
    btnOtworz->setEnabled(lista->rowCount() > 0);
    przyciski->addWidget(btnNowy);
    przyciski->addWidget(btnOtworz);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);
    uklad->addLayout(przyciski);

    connect(btnNowy, &QPushButton::clicked, this, [this] {
        // No existing stocktaking is chosen, so -1 replaces any id.
        m_wybrany = -1;
        done(mrNowyRemanent);
    });
    connect(btnOtworz, &QPushButton::clicked, this, &TfrmWyborRemanent::otworz);
    connect(dbgRemanenty, &QTableView::doubleClicked, this, &TfrmWyborRemanent::otworz);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { done(mrZamknij); });
    resize(640, 420);
}

// Serves both the button and a double click, and takes the row from the view rather than from the
// signal's index.
void TfrmWyborRemanent::otworz()
{
    TRemLista *lista = m_rem.oqRemanent();
    const QModelIndex biezacy = dbgRemanenty->currentIndex();
    // The current cell decides; a selection without one means row 0, and neither gives -1. With 3
    // rows, current row 2 is opened, while -1 fails the check below and the dialog stays open.
    const int r = biezacy.isValid() ? biezacy.row() : (dbgRemanenty->selectionModel()->hasSelection() ? 0 : -1);
    if (r < 0 || r >= lista->rowCount())
        return;
    // The id is read from the list itself, by field name and as the edit value, so neither the
    // moved columns nor the display formatting affects it.
    m_wybrany = lista->data(lista->index(r, lista->fieldIndex(QStringLiteral("id"))), Qt::EditRole).toInt();
    done(mrOtworzRemanent);
}

TfrmWyborGrupy::TfrmWyborGrupy(TRem &rem, QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(S("Wybór grupy"));
    auto *uklad = new QVBoxLayout(this);
    auto *tytul = new QLabel(S("Wybór grupy"), this);
    QFont f = tytul->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    tytul->setFont(f);
    uklad->addWidget(tytul);
    cbGrupa = new QComboBox(this);
    // The item data carries the group id, and 0 stands for all groups, as StartRemanent expects.
    cbGrupa->addItem(S("Wszystkie grupy"), 0);
    TVxlQuery *grupy = rem.oqGrupa();
    grupy->Close();
    // If the query can't be opened, the box still offers the entry for all groups.
    if (grupy->Open()) {
        // A model that loads its rows in batches counts only those loaded so far, so everything is
        // fetched before rowCount sets the end of the loop.
        while (grupy->canFetchMore())
            grupy->fetchMore();
        for (int r = 0; r < grupy->rowCount(); ++r)
            cbGrupa->addItem(grupy->data(grupy->index(r, grupy->fieldIndex(QStringLiteral("nazwa")))).toString().trimmed(),
                             grupy->data(grupy->index(r, grupy->fieldIndex(QStringLiteral("id")))).toInt());
    }
    cbGrupa->setCurrentIndex(0);
    uklad->addWidget(cbGrupa);
    auto *przyciski = new QHBoxLayout;
    btnOK = new QPushButton(S("OK"), this);
    btnAnuluj = new QPushButton(S("Anuluj"), this);
    btnOK->setDefault(true);
    przyciski->addStretch();
    przyciski->addWidget(btnOK);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The id comes from the item data, not from the position: a group with id 7 in second
        // place gives 7.
        m_grupa = cbGrupa->currentData().toInt();
        done(mrOK);
    });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        // Cancelling gives -1, because 0 is already a valid choice.
        m_grupa = -1;
        done(mrAnuluj);
    });
    resize(420, 160);
}

} // namespace vask::warehouse
