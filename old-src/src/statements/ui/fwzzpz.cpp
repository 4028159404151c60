/*
 * Lets the user choose a document kind, its options and a supplier, and turns them into the print
 * source and template number that the TfMain base asks for. A change of kind runs widokRodzaju,
 * which shows the options belonging to the number given by dok(). GetPrnSource checks the choices,
 * fills the PrnSource member, saves the settings and hands out a pointer to that member. The saved
 * form is a fixed-width hex string, written by ZakodujZZPZ and read back by OdczytajZZPZ.
 * FDostawcaID keeps the supplier even while all suppliers are selected.
 */
#include "statements/ui/fwzzpz.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::statements {

namespace {

const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kZZPZ = QStringLiteral("ZZPZ");

QString N(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    // Without a language manager the built-in Polish text is used, so the dialog can be built
    // before translations are loaded.
    return m ? m->GetConstTxt(QStringLiteral("dlgWZZPZ"), QString::fromLatin1(klucz), d) : d;
}

// A radio group of the items' texts, the first chosen.
QGroupBox *grupa(QWidget *rodzic, const QString &tytul, QRadioButton **przyciski, const QStringList &teksty)
{
    // The caller's array must have room for a pointer per text, and the list must not be empty,
    // because button 0 is checked at the end.
    auto *g = new QGroupBox(tytul, rodzic);
    auto *bg = new QButtonGroup(g);
    auto *l = new QVBoxLayout(g);
    for (int i = 0; i < teksty.size(); ++i) {
        przyciski[i] = new QRadioButton(teksty[i], g);
        bg->addButton(przyciski[i], i);
        l->addWidget(przyciski[i]);
    }
    przyciski[0]->setChecked(true);
    return g;
}

// Gives the index of the checked button, which is also the digit stored in the settings. With none
// checked it falls back to 0, the item grupa selects at the start.
int wybrany(QRadioButton *const *przyciski, int n)
{
    for (int i = 0; i < n; ++i)
        if (przyciski[i]->isChecked())
            return i;
    return 0;
}

} // namespace

// Six one-digit fields are followed by the supplier id as eight hex digits. The defaults give
// 100001 and 00000000, so "10000100000000"; one chosen supplier with id 300 gives 100000 and
// 0000012C, so "1000000000012C". The order of fields must match OdczytajZZPZ.
QString ZakodujZZPZ(const TWyboryZZPZ &w)
{
    // Cutting to one character keeps the width fixed, which the reader depends on; a field must
    // therefore stay within 0 to 15.
    const auto cyfra = [](int v) { return QString::number(v, 16).toUpper().left(1); };
    return cyfra(w.Rodzaj) + cyfra(w.KorIlosc ? 1 : 0) + cyfra(w.KorCena ? 1 : 0) + cyfra(w.KorektyPZ)
        + cyfra(w.OkresCzasu) + cyfra(w.Wszyscy ? 1 : 0)
        + QStringLiteral("%1").arg(w.DostawcaID, 8, 16, QLatin1Char('0')).toUpper();
}

bool OdczytajZZPZ(const QString &v, TWyboryZZPZ &w)
{
    // A value never stored arrives as an empty string and is turned away here, so the caller keeps
    // its defaults.
    if (v.size() != 14)
        return false;
    // Everything is parsed into locals first and w is assigned after the last check, which is how
    // a bad value leaves it unchanged.
    int c[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        c[i] = v.mid(i, 1).toInt(&ok, 16);
        if (!ok)
            return false;
    }
    bool ok = false;
    const quint32 id = v.mid(6).toUInt(&ok, 16);
    if (!ok)
        return false;
    // The numbers are passed on as read, anywhere from 0 to 15; the range check is up to
    // OdczytajUstawienia. For the flags, a digit other than 1 counts as false.
    w.Rodzaj = c[0];
    w.KorIlosc = c[1] == 1;
    w.KorCena = c[2] == 1;
    w.KorektyPZ = c[3];
    w.OkresCzasu = c[4];
    w.Wszyscy = c[5] == 1;
    w.DostawcaID = id;
    return true;
}

TfWZZPZ::TfWZZPZ(QSqlDatabase db, QWidget *parent) : TfMain(parent), m_db(std::move(db))
{
    const TMainTexts t = MainTexts();
    setWindowTitle(N("sRejPZCap", "Zbiorcze zestawienie PZ PZK PN MM+"));
    acZamknij->setText(t.sZamknij);
    acDrukNaEkran->setText(t.sDrukujNaEkran);
    acDruk->setText(t.sDrukuj);
    acAutodata->setText(t.sAutodata);
    btnZamknij->setText(t.sZamknij);
    btnNaEkran->setText(t.sDrukujNaEkran);
    btnDruk->setText(t.sDrukuj);
    btnAutodata->setText(t.sAutodata);

    gbDokumenty = new QGroupBox(N("sRejPZGrBoxDokumenty", "Do&kumenty"), this);
    auto *rodzaje = new QButtonGroup(gbDokumenty);
    const auto radio = [&](const char *k, const char *d) {
        auto *r = new QRadioButton(N(k, d), gbDokumenty);
        rodzaje->addButton(r);
        // Switching kinds makes one button go off and another go on. Reacting to the one going on
        // refreshes the view once per switch, when dok() already gives the new kind.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                widokRodzaju();
        });
        return r;
    };
    rbPZ = radio("sRejPZRadioBtnPZ", "PZ");
    rbPZK = radio("sRejPZRadioBtnKorPZ", "Korekty PZ");
    cbKorIlosc = new QCheckBox(N("sRejPZCheckBoxKorIlosci", "Korekty ilości"), gbDokumenty);
    cbKorCena = new QCheckBox(N("sRejPZCheckBoxKorCeny", "Korekty ceny"), gbDokumenty);
    rbPNKDR = radio("sRejPZRadioBtnPNKorektyRozch", "PN korekty dok. rozch.");
    rbPNKM = radio("sRejPZRadioBtnPNKorektyInw", "PN korekty inwentaryzacyne");
    rbMM = radio("sRejPZRadioBtnMMPlus", "MM +");
    rbTowaryZlozone = radio("sRejPZRadioBtnTowaryZlozone", "Produkcja towarów złożonych");
    {
        auto *l = new QGridLayout(gbDokumenty);
        l->addWidget(rbPZ, 0, 0);
        l->addWidget(rbPZK, 1, 0);
        l->addWidget(cbKorIlosc, 1, 1);
        l->addWidget(cbKorCena, 1, 2);
        l->addWidget(rbPNKDR, 2, 0);
        l->addWidget(rbPNKM, 3, 0);
        l->addWidget(rbMM, 4, 0);
        l->addWidget(rbTowaryZlozone, 5, 0);
    }
    cbKorIlosc->setEnabled(false);
    cbKorCena->setEnabled(false);

    // The order of items is part of the stored format and of GetPrnSource: item 1 sets
    // CenaPZPoKor, item 2 sets CenaIloscPZPoKor, and item 0 leaves both false.
    rbKorektyPZ = grupa(this, N("sRejPZRadioBtnCaption", "Korekty PZ"), rbKorektyPZItems,
                        {N("sRejPZRadioBtnPZBezKorekt", "nie uwzględniaj korekt"),
                         N("sRejPZRadioBtnPZKorektyCeny", "uwzględnia korekty ceny"),
                         N("sRejPZRadioBtnPZKorektyCenyIlosci", "uwzględniaj korekty ceny i ilości")});
    rgOkresCzasu = grupa(this, N("sRejPZRadioGrOkresCzasu", "Okres &czasu"), rgOkresCzasuItems,
                         {N("sRejPZRadioGrItemDlaKorektPZ", "dla korekt PZ"), N("sRejPZRadioGrItemDlaPZ", "dla PZ")});
    rgOkresCzasu->hide();

    gbDostawcy = new QGroupBox(N("sRejPZGrBoxDoatawcy", "Z&estawienie dla"), this);
    rbWszyscyDostawcy = new QRadioButton(N("sRejPZRadioBtnWszyscy", "wszystkich dostawców"), gbDostawcy);
    rbWybranyDostawca = new QRadioButton(N("sRejPZRadioBtnWybranyDostawca", "wybrany dostawca"), gbDostawcy);
    {
        auto *bg = new QButtonGroup(gbDostawcy);
        bg->addButton(rbWszyscyDostawcy);
        bg->addButton(rbWybranyDostawca);
    }
    // Checked before the signal is connected further down, because widokDostawcy uses eKontrah and
    // bKontrah, which do not exist yet.
    rbWszyscyDostawcy->setChecked(true);
    eKontrah = new QLineEdit(gbDostawcy);
    eKontrah->setReadOnly(true);
    acKontrah = new QAction(t.sWybierz, this);
    bKontrah = new QPushButton(t.sWybierz, gbDostawcy);
    // The button goes through the action, so disabling acKontrah in widokDostawcy blocks the
    // choice by either way.
    connect(bKontrah, &QPushButton::clicked, acKontrah, &QAction::trigger);
    connect(acKontrah, &QAction::triggered, this, &TfWZZPZ::wybierzDostawce);
    {
        auto *l = new QGridLayout(gbDostawcy);
        l->addWidget(rbWszyscyDostawcy, 0, 0, 1, 2);
        l->addWidget(rbWybranyDostawca, 1, 0, 1, 2);
        l->addWidget(eKontrah, 2, 0);
        l->addWidget(bKontrah, 2, 1);
    }
    // One connection is enough: the two buttons exclude each other, so this one toggles on every
    // switch in either direction.
    connect(rbWszyscyDostawcy, &QRadioButton::toggled, this, [this] { widokDostawcy(); });

    gbCorrDict = new QGroupBox(QStringLiteral("Kategorie korekt"), this);
    lcbCorrDict = new TDBCheckedComboBox(gbCorrDict);
    (new QVBoxLayout(gbCorrDict))->addWidget(lcbCorrDict);
    oqCorrDict = new TVxlQuery(this);
    oqCorrDict->setSession(m_db);
    oqCorrDict->setSQL(QStringLiteral("select Id, Name, Code from corr_dict where Active = 1"));
    oqCorrDict->setOrderBy(QStringLiteral("Name"), QStringLiteral("Id"));
    lcbCorrDict->setDataSource(oqCorrDict);
    lcbCorrDict->setDataFieldName(QStringLiteral("Id"));
    lcbCorrDict->setDisplayFieldName(QStringLiteral("Name"));
    lcbCorrDict->setEmptyText(QStringLiteral("WSZYSTKIE KATEGORIE"));
    lcbCorrDict->setMaxVisibleItems(15);
    // The empty text whole, with room for the arrow.
    lcbCorrDict->setMinimumWidth(lcbCorrDict->fontMetrics().horizontalAdvance(lcbCorrDict->EmptyText()) + 100);

    auto *opcje = new QGridLayout;
    opcje->addWidget(gbDokumenty, 0, 0, 3, 1);
    opcje->addWidget(rbKorektyPZ, 0, 1);
    opcje->addWidget(rgOkresCzasu, 1, 1);
    opcje->addWidget(gbCorrDict, 2, 1);
    opcje->addWidget(gbDostawcy, 3, 0, 1, 2);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertLayout(1, opcje);

    // Both switches stay off when there is no global settings store, which hides composite goods
    // and the correction categories.
    bool surowce = false;
    if (TRegAccess *g = GlobalRegAccess()) {
        surowce = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"), false);
        KorektySlowniki = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
    }
    rbTowaryZlozone->setVisible(surowce);
    gbDokumenty->setMinimumHeight(surowce ? 194 : 174);
    // The category list is refreshed just for stations that use the dictionary; elsewhere its box
    // stays hidden and GetPrnSource does not read it.
    if (KorektySlowniki)
        lcbCorrDict->RefreshData();
    gbCorrDict->setVisible(KorektySlowniki);

    // The default chooser holds its own copy of the connection handle and opens on the current
    // supplier. Cancelling gives 0, which wybierzDostawce takes as no change.
    WybierzDostawce = [db = m_db](QWidget *rodzic, qint32 biezacy) -> qint32 {
        contractors::TFWybKontrah w(rodzic, db);
        w.SetRodzKontr(1, 0, false);
        w.SetKontrahID(biezacy);
        return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
    };
    // Checking the first kind fires widokRodzaju, so it has to wait until all the groups that
    // method touches exist. The stored settings then override this default, and the two view calls
    // bring the controls in line even when nothing was stored.
    rbPZ->setChecked(true);
    // A virtual call from a constructor runs this class's own version; an override in a derived
    // class is not reached here.
    OdczytajUstawienia();
    widokRodzaju();
    widokDostawcy();
}

TfWZZPZ::~TfWZZPZ() = default;

// Numbers the kinds 1 to 6 for the printout; plain PZ, or no button checked, gives 1. This is not
// the numbering of the stored Rodzaj, which Wybory translates.
quint8 TfWZZPZ::dok() const
{
    if (rbPZK->isChecked())
        return 2;
    if (rbPNKDR->isChecked())
        return 3;
    if (rbPNKM->isChecked())
        return 4;
    if (rbMM->isChecked())
        return 5;
    if (rbTowaryZlozone->isChecked())
        return 6;
    return 1;
}

void TfWZZPZ::widokRodzaju()
{
    const quint8 d = dok();
    rbKorektyPZ->setVisible(d == 1);
    // Composite goods keep the period basis as it was.
    if (d != 6)
        rgOkresCzasu->setVisible(d == 2);
    cbKorIlosc->setEnabled(d == 2);
    cbKorCena->setEnabled(d == 2);
    // The same condition as in GetPrnSource, so categories go to the printout just for the kinds
    // where the user can see them.
    gbCorrDict->setVisible(KorektySlowniki && (d == 3 || d == 4));
}

void TfWZZPZ::widokDostawcy()
{
    const bool jeden = rbWybranyDostawca->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(eKontrah), static_cast<QWidget *>(bKontrah)}) {
        w->setVisible(jeden);
        w->setEnabled(jeden);
    }
    acKontrah->setEnabled(jeden);
}

void TfWZZPZ::wybierzDostawce()
{
    if (!WybierzDostawce)
        return;
    const qint32 id = WybierzDostawce(this, FDostawcaID);
    if (id > 0)
        UstawDostawce(id);
}

void TfWZZPZ::UstawDostawce(qint32 id)
{
    // The id is stored before the early return, so 0 is accepted as "no supplier" and needs no
    // query.
    FDostawcaID = id;
    if (id <= 0)
        return;
    db::SqlQuery q(m_db, QStringLiteral("select NIP, NazwaSkr from Kontrahent where ID = :pID"));
    q.bind(QStringLiteral(":pID"), id).run();
    if (q.next())
        eKontrah->setText(q.text(QStringLiteral("NIP")) + QLatin1Char(' ') + q.text(QStringLiteral("NazwaSkr")));
}

TWyboryZZPZ TfWZZPZ::Wybory() const
{
    TWyboryZZPZ w;
    // Indexed by dok(): kind 1 becomes 1, kind 2 becomes 0, and kinds 3 to 6 become 2 to 5. Entry
    // 0 is a filler, as dok() starts at 1.
    static constexpr int kRodzaj[] = {0, 1, 0, 2, 3, 4, 5};
    w.Rodzaj = kRodzaj[dok()];
    w.KorIlosc = cbKorIlosc->isChecked();
    w.KorCena = cbKorCena->isChecked();
    w.KorektyPZ = wybrany(rbKorektyPZItems, 3);
    w.OkresCzasu = wybrany(rgOkresCzasuItems, 2);
    w.Wszyscy = rbWszyscyDostawcy->isChecked();
    // The id is stored unsigned, and OdczytajUstawienia casts it back to qint32.
    w.DostawcaID = quint32(FDostawcaID);
    return w;
}

void TfWZZPZ::OdczytajUstawienia()
{
    TRegAccess *u = UserRegAccess();
    if (!u)
        return;
    TWyboryZZPZ w;
    if (!OdczytajZZPZ(u->ReadString(kUstawienia, kZZPZ, QString()), w))
        return;
    // The inverse of kRodzaj: the position in this array is the stored digit, so PZ corrections
    // come first. A new kind has to be added in both places.
    QRadioButton *rodzaje[] = {rbPZK, rbPZ, rbPNKDR, rbPNKM, rbMM, rbTowaryZlozone};
    // A hex digit can be as high as 15; 6 and above match no button and leave the kind already
    // selected.
    if (w.Rodzaj >= 0 && w.Rodzaj < 6)
        rodzaje[w.Rodzaj]->setChecked(true);
    cbKorIlosc->setChecked(w.KorIlosc);
    cbKorCena->setChecked(w.KorCena);
    // The decoder gives no negative numbers, so the upper bound is enough to protect the array
    // index.
    if (w.KorektyPZ < 3)
        rbKorektyPZItems[w.KorektyPZ]->setChecked(true);
    if (w.OkresCzasu < 2)
        rgOkresCzasuItems[w.OkresCzasu]->setChecked(true);
    (w.Wszyscy ? rbWszyscyDostawcy : rbWybranyDostawca)->setChecked(true);
    UstawDostawce(qint32(w.DostawcaID));
}

void TfWZZPZ::ZapiszUstawienia()
{
    if (TRegAccess *u = UserRegAccess())
        u->WriteString(kUstawienia, kZZPZ, ZakodujZZPZ(Wybory()));
}

bool TfWZZPZ::SprawdzParametry()
{
    // Equal dates pass, which allows a report for a single day.
    if (DataOd() > DataDo()) {
        prompt().message(this, Prompt::Critical, MainTexts().sBlad,
                         N("sRejPZTxtBlednyOkresCzasu", "Wprowadziłeś błędny okres czasu."), Prompt::Ok);
        return false;
    }
    // PZ corrections need at least one of quantity and price ticked. For the other kinds the two
    // boxes are disabled and their state does not matter here.
    if (rbPZK->isChecked() && !cbKorIlosc->isChecked() && !cbKorCena->isChecked()) {
        prompt().message(this, Prompt::Critical, MainTexts().sBlad,
                         N("sRejPZTxtNieWybralesKorektPZ", "Nie wybrałeś rodzaju korekt PZ."), Prompt::Ok);
        return false;
    }
    return true;
}

bool TfWZZPZ::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    if (!SprawdzParametry())
        return false;
    // Starting from an empty structure drops what the last printout left, such as KorektyId, which
    // is filled for kinds 3 and 4 alone.
    PrnSource = {};
    PrnSource.DataOd = DataOd();
    PrnSource.DataDo = DataDo();
    // An id of 0 is passed when all suppliers are selected, even though FDostawcaID may still
    // remember one.
    PrnSource.KontrahID = rbWybranyDostawca->isChecked() ? FDostawcaID : 0;
    PrnSource.Dok = dok();
    PrnSource.OkresPZK = rgOkresCzasuItems[0]->isChecked();
    PrnSource.CenaPZPoKor = rbKorektyPZItems[1]->isChecked();
    PrnSource.CenaIloscPZPoKor = rbKorektyPZItems[2]->isChecked();
    PrnSource.KorektyCeny = cbKorCena->isChecked();
    PrnSource.KorektyIlosci = cbKorIlosc->isChecked();
    if (KorektySlowniki && (PrnSource.Dok == 3 || PrnSource.Dok == 4))
        PrnSource.KorektyId = lcbCorrDict->GetCheckedDataItemsStr();
    // Reached only after the check has passed, so refused choices are not stored.
    ZapiszUstawienia();
    // The pointer leads into the dialog itself: it is valid while the dialog lives, and the next
    // call overwrites the data behind it.
    aPrnSource = &PrnSource;
    // Kind 6 has its own template, kinds 2 and 5 share the corrections one, and 1, 3 and 4 use the
    // plain register.
    aPrnTemplateID = PrnSource.Dok == 6 ? WydrukRejPZTowZlozone
        : (PrnSource.Dok == 2 || PrnSource.Dok == 5) ? WydrukRejPZK
                                                      : WydrukRejPZ;
    return true;
}

void ZarejestrujRejPZ(ActionOpeners &openers, const QSqlDatabase &db)
{
    // Both lambdas copy the connection handle, since the opener may run long after this function
    // has returned.
    openers.Register(QStringLiteral("acZbPZ"), [db](ActionCall &call) {
        OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TfWZZPZ(db, parent); });
    });
}

ModuleRegistration RejPZUIModule()
{
    ModuleRegistration m;
    // Nothing is captured; the openers and the connection come from the session given at install
    // time.
    m.install = [](ModuleSession &s) { ZarejestrujRejPZ(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
