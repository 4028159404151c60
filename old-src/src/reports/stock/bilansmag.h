#pragma once

// Template 96, the stock balance ("BILMAG.IMA", "BILMAG.TOK"): per goods
// item the opening stock archived with one daily report, the receipts and
// issues up to a second one and the closing stock archived with it, at net
// purchase prices; all goods, by group, one department or group, chosen
// goods types or one item. Block 1 is a group, block 2 a goods line inside
// it, block 100 the group's caption (left out when nothing is grouped).

#include "core/util/currency.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::reports {

inline constexpr quint16 kBilansMag = 96;

// The goods type bits of the type set.
enum : qint32 {
    BilMagPaliwo = 1,
    BilMagArtykul = 2,
    BilMagPPN = 4,
    BilMagSurowce = 64,
    BilMagZlozone = 128,
};

struct TPTSBilansMag
{
    qint32 D5OdID = 0;
    qint32 D5DoID = 0;
    qint32 KryteriumID = 1; // 1..7
    qint32 Porzadek = 0;    // 0 by name, 1 by index
    qint32 Wybor = 0;       // 4 department, 5 group, 6 type set, 7 goods item
};

// The dialog's choice as saved under Ustawienia\BilMag: kind, order, the
// type set (one or two digits), the department, group and goods ids.
struct TWyborBilMag
{
    qint32 Kryterium = 1;
    qint32 Porzadek = 0;
    qint32 Typy = BilMagPaliwo | BilMagArtykul | BilMagPPN;
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    qint32 PozTowID = 0;
};
QString ZapiszWyborBilMag(const TWyborBilMag &w);
// Read by the string's length: 27 digits hold a one-digit type set, 28 a
// two-digit one. Raw materials never come back checked.
TWyborBilMag CzytajWyborBilMag(const QString &tekst);

// The goods list's order and the filter of every query, from fixed
// fragments only; the values are bound (:pDzialID, :pGrupaID, :pPozTowID).
QString OrderByBilMag(qint32 kryterium, qint32 porzadek);
QString FiltrBilMag(qint32 kryterium, qint32 wybor);
// Kind 6: " AND PT.TypPozTow IN (0 ,'2' ,'128')" for the bits set.
QString TypyPozTowBilMag(qint32 typy);

// The message of a print result (0 none).
QString TekstBleduBilMag(int wynik);

class TdmBilansMag
{
public:
    explicit TdmBilansMag(QSqlDatabase db);
    ~TdmBilansMag();

    static QString SQLPozTow(qint32 kryterium, qint32 porzadek, qint32 wybor);
    static QString SQLStan(qint32 kryterium, qint32 wybor);
    static QString SQLIn(qint32 kryterium, qint32 wybor);
    static QString SQLOut(qint32 kryterium, qint32 wybor);

    // quData: the two reports' ends.
    bool Okres(qint32 odID, qint32 doID, QDateTime &od, QDateTime &do_);
    QString NazwaDzialu(qint32 id);
    QString NazwaGrupy(qint32 id);

    QSqlDatabase Baza() const { return m_db; }

private:
    QSqlDatabase m_db;
};

struct TBilansMagEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TBilansMagEnv &BilansMagEnv();

void RegisterBilansMag();

} // namespace vask::reports
