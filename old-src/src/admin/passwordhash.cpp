/*
 * Turns passwords into argon2id strings and checks them, both through libsodium, which
 * sodiumReady() initialises once. Failures come back as an empty string or false.
 */
#include "admin/passwordhash.h"

#include <sodium.h>

namespace vask {

namespace {
bool sodiumReady()
{
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString hashPassword(const QString &password)
{
    if (!sodiumReady())
        return {};
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before rc is tested, so the UTF-8 copy is cleared on failure too.
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (rc != 0)
        return {};
    const QString stored = QString::fromLatin1(out);
    sodium_memzero(out, sizeof out);
    return stored;
}

bool passwordMatches(const QString &stored, const QString &password)
{
    if (!sodiumReady() || !stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)))
        return false;
    const QByteArray hash = stored.toLatin1();
    QByteArray utf8 = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return ok;
}

} // namespace vask
