#pragma once

// The service price change: the gross sales price of a service (kind 8) or a
// composite item (kind 128). Only the goods record changes; such goods have
// no stock batches and no markdown document is written.

#include "core/util/currency.h"
#include "goods/prices/zmianacen.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

struct TUslugaWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 CenaSprzedazy = 0;
    qint64 Opcje = 0;
};

class TModulZmianyCenUslug
{
public:
    enum Wynik { Zmieniona, Odmowa, PozaZakresem, Zablokowana };

    TModulZmianyCenUslug(QSqlDatabase session, qint32 TerminalID, TKomunikatyCen k,
                         db::TOraDBManager *manager = nullptr);

    // The active services and composite goods by name.
    std::vector<TUslugaWiersz> Uslugi() const;
    // Caption and list label: with raw materials on, those of services and
    // composite goods.
    static QString Tytul(bool Surowce);
    static QString EtykietaListy(bool Surowce);

    // "Zmień cenę usługi" with the edit's value: outside 0 to 21474836.47 it
    // is PozaZakresem and nothing changes (the edit shows its warning).
    Wynik ZmianaCeny(qint32 PozTowID, Currency edCena);
    // Asks; only Yes goes on: the goods record under its lock, in one
    // transaction. False on No or Cancel.
    bool ZmienCeneUslugi(qint32 PozTowID, qint32 Cena);

private:
    QSqlDatabase m_db;
    qint32 m_terminalID;
    TKomunikatyCen m_k;
    db::TOraDBManager *m_manager;
};

} // namespace vask::goods
