#pragma once

// The frame of the statement modules: a module object that the launcher
// starts for a menu action, with one preview file (.PRT) per run, the
// screen and printer outputs and their two questions, and a UI object that
// opens the statement's dialog and talks to the user. What differs per
// statement (job titles, the preview's caption, keyed or fixed question
// texts, the template choice, codes of its own) is its description and two
// small overrides.
//
// Flags:            PodgladGotowy  Wydrukowano
//   fresh           false          false         Uruchom
//   previewed       true           as before     a screen output with result 0
//   printed         false          true          a printer output with result 0,
//                                                or printing the preview file
// A failed output keeps both. Closing after a preview never printed deletes
// the file; after printing the preview the print thread deletes it, unless
// the statement keeps it (UsunPodgladPoWydruku).

#include "core/ui/controlobj.h"
#include "core/ui/prompt.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace vask {
class TTemplateOutput;
class TPrintDataSource;
} // namespace vask

namespace vask::statements {

class TModZestawienia;

// The answers of the two questions.
enum TOdpowiedzPytania { odpTak = 1, odpNie = 2, odpInna = 3 };

// The module's user side. The base asks and informs through the program's
// prompt; the forms library adds the dialog, the preview window and the
// please-wait window.
class TUIZestawienia
{
public:
    explicit TUIZestawienia(TModZestawienia &modul);
    virtual ~TUIZestawienia() = default;

    virtual void OtworzDialog() = 0;
    // The information box; without a caption unless the module gives one,
    // nothing at all for an empty text when the module says so.
    virtual void Komunikat(const QString &tekst);
    // The modal preview of a print file; returns when it is closed.
    virtual void Podglad(const QString &plik) = 0;
    // 1 Yes, 2 No, 3 anything else.
    virtual int CzyNowyPodglad();
    virtual int CzyDrukowacPodglad();
    virtual void PokazCzekaj() {}
    virtual void UkryjCzekaj() {}

    // The window the boxes stand over (the dialog once it is open).
    void UstawOkno(QObject *okno) { m_okno = okno; }
    TModZestawienia &Modul() const { return m_modul; }

private:
    int pytanie(const QString &tekst);

    TModZestawienia &m_modul;
    PromptParent m_okno;
    QString m_czyNowyPodglad;
    QString m_czyDrukowacPodglad;
};

// The print engine as these modules use it; the program's template printer
// and print factory unless a test puts its own in place.
class TSilnikZestawien
{
public:
    virtual ~TSilnikZestawien() = default;
    // The fill of template 'id' into 'output'; -2 without a template printer.
    virtual int Wypelnij(quint16 id, TTemplateOutput *output, void *opcje);
    // TTemplatePrinter::WinPrint; 'dane' is freed in any case.
    virtual int WinPrint(quint16 id, void *opcje, int kopie, const QString &drukarka, const QString &tytul,
                         TPrintDataSource *dane);
    // The print factory's print of a print file; false when there is none.
    virtual bool DrukujPlik(const QString &drukarka, const QString &plik, bool usun, int kopie,
                            const QString &tytul);
    // The report printer's name from the printer settings.
    virtual QString DrukarkaRaportow();
    // Whether the program's template printer exists.
    virtual bool JestDrukarkaSzablonow();
};
TSilnikZestawien &SilnikZestawien();
// Puts 'silnik' (not owned; null: the program's) in place; the former back.
TSilnikZestawien *UstawSilnikZestawien(TSilnikZestawien *silnik);

// What a statement module sets.
struct TOpisModuluZestawienia
{
    quint16 Rodzaj = 0;             // the kind, as the rights section of its action
    QString TytulWydruku;           // the job title of a direct print
    QString TytulWydrukuPodgladu;   // the job title when the preview file is printed
    QString TytulPodgladu = QStringLiteral("Podgląd wydruku");
    bool PytaniaZKluczy = true;     // the questions' texts of "cRapSprz", else the built-in ones
    QString TytulKomunikatu;        // the information box's caption (none by default)
    bool PustyKomunikatPomijany = false;
    // The preview file printed on request is erased by the print (false:
    // it stays in the temporary folder).
    bool UsunPodgladPoWydruku = true;
};

class TModZestawienia : public TControlObj
{
public:
    using TFabrykaUI = std::function<std::unique_ptr<TUIZestawienia>(TModZestawienia &)>;

    TModZestawienia(TOpisModuluZestawienia opis, TFabrykaUI fabrykaUI);
    ~TModZestawienia() override;

    // Makes the UI object, clears the flags, names the preview file and opens
    // the dialog.
    void Uruchom() override;
    // Deletes a preview never printed and frees the UI object.
    TControlObj *Zamknij() override;

    // The outputs the dialog calls with its options record.
    void NaEkran(void *opcje);
    void NaDrukarke(void *opcje);
    // The existing preview file: shown, or printed (its flags change also
    // when there is no print factory).
    void PokazPodglad();
    void DrukujPodglad();

    quint16 Rodzaj = 0;
    bool PodgladGotowy = false;
    bool Wydrukowano = false;
    QString PlikPodgladu;

    TUIZestawienia *UI() const { return m_ui.get(); }
    const TOpisModuluZestawienia &Opis() const { return m_opis; }

    // The two error texts of "cRapSprz" read at creation.
    const QString &BladNaEkran() const { return m_bladNaEkran; }
    const QString &BladNaDrukarke() const { return m_bladNaDrukarke; }

protected:
    // The template for these options.
    virtual quint16 IdSzablonu(const void *opcje) const = 0;
    // A result code the statement tells of itself; true when it did.
    virtual bool WlasnyKodWyniku(int wynik)
    {
        Q_UNUSED(wynik);
        return false;
    }

    // The fill into the preview file. With 'pokaz' the screen output's tail:
    // 0 marks and shows the preview, another result is told; without it the
    // file is only written and nothing is told or marked.
    int DoPliku(void *opcje, bool pokaz);
    // The direct print through WinPrint with a generic source of kind 5.
    int DrukujSzablon(void *opcje);

private:
    TOpisModuluZestawienia m_opis;
    TFabrykaUI m_fabrykaUI;
    std::unique_ptr<TUIZestawienia> m_ui;
    QString m_bladNaEkran;
    QString m_bladNaDrukarke;
};

// The two outputs of a statement without a module object. The screen fills
// template 'id' into a new temporary file (no pages), hands it to 'podglad'
// when the fill went well and deletes it; the printer prints on the report
// printer, one copy, titled 'tytul'. The fill's result, 0 when it went well.
int WydrukDoPodgladu(quint16 id, void *opcje, const std::function<void(const QString &plik)> &podglad);
int WydrukNaDrukarkeRaportow(quint16 id, void *opcje, const QString &tytul);

// A text of section "cRapSprz" with its built-in default.
QString TekstRapSprz(const char *klucz, const QString &domyslny);

} // namespace vask::statements
