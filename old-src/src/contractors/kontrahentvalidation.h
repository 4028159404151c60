#pragma once

#include <QList>
#include <QString>

namespace vask::contractors {

// Contractor kinds (KONTRAHENT.FIRMA) and their places in the kind combo box.
// Any value other than 2, 4 and 8 (0 of rows older than the column
// included) is shown and indexed as 1, a domestic business.
class TTypFirma
{
public:
    TTypFirma() = delete;

    static constexpr int Krajowa = 1;
    static constexpr int FirmaUE = 2;
    static constexpr int Indywidualny = 4;
    static constexpr int FirmaNieUE = 8;

    // The four description lines in combo order, joined by CR LF.
    static QString Opis();
    static QString GetOpis(int firma);
    static int Get(int comboBoxIndex);
    static int GetIndex(int firma);
    // Domestic: 0, 1 and 4.
    static bool JestPL(int firma);
    // Whether the kind agrees with the country code: 1 or 4 with "PL"
    // (exactly), 2 with an EU code other than "PL", 8 with a code neither
    // "PL" nor of the EU; false for every other kind.
    static bool Weryfikacja(int firma, const QString &KodKraju);
    // The kind the code and the NIP suggest: 1 for no code, 1 for "PL" with a
    // NIP, 4 for "PL" without, 2 for an EU code, else 8.
    static int GetNaPodstKoduKraju(const QString &Kod, const QString &NIP);
};

// The country-code list (Kontrahenci\KodyKrajow: lines "code;name") and the
// EU list (Kontrahenci\KodyKrajowUE_2020: one code a line) of the global
// settings. Both are loaded once per process, on the first call, when the
// global settings are open; a missing value is written with its default
// first. Changes of the settings are seen after a restart (or Zwolnij).
// The country list is sorted by code; its positions are the combo indexes.
class TKodKraju
{
public:
    TKodKraju() = delete;

    // The position of the code (any case), or -1.
    static int GetIndex(const QString &Kod);
    // The code at a position; empty outside the list.
    static QString GetKod(int ItemIndex);
    // The list as text: "code<Separator>name" lines, or only the codes;
    // lines separated by CR LF, trimmed at both ends.
    static QString GetKody(bool zNazwami, QChar Separator);
    // The name of the first line whose code is exactly 'Kod' (case counts).
    static QString GetNazwaPanstwa(const QString &Kod);
    static bool JestListaKrajow();
    // Whether the code (any case) is on the EU list.
    static bool KrajUE(const QString &Kod);

    static void WczytajListyKrajow();
    // Frees both lists; the next call loads them again.
    static void Zwolnij();

    // The built-in defaults, entries separated by "|".
    static const QString &DomyslneKodyKrajow();
    static const QString &DomyslneKodyKrajowUE();
};

class TKontrahentValidation
{
public:
    TKontrahentValidation() = delete;

    // Empty when the NIP, the country code and the kind agree, otherwise the
    // message of the first rule broken. Never raises. The NIP's check digit
    // is not tested here.
    static QString IsNIPCountryKontrahTypeValid(const QString &NIP, const QString &Country, int KontrahType);
};

// The weighted sum of the first weights.size() digits of 'text'; -1 when
// the text is not 'expectedLength' long or one of those characters is no digit.
int SumaWazonaCyfr(const QString &text, int expectedLength, const QList<int> &weights);

// True when the digits of 'NIP' form a Polish NIP with a correct check
// digit. "0000000000" and every number whose weighted sum leaves 10 fail.
bool SprawdzSumeKontrolnaNIP(const QString &NIP);

} // namespace vask::contractors
