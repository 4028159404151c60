#pragma once

// Immediate issues: chosen stock batches taken off at once on one internal
// issue document (RW of kind 4 with its sub-kind, or RN of kind 18), written
// straight into the sales-document tables with their transaction header.
// A raw-material batch (negative ID) gives a shop batch of its own for the
// issued quantity, which the document then consumes.
//
// Prices of the batch list are złoty (four decimals); the document's prices
// are whole hundredths, rounded half up.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "seams/warehouse/modiloscoczekiwana.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vask::warehouse {

// One batch of the list: a shop batch (PozMagID > 0) or a raw-material batch (-PozMagSID).
struct TPartiaRozch
{
    qint32 PozMagID = 0;
    QDateTime Data;
    QString PozTowNazwa, IndTow;
    qint32 PozTowID = 0;
    Currency IloscPJS, IloscJS;
    QString NazwaSkr;
    qint32 JMSID = 0;
    QString NrDok;      // with its kind's prefix
    qint32 TypDok = 0;
    Currency CenaZJS, CenaZJZ, ZakupNetto, CenaSJS;
    bool Surowiec() const { return PozMagID < 0; }
};

struct TFiltrPartii
{
    bool ZaOkres = false;
    QDateTime Od, Do;
    qint32 PozTowID = 0; // 0 every item
};

// The batches with stock (fuels never), oldest first.
QList<TPartiaRozch> ListaPartiiRozch(const QSqlDatabase &db, const TFiltrPartii &f);
// The batch with stock above 0, none when it has none left.
std::optional<TPartiaRozch> PartiaRozch(const QSqlDatabase &db, qint32 PozMagID);
// "PZS ", "KS+ ", "KRS ", "PZ ", "PN " before the receipt's number.
QString NrDokZRodzajem(qint32 TypDok, const QString &NrDok);

// The issue kinds, one button each, with the question asked first.
struct TRodzajRozchNat
{
    QString Przycisk, Pytanie;
    qint16 TypDok, SubTypDok;
    QString TypTransakcji;
};
const QList<TRodzajRozchNat> &RodzajeRozchNat();

// The window's issue positions, one a batch.
class TPozycjeRozchNat
{
public:
    struct Poz
    {
        TPartiaRozch Partia;
        Currency Ilosc;
    };
    int Count() const { return int(m_poz.size()); }
    const Poz &At(int i) const { return m_poz.at(i); }
    int Indeks(qint32 PozMagID) const;
    // The quantity the dialog opens with: the position's, else the batch's whole.
    Currency IloscPoczatkowa(const TPartiaRozch &p) const;
    // Replaces or appends; the refusal's text when above the batch's quantity.
    QString Ustaw(const TPartiaRozch &p, Currency ilosc);
    void Usun(int i) { m_poz.removeAt(i); }
    void Wyczysc() { m_poz.clear(); }

private:
    QList<Poz> m_poz;
};

class EPozMagRozch : public std::runtime_error
{
public:
    explicit EPozMagRozch(const QString &t) : std::runtime_error(t.toStdString()) {}
};

struct TPozMagRozchSrodowisko
{
    qint32 TerminalID = 0;              // 0: the workstation's number
    qint32 UzytkownikID = 0;            // 0: the logged-in user
    std::function<qint32()> KasaID;     // empty: the current till
    const Clock *Zegar = nullptr;
    TModIloscOczekiwanaRem Remanent;    // empty: the program-wide hook
};

class TdmPozMagRozch
{
public:
    explicit TdmPozMagRozch(const QSqlDatabase &db, TPozMagRozchSrodowisko srodowisko = {});

    void Nowy() { m_pozycje.clear(); }
    void AddPDR(qint32 aPozMagID, Currency aIlosc) { m_pozycje.append({aPozMagID, aIlosc}); }
    int Ilosc() const { return int(m_pozycje.size()); }

    qint16 TypDok = 4;
    qint16 SubTypDok = 0;
    QString TypTransakcji = QStringLiteral("Z");
    QString Opis;

    // The document in the caller's transaction or one of its own; the
    // header's ID, 0 without positions. A batch without the quantity any
    // more refuses the whole document (EPozMagRozch); other failures raise
    // the database's error.
    qint32 ZapiszDok();

    void SetSession(const QSqlDatabase &db)
    {
        if (db.isValid())
            m_db = db;
    }
    QSqlDatabase GetSession() const { return m_db; }

private:
    struct Poz
    {
        qint32 PozMagID;
        Currency Ilosc;
    };
    QSqlDatabase m_db;
    TPozMagRozchSrodowisko m_srodowisko;
    QList<Poz> m_pozycje;
};

} // namespace vask::warehouse
