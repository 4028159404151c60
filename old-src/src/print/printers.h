#pragma once

// The workstation's printers: the report printer, the sale printer and
// printers 1 to 10, each a CUPS destination name (or "FISK..." for the fiscal
// printer) with the little of a printer driver the engine needs.
//
// Settings (workstation), one section a printer:
//   Drukarki\RaportPrinter, Drukarki\SalePrinter, Drukarki\<n>\SalePrinter
//     WinName        destination; empty: the printer is not set up
//     Rodzaj         0 text (raw bytes), 1 graphic (drawn page by page)
//     StronaKodowa   1 Mazovia, 2 852, 3 1250, 4 no diacritics, 5 ISO 8859-2
//     DlugoscStrony  lines a page, 0: no division
//     WysuwStrony    a form feed ends a page
//     Init, Reset    bytes sent before and after a print, in hex ("1B40")

#include "print/vorbenk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vask {

class TRegAccess;

enum class TPrinterKind { Text = 0, Graphic = 1, Fiscal = 2 };

struct TPrinterConfig
{
    QString Name;
    TPrinterKind Kind = TPrinterKind::Text;
    quint8 CodePage = 3;
    int PageLength = 0;
    bool FormFeed = true;
    QByteArray Init;
    QByteArray Reset;
    bool operator==(const TPrinterConfig &) const = default;
};

// Names beginning "FISK" (any case) go to the fiscal printer.
bool IsFiskPrinterName(const QString &name);
// The fiscal printer's name for printouts sent to it.
inline const QString kDefaultFiskPrinterName = QStringLiteral("FISK0");

// Reads and writes one setting: (key path, value name, default) -> text.
struct TPrinterSettingsIO
{
    std::function<QString(const QString &path, const QString &ident, const QString &def)> read;
    std::function<void(const QString &path, const QString &ident, const QString &value)> write;
};
TPrinterSettingsIO RegAccessSettingsIO(TRegAccess &reg);

class TVaskPrinters : public IPrinterSetup
{
public:
    static constexpr int kSlots = 12;   // report, sale, 1..10
    static constexpr int kReport = 0;
    static constexpr int kSale = 1;
    static QString SlotSection(int slot);

    void Load(const TPrinterSettingsIO &io);
    void Save(const TPrinterSettingsIO &io) const;

    TPrinterConfig &Slot(int slot) { return m_slots[size_t(slot)]; }
    const TPrinterConfig &Slot(int slot) const { return m_slots[size_t(slot)]; }
    // The first slot of that destination name; none for an empty or unknown
    // name. A fiscal name is always a fiscal printer.
    std::optional<TPrinterConfig> ConfigOf(const QString &name) const;
    // Printers 1 to 10 in order, empty names included.
    QStringList NumberedNames() const;

    QString ReportPrinterName() const override { return Slot(kReport).Name; }
    QString SalePrinterName() const { return Slot(kSale).Name; }
    std::optional<TPageFormat> PageFormatOf(const QString &printerName) const override;

private:
    std::vector<TPrinterConfig> m_slots = std::vector<TPrinterConfig>(kSlots);
};

// Set up at start ("Drukarki"): the printers of the workstation become the
// engine's printer setup. The object lives for the program.
TVaskPrinters *VaskPrinters();
void InitPrinters(const TPrinterSettingsIO &io);

// The width in millimetres of the fiscal printer's paper roll for its
// non-fiscal printouts (57 at start); read from Dokumenty\SzerokoscPapieruNaFiskalnej
// by the printer configuration dialog among others.
int SzerokoscPapieruNaFiskalnej();
void SetSzerokoscPapieruNaFiskalnej(int width);

} // namespace vask
