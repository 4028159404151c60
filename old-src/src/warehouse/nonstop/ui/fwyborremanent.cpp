/*
 * Two modal choices made before a stocktaking sheet opens: which stocktaking to use, and which
 * goods group a new one covers. Each dialog reads its rows from a query held by TRem, closing and
 * reopening it so the rows are current. A button handler stores the choice in a member first and
 * then calls done(), so the caller reads the result code and afterwards Wybrany() or Grupa(). The
 * stored value alone is not enough in the first dialog, where -1 also remains after closing.
 */
#include "warehouse/nonstop/ui/fwyborremanent.h"

#include "core/ui/vxlquery.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"
#include "warehouse/nonstop/remanentnonstop.h"
#include "warehouse/nonstop/remlisty.h"
#include "warehouse/nonstop/ui/remokna.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::warehouse {


TfrmWyborRemanent::TfrmWyborRemanent(TRem &rem, QWidget *parent) : TfVxlForm(parent), m_rem(rem)
{
    setWindowTitle(S("Remanent Non Stop"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(TytulOkna(S("Wybór remanentu"), this));

    // The query belongs to m_rem and may still be open from an earlier use; closing it first makes
    // Open() run it again.
    TRemLista *lista = m_rem.oqRemanent();
    lista->Close();
    lista->Open();
    auto *kolumny = new TKolumnyZTytulami({{"lp", "Lp."}, {"grupanazwa", "Grupa towarów"}, {"dataod", "Rozpoczęcie"},
                                           {"datado", "Zakończenie"}, {"stan", "Status"}},
                                          this);
    dbgRemanenty = SiatkaKolumn(lista, kolumny, this);
    // Has to follow both Open() and SiatkaKolumn: it reads the query's columns and moves the
    // sections of a header that already has its model.
    UkladKolumn(dbgRemanenty, lista, *kolumny);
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
        m_wybrany = -1;
        done(mrNowyRemanent);
    });
    connect(btnOtworz, &QPushButton::clicked, this, &TfrmWyborRemanent::otworz);
    connect(dbgRemanenty, &QTableView::doubleClicked, this, &TfrmWyborRemanent::otworz);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { done(mrZamknij); });
    resize(640, 420);
}

// Runs for the button and for a double click. The grid's model is an identity proxy, so a grid row
// number is also the row number in the query. With no current cell but some selection it takes row
// 0; with neither, r is -1 and the dialog stays open.
void TfrmWyborRemanent::otworz()
{
    TRemLista *lista = m_rem.oqRemanent();
    const QModelIndex biezacy = dbgRemanenty->currentIndex();
    const int r = biezacy.isValid() ? biezacy.row() : (dbgRemanenty->selectionModel()->hasSelection() ? 0 : -1);
    if (r < 0 || r >= lista->rowCount())
        return;
    // The id is not among the grid's titled columns, so it is hidden there and read from the query
    // itself.
    m_wybrany = lista->data(lista->index(r, lista->fieldIndex(QStringLiteral("id"))), Qt::EditRole).toInt();
    done(mrOtworzRemanent);
}

TfrmWyborGrupy::TfrmWyborGrupy(TRem &rem, QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(S("Wybór grupy"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(TytulOkna(S("Wybór grupy"), this));
    cbGrupa = new QComboBox(this);
    // Each entry carries its group id as item data, and 0 stands for no restriction. This entry is
    // added before the query opens, so the box has a valid choice even when Open() fails or
    // returns no groups.
    cbGrupa->addItem(S("Wszystkie grupy"), 0);
    TVxlQuery *grupy = rem.oqGrupa();
    grupy->Close();
    if (grupy->Open()) {
        // rowCount() covers just the rows loaded so far, so all are fetched before the loop;
        // otherwise a long group list would be cut short.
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
        m_grupa = cbGrupa->currentData().toInt();
        done(mrOK);
    });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        m_grupa = -1;
        done(mrAnuluj);
    });
    resize(420, 160);
}

} // namespace vask::warehouse
