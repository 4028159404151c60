#pragma once

#include <QString>
#include <QStringList>

namespace vask {

class TRegAccess;

// The shared mail settings of the global section Komunikaty. The sender's
// password is kept enciphered (Szyfr) and never handed back to a form.
struct MailSettings
{
    QString sender;     // mail_Nadawcy
    QString recipients; // mail_Odbiorcy: one or more addresses, ';' or ',' between them
};

MailSettings ReadMailSettings(TRegAccess &global);
// The sender's password deciphered; empty when none is stored or it does not
// decipher. A value of the older Base64 form is read once and stored
// enciphered.
QString ReadMailPassword(TRegAccess &global);
// Checks the addresses and writes them; a non-empty 'newPassword' replaces the
// stored one, an empty one keeps it. False with the reason in 'error'.
bool WriteMailSettings(TRegAccess &global, const MailSettings &settings, const QString &newPassword,
                       QString *error);

// One address of the form name@domain.tld (no blanks, one '@', a dot in the
// domain).
bool IsMailAddress(const QString &address);
// The addresses of a list separated by ';' or ',', trimmed, empty parts left out.
QStringList SplitMailAddresses(const QString &list);

// The handheld reader of a workstation: section Czytnik.
struct ReaderSettings
{
    QString sendProgram = QStringLiteral("DLOOKUP.EXE");      // exe_do_wysylania_danych
    QString receiveProgram = QStringLiteral("DATA_READ.EXE"); // exe_do_pobierania_danych
    QString port = QStringLiteral("1");                       // Port
    int nameWidth = 16;                                       // DlugoscNazwy
    int eanWidth = 13;                                        // DlugoscEAN
    int quantityWidth = 5;                                    // DlugoscIlosci
    int priceWidth = 5;                                       // DlugoscCeny
    QString folder = QStringLiteral("C:\\vask\\ap");          // Sciezka
};

ReaderSettings ReadReaderSettings(TRegAccess &workstation);
// Checks and writes every value. The loader names must be bare file names
// (they are joined to the folder and started without a shell), the port a
// number and each width 1..255. False with the reason in 'error'.
bool WriteReaderSettings(TRegAccess &workstation, const ReaderSettings &settings, QString *error);

// A file name with no folder part: nothing a join could lead out of its folder.
bool IsBareFileName(const QString &name);

} // namespace vask
