#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vask {

// The program's reversible cipher for short secrets (profile fields, passwords
// kept in settings). A value is one line of at most 255 characters:
//
//   "#" + base64url(nonce | secretbox(stamp + text))   written now
//   CRC-16 (4 hex digits) + hex of substituted bytes   older values, read only
//
// The current form is libsodium authenticated encryption under the
// installation's key file (<install root>/vask.key, mode 0600). Both forms carry
// the moment of enciphering as "yymmzzzddnnsshh" in front of the text, and the
// text is right-trimmed (trailing blanks are lost).
//
// The key is made only on a first start: when Szyfr finds no key file and no
// value enciphered under a key anywhere in the installation (see
// encipheredValueFiles). A lost key is never replaced: a new one would leave
// every stored secret unreadable for good, so the caller gets KeyMissing and
// tells the user to restore the file from a backup.

// Why a value did not come out.
enum class CipherStatus {
    Ok,
    Damaged,       // not a cipher text of either form, or cut short
    TooLong,       // Szyfr: the value does not fit into one line
    KeyMissing,    // no key file, and values enciphered under one exist
    KeyUnreadable, // the key file cannot be read or holds no key
    KeyNotMade,    // a first start could not write the new key file
    WrongKey,      // the value's seal does not open under the present key:
                   // another installation's key, or a value altered in place
};

// The key, not the value, is at fault: the start cannot go on.
bool isKeyProblem(CipherStatus status);

// For the person at the machine: which key file, what it protects, that it must
// be restored from a backup and that nothing was changed. 'valueFile' names the
// file whose value did not decipher (may be empty).
QString secretKeyProblemText(CipherStatus status, const QString &valueFile = {});

// Enciphers 'text'. Answers an empty text when it cannot: the value does not fit
// into 255 characters (about 130 bytes of UTF-8) or there is no usable key.
// An empty text never comes back for a value that was enciphered.
QString Szyfr(const QString &text);
QString Szyfr(const QString &text, CipherStatus *status);

// Deciphers either form; empty when the value is damaged, enciphered under
// another installation's key, or not a cipher text at all. Never makes a key.
QString DeSzyfr(const QString &cipherText);
QString DeSzyfr(const QString &cipherText, CipherStatus *status);

// The moment of enciphering as "yy.mm.dd  hh:nn"; empty when it does not decipher.
QString DeSzyfrDate(const QString &cipherText);

// The older form, kept so that values written by earlier versions still read
// and tests can make such values. Not used for new values.
QString LegacySzyfr(const QString &text, const QDateTime &moment);
quint16 Crc16Arc(const QByteArray &data);

// Where the installation's key lives.
QString secretKeyFilePath();

// True for a value in the current form, which only the key opens.
bool looksEnciphered(const QString &value);

// The files of the installation that hold values enciphered under the key: the
// profile files (<root>/ap/Profile/), the local database's administrator secret
// (<root>/pgsql/admin.secret) and the machine settings file.
QStringList encipheredValueFiles();

} // namespace vask
