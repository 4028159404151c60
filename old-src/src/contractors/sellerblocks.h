#pragma once

// The seller and supplier blocks of the printed documents and the contractor
// flags they depend on. Look-ups never raise: a missing record, a missing
// record-access manager or a failed read gives the fallback text.

#include <QString>

namespace vask::db {
class TOraDBManager;
}

namespace vask::contractors {

// Seller blocks: lines joined by "@", the account last without "@". The
// agent's and fleet operator's blocks give the factoring account instead of
// the bank account when one is set and the customer pays to it.
struct TDaneSprzedawcy
{
    QString Blok;
    QString Nazwa;
    QString Adres;
    QString NIP;
    QString Telefon;
    QString Konto;
};
QString DaneAjenta(qint32 kontrahID);
TDaneSprzedawcy DaneAjentaPola(qint32 kontrahID);
QString DaneCPN();
TDaneSprzedawcy DaneCPNPola();
QString DaneFloty(qint32 kontrahID);
QString MiastoWystawienia();
// What a VAT document's seller block lacks of the name and the NIP, as the
// message that names the settings section ("Ajent", or "CPN" for the fuel
// company's documents) where they are set; empty when both are there.
QString BrakDanychSprzedawcy(const TDaneSprzedawcy &seller, const QString &section);
QString TekstRODOInfo();

// The supplier block of a contractor; "Dostawca :" when it is not found.
QString OpisDostawcy(qint32 kontrahID);
// Always "ul. ".
QString PrefiksUlicy(const QString &street);
// " Poczta <name>, " for a name that is not blank, else empty.
QString TekstPoczty(const QString &poczta);

// The contractor's record by ID through the record-access layer (the
// program's manager when none is given).
QString LogoKontrahenta(qint32 id, db::TOraDBManager *manager = nullptr);
bool CzyFlotaZewnetrzna(qint32 kontrahID, db::TOraDBManager *manager = nullptr); // TypKontrah bit 8
bool CzyKontrahentFaktoring(qint32 kontrahID, db::TOraDBManager *manager = nullptr); // Opcje bit 256

} // namespace vask::contractors
