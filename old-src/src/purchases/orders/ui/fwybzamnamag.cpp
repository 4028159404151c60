/*
 * Holds a dialog for picking one order to receive and a small window that shows a line of
 * information. The dialog loads its list once, in the constructor, and keeps it in m_wiersze in
 * grid order, so the current row gives the order's ID. After the dialog is accepted the caller
 * reads that ID with GetZamowienieID.
 */
#include "purchases/orders/ui/fwybzamnamag.h"

#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "purchases/orders/dostawazamowiona.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

TFWybZamNaMag::TFWybZamNaMag(const QSqlDatabase &db, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór zamówienia"));
    resize(640, 420);
    auto *l = new QVBoxLayout(this);
    grZamowienia = SiatkaWierszy(this, {QStringLiteral("Nr. dok."), QStringLiteral("Data wyst."),
                                        QStringLiteral("Nazwa dostawcy")});
    grZamowienia->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grZamowienia);
    auto *p = new QHBoxLayout;
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bWybierz->setDefault(true);
    p->addStretch();
    p->addWidget(bWybierz);
    p->addWidget(bAnuluj);
    l->addLayout(p);
    connect(bWybierz, &QPushButton::clicked, this, [this] {
        // With no row current the ID is 0 and the dialog stays open, so acceptance means an order
        // was chosen.
        if (GetZamowienieID() > 0)
            accept();
    });
    // A double click goes through the button and so passes the same check.
    connect(grZamowienia, &QTableWidget::cellDoubleClicked, bWybierz, &QPushButton::click);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    try {
        m_wiersze = ZamowieniaDoPrzyjecia(db);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    grZamowienia->setRowCount(int(m_wiersze.size()));
    for (int r = 0; r < int(m_wiersze.size()); ++r) {
        const TWierszZamowienia &w = m_wiersze[size_t(r)];
        grZamowienia->setItem(r, 0, KomorkaSiatki(w.NrDok));
        grZamowienia->setItem(r, 1, KomorkaSiatki(w.DataWyst.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
        grZamowienia->setItem(r, 2, KomorkaSiatki(w.NazwaDostawcy));
    }
    // Preselects the first order, so Enter accepts it at once; -1 leaves an empty grid without a
    // current row.
    grZamowienia->setCurrentCell(m_wiersze.empty() ? -1 : 0, 0);
    grZamowienia->resizeColumnsToContents();
}

qint32 TFWybZamNaMag::GetZamowienieID() const
{
    const int r = grZamowienia->currentRow();
    return r >= 0 && r < int(m_wiersze.size()) ? m_wiersze[size_t(r)].ID : 0;
}

TFInfoZam::TFInfoZam(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Informacja"));
    auto *l = new QVBoxLayout(this);
    lInfo = new QLabel(this);
    lInfo->setFrameShape(QFrame::Panel);
    lInfo->setFrameShadow(QFrame::Sunken);
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setMinimumSize(420, 60);
    lInfo->setMargin(12);
    l->addWidget(lInfo);
}

void TFInfoZam::SetInfo(const QString &tekst)
{
    lInfo->setText(tekst);
}

} // namespace vask::purchases
