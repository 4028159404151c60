#include "cash/receivables/ui/fnalez.h"
#include "cash/receivables/ui/fdata.h"
#include "cash/receivables/ui/fnalezedit.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"

#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using cash::TfKNalezEdit;
using cash::TfNalez;
using cash::TfNalezEdit;

Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

void zdjecieNalez(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// ALFA owes 100.00 (FV/1, overdue) and 200.00 (FV/2, due later); BETA 70.00.
class NalezOknoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        zegar.setNow(QDate(2024, 3, 10), QTime(12, 30));
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip, logo, miejscowosc) values "
            "  (5, 1, 'Alfa sp. z o.o.', 'ALFA', '555', 'ZZ', 'Kraków'), (6, 1, 'Beta', 'BETA', '111', 'AA', 'Gdańsk'); "
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, razemwartosc, resztadozaplaty, standokumentu) values "
            "  (1, 1, 'FV/1', '2024-03-01', 5, 10000, 10000, 0), (2, 1, 'FV/2', '2024-03-02', 5, 20000, 20000, 0), "
            "  (4, 1, 'FV/4', '2024-03-04', 6, 7000, 7000, 0); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values (1, 1, 18, 7), (2, 2, 18, 30), (3, 4, 18, 30)"));
    }
    void TearDown() override
    {
        okno.reset();
        pool.reset();
        manager.Done();
        SetMainSettingsSession(nullptr);
        StationDatabaseTest::TearDown();
    }

    TfNalez &otworz(bool wyciagi = false)
    {
        EXPECT_TRUE(reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Wyciagi"), wyciagi));
        TfNalez::Opcje o;
        o.Sesja = db();
        o.Globalne = reg.get();
        o.Dane.Sesja = db();
        o.Dane.Pula = pool.get();
        o.Dane.Zegar = &zegar;
        o.Dane.Uzytkownik = [] {
            TRecUzytkownikDesc u;
            u.ID = 3;
            u.Uprawnienia[30] = 0x7;
            return u;
        };
        o.Dane.BiezacaKasa = [] { return 1; };
        okno = std::make_unique<TfNalez>(o);
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->PokazKNalezEdit = [this](TfKNalezEdit &d) {
            zaproponowano = d.Wplata().Kwota;
            d.edWplata->setAsCurrency(kwota);
            d.cbWystawKP->setChecked(kp);
            return true;
        };
        okno->PokazNalezEdit = [this](TfNalezEdit &d) {
            zaproponowano = d.Wplata().Kwota;
            d.edWplata->setAsCurrency(kwota);
            d.cbWystawKP->setChecked(kp);
            return true;
        };
        return *okno;
    }

    QString komorka(QStandardItemModel *m, int r, int c) { return m->index(r, c).data().toString(); }
    bool czerwony(QStandardItemModel *m, int r) { return m->item(r, 0)->foreground().color() == QColor(Qt::red); }

    std::unique_ptr<TRegAccess> reg;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    ManualClock zegar;
    std::unique_ptr<TfNalez> okno;
    ScriptedPrompt pytania;
    Currency kwota;
    Currency zaproponowano;
    bool kp = false;
};

TEST_F(NalezOknoTest, ListsSortSearchAndShowOverdueInRed)
{
    TfNalez &w = otworz();
    EXPECT_FALSE(w.btnPrzelewy->isVisibleTo(&w));
    ASSERT_EQ(w.modelKontrah->rowCount(), 2);
    EXPECT_EQ(w.modelKontrah->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Do zapłaty"));
    EXPECT_EQ(w.modelKontrah->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nazwa skrócona"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 1), QStringLiteral("ALFA"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 0), QStringLiteral("300,00"));
    EXPECT_TRUE(czerwony(w.modelKontrah, 0));  // FV/1 was due on 8 March
    EXPECT_FALSE(czerwony(w.modelKontrah, 1));
    ASSERT_EQ(w.modelDok->rowCount(), 2);
    EXPECT_TRUE(czerwony(w.modelDok, 0));
    EXPECT_FALSE(czerwony(w.modelDok, 1));
    zdjecieNalez(w, "fnalez.png");

    w.menuSortKontr->actions()[2]->trigger(); // Logo
    EXPECT_EQ(w.modelKontrah->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Logo"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 1), QStringLiteral("AA"));
    EXPECT_TRUE(w.menuSortKontr->actions()[2]->isChecked());
    EXPECT_FALSE(w.menuSortKontr->actions()[0]->isChecked());
    w.edSzukaj->setText(QStringLiteral("z")); // filters by the logo
    EXPECT_TRUE(w.gridKontrah->isRowHidden(0));
    EXPECT_FALSE(w.gridKontrah->isRowHidden(1));
    EXPECT_EQ(w.Dokumenty().size(), 2u);
    EXPECT_EQ(w.Dokumenty()[0].NrDok, QStringLiteral("FV/1"));
    w.menuSortDok->actions()[3]->trigger(); // by the amount due
    EXPECT_EQ(w.Dokumenty()[0].NrDok, QStringLiteral("FV/1"));
    EXPECT_TRUE(w.menuSortDok->actions()[3]->isChecked());
}

TEST_F(NalezOknoTest, ContractorSettlementPaysInListOrderAndRefusesMoreThanOwed)
{
    TfNalez &w = otworz(true);
    EXPECT_TRUE(w.btnPrzelewy->isVisibleTo(&w));
    kwota = C("300.01");
    w.acRozliczKExecute();
    EXPECT_EQ(zaproponowano, C("300"));
    EXPECT_EQ(pytania.texts, QStringList{QStringLiteral("Kwota zapłaty przewyższa kwotę należności. Podaj niższą kwotę.")});
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");

    kwota = C("150");
    kp = true;
    w.acRozliczKExecute();
    EXPECT_EQ(rows("select id, resztadozaplaty, standokumentu from nagldokrozch where id in (1, 2) order by id"),
              "1 0 16 | 2 15000 0");
    EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), "15000");
    EXPECT_EQ(komorka(w.modelKontrah, 0, 0), QStringLiteral("150,00"));
    ASSERT_EQ(w.modelDok->rowCount(), 1);

    // One invoice in part: 0x400.
    kwota = C("50");
    kp = false;
    w.acRozliczExecute();
    EXPECT_EQ(zaproponowano, C("150"));
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 2"), "10000 1024");
}

TEST_F(NalezOknoTest, InvoiceExportedAlreadyIsWarnedAboutAndStillSettled)
{
    ASSERT_TRUE(reg->WriteString(QStringLiteral("TUVO"), QStringLiteral("DataExportu"),
                                 QStringLiteral("2024-03-01 10:00:00")));
    TfNalez &w = otworz();
    kwota = C("100");
    w.acRozliczExecute(); // FV/1 of 1 March, current
    ASSERT_FALSE(pytania.texts.isEmpty());
    EXPECT_EQ(pytania.texts[0], QStringLiteral("Informacja o zapłacie nie zostanie wyeksportowana,\n\rponieważ ten "
                                               "dokument został już wyeksportowany !!!"));
    EXPECT_EQ(pytania.captions[0], QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 1"), "0 16");

    // FV/2 of 2 March is later than the export: no warning.
    pytania.texts.clear();
    w.acRozliczExecute();
    EXPECT_TRUE(pytania.texts.isEmpty());
    EXPECT_EQ(rows("select resztadozaplaty from nagldokrozch where id = 2"), "10000");
}

TEST_F(NalezOknoTest, BalanceAndDemandAskTheDayThenPrintForTheContractor)
{
    ASSERT_TRUE(reg->WriteFloat(QStringLiteral("Dokumenty"), QStringLiteral("StopaOdsetek"), 11.5));
    TfNalez &w = otworz();
    EXPECT_FALSE(w.btnSaldo->isVisibleTo(&w)); // nothing prints them
    QStringList druki;
    w.DrukujSaldo = [&](qint32 k, const QDateTime &dzien, Currency stopa, bool wezwanie) {
        druki << QStringLiteral("%1 %2 %3 %4").arg(k).arg(dzien.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                   stopa.toDecimalString(4), wezwanie ? QStringLiteral("W") : QStringLiteral("S"));
    };
    w.Odswiez();
    EXPECT_TRUE(w.btnSaldo->isVisibleTo(&w));
    QString tytul;
    bool stopa = false;
    Currency proponowana;
    w.PokazDate = [&](cash::TfData &d) {
        tytul = d.windowTitle();
        stopa = d.edStopa->isVisibleTo(&d);
        proponowana = d.Stopa();
        EXPECT_EQ(d.Data(), QDate(2024, 3, 10));
        zdjecieNalez(d, stopa ? "fdata_wezwanie.png" : "fdata_saldo.png");
        return true;
    };
    w.acSaldoExecute();
    EXPECT_EQ(tytul, QStringLiteral("Wybierz datę obliczania salda"));
    EXPECT_FALSE(stopa);
    w.acWezwanieDoZapExecute();
    EXPECT_EQ(tytul, QStringLiteral("Wybierz datę obliczania zaległości"));
    EXPECT_TRUE(stopa);
    EXPECT_EQ(proponowana, C("11.5"));
    EXPECT_EQ(druki, (QStringList{QStringLiteral("5 2024-03-10 23:59:59 0.0000 S"),
                                  QStringLiteral("5 2024-03-10 23:59:59 11.5000 W")}));
    // Cancelled: nothing printed.
    w.PokazDate = [](cash::TfData &) { return false; };
    w.acSaldoExecute();
    EXPECT_EQ(druki.size(), 2);
}

TEST_F(NalezOknoTest, PaymentDialogsKeepTheirRules)
{
    TfNalezEdit d(nullptr, &zegar);
    d.SetKwota(C("200"), C("200"));
    d.UstawPrawa(false, false); // no right to go without a KP
    EXPECT_TRUE(d.cbWystawKP->isChecked());
    EXPECT_FALSE(d.cbWystawKP->isEnabled());
    EXPECT_FALSE(d.cbPlatnoscKarta->isVisibleTo(&d));
    EXPECT_FALSE(d.edOdbiorca->isReadOnly());
    EXPECT_TRUE(d.btnAnuluj->isDefault());
    d.edData->setEnabled(true);
    d.edData->setDate(QDate(2024, 3, 9));
    pytania.answer = Prompt::No;
    d.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Data wpłaty musi być aktualna jeśli wystawiamy KP!"));
    EXPECT_EQ(d.edData->date(), QDate(2024, 3, 10));
    d.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Rozliczyć dokument i wystawić dok. KP ?"));
    EXPECT_EQ(d.result(), QDialog::Rejected);
    zdjecieNalez(d, "fnalezedit.png");

    TfKNalezEdit k(nullptr, &zegar);
    k.SetKwota(C("300"), C("300.01"));
    k.UstawPrawa(true, true);
    EXPECT_FALSE(k.cbPlatnoscKarta->isVisibleTo(&k));
    k.cbWystawKP->setChecked(true);
    EXPECT_TRUE(k.cbPlatnoscKarta->isVisibleTo(&k));
    k.edWplata->setAsCurrency(C("300.02"));
    k.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Kwota nie może być większa niż 300,01 zł"));
    EXPECT_EQ(k.Wplata().Kwota, C("300.01"));
    pytania.answer = Prompt::Yes;
    k.btnZatwierdz->click();
    EXPECT_EQ(k.result(), QDialog::Accepted);
    zdjecieNalez(k, "fknalezedit.png");
}

} // namespace
} // namespace vask::test
