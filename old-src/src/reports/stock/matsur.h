#pragma once

// The raw-material issue report (templates 155, 156 and 167 on
// "MatRozchSur.TOK") and receipt report (151 and 152 on "MatPZSur.TOK"):
// per raw material, or per raw material and purchase price, what left the
// stock through composite sales, KS- and MMS-, and what came in through
// PZS, KRS, KS+ and MMS+; the stock corrections can be narrowed to chosen
// correction categories.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kMatRozchSur = 155;
inline constexpr quint16 kMatRozchSurCZ = 156;
inline constexpr quint16 kMatRozchSurZb = 167;
inline constexpr quint16 kMatPZSur = 151;
inline constexpr quint16 kMatPZSurCenaZak = 152;

struct TPTSMatRozchSur
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool CenaZak = false;
    bool Zbiorczo = false;
    bool Produkcja = false;
    bool KSMinus = false;
    bool MMSMinus = false;
    QString KorektyID; // the chosen categories' ids joined by commas; empty = all
};

struct TPTSMatPZSource
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool CenaZak = false;
    bool PZS = false;
    bool KSPlus = false;
    bool KRS = false;
    bool MMSPlus = false;
    QString KorektyID;
};

// The ids of a KorektyID text; anything that is no number is left out.
QList<qint32> IdyKategorii(const QString &korektyID);
// Field 35/70: " " without categories, else "KATEGORIA KOREKTY: " and their
// names ("WSZYSTKIE" for the pseudo-entry 0, which filters nothing).
QString LiniaKategorii(const QSqlDatabase &db, const QString &korektyID);

struct TWierszRozchSur
{
    QString Nazwa, IndTow, JMRNazwa;
    Currency IloscJMR, ZakNettoJMR, CenaZakNettoJMR;
};

class TMatRozchSur
{
public:
    explicit TMatRozchSur(QSqlDatabase db);
    ~TMatRozchSur();
    void Otworz(const TPTSMatRozchSur &p);
    bool Nastepny(TWierszRozchSur &w);
    static QString SQL(bool cenaZak, bool korekta);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_cenaZak = false;
};

struct TWierszPZSur
{
    QString Nazwa, Indeks, JMZNazwa, JMRNazwa;
    Currency JMZIlosc, JMRIlosc, CenaZak, WartZak, VATZak;
};

class TMatPZSur
{
public:
    explicit TMatPZSur(QSqlDatabase db);
    ~TMatPZSur();
    void Otworz(const TPTSMatPZSource &p);
    bool Nastepny(TWierszPZSur &w);
    static QString SQL(bool cenaZak, bool korekta);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_cenaZak = false;
};

// Adds 155, 156, 167, 151 and 152 to the registered printouts (once). The
// reports take their session and sources from BilMagDokEnv().
void RegisterMatSur();

} // namespace vask::reports
