/*
 * Builds the dialog that picks a grouping, orderings, a period and a fuel for the card-issue
 * summary, and turns them into one TPSBORozch record for print, preview, CSV or Excel. The radio
 * groups depend on each other: the outer criterion rebuilds both orderings and the inner ordering
 * rebuilds its sub-ordering, so state has to be set from the outer group inwards. Opcje and
 * UstawOpcje carry the selection to and from the user's settings, and UstawParametry adds the
 * dates and the fuel. Printing goes through the control object Ctrl, the two exports do not.
 */
#include "reports/cash/ui/fborozch.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "platform/installpaths.h"
#include "reports/cash/borozchzest.h"
#include "reports/common/ui/wyborfloty.h"
#include "seams/reports/okresraportu.h"
#include "tills/ekasa.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

// Section and key under which the whole selection is kept as one string in the user's settings.
const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kBORozch = QStringLiteral("BORozch");

// A radio group of 'n' items, shown or hidden by the rebuilders.
QButtonGroup *grupa(QGroupBox *box, int n, bool dwieKolumny = false)
{
    // Button IDs run from 0 to n - 1 in item order, so checkedId serves as an index elsewhere. Two
    // columns are filled downwards: with n = 8, button 5 lands in row 1, column 1, which puts each
    // "wybrany" item beside its "wszystkie" one.
    auto *g = new QButtonGroup(box);
    auto *l = new QGridLayout(box);
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(box);
        g->addButton(b, i);
        if (dwieKolumny)
            l->addWidget(b, i % (n / 2), i / (n / 2));
        else
            l->addWidget(b, i, 0);
    }
    return g;
}

// Gives the group these items (the rest hidden) and selects the first.
void przebuduj(QButtonGroup *g, const QStringList &pozycje)
{
    // The buttons are reused, so their IDs and the signal connections stay valid. Checking one
    // from code does not emit idClicked; the caller has to update the dependent groups itself.
    const QList<QAbstractButton *> przyciski = g->buttons();
    for (int i = 0; i < przyciski.size(); ++i) {
        QAbstractButton *b = g->button(i);
        b->setVisible(i < pozycje.size());
        if (i < pozycje.size())
            b->setText(pozycje[i]);
    }
    if (!pozycje.isEmpty())
        g->button(0)->setChecked(true);
}

// checkedId is -1 when nothing is selected; that counts as item 0, so the result can index the
// text tables below.
int wybrany(const QButtonGroup *g) { return qMax(0, g->checkedId()); }

// Selects item 'i' as a click would; past the shown items, the last one.
bool kliknij(QButtonGroup *g, int i)
{
    // przebuduj shows the first buttons and hides the rest, so the number shown less one is the
    // last valid ID: with 2 shown, 5 gives 1 and -1 gives 0. The test is isHidden, because
    // isVisible is false for every child until the window itself is shown, and settings are
    // applied in the constructor.
    int widoczne = 0;
    for (QAbstractButton *b : g->buttons())
        if (!b->isHidden())
            ++widoczne;
    if (widoczne == 0)
        return false;
    g->button(qBound(0, i, widoczne - 1))->setChecked(true);
    return true;
}

QString zapiszJako(QWidget *okno, const QString &tytul, const QString &folder, const QString &nazwa,
                   const QString &filtr)
{
    return QFileDialog::getSaveFileName(okno, tytul, QDir(folder).filePath(nazwa), filtr);
}

// The default extension when the name has none.
QString zRozszerzeniem(QString plik, const QString &rozszerzenie)
{
    // Only the part after the last slash is searched for a dot, so one in a folder name does not
    // count: /a.b/raport becomes /a.b/raport.csv, while raport.txt stays. An empty name, from a
    // cancelled dialog, stays empty for the callers to test.
    if (!plik.isEmpty() && !plik.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        plik += QLatin1Char('.') + rozszerzenie;
    return plik;
}

} // namespace

bool TBORozchCSVDruk::drukCSV(printouts::TPSBORozch *p, const QString &folder)
{
    // The record is borrowed, not copied, so it has to live until the print call below returns.
    PPSBoRozch = p;
    const QString nazwa = QStringLiteral("BoRozch");
    const QString filtr = QStringLiteral("*.csv");
    plik = zRozszerzeniem(ZapiszJako ? ZapiszJako(QStringLiteral("Zapisz do..."), folder, nazwa, filtr)
                                     : zapiszJako(this, QStringLiteral("Zapisz do..."), folder, nazwa, filtr),
                          QStringLiteral("csv"));
    if (plik.isEmpty())
        return false;
    // The old file is removed and PrnFile cleared before the run, so that leftovers of an earlier
    // one do not pass for success in the test at the end.
    QFile::remove(plik);
    PrnFile.clear();
    acDrukCSVExecute();
    return !PrnFile.isEmpty() && QFile::exists(plik);
}

bool TBORozchCSVDruk::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // Hands over the file and record that drukCSV stored, so it depends on drukCSV having set both
    // first; with no record it answers false.
    FileOut = plik;
    aPrnTemplateID = kBORozchCSV;
    aPrnSource = PPSBoRozch;
    return PPSBoRozch != nullptr;
}

TfBoRozch::TfBoRozch(const QSqlDatabase &db, TRegAccess *uzytkownik, TRegAccess *globalne, QWidget *parent)
    : QWidget(parent), m_db(cash::SesjaLubGlowna(db)), m_uzytkownik(uzytkownik ? uzytkownik : UserRegAccess()),
      m_globalne(globalne ? globalne : GlobalRegAccess())
{
    // The window deletes itself on close, so it has to be created with new.
    setObjectName(QStringLiteral("fBoRozch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zestawienie wydań na karty"));

    rgKrytOut = new QGroupBox(QStringLiteral("&Kryterium zewnętrzne"), this);
    grKrytOut = grupa(rgKrytOut, 8, true);
    przebuduj(grKrytOut, {QStringLiteral("wszystkie wg kontrahentów"), QStringLiteral("wszystkie wg działów"),
                          QStringLiteral("wszystkie wg pojazdów"), QStringLiteral("wszystkie wg kierowców"),
                          QStringLiteral("wybrany kontrahent"), QStringLiteral("wybrany dział"),
                          QStringLiteral("wybrany pojazd"), QStringLiteral("wybrany kierowca")});
    lWybrany = new QLabel(this);
    edWybrany = new QLineEdit(this);
    edWybrany->setReadOnly(true);
    edWybrany->setMinimumWidth(260);
    acWybierz = new QAction(QStringLiteral("..."), this);
    bWybierz = new QPushButton(acWybierz->text(), this);
    bWybierz->setFixedWidth(30);
    bWybierz->setAutoDefault(false);
    // The button only triggers the action, so disabling acWybierz in PokazWybrany blocks the pick
    // as well.
    connect(bWybierz, &QPushButton::clicked, acWybierz, &QAction::trigger);

    auto *gbOd = new QGroupBox(QStringLiteral("&Od "), this);
    auto *gbDo = new QGroupBox(QStringLiteral("&Do"), this);
    deDataOd = new QDateEdit(gbOd);
    teCzasOd = new QTimeEdit(gbOd);
    deDataDo = new QDateEdit(gbDo);
    teCzasDo = new QTimeEdit(gbDo);
    for (QDateEdit *e : {deDataOd, deDataDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *e : {teCzasOd, teCzasDo})
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *lOd = new QHBoxLayout(gbOd);
    lOd->addWidget(deDataOd);
    lOd->addWidget(teCzasOd);
    auto *lDo = new QHBoxLayout(gbDo);
    lDo->addWidget(deDataDo);
    lDo->addWidget(teCzasDo);

    rgSO = new QGroupBox(this);
    grSO = grupa(rgSO, 2);
    rgSI = new QGroupBox(QStringLiteral("Uporządkowanie &wewnętrzne"), this);
    grSI = grupa(rgSI, 3);
    rgSII = new QGroupBox(this);
    grSII = grupa(rgSII, 2);
    rgDoc = new QGroupBox(QStringLiteral("Dokumenty"), this);
    grDoc = grupa(rgDoc, 2);
    przebuduj(grDoc, {QStringLiteral("tylko wydania na karty"), QStringLiteral("RW, RWK, WZ, WZK")});

    gbPaliwo = new QGroupBox(QStringLiteral("Wybierz paliwo"), this);
    ComboPaliwa = new QComboBox(gbPaliwo);
    ComboPaliwa->setMinimumContentsLength(24);
    (new QVBoxLayout(gbPaliwo))->addWidget(ComboPaliwa);

    auto *przyciski = new QHBoxLayout;
    const auto przycisk = [this, przyciski](const QString &tekst) {
        auto *b = new QPushButton(tekst, this);
        b->setAutoDefault(false);
        przyciski->addWidget(b);
        return b;
    };
    bNaEkran = przycisk(QStringLiteral("Drukuj na &Ekran"));
    bDrukuj = przycisk(QStringLiteral("&Drukuj"));
    bAutodata = przycisk(QStringLiteral("&Autodata"));
    bCSV = przycisk(QStringLiteral("Zapisz do &CSV"));
    bExcel = przycisk(QStringLiteral("Zapisz do E&xcel"));
    przyciski->addStretch();
    bZamknij = przycisk(QStringLiteral("&Zamknij"));

    auto *wybor = new QHBoxLayout;
    wybor->addWidget(lWybrany);
    wybor->addWidget(edWybrany, 1);
    wybor->addWidget(bWybierz);
    auto *okres = new QHBoxLayout;
    okres->addWidget(gbOd);
    okres->addWidget(gbDo);
    auto *lewa = new QVBoxLayout;
    lewa->addWidget(rgKrytOut);
    lewa->addLayout(wybor);
    lewa->addLayout(okres);
    lewa->addWidget(gbPaliwo);
    lewa->addStretch();
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(rgSO);
    prawa->addWidget(rgSI);
    prawa->addWidget(rgSII);
    prawa->addWidget(rgDoc);
    prawa->addStretch();
    auto *srodek = new QHBoxLayout;
    srodek->addLayout(lewa, 1);
    srodek->addLayout(prawa);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(srodek, 1);
    glowny->addLayout(przyciski);

    // Items 4 to 7 map to object kinds 1 to 4, and the current ID is passed along with the kind:
    // item 6 asks for kind 3 with PojazdID. Other items answer false, as they have no single
    // object to pick.
    Wybierz = [this](int item, qint32 &id) {
        const qint32 biezace[4] = {KontrahentID, DzialID, PojazdID, KierowcaID};
        return item >= 4 && item <= 7 && WybierzObiektFloty(this, m_db, item - 3, biezace[item - 4], id);
    };

    // idClicked comes from clicks and not from setChecked, so the rebuilders do not set each other
    // off when they select an item.
    connect(grKrytOut, &QButtonGroup::idClicked, this, [this] {
        UstawUporzadkowanieWewn();
        UstawUporzadkowanieZewn();
        PokazWybrany();
    });
    connect(grSI, &QButtonGroup::idClicked, this, [this] { UstawUporzadkowanieWewnWewn(); });
    connect(acWybierz, &QAction::triggered, this, [this] { acWybierzExecute(); });
    connect(bNaEkran, &QPushButton::clicked, this, [this] { NaEkranExecute(); });
    connect(bDrukuj, &QPushButton::clicked, this, [this] { DrukujExecute(); });
    connect(bAutodata, &QPushButton::clicked, this, [this] { ustawOkres(true); });
    connect(bCSV, &QPushButton::clicked, this, [this] { CSVExecute(); });
    connect(bExcel, &QPushButton::clicked, this, [this] { ExcelExecute(); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    // Data 0 stands for all fuels and goes into PaliwoID unchanged. If the query fails, the
    // message is shown and the window still opens with the items added so far.
    ComboPaliwa->addItem(QStringLiteral("Wszystkie"), 0);
    try {
        db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from poztow where aktywny = 1 and typpoztow = 1 "
                                            "order by nazwa, id"));
        q.run();
        while (q.next())
            ComboPaliwa->addItem(q.text(QStringLiteral("nazwa")), qint32(q.integer(QStringLiteral("id"))));
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    ComboPaliwa->setCurrentIndex(0);

    // The groups are rebuilt before the settings are read, since a rebuild selects the first item
    // and would wipe out a restored choice.
    ustawOkres(false);
    UstawUporzadkowanieWewn();
    UstawUporzadkowanieZewn();
    PokazWybrany();
    CzytajUstawienia();
    grKrytOut->button(wybrany(grKrytOut))->setFocus();
}

void TfBoRozch::ustawOkres(bool zOknem)
{
    QDate od, doo;
    QTime czasOd, czasDo;
    // When no period is answered, the four fields keep their values.
    if (!WybierzOkresDatyCzasy(od, czasOd, doo, czasDo, zOknem))
        return;
    deDataOd->setDate(od);
    teCzasOd->setTime(czasOd);
    deDataDo->setDate(doo);
    teCzasDo->setTime(czasDo);
}

void TfBoRozch::UstawUporzadkowanieZewn()
{
    static const char *const kPodpisy[4] = {"Uporządkowanie kontrahentów", "Uporządkowanie działów",
                                            "Uporządkowanie pojazdów", "Uporządkowanie kierowców"};
    static const char *const kPozycje[4][2] = {{"wg nazwy", "wg NIP-u i REGON-u"},
                                               {"wg nazwy", "wg nr"},
                                               {"wg nr rejestracyjnego", "wg nr inwentarzowego"},
                                               {"wg nr ewidencyjnego", "wg nazwiska i imienia"}};
    // Rows of both tables follow criterion items 0 to 3. Items 4 to 7 select one object, which
    // leaves nothing to order, so the group is hidden and the tables are not indexed.
    const int k = wybrany(grKrytOut);
    rgSO->setVisible(k < 4);
    if (k >= 4)
        return;
    rgSO->setTitle(QString::fromUtf8(kPodpisy[k]));
    przebuduj(grSO, {QString::fromUtf8(kPozycje[k][0]), QString::fromUtf8(kPozycje[k][1])});
}

void TfBoRozch::UstawUporzadkowanieWewn()
{
    // An ordering by the object already grouped on is left out, drivers for items 3 and 7,
    // vehicles for 2 and 6. The same index therefore changes meaning: item 1 is "wg kierowców"
    // under criterion 2 but "wg pojazdów" under criterion 3.
    const int k = wybrany(grKrytOut);
    m_si = {QStringLiteral("chronologicznie")};
    if (k != 3 && k != 7)
        m_si << QStringLiteral("wg kierowców");
    if (k != 2 && k != 6)
        m_si << QStringLiteral("wg pojazdów");
    // The rebuild falls back to "chronologicznie", so the sub-ordering has to be refreshed right
    // after it.
    przebuduj(grSI, m_si);
    UstawUporzadkowanieWewnWewn();
}

void TfBoRozch::UstawUporzadkowanieWewnWewn()
{
    // The choice is recognised by its text, as its index depends on the criterion. These texts
    // must stay equal to the ones UstawUporzadkowanieWewn puts into m_si, or the sub-ordering
    // group stays hidden.
    const QString si = m_si.value(wybrany(grSI));
    const bool kierowcy = si == QStringLiteral("wg kierowców");
    const bool pojazdy = si == QStringLiteral("wg pojazdów");
    rgSII->setVisible(kierowcy || pojazdy);
    if (kierowcy) {
        rgSII->setTitle(QStringLiteral("Uporządkowanie kierowców"));
        przebuduj(grSII, {QStringLiteral("wg nr ewidencyjnego"), QStringLiteral("wg nazwiska i imienia")});
    } else if (pojazdy) {
        rgSII->setTitle(QStringLiteral("Uporządkowanie pojazdów"));
        przebuduj(grSII, {QStringLiteral("wg nr rejestracyjnego"), QStringLiteral("wg nr inwentarzowego")});
    }
}

void TfBoRozch::PokazWybrany()
{
    static const char *const kEtykiety[4] = {"Wybrany kontrahent", "Wybrany dział", "Wybrany pojazd",
                                             "Wybrany kierowca"};
    // Items 4 to 7 index the labels and names as 0 to 3, so both arrays keep the order contractor,
    // department, vehicle, driver.
    const int k = wybrany(grKrytOut);
    const bool widoczny = k >= 4;
    for (QWidget *w : std::initializer_list<QWidget *>{lWybrany, edWybrany, bWybierz})
        w->setVisible(widoczny);
    acWybierz->setEnabled(widoczny);
    if (!widoczny)
        return;
    lWybrany->setText(QString::fromUtf8(kEtykiety[k - 4]));
    const QString *nazwy[4] = {&sKontrahent, &sDzial, &sPojazd, &sKierowca};
    edWybrany->setText(*nazwy[k - 4]);
}

void TfBoRozch::WczytajWybrany(qint32 id, int rodzaj)
{
    if (rodzaj < 4 || rodzaj > 7)
        return;
    // Each kind keeps its own ID and name, so switching the criterion back and forth does not lose
    // an earlier pick.
    qint32 *ids[4] = {&KontrahentID, &DzialID, &PojazdID, &KierowcaID};
    QString *nazwy[4] = {&sKontrahent, &sDzial, &sPojazd, &sKierowca};
    *ids[rodzaj - 4] = id;
    // The ID is already stored when the name is looked up; if the lookup throws, the name ends up
    // empty instead of still showing the previous object.
    QString nazwa;
    try {
        nazwa = NazwaObiektuFloty(m_db, rodzaj - 3, id);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    *nazwy[rodzaj - 4] = nazwa;
}

void TfBoRozch::UstawWybrany(qint32 id)
{
    // Under criteria 0 to 3 WczytajWybrany ignores the call, so no ID changes.
    const int k = wybrany(grKrytOut);
    WczytajWybrany(id, k);
    PokazWybrany();
}

void TfBoRozch::acWybierzExecute()
{
    // A cancelled pick leaves the stored ID and name as they were.
    qint32 id = 0;
    try {
        if (Wybierz && Wybierz(wybrany(grKrytOut), id))
            UstawWybrany(id);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
}

TBORozchOpcje TfBoRozch::Opcje() const
{
    TBORozchOpcje o;
    // A hidden group gives -1 instead of the button still checked in it, so a stale choice is not
    // saved as a real one.
    o.KrytOut = grKrytOut->checkedId();
    o.SO = rgSO->isHidden() ? -1 : grSO->checkedId();
    o.SI = grSI->checkedId();
    o.SII = rgSII->isHidden() ? -1 : grSII->checkedId();
    o.KontrahentID = KontrahentID;
    o.KierowcaID = KierowcaID;
    o.PojazdID = PojazdID;
    o.DzialID = DzialID;
    o.Doc = grDoc->checkedId();
    return o;
}

void TfBoRozch::UstawOpcje(const TBORozchOpcje &o)
{
    // The IDs first, as the criterion's click shows its name.
    WczytajWybrany(o.KontrahentID, 4);
    WczytajWybrany(o.KierowcaID, 7);
    WczytajWybrany(o.PojazdID, 6);
    WczytajWybrany(o.DzialID, 5);
    // kliknij emits no idClicked, so the work of the click handler is repeated here. It has to
    // come before the orderings are set, because it resets them to their first items.
    if (kliknij(grKrytOut, o.KrytOut)) {
        UstawUporzadkowanieWewn();
        UstawUporzadkowanieZewn();
        PokazWybrany();
    }
    // Visibility now reflects the restored criterion; a hidden group is skipped, and its saved -1
    // is not applied.
    if (!rgSO->isHidden())
        kliknij(grSO, o.SO);
    // The sub-ordering group gets its items and visibility from this choice, so it is refreshed
    // before its own index is set.
    if (kliknij(grSI, o.SI))
        UstawUporzadkowanieWewnWewn();
    if (!rgSII->isHidden())
        kliknij(grSII, o.SII);
    kliknij(grDoc, o.Doc);
}

void TfBoRozch::CzytajUstawienia()
{
    if (!m_uzytkownik)
        return;
    // Without a stored string the defaults set by the constructor remain.
    const QString s = m_uzytkownik->ReadString(kUstawienia, kBORozch, QString());
    if (!s.isEmpty())
        UstawOpcje(CzytajOpcjeBORozch(s));
}

void TfBoRozch::ZapiszUstawienia()
{
    // Called at the end of wyjscie; the CSV and Excel exports do not store the selection.
    if (m_uzytkownik)
        m_uzytkownik->WriteString(kUstawienia, kBORozch, ZapiszOpcjeBORozch(Opcje()));
}

void TfBoRozch::UstawParametry(printouts::TPSBORozch &p) const
{
    // The -1 of a hidden group becomes 0 before the conversion, so only valid item indexes reach
    // it.
    TBORozchOpcje o = Opcje();
    o.SO = qMax(0, o.SO);
    o.SII = qMax(0, o.SII);
    // This assigns the whole record, so the period, fuel and order flag have to be set after it.
    p = ParametryBORozch(o);
    p.OdData = QDateTime(deDataOd->date(), teCzasOd->time());
    p.DoData = QDateTime(deDataDo->date(), teCzasDo->time());
    p.PaliwoID = ComboPaliwa->currentData().toInt();
    // Either of the two global settings turns the order number on; without global settings the
    // flag keeps the value from ParametryBORozch.
    if (m_globalne)
        p.DrukZlecenie = m_globalne->ReadBool(QStringLiteral("BO"), QStringLiteral("NrZlecenia"), false)
                         || m_globalne->ReadBool(QStringLiteral("BO"), QStringLiteral("NrZleceniaTrasy"), false);
}

void TfBoRozch::wyjscie(bool naDrukarke)
{
    // Without a control object nothing is printed and the settings are not stored either.
    if (!Ctrl)
        return;
    printouts::TPSBORozch p;
    UstawParametry(p);
    // The window is disabled during the output so that a second click cannot start another one.
    // Both handlers fall through to the lines below, which enable it again and store the selection
    // even after a failed print.
    setEnabled(false);
    try {
        Ctrl->Wydruk(p, naDrukarke);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    setEnabled(true);
    ZapiszUstawienia();
}

QString TfBoRozch::folderCSV() const
{
    // The fallback is a Windows path, so the result is mapped for the running platform whether it
    // was configured or not.
    const QString domyslny = QStringLiteral("C:\\Vask\\tmp");
    return platform::mapWindowsPath(
        m_globalne ? m_globalne->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), domyslny)
                   : domyslny);
}

void TfBoRozch::CSVExecute()
{
    printouts::TPSBORozch p;
    UstawParametry(p);
    // The helper dialog stays hidden and serves only to run the export. It holds a pointer to the
    // local record and is deleted before that goes out of scope.
    auto *csv = new TBORozchCSVDruk(this);
    csv->hide();
    csv->ZapiszJako = ZapiszJako;
    // Only a written file is told as done; a failed fill has shown its error.
    const bool zapisany = csv->drukCSV(&p, folderCSV());
    delete csv;
    if (zapisany)
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Gotowe"), Prompt::Ok);
}

void TfBoRozch::ExcelExecute()
{
    const QString nazwa = QStringLiteral("Zestawienie");
    const QString filtr = QStringLiteral("*.xlsx");
    // The file is asked for first; a cancel ends the call before any parameters are gathered.
    const QString plik = zRozszerzeniem(
        ZapiszJako ? ZapiszJako(QStringLiteral("Zapisz do..."), folderCSV(), nazwa, filtr)
                   : zapiszJako(this, QStringLiteral("Zapisz do..."), folderCSV(), nazwa, filtr),
        QStringLiteral("xlsx"));
    if (plik.isEmpty())
        return;
    printouts::TPSBORozch p;
    UstawParametry(p);
    QString blad;
    // This export runs directly on the session, without Ctrl, and its failure text comes back
    // through blad.
    if (ZapiszZestawienieBORozch(m_db, p, plik, &blad))
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Gotowe"), Prompt::Ok);
    else
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
}

TUIBoRozch::TUIBoRozch(statements::TModZestawienia &modul, const QSqlDatabase &db)
    : TUIZestawieniaRaportu(modul), m_db(db)
{
}

void TUIBoRozch::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TfBoRozch(m_db);
    // The downcast relies on the module being a TModBoRozch, which holds for the ones
    // UtworzModBoRozch creates with this UI class.
    d->SetControl(static_cast<TModBoRozch *>(&Modul()));
    m_dialog = d;
    UstawOkno(d);
    Modul().BindWindow(d, true);
}

TModBoRozch *UtworzModBoRozch(const QSqlDatabase &db)
{
    // The session is captured by value, because the factory lambda may run after the db argument
    // is gone.
    return new TModBoRozch([db](statements::TModZestawienia &m) { return std::make_unique<TUIBoRozch>(m, db); });
}

void RegisterBoRozchOpeners(ActionOpeners &openers, const QSqlDatabase &db)
{
    // Each call of the opener builds a new module with its own UI object; the int argument is not
    // used.
    openers.RegisterModule(QStringLiteral("acRapWydaniaNaKarty"),
                           [db](int) -> TControlObj * { return UtworzModBoRozch(db); });
}

} // namespace vask::reports
