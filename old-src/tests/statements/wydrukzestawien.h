#pragma once

// The print layer of the statements' printout tests: the global settings
// with the agent "Stacja Paliw Zdrój s.c." and the city, the record layer on
// the test's database, the configuration files of station "SERV", the print
// manager over a template folder of the test's own, and Jan Kowalski logged
// in; the printout of a template as text and its golden file.

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace vask::statements {

class WydrukZestawienTestowy
{
public:
    // Call with ASSERT_NO_FATAL_FAILURE.
    void start(const QSqlDatabase &db)
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Paliw Zdrój s.c."}, std::tuple{"Ajent", "NIP", "123-456-78-90"},
              std::tuple{"Ajent", "Adres", "ul. Długa 1, 30-002 Kraków"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        TRecUzytkownikDesc zalogowany;
        zalogowany.ID = 8;
        zalogowany.Imie = QStringLiteral("Jan");
        zalogowany.Nazwisko = QStringLiteral("Kowalski");
        SetUzytkownikDesc(zalogowany);
    }

    void stop()
    {
        ClearUzytkownikDesc();
        DonePrintManager();
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
    }

    // The printout of template 'id', today's date made a placeholder.
    static std::string wydruk(quint16 id, void *opcje)
    {
        TTemplatePrinter *printer = TemplatePrinter();
        if (!printer)
            return "no printer";
        QString plik;
        const int wynik = printer->PrintToFile(id, opcje, plik, QString());
        QFile f(plik);
        if (wynik != 0 || !f.open(QIODevice::ReadOnly))
            return "result " + std::to_string(wynik) + ": " + printer->LastError().toStdString();
        const QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
        f.close();
        f.remove();
        return QString(tekst)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("DD.MM.RRRR"))
            .toStdString();
    }

    // The text against its golden file; VASK_UPDATE_GOLDEN writes it.
    static void jakWzorzec(const std::string &tekst, const QString &sciezka)
    {
        QFile f(sciezka);
        if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
            f.write(QByteArray::fromStdString(tekst));
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
        EXPECT_EQ(tekst, f.readAll().toStdString()) << sciezka.toStdString();
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
};

} // namespace vask::statements
