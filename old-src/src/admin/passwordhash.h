#pragma once

#include <QString>

namespace vask {

// Users' passwords, kept as argon2id strings of libsodium (crypto_pwhash_str,
// with its salt and parameters inside; at most 97 characters, so they fit the
// 100 characters of UZYTKOWNIK.HASLO). Neither the password nor the stored
// string is ever logged or shown.

// The stored form of a password; empty when hashing failed (out of memory).
QString hashPassword(const QString &password);

// True only when 'stored' is an argon2id string made from 'password'. A stored
// value in any other form (empty, clear text, another algorithm) never matches.
bool passwordMatches(const QString &stored, const QString &password);

} // namespace vask
