#pragma once

// The positions of a printed issue document (invoice, WZ, RW, MM-) and the
// small look-ups its printout makes per position: the hall of a fuelling, the
// dispenser and hose, the purchase receipts (PZ) a sale was issued from.
//
// One module per printout, on the session it is given. The per-position
// look-ups read the whole document at their first call and answer the rest
// from memory, so a printout of thousands of lines makes a fixed number of
// queries. Money is hundredths as stored, fuel quantities hundredths of a
// litre. Database errors raise db::DbException unless a function says
// otherwise.

#include "core/util/currency.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask::db {
class StatementCache;
}

namespace vask::printouts {

enum TdmPTDRWidokPozycji {
    ptdrWidWszystkiePoz = 0,        // the positions as stored
    ptdrWidWszystkiePozBezRab = 1,  // priced before discount, no discount
    ptdrWidKonsumpcja = 2,          // one line "Konsumpcja" per VAT rate
};

// One row of the current view.
struct TPozycjaPTDR
{
    qint32 ID = 0;
    qint32 Lp = 0;
    qint32 PozTransakcID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    Currency Ilosc;
    qint32 VatWartProc = 0;
    qint32 VatSymbol = 0;
    qint64 CenaJed = 0;
    qint64 CenaJednPrzedRabatem = 0;
    qint32 RabatProc = 0;           // 1: RabatWartosc is hundredths of a per cent
    qint64 RabatWartosc = 0;
    qint32 JedSprzedID = 0;
    qint64 Kwota = 0;
    QString SWW;
    qint32 TypPozTow = 0;
    QString IndTow;
    QString JednSprzedNazwa;
    QString HalaNR;                 // of the position's transaction line
    qint32 NaglTrID = 0;
};

class TdmPTDR
{
public:
    // 'wlasciciel' not 0: the dispenser owner's tables (POZDOKROZCHCPN, ...).
    explicit TdmPTDR(const QSqlDatabase &session, qint16 wlasciciel = 0);

    // Store only; OpenSql reads.
    void SetDokID(qint32 id) { FDokID = id; }
    void SetWidokPozycji(TdmPTDRWidokPozycji widok) { FWidokPozycji = widok; }
    qint32 DokID() const { return FDokID; }
    TdmPTDRWidokPozycji WidokPozycji() const { return FWidokPozycji; }

    // Reads the positions of the current view; the cursor on the first.
    void OpenSql();
    void CloseSql();
    bool PozEOF() const { return m_biezaca >= m_pozycje.size(); }
    void PozNext();
    // The current position; past the end the last one, without positions
    // an empty one.
    const TPozycjaPTDR &Poz() const;
    const QList<TPozycjaPTDR> &Pozycje() const { return m_pozycje; }

    // BarKonsumpcja of the first receipt the positions come from is 1; false
    // without a receipt.
    bool CzyDrukKonsumpcja();
    // The hall of the current position, else of the receipt position it was
    // invoiced from; empty on any database error.
    QString GetHalaNR();
    // The numbers of the purchase receipts the sale position's stock came
    // from, as a comma text (an item holding a blank, a comma or a quote is
    // quoted); empty without any.
    QString GetNrPz(qint32 pozID);
    // " (D<dispenser>W<hose>)" of the transaction line's fuelling; empty
    // without one.
    QString GetDystrWazNr(qint32 pozTrSprzID);
    // The positions of the delivery notes an invoice position was made from:
    // same goods and unit price, by the notes' numbers.
    QList<qint32> PozycjeFVZ(qint32 pozID);
    // The receipts of those note lines (GetNrPz of each, the empty ones
    // left out) joined by ", ".
    QString GetNrPzFVZ(qint32 pozID);

private:
    db::StatementCache &statements() const;
    QString tabelaPoz() const;
    QString tabelaLinii() const;
    QString sqlFVZ(const QString &dok, const QString &kod) const;
    QString sqlPz(const QString &warunek, const QString &zrodlo = {}) const;
    void wczytajFVZ();
    void dodajFVZ(const std::vector<std::vector<QVariant>> &wiersze);
    void wczytajPz(const QList<qint32> &ids);
    void dodajPz(qint32 pozID, const QString &nr);
    // The receipts of the document's own lines and of its delivery notes'
    // lines, with the note lines of its positions when not read yet: one
    // round trip of statements kept prepared on the session.
    void wczytajPzDokumentu();

    QSqlDatabase m_db;
    qint16 m_wlasciciel;
    qint32 FDokID = 0;
    TdmPTDRWidokPozycji FWidokPozycji = ptdrWidWszystkiePoz;
    QList<TPozycjaPTDR> m_pozycje;
    qsizetype m_biezaca = 0;

    // Read for the whole document at first need.
    std::optional<QHash<qint32, QString>> m_haleFV;
    std::optional<QHash<qint32, QString>> m_dystrWaz;
    std::optional<QHash<qint32, QList<qint32>>> m_fvz;
    QHash<qint32, QStringList> m_pz;
    bool m_pzDokumentu = false;
};

// The list as one comma text: items joined by ","; an item with a blank,
// a comma, a quote or a control character in double quotes, its quotes
// doubled.
QString CommaText(const QStringList &items);

} // namespace vask::printouts
