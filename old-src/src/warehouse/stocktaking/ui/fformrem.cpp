/*
 * Runs the stocktaking window: it builds both grids and their buttons, and turns clicks, filter
 * changes and scanned codes into calls on the data module m_dm, the reader exchange and the
 * printouts. The module asks its questions and reports progress through the nested Widok, which
 * shows them over the form. The selected header row decides which stocktaking every action works
 * on, and an ID of 0 stands for none. OdswiezNaglowki reloads the headers and then calls
 * OdswiezArkusz, which reloads the sheet with the current filter, sort and search. The lists
 * m_listaNaglowkow and m_wiersze must stay in step with the grid rows, because a row number is
 * used directly as a list index.
 */
#include "warehouse/stocktaking/ui/fformrem.h"

#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "discounts/groups/ui/fgrupy.h"
#include "core/settings/regaccess.h"
#include "purchases/edelivery/czyt8300.h"
#include "warehouse/stocktaking/czytnikrem.h"
#include "warehouse/stocktaking/remprint.h"
#include "warehouse/stocktaking/ui/dialogiremanentu.h"
#include "warehouse/stocktaking/ui/frempr.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// Gives an amount with a decimal comma, so a value written as "12.50" is shown as "12,50".
QString kwota(Currency c, int miejsca = 2)
{
    return c.toDecimalString(miejsca).replace(QLatin1Char('.'), QLatin1Char(','));
}

// An absent value gives an empty cell, which keeps a line not counted yet apart from one counted
// as "0,00".
QString ilosc(const std::optional<Currency> &c)
{
    return c ? kwota(*c, 2) : QString();
}

} // namespace

// The questions and messages as message boxes over the form.
class TFormRem::Widok : public TWidokRemanentu
{
public:
    explicit Widok(TFormRem &form) : m_form(form) {}

    void Informacja(const QString &t) override
    {
        prompt().message(&m_form, Prompt::Information, QStringLiteral("Informacja"), t, Prompt::Ok);
    }
    void Uwaga(const QString &t) override
    {
        prompt().message(&m_form, Prompt::Warning, QStringLiteral("Informacja"), t, Prompt::Ok);
    }
    void Blad(const QString &t) override
    {
        prompt().message(&m_form, Prompt::Critical, QStringLiteral("Błąd"), t, Prompt::Ok);
    }
    bool Pytanie(const QString &t) override
    {
        // No is passed as the default button, and only an explicit Yes gives true.
        return prompt().messageWithDefault(&m_form, Prompt::Question, QStringLiteral("Pytanie"), t,
                                           Prompt::Yes | Prompt::No, Prompt::No)
               == Prompt::Yes;
    }
    bool Potwierdz(const QString &t) override
    {
        return prompt().message(&m_form, Prompt::Warning, QStringLiteral("Ostrzeżenie"), t, Prompt::Ok | Prompt::Cancel)
               == Prompt::Ok;
    }
    bool WybierzGrupe(qint32 &grupa) override
    {
        qint32 dzial = 0;
        // Only a result of 1 counts as a choice. The group comes back through 'grupa', while the
        // department is needed just for the call and is dropped.
        return discounts::TfGrupy::SelectGrupa(m_form.m_dmSesja, false, dzial, grupa, &m_form) == 1;
    }
    int ZastapDodajPomin(const QString &pytanie) override
    {
        TDlgZastapPomin dlg(&m_form);
        dlg.setPytanie(pytanie);
        const int wynik = dlg.exec();
        // QDialog::exec gives 0 when the window is closed or escaped without a button. That is
        // turned into Pomin (3), so the caller gets one of the three choices and a dismissed
        // question changes nothing by adding or replacing.
        return wynik == 0 ? TDlgZastapPomin::Pomin : wynik;
    }
    void PostepStart(int kroki, const QString &przed, const QString &po) override
    {
        // A new start replaces any window still held. The texts are set before setMax, because
        // setMax is what shows the window.
        m_czekaj = std::make_unique<TDlgCzekaj>();
        m_czekaj->setTekst(przed, po);
        m_czekaj->setMax(kroki);
    }
    void PostepKrok(int krok) override
    {
        // A step reported outside a start and end pair is ignored, as there is no window to
        // update.
        if (m_czekaj)
            m_czekaj->UpdateRec(krok);
    }
    void PostepKoniec() override { m_czekaj.reset(); }
    // The row is only remembered here. The sheet is reloaded after the module's call returns, so
    // selecting it now would be lost; the form collects the name with zabierzPozycje and shows the
    // row after the reload.
    void PokazWiersz(const QString &nazwaLubEAN) override { m_pozycja = nazwaLubEAN; }

    // Reading also empties the field, so a name left by one operation is not shown again after the
    // next.
    QString zabierzPozycje() { return std::exchange(m_pozycja, QString()); }

private:
    TFormRem &m_form;
    std::unique_ptr<TDlgCzekaj> m_czekaj;
    QString m_pozycja;
};

// Members are built in the order of their declaration, which puts m_widok before m_dm. The module
// receives a reference to *m_widok, so that order must be kept; it also makes the module go first
// on destruction.
TFormRem::TFormRem(QSqlDatabase session, TRemanentSrodowisko srodowisko, QWidget *parent, TRegAccess *globalne,
                   TRegAccess *stanowisko)
    : TfVxlForm(parent), m_dmSesja(session), m_globalne(globalne ? globalne : GlobalRegAccess()),
      m_stanowisko(stanowisko ? stanowisko : LocalRegAccess()), m_widok(std::make_unique<Widok>(*this)),
      m_dm(std::make_unique<TdmRemanent>(session, *m_widok, std::move(srodowisko))),
      m_naglowki(SiatkaWierszy(this, {QStringLiteral("Data"), QStringLiteral("Grupa"), QStringLiteral("Stan")})),
      m_arkusz(SiatkaWierszy(this, {QStringLiteral("Indeks"), QStringLiteral("Grupa"), QStringLiteral("Nazwa"),
                                    QStringLiteral("EAN"), QStringLiteral("Stan ewidencyjny"),
                                    QStringLiteral("Stan policzony"), QStringLiteral("Data odczytu"),
                                    QStringLiteral("Roznica"), QStringLiteral("Uzgodniony"),
                                    QStringLiteral("Sprzedaż brutto"), QStringLiteral("Miara"),
                                    QStringLiteral("Cena zak.")})),
      m_wszystkie(new QRadioButton(QStringLiteral("Wszystkie artykuły"), this)), m_filtry(new QButtonGroup(this)),
      m_sort(new QButtonGroup(this)), m_szukaj(new QLineEdit(this)), m_pole(new QComboBox(this))
{
    setObjectName(QStringLiteral("FormRem"));
    setWindowTitle(QStringLiteral("Remanent"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1320, 820);

    // The header panel.
    auto *nowy = new QPushButton(QStringLiteral("&Nowy remanent"), this);
    auto *zamknij = new QPushButton(QStringLiteral("Zamknij &remanent"), this);
    auto *usun = new QPushButton(QStringLiteral("&Usuń remanent"), this);
    auto *stany = new QPushButton(QStringLiteral("Odśwież stany mag"), this);
    auto *rodzaj = new QGroupBox(QStringLiteral("Nowy remanent"), this);
    auto *wybrana = new QRadioButton(QStringLiteral("Wybrana grupa"), rodzaj);
    // Radio buttons exclude each other only among children of one parent. Moving this one from the
    // form into the group box makes it a pair with "Wybrana grupa".
    m_wszystkie->setParent(rodzaj);
    m_wszystkie->setChecked(true);
    auto *rodzajUklad = new QVBoxLayout(rodzaj);
    rodzajUklad->addWidget(m_wszystkie);
    rodzajUklad->addWidget(wybrana);
    auto *przyciskiNagl = new QGridLayout;
    przyciskiNagl->addWidget(rodzaj, 0, 0, 1, 2);
    przyciskiNagl->addWidget(nowy, 1, 0);
    przyciskiNagl->addWidget(zamknij, 1, 1);
    przyciskiNagl->addWidget(usun, 2, 0);
    przyciskiNagl->addWidget(stany, 2, 1);
    przyciskiNagl->setRowStretch(3, 1);
    // The reader's exchange.
    m_sciezka = new QLineEdit(this);
    auto *zmien = new QPushButton(QStringLiteral("&Zmień..."), this);
    m_cenyZKolektora = new QCheckBox(QStringLiteral("Ceny sprzedaży z kolektora"), this);
    auto *wyslij = new QPushButton(QStringLiteral("&Wyślij dane"), this);
    auto *odbierz = new QPushButton(QStringLiteral("&Odbierz dane"), this);
    auto *zPliku = new QPushButton(QStringLiteral("Dane z pliku"), this);
    auto *czytnik = new QGroupBox(QStringLiteral("Czytnik"), this);
    auto *czytnikUklad = new QGridLayout(czytnik);
    czytnikUklad->addWidget(new QLabel(QStringLiteral("Ścieżka do programów komunikacyjnych:"), czytnik), 0, 0, 1, 3);
    czytnikUklad->addWidget(m_sciezka, 1, 0, 1, 2);
    czytnikUklad->addWidget(zmien, 1, 2);
    czytnikUklad->addWidget(m_cenyZKolektora, 2, 0, 1, 3);
    czytnikUklad->addWidget(wyslij, 3, 0);
    czytnikUklad->addWidget(odbierz, 3, 1);
    czytnikUklad->addWidget(zPliku, 3, 2);
    czytnikUklad->setRowStretch(4, 1);
    // The path is filled in before textChanged is connected, so opening the window does not write
    // the setting back.
    if (m_stanowisko) {
        ZapiszDomyslneCzytnika(*m_stanowisko);
        m_sciezka->setText(ReadReaderSettings(*m_stanowisko).folder);
    }
    // Each change of the text is stored at once. WyslijDane and OdbierzDane read the reader's
    // settings again when they run, so they work with what is in the box.
    connect(m_sciezka, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_stanowisko)
            m_stanowisko->WriteString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), t);
    });
    connect(zmien, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a directory"),
                                                                 m_sciezka->text());
        // A cancelled dialog gives an empty string and leaves the path alone. A chosen folder
        // needs no saving here, since setText sets off the handler above.
        if (!folder.isEmpty())
            m_sciezka->setText(QDir::toNativeSeparators(folder));
    });
    connect(wyslij, &QPushButton::clicked, this, [this] { WyslijDane(); });
    connect(odbierz, &QPushButton::clicked, this, [this] { OdbierzDane(); });
    connect(zPliku, &QPushButton::clicked, this, [this] { OdbierzDaneZPliku(); });
    auto *gora = new QWidget(this);
    auto *goraUklad = new QHBoxLayout(gora);
    goraUklad->setContentsMargins(0, 0, 0, 0);
    goraUklad->addWidget(m_naglowki, 1);
    goraUklad->addLayout(przyciskiNagl);
    goraUklad->addWidget(czytnik);
    m_naglowki->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_naglowki->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // The sheet panel.
    auto *filtry = new QGroupBox(QStringLiteral("Filtry"), this);
    auto *filtryUklad = new QGridLayout(filtry);
    // The position in this list becomes the button's ID, which is cast to TFiltrRem and passed to
    // the printouts as NrFiltra. A new or moved name must therefore follow the numbering of that
    // enum.
    const char *const nazwyFiltrow[] = {"Brak",         "Różnica różna 0",    "Nieskanowane", "Nieznane",
                                        "Nieskan. ilość > 0", "Bez EAN ilość > 0", "Policzone",
                                        "Policzone bez ceny"};
    for (int i = 0; i < 8; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(nazwyFiltrow[i]), filtry);
        m_filtry->addButton(r, i);
        // Fills two columns of four: button 5 lands in row 5 % 4 = 1 and column 5 / 4 = 1.
        filtryUklad->addWidget(r, i % 4, i / 4);
    }
    m_filtry->button(0)->setChecked(true);
    auto *sort = new QGroupBox(QStringLiteral("Sortuj wg"), this);
    auto *sortUklad = new QVBoxLayout(sort);
    // Here too the position is the ID, cast to TSortRem in widokArkusza.
    const char *const nazwySort[] = {"Grupy, Indeksu", "Rożnicy"};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(nazwySort[i]), sort);
        m_sort->addButton(r, i);
        sortUklad->addWidget(r);
    }
    m_sort->button(0)->setChecked(true);
    // The index of an entry is cast to TPoleSzukania, so the order has to match that enum. The
    // search starts on the name, entry 1.
    m_pole->addItems({QStringLiteral("Indeks"), QStringLiteral("Nazwa"), QStringLiteral("EAN"), QStringLiteral("Grupa")});
    m_pole->setCurrentIndex(1);
    auto *szukajUklad = new QHBoxLayout;
    szukajUklad->addWidget(new QLabel(QStringLiteral("Wyszukaj:"), this));
    szukajUklad->addWidget(m_szukaj, 1);
    szukajUklad->addWidget(m_pole);
    auto *edytuj = new QPushButton(QStringLiteral("&Edytuj pozycję"), this);
    auto *uzgodnij = new QPushButton(QStringLiteral("Uzgodnij wszystkie"), this);
    auto *zeruj = new QPushButton(QStringLiteral("Wyzeruj niepoliczone"), this);
    auto *ustaw = new QPushButton(QStringLiteral("Ustaw stany niepoliczonym"), this);
    auto *synchr = new QPushButton(QStringLiteral("&Synchronizuj"), this);
    auto *drukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    auto *ekran = new QPushButton(QStringLiteral("Drukuj na e&kran"), this);
    auto *przychRozch = new QPushButton(QStringLiteral("Pokaż przychód/rozchód"), this);
    auto *csv = new QPushButton(QStringLiteral("Drukuj do CSV"), this);
    auto *opcje = new QVBoxLayout;
    opcje->addLayout(szukajUklad);
    auto *przyciskiArk = new QGridLayout;
    przyciskiArk->addWidget(edytuj, 0, 0);
    przyciskiArk->addWidget(synchr, 1, 0);
    przyciskiArk->addWidget(uzgodnij, 0, 1);
    przyciskiArk->addWidget(zeruj, 0, 2);
    przyciskiArk->addWidget(ustaw, 1, 2);
    przyciskiArk->addWidget(drukuj, 2, 0);
    przyciskiArk->addWidget(ekran, 2, 1);
    przyciskiArk->addWidget(przychRozch, 2, 2);
    przyciskiArk->addWidget(csv, 1, 1);
    opcje->addLayout(przyciskiArk);
    opcje->addStretch();
    auto *pasek = new QHBoxLayout;
    pasek->addWidget(filtry);
    pasek->addWidget(sort);
    pasek->addLayout(opcje, 1);
    auto *dol = new QWidget(this);
    auto *dolUklad = new QVBoxLayout(dol);
    dolUklad->setContentsMargins(0, 0, 0, 0);
    dolUklad->addLayout(pasek);
    dolUklad->addWidget(m_arkusz, 1);
    m_arkusz->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_arkusz->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_arkusz->horizontalHeader()->setMinimumSectionSize(60);
    m_arkusz->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *edytujAkcja = new QAction(QStringLiteral("Edytuj"), m_arkusz);
    edytujAkcja->setShortcut(Qt::Key_F4);
    // F4 works only while the focus is in the sheet or one of its children, so it does not open
    // the edit from the header grid or the search box.
    edytujAkcja->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_arkusz->addAction(edytujAkcja);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(gora, 1);
    uklad->addWidget(dol, 3);

    connect(nowy, &QPushButton::clicked, this, [this] { NowyRemanent(); });
    connect(zamknij, &QPushButton::clicked, this, [this] { ZamknijRemanent(); });
    connect(usun, &QPushButton::clicked, this, [this] { UsunRemanent(); });
    connect(stany, &QPushButton::clicked, this, [this] { BtnStanyMagClick(); });
    connect(edytuj, &QPushButton::clicked, this, [this] { EdycjaPozycji(); });
    connect(drukuj, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(ekran, &QPushButton::clicked, this, [this] { DrukujNaEkran(); });
    connect(przychRozch, &QPushButton::clicked, this, [this] { PokazPrzychodRozchod(); });
    connect(csv, &QPushButton::clicked, this, [this] { DrukujDoCSV(); });
    connect(edytujAkcja, &QAction::triggered, this, [this] { EdycjaPozycji(); });
    connect(m_arkusz, &QTableWidget::cellDoubleClicked, this, [this] { EdycjaPozycji(); });
    // Makes a click handler from any module method that takes a stocktaking ID and returns bool.
    // The inner lambda copies 'op', because it lives on in the connection after this local is
    // gone. The selected ID is read at the click, and the sheet is reloaded whatever the method
    // returns.
    auto masowa = [this](bool (TdmRemanent::*op)(qint32)) {
        return [this, op] {
            (m_dm.get()->*op)(WybranyRemanent());
            OdswiezArkusz();
        };
    };
    connect(uzgodnij, &QPushButton::clicked, this, masowa(&TdmRemanent::UzgodnijWszystkie));
    connect(zeruj, &QPushButton::clicked, this, masowa(&TdmRemanent::WyzerujNiepoliczone));
    connect(ustaw, &QPushButton::clicked, this, masowa(&TdmRemanent::UstawStanyNiepoliczonym));
    connect(synchr, &QPushButton::clicked, this, masowa(&TdmRemanent::Synchronizuj));
    // idClicked comes only from a user's click, so checking a filter button in code does not
    // reload the sheet. textChanged and currentIndexChanged also come from changes made in code,
    // which is why Skan and ZamknijRemanent block them.
    connect(m_naglowki, &QTableWidget::itemSelectionChanged, this, [this] { OdswiezArkusz(); });
    connect(m_filtry, &QButtonGroup::idClicked, this, [this] { OdswiezArkusz(); });
    connect(m_sort, &QButtonGroup::idClicked, this, [this] { OdswiezArkusz(); });
    connect(m_szukaj, &QLineEdit::textChanged, this, [this] { OdswiezArkusz(); });
    connect(m_pole, &QComboBox::currentIndexChanged, this, [this] { OdswiezArkusz(); });

    // The notifier can ask whether this window is the active one. Every code it delivers goes to
    // Skan, and 'koniec' is set whether or not the search finds a row.
    m_czytnik.CzyAktywny = [this] { return isActiveWindow(); };
    m_czytnik.OnReadBarCode = [this](QObject *, const QString &kod, bool &koniec) {
        Skan(kod);
        koniec = true;
    };
    if (m_globalne)
        FolderCSV(*m_globalne);
    // Must come after the filters, sort and search field have their starting choices, because
    // loading the headers also loads the sheet and reads all of them.
    OdswiezNaglowki();
}

// Defined here because Widok is complete only in this file, and unique_ptr needs the complete type
// to delete it.
TFormRem::~TFormRem() = default;

// Collects the import's settings as they are at the moment of the call, so it is called anew for
// each exchange. The summary callback captures the form and must not outlive it.
TImportSrodowisko TFormRem::importu()
{
    TImportSrodowisko env;
    if (m_stanowisko)
        env.Czytnik = ReadReaderSettings(*m_stanowisko);
    env.FolderWymiany = FolderWymiany;
    env.CenyZKolektora = m_cenyZKolektora->isChecked();
    env.Podsumowanie = [this](const QString &tekst) {
        TDlgNieznanyEAN okno(this);
        okno.setTekst(tekst);
        okno.exec();
    };
    return env;
}

void TFormRem::WyslijDane()
{
    TCzytnikRemanentu czytnik(m_dmSesja, *m_widok, *m_dm, importu());
    const qint32 nagl = WybranyRemanent();
    // The order matters: the conditions are checked first, then the file is prepared, and only
    // after both succeed is the reader contacted. The test of m_stanowisko also guards its use
    // below.
    if (!m_stanowisko || !czytnik.MoznaWyslac(nagl) || !czytnik.PrzygotujPlikDoCzytnika(nagl))
        return;
    purchases::TCzyt8300 kolektor(ReadReaderSettings(*m_stanowisko), this);
    kolektor.zapisDoCzytnika(m_sciezka->text());
}

void TFormRem::OdbierzDane()
{
    TCzytnikRemanentu czytnik(m_dmSesja, *m_widok, *m_dm, importu());
    const qint32 nagl = WybranyRemanent();
    if (!m_stanowisko || !czytnik.MoznaOdebrac(nagl))
        return;
    purchases::TCzyt8300 kolektor(ReadReaderSettings(*m_stanowisko), this);
    // The reader's data must be fetched before WczytajDaneZCzytnika can load it into the
    // stocktaking. The sheet is reloaded last, to show the new counts.
    kolektor.odczytZCzytnika(m_sciezka->text());
    czytnik.WczytajDaneZCzytnika(nagl);
    OdswiezArkusz();
}

void TFormRem::OdbierzDaneZPliku()
{
    const qint32 nagl = WybranyRemanent();
    const std::optional<TNaglRem> n = m_dm->Naglowek(nagl);
    // A missing header and a status other than 0, shown as "Z" in the grid, are both refused
    // before a file is asked for.
    if (!n || n->Status != 0) {
        m_widok->Informacja(QStringLiteral("Wybierz otwarty remanent!"));
        return;
    }
    // WybierzPlik stands in for the file dialog when it is set. An empty name from either one
    // means cancelled.
    const QString plik = WybierzPlik ? WybierzPlik()
                                     : QFileDialog::getOpenFileName(this, QString(), QDir::currentPath());
    if (plik.isEmpty())
        return;
    TCzytnikRemanentu czytnik(m_dmSesja, *m_widok, *m_dm, importu());
    czytnik.OdbierzDaneZPliku(nagl, plik);
    OdswiezArkusz();
}

// Gathers what the printouts share, so that they cover the same rows as the sheet on screen. The
// status is asked from the module again instead of being taken from the loaded list, and a header
// that is not found counts as not closed.
TPTSRem TFormRem::parametry() const
{
    // Book quantities and the stocktaking's state; "&Drukuj" and the CSV
    // take their own.
    const std::optional<TNaglRem> n = m_dm->Naglowek(WybranyRemanent());
    TPTSRem p;
    p.NaglRemID = WybranyRemanent();
    p.NrFiltra = m_filtry->checkedId();
    p.Wyszukiwany = m_szukaj->text();
    p.RodzajWyszukiwania = m_pole->currentIndex();
    p.Sesja = m_dmSesja;
    p.DrukIloscEWID = true;
    p.Zamkniety = n && n->Status != 0;
    return p;
}

void TFormRem::Drukuj()
{
    if (m_wiersze.isEmpty())
        return;
    TPTSRem p = parametry();
    // The real state is kept before the flag is cleared, because it still decides two things. An
    // open stocktaking asks about the book quantities and prints with 1; a closed one keeps them
    // on, as set by parametry, and prints with 0.
    const bool otwarty = !p.Zamkniety;
    p.Zamkniety = false;
    if (otwarty)
        p.DrukIloscEWID = m_widok->Pytanie(QStringLiteral("Czy chcesz wydrukować też ilości ewidencyjne?"));
    TRemPrintForm druk(this);
    druk.Wydruk(p, otwarty ? 1 : 0);
}

void TFormRem::DrukujNaEkran()
{
    if (m_wiersze.isEmpty())
        return;
    const TPTSRem p = parametry();
    TRemPrintForm druk(this);
    // Unlike Drukuj, this leaves Zamkniety as it is and asks nothing, so the book quantities stay
    // on.
    druk.DrukNaEkran(p, p.Zamkniety ? 0 : 1);
}

void TFormRem::PokazPrzychodRozchod()
{
    if (m_wiersze.isEmpty())
        return;
    TPTSRem p = parametry();
    // The receipts and issues view is chosen by PR together with the fixed 2, whatever the
    // stocktaking's state.
    p.PR = true;
    TRemPrintForm druk(this);
    druk.DrukNaEkran(p, 2);
}

void TFormRem::DrukujDoCSV()
{
    if (m_wiersze.isEmpty() || !m_globalne)
        return;
    const QString folder = FolderCSV(*m_globalne);
    const QString nazwa = NazwaPlikuCSV(WybranyRemanent()) + QStringLiteral(".csv");
    QString plik = ZapiszJako ? ZapiszJako(QStringLiteral("Zapisz do..."), folder, nazwa, QStringLiteral("*.csv"))
                              : QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz do..."),
                                                             QDir(folder).filePath(nazwa), QStringLiteral("*.csv"));
    if (plik.isEmpty())
        return;
    // Only a name with no suffix is completed: "spis" becomes "spis.csv", while "spis.txt" stays.
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QStringLiteral(".csv");
    TPTSRem p = parametry();
    p.Zamkniety = false;
    TRemPrintForm druk(this);
    druk.DrukDoCSV(p, plik);
    // The folder is remembered only if the file is there after the printout, so a cancelled dialog
    // leaves the stored folder unchanged.
    if (QFileInfo::exists(plik))
        ZapamietajFolderCSV(*m_globalne, plik);
}

// Gives 0 when no row is current or the row lies beyond the loaded list. Callers treat 0 as no
// stocktaking, so it must not be a real ID.
qint32 TFormRem::WybranyRemanent() const
{
    const int r = m_naglowki->currentRow();
    return r >= 0 && r < m_listaNaglowkow.size() ? m_listaNaglowkow[r].NaglRemID : 0;
}

void TFormRem::OdswiezNaglowki(qint32 pokaz)
{
    // The wanted ID is read before the list is replaced, because WybranyRemanent looks it up in
    // the old list.
    const qint32 byl = pokaz != 0 ? pokaz : WybranyRemanent();
    m_listaNaglowkow = m_dm->Naglowki();
    // Filling and selecting would otherwise fire itemSelectionChanged and load the sheet in
    // between. With the signals blocked, the sheet is loaded once, by the call at the end.
    const QSignalBlocker blokada(m_naglowki);
    m_naglowki->setRowCount(int(m_listaNaglowkow.size()));
    // The first row is the fallback when the wanted ID is gone. After deleting 7 from 9, 7, 5, no
    // row matches 7 and the selection goes to 9.
    int wybrany = m_listaNaglowkow.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_listaNaglowkow.size(); ++i) {
        const TNaglRem &n = m_listaNaglowkow[i];
        m_naglowki->setItem(i, 0, KomorkaSiatki(n.Data.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
        m_naglowki->setItem(i, 1, KomorkaSiatki(n.GrupaNazwa));
        m_naglowki->setItem(i, 2, KomorkaSiatki(n.Status == 0 ? QStringLiteral("O") : QStringLiteral("Z")));
        if (n.NaglRemID == byl)
            wybrany = i;
    }
    m_naglowki->selectRow(wybrany);
    OdswiezArkusz();
}

// The casts rely on button IDs and combo entries being numbered like the enums.
TWidokArkusza TFormRem::widokArkusza() const
{
    TWidokArkusza w;
    w.Filtr = TFiltrRem(m_filtry->checkedId());
    w.Sort = TSortRem(m_sort->checkedId());
    w.Pole = TPoleSzukania(m_pole->currentIndex());
    w.Szukaj = m_szukaj->text();
    return w;
}

void TFormRem::OdswiezArkusz()
{
    const qint32 nagl = WybranyRemanent();
    // With no header selected the sheet is emptied without asking the module.
    m_wiersze = nagl == 0 ? QList<TWierszRem>() : m_dm->Arkusz(nagl, widokArkusza());
    // The "Miara" column is shown for the filters "Brak" (0), "Policzone" (6) and "Policzone bez
    // ceny" (7) and hidden for the rest.
    const bool zMiara = m_filtry->checkedId() == 0 || m_filtry->checkedId() == 6 || m_filtry->checkedId() == 7;
    m_arkusz->setColumnHidden(10, !zMiara);
    m_arkusz->setRowCount(int(m_wiersze.size()));
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const TWierszRem &w = m_wiersze[i];
        // The values must stand in the order of the column titles given in the constructor. The
        // numbers 2 and 10, and the list of amount columns below, depend on the same order.
        const QStringList komorki = {w.Indeks,
                                     w.Grupa,
                                     w.Nazwa,
                                     w.EAN,
                                     kwota(w.StanEwid),
                                     ilosc(w.StanPoliczony),
                                     w.DataOdczytu.toString(QStringLiteral("yyyy-MM-dd")),
                                     ilosc(w.Roznica),
                                     w.Uzgodniony ? QStringLiteral("Tak") : QStringLiteral("Nie"),
                                     kwota(w.CenaJed),
                                     w.Miara,
                                     kwota(w.CenaZak)};
        for (int k = 0; k < komorki.size(); ++k)
            m_arkusz->setItem(i, k, KomorkaSiatki(komorki[k], k == 4 || k == 5 || k == 7 || k == 9 || k == 11));
        // The name column stretches to the space left and may cut a long name, so the tooltip
        // carries it whole. The item exists only after the loop above.
        m_arkusz->item(i, 2)->setToolTip(w.Nazwa);
    }
}

void TFormRem::PokazWiersz(const QString &nazwaLubEAN)
{
    // Looks by name, and by EAN only in rows whose PozTowID is 0. The first match wins. Only
    // loaded rows are searched, so a row hidden by the filter or search is not found and the
    // selection stays.
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].Nazwa == nazwaLubEAN || (m_wiersze[i].PozTowID == 0 && m_wiersze[i].EAN == nazwaLubEAN)) {
            m_arkusz->selectRow(i);
            m_arkusz->scrollToItem(m_arkusz->item(i, 0));
            return;
        }
}

void TFormRem::Skan(const QString &kod)
{
    // Without the blockers, changing the field and then the text could load the sheet twice, the
    // first time searching EANs for the old text. The explicit reload also makes a repeated scan
    // of the same code refresh the sheet. The chosen filter stays in force.
    const QSignalBlocker a(m_pole), b(m_szukaj);
    m_pole->setCurrentIndex(int(TPoleSzukania::EAN));
    m_szukaj->setText(kod);
    OdswiezArkusz();
}

void TFormRem::NowyRemanent()
{
    // The argument is true when "Wybrana grupa" is chosen. An ID of 0 means nothing was opened,
    // and the lists are left as they are; otherwise the new stocktaking is selected.
    const qint32 id = m_dm->NowyRemanent(!m_wszystkie->isChecked());
    if (id != 0)
        OdswiezNaglowki(id);
}

void TFormRem::BtnStanyMagClick()
{
    m_dm->OdswiezStany(WybranyRemanent());
    OdswiezArkusz();
}

void TFormRem::ZamknijRemanent()
{
    const qint32 id = WybranyRemanent();
    if (id == 0)
        return;
    m_dm->ZamknijRemanent(id);
    // The module may name a row while closing. The filter and search are then cleared so that it
    // can appear in the sheet, and it is selected only after the reload. This reset happens
    // whether or not the closing succeeded.
    const QString pozycja = m_widok->zabierzPozycje();
    m_filtry->button(0)->setChecked(true);
    {
        const QSignalBlocker b(m_szukaj);
        m_szukaj->clear();
    }
    OdswiezNaglowki(id);
    if (!pozycja.isEmpty())
        PokazWiersz(pozycja);
}

void TFormRem::UsunRemanent()
{
    // The headers are reloaded only after a deletion. The deleted ID is no longer in the list, so
    // the selection moves to the first row.
    if (m_dm->UsunRemanent(WybranyRemanent()))
        OdswiezNaglowki();
}

void TFormRem::EdycjaPozycji()
{
    const qint32 nagl = WybranyRemanent();
    const int r = m_arkusz->currentRow();
    if (nagl == 0 || r < 0 || r >= m_wiersze.size())
        return;
    // The status is read again from the module, and a line can be edited only while it is 0.
    const std::optional<TNaglRem> n = m_dm->Naglowek(nagl);
    if (!n || n->Status != 0)
        return;
    // A copy, so the edit keeps its original values even if m_wiersze is replaced while the dialog
    // is open. A line not counted yet opens with a count of zero.
    const TWierszRem w = m_wiersze[r];
    TEditTowaru dlg(w.DecNum, w.CenaZak, w.CenaJed, w.Uzgodniony, w.StanPoliczony.value_or(Currency()), w.StanEwid,
                    w.Nazwa, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_dm->EdycjaPozycji(nagl, w, dlg.Policzono(), dlg.CenaJed(), dlg.CenaZak(), dlg.Uzgodniony());
    // The name is taken after the edit and used after the reload, because PokazWiersz searches the
    // freshly loaded rows.
    const QString pozycja = m_widok->zabierzPozycje();
    OdswiezArkusz();
    if (!pozycja.isEmpty())
        PokazWiersz(pozycja);
}

} // namespace vask::warehouse
