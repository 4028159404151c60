#pragma once

// What the corrections of header data take from their dialogs, the dialogs
// as the engine reaches them, and the letter of a correction.

#include <QString>

#include <memory>
#include <optional>

namespace vask::corrections {

// A customer's side as the customer correction gives it.
struct TDaneKontrahentaKor
{
    qint32 ID = 0;
    QString Nazwa{};
    QString NIP{};
    QString Regon{};
    QString KodPoczt{};
    QString Miasto{};
    QString UlicaNr{};
    QString Poczta{};
    QString KodKraju = QStringLiteral("PL");
    qint32 Firma = 1; // 1 domestic firm, 2 individual, 3 EU firm, 4 firm outside the EU
};

// "Korekta danych nabywcy i odbiorcy": the recipient (the document's
// customer) and the buyer when another (ID 0: none), with the reason, the
// person receiving the correction and the registration number.
struct TKorektaKontrahentaDane
{
    TDaneKontrahentaKor Kontrahent, Platnik;
    QString Przyczyna, OdbiorcaDok, NrRej;
};

// The four header-correction dialogs over the latest state DokID; each
// answers true with what was confirmed.
class IWidokKorektNaglowka
{
public:
    virtual ~IWidokKorektNaglowka() = default;
    virtual bool KorektaKontrahenta(qint32 DokID, TKorektaKontrahentaDane &dane) = 0;
    virtual bool KorektaPojazdu(qint32 DokID, QString &NrRej, QString &Przyczyna, QString &OsobaOdb) = 0;
    virtual bool KorektaPrzyczyny(qint32 DokID, QString &Przyczyna, QString &Odbiorca) = 0;
    // SplitPayment: on after the correction.
    virtual bool KorektaSplitPayment(qint32 DokID, bool &SplitPayment, QString &Przyczyna, QString &OsobaOdb) = 0;
};

// The program's dialogs, installed by the corrections' module (none: the
// entry points answer false); the previous ones are given back.
std::shared_ptr<IWidokKorektNaglowka> SetWidokKorektNaglowka(std::shared_ptr<IWidokKorektNaglowka> widok);
std::shared_ptr<IWidokKorektNaglowka> WidokKorektNaglowka();

// The registration-number key filter: the character upper-cased, or a null
// QChar when it is dropped (anything but backspace, line feed, carriage
// return, escape, a digit, A to Z and the Polish letters).
QChar ZnakNrRej(QChar c);
// The filter over a whole text.
QString FiltrujNrRej(const QString &tekst);
// Without tabs and blanks, a to z upper-cased.
QString NormalizujNrRej(const QString &nr);
// The two numbers normalised and compared without regard to case.
bool TenSamNrRej(const QString &a, const QString &b);

// The letter of a correction of a document with transaction letter 'litera'
// ("K1" gives "K2", "BP" "ZK", ...); nullopt for a letter outside the table.
std::optional<QString> LiteraKorekty(const QString &litera);

} // namespace vask::corrections
