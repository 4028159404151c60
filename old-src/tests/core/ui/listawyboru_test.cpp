#include "core/ui/listawyboru.h"

#include "scriptedprompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vask;

namespace {

struct Wpis
{
    qint32 ID = 0;
    QString Nazwa;
    QString Kod;
};

// A grid over three records the way the chooser dialogs fill theirs.
struct Siatka
{
    Siatka()
    {
        UstawSiatkeWyboru(&view, &model);
        WypelnijModel(&model, rows, [](const Wpis &w) {
            return QList{new QStandardItem(w.Nazwa), new QStandardItem(w.Kod)};
        });
    }

    QList<Wpis> rows{{7, QStringLiteral("Alfa"), QStringLiteral("Z1")},
                     {3, QStringLiteral("Beta"), QStringLiteral("A2")},
                     {9, QStringLiteral("Bez"), QStringLiteral("B3")}};
    QStandardItemModel model{0, 2};
    QTableView view;
};

TEST(ListaWyboru, KeyOfTheCurrentRowAndMovingToARecord)
{
    Siatka s;
    EXPECT_EQ(s.model.rowCount(), 3);
    EXPECT_EQ(s.model.item(2, 1)->text(), QStringLiteral("B3"));
    EXPECT_EQ(WierszBiezacy(&s.view, s.rows.size()), -1);
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 0);
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::Nazwa), QString());

    EXPECT_TRUE(ZaznaczRekord(&s.view, s.rows, &Wpis::ID, 9));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 9);
    EXPECT_TRUE(ZaznaczRekord(&s.view, s.rows, &Wpis::Kod, QStringLiteral("A2")));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 3);
    // An unknown key leaves the current row where it was.
    EXPECT_FALSE(ZaznaczRekord(&s.view, s.rows, &Wpis::ID, 42));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 3);
    EXPECT_EQ(IndeksRekordu(s.rows, &Wpis::ID, 42), -1);

    // A current row past the records (the list shrank) counts as none.
    EXPECT_EQ(WierszBiezacy(&s.view, 1), -1);

    // Refilling replaces the rows and keeps the columns.
    s.rows = {{5, QStringLiteral("Gamma"), QStringLiteral("G")}};
    WypelnijModel(&s.model, s.rows, [](const Wpis &w) {
        return QList{new QStandardItem(w.Nazwa), new QStandardItem(w.Kod)};
    });
    EXPECT_EQ(s.model.rowCount(), 1);
    EXPECT_EQ(s.model.columnCount(), 2);
    EXPECT_EQ(s.model.item(0, 0)->text(), QStringLiteral("Gamma"));
}

TEST(ListaWyboru, GridPicksWholeRowsReadOnly)
{
    Siatka s;
    EXPECT_EQ(s.view.model(), &s.model);
    EXPECT_EQ(s.view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(s.view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(s.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(s.view.verticalHeader()->isHidden());
    EXPECT_FALSE(s.view.horizontalHeader()->stretchLastSection());
    QTableView stretched;
    UstawSiatkeWyboru(&stretched, &s.model, true);
    EXPECT_TRUE(stretched.horizontalHeader()->stretchLastSection());
}

TEST(ListaWyboru, TypingJumpsToTheFirstRowStartingWithTheText)
{
    Siatka s;
    QLineEdit nazwa;
    SzukajWSiatce(&nazwa, &s.view);
    QTest::keyClicks(&nazwa, QStringLiteral("be"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 3);
    QTest::keyClicks(&nazwa, QStringLiteral("z"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 9);
    // No match: the row stays.
    QTest::keyClicks(&nazwa, QStringLiteral("x"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 9);
    // Text set by the program is no search.
    nazwa.setText(QStringLiteral("Alfa"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 9);

    // The column may be chosen at each keystroke.
    int kolumna = 1;
    QLineEdit kod;
    SzukajWSiatce(&kod, &s.view, [&kolumna] { return kolumna; });
    QTest::keyClicks(&kod, QStringLiteral("z"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 7);
    kolumna = 0;
    kod.clear();
    QTest::keyClicks(&kod, QStringLiteral("b"));
    EXPECT_EQ(KluczBiezacego(&s.view, s.rows, &Wpis::ID), 3);
}

TEST(ListaWyboru, ErrorBoxAndButtonRow)
{
    test::ScriptedPrompt prompt;
    KomunikatBledu(nullptr, QStringLiteral("Zły zapis"));
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd"));
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Zły zapis"));
    EXPECT_EQ(prompt.icons.first(), Prompt::Critical);

    // Without a language file the default text stands.
    EXPECT_EQ(TekstJezyka("dlgNic", "sNic", QStringLiteral("Domyślny")), QStringLiteral("Domyślny"));

    QPushButton a, b;
    std::unique_ptr<QHBoxLayout> row(RzadPrzyciskow({&a, &b}));
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), &a);
    EXPECT_EQ(row->itemAt(2)->widget(), &b);
}

} // namespace
