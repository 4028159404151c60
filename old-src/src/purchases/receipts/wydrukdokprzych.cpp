/*
 * Turns the ID of a stored document into a template number and a small parameter record, and hands
 * both to the template printer, either for paper or for a temporary file that is previewed and
 * then deleted. A result of 0 also covers the cases where nothing was printed; any other code has
 * already been shown to the user through the view. Printer, printer name, folder and session are
 * those taken at construction.
 */
#include "purchases/receipts/wydrukdokprzych.h"

#include "db/session/mainodac.h"
#include "fuel/korstpal.h"
#include "fuel/pndruk.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/vorbenk.h"
#include "printouts/pz.h"

#include <QFile>

namespace vask::purchases {

namespace {

constexpr int kTypDokPN = 19;

QString bladWydruku(int kod, const TTemplatePrinter *tp)
{
    return WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod), tp);
}

} // namespace

void IWidokWydrukuPrzych::Informacja(const QString &tekst)
{
    prompt().message(Okno(), Prompt::Information, QStringLiteral("Komunikat"), tekst, Prompt::Ok);
}

TSrodowiskoWydrukuPrzych ProgramoweSrodowiskoWydrukuPrzych()
{
    TSrodowiskoWydrukuPrzych e;
    e.Drukarka = TemplatePrinter();
    if (IPrinterSetup *p = PrinterSetup())
        e.NazwaDrukarki = p->ReportPrinterName();
    e.FolderTymczasowy = PrintTempDir();
    // Without the main data module the session stays a default-constructed, invalid QSqlDatabase;
    // likewise the printer name stays empty when there is no printer setup.
    if (db::dmMainODAC)
        e.Sesja = db::dmMainODAC->GetSession();
    return e;
}

TWydrukDokPrzych::TWydrukDokPrzych(IWidokWydrukuPrzych &widok, TSrodowiskoWydrukuPrzych srodowisko)
    : m_widok(widok), m_env(std::move(srodowisko))
{
}

// The range check turns every type outside 0 to 2 into template 0, which DrukujDokument takes as
// "print nothing". For a PN the type is ignored.
quint16 TWydrukDokPrzych::SzablonDokumentu(int typDok, int typWydruku)
{
    if (typDok == kTypDokPN)
        return fuel::kSzablonPN;
    return typWydruku >= 0 && typWydruku <= 2 ? printouts::SzablonPZDlaTypu(typWydruku) : 0;
}

int TWydrukDokPrzych::DrukujDokument(qint32 id, int typDok, bool ponowny)
{
    TTemplatePrinter *tp = m_env.Drukarka;
    if (!tp)
        return 0;
    const quint16 szablon = SzablonDokumentu(typDok, typDok == kTypDokPN ? 0 : m_widok.WybierzTypWydruku());
    if (szablon == 0)
        return 0;
    int kod = 0;
    if (szablon == fuel::kSzablonPN) {
        fuel::RegisterWydrukPN();
        fuel::TWydrukPNParams p{id, m_env.Sesja};
        kod = tp->WinPrint(szablon, &p, 1, m_env.NazwaDrukarki, QStringLiteral("PZ"), new TPrintDataSource(5));
    } else {
        kod = printouts::DrukujPZ(*tp, szablon, id, m_env.NazwaDrukarki, ponowny);
    }
    if (kod != 0)
        m_widok.Informacja(bladWydruku(kod, tp));
    return kod;
}

int TWydrukDokPrzych::PodgladDokumentu(qint32 id, int typDok)
{
    if (!m_env.Drukarka)
        return 0;
    if (typDok == kTypDokPN) {
        fuel::RegisterWydrukPN();
        fuel::TWydrukPNParams p{id, m_env.Sesja};
        return podglad(fuel::kSzablonPN, &p, QStringLiteral("Dokument przyjęcia"));
    }
    printouts::TParamWydrukuPZ p{id, 1, WydrukPodgladuPZ};
    return podglad(WydrukPodgladuPZ, &p, QStringLiteral("Dokument przyjęcia"));
}

// Uses the printer without a null check, so callers must test it first; both do so on the left of
// their ||. The template counts as present if either the factory knows it or it is registered as a
// temporary one.
bool TWydrukDokPrzych::jestWzorzecKorekty()
{
    // The print engine would answer "no such template" with a bare code;
    // the user is told what is missing instead.
    const TTemplateFactory *f = m_env.Drukarka->Factory();
    if ((f && f->Knows(WydrukKorektyPZ)) || IsPrintTempRegistered(WydrukKorektyPZ))
        return true;
    m_widok.Informacja(QStringLiteral("Wydruk korekty dokumentu przychodu nie jest dostępny w tej wersji programu."));
    return false;
}

int TWydrukDokPrzych::DrukujKorekte(qint32 id)
{
    TTemplatePrinter *tp = m_env.Drukarka;
    // The missing template has been reported by then, and the caller gets the same 0 as after a
    // successful print.
    if (!tp || !jestWzorzecKorekty())
        return 0;
    // The preview's mark (block 666) belongs on the screen, not on paper.
    TParamWydrukuKorPZ p{id, 0};
    const int kod = tp->WinPrint(WydrukKorektyPZ, &p, 1, m_env.NazwaDrukarki, QStringLiteral("Korekta PZ"),
                                 new TPrintDataSource(5));
    if (kod != 0)
        m_widok.Informacja(bladWydruku(kod, tp));
    return kod;
}

int TWydrukDokPrzych::PodgladKorekty(qint32 id)
{
    if (!m_env.Drukarka || !jestWzorzecKorekty())
        return 0;
    TParamWydrukuKorPZ p{id, 1};
    // A price correction is titled as a quantity one.
    return podglad(WydrukKorektyPZ, &p, QStringLiteral("Korekta ilościowa PZ"));
}

// Needs a non-null printer, which both callers check. The record travels as void*, so nothing
// verifies that it fits the template; each caller must pair the two correctly.
int TWydrukDokPrzych::podglad(quint16 szablon, void *rekord, const QString &tytul)
{
    QString plik = UniqueFileName(m_env.FolderTymczasowy, QStringLiteral(".PRT"));
    const int kod = m_env.Drukarka->PrintToFile(szablon, rekord, plik, m_env.NazwaDrukarki);
    if (kod != 0) {
        // The file stays for whoever looks into the failure.
        m_widok.Informacja(WithPrintReason(QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod), m_env.Drukarka));
        return kod;
    }
    // The preview returns only once it is closed, which is why the file can be removed on the next
    // line; a view that returned earlier would lose its file.
    m_widok.PokazPodglad(tytul, plik);
    QFile::remove(plik);
    return 0;
}

} // namespace vask::purchases
