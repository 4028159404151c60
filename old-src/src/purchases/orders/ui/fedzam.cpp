/*
 * Shows an order or demand in two windows: a goods list with the lines of the order below it, and
 * a dialog for one line. TfEdZam gets its module through SetControl, fills both tables, and passes
 * adding, editing, removing and closing to that module. After such a change it reads the lines
 * again, because its row vectors must match the table rows index for index. The line dialog keeps
 * quantity and days of stock in step through TEdPozZamLogika, and writes price and date there only
 * on confirmation. Closing goes through zamknij, which asks the module first and keeps the window
 * open when the answer is no or an exception comes.
 */
#include "purchases/orders/ui/fedzam.h"

#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/records/dataczas.h"
#include "db/sql/sqlquery.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "sales/zamowienie.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

// The mask is plain ASCII text and is turned into a QString here, so callers can pass a literal.
// The line prices use the default, the selling price in the goods list "0.00" and the sales figure
// "0".
QString kwotaZam(Currency c, const char *maska = ",0.00")
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

// Slots end here instead of letting an exception run into the Qt event loop, which does not
// support that. The text of the exception is read as UTF-8.
void bladEdytora(QWidget *w, const std::exception &e)
{
    prompt().message(w, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
}

} // namespace

// ------------------------------------------------------------ line editor

TFEdPozZam::TFEdPozZam(TEdPozZamLogika &logika, bool dataWidoczna, QWidget *parent)
    : QDialog(parent), m_logika(logika)
{
    // The logic is held by reference, so it must outlive the dialog; the caller also reads the
    // accepted values from it.
    setWindowTitle(QStringLiteral("Pozycja zamówienia"));
    auto *l = new QVBoxLayout(this);
    lNazwa = new QLabel(this);
    QFont f = lNazwa->font();
    f.setBold(true);
    lNazwa->setFont(f);
    l->addWidget(lNazwa);
    auto *form = new QFormLayout;
    lJedZak = new QLabel(this);
    lEAN = new QLabel(this);
    lZamowiono = new QLabel(this);
    form->addRow(QStringLiteral("Jednostka zakupu:"), lJedZak);
    form->addRow(QStringLiteral("Kod kreskowy:"), lEAN);
    form->addRow(QStringLiteral("Już zamówiono:"), lZamowiono);
    eIlosc = new TNumericEdit(this);
    eCena = new TNumericEdit(this);
    // The price has a fixed two decimals. The quantity gets its number of decimals in Pokaz, since
    // that depends on the goods item.
    eCena->setDecimals(2);
    auto *lIl = new QLabel(QStringLiteral("Zamawiana &Ilość"), this);
    lIl->setBuddy(eIlosc);
    auto *lCe = new QLabel(QStringLiteral("&Cena zakupu"), this);
    lCe->setBuddy(eCena);
    form->addRow(lIl, eIlosc);
    form->addRow(lCe, eCena);
    dDostawa = new QDateEdit(this);
    dDostawa->setCalendarPopup(true);
    dDostawa->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto *lDa = new QLabel(QStringLiteral("&Data dostawy"), this);
    lDa->setBuddy(dDostawa);
    form->addRow(lDa, dDostawa);
    // The label and the field are hidden together. A hidden date field still holds the date from
    // Pokaz, and Zatwierdz writes it back like a visible one.
    lDa->setVisible(dataWidoczna);
    dDostawa->setVisible(dataWidoczna);
    l->addLayout(form);

    auto *gb = new QGroupBox(QStringLiteral("Propozycja ilości"), this);
    auto *g = new QFormLayout(gb);
    eDni = new TNumericEdit(gb);
    eDni->setDecimals(2);
    g->addRow(QStringLiteral("Ilość dni do następnej dostawy"), eDni);
    sOkres = new QSpinBox(gb);
    sOkres->setRange(1, 999);
    lOkres = new QLabel(gb);
    lSprzedaz = new QLabel(gb);
    g->addRow(QStringLiteral("Okres sprzedaży (dni)"), sOkres);
    g->addRow(lOkres, lSprzedaz);
    auto *uwaga = new QLabel(QStringLiteral("uwaga - opcja nie\r\nuwzględnia już\r\nzamówionych ilości."), gb);
    // The text has CR LF line ends; only the LF is kept, which is enough for the label to break
    // the line.
    uwaga->setText(uwaga->text().remove(QLatin1Char('\r')));
    g->addRow(uwaga);
    l->addWidget(gb);

    auto *p = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);
    p->addStretch();
    p->addWidget(bZatwierdz);
    p->addWidget(bAnuluj);
    l->addLayout(p);

    connect(bZatwierdz, &QPushButton::clicked, this, &TFEdPozZam::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Typed by the user only: what the other field shows is set without
    // coming back.
    connect(eDni, &QLineEdit::textChanged, this, [this] {
        // Writing one field fires its textChanged as well. Without this flag, typing days would
        // set the quantity, whose handler would work out the days again and overwrite the text
        // being typed.
        if (m_pokazuje)
            return;
        m_logika.ZmienDniZapasu(eDni->AsCurrency());
        // Set only around the write to the other field, and put back when the lambda ends, also
        // when an exception leaves it.
        const QScopedValueRollback<bool> r(m_pokazuje, true);
        eIlosc->setAsCurrency(m_logika.Ilosc());
    });
    connect(eIlosc, &QLineEdit::textChanged, this, [this] {
        if (m_pokazuje)
            return;
        m_logika.ZmienIlosc(eIlosc->AsCurrency());
        const QScopedValueRollback<bool> r(m_pokazuje, true);
        eDni->setAsCurrency(m_logika.DniZapasu());
    });
    connect(sOkres, &QSpinBox::valueChanged, this, [this](int v) {
        // Nothing to work out again when the box shows the period the logic already has.
        if (v == m_logika.Okres())
            return;
        try {
            m_logika.ZmienOkres(v);
        } catch (const std::exception &e) {
            bladEdytora(this, e);
        }
        // Runs after success and after failure alike: the new period brings a new proposal, and
        // after an error the box goes back to the period the logic holds.
        Pokaz();
    });
    Pokaz();
}

// Copies the whole state of the logic into the fields. The constructor calls it last, with the
// signals already connected, so the writes here must not be taken for typing.
void TFEdPozZam::Pokaz()
{
    // The rollback restores the earlier value rather than plain false, so a call made while the
    // flag is already set does not clear it too soon.
    const QScopedValueRollback<bool> r(m_pokazuje, true);
    lNazwa->setText(m_logika.Nazwa());
    lJedZak->setText(m_logika.JedZak());
    lEAN->setText(m_logika.EAN());
    lZamowiono->setText(numtext::formatQuantity(m_logika.Zamowiono()));
    // The decimals are set before the quantity is written, so the field already has the precision
    // of this item when the value arrives.
    eIlosc->setDecimals(m_logika.Decymalne());
    eIlosc->setAsCurrency(m_logika.Ilosc());
    eCena->setAsCurrency(m_logika.CenaZl());
    eDni->setAsCurrency(m_logika.DniZapasu());
    // The handler of the period does not look at m_pokazuje, so its signal is blocked instead. It
    // matters when the box clamps the value: a period of 1200 would show as 999, differ from the
    // logic and start a new calculation from inside this refresh.
    const QSignalBlocker b(sOkres);
    sOkres->setValue(m_logika.Okres());
    lOkres->setText(m_logika.OpisOkresu());
    // Zero and negative sales both show as a plain 0.
    lSprzedaz->setText(m_logika.Sprzedaz() > Currency() ? kwotaZam(m_logika.Sprzedaz(), "0") : QStringLiteral("0"));
    // The minimum goes in before the date, because the field pulls an earlier date up to its
    // minimum. The other way round, the date would first be held against the limit left from the
    // previous refresh.
    dDostawa->setMinimumDate(m_logika.MinData());
    dDostawa->setDate(m_logika.Data());
    dDostawa->setReadOnly(!m_logika.DataEdytowalna());
}

// The quantity is what counts here; the days are not sent, as their handler has already turned
// them into a quantity. The logic must have all three values before accept, since the caller goes
// on as soon as the dialog ends.
void TFEdPozZam::Zatwierdz()
{
    m_logika.ZmienIlosc(eIlosc->AsCurrency());
    m_logika.ZmienCene(eCena->AsCurrency());
    m_logika.ZmienDate(dDostawa->date());
    accept();
}

// ------------------------------------------------------------ editor

TfEdZam::TfEdZam(const QSqlDatabase &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Edycja Zamówienia"));
    // The window is destroyed once a close is accepted, so a pointer to it must not be used after
    // that. A refused close leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 700);
    auto *l = new QVBoxLayout(this);
    lNaglowek = new QLabel(this);
    QFont f = lNaglowek->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lNaglowek->setFont(f);
    l->addWidget(lNaglowek);

    auto *gora = new QSplitter(Qt::Horizontal, this);
    frmTowary = new goods::TfrmPozTowTree(gora);
    // The tree gets its database here but is opened only in SetControl, when the order is known.
    frmTowary->SetSession(m_db);
    gora->addWidget(frmTowary);
    auto *prawa = new QWidget(gora);
    auto *pl = new QVBoxLayout(prawa);
    pl->setContentsMargins(0, 0, 0, 0);
    auto *filtry = new QHBoxLayout;
    cbTylkoDostawcy = new QCheckBox(QStringLiteral("Tylko towary dostawcy"), prawa);
    cbPonizejMin = new QCheckBox(QStringLiteral("Poniżej stanu minimalnego"), prawa);
    filtry->addWidget(cbTylkoDostawcy);
    filtry->addWidget(cbPonizejMin);
    filtry->addStretch();
    filtry->addWidget(new QLabel(QStringLiteral("Wyszukiwanie wg."), prawa));
    rbNazwy = new QRadioButton(QStringLiteral("Nazwy"), prawa);
    rbIndeksu = new QRadioButton(QStringLiteral("Ind tow."), prawa);
    rbNazwy->setChecked(true);
    eSzukaj = new QLineEdit(prawa);
    filtry->addWidget(rbNazwy);
    filtry->addWidget(rbIndeksu);
    filtry->addWidget(eSzukaj);
    pl->addLayout(filtry);
    grTowary = SiatkaWierszy(prawa, {QStringLiteral("*"), QStringLiteral("Nazwa"), QStringLiteral("Ind Tow."),
                                     QStringLiteral("Cena sprz."), QStringLiteral("Jed. zak."), QStringLiteral("Jed. sprz."),
                                     QStringLiteral("Stan akt."), QStringLiteral("Max "), QStringLiteral("Min"),
                                     QStringLiteral("Il. zam."), QStringLiteral("Kod dostawcy")});
    pl->addWidget(grTowary);
    gora->addWidget(prawa);
    gora->setStretchFactor(1, 3);
    l->addWidget(gora, 3);

    l->addWidget(new QLabel(QStringLiteral("Pozycje zamówienia"), this));
    grPozycje = SiatkaWierszy(this, {QStringLiteral("Nazwa"), QStringLiteral("Ilość"), QStringLiteral("Cena zak."),
                                     QStringLiteral("Jed. zak."), QStringLiteral("Data realizacji"),
                                     QStringLiteral("Kod dostawcy")});
    grPozycje->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grPozycje, 2);

    auto *p = new QHBoxLayout;
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    for (QPushButton *b : {bNowy, bEdycja, bUsun})
        p->addWidget(b);
    p->addStretch();
    p->addWidget(bAnuluj);
    p->addWidget(bZatwierdz);
    l->addLayout(p);

    connect(bNowy, &QPushButton::clicked, this, &TfEdZam::Nowy);
    // The row and column of the signal are dropped; Nowy takes the current row, which the double
    // click has just set. The same holds for Edycja on the lines.
    connect(grTowary, &QTableWidget::cellDoubleClicked, this, &TfEdZam::Nowy);
    connect(bEdycja, &QPushButton::clicked, this, &TfEdZam::Edycja);
    connect(grPozycje, &QTableWidget::cellDoubleClicked, this, &TfEdZam::Edycja);
    connect(bUsun, &QPushButton::clicked, this, &TfEdZam::Usun);
    connect(bAnuluj, &QPushButton::clicked, this, &TfEdZam::Anuluj);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEdZam::Zatwierdz);
    connect(cbTylkoDostawcy, &QCheckBox::toggled, this, &TfEdZam::OdswiezTowary);
    connect(cbPonizejMin, &QCheckBox::toggled, this, &TfEdZam::OdswiezTowary);
    connect(frmTowary, &goods::TfrmPozTowTree::SelectionChanged, this, &TfEdZam::OdswiezTowary);
    connect(eSzukaj, &QLineEdit::textChanged, this, &TfEdZam::szukaj);
    // A change of the search column empties the search text, as it was typed for the other column.
    // Both buttons fire toggled, so clear runs twice, and szukaj ignores the empty text.
    for (QRadioButton *r : {rbNazwy, rbIndeksu})
        connect(r, &QRadioButton::toggled, eSzukaj, &QLineEdit::clear);
}

// The module is borrowed, not owned, and may be null: the header is then empty, the cancel button
// hidden and the lines table empty. The pointer must be stored before the refreshes, since both of
// them take the order from it.
void TfEdZam::SetControl(TModZamowienie *modul)
{
    m_modul = modul;
    sales::TeZamowienie *z = modul ? modul->Zamowienie() : nullptr;
    lNaglowek->setText(modul ? modul->NaglowekEdytora() : QString());
    // A demand is not given up: its editing ends by issuing it.
    bAnuluj->setVisible(z && z->Rec->KontrahentID != 0);
    // Opened before the first refresh, because OdswiezTowary reads the chosen group and department
    // from the tree.
    frmTowary->Open();
    OdswiezTowary();
    OdswiezPozycje();
}

// Builds the filter afresh from the order, the two check boxes and the tree, then loads the list
// again. Without an order the supplier in the filter is 0.
void TfEdZam::OdswiezTowary()
{
    sales::TeZamowienie *z = m_modul ? m_modul->Zamowienie() : nullptr;
    TFiltrTowarow f;
    f.DostawcaID = z ? z->Rec->KontrahentID : 0;
    f.TylkoDostawcy = cbTylkoDostawcy->isChecked();
    f.PonizejMinimum = cbPonizejMin->isChecked();
    f.GrupaID = frmTowary->GetGrupaID();
    f.DzialID = frmTowary->GetDzialID();
    try {
        m_towary = TowaryZamowienia(m_db, f);
    } catch (const std::exception &e) {
        // The table is then emptied too. Old entries must not stay behind, because TowarID finds
        // the goods by row number in this vector.
        m_towary.clear();
        bladEdytora(this, e);
    }
    // Keeps the table from sending signals while its rows are only partly filled.
    const QSignalBlocker blok(grTowary);
    grTowary->setRowCount(int(m_towary.size()));
    for (int r = 0; r < int(m_towary.size()); ++r) {
        const TTowarZamowienia &t = m_towary[size_t(r)];
        grTowary->setItem(r, 0, KomorkaSiatki(t.PonizejMin ? QStringLiteral("X") : QString()));
        grTowary->setItem(r, 1, KomorkaSiatki(t.Nazwa));
        grTowary->setItem(r, 2, KomorkaSiatki(t.Indeks));
        grTowary->setItem(r, 3, KomorkaSiatki(kwotaZam(t.CenaSprz, "0.00"), true));
        grTowary->setItem(r, 4, KomorkaSiatki(t.JedZak));
        grTowary->setItem(r, 5, KomorkaSiatki(t.JedSprz));
        grTowary->setItem(r, 6, KomorkaSiatki(numtext::formatQuantity(t.Stan), true));
        grTowary->setItem(r, 7, KomorkaSiatki(numtext::formatQuantity(t.StanMax), true));
        grTowary->setItem(r, 8, KomorkaSiatki(numtext::formatQuantity(t.StanMin), true));
        grTowary->setItem(r, 9, KomorkaSiatki(numtext::formatQuantity(t.Zamowiono), true));
        grTowary->setItem(r, 10, KomorkaSiatki(t.KodDost));
    }
    // The first row becomes current after each reload, whichever was current before; with an empty
    // list the row is -1 and nothing is current.
    grTowary->setCurrentCell(m_towary.empty() ? -1 : 0, 1);
    grTowary->resizeColumnsToContents();
}

// Moves to the first row whose name or index starts with the text, in list order and ignoring
// case. With the rows Chleb, Mleko 2 and Mleko 3, typing "ml" goes to the second row. When nothing
// matches, the current row stays.
void TfEdZam::szukaj(const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    const bool wgNazwy = rbNazwy->isChecked();
    for (int r = 0; r < int(m_towary.size()); ++r) {
        const QString &w = wgNazwy ? m_towary[size_t(r)].Nazwa : m_towary[size_t(r)].Indeks;
        if (w.startsWith(tekst, Qt::CaseInsensitive)) {
            grTowary->setCurrentCell(r, 1);
            return;
        }
    }
}

// The vector holds pointers to lines owned elsewhere, so it has to be filled again after anything
// that may add or remove a line. Rows and vector entries share their index, which Pozycja relies
// on.
void TfEdZam::OdswiezPozycje()
{
    sales::TeZamowienie *z = m_modul ? m_modul->Zamowienie() : nullptr;
    m_pozycje = z ? z->Pozycje() : std::vector<sales::TePozZamowienia *>{};
    grPozycje->setRowCount(int(m_pozycje.size()));
    // Prepared once and run for each line with its own id. The left joins keep the goods row when
    // it has no purchase unit or is not on the list of this supplier; the unit or code is then
    // empty.
    db::SqlQuery q(m_db, QStringLiteral("select p.nazwa, m.nazwaskr, d.koddost from poztow p left join miary m on m.id = "
                                        "p.jednzakupuid left join pt2dostawcy d on d.poztowid = p.id and d.kontrahid = :k "
                                        "where p.id = :id"));
    for (int r = 0; r < int(m_pozycje.size()); ++r) {
        const db::TRecPozZam &p = *m_pozycje[size_t(r)]->Rec;
        QString nazwa, jed, kod;
        try {
            // z is not null here: without an order the vector is empty and the loop does not run.
            q.bind(QStringLiteral(":k"), z->Rec->KontrahentID).bind(QStringLiteral(":id"), p.PozTowID);
            q.run();
            if (q.next()) {
                nazwa = q.text(QStringLiteral("nazwa"));
                jed = q.text(QStringLiteral("nazwaskr"));
                kod = q.text(QStringLiteral("koddost"));
            }
        } catch (const std::exception &e) {
            bladEdytora(this, e);
            // Stops at the first failed query, so a broken connection gives one message and not
            // one for each line.
            break;
        }
        grPozycje->setItem(r, 0, KomorkaSiatki(nazwa));
        grPozycje->setItem(r, 1, KomorkaSiatki(numtext::formatQuantity(p.Ilosc), true));
        // The record keeps the price in hundredths, so it is converted before it is formatted.
        grPozycje->setItem(r, 2, KomorkaSiatki(kwotaZam(p.Cena.hundredthsToValue()), true));
        grPozycje->setItem(r, 3, KomorkaSiatki(jed));
        // A line without a date gets an empty cell; the conversion is not tried on an empty text.
        grPozycje->setItem(r, 4, KomorkaSiatki(p.DataReal.isEmpty() ? QString()
                                                                     : db::DataToDateTime(p.DataReal).date().toString(
                                                                           QStringLiteral("yyyy-MM-dd"))));
        grPozycje->setItem(r, 5, KomorkaSiatki(kod));
    }
    grPozycje->resizeColumnsToContents();
}

// Gives 0 when no row is current. The upper bound also covers a table and a vector of different
// length.
qint32 TfEdZam::TowarID() const
{
    const int r = grTowary->currentRow();
    return r >= 0 && r < int(m_towary.size()) ? m_towary[size_t(r)].ID : 0;
}

// Gives null when no line is current; Edycja and Usun hand that on to the module as it is.
sales::TePozZamowienia *TfEdZam::Pozycja() const
{
    const int r = grPozycje->currentRow();
    return r >= 0 && r < int(m_pozycje.size()) ? m_pozycje[size_t(r)] : nullptr;
}

void TfEdZam::Nowy()
{
    if (!m_modul)
        return;
    try {
        // The goods are loaded again only when the module reports an addition, as that moves the
        // current row back to the top. The lines below are read again in any case, after an
        // exception too.
        if (m_modul->DodajTowar(TowarID()))
            OdswiezTowary();
    } catch (const std::exception &e) {
        bladEdytora(this, e);
    }
    OdswiezPozycje();
}

void TfEdZam::Edycja()
{
    if (!m_modul)
        return;
    try {
        m_modul->EdytujPozycje(Pozycja());
    } catch (const std::exception &e) {
        bladEdytora(this, e);
    }
    OdswiezPozycje();
}

// The selected pointer may be dead after the removal. OdswiezPozycje therefore has to run before
// anything calls Pozycja again.
void TfEdZam::Usun()
{
    if (!m_modul)
        return;
    try {
        m_modul->UsunPozycje(Pozycja());
    } catch (const std::exception &e) {
        bladEdytora(this, e);
    }
    OdswiezPozycje();
}

// Answers whether the window may close. Without a module there is nobody to ask, so it may;
// otherwise the module decides, with zatwierdz telling it whether to confirm or to cancel.
bool TfEdZam::zamknij(bool zatwierdz)
{
    if (!m_modul)
        return true;
    try {
        return m_modul->ZamknijEdytor(zatwierdz);
    } catch (const std::exception &e) {
        // Not saved: the order stays in the editor.
        bladEdytora(this, e);
        return false;
    }
}

// The module has been asked by the time the window closes, so the closing goes round the question
// in closeEvent, which would otherwise come a second time.
void TfEdZam::Anuluj()
{
    if (zamknij(false))
        ZamknijBezPytania();
}

void TfEdZam::Zatwierdz()
{
    if (zamknij(true))
        ZamknijBezPytania();
}

// The flag must be set before close, because closeEvent runs inside that call and reads it. The
// module pointer is dropped first as well, so nothing reaches a module that may already be gone.
void TfEdZam::ZamknijBezPytania()
{
    m_zamykanie = true;
    m_modul = nullptr;
    close();
}

// Closing by the window frame counts as cancelling and asks the module in the same way, also for a
// demand, where the cancel button is hidden.
void TfEdZam::closeEvent(QCloseEvent *event)
{
    if (m_zamykanie || zamknij(false)) {
        // Keeps a further close event from asking the module again.
        m_zamykanie = true;
        event->accept();
        return;
    }
    // An ignored event leaves the window open and undeleted, with the order still in it.
    event->ignore();
}

} // namespace vask::purchases
