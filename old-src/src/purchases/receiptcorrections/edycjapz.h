#pragma once

// The edits of a saved receipt in place, without a correction document: the
// lock date of edits, the purchase price and value of a line, the quantity
// of a line with its batch and everything derived from it, the supplier
// document's date. Each edit runs in one transaction of its session; a
// failed one is rolled back and its database message shown ("Błąd"). A
// committed one goes to the operations log ("MODYFIKACJA DANYCH").
//
// The dialogs show litres for fuel, while the fuel lines and batches hold
// Ilosc and IloscSprz in hundredths of a litre and IloscPoK, IloscPoKSprz in
// litres.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vask {
class TRegAccess;
namespace fuel {
class ICentralaDokumentow;
}
} // namespace vask

namespace vask::purchases {

class EEdycjaIlosci : public std::runtime_error
{
public:
    explicit EEdycjaIlosci(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// What the edits make of the rest of the program.
struct TEdycjaPZSrodowisko
{
    TRegAccess *Globalne = nullptr;  // null: the program's
    const Clock *Zegar = nullptr;    // null: the system's
    std::function<fuel::ICentralaDokumentow *()> Centrala; // empty: the program's
    // An entry of the operations log; empty: the program's log.
    std::function<void(const QString &kategoria, const QString &gdzie, const QString &stara, const QString &nowa,
                       const QString &opis)>
        LogOperacji;
};

// "Blokada modyfikacji": the day before which receipts may no longer be edited.
class TModPZ
{
public:
    TModPZ(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko = {});
    // The lock proposed on opening (a day).
    QDate BlokData() const { return FBlokData; }
    qint32 BlokIleDni() const { return FBlokIleDni; }
    // Allowed within the day count or after the current lock: locks (bit 16)
    // every receipt dated not after the start of 'dzien', stores the day and
    // answers true; otherwise refuses with its box and changes nothing.
    bool Zatwierdz(const QDate &dzien);

private:
    QSqlDatabase m_db;
    TEdycjaPZSrodowisko m_srodowisko;
    QDate FBlokData;
    qint32 FBlokIleDni = 0;
};

// "Cena zakupu" of one receipt line.
class TEdycjaCeny
{
public:
    TEdycjaCeny(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko = {});
    bool SetPDPID(qint32 pdpID);
    int Miejsca() const { return TypPozTow == 1 ? 3 : 2; }
    // Typing one of the two sets the other.
    Currency ZmianaCeny(Currency cena) const;
    Currency ZmianaWartosci(Currency wartosc) const;
    // Unchanged: true, nothing written. A zero price refused under
    // Dokumenty\PZCenaZakZerowa false: false (the dialog stays). Otherwise
    // the write; true when committed, false after a database error.
    bool Zatwierdz(Currency cena, Currency wartosc);

    qint32 TypPozTow = 0;
    Currency Wsp;           // sale units per purchase unit
    Currency IloscPoK, IloscPoKSprz;
    Currency oldCena, oldZakupNetto;
    QString NazwaPozTow, NrPZ;

private:
    QSqlDatabase m_db;
    TEdycjaPZSrodowisko m_srodowisko;
    qint32 m_pdpID = 0;
    qint32 m_naglID = 0;
};

// A batch of a line with its warehouse (tank) name.
struct TPartiaLinii
{
    qint32 PozMagID = 0;
    QString Magazyn;
};

// "Edycja ilości" of one receipt line and batch.
class TEdycjaIlosci
{
public:
    // Picks one of several batches (the tank chooser); nothing: cancelled.
    using TWybor = std::function<std::optional<int>(const QList<TPartiaLinii> &partie)>;

    TEdycjaIlosci(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko = {});
    // False when the user cancels the choice of the batch.
    bool SetData(qint32 pdpID, const TWybor &wybor = {});

    // What the dialog shows.
    bool Zablokowana() const { return m_zablokowana; }
    QString TekstTowaru, Info;
    Currency Ilosc;          // the batch's initial quantity in purchase units (litres for fuel)
    Currency Min, Max;
    int Miejsca = 0;
    Currency oldIlosc;
    QString NrPZ;

    // The checks, the question, the write. True when the dialog closes.
    bool Zatwierdz(Currency nowa);
    // The quantity recorded at the head office (Redu3\CenaZakupuZdalnie).
    bool ModyfikujIloscTrivol(const QString &NrWZ, Currency Ilosc);

private:
    void wczytaj();

    QSqlDatabase m_db;
    TEdycjaPZSrodowisko m_srodowisko;
    qint32 m_pdpID = 0;
    qint32 m_pozMagID = 0;
    bool m_zablokowana = false;
    // The line and the batch as read.
    qint32 m_naglID = 0, m_pozTowID = 0, m_typPozTow = 0, m_decNum = 0;
    Currency m_wielkoscZal; // whole sale units per purchase unit
    Currency m_poczatkowa, m_biezaca; // the batch, sale units (litres for fuel)
    Currency m_iloscSprz;             // the line's sale quantity (litres for fuel)
    Currency m_cenaJed;
    QString m_odbiorcaDok;
    QDateTime m_dataPZ;
    QString m_magazyn, m_nazwa;
};

// The supplier document's date of a receipt (surowce: of a raw-material
// receipt); 'zmien' shows the dialog with the current date and answers the
// new one, nothing after Cancel. True when written.
bool EdytujDateWystDokZak(const QSqlDatabase &db, qint32 id, bool surowce, const QDateTime &biezaca,
                          const std::function<std::optional<QDateTime>(const QDateTime &)> &zmien);

} // namespace vask::purchases
