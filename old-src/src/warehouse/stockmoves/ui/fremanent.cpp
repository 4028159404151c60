/*
 * Gathers the options of the stock listing in a window and prints it to the printer, to a screen
 * preview or into a spreadsheet. The window turns its controls into a TRemanentOpcje, and the
 * module passes that with its template to the template printer. The module has one print file: a
 * successful screen print raises m_ekran, printer output lowers it, and while it is up both Drukuj
 * and Ekran ask whether to reuse the file. Preview, statement and settings storage go through
 * replaceable functions. The window stores its settings after a print or preview that was not
 * cancelled.
 */
#include "warehouse/stockmoves/ui/fremanent.h"

#include "core/settings/configfile.h"
#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/report/dmfastreportset.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

const QString kTytul = QStringLiteral("AktStMag");

// The Polish text given by the caller is used as it stands when there is no language manager, so
// the window can be built without one.
QString txtRem(const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dremanent"), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

QString drukarka()
{
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

// The "Działy i grupy" item of each Zakres and back.
constexpr qint32 kZakresPozycji[] = {0, 1, 4, 3, 5};

// Each item carries its ID as user data; the rest of the window reads the choice through
// currentData or looks it up with znajdz, not by the text.
void wypelnij(QComboBox *cb, const QList<TPozycjaRemanentu> &l)
{
    // Refilling moves the current index to -1 and then to the first item. Unblocked, the cbGrupa
    // handler would write those IDs into m_grupaID or m_dzialID before znajdz could restore the
    // remembered one.
    const QSignalBlocker blokada(cb);
    cb->clear();
    for (const TPozycjaRemanentu &p : l)
        cb->addItem(p.Tekst, p.ID);
}

void znajdz(QComboBox *cb, qint32 id)
{
    // An ID that is no longer in the list gives -1, and the combo box then keeps the item it
    // already shows.
    const int i = cb->findData(id);
    if (i >= 0)
        cb->setCurrentIndex(i);
}

} // namespace

// Each printing or storage function left empty gets a default here, because calling an empty
// std::function throws. DaneAjenta gets none; Opcje just hands it on.
TModRemanent::TModRemanent(TModRemanentSrodowisko srodowisko)
    : m_srodowisko(std::move(srodowisko)), m_plik(UniqueFileName(QStringLiteral(".PRT")))
{
    if (!m_srodowisko.PokazPodglad)
        m_srodowisko.PokazPodglad = [](const QString &plik) {
            ShowTxtPrnPreview(QStringLiteral("Podgląd wydruku"), plik, {}, drukarka());
        };
    if (!m_srodowisko.Zestawienie)
        m_srodowisko.Zestawienie = [](TdmFastReportSet_Dokument &set) {
            return set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport);
        };
    if (!m_srodowisko.CzytajUstawienia)
        m_srodowisko.CzytajUstawienia = []() -> std::optional<QString> {
            QString s;
            // A missing configuration or a failed read gives nullopt, and the window then stays
            // with its first radio items.
            if (TConfigFile *c = WorkstationConfig(); c && c->ReadStr(QStringLiteral("Ustawienia"),
                                                                     QStringLiteral("Remanent"), false, s))
                return s;
            return std::nullopt;
        };
    if (!m_srodowisko.ZapiszUstawienia)
        m_srodowisko.ZapiszUstawienia = [](const QString &s) {
            TConfigFile *c = WorkstationConfig();
            // A failed write is taken as a missing section or key: the section is created and the
            // value is added as new. Without a workstation configuration nothing is stored.
            if (c && !c->WriteStr(QStringLiteral("Ustawienia"), QStringLiteral("Remanent"), s)) {
                c->CreateSection(QStringLiteral("Ustawienia"));
                c->WriteStrNew(QStringLiteral("Ustawienia"), QStringLiteral("Remanent"), s);
            }
        };
}

TModRemanent::~TModRemanent()
{
    // The flag is up only after a successful screen print that no printer output has followed.
    if (m_ekran)
        QFile::remove(m_plik);
}

// With a screen file at hand there are three ways on: Yes sends that file as it is, so the options
// in o play no part; No prints afresh from o; Cancel changes nothing. Cancel alone returns false,
// so a failed print still lets the window store its settings.
bool TModRemanent::Drukuj(const TRemanentOpcje &o, QObject *okno)
{
    if (m_ekran) {
        const Prompt::StandardButton a = prompt().message(
            okno, Prompt::Question, QStringLiteral("Pytanie"),
            QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?"),
            Prompt::Yes | Prompt::No | Prompt::Cancel);
        if (a == Prompt::Cancel)
            return false;
        if (a == Prompt::Yes) {
            if (IPrintFactory *f = PrintFactory())
                f->Print(drukarka(), m_plik, false, 1, kTytul);
            m_wydrukowany = true;
            m_ekran = false;
            return true;
        }
    }
    TTemplatePrinter *p = TemplatePrinter();
    // Stays -1 when there is no template printer, so that case takes the same error path as a
    // failed print and is reported with number -1.
    int wynik = -1;
    if (p) {
        // Lives for the WinPrint call only; the inner braces end it before the result is examined.
        report::ReportCollectionScope zbieranie;
        wynik = p->WinPrint(SzablonRemanentu(o), const_cast<TRemanentOpcje *>(&o), 1, drukarka(), kTytul,
                            new TPrintDataSource(5));
    }
    // The failure path leaves m_ekran alone, so a screen file made earlier is still offered at the
    // next attempt.
    if (wynik != 0) {
        prompt().message(okno, Prompt::Information, QString(),
                         WithPrintReason(QStringLiteral("Błąd wydruku na drukarkę nr ") + QString::number(wynik), p),
                         Prompt::Ok);
        return true;
    }
    m_wydrukowany = true;
    m_ekran = false;
    return true;
}

// Here No means showing the existing file again, whatever the options now say, while Yes generates
// it anew from o under the same name. Only Cancel returns false.
bool TModRemanent::Ekran(const TRemanentOpcje &o, QObject *okno)
{
    if (m_ekran) {
        const Prompt::StandardButton a = prompt().message(
            okno, Prompt::Question, QStringLiteral("Pytanie"),
            QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?"), Prompt::Yes | Prompt::No | Prompt::Cancel);
        if (a == Prompt::Cancel)
            return false;
        if (a == Prompt::No) {
            m_srodowisko.PokazPodglad(m_plik);
            return true;
        }
    }
    TTemplatePrinter *p = TemplatePrinter();
    const int wynik = p ? p->PrintToFile(SzablonRemanentu(o), const_cast<TRemanentOpcje *>(&o), m_plik, drukarka()) : -1;
    if (wynik != 0) {
        prompt().message(okno, Prompt::Information, QString(),
                         WithPrintReason(QStringLiteral("Błąd wydruku na ekran nr ") + QString::number(wynik), p),
                         Prompt::Ok);
        return true;
    }
    // From here on the next Drukuj or Ekran asks about this file, and the destructor deletes it.
    m_ekran = true;
    m_srodowisko.PokazPodglad(m_plik);
    return true;
}

// The template is run for the query it collects on the way, not for its text output: the set
// starts with an empty query, PrintToFile runs inside the collection scope, and Zestawienie then
// works on the set after the scope has ended.
void TModRemanent::Excel(const TRemanentOpcje &o)
{
    TdmFastReportSet_Dokument set(o.Sesja);
    set.qRaport->setSQL(QString());
    if (TTemplatePrinter *p = TemplatePrinter()) {
        report::ReportCollectionScope zbieranie;
        p->PrintToFile(SzablonRemanentu(o), const_cast<TRemanentOpcje *>(&o), m_plik, drukarka());
    }
    m_srodowisko.Zestawienie(set);
}

// The order of the steps matters. The lists are loaded first, then the first radio items are
// checked, then the stored settings are laid over them, and only then are the signals connected,
// so that setting up does not run the handlers. The closing widocznosc brings the controls into
// line with the final choice.
TfRemanent::TfRemanent(const QSqlDatabase &db, std::unique_ptr<TModRemanent> modul, QWidget *parent)
    : QWidget(parent), m_db(db), m_modul(std::move(modul))
{
    setWindowTitle(txtRem("Caption", QStringLiteral("Remanent")));
    const TModRemanentSrodowisko &e = m_modul->Srodowisko();

    auto *gbStan = new QGroupBox(txtRem("rgStan", QStringLiteral("Stan magazynowy")));
    rbAktualny = new QRadioButton(txtRem("rbAktualny", QStringLiteral("Aktualny stan magazynowy")));
    rbArchiwalny = new QRadioButton(txtRem("rbArchiwalny", QStringLiteral("Archiwalny stan magazynowy")));
    m_stan = new QButtonGroup(this);
    // The button IDs are the numbers that Ustawienia stores and Ustaw looks up, so renumbering
    // them would change the meaning of settings already saved.
    m_stan->addButton(rbAktualny, 0);
    m_stan->addButton(rbArchiwalny, 1);
    lbArchiwum = new QLabel(txtRem("lbStanNa", QStringLiteral("Stan na dzień")));
    cbArchiwum = new QComboBox;
    // Kept beside the combo box in the same order, because Opcje uses the current index to fetch
    // both ID and RapID, while an item carries only the ID.
    m_archiwa = ArchiwaStanow(db);
    wypelnij(cbArchiwum, m_archiwa);
    chMniejsza = new QCheckBox(txtRem("chMniejsza", QStringLiteral("tylko ilość mniejsza niż")));
    edLimit = new QLineEdit(QStringLiteral("0"));
    // The upper bound still fits a 32-bit int, so the later toInt cannot overflow on typed text.
    // An emptied field converts to 0.
    edLimit->setValidator(new QIntValidator(0, 999999999, edLimit));
    edLimit->setAlignment(Qt::AlignRight);
    edLimit->setMaximumWidth(110);
    chZerowe = new QCheckBox(txtRem("chZerowe", QStringLiteral("Drukuj także stany zerowe")));
    chObce = new QCheckBox(txtRem("chObce", QStringLiteral("Stany obcych magazynów")));
    auto *ls = new QGridLayout(gbStan);
    ls->addWidget(rbAktualny, 0, 0, 1, 2);
    ls->addWidget(rbArchiwalny, 1, 0, 1, 2);
    ls->addWidget(lbArchiwum, 2, 0);
    ls->addWidget(cbArchiwum, 2, 1);
    ls->addWidget(chMniejsza, 3, 0);
    ls->addWidget(edLimit, 3, 1);
    ls->addWidget(chZerowe, 4, 0, 1, 2);
    ls->addWidget(chObce, 5, 0, 1, 2);

    auto *gbZakres = new QGroupBox(txtRem("rgZakres", QStringLiteral("Działy i &grupy")));
    const QString zakresy[] = {txtRem("rbWgNazwy", QStringLiteral("Wszystkie wg nazwy")),
                               txtRem("rbWgGrup", QStringLiteral("Wszystkie wg grup ajenta")),
                               txtRem("rbGrupa", QStringLiteral("Wybrana grupa ajenta")),
                               txtRem("rbDzial", QStringLiteral("Wybrany dział ajenta")),
                               txtRem("rbTypy", QStringLiteral("Wybrane typy"))};
    m_zakres = new QButtonGroup(this);
    auto *lz = new QVBoxLayout(gbZakres);
    // The loop index becomes the button ID. Positions 2, 3 and 4 are the ones that need a further
    // choice: a group, a department or a set of types.
    for (int i = 0; i < 5; ++i) {
        rbZakres[i] = new QRadioButton(zakresy[i]);
        m_zakres->addButton(rbZakres[i], i);
        lz->addWidget(rbZakres[i]);
    }
    lbGrupa = new QLabel;
    cbGrupa = new QComboBox;
    cbGrupa->setMinimumWidth(220);
    lz->addWidget(lbGrupa);
    lz->addWidget(cbGrupa);
    gbTypy = new QGroupBox(txtRem("gbTypy", QStringLiteral("&Typy pozycji towarowych")));
    chPaliwo = new QCheckBox(txtRem("chPaliwo", QStringLiteral("Paliwo")));
    chArtykuly = new QCheckBox(txtRem("chArtykuly", QStringLiteral("Artykuły")));
    chPPN = new QCheckBox(txtRem("chPPN", QStringLiteral("PPN")));
    chUslugi = new QCheckBox(txtRem("chUslugi", QStringLiteral("Usługi")));
    auto *lt = new QGridLayout(gbTypy);
    lt->addWidget(chPaliwo, 0, 0);
    lt->addWidget(chArtykuly, 0, 1);
    lt->addWidget(chPPN, 1, 0);
    lt->addWidget(chUslugi, 1, 1);
    for (QCheckBox *c : {chPaliwo, chArtykuly, chPPN, chUslugi})
        c->setChecked(true);
    lz->addWidget(gbTypy);
    lz->addStretch();
    m_grupy = GrupyAjenta(db);
    m_dzialy = DzialyAjenta(db);
    // The first entry is the starting choice, and 0 stands in when the list is empty. Stored
    // settings may replace it below.
    m_grupaID = m_grupy.isEmpty() ? 0 : m_grupy.first().ID;
    m_dzialID = m_dzialy.isEmpty() ? 0 : m_dzialy.first().ID;

    gbMagazyny = new QGroupBox(txtRem("rgMagazyny", QStringLiteral("&Magazyny")));
    rbWszystkieMag = new QRadioButton(txtRem("rbWszystkieMag", QStringLiteral("Wszystkie magazyny")));
    rbJedenMag = new QRadioButton(txtRem("rbJedenMag", QStringLiteral("Jeden magazyn")));
    m_magazyny = new QButtonGroup(this);
    m_magazyny->addButton(rbWszystkieMag, 0);
    m_magazyny->addButton(rbJedenMag, 1);
    lbMagazyn = new QLabel(txtRem("lbMagazyn", QStringLiteral("W&ybrany magazyn")));
    cbMagazyn = new QComboBox;
    wypelnij(cbMagazyn, MagazynyRemanentu(db));
    lbMagazyn->setBuddy(cbMagazyn);
    auto *lm = new QVBoxLayout(gbMagazyny);
    lm->addWidget(rbWszystkieMag);
    lm->addWidget(rbJedenMag);
    lm->addWidget(lbMagazyn);
    lm->addWidget(cbMagazyn);

    auto *gbDane = new QGroupBox(txtRem("rgDane", QStringLiteral("&Dane zestawienia")));
    rbSzczegolowe = new QRadioButton(txtRem("rbSzczegolowe", QStringLiteral("Szczegółowe")));
    rbZbiorcze = new QRadioButton(txtRem("rbZbiorcze", QStringLiteral("Zbiorcze")));
    m_dane = new QButtonGroup(this);
    m_dane->addButton(rbSzczegolowe, 0);
    m_dane->addButton(rbZbiorcze, 1);
    auto *ld = new QVBoxLayout(gbDane);
    ld->addWidget(rbSzczegolowe);
    ld->addWidget(rbZbiorcze);
    chCenaZak = new QCheckBox(txtRem("chCenaZak", QStringLiteral("Cena zakupu")));
    chCenaSprz = new QCheckBox(txtRem("chCenaSprz", QStringLiteral("Cena sprzedaży")));
    ld->addWidget(chCenaZak);
    ld->addWidget(chCenaSprz);

    btnDrukuj = new QPushButton(txtRem("btnDrukuj", QStringLiteral("&Drukuj")));
    btnDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    btnEkran = new QPushButton(txtRem("btnEkran", QStringLiteral("Drukuj na &ekran")));
    btnExcel = new QPushButton(txtRem("btnExcel", QStringLiteral("Zapisz do Excel")));
    btnZamknij = new QPushButton(txtRem("btnZamknij", QStringLiteral("&Zamknij")));
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {btnDrukuj, btnEkran, btnExcel})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);

    auto *siatka = new QGridLayout;
    siatka->addWidget(gbStan, 0, 0);
    siatka->addWidget(gbZakres, 0, 1, 2, 1);
    siatka->addWidget(gbMagazyny, 1, 0);
    siatka->addWidget(gbDane, 2, 0);
    auto *l = new QVBoxLayout(this);
    l->addLayout(siatka);
    l->addLayout(przyciski);

    // The texts set the three radio groups to their first items.
    rbAktualny->setChecked(true);
    rbZakres[0]->setChecked(true);
    rbWszystkieMag->setChecked(true);
    rbSzczegolowe->setChecked(true);
    // Both steps may come back empty: no stored text, or text that OdkodujUstawienia does not
    // accept. In either case the defaults set above remain.
    if (const std::optional<QString> zapis = e.CzytajUstawienia ? e.CzytajUstawienia() : std::nullopt)
        if (const std::optional<TUstawieniaRemanentu> u = OdkodujUstawienia(*zapis))
            Ustaw(*u);
    gbMagazyny->setVisible(!e.UkryjMagazyny);

    // A switch within a group emits this twice, once for the button going off and once for the one
    // going on; acting on the second alone refreshes the window once. m_dane is absent because no
    // control's visibility depends on it.
    for (QButtonGroup *g : {m_stan, m_zakres, m_magazyny})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on)
                widocznosc();
        });
    // One combo box serves both groups and departments, so the choice is kept under the active
    // range. If group 7 is picked, the range switched to departments and back, wypelnijGrupy finds
    // 7 again.
    connect(cbGrupa, &QComboBox::currentIndexChanged, this, [this] {
        const qint32 id = cbGrupa->currentData().toInt();
        if (pozycja(m_zakres) == 2)
            m_grupaID = id;
        else if (pozycja(m_zakres) == 3)
            m_dzialID = id;
    });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfRemanent::AcDrukuj);
    connect(btnEkran, &QPushButton::clicked, this, &TfRemanent::AcEkran);
    connect(btnExcel, &QPushButton::clicked, this, &TfRemanent::AcExcel);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    widocznosc();
}

TfRemanent::~TfRemanent() = default;

// Gives -1 when no button of the group is checked, a state that Ustaw can produce.
int TfRemanent::pozycja(const QButtonGroup *g) const
{
    return g->checkedId();
}

// For ranges other than 2 and 3 the list keeps its old contents, which does no harm because
// widocznosc hides the combo box then.
void TfRemanent::wypelnijGrupy()
{
    const int z = pozycja(m_zakres);
    if (z == 2) {
        lbGrupa->setText(txtRem("lbGrupa", QStringLiteral("&Wybrana grupa ajenta")));
        wypelnij(cbGrupa, m_grupy);
        znajdz(cbGrupa, m_grupaID);
    } else if (z == 3) {
        lbGrupa->setText(txtRem("lbDzial", QStringLiteral("&Wybrany dział")));
        wypelnij(cbGrupa, m_dzialy);
        znajdz(cbGrupa, m_dzialID);
    }
    lbGrupa->setBuddy(cbGrupa);
}

// Derives visibility and enabling from the radio buttons alone, so it may be called at any time
// and repeatedly. Hiding does not clear a control: its value returns with it and is still stored
// by Ustawienia.
void TfRemanent::widocznosc()
{
    const bool archiwalny = rbArchiwalny->isChecked();
    lbArchiwum->setVisible(archiwalny);
    cbArchiwum->setVisible(archiwalny);
    chMniejsza->setVisible(!archiwalny);
    edLimit->setVisible(!archiwalny);
    chZerowe->setVisible(!archiwalny);
    // Needs both the archival listing and the setting from the module's environment.
    chObce->setVisible(archiwalny && m_modul->Srodowisko().MagazynPaliwaKontrahenta);
    const int z = pozycja(m_zakres);
    lbGrupa->setVisible(z == 2 || z == 3);
    cbGrupa->setVisible(z == 2 || z == 3);
    gbTypy->setVisible(z == 4);
    wypelnijGrupy();
    cbMagazyn->setEnabled(rbJedenMag->isChecked());
    lbMagazyn->setEnabled(rbJedenMag->isChecked());
}

// Takes a snapshot in the form that is stored. An empty combo box has no current data and gives 0,
// and a radio group without a choice gives -1.
TUstawieniaRemanentu TfRemanent::Ustawienia() const
{
    TUstawieniaRemanentu u;
    // Both the group and the department come from the remembered members, since cbGrupa can show
    // only one of them at a time.
    u.ArchiwumID = cbArchiwum->currentData().toInt();
    u.DzialID = m_dzialID;
    u.GrupaID = m_grupaID;
    u.MagazynID = cbMagazyn->currentData().toInt();
    u.StanMagazynowy = pozycja(m_stan);
    u.DzialyGrupy = pozycja(m_zakres);
    u.DaneZestawienia = pozycja(m_dane);
    u.Magazyny = pozycja(m_magazyny);
    u.Paliwo = chPaliwo->isChecked();
    u.PPN = chPPN->isChecked();
    u.Artykuly = chArtykuly->isChecked();
    u.Uslugi = chUslugi->isChecked();
    u.CenaZakupu = chCenaZak->isChecked();
    u.CenaSprzedazy = chCenaSprz->isChecked();
    u.StanyZerowe = chZerowe->isChecked();
    u.IloscMniejsza = chMniejsza->isChecked();
    u.Limit = edLimit->text().toInt();
    return u;
}

void TfRemanent::Ustaw(const TUstawieniaRemanentu &u)
{
    // An item no button has leaves its group without a choice.
    const auto wybierz = [](QButtonGroup *g, int id) {
        if (QAbstractButton *b = g->button(id)) {
            b->setChecked(true);
            return;
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all buttons are cleared and then put back.
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    };
    znajdz(cbArchiwum, u.ArchiwumID);
    // Must be set before the range button below: once the signals are connected, checking it runs
    // widocznosc and wypelnijGrupy, which select by these IDs.
    m_dzialID = u.DzialID;
    m_grupaID = u.GrupaID;
    znajdz(cbMagazyn, u.MagazynID);
    wybierz(m_stan, u.StanMagazynowy);
    wybierz(m_zakres, u.DzialyGrupy);
    wybierz(m_dane, u.DaneZestawienia);
    wybierz(m_magazyny, u.Magazyny);
    chPaliwo->setChecked(u.Paliwo);
    chPPN->setChecked(u.PPN);
    chArtykuly->setChecked(u.Artykuly);
    chUslugi->setChecked(u.Uslugi);
    chCenaZak->setChecked(u.CenaZakupu);
    chCenaSprz->setChecked(u.CenaSprzedazy);
    chZerowe->setChecked(u.StanyZerowe);
    chMniejsza->setChecked(u.IloscMniejsza);
    edLimit->setText(QString::number(u.Limit));
    // Called explicitly because in the constructor the signals are not connected yet, and a button
    // that was already checked emits nothing.
    widocznosc();
}

TRemanentOpcje TfRemanent::Opcje() const
{
    TRemanentOpcje o;
    const int z = pozycja(m_zakres);
    // Translates the button position into the print's range number: position 2, a chosen group,
    // becomes 4, and position 4, chosen types, becomes 5. With no button checked the -1 passes
    // through, and the bounds test keeps it from indexing the array.
    o.Zakres = z >= 0 && z < 5 ? kZakresPozycji[z] : z;
    // The meaning of ZakresID depends on the range: a group ID, a department ID or a bit mask of
    // types. Fuel and PPN ticked give 1 | 4 = 5, and all four give 15. The first two ranges leave
    // it at its default.
    if (z == 2)
        o.ZakresID = m_grupaID;
    else if (z == 3)
        o.ZakresID = m_dzialID;
    else if (z == 4)
        o.ZakresID = (chPaliwo->isChecked() ? 1 : 0) | (chArtykuly->isChecked() ? 2 : 0) |
                     (chPPN->isChecked() ? 4 : 0) | (chUslugi->isChecked() ? 8 : 0);
    // A store ID goes in only when one store is chosen and the box has not been hidden by the
    // environment; otherwise 0 is passed. isHidden is used because isVisible would also be false
    // while the window itself is not yet shown.
    o.MagazynID = rbJedenMag->isChecked() && !gbMagazyny->isHidden() ? cbMagazyn->currentData().toInt() : 0;
    o.Szczegolowe = rbSzczegolowe->isChecked();
    o.CenaZakupu = chCenaZak->isChecked();
    o.CenaSprzedazy = chCenaSprz->isChecked();
    // Tests the archival button rather than the current one, so a group without any choice counts
    // as the current listing.
    o.Aktualny = !rbArchiwalny->isChecked();
    if (!o.Aktualny) {
        // With no archives in the list the index is -1, and both IDs keep their defaults.
        const int i = cbArchiwum->currentIndex();
        if (i >= 0 && i < m_archiwa.size()) {
            o.NagStanMagID = m_archiwa.at(i).ID;
            o.RapID = m_archiwa.at(i).RapID;
        }
    }
    // 0 goes in when the box is not ticked, so an unticked box and a limit of 0 look the same to
    // the print.
    o.IloscMniejszaNiz = chMniejsza->isChecked() ? edLimit->text().toInt() : 0;
    o.StanyZerowe = chZerowe->isChecked();
    o.StanyObce = chObce->isChecked();
    o.Sesja = m_db;
    o.DaneAjenta = m_modul->Srodowisko().DaneAjenta;
    return o;
}

// Writes the counterpart of what the constructor reads back through CzytajUstawienia and
// OdkodujUstawienia, so the two encodings must stay in step.
void TfRemanent::zapiszUstawienia()
{
    m_modul->Srodowisko().ZapiszUstawienia(ZakodujUstawienia(Ustawienia()));
}

void TfRemanent::AcDrukuj()
{
    // The window stays disabled while the module works, so a second click or F9 cannot start
    // another print from within its message boxes. It is enabled again before the settings are
    // stored, whatever the answer was.
    setEnabled(false);
    const bool dalej = m_modul->Drukuj(Opcje(), this);
    setEnabled(true);
    if (dalej)
        zapiszUstawienia();
}

void TfRemanent::AcEkran()
{
    setEnabled(false);
    const bool dalej = m_modul->Ekran(Opcje(), this);
    setEnabled(true);
    if (dalej)
        zapiszUstawienia();
}

void TfRemanent::AcExcel()
{
    setEnabled(false);
    // Excel returns nothing and has no question to cancel, and unlike the other two actions it
    // does not store the settings.
    m_modul->Excel(Opcje());
    setEnabled(true);
}

} // namespace vask::warehouse
