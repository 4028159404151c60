#pragma once

// The main window's actions: one declarative table of every menu action, with
// its caption, menu, right, the station kinds and settings that show it and
// how it opens, and the registry of openers by action name.
//
// Modules give their openers (core/ui/actionopeners.h) to TableOpeners() when
// the program installs them; a row without an opener is not shown. The main
// window has made the rights check (and the row's other checks) before it
// calls an opener. An action the table lacks is added with its opener by
// RegisterAction (tests; the program's rows all stand in the table).

#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::app {

// How an action opens; the opener does it, the table says it for the reader
// and for the launcher's argument.
enum class OpenKind
{
    MdiChild, // a form as a child window of the main window
    Modal,    // a modal dialog
    Routine,  // a routine that makes its form, runs it and prints
    Module,   // a TControlObj module object, given the row's argument
};

// A check the main window makes after the rights check.
enum class PreCheck
{
    None,
    // Refused with "Na pozycjach sprzedaży znajdują się artykuły, które należy
    // rozchodować" while SPRZ_POZYCJE holds rows.
    NoSalePositions,
};

// The station kinds (Siec\Rodzaj) as bits.
constexpr quint32 StationKind(int kind)
{
    return 1u << kind;
}
inline constexpr quint32 kEveryStationKind = 0x7F; // kinds 0 to 6

// A global boolean setting (default false) that must hold 'on' for the row to
// show: path "Section\Sub\Value".
struct SettingGate
{
    const char *path = nullptr;
    bool on = true;
};

struct TActionRow
{
    const char *name = "";        // "acKPKW"
    const char *caption = "";     // the menu item's text
    const char *menu = "";        // "Kasa", or "Raporty/Fiskalne" for a sub-menu
    std::optional<Right> right;   // none: no rights check
    quint32 kinds = kEveryStationKind;
    SettingGate gates[2];
    OpenKind open = OpenKind::MdiChild;
    int argument = 0;             // the module's kind or mode number
    PreCheck check = PreCheck::None;
    const char *workshopCaption = nullptr; // the caption at station kind 3, when it differs
    bool beforeLogin = false;     // enabled while nobody is logged in (login, exit)

    QString Name() const { return QString::fromUtf8(name); }
    QString Menu() const { return QString::fromUtf8(menu); }
    // The caption at station kind 'rodzaj'.
    QString Caption(quint8 rodzaj) const;
};

// Every row, in menu order (the built-in ones first, then those added); a
// row stays where it is when others are added.
const std::deque<TActionRow> &ActionTable();
const TActionRow *FindAction(const QString &name);

// Registers (or replaces) the opener of a row of the table; false, and
// nothing registered, for a name the table lacks.
bool RegisterOpener(const QString &name, ActionOpener opener);
// Adds a row of a module's own with its opener; false for a name the table
// already holds. The row's texts must live for the whole run (literals).
bool RegisterAction(const TActionRow &row, ActionOpener opener);
bool HasOpener(const QString &name);
ActionOpener OpenerOf(const QString &name);
// Removes every opener (the rows stay); for tests.
void ClearOpeners();

// The table's registry as modules see it: Register is RegisterOpener.
ActionOpeners &TableOpeners();

// Module objects. The factory makes the object for the row's argument.
bool RegisterModule(const QString &name, ModuleFactory factory);
template <class Module>
bool RegisterModule(const QString &name)
{
    return RegisterModule(name, [](int argument) -> TControlObj * { return new Module(argument); });
}

// What shows a row besides its opener: the station kind and the global
// settings its gates read.
struct MenuContext
{
    quint8 Rodzaj = 2;
    // A global boolean setting, default false.
    std::function<bool(const QString &section, const QString &name)> setting;
};

// The station kind and the gates allow the row.
bool ActionShown(const TActionRow &row, const MenuContext &context);
// Shown and it has an opener: the menu builder offers it.
bool ActionOffered(const TActionRow &row, const MenuContext &context);
// The names of the rows offered, in table order.
QStringList OfferedActions(const MenuContext &context);

// The gates read from the global settings; first writes
// BO\KartySprzedazyListaWłączone as false when it is missing.
MenuContext MenuContextFromSettings(TRegAccess &global, quint8 rodzaj);

// Sale positions still waiting for their stock issue (SPRZ_POZYCJE holds a
// row); none when the query fails ('error' then tells why).
std::optional<bool> SalePositionsWaiting(const QSqlDatabase &db, QString *error = nullptr);
QString SalePositionsWaitingText();

} // namespace vask::app
