#pragma once

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/multisessionfixture.h"
#include "db/sql/sqlquery.h"
#include "devices/cards/flotaklient.h"
#include "support/manualclock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace vask::test {

// The head office's processing of the command table, on a thread and a
// connection of its own. It runs one pass over the open commands each time
// the client waits on the test's clock (so nothing depends on timing): a
// start it accepts gets an operation row in state 1 with an authorisation
// number, a confirmation or cancellation moves its operation on. It answers
// with 'rezultat' after 'poIluKrokach' passes, or never.
class FlotaSymulator
{
public:
    explicit FlotaSymulator(TestDatabase &centrala) : m_centrala(centrala)
    {
        m_watek = std::thread([this] { petla(); });
    }
    ~FlotaSymulator()
    {
        {
            std::lock_guard l(m_lock);
            m_koniec = true;
        }
        m_cv.notify_all();
        m_watek.join();
    }

    int rezultat = 1;
    int poIluKrokach = 0;
    bool nigdy = false;
    qint32 kontrahentID = 7;
    QString nrAutoryz = QStringLiteral("A7001");

    // One pass, run on the simulator's thread; returns when it is done.
    void krok()
    {
        std::unique_lock l(m_lock);
        const int cel = ++m_zlecone;
        m_cv.notify_all();
        m_cv.wait(l, [&] { return m_zrobione >= cel; });
    }
    int kroki() const { return m_zrobione; }

private:
    void petla()
    {
        QSqlDatabase db;
        for (;;) {
            std::unique_lock l(m_lock);
            m_cv.wait(l, [&] { return m_koniec || m_zlecone > m_zrobione; });
            if (m_koniec)
                break;
            if (!db.isOpen())
                db = m_centrala.openConnection(QStringLiteral("flota_symulator"));
            przebieg(db);
            ++m_zrobione;
            m_cv.notify_all();
        }
        // The connection belongs to this thread: it goes with it.
        if (db.isOpen()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("flota_symulator"));
        }
    }

    void przebieg(const QSqlDatabase &db)
    {
        if (nigdy || m_zrobione < poIluKrokach)
            return;
        db::SqlQuery q(db, QStringLiteral("select id, nrkarty, kwota, operacja, stacjaid, dataop, flota_operacje_id "
                                          "from flota_rozkazy where rezultat = 0 and zakonczony = 0 order by id"));
        q.run();
        while (q.next()) {
            const qint32 id = qint32(q.integer(QStringLiteral("id")));
            const int op = int(q.integer(QStringLiteral("operacja")));
            qint32 opID = qint32(q.integer(QStringLiteral("flota_operacje_id")));
            if (rezultat == 1 && (op == 1 || op == 8)) {
                db::SqlQuery i(db, QStringLiteral("insert into flota_operacje (id, nrkarty, operacja, stacjaid, dataop, "
                                                  "nrautoryz, kwotaautoryz, kontrahentid) values (0, :k, 1, :s, :d, "
                                                  ":n, :kw, :kh) returning id"));
                i.bind(QStringLiteral(":k"), q.text(QStringLiteral("nrkarty")))
                    .bind(QStringLiteral(":s"), qint32(q.integer(QStringLiteral("stacjaid"))))
                    .bind(QStringLiteral(":d"), q.dateTime(QStringLiteral("dataop")))
                    .bind(QStringLiteral(":n"), nrAutoryz)
                    .bind(QStringLiteral(":kw"), q.currency(QStringLiteral("kwota")))
                    .bind(QStringLiteral(":kh"), kontrahentID);
                i.run();
                i.next();
                opID = qint32(i.integer(0));
            } else if (rezultat == 1 && (op == 2 || op == 4)) {
                db::SqlQuery u(db, QStringLiteral("update flota_operacje set operacja = :op, kwotaautoryz = "
                                                  "case when :op = 2 then :kw else kwotaautoryz end where id = :id"));
                u.bind(QStringLiteral(":op"), op).bind(QStringLiteral(":kw"), q.currency(QStringLiteral("kwota")));
                u.bind(QStringLiteral(":id"), opID);
                u.run();
            }
            db::SqlQuery a(db, QStringLiteral("update flota_rozkazy set rezultat = :r, flota_operacje_id = :o "
                                              "where id = :id"));
            a.bind(QStringLiteral(":r"), rezultat).bind(QStringLiteral(":o"), opID).bind(QStringLiteral(":id"), id);
            a.run();
        }
    }

    TestDatabase &m_centrala;
    std::thread m_watek;
    std::mutex m_lock;
    std::condition_variable m_cv;
    int m_zlecone = 0;
    int m_zrobione = 0;
    bool m_koniec = false;
};

// A station (number 5, workstation 3) and a head office with the fleet
// client on a manual clock that starts at the machine's time (the rows the
// head office stamps with its own clock stay comparable), the simulator
// stepping on every wait.
class FlotaTest : public MultiSessionTest
{
protected:
    void SetUp() override
    {
        MultiSessionTest::SetUp();
        devices::UstawDlugoscNrKartyFlotowej(16);
        TRegAccess glob(std::make_shared<FixedSession>(db()));
        glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        ASSERT_TRUE(glob.WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 5));
        TRegAccess ws(std::make_shared<FixedSession>(db()));
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false);
        ASSERT_TRUE(ws.WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 3));
        sym = std::make_unique<FlotaSymulator>(*headOffice);
        clock.onWait = [this](int) { sym->krok(); };
    }
    void TearDown() override
    {
        clock.onWait = {};
        klientObj.reset();
        sym.reset();
        devices::UstawDlugoscNrKartyFlotowej(16);
        MultiSessionTest::TearDown();
    }

    static devices::TFlotaPinKlucz klucz()
    {
        return *devices::TFlotaPinKlucz::ZTekstu(QStringLiteral("QWERTZUIOP;2,7,11,14;3,0,9,5"));
    }

    devices::TdmVxlFlotaKlientDM &klient(bool zKluczem = true)
    {
        if (!klientObj) {
            devices::TFlotaKlientSrodowisko env;
            env.sesje.clock = &clock;
            env.profilLokalny = QStringLiteral("Default");
            if (zKluczem)
                env.kluczPIN = klucz();
            else
                env.kluczPIN = devices::TFlotaPinKlucz{}; // no valid key
            env.uzytkownikID = [] { return 42; };
            env.http = http;
            klientObj = std::make_unique<devices::TdmVxlFlotaKlientDM>(std::move(env));
        }
        return *klientObj;
    }

    std::string ho(const QString &sql) { return test::rowsOf(headOffice->db(), sql); }
    std::string ho(const char *sql) { return ho(QString::fromUtf8(sql)); }
    void hoExec(const QString &sql)
    {
        db::SqlQuery q(headOffice->db());
        ASSERT_TRUE(q.exec(sql)) << q.error().message.toStdString();
    }
    // Head-office master data: a customer with its fleet account, a vehicle
    // (81) or driver (80) of it and an active identifier with 'kod'.
    void klientCentrali(qint32 kontrahentID, qint32 opcje, int kredyt = 1000, int wykorzystany = 0, int flotaOn = 1)
    {
        hoExec(QStringLiteral("insert into kontrahenth (kontrahenthid, kontrahentid, nazwa, opcje) values "
                              "(0, %1, 'Firma %1', %2)")
                   .arg(kontrahentID)
                   .arg(opcje));
        hoExec(QStringLiteral("insert into flota_konto values (%1, %2, %3, %4)")
                   .arg(kontrahentID)
                   .arg(kredyt)
                   .arg(wykorzystany)
                   .arg(flotaOn));
    }
    void pojazdCentrali(qint32 autoID, qint32 kontrahentID, const QString &kod, const QString &pin = QString(),
                        int dokkas = 1)
    {
        db::SqlQuery a(headOffice->db(), QStringLiteral("insert into autoh (autohid, autoid, kontrahentid, nrrej, pin, "
                                                        "dokkas) values (0, :a, :k, 'WX 100', :p, :d)"));
        a.bind(QStringLiteral(":a"), autoID).bind(QStringLiteral(":k"), kontrahentID).bind(QStringLiteral(":p"), pin);
        a.bind(QStringLiteral(":d"), dokkas);
        ASSERT_EXEC(a);
        identyfikator(autoID * 10, 81, autoID, kod);
    }
    void kierowcaCentrali(qint32 kierowcaID, qint32 kontrahentID, const QString &kod, const QString &pin = QString())
    {
        db::SqlQuery a(headOffice->db(),
                       QStringLiteral("insert into kierowcah (kierowcahid, kierowcaid, kontrahentid, imie, nazwisko, "
                                      "pin, dokkas) values (0, :a, :k, 'Jan', 'Nowak', :p, 1)"));
        a.bind(QStringLiteral(":a"), kierowcaID).bind(QStringLiteral(":k"), kontrahentID).bind(QStringLiteral(":p"), pin);
        ASSERT_EXEC(a);
        identyfikator(kierowcaID * 10 + 1, 80, kierowcaID, kod);
    }
    void identyfikator(qint32 id, int tableID, qint32 recID, const QString &kod, const QString &emb = QString())
    {
        db::SqlQuery k(headOffice->db(), QStringLiteral("insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, "
                                                        "tableid, recid, kod, kod_emb) values (0, :i, :t, :r, :k, :e)"));
        k.bind(QStringLiteral(":i"), id).bind(QStringLiteral(":t"), tableID).bind(QStringLiteral(":r"), recID);
        k.bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":e"), emb);
        ASSERT_EXEC(k);
    }
    // An operation of this station in state 'stan', 'minut' minutes old by
    // the test's clock.
    qint32 operacja(const QString &karta, int stan, int minut, int kwota = 50, qint32 kontrahentID = 7)
    {
        db::SqlQuery i(headOffice->db(),
                       QStringLiteral("insert into flota_operacje (id, nrkarty, operacja, stacjaid, dataop, nrautoryz, "
                                      "kwotaautoryz, kontrahentid) values (0, :k, :o, 5, :d, 'N1', :kw, :kh) "
                                      "returning id"));
        i.bind(QStringLiteral(":k"), karta).bind(QStringLiteral(":o"), stan);
        i.bind(QStringLiteral(":d"), clock.now().addSecs(-60 * minut));
        i.bind(QStringLiteral(":kw"), kwota).bind(QStringLiteral(":kh"), kontrahentID);
        i.run();
        i.next();
        return qint32(i.integer(0));
    }

    ManualClock clock{QDateTime::currentDateTime()};
    std::unique_ptr<FlotaSymulator> sym;
    std::unique_ptr<devices::TdmVxlFlotaKlientDM> klientObj;
    net::IHttpClient *http = nullptr;
};

} // namespace vask::test
