// A station as a new installation gets it, met the way its first user meets
// it: the rate window shows the rates in force, and an article and a service
// are made on the goods card and saved without a refusal.

#include "goods/card/kartapoztow.h"
#include "goods/dictionaries/ui/fvat.h"
#include "goods/dictionaries/ui/modstawkivat.h"

#include "../core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

class NewStationGoodsTest : public NewStationDatabaseTest
{
protected:
    void SetUp() override
    {
        NewStationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        modul = std::make_unique<TModulPozTow>(db(), TUstawieniaPozTow{});
    }

    qint32 idOf(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec() && q.next()) << sql.toStdString();
        return qint32(q.integer(0));
    }

    // A new item of the kind on a card of a station with the settings a new
    // installation has: a barcode and an index are obligatory.
    std::unique_ptr<TKartaPozTow> nowaKarta(qint16 typ)
    {
        auto k = std::make_unique<TKartaPozTow>(db(), *modul, TUstawieniaKarty{}, clock);
        k->Dialogi.PodajKodKreskowy = [this](QString &kod, qint32 &ilosc, bool &valid) {
            kod = nastepnyKod;
            ilosc = 1;
            valid = true;
            return true;
        };
        db::TRecPozTow r;
        r.TypPozTow = typ;
        r.Aktywny = true;
        k->SetData(r, true, true);
        return k;
    }

    // What the user does before "Zatwierdź": the texts, a group chosen in
    // the group chooser, one barcode made the leading one.
    void wypelnij(TKartaPozTow &k, const QString &nazwa, const QString &indeks, const QString &grupa,
                  const QString &kod)
    {
        k.Pola.Nazwa = nazwa;
        k.Pola.NazwaSkr = nazwa;
        k.Pola.Indeks = indeks;
        k.UstawGrupe(idOf(QStringLiteral("select dzialid from grupypoztow where nazwa = '%1'").arg(grupa)),
                     idOf(QStringLiteral("select id from grupypoztow where nazwa = '%1'").arg(grupa)));
        nastepnyKod = kod;
        k.DodajKod();
        k.UstawKodWiodacyZWiersza(0);
    }

    std::string zapisana(qint32 id)
    {
        return rows(QStringLiteral(
                        "select p.nazwa, p.typpoztow, v.symbol, v.wartosc, m.nazwaskr, g.nazwa, p.kodkresk, p.indtow, "
                        "(select count(*) from kodkreskowy k where k.tableid = 2 and k.recid = p.id) "
                        "from poztow p join vat v on v.id = p.vatid join miary m on m.id = p.jednsprzedid "
                        "join grupypoztow g on g.id = p.grupaid where p.id = %1")
                        .arg(id));
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    std::unique_ptr<TModulPozTow> modul;
    QString nastepnyKod;
};

} // namespace

TEST_F(NewStationGoodsTest, TheRateWindowShowsTheRatesInForceAndAddsNothing)
{
    ScriptedPrompt prompt;
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    const std::string before = rows("select id, symbol, wartosc, aktywna from vat order by id");
    {
        TModStawkiVAT module(manager, db());
        ASSERT_TRUE(module.Run());
        TFVat *w = module.Okno();
        ASSERT_NE(w, nullptr);
        QStringList shown;
        for (int r = 0; r < w->model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << w->model->data(w->model->index(r, c)).toString();
            shown << cells.join(QLatin1Char(' ')).trimmed();
        }
        EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(),
                  "* A 23,00 | * B 8,00 | * C 5,00 | * D 0,00 | * E(ZW) 0,00 | F 0,00 | G 0,00 | * NP 0,00");
        w->acCloseExecute();
        EXPECT_EQ(module.Okno(), nullptr);
    }
    manager.Done();
    EXPECT_EQ(rows("select id, symbol, wartosc, aktywna from vat order by id"), before);
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('|')).toStdString();
}

// The card offers the unit "sztuka" and rate A at 23 % by itself; with a
// group, an index and a barcode the item passes every check and is saved.
TEST_F(NewStationGoodsTest, AnArticleAndAServiceAreSavedWithTheStartersUnitsRatesAndGroups)
{
    ScriptedPrompt prompt;
    auto artykul = nowaKarta(2);
    EXPECT_EQ(artykul->NazwaJednostki(artykul->Pola.JedSprzID), QStringLiteral("sztuka"));
    QStringList stawki;
    for (const TVatPozycja &v : artykul->StawkiVAT())
        stawki << v.Opis;
    EXPECT_EQ(stawki.join(QLatin1Char('|')).toStdString(), "A - 23,00%|B - 8,00%|C - 5,00%|D - 0,00%|E -  ZW|NP - 0,00%");
    EXPECT_EQ(artykul->Pola.VATID, idOf(QStringLiteral("select id from vat where symbol = 1 and wartosc = 2300")));
    wypelnij(*artykul, QStringLiteral("Woda mineralna 0,5 l"), QStringLiteral("1001"), QStringLiteral("Artykuły"),
             QStringLiteral("5900000000041"));
    ASSERT_TRUE(artykul->Zatwierdz()) << prompt.texts.join(QLatin1Char('|')).toStdString();
    db::TRecPozTow rec = artykul->Rekord();
    ASSERT_TRUE(modul->ZapiszPozycje(rec, true, false)) << prompt.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(rec.ID, 0);
    EXPECT_EQ(zapisana(rec.ID), "Woda mineralna 0,5 l 2 1 2300 szt. Artykuły 5900000000041 1001 1");

    // A service in its own unit.
    auto usluga = nowaKarta(8);
    qint32 usl = 0;
    for (const TSlownikPozycja &j : usluga->JednostkiSprzedazy())
        if (j.NazwaSkr == QStringLiteral("usł."))
            usl = j.ID;
    ASSERT_NE(usl, 0);
    usluga->ZmianaJedSprz(usl);
    wypelnij(*usluga, QStringLiteral("Mycie podwozia"), QStringLiteral("2001"), QStringLiteral("Usługi"),
             QStringLiteral("2000000000015"));
    ASSERT_TRUE(usluga->Zatwierdz()) << prompt.texts.join(QLatin1Char('|')).toStdString();
    rec = usluga->Rekord();
    ASSERT_TRUE(modul->ZapiszPozycje(rec, true, false)) << prompt.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zapisana(rec.ID), "Mycie podwozia 8 1 2300 usł. Usługi 2000000000015 2001 1");
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('|')).toStdString();
}
