/*
 * Builds the workstation list from the settings tree and tracks the current row by its index.
 * ReadWorkSt has to run first: it fills m_rows through accessors opened on m_session, then places
 * m_current on the remembered name. The getters for the current row answer through current(),
 * while ReadCurrWsName and SaveCurrWsName use the accessor from settings(). Moving to another row
 * stores nothing until SaveCurrWsName is called.
 */
#include "core/settings/dmwslist.h"

#include "core/settings/regaccess.h"

#include <algorithm>

namespace vask {

namespace {
const QString kSection = QStringLiteral("WorkStLinDm");
const QString kValue = QStringLiteral("CurrWsName");
} // namespace

TdmWsList::TdmWsList(std::shared_ptr<SessionProvider> session, TRegAccess *ownSettings)
    : m_session(std::move(session)), m_ownSettings(ownSettings)
{
}

TdmWsList::~TdmWsList() = default;

TRegAccess *TdmWsList::settings() const
{
    return m_ownSettings ? m_ownSettings : LocalRegAccess();
}

void TdmWsList::ReadWorkSt(TWsListKind kind)
{
    m_rows.clear();
    m_current = -1;
    TRegAccess tree(m_session);
    QStringList names = tree.GetWorkstationNames();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &name : std::as_const(names)) {
        TRegAccess ws(m_session);
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        // With the default path set to the workstation's key, this check and the reads below use
        // names relative to it.
        if (kind == wslkRozoReraroru && !ws.KeyExists(QStringLiteral("VIDUVORIKONFIG")))
            continue;
        TWsListRow row;
        row.WsName = name;
        row.Opis = ws.ReadString(QStringLiteral("Siec"), QStringLiteral("Opis"), QString()).trimmed();
        if (row.Opis.isEmpty())
            row.Opis = name;
        row.WorkStID = ws.ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0);
        // Uses WorkStID as the default, so it must be read first: TerminalID 7 without a printer
        // number gives "7".
        row.FiskNR = ws.ReadString(QStringLiteral("FiskPrinter"), QStringLiteral("NumerDrukFisk"),
                                   QString::number(row.WorkStID))
                         .trimmed();
        m_rows << row;
    }
    // m_current is still -1 here and a failed SetCurrWsName leaves it so, which is why the first
    // row is chosen explicitly; an empty list keeps -1.
    if (!SetCurrWsName(ReadCurrWsName()) && !m_rows.isEmpty())
        m_current = 0;
}

QString TdmWsList::GetWsName(int wsId) const
{
    for (const TWsListRow &row : m_rows)
        if (row.WorkStID == wsId)
            return row.WsName;
    return {};
}

QString TdmWsList::ReadCurrWsName()
{
    TRegAccess *reg = settings();
    return reg ? reg->ReadString(kSection, kValue, QString()).trimmed() : QString();
}

const TWsListRow *TdmWsList::current() const
{
    // The pointer leads into m_rows, so it holds only until ReadWorkSt refills the list.
    return m_current >= 0 && m_current < m_rows.size() ? &m_rows.at(m_current) : nullptr;
}

QString TdmWsList::CurrWsName() const
{
    const TWsListRow *row = current();
    return row ? row->WsName : QString();
}

int TdmWsList::CurrWsID() const
{
    const TWsListRow *row = current();
    return row ? row->WorkStID : 0;
}

QString TdmWsList::FiskNR() const
{
    const TWsListRow *row = current();
    return row ? row->FiskNR : QString();
}

bool TdmWsList::SetCurrWsName(const QString &wsName)
{
    if (wsName.isEmpty())
        return false;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).WsName.compare(wsName, Qt::CaseInsensitive) == 0) {
            m_current = i;
            return true;
        }
    }
    return false;
}

bool TdmWsList::SaveCurrWsName()
{
    TRegAccess *reg = settings();
    const TWsListRow *row = current();
    return reg && row && reg->WriteString(kSection, kValue, row->WsName);
}

} // namespace vask
