#pragma once

// A demo station in a station database: fuels and shop goods with barcodes
// and prices, tanks, dispensers and tills, contractors with valid NIPs (some
// of them fleet customers with vehicles), cashiers, and a run of days of
// sales written as the till and the dispenser server leave them: fuellings
// booked into the tank archive, receipts with their transaction headers,
// sale lines, positions, stock draws and payment rows, the self-service
// terminal's transactions, fleet fuellings as delivery notes (WZ) still to
// invoice, the last fuellings of the run still waiting at the dispenser, and
// a price correction of one credit customer's WZ written by the correction
// engine, a receipt taken back through the receipt return, and fuel vouchers
// issued in the office, and loyalty cards whose points some receipts earned,
// with award definitions and an award issued for points, and a closed
// stocktaking of the shop goods with its shortage issue and surplus receipt.
//
// The same seed and options give the same rows. Dictionary rows are found
// by their natural key (barcode, NIP, name) before one is added, so a fill
// on a database that has them reuses them.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::demo {

struct DemoOptions
{
    quint32 seed = 63;
    QDate lastDay;                  // the run's last day; invalid: yesterday
    int days = 30;
    int transactionsPerDay = 300;
    // Fill also a database that holds documents already.
    bool evenWithDocuments = false;
    // The first administrator's login and password, made when the station
    // has no active user; the cashiers get the same password.
    QString adminLogin = QStringLiteral("admin");
    QString adminPassword = QStringLiteral("admin");
    const Clock *clock = nullptr;   // "yesterday" and the users' stamps; none: the system's
};

struct DemoSummary
{
    QDate from;
    QDate to;
    int goods = 0;
    int contractors = 0;
    int fleetCustomers = 0;
    int creditCustomers = 0;        // on plain WZ, invoiced by "Fakturowanie WZ"
    int suppliers = 0;
    int vehicles = 0;
    int tanks = 0;
    int dispensers = 0;
    int transactions = 0;           // receipts and delivery notes
    int receipts = 0;
    int terminalReceipts = 0;       // of them, paid at the self-service terminal
    int receiptsWithNip = 0;
    int deliveryNotes = 0;          // the fleet's WZ
    int creditNotes = 0;            // the credit customers' plain WZ
    int corrections = 0;            // price corrections of those WZ (kind 29)
    int vouchers = 0;               // fuel vouchers issued in the office
    int returns = 0;                // receipts taken back (kind 17)
    int supplierReturns = 0;        // goods returned to a supplier (RN "CK" with its PK)
    int priceCorrections = 0;       // purchase-price corrections of the shop delivery
    int supplierOrders = 0;         // confirmed orders to the shop supplier
    int nonStopStocktakings = 0;    // non-stop stocktakings closed with their PN
    int pointsReceipts = 0;         // receipts that earned loyalty points
    int awards = 0;                 // award definitions of the points
    int awardIssues = 0;            // awards issued for points
    int stocktakings = 0;           // closed stocktakings of the shop goods
    int transfers = 0;              // MM- to the branch warehouse and MM+ from it
    int tillTransfers = 0;          // cash moved between the tills (PRZESMK)
    int lines = 0;                  // sale lines
    int fuellings = 0;              // booked
    int waitingFuellings = 0;       // still at the dispenser
    qint64 turnover = 0;            // gross, hundredths
    int dailyReports = 0;           // approved D5, one a day
    int messages = 0;               // the head office's messages (WIADOMOSCI)
    int skidQueued = 0;             // fuel sales in the SKID queue (with SKID\SKIDOn)
    bool administratorMade = false;
    QStringList logins;             // the users made, the administrator first
    bool sellerFilled = false;      // the seller's data written (none were set)
    qint64 milliseconds = 0;        // the transactions' writing
};

// What documents the database holds, as "NAGLTR 12, NAGLDOKROZCH 3";
// empty when none.
QString DocumentsHeld(const QSqlDatabase &db);

// Fills 'db'. False, with the reason in 'error', when it holds documents
// (unless told) or a write fails; the sales of a failed fill are rolled
// back whole (the users, made first, stay).
// The demo's loyalty cards (second generation), in the order they earn.
const QStringList &DemoLoyaltyCards();

bool FillDemoStation(const QSqlDatabase &db, const DemoOptions &options, DemoSummary &summary, QString &error);

} // namespace vask::demo
