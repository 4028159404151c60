#pragma once

#include "core/util/currency.h"
#include "goods/dictionaries/zapisslownika.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

// The fleet card systems that classify goods (FLOTATYP).
namespace FlotaTyp {
inline constexpr int UTA = 1;
inline constexpr int DKV = 2;
} // namespace FlotaTyp

// "UTA" for 1, "DKV" for 2, empty otherwise.
QString NazwaFloty(int flotaTyp);
// The new code's length: 6 for DKV, 5 for UTA.
int DlugoscNowegoKodu(int flotaTyp);

// A classification product (UTA_POZTOW) with its group's name and code.
struct TUTAPozTowWiersz
{
    qint32 ID = 0;
    QString Description;
    QString CodeOld;
    QString CodeNew;
    Currency MinPrice;
    Currency MaxPrice;
    qint32 MinQuan = 0;
    qint32 MaxQuan = 0;
    qint32 GrupaID = 0;  // 0: none
    QString GrDescription;
    QString GrCode;
};

struct TUTAGrPozTowWiersz
{
    qint32 ID = 0;
    QString Description;
    QString Code;
};

// The orders of the product list.
enum class TUTASort { Nazwa, StaryKod, NowyKod, NazwaGrupy, KodGrupy };

// Products and groups of the UTA and DKV classifications; both systems share
// the tables, told apart by the fleet kind. Writes answer Blad with the
// database's message in Blad().
class TUTAPozTow
{
public:
    explicit TUTAPozTow(QSqlDatabase session) : m_db(std::move(session)) {}

    // The products of the fleet kind in the order; products without a group
    // come last in the two group orders.
    bool Lista(int flotaTyp, TUTASort sort, QList<TUTAPozTowWiersz> *rows);
    // A new product (AKTYWNY 1) of the kind; the group 0 is stored as 0.
    TWynikZapisu Dodaj(int flotaTyp, const TUTAPozTowWiersz &row, qint32 *id = nullptr);
    // Writes name, codes, limits and group of row.ID.
    TWynikZapisu Zmien(const TUTAPozTowWiersz &row);
    // Whether a goods item uses the product as its UTA or its DKV class,
    // whatever the product's kind; nullopt-like false with Blad on failure.
    bool CzyUzywany(qint32 id, bool *uzywany);
    bool Usun(qint32 id);

    // The groups of the kind, by code or by name.
    bool Grupy(int flotaTyp, bool poNazwie, QList<TUTAGrPozTowWiersz> *rows);
    TWynikZapisu DodajGrupe(int flotaTyp, const QString &nazwa, const QString &kod, qint32 *id = nullptr);
    TWynikZapisu ZmienGrupe(int flotaTyp, qint32 id, const QString &nazwa, const QString &kod);
    // Whether a product of the same kind belongs to the group.
    bool CzyGrupaMaPozycje(int flotaTyp, qint32 id, bool *ma);
    bool UsunGrupe(qint32 id);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const db::DbError &e);

    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::goods
