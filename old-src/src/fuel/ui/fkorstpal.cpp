/*
 * Builds the window that collects fuel stock corrections, the small modal dialogs it opens, and
 * helpers for captioned buttons and the category list. The window owns a TModKorStPal and
 * registers itself as its view: user actions go to the module, and the module reaches the user
 * through the IKorStPalWidok methods, which open a dialog and hand back its result. The correction
 * positions live in the module, and Odswiez() redraws the table from them, so a table row number
 * is also a position index. Stock quantities travel as a Currency holding a count of hundredths
 * and are turned into litres only for display. The view pointer is set in the constructor and must
 * be cleared before the module is closed.
 */
#include "fuel/ui/fkorstpal.h"

#include "devices/forecourt/tanks/ui/sondyokna.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/records/odapoztow.h"
#include "db/sql/sqlquery.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

const QLocale &pl()
{
    // Built once on first use, so the returned reference stays valid for the rest of the program.
    static const QLocale l(QLocale::Polish, QLocale::Poland);
    return l;
}

// Fixed-point text with a decimal comma and Polish digit grouping, whatever the system locale is;
// 12345.5 with 2 places becomes "12 345,50", where the gap is a non-breaking space.
QString liczba(Currency c, int miejsca)
{
    return pl().toString(double(c.toExtended()), 'f', miejsca);
}



QTableWidgetItem *komorka(const QString &t, bool liczbowa = false)
{
    auto *i = new QTableWidgetItem(t);
    // Leaving out ItemIsEditable keeps a double click from opening a cell editor, so it can choose
    // or edit the row instead.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (liczbowa)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Reverses the grouping of liczba(): the non-breaking and ordinary spaces must go before parsing,
// so "12 345,50" is parsed as "12345,50". Text that cannot be parsed gives an empty optional, and
// the callers then keep the previous value.
std::optional<Currency> zTekstu(const QString &t)
{
    QString s = t.trimmed();
    s.remove(QChar(0xA0)).remove(QLatin1Char(' '));
    return Currency::fromDecimalString(s);
}

} // namespace

// Creates the box as a child of 'd', but the caller still has to put it into a layout.
QDialogButtonBox *PrzyciskiDialogu(QDialog *d, const QString &ok, const QString &anuluj)
{
    auto *b = new QDialogButtonBox(d);
    b->addButton(ok, QDialogButtonBox::AcceptRole);
    b->addButton(anuluj, QDialogButtonBox::RejectRole);
    // accept() is virtual, so this connection also reaches an override; that is how OK in the
    // price dialog runs its validation first.
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// The click and the optional shortcut run the same action. The shortcut belongs to 'okno', not to
// the button, so hiding or disabling the button would leave the key working. 'okno' is also the
// connection context, so the action can no longer be called once the window is destroyed.
QPushButton *PrzyciskAkcji(QWidget *okno, QBoxLayout *l, const QString &tekst, const QString &podpowiedz,
                           const QKeySequence &klawisz, const std::function<void()> &akcja)
{
    auto *b = new QPushButton(tekst, okno);
    b->setToolTip(podpowiedz);
    QObject::connect(b, &QPushButton::clicked, okno, akcja);
    // An empty sequence means a button without a key, as for the probe button.
    if (!klawisz.isEmpty()) {
        auto *s = new QShortcut(klawisz, okno);
        QObject::connect(s, &QShortcut::activated, okno, akcja);
    }
    l->addWidget(b);
    return b;
}

// Each item carries its data as a list in the order id, name, code; WybranaKategoriaKorekty reads
// it by position, so both must change together. If the query fails nothing is added, and an empty
// list ends with no current item.
void WczytajKategorieKorekt(QComboBox *cb, const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select id, name, code from corr_dict order by name"));
    if (q.exec())
        while (q.next())
            cb->addItem(q.text(QStringLiteral("name")), QVariantList{q.value(QStringLiteral("id")),
                                                                     q.text(QStringLiteral("name")),
                                                                     q.text(QStringLiteral("code"))});
    cb->setCurrentIndex(cb->count() > 0 ? 0 : -1);
}

TKategoriaKorekty WybranaKategoriaKorekty(const QComboBox *cb)
{
    // With nothing chosen currentData() is invalid and the list is empty; value() then yields
    // defaults, so the result is ID 0 with empty texts.
    const QVariantList k = cb->currentData().toList();
    return {k.value(0).toInt(), k.value(1).toString(), k.value(2).toString()};
}

// Fills the list once from the database and selects the first tank, so accepting at once returns
// that tank.
TfKorStPalWybZb::TfKorStPalWybZb(const QSqlDatabase &db, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór zbiornika"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Lista zbiorników, których stan można skorygować"), this));
    grid = new QTableWidget(0, 2, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa zbiornika"), QStringLiteral("Ilość")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The left join with coalesce keeps a tank whose warehouse has no stock rows and shows it with
    // 0. The join to magazyny is an inner one, so a tank without a matching warehouse is not
    // listed.
    db::SqlQuery q(db, QStringLiteral("select z.id, m.nazwa, coalesce(sum(b.ilosc), 0) as stan from zbiornik z "
                                      "join magazyny m on m.id = z.magazynid left join pozmag b on b.magazynid = m.id "
                                      "group by m.nazwa, z.id order by m.nazwa"));
    if (q.exec()) {
        while (q.next()) {
            const int r = grid->rowCount();
            grid->insertRow(r);
            QTableWidgetItem *n = komorka(q.text(QStringLiteral("nazwa")));
            // The tank's id is kept on the name cell, where WybranyZbiornik() looks for it.
            n->setData(Qt::UserRole, qint32(q.integer(QStringLiteral("id"))));
            grid->setItem(r, 0, n);
            // The sum is in hundredths: 123450 stands for 1234.50 litres.
            grid->setItem(r, 1, komorka(liczba(q.currency(QStringLiteral("stan")).hundredthsToValue(), 2), true));
        }
    }
    grid->resizeColumnToContents(0);
    // selectRow() also makes the row current, and the current row is what WybranyZbiornik() reads.
    if (grid->rowCount() > 0)
        grid->selectRow(0);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    l->addWidget(grid);
    l->addWidget(PrzyciskiDialogu(this, QStringLiteral("&Wybierz"), QStringLiteral("&Anuluj")));
    resize(420, 320);
}

// Returns 0 when no row is current, for example with an empty list. WybierzZbiornik() uses 0 for a
// cancelled dialog too, so its caller sees both as "no tank".
qint32 TfKorStPalWybZb::WybranyZbiornik() const
{
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0))
        return 0;
    return grid->item(r, 0)->data(Qt::UserRole).toInt();
}

TfKorStPalEd::TfKorStPalEd(const TPozKorStPal &poz, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Korekta stanu zbiornika"));
    auto *f = new QFormLayout(this);
    f->addRow(QStringLiteral("Zbiornik"), new QLabel(poz.Nazwa, this));
    f->addRow(QStringLiteral("Jest"), new QLabel(liczba(poz.Jest.hundredthsToValue(), 2) + QStringLiteral(" w jedn. sprz."), this));
    edMaByc = new QDoubleSpinBox(this);
    edMaByc->setLocale(pl());
    edMaByc->setDecimals(2);
    // The range must precede setValue(): with the default maximum of 99.99 a larger stock would be
    // clamped. Negative target stocks are allowed.
    edMaByc->setRange(-99999999.99, 99999999.99);
    edMaByc->setValue(double(poz.MaByc.hundredthsToValue().toExtended()));
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edMaByc);
    h->addWidget(new QLabel(QStringLiteral(" w jedn. sprz."), w));
    auto *lab = new QLabel(QStringLiteral("&Ma być"), this);
    lab->setBuddy(edMaByc);
    f->addRow(lab, w);
    f->addRow(PrzyciskiDialogu(this, QStringLiteral("OK"), QStringLiteral("Anuluj")));
}

// Converts the entered litres back to the scale of TPozKorStPal::MaByc: 1250.50 in the box gives a
// Currency whose value is 125050. Showing it again needs hundredthsToValue().
Currency TfKorStPalEd::MaByc() const
{
    const Currency l = Currency::fromExtended(edMaByc->value());
    return Currency::fromInt(RoundCurrDec(2, l).toHundredths());
}

TfKorStMagPrzyczyna::TfKorStMagPrzyczyna(const QString &tekst, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Przyczyna"));
    auto *l = new QVBoxLayout(this);
    memo = new QPlainTextEdit(tekst, this);
    // setPlainText() fires textChanged again, but the second pass sees exactly 250 characters and
    // stops. Replacing the text also moves the cursor to the start and clears the undo history.
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memo->toPlainText();
        if (t.size() > 250)
            memo->setPlainText(t.left(250));
    });
    l->addWidget(memo);
    l->addWidget(PrzyciskiDialogu(this, QStringLiteral("OK"), QStringLiteral("Anuluj")));
}

QString TfKorStMagPrzyczyna::Tekst() const
{
    return memo->toPlainText().trimmed();
}

// An edit losing its focus while the dialog is torn down (the dialog's own
// part already gone) must not reach the handlers below.
TfKorStMagCeny::~TfKorStMagCeny()
{
    // The edits are child widgets deleted by the base class destructor, after m_logika is already
    // gone, while their handlers use m_logika. Disconnecting here, with the members still alive,
    // cuts that path.
    for (QLineEdit *e : {edZak, edZakupNetto, edCenaSprz})
        if (e)
            e->disconnect(this);
}

// Prices are kept in m_logika and the edits only display them. Each handler offers the typed value
// to the logic and then writes the logic's state back, so refused or unreadable text does not stay
// in a field.
TfKorStMagCeny::TfKorStMagCeny(const QSqlDatabase &db, const TKorStMagCenyArgs &a, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja cen"));
    QString nazwa, indeks;
    const auto &opis = db::TPozTowDAccess::Desc();
    // The column list and readRow() come from the same record description, so the selected columns
    // match what is read. When no record is found, the name and index labels stay empty.
    db::SqlQuery q(db, QStringLiteral("select %1 from poztow where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), a.PozTowID);
    if (q.exec() && q.next()) {
        db::TRecPozTow t;
        opis.readRow(q, t);
        nazwa = t.Nazwa;
        indeks = t.IndTow;
    }
    // Stays 0 when the article has no row in miaryzal for its unit relation.
    qint32 relacja = 0;
    db::SqlQuery r(db, QStringLiteral("select m.wielkosc as wielkosc from miaryzal m "
                                      "join poztow t on t.reljedzjedspid = m.id where t.id = :id"));
    r.bind(QStringLiteral(":id"), a.PozTowID);
    if (r.exec() && r.next())
        relacja = qint32(r.integer(QStringLiteral("wielkosc")));
    m_logika.ZerowaCenaZakupu = a.ZerowaCenaZakupu;
    m_logika.PokazCeneSprzedazy = a.PokazCeneSprzedazy;
    m_logika.EdycjaCenySprzedazy = a.EdycjaCenySprzedazy;
    m_logika.WymusWpisanieCenySprz = a.WymusWpisanieCenySprz;
    // A price already given per unit of sale passes 0 instead of the relation, the same value as
    // for an article without one. The logic has to be opened before the widgets below are built,
    // because they take their texts and visibility from it.
    m_logika.Otworz(a.CenaZakupu, a.ZakupNetto, a.Ilosc, a.CenaWJednSprzedazy ? 0 : relacja);
    // The argument holds hundredths, so 512 becomes 5.12.
    m_logika.WpiszCeneSprzedazy(Currency::fromHundredths(a.CenaSprzedazy));

    auto *f = new QFormLayout(this);
    lPierwszy = new QLabel(QStringLiteral("Ten artykuł nie był jeszcze wprowadzany na magazyn. Proszę podać jego ceny."),
                           this);
    lPierwszy->setWordWrap(true);
    lPierwszy->setVisible(a.PierwszaDostawa);
    f->addRow(lPierwszy);
    f->addRow(QStringLiteral("Nazwa"), new QLabel(nazwa, this));
    f->addRow(QStringLiteral("Indeks"), new QLabel(indeks, this));
    edZak = new QLineEdit(this);
    auto *lz = new QLabel(QStringLiteral("&Cena zakupu netto"), this);
    lz->setBuddy(edZak);
    f->addRow(lz, edZak);
    edZakupNetto = new QLineEdit(this);
    f->addRow(QStringLiteral("Zakup netto"), edZakupNetto);
    auto *ilosc = new QLabel(pl().toString(double(a.Ilosc.toExtended()), 'f', 0), this);
    f->addRow(QStringLiteral("Ilość"), ilosc);
    edCenaSprz = new QLineEdit(liczba(m_logika.CenaSprzedazy(), 2), this);
    edCenaSprz->setEnabled(a.EdycjaCenySprzedazy);
    f->addRow(QStringLiteral("Cena &sprzedaży brutto"), edCenaSprz);
    // The fuel corrections hide the sale price.
    edCenaSprz->setVisible(a.PokazCeneSprzedazy);
    f->labelForField(edCenaSprz)->setVisible(a.PokazCeneSprzedazy);
    // The typed price is rounded to two decimals before it is stored, so 5.678 becomes 5.68. The
    // text is rewritten in either case, which restores the last stored price after unreadable
    // input.
    connect(edCenaSprz, &QLineEdit::editingFinished, this, [this] {
        if (const auto c = zTekstu(edCenaSprz->text()))
            m_logika.WpiszCeneSprzedazy(RoundCurrDec(2, *c));
        edCenaSprz->setText(liczba(m_logika.CenaSprzedazy(), 2));
    });
    // The labels are separate widgets in the form layout, so each has to be hidden together with
    // its field.
    const bool widoczna = m_logika.WartoscWidoczna();
    edZakupNetto->setVisible(widoczna);
    f->labelForField(edZakupNetto)->setVisible(widoczna);
    ilosc->setVisible(widoczna);
    f->labelForField(ilosc)->setVisible(widoczna);
    f->addRow(PrzyciskiDialogu(this, QStringLiteral("OK"), QStringLiteral("Anuluj")));
    // setText() does not emit editingFinished, so refreshing the fields here or from the handlers
    // cannot start another round of them.
    pokaz();
    // The price and the net value are both redrawn after an entry, so the other field shows
    // whatever the logic derived from it. A refused price brings up the logic's own message first.
    connect(edZak, &QLineEdit::editingFinished, this, [this] {
        if (const auto c = zTekstu(edZak->text())) {
            if (!m_logika.WpiszCene(*c))
                prompt().message(this, Prompt::Warning, QString(), m_logika.Komunikat(), Prompt::Ok);
        }
        pokaz();
    });
    connect(edZakupNetto, &QLineEdit::editingFinished, this, [this] {
        if (const auto c = zTekstu(edZakupNetto->text())) {
            if (!m_logika.WpiszWartosc(*c))
                prompt().message(this, Prompt::Warning, QString(), m_logika.Komunikat(), Prompt::Ok);
        }
        pokaz();
    });
}

// The price is shown with two decimals and the net value with four.
void TfKorStMagCeny::pokaz()
{
    edZak->setText(liczba(m_logika.Cena(), 2));
    edZakupNetto->setText(liczba(m_logika.Wartosc(), 4));
}

// The dialog stays open until the logic accepts the prices, so a caller that gets Accepted can
// take the results from Logika().
void TfKorStMagCeny::accept()
{
    if (!m_logika.Zatwierdz()) {
        prompt().message(this, Prompt::Warning, m_logika.KomunikatTytul(), m_logika.Komunikat(), Prompt::Ok);
        return;
    }
    QDialog::accept();
}

TfKorStPal::TfKorStPal(std::unique_ptr<TModKorStPal> modul, QWidget *parent)
    : QWidget(parent), m_modul(std::move(modul))
{
    setWindowTitle(QStringLiteral("Korekta stanów zbiorników"));
    // The module keeps this pointer for its calls back to the window; the destructor has to clear
    // it.
    m_modul->SetWidok(this);
    const TKorStPalUstawienia &u = m_modul->Ustawienia();
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pozycje korekty"), this));
    cagPozycje = new QTableWidget(0, 6, this);
    cagPozycje->setHorizontalHeaderLabels({QStringLiteral("Nazwa artykułu"), QStringLiteral("Jest"),
                                           QStringLiteral("Ma być"), QStringLiteral("Różnica"),
                                           QStringLiteral("Cena zak. dla PN"), QStringLiteral("Zakup netto dla PN")});
    cagPozycje->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cagPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    cagPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    cagPozycje->verticalHeader()->hide();
    connect(cagPozycje, &QTableWidget::cellDoubleClicked, this, [this] { acEdycjaExecute(); });
    l->addWidget(cagPozycje);

    auto *dol = new QHBoxLayout;
    auto *nr = new QFormLayout;
    edNrDecyzji = new QLineEdit(QStringLiteral("."), this);
    edNrDecyzji->setMaxLength(20);
    auto *lnr = new QLabel(QStringLiteral("Nr de&cyzji/protokołu"), this);
    lnr->setBuddy(edNrDecyzji);
    nr->addRow(lnr, edNrDecyzji);
    dol->addLayout(nr);
    rgRodzajTrans = new QGroupBox(QStringLiteral("Rodzaj &korekty"), this);
    auto *g = new QGridLayout(rgRodzajTrans);
    rodzaje = new QButtonGroup(this);
    // The button id is the index in RodzajeKorekty() and is stored directly as RodzajKorekty, so
    // the order of that list matters. Buttons fill columns of three: index 4 lands in row 1,
    // column 1.
    for (int i = 0; i < RodzajeKorekty().size(); ++i) {
        auto *rb = new QRadioButton(RodzajeKorekty().at(i).Nazwa, rgRodzajTrans);
        rodzaje->addButton(rb, i);
        g->addWidget(rb, i % 3, i / 3);
    }
    // Needs at least one entry in RodzajeKorekty(), otherwise button(0) is null.
    rodzaje->button(0)->setChecked(true);
    // idClicked comes only from the user's clicks, not from setChecked(), so the starting kind is
    // passed to the module separately at the end of this setup.
    connect(rodzaje, &QButtonGroup::idClicked, this, [this](int id) {
        m_modul->RodzajKorekty = id;
        m_modul->UstawZnakiZRodzaju();
    });
    dol->addWidget(rgRodzajTrans, 1);
    pKategoria = new QGroupBox(QStringLiteral("Kategoria &korekty"), this);
    auto *kl = new QVBoxLayout(pKategoria);
    cbKategoria = new QComboBox(pKategoria);
    kl->addWidget(cbKategoria);
    dol->addWidget(pKategoria, 1);
    l->addLayout(dol);
    // Either the dictionary of categories or the radio buttons are shown. The hidden radio group
    // keeps button 0 checked, so in dictionary mode the kind stays 0.
    if (u.KorektaSlownik) {
        rgRodzajTrans->hide();
        WczytajKategorieKorekt(cbKategoria, m_modul->Sesja());
    } else {
        pKategoria->hide();
    }
    m_modul->RodzajKorekty = 0;
    m_modul->UstawZnakiZRodzaju();

    auto *akcje = new QHBoxLayout;
    const auto przycisk = [&](const QString &t, const QString &hint, const QKeySequence &k,
                              const std::function<void()> &slot) { return PrzyciskAkcji(this, akcje, t, hint, k, slot); };
    przycisk(QStringLiteral("&Zatwierdź"), QStringLiteral("Zatwierdza wykonanie korekty"), QKeySequence(Qt::Key_F2),
             [this] { acZatwierdzExecute(); });
    przycisk(QStringLiteral("&Nowa"), QStringLiteral("Dodaje nową pozycję korekty"), QKeySequence(Qt::Key_F5),
             [this] { acNowaExecute(false); });
    przycisk(QStringLiteral("&Edycja"), QStringLiteral("Edycja wybranej pozycji korekty"), QKeySequence(Qt::Key_F4),
             [this] { acEdycjaExecute(); });
    przycisk(QStringLiteral("&Usuń"), QStringLiteral("Usunięcie wybranej pozycji korekty"), QKeySequence(Qt::Key_F8),
             [this] { acUsunExecute(); });
    przycisk(QStringLiteral("P&rzyczyna"), QStringLiteral("Wpisanie przyczyny powstania korekty"),
             QKeySequence(Qt::Key_F7), [this] { acPrzyczynaExecute(); });
    bNowaZSond = przycisk(QStringLiteral("Nowa z &Sond"), QString(), QKeySequence(), [this] { acNowaExecute(true); });
    bNowaZSond->setVisible(u.SondyPodlaczone);
    akcje->addStretch();
    // A plain QWidget does not close on Escape as a QDialog does, hence the explicit key. close()
    // still goes through closeEvent() and its question.
    przycisk(QStringLiteral("&Anuluj"), QStringLiteral("Anuluje wykonanie korekty"), QKeySequence(Qt::Key_Escape),
             [this] { close(); });
    l->addLayout(akcje);
    resize(860, 460);
}

TfKorStPal::~TfKorStPal()
{
    // The view is detached before Close(), so the module has no pointer to a half-destroyed window
    // while it closes.
    m_modul->SetWidok(nullptr);
    m_modul->Close();
}

int TfKorStPal::pokaz(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

// Copies the form into the module just before saving. When the module refuses, the window stays
// open with the positions kept.
void TfKorStPal::acZatwierdzExecute()
{
    // Trimming comes before the cut, so leading spaces do not use up the 20 characters.
    m_modul->NrDecyzji = edNrDecyzji->text().trimmed().left(20);
    if (m_modul->Ustawienia().KorektaSlownik && cbKategoria->currentIndex() >= 0) {
        const TKategoriaKorekty k = WybranaKategoriaKorekty(cbKategoria);
        m_modul->KategoriaID = k.ID;
        m_modul->KategoriaNazwa = k.Nazwa;
        m_modul->KategoriaKod = k.Kod;
    }
    m_modul->RodzajKorekty = rodzaje->checkedId();
    if (m_modul->Zatwierdz()) {
        // Must be set before close(), because closeEvent() would otherwise ask whether to abandon
        // corrections that are already saved.
        m_zapisane = true;
        close();
    }
}

void TfKorStPal::acNowaExecute(bool zSond)
{
    m_modul->NowePozycje(zSond);
}

void TfKorStPal::acEdycjaExecute()
{
    // The row is -1 when nothing is selected and is passed on as it is. The table must keep the
    // module's order, since sorting it would make the row point at a different position.
    m_modul->EdytujPozycje(cagPozycje->currentRow());
}

void TfKorStPal::acUsunExecute()
{
    m_modul->UsunPozycje(cagPozycje->currentRow());
}

void TfKorStPal::acPrzyczynaExecute()
{
    // Opens with the reason entered so far; cancelling leaves it unchanged.
    TfKorStMagPrzyczyna d(m_modul->Uwagi, this);
    if (pokaz(d) == QDialog::Accepted)
        m_modul->Przyczyna(d.Tekst());
}

qint32 TfKorStPal::WybierzZbiornik()
{
    TfKorStPalWybZb d(m_modul->Sesja(), this);
    return pokaz(d) == QDialog::Accepted ? d.WybranyZbiornik() : 0;
}

qint32 TfKorStPal::WybierzStanZbiornika(Currency &ilosc)
{
    qint32 zbID = 0, iloscPal = 0;
    // Cleared first, so a cancelled choice returns 0 together with a zero quantity rather than the
    // caller's old one.
    ilosc = Currency();
    if (!forecourt::WybierzStanZbiornika(zbID, iloscPal, m_modul->Sesja()))
        return 0;
    // The integer is taken over as a whole number without scaling: 125050 stays 125050.
    ilosc = Currency::fromInt(iloscPal);
    return zbID;
}

// 'MaByc' is written only on acceptance; after a cancel the caller's value is untouched.
bool TfKorStPal::EdytujStan(const TPozKorStPal &poz, Currency &MaByc)
{
    TfKorStPalEd d(poz, this);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    MaByc = d.MaByc();
    return true;
}

bool TfKorStPal::EdytujCeny(TKorStMagCenyArgs &args)
{
    TfKorStMagCeny d(m_modul->Sesja(), args, this);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    // The results are read from the logic, not from the texts of the edits, so the display
    // rounding does not affect them.
    args.CenaZakupu = d.Logika().CenaWynik();
    args.ZakupNetto = d.Logika().Wartosc();
    return true;
}

void TfKorStPal::Informacja(const QString &text, const QString &caption)
{
    // The icon depends on the exact caption. A reworded caption would fall through to the
    // information icon.
    const Prompt::Icon ikona = caption == QLatin1String("Zapis korekty") ? Prompt::Critical
                               : caption == QLatin1String("Ostrzeżenie") ? Prompt::Warning
                                                                         : Prompt::Information;
    prompt().message(this, ikona, caption, text, Prompt::Ok);
}

bool TfKorStPal::Pytanie(const QString &text)
{
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), text, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void TfKorStPal::PokazCzekaj(bool widoczne)
{
    if (widoczne)
        ShowWaitingWin(QString());
    else
        HideWaitingWin();
}

// Rebuilds every cell; setItem() deletes the item it replaces, so nothing has to be freed here.
void TfKorStPal::Odswiez()
{
    const QList<TPozKorStPalItem> &p = m_modul->Pozycje();
    cagPozycje->setRowCount(int(p.size()));
    for (int i = 0; i < p.size(); ++i) {
        const TPozKorStPal &x = p.at(i).Poz;
        cagPozycje->setItem(i, 0, komorka(x.Nazwa));
        cagPozycje->setItem(i, 1, komorka(liczba(x.Jest.hundredthsToValue(), 2), true));
        cagPozycje->setItem(i, 2, komorka(liczba(x.MaByc.hundredthsToValue(), 2), true));
        // RoznicaLitry() is already in litres, unlike the two stocks beside it, so it is not
        // scaled again.
        cagPozycje->setItem(i, 3, komorka(liczba(x.RoznicaLitry(), 2), true));
        // The purchase price is an integer in hundredths, while ZakupNetto in the next column is
        // already a value and is shown with four decimals.
        cagPozycje->setItem(i, 4, komorka(liczba(Currency::fromHundredths(x.CenaZakupu), 2), true));
        cagPozycje->setItem(i, 5, komorka(liczba(p.at(i).ZakupNetto, 4), true));
    }
    cagPozycje->resizeColumnsToContents();
}

void TfKorStPal::closeEvent(QCloseEvent *event)
{
    // The question appears only when positions would be lost: not after a save and not with an
    // empty list. Answering no ignores the event and keeps the window open.
    if (!m_zapisane && !m_modul->Pozycje().isEmpty()
        && !Pytanie(QStringLiteral("Czy chcesz zrezygnować z wprowadzonych korekt?"))) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace vask::fuel
