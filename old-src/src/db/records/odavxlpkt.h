#pragma once

#include "core/util/currency.h"
#include "db/records/recordfamily.h"

#include <QDateTime>
#include <QString>

namespace vask::db {

// One row of the loyalty card ledger VXLPKT2KARTY (the same layout in the
// station's and the head office's database; REFNRDOK of the head office is
// no field). PUNKTY: what an earning row has left to spend, the amount of a
// spending row, the balance of the account-state row (OPERACJA 7).
struct TRecVxlPkt2Karty
{
    qint32 VXLPKT2KARTYID = 0;
    qint32 FLGSTATUS = 0;
    QDateTime DATAOP{};
    QDateTime DATAOPSTACJA{};
    qint32 OPERACJA = 0;
    qint32 NADANEPUNKTY = 0;
    qint32 PUNKTY = 0;
    QString KODKRESK{};
    QString KODKRESK2{};
    QString KOD_EMB{};
    qint32 PRIMARYPKTID = 0;
    qint32 TYPDOK = 0;
    QString NRDOK{};
    qint32 STACJAID = 0;
    qint32 UZYTKOWNIKID = 0;
    qint32 NAGRODAPOZTOWID = 0;
};

// A points rule VXLPKT: TABLEID 2 goods, 3 goods group, 102 goods kind.
// DATAOD and DATADO at the zero date: not set.
struct TRecVxlPkt
{
    qint32 VXLPKTID = 0;
    qint32 VXLPKTAKT = 0;
    qint32 TABLEID = 0;
    qint32 RECID = 0;
    Currency PUNKTY{};
    qint32 TYPPKT = 0;
    QDateTime DATAOD{};
    QDateTime DATADO{};
    QDateTime DATAH{};
};

// A first-generation card account VXLPKTKARTA.
struct TRecVxlPktKarta
{
    qint32 VXLPKTKARTAID = 0;
    QString NRKARTY{};
    qint32 KONTRAHID = 0;
    Currency PUNKTY{};
};

// A first-generation award issue VXLPKTWYDANIE; STANDOKWYD flag 1 cancelled.
struct TRecVxlPktWydanie
{
    qint32 VXLPKTWYDANIEID = 0;
    QString NRDOK{};
    qint32 STANDOKWYD = 0;
    QDateTime DATAWYD{};
    qint32 KONTRAHID = 0;
    QString NRKARTY{};
    qint32 UZYTKOWNIKID = 0;
    qint32 NAGRODAID = 0;
    QString NAZWANAGRODY{};
    QString ODBIORCADOK{};
    qint32 ILOSC = 0;
    qint32 PUNKTY = 0;
};

// An award of the second generation VXLPKT2NAGRODY (NAZWANAGRODY only in the
// station's table: the head office's is read and written without it).
struct TRecVxlPkt2Nagrody
{
    qint32 VXLPKT2NAGRODYID = 0;
    qint32 AKTYWNA = 0;
    qint32 NAGRODAPOZTOWID = 0;
    Currency WARTOSCPKT{};
    QDateTime DATAH{};
    qint32 TYPWIELKOSCNAGR = 0;
    Currency WIELKOSCNAGR{};
    QString KODNAGRODY{};
};

const TableDesc<TRecVxlPkt2Karty> &VxlPkt2KartyDesc();
const TableDesc<TRecVxlPkt> &VxlPktDesc();
const TableDesc<TRecVxlPktKarta> &VxlPktKartaDesc();
const TableDesc<TRecVxlPktWydanie> &VxlPktWydanieDesc();
const TableDesc<TRecVxlPkt2Nagrody> &VxlPkt2NagrodyDesc();

} // namespace vask::db
