/*
 * Shows the list of meter transfer documents, the form that creates or displays one, and the two
 * choosers of a fuelling or a pump hose that feed the form. The form writes into the document held
 * by the shared TModPrzelania (Dok), checks it there and saves it there, so Dok has to be reset
 * before a new form opens. Quantities and meter states are integers in hundredths of a litre,
 * converted only at the widgets. A document is either tied to a fuelling, with a fixed quantity
 * and the two meter states following each other, or untied, with the quantity being their
 * difference. A fuelling taken over for the form is released again when the form is cancelled or
 * the kind changes.
 */
#include "fuel/ui/fprzelania.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"
#include "db/records/odakontrah.h"
#include "db/sql/sqlquery.h"
#include "fuel/dokprzeldruk.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

const QLocale &plPrzel()
{
    static const QLocale l(QLocale::Polish, QLocale::Poland);
    return l;
}

// Takes hundredths of a litre: 12345 is shown as "123,45".
QString litryPrzel(qint64 setne)
{
    return plPrzel().toString(double(Currency::fromHundredths(setne).toExtended()), 'f', 2);
}

QTableWidgetItem *komorkaPrzel(const QString &t, bool liczbowa = false)
{
    auto *i = new QTableWidgetItem(t);
    // Without ItemIsEditable a double click reaches the grid's handler, which accepts or opens the
    // row, instead of starting an editor.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (liczbowa)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The common look of the grids here: whole rows, one at a time. Callers treat the current row as
// an index into their own list, so neither may be reordered alone.
QTableWidget *siatka(QWidget *parent, const QStringList &kolumny)
{
    auto *g = new QTableWidget(0, int(kolumny.size()), parent);
    g->setHorizontalHeaderLabels(kolumny);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

void okAnuluj(QDialog *d, QBoxLayout *l)
{
    auto *b = new QDialogButtonBox(d);
    b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    l->addWidget(b);
}

// Name, town and street refuse ';' (it separates the export files' fields).
void bezSrednika(QLineEdit *e, int max)
{
    // The length limit applies to text set by the program as well, so a longer value copied from a
    // contractor's record is cut to 'max'.
    e->setMaxLength(max);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), e));
}

// The spin boxes hold litres with two decimals; the document holds hundredths.
qint64 setne(const QDoubleSpinBox *e)
{
    return Currency::fromExtended(e->value()).toHundredths();
}

void ustawSetne(QDoubleSpinBox *e, qint64 setne)
{
    // setValue() emits valueChanged synchronously when the number changes, which is why the form's
    // handlers check for focus. A result outside the box's range is clamped, so a negative one
    // shows as 0.
    e->setValue(double(Currency::fromHundredths(setne).toExtended()));
}

} // namespace

// Keeps only a reference to the data module, which must outlive the dialog. The list is loaded at
// once and then reread every five seconds while the dialog exists.
TFwybTank::TFwybTank(TdmDokPrzelania &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Lista Tankowań"));
    auto *l = new QVBoxLayout(this);
    grid = siatka(this, {QStringLiteral("Nr dystr"), QStringLiteral("Nr węża"), QStringLiteral("Nazwa paliwa"),
                         QStringLiteral("Ilość litrów"), QStringLiteral("Data ")});
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    l->addWidget(grid);
    okAnuluj(this, l);
    timer = new QTimer(this);
    timer->setInterval(5000);
    connect(timer, &QTimer::timeout, this, [this] {
        // Stopping the timer around the reload makes the five seconds count from the end of the
        // query, so a slow one is not followed at once by another tick.
        timer->stop();
        Odswiez();
        timer->start();
    });
    Odswiez();
    timer->start();
    resize(560, 320);
}

// Rereads the list while keeping the user's choice on the same fuelling rather than on the same
// row number.
void TFwybTank::Odswiez()
{
    // Has to be read before m_lista is replaced, because Wybrane() uses the grid row as an index
    // into the old list.
    const std::optional<TTankowaniePrzelania> biezace = Wybrane();
    m_lista = m_dm.WybTank();
    grid->setRowCount(int(m_lista.size()));
    // The first row is the fallback when the earlier choice has gone; -1 means an empty list and
    // no selection.
    int wiersz = m_lista.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        const TTankowaniePrzelania &t = m_lista.at(i);
        grid->setItem(i, 0, komorkaPrzel(QString::number(t.NrDystr), true));
        grid->setItem(i, 1, komorkaPrzel(QString::number(t.WazID), true));
        grid->setItem(i, 2, komorkaPrzel(t.Nazwa));
        grid->setItem(i, 3, komorkaPrzel(litryPrzel(t.Ilosc), true));
        grid->setItem(i, 4, komorkaPrzel(DataListy(t.DataKoniec)));
        // If the chosen fuelling was in row 0 and two others now precede it, its ID is found in
        // row 2 and that row is selected.
        if (biezace && biezace->ID == t.ID)
            wiersz = i;
    }
    grid->resizeColumnsToContents();
    if (wiersz >= 0)
        grid->selectRow(wiersz);
}

// Returns a copy, so the result stays usable after the next timed reload replaces m_lista.
std::optional<TTankowaniePrzelania> TFwybTank::Wybrane() const
{
    const int r = grid ? grid->currentRow() : -1;
    if (r < 0 || r >= m_lista.size())
        return std::nullopt;
    return m_lista.at(r);
}

// The hoses are read once when the dialog is created and, unlike the fuellings, are not refreshed.
TFWybDystr::TFWybDystr(TdmDokPrzelania &dm, QWidget *parent) : QDialog(parent), m_lista(dm.WybDisp())
{
    setWindowTitle(QStringLiteral("Lista dystrybutorów"));
    auto *l = new QVBoxLayout(this);
    grid = siatka(this, {QStringLiteral("Nr dystr."), QStringLiteral("Nr węża"), QStringLiteral("Nazwa paliwa")});
    grid->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        grid->setItem(i, 0, komorkaPrzel(QString::number(m_lista.at(i).UserDispID), true));
        grid->setItem(i, 1, komorkaPrzel(QString::number(m_lista.at(i).IdWaz), true));
        grid->setItem(i, 2, komorkaPrzel(m_lista.at(i).NazwaPaliwa));
    }
    grid->resizeColumnsToContents();
    if (!m_lista.isEmpty())
        grid->selectRow(0);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    l->addWidget(grid);
    okAnuluj(this, l);
    resize(420, 300);
}

std::optional<TWazDystrybutora> TFWybDystr::Wybrany() const
{
    const int r = grid->currentRow();
    // Empty when the list has no rows or none is current; the caller then changes nothing.
    if (r < 0 || r >= m_lista.size())
        return std::nullopt;
    return m_lista.at(r);
}

// A non-zero 'tylkoDoOdczytuID' opens a stored document for viewing only; 0 starts a new one on
// m_modul.Dok. The widgets are the same in both cases, and the viewing mode fills and locks them
// at the end.
TFDokPrzel::TFDokPrzel(TModPrzelania &modul, qint32 tylkoDoOdczytuID, QWidget *parent)
    : QDialog(parent), m_modul(modul), m_odczyt(tylkoDoOdczytuID != 0)
{
    setWindowTitle(QStringLiteral("Dokument Przelania"));
    auto *l = new QVBoxLayout(this);

    auto *gw = new QGroupBox(QStringLiteral("Dane wykonawcy"), this);
    auto *fw = new QFormLayout(gw);
    rbZBazy = new QRadioButton(QStringLiteral("Wybierz z &bazy"), gw);
    rbRecznie = new QRadioButton(QStringLiteral("Wpisz rę&cznie"), gw);
    rbZBazy->setChecked(true);
    auto *rw = new QHBoxLayout;
    rw->addWidget(rbZBazy);
    rw->addWidget(rbRecznie);
    bKontrahent = new QPushButton(QStringLiteral("Wybór &Kontrahenta"), gw);
    rw->addWidget(bKontrahent);
    fw->addRow(rw);
    edNazwa = new QLineEdit(gw);
    bezSrednika(edNazwa, 120);
    edNIP = new QLineEdit(gw);
    edNIP->setMaxLength(20);
    edRegon = new QLineEdit(gw);
    edRegon->setMaxLength(20);
    edUlica = new QLineEdit(gw);
    bezSrednika(edUlica, 25);
    edKod = new QLineEdit(gw);
    edKod->setMaxLength(6);
    edMiasto = new QLineEdit(gw);
    bezSrednika(edMiasto, 20);
    fw->addRow(QStringLiteral("Nazwa"), edNazwa);
    fw->addRow(QStringLiteral("NIP"), edNIP);
    fw->addRow(QStringLiteral("REGON"), edRegon);
    fw->addRow(QStringLiteral("Ulica i numer"), edUlica);
    fw->addRow(QStringLiteral("Kod pocztowy"), edKod);
    fw->addRow(QStringLiteral("Miejscowość"), edMiasto);
    l->addWidget(gw);
    // Contractor fields can be typed in only in the manual mode; otherwise they just display the
    // chosen contractor and the chooser button is visible. The lambda is copied into the
    // connection and captures only 'this', so it outlives the constructor.
    const auto reczne = [this](bool r) {
        for (QLineEdit *e : {edNazwa, edNIP, edRegon, edUlica, edKod, edMiasto})
            e->setEnabled(r && !m_odczyt);
        bKontrahent->setVisible(!r && !m_odczyt);
        if (r)
            edNazwa->setFocus();
    };
    connect(rbRecznie, &QRadioButton::toggled, this, reczne);
    connect(bKontrahent, &QPushButton::clicked, this, [this] { WyborKontrahenta(); });
    // The manual button has not been toggled yet, so the starting state must be applied by hand.
    reczne(false);

    auto *gt = new QGroupBox(QStringLiteral("Prz&esunięcie licznika"), this);
    auto *ht = new QHBoxLayout(gt);
    rbZwiazane = new QRadioButton(QStringLiteral("Związane z tankowaniem"), gt);
    rbNiezwiazane = new QRadioButton(QStringLiteral("Nie związane z tankowaniem"), gt);
    ht->addWidget(rbZwiazane);
    ht->addWidget(rbNiezwiazane);
    bWybor = new QPushButton(gt);
    ht->addWidget(bWybor);
    // Without pump control the whole group is disabled and the document starts as not tied to a
    // fuelling.
    const bool sterowanie = m_modul.Srodowisko().SterowanieDystrybutorow;
    gt->setEnabled(sterowanie);
    (sterowanie ? rbZwiazane : rbNiezwiazane)->setChecked(true);
    // Records the starting kind, so the zmianaRodzaju() call at the end of the setup only sets the
    // button's caption and does not clear the document.
    m_byloZwiazane = sterowanie;
    // The two radio buttons exclude each other, so watching one of them catches every change
    // exactly once.
    connect(rbZwiazane, &QRadioButton::toggled, this, [this] { zmianaRodzaju(); });
    connect(bWybor, &QPushButton::clicked, this, [this] {
        if (zwiazane())
            WyborTankowania();
        else
            WyborDystrybutora();
    });
    l->addWidget(gt);

    auto *gd = new QGroupBox(QStringLiteral("Dystrybutor"), this);
    auto *fd = new QFormLayout(gd);
    lNumer = new QLabel(gd);
    lWaz = new QLabel(gd);
    lPaliwo = new QLabel(gd);
    lLicznik = new QLabel(gd);
    fd->addRow(QStringLiteral("Numer"), lNumer);
    fd->addRow(QStringLiteral("Nr węża"), lWaz);
    fd->addRow(QStringLiteral("Nazwa Paliwa"), lPaliwo);
    fd->addRow(QStringLiteral("Bieżący stan licznika"), lLicznik);
    l->addWidget(gd);

    auto *gl = new QGroupBox(QStringLiteral("Zmiana &liczniki"), this);
    auto *fl = new QFormLayout(gl);
    const auto spin = [&](QWidget *p) {
        auto *s = new QDoubleSpinBox(p);
        s->setLocale(plPrzel());
        s->setDecimals(2);
        // Sets the limits for both meter states: no negative readings, and a ceiling well above
        // the default 99.99.
        s->setRange(0, 999999999.99);
        return s;
    };
    edStanPocz = spin(gl);
    edStanKonc = spin(gl);
    lRoznica = new QLabel(QStringLiteral("0,00"), gl);
    auto *lp = new QLabel(QStringLiteral("&Stan początkowy ( Stary licznik )"), gl);
    lp->setBuddy(edStanPocz);
    auto *lk = new QLabel(QStringLiteral("Stan końcow&y ( Nowy licznik )"), gl);
    lk->setBuddy(edStanKonc);
    fl->addRow(lp, edStanPocz);
    fl->addRow(lk, edStanKonc);
    fl->addRow(QStringLiteral("Ilość Przelana ( Różnica )"), lRoznica);
    // Only typing in this box recalculates the other one. Setting the other box from code also
    // fires its signal, but it has no focus, so the two handlers do not chase each other.
    connect(edStanPocz, &QDoubleSpinBox::valueChanged, this, [this] {
        if (edStanPocz->hasFocus())
            przelicz(true);
    });
    connect(edStanKonc, &QDoubleSpinBox::valueChanged, this, [this] {
        if (edStanKonc->hasFocus())
            przelicz(false);
    });
    l->addWidget(gl);

    auto *fp = new QFormLayout;
    edPrzyczyna = new QLineEdit(QStringLiteral("."), this);
    edPrzyczyna->setMaxLength(120);
    auto *lpr = new QLabel(QStringLiteral("Przy&czyna"), this);
    lpr->setBuddy(edPrzyczyna);
    fp->addRow(lpr, edPrzyczyna);
    l->addLayout(fp);
    auto *b = new QHBoxLayout;
    b->addStretch();
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFDokPrzel::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &TFDokPrzel::reject);
    b->addWidget(bZatwierdz);
    b->addWidget(bAnuluj);
    l->addLayout(b);
    zmianaRodzaju();

    if (m_odczyt) {
        // An unknown ID leaves the fields empty, but they are still locked below.
        const std::optional<TDokPrzelania> d = m_modul.Dane().GetDokPrz(tylkoDoOdczytuID);
        if (d) {
            edNazwa->setText(d->KontrahNazwa);
            edNIP->setText(d->KontrahNIP);
            edRegon->setText(d->KontrahRegon);
            edUlica->setText(d->KontrahUlicaNr);
            edKod->setText(d->KontrahKodPoczt);
            edMiasto->setText(d->KontrahMiejscowosc);
            edPrzyczyna->setText(d->Przyczyna);
            lPaliwo->setText(d->PozTowNazwa);
            lNumer->setText(QString::number(d->DystrNrUzytk));
            // LicznikId is the hose number, the same value that is stored and shown when a
            // fuelling or a hose is chosen.
            lWaz->setText(QString::number(d->LicznikId));
            ustawSetne(edStanPocz, d->StanPoczatkowy);
            ustawSetne(edStanKonc, d->StanKoncowy);
            // The shown quantity comes from the two meter states. IloscPrzelana only decides the
            // kind, since accept() stores 0 there for a document not tied to a fuelling.
            lRoznica->setText(litryPrzel(d->StanKoncowy - d->StanPoczatkowy));
            (d->IloscPrzelana != 0 ? rbZwiazane : rbNiezwiazane)->setChecked(true);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{edNazwa, edNIP, edRegon, edUlica, edKod, edMiasto,
                                                           edPrzyczyna, edStanPocz, edStanKonc, rbZBazy, rbRecznie,
                                                           rbZwiazane, rbNiezwiazane})
            w->setEnabled(false);
        // The current meter reading is not loaded in this mode, so its row is hidden together with
        // the buttons that would change the document.
        for (QWidget *w : std::initializer_list<QWidget *>{bZatwierdz, bWybor, bKontrahent, lLicznik})
            w->hide();
        fd->labelForField(lLicznik)->hide();
    }
}

// Lets PokazDialog replace exec(); the result is a QDialog code in both cases.
int TFDokPrzel::pokaz(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

bool TFDokPrzel::zwiazane() const
{
    return rbZwiazane->isChecked();
}

void TFDokPrzel::zmianaRodzaju()
{
    bWybor->setText(zwiazane() ? QStringLiteral("Wybór &tanlowania") : QStringLiteral("Wybór &dystrybutora"));
    // Nothing is cleared while viewing or when the kind has not really changed, as in the first
    // call from the constructor.
    if (m_odczyt || zwiazane() == m_byloZwiazane)
        return;
    m_byloZwiazane = zwiazane();
    TDokPrzelania &d = m_modul.Dok;
    // The pump, hose and fuel were picked under the other kind, so they are dropped from the
    // document and the labels. The meter states and the contractor are kept.
    d.DystrNrUzytk = d.LicznikId = d.DystrId = d.PozTowId = 0;
    d.PozTowNazwa.clear();
    lNumer->clear();
    lWaz->clear();
    lPaliwo->clear();
    lRoznica->setText(QStringLiteral("0,00"));
    lLicznik->setText(QStringLiteral("0"));
    m_przelana = 0;
    // A fuelling taken over earlier must not stay held once the user leaves it.
    m_modul.ZwolnijIZapomnijTankowanie();
}

void TFDokPrzel::pokazLicznik()
{
    const std::optional<qint64> l = m_modul.Dane().GetLicznik(m_modul.Dok.DystrId, m_modul.Dok.LicznikId);
    // An unknown reading gives an empty label, not a zero that could be taken for a real state.
    lLicznik->setText(l ? litryPrzel(*l) : QString());
}

// Repeats the choice until a fuelling is taken over, the user gives up, or it turns out to be
// taken already. The document is touched only after a successful takeover.
void TFDokPrzel::WyborTankowania()
{
    // Created outside the loop, so the list and the selected row survive a repeated attempt.
    TFwybTank w(m_modul.Dane(), this);
    for (;;) {
        if (pokaz(w) != QDialog::Accepted)
            return;
        const std::optional<TTankowaniePrzelania> t = w.Wybrane();
        if (!t)
            return;
        // The quantity seen in the list goes along with the ID. When the module reports a change,
        // the list is reread and the user chooses again from current data.
        const TModPrzelania::TPrzejecie p = m_modul.PrzejmijTankowanie(t->ID, t->Ilosc);
        if (p == TModPrzelania::Zmienione) {
            prompt().message(this, Prompt::Information, QStringLiteral("Komunikat"), TModPrzelania::kZmienione,
                             Prompt::Ok);
            w.Odswiez();
            continue;
        }
        if (p == TModPrzelania::Zajete) {
            prompt().message(this, Prompt::Information, QStringLiteral("Komunikat"), TModPrzelania::kZajete, Prompt::Ok);
            return;
        }
        break;
    }
    // Uses the fuelling held by the module after the takeover, not the copy from the list.
    const TTankowaniePrzelania &t = m_modul.Tankowanie();
    TDokPrzelania &d = m_modul.Dok;
    d.DystrNrUzytk = t.NrDystr;
    d.DystrId = t.IdDystr;
    d.LicznikId = t.WazID;
    d.PozTowId = t.PaliwoID;
    d.PozTowNazwa = t.Nazwa;
    // This quantity stays fixed for the document; przelicz() keeps the two meter states exactly
    // this far apart.
    m_przelana = t.Ilosc;
    lNumer->setText(QString::number(t.NrDystr));
    lWaz->setText(QString::number(t.WazID));
    lPaliwo->setText(t.Nazwa);
    lRoznica->setText(litryPrzel(t.Ilosc));
    // The end state follows from the start state: 1000.00 with a fuelling of 25.50 gives 1025.50.
    ustawSetne(edStanKonc, setne(edStanPocz) + t.Ilosc);
    pokazLicznik();
}

// Sets only the pump, hose and fuel. No quantity comes with a hose, so it has to result from the
// two meter states.
void TFDokPrzel::WyborDystrybutora()
{
    TFWybDystr w(m_modul.Dane(), this);
    if (pokaz(w) != QDialog::Accepted)
        return;
    const std::optional<TWazDystrybutora> x = w.Wybrany();
    if (!x)
        return;
    TDokPrzelania &d = m_modul.Dok;
    d.DystrNrUzytk = x->UserDispID;
    d.DystrId = x->DispDescID;
    d.LicznikId = x->IdWaz;
    d.PozTowId = x->PaliwoID;
    d.PozTowNazwa = x->NazwaPaliwa;
    lNumer->setText(QString::number(x->UserDispID));
    lWaz->setText(QString::number(x->IdWaz));
    lPaliwo->setText(x->NazwaPaliwa);
    pokazLicznik();
}

// Takes the id from the WybierzKontrahenta hook when one is set, otherwise from the picker dialog.
// Id 0 means that nobody was chosen.
void TFDokPrzel::WyborKontrahenta()
{
    qint32 id = 0;
    if (WybierzKontrahenta) {
        id = WybierzKontrahenta();
    } else {
        contractors::TFWybKontrah picker(this, m_modul.Dane().Session());
        if (picker.exec() == QDialog::Accepted)
            id = picker.KontrahID();
    }
    if (id == 0)
        return;
    const auto &opis = db::TKontrahentDAccess::Desc();
    db::SqlQuery q(m_modul.Dane().Session(),
                   QStringLiteral("select %1 from kontrahent where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return;
    db::TRecKontrahent k;
    opis.readRow(q, k);
    // Assigned only once the record has been read, so a cancelled choice or a missing record
    // leaves the earlier contractor in place.
    m_modul.Dok.KontrahId = id;
    edNazwa->setText(k.Nazwa);
    edNIP->setText(k.NIP);
    edRegon->setText(k.REGON);
    edMiasto->setText(k.Miejscowosc);
    edKod->setText(k.KodPoczt);
    edUlica->setText(k.UlicaNumer);
}

// 'poczatkowy' tells which box the user edited, so the other one can be adjusted. With a fuelling
// the quantity is constant: typing 1025.50 as the end state with 25.50 transferred sets the start
// to 1000.00. Without one both states are free and only the difference is redrawn: 500.00 and
// 512.30 give 12,30.
void TFDokPrzel::przelicz(bool poczatkowy)
{
    const bool z = zwiazane();
    if (poczatkowy) {
        if (z && m_modul.Srodowisko().SterowanieDystrybutorow)
            ustawSetne(edStanKonc, setne(edStanPocz) + m_przelana);
        else if (!z)
            lRoznica->setText(litryPrzel(setne(edStanKonc) - setne(edStanPocz)));
    } else {
        if (z)
            ustawSetne(edStanPocz, setne(edStanKonc) - m_przelana);
        else
            lRoznica->setText(litryPrzel(setne(edStanKonc) - setne(edStanPocz)));
    }
}

// Checks and saves the document, and closes the form only when the save went through; after a
// failed check or an exception the entered data stays on screen.
void TFDokPrzel::accept()
{
    if (m_odczyt)
        return;
    TDokPrzelania &d = m_modul.Dok;
    // The states must be in the document before Sprawdz(), which is given only the kind and the
    // difference.
    d.StanPoczatkowy = setne(edStanPocz);
    d.StanKoncowy = setne(edStanKonc);
    const bool z = zwiazane();
    const qint64 roznica = z ? m_przelana : d.StanKoncowy - d.StanPoczatkowy;
    const QStringList bledy = m_modul.Sprawdz(z, roznica);
    // Each problem gets its own message before the form returns to editing.
    for (const QString &b : bledy)
        prompt().message(this, Prompt::Information, QStringLiteral("Komunikat"), b, Prompt::Ok);
    if (!bledy.isEmpty())
        return;
    // 0 marks a document not tied to a fuelling; the viewing mode tells the two kinds apart by it.
    d.IloscPrzelana = z ? m_przelana : 0;
    // An empty or blank name is stored as a dot.
    d.KontrahNazwa = edNazwa->text().trimmed().isEmpty() ? QStringLiteral(".") : edNazwa->text().trimmed();
    // A contractor may have been chosen before switching to manual entry; the typed data must not
    // stay linked to that record.
    if (rbRecznie->isChecked())
        d.KontrahId = 0;
    d.KontrahNIP = edNIP->text();
    d.KontrahRegon = edRegon->text();
    d.KontrahUlicaNr = edUlica->text();
    d.KontrahKodPoczt = edKod->text();
    d.KontrahMiejscowosc = edMiasto->text();
    d.Przyczyna = edPrzyczyna->text();
    try {
        m_modul.ZapiszDokPrzelania();
    } catch (const std::exception &e) {
        // The form remains open after a failed save, so the user can try again or cancel.
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // The save has already returned by now, so a receipt problem is only reported and the form
    // still closes as accepted.
    if (!m_modul.BladParagonu().isEmpty())
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_modul.BladParagonu(), Prompt::Ok);
    QDialog::accept();
}

// Also reached by Escape and by closing the visible dialog, so these ways out release the fuelling
// too. Viewing took none over, so there is nothing to release.
void TFDokPrzel::reject()
{
    if (!m_odczyt)
        m_modul.ZwolnijIZapomnijTankowanie();
    QDialog::reject();
}

// Owns the module that is lent by reference to each form it opens; the forms are local and modal,
// so they end before the module does.
TfPrzelPrzeglad::TfPrzelPrzeglad(std::unique_ptr<TModPrzelania> modul, QWidget *parent)
    : QWidget(parent), m_modul(std::move(modul))
{
    setWindowTitle(QStringLiteral("Dokumenty przelania liczydel odmierzaczy"));
    auto *l = new QVBoxLayout(this);
    grid = siatka(this, {QStringLiteral("Nr dok."), QStringLiteral("Data"), QStringLiteral("Nr dystr."),
                         QStringLiteral("Nr węża"), QStringLiteral("Nazwa Paliwa"), QStringLiteral("Stan początkowy"),
                         QStringLiteral("Stan końcowy"), QStringLiteral("Ilość paliwa"), QStringLiteral("Dokument"),
                         QStringLiteral("Nazwa Kontrahenta")});
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { acPokaz(); });
    l->addWidget(grid);
    auto *b = new QHBoxLayout;
    const auto przycisk = [&](const QString &t, auto slot) {
        auto *p = new QPushButton(t, this);
        connect(p, &QPushButton::clicked, this, slot);
        b->addWidget(p);
    };
    przycisk(QStringLiteral("&Nowy dokument"), [this] { acNowy(); });
    przycisk(QStringLiteral("&Pokaż"), [this] { acPokaz(); });
    przycisk(QStringLiteral("&Drukuj"), [this] { acDrukuj(); });
    // F9 prints like the button does.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { acDrukuj(); });
    b->addStretch();
    przycisk(QStringLiteral("&Zamknij"), [this] { close(); });
    l->addLayout(b);
    Odswiez();
    resize(1000, 480);
}

TfPrzelPrzeglad::~TfPrzelPrzeglad() = default;

// Reloads the whole list and selects its first row, so an earlier selection is not kept. The rows
// and m_lista share one order, on which BiezacyID() relies.
void TfPrzelPrzeglad::Odswiez()
{
    m_lista = m_modul->Dane().Przeglad();
    grid->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const TWierszPrzelania &w = m_lista.at(i);
        grid->setItem(i, 0, komorkaPrzel(w.NrDok));
        grid->setItem(i, 1, komorkaPrzel(DataListy(w.Data)));
        grid->setItem(i, 2, komorkaPrzel(QString::number(w.NrDystr), true));
        grid->setItem(i, 3, komorkaPrzel(QString::number(w.NrWeza), true));
        grid->setItem(i, 4, komorkaPrzel(w.NazwaPaliwa));
        grid->setItem(i, 5, komorkaPrzel(litryPrzel(w.StanPoczatkowy), true));
        grid->setItem(i, 6, komorkaPrzel(litryPrzel(w.StanKoncowy), true));
        grid->setItem(i, 7, komorkaPrzel(litryPrzel(w.IloscPrzelana), true));
        grid->setItem(i, 8, komorkaPrzel(w.Dokument()));
        grid->setItem(i, 9, komorkaPrzel(w.Kontrahent));
    }
    grid->resizeColumnsToContents();
    if (!m_lista.isEmpty())
        grid->selectRow(0);
}

qint32 TfPrzelPrzeglad::BiezacyID() const
{
    const int r = grid->currentRow();
    // 0 stands for no current document, and the viewing and printing actions then do nothing.
    return r >= 0 && r < m_lista.size() ? m_lista.at(r).ID : 0;
}

void TfPrzelPrzeglad::acPokaz()
{
    const qint32 id = BiezacyID();
    if (id == 0)
        return;
    TFDokPrzel d(*m_modul, id, this);
    PokazDialog ? PokazDialog(d) : d.exec();
}

void TfPrzelPrzeglad::acNowy()
{
    // The module keeps its document between forms, so without this reset the new one would start
    // with the data of the previous.
    m_modul->Dok = TDokPrzelania{};
    TFDokPrzel d(*m_modul, 0, this);
    // Passed on so that the choosers opened from the form use the same replacement as the form
    // itself.
    d.PokazDialog = PokazDialog;
    PokazDialog ? PokazDialog(d) : d.exec();
    // Refreshed whatever the result was, so the list also shows changes made elsewhere in the
    // meantime.
    Odswiez();
}

void TfPrzelPrzeglad::acDrukuj()
{
    const qint32 id = BiezacyID();
    if (id == 0)
        return;
    // A result of 0 means success; any other code is added to the error message.
    const int kod = DrukujDokPrzelania(id, m_modul->Dane().Session(), QString());
    if (kod != 0)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Błąd wydruku na drukarkę nr ") + QString::number(kod), Prompt::Ok);
}

} // namespace vask::fuel
