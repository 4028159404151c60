#pragma once

#include "core/settings/sessionprovider.h"

#include <QList>
#include <QString>

#include <memory>

namespace vask {

class TRegAccess;

// Which workstations ReadWorkSt lists.
enum TWsListKind {
    wslkWszystkie,     // every workstation of the settings tree
    wslkRozoReraroru   // only those holding a VIDUVORIKONFIG key (the self-service terminal's)
};

// One row of the workstation list.
struct TWsListRow
{
    QString WsName;  // the workstation key's name; the lookup's key
    QString Opis;    // shown in the lookup: Siec\Opis of the workstation, else its name
    int WorkStID = 0; // Siec\TerminalID of the workstation (0 when missing)
    QString FiskNR;  // FiskPrinter\NumerDrukFisk, else the terminal number
};

// The workstations of the settings tree (the keys under \WORKSTATIONS) as a
// list with a current row, for the windows that work for another workstation.
// The current workstation is remembered in WorkStLinDm\CurrWsName of the
// settings given (this workstation's by default) and the list starts on it.
class TdmWsList
{
public:
    // 'session': the database of the settings tree; 'ownSettings': where the
    // current workstation is remembered (null: LocalRegAccess()).
    explicit TdmWsList(std::shared_ptr<SessionProvider> session = MainSettingsSession(), TRegAccess *ownSettings = nullptr);
    ~TdmWsList();

    // Fills the list in name order and moves to the remembered workstation
    // (the first row when it is not listed).
    void ReadWorkSt(TWsListKind kind = wslkWszystkie);
    // The lookup dataset: WsName and Opis of each row.
    const QList<TWsListRow> &odsvWs() const { return m_rows; }

    // The name of the row whose WorkStID is 'wsId'; empty when none.
    QString GetWsName(int wsId) const;
    // Reads the remembered workstation name (empty when none).
    QString ReadCurrWsName();
    // The current row's name (empty for an empty list).
    QString GetCurrWsName() const { return CurrWsName(); }
    QString CurrWsName() const;
    int CurrWsID() const;
    QString FiskNR() const;

    // Moves to the row named 'wsName' (case ignored); false when not listed.
    bool SetCurrWsName(const QString &wsName);
    // Remembers the current row's name; false when the list is empty or the
    // write failed.
    bool SaveCurrWsName();

private:
    const TWsListRow *current() const;
    TRegAccess *settings() const;

    std::shared_ptr<SessionProvider> m_session;
    TRegAccess *m_ownSettings;
    QList<TWsListRow> m_rows;
    int m_current = -1;
};

} // namespace vask
