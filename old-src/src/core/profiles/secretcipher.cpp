#include "core/profiles/secretcipher.h"

#include "platform/installpaths.h"
#include "platform/machinesettings.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QSettings>

#include <sodium.h>

#include <cerrno>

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

constexpr int kKeyBytes = int(crypto_secretbox_KEYBYTES);
constexpr int kMinBox = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);

CipherStatus readKeyFile(const QByteArray &native, QByteArray *key)
{
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? CipherStatus::KeyMissing : CipherStatus::KeyUnreadable;
    QByteArray k(kKeyBytes + 1, '\0');
    const ssize_t n = ::read(fd, k.data(), size_t(k.size()));
    ::close(fd);
    if (n != kKeyBytes)
        return CipherStatus::KeyUnreadable;
    k.truncate(kKeyBytes);
    *key = k;
    return CipherStatus::Ok;
}

// A new key, written whole under a temporary name and then linked into place,
// so that no process ever reads half a key and two processes starting together
// agree on one. The file is created with mode 0600: never readable by others,
// not even for a moment.
CipherStatus makeKeyFile(const QString &path, QByteArray *key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const QByteArray temp = native + ".new." + QByteArray::number(qint64(::getpid()));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return CipherStatus::KeyNotMade;
    QByteArray k(kKeyBytes, '\0');
    randombytes_buf(k.data(), size_t(k.size()));
    const bool written = ::write(fd, k.constData(), size_t(k.size())) == k.size() && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temp.constData(), native.constData()) == 0;
    const int linkErrno = errno;
    ::unlink(temp.constData());
    if (linked) {
        *key = k;
        return CipherStatus::Ok;
    }
    if (written && linkErrno == EEXIST)
        return readKeyFile(native, key); // another process was first: its key counts
    return CipherStatus::KeyNotMade;
}

// Reads the installation's key. A missing one is made only when 'mayMake' and
// nothing in the installation was enciphered under a key before.
CipherStatus loadKey(bool mayMake, QByteArray *key)
{
    QMutexLocker lock(&g_keyLock);
    const QString path = secretKeyFilePath();
    const CipherStatus st = readKeyFile(QFile::encodeName(path), key);
    if (st != CipherStatus::KeyMissing || !mayMake || !encipheredValueFiles().isEmpty())
        return st;
    return makeKeyFile(path, key);
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The sealed box of a current-form value; empty when it is not one.
QByteArray currentBox(const QString &trimmed)
{
    if (!trimmed.startsWith(kCurrentMark))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(
        trimmed.mid(1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                                       | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kMinBox)
        return {};
    return *decoded;
}

// The plain bytes (stamp included) of either form.
CipherStatus decipherPlain(const QString &cipherText, QByteArray *plain)
{
    const QString s = cipherText.trimmed();
    if (s.startsWith(kCurrentMark)) {
        const QByteArray box = currentBox(s);
        if (box.isEmpty())
            return CipherStatus::Damaged;
        if (!sodiumReady())
            return CipherStatus::KeyUnreadable;
        QByteArray key;
        if (const CipherStatus st = loadKey(false, &key); st != CipherStatus::Ok)
            return st;
        const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
        const auto *c = nonce + crypto_secretbox_NONCEBYTES;
        const qsizetype clen = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
        QByteArray out(clen - qsizetype(crypto_secretbox_MACBYTES), '\0');
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(out.data()), c,
                                       (unsigned long long)clen, nonce,
                                       reinterpret_cast<const unsigned char *>(key.constData())) != 0)
            return CipherStatus::WrongKey;
        *plain = out;
        return CipherStatus::Ok;
    }
    if (s.size() < 4)
        return CipherStatus::Damaged;
    bool ok = false;
    const uint crc = s.left(4).toUInt(&ok, 16);
    if (!ok)
        return CipherStatus::Damaged;
    const QByteArray body = s.mid(4).toLatin1();
    if (Crc16Arc(body) != crc || body.size() % 2 != 0)
        return CipherStatus::Damaged;
    QByteArray out;
    out.reserve(body.size() / 2);
    for (qsizetype i = 0; i < body.size(); i += 2) {
        const uint b = QByteArray(body.constData() + i, 2).toUInt(&ok, 16);
        if (!ok)
            return CipherStatus::Damaged;
        out.append(char(unsubstitute(quint8(b))));
    }
    *plain = out;
    return CipherStatus::Ok;
}

bool fileHoldsEncipheredValue(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A value is one line; the files that hold them are small.
    const QList<QByteArray> lines = f.read(1 << 20).split('\n');
    for (const QByteArray &line : lines)
        if (looksEnciphered(QString::fromLatin1(line)))
            return true;
    return false;
}

bool settingsHoldEncipheredValue(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString &k : keys)
        if (looksEnciphered(settings.value(k).toString()))
            return true;
    return false;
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
    return Szyfr(text, nullptr);
}

QString Szyfr(const QString &text, CipherStatus *status)
{
    CipherStatus ignored;
    CipherStatus &st = status ? *status : ignored;
    QByteArray key;
    if (!sodiumReady())
        st = CipherStatus::KeyUnreadable;
    else
        st = loadKey(true, &key);
    if (st != CipherStatus::Ok)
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
    if (out.size() > kMaxCipherChars) {
        st = CipherStatus::TooLong;
        return {};
    }
    return out;
}

QString DeSzyfr(const QString &cipherText)
{
    return DeSzyfr(cipherText, nullptr);
}

QString DeSzyfr(const QString &cipherText, CipherStatus *status)
{
    CipherStatus ignored;
    CipherStatus &st = status ? *status : ignored;
    QByteArray plain;
    st = decipherPlain(cipherText, &plain);
    if (st == CipherStatus::Ok && plain.size() < kStampChars)
        st = CipherStatus::Damaged;
    if (st != CipherStatus::Ok)
        return {};
    return QString::fromUtf8(plain.mid(kStampChars));
}

QString DeSzyfrDate(const QString &cipherText)
{
    QByteArray plain;
    if (decipherPlain(cipherText, &plain) != CipherStatus::Ok || plain.size() < kStampChars)
        return {};
    const QString st = QString::fromLatin1(plain.left(kStampChars));
    // yy MM zzz dd mm ss hh
    return QStringLiteral("%1.%2.%3  %4:%5")
        .arg(st.mid(0, 2), st.mid(2, 2), st.mid(7, 2), st.mid(13, 2), st.mid(9, 2));
}

bool looksEnciphered(const QString &value)
{
    return !currentBox(value.trimmed()).isEmpty();
}

QStringList encipheredValueFiles()
{
    const QString root = platform::installRoot();
    QStringList found;
    const QDir profiles(root + QStringLiteral("/ap/Profile"));
    const auto files = profiles.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : files)
        if (fileHoldsEncipheredValue(fi.filePath()))
            found << fi.filePath();
    const QString adminSecret = root + QStringLiteral("/pgsql/admin.secret");
    if (fileHoldsEncipheredValue(adminSecret))
        found << adminSecret;
    const QString settings = platform::MachineSettings::defaultFilePath();
    if (settingsHoldEncipheredValue(settings))
        found << settings;
    return found;
}

bool isKeyProblem(CipherStatus status)
{
    return status == CipherStatus::KeyMissing || status == CipherStatus::KeyUnreadable
        || status == CipherStatus::KeyNotMade || status == CipherStatus::WrongKey;
}

QString secretKeyProblemText(CipherStatus status, const QString &valueFile)
{
    const QString key = secretKeyFilePath();
    QString head;
    switch (status) {
    case CipherStatus::KeyNotMade:
        return QStringLiteral("Nie można utworzyć pliku klucza %1: brak prawa zapisu w folderze %2. Klucz szyfruje "
                              "hasła profili połączeń i hasło administratora lokalnej bazy danych; bez niego program "
                              "nie zapisze żadnego z nich.")
            .arg(key, QFileInfo(key).absolutePath());
    case CipherStatus::KeyMissing:
        head = QStringLiteral("Brak pliku klucza %1.").arg(key);
        break;
    case CipherStatus::KeyUnreadable:
        head = QStringLiteral("Nie można odczytać pliku klucza %1 (brak dostępu albo plik nie zawiera klucza).")
                   .arg(key);
        break;
    case CipherStatus::WrongKey:
        head = QStringLiteral("Zaszyfrowanej wartości%1 nie da się odczytać kluczem z pliku %2: to nie jest klucz, "
                              "którym ją zaszyfrowano (albo wartość zmieniono).")
                   .arg(valueFile.isEmpty() ? QString() : QStringLiteral(" w pliku ") + valueFile, key);
        break;
    default:
        return {};
    }
    QStringList where = encipheredValueFiles();
    if (!valueFile.isEmpty() && !where.contains(valueFile))
        where.prepend(valueFile);
    QString text = head
        + QStringLiteral(" Tym kluczem są zaszyfrowane hasła profili połączeń, hasło administratora lokalnej bazy "
                         "danych i zaszyfrowane ustawienia komputera");
    if (!where.isEmpty())
        text += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
    text += QStringLiteral("; bez niego nie da się ich odczytać. Przywróć plik %1 z kopii zapasowej. Program nie "
                           "utworzył nowego klucza i nie zmienił żadnego pliku.")
                .arg(key);
    return text;
}

} // namespace vask
