/*
 * Ties the card readers to the program's start and end. CardsModule fills the startup hooks with
 * the functions here and takes the readers down again in its done step. InitBarCodeReader sets up
 * an existing global reader anew, while InitUniqueReader replaces the old one.
 */
#include "devices/cards/ui/cardsmodule.h"

#include "core/ui/shellhooks.h"
#include "core/ui/startuphooks.h"
#include "devices/cards/barcodereader.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/cards/com.h"
#include "devices/cards/trd55.h"
#include "devices/cards/ui/fbarcodeemu.h"

#include <QCoreApplication>

#include <algorithm>

namespace vask::devices {

bool InitBarCodeReader(const TBarCodeReaderConfig &c, QString *error)
{
    TBarCodeReader *r = TBarCodeReader::GlobalBarCodeReader();
    if (!r)
        r = new TBarCodeReader(QCoreApplication::instance());
    r->SetKBDPrefix(c.KbdPrefix);
    r->SetKBDSuffix(c.KbdSuffix);
    r->SetKBDActive(c.KbdPlugged);
    r->SetCOMPrefix(c.ComPrefix);
    r->SetCOMSuffix(c.ComSuffix);
    r->SetCOMPortNumber(c.ComPortNo);
    r->SetCOMBaudRate(c.ComBaudRate);
    r->SetCOMWordSize(c.ComWordSize);
    // A setting out of range is pulled to the nearest bound before the cast, so 7 becomes 2.
    r->SetCOMStopBits(TBarCodeStopBits(std::clamp(c.ComStopBits, 0, 2)));
    r->SetCOMParity(TBarCodeParity(std::clamp(c.ComParity, 0, 4)));
    TBCodeReaSubject::Create();
    // Last: each line setting above closes the port.
    r->SetCOMActive(c.ComPlugged);
    // A reader that is not plugged in counts as success. After a failure the reader stays set up.
    if (c.ComPlugged && !r->COMPortOpen()) {
        // The timer keeps trying; the start tells why it failed now.
        if (error)
            *error = r->LastCOMError();
        return false;
    }
    return true;
}

bool InitUniqueReader(int nrRS, bool konwertujKod)
{
    // The old reader goes first, so its thread has ended and its port is released before the new
    // one may open the same port.
    DoneUniqueReader();
    // The constructor already opens nrRS when it is above 0 and starts the thread. Close_Com below
    // lets the port go and clears the error flag, which starts out set, while DefComPort keeps the
    // number.
    auto *reader = new TTRD55Classic(nrRS);
    reader->SetKonwertujDane(konwertujKod);
    // The barcode reader's timer opens it when it needs it.
    reader->Close_Com();
    TTRD55Classic::SetUniqueReader(reader);
    return true;
}

void DoneUniqueReader()
{
    delete TTRD55Classic::UniqueReader();
    TTRD55Classic::SetUniqueReader(nullptr);
}

ModuleRegistration CardsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        hooks.InitBarCodeReader = [](const TBarCodeReaderConfig &c, QString *error) {
            return InitBarCodeReader(c, error);
        };
        hooks.InitUniqueReader = [](int nrRS, bool konwertuj) { return InitUniqueReader(nrRS, konwertuj); };
        hooks.DoneUniqueReader = [] { DoneUniqueReader(); };
        MainShellHooks().OpenBarcodeEmulator = [](int reader) { PokazEmulatorCzytnika(reader); };
    };
    m.done = [] {
        // The readers go before CloseAllPorts, so the contactless reader's thread is no longer
        // polling when the remaining ports are closed.
        delete TBarCodeReader::GlobalBarCodeReader();
        TBCodeReaSubject::Destroy();
        DoneUniqueReader();
        CloseAllPorts();
    };
    return m;
}

} // namespace vask::devices
