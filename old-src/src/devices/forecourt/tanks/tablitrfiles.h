#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vask::forecourt {

// One calibration point: height in hundredths of a millimetre, volume in
// hundredths of a litre.
struct TLitrPoint
{
    qint32 Wysokosc = 0;
    qint32 Objetosc = 0;
    bool operator==(const TLitrPoint &) const = default;
};

// The largest litre-table file taken; a longer one is refused unread.
constexpr qint64 kMaxLitreFileBytes = 1024 * 1024;

// The messages of the readers, as the window shows them.
QString BrakSeparatoraText();
QString PlikPustyText();
QString BladKonwersjiText();

// The text of a file as a list of lines would give it back: a UTF-8 BOM
// dropped, LF, CR LF or CR ends, every line ended by CR LF.
QString LitrFileText(const QByteArray &bytes);

// The CSV litre table ("14360;64980": the stored hundredths, whole numbers).
// Every line, an empty one too, must hold a pair; a value of -1 is refused.
// nullopt with the message in 'error'.
std::optional<std::vector<TLitrPoint>> ReadLitrCsv(const QByteArray &bytes, QChar separator, QString *error);
// The text litre table ("143,60 649,80": millimetres and litres with two
// decimals, one or two spaces between).
std::optional<std::vector<TLitrPoint>> ReadLitrTxt(const QByteArray &bytes, QString *error);

// A decimal text ("143,60" or "143.60") times 100, a half to the even
// neighbour; -1 for a text that is no number or whose result does not fit.
qint32 TekstNaSetne(const QString &text);

// The export: one line a point, height, separator, volume, CR LF ends.
QByteArray WriteLitrCsv(const std::vector<TLitrPoint> &points, const QString &separator);
// The export's file name: ".csv" appended when the name has no '.'.
QString LitrExportFileName(const QString &chosen);

// The digits of a text read as one number (0 when there are none; the
// digits past what fits are dropped): "Z-12" gives 12.
qint32 CyfryZTekstu(const QString &text);

// The tank's litre table in order of height.
std::vector<TLitrPoint> ReadTabLitr(QSqlDatabase db, qint32 zbId);
// Replaces the tank's rows by 'points' in their order, in one transaction;
// false with "Import: ..." in 'error' after a rollback.
bool ReplaceTabLitr(QSqlDatabase db, qint32 zbId, const std::vector<TLitrPoint> &points, QString *error);

// Volume from a tank's litre table: a row's volume at its height,
// interpolated between rows (from (0, 0) below the first), 0 above the last.
// WysokoscZObjetosci is the same with height and volume exchanged. A failed
// read raises db::DbException.
qint64 ObjetoscZWysokosci(const QSqlDatabase &db, qint32 tankID, qint64 wysokosc);
qint64 WysokoscZObjetosci(const QSqlDatabase &db, qint32 tankID, qint64 objetosc);

} // namespace vask::forecourt
