/*
 * Holds the user and group lists and binds the administration actions to their dialogs. Both lists
 * follow one path: the grid's current row gives an id, UserAdmin loads the record, a modal editor
 * changes it, and after acceptance the list is refreshed and the record found again. The openers,
 * and the list windows they create, keep a reference to one AdminServices. That object must
 * therefore outlive the registrations and the windows.
 */
#include "app/shell/adminopeners.h"

#include "admin/ui/aktorform.h"
#include "admin/ui/backupform.h"
#include "admin/ui/konfinwentaryzatoraform.h"
#include "admin/ui/konfmailform.h"
#include "admin/ui/zamrokuform.h"
#include "admin/ui/loginform.h"
#include "admin/ui/pierwszyadminform.h"
#include "admin/ui/uzytkownikform.h"
#include "app/actions.h"
#include "core/settings/regaccess.h"
#include "core/ui/vxlquery.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QTableView>
#include <QWidget>

namespace vask::app {

namespace {

// Finds the column by its name, not its position. Without a current row it gives 0, which the
// callers pass on as an id.
qint32 currentId(TVxlQuery *query)
{
    const int row = query->currentRow();
    if (row < 0)
        return 0;
    return query->data(query->index(row, query->fieldIndex(QStringLiteral("id")))).toInt();
}

} // namespace

// Copies of a QSqlDatabase share one connection, so the session and the user administration work
// on the same one as 'db'. The settings are held by reference and must outlive this object.
AdminServices::AdminServices(QSqlDatabase database, TRegAccess &globalSettings, qint32 terminalId)
    : db(database), global(globalSettings), session(database, globalSettings, terminalId), admin(database)
{
}

TFUzytkownicy::TFUzytkownicy(AdminServices &services, QWidget *parent)
    : TFVxlGridForm(parent), m_services(services)
{
    setObjectName(QStringLiteral("fUzytkownicy"));
    setWindowTitle(QStringLiteral("Użytkownicy"));
    // The quoted aliases serve as field names for sorting and searching below, so renaming one
    // means changing both places. The left join keeps users whose group is missing.
    qLista->setSQL(QStringLiteral(
        "select u.id, u.identyfikator as \"Identyfikator\", u.imie as \"Imię\", u.nazwisko as \"Nazwisko\", "
        "a.nazwa as \"Grupa\", case when u.aktywny = 1 then 'tak' else 'nie' end as \"Aktywny\" "
        "from uzytkownik u left join aktor a on a.id = u.actorid"));
    setKeyField(QStringLiteral("id"));
    DodajSortowanie(QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko"));
    DodajSortowanie(QStringLiteral("Identyfikator"), QStringLiteral("Identyfikator"));
    setSearchField(QStringLiteral("Nazwisko"));
    bNowy = new QPushButton(QStringLiteral("Nowy"), paPrzyciski);
    bNowy->setObjectName(QStringLiteral("bNowy"));
    bEdycja = new QPushButton(QStringLiteral("Edycja"), paPrzyciski);
    bEdycja->setObjectName(QStringLiteral("bEdycja"));
    loPrzyciski->addWidget(bNowy);
    loPrzyciski->addWidget(bEdycja);
    loPrzyciski->addStretch();
    connect(bNowy, &QPushButton::clicked, this, [this] { Edytuj(true); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { Edytuj(false); });
    connect(this, &TFVxlGridForm::RowChosen, this, [this] { Edytuj(false); });
    resize(640, 360);
    // Comes after the SQL, key and sort fields are set, and before the id column is hidden.
    FormCreate(services.db);
    // Column 0 is the id, the first in the select list; it must stay first there, or another
    // column would vanish from view.
    dbgLista->hideColumn(0);
}

bool TFUzytkownicy::Edytuj(bool nowy)
{
    UserAccount user;
    if (!nowy) {
        // The grid holds only display columns, so the whole account is fetched by id. When nothing
        // is found, as may happen with no row selected, no editor opens.
        const auto found = m_services.admin.user(currentId(qLista));
        if (!found)
            return false;
        user = *found;
    }
    // The rights switches are read at each opening, so the editor doesn't work from a copy kept
    // since the form was built.
    TfEdUzytkownik editor(m_services.admin, ReadRightsSwitches(m_services.global), this);
    editor.SetFormType(nowy ? ftNew : ftEdit);
    editor.SetUser(user);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The refresh comes first, since Locate can only find a new record once the list contains it;
    // the id is taken from the editor after acceptance.
    OdswiezListe();
    qLista->Locate(QStringLiteral("id"), editor.User().id, {});
    return true;
}

TFGrupy::TFGrupy(AdminServices &services, QWidget *parent) : TFVxlGridForm(parent), m_services(services)
{
    setObjectName(QStringLiteral("fGrupy"));
    setWindowTitle(QStringLiteral("Grupy użytkowników"));
    // As in the user list, the id stays first for hideColumn(0), and the alias "Nazwa" is the sort
    // and search field.
    qLista->setSQL(QStringLiteral(
        "select id, nazwa as \"Nazwa\", case when aktywny = 1 then 'tak' else 'nie' end as \"Aktywna\" "
        "from aktor"));
    setKeyField(QStringLiteral("id"));
    DodajSortowanie(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"));
    setSearchField(QStringLiteral("Nazwa"));
    bNowa = new QPushButton(QStringLiteral("Nowa"), paPrzyciski);
    bNowa->setObjectName(QStringLiteral("bNowa"));
    bEdycja = new QPushButton(QStringLiteral("Edycja"), paPrzyciski);
    bEdycja->setObjectName(QStringLiteral("bEdycja"));
    loPrzyciski->addWidget(bNowa);
    loPrzyciski->addWidget(bEdycja);
    loPrzyciski->addStretch();
    connect(bNowa, &QPushButton::clicked, this, [this] { Edytuj(true); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { Edytuj(false); });
    connect(this, &TFVxlGridForm::RowChosen, this, [this] { Edytuj(false); });
    resize(480, 320);
    FormCreate(services.db);
    dbgLista->hideColumn(0);
}

// Mirrors TFUzytkownicy::Edytuj: a new group starts from an empty UserGroup, an existing one is
// loaded by the current row's id. Returns false both for a missing group and for a cancelled
// editor.
bool TFGrupy::Edytuj(bool nowa)
{
    UserGroup group;
    if (!nowa) {
        const auto found = m_services.admin.group(currentId(qLista));
        if (!found)
            return false;
        group = *found;
    }
    TfEdAktor editor(m_services.admin, ReadRightsSwitches(m_services.global), this);
    editor.SetFormType(nowa ? ftNew : ftEdit);
    editor.SetGroup(group);
    if (editor.exec() != QDialog::Accepted)
        return false;
    OdswiezListe();
    qLista->Locate(QStringLiteral("id"), editor.Group().id, {});
    return true;
}

void RegisterAdminOpeners(AdminServices &services)
{
    RegisterOpener(QStringLiteral("acLogowanie"), [&services](ActionCall &call) {
        QWidget *parent = call.host.mainWindow();
        // The && keeps the first-administrator dialog away when it isn't needed; if that dialog
        // fails to provide an administrator, no login is shown.
        if (services.admin.needsFirstAdministrator() && !EnsureFirstAdministrator(services.admin, parent))
            return;
        // open() returns at once, so the dialog must live on the heap and delete itself on
        // closing. The user is not yet logged in when this opener returns; the window's status
        // tick notices the change later.
        auto *login = new TfLogin(services.session, parent);
        login->setObjectName(QStringLiteral("fLogin"));
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->open();
    });
    RegisterOpener(QStringLiteral("acWylogowanie"), [&services](ActionCall &) { services.session.logout(); });
    // Goes through the window's closeEvent, so the check that can forbid the exit applies here
    // too.
    RegisterOpener(QStringLiteral("acKoniec"), [](ActionCall &call) { call.host.mainWindow()->close(); });
    RegisterOpener(QStringLiteral("acUzytkownicy"), [&services](ActionCall &call) {
        OpenWindowOnce(call, [&services](QWidget *parent) { return new TFUzytkownicy(services, parent); });
    });
    RegisterOpener(QStringLiteral("acGrupy"), [&services](ActionCall &call) {
        OpenWindowOnce(call, [&services](QWidget *parent) { return new TFGrupy(services, parent); });
    });
    RegisterOpener(QStringLiteral("acKopiaBazy"), [](ActionCall &call) { TfBackup::Run(call.host.mainWindow()); });
    RegisterOpener(QStringLiteral("acZamkniecieRoku"), [&services](ActionCall &call) {
        PokazZamkniecieRoku(call.host.mainWindow(), services.db);
    });
    RegisterOpener(QStringLiteral("acKonfMail"), [&services](ActionCall &call) {
        PokazKonfMail(call.host.mainWindow(), services.global);
    });
    RegisterOpener(QStringLiteral("acKonfInwentaryzatora"), [](ActionCall &call) {
        // Without workstation settings the action does nothing.
        if (TRegAccess *workstation = LocalRegAccess())
            PokazKonfInwentaryzatora(call.host.mainWindow(), *workstation);
    });
}

} // namespace vask::app
