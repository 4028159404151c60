/*
 * Points the process-wide settings, config files, paths, session, clock and print factory at
 * members of the fixture, so that a receipt can be printed from a real database without a printer.
 * A template request runs from the printer into the recording factory, which notes it and then
 * either returns a planted error or lets the base class build the real template. A file sent to
 * print reaches the recording print factory, which reads the text before the file may be erased.
 * Because that state is global and partly points into the fixture, TearDown has to undo it before
 * the members are destroyed.
 */
#pragma once

// A station with one shop receipt (PZ, kind 5) from a supplier and one PN
// (kind 19), the receipt printouts built into a factory that notes every
// template it is asked for with the record it was given, and a print
// factory that keeps every printed file's text.

#include "purchases/receipts/wydrukdokprzych.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "fuel/pndruk.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/vorbenk.h"
#include "printouts/pz.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vask::purchases::test {

// Which template was asked for with which record: the id, the document,
// the duplicate (84: preview) flag and, for 33 to 35, the template in the record.
struct TWywolanieWzorca
{
    quint16 Id = 0;
    qint32 DokID = 0;
    // -1 means that the record carried no such flag. A request for template 185 keeps it, so a
    // test can tell "no flag" from a flag of 0.
    qint32 Duplikat = -1;
    qint32 Szablon = 0;
    bool operator==(const TWywolanieWzorca &) const = default;
};

// Lets gtest print readable values when a comparison of recorded calls fails.
inline std::ostream &operator<<(std::ostream &os, const TWywolanieWzorca &w)
{
    return os << "{" << w.Id << ", " << w.DokID << ", " << w.Duplikat << ", " << w.Szablon << "}";
}

class NotujacaFabryka : public TTemplateFactory
{
public:
    // The id decides which record type Context.Record is cast to, and the cast is unchecked, so an
    // id and its record type must stay paired here. An id outside the three branches is noted with
    // the defaults and its record is not touched.
    quint16 GetObjectsForTemplate(quint16 id, const TPrintTempContext &context, TTemplateTokens *&tokens,
                                  TTextFileLines *&image, TPrintSource *&source) override
    {
        TWywolanieWzorca w{id};
        if (id >= printouts::WydrukPZ1 && id <= printouts::WydrukPZ3) {
            const auto *p = static_cast<const printouts::TParamWydrukuPZ *>(context.Record);
            w = {id, p->ID, p->Duplikat, p->SzablonID};
        } else if (id == 185) {
            w.DokID = static_cast<const fuel::TWydrukPNParams *>(context.Record)->ID;
        } else if (id == WydrukKorektyPZ) {
            const auto *p = static_cast<const TParamWydrukuKorPZ *>(context.Record);
            w.DokID = p->ID;
            w.Duplikat = p->Podglad;
        }
        // Noted before the error lookup, so a request that is made to fail still appears in the
        // list.
        Wywolania.push_back(w);
        // The planted answer is returned without calling the base class, so tokens, image and
        // source stay as the caller passed them.
        if (const auto b = Bledy.find(id); b != Bledy.end())
            return b->second;
        return TTemplateFactory::GetObjectsForTemplate(id, context, tokens, image, source);
    }

    std::vector<TWywolanieWzorca> Wywolania;
    std::map<quint16, quint16> Bledy; // the answer of a template that fails
};

class NotujacyDruk : public IPrintFactory
{
public:
    struct TWydruk
    {
        QString Drukarka, Tytul, Tekst;
        int Kopie = 0;
    };
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        QFile f(fileName);
        // A file that can't be opened is recorded with an empty text, the same as an empty file.
        // The bytes are decoded as Windows-1250 so that Polish letters compare correctly.
        const QString tekst = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        f.close();
        // Three neighbouring fields are strings, so swapping two of them would still compile; keep
        // the order printer, title, text, copies.
        Wydruki.push_back({printerName, title, tekst, copies});
        if (erase)
            QFile::remove(fileName);
        return true;
    }
    std::vector<TWydruk> Wydruki;
};

class WydrukPrzychTest : public vask::test::StationDatabaseTest
{
protected:
    static constexpr qint32 kPZ = 1;
    static constexpr qint32 kPN = 2;

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // checked before the database is used.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Taken before the move, because reg gives up the object on the next line and the settings
        // below are still written through it.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[ident, value] : {std::pair{"Nazwa", "Stacja Kos"}, std::pair{"Adres", "Polna 3, 30-001 Kraków"},
                                           std::pair{"NIP", "123-456-78-90"}})
            ASSERT_TRUE(global->WriteString(QStringLiteral("Ajent"), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków")));
        // The SERV key is created and the settings session set before the config files are opened
        // under that same name.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        printouts::SetPZSession(db());
        printouts::SetPZClock(&clock);
        printouts::DodajWzorcePZ(fabryka);
        // Remembered before it is replaced, so that TearDown can put the earlier factory back.
        poprzedniDruk = PrintFactory();
        SetPrintFactory(&druk);

        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Mazur", .NIP = "5260250274", .Miejscowosc = "Płock",
                                         .KodPoczt = "09-400", .UlicaNumer = "Chemików 7"});
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Olej silnikowy 5W30", .IndTow = "OS530", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 4, .Nazwa = "Płyn do spryskiwaczy", .IndTow = "PS5", .TypPozTow = 2});
        exec(QStringLiteral(
            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak');"
            "insert into miary (id, nazwaskr) values (2, 'szt'), (3, 'kart');"
            "insert into magazyny (id, nazwa) values (3, 'Sklep');"
            "insert into nagldokprzych (id, typdok, nrdok, data, kontrahid, uzytkownikid, typtransakcji, odbiorcadok,"
            " standokumentu) values"
            " (1, 5, 'PZ/12/2026', '2026-03-06 10:00', 5, 4, 'D', 'WZ/77/2026', 4),"
            " (2, 19, 'PN/3/2026', '2026-03-06 11:00', 0, 4, 'MP', 'INW/1', 4);"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto,"
            " vatprocent, vatsymbol, cenasprzed, jedsprzid, jedzakupuid) values"
            " (1, 1, 3, 1, 12, 12, 1850, 222, 2300, 1, 2999, 2, 2),"
            " (2, 1, 4, 2, 2, 24, 3000, 60, 800, 2, 399, 2, 3),"
            " (3, 2, 4, 1, 5, 5, 250, 12.5, 800, 2, 399, 2, 2);"
            "insert into pozmag (id, poztowid, pozdokprzychid, magazynid, iloscpoczatkowa) values"
            " (3, 3, 1, 3, 12), (4, 4, 2, 3, 24), (5, 4, 3, 3, 5)"));
    }
    void TearDown() override
    {
        SetPrintFactory(poprzedniDruk);
        printouts::SetPZSession(QSqlDatabase());
        printouts::SetPZClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    // With false the environment has no printer. It holds a pointer to the fixture's printer, so
    // it must not outlive the test.
    TSrodowiskoWydrukuPrzych srodowisko(bool zDrukarka = true)
    {
        return {zDrukarka ? &drukarka : nullptr, QStringLiteral("RAPORTY"), dir.filePath(QStringLiteral("podglady")), db()};
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    NotujacaFabryka fabryka;
    // Declared after the factory it points to, so it is also destroyed first.
    TTemplatePrinter drukarka{&fabryka};
    NotujacyDruk druk;
    IPrintFactory *poprzedniDruk = nullptr;
    // One day after the documents' date, so a print date can't be mistaken for a document date.
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(8, 0))};
};

} // namespace vask::purchases::test
