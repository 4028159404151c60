#pragma once

// The smart-card readers' binding: the PC/SC calls (pcsc-lite, linked) and
// the reader maker's display, keypad and two-wire memory-card calls, each
// behind an interface of ours so the readers are tested on a scripted
// provider.
//
// The maker's calls come from a shared library named in the machine settings
// (key "\Software\Velox\SCard", value "MakerLibrary"): an absolute path to a
// file owned by root and writable by nobody else, exporting the calls by
// their names (see TSCardMakerLibrary). Without such a library every call is
// a logged no-op: display writes do nothing, key and memory reads fail.
//
//   LoadSCardLibraries();              // once at the start
//   ISCard &pc = SCard();  ISCardMaker &mk = SCardMaker();
//   FreeSCardLibraries();              // at the end

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace vask::devices {

using SCardResult = quint32;
using SCardContext = quintptr;
using SCardHandle = quintptr;

inline constexpr SCardResult SCARD_S_SUCCESS = 0;
inline constexpr SCardResult SCARD_E_NO_SMARTCARD = 0x8010000C;   // pcsc-lite's "no card"
inline constexpr SCardResult SCARD_E_NO_SERVICE = 0x8010001D;
inline constexpr SCardResult SCARD_E_READER_UNAVAILABLE = 0x80100017;
inline constexpr SCardResult SCARD_E_NO_READERS_AVAILABLE = 0x8010002E;
inline constexpr SCardResult SCARD_W_UNRESPONSIVE_CARD = 0x80100066;
inline constexpr SCardResult SCARD_W_REMOVED_CARD = 0x80100069;
inline constexpr SCardResult SCARD_F_INTERNAL_ERROR = 0x80100001;
inline constexpr SCardResult SCARD_E_NOT_BOUND = 0x80100016; // our own: nothing bound

inline constexpr quint32 SCARD_SCOPE_USER = 0;
inline constexpr quint32 SCARD_SHARE_SHARED = 2;
inline constexpr quint32 SCARD_PROTOCOL_T0 = 1;
inline constexpr quint32 SCARD_RESET_CARD = 1;

inline constexpr quint8 KEY_ESC = 27;

// Both codes of "no card in the slot".
inline bool SCardNoCard(SCardResult r)
{
    return r == SCARD_W_REMOVED_CARD || r == SCARD_E_NO_SMARTCARD;
}

// A reader object's PC/SC state: its context, the card in the slot, the
// protocols and the last result.
struct TSCardSlot
{
    SCardContext hContext = 0;
    SCardHandle hCard = 0;
    SCardResult ret = 0;
    quint32 dwProtocol = SCARD_PROTOCOL_T0;
    quint32 pdwActiveProtocol = 0;
};

// The PC/SC calls the readers make.
class ISCard
{
public:
    virtual ~ISCard() = default;
    virtual SCardResult SCardEstablishContext(quint32 scope, SCardContext &context) = 0;
    virtual SCardResult SCardReleaseContext(SCardContext context) = 0;
    // The reader names in order.
    virtual SCardResult SCardListReaders(SCardContext context, QStringList &readers) = 0;
    virtual SCardResult SCardConnect(SCardContext context, const QString &reader, quint32 shareMode,
                                     quint32 protocols, SCardHandle &card, quint32 &activeProtocol) = 0;
    virtual SCardResult SCardDisconnect(SCardHandle card, quint32 disposition) = 0;
    // 'recv' gets the answer bytes and the two status bytes; 'maxRecv' its room.
    virtual SCardResult SCardTransmit(SCardHandle card, quint32 protocol, const QByteArray &send, QByteArray &recv,
                                      int maxRecv) = 0;
};

// The reader maker's display, keypad and two-wire memory-card calls; the
// numbers the readers pass are the maker's own and go as given.
class ISCardMaker
{
public:
    virtual ~ISCardMaker() = default;
    virtual bool Bound() const = 0;
    virtual SCardResult SCardWriteDisplay(SCardHandle card, quint32 timeout, quint32 p1, quint32 line,
                                          const QByteArray &text, quint32 length) = 0;
    virtual SCardResult SCardWriteDisplayNoCard(SCardContext context, const QByteArray &reader, quint32 p1,
                                                quint32 p2, const QByteArray &text, quint32 length) = 0;
    virtual SCardResult SCardGetKey(SCardHandle card, quint32 timeout, quint32 p1, quint32 position, quint32 p2,
                                    quint8 &key) = 0;
    virtual SCardResult SCardGetKeyWithoutCard(SCardContext context, const QByteArray &reader, quint32 timeout,
                                               quint32 p1, quint32 position, quint32 p2, quint8 &key) = 0;
    virtual SCardResult SCard2WBPReadData(SCardHandle card, quint32 length, QByteArray &data, quint32 offset) = 0;
    virtual SCardResult SCard2WBPWriteData(SCardHandle card, quint32 length, const QByteArray &data,
                                           quint32 offset) = 0;
    virtual SCardResult SCard2WBPPresentPIN(SCardHandle card, const QByteArray &pin) = 0;
    virtual SCardResult SCard2WBPChangePIN(SCardHandle card, const QByteArray &oldPin, const QByteArray &newPin) = 0;
};

// The maker's display as the readers use it, texts in their 8-bit form: a
// text without a card on the reader named, or a line (0 upper, 1 lower) of
// 16 characters (padded or cut) with the card.
void SCardShowNoCard(SCardContext context, const QString &reader, const QString &text);
void SCardShowLine(SCardHandle card, quint32 line, const QString &text);

// pcsc-lite.
std::unique_ptr<ISCard> NewPcscLite();

// The maker's library at 'path', or the no-op when it is missing, is not
// absolute, is not root's, is writable by others or lacks a call ('why'
// tells which).
std::unique_ptr<ISCardMaker> NewSCardMaker(const QString &path, QString *why = nullptr);
// The settings' key and value naming the maker's library.
QString SCardMakerKey();
QString SCardMakerValue();

// Binds both once (pcsc-lite and the library of the machine settings); a
// second call keeps what is bound.
void LoadSCardLibraries();
void FreeSCardLibraries();
// What is bound; before LoadSCardLibraries (and after FreeSCardLibraries)
// calls that fail without a reader and the maker's no-op.
ISCard &SCard();
ISCardMaker &SCardMaker();
// Tests put their scripted provider in place (null: back to nothing bound);
// the objects stay the caller's.
void SetSCardBinding(ISCard *scard, ISCardMaker *maker);

} // namespace vask::devices
