#pragma once

// Work orders: a licence to issue fluids, oils or fuels up to a quantity per
// item, for one mechanic or for all of them, numbered uniquely per year among
// the active orders still to be done. Issues against an order are links of
// its positions to sales-document lines.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::warehouse {

inline const QString kLogZlecen = QStringLiteral("VxlBOZlecenia.log");

struct TPozZlecenia
{
    qint32 PozDokZlecID = 0;
    qint32 NaglDokZlecID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency IloscZadana{};
    bool Usuniety = false;
    Currency Wydano{};
};

// The refusal of a new limit for a position ("Wydano już więcej ..."), empty
// when it was taken (its deletion mark cleared).
QString UstawIloscPozycji(TPozZlecenia &p, Currency ilosc);
// Toggles the deletion mark; the refusal when something was issued on it.
QString UsunLubPrzywrocPozycje(TPozZlecenia &p);

class TdmZlecenie
{
public:
    explicit TdmZlecenie(QSqlDatabase db, const Clock *zegar = nullptr);

    qint32 NaglDokZlecID = 0;
    QDateTime Data;
    qint64 NrZlec = 0; // up to 15 digits
    qint32 Zrealizowany = 0;
    qint32 Aktywny = 1;
    qint32 Stan = 0;
    qint32 MechanikID = 0; // 0: every mechanic
    qint32 UserID = 0;
    qint32 Wyslano = 0;
    QList<TPozZlecenia> Pozycje;

    void Nowy();
    bool LoadFromDB(qint32 DokID);
    // The newest order with the number; false when none.
    bool LoadFromDBNr(const QString &ZlecNr);
    // Header and positions in one transaction; a limit never below what was issued.
    void Zapisz(qint32 zalogowany);

    Currency IleWydano(qint32 PozDokZlecID) const;
    // The active, to-be-done order of the number in the year that the
    // mechanic may use; 0 when none.
    qint32 JestZlecenie(qint64 nrZlec, qint32 mechanikID, const QDate &rok) const;
    // Still allowed of the item under the order; -1 when the order or the position is missing.
    Currency IleWydac(qint64 nrZlec, qint32 pozTowID, qint32 mechanikID, const QDate &rok) const;
    qint32 ZapiszWydanie(qint32 naglDokRozchID, qint32 naglDokZlecID, qint32 pozTowID, Currency ilosc);
    // Another active, to-be-done order of this one's number in the year of
    // 'data' that blocks it (for all mechanics or for the same one).
    bool Koliduje(const QDate &data) const;

    // The four state changes: the order is loaded, 'pytanie' (when given) is
    // asked and anything but yes leaves it; the header is written at once.
    // 6 when done, 0 when refused or not asked yes; 'blad' gets the refusal
    // of the duplicate rule.
    using Pytanie = std::function<bool(const QString &)>;
    int UsunForma(qint32 DokID, const Pytanie &pytanie = {});
    int PrzywrocForma(qint32 DokID, const Pytanie &pytanie = {}, QString *blad = nullptr);
    int ZrealizowaneForma(qint32 DokID, const Pytanie &pytanie = {});
    int DoRealizacjiForma(qint32 DokID, const Pytanie &pytanie = {}, QString *blad = nullptr);

    void SaveLog(const QString &aMsg) const;
    // The stored positions of an order, each with what was issued on it.
    QList<TPozZlecenia> CzytajPozycje(qint32 id) const;

private:
    int zmienStan(qint32 DokID, const Pytanie &pytanie, const QString &nazwa, bool aktywny, qint32 wartosc,
                  QString *blad);

    QSqlDatabase m_db;
    const Clock &m_zegar;
};

} // namespace vask::warehouse
