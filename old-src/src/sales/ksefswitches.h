#pragma once

// Whether documents take part in the national e-invoice system (KSeF) and
// which KSeF state a new or saved document gets; values that one unit holds
// for the whole program; small process helpers; and TdmNDRInfo, the extra
// header data of a sales document.

#include "core/util/clock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <cstddef>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

// KSeF states of NAGLDOKROZCH.KSEF.
inline constexpr int KsefNieDotyczy = 0;   // not a KSeF document
inline constexpr int KsefPrzezHub = 1;     // goes through the maker's hub, not yet taken over
inline constexpr int KsefPozaVelox = 6;    // sent by an outside system

// The KSeF export start date before the settings say otherwise:
// 1 February 2026, 00:00.
QDateTime DomyslnaDataStartuKSEF();

// Section KSEF of the global settings ('reg'; the program's global settings
// when none is given). Without settings KSeF is off and the hub route too.
// Active: OnOff (default false) and the clock's time strictly after
// ExportStartDate (default above).
bool CzyKSEFAktywny(TRegAccess *reg, const Clock &clock);
bool CzyKSEFAktywny();
// VeloxKSEFHubEnabled, default true.
bool CzyVeloxKSEFHub(TRegAccess *reg);
bool CzyVeloxKSEFHub();
// A new document: 0 when KSeF is not active, 1 on the hub route, else 6.
int StanKSEFNowegoDokumentu(TRegAccess *reg, const Clock &clock);
int StanKSEFNowegoDokumentu();
// At saving: 0 and 6 stay, any other state is worked out as for a new document.
int StanKSEFDoZapisu(int stan, TRegAccess *reg, const Clock &clock);
int StanKSEFDoZapisu(int stan);
// True for the states 2 to 6: handed to KSeF, no longer to be changed.
bool CzyWyslanyDoKSEF(int stan);
// Always false: no KSeF API connection object is made by this program.
bool CzyKsefApiAktywne();

// The bytes the program's heap has allocated (ordinary and mapped blocks),
// as the C library's statistics give them; for diagnostics only.
std::size_t ZajetaPamiec();
// Does nothing.
void LogPamieci(const QString &text);
// Lets the application serve its pending events, when it exists.
void PrzetworzKomunikaty();

// Values the program holds for every unit, with their start-up defaults.
// Folders that the family's Windows programs name by a drive ("q:\") lie
// under the installation root here (<root>/q/); the start replaces the
// database, template and temporary folders from the settings.
struct TProgramValues
{
    QString DrukarkaDokumentow = QStringLiteral("LPT1");
    QString DrukarkaRaportow = QStringLiteral("LPT1");
    // The fiscal printer's paper width of the printouts sent to it, stored
    // by the sales-document printing from Dokumenty\SzerokoscPapieruNaFiskalnej.
    int SzerokoscPapieruNaFiskalnej = 57;
    QString DatabasePath;   // "q:\"
    QString PTPath;         // "J:\VASKWIN\PT\"
    QString StMagPath;      // "stmag\"
    QString TmpPath;
    QString DodatkowyPath;
    QDateTime PustaData;    // 31 December 1899, 00:00
    int WersjaMajor = 0;
    int WersjaMinor = 0;
    QString WersjaTekst;
    QString WersjaNumer;    // "major,minor" with the program's decimal separator
    QString FolderProgramu; // without a trailing slash
    QDateTime DataProgramu;
    QString DataProgramuTekst; // "yyyy-MM-dd, hh:mm"
    QString CzcionkaStala = QStringLiteral("Consolas");
    QString CzcionkaProporcjonalna = QStringLiteral("Segoe UI");
    QDateTime KsefExportStartDate;
    // The logged-in user for the report variables.
    QString UzytkownikImie;
    QString UzytkownikNazwisko;
    qint32 UzytkownikID = 0;
};

// The defaults as the program starts with them.
TProgramValues DefaultProgramValues();
// The program's values (the defaults until something sets them).
TProgramValues &ProgramValues();
// A folder named with a drive letter, or a plain relative one, under the
// installation root: "J:\VASKWIN\PT\" is <root>/j/VASKWIN/PT/; names under
// "c:\vask\" map as the shared settings do.
QString FolderUnderRoot(const QString &windowsFolder);

// The extra header data of a sales document (DODNAGROZCH, one row per
// document with the header's ID). Read, edit or insert, then save or cancel.
// Database failures raise db::DbException.
class TdmNDRInfo
{
public:
    explicit TdmNDRInfo(QSqlDatabase session = QSqlDatabase()); // the main session when not valid
    void SetID(qint32 ID);
    qint32 ID() const { return m_id; }

    // Positions on the current document's row; true when found (the fields
    // below then hold it, else they are cleared).
    bool Read();
    // Starts editing the current row: locks it (FOR UPDATE NOWAIT); false when
    // there is no such row.
    bool Edycja();
    // Starts a new row for the current document, with empty fields.
    void Nowy();
    // Posts a pending edit or insert; false when none is pending.
    bool Zapisz();
    void Cancel();
    bool Pending() const { return m_mode != Mode::Browse; }

    // The two information lines of a document: UWAGI ".", UWAGI1 and UWAGI2,
    // edited when the row exists and inserted otherwise, cancelled on an
    // error (which goes on to the caller). Nothing is written when both lines
    // are blank.
    void ZapiszLinieInformacji(qint32 ID, const QString &linia1, const QString &linia2);

    QString Uwagi;
    QString Uwagi1;
    QString Uwagi2;
    QString NrWiniety;
    QString NrDowoduTozsamosci;

private:
    enum class Mode { Browse, Edit, Insert };
    QSqlDatabase session() const;
    void clearFields();

    QSqlDatabase m_db;
    qint32 m_id = 0;
    Mode m_mode = Mode::Browse;
};

} // namespace vask::sales
