#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace vask {
class TVxlCorrectEdit;
}

namespace vask::goods {

// "Wybór EAN": an item with more than one barcode; the user reads or types
// the right one. "&Wybierz" refuses an EAN with a wrong check digit and one
// that is not the item's.
class TfWyborEAN : public QDialog
{
    Q_OBJECT

public:
    TfWyborEAN(QSqlDatabase session, QWidget *parent = nullptr);

    // Opens the item's barcodes.
    void SetId(qint32 pozTowId);
    // The current row's barcode, empty when the item has none.
    QString GetKodKresk() const;

    QLabel *lblWybEAN = nullptr;
    QListWidget *lbKody = nullptr;
    TVxlCorrectEdit *eEAN = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bWybierzClick();

private:
    QSqlDatabase m_session;
    QStringList m_kody;
};

// Loads the chooser's texts of section "dlgWyborEAN"; the chooser itself
// shows its built-in ones until this runs.
void WczytajTekstyWyborEAN();

} // namespace vask::goods
