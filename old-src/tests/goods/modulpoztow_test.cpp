// The goods module's item checks and barcode rules against a station
// database, with the card and the assortment list played by fakes.

#include "goods/card/listaaso.h"
#include "goods/card/modulpoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Plays the open card. The setters write into rec, so GetData returns what the module has put
// there. Only barcode, unit and refresh calls are logged, in the order they arrive; changes of
// name and index are seen in rec.
class FakeEditor : public IEdytorPozTow
{
public:
    db::TRecPozTow rec;
    QString jednSkr;
    QStringList calls;

    db::TRecPozTow GetData() override { return rec; }
    QString JednSprzedSkr() override { return jednSkr; }
    void UstawNazwe(const QString &n) override { rec.Nazwa = n; }
    void UstawNazweSkr(const QString &n) override { rec.NazwaSkr = n; }
    void UstawIndeks(const QString &i) override { rec.IndTow = i; }
    void UstawKodKresk(const QString &k) override
    {
        rec.KodKresk = k;
        calls << QStringLiteral("kod:") + k;
    }
    void WybierzJednostkeSprzedazy(const QString &s) override
    {
        jednSkr = s;
        calls << QStringLiteral("jedn:") + s;
    }
    void OdswiezKodyKreskowe() override { calls << QStringLiteral("odswiez"); }
};

// Plays the assortment list with answers set by the test. Lookups come from indeksy, the verdict
// on a single code from wynikEAN and the strictness setting from param1.
class FakeLista : public IListaAso
{
public:
    QString param1;
    QMap<QString, QString> indeksy; // "code|unit" -> index
    int wynikEAN = 0;
    bool wybierz = false;
    TPozycjaListyAso entry;
    TModulPozTow *modul = nullptr;
    // Stays -1 until GetAsoFromList runs with modul set, so a window that was never opened cannot
    // pass for one opened in a real mode.
    qint32 trybWOknie = -1;

    QString GetListaAsoParam1() override { return param1; }
    bool ListaAsoGetIndeks(const QString &kod, const QString &jedn, QString *indeks) override
    {
        // Code and unit must both match: "111|szt" is not found when asked for with "kg". On a
        // miss the caller's index is left untouched.
        const auto it = indeksy.constFind(kod + QLatin1Char('|') + jedn);
        if (it == indeksy.constEnd())
            return false;
        *indeks = *it;
        return true;
    }
    int SprawdzEANListaAso(const QString &, qint32) override { return wynikEAN; }
    bool GetAsoFromList(TPozycjaListyAso *e) override
    {
        // The module's mode is read here because this call stands for the time the list window is
        // open; afterwards the module has put the old mode back.
        if (modul)
            trybWOknie = modul->Tryb;
        *e = entry;
        // The entry is handed over even when the choice is refused, so the module has to go by the
        // return value.
        return wybierz;
    }
    void SetBarCodeToLista(const QString &) override {}
};

class ModulPozTowTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        addGoods(db(), {.ID = 10, .Nazwa = "Cola", .IndTow = "IND10"});
        // Inactive, but its name and index still count as taken in the checks below.
        addGoods(db(), {.ID = 11, .Aktywny = false, .Nazwa = "Stara kawa", .IndTow = "IND11"});
        // Goods barcodes have tableid 2. The KARTA77 row belongs to another table and tells a
        // search of the whole system from one of goods only.
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                            "(0, 2, 10, '5900000000010', 1, 0), (0, 1, 77, 'KARTA77', 1, 0)"));
    }

    // TerminalID 3 makes -3 the recid under which a new item's barcodes wait. The kind of station,
    // 0, 1 or 2, selects which rules apply.
    TModulPozTow modul(quint8 rodzaj, bool wymagany = true)
    {
        TUstawieniaPozTow u;
        u.TerminalID = 3;
        u.RodzajStacji = rodzaj;
        u.KodKreskWymagany = wymagany;
        return TModulPozTow(db(), u);
    }

    // A new item that meets the checks at a station of kind 2 as soon as a barcode row exists
    // under -3. Each test then spoils only the field it is about.
    static db::TRecPozTow dobra()
    {
        db::TRecPozTow r;
        r.Nazwa = QStringLiteral("Woda");
        r.VATID = 1;
        r.JednSprzedID = 1;
        r.GrupaId = 1;
        r.IndTow = QStringLiteral("IND20");
        r.KodKresk = QStringLiteral("111");
        return r;
    }

    FakeEditor editor;
    FakeLista lista;
};

} // namespace

TEST_F(ModulPozTowTest, ChecksStopAtTheFirstFailureInOrder)
{
    // Each case spoils one field, and several also spoil a field checked later, so the expected
    // text proves the order. With scratch false there is no barcode row for the item.
    struct Case
    {
        const char *what;
        std::function<void(db::TRecPozTow &)> change;
        bool scratch;
        const char *text;
    };
    const QString zla = QStringLiteral("Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje");
    const std::vector<Case> cases{
        {"empty name, VAT missing too", [](auto &r) { r.Nazwa = QString(); r.VATID = 0; }, true,
         "Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje"},
        {"name of a deleted item", [](auto &r) { r.Nazwa = QStringLiteral("Stara kawa"); r.VATID = 0; }, true,
         "Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje"},
        {"no VAT", [](auto &r) { r.VATID = 0; r.JednSprzedID = 0; }, true, "Nie wybrano stawki podatku VAT"},
        {"no unit", [](auto &r) { r.JednSprzedID = 0; r.GrupaId = 0; }, true, "Nie określono jednostki sprzedaży!"},
        {"no group", [](auto &r) { r.GrupaId = 0; }, false, "Pozycja towarowa nie została przypisana do grupy towarowej!"},
        {"no barcode row", [](auto &r) { r.IndTow = QString(); }, false, "Brak przydzielonego kodu kreskowego !!!"},
        {"no leading barcode", [](auto &r) { r.KodKresk = QString(); r.IndTow = QString(); }, true,
         "Brak przydzielonego wiodącego kodu kreskowego !!!"},
        {"no index", [](auto &r) { r.IndTow = QString(); }, true, "Brak przydzielonego Indeksu !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The row left by the previous case would satisfy the barcode rule in the cases that need
        // it missing.
        exec(QStringLiteral("delete from kodkreskowy where recid = -3"));
        if (c.scratch)
            exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, -3, '111', 1, 0)"));
        auto m = modul(2);
        db::TRecPozTow r = dobra();
        c.change(r);
        ScriptedPrompt p;
        EXPECT_FALSE(m.SprawdzPozycje(r));
        // One message only: the checks after the first failure must not run.
        ASSERT_EQ(p.texts.size(), 1);
        EXPECT_EQ(p.texts[0].toStdString(), c.text);
        EXPECT_EQ(p.captions[0], QStringLiteral("Informacja"));
    }
    // The scratch rows of this workstation satisfy the barcode rule of a new
    // item (the last case left one); another workstation's do not.
    auto m = modul(2);
    db::TRecPozTow r = dobra();
    ScriptedPrompt p;
    EXPECT_TRUE(m.SprawdzPozycje(r));
    EXPECT_TRUE(p.texts.isEmpty());
    // The same row under workstation 4's key no longer counts for workstation 3.
    exec(QStringLiteral("update kodkreskowy set recid = -4 where recid = -3"));
    EXPECT_FALSE(m.SprawdzPozycje(r));
    // Without the obligation at a private station no barcode is needed.
    auto luzna = modul(2, false);
    // The record still carries a code and an index; only the barcode row is missing, which this
    // station allows.
    EXPECT_TRUE(luzna.SprawdzPozycje(r));
    // ... but at the stations of kind 1 it always is.
    auto patronat = modul(1, false);
    EXPECT_FALSE(patronat.SprawdzPozycje(r));
}

TEST_F(ModulPozTowTest, AnotherItemsIndexAsksAndTheItemsOwnPasses)
{
    // Barcodes are not required here, so the check gets as far as the index without any row under
    // -3.
    auto m = modul(2, false);
    db::TRecPozTow r = dobra();
    r.IndTow = QStringLiteral("IND11"); // of a deleted item
    ScriptedPrompt p;
    p.answer = Prompt::No;
    // A taken index is a question, not a refusal: No stops the save and Yes below lets the same
    // record through.
    EXPECT_FALSE(m.SprawdzPozycje(r));
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Indeks IND11 jest już przydzielony do innego Asortymentu !\r\n Czy chcesz zapisać wprowadzone dane ?"));
    EXPECT_EQ(p.captions[0], QStringLiteral("Pytanie"));
    p.answer = Prompt::Yes;
    EXPECT_TRUE(m.SprawdzPozycje(r));

    // Name, index and code are all in the database already, but under ID 10. The checks must leave
    // the item itself out, or no existing item could be saved again.
    db::TRecPozTow own = dobra();
    own.ID = 10;
    own.Nazwa = QStringLiteral("Cola");
    own.IndTow = QStringLiteral("IND10");
    own.KodKresk = QStringLiteral("5900000000010");
    p.texts.clear();
    EXPECT_TRUE(m.SprawdzPozycje(own));
    EXPECT_TRUE(p.texts.isEmpty());
}

TEST_F(ModulPozTowTest, AtTheFuelCompanysStationTheListDecidesTheIndex)
{
    // Without this row the check would end at the barcode rule, since modul() requires barcodes by
    // default.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, -3, '111', 1, 0)"));
    auto m = modul(0);
    m.SetEditor(&editor);
    m.SetListaAso(&lista);
    editor.jednSkr = QStringLiteral("szt");
    // The code 111 sold by "szt" has the index LISTA1, which must replace the typed WPISANY.
    lista.indeksy.insert(QStringLiteral("111|szt"), QStringLiteral("LISTA1"));
    db::TRecPozTow r = dobra();
    r.IndTow = QStringLiteral("WPISANY");
    // The same values go into the card as well, since the module can also ask the editor for its
    // data.
    editor.rec = r;
    ScriptedPrompt p;
    EXPECT_TRUE(m.SprawdzPozycje(r));
    // The index is written back into the caller's record, so SprawdzPozycje does more than check.
    EXPECT_EQ(r.IndTow.text(), QStringLiteral("LISTA1"));
    EXPECT_TRUE(p.texts.isEmpty());

    // Not on the list: an empty index passes at this kind; the strictness
    // setting decides the mismatch.
    editor.jednSkr = QStringLiteral("kg");
    r = dobra();
    r.IndTow = QString();
    editor.rec = r;
    const QString brak = QStringLiteral("Brak zgodności wiodacego kodu kreskowego i jednostki sprzedazy z Listą Asortymentową !");
    struct Case
    {
        const char *param;
        qint32 tryb;
        bool ok;
    };
    // An empty setting lets the mismatch pass, "1" refuses it in mode 2 but not in mode 1, and "2"
    // refuses it in mode 1 too.
    for (const Case &c : {Case{"", 2, true}, Case{"1", 1, true}, Case{"1", 2, false}, Case{"2", 1, false}}) {
        SCOPED_TRACE(std::string(c.param) + " mode " + std::to_string(c.tryb));
        lista.param1 = QString::fromLatin1(c.param);
        m.Tryb = c.tryb;
        p.texts.clear();
        EXPECT_EQ(m.SprawdzPozycje(r), c.ok);
        EXPECT_EQ(p.texts, c.ok ? QStringList() : QStringList{brak});
    }
}

TEST_F(ModulPozTowTest, EveryBarcodeMustAgreeWithTheListsIndex)
{
    // With the fixture's row the item has three goods barcodes, of which only 5900000000010 leads
    // to its own index on the list.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                        "(0, 2, 10, '222', 1, 0), (0, 2, 10, '333', 1, 0)"));
    auto m = modul(0);
    m.SetEditor(&editor);
    m.SetListaAso(&lista);
    editor.rec.ID = 10;
    editor.rec.IndTow = QStringLiteral("IND10");
    editor.jednSkr = QStringLiteral("szt");
    lista.indeksy.insert(QStringLiteral("222|szt"), QStringLiteral("INNY"));
    lista.indeksy.insert(QStringLiteral("333|szt"), QStringLiteral("OBCY"));
    lista.indeksy.insert(QStringLiteral("5900000000010|szt"), QStringLiteral("IND10"));
    ScriptedPrompt p;
    lista.param1 = QStringLiteral("1");
    // At setting "1" the two disagreeing codes pass without a message.
    EXPECT_TRUE(m.SprawdzKodyIIndeks());
    EXPECT_TRUE(p.texts.isEmpty());
    lista.param1 = QStringLiteral("2");
    EXPECT_FALSE(m.SprawdzKodyIIndeks());
    // Both wrong codes are reported in one run: the loop over the codes does not stop at the
    // first.
    EXPECT_EQ(p.texts, (QStringList{QStringLiteral("Brak zgodnosci kodu kreskowego 222 i indeksu IND10 z Listą Asortymentowa !"),
                                    QStringLiteral("Brak zgodnosci kodu kreskowego 333 i indeksu IND10 z Listą Asortymentowa !")}));
    editor.rec.IndTow = QString();
    // With no index on the card there is nothing to compare, so the codes pass even at setting
    // "2".
    EXPECT_TRUE(m.SprawdzKodyIIndeks());
}

TEST_F(ModulPozTowTest, OneCodeAgainstTheList)
{
    auto m = modul(0);
    m.SetEditor(&editor);
    m.SetListaAso(&lista);
    // A unit has to be chosen before a code is looked up; the end of this test takes it away
    // again.
    editor.rec.JednSprzedID = 1;
    const QString nieMa = QStringLiteral("Wpisany kod kreskowy nie wystepuje na Liście Asortymentowej !");
    const QString innaJedn = QStringLiteral("Brak zgodności kodu kreskowego i jednostki sprzedaży z Listą Asortymentową !");
    struct Case
    {
        int wynik;
        const char *param;
        bool ok;
        QString text;
    };
    // Result 0 is accepted. Results 1 and 2 are refused with their own texts at setting "2" and
    // pass at the looser settings tried. Result 3 is refused without a message, even with an empty
    // setting.
    for (const Case &c : {Case{0, "2", true, {}}, Case{1, "2", false, nieMa}, Case{1, "", true, {}}, Case{2, "2", false, innaJedn},
                          Case{2, "1", true, {}}, Case{3, "", false, {}}}) {
        SCOPED_TRACE(c.wynik);
        lista.wynikEAN = c.wynik;
        lista.param1 = QString::fromLatin1(c.param);
        // A new prompt for each case, so its texts hold this case's messages alone.
        ScriptedPrompt p;
        EXPECT_EQ(m.SprawdzKodNaLiscieAso(QStringLiteral("123")), c.ok);
        EXPECT_EQ(p.texts, c.text.isEmpty() ? QStringList() : QStringList{c.text});
    }
    // No unit selected while the list is in use.
    editor.rec.JednSprzedID = 0;
    lista.wynikEAN = 0;
    lista.param1 = QStringLiteral("1");
    ScriptedPrompt p;
    // The list would answer 0, which is accepted, so the refusal comes from the missing unit
    // alone.
    EXPECT_FALSE(m.SprawdzKodNaLiscieAso(QStringLiteral("123")));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Wprowadz w pierwszej kolejności jednostkę sprzedaży ! ")});
    // Other stations accept without asking; the stand-in list ("module
    // missing") refuses at the fuel company's.
    EXPECT_TRUE(modul(2).SprawdzKodNaLiscieAso(QStringLiteral("123")));
    auto bezListy = modul(0);
    bezListy.SetEditor(&editor);
    EXPECT_FALSE(bezListy.SprawdzKodNaLiscieAso(QStringLiteral("123")));
}

TEST_F(ModulPozTowTest, BarcodesAreUniqueInTheWholeSystemExceptFromTheList)
{
    auto m = modul(2);
    ScriptedPrompt p;
    const QString zajety = QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać.!");
    // KARTA77 is stored for another table and still blocks the code: entry by hand looks through
    // all barcodes.
    EXPECT_FALSE(m.DodajKodKreskowy(0, QStringLiteral("KARTA77"), 1));
    EXPECT_FALSE(m.DodajKodKreskowy(0, QStringLiteral("5900000000010"), 1));
    EXPECT_EQ(p.texts, (QStringList{zajety, zajety}));
    EXPECT_FALSE(m.DodajKodKreskowy(0, QString(), 1));
    // An empty code is refused without a word, so the count stays at the two messages from before.
    EXPECT_EQ(p.texts.size(), 2);

    // Item 0 stands for one not saved yet, and its row is expected under -3; item 10 below keeps
    // its own id.
    EXPECT_TRUE(m.DodajKodKreskowy(0, QStringLiteral("NOWY1"), 6));
    EXPECT_TRUE(m.DodajKodKreskowy(10, QStringLiteral("NOWY2"), 1));
    EXPECT_EQ(rows("select tableid, recid, ilosc, dodid from kodkreskowy where kodkresk like 'NOWY%' order by kodkresk"),
              "2 -3 6 0 | 2 10 1 0");

    // The list's codes look at goods barcodes only.
    p.texts.clear();
    // Refused above when entered by hand, the same code is accepted from the list, because the row
    // in the other table is not considered.
    EXPECT_TRUE(m.DodajKodZListyAso(0, QStringLiteral("KARTA77")));
    EXPECT_EQ(rows("select tableid, recid from kodkreskowy where kodkresk = 'KARTA77' order by tableid"), "1 77 | 2 -3");
    // The code belongs to item 10, so item 20 gets the message; item 10 asking for its own code
    // below is refused silently.
    EXPECT_FALSE(m.DodajKodZListyAso(20, QStringLiteral("5900000000010")));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral(" Kod Kreskowy jest już wpisany do systemu !")});
    p.texts.clear();
    EXPECT_FALSE(m.DodajKodZListyAso(10, QStringLiteral("5900000000010")));
    EXPECT_TRUE(p.texts.isEmpty());
}

TEST_F(ModulPozTowTest, LeadingCodeIsCutToItsWidth)
{
    auto m = modul(0);
    db::TRecPozTow r;
    m.UstawKodWiodacy(r, QStringLiteral("123456789012345678901234"), QStringLiteral("D/1"));
    // The 24 characters given are cut to the first 20.
    EXPECT_EQ(r.KodKresk.text(), QStringLiteral("12345678901234567890"));
}

TEST_F(ModulPozTowTest, AnEntryFromTheListFillsTheCard)
{
    // A second code beside the fixture's shows that a change of index clears all the item's codes,
    // not just the leading one.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, 10, 'STARY', 1, 0)"));
    auto m = modul(0);
    m.SetEditor(&editor);
    m.SetListaAso(&lista);
    // Lets the fake read the module's mode from inside GetAsoFromList.
    lista.modul = &m;
    m.Tryb = 1;
    m.EdytowanaPozTowID = 10;
    editor.rec.ID = 10;
    editor.rec.IndTow = QStringLiteral("IND10");
    editor.rec.KodKresk = QStringLiteral("5900000000010");

    lista.wybierz = false;
    m.PobierzZListyAso();
    // While the list is open the mode is 32, and the 1 set above is back afterwards, also when
    // nothing was chosen.
    EXPECT_EQ(lista.trybWOknie, 32);
    EXPECT_EQ(m.Tryb, 1);
    EXPECT_TRUE(editor.calls.isEmpty());

    // Another index: the item's barcodes go, the entry's EAN comes.
    lista.wybierz = true;
    lista.entry = {QStringLiteral("Woda mineralna"), QStringLiteral("LISTA5"), QStringLiteral("5901234123457"), QStringLiteral("but")};
    m.PobierzZListyAso();
    EXPECT_EQ(editor.rec.Nazwa.text(), QStringLiteral("Woda mineralna"));
    EXPECT_EQ(editor.rec.NazwaSkr.text(), QStringLiteral("Woda mineralna"));
    EXPECT_EQ(editor.rec.IndTow.text(), QStringLiteral("LISTA5"));
    EXPECT_EQ(editor.rec.KodKresk.text(), QStringLiteral("5901234123457"));
    // The leading code is emptied before the new EAN is set. The refresh comes last, when the
    // barcode rows and the unit are already in place.
    EXPECT_EQ(editor.calls, (QStringList{QStringLiteral("kod:"), QStringLiteral("kod:5901234123457"),
                                         QStringLiteral("jedn:but"), QStringLiteral("odswiez")}));
    EXPECT_EQ(rows("select kodkresk from kodkreskowy where tableid = 2 and recid = 10"), "5901234123457");

    // The same index again: the codes stay; the EAN already the item's own
    // fails silently and clears the field.
    editor.calls.clear();
    // In place before the call so that any message would be recorded and the check for silence
    // below means something.
    ScriptedPrompt p;
    m.PobierzZListyAso();
    // The index is already LISTA5, so nothing is emptied beforehand. The single "kod:" comes after
    // the unit and is the clearing that follows the refused EAN.
    EXPECT_EQ(editor.calls, (QStringList{QStringLiteral("jedn:but"), QStringLiteral("kod:"), QStringLiteral("odswiez")}));
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_EQ(rows("select kodkresk from kodkreskowy where tableid = 2 and recid = 10"), "5901234123457");
}
