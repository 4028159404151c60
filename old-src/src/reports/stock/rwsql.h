#pragma once

// The SQL pieces the RW statements share: an RW or WZ header n with its
// positions p through their transaction's batch links to the receipt line
// pdp, the article t, and the quantity and value of the links.

// Positions through their transaction's batch links to the receipt line.
#define RWSZ_PARTIE                                                                                             \
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"                                        \
    " join poztrsprz pt on pt.id = p.poztransakcid join poztrpozmag ptm on ptm.poztrid = pt.id"                 \
    " join pozmag pm on pm.id = ptm.pozmagid join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"              \
    " join poztow t on t.id = p.poztowid"
// A link's quantity (a fuel's in hundredths) and its value at the batch's
// unit cost, rounded per link.
#define RWSZ_ILOSC "(case when t.typpoztow = 1 then ptm.ilosc / 100.0 else ptm.ilosc end)"
#define RWSZ_SUMY                                                                                               \
    " round(sum(" RWSZ_ILOSC "), 4) as ilosc,"                                                                  \
    " sum(round(" RWSZ_ILOSC " * vask_cena_zak_jsprz(pdp.zakupnetto, pdp.iloscpoksprz, pdp.cenajed, pdp.ilosc,"  \
    " pdp.iloscsprz), 4)) as wartosc"
