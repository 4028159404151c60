#pragma once

#include <QDateTime>
#include <QString>

namespace vask {

// The program's reversible cipher for short secrets (profile fields, passwords
// kept in settings). A value is one line of at most 255 characters:
//
//   "#" + base64url(nonce | secretbox(stamp + text))   written now
//   CRC-16 (4 hex digits) + hex of substituted bytes   older values, read only
//
// The current form is libsodium authenticated encryption under the
// installation's key file (<install root>/vask.key, mode 0600, made on first
// use). Both forms carry the moment of enciphering as "yymmzzzddnnsshh" in front
// of the text, and the text is right-trimmed (trailing blanks are lost).

// Enciphers 'text'. Answers an empty text when it cannot: the value does not fit
// into 255 characters (about 130 bytes of UTF-8) or the key file cannot be made.
// An empty text never comes back for a value that was enciphered.
QString Szyfr(const QString &text);

// Deciphers either form; empty when the value is damaged, enciphered under
// another installation's key, or not a cipher text at all.
QString DeSzyfr(const QString &cipherText);

// The moment of enciphering as "yy.mm.dd  hh:nn"; empty when it does not decipher.
QString DeSzyfrDate(const QString &cipherText);

// The older form, kept so that values written by earlier versions still read
// and tests can make such values. Not used for new values.
QString LegacySzyfr(const QString &text, const QDateTime &moment);
quint16 Crc16Arc(const QByteArray &data);

// Where the installation's key lives.
QString secretKeyFilePath();

} // namespace vask
