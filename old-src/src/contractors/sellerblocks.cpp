/*
 * Supplies the texts about sellers, suppliers and contractors that go on printed documents. Seller
 * data and the Dokumenty settings come from the configuration file when one is loaded and
 * otherwise from the registry settings; the two sources are not mixed within one call. The seller
 * functions share sellerBlock and differ in the key table they pass and in whether the registry
 * may be used. Errors thrown while settings are read are logged and give an empty result, so
 * callers must be ready for blank data. The remaining functions read contractor records and fall
 * back to a default when the record cannot be read.
 */
#include "contractors/sellerblocks.h"

#include "core/log/debugut.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "db/records/odakontrah.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/session/readrecord.h"

#include <QStringList>

namespace vask::contractors {

namespace {

using db::readRecord;

// --- Seller blocks -----------------------------------------------------------

struct BlockKeys
{
    // The order of the values matters: sellerBlock assigns the first four by position and treats
    // the fifth, the account, separately.
    const char *section;
    const char *values[5]; // name, address, tax id, telephone, bank account
    const char *factoring; // null: none
};

const BlockKeys kAjent{"Ajent", {"Nazwa", "Adres", "NIP", "Telefon", "BankKonto"}, "FaktoringKonto"};
const BlockKeys kCPN{"CPN", {"Nazwa", "Adres", "NIP", "Telefon", "BankKonto"}, nullptr};
const BlockKeys kFlota{"FlotaVeloxDane",
                       {"FlotaNazwa", "FlotaAdres", "FlotaNIP", "FlotaTelefon", "FlotaBankKonto"},
                       "FlotaFaktoringKonto"};

// Builds the separate fields and the joined Blok in one pass, for example "Firma@Polna
// 1@123@555@konto". With configOnly set, the result is empty when no configuration file is loaded.
TDaneSprzedawcy sellerBlock(const BlockKeys &keys, qint32 kontrahID, bool configOnly)
{
    TDaneSprzedawcy d;
    // The account is left out of this array because the factoring account may still replace it
    // before it joins Blok.
    QString *fields[4] = {&d.Nazwa, &d.Adres, &d.NIP, &d.Telefon};
    const QString section = QString::fromUtf8(keys.section);
    QString factoring;
    try {
        if (TConfigFile *cfg = GlobalConfig()) {
            if (keys.factoring)
                cfg->ReadStr(section, QString::fromUtf8(keys.factoring), false, factoring);
            // A value for which ReadStr returns false adds neither text nor '@', so Blok then has
            // fewer parts. The registry branch below adds the '@' even for an empty value.
            for (int i = 0; i < 4; ++i)
                if (cfg->ReadStr(section, QString::fromUtf8(keys.values[i]), false, *fields[i]))
                    d.Blok += *fields[i] + QLatin1Char('@');
            cfg->ReadStr(section, QString::fromUtf8(keys.values[4]), false, d.Konto);
        } else {
            if (configOnly)
                return {};
            TRegAccess *reg = GlobalRegAccess();
            if (!reg)
                return {};
            if (keys.factoring)
                factoring = reg->ReadString(section, QString::fromUtf8(keys.factoring), QString());
            for (int i = 0; i < 4; ++i) {
                *fields[i] = reg->ReadString(section, QString::fromUtf8(keys.values[i]), QString());
                d.Blok += *fields[i] + QLatin1Char('@');
            }
            d.Konto = reg->ReadString(section, QString::fromUtf8(keys.values[4]), QString());
        }
    } catch (const std::exception &e) {
        // Settings that cannot be read leave the block out of the printout.
        AppendLogLine(QStringLiteral("Dokument: dane sprzedawcy ") + section + QStringLiteral(" - ")
                          + QString::fromUtf8(e.what()),
                      QStringLiteral("vask_err.log"));
        // Returns a fresh object, dropping fields filled before the exception, so a half-read
        // seller is not printed.
        return {};
    }
    // The contractor's record is read only if a factoring account is configured, which spares a
    // database read in the usual case.
    if (!factoring.isEmpty() && CzyKontrahentFaktoring(kontrahID))
        d.Konto = factoring;
    // Added after the factoring choice, so Blok ends with the same account that Konto holds.
    d.Blok += d.Konto;
    return d;
}

// Once a configuration file is loaded the registry is not asked, even for a value the file lacks.
QString documentsValue(const char *ident)
{
    try {
        QString s;
        if (TConfigFile *cfg = GlobalConfig()) {
            cfg->ReadStr(QStringLiteral("Dokumenty"), QString::fromUtf8(ident), false, s);
            return s;
        }
        if (TRegAccess *reg = GlobalRegAccess())
            return reg->ReadString(QStringLiteral("Dokumenty"), QString::fromUtf8(ident), QString());
    } catch (const std::exception &e) {
        // A setting that cannot be read prints as empty, as one never set.
        AppendLogLine(QStringLiteral("Dokument: ustawienie Dokumenty\\") + QString::fromUtf8(ident)
                          + QStringLiteral(" - ") + QString::fromUtf8(e.what()),
                      QStringLiteral("vask_err.log"));
    }
    return {};
}

} // namespace

QString DaneAjenta(qint32 kontrahID)
{
    return sellerBlock(kAjent, kontrahID, false).Blok;
}

TDaneSprzedawcy DaneAjentaPola(qint32 kontrahID)
{
    return sellerBlock(kAjent, kontrahID, false);
}

QString DaneCPN()
{
    // The 0 is never looked up: kCPN has no factoring key, so the contractor check is skipped.
    return sellerBlock(kCPN, 0, true).Blok;
}

TDaneSprzedawcy DaneCPNPola()
{
    return sellerBlock(kCPN, 0, true);
}

QString DaneFloty(qint32 kontrahID)
{
    return sellerBlock(kFlota, kontrahID, false).Blok;
}

// An empty result means the document may go ahead. Just the name and the NIP are required, and a
// value of blanks counts as missing; with both absent the list reads "nazwy (Nazwa) i NIP (NIP)".
QString BrakDanychSprzedawcy(const TDaneSprzedawcy &seller, const QString &section)
{
    QStringList missing;
    if (seller.Nazwa.trimmed().isEmpty())
        missing << QStringLiteral("nazwy (Nazwa)");
    if (seller.NIP.trimmed().isEmpty())
        missing << QStringLiteral("NIP (NIP)");
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Brak danych sprzedawcy: %1. Dokumentu VAT nie można wydrukować ani zapisać bez nazwy "
                          "i NIP sprzedawcy. Dane sprzedawcy ustawia się w ustawieniach stacji, w sekcji „%2” "
                          "(Nazwa, Adres, NIP, Telefon, BankKonto).")
        .arg(missing.join(QStringLiteral(" i ")), section);
}

QString MiastoWystawienia()
{
    return documentsValue("Miasto");
}

QString TekstRODOInfo()
{
    return documentsValue("RODOInfo");
}

QString OpisDostawcy(qint32 kontrahID)
{
    db::TRecKontrahent k;
    if (!readRecord(db::TableIds::Kontrahent, kontrahID, k, nullptr))
        return QStringLiteral("Dostawca :");
    db::TRecBank bank;
    // A failed read may have touched the record, so it is reset and the bank name prints as empty
    // while the account number still appears.
    if (k.BankID == 0 || !readRecord(db::TableIds::Bank, k.BankID, bank, nullptr))
        bank = db::TRecBank();
    QString s = QStringLiteral("Nazwa : ") + k.Nazwa.text() + QLatin1Char('@');
    s += QStringLiteral(" Adres : ") + k.UlicaNumer.text() + QLatin1Char(' ');
    // With a post office given, the town comes first: "Wólka 05-500 Piaseczno". Without one, the
    // code precedes the town: "05-500 Wólka".
    if (!k.Poczta.text().trimmed().isEmpty())
        s += k.Miejscowosc.text() + QLatin1Char(' ') + k.KodPoczt.text() + QLatin1Char(' ') + k.Poczta.text();
    else
        s += k.KodPoczt.text() + QLatin1Char(' ') + k.Miejscowosc.text();
    s += QStringLiteral("@NIP : ") + k.NIP.text();
    s += QStringLiteral("@Konto : ") + bank.Nazwa.text() + k.Konto.text();
    return s;
}

QString PrefiksUlicy(const QString &)
{
    return QStringLiteral("ul. ");
}

// The blanks and the comma are part of the result so it can be set between other address parts:
// "Piaseczno" gives " Poczta Piaseczno, ", and a blank name adds nothing.
QString TekstPoczty(const QString &poczta)
{
    const QString t = poczta.trimmed();
    return t.isEmpty() ? QString() : QStringLiteral(" Poczta ") + t + QStringLiteral(", ");
}

QString LogoKontrahenta(qint32 id, db::TOraDBManager *manager)
{
    db::TRecKontrahent r;
    return readRecord(db::TableIds::Kontrahent, id, r, manager) ? r.Logo.text() : QString();
}

// Tests one bit of TypKontrah, so other flags may be set beside it: 12 passes, 4 does not. A
// contractor that cannot be read counts as not external.
bool CzyFlotaZewnetrzna(qint32 kontrahID, db::TOraDBManager *manager)
{
    db::TRecKontrahent r;
    return readRecord(db::TableIds::Kontrahent, kontrahID, r, manager) && (r.TypKontrah & 8) != 0;
}

// Bit 256 of Opcje decides; an unreadable record gives false, which leaves sellerBlock with the
// ordinary account.
bool CzyKontrahentFaktoring(qint32 kontrahID, db::TOraDBManager *manager)
{
    db::TRecKontrahent r;
    return readRecord(db::TableIds::Kontrahent, kontrahID, r, manager) && (r.Opcje & 256) != 0;
}

} // namespace vask::contractors
