#pragma once

// The coded values of KONTRAHENT's columns that the contractors and the
// discount engine both read.

#include <QtGlobal>

namespace vask::db {

// The fuel company's contractor type (TYPKONTRAH). Compared as a whole value:
// a UTA customer is exactly 8, a DKV customer exactly 16.
namespace TypKontrah {
inline constexpr int Pozostali = 0;
inline constexpr int ZRT = 1;
inline constexpr int Rybak = 2;
inline constexpr int Wewnetrzny = 4;
inline constexpr int UTA = 8;
inline constexpr int DKV = 16;
} // namespace TypKontrah

// Option bits of KONTRAHENT.OPCJE. Writers set or clear only their own bits.
namespace OpcjeKontrah {
inline constexpr qint32 KierowcyPojazdyZListy = 0x2;
inline constexpr qint32 KontrahFlotaVelox = 0x20;
inline constexpr qint32 PotwierdzeniaWydan = 0x80;
inline constexpr qint32 KontoFaktoringu = 0x100;
inline constexpr qint32 DrukujPotwParagonu = 0x200;
inline constexpr qint32 KontrahFlotaGotowka = 0x400;
inline constexpr qint32 PowiazanyKapitalowo = 0x800;
inline constexpr qint32 NiePodlegaPromocjom = 0x4000;
inline constexpr qint32 NieWeryfikujGUS = 0x8000;
inline constexpr qint32 DokumentNaEmail = 0x10000;
inline constexpr qint32 CenaBazowaZaokraglana = 0x100000;
inline constexpr qint32 JST = 0x200000;
} // namespace OpcjeKontrah

} // namespace vask::db
