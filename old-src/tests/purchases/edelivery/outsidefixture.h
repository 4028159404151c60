/*
 * Prepares a station database and, on request, adds tables that imitate an outside system to that
 * same database. SetUp writes the articles and settings and builds the ODBC string from the test
 * database's own parameters. A test then calls standInWFMag or standInSS and passes on a
 * connection from polaczenie, which ignores the string it is given but records it in a list shared
 * through the fixture. Afterwards the test can compare both the imported rows and the recorded
 * strings.
 */
#pragma once

// A station with two articles and the settings of the station and of the
// head office apart, for the delivery notes read from outside databases: the
// outside database is a stand-in in the test's own cluster, reached through
// the PostgreSQL ODBC driver by the module's own ODBC connection.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/outsidesql.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace vask::purchases::test {

// The text must be a valid decimal number, since the parsed result is dereferenced without a
// check.
inline Currency kwota(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// The module's ODBC connection, opened on the stand-in instead of the
// server the settings name; the strings the module built are kept.
class StandInSql : public db::OdbcOutsideSql
{
public:
    StandInSql(QString standIn, QStringList &given) : m_standIn(std::move(standIn)), m_given(given) {}
    bool Connect(const QString &connectionString, QString &error) override
    {
        // Recorded before connecting, so the string is kept even if the connection fails.
        m_given << connectionString;
        return db::OdbcOutsideSql::Connect(m_standIn, error);
    }

private:
    QString m_standIn;
    QStringList &m_given;
};

// Articles 1 "Woda 0,5" (5901234123457) and 2 "Baton" (5900000000039) at
// 23 %; station 12.
class OutsideNotesTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would go on without a usable database.
        if (HasFatalFailure())
            return;
        // Two separate objects, because each one keeps its own default path: one reads the
        // station's settings, the other those of the head office.
        stacja = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(stacja->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        centrala = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(centrala->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\CENTRALA"), false));
        // This number ties the station to the outside data: it matches ' 12 ' in pole2 of the
        // WF-MAG contractor and region '12' in Studio System.
        stacja->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("12"));
        // The rate is held in hundredths of a percent, so 2300 is 23 %.
        vask::test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        for (const auto &[id, nazwa, kod] : {std::tuple{1, "Woda 0,5", "5901234123457"},
                                             std::tuple{2, "Baton", "5900000000039"}}) {
            vask::test::addGoods(db(), {.ID = id, .Nazwa = QString::fromUtf8(nazwa),
                                        .KodKresk = QString::fromLatin1(kod), .VATID = 91, .TypPozTow = 2});
            // RecID points back at the article, so the same bar code is found both on the article
            // and in the code table.
            vask::test::addCode(db(), {.TableID = 2, .RecID = id, .KodKresk = QString::fromLatin1(kod)});
        }
        const db::ConnectionParams p = database().params();
        // An empty password is replaced by "x", so the Pwd field is not left blank. The last three
        // values go into one arg call, which fills them in a single pass; a percent sign in one of
        // them is therefore not taken for a placeholder.
        standIn = QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5;")
                      .arg(p.host)
                      .arg(p.port)
                      .arg(p.database, p.user, p.password.isEmpty() ? QStringLiteral("x") : p.password);
    }
    void TearDown() override
    {
        centrala.reset();
        stacja.reset();
    }
    // WF-MAG's tables as far as the import reads them: note 10 "FV 12/2024"
    // of station 12 with five positions (the water by the carton and by the
    // half, an unknown code, the bar twice), 11 newer, 12 of station 13,
    // and 105 notes "MM n".
    void standInWFMag()
    {
        // The rows are near misses on purpose-built values. Contractor 2 has 12 in pole1 but 13 in
        // pole2, and its note 12 repeats the number of note 10, so neither the wrong column nor
        // the number alone finds the right note. Contractor 1's value has spaces around it. The
        // "MM" notes get IDs 101 to 205 and data values 80001 to 80105, below those of the other
        // notes. Two price names differ only in case and flag: article 100 has 9 under 'ZAKUP' and
        // 1.2345 under 'Zakup'. Article 300 has no price row.
        exec("create schema dbo;"
             "create table dbo.kontrahent (id_kontrahenta integer, nazwa varchar(60), pole1 varchar(20), "
             "pole2 varchar(20));"
             "create table dbo.dokument_magazynowy (id_dok_magazynowego integer, id_kontrahenta integer, "
             "numer varchar(30), data integer, wartosc_brutto numeric(14,4), wartosc_netto numeric(14,4));"
             "create table dbo.poz (id_poz_dok_mag integer, id_dok_magazynowego integer, id_artykulu integer, "
             "nazwa varchar(60), ilosc numeric(14,4), kod_kreskowy varchar(20), indeks_katalogowy varchar(20), "
             "cena_brutto numeric(14,4), jednostka varchar(10), przelicznik numeric(14,4));"
             "create view dbo.pozycja_dokumentu_magazynowego_v as select * from dbo.poz;"
             "create table dbo.cena (id_ceny integer, nazwa varchar(20), akt_cen_przy_dostawie integer);"
             "create table dbo.cena_artykulu (id_artykulu integer, id_ceny integer, cena_netto numeric(14,4), "
             "cena_brutto numeric(14,4));"
             "insert into dbo.kontrahent values (1, 'Hurtownia Sieci', 'x', ' 12 '), (2, 'Inna stacja', '12', '13');"
             "insert into dbo.dokument_magazynowy values (10, 1, 'FV 12/2024', 81522, 100, 80), "
             "(11, 1, 'FV 12/2025', 81900, 50, 40), (12, 2, 'FV 12/2024', 81990, 1, 1), (13, 1, 'WZ 5/2024', 81990, 1, 1);"
             "insert into dbo.dokument_magazynowy select 100 + g, 1, 'MM ' || g, 80000 + g, 1, 1 "
             "from generate_series(1, 105) g;"
             "insert into dbo.poz values "
             "(1, 10, 100, 'WODA ZGRZEWKA', 2, '5901234123457', 'W12', 30, 'zgrz', 12), "
             "(2, 10, 100, 'WODA POL', 1, '5901234123457', 'W05', 30, 'szt', 0.5), "
             "(3, 10, 300, 'NIEZNANY', 1, '5909999999999', 'N1', 10, 'op', 3), "
             "(4, 10, 200, 'BATON A', 1, '5900000000039', 'B1', 2.5, 'szt', 1), "
             "(5, 10, 200, 'BATON B', 1, '5900000000039', 'B1', 2.5, 'szt', 1);"
             "insert into dbo.cena values (1, 'ZAKUP', 0), (2, 'Zakup', 1), (3, 'Detal', 1);"
             "insert into dbo.cena_artykulu values (100, 1, 9, 9), (100, 2, 1.2345, 1.5185), (200, 2, 3, 3.69), "
             "(200, 3, 1, 1)");
    }
    // Studio System's custom views and contractors, one schema each: note
    // "R1" (group "Hotel") of station 12 with the water at 2, an unknown code
    // and loose water at 0,4 in each of the three position views.
    void standInSS()
    {
        // R1 has two header rows, whose gross amounts 5 and 2 add up to 7 and net amounts 4 and 1
        // to 5. One row has no weight and ilosc -2, the other weight -1.5 and ilosc 9, so the two
        // columns cannot be confused. R3, R4 and R5 depart from R1 in typdok, ach and status
        // respectively, and R6 repeats R1's number for the contractor of region 13. The "MM" notes
        // run from 2024-01-02 to 2024-02-25, before R1.
        exec("create schema studiosystemnet_custom; create schema studiosystemnet;"
             "create table studiosystemnet.kncrm (nridcrm integer, region varchar(10), nazwa varchar(60));"
             "create table studiosystemnet_custom.wen_stacja_dokumenty_1 (refno varchar(20), nridcrm integer, "
             "nrdokumentu varchar(30), ddowod date, typdok varchar(5), ach varchar(1), status varchar(1), "
             "cena_brutto numeric(14,4), cena_netto2 numeric(14,4), waganetto_dpmag numeric(14,4), "
             "ilosc numeric(14,4), grupa_cenowa varchar(20));"
             "insert into studiosystemnet.kncrm values (1, '12', 'Magazyn Sieci'), (2, '13', 'Inna stacja');"
             "insert into studiosystemnet_custom.wen_stacja_dokumenty_1 values "
             "('R1', 1, 'WZ 7/2024', '2024-03-10', 'WZ', '1', 'Z', 5, 4, null, -2, 'Hotel'),"
             "('R1', 1, 'WZ 7/2024', '2024-03-10', 'WZ', '1', 'Z', 2, 1, -1.5, 9, 'Hotel'),"
             "('R2', 1, 'WZ 8/2024', '2024-03-12', 'WZB', '1', 'Z', 1, 1, null, 1, ''),"
             "('R3', 1, 'WZ 9/2024', '2024-03-13', 'PZ', '1', 'Z', 1, 1, null, 1, ''),"
             "('R4', 1, 'WZ 10/2024', '2024-03-13', 'WZ', '0', 'Z', 1, 1, null, 1, ''),"
             "('R5', 1, 'WZ 11/2024', '2024-03-13', 'WZ', '1', 'A', 1, 1, null, 1, ''),"
             "('R6', 2, 'WZ 7/2024', '2024-03-14', 'WZ', '1', 'Z', 1, 1, null, 1, '');"
             "insert into studiosystemnet_custom.wen_stacja_dokumenty_1 select 'M' || g, 1, 'MM ' || g, "
             "date '2024-01-01' + g, 'WZ', '1', 'Z', 1, 1, null, 1, '' from generate_series(1, 55) g");
        // The placeholder fills the table name and the article names alike, so a row read back
        // tells its source: "hotel woda" can only come from the hotel table. The first quantity is
        // negative while the others are 0.4, the unknown code has no net price, and 4.005 has more
        // decimals than a price in whole hundredths can hold.
        for (const char *widok : {"stacja", "sklep", "hotel"})
            exec(QStringLiteral("create table studiosystemnet_custom.wen_stacja_dokumenty_1_%1 (refno varchar(20), "
                                "refno_poz integer, nazwa varchar(60), ilosc numeric(14,4), eanasn varchar(20), "
                                "mnoznik numeric(6,2), jedn varchar(10), cena_brutto numeric(14,4), "
                                "cena_netto2 numeric(14,4), indeks varchar(20), nridasn integer);"
                                "insert into studiosystemnet_custom.wen_stacja_dokumenty_1_%1 values "
                                "('R1', 1, '%1 woda', -2, '5901234123457', 23, 'szt', 5, 4.005, 'W', 10), "
                                "('R1', 2, '%1 nieznany', 0.4, '5909999999999', 23, 'szt', 9, null, 'N', 11), "
                                "('R1', 3, '%1 woda luz', 0.4, '5901234123457', 23, 'szt', 6, 1, 'W', 10)")
                     .arg(QLatin1String(widok))
                     .toUtf8()
                     .constData());
    }
    // Each call makes a new connection, and they all append to the same list. It has to be called
    // after SetUp, which fills in the string copied here.
    std::unique_ptr<db::OutsideSql> polaczenie() { return std::make_unique<StandInSql>(standIn, given); }
    // Returns one field from every record in record order, or an empty list for an empty set.
    static QList<QVariant> kolumna(const db::TMemDataSet &t, const char *pole)
    {
        QList<QVariant> out;
        // Reading a field means moving the current record, which a const set does not allow. The
        // caller's set is left on its last record.
        auto &tt = const_cast<db::TMemDataSet &>(t);
        for (int r = 0; r < tt.RecordCount(); ++r) {
            tt.SetRecNo(r);
            out << tt.FieldValue(tt.FieldIndex(QLatin1String(pole)));
        }
        return out;
    }

    std::unique_ptr<TRegAccess> stacja, centrala;
    QString standIn;
    // Holds the strings in the order of the connection attempts, across all connections made by
    // the test.
    QStringList given;
};

} // namespace vask::purchases::test
