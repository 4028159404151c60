#pragma once

// The receivables report dialog "Raport należności na dzień": the day, the
// aggregation, all contractors or one; printout 99 to the printer or the screen.

#include "cash/receivables/ptnalez.h"
#include "core/ui/vxlform.h"

class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask::cash {

class TFRapNalez : public TfVxlForm
{
    Q_OBJECT

public:
    // A null session is the main one.
    explicit TFRapNalez(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr);
    ~TFRapNalez() override;

    qint32 KontrahentID() const { return FKontrahentID; }
    // Stores the ID and shows the contractor's short name.
    void SetKontrahentID(qint32 id);

    // The record both print buttons build.
    TPTSNalez Parametry() const;
    void DrukujExecute();
    void DrukujNaEkranExecute();

    QString TmpPrnFile;   // the screen's print file, deleted with the dialog

    QDateTimeEdit *deData = nullptr;
    QRadioButton *rbZbiorczo = nullptr;
    QRadioButton *rbZDokumentami = nullptr;
    QRadioButton *rbZZaplatami = nullptr;
    QRadioButton *rbWszyscy = nullptr;
    QRadioButton *rbWybrany = nullptr;
    QLineEdit *edKontrahent = nullptr;
    QPushButton *btnKontrahent = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnNaEkran = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    void pokazKontrahenta();

    QSqlDatabase m_db;
    qint32 FKontrahentID = 0;
};

} // namespace vask::cash
