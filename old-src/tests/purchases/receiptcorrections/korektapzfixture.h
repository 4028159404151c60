/*
 * Builds the station that the receipt correction tests share, and stands in for what surrounds the
 * engines: clock, message boxes, head office and printer. SetUp fills the test database from the
 * VAT rate and goods down to the batches, so a test only adds what it is about through the row
 * helpers. The engines get their surroundings from srodowisko() or srodowiskoCeny(), whose
 * callbacks write into the fixture's own members, where tests read them back. Those callbacks and
 * pointers refer to the fixture, so whatever is built on them has to be gone before TearDown
 * releases the settings.
 */
#pragma once

// A station with one goods receipt to return from: receipt 100 "PZ/1/2026"
// of 2026-12-01 with line 200 of 10 x "Mleko" (2.50 zł, batches 300 of 6 and
// 301 of 4, both selling at 4.00) and line 201 of 1000 l "ON" (5.00 zł a
// litre, batch 302 selling at 6.49). VAT 91 is 23 %. Every box is recorded
// and answered from a queue (Yes when it runs dry).

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "db/records/odadokprzych.h"
#include "db/storage/doknrgen.h"
#include "fuel/centraladokumentow.h"
#include "invoicing/modyfikacjadok.h"
#include "purchases/receiptcorrections/korektacenypz.h"
#include "purchases/receiptcorrections/korektapz.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QStringList>

#include <deque>
#include <memory>

namespace vask::purchases::test {

using vask::test::C;

// Installs itself as the global prompt for as long as it lives and puts the former one back, so
// two of them must be destroyed in reverse order of creation.
class RecordingPrompt : public Prompt
{
public:
    RecordingPrompt() { m_old = setPrompt(this); }
    ~RecordingPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon icon, const QString &caption, const QString &text,
                           StandardButtons) override
    {
        texts << text;
        captions << caption;
        icons << icon;
        // A test that queues nothing confirms every question, so a refusal has to be queued as No.
        if (answers.empty())
            return Yes;
        const StandardButton a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts, captions;
    QList<Icon> icons;
    std::deque<StandardButton> answers;

private:
    Prompt *m_old = nullptr;
};

// The head office answering one result and keeping what it was sent.
class FakeCentrala : public fuel::ICentralaDokumentow
{
public:
    // Always answers Wolny: 'wynik' steers only ZapiszIlosc.
    Wynik SprawdzNrWZ(const QString &) override { return Wolny; }
    Wynik ZapiszIlosc(const QString &nr, Currency litry) override
    {
        // The number and the litres with two decimals, recorded even when 'wynik' is set to
        // another result.
        zapisy << nr + QLatin1Char(' ') + litry.toDecimalString(2);
        return wynik;
    }
    Wynik wynik = Wolny;
    QStringList zapisy;
};

// Derived fixtures call this SetUp first and this TearDown last, since their own rows and objects
// rest on the station built here.
class KorektaPZTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // "Now" for whatever takes its time from this clock; the limits expected in the tests,
        // such as 30 days back being 10 November, are counted from it.
        clock.setNow(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
        logState = std::make_unique<ScopedLogState>(&clock);
        // Both resets run here and again in TearDown, so settings one test has changed do not
        // reach the next.
        db::ResetDokNrSettings();
        invoicing::ResetModyfikacjaDokSettings();
        // The settings work on the test database, so db() has to be ready by now.
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The rate is given in hundredths of a percent: 2300 is 23 %.
        vask::test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (2, 'szt'), (3, 'l')"));
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Mleko", .CenaSprzedazy = 400, .JednZakupuID = 2,
                                    .JednSprzedID = 2, .VATID = 91, .StanAktGlob = C("10")});
        // Fuel is stocked in hundredths of a litre, so 100000 is 1000 l; selling prices are in
        // grosze, so 649 is 6.49.
        vask::test::addGoods(db(), {.ID = 4, .Nazwa = "ON", .CenaSprzedazy = 649, .JednZakupuID = 3,
                                    .JednSprzedID = 3, .VATID = 91, .TypPozTow = 1, .StanAktGlob = C("100000")});
        // addGoods was given only the global stock; the stock per warehouse is made equal to it.
        exec(QStringLiteral("update poztow set stanaktmagsp = stanaktglob"));
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Mleczarnia"});
        przyjecie(100, QStringLiteral("PZ/1/2026"), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        // Unit prices are in grosze and line values in zlotys: 10 x 2.50 = 25 here, and 1000 l x
        // 5.00 = 5000 for the fuel.
        linia(200, 3, 1, "10", "250", "25", "10", 400);
        linia(201, 4, 2, "100000", "500", "5000", "1000", 649);
        // The batches of a line add up to its quantity: 6 + 4 = 10.
        partia(300, 3, 200, "6", 400);
        partia(301, 3, 200, "4", 400);
        partia(302, 4, 201, "100000", 649);
    }
    void TearDown() override
    {
        reg.reset();
        db::ResetDokNrSettings();
        invoicing::ResetModyfikacjaDokSettings();
        logState.reset();
    }

    void przyjecie(qint32 id, const QString &nr, const QDateTime &data, const QString &typTrans = QStringLiteral("C"),
                   qint32 stan = 4, const QString &transDesc = {})
    {
        db::TRecNaglDokPrzych h;
        h.ID = id;
        h.NrDok = nr;
        // Date and time are stored in two separate fields, both taken from 'data'.
        h.Data = db::DateTimeToData(data);
        h.Czas = db::DateTimeToCzas(data);
        // Contractor 5 has to exist already; SetUp adds it before the first receipt.
        h.KontrahID = 5;
        h.TypDok = 5;
        h.StanDokumentu = stan;
        h.TypTransakcji = typTrans;
        h.TransDesc = transDesc;
        h.OdbiorcaDok = QStringLiteral("WZ/77");
        vask::test::insertRow(db(), db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), h);
    }
    // Ilosc and IloscSprz as stored (hundredths for fuel), IloscPoK in litres.
    void linia(qint32 id, qint32 towar, qint16 lp, const char *ilosc, const char *cenaJed, const char *zakupNetto,
               const char *iloscPoK, qint32 cenaSprzed, qint32 naglowek = 100)
    {
        db::TRecPozDokPrzych l;
        l.ID = id;
        l.NaglDokPrzychID = naglowek;
        l.PozTowID = towar;
        l.Lp = lp;
        l.Ilosc = l.IloscSprz = C(ilosc);
        l.CenaJed = C(cenaJed);
        l.VatProcent = 2300;
        l.VatSymbol = 1;
        l.VatID = 91;
        // Only goods 4 is treated as fuel and gets the litre (unit 3); other goods get the piece.
        l.JedZakupuID = l.JedSprzID = towar == 4 ? 3 : 2;
        l.CenaSprzed = cenaSprzed;
        l.ZakupNetto = C(zakupNetto);
        l.IloscPoK = l.IloscPoKSprz = C(iloscPoK);
        vask::test::insertRow(db(), db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), l);
    }
    // The parameter 'linia' hides the method of the same name in here.
    void partia(qint32 id, qint32 towar, qint32 linia, const char *ilosc, qint32 cena,
                const QDateTime &waznosc = {})
    {
        vask::test::addBatch(db(), {.ID = id, .PozTowId = towar, .PozDokPrzychId = linia, .Ilosc = C(ilosc),
                                    .DataPowstania = QDateTime(QDate(2026, 12, 1), QTime(9, 0)), .MagazynId = 1,
                                    .CenaSprzedazy = cena, .JedSprzedId = towar == 4 ? 3 : 2});
        // Without a valid date the batch keeps whatever expiry addBatch gave it.
        if (waznosc.isValid()) {
            db::SqlQuery q(db(), QStringLiteral("update pozmag set datawaznosci = :d where id = :id"));
            q.bind(QStringLiteral(":d"), waznosc).bind(QStringLiteral(":id"), id).run();
        }
    }

    // A sale line of the document position 'id' taking 'ilosc' (as stored)
    // from the batch.
    void sprzedaz(qint32 id, qint32 partia, qint32 towar, const char *ilosc, const QDateTime &data,
                  const QString &typTrans = {})
    {
        // The transaction line, the sales position and the link to the batch share one id, so it
        // must be unique among the sales of a test.
        vask::test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = towar, .Data = data, .TypDok = 12,
                                              .PozMagID = partia, .Ilosc = C(ilosc), .TypTransakcji = typTrans});
        vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = towar, .Ilosc = C(ilosc)});
        db::SqlQuery q(db(), QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc)"
                                            " values (:id, :m, :t, :q)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":m"), partia).bind(QStringLiteral(":t"), id)
            .bind(QStringLiteral(":q"), C(ilosc)).run();
    }

    // Holds raw pointers to 'reg' and 'clock', and its callbacks capture the fixture.
    TKorPZSrodowisko srodowisko()
    {
        TKorPZSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        s.UzytkownikID = 7;
        // Hands out the fixture's own fake, so a test can set its result before a save and read
        // what it was sent afterwards.
        s.Centrala = [this] { return &centrala; };
        s.Drukuj = [this](qint32 id) { wydruki << id; };
        return s;
    }
    // The price correction's: its printouts recorded, answered with 'kod'.
    TKorektaCenyPZSrodowisko srodowiskoCeny(const int *kod = nullptr)
    {
        TKorektaCenyPZSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        s.UzytkownikID = 7;
        // 'kod' is read at each printout, so a test can change the answer between two of them, and
        // its variable must outlive the engine. Null means 0.
        s.Drukuj = [this, kod](qint32 id) {
            wydruki << id;
            return kod ? *kod : 0;
        };
        return s;
    }
    std::unique_ptr<TKorPZ> silnik()
    {
        return std::make_unique<TKorPZ>(db(), srodowisko());
    }
    // 'typ' is not derived from 'towar': a fuel return has to pass it, or it goes in with 2.
    static TPozKorPZ zwrot(qint32 linia, qint32 partia, qint32 towar, const char *ilosc, qint32 typ = 2)
    {
        TPozKorPZ p;
        p.PozDokPrzychID = linia;
        p.PozMagID = partia;
        p.PozTowID = towar;
        p.Ilosc = C(ilosc);
        p.TypPozTow = typ;
        p.PozTowNazwa = towar == 4 ? QStringLiteral("ON") : QStringLiteral("Mleko");
        return p;
    }
    // What a save left in the correction tables, empty when nothing.
    std::string slady()
    {
        // The result is one string of seven counts, so an untouched station gives seven zeros.
        // Rows made by sprzedaz() count in poztrpozmag too.
        return rows("select (select count(*) from nagldokrozch) || ' ' || (select count(*) from pozdokrozch) || ' '"
                    " || (select count(*) from poztrsprz) || ' ' || (select count(*) from poztrpozmag) || ' '"
                    " || (select count(*) from naglkorprzych) || ' ' || (select count(*) from pozkorprzych) || ' '"
                    " || (select count(*) from dodnagrozch)");
    }

    // Declared before 'logState', which points to it, because members are destroyed in reverse
    // order.
    vask::test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
    FakeCentrala centrala;
    QList<qint32> wydruki;
    RecordingPrompt boxes;
};

} // namespace vask::purchases::test
