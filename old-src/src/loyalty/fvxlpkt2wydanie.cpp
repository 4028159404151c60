/*
 * Issues an award for loyalty points: a card is read, an award chosen, a quantity set, and the
 * points are then exchanged for a stored document or a discount coupon. TFPkt2WydEdit drives the
 * steps and holds the state of the current card and award, while the two dialogs only fill public
 * result fields that it reads after they are accepted. TFAPkt2WyborNagr lists the awards the card
 * can afford; when the chosen one is a fuel, TFWyborTank then asks which fuelling it pays for. A
 * card with points has to be loaded before an award can be chosen, and changing the card or its
 * balance drops the award. Storing goes through m_dok, and printing follows only once the issue
 * has succeeded.
 */
#include "loyalty/fvxlpkt2wydanie.h"

#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/fiscal/fisklogger.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/dokrozchdruk.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

namespace {

const QString kWydanie = QStringLiteral("Wydanie nagrody");

// Cuts off the fraction towards zero instead of rounding: 2.75 gives 2 and -2.75 gives -2.
qint32 calkowite(Currency c)
{
    return qint32(c.raw() / Currency::kScale);
}

// For plain notices with a single OK button; a question needs prompt() itself, because the answer
// is not passed back here.
void komunikat(QWidget *w, Prompt::Icon ikona, const QString &tytul, const QString &tekst)
{
    prompt().message(w, ikona, tytul, tekst, Prompt::Ok);
}

// The please-wait window for as long as a printout takes.
class TCzekaj
{
public:
    // Showing and hiding are tied to the object's scope, so the window also goes away on an early
    // return or an exception. Copying is barred below because each copy would hide the window once
    // more.
    explicit TCzekaj(const QString &tekst) { ShowWaitingWin(tekst); }
    ~TCzekaj() { HideWaitingWin(); }
    TCzekaj(const TCzekaj &) = delete;
    TCzekaj &operator=(const TCzekaj &) = delete;
};

} // namespace

// --- The award choice -------------------------------------------------------

TFAPkt2WyborNagr::TFAPkt2WyborNagr(QWidget *parent, TFabrykaPkt2 fabryka) : TFAPkt2ListaNagrod(parent, std::move(fabryka))
{
    // Turns the inherited list editor into a plain chooser: the editing controls and the list
    // filter are hidden rather than removed, because the base class still owns and may use them.
    setWindowTitle(QStringLiteral("Wybór nagrody"));
    for (QWidget *w : {static_cast<QWidget *>(bDodaj), static_cast<QWidget *>(bDodajKupon),
                       static_cast<QWidget *>(bEdycja), static_cast<QWidget *>(bUsun), static_cast<QWidget *>(lLista),
                       static_cast<QWidget *>(cbLista)})
        w->setVisible(false);
    bWybierz->setVisible(true);
    bWybierz->setDefault(true);
    // Drops every connection from this button to the dialog before making the new one; otherwise a
    // handler connected by the base class would run on the same click as Wybierz.
    disconnect(bWybierz, nullptr, this, nullptr);
    connect(bWybierz, &QPushButton::clicked, this, &TFAPkt2WyborNagr::Wybierz);
    // The column count, the headings below and the cells written by wypelnij have to agree: six
    // columns, numbered 0 to 5.
    grid->setColumnCount(6);
    grid->setWordWrap(false);
    resize(860, 440);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Typ pozycji"),
                                     QStringLiteral("Wartość [pkt]"), QStringLiteral("Data mod."),
                                     QStringLiteral("Stan mag."), QStringLiteral("Rodzaj")});
}

// The point limit must be stored before Odswiez, since wczytaj filters by it. A caller may set
// WybranaNagrodaPoztowID and NagrodyTylkoUSLUGI beforehand, the first to have that award current,
// the second to narrow the list. False means there is nothing to offer, and the dialog need not be
// shown.
bool TFAPkt2WyborNagr::WyborNagrodyZListy(qint32 IloscPktNaKarcie)
{
    m_pkt = IloscPktNaKarcie;
    Odswiez(WybranaNagrodaPoztowID);
    return !m_wiersze.isEmpty();
}

// Returns the active awards whose price does not exceed m_pkt, or an empty list without an open
// session or without points. The stock column depends on the goods type: types 2 and 4 use their
// own stock, type 16 the smallest among its components, and others get 0. A set whose components
// have 5 and 2 in stock therefore shows 2.
QList<TNagrodaWiersz> TFAPkt2WyborNagr::wczytaj()
{
    QList<TNagrodaWiersz> lista;
    const QSqlDatabase s = m_pkt2->OraSessionLocal;
    if (!s.isOpen() || m_pkt <= 0)
        return lista;
    // The stock of the shop (warehouse 1); a set has the smallest stock of
    // its article components and none without them.
    db::SqlQuery q(s, QStringLiteral(
        "with stan as (select poztowid, sum(ilosc) as ilosc from pozmag where magazynid = 1 and ilosc > 0"
        " group by poztowid)"
        " select n.vxlpkt2nagrodyid, n.nagrodapoztowid, t.nazwa, n.wartoscpkt, n.typwielkoscnagr, n.wielkoscnagr,"
        " n.kodnagrody, n.datah, t.typpoztow, m.nazwaskr,"
        " case when t.typpoztow in (2, 4) then coalesce((select ilosc from stan where stan.poztowid = t.id), 0)"
        " when t.typpoztow = 16 then (select min(coalesce(st.ilosc, 0)) from defpoztow d"
        " join poztow k on k.id = d.komponentid and k.typpoztow in (2, 4)"
        " left join stan st on st.poztowid = k.id where d.poztowid = t.id)"
        " else 0 end as ilosconamag"
        " from vxlpkt2nagrody n join poztow t on t.id = n.nagrodapoztowid join miary m on m.id = t.jednsprzedid"
        " where n.aktywna = 1 and n.wartoscpkt <= :pkt and (not :uslugi or t.typpoztow = 8)"
        " order by t.typpoztow desc, n.wartoscpkt desc, t.nazwa"));
    // NagrodyTylkoUSLUGI is bound as a flag: when it is false the condition holds for each row,
    // when it is true only goods of type 8 remain.
    q.bind(QStringLiteral(":pkt"), m_pkt).bind(QStringLiteral(":uslugi"), NagrodyTylkoUSLUGI).run();
    while (q.next()) {
        // WierszNagrody fills the columns common to the award lists; the unit name and the stock
        // exist only in this query and are added here.
        TNagrodaWiersz w = WierszNagrody(q);
        w.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        w.IloscNaMag = q.currency(QStringLiteral("ilosconamag"));
        lista << w;
    }
    return lista;
}

void TFAPkt2WyborNagr::wypelnij()
{
    grid->setRowCount(int(m_wiersze.size()));
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const TNagrodaWiersz &w = m_wiersze[i];
        // Goods of types 1 and 8 are not held to stock, and the query gives them 0. An empty cell
        // keeps that from reading as sold out; Wybierz exempts the same two types, so change both
        // together.
        const bool bezStanu = w.TypPozTow == 1 || w.TypPozTow == 8;
        grid->setItem(i, 0, KomorkaListy(w.Nazwa));
        grid->setItem(i, 1, KomorkaListy(sales::NazwaTypuTowaru(quint16(w.TypPozTow))));
        grid->setItem(i, 2, KomorkaListy(QString::number(w.WARTOSCPKT), true));
        grid->setItem(i, 3, KomorkaListy(w.DATAH.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        grid->setItem(i, 4, KomorkaListy(bezStanu ? QString() : QString::number(calkowite(w.IloscNaMag)), true));
        grid->setItem(i, 5, KomorkaListy(TypNagrodyTekst(w.TYPWIELKOSCNAGR)));
    }
    grid->resizeColumnsToContents();
    if (grid->columnWidth(0) < 220)
        grid->setColumnWidth(0, 220);
}

// Copies the current row into the public result fields and accepts. When no row is current, the
// goods are out of stock or the price is not positive, it returns without a message and the dialog
// stays open.
void TFAPkt2WyborNagr::Wybierz()
{
    const TNagrodaWiersz *b = Biezaca();
    if (!b || b->NAGRODAPOZTOWID <= 0)
        return;
    const bool dostepna = b->IloscNaMag > Currency() || b->TypPozTow == 8 || b->TypPozTow == 1;
    // An award of 0 points would be divided by in the issue.
    if (!dostepna || b->WARTOSCPKT <= 0)
        return;
    WybranaNagrodaPoztowID = b->NAGRODAPOZTOWID;
    WybranaNagrodaNazwa = b->Nazwa;
    WybranaNagrodaWartoscPKT = b->WARTOSCPKT;
    TypPozTow = b->TypPozTow;
    TypWielkosciNagr = TTypWielkoscNagr(b->TYPWIELKOSCNAGR);
    // Rounds to whole units, with halves going to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4. For an award of type wnPLN the issue window uses this number as the limit on the
    // fuelling amount.
    WielkoscNagr = qint32(CurrToIntHalfEven(b->WIELKOSCNAGR));
    Ilosc = 1;
    if (TypWielkosciNagr == wnSzt)
        WielkoscNagrOpis = QString::number(WielkoscNagr) + QLatin1Char(' ') + b->NazwaSkr;
    else if (TypWielkosciNagr == wnPLN)
        WielkoscNagrOpis = KwotaPL(Currency::fromInt(WielkoscNagr)) + QStringLiteral(" PLN");
    else
        WielkoscNagrOpis.clear();
    accept();
}

// --- The fuelling choice ----------------------------------------------------

TFWyborTank::TFWyborTank(const QSqlDatabase &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    // The constructor loads nothing. The caller sets PaliwoID and one of the two limits, then
    // calls RefreshTankowania, and only then shows the dialog. A double click on a row takes the
    // same path as the button.
    setWindowTitle(QStringLiteral("Lista Tankowań"));
    auto *v = new QVBoxLayout(this);
    grid = SiatkaListy(this, {QStringLiteral("Paliwo"), QStringLiteral("Ilość"), QStringLiteral("Kwota"),
                              QStringLiteral("Ilość pkt.")});
    v->addWidget(grid, 1);
    auto *dol = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("Zatwierdz"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    dol->addStretch(1);
    dol->addWidget(bZatwierdz);
    dol->addWidget(bAnuluj);
    v->addLayout(dol);
    resize(520, 360);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFWyborTank::Zatwierdz);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFWyborTank::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the fuellings in state 1 whose fuel is an active award, newest first. The filters come
// from the public fields; a value of 0 switches a filter off, and a money limit takes precedence
// over a point limit.
void TFWyborTank::wczytaj()
{
    m_wiersze.clear();
    // The constant condition keeps the WHERE clause valid when no filter is set, and lets the
    // others simply be joined with "and".
    QStringList warunki{QStringLiteral("true")};
    if (PaliwoID > 0)
        warunki << QStringLiteral("paliwoid = :paliwo");
    // The money limit is stretched by the price of one unit of fuel: with a limit of 100 and a
    // stored price of 650, that is 6.50, fuellings up to 106.50 are listed. In the other branch
    // MinIloscPkt works as an upper limit, the most points a fuelling may cost.
    if (MaxKwotaTank > Currency())
        warunki << QStringLiteral("kwota <= (:maxkwota + round(cenasprzedazy / 100.0, 2))");
    else if (MinIloscPkt > 0)
        warunki << QStringLiteral("kosztpkt <= :minpkt");
    // Amounts are stored in hundredths. A quantity of 3050 is 30.50 litres; at a unit price of 650
    // it comes to 198.25, and at 10 points a litre it costs 305 points. The calculation sits in an
    // inner select because the conditions refer to its column names kwota and kosztpkt, which a
    // WHERE at the same level could not use.
    db::SqlQuery q(m_session, QStringLiteral(
        "select * from (select t.id as tankid, t.ilosc / 100.0 as ilosclitrow, t.paliwoid, p.nazwa, m.nazwaskr,"
        " p.cenasprzedazy, p.cenasprzedazy / 100.0 as cena, t.iddystr, t.wazid, t.datakoniec,"
        " round((t.cenajedn / 100.0 * t.ilosc / 100.0) * 100) / 100 as kwota,"
        " round(n.wartoscpkt * t.ilosc / 100.0) as kosztpkt"
        " from tankowania t join vxlpkt2nagrody n on n.nagrodapoztowid = t.paliwoid and n.aktywna = 1"
        " join poztow p on p.id = t.paliwoid left join miary m on m.id = p.jednsprzedid where t.state = 1) x"
        " where %1 order by datakoniec desc, tankid desc").arg(warunki.join(QStringLiteral(" and "))));
    // These tests must mirror the ones that built the conditions, so that each placeholder in the
    // text gets its value and no value is bound to a missing one.
    if (PaliwoID > 0)
        q.bind(QStringLiteral(":paliwo"), PaliwoID);
    if (MaxKwotaTank > Currency())
        q.bind(QStringLiteral(":maxkwota"), MaxKwotaTank);
    else if (MinIloscPkt > 0)
        q.bind(QStringLiteral(":minpkt"), MinIloscPkt);
    q.run();
    while (q.next()) {
        TWiersz w;
        w.TankID = qint32(q.integer(QStringLiteral("tankid")));
        w.IloscLitrow = q.currency(QStringLiteral("ilosclitrow"));
        w.PaliwoID = qint32(q.integer(QStringLiteral("paliwoid")));
        w.Nazwa = q.text(QStringLiteral("nazwa"));
        w.CenaSprzedazy = q.currency(QStringLiteral("cena"));
        w.IDDYSTR = qint32(q.integer(QStringLiteral("iddystr")));
        w.WAZID = qint32(q.integer(QStringLiteral("wazid")));
        w.Kwota = q.currency(QStringLiteral("kwota"));
        // The query has already rounded the cost to whole points, so cutting off the fraction
        // loses nothing here.
        w.KosztPkt = calkowite(q.currency(QStringLiteral("kosztpkt")));
        m_wiersze << w;
    }
}

// Reloads the rows and selects the same fuelling again by its TankID, since its position may have
// changed. If it is gone, the first row is selected; with an empty list nothing is.
void TFWyborTank::RefreshTankowania()
{
    const int r = grid->currentRow();
    // The id has to be taken before wczytaj, which clears m_wiersze.
    const qint32 biezace = r >= 0 && r < m_wiersze.size() ? m_wiersze[r].TankID : 0;
    wczytaj();
    grid->setRowCount(int(m_wiersze.size()));
    int wiersz = m_wiersze.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const TWiersz &w = m_wiersze[i];
        grid->setItem(i, 0, KomorkaListy(w.Nazwa));
        grid->setItem(i, 1, KomorkaListy(KwotaPL(w.IloscLitrow), true));
        grid->setItem(i, 2, KomorkaListy(KwotaPL(w.Kwota), true));
        grid->setItem(i, 3, KomorkaListy(QString::number(w.KosztPkt), true));
        if (w.TankID == biezace)
            wiersz = i;
    }
    if (wiersz >= 0)
        grid->selectRow(wiersz);
}

// Reads the list again before accepting, because another workstation may have settled or edited
// the fuelling while the dialog was open. The result fields are written only if the same fuelling
// is still there with the same quantity; otherwise the cashier is asked to choose again.
void TFWyborTank::Zatwierdz()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_wiersze.size())
        return;
    // A copy and not a reference, as the refresh on the next line replaces the contents of
    // m_wiersze.
    const TWiersz przed = m_wiersze[r];
    RefreshTankowania();
    const int teraz = grid->currentRow();
    // RefreshTankowania falls back to the first row when the fuelling has disappeared, so having a
    // current row proves nothing and the id must be compared. The quantity is compared too, since
    // the point cost is worked out from it.
    const bool takieSamo = teraz >= 0 && teraz < m_wiersze.size() && m_wiersze[teraz].TankID == przed.TankID
                           && m_wiersze[teraz].IloscLitrow == przed.IloscLitrow;
    if (!takieSamo) {
        komunikat(this, Prompt::Warning, QStringLiteral("Komunikat"),
                  QStringLiteral("Tankowanie zostało rozliczone lub poddane edycji na innym stanowisku !!!\n"
                                 "Wybierz tankowanie ponownie."));
        return;
    }
    // A fuelling that costs no points would be divided by in the issue.
    if (przed.KosztPkt <= 0)
        return;
    TankowanieID = przed.TankID;
    IDDisp = przed.IDDYSTR;
    IDWaz = przed.WAZID;
    Ilosc = przed.IloscLitrow;
    IloscPKT = przed.KosztPkt;
    KwotaTank = przed.CenaSprzedazy;
    accept();
}

// --- The issue window -------------------------------------------------------

TFPkt2WydEdit::TFPkt2WydEdit(QWidget *parent, TPkt2WydEditSrodowisko srodowisko)
    : QWidget(parent), m_srodowisko(std::move(srodowisko))
{
    setWindowTitle(QStringLiteral("Dokument wydania nagrody"));
    // Uses the member and not the parameter, which has already been moved from at this point.
    m_dok = std::make_unique<TVxlPkt2Dok>(m_srodowisko.Dok);
    // ZatwierdzWydanie calls drukujRW itself once the document is stored.
    m_dok->WrukujWydanieNagrody = false;
    auto *g = new QGridLayout(this);
    auto ro = [this] {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    eNrKarty = new QLineEdit(this);
    bOdczytaj = new QPushButton(QStringLiteral("Odczytaj informacje o karcie."), this);
    lInfo = new QLabel(this);
    lInfo->setFrameShape(QFrame::StyledPanel);
    lInfo->setMinimumHeight(28);
    eZgromadzone = ro();
    eNagroda = ro();
    bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    lIlosc = new QLabel(QStringLiteral("Ilość nagród"), this);
    eIlosc = new QSpinBox(this);
    // With no award chosen the quantity can only be 0, which makes the total 0 and has
    // ZatwierdzWydanie refuse. zapomnijNagrode returns to the same state.
    eIlosc->setRange(0, 0);
    ePunktyZaNagrode = ro();
    eCalkowita = ro();
    ePozostalo = ro();
    eOdbiorca = new QLineEdit(this);
    eOdbiorca->setMaxLength(28);
    bZatwierdz = new QPushButton(QStringLiteral("Zatwierdź wydanie"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    int w = 0;
    g->addWidget(new QLabel(QStringLiteral("Nr Karty"), this), w, 0);
    g->addWidget(eNrKarty, w, 1);
    g->addWidget(bOdczytaj, w++, 2);
    g->addWidget(lInfo, w++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Zgromadzone punkty"), this), w, 0);
    g->addWidget(eZgromadzone, w++, 1);
    g->addWidget(new QLabel(QStringLiteral("Nagroda"), this), w, 0);
    g->addWidget(eNagroda, w, 1);
    g->addWidget(bWybierz, w++, 2);
    g->addWidget(lIlosc, w, 0);
    g->addWidget(eIlosc, w++, 1);
    g->addWidget(new QLabel(QStringLiteral("Punkty za nagrodę"), this), w, 0);
    g->addWidget(ePunktyZaNagrode, w++, 1);
    g->addWidget(new QLabel(QStringLiteral("Całkowita ilość punktów"), this), w, 0);
    g->addWidget(eCalkowita, w++, 1);
    g->addWidget(new QLabel(QStringLiteral("Pozostało na karcie"), this), w, 0);
    g->addWidget(ePozostalo, w++, 1);
    g->addWidget(new QLabel(QStringLiteral("Osoba odbierająca nagrodę"), this), w, 0);
    g->addWidget(eOdbiorca, w++, 1, 1, 2);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(bZatwierdz);
    dol->addWidget(bZamknij);
    g->addLayout(dol, w, 0, 1, 3);
    g->setColumnMinimumWidth(1, 260);
    connect(bOdczytaj, &QPushButton::clicked, this, [this] {
        // The code is copied before the field is cleared; OdczytajKarte then writes back the
        // number to be shown when it accepts the card.
        const QString kod = eNrKarty->text().trimmed();
        eNrKarty->clear();
        OdczytajKarte(kod);
    });
    connect(bWybierz, &QPushButton::clicked, this, &TFPkt2WydEdit::WybierzNagrode);
    connect(eIlosc, &QSpinBox::valueChanged, this, [this] { przelicz(); });
    connect(bZatwierdz, &QPushButton::clicked, this, &TFPkt2WydEdit::ZatwierdzWydanie);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    // While a chooser opened from here is in front, isActiveWindow gives false, so the notifier is
    // told that this window is not the active one.
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        anuluj = true;
        KodZCzytnika(kod);
    };
    przelicz();
}

TFPkt2WydEdit::~TFPkt2WydEdit() = default;

// True when the station's global settings say that awards are issued without stock documents; a
// missing settings object counts as false. WybierzNagrode then offers services only.
bool TFPkt2WydEdit::bezDokumentow() const
{
    TRegAccess *g = m_dok->APkt2().RegLocal.Glob.get();
    return g && g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2WydNagrBezDokRozch"), false);
}

// To be called before the window is used; false means it should not be opened. The connection is
// tried only when points are administered centrally and the local copy of the central data is out
// of date, so a station with current data can issue awards offline.
bool TFPkt2WydEdit::Otworz()
{
    TVxlPkt2dm &pkt = m_dok->APkt2();
    const Clock &zegar = m_srodowisko.Dok.Sesje.clock ? *m_srodowisko.Dok.Sesje.clock : systemClock();
    if (StanVxlPkt2().CentAdmin && !CzyDaneCentraliAktualne(pkt.RegLocal.Glob.get(), zegar.now())
        && !pkt.CheckCentralaConnected()) {
        komunikat(this, Prompt::Critical, kWydanie,
                  QStringLiteral("Nie można wystawić dokumentu wydania nagrody\n\nBrak połączenia z centralą"));
        return false;
    }
    return true;
}

// Quantity times the price of one award: 3 awards at 150 points make 450. For a fuelling the
// quantity is 1 and the price already covers the whole fuelling.
qint32 TFPkt2WydEdit::Calkowita() const
{
    return eIlosc->value() * PunktyZaNagrode;
}

// Brings the three calculated fields in line with the state. Changing the quantity triggers it
// through the spin box, but code that changes PunktyZaNagrode or PunktyNaKarcie has to call it
// itself.
void TFPkt2WydEdit::przelicz()
{
    eCalkowita->setText(QString::number(Calkowita()));
    ePozostalo->setText(QString::number(Pozostalo()));
    ePunktyZaNagrode->setText(QString::number(PunktyZaNagrode));
}

// Drops the chosen award and its fuelling but leaves the card alone. The price and the quantity
// both become 0, so nothing can be confirmed until another award is chosen.
void TFPkt2WydEdit::zapomnijNagrode()
{
    NagrodaID = 0;
    TypPozTowNagrody = 0;
    TypWielkosciNagr = wnSzt;
    PunktyZaNagrode = 0;
    TankID = IDDisp = IDWaz = 0;
    FaktycznaIloscNagrody = Currency();
    eNagroda->clear();
    lIlosc->setText(QStringLiteral("Ilość nagród"));
    eIlosc->setRange(0, 0);
    // If the quantity was already 0 the spin box sends no valueChanged, so the fields have to be
    // refreshed explicitly.
    przelicz();
}

void TFPkt2WydEdit::OdczytajKarte(const QString &kod)
{
    TVxlPkt2Info rec;
    if (!m_dok->APkt2().GetDaneOKarcie2(kod, rec)) {
        lInfo->clear();
        return;
    }
    // A blocked card also clears the number kept for the document and the award, so that nothing
    // left from an earlier card can be confirmed.
    if (!rec.KartaAktywna) {
        eNrKarty->clear();
        NumerKartyDoZapisuDok.clear();
        lInfo->setText(QStringLiteral("[Karta zablokowana]"));
        PunktyNaKarcie = 0;
        eZgromadzone->setText(QStringLiteral("0"));
        zapomnijNagrode();
        return;
    }
    // Two numbers are kept apart: KodKresk goes into the stored document, while the cashier sees
    // Kod_EMB, or the code as read when there is none.
    NumerKartyDoZapisuDok = rec.KodKresk;
    const QString pokazany = rec.Kod_EMB.isEmpty() ? kod : rec.Kod_EMB;
    eNrKarty->setText(pokazany);
    const qint32 punkty = rec.StanKonta;
    if (punkty != 0 && eZgromadzone->text() == QString::number(punkty) && PunktyNaKarcie == punkty)
        return;
    if (punkty > 0) {
        PunktyNaKarcie = punkty;
        eZgromadzone->setText(QString::number(punkty));
        db::SqlQuery q(m_dok->OraSession(), QStringLiteral("select k.nip, k.nazwa from kodkreskowy b join kontrahent k"
                                                           " on k.id = b.recid where b.tableid = 1 and b.kodkresk = :k"
                                                           " order by k.id limit 1"));
        q.bind(QStringLiteral(":k"), rec.KodKresk);
        // The holder's details are for information only: if the query fails or finds nobody, the
        // label is left empty and the card can still be used.
        lInfo->setText(q.exec() && q.next()
                           ? q.text(QStringLiteral("nip")) + QStringLiteral("  ") + q.text(QStringLiteral("nazwa"))
                           : QString());
        komunikat(this, Prompt::Information, QStringLiteral("Odczytano kartę"),
                  QStringLiteral("Nr karty : %1\n\nIlość zgromadzonych punktów : %2").arg(pokazany).arg(punkty));
    } else {
        // A negative balance is treated like an empty one. With 0 points WybierzNagrode returns at
        // once.
        PunktyNaKarcie = 0;
        eZgromadzone->setText(QStringLiteral("0"));
        komunikat(this, Prompt::Critical, kWydanie,
                  QStringLiteral("Nr karty : %1\n\nIlość zgromadzonych punktów : 0").arg(kod));
        eNrKarty->clear();
        if (rec.KodKresk.isEmpty())
            lInfo->setText(QStringLiteral("[Brak karty w systemie]"));
    }
    // The award was chosen, and its quantity limited, against the previous balance, so it does not
    // outlive a new one.
    zapomnijNagrode();
}

// One scanner serves both cards and awards. A code is tried as an award first, but it counts as
// one only when a card with points is loaded; otherwise it is read as a card. NagrodaID passes the
// scanned award to WybierzNagrode, which asks the chooser to make it current, and the cashier
// still has to accept it there.
void TFPkt2WydEdit::KodZCzytnika(const QString &kod)
{
    const qint32 nagroda = m_dok->APkt2().SzukajNagrodePoKK(kod);
    if (nagroda > 0 && !NumerKartyDoZapisuDok.isEmpty() && PunktyNaKarcie > 0) {
        NagrodaID = nagroda;
        WybierzNagrode();
    } else {
        OdczytajKarte(kod);
    }
    bWybierz->setFocus();
}

// Runs the award chooser and, for goods of type 1, the fuelling chooser, then sets the price and
// the quantity range. Without a card or points it does nothing.
void TFPkt2WydEdit::WybierzNagrode()
{
    if (NumerKartyDoZapisuDok.isEmpty() || PunktyNaKarcie <= 0)
        return;
    TFAPkt2WyborNagr wybor(this, m_srodowisko.Pkt2);
    wybor.NagrodyTylkoUSLUGI = bezDokumentow();
    wybor.WybranaNagrodaPoztowID = NagrodaID;
    if (!wybor.WyborNagrodyZListy(PunktyNaKarcie)) {
        komunikat(this, Prompt::Critical, kWydanie,
                  wybor.NagrodyTylkoUSLUGI
                      ? QStringLiteral("Niewystarczajaca ilość punktów do wydania nagrody+\n lub nagrody nie są usługami")
                      : QStringLiteral("Niewystarczajaca ilość punktów do wydania nagrody !"));
        return;
    }
    const int wynik = m_srodowisko.PokazWybor ? m_srodowisko.PokazWybor(wybor) : wybor.exec();
    if (wynik != QDialog::Accepted)
        return;
    // Clears everything about the earlier award before the new one is written, so that fuelling
    // and dispenser numbers cannot carry over to an award that has none. From here on, cancelling
    // the fuelling choice leaves no award at all.
    zapomnijNagrode();
    NagrodaID = wybor.WybranaNagrodaPoztowID;
    TypPozTowNagrody = wybor.TypPozTow;
    TypWielkosciNagr = wybor.TypWielkosciNagr;
    WielkoscNagrody = 1;
    eNagroda->setText(wybor.WybranaNagrodaNazwa);
    // For a coupon or a voucher the quantity field holds an amount of money. At 10 points per
    // złoty, entering 20 means a 20 złoty coupon for 200 points.
    lIlosc->setText(TypWielkosciNagr == KuponRabatowy  ? QStringLiteral("Kwota kuponu rabatowego")
                    : TypWielkosciNagr == BonPaliwowy ? QStringLiteral("Kwota bonu paliwowego")
                                                      : QStringLiteral("Ilość nagród"));
    qint32 najwiecej = 0;
    if (TypPozTowNagrody == 1) {
        TFWyborTank tank(m_dok->OraSession(), this);
        tank.PaliwoID = NagrodaID;
        // A money award limits the fuelling by its amount, other fuel awards by the points on the
        // card. Only the second way keeps out fuellings the card cannot pay for; the range set
        // below deals with the rest.
        if (TypWielkosciNagr == wnPLN)
            tank.MaxKwotaTank = Currency::fromInt(wybor.WielkoscNagr);
        else
            tank.MinIloscPkt = PunktyNaKarcie;
        tank.RefreshTankowania();
        const int t = m_srodowisko.PokazTank ? m_srodowisko.PokazTank(tank) : tank.exec();
        if (t != QDialog::Accepted || tank.IloscPKT <= 0) {
            zapomnijNagrode();
            return;
        }
        TankID = tank.TankowanieID;
        IDDisp = tank.IDDisp;
        IDWaz = tank.IDWaz;
        FaktycznaIloscNagrody = tank.Ilosc;
        PunktyZaNagrode = tank.IloscPKT;
        // One fuelling is one award, as IloscPKT is the cost of all its litres.
        najwiecej = 1;
    } else {
        PunktyZaNagrode = wybor.WybranaNagrodaWartoscPKT;
        if (PunktyZaNagrode <= 0) {
            zapomnijNagrode();
            return;
        }
        // For most goods the limit is what the card can pay for: 1000 points at 150 each allow 6.
        // Services get a fixed limit instead, so their total may exceed the card, and
        // ZatwierdzWydanie is what stops that.
        najwiecej = TypPozTowNagrody == 8 ? 500 : PunktyNaKarcie / PunktyZaNagrode;
    }
    // Both branches above return unless the price is positive, so the division is defined. A
    // result of 0 means not even one can be paid for, for example 300 points against a fuelling
    // costing 305; the quantity is then held at 0 and the issue is refused.
    if (PunktyNaKarcie / PunktyZaNagrode == 0) {
        eIlosc->setRange(0, 0);
        eIlosc->setValue(0);
    } else {
        eIlosc->setRange(1, najwiecej);
        eIlosc->setValue(1);
    }
    // Editable only where there is a real choice; a fuelling stays at 1.
    eIlosc->setEnabled(TypPozTowNagrody != 1 && eIlosc->maximum() > eIlosc->minimum());
    przelicz();
}

// Checks the data, asks for confirmation, stores the issue and then prints. A refused check or a
// "No" leaves the window open for correction; once storing has been attempted the window closes,
// even on failure, so a new try starts from a fresh window.
void TFPkt2WydEdit::ZatwierdzWydanie()
{
    if (Pozostalo() < 0) {
        komunikat(this, Prompt::Critical, kWydanie, QStringLiteral("Za mała ilość dostepnych punktów."));
        return;
    }
    const qint32 calk = Calkowita();
    // Requiring a positive total also guarantees that PunktyZaNagrode is not 0, and the coupon
    // amount below is divided by it.
    const bool dane = eIlosc->value() > 0 && PunktyNaKarcie > 0 && PunktyNaKarcie >= calk && calk > 0
                      && NagrodaID > 0 && Pozostalo() >= 0;
    if (!dane || !m_dok->APkt2().MoznaWydacNagrode()) {
        komunikat(this, Prompt::Information, kWydanie,
                  QStringLiteral("Brak wymaganych danych do wystawienia dokumentu.\n"
                                 "Niewystarczająca ilość punktów lub brak wybranej nagrody."));
        return;
    }
    if (prompt().message(this, Prompt::Question, kWydanie, QStringLiteral("Wystawić dokument wydania nagrody ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    const QString odbiorca = eOdbiorca->text();
    // The number of złoty entered as the quantity.
    const Currency kwotaKuponu = Currency::fromInt(
        CurrToIntHalfEven(Currency::fromInt(calk).dividedBy(Currency::fromInt(PunktyZaNagrode))));
    QString kod;
    bool ok = false;
    try {
        // The code first: a code that cannot be had stops the issue before
        // anything is written. The coupon is stored with the points, so a
        // code taken meanwhile takes nothing off the card.
        if (TypWielkosciNagr == KuponRabatowy) {
            kod = m_dok->GenerujKodKuponuRabatowego(eNrKarty->text());
            m_dok->KuponDoWydania(kod, kwotaKuponu);
        }
        // A fuelling is stored with its litres and its dispenser numbers, other awards with the
        // quantity from the field. That product is widened to 64 bits before multiplying so that
        // it cannot overflow.
        if (TypPozTowNagrody == 1)
            ok = m_dok->WydanieNagrodyTank(TankID, IDDisp, IDWaz, NagrodaID, FaktycznaIloscNagrody, PunktyZaNagrode,
                                           calk, NumerKartyDoZapisuDok, odbiorca);
        else
            ok = m_dok->WydanieNagrody(NagrodaID, TypWielkosciNagr,
                                       Currency::fromInt(qint64(eIlosc->value()) * WielkoscNagrody), PunktyZaNagrode,
                                       calk, NumerKartyDoZapisuDok, odbiorca);
    } catch (const EBODokRozch &e) {
        komunikat(this, Prompt::Critical, kWydanie, e.message());
        close();
        return;
    }
    if (!ok) {
        komunikat(this, Prompt::Critical, kWydanie, QStringLiteral("Dokument nie może zostać zapisany !!! "));
    } else if (TypWielkosciNagr == KuponRabatowy) {
        // GenerujDrukujKuponRabatowy reads the same setting and returns without printing when it
        // is off, so it has to be switched on before that call. A workstation object supplied by
        // the environment takes precedence in both places.
        TRegAccess *st = m_srodowisko.Stanowisko ? m_srodowisko.Stanowisko : m_dok->APkt2().RegLocal.WorkSt.get();
        if (st)
            st->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WydanieBonuNaFiskalnej"), true);
        // Hands the issued code to the printing step, which would otherwise generate a different
        // one.
        m_kod = kod;
        TCzekaj czekaj(QStringLiteral("Wydruk kuponu rabatowego"));
        GenerujDrukujKuponRabatowy(kwotaKuponu);
    } else if ((TypWielkosciNagr == wnSzt || TypWielkosciNagr == wnPLN) && m_dok->ZapisanyDokument()) {
        {
            // The inner block ends before the message, so the waiting window is already gone when
            // the cashier has to answer.
            TCzekaj czekaj(QStringLiteral("Wydruk dokumentu wydania nagrody"));
            drukujRW(*m_dok->ZapisanyDokument());
        }
        komunikat(this, Prompt::Information, kWydanie, QStringLiteral("Dokument zapisany."));
    }
    close();
}

// Without a printer or a valid document number it returns quietly; the document has been stored by
// then and does not depend on the printout.
void TFPkt2WydEdit::drukujRW(qint32 dokID)
{
    TTemplatePrinter *p = m_srodowisko.Drukarka ? m_srodowisko.Drukarka : TemplatePrinter();
    if (!p || dokID <= 0)
        return;
    sales::TPTDRozchParams rec;
    rec.DokID = dokID;
    p->WinPrint(kWydrukRW, &rec, 1, m_srodowisko.NazwaDrukarki, kWydanie);
}

// Prints the coupon on the fiscal printer as non-fiscal text: a template is printed to a file, its
// tags are filled in and the lines are sent. Errors derived from std::exception end in a warning
// here and do not reach the caller, because the points have already been taken.
void TFPkt2WydEdit::GenerujDrukujKuponRabatowy(Currency kwota)
{
    const QString tag = QStringLiteral("TFPkt2WydEdit.GenerujDrukujKuponRabatowy - ");
    QString kod = m_kod;
    try {
        // Stored by the issue itself, or made here for a coupon on its own.
        qint32 id = m_dok->ZapisanyKuponID;
        // After an issue both the id and m_kod are set and this is skipped. Otherwise the coupon
        // is stored here, with a new code only if none was handed over.
        if (id <= 0 || kod.isEmpty()) {
            if (kod.isEmpty())
                kod = m_dok->GenerujKodKuponuRabatowego(eNrKarty->text());
            id = m_dok->GenerujKuponRabatowy(kod, kwota, 0, 0);
        }
        TRegAccess *st = m_srodowisko.Stanowisko ? m_srodowisko.Stanowisko : m_dok->APkt2().RegLocal.WorkSt.get();
        if (id <= 0 || !st || !st->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("WydanieBonuNaFiskalnej"), false))
            return;
        TTemplatePrinter *p = m_srodowisko.Drukarka ? m_srodowisko.Drukarka : TemplatePrinter();
        if (!p)
            throw std::runtime_error("Brak modułu wydruków");
        QString plik;
        const int wynik = p->PrintToFile(kWydrukKuponuRabatowego, &id, plik, m_srodowisko.NazwaDrukarki);
        QFile f(plik);
        // A result other than 0 counts as a failed printout, and the file is then not opened at
        // all.
        if (wynik != 0 || !f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Błąd wydruku kuponu %1").arg(wynik).toStdString());
        // The printout is in Windows-1250; decoding it as anything else would spoil the Polish
        // letters. The file is closed before it is removed, since Windows does not delete a file
        // that this process still holds open.
        QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
        f.close();
        QFile::remove(plik);
        const auto ci = QRegularExpression::CaseInsensitiveOption;
        // Tags are matched in any letter case. The description tag is simply removed, the others
        // give way to the code and to the amount in the form "20,00".
        tekst.replace(QRegularExpression(QStringLiteral("<Opis>"), ci), QString());
        tekst.replace(QRegularExpression(QStringLiteral("<BonNumer>"), ci), kod);
        tekst.replace(QRegularExpression(QStringLiteral("<BonKwota>"), ci), KwotaPL(kwota));
        devices::FiskRestLog(tag + QStringLiteral("Przygotowanie bonu ") + UkryjNrKarty(kod.trimmed())
                             + QStringLiteral(" na kwotę ") + KwotaPL(kwota));
        auto fisk = m_srodowisko.Fiskalna ? m_srodowisko.Fiskalna()
                                          : std::make_unique<devices::TFiskRestManager>(m_dok->OraSession());
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        QString blad;
        QStringList linie = tekst.split(QRegularExpression(QStringLiteral("\r?\n")));
        // Text ending in a line break splits into a last empty element, which would print as blank
        // paper. Only trailing empty lines go; those inside the text are part of the layout.
        while (!linie.isEmpty() && linie.last().isEmpty())
            linie.removeLast();
        if (!fisk->PrintOutNoFiscalLines(linie, status, blad, true))
            throw std::runtime_error(blad.isEmpty() ? "Błąd drukarki fiskalnej" : blad.toStdString());
    } catch (const std::exception &e) {
        // EBODokRozch carries its own text as a QString. The others are read as UTF-8, which
        // matches toStdString used when they are thrown above.
        const QString tekst = dynamic_cast<const EBODokRozch *>(&e) ? static_cast<const EBODokRozch &>(e).message()
                                                                    : QString::fromUtf8(e.what());
        devices::FiskRestLog(tag + tekst);
        // The waiting window of ZatwierdzWydanie is still up and would be in the way of the
        // warning. Its TCzekaj hides it again on leaving, so on this path HideWaitingWin runs
        // twice.
        HideWaitingWin();
        // The points are taken: the cashier must know which coupon to hand out.
        komunikat(this, Prompt::Warning, kWydanie,
                  QStringLiteral("Nie udało się wydrukować kuponu rabatowego na kwotę %1 zł.\n%2")
                      .arg(KwotaPL(kwota), tekst));
    }
}

} // namespace vask::loyalty
