#include "reports/cash/ui/fpozycjesprzedazy.h"

#include "core/settings/logoper.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/session/apptools.h"
#include "db/sql/dberror.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

constexpr int kCoIleMs = 5000;

} // namespace

TfrmPozycjeSprzedazy::TfrmPozycjeSprzedazy(QWidget *parent, QSqlDatabase db, QTimer *timer, TdmOperLog *log)
    : QDialog(parent), m_db(db::TAppDBTools::session(db)), m_log(log)
{
    setObjectName(QStringLiteral("dlgPozycjeSprzedazy"));
    setWindowTitle(QStringLiteral("Zarządzanie pozycjami sprzedaży"));
    // The till's look: grey panels and grid, white 14-point text, coloured buttons.
    setStyleSheet(QStringLiteral(
        "QDialog, QLabel, QTableWidget, QHeaderView::section { background-color: rgb(180,180,180); }"
        "QLabel, QTableWidget, QHeaderView::section, QPushButton { color: white; font-size: 14pt; }"
        "QPushButton { background-color: rgb(40,180,99); padding: 6px 18px; }"
        "QPushButton#bZamknij { background-color: rgb(229,57,53); }"
        "QTableWidget { selection-background-color: rgb(76,77,69); }"));
    lTytul = new QLabel(QStringLiteral("Aktywne pozycje sprzedaży"), this);
    lTytul->setAlignment(Qt::AlignCenter);
    grid = new QTableWidget(0, 5, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Stanowisko"), QStringLiteral("Pozycja towarowa"),
                                     QStringLiteral("Ilość"), QStringLiteral("Cena"), QStringLiteral("Suma")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, 160);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    acUsun = new QAction(QStringLiteral("Usuń"), this);
    acUsun->setShortcut(QKeySequence(Qt::Key_Delete));
    acUsun->setShortcutContext(Qt::WindowShortcut);
    connect(acUsun, &QAction::triggered, this, &TfrmPozycjeSprzedazy::Usun);
    addAction(acUsun);
    tmOdswiez = timer ? timer : new QTimer(this);
    tmOdswiez->setInterval(kCoIleMs);
    connect(tmOdswiez, &QTimer::timeout, this, &TfrmPozycjeSprzedazy::Odrysuj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lTytul);
    l->addWidget(grid, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bZamknij);
    l->addLayout(dol);
    resize(760, 480);
}

bool TfrmPozycjeSprzedazy::Odswiez()
{
    try {
        m_pozycje = CzytajPozycjeSprzedazy(m_db);
    } catch (const db::DbException &e) {
        m_pozycje.clear();
        wypelnij();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return false;
    }
    wypelnij();
    return true;
}

void TfrmPozycjeSprzedazy::wypelnij()
{
    const int biezacy = grid->currentRow();
    grid->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < m_pozycje.size(); ++r) {
        const TPozycjaSprzedazy &p = m_pozycje[r];
        const QString w[] = {p.Stanowisko, p.Nazwa, numtext::formatQuantity(p.Ilosc),
                             numtext::formatCurrency(p.Cena, QStringLiteral(",0.00")),
                             numtext::formatCurrency(p.Suma, QStringLiteral(",0.00"))};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(w[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    if (!m_pozycje.isEmpty())
        grid->selectRow(qBound(0, biezacy, int(m_pozycje.size()) - 1));
}

void TfrmPozycjeSprzedazy::Odrysuj()
{
    const int biezacy = grid->currentRow();
    grid->viewport()->update();
    if (biezacy >= 0)
        grid->selectRow(biezacy);
}

void TfrmPozycjeSprzedazy::Usun()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_pozycje.size())
        return;
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                    QStringLiteral("Czy usunąć pozycję sprzedaży?"), Prompt::Yes | Prompt::No,
                                    Prompt::No)
        != Prompt::Yes)
        return;
    QString blad;
    grid->setUpdatesEnabled(false);
    const bool ok = UsunPozycjeSprzedazy(m_db, m_pozycje[r], m_log ? m_log : OperLog(), &blad);
    Odswiez();
    grid->setUpdatesEnabled(true);
    if (!ok)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
}

void TfrmPozycjeSprzedazy::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Odswiez();
    tmOdswiez->start();
    Odrysuj();
}

void TfrmPozycjeSprzedazy::done(int r)
{
    tmOdswiez->stop();
    QDialog::done(r);
}

} // namespace vask::reports
