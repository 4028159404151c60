// Delivery notes from the WF-MAG database: the connection's string and
// credentials, the search and the positions read through the PostgreSQL
// ODBC driver from a stand-in of WF-MAG's tables in the test's own cluster,
// the matching to the station's articles, the checks and the totals.

#include "purchases/edelivery/impwfmag.h"

#include "outsidefixture.h"

#include "core/profiles/secretcipher.h"
#include "db/schema/headoffice/headofficeschema.h"

namespace vask::purchases {
namespace {

using test::kwota;

// Each test starts with the warehouse tables filled in the fixture's cluster and builds its own
// module over them with modul().
class ImpWFMagTest : public test::OutsideNotesTest
{
protected:
    void SetUp() override
    {
        test::OutsideNotesTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the tables would be created on a database that may not have come up.
        if (HasFatalFailure())
            return;
        standInWFMag();
    }
    std::unique_ptr<TImpDokzWFMag> modul()
    {
        // The settings objects are passed as plain pointers and stay owned by the fixture, so a
        // module must not outlive its test. A change a test makes in them is seen by a module that
        // already exists.
        return std::make_unique<TImpDokzWFMag>(db(), centrala.get(), stacja.get(), polaczenie(),
                                               TDialektZewn::PostgreSql);
    }
    // Keeps the order of the rows, so that comparing the list checks the sorting as well as the
    // contents.
    static QList<qint64> ids(const db::TMemDataSet &t)
    {
        QList<qint64> out;
        for (const QVariant &v : kolumna(t, "ID_DOK_MAGAZYNOWEGO"))
            out << v.toLongLong();
        return out;
    }
};

TEST(WFMagTextTest, TheConnectionStringBracesItsValuesAndPassesFourExtraKeys)
{
    TPolaczenieZewn p;
    p.SysUser = false;
    p.Server = QStringLiteral("wfmag.siec.local\\SQLEXPRESS");
    p.DB = QStringLiteral("WAPRO");
    // A closing brace inside a braced value is doubled, so "sta}cja" becomes {sta}}cja}. The
    // semicolon in the password needs no escape, because the braces keep it from ending the value.
    p.Login = QStringLiteral("sta}cja");
    p.Pass = QStringLiteral("a;b}");
    // Four of these keys may pass: Port, TDS_Version, Encryption and ClientCharset. Blanks around
    // a key are trimmed. The others, such as a second Driver or a Trusted_Connection that would
    // override the login, must not reach the string.
    p.DodParamPolaczenia = QStringLiteral("Port=1433; TDS_Version=7.4;Trusted_Connection=Yes;Encryption=require;"
                                          "ClientCharset=UTF-8;Foo;Driver=x");
    QStringList odrzucone;
    EXPECT_EQ(PolaczenieMSSQL(p, &odrzucone),
              QStringLiteral("Driver={FreeTDS};Server={wfmag.siec.local\\SQLEXPRESS};Database={WAPRO};"
                             "UID={sta}}cja};PWD={a;b}}};Port={1433};TDS_Version={7.4};Encryption={require};"
                             "ClientCharset={UTF-8};"));
    // Refused parameters are reported by key alone, without their values; "Foo", which has no
    // equals sign, is refused the same way.
    EXPECT_EQ(odrzucone, (QStringList{QStringLiteral("Trusted_Connection"), QStringLiteral("Foo"),
                                      QStringLiteral("Driver")}));
    // The login and password are still filled in here, but with the system's user they must not
    // appear in the string.
    p.SysUser = true;
    p.DodParamPolaczenia.clear();
    EXPECT_EQ(PolaczenieMSSQL(p), QStringLiteral("Driver={FreeTDS};Server={wfmag.siec.local\\SQLEXPRESS};"
                                                 "Database={WAPRO};Trusted_Connection=Yes;"));
    // The logs and the messages never see the password.
    EXPECT_EQ(db::WithoutPassword(QStringLiteral("UID={sta}}cja};PWD={a;b}}};Port={1433};")),
              QStringLiteral("UID={sta}}cja};PWD=***;Port={1433};"));
}

TEST(WFMagTextTest, ColumnsDaysAndDocumentNumbers)
{
    // A column name cannot be bound as a query parameter, so only a whole number from 1 to 10
    // gives one; blanks around it are allowed. Anything else gives an empty name, and "2; drop" is
    // not cut down to 2.
    const struct
    {
        const char *numer, *kolumna;
    } kolumny[] = {{"1", "POLE1"}, {"10", "POLE10"}, {" 2 ", "POLE2"}, {"0", ""}, {"11", ""}, {"2; drop", ""}, {"", ""}};
    for (const auto &k : kolumny)
        EXPECT_EQ(KolumnaPole(QString::fromLatin1(k.numer)), QLatin1String(k.kolumna)) << k.numer;
    // Days are counted so that 1 January 1900 is day 36163. 10 March 2024 is 45359 days later:
    // 36163 + 45359 = 81522.
    EXPECT_EQ(DzienWFMag(QDate(2024, 3, 10)), 81522);
    EXPECT_EQ(DataWFMag(36163), QDate(1900, 1, 1));
    EXPECT_EQ(DataWFMag(DzienWFMag(QDate(2026, 12, 19))), QDate(2026, 12, 19));
    // Case, outer blanks and the choice of blank, dash or slash between the parts make no
    // difference.
    EXPECT_EQ(NrDokDoPorownania(QStringLiteral(" fv 12-2024 ")), NrDokDoPorownania(QStringLiteral("FV/12/2024")));
    EXPECT_EQ(NrDokDoPorownania(QStringLiteral("a\\b.c,d\"e\tf")), QStringLiteral("ABCDEF"));
}

TEST_F(ImpWFMagTest, TheLoginAndPasswordComeEncipheredFromTheStationOnly)
{
    const QString s = QStringLiteral("WFMAG");
    centrala->WriteBool(s, QStringLiteral("SysUser"), false);
    centrala->WriteString(s, QStringLiteral("Server"), QStringLiteral("wfmag"));
    centrala->WriteString(s, QStringLiteral("DB"), QStringLiteral("WAPRO"));
    // Both places hold a login and a password, the head office in plain text. The string expected
    // below shows that only the station's pair is used, while server and database come from the
    // head office.
    centrala->WriteString(s, QStringLiteral("Login"), QStringLiteral("sa"));
    centrala->WriteString(s, QStringLiteral("Pass"), QStringLiteral("jawne"));
    stacja->WriteString(s, QStringLiteral("Login"), Szyfr(QStringLiteral("stacja12")));
    stacja->WriteString(s, QStringLiteral("Pass"), Szyfr(QStringLiteral("Tajne!1")));
    auto m = modul();
    ASSERT_TRUE(m->ConnectToWFMAG()) << m->ErrorMsg.toStdString();
    ASSERT_EQ(given.size(), 1);
    // The string recorded is the one the module built for its real driver; the connection itself
    // was made to the fixture's cluster, which is why connecting succeeds.
    EXPECT_EQ(given[0], QStringLiteral("Driver={FreeTDS};Server={wfmag};Database={WAPRO};UID={stacja12};PWD={Tajne!1};"));
    // A value that is not the installation's cipher reads as none.
    stacja->WriteString(s, QStringLiteral("Pass"), QStringLiteral("Tajne!1"));
    // The plain password at the head office is not used as a fallback either. An unreadable
    // password means an empty one.
    EXPECT_TRUE(CzytajPolaczenie(centrala.get(), stacja.get(), s).Pass.isEmpty());
    // Without the section Windows' login is used.
    EXPECT_TRUE(CzytajPolaczenie(nullptr, nullptr, s).SysUser);
}

TEST_F(ImpWFMagTest, TheSearchFindsThisStationsNotesBlanksIgnoredNewestFirstAtMostAHundred)
{
    auto m = modul();
    // Blanks are ignored on both sides, so "fv12" matches "FV 12/2024".
    db::TMemDataSet n = m->SzukajDokumentu(QStringLiteral("fv12"));
    EXPECT_EQ(ids(n), (QList<qint64>{11, 10}));
    // Records are counted from 0, so this is the second note, number 10.
    n.SetRecNo(1);
    EXPECT_EQ(n.FieldValue(n.FieldIndex(QStringLiteral("DATA"))).toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(n.FieldValue(n.FieldIndex(QStringLiteral("KONTRAHENT_NAZWA"))).toString(),
              QStringLiteral("Hurtownia Sieci"));
    EXPECT_EQ(n.FieldValue(n.FieldIndex(QStringLiteral("WARTOSC_NETTO"))).value<Currency>(), kwota("80"));
    // Bound, never pasted.
    EXPECT_TRUE(ids(m->SzukajDokumentu(QStringLiteral("' or '1'='1"))).isEmpty());
    // More than a hundred notes match. The newest is still first in the list, so the limit cuts
    // off the oldest ones.
    EXPECT_EQ(ids(m->SzukajDokumentu(QStringLiteral("MM"))).size(), 100);
    EXPECT_EQ(ids(m->SzukajDokumentu(QStringLiteral("MM"))).first(), 205);

    // The station's column named by the settings; a number outside 1..10 names none.
    centrala->WriteString(QStringLiteral("WFMAG/DodKolumny"), QStringLiteral("Kontrahent_StacjaID_PoleNR"),
                          QStringLiteral("1"));
    // The same module gives another result at once: the setting is read at each search, not when
    // the module is built.
    EXPECT_EQ(ids(m->SzukajDokumentu(QStringLiteral("fv 12"))), QList<qint64>{12});
    centrala->WriteString(QStringLiteral("WFMAG/DodKolumny"), QStringLiteral("Kontrahent_StacjaID_PoleNR"),
                          QStringLiteral("11"));
    // Without a valid column there is no telling which notes are this station's, so none are
    // returned, rather than everyone's.
    EXPECT_TRUE(ids(m->SzukajDokumentu(QStringLiteral("fv 12"))).isEmpty());
}

TEST_F(ImpWFMagTest, ThePositionsArePricedPerPieceMatchedCheckedAndTotalled)
{
    auto m = modul();
    ASSERT_TRUE(m->PobierzPozycje(10));
    // A reference to the module's own set, not a copy: it shows the rows of the second note after
    // the next fetch below.
    db::TMemDataSet &vt = m->Pozycje();
    ASSERT_EQ(vt.RecordCount(), 5);
    // Moves the current record of the shared set before reading, so the reads can come in any
    // order.
    const auto pole = [&vt](int r, const char *f) {
        vt.SetRecNo(r);
        return vt.FieldValue(vt.FieldIndex(QLatin1String(f)));
    };
    // In the order of the station's names, the unknown one first.
    const struct
    {
        // The note's name, the station's name and article id, then the gross sale price of one
        // piece and the net purchase price. A position without an article has id 0, no station
        // name and a purchase price of 0.
        const char *nazwa;
        const char *vaskNazwa;
        qint32 id;
        const char *zaSzt, *zakupNetto;
    } wiersze[] = {
        {"NIEZNANY", "", 0, "3.3333", "0"},
        {"BATON A", "Baton", 2, "2.5", "3"},
        {"BATON B", "Baton", 2, "2.5", "3"},
        {"WODA ZGRZEWKA", "Woda 0,5", 1, "2.5", "1.23"},
        {"WODA POL", "Woda 0,5", 1, "30", "1.23"},
    };
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(pole(r, "NAZWA").toString(), QString::fromLatin1(wiersze[r].nazwa));
        EXPECT_EQ(pole(r, "VASK_NAZWA").toString(), QString::fromUtf8(wiersze[r].vaskNazwa));
        EXPECT_EQ(pole(r, "VASK_POZTOWID").toInt(), wiersze[r].id);
        // Prices keep four decimals, as 3.3333 shows; rounding waits until the totals.
        EXPECT_EQ(pole(r, "CENA_BRUTTO_ZA_SZT").value<Currency>(), kwota(wiersze[r].zaSzt));
        EXPECT_EQ(pole(r, "ZAKUP_CENA_NETTO").value<Currency>(), kwota(wiersze[r].zakupNetto));
    }
    EXPECT_EQ(pole(3, "INDEKS_KATALOGOWY").toString(), QStringLiteral("W12"));
    EXPECT_TRUE(m->CzySaNieprzypisanePT());
    // The water at 2,50 and 30,00 a piece; the bar twice at 2,50 is no case.
    QStringList dup{QStringLiteral("stale")};
    // The list starts with a stale entry to prove that the check replaces its contents. Only
    // article 1 is left: the bar also comes twice, but at one price.
    EXPECT_TRUE(m->CzySaRozneCenyTychSamychPT(dup));
    EXPECT_EQ(dup, QStringList{QStringLiteral("1")});
    // The bar costs 3,69 gross to buy and sells at 2,50.
    EXPECT_TRUE(m->CzySaCenyZakupuSaWieksze());
    // 2 x 2,50 + 30 + 3,3333 + 2,50 + 2,50; 2 x 1,23 + 1,23 + 3 + 3.
    EXPECT_EQ(m->ObliczWartoscBruttoSprzed(), kwota("43.33"));
    // Gross, the exact sum is 43.3333 and becomes 43.33; net, 2.46 + 1.23 + 6 gives 9.69 with
    // nothing to round.
    EXPECT_EQ(m->ObliczWartoscNettoZakupu(), kwota("9.69"));
    // The rate is in hundredths of a percent, so 2300 is 23 %. An unknown article gives 0 and no
    // error.
    EXPECT_EQ(m->PTvatProc(1), 2300);
    EXPECT_EQ(m->PTvatProc(0), 0);

    // A second note replaces the rows and keeps the layout.
    const int pola = vt.FieldCount();
    // This note has no positions. An empty note is still a successful fetch, unlike a failed
    // connection, which returns false.
    ASSERT_TRUE(m->PobierzPozycje(11));
    EXPECT_EQ(vt.RecordCount(), 0);
    EXPECT_EQ(vt.FieldCount(), pola);
    // With no rows there is nothing to warn about, and the list left from the first note is
    // emptied.
    EXPECT_FALSE(m->CzySaNieprzypisanePT());
    EXPECT_FALSE(m->CzySaRozneCenyTychSamychPT(dup));
    EXPECT_TRUE(dup.isEmpty());
}

TEST_F(ImpWFMagTest, AReceiptKnowsTheSupplierNumberWrittenOtherwise)
{
    exec("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok) values (1, 1, 'PZ 1', 'fv 12-2024')");
    auto m = modul();
    // The receipt was entered as "fv 12-2024"; another number must not match it, and one made only
    // of separators matches nothing at all.
    EXPECT_TRUE(m->CzyJestPZ(QStringLiteral("FV/12/2024")));
    EXPECT_FALSE(m->CzyJestPZ(QStringLiteral("FV/13/2024")));
    EXPECT_FALSE(m->CzyJestPZ(QStringLiteral(" / ")));
}

TEST_F(ImpWFMagTest, AConnectionThatFailsSaysWhyWithoutThePassword)
{
    // The socket directory does not exist, so the driver fails while holding a string with a
    // password in it; no part of its message may carry that password on.
    standIn = QStringLiteral("Driver={PostgreSQL Unicode};Servername=/nonexistent;Port=1;Database=x;Uid=u;"
                             "Pwd=Sekret123;");
    auto m = modul();
    EXPECT_FALSE(m->ConnectToWFMAG());
    EXPECT_FALSE(m->ErrorMsg.isEmpty());
    EXPECT_FALSE(m->ErrorMsg.contains(QStringLiteral("Sekret123")));
    // A search that cannot connect gives an empty set, and fetching positions gives false; neither
    // throws.
    EXPECT_EQ(m->SzukajDokumentu(QStringLiteral("fv")).RecordCount(), 0);
    EXPECT_FALSE(m->PobierzPozycje(10));
}

// The register of WF-MAG's documents at the head office: WZ and PW from the
// start day on, receipts never; a WZ found again gets only its three
// columns, once they are filled; the start day follows the documents.
TEST_F(ImpWFMagTest, WFMagsDocumentsAreRegisteredAtTheHeadOffice)
{
    // The register lives in a database of its own, built from the head office schema, apart from
    // the one holding the warehouse tables. The module is handed its session below, before the
    // import runs.
    vask::test::TestDatabase centralaDb(QStringLiteral("vask_headoffice_template"), [](QSqlDatabase &d, QString *e) {
        return db::createHeadOfficeSchema(d, e);
    });
    ASSERT_TRUE(centralaDb.isValid()) << centralaDb.error().toStdString();
    QString kolumny;
    // Each piece begins with a comma and a blank because it continues an alter statement. For the
    // second table the list comes first, so mid(2) cuts those two characters off. Columns the
    // tables already have are skipped.
    for (int i = 1; i <= 10; ++i)
        kolumny += QStringLiteral(", add column if not exists pole%1 varchar(20)").arg(i);
    // Two of the five documents qualify. 503 has a receipt's type, 504 lies before the start day,
    // and 505 has a WZ's type and a valid day but is numbered "WZX/5". The blanks in ' WZ ' must
    // not stop the type from being recognised.
    exec(QStringLiteral("alter table dbo.dokument_magazynowy add column data_wyd integer, add column rodzaj_dokumentu "
                        "integer, add column id_typu integer")
             + kolumny + QStringLiteral(";alter table dbo.kontrahent ") + kolumny.mid(2)
             + QStringLiteral(";create table dbo.typ_dokumentu_magazynowego (id_typu integer, sygnatura varchar(10));"
                              "insert into dbo.typ_dokumentu_magazynowego values (1, ' WZ '), (2, 'PW'), (3, 'PZ');"
                              "insert into dbo.dokument_magazynowy (id_dok_magazynowego, id_kontrahenta, numer, data, "
                              "data_wyd, id_typu, wartosc_brutto, wartosc_netto, pole1, pole2) values "
                              "(501, 1, 'WZ 1/2024', 81530, 81530, 1, 123, 100, 'FV', 'FV 5/2024'),"
                              "(502, 2, 'PW 2/2024', 81531, 81531, 2, 10, 8, '', ''),"
                              "(503, 1, 'PZ 3/2024', 81532, 81532, 3, 1, 1, 'FV', '1'),"
                              "(504, 1, 'WZ 4/2024', 81000, 81000, 1, 1, 1, 'FV', '1'),"
                              "(505, 1, 'WZX/5', 81530, 81530, 1, 1, 1, 'FV', '1')")
             .toUtf8()
             .constData());
    const QString s = QStringLiteral("WFMAG");
    // The start day, 81522 in the documents' count, has to be stored before the import, which
    // takes it from the settings.
    centrala->WriteDateTime(s, QStringLiteral("ImpOdDaty"), QDateTime(QDate(2024, 3, 10), QTime()));
    auto m = modul();
    m->SesjaCentrali = centralaDb.db();
    ASSERT_TRUE(m->ImportujDokumenty()) << m->ErrorMsg.toStdString();
    // Reads the register afresh on each call, so the states after both imports can be compared.
    // Joining text with a null gives null in SQL, hence the dashes in place of empty columns.
    const auto zarejestrowane = [&centralaDb] {
        db::SqlQuery q(centralaDb.db(), QStringLiteral(
            "select zewndokid || ' ' || typdok || ' ' || nrdok || ' ' || razemsprzvat || ' ' || razemsprzbrutto || ' ' "
            "|| coalesce(dotyczytypdok, '-') || ' ' || coalesce(dotyczynrdok, '-') || ' ' || stacjaid || ' ' || "
            "zewnkontrahentid || ' ' || to_char(data, 'YYYY-MM-DD') as t from zewnnagldokprzych order by zewndokid"));
        q.run();
        QStringList out;
        while (q.next())
            out << q.text(QStringLiteral("t"));
        return out;
    };
    // The tax is gross less net: 123 - 100 = 23 and 10 - 8 = 2. Day 81530 is 8 days after 10
    // March, so 18 March. Document 502 had empty texts in its two extra columns, and they are
    // stored as null.
    EXPECT_EQ(zarejestrowane(),
              (QStringList{QStringLiteral("501 3 WZ 1/2024 23.0000 123.0000 FV FV 5/2024 12 1 2024-03-18"),
                           QStringLiteral("502 58 PW 2/2024 2.0000 10.0000 - - 13 2 2024-03-19")}));
    // The last day read: from the receipt, which is read though not registered.
    EXPECT_EQ(centrala->ReadDateTime(s, QStringLiteral("ImpOdDaty"), {}).date(), QDate(2024, 3, 20));

    // Document 502 gets its missing reference along with a new number, value and day; 501 changes
    // a reference it already has.
    exec("update dbo.dokument_magazynowy set pole1 = 'PA', pole2 = 'PA 7', numer = 'PW 2/2024 zmieniony', "
         "wartosc_brutto = 99, data = 81533, data_wyd = 81533 where id_dok_magazynowego = 502;"
         "update dbo.dokument_magazynowy set pole2 = 'inny', data = 81533 where id_dok_magazynowego = 501");
    ASSERT_TRUE(m->ImportujDokumenty());
    // Only the empty reference of 502 is filled in. Its number, value and day stay as first
    // registered, and so does the reference of 501.
    EXPECT_EQ(zarejestrowane(),
              (QStringList{QStringLiteral("501 3 WZ 1/2024 23.0000 123.0000 FV FV 5/2024 12 1 2024-03-18"),
                           QStringLiteral("502 58 PW 2/2024 2.0000 10.0000 PA PA 7 13 2 2024-03-19")}));
    // The start day still moves on, to day 81533, although no new document was registered.
    EXPECT_EQ(centrala->ReadDateTime(s, QStringLiteral("ImpOdDaty"), {}).date(), QDate(2024, 3, 21));
}

TEST_F(ImpWFMagTest, TheFirstSettingsHoldNoLoginOrPassword)
{
    auto m = modul();
    m->ZalozRejestry(QDate(2024, 6, 15));
    const QString s = QStringLiteral("WFMAG");
    // The default passed is the opposite of what is expected, so a missing value could not pass
    // for a stored one.
    EXPECT_TRUE(centrala->ReadBool(s, QStringLiteral("SysUser"), false));
    EXPECT_EQ(centrala->ReadString(s, QStringLiteral("Server"), {}), QStringLiteral("SQLEXPRESS"));
    EXPECT_EQ(centrala->ReadString(s, QStringLiteral("DB"), {}), QStringLiteral("WAPRO"));
    EXPECT_FALSE(centrala->ValueExists(s, QStringLiteral("Login")));
    EXPECT_FALSE(centrala->ValueExists(s, QStringLiteral("Pass")));
    // The first import reaches back three months from the day given: 15 June becomes 15 March.
    EXPECT_EQ(centrala->ReadDateTime(s, QStringLiteral("ImpOdDaty"), {}).date(), QDate(2024, 3, 15));
    EXPECT_EQ(centrala->ReadString(QStringLiteral("WFMAG/DodKolumny"), QStringLiteral("Kontrahent_StacjaID_PoleNR"), {}),
              QStringLiteral("2"));
    // A section already there is left as it is.
    centrala->WriteString(s, QStringLiteral("Server"), QStringLiteral("wfmag"));
    // The settings may have been adjusted by hand since, so a second call must not put the default
    // server back.
    m->ZalozRejestry(QDate(2024, 6, 15));
    EXPECT_EQ(centrala->ReadString(s, QStringLiteral("Server"), {}), QStringLiteral("wfmag"));
}

} // namespace
} // namespace vask::purchases
