#pragma once

// The device service's settings of a workstation, read through an accessor
// rooted at it ("\WORKSTATIONS\<station>"). Reads take the defaults below and
// never raise; the upgrade writes its own defaults into every workstation.
//
//   RESTService\DeviceAPI   DeviceApiUruchom     true     start the service when it does not run
//   RESTService\DeviceAPI   DeviceApiPath        ".\DeviceApi\"  its folder, as the family stores it
//   RESTService\DeviceAPI   DeviceApiKey         empty    the access key, enciphered
//   RESTService\Fisk        FiskUrl, FiskWorkerId            empty
//   RESTService\PaymentTerminal  PaymentTerminalUrl          empty
//
// The access key (256 letters and digits) is longer than one enciphered value
// holds, so it is kept as several enciphered pieces joined by blanks. A key
// that an installer left as plain text is enciphered in place when it is
// first read. The key is never logged.

#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::devices {

bool ReadDeviceApiUruchom(TRegAccess &local);
// The stored text, without the trailing delimiter added.
QString ReadDeviceApiPath(TRegAccess &local);
QString ReadFiskUrl(TRegAccess &local);
QString ReadFiskWorkerId(TRegAccess &local);
QString ReadPaymentTerminalUrl(TRegAccess &local);

// The deciphered key; empty when none is stored or when it does not decipher
// (another installation's key, a damaged value).
QString ReadDeviceApiKey(TRegAccess &local);
// Stores the key enciphered (an empty key clears it). False, with nothing
// written, when it cannot be enciphered and read back as it was.
bool SaveDeviceApiKey(TRegAccess &local, const QString &key);

} // namespace vask::devices
