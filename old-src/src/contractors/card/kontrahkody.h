#pragma once

// The cards of one contractor: barcodes of KODKRESKOWY with TABLEID 1 and
// RECID the contractor, each perhaps tied to one of the contractor's cars and
// carrying loyalty points (VXLPKTKARTA, while Sprzedaz\VeloxPunkty is on).
// Every change is written at once; a new card leaves its row in the
// data-change log in the same transaction.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

inline constexpr int kTabelaKodKreskowy = 79;

struct TKartaKontrah
{
    qint32 ID = 0;
    QString KodKresk;
    qint32 DodID = 0;
    QString NrRej;
    Currency Punkty;
};

// The data-change log of the head-office exchange.
class TDataModuleCode
{
public:
    // One insert row (OPERATION_TYPE 1) of the record 'recId' of record table
    // 'tableId', by the logged-in user at this workstation, on 'session' (in
    // the caller's transaction when one is open). Database errors raise.
    static void InsertCodeToDatachangelog(const QSqlDatabase &session, int tableId, qint32 recId);
};

class TKontrahKody
{
public:
    // Sprzedaz\VeloxPunkty is read here.
    TKontrahKody(const QSqlDatabase &session, TRegAccess &global);

    // The card dialog: in the pre-filled number and registration number, out
    // what was confirmed (an empty number for Cancel). DlgKodKreskActiv is
    // true while it runs.
    std::function<bool(QString &kod, QString &nrRej)> dialogKodu;
    bool DlgKodKreskActiv = false;
    // False while the card is only shown: a barcode read adds no card.
    bool CanEdit = true;
    bool VeloxPunkty() const { return m_punkty; }

    void Otworz(qint32 kontrahId);
    bool Active() const { return m_active; }
    const QList<TKartaKontrah> &Wiersze() const { return m_rows; }
    int Biezacy() const { return m_current; }
    void SetBiezacy(int index) { m_current = index; }

    // Adds a card, the dialog pre-filled with both texts.
    void NowyKodKresk(const QString &kod, const QString &nrRej);
    // Changes the current card (the arguments are not used).
    void EdytujKodKresk(const QString &kod, const QString &nrRej);
    // Deletes the current card after the questions; a failure is shown and
    // leaves both tables as they were.
    void Usun();
    // The contractor whose card (TABLEID 1) has exactly this number, or -1.
    qint32 GetKontrahID(const QString &kod) const;

    enum class Odczyt { DoDialogu, NaLiscie, Dodany, Pominiety };
    // A barcode read by the reader while the card is open.
    Odczyt KodOdczytany(const QString &kod);

    // Takes the active car of this number (any case) for the contractor, or
    // makes one, and deletes the car's other cards but 'kodKeep'. The car's ID.
    qint32 PrzypiszAuto(const QString &nrRej, qint32 kodKeep);

private:
    void odswiez(qint32 idPo);
    bool dialog(QString &kod, QString &nrRej);
    void juzJest(const QString &caption);

    QSqlDatabase m_session;
    TRegAccess &m_global;
    bool m_punkty = false;
    bool m_active = false;
    qint32 m_kontrah = 0;
    QList<TKartaKontrah> m_rows;
    int m_current = -1;
};

} // namespace vask::contractors
