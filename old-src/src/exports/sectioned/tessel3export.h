#pragma once

// One run of the sectioned accounting export for a period: every section
// module in file order writes into one list, which is indented and saved as
// one file (Windows-1250, CR LF after every line, no BOM), replacing an older
// file of the name only when the whole run succeeded.
//
// Numbers are written with "." by the section modules themselves; nothing
// process-wide is switched for the run.

#include "exports/sectioned/sagesection.h"

#include <functional>
#include <memory>
#include <vector>

namespace vask::fuel {
class TdmTesselSQLSupport;
}

namespace vask::exports::sectioned {

class TeTessel3Export
{
public:
    explicit TeTessel3Export(const TSageSrodowisko &env);
    ~TeTessel3Export();
    TeTessel3Export(const TeTessel3Export &) = delete;
    TeTessel3Export &operator=(const TeTessel3Export &) = delete;

    QDateTime DataOd, DataDo;
    // Not blank after trimming: kept with a path delimiter at its end. A
    // Windows folder of the settings is mapped onto this machine; an empty
    // or relative one lies under the installation root.
    void SetDir(const QString &dir);
    const QString &Dir() const { return m_dir; }
    // A plain name; one holding a path separator or ".." is refused by the run.
    QString FileName;
    // Set from Redu3\CenaZakupuZdalnie by every run.
    bool CenaZakupuZdalnie = false;

    // Raises on any error: the head office unreachable ("Brak połączenia z
    // bazą danych w centrali"), a section's database error, an arithmetic
    // overflow, a refused name, a file that cannot be saved. No file then.
    void RunDokEksport();

    // The file the run writes.
    QString Sciezka() const;

    // The head-office link of the running export (null when the costs are
    // local); the head-office section variants price through it.
    fuel::TdmTesselSQLSupport *Centrala() const { return m_centrala.get(); }
    // Where the link's error lines go (its own log file when empty).
    std::function<void(const QString &)> LogCentrali;

    // A section row: the plain module and its head-office variant (empty:
    // the plain one serves both), each made and given its properties.
    using TFabryka = std::function<std::unique_ptr<TSageSection>(const TSageSrodowisko &, const TeTessel3Export &)>;
    struct TSekcja
    {
        const char *nazwa;
        TFabryka zwykla;
        TFabryka centrala;
    };
    static const std::vector<TSekcja> &Sekcje();

private:
    TSageSrodowisko m_env;
    QString m_dir;
    std::unique_ptr<fuel::TdmTesselSQLSupport> m_centrala;
};

} // namespace vask::exports::sectioned
