/*
 * Runs one statement's screen and printer outputs around a single preview file and asks the user
 * when that file already exists. TModZestawienia calls its UI object for the dialog, the questions
 * and the boxes, and the engine from SilnikZestawien() for filling and printing. Two flags steer
 * the path: PodgladGotowy makes the next output ask first, and Wydrukowano keeps Zamknij from
 * deleting the file. Uruchom must come before the outputs, since it creates the UI object and
 * names the file. Two free functions give the same outputs without a module, flags or questions.
 */
#include "statements/modzestawienia.h"

#include "core/settings/multilangman.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"

#include <QFile>

namespace vask::statements {

namespace {

// Not owned here; null means the built-in engine of SilnikZestawien(). Whoever puts an engine in
// place must keep it alive until another one replaces it.
TSilnikZestawien *g_silnik = nullptr;

// Hides the please-wait window on every way out of an output.
class TCzekaj
{
public:
    explicit TCzekaj(TUIZestawienia *ui) : m_ui(ui)
    {
        if (m_ui)
            m_ui->PokazCzekaj();
    }
    ~TCzekaj()
    {
        if (m_ui)
            m_ui->UkryjCzekaj();
    }
    TCzekaj(const TCzekaj &) = delete;
    TCzekaj &operator=(const TCzekaj &) = delete;

private:
    TUIZestawienia *m_ui;
};

} // namespace

QString TekstRapSprz(const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("cRapSprz"), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

// ---- the UI object's boxes

TUIZestawienia::TUIZestawienia(TModZestawienia &modul) : m_modul(modul)
{
    // Both texts are fetched once, when the UI object is made, so a language change shows only
    // after the next Uruchom.
    const QString nowy = QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?");
    const QString druk = QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?");
    const bool zKluczy = modul.Opis().PytaniaZKluczy;
    m_czyNowyPodglad = zKluczy ? TekstRapSprz("smsgCzyGenPlikPreviev", nowy) : nowy;
    m_czyDrukowacPodglad = zKluczy ? TekstRapSprz("smsgCzyDrukPreview", druk) : druk;
}

void TUIZestawienia::Komunikat(const QString &tekst)
{
    if (tekst.isEmpty() && m_modul.Opis().PustyKomunikatPomijany)
        return;
    prompt().message(m_okno, Prompt::Information, m_modul.Opis().TytulKomunikatu, tekst, Prompt::Ok);
}

int TUIZestawienia::pytanie(const QString &tekst)
{
    switch (prompt().message(m_okno, Prompt::Question, MainTexts().sPytanie, tekst, Prompt::Yes | Prompt::No | Prompt::Cancel)) {
    case Prompt::Yes:
        return odpTak;
    case Prompt::No:
        return odpNie;
    // Any answer but Yes and No lands here, and NaEkran and NaDrukarke then do nothing.
    default:
        return odpInna;
    }
}

int TUIZestawienia::CzyNowyPodglad()
{
    return pytanie(m_czyNowyPodglad);
}

int TUIZestawienia::CzyDrukowacPodglad()
{
    return pytanie(m_czyDrukowacPodglad);
}

// ---- the print engine

int TSilnikZestawien::Wypelnij(quint16 id, TTemplateOutput *output, void *opcje)
{
    TTemplatePrinter *p = TemplatePrinter();
    return p ? p->FillTemplate(id, output, opcje) : -2;
}

int TSilnikZestawien::WinPrint(quint16 id, void *opcje, int kopie, const QString &drukarka, const QString &tytul,
                               TPrintDataSource *dane)
{
    TTemplatePrinter *p = TemplatePrinter();
    if (!p) {
        // WinPrint takes over 'dane', so the early return has to free it here; null is fine for
        // delete.
        delete dane;
        return -2;
    }
    return p->WinPrint(id, opcje, kopie, drukarka, tytul, dane);
}

bool TSilnikZestawien::DrukujPlik(const QString &drukarka, const QString &plik, bool usun, int kopie,
                                  const QString &tytul)
{
    IPrintFactory *f = PrintFactory();
    return f && f->Print(drukarka, plik, usun, kopie, tytul);
}

QString TSilnikZestawien::DrukarkaRaportow()
{
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

bool TSilnikZestawien::JestDrukarkaSzablonow()
{
    return TemplatePrinter() != nullptr;
}

TSilnikZestawien &SilnikZestawien()
{
    static TSilnikZestawien programu;
    return g_silnik ? *g_silnik : programu;
}

TSilnikZestawien *UstawSilnikZestawien(TSilnikZestawien *silnik)
{
    TSilnikZestawien *byl = g_silnik;
    g_silnik = silnik;
    return byl;
}

int WydrukDoPodgladu(quint16 id, void *opcje, const std::function<void(const QString &plik)> &podglad)
{
    const QString plik = UniqueFileName(QStringLiteral(".PRT"));
    int wynik = 0;
    {
        OldObjectPtr<TFileTemplateOutput> wyjscie(new TFileTemplateOutput(plik));
        wynik = SilnikZestawien().Wypelnij(id, wyjscie.get(), opcje);
    }
    if (wynik == 0 && podglad)
        podglad(plik);
    // Runs after a failed fill too, and as soon as 'podglad' returns, so the callback must be done
    // with the file by then.
    QFile::remove(plik);
    return wynik;
}

int WydrukNaDrukarkeRaportow(quint16 id, void *opcje, const QString &tytul)
{
    TSilnikZestawien &s = SilnikZestawien();
    return s.WinPrint(id, opcje, 1, s.DrukarkaRaportow(), tytul, nullptr);
}

// ---- the module object

TModZestawienia::TModZestawienia(TOpisModuluZestawienia opis, TFabrykaUI fabrykaUI)
    : Rodzaj(opis.Rodzaj), m_opis(std::move(opis)), m_fabrykaUI(std::move(fabrykaUI)),
      m_bladNaEkran(TekstRapSprz("smsgBladWydrNaEkran", QStringLiteral("Błąd wydruku na ekran nr "))),
      m_bladNaDrukarke(TekstRapSprz("smsgBladWydrNaDrukarke", QStringLiteral("Błąd wydruku na drukarkę nr ")))
{
}

TModZestawienia::~TModZestawienia() = default;

void TModZestawienia::Uruchom()
{
    m_ui = m_fabrykaUI(*this);
    // The dialog may ask for an output at once, so the flags and the file name are set before it
    // opens.
    PodgladGotowy = false;
    Wydrukowano = false;
    PlikPodgladu = UniqueFileName(QStringLiteral(".PRT"));
    m_ui->OtworzDialog();
}

TControlObj *TModZestawienia::Zamknij()
{
    if (PodgladGotowy && !Wydrukowano)
        QFile::remove(PlikPodgladu);
    m_ui.reset();
    return this;
}

void TModZestawienia::NaEkran(void *opcje)
{
    // Within a run the file keeps one name: Yes fills the same path again, No shows what is there
    // without a new fill.
    if (PodgladGotowy) {
        const int odp = m_ui->CzyNowyPodglad();
        if (odp == odpNie) {
            PokazPodglad();
            return;
        }
        if (odp != odpTak)
            return;
    }
    DoPliku(opcje, true);
}

int TModZestawienia::DoPliku(void *opcje, bool pokaz)
{
    int wynik = 0;
    {
        // Destroyed in reverse order: first the output object goes, then the wait window is
        // hidden. The block closes before the preview or the error box opens, so the wait window
        // does not stand over them.
        TCzekaj czekaj(m_ui.get());
        OldObjectPtr<TFileTemplateOutput> wyjscie(new TFileTemplateOutput(PlikPodgladu));
        wynik = SilnikZestawien().Wypelnij(IdSzablonu(opcje), wyjscie.get(), opcje);
    }
    if (!pokaz)
        return wynik;
    if (wynik == 0) {
        PodgladGotowy = true;
        PokazPodglad();
    } else if (!WlasnyKodWyniku(wynik)) {
        // Only a code the statement has not told of itself gets the general text, for example -2
        // when there is no template printer.
        m_ui->Komunikat(m_bladNaEkran + QString::number(wynik));
    }
    return wynik;
}

void TModZestawienia::PokazPodglad()
{
    m_ui->Podglad(PlikPodgladu);
}

void TModZestawienia::NaDrukarke(void *opcje)
{
    if (PodgladGotowy) {
        const int odp = m_ui->CzyDrukowacPodglad();
        // Yes prints the file as it was previewed; No prints from the template with the options
        // passed in; any other answer prints nothing.
        if (odp == odpTak) {
            DrukujPodglad();
            return;
        }
        if (odp != odpNie)
            return;
    }
    DrukujSzablon(opcje);
}

int TModZestawienia::DrukujSzablon(void *opcje)
{
    int wynik = 0;
    {
        TCzekaj czekaj(m_ui.get());
        TSilnikZestawien &s = SilnikZestawien();
        wynik = s.WinPrint(IdSzablonu(opcje), opcje, 1, s.DrukarkaRaportow(), m_opis.TytulWydruku,
                           new TPrintDataSource(5));
    }
    if (wynik == 0) {
        Wydrukowano = true;
        PodgladGotowy = false;
    } else if (!WlasnyKodWyniku(wynik)) {
        m_ui->Komunikat(m_bladNaDrukarke + QString::number(wynik));
    }
    return wynik;
}

void TModZestawienia::DrukujPodglad()
{
    TSilnikZestawien &s = SilnikZestawien();
    s.DrukujPlik(s.DrukarkaRaportow(), PlikPodgladu, m_opis.UsunPodgladPoWydruku, 1, m_opis.TytulWydrukuPodgladu);
    // With PodgladGotowy false afterwards, the next output goes straight to the template without a
    // question, and Zamknij leaves the file alone.
    Wydrukowano = true;
    PodgladGotowy = false;
}

} // namespace vask::statements
