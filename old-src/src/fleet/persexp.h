#pragma once

// The card personalisation export: the pending PERSKKI records, type "P"
// into "<station>A<nnn>.KKI" and type "R" into "<station>C<nnn>.KKI" in the
// SAP\SAPDir folder, code page 852, CR LF, each file ending in its check
// trailer without a line break. The rows written are marked EXPORTED = 1 and
// FlotaPSK\NrPersKKIA or NrPersKKIC takes the file's number, in one
// transaction with the file: a file that cannot be written marks nothing.

#include "fleet/extservers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::fleet {

class TdmPersExp
{
public:
    TdmPersExp(QSqlDatabase db, TRegAccess &global, const Clock *clock = nullptr);

    void CzytajUstawienia();
    // The lines of the pending records of 'typ' in Data order, and their IDs.
    QStringList ZbierzRekordy(const QString &typ, QList<qint32> &ids);
    // Both files; raises db::DbException or std::runtime_error (a file that
    // cannot be written).
    void Eksportuj();

    QString Folder;             // with its trailing separator, mapped
    int NrStacji = 0;
    int NrA = 0, NrC = 0;       // the next file numbers, 0 to 999
    QDate DataEksportu;

private:
    void eksportujTyp(const QString &typ, int nr, QChar litera, int rodzajNaglowka, const QString &ustawienie);

    QSqlDatabase m_db;
    TRegAccess &m_global;
    const Clock *m_clock;
};

// The extension object: Export runs the export on the main session with
// the global settings. Nothing in the program runs it yet.
class TExportPersonalization : public TExtObject, public IDayReportExport
{
public:
    void Export() override;
};

} // namespace vask::fleet
