/*
 * Fakes of the currency, bar warehouse and fiscal printing interfaces that need no database or
 * device. The journal is held through a shared pointer, so a test can read the order of calls
 * across several fakes and after the engine has let go of them. The currency fake also keeps the
 * positions it is given, the warehouse fake answers from fields the test sets, and the fiscal fake
 * can be told which tasks to fail.
 */
#pragma once

// Recording stand-ins of the modules the sales-document engine takes from
// other subsystems: each writes the calls it got into a shared journal.

#include "tills/dmwalutaobca.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "seams/warehouse/dmbarmagazyn.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

namespace vask::test {

class WalutaObcaFake : public cash::TdmWalutaObca
{
public:
    explicit WalutaObcaFake(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}
    // The document type is left as it was; id and positions start again.
    void Nowy() override { *m_log << QStringLiteral("Nowy"); m_dokID = 0; m_poz.clear(); }
    void SetOraSession(const QSqlDatabase &s) override { *m_log << QStringLiteral("SetOraSession ") + s.connectionName(); }
    void SetDokID(qint32 v) override { *m_log << QStringLiteral("DokID %1").arg(v); m_dokID = v; }
    qint32 DokID() const override { return m_dokID; }
    void SetTypDokID(qint32 v) override { *m_log << QStringLiteral("TypDokID %1").arg(v); m_typ = v; }
    qint32 TypDokID() const override { return m_typ; }
    void SetData(const QDateTime &) override { *m_log << QStringLiteral("Data"); }
    void SetKasaID(qint32 v) override { *m_log << QStringLiteral("KasaID %1").arg(v); }
    void WczytajWalutePrzych(bool) override { *m_log << QStringLiteral("WczytajWalutePrzych"); }
    void WczytajWaluteRozch(bool) override { *m_log << QStringLiteral("WczytajWaluteRozch"); }
    void ZapiszPrzychod() override { *m_log << QStringLiteral("ZapiszPrzychod"); }
    void ZapiszRozchod() override { *m_log << QStringLiteral("ZapiszRozchod"); }
    // Adds to the entry with the same currency, rate and document position, otherwise appends one:
    // 10 and then 5 of currency 2 at one rate for one position make a single entry of 15. The
    // journal gets a line either way.
    void DodajPozycje(qint32 w, Currency ilosc, Currency kurs, qint32 poz, bool) override
    {
        *m_log << QStringLiteral("DodajPozycje %1").arg(w);
        for (cash::TPozWaluty &p : m_poz) {
            if (p.WalutaID == w && p.Kurs == kurs && p.PozDokID == poz) {
                p.Ilosc += ilosc;
                return;
            }
        }
        m_poz << cash::TPozWaluty{w, ilosc, kurs, poz, {}, {}};
    }
    QList<cash::TPozWaluty> vtPozWaluty() const override { return m_poz; }

private:
    std::shared_ptr<QStringList> m_log;
    qint32 m_dokID = 0;
    qint32 m_typ = 0;
    QList<cash::TPozWaluty> m_poz;
};

// The three withdrawals by number or id are journaled. RozchodNeeded, ZapiszBarStany and
// ZdejmijZMagazynuApp leave no trace, so a journal cannot show whether they ran.
class BarMagazynFake : public warehouse::TdmBarMagazyn
{
public:
    explicit BarMagazynFake(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}
    void SetSession(const QSqlDatabase &s) override { *m_log << QStringLiteral("BarMagazyn.SetSession ") + s.connectionName(); }
    qint32 ZdejmijZMagazynuNrTr(qint32 nr) override
    {
        *m_log << QStringLiteral("ZdejmijZMagazynuNrTr %1").arg(nr);
        return 0;
    }
    qint32 ZdejmijZMagazynuNDRID(qint32 id) override
    {
        *m_log << QStringLiteral("ZdejmijZMagazynuNDRID %1").arg(id);
        return 0;
    }
    qint32 ZdejmijZMagazynuZwrotParID(qint32 id) override
    {
        *m_log << QStringLiteral("ZdejmijZMagazynuZwrotParID %1").arg(id);
        // Of the journaled withdrawals just the return can be given a result; the other two answer
        // 0.
        return m_wynikZwrotu;
    }
    QList<qint32> vtBrakiPozTow() const override { return m_braki; }
    bool RozchodNeeded(const QDateTime &) override { return false; }
    bool ZapiszBarStany() override { return false; }
    void ZdejmijZMagazynuApp(const QDateTime &) override {}
    QList<qint32> m_braki;
    qint32 m_wynikZwrotu = 0;

private:
    std::shared_ptr<QStringList> m_log;
};

// The fiscal devices service: every print task is written to the journal
// ("lines", "invoice <id>", "confirmation <id>", the lines indented below);
// the tasks whose numbers (from 1, over every instance made on the same
// journal) are in 'fail' end with status 3 and "Drukarka odrzuciła wydruk".
struct FiskRestJournal
{
    QStringList log;
    // Compared when a task runs, so a number has to be here before its task is printed.
    std::set<int> fail;
    int tasks = 0;
};

class FiskRestManagerFake : public devices::TFiskRestManager
{
public:
    explicit FiskRestManagerFake(std::shared_ptr<FiskRestJournal> journal) : m_journal(std::move(journal)) {}
    bool PrintOutSaleConfirmationByNDRID(int id, devices::TFiskRestTaskStatus &status, QString &error,
                                         bool wait) override
    {
        return task(QStringLiteral("confirmation %1").arg(id), wait, status, error);
    }
    bool PrintOutNoFiscalInvoiceByNDRID(int id, devices::TFiskRestTaskStatus &status, QString &error,
                                        bool wait) override
    {
        return task(QStringLiteral("invoice %1").arg(id), wait, status, error);
    }
    bool PrintOutNoFiscalLines(const QStringList &lines, devices::TFiskRestTaskStatus &status, QString &error,
                               bool wait) override
    {
        // The task goes first so that its heading stands above the indented lines; these are
        // written even when it fails.
        const bool ok = task(QStringLiteral("lines"), wait, status, error);
        for (const QString &line : lines)
            m_journal->log << QStringLiteral("  ") + line;
        return ok;
    }

private:
    bool task(const QString &what, bool wait, devices::TFiskRestTaskStatus &status, QString &error)
    {
        // Counting before use gives the first task number 1; the count lives in the journal, so a
        // second manager goes on from it.
        const int n = ++m_journal->tasks;
        const bool failed = m_journal->fail.count(n) != 0;
        // Task 2 for invoice 70, without waiting and in the fail set, reads "fisk 2 invoice 70
        // nowait failed".
        m_journal->log << QStringLiteral("fisk %1 %2%3%4")
                              .arg(n)
                              .arg(what, wait ? QString() : QStringLiteral(" nowait"),
                                   failed ? QStringLiteral(" failed") : QString());
        status = failed ? devices::TFiskRestTaskStatus::Canceled : TaskFinished;
        // Cleared on success, so the text of an earlier failure does not stay in the caller's
        // variable.
        error = failed ? QStringLiteral("Drukarka odrzuciła wydruk") : QString();
        return !failed;
    }
    std::shared_ptr<FiskRestJournal> m_journal;
};

} // namespace vask::test
