// Printing a sales document: which printout each document gets (compared
// with the golden files under golden/), the copies, the fiscal printer's
// tasks, the KSeF route and the extra printouts.

#include "sales/dmdokrozch.h"

#include "core/log/debugut.h"
#include "core/util/codepages.h"
#include "db/session/datasetdumps.h"
#include "db/sql/sqlquery.h"
#include "enginefixture.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"
#include "salesfakes.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// The template factory callback hands a source just its template number and the printer, so the
// sources reach the database through this shared handle. SetUp points it at the test's session;
// until then it is an invalid default connection.
QSqlDatabase &zrodloDb()
{
    static QSqlDatabase db;
    return db;
}

// What the fake templates do besides printing: a result code from Open, or
// an exception from the confirmation template 111.
struct TAwariaSzablonu
{
    // Zero leaves the printer's result code alone. Another value is set by the Open of whichever
    // fake template runs next, not by one chosen template.
    quint16 kod = 0;
    bool wyjatek111 = false;
};
// Sources are created deep inside the print call, so a test steers them through this one static
// object. SetUp and TearDown both reset it, which keeps a planned failure from reaching the next
// test.
TAwariaSzablonu &awaria()
{
    static TAwariaSzablonu a;
    return a;
}

// Every fake template prints its number and the record it got, the
// document's number and customer from the database, then its positions.
class DokSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record comes as a bare pointer with no type, so the template number decides the cast:
    // 111 receives TPotwWalutyDrukRec, the other numbers TPTDRozchParams. A template with another
    // record needs its own branch before the second cast.
    bool SetParams(void *record) override
    {
        const quint16 t = TemplateID();
        if (t == 111) {
            auto *r = static_cast<TPotwWalutyDrukRec *>(record);
            m_naglowek = QStringLiteral("T111 DOK%1 TAB%2").arg(r->DokID).arg(r->TableDok);
            return true;
        }
        auto *r = static_cast<TPTDRozchParams *>(record);
        db::SqlQuery h(zrodloDb(), QStringLiteral("select nrdok, kontrahnazwa from nagldokrozch where id = :id"));
        h.bind(QStringLiteral(":id"), r->DokID);
        // A missing document does not fail the print. The header then ends with an empty number
        // and name, which shows up as a difference in the compared text.
        const bool jest = h.exec() && h.next();
        // Document 70 printed as a duplicate through template 213 gives "T213 ID70 WL0 DUP1
        // D/70/2026 Odbiorca 0". The last two texts go into one arg call, so a percent sign in the
        // first cannot be taken for the second's place.
        m_naglowek = QStringLiteral("T%1 ID%2 WL%3 DUP%4 %5 %6")
                         .arg(t)
                         .arg(r->DokID)
                         .arg(r->Wlasciciel)
                         .arg(r->Duplikat ? 1 : 0)
                         .arg(jest ? h.text(0) : QString(), jest ? h.text(1) : QString());
        db::SqlQuery p(zrodloDb(), QStringLiteral("select poztownazwa, ilosc from pozdokrozch "
                                                  "where nagldokrozchid = :id order by lp"));
        p.bind(QStringLiteral(":id"), r->DokID);
        // A query that fails leaves the list empty, and SkipBlock then drops the positions' block.
        if (p.exec())
            while (p.next())
                m_pozycje << p.text(0) + QLatin1Char(' ') + p.text(1);
        return true;
    }
    void Open() override
    {
        // Setting the code does not stop the template by itself; the engine has to notice it and
        // report it to its caller.
        if (awaria().kod != 0)
            Printer()->SetResultCode(awaria().kod);
        if (TemplateID() == 111 && awaria().wyjatek111)
            throw std::runtime_error("potwierdzenie");
    }
    void GetField(TFieldToken &token) override
    {
        // Field 1 is the header line, field 2 the position m_i points at. The bounds check leaves
        // the token untouched when there is no such position.
        if (token.Number() == 1)
            token.SetString(m_naglowek);
        else if (token.Number() == 2 && m_i < m_pozycje.size())
            token.SetString(m_pozycje[m_i]);
    }
    bool SkipBlock(const TBlockToken &token) override { return token.Number() == 2 && m_pozycje.isEmpty(); }
    // True means the block has run out. With two positions the first call moves to index 1 and
    // returns false, the second moves to 2 and returns true. The index is not rewound, so a source
    // serves one pass.
    bool NextBlockRecord(const TBlockToken &) override { return ++m_i >= m_pozycje.size(); }

private:
    QString m_naglowek;
    QStringList m_pozycje;
    int m_i = 0;
};

// Trailing empty lines are dropped, so a final line break adds no entry to the journal, while
// empty lines inside the printout stay and are compared.
QStringList linieWydruku(const QByteArray &bajty)
{
    QString tekst = decodeCodePage(bajty, CodePage::Windows1250);
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linie = tekst.split(QLatin1Char('\n'));
    while (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}

// The print factory: each job and its file's lines into the journal.
class RecordingPrintFactory : public IPrintFactory
{
public:
    // The journal is shared with the fiscal printer's fake, so jobs of both kinds stand in one
    // list in the order they happened.
    explicit RecordingPrintFactory(std::shared_ptr<FiskRestJournal> j) : m_j(std::move(j)) {}
    // A file that cannot be read leaves just the job's own line in the journal. The result is true
    // in every case, so the tests here get their failures from the templates, the fiscal fake or
    // the KSeF call.
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        m_j->log << QStringLiteral("druk %1 kopie %2 tytul %3").arg(printerName).arg(copies).arg(title);
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            for (const QString &line : linieWydruku(f.readAll()))
                m_j->log << QStringLiteral("  ") + line;
        // The file is closed before it is removed, because Windows refuses to delete a file that
        // is still open.
        f.close();
        if (erase)
            QFile::remove(fileName);
        return true;
    }

private:
    std::shared_ptr<FiskRestJournal> m_j;
};

// All files with the SprzTransaction prefix are joined, so the text is complete even when the log
// is spread over several files.
QString plikLogu()
{
    QString out;
    const QDir dir(GetLogFolder());
    for (const QString &f : dir.entryList({QStringLiteral("SprzTransaction*")}, QDir::Files)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            out += QString::fromUtf8(file.readAll());
    }
    return out;
}

// The lines appear in the log in this order.
testing::AssertionResult kolejno(const QString &log, const QStringList &linie)
{
    // The search resumes behind the previous match, so a line listed twice must also be in the log
    // twice, and a line found too early does not count.
    qsizetype od = 0;
    for (const QString &l : linie) {
        od = log.indexOf(l, od);
        if (od < 0)
            return testing::AssertionFailure() << "missing " << l.toStdString() << " in\n" << log.right(2000).toStdString();
        od += l.size();
    }
    return testing::AssertionSuccess();
}

// Each test gets its own template directory, journal, clock and print factory around the engine
// test's database. A test stores a document with dokument, calls Drukuj on the engine it gets back
// and then reads the journal, the log or both.
class DrukujTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here before the session is used.
        if (HasFatalFailure())
            return;
        zrodloDb() = db();
        awaria() = {};
        ASSERT_TRUE(reg->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("S1")));
        // A second access object with its default path at the workstation key just created. ustaw
        // and ustawInt write through it, so their section names are relative to \WORKSTATIONS\S1,
        // whereas reg is used directly for the other settings.
        lokalny = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(lokalny->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), false));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        // The fiscal copy test looks into this tmp directory afterwards to see that no print file
        // is left.
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        // One image serves all the templates: field 1 on its own line, then block 2 with field 2
        // once per position. These numbers must match those DokSource tests in GetField and
        // SkipBlock.
        plik(QStringLiteral("DOC.IMA"), QStringLiteral("{1}\r\n[[2\r\n  {2}\r\n]]2\r\n"));
        plik(QStringLiteral("DOC.TOK"), QStringLiteral("F 1\r\nF 2\r\n"));
        // The numbers share one source and one pair of files, so the T number in the printed
        // header is what shows which template the engine chose. A test that reaches another
        // template has to add its number here.
        for (quint16 id : {4, 5, 6, 36, 37, 38, 73, 77, 111, 136, 137, 158, 202, 213, 214, 215, 216})
            factory.AddBuiltIn(id, [](quint16 t, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                      TTemplateTokens *&tokens) {
                s = new DokSource(t, c.Printer);
                LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), s, image, tokens);
                return quint16(0);
            });
        // The factory is set for the whole process, so the previous one is kept for TearDown to
        // put back.
        poprzedniaFabryka = PrintFactory();
        SetPrintFactory(&druk);
        // 6 does not want fleet confirmations, 8 does; 9 has its own copy counts.
        exec(QStringLiteral("insert into kontrahent (id, nazwa, opcje, ilosckopiiwydrukuwz, ilosckopiiwydrukurw) "
                            "values (8, 'Flota Z', 128, null, null), (9, 'Kopie', 0, 3, 2)"));
        // Done last, so the log a test reads starts with its own actions.
        usunLogi();
    }
    void TearDown() override
    {
        // druk is a member of the fixture. Putting the old factory back here keeps the process
        // from holding a pointer to it after the fixture is destroyed.
        SetPrintFactory(poprzedniaFabryka);
        // The copy of the handle is dropped before the base class ends the session, because Qt
        // counts a connection as in use while a copy of it exists.
        zrodloDb() = QSqlDatabase();
        awaria() = {};
        EngineTest::TearDown();
    }
    // Written in Windows-1250, the same code page linieWydruku decodes, so Polish letters survive
    // the round trip.
    void plik(const QString &nazwa, const QString &tekst)
    {
        QFile f(dir.filePath(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(tekst, CodePage::Windows1250));
    }
    void usunLogi()
    {
        // The log is let go before its files are deleted; log() takes the same step before reading
        // them.
        db::FreeSprzTransactionLog();
        const QDir d(GetLogFolder());
        for (const QString &f : d.entryList({QStringLiteral("SprzTransaction*")}, QDir::Files))
            QFile::remove(d.filePath(f));
    }
    QString log()
    {
        db::FreeSprzTransactionLog();
        return plikLogu();
    }
    // The assertion returns from this helper alone. After a failed write the test is marked failed
    // but runs on with the old setting.
    void ustaw(const char *sekcja, const char *nazwa, bool wartosc)
    {
        ASSERT_TRUE(lokalny->WriteBool(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), wartosc));
    }
    void ustawInt(const char *sekcja, const char *nazwa, int wartosc)
    {
        ASSERT_TRUE(lokalny->WriteInteger(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), wartosc));
    }
    // Starts from the base environment and replaces what printing touches. The clock, the template
    // printer and the KSeF call refer to members of the fixture, so an engine built with this must
    // not outlive it.
    TDokRozchSrodowisko srodowiskoDruku()
    {
        TDokRozchSrodowisko s = srodowisko();
        s.Zegar = &zegar;
        s.DrukarkaSzablonow = &printer;
        s.DrukarkaDokumentow = QStringLiteral("DRUK1");
        auto j = journal;
        // Each call makes a new manager over the same journal. Task numbers therefore run on from
        // one engine to the next within a test.
        s.FiskRestManager = [j](TRegAccess &) { return std::make_unique<FiskRestManagerFake>(j); };
        // The flag is read while the environment is built, so a test must clear it before calling
        // dokument. bladKSEF is read when the call happens and may be changed later.
        if (wlasnyWydrukKSEF)
            s.DrukujKSEF = [j, this](qint32 id, bool korekta, const QString &drukarka, QString &blad) {
                j->log << QStringLiteral("ksef %1 %2 %3").arg(id).arg(korekta ? QStringLiteral("korekta") : QStringLiteral("faktura"), drukarka);
                // The error text doubles as the result: an empty one means the printout succeeded.
                blad = bladKSEF;
                return bladKSEF.isEmpty();
            };
        // The currency fake gets a list of its own, so its entries do not mix with the journal
        // that is compared with the golden files.
        auto walutyLog = std::make_shared<QStringList>();
        s.WalutaObca = [walutyLog] { return std::make_unique<WalutaObcaFake>(walutyLog); };
        return s;
    }
    // A stored header with two positions, opened in a new engine.
    std::unique_ptr<TdmDokRozch> dokument(int id, int typ, const char *tr, qint64 stan = 0, int ksef = 0,
                                          int kontrah = 0)
    {
        // Only the id varies the texts: document 41 becomes "D/41/2026" with transaction number
        // 1041, and without a customer its name is "Odbiorca 0".
        exec(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, typtransakcji, standokumentu, ksef, "
                            "kontrahid, kontrahnazwa, nrtransakcji) values (%1, %2, 'D/%1/2026', '%3', %4, %5, %6, "
                            "'Odbiorca %6', %7)")
                 .arg(id).arg(typ).arg(QLatin1String(tr)).arg(stan).arg(ksef).arg(kontrah).arg(id + 1000));
        // Position IDs come from the document's: document 70 owns 700 and 701. Documents with
        // different IDs therefore cannot collide here.
        exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, poztownazwa, ilosc) values "
                            "(%1, %2, 1, 'ON', 40), (%3, %2, 2, 'Kawa', 2)")
                 .arg(id * 10).arg(id).arg(id * 10 + 1));
        auto d = std::make_unique<TdmDokRozch>(db(), srodowiskoDruku());
        d->Otworz(id);
        d->SetKontrahentID(kontrah);
        return d;
    }
    // An empty journal is written out as "brak wydruku", so a document that prints nothing has a
    // golden file with text in it too.
    void porownajZWzorcem(const QString &nazwa)
    {
        const QString sciezka = QStringLiteral(VASK_SALES_GOLDEN "/") + nazwa + QStringLiteral(".txt");
        const QString tekst = journal->log.isEmpty() ? QStringLiteral("brak wydruku\n")
                                                     : journal->log.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QFile f(sciezka);
        // With this variable set the golden file is rewritten and nothing is compared, so such a
        // run says nothing about the printouts until the changed files have been read.
        if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
            f.write(tekst.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
        EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << sciezka.toStdString();
    }

    std::unique_ptr<TRegAccess> lokalny;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Members are initialised in the order of declaration. The factory must stand before the
    // printer that takes its address, and the journal before druk, which copies the pointer.
    TTemplatePrinter printer{&factory};
    std::shared_ptr<FiskRestJournal> journal = std::make_shared<FiskRestJournal>();
    RecordingPrintFactory druk{journal};
    IPrintFactory *poprzedniaFabryka = nullptr;
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    QString bladKSEF;
    bool wlasnyWydrukKSEF = true; // the environment names its KSeF printout
};

TEST_F(DrukujTest, EachDocumentPrintsItsTemplateAsTheGoldenFilesShow)
{
    struct Row
    {
        const char *wzorzec;
        int typ;
        const char *tr;
        qint64 stan;
        int ksef;
        bool waski;
        // Null switches all three fiscal settings off for the row.
        const char *ustawienie; // Dokumenty\<name> on
        int kontrah;
    };
    const Row rows[] = {
        {"fv_szeroka", 1, "G", 0, 0, false, nullptr, 0},
        {"fv_waska", 1, "G", 0, 0, true, nullptr, 0},
        {"fv_fiskalna", 1, "G", 0, 0, false, "FVNaFiskalnej", 0},
        {"fv_ksef", 1, "G", 0, 1, false, nullptr, 0},
        {"proforma_szeroka", 59, "G", 0, 0, false, "FVNaFiskalnej", 0},
        {"proforma_waska", 59, "G", 0, 0, true, nullptr, 0},
        {"wz_f_fiskalna", 3, "F", 0, 0, false, "WZNaFiskalnej", 0},
        {"wz_flota_fiskalna", 3, "G", 0x20000, 0, false, "WZNaFiskalnej", 6},
        {"wz_flota_z_potwierdzeniem", 3, "G", 0x20000, 0, false, nullptr, 8},
        {"wz_waska_fiskalna", 3, "G", 0, 0, true, "WZNaFiskalnej", 0},
        {"rw_ki", 4, "KI", 0, 0, false, nullptr, 0},
        {"rw_u_waska", 4, "U", 0, 0, true, nullptr, 0},
        {"rw_fiskalna", 4, "G", 0, 0, false, "RWNaFiskalnej", 0},
        {"nota_szeroka", 38, "", 0, 0, false, nullptr, 0},
        {"nota_waska", 38, "", 0, 0, true, nullptr, 0},
    };
    // The rows become documents 41 to 55, and these numbers are printed into the golden files. A
    // row added in the middle renumbers those after it and changes their files; one added at the
    // end does not.
    int id = 40;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.wzorzec);
        // The settings outlive the row that wrote them, so all three are written again in every
        // pass, the wanted one on and the others off.
        for (const char *n : {"FVNaFiskalnej", "WZNaFiskalnej", "RWNaFiskalnej"})
            ustaw("Dokumenty", n, r.ustawienie && qstrcmp(n, r.ustawienie) == 0);
        journal->log.clear();
        // Starting the count again lets each golden file number its fiscal tasks from 1, whatever
        // the rows before it printed.
        journal->tasks = 0;
        auto d = dokument(++id, r.typ, r.tr, r.stan, r.ksef, r.kontrah);
        d->Drukuj(false, r.waski, 1);
        porownajZWzorcem(QString::fromLatin1(r.wzorzec));
    }
}

TEST_F(DrukujTest, CopiesFollowTheSettingsTheCustomerAndTheStateBit)
{
    struct Row
    {
        int typ;
        qint64 stan;
        int kontrah;
        // The number of copies the caller asks for. Asked for 0, an invoice (kind 1) still prints
        // one while a delivery note (kind 3) prints none.
        quint16 dane;
        int iloscKopiiWZ; // -1: not set
        int kopie;        // 0: nothing printed
    };
    // The rows that set IloscKopiiWZ come last: it stays set.
    const Row rows[] = {
        {1, 0, 0, 0, -1, 1},          {3, 0, 0, 0, -1, 0},          {3, 0x20000000, 0, 1, -1, 0},
        {4, 0x20000000, 0, 1, -1, 0}, {1, 0x20000000, 0, 1, -1, 1}, {4, 0, 9, 1, -1, 2},
        {4, 0x20000000, 9, 1, -1, 1}, {3, 0, 0, 1, 2, 2},           {3, 0, 9, 1, 5, 3},
    };
    int id = 60;
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(id + 1));
        if (r.iloscKopiiWZ >= 0)
            ustawInt("Sprzedaz", "IloscKopiiWZ", r.iloscKopiiWZ);
        journal->log.clear();
        // id still holds the previous document's number here, so the log is emptied just before
        // document 67, whose steps are checked below.
        if (id == 66)
            usunLogi();
        auto d = dokument(++id, r.typ, "G", r.stan, 0, r.kontrah);
        d->Drukuj(false, false, r.dane);
        if (id == 67) {
            // The customer's 2 copies, one fewer for the state bit, each step logged.
            EXPECT_TRUE(kolejno(log(), {QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.1stLevel[1]"),
                                        QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.2ndLevel[1]"),
                                        QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.3rdLevel[2]"),
                                        QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.4thLevel[1]"),
                                        QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.5thLevel[1]"),
                                        QStringLiteral("DokRozch.Drukuj.UtworzDokRozchodu[IloscKopii = 1, DokType = 6]")}));
        }
        if (r.kopie == 0) {
            EXPECT_TRUE(journal->log.isEmpty()) << journal->log.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_FALSE(journal->log.isEmpty());
            // The document's own job comes first in the journal; its printed lines and any further
            // jobs follow.
            EXPECT_EQ(journal->log.first(),
                      QStringLiteral("druk DRUK1 kopie %1 tytul Dokument rozchodu").arg(r.kopie));
        }
    }
}

TEST_F(DrukujTest, AFiscalPrinterRejectingTheSecondOfThreeCopiesStillGetsTheThird)
{
    ustaw("Dokumenty", "FVNaFiskalnej", true);
    ustawInt("Dokumenty", "IloscKopiiNaFiskalnejFV", 3);
    ustawInt("Dokumenty", "SzerokoscPapieruNaFiskalnej", 80);
    // The second fiscal task is the one to be refused. The engine logs the refusal and goes on, so
    // nothing is thrown, unlike a template's failure.
    journal->fail = {2};
    auto d = dokument(70, 1, "G");
    ASSERT_NO_THROW(d->Drukuj(true, false, 1));
    // Anchored at the start of the line, the filter leaves out the indented lines of the printout.
    QStringList zadania = journal->log.filter(QRegularExpression(QStringLiteral("^fisk")));
    EXPECT_EQ(zadania, (QStringList{QStringLiteral("fisk 1 lines"), QStringLiteral("fisk 2 lines failed"),
                                    QStringLiteral("fisk 3 lines")}));
    EXPECT_TRUE(journal->log.contains(QStringLiteral("  T213 ID70 WL0 DUP1 D/70/2026 Odbiorca 0")));
    EXPECT_EQ(ProgramValues().SzerokoscPapieruNaFiskalnej, 80);
    // Printing has put the setting's 80 into the values of the whole process, so they are set back
    // by hand for the tests that follow.
    ProgramValues().SzerokoscPapieruNaFiskalnej = 57;
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.Drukuj.PrzygotujDokRozchoduNaFiskalnej[IloscKopii = 3, DokType = 213]")));
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.Drukuj.PrzygotujObrazDokRozchoduNaFiskalnej[FileOut = ")));
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.Drukuj.UtworzDokRozchoduNaFiskalnej[Aktualna kopia: 3 / 3]")));
    EXPECT_EQ(l.count(QStringLiteral("DokRozch.Drukuj.UtworzDokRozchoduNaFiskalnej.Failed Drukarka odrzuciła wydruk")), 1)
        << l.right(1500).toStdString();
    // The print file does not stay behind.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Files).isEmpty());
}

TEST_F(DrukujTest, TransferInvoiceOnTheFiscalPrinterTakesItsOwnCount)
{
    ustaw("Dokumenty", "FVNaFiskalnej", true);
    auto d = dokument(71, 1, "T");
    // The caller asks for 1 copy and 2 tasks arrive: for transaction type T neither this argument
    // nor the count used for type G decides.
    d->Drukuj(false, false, 1);
    // IloscKopiiNafiskalnejFVPrzelew defaults to 2.
    EXPECT_EQ(journal->log.filter(QRegularExpression(QStringLiteral("^fisk"))).size(), 2);
}

TEST_F(DrukujTest, KsefInvoiceOnTheFiscalPrinterByItsState)
{
    ustaw("Dokumenty", "FVNaFiskalnej", true);
    journal->fail = {2};
    // State 5 sends the invoice itself to the fiscal printer, states 1 and 3 a confirmation. Each
    // document makes one task although 2 copies are asked for, and the refusal of task 2 does not
    // stop document 74.
    dokument(72, 1, "G", 0, 5)->Drukuj(false, false, 2);
    dokument(73, 1, "G", 0, 1)->Drukuj(false, false, 2);
    dokument(74, 10, "G", 0, 3)->DrukujKSEF(1);
    EXPECT_EQ(journal->log, (QStringList{QStringLiteral("fisk 1 invoice 72"),
                                         QStringLiteral("fisk 2 confirmation 73 failed"),
                                         QStringLiteral("fisk 3 confirmation 74")}));
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.DrukujFVKSEFNaFiskalnej Ilosc kopii / 2]")));
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.DrukujPotwSprzKSEFNaFiskalnej Ilosc kopii / 2]")));
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.DrukujPotwSprzKSEFNaFiskalnej.Failed Drukarka odrzuciła wydruk")));
    EXPECT_FALSE(l.contains(QStringLiteral("DokRozch.DrukujFVKSEFNaFiskalnej.Failed")));
}

TEST_F(DrukujTest, KsefPrintoutOnTheDocumentPrinterAndItsFailure)
{
    // Kind 10 arrives as a correction (korekta), and the call gets the name of the document
    // printer.
    dokument(75, 10, "G", 0, 5)->Drukuj(false, false, 1);
    EXPECT_EQ(journal->log, QStringList{QStringLiteral("ksef 75 korekta DRUK1")});
    // The text the call returns must reach the user unchanged as the message of EDokRozch.
    bladKSEF = QStringLiteral("Brak połączenia z KSeF");
    auto d = dokument(76, 1, "G", 0, 2);
    try {
        d->Drukuj(false, false, 1);
        ADD_FAILURE() << "no error";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.message(), bladKSEF);
    }
}

TEST_F(DrukujTest, WithoutItsOwnKsefPrintoutTheEngineUsesTheProgramsAndFailsWithoutOne)
{
    wlasnyWydrukKSEF = false;
    auto j = journal;
    // The connection's name is kept to show that the program's printout is handed the engine's own
    // session.
    const QString sesja = db().connectionName();
    struct Odinstaluj
    {
        // The slot is shared by the whole process. The destructor empties it even when an
        // exception leaves the test, so the lambda cannot serve a later one.
        ~Odinstaluj() { TdmDokRozch::WydrukKSEF() = nullptr; }
    } odinstaluj;
    TdmDokRozch::WydrukKSEF() = [j, sesja](const QSqlDatabase &s, qint32 id, bool korekta, const QString &drukarka,
                                           QString &) {
        j->log << QStringLiteral("program %1 %2 %3 %4")
                      .arg(id)
                      .arg(korekta ? QStringLiteral("korekta") : QStringLiteral("faktura"), drukarka,
                           s.connectionName() == sesja ? QStringLiteral("sesja silnika") : s.connectionName());
        return true;
    };
    dokument(93, 10, "G", 0, 5)->Drukuj(false, false, 1);
    // With the slot empty and no call in the environment there is no way left to print, and the
    // second half expects the general message.
    TdmDokRozch::WydrukKSEF() = nullptr;
    EXPECT_EQ(journal->log, QStringList{QStringLiteral("program 93 korekta DRUK1 sesja silnika")});

    auto d = dokument(94, 1, "G", 0, 2);
    try {
        d->Drukuj(false, false, 1);
        ADD_FAILURE() << "no error";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd wydruku dokumentu KSeF"));
        EXPECT_EQ(e.Code(), drcInny);
    }
}

TEST_F(DrukujTest, ATemplateThatFailsReachesTheCaller)
{
    // Set before printing, since the source reads it in Open. An invoice on wide paper uses
    // template 4, which is the number in the expected message.
    awaria().kod = 1;
    auto d = dokument(77, 1, "G");
    try {
        d->Drukuj(false, false, 1);
        ADD_FAILURE() << "no error";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.message().toStdString(), "Błąd wydruku dokumentu numer 1\nWzorzec 4: źródło danych zwróciło kod 1.");
        EXPECT_EQ(e.Code(), drcInny);
    }
}

TEST_F(DrukujTest, DeliveryNoteWithPurchasePricesPrintsOnceMore)
{
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujWZCenaZak"), true));
    // The reset follows the write, so that the engines below take up the new value.
    ResetDokRozchPrzelaczniki();
    // The caller's 2 copies apply to the note alone; the printout with purchase prices is a job of
    // one copy under its own title, WZCZ.
    dokument(78, 3, "G")->Drukuj(false, false, 2);
    EXPECT_EQ(journal->log.filter(QStringLiteral("druk ")),
              (QStringList{QStringLiteral("druk DRUK1 kopie 2 tytul Dokument rozchodu"),
                           QStringLiteral("druk DRUK1 kopie 1 tytul WZCZ")}));
    EXPECT_TRUE(journal->log.contains(QStringLiteral("  T6 ID78 WL0 DUP0 D/78/2026 Odbiorca 0")));
    // Nothing of it when the note itself prints no copy.
    journal->log.clear();
    dokument(79, 3, "G")->Drukuj(false, false, 0);
    EXPECT_TRUE(journal->log.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("DokRozch.Drukuj.UtworzWZzCenamiZakupu[IloscKopii = 1]")));
}

TEST_F(DrukujTest, ReceiptPrintsItsInvoiceAndTheCurrencyConfirmation)
{
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), true));
    // Just the stored row is wanted here, for FVZParID to point at; the engine returned with it is
    // dropped at once.
    dokument(80, 1, "G");
    auto d = std::make_unique<TdmDokRozch>(db(), srodowiskoDruku());
    d->Nowy();
    d->SetTypDok(12);
    d->SetNrTrans(555);
    d->SetUtworzFVZPar(true);
    d->SetFVZParID(80);
    // Currency taken in is what calls for the confirmation, template 111. Here it carries the
    // transaction number 555 with 104, while document 81 further down carries its own ID with 18.
    d->WalutaPrzych()->DodajPozycje(2, Currency::fromInt(10), Currency::fromInt(4), 1, false);
    d->Drukuj(true, true, 2);
    EXPECT_EQ(journal->log.filter(QStringLiteral("druk ")),
              (QStringList{QStringLiteral("druk DRUK1 kopie 2 tytul Dokument rozchodu"),
                           QStringLiteral("druk DRUK1 kopie 2 tytul Potw")}));
    EXPECT_TRUE(journal->log.contains(QStringLiteral("  T36 ID80 WL0 DUP1 D/80/2026 Odbiorca 0")));
    EXPECT_TRUE(journal->log.contains(QStringLiteral("  T111 DOK555 TAB104")));
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.Drukuj.UtworzFVZPar[IloscKopii = 2]")));
    EXPECT_TRUE(l.contains(QStringLiteral("DokRozch.Drukuj.PotwZapWaluta[IloscKopii = 2]")));

    // A confirmation that fails is swallowed; a document's is its header ID with 18.
    awaria().wyjatek111 = true;
    journal->log.clear();
    auto wz = dokument(81, 3, "G");
    wz->WalutaPrzych()->DodajPozycje(2, Currency::fromInt(10), Currency::fromInt(4), 1, false);
    ASSERT_NO_THROW(wz->Drukuj(false, false, 1));
    EXPECT_EQ(journal->log.filter(QStringLiteral("druk ")),
              QStringList{QStringLiteral("druk DRUK1 kopie 1 tytul Dokument rozchodu")});
    awaria().wyjatek111 = false;
    journal->log.clear();
    // The same engine prints again once the failure is lifted, which shows that the swallowed
    // exception did not lose the currency entered.
    wz->Drukuj(false, false, 1);
    EXPECT_TRUE(journal->log.contains(QStringLiteral("  T111 DOK81 TAB18")));
    // Without currency taken in there is no confirmation.
    journal->log.clear();
    dokument(82, 3, "G")->Drukuj(false, false, 1);
    EXPECT_EQ(journal->log.filter(QStringLiteral("druk ")).size(), 1);
}

TEST_F(DrukujTest, FiscalCallbacksMarkTheEnginesDocumentOnce)
{
    exec(QStringLiteral("insert into nagltr (nagltrid) values (90)"));
    auto a = dokument(90, 1, "G");
    auto b = dokument(91, 1, "G");
    // Engine a read state 0 before this update, b reads 4 after it. The expected 4 + 0x8000000
    // shows that the flag is added to the stored state, not to the one a remembers, and that b's
    // second call does not add it again.
    exec(QStringLiteral("update nagldokrozch set standokumentu = 4 where id = 90"));
    a->SetNaglTrID(90);
    b->Otworz(90);
    b->SetNaglTrID(90);
    EXPECT_TRUE(a->FakturaFiskalnaZafiskalizowanaOK());
    EXPECT_TRUE(b->FakturaFiskalnaZafiskalizowanaOK());
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select standokumentu from nagldokrozch where id = 90"))
                  .value_or(QVariant()).toLongLong(),
              4 + 0x8000000);
    EXPECT_TRUE(a->ParagonZostalZafiskalizowanyOK());
    EXPECT_TRUE(a->ParagonFiskError());
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select fisk || ' ' || fiskerror from nagltr where nagltrid = 90"))
                  .value_or(QVariant()).toString(),
              QStringLiteral("1 1"));
    // The count is passed by reference and replaced. For kind 3 customer 9's delivery note count,
    // 3, is taken and not his 2 for kind 4.
    quint16 n = 1;
    b->SetTypDok(3);
    b->SetKontrahentID(9);
    b->UstawIloscKopiiWydrukuDlaKontrahenta(n);
    EXPECT_EQ(n, 3);
}

} // namespace

TEST_F(DrukujTest, WithoutATemplatePrinterNothingIsFilled)
{
    ASSERT_EQ(TemplatePrinter(), nullptr);
    ustaw("Dokumenty", "FVNaFiskalnej", true);
    // Stores the document; the engine that comes with it has a template printer and is not used.
    dokument(92, 1, "G");
    TDokRozchSrodowisko s = srodowiskoDruku();
    s.DrukarkaSzablonow = nullptr;
    TdmDokRozch d(db(), s);
    d.Otworz(92);
    ASSERT_NO_THROW(d.Drukuj(false, false, 1));
    EXPECT_TRUE(journal->log.isEmpty()) << journal->log.join(QLatin1Char('\n')).toStdString();
}
