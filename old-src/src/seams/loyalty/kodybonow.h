#pragma once

// How a voucher's code and barcode digits are made from its number and the
// owner number. The three character sets below are read back by the tills
// and the self-service terminal: they are kept here only, and a change here
// must be made in those programs as well.

#include <QString>

#include <functional>

namespace vask::loyalty::kodybonow {

// 32 characters: the owner number's bytes, by nibble.
inline constexpr char Tablica[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// 24 characters that stand for a "0" of the voucher number.
inline constexpr char Zamienniki[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// 18 characters that stand for a "0" of a check pair.
inline constexpr char Wypelniacze[] = "GHJKLMNPQRSTUVWXYZ";

static_assert(sizeof(Tablica) == 33 && sizeof(Zamienniki) == 25 && sizeof(Wypelniacze) == 19);

// A draw below 'granica'; by default from QRandomGenerator::system().
using TLosuj = std::function<quint32(quint32 granica)>;

struct TKodBonu
{
    QString KodBonu;  // 16 characters
    QString KodKresk; // digits, an even count
};

// The code of voucher number 'N' of owner 'NrWlasciciela'.
TKodBonu UtworzKod(qint32 N, const QString &NrWlasciciela, const TLosuj &losuj = {});
// The check pair of a text: its byte sum as two hexadecimal digits, low
// first, a "0" replaced by a filler.
QString ParaKontrolna(const QString &tekst, const TLosuj &losuj = {});
// An interleaved 2 of 5 barcode takes an even number of digits: 15 get a
// trailing "0".
QString UzupelnijKodKresk(const QString &kodKresk);
// "AB - CD - E": the code in pairs for reading aloud.
QString PodzielKodNaCzesci(const QString &kod);

} // namespace vask::loyalty::kodybonow
