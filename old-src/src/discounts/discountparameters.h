#pragma once

// The discount settings of the whole program, read once per run from the
// settings tree under GLOBAL. Nobody makes an instance: the getters are
// class-level and each reads the settings on first use. The shell calls
// ReadVariables while it loads the station variables at start-up; a change
// made while the program runs counts from the next start.

#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::discounts {

// The settings sections of the discount switches, under GLOBAL.
inline const QString kRabaty = QStringLiteral("Rabaty");
inline const QString kKarty = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");

class TDiscountParameters
{
public:
    TDiscountParameters() = delete;

    // Reads the settings unless they were read already this run. With a null
    // session the main settings session is used. The flag is set first, so a
    // failure while reading leaves the rest at their zero values for the run.
    static void ReadVariables(const QSqlDatabase *aOraSession = nullptr);
    // Writes the four defaults that are missing (see the .cpp for the order).
    static void ZapiszDomyslneUstawieniaRabatow(TRegAccess &reg);

    // Rabaty\RabatyTyp upper-cased: "KAMBRO", "CENABAZOWAPLUS" or anything
    // else (the contractor-and-card calculator).
    static QString DiscountType();
    static bool KartyRabatoweOn();
    static bool PromocjeTylkoDlaKontrahBezRabatu();
    // The beginning of a discount card's number; "nie_okreslony" by default.
    static QString LoyalityCardPrefix();
    static bool CenaBazowaJakoRabat();
    static bool RabatyKontrahenciTylkoWybraniZKarty();
    static QString KuponyRabatoweTyp();
    static bool KartaKontrahentaJakoCDP();

    // Forgets what was read, as at a new start of the program.
    static void Reset();
};

} // namespace vask::discounts
