#pragma once

#include "core/util/currency.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace vask::goods {

// Goods kinds (POZTOW.TypPozTow): exactly one per item, each a power of two,
// so a filter may name several kinds as a bit set.
namespace TypPozTow {
inline constexpr int Paliwo = 1;
inline constexpr int Artykul = 2;
inline constexpr int PPN = 4;
inline constexpr int Usluga = 8;
inline constexpr int Komplet = 16;
inline constexpr int Opakowanie = 32;     // returnable packaging
inline constexpr int Surowiec = 64;       // raw material
inline constexpr int TowarZlozony = 128;  // made from raw materials by a recipe
inline constexpr int Wszystkie = 255;
} // namespace TypPozTow

// The kinds in the order lists and choosers show them.
QList<int> TypyPozTow();
// The text of a kind in lists ("Opakowanie", "Towar Złożony"); empty for a
// value that is not one kind.
QString TypPozTowTekst(int typ);
// The same in the kind chooser, where two kinds read differently
// ("Opakowanie zwrotne", "Towar złożony").
QString TypPozTowTekstWyboru(int typ);

// Option bits of POZTOW.Opcje. Bits not named here belong to other programs
// and must survive every write.
namespace OpcjePozTow {
inline constexpr qint32 Pelnoletnosc = 1;
inline constexpr qint32 Ulubione = 2;
inline constexpr qint32 WymuszonyWyborReczny = 4;
inline constexpr qint32 UzyjGrafike = 8;
inline constexpr qint32 TowarKonwertowany = 16;
inline constexpr qint32 DoladowanieTelefonu = 64;     // needs the open price as well
inline constexpr qint32 LicznikiPrzyDostawie = 256;   // totaliser readings at fuel delivery
inline constexpr qint32 BlokadaZmianyCeny = 1024;     // set by the head-office price list only
inline constexpr qint32 OpakowanieJednorazowe = 2048; // the item is a disposable packaging
inline constexpr qint32 OdwrotneObciazenie = 4096;    // reverse charge
} // namespace OpcjePozTow

// Opcje after a writer that owns the bits of 'owned' sets them as in 'values':
// every bit outside 'owned' keeps its value read in 'read'.
constexpr qint32 UstawBityOpcji(qint32 read, qint32 owned, qint32 values)
{
    return (read & ~owned) | (values & owned);
}

// The disposable-packaging test as the queries make it: the remainder of
// Opcje divided by 4096 is at least 2048 (so bit 4096 and above do not count).
constexpr bool JestOpakowanieJednorazowe(qint32 opcje)
{
    return opcje % 4096 >= 2048;
}
// The same test as an SQL condition on 'column' (a column name, optionally
// qualified by an alias: "k.opcje"); NULL counts as 0. Raises
// std::invalid_argument for anything that is not such a name.
QString WarunekOpakowaniaJednorazowego(const QString &column);

// Units of the unit-price converter (POZTOW.PrzelCenyTypJedn).
namespace PrzelCenyTypJedn {
inline constexpr int Brak = 0;
inline constexpr int Litr = 1;
inline constexpr int Kilogram = 2;
inline constexpr int SztWOpakowaniu = 3;
inline constexpr int Metr = 4;
inline constexpr int Metr2 = 5;
inline constexpr int Metr3 = 6;
inline constexpr int Gram100 = 7;
} // namespace PrzelCenyTypJedn
// "Litr", "Kilogram", ... "100gr"; empty for 0 and unknown values.
QString PrzelCenyTypJednTekst(int jednostka);

// A stock or document quantity as shown: fuel (kind 1) is stored in
// hundredths of a litre and is divided by 100, every other kind is shown as
// stored.
Currency IloscDoPokazania(Currency stored, int typPozTow);
// The same as an SQL expression over two columns (names as above), exact:
// the division runs on numeric values.
QString IloscDoPokazaniaSql(const QString &quantityColumn, const QString &kindColumn);

// The base price as POZTOW.Obrot keeps it, in thousandths; written rounded
// half away from zero (1.2345 is kept as 1235).
Currency CenaBazowaZObrotu(qint64 obrot);
qint64 ObrotZCenyBazowej(Currency cena);

// What a DEFPOZTOW row stands for, told by the kinds of its two items.
enum class RelacjaDefPozTow {
    Brak,                     // none of the four relations
    SkladnikKompletu,         // a set's component, with quantity, price and force flag
    Receptura,                // a raw material of a composite item's recipe
    OpakowanieZwrotne,        // an article's or PPN product's returnable packaging
    OpakowanieJednorazowe,    // an article's, service's or composite item's disposable packaging
};
RelacjaDefPozTow Relacja(int typWlasciciela, int typKomponentu, qint32 opcjeKomponentu);

// The condition that keeps a recipe query off both packaging relations, on
// the component's POZTOW row named by 'alias' (for example "k").
QString WarunekReceptury(const QString &alias);
// The recipe of one composite item: the DEFPOZTOW rows (id, komponentid,
// ilosc) of :poztowid whose component is neither kind of packaging, by id.
QString RecepturaSql();

} // namespace vask::goods
