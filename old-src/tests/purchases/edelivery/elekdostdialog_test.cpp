// The electronic delivery dialog's file tab: what blocks or asks before the
// positions go to the receipt, the unit switch that reads the file again, the
// collector's read-only prices and the module's opener.

#include "purchases/edelivery/ui/dlgelekdost.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "purchases/edelivery/edeliveryfixture.h"
#include "support/recordedopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::purchases {
// Declared by hand, so it has to stay outside the unnamed namespace: inside it this would name a
// different function, local to this file.
ModuleRegistration EDeliveryModule();

namespace {

// The receipt editor as the dialog sees it: what it was handed.
struct ZapisanaForma : IFormaDostawy
{
    struct Poz
    {
        qint32 id;
        QString ean;
        Currency ilosc, cena, wartosc, sprz;
    };
    // Rows in the order in which they were handed over, with the amounts as received.
    QList<Poz> pozycje;
    int odswiezen = 0;
    // Accepts whatever it is given, so these tests do not cover a receipt that refuses a row.
    bool DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN, Currency wartoscN,
                        Currency cenaSprzB) override
    {
        pozycje.append({pozTowID, ean, iloscSZT, cenaZakN, wartoscN, cenaSprzB});
        return true;
    }
    void Odswiez() override { ++odswiezen; }
    QString NrDokZak() const override { return {}; }
    void UstawNrDokZak(const QString &) override {}
    void UstawDateWyst(const QDate &) override {}
    // The receipt always claims to be empty, and the header setters above drop what they get.
    bool MaPozycje() const override { return false; }
};

// Nine items in the long layout: barcode, quantity, purchase price, name, two blanks, unit,
// document number and sale price. Each constant ends with CR LF, so files are made by joining
// them.
const char *const kZnany = "5901234123457;3;2,00;Cola;;;szt.;WZ 9/2024;4,99\r\n";
const char *const kNieznany = "5909999999999;1;1,00;Nieznany;;;szt.;WZ 9/2024;2,00\r\n";
const char *const kNieaktywny = "5900000000002;1;1,00;Stary;;;szt.;WZ 9/2024;2,00\r\n";
// The same article by the carton. With conversion on, 2 cartons turn into 24 pieces, which is 12
// to a carton.
const char *const kKarton = "5901234123457;2;24,00;Cola;;;kart.;WZ 9/2024;4,99\r\n";

// The environment variable decides where pictures go; without it they land in a fixed folder under
// the system's temporary one.
QString folderZdjec()
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-purchases-screens");
    QDir().mkpath(folder);
    return folder;
}

// Compared word for word, so a change of wording in the program has to be made here as well.
const QString kNieznaneTowary = QStringLiteral(
    "Zamówienie zawiera nieznane towary i nie może zostać zatwierdzone. Dodaj do kartoteki wszystkie brakujące "
    "towary przed rozpoczęciem dostawy elektronicznej.");

class ElekDostDialogTest : public EDeliveryDatabaseTest
{
protected:
    // The user description is set through a free function and outlives the test object. It is
    // cleared here so that one test's rights do not reach the next.
    void TearDown() override
    {
        ClearUzytkownikDesc();
        EDeliveryDatabaseTest::TearDown();
    }
    // The counter gives every call its own name, so a file written earlier in the test stays
    // readable. QFile closes when the function returns, which puts the bytes on disk before the
    // path is used; without text mode the CR LF stays as given.
    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("dostawa%1.txt").arg(++m_n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void setting(const char *name, bool value)
    {
        reg->WriteBool(QStringLiteral("Dokumenty"), QLatin1String(name), value);
    }

    QTemporaryDir m_dir;
    int m_n = 0;
    test::ScriptedPrompt m_prompt;
};

TEST_F(ElekDostDialogTest, UnknownGoodsBlockAndAWrongUnitAsks)
{
    const struct
    {
        const char *name;
        QByteArray lines;
        bool pominNieznane;
        // Matters where a question is asked; the box about unknown goods blocks whatever the
        // answer.
        Prompt::StandardButton odpowiedz;
        // expected
        bool przyjete;
        const char *pytanie; // caption of the box shown, none when null
        int pozycji;
    } cases[] = {
        {"all known", QByteArray(kZnany), false, Prompt::Ok, true, nullptr, 1},
        {"unknown code blocks", QByteArray(kZnany) + kNieznany, false, Prompt::Ok, false, "Informacja", 0},
        {"inactive article blocks", QByteArray(kZnany) + kNieaktywny, false, Prompt::Ok, false, "Informacja", 0},
        {"unknown code let through", QByteArray(kZnany) + kNieznany, true, Prompt::Ok, true, nullptr, 2},
        {"wrong unit, go on", QByteArray(kKarton), false, Prompt::Yes, true, "Uwaga", 1},
        {"wrong unit, stay", QByteArray(kKarton), false, Prompt::No, false, "Uwaga", 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        setting("DostawaElektronicznaPominNieznanePT", k.pominNieznane);
        // Conversion would make the carton line acceptable and the question would not come up.
        setting("DostawaElektronicznaPrzelicznikMiar", false);
        // One prompt serves all cases, so what it recorded for the last one is removed first.
        m_prompt.captions.clear();
        m_prompt.texts.clear();
        m_prompt.answer = k.odpowiedz;
        TElekDostLogika l(db(), reg.get());
        ASSERT_TRUE(l.WczytajZPliku(file(k.lines)));
        ZapisanaForma forma;
        EXPECT_EQ(l.Zatwierdz(forma), k.przyjete);
        EXPECT_EQ(l.RodzajDostawy(), tedZPliku);
        // The blocked files begin with a known row, yet nothing is handed over: the checks cover
        // the whole file before the first row goes out.
        EXPECT_EQ(forma.pozycje.size(), k.pozycji);
        // One refresh for the whole delivery, not one per row: two accepted rows still count 1.
        EXPECT_EQ(forma.odswiezen, k.przyjete ? 1 : 0);
        EXPECT_EQ(m_prompt.captions, k.pytanie ? QStringList{QString::fromUtf8(k.pytanie)} : QStringList{});
        // A QByteArray made from a null pointer is empty, so cases without a box simply skip this.
        if (QByteArray(k.pytanie) == "Informacja") {
            EXPECT_EQ(m_prompt.texts.first(), kNieznaneTowary);
        }
    }
}

TEST_F(ElekDostDialogTest, RowsGoToTheReceiptInOrderTheUnknownWithoutArticle)
{
    setting("DostawaElektronicznaPominNieznanePT", true);
    // The file's sale prices are taken only when the setting says so.
    setting("DostawaElektronicznaPominCeneSprzedazy", false);
    TElekDostLogika l(db(), reg.get());
    // The unknown row comes first to show that the file's order is kept and known goods are not
    // moved ahead.
    ASSERT_TRUE(l.WczytajZPliku(file(QByteArray(kNieznany) + kZnany)));
    ZapisanaForma forma;
    ASSERT_TRUE(l.Zatwierdz(forma));
    ASSERT_EQ(forma.pozycje.size(), 2);
    // An ID of 0 means no article; the barcode is still passed on.
    EXPECT_EQ(forma.pozycje[0].id, 0);
    EXPECT_EQ(forma.pozycje[0].ean, QStringLiteral("5909999999999"));
    EXPECT_EQ(forma.pozycje[1].id, cola);
    EXPECT_EQ(forma.pozycje[1].ilosc, c("3"));
    EXPECT_EQ(forma.pozycje[1].cena, c("2"));
    // The file has no net value, so it is worked out: 3 pieces at 2,00 give 6,00.
    EXPECT_EQ(forma.pozycje[1].wartosc, c("6"));
    EXPECT_EQ(forma.pozycje[1].sprz, c("4.99"));
}

TEST_F(ElekDostDialogTest, TheUnitSwitchReadsTheLastFileAgain)
{
    setting("DostawaElektronicznaPrzelicznikMiar", false);
    TElekDostLogika l(db(), reg.get());
    // Before any file the switch reads nothing.
    l.UstawPrzelicznik(true);
    EXPECT_TRUE(l.Dostawa().vtElekDost.isEmpty());
    // Switched back so that the first reading below runs without conversion.
    l.UstawPrzelicznik(false);

    const QString path = file(kKarton);
    ASSERT_TRUE(l.WczytajZPliku(path));
    ASSERT_EQ(l.Dostawa().vtElekDost.size(), 1);
    EXPECT_EQ(l.Dostawa().vtElekDost[0].WBAZIE, QStringLiteral("Zła miara"));
    EXPECT_EQ(l.Dostawa().vtElekDost[0].ILOSC, c("2"));

    // The row is replaced, not added to: the count stays 1 while the quantity goes from 2 cartons
    // to 24 pieces.
    l.UstawPrzelicznik(true);
    ASSERT_EQ(l.Dostawa().vtElekDost.size(), 1);
    EXPECT_EQ(l.Dostawa().vtElekDost[0].WBAZIE, QStringLiteral("Konwersja miary"));
    EXPECT_EQ(l.Dostawa().vtElekDost[0].ILOSC, c("24"));
    // The fallback is false, so true can come only from the value the switch stored.
    EXPECT_TRUE(reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DostawaElektronicznaPrzelicznikMiar"), false));
    // The file's folder is where the next file dialog opens.
    EXPECT_EQ(QDir(l.Folder()), QDir(m_dir.path()));
    // A file that cannot be read is shown, not thrown.
    EXPECT_FALSE(l.WczytajZPliku(m_dir.filePath(QStringLiteral("brak.txt"))));
    // value(0) yields an empty text when no box was shown, where first() would fail. Being the
    // first caption, it also shows that the readings above raised no box.
    EXPECT_EQ(m_prompt.captions.value(0), QStringLiteral("Błąd"));
}

TEST_F(ElekDostDialogTest, TheCollectorsDeliveryLeavesThePricesReadOnly)
{
    ZapisanaForma forma;
    TfrmElekDost d(db(), reg.get(), forma);
    QString wybrany;
    // Captured by reference, so assigning wybrany later changes which file the next click picks.
    d.WybierzPlik = [&](QWidget *, const QString &) { return wybrany; };
    // The collector's order: name, barcode, quantity, sale price.
    const QString kolektor = file("Cola,5901234123457,3,0\r\n");
    d.OdczytajKolektor = [&] { return kolektor; };
    bool cenyTylkoOdczyt = false;
    // Replaces the modal run: fills the fields, confirms and returns the result. The cast holds as
    // long as the position editor is the one dialog shown through this hook.
    d.PokazDialog = [&](QDialog &dlg) {
        auto &e = static_cast<TfrmPozEleEdit &>(dlg);
        cenyTylkoOdczyt = e.edCenaZak->isReadOnly() && e.edWartosc->isReadOnly() && e.edCenaSprz->isReadOnly();
        EXPECT_FALSE(e.edIlosc->isReadOnly());
        // The amounts agree with one another, 5 pieces at 1,50 making 7,50, so it does not matter
        // which of them is taken as the derived one.
        e.edIlosc->setAsCurrency(c("5"));
        e.edCenaZak->setAsCurrency(c("1.5"));
        e.edWartosc->setAsCurrency(c("7.5"));
        e.edCenaSprz->setAsCurrency(c("3"));
        // The picture is taken in the round with editable prices.
        if (!cenyTylkoOdczyt) {
            e.show();
            QApplication::processEvents();
            e.grab().save(folderZdjec() + QStringLiteral("/pozeleedit.png"));
        }
        e.btnZatwierdzClick();
        return int(e.result());
    };

    d.btnZKolektoraClick();
    ASSERT_EQ(d.m_model->rowCount(), 1);
    EXPECT_TRUE(d.grPozycje->isColumnHidden(4));
    EXPECT_TRUE(d.grPozycje->isColumnHidden(6));
    // Editing works on the current row, so one has to be chosen, and chosen again once another
    // file has replaced the rows.
    d.grPozycje->setCurrentIndex(d.m_model->index(0, 0));
    d.EdytujPozycje();
    EXPECT_TRUE(cenyTylkoOdczyt);
    EXPECT_EQ(d.Logika().Dostawa().vtElekDost[0].ILOSC, c("5"));

    wybrany = file(kZnany);
    d.btnZPlikuClick();
    EXPECT_FALSE(d.grPozycje->isColumnHidden(4));
    d.grPozycje->setCurrentIndex(d.m_model->index(0, 0));
    d.EdytujPozycje();
    EXPECT_FALSE(cenyTylkoOdczyt);
    const TPozElekDost &p = d.Logika().Dostawa().vtElekDost[0];
    EXPECT_EQ(p.CENAZAKNETTO, c("1.5"));
    EXPECT_EQ(p.WARTOSCNETTO, c("7.5"));
    EXPECT_EQ(p.CENASPRZBRUTTO, c("3"));
    // The grid follows the edit and shows the price with four decimals.
    EXPECT_EQ(d.m_model->item(0, 5)->text(), QStringLiteral("1,5000"));

    d.btnZatwierdzClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    ASSERT_EQ(forma.pozycje.size(), 1);
    // The edited quantity is handed over, not the 3 from the file.
    EXPECT_EQ(forma.pozycje[0].ilosc, c("5"));

    // Unknown rows are painted.
    wybrany = file(kNieznany);
    d.btnZPlikuClick();
    EXPECT_NE(d.m_model->item(0, 0)->background().color(), QColor());

    d.show();
    QApplication::processEvents();
    const QString folder = folderZdjec();
    // A known row, a wrong unit and an unknown code together, so that the picture shows the
    // different states of a row.
    wybrany = file(QByteArray(kZnany) + kKarton + kNieznany);
    d.btnZPlikuClick();
    d.UstawDostawce(QStringLiteral("Hurtownia Spożywcza Sp. z o.o."));
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/elekdost.png")));
}

TEST_F(ElekDostDialogTest, TheUnitsWindowOpensReadOnlyWithoutItsRight)
{
    ZapisanaForma forma;
    TfrmElekDost d(db(), reg.get(), forma);
    QList<bool> otwarte;
    d.OtworzZaleznosci = [&](bool tylkoOdczyt) { otwarte << tylkoOdczyt; };
    TRecUzytkownikDesc u;
    u.ID = 3;
    // No bits, two other bits, then the deciding one. The value 3 shows that having some right is
    // not enough: bit 0x4 is what opens the window for editing.
    for (const quint32 prawa : {0x0u, 0x3u, 0x4u}) {
        u.Uprawnienia[94] = qint32(prawa);
        SetUzytkownikDesc(u);
        d.btnZaleznosciClick();
    }
    EXPECT_EQ(otwarte, (QList<bool>{true, true, false}));
}

TEST_F(ElekDostDialogTest, TheModuleSetsTheReceiptsOpenerAndTakesItBack)
{
    // Starting without an opener makes sure that the one found below was set by install.
    SetElekDostawa(nullptr);
    test::RecordedOpeners openers;
    ModuleSession s{db(), reg.get(), {}, openers};
    const ModuleRegistration m = EDeliveryModule();
    m.install(s);
    EXPECT_TRUE(bool(ElekDostawa()));
    m.done();
    EXPECT_FALSE(bool(ElekDostawa()));
}

} // namespace
} // namespace vask::purchases
