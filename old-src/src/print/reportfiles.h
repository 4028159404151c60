#pragma once

// File chores of the report printouts.

#include <QString>

namespace vask {

class TRegAccess;

// Appends 'source' to 'target' line by line, each line ended by CR LF, and
// with 'formFeed' a form feed (code 12) and a line break after it. File
// errors raise EInOutError naming the file.
void DopiszPlik(const QString &target, const QString &source, bool formFeed);

// "Vask ver. 2.128.0".
QString WersjaProgramu();

// The optimizer hint put in front of the sales reports' SQL: value
// MatSprz_ParamOptymalizatora of section "Raporty\Parametry" ('reg'; the
// program's global settings when none is given), written with the default
// when missing and read upper-cased. The text lands in SQL, so only blanks
// and well-formed "/*+ ... */" comments (neither "/*" nor "*/" inside) are
// taken; anything else gives the default. Without settings: the default.
QString DomyslnyParamOptymalizatora();
QString ParamOptymalizatora(TRegAccess *reg);
QString ParamOptymalizatora();

// The tidied copy of a semicolon-separated file: every line without its
// leading blanks and without blanks directly before or after a ";",
// written to 'target' with CR LF line ends. A field quoted as RFC 4180
// writes it (a quote at the field's start, "" a quote inside) is copied as
// it stands, its blanks, semicolons and line breaks with it. File errors
// raise EInOutError naming the file.
void OczyscPlikCSV(const QString &source, const QString &target);

} // namespace vask
