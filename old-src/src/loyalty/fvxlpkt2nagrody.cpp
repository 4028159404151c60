/*
 * Maintains the catalogue of awards: a dialog lists the active or the inactive ones, and an editor
 * sets the goods and the points of one award. The rows are read directly from the local database,
 * while changes go through ZapiszNagrode of m_pkt2 and are followed by a fresh read. Removing an
 * award saves it as inactive, so it moves to the other list and can be restored from there.
 * Methods that change awards check MoznaEdytowacPunkty2 themselves, besides the disabled buttons.
 * The cell, grid and amount helpers also serve other lists of the loyalty module.
 */
#include "loyalty/fvxlpkt2nagrody.h"

#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "goods/card/ui/fpoztowadmin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

// Makes a cell that can be selected but not edited. The caller has to put it into a table, which
// then owns it.
QTableWidgetItem *KomorkaListy(const QString &tekst, bool prawo)
{
    auto *it = new QTableWidgetItem(tekst);
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (prawo)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Writes an amount with two decimals and a decimal comma: 12.5 becomes "12,50".
QString KwotaPL(Currency c)
{
    return c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Selection is by single whole rows, so the lists can take the grid's current row as the chosen
// record. An empty 'kolumny' gives a grid whose columns are set later.
QTableWidget *SiatkaListy(QWidget *parent, const QStringList &kolumny)
{
    auto *g = new QTableWidget(parent);
    g->setColumnCount(int(kolumny.size()));
    g->setHorizontalHeaderLabels(kolumny);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Reads the row the query stands on, so next() must have succeeded before. The query has to select
// all the columns named here, including nazwa and typpoztow from the goods table.
TNagrodaWiersz WierszNagrody(const db::SqlQuery &q)
{
    TNagrodaWiersz w;
    w.VXLPKT2NAGRODYID = qint32(q.integer(QStringLiteral("vxlpkt2nagrodyid")));
    w.NAGRODAPOZTOWID = qint32(q.integer(QStringLiteral("nagrodapoztowid")));
    w.Nazwa = q.text(QStringLiteral("nazwa"));
    // The integer division drops any fraction of a point: 150.75 becomes 150.
    w.WARTOSCPKT = qint32(q.currency(QStringLiteral("wartoscpkt")).raw() / Currency::kScale);
    w.TYPWIELKOSCNAGR = qint32(q.integer(QStringLiteral("typwielkoscnagr")));
    w.WIELKOSCNAGR = q.currency(QStringLiteral("wielkoscnagr"));
    w.KODNAGRODY = q.text(QStringLiteral("kodnagrody"));
    w.DATAH = q.value(QStringLiteral("datah")).toDateTime();
    w.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    return w;
}

// Editing is barred only when CentAdmin is set and Kolvan is not. The state is fetched at each
// call, so a change takes effect without reopening the list.
bool MoznaEdytowacPunkty2()
{
    const TVxlPkt2Stan s = StanVxlPkt2();
    return !s.CentAdmin || s.Kolvan;
}

// Kinds other than the coupon and the fuel voucher give an empty text, so their cell in the list
// stays blank.
QString TypNagrodyTekst(qint32 typ)
{
    if (typ == KuponRabatowy)
        return QStringLiteral("Kupon rabatowy");
    if (typ == BonPaliwowy)
        return QStringLiteral("Bon paliwowy");
    return {};
}

// The default way to choose goods. It returns false on Cancel and also when the selection has no
// valid ID; in the latter case the output values have already been overwritten, so callers must go
// by the result.
bool WybierzTowarAsortymentu(QWidget *, const QSqlDatabase &session, qint32 &id, QString &nazwa, qint16 &typ)
{
    goods::TfPozTowWyb *wybor = nullptr;
    if (!goods::PokazWyborAsortymentu(session, &wybor) || !wybor)
        return false;
    id = wybor->GetSelectedPozTowID();
    nazwa = wybor->GetSelectedPozTowName();
    typ = wybor->GetSelectedTypPoztow();
    return id > 0;
}

// --- The editor -------------------------------------------------------------

TFVxlPkt2EditNagr::TFVxlPkt2EditNagr(QWidget *parent) : TFVxlEditForm(parent)
{
    setWindowTitle(QStringLiteral("Edycja nagrody"));
    auto *g = new QGridLayout(paEdit);
    lNazwa = new QLabel(QStringLiteral("Nazwa nagrody"), paEdit);
    eNazwa = new QLineEdit(paEdit);
    eNazwa->setReadOnly(true);
    eNazwa->setMinimumWidth(320);
    bTowar = new QPushButton(QStringLiteral("..."), paEdit);
    auto *lWartosc = new QLabel(QStringLiteral("Wartość [pkt]"), paEdit);
    eWartosc = new QSpinBox(paEdit);
    eWartosc->setRange(0, 9999999);
    lZaZlotowke = new QLabel(QStringLiteral("/ 1zł"), paEdit);
    g->addWidget(lNazwa, 0, 0, 1, 3);
    g->addWidget(eNazwa, 1, 0, 1, 2);
    g->addWidget(bTowar, 1, 2);
    g->addWidget(lWartosc, 2, 0);
    g->addWidget(eWartosc, 2, 1);
    g->addWidget(lZaZlotowke, 2, 2);
    g->setRowStretch(3, 1);
    connect(bTowar, &QPushButton::clicked, this, [this] { ZmienTowar(); });
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TFVxlPkt2EditNagr::bOKClick);
}

// Puts the fields into the form, with title and label by the kind of award. It overwrites what was
// typed there, so it runs before the editor is shown.
void TFVxlPkt2EditNagr::pokaz()
{
    const bool nowa = PozTowID == 0;
    // For these two kinds the points are counted per 1 zł, and the "/ 1zł" label says so next to
    // the value.
    const bool zlotowka = TypWielkoscNagr == KuponRabatowy || TypWielkoscNagr == BonPaliwowy;
    if (TypWielkoscNagr == KuponRabatowy) {
        setWindowTitle(nowa ? QStringLiteral("Nagroda - kupon rabatowy") : QStringLiteral("Edycja nagrody - kupon rabatowy"));
        lNazwa->setText(nowa ? QStringLiteral("Nazwa kuponu") : QStringLiteral("Nazwa kuponu rabatowego"));
    } else if (TypWielkoscNagr == BonPaliwowy) {
        setWindowTitle(QStringLiteral("Edycja nagrody - bon paliwowy"));
        lNazwa->setText(QStringLiteral("Nazwa bony paliwowego"));
    } else {
        setWindowTitle(QStringLiteral("Edycja nagrody"));
        lNazwa->setText(QStringLiteral("Nazwa nagrody"));
    }
    lZaZlotowke->setVisible(zlotowka);
    eNazwa->setText(PozTowNazwa);
    eWartosc->setValue(WartoscPKT);
}

// Lets the user choose the goods and takes them only if they are not an award yet. The choice goes
// into local variables first, so after Cancel or a duplicate the editor keeps its previous goods.
bool TFVxlPkt2EditNagr::ZmienTowar()
{
    qint32 id = 0;
    QString nazwa;
    qint16 typ = 0;
    // Without a list there is no session to borrow, so an invalid database is passed on, and the
    // check for duplicates below is skipped.
    const QSqlDatabase s = ListaNagrod ? ListaNagrod->Pkt2().OraSessionLocal : QSqlDatabase();
    const bool wybrano = WybierzTowar ? WybierzTowar(this, id, nazwa, typ) : WybierzTowarAsortymentu(this, s, id, nazwa, typ);
    if (!wybrano)
        return false;
    if (ListaNagrod && ListaNagrod->Pkt2().CzyPoztowJestNagroda(id)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"),
                         QStringLiteral("Wybrany artykuł jest już na liście nagród"), Prompt::Ok);
        return false;
    }
    PozTowID = id;
    PozTowNazwa = nazwa;
    TypPozTow = typ;
    eNazwa->setText(nazwa);
    return true;
}

// Must be called after the fields are filled and before the editor is shown. For a new award it
// asks for the goods at once, and false tells the caller not to show the editor at all.
bool TFVxlPkt2EditNagr::Przygotuj()
{
    // Kept in a variable because ZmienTowar below sets PozTowID, after which the award would no
    // longer look new.
    const bool nowa = PozTowID == 0;
    pokaz();
    // The goods of an existing award are fixed; only its points can be changed.
    bTowar->setEnabled(nowa);
    if (nowa && !ZmienTowar())
        return false;
    return true;
}

void TFVxlPkt2EditNagr::bOKClick()
{
    WartoscPKT = eWartosc->value();
    // Without goods or points the editor stays open; nothing is said.
    if (eNazwa->text().isEmpty() || WartoscPKT == 0)
        return;
    accept();
}

// --- The list ---------------------------------------------------------------

TFAPkt2ListaNagrod::TFAPkt2ListaNagrod(QWidget *parent, TFabrykaPkt2 fabryka) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lista nagród"));
    // Has to exist before the first Odswiez below, since wczytaj takes the database session from
    // it.
    m_pkt2 = fabryka ? fabryka() : UtworzVxlPkt2dm();
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    eSzukaj = new QLineEdit(this);
    gora->addWidget(eSzukaj, 1);
    lLista = new QLabel(QStringLiteral("Lista"), this);
    gora->addWidget(lLista);
    cbLista = new QComboBox(this);
    // Aktywne and SetAktywne rely on this order: index 0 is the active list, index 1 the inactive
    // one.
    cbLista->addItems({QStringLiteral("Aktywnych"), QStringLiteral("Nieaktywnych")});
    gora->addWidget(cbLista);
    v->addLayout(gora);
    grid = SiatkaListy(this, {QStringLiteral("Nazwa"), QStringLiteral("Wartość [pkt]"), QStringLiteral("Data mod."),
                              QStringLiteral("Rodzaj")});
    v->addWidget(grid, 1);
    auto *dol = new QHBoxLayout;
    bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    bDodaj = new QPushButton(QStringLiteral("Dodaj nagrodę"), this);
    bDodajKupon = new QPushButton(QStringLiteral("Dodaj kupon rabatowy"), this);
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bWybierz, bDodaj, bDodajKupon, bEdycja, bUsun})
        dol->addWidget(b);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    v->addLayout(dol);
    // Hidden in plain maintenance. When the dialog is used to pick an award the button is made
    // visible, and a double click then chooses the row instead of editing it.
    bWybierz->setVisible(false);
    resize(720, 440);
    Odswiez();

    connect(cbLista, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(eSzukaj, &QLineEdit::textEdited, this, &TFAPkt2ListaNagrod::szukaj);
    connect(bDodaj, &QPushButton::clicked, this, [this] { DodajNagrode(wnSzt); });
    connect(bDodajKupon, &QPushButton::clicked, this, [this] { DodajNagrode(KuponRabatowy); });
    connect(bEdycja, &QPushButton::clicked, this, &TFAPkt2ListaNagrod::Edycja);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bWybierz->isVisible())
            bWybierz->click();
        else if (bEdycja->isEnabled())
            Edycja();
    });
    connect(bUsun, &QPushButton::clicked, this, &TFAPkt2ListaNagrod::UsunPrzywroc);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

TFAPkt2ListaNagrod::~TFAPkt2ListaNagrod() = default;

bool TFAPkt2ListaNagrod::Aktywne() const
{
    return cbLista->currentIndex() == 0;
}

void TFAPkt2ListaNagrod::SetAktywne(bool aktywne)
{
    cbLista->setCurrentIndex(aktywne ? 0 : 1);
}

// A session that is not open gives an empty list without a message. Awards whose goods are
// themselves inactive appear in neither list.
QList<TNagrodaWiersz> TFAPkt2ListaNagrod::wczytaj()
{
    QList<TNagrodaWiersz> lista;
    const QSqlDatabase s = m_pkt2->OraSessionLocal;
    if (!s.isOpen())
        return lista;
    db::SqlQuery q(s, QStringLiteral("select n.vxlpkt2nagrodyid, n.nagrodapoztowid, t.nazwa, n.wartoscpkt,"
                                     " n.typwielkoscnagr, n.wielkoscnagr, n.kodnagrody, n.datah, t.typpoztow"
                                     " from vxlpkt2nagrody n join poztow t on t.id = n.nagrodapoztowid"
                                     " where n.aktywna = :a and t.aktywny = 1 order by t.nazwa, n.vxlpkt2nagrodyid"));
    q.bind(QStringLiteral(":a"), Aktywne() ? 1 : 0).run();
    while (q.next())
        lista << WierszNagrody(q);
    return lista;
}

void TFAPkt2ListaNagrod::wypelnij()
{
    grid->setRowCount(int(m_wiersze.size()));
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const TNagrodaWiersz &w = m_wiersze[i];
        grid->setItem(i, 0, KomorkaListy(w.Nazwa));
        grid->setItem(i, 1, KomorkaListy(QString::number(w.WARTOSCPKT), true));
        grid->setItem(i, 2, KomorkaListy(w.DATAH.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        grid->setItem(i, 3, KomorkaListy(TypNagrodyTekst(w.TYPWIELKOSCNAGR)));
    }
    grid->resizeColumnsToContents();
    if (grid->columnWidth(0) < 300)
        grid->setColumnWidth(0, 300);
}

// Reloads the list and makes the award with the goods 'poztowid' current. It goes by the goods'
// ID, not the award's, so a new award can be found without knowing its ID. 0 means the award
// current now, and if the goods are not in the new list the first row is taken.
void TFAPkt2ListaNagrod::Odswiez(qint32 poztowid)
{
    // Done before the rows are replaced, because Biezaca returns a pointer into m_wiersze.
    if (poztowid == 0)
        if (const TNagrodaWiersz *b = Biezaca())
            poztowid = b->NAGRODAPOZTOWID;
    m_wiersze = wczytaj();
    wypelnij();
    int wiersz = m_wiersze.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].NAGRODAPOZTOWID == poztowid)
            wiersz = i;
    if (wiersz >= 0)
        grid->selectRow(wiersz);
    ustawPrzyciski();
}

void TFAPkt2ListaNagrod::ustawPrzyciski()
{
    const bool edycja = MoznaEdytowacPunkty2();
    // The same button removes from the active list and restores from the inactive one, as
    // UsunPrzywroc does.
    bUsun->setText(Aktywne() ? QStringLiteral("Usuń") : QStringLiteral("Przywróć"));
    for (QPushButton *b : {bDodaj, bDodajKupon, bEdycja, bUsun})
        b->setEnabled(edycja);
}

// The pointer is valid only until the next reload, so Edycja and UsunPrzywroc copy the row before
// they open a dialog. Null means that no row is current.
const TNagrodaWiersz *TFAPkt2ListaNagrod::Biezaca() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_wiersze.size() ? &m_wiersze[r] : nullptr;
}

// Looks only at the loaded rows, so an award of the list not shown at the moment is not found.
bool TFAPkt2ListaNagrod::CzyNaLiscie(qint32 poztowid) const
{
    for (const TNagrodaWiersz &w : m_wiersze)
        if (w.NAGRODAPOZTOWID == poztowid)
            return true;
    return false;
}

// Jumps to the first award whose name begins with the typed text, in capitals or not. Without a
// match, or with an empty text, the current row stays.
void TFAPkt2ListaNagrod::szukaj(const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].Nazwa.startsWith(tekst, Qt::CaseInsensitive)) {
            grid->selectRow(i);
            return;
        }
}

int TFAPkt2ListaNagrod::pokazEdytor(TFVxlPkt2EditNagr &e)
{
    return PokazEdytor ? PokazEdytor(e) : e.exec();
}

// An id of 0 is passed for a new award. The list is reloaded after a failure as well, so it shows
// what the database really holds.
void TFAPkt2ListaNagrod::zapisz(const TFVxlPkt2EditNagr &e, qint32 id, bool aktywna)
{
    if (!m_pkt2->ZapiszNagrode(id, e.PozTowID, aktywna, e.KodNagrody, e.WielkoscNagr, e.TypWielkoscNagr,
                               e.WartoscPKT))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można zapisać nagrody: brak połączenia z bazą danych."), Prompt::Ok);
    Odswiez(e.PozTowID);
}

// Asks for the goods, then the points, and saves the award as active. Leaving either step ends the
// method with nothing saved.
void TFAPkt2ListaNagrod::DodajNagrode(TTypWielkoscNagr typ)
{
    if (!MoznaEdytowacPunkty2())
        return;
    TFVxlPkt2EditNagr e(this);
    e.ListaNagrod = this;
    e.WybierzTowar = WybierzTowar;
    e.TypWielkoscNagr = typ;
    if (!e.Przygotuj())
        return;
    if (pokazEdytor(e) != QDialog::Accepted)
        return;
    // Awards saved from the editor get the size 1 and the code "0", whatever they had before;
    // Edycja does the same.
    e.WielkoscNagr = Currency::fromInt(1);
    e.KodNagrody = QStringLiteral("0");
    zapisz(e, 0, true);
}

void TFAPkt2ListaNagrod::Edycja()
{
    const TNagrodaWiersz *b = Biezaca();
    if (!b || !MoznaEdytowacPunkty2())
        return;
    // A copy, because the ID is needed after the editor closes and the pointer would not survive a
    // reload.
    const TNagrodaWiersz w = *b;
    TFVxlPkt2EditNagr e(this);
    e.ListaNagrod = this;
    e.PozTowID = w.NAGRODAPOZTOWID;
    e.PozTowNazwa = w.Nazwa;
    e.TypPozTow = qint16(w.TypPozTow);
    e.TypWielkoscNagr = TTypWielkoscNagr(w.TYPWIELKOSCNAGR);
    e.WielkoscNagr = w.WIELKOSCNAGR;
    e.WartoscPKT = w.WARTOSCPKT;
    e.KodNagrody = w.KODNAGRODY;
    // The result can be ignored: with the goods already set no choice is opened and it returns
    // true.
    e.Przygotuj();
    if (pokazEdytor(e) != QDialog::Accepted)
        return;
    // Confirming an award of the inactive list makes it active again.
    e.WielkoscNagr = Currency::fromInt(1);
    e.KodNagrody = QStringLiteral("0");
    zapisz(e, w.VXLPKT2NAGRODYID, true);
}

// Saves the current award with its stored values and only the active flag turned round, so unlike
// the editor it keeps the size and the code.
void TFAPkt2ListaNagrod::UsunPrzywroc()
{
    const TNagrodaWiersz *b = Biezaca();
    if (!b || !MoznaEdytowacPunkty2())
        return;
    const TNagrodaWiersz w = *b;
    // The list being shown decides the direction: removal from the active one, restoring from the
    // inactive one.
    const bool usun = Aktywne();
    const QString pytanie = (usun ? QStringLiteral("Usunać nagrodę : ") : QStringLiteral("Przywrócić nagrodę : "))
                            + w.Nazwa + QStringLiteral(" ?");
    if (!PytaniePunkty(pytanie))
        return;
    qint32 id = w.VXLPKT2NAGRODYID;
    if (!m_pkt2->ZapiszNagrode(id, w.NAGRODAPOZTOWID, !usun, w.KODNAGRODY, w.WIELKOSCNAGR,
                               TTypWielkoscNagr(w.TYPWIELKOSCNAGR), w.WARTOSCPKT))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można zapisać nagrody: brak połączenia z bazą danych."), Prompt::Ok);
    // The award has left this list if the save succeeded, so the first row becomes current; after
    // a failure the award is still there and stays selected.
    Odswiez();
}

void TFAPkt2ListaNagrod::closeEvent(QCloseEvent *event)
{
    goods::ZwolnijWyborAsortymentu();
    QDialog::closeEvent(event);
}

} // namespace vask::loyalty
