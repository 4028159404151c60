#pragma once

// The saved readings as the browser and the readings printout show them:
// the headers newest first, and of one reading its tank rows (the probe's
// measurement where the reading has one) and its meter rows; the printout's
// field texts. Quantities in litres, heights in millimetres. The printing
// itself is a seam the print side fills (WydrukOdczytow).

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vask::forecourt {

struct TNaglowekOdczytu
{
    qint32 ID = 0;
    QDateTime Data;
};

struct TZbiornikOdczytuRap
{
    QString ZbiornikNr, ZbiornikSymbol, PozTowNazwa;
    Currency StanFakt, StanEwid, WysSlupa, StanTemp15, Water;
    // Ullage x 100 / (Volume + Ullage), two decimals; none without a probe
    // row or with an empty tank.
    std::optional<Currency> WolnePerc;
};

struct TLicznikOdczytuRap
{
    qint32 NrDystr = 0, NrWaz = 0;
    QString Nazwa;
    Currency LEwid, LFakt;
};

class TdmRapOdczyty
{
public:
    explicit TdmRapOdczyty(QSqlDatabase db) : m_db(std::move(db)) {}

    std::vector<TNaglowekOdczytu> Naglowki();
    std::optional<TNaglowekOdczytu> Naglowek(qint32 id);
    // By tank number.
    std::vector<TZbiornikOdczytuRap> Zbiorniki(qint32 odczytID);
    std::vector<TLicznikOdczytuRap> Liczniki(qint32 odczytID);

private:
    QSqlDatabase m_db;
};

// A field of template 134: the header's date (1), the meter (10 to 40) and
// the tank fields (50 to 110) of the current rows; a row past the end gives
// one blank, an unknown number an empty text.
QString PoleWydrukuOdczytow(int field, const TNaglowekOdczytu &naglowek, const TLicznikOdczytuRap *licznik,
                            const TZbiornikOdczytuRap *zbiornik);

inline constexpr quint16 kWydrukOdczytow = 134;

// The readings printout, filled in by the print side: the print (0 when
// done) on the printer named (the report printer when empty), and the fill
// into 'fileName' for the preview.
struct TWydrukOdczytowSeam
{
    std::function<int(const QSqlDatabase &db, qint32 odczytID, const QString &printer)> drukuj;
    std::function<bool(const QSqlDatabase &db, qint32 odczytID, QString &fileName)> doPliku;
    std::function<void(const QString &title, const QString &fileName)> podglad;
};
TWydrukOdczytowSeam &WydrukOdczytow();

// "&Drukuj" of the browser: on "FISK0" when RapNaFisk (section Raporty) is
// set, else on the report printer; the print's answer (-1 without a print
// side).
int DrukujOdczytyPrzegladu(const QSqlDatabase &db, qint32 odczytID, bool rapNaFisk);
// "Drukuj na &Ekran": the fill into 'fileName' and the preview "Odczyty";
// false when the fill failed.
bool PodgladOdczytow(const QSqlDatabase &db, qint32 odczytID, QString &fileName);

} // namespace vask::forecourt
