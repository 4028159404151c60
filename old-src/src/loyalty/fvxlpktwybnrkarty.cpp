#include "loyalty/fvxlpktwybnrkarty.h"

#include "db/sql/sqlquery.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

QList<TFPKtWybNrKarte::TKarta> TFPKtWybNrKarte::KartyKontrahenta(const QSqlDatabase &session, qint32 KontrahID)
{
    QList<TKarta> karty;
    db::SqlQuery q(session, QStringLiteral("select b.kodkresk, k.punkty::integer as punkty from kodkreskowy b"
                                           " join vxlpktkarta k on k.nrkarty = b.kodkresk where b.tableid = 1"
                                           " and b.recid = :id and k.punkty > 0 order by b.kodkresk"));
    q.bind(QStringLiteral(":id"), KontrahID).run();
    while (q.next())
        karty.append({q.text(QStringLiteral("kodkresk")), qint32(q.integer(QStringLiteral("punkty")))});
    return karty;
}

TFPKtWybNrKarte::TFPKtWybNrKarte(const QSqlDatabase &session, qint32 KontrahID, QWidget *parent)
    : TFVxlEditForm(parent), m_karty(KartyKontrahenta(session, KontrahID))
{
    setWindowTitle(QStringLiteral("Wybór Karty"));
    resize(360, 300);
    auto *v = new QVBoxLayout(paEdit);
    v->setContentsMargins(10, 10, 10, 0);
    grid = new QTableWidget(int(m_karty.size()), 2, paEdit);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nr karty"), QStringLiteral("Punkty")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 0; i < m_karty.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(m_karty[i].NrKarty));
        auto *pkt = new QTableWidgetItem(QString::number(m_karty[i].Punkty));
        pkt->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(i, 1, pkt);
    }
    if (!m_karty.isEmpty())
        grid->selectRow(0);
    v->addWidget(grid);
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TFPKtWybNrKarte::Zatwierdz);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFPKtWybNrKarte::Zatwierdz);
}

bool TFPKtWybNrKarte::UstawKarte(const QString &nr)
{
    for (int i = 0; i < m_karty.size(); ++i)
        if (m_karty[i].NrKarty == nr) {
            grid->selectRow(i);
            return true;
        }
    return false;
}

QString TFPKtWybNrKarte::WybranaKarta() const
{
    const int w = grid->currentRow();
    return w >= 0 && w < m_karty.size() && grid->selectionModel()->isRowSelected(w) ? m_karty[w].NrKarty : QString();
}

void TFPKtWybNrKarte::Zatwierdz()
{
    if (!WybranaKarta().isEmpty())
        accept();
}

} // namespace vask::loyalty
