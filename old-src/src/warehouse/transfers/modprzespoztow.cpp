/*
 * Builds and confirms a list of moved goods on top of the stock movement engine. A position stores
 * the stock now (Jest) and the stock to be (MaByc), and the moved quantity is the difference
 * between them. UruchomPrzesuniecie starts the engine and loads the settings. Positions then come
 * from the dialogs, a scanned code, a transfer file or the collector, and these ways meet in
 * DodajPozycjeMM. ZatwierdzPrzesuniecie checks the list and passes it to the engine's write.
 * m_stanMM tells the scanner handling which dialog is open.
 */
#include "warehouse/transfers/modprzespoztow.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/session/checktime4documents.h"
#include "db/sql/sqlquery.h"
#include "purchases/edelivery/dmelekdost.h"
#include "core/ui/numericeditlogic.h"

namespace vask::warehouse {
namespace {

const QString kDok = QStringLiteral("Dokumenty");

// Positions hold prices in whole grosze, rounded half up: 12.345 zł has raw 123450, which gives
// 1234.5 and becomes 1235.
qint32 groszeZ(Currency zl)
{
    return qint32(RoundHalfUpRatio(__int128(zl.raw()) * 100, Currency::kScale));
}

// The way back to złoty: 1234 grosze become 12.3400.
Currency zlZ(qint32 grosze)
{
    return RoundDecRatio(4, grosze, 100);
}

} // namespace

std::optional<QString> ProponujNrReferencyjny(const QString &ostatni)
{
    if (ostatni.isEmpty())
        return std::nullopt;
    QStringList czesci = ostatni.split(QLatin1Char('/'));
    bool ok = false;
    const qint64 nr = czesci.first().trimmed().toLongLong(&ok);
    // Leading zeros are lost and a first part that is no number restarts at 1: "007/A" gives "8/A"
    // and "MM/5" gives "1/5".
    czesci.first() = QString::number((ok ? nr : 0) + 1);
    return czesci.join(QLatin1Char('/'));
}

TModPrzesPozTow::TModPrzesPozTow(TTrybPrzesuniecia tryb, TKorStMagSrodowisko srodowisko)
    : TModKorStMag(std::move(srodowisko)), m_tryb(tryb)
{
}

void TModPrzesPozTow::UruchomPrzesuniecie()
{
    if (TRegAccess *g = GlobalRegAccess()) {
        // Settings that do not exist yet are written as false. Without a global settings store the
        // fields keep their defaults.
        for (const char *nazwa : {"MMplusWymagaCenySprzed", "DostawaElektronicznaMMCenaSprzedazyNettoJakoCenaZakupu"})
            if (!g->ValueExists(kDok, QLatin1String(nazwa)))
                g->WriteBool(kDok, QLatin1String(nazwa), false);
        MMplusWymagaCenySprzed = g->ReadBool(kDok, QStringLiteral("MMplusWymagaCenySprzed"), false);
        MMWymagaWyboruMagazynu = g->ReadBool(kDok, QStringLiteral("MMWymagaWyboruMagazynu"), false);
    }
    Uruchom();
    // Set after Uruchom(), so these values stand whatever the start has put there.
    TypTransakcjiRozch = QStringLiteral("IW");
    TypTransakcjiPrzych = QStringLiteral("IP");
    RodzajRozch.clear();
    RodzajPrzych.clear();
}

// Turns a moved quantity into the target stock: with 5 in stock, receiving 3 gives 8, issuing 3
// gives 2, and issuing 8 gives 0, so only 5 are moved.
void TModPrzesPozTow::ustawMaByc(TKorPoz &p, Currency ilosc) const
{
    if (Przyjecie())
        p.Rec.MaByc = p.Rec.Jest + ilosc;
    else
        // An issue never takes more than the stock.
        p.Rec.MaByc = p.Rec.Jest > ilosc ? p.Rec.Jest - ilosc : Currency();
}

bool TModPrzesPozTow::dialogCen(TKorPoz &p)
{
    return pytanieOCeny(p, m_tryb == TTrybPrzesuniecia::MMPlus && MMplusWymagaCenySprzed);
}

// From a file the article is not asked for, and a missing or non-positive quantity stays zero and
// is refused further down. By hand 'ilosc' is ignored, because the position dialog supplies the
// quantity.
bool TModPrzesPozTow::DodajPozycjeMM(qint32 PozTowID, bool zPliku, bool edycjaCen, std::optional<Currency> cenaZakupu,
                                     bool dialog, std::optional<Currency> ilosc)
{
    Currency przesuwana;
    qint32 towar = PozTowID;
    if (zPliku) {
        if (ilosc && *ilosc > Currency())
            przesuwana = *ilosc;
    } else {
        if (!ui())
            return false;
        bool edytuj = false;
        // A code scanned while the chooser is open comes in through OdczytanoKodMM, which reads
        // this state and moves the selection instead of adding a position.
        m_stanMM = 2;
        towar = ui()->WybierzArtykul(PozTowID, edytuj);
        m_stanMM = 1;
    }
    if (towar == 0)
        return false;
    TKorPoz p = NowaPozycja(towar, Currency());
    p.Rec.UstawCeny = true;
    if (cenaZakupu)
        p.Rec.CenaZakPN = groszeZ(*cenaZakupu);
    if (!zPliku) {
        TPrzesPozTowDane d;
        d.Nazwa = p.Rec.Nazwa;
        d.DecNum = p.Rec.DecNum;
        d.Jest = p.Rec.Jest;
        d.EdycjaCen = edycjaCen;
        d.VATProcent = p.VATProcent;
        d.CenaZakupu = zlZ(p.Rec.CenaZakPN);
        d.CenaBrutto = zlZ(p.Rec.CenaSprzPN);
        // In state 3 a scanned code leaves the list and the chooser alone.
        m_stanMM = 3;
        const bool ok = m_pozUI && m_pozUI->EdytujPozycje(d);
        m_stanMM = 1;
        if (!ok)
            return false;
        przesuwana = d.Ilosc;
        if (edycjaCen)
            p.Rec.CenaSprzPN = groszeZ(d.CenaBrutto);
    }
    if (przesuwana <= Currency())
        return false;
    ustawMaByc(p, przesuwana);
    if (Przyjecie()) {
        const Currency roznica = p.Rec.MaByc - p.Rec.Jest;
        // Purchase value of the received quantity: 3 pieces at 1250 grosze give 30000 * 1250 /
        // 1000000 = 37.5000 zł. The product is formed in 128 bits so that it does not overflow.
        p.ZakupNetto = RoundDecRatio(4, __int128(roznica.raw()) * p.Rec.CenaZakPN, __int128(100) * Currency::kScale);
        if (dialog && !dialogCen(p))
            return false;
    }
    // An issue of goods with no stock ends with MaByc equal to Jest. Such a file row is dropped,
    // as it would move nothing.
    if (zPliku && p.Rec.MaByc == p.Rec.Jest)
        return false;
    Dodaj(p);
    return true;
}

void TModPrzesPozTow::EdytujPozycjeMM(int index, bool edycjaCen, bool zPliku)
{
    if (index < 0 || index >= Pozycje().Count() || !m_pozUI)
        return;
    TKorPoz &p = Pozycje().At(index);
    // The absolute difference gives the moved quantity for issues and receipts alike.
    const Currency q0 = p.Rec.Jest > p.Rec.MaByc ? p.Rec.Jest - p.Rec.MaByc : p.Rec.MaByc - p.Rec.Jest;
    TPrzesPozTowDane d;
    d.Nazwa = p.Rec.Nazwa;
    d.DecNum = p.Rec.DecNum;
    d.Jest = p.Rec.Jest;
    d.Ilosc = q0;
    d.EdycjaCen = edycjaCen;
    d.VATProcent = p.VATProcent;
    d.CenaZakupu = zlZ(p.Rec.CenaZakPN);
    d.CenaBrutto = zlZ(p.Rec.CenaSprzPN);
    // p refers into the list, and in state 3 a scanned code adds no position while the dialog is
    // open.
    m_stanMM = 3;
    const bool ok = m_pozUI->EdytujPozycje(d);
    m_stanMM = 1;
    if (!ok)
        return;
    p.Rec.CenaSprzPN = groszeZ(d.CenaBrutto);
    ustawMaByc(p, d.Ilosc);
    if (Przyjecie() && !zPliku) {
        // The purchase value is scaled with the quantity, not computed anew from the price: 37.50
        // for 3 pieces becomes 62.50 for 5. The test for zero avoids a division by zero.
        p.ZakupNetto = q0 == Currency() ? Currency()
                                         : RoundDecRatio(4, __int128(p.ZakupNetto.raw()) * d.Ilosc.raw(),
                                                         __int128(q0.raw()) * Currency::kScale);
        // A cancelled price dialog keeps the position as it now is.
        dialogCen(p);
    }
}

bool TModPrzesPozTow::UsunPozycjeMM(int index)
{
    if (index < 0 || index >= Pozycje().Count())
        return false;
    // EdytujPozycjeMM accepts a quantity of zero, which is the way out that the message names.
    if (IleWystapien(Pozycje().At(index).Rec.PozTowID) > 1) {
        informacja(QStringLiteral("Dla artykułu, który występuje w kilku pozycjach usuwanie jest niedostępne. "
                                  "Wyzeruj artykuł poprzez edycję ilości."));
        return false;
    }
    UsunPozycje(index);
    return true;
}

void TModPrzesPozTow::UstawDaneDokumentu(const QString &nrRef, qint32 oddzialID)
{
    // The cut to 20 characters matches the length of the window's field.
    NrDecyzji = nrRef.trimmed().left(20);
    RodzajRozch = m_tryb == TTrybPrzesuniecia::MMMinus ? QStringLiteral("MI") : QString();
    RodzajPrzych = m_tryb == TTrybPrzesuniecia::MMPlus ? QStringLiteral("PL") : QString();
    OddzialMagazynID = oddzialID > 0 ? oddzialID : 0;
}

bool TModPrzesPozTow::ZatwierdzPrzesuniecie(const QString &nrStacji, bool stacjaWymagana, const QString &nrRef,
                                            qint32 oddzialID, bool wymagaOddzialu, bool cenySprzedazy)
{
    // Cleared first, so that BrakOddzialu() speaks of this call alone.
    m_brakOddzialu = false;
    const TKorStMagSrodowisko &s = srodowisko();
    // The environment may supply its own clock and time check; otherwise the system clock and
    // CheckTime4Documents are used.
    const QDateTime teraz = (s.Zegar ? *s.Zegar : systemClock()).now();
    if (!(s.CzasDokumentow ? s.CzasDokumentow(teraz) : CheckTime4Documents(teraz, Sesja(), GlobalRegAccess()))) {
        informacja(QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
        return false;
    }
    if (!PNZerowaCenaZakupu() && BrakCenyZakupu()) {
        informacja(QStringLiteral("Cena zakupu nie może być zerowa!"));
        return false;
    }
    if (Pozycje().IsEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono żadnych danych"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    if (stacjaWymagana && nrStacji.trimmed().isEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono numeru stacji"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    if (ui() && !ui()->Pytanie(QStringLiteral("Czy chcesz zatwierdzić operację?"), QStringLiteral("Pytanie")))
        return false;
    if (wymagaOddzialu && oddzialID <= 0) {
        m_brakOddzialu = true;
        informacja(QStringLiteral("Nie wybrano Oddziału / Magazynu"), QStringLiteral("Ostrzeżenie"));
        return false;
    }
    // The document data has to be in place before Zatwierdz() writes.
    UstawDaneDokumentu(nrRef, oddzialID);
    return Zatwierdz(cenySprzedazy);
}

QStringList TModPrzesPozTow::LiniePliku(bool cenaNettoSprzedazy, const QString &separator, const QString &stacjaID)
{
    QStringList linie;
    purchases::TTdmElekDost kody(Sesja());
    for (int i = 0; i < Pozycje().Count(); ++i) {
        const TKorPoz &p = Pozycje().At(i);
        db::SqlQuery q(Sesja(), QStringLiteral("select p.nazwa, p.sww, p.indtow, p.centralaid, v.wartosc as vat,"
                                               " m.nazwa as miara from poztow p left join vat v on v.id = p.vatid"
                                               " left join miary m on m.id = p.jednsprzedid where p.id = :id"));
        q.bind(QStringLiteral(":id"), p.Rec.PozTowID);
        q.run();
        // An article that is not found gives no line, so the result can be shorter than the list.
        if (!q.next())
            continue;
        // The rate is stored in hundredths of a percent: 2300 gives 23.0000. With no rate joined
        // it is 0, and net then equals gross.
        const Currency vat = Currency::fromRatio(__int128(q.value(QStringLiteral("vat")).toInt()) * Currency::kScale, 100);
        const Currency ilosc = m_tryb == TTrybPrzesuniecia::MMPlus ? p.Rec.MaByc - p.Rec.Jest : p.Rec.Jest - p.Rec.MaByc;
        Currency cena = zlZ(p.Rec.CenaZakPN);
        if (cenaNettoSprzedazy) {
            // Net from gross: a rate of 23 gives the factor 1.23, and 12.30 / 1.23 = 10.0000.
            const Currency f = RoundDecRatio(2, __int128(Currency::fromInt(100).raw() + vat.raw()),
                                             __int128(100) * Currency::kScale);
            const Currency brutto = RoundDecRatio(2, p.Rec.CenaSprzPN, 100);
            cena = f == Currency() ? brutto : Currency::fromRatio(__int128(brutto.raw()) * Currency::kScale, f.raw());
        }
        const QString miara = q.text(QStringLiteral("miara"));
        // The order here is the layout of the file, and the empty second field holds its place.
        const QStringList pola{
            q.text(QStringLiteral("nazwa")),
            QString(),
            numtext::formatCurrency(ilosc, QStringLiteral(",0.0000")),
            kody.GetKodKreskFromPozTow(p.Rec.PozTowID, false),
            numtext::formatCurrency(cena, QStringLiteral(",0.00")),
            purchases::TElekDostEksport::LiczbaOgolna(vat),
            q.text(QStringLiteral("sww")),
            miara.isEmpty() ? QStringLiteral("Szt.") : miara,
            q.text(QStringLiteral("indtow")),
            numtext::formatCurrency(zlZ(p.Rec.CenaSprzPN), QStringLiteral(",0.00")),
            stacjaID,
            QString::number(q.value(QStringLiteral("centralaid")).toInt()),
        };
        QString linia;
        for (const QString &pole : pola)
            linia += pole + separator;
        linie << linia;
    }
    return linie;
}

bool TModPrzesPozTow::ZapiszPlikPrzesuniecia(const QString &plik, bool cenaNettoSprzedazy, bool *bezKodow,
                                             QString *blad)
{
    purchases::TElekDostEksport eksport;
    QString folder, separator;
    eksport.Zamowienia_OdczytajKonfiguracje(folder, separator);
    TRegAccess *g = GlobalRegAccess();
    const QString stacja =
        QString::number(g ? g->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0) : 0);
    QStringList wynik;
    // A false result only sets 'bezKodow'. The file is written all the same, and the return value
    // speaks of the writing alone.
    const bool kody = eksport.ElektronicznaDostawa_Export(LiniePliku(cenaNettoSprzedazy, separator, stacja), wynik, folder);
    if (bezKodow)
        *bezKodow = !kody;
    return purchases::TElekDostEksport::ZapiszPlikEksportu(plik, wynik, blad);
}

bool TModPrzesPozTow::OdczytajPlikPrzesuniecia(const QString &plik)
{
    purchases::TTdmElekDost e(Sesja());
    // Read before the list is touched, so an exception or a file without rows leaves the old
    // positions standing.
    e.WczytajPlik(plik);
    if (e.vtElekDost.isEmpty())
        return false;
    NowaListaPozycji();
    for (const purchases::TPozElekDost &p : e.vtElekDost)
        DodajPozycjeMM(p.IDPOZTOW, true, false, p.CENAZAKNETTO, false, p.ILOSC);
    // All the rows may have been refused, for instance for zero quantities. The mark then stays
    // off, yet the result is still true.
    m_zPliku = !Pozycje().IsEmpty();
    return true;
}

bool TModPrzesPozTow::DodajZKolektora(const QString &plik)
{
    purchases::TTdmElekDost e(Sesja());
    e.WczytajPlik(plik);
    // These rows pass no purchase price, so the one set by NowaPozycja stays.
    for (const purchases::TPozElekDost &p : e.vtElekDost)
        DodajPozycjeMM(p.IDPOZTOW, true, false, std::nullopt, true, p.ILOSC);
    return !e.vtElekDost.isEmpty();
}

bool TModPrzesPozTow::OdczytanoKodMM(const QString &kod)
{
    // A code entered more than once resolves to the row with the lowest id.
    db::SqlQuery q(Sesja(), QStringLiteral("select recid from kodkreskowy where kodkresk = :k and tableid = 2 "
                                           "order by id limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    if (!q.next()) {
        informacja(QStringLiteral("Odczytany kod kreskowy nie jest przypisany do żadnego artykułu!"));
        return false;
    }
    const qint32 towar = qint32(q.integer(QStringLiteral("recid")));
    // In state 3 neither branch runs, yet the code counts as consumed.
    if (m_stanMM == 1)
        DodajPozycjeMM(towar, false, false, std::nullopt, true, std::nullopt);
    else if (m_stanMM == 2 && ui())
        ui()->UstawWybor(towar);
    return true;
}

QString TModPrzesPozTow::OstatniNrReferencyjny(qint32 oddzialID)
{
    // A branch of 0 or less switches the branch condition off, and the highest id counts as the
    // newest.
    const QString sql = Przyjecie()
        ? QStringLiteral("select odbiorcadok as nr from nagldokprzych where typdok = 19"
                         " and (:oddzial <= 0 or oddzialmagazynid = :oddzial) order by id desc limit 1")
        : QStringLiteral("select mpk as nr from nagldokrozch where typdok = 18"
                         " and (:oddzial <= 0 or oddzialmagazynid = :oddzial) order by id desc limit 1");
    db::SqlQuery q(Sesja(), sql);
    q.bind(QStringLiteral(":oddzial"), oddzialID);
    q.run();
    return q.next() ? q.text(QStringLiteral("nr")).trimmed() : QString();
}

} // namespace vask::warehouse
