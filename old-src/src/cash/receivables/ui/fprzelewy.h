#pragma once

#include "cash/receivables/mt940.h"
#include "core/ui/vxlform.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask {
class TRegAccess;
}

namespace vask::cash {

class TfKwotaZaplaty;

// "Import przelewów": the statement lines of a period with the open invoices
// of the current line's contractor; imports a statement file and pays
// invoices from the lines. Modal; the bank chosen last is kept in
// (Dokumenty, WyciagiBank).
class TFPrzelewy : public TfVxlForm
{
    Q_OBJECT

public:
    // 'reg' keeps the bank choice (none: not kept).
    TFPrzelewy(QWidget *parent, const QSqlDatabase &db, qint32 uzytkownikID, TRegAccess *reg);
    ~TFPrzelewy() override;

    TMT940 &dm() { return *m_dm; }

    // The statement file to import; empty: cancelled. The default asks in a file dialog.
    std::function<QString(QWidget *)> WybierzPlik;
    // The contractor picker of "&Kontr do rachunku": nullopt cancelled, 0 cleared.
    std::function<std::optional<qint32>(QWidget *)> WybierzKontrahenta;
    // The amount dialog, shown modally; answers whether it was confirmed.
    std::function<bool(TfKwotaZaplaty &)> PokazKwote;

    QComboBox *cbBank = nullptr;
    QDateEdit *edOd = nullptr;
    QDateEdit *edDo = nullptr;
    QComboBox *cbKontrahent = nullptr;
    QPushButton *btnFilterSelectKontrah = nullptr;
    QPushButton *btnFilterCancelKontrah = nullptr;
    QCheckBox *chNiewykorzystane = nullptr;
    QTableView *gridWyciag = nullptr;
    QTableView *gridDok = nullptr;
    QStandardItemModel *modelWyciag = nullptr;
    QStandardItemModel *modelDok = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnKontrRachunek = nullptr;
    QPushButton *btnZaplacDok = nullptr;
    QPushButton *btnZamknij = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    void acImportExecute();
    void acKontrRachunekExecute();
    void acZaplacDokExecute();
    void acFilterSelectKontrahExecute();
    void acFilterCancelKontrahExecute();
    void ApplyFilter();

protected:
    void done(int result) override;

private:
    void pokazLinie();
    void pokazDokumenty();
    void bladDb(const QString &tekst);

    std::unique_ptr<TMT940> m_dm;
    TRegAccess *m_reg;
    QList<TKontrahentSkr> m_odbiorcy;
    QList<TDokDoZaplaty> m_dokumenty;
    bool m_wypelnia = false;
};

} // namespace vask::cash
