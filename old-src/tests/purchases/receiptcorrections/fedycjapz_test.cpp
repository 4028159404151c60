// The dialogs of the edits of a saved receipt over the engine's station.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "core/ui/numericedit.h"
#include "purchases/receiptcorrections/ui/fedycjapz.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {


// Drives the receipt edit dialogs without a modal loop: a test loads a dialog, changes its fields,
// calls bOKClick() itself and reads result(). The price, quantity and lock dialogs work on the
// fixture's database through env(), and what they save is checked by SQL, so a dialog that accepts
// without writing fails. The remaining ones just hand back the values put into them.
class FEdycjaPZTest : public KorektaPZTest
{
protected:
    TEdycjaPZSrodowisko env()
    {
        TEdycjaPZSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        s.LogOperacji = [](const QString &, const QString &, const QString &, const QString &, const QString &) {};
        return s;
    }
};

TEST_F(FEdycjaPZTest, ThePriceDialogKeepsPriceAndValueTogether)
{
    TfEdycjaCeny d(db(), env());
    ASSERT_TRUE(d.SetPDPID(200));
    EXPECT_EQ(d.edCena->AsCurrency(), C("2.5"));
    EXPECT_EQ(d.edZakupNetto->AsCurrency(), C("25"));
    zdjecie(d, "cena_zakupu.png");
    d.edCena->setAsCurrency(C("3"));
    // Setting the field from code does not count as typing, so the signal is emitted by hand. Its
    // handler recomputes the value: quantity 10 at 3.00 gives 30.
    emit d.edCena->textEdited(d.edCena->text());
    EXPECT_EQ(d.edZakupNetto->AsCurrency(), C("30"));
    d.bOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // cenajed is kept in grosze, so 3.00 is stored as 300, while zakupnetto stays in zlotys.
    EXPECT_EQ(rows("select cenajed, zakupnetto from pozdokprzych where id = 200"), "300.0000 30.0000");
}

TEST_F(FEdycjaPZTest, TheQuantityDialogAsksForTheBatchAndHidesTheEditWhenSoldOut)
{
    TFEdycjaIlosci d(db(), env());
    QStringList pokazane;
    d.Wybor = [&](const QList<TPartiaLinii> &l) -> std::optional<int> {
        pokazane << QString::number(l.size());
        return 1;
    };
    ASSERT_TRUE(d.SetData(200));
    EXPECT_EQ(pokazane, QStringList{QStringLiteral("2")});
    EXPECT_EQ(d.stPoztowName->text(), QStringLiteral("Mleko"));
    EXPECT_EQ(d.neEditIlosc->AsCurrency(), C("4"));
    zdjecie(d, "edycja_ilosci.png");

    // With the batch emptied there must be nothing left to type into or confirm, and the label
    // says why.
    exec(QStringLiteral("update pozmag set ilosc = 0 where id = 301"));
    TFEdycjaIlosci z(db(), env());
    z.Wybor = d.Wybor;
    ASSERT_TRUE(z.SetData(200));
    EXPECT_TRUE(z.neEditIlosc->isHidden());
    EXPECT_TRUE(z.bOK->isHidden());
    EXPECT_EQ(z.LabelInfo->text(), QStringLiteral("Edycja została zablokowana"));
    zdjecie(z, "edycja_ilosci_zablokowana.png");

    TFWybZbPozMag w({{302, QStringLiteral("Zbiornik 1")}, {303, QStringLiteral("Zbiornik 2")}});
    w.lista->setCurrentRow(1);
    EXPECT_EQ(w.Wybrany(), 1);
    zdjecie(w, "lista_zbiornikow.png");
}

TEST_F(FEdycjaPZTest, TheLockDeliveryTypeAndDateDialogs)
{
    TFModPZ m(db(), env());
    EXPECT_EQ(m.dtBlokModPZ->date(), QDate(2026, 11, 10));
    zdjecie(m, "blokada_modyfikacji.png");
    m.dtBlokModPZ->setDate(QDate(2026, 11, 20));
    m.bOKClick();
    EXPECT_EQ(m.result(), QDialog::Accepted);
    // Bit 16 is the lock. Receipt 100 is dated 1 December, after the chosen 20 November, so it
    // stays unlocked.
    EXPECT_EQ(rows("select standokumentu & 16 from nagldokprzych where id = 100"), "0");

    TFTypDost t;
    t.SetTypDostawy(1);
    EXPECT_EQ(t.GetTypDostawy(), 1);
    EXPECT_TRUE(t.rbWewnetrzna->isChecked());
    zdjecie(t, "typ_dostawy.png");

    TFEditDokZakDataWyst e;
    e.setWindowTitle(QStringLiteral("Edycja dokumentu zakupu"));
    e.SetDokZakDataWyst(QDateTime(QDate(2026, 12, 3), QTime(8, 0)));
    // The day is kept and the time dropped: 8:00 comes back as midnight.
    EXPECT_EQ(e.GetDokZakDataWyst(), QDateTime(QDate(2026, 12, 3), QTime(0, 0)));
    zdjecie(e, "data_dokumentu_zakupu.png");
}

} // namespace
} // namespace vask::purchases::test
