/*
 * Brings a document from one of two outside systems into a receipt form. The calls run in order:
 * UstawZrodlo fixes the source, Szukaj connects and lists documents, Pobierz fetches the positions
 * of one of them, and Zatwierdz passes them on. m_pozycje tells which stage is active: false while
 * the document list is worked on, true once positions are loaded. Przypisz, ZapiszEdycje and Usun
 * change the loaded rows and then call pasy, which renews the warning state that Kolor partly
 * relies on.
 */
#include "purchases/edelivery/importlogika.h"

#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "purchases/receipts/elekdostawa.h"

#include <algorithm>
#include <numeric>

namespace vask::purchases {

TImportBezposredni::TImportBezposredni(QSqlDatabase db, TRegAccess *stacja, TPolaczCentrale centrala,
                                       PromptParent parent)
    : m_db(std::move(db)), m_stacja(stacja), m_centrala(std::move(centrala)), m_parent(parent),
      m_dokumenty(QStringLiteral("qrySzukajDok"))
{
}

TImportBezposredni::~TImportBezposredni() = default;

// Only the first valid choice counts: after ziWFMag, a later ziStudioSystem is ignored. Szukaj
// builds its module once for the chosen source, so a change afterwards would leave m_zrodlo and
// m_modul disagreeing.
void TImportBezposredni::UstawZrodlo(int item)
{
    if (m_zrodlo == ziBrak && (item == ziWFMag || item == ziStudioSystem))
        m_zrodlo = item;
}

QString TImportBezposredni::tytul() const
{
    return m_zrodlo == ziStudioSystem ? QStringLiteral("Pobieranie dokumentu") : QStringLiteral("Pobieranie dokumentu z Wf-Mag");
}

// False covers a refused number, a failed connection and an empty result; only the connection
// failures show a message. The number needs at least two characters after trimming, so " 7 " is
// refused and "12" is searched for.
bool TImportBezposredni::Szukaj(const QString &numer)
{
    const QString nr = numer.trimmed();
    if (m_zrodlo == ziBrak || nr.size() <= 1)
        return false;
    QString blad;
    // The callback fills 'blad' with the reason that the message below shows. An unset callback
    // counts as a failed connection with no reason given.
    TRegAccess *centrala = m_centrala ? m_centrala(blad) : nullptr;
    if (!centrala) {
        prompt().message(m_parent, Prompt::Critical, QStringLiteral("Uwaga"),
                         QStringLiteral("Błąd połączenia z Centrtalą.  ") + blad, Prompt::Ok);
        return false;
    }
    m_brak = m_rozne = false;
    // The module is made on the first search and reused by later ones. m_modul owns it, while m_ss
    // or m_wf is a plain pointer to the same object under its own type; just one of them is set,
    // and the rest of the class tells the source by it.
    if (!m_modul) {
        std::unique_ptr<db::OutsideSql> zewn = NowePolaczenie ? NowePolaczenie() : nullptr;
        if (m_zrodlo == ziStudioSystem) {
            auto ss = std::make_unique<TImpDokzSS>(m_db, centrala, m_stacja, std::move(zewn), Dialekt);
            m_ss = ss.get();
            m_modul = std::move(ss);
        } else {
            auto wf = std::make_unique<TImpDokzWFMag>(m_db, centrala, m_stacja, std::move(zewn), Dialekt);
            m_wf = wf.get();
            m_modul = std::move(wf);
        }
    }
    // Connects on every search, since Pobierz closes the connections after fetching.
    const bool polaczony = m_ss ? m_ss->ConnectToSS() : m_wf->ConnectToWFMAG();
    if (!polaczony) {
        prompt().message(m_parent, Prompt::Critical, QStringLiteral("Uwaga"),
                         (m_ss ? QStringLiteral("Błąd połączenia z bazą Studio System. ")
                               : QStringLiteral("Błąd połączenia z bazą Wf-Mag.  "))
                             + m_modul->ErrorMsg,
                         Prompt::Ok);
        return false;
    }
    m_dokumenty = m_ss ? m_ss->SzukajDokumentu(nr.toUpper()) : m_wf->SzukajDokumentu(nr.toUpper());
    // Returns to the document list: positions fetched earlier can no longer be edited or accepted
    // until Pobierz runs again.
    m_pozycje = false;
    return m_dokumenty.RecordCount() > 0;
}

// Works only from the document list, so a second fetch needs a new Szukaj first. 'krok' is an
// optional progress callback, called only for Studio System.
bool TImportBezposredni::Pobierz(int wiersz, IFormaDostawy &forma, const std::function<void(const QString &)> &krok)
{
    if (!m_modul || m_pozycje || wiersz < 0 || wiersz >= m_dokumenty.RecordCount())
        return false;
    m_dokumenty.SetRecNo(wiersz);
    const auto pole = [this](const char *f) { return m_dokumenty.FieldValue(m_dokumenty.FieldIndex(QLatin1String(f))); };
    const QString numer = pole("NUMER").toString();
    // Set before the fetch, so the form keeps this number even when fetching fails. Zatwierdz
    // reads it back from there.
    forma.UstawNrDokZak(numer);
    bool ok = false;
    if (m_ss) {
        if (krok)
            krok(QStringLiteral("."));
        ok = m_ss->PobierzPozycje(pole("ID_DOK_MAGAZYNOWEGO").toString(), pole("GRUPA_CENOWA").toString());
        if (krok)
            krok(QStringLiteral(".."));
        // A date that does not read is left out.
        const QDate data = pole("DATA").toDate();
        if (data.isValid())
            forma.UstawDateWyst(data);
        if (krok)
            krok(QStringLiteral("..."));
    } else {
        ok = m_wf->PobierzPozycje(pole("ID_DOK_MAGAZYNOWEGO").toLongLong());
    }
    // Closed before the result is looked at, so a failed fetch does not leave the connections
    // open.
    m_modul->CloseConnections();
    if (!ok)
        return false;
    m_pozycje = true;
    pasy();
    return true;
}

// Has to follow every change of the rows. Without it m_dupIDs would stay as it was before the
// change, and Kolor would go on marking a price conflict already settled, or miss a new one.
void TImportBezposredni::pasy()
{
    m_brak = m_modul->CzySaNieprzypisanePT();
    m_rozne = m_modul->CzySaRozneCenyTychSamychPT(m_dupIDs);
    m_ceny = m_modul->CzySaCenyZakupuSaWieksze();
}

QString TImportBezposredni::Informacja() const
{
    if (!m_modul || !m_pozycje)
        return {};
    QString t;
    if (m_ss)
        t = QStringLiteral("Ilość poz: %1  ").arg(m_ss->IloscPoz());
    return t + QStringLiteral("Wartość brutto: ")
           + numtext::formatCurrency(m_modul->ObliczWartoscBruttoSprzed(), QStringLiteral(",0.00"))
           + QStringLiteral("   Wartość netto zakupu: ")
           + numtext::formatCurrency(m_modul->ObliczWartoscNettoZakupu(), QStringLiteral(",0.00"));
}

// Links a fetched row to the station's own article. The name is cut to 30 characters; Zatwierdz
// sorts by this stored name and transfers only rows whose id is above 0.
void TImportBezposredni::Przypisz(int wiersz, qint32 PozTowID, const QString &nazwa)
{
    if (!m_modul || !m_pozycje || wiersz < 0 || wiersz >= m_modul->Pozycje().RecordCount())
        return;
    db::TMemDataSet &vt = m_modul->Pozycje();
    vt.SetRecNo(wiersz);
    vt.SetState(db::TDumpDataSet::dsEdit);
    vt.SetFieldValue(vt.FieldIndex(QStringLiteral("VASK_NAZWA")), nazwa.left(30));
    vt.SetFieldValue(vt.FieldIndex(QStringLiteral("VASK_POZTOWID")), PozTowID);
    vt.SetState(db::TDumpDataSet::dsBrowse);
    pasy();
}

// More than a query: a row with no article brings up a message, while a row out of range is
// refused silently. Call it when the user is about to edit, not while painting.
bool TImportBezposredni::MoznaEdytowac(int wiersz)
{
    if (!m_modul || !m_pozycje || wiersz < 0 || wiersz >= m_modul->Pozycje().RecordCount())
        return false;
    if (m_modul->Pole(wiersz, QStringLiteral("VASK_POZTOWID")).toInt() > 0)
        return true;
    prompt().message(m_parent, Prompt::Warning, QStringLiteral("Uwaga"), QStringLiteral("Przypisz pozycje do artykułu."),
                     Prompt::Ok);
    return false;
}

void TImportBezposredni::ZapiszEdycje(int wiersz, Currency ilosc, Currency cenaSprz, Currency cenaZakNetto)
{
    // MoznaEdytowac also checks that the module and the row exist, so the code below can use both.
    // A quantity or sale price of 0 or less drops the whole edit, with no field changed.
    if (!MoznaEdytowac(wiersz) || ilosc <= Currency() || cenaSprz <= Currency())
        return;
    db::TMemDataSet &vt = m_modul->Pozycje();
    vt.SetRecNo(wiersz);
    vt.SetState(db::TDumpDataSet::dsEdit);
    vt.SetFieldValue(vt.FieldIndex(QStringLiteral("ILOSC")), QVariant::fromValue(ilosc));
    vt.SetFieldValue(vt.FieldIndex(QStringLiteral("CENA_BRUTTO_ZA_SZT")), QVariant::fromValue(cenaSprz));
    vt.SetFieldValue(vt.FieldIndex(QStringLiteral("ZAKUP_CENA_NETTO")), QVariant::fromValue(cenaZakNetto));
    if (m_wf) {
        // The rate in hundredths of a percent.
        const qint32 vat = m_modul->PTvatProc(m_modul->Pole(wiersz, QStringLiteral("VASK_POZTOWID")).toInt());
        // Keeps the gross purchase price in step with the edited net one, as Kolor compares the
        // gross with the sale price. With a rate of 2300 (23%), a net price of 10.00 gives 10.00 +
        // 10.00 * 2300 / 10000 = 12.30.
        const Currency brutto = cenaZakNetto + cenaZakNetto.mulDiv(Currency::fromInt(vat), Currency::fromInt(10000), 4);
        vt.SetFieldValue(vt.FieldIndex(QStringLiteral("ZAKUP_CENA_BRUTTO")), QVariant::fromValue(brutto));
    }
    vt.SetState(db::TDumpDataSet::dsBrowse);
    pasy();
}

void TImportBezposredni::Usun(int wiersz)
{
    if (!m_modul || !m_pozycje)
        return;
    m_modul->Pozycje().RemoveRow(wiersz);
    // Removing a row can end a price conflict between rows of the same article, so the flags and
    // m_dupIDs are worked out again.
    pasy();
}

// The first matching case decides the colour: a row whose article is in m_dupIDs is blue even if
// its purchase price is also too high. An empty string means no special colour.
QString TImportBezposredni::Kolor(int wiersz) const
{
    if (!m_modul)
        return {};
    if (!m_pozycje) {
        // Studio System's notes already on a receipt.
        if (!m_ss || wiersz < 0 || wiersz >= m_dokumenty.RecordCount())
            return {};
        // SetRecNo moves the data set's current row, which a const method may not do directly. The
        // moved cursor does no harm to Pobierz, which selects its own row before reading fields.
        auto &d = const_cast<db::TMemDataSet &>(m_dokumenty);
        d.SetRecNo(wiersz);
        return m_ss->CzyJestPZ(d.FieldValue(d.FieldIndex(QStringLiteral("NUMER"))).toString()) ? QStringLiteral("#FF7777")
                                                                                                : QString();
    }
    // Rows that Przenoszona rejects stay uncoloured; Zatwierdz leaves them out as well.
    if (wiersz < 0 || wiersz >= m_modul->Pozycje().RecordCount() || !m_modul->Przenoszona(wiersz))
        return {};
    const qint32 id = m_modul->Pole(wiersz, QStringLiteral("VASK_POZTOWID")).toInt();
    // m_dupIDs holds the ids as text, hence the conversion before the lookup.
    if (id > 0 && m_dupIDs.contains(QString::number(id)))
        return QStringLiteral("#7777FF");
    // Applies to Wf-Mag rows only, and only when the gross purchase price is strictly higher;
    // equal prices are not marked.
    if (m_wf && id > 0
        && m_modul->Kwota(wiersz, QStringLiteral("ZAKUP_CENA_BRUTTO"))
               > m_modul->Kwota(wiersz, QStringLiteral("CENA_BRUTTO_ZA_SZT")))
        return QStringLiteral("#FF5500");
    return id > 0 ? QString() : QStringLiteral("#FF7777");
}

// All checks come before the first row is added, so a refusal leaves the form's positions
// untouched. False means nothing was transferred.
bool TImportBezposredni::Zatwierdz(IFormaDostawy &forma)
{
    if (forma.MaPozycje()) {
        prompt().message(m_parent, Prompt::Warning, QStringLiteral("Pobieranie dokumentu z Wf-Mag"),
                         QStringLiteral("PZ zawiera już pozycje."), Prompt::Ok);
        return false;
    }
    // Set before the remaining checks, so the kind is recorded even if one of them refuses the
    // transfer.
    m_rodzaj = m_zrodlo == ziStudioSystem ? tedSoftwareStudio : tedWFMag;
    if (!m_modul || !m_pozycje) {
        prompt().message(m_parent, Prompt::Warning, QStringLiteral("Uwaga"), QStringLiteral("Pobierz pozycje dokumentu"),
                         Prompt::Ok);
        return false;
    }
    const QString nr = forma.NrDokZak();
    if (m_modul->CzyJestPZ(nr)
        && prompt().message(m_parent, Prompt::Question, QStringLiteral("Pobieranie dokumentu z Wf-Mag"),
                            QStringLiteral("Dokument: ") + nr
                                + QStringLiteral(" jest już przyjęty na magazyn. Czy pomimo tego chcesz przepisać "
                                                 "pozycje do PZ ?"),
                            Prompt::Yes | Prompt::No)
               != Prompt::Yes)
        return false;
    // Asked of the module again instead of using m_ceny. Unlike the question about a document
    // already received, this cannot be overridden: the prices have to be corrected first.
    if (m_modul->CzySaCenyZakupuSaWieksze()) {
        prompt().message(m_parent, Prompt::Warning, tytul(), QStringLiteral("Cena zakupu jest większa niż cena sprzedaży ! "),
                         Prompt::Ok);
        return false;
    }
    // Read from the station's settings and only for Studio System. When on, each row goes over
    // with a sale price of 0 in place of the document's price.
    const bool bezCenySS =
        m_ss && m_stacja
        && m_stacja->ReadBool(QStringLiteral("Dokumenty"),
                              QStringLiteral("DostawaElektronicznaSoftwareStudioPominCeneSprzedazy"), false);
    const db::TMemDataSet &vt = m_modul->Pozycje();
    // Row numbers are sorted, not the rows themselves, so the data set keeps the order the user
    // sees.
    QList<int> kolejnosc(vt.RecordCount());
    std::iota(kolejnosc.begin(), kolejnosc.end(), 0);
    // By the station's names, last first.
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [this](int a, int b) {
        return m_modul->Pole(a, QStringLiteral("VASK_NAZWA")).toString()
               > m_modul->Pole(b, QStringLiteral("VASK_NAZWA")).toString();
    });
    for (int r : kolejnosc) {
        const qint32 id = m_modul->Pole(r, QStringLiteral("VASK_POZTOWID")).toInt();
        // Rows without an article are left out with no message, so the form may get fewer
        // positions than the document has.
        if (id <= 0 || !m_modul->Przenoszona(r))
            continue;
        const Currency ilosc = m_modul->Kwota(r, QStringLiteral("ILOSC"));
        const Currency cena = m_modul->Kwota(r, QStringLiteral("ZAKUP_CENA_NETTO"));
        // The net value is worked out here from quantity and net price, to two decimals: 3 at
        // 1.2345 is 3.7035 and goes over as 3.70.
        forma.DodajPozElektr(id, m_modul->Pole(r, QStringLiteral("KOD_KRESKOWY")).toString(), ilosc, cena,
                             ilosc.multipliedBy(cena, 2),
                             bezCenySS ? Currency() : m_modul->Kwota(r, QStringLiteral("CENA_BRUTTO_ZA_SZT")));
    }
    forma.Odswiez();
    return true;
}

} // namespace vask::purchases
