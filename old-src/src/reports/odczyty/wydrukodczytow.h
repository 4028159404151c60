#pragma once

// Template 134, the readings printout: its data source over one saved
// reading, the built-in image and tokens (a file in the template folder
// replaces them), and the print and preview file that the readings browser
// reaches through its seam.

#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

// The parameter record of template 134.
struct TWydrukOdczytowParams
{
    qint32 OdczytID = 0;
    QSqlDatabase Sesja;
};

// Registers template 134 once.
void RegisterWydrukOdczytow();
// Prints the reading on 'printer' (the report printer when empty); the
// engine's answer, 0 when printed.
int DrukujOdczyty(const QSqlDatabase &db, qint32 odczytID, const QString &printer);
// Fills the reading into 'fileName' (a new temporary name when empty) in
// the report printer's page format; true when done.
bool OdczytyDoPliku(const QSqlDatabase &db, qint32 odczytID, QString &fileName);

} // namespace vask::reports
