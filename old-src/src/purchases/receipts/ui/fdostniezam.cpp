/*
 * Runs the window in which a goods receipt is put together: goods are picked from a filtered list,
 * become positions of the receipt held by TModDostawa, and are checked and saved on approval. The
 * window owns only the display and the typed header fields; supplier and positions live in the
 * module, which SetControl must attach before the actions do anything. Actions change the module
 * and then call Odswiez, which rebuilds the position grid and the totals. TWidokDostawy is the
 * other direction, through which the module opens the window and shows its messages and dialogs.
 */
#include "purchases/receipts/ui/fdostniezam.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/pickers/ui/fwyborean.h"
#include "purchases/receipts/dostawalogika.h"
#include "purchases/receipts/edpoz.h"
#include "purchases/receipts/fakzak.h"
#include "purchases/receipts/teksty.h"
#include "purchases/receipts/ui/fedpoz.h"
#include "sales/dmlistaaso.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

const QString kDok = QStringLiteral("Dokumenty");
const Qt::Alignment kPrawo = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kSrodek = Qt::AlignCenter;

// The goods list's columns; the last four only with the stock analysis.
enum KolumnaTowaru { tNazwa, tIndeks, tVat, tStan, tStanMax, tCenaZak, tCenaSprz, tKodDost, tOczekiwane,
                     tSugerowana, tOkresowa, tDataAnalizy, tKolumn };

// Centred titles, as the editor's grids have them.
QTableWidget *siatka(QWidget *parent, const QStringList &naglowki)
{
    QTableWidget *t = SiatkaWierszy(parent, naglowki);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->verticalHeader()->setDefaultSectionSize(20);
    return t;
}

QTableWidgetItem *komorka(const QString &text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    QTableWidgetItem *i = KomorkaSiatki(text);
    i->setTextAlignment(a);
    return i;
}

// A group of radio buttons numbered 0, 1, ... in 'box', the first checked.
QButtonGroup *grupaOpcji(QGroupBox *box, QObject *wlasciciel, const QStringList &teksty, bool poziomo = false)
{
    // One branch is cast to the base class because the two layout types have no common pointer
    // type of their own.
    QBoxLayout *l = poziomo ? static_cast<QBoxLayout *>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    if (poziomo)
        l->setContentsMargins(6, 0, 6, 0);
    auto *g = new QButtonGroup(wlasciciel);
    for (int i = 0; i < int(teksty.size()); ++i) {
        auto *rb = new QRadioButton(teksty[i], box);
        // The button's number is its place in the list, and the code relies on it: in rgCena it is
        // the TrybCenySprzedazy value, in rgWedlug 1 means by index, in rgTypDost 1 means
        // internal.
        g->addButton(rb, i);
        l->addWidget(rb);
    }
    // There must be at least one text, since button 0 is used without a test.
    g->button(0)->setChecked(true);
    return g;
}

QString kwota(Currency v, const char *maska) { return numtext::formatCurrency(v, QLatin1String(maska)); }

QDateEdit *poleDaty(QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QString tekstOkna(const char *klucz, const QString &domyslny) { return TekstDostawy("dlgDostNieZam", klucz, domyslny); }

// Written once per program run when missing.
bool g_domyslneElekDostawy = false;

} // namespace

TfDostNieZam::TfDostNieZam(const QSqlDatabase &db, TRegAccess *globalne, QWidget *parent)
    : QWidget(parent), m_db(db), m_globalne(globalne)
{
    setWindowTitle(tekstOkna("sDostCap", QStringLiteral("Przyjęcie dostawy (PZ)")));
    // Closing the window also deletes it, so whoever keeps a pointer to it must expect it to
    // disappear.
    setAttribute(Qt::WA_DeleteOnClose);
    // Runs before the widgets are built, because the constructor reads back settings that this
    // call may create or carry over from an older name.
    przygotujUstawienia();
    m_support = std::make_unique<TdmDostNieZamSupport>(db);

    auto *glowny = new QVBoxLayout(this);
    // The supplier.
    auto *dostawca = new QHBoxLayout;
    dostawca->addWidget(new QLabel(QStringLiteral("Dostawca:"), this));
    lbDostawca = new QLabel(QStringLiteral("Wybierz dostawcę"), this);
    QFont pogrubiona = lbDostawca->font();
    pogrubiona.setBold(true);
    lbDostawca->setFont(pogrubiona);
    lbDostawca->setCursor(Qt::PointingHandCursor);
    dostawca->addWidget(lbDostawca, 1);
    btnDostawca = new QPushButton(QStringLiteral("Wybór dostawcy"), this);
    cbTylkoDostawcy = new QCheckBox(QStringLiteral("Tylko dostawcy"), this);
    dostawca->addWidget(btnDostawca);
    dostawca->addWidget(cbTylkoDostawcy);
    glowny->addLayout(dostawca);

    auto *dzielnik = new QSplitter(Qt::Vertical, this);
    // The goods: the tree, the search, the list.
    auto *gora = new QWidget(dzielnik);
    auto *goraL = new QHBoxLayout(gora);
    goraL->setContentsMargins(0, 0, 0, 0);
    frmDrzewo = new goods::TfrmPozTowTree(gora);
    frmDrzewo->SetSession(db);
    frmDrzewo->setMaximumWidth(220);
    goraL->addWidget(frmDrzewo);
    auto *towary = new QVBoxLayout;
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(tekstOkna("sDostLabSzukaj", QStringLiteral("Szukaj artykułu")), gora));
    edSzukaj = new QLineEdit(gora);
    szukaj->addWidget(edSzukaj, 1);
    auto *wgBox = new QGroupBox(tekstOkna("sDostRadioGrWg", QStringLiteral("Według")), gora);
    rgWedlug = grupaOpcji(wgBox, this, {tekstOkna("sDostRadioGrItemWgNazwy", QStringLiteral("nazwy")), tekstOkna("sDostRadioGrItemWgIndeksu", QStringLiteral("indeksu"))}, true);
    szukaj->addWidget(wgBox);
    szukaj->addWidget(new QLabel(QStringLiteral("Szukaj po kodzie"), gora));
    edKodKresk = new QLineEdit(gora);
    edKodKresk->setMaximumWidth(150);
    szukaj->addWidget(edKodKresk);
    towary->addLayout(szukaj);
    squPozTow = siatka(gora, {tekstOkna("sDostBrColTowNazwa", QStringLiteral("Nazwa artykułu")), tekstOkna("sDostBrColTowIndTow", QStringLiteral("Indeks")),
                              tekstOkna("sDostBrColTowVATWart", QStringLiteral("Stawka VAT")),
                              tekstOkna("sDostBrColTowStanAktGlob", QStringLiteral("Stan aktualny")),
                              tekstOkna("sDostBrColTowStanMax", QStringLiteral("Stan max")), tekstOkna("sDostBrColTowCenaZak", QStringLiteral("Cena zak")),
                              QStringLiteral("Cena sprz brutto"), QStringLiteral("Kod dost."),
                              QStringLiteral("Oczekiwane"), QStringLiteral("Sugerowana dostawa"),
                              QStringLiteral("Okresowa sprzedaż"), QStringLiteral("Data analizy")});
    // One width for each column in the order of KolumnaTowaru. The loop below runs to tKolumn, so
    // a new column needs a width and a heading as well.
    const int szerTow[] = {260, 90, 75, 90, 75, 75, 105, 80, 85, 120, 115, 90};
    for (int i = 0; i < tKolumn; ++i)
        squPozTow->setColumnWidth(i, szerTow[i]);
    // Without global settings or without the value the analysis columns stay hidden. Their data is
    // loaded all the same, so only the display depends on this.
    const bool analiza = m_globalne && m_globalne->ReadBool(QStringLiteral("Komunikaty\\InteligentneDostawy"),
                                                            QStringLiteral("Enabled"), false);
    for (int i = tOczekiwane; i <= tDataAnalizy; ++i)
        squPozTow->setColumnHidden(i, !analiza);
    // Hidden until the list is limited to the supplier's goods; OtworzTowary sets it anew at each
    // load.
    squPozTow->setColumnHidden(tKodDost, true);
    towary->addWidget(squPozTow);
    goraL->addLayout(towary, 1);

    // The header and the positions.
    auto *dol = new QWidget(dzielnik);
    auto *dolL = new QVBoxLayout(dol);
    dolL->setContentsMargins(0, 0, 0, 0);
    auto *naglowek = new QHBoxLayout;
    auto *dok = new QFormLayout;
    // The configured length is held between 1 and 20: 0 gives 1, 50 gives 20, and without settings
    // it is 20.
    edNrWzDost = new QLineEdit(dol);
    edNrWzDost->setMaxLength(qBound(1, m_globalne ? m_globalne->ReadInteger(kDok, QStringLiteral("PZDlugoscNrDokZak"), 20)
                                                  : 20, 20));
    dok->addRow(tekstOkna("sDostLabNrDokZak", QStringLiteral("Nr dok. zakupu/dostawy")), edNrWzDost);
    edUrl = new QLineEdit(dol);
    dok->addRow(QStringLiteral("Adres URL"), edUrl);
    cbFormaPl = new QComboBox(dol);
    // This entry carries 0 and must stay first: acElekDostExecute falls back to index 0 when it
    // finds no matching form of payment.
    cbFormaPl->addItem(QStringLiteral("Nieustalona"), 0);
    // If the query fails, only the entry above is offered and the window still opens.
    db::SqlQuery formy(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by nazwa, id"));
    if (formy.exec())
        while (formy.next())
            cbFormaPl->addItem(formy.text(QStringLiteral("nazwa")).trimmed(), formy.value(QStringLiteral("id")));
    dok->addRow(QStringLiteral("Forma płatności"), cbFormaPl);
    naglowek->addLayout(dok, 2);
    auto *daty = new QFormLayout;
    dtDataWystDokZak = poleDaty(dol);
    dtTerminPl = poleDaty(dol);
    dtDataWplywu = poleDaty(dol);
    daty->addRow(QStringLiteral("Data wystawienia"), dtDataWystDokZak);
    daty->addRow(QStringLiteral("Termin płatności"), dtTerminPl);
    daty->addRow(QStringLiteral("Data wpływu"), dtDataWplywu);
    naglowek->addLayout(daty, 1);
    auto *cenaBox = new QGroupBox(tekstOkna("sDostRadioGrCenaSprz", QStringLiteral("&Cena sprzedaży wg")), dol);
    rgCena = grupaOpcji(cenaBox, this,
                        {tekstOkna("sDostRadioGrItemAktMarza", QStringLiteral("akt. narzutu")),
                         tekstOkna("sDostRadioGrItemStalaMarza", QStringLiteral("stałej narzutu")),
                         tekstOkna("sDostRadioGrItemAktCena", QStringLiteral("akt. ceny"))});
    // The preselection lasts until SetControl applies the mode of the attached module.
    rgCena->button(AktualnaCena)->setChecked(true);
    naglowek->addWidget(cenaBox);
    auto *typBox = new QGroupBox(tekstOkna("sDostRadioGrRodzajDost", QStringLiteral("Typ dostawy")), dol);
    // Kept because acOKExecute asks whether this box is hidden before it uses the delivery type.
    rgTypDostBox = typBox;
    rgTypDost = grupaOpcji(typBox, this, {tekstOkna("sDostRadioGrItemDostawaZewn", QStringLiteral("zewnętrzna")),
                                           tekstOkna("sDostRadioGrItemDostawaWewn", QStringLiteral("wewnętrzna"))});
    typBox->setVisible(ustawienie(QStringLiteral("PZTypDostawy"), false));
    naglowek->addWidget(typBox);
    auto *brutto = new QVBoxLayout;
    lbWartZakBrutto = new QLabel(QStringLiteral("Wart. zakupu brutto"), dol);
    edWartZakBrutto = new QLineEdit(dol);
    edWartZakBrutto->setAlignment(Qt::AlignRight);
    brutto->addWidget(lbWartZakBrutto);
    brutto->addWidget(edWartZakBrutto);
    brutto->addStretch();
    // This setting also decides about saving: with the field hidden, acOKExecute does not write
    // the gross purchase value.
    const bool pokazBrutto = ustawienie(QStringLiteral("EdycjaPZWartZakupBrutto"), false);
    lbWartZakBrutto->setVisible(pokazBrutto);
    edWartZakBrutto->setVisible(pokazBrutto);
    naglowek->addLayout(brutto);
    dolL->addLayout(naglowek);

    auto *pozNagl = new QHBoxLayout;
    pozNagl->addWidget(new QLabel(tekstOkna("sDostLabPozycje", QStringLiteral("Pozycje dostawy")), dol));
    pozNagl->addStretch();
    pozNagl->addWidget(new QLabel(tekstOkna("sDostLab", QStringLiteral("Uporządkuj wg.:")), dol));
    cbSortPoz = new QComboBox(dol);
    cbSortPoz->addItems({tekstOkna("sDostSortPozWprowadzania", QStringLiteral("wprowadzania")),
                         tekstOkna("sDostSortPozNazwy", QStringLiteral("nazwy"))});
    pozNagl->addWidget(cbSortPoz);
    dolL->addLayout(pozNagl);
    CAGrid1 = siatka(dol, {QStringLiteral("Lp."), tekstOkna("sDostBrColPozNazwaArtykulu", QStringLiteral("Nazwa artykułu")),
                           tekstOkna("sDostBrColPozIloscZakupu", QStringLiteral("Ilość zakupu")),
                           tekstOkna("sDostBrColPozJedZakupu", QStringLiteral("Jed. zakupu")),
                           tekstOkna("sDostBrColPozCenaZakupu", QStringLiteral("Cena zakupu")),
                           tekstOkna("sDostBrColPozStawkaVAT", QStringLiteral("VAT %")),
                           tekstOkna("sDostBrColZakupNetto", QStringLiteral("Wartość zak.")),
                           tekstOkna("sDostBrColPozIloscSprz", QStringLiteral("Ilość sprz.")),
                           tekstOkna("sDostBrColPozJedSprz", QStringLiteral("Jed. sprz.")),
                           tekstOkna("sDostBrColPozCenaSprz", QStringLiteral("Cena sprz.")),
                           tekstOkna("sDostBrColPozPrzecena", QStringLiteral("Przecena")), QStringLiteral("Kod dost."),
                           QStringLiteral("Stan aktualny"), QStringLiteral("Marża")});
    // Thirteen widths for fourteen columns; the last column has none because it stretches over the
    // remaining space.
    const int szer[] = {30, 190, 82, 74, 78, 48, 84, 72, 66, 72, 62, 72, 92};
    for (int i = 0; i < 13; ++i)
        CAGrid1->setColumnWidth(i, szer[i]);
    CAGrid1->horizontalHeader()->setStretchLastSection(true);
    dolL->addWidget(CAGrid1, 1);

    auto *przyciski = new QHBoxLayout;
    btnDodaj = new QPushButton(tekstOkna("sDostBtnDodaj", QStringLiteral("&Dodaj")), dol);
    btnEdytuj = new QPushButton(QStringLiteral("&Edytuj"), dol);
    btnUsun = new QPushButton(QStringLiteral("&Usuń"), dol);
    btnRabat = new QPushButton(QStringLiteral("&Rabat"), dol);
    // The built-in caption breaks its line with CR and LF; dropping the CR leaves the plain line
    // feed.
    btnElekDost = new QPushButton(tekstOkna("sElektronicznaDostawa", QStringLiteral("Elektroniczna\r\ndostawa")).remove(QLatin1Char('\r')), dol);
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), dol);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), dol);
    for (QPushButton *b : {btnDodaj, btnEdytuj, btnUsun, btnRabat, btnElekDost})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(btnAnuluj);
    dolL->addLayout(przyciski);
    dzielnik->addWidget(gora);
    dzielnik->addWidget(dol);
    dzielnik->setStretchFactor(0, 2);
    dzielnik->setStretchFactor(1, 3);
    glowny->addWidget(dzielnik, 1);

    auto *status = new QHBoxLayout;
    pnNetto = new QLabel(this);
    pnVat = new QLabel(this);
    pnBrutto = new QLabel(this);
    pnSprz = new QLabel(this);
    for (QLabel *l : {pnNetto, pnVat, pnBrutto, pnSprz}) {
        l->setFrameShape(QFrame::StyledPanel);
        status->addWidget(l, 1);
    }
    glowny->addLayout(status);

    // Read once, so that the three dates agree even when the window is built around midnight.
    const QDate dzis = QDate::currentDate();
    for (QDateEdit *d : {dtDataWystDokZak, dtTerminPl, dtDataWplywu})
        d->setDate(dzis);
    resize(1240, 780);

    connect(btnDostawca, &QPushButton::clicked, this, &TfDostNieZam::acKontrahentExecute);
    // A QLabel has no clicked signal, so its mouse release is picked up in eventFilter.
    lbDostawca->installEventFilter(this);
    connect(cbTylkoDostawcy, &QCheckBox::toggled, this, &TfDostNieZam::OtworzTowary);
    connect(frmDrzewo, &goods::TfrmPozTowTree::SelectionChanged, this, &TfDostNieZam::OtworzTowary);
    connect(rgWedlug, &QButtonGroup::idClicked, this, &TfDostNieZam::OtworzTowary);
    // Clicking the name or index heading switches the order. Checking a button from code does not
    // emit idClicked, so the list has to be reloaded explicitly.
    connect(squPozTow->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int kol) {
        if (kol == tNazwa || kol == tIndeks) {
            rgWedlug->button(kol == tIndeks ? 1 : 0)->setChecked(true);
            OtworzTowary();
        }
    });
    connect(edSzukaj, &QLineEdit::textChanged, this, &TfDostNieZam::filtrujTowary);
    connect(edKodKresk, &QLineEdit::textChanged, this, &TfDostNieZam::szukajKodu);
    connect(squPozTow, &QTableWidget::cellDoubleClicked, this, &TfDostNieZam::acNewExecute);
    connect(CAGrid1, &QTableWidget::cellDoubleClicked, this, &TfDostNieZam::acEditExecute);
    // idClicked reports only the user's clicks, so the mode that SetControl sets from the module
    // is not sent back to it.
    connect(rgCena, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_modul)
            m_modul->UstawTrybCeny(id);
    });
    connect(cbSortPoz, &QComboBox::currentIndexChanged, this, &TfDostNieZam::Odswiez);
    connect(btnDodaj, &QPushButton::clicked, this, &TfDostNieZam::acNewExecute);
    connect(btnEdytuj, &QPushButton::clicked, this, &TfDostNieZam::acEditExecute);
    connect(btnUsun, &QPushButton::clicked, this, &TfDostNieZam::acDeleteExecute);
    connect(btnRabat, &QPushButton::clicked, this, &TfDostNieZam::acRabatExecute);
    connect(btnElekDost, &QPushButton::clicked, this, &TfDostNieZam::acElekDostExecute);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfDostNieZam::acOKExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    // The keys lead to the same slots as the buttons, so any guard an action needs has to sit in
    // the slot itself.
    const std::pair<QKeySequence, void (TfDostNieZam::*)()> skroty[] = {
        {Qt::Key_F2, &TfDostNieZam::acOKExecute},     {Qt::Key_F5, &TfDostNieZam::acNewExecute},
        {Qt::Key_F4, &TfDostNieZam::acEditExecute},   {Qt::Key_F8, &TfDostNieZam::acDeleteExecute}};
    for (const auto &[klawisz, akcja] : skroty)
        connect(new QShortcut(klawisz, this), &QShortcut::activated, this, akcja);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    for (QTableWidget *t : {squPozTow, CAGrid1}) {
        // With the widget context Return works only while that very table has the focus. This
        // keeps the two tables' shortcuts apart and stops Return in a text field from adding a
        // position.
        auto *enter = new QShortcut(Qt::Key_Return, t, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this,
                t == squPozTow ? &TfDostNieZam::acNewExecute : &TfDostNieZam::acEditExecute);
    }
    // Done last: a selection change raised while opening then finds SelectionChanged connected and
    // every widget that OtworzTowary reads already built.
    frmDrzewo->Open();
}

// Defined here so that m_support is destroyed where its full type is known.
TfDostNieZam::~TfDostNieZam() = default;

bool TfDostNieZam::ustawienie(const QString &nazwa, bool domyslnie) const
{
    // Without global settings the caller's default is the answer, so each call states what the
    // window does in that case.
    return m_globalne ? m_globalne->ReadBool(kDok, nazwa, domyslnie) : domyslnie;
}

void TfDostNieZam::przygotujUstawienia()
{
    if (!m_globalne)
        return;
    TRegAccess &g = *m_globalne;
    if (!g.ReadBool(kDok, QStringLiteral("DostawaElektroniczna"), false))
        g.WriteBool(kDok, QStringLiteral("DostawaElektroniczna"), true);
    // The flag lives as long as the program, so these defaults are looked at only for the first
    // window that has settings. Values that already exist are kept.
    if (!g_domyslneElekDostawy) {
        g_domyslneElekDostawy = true;
        if (!g.ValueExists(kDok, QStringLiteral("DostawaElektronicznaSciezka")))
            g.WriteString(kDok, QStringLiteral("DostawaElektronicznaSciezka"), QString());
        const std::pair<const char *, bool> flagi[] = {{"DostawaElektronicznaPrzelicznikMiar", false},
                                                       {"DostawaElektronicznaPominNieznanePT", false},
                                                       {"DostawaElektronicznaPominCeneSprzedazy", true}};
        for (const auto &[nazwa, wartosc] : flagi)
            if (!g.ValueExists(kDok, QLatin1String(nazwa)))
                g.WriteBool(kDok, QLatin1String(nazwa), wartosc);
    }
    // Checked at every opening, unlike the group above.
    for (const char *nazwa : {"PZSprCenaSprzWiekszaOdZakupu", "PZTypDostawy"})
        if (!g.ValueExists(kDok, QLatin1String(nazwa)))
            g.WriteBool(kDok, QLatin1String(nazwa), false);
    // An older name of the gross purchase value box.
    if (g.ValueExists(kDok, QStringLiteral("EdycjaPZWartSprzBrutto"))) {
        // The old value overwrites whatever the new name holds. The old name is deleted only after
        // the copy, and with it gone this step does not run again.
        g.WriteBool(kDok, QStringLiteral("EdycjaPZWartZakupBrutto"),
                    g.ReadBool(kDok, QStringLiteral("EdycjaPZWartSprzBrutto"), false));
        g.DelValue(kDok, QStringLiteral("EdycjaPZWartSprzBrutto"));
    }
}

void TfDostNieZam::SetControl(TModDostawa *modul)
{
    // Set first, since the three refreshes at the end read supplier and positions from it. A null
    // module is allowed and gives an empty receipt. The pointer is only borrowed, so the module
    // must outlive its use here.
    m_modul = modul;
    rgTypDost->button(0)->setChecked(true);
    if (modul)
        rgCena->button(qBound(0, modul->TrybCeny(), 2))->setChecked(true);
    KontrahentRefresh();
    OtworzTowary();
    Odswiez();
}

void TfDostNieZam::KontrahentRefresh()
{
    const qint32 id = m_modul ? m_modul->Dostawa().Rec->KontrahID : 0;
    QString nazwa;
    if (id) {
        db::SqlQuery q(m_db, QStringLiteral("select nazwa from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        // Double quotes are removed, and the name is shown in capitals and cut to 160 characters.
        if (q.exec() && q.next())
            nazwa = q.text(QStringLiteral("nazwa")).remove(QLatin1Char('"')).trimmed().toUpper().left(160);
    }
    // The prompt appears only when no supplier is set. A supplier whose name could not be read
    // leaves the label empty.
    lbDostawca->setText(id ? nazwa : QStringLiteral("Wybierz dostawcę"));
}

void TfDostNieZam::OtworzTowary()
{
    TFiltrTowarowDostawy f;
    f.DzialID = frmDrzewo->GetDzialID();
    f.GrupaID = frmDrzewo->GetGrupaID();
    f.KontrahID = m_modul ? m_modul->Dostawa().Rec->KontrahID : 0;
    f.TylkoDostawcy = cbTylkoDostawcy->isChecked();
    f.WgIndeksu = rgWedlug->checkedId() == 1;
    try {
        // Row i of the grid shows m_towary[i]. The selection and the barcode search rely on this
        // match, so the list and the grid must be refilled together.
        m_towary = TowaryDostawy(m_db, f);
    } catch (const db::DbException &e) {
        WriteLogFile(QStringLiteral("Dostawa.log"), QStringLiteral("Lista towarów: ") + QString::fromUtf8(e.what()));
        // A failed query leaves an empty list instead of the old one, which would no longer fit
        // the chosen filter.
        m_towary.clear();
    }
    squPozTow->setColumnHidden(tKodDost, !f.TylkoDostawcy);
    squPozTow->setRowCount(int(m_towary.size()));
    for (int i = 0; i < int(m_towary.size()); ++i) {
        const TTowarDostawy &t = m_towary[size_t(i)];
        squPozTow->setItem(i, tNazwa, komorka(t.Nazwa));
        squPozTow->setItem(i, tIndeks, komorka(t.Indeks));
        squPozTow->setItem(i, tVat, komorka(StawkaTowaru(t.VatWart, t.VatSymbol), kPrawo));
        squPozTow->setItem(i, tStan, komorka(LiczbaBezZer(t.StanAkt), kPrawo));
        squPozTow->setItem(i, tStanMax, komorka(LiczbaBezZer(t.StanMax), kPrawo));
        // Blank without a last receipt, so that it can be told from a receipt at price 0.00.
        squPozTow->setItem(i, tCenaZak, komorka(t.PozDokPrzychID ? kwota(t.CenaZak, ",0.00") : QString(), kPrawo));
        squPozTow->setItem(i, tCenaSprz, komorka(kwota(t.CenaSprz, ",0.00"), kPrawo));
        squPozTow->setItem(i, tKodDost, komorka(t.KodDost));
        squPozTow->setItem(i, tOczekiwane, komorka(LiczbaBezZer(t.Oczekiwane), kPrawo));
        squPozTow->setItem(i, tSugerowana, komorka(LiczbaBezZer(t.Sugerowana), kPrawo));
        squPozTow->setItem(i, tOkresowa, komorka(LiczbaBezZer(t.Okresowa), kPrawo));
        squPozTow->setItem(i, tDataAnalizy, komorka(t.DataAnalizy.isValid()
                                                        ? t.DataAnalizy.toString(QStringLiteral("yyyy-MM-dd"))
                                                        : QString()));
    }
    // Rows keep their hidden state by number when the contents change, so the search has to be
    // applied again to the new rows.
    filtrujTowary();
}

void TfDostNieZam::filtrujTowary()
{
    // The search runs on the column by which the list is ordered, so switching the order also
    // changes what the typed text is compared with.
    const int kol = rgWedlug->checkedId() == 1 ? tIndeks : tNazwa;
    const QString tekst = edSzukaj->text();
    int pierwszy = -1;
    for (int i = 0; i < squPozTow->rowCount(); ++i) {
        // Matches the beginning of the text, whatever the case: "mle" keeps "Mleko" but hides
        // "Kakao mleczne". An empty search matches every row and so shows the whole list again.
        const bool pasuje = squPozTow->item(i, kol)->text().startsWith(tekst, Qt::CaseInsensitive);
        squPozTow->setRowHidden(i, !pasuje);
        if (pasuje && pierwszy < 0)
            pierwszy = i;
    }
    // The first match is selected only while something is typed, so a reload with an empty search
    // does not move the selection.
    if (pierwszy >= 0 && !tekst.isEmpty())
        squPozTow->selectRow(pierwszy);
}

void TfDostNieZam::szukajKodu()
{
    const QString kod = edKodKresk->text().trimmed();
    // An empty field counts as found and therefore gets the white background.
    bool znaleziony = kod.isEmpty();
    if (!kod.isEmpty()) {
        db::SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy where tableid = 2 and kodkresk like :kod "
                                            "order by kodkresk, id limit 1"));
        // Percent signs are taken out of the typed code and one is put at the end, so the search
        // is by prefix: "59%01" looks for "5901%".
        q.bind(QStringLiteral(":kod"), QString(kod).replace(QLatin1Char('%'), QString()) + QLatin1Char('%'));
        if (q.exec() && q.next()) {
            const qint32 id = q.value(QStringLiteral("recid")).toInt();
            // Only the first matching code is tried, and its goods item must be in the loaded list
            // and not hidden by the name search. Otherwise the field turns reddish even though the
            // code exists in the database.
            for (int i = 0; i < int(m_towary.size()); ++i)
                if (m_towary[size_t(i)].ID == id && !squPozTow->isRowHidden(i)) {
                    squPozTow->selectRow(i);
                    znaleziony = true;
                    break;
                }
        }
    }
    QPalette p = edKodKresk->palette();
    p.setColor(QPalette::Base, znaleziony ? QColor(Qt::white) : QColor(255, 200, 200));
    edKodKresk->setPalette(p);
}

const TTowarDostawy *TfDostNieZam::wybranyTowar() const
{
    const int w = squPozTow->currentRow();
    // The pointer leads into m_towary and is valid only until OtworzTowary replaces the list. A
    // hidden row counts as no selection, so an item filtered out of view cannot be added.
    return w >= 0 && w < int(m_towary.size()) && !squPozTow->isRowHidden(w) ? &m_towary[size_t(w)] : nullptr;
}

std::vector<TePozDostawyPZ *> TfDostNieZam::pozycjeWidoku() const
{
    std::vector<TePozDostawyPZ *> lista;
    if (!m_modul)
        return lista;
    // Index 1 of the combo box is order by name; anything else gives descending ID.
    const int kolejnosc = cbSortPoz->currentIndex() == 1 ? sales::TeDostawa::PoNazwie : sales::TeDostawa::PoIDMalejaco;
    for (sales::TePozDostawy *p : m_modul->Dostawa().Pozycje(kolejnosc))
        if (auto *pz = dynamic_cast<TePozDostawyPZ *>(p))
            lista.push_back(pz);
    return lista;
}

TePozDostawyPZ *TfDostNieZam::PozycjaWiersza(int wiersz) const
{
    // The list is built anew with the current order, so a row number fits only while the grid
    // shows that same order. This is why each change of positions or order is followed by Odswiez.
    const auto lista = pozycjeWidoku();
    return wiersz >= 0 && wiersz < int(lista.size()) ? lista[size_t(wiersz)] : nullptr;
}

QString TfDostNieZam::kodDostawcy(qint32 pozTowID) const
{
    const qint32 kontrah = m_modul ? m_modul->Dostawa().Rec->KontrahID : 0;
    // Without a supplier there is no code to look up, and the query is saved.
    if (!kontrah)
        return {};
    db::SqlQuery q(m_db, QStringLiteral("select koddost from pt2dostawcy where kontrahid = :k and poztowid = :p"));
    q.bind(QStringLiteral(":k"), kontrah).bind(QStringLiteral(":p"), pozTowID);
    return q.exec() && q.next() ? q.text(QStringLiteral("koddost")).trimmed() : QString();
}

void TfDostNieZam::wierszPozycji(int i, TePozDostawyPZ *p)
{
    const auto &r = *p->Rec;
    // The name is stored in the position and looked up only while it is empty. The dots stand in
    // for a name that was not found and also keep the lookup from being repeated at each refresh.
    if (p->NazwaPozTow.isEmpty()) {
        p->NazwaPozTow = m_support->GetPozTowNazwa(r.PozTowID);
        if (p->NazwaPozTow.isEmpty())
            p->NazwaPozTow = QStringLiteral("...");
    }
    auto skrot = [this](qint32 id) {
        db::SqlQuery q(m_db, QStringLiteral("select nazwaskr from miary where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        return q.exec() && q.next() ? q.text(QStringLiteral("nazwaskr")).trimmed() : QString();
    };
    const qint32 wielkosc = m_modul ? sales::WielkoscRelacjiJednostek(m_modul->Dostawa().Pool(), r.JedZakupuID, r.JedSprzID)
                                    : 0;
    // The sale quantity is the purchase quantity times the unit relation: 3 packs of 12 give 36. A
    // relation of 0 or less counts as 1, which shows the purchase quantity unchanged.
    const Currency iloscSprz = r.Ilosc.multipliedBy(Currency::fromInt(wielkosc > 0 ? wielkosc : 1));
    CAGrid1->setItem(i, 0, komorka(QString::number(i + 1), kPrawo));
    CAGrid1->setItem(i, 1, komorka(p->NazwaPozTow));
    CAGrid1->setItem(i, 2, komorka(LiczbaBezZer(r.Ilosc), kPrawo));
    CAGrid1->setItem(i, 3, komorka(skrot(r.JedZakupuID), kSrodek));
    // The unit price is kept in hundredths and must be scaled for display, 1250 to 12.50.
    // ZakupNetto two lines below is already a plain value and is shown with four decimals.
    CAGrid1->setItem(i, 4, komorka(kwota(r.CenaJed.hundredthsToValue(), ",0.00"), kPrawo));
    CAGrid1->setItem(i, 5, komorka(LiczbaBezZer(Currency::fromHundredths(r.VatProcent), 0) + QStringLiteral(" %"), kPrawo));
    CAGrid1->setItem(i, 6, komorka(kwota(r.ZakupNetto, ",0.0000"), kPrawo));
    CAGrid1->setItem(i, 7, komorka(LiczbaBezZer(iloscSprz), kPrawo));
    CAGrid1->setItem(i, 8, komorka(skrot(r.JedSprzID), kSrodek));
    CAGrid1->setItem(i, 9, komorka(kwota(Currency::fromHundredths(r.CenaSprzed), ",0.00"), kPrawo));
    CAGrid1->setItem(i, 10, komorka(p->Przecena ? QStringLiteral("*") : QString(), kSrodek));
    CAGrid1->setItem(i, 11, komorka(kodDostawcy(r.PozTowID)));
    // The stock is read from the database for each row at every refresh, so it follows movements
    // made elsewhere.
    CAGrid1->setItem(i, 12, komorka(LiczbaBezZer(db::StanMagGlob(m_db, r.PozTowID)), kPrawo));
    CAGrid1->setItem(i, 13, komorka(MarzaPozycji(*p), kPrawo));
}

void TfDostNieZam::Odswiez()
{
    const auto lista = pozycjeWidoku();
    CAGrid1->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i)
        wierszPozycji(i, lista[size_t(i)]);
    przeliczSumy();
    // Overwrites whatever was typed into the field with the computed sum. Code that must keep the
    // typed value calls przeliczSumy instead of this method.
    edWartZakBrutto->setText(kwota(m_sumy.Brutto, ",0.00"));
    // The button needs a registered handler, the setting and a window tag of 1. The tag is a
    // dynamic property set by TWidokDostawy::PokazFormularz; without it the value reads as 0 and
    // the button stays hidden.
    btnElekDost->setVisible(bool(ElekDostawa()) && ustawienie(QStringLiteral("DostawaElektroniczna"), true)
                            && property("tag").toInt() == 1);
}

void TfDostNieZam::przeliczSumy()
{
    const auto lista = pozycjeWidoku();
    std::vector<sales::TePozDostawy *> pozycje(lista.begin(), lista.end());
    db::TStorageAccess *pool = m_modul ? &m_modul->Dostawa().Pool() : nullptr;
    // SumujDostawe gets the unit size of a goods item through this callback. Without a module or
    // goods row it is 1, so purchase and sale units count as equal.
    m_sumy = SumujDostawe(pozycje, [this, pool](qint32 pozTowID) {
        if (!pool || !m_modul)
            return qint32(1);
        const auto towar = m_modul->Przyjecie().Towar(pozTowID);
        return towar ? m_modul->Przyjecie().WielkoscJednostki(*towar) : qint32(1);
    });
    const QStringList panele = m_sumy.Panele();
    // value() gives an empty text for an index that is not there, so a shorter list leaves a panel
    // blank.
    pnNetto->setText(panele.value(0));
    pnVat->setText(panele.value(1));
    pnBrutto->setText(panele.value(2));
    pnSprz->setText(panele.value(3));
}

void TfDostNieZam::acKontrahentExecute()
{
    if (!m_modul)
        return;
    contractors::TFWybKontrah w(this, m_db);
    w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
    // Leaving the picker without accepting sets the supplier to 0, and the label returns to its
    // prompt.
    m_modul->Dostawa().Rec->KontrahID = w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
    KontrahentRefresh();
    // The goods list depends on the supplier only when limited to his goods. The positions are
    // refreshed in either case, because their supplier codes change with him.
    if (cbTylkoDostawcy->isChecked())
        OtworzTowary();
    Odswiez();
}

void TfDostNieZam::acNewExecute()
{
    const TTowarDostawy *t = wybranyTowar();
    if (!m_modul || !t)
        return;
    try {
        const quint8 stacja = m_modul->Srodowisko().RodzajStacji;
        QString kod;
        if (t->IleKodow > 0 || !t->KodKresk.isEmpty()) {
            // The main barcode is taken without asking. The picker opens only at a station of kind
            // 0 for an item that has further codes but no main one; at other stations the code
            // then stays empty.
            if (!t->KodKresk.isEmpty() || stacja != 0) {
                kod = t->KodKresk;
            } else {
                goods::TfWyborEAN w(m_db, this);
                w.SetId(t->ID);
                if (w.exec() == QDialog::Accepted)
                    kod = w.GetKodKresk();
            }
        }
        // Also reached when the picker was cancelled. An empty code stops the add only if the
        // module requires one.
        if (kod.isEmpty() && m_modul->KodKreskowyWymagany()) {
            prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                             tekstOkna("sDostTxtBrakEAN", QStringLiteral("Wybrany artykuł nie ma przypisanego kodu EAN!")), Prompt::Ok);
            return;
        }
        // The check applies only at stations of kind 0, to codes beginning with 977 for which
        // SprawdzEANListaAso returns 1. Rule "2" then refuses the item, rule "1" leaves it to the
        // user, and any other rule lets it through.
        if (stacja == 0 && kod.startsWith(QStringLiteral("977"))
            && sales::SprawdzEANListaAso(kod, t->JednSprzedID) == 1) {
            const QString regula = sales::GetListaAsoParam2();
            if (regula == QStringLiteral("2")) {
                prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                                 tekstOkna("sDostTxtBrakEANListyAso", QStringLiteral("Nie znaleziono Kodu Kreskowego w Liście "
                                                                      "Asortymentowej ! Nie możesz przyjać tego "
                                                                      "asortymentu !")),
                                 Prompt::Ok);
                return;
            }
            if (regula == QStringLiteral("1")
                && prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                                    tekstOkna("sDostTxtBrakEANListyAsoCzyPrzycjac",
                                      QStringLiteral("Nie znaleziono Kodu Kreskowego w Liście Asortymentowej ! Czy "
                                                     "chcesz przyjąć ten asortyment ?")),
                                    Prompt::Yes | Prompt::No)
                       != Prompt::Yes)
                return;
        }
        // Added with quantity 1. The position of the last receipt goes along and is 0 for goods
        // without one. The grid is redrawn only when the module reports that the position was
        // added.
        if (m_modul->DodajPozycje(t->ID, kod, Currency::fromInt(1), t->PozDokPrzychID)) {
            Odswiez();
            if (stacja != 0)
                CAGrid1->selectRow(CAGrid1->rowCount() - 1);
        }
    } catch (const std::exception &e) {
        // An add that failed is shown, the receipt stays as it was.
        WriteLogFile(QStringLiteral("Dostawa.log"), QStringLiteral("Dodanie pozycji: ") + QString::fromUtf8(e.what()));
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        Odswiez();
    }
}

void TfDostNieZam::acEditExecute()
{
    // Null when no row is current, which the test below turns into doing nothing.
    TePozDostawyPZ *p = PozycjaWiersza(CAGrid1->currentRow());
    if (!m_modul || !p)
        return;
    m_modul->EdytujPozycje(p, false, Currency(), Currency());
    Odswiez();
}

void TfDostNieZam::acDeleteExecute()
{
    TePozDostawyPZ *p = PozycjaWiersza(CAGrid1->currentRow());
    if (!m_modul || !p)
        return;
    // The position must not be touched after this call; Odswiez builds the rows from those that
    // remain.
    m_modul->UsunPozycje(p);
    Odswiez();
}

void TfDostNieZam::acRabatExecute()
{
    if (!m_modul)
        return;
    TFRabatPZ d(this);
    // A discount of zero is treated like a cancelled dialog.
    if (d.exec() != QDialog::Accepted || d.Wartosc() == Currency())
        return;
    m_modul->Rabat(d.Procentowy(), d.Wartosc());
    Odswiez();
}

void TfDostNieZam::acElekDostExecute()
{
    const TElekDostawa &otworz = ElekDostawa();
    if (!m_modul || !otworz)
        return;
    // The handler gets this window twice, as parent and as the receiver through which it can add
    // positions and set the document number and date.
    const TWynikElekDostawy w = otworz(this, *this, lbDostawca->text());
    // The header is taken over only from a successful result with RodzajDostawy 0; with any other
    // result the fields stay as they are.
    if (w.Ok && w.RodzajDostawy == 0) {
        TPolaDostawy pola;
        // The fields are read after the handler has returned, so values it set through the window
        // count as well. ZastosujElekDostawe works on this copy, and what it leaves unchanged is
        // written back as it was.
        pola.NrDokZak = edNrWzDost->text();
        pola.DataWyst = dtDataWystDokZak->date();
        pola.TerminPl = dtTerminPl->date();
        pola.KontrahID = m_modul->Dostawa().Rec->KontrahID;
        ZastosujElekDostawe(m_db, w, pola);
        edNrWzDost->setText(pola.NrDokZak);
        dtDataWystDokZak->setDate(pola.DataWyst);
        dtTerminPl->setDate(pola.TerminPl);
        // findData gives -1 for an unknown form of payment; qMax turns that into entry 0, the
        // undetermined one.
        cbFormaPl->setCurrentIndex(qMax(0, cbFormaPl->findData(pola.FormaPlID)));
        m_modul->Dostawa().Rec->KontrahID = pola.KontrahID;
        KontrahentRefresh();
    }
    // Refreshed whatever the result, since the handler may have added positions before it ended.
    Odswiez();
}

void TfDostNieZam::acOKExecute()
{
    // F2 reaches this slot even while the button is disabled, so the button's state is tested to
    // keep a second approval from starting during the first.
    if (!m_modul || !btnZatwierdz->isEnabled())
        return;
    const auto &czas = m_modul->Srodowisko().SprawdzCzas;
    // The clock check is optional: when no function is supplied, the receipt goes on without it.
    if (czas && !czas(QDateTime::currentDateTime())) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         tekstOkna("sDostTxtNieprawidlowaData",
                           QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSEMIE SĄ PRAWIDŁOWE !")),
                         Prompt::Ok);
        return;
    }
    if (m_modul->Dostawa().Rec->KontrahID == 0) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), tekstOkna("sDostTxtBrakDostawcy", QStringLiteral("Brak wybranego dostawcy")),
                         Prompt::Ok);
        return;
    }
    struct TWlacz
    {
        QPushButton *b;
        // The destructor enables the button again on every way out, including the early returns
        // below and an exception. A new return path therefore needs no extra line.
        ~TWlacz() { b->setEnabled(true); }
    } wlacz{btnZatwierdz};
    btnZatwierdz->setEnabled(false);
    // The typed gross purchase value stays as it is.
    przeliczSumy();
    // Everything the check needs is copied into this struct or reached through its two callbacks,
    // so SprawdzZatwierdzenie does not depend on the window.
    TDaneZatwierdzenia d;
    d.KontrahID = m_modul->Dostawa().Rec->KontrahID;
    for (TePozDostawyPZ *p : m_modul->Pozycje())
        d.Pozycje.push_back(p);
    d.Sumy = m_sumy;
    d.NrDokZak = edNrWzDost->text();
    d.PZSprCenaSprzWiekszaOdZakupu = ustawienie(QStringLiteral("PZSprCenaSprzWiekszaOdZakupu"), false);
    d.PZCenaZakZerowa = ustawienie(QStringLiteral("PZCenaZakZerowa"), true);
    // The callbacks hold this window's pointer and are meant for the call below only; they must
    // not be kept beyond the window's life.
    d.Zablokowany = [this](qint32 id) { return m_support->IsPrzycjecieZablokowane(id); };
    d.Nazwa = [this](qint32 id) { return m_support->GetPozTowNazwa(id); };
    // Questions raised by the check are asked here with No as the default, and anything but Yes
    // counts as a refusal.
    const TWynikZatwierdzenia wynik = SprawdzZatwierdzenie(d, [this](const QString &pytanie) {
        return prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"), pytanie,
                                           Prompt::Yes | Prompt::No, Prompt::No)
               == Prompt::Yes;
    });
    if (!wynik.Zatwierdzone) {
        // A refusal without text ends silently, and the receipt stays open for correction.
        if (!wynik.Tekst.isEmpty())
            prompt().message(this, Prompt::Warning, wynik.Tytul, wynik.Tekst, Prompt::Ok);
        return;
    }
    // PW is passed only if the delivery type was offered and set to internal. isHidden reports
    // whether the box itself was hidden, whatever the state of the window around it.
    m_modul->UstawNaglowek(QStringLiteral("C"), QString(), edNrWzDost->text(),
                           !rgTypDostBox->isHidden() && rgTypDost->checkedId() == 1 ? QStringLiteral("PW") : QString(),
                           edUrl->text());
    // The header and the dates must be in the module before ZapiszDostawe, which receives nothing
    // from the form itself.
    m_modul->UstawDaty(cbFormaPl->currentData().toInt(), dtTerminPl->date(), dtDataWystDokZak->date(),
                       dtDataWplywu->date());
    qint32 id = 0;
    try {
        // The result is kept in a member because closeEvent reads it to decide whether unsaved
        // data would be lost. An exception leaves the member as it was and the window open.
        m_zapisana = m_modul->ZapiszDostawe(id);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // Not saved without an exception: the window stays open and shows the positions as the module
    // now holds them.
    if (!m_zapisana) {
        Odswiez();
        return;
    }
    // The text is written as typed, and only when the field was offered and the save gave a
    // positive ID. At this point the receipt is already stored, so a failure is only logged and
    // the window closes as after a full success.
    if (!edWartZakBrutto->isHidden() && id > 0) {
        try {
            TdmFakZak(m_db).InsertWartSprzBrutto(id, edWartZakBrutto->text());
        } catch (const std::exception &e) {
            WriteLogFile(QStringLiteral("Dostawa.log"),
                         QStringLiteral("Wartość zakupu brutto PZ %1: %2").arg(id).arg(QString::fromUtf8(e.what())));
        }
    }
    // m_zapisana is true by now, so closeEvent asks nothing. The window is deleted later from the
    // event loop, so the button still exists when wlacz enables it on return.
    close();
}

bool TfDostNieZam::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == lbDostawca && event->type() == QEvent::MouseButtonRelease) {
        acKontrahentExecute();
        // The release counts as handled and does not reach the label; all other events go on as
        // usual.
        return true;
    }
    return QWidget::eventFilter(obj, event);
}

void TfDostNieZam::closeEvent(QCloseEvent *event)
{
    // With no position there is nothing to lose.
    if (!m_zapisana && MaPozycje()
        && prompt().messageWithDefault(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                                       tekstOkna("sDostCzyZamknac", QStringLiteral("Wprowadzone dane zostaną utracone. Czy chcesz "
                                                                         "opuścić dostawę niezamówioną ?")),
                                       Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes) {
        // Cancel, Escape and the window frame all end here, so this one question covers them. No
        // is the default and keeps the receipt open; a saved or empty receipt closes without being
        // asked about.
        event->ignore();
        return;
    }
    event->accept();
}

bool TfDostNieZam::DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN,
                                  Currency wartoscN, Currency cenaSprzB)
{
    // The net value is not passed on; the module gets quantity, net purchase price and gross sale
    // price. The result is false when no module is attached.
    Q_UNUSED(wartoscN);
    return m_modul && m_modul->DodajPozElektr(pozTowID, ean, iloscSZT, cenaZakN, cenaSprzB);
}

QString TfDostNieZam::NrDokZak() const { return edNrWzDost->text(); }

void TfDostNieZam::UstawNrDokZak(const QString &nr) { edNrWzDost->setText(nr); }

void TfDostNieZam::UstawDateWyst(const QDate &data) { dtDataWystDokZak->setDate(data); }

// Counts the module's positions rather than the grid's rows, so the answer holds even before a
// refresh.
bool TfDostNieZam::MaPozycje() const { return m_modul && !m_modul->Pozycje().empty(); }

QObject *TWidokDostawy::PokazFormularz(TModDostawa &modul, bool odswiez, int tag)
{
    // Created without a parent, so nothing but its own closing deletes it. It is returned without
    // being shown.
    m_okno = new TfDostNieZam(m_db, m_globalne, nullptr);
    // Must come before SetControl, whose refresh reads the tag to decide about the electronic
    // delivery button.
    m_okno->setProperty("tag", tag);
    m_okno->SetControl(&modul);
    if (odswiez) {
        // An exception from this extra refresh is only logged, so the caller still receives the
        // window.
        try {
            m_okno->Odswiez();
        } catch (const std::exception &e) {
            WriteLogFile(QStringLiteral("Dostawa.log"), QString::fromUtf8(e.what()));
        }
    }
    return m_okno;
}

void TWidokDostawy::Odswiez()
{
    // The window deletes itself on closing, so a refresh may arrive when there is none, and it is
    // then dropped.
    if (m_okno)
        m_okno->Odswiez();
}

bool TWidokDostawy::Aktywny() const
{
    return m_okno && m_okno->isActiveWindow() && QApplication::activeWindow() != nullptr;
}

void TWidokDostawy::Informacja(const QString &tekst)
{
    prompt().message(m_okno.data(), Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

bool TWidokDostawy::Pytanie(const QString &tekst)
{
    // Only an explicit Yes gives true; closing the question counts as No.
    return prompt().message(m_okno.data(), Prompt::Question, QStringLiteral("Pytanie"), tekst, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void TWidokDostawy::Blad(const QString &tekst)
{
    prompt().message(m_okno.data(), Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

void TWidokDostawy::Czekaj(const QString &tekst) { ShowWaitingWin(tekst); }

void TWidokDostawy::KoniecCzekania() { HideWaitingWin(); }

bool TWidokDostawy::EdycjaPozycji(TEdPozLogika &edytor)
{
    TfEdPoz d(edytor, m_okno.data());
    d.Pokaz();
    // Only accepting the dialog gives true, so closing it by any other way is reported to the
    // module as a cancelled edit.
    return d.exec() == QDialog::Accepted;
}

bool TWidokDostawy::CzyDodac() { return CzyDodacPozycje(m_okno.data()); }

bool TWidokDostawy::WyborCeny(const QStringList &ceny, QString &wybrana)
{
    TfrmWyborCenyPrzeceny d(m_okno.data());
    d.setCeny(ceny);
    // On cancel the caller's wybrana keeps its former value; it is written only together with a
    // true result.
    if (d.exec() != QDialog::Accepted)
        return false;
    wybrana = d.wybCena;
    return true;
}

} // namespace vask::purchases
