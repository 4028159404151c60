/*
 * Holds the shared rules for goods: texts of kinds and units, scaling of stored quantities and
 * prices, and the relation between an owner and its component. The functions keep no state between
 * calls. Some rules exist both as C++ and as SQL text, such as IloscDoPokazania and
 * IloscDoPokazaniaSql, and the two forms must change together. Column names and aliases pass
 * checkedName before they enter a statement.
 */
#include "goods/poztowslownik.h"

#include "core/util/rounding.h"

#include <QRegularExpression>

#include <stdexcept>

namespace vask::goods {

namespace {

// Names that go into SQL text come from the program, never from input; still
// nothing but a plain, optionally qualified name is accepted.
const QString &checkedName(const QString &name)
{
    // Allows one qualifier at most: "opcje" and "k.opcje" pass, "a.k.opcje" throws.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!re.match(name).hasMatch())
        throw std::invalid_argument("not a column name: " + name.toStdString());
    return name;
}

} // namespace

QList<int> TypyPozTow()
{
    using namespace TypPozTow;
    return {Paliwo, Artykul, PPN, Usluga, Komplet, Opakowanie, Surowiec, TowarZlozony};
}

QString TypPozTowTekst(int typ)
{
    switch (typ) {
    case TypPozTow::Paliwo: return QStringLiteral("Paliwo");
    case TypPozTow::Artykul: return QStringLiteral("Artykuł");
    case TypPozTow::PPN: return QStringLiteral("PPN");
    case TypPozTow::Usluga: return QStringLiteral("Usługa");
    case TypPozTow::Komplet: return QStringLiteral("Komplet");
    case TypPozTow::Opakowanie: return QStringLiteral("Opakowanie");
    case TypPozTow::Surowiec: return QStringLiteral("Surowiec");
    case TypPozTow::TowarZlozony: return QStringLiteral("Towar Złożony");
    default: return {};
    }
}

QString TypPozTowTekstWyboru(int typ)
{
    // Only the texts that differ are listed; the rest, including the empty text for an unknown
    // value, come from TypPozTowTekst.
    switch (typ) {
    case TypPozTow::Opakowanie: return QStringLiteral("Opakowanie zwrotne");
    case TypPozTow::TowarZlozony: return QStringLiteral("Towar złożony");
    default: return TypPozTowTekst(typ);
    }
}

QString WarunekOpakowaniaJednorazowego(const QString &column)
{
    // The coalesce matters where the condition is negated: with a NULL column, "not (...)" would
    // be NULL too and the row would drop out.
    return QStringLiteral("mod(coalesce(%1, 0), 4096) >= 2048").arg(checkedName(column));
}

QString PrzelCenyTypJednTekst(int jednostka)
{
    switch (jednostka) {
    case PrzelCenyTypJedn::Litr: return QStringLiteral("Litr");
    case PrzelCenyTypJedn::Kilogram: return QStringLiteral("Kilogram");
    case PrzelCenyTypJedn::SztWOpakowaniu: return QStringLiteral("Szt. w opakowaniu");
    case PrzelCenyTypJedn::Metr: return QStringLiteral("Metr");
    case PrzelCenyTypJedn::Metr2: return QStringLiteral("Metr2");
    case PrzelCenyTypJedn::Metr3: return QStringLiteral("Metr3");
    case PrzelCenyTypJedn::Gram100: return QStringLiteral("100gr");
    default: return {};
    }
}

Currency IloscDoPokazania(Currency stored, int typPozTow)
{
    if (typPozTow != TypPozTow::Paliwo)
        return stored;
    return Currency::fromRatio(stored.raw(), 100);
}

Currency CenaBazowaZObrotu(qint64 obrot)
{
    // Widened before the multiplication, as a large obrot times the scale can exceed 64 bits. An
    // obrot of 1235 gives 1.235.
    return Currency::fromRatio(__int128(obrot) * Currency::kScale, 1000);
}

qint64 ObrotZCenyBazowej(Currency cena)
{
    // Rounding comes first, so the integer division has nothing left to cut: 1.2345 becomes 1.235
    // and then 1235. Dividing at once would give 1234.
    return RoundCurrDec(3, cena).raw() / (Currency::kScale / 1000);
}

QString IloscDoPokazaniaSql(const QString &quantityColumn, const QString &kindColumn)
{
    // The 1 is TypPozTow::Paliwo. A NULL kind takes the else branch and is shown as stored.
    return QStringLiteral("case when %2 = 1 then %1::numeric / 100 else %1::numeric end")
        .arg(checkedName(quantityColumn), checkedName(kindColumn));
}

RelacjaDefPozTow Relacja(int typWlasciciela, int typKomponentu, qint32 opcjeKomponentu)
{
    using namespace TypPozTow;
    // A set's owner decides alone: even packaging is a plain component there.
    if (typWlasciciela == Komplet)
        return RelacjaDefPozTow::SkladnikKompletu;
    // The packaging links are told apart first: a composite item's disposable
    // packaging is no raw material of its recipe, whatever its kind.
    if (typKomponentu == Opakowanie && (typWlasciciela == Artykul || typWlasciciela == PPN))
        return RelacjaDefPozTow::OpakowanieZwrotne;
    // Must precede the recipe test: a Surowiec with Opcje 2048 under a composite item is
    // packaging, not Receptura. A PPN owner is not listed, so its disposable packaging gives Brak.
    if (JestOpakowanieJednorazowe(opcjeKomponentu)
        && (typWlasciciela == Artykul || typWlasciciela == Usluga || typWlasciciela == TowarZlozony))
        return RelacjaDefPozTow::OpakowanieJednorazowe;
    if (typWlasciciela == TowarZlozony && typKomponentu == Surowiec)
        return RelacjaDefPozTow::Receptura;
    return RelacjaDefPozTow::Brak;
}

QString WarunekReceptury(const QString &alias)
{
    const QString a = checkedName(alias);
    // The 32 is TypPozTow::Opakowanie. The alias must be unqualified, since ".opcje" is added to
    // it and a second dot would throw.
    return QStringLiteral("coalesce(%1.typpoztow, 0) <> 32 and not (%2)")
        .arg(a, WarunekOpakowaniaJednorazowego(a + QStringLiteral(".opcje")));
}

QString RecepturaSql()
{
    // The caller binds :poztowid. Neither the owner's kind nor Surowiec is tested, so a component
    // of another kind that is not packaging is returned as well.
    return QStringLiteral("select d.id, d.komponentid, d.ilosc from defpoztow d "
                          "join poztow k on k.id = d.komponentid "
                          "where d.poztowid = :poztowid and ")
           + WarunekReceptury(QStringLiteral("k")) + QStringLiteral(" order by d.id");
}

} // namespace vask::goods
