#pragma once

// A station with delivery notes to be invoiced: payment forms 1 cash,
// 2 credit transfer, 3 card (all offered on invoices); goods 11 fuel "ON",
// 10 an article, 16 an article subject to split payment; customers 5 (credit
// form 2, 14 days), 6 (cash form 1), 7 (an individual, FIRMA 4). Notes and
// their positions are written with fixed high IDs so that rows the module
// inserts never meet them.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "contractors/veloxflota.h"
#include "db/storage/doknrgen.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/dmfakturwz.h"
#include "sales/zapnagltr.h"
#include "fakekorektarozch.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

#include <functional>
#include <memory>

namespace vask::test {

class ZapisPrompt : public Prompt
{
public:
    ZapisPrompt() { m_old = setPrompt(this); }
    ~ZapisPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons buttons) override
    {
        ikony << icon;
        teksty << caption + QStringLiteral(": ") + text;
        if (buttons & Prompt::Yes)
            return tak ? Prompt::Yes : Prompt::No;
        return Prompt::Ok;
    }
    bool tak = true; // the answer to Yes/No questions
    QList<Prompt::Icon> ikony;
    QStringList teksty;

private:
    Prompt *m_old = nullptr;
};

class FakeWidok : public invoicing::TFakturWZWidok
{
public:
    qint32 WybierzKontrahenta() override { return kontrahent; }
    int WybierzTypWZ() override
    {
        ++pytania;
        return typ;
    }
    bool PokazEdytor(invoicing::TdmFakturWZ &m, bool podglad) override
    {
        ++edytory;
        return edytor ? edytor(m, podglad) : false;
    }
    qint32 kontrahent = 0;
    int typ = -1;
    int pytania = 0;
    int edytory = 0;
    std::function<bool(invoicing::TdmFakturWZ &, bool)> edytor;
};

class FakeDruk : public invoicing::TFakturWZDruk
{
public:
    int DrukujSzablon(quint16 szablon, qint32 dokID, int kopie, const QString &tytul) override
    {
        wydruki << QStringLiteral("%1:%2:%3:%4").arg(szablon).arg(dokID).arg(kopie).arg(tytul);
        return kod;
    }
    bool DrukujKsef(qint32 dokID, QString &) override
    {
        ksef << dokID;
        return true;
    }
    QString PowodBledu() const override { return powod; }
    QStringList wydruki;
    QList<qint32> ksef;
    int kod = 0;
    QString powod;
};

class FakeFisk : public devices::TFiskRestManager
{
public:
    bool NeedToBeFiscalizedDoc(qint32, qint32, qint32) override { return fiskalizuj; }
    bool PrintOutReceiptByNDRID(int id, bool, devices::TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                bool) override
    {
        paragony << id;
        TaskStatus = status;
        ErrorMessage = status == TaskFinished ? QString() : QStringLiteral("Brak papieru");
        return status == TaskFinished;
    }
    bool fiskalizuj = false;
    devices::TFiskRestTaskStatus status = TaskFinished;
    QList<int> paragony;
};

class FakturWZTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        QFile::remove(GetLogFolder() + QStringLiteral("FakturyZPar.log"));
        db::ResetDokNrSettings();
        contractors::WyczyscPrzelacznikiVeloxFlota();
        m_korekty = invoicing::SetKorektaRozchFabryka([this](int, const QSqlDatabase &s) {
            return std::make_unique<FakeKorektaRozch>(s, clock.now());
        });
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1, .TypPar = 2});
        addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2, .TypPar = 2});
        addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 4, .TypPar = 2});
        addPaymentForm(db(), {.ID = 4, .Nazwa = "Bon", .Typ = 64});
        addGoods(db(), {.ID = 10, .Nazwa = "Kawa", .CenaSprzedazy = 999, .TypPozTow = 2});
        addGoods(db(), {.ID = 11, .Nazwa = "ON", .CenaSprzedazy = 600, .TypPozTow = 1, .DecNum = 2});
        addGoods(db(), {.ID = 16, .Nazwa = "Stal", .CenaSprzedazy = 100, .TypPozTow = 2, .SplitPayment = 1});
        addContractor(db(), {.ID = 5, .Nazwa = "Firma A sp. z o.o.", .NazwaSkr = "FirmaA", .NIP = "1234563218",
                             .TerminPl = 14, .FormaPl = 2, .KodKraju = "PL"});
        addContractor(db(), {.ID = 6, .Nazwa = "Firma B", .NazwaSkr = "FirmaB", .NIP = "5260250274", .FormaPl = 1,
                             .KodKraju = "PL"});
        addContractor(db(), {.ID = 7, .Nazwa = "Jan Kowalski", .NazwaSkr = "Kowalski", .TerminPl = 7, .FormaPl = 2,
                             .Firma = 4, .KodKraju = "PL"});
        exec(QStringLiteral("insert into auto (id, nrrej, kontrahid, grupafaktid) values "
                            "(31, 'KR 3333', 5, 3), (32, 'KR 7777', 5, 7), (33, 'KR 0000', 5, null)"));
    }
    void TearDown() override
    {
        invoicing::SetKorektaRozchFabryka(std::move(m_korekty));
        modul.reset();
        db::ResetDokNrSettings();
        contractors::WyczyscPrzelacznikiVeloxFlota();
        m_log.reset();
        StationDatabaseTest::TearDown();
    }

    invoicing::TFakturWZSrodowisko srodowisko()
    {
        invoicing::TFakturWZSrodowisko s;
        s.GlownaSesja = db();
        s.Parametry = database().params();
        s.Zegar = &clock;
        s.Widok = &widok;
        s.Druk = &druk;
        s.Fisk = &fisk;
        s.VeloxFlotaWlaczona = false;
        s.FakturowacNaStacji = false;
        s.DoCentraliWZTylkoKontrahVeloxFlota = false;
        s.UzytkownikID = 1;
        s.KasaID = 1;
        return s;
    }
    invoicing::TdmFakturWZ &utworz()
    {
        modul = std::make_unique<invoicing::TdmFakturWZ>(srodowisko());
        return *modul;
    }

    // A delivery note: 'stan' its state bits, dated on 'data' ("2024-03-04 10:00").
    void wz(int id, int kontrah, const char *data, int stan = 0, int autoId = 0)
    {
        const auto nrRej = db::SqlQuery::scalar(db(), QStringLiteral("select nrrej from auto where id = :id"),
                                                {{QStringLiteral(":id"), autoId}});
        addSalesHeader(db(), {.ID = id, .TypDok = 3, .NrDok = QStringLiteral("WZ %1").arg(id), .Data = DT(data),
                              .KontrahID = kontrah, .KontrahNazwa = QStringLiteral("K%1").arg(kontrah),
                              .StanDokumentu = stan, .IdAuto = autoId,
                              .NumerRej = nrRej ? nrRej->toString() : QString()});
    }
    // A position: 'ilosc' as stored (hundredths of a litre for fuel), prices in grosze.
    void poz(int id, int wzId, int tow, const char *ilosc, int cena, int cenaPrzed = -1, int rabat = 0, int vat = 2300)
    {
        if (cenaPrzed < 0)
            cenaPrzed = cena;
        exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, "
                            "vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, kwota, jedsprzedid, "
                            "poztransakcid, dodid, dotyczypozid) "
                            "select %1, %2, coalesce((select max(lp) from pozdokrozch where nagldokrozchid = %2), 0) + 1, "
                            "%3, t.nazwa, %4, %8, 1, %5, %6, 0, %7, "
                            "round(case when t.typpoztow = 1 then %4 * %5 / 100.0 else %4 * %5 end), 1, 0, 0, 0 "
                            "from poztow t where t.id = %3")
                 .arg(id).arg(wzId).arg(tow).arg(QLatin1String(ilosc)).arg(cena).arg(cenaPrzed).arg(rabat).arg(vat));
        exec(QStringLiteral("update nagldokrozch set razemwartosc = (select sum(kwota) from pozdokrozch where "
                            "nagldokrozchid = %1) where id = %1").arg(wzId));
    }
    // A payment row of a document, the amount in the currency's main unit.
    void fpl(int dokId, int forma, const char *kwota)
    {
        addDocumentPayment(db(), {.DokID = dokId, .TableDok = 18, .FormaPlID = forma, .Kwota = C(kwota)});
    }
    // A correction of a note through the test engine: the new price before
    // discount of every position, in grosze.
    void korekta(int wzId, int cenaPrzed)
    {
        FakeKorektaRozch k(db(), clock.now());
        k.KorygujDok(wzId, false);
        for (auto &p : k.vtPozKorekty)
            p.CenaPo = Currency::fromInt(cenaPrzed).dividedBy(Currency::fromInt(100));
        k.ZapiszKorekte(false);
    }

    // A credit invoice in preparation from one note of 10 l of fuel.
    qint32 faktura(int kontrah, int wzId, int stan = 0)
    {
        wz(wzId, kontrah, "2024-03-01 10:00", stan);
        poz(wzId + 10000, wzId, 11, "1000", 600);
        {
            invoicing::TdmFakturWZ m(srodowisko());
            m.FakturujKontrah({kontrah}, true, QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        }
        const QList<qint32> l = ids(QStringLiteral("select max(id) from nagldokrozch where typdok = 1 and kontrahid = %1")
                                        .arg(kontrah));
        return l.value(0);
    }

    QList<qint32> ids(const QString &sql)
    {
        QList<qint32> l;
        db::SqlQuery q(db(), sql);
        if (!q.exec())
            ADD_FAILURE() << q.error().message.toStdString();
        while (q.next())
            l << qint32(q.integer(0));
        return l;
    }
    QString logFakturyZPar()
    {
        QFile f(GetLogFolder() + QStringLiteral("FakturyZPar.log"));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42))};
    FakeWidok widok;
    FakeDruk druk;
    FakeFisk fisk;
    ZapisPrompt pytania;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<invoicing::TdmFakturWZ> modul;

private:
    std::unique_ptr<ScopedLogState> m_log;
    invoicing::TKorektaRozchFabryka m_korekty;
};

// An invoice of the module opened for editing, and reading on its session.
class FakturWZEdycjaTest : public FakturWZTest
{
protected:
    // A credit invoice for customer 5 opened for editing, without the window.
    invoicing::TdmFakturWZ &otworz()
    {
        invoicing::TdmFakturWZ &m = utworz();
        widok.edytor = [this](invoicing::TdmFakturWZ &f, bool) {
            m_id = f.quFaktura().ID;
            return true;
        };
        m.NowaFaktura(5);
        m.OtworzDoEdycji(m_id);
        return m;
    }
    void dodaj(invoicing::TdmFakturWZ &m, qint32 wzId, const invoicing::TWalutaFV &w = {})
    {
        ASSERT_TRUE(m.UstawBiezacyWZ(wzId)) << wzId;
        m.DodajWZ(w);
    }
    void usun(invoicing::TdmFakturWZ &m, qint32 wzId)
    {
        ASSERT_TRUE(m.UstawBiezacyFakWZ(wzId)) << wzId;
        m.UsunWZ();
    }
    std::string pozycje(invoicing::TdmFakturWZ &m)
    {
        return rowsOn(m, QStringLiteral("select lp, poztowid, ilosc, cenajed, cenajednprzedrabatem, kwota from pozdokrozch "
                                        "where nagldokrozchid = %1 order by lp").arg(m_id));
    }
    std::string rowsOn(invoicing::TdmFakturWZ &m, const QString &sql)
    {
        db::SqlQuery q(m.OraSession(), sql);
        if (!q.exec())
            return "error: " + q.error().message.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.isNull(i) ? QStringLiteral("null") : q.text(i));
            out << c.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    qint32 m_id = 0;
};

} // namespace vask::test
