/*
 * Lists the work orders that pass the filters, shows the positions of the current one below, and
 * runs the new, edit and state-change actions on them. Odswiez reads the orders into m_lista,
 * fills the upper grid in the same order and lets pokazPozycje do the same for m_pozycje and the
 * lower grid. A grid row is therefore also an index into its list, which is how biezacy finds the
 * current order. Each action works on a TdmZlecenie of its own and then reloads by order id, since
 * the row may have moved or dropped out of the filter.
 */
#include "warehouse/workorders/ui/fbrzlecenia.h"

#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/uzytkownikdesc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// The grid is created without a parent; the layout it is added to later gives it one, and with it
// an owner.
QTableWidget *siatka(const QStringList &kolumny)
{
    QTableWidget *g = SiatkaWierszy(nullptr, kolumny);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// Without a clock the system clock is used. Only a reference is kept, so a clock passed in must
// outlive the widget.
TFBrZlecenia::TFBrZlecenia(const QSqlDatabase &db, const Clock *zegar, qint32 uzytkownik, QWidget *parent)
    : QWidget(parent), m_db(db), m_zegar(zegar ? *zegar : systemClock()), m_uzytkownik(uzytkownik)
{
    setWindowTitle(QStringLiteral("Zlecenia"));
    setMinimumSize(550, 360);

    chAktywne = new QCheckBox(QStringLiteral("Aktywne"));
    chNieaktywne = new QCheckBox(QStringLiteral("Nieaktywne"));
    chZrealizowane = new QCheckBox(QStringLiteral("Zrealizowane"));
    chDoRealizacji = new QCheckBox(QStringLiteral("Do realizacji"));
    chPoDacie = new QCheckBox(QStringLiteral("Filtruj po dacie"));
    // All filters start checked. This happens before the signals are connected, so setting the
    // initial values causes no reloads.
    for (QCheckBox *c : {chAktywne, chNieaktywne, chZrealizowane, chDoRealizacji, chPoDacie})
        c->setChecked(true);
    // The default range runs from 31 days ago to today: on 2024-03-31 it starts at 2024-02-29.
    const QDate dzis = m_zegar.now().date();
    edOd = new QDateEdit(dzis.addDays(-31));
    edDo = new QDateEdit(dzis);
    for (QDateEdit *e : {edOd, edDo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setCalendarPopup(true);
    }
    auto *lbOd = new QLabel(QStringLiteral("Od"));
    auto *lbDo = new QLabel(QStringLiteral("Do"));
    for (QDateEdit *e : {edOd, edDo})
        e->setMinimumWidth(120);
    auto *stany = new QHBoxLayout;
    for (QCheckBox *c : {chAktywne, chNieaktywne, chZrealizowane, chDoRealizacji})
        stany->addWidget(c);
    stany->addStretch();
    auto *daty = new QHBoxLayout;
    // The list type is spelled out because check box, label and date edit pointers give the
    // compiler no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{chPoDacie, lbOd, edOd, lbDo, edDo})
        daty->addWidget(w);
    daty->addStretch();

    edSzukaj = new QLineEdit;
    edSzukaj->setPlaceholderText(QStringLiteral("Szukaj nr zlecenia"));
    edSzukaj->setMaximumWidth(200);
    auto *gornyNaglowek = new QHBoxLayout;
    gornyNaglowek->addWidget(new QLabel(QStringLiteral("Zlecenia")));
    gornyNaglowek->addStretch();
    gornyNaglowek->addWidget(edSzukaj);

    gZlecenia = siatka({QStringLiteral("Nr zlecenia"), QStringLiteral("Data wyst."), QStringLiteral("Aktywne"),
                        QStringLiteral("Zrealizowany")});
    gZlecenia->setColumnWidth(0, 170);
    gZlecenia->setColumnWidth(1, 100);
    gZlecenia->setColumnWidth(2, 70);
    gPozycje = siatka({QStringLiteral("Nazwa"), QStringLiteral("Ilość zadana"), QStringLiteral("Ilość wydana")});
    gPozycje->setColumnWidth(0, 260);
    gPozycje->setColumnWidth(1, 120);

    btnNowy = new QPushButton(QStringLiteral("&Nowy"));
    btnEdytuj = new QPushButton(QStringLiteral("&Edytuj"));
    btnAktywne = new QPushButton(QStringLiteral("&Aktywne / Nieaktywne"));
    btnZrealizowane = new QPushButton(QStringLiteral("&Do realizacji / Zrealizowane"));
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"));
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {btnNowy, btnEdytuj, btnAktywne, btnZrealizowane})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);

    auto *l = new QVBoxLayout(this);
    l->addLayout(stany);
    l->addLayout(daty);
    l->addLayout(gornyNaglowek);
    // Both lists share the height evenly: the orders keep half of it.
    l->addWidget(gZlecenia, 1);
    l->addWidget(new QLabel(QStringLiteral("Pozycje zlecenia")));
    l->addWidget(gPozycje, 1);
    l->addLayout(przyciski);
    resize(720, 480);

    // From here on a change of any state filter or date reads the orders again. The lambda also
    // drops the signal's argument, which would otherwise be taken for an order id.
    const auto odswiez = [this] { Odswiez(); };
    for (QCheckBox *c : {chAktywne, chNieaktywne, chZrealizowane, chDoRealizacji, chPoDacie})
        connect(c, &QCheckBox::toggled, this, odswiez);
    // The date fields and their labels are shown only while the date filter is on. They start
    // visible, in step with the box being checked at the start.
    connect(chPoDacie, &QCheckBox::toggled, lbOd, &QWidget::setVisible);
    connect(chPoDacie, &QCheckBox::toggled, lbDo, &QWidget::setVisible);
    connect(chPoDacie, &QCheckBox::toggled, edOd, &QWidget::setVisible);
    connect(chPoDacie, &QCheckBox::toggled, edDo, &QWidget::setVisible);
    connect(edOd, &QDateEdit::dateChanged, this, odswiez);
    connect(edDo, &QDateEdit::dateChanged, this, odswiez);
    // textEdited fires for typing only, so a text set from code does not move the current row.
    connect(edSzukaj, &QLineEdit::textEdited, this, &TFBrZlecenia::Szukaj);
    connect(gZlecenia, &QTableWidget::currentCellChanged, this, [this] { pokazPozycje(); });
    connect(gZlecenia, &QTableWidget::cellDoubleClicked, this, &TFBrZlecenia::AcEdytuj);
    // A double click on a position also opens the whole order, not that single position.
    connect(gPozycje, &QTableWidget::cellDoubleClicked, this, &TFBrZlecenia::AcEdytuj);
    connect(btnNowy, &QPushButton::clicked, this, &TFBrZlecenia::AcNowy);
    connect(btnEdytuj, &QPushButton::clicked, this, &TFBrZlecenia::AcEdytuj);
    connect(btnAktywne, &QPushButton::clicked, this, &TFBrZlecenia::AcAktywne);
    connect(btnZrealizowane, &QPushButton::clicked, this, &TFBrZlecenia::AcZrealizowane);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    // The first load comes last, when both grids and all filter fields exist.
    Odswiez();
}

// The values are matched by place, not by name. The first five are all bool, so a swapped pair
// would still compile and filter wrongly.
TFiltrZlecen TFBrZlecenia::filtr() const
{
    return {chAktywne->isChecked(), chNieaktywne->isChecked(), chZrealizowane->isChecked(),
            chDoRealizacji->isChecked(), chPoDacie->isChecked(), edOd->date(), edDo->date()};
}

// The pointer leads into m_lista and is good only until Odswiez replaces the list; callers that
// reload copy the id first. Null when the grid has no current row.
const TWierszZlecenia *TFBrZlecenia::biezacy() const
{
    const int r = gZlecenia->currentRow();
    return r >= 0 && r < m_lista.size() ? &m_lista.at(r) : nullptr;
}

qint32 TFBrZlecenia::BiezaceZlecenie() const
{
    const TWierszZlecenia *w = biezacy();
    return w ? w->NaglDokZlecID : 0;
}

// Reloads the orders and puts the cursor back by id. An id that is no longer listed falls back to
// the first row: with ids 7, 5, 3 asking for 5 gives row 1, asking for 9 gives row 0.
void TFBrZlecenia::Odswiez(qint32 naglDokZlecID)
{
    // The current id must be taken before m_lista is replaced, or the old row number would be
    // looked up in the new list.
    if (naglDokZlecID == 0)
        naglDokZlecID = BiezaceZlecenie();
    m_lista = ListaZlecen(m_db, filtr());
    // Filling the grid and moving the cursor would otherwise emit currentCellChanged and read
    // positions for passing rows. As the signal stays blocked to the end of the method,
    // pokazPozycje is called by hand below.
    const QSignalBlocker blokada(gZlecenia);
    gZlecenia->setRowCount(int(m_lista.size()));
    // -1 stands for an empty list, where no cell can be made current.
    int wiersz = m_lista.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_lista.size(); ++r) {
        const TWierszZlecenia &z = m_lista.at(r);
        gZlecenia->setItem(r, 0, KomorkaSiatki(QString::number(z.NrZlec), true));
        gZlecenia->setItem(r, 1, new QTableWidgetItem(z.Data.toString(QStringLiteral("yyyy.MM.dd"))));
        auto *aktywne = new QTableWidgetItem(TekstAktywne(z.Aktywny));
        aktywne->setTextAlignment(Qt::AlignCenter);
        gZlecenia->setItem(r, 2, aktywne);
        gZlecenia->setItem(r, 3, new QTableWidgetItem(TekstZrealizowany(z.Zrealizowany)));
        if (z.NaglDokZlecID == naglDokZlecID)
            wiersz = r;
    }
    if (wiersz >= 0)
        gZlecenia->setCurrentCell(wiersz, 0);
    pokazPozycje();
}

// Reads the positions from the database on each call, so the issued quantities are those stored at
// that moment. With no current order the list and the grid are emptied.
void TFBrZlecenia::pokazPozycje()
{
    const qint32 id = BiezaceZlecenie();
    // Taken before the row count changes, since shrinking the grid can move the cursor. It is the
    // row number that is kept, not the item, and it is dropped when the new list is too short for
    // it.
    const int byl = gPozycje->currentRow();
    TdmZlecenie dm(m_db, &m_zegar);
    m_pozycje = id > 0 ? dm.CzytajPozycje(id) : QList<TPozZlecenia>{};
    gPozycje->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < m_pozycje.size(); ++r) {
        const TPozZlecenia &p = m_pozycje.at(r);
        gPozycje->setItem(r, 0, new QTableWidgetItem(p.PozTowNazwa));
        gPozycje->setItem(r, 1, KomorkaSiatki(TekstIlosciZlec(p.IloscZadana), true));
        gPozycje->setItem(r, 2, KomorkaSiatki(TekstIlosciZlec(p.Wydano), true));
    }
    if (byl >= 0 && byl < m_pozycje.size())
        gPozycje->setCurrentCell(byl, 0);
}

// Compares the number's digits as text from the left: "12" stops at 12, 120 or 1234, whichever is
// listed first. Only the orders already listed are searched. With no match the cursor stays where
// it is; with one, moving it makes the signal show that order's positions.
void TFBrZlecenia::Szukaj(const QString &tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return;
    for (int r = 0; r < m_lista.size(); ++r) {
        if (QString::number(m_lista.at(r).NrZlec).startsWith(t)) {
            gZlecenia->setCurrentCell(r, 0);
            return;
        }
    }
}

void TFBrZlecenia::AcNowy()
{
    TdmZlecenie dm(m_db, &m_zegar);
    // A user id of 0 given to the constructor means the one from UzytkownikDesc.
    const qint32 uzytkownik = m_uzytkownik ? m_uzytkownik : UzytkownikDesc().ID;
    if (NowyForma(dm, m_db, m_zegar, uzytkownik, this, PokazZlecenie) == QDialog::Accepted)
        Odswiez(dm.NaglDokZlecID);
}

// The id is kept across the dialog and used again for the reload. When the edit ends in anything
// but Accepted, the list is not read again.
void TFBrZlecenia::AcEdytuj()
{
    const qint32 id = BiezaceZlecenie();
    if (id <= 0)
        return;
    TdmZlecenie dm(m_db, &m_zegar);
    const qint32 uzytkownik = m_uzytkownik ? m_uzytkownik : UzytkownikDesc().ID;
    if (EdytujForma(dm, m_db, id, uzytkownik, this, PokazZlecenie) == QDialog::Accepted)
        Odswiez(id);
}

// The shared frame of both toggles: 'zmiana' picks and runs the change, and may leave a refusal
// text to be shown. Its int result is not used; the reload follows in either case, so the grid
// shows what is stored.
void TFBrZlecenia::zmienStan(const std::function<int(TdmZlecenie &, const TWierszZlecenia &, QString *)> &zmiana)
{
    const TWierszZlecenia *w = biezacy();
    if (!w)
        return;
    // Copied because Odswiez replaces the list that w points into.
    const qint32 id = w->NaglDokZlecID;
    TdmZlecenie dm(m_db, &m_zegar);
    QString odmowa;
    zmiana(dm, *w, &odmowa);
    if (!odmowa.isEmpty())
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), odmowa, Prompt::Ok);
    Odswiez(id);
}

void TFBrZlecenia::AcAktywne()
{
    // The direction follows the state in the listed row, and no question is passed, so the change
    // runs at once. Only restoring can break the duplicate rule, as it makes the order active
    // again, so only that branch takes the refusal text.
    zmienStan([](TdmZlecenie &dm, const TWierszZlecenia &w, QString *odmowa) {
        return w.Aktywny == 1 ? dm.UsunForma(w.NaglDokZlecID) : dm.PrzywrocForma(w.NaglDokZlecID, {}, odmowa);
    });
}

void TFBrZlecenia::AcZrealizowane()
{
    // The same pattern: going back to "to be done" can meet a duplicate number, marking as done
    // cannot. Any value other than 1 counts as not done yet.
    zmienStan([](TdmZlecenie &dm, const TWierszZlecenia &w, QString *odmowa) {
        return w.Zrealizowany == 1 ? dm.DoRealizacjiForma(w.NaglDokZlecID, {}, odmowa)
                                   : dm.ZrealizowaneForma(w.NaglDokZlecID);
    });
}

} // namespace vask::warehouse
