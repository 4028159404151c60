#pragma once

// The VAT invoice (kind 1) for receipts sold at the till, written directly:
// each receipt line copied as one position, the receipts' payment forms taken
// over, links to the receipts and their lines, the lines marked as covered,
// totals, KSeF state and issuer UUID. A receipt is named by its sale number
// (POZTRSPRZ.NUMER).
//
// WystawFakture runs in one transaction: its own, or inside the caller's as a
// savepoint of it, so a failure undoes only the invoice and leaves the
// caller's transaction usable (a receipt saved just before stays). Failures
// raise (EDokRozch, db::DbException, std::runtime_error).

#include "core/util/clock.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::sales {

class TFVZPar
{
public:
    // On 'session', the main session when it is not valid; 'clock' dates the
    // invoice (the system's when null).
    explicit TFVZPar(const QSqlDatabase &session = QSqlDatabase(), const Clock *clock = nullptr);

    qint32 KontrahentID = 0;
    qint32 PlatnikID = 0;          // written only into the transaction header
    QString NrRej;
    QString OdbiorcaDok;
    bool PozycjeOddzielnie = true; // merging like lines is not available
    bool Konsumpcja = false;
    qint32 FormaPlatnosci = 0;     // becomes the type of the first payment form taken over
    qint32 StanDokumentu = 0;
    qint32 UzytkownikID = -1;      // -1: the logged-in user
    qint32 TerminalNr = -1;        // -1: this workstation's number

    void DodajParagon(qint32 aNrPar) { m_lista << aNrPar; }
    // Removes the first occurrence.
    void UsunParagon(qint32 aNrPar) { m_lista.removeOne(aNrPar); }
    void UsunWszystkieParagony() { m_lista.clear(); }
    const QList<qint32> &NrParList() const { return m_lista; }

    // The new invoice's ID; 0 when the list is empty (nothing written). A
    // receipt line already covered by an invoice refuses the whole invoice.
    qint32 WystawFakture();
    void GenerateAndSaveKsefUUID(qint32 NDRID);

    // A session that is not valid raises EDokRozch drcInny.
    void SetSession(const QSqlDatabase &aOraSession);
    QSqlDatabase GetSession() const { return m_db; }

private:
    QSqlDatabase m_db;
    const Clock *m_clock;
    QList<qint32> m_lista;
};

} // namespace vask::sales
