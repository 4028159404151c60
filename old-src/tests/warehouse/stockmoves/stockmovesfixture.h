/*
 * Builds a small station database around each test and hands out modules wired to it. SetUp fills
 * in the rate, articles and batches; srodowisko() gathers the session, lock manager, clock and
 * recording callbacks, and modul() adds the scripted dialogs. A test queues its dialog answers
 * beforehand, while messages, prints and stocktaking calls are kept as strings to compare
 * afterwards. The environment holds pointers into the fixture, so a module must not outlive its
 * test.
 */
#pragma once

// A tiny station for the stock movements: VAT 23 %, the shop store 1 of the
// starter data, articles 1 and 3 of the station and 2 of owner 7 with one
// batch each, and a module whose dialogs are scripted.

#include "warehouse/stockmoves/modkorstmag.h"

#include "db/records/odapoztow.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QStringList>

#include <deque>
#include <gtest/gtest.h>

namespace vask::warehouse::test {

// The parsed result is dereferenced unchecked, so the text must be a valid decimal such as "14.6".
inline Currency Q(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// Answers in the order the module asks; what is not scripted cancels.
struct SkryptUI : IKorStMagUI
{
    std::deque<qint32> artykuly;
    std::deque<Currency> ilosci;
    // A price script changes the dialog's data in place, and its return value tells whether the
    // dialog was accepted.
    std::deque<std::function<bool(TKorStMagCenyDane &)>> ceny;
    bool odpowiedz = true;
    QString plik;
    QStringList komunikaty;     // "caption: text"
    int czekaj = 0;             // the waiting window's balance
    // Runs inside Informacja once the text is noted, so a test can act between a message and the
    // module's next step.
    std::function<void(const QString &)> przyKomunikacie;

    qint32 WybierzArtykul(qint32, bool &edytuj) override
    {
        edytuj = true;
        if (artykuly.empty())
            return 0;
        const qint32 a = artykuly.front();
        artykuly.pop_front();
        return a;
    }
    bool EdytujIlosc(const TKorPoz &, Currency &MaByc) override
    {
        if (ilosci.empty())
            return false;
        MaByc = ilosci.front();
        ilosci.pop_front();
        return true;
    }
    bool EdytujCeny(TKorStMagCenyDane &d) override
    {
        if (ceny.empty())
            return false;
        // Copied out before pop_front(), which destroys the queued function; calling through a
        // reference to it afterwards would use a dead object.
        auto f = ceny.front();
        ceny.pop_front();
        return f(d);
    }
    bool WpiszPrzyczyne(QString &t) override
    {
        // Blanks on both sides, so a stored reason shows whether it was trimmed.
        t = QStringLiteral("  spis z natury  ");
        return true;
    }
    QString WybierzPlik(const QString &) override { return plik; }
    void Informacja(const QString &text, const QString &caption) override
    {
        komunikaty << caption + QStringLiteral(": ") + text;
        if (przyKomunikacie)
            przyKomunikacie(text);
    }
    bool Pytanie(const QString &text, const QString &caption) override
    {
        // A question is marked "? " and a message ": ", so both kinds share one list in the order
        // they came and can still be told apart.
        komunikaty << caption + QStringLiteral("? ") + text;
        return odpowiedz;
    }
    // Back at 0 once each shown window has been hidden again.
    void PokazCzekaj(bool w) override { czekaj += w ? 1 : -1; }
    void Odswiez() override {}
};

class StockMovesTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Reset here and again in TearDown, so that no numbering settings pass from one test to
        // the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        // The rate is in hundredths of a percent, and artykul() refers to it by id 91.
        vask::test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        artykul(1, "Woda 0,5", "5901234123457", 250, 100);
        artykul(2, "Olej silnikowy", "5900000000022", 4500, 2000);
        artykul(3, "Baton", "5900000000039", 300, 0);
        exec("update poztow set wlascicielid = 7 where id = 2");
        partia(9011, 1, "10", 1, 250);
        partia(9012, 2, "4", 1, 4500);
        // Stock is kept twice, in the batches and as totals on the goods row. partia() writes only
        // the batch, so the totals 10 and 4 and the batch ids are set here to agree with it.
        // Article 3 stays without stock.
        exec("update poztow set stanaktglob = 10, stanaktmagsp = 10, pozmagid = 9011 where id = 1;"
             "update poztow set stanaktglob = 4, stanaktmagsp = 4, pozmagid = 9012 where id = 2");
    }
    void TearDown() override
    {
        manager.Done();
        db::ResetDokNrSettings();
    }

    // Prices come in hundredths, 250 being 2,50. The barcode is written both on the goods row and
    // as a code row that points back to the article.
    void artykul(qint32 id, const char *nazwa, const char *kod, qint32 cena, qint64 cenaZakupuGr)
    {
        vask::test::addGoods(db(), {.ID = id, .Nazwa = QString::fromUtf8(nazwa), .KodKresk = QString::fromLatin1(kod),
                                    .CenaSprzedazy = cena, .CenaZakupu = Currency::fromInt(cenaZakupuGr),
                                    .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 2});
        vask::test::addCode(db(), {.TableID = 2, .RecID = id, .KodKresk = QString::fromLatin1(kod)});
    }
    // dzien is a day of January 2026, so a batch with a smaller day is older, and batches made
    // here predate the clock's 5 March.
    void partia(qint32 id, qint32 towar, const char *ilosc, int dzien, qint32 cena)
    {
        vask::test::addBatch(db(), {.ID = id, .PozTowId = towar, .Ilosc = Q(ilosc),
                                    .DataPowstania = QDateTime(QDate(2026, 1, dzien), QTime(8, 0)), .MagazynId = 1,
                                    .CenaSprzedazy = cena, .JedSprzedId = 1});
    }

    TKorStMagSrodowisko srodowisko()
    {
        TKorStMagSrodowisko s;
        s.Sesja = db();
        s.Blokady = &manager;
        s.TerminalID = 1;
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        s.KasaID = [] { return 5; };
        // Nothing is printed: template, code and variant are noted and success is reported.
        s.Drukuj = [this](const fuel::TWydrukDokumentu &d, QString &) {
            wydruki << QStringLiteral("%1 %2 %3").arg(d.Szablon).arg(d.Kod).arg(d.Wariant);
            return true;
        };
        s.PNZerowaCenaZakupu = true;
        s.Remanent = [this](qint32 partia, qint32 nagl, Currency ilosc) {
            remanent << QStringLiteral("%1 %2 %3").arg(partia).arg(nagl).arg(ilosc.toDecimalString(0));
        };
        return s;
    }
    std::unique_ptr<TModKorStMag> modul()
    {
        auto m = std::make_unique<TModKorStMag>(srodowisko());
        m->Uruchom();
        m->SetUI(&ui);
        m->NrDecyzji = QStringLiteral("PROT/7");
        return m;
    }
    // A position as the dialogs would leave it.
    void pozycja(TModKorStMag &m, qint32 towar, const char *maByc)
    {
        m.Dodaj(m.NowaPozycja(towar, Q(maByc)));
    }

    vask::test::ManualClock clock;
    db::TOraDBManager manager;
    SkryptUI ui;
    QStringList wydruki;
    QStringList remanent;
};

} // namespace vask::warehouse::test
