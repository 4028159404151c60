/*
 * Builds the count sheet window and its edit dialog, and implements the window interface that the
 * stocktaking run calls. The grid shows the store's query through a proxy that supplies titles and
 * number formats, while the query keeps the raw field names used for sorting. User actions go to
 * TArkuszRemanentu, whose signals come back to lock or hide the buttons. The query is opened in
 * the first showEvent, and only then are the columns known, arranged and the timer started.
 */
#include "warehouse/nonstop/ui/farkuszremanentu.h"

#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"
#include "warehouse/nonstop/bilansremanentu.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"
#include "warehouse/nonstop/ui/dlgpoczekalnia.h"
#include "warehouse/nonstop/ui/fwyborremanent.h"
#include "warehouse/nonstop/ui/remokna.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// A table entry ties a field name to its title; liczba selects right alignment and currency
// formatting.
struct Kolumna
{
    const char *pole;
    const char *tytul;
    bool liczba;
};

// The sheet's columns in their order; the carried ones are hidden.
constexpr Kolumna KolumnyArkusza[] = {
    {"poztownazwa", "Nazwa", false},       {"indtow", "Indeks", false},
    {"grupanazwa", "Grupa", false},        {"ean", "EAN", false},
    {"stanewid", "Ewidencja", true},       {"stanpoliczony", "Policzony", true},
    {"policzonasuma", "Policzona suma", true}, {"roznicabzw", "Różnica bzw.", true},
    {"wartosczakup", "Wartość zakupu", true}, {"cenazak", "Zakup", true},
    {"cenasprz", "Sprzedaż", true},        {"strefa", "Strefa", false},
    {"login", "Login", false}};

// Null means the field has no place in the table; showEvent hides such columns.
const Kolumna *kolumna(const QString &pole)
{
    for (const Kolumna &k : KolumnyArkusza)
        if (pole.compare(QLatin1String(k.pole), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Changes only what the view sees. The source header still answers with field names, which is why
// pole() asks the source model and not this one.
class TKolumnyArkusza : public QIdentityProxyModel
{
public:
    explicit TKolumnyArkusza(QObject *parent) : QIdentityProxyModel(parent) {}
    QString pole(int section) const { return sourceModel()->headerData(section, Qt::Horizontal).toString(); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal) {
            const Kolumna *k = kolumna(pole(section));
            if (k && role == Qt::DisplayRole)
                return S(k->tytul);
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(pole(section).compare(m_pogrubione, Qt::CaseInsensitive) == 0);
                // A font is returned for each column, bold or not, so a title loses its bold face
                // when the sort moves to another column.
                return f;
            }
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const Kolumna *k = kolumna(pole(index.column()));
        if (k && k->liczba) {
            if (role == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::DisplayRole) {
                const QVariant v = QIdentityProxyModel::data(index, role);
                // A null stays blank, so a quantity that was not entered can be told from a
                // counted 0.
                if (v.isNull())
                    return QString();
                return numtext::formatCurrency(Currency::fromDecimalString(v.toString()).value_or(Currency()),
                                               QStringLiteral(",0.00"));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
    void pogrub(const QString &pole)
    {
        m_pogrubione = pole;
        // The view does not know about m_pogrubione, so without this signal the titles would keep
        // their old look until something else repainted them.
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    QString m_pogrubione;
};

// The position in this list goes unchanged to UstawFiltr as the filter mode, so the order has to
// match the store's modes. Entry 0 is the mode that Otworz sets.
const char *const Filtry[] = {"Brak",
                              "Różnica rożna 0",
                              "Nieskanowane",
                              "Nieskanowane, ilość > 0",
                              "Brak EAN, ilość > 0",
                              "Policzone",
                              "Policzone bez ceny sprzedaży",
                              "Policzone bez ceny zakupu",
                              "Nieznane"};

TNumericEdit *pole(QWidget *parent, int miejsca, Currency wartosc)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    e->setAsCurrency(wartosc);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TfPozTowEdit::TfPozTowEdit(const TWierszArkusza &w, QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(S("Edycja pozycji"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(TytulOkna(w.PozTowNazwa, this));
    auto *formularz = new QFormLayout;
    // The item's own number of decimals is limited to the range 0 to 4: a stored 6 gives 4, a
    // stored -1 gives 0.
    edIlosc = pole(this, std::clamp(w.PozTowDecNum, 0, 4), w.StanPoliczony);
    edIlosc->setAutoSelect(true);
    edCenaZak = pole(this, 2, w.CenaZak);
    edCenaSprz = pole(this, 2, w.CenaSprz);
    formularz->addRow(S("Ilość:"), edIlosc);
    formularz->addRow(S("Cena zakupu:"), edCenaZak);
    formularz->addRow(S("Cena sprzedaży:"), edCenaSprz);
    uklad->addLayout(formularz);
    auto *przyciski = new QHBoxLayout;
    auto *ok = new QPushButton(S("OK"), this);
    auto *anuluj = new QPushButton(S("Anuluj"), this);
    ok->setDefault(true);
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    edIlosc->setFocus();
    resize(380, sizeHint().height());
}

Currency TfPozTowEdit::Ilosc() const
{
    return edIlosc->AsCurrency();
}

Currency TfPozTowEdit::CenaZak() const
{
    return edCenaZak->AsCurrency();
}

Currency TfPozTowEdit::CenaSprz() const
{
    return edCenaSprz->AsCurrency();
}

TfrmRemanentNonStopArkusz::TfrmRemanentNonStopArkusz(TRem &rem, const TRemanentNonStopSrodowisko &env,
                                                     QWidget *parent)
    : TfVxlForm(parent), m_rem(rem)
{
    setWindowTitle(S("Remanent Non Stop"));
    setSizeGripEnabled(true);
    // The same 872 × 564 as in GeometriaArkusza; if one changes, the other has to follow, or the
    // minimum would override the computed size.
    setMinimumSize(872, 564);
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // Without a screen the empty work area makes GeometriaArkusza centre the window on the
    // fallback rectangle.
    setGeometry(GeometriaArkusza(ekran ? ekran->availableGeometry() : QRect(),
                                 ekran ? ekran->virtualGeometry() : QRect(0, 0, 872, 564)));

    m_arkusz = new TArkuszRemanentu(rem, env, this);
    // The three amounts are written only when the dialog is accepted; on a cancel the caller's
    // values stay as they were and false stops the save.
    EdycjaPozycji = [this](const TWierszArkusza &w, Currency &ilosc, Currency &zak, Currency &sprz) {
        TfPozTowEdit d(w, this);
        if (d.exec() != QDialog::Accepted)
            return false;
        ilosc = d.Ilosc();
        zak = d.CenaZak();
        sprz = d.CenaSprz();
        return true;
    };

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(TytulOkna(S("Arkusz spisowy"), this));

    auto *filtry = new QHBoxLayout;
    filtry->addWidget(new QLabel(S("Filtr grupy towarowej"), this));
    cbFiltrGrupy = new QComboBox(this);
    cbFiltrGrupy->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFiltrGrupy->setMinimumContentsLength(16);
    filtry->addWidget(cbFiltrGrupy, 1);
    filtry->addWidget(new QLabel(S("Dodatkowe filtry"), this));
    cbFiltry = new QComboBox(this);
    for (const char *t : Filtry)
        cbFiltry->addItem(S(t));
    filtry->addWidget(cbFiltry, 1);
    filtry->addWidget(new QLabel(S("Wyszukaj"), this));
    edSzukaj = new QLineEdit(this);
    filtry->addWidget(edSzukaj, 1);
    uklad->addLayout(filtry);

    TVxlQuery *arkusz = rem.oqRemStanPoliczonyEwid();
    auto *kolumny = new TKolumnyArkusza(this);
    kolumny->setSourceModel(arkusz);
    dbgArkusz = new QTableView(this);
    dbgArkusz->setModel(kolumny);
    dbgArkusz->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgArkusz->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgArkusz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgArkusz->verticalHeader()->hide();
    dbgArkusz->horizontalHeader()->setSectionsClickable(true);
    // Only the sorted column's title is bold.
    dbgArkusz->horizontalHeader()->setHighlightSections(false);
    uklad->addWidget(dbgArkusz, 1);

    auto *przyciski = new QHBoxLayout;
    btnZatwierdz = new QPushButton(S("Zatwierdź remanent"), this);
    btnUstawStany = new QPushButton(S("Ustaw stany nieliczonym"), this);
    btnWyzeruj = new QPushButton(S("Wyzeruj nieliczone"), this);
    btnPoczekalnia = new QPushButton(S("Poczekalnia"), this);
    btnRaport = new QPushButton(S("Raport"), this);
    btnZamknij = new QPushButton(S("Zamknij"), this);
    for (QPushButton *b : {btnZatwierdz, btnUstawStany, btnWyzeruj, btnPoczekalnia})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnRaport);
    przyciski->addWidget(btnZamknij);
    uklad->addLayout(przyciski);

    connect(m_arkusz, &TArkuszRemanentu::StanZmieniony, this, &TfrmRemanentNonStopArkusz::ustawPrzyciski);
    connect(&m_arkusz->Proc(), &TRemanentProc::Zablokuj, this, [this](bool z) {
        // The grid and the report come back whenever the lock ends, the other four buttons only
        // while the stocktaking is open. After an approval Zatwierdz reads the state before it
        // requeries, so this already sees the new one.
        for (QWidget *w : std::initializer_list<QWidget *>{dbgArkusz, btnZatwierdz, btnUstawStany, btnWyzeruj,
                                                           btnPoczekalnia, btnRaport})
            w->setEnabled(!z && (m_arkusz->Otwarty() || w == dbgArkusz || w == btnRaport));
    });
    // A model reset clears the view's selection, so it is set again from the query's current row.
    // This is connected after setSourceModel and setModel, so the proxy and the view have handled
    // the reset first.
    connect(arkusz, &QAbstractItemModel::modelReset, this, [this, arkusz] {
        if (arkusz->currentRow() >= 0)
            dbgArkusz->selectRow(arkusz->currentRow());
    });
    connect(dbgArkusz, &QTableView::clicked, this, [this](const QModelIndex &i) { KliknietoKomorke(i.row()); });
    // Keeps the query's current row in step with moves by keyboard as well; StopUpdateGrid
    // remembers that row. The connection has to come after setModel, which gives the view a new
    // selection model.
    connect(dbgArkusz->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { m_rem.oqRemStanPoliczonyEwid()->setCurrentRow(i.row()); });
    connect(dbgArkusz->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmRemanentNonStopArkusz::KliknietoTytul);
    // activated, and textEdited below, fire for the user's actions but not for changes made in
    // code. That lets showEvent reset these controls without starting requeries.
    connect(cbFiltry, &QComboBox::activated, this, [this](int i) { m_arkusz->UstawFiltr(i); });
    // Entry 0 is the label for all groups and not a group name, so it is passed as an empty
    // filter.
    connect(cbFiltrGrupy, &QComboBox::activated, this,
            [this](int i) { m_arkusz->UstawFiltrGrupy(i == 0 ? QString() : cbFiltrGrupy->itemText(i)); });
    connect(edSzukaj, &QLineEdit::textEdited, this, [this](const QString &t) { m_arkusz->WpisanoSzukaj(t); });
    connect(btnWyzeruj, &QPushButton::clicked, this, [this] { m_arkusz->WyzerujNieliczone(); });
    connect(btnUstawStany, &QPushButton::clicked, this, [this] { m_arkusz->UstawStanyNieliczonym(); });
    connect(btnZatwierdz, &QPushButton::clicked, this, [this] {
        const QString tekst = m_arkusz->Zatwierdz();
        prompt().message(this, Prompt::Information, S("Informacja"), tekst, Prompt::Ok);
    });
    connect(btnPoczekalnia, &QPushButton::clicked, this, [this] {
        if (PokazPoczekalnie)
            PokazPoczekalnie(*this);
    });
    connect(btnRaport, &QPushButton::clicked, this, [this] {
        if (PokazRaport)
            PokazRaport(*this);
    });
    connect(btnZamknij, &QPushButton::clicked, this, [this] { done(mrZamknij); });

    tmZegar = new QTimer(this);
    // A tick each 100 ms only checks the deadlines, so a search starts up to about 100 ms after
    // its 500 ms of quiet.
    tmZegar->setInterval(100);
    connect(tmZegar, &QTimer::timeout, m_arkusz, &TArkuszRemanentu::Tyknij);
}

TfrmRemanentNonStopArkusz::~TfrmRemanentNonStopArkusz() = default;

void TfrmRemanentNonStopArkusz::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    // The set-up runs on the first showing only; a later show event would otherwise throw away the
    // user's filters and search.
    if (m_pokazany)
        return;
    m_pokazany = true;
    cbFiltrGrupy->clear();
    cbFiltrGrupy->addItem(S("Wszystkie grupy"));
    TVxlQuery *grupy = m_rem.oqGrupa();
    grupy->Close();
    if (grupy->Open()) {
        // The query loads its rows in portions and rowCount counts only those loaded, so all are
        // fetched before the names are copied.
        while (grupy->canFetchMore())
            grupy->fetchMore();
        for (int r = 0; r < grupy->rowCount(); ++r)
            cbFiltrGrupy->addItem(grupy->data(grupy->index(r, grupy->fieldIndex(QStringLiteral("nazwa")))).toString().trimmed());
    }
    cbFiltrGrupy->setCurrentIndex(0);
    cbFiltry->setCurrentIndex(0);
    edSzukaj->clear();
    if (!m_arkusz->Otworz())
        prompt().message(this, Prompt::Critical, S("Błąd"),
                         m_rem.oqRemStanPoliczonyEwid()->lastDbError().message, Prompt::Ok);
    TVxlQuery *arkusz = m_rem.oqRemStanPoliczonyEwid();
    // Hidden columns such as poztowid stay in the query, where BiezacyWiersz reads them by name.
    for (int c = 0; c < arkusz->columnCount(); ++c)
        dbgArkusz->setColumnHidden(c, !kolumna(arkusz->headerData(c, Qt::Horizontal).toString()));
    QHeaderView *tytuly = dbgArkusz->horizontalHeader();
    for (int i = 0; i < int(std::size(KolumnyArkusza)); ++i) {
        const int c = arkusz->fieldIndex(QLatin1String(KolumnyArkusza[i].pole));
        // moveSection takes visual positions, and earlier rounds have already shifted sections, so
        // the present place of c is looked up each time. Positions 0 to i - 1 are not disturbed,
        // as c comes from further right. Logical indexes do not change, so they still match the
        // query's columns. A field the query lacks is skipped.
        if (c >= 0)
            tytuly->moveSection(tytuly->visualIndex(c), i);
    }
    pogrubTytul(m_arkusz->PoleSortu());
    dbgArkusz->resizeColumnsToContents();
    // Titles whole even in bold, the sort mark beside them.
    QFont gruby = tytuly->font();
    gruby.setBold(true);
    const QFontMetrics miara(gruby);
    for (int c = 0; c < arkusz->columnCount(); ++c)
        if (!dbgArkusz->isColumnHidden(c))
            tytuly->resizeSection(c, std::max(tytuly->sectionSize(c),
                                              miara.horizontalAdvance(dbgArkusz->model()->headerData(c, Qt::Horizontal).toString()) + 24));
    ustawPrzyciski(m_arkusz->Otwarty());
    dbgArkusz->setFocus();
    tmZegar->start();
}

void TfrmRemanentNonStopArkusz::closeEvent(QCloseEvent *event)
{
    tmZegar->stop();
    TfVxlForm::closeEvent(event);
}

// While closed, the four buttons that change the stocktaking are hidden as well as disabled; the
// report and close buttons are not touched.
void TfrmRemanentNonStopArkusz::ustawPrzyciski(bool otwarty)
{
    for (QPushButton *b : {btnZatwierdz, btnUstawStany, btnWyzeruj, btnPoczekalnia}) {
        b->setEnabled(otwarty);
        b->setVisible(otwarty);
    }
}

void TfrmRemanentNonStopArkusz::pogrubTytul(const QString &pole)
{
    // The cast relies on the constructor having given the grid a TKolumnyArkusza; putting another
    // proxy on top would break it.
    static_cast<TKolumnyArkusza *>(dbgArkusz->model())->pogrub(pole);
}

void TfrmRemanentNonStopArkusz::KliknietoKomorke(int wiersz)
{
    if (!m_arkusz->Otwarty() || !EdycjaPozycji)
        return;
    m_rem.oqRemStanPoliczonyEwid()->setCurrentRow(wiersz);
    // w is a copy of the row. The dialog runs its own event loop in which the timer can requery
    // the sheet, and the count still goes to the row that was clicked.
    const std::optional<TWierszArkusza> w = m_arkusz->BiezacyWiersz();
    if (!w)
        return;
    Currency ilosc = w->StanPoliczony, zak = w->CenaZak, sprz = w->CenaSprz;
    if (EdycjaPozycji(*w, ilosc, zak, sprz))
        m_arkusz->ZapiszLiczenie(*w, ilosc, zak, sprz);
}

void TfrmRemanentNonStopArkusz::KliknietoTytul(int kolumna)
{
    // The number is a logical column, so it fits the query even though showEvent moved the
    // sections. The name comes from the query because the grid's model would answer with the
    // title. The bold mark moves only if the column sorts.
    const QString pole = m_rem.oqRemStanPoliczonyEwid()->headerData(kolumna, Qt::Horizontal).toString();
    if (m_arkusz->Sortuj(pole))
        pogrubTytul(pole);
}

int TWidokiRemanentuOkna::WybierzRemanent(TRem &rem, qint32 &wybrany)
{
    TfrmWyborRemanent f(rem, m_parent);
    const int wynik = f.exec();
    wybrany = f.Wybrany();
    // A dialog dismissed with Escape answers 0. It is mapped to mrZamknij because RemanentNonStop
    // would take 0 as no choice and show the list again.
    return wynik == 0 ? mrZamknij : wynik;
}

int TWidokiRemanentuOkna::WybierzGrupe(TRem &rem, qint32 &grupa)
{
    TfrmWyborGrupy f(rem, m_parent);
    const int wynik = f.exec();
    grupa = f.Grupa();
    // Any result other than mrOK counts as a cancel, so a dismissed chooser cannot pass on a
    // group.
    return wynik == mrOK ? mrOK : mrAnuluj;
}

int TWidokiRemanentuOkna::PokazArkusz(TRem &rem, bool)
{
    TfrmRemanentNonStopArkusz f(rem, m_env, m_parent);
    const TRemanentNonStopSrodowisko env = m_env;
    // The settings are put together at each click, so the user ID is the one valid at that moment.
    // The dialog gets the sheet's own Proc, which makes an export lock this sheet.
    f.PokazPoczekalnie = [env](TfrmRemanentNonStopArkusz &a) {
        TPoczekalniaSrodowisko p;
        p.UzytkownikID = env.UzytkownikID ? env.UzytkownikID() : 0;
        p.WorkstationID = env.WorkstationID;
        p.WorkstationName = env.WorkstationName;
        p.Szerokosci = env.Czytnik;
        p.Zegar = env.Zegar;
        TfrmPoczekalnia d(a.Arkusz().Rem(), a.Arkusz().Proc(), p, &a);
        d.exec();
    };
    f.PokazRaport = [](TfrmRemanentNonStopArkusz &a) {
        TRem &r = a.Arkusz().Rem();
        TBilansRemanentu bilans;
        if (!CzytajBilansRemanentu(r, r.ArkuszSpisowy_RemanentID(), bilans)) {
            prompt().message(&a, Prompt::Critical, S("Błąd"), S("Nie można odczytać bilansu remanentu."), Prompt::Ok);
            return;
        }
        TVxlReport raport;
        // Errors are caught here so that the release of the report's variables below runs after a
        // failure too. If the balance cannot be read, the function returns before a report exists.
        try {
            PrzygotujBilansRemanentu(raport, bilans);
            if (!raport.ShowPreview())
                prompt().message(&a, Prompt::Critical, S("Błąd"), raport.LastError(), Prompt::Ok);
        } catch (const std::exception &e) {
            prompt().message(&a, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        }
        sales::ZwolnijZmienneRaportu(raport);
    };
    // Called after both hooks are set and just before the modal run, so it can replace them or act
    // on the finished window.
    if (Przygotuj)
        Przygotuj(f);
    return f.exec();
}

} // namespace vask::warehouse
