/*
 * Builds the loyalty card windows: a card review with search and history, an editor for one card,
 * a form that adds, moves or takes off points, and a customer picker. Each window keeps its rows
 * or last read cards in members, fills the widgets from them and leaves reading and writing to the
 * functions it calls. In the review and the picker, grid row i is element i of the list, so list
 * and grid have to be refilled together. Barcode reads enter the review through KodZeSkanera,
 * which passes them to the editor while that is open. In the points form a card has to be read
 * before Wykonaj can work on it.
 */
#include "loyalty/ui/fkartypkt2.h"

#include "core/settings/logoper.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/clock.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

namespace {

// Asks one question per call with No as the preset answer, so a stray Enter does not confirm;
// anything but Yes counts as a refusal. Callers that want a double confirmation call it twice and
// stop at the first refusal.
bool pytanieDwa(QWidget *okno, const QString &tekst)
{
    return prompt().messageWithDefault(okno, Prompt::Question, QStringLiteral("Pytanie"), tekst, Prompt::Yes | Prompt::No,
                                       Prompt::No) == Prompt::Yes;
}

} // namespace

// --- The card editor --------------------------------------------------------

TVxlPktEditKarta::TVxlPktEditKarta(QSqlDatabase db, TVxlPkt2dm *dm, const Clock *clock, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_dm(dm), m_clock(clock ? clock : &systemClock())
{
    // The dialog keeps dm and clock as plain pointers and does not own them, so both must outlive
    // it. With no clock given it falls back to the system one.
    setWindowTitle(QStringLiteral("Edycja karty do zbierania punktów"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edKod = new QLineEdit(this);
    // The limit holds for text set by code too: QLineEdit cuts a longer scanned code to its first
    // 45 characters.
    edKod->setMaxLength(45);
    edEmb = new QLineEdit(this);
    edEmb->setMaxLength(30);
    chkBlokada = new QCheckBox(QStringLiteral("Blokada"), this);
    chkRabat = new QCheckBox(QStringLiteral("Rabaty przy tankowaniu na Rozoreraroruu"), this);
    lblPunkty = new QLabel(QStringLiteral("0"), this);
    f->addRow(QStringLiteral("Kod karty (odczytaj czytnikiem)"), edKod);
    f->addRow(QStringLiteral("Numer embosowy"), edEmb);
    f->addRow(QString(), chkBlokada);
    f->addRow(QString(), chkRabat);
    f->addRow(QStringLiteral("Ilość punktów"), lblPunkty);
    l->addLayout(f);
    auto *b = new QHBoxLayout;
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    b->addStretch();
    b->addWidget(btnZatwierdz);
    b->addWidget(btnAnuluj);
    l->addLayout(b);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TVxlPktEditKarta::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, sizeHint().height());
}

// Loads the card into m_karta and the fields; id 0 means a new card. It has no handler for a
// failed read, so the caller has to catch the exception, as EdytujKarte does.
void TVxlPktEditKarta::Open(qint32 id)
{
    qint32 punkty = 0;
    m_karta = WczytajKarte(m_db, id, &punkty);
    edKod->setText(m_karta.KodKresk);
    edEmb->setText(m_karta.KodEmb);
    chkBlokada->setChecked(m_karta.Blokada);
    chkRabat->setChecked(m_karta.RabatTT);
    lblPunkty->setText(QString::number(punkty));
    // The card code can be entered only for a new card, and this read-only state is also what
    // makes KodZeSkanera ignore a scan.
    edKod->setReadOnly(id != 0);
    // The embossed number locks as soon as the card has points: with 120 points it is fixed, with
    // 0 it can still be changed, even on an existing card.
    edEmb->setReadOnly(punkty > 0);
}

// Tells whether the typed or scanned code already belongs to a card, and if so empties the field
// and warns. The lookup is made only for a new card and only when the dialog was given an engine;
// otherwise the answer is false.
bool TVxlPktEditKarta::zajeta()
{
    if (m_karta.ID != 0 || !m_dm || !KartaJestWBazie(*m_dm, edKod->text()))
        return false;
    edKod->clear();
    prompt().message(this, Prompt::Critical, QStringLiteral("Nie można dodać karty ponownie"),
                     QStringLiteral("Karta jest już w bazie."), Prompt::Ok);
    return true;
}

void TVxlPktEditKarta::KodZeSkanera(const QString &kod)
{
    if (edKod->isReadOnly())
        return;
    // The code goes into the field first because zajeta reads it from there. Its result is not
    // needed here: on a duplicate it has already cleared the field and shown the message.
    edKod->setText(kod.trimmed());
    zajeta();
}

void TVxlPktEditKarta::Zatwierdz()
{
    // A number typed by hand is checked as a scanned one is.
    if (zajeta())
        return;
    // The edits go into a copy that starts from the loaded card, so values with no field in the
    // dialog are carried along, and a failed save leaves m_karta as it was loaded.
    TKartaEdycja k = m_karta;
    k.KodKresk = edKod->text();
    k.KodEmb = edEmb->text();
    k.Blokada = chkBlokada->isChecked();
    k.RabatTT = chkRabat->isChecked();
    try {
        // The ID returned by the save is kept, since the review asks the dialog for its ID
        // afterwards to put the cursor on the card. On an exception the dialog stays open with the
        // entered text.
        m_karta.ID = ZapiszKarte(m_db, k, m_clock->now());
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    accept();
}

// --- The card review ----------------------------------------------------------

TFVxlPkt2Przeglad::TFVxlPkt2Przeglad(QSqlDatabase db, bool centAdmin, std::function<std::unique_ptr<TVxlPkt2dm>()> silnik,
                                     const Clock *clock, QWidget *parent)
    : QWidget(parent), m_db(std::move(db)), m_silnik(std::move(silnik)), m_clock(clock ? clock : &systemClock())
{
    // The window deletes itself when closed, so it has to be created with new, and no plain
    // pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Przegląd kart"));
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    cbWyswietl = new QComboBox(this);
    cbWyswietl->addItems({QStringLiteral("Wszystko"), QStringLiteral("Wg okresu")});
    edOd = new QDateEdit(this);
    edDo = new QDateEdit(this);
    const QDate dzis = m_clock->now().date();
    // The period starts as the last 31 days up to today by the window's clock. The two fields stay
    // hidden until "Wg okresu" is chosen.
    edOd->setDate(dzis.addDays(-31));
    edDo->setDate(dzis);
    for (QDateEdit *e : {edOd, edDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setVisible(false);
    }
    cbLista = new QComboBox(this);
    cbLista->addItems(NazwyListKart());
    cbLista->setCurrentIndex(int(TListaKart::PunktyMalejaco));
    gora->addWidget(new QLabel(QStringLiteral("Wyświetl"), this));
    gora->addWidget(cbWyswietl);
    gora->addWidget(edOd);
    gora->addWidget(edDo);
    gora->addWidget(new QLabel(QStringLiteral("Lista kart"), this));
    gora->addWidget(cbLista);
    // Builds a group of three radio buttons and stores them in rb by position. Filtr casts that
    // position straight to the filter's enum, so the order of the captions must follow the
    // enumerators. Only the button being switched on triggers a refresh; otherwise one click would
    // reload the list twice.
    const auto grupa = [this](const QString &tytul, QRadioButton *(&rb)[3], const QStringList &nazwy, int domyslny) {
        auto *g = new QGroupBox(tytul, this);
        auto *h = new QHBoxLayout(g);
        for (int i = 0; i < 3; ++i) {
            rb[i] = new QRadioButton(nazwy[i], g);
            h->addWidget(rb[i]);
            connect(rb[i], &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    Odswiez();
            });
        }
        rb[domyslny]->setChecked(true);
        return g;
    };
    // Checking the default button already fires toggled and so Odswiez, at a time when the grid
    // does not exist yet. The flag makes Odswiez return at once until both groups are built.
    m_wczytuje = true;
    gora->addWidget(grupa(QStringLiteral("Karty"), rbKarty,
                          {QStringLiteral("Wszystkie"), QStringLiteral("Aktywne"), QStringLiteral("Zablokowane")}, 1));
    gora->addWidget(grupa(QStringLiteral("Rabaty Rozoreraroru"), rbRabaty,
                          {QStringLiteral("Wszystkie"), QStringLiteral("Tak"), QStringLiteral("Nie")}, 0));
    m_wczytuje = false;
    gora->addStretch();
    l->addLayout(gora);
    auto *s = new QHBoxLayout;
    edSzukaj = new QLineEdit(this);
    s->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    s->addWidget(edSzukaj);
    s->addStretch();
    l->addLayout(s);
    grid = SiatkaWierszy(this, {});
    gridHistoria = SiatkaWierszy(this, {QStringLiteral("Data"), QStringLiteral("Nadane punkty"), QStringLiteral("Operacja"),
                                     QStringLiteral("Dok."), QStringLiteral("Nr dok.")});
    auto *dz = new QSplitter(Qt::Vertical, this);
    dz->addWidget(grid);
    auto *gh = new QGroupBox(QStringLiteral("Historia"), dz);
    (new QVBoxLayout(gh))->addWidget(gridHistoria);
    dz->addWidget(gh);
    dz->setSizes({320, 200});
    l->addWidget(dz, 1);
    auto *b = new QHBoxLayout;
    btnBlok = new QPushButton(QStringLiteral("Blok/Odblok"), this);
    btnSumuj = new QPushButton(QStringLiteral("Sumuj punkty"), this);
    btnDodaj = new QPushButton(QStringLiteral("Dodaj kartę"), this);
    btnEdytuj = new QPushButton(QStringLiteral("Edytuj kartę"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *p : {btnBlok, btnSumuj, btnDodaj, btnEdytuj})
        b->addWidget(p);
    b->addStretch();
    b->addWidget(btnZamknij);
    l->addLayout(b);
    // The head office keeps the cards' ledger: no recount and no card edits here.
    for (QPushButton *p : {btnSumuj, btnDodaj, btnEdytuj})
        p->setVisible(!centAdmin);

    connect(cbWyswietl, &QComboBox::currentIndexChanged, this, [this](int i) {
        edOd->setVisible(i == 1);
        edDo->setVisible(i == 1);
        Odswiez();
    });
    for (QDateEdit *e : {edOd, edDo})
        connect(e, &QDateEdit::dateChanged, this, [this] {
            // The dates count only in the period view, so a change made in the other view needs no
            // reload.
            if (cbWyswietl->currentIndex() == 1)
                Odswiez();
        });
    connect(cbLista, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(edSzukaj, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString duze = t.toUpper();
        // Searching works in upper case, so the field is rewritten as the user types. setText does
        // not emit textEdited, so this does not call the handler again.
        if (duze != t)
            edSzukaj->setText(duze);
        szukaj(duze);
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        // While Odswiez refills the grid the current cell moves several times; the history is then
        // read once at the end instead of at each move.
        if (!m_wczytuje)
            pokazHistorie();
    });
    connect(btnBlok, &QPushButton::clicked, this, &TFVxlPkt2Przeglad::BlokOdblok);
    connect(btnSumuj, &QPushButton::clicked, this, &TFVxlPkt2Przeglad::SumujPunkty);
    connect(btnDodaj, &QPushButton::clicked, this, [this] { EdytujKarte(true); });
    connect(btnEdytuj, &QPushButton::clicked, this, [this] { EdytujKarte(false); });
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 620);
    // The open editor counts as this window being active, because a modal dialog takes the
    // activation away and a scan meant for it would otherwise not be accepted here.
    m_czytnik.CzyAktywny = [this] { return isActiveWindow() || (m_edytor && m_edytor->isActiveWindow()); };
    m_czytnik.OnReadBarCode = [this](QObject *, const QString &kod, bool &koniec) {
        KodZeSkanera(kod);
        koniec = true;
    };
    // The first load comes last, when the widgets it reads and fills all exist.
    Odswiez();
}

// Sends a scanned code to the open editor, or else uses it as search text. szukaj is called
// directly because setting the text by code does not emit textEdited.
void TFVxlPkt2Przeglad::KodZeSkanera(const QString &kod)
{
    if (m_edytor) {
        m_edytor->KodZeSkanera(kod);
        return;
    }
    edSzukaj->setText(kod.trimmed().toUpper());
    szukaj(edSzukaj->text());
}

// Turns the controls into the filter used for both the card list and the history, so the two cover
// the same period.
TFiltrPrzegladu TFVxlPkt2Przeglad::Filtr() const
{
    TFiltrPrzegladu f;
    f.Lista = TListaKart(cbLista->currentIndex());
    for (int i = 0; i < 3; ++i) {
        if (rbKarty[i] && rbKarty[i]->isChecked())
            f.Karty = TFiltrKart(i);
        if (rbRabaty[i] && rbRabaty[i]->isChecked())
            f.Rabaty = TFiltrRabatu(i);
    }
    if (cbWyswietl->currentIndex() == 1) {
        f.Od = QDateTime(edOd->date(), QTime(0, 0));
        // The end runs to the last millisecond of the day, so the same day in both fields covers
        // that whole day and not a single moment.
        f.Do = QDateTime(edDo->date(), QTime(23, 59, 59, 999));
    } else {
        // Without a period the range still has two ends: a far past day and one day after the
        // clock's present time.
        f.Od = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        f.Do = m_clock->now().addDays(1);
    }
    return f;
}

// Gives the card under the cursor, or null when there is no current row. The pointer leads into
// m_karty and is valid only until Odswiez replaces the list, so copy what is needed beyond that.
const TKartaPrzegladu *TFVxlPkt2Przeglad::Biezaca() const
{
    const int w = grid->currentRow();
    return w >= 0 && w < m_karty.size() ? &m_karty[w] : nullptr;
}

// Moves the cursor to the card with this ID; when the list does not hold it, the cursor stays
// where it was.
void TFVxlPkt2Przeglad::UstawBiezaca(qint32 id)
{
    for (int i = 0; i < m_karty.size(); ++i)
        if (m_karty[i].ID == id)
            grid->setCurrentCell(i, 0);
}

// Reloads the cards by the current filter, rebuilds the grid and its history and tries to keep the
// cursor on the same card. Calls made during a reload or while the constructor sets up the filters
// are dropped through m_wczytuje.
void TFVxlPkt2Przeglad::Odswiez()
{
    if (m_wczytuje)
        return;
    // The ID is taken before m_karty is replaced, since afterwards the old row number may point to
    // another card.
    const qint32 biezaca = Biezaca() ? Biezaca()->ID : 0;
    const TFiltrPrzegladu f = Filtr();
    // The two lists ordered by points show the state of each card in six columns; the others show
    // sums of operations in four. The card status buttons can be used only with the first kind.
    const bool stan = f.Lista == TListaKart::PunktyRosnaco || f.Lista == TListaKart::PunktyMalejaco;
    for (int i = 0; i < 3; ++i)
        rbKarty[i]->setEnabled(stan);
    m_wczytuje = true;
    m_karty = CzytajPrzegladKart(m_db, f);
    grid->clear();
    if (stan) {
        grid->setColumnCount(6);
        grid->setHorizontalHeaderLabels({QStringLiteral("Nr Karty"), QStringLiteral("Punkty"),
                                         QStringLiteral("Pierwsza operacja"), QStringLiteral("Kod Embosowy"),
                                         QStringLiteral("Status"), QStringLiteral("ID.")});
    } else {
        grid->setColumnCount(4);
        grid->setHorizontalHeaderLabels({QStringLiteral("Nr Karty"), QStringLiteral("Suma pkt."),
                                         QStringLiteral("Ilość operacji"), QStringLiteral("Blok")});
    }
    grid->setRowCount(int(m_karty.size()));
    for (int i = 0; i < m_karty.size(); ++i) {
        const TKartaPrzegladu &k = m_karty[i];
        grid->setItem(i, 0, KomorkaSiatki(k.NrKarty));
        if (stan) {
            grid->setItem(i, 1, KomorkaSiatki(QString::number(k.Punkty), true));
            grid->setItem(i, 2, KomorkaSiatki(k.Pierwsza.isValid() ? k.Pierwsza.toString(QStringLiteral("yyyy-MM-dd")) : QString()));
            grid->setItem(i, 3, KomorkaSiatki(k.KodEmb));
            grid->setItem(i, 4, KomorkaSiatki(StatusKarty(k.Flagi)));
            grid->setItem(i, 5, KomorkaSiatki(QString::number(k.ID), true));
        } else {
            grid->setItem(i, 1, KomorkaSiatki(QString::number(k.SumaPkt), true));
            grid->setItem(i, 2, KomorkaSiatki(QString::number(k.IloscOperacji), true));
            // Only the blocked flag is passed on, so this column tells nothing of the card's other
            // flags, unlike the status column above.
            grid->setItem(i, 3, KomorkaSiatki(StatusKarty(k.Flagi & kFlgZablokowana)));
        }
    }
    grid->resizeColumnsToContents();
    if (!m_karty.isEmpty())
        grid->setCurrentCell(0, 0);
    // Row 0 was made current first, so a card that is no longer in the list leaves the cursor on
    // the first row and not on none.
    UstawBiezaca(biezaca);
    m_wczytuje = false;
    pokazHistorie();
}

// Fills the lower grid with the operations of the current card in the chosen period, found by card
// number and not by ID. With no current card the grid is emptied, so no history of an earlier card
// stays on view.
void TFVxlPkt2Przeglad::pokazHistorie()
{
    const TKartaPrzegladu *k = Biezaca();
    const TFiltrPrzegladu f = Filtr();
    const QList<THistoriaKarty> h = k ? HistoriaKarty(m_db, k->NrKarty, f.Od, f.Do) : QList<THistoriaKarty>();
    gridHistoria->setRowCount(int(h.size()));
    for (int i = 0; i < h.size(); ++i) {
        gridHistoria->setItem(i, 0, KomorkaSiatki(h[i].DataOp.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        gridHistoria->setItem(i, 1, KomorkaSiatki(QString::number(h[i].NadanePunkty), true));
        gridHistoria->setItem(i, 2, KomorkaSiatki(h[i].Operacja));
        gridHistoria->setItem(i, 3, KomorkaSiatki(h[i].Dok));
        gridHistoria->setItem(i, 4, KomorkaSiatki(h[i].NrDok));
    }
    gridHistoria->resizeColumnsToContents();
}

// Moves to the first card in list order whose number begins with the text; without a match the
// cursor stays. The comparison is case-sensitive and the callers pass upper case. Empty text has
// to return early, because every number begins with it and the cursor would jump to row 0.
void TFVxlPkt2Przeglad::szukaj(const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    for (int i = 0; i < m_karty.size(); ++i) {
        if (m_karty[i].NrKarty.startsWith(tekst)) {
            grid->setCurrentCell(i, 0);
            return;
        }
    }
}

void TFVxlPkt2Przeglad::BlokOdblok()
{
    const TKartaPrzegladu *k = Biezaca();
    if (!k)
        return;
    // Works on a copy, because Biezaca points into m_karty and the questions below keep the event
    // loop running.
    const TKartaPrzegladu karta = *k;
    const bool zablokowana = (karta.Flagi & kFlgZablokowana) != 0;
    const QString p = zablokowana ? QStringLiteral("Odblokować kartę ?") : QStringLiteral("Zablokować kartę ?");
    const QString p2 = zablokowana ? QStringLiteral("Odblokować kartę ???") : QStringLiteral("Zablokować kartę ???");
    if (!pytanieDwa(this, p) || !pytanieDwa(this, p2))
        return;
    const int wiersz = grid->currentRow();
    try {
        ZmienBlokadeKarty(m_db, karta.NrKarty, !zablokowana);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    Odswiez();
    // The cursor returns to the row number, not to the card, which may have left the filtered
    // list. If row 4 of 10 drops out, row 4 now holds the next card, so a user can go on down the
    // list. If it was the last one, row 9, only rows 0 to 8 remain and the cursor stays where
    // Odswiez put it.
    if (wiersz >= 0 && wiersz < grid->rowCount())
        grid->setCurrentCell(wiersz, 0);
}

// Runs the balance update operation for each card that has operations, after two confirmations. It
// needs the engine factory and does nothing without one. An exception ends the run at that card
// and shows the error in place of the closing message.
void TFVxlPkt2Przeglad::SumujPunkty()
{
    if (!pytanieDwa(this, QStringLiteral("Wykonać ręczne sumowanie punktów ?")) ||
        !pytanieDwa(this, QStringLiteral("Wykonać ??")) || !m_silnik)
        return;
    try {
        std::unique_ptr<TVxlPkt2dm> dm = m_silnik();
        for (const QString &karta : KartyZOperacjami(m_db))
            dm->Punkty_Operacja(opAktStanKonta, karta, 0, 0, 0, 0, QString(), 0, 0);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Koniec"), Prompt::Ok);
    Odswiez();
}

void TFVxlPkt2Przeglad::EdytujKarte(bool nowa)
{
    const TKartaPrzegladu *k = Biezaca();
    if (!nowa && !k)
        return;
    // The engine is made for this one edit and declared before the dialog, so it is destroyed
    // after it; the dialog holds only a plain pointer to it.
    std::unique_ptr<TVxlPkt2dm> dm = m_silnik ? m_silnik() : nullptr;
    TVxlPktEditKarta dlg(m_db, dm.get(), m_clock, this);
    try {
        dlg.Open(nowa ? 0 : k->ID);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // Scans go to the editor only between these assignments. The pointer is set after Open has
    // succeeded and cleared as soon as the dialog ends, since dlg lives on this stack frame and
    // must not be reached later.
    m_edytor = &dlg;
    const int wynik = UruchomEdytor ? UruchomEdytor(dlg) : dlg.exec();
    m_edytor = nullptr;
    if (wynik != QDialog::Accepted)
        return;
    Odswiez();
    // After the reload the cursor goes to the saved card, which for a new one is known only by the
    // ID the save gave it. If the filter hides that card, the cursor stays as Odswiez left it.
    UstawBiezaca(dlg.ID());
}

// --- Top-up, transfer and reduction -------------------------------------------

TDodaniePrzeniesieniePunktow::TDodaniePrzeniesieniePunktow(std::unique_ptr<TVxlPkt2dm> dm, QWidget *parent)
    : QWidget(parent), m_dm(std::move(dm))
{
    // The window takes over the engine, which must not be null because reading and executing
    // dereference it. It deletes itself on closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Doładowanie / przeniesienie punktów"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    cbOperacja = new QComboBox(this);
    // The position of each entry is cast to TOperacjaPunktow and also picks the right in m_prawa,
    // so entries, enumerators and rights must keep one order.
    cbOperacja->addItems({QStringLiteral("Doładowanie punktów"), QStringLiteral("Przeniesienie punktów na inna kartę"),
                          QStringLiteral("Zmniejszenie ilości punktów")});
    f->addRow(QStringLiteral("Operacja"), cbOperacja);
    auto *k = new QHBoxLayout;
    edKarta = new QLineEdit(this);
    btnOdczytaj = new QPushButton(QStringLiteral("Odczytaj informacje o karcie."), this);
    btnKlient = new QPushButton(QStringLiteral(".."), this);
    k->addWidget(edKarta);
    k->addWidget(btnOdczytaj);
    k->addWidget(btnKlient);
    f->addRow(QStringLiteral("Nr karty"), k);
    lblKlient = new QLabel(this);
    lblKlient->setMinimumHeight(48);
    lblKlient->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f->addRow(QStringLiteral("Informacje o karcie"), lblKlient);
    lblPunkty = new QLabel(QStringLiteral("0"), this);
    f->addRow(QStringLiteral("Zgromadzone punkty"), lblPunkty);
    l->addLayout(f);

    strDoladowanie = new QGroupBox(QStringLiteral("Doładowanie punktów"), this);
    auto *fd = new QFormLayout(strDoladowanie);
    edDodaj = new QSpinBox(strDoladowanie);
    edDodaj->setRange(0, 1000000);
    fd->addRow(QStringLiteral("Ilość punktów do dodania"), edDodaj);
    strPrzeniesienie = new QGroupBox(QStringLiteral("Przenieś punkty na tę kartę"), this);
    auto *fp = new QFormLayout(strPrzeniesienie);
    auto *kc = new QHBoxLayout;
    edCel = new QLineEdit(strPrzeniesienie);
    btnOdczytajCel = new QPushButton(QStringLiteral("Odczytaj informacje o karcie."), strPrzeniesienie);
    btnKlientCel = new QPushButton(QStringLiteral(".."), strPrzeniesienie);
    kc->addWidget(edCel);
    kc->addWidget(btnOdczytajCel);
    kc->addWidget(btnKlientCel);
    fp->addRow(QStringLiteral("Nr karty"), kc);
    lblCel = new QLabel(strPrzeniesienie);
    lblCel->setMinimumHeight(48);
    lblCel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fp->addRow(QStringLiteral("Informacje o karcie"), lblCel);
    strZmniejszenie = new QGroupBox(QStringLiteral("Zmniejszenie ilości punktów"), this);
    auto *fz = new QFormLayout(strZmniejszenie);
    edOdejmij = new QSpinBox(strZmniejszenie);
    edOdejmij->setRange(0, 1000000);
    fz->addRow(QStringLiteral("Ile punktów nalezy odjąć"), edOdejmij);
    for (QWidget *s : {strDoladowanie, strPrzeniesienie, strZmniejszenie})
        l->addWidget(s);
    l->addStretch();
    auto *b = new QHBoxLayout;
    btnWykonaj = new QPushButton(QStringLiteral("Wykonaj"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    b->addStretch();
    b->addWidget(btnWykonaj);
    b->addWidget(btnAnuluj);
    l->addLayout(b);
    connect(cbOperacja, &QComboBox::currentIndexChanged, this, [this] { pokazStrone(); });
    connect(btnOdczytaj, &QPushButton::clicked, this, [this] { OdczytajKarte(); });
    connect(btnKlient, &QPushButton::clicked, this, [this] { WybierzKlienta(false); });
    connect(btnKlientCel, &QPushButton::clicked, this, [this] { WybierzKlienta(true); });
    connect(btnOdczytajCel, &QPushButton::clicked, this, &TDodaniePrzeniesieniePunktow::OdczytajCel);
    connect(btnWykonaj, &QPushButton::clicked, this, &TDodaniePrzeniesieniePunktow::Wykonaj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 460);
    m_czytnik.CzyAktywny = [this] { return isActiveWindow(); };
    m_czytnik.OnReadBarCode = [this](QObject *, const QString &kod, bool &koniec) {
        KodZeSkanera(kod);
        // The read is marked as finished even when KodZeSkanera leaves the code unused.
        koniec = true;
    };
    pokazStrone();
}

// Chooses the field for a scanned code and reads the card at once. In a transfer the focus decides
// between source and target, and with the focus on neither the code is dropped, since it could
// belong to either. In the other operations it goes to the source card wherever the focus is.
void TDodaniePrzeniesieniePunktow::KodZeSkanera(const QString &kod)
{
    const bool doCelu = Operacja() == TOperacjaPunktow::Przeniesienie && !edKarta->hasFocus();
    if (doCelu && !edCel->hasFocus())
        return;
    if (doCelu) {
        edCel->setText(kod.trimmed());
        OdczytajCel();
    } else {
        edKarta->setText(kod.trimmed());
        OdczytajKarte();
    }
}

TDodaniePrzeniesieniePunktow::~TDodaniePrzeniesieniePunktow() = default;

// Sets which operations the user may run and shows the panels accordingly. With (true, false,
// false) a transfer can still be picked in the list, but its panel stays hidden and Wykonaj
// returns without doing anything.
void TDodaniePrzeniesieniePunktow::SetRigths(bool doladowanie, bool przeniesienie, bool zmniejszenie)
{
    m_prawa[0] = doladowanie;
    m_prawa[1] = przeniesienie;
    m_prawa[2] = zmniejszenie;
    pokazStrone();
}

TOperacjaPunktow TDodaniePrzeniesieniePunktow::Operacja() const { return TOperacjaPunktow(cbOperacja->currentIndex()); }

bool TDodaniePrzeniesieniePunktow::prawo(TOperacjaPunktow op) const { return m_prawa[int(op)]; }

// Shows the panel of the chosen operation if the user has the right to it, so at most one of the
// three is visible.
void TDodaniePrzeniesieniePunktow::pokazStrone()
{
    const TOperacjaPunktow op = Operacja();
    strDoladowanie->setVisible(op == TOperacjaPunktow::Doladowanie && prawo(op));
    strPrzeniesienie->setVisible(op == TOperacjaPunktow::Przeniesienie && prawo(op));
    strZmniejszenie->setVisible(op == TOperacjaPunktow::Zmniejszenie && prawo(op));
}

// Lets the user pick a customer's card for the source or, with cel set, for the target, and reads
// it straight away. The WyborKlienta hook takes the dialog's place when it is set. An empty number
// means that nothing was chosen and leaves the form unchanged.
void TDodaniePrzeniesieniePunktow::WybierzKlienta(bool cel)
{
    QString karta;
    if (WyborKlienta) {
        karta = WyborKlienta(this);
    } else {
        TFWybKontrahPkt2 dlg(m_dm->OraSessionLocal, this);
        if (dlg.exec() == QDialog::Accepted)
            karta = dlg.KonKresk();
    }
    if (karta.isEmpty())
        return;
    if (cel) {
        edCel->setText(karta);
        OdczytajCel();
    } else {
        edKarta->setText(karta);
        OdczytajKarte(true);
    }
}

void TDodaniePrzeniesieniePunktow::OdczytajKarte(bool przezKlienta)
{
    // The last argument is true only for a top-up with a card typed or scanned; a card picked
    // through the customer list passes false. The result is kept in m_karta, which is what Wykonaj
    // works on, and the field is rewritten from it.
    m_karta = OdczytajKartePunktow(*m_dm, edKarta->text(), Operacja() == TOperacjaPunktow::Doladowanie && !przezKlienta);
    edKarta->setText(m_karta.Pole);
    lblKlient->setText(m_karta.Klient);
    lblPunkty->setText(QString::number(m_karta.Punkty));
    if (m_karta.Aktywna && !m_karta.Numer.isEmpty())
        prompt().message(this, Prompt::Information, QStringLiteral("Odczytano kartę"),
                         QStringLiteral("Nr karty : ") + edKarta->text() +
                             QStringLiteral("\n\nIlość zgromadzonych punktów : ") + QString::number(m_karta.Punkty),
                         Prompt::Ok);
}

void TDodaniePrzeniesieniePunktow::OdczytajCel()
{
    // The target is read with true whichever way its number came in. It has no points label or
    // message of its own.
    m_cel = OdczytajKartePunktow(*m_dm, edCel->text(), true);
    edCel->setText(m_cel.Pole);
    lblCel->setText(m_cel.Klient);
}

// Drops the cards read as well as the visible texts; without that the next Wykonaj would still
// work on the previous ones.
void TDodaniePrzeniesieniePunktow::wyczysc()
{
    m_karta = {};
    m_cel = {};
    for (QLineEdit *e : {edKarta, edCel})
        e->clear();
    for (QLabel *e : {lblKlient, lblCel})
        e->clear();
    lblPunkty->setText(QStringLiteral("0"));
    edDodaj->setValue(0);
    edOdejmij->setValue(0);
}

// Runs the chosen operation on the cards read earlier, then logs and reports it. Only a completed
// operation clears the form; after a refusal or an error the input stays, so the user can correct
// it and try again.
void TDodaniePrzeniesieniePunktow::Wykonaj()
{
    const TOperacjaPunktow op = Operacja();
    if (!prawo(op))
        return;
    // A transfer has no amount field: it moves the whole balance found when the source card was
    // read.
    const qint32 ile = op == TOperacjaPunktow::Doladowanie ? edDodaj->value()
                       : op == TOperacjaPunktow::Zmniejszenie ? edOdejmij->value()
                                                              : m_karta.Punkty;
    qint32 stanPo = 0;
    TWynikPunktow w = TWynikPunktow::Nic;
    try {
        w = WykonajOperacjePunktow(*m_dm, op, m_karta, m_cel, ile, [this](const QString &p) {
            return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), p, Prompt::Yes | Prompt::No) ==
                   Prompt::Yes;
        }, stanPo);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    if (w == TWynikPunktow::Nieprzeniesione) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Punkty nie zostały przeniesione"),
                         Prompt::Ok);
        return;
    }
    // The remaining outcomes end here without a message from this form.
    if (w != TWynikPunktow::Wykonana)
        return;
    // The texts are put together before wyczysc empties the fields and cards they are taken from.
    QString opis, stara, nowa, tekst, tytul = edKarta->text();
    switch (op) {
    case TOperacjaPunktow::Doladowanie:
    case TOperacjaPunktow::Zmniejszenie:
        opis = op == TOperacjaPunktow::Doladowanie ? QStringLiteral("Dodanie punktów") : QStringLiteral("Odjęcie punktów");
        stara = m_karta.Numer;
        // With 50 points taken off and 150 left, this gives "Ilość: 50 Razem:150".
        nowa = QStringLiteral("Ilość: %1 Razem:%2").arg(ile).arg(stanPo);
        tekst = QStringLiteral("Nr karty : ") + edKarta->text() + QStringLiteral("\n\n") +
                (op == TOperacjaPunktow::Doladowanie ? QStringLiteral("Ilość zgromadzonych punktów po operacji dodania")
                                                     : QStringLiteral("Ilość zgromadzonych punktów po operacji odejmowania")) +
                QStringLiteral(" : ") + QString::number(stanPo);
        break;
    case TOperacjaPunktow::Przeniesienie:
        opis = QStringLiteral("Przeniesienie");
        stara = m_karta.Numer + QStringLiteral(" -> ") + m_cel.Numer;
        nowa = QStringLiteral("Ilość: %1 Suma po przen. :%2").arg(ile).arg(stanPo);
        tekst = QStringLiteral("Nr karty : ") + edCel->text() +
                QStringLiteral("\n\nIlość zgromadzonych punktów po operacji przeniesienia : ") + QString::number(stanPo);
        tytul = QStringLiteral("Odczytano kartę");
        break;
    }
    // Card numbers in the points log show their last 4 characters only.
    const QString staraWLogu = op == TOperacjaPunktow::Przeniesienie
                                   ? UkryjNrKarty(m_karta.Numer) + QStringLiteral(" -> ") + UkryjNrKarty(m_cel.Numer)
                                   : UkryjNrKarty(m_karta.Numer);
    ZapiszLogVxlPkt2(QStringLiteral("Operacja"), opis + QStringLiteral(" - ") + staraWLogu + QStringLiteral(" - ") + nowa);
    // The operation log is optional: when there is none, the entry goes to the points log alone.
    if (TdmOperLog *log = OperLog())
        log->Write(QStringLiteral("VXLPKT2"), QStringLiteral("PRZENOSZENIE PUNKTÓW"), stara, nowa, opis);
    prompt().message(this, Prompt::Information, tytul, tekst, Prompt::Ok);
    wyczysc();
}

// --- The customer choice ------------------------------------------------------

TFWybKontrahPkt2::TFWybKontrahPkt2(QSqlDatabase db, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór kontrahenta - Lista kontrahentów z przypisanał kartą na punkty."));
    auto *l = new QVBoxLayout(this);
    auto *g = new QHBoxLayout;
    cbPorzadek = new QComboBox(this);
    cbPorzadek->addItems({QStringLiteral("Nazwy"), QStringLiteral("Nazwy skróconej"), QStringLiteral("NIP-u"),
                          QStringLiteral("Logo"), QStringLiteral("Nr Karty")});
    edSzukaj = new QLineEdit(this);
    g->addWidget(new QLabel(QStringLiteral("Uporządkuj wg"), this));
    g->addWidget(cbPorzadek);
    g->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    g->addWidget(edSzukaj, 1);
    l->addLayout(g);
    grid = SiatkaWierszy(this, {QStringLiteral("Nazwa"), QStringLiteral("Nazwa skrócona"), QStringLiteral("NIP"),
                             QStringLiteral("Logo"), QStringLiteral("Nr Karty"), QStringLiteral("Punkty")});
    l->addWidget(grid, 1);
    auto *b = new QHBoxLayout;
    btnWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    b->addStretch();
    b->addWidget(btnWybierz);
    b->addWidget(btnAnuluj);
    l->addLayout(b);
    connect(btnWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(edSzukaj, &QLineEdit::textEdited, this, &TFWybKontrahPkt2::Szukaj);
    connect(cbPorzadek, &QComboBox::currentIndexChanged, this, &TFWybKontrahPkt2::Uporzadkuj);
    // The customers are read once, and later sorting and searching work on this list in memory. It
    // has to be filled before the index changes below, because the signal is already connected and
    // Uporzadkuj sorts and shows what is in it.
    m_klienci = KlienciZKartami(db);
    cbPorzadek->setCurrentIndex(4);
    Uporzadkuj(4);
    resize(760, 440);
}

// Gives the text by which a customer is sorted and searched. The numbers follow both the entries
// of the order list and the grid columns, with any other value meaning the card number. The tax
// number is brought to its search form here, while the grid shows it as stored.
QString TFWybKontrahPkt2::pole(const TKlientKarty &k, int wg) const
{
    switch (wg) {
    case 0: return k.Nazwa;
    case 1: return k.NazwaSkr;
    case 2: return NipDoSzukania(k.NIP);
    case 3: return k.Logo;
    default: return k.NrKarty;
    }
}

// Sorts the customers by the chosen column, moves that column to the front and keeps the cursor on
// the same entry. The entry is noted before the sort, because row numbers mean something else
// afterwards, and by customer and card together, which tells apart rows of one customer with
// different cards.
void TFWybKontrahPkt2::Uporzadkuj(int wg)
{
    const qint32 id = KontrahID();
    const QString karta = KonKresk();
    m_wg = wg;
    {
        // A direct call with another order also updates the list box; without the blocker that
        // change would call this method again.
        const QSignalBlocker cisza(cbPorzadek);
        cbPorzadek->setCurrentIndex(wg);
    }
    // The sort is stable, so entries with equal keys keep their earlier order: sorting by name and
    // then by logo leaves the names in order within each logo.
    std::stable_sort(m_klienci.begin(), m_klienci.end(), [this](const TKlientKarty &a, const TKlientKarty &b) {
        return QString::localeAwareCompare(pole(a, m_wg), pole(b, m_wg)) < 0;
    });
    // The ordering column comes first and is the one searched.
    static const int kolumna[] = {0, 1, 2, 3, 4};
    // Only the visual position changes; the logical column numbers stay, so wypelnij can go on
    // writing to fixed columns. Earlier moves shift the positions, so the present one is looked up
    // each time. From 4,0,1,2,3,5, choosing column 2 finds it at position 3 and gives 2,4,0,1,3,5.
    grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(kolumna[wg]), 0);
    wypelnij();
    for (int i = 0; i < m_klienci.size(); ++i)
        if (m_klienci[i].KontrahID == id && m_klienci[i].NrKarty == karta)
            grid->setCurrentCell(i, 0);
}

// Writes the sorted list into the grid, row for row. The first row becomes current only when none
// is, so a new order does not reset a cursor that Uporzadkuj is about to place.
void TFWybKontrahPkt2::wypelnij()
{
    grid->setRowCount(int(m_klienci.size()));
    for (int i = 0; i < m_klienci.size(); ++i) {
        const TKlientKarty &k = m_klienci[i];
        grid->setItem(i, 0, KomorkaSiatki(k.Nazwa));
        grid->setItem(i, 1, KomorkaSiatki(k.NazwaSkr));
        grid->setItem(i, 2, KomorkaSiatki(k.NIP));
        grid->setItem(i, 3, KomorkaSiatki(k.Logo));
        grid->setItem(i, 4, KomorkaSiatki(k.NrKarty));
        grid->setItem(i, 5, KomorkaSiatki(QString::number(k.Punkty), true));
    }
    grid->resizeColumnsToContents();
    if (!m_klienci.isEmpty() && grid->currentRow() < 0)
        grid->setCurrentCell(0, 0);
}

// Moves to the first entry whose ordering field begins with the text, ignoring case. For the tax
// number the typed text goes through the same conversion as the stored one, or the two would not
// match. Text that is empty after that is ignored.
void TFWybKontrahPkt2::Szukaj(const QString &tekst)
{
    const QString t = m_wg == 2 ? NipDoSzukania(tekst) : tekst;
    if (t.isEmpty())
        return;
    for (int i = 0; i < m_klienci.size(); ++i) {
        if (pole(m_klienci[i], m_wg).startsWith(t, Qt::CaseInsensitive)) {
            grid->setCurrentCell(i, 0);
            return;
        }
    }
}

// Gives the customer under the cursor, or 0 when no row is current. It reads m_klienci by row
// number, so it must not be called between a sort and the refill of the grid.
qint32 TFWybKontrahPkt2::KontrahID() const
{
    const int w = grid->currentRow();
    return w >= 0 && w < m_klienci.size() ? m_klienci[w].KontrahID : 0;
}

// Puts the cursor on the first row of this customer in the present order; an unknown ID leaves it
// where it is.
void TFWybKontrahPkt2::SetKontrahID(qint32 id)
{
    for (int i = 0; i < m_klienci.size(); ++i) {
        if (m_klienci[i].KontrahID == id) {
            grid->setCurrentCell(i, 0);
            return;
        }
    }
}

// Gives the card number of the current row, or an empty string when there is none, which
// WybierzKlienta treats as no choice.
QString TFWybKontrahPkt2::KonKresk() const
{
    const int w = grid->currentRow();
    return w >= 0 && w < m_klienci.size() ? m_klienci[w].NrKarty : QString();
}

} // namespace vask::loyalty
