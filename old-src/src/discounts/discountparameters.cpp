/*
 * Keeps one process-wide copy of the discount settings and fills it from the settings tree on the
 * first request. Each getter goes through get, which calls ReadVariables and then copies one
 * member out under the lock; once the read flag is set, ReadVariables returns at once. The first
 * read also stores missing defaults, so it can write to the tree. Reset puts back an unread set of
 * values, and the next getter reads again.
 */
#include "discounts/discountparameters.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/log/stacktrace.h"

#include <mutex>

namespace vask::discounts {

namespace {

const QString kSprzedaz = QStringLiteral("Sprzedaz");

struct Values
{
    bool read = false;
    QString discountType;
    bool kartyRabatoweOn = false;
    bool promocjeTylkoDlaKontrahBezRabatu = false;
    QString loyalityCardPrefix;
    bool cenaBazowaJakoRabat = false;
    bool kontrahenciTylkoWybraniZKarty = false;
    QString kuponyRabatoweTyp;
    bool kartaKontrahentaJakoCDP = false;
};

// Recursive, so that a getter reached on the same thread while ReadVariables holds the lock does
// not deadlock; it finds the flag set and returns what has been read so far.
std::recursive_mutex &lock()
{
    static std::recursive_mutex m;
    return m;
}

Values &values()
{
    static Values v;
    return v;
}

template<typename T>
T get(T Values::*member)
{
    // The null session matters only when nothing was read yet; values read earlier through a given
    // session are returned as they are.
    TDiscountParameters::ReadVariables(nullptr);
    std::lock_guard g(lock());
    return values().*member;
}

} // namespace

// Each value is tested before it is written, so a setting already stored is never overwritten by
// its default.
void TDiscountParameters::ZapiszDomyslneUstawieniaRabatow(TRegAccess &reg)
{
    // The tree holds keys and values in one path space: a value test is the
    // path test.
    if (!reg.ValueExists(kKarty, QStringLiteral("KartyRabatoweOn")))
        reg.WriteBool(kKarty, QStringLiteral("KartyRabatoweOn"), false);
    if (!reg.ValueExists(kRabaty, QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu")))
        reg.WriteBool(kRabaty, QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), false);
    if (!reg.ValueExists(kKarty, QStringLiteral("LoyalityCardPrefix")))
        reg.WriteString(kKarty, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("nie_okreslony"));
    if (!reg.ValueExists(kRabaty, QStringLiteral("KartaKontrahentaJakoCDP")))
        reg.WriteBool(kRabaty, QStringLiteral("KartaKontrahentaJakoCDP"), false);
}

void TDiscountParameters::ReadVariables(const QSqlDatabase *aOraSession)
{
    std::lock_guard g(lock());
    Values &v = values();
    if (v.read)
        return;
    v.read = true;
    try {
        std::unique_ptr<TRegAccess> reg;
        if (aOraSession) {
            reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(*aOraSession));
            reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        } else {
            reg = CreateGlobalReg();
        }
        // The flag is already set here, so without a settings tree the getters return false and
        // empty strings until Reset.
        if (!reg)
            return;
        // Runs before the reads: on a tree without LoyalityCardPrefix the read below then finds
        // nie_okreslony instead of falling back to its own empty default. An exception from a
        // write here skips all the reads.
        ZapiszDomyslneUstawieniaRabatow(*reg);
        // The value cache of the settings is not built, so every read here
        // goes to the tree as those that bypass it.
        v.discountType = reg->ReadStringEx(kRabaty, QStringLiteral("RabatyTyp"), QString(), true);
        v.kartyRabatoweOn = reg->ReadBoolEx(kKarty, QStringLiteral("KartyRabatoweOn"), false);
        v.promocjeTylkoDlaKontrahBezRabatu = reg->ReadBoolEx(kRabaty, QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), false);
        v.loyalityCardPrefix = reg->ReadStringEx(kKarty, QStringLiteral("LoyalityCardPrefix"), QString());
        v.cenaBazowaJakoRabat = reg->ReadBool(kSprzedaz, QStringLiteral("CenaBazowaJakoRabat"), false);
        v.kontrahenciTylkoWybraniZKarty = reg->ReadBool(kRabaty, QStringLiteral("KontrahenciTylkoWybraniZKarty"), false);
        v.kuponyRabatoweTyp = reg->ReadString(kRabaty, QStringLiteral("KuponyRabatoweTyp"), QString(), true);
        v.kartaKontrahentaJakoCDP = reg->ReadBool(kRabaty, QStringLiteral("KartaKontrahentaJakoCDP"), false);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TDiscountParameters"), QStringLiteral("ReadVariables"), nullptr);
        // The values read so far stay; the rest keep their zero values.
    }
}

QString TDiscountParameters::DiscountType() { return get(&Values::discountType); }
bool TDiscountParameters::KartyRabatoweOn() { return get(&Values::kartyRabatoweOn); }
bool TDiscountParameters::PromocjeTylkoDlaKontrahBezRabatu() { return get(&Values::promocjeTylkoDlaKontrahBezRabatu); }
QString TDiscountParameters::LoyalityCardPrefix() { return get(&Values::loyalityCardPrefix); }
bool TDiscountParameters::CenaBazowaJakoRabat() { return get(&Values::cenaBazowaJakoRabat); }
bool TDiscountParameters::RabatyKontrahenciTylkoWybraniZKarty() { return get(&Values::kontrahenciTylkoWybraniZKarty); }
QString TDiscountParameters::KuponyRabatoweTyp() { return get(&Values::kuponyRabatoweTyp); }
bool TDiscountParameters::KartaKontrahentaJakoCDP() { return get(&Values::kartaKontrahentaJakoCDP); }

void TDiscountParameters::Reset()
{
    std::lock_guard g(lock());
    values() = Values();
}

} // namespace vask::discounts
