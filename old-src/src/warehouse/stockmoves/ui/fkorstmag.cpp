/*
 * Builds the stock correction window and its dialogs: the article picker, the two quantity editors
 * and the price and reason prompts. TfKorStMag owns the module and hands itself over as its UI;
 * buttons, menu and barcode reader call the module, while the window's own methods supply the
 * article, quantity, prices, reason or file. The positions live in the module, and Odswiez redraws
 * the grid and totals from them after an action that may change them. The quantity editors leave
 * arithmetic and acceptance to their m_logika objects and only move text in and out. Decision
 * number and category reach the module just before it is asked to approve the correction.
 */
#include "warehouse/stockmoves/ui/fkorstmag.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "warehouse/stockmoves/ui/komorki.h"
#include "core/ui/prompt.h"
#include "db/records/odapoztow.h"
#include "db/sql/sqlquery.h"
#include "devices/cards/bcodereasubject.h"
#include "fuel/ui/fkorstpal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

using numtext::formatCurrency;

namespace {

// Builds the number mask from the article's decimals: 3 gives ",0.000", while 0 or less gives ",0"
// without a decimal point.
QString maskaIlosci(int decNum)
{
    return decNum > 0 ? QStringLiteral(",0.") + QString(decNum, QLatin1Char('0')) : QStringLiteral(",0");
}

// Accepts numbers as the fields display them: plain, no-break and narrow no-break spaces go, and
// the comma becomes a point, so "1 234,50" is read as 1234.50. Empty text counts as zero, so
// clearing a field is the same as typing 0. Callers skip their update when no value comes back.
std::optional<Currency> zTekstu(const QString &t)
{
    QString s = t.trimmed();
    s.remove(QChar(0xA0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty())
        return Currency();
    return Currency::fromDecimalString(s);
}


// The buddy is what makes the & letter of the label move the focus to the field.
QLabel *etykieta(const QString &t, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(t, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// --- TfKorStMagEd

TfKorStMagEd::TfKorStMagEd(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(TKorStMagEdLogika::kTytul);
    auto *f = new QFormLayout(this);
    lNazwa = new QLabel(this);
    QFont b = lNazwa->font();
    b.setBold(true);
    lNazwa->setFont(b);
    f->addRow(QStringLiteral("Nazwa artykułu"), lNazwa);
    edJest = new QLineEdit(this);
    edJest->setReadOnly(true);
    edJest->setAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Jest"), edJest);
    edMaByc = new QLineEdit(this);
    edMaByc->setAlignment(Qt::AlignRight);
    f->addRow(etykieta(QStringLiteral("&Ma być"), edMaByc, this), edMaByc);
    edRoznica = new QLineEdit(this);
    edRoznica->setAlignment(Qt::AlignRight);
    f->addRow(etykieta(QStringLiteral("&Różnica"), edRoznica, this), edRoznica);
    f->addRow(fuel::PrzyciskiDialogu(this, QStringLiteral("OK"), QStringLiteral("Anuluj")));
    // textEdited comes only from the user's typing, not from setText, so this handler and the next
    // one can fill each other's field without a loop. With textChanged they would call each other
    // and rewrite the field being typed in. Text that is no number leaves both the logic and the
    // other field as they were.
    connect(edMaByc, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (const auto c = zTekstu(t)) {
            m_logika.WpiszMaByc(*c);
            edRoznica->setText(formatCurrency(m_logika.Roznica(), maskaIlosci(m_logika.DecNum())));
        }
    });
    connect(edRoznica, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (const auto c = zTekstu(t)) {
            m_logika.WpiszRoznice(*c);
            edMaByc->setText(formatCurrency(m_logika.MaByc(), maskaIlosci(m_logika.DecNum())));
        }
    });
    setMinimumWidth(360);
}

// Takes over the article's name and decimals and keeps the quantities already in the logic. It
// does not redraw the fields, so call it before Ustaw, which does so with the decimals set here.
void TfKorStMagEd::SetPozTow(qint32 PozTowID)
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwa, decnum, typpoztow from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID);
    // An article that is not found gets no decimals, and the name label stays as it was.
    int decNum = 0;
    if (q.exec() && q.next()) {
        lNazwa->setText(q.text(QStringLiteral("nazwa")));
        decNum = int(q.integer(QStringLiteral("decnum")));
    }
    m_logika.Otworz(m_logika.Jest(), m_logika.MaByc(), decNum);
}

// Sets the quantities, keeping the decimals from SetPozTow, and shows all three fields.
void TfKorStMagEd::Ustaw(Currency Jest, Currency MaByc)
{
    m_logika.Otworz(Jest, MaByc, m_logika.DecNum());
    pokaz();
}

void TfKorStMagEd::pokaz()
{
    const QString m = maskaIlosci(m_logika.DecNum());
    edJest->setText(formatCurrency(m_logika.Jest(), m));
    edMaByc->setText(formatCurrency(m_logika.MaByc(), m));
    edRoznica->setText(formatCurrency(m_logika.Roznica(), m));
}

void TfKorStMagEd::accept()
{
    // A refusal returns before QDialog::accept, so the dialog stays open with the typed values and
    // the user can correct them.
    if (!m_logika.Zatwierdz()) {
        prompt().message(this, Prompt::Critical, TKorStMagEdLogika::kTytul, m_logika.Komunikat(), Prompt::Ok);
        return;
    }
    QDialog::accept();
}

// --- TfKorStMagWybPozTow

TfKorStMagWybPozTow::TfKorStMagWybPozTow(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Wybierz artykuł"));
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *porzadek = new QGroupBox(QStringLiteral("Porządek"), this);
    auto *pl = new QHBoxLayout(porzadek);
    auto *rbNazwa = new QRadioButton(QStringLiteral("&Nazwa"), porzadek);
    auto *rbIndeks = new QRadioButton(QStringLiteral("&Indeks"), porzadek);
    rbNazwa->setChecked(true);
    pl->addWidget(rbNazwa);
    pl->addWidget(rbIndeks);
    gora->addWidget(porzadek);
    edSzukaj = new QLineEdit(this);
    gora->addWidget(etykieta(QStringLiteral("&Szukaj"), edSzukaj, this));
    gora->addWidget(edSzukaj, 1);
    l->addLayout(gora);
    grid = new QTableWidget(0, 3, this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    l->addWidget(grid, 1);
    cbEdycja = new QCheckBox(QStringLiteral("Wykonaj edycje, jeśli pozycja jest już na dok. "), this);
    l->addWidget(cbEdycja);
    l->addWidget(fuel::PrzyciskiDialogu(this, QStringLiteral("&Wybierz"), QStringLiteral("&Anuluj")));
    // One connection is enough: the two buttons exclude each other, so this one toggles at a
    // change in either direction. It is made after the initial setChecked, and the first load is
    // the explicit otworz() below.
    connect(rbIndeks, &QRadioButton::toggled, this, [this](bool on) { UstawPorzadek(on); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, rbNazwa, rbIndeks](int c) {
        // Column 0 holds the index only in index order. In name order a click on column 1 gives
        // (false == false), so the index button is checked; a click on column 0 gives (true ==
        // false), so the name button is.
        const bool indeks = (c == 0) == m_poIndeksie; // the clicked column's title
        (indeks ? rbIndeks : rbNazwa)->setChecked(true);
    });
    connect(edSzukaj, &QLineEdit::textEdited, this, &TfKorStMagWybPozTow::szukaj);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    otworz();
    resize(560, 420);
}

// otworz rebuilds the rows and selects the first one, so the chosen article is remembered before
// and selected again after. The search text is cleared on the way.
void TfKorStMagWybPozTow::UstawPorzadek(bool poIndeksie)
{
    const qint32 id = PozTowID();
    m_poIndeksie = poIndeksie;
    otworz();
    SetPozTowID(id);
}

// Reloads at once with the new condition; the selection goes back to the first row.
void TfKorStMagWybPozTow::SetAllowPozTowStanGlobZero(bool v)
{
    m_zeZerem = v;
    otworz();
}

void TfKorStMagWybPozTow::otworz()
{
    // Emptied before the query, so a failed one leaves an empty grid and not rows under the wrong
    // titles.
    grid->setRowCount(0);
    const QStringList tytuly = m_poIndeksie
                                   ? QStringList{QStringLiteral("Indeks"), QStringLiteral("Nazwa"), QStringLiteral("Ilość")}
                                   : QStringList{QStringLiteral("Nazwa"), QStringLiteral("Indeks"), QStringLiteral("Ilość")};
    grid->setHorizontalHeaderLabels(tytuly);
    db::SqlQuery q(m_db, ZapytanieWybPozTow(m_poIndeksie, !m_zeZerem));
    if (!q.exec())
        return;
    while (q.next()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        const QString nazwa = q.text(QStringLiteral("nazwa"));
        const QString indeks = q.text(QStringLiteral("indtow"));
        auto *pierwsza = komorkaTylkoDoOdczytu(m_poIndeksie ? indeks : nazwa);
        // The article's ID sits on column 0 in both orders; PozTowID and SetPozTowID look for it
        // there.
        pierwsza->setData(Qt::UserRole, qint32(q.integer(QStringLiteral("id"))));
        grid->setItem(r, 0, pierwsza);
        grid->setItem(r, 1, komorkaTylkoDoOdczytu(m_poIndeksie ? nazwa : indeks));
        grid->setItem(r, 2, komorkaTylkoDoOdczytu(formatCurrency(q.currency(QStringLiteral("ilosc")), QStringLiteral(",0.0000")), true));
    }
    grid->setColumnWidth(0, m_poIndeksie ? 110 : 300);
    grid->setColumnWidth(1, m_poIndeksie ? 300 : 110);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Preselects a row, so the dialog can be accepted straight away.
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

void TfKorStMagWybPozTow::szukaj(const QString &t)
{
    // By name a filter, by index a locate.
    int pierwszy = -1;
    // In name order any part of the name matches and the other rows are hidden. In index order
    // only the beginning counts and no row is hidden: "12" finds 1204 but not 3412. Empty text
    // matches each row, which brings back the hidden ones.
    for (int r = 0; r < grid->rowCount(); ++r) {
        const bool pasuje = grid->item(r, 0)->text().startsWith(t, Qt::CaseInsensitive)
                            || (!m_poIndeksie && grid->item(r, 0)->text().contains(t, Qt::CaseInsensitive));
        if (!m_poIndeksie)
            grid->setRowHidden(r, !pasuje);
        if (pasuje && pierwszy < 0)
            pierwszy = r;
    }
    // Without a match the selection is not moved. In name order all rows are then hidden, and
    // PozTowID answers 0.
    if (pierwszy >= 0)
        grid->selectRow(pierwszy);
}

qint32 TfKorStMagWybPozTow::PozTowID() const
{
    const int r = grid->currentRow();
    // A row hidden by the search can still be the current one; it must not be returned as a choice
    // the user cannot see.
    if (r < 0 || !grid->item(r, 0) || grid->isRowHidden(r))
        return 0;
    return grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void TfKorStMagWybPozTow::SetPozTowID(qint32 id)
{
    // The filter goes first, as the wanted row may be hidden. clear() does not emit textEdited, so
    // szukaj has to be called here. It selects the first row, and that selection stays if the ID
    // is not in the list.
    edSzukaj->clear();
    szukaj(QString());
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->data(Qt::UserRole).toInt() == id) {
            grid->selectRow(r);
            return;
        }
}

bool TfKorStMagWybPozTow::EdytujIstniejace() const
{
    return cbEdycja->isChecked();
}

// --- TfKorStMagEdIlosc

TfKorStMagEdIlosc::TfKorStMagEdIlosc(QWidget *parent) : QDialog(parent)
{
    auto *f = new QFormLayout(this);
    m_nazwa = new QLabel(this);
    QFont b = m_nazwa->font();
    b.setBold(true);
    m_nazwa->setFont(b);
    f->addRow(m_nazwa);
    // Adds one row with the field and a unit label behind it. The labels are gathered in m_jm so
    // that Ustaw can write the unit to all of them at once.
    const auto wiersz = [&](QWidget *pole, const QString &tytul, bool zBuddy) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(pole, 1);
        auto *jm = new QLabel(w);
        m_jm << jm;
        h->addWidget(jm);
        f->addRow(zBuddy ? etykieta(tytul, pole, this) : new QLabel(tytul, this), w);
    };
    m_jest = new QLabel(this);
    m_jest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wiersz(m_jest, QStringLiteral("Jest"), false);
    edMaByc = new QLineEdit(this);
    edMaByc->setAlignment(Qt::AlignRight);
    wiersz(edMaByc, QStringLiteral("&Ma być"), true);
    edRoznica = new QLineEdit(this);
    // Here the difference is only a result, so a single handler, from the wanted quantity to the
    // difference, is needed.
    edRoznica->setReadOnly(true);
    edRoznica->setAlignment(Qt::AlignRight);
    wiersz(edRoznica, QStringLiteral("Różnica"), false);
    f->addRow(fuel::PrzyciskiDialogu(this, QStringLiteral("OK"), QStringLiteral("Anuluj")));
    connect(edMaByc, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (const auto c = zTekstu(t)) {
            m_logika.WpiszMaByc(*c);
            edRoznica->setText(formatCurrency(m_logika.Ilosc(), QStringLiteral(",0.0000")));
        }
    });
    setMinimumWidth(340);
}

void TfKorStMagEdIlosc::Ustaw(const QString &PozTowNazwa, const QString &JMNazwa, Currency Jest, Currency MaByc,
                              TTypOknaKorStMagEdIlosc typ)
{
    // The logic is opened first because the title and the difference below are read from it.
    m_logika.Otworz(Jest, MaByc, typ);
    setWindowTitle(m_logika.Tytul());
    m_nazwa->setText(PozTowNazwa);
    for (QLabel *l : m_jm)
        l->setText(JMNazwa);
    m_jest->setText(formatCurrency(Jest, QStringLiteral(",0.0000")));
    edMaByc->setText(formatCurrency(MaByc, QStringLiteral(",0.0000")));
    edRoznica->setText(formatCurrency(m_logika.Ilosc(), QStringLiteral(",0.0000")));
}

void TfKorStMagEdIlosc::accept()
{
    if (!m_logika.Zatwierdz()) {
        // The icon depends on the caption's exact text: a caption other than "Błąd" gives the
        // information icon.
        const Prompt::Icon i = m_logika.KomunikatTytul() == QLatin1String("Błąd") ? Prompt::Critical
                                                                                  : Prompt::Information;
        prompt().message(this, i, m_logika.KomunikatTytul(), m_logika.Komunikat(), Prompt::Ok);
        return;
    }
    QDialog::accept();
}

// QDialog::accept ends in done(Accepted), so an accepted dialog passes here too. When the logic
// marks the result as cancelled, the caller gets Rejected, although OK was pressed and the window
// closes normally.
void TfKorStMagEdIlosc::done(int r)
{
    QDialog::done(r == QDialog::Accepted && m_logika.WynikAnulowany() ? QDialog::Rejected : r);
}

// --- TfKorStMag

namespace {

// The window's ear on the barcode reader: an article's code is used up.
class TKorStMagSkaner : public devices::TBCodeReaObserver
{
public:
    // Keeps a plain pointer and a reference, so it must not outlive the subject or the module; the
    // window's destructor drops it first.
    TKorStMagSkaner(devices::TBCodeReaSubject *s, TModKorStMag &m) : devices::TBCodeReaObserver(s), m_s(s), m_m(m) {}
    void BarCodeRead(const QString &Code) override
    {
        // The code is cleared only when the module has taken it; one it declines stays with the
        // subject.
        if (m_m.OdczytanoKod(Code))
            m_s->ClearCode();
    }

private:
    devices::TBCodeReaSubject *m_s;
    TModKorStMag &m_m;
};

} // namespace

TfKorStMag::TfKorStMag(std::unique_ptr<TModKorStMag> modul, bool korektySlowniki, QWidget *parent,
                       devices::TBCodeReaSubject *skaner)
    : QWidget(parent), m_modul(std::move(modul)), m_slowniki(korektySlowniki)
{
    // A reader passed in goes before the shared instance; with neither, the window works without
    // scanning. The observer gets *m_modul because the parameter has already been moved from.
    if (devices::TBCodeReaSubject *s = skaner ? skaner : devices::TBCodeReaSubject::Instance())
        m_skaner = std::make_unique<TKorStMagSkaner>(s, *m_modul);
    setWindowTitle(QStringLiteral("Korekta stanów magazynowych"));
    m_modul->SetUI(this);
    auto *l = new QVBoxLayout(this);
    cagPozycje = new QTableWidget(0, 7, this);
    cagPozycje->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwa artykułu"), QStringLiteral("Jest"), QStringLiteral("Ma być"), QStringLiteral("Różnica"),
         QStringLiteral("Cena zak. dla PN"), QStringLiteral("Zakup netto dla PN"), QStringLiteral("Cena sprz. dla PN")});
    const int szer[] = {177, 82, 74, 70, 94, 92, 90};
    // The form's widths, but never narrower than a column's title.
    for (int i = 0; i < 7; ++i)
        cagPozycje->setColumnWidth(i, std::max(szer[i], cagPozycje->horizontalHeader()->sectionSizeHint(i) + 8));
    cagPozycje->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cagPozycje->horizontalHeader()->setStretchLastSection(true);
    cagPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    cagPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    cagPozycje->verticalHeader()->hide();
    cagPozycje->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cagPozycje, &QTableWidget::cellDoubleClicked, this, [this] { acEdycjaExecute(); });
    connect(cagPozycje, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Nowa"), this, [this] { acNowaExecute(); });
        m.addAction(QStringLiteral("Edycja"), this, [this] { acEdycjaExecute(); });
        m.addAction(QStringLiteral("Usuń"), this, [this] { acUsunExecute(); });
        m.exec(cagPozycje->viewport()->mapToGlobal(p));
    });
    l->addWidget(cagPozycje, 1);

    auto *srodek = new QHBoxLayout;
    auto *nr = new QFormLayout;
    edNrDecyzji = new QLineEdit(QStringLiteral("."), this);
    // The same limit of 20 characters is applied again when the number is passed to the module.
    edNrDecyzji->setMaxLength(20);
    nr->addRow(etykieta(QStringLiteral("Nr de&cyzji/protokołu"), edNrDecyzji, this), edNrDecyzji);
    srodek->addLayout(nr);
    rgRodzaj = new QGroupBox(QStringLiteral("Rodzaj &korekty"), this);
    auto *g = new QGridLayout(rgRodzaj);
    rodzaje = new QButtonGroup(this);
    const QList<fuel::TRodzajKorekty> &r = fuel::RodzajeKorekty();
    // The button's ID is the kind's position in RodzajeKorekty, and this ID is what UstawRodzaj
    // and ZatwierdzKorekte receive. The grid fills by columns of three: position 4 lands in row 1,
    // column 1.
    for (int i = 0; i < r.size(); ++i) {
        auto *rb = new QRadioButton(r.at(i).Nazwa, rgRodzaj);
        rodzaje->addButton(rb, i);
        g->addWidget(rb, i % 3, i / 3);
    }
    // Needs at least one kind in the list, as button(0) would otherwise be null.
    rodzaje->button(0)->setChecked(true);
    // idClicked follows clicks only, not setChecked, so the module learns the initial kind from
    // the UstawRodzaj(0) call further down.
    connect(rodzaje, &QButtonGroup::idClicked, this, [this](int id) { m_modul->UstawRodzaj(id); });
    srodek->addWidget(rgRodzaj, 1);
    pKategoria = new QGroupBox(QStringLiteral("Kategoria &korekty"), this);
    auto *kl = new QVBoxLayout(pKategoria);
    cbKategoria = new QComboBox(pKategoria);
    kl->addWidget(cbKategoria);
    srodek->addWidget(pKategoria, 1);
    l->addLayout(srodek);
    // Both groups are built and one is hidden. With the category list in use, the hidden radio
    // buttons keep item 0 checked, and that kind still goes to ZatwierdzKorekte.
    if (m_slowniki) {
        rgRodzaj->hide();
        fuel::WczytajKategorieKorekt(cbKategoria, m_modul->Sesja());
    } else {
        pKategoria->hide();
    }
    m_modul->UstawRodzaj(0);

    auto *sumy = new QHBoxLayout;
    const QStringList grupy{QStringLiteral("Przychody"), QStringLiteral("Przychody"), QStringLiteral("Rozchody")};
    const QStringList pola{QStringLiteral("Zakup netto"),     QStringLiteral("Zakup VAT"),
                           QStringLiteral("Zakup brutto"),    QStringLiteral("Sprzedaż netto"),
                           QStringLiteral("Sprzedaż VAT"),    QStringLiteral("Sprzedaż brutto"),
                           QStringLiteral("Sprzedaż netto"),  QStringLiteral("Sprzedaż VAT"),
                           QStringLiteral("Sprzedaż brutto")};
    // Box gr holds fields gr * 3 to gr * 3 + 2, so field 4 is the sale VAT of the second box.
    // Odswiez fills the labels by the same numbers; a change of order here needs the same change
    // in its array.
    for (int gr = 0; gr < 3; ++gr) {
        auto *box = new QGroupBox(grupy.at(gr), this);
        auto *f = new QFormLayout(box);
        for (int i = gr * 3; i < gr * 3 + 3; ++i) {
            lSumy[i] = new QLabel(box);
            lSumy[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lSumy[i]->setMinimumWidth(110);
            f->addRow(pola.at(i), lSumy[i]);
        }
        sumy->addWidget(box);
    }
    l->addLayout(sumy);

    auto *akcje = new QHBoxLayout;
    const auto przycisk = [&](const QString &t, const QString &hint, const QKeySequence &k,
                              const std::function<void()> &slot) { fuel::PrzyciskAkcji(this, akcje, t, hint, k, slot); };
    przycisk(QStringLiteral("&Nowa"), QStringLiteral("Dodaje nową pozycję korekty"), QKeySequence(Qt::Key_F5),
             [this] { acNowaExecute(); });
    przycisk(QStringLiteral("&Edycja"), QStringLiteral("Edycja wybranej pozycji korekty"), QKeySequence(Qt::Key_F4),
             [this] { acEdycjaExecute(); });
    przycisk(QStringLiteral("&Usuń"), QStringLiteral("Usunięcie wybranej pozycji korekty"), QKeySequence(Qt::Key_F8),
             [this] { acUsunExecute(); });
    przycisk(QStringLiteral("P&rzyczyna"), QStringLiteral("Wpisanie przyczyny powstania korekty"),
             QKeySequence(Qt::Key_F7), [this] { acPrzyczynaExecute(); });
    przycisk(QStringLiteral("&Odczyt z pliku"), QStringLiteral("Odczytuje dane korekty z pliku"), QKeySequence(),
             [this] { acOdczytExecute(); });
    akcje->addStretch();
    przycisk(QStringLiteral("&Zatwierdź"), QStringLiteral("Zatwierdza wykonanie korekty"), QKeySequence(Qt::Key_F2),
             [this] { acZatwierdzExecute(); });
    // Goes through close(), so Escape and this button meet the same question in closeEvent as
    // closing the window does.
    przycisk(QStringLiteral("&Anuluj"), QStringLiteral("Anuluje wykonanie korekty"), QKeySequence(Qt::Key_Escape),
             [this] { close(); });
    l->addLayout(akcje);
    // Writes to the total labels, so it can run only after they have been created.
    Odswiez();
    resize(880, 540);
}

TfKorStMag::~TfKorStMag()
{
    // The observer refers to the module, so it goes before the module is closed; no scanned code
    // can then reach a closed module.
    m_skaner.reset();
    m_modul->Zamknij();
}

// The dialogs of this window are run through here, so a supplied PokazDialog can answer in place
// of a modal exec().
int TfKorStMag::pokaz(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

void TfKorStMag::acNowaExecute()
{
    m_modul->DodajPozycje(0);
    // Redraws whatever the outcome, as the module's answer is not looked at.
    Odswiez();
}

void TfKorStMag::acEdycjaExecute()
{
    if (m_modul->Pozycje().IsEmpty())
        return;
    // The row is noted before the edit so that the same position can be selected after the redraw.
    // ZaznaczPozycje ignores it if it no longer fits the list.
    const int r = cagPozycje->currentRow();
    m_modul->EdytujPozycje(r);
    Odswiez();
    ZaznaczPozycje(r);
}

void TfKorStMag::acUsunExecute()
{
    if (m_modul->Pozycje().IsEmpty())
        return;
    m_modul->UsunPozycje(cagPozycje->currentRow());
    Odswiez();
}

void TfKorStMag::acPrzyczynaExecute()
{
    m_modul->WpiszPrzyczyne();
}

void TfKorStMag::acOdczytExecute()
{
    m_modul->OdczytPliku();
    Odswiez();
}

void TfKorStMag::acZatwierdzExecute()
{
    m_modul->NrDecyzji = edNrDecyzji->text().trimmed().left(20);
    // Without a chosen category the module's three Korekta fields keep their earlier values.
    if (m_slowniki && cbKategoria->currentIndex() >= 0) {
        const fuel::TKategoriaKorekty k = fuel::WybranaKategoriaKorekty(cbKategoria);
        m_modul->KorektaID = k.ID;
        m_modul->KorektaNazwa = k.Nazwa;
        m_modul->KorektaKod = k.Kod;
    }
    if (m_modul->ZatwierdzKorekte(rodzaje->checkedId())) {
        // Set before close(), since closeEvent would otherwise ask whether to give up corrections
        // that have just been approved.
        m_zapisane = true;
        close();
    } else {
        // After a refusal the window stays open and shows the positions as the module left them.
        Odswiez();
    }
}

qint32 TfKorStMag::WybierzArtykul(qint32 PozTowID, bool &edytuj)
{
    // Made at first use and then kept, so the sort order and the edit box stay as the user left
    // them for the next article.
    if (!m_wybor)
        m_wybor = std::make_unique<TfKorStMagWybPozTow>(m_modul->Sesja(), this);
    // With 0 the picker opens on the selection it had before.
    if (PozTowID)
        m_wybor->SetPozTowID(PozTowID);
    const bool ok = pokaz(*m_wybor) == QDialog::Accepted;
    // Read after the dialog has ended and set also when it was cancelled; the returned 0 is what
    // tells the caller that nothing was chosen.
    edytuj = m_wybor->EdytujIstniejace();
    return ok ? m_wybor->PozTowID() : 0;
}

bool TfKorStMag::EdytujIlosc(const TKorPoz &p, Currency &MaByc)
{
    TfKorStMagEd d(m_modul->Sesja(), this);
    // SetPozTow has to come before Ustaw, which formats the quantities with the article's
    // decimals. MaByc is written only after OK.
    d.SetPozTow(p.Rec.PozTowID);
    d.Ustaw(p.Rec.Jest, p.Rec.MaByc);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    MaByc = d.MaByc();
    return true;
}

// Copies the data into the price dialog's arguments and, only when it is accepted, copies the two
// prices and the net value back. After a cancel 'dane' is unchanged. The caller supplies the way
// the dialog is run, so the function does not depend on TfKorStMag.
bool PokazCenyKorekty(const QSqlDatabase &db, TKorStMagCenyDane &dane, QWidget *parent,
                      const std::function<int(QDialog &)> &pokaz)
{
    fuel::TKorStMagCenyArgs a;
    a.ZerowaCenaZakupu = dane.ZerowaCenaZakupu;
    a.PozTowID = dane.PozTowID;
    a.CenaZakupu = dane.CenaZakPN;
    a.ZakupNetto = dane.ZakupNetto;
    a.Ilosc = dane.Ilosc;
    a.PokazCeneSprzedazy = true;
    a.EdycjaCenySprzedazy = dane.EdycjaCenySprzedazy;
    a.WymusWpisanieCenySprz = dane.WymusCeneSprzedazy;
    a.CenaSprzedazy = dane.CenaSprzPN;
    a.CenaWJednSprzedazy = true;
    fuel::TfKorStMagCeny d(db, a, parent);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    dane.CenaZakPN = d.Logika().CenaWynik();
    dane.CenaSprzPN = d.Logika().CenaSprzedazyWynik();
    dane.ZakupNetto = d.Logika().Wartosc();
    return true;
}

bool TfKorStMag::EdytujCeny(TKorStMagCenyDane &dane)
{
    // Passing the window's own pokaz lets a supplied PokazDialog handle the price dialog as well.
    return PokazCenyKorekty(m_modul->Sesja(), dane, this, [this](QDialog &d) { return pokaz(d); });
}

bool TfKorStMag::WpiszPrzyczyne(QString &tekst)
{
    // The dialog starts from the present text, and a cancel leaves that text untouched.
    fuel::TfKorStMagPrzyczyna d(tekst, this);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    tekst = d.Tekst();
    return true;
}

QString TfKorStMag::WybierzPlik(const QString &tytul)
{
    // A supplied WyborPliku replaces the system dialog, which itself gives an empty name when
    // cancelled.
    if (WyborPliku)
        return WyborPliku(tytul);
    return QFileDialog::getOpenFileName(this, tytul, QString(),
                                        QStringLiteral("Wszystkie (*.*);;Text (*.txt *.TXT)"));
}

void TfKorStMag::Informacja(const QString &text, const QString &caption)
{
    // As in the quantity dialog, the exact caption "Błąd" decides on the critical icon.
    const Prompt::Icon i = caption == QLatin1String("Błąd") ? Prompt::Critical : Prompt::Information;
    prompt().message(this, i, caption, text, Prompt::Ok);
}

bool TfKorStMag::Pytanie(const QString &text, const QString &caption)
{
    // Only Yes counts as consent; any other way out of the prompt gives false.
    return prompt().message(this, Prompt::Question, caption, text, Prompt::Yes | Prompt::No) == Prompt::Yes;
}

void TfKorStMag::PokazCzekaj(bool widoczne)
{
    if (widoczne)
        ShowWaitingWin(QString());
    else
        HideWaitingWin();
}

void TfKorStMag::Odswiez()
{
    const TKorPozycje &p = m_modul->Pozycje();
    cagPozycje->setRowCount(p.Count());
    for (int i = 0; i < p.Count(); ++i) {
        const TKorPoz &x = p.At(i);
        // Each row uses its own article's decimals, so one column may show 5 and 5.250 in
        // different rows.
        const QString m = maskaIlosci(x.Rec.DecNum);
        cagPozycje->setItem(i, 0, komorkaTylkoDoOdczytu(x.Rec.Nazwa));
        cagPozycje->setItem(i, 1, komorkaTylkoDoOdczytu(formatCurrency(x.Rec.Jest, m), true));
        cagPozycje->setItem(i, 2, komorkaTylkoDoOdczytu(formatCurrency(x.Rec.MaByc, m), true));
        // Positive for a surplus, negative for a shortage: 8 wanted with 10 in stock gives -2.
        cagPozycje->setItem(i, 3, komorkaTylkoDoOdczytu(formatCurrency(x.Rec.MaByc - x.Rec.Jest, m), true));
        // The receipt's columns only for a surplus.
        const bool pn = x.Przychod();
        // The two unit prices are stored in hundredths, so 1250 shows as 12.50. ZakupNetto between
        // them is already a Currency and is formatted without conversion. For rows that are no
        // receipt the cells are written empty, which also removes what an earlier redraw left
        // there.
        cagPozycje->setItem(
            i, 4, komorkaTylkoDoOdczytu(pn ? formatCurrency(Currency::fromHundredths(x.Rec.CenaZakPN), QStringLiteral("0.00")) : QString(), true));
        cagPozycje->setItem(i, 5, komorkaTylkoDoOdczytu(pn ? formatCurrency(x.ZakupNetto, QStringLiteral("0.0000")) : QString(), true));
        cagPozycje->setItem(
            i, 6, komorkaTylkoDoOdczytu(pn ? formatCurrency(Currency::fromHundredths(x.Rec.CenaSprzPN), QStringLiteral("0.00")) : QString(), true));
    }
    const TSumyKorekty s = m_modul->PodsumujPozycje();
    // The order must match the labels made in the constructor: purchase, sale of receipts, sale of
    // issues, each as net, VAT and gross.
    const Currency w[9] = {s.ZakupNetto,        s.ZakupVAT,       s.ZakupBrutto(),
                           s.SprzPrzychNetto(), s.SprzPrzychVAT,  s.SprzPrzychBrutto,
                           s.SprzRozchNetto(),  s.SprzRozchVAT,   s.SprzRozchBrutto};
    // Only the net purchase total, at index 0, has four decimals, like the net purchase column of
    // the grid.
    for (int i = 0; i < 9; ++i)
        lSumy[i]->setText(formatCurrency(w[i], i == 0 ? QStringLiteral(",0.0000") : QStringLiteral(",0.00"))
                          + QStringLiteral(" zł"));
}

void TfKorStMag::ZaznaczPozycje(int index)
{
    // Accepts the -1 of a grid without a current row, and an index that has dropped off the end,
    // by doing nothing.
    if (index >= 0 && index < cagPozycje->rowCount())
        cagPozycje->selectRow(index);
}

void TfKorStMag::UstawWybor(qint32 PozTowID)
{
    // Does nothing until the picker has been opened for the first time.
    if (m_wybor)
        m_wybor->SetPozTowID(PozTowID);
}

bool TfKorStMag::FormaAktywna() const
{
    // The second test covers the form being placed inside another top-level window.
    return isActiveWindow() || (window() && window()->isActiveWindow());
}

void TfKorStMag::closeEvent(QCloseEvent *event)
{
    // Asks only when there are positions that have not been approved; an empty list or an approved
    // correction closes at once. No is the default, and any answer but Yes keeps the window open
    // with its positions.
    if (!m_zapisane && !m_modul->Pozycje().IsEmpty()
        && prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                       QStringLiteral("Czy chcesz zrezygnować z wprowadzonych korekt?"),
                                       Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace vask::warehouse
