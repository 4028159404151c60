#pragma once

// The realised-demand report's parameters: the record handed to template 78
// (its query and layout are the report's data source's) and the remembered
// choice of grouping and realisation (ZapNaDost\Rg of the user's scope).

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

namespace vask::purchases {

inline constexpr quint16 kWydrukZapotrzebowan = 78;

// In the order the report's source reads it.
struct TRecRapZapDost
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 RodzajRap = 0;      // not used
    qint32 Grupowanie = 0;     // 0 by name, 1 a department, 2 a group, 3 an index
    QString Nazwa;             // the department's or group's name, or the index prefix
    qint32 TypPozTow = 0;      // 0 all, 2 articles, 4 PPN
    qint32 DzialGrupaID = 0;   // the department (1) or group (2), else 0
    qint32 StanRealizacji = 0; // 0 all, 1 whole, 2 in part
};

// "Rg": two digits, grouping and realisation; short texts padded with "00",
// a digit that is no number reads 0.
std::pair<int, int> CzytajRg(const QString &rg);
QString TekstRg(int grupowanie, int stan);

// The period when none is chosen: today from 00:00:00 to 23:59:59.64.
std::pair<QDateTime, QDateTime> OkresDnia(const QDate &dzis);

// The choice lists: departments and groups (ID, name) by name, and the
// distinct four-character prefixes of the goods' indexes.
std::vector<std::pair<qint32, QString>> DzialyTowarow(const QSqlDatabase &db);
std::vector<std::pair<qint32, QString>> GrupyTowarow(const QSqlDatabase &db);
QStringList PrefiksyIndeksow(const QSqlDatabase &db);

} // namespace vask::purchases
