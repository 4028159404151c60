/*
 * Shows the register of cost documents and the dialogs that edit one document, its lines and its
 * payments. The register window refills its grid through TRejestrDokKoszt and opens a document
 * dialog, which owns a TdmDokKoszt with an open transaction. Every line or payment is written to
 * that transaction at once and Podsumowanie reads everything back, so the grids show what the
 * session holds; Zatwierdz commits it and destroying the dialog drops the rest. Grids and lists
 * are filled together, so a row number is also the index into its list. Most button work runs
 * inside wykonaj, which turns exceptions into messages.
 */
#include "warehouse/costs/ui/fdokkoszt.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/log/debugut.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// Contents and bold titles whole, with a little air.
void dopasujKolumny(QTableWidget *g, int rozciagana = -1)
{
    g->resizeColumnsToContents();
    for (int k = 0; k < g->columnCount(); ++k)
        g->setColumnWidth(k, g->columnWidth(k) + 14);
    // Set after the widths, since a stretched section takes its width from the free space; -1
    // leaves all columns as fitted.
    if (rozciagana >= 0)
        g->horizontalHeader()->setSectionResizeMode(rozciagana, QHeaderView::Stretch);
}

// The row of the list under the grid's current row.
template <typename T>
std::optional<T> wybrany(const QTableWidget *g, const QList<T> &lista)
{
    // Holds only while the grid was filled from this very list in the same order. currentRow() is
    // -1 without a current cell, which gives nullopt. The result is a copy, so editing it leaves
    // the list alone until the next reading.
    const int r = g->currentRow();
    return r >= 0 && r < lista.size() ? std::optional<T>(lista.at(r)) : std::nullopt;
}

// A button's work: an error is logged and shown, the window stays.
void wykonaj(QWidget *okno, const std::function<void()> &praca)
{
    // Qt does not support exceptions leaving a slot, so work started by a click is caught here and
    // does not reach the event loop.
    try {
        praca();
    } catch (const std::exception &e) {
        AppendLogLine(QString::fromUtf8(e.what()), kLogDokKosztow);
        prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, numtext::displayMask(2));
}

// Takes a decimal comma or point: "12,50" becomes "12.50" and is read as 12.50. Text that cannot
// be read counts as 0, so a half-typed entry raises no error and is left to the zero checks in the
// accept methods.
Currency liczba(const QLineEdit *e)
{
    QString t = numtext::plainText(e->text()).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t).value_or(Currency());
}

// Uses setText, which does not emit textEdited; that is what keeps the recalculation in the line
// dialog from setting itself off again.
void wpisz(QLineEdit *e, Currency c)
{
    e->setText(c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// No is the default button and any answer but Yes is a refusal, so a hasty Enter deletes nothing.
bool pytanie(QWidget *okno, const QString &caption, const QString &tekst)
{
    return prompt().messageWithDefault(okno, Prompt::Question, caption, tekst, Prompt::Yes | Prompt::No,
                                       Prompt::No) == Prompt::Yes;
}

void blad(QWidget *okno, const QString &caption, const QString &tekst)
{
    prompt().message(okno, Prompt::Critical, caption, tekst, Prompt::Ok);
}

// The symbols are single bits, not running numbers: 4 is "C" and 8 is "D". A value outside the
// table is shown as its number.
QString symbolVat(qint32 symbol)
{
    switch (symbol) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 4: return QStringLiteral("C");
    case 8: return QStringLiteral("D");
    case 16: return QStringLiteral("E");
    case 32: return QStringLiteral("F");
    case 64: return QStringLiteral("Z");
    case 128: return QStringLiteral("NP");
    default: return QString::number(symbol);
    }
}

QDateEdit *dataEdit(QWidget *parent, const QDate &d)
{
    auto *e = new QDateEdit(d, parent);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

qint32 WybierzDostawceKosztu(QWidget *parent, const QSqlDatabase &db)
{
    contractors::TFWybKontrah w(parent, db);
    w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
    // A cancelled choice gives 0, which the callers recognise by testing for an id below 1.
    return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
}

QString OpisDostawcyKosztu(const QSqlDatabase &db, qint32 kontrahentID)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa, kodpoczt, miejscowosc, ulicanumer, nip from kontrahent "
                                      "where id = :id"));
    q.bind(QStringLiteral(":id"), kontrahentID);
    q.run();
    // An id without a row gives an empty text, not an error.
    if (!q.next())
        return {};
    return q.text(QStringLiteral("nazwa")) + QStringLiteral("\n\r") + q.text(QStringLiteral("kodpoczt")) +
           QStringLiteral(" ") + q.text(QStringLiteral("miejscowosc")) + QStringLiteral(" ") +
           q.text(QStringLiteral("ulicanumer")) + QStringLiteral("   ") + q.text(QStringLiteral("nip"));
}

// ---------------------------------------------------------------- payment

TEdKosztZaplata::TEdKosztZaplata(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zapłata"));
    auto *f = new QFormLayout(this);
    edOpis = new QLineEdit(this);
    edOpis->setMaxLength(200);
    edKwota = new QLineEdit(QStringLiteral("0,00"), this);
    // Only a starting value from the system date; Ustaw replaces it with the caller's date when
    // that one is valid.
    edData = dataEdit(this, QDate::currentDate());
    f->addRow(QStringLiteral("Opis"), edOpis);
    f->addRow(QStringLiteral("&Wartość brutto"), edKwota);
    f->addRow(QStringLiteral("Data zapłaty"), edData);
    auto *przyciski = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    f->addRow(przyciski);
    // The button goes to this class's own accept, so the amount is checked before the dialog can
    // close with Accepted.
    connect(ok, &QPushButton::clicked, this, &TEdKosztZaplata::accept);
    connect(anuluj, &QPushButton::clicked, this, &TEdKosztZaplata::reject);
    resize(420, 160);
}

void TEdKosztZaplata::Ustaw(const TDokKosztZaplata &z)
{
    edOpis->setText(z.OPIS);
    wpisz(edKwota, z.KWOTA);
    if (z.DATAWYST.isValid())
        edData->setDate(z.DATAWYST);
}

TDokKosztZaplata TEdKosztZaplata::Zaplata() const
{
    // The id is not known here and stays 0. A caller that edits an existing payment has to put the
    // id back, or the save would append a second row.
    return {.DATAWYST = edData->date(), .OPIS = edOpis->text(), .KWOTA = liczba(edKwota)};
}

// Refuses zero, which includes text that liczba cannot read; the dialog stays open with the cursor
// in the amount. A negative amount is let through.
void TEdKosztZaplata::accept()
{
    if (liczba(edKwota) == Currency()) {
        blad(this, kOstrzezenie, QStringLiteral("Ilość nie może być równa 0 !"));
        edKwota->setFocus();
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- line

TEdPozDokKoszt::TEdPozDokKoszt(const QSqlDatabase &db, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pozycja"));
    auto *f = new QFormLayout(this);
    edNazwa = new QLineEdit(this);
    edNazwa->setMaxLength(200);
    edIlosc = new QLineEdit(QStringLiteral("1,00"), this);
    edCena = new QLineEdit(QStringLiteral("0,00"), this);
    edBrutto = new QLineEdit(QStringLiteral("0,00"), this);
    edNetto = new QLineEdit(QStringLiteral("0,00"), this);
    cbVat = new QComboBox(this);
    cbJm = new QComboBox(this);
    // Only active rates are offered. The combo and m_stawki are filled in the same loop and
    // nothing else may be added to either, because the combo's index is used to look up the rate.
    db::SqlQuery v(db, QStringLiteral("select id, symbol, wartosc from vat where coalesce(aktywna, 0) <> 0 "
                                      "order by symbol"));
    v.run();
    while (v.next()) {
        // The column holds hundredths of a percent: 2300 becomes 23.00 and, with symbol 1, the
        // entry reads "A - 23%".
        const Currency war = Currency::fromHundredths(v.integer(QStringLiteral("wartosc")));
        const qint32 symbol = qint32(v.integer(QStringLiteral("symbol")));
        cbVat->addItem(symbolVat(symbol) + QStringLiteral(" - ") + war.toDecimalString(0) + QStringLiteral("%"));
        m_stawki << TStawka{qint32(v.integer(QStringLiteral("id"))), symbol, war};
    }
    db::SqlQuery m(db, QStringLiteral("select id, nazwaskr from miary order by nazwaskr"));
    m.run();
    while (m.next())
        cbJm->addItem(m.text(QStringLiteral("nazwaskr")), m.integer(QStringLiteral("id")));
    // The first unit whose name contains "szt" is preselected. If there is none, the first unit of
    // the list stays chosen, as a combo selects its first item by itself.
    for (int i = 0; i < cbJm->count(); ++i)
        if (cbJm->itemText(i).contains(QStringLiteral("szt"), Qt::CaseInsensitive)) {
            cbJm->setCurrentIndex(i);
            break;
        }
    f->addRow(QStringLiteral("Nazwa"), edNazwa);
    f->addRow(QStringLiteral("&Ilość"), edIlosc);
    f->addRow(QStringLiteral("&Cena Brutto"), edCena);
    f->addRow(QStringLiteral("&Wartość brutto"), edBrutto);
    f->addRow(QStringLiteral("&Wartość netto"), edNetto);
    f->addRow(QStringLiteral("Stawka &VAT"), cbVat);
    f->addRow(QStringLiteral("Jm"), cbJm);
    auto *przyciski = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    f->addRow(przyciski);
    connect(ok, &QPushButton::clicked, this, &TEdPozDokKoszt::accept);
    connect(anuluj, &QPushButton::clicked, this, &TEdPozDokKoszt::reject);
    // Only the field typed in drives the others.
    connect(edIlosc, &QLineEdit::textEdited, this, [this] { pokaz(PoZmianieCenyLubIlosci(wartosci(), stawka()), edIlosc); });
    // With quantity 2 and rate 23, typing a price of 61,50 gives a gross of 123,00 and, worked
    // back from it, a net of 100,00.
    connect(edCena, &QLineEdit::textEdited, this, [this] { pokaz(PoZmianieCenyLubIlosci(wartosci(), stawka()), edCena); });
    connect(edBrutto, &QLineEdit::textEdited, this, [this] { pokaz(PoZmianieBrutto(wartosci(), stawka()), edBrutto); });
    connect(edNetto, &QLineEdit::textEdited, this, [this] { pokaz(PoZmianieNetto(wartosci(), stawka()), edNetto); });
    // activated comes only from a choice by the user, not from setCurrentIndex, so loading a line
    // in Ustaw does not recompute its stored amounts. No text field was typed in here, so none is
    // skipped.
    connect(cbVat, &QComboBox::activated, this, [this] { pokaz(PoZmianieStawki(wartosci(), stawka()), nullptr); });
    resize(440, 280);
}

// Relies on the combo and m_stawki having the same order. Without a selected rate it returns an
// empty TStawka, so the callers need no check of their own.
TEdPozDokKoszt::TStawka TEdPozDokKoszt::biezacaStawka() const
{
    const int i = cbVat->currentIndex();
    return i >= 0 && i < m_stawki.size() ? m_stawki.at(i) : TStawka{};
}

Currency TEdPozDokKoszt::stawka() const
{
    return biezacaStawka().WAR;
}

TWartosciPozycji TEdPozDokKoszt::wartosci() const
{
    return {.Ilosc = liczba(edIlosc), .Cena = liczba(edCena), .Brutto = liczba(edBrutto), .Netto = liczba(edNetto)};
}

// The field being typed in is left out because rewriting it would disturb the entry: a typed "1"
// would turn into "1,00" with the cursor moved to the end.
void TEdPozDokKoszt::pokaz(const TWartosciPozycji &w, QLineEdit *pominiete)
{
    const std::pair<QLineEdit *, Currency> pola[] = {
        {edIlosc, w.Ilosc}, {edCena, w.Cena}, {edBrutto, w.Brutto}, {edNetto, w.Netto}};
    for (const auto &[e, c] : pola)
        if (e != pominiete)
            wpisz(e, c);
}

// Puts the stored amounts in as they are, without recalculation, so a line whose figures were
// rounded or typed by hand opens with the same values it was saved with.
void TEdPozDokKoszt::Ustaw(const TPozDokKoszt &p)
{
    edNazwa->setText(p.NazwaPozycji);
    wpisz(edIlosc, p.ILOSC);
    wpisz(edCena, p.CENABRUTTO);
    wpisz(edBrutto, p.WARTBRUTTO);
    wpisz(edNetto, p.WARTNETTO);
    for (int i = 0; i < m_stawki.size(); ++i)
        if (m_stawki.at(i).ID == p.VATID)
            cbVat->setCurrentIndex(i);
    // The unit is found by the id kept as the item's data, not by its text; findData gives -1 for
    // an id that is not listed.
    const int jm = cbJm->findData(p.JMID);
    if (jm >= 0)
        cbJm->setCurrentIndex(jm);
}

// VAT is taken as gross minus net and not computed from the rate, so the three amounts always add
// up: 123,00 - 100,00 = 23,00. The rate's id, symbol and percentage are all copied into the line.
// The line's own id stays 0 for the caller to fill in.
TPozDokKoszt TEdPozDokKoszt::Pozycja() const
{
    const TWartosciPozycji w = wartosci();
    const TStawka v = biezacaStawka();
    TPozDokKoszt p{.NazwaPozycji = edNazwa->text().trimmed(), .ILOSC = w.Ilosc, .CENABRUTTO = w.Cena,
                   .WARTBRUTTO = w.Brutto, .WARTNETTO = w.Netto, .WARTVAT = w.Brutto - w.Netto,
                   .JMID = cbJm->currentData().toInt(), .VATID = v.ID, .VATSYMBOL = v.SYMBOL,
                   .VATPROCENT = stawka()};
    return p;
}

void TEdPozDokKoszt::accept()
{
    int pole = 0;
    const QString odmowa = SprawdzPozycje(wartosci(), cbJm->currentIndex() >= 0, &pole);
    if (!odmowa.isEmpty()) {
        blad(this, kOstrzezenie, odmowa);
        // Indexed by the number SprawdzPozycje puts in 'pole': 0 quantity, 1 price, 2 net, 3
        // gross, 4 unit. Net stands before gross here, unlike on the form, so the order must
        // follow that function and not the layout.
        QWidget *pola[] = {edIlosc, edCena, edNetto, edBrutto, cbJm};
        pola[pole]->setFocus();
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- document

TDokKosztEd::TDokKosztEd(const QSqlDatabase &db, std::optional<db::ConnectionParams> params, const Clock *zegar,
                         QWidget *parent)
    : QDialog(parent), m_main(db), m_zegar(zegar ? *zegar : systemClock()),
      m_dm(std::make_unique<TdmDokKoszt>(std::move(params), db, zegar))
{
    setWindowTitle(QStringLiteral("Koszt"));
    // Edits a line in place: true when it was accepted, false with the line untouched. Kept in a
    // member, so the add and edit methods depend only on this contract and not on the dialog
    // itself.
    EdytujPozycje = [this](TPozDokKoszt &p) {
        TEdPozDokKoszt d(m_main, this);
        // A quantity of 0 marks a new line; it is not loaded, so the dialog keeps its own defaults
        // such as the quantity 1,00.
        if (p.ILOSC != Currency())
            d.Ustaw(p);
        if (d.exec() != QDialog::Accepted)
            return false;
        // Pozycja() returns a line with id 0, and saving id 0 appends. Carrying the id over is
        // what makes an edit write back its own row.
        const qint32 id = p.PozDokKosztID;
        p = d.Pozycja();
        p.PozDokKosztID = id;
        return true;
    };
    EdytujZaplate = [this](TDokKosztZaplata &z) {
        TEdKosztZaplata d(this);
        // Loaded even for a new payment, unlike a line, because DodajZaplate has already filled in
        // the date and the rest to pay.
        d.Ustaw(z);
        if (d.exec() != QDialog::Accepted)
            return false;
        const qint32 id = z.DokKosztZaplataID;
        z = d.Zaplata();
        z.DokKosztZaplataID = id;
        return true;
    };
    // The day comes from the given clock, the same one the checks in Zatwierdz use.
    const QDate dzis = m_zegar.now().date();
    auto *l = new QVBoxLayout(this);
    lbDostawca = new QLabel(this);
    lbDostawca->setMinimumHeight(36);
    l->addWidget(lbDostawca);
    auto *f = new QFormLayout;
    auto *g = new QHBoxLayout;
    edNr = new QLineEdit(this);
    edNr->setReadOnly(true);
    edNrKosztu = new QLineEdit(this);
    edNrKosztu->setMaxLength(128);
    cbTyp = new QComboBox(this);
    cbTyp->addItems({QStringLiteral("FV"), QStringLiteral("WZ"), QStringLiteral("PZ")});
    cbForma = new QComboBox(this);
    db::SqlQuery fp(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by id"));
    fp.run();
    while (fp.next())
        cbForma->addItem(fp.text(QStringLiteral("nazwa")), fp.integer(QStringLiteral("id")));
    // The first active form with "przelew" in its name is preselected; without one the first entry
    // by id stays.
    for (int i = 0; i < cbForma->count(); ++i)
        if (cbForma->itemText(i).contains(QStringLiteral("przelew"), Qt::CaseInsensitive)) {
            cbForma->setCurrentIndex(i);
            break;
        }
    edData = dataEdit(this, dzis);
    edTermin = dataEdit(this, dzis);
    f->addRow(QStringLiteral("Nr"), edNr);
    f->addRow(QStringLiteral("Nr kosztu"), edNrKosztu);
    f->addRow(QStringLiteral("Dok kosztu"), cbTyp);
    f->addRow(QStringLiteral("Forma płatności"), cbForma);
    f->addRow(QStringLiteral("Data powstania kosztu"), edData);
    f->addRow(QStringLiteral("Termin zapłaty"), edTermin);
    g->addLayout(f, 1);
    auto *sumy = new QFormLayout;
    lbBrutto = new QLabel(this);
    lbVat = new QLabel(this);
    lbNetto = new QLabel(this);
    lbZaplacono = new QLabel(this);
    lbDoZaplaty = new QLabel(this);
    sumy->addRow(QStringLiteral("Brutto"), lbBrutto);
    sumy->addRow(QStringLiteral("Vat"), lbVat);
    sumy->addRow(QStringLiteral("Netto"), lbNetto);
    sumy->addRow(QStringLiteral("Zapłacono"), lbZaplacono);
    sumy->addRow(QStringLiteral("Do zapłaty brutto"), lbDoZaplaty);
    g->addLayout(sumy);
    l->addLayout(g);

    strony = new QTabWidget(this);
    // Builds one tab: a grid above its three buttons. 'siatka' is a reference to the member
    // pointer, so the new grid lands in gridPozycje or gridZaplaty, and the member functions
    // passed in become the clicks of the buttons, each run inside wykonaj.
    const auto strona = [this](const QString &tytul, const QStringList &kolumny, QTableWidget *&siatka,
                               void (TDokKosztEd::*dodaj)(), void (TDokKosztEd::*edytuj)(),
                               void (TDokKosztEd::*usun)()) {
        auto *w = new QWidget(strony);
        auto *sl = new QVBoxLayout(w);
        siatka = SiatkaWierszy(w, kolumny);
        sl->addWidget(siatka, 1);
        auto *pl = new QHBoxLayout;
        const std::pair<QString, void (TDokKosztEd::*)()> przyciski[] = {
            {QStringLiteral("&Dodaj"), dodaj}, {QStringLiteral("&Edytuj"), edytuj}, {QStringLiteral("&Usuń"), usun}};
        for (const auto &[napis, akcja] : przyciski) {
            auto *b = new QPushButton(napis, w);
            // A copy by name: clang 14 captures no structured binding itself.
            connect(b, &QPushButton::clicked, this, [this, akcja = akcja] { wykonaj(this, [this, akcja] { (this->*akcja)(); }); });
            pl->addWidget(b);
        }
        pl->addStretch();
        sl->addLayout(pl);
        strony->addTab(w, tytul);
    };
    strona(QStringLiteral("Pozycje"),
           {QStringLiteral("Pozycja"), QStringLiteral("Il."), QStringLiteral("Cena"), QStringLiteral("Brutto"),
            QStringLiteral("Netto"), QStringLiteral("Vat %")},
           gridPozycje, &TDokKosztEd::DodajPozycje, &TDokKosztEd::EdytujBiezacaPozycje, &TDokKosztEd::UsunPozycje);
    strona(QStringLiteral("Zapłata"), {QStringLiteral("Data zapłaty"), QStringLiteral("Opis"), QStringLiteral("Kwota")},
           gridZaplaty, &TDokKosztEd::DodajZaplate, &TDokKosztEd::EdytujBiezacaZaplate, &TDokKosztEd::UsunZaplate);
    l->addWidget(strony, 1);
    auto *dol = new QHBoxLayout;
    auto *zatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    dol->addStretch();
    dol->addWidget(zatwierdz);
    dol->addWidget(anuluj);
    l->addLayout(dol);
    // Runs inside wykonaj, so a failed write or commit is shown and the dialog stays open with the
    // data still in it.
    connect(zatwierdz, &QPushButton::clicked, this, [this] { wykonaj(this, [this] { Zatwierdz(); }); });
    connect(anuluj, &QPushButton::clicked, this, &TDokKosztEd::reject);
    resize(760, 560);
}

// The module goes with the dialog: whatever was not saved is rolled back.
TDokKosztEd::~TDokKosztEd() = default;

// Without a supplier it returns false before anything is written. Otherwise the header is created
// at once, uncommitted, so that lines and payments have a document to belong to. The form fields
// keep what the constructor set, as a new header has nothing else to show.
bool TDokKosztEd::Nowy(const TWyborDostawcy &wybor)
{
    m_dm->KontrahentID = wybor ? wybor(this) : WybierzDostawceKosztu(this, m_main);
    if (m_dm->KontrahentID < 1)
        return false;
    m_dm->Nowy(UzytkownikDesc().ID);
    lbDostawca->setText(OpisDostawcyKosztu(m_main, m_dm->KontrahentID));
    Podsumowanie();
    return true;
}

// The module opens the document first and throws when the header does not exist, so nothing is
// displayed in that case.
void TDokKosztEd::Edycja(qint32 aNaglDokKosztID)
{
    m_dm->Edycja(aNaglDokKosztID);
    pokazNaglowek();
    Podsumowanie();
}

void TDokKosztEd::pokazNaglowek()
{
    const TNaglDokKoszt n = m_dm->Naglowek();
    edData->setDate(n.DATAWYSTDokKoszt);
    edTermin->setDate(n.DATATERMINZaplaty);
    edNr->setText(n.NRDOK);
    edNrKosztu->setText(n.NRDokKoszt);
    // Goes through the kind's name because the combo holds only texts: 3 selects "WZ", 5 "PZ" and
    // any other value "FV".
    cbTyp->setCurrentText(NazwaTypuDokKosztu(n.TYPDOK));
    const int forma = cbForma->findData(n.FORMAPLID);
    if (forma >= 0)
        cbForma->setCurrentIndex(forma);
    lbDostawca->setText(OpisDostawcyKosztu(m_main, n.KONTRAHENTID));
}

void TDokKosztEd::Podsumowanie()
{
    // Remembered before the grids are resized, since dropping rows can move the current one.
    const int poz = gridPozycje->currentRow(), zap = gridZaplaty->currentRow();
    // Lines, payments and totals are read again together from the document's session, uncommitted
    // changes included. The other methods work from these three members, so this has to run after
    // every change.
    m_pozycje = m_dm->Pozycje();
    m_zaplaty = m_dm->Zaplaty();
    m_suma = m_dm->Suma();
    gridPozycje->setRowCount(int(m_pozycje.size()));
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const TPozDokKoszt &p = m_pozycje.at(i);
        gridPozycje->setItem(i, 0, KomorkaSiatki(p.NazwaPozycji));
        gridPozycje->setItem(i, 1, KomorkaSiatki(kwota(p.ILOSC), true));
        gridPozycje->setItem(i, 2, KomorkaSiatki(kwota(p.CENABRUTTO), true));
        gridPozycje->setItem(i, 3, KomorkaSiatki(kwota(p.WARTBRUTTO), true));
        gridPozycje->setItem(i, 4, KomorkaSiatki(kwota(p.WARTNETTO), true));
        gridPozycje->setItem(i, 5, KomorkaSiatki(kwota(p.VATPROCENT), true));
    }
    gridZaplaty->setRowCount(int(m_zaplaty.size()));
    for (int i = 0; i < m_zaplaty.size(); ++i) {
        const TDokKosztZaplata &z = m_zaplaty.at(i);
        gridZaplaty->setItem(i, 0, KomorkaSiatki(z.DATAWYST.toString(QStringLiteral("yyyy-MM-dd"))));
        gridZaplaty->setItem(i, 1, KomorkaSiatki(z.OPIS));
        gridZaplaty->setItem(i, 2, KomorkaSiatki(kwota(z.KWOTA), true));
    }
    // Deleting the last of three rows leaves row 2 remembered and two rows in the list, so row 1
    // becomes current. An empty list gives -1, which means no current row, and wybrany then
    // returns nothing.
    gridPozycje->setCurrentCell(std::min(poz, int(m_pozycje.size()) - 1), 0);
    gridZaplaty->setCurrentCell(std::min(zap, int(m_zaplaty.size()) - 1), 0);
    gridPozycje->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridZaplaty->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lbBrutto->setText(kwota(m_suma.Brutto));
    lbVat->setText(kwota(m_suma.Vat));
    lbNetto->setText(kwota(m_suma.Netto));
    lbZaplacono->setText(kwota(m_suma.Zaplacono));
    lbDoZaplaty->setText(kwota(m_suma.DoZaplaty()));
    // Red for any rest other than 0, an overpayment included.
    lbDoZaplaty->setStyleSheet(m_suma.DoZaplaty() != Currency() ? QStringLiteral("color: red")
                                                                : QStringLiteral("color: black"));
}

void TDokKosztEd::DodajPozycje()
{
    TPozDokKoszt p;
    if (!EdytujPozycje(p))
        return;
    // Set after the editor has run, so whatever id it left in the line, the save appends a new
    // row.
    p.PozDokKosztID = 0;
    m_dm->ZapiszPozycje(p);
    Podsumowanie();
}

void TDokKosztEd::EdytujBiezacaPozycje()
{
    // Works on a copy that still has its id, so the save writes back the same row. Without a
    // current row the editor is not opened.
    std::optional<TPozDokKoszt> p = wybrany(gridPozycje, m_pozycje);
    if (!p || !EdytujPozycje(*p))
        return;
    m_dm->ZapiszPozycje(*p);
    Podsumowanie();
}

void TDokKosztEd::UsunPozycje()
{
    const std::optional<TPozDokKoszt> p = wybrany(gridPozycje, m_pozycje);
    // Both questions need a Yes. The tests stop at the first that fails, so with no row selected
    // nothing is asked at all.
    if (!p || !pytanie(this, QStringLiteral("Pytanie"), QStringLiteral("Usunać pozycje ? ")) ||
        !pytanie(this, QStringLiteral("Pytanie"), QStringLiteral("Usunać pozycje dokumentu ? ")))
        return;
    m_dm->UsunPozycje(p->PozDokKosztID);
    Podsumowanie();
}

void TDokKosztEd::DodajZaplate()
{
    // Proposes today and the whole rest from the last Podsumowanie: with a gross of 123,00 and
    // 23,00 already paid, the dialog opens with 100,00.
    TDokKosztZaplata z{.DATAWYST = m_zegar.now().date(), .KWOTA = m_suma.DoZaplaty()};
    if (!EdytujZaplate(z))
        return;
    z.DokKosztZaplataID = 0;
    m_dm->ZapiszZaplate(z);
    Podsumowanie();
}

void TDokKosztEd::EdytujBiezacaZaplate()
{
    // Same course as for a line: the copy keeps the payment's id through the editor, and
    // cancelling leaves m_zaplaty as it was.
    std::optional<TDokKosztZaplata> z = wybrany(gridZaplaty, m_zaplaty);
    if (!z || !EdytujZaplate(*z))
        return;
    m_dm->ZapiszZaplate(*z);
    Podsumowanie();
}

void TDokKosztEd::UsunZaplate()
{
    const std::optional<TDokKosztZaplata> z = wybrany(gridZaplaty, m_zaplaty);
    if (!z || !pytanie(this, QStringLiteral("Pytanie"), QStringLiteral("Usunać pozycje zapłaty ? ")))
        return;
    // Removed in the open transaction only, so leaving the dialog without saving brings the
    // payment back.
    m_dm->UsunZaplate(z->DokKosztZaplataID);
    Podsumowanie();
}

void TDokKosztEd::Zatwierdz()
{
    // Brings the line count and the totals up to date just before they are checked and stored. It
    // does not touch the header fields, so what the user typed there stays.
    Podsumowanie();
    TDokKosztDoSprawdzenia d{.DataKosztu = edData->date().startOfDay(), .TerminZaplaty = edTermin->date(),
                             .IloscPozycji = int(m_pozycje.size()), .NrKosztu = edNrKosztu->text(),
                             .Brutto = m_suma.Brutto, .NrKosztuZajety = false};
    // The document's own id is passed along so that its number, if already written, does not count
    // as taken by another document.
    d.NrKosztuZajety = m_dm->CzyNrKosztuIstniejeDlaInnegoDok(edNrKosztu->text(), m_dm->KontrahentID,
                                                            m_dm->NaglDokKosztID());
    const QString ostrzezenia = SprawdzDokKoszt(d, m_zegar.now());
    // All failed checks come in one text, so the user sees them together and the dialog stays open
    // for corrections.
    if (!ostrzezenia.isEmpty()) {
        blad(this, QStringLiteral("Ostrzeżenia"), ostrzezenia);
        return;
    }
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Zapisać dokument ? "),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    // Starts from the stored header and overwrites only what the form holds, so the register
    // number, the state and the user pass through unchanged.
    TNaglDokKoszt n = m_dm->Naglowek();
    n.DATAWYSTDokKoszt = edData->date();
    n.DATATERMINZaplaty = edTermin->date();
    n.NRDokKoszt = edNrKosztu->text().trimmed();
    n.TYPDOK = TypDokKosztuZNazwy(cbTyp->currentText());
    n.KONTRAHENTID = m_dm->KontrahentID;
    n.FORMAPLID = cbForma->currentData().toInt();
    // The totals are stored in the header because the register's list computes the rest to pay
    // from the header's gross and not from the lines.
    n.WartBrutto = m_suma.Brutto;
    n.WartVAT = m_suma.Vat;
    n.WartNetto = m_suma.Netto;
    // Has to come before Zapisz, which commits; the dialog is accepted only after that, so
    // Accepted means the document is stored.
    m_dm->ZapiszNaglowek(n);
    m_dm->Zapisz();
    QDialog::accept();
}

// Escape and the window's close button end here too, as QDialog sends both to reject(). Any answer
// but Yes keeps the dialog open; after Yes the rollback comes with the destruction of the dialog.
void TDokKosztEd::reject()
{
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Anulować zapis wprowadzinych danych ? "),
                         Prompt::Yes | Prompt::No) == Prompt::Yes)
        QDialog::reject();
}

// ---------------------------------------------------------------- register

TDokKoszt::TDokKoszt(const QSqlDatabase &db, std::optional<db::ConnectionParams> params, const Clock *zegar,
                     QWidget *parent)
    : QWidget(parent), m_db(db), m_params(params), m_zegar(zegar), m_rejestr(db, params, zegar)
{
    // Comes before any query on these tables. If it throws, the window is never finished and the
    // caller gets the exception instead.
    WymagajSkladnikowDokKoszt(db);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rejestr dokumentów kosztowych"));
    // No id is carried over here, because the quick payment is always inserted as a new row.
    EdytujZaplate = [this](TDokKosztZaplata &z) {
        TEdKosztZaplata d(this);
        d.Ustaw(z);
        if (d.exec() != QDialog::Accepted)
            return false;
        z = d.Zaplata();
        return true;
    };
    // Expects a dialog already prepared by Nowy or Edycja; true means the document was saved and
    // the list is out of date.
    PokazDokument = [](TDokKosztEd &d) { return d.exec() == QDialog::Accepted; };
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    cbFiltr = new QComboBox(this);
    // The enumeration value is stored as the item's data and Odswiez casts it back, so the filter
    // does not depend on the order of the entries.
    for (TFiltrDokKoszt f : {TFiltrDokKoszt::Wszystkie, TFiltrDokKoszt::DoZaplaty, TFiltrDokKoszt::Zaplacone,
                             TFiltrDokKoszt::PoTerminie, TFiltrDokKoszt::Usuniete})
        cbFiltr->addItem(NazwaFiltruDokKoszt(f), int(f));
    chDlaKontrahenta = new QCheckBox(QStringLiteral("Dla kontrahenta"), this);
    edKontrahent = new QLineEdit(this);
    edKontrahent->setReadOnly(true);
    btnKontrahent = new QPushButton(QStringLiteral("..."), this);
    gora->addWidget(cbFiltr);
    gora->addWidget(chDlaKontrahenta);
    gora->addWidget(edKontrahent, 1);
    gora->addWidget(btnKontrahent);
    l->addLayout(gora);
    grid = SiatkaWierszy(this, {QStringLiteral("Nr"), QStringLiteral("Nr kosztu"), QStringLiteral("Typ"),
                                QStringLiteral("Płatność"), QStringLiteral("Koszt powstał"),
                                QStringLiteral("Term zapłaty"), QStringLiteral("Netto"), QStringLiteral("VAT"),
                                QStringLiteral("Brutto"), QStringLiteral("Do zapłaty"), QStringLiteral("Kontrahent"),
                                QStringLiteral("Użytkownik"), QStringLiteral("Utworzono")});
    l->addWidget(grid, 3);
    auto *szczegoly = new QHBoxLayout;
    gridPozycje = SiatkaWierszy(this, {QStringLiteral("Pozycja"), QStringLiteral("Il."), QStringLiteral("Cena"),
                                       QStringLiteral("Brutto"), QStringLiteral("VAT"), QStringLiteral("Netto"),
                                       QStringLiteral("VAT %")});
    gridZaplaty = SiatkaWierszy(this, {QStringLiteral("Kwota zapłaty"), QStringLiteral("Data"), QStringLiteral("Opis")});
    szczegoly->addWidget(gridPozycje, 3);
    szczegoly->addWidget(gridZaplaty, 2);
    l->addLayout(szczegoly, 1);
    auto *dol = new QHBoxLayout;
    btnNowy = new QPushButton(QStringLiteral("Nowy"), this);
    btnEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    btnZaplata = new QPushButton(QStringLiteral("Zapłata"), this);
    btnUsun = new QPushButton(QStringLiteral("Usuń"), this);
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {btnNowy, btnEdycja, btnZaplata, btnUsun})
        dol->addWidget(b);
    dol->addStretch();
    dol->addWidget(btnZamknij);
    l->addLayout(dol);
    connect(btnNowy, &QPushButton::clicked, this, [this] { wykonaj(this, [this] { AcNowy(); }); });
    connect(btnEdycja, &QPushButton::clicked, this, [this] { wykonaj(this, [this] { AcEdycja(); }); });
    connect(btnZaplata, &QPushButton::clicked, this, [this] { wykonaj(this, [this] { AcZaplata(); }); });
    connect(btnUsun, &QPushButton::clicked, this, [this] { wykonaj(this, [this] { AcUsunPrzywroc(); }); });
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Connected only after the combo is filled: the first addItem already changes the current
    // index and would call Odswiez before the grids exist.
    connect(cbFiltr, &QComboBox::currentIndexChanged, this, [this] { wykonaj(this, [this] { Odswiez(); }); });
    connect(chDlaKontrahenta, &QCheckBox::toggled, this, [this] { wykonaj(this, [this] { Odswiez(); }); });
    connect(btnKontrahent, &QPushButton::clicked, this, [this] {
        const qint32 id = WyborDostawcy ? WyborDostawcy(this) : WybierzDostawceKosztu(this, m_db);
        if (id < 1)
            return;
        // Takes effect in the list only while the box is ticked. Cancelling the choice returns
        // earlier and keeps the former supplier.
        m_rejestr.FiltrKontrahentID = id;
        db::SqlQuery q(m_db, QStringLiteral("select nazwa, nip from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        q.run();
        if (q.next())
            edKontrahent->setText(q.text(QStringLiteral("nazwa")) + QStringLiteral("   ") +
                                  q.text(QStringLiteral("nip")));
        Odswiez();
    });
    connect(grid, &QTableWidget::currentCellChanged, this, &TDokKoszt::pokazSzczegoly);
    resize(1200, 620);
    // The first filling comes last, as it uses the combo, the box, the delete button and all three
    // grids.
    Odswiez();
}

// The pointer leads into m_lista and becomes invalid once Odswiez assigns a new list, so take what
// is needed from it before refreshing.
const TWierszDokKoszt *TDokKoszt::biezacy() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_lista.size() ? &m_lista.at(r) : nullptr;
}

void TDokKoszt::Odswiez()
{
    const TWierszDokKoszt *b = biezacy();
    // The id is copied now because 'b' points into the list that is replaced below; it serves to
    // find the same document again.
    const qint32 byl = b ? b->NaglDokKosztID : 0;
    m_rejestr.Filtr = TFiltrDokKoszt(cbFiltr->currentData().toInt());
    m_rejestr.DlaKontrahenta = chDlaKontrahenta->isChecked();
    // The button's caption and the action behind it both follow the filter, so they change
    // together.
    btnUsun->setText(m_rejestr.PrzyciskPrzywraca() ? QStringLiteral("Przywróć") : QStringLiteral("Usuń"));
    m_lista = m_rejestr.Lista();
    // Keeps currentCellChanged quiet while rows are replaced; otherwise the details would be read
    // from the database for passing selections. For that reason pokazSzczegoly is called by hand
    // at the end.
    const QSignalBlocker blok(grid);
    grid->setRowCount(int(m_lista.size()));
    const QDate dzis = (m_zegar ? *m_zegar : systemClock()).now().date();
    // Falls back to the first row when the former document is no longer listed, for instance after
    // a delete, and to -1 when the list is empty.
    int wiersz = m_lista.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        const TWierszDokKoszt &w = m_lista.at(i);
        if (w.NaglDokKosztID == byl)
            wiersz = i;
        const QStringList t{w.NRDOK, w.NRDOKKOSZT, NazwaTypuDokKosztu(w.TYPDOK), w.FPNAZWA,
                            w.DATAWYSTDOKKOSZT.toString(QStringLiteral("yyyy-MM-dd")),
                            w.DATATERMINZAPLATY.toString(QStringLiteral("yyyy-MM-dd")), kwota(w.WARTNETTO),
                            kwota(w.WARTVAT), kwota(w.WARTBRUTTO), kwota(w.KWOTADOZAPLATY), w.NAZWA, w.IMIENAZWISKO,
                            w.DATAWYST.toString(QStringLiteral("yyyy-MM-dd hh:mm"))};
        // Columns 6 to 9 are the amounts: net, VAT, gross and rest to pay. These numbers, and the
        // 9 and 5 coloured below, follow the order of the titles in the constructor, so a column
        // inserted there shifts them.
        for (int k = 0; k < t.size(); ++k)
            grid->setItem(i, k, KomorkaSiatki(t.at(k), k >= 6 && k <= 9));
        if (const QColor c = KolorDoZaplaty(w); c.isValid())
            grid->item(i, 9)->setBackground(c);
        if (const QColor c = KolorTerminuZaplaty(w, dzis); c.isValid())
            grid->item(i, 5)->setBackground(c);
    }
    grid->setCurrentCell(wiersz, 0);
    dopasujKolumny(grid);
    pokazSzczegoly();
}

void TDokKoszt::pokazSzczegoly()
{
    const TWierszDokKoszt *b = biezacy();
    // Without a current document both lists are empty, which clears the two detail grids instead
    // of leaving the previous document's rows.
    const QList<TPozDokKoszt> poz = b ? m_rejestr.Pozycje(b->NaglDokKosztID) : QList<TPozDokKoszt>();
    const QList<TDokKosztZaplata> zap = b ? m_rejestr.Zaplaty(b->NaglDokKosztID) : QList<TDokKosztZaplata>();
    gridPozycje->setRowCount(int(poz.size()));
    for (int i = 0; i < poz.size(); ++i) {
        const TPozDokKoszt &p = poz.at(i);
        // VAT stands before net here, matching this grid's titles; the document dialog has no VAT
        // amount column.
        const QStringList t{p.NazwaPozycji, kwota(p.ILOSC), kwota(p.CENABRUTTO), kwota(p.WARTBRUTTO),
                            kwota(p.WARTVAT), kwota(p.WARTNETTO), kwota(p.VATPROCENT)};
        for (int k = 0; k < t.size(); ++k)
            gridPozycje->setItem(i, k, KomorkaSiatki(t.at(k), k > 0));
    }
    gridZaplaty->setRowCount(int(zap.size()));
    for (int i = 0; i < zap.size(); ++i) {
        gridZaplaty->setItem(i, 0, KomorkaSiatki(kwota(zap.at(i).KWOTA), true));
        gridZaplaty->setItem(i, 1, KomorkaSiatki(zap.at(i).DATAWYST.toString(QStringLiteral("yyyy-MM-dd"))));
        gridZaplaty->setItem(i, 2, KomorkaSiatki(zap.at(i).OPIS));
    }
    dopasujKolumny(gridPozycje, 0);
    dopasujKolumny(gridZaplaty, 2);
}

void TDokKoszt::AcNowy()
{
    TDokKosztEd d(m_db, m_params, m_zegar, this);
    // A refused supplier ends it before the dialog is shown, and the list is read again only after
    // a save. 'd' is a local, so its module and session end with this method.
    if (d.Nowy(WyborDostawcy) && PokazDokument(d))
        Odswiez();
}

void TDokKoszt::AcEdycja()
{
    const TWierszDokKoszt *b = biezacy();
    if (!b)
        return;
    TDokKosztEd d(m_db, m_params, m_zegar, this);
    // Throws for a document that no longer exists, before the dialog opens; wykonaj shows the
    // text.
    d.Edycja(b->NaglDokKosztID);
    if (PokazDokument(d))
        Odswiez();
}

void TDokKoszt::AcZaplata()
{
    const TWierszDokKoszt *b = biezacy();
    // A settled document takes no quick payment. For the others the dialog opens with the whole
    // rest: 123,00 gross with 100,00 paid proposes 23,00.
    if (!b || b->KWOTADOZAPLATY == Currency())
        return;
    TDokKosztZaplata z{.DATAWYST = (m_zegar ? *m_zegar : systemClock()).now().date(), .KWOTA = b->KWOTADOZAPLATY};
    if (!EdytujZaplate(z))
        return;
    m_rejestr.SzybkaZaplata(b->NaglDokKosztID, z);
    Odswiez();
}

void TDokKoszt::AcUsunPrzywroc()
{
    const TWierszDokKoszt *b = biezacy();
    if (!b)
        return;
    // The question is chosen by the same filter test that UsunLubPrzywroc uses, so the text
    // matches what will be done. Afterwards the document leaves the current list, since deleted
    // ones are shown only under their own filter.
    const QString pyt = m_rejestr.PrzyciskPrzywraca() ? QStringLiteral("Przywróć dokument ? ")
                                                      : QStringLiteral("Usuń dokument ? ");
    if (!pytanie(this, QStringLiteral("Uwaga"), pyt))
        return;
    m_rejestr.UsunLubPrzywroc(b->NaglDokKosztID);
    Odswiez();
}

} // namespace vask::warehouse
