/*
 * Reads a delivery into m_dostawa and hands its rows to a receipt form once they pass the checks.
 * Both reading methods go through wczytaj, which empties the row list, parses the file and turns
 * an exception into a message and a false result. ZapiszPozycje may then change single rows, and
 * Zatwierdz copies the list into the form. The unit switch and the last chosen path are kept
 * between reads, so flipping the switch can repeat the read.
 */
#include "purchases/edelivery/elekdostlogika.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "purchases/receipts/elekdostawa.h"

#include <QDir>
#include <QFileInfo>

namespace vask::purchases {
namespace {

const QString kDok = QStringLiteral("Dokumenty");

// Without a settings store the default is the answer, so callers need no null check of their own.
bool ustawienie(TRegAccess *g, const char *nazwa, bool domyslnie)
{
    return g ? g->ReadBool(kDok, QLatin1String(nazwa), domyslnie) : domyslnie;
}

} // namespace

// m_dostawa is built from m_global, not from the argument, so it gets the program's settings when
// 'global' is null. This relies on m_global being declared before m_dostawa in the class.
TElekDostLogika::TElekDostLogika(const QSqlDatabase &db, TRegAccess *global, PromptParent parent)
    : m_global(global ? global : GlobalRegAccess()), m_parent(parent), m_dostawa(db, m_global, parent)
{
    m_przelicznik = ustawienie(m_global, "DostawaElektronicznaPrzelicznikMiar", false);
    m_dostawa.PominNieznanePT = ustawienie(m_global, "DostawaElektronicznaPominNieznanePT", false);
    m_dostawa.PominCeneSprzedazyBrutto = ustawienie(m_global, "DostawaElektronicznaPominCeneSprzedazy", true);
    m_dostawa.ZastosujPrzelicznikMiar = m_przelicznik;
}

QString TElekDostLogika::Folder() const
{
    const QString f =
        m_global ? m_global->ReadString(kDok, QStringLiteral("DostawaElektronicznaSciezka"), QString()) : QString();
    return f.isEmpty() ? QStringLiteral(".") : f;
}

// The read is repeated because the switch acts while a file is being read, not on rows already in
// the list. Edits made through ZapiszPozycje are lost with the old rows.
void TElekDostLogika::UstawPrzelicznik(bool on)
{
    m_przelicznik = on;
    if (!m_ostatniPlik.isEmpty())
        WczytajZPliku(m_ostatniPlik);
}

bool TElekDostLogika::WczytajZPliku(const QString &path)
{
    // Remembered before the read, so a file that failed is tried again when the unit switch
    // changes.
    m_ostatniPlik = path;
    if (m_global) {
        QString folder = QFileInfo(path).absolutePath();
        // The size condition keeps a bare "/" from being cut down to an empty path.
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
            folder.chop(1);
        m_global->WriteString(kDok, QStringLiteral("DostawaElektronicznaSciezka"), QDir::toNativeSeparators(folder));
    }
    m_cenyWidoczne = true;
    return wczytaj(path);
}

// The path is not put in m_ostatniPlik and the stored folder stays as it was, so a later change of
// the unit switch does not read the collector's file again.
bool TElekDostLogika::WczytajZKolektora(const QString &plik)
{
    const bool ok = wczytaj(plik);
    m_cenyWidoczne = false;
    return ok;
}

bool TElekDostLogika::wczytaj(const QString &path)
{
    m_dostawa.ZastosujPrzelicznikMiar = m_przelicznik;
    // Cleared before parsing, so a failed read does not leave the previous file's rows ready for
    // acceptance.
    m_dostawa.vtElekDost.clear();
    bool ok = false;
    try {
        ok = m_dostawa.WczytajPlik(path);
    } catch (const std::exception &e) {
        TStackTrace::LogWarrning(QStringLiteral("TElekDostLogika::wczytaj"), QString::fromUtf8(e.what()));
        prompt().message(m_parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // The switch is stored after a failed read too; the constructor picks it up next time.
    if (m_global)
        m_global->WriteBool(kDok, QStringLiteral("DostawaElektronicznaPrzelicznikMiar"), m_przelicznik);
    return ok;
}

// The four values are stored as given: the net value is not recalculated from quantity and price,
// so the caller has to pass a matching one. A row outside the list is ignored.
void TElekDostLogika::ZapiszPozycje(int row, Currency ilosc, Currency cenaZak, Currency wartosc, Currency cenaSprz)
{
    if (row < 0 || row >= m_dostawa.vtElekDost.size())
        return;
    TPozElekDost &p = m_dostawa.vtElekDost[row];
    p.ILOSC = ilosc;
    p.CENAZAKNETTO = cenaZak;
    p.WARTOSCNETTO = wartosc;
    p.CENASPRZBRUTTO = cenaSprz;
}

bool TElekDostLogika::Zatwierdz(IFormaDostawy &forma)
{
    m_rodzaj = tedZPliku;
    const auto &poz = m_dostawa.vtElekDost;
    // The setting is read afresh here, while m_dostawa keeps the value it got in the constructor.
    // When it is on, unknown and deleted articles do not stop the acceptance.
    if (!ustawienie(m_global, "DostawaElektronicznaPominNieznanePT", false)
        && (m_dostawa.IloscPozycjiTowarowych(QStringLiteral("Brak")) > 0
            || m_dostawa.IloscPozycjiTowarowych(QStringLiteral("Usunięty")) > 0)) {
        prompt().message(m_parent, Prompt::Warning, QStringLiteral("Informacja"),
                         QStringLiteral("Zamówienie zawiera nieznane towary i nie może zostać zatwierdzone. Dodaj do "
                                        "kartoteki wszystkie brakujące towary przed rozpoczęciem dostawy "
                                        "elektronicznej."),
                         Prompt::Ok);
        return false;
    }
    // The question appears only when such rows exist, and every answer other than Yes keeps the
    // dialog open. Nothing has reached the form by then, so refusing needs no undoing.
    if (m_dostawa.IloscPozycjiTowarowych(QStringLiteral("Zła miara")) > 0
        && prompt().message(m_parent, Prompt::Warning, QStringLiteral("Uwaga"),
                            QStringLiteral("Zamówienie zawiera towary z niepoprawnie rozpoznaną miarą. Jeśli "
                                           "zastosowanie przelicznika zależności miar nie rozwiązuje problemu i masz "
                                           "pewność, że tak powinno być, to możesz zignorować to ostrzeżenie.\n\n"
                                           "Czy chcesz kontynuować dostawę?"),
                            Prompt::Yes | Prompt::No)
               != Prompt::Yes)
        return false;
    for (const TPozElekDost &p : poz)
        forma.DodajPozElektr(p.IDPOZTOW, p.KODKRESKOWY, p.ILOSC, p.CENAZAKNETTO, p.WARTOSCNETTO, p.CENASPRZBRUTTO);
    forma.Odswiez();
    return true;
}

} // namespace vask::purchases
