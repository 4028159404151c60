/*
 * Brings a database up to date through a numbered list of small changes to columns, indexes,
 * functions, data, user rights and settings. AlterTables reads the last number done from the
 * setting AlterDBVer, then calls perform for each later number in a transaction of its own and
 * stores the new number before the commit. perform works through helpers, several of which look
 * first whether a column or setting exists and leave it alone if it does. Failures go two ways:
 * the silent helpers log them and go on, while an exception from the other helpers ends the pass
 * with a message.
 */
#include "db/upgrade/dm_000_altertable.h"

#include "admin/uprawnieniasupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/session/apptools.h"
#include "db/upgrade/firmykodykrajow.h"
#include "db/upgrade/schemasql.h"
#include "db/upgrade/upgradesteps.h"
#include "core/log/stacktrace.h"

#include <stdexcept>

namespace vask::db {

namespace {

const QString kVelox = QStringLiteral("\\VELOX");
const QString kGlobal = QStringLiteral("\\GLOBAL");

// What the pass makes that a new database has from its schema: the pass takes
// it from there, so both get the same.
const QString kSchemaFile = QStringLiteral("792_alteration_pass.sql");

// Columns come before indexes because each index names the new stanobcy column. The script is
// split and each statement runs alone through ExecuteSqlSilent, so a table that already has the
// column costs a log entry and the rest is still tried.
const char *const kDodajStanObcy = R"SQL(
alter table nagldokrozch add stanobcy integer;
alter table nagltr add stanobcy integer;
alter table nagldokprzych add stanobcy integer;
alter table nagldokprzychs add stanobcy integer;
alter table nagldokkasa add stanobcy integer;
alter table naglkorprzych add stanobcy integer;
create index idx_ndr_status on nagldokrozch (stanobcy, data);
create index idx_nt_status on nagltr (stanobcy);
create index idx_ndp_status on nagldokprzych (stanobcy, data);
create index idx_ndps_status on nagldokprzychs (stanobcy, datawyst);
create index idx_ndk_status on nagldokkasa (stanobcy, data);
create index idx_ndpk_status on naglkorprzych (stanobcy, data);
)SQL";

// Each receipt of a contractor with a payer carries the payer and its tax id;
// without a payer, the contractor's own.
const char *const kNaglTrPlatnik = R"SQL(
update nagltr n
   set platnikid = coalesce(k.platnikid, 0),
       nip = case when coalesce(k.platnikid, 0) > 0 and p.id is not null then p.nip else k.nip end
  from kontrahent k
  left join kontrahent p on p.id = k.platnikid
 where n.kontrahid > 0 and k.id = n.kontrahid
)SQL";

// Raised for a failed column lookup, setting write or transaction. AlterTables catches it as
// std::exception and turns it into m_errorMessage and a false result.
class AlterFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// Changes 59 and 60 both take their default from here, so the two cannot drift apart.
QString DefaultKsefHubUrl()
{
    return QStringLiteral("https://ksefhub.vask.pl/api");
}

TupgAlterTable::TupgAlterTable() = default;
TupgAlterTable::~TupgAlterTable() = default;

// A failed lookup throws instead of returning false, since false means "column missing" and would
// make Alter go on to add it.
bool TupgAlterTable::hasColumn(const QString &table, const QString &column)
{
    DbError e;
    const bool has = TAppDBTools::CzyIstniejeKolumna(table, column, m_db, &e);
    if (e.isError())
        throw AlterFailure(e.message.toStdString());
    return has;
}

// The column name serves the check only and the statement runs as given, so both must name the
// same column. A column that exists with another type or default stays as it is.
void TupgAlterTable::Alter(const QString &TableName, const QString &NewFieldName, const QString &AlterStatement)
{
    if (!hasColumn(TableName, NewFieldName))
        ExecuteSql(AlterStatement);
}

// What execTolerated throws passes through here and ends the pass; use ExecuteSqlSilent for a
// statement whose failure must not hold up later changes.
void TupgAlterTable::ExecuteSql(const QString &sqlStatement)
{
    execTolerated(m_db, sqlStatement);
}

// Any exception is logged together with the statement and then dropped, so the caller cannot tell
// that the statement failed. A blank statement is skipped without a log entry.
void TupgAlterTable::ExecuteSqlSilent(const QString &sqlStatement)
{
    if (sqlStatement.trimmed().isEmpty())
        return;
    try {
        execTolerated(m_db, sqlStatement);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TupgAlterTable"), QStringLiteral("ExecuteSqlSilent: ") + sqlStatement, nullptr);
    }
}

// Because every statement takes the silent path, a failing one does not stop those after it, and
// the change that called this can still be recorded as done.
void TupgAlterTable::runScript(const QString &script)
{
    for (const QString &s : SplitSqlScript(script))
        ExecuteSqlSilent(s);
}

// Borrows a named script from the upgrade step with the number toMinor, so the same SQL need not
// be repeated here. Steps come from m_steps if it is set, otherwise from the built-in registry. A
// number without a step does nothing. The catch covers finding the step and its script; errors of
// single statements have already been logged by runScript.
void TupgAlterTable::runStepScript(int toMinor, const QString &scriptName)
{
    try {
        const UpgradeStepRegistry &steps = m_steps ? *m_steps : UpgradeStepRegistry::builtIn();
        std::unique_ptr<TUpgradeStep> step = steps.create(toMinor);
        if (step)
            runScript(step->namedScript(scriptName));
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TupgAlterTable"), QStringLiteral("runStepScript %1: ").arg(toMinor) + scriptName, nullptr);
    }
}

// 'bit' is a mask within the group, not a bit position: change 41 passes 0x20. Users and actors
// are handled together so that both get or lose the same right.
void TupgAlterTable::rights(int group, quint32 bit, bool add)
{
    TRightsSupport rs(m_db);
    if (add) {
        rs.AddRightToAllUsers(group, static_cast<int>(bit));
        rs.AddRightToAllActors(group, static_cast<int>(bit));
    } else {
        rs.RemoveRightFromAllUsers(group, static_cast<int>(bit));
        rs.RemoveRightFromAllActors(group, static_cast<int>(bit));
    }
}

// Moves the default path of m_reg until the next call, so it affects every later setting access.
// Changes that call it go back with useVelox when they are done.
void TupgAlterTable::useGlobal()
{
    m_reg->SetDefaultPath(kGlobal, false);
}

void TupgAlterTable::useVelox()
{
    m_reg->SetDefaultPath(kVelox, false);
}

namespace {
// The write calls report failure by returning false; this makes it an exception, so that a change
// whose setting was not stored is not counted as done. The message names the setting, for instance
// KSEF\OnOff.
void check(bool ok, const QString &path, const QString &ident)
{
    if (!ok)
        throw AlterFailure(("Błąd zapisu ustawienia " + path + "\\" + ident).toStdString());
}
} // namespace

// With 'always' false an existing value is kept, whatever it is, so a setting already chosen at
// the installation survives the change. The integer, string and date forms below follow the same
// rule.
void TupgAlterTable::writeBool(const QString &path, const QString &ident, bool value, bool always)
{
    if (always || !m_reg->ValueExists(path, ident))
        check(m_reg->WriteBool(path, ident, value), path, ident);
}

void TupgAlterTable::writeInteger(const QString &path, const QString &ident, qint32 value, bool always)
{
    if (always || !m_reg->ValueExists(path, ident))
        check(m_reg->WriteInteger(path, ident, value), path, ident);
}

void TupgAlterTable::writeString(const QString &path, const QString &ident, const QString &value, bool always)
{
    if (always || !m_reg->ValueExists(path, ident))
        check(m_reg->WriteString(path, ident, value), path, ident);
}

void TupgAlterTable::writeDateTime(const QString &path, const QString &ident, const QDateTime &value, bool always)
{
    if (always || !m_reg->ValueExists(path, ident))
        check(m_reg->WriteDateTime(path, ident, value), path, ident);
}

// The paths are relative to the default path of m_reg, so useGlobal must come first, as in change
// 39. Existing entries stay untouched; the empty strings and zeros only make the missing ones
// present.
void TupgAlterTable::AddDefaultRegisterValues()
{
    const bool m = false; // when missing
    writeInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0, m);
    writeString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaURL"), QString(), m);
    writeString(QStringLiteral("VaskConnect"), QStringLiteral("CallbackUrl"), QString(), m);
    writeString(QStringLiteral("VeloxWebService\\Discount"), QStringLiteral("DiscountUrl"), QString(), m);
    writeInteger(QStringLiteral("VeloxWebService\\Discount"), QStringLiteral("DiscountListenerPort"), 0, m);
    writeString(QStringLiteral("WendrakLoyalty"), QStringLiteral("ApiKey"), QString(), m);
    writeBool(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServActive"), false, m);
    writeString(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServUrl"), QStringLiteral("127.0.0.1"), m);
    writeInteger(QStringLiteral("VeloxWebService\\DServ"), QStringLiteral("DServListenerPort"), 9002, m);
    writeBool(QStringLiteral("BO"), QStringLiteral("LicznikKM"), false, m);
    writeString(QStringLiteral("VeloxWebService\\MAILAPI"), QStringLiteral("MailApiURL"), QString(), m);
    writeString(QStringLiteral("VeloxWebService\\MAILAPI"), QStringLiteral("MailApiKey"), QString(), m);
    writeInteger(QStringLiteral("BROVINEX"), QStringLiteral("LastSentTankArchId"), 0, m);
    writeInteger(QStringLiteral("BROVINEX"), QStringLiteral("LastPZId"), 0, m);
    writeString(QStringLiteral("BROVINEX"), QStringLiteral("NotificationEmailAddress"), QString(), m);
    writeBool(QStringLiteral("BROVINEX"), QStringLiteral("TankArchJob"), false, m);
    writeBool(QStringLiteral("BROVINEX"), QStringLiteral("PZJob"), false, m);
    writeString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QString(), m);
}

// Carries out change n inside the transaction that AlterTables has opened. Databases remember
// these numbers, so a case must keep its number: an edit to change 20 has no effect where
// AlterDBVer is already 20 or more. Something new needs the next free number and a kMaxVersion
// that reaches it.
void TupgAlterTable::perform(int n)
{
    // Readable names for the last argument of the write helpers. Changes 34, 40 and 54 overwrite
    // what is there; changes 55 to 61 fill in only what is missing.
    const bool always = true, missing = false;
    auto S = [](const char *s) { return QString::fromUtf8(s); };
    switch (n) {
    case 1:
        Alter(S("kodkreskowy"), S("KOD_EMB"), S("alter table kodkreskowy add kod_emb varchar(32)"));
        break;
    case 2:
        // Added without a default, so existing rows hold NULL here. Where an added column has
        // "default 0", as in change 14, existing rows get 0 as well.
        Alter(S("SPRZ_POZYCJE"), S("HalaNR"), S("alter table sprz_pozycje add halanr bigint"));
        Alter(S("NaglTr"), S("HalaNR"), S("alter table nagltr add halanr integer"));
        break;
    case 3:
        Alter(S("NaglTR"), S("Status"), S("alter table nagltr add status integer default 0"));
        break;
    case 4:
        // There is no "if not exists", so an index that is already there makes its statement fail.
        // The silent form logs that and goes on to the next index.
        ExecuteSqlSilent(S("create index idxtank_trlogdata_modstan on tank_trlog (data_modstan)"));
        ExecuteSqlSilent(S("create index idx_rejestrynameparent on rejestr (name, parentkeyid)"));
        ExecuteSqlSilent(S("create index idx_rejestryparentnamekey on rejestr (parentkeyid, name, keytype)"));
        break;
    case 5:
        ExecuteSqlSilent(S("alter table tank_tr alter column wydrukparag type varchar(1024)"));
        break;
    case 6:
        // Setting a default on an existing column works for later inserts only; rows that hold
        // NULL in nawage keep it.
        ExecuteSqlSilent(S("alter table poztow alter column nawage type integer, alter column nawage set default 0"));
        break;
    case 7:
        ExecuteSqlSilent(S("alter table uzytkownik alter column haslo type varchar(100)"));
        ExecuteSqlSilent(S("alter table poztow drop constraint chk_poztownawage"));
        // The old index has to go first because the new one takes the same name. The new one is
        // unique over tableid and kodkresk together, so the same code may occur under two
        // different tableid values.
        ExecuteSqlSilent(S("drop index idx_kodkreskowykodkresk"));
        ExecuteSqlSilent(S("create unique index idx_kodkreskowykodkresk on kodkreskowy (tableid, kodkresk)"));
        break;
    case 8:
        ExecuteSqlSilent(S("alter table barpozzam alter column nawage type integer, alter column nawage set default 0"));
        break;
    case 9:
        Alter(S("Rabaty"), S("Opcje"), S("alter table rabaty add opcje integer"));
        Alter(S("Rabaty"), S("RabatNazwa"), S("alter table rabaty add rabatnazwa varchar(200)"));
        break;
    case 10:
        // The statement is picked from the schema file by its opening words, so those words must
        // match the file. "create or replace" overwrites a function that already exists with the
        // same parameters.
        runScript(StationSchemaStatements(kSchemaFile, {S("create or replace function barpozzam_insertszt")}));
        break;
    case 11:
        runScript(StationSchemaStatements(kSchemaFile, {S("create or replace function dodajkuponrabatowy")}));
        break;
    case 12:
    case 21:
        // Renames only while the old name exists and the new one does not. Where change 9 has
        // already added rabatnazwa next to nazwa, both exist and nothing happens. After a rename
        // in change 12, change 21 finds no nazwa and does nothing either.
        if (hasColumn(S("Rabaty"), S("Nazwa")) && !hasColumn(S("Rabaty"), S("RabatNazwa")))
            ExecuteSql(S("alter table rabaty rename column nazwa to rabatnazwa"));
        break;
    case 13:
        Alter(S("KUPONYRABATOWE"), S("RecID"), S("alter table kuponyrabatowe add recid integer"));
        Alter(S("KUPONYRABATOWE"), S("TableID"), S("alter table kuponyrabatowe add tableid integer"));
        break;
    case 14:
        Alter(S("DispState"), S("OwnerID"), S("alter table dispstate add ownerid integer default 0"));
        Alter(S("DispState"), S("SubState"), S("alter table dispstate add substate integer default 0"));
        break;
    case 15:
        Alter(S("Aktor"), S("PoziomUprawnien"), S("alter table aktor add poziomuprawnien integer"));
        break;
    case 16:
        runScript(S(kDodajStanObcy));
        break;
    case 17:
        ExecuteSqlSilent(S("create index idxtank_moneyarch1 on tank_moneyarch (data, money_walutaid, operacja)"));
        ExecuteSqlSilent(S("create index idxtank_moneyarch2 on tank_moneyarch (operacja, tanktrid)"));
        break;
    case 18:
        Alter(S("DodKontrah"), S("KontrahentID"), S("alter table dodkontrah add kontrahentid integer"));
        Alter(S("DodKontrah"), S("Opcje"), S("alter table dodkontrah add opcje integer"));
        // Rows already in the table get the time of this change as their data value, because
        // adding a column with a default fills existing rows too.
        Alter(S("DodKontrah"), S("Data"), S("alter table dodkontrah add data timestamp(0) default localtimestamp(0)"));
        Alter(S("DodKontrah"), S("UzytkownikID"), S("alter table dodkontrah add uzytkownikid integer"));
        Alter(S("DodKontrah"), S("UzytkownikNazwa"), S("alter table dodkontrah add uzytkowniknazwa varchar(100)"));
        Alter(S("DodKontrah"), S("Stanowisko"), S("alter table dodkontrah add stanowisko varchar(50)"));
        Alter(S("DodKontrah"), S("Aplikacja"), S("alter table dodkontrah add aplikacja varchar(20)"));
        break;
    case 19:
        Alter(S("DodKontrah"), S("Wartosc"), S("alter table dodkontrah add wartosc integer"));
        break;
    case 20:
        Alter(S("OPERLOG"), S("DANE"), S("alter table operlog add dane varchar(2000)"));
        break;
    case 22:
        // The check runs the other way round here: the column must exist for its type to be
        // changed, and a database without it is passed over.
        if (hasColumn(S("ODCZYTYZBIORNIKISONDY"), S("PRODID")))
            ExecuteSql(S("alter table odczytyzbiornikisondy alter column prodid type integer"));
        break;
    case 23:
        Alter(S("RemStanPoliczony"), S("Strefa"), S("alter table remstanpoliczony add strefa varchar(100)"));
        Alter(S("RemPlikPoz"), S("EAN"), S("alter table remplikpoz add ean varchar(20)"));
        break;
    case 24:
        // For a contractor whose platnikid is 7, the receipts get platnikid 7 and the nip of
        // contractor 7. If no row 7 exists, platnikid is still 7 but nip is the contractor's own.
        // A NULL platnikid gives 0 and the contractor's own nip. Receipts whose kontrahid is 0 or
        // matches no contractor are not touched.
        ExecuteSql(S(kNaglTrPlatnik));
        break;
    case 25:
        // One column stands for the whole structure: when ID is not found, a full script of step
        // 118 runs instead of a single alter. Changes 32 and 37 work the same way, 37 with IDTANK
        // and step 122.
        if (!hasColumn(S("AnalitykaPozTow"), S("ID")))
            runStepScript(118, S("osAnalitykaPozTow"));
        break;
    case 26:
        Alter(S("RemNagl"), S("PrzychDokID"), S("alter table remnagl add przychdokid integer"));
        Alter(S("RemNagl"), S("RozchDokID"), S("alter table remnagl add rozchdokid integer"));
        break;
    case 27:
        Alter(S("tank_eftpostr"), S("FLOTA_TICKETTRNUMBER"), S("alter table tank_eftpostr add flota_tickettrnumber varchar(255)"));
        break;
    case 28:
        Alter(S("tank_eftpostr"), S("FLOTA_CENA"), S("alter table tank_eftpostr add flota_cena numeric(10,4)"));
        Alter(S("tank_eftpostr"), S("FLOTA_LICZNIKKM"), S("alter table tank_eftpostr add flota_licznikkm varchar(64)"));
        Alter(S("tank_eftpostr"), S("FLOTA_NRREJESTRACYJNY"), S("alter table tank_eftpostr add flota_nrrejestracyjny varchar(64)"));
        break;
    case 29:
        Alter(S("tank_eftpostr"), S("FLOTA_POZTOWID"), S("alter table tank_eftpostr add flota_poztowid integer"));
        break;
    case 30:
        Alter(S("Tankowania"), S("POZTRSPRZID"), S("alter table tankowania add poztrsprzid integer default 0"));
        break;
    case 31:
        Alter(S("DispState"), S("KIDOstatnieTankowanie"), S("alter table dispstate add kidostatnietankowanie integer default 0"));
        break;
    case 32:
        if (!hasColumn(S("FPLOperacje"), S("ID")))
            runStepScript(118, S("osFPLOperacje"));
        break;
    case 33:
        Alter(S("tank_eftpostr"), S("LITRYTRANSAKCJI"), S("alter table tank_eftpostr add litrytransakcji numeric(10,4) default 0"));
        break;
    case 34: {
        useGlobal();
        m_reg->DelValue(S("Kontrahenci"), S("KodyKrajowUE"));
        QString list = DomyslneKodyKrajow();
        // The built-in list separates its entries with "|", the setting with line breaks: "A|B" is
        // stored as A and B on two lines. It replaces any list already stored.
        list.replace(QLatin1Char('|'), S("\r\n"));
        writeString(S("Kontrahenci"), S("KodyKrajow"), list, always);
        useVelox();
        break;
    }
    case 35:
        Alter(S("DISPDESC"), S("SERIALNUMBER"), S("alter table dispdesc add serialnumber varchar(255)"));
        break;
    case 36: {
        const char *const cols[][2] = {
            {"CECHA1", "integer"}, {"CECHA2", "integer"}, {"NAWAGE", "integer"}, {"DOKUCHNI", "integer"},
            {"CENTRALAID", "integer"}, {"OPCJE", "integer"}, {"CENAKARTOTEKA", "numeric(14,4)"},
            {"CENADYSTRYBUTOR", "numeric(14,4)"}, {"CENAKARTOTEKAEURO", "numeric(14,4)"}};
        // Each pair gives a column and its type; the first one yields "alter table sprz_pozycje
        // add cecha1 integer default 0". Each column is checked separately, so a table that has
        // some of them gets just the others.
        for (const auto &c : cols)
            Alter(S("SPRZ_POZYCJE"), S(c[0]),
                  S("alter table sprz_pozycje add %1 %2 default 0").arg(S(c[0]).toLower(), S(c[1])));
        break;
    }
    case 37:
        if (!hasColumn(S("TANKHIST"), S("IDTANK")))
            runStepScript(122, S("osTankowaniaHistoriaLowLevel"));
        break;
    case 38:
        rights(27, 0x2000, true);
        break;
    case 39:
        useGlobal();
        AddDefaultRegisterValues();
        useVelox();
        break;
    case 40:
        useGlobal();
        // Turns the setting off even where it was on, unlike the defaults of change 39.
        writeBool(S("WendrakLoyalty"), S("LoyaltyCardForm"), false, always);
        useVelox();
        break;
    case 41:
        rights(38, 0x20, true);
        break;
    case 42:
        Alter(S("ANALITYKAPOZTOW"), S("CENAZAKUPNETTO"), S("alter table analitykapoztow add cenazakupnetto numeric(14,4) default 0"));
        Alter(S("ANALITYKAPOZTOW"), S("CENASPRZBRUTTO"), S("alter table analitykapoztow add cenasprzbrutto numeric(14,4) default 0"));
        Alter(S("ANALITYKAPOZTOW"), S("VATPROCENT"), S("alter table analitykapoztow add vatprocent numeric(10,4) default 0"));
        Alter(S("ANALITYKAPOZTOW"), S("MARZA"), S("alter table analitykapoztow add marza numeric(10,4) default 0"));
        // Takes a right away, whereas changes 38, 41 and 45 give one.
        rights(12, 0x400, false);
        break;
    case 43:
        // No column check is needed, since setting a column to the type it already has does no
        // harm when repeated.
        ExecuteSql(S("alter table paytermtrdcc alter column text1 type varchar(350), alter column text2 type varchar(350), "
                     "alter column markuptext type varchar(350), alter column markupinfo type varchar(350)"));
        break;
    case 44:
        runStepScript(126, S("osOptimizeTriggers"));
        break;
    case 45:
        rights(0, 0x10000000, true);
        break;
    case 46:
        Alter(S("JOURNALENTRYLINE"), S("NIP"), S("alter table journalentryline add nip varchar(50)"));
        break;
    case 47:
        Alter(S("JOURNALENTRY"), S("SAPJDTNUM"), S("alter table journalentry add sapjdtnum integer"));
        Alter(S("JOURNALENTRY"), S("SETTLEDUPDATE"), S("alter table journalentry add settledupdate timestamp(0)"));
        Alter(S("JOURNALENTRYLINE"), S("SAPLINEID"), S("alter table journalentryline add saplineid integer"));
        break;
    case 48:
        Alter(S("JOURNALENTRY"), S("AuxiliaryJournal"), S("alter table journalentry add auxiliaryjournal varchar(200)"));
        Alter(S("JOURNALENTRY"), S("SapDocType"), S("alter table journalentry add sapdoctype varchar(200)"));
        break;
    case 49:
        ExecuteSql(S("alter table journalentryline alter column debit type numeric(14,4), "
                     "alter column credit type numeric(14,4)"));
        break;
    case 50:
        Alter(S("JOURNALENTRY"), S("ExternalId"), S("alter table journalentry add externalid varchar(36)"));
        break;
    case 51:
        // The plain key trigger, as a new database has it.
        runScript(StationSchemaStatements(S("695_plain_key_triggers.sql"), {S("do $$ begin if to_regclass('pozmags')")}));
        break;
    case 52:
        // The trigger and the index belong to the new table, so they cannot be created without it.
        // All of this runs silently: where these objects exist already, the failures are logged
        // and the change still goes through.
        runScript(StationSchemaStatements(kSchemaFile, {S("create table journalentryfp"), S("create sequence seq_journalentryfp"),
                                                        S("create trigger trig_journalentryfp_bins"),
                                                        S("create index idx_jefp_docid")}));
        break;
    case 53:
        runScript(StationSchemaStatements(kSchemaFile, {S("create index je_dociddocentrytype")}));
        break;
    case 54:
        useGlobal();
        writeBool(S("Dokumenty\\Wydruki"), S("EtykietyCena30dni"), false, always);
        useVelox();
        Alter(S("PRINTLABELS"), S("PRICE30DAYS"), S("alter table printlabels add price30days integer"));
        Alter(S("PRINTLABELS"), S("REGULARPRICE"), S("alter table printlabels add regularprice integer"));
        break;
    case 55:
        useGlobal();
        writeBool(S("Dokumenty"), S("KWBlokadaUjemnegoSalda"), false, missing);
        writeBool(S("Sprzedaz"), S("RaportyKasoweFastReport"), false, missing);
        writeBool(S("Dokumenty"), S("PNZerowaCenaZakupu"), true, missing);
        useVelox();
        break;
    case 56:
        useGlobal();
        writeBool(S("Dokumenty"), S("BlokujZbiorniki"), false, missing);
        useVelox();
        Alter(S("ZBIORNIK"), S("BlokujDostawe"), S("alter table zbiornik add blokujdostawe integer default 0"));
        break;
    case 57:
        useGlobal();
        writeBool(S("DServ"), S("WendrakSondy"), false, missing);
        useVelox();
        break;
    case 58:
        useGlobal();
        writeString(S("Dokumenty\\KWKP"), S("KPKWDrukujAjenta"), QString(), missing);
        useVelox();
        break;
    case 59: {
        useGlobal();
        const QString k = S("KSEF");
        // Without a time zone, QDateTime takes this as midnight in the local time of the computer
        // that runs the upgrade.
        writeDateTime(k, S("ExportStartDate"), QDateTime(QDate(2026, 2, 1), QTime(0, 0)), missing);
        writeBool(k, S("KSEFExportOn"), false, missing);
        writeInteger(k, S("KSEFExportShiftMinutes"), 60, missing);
        writeString(k, S("KSEFUrl"), DefaultKsefHubUrl(), missing);
        // Empty entries make the names present under KSEF; seller data already filled in is kept.
        for (const char *v : {"SellerName", "SellerNIP", "SellerAddress1", "SellerAddress2", "BankAccount", "BDO", "Regon"})
            writeString(k, S(v), QString(), missing);
        writeBool(k, S("OnOff"), false, missing);
        // Starts on, while KSEFExportOn and OnOff start off.
        writeBool(k, S("VeloxKSEFHubEnabled"), true, missing);
        useVelox();
        break;
    }
    case 60:
        useGlobal();
        // Right after change 59 this does nothing, as the entry is there by then. It writes only
        // where the entry is absent when change 60 runs.
        writeString(S("KSEF"), S("KSEFUrl"), DefaultKsefHubUrl(), missing);
        useVelox();
        break;
    case 61:
        useGlobal();
        writeBool(S("AutoAktualizacja"), S("AutoUpdateUruchom"), false, missing);
        writeString(S("AutoAktualizacja"), S("AutoUpdatePath"), S("C:\\Vask\\ap"), missing);
        useVelox();
        break;
    // A number without a case does nothing, yet AlterTables still records it as done.
    default:
        break;
    }
}

// Each change commits on its own, so a failure loses only the change in progress. With AlterDBVer
// at 57 and a failure in change 59, change 58 stays, AlterDBVer is 58 and the next call starts
// again at 59. When the stored number has already reached kMaxVersion, the loop does not run and
// the result is true.
bool TupgAlterTable::AlterTables()
{
    m_errorMessage.clear();
    // The settings are opened over m_db, the same connection the transactions use, so that setting
    // writes and schema changes go together. m_reg exists only during this call, and the setting
    // helpers depend on it.
    m_reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_db));
    useVelox();
    // A database without the entry reads as 0 and so starts from change 1.
    const int d = m_reg->ReadInteger(QString(), QStringLiteral("AlterDBVer"), 0);
    bool result = true;
    // Declared outside the try block so that the error message can name the change that failed.
    int n = d + 1;
    try {
        for (; n <= kMaxVersion; ++n) {
            // Made anew in each round: an exception leaves its scope before commit() is reached,
            // and the changes committed in earlier rounds stand.
            Transaction tr(m_db);
            if (!tr.isActive())
                throw AlterFailure(tr.error().message.toStdString());
            perform(n);
            // The counter belongs under \VELOX. Without this call, a change that left the default
            // path at \GLOBAL would have its number written there, where the next pass does not
            // look for it.
            useVelox();
            // Written before the commit, so the change and its number are stored together. If the
            // number came after the commit, an interruption in between would make the next pass
            // repeat a finished change.
            check(m_reg->WriteInteger(QString(), QStringLiteral("AlterDBVer"), n), kVelox, QStringLiteral("AlterDBVer"));
            const QDateTime now = m_clock->now();
            check(m_reg->WriteDateTime(QString(), QStringLiteral("AlterDBVerData"), now), kVelox,
                  QStringLiteral("AlterDBVerData"));
            if (!tr.commit())
                throw AlterFailure(tr.error().message.toStdString());
        }
    } catch (const std::exception &e) {
        // "Wersja" is the number found at the start, not the last one done: starting from 57 and
        // failing in 59 gives Wersja:57 and Zmiana:59, with change 58 already committed.
        m_errorMessage = QStringLiteral("Wersja:%1 Maks.Wer:%2 Zmiana:%3 Opis:%4")
                             .arg(d)
                             .arg(kMaxVersion)
                             .arg(n)
                             .arg(QString::fromStdString(e.what()));
        result = false;
    }
    m_reg.reset();
    return result;
}

} // namespace vask::db
