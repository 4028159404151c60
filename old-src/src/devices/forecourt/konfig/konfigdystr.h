#pragma once

// The configuration of dispensers and hoses: DISPDESC and POLZBDISP through
// their records, the dispenser server's driver settings by type, the remote
// dispensers' file and the edit log. Every change is logged. No widgets.

#include "core/util/currency.h"
#include "db/records/odadispdesc.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

// "Dystrubutor <nr> <text>" to "EdycjaDystrybutora.log" and an operations-log
// row of the category "DYSTUBUTOR".
void ZapiszLogEdycjiDystr(qint32 nr, const QString &text);

// The name of a dispenser type as the lists show it: " - " for type 10.
QString NazwaTypuDystrybutora(qint32 typ);
// The types of the type list in its order: 0 to 51, then 100 and 101.
std::vector<qint32> TypyDystrybutorow();

struct TWazWiersz
{
    db::TRecPolZbDisp Rec;
    QString Zbiornik; // the tank's warehouse name
    QString Paliwo;
};

struct TZbiornikDoWyboru
{
    qint32 ID = 0;
    QString Nr, Magazyn, Paliwo;
};

class TKonfigDystr
{
public:
    // 'dserv': the accessor rooted at \WORKSTATIONS\DSERV (may be null: no
    // driver settings and no remote file).
    TKonfigDystr(QSqlDatabase db, TRegAccess *global, TRegAccess *dserv);

    // The dialog on a record: true for OK (the record changed in place).
    using Edytor = std::function<bool(db::TRecDispDesc &rec)>;

    std::vector<db::TRecDispDesc> Dystrybutory() const; // by number
    std::optional<db::TRecDispDesc> Dystrybutor(qint32 id) const;
    std::vector<TWazWiersz> Weze(qint32 dispId) const;   // by hose number
    std::optional<db::TRecPolZbDisp> Waz(qint32 id) const;
    std::vector<TZbiornikDoWyboru> Zbiorniki() const;    // the active ones

    // A new dispenser after the highest number; it exists while the dialog
    // is open and goes again on cancel. The ID when saved.
    std::optional<qint32> NowyDystrybutor(const Edytor &edytor);
    // A copy of the highest-numbered one on the next channel and number.
    std::optional<qint32> NowyNastepnyDystrybutor(const Edytor &edytor);
    // 0 saved, 1 cancelled. 'preset' above 0: the hose count a new copy brings.
    int EdytujIZapiszDystrybutor(db::TRecDispDesc rec, qint32 preset, const Edytor &edytor);
    void UsunDystrybutor(qint32 id);
    // The hose's tank and, on its dispenser, the tank's fuel and price.
    bool PodlaczZbiornik(qint32 polZbId, qint32 zbId);
    // Capacity and reading in litres, stored in hundredths, halves up.
    bool ZapiszLicznik(db::TRecPolZbDisp rec, Currency pojemnosc, Currency stan);

    // The dispenser server's settings that the record's type needs (level 500).
    void ZapiszUstawieniaDServ(const db::TRecDispDesc &rec);
    // "dystrKonf.csv" of the remote dispensers (type 41); false when it was
    // not written. Never raises.
    bool EksportujZdalneDystrybutory();

    // BO\BlokadaStacji; the caption the button then shows.
    bool BlokadaStacji() const;
    void UstawBlokadeStacji(bool on);
    static QString NapisBlokady(bool zablokowana);
    bool PobieranieTotal() const;
    void UstawPobieranieTotal(bool on);

    // A change of the records (tests).
    void SetOnZmiana(std::function<void()> f) { m_onZmiana = std::move(f); }

private:
    void zapiszWeze(qint32 dispId, qint32 stare, qint32 nowe);

    QSqlDatabase m_db;
    TRegAccess *m_global;
    TRegAccess *m_dserv;
    std::function<void()> m_onZmiana;
};

// The help lines of the parameter string.
QString PomocParametrow();

} // namespace vask::forecourt
