#pragma once

// "Wybór terminala płatniczego": the names of the terminal list, one to
// take. Exec answers the row under the cursor on OK, nothing on Anuluj.

#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;

namespace vask::devices {

class TfrmPayTermBrowser : public QDialog
{
public:
    explicit TfrmPayTermBrowser(const QStringList &names, QWidget *parent = nullptr);
    std::optional<int> Wybierz();

    QListWidget *lista = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
};

} // namespace vask::devices
