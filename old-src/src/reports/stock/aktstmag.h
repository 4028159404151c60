#pragma once

// The stock-level reports ("REMANENT"), templates 1, 2, 3, 100, 101, 113,
// 114, 117, 118 (the current stock, from the stock batches) and 80, 81, 82,
// 102, 103, 115, 116, 119, 120 (a stored snapshot), one token list
// "AKTSTMAG.TOK": block 1 a pass (a group, a goods kind, or once), block 2
// its goods rows, block 4 the foreign stocks of a snapshot with their rows
// in block 5. The record is the stock-level window's warehouse::TRemanentOpcje;
// the template by warehouse::SzablonRemanentu.
//
// As rows of the template factory they stand before the warehouse's own
// registered listing of the same numbers.

#include "core/util/clock.h"
#include "reports/common/polawspolne.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace vask {
class TTemplateFactory;
}

namespace vask::warehouse {
struct TRemanentOpcje;
}

namespace vask::reports {

// The statements of the two data modules for a record, as the block of
// goods rows opens them: the goods kind of a scope-5 pass, the group of a
// scope-1 pass (none for the goods without a group), the station kind (0
// shows the barcode in place of the index).
struct TStanZapytanie
{
    QString Sql;
    QVariantMap Wartosci;
};
TStanZapytanie ZapytanieAktStMag(const warehouse::TRemanentOpcje &o, qint32 typ, std::optional<qint32> grupa,
                                 quint8 rodzajStacji);
TStanZapytanie ZapytanieArchStMag(const warehouse::TRemanentOpcje &o, qint32 typ, std::optional<qint32> grupa);

// The station kind and the common-field sources (the program's when unset).
struct TAktStMagEnv
{
    std::function<quint8()> rodzajStacji;
    ZrodlaPolWspolnych pola;
};
TAktStMagEnv &AktStMagEnv();

// The eighteen rows, their layouts built in.
void DodajWzorceAktStMag(TTemplateFactory &factory);

} // namespace vask::reports
