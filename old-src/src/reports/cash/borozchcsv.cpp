/*
 * Feeds template 184 from the card-issue printouts' own source and carries the dialog's choices to
 * it. ParametryBORozch turns the option indexes into the codes of the printouts' record, while
 * ZapiszOpcjeBORozch and CzytajOpcjeBORozch store and restore the raw indexes. Writer and reader
 * must keep the same field order and widths, since the saved string carries no field names.
 */
#include "reports/cash/borozchcsv.h"

#include "print/printpaths.h"
#include "core/util/textfilelines.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "printouts/borozch.h"
#include "reports/common/opcjehex.h"
#include "reports/common/wzorzecraportu.h"

#include <QList>

#include <algorithm>
#include <mutex>

namespace vask::reports {

namespace {

// The printouts' source, each cell quoted when it holds the separator, so a
// name with ";" stays one column of the file.
class TBORozchCSVSource : public printouts::TPrintSourceBORozch
{
public:
    using TPrintSourceBORozch::TPrintSourceBORozch;
    void GetField(TFieldToken &token) override { token.SetString(KomorkaCSV(TekstPola(token.Number()))); }
};

quint16 BORozchCSVTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    s = new TBORozchCSVSource(id, c.Printer);
    // Tokens without widths: a wrapped cell would break the row in two.
    PlikiWzorcaRaportu(s, QStringLiteral("BoRozchCSV.IMA"), QStringLiteral("BoRozchCSV.TOK"), image, tokens);
    return 0;
}

} // namespace

void RejestrujBORozchCSV()
{
    static std::once_flag raz;
    std::call_once(raz, [] { RegisterPrintTemp(kBORozchCSV, BORozchCSVTemp); });
}

printouts::TPSBORozch ParametryBORozch(const TBORozchOpcje &o)
{
    printouts::TPSBORozch p;
    // Items 0 to 7 become criteria 1 to 8; an index of -1, nothing selected, counts as the first
    // item.
    p.Kryt = quint16(std::clamp(o.KrytOut, 0, 7) + 1);
    switch (p.Kryt) {
    case 5: p.KrytData = o.KontrahentID; break;
    case 6: p.KrytData = o.DzialID; break;
    case 7: p.KrytData = o.PojazdID; break;
    case 8: p.KrytData = o.KierowcaID; break;
    // Criteria 1 to 4 have two orders apiece, numbered through: KrytOut 2 with SO 1 gives 2 * 2 +
    // 1 + 1 = 6.
    default: p.SortOut = quint16(2 * (p.Kryt - 1) + 1 + std::clamp(o.SO, 0, 1)); break;
    }
    // "chronologicznie", then "wg kierowców" unless the criterion is drivers,
    // then "wg pojazdów" unless it is vehicles.
    QList<quint16> wewn{1};
    if (p.Kryt != 4 && p.Kryt != 8)
        wewn << 2;
    if (p.Kryt != 3 && p.Kryt != 7)
        wewn << 3;
    // The index counts the items on offer, not the codes: for criterion 4 the list is 1, 3, so SI
    // 1 yields 3.
    p.SortIn = wewn[std::clamp(o.SI, 0, int(wewn.size()) - 1)];
    if (p.SortIn == 2)
        p.SortInIn = quint16(3 + std::clamp(o.SII, 0, 1));
    else if (p.SortIn == 3)
        p.SortInIn = quint16(1 + std::clamp(o.SII, 0, 1));
    p.AllDoc = o.Doc == 1;
    return p;
}

QString ZapiszOpcjeBORozch(const TBORozchOpcje &o)
{
    TOpcjeHexZapis z;
    for (int i : {o.KrytOut, o.SO, o.SI, o.SII})
        z.Dodaj(static_cast<quint16>(i), 4);
    for (qint32 id : {o.KontrahentID, o.KierowcaID, o.PojazdID, o.DzialID})
        z.Dodaj(static_cast<quint32>(id), 8);
    z.Dodaj(static_cast<quint16>(o.Doc), 4);
    return z.Tekst();
}

TBORozchOpcje CzytajOpcjeBORozch(const QString &s)
{
    TOpcjeHexOdczyt r(s);
    // The cast to 16 bits restores the sign, so "FFFF" comes back as -1 and not as 65535.
    const auto indeks = [&] { return int(static_cast<qint16>(r.Pole(4))); };
    TBORozchOpcje o;
    o.KrytOut = indeks();
    o.SO = indeks();
    o.SI = indeks();
    o.SII = indeks();
    o.KontrahentID = r.Pole(8);
    o.KierowcaID = r.Pole(8);
    o.PojazdID = r.Pole(8);
    o.DzialID = r.Pole(8);
    o.Doc = indeks();
    return o;
}

} // namespace vask::reports
