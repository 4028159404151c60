#pragma once

// A station for the late fiscalisation: the browser's settings scopes and
// print manager, a clock on 2024-03-05, template 90 printing the transaction
// number it got, and builders of receipts and sales documents with their
// sale-transaction headers.

#include "browserfixture.h"
#include "core/settings/logoper.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "goods/card/dmedpoztow.h"
#include "support/manualclock.h"

#include <stdexcept>

namespace vask::invoicing::test {

// Template 90 prints "PAR <transaction number>".
class ParagonSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    bool SetParams(void *record) override
    {
        m_text = QStringLiteral("PAR %1").arg(static_cast<goods::TParamWydrukuDok *>(record)->ID);
        return true;
    }
    void GetField(TFieldToken &token) override { token.SetString(m_text); }

private:
    QString m_text;
};

// Records the receipts and invoices sent and answers 'answer' (10 done).
class SendingFisk : public devices::TFiskRestManager
{
public:
    using devices::TFiskRestManager::TFiskRestManager;
    bool PrintOutReceiptByNrTr(int nr, bool cards, devices::TFiskRestTaskStatus &status, QString &error,
                               bool wait) override
    {
        return odpowiedz(QStringLiteral("NrTr %1 %2 %3").arg(nr).arg(cards).arg(wait), status, error);
    }
    bool PrintOutReceiptByNDRID(int id, bool cards, devices::TFiskRestTaskStatus &status, QString &error,
                                bool wait) override
    {
        return odpowiedz(QStringLiteral("NDRID %1 %2 %3").arg(id).arg(cards).arg(wait), status, error);
    }
    bool PrintOutInvoiceByNDRID(int id, devices::TFiskRestTaskStatus &status, QString &error, bool wait) override
    {
        return odpowiedz(QStringLiteral("FV %1 %2").arg(id).arg(wait), status, error);
    }
    QStringList calls;
    int answer = 10;
    QString errorText;
    // Not empty: the call raises with this text, as a service gone away may.
    QString raises;

private:
    bool odpowiedz(const QString &call, devices::TFiskRestTaskStatus &status, QString &error)
    {
        calls << call;
        if (!raises.isEmpty())
            throw std::runtime_error(raises.toStdString());
        status = devices::TFiskRestTaskStatus(answer);
        error = errorText;
        return answer == 10;
    }
};

class FiskDokRTest : public BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPrintTemp(90, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                 TTemplateTokens *&tokens) {
            s = new ParagonSource(id, c.Printer);
            LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), s, image, tokens);
            return quint16(0);
        });
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        setRights(97, 0x3);
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Karta", .Typ = 4});
        vask::test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Czek", .Typ = 8});
    }
    void TearDown() override
    {
        SetOperLog(nullptr);
        BrowserTest::TearDown();
    }

    struct Naglowek
    {
        int NaglTrID = 0;
        QString Drukarka{};
        int Fisk = 0;
        int FiskError = 0;
        QString NrParagonu{};   // none: NULL
        QString NrParZewn{};
    };
    void naglowek(const Naglowek &n)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data, kontrahid, fiscdevnr, fisk, fiskerror, "
                                 "nrparzewn) values (:id, :nr, localtimestamp, 1, :dev, :f, :fe, :zewn)"));
        q.bind(QStringLiteral(":id"), n.NaglTrID).bind(QStringLiteral(":nr"), n.NrParagonu);
        q.bind(QStringLiteral(":dev"), n.Drukarka).bind(QStringLiteral(":f"), n.Fisk);
        q.bind(QStringLiteral(":fe"), n.FiskError).bind(QStringLiteral(":zewn"), n.NrParZewn);
        ASSERT_EXEC(q);
    }
    // A line of a till transaction with its position (Kwota in hundredths).
    void linia(int id, int numer, int typ, const QString &data, int kwota, int naglTrID, int dokWtorny = 0)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral("insert into poztrsprz (id, numer, data, typdok, typtransakcji, dokwtornyid) "
                                 "values (:id, :n, cast(:d as timestamp), :t, 'A', :w)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":n"), numer).bind(QStringLiteral(":d"), data);
        q.bind(QStringLiteral(":t"), typ).bind(QStringLiteral(":w"), dokWtorny);
        ASSERT_EXEC(q);
        pozycja(id, 0, id, naglTrID, kwota);
    }
    void pozycja(int id, int dokId, int trId, int naglTrID, int kwota)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, nagltrid, poztownazwa, kwota) "
                                 "values (:id, nullif(:dok, 0), nullif(:tr, 0), nullif(:n, 0), 'Towar', :k)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":dok"), dokId).bind(QStringLiteral(":tr"), trId);
        q.bind(QStringLiteral(":n"), naglTrID).bind(QStringLiteral(":k"), kwota);
        ASSERT_EXEC(q);
    }
    struct Dokument
    {
        int ID = 0;
        int TypDok = 1;
        QString NrDok{};
        int NrTransakcji = 0;
        QString Data = QStringLiteral("2024-03-05 09:00");
        int Kwota = 0;          // hundredths, one position
        int NaglTrID = 0;       // the position's header
        int PlatnikID = 0;
        int DotyczyTypDok = 0;
        int StanDokumentu = 0;
    };
    void dokument(const Dokument &d)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, typtransakcji, nrtransakcji, kontrahid, platnikid, "
            "dotyczytypdok, standokumentu) values (:id, :t, :nr, cast(:d as timestamp), 'B', :tr, 1, nullif(:p, 0), :dt, "
            ":s)"));
        q.bind(QStringLiteral(":id"), d.ID).bind(QStringLiteral(":t"), d.TypDok).bind(QStringLiteral(":nr"), d.NrDok);
        q.bind(QStringLiteral(":d"), d.Data).bind(QStringLiteral(":tr"), d.NrTransakcji);
        q.bind(QStringLiteral(":p"), d.PlatnikID).bind(QStringLiteral(":dt"), d.DotyczyTypDok);
        q.bind(QStringLiteral(":s"), d.StanDokumentu);
        ASSERT_EXEC(q);
        pozycja(d.ID * 100, d.ID, 0, d.NaglTrID, d.Kwota);
    }
    void platnosc(int dokId, int tableDok, int forma)
    {
        vask::test::addDocumentPayment(db(), {.DokID = dokId, .TableDok = tableDok, .FormaPlID = forma,
                                              .Kwota = Currency::fromInt(1)});
    }

    // The station of most tests: receipts 501 (P1, not fiscalised, paid in
    // cash, by card and cheque), 502 (P2, fiscalised, with invoice FV/20),
    // cancelled 503 (P1), 504 with an outside receipt number, 505 of last
    // week; invoice FV/10 (P3, fiscal problems, 100,00), delivery note WZ/11,
    // invoice FV/20 made from receipt 502 (not listed).
    void stacja()
    {
        naglowek({.NaglTrID = 100, .Drukarka = "P1"});
        linia(1, 501, 12, "2024-03-05 10:00", 1000, 100);
        linia(2, 501, 12, "2024-03-05 10:00", 230, 100);
        platnosc(100, 104, 1);
        platnosc(100, 104, 2);
        platnosc(100, 104, 3);
        naglowek({.NaglTrID = 200, .Drukarka = "P2", .Fisk = 1, .NrParagonu = "77"});
        linia(3, 502, 12, "2024-03-04 11:00", 500, 200, 20);
        naglowek({.NaglTrID = 300, .Drukarka = "P1"});
        linia(4, 503, 31, "2024-03-04 12:00", 700, 300);
        naglowek({.NaglTrID = 350, .Drukarka = "P2", .NrParZewn = "Z77"});
        linia(5, 504, 12, "2024-03-03 08:00", 300, 350);
        naglowek({.NaglTrID = 360, .Drukarka = "P1"});
        linia(6, 505, 12, "2024-02-27 08:00", 300, 360);
        naglowek({.NaglTrID = 400, .Drukarka = "P3", .FiskError = 1});
        dokument({.ID = 10, .TypDok = 1, .NrDok = "FV/10", .NrTransakcji = 601, .Data = "2024-03-05 09:00",
                  .Kwota = 10000, .NaglTrID = 400});
        platnosc(10, 18, 2);
        naglowek({.NaglTrID = 410, .Drukarka = "P3"});
        dokument({.ID = 11, .TypDok = 3, .NrDok = "WZ/11", .NrTransakcji = 602, .Data = "2024-03-04 09:00",
                  .Kwota = 2000, .NaglTrID = 410});
        dokument({.ID = 20, .TypDok = 1, .NrDok = "FV/20", .NrTransakcji = 603, .Data = "2024-03-04 11:05",
                  .Kwota = 500, .NaglTrID = 200, .PlatnikID = 2, .DotyczyTypDok = 12});
    }

    // Receipt 701 (header 700, P1) of one item with its goods, unit and cash
    // payment: the device service's payload can be built from it.
    void paragonZTowarem()
    {
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt');"
            "insert into poztow (id, nazwa, indtow, typpoztow, nazwaskr) values (50, 'Olej 5W30', 'OL', 2, 'Olej');"
            "insert into nagltr (nagltrid, kontrahid, fiscdevnr, fisk, fiskerror) values (700, 1, 'P1', 0, 0);"
            "insert into poztrsprz (id, numer, typdok, data, typtransakcji) values (70, 701, 12, '2024-03-05 13:00', 'A');"
            "insert into pozdokrozch (id, nagltrid, poztransakcid, poztowid, poztownazwa, ilosc, vatsymbol, cenajed, "
            "rabatproc, rabatwartosc, jedsprzedid, cenajednprzedrabatem, kwota) values "
            "(7000, 700, 70, 50, 'Olej 5W30', 1, 1, 4500, 0, 0, 1, 4500, 4500);"
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (7001, 700, 104, 1, 45, 0)"));
    }
    // The facade's settings of the workstation.
    void adresUslugi(const QString &url)
    {
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), url);
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
    }

    // The header's fiscal columns: "Fisk FiskError NrParagonu DataFisk".
    QString stanNaglowka(int naglTrID)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral("select fisk, fiskerror, nrparagonu, datafisk from nagltr where nagltrid = :id"));
        q.bind(QStringLiteral(":id"), naglTrID);
        q.run();
        if (!q.next())
            return QStringLiteral("<none>");
        return QStringLiteral("%1 %2 %3 %4")
            .arg(q.integer(0))
            .arg(q.integer(1))
            .arg(q.text(2), q.dateTime(3).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // The operations log: "category|place|old|new|description" per entry,
    // entries on lines of their own.
    std::string operlog()
    {
        db::SqlQuery q(db());
        q.run(QStringLiteral("select kategoria, gdzie, stara_wartosc, nowa_wartosc, opis from operlog order by data"));
        QStringList l;
        while (q.next())
            l << QStringList{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}.join(QLatin1Char('|'));
        return l.join(QLatin1Char('\n')).toStdString();
    }

    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    QueuePrompt prompt;
};

} // namespace vask::invoicing::test
