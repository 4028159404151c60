#pragma once

// The start's entries into subsystems. Each is filled by the subsystem's
// module registration (its startup step) before the start; while one is empty, the start still
// does the settings part of that step and logs the device as "Wyłączony ".
// A hook answers whether its part started; one that raises counts as failed.

#include <QString>

#include <functional>

namespace vask {

// The barcode reader's configuration read from the workstation settings.
struct TBarCodeReaderConfig
{
    QString PortName;      // "KBD": the older keys give the keyboard defaults
    int KbdPrefix = 124;   // a character code
    QString KbdSuffix;
    bool KbdPlugged = false;
    QString ComPrefix;
    QString ComSuffix;
    int ComPortNo = 1;
    int ComBaudRate = 9600;
    int ComWordSize = 8;
    int ComStopBits = 0;
    int ComParity = 0;
    bool ComPlugged = false;
};

struct StartupHooks
{
    // Goods: UstawListaAsoParam and the shared assortment list.
    std::function<bool(const QString &param1, const QString &param2)> InitListaAso;
    // Sales documents: the program-wide document numbering (TDokNrGen).
    std::function<bool()> InitDokNrGnr;
    // Printing: the template factory and the template printer.
    std::function<bool()> InitPrintManager;
    // Printing: the workstation's printers and the print factory, after the
    // numbered printers' names were read.
    std::function<bool()> InitPrinters;
    // Fiscal device: the unique number, clock ("Różnica czasu w drukarce jest
    // większa niż 30 minut!") and VAT rate checks, and the printer's worker
    // recorded in Siec.
    std::function<bool()> InitFiskDevice;
    // Fiscal device: why it cannot be reached without waiting (the device
    // service's program is absent); empty when it may be. The start then
    // leaves the printer off.
    std::function<QString()> FiskDeviceUnavailable;
    // Fiscal device: the printer's unique number, empty when it gives none.
    std::function<QString()> FiskPrinterUniqueNumber;
    // Till: the workstation's till and the safe's.
    std::function<bool()> InitKasa;
    // Payment terminals behind ForCom.
    std::function<bool()> InitForComTransferKonfig;
    std::function<bool()> InitAServTerm;
    std::function<bool()> InitPivoraTerm;
    // Forecourt: the table link (TdmDispStru), the remote orders, the queued
    // dispenser-server link (TDServer) and the dispenser list.
    std::function<bool()> InitDispStru;
    std::function<bool()> InitRemoteOrderForViduvori;
    std::function<bool()> InitProxyDServer;
    std::function<bool()> InitAppDispList;
    std::function<void()> DoneProxyDServer;
    // Fuel stock: the report state tester (TdmRapState).
    std::function<bool()> InitRapStateCheck;
    // Readers: the barcode reader (false with the reason in 'error') and the
    // proximity reader on serial port 'nrRS'.
    std::function<bool(const TBarCodeReaderConfig &config, QString *error)> InitBarCodeReader;
    std::function<bool(int nrRS, bool konwertujKod)> InitUniqueReader;
    std::function<void()> DoneUniqueReader;
    // Web service of the ERP (TVeritumWSSupport).
    std::function<bool()> InitKon1WS;
    // Discounts: TDiscountParameters.ReadVariables.
    std::function<void()> ReadDiscountVariables;
    // Report and print code: the progress-box instance.
    std::function<bool()> CreateProgressBox;
    std::function<void()> FreeProgressBox;
    // Main form: the density-table import and the automatic-delivery check.
    std::function<void()> ImportDensityTables;
    std::function<void()> CheckAutomaticDelivery;
};

// The program's hooks, filled by the modules before the start.
StartupHooks &ProgramStartupHooks();

} // namespace vask
