/*
 * Tests the life cycle of a module object, the table of actions with its openers and rights, and
 * the owner of shared modules. A probe class counts the calls a module receives; the table tests
 * compare rows found by name with the values expected of them. The openers live in a registry
 * shared by the whole process, so the test that fills it clears it before and after.
 */
#include "app/actions.h"
#include "app/applicationobject.h"
#include "core/ui/controlobj.h"

#include <QSet>
#include <QStringList>

#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;

namespace {

// The counts live outside the module because they are read after it has been freed.
struct Calls
{
    int uruchom = 0;
    int zamknij = 0;
    quint16 statusInZamknij = 0;
};

class TProbe : public TControlObj
{
public:
    explicit TProbe(Calls &calls) : m_calls(calls) {}
    void Uruchom() override { ++m_calls.uruchom; }
    TControlObj *Zamknij() override
    {
        ++m_calls.zamknij;
        m_calls.statusInZamknij = Status();
        return this;
    }

private:
    // Held by reference, so the Calls object must outlive the probe: Zamknij still writes to it
    // while the module is being taken down.
    Calls &m_calls;
};

} // namespace

TEST(ControlObj, StatusGoesFromZeroToNineHundredNinetyNineAndZamknijRunsOnlyWithAutoRun)
{
    for (const bool autoRun : {false, true}) {
        SCOPED_TRACE(autoRun ? "auto-run" : "no auto-run");
        Calls calls;
        auto *module = new TProbe(calls);
        // The first argument makes Init call Uruchom itself, and the second is what Option returns
        // later. Status is still 0 after Uruchom has run.
        module->Init(autoRun, true);
        EXPECT_EQ(module->Status(), 0);
        EXPECT_TRUE(module->Notify());
        EXPECT_TRUE(module->Option());
        EXPECT_EQ(calls.uruchom, autoRun ? 1 : 0);
        EXPECT_EQ(calls.zamknij, 0);
        // The module is not touched after Free; what happened is read from calls. With autoRun
        // false both counters stay at 0, so a module that was not started is not closed either.
        module->Free();
        EXPECT_EQ(calls.zamknij, autoRun ? 1 : 0);
        if (autoRun) {
            EXPECT_EQ(calls.statusInZamknij, 999); // Done sets the status before it closes
        }
    }
}

TEST(ControlObj, ADeleteRunsDoneOnce)
{
    Calls calls;
    {
        // The inner block ends the pointer's life and so deletes the module without a call to
        // Free. The counts are read after the block, and exactly 1 for Zamknij shows that deletion
        // closes the module and does not do it twice.
        OldObjectPtr<TProbe> module(new TProbe(calls));
        module->Init(true, false);
        EXPECT_FALSE(module->Option());
    }
    EXPECT_EQ(calls.uruchom, 1);
    EXPECT_EQ(calls.zamknij, 1);
}

TEST(ActionRegistry, OpenersGoOnlyToRowsOfTheTableAndAddedRowsKeepTheirOwnNames)
{
    // Openers left by another test in the same process would make the HasOpener checks below
    // depend on the order of tests.
    ClearOpeners();
    const ActionOpener nothing = [](ActionCall &) {};
    EXPECT_FALSE(RegisterOpener(QStringLiteral("acNieMaTakiej"), nothing));
    EXPECT_FALSE(HasOpener(QStringLiteral("acNieMaTakiej")));
    // An empty opener is refused even though acKPKW is a row of the table; the next line registers
    // a real one under the same name and succeeds.
    EXPECT_FALSE(RegisterOpener(QStringLiteral("acKPKW"), ActionOpener()));
    EXPECT_TRUE(RegisterOpener(QStringLiteral("acKPKW"), nothing));
    EXPECT_TRUE(HasOpener(QStringLiteral("acKPKW")));

    TActionRow own;
    own.name = "acTestGus";
    own.caption = "GUS";
    own.menu = "Raporty";
    own.right = Right::all(69, 0x8);
    // A row may be added at run time together with its opener. It is then found by name like the
    // built-in rows, with its right intact: section 69, mask 0x8.
    EXPECT_TRUE(RegisterAction(own, nothing));
    ASSERT_NE(FindAction(QStringLiteral("acTestGus")), nullptr);
    EXPECT_EQ(FindAction(QStringLiteral("acTestGus"))->right->mask, 0x8u);
    EXPECT_FALSE(RegisterAction(own, nothing)) << "a second row of one name";
    // The copy differs from the added row only in its name, which a built-in row already has. The
    // refusal must leave that row as it was, so its caption is still "KP KW" and not "GUS".
    TActionRow clash = own;
    clash.name = "acKPKW";
    EXPECT_FALSE(RegisterAction(clash, nothing));
    EXPECT_EQ(QString::fromUtf8(FindAction(QStringLiteral("acKPKW"))->caption), QStringLiteral("KP KW"));
    ClearOpeners();
}

TEST(ActionTable, EveryNameIsUniqueAndEveryRightASectionOfTheRightsTable)
{
    QSet<QString> names;
    // Names must be unique because rows are looked up by name, and a second row of one name could
    // not be told from the first.
    for (const TActionRow &row : ActionTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(names.contains(row.Name()));
        names.insert(row.Name());
        EXPECT_FALSE(row.Menu().isEmpty());
        EXPECT_FALSE(QString::fromUtf8(row.caption).isEmpty());
        if (row.right) {
            EXPECT_GE(row.right->section, 0);
            EXPECT_LE(row.right->section, 100);
            // The NonZero form uses no mask, so a mask of 0 is right for it. The other two forms
            // test bits, and with a mask of 0 they would have nothing to test.
            if (row.right->form != Right::NonZero) {
                EXPECT_NE(row.right->mask, 0u);
            }
        }
        EXPECT_NE(row.kinds, 0u);
    }
}

TEST(ActionTable, RowsAsTheirActionsCheckThem)
{
    struct Case
    {
        const char *name;
        Right::Form form;
        int section;
        quint32 mask;
    };
    // The mask is a set of bits in the section's value. AnyBit with 0x38000 names bits 15, 16 and
    // 17, of which one is enough; AllBits with 0x20 needs bit 5, and with 0xFFFFFFFF all 32 bits.
    // Rows of the NonZero form carry 0 here only to fill the field.
    const Case cases[] = {
        {"acKPKW", Right::AnyBit, 29, 0x3},
        {"acZlecenia", Right::AllBits, 45, 0xFFFFFFFF},
        {"acPozMagRozch", Right::AllBits, 15, 0x20},
        // It books documents, so it asks what "Inwentaryzacja" asks.
        {"acInwentaryzacjaNonStop", Right::AllBits, 69, 0x20},
        {"acDostNieZam", Right::NonZero, 4, 0},
        {"acDostZam", Right::NonZero, 3, 0},
        {"acMiary", Right::AllBits, 94, 0x4},
        {"acPayTermDaily", Right::AllBits, 69, 0x40000},
        {"acFiskSetCredits", Right::AllBits, 80, 256},
        {"acPrzeniesieniePunktow", Right::AnyBit, 18, 0x38000},
        {"acWymuszTransSAP", Right::AllBits, 98, 0x4},
        // It writes and numbers files as the stock request does.
        {"acExSAPTr", Right::AllBits, 98, 0x2},
        {"acRapD1", Right::AllBits, 36, 0x10},
        {"acNowyRaport", Right::AllBits, 36, 0x1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TActionRow *row = FindAction(QString::fromUtf8(c.name));
        // FindAction gives null for an unknown name, and the lines below dereference the row.
        // ASSERT leaves the whole test, so the cases after a missing row are not checked in that
        // run.
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->right.has_value());
        EXPECT_EQ(row->right->form, c.form);
        EXPECT_EQ(row->right->section, c.section);
        // For NonZero the mask plays no part in the decision, so it is not compared.
        if (c.form != Right::NonZero) {
            EXPECT_EQ(row->right->mask, c.mask);
        }
    }
    // These rows must have no right at all, which is different from a right with an empty mask:
    // the optional itself is unset.
    for (const char *unchecked : {"acImportPozTowZCentrali", "acExpMat",
                                  "acKonfDPK"}) {
        SCOPED_TRACE(unchecked);
        ASSERT_NE(FindAction(QString::fromUtf8(unchecked)), nullptr);
        EXPECT_FALSE(FindAction(QString::fromUtf8(unchecked))->right.has_value());
    }
    // The module kinds and modes the launcher passes.
    EXPECT_EQ(FindAction(QStringLiteral("acDostSAP"))->argument, 1);
    EXPECT_EQ(FindAction(QStringLiteral("acPrzesZHurtu"))->argument, 2);
    EXPECT_EQ(FindAction(QStringLiteral("acUsunOstatni"))->argument, 8);
    EXPECT_EQ(FindAction(QStringLiteral("acSzczZestSprz"))->argument, 52);
    EXPECT_EQ(FindAction(QStringLiteral("acNowyRaport"))->check, PreCheck::NoSalePositions);
}

// The rows whose modules once added them themselves: the modules now give
// only their openers.
TEST(ActionTable, TheRowsOfTheInvoicingAndContractorWindows)
{
    struct Case
    {
        const char *name;
        const char *caption;
        const char *menu;
        OpenKind open;
    };
    const Case cases[] = {
        {"acMyjniaPrzegladDokRozch", "Myjnia - przegląd dokumentów rozchodu", "Raporty", OpenKind::MdiChild},
        {"acGusKonf", "Konfiguracja pracy GUS/VIES", "Konfiguracja", OpenKind::Modal},
        {"acKsefKonfiguracja", "KSeF konfiguracja", "Konfiguracja", OpenKind::Modal},
        {"acFakturaZParagonow", "Faktura z paragonów", "Dokumenty", OpenKind::Module},
        {"ZatwierdzFakturyZbiorcze", "Zatwierdzanie faktur zbiorczych", "Dokumenty", OpenKind::Module},
        {"PrzekazanieFaktur", "Przekazanie faktury", "Dokumenty", OpenKind::Module},
        {"acKartyOdbiorcy", "Karty odbiorców", "Kontrahenci", OpenKind::MdiChild},
        {"acKonfDruk", "Konfiguracja drukarek", "Konfiguracja", OpenKind::Modal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TActionRow *row = FindAction(QString::fromUtf8(c.name));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Caption(2), QString::fromUtf8(c.caption));
        EXPECT_EQ(row->Menu(), QString::fromUtf8(c.menu));
        EXPECT_EQ(row->open, c.open);
        EXPECT_EQ(row->kinds, kEveryStationKind);
    }
    // The pointer is used without a null check because the loop above has already asserted that
    // this name is in the table. The same holds for the other rows looked up below, so a name used
    // here must stay among the cases.
    const TActionRow *fakZPar = FindAction(QStringLiteral("acFakturaZParagonow"));
    ASSERT_TRUE(fakZPar->right.has_value());
    EXPECT_EQ(fakZPar->right->form, Right::NonZero);
    EXPECT_EQ(fakZPar->right->section, 23);
    const TActionRow *ksef = FindAction(QStringLiteral("acKsefKonfiguracja"));
    ASSERT_TRUE(ksef->right.has_value());
    EXPECT_EQ(ksef->right->form, Right::AllBits);
    EXPECT_EQ(ksef->right->section, 94);
    // 0x100000 is the single bit 20 of section 94; acMiary uses the same section with bit 2 (0x4),
    // so the two are granted separately.
    EXPECT_EQ(ksef->right->mask, 0x100000u);
    // The windows of documents take the right of the nearest section.
    const std::pair<const char *, int> documentWindows[] = {
        {"acMyjniaPrzegladDokRozch", 22}, {"ZatwierdzFakturyZbiorcze", 25}, {"PrzekazanieFaktur", 25}};
    for (const auto &[name, section] : documentWindows) {
        SCOPED_TRACE(name);
        const TActionRow *row = FindAction(QString::fromUtf8(name));
        ASSERT_TRUE(row->right.has_value());
        EXPECT_EQ(row->right->form, Right::NonZero);
        EXPECT_EQ(row->right->section, section);
    }
    EXPECT_FALSE(FindAction(QStringLiteral("acGusKonf"))->right.has_value());
}

// A row without a right opens for every logged-in user: each stands here with
// its reason, so a new window of documents without a right fails.
TEST(ActionTable, EveryRowWithoutARightIsOneThatNeedsNone)
{
    // The key is a std::string so that names are compared by their text; with const char * keys
    // the map would order and find them by address.
    const std::map<std::string, const char *> unchecked = {
        {"acLogowanie", "login: nobody is logged in yet"},
        {"acWylogowanie", "logout"},
        {"acKoniec", "exit"},
        {"acUzytkownicy", "administration: the window admits only group 1"},
        {"acGrupy", "administration: the window admits only group 1"},
        {"acKopiaBazy", "administration: the window admits only group 1"},
        {"acZamkniecieRoku", "administration: the window admits only group 1"},
        {"acKonfMail", "administration: the window admits only group 1"},
        {"acKonfInwentaryzatora", "administration: the window admits only group 1"},
        {"acKonfDruk", "administration: the window admits only group 1"},
        {"acKonfSond", "probe configuration: no right named for it"},
        {"acDrukStanSond", "probe-state printout: no right named for it"},
        {"acOdczytySond", "probe readings browser: no right named for it"},
        {"acKonfDPK", "route-card bridge set-up, only under BO\\DPK"},
        {"acImportPozTowZCentrali", "head-office import, after a confirming question"},
        {"acExpMat", "head-office export, after a confirming question"},
        {"acStanExpSAP", "SAP export state, shown only"},
        {"acTerminalePlatnicze", "payment-terminal configuration: no right named for it"},
        {"acFormyPlatnosci", "payment-forms dictionary: no right named for it"},
        {"acGusKonf", "tax-identifier service settings, only while the service is configured"},
        {"acRapTerminal", "payment-terminal daily reports browser, without a rights check"},
        {"acBazaDoCzytnika", "goods export to the handheld reader: no right named for it"},
        {"acPrzepaly", "fuel over-consumption report, without a rights check"},
        {"acRozchWgArt", "issues by article report: no right named for it"},
        {"acRaportPrzecen", "price-change report, without a rights check"},
        {"acRaportAktPozSprz", "open sale positions: its opener refuses bit 16384 of section 0"},
        {"acKordelRaport", "activity report, without a rights check, only under Raporty\\Merkon\\Kordel"},
    };
    // The two loops check opposite directions, so together they hold the list and the table equal.
    // This one catches a row that has no right and is not listed; the next catches a listed name
    // that is gone from the table or has gained a right.
    for (const TActionRow &row : ActionTable()) {
        SCOPED_TRACE(row.name);
        if (!row.right) {
            EXPECT_TRUE(unchecked.contains(row.name)) << "a row without a right that is not known to need none";
        }
    }
    for (const auto &[name, reason] : unchecked) {
        SCOPED_TRACE(name);
        const TActionRow *row = FindAction(QString::fromStdString(name));
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->right.has_value()) << "has a right now: take it off the list";
    }
}

TEST(ApplicationObject, SharedModulesAreMadeOnFirstUseAndFreedNewestFirst)
{
    // The owner is declared before freed and made, so it is destroyed after them. The modules'
    // destroyed handlers write to freed, which is why Clear must empty the owner while that list
    // still exists.
    TApplicationObject owner;
    QStringList freed;
    int made = 0;
    auto make = [&](const QString &name) {
        // The name is captured by copy because the returned factory outlives the call to make,
        // whose parameter ends with it. The counter and the list are captured by reference, as the
        // test reads them afterwards.
        return [&, name]() -> QObject * {
            ++made;
            auto *module = new QObject;
            QObject::connect(module, &QObject::destroyed, [&freed, name] { freed << name; });
            return module;
        };
    };
    QObject *limits = owner.Shared(QStringLiteral("limits"), make(QStringLiteral("limits")));
    // A second request for a known name returns the same object and does not run its factory.
    // Three calls of Shared therefore leave made at 2: limits, limits again, contractors.
    EXPECT_EQ(owner.Shared(QStringLiteral("limits"), make(QStringLiteral("limits"))), limits);
    owner.Shared(QStringLiteral("contractors"), make(QStringLiteral("contractors")));
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(owner.Has(QStringLiteral("limits")));
    owner.Clear();
    // Limits was made first and contractors second, so contractors goes first. A module made later
    // can thus rely on an earlier one until its own end.
    EXPECT_EQ(freed, (QStringList{QStringLiteral("contractors"), QStringLiteral("limits")}));
    EXPECT_FALSE(owner.Has(QStringLiteral("limits")));
}
