#include "admin/ui/backupform.h"

#include "admin/databasebackup.h"
#include "admin/ui/sprawdzuprawnienia.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vask {

TfBackup::TfBackup(DatabaseBackup &backup, QWidget *parent) : TfVxlForm(parent), m_backup(backup)
{
    setWindowTitle(QStringLiteral("Kopia bazy danych"));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    lPlik = new QLabel(this);
    lPlik->setObjectName(QStringLiteral("lPlik"));
    lPlik->setWordWrap(true);
    mLog = new QPlainTextEdit(this);
    mLog->setObjectName(QStringLiteral("mLog"));
    mLog->setReadOnly(true);
    mLog->setMaximumBlockCount(5000);
    bPrzerwij = new QPushButton(QStringLiteral("&Przerwij"), this);
    bPrzerwij->setObjectName(QStringLiteral("bPrzerwij"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bPrzerwij);
    layout->addWidget(lPlik);
    layout->addWidget(mLog, 1);
    layout->addLayout(buttons);
    connect(&m_backup, &DatabaseBackup::line, mLog, &QPlainTextEdit::appendPlainText);
    connect(&m_backup, &DatabaseBackup::finished, this, &TfBackup::onFinished);
    connect(bPrzerwij, &QPushButton::clicked, this, &TfBackup::onButton);
}

bool TfBackup::Start()
{
    if (!m_backup.start()) {
        lPlik->setText(QStringLiteral("Kopia bazy danych nie została wykonana."));
        bPrzerwij->setText(QStringLiteral("&Zamknij"));
        showAdminError(this, m_backup.errorText());
        return false;
    }
    lPlik->setText(QStringLiteral("Kopia bazy danych do pliku: %1").arg(m_backup.targetFile()));
    bPrzerwij->setText(m_backup.isRunning() ? QStringLiteral("&Przerwij") : QStringLiteral("&Zamknij"));
    return true;
}

void TfBackup::onFinished(bool ok)
{
    bPrzerwij->setText(QStringLiteral("&Zamknij"));
    if (ok) {
        lPlik->setText(QStringLiteral("Kopia bazy danych zapisana w pliku: %1").arg(m_backup.targetFile()));
        mLog->appendPlainText(QStringLiteral("Kopia bazy danych wykonana."));
        return;
    }
    lPlik->setText(QStringLiteral("Kopia bazy danych nie została wykonana."));
    showAdminError(this, QStringLiteral("Kopia bazy danych nie została wykonana.\n") + m_backup.errorText());
}

void TfBackup::onButton()
{
    if (m_backup.isRunning())
        m_backup.cancel();
    else
        TfVxlForm::reject();
}

void TfBackup::reject()
{
    // Escape while the tool runs stops it first; the window stays to show that.
    if (m_backup.isRunning())
        m_backup.cancel();
    else
        TfVxlForm::reject();
}

void TfBackup::closeEvent(QCloseEvent *event)
{
    if (m_backup.isRunning()) {
        m_backup.cancel();
        event->ignore();
        return;
    }
    TfVxlForm::closeEvent(event);
}

bool TfBackup::Run(QWidget *parent, const db::ConnectionParams &connection, TRegAccess &workstation)
{
    DatabaseBackup backup(connection, DatabaseBackup::serverBinDir(), DatabaseBackup::backupFolder(workstation));
    TfBackup window(backup, parent);
    QTimer::singleShot(0, &window, [&window] { window.Start(); });
    window.exec();
    return backup.succeeded();
}

bool TfBackup::Run(QWidget *parent)
{
    TRegAccess *workstation = LocalRegAccess();
    if (!db::dmMainODAC || !db::dmMainODAC->Connected() || !workstation) {
        showAdminError(parent, QStringLiteral("Brak połączenia z bazą danych"));
        return false;
    }
    return Run(parent, db::dmMainODAC->GetConnectParams(), *workstation);
}

} // namespace vask
