#pragma once

// "Komunikacja z czytnikiem": the goods of the ticked kinds sent to the
// handheld reader outside any stocktaking.

#include "core/ui/vxlform.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace vask {
class TRegAccess;
}

namespace vask::warehouse {

class TFmKomZCzyt : public TfVxlForm
{
    Q_OBJECT

public:
    // 'stanowisko': the workstation's settings (the program's when null).
    TFmKomZCzyt(QSqlDatabase session, TRegAccess *stanowisko = nullptr, QWidget *parent = nullptr);

    // The kinds of the ticked boxes in their order ("Artykuły": 2, then 4).
    QList<qint32> Rodzaje() const;
    QString Folder() const;
    // "OK": the export; the exchange folder (the collector's when empty) and
    // the sending (the data module's when empty) for the tests.
    void Eksportuj();
    QString FolderWymiany;
    std::function<bool(const QString &folder, const QList<qint32> &rodzaje)> Wyslij;

private:
    QSqlDatabase m_db;
    TRegAccess *m_stanowisko;
    QLineEdit *m_folder;
    QList<QPair<QCheckBox *, QList<qint32>>> m_rodzaje;
};

} // namespace vask::warehouse
