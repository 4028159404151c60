/*
 * Handles the documents that give out awards for loyalty points: a dialog collects the data of a
 * new one, and a list shows, prints and cancels those of a period. In the dialog the choices build
 * on each other: a new customer clears the card, and the card's points limit the quantity of the
 * award. The list and its review variant share m_wiersze, whose index is also the grid's row, so a
 * reload fills m_wiersze, then the grid, then restores the current row. An accepted dialog is
 * saved through TdmVxlPkt and the list is reloaded on the new ID. The review overrides the reload
 * to add coupon amounts and their totals.
 */
#include "loyalty/fpktprzegwydnagr.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "devices/cards/bcodereasubject.h"
#include "db/sql/sqlquery.h"
#include "loyalty/fvxlpkt2nagrody.h"
#include "loyalty/fvxlpktlistanagrod.h"
#include "loyalty/fvxlpktwybnrkarty.h"
#include "loyalty/vxlpkt2dok.h"
#include "loyalty/vxlpktdm.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

// --- The issue dialog -------------------------------------------------------

TFPktWydEdit::TFPktWydEdit(const QSqlDatabase &session, QWidget *parent) : TFVxlEditForm(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Dokument wydania nagrody"));
    auto *g = new QGridLayout(paEdit);
    auto ro = [this] {
        auto *e = new QLineEdit(paEdit);
        e->setReadOnly(true);
        return e;
    };
    eKontrah = ro();
    eKontrah->setMinimumWidth(300);
    bKontrah = new QPushButton(QStringLiteral("..."), paEdit);
    eKarta = ro();
    bKarta = new QPushButton(QStringLiteral("..."), paEdit);
    ePunkty = ro();
    eNagroda = ro();
    bNagroda = new QPushButton(QStringLiteral("Wybierz"), paEdit);
    eIlosc = new QSpinBox(paEdit);
    // Until an award is chosen the only quantity is 0, which bOKClick refuses; WybierzNagrode
    // opens the range.
    eIlosc->setRange(0, 0);
    eCalkowita = ro();
    ePozostalo = ro();
    eOdbiorca = new QLineEdit(paEdit);
    int w = 0;
    // Adds one labelled row and moves w on, so the order of the calls below is the order on the
    // screen. After the last call w is the first free row, which takes the stretch.
    auto wiersz = [&](const QString &etykieta, QWidget *pole, QWidget *przycisk = nullptr) {
        g->addWidget(new QLabel(etykieta, paEdit), w, 0);
        g->addWidget(pole, w, 1);
        if (przycisk)
            g->addWidget(przycisk, w, 2);
        ++w;
    };
    wiersz(QStringLiteral("Kontrahent"), eKontrah, bKontrah);
    wiersz(QStringLiteral("Nr karty"), eKarta, bKarta);
    wiersz(QStringLiteral("Punkty na karcie"), ePunkty);
    wiersz(QStringLiteral("Nagroda"), eNagroda, bNagroda);
    wiersz(QStringLiteral("Ilość"), eIlosc);
    wiersz(QStringLiteral("Całkowita ilość punktów"), eCalkowita);
    wiersz(QStringLiteral("Pozostało na karcie"), ePozostalo);
    wiersz(QStringLiteral("Osoba odbierająca nagrodę"), eOdbiorca);
    g->setRowStretch(w, 1);

    // The default picker. The click handler looks this member up at each press, so a caller may
    // replace it after construction.
    WybierzKontrahenta = [this](QWidget *p) -> qint32 {
        contractors::TFWybKontrah picker(p, m_session);
        picker.GetUserFilter = true;
        picker.SetRodzKontr(2, 0, false);
        return picker.exec() == QDialog::Accepted ? picker.KontrahID() : 0;
    };
    // A cancelled picker gives 0 and must not reach UstawKontrahenta, which would clear the
    // customer and the card.
    connect(bKontrah, &QPushButton::clicked, this, [this] {
        if (const qint32 id = WybierzKontrahenta ? WybierzKontrahenta(this) : 0)
            UstawKontrahenta(id);
    });
    connect(bKarta, &QPushButton::clicked, this, &TFPktWydEdit::WybierzKarte);
    connect(bNagroda, &QPushButton::clicked, this, &TFPktWydEdit::WybierzNagrode);
    connect(eIlosc, &QSpinBox::valueChanged, this, [this] { przelicz(); });
    // Drops whatever connections bOK already has to this dialog, so that a click reaches bOKClick
    // alone and incomplete data cannot close the dialog.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TFPktWydEdit::bOKClick);
    przelicz();
}

QString TFPktWydEdit::NrKarty() const
{
    return m_karta;
}

qint32 TFPktWydEdit::Ilosc() const
{
    return eIlosc->value();
}

// Takes the customer only when the ID is found in kontrahent; otherwise KontrahID becomes 0 and
// the name is emptied. The card is cleared in both cases, and with it the points, because cards
// belong to a customer.
void TFPktWydEdit::UstawKontrahenta(qint32 id)
{
    db::SqlQuery q(m_session, QStringLiteral("select nazwa, nip from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    KontrahID = q.next() ? id : 0;
    eKontrah->setText(KontrahID ? q.text(QStringLiteral("nazwa")) + QStringLiteral("  ") + q.text(QStringLiteral("nip"))
                                : QString());
    // A customer chosen anew has no card yet.
    ustawKarte(QString());
}

// Does nothing without a customer, as the cards are looked up by KontrahID. The present card is
// handed to the choice first, and Cancel leaves it and its points unchanged.
void TFPktWydEdit::WybierzKarte()
{
    if (KontrahID <= 0)
        return;
    TFPKtWybNrKarte w(m_session, KontrahID, this);
    w.UstawKarte(m_karta);
    if ((PokazWyborKarty ? PokazWyborKarty(w) : w.exec()) == QDialog::Accepted)
        ustawKarte(w.WybranaKarta());
}

// The one place where the card changes, so that m_karta, the field and PunktyNaKarcie stay in
// step. An empty number means 0 points without asking the database. The award and the quantity are
// kept: with 2 pieces of 200 points chosen, changing to a card with 300 points shows a remainder
// of -100, which bOKClick refuses.
void TFPktWydEdit::ustawKarte(const QString &nr)
{
    m_karta = nr;
    eKarta->setText(nr);
    TdmVxlPkt pkt(m_session);
    PunktyNaKarcie = nr.isEmpty() ? 0 : pkt.GetSumePktNaKarcie(nr, KontrahID);
    ePunkty->setText(QString::number(PunktyNaKarcie));
    przelicz();
}

// Finds the owner of a scanned code and fills in the customer and the card. A code that is not
// both a barcode of tableid 1 and a known card number leaves the dialog as it was.
void TFPktWydEdit::KodZCzytnika(const QString &kod)
{
    // If several barcode rows carry the same code, the one with the lowest id decides the
    // customer.
    db::SqlQuery q(m_session, QStringLiteral("select b.recid from kodkreskowy b join vxlpktkarta k on"
                                             " k.nrkarty = b.kodkresk where b.tableid = 1 and b.kodkresk = :k"
                                             " order by b.id limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    if (!q.next())
        return;
    // Has to come before the card is set: it clears the card, and the search below needs the new
    // KontrahID. If the card is not found there, the customer stays and the card remains empty.
    UstawKontrahenta(qint32(q.integer(QStringLiteral("recid"))));
    // The scanned card is taken when it is one of the customer's cards with points.
    for (const auto &k : TFPKtWybNrKarte::KartyKontrahenta(m_session, KontrahID))
        if (k.NrKarty == kod)
            ustawKarte(kod);
}

// Offers awards against the points on the card, so a card with points must be chosen first. Cancel
// changes nothing, since the results go into local variables and are copied to the members only
// after the checks.
void TFPktWydEdit::WybierzNagrode()
{
    if (PunktyNaKarcie <= 0)
        return;
    qint32 id = 0, punkty = 0;
    QString nazwa;
    // The test for punkty above 0 also protects the division below.
    if (!WybierzNagrodeV1(m_session, PunktyNaKarcie, this, id, punkty, nazwa, PokazWybor) || punkty <= 0)
        return;
    NagrodaID = id;
    PunktyNagrody = punkty;
    NazwaNagrody = nazwa;
    eNagroda->setText(nazwa);
    // Whole pieces the points pay for: 500 points and an award of 120 give 4, so the range is 1 to
    // 4. With 100 points the result is 0, the range becomes 0 to 0 and the document cannot be
    // confirmed.
    const qint32 najwiecej = PunktyNaKarcie / punkty;
    eIlosc->setRange(najwiecej > 0 ? 1 : 0, najwiecej);
    // Starts again from the smallest quantity instead of carrying over the one chosen for the
    // previous award.
    eIlosc->setValue(eIlosc->minimum());
    // Needed although valueChanged is connected to it: when the quantity was 1 and stays 1 no
    // signal comes, yet the points per piece have changed.
    przelicz();
}

// Shows the cost and what it leaves on the card: 2 pieces of 120 points cost 240, and 500 points
// leave 260. It has to run after each change of the card's points, the award or the quantity.
void TFPktWydEdit::przelicz()
{
    eCalkowita->setText(QString::number(Calkowita()));
    ePozostalo->setText(QString::number(PunktyNaKarcie - Calkowita()));
}

// Accepts the dialog only with complete data and a confirmed question; otherwise it stays open
// with its contents. WydanieNagrody saves without checking again, so the conditions for a valid
// document are kept here.
void TFPktWydEdit::bOKClick()
{
    // A remainder of exactly 0 is allowed. A receiver made up of spaces counts as missing.
    const bool dane = Ilosc() > 0 && KontrahID > 0 && !NrKarty().isEmpty() && NagrodaID > 0
                      && PunktyNaKarcie - Calkowita() >= 0 && !eOdbiorca->text().trimmed().isEmpty();
    if (!dane) {
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Brak wymaganych danych do wystawienia dokumentu."), Prompt::Ok);
        return;
    }
    if (prompt().message(this, Prompt::Question, QStringLiteral("Zapytanie"),
                         QStringLiteral("Wystawić dokument wydania nagrody ? "), Prompt::Yes | Prompt::No)
        == Prompt::Yes)
        accept();
}

// --- The list of issue records ----------------------------------------------

TFPktWydNagr::TFPktWydNagr(const QSqlDatabase &session, QWidget *parent, TTemplatePrinter *drukarka,
                           const Clock *zegar, bool mozeWydac, bool mozeAnulowac)
    : QWidget(parent), m_session(session), m_drukarka(drukarka), m_zegar(zegar)
{
    setWindowTitle(QStringLiteral("Lista wydanych nagród"));
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    eOd = new QDateTimeEdit(this);
    eDo = new QDateTimeEdit(this);
    for (QDateTimeEdit *e : {eOd, eDo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        e->setCalendarPopup(true);
    }
    gora->addWidget(new QLabel(QStringLiteral("Od"), this));
    gora->addWidget(eOd);
    gora->addWidget(new QLabel(QStringLiteral("Do"), this));
    gora->addWidget(eDo);
    gora->addStretch(1);
    v->addLayout(gora);
    // Created without columns, because pokazWiersze sets them at each reload and the review has
    // headings of its own.
    grid = SiatkaListy(this, {});
    v->addWidget(grid, 3);
    gridPoz = SiatkaListy(this, {QStringLiteral("Nagroda"), QStringLiteral("Punkty"), QStringLiteral("Ilość"),
                                 QStringLiteral("RazemPKt")});
    v->addWidget(gridPoz, 1);
    lBony = new QLabel(this);
    v->addWidget(lBony);
    auto *dol = new QHBoxLayout;
    bWydanie = new QPushButton(QStringLiteral("Wydanie nagrody"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj dokument"), this);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bDrukujEkran = new QPushButton(QStringLiteral("Drukuj na ekran"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bWydanie, bAnuluj, bDrukuj, bDrukujEkran})
        dol->addWidget(b);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    v->addLayout(dol);
    bWydanie->setVisible(mozeWydac);
    bAnuluj->setVisible(mozeAnulowac);
    lBony->setVisible(false);
    resize(820, 520);

    const QDate dzis = (zegar ? *zegar : systemClock()).now().date();
    {
        const QSignalBlocker b1(eOd), b2(eDo);
        // The period offered first runs from midnight 31 days ago to 23:59 today: on 31 January it
        // starts at 31 December 00:00.
        eOd->setDateTime(QDateTime(dzis.addDays(-31), QTime(0, 0)));
        eDo->setDateTime(QDateTime(dzis, QTime(23, 59)));
    }
    // OdswiezListe is virtual, so in the review a changed date runs the review's query. The
    // default id of 0 keeps the current record.
    connect(eOd, &QDateTimeEdit::dateTimeChanged, this, [this] { OdswiezListe(); });
    connect(eDo, &QDateTimeEdit::dateTimeChanged, this, [this] { OdswiezListe(); });
    connect(grid, &QTableWidget::currentCellChanged, this, &TFPktWydNagr::pozycje);
    connect(bWydanie, &QPushButton::clicked, this, [this] { WydanieNagrody(); });
    connect(bAnuluj, &QPushButton::clicked, this, &TFPktWydNagr::AnulujDokument);
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(false); });
    connect(bDrukujEkran, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        anuluj = true;
        WydanieNagrody(kod);
    };
    // During construction this call reaches the base version even for a review object, which is
    // why the review's constructor loads again.
    OdswiezListe();
}

// Defined here, where TBarCodeNotifier is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TFPktWydNagr::~TFPktWydNagr() = default;

// With the signals blocked the list is loaded once for the pair of dates, not also for a new start
// with the old end.
void TFPktWydNagr::SetOkres(const QDateTime &od, const QDateTime &doDaty)
{
    {
        const QSignalBlocker b1(eOd), b2(eDo);
        eOd->setDateTime(od);
        eDo->setDateTime(doDaty);
    }
    OdswiezListe();
}

// With 23:59 shown the upper bound is 23:59:59.999, and as "between" includes its ends, a document
// of 23:59:30 is still listed.
QDateTime TFPktWydNagr::koniecOkresu() const
{
    // The edits show minutes; the period runs to the end of the last one.
    return eDo->dateTime().addSecs(59).addMSecs(999);
}

// Rebuilds m_wiersze and the grid from the database, newest document first. An id of 0 means the
// record that is current now. The customer's short name is shown, or the full name where the short
// one is null or empty. A query that fails leaves an empty list.
void TFPktWydNagr::OdswiezListe(qint32 id)
{
    // Has to be read before m_wiersze is cleared, as the row number alone says nothing about the
    // new contents.
    if (id == 0 && grid->currentRow() >= 0 && grid->currentRow() < m_wiersze.size())
        id = m_wiersze[grid->currentRow()].ID;
    m_wiersze.clear();
    // Records of a customer that no longer exists are not listed.
    db::SqlQuery q(m_session, QStringLiteral(
        "select w.vxlpktwydanieid, w.standokwyd, w.nrdok, w.datawyd, coalesce(nullif(c.nazwaskr, ''), c.nazwa)"
        " as nazwaskr, w.nrkarty, w.odbiorcadok, w.nazwanagrody, w.punkty, w.ilosc"
        " from vxlpktwydanie w join kontrahent c on c.id = w.kontrahid"
        " where w.datawyd between :od and :do order by w.datawyd desc, w.vxlpktwydanieid desc"));
    q.bind(QStringLiteral(":od"), eOd->dateTime()).bind(QStringLiteral(":do"), koniecOkresu());
    if (q.exec())
        while (q.next())
            m_wiersze << TWiersz{qint32(q.integer(QStringLiteral("vxlpktwydanieid"))),
                                 qint32(q.integer(QStringLiteral("standokwyd"))), q.text(QStringLiteral("nrdok")),
                                 q.dateTime(QStringLiteral("datawyd")), q.text(QStringLiteral("nazwaskr")),
                                 q.text(QStringLiteral("nrkarty")), q.text(QStringLiteral("odbiorcadok")),
                                 q.text(QStringLiteral("nazwanagrody")), qint32(q.integer(QStringLiteral("punkty"))),
                                 qint32(q.integer(QStringLiteral("ilosc"))), std::nullopt, std::nullopt};
    pokazWiersze({QStringLiteral("Stan"), QStringLiteral("Nr dok."), QStringLiteral("Data wydania"),
                  QStringLiteral("Kontrahent"), QStringLiteral("Nr karty"), QStringLiteral("Odbiorca")},
                 [](const TWiersz &w) {
                     // Only a state above 0 is marked with "A"; AnulujDokument in turn accepts
                     // only records in state 0.
                     return QStringList{w.Stan > 0 ? QStringLiteral("A") : QStringLiteral(" "), w.NrDok,
                                        w.DataWyd.toString(QStringLiteral("yyyy-MM-dd HH:mm")), w.Kontrahent,
                                        w.NrKarty, w.Odbiorca};
                 });
    idzDo(id);
}

// Fills the grid so that row i shows m_wiersze[i], which the other methods rely on when they turn
// the current row into a record; the grid must therefore not be sorted by itself. 'tekst' gives
// the texts of one row in the order of 'kolumny'. Signals are blocked, so pozycje does not run on
// a half-filled grid and the caller has to finish with idzDo.
void TFPktWydNagr::pokazWiersze(const QStringList &kolumny, const std::function<QStringList(const TWiersz &)> &tekst)
{
    const QSignalBlocker b(grid);
    // Removes the headings along with the cells, so they are set again on each call.
    grid->clear();
    grid->setColumnCount(int(kolumny.size()));
    grid->setHorizontalHeaderLabels(kolumny);
    grid->setRowCount(int(m_wiersze.size()));
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const QStringList t = tekst(m_wiersze[i]);
        for (int k = 0; k < t.size(); ++k)
            grid->setItem(i, k, KomorkaListy(t[k]));
    }
    grid->resizeColumnsToContents();
}

// Selects the record 'id', or the first row when it is not in the list, for example because it
// lies outside the period. With an empty list nothing is selected.
void TFPktWydNagr::idzDo(qint32 id)
{
    int wiersz = m_wiersze.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].ID == id)
            wiersz = i;
    if (wiersz >= 0)
        grid->selectRow(wiersz);
    // Called directly because the grid sends no signal when the same row number stays current,
    // although another record may now stand there, or when the list is empty.
    pozycje();
}

// A document holds a single award, so the lower grid has one line, or none when no record is
// current.
void TFPktWydNagr::pozycje()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_wiersze.size()) {
        gridPoz->setRowCount(0);
        return;
    }
    const TWiersz &w = m_wiersze[r];
    gridPoz->setRowCount(1);
    gridPoz->setItem(0, 0, KomorkaListy(w.NazwaNagrody));
    gridPoz->setItem(0, 1, KomorkaListy(QString::number(w.Punkty), true));
    gridPoz->setItem(0, 2, KomorkaListy(QString::number(w.Ilosc), true));
    // Multiplied as qint64: 100000 points times 30000 pieces is 3000000000, more than a qint32 can
    // hold.
    gridPoz->setItem(0, 3, KomorkaListy(QString::number(qint64(w.Punkty) * w.Ilosc), true));
    gridPoz->resizeColumnsToContents();
}

// Opens the dialog and saves the document once it is accepted. A scanned card is looked up before
// the dialog is shown, so the user starts with customer and card filled in; an unknown card simply
// gives an empty dialog.
void TFPktWydNagr::WydanieNagrody(const QString &karta)
{
    TFPktWydEdit e(m_session, this);
    if (!karta.isEmpty())
        e.KodZCzytnika(karta);
    if ((PokazWydanie ? PokazWydanie(e) : e.exec()) != QDialog::Accepted)
        return;
    TdmVxlPkt pkt(m_session, nullptr, m_zegar);
    // Passes the points of one piece and the quantity separately, not their product.
    const qint32 id = pkt.ZapiszDokWydania(e.KontrahID, e.eOdbiorca->text().trimmed(), e.NrKarty(), e.NagrodaID,
                                           e.NazwaNagrody, e.Ilosc(), e.PunktyNagrody);
    OdswiezListe(id);
}

// Works on the current record and only in state 0, so a record that is already marked is left
// alone without a question.
void TFPktWydNagr::AnulujDokument()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_wiersze.size() || m_wiersze[r].Stan != 0)
        return;
    const qint32 id = m_wiersze[r].ID;
    // No is the default answer, so a hasty Enter key does not cancel the document.
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                    QStringLiteral("Aulować dokument wydania nagrody ?"), Prompt::Yes | Prompt::No,
                                    Prompt::No)
        != Prompt::Yes)
        return;
    TdmVxlPkt(m_session, nullptr, m_zegar).AnulujDokWydania(id);
    OdswiezListe(id);
}

// Prints the current record with the printer given to the constructor, or else the program's.
// Without a record or a printer nothing happens. The screen version prints to a text file and
// shows that instead.
void TFPktWydNagr::Drukuj(bool naEkran)
{
    const int r = grid->currentRow();
    TTemplatePrinter *p = m_drukarka ? m_drukarka : TemplatePrinter();
    if (r < 0 || r >= m_wiersze.size() || !p)
        return;
    TWydrukWydaniaNagrody rec{m_wiersze[r].ID, m_session, nullptr};
    if (!naEkran) {
        p->WinPrint(kWydrukWydaniaNagrody, &rec, 1, QString(), QStringLiteral("Dok. wydania nagrody"));
        return;
    }
    QString plik;
    // The preview is shown only when the result is 0.
    if (p->PrintToFile(kWydrukWydaniaNagrody, &rec, plik, QString()) == 0)
        ShowTxtPrnPreview(QStringLiteral("Dok. wydania nagrody."), plik);
    // The file is temporary and is removed whether or not the preview was shown.
    QFile::remove(plik);
}

// --- The review ---------------------------------------------------------------

TFPktPrzegWydNagr::TFPktPrzegWydNagr(const QSqlDatabase &session, QWidget *parent, TTemplatePrinter *drukarka,
                                     const Clock *zegar)
    : TFPktWydNagr(session, parent, drukarka, zegar, false, false)
{
    setWindowTitle(QStringLiteral("Przegląd wydań nagród"));
    lBony->setVisible(true);
    // Replaces the rows the base constructor loaded, so that the coupon columns and the totals are
    // there from the start.
    OdswiezListe();
}

// The review's reload follows the steps of the base version but also reads the coupons and adds up
// their amounts. Both joins are left joins, so records without a coupon or without an existing
// customer stay in the list.
void TFPktPrzegWydNagr::OdswiezListe(qint32 id)
{
    if (id == 0 && grid->currentRow() >= 0 && grid->currentRow() < m_wiersze.size())
        id = m_wiersze[grid->currentRow()].ID;
    m_wiersze.clear();
    db::SqlQuery q(m_session, QStringLiteral(
        "select w.vxlpktwydanieid, w.standokwyd, w.nrdok, w.datawyd, c.nazwaskr, w.nrkarty, w.odbiorcadok,"
        " w.nazwanagrody, w.punkty, w.ilosc, k.kwota, k.dowykorzystania from vxlpktwydanie w"
        " left join kuponyrabatowe k on k.kod = w.odbiorcadok left join kontrahent c on c.id = w.kontrahid"
        " where w.datawyd between :od and :do order by w.datawyd desc, w.vxlpktwydanieid desc"));
    q.bind(QStringLiteral(":od"), eOd->dateTime()).bind(QStringLiteral(":do"), koniecOkresu());
    Currency wydane, doWykorzystania;
    if (q.exec())
        while (q.next()) {
            TWiersz w{qint32(q.integer(QStringLiteral("vxlpktwydanieid"))),
                      qint32(q.integer(QStringLiteral("standokwyd"))), q.text(QStringLiteral("nrdok")),
                      q.dateTime(QStringLiteral("datawyd")), q.text(QStringLiteral("nazwaskr")),
                      q.text(QStringLiteral("nrkarty")), q.text(QStringLiteral("odbiorcadok")),
                      q.text(QStringLiteral("nazwanagrody")), qint32(q.integer(QStringLiteral("punkty"))),
                      qint32(q.integer(QStringLiteral("ilosc"))), std::nullopt, std::nullopt};
            // A null amount means that no coupon matched. Both optional values are set together or
            // not at all, which is why the code below may read DoWykorzystania after testing
            // KwotaBonu alone.
            if (!q.isNull(QStringLiteral("kwota"))) {
                w.KwotaBonu = q.currency(QStringLiteral("kwota"));
                w.DoWykorzystania = q.currency(QStringLiteral("dowykorzystania"));
                wydane += *w.KwotaBonu;
                doWykorzystania += *w.DoWykorzystania;
            }
            m_wiersze << w;
        }
    pokazWiersze({QStringLiteral("Status"), QStringLiteral("Kwota bonu"), QStringLiteral("Nr karty"),
                  QStringLiteral("Nr"), QStringLiteral("Data wydania"), QStringLiteral("Bon")},
                 [](const TWiersz &w) {
                     // A coupon of 50,00 with 20,00 left is "Aktywny", with nothing left "Użyty";
                     // a record without a coupon has no status.
                     const QString status = !w.KwotaBonu ? QString()
                                            : *w.DoWykorzystania > Currency() ? QStringLiteral("Aktywny")
                                                                               : QStringLiteral("Użyty");
                     return QStringList{status, w.KwotaBonu ? KwotaPL(*w.KwotaBonu) : QString(), w.NrKarty, w.NrDok,
                                        w.DataWyd.toString(QStringLiteral("yyyy-MM-dd HH:mm")), w.Odbiorca};
                 });
    // Right-aligns the amounts. The cells must exist by now, so this follows pokazWiersze, which
    // creates one in this column for each row, blank amounts included.
    for (int i = 0; i < m_wiersze.size(); ++i)
        grid->item(i, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    idzDo(id);
    // The used amount is what was issued less what is left: 150,00 issued with 60,00 left shows
    // 90,00.
    lBony->setText(QStringLiteral("Bony wydane: ") + KwotaPL(wydane) + QStringLiteral("   Użyte: ")
                   + KwotaPL(wydane - doWykorzystania));
}

} // namespace vask::loyalty
