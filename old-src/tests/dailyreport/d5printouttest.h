#pragma once

// Shared by the tests of the daily report's companion printouts: the day's
// rows, the first daily report generated over them, a template folder of
// the test's own, the printout read back as text and its golden file.

#include "dailyreport/printouts/d5bilrozch.h"
#include "dailyreport/printouts/d5fisksource.h"
#include "dailyreport/printouts/d5litsource.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

class D5PrintoutTest : public StationDatabaseTest
{
protected:
    // The day's rows, readings 1 and 2 among them.
    virtual const char *Dzien() const = 0;

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        dailyreport::RegisterWydrukD5Lit();
        dailyreport::RegisterWydrukD5Fisk();
        dailyreport::RegisterWydrukBilRozch();
        exec(QString::fromUtf8(Dzien()));
        ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    }

    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The printout of report 1 as text, today's date made a placeholder.
    QString Drukuj(quint16 szablon, const QString &pierwszy = {}, const QString &ostatni = {})
    {
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = 1;
        p.FirstReportNumber = pierwszy;
        p.LastReportNumber = ostatni;
        p.Sesja = db();
        QString blad;
        const auto t = dailyreport::TekstSzablonuD5(p, szablon, &blad);
        EXPECT_TRUE(t.has_value()) << blad.toStdString();
        return t.value_or(QString()).replace(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                              QStringLiteral("DD.MM.RRRR"));
    }

    // The text against the golden file (rewritten with VASK_UPDATE_GOLDEN=1).
    static void JakWzorzec(const QString &tekst, const QString &plik)
    {
        const QString sciezka = QStringLiteral(VASK_D5_GOLDEN "/") + plik;
        QFile f(sciezka);
        if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
            f.write(tekst.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
        EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << sciezka.toStdString();
    }

    // A station's own layout 'nazwa'.IMA/.TOK: every field 30 wide, left.
    void Uklad(const char *nazwa, const QList<int> &pola, const QList<int> &bloki, const char *ima)
    {
        QByteArray tok;
        for (int n : pola)
            tok += "F " + QByteArray::number(n) + " 30 L\r\n";
        for (int n : bloki)
            tok += "B " + QByteArray::number(n) + "\r\n";
        for (const auto &[rozsz, text] : {std::pair{".TOK", tok}, std::pair{".IMA", QByteArray(ima).replace("\n", "\r\n")}}) {
            QFile f(dir.filePath(QString::fromLatin1(nazwa) + QString::fromLatin1(rozsz)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
    }

    QTemporaryDir dir;
};

} // namespace vask::test
