/*
 * Builds the windows for returning a receipt and cancelling an issue document: a person-and-reason
 * dialog, two pick lists and a search by printed number. Each list window keeps the rows of its
 * last query in a member list whose order matches the grid, so the current grid row is the index
 * of the entry to act on. An action takes that entry, passes its key and the owner index to the
 * controller or a supplied callback, and queries again when the data may have changed. Changing a
 * date or the owner also queries again, so the widgets a query reads must exist before such a
 * change can happen.
 */
#include "corrections/ui/fanulzwrot.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "invoicing/zmianaformypl.h"
#include "sales/obliczenia.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>


namespace vask::corrections {

namespace {

// A length of 0 sets no limit of its own and leaves the line edit's default.
QLineEdit *poleZwrotu(QWidget *parent, int dlugosc)
{
    auto *e = new QLineEdit(parent);
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
    return e;
}

// Shared by the receipt and position grids so that their amounts look alike; the quantity column
// has its own four-decimal mask.
QString kwotaListy(Currency c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

QDateEdit *dataListy(QWidget *parent, const QDate &d)
{
    auto *e = new QDateEdit(d, parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

// The "&Od dnia" / "Do" row of the two lists; a change of either date
// reopens the list.
QHBoxLayout *wierszDat(QWidget *okno, const QDate &od, const QString &etykietaDo, QDateEdit *&deOd, QDateEdit *&deDo,
                       const std::function<void()> &otworz)
{
    // The two edits are handed back through the reference parameters and get their dates before
    // the signals are connected. Building the row therefore does not run 'otworz', which would
    // reach for a grid the calling constructor has not created yet.
    auto *g = new QHBoxLayout;
    deOd = dataListy(okno, od);
    deDo = dataListy(okno, systemClock().now().date());
    auto *lOd = new QLabel(QStringLiteral("&Od dnia"), okno);
    // The buddy makes the label's & key move the focus to the date edit; a plain label has no such
    // effect.
    lOd->setBuddy(deOd);
    auto *lDo = new QLabel(etykietaDo, okno);
    lDo->setBuddy(deDo);
    g->addWidget(lOd);
    g->addWidget(deOd);
    g->addWidget(lDo);
    g->addWidget(deDo);
    g->addStretch();
    QObject::connect(deOd, &QDateEdit::dateChanged, okno, otworz);
    QObject::connect(deDo, &QDateEdit::dateChanged, okno, otworz);
    return g;
}

// The chosen days as the lists bind them: from the first day's start to the
// day after the last.
std::pair<QDateTime, QDateTime> zakresDat(const QDateEdit *deOd, const QDateEdit *deDo)
{
    // For 1 to 3 March the pair is 1 March 00:00 and 4 March 00:00, so a document of 3 March 23:59
    // still lies before the end.
    return {QDateTime(deOd->date(), QTime(0, 0)), QDateTime(deDo->date().addDays(1), QTime(0, 0))};
}

// "&Wystawione przez": "Ajent" (index 0) or "ZELTO" (1), shown only where the
// station offers the choice; hidden, "Ajent" applies. A change runs 'zmiana'.
QGroupBox *grupaWlasciciela(QWidget *okno, bool widoczna, QRadioButton *&ajent, QRadioButton *&zelto,
                            const std::function<void()> &zmiana)
{
    auto *g = new QGroupBox(QStringLiteral("&Wystawione przez"), okno);
    ajent = new QRadioButton(QStringLiteral("Ajent"), g);
    zelto = new QRadioButton(QStringLiteral("ZELTO"), g);
    auto *grupa = new QButtonGroup(g);
    grupa->addButton(ajent, 0);
    grupa->addButton(zelto, 1);
    auto *l = new QHBoxLayout(g);
    l->addWidget(ajent);
    l->addWidget(zelto);
    // Checked before the connection below, so the initial choice does not run 'zmiana'. It also
    // gives a hidden group a defined state, which the windows read as owner 0.
    ajent->setChecked(true);
    g->setVisible(widoczna);
    // One button is enough: the two exclude each other, so this one toggles once on a switch in
    // either direction. Connecting both would query twice for each switch.
    QObject::connect(zelto, &QRadioButton::toggled, okno, zmiana);
    return g;
}

} // namespace

TfAnulZwrot::TfAnulZwrot(const QSqlDatabase &session, bool korektySlowniki, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dane osoby zwracającej paragon, przyczyna"));
    auto *lay = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edNazwa = poleZwrotu(this, 120);
    edKod = poleZwrotu(this, 6);
    edMiejscowosc = poleZwrotu(this, 20);
    edUlica = poleZwrotu(this, 30);
    edPoczta = poleZwrotu(this, 30);
    edNIP = poleZwrotu(this, 0);
    // The tax number is for display: it is filled by SetKontrahent and not read back by Pobierz.
    edNIP->setReadOnly(true);
    edPrzyczyna = poleZwrotu(this, 200);
    edOdbiorca = poleZwrotu(this, 200);
    f->addRow(QStringLiteral("&Nazwa / Nazwisko i Imię"), edNazwa);
    f->addRow(QStringLiteral("&Kod poczt."), edKod);
    f->addRow(QStringLiteral("&Miejscowość"), edMiejscowosc);
    f->addRow(QStringLiteral("&Ulica i numer"), edUlica);
    f->addRow(QStringLiteral("&Poczta"), edPoczta);
    f->addRow(QStringLiteral("&NIP"), edNIP);
    f->addRow(QStringLiteral("&Przyczyna"), edPrzyczyna);
    f->addRow(QStringLiteral("&Osoba odbierająca"), edOdbiorca);
    lay->addLayout(f);
    pnKategoria = new QGroupBox(QStringLiteral("Kategoria korekty tworzonego dokumentu"), this);
    auto *k = new QVBoxLayout(pnKategoria);
    lcbKategoria = new QComboBox(pnKategoria);
    k->addWidget(lcbKategoria);
    lay->addWidget(pnKategoria);
    pnKategoria->setVisible(korektySlowniki);
    // Without categories the table is not queried and the combo stays empty with index -1, which
    // Pobierz takes as "no category chosen".
    if (korektySlowniki) {
        db::SqlQuery q(session, QStringLiteral("select Id, Name, Code from corr_dict order by Name"));
        q.run();
        while (q.next()) {
            // The list and the combo are filled in step, so the combo's index is also the index
            // into m_kategorie. Sorting or filtering one of them alone would return the wrong
            // category.
            m_kategorie << Kategoria{qint32(q.integer(QStringLiteral("Id"))), q.text(QStringLiteral("Name")),
                                     q.text(QStringLiteral("Code"))};
            lcbKategoria->addItem(m_kategorie.last().Nazwa);
        }
        if (!m_kategorie.isEmpty())
            lcbKategoria->setCurrentIndex(0);
    }
    auto *b = new QHBoxLayout;
    b->addStretch();
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);
    b->addWidget(bZatwierdz);
    b->addWidget(bAnuluj);
    lay->addLayout(b);
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

// The parameters follow neither the order on the form nor that of Pobierz, and all six are
// strings, so the compiler does not notice a swap. Text over a field's limit is cut when set: a
// street of 45 characters comes back from Pobierz as 30, even if the user did not touch it.
void TfAnulZwrot::SetKontrahent(const QString &aNazwa, const QString &aKod, const QString &aNIP,
                                const QString &aUlicaNumer, const QString &aPoczta, const QString &aMiejscowosc)
{
    edNazwa->setText(aNazwa);
    edKod->setText(aKod);
    edNIP->setText(aNIP);
    edUlica->setText(aUlicaNumer);
    edPoczta->setText(aPoczta);
    edMiejscowosc->setText(aMiejscowosc);
}

// With the flag set the person's data are fixed: five fields are locked, the tax number appears
// and the focus goes to the reason. The reason and the receiving person stay editable in both
// modes. Clearing the flag undoes all of it and starts at the name.
void TfAnulZwrot::SetReadOnlyKontrahent(bool flag)
{
    for (QLineEdit *e : {edNazwa, edKod, edUlica, edPoczta, edMiejscowosc}) {
        e->setReadOnly(flag);
        e->setEnabled(!flag);
    }
    edNIP->setVisible(flag);
    // The label belongs to the form layout, so it has to be hidden separately from the field. The
    // lookup relies on the form being the first item of the dialog's layout; with something else
    // placed before it, the label would stay visible beside a hidden field.
    if (auto *f = qobject_cast<QFormLayout *>(layout()->itemAt(0)->layout()))
        if (QWidget *l = f->labelForField(edNIP))
            l->setVisible(flag);
    (flag ? edPrzyczyna : edNazwa)->setFocus();
}

// Overwrites the typed fields but leaves NIP as the caller had it. The three category fields are
// also left untouched when nothing is chosen in the combo.
void TfAnulZwrot::Pobierz(TDaneZwracajacego &d) const
{
    d.Nazwa = edNazwa->text();
    d.Kod = edKod->text();
    d.Miejscowosc = edMiejscowosc->text();
    d.Ulica = edUlica->text();
    d.Poczta = edPoczta->text();
    d.Przyczyna = edPrzyczyna->text();
    d.Odbiorca = edOdbiorca->text();
    const int i = lcbKategoria->currentIndex();
    if (i >= 0 && i < m_kategorie.size()) {
        d.KorektaId = m_kategorie.at(i).Id;
        d.KorektaNazwa = m_kategorie.at(i).Nazwa;
        d.KorektaKod = m_kategorie.at(i).Kod;
    }
}

// The structure is both input and output: it fills the form first and is written after acceptance.
// On cancel it keeps its old values, and false tells the caller so.
bool TDaneZwracajacegoOkno::Pokaz(TDaneZwracajacego &dane, bool kontrahentStaly, bool korektySlowniki)
{
    TfAnulZwrot f(m_db, korektySlowniki);
    f.SetKontrahent(dane.Nazwa, dane.Kod, dane.NIP, dane.Ulica, dane.Poczta, dane.Miejscowosc);
    f.SetReadOnlyKontrahent(kontrahentStaly);
    f.edPrzyczyna->setText(dane.Przyczyna);
    f.edOdbiorca->setText(dane.Odbiorca);
    if (f.exec() != QDialog::Accepted)
        return false;
    f.Pobierz(dane);
    return true;
}

// ---------------------------------------------------------------------------

TfAnulWybDok::TfAnulWybDok(TZwrotParCtrl *ctrl, bool wyborWlasciciela, QWidget *parent)
    : QWidget(parent), ControlObj(ctrl)
{
    setWindowTitle(QStringLiteral("Wybór dokumentu rozchodu do anulowania"));
    // Closing deletes the window, so it has to be created with new, and a pointer to it is no
    // longer valid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lay = new QVBoxLayout(this);
    // Opened on 20 March, the list starts at 5 March and ends today.
    QHBoxLayout *daty = wierszDat(this, systemClock().now().date().addDays(-15), QStringLiteral("&Do dnia"), deOd,
                                  deDo, [this] { Otworz(); });
    rgWlasciciel = grupaWlasciciela(this, wyborWlasciciela, rbAjent, rbZelto, [this] { Otworz(); });
    daty->addWidget(rgWlasciciel);
    lay->addLayout(daty);
    grDok = SiatkaWierszy(this, {QStringLiteral("Numer"), QStringLiteral("Data"), QStringLiteral("Kontrahent")});
    grDok->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(grDok);
    auto *b = new QHBoxLayout;
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj dokument"), this);
    bPokaz = new QPushButton(QStringLiteral("&Pokaż dokument"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    b->addWidget(bAnuluj);
    b->addWidget(bPokaz);
    b->addStretch();
    b->addWidget(bZamknij);
    lay->addLayout(b);
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { AnulujDokument(); });
    new QShortcut(QKeySequence(Qt::Key_F3), this, [this] { PokazDokument(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    connect(bAnuluj, &QPushButton::clicked, this, &TfAnulWybDok::AnulujDokument);
    connect(bPokaz, &QPushButton::clicked, this, &TfAnulWybDok::PokazDokument);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(grDok, &QTableWidget::cellDoubleClicked, this, [this] { AnulujDokument(); });
    // Return and the keypad's Enter are separate keys in Qt. The widget context limits them to the
    // grid having the focus, so Enter pressed in a date field does not cancel a document.
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(k), grDok, [this] { AnulujDokument(); }, Qt::WidgetShortcut);
    resize(640, 420);
    // Comes last because it reads the dates and the owner buttons and fills the grid, all created
    // above.
    Otworz();
}

TfAnulWybDok::~TfAnulWybDok() = default;

// Replaces the rows and moves to the first one, so the earlier position is not kept. An empty
// result leaves no current row, and BiezacyID then gives 0.
void TfAnulWybDok::Otworz()
{
    const auto [od, doDaty] = zakresDat(deOd, deDo);
    m_dok = DokumentyDoAnulowania(ControlObj->Sesja(), Wlasciciel(), 1, od, doDaty);
    grDok->setRowCount(int(m_dok.size()));
    for (int i = 0; i < m_dok.size(); ++i) {
        const TDokumentDoAnulowania &d = m_dok.at(i);
        grDok->setItem(i, 0, KomorkaSiatki(d.NrDok));
        grDok->setItem(i, 1, KomorkaSiatki(d.Data.date().toString(QStringLiteral("yyyy-MM-dd"))));
        grDok->setItem(i, 2, KomorkaSiatki(d.KontrahNazwa));
    }
    if (!m_dok.isEmpty())
        grDok->selectRow(0);
}

qint32 TfAnulWybDok::Wlasciciel() const
{
    return rbZelto->isChecked() ? 1 : 0;
}

// 0 stands for "no document"; both actions test for it before they call the controller.
qint32 TfAnulWybDok::BiezacyID() const
{
    const int r = grDok->currentRow();
    return r >= 0 && r < m_dok.size() ? m_dok.at(r).ID : 0;
}

// The list is queried again whatever came of the cancellation, so it shows the state in the
// database. The owner passed along matches the listed document, because switching the owner
// reopens the list.
void TfAnulWybDok::AnulujDokument()
{
    const qint32 id = BiezacyID();
    if (id <= 0)
        return;
    ControlObj->AnulujDokument(id, Wlasciciel());
    Otworz();
}

void TfAnulWybDok::PokazDokument()
{
    const qint32 id = BiezacyID();
    if (id > 0)
        ControlObj->PokazDokRozch(id, Wlasciciel());
}

// ---------------------------------------------------------------------------

TfAnulWybParag::TfAnulWybParag(TZwrotParCtrl *ctrl, TOpcjeWyboruParagonu opcje, QWidget *parent)
    : QWidget(parent), TerminZwrotu(opcje.TerminZwrotu), ControlObj(ctrl), m_opcje(std::move(opcje))
{
    // From here on the settings are read from m_opcje: the parameter has been moved from, and its
    // callbacks may be empty.
    const bool edycjaFormyPl = m_opcje.EdycjaFormyPl;
    setWindowTitle(QStringLiteral("Wybór paragonu do zwrotu"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lay = new QVBoxLayout(this);
    // The later of two days wins. On 20 March the default is 5 March; access from 10 March moves
    // the start to 10 March, while access from 1 March leaves it at 5 March.
    QDate od = systemClock().now().date().addDays(-15);
    if (m_opcje.DostepOd && m_opcje.DostepOd->date() > od)
        od = m_opcje.DostepOd->date();
    QHBoxLayout *daty = wierszDat(this, od, QStringLiteral("&Do Dnia"), deOd, deDo, [this] { Otworz(); });
    // The start date was already raised to this minimum if needed, so setting it changes no date
    // and sends no signal. That matters because the signal would run Otworz before the grids
    // exist.
    if (m_opcje.DostepOd)
        deOd->setMinimumDate(m_opcje.DostepOd->date());
    rgWlasciciel = grupaWlasciciela(this, m_opcje.WyborWlasciciela, rbAjent, rbZelto, [this] { Otworz(); });
    daty->addWidget(rgWlasciciel);
    lay->addLayout(daty);
    auto *szukanie = new QHBoxLayout;
    cbSzukaj = new QComboBox(this);
    // The order counts: SzukajWLiscie treats index 1 as the external number and any other index as
    // the transaction number.
    cbSzukaj->addItems({QStringLiteral("Szukaj paragonu"), QStringLiteral("Szukaj paragonu zewnętrznego")});
    edSzukaj = new QLineEdit(this);
    edSzukaj->setMinimumWidth(200);
    szukanie->addWidget(cbSzukaj);
    szukanie->addWidget(edSzukaj);
    szukanie->addStretch();
    lay->addLayout(szukanie);
    // textEdited reports the user's typing and not changes made by code, so the clear() connected
    // below empties the field without moving the list's current row.
    connect(edSzukaj, &QLineEdit::textEdited, this, &TfAnulWybParag::SzukajWLiscie);
    connect(cbSzukaj, &QComboBox::currentIndexChanged, edSzukaj, &QLineEdit::clear);
    pnListy = new QWidget(this);
    pnListy->setMinimumHeight(180);
    // The panel has no layout of its own; its grids are placed by ulozListy each time the filter
    // sees it resized. Without the filter they would keep their initial geometry.
    pnListy->installEventFilter(this);
    grNagl = SiatkaWierszy(pnListy, {QStringLiteral("Numer transakcji"), QStringLiteral("Data wystawienia"),
                                  QStringLiteral("Forma płatności"), QStringLiteral("Kwota brutto"),
                                  QStringLiteral("Nr paragonu zewn")});
    grPoz = SiatkaWierszy(pnListy, {QStringLiteral("Lp"), QStringLiteral("Nazwa"), QStringLiteral("Ilość"),
                                 QStringLiteral("Cena"), QStringLiteral("Wartość")});
    grNagl->horizontalHeader()->setStretchLastSection(true);
    grPoz->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(pnListy, 1);
    auto *b = new QHBoxLayout;
    bZwrot = new QPushButton(QStringLiteral("Zwrot &paragonu"), this);
    bFormaPl = new QPushButton(QStringLiteral("Edytuj formę płatn."), this);
    bFormaPl->setVisible(edycjaFormyPl);
    bFormaPl->setEnabled(edycjaFormyPl);
    bSzukaj = new QPushButton(QStringLiteral("Szukaj nr parag."), this);
    bSzukaj->setVisible(m_opcje.StacjaTerminala);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bPotwWalut = new QPushButton(QStringLiteral("Drukuj potw walut"), this);
    bPotwWalut->setVisible(m_opcje.Waluty);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    b->addWidget(bZwrot);
    b->addWidget(bFormaPl);
    b->addWidget(bSzukaj);
    b->addWidget(bDrukuj);
    b->addWidget(bPotwWalut);
    b->addStretch();
    b->addWidget(bZamknij);
    lay->addLayout(b);
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { Zwrot(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    connect(bZwrot, &QPushButton::clicked, this, &TfAnulWybParag::Zwrot);
    connect(bFormaPl, &QPushButton::clicked, this, &TfAnulWybParag::EdytujFormePlatnosci);
    connect(bSzukaj, &QPushButton::clicked, this, &TfAnulWybParag::SzukajNrParagonu);
    connect(bDrukuj, &QPushButton::clicked, this, &TfAnulWybParag::Drukuj);
    // Does nothing without a current row or without a supplied print function; otherwise the
    // result goes through the same error message as the receipt print.
    connect(bPotwWalut, &QPushButton::clicked, this, [this] {
        const int r = grNagl->currentRow();
        if (r >= 0 && r < m_par.size() && m_opcje.DrukujPotwWalut)
            drukowanie(m_opcje.DrukujPotwWalut(m_par.at(r).NumerSys));
    });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(grNagl, &QTableWidget::cellDoubleClicked, this, [this] { Zwrot(); });
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(k), grNagl, [this] { Zwrot(); }, Qt::WidgetShortcut);
    // Connected before the first Otworz, so that moving through the receipts, by key, mouse or
    // search, refreshes the positions below.
    connect(grNagl, &QTableWidget::currentCellChanged, this, [this] { PokazPozycje(); });
    resize(760, 520);
    Otworz();
}

TfAnulWybParag::~TfAnulWybParag() = default;

// An area of 180 gives 361 / 3 = 120. An area of 100 gives 201 / 3 = 67, where the exact value is
// 66.67, and 101 gives 203 / 3 = 67 for 67.33. A zero or negative area gives 0.
int WysokoscListyParagonow(int obszar)
{
    // 2/3 of the area to the nearest pixel (a third never ties).
    return obszar <= 0 ? 0 : (2 * obszar + 1) / 3;
}

bool TfAnulWybParag::eventFilter(QObject *o, QEvent *e)
{
    if (o == pnListy && e->type() == QEvent::Resize)
        ulozListy();
    // The resize is observed and not consumed: the base class result lets the panel handle the
    // event as usual.
    return QWidget::eventFilter(o, e);
}

// The lower grid gets the remainder and not a rounded third, so the two heights add up to the
// panel's: 100 splits into 67 and 33 with no gap or overlap.
void TfAnulWybParag::ulozListy()
{
    const int h = pnListy->height();
    const int naglowki = WysokoscListyParagonow(h);
    grNagl->setGeometry(0, 0, pnListy->width(), naglowki);
    grPoz->setGeometry(0, naglowki, pnListy->width(), h - naglowki);
}

qint32 TfAnulWybParag::Wlasciciel() const
{
    return rbZelto->isChecked() ? 1 : 0;
}

// The number in the message is the print function's result code, not a receipt number.
void TfAnulWybParag::drukowanie(int wynik)
{
    if (wynik != 0)
        ControlObj->Widok().Informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(wynik));
}

void TfAnulWybParag::Drukuj()
{
    const int r = grNagl->currentRow();
    // The template takes the transaction number, also where the list shows the printed one.
    if (r >= 0 && r < m_par.size() && m_opcje.DrukujParagon)
        drukowanie(m_opcje.DrukujParagon(m_par.at(r).NumerSys, Wlasciciel()));
}

// Looks through the loaded rows, so a receipt outside the chosen dates is not found. Without a
// match the current row stays where it was.
void TfAnulWybParag::SzukajWLiscie(const QString &tekst)
{
    const int i = SzukajWLiscieParagonow(m_par,
                                         cbSzukaj->currentIndex() == 1 ? TPoleSzukaniaParagonu::NrParZewn
                                                                       : TPoleSzukaniaParagonu::Numer,
                                         tekst);
    if (i >= 0)
        grNagl->selectRow(i);
}

void TfAnulWybParag::Otworz()
{
    const auto [od, doDaty] = zakresDat(deOd, deDo);
    // The list is replaced before the grid is resized. Resizing can change the current row and so
    // call PokazPozycje, which then already reads the new entries and checks its index against
    // them.
    m_par = ParagonyDoZwrotu(ControlObj->Sesja(), od, doDaty, m_opcje.StacjaTerminala, m_opcje.DostepOd);
    grNagl->setRowCount(int(m_par.size()));
    for (int i = 0; i < m_par.size(); ++i) {
        const TParagonListy &p = m_par.at(i);
        grNagl->setItem(i, 0, KomorkaSiatki(p.Numer));
        grNagl->setItem(i, 1, KomorkaSiatki(p.Data.toString(QStringLiteral("yyyy-MM-dd - HH:mm"))));
        grNagl->setItem(i, 2, KomorkaSiatki(p.Nazwa));
        grNagl->setItem(i, 3, KomorkaSiatki(kwotaListy(p.Wart), true));
        grNagl->setItem(i, 4, KomorkaSiatki(p.NrParZewn));
    }
    if (!m_par.isEmpty())
        grNagl->selectRow(0);
    // Needed besides the signal: if the first row was current before and stays so, no change is
    // reported and the positions of the earlier receipt would remain. With an empty list this call
    // clears them.
    PokazPozycje();
}

// Without a valid row an empty list is used, which sets the row count to 0 and clears the lower
// grid without a query.
void TfAnulWybParag::PokazPozycje()
{
    const int r = grNagl->currentRow();
    const QList<TPozycjaParagonu> poz =
        r >= 0 && r < m_par.size() ? PozycjeParagonu(ControlObj->Sesja(), m_par.at(r).NumerSys, Wlasciciel())
                                   : QList<TPozycjaParagonu>();
    grPoz->setRowCount(int(poz.size()));
    for (int i = 0; i < poz.size(); ++i) {
        const TPozycjaParagonu &p = poz.at(i);
        grPoz->setItem(i, 0, KomorkaSiatki(QString::number(p.Lp), true));
        grPoz->setItem(i, 1, KomorkaSiatki(p.Nazwa));
        grPoz->setItem(i, 2, KomorkaSiatki(sales::FormatFloatSep(QStringLiteral(",0.0000"), QLatin1Char(','), p.Ilosc), true));
        grPoz->setItem(i, 3, KomorkaSiatki(kwotaListy(p.Cena), true));
        grPoz->setItem(i, 4, KomorkaSiatki(kwotaListy(p.Wart), true));
    }
}

void TfAnulWybParag::Zwrot()
{
    // Without the right the button stays but does nothing.
    if (!m_opcje.ZwrotDozwolony)
        return;
    const int r = grNagl->currentRow();
    if (r < 0 || r >= m_par.size())
        return;
    // A reference into m_par, valid until Otworz below replaces the list; it must not be used
    // after that call.
    const TParagonListy &p = m_par.at(r);
    // The time limit is checked at the moment of the return, against the current day, so a window
    // left open overnight does not work with yesterday's date.
    if (!MoznaZwrocicParagon(p.Data, systemClock().now().date(), TerminZwrotu)) {
        ControlObj->Widok().Informacja(
            QStringLiteral("Nie można zwrócić paragonu! Przekroczony dopuszczalny okres zwrotu!"));
        return;
    }
    ControlObj->ZwrocParagon(p.NumerSys, Wlasciciel());
    Otworz();
}

void TfAnulWybParag::SzukajNrParagonu()
{
    QString numer;
    QDateTime data;
    bool znaleziony = false;
    // A supplied search replaces the built-in dialog. Both branches leave the typed number and, on
    // success, the receipt's time for the comparison below.
    if (m_opcje.Szukaj) {
        znaleziony = m_opcje.Szukaj(numer, data);
    } else {
        TFSzukajNrParagonuZZuverazau d(ControlObj->Sesja(), this);
        znaleziony = d.exec() == QDialog::Accepted && d.Znaleziony();
        numer = d.edNr->text();
        if (znaleziony)
            data = d.Znaleziony()->Data;
    }
    // Both the number and the exact time must agree, so a receipt with the same number from
    // another time is not picked. The typed number is trimmed first: " 123 " matches "123".
    if (znaleziony)
        for (int i = 0; i < m_par.size(); ++i)
            if (m_par.at(i).Numer == numer.trimmed() && m_par.at(i).Data == data) {
                grNagl->selectRow(i);
                grNagl->setFocus();
                return;
            }
    // Reached when the search found nothing or was cancelled, and also when the found receipt is
    // not among the loaded rows, for example because it lies outside the chosen dates.
    prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"), QStringLiteral("Nie znaleziono szukanego paragonu !"),
                     Prompt::Ok);
}

void TfAnulWybParag::EdytujFormePlatnosci()
{
    const int r = grNagl->currentRow();
    if (r < 0 || r >= m_par.size())
        return;
    // A copy, unlike in Zwrot, because p is still needed after Otworz has replaced m_par.
    const TParagonListy p = m_par.at(r);
    invoicing::TZmianaFormyPlatnosci z(ControlObj->Sesja());
    z.Parent = this;
    if (z.ZmienParagon({p.DokID, p.Numer, p.Data, p.KasaID}) != invoicing::TWynikZmianyFormyPl::Zmieniono)
        return;
    Otworz();
    // The row is found again by its transaction number, since a new query may shift positions. If
    // the receipt is no longer listed, the first row chosen by Otworz stays current.
    for (int i = 0; i < m_par.size(); ++i)
        if (m_par.at(i).NumerSys == p.NumerSys)
            grNagl->selectRow(i);
}

// ---------------------------------------------------------------------------

namespace {

// Without a language manager the built-in Polish text is used; with one, that text is passed along
// as the default.
QString tekstSzukania(const char *klucz, const QString &domyslny)
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QStringLiteral("dlgSzukajParagonuZZuverazau"), QString::fromLatin1(klucz), domyslny)
             : domyslny;
}

} // namespace

TFSzukajNrParagonuZZuverazau::TFSzukajNrParagonuZZuverazau(const QSqlDatabase &session, QWidget *parent)
    : QDialog(parent), m_db(session)
{
    setWindowTitle(tekstSzukania("sSzukajParCap", QStringLiteral("Szukaj paragonu wg nr")));
    auto *lay = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edNr = new QLineEdit(this);
    // Nine digits fit into a 32-bit int, so toInt in Szukaj cannot overflow on typed input. An
    // empty field converts to 0.
    edNr->setValidator(new QIntValidator(0, 999999999, edNr));
    deDzien = dataListy(this, systemClock().now().date());
    f->addRow(tekstSzukania("sSzukajParLabNrPar", QStringLiteral("&Nr paragonu")), edNr);
    f->addRow(tekstSzukania("sSzukajLabZDnia", QStringLiteral("Z &dnia")), deDzien);
    lay->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addStretch();
    bSzukaj = new QPushButton(QStringLiteral("&Szukaj"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bSzukaj->setDefault(true);
    b->addWidget(bSzukaj);
    b->addWidget(bAnuluj);
    lay->addLayout(b);
    // The button runs the search and not accept(): the dialog closes as accepted from within
    // Szukaj, once a receipt is found.
    connect(bSzukaj, &QPushButton::clicked, this, &TFSzukajNrParagonuZZuverazau::Szukaj);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSzukajNrParagonuZZuverazau::Szukaj()
{
    // Each attempt overwrites the previous result, so a failed search leaves no older receipt
    // behind for Znaleziony.
    m_znaleziony = SzukajParagonuWgNumeru(m_db, edNr->text().toInt(), deDzien->date());
    if (m_znaleziony) {
        accept();
        return;
    }
    prompt().message(this, Prompt::Critical, QStringLiteral("Informacja"),
                     tekstSzukania("sSzukajParTxtNieZnaleziono", QStringLiteral("Nie znaleziono paragonu o podanym numerze !")),
                     Prompt::Ok);
    edNr->setFocus();
}

bool TSzukajParagonuOkno::SzukajParagonuZuverazau(QString &numer, QDate &dzien)
{
    TFSzukajNrParagonuZZuverazau d(m_db);
    // The caller's day is used together with a usable number. For an empty or non-numeric text
    // toInt gives 0, and the dialog opens blank on today's date.
    if (numer.toInt() > 0) {
        d.edNr->setText(numer);
        d.deDzien->setDate(dzien);
    }
    const bool ok = d.exec() == QDialog::Accepted && d.Znaleziony();
    numer = d.edNr->text();
    // The day is written back after a cancel too, then as it stands in the dialog, so the caller
    // has to look at the result before taking it for a receipt's day.
    dzien = ok ? d.Znaleziony()->Data.date() : d.deDzien->date();
    return ok;
}

} // namespace vask::corrections
