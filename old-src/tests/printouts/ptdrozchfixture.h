/*
 * Sets up a station in a test database for each test, with the process-wide settings, database
 * manager and print paths pointing at the fixture's own members. SetUp installs them and TearDown
 * withdraws the settings, manager and clock again, so a derived fixture calls the base SetUp first
 * and the base TearDown last. A test adds its rows to those of stacja, changes settings through
 * reg, and calls drukuj, which runs the template printer into a file under dir and returns the
 * decoded text. That text is then checked by parts with the macros or whole against a golden file.
 */
#pragma once

// A station with the documents the issue-document printouts are shown on,
// the settings they read in the test's own database, and the printout of a
// template to text through the built-in templates.

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/ptdrozch.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts::test {

#ifdef VASK_PRINTOUTS_GOLDEN
// The printout against golden/<nazwa>.txt; VASK_UPDATE_GOLDEN=1 writes it anew.
inline void porownajZWzorcem(const QString &tekst, const char *nazwa)
{
    // The macro has to be a string literal, because it is joined to the slash by literal
    // concatenation; without it the function is not compiled at all.
    const QString sciezka = QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QString::fromLatin1(nazwa) + QStringLiteral(".txt");
    QFile f(sciezka);
    // Only the presence of the variable counts, whatever its value. In this mode nothing is
    // compared, so the run passes once the file can be written.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
        f.write(tekst.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << sciezka.toStdString();
}
#endif

// On a failure the text expression is evaluated a second time for the message, so pass a variable
// rather than a call that prints again.
#define EXPECT_HAS(text, part) EXPECT_TRUE((text).contains(part)) << "missing: " << QString(part).toStdString() << "\n" << (text).toStdString()
#define EXPECT_HASNT(text, part) EXPECT_FALSE((text).contains(part)) << "present: " << QString(part).toStdString() << "\n" << (text).toStdString()

class PTDRozchTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Ownership moves to the global in the next line; this plain pointer is kept for the
        // helpers and is good only until TearDown clears the global.
        reg = r.get();
        SetGlobalRegAccess(std::move(r));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        // The templates go into the factory that printer was built on, so drukuj finds them by
        // their number.
        DodajWzorcePTDRozch(factory);
        UstawSrodowiskoPTDRozch(db(), &clock);
        // A process-wide value, set here and again in TearDown, so a test that changes the paper
        // width does not pass it on to the next one.
        sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 57;
        tekst("Ajent", "Nazwa", "Stacja Paliw Ajent sp. z o.o.");
        tekst("Ajent", "Adres", "ul. Krakowska 1, 30-002 Kraków");
        tekst("Ajent", "NIP", "6760000000");
        tekst("Ajent", "Telefon", "12 345 67 89");
        tekst("Ajent", "BankKonto", "11 1020 0000 0000 0000 0000 0001");
        tekst("Dokumenty", "Miasto", "Kraków");
        stacja();
    }
    void TearDown() override
    {
        // The printouts let go of the database and the clock first, the configuration is closed
        // before its session is dropped, and the manager is unhooked before Done. The base comes
        // last because it owns the database the others use. CloseConfigFiles also runs for tests
        // that never called konfiguracja.
        UstawSrodowiskoPTDRozch(QSqlDatabase(), nullptr);
        sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 57;
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    // The value is read as UTF-8 because it may hold Polish letters, while section and name are
    // plain Latin-1 keys. A failed ASSERT leaves only this helper: the test is marked as failed,
    // but the caller goes on.
    void tekst(const char *sekcja, const char *nazwa, const char *wartosc)
    {
        ASSERT_TRUE(reg->WriteString(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), QString::fromUtf8(wartosc)));
    }
    void flaga(const char *sekcja, const char *nazwa, bool wartosc)
    {
        ASSERT_TRUE(reg->WriteBool(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), wartosc));
    }
    void liczba(const char *sekcja, const char *nazwa, int wartosc)
    {
        ASSERT_TRUE(reg->WriteInteger(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), wartosc));
    }

    // The seller blocks read through the configuration object, as at a
    // station (the dispenser owner's block is read only so).
    void konfiguracja()
    {
        // The key and the configuration opened below must have the same name. SetUp does not do
        // this, so a test that needs the configuration object calls it itself.
        ASSERT_TRUE(reg->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
    }

    // The station's own FAKTURA.IMA and FAKTURA.TOK (template 4's files) in
    // the template folder, written in its code page.
    void writeTemplate(const QString &ima, const QString &tok)
    {
        // ASSERT_TRUE returns from the lambda only, so a failure on the first file does not keep
        // the second from being written.
        const auto zapisz = [this](const char *name, const QString &text) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        };
        zapisz("FAKTURA.IMA", ima);
        zapisz("FAKTURA.TOK", tok);
    }

    // The print file of template 'id' as text (CR LF as LF); 'kod' the
    // engine's answer.
    QString drukuj(quint16 id, const sales::TPTDRozchParams &p, int *kod = nullptr)
    {
        // The printer takes a non-const pointer, so it gets a copy and the caller's parameters
        // stay as they were.
        sales::TPTDRozchParams rec = p;
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // Without this a refused print would hand back the text of the previous one; now it gives
        // an empty string.
        QFile::remove(file);
        const int r = printer.PrintToFile(id, &rec, file, QString());
        // A caller that passes kod judges the answer itself, which is how a refusal is tested;
        // without it any answer but 0 fails the test.
        if (kod)
            *kod = r;
        else
            EXPECT_EQ(r, 0) << "template " << id;
        QFile f(file);
        QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }
    QString drukuj(quint16 id, qint32 dokID, qint32 rodzajKopii = 0)
    {
        sales::TPTDRozchParams p;
        p.DokID = dokID;
        p.RodzajKopii = rodzajKopii;
        return drukuj(id, p);
    }

    // The station every printout test starts from.
    void stacja()
    {
        // Goods 10 have two lots, bought at 500 and 510. Goods 13 have three: 301 and 302 share
        // one receipt line at 3000 a piece, and 401 was bought by the carton at 37206. As miaryzal
        // makes a carton 12 pieces, that is 37206 / 12 = 3100.5 a piece, not a whole number.
        exec(QStringLiteral(
            "insert into uzytkownik (id, aktywny, imie, nazwisko) values (3, 1, 'Anna', 'Nowak');"
            "insert into miary (id, nazwa) values (1, 'l'), (2, 'szt'), (3, 'karton');"
            "insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 3, 2, 12);"
            "insert into poztow (id, aktywny, nazwa, typpoztow, indtow, sww, jednsprzedid) values "
            "(10, 1, 'Olej napędowy ON', 1, 'ON', '19.20.26', 1), (11, 1, 'Kawa latte', 2, 'KAWA-L', null, 2), "
            "(12, 1, 'Zestaw naprawczy do opon bezdętkowych z kompresorem i uszczelniaczem 12V', 2, 'ZESTAW-1', null, 2), "
            "(13, 1, 'Olej silnikowy 5W30', 2, 'OLEJ-5W', '19.20.29', 2);"
            "insert into gtu (poztowid, gtu1, gtu10, gtu12) values (13, 1, 1, 1);"
            "insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (2, 1, 'Przelew', 2);"
            "insert into waluta (walutaid, nazwa, skrot) values (2, 'Euro', 'EUR');"
            "insert into kontrahent (id, aktywny, nazwa, nip, miejscowosc, kodpoczt, ulicanumer, poczta, typkontrah, opcje) "
            "values (20, 1, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', 'Polna 3', null, 0, 0), "
            "(21, 1, 'Flota Zewnętrzna S.A.', '1234563218', 'Warszawa', '00-950', 'Długa 5', null, 8, 0), "
            "(22, 1, 'Centrala Kos sp. j.', '9542751000', 'Wieliczka', '32-020', 'Rynek 1', 'Wieliczka', 0, 0), "
            "(23, 1, 'Faktor S.A.', '1130000000', 'Łódź', '90-001', 'Zielona 2', null, 0, 256);"
            // Purchase receipts the goods were bought on, and their lots.
            "insert into nagldokprzych (id, nrdok) values (1, 'PZ 1/24'), (2, 'PZ2/24'), (3, 'PZ3/24'), (4, 'PZ4/24');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, jedzakupuid) values "
            "(11, 1, 10, 500, 1), (21, 2, 10, 510, 1), (31, 3, 13, 3000, 2), (41, 4, 13, 37206, 3);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 11), (201, 10, 21), (301, 13, 31), "
            "(302, 13, 31), (401, 13, 41);"));
    }

    TRegAccess *reg = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Must stand before printer, which is built with its address; members are destroyed in reverse
    // order, so the factory also outlives the printer.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(12, 0))};
};

} // namespace vask::printouts::test
