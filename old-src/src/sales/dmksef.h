#pragma once

// The KSeF state of a sales document and its companion row in
// KSEFNAGLDOKROZCH, which holds the issuer UUID under which the maker's hub
// knows the document. The program writes only the document ID and the UUID;
// the sending side fills the rest.
//
// Statements run on the module's session: outside a transaction each commits
// at once, inside a caller's open transaction it becomes part of it (the
// insert under a savepoint of its own). Database failures raise
// db::DbException.

#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace vask::sales {

class EDataModuleKsef : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TDataModuleKsef
{
public:
    // Bound to the session; the program's main session when it is not valid.
    explicit TDataModuleKsef(const QSqlDatabase &aOraSession = QSqlDatabase());

    // The KSEF value of the document (0 for NULL and for no document).
    int CheckKsefStatus(int aID);
    // Makes sure the document has its companion row with an issuer UUID and
    // returns that UUID. A UUID once given is never replaced: two workstations
    // asking at once for one document get one row and the first UUID (the
    // one row per document is kept by a unique index). A row with an empty
    // UUID gets one and keeps its ID.
    QString GenerateAndSaveKsefUUID(int NaglDokRozchID);

    QSqlDatabase GetSession() const;
    // A session that is not valid raises EDataModuleKsef
    // "SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!".
    void SetSession(const QSqlDatabase &aOraSession);

private:
    bool readRow(int naglDokRozchID, qint32 &id, QString &uuid);

    QSqlDatabase m_db;
};

} // namespace vask::sales
