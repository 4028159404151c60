#pragma once

// Shelf labels: the list of goods to label (PRINTLABELS, shared by every
// workstation) with the copies per item, the prices of the period of retail
// sales, the CSV file of the list, the label records and the print of the
// labels in four formats and three types through the report engine. After a
// completed print the copies are remembered per item
// (PRINTLABELSQUANTITYDEF) and the list is emptied.
//
// Prices are integer hundredths. Database errors come as db::DbException.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace vask {
class TVxlReport;
}

namespace vask::goods {

struct TEtykietaWiersz
{
    qint32 ID = 0;
    qint32 PozTowID = 0;
    QString IndTow;
    QString Nazwa;
    qint32 Quantity = 0;
    qint32 CenaSprzedazy = 0; // batch with the smallest ID and stock, else the item's
};

// One label record (one per printed copy).
struct TEtykietaRekord
{
    qint32 ID = 0;
    QString PozTowName; // the first 50 characters of the name
    QString NazwaDluga;
    QString Cena;       // "0,00"
    Currency wynik;     // price per unit of measure
    QString dodinfo;
    QString Dzial;
    QString Grupa;
    QString KodWiodacy;
    QString IndTow;     // "INDEKS : " + index
    QString INDTOKAVIR;
    Currency price30days;
    Currency regularprice;
};

// A goods row of the chooser.
struct TTowarEtykiety
{
    qint32 ID = 0;
    QString IndTow;
    QString Nazwa;
};

// A node of the tree: a department with its groups, or a group.
struct TWezelEtykiet
{
    qint32 ID = 0;
    QString Nazwa;
    std::vector<TWezelEtykiet> Grupy;
};

// The goods list's filter: the tree's node and the kind boxes.
struct TFiltrEtykiet
{
    qint32 DzialID = 0; // 0: not filtered
    qint32 GrupaID = 0;
    bool Artykuly = true, Uslugi = true, Komplety = true, Surowce = true, Zlozone = true;
    bool WgNazwy = false; // the search mode "Kod kreskowy" orders by name
};

class TdmPrintLabel
{
public:
    enum Format { F8x25, F8x36, F52x36, Indywidualny };
    enum Typ { Rozszerzony, UproszczonyZKodem, UproszczonyBezKodu };

    // UserID / WorkstationID: who changes rows.
    TdmPrintLabel(QSqlDatabase session, qint32 UserID, qint32 WorkstationID, const Clock *clock = nullptr);

    // The last computed period prices (hundredths, 0 none).
    qint32 Price30Days = 0;
    qint32 RegularPrice = 0;
    // Called with a step during long runs (500 rows a step).
    std::function<void(int step)> ProgressEvent;

    // From 00:00 of the day 70 days before EndDate to the end of EndDate: the
    // lowest and the latest retail unit price of the item; 0 on failure.
    void ObliczCeny(qint32 PozTowID, const QDate &EndDate);

    enum TrybSzukania { SzukajNazwa, SzukajIndeks, SzukajKod };

    // The active departments with their active groups, or (no department)
    // the active groups alone; Isdzial tells which.
    std::vector<TWezelEtykiet> ShowTree();
    bool Isdzial = false;
    // The active goods other than fuel and packaging as filtered.
    std::vector<TTowarEtykiety> ShowProducts(const TFiltrEtykiet &filtr) const;
    std::vector<TTowarEtykiety> SearchIndexOrNameProd(const QString &tekst, TrybSzukania tryb) const;

    std::vector<TEtykietaWiersz> ShowLabelsToPrint() const;
    void addOneToPrintLabels(qint32 PoztowId, qint32 Quantity, const QDate &EndDate);
    // One copy of each item, in one transaction.
    void AddAllToPrintLabels(const std::vector<qint32> &PozTowIDs, const QDate &EndDate);
    // The active item of a leading or goods barcode gets one copy; false
    // when no item has the code.
    bool CheckBarCode(const QString &BarCode, const QDate &EndDate);
    // One copy less; the last copy removes the row and remembers 0.
    void DeleteProduct(qint32 PoztowId);
    // A number of copies typed in the grid: false (nothing stored) outside 1 to 999.
    bool UstawIlosc(qint32 PoztowId, qint32 Quantity);
    static QString TekstZakresKopii();
    // Empties the list for every workstation.
    void ClearTablePrintLabels();

    // "<item ID>;<copies>" per row, CR LF.
    bool SaveToFile(const QString &fileName) const;
    // Empties the list and inserts one row per line naming an active item
    // with 1 to 999 copies; other lines are skipped and logged. Answers the
    // number of rows inserted, -1 when the file cannot be read.
    int InsertFromFile(const QString &fileName);

    // The records of the list, each repeated by its copies.
    std::vector<TEtykietaRekord> Rekordy() const;
    // What a completed print leaves: the copies remembered, the list emptied.
    void PoWydruku();

    // The report's layout name of a format and type.
    static QString NazwaSzablonu(Format format, Typ typ);
    static int Kolumny(Format format);
    // The fields and rows for the report: a row holds one label per column
    // (fields suffixed _1, _2, _3), the price text at the largest of the
    // format's sizes at which it fits its cell.
    static QStringList PolaRaportu(Format format);
    static QList<QVariantList> WierszeRaportu(const std::vector<TEtykietaRekord> &rekordy, Format format, Typ typ);

    // The layout of a format and type; for the individual format a layout
    // "EtykietaTowarowa.vrl" in the template folder takes the place of the
    // program's own. Raises report::LayoutError.
    static QString PlikSzablonu(Format format, Typ typ);
    // Fills the report with the list's labels.
    void PrzygotujRaport(TVxlReport &raport, Format format, Typ typ) const;
    // "Drukuj" (through the print dialog) or "Pokaż na ekran": a completed
    // print remembers the copies and empties the list; the screen and a
    // cancelled print change nothing. False with the report's error.
    bool ReportType(Format format, Typ typ, bool naEkran, QString *error = nullptr);

private:
    void zapiszWiersz(qint32 PoztowId, qint32 Quantity, bool dodaj);

    QSqlDatabase m_db;
    qint32 m_userID;
    qint32 m_workstationID;
    const Clock *m_clock;
};

} // namespace vask::goods
