#include "invoicing/ui/fviewdokrozch.h"

#include "browserfixture.h"
#include "invoicing/ui/fduplikatoryginal.h"
#include "invoicing/ui/uiprzegladdr.h"
#include "support/manualclock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

namespace vask::invoicing {
namespace {

class ViewTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        old = SetOpcjeWydrukuExec([this](TFDuplikatOryginal &d) {
            ++dialogs;
            minDate = d.dtpDataDuplikatu->minimumDate();
            if (chooseOriginal)
                d.rbOryginal->setChecked(true);
            return int(dialogResult);
        });
    }
    void TearDown() override
    {
        okno.reset();
        modul.reset();
        SetOpcjeWydrukuExec(old);
        BrowserTest::TearDown();
    }
    TFViewDokRozch &otworz()
    {
        modul.reset(new TModulPrzegladDR(db()));
        modul->InitBezOkna();
        okno = std::make_unique<TFViewDokRozch>(nullptr, db());
        okno->SetControl(modul.get());
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->Zegar = &clock;
        okno->show();
        return *okno;
    }
    QStringList ids()
    {
        QStringList l;
        for (int r = 0; r < okno->LiczbaWierszy(); ++r)
            l << okno->Wartosc(QStringLiteral("ID"), r).toString();
        return l;
    }
    void wybierzWiersze(std::initializer_list<int> rows)
    {
        auto *sm = okno->sdbgNaglDOkRozch->selectionModel();
        sm->clearSelection();
        for (int r : rows)
            sm->select(okno->sdbgNaglDOkRozch->model()->index(r, 0),
                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Every filter off but the kind; the list refreshed.
    void bezFiltrow(TFViewDokRozch &w, int entry = 0)
    {
        w.cbData->setChecked(false);
        w.rgTypDok->setCurrentRow(entry);
        w.OdswiezNaglowki();
    }

    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    OldObjectPtr<TModulPrzegladDR> modul;
    std::unique_ptr<TFViewDokRozch> okno;
    test::QueuePrompt prompt;
    TOpcjeWydrukuExec old;
    int dialogs = 0;
    QDate minDate;
    bool chooseOriginal = false;
    QDialog::DialogCode dialogResult = QDialog::Accepted;
};

TEST_F(ViewTest, KsefBoxesReturnsAndOverdueDocuments)
{
    global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
    global->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"), QDateTime(QDate(2020, 1, 1), QTime()));
    dok(1, 1, "FV/1/2024", 0x200, 0, 0, 1, QString(), 0, "2024-01-10 10:00");
    dok(2, 17, QString(), 0, 0, 0, 1, QString(), 0, "2024-01-11 10:00");
    dok(3, 1, "FV/3/2024", 0, 0, 0, 1, QString(), 5, "2024-01-12 10:00");
    vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Przelew", .Typ = 2});
    vask::test::addDocumentPayment(db(), {.ID = 1, .DokID = 1, .FormaPlID = 1, .TerminPl = 3});
    vask::test::addDocumentPayment(db(), {.ID = 2, .DokID = 1, .FormaPlID = 1, .TerminPl = 5});
    TFViewDokRozch &w = otworz();
    EXPECT_FALSE(w.gbKsef->isHidden());
    bezFiltrow(w);
    EXPECT_EQ(ids(), (QStringList{"3", "1"}));
    EXPECT_EQ(w.TekstKomorki(1, 3), QStringLiteral("Z"));
    EXPECT_EQ(w.Wartosc(QStringLiteral("ZALEGLE"), 1).toInt(), 1);
    EXPECT_EQ(w.TekstKomorki(0, 6), QStringLiteral("Brak nr KSeF"));
    EXPECT_EQ(w.TekstKomorki(1, 0), QStringLiteral("FV"));
    EXPECT_EQ(w.TekstKomorki(1, 4), QStringLiteral("123,00"));

    for (QCheckBox *c : {w.cbKsefPozaSystemem, w.cbKsefDoWyslania, w.cbKsefOczekujace, w.cbKsefOdrzucone,
                         w.cbKsefZewnetrzny, w.cbKsefZaakceptowane})
        c->click();
    EXPECT_EQ(w.LiczbaWierszy(), 0);
    w.cbKsefZaakceptowane->click();
    EXPECT_EQ(ids(), QStringList{"3"});
    for (QCheckBox *c : {w.cbKsefPozaSystemem, w.cbKsefDoWyslania, w.cbKsefOczekujace, w.cbKsefOdrzucone,
                         w.cbKsefZewnetrzny})
        c->click();

    w.rgTypDok->setCurrentRow(8);   // "Zwroty": the list refreshes by itself
    EXPECT_EQ(ids(), QStringList{"2"});
    EXPECT_EQ(w.rgTypDok->currentItem()->text(), QStringLiteral("Zwroty"));

    SCOPED_TRACE("the box states are kept for the user");
    w.cbKsefOdrzucone->click();
    w.close();
    EXPECT_FALSE(user->ReadBool(QStringLiteral("UserInterface\\DokRozch\\KSEF Settings"), QStringLiteral("Rejected"), true));
    EXPECT_TRUE(user->ReadBool(QStringLiteral("UserInterface\\DokRozch\\KSEF Settings"), QStringLiteral("Accept"), false));
}

TEST_F(ViewTest, DateFiltersSettingsAndAccessRestriction)
{
    clock.setNow(QDateTime::currentDateTime());
    user->WriteInteger(QStringLiteral("UserInterface\\DokRozch\\FilterSettings\\DateSettings"),
                       QStringLiteral("SelectedItem"), 7);
    dok(1, 3, "WZ/1", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    dok(2, 3, "WZ/2", 0, 0, 0, 1, QString(), 0, "2024-02-20 10:00");
    TFViewDokRozch &w = otworz();
    EXPECT_TRUE(w.cbData->isChecked());   // the default
    EXPECT_EQ(w.cbOstatnieTransakcje->currentIndex(), 0);
    EXPECT_EQ(w.dtpOd->date(), QDate::currentDate().addDays(-7));
    EXPECT_TRUE(w.paDaty->isHidden());

    w.WybierzOstatnieTransakcje(5);   // "Własny zakres"
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w.dtpOd->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w.dtpDo->date(), QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    EXPECT_FALSE(w.paDaty->isHidden());
    EXPECT_TRUE(w.dtpOd->isEnabled());

    w.dtpOd->setDateTime(QDateTime(QDate(2024, 2, 25), QTime(0, 0)));
    w.dtpDo->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    EXPECT_EQ(ids(), QStringList{"1"});
    w.close();
    EXPECT_EQ(user->ReadInteger(QStringLiteral("UserInterface\\DokRozch\\FilterSettings\\DateSettings"),
                                QStringLiteral("SelectedItem"), 0),
              5);

    SCOPED_TRACE("the from-date never goes below the access date");
    TStationVars sv = StationVars();
    sv.OgraniczenieDostepuDoDokumentow = true;
    sv.DostepDoDokumentowOdDaty = QDateTime(today.addDays(-3), QTime(0, 0));
    SetStationVars(sv);
    TFViewDokRozch &w2 = otworz();
    EXPECT_EQ(w2.dtpOd->date(), today.addDays(-3));
    w2.WybierzOstatnieTransakcje(2);
    EXPECT_EQ(w2.dtpOd->date(), today.addDays(-3));
    w2.dtpOd->setDate(today.addDays(-30));
    EXPECT_EQ(w2.dtpOd->date(), today.addDays(-3));
}

TEST_F(ViewTest, SearchOrderAppliesAtTheNextRefreshAndAQuoteIsHarmless)
{
    vask::test::addContractor(db(), {.ID = 4, .Nazwa = "O'Brien"});
    vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Adam"});
    dok(1, 1, "FV/1", 0, 0, 0, 4, QString(), 0, "2024-03-01 10:00");
    dok(2, 1, "FV/2", 0, 0, 0, 5, QString(), 0, "2024-03-02 10:00");
    dok(3, 1, "FV/3", 0, 0, 0, 1, QString(), 0, "2024-03-03 10:00");
    TFViewDokRozch &w = otworz();
    bezFiltrow(w);
    EXPECT_EQ(ids(), (QStringList{"3", "2", "1"}));
    w.rbSzukajKontrah->click();
    EXPECT_EQ(ids(), (QStringList{"3", "2", "1"}));
    w.OdswiezNaglowki();
    EXPECT_EQ(ids(), (QStringList{"2", "3", "1"}));
    w.rbSzukajKontrah->click();
    w.eSzukaj->setFocus();
    w.eSzukaj->setText(QString());
    emit w.eSzukaj->textEdited(QStringLiteral("o'b"));
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('|').toStdString();
    EXPECT_EQ(w.Wartosc(QStringLiteral("ID")).toInt(), 1);
    EXPECT_TRUE(w.sdbgNaglDOkRozch->isRowHidden(0));
    EXPECT_FALSE(w.sdbgNaglDOkRozch->isRowHidden(2));
    w.rbSzukajNrDok->click();
    emit w.eSzukaj->textEdited(QStringLiteral("fv/3"));
    EXPECT_EQ(w.Wartosc(QStringLiteral("ID")).toInt(), 3);
}

TEST_F(ViewTest, StatusLineSumsTheSelectedRows)
{
    dok(1, 1, "FV/1", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    dok(2, 1, "FV/2", 0, 0, 0, 1, QString(), 0, "2024-03-02 10:00");
    dok(3, 1, "FV/3", 0, 0, 0, 1, QString(), 0, "2024-03-03 10:00");
    exec(QStringLiteral("update nagldokrozch set razemwartosc = 100050, razemvat = 18709, razemrabat = 0 where id = 3"));
    TFViewDokRozch &w = otworz();
    bezFiltrow(w);
    EXPECT_EQ(w.lStatusLewy->text(), QStringLiteral("Zaznaczone dokumenty: 1"));
    wybierzWiersze({0, 2});
    w.UstawStatus();
    EXPECT_EQ(w.lStatusLewy->text(), QStringLiteral("Zaznaczone dokumenty: 2"));
    EXPECT_EQ(w.lStatusPrawy->text(),
              QStringLiteral("Wartość brutto: 1\u00A0123,50, netto: 913,41, vat: 210,09. Nadane rabaty: 1,00"));
    w.SelectDeselectAllItems(true);
    EXPECT_EQ(w.lStatusLewy->text(), QStringLiteral("Zaznaczone dokumenty: 3"));
    const auto sel = w.GetSelectedDokID();
    EXPECT_EQ(sel.size(), 3u);
}

TEST_F(ViewTest, PrintingOneOrSeveralDocuments)
{
    dok(1, 3, "WZ/1/2024", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    dok(2, 1, "FV/12/2024", 0, 0, 0, 1, QString(), 0, "2024-03-02 10:00");
    dok(3, 3, "WZ/3/2024", 0, 0, 0, 1, QString(), 3, "2024-03-03 10:00");
    TFViewDokRozch &w = otworz();
    bezFiltrow(w);
    SCOPED_TRACE("one document without DrukujDuplikat: no dialog, the original");
    w.UstawBiezacyWiersz(1);
    w.caDrukujExecute();
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_TRUE(factory.printed[0].text.startsWith(QLatin1String("T36 ID2 DUP0"))) << factory.printed[0].text.toStdString();
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("11_FV_12_2024"));

    SCOPED_TRACE("a WZ in KSeF state 3 is not printed, not previewed");
    factory.printed.clear();
    w.UstawBiezacyWiersz(0);
    w.caDrukujExecute();
    w.caDrukEkranExecute();
    EXPECT_TRUE(factory.printed.empty());
    EXPECT_TRUE(previews.empty());

    SCOPED_TRACE("several: the dialog once, duplicates not dated before today");
    wybierzWiersze({1, 2});
    w.caDrukujExecute();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(minDate, QDate(2024, 3, 5));
    ASSERT_EQ(factory.printed.size(), 2u);
    // Without the choice the dialog stands on the original.
    EXPECT_TRUE(factory.printed[0].text.startsWith(QLatin1String("T36 ID2 DUP0"))) << factory.printed[0].text.toStdString();
    EXPECT_TRUE(factory.printed[1].text.startsWith(QLatin1String("T37 ID1 DUP0")));

    SCOPED_TRACE("cancelled: nothing printed");
    factory.printed.clear();
    dialogResult = QDialog::Rejected;
    wybierzWiersze({1, 2});
    w.caDrukujExecute();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(factory.printed.empty());

    SCOPED_TRACE("one document with the setting: the dialog only with the right, checked when the action runs");
    dialogResult = QDialog::Accepted;
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), true);
    wybierzWiersze({1});
    w.caDrukujExecute();
    EXPECT_EQ(dialogs, 2);
    setRights(94, 0x100);
    chooseOriginal = true;
    factory.printed.clear();
    wybierzWiersze({1});
    w.caDrukujExecute();
    EXPECT_EQ(dialogs, 3);
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_TRUE(factory.printed[0].text.startsWith(QLatin1String("T36 ID2 DUP0")));
}

TEST_F(ViewTest, KsefInvoicesPrintThroughTheKsefPrintoutsAndState6GetsItsPdfFromTheTemplate)
{
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WydrukiNaFiskalnejBiuro"), true);
    dok(1, 1, "FV/1/2024", 0, 0, 0, 1, QString(), 6, "2024-03-01 10:00");
    dok(2, 3, "WZ/2/2024", 0, 0, 0, 1, QString(), 3, "2024-03-02 10:00");
    TFViewDokRozch &w = otworz();
    bezFiltrow(w);
    w.UstawBiezacyWiersz(1);
    w.caDrukujExecute();
    EXPECT_TRUE(factory.printed.empty());
    EXPECT_EQ(fisk.calls, QStringList{QStringLiteral("confirmation 1")});
    fisk.answer = 3;
    w.caDrukujExecute();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("TFViewDokRozch.ShowFVKsef"))) << prompt.texts[0].toStdString();

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    w.WybierzKatalog = [&](const QString &) { return out.path(); };
    w.SelectDeselectAllItems(true);
    w.acPlikPDFExecute();
    const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(',').toStdString();
    EXPECT_TRUE(pdfs[0].startsWith(QLatin1String("FV_FV_1_2024"))) << pdfs[0].toStdString();
}

TEST_F(ViewTest, EmailCsvAndDelivery)
{
    TStationVars sv = StationVars();
    sv.EmailDokElektroniczne = true;
    SetStationVars(sv);
    dok(1, 3, "WZ/1/2024", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    dok(2, 12, "PAR/2", 0, 0, 0, 1, QString(), 0, "2024-03-02 10:00");
    dok(3, 1, "FV/3", 0x200000, 0, 0, 1, QString(), 0, "2024-03-03 10:00");
    dok(4, 1, "FV/4", 0, 0, 0, 3, QString(), 0, "2024-03-04 10:00");
    TFViewDokRozch &w = otworz();
    EXPECT_TRUE(w.caWyslijPDF->isVisible());
    bezFiltrow(w);
    ASSERT_EQ(ids(), (QStringList{"4", "3", "2", "1"}));

    w.UstawBiezacyWiersz(3);
    w.caWyslijPDFExecute();
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select qtype, qkind, info, app from sendqueue")), "21 22 1 SERV");

    w.UstawBiezacyWiersz(2);
    w.caWyslijPDFExecute();
    w.UstawBiezacyWiersz(0);
    w.caWyslijPDFExecute();
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Kontrahent nie ma poprawnie ustawionego adresu e-mail"),
                                         QStringLiteral("Kontrahent nie ma poprawnie ustawionego adresu e-mail")}));
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd"));

    prompt.texts.clear();
    prompt.answers = {Prompt::No};
    w.UstawBiezacyWiersz(1);
    w.caWyslijPDFExecute();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("E-mail został już wysłany!!! \r\nCzy chcesz wysłać ponownie?")})
        << prompt.texts.join('|').toStdString();
    EXPECT_EQ(prompt.icons.back(), Prompt::Warning);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from sendqueue")), "1");

    SCOPED_TRACE("CSV: the proposed name and the folder kept");
    QString proposed, folder;
    const QString target = dir.filePath(QStringLiteral("csv/out.csv"));
    QDir().mkpath(dir.filePath(QStringLiteral("csv")));
    w.ZapiszJako = [&](const QString &caption, const QString &d, const QString &name, const QString &) {
        EXPECT_EQ(caption, QStringLiteral("Zapisz do..."));
        folder = d;
        proposed = name;
        return target;
    };
    w.UstawBiezacyWiersz(3);
    w.acPlikCSVExecute();
    EXPECT_EQ(proposed, QStringLiteral("240305_140709.csv"));
    EXPECT_TRUE(folder.endsWith(QLatin1String("/")));
    EXPECT_EQ(global->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), QString()),
              dir.filePath(QStringLiteral("csv")) + QLatin1Char('/'));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a;b;c1\r\n"));
    f.close();

    SCOPED_TRACE("delivery: the export file and the barcode warning");
    vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Baton", .TypPozTow = 2});
    vask::test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 1, .PozTowID = 1, .PozTowNazwa = "Baton",
                                        .Ilosc = vask::test::C("2"), .CenaJed = 350, .Lp = 1, .Kwota = 700});
    prompt.texts.clear();
    const QString delivery = dir.filePath(QStringLiteral("dostawa.csv"));
    w.ZapiszJako = [&](const QString &, const QString &, const QString &name, const QString &filter) {
        proposed = name;
        EXPECT_EQ(filter, QStringLiteral("Plik CSV (arkusz kalkulacyjny)|*.csv"));
        return delivery;
    };
    w.acZapiszJakoDostaweExecute();
    EXPECT_EQ(proposed, QStringLiteral("Zamowienie_z Dnia_2024-03-05.csv"));
    ASSERT_EQ(prompt.texts.size(), 2) << prompt.texts.join('|').toStdString();
    EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("Niektóre produkty nie posiadają"))) << prompt.texts[0].toStdString();
    EXPECT_EQ(prompt.texts[1], QStringLiteral("Gotowe"));
    QFile d(delivery);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), QByteArray(" ;0,00;0,00;Baton;0; ;Szt; ;0;3,50\r\n"));
}

TEST_F(ViewTest, ModuleOpensTheWindowAndShowsDocuments)
{
    dok(1, 3, "WZ/1/2024", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    OldObjectPtr<TModulPrzegladDR> m(new TModulPrzegladDR(db()));
    m->Init(false, false);
    m->Init();
    ASSERT_NE(m->UI()->Okno(), nullptr);
    EXPECT_EQ(m->Window(), m->UI()->Okno());
    EXPECT_EQ(m->UI()->Okno()->Ctrl, m.get());
    EXPECT_EQ(m->UI()->Okno()->minimumSize(), QSize(780, 580));
    delete m->UI()->Okno();
}

} // namespace
} // namespace vask::invoicing
