#pragma once

// Templates 54 to 57, the sales and stock statement of one daily report:
// per goods item the quantity and value sold in the report's period and the
// quantity and value in its stock snapshot, the fuel side or the shop side.
// 54 and 55 a goods list ("SZPT.IMA"), 56 and 57 by groups ("SZGR.IMA"),
// one token list "SPRZAP.TOK". Read through the record layer; the snapshot's
// rows from STANY by snapshot and goods item.
//
// Open's codes (the print ends with them): 1 owner-group table, 2 group
// table, 3 goods table, 4 transaction-line table, 5 the snapshot's rows,
// 6 stock-batch table, 7 report-header table not available; 8 no such daily
// report; 9 snapshot-header table not available; 10 no snapshot of the
// report; 11 nothing to print (no goods item with a value in the scope);
// 12 sales-document-line table not available.

#include "reports/common/polawspolne.h"

#include <QtGlobal>

namespace vask {
class TTemplateFactory;
}

namespace vask::reports {

struct TPTSSprzZap
{
    qint32 RapD5ID = 0;
    qint16 Zakres = 0;   // 0..7
    qint32 ZakresID = 0; // department, group, owner group, goods kind or goods id
    bool Sklep = false;  // the shop side; false the fuel side
};

// The common-field sources of the statement (the program's when unset).
ZrodlaPolWspolnych &SprzZapPola();

// Templates 54 to 57 as rows of the template factory, their layouts built in.
void DodajWzorceSprzZap(TTemplateFactory &factory);

} // namespace vask::reports
