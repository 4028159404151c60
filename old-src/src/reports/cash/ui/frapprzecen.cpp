/*
 * Builds the price-change report window, turns its controls into a parameter record and hands that
 * to the module for printing or preview. The registered opener creates the module, whose UI object
 * opens the window and binds it to the module. The ids m_grupa and m_dzial are the shared state:
 * the single combo box edits them, the saved settings restore them and the report parameters read
 * them. The constructor must load the two lists before restoring settings, because a saved id is
 * accepted only if it is listed. Each output run goes through wyjscie, which checks the controls,
 * calls the module and then saves the state.
 */
#include "reports/cash/ui/frapprzecen.h"

#include "tills/ekasa.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "seams/reports/okresraportu.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

// Section and key of the saved dialog state. The constructor reads and zapiszStan writes under
// this same pair, so changing either one abandons the settings users already have.
const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kRapPrzec = QStringLiteral("RapPrzec");

// Reads id and name pairs in the order the query returns them. The SQL must yield columns called
// id and nazwa, and the ids must fit 32 bits. Database errors are not handled here but pass to the
// caller.
QList<QPair<qint32, QString>> slownik(const QSqlDatabase &db, const QString &sql)
{
    QList<QPair<qint32, QString>> out;
    db::SqlQuery q(db, sql);
    q.run();
    while (q.next())
        out.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return out;
}

} // namespace

// Without a global language manager the Polish default is returned, so the window can be built
// before or without translations. The key is converted as Latin-1, so keep it plain ASCII.
QString TfRapPrzecen::tekst(const char *klucz, const QString &def) const
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QStringLiteral("dRapPrzecen"), QString::fromLatin1(klucz), def) : def;
}

// A null uzytkownik is replaced by UserRegAccess(). The result is still tested before each use, so
// the window also works with no settings store and then just remembers nothing.
TfRapPrzecen::TfRapPrzecen(const QSqlDatabase &db, TRegAccess *uzytkownik, QWidget *parent)
    : QWidget(parent), m_db(cash::SesjaLubGlowna(db)), m_uzytkownik(uzytkownik ? uzytkownik : UserRegAccess())
{
    setObjectName(QStringLiteral("dRapPrzecen"));
    // Closing destroys the object, so it has to be created with new, as OtworzDialog does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tekst("sRapPrzecenCap", QStringLiteral("Raport przecen")));

    grbDaty = new QGroupBox(tekst("sRapPrzecenGroupBoxRaportZaOkres", QStringLiteral("Raport za okres")), this);
    dtpRaportOd = new QDateEdit(grbDaty);
    teCzasOd = new QTimeEdit(grbDaty);
    dtpRaportDo = new QDateEdit(grbDaty);
    teCzasDo = new QTimeEdit(grbDaty);
    for (QDateEdit *e : {dtpRaportOd, dtpRaportDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *e : {teCzasOd, teCzasDo})
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *ukladDaty = new QGridLayout(grbDaty);
    auto *lOd = new QLabel(tekst("sRapPrzecenLabRaportOd", QStringLiteral("Od dnia")), grbDaty);
    lOd->setBuddy(dtpRaportOd);
    auto *lDo = new QLabel(tekst("sRapPrzecenLabRaportDo", QStringLiteral("Do dnia")), grbDaty);
    lDo->setBuddy(dtpRaportDo);
    ukladDaty->addWidget(lOd, 0, 0);
    ukladDaty->addWidget(dtpRaportOd, 0, 1);
    ukladDaty->addWidget(teCzasOd, 0, 2);
    ukladDaty->addWidget(lDo, 1, 0);
    ukladDaty->addWidget(dtpRaportDo, 1, 1);
    ukladDaty->addWidget(teCzasDo, 1, 2);

    rgPozTow = new QGroupBox(tekst("sRapPrzecenRadioGrPozTow", QStringLiteral("Działy i &grupy")), this);
    grPozTow = new QButtonGroup(rgPozTow);
    auto *ukladPoz = new QVBoxLayout(rgPozTow);
    // klucze and pozycje run in parallel, and the loop index also becomes the button id.
    // PokazKontrolki, UstawParametry and the saved PozTow all depend on these ids, so inserting or
    // reordering entries means changing those places and reinterprets stored settings.
    const char *klucze[] = {"sRapPrzecenRadioGrItemWszystkieWgNazwy", "sRapPrzecenRadioGrItemWszystkieWgGrupAjenta",
                            "sRapPrzecenRadioGrItemWybranaGrupaAjenta", "sRapPrzecenRadioGrItemWybranyDzialAjenta",
                            "sRapPrzecenRadioGrItemWybraneTypy"};
    const QString pozycje[] = {QStringLiteral("Wszystkie wg nazwy"), QStringLiteral("Wszystkie wg grup ajenta"),
                               QStringLiteral("Wybrana grupa ajenta"), QStringLiteral("Wybrany dział ajenta"),
                               QStringLiteral("Wybrane typy")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QRadioButton(tekst(klucze[i], pozycje[i]), rgPozTow);
        grPozTow->addButton(b, i);
        ukladPoz->addWidget(b);
    }
    // The group is exclusive, so once one button is checked there is always a checked id and it
    // never reads as -1.
    grPozTow->button(0)->setChecked(true);
    lWybrany = new QLabel(this);
    lcbWybrany = new QComboBox(this);
    lcbWybrany->setMinimumContentsLength(24);
    lWybrany->setBuddy(lcbWybrany);

    gbTypPozTow = new QGroupBox(tekst("sRapPrzecenGrBoxTypPozTow", QStringLiteral("&Typy pozycji towarowych")), this);
    cbPaliwo = new QCheckBox(tekst("sRapPrzecenCheckBoxPaliwo", QStringLiteral("Paliwo")), gbTypPozTow);
    cbArtykul = new QCheckBox(tekst("sRapPrzecenCheckBoxArtykuly", QStringLiteral("Artykuły")), gbTypPozTow);
    cbPPN = new QCheckBox(tekst("sRapPrzecenCheckBoxPPN", QStringLiteral("PPN")), gbTypPozTow);
    cbUsluga = new QCheckBox(tekst("sRapPrzecenCheckBoxUslugi", QStringLiteral("Usługi")), gbTypPozTow);
    auto *ukladTypy = new QGridLayout(gbTypPozTow);
    ukladTypy->addWidget(cbPaliwo, 0, 0);
    ukladTypy->addWidget(cbArtykul, 0, 1);
    ukladTypy->addWidget(cbPPN, 1, 0);
    ukladTypy->addWidget(cbUsluga, 1, 1);

    grTypPrzec = new QGroupBox(tekst("sRapPrzecenLabPrzyczyna", QStringLiteral("Przyczyna dokumentu przeceny")), this);
    chkStalaCena = new QCheckBox(tekst("sRapPrzecenCheckBoxSprzedazWStalejCenie", QStringLiteral("Sprzedaż w innej cenie")), grTypPrzec);
    chkPrzecenaPZ = new QCheckBox(tekst("sRapPrzecenCheckBoxPrzecenaPZ", QStringLiteral("Przecena PZ")), grTypPrzec);
    chkZmianaCeny = new QCheckBox(tekst("sRapPrzecenCheckBoxZmianaCeny", QStringLiteral("Zmiana ceny")), grTypPrzec);
    auto *ukladPrzyczyn = new QVBoxLayout(grTypPrzec);
    // Everything is checked by default; saved settings, if there are any, override this further
    // down.
    for (QCheckBox *c : {cbPaliwo, cbArtykul, cbPPN, cbUsluga, chkStalaCena, chkPrzecenaPZ, chkZmianaCeny})
        c->setChecked(true);
    ukladPrzyczyn->addWidget(chkStalaCena);
    ukladPrzyczyn->addWidget(chkPrzecenaPZ);
    ukladPrzyczyn->addWidget(chkZmianaCeny);

    auto *grpRoznica = new QWidget(this);
    chkRoznica = new QCheckBox(tekst("sRapPrzecenLabRoznica", QStringLiteral("Roznica cen")), grpRoznica);
    cbWyzszaNizsza = new QComboBox(grpRoznica);
    // The order matters: UstawParametry reads index 0 as difference kind 1 and index 1 as kind 2.
    cbWyzszaNizsza->addItems({tekst("sRapPrzecenRoznicaItemWyzsza", QStringLiteral("wyższa")),
                              tekst("sRapPrzecenRoznicaItemNizsza", QStringLiteral("niższa"))});
    auto *lblniz = new QLabel(tekst("sRapPrzecenLabNiz", QStringLiteral("niż")), grpRoznica);
    edRoznica = new TNumericEdit(grpRoznica);
    edRoznica->setDecimals(2);
    edRoznica->setMinimumWidth(90);
    cbProc = new QComboBox(grpRoznica);
    // Index 1 is what UstawParametry takes as a percentage, so the order of the units must stay.
    cbProc->addItems({QStringLiteral("zł"), QStringLiteral("%")});
    auto *ukladRoznicy = new QHBoxLayout(grpRoznica);
    ukladRoznicy->setContentsMargins(0, 0, 0, 0);
    ukladRoznicy->addWidget(chkRoznica);
    ukladRoznicy->addWidget(cbWyzszaNizsza);
    ukladRoznicy->addWidget(lblniz);
    ukladRoznicy->addWidget(edRoznica);
    ukladRoznicy->addWidget(cbProc);
    ukladRoznicy->addStretch();
    // Matches the initially unchecked chkRoznica; from here on the click handler and UstawStan
    // keep the three fields in step with it.
    for (QWidget *w : std::initializer_list<QWidget *>{cbWyzszaNizsza, edRoznica, cbProc})
        w->setEnabled(false);

    acDrukuj = new QAction(QStringLiteral("Drukuj"), this);
    acDrukuj->setToolTip(QStringLiteral("Genruje wydruk na drukarkę"));
    acNaEkran = new QAction(QStringLiteral("Wyświetl"), this);
    acNaEkran->setToolTip(QStringLiteral("Generuje wydruk\ni wyświetla go na ekranie"));
    acAutodata = new QAction(QStringLiteral("A&utodata"), this);
    auto *przyciski = new QHBoxLayout;
    // Makes a button that only triggers its action, so the work is connected once, to the action.
    // Text and tooltip are copied at this moment; later changes to the action do not reach the
    // button.
    const auto przycisk = [this, przyciski](QAction *a) {
        auto *b = new QPushButton(a->text(), this);
        b->setToolTip(a->toolTip());
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        przyciski->addWidget(b);
        return b;
    };
    bAutodata = przycisk(acAutodata);
    przyciski->addStretch();
    bNaEkran = przycisk(acNaEkran);
    bDrukuj = przycisk(acDrukuj);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bZamknij->setAutoDefault(false);
    przyciski->addWidget(bZamknij);

    auto *wybrany = new QHBoxLayout;
    wybrany->addWidget(lWybrany);
    wybrany->addWidget(lcbWybrany, 1);
    auto *lewa = new QVBoxLayout;
    lewa->addWidget(grbDaty);
    lewa->addWidget(rgPozTow);
    lewa->addLayout(wybrany);
    lewa->addWidget(gbTypPozTow);
    lewa->addStretch();
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(grTypPrzec);
    prawa->addWidget(grpRoznica);
    prawa->addStretch();
    auto *srodek = new QHBoxLayout;
    srodek->addLayout(lewa);
    srodek->addLayout(prawa);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(srodek, 1);
    glowny->addLayout(przyciski);

    // A failed read is reported and the window still opens. If only the second query fails, the
    // departments already read are kept; a list that was not read stays empty and its id stays 0.
    try {
        m_dzialy = slownik(m_db, QStringLiteral("select id, nazwa from dzialypoztow where coalesce(aktywny, 0) <> 0 order by nazwa, id"));
        m_grupy = slownik(m_db, QStringLiteral("select id, nazwa from grupypoztow where coalesce(aktywny, 0) <> 0 order by nazwa, id"));
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    // The first entry of each list is the default, so choosing a group or department gives a
    // listed id even if the user never touches the combo box.
    if (!m_dzialy.isEmpty())
        m_dzial = m_dzialy.first().first;
    if (!m_grupy.isEmpty())
        m_grupa = m_grupy.first().first;

    // idClicked comes only from the user, not from setChecked, which is why UstawStan and the
    // constructor call PokazKontrolki themselves.
    connect(grPozTow, &QButtonGroup::idClicked, this, [this] { PokazKontrolki(); });
    // One combo box serves both lists, so the checked button decides which id is updated: button 2
    // the group, otherwise the department. activated is used because it ignores changes made by
    // code; with currentIndexChanged, refilling the list in PokazKontrolki would overwrite the
    // remembered id.
    connect(lcbWybrany, &QComboBox::activated, this, [this] {
        const qint32 id = lcbWybrany->currentData().toInt();
        (grPozTow->checkedId() == 2 ? m_grupa : m_dzial) = id;
    });
    connect(chkRoznica, &QCheckBox::clicked, this, [this] {
        for (QWidget *w : std::initializer_list<QWidget *>{cbWyzszaNizsza, edRoznica, cbProc})
            w->setEnabled(chkRoznica->isChecked());
    });
    connect(acDrukuj, &QAction::triggered, this, [this] { wyjscie(true); });
    connect(acNaEkran, &QAction::triggered, this, [this] { wyjscie(false); });
    connect(acAutodata, &QAction::triggered, this, [this] { ustawOkres(true); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    QString stan;
    if (m_uzytkownik) {
        stan = m_uzytkownik->ReadString(kUstawienia, kRapPrzec, QString(), true);
        // With nothing stored, the defaults set above remain.
        if (!stan.isEmpty())
            UstawStan(CzytajStanRapPrzec(stan));
    }
    // The period is not part of the saved state, so it is asked for at each opening.
    // PokazKontrolki is then needed for the case where no state was restored and nothing has yet
    // hidden the controls that do not apply.
    ustawOkres(false);
    PokazKontrolki();
}

// Fills the four period fields from the chooser. zOknem is passed on to it: false at start, true
// from the autodata action. When the chooser returns false the fields keep what they had.
void TfRapPrzecen::ustawOkres(bool zOknem)
{
    QDate od, doo;
    QTime czasOd, czasDo;
    if (!WybierzOkresDatyCzasy(od, czasOd, doo, czasDo, zOknem))
        return;
    dtpRaportOd->setDate(od);
    teCzasOd->setTime(czasOd);
    dtpRaportDo->setDate(doo);
    teCzasDo->setTime(czasDo);
}

// Works from the checked button id: 2 and 3 show the combo box with groups or departments, 4 shows
// the goods types, 0 and 1 show neither. Call it after any change to the button or to the
// remembered ids made by code.
void TfRapPrzecen::PokazKontrolki()
{
    const int item = grPozTow->checkedId();
    const bool lista = item == 2 || item == 3;
    lWybrany->setVisible(lista);
    lcbWybrany->setVisible(lista);
    gbTypPozTow->setVisible(item == 4);
    if (!lista)
        return;
    const QList<QPair<qint32, QString>> &z = item == 2 ? m_grupy : m_dzialy;
    lWybrany->setText(item == 2 ? tekst("sRapPrzecenLabWybranaGrupa", QStringLiteral("Wybrana grupa"))
                                : tekst("sRapPrzecenLabWybranyDzial", QStringLiteral("Wybrany dział")));
    // The list is rebuilt each time because the previous choice may have filled it from the other
    // dictionary. findData returns -1 for an id that is not there, for example 0 with an empty
    // list, which leaves nothing selected.
    lcbWybrany->clear();
    for (const auto &p : z)
        lcbWybrany->addItem(p.second, p.first);
    lcbWybrany->setCurrentIndex(lcbWybrany->findData(item == 2 ? m_grupa : m_dzial));
}

// Collects what is remembered between openings. The period and the number typed in edRoznica are
// left out, so the difference value has to be entered again.
TStanRapPrzec TfRapPrzecen::Stan() const
{
    TStanRapPrzec s;
    s.DzialID = m_dzial;
    s.GrupaID = m_grupa;
    s.PozTow = grPozTow->checkedId();
    s.Paliwo = cbPaliwo->isChecked();
    s.PPN = cbPPN->isChecked();
    s.Artykul = cbArtykul->isChecked();
    s.Usluga = cbUsluga->isChecked();
    s.StalaCena = chkStalaCena->isChecked();
    s.ZmianaCeny = chkZmianaCeny->isChecked();
    s.PrzecenaPZ = chkPrzecenaPZ->isChecked();
    s.Roznica = chkRoznica->isChecked();
    s.WyzszaNizsza = cbWyzszaNizsza->currentIndex();
    s.Proc = cbProc->currentIndex();
    return s;
}

// Applies a stored record, tolerating outdated values. An unknown button id gives a null button
// and the present choice stays.
void TfRapPrzecen::UstawStan(const TStanRapPrzec &s)
{
    if (QAbstractButton *b = grPozTow->button(s.PozTow))
        b->setChecked(true);
    // An id no longer listed leaves its list where it was.
    for (const auto &p : m_dzialy)
        if (p.first == s.DzialID)
            m_dzial = s.DzialID;
    for (const auto &p : m_grupy)
        if (p.first == s.GrupaID)
            m_grupa = s.GrupaID;
    cbPaliwo->setChecked(s.Paliwo);
    cbPPN->setChecked(s.PPN);
    cbArtykul->setChecked(s.Artykul);
    cbUsluga->setChecked(s.Usluga);
    chkStalaCena->setChecked(s.StalaCena);
    chkZmianaCeny->setChecked(s.ZmianaCeny);
    chkPrzecenaPZ->setChecked(s.PrzecenaPZ);
    chkRoznica->setChecked(s.Roznica);
    // setChecked does not emit clicked, so the enabling done by the click handler is repeated
    // here.
    for (QWidget *w : std::initializer_list<QWidget *>{cbWyzszaNizsza, edRoznica, cbProc})
        w->setEnabled(s.Roznica);
    // Clamping keeps a valid item selected whatever was stored: -1 becomes 0 and 5 becomes 1.
    cbWyzszaNizsza->setCurrentIndex(qBound(0, s.WyzszaNizsza, 1));
    cbProc->setCurrentIndex(qBound(0, s.Proc, 1));
    PokazKontrolki();
}

bool TfRapPrzecen::UstawParametry(TPSRapPrzec &p)
{
    if (!chkPrzecenaPZ->isChecked() && !chkZmianaCeny->isChecked() && !chkStalaCena->isChecked()) {
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Musisz zaznaczyć przynajmniej jeden typ przeceny !!!"), Prompt::Ok);
        return false;
    }
    // Clears what the caller's record held, so the fields not set below, such as ID for the first
    // two choices, keep their defaults.
    p = {};
    p.DataOd = QDateTime(dtpRaportOd->date(), teCzasOd->time());
    p.DataDo = QDateTime(dtpRaportDo->date(), teCzasDo->time());
    // Translates button ids to the report's own range codes, which do not follow the same order:
    // button 2 (group) becomes 4, while button 3 (department) stays 3. Only these two put a
    // dictionary id in ID.
    switch (grPozTow->checkedId()) {
    case 1: p.Zakres = 1; break;
    case 2: p.Zakres = 4; p.ID = m_grupa; break;
    case 3: p.Zakres = 3; p.ID = m_dzial; break;
    case 4:
        p.Zakres = 5;
        // Here ID is a bit mask instead of a dictionary id: fuel 1, articles 2, PPN 4, services 8.
        // Fuel and services together give 1 + 8 = 9.
        p.ID = (cbPaliwo->isChecked() ? 1 : 0) + (cbPPN->isChecked() ? 4 : 0) + (cbArtykul->isChecked() ? 2 : 0)
               + (cbUsluga->isChecked() ? 8 : 0);
        break;
    default: p.Zakres = 0; break;
    }
    p.SprzedazWInnejCenie = chkStalaCena->isChecked();
    p.ZmianaCeny = chkZmianaCeny->isChecked();
    p.PrzecenaPZ = chkPrzecenaPZ->isChecked();
    // Empty or invalid text counts as a zero amount. As an example, "niższa", 10 and "%" give
    // Roznica 2, Wartosc 10 and Procent true. When the box is unchecked the three fields keep
    // their defaults.
    if (chkRoznica->isChecked()) {
        p.Wartosc = edRoznica->text().trimmed().isEmpty() || !edRoznica->IsValid() ? Currency() : edRoznica->AsCurrency();
        p.Roznica = cbWyzszaNizsza->currentIndex() == 0 ? 1 : 2;
        p.Procent = cbProc->currentIndex() == 1;
    }
    // The report gets the session the lists were read from, so the ids refer to the same database.
    p.Sesja = m_db;
    return true;
}

void TfRapPrzecen::zapiszStan()
{
    if (!m_uzytkownik)
        return;
    const QString s = ZapiszStanRapPrzec(Stan());
    // A refused write is tried once more.
    if (!m_uzytkownik->WriteString(kUstawienia, kRapPrzec, s))
        m_uzytkownik->WriteString(kUstawienia, kRapPrzec, s);
}

// Does nothing without a module or when UstawParametry refuses. Errors are shown rather than
// passed on, so the state is saved after a failed run too.
void TfRapPrzecen::wyjscie(bool naDrukarke)
{
    TPSRapPrzec p;
    if (!Ctrl || !UstawParametry(p))
        return;
    try {
        if (naDrukarke) {
            // Blocks the window, and with it a second print, while the first is running. An
            // exception skips the line that enables it again, so both handlers do that themselves.
            setEnabled(false);
            Ctrl->Drukuj(p);
            setEnabled(true);
        } else {
            Ctrl->DrukujNaEkran(p);
        }
    } catch (const db::DbException &e) {
        setEnabled(true);
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    } catch (const std::exception &e) {
        setEnabled(true);
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    zapiszStan();
}

TUIRapPrzecen::TUIRapPrzecen(statements::TModZestawienia &modul, const QSqlDatabase &db, TRegAccess *uzytkownik)
    : TUIZestawieniaRaportu(modul), m_db(db), m_uzytkownik(uzytkownik)
{
}

void TUIRapPrzecen::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TfRapPrzecen(m_db, m_uzytkownik);
    // The cast holds because UtworzModRapPrzecen gives this UI object to a TModRapPrzecen. Without
    // the control set, the print and preview actions would silently do nothing.
    d->SetControl(static_cast<TModRapPrzecen *>(&Modul()));
    m_dialog = d;
    UstawOkno(d);
    Modul().BindWindow(d, true);
}

// The factory captures the session handle and the settings pointer by value, so it does not depend
// on this function's arguments once it returns. The settings object itself must outlive the
// module.
TModRapPrzecen *UtworzModRapPrzecen(const QSqlDatabase &db, TRegAccess *uzytkownik)
{
    return new TModRapPrzecen(
        [db, uzytkownik](statements::TModZestawienia &m) { return std::make_unique<TUIRapPrzecen>(m, db, uzytkownik); });
}

void RegisterRapPrzecenOpeners(ActionOpeners &openers, const QSqlDatabase &db)
{
    // The session is captured by value because the opener runs long after registration. No
    // settings are passed, so the dialog falls back to the program's user settings. The integer
    // argument is not used.
    openers.RegisterModule(QStringLiteral("acRaportPrzecen"), [db](int) -> TControlObj * { return UtworzModRapPrzecen(db); });
}

} // namespace vask::reports
