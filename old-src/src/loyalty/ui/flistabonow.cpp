/*
 * Shows the fuel vouchers in a grid with filters, sorting and search, and below it the terminal
 * transactions that used and issued the current voucher; a small dialog asks for the amount of a
 * new one. Odswiez reads the controls through Filtr, reloads m_bony and fills the grid so that row
 * i shows m_bony[i], and Biezacy and UstawBiezacy depend on that pairing. Blocking and cancelling
 * copy what they need of the current voucher first, because the reload replaces the list that
 * Biezacy points into. Cash documents, the report and the issue itself run through callbacks in
 * m_env, which may be unset.
 */
#include "loyalty/ui/flistabonow.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/clock.h"
#include "devices/forecourt/terminal/przegtanktr.h"
#include "devices/forecourt/terminal/tankraporty.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

namespace {

// One money format for the limits in the dialog, the voucher grid and both transaction grids.
QString kwota(Currency c) { return forecourt::Kwota2(c, 0); }

// Gives an empty text for a missing date, which may arrive as invalid or as a date up to the year
// 1900: 1899-12-30 leaves the cell empty, 1901-01-01 is printed.
QString czas(const QDateTime &d, const char *maska)
{
    return d.isValid() && d.date().year() > 1900 ? d.toString(QString::fromLatin1(maska)) : QString();
}

// Serves both lower grids, so the cell order has to follow the header list 'tr' in the window's
// constructor. An empty list sets zero rows and so removes what the previous voucher left there.
void wypelnijTransakcje(QTableWidget *g, const QList<TTankTrBonu> &t)
{
    g->setRowCount(int(t.size()));
    for (int i = 0; i < t.size(); ++i) {
        const TTankTrBonu &r = t[i];
        g->setItem(i, 0, KomorkaSiatki(czas(r.DataStart, "yyyy-MM-dd HH:mm")));
        g->setItem(i, 1, KomorkaSiatki(r.FormaPlat));
        g->setItem(i, 2, KomorkaSiatki(QString::number(r.NrDystr), true));
        // The decimal text comes with a point, which is swapped for a comma: 12.50 is shown as
        // 12,50.
        g->setItem(i, 3, KomorkaSiatki(r.Ilosc.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')), true));
        g->setItem(i, 4, KomorkaSiatki(kwota(r.Cena), true));
        g->setItem(i, 5, KomorkaSiatki(kwota(r.Kwota), true));
        g->setItem(i, 6, KomorkaSiatki(r.Paliwo));
        g->setItem(i, 7, KomorkaSiatki(kwota(r.Wplacona), true));
        g->setItem(i, 8, KomorkaSiatki(QString::number(r.TrID), true));
    }
    g->resizeColumnsToContents();
}

} // namespace

// An amount 'k' above zero is fixed: it is filled in and the field is locked, so the user just
// confirms it. Zero or less gives an editable field starting at zero. The field's own range is
// separate from the limits in the settings, which are shown in the two labels and checked in
// Generuj.
TTankGenerujBonPaliwowy::TTankGenerujBonPaliwowy(const TUstawieniaBonow &u, Currency k, QWidget *parent)
    : QDialog(parent), m_u(u)
{
    setWindowTitle(QStringLiteral("Generuj bon paliwowy"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edKwota = new TNumericEdit(this);
    edKwota->setDecimals(2);
    // The amount a voucher may carry is capped far below the edit's own 9999.
    edKwota->setMinValue(0);
    edKwota->setMaxValue(900);
    edKwota->setAsCurrency(k > Currency() ? k : Currency());
    edKwota->setReadOnly(k > Currency());
    f->addRow(QStringLiteral("Kwota bonu:"), edKwota);
    l->addLayout(f);
    lblMin = new QLabel(QStringLiteral("Minimalna kwota: ") + kwota(u.MinimalnaKwota), this);
    lblMax = new QLabel(QStringLiteral("Maksymalna kwota  ") + kwota(u.MaksymalnaKwota), this);
    l->addWidget(lblMin);
    l->addWidget(lblMax);
    auto *b = new QHBoxLayout;
    btnGeneruj = new QPushButton(QStringLiteral("&Generuj bon"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    b->addStretch();
    b->addWidget(btnGeneruj);
    b->addWidget(btnAnuluj);
    l->addLayout(b);
    // Enter then runs Generuj as a click does, so both ways pass the amount check.
    btnGeneruj->setDefault(true);
    connect(btnGeneruj, &QPushButton::clicked, this, &TTankGenerujBonPaliwowy::Generuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

Currency TTankGenerujBonPaliwowy::Kwota() const { return edKwota->AsCurrency(); }

// A refused amount leaves the dialog open without a message; the labels with the smallest and
// largest amount tell the user why.
void TTankGenerujBonPaliwowy::Generuj()
{
    if (KwotaBonuDozwolona(Kwota(), m_u))
        accept();
}

// Builds the controls, sets the dates, then connects the signals and loads once at the end.
// Connecting earlier would make each starting value trigger a reload of its own.
TFListaBonowPaliwowych::TFListaBonowPaliwowych(TListaBonowSrodowisko srodowisko, QWidget *parent)
    : QWidget(parent), m_env(std::move(srodowisko))
{
    // The window deletes itself when closed, so it has to be created with new, and a pointer to it
    // is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lista bonów paliwowych wydanych przez RozoReraroru"));
    auto *l = new QVBoxLayout(this);

    auto *filtry = new QHBoxLayout;
    cbData = new QComboBox(this);
    // Filtr casts the index of this combo and of the two below straight to enums, so the lists of
    // names must keep the order of the enum values.
    cbData->addItems(NazwyDatBonow());
    edOd = new QDateEdit(this);
    edDo = new QDateEdit(this);
    for (QDateEdit *e : {edOd, edDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    cbBony = new QComboBox(this);
    cbBony->addItems(NazwyRodzajowBonow());
    cbMiejsce = new QComboBox(this);
    cbMiejsce->addItems(NazwyMiejscBonow());
    cbSortuj = new QComboBox(this);
    // Each entry shows the column's header and carries its field name for the query. The same list
    // in the same order makes the grid's headers, so a combo index is also a grid column, which
    // Szukaj relies on.
    for (const TKolumnaBonow &k : KolumnyListyBonow())
        cbSortuj->addItem(k.Naglowek, k.Pole);
    filtry->addWidget(cbData);
    filtry->addWidget(new QLabel(QStringLiteral("Od"), this));
    filtry->addWidget(edOd);
    filtry->addWidget(new QLabel(QStringLiteral("Do"), this));
    filtry->addWidget(edDo);
    filtry->addWidget(new QLabel(QStringLiteral("Bony"), this));
    filtry->addWidget(cbBony);
    filtry->addWidget(new QLabel(QStringLiteral("Miejsce wygenerowania"), this));
    filtry->addWidget(cbMiejsce);
    filtry->addStretch();
    l->addLayout(filtry);
    auto *sortowanie = new QHBoxLayout;
    edSzukaj = new QLineEdit(this);
    edSzukaj->setMinimumWidth(220);
    sortowanie->addWidget(new QLabel(QStringLiteral("Sortuj"), this));
    sortowanie->addWidget(cbSortuj);
    sortowanie->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    sortowanie->addWidget(edSzukaj);
    sortowanie->addStretch();
    l->addLayout(sortowanie);

    QStringList naglowki;
    for (const TKolumnaBonow &k : KolumnyListyBonow())
        naglowki << k.Naglowek;
    grid = SiatkaWierszy(this, naglowki);
    const QStringList tr{QStringLiteral("Data tank"),  QStringLiteral("Forma płat."),
                         QStringLiteral("Nr dystr."),  QStringLiteral("Ilość"),
                         QStringLiteral("Cena"),       QStringLiteral("Kwota tankowania"),
                         QStringLiteral("Paliwo"),     QStringLiteral("Tank. rozpoczęte na kwotę PLN/BON"),
                         QStringLiteral("Nr Tank trans.")};
    gridUzyty = SiatkaWierszy(this, tr);
    gridWygenerowany = SiatkaWierszy(this, tr);
    auto *dzielnik = new QSplitter(Qt::Vertical, this);
    dzielnik->addWidget(grid);
    auto *g1 = new QGroupBox(QStringLiteral("Bon został użyty"), dzielnik);
    (new QVBoxLayout(g1))->addWidget(gridUzyty);
    auto *g2 = new QGroupBox(QStringLiteral("Bon został wygenerowany"), dzielnik);
    (new QVBoxLayout(g2))->addWidget(gridWygenerowany);
    dzielnik->addWidget(g1);
    dzielnik->addWidget(g2);
    dzielnik->setStretchFactor(0, 3);
    dzielnik->setSizes({340, 140, 140});
    l->addWidget(dzielnik, 1);

    auto *b = new QHBoxLayout;
    btnAktywuj = new QPushButton(QStringLiteral("Aktywuj / Zablokuj"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj bon, Wystaw KP"), this);
    btnRaport = new QPushButton(QStringLiteral("Drukuj raport"), this);
    btnWystaw = new QPushButton(QStringLiteral("Wystaw bon paliwowy"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *p : {btnAktywuj, btnAnuluj, btnRaport, btnWystaw})
        b->addWidget(p);
    b->addStretch();
    b->addWidget(btnZamknij);
    l->addLayout(b);
    // The setting decides whether the button is seen at all, the user's right whether it can be
    // pressed.
    btnWystaw->setVisible(m_env.Ustawienia.GenerowanieBonow);
    btnWystaw->setEnabled(m_env.MaPrawoDoWystawianiabonowPaliwowych);

    // Without a clock in m_env the system clock is used. The first range runs from 60 days back to
    // tomorrow: on 2024-03-01 it is 2024-01-01 to 2024-03-02.
    const QDate dzis = (m_env.Zegar ? *m_env.Zegar : systemClock()).now().date();
    edOd->setDate(dzis.addDays(-60));
    edDo->setDate(dzis.addDays(1));

    connect(btnAktywuj, &QPushButton::clicked, this, &TFListaBonowPaliwowych::AktywujZablokuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &TFListaBonowPaliwowych::AnulujBon);
    connect(btnRaport, &QPushButton::clicked, this, &TFListaBonowPaliwowych::DrukujRaport);
    connect(btnWystaw, &QPushButton::clicked, this, &TFListaBonowPaliwowych::WystawBon);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    // The sort column is part of the filter, so a change of it reads the list again instead of
    // reordering the rows on screen.
    for (QComboBox *c : {cbData, cbBony, cbMiejsce, cbSortuj})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    for (QDateEdit *e : {edOd, edDo})
        connect(e, &QDateEdit::dateChanged, this, [this] { Odswiez(); });
    // Filling the grid moves the current cell too; m_wczytuje keeps those moves from running the
    // two detail queries each time. Odswiez loads the details itself when it is done.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_wczytuje)
            pokazSzczegoly();
    });
    // textEdited reports typing but not changes made by code, so the clear() below starts no
    // search.
    connect(edSzukaj, &QLineEdit::textEdited, this, &TFListaBonowPaliwowych::Szukaj);
    // Connected after the reload handler, so it runs after it. Text typed for the old column makes
    // no sense in the new one and is dropped; the hint names the column now searched.
    connect(cbSortuj, &QComboBox::currentIndexChanged, this, [this](int i) {
        edSzukaj->clear();
        edSzukaj->setPlaceholderText(cbSortuj->itemText(i));
    });
    edSzukaj->setPlaceholderText(cbSortuj->currentText());
    resize(1100, 660);
    // Comes last because it needs the dates, the grids and the combos in place.
    Odswiez();
}

// Read from the controls on each call. A change of any of these controls reloads the list, so
// DrukujRaport can pass this filter along with m_bony as the one that produced it.
TFiltrBonow TFListaBonowPaliwowych::Filtr() const
{
    TFiltrBonow f;
    f.Data = TDataBonow(cbData->currentIndex());
    f.Bony = TRodzajBonow(cbBony->currentIndex());
    f.Miejsce = TMiejsceBonow(cbMiejsce->currentIndex());
    f.Od = edOd->date();
    f.Do = edDo->date();
    f.Sortuj = cbSortuj->currentData().toString();
    return f;
}

// The pointer leads into m_bony and holds until the next Odswiez. It is null when no row is
// current.
const TBonNaLiscie *TFListaBonowPaliwowych::Biezacy() const
{
    const int w = grid->currentRow();
    return w >= 0 && w < m_bony.size() ? &m_bony[w] : nullptr;
}

// An id that is not in the list, such as one the filter now excludes, leaves the current row where
// it is.
void TFListaBonowPaliwowych::UstawBiezacy(qint32 bonyID)
{
    for (int i = 0; i < m_bony.size(); ++i)
        if (m_bony[i].BonyID == bonyID)
            grid->setCurrentCell(i, 0);
}

// Moves to the first row whose displayed text in the sort column begins with 'tekst', ignoring
// case, so dates and amounts have to be typed as they are shown. Without a match the position
// stays. Empty text is turned away first, since it would match the first row.
void TFListaBonowPaliwowych::Szukaj(const QString &tekst)
{
    const int kolumna = cbSortuj->currentIndex();
    if (tekst.isEmpty() || kolumna < 0)
        return;
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (grid->item(i, kolumna) && grid->item(i, kolumna)->text().startsWith(tekst, Qt::CaseInsensitive)) {
            grid->setCurrentCell(i, kolumna);
            return;
        }
    }
}

void TFListaBonowPaliwowych::Odswiez()
{
    // Taken before the list is replaced, as Biezacy points into the old one.
    const qint32 biezacy = Biezacy() ? Biezacy()->BonyID : 0;
    m_wczytuje = true;
    m_bony = CzytajBony(m_env.Sesja, Filtr());
    grid->setRowCount(int(m_bony.size()));
    for (int i = 0; i < m_bony.size(); ++i) {
        const TBonNaLiscie &b = m_bony[i];
        grid->setItem(i, 0, KomorkaSiatki(czas(b.DataWydania, "yyyy-MM-dd HH:mm")));
        grid->setItem(i, 1, KomorkaSiatki(QString::number(b.Numer), true));
        grid->setItem(i, 2, KomorkaSiatki(forecourt::NazwaStatusuBonu(b.Status)));
        grid->setItem(i, 3, KomorkaSiatki(czas(b.DataWaznyDo, "yyyy-MM-dd")));
        grid->setItem(i, 4, KomorkaSiatki(kwota(b.Kwota), true));
        grid->setItem(i, 5, KomorkaSiatki(czas(b.DataUzycia, "yyyy-MM-dd HH:mm")));
        grid->setItem(i, 6, KomorkaSiatki(kwota(b.KwotaUzyta), true));
        grid->setItem(i, 7, KomorkaSiatki(NazwaMiejscaBonu(b.WydanyPrzezApp)));
    }
    grid->resizeColumnsToContents();
    // The first row is the fallback; the voucher that was current before takes over in the next
    // step if it is still listed.
    if (!m_bony.isEmpty())
        grid->setCurrentCell(0, 0);
    UstawBiezacy(biezacy);
    m_wczytuje = false;
    // The one detail load of a refresh, as the grid's handler was muted. With an empty list it
    // clears both lower grids.
    pokazSzczegoly();
}

void TFListaBonowPaliwowych::pokazSzczegoly()
{
    const TBonNaLiscie *b = Biezacy();
    wypelnijTransakcje(gridUzyty, b ? TransakcjeBonu(m_env.Sesja, b->UzytyWTagID) : QList<TTankTrBonu>());
    wypelnijTransakcje(gridWygenerowany, b ? TransakcjeBonu(m_env.Sesja, b->WydanyPrzezTagID) : QList<TTankTrBonu>());
}

void TFListaBonowPaliwowych::AktywujZablokuj()
{
    const TBonNaLiscie *b = Biezacy();
    if (!b)
        return;
    // The id is copied because the message boxes and the reload come before its last use.
    const qint32 id = b->BonyID;
    try {
        // ZmienBlokadeBonu gets the question as a callback, so the window supplies just the dialog
        // and a Yes or No.
        const TBlokadaBonu w = ZmienBlokadeBonu(m_env.Sesja, id, [this](const QString &pytanie) {
            return prompt().message(this, Prompt::Question, QStringLiteral("Bony"), pytanie, Prompt::Yes | Prompt::No) ==
                   Prompt::Yes;
        });
        if (w == TBlokadaBonu::UzytyLubAnulowany)
            prompt().message(this, Prompt::Information, QStringLiteral("Bony"),
                             QStringLiteral("Bon został użyty lub anulowany"), Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // Reloads after an error as well, so that the grid shows what the database holds.
    Odswiez();
    UstawBiezacy(id);
}

void TFListaBonowPaliwowych::AnulujBon()
{
    const TBonNaLiscie *b = Biezacy();
    if (!b)
        return;
    const TBonNaLiscie bon = *b;
    // The status is asked of the database again, not taken from the loaded row: a terminal may
    // have used the voucher since the list was read.
    if (TdmVxlBonyDB(m_env.Sesja).GetStatusBonu(bon.BonyID) == StatusBonu::Uzyty) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Bony"),
                         QStringLiteral("Uwaga bon nie może być anuloway, ponieważ został użyty !"), Prompt::Ok);
        return;
    }
    if (m_env.WystawKW)
        m_env.WystawKW(bon.BonyID, QStringLiteral("Anulowanie bonu nr ") + QString::number(bon.Numer), bon.Kwota,
                       m_env.Ustawienia.KontrahentKW);
    // Runs even if no cash document was made, and then shows the voucher unchanged.
    Odswiez();
    UstawBiezacy(bon.BonyID);
}

void TFListaBonowPaliwowych::DrukujRaport()
{
    if (m_env.PokazRaport)
        m_env.PokazRaport(m_bony, Filtr());
}

void TFListaBonowPaliwowych::WystawBon()
{
    // Checks the right again, since this public method can be called without the button.
    if (!m_env.MaPrawoDoWystawianiabonowPaliwowych || !m_env.Wystaw)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Bony"), QStringLiteral("Generowanie bonów paliwowych."),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    try {
        // The new voucher becomes current if the filter includes it; a Res_BonyID of 0 or less
        // leaves the position that Odswiez restored.
        const TGenerujBonResult w = m_env.Wystaw(this);
        Odswiez();
        if (w.Res_BonyID > 0)
            UstawBiezacy(w.Res_BonyID);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        Odswiez();
    }
}

} // namespace vask::loyalty
