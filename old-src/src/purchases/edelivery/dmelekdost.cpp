/*
 * Turns a parsed delivery file into table rows matched against the article catalogue. WczytajPlik
 * empties the object, lets WczytajDostawe parse the bytes and hands the result to przejmij, which
 * copies the header and sends each position through ElektronicznaDostawa_PozycjaDodaj. There the
 * code is looked up, unit, price and package are converted, and one row with one status text is
 * appended. The article is queried for each position, the unit dependencies once per object. Rows
 * are counted and coloured by the status text itself, so a new wording has to be carried into the
 * colour map.
 */
#include "purchases/edelivery/dmelekdost.h"

#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"

#include <QFile>
#include <QLoggingCategory>

namespace vask::purchases {

Q_LOGGING_CATEGORY(lcElekDost, "vask.purchases.edelivery")

namespace {

// No supplier's delivery file comes near this; a larger one is refused
// rather than read into memory.
constexpr qint64 kMaxRozmiarPliku = 64 * 1024 * 1024;

// Both raw values carry kScale, so their product carries it twice and is divided by its square:
// 2.5 x 1.2 is 25000 x 12000 / 100000000 = 3. The product is formed in 128 bits because two 64-bit
// raw values can overflow 64.
Currency zaokr4Iloczyn(Currency a, Currency b)
{
    return RoundDecRatio(4, static_cast<__int128>(a.raw()) * b.raw(),
                         static_cast<__int128>(Currency::kScale) * Currency::kScale);
}

// The divisor is a plain whole number, not a raw value, and must not be zero; both callers pass a
// positive one. 10.00 / 3 gives 3.3333.
Currency zaokr4Iloraz(Currency a, qint64 dzielnik)
{
    return RoundDecRatio(4, a.raw(), static_cast<__int128>(Currency::kScale) * dzielnik);
}

} // namespace

TTdmElekDost::TTdmElekDost(const QSqlDatabase &db, TRegAccess *global, PromptParent parent)
    : TElekDostEksport(global), m_db(db), m_parent(parent)
{
}

QString TTdmElekDost::NormalizujKod(const QString &text)
{
    return WielkieLiteryPL(text);
}

QString TTdmElekDost::NormalizujMiare(const QString &text)
{
    return NormalizujKod(text.trimmed()).remove(QLatin1Char('.'));
}

// Only what came from a file is dropped. The caller's option flags and the cached unit
// dependencies stay for the next file.
void TTdmElekDost::wyczysc()
{
    DokDostawyDataWyst = QDate();
    DokDostawyDataPlatnosci = QDate();
    DokDostawyNrDokumentu.clear();
    DokDostawyFormaPlatnosci.clear();
    DokDostawyDostawcaNIP.clear();
    DokDostawyDostawcaNazwa.clear();
    DokDostawyDostawcaMiasto.clear();
    DokDostawyDostawcaKodPocztowy.clear();
    DokDostawyDostawcaUlica.clear();
    vtElekDost.clear();
    PlikDostawy.clear();
}

void TTdmElekDost::przejmij(const TOdczytPliku &odczyt)
{
    const TNaglowekPlikuDostawy &h = odczyt.Naglowek;
    DokDostawyDataWyst = h.DataWyst;
    DokDostawyNrDokumentu = h.NrDokumentu;
    DokDostawyDataPlatnosci = h.DataPlatnosci;
    DokDostawyFormaPlatnosci = h.FormaPlatnosci;
    DokDostawyDostawcaNIP = h.DostawcaNIP;
    DokDostawyDostawcaNazwa = h.DostawcaNazwa;
    DokDostawyDostawcaMiasto = h.DostawcaMiasto;
    DokDostawyDostawcaKodPocztowy = h.DostawcaKodPocztowy;
    DokDostawyDostawcaUlica = h.DostawcaUlica;
    for (const TPozycjaPliku &p : odczyt.Pozycje) {
        // The engine takes the number by reference, so a const position's Nr needs a local copy.
        // Nr counts from 0 and the row's ID becomes Nr + 1.
        int i = p.Nr;
        ElektronicznaDostawa_PozycjaDodaj(i, p.Nazwa, p.KodKreskowy, p.JednZak, p.Ilosc, p.CenaZakNetto,
                                          p.CenaSprzBrutto, p.Kolektor, p.CenaZakJestNetto, p.IndTowJakoKodKreskowy);
    }
}

bool TTdmElekDost::WczytajPlik(const QString &aPath)
{
    // Emptied before the file is opened, so after an exception for a missing or too large file no
    // rows of the previous delivery remain.
    wyczysc();
    QFile f(aPath);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("%1 - %2").arg(f.errorString(), aPath).toStdString());
    if (f.size() > kMaxRozmiarPliku)
        throw EInOutError(QStringLiteral("Plik jest zbyt duży - %1").arg(aPath).toStdString());
    const QByteArray bytes = f.readAll();

    // The XML reader's errors go to the caller; the positions of XML too.
    bool zXml = false;
    // PlikDostawy is filled only when the text readers are used; for XML it stays empty, as
    // wyczysc left it.
    const TOdczytPliku odczyt = WczytajDostawe(bytes, PominCeneSprzedazyBrutto, &PlikDostawy, &zXml);
    if (zXml) {
        przejmij(odczyt);
    } else {
        try {
            przejmij(odczyt);
        } catch (const std::exception &e) {
            // The rows added so far stay, as a text file's reading stops at a bad line.
            qCWarning(lcElekDost).noquote() << "Przerwano odczyt pliku" << aPath << ":" << e.what();
        }
    }
    RefreshGrid = true;
    if (vtElekDost.isEmpty()) {
        prompt().message(m_parent, Prompt::Critical, QStringLiteral("Dostawa elektroniczna"),
                         QStringLiteral("Format nieobsługiwany"), Prompt::Ok);
        return false;
    }
    return true;
}

// Finds one article by its index (poIndeksie) or through the barcode table. Only a barcode record
// can carry a package size; by index it is fixed at 1. When several records match, the lowest id
// wins, so the result is repeatable. The code is compared exactly as given, without NormalizujKod.
std::optional<TTdmElekDost::Artykul> TTdmElekDost::znajdzArtykul(const QString &kod, bool poIndeksie)
{
    // The VAT rate is divided by 100 and rounded to a whole percent: a stored 2300 gives 23, and
    // no rate gives 0.
    const QString kolumny = QStringLiteral(
        "select p.id, p.nazwa, p.decnum, p.aktywny, coalesce(round(v.wartosc / 100.0), 0) as vatprocent, "
        "m.nazwaskr as miaraskr, m.nazwa as miaranazwa, ");
    // Left joins, so an article without a VAT rate or a purchase unit is still found.
    const QString zlaczenia = QStringLiteral(
        "left join vat v on v.id = p.vatid left join miary m on m.id = p.jednzakupuid ");
    db::SqlQuery q(m_db,
                   poIndeksie ? kolumny + QStringLiteral("1 as pakiet from poztow p ") + zlaczenia
                                    + QStringLiteral("where p.indtow = :kod order by p.id limit 1")
                              : kolumny + QStringLiteral("coalesce(k.ilosc, 0) as pakiet from poztow p "
                                                         "join kodkreskowy k on k.tableid = 2 and k.recid = p.id "
                                                         "and k.kodkresk = :kod ")
                                    + zlaczenia + QStringLiteral("order by k.id limit 1"));
    q.bind(QStringLiteral(":kod"), kod).run();
    if (!q.next())
        return std::nullopt;
    Artykul a;
    a.id = static_cast<qint32>(q.integer(QStringLiteral("id")));
    a.nazwa = q.text(QStringLiteral("nazwa"));
    a.decNum = static_cast<qint32>(q.integer(QStringLiteral("decnum")));
    a.aktywny = q.integer(QStringLiteral("aktywny")) != 0;
    a.vatProcent = static_cast<qint32>(q.integer(QStringLiteral("vatprocent")));
    a.pakiet = Currency::fromInt(q.integer(QStringLiteral("pakiet")));
    a.miaraSkr = q.text(QStringLiteral("miaraskr"));
    a.miaraNazwa = q.text(QStringLiteral("miaranazwa"));
    return a;
}

// Reads the unit dependencies on first use and keeps them for the life of this object; later
// changes in the database are not seen by it. The order by name matters, because the matching loop
// takes the last fitting entry.
const QList<TTdmElekDost::Zaleznosc> &TTdmElekDost::zaleznosci()
{
    if (m_zaleznosci)
        return *m_zaleznosci;
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.id, z.wielkosc, jz.nazwa as nazwajz, jz.nazwaskr as nazwaskrjz, "
        "js.nazwa as nazwajs, js.nazwaskr as nazwaskrjs "
        "from miaryzal z join miary jz on jz.id = z.jedzakid join miary js on js.id = z.jedsprzedid "
        "order by z.nazwa, z.id"));
    q.run();
    QList<Zaleznosc> lista;
    while (q.next()) {
        Zaleznosc z;
        z.id = static_cast<qint32>(q.integer(QStringLiteral("id")));
        z.wielkosc = static_cast<qint32>(q.integer(QStringLiteral("wielkosc")));
        z.zakNazwa = NormalizujMiare(q.text(QStringLiteral("nazwajz")));
        z.zakSkr = NormalizujMiare(q.text(QStringLiteral("nazwaskrjz")));
        z.sprzNazwa = NormalizujMiare(q.text(QStringLiteral("nazwajs")));
        // Kept as stored, unlike the other three names: after a conversion this text becomes the
        // row's unit. The comparison normalises it on the spot.
        z.sprzSkr = q.text(QStringLiteral("nazwaskrjs"));
        lista << z;
    }
    m_zaleznosci = lista;
    return *m_zaleznosci;
}

void TTdmElekDost::ElektronicznaDostawa_PozycjaDodaj(int &i, const QString &Nazwa, const QString &KodKreskowy,
                                                     const QString &JednZak, Currency Ilosc, Currency CenaZakNetto,
                                                     Currency CenaSprzBrutto, bool Kolektor, bool CenaZakJestNetto,
                                                     bool IndTowJakoKodKreskowy)
{
    const QList<Zaleznosc> &deps = zaleznosci();
    const std::optional<Artykul> art = znajdzArtykul(KodKreskowy, IndTowJakoKodKreskowy);
    QString nazwa = Nazwa;
    QString jm = JednZak;
    // A position identified by article index takes its name and unit from the catalogue, whatever
    // the file gave.
    if (IndTowJakoKodKreskowy && art) {
        nazwa = art->nazwa;
        jm = art->miaraSkr;
    }
    Currency ilosc = Ilosc;
    Currency cena = CenaZakNetto;

    const Zaleznosc *dep = nullptr;
    if (ZastosujPrzelicznikMiar && art) {
        const QString pozJm = NormalizujMiare(jm);
        const QString artNazwa = NormalizujMiare(art->miaraNazwa);
        const QString artSkr = NormalizujMiare(art->miaraSkr);
        for (const Zaleznosc &z : deps) {
            // A dependency fits when its purchase side is the file's unit and its sale side the
            // article's unit, each by full or short name. Empty names are kept from matching,
            // otherwise two missing units would count as equal.
            const bool zakupowa = !pozJm.isEmpty() && (z.zakNazwa == pozJm || z.zakSkr == pozJm);
            const bool sprzedazy = (!artNazwa.isEmpty() && z.sprzNazwa == artNazwa)
                || (!artSkr.isEmpty() && NormalizujMiare(z.sprzSkr) == artSkr);
            if (zakupowa && sprzedazy && z.wielkosc > 0)
                dep = &z; // the last one in name order wins
        }
    }
    if (!CenaZakJestNetto) {
        const qint32 vat = art ? art->vatProcent : 0;
        // price / (1 + VAT / 100), the divisor held with two decimals
        const qint64 dzielnik = RoundDecRatio(2, 100 + vat, 100).raw();
        cena = RoundDecRatio(2, static_cast<__int128>(cena.raw()), dzielnik);
    }
    // Quantity and price move in opposite directions so the value holds: 2 cartons at 60.00 with
    // wielkosc 12 become 24 pieces at 5.00.
    if (dep) {
        jm = dep->sprzSkr;
        ilosc = ilosc.multipliedBy(Currency::fromInt(dep->wielkosc), 4);
        cena = zaokr4Iloraz(cena, dep->wielkosc);
    }

    QString status;
    if (art) {
        // Collector positions skip the unit, rounding and package steps; their quantity and price
        // stay as they are here, and only an inactive article gives them a status.
        if (Kolektor) {
            if (nazwa.trimmed().isEmpty())
                nazwa = art->nazwa;
        } else {
            if (!dep) {
                const QString pozJm = NormalizujMiare(jm);
                status = pozJm == NormalizujMiare(art->miaraSkr) || pozJm == NormalizujMiare(art->miaraNazwa)
                    ? QString()
                    : QStringLiteral("Zła miara");
                // The number of decimals is clamped to the 0 to 4 that Currency can hold. With 0
                // decimals a quantity of 2.4 is marked "Po zaok. - 2", replacing "Zła miara" if
                // that was set; the row keeps 2.4.
                const Currency zaokr = RoundCurrDec(static_cast<qint8>(qBound(0, art->decNum, 4)), ilosc);
                if (zaokr < ilosc)
                    status = QStringLiteral("Po zaok. - ") + LiczbaOgolna(zaokr);
            } else {
                status = QStringLiteral("Konwersja miary");
            }
            // A package size of zero or less counts as 1. Otherwise 3 packages of 6 at 12.00
            // become 18 pieces at 2.00, and the package status replaces the earlier one.
            const Currency pakiet = art->pakiet > Currency() ? art->pakiet : Currency::fromInt(1);
            ilosc = zaokr4Iloczyn(ilosc, pakiet);
            if (pakiet != Currency::fromInt(1)) {
                status = QStringLiteral("Opakowanie zbiorcze");
                cena = zaokr4Iloraz(cena, pakiet.raw() / Currency::kScale);
            }
        }
        // Tested last so that it overrides every status set above.
        if (!art->aktywny)
            status = QStringLiteral("Usunięty");
    } else {
        status = QStringLiteral("Brak");
    }

    TPozElekDost row;
    row.JEDNZAK = jm;
    row.ILOSC = ilosc;
    row.CENAZAKNETTO = cena;
    // Computed from the converted figures, so it can differ slightly from the file's own value: 3
    // x 3.3333 gives 9.9999, not 10.00.
    row.WARTOSCNETTO = zaokr4Iloczyn(ilosc, cena);
    row.IDPOZTOW = art ? art->id : 0;
    row.NAZWA = nazwa.left(60);
    // The cut affects only the row; the article was looked up with the full code.
    row.KODKRESKOWY = KodKreskowy.left(20);
    row.CENASPRZBRUTTO = CenaSprzBrutto;
    row.WBAZIE = status;
    row.ID = i + 1;
    vtElekDost << row;
}

int TTdmElekDost::IloscPozycjiTowarowych(const QString &strFilterStatus) const
{
    // An empty filter means all rows, so rows in order, whose status is empty, cannot be counted
    // on their own. The comparison is exact: "Po zaok" does not count a row marked "Po zaok. - 2".
    if (strFilterStatus.isEmpty())
        return vtElekDost.size();
    int n = 0;
    for (const TPozElekDost &p : vtElekDost)
        if (p.WBAZIE == strFilterStatus)
            ++n;
    return n;
}

void TTdmElekDost::InitListElementTextStatus(std::unique_ptr<TStatusKolory> &ListElementTextStatusResponseMap,
                                             bool FreeMode)
{
    if (!ListElementTextStatusResponseMap) {
        auto map = std::make_unique<TStatusKolory>();
        map->insert(QStringLiteral("Brak"), QStringLiteral("#fdabae"));
        map->insert(QStringLiteral("Usunięty"), QStringLiteral("#fdabae"));
        map->insert(QStringLiteral("Konwersja miary"), QStringLiteral("#aeecbe"));
        map->insert(QStringLiteral("Opakowanie zbiorcze"), QStringLiteral("#aeecbe"));
        map->insert(QStringLiteral("Zła miara"), QStringLiteral("#e1b8ff"));
        // Only the beginning of the status, since the real text goes on with the rounded quantity;
        // KolorStatusu looks for the key inside the status.
        map->insert(QStringLiteral("Po zaok"), QStringLiteral("#e1b8ff"));
        ListElementTextStatusResponseMap = std::move(map);
    } else if (FreeMode) {
        ListElementTextStatusResponseMap.reset();
    }
}

QString TTdmElekDost::KolorStatusu(const TStatusKolory &map, const QString &status)
{
    if (status.isEmpty())
        return QString();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (status.contains(it.key()))
            return it.value();
    return QString();
}

QString TTdmElekDost::GetKodKreskFromPozTow(qint32 PozTowID, bool SprawdzTylkoWiodacy)
{
    // "is distinct from" also works when the main code is null; with a plain "<>" the comparison
    // would be null and the additional codes would be lost.
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.kodkresk as glowny, "
        "(select k.kodkresk from kodkreskowy k where k.tableid = 2 and k.recid = p.id "
        "and k.kodkresk is distinct from p.kodkresk order by k.id desc limit 1) as dodatkowy "
        "from poztow p where p.id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID).run();
    if (!q.next())
        return QString();
    const QString glowny = q.text(QStringLiteral("glowny")).trimmed();
    if (!glowny.isEmpty())
        return glowny.toUpper();
    return SprawdzTylkoWiodacy ? QString() : q.text(QStringLiteral("dodatkowy")).trimmed().toUpper();
}

} // namespace vask::purchases
