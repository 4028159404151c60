#pragma once

#include "core/settings/regaccess.h"
#include "core/util/oldobject.h"

#include <QString>

#include <memory>

namespace vask {

// Strings read and written where older modules once used configuration
// files: a settings accessor rooted at one scope. Callers that pair a failed
// WriteStr with CreateSection and WriteStrNew get the same write twice (a
// write creates its own keys).
class TConfigFile : public TOldObject
{
public:
    // Rooted at Path (checked with ShowErrorMessage), security level 500.
    static OldObjectPtr<TConfigFile> Init(const QString &Path, bool ShowErrorMessage,
                                          std::shared_ptr<SessionProvider> session = MainSettingsSession());
    // Rooted at "USERS\" + the program file's name without folder and without
    // everything from its first "." on; not checked; level 1000. Both flags
    // come back false.
    static OldObjectPtr<TConfigFile> InitForApp(const QString &programFile, bool &flag1, bool &flag2,
                                                std::shared_ptr<SessionProvider> session = MainSettingsSession());

    void Done() override;

    // True when the value was found (the text, upper-cased with UpCase, in S).
    bool ReadStr(const QString &Path, const QString &Ident, bool UpCase, QString &S);
    bool WriteStr(const QString &Path, const QString &Ident, const QString &S);
    bool CreateSection(const QString &) { return true; }
    bool WriteStrNew(const QString &Path, const QString &Ident, const QString &S) { return WriteStr(Path, Ident, S); }

    TRegAccess *RegObj() const { return m_reg.get(); }

private:
    explicit TConfigFile(std::shared_ptr<SessionProvider> session);
    std::unique_ptr<TRegAccess> m_reg;
};

// The two process-wide objects of the workstation and the station scope:
// opened by the program after the settings accessors, null before.
TConfigFile *WorkstationConfig();
TConfigFile *GlobalConfig();
// Opens both when the workstation root exists (with the root check).
bool OpenConfigFiles(const QString &stationName);
void CloseConfigFiles();

} // namespace vask
