#include "core/profiles/secretcipher.h"

#include "platform/installpaths.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vask {

namespace {

constexpr int kMaxCipherChars = 255;
constexpr int kStampChars = 15;
const QLatin1Char kCurrentMark('#');

QByteArray stampedPlain(const QString &text, const QDateTime &moment)
{
    QString plain = moment.toString(QStringLiteral("yyMMzzzddmmsshh")) + text;
    // Trailing blanks go, as they always did.
    while (!plain.isEmpty() && plain.back().isSpace())
        plain.chop(1);
    return plain.toUtf8();
}

// The older cipher's fixed byte substitution: b -> 167 b + 89 (mod 256),
// one to one because 167 is odd; 23 is its inverse factor (167 * 23 = 1 mod 256).
quint8 substitute(quint8 b)
{
    return quint8((167u * b + 89u) & 0xFF);
}

quint8 unsubstitute(quint8 b)
{
    return quint8((23u * quint8(b - 89u)) & 0xFF);
}

QMutex g_keyLock;

// Reads the installation's key, making it when there is none. The file is
// created with O_EXCL and mode 0600, so it is never readable by others, not
// even for a moment, and two processes starting together agree on one key.
bool loadKey(QByteArray *key)
{
    QMutexLocker lock(&g_keyLock);
    static QHash<QString, QByteArray> cache;
    const QString path = secretKeyFilePath();
    if (auto it = cache.constFind(path); it != cache.constEnd()) {
        *key = *it;
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        randombytes_buf(k.data(), size_t(k.size()));
        const bool ok = ::write(fd, k.constData(), size_t(k.size())) == k.size() && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            ::unlink(native.constData());
            return false;
        }
    } else {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const ssize_t n = ::read(fd, k.data(), size_t(k.size()));
        ::close(fd);
        if (n != k.size())
            return false;
    }
    cache.insert(path, k);
    *key = k;
    return true;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The plain bytes (stamp included) of either form; false when it does not decipher.
bool decipherPlain(const QString &cipherText, QByteArray *plain)
{
    const QString s = cipherText.trimmed();
    if (s.startsWith(kCurrentMark)) {
        QByteArray key;
        if (!sodiumReady() || !loadKey(&key))
            return false;
        const auto decoded = QByteArray::fromBase64Encoding(
            s.mid(1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                                     | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        const QByteArray box = *decoded;
        if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
            return false;
        const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
        const auto *c = nonce + crypto_secretbox_NONCEBYTES;
        const qsizetype clen = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
        QByteArray out(clen - qsizetype(crypto_secretbox_MACBYTES), '\0');
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(out.data()), c,
                                       (unsigned long long)clen, nonce,
                                       reinterpret_cast<const unsigned char *>(key.constData())) != 0)
            return false;
        *plain = out;
        return true;
    }
    if (s.size() < 4)
        return false;
    bool ok = false;
    const uint crc = s.left(4).toUInt(&ok, 16);
    if (!ok)
        return false;
    const QByteArray body = s.mid(4).toLatin1();
    if (Crc16Arc(body) != crc || body.size() % 2 != 0)
        return false;
    QByteArray out;
    out.reserve(body.size() / 2);
    for (qsizetype i = 0; i < body.size(); i += 2) {
        const uint b = QByteArray(body.constData() + i, 2).toUInt(&ok, 16);
        if (!ok)
            return false;
        out.append(char(unsubstitute(quint8(b))));
    }
    *plain = out;
    return true;
}

} // namespace

QString secretKeyFilePath()
{
    return platform::installRoot() + QStringLiteral("/vask.key");
}

quint16 Crc16Arc(const QByteArray &data)
{
    quint16 crc = 0;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QString LegacySzyfr(const QString &text, const QDateTime &moment)
{
    const QByteArray plain = stampedPlain(text, moment).left(255);
    QByteArray body;
    for (char ch : plain)
        body += QByteArray::number(substitute(quint8(ch)), 16).rightJustified(2, '0').toUpper();
    body = body.left(255);
    const QString crc = QString::number(Crc16Arc(body), 16).rightJustified(4, QLatin1Char('0')).toUpper();
    return (crc + QString::fromLatin1(body)).left(kMaxCipherChars);
}

QString Szyfr(const QString &text)
{
    QByteArray key;
    if (!sodiumReady() || !loadKey(&key))
        return {};
    const QByteArray plain = stampedPlain(text, QDateTime::currentDateTime());
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          (unsigned long long)plain.size(), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    const QString out = kCurrentMark
        + QString::fromLatin1(box.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    if (out.size() > kMaxCipherChars)
        return {};
    return out;
}

QString DeSzyfr(const QString &cipherText)
{
    QByteArray plain;
    if (!decipherPlain(cipherText, &plain) || plain.size() < kStampChars)
        return {};
    return QString::fromUtf8(plain.mid(kStampChars));
}

QString DeSzyfrDate(const QString &cipherText)
{
    QByteArray plain;
    if (!decipherPlain(cipherText, &plain) || plain.size() < kStampChars)
        return {};
    const QString st = QString::fromLatin1(plain.left(kStampChars));
    // yy MM zzz dd mm ss hh
    return QStringLiteral("%1.%2.%3  %4:%5")
        .arg(st.mid(0, 2), st.mid(2, 2), st.mid(7, 2), st.mid(13, 2), st.mid(9, 2));
}

} // namespace vask
