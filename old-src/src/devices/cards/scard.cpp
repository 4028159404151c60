#include "devices/cards/scard.h"

#include "core/log/debugut.h"
#include "platform/machinesettings.h"

#include <winscard.h>
#include <wintypes.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <mutex>
#include <set>

#include <dlfcn.h>
#include <sys/stat.h>

namespace vask::devices {

namespace {

void scardLog(const QString &text)
{
    WriteLogMode(QStringLiteral("SCard_.log"), text, 0, 7);
}

class TPcscLite : public ISCard
{
public:
    SCardResult SCardEstablishContext(quint32 scope, SCardContext &context) override
    {
        SCARDCONTEXT c = 0;
        const LONG r = ::SCardEstablishContext(DWORD(scope), nullptr, nullptr, &c);
        context = SCardContext(c);
        return SCardResult(r);
    }
    SCardResult SCardReleaseContext(SCardContext context) override
    {
        return SCardResult(::SCardReleaseContext(SCARDCONTEXT(context)));
    }
    SCardResult SCardListReaders(SCardContext context, QStringList &readers) override
    {
        DWORD len = 0;
        LONG r = ::SCardListReaders(SCARDCONTEXT(context), nullptr, nullptr, &len);
        if (r != SCARD_S_SUCCESS)
            return SCardResult(r);
        QByteArray buf(qsizetype(len) + 1, '\0');
        r = ::SCardListReaders(SCARDCONTEXT(context), nullptr, buf.data(), &len);
        if (r != SCARD_S_SUCCESS)
            return SCardResult(r);
        // Names one after another, each ended by a null, the list by another.
        for (const char *p = buf.constData(); *p; p += qstrlen(p) + 1)
            readers << QString::fromUtf8(p);
        return SCardResult(r);
    }
    SCardResult SCardConnect(SCardContext context, const QString &reader, quint32 shareMode, quint32 protocols,
                             SCardHandle &card, quint32 &activeProtocol) override
    {
        SCARDHANDLE h = 0;
        DWORD active = 0;
        const LONG r = ::SCardConnect(SCARDCONTEXT(context), reader.toUtf8().constData(), DWORD(shareMode),
                                      DWORD(protocols), &h, &active);
        card = SCardHandle(h);
        activeProtocol = quint32(active);
        return SCardResult(r);
    }
    SCardResult SCardDisconnect(SCardHandle card, quint32 disposition) override
    {
        return SCardResult(::SCardDisconnect(SCARDHANDLE(card), DWORD(disposition)));
    }
    SCardResult SCardTransmit(SCardHandle card, quint32 protocol, const QByteArray &send, QByteArray &recv,
                              int maxRecv) override
    {
        SCARD_IO_REQUEST sendPci{protocol, sizeof(SCARD_IO_REQUEST)};
        SCARD_IO_REQUEST recvPci{protocol, sizeof(SCARD_IO_REQUEST)};
        QByteArray buf(qMax(maxRecv, 0), '\0');
        DWORD len = DWORD(buf.size());
        const LONG r = ::SCardTransmit(SCARDHANDLE(card), &sendPci, reinterpret_cast<const BYTE *>(send.constData()),
                                       DWORD(send.size()), &recvPci, reinterpret_cast<BYTE *>(buf.data()), &len);
        recv = r == SCARD_S_SUCCESS ? buf.left(qsizetype(len)) : QByteArray();
        return SCardResult(r);
    }
};

// Nothing bound: every call fails as without a reader.
class TNoSCard : public ISCard
{
public:
    SCardResult SCardEstablishContext(quint32, SCardContext &context) override
    {
        context = 0;
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCardReleaseContext(SCardContext) override { return SCARD_E_NOT_BOUND; }
    SCardResult SCardListReaders(SCardContext, QStringList &) override { return SCARD_E_NOT_BOUND; }
    SCardResult SCardConnect(SCardContext, const QString &, quint32, quint32, SCardHandle &card,
                             quint32 &) override
    {
        card = 0;
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCardDisconnect(SCardHandle, quint32) override { return SCARD_E_NOT_BOUND; }
    SCardResult SCardTransmit(SCardHandle, quint32, const QByteArray &, QByteArray &recv, int) override
    {
        recv.clear();
        return SCARD_E_NOT_BOUND;
    }
};

// Without the maker's library: each call logged the first time, display
// writes do nothing, key and memory reads fail.
class TNoSCardMaker : public ISCardMaker
{
public:
    bool Bound() const override { return false; }
    SCardResult SCardWriteDisplay(SCardHandle, quint32, quint32, quint32, const QByteArray &, quint32) override
    {
        once("SCardWriteDisplay");
        return SCARD_S_SUCCESS;
    }
    SCardResult SCardWriteDisplayNoCard(SCardContext, const QByteArray &, quint32, quint32, const QByteArray &,
                                        quint32) override
    {
        once("SCardWriteDisplayNoCard");
        return SCARD_S_SUCCESS;
    }
    SCardResult SCardGetKey(SCardHandle, quint32, quint32, quint32, quint32, quint8 &key) override
    {
        once("SCardGetKey");
        key = 0;
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCardGetKeyWithoutCard(SCardContext, const QByteArray &, quint32, quint32, quint32, quint32,
                                       quint8 &key) override
    {
        once("SCardGetKeyWithoutCard");
        key = 0;
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCard2WBPReadData(SCardHandle, quint32, QByteArray &data, quint32) override
    {
        once("SCard2WBPReadData");
        data.clear();
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCard2WBPWriteData(SCardHandle, quint32, const QByteArray &, quint32) override
    {
        once("SCard2WBPWriteData");
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCard2WBPPresentPIN(SCardHandle, const QByteArray &) override
    {
        once("SCard2WBPPresentPIN");
        return SCARD_E_NOT_BOUND;
    }
    SCardResult SCard2WBPChangePIN(SCardHandle, const QByteArray &, const QByteArray &) override
    {
        once("SCard2WBPChangePIN");
        return SCARD_E_NOT_BOUND;
    }

private:
    void once(const char *call)
    {
        std::lock_guard lock(m_lock);
        if (m_logged.insert(call).second)
            scardLog(QStringLiteral("%1: brak biblioteki producenta czytnika, wywołanie pominięte")
                         .arg(QLatin1String(call)));
    }
    std::mutex m_lock;
    std::set<std::string> m_logged;
};

// The maker's library: C calls with the readers' arguments as listed.
class TSCardMakerLibrary : public ISCardMaker
{
public:
    using FWriteDisplay = long (*)(quintptr, unsigned, unsigned, unsigned, const char *, unsigned);
    using FWriteDisplayNoCard = long (*)(quintptr, const char *, unsigned, unsigned, const char *, unsigned);
    using FGetKey = long (*)(quintptr, unsigned, unsigned, unsigned, unsigned, unsigned char *);
    using FGetKeyWithoutCard = long (*)(quintptr, const char *, unsigned, unsigned, unsigned, unsigned,
                                        unsigned char *);
    using FReadData = long (*)(quintptr, unsigned, unsigned char *, unsigned);
    using FWriteData = long (*)(quintptr, unsigned, const unsigned char *, unsigned);
    using FPresentPIN = long (*)(quintptr, const unsigned char *, unsigned);
    using FChangePIN = long (*)(quintptr, const unsigned char *, const unsigned char *, unsigned);

    explicit TSCardMakerLibrary(void *handle) : m_handle(handle) {}
    ~TSCardMakerLibrary() override { dlclose(m_handle); }

    // False with the missing call's name.
    bool bind(QString &missing)
    {
        return take(m_writeDisplay, "SCardWriteDisplay", missing)
               && take(m_writeDisplayNoCard, "SCardWriteDisplayNoCard", missing)
               && take(m_getKey, "SCardGetKey", missing)
               && take(m_getKeyWithoutCard, "SCardGetKeyWithoutCard", missing)
               && take(m_readData, "SCard2WBPReadData", missing) && take(m_writeData, "SCard2WBPWriteData", missing)
               && take(m_presentPin, "SCard2WBPPresentPIN", missing)
               && take(m_changePin, "SCard2WBPChangePIN", missing);
    }

    bool Bound() const override { return true; }
    SCardResult SCardWriteDisplay(SCardHandle card, quint32 timeout, quint32 p1, quint32 line, const QByteArray &text,
                                  quint32 length) override
    {
        return SCardResult(m_writeDisplay(card, timeout, p1, line, text.constData(), length));
    }
    SCardResult SCardWriteDisplayNoCard(SCardContext context, const QByteArray &reader, quint32 p1, quint32 p2,
                                        const QByteArray &text, quint32 length) override
    {
        return SCardResult(m_writeDisplayNoCard(context, reader.constData(), p1, p2, text.constData(), length));
    }
    SCardResult SCardGetKey(SCardHandle card, quint32 timeout, quint32 p1, quint32 position, quint32 p2,
                            quint8 &key) override
    {
        unsigned char k = 0;
        const long r = m_getKey(card, timeout, p1, position, p2, &k);
        key = k;
        return SCardResult(r);
    }
    SCardResult SCardGetKeyWithoutCard(SCardContext context, const QByteArray &reader, quint32 timeout, quint32 p1,
                                       quint32 position, quint32 p2, quint8 &key) override
    {
        unsigned char k = 0;
        const long r = m_getKeyWithoutCard(context, reader.constData(), timeout, p1, position, p2, &k);
        key = k;
        return SCardResult(r);
    }
    SCardResult SCard2WBPReadData(SCardHandle card, quint32 length, QByteArray &data, quint32 offset) override
    {
        data = QByteArray(qsizetype(length), '\0');
        const long r = m_readData(card, length, reinterpret_cast<unsigned char *>(data.data()), offset);
        if (r != 0)
            data.clear();
        return SCardResult(r);
    }
    SCardResult SCard2WBPWriteData(SCardHandle card, quint32 length, const QByteArray &data,
                                   quint32 offset) override
    {
        if (qsizetype(length) > data.size())
            return SCARD_F_INTERNAL_ERROR;
        return SCardResult(m_writeData(card, length, reinterpret_cast<const unsigned char *>(data.constData()),
                                       offset));
    }
    SCardResult SCard2WBPPresentPIN(SCardHandle card, const QByteArray &pin) override
    {
        return SCardResult(
            m_presentPin(card, reinterpret_cast<const unsigned char *>(pin.constData()), unsigned(pin.size())));
    }
    SCardResult SCard2WBPChangePIN(SCardHandle card, const QByteArray &oldPin, const QByteArray &newPin) override
    {
        if (oldPin.size() != newPin.size())
            return SCARD_F_INTERNAL_ERROR;
        return SCardResult(m_changePin(card, reinterpret_cast<const unsigned char *>(oldPin.constData()),
                                       reinterpret_cast<const unsigned char *>(newPin.constData()),
                                       unsigned(newPin.size())));
    }

private:
    template <typename F>
    bool take(F &f, const char *name, QString &missing)
    {
        f = reinterpret_cast<F>(dlsym(m_handle, name));
        if (!f)
            missing = QLatin1String(name);
        return f != nullptr;
    }

    void *m_handle;
    FWriteDisplay m_writeDisplay = nullptr;
    FWriteDisplayNoCard m_writeDisplayNoCard = nullptr;
    FGetKey m_getKey = nullptr;
    FGetKeyWithoutCard m_getKeyWithoutCard = nullptr;
    FReadData m_readData = nullptr;
    FWriteData m_writeData = nullptr;
    FPresentPIN m_presentPin = nullptr;
    FChangePIN m_changePin = nullptr;
};

TNoSCard &noSCard()
{
    static TNoSCard n;
    return n;
}

TNoSCardMaker &noSCardMaker()
{
    static TNoSCardMaker n;
    return n;
}

std::mutex g_bindLock;
std::unique_ptr<ISCard> g_ownedSCard;
std::unique_ptr<ISCardMaker> g_ownedMaker;
std::atomic<ISCard *> g_scard{nullptr};
std::atomic<ISCardMaker *> g_maker{nullptr};

// A library another user could swap is never loaded.
bool safeLibrary(const QString &path, QString &why)
{
    if (path.isEmpty()) {
        why = QStringLiteral("nie wskazano biblioteki");
        return false;
    }
    if (!QDir::isAbsolutePath(path)) {
        why = QStringLiteral("ścieżka nie jest bezwzględna");
        return false;
    }
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QStringLiteral("brak pliku");
        return false;
    }
    if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = QStringLiteral("plik nie należy do administratora albo mogą go zmieniać inni");
        return false;
    }
    return true;
}

} // namespace

void SCardShowNoCard(SCardContext context, const QString &reader, const QString &text)
{
    const QByteArray t = text.toLatin1();
    SCardMaker().SCardWriteDisplayNoCard(context, reader.toLatin1(), 0, 0, t, quint32(t.size()));
}

void SCardShowLine(SCardHandle card, quint32 line, const QString &text)
{
    SCardMaker().SCardWriteDisplay(card, 60000, 0, line, text.leftJustified(16, QLatin1Char(' '), true).toLatin1(), 16);
}

std::unique_ptr<ISCard> NewPcscLite()
{
    return std::make_unique<TPcscLite>();
}

QString SCardMakerKey()
{
    return QStringLiteral("\\Software\\Velox\\SCard");
}

QString SCardMakerValue()
{
    return QStringLiteral("MakerLibrary");
}

std::unique_ptr<ISCardMaker> NewSCardMaker(const QString &path, QString *why)
{
    QString reason;
    std::unique_ptr<ISCardMaker> result;
    if (safeLibrary(path, reason)) {
        void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            reason = QString::fromLocal8Bit(dlerror());
        } else {
            auto lib = std::make_unique<TSCardMakerLibrary>(h);
            QString missing;
            if (lib->bind(missing))
                result = std::move(lib);
            else
                reason = QStringLiteral("brak funkcji ") + missing;
        }
    }
    if (!result)
        result = std::make_unique<TNoSCardMaker>();
    if (why)
        *why = reason;
    return result;
}

void LoadSCardLibraries()
{
    std::lock_guard lock(g_bindLock);
    if (g_ownedSCard)
        return;
    const QString path = platform::MachineSettings().readString(SCardMakerKey(), SCardMakerValue());
    QString why;
    g_ownedMaker = NewSCardMaker(path, &why);
    if (!g_ownedMaker->Bound())
        scardLog(QStringLiteral("Biblioteka producenta czytnika nie załadowana (") + path + QStringLiteral("): ")
                 + why + QStringLiteral("; wyświetlacz i klawiatura czytnika nie działają"));
    g_ownedSCard = NewPcscLite();
    g_scard = g_ownedSCard.get();
    g_maker = g_ownedMaker.get();
}

void FreeSCardLibraries()
{
    std::lock_guard lock(g_bindLock);
    g_scard = nullptr;
    g_maker = nullptr;
    g_ownedSCard.reset();
    g_ownedMaker.reset();
}

ISCard &SCard()
{
    ISCard *s = g_scard;
    return s ? *s : noSCard();
}

ISCardMaker &SCardMaker()
{
    ISCardMaker *m = g_maker;
    return m ? *m : noSCardMaker();
}

void SetSCardBinding(ISCard *scard, ISCardMaker *maker)
{
    g_scard = scard;
    g_maker = maker;
}

} // namespace vask::devices
