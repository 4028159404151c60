#pragma once

// The barcode emulator: a code typed here is dispatched exactly as a scan of
// the window's reader, upper-cased. It keeps the last 30 codes confirmed in
// the user's settings (BarCodeEmulator\EAN, one code a line) for the list
// under the field.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::devices {

inline constexpr int kEmulatorHistory = 30;

// The code on top of the history, an older copy of it removed, at most
// kEmulatorHistory codes kept.
void DodajDoHistorii(QStringList &historia, const QString &kod);

class TfBarCodeEmu : public QDialog
{
    Q_OBJECT
public:
    // 'reg': the user's settings (the program's when null; none: no history).
    explicit TfBarCodeEmu(int BarCodeReaderNumber, TRegAccess *reg = nullptr, QWidget *parent = nullptr);

    int BarCodeReaderNumber() const { return m_number; }
    QLineEdit *edKodKresk = nullptr;
    QComboBox *cbHistoria = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;
    const QStringList &slEAN() const { return m_historia; }

    // Closes with confirmation when the field is not empty, saving the history.
    void Zatwierdz();

private:
    int m_number;
    TRegAccess *m_reg;
    QCheckBox *m_podpowiadaj = nullptr;
    QStringList m_historia;
};

// Shows the emulator modally; a confirmed code is dispatched for the reader.
void PokazEmulatorCzytnika(int ReaderNumber, QWidget *parent = nullptr);

} // namespace vask::devices
