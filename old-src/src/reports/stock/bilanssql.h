#pragma once

// The statement fragments the stock reports value their rows with: a
// batch's unit cost, an issue, a receipt and a corrected quantity at it, a
// batch and a price change at sales prices. Aliases: pt a transaction line, ptm its batch
// link, pm a batch, pdp its receipt line, t the article, l a corrected
// position, pp a price change position.

// The net purchase cost of one sales unit of the receipt line pdp.
#define BM_KOSZT "vask_cena_zak_jsprz(pdp.zakupnetto, pdp.iloscpoksprz, pdp.cenajed, pdp.ilosc, pdp.iloscsprz)"
// A quantity of article t in sales units (a fuel's is held in hundredths).
#define BM_ILOSC(q) "(case when t.typpoztow = 1 then " q " / 100.0 else " q " end)"
// The transaction lines pt with their batch links, the batches' receipt
// lines and the line's article.
#define BM_LINKI                                                                                                  \
    " join poztrpozmag ptm on ptm.poztrid = pt.id join pozmag pm on pm.id = ptm.pozmagid"                         \
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join poztow t on t.id = pt.poztowid"
// The issue value of a batch link, the receipt value of a batch and the
// value of a corrected quantity.
#define BM_ROZCHOD "round(" BM_ILOSC("ptm.ilosc") " * " BM_KOSZT ", 4)"
#define BM_PRZYCHOD "round(" BM_ILOSC("pm.iloscpoczatkowa") " * " BM_KOSZT ", 4)"
#define BM_KOREKTA "round(" BM_ILOSC("l.ilosc") " * " BM_KOSZT ", 4)"
// The receipt-correction lines with the corrected position and receipt line.
#define BM_KOREKTY_PZ                                                                                             \
    " from naglkorprzych k join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid"                        \
    " join pozdokrozch l on l.id = pk.pozdokrozchid join pozdokprzych pdp on pdp.id = pk.pozdokprzychid"         \
    " left join poztow t on t.id = pdp.poztowid"

// The stock values at :Data read the snapshot :NaglID and the movements
// stamped after its moment :Od (bilanswspolne.h, OknoStanu).

// Receipt batches at the sales price of their receipt line.
#define BS_PARTIA "round(" BM_ILOSC("pm.iloscpoczatkowa") " * pdp.cenasprzed / 100.0, 2)"
// A price change position's difference.
#define BS_PRZECENA                                                                                               \
    "round(" BM_ILOSC("pp.ilosc") " * pp.cenanew / 100.0, 2) - round(" BM_ILOSC("pp.ilosc") " * pp.cenaold / 100.0, 2)"
#define BS_PRZECENY " from naglprzec np join pozprzec pp on pp.naglid = np.id left join poztow t on t.id = pp.poztowid"
