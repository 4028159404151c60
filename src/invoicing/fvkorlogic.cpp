/*
 * Holds the logic of a correction invoice's position list without its window. CzytajDokumentRozch
 * loads a document, TFVKorWidok sets each corrected position beside the one it replaces as ready
 * text, and TFVKorPozycje adds, edits and zeroes positions through an editor callback. Each
 * accepted change runs PrzeliczSumy, so the header totals follow the positions. Changes stay in
 * the loaded document; nothing is written to the database.
 */
#include "invoicing/fvkorlogic.h"

#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::invoicing {

namespace {
// Turns a failed query into an exception, so that an empty result below really means no rows.
void wykonaj(db::SqlQuery &q)
{
    if (!q.exec())
        throw db::DbException(q.error());
}

// Finds a position by ID; 0 means there is no predecessor. The pointer leads into dok.Pozycje and
// holds only while that list is unchanged.
const db::TRecPozDokRozch *pozycja(const TDokumentRozch &dok, qint32 id)
{
    if (id == 0)
        return nullptr;
    for (const db::TRecPozDokRozch &p : dok.Pozycje)
        if (p.ID == id)
            return &p;
    return nullptr;
}

db::TData dataZ(const QDateTime &t)
{
    // A null date in the database gives an empty TData, not an error.
    const QDate d = t.date();
    if (!d.isValid())
        return {};
    return db::TData{quint8(d.day()), quint8(d.month()), quint16(d.year())};
}
} // namespace

// Answers nullopt when the header does not exist; a document without positions is still returned,
// with an empty list.
std::optional<TDokumentRozch> CzytajDokumentRozch(const QSqlDatabase &db, qint32 ID)
{
    db::SqlQuery n(db, QStringLiteral("select id, typdok, nrdok, data, kontrahnazwa, razemwartosc, razemvat, "
                                      "razemrabat, dodid, previd from nagldokrozch where id = :id"));
    n.bind(QStringLiteral(":id"), ID);
    wykonaj(n);
    if (!n.next())
        return std::nullopt;
    TDokumentRozch d;
    d.Nagl.ID = qint32(n.integer(0));
    d.Nagl.TypDok = qint16(n.integer(1));
    d.Nagl.NrDok = n.text(2);
    d.Nagl.Data = dataZ(n.dateTime(3));
    d.Nagl.KontrahNazwa = n.text(4);
    d.Nagl.RazemWartosc = qint32(n.integer(5));
    d.Nagl.RazemVAT = qint32(n.integer(6));
    d.Nagl.RazemRabat = qint32(n.integer(7));
    d.Nagl.DodID = qint32(n.integer(8));
    d.Nagl.PrevID = qint32(n.integer(9));

    db::SqlQuery p(db, QStringLiteral("select p.id, p.poztowid, p.poztownazwa, p.ilosc, p.vatwartproc, p.vatsymbol, "
                                      "p.cenajed, p.rabatproc, p.rabatwartosc, p.jedsprzedid, p.dodid, p.kwota, "
                                      "p.sww, p.cenajednprzedrabatem, p.lp, coalesce(t.typpoztow, 0) "
                                      "from pozdokrozch p left join poztow t on t.id = p.poztowid "
                                      "where p.nagldokrozchid = :id order by p.lp, p.id"));
    p.bind(QStringLiteral(":id"), ID);
    wykonaj(p);
    while (p.next()) {
        db::TRecPozDokRozch r;
        r.ID = qint32(p.integer(0));
        r.NaglDokRozchID = ID;
        r.PozTowID = qint32(p.integer(1));
        r.PozTowNazwa = p.text(2);
        r.Ilosc = p.currency(3);
        r.VatWartProc = qint16(p.integer(4));
        r.VatSymbol = qint16(p.integer(5));
        r.CenaJed = qint32(p.integer(6));
        r.Rabat.Procentowy = p.integer(7) == 1;
        r.Rabat.Wartosc = qint32(p.integer(8));
        r.JedSprzedId = qint32(p.integer(9));
        r.DodID = qint32(p.integer(10));
        r.Kwota = qint32(p.integer(11));
        r.SWW = p.text(12);
        r.CenaJednPrzedRabatem = qint32(p.integer(13));
        r.Lp = qint16(p.integer(14));
        // Remembered per item, because quantities of these items are in hundredths and both the
        // display and the totals must scale them.
        if (p.integer(15) == 1)
            d.Paliwa.insert(r.PozTowID);
        d.Pozycje << r;
    }
    return d;
}

QStringList TFVKorWidok::Naglowki()
{
    return {QStringLiteral("Nazwa artykułu"), QStringLiteral("Ilość przed"),     QStringLiteral("Ilość po"),
            QStringLiteral("Cena przed"),     QStringLiteral("Cena po"),         QStringLiteral("VAT % przed"),
            QStringLiteral("VAT % po"),       QStringLiteral("VAT symb. przed"), QStringLiteral("VAT symb. po"),
            QStringLiteral("Rabat przed"),    QStringLiteral("Rabat po"),        QStringLiteral("Wartość przed"),
            QStringLiteral("Wartość po")};
}

// Groups thousands with spaces, uses a decimal comma and keeps between minDec and maxDec decimals:
// 1234567.5 with 2 and 4 gives "1 234 567,50".
QString TFVKorWidok::Liczba(Currency c, int minDec, int maxDec)
{
    QString t = c.toDecimalString(maxDec);
    const bool minus = t.startsWith(QLatin1Char('-'));
    // The sign is set aside while grouping; left in, -123456 would come out as "- 123 456".
    if (minus)
        t.remove(0, 1);
    QString cala = t.section(QLatin1Char('.'), 0, 0);
    QString ulamek = t.section(QLatin1Char('.'), 1, 1);
    while (ulamek.size() > minDec && ulamek.endsWith(QLatin1Char('0')))
        ulamek.chop(1);
    // Going from right to left keeps the remaining insert positions valid as the text grows.
    for (int i = cala.size() - 3; i > 0; i -= 3)
        cala.insert(i, QLatin1Char(' '));
    QString wynik = minus ? QStringLiteral("-") + cala : cala;
    if (!ulamek.isEmpty())
        wynik += QLatin1Char(',') + ulamek;
    return wynik;
}

// A fuel quantity stored as 4525 shows as "45,25"; other quantities are shown as stored.
QString TFVKorWidok::Ilosc(const db::TRecPozDokRozch &p, bool paliwo)
{
    // Fuel counts hundredths of a litre: shown in litres, rounded half up.
    const Currency ilosc =
        paliwo ? Currency::fromRaw(RoundHalfUp(static_cast<long double>(p.Ilosc.raw()) / 100.0L)) : p.Ilosc;
    return Liczba(ilosc, 2, 4);
}

// Takes any value in hundredths, not just money: 1999 gives "19,99", and a VAT rate of 2300 gives
// "23,00".
QString TFVKorWidok::Grosze(qint64 setne)
{
    return Liczba(Currency::fromRaw(setne * 100), 2, 2);
}

QString TFVKorWidok::Rabat(const TRabat &r)
{
    return Grosze(r.Wartosc) + (r.Procentowy ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
}

// VatSymbol holds a single bit; 0 or a combination of bits gives an empty text.
QString TFVKorWidok::SymbolVat(int bit)
{
    switch (bit) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 4: return QStringLiteral("C");
    case 8: return QStringLiteral("D");
    case 16: return QStringLiteral("E");
    case 32: return QStringLiteral("F");
    case 64: return QStringLiteral("Z");
    default: return {};
    }
}

// The cells must keep the order of Naglowki. The "before" values come from the position of the
// previous document whose ID is po.DodID; a position added by the correction has none and shows
// zeros and an empty VAT symbol. Each side asks its own document whether the item is fuel.
QList<TFVKorKomorka> TFVKorWidok::Wiersz(const TDokumentRozch &korekta, const db::TRecPozDokRozch &po,
                                         const TDokumentRozch &poprzedni)
{
    const db::TRecPozDokRozch *przed = pozycja(poprzedni, po.DodID);
    const QString zero = Grosze(0);
    QList<TFVKorKomorka> w;
    w << TFVKorKomorka{po.PozTowNazwa, false};
    w << TFVKorKomorka{przed ? Ilosc(*przed, poprzedni.Paliwo(*przed)) : zero, true};
    w << TFVKorKomorka{Ilosc(po, korekta.Paliwo(po)), true};
    w << TFVKorKomorka{przed ? Grosze(przed->CenaJed) : zero, true};
    w << TFVKorKomorka{Grosze(po.CenaJed), true};
    w << TFVKorKomorka{przed ? Grosze(przed->VatWartProc) : zero, true};
    w << TFVKorKomorka{Grosze(po.VatWartProc), true};
    w << TFVKorKomorka{przed ? SymbolVat(przed->VatSymbol) : QString(), false};
    w << TFVKorKomorka{SymbolVat(po.VatSymbol), false};
    w << TFVKorKomorka{przed ? Rabat(przed->Rabat) : zero, true};
    w << TFVKorKomorka{Rabat(po.Rabat), true};
    w << TFVKorKomorka{przed ? Grosze(przed->Kwota) : zero, true};
    w << TFVKorKomorka{Grosze(po.Kwota), true};
    return w;
}

bool TFVKorPozycje::Nowa()
{
    db::TRecPozDokRozch p;
    p.NaglDokRozchID = m_dok.Nagl.ID;
    // The editor fills a local record, so refusing it leaves the document untouched. Its last
    // argument tells a new position from an edited one.
    if (!m_edytor || !m_edytor(p, true, true))
        return false;
    // Usun keeps its row in the list, so the count plus one does not repeat a number given here
    // before.
    p.Lp = qint16(m_dok.Pozycje.size() + 1);
    m_dok.Pozycje << p;
    PrzeliczSumy(m_dok);
    return true;
}

bool TFVKorPozycje::Edytuj(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_dok.Pozycje.size() || !m_edytor)
        return false;
    // Edited on a copy, which replaces the row only when the editor accepts.
    db::TRecPozDokRozch p = m_dok.Pozycje.at(wiersz);
    if (!m_edytor(p, true, false))
        return false;
    m_dok.Pozycje[wiersz] = p;
    PrzeliczSumy(m_dok);
    return true;
}

// Zeroes the position instead of removing it: the row keeps its DodID, so Wiersz can still show
// what was there before the correction.
bool TFVKorPozycje::Usun(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_dok.Pozycje.size())
        return false;
    db::TRecPozDokRozch &p = m_dok.Pozycje[wiersz];
    p.Ilosc = Currency();
    p.Kwota = 0;
    PrzeliczSumy(m_dok);
    return true;
}

// Rebuilds all three header totals from the positions, summing in 64 bits. VAT and discount are
// rounded for each position before they are added, so the totals can differ from rounding once at
// the end.
void TFVKorPozycje::PrzeliczSumy(TDokumentRozch &dok)
{
    qint64 wartosc = 0, vat = 0, rabat = 0;
    const Currency sto = Currency::fromInt(100);
    for (const db::TRecPozDokRozch &p : dok.Pozycje) {
        wartosc += p.Kwota;
        const Currency kwota = Currency::fromInt(p.Kwota);
        // The VAT contained in the gross amount: 12300 at a rate stored as 2300 (23 %) gives 2300.
        vat += RoundHalfUp(kwota.percentIncluded(Currency::fromInt(p.VatWartProc).dividedBy(sto)).toExtended());
        // The discount over the quantity, in units (litres for fuel).
        const Currency ilosc = dok.Paliwo(p) ? p.Ilosc.dividedBy(sto) : p.Ilosc;
        // For example, 45.25 litres reduced from 600 to 550 grosze give 50 * 45.25 = 2262.5,
        // rounded to 2263. A position zeroed by Usun adds nothing.
        rabat += RoundHalfUp(Currency::fromInt(qint64(p.CenaJednPrzedRabatem) - p.CenaJed)
                                 .multipliedBy(ilosc)
                                 .toExtended());
    }
    dok.Nagl.RazemWartosc = qint32(wartosc);
    dok.Nagl.RazemVAT = qint32(vat);
    dok.Nagl.RazemRabat = qint32(rabat);
}

} // namespace vask::invoicing
