#pragma once

// The links of an invoice to the documents and positions it was made from
// (REFDOK): secondary record (ID_TYP, ID_REC) made from the primary one
// (ID_TYPDOTYCZY, ID_RECDOTYCZY). Table codes: 9 a sales-document position,
// 18 a sales-document header, 103 a till transaction, whose ID_RECDOTYCZY
// is the transaction number (POZTRSPRZ.NUMER), not a row key.
//
// Every operation runs on the module's session inside the caller's
// transaction, commits nothing and takes no locks of its own; none adds a
// link whose four values are already stored. Database errors raise
// db::DbException, and the caller rolls its save back.

#include <QSqlDatabase>

namespace vask::invoicing {

inline constexpr int dbaidPozDokRozch = 9;
inline constexpr int dbaidNaglDokRozch = 18;
inline constexpr int dbaidNaglTr = 103;

class TdmRefDok
{
public:
    // On 'session', the main session when it is not valid.
    explicit TdmRefDok(const QSqlDatabase &session = QSqlDatabase());

    // The invoice from receipts DokID: 18 -> 103 per receipt transaction
    // number, 9 -> 9 per invoice position and receipt position of the same
    // goods, unit, price and price before discount.
    void TiePar2FV(int DokID);
    // The collective invoice DokID (DotyczyTypDok 3): 18 -> 18 per delivery
    // note, 9 -> 9 per invoice position and delivery-note position matched by
    // price, price before discount, goods and unit, taken from the position's
    // latest correction (kind 29) dated on or before the invoice.
    void TieWZ2FVCena(int DokID);
    // The same, matched by price, goods, unit and both discounts.
    void TieWZ2FVRabat(int DokID);
    // Stamps one transaction header into every position of the document.
    void osUpdateNaglTrID(int naglID, int nagltrID);

private:
    void tieWZ2FV(int DokID, bool rabat);
    QSqlDatabase m_db;
};

} // namespace vask::invoicing
