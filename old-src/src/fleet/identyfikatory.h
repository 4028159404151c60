#pragma once

// The identifiers (cards, tags, barcodes) of one vehicle or driver, kept in
// KODKRESKOWY, with the changes held until the owner's save.

#include "core/ui/prompt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::fleet {

// The table a code of KODKRESKOWY belongs to (its TABLEID).
inline constexpr int kTabKontrahent = 1;
inline constexpr int kTabTowar = 2;
inline constexpr int kTabKierowca = 80;
inline constexpr int kTabAuto = 81;

// Whether 'kod' (exactly) is a code of any table.
bool KodIstnieje(const QSqlDatabase &db, const QString &kod);

// The first row of a code, whatever its table; none after the information
// "Brak kodu kreskowego w bazie danych" (a scan that finds nothing).
struct TKodZeskanowany
{
    qint64 TableID = 0;
    qint32 RecID = 0;
    qint32 DodID = 0;
};
std::optional<TKodZeskanowany> KodZeskanowany(const QSqlDatabase &db, const QString &kod, PromptParent okno);

// The lists' "Szukaj kodu": what is said when the code names no record, or
// one of the other group (active or removed).
struct TTekstySzukaniaKodu
{
    QString NieZnaleziono, WAktywnych, WUsunietych;
};
// The record found (an ID and whether it is active), or 0 after telling why
// the list does not move to it.
qint32 WynikSzukaniaKodu(std::optional<std::pair<qint32, bool>> znaleziony, bool aktywneListowane,
                         const TTekstySzukaniaKodu &t, PromptParent okno);

struct TIdentyfikator
{
    qint32 ID = 0;   // 0: not saved yet
    QString Kod;
};

bool operator==(const TIdentyfikator &a, const TIdentyfikator &b);

class TdmIdentyfikatory
{
public:
    explicit TdmIdentyfikatory(QSqlDatabase db) : m_db(std::move(db)) {}

    // Reads the record's identifiers; pending changes are dropped.
    void Otworz(int aTableID, int aRecID);
    const QList<TIdentyfikator> &Wiersze() const { return m_wiersze; }
    bool Zmieniony() const { return m_wiersze != m_zapisane || !m_usuniete.isEmpty(); }

    // The input box: caption, prompt and the text shown; none when cancelled.
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> zapytaj;
    PromptParent okno;

    // A code handed over by the owner (a scan); the next Dodaj takes it.
    QString UniqueCard;
    bool ReadOnly = false;

    // True when a row became pending.
    bool Dodaj();
    bool Edycja(int wiersz);
    bool Usun(int wiersz);
    // False when the user kept the pending changes.
    bool Odswiez();

    // In the owner's transaction; raises DbException.
    void Zapisz();
    // The pending changes back after a failed save of the owner.
    void RestoreUpdates();

private:
    bool wolny(const QString &kod);

    QSqlDatabase m_db;
    int m_table = 0, m_rec = 0;
    QList<TIdentyfikator> m_wiersze, m_zapisane;
    QList<qint32> m_usuniete;
    // What a save attempt sent, so that a failed one can be repeated.
    QList<TIdentyfikator> m_przedZapisem, m_zapisanePrzed;
    QList<qint32> m_usunietePrzed;
};


} // namespace vask::fleet
