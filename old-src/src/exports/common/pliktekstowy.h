#pragma once

// What every text export shares: the file built as a list of lines and
// written whole at the end (Windows-1250, CR LF after every line, no BOM),
// text values cleaned so that they cannot shift fields or forge lines, and
// numbers and dates written by the fixed patterns of the receiving systems.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vask::exports {

// The lines as the file holds them: each followed by CR LF.
QString TekstLinii(const QStringList &linie);
// The bytes of the file: TekstLinii in Windows-1250.
QByteArray BajtyPliku(const QStringList &linie);

// Writes the lines whole into 'sciezka', replacing a file of that name;
// false (the old file untouched) when anything fails, the reason in 'blad'.
bool ZapiszLinie(const QString &sciezka, const QStringList &linie, QString *blad = nullptr);
// The same for lines already made of bytes (fields of several code pages):
// each followed by CR LF, written as they are.
bool ZapiszLinieBajtow(const QString &sciezka, const QList<QByteArray> &linie, QString *blad = nullptr);

// A text value of a field: ";" becomes a blank, the control characters
// U+0000-U+001F and U+007F are dropped.
QString OczyscTekst(const QString &tekst);

// A number by a pattern, "." as the decimal point always:
//   "#"       whole, halves away from zero, empty for zero;
//   "0".."0000" whole with at least that many digits;
//   "0.00".."0.000000" with that many decimals.
// Raises std::invalid_argument for any other pattern.
QString FormatujWzorem(Currency wartosc, const QString &wzor);
QString FormatujWzorem(qint64 wartosc, const QString &wzor);

// A date by "yyyymmdd" or "yyyymmdd hhnnss" (24-hour clock); a missing
// date is the zero date 1899-12-30 00:00:00. Raises std::invalid_argument
// for any other pattern.
QString FormatujDate(const QDateTime &data, const QString &wzor);

// 'nazwa' in the folder as the settings hold it (a Windows name mapped onto
// this machine); only the name for an empty folder.
QString SciezkaWFolderze(const QString &folder, const QString &nazwa);

} // namespace vask::exports
