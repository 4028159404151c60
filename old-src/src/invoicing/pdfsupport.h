#pragma once

// Electronic documents ("e-Dokument"): PDF files of sales documents made from
// their text printouts, and the e-mail that carries them (SMTP over libcurl).
//
// The SMTP session always verifies the server's certificate and host name and
// speaks TLS 1.2 or newer. Port 465 is implicit TLS, any other port STARTTLS,
// which the server must offer. Credentials go only over TLS unless the setting
// SMTPAllowPlainAuth allows them on a plain session. The password is stored
// enciphered (Szyfr); a value stored in the older Base64 form is still read and
// enciphered again when the settings are next written. It is never logged.

#include "net/smtpsender.h"

#include <QDateTime>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask {
class TRegAccess;
}

namespace vask::invoicing {

// The mail sender's failure and transport, shared with the program's other
// mail (net/smtpsender.h).
using net::ESmtpError;
using net::SetSmtpTransportOptions;
using net::SmtpTransportOptions;
using net::TSmtpTransportOptions;

// Replaces every placeholder (any letter case) with its value.
// 'escapeHtml': the values are HTML-escaped (for the message body).
QString FillPdfPlaceholders(QString text, const QMap<QString, QString> &values, bool escapeHtml);

// The document kinds that may be saved as PDF or e-mailed.
bool CzyDokumentDoPDF(int typDok);

class TPDFsupport
{
public:
    // 'global' and 'workstation' default to the program's settings.
    explicit TPDFsupport(TRegAccess *global = nullptr, TRegAccess *workstation = nullptr);

    // Built-in defaults.
    QString DefSubject, DefMessage, DefFromName, DefAddress, DefWebPortal, DefPOS;
    QString DefPDFDir;
    QString Wlasciciel, WlascicielAdres;
    // Values in use.
    QString SendDefSubject, SendDefMessage, SendFromName, SendAddress, SendWebPortal, SendPOS;
    QString SMTPServerAddress, SMTPServerPassword, SMTPServerHost, SMTPServerInfo;
    int SMTPServerPort = 587;
    bool SMTPServerUseSSL = false;
    bool SMTPAllowPlainAuth = false;
    bool DeletePDFAfterSend = true;

    // Writes each missing setting with its default and loads them all.
    void InitUstawienia();

    // DestDir/Prefix_Number_yyyymmdd_hhnnss_XXXXXX.pdf
    static QString BuildPdfFilePath(const QString &DestDir, const QString &FileTypePrefix, const QDateTime &DocDate,
                                    const QString &NrDok);

    // Prints the document into one or two PDF files; their paths.
    QStringList ZapiszPlik(int aDokID, const QString &NrDok, const QString &aTypTransakcji, int aStanDokumentu2,
                           int aStanDokumentu, int DotyczyTypDok, bool DodajZalacznik, bool CzasNazwaKatalogu,
                           const QString &TempDir, const QString &Destination, const QString &aUzytkownik, int TypDok,
                           int aWystawca);
    // The same for a document row (fields by name, missing ones taken as 0 or empty).
    void CreatePDFFromQuery(const QSqlRecord &ASourceQuery, int ID, const QString &ADestinationDir,
                            QStringList &ADestinationSavedFiles);
    static bool CzyDokumentDoPDF(const QSqlRecord &query);

    // The PDF temporary folder (Siec\TmpPath of the workstation), with a trailing slash.
    QString PdfTempDir() const;

    // Sends the files; 0 sent, 1 failed while sending. A failure to connect
    // (including a server without STARTTLS) or to build the message raises
    // ESmtpError.
    int WyslijPlik(const QString &NrDok, const QDateTime &DataWyst, const QString &KontrahentNazwa,
                   const QString &KontrahentNIP, const QString &KontrahentEmail, const QStringList &ListaPlikow);

    // The message as it goes on the wire (Windows-1250, 8bit, B-encoded headers).
    QByteArray BuildMessage(const QString &NrDok, const QDateTime &DataWyst, const QStringList &recipients,
                            const QStringList &files, QString *subject = nullptr) const;

    // Header encoding "B", character set "Windows-1250".
    static void MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet);

    // Stores the password enciphered.
    void ZapiszHasloSMTP(const QString &password);

private:
    TRegAccess *global() const;
    TRegAccess *workstation() const;
    QString makeOnePdf(const QString &folder, const QString &prefix, const QString &number, int templateId,
                       int dokId, int wystawca);
    TRegAccess *m_global;
    TRegAccess *m_workstation;
};

} // namespace vask::invoicing
