#pragma once

// The density correction table's dBase III file read from memory: nothing
// but the reader, so that the fuzz targets link it alone.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vask::forecourt {

// One row of the density correction table: a density at 15 °C in kg/m³, a
// temperature in °C and the volume factor to 15 °C, the last two exactly as
// the file gives them.
struct TGestoscRow
{
    qint32 Gestosc15C = 0;
    QString Temperatura;
    QString WspolczynnikKor;
};

// The largest density file taken; a longer one is refused unread.
constexpr qint64 kMaxDensityFileBytes = 16 * 1024 * 1024;

// Reads a dBase III table with the fields GEST15C, TEMP and WSP_K from memory.
// Every row must hold an integer density and two decimal numbers that fit the
// table's columns; deleted records are skipped. nullopt, with the reason in
// 'error', for a file that is no such table or has a row that does not fit.
std::optional<std::vector<TGestoscRow>> ReadDensityDbf(const QByteArray &data, QString *error = nullptr);

} // namespace vask::forecourt
