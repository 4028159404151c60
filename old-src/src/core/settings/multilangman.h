#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace vask {

// The common captions and messages that every form uses. The first group is
// read from section "Main" of the texts file when the texts manager is made;
// the others are fixed.
struct TMainTexts
{
    QString sZamknij = QStringLiteral("Zamknij");
    QString sPokaz = QStringLiteral("Pokaż dane");
    QString sDrukuj = QStringLiteral("Drukuj");
    QString sWybierz = QStringLiteral("Wybierz");
    QString sDrukujNaEkran = QStringLiteral("Wyświetl");
    QString sAnuluj = QStringLiteral("Anuluj");
    QString sZatwierdz = QStringLiteral("Zatwierdź");
    QString sBlad = QStringLiteral("Błąd");
    QString sOstrzezenie = QStringLiteral("Ostrzeżenie");
    QString sInformacja = QStringLiteral("Informacja");
    QString sKomunikat = QStringLiteral("Komunikat");
    QString sPytanie = QStringLiteral("Pytanie");
    QString sProszeCzekac = QStringLiteral("Proszę czekać...");
    QString sSzukaj = QStringLiteral("Szukaj");
    QString sOd = QStringLiteral("Od");
    QString sDo = QStringLiteral("Do");
    QString sZlJM = QStringLiteral("zł/jm");
    QString sProc = QStringLiteral("%");
    QString sNowy = QStringLiteral("&Nowy");
    QString sNowa = QStringLiteral("&Nowa");
    QString sEdytuj = QStringLiteral("&Edytuj");
    QString sUsun = QStringLiteral("&Usuń");
    QString sPrzywroc = QStringLiteral("&Przywróć");
    QString sOdswiez = QStringLiteral("&Odśwież");
    QString sDoPliku = QStringLiteral("Do &Pliku");
    QString sData = QStringLiteral("Data");
    QString sCzas = QStringLiteral("Czas");
    QString sAutodata = QStringLiteral("A&utodata");
    QString sPLN = QStringLiteral("PLN");

    // Not read from the texts file.
    QString sZl = QStringLiteral("zł");
    QString sPaliwo = QStringLiteral("Paliwo");
    QString sArtykul = QStringLiteral("Artykuł");
    QString sPPN = QStringLiteral("PPN");
    QString sUsluga = QStringLiteral("Usługa");
    QString sKomplet = QStringLiteral("Komplet");
    QString sInformacja2 = QStringLiteral("Informacja");
    QString sWymaganyWyzszyPoziom = QStringLiteral("Wymagany wyższy poziom uprawnień użytkownika");
    QString sEmailKilka = QStringLiteral("E-mail (możesz wpisać kilka po średniku)");
    QString sPoprawnyEmail = QStringLiteral("Wpisz poprawny adres e-mail");
    QString sBrakKodowKreskowych = QStringLiteral(
        "Niektóre produkty nie posiadają przydzielonego kodu kreskowego, a tym samym nie będą mogły być "
        "obsługiwane poprzez Dostawę Elektroniczną.");
    QString sTylkoCentrala = QStringLiteral("Zmiana ustawień możliwa jest wyłącznie z poziomu Centrali");

    // The keys read from section "Main", with the field each fills.
    QList<QPair<QString, QString TMainTexts::*>> fileKeys() const;
};

// The process-wide common texts (a copy).
TMainTexts MainTexts();

// User-interface texts by section and key from the texts file, with the
// caller's own Polish text as the default. With the settings switch
// Siec\StacjaKonf\ZapiszNoweZmienneLang on, every text not found is written
// into the file, so that a file for translation grows while the program is
// used ("<NEW>" marks a text nobody has translated yet; "<BR>" is a line
// break). Not locked: one thread at a time.
//
//   mgr.SetSection("fKontrahenci");
//   QString caption = QStringLiteral("Kontrahenci");
//   mgr.GetTxt("sCaption", caption);
class TMultiLangManager
{
public:
    // The texts file of this program: <install root>/ap/<program name without
    // extension>.<language code>; the code from the connection profiles ("PL").
    TMultiLangManager();
    // The texts file aAppName + "." + aLangCode.
    TMultiLangManager(const QString &aAppName, const QString &aLangCode);
    ~TMultiLangManager();

    QString LangCode() const { return FLangCode; }
    QString FileName() const { return FFileName; }
    QString Section() const { return FSection; }
    void SetSection(const QString &name);
    bool ZapiszNoweZmienne() const { return FZapiszNoweZmienne; }
    void SetZapiszNoweZmienne(bool on) { FZapiszNoweZmienne = on; }

    // The text of the key in the current section; when found, aDefault gets it too.
    QString GetTxt(const QString &aComponent, QString &aDefault);
    QString GetTxt(const QString &aSection, const QString &aComponent, QString &aDefault);
    QString GetConstTxt(const QString &aComponent, const QString &aDefault);
    QString GetConstTxt(const QString &aSection, const QString &aComponent, const QString &aDefault);
    // Writes the value under the key as it is.
    void SetTxt(const QString &aSection, const QString &aComponent, const QString &aValue);

    // The language code the profiles give (tests replace the source).
    static void SetLangCodeSource(std::function<QString()> source);

private:
    void open(const QString &fileName, const QString &langCode);
    QString lookup(const QString &aComponent, const QString &aDefault, bool *found);
    void writeMissing(const QString &section, const QString &key, const QString &text);

    QString FLangCode;
    QString FFileName;
    QList<QPair<QString, QString>> slSection;
    QString FSection;
    bool FZapiszNoweZmienne = false;
    bool IniFileExists = false;
};

// The process-wide texts manager: null until the program makes it.
TMultiLangManager *MultiLangGlobal();
void SetMultiLangGlobal(std::unique_ptr<TMultiLangManager> manager);

} // namespace vask
