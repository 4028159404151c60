/*
 * Holds the logic of correcting an issue document, apart from any window: loading it, showing
 * positions before and after, editing them and working out the amounts. CzytajDokumentRozch()
 * loads the header, the positions and the set of fuel products, which later decides the unit of a
 * quantity. Prices and values are whole hundredths, and fuel quantities are stored in hundredths
 * of a litre. Each successful change in TFVKorPozycje ends with PrzeliczSumy(), which keeps the
 * header's totals in line with the positions. PoliczPozycjeKorekty() prices a single position
 * without touching a document.
 */
#include "invoicing/fvkorlogic.h"

#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/obliczenia.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vask::invoicing {

namespace {
const db::TRecPozDokRozch *pozycja(const TDokumentRozch &dok, qint32 id)
{
    // An id of 0 means there is no earlier position; without this test it could match a position
    // whose own ID is 0.
    if (id == 0)
        return nullptr;
    for (const db::TRecPozDokRozch &p : dok.Pozycje)
        if (p.ID == id)
            return &p;
    return nullptr;
}

const Currency kSto = Currency::fromInt(100);

bool w32Bitach(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// A typed number: blanks (also no-break ones) out, a decimal comma or point.
std::optional<Currency> wpisana(const QString &tekst)
{
    // "1 234,50" becomes "1234.50" and an empty field counts as 0. Text that can't be read as a
    // number gives no value, and the callers turn that into zero.
    QString t = tekst.trimmed();
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t.isEmpty() ? QStringLiteral("0") : t);
}
} // namespace

// Gives no value only when the header is not found; a document without positions comes back with
// an empty list.
std::optional<TDokumentRozch> CzytajDokumentRozch(const QSqlDatabase &db, qint32 ID)
{
    const auto &nagl = db::TNaglDokRozchDAccess::Desc();
    db::SqlQuery n(db, QStringLiteral("select ") + nagl.selectList() + QStringLiteral(" from nagldokrozch where id = :id"));
    n.bind(QStringLiteral(":id"), ID);
    n.run();
    if (!n.next())
        return std::nullopt;
    TDokumentRozch d;
    nagl.readRow(n, d.Nagl);

    const auto &poz = db::TPozDokRozchDAccess::Desc();
    db::SqlQuery p(db, QStringLiteral("select ") + poz.selectList()
                           + QStringLiteral(" from pozdokrozch where nagldokrozchid = :id order by lp, id"));
    p.bind(QStringLiteral(":id"), ID);
    p.run();
    const db::RowReader wiersz(poz, p);
    while (p.next()) {
        db::TRecPozDokRozch r;
        poz.read(wiersz, p, r);
        d.Pozycje << r;
    }

    // Collects the ids of the products of type 1 used in this document, each once, as its fuel
    // products.
    db::SqlQuery t(db, QStringLiteral("select distinct p.poztowid from pozdokrozch p join poztow t on t.id = p.poztowid "
                                      "where p.nagldokrozchid = :id and t.typpoztow = 1"));
    t.bind(QStringLiteral(":id"), ID);
    t.run();
    while (t.next())
        d.Paliwa.insert(qint32(t.integer(0)));
    return d;
}

// The order must match the cells that Wiersz() adds: the name, then six pairs of before and after.
QStringList TFVKorWidok::Naglowki()
{
    return {QStringLiteral("Nazwa artykułu"), QStringLiteral("Ilość przed"),     QStringLiteral("Ilość po"),
            QStringLiteral("Cena przed"),     QStringLiteral("Cena po"),         QStringLiteral("VAT % przed"),
            QStringLiteral("VAT % po"),       QStringLiteral("VAT symb. przed"), QStringLiteral("VAT symb. po"),
            QStringLiteral("Rabat przed"),    QStringLiteral("Rabat po"),        QStringLiteral("Wartość przed"),
            QStringLiteral("Wartość po")};
}

// Writes a number with spaces between thousands and a decimal comma, dropping trailing zeros only
// down to minDec places. With 2 and 4 decimals, 1234567.5 starts as "1234567.5000" and ends as "1
// 234 567,50".
QString TFVKorWidok::Liczba(Currency c, int minDec, int maxDec)
{
    QString t = c.toDecimalString(maxDec);
    // The sign is taken off before the digits are grouped; otherwise "-123" would count as four
    // characters and come out as "- 123".
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    QString cala = t.section(QLatin1Char('.'), 0, 0);
    QString ulamek = t.section(QLatin1Char('.'), 1, 1);
    while (ulamek.size() > minDec && ulamek.endsWith(QLatin1Char('0')))
        ulamek.chop(1);
    // Goes from the right, so an insertion doesn't shift the places still to come: for 1234567 the
    // spaces go in at 4 and then at 1.
    for (int i = cala.size() - 3; i > 0; i -= 3)
        cala.insert(i, QLatin1Char(' '));
    QString wynik = minus ? QStringLiteral("-") + cala : cala;
    if (!ulamek.isEmpty())
        wynik += QLatin1Char(',') + ulamek;
    return wynik;
}

QString TFVKorWidok::Ilosc(const db::TRecPozDokRozch &p, bool paliwo)
{
    // Fuel counts hundredths of a litre: shown in litres, a half away from
    // zero at the fourth decimal.
    const Currency ilosc = paliwo ? p.Ilosc.hundredthsToValue() : p.Ilosc;
    return Liczba(ilosc, 2, 4);
}

QString TFVKorWidok::ZDwomaMiejscami(qint64 hundredths)
{
    return Liczba(Currency::fromHundredths(hundredths), 2, 2);
}

// Both kinds of discount are held in hundredths: 500 shows as "5,00 %" or "5,00 zł/jm".
QString TFVKorWidok::Rabat(const TRabat &r)
{
    return ZDwomaMiejscami(r.Wartosc) + (r.Procentowy ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
}

// Each symbol is a single bit, so 0 or several bits together give an empty text.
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

QList<TFVKorKomorka> TFVKorWidok::Wiersz(const TDokumentRozch &korekta, const db::TRecPozDokRozch &po,
                                         const TDokumentRozch &poprzedni)
{
    // DodID links a corrected position to the one it replaces. Without a match the before cells
    // show 0,00 and an empty VAT symbol. Each side asks its own document whether the product is
    // fuel, as each has its own set.
    const db::TRecPozDokRozch *przed = pozycja(poprzedni, po.DodID);
    const QString zero = ZDwomaMiejscami(0);
    QList<TFVKorKomorka> w;
    w << TFVKorKomorka{po.PozTowNazwa, false};
    w << TFVKorKomorka{przed ? Ilosc(*przed, poprzedni.Paliwo(*przed)) : zero, true};
    w << TFVKorKomorka{Ilosc(po, korekta.Paliwo(po)), true};
    w << TFVKorKomorka{przed ? ZDwomaMiejscami(przed->CenaJed) : zero, true};
    w << TFVKorKomorka{ZDwomaMiejscami(po.CenaJed), true};
    w << TFVKorKomorka{przed ? ZDwomaMiejscami(przed->VatWartProc) : zero, true};
    w << TFVKorKomorka{ZDwomaMiejscami(po.VatWartProc), true};
    w << TFVKorKomorka{przed ? SymbolVat(przed->VatSymbol) : QString(), false};
    w << TFVKorKomorka{SymbolVat(po.VatSymbol), false};
    w << TFVKorKomorka{przed ? Rabat(przed->Rabat) : zero, true};
    w << TFVKorKomorka{Rabat(po.Rabat), true};
    w << TFVKorKomorka{przed ? ZDwomaMiejscami(przed->Kwota) : zero, true};
    w << TFVKorKomorka{ZDwomaMiejscami(po.Kwota), true};
    return w;
}

bool TFVKorPozycje::Nowa()
{
    db::TRecPozDokRozch p;
    p.NaglDokRozchID = m_dok.Nagl.ID;
    // The editor works on a local position, so giving up leaves the document untouched.
    if (!m_edytor || !m_edytor(p, true, true))
        return false;
    // Usun() keeps its rows in the list, so the size plus one carries the numbering on without
    // reusing a number.
    p.Lp = qint16(m_dok.Pozycje.size() + 1);
    m_dok.Pozycje << p;
    PrzeliczSumy(m_dok);
    return true;
}

bool TFVKorPozycje::Edytuj(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_dok.Pozycje.size() || !m_edytor)
        return false;
    // Edited as a copy and written back only on acceptance; a cancelled edit changes neither the
    // position nor the totals.
    db::TRecPozDokRozch p = m_dok.Pozycje.at(wiersz);
    if (!m_edytor(p, true, false))
        return false;
    m_dok.Pozycje[wiersz] = p;
    PrzeliczSumy(m_dok);
    return true;
}

// The position is not taken out but set to zero quantity and value, so Wiersz() can still set it
// beside the earlier one: the quantity goes from, say, 5,00 to 0,00.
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

// VAT is taken from the gross sum of each VAT symbol, not from each position, so rounding happens
// once per symbol. Positions of 100 and 250 with the same symbol form one entry of 350, and VAT is
// counted from 350. The rate used is that of the first position with the symbol.
void TFVKorPozycje::PrzeliczSumy(TDokumentRozch &dok)
{
    struct Stawka
    {
        qint16 symbol;
        qint16 proc;
        qint64 brutto;
    };
    QList<Stawka> stawki;
    qint64 wartosc = 0, rabat = 0;
    for (const db::TRecPozDokRozch &p : dok.Pozycje) {
        wartosc += p.Kwota;
        auto it = std::find_if(stawki.begin(), stawki.end(), [&p](const Stawka &s) { return s.symbol == p.VatSymbol; });
        if (it == stawki.end())
            stawki << Stawka{p.VatSymbol, p.VatWartProc, p.Kwota};
        else
            it->brutto += p.Kwota;
        // The price difference as an amount per unit over the stored quantity.
        const TRabat roznica{false, p.CenaJednPrzedRabatem - p.CenaJed};
        // A price of 650 before the discount and 620 after it makes a discount of 30 per unit. It
        // comes from the stored prices, whether the discount was given as a percentage or as an
        // amount.
        rabat += sales::WartoscRabatu(0, roznica, dok.Paliwo(p) ? sales::TypTowPaliwo : sales::TypTowArtykul, p.Ilosc);
    }
    qint64 vat = 0;
    for (const Stawka &s : std::as_const(stawki))
        vat += sales::VatZBrutto(s.brutto, quint16(s.proc));
    dok.Nagl.RazemWartosc = qint32(wartosc);
    dok.Nagl.RazemVAT = qint32(vat);
    dok.Nagl.RazemRabat = qint32(rabat);
}

std::optional<TPozKorFVWynik> PoliczPozycjeKorekty(const TPozKorFVDane &d)
{
    // The ranges are checked first because the discount is narrowed to 32 bits and the VAT rate to
    // 16 bits below.
    if (!w32Bitach(d.CenaPrzed) || !w32Bitach(d.Rabat) || d.VatProc < 0
        || d.VatProc > std::numeric_limits<qint16>::max())
        return std::nullopt;
    const quint16 typ = d.Paliwo ? sales::TypTowPaliwo : sales::TypTowArtykul;
    const TRabat rabat{d.RabatProcentowy, qint32(d.Rabat)};
    try {
        // The discount rule takes the stored quantity: hundredths of a litre for fuel.
        const Currency ilosc = d.Paliwo ? d.Ilosc.multipliedBy(kSto) : d.Ilosc;
        // One unit in the same scale as ilosc: for fuel a litre is 100, so 45.5 litres are 4550
        // and the discount on a single litre is counted over 100.
        const Currency jednostka = d.Paliwo ? kSto : Currency::fromInt(1);
        TPozKorFVWynik w;
        w.CenaPoRabacie = d.CenaPrzed - sales::WartoscRabatu(d.CenaPrzed, rabat, typ, jednostka);
        w.WartoscRabatu = sales::WartoscRabatu(d.CenaPrzed, rabat, typ, ilosc);
        if (!w32Bitach(w.CenaPoRabacie))
            return std::nullopt;
        // The value comes from the price already discounted, not from the full value less
        // WartoscRabatu. The two are worked out apart, so rounding may keep them from adding up
        // exactly.
        w.Wartosc = sales::WartoscPozycji(typ, ilosc, Currency::fromInt(w.CenaPoRabacie));
        if (!w32Bitach(w.Wartosc))
            return std::nullopt;
        w.WartoscVat = sales::VatZBrutto(w.Wartosc, quint16(d.VatProc));
        return w;
    } catch (const std::overflow_error &) {
        // A product beyond 64 bits: no figure the position could hold.
        return std::nullopt;
    }
}

// "12,50" gives 1250. Unreadable text gives 0, which the caller can't tell from a typed zero.
qint64 WpisanaWartosc(const QString &tekst)
{
    const std::optional<Currency> c = wpisana(tekst);
    return c ? c->toHundredths() : 0;
}

Currency WpisanaIlosc(const QString &tekst)
{
    return wpisana(tekst).value_or(Currency());
}

// The reverse of the conversion in Ilosc(): 45.5 litres are stored as 4550, while other goods keep
// the quantity as typed.
Currency IloscDoZapisu(Currency ilosc, bool paliwo)
{
    return paliwo ? ilosc.multipliedBy(kSto, 0) : ilosc;
}

} // namespace vask::invoicing
