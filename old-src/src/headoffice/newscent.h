#pragma once

// The head office's messages to the station (WIADOMOSCI): the list, newest
// first, with its counts, and marking one read.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vask::headoffice {

struct TWiadomosc
{
    qint32 WiadomoscID = 0;
    QDateTime DataModyf;
    qint32 Status = 0; // 0 new, 1 read
    QString Temat;
    QString Wiadomosc;
};

class TNewsCent
{
public:
    explicit TNewsCent(const QSqlDatabase &session) : m_db(session) {}

    // Reads the list again; false (the list empty) when the table cannot be read.
    bool Odswiez();
    const std::vector<TWiadomosc> &Wiadomosci() const { return m_rows; }
    // "Wiadomości: 3 ; Nieprzeczytanych: 1", or "BRAK" after a failed read.
    QString LiniaInformacji() const;
    // Marks a new message read; false when it failed (the line says "BRAK").
    bool OznaczPrzeczytana(qint32 WiadomoscID);

private:
    QSqlDatabase m_db;
    std::vector<TWiadomosc> m_rows;
    bool m_ok = false;
};

} // namespace vask::headoffice
