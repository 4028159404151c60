#pragma once

#include "core/ui/vxlform.h"
#include "db/sql/connection.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vask {

class DatabaseBackup;
class TRegAccess;

// The backup window: the file being written, the tool's lines as they come,
// and one button that stops the copy while it runs and closes the window
// afterwards. A failure is told through the prompt with the tool's error.
class TfBackup : public TfVxlForm
{
    Q_OBJECT
public:
    // The window takes no ownership of 'backup'.
    explicit TfBackup(DatabaseBackup &backup, QWidget *parent = nullptr);

    // Shows the window modally and copies the database of 'connection' to the
    // workstation's backup folder. True when the copy was made.
    static bool Run(QWidget *parent, const db::ConnectionParams &connection, TRegAccess &workstation);
    // The same for the main session's database and this workstation's
    // settings; false, told through the prompt, when either is missing.
    static bool Run(QWidget *parent = nullptr);

    // Starts the copy (the window shows itself through exec or show).
    bool Start();

    QLabel *lPlik = nullptr;
    QPlainTextEdit *mLog = nullptr;
    QPushButton *bPrzerwij = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void onFinished(bool ok);
    void onButton();

    DatabaseBackup &m_backup;
};

} // namespace vask
