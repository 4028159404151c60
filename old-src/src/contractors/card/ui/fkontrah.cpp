/*
 * Runs the contractor card's window, joining its tabs to separate logic objects for the card's
 * fields, fixed prices, cards and fuel store. SetData2View opens that logic, and pokaz copies the
 * fields from m_karta->Pola into the widgets. Edits travel back through zbierz, which has to run
 * before logic that reads Pola, and dostepnosc turns the logic's rights into enabled and visible
 * widgets. The price, card and fuel lists work through their own objects and are redrawn after
 * each action. Confirming collects the fields and saves through m_karta; a refused save leads the
 * user to the tab and field named by the logic.
 */
#include "contractors/card/ui/fkontrah.h"

#include "contractors/card/ui/combotermplat.h"
#include "contractors/card/ui/fceny.h"
#include "contractors/card/ui/fmagpalstan.h"
#include "contractors/ekontrahent.h"
#include "contractors/kontrahentvalidation.h"
#include "contractors/kontrahslownik.h"
#include "contractors/odbiorca.h"
#include "contractors/ui/fgrupykontr.h"
#include "contractors/ui/fkodkresk.h"
#include "contractors/ui/fodbiorca.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/stationvalues.h"
#include "discounts/limits/tdmlimity.h"
#include "discounts/limits/ui/flimitypre.h"
#include "discounts/limits/ui/frmlimityed.h"
#include "discounts/limits/ui/limitywidgets.h"
#include "core/ui/formutils.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "core/ui/prompt.h"
#include "core/ui/screenfit.h"
#include "core/ui/vxlcorrectedit.h"
#include "db/sql/sqlquery.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// Looks up a caption by its key in the contractor texts; the keys are plain Latin-1 literals.
QString T(const char *key)
{
    return TekstKontrah(QString::fromLatin1(key));
}

// Each button's ID is the very value the card stores, so checkedId() can be written to the field
// and check() can show it without a translation table. The box owns the buttons, and parent owns
// the group.
QButtonGroup *radioGroup(QWidget *parent, QGroupBox *box, const QList<QPair<QString, int>> &items)
{
    auto *g = new QButtonGroup(parent);
    auto *l = new QVBoxLayout(box);
    for (const auto &[text, id] : items) {
        auto *rb = new QRadioButton(text, box);
        g->addButton(rb, id);
        l->addWidget(rb);
    }
    return g;
}

// An exclusive group does not let its checked button be switched off, so exclusivity is lifted
// while the buttons are cleared. An ID without a button leaves the group with no choice, which
// zbierz later stores as 0.
void check(QButtonGroup *g, int id)
{
    g->setExclusive(false);
    for (QAbstractButton *b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}

QTableWidget *grid(QWidget *parent, const QStringList &headers)
{
    auto *t = SiatkaWierszy(parent, headers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table owns the new item and deletes the one it replaces. As a refill creates fresh items,
// colours set on a former row do not carry over.
void cell(QTableWidget *t, int row, int col, const QString &text)
{
    t->setItem(row, col, new QTableWidgetItem(text));
}

QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

TFKontrah::TFKontrah(QWidget *parent, const QSqlDatabase &session, TRegAccess &global,
                     std::unique_ptr<IKontrahRejestr> rejestr)
    : TfVxlForm(parent), m_session(session), m_global(global)
{
    // The logic objects come before the widgets because the limits frame takes the address of
    // m_karta's limits logic and the default dialogs are hung on the other three.
    m_karta = std::make_unique<TKontrahKarta>(session, global, std::move(rejestr));
    m_ceny = std::make_unique<TKontrahCeny>(session);
    m_kody = std::make_unique<TKontrahKody>(session, global);
    m_magazyn = std::make_unique<TKontrahMagazyn>(session);
    const TMainTexts mt = MainTexts();
    setWindowTitle(QStringLiteral("Kontrahent"));

    auto *lay = new QVBoxLayout(this);
    pcKontrah = new QTabWidget(this);
    lay->addWidget(pcKontrah);

    // --- data tab
    tsDane = new QWidget;
    auto *daneLay = new QVBoxLayout(tsDane);
    daneLay->setContentsMargins(0, 0, 0, 0);
    paDane = new QWidget(tsDane);
    // The two long pages scroll on a screen lower than they are (1366 x 768).
    daneLay->addWidget(new ScrollPage(paDane, tsDane));
    auto *f = new QFormLayout(paDane);
    eNazwa = new QLineEdit(paDane);
    eNazwa->setMaxLength(120);
    eNazwaSkr = new QLineEdit(paDane);
    eNazwaSkr->setMaxLength(40);
    eLogo = new QLineEdit(paDane);
    eLogo->setMaxLength(20);
    // One validator, shared by the boxes in the loop below, stops a semicolon from being typed
    // into them. The NIP box is not in that loop.
    auto *bezSrednika = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), this);
    eNIP = new TVxlCorrectEdit(paDane);
    eNIP->SetEditType(etNIP);
    // The NIP, postal code and account boxes get the same two flags. A save that is refused can
    // still send the user back to any of the three through Fokus().
    eNIP->SetDontRefuse(true);
    eNIP->SetDontAsk(true);
    eNIP->setMaxLength(20);
    lZweryfikowany = new QLabel(QStringLiteral("zweryfikowany"), paDane);
    bSprNIP = new QPushButton(QStringLiteral("Spr. NIP"), paDane);
    auto *nipRow = new QHBoxLayout;
    nipRow->addWidget(eNIP, 1);
    nipRow->addWidget(lZweryfikowany);
    nipRow->addWidget(bSprNIP);
    eRegon = new QLineEdit(paDane);
    eRegon->setMaxLength(16);
    eKodPoczt = new TVxlCorrectEdit(paDane);
    eKodPoczt->SetEditType(etKodPocztowy);
    eKodPoczt->SetDontRefuse(true);
    eKodPoczt->SetDontAsk(true);
    eKodPoczt->setMaxLength(6);
    eMiejscowosc = new QLineEdit(paDane);
    eMiejscowosc->setMaxLength(36);
    eUlica = new QLineEdit(paDane);
    eUlica->setMaxLength(50);
    ePoczta = new QLineEdit(paDane);
    ePoczta->setMaxLength(25);
    // eKodPoczt is cast because the braced list needs one pointer type for all its elements.
    for (QLineEdit *e : {eNazwa, eNazwaSkr, eLogo, eRegon, static_cast<QLineEdit *>(eKodPoczt), eMiejscowosc, eUlica, ePoczta})
        e->setValidator(bezSrednika);
    cbJST = new QCheckBox(QStringLiteral("Jednostka samorządu terytorialnego"), paDane);
    cbTerminPl = new TComboTermPlat(paDane);
    // The box was built without a session and is empty until this call reads the terms.
    cbTerminPl->SetSession(session);
    cbFormaPl = new QComboBox(paDane);
    eBank = new QLineEdit(paDane);
    eBank->setReadOnly(true);
    bBank = new QPushButton(QStringLiteral("..."), paDane);
    bBankUsun = new QPushButton(QStringLiteral("X"), paDane);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(eBank, 1);
    bankRow->addWidget(bBank);
    bankRow->addWidget(bBankUsun);
    eKonto = new TVxlCorrectEdit(paDane);
    eKonto->SetEditType(etNrKonta);
    eKonto->SetDontRefuse(true);
    eKonto->SetDontAsk(true);
    eKonto->setMaxLength(30);
    seOkresFakt = new QSpinBox(paDane);
    // The upper limit is the largest signed 16-bit number. A spin box clamps what it is given, so
    // a stored value outside the range would be shown, and later collected, as the nearest limit.
    seOkresFakt->setRange(0, 32767);
    auto *gbTypDok = new QGroupBox(T("sKontrahEdRadioGrTypDok"), paDane);
    rgTypDokWy = radioGroup(this, gbTypDok, {{T("sKontrahEdRadioGrItemFakturaVAT"), TypDokWy::FakturaVAT},
                                             {T("sKontrahEdRadioGrItemRW"), TypDokWy::RW},
                                             {T("sParagon"), TypDokWy::Paragon},
                                             {T("sKontrahEdRadioGrItemWZGotowka"), TypDokWy::WZGotowka}});
    cbKontoFaktoring = new QCheckBox(T("sKontrahcbUzyjKontoFaktoring"), paDane);
    cbPowiazany = new QCheckBox(T("sKontrahPowiazanyKapitalowo"), paDane);
    cbNiePromocje = new QCheckBox(QStringLiteral("Nie podlega promocjom"), paDane);
    cbDrukujPotw = new QCheckBox(T("sKontrahcbDrukujPotwPar"), paDane);
    cbZListy = new QCheckBox(T("sKontrahWybKierowcaAutoTylkoZListy"), paDane);
    cbMagazynPaliwa = new QCheckBox(QStringLiteral("Magazyn paliwa"), paDane);
    cbPanstwo = new QComboBox(paDane);
    // The visible text and the code come from two calls joined by position: entry i of the list
    // must be the country whose code GetKod(i) returns. The code is kept as item data, and pokaz
    // selects by it, so the wording of the list is free to change.
    const QStringList kraje = TKodKraju::GetKody(true, QLatin1Char('-')).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int i = 0; i < kraje.size(); ++i)
        cbPanstwo->addItem(kraje.at(i), TKodKraju::GetKod(i));
    cbFirma = new QComboBox(paDane);
    // Empty parts are kept here, so that position i in the text stays in step with
    // TTypFirma::Get(i).
    const QStringList firmy = TTypFirma::Opis().split(QStringLiteral("\r\n"));
    for (int i = 0; i < firmy.size(); ++i)
        cbFirma->addItem(firmy.at(i), TTypFirma::Get(i));
    ePlatnik = new QLineEdit(paDane);
    // The box just shows the payer's name. The payer itself is set and removed through m_karta,
    // which is why zbierz does not read this box; the bank and the group work the same way.
    ePlatnik->setReadOnly(true);
    bPlatnik = new QPushButton(QStringLiteral("..."), paDane);
    bPlatnikUsun = new QPushButton(QStringLiteral("X"), paDane);
    auto *platRow = new QHBoxLayout;
    platRow->addWidget(ePlatnik, 1);
    platRow->addWidget(bPlatnik);
    platRow->addWidget(bPlatnikUsun);
    f->addRow(T("sKontrahEdLabNazwaPelna"), eNazwa);
    f->addRow(T("sKontrahEdLabNazwaSkrocona"), eNazwaSkr);
    f->addRow(T("sKontrahEdLabLogo"), eLogo);
    f->addRow(T("sKontrahEdLabNIP"), nipRow);
    f->addRow(T("sKontrahEdLabRegon"), eRegon);
    f->addRow(QStringLiteral("Państwo"), cbPanstwo);
    f->addRow(QStringLiteral("Firma"), cbFirma);
    f->addRow(T("sKontrahEdLabKodPoczt"), eKodPoczt);
    f->addRow(T("sKontrahEdLabMiejscowosc"), eMiejscowosc);
    f->addRow(T("sKontrahEdLabUlica"), eUlica);
    f->addRow(T("sKontrahEdLabPoczta"), ePoczta);
    f->addRow(QString(), cbJST);
    f->addRow(T("sKontrahEdLabTermPl"), cbTerminPl);
    f->addRow(T("sKontrahEdLabFormaPl"), cbFormaPl);
    f->addRow(T("sKontrahEdLabBank"), bankRow);
    f->addRow(T("sKontrahEdLabNrKonta"), eKonto);
    f->addRow(T("sKontrahEdLabOkresFakt"), seOkresFakt);
    f->addRow(gbTypDok);
    f->addRow(T("sKontrahEdLabPlatnik"), platRow);
    for (QCheckBox *c : {cbKontoFaktoring, cbPowiazany, cbNiePromocje, cbDrukujPotw, cbZListy, cbMagazynPaliwa})
        f->addRow(QString(), c);
    // QFormLayout ties a label to its field when the field is a single widget. The NIP, bank and
    // payer rows hold layouts, so their mnemonics are dealt with here, after all the rows have
    // been added.
    buddyLayoutRows(f);
    pcKontrah->addTab(tsDane, T("sKontrahEdTab1Dane"));

    // --- info tab
    tsInfo = new QWidget;
    auto *infoLay = new QVBoxLayout(tsInfo);
    infoLay->setContentsMargins(0, 0, 0, 0);
    paInfo = new QWidget(tsInfo);
    infoLay->addWidget(new ScrollPage(paInfo, tsInfo));
    auto *g = new QGridLayout(paInfo);
    auto *gbRodzaj = new QGroupBox(T("sKontrahEdRadioGrTypKontrah"), paInfo);
    auto *rl = new QVBoxLayout(gbRodzaj);
    cbOdbiorca = new QCheckBox(T("sKontrahEdRadioGrItemOdbiorca"), gbRodzaj);
    cbDostawca = new QCheckBox(T("sKontrahEdRadioGrItemDostawca"), gbRodzaj);
    cbPlatnik = new QCheckBox(T("sKontrahEdRadioGrItemPlatnik"), gbRodzaj);
    rl->addWidget(cbOdbiorca);
    rl->addWidget(cbDostawca);
    rl->addWidget(cbPlatnik);
    gbTypOdbiorcy = new QGroupBox(T("sKontrahEdRadioGrTypOdbiorcy"), paInfo);
    rgTypOdbiorcy = radioGroup(this, gbTypOdbiorcy, {{T("sKontrahEdRadioGrItemIndywidualny"), TypOdbiorcy::Indywidualny},
                                                     {T("sKontrahEdRadioGrItemKredytowany"), TypOdbiorcy::Kredytowany},
                                                     {T("sKontrahEdRadioGrItemTermninowy"), TypOdbiorcy::Terminowy}});
    gbTypDostawcy = new QGroupBox(QStringLiteral("Ty&p dostawcy"), paInfo);
    rgTypDostawcy = radioGroup(this, gbTypDostawcy, {{QStringLiteral("Periodyczny"), TypDostawcy::Periodyczny},
                                                     {QStringLiteral("Periodyczny od ręki"), TypDostawcy::PeriodycznyOdReki},
                                                     {QStringLiteral("Od ręki"), TypDostawcy::OdReki},
                                                     {QStringLiteral("Na telefon"), TypDostawcy::NaTelefon}});
    auto *gbTypKontrah = new QGroupBox(T("sKontrahEdRadioGrRodzajKontrah"), paInfo);
    rgTypKontrah = radioGroup(this, gbTypKontrah, {{T("sKontrahEdRadioGrItemZRT"), TypKontrah::ZRT},
                                                   {T("sKontrahEdRadioGrItemRybak"), TypKontrah::Rybak},
                                                   {T("sKontrahEdRadioGrItemPozostali"), TypKontrah::Pozostali},
                                                   {T("sKontrahEdRadioGrItemWewn"), TypKontrah::Wewnetrzny},
                                                   {T("sKontrahEdRadioGrItemUTA"), TypKontrah::UTA},
                                                   {QStringLiteral("DKV"), TypKontrah::DKV}});
    auto *gbStan = new QGroupBox(T("sKontrahEdRadioGrStanKontrahenta"), paInfo);
    rgStan = radioGroup(this, gbStan, {{T("sKontrahEdRadioGrItemHandlowac"), StanKontrah::Handlowac},
                                       {T("sKontrahEdRadioGrItemNieHandlowac"), StanKontrah::NieHandlowac},
                                       {T("sKontrahEdRadioGrItemHandlowacZKoniecznosci"), StanKontrah::ZKoniecznosci},
                                       {T("sKontrahEdRadioGrItemHandlowacZaGotowke"), StanKontrah::ZaGotowke}});
    g->addWidget(gbRodzaj, 0, 0);
    g->addWidget(gbTypOdbiorcy, 0, 1);
    g->addWidget(gbTypDostawcy, 0, 2);
    g->addWidget(gbTypKontrah, 1, 0);
    g->addWidget(gbStan, 1, 1);
    auto *fi = new QFormLayout;
    eGrupa = new QLineEdit(paInfo);
    eGrupa->setReadOnly(true);
    bGrupa = new QPushButton(QStringLiteral("..."), paInfo);
    bGrupaUsun = new QPushButton(QStringLiteral("X"), paInfo);
    auto *grRow = new QHBoxLayout;
    grRow->addWidget(eGrupa, 1);
    grRow->addWidget(bGrupa);
    grRow->addWidget(bGrupaUsun);
    eTel1 = new QLineEdit(paInfo);
    eTel2 = new QLineEdit(paInfo);
    eTel3 = new QLineEdit(paInfo);
    for (QLineEdit *e : {eTel1, eTel2, eTel3})
        e->setMaxLength(15);
    eEmail = new QLineEdit(paInfo);
    // The box may hold several addresses; the logic can rewrite the text on saving, and
    // bZatwierdzClick then shows the result.
    eEmail->setMaxLength(80);
    eInfo = new QPlainTextEdit(paInfo);
    cbNieWeryfikujGUS = new QCheckBox(QStringLiteral("Nie weryfikuj danych w GUS"), paInfo);
    cbDokNaEmail = new QCheckBox(QStringLiteral("Wyślij dokument sprzedaży na e-mail"), paInfo);
    cbCenaZaokr = new QCheckBox(QStringLiteral("Cena bazowa zaokrąglana"), paInfo);
    lOstTrans = new QLabel(paInfo);
    lOstModyf = new QLabel(paInfo);
    lModyfikowal = new QLabel(paInfo);
    fi->addRow(T("sKontrahEdLabGrupaKontrah"), grRow);
    fi->addRow(T("sKontrahEdRadioGrItemTelefon1"), eTel1);
    fi->addRow(T("sKontrahEdRadioGrItemTelefon2"), eTel2);
    fi->addRow(T("sKontrahEdRadioGrItemTelefon3"), eTel3);
    fi->addRow(T("sKontrahEdTxtEmail"), eEmail);
    fi->addRow(T("sKontrahEdTxtInformacja"), eInfo);
    fi->addRow(QString(), cbNieWeryfikujGUS);
    fi->addRow(QString(), cbDokNaEmail);
    fi->addRow(QString(), cbCenaZaokr);
    fi->addRow(T("sKontrahEdRadioGrDataOstatniej") + QLatin1Char(' ') + T("sKontrahEdRadioGrItemTransakcji"), lOstTrans);
    fi->addRow(T("sKontrahEdRadioGrDataOstatniej") + QLatin1Char(' ') + T("sKontrahEdRadioGrItemModyfikacji"), lOstModyf);
    fi->addRow(T("sKontrahEdLabModyfikowal"), lModyfikowal);
    buddyLayoutRows(fi);
    g->addLayout(fi, 2, 0, 1, 3);
    pcKontrah->addTab(tsInfo, T("sKontrahEdTab2Info"));

    // --- discounts tab (never shown)
    tsRabaty = new QWidget;
    // The page exists although its tab stays hidden, because dostepnosc sets its enabled state
    // along with the others.
    pcKontrah->addTab(tsRabaty, QStringLiteral("&3. Rabaty"));
    pcKontrah->setTabVisible(pcKontrah->indexOf(tsRabaty), false);

    // --- limits tab
    tsLimity = new QWidget;
    auto *limLay = new QVBoxLayout(tsLimity);
    limityHost = new QWidget(tsLimity);
    limityHost->setObjectName(QStringLiteral("limityHost"));
    auto *limityLay = new QVBoxLayout(limityHost);
    limityLay->setContentsMargins(0, 0, 0, 0);
    // The frame edits the card's own limits logic, which the card opens and saves.
    frameLimity = new discounts::limits::TfrmLimityEdFrame(m_session, limityHost, nullptr, &m_karta->LimityEd());
    limityLay->addWidget(frameLimity);
    limLay->addWidget(limityHost, 1);
    // The frame can show the limits after the logic has opened them, so it waits for the signal
    // that zakladkaZmieniona sends at that moment. The read-only state is passed on before the
    // frame is drawn.
    connect(this, &TFKontrah::limityOtwarte, frameLimity, [this] {
        frameLimity->SetReadOnly(m_karta->LimityEd().ReadOnly());
        frameLimity->Pokaz();
    });
    gbDomyslneLimity = new QGroupBox(T("sKontrahEdGrBoxDomyslneLimity"), tsLimity);
    auto *dl = new QFormLayout(gbDomyslneLimity);
    eLimitySamochodow = new QLineEdit(gbDomyslneLimity);
    eLimitySamochodow->setReadOnly(true);
    bLimitySamochodow = new QPushButton(QStringLiteral("..."), gbDomyslneLimity);
    eLimityKierowcow = new QLineEdit(gbDomyslneLimity);
    eLimityKierowcow->setReadOnly(true);
    bLimityKierowcow = new QPushButton(QStringLiteral("..."), gbDomyslneLimity);
    auto *sRow = new QHBoxLayout;
    sRow->addWidget(eLimitySamochodow, 1);
    sRow->addWidget(bLimitySamochodow);
    auto *kRow = new QHBoxLayout;
    kRow->addWidget(eLimityKierowcow, 1);
    kRow->addWidget(bLimityKierowcow);
    dl->addRow(T("sKontrahEdLabSamochodow"), sRow);
    dl->addRow(T("sKontrahEdLabKierowcow"), kRow);
    buddyLayoutRows(dl);
    limLay->addWidget(gbDomyslneLimity);
    pcKontrah->addTab(tsLimity, T("sKontrahEdTab3Limity"));

    // --- prices tab
    tsCeny = new QWidget;
    auto *cl = new QVBoxLayout(tsCeny);
    auto *orderRow = new QHBoxLayout;
    orderRow->addWidget(new QLabel(T("sKontrahEdLabUporzadkowaneWg"), tsCeny));
    cbUporzadkuj = new QComboBox(tsCeny);
    cbUporzadkuj->addItems({T("sKontrahEdLabUporzWgItemNazwa"), T("sKontrahEdLabUporzWgItemIndeks")});
    orderRow->addWidget(cbUporzadkuj);
    orderRow->addStretch();
    cl->addLayout(orderRow);
    grCeny = grid(tsCeny, {T("sKontrahEdBrColCenyNazwa"), T("sKontrahEdBrColCenyIndeks"), T("sKontrahEdBrColCenyCena")});
    cl->addWidget(grCeny, 1);
    auto *cb = new QHBoxLayout;
    bCenyNowy = new QPushButton(mt.sNowy, tsCeny);
    bCenyEdytuj = new QPushButton(mt.sEdytuj, tsCeny);
    bCenyUsun = new QPushButton(mt.sUsun, tsCeny);
    cb->addWidget(bCenyNowy);
    cb->addWidget(bCenyEdytuj);
    cb->addWidget(bCenyUsun);
    cb->addStretch();
    cl->addLayout(cb);
    pcKontrah->addTab(tsCeny, T("sKontrahEdTab4StaleCeny"));

    // --- cards tab
    tsKody = new QWidget;
    auto *kl = new QVBoxLayout(tsKody);
    gbKody = new QGroupBox(T("sKontrahEdGrBoxKodyKreskowe"), tsKody);
    auto *gkl = new QVBoxLayout(gbKody);
    // dostepnosc hides the points column by its number, 2; a column put in front of it would need
    // that number changed as well.
    grKody = grid(gbKody, {T("sKontrahEdBrColKodKresk"), T("sKontrahEdBrColNrRej"), T("sKontrahEdBrColPunkty")});
    gkl->addWidget(grKody, 1);
    auto *kb = new QHBoxLayout;
    bKodNowy = new QPushButton(QStringLiteral("Nowy"), gbKody);
    bKodEdytuj = new QPushButton(QStringLiteral("Edytuj"), gbKody);
    bKodUsun = new QPushButton(QStringLiteral("Usuń"), gbKody);
    bOdbiorca = new QPushButton(QStringLiteral("&Odbiorca"), gbKody);
    for (QPushButton *b : {bKodNowy, bKodEdytuj, bKodUsun, bOdbiorca})
        kb->addWidget(b);
    kb->addStretch();
    gkl->addLayout(kb);
    kl->addWidget(gbKody);
    pcKontrah->addTab(tsKody, T("sKontrahEdTab5KodyKresk"));

    // --- fuel-store tab
    tsMagazyn = new QWidget;
    auto *ml = new QVBoxLayout(tsMagazyn);
    grStany = grid(tsMagazyn, {QStringLiteral("Data stanu pocz."), QStringLiteral("Nazwa paliwa"), QStringLiteral("Stan początkowy"),
                               QStringLiteral("Stan aktualny")});
    ml->addWidget(grStany, 1);
    auto *mb = new QHBoxLayout;
    bMagNowy = new QPushButton(QStringLiteral("&Nowy"), tsMagazyn);
    bMagEdytuj = new QPushButton(QStringLiteral("&Edytuj"), tsMagazyn);
    bMagUsun = new QPushButton(QStringLiteral("Usuń"), tsMagazyn);
    bMagDrukuj = new QPushButton(QStringLiteral("&Drukuj"), tsMagazyn);
    cbWszystkie = new QCheckBox(QStringLiteral("Wszystkie dokumenty"), tsMagazyn);
    for (QPushButton *b : {bMagNowy, bMagEdytuj, bMagUsun, bMagDrukuj})
        mb->addWidget(b);
    mb->addStretch();
    mb->addWidget(cbWszystkie);
    ml->addLayout(mb);
    // The contractor is column 6, which pokazDokumenty hides by number while the documents of one
    // contractor are listed.
    grDokumenty = grid(tsMagazyn, {QStringLiteral("Nr dokumentu"), QStringLiteral("Data wyst."), QStringLiteral("Nazwa paliwa"),
                                   QStringLiteral("Ilość przed"), QStringLiteral("ilość po"), QStringLiteral("Korekta"),
                                   QStringLiteral("Kontrahent"), QStringLiteral("Opis")});
    ml->addWidget(grDokumenty, 1);
    pcKontrah->addTab(tsMagazyn, QStringLiteral("&6. Magazyn paliwa"));

    // --- buttons
    auto *bl = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bl->addStretch();
    bl->addWidget(bZatwierdz);
    bl->addWidget(bAnuluj);
    bl->addWidget(bZamknij);
    lay->addLayout(bl);

    // The first tab is chosen before currentChanged is connected, so building the window does not
    // set off the reaction that opens the limits.
    pcKontrah->setCurrentWidget(tsDane);
    lZweryfikowany->hide();

    // --- default pickers
    wybierzPlatnika = [this]() -> std::optional<qint32> {
        TFWybKontrah d(this, m_session);
        d.SetRodzKontr(RodzajKontrah::Platnik, 0, false);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.KontrahID();
    };
    wybierzBank = [this]() -> std::optional<qint32> {
        TdWybBank d(m_session, this);
        // The dialog starts at the card's present bank, as the group picker below starts at its
        // present group.
        d.UstawBank(m_karta->Pola.BankID);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.ID();
    };
    wybierzGrupe = [this]() -> std::optional<qint32> {
        TfGrupyKontr d(m_session, m_global, this);
        d.SetGrupaKontrahID(m_karta->Pola.GK_ID);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.GrupaKontrahID();
    };
    wybierzLimityPre = [this](const QString &autoKier) -> std::optional<qint64> {
        discounts::limits::TfLimityPreWyborDlg d(discounts::limits::GetDmLimity(), this);
        // autoKier is "A" for the cars' default and "K" for the drivers'. The present default is
        // preselected if there is one; an ID of 0 or less means there is none.
        const qint64 domyslny = m_karta->Domyslny(autoKier).LimityDefnId;
        if (domyslny > 0)
            d.Logic().SetLimity_DefN_ID(domyslny);
        if (discounts::limits::UruchomModalnie(d) != QDialog::Accepted)
            return std::nullopt;
        return d.Logic().Limity_DefN_ID();
    };
    // The price logic calls back into the window for its dialog, so it needs no widgets of its
    // own. The record is changed only when the dialog is accepted, and false tells the logic to
    // drop the action.
    m_ceny->edytujCene = [this](TCenaDane &c) {
        TFCeny d(this, m_session);
        d.Wczytaj(c);
        if (d.exec() != QDialog::Accepted)
            return false;
        d.Pobierz(c);
        return true;
    };
    m_kody->dialogKodu = [this](QString &kod, QString &nrRej) {
        TFKodKresk d(this, m_session, m_karta->KontrahID());
        d.eKodKresk->setText(kod);
        d.cbNrRej->setCurrentText(nrRej);
        // While the dialog runs, m_dlgKod lets KodKreskowyOdczytany pass a card reading to it. The
        // dialog lives on this function's stack, so the pointer must be cleared as soon as exec
        // returns.
        m_dlgKod = &d;
        const bool ok = d.exec() == QDialog::Accepted;
        m_dlgKod = nullptr;
        if (!ok)
            return false;
        kod = d.eKodKresk->text();
        nrRej = d.cbNrRej->currentText();
        return true;
    };
    m_magazyn->dialogStanu = [this](qint32 &poz, Currency &stan, QString &opis) {
        TFMagPalStan d(this, m_session);
        // An ID of 0 means that no fuel is chosen yet, and the dialog then keeps its own starting
        // choice.
        if (poz != 0)
            d.SetPozTowID(poz);
        d.SetStan(stan);
        if (d.exec() != QDialog::Accepted)
            return false;
        poz = d.PozTowID();
        stan = d.Stan();
        opis = d.Opis();
        return true;
    };
    m_magazyn->dialogOpisu = [this](QString &opis) {
        TFMagPalStanUsun d(this);
        if (d.exec() != QDialog::Accepted)
            return false;
        opis = d.Opis();
        return true;
    };
    // Edits the holder of one card, saves it and offers to print the confirmation. Nothing is
    // written if the dialog is cancelled, and answering No ends the work after the save.
    edytujOdbiorce = [this](const TKartaKontrah &card) {
        TFOdbiorca d(this, m_session);
        // Stays 0 when the card has no holder yet; the save below receives that 0 in place of a
        // row ID.
        qint32 holder = 0;
        // If several holders share the card, the one with the lowest ID is taken. The query after
        // the save uses the same order, so both settle the choice by the same rule.
        db::SqlQuery q(m_session, QStringLiteral(
            "select id, imie, nazwisko, miasto, kodpoczt, ulicanr, poczta, email, telefon, plec, dataurodzenia "
            "from odbiorca where kodkreskid = :id order by id limit 1"));
        q.bind(QStringLiteral(":id"), card.ID);
        q.run();
        if (q.next()) {
            holder = qint32(q.integer(QStringLiteral("id")));
            d.SetImie(q.text(QStringLiteral("imie")));
            d.SetNazwisko(q.text(QStringLiteral("nazwisko")));
            d.SetMiasto(q.text(QStringLiteral("miasto")));
            d.SetKodPoczt(q.text(QStringLiteral("kodpoczt")));
            d.SetUlica(q.text(QStringLiteral("ulicanr")));
            d.SetPoczta(q.text(QStringLiteral("poczta")));
            d.SetEmail(q.text(QStringLiteral("email")));
            d.SetTelefon(q.text(QStringLiteral("telefon")));
            d.SetPlec(q.text(QStringLiteral("plec")));
            d.SetDataUrodzenia(q.value(QStringLiteral("dataurodzenia")).toDate());
        }
        // The holder is edited for this contractor and this card, so both are shown read-only. The
        // car is locked too when the card carries a registration number, and stays open to choice
        // when it does not.
        d.SetKontrahentID(m_karta->KontrahID());
        d.SetKontrahentTylkoDoOdczytu(true);
        if (!card.NrRej.isEmpty()) {
            d.SetAutoNrRej(card.NrRej);
            d.cbAuto->setEnabled(false);
        }
        d.SetKodKreskowy(card.KodKresk);
        d.SetKodKreskowyTylkoDoOdczytu(true);
        if (d.exec() != QDialog::Accepted)
            return;
        TOdbiorca o(m_session, m_global);
        o.ZapiszOdbiorca(holder, d.Imie(), d.Nazwisko(), d.KodPoczt(), d.Miasto(), d.Ulica(), d.Poczta(), d.Email(),
                         d.Telefon(), d.DataUrodzenia(), d.Plec(), card.KodKresk, m_karta->KontrahID(), d.AutoNrRej());
        if (prompt().message(this, Prompt::Question, MainTexts().sPytanie,
                             QStringLiteral("Czy chcesz wydrukować potwierdzenie wydania karty odbiorcy?"),
                             Prompt::Yes | Prompt::No) != Prompt::Yes)
            return;
        // The holder is looked up again because the variable is still 0 for a holder who has just
        // been added. Printing needs the row to be found, the list opened and the list moved to
        // that row, in this order; if one step fails, nothing is printed.
        db::SqlQuery h(m_session, QStringLiteral("select id from odbiorca where kodkreskid = :id order by id limit 1"));
        h.bind(QStringLiteral(":id"), card.ID);
        h.run();
        if (h.next() && o.OtworzListe() && o.PrzejdzDo(qint32(h.integer(0))))
            o.DrukujPotwierdzenie(true);
    };

    // --- reactions
    connect(cbOdbiorca, &QCheckBox::clicked, this, [this](bool on) { m_karta->OdbiorcaZmieniony(on); dostepnosc(); });
    connect(cbDostawca, &QCheckBox::clicked, this, [this](bool on) { m_karta->DostawcaZmieniony(on); dostepnosc(); });
    connect(cbPlatnik, &QCheckBox::clicked, this, [this](bool on) { m_karta->PlatnikZmieniony(on); });
    // zbierz runs first so that the logic decides on what is now on the screen. The logo is read
    // back afterwards because the choice of a customer type can change it.
    connect(rgTypOdbiorcy, &QButtonGroup::idClicked, this, [this](int id) {
        bezpiecznie([&] {
            zbierz();
            m_karta->TypOdbiorcyWybrany(id);
            eLogo->setText(m_karta->Pola.Logo);
        });
    });
    // textEdited reports typing but not setText, so loading a contractor does not count as a
    // changed NIP. The new text goes straight to the logic, which decides whether the verified
    // mark still holds.
    connect(eNIP, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_karta->NIPWpisany(t);
        lZweryfikowany->setVisible(m_karta->Pola.Zweryfikowano);
    });
    // The logic has the last word on the choice, so the box is set again from Pola.Firma. Without
    // that it could show a value the card does not hold.
    connect(cbFirma, &QComboBox::activated, this, [this](int i) {
        zbierz();
        m_karta->FirmaWybrana(cbFirma->itemData(i).toInt());
        cbFirma->setCurrentIndex(cbFirma->findData(m_karta->Pola.Firma));
    });
    // A country can change the firm type as well, so the firm box is refreshed from the card.
    connect(cbPanstwo, &QComboBox::activated, this, [this](int i) {
        zbierz();
        m_karta->KrajWybrany(cbPanstwo->itemData(i).toString());
        cbFirma->setCurrentIndex(cbFirma->findData(m_karta->Pola.Firma));
    });
    // A payment form can bring its own term. The term is kept as text, and a text that is no
    // number becomes 0. The rights follow because the form may also lock the term box.
    connect(cbFormaPl, &QComboBox::activated, this, [this](int i) {
        zbierz();
        m_karta->FormaPlZmieniona(cbFormaPl->itemData(i).toInt());
        cbTerminPl->SetTermPlat(m_karta->Pola.TerminPl.toInt());
        dostepnosc();
    });
    connect(cbMagazynPaliwa, &QCheckBox::clicked, this, [this](bool on) {
        m_karta->MagazynPaliwaZmieniony(on);
        dostepnosc();
    });
    connect(bPlatnik, &QPushButton::clicked, this, [this] {
        bezpiecznie([&] {
            // The name changes only when a payer was picked and the logic accepted it; a cancelled
            // or refused choice leaves the old one on the screen.
            if (const auto id = wybierzPlatnika(); id && m_karta->UstawPlatnika(*id))
                ePlatnik->setText(m_karta->Pola.Platnik);
        });
    });
    connect(bPlatnikUsun, &QPushButton::clicked, this, [this] { m_karta->UsunPlatnika(); ePlatnik->clear(); });
    connect(bBank, &QPushButton::clicked, this, [this] {
        bezpiecznie([&] {
            // Unlike an empty optional, an ID of 0 means the dialog was accepted with nothing
            // chosen. Both leave the card as it is.
            if (const auto id = wybierzBank(); id && *id != 0) {
                m_karta->UstawBank(*id);
                eBank->setText(m_karta->Pola.Bank);
            }
        });
    });
    connect(bBankUsun, &QPushButton::clicked, this, [this] { m_karta->UsunBank(); eBank->clear(); });
    connect(bGrupa, &QPushButton::clicked, this, [this] {
        bezpiecznie([&] {
            if (const auto id = wybierzGrupe(); id && *id != 0) {
                m_karta->UstawGrupe(*id);
                eGrupa->setText(m_karta->Pola.Grupa);
            }
        });
    });
    connect(bGrupaUsun, &QPushButton::clicked, this, [this] { m_karta->UsunGrupe(); eGrupa->clear(); });
    // The check works on the card's fields, so the text typed into the NIP box has to be collected
    // first.
    connect(bSprNIP, &QPushButton::clicked, this, [this] {
        zbierz();
        m_karta->SprNIP();
        lZweryfikowany->setVisible(m_karta->Pola.Zweryfikowano);
    });
    connect(bLimitySamochodow, &QPushButton::clicked, this, [this] { domyslnyLimit(QStringLiteral("A")); });
    connect(bLimityKierowcow, &QPushButton::clicked, this, [this] { domyslnyLimit(QStringLiteral("K")); });
    connect(pcKontrah, &QTabWidget::currentChanged, this, &TFKontrah::zakladkaZmieniona);

    connect(cbUporzadkuj, &QComboBox::activated, this, [this](int i) {
        bezpiecznie([&] {
            m_ceny->SetPorzadek(i == 1 ? TKontrahCeny::PoIndeksie : TKontrahCeny::PoNazwie);
            pokazCeny();
        });
    });
    // Follows the user's selection, so that the edit and delete buttons act on the highlighted
    // row. pokazCeny blocks this signal while it refills the table.
    connect(grCeny, &QTableWidget::currentCellChanged, this, [this](int row) { m_ceny->SetBiezacy(row); });
    // Builds a slot from a method of the price logic: run it under the error guard, then redraw
    // the list. The method pointer is captured by value because the slot outlives this call. If
    // the action throws, the redraw is skipped as well.
    auto cenyAkcja = [this](void (TKontrahCeny::*akcja)()) {
        return [this, akcja] { bezpiecznie([&] { (m_ceny.get()->*akcja)(); pokazCeny(); }); };
    };
    connect(bCenyNowy, &QPushButton::clicked, this, cenyAkcja(&TKontrahCeny::Nowy));
    connect(bCenyEdytuj, &QPushButton::clicked, this, cenyAkcja(&TKontrahCeny::Edytuj));
    connect(bCenyUsun, &QPushButton::clicked, this, cenyAkcja(&TKontrahCeny::Usun));
    // A double click goes through the button, so it obeys the same right to edit prices that
    // dostepnosc set there.
    connect(grCeny, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bCenyEdytuj->isEnabled())
            bCenyEdytuj->click();
    });

    connect(grKody, &QTableWidget::currentCellChanged, this, [this](int row) { m_kody->SetBiezacy(row); });
    connect(bKodNowy, &QPushButton::clicked, this, [this] { NowyKodKresk(QString(), QString()); });
    connect(bKodEdytuj, &QPushButton::clicked, this, [this] { EdytujKodKresk(QString(), QString()); });
    connect(bKodUsun, &QPushButton::clicked, this, [this] { bezpiecznie([&] { m_kody->Usun(); pokazKody(); }); });
    connect(bOdbiorca, &QPushButton::clicked, this, [this] {
        const int i = m_kody->Biezacy();
        // No row may be selected, and the index must fit the present list before it is used; an
        // empty edytujOdbiorce also ends the click quietly.
        if (i < 0 || i >= m_kody->Wiersze().size() || !edytujOdbiorce)
            return;
        bezpiecznie([&] { edytujOdbiorce(m_kody->Wiersze().at(i)); });
    });

    connect(grStany, &QTableWidget::currentCellChanged, this, [this](int row) {
        bezpiecznie([&] {
            // The signal also comes when the cursor moves between columns of one row. Comparing
            // the row avoids setting the fuel again and redrawing its documents for nothing.
            if (row != m_magazyn->Biezacy()) {
                m_magazyn->SetBiezacy(row);
                pokazDokumenty();
            }
        });
    });
    connect(grDokumenty, &QTableWidget::currentCellChanged, this, [this](int row) { m_magazyn->SetBiezacyDok(row); });
    connect(cbWszystkie, &QCheckBox::clicked, this, [this](bool on) {
        bezpiecznie([&] {
            m_magazyn->SetWszystkie(on);
            pokazDokumenty();
        });
    });
    // Does for the fuel store what cenyAkcja does for prices. Printing is connected separately
    // below, as it needs no redraw.
    auto magAkcja = [this](void (TKontrahMagazyn::*akcja)()) {
        return [this, akcja] { bezpiecznie([&] { (m_magazyn.get()->*akcja)(); pokazMagazyn(); }); };
    };
    connect(bMagNowy, &QPushButton::clicked, this, magAkcja(&TKontrahMagazyn::Nowy));
    connect(bMagEdytuj, &QPushButton::clicked, this, magAkcja(&TKontrahMagazyn::Edytuj));
    connect(bMagUsun, &QPushButton::clicked, this, magAkcja(&TKontrahMagazyn::Usun));
    connect(bMagDrukuj, &QPushButton::clicked, this, [this] { bezpiecznie([&] { m_magazyn->Drukuj(); }); });

    connect(bZatwierdz, &QPushButton::clicked, this, &TFKontrah::bZatwierdzClick);
    // Cancel and Close both reject the dialog; dostepnosc decides which of them can be seen.
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

TFKontrah::~TFKontrah() = default;

// Qt does not support exceptions that leave a slot, so errors of the logic and the database end
// here as a message. The rest of f is skipped, and the caller is told nothing: one that has to
// know, such as bZatwierdzClick, sets a flag inside f. Exceptions not derived from std::exception
// pass through.
void TFKontrah::bezpiecznie(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

// Remembers the contractor object and shows its record. The pointer is kept, not the object, so
// the object must outlive its use by this window.
void TFKontrah::SetData2View(TeKontrahent *e, bool CanEdit, bool IsNew)
{
    eKontrah = e;
    SetData2View(e->Rec, CanEdit, IsNew);
}

// m_karta is opened first, because the contractor's ID, the group used by the prices and the
// rights all come from it. The widgets are filled last, when every list has its data.
void TFKontrah::SetData2View(db::TRecKontrahent *rec, bool CanEdit, bool IsNew)
{
    m_karta->SetData2View(rec, CanEdit, IsNew);
    const qint32 id = m_karta->KontrahID();
    m_kody->CanEdit = CanEdit;
    // A new contractor's cards wait under minus the workstation number until
    // the contractor is saved and they are moved to its ID.
    m_kody->Otworz(IsNew ? -WorkstationNumber() : id);
    // Prices and the fuel store are opened under a contractor's ID, so an ID of 0 or less leaves
    // both as they were. The stocks are counted up to the present moment, taken from the store's
    // own clock if one is set and from the system's otherwise.
    if (id > 0) {
        m_ceny->Otworz(id, m_karta->Pola.GK_ID);
        m_magazyn->Otworz(id, (m_magazyn->Zegar ? *m_magazyn->Zegar : systemClock()).now());
    }
    // The payment forms have to be in the box before pokaz runs, since it selects the card's form
    // by searching the items.
    cbFormaPl->clear();
    for (const auto &fp : m_karta->FormyPlatnosci())
        cbFormaPl->addItem(fp.Nazwa, fp.ID);
    pokaz();
    pokazCeny();
    pokazKody();
    pokazMagazyn();
}

// Copies the card's fields to the widgets and then applies the rights. While m_wczytuje is set
// zbierz does nothing, so half-filled widgets cannot be written back over the card. Call it again
// after the logic has replaced the fields as a whole.
void TFKontrah::pokaz()
{
    m_wczytuje = true;
    const KontrahPola &p = m_karta->Pola;
    eNazwa->setText(p.Nazwa);
    eNazwaSkr->setText(p.NazwaSkr);
    eLogo->setText(p.Logo);
    eNIP->setText(p.NIP);
    eRegon->setText(p.REGON);
    eKodPoczt->setText(p.KodPoczt);
    eMiejscowosc->setText(p.Miejscowosc);
    eUlica->setText(p.UlicaNumer);
    ePoczta->setText(p.Poczta);
    cbJST->setChecked(p.JST);
    // An empty term becomes 0. The box does not offer 0 days here, so nothing is selected and its
    // text stays empty.
    cbTerminPl->SetTermPlat(p.TerminPl.toInt());
    // A form that is not in the list gives index -1, which clears the box; zbierz would then store
    // 0. The country and firm boxes follow the same rule, with an empty code for the country.
    cbFormaPl->setCurrentIndex(cbFormaPl->findData(p.FormaPl));
    eBank->setText(p.Bank);
    eKonto->setText(p.Konto);
    seOkresFakt->setValue(p.OkresFaktAjent);
    check(rgTypDokWy, p.TypDokWy);
    cbKontoFaktoring->setChecked(p.KontoFaktoringu);
    cbPowiazany->setChecked(p.PowiazanyKapitalowo);
    cbNiePromocje->setChecked(p.NiePodlegaPromocjom);
    cbDrukujPotw->setChecked(p.DrukujPotwParagonu);
    cbZListy->setChecked(p.KierowcyPojazdyZListy);
    cbMagazynPaliwa->setChecked(p.MagazynPaliwa);
    cbPanstwo->setCurrentIndex(cbPanstwo->findData(p.KodKraju));
    cbFirma->setCurrentIndex(cbFirma->findData(p.Firma));
    lZweryfikowany->setVisible(p.Zweryfikowano);
    ePlatnik->setText(p.Platnik);
    cbOdbiorca->setChecked(p.Odbiorca);
    cbDostawca->setChecked(p.Dostawca);
    // Platnik_ is the flag that this contractor is a payer, while Platnik above is the name of the
    // payer assigned to it.
    cbPlatnik->setChecked(p.Platnik_);
    check(rgTypOdbiorcy, p.TypOdbiorcy);
    check(rgTypDostawcy, p.TypDostawcy);
    check(rgTypKontrah, p.TypKontrah);
    check(rgStan, p.Stan);
    eGrupa->setText(p.Grupa);
    eTel1->setText(p.NrTel1);
    eTel2->setText(p.NrTel2);
    eTel3->setText(p.NrTel3);
    eEmail->setText(p.Email);
    eInfo->setPlainText(p.Info);
    cbNieWeryfikujGUS->setChecked(p.NieWeryfikujGUS);
    cbDokNaEmail->setChecked(p.DokumentNaEmail);
    cbCenaZaokr->setChecked(p.CenaBazowaZaokraglana);
    lOstTrans->setText(p.OstatniaTrans);
    lOstModyf->setText(p.OstatniaModyfik);
    lModyfikowal->setText(p.Modyfikowal);
    eLimitySamochodow->setText(m_karta->Domyslny(QStringLiteral("A")).Nazwa);
    eLimityKierowcow->setText(m_karta->Domyslny(QStringLiteral("K")).Nazwa);
    m_wczytuje = false;
    dostepnosc();
}

// The one place where the logic's rights reach the widgets. It only reads them, so a reaction that
// can change them calls it after the logic has run.
void TFKontrah::dostepnosc()
{
    const KontrahDostepnosc &d = m_karta->Dostepnosc();
    // The inner pages are disabled rather than the tabs, so a card that may not be edited can
    // still be opened and read.
    paDane->setEnabled(d.Dane);
    paInfo->setEnabled(d.Info);
    tsRabaty->setEnabled(d.Rabaty);
    gbKody->setEnabled(d.Kody);
    gbTypOdbiorcy->setEnabled(d.TypOdbiorcy);
    gbTypDostawcy->setEnabled(d.TypDostawcy);
    // The NIP and term boxes have rights of their own within the data page. In Qt a child stays
    // disabled while its parent is, so these can narrow the page's right but not widen it.
    eNIP->setEnabled(d.NIP);
    cbTerminPl->setEnabled(d.TerminPl);
    // Confirm and Cancel share one right, while Close has its own.
    bZatwierdz->setVisible(d.Zatwierdz);
    bAnuluj->setVisible(d.Zatwierdz);
    bZamknij->setVisible(d.Zamknij);
    // Tabs are found through their page and not by a fixed number, so adding or moving a tab does
    // not upset these lines.
    pcKontrah->setTabVisible(pcKontrah->indexOf(tsLimity), d.TabLimity);
    pcKontrah->setTabVisible(pcKontrah->indexOf(tsCeny), d.TabCeny);
    pcKontrah->setTabVisible(pcKontrah->indexOf(tsKody), d.TabKody);
    pcKontrah->setTabVisible(pcKontrah->indexOf(tsMagazyn), d.TabMagazyn);
    bSprNIP->setVisible(d.SprNIP);
    cbZListy->setVisible(d.OpcjaZListy);
    cbZListy->setEnabled(d.OpcjaZListyEnabled);
    cbMagazynPaliwa->setVisible(d.MagazynPaliwa);
    bLimitySamochodow->setEnabled(d.LimityDomyslne);
    bLimityKierowcow->setEnabled(d.LimityDomyslne);
    bCenyNowy->setEnabled(d.CenyAkcje);
    bCenyEdytuj->setEnabled(d.CenyAkcje);
    bCenyUsun->setEnabled(d.CenyAkcje);
    grKody->setColumnHidden(2, !d.Punkty);
    bOdbiorca->setVisible(d.OdbiorcaKarty);
    bOdbiorca->setEnabled(d.OdbiorcaKarty);
}

// The reverse of pokaz: copies the widgets into the card's fields. It has to run before the logic
// judges or saves them, because typing alone does not change Pola, apart from the NIP, which is
// reported as it is typed.
void TFKontrah::zbierz()
{
    if (m_wczytuje)
        return;
    // The bank, payer, group and verified mark are missing below on purpose of design: m_karta's
    // own methods set them, and their widgets merely display the result.
    KontrahPola &p = m_karta->Pola;
    p.Nazwa = eNazwa->text();
    p.NazwaSkr = eNazwaSkr->text();
    p.Logo = eLogo->text();
    p.NIP = eNIP->text();
    p.REGON = eRegon->text();
    p.KodPoczt = eKodPoczt->text();
    p.Miejscowosc = eMiejscowosc->text();
    p.UlicaNumer = eUlica->text();
    p.Poczta = ePoczta->text();
    p.JST = cbJST->isChecked();
    // The term is taken as the text shown, so an empty box gives an empty term and not 0.
    p.TerminPl = cbTerminPl->currentText();
    // With nothing selected the current data is an invalid value, so 0 is stored explicitly for
    // "no form".
    p.FormaPl = cbFormaPl->currentIndex() < 0 ? 0 : cbFormaPl->currentData().toInt();
    p.Konto = eKonto->text();
    p.OkresFaktAjent = seOkresFakt->value();
    // checkedId() is -1 when no button is checked, and the card stores 0 for that. An ID such as 2
    // passes through qMax unchanged. The other radio groups are read in the same way.
    p.TypDokWy = qMax(0, rgTypDokWy->checkedId());
    p.KontoFaktoringu = cbKontoFaktoring->isChecked();
    p.PowiazanyKapitalowo = cbPowiazany->isChecked();
    p.NiePodlegaPromocjom = cbNiePromocje->isChecked();
    p.DrukujPotwParagonu = cbDrukujPotw->isChecked();
    p.KierowcyPojazdyZListy = cbZListy->isChecked();
    p.MagazynPaliwa = cbMagazynPaliwa->isChecked();
    p.KodKraju = cbPanstwo->currentIndex() < 0 ? QString() : cbPanstwo->currentData().toString();
    p.Firma = cbFirma->currentIndex() < 0 ? 0 : cbFirma->currentData().toInt();
    p.Odbiorca = cbOdbiorca->isChecked();
    p.Dostawca = cbDostawca->isChecked();
    p.Platnik_ = cbPlatnik->isChecked();
    p.TypOdbiorcy = qMax(0, rgTypOdbiorcy->checkedId());
    p.TypDostawcy = qMax(0, rgTypDostawcy->checkedId());
    p.TypKontrah = qMax(0, rgTypKontrah->checkedId());
    p.Stan = qMax(0, rgStan->checkedId());
    p.NrTel1 = eTel1->text();
    p.NrTel2 = eTel2->text();
    p.NrTel3 = eTel3->text();
    p.Email = eEmail->text();
    // A plain-text box has no length limit of its own, so the text is cut here: of 300 characters
    // typed, the first 255 are stored.
    p.Info = eInfo->toPlainText().left(255);
    p.NieWeryfikujGUS = cbNieWeryfikujGUS->isChecked();
    p.DokumentNaEmail = cbDokNaEmail->isChecked();
    p.CenaBazowaZaokraglana = cbCenaZaokr->isChecked();
}

// Saves the card and closes the window on success. Otherwise the window stays open with what was
// typed, and the user is led to the place the logic names.
void TFKontrah::bZatwierdzClick()
{
    zbierz();
    // Stays false both when the logic refuses and when it throws, as bezpiecznie shows the error
    // and returns normally.
    bool ok = false;
    bezpiecznie([&] { ok = m_karta->Zatwierdz(); });
    if (ok) {
        accept();
        return;
    }
    // The normalised e-mail list, the logo given and the register's mark.
    eEmail->setText(m_karta->Pola.Email);
    eLogo->setText(m_karta->Pola.Logo);
    lZweryfikowany->setVisible(m_karta->Pola.Zweryfikowano);
    // The tab is switched before the focus is set, because a field on a hidden page could not show
    // the cursor. A tab value without a case leaves the user where they are.
    switch (m_karta->Zakladka()) {
    case KontrahZakladka::Dane: pcKontrah->setCurrentWidget(tsDane); break;
    case KontrahZakladka::Info: pcKontrah->setCurrentWidget(tsInfo); break;
    case KontrahZakladka::Limity: pcKontrah->setCurrentWidget(tsLimity); break;
    default: break;
    }
    switch (m_karta->Fokus()) {
    case KontrahFokus::Odbiorca: cbOdbiorca->setFocus(); break;
    case KontrahFokus::NIP: eNIP->setFocus(); break;
    case KontrahFokus::KodPoczt: eKodPoczt->setFocus(); break;
    case KontrahFokus::Konto: eKonto->setFocus(); break;
    case KontrahFokus::TerminPl: cbTerminPl->setFocus(); break;
    case KontrahFokus::Logo: eLogo->setFocus(); break;
    case KontrahFokus::Brak: break;
    }
}

// The limits are opened the first time their tab is entered, not with the card. Once they are
// active, coming back to the tab does not open them again, so changes made in the frame are kept.
void TFKontrah::zakladkaZmieniona(int index)
{
    if (pcKontrah->widget(index) != tsLimity || m_karta->LimityEd().Active())
        return;
    bezpiecznie([&] {
        // The frame is told only after the opening has succeeded; an exception here skips the
        // signal and leaves the frame as it was.
        m_karta->LimityAktywowane();
        emit limityOtwarte();
    });
}

// Sets the default limits for cars ("A") or drivers ("K"); another key would write to the drivers'
// box. A missing picker or a cancelled dialog changes nothing. The name shown is read back from
// the card, so it belongs to the limits the card now holds.
void TFKontrah::domyslnyLimit(const QString &autoKier)
{
    bezpiecznie([&] {
        if (!wybierzLimityPre)
            return;
        const auto id = wybierzLimityPre(autoKier);
        if (!id)
            return;
        m_karta->UstawDomyslny(autoKier, *id);
        (autoKier == QLatin1String("A") ? eLimitySamochodow : eLimityKierowcow)->setText(m_karta->Domyslny(autoKier).Nazwa);
    });
}

void TFKontrah::pokazCeny()
{
    // Resizing the table and setting its current cell would send currentCellChanged, and that
    // handler would overwrite the current row kept in m_ceny. The blocker holds the signals until
    // the function returns.
    const QSignalBlocker b(grCeny);
    const auto &rows = m_ceny->Wiersze();
    grCeny->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const TStalaCena &r = rows.at(i);
        cell(grCeny, i, 0, r.Nazwa);
        cell(grCeny, i, 1, r.IndTow);
        cell(grCeny, i, 2, TKontrahCeny::CenaTekst(r));
        // The colour is set cell by cell because the items carry it. Text colour and background
        // are separate decisions of the price logic, so a row can have both.
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *it = grCeny->item(i, c);
            switch (TKontrahCeny::Kolor(r)) {
            case KolorCeny::Niebieski: it->setForeground(Qt::blue); break;
            case KolorCeny::Czerwony: it->setForeground(Qt::red); break;
            case KolorCeny::Normalny: break;
            }
            if (TKontrahCeny::TloGrupy(r))
                it->setBackground(QColor(0xF0, 0xFB, 0xFF));
        }
    }
    // An index of -1 means that no row is current, and the table's own selection is then left
    // alone.
    if (m_ceny->Biezacy() >= 0)
        grCeny->setCurrentCell(m_ceny->Biezacy(), 0);
    // The box follows the order held by the logic. Setting it from code does not send activated,
    // so the list is not sorted again.
    cbUporzadkuj->setCurrentIndex(m_ceny->porzadek() == TKontrahCeny::PoIndeksie ? 1 : 0);
}

// Redraws the cards with the signals blocked, as pokazCeny does, and then selects the row that the
// card logic holds as current. The points are written even while dostepnosc hides their column.
void TFKontrah::pokazKody()
{
    const QSignalBlocker b(grKody);
    const auto &rows = m_kody->Wiersze();
    grKody->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        cell(grKody, i, 0, rows.at(i).KodKresk);
        cell(grKody, i, 1, rows.at(i).NrRej);
        cell(grKody, i, 2, numtext::formatCurrency(rows.at(i).Punkty, QStringLiteral("0.00")));
    }
    if (m_kody->Biezacy() >= 0)
        grKody->setCurrentCell(m_kody->Biezacy(), 0);
}

// Redraws the opening and current stocks and then the documents. The second step is called
// directly, because the blocked signal cannot report the newly selected fuel to the handler that
// would otherwise do it.
void TFKontrah::pokazMagazyn()
{
    const QSignalBlocker b(grStany);
    const auto &rows = m_magazyn->Stany();
    grStany->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        cell(grStany, i, 0, rows.at(i).Data.toString(QStringLiteral("yyyy.MM.dd")));
        cell(grStany, i, 1, rows.at(i).Nazwa);
        cell(grStany, i, 2, liczba(rows.at(i).Stan));
        cell(grStany, i, 3, liczba(rows.at(i).StanAktualny));
    }
    if (m_magazyn->Biezacy() >= 0)
        grStany->setCurrentCell(m_magazyn->Biezacy(), 0);
    pokazDokumenty();
}

void TFKontrah::pokazDokumenty()
{
    // Keeps the refill from changing the current document, which is the row that SetBiezacyDok
    // would otherwise be given.
    const QSignalBlocker b(grDokumenty);
    const auto &rows = m_magazyn->Dokumenty();
    grDokumenty->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const TDokMagazynu &d = rows.at(i);
        cell(grDokumenty, i, 0, d.NrDok);
        cell(grDokumenty, i, 1, d.Data.toString(QStringLiteral("yyyy.MM.dd")));
        cell(grDokumenty, i, 2, d.Nazwa);
        cell(grDokumenty, i, 3, liczba(d.IloscPrzed));
        cell(grDokumenty, i, 4, liczba(d.IloscPo));
        cell(grDokumenty, i, 5, liczba(d.Korekta));
        cell(grDokumenty, i, 6, d.Kontrahent);
        cell(grDokumenty, i, 7, d.Opis);
    }
    // With one contractor's documents the name would be the same in each row, so the column
    // appears only for the documents of all contractors.
    grDokumenty->setColumnHidden(6, !m_magazyn->Wszystkie());
    if (m_magazyn->BiezacyDok() >= 0)
        grDokumenty->setCurrentCell(m_magazyn->BiezacyDok(), 0);
}

// Adds a card, with the code and registration number as starting values; the button passes both
// empty. The list is redrawn outside the guard, so it shows the logic's present rows even after an
// error.
void TFKontrah::NowyKodKresk(const QString &kod, const QString &nrRej)
{
    bezpiecznie([&] { m_kody->NowyKodKresk(kod, nrRej); });
    pokazKody();
}

void TFKontrah::EdytujKodKresk(const QString &kod, const QString &nrRej)
{
    bezpiecznie([&] { m_kody->EdytujKodKresk(kod, nrRej); });
    pokazKody();
}

// Not wrapped in the error guard: an exception from this lookup reaches the caller.
qint32 TFKontrah::GetKontrahID(const QString &kod) const
{
    return m_kody->GetKontrahID(kod);
}

// Takes a reading from the card reader and returns true when the window has dealt with it, so that
// the caller need not pass it on. The logic decides what the reading means, and this method just
// carries out the visible part.
bool TFKontrah::KodKreskowyOdczytany(const QString &kod)
{
    // This value stands if the logic throws, so a reading that ended in an error message is
    // treated as skipped.
    TKontrahKody::Odczyt wynik = TKontrahKody::Odczyt::Pominiety;
    bezpiecznie([&] { wynik = m_kody->KodOdczytany(kod); });
    switch (wynik) {
    case TKontrahKody::Odczyt::DoDialogu:
        // The card dialog takes the reading itself.
        if (m_dlgKod)
            m_dlgKod->KodKreskowyOdczytany(kod);
        return true;
    case TKontrahKody::Odczyt::NaLiscie:
        // The card is already on the list: its tab is brought up, and the redraw selects the row
        // the logic made current.
        pcKontrah->setCurrentWidget(tsKody);
        pokazKody();
        grKody->setFocus();
        return true;
    case TKontrahKody::Odczyt::Dodany:
        pokazKody();
        return true;
    case TKontrahKody::Odczyt::Pominiety:
        // A skipped reading still counts as dealt with while the card list is open; otherwise the
        // caller may use it elsewhere.
        return m_kody->Active();
    }
    return true;
}

} // namespace vask::contractors
