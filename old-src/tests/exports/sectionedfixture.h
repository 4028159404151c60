#pragma once

// A bare station for the sectioned file's tests: the global settings at
// hand, a folder for files, the golden files, and the rows the sections read.

#include "exports/sectioned/sagesection.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/records/odadokprzych.h"
#include "db/records/odamiary.h"
#include "exports/common/pliktekstowy.h"
#include "sectionedcheck.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::exports::sectioned {

inline Currency C(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

inline QByteArray zGolden(const char *nazwa)
{
    QFile f(QStringLiteral(VASK_SECTIONED_GOLDEN "/") + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("brak pliku wzorcowego");
}

inline QByteArray zPliku(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline const QDateTime kOd(QDate(2024, 3, 5), QTime(6, 0));
inline const QDateTime kDo(QDate(2024, 3, 6), QTime(6, 0));
inline const QDateTime kWOkresie(QDate(2024, 3, 5), QTime(12, 0));
inline const QDateTime kPoOkresie(QDate(2024, 3, 7), QTime(12, 0));

// A bare station with the global settings at hand and a folder for files.
class SekcjeTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        env.db = db();
        env.reg = reg.get();
    }
    void TearDown() override { reg.reset(); }

    void ustaw(const QString &sekcja, const char *nazwa, const QString &wartosc)
    {
        ASSERT_TRUE(reg->WriteString(sekcja, QString::fromLatin1(nazwa), wartosc));
    }
    // The module's lines as it appends them, before the indentation pass.
    static QStringList linie(TSageSection &s)
    {
        QStringList l;
        s.slList = &l;
        s.Zapisz();
        return l;
    }
    qint32 forma(const char *nazwa, qint16 typ)
    {
        return test::addPaymentForm(db(), {.Nazwa = QString::fromUtf8(nazwa), .Typ = typ}).ID;
    }
    void jednostka(qint32 id, const char *skrot)
    {
        test::insertRow(db(), db::TMiaryDAccess::Desc(), QStringLiteral("miary"),
                        db::TRecMiary{.ID = id, .Aktywny = true, .Nazwa = QString::fromLatin1(skrot),
                                      .NazwaSkr = QString::fromLatin1(skrot), .WgWlasciciela = 0, .Kod = {}});
    }
    // A receipt line of the period, paid with 'formaID'.
    void liniaParagonu(const test::TransactionLine &l, qint32 formaID = 0)
    {
        const db::TRecPozTrSprz r = test::addTransactionLine(db(), l);
        if (formaID)
            exec(QStringLiteral("update poztrsprz set formapl = %1 where id = %2").arg(formaID).arg(r.ID));
    }

    std::unique_ptr<TRegAccess> reg;
    TSageSrodowisko env;
    QTemporaryDir katalog;
};

} // namespace vask::exports::sectioned
