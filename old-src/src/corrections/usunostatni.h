#pragma once

// "&Usuń ostatni" of the correction browser: the newest document of a kind
// (invoices 1, delivery notes 3, internal issues 4) that is not cancelled is
// deleted with its corrections, after the user's question and the checks.
// The document, its corrections, their payment rows, reasons and e-invoice
// rows go in one transaction, newest first; each deleted number goes back to
// its kind's counter where that still holds it. Messages go through the
// prompt; a failure rolls everything back and says so.

#include <QSqlDatabase>

namespace vask {
class TdmOperLog;
}

namespace vask::corrections {

class TUsunOstatniDokRozch
{
public:
    // 'log' receives an entry per deleted document (none: no entries).
    explicit TUsunOstatniDokRozch(QSqlDatabase session, TdmOperLog *log = nullptr);

    // True when the document was deleted.
    bool Usun(int TypDok);

    // The numbering sub-kind of an internal issue by its letter: "Z" 0,
    // "ZN" 1, "ZZ" 2, "BP" 3, any other 0.
    static int PodtypRW(const QString &TypTransakcji);

private:
    QSqlDatabase m_db;
    TdmOperLog *m_log;
};

} // namespace vask::corrections
