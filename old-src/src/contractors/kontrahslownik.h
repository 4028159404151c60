#pragma once

#include "db/records/odakontrahbits.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vask {
class TRegAccess;
namespace db {
struct TRecKontrahent;
}
} // namespace vask

namespace vask::contractors {

// Roles of a contractor (KONTRAHENT.RODZAJ), a bit set: one row may hold several.
namespace RodzajKontrah {
inline constexpr int Dostawca = 1;
inline constexpr int Odbiorca = 2;
inline constexpr int Platnik = 4;
} // namespace RodzajKontrah

// Recipient types (TYPODBIORCY).
namespace TypOdbiorcy {
inline constexpr int Indywidualny = 1;
inline constexpr int Kredytowany = 2;
inline constexpr int Terminowy = 4;
} // namespace TypOdbiorcy
QString TypOdbiorcyTekst(int typ); // "Indywidualny", ...; empty for others

// Supplier types (TYPDOSTAWCY).
namespace TypDostawcy {
inline constexpr int Periodyczny = 1;
inline constexpr int PeriodycznyOdReki = 2;
inline constexpr int OdReki = 4;
inline constexpr int NaTelefon = 8;
} // namespace TypDostawcy
QString TypDostawcyTekst(int typ);

// Trading states (STAN).
namespace StanKontrah {
inline constexpr int Handlowac = 1;
inline constexpr int NieHandlowac = 2;
inline constexpr int ZKoniecznosci = 4;
inline constexpr int ZaGotowke = 8;
} // namespace StanKontrah
QString StanKontrahTekst(int stan);

// Default output documents (TYPDOKWY), document-kind codes of the sales documents.
namespace TypDokWy {
inline constexpr int FakturaVAT = 1;
inline constexpr int WZGotowka = 3;
inline constexpr int RW = 4;
inline constexpr int Paragon = 12;
} // namespace TypDokWy
QString TypDokWyTekst(int typ);

// The fuel company's contractor type and the option bits are the record's
// (db/records/odakontrahbits.h), which the discount engine reads too.
namespace TypKontrah = db::TypKontrah;
namespace OpcjeKontrah = db::OpcjeKontrah;

QString TypKontrahTekst(int typ);
constexpr bool JestKlientemUTA(qint32 typKontrah) { return typKontrah == TypKontrah::UTA; }
constexpr bool JestKlientemDKV(qint32 typKontrah) { return typKontrah == TypKontrah::DKV; }

// Per-kind discount switches (RABATMA); a switched-off kind has value 0.
namespace RabatMa {
inline constexpr int Paliwo = 2;
inline constexpr int Artykul = 8;
inline constexpr int Usluga = 16;
} // namespace RabatMa

// The settings a new contractor row takes its defaults from.
struct UstawieniaNowegoKontrah
{
    qint32 PlatnoscGotowka = 0;   // Sprzedaz\PlatnoscGotowka: the cash payment form
    bool UstawDoEksportu = false; // Kontrahenci\UstawDoEksportu: the new row is marked for export
};
UstawieniaNowegoKontrah CzytajUstawieniaNowegoKontrah(TRegAccess &reg);

// Fills 'r' as a new contractor before the user edits it: the key, the next
// generated logo and the user are the caller's; every other field gets its
// default (recipient, individual, supplier type 4, trading, rating 5,
// periods of 14 days, export stamp 2080-01-01).
void UstawDomyslneNowegoKontrah(db::TRecKontrahent &r, qint32 id, const QString &logo, qint32 uzytkownikId,
                                const UstawieniaNowegoKontrah &ustawienia);

// The export stamp DATA of rows the head-office export collects. A new row
// gets DataEksportuNowegoWiersza, later than any export moment; a changed row
// (a saved contractor while DoCentrali\Kontrahenci is on, a card or car the
// card window changes) gets the moment of the last contractor export,
// DoCentrali\ExpOstatniKontrah (default 2080-01-01), plus one second.
QDateTime DataEksportuNowegoWiersza();
QDateTime StempelEksportuKontrah(TRegAccess &reg);
bool EksportKontrahentowWlaczony(TRegAccess &reg);

// The station kind (Siec\Rodzaj: 0 the fuel company's own, 1 patronage,
// 2 private, ...) the contractor rules are checked for; the program's start
// sets it, 2 until then.
void UstawRodzajStacji(quint8 rodzaj);
quint8 RodzajStacji();

} // namespace vask::contractors
