/*
 * Lists the payment terminal assignments from the database and lets the user add, edit and delete
 * them. Grid row i always shows m_rows.at(i), so the current row number is enough to find the
 * record. After a save or delete attempt the list is read again through Odswiez rather than
 * patched in place, which keeps the two in step. Database errors end in a message box and leave
 * the dialog open.
 */
#include "devices/fiscal/ui/fpaytermconfiguration.h"

#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "devices/fiscal/ui/fpaytermedit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::devices {

namespace {

QString takNie(bool on) { return on ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

} // namespace

TfrmPayTermConfiguration::TfrmPayTermConfiguration(QSqlDatabase session, qint32 workstation, QWidget *parent)
    : QDialog(parent), m_session(std::move(session)), m_workstation(workstation)
{
    setWindowTitle(QStringLiteral("Konfiguracja terminali płatniczych"));
    grid = new QTableWidget(this);
    grid->setColumnCount(9);
    grid->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Aktywny"),
                                     QStringLiteral("Nazwa terminala"), QStringLiteral("Użyj nazwy"),
                                     QStringLiteral("Płatność"), QStringLiteral("Stanowisko"),
                                     QStringLiteral("WorkerID"), QStringLiteral("Unieważnienie"),
                                     QStringLiteral("Bez drukarki")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the general mode, which would otherwise override it; the name column takes the
    // space the others leave.
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    bNowy = new QPushButton(QStringLiteral("Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bNowy, bEdycja, bUsun})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bZamknij);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid);
    main->addLayout(buttons);
    UstawWygladTerminali(this);

    const QScreen *screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() * 3 / 4 : 800;
    // Both sizes derive from three quarters of the screen's width. At 1920 pixels width is 1440,
    // limited to 1280, and the height 900, limited to 800. At 1366 the result is 1024 by 640.
    // Without a screen it is 800 by 600, as 500 is raised to the lower limit.
    resize(qBound(800, width, 1280), qBound(600, width * 5 / 8, 800));

    // A replaceable hook: it shows the filled editor and tells whether the user accepted it.
    PokazEdycje = [](TfrmPayTermEdit &dlg) { return dlg.exec() == QDialog::Accepted; };
    connect(bNowy, &QPushButton::clicked, this, [this] { EdytujKonfiguracje(true); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { EdytujKonfiguracje(false); });
    connect(bUsun, &QPushButton::clicked, this, &TfrmPayTermConfiguration::Usun);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { EdytujKonfiguracje(false); });

    try {
        // Read once for the life of the dialog; Odswiez and the editor reuse this list. It has to
        // precede the first Odswiez, which looks up the workstation names in it.
        m_workstations = WorkstationList(m_session);
    } catch (const db::EAppDBToolsError &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    Odswiez(0);
}

int TfrmPayTermConfiguration::BiezacyWiersz() const
{
    return grid->currentRow();
}

void TfrmPayTermConfiguration::Odswiez(int row)
{
    try {
        m_rows = AssignmentList(m_session);
    } catch (const db::EAppDBToolsError &e) {
        // Without the clearing, the grid would go on showing records that could not be read again.
        m_rows.clear();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const TPayTerminalSettings &s = m_rows.at(i);
        const QStringList cells{QString::number(i + 1),
                                takNie(s.Active),
                                s.TerminalName,
                                takNie(s.UseTerminalName),
                                s.PaymentMethodName,
                                NazwaPozycji(m_workstations, s.WorkstationID),
                                QString::number(s.WorkerID),
                                takNie(s.CancelEnabled),
                                takNie(s.WithoutPrint)};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    // Keeps the selection near its old place. After the last of three records is deleted, row 2 is
    // asked for, two rows remain and row 1 is selected. A row of -1 becomes 0.
    if (!m_rows.isEmpty())
        grid->setCurrentCell(qBound(0, row, int(m_rows.size()) - 1), 0);
    zmianaDostepnosci();
}

void TfrmPayTermConfiguration::zmianaDostepnosci()
{
    // A filled list has a current row after Odswiez, so testing the list is enough here.
    bEdycja->setEnabled(!m_rows.isEmpty());
    bUsun->setEnabled(!m_rows.isEmpty());
}

void TfrmPayTermConfiguration::EdytujKonfiguracje(bool New)
{
    const int row = BiezacyWiersz();
    // Only editing needs a selected record. A new one can be added to an empty list, where row is
    // -1.
    if (!New && (row < 0 || row >= m_rows.size()))
        return;
    TfrmPayTermEdit dlg(this);
    QList<TPayTermItem> forms;
    try {
        // Unlike the workstations, the payment forms are read at each opening of the editor.
        // Without them the editor is not shown at all.
        forms = PaymentFormList(m_session);
    } catch (const db::EAppDBToolsError &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
        return;
    }
    if (New) {
        dlg.setWindowTitle(QStringLiteral("Nowy terminal płatniczy"));
        dlg.Wypelnij(m_workstations, forms, NowaKonfiguracja(m_workstations, forms, m_workstation));
    } else {
        dlg.setWindowTitle(QStringLiteral("Edycja terminala płatniczego"));
        dlg.Wypelnij(m_workstations, forms, m_rows.at(row));
    }
    if (!PokazEdycje(dlg))
        return;
    TPayTerminalSettings s = dlg.Konfiguracja();
    if (New)
        s.ID = 0;
    const std::optional<db::DbError> error = ZapiszKonfiguracje(s, m_session);
    if (error)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać konfiguracji terminala płatniczego.\n") + error->message,
                         Prompt::Ok);
    // Editing, or a failed save, returns to the row that was current before.
    int target = row;
    if (New && !error) {
        // The new row's place in the re-read, ordered list.
        Odswiez(0);
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).ID == s.ID)
                target = i;
    }
    Odswiez(target);
}

void TfrmPayTermConfiguration::Usun()
{
    const int row = BiezacyWiersz();
    if (row < 0 || row >= m_rows.size())
        return;
    if (const std::optional<db::DbError> error = UsunKonfiguracje(m_rows.at(row).ID, m_session))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), error->message, Prompt::Ok);
    // Runs after a failed deletion too, so the grid shows what the database really holds. After a
    // successful one, the same number points at the record that followed.
    Odswiez(row);
}

void RegisterPayTermConfigurationOpener(ActionOpeners &openers, QSqlDatabase session, qint32 workstation)
{
    // The session and the workstation are captured by value, because the opener runs after this
    // function has returned. The main window is asked for only at that moment. The dialog lives on
    // the stack, and exec keeps it there until it is closed.
    openers.Register(QStringLiteral("acTerminalePlatnicze"), [session, workstation](ActionCall &call) {
        TfrmPayTermConfiguration dlg(session, workstation, call.host.mainWindow());
        dlg.exec();
    });
}

} // namespace vask::devices
