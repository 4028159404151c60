#pragma once

// The standard variables every report layout may use (seller, cashier and
// place), single variables of a report, the report-template folder and the
// loading of a report definition. Variables live in the category "Global";
// a value is stored as a quoted text expression ("'" + value + "'").

#include <QString>
#include <QStringList>

namespace vask {
class TRegAccess;
class TVxlReport;
}

namespace vask::sales {

// The standard variable names and the prefixes their values come by.
QStringList StandardoweZmienneRaportu();

// A report without variables gets the category "Global" with the standard
// variables, filled from the settings ('reg'; the program's global settings
// when none is given) and the logged-in user; one that has variables is
// left alone.
void InicjujZmienneRaportu(TVxlReport &report, TRegAccess *reg);
void InicjujZmienneRaportu(TVxlReport &report);
// Clears the report's variables and forgets the name lists.
void ZwolnijZmienneRaportu(TVxlReport &report);

void DodajZmiennaRaportu(TVxlReport &report, const QString &name, const QString &value);
// Does nothing when the report has no variable of that exact name.
void UstawZmiennaRaportu(TVxlReport &report, const QString &name, const QString &value);
bool IstniejeZmiennaRaportu(const TVxlReport &report, const QString &name);

// Sets the print engine's template folder (PTPath, also the report layouts'
// folder) from value PTPath of section "Siec", with exactly one trailing
// delimiter and mapped to this machine. The name keeps its case (template
// file names are matched without regard to case). Without settings the
// folder stays as it was.
void UstawSciezkeWzorcow(TRegAccess *reg);
void UstawSciezkeWzorcow();
void UstawSciezkeWzorcow(const QString &setting);

// Loads the report definition from the layout file when it exists; a
// missing file leaves the report as it is. A broken file raises
// report::LayoutError.
void WczytajRaport(const QString &fileName, TVxlReport &report);

} // namespace vask::sales
