#pragma once

// "Opcje wydruku": duplicate or original, the duplicate's date, and the
// extras of a print run (the WZ and receipt summaries, the correction of a
// corrected invoice).

#include <QDateTime>
#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QWidget;

namespace vask::invoicing {

class TFDuplikatOryginal : public QDialog
{
    Q_OBJECT

public:
    explicit TFDuplikatOryginal(QWidget *parent = nullptr);

    QDateTime FDataDuplikatu;
    bool FDrukujZestawienieWZ = false;
    bool FDrukujZestawieniePAR = false;
    bool FDrukujKorekteDoFV = false;
    bool FWyborRodzajuDokumentu = false;

    QGroupBox *rgRodzajWydruku = nullptr;
    QRadioButton *rbDuplikat = nullptr;
    QRadioButton *rbOryginal = nullptr;
    QWidget *paData = nullptr;
    QDateEdit *dtpDataDuplikatu = nullptr;
    QWidget *paZestawienia = nullptr;
    QCheckBox *cbZestawienieWZ = nullptr;
    QCheckBox *cbZestawieniePAR = nullptr;
    QCheckBox *cbKorektaDoFV = nullptr;
    QPushButton *btnZatwierdz = nullptr;

    // Copies the boxes and the choice into the fields and fits the height.
    void Klik();

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the dialog; true when "Oryginał" was chosen. Anulowano is true
// unless the dialog ended with OK; the date and the flags are copied back.
bool WybierzOpcjeWydruku(bool WyborMozliwy, bool &Anulowano, QDateTime &DataDuplikatu, bool PokazZestawienia,
                         const QDateTime &DataMin, bool &DrukujKorekteDoFV, bool &DrukujZestawieniePAR,
                         bool &DrukujZestawienieWZ, QWidget *parent = nullptr);

// How the dialog runs (exec by default); tests answer it. The previous one
// comes back.
using TOpcjeWydrukuExec = std::function<int(TFDuplikatOryginal &dialog)>;
TOpcjeWydrukuExec SetOpcjeWydrukuExec(TOpcjeWydrukuExec exec);

} // namespace vask::invoicing
