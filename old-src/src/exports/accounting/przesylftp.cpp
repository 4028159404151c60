/*
 * Adapts the head office's FTP transfer to the export's IPrzesylFTP interface: both calls go
 * straight to a TdmFTPTransfer held by value, and its result comes back unchanged.
 */
#include "exports/accounting/przesylftp.h"

#include "headoffice/dmftptransfer.h"

namespace vask::exports::accounting {

namespace {

class TPrzesylFTPCentrali : public IPrzesylFTP
{
public:
    explicit TPrzesylFTPCentrali(net::IFtpClient *client) : m_ftp(client) {}

    bool ConnectToServer(const QString &user, const QString &password, const QString &host, int port) override
    {
        return m_ftp.ConnectToServer(user, password, host, port);
    }
    bool UploadFile(const QString &local, const QString &remote) override { return m_ftp.UploadFile(local, remote); }

private:
    headoffice::TdmFTPTransfer m_ftp;
};

} // namespace

// The caller owns the adapter; client is only passed on and not deleted here.
std::unique_ptr<IPrzesylFTP> PrzesylFTPCentrali(net::IFtpClient *client)
{
    return std::make_unique<TPrzesylFTPCentrali>(client);
}

} // namespace vask::exports::accounting
