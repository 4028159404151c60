/*
 * Lists the payment terminals' reports for a period and prints the selected one. The data module
 * m_dm owns both queries, and the grid shows its report query directly as a model. The constructor
 * fills the terminal list, loads the reports and only then connects the filters; after that, every
 * filter change reloads the grid through ladujRaporty. Wyswietl takes the current grid row and
 * passes its id with the period to the data module.
 */
#include "reports/cash/ui/frapterminal.h"

#include "reports/cash/rapterminal.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// Looks a field up by column name, so the column order of the query does not matter, and reads the
// edit role rather than the text formatted for display.
QVariant pole(TVxlQuery *q, int row, const char *nazwa)
{
    return q->index(row, q->fieldIndex(QString::fromLatin1(nazwa))).data(Qt::EditRole);
}

} // namespace

TfRapTerminal::TfRapTerminal(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : QDialog(parent), m_dm(std::make_unique<TTdmRapTerminal>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("fRapTerminal"));
    setWindowTitle(QStringLiteral("Raport terminali płatniczych"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QDate dzis = (zegar ? *zegar : systemClock()).now().date();
    cbTerminal = new QComboBox(this);
    // The default period runs from the first of the current month to the last millisecond of
    // today: on 15 March it is 1 March 00:00 to 15 March 23:59:59.999. The editors display only
    // hours and minutes.
    deOd = new QDateTimeEdit(QDateTime(QDate(dzis.year(), dzis.month(), 1), QTime(0, 0)), this);
    deDo = new QDateTimeEdit(QDateTime(dzis, QTime(23, 59, 59, 999)), this);
    for (QDateTimeEdit *d : {deOd, deDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    }
    grid = new QTableView(this);
    grid->setModel(m_dm->qRaporty);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(false);
    bWyswietl = new QPushButton(QStringLiteral("Wyświetl"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Terminal:"), cbTerminal);
    form->addRow(QStringLiteral("Data od:"), deOd);
    form->addRow(QStringLiteral("Data do:"), deDo);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bWyswietl);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(grid, 1);
    l->addLayout(dol);

    // The terminals come first because the report query reads the combo box. Connecting afterwards
    // keeps this initial filling from starting extra queries.
    ladujTerminale();
    ladujRaporty();
    connect(cbTerminal, &QComboBox::currentIndexChanged, this, [this] { ladujRaporty(); });
    connect(deOd, &QDateTimeEdit::dateTimeChanged, this, [this] { ladujRaporty(); });
    connect(deDo, &QDateTimeEdit::dateTimeChanged, this, [this] { ladujRaporty(); });
    connect(bWyswietl, &QPushButton::clicked, this, [this] { Wyswietl(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

// Defined here because destroying the unique_ptr needs the complete TTdmRapTerminal, which the
// header only declares.
TfRapTerminal::~TfRapTerminal() = default;

void TfRapTerminal::ladujTerminale()
{
    // Clearing and filling the combo box changes its current index; while this flag is set,
    // ladujRaporty ignores those changes.
    m_ladowanieTerminali = true;
    cbTerminal->clear();
    if (m_dm->OpenTerminale()) {
        TVxlQuery *q = m_dm->qTerminale;
        // The model may fetch rows in batches and rowCount counts only those fetched, so without
        // this loop a long list would be cut short.
        while (q->canFetchMore())
            q->fetchMore();
        for (int r = 0; r < q->rowCount(); ++r)
            cbTerminal->addItem(pole(q, r, "display").toString(), pole(q, r, "terminalid").toString());
    } else {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_dm->LastError(), Prompt::Ok);
    }
    cbTerminal->setCurrentIndex(0);
    m_ladowanieTerminali = false;
}

void TfRapTerminal::ladujRaporty()
{
    if (m_ladowanieTerminali)
        return;
    // The first entry stands for no particular terminal, so it is passed as an empty string, as is
    // an empty combo box.
    const QString terminal = cbTerminal->currentIndex() > 0 ? cbTerminal->currentData().toString() : QString();
    if (!m_dm->OpenRaporty(deOd->dateTime(), deDo->dateTime(), terminal)) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_dm->LastError(), Prompt::Ok);
        return;
    }
    TVxlQuery *q = m_dm->qRaporty;
    // Columns are found by name after the query is open, since the names come from its result.
    for (const char *ukryte : {"id", "terminalid", "issuedate"})
        grid->setColumnHidden(q->fieldIndex(QString::fromLatin1(ukryte)), true);
    grid->resizeColumnToContents(q->fieldIndex(QStringLiteral("Data")));
    if (q->rowCount() > 0)
        grid->selectRow(0);
}

bool TfRapTerminal::Wyswietl()
{
    bWyswietl->setEnabled(false);
    const QModelIndex biezacy = grid->currentIndex();
    TReportSettingsTerminal s;
    s.DateStart = deOd->dateTime();
    s.DateEnd = deDo->dateTime();
    TVxlQuery *q = m_dm->qRaporty;
    // Guards against an empty grid or a row the current result no longer has. The id then stays 0,
    // nothing is printed and the result is true.
    if (biezacy.isValid() && biezacy.row() < q->rowCount()) {
        s.ReportID = pole(q, biezacy.row(), "id").toLongLong();
        s.Terminal = pole(q, biezacy.row(), "Terminal").toString();
    }
    bool ok = true;
    if (s.ReportID != 0) {
        ok = m_dm->PrintReport(&s);
        if (!ok)
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_dm->LastError(), Prompt::Ok);
    }
    bWyswietl->setEnabled(true);
    return ok;
}

} // namespace vask::reports
