/*
 * Shows the positions of one invoice and their VAT summary as a view over the data object it is
 * given, which holds the rows and the number of the current one. A change goes from a button
 * handler to the data object and comes back through odswiez, which rebuilds both grids, and
 * odswiezSumy, which rewrites the totals line. The selected grid row is passed on as the data
 * object's current row, except while m_odswieza marks a rebuild. Nothing is stored until zatwierdz
 * asks the data object to save. EdytujFakture must load the data first, because the constructor
 * already draws it.
 */
#include "sales/ui/fedycjafakturyuslugowej.h"

#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "sales/obliczenia.h"
#include "sales/ui/fedycjapozfakturyuslugowej.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::sales {

namespace {

// Prices, percentages and sums go through this one with two decimals; quantities go through ilosc
// with four.
QString kwota(Currency v) { return FormatFloatSep(S(",0.00"), QLatin1Char(','), v); }
QString ilosc(Currency v) { return FormatFloatSep(S(",0.0000"), QLatin1Char(','), v); }

// A cell carries display text only. Values are not read back from the grids; the row number is
// what links a grid row to its position.
QStandardItem *komorka(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

QTableView *siatka(QStandardItemModel *model, QWidget *parent)
{
    auto *v = new QTableView(parent);
    // setModel gives the view a new selection model, so it has to come before the constructor asks
    // for selectionModel() to connect to it.
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    return v;
}

} // namespace

// The window keeps a reference to dm, not a copy, so the caller's object must outlive it.
TfEdycjaFakturyUslugowej::TfEdycjaFakturyUslugowej(TEdycjaFakturyUslugowej &dm, QSqlDatabase session,
                                                   QWidget *parent)
    : QDialog(parent), m_dm(dm), m_db(std::move(session))
{
    setWindowTitle(S("Edycja faktury usługowej"));
    mPozycje = new QStandardItemModel(0, 10, this);
    mPozycje->setHorizontalHeaderLabels({S("Aktywny"), S("Lp."), S("Nazwa pozycji towarowej"), S("Cena po rabacie"),
                                         S("Ilość"), S("VAT Symbol"), S("VAT %"), S("Cena przed rabatem"), S("Rabat"),
                                         S("Typ rabatu")});
    mStawki = new QStandardItemModel(0, 5, this);
    mStawki->setHorizontalHeaderLabels({S("VAT Symbol"), S("VAT %"), S("Brutto"), S("VAT"), S("Netto")});
    grPozycje = siatka(mPozycje, this);
    grStawki = siatka(mStawki, this);
    // The line shows the totals from the first change on.
    lSumy = new QLabel(S("Razem brutto : %1 zł   Razem VAT : %2 zł   Razem netto : %3 zł")
                           .arg(kwota(Currency()), kwota(Currency()), kwota(Currency())),
                       this);
    bNowy = new QPushButton(S("&Nowy"), this);
    bEdytuj = new QPushButton(S("&Edytuj"), this);
    bUsun = new QPushButton(S("&Usuń"), this);
    bPrzywroc = new QPushButton(S("&Przywróć"), this);
    bZatwierdz = new QPushButton(S("&Zatwierdź"), this);
    bAnuluj = new QPushButton(S("&Anuluj"), this);

    auto *pozycje = new QVBoxLayout;
    pozycje->addWidget(new QLabel(S("Pozycje"), this));
    // Stretch 3 against 1: spare height is shared so that the positions grow three times as fast
    // as the VAT summary.
    pozycje->addWidget(grPozycje, 3);
    pozycje->addWidget(new QLabel(S("Stawki VAT"), this));
    pozycje->addWidget(grStawki, 1);
    pozycje->addWidget(lSumy);
    auto *edycja = new QVBoxLayout;
    for (QPushButton *b : {bNowy, bEdytuj, bUsun, bPrzywroc})
        edycja->addWidget(b);
    edycja->addStretch();
    auto *gora = new QHBoxLayout;
    gora->addLayout(pozycje, 1);
    gora->addLayout(edycja);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bZatwierdz);
    dol->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(gora);
    main->addLayout(dol);

    // A replacement has to answer a QDialog result code as well, because PokazEdycjePozycji stores
    // the row on Accepted alone.
    UruchomEdytor = [](TfEdycjaPozFakturyUslugowej &f) { return f.exec(); };

    connect(grPozycje->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfEdycjaFakturyUslugowej::biezacyZmieniony);
    connect(bNowy, &QPushButton::clicked, this, &TfEdycjaFakturyUslugowej::nowy);
    connect(bEdytuj, &QPushButton::clicked, this, &TfEdycjaFakturyUslugowej::edytuj);
    // Both buttons lead to one slot, which takes the direction from the state of the current row
    // and not from the button pressed.
    connect(bUsun, &QPushButton::clicked, this, &TfEdycjaFakturyUslugowej::usunPrzywroc);
    connect(bPrzywroc, &QPushButton::clicked, this, &TfEdycjaFakturyUslugowej::usunPrzywroc);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEdycjaFakturyUslugowej::zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it needs the models, the grids and the buttons, whose state it sets
    // through ustawPrzyciski.
    odswiez();
}

void TfEdycjaFakturyUslugowej::informacja(const QString &text)
{
    prompt().message(this, Prompt::Information, S("Informacja"), text, Prompt::Ok);
}

// Rebuilds both grids from the data object and puts the selection back on its current row. The
// totals line is left alone; callers run odswiezSumy for it.
void TfEdycjaFakturyUslugowej::odswiez()
{
    // Removing and adding rows can move the grid's current index. Without this flag
    // biezacyZmieniony would write those passing values into the data object and the row to return
    // to would be lost.
    m_odswieza = true;
    // Removing the rows keeps the column headers, which clear() would drop as well.
    mPozycje->removeRows(0, mPozycje->rowCount());
    // Rows are added in the order of vtPozycje, so grid row 2 is vtPozycje().at(2). A position
    // marked for removal stays in the grid under "Do usunięcia", which keeps the numbering equal
    // and lets it be restored. Sorting the model would break this link.
    for (const TPozFakturyUslugowej &p : m_dm.vtPozycje())
        mPozycje->appendRow({komorka(p.Aktywny ? S("Aktywny") : S("Do usunięcia")), komorka(QString::number(p.Lp)),
                             komorka(p.PozTowNazwa), komorka(kwota(p.CenaJed)), komorka(ilosc(p.Ilosc)),
                             komorka(VATSymbolTekst(p.VATSymbol)), komorka(kwota(p.VATProcent)),
                             komorka(kwota(p.CenaJedPrzedRabatem)), komorka(kwota(p.Rabat)),
                             komorka(p.RabatTyp == 1 ? S("%") : S("zł/jm."))});
    mStawki->removeRows(0, mStawki->rowCount());
    for (const TStawkaVATFaktury &s : m_dm.vtStawkiVAT())
        mStawki->appendRow({komorka(VATSymbolTekst(s.VATSymbol)), komorka(kwota(s.VATProcent)), komorka(kwota(s.Brutto)),
                            komorka(kwota(s.VAT)), komorka(kwota(s.Netto))});
    // A current row of -1 means that none is chosen, and then no selection is set.
    if (m_dm.Biezacy() >= 0)
        grPozycje->setCurrentIndex(mPozycje->index(m_dm.Biezacy(), 0));
    m_odswieza = false;
    // Called here directly, since biezacyZmieniony returned early during the rebuild and the
    // current row may have changed its state.
    ustawPrzyciski();
}

void TfEdycjaFakturyUslugowej::odswiezSumy()
{
    lSumy->setText(m_dm.LiniaSum());
}

void TfEdycjaFakturyUslugowej::biezacyZmieniony()
{
    if (m_odswieza)
        return;
    const QModelIndex i = grPozycje->currentIndex();
    // An empty selection is stored as -1, the value that the handlers and ustawPrzyciski read as
    // no row.
    m_dm.SetBiezacy(i.isValid() ? i.row() : -1);
    ustawPrzyciski();
}

// Shows at most one of the two buttons: an active row offers "&Usuń", a removed one "&Przywróć",
// and without a row both are hidden and editing is disabled.
void TfEdycjaFakturyUslugowej::ustawPrzyciski()
{
    const int b = m_dm.Biezacy();
    // The range is checked before at() is used; the current row can be -1, or past the end of a
    // shorter list.
    const bool jest = b >= 0 && b < m_dm.vtPozycje().size();
    const bool aktywny = jest && m_dm.vtPozycje().at(b).Aktywny;
    bUsun->setVisible(jest && aktywny);
    bPrzywroc->setVisible(jest && !aktywny);
    bEdytuj->setEnabled(jest);
}

// With Insert false the current row must exist, which edytuj checks before calling. Rejected is
// also the answer when the data object refuses the values, so Accepted means that the row was
// stored and the grids were redrawn.
int TfEdycjaFakturyUslugowej::PokazEdycjePozycji(bool Insert)
{
    TfEdycjaPozFakturyUslugowej f(m_db, this);
    if (!Insert) {
        const TPozFakturyUslugowej &p = m_dm.vtPozycje().at(m_dm.Biezacy());
        // The name and the price after discount are not copied: the editor reads the name from the
        // database by PozTowID and works out the price itself.
        TDanePozUslugi d;
        d.PozTowID = p.PozTowID;
        d.VATSymbol = p.VATSymbol;
        d.DecNum = p.DecNum;
        d.Ilosc = p.Ilosc;
        d.CenaJedPrzedRabatem = p.CenaJedPrzedRabatem;
        d.Rabat = p.Rabat;
        d.RabatTyp = p.RabatTyp;
        f.Wypelnij(d);
    } else {
        // The values are given by position, so this list depends on the field order of
        // TDanePozUslugi.
        f.Wypelnij(TDanePozUslugi{0, 1, {}, {}, {}, 0, {}, {}, 0});
    }
    const int wynik = UruchomEdytor(f);
    // Covers a cancelled editor and one confirmed without changes, which also closes as rejected.
    // The data object stays as it was.
    if (wynik != QDialog::Accepted)
        return wynik;
    const TDanePozUslugi d = f.Dane();
    const bool ok = Insert ? m_dm.ZapiszNowaPozycje(d) : m_dm.ZapiszEdycjePozycji(d);
    if (!ok) {
        informacja(m_dm.Blad());
        return QDialog::Rejected;
    }
    // Only the grids are brought up to date; a caller that needs the totals line runs odswiezSumy
    // after an Accepted answer, as nowy and edytuj do.
    odswiez();
    return wynik;
}

void TfEdycjaFakturyUslugowej::nowy()
{
    if (PokazEdycjePozycji(true) == QDialog::Accepted)
        odswiezSumy();
}

void TfEdycjaFakturyUslugowej::edytuj()
{
    // The range test comes before IsUsluga, which is given no row number and so depends on the
    // data object's current one.
    if (m_dm.Biezacy() < 0 || m_dm.Biezacy() >= m_dm.vtPozycje().size())
        return;
    if (!m_dm.IsUsluga()) {
        informacja(S("Pozycja nie dotyczy usługi. Edycja nie jest możliwa !"));
        return;
    }
    if (PokazEdycjePozycji(false) == QDialog::Accepted)
        odswiezSumy();
}

void TfEdycjaFakturyUslugowej::usunPrzywroc()
{
    const int b = m_dm.Biezacy();
    if (b < 0 || b >= m_dm.vtPozycje().size())
        return;
    // Read before the change, as it picks the wording of the refusal and of the question.
    const bool usun = m_dm.vtPozycje().at(b).Aktywny;
    if (!m_dm.IsUsluga()) {
        informacja(usun ? S("Pozycja nie dotyczy usługi. Usunięcie nie jest możliwe !")
                        : S("Pozycja nie dotyczy usługi. Przywrócenie nie jest możliwe !"));
        return;
    }
    if (prompt().message(this, Prompt::Question, S("Pytanie"),
                         usun ? S("Czy chcesz usunąć pozycję?") : S("Czy chcesz przywrócić pozycję?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // No direction is passed. It is called only after a Yes; any other answer has already returned
    // and left the row alone.
    m_dm.UsunPrzywrocPoz();
    odswiez();
    odswiezSumy();
}

void TfEdycjaFakturyUslugowej::zatwierdz()
{
    // Only Zapisano closes the window as accepted. Any other result shows the text of Blad(),
    // which is read straight after the attempt.
    const TWynikZapisuFaktury w = m_dm.ZapiszFakture();
    if (w == TWynikZapisuFaktury::Zapisano) {
        accept();
        return;
    }
    // Refused or rolled back: the edits are still here to correct or cancel.
    prompt().message(this, Prompt::Critical, QString(), m_dm.Blad(), Prompt::Ok);
}

int EdytujFakture(QSqlDatabase session, qint32 aID, QWidget *parent)
{
    // Declared before the window and therefore destroyed after it, as the window's reference
    // requires.
    TEdycjaFakturyUslugowej dm(session);
    if (!dm.Wczytaj(aID)) {
        prompt().message(parent, Prompt::Critical, QString(), dm.Blad(), Prompt::Ok);
        return QDialog::Rejected;
    }
    TfEdycjaFakturyUslugowej f(dm, session, parent);
    return f.exec();
}

} // namespace vask::sales
