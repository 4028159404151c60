#pragma once

#include "core/util/currency.h"
#include "devices/forecourt/tanks/densitydbf.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

// The fuel density correction table (GestoscPaliw) on a session.
class TGestoscPaliwaDM
{
public:
    explicit TGestoscPaliwaDM(QSqlDatabase db = QSqlDatabase());

    // Replaces the table by the rows of the file. The whole file is read and
    // checked first, then the rows are replaced in one transaction: a missing,
    // empty, unreadable or failing file keeps the old rows and answers false
    // (the reason in LastError(), "Import: ..." for a failing write).
    bool ImportGestTable(const QString &DBFFile);
    // The tank's volume factor at the temperature, four decimals; 1.0000 when
    // the tank or a row within 0.12 °C of its (even) density is missing.
    // Database errors reach the caller.
    Currency GetWspKor(qint32 ZbID, Currency Temperatura);

    const QString &LastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_error;
};

// The main form's density import. The two settings (section Sprzedaz) are
// written with their defaults when missing; with ImportGestoscPaliwTab set
// the file GestoscPaliwPlik (mapped under the installation root) is
// imported, a success says so and clears the setting, a failure is logged
// and leaves it set for the next start.
void ImportDensityTablesAtStart(TRegAccess &global, QSqlDatabase db = QSqlDatabase());

} // namespace vask::forecourt
