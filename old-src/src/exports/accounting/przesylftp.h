#pragma once

// The wholesale export's upload over the head office's FTP transfer module.

#include "exports/accounting/pirexport.h"

#include <memory>

namespace vask::net {
class IFtpClient;
}

namespace vask::exports::accounting {

// A transfer of its own per upload; 'client' (tests) or the program's own.
std::unique_ptr<IPrzesylFTP> PrzesylFTPCentrali(net::IFtpClient *client = nullptr);

} // namespace vask::exports::accounting
