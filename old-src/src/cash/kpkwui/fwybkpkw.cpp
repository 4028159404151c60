/*
 * Shows the KP and KW cash documents with the positions of the selected one below, and passes
 * creating, viewing and printing on to the TcKPKW context. Laduj() picks the visible table from
 * the switches and calls Odswiez(), which reads the rows into m_wiersze, fills the table given by
 * Lista() and ends in pozycje(). Row r of that table stands for m_wiersze[r], and WybranyID()
 * relies on this to find the document an action works on. After a document is created or shown the
 * list is read again, and the selection is kept by ID.
 */
#include "cash/kpkwui/kpkwokna.h"

#include "seams/cash/dmkpkw.h"
#include "tills/ekasa.h"
#include "core/settings/regaccess.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// A text of the texts file by section and key, the Polish default without one.
QString txw(const char *sekcja, const char *klucz, const char *def)
{
    const QString d = QString::fromUtf8(def);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), d) : d;
}

// Rows are selected whole and one at a time, so currentRow() alone is enough to tell which
// document is meant. Cells can't be edited, which leaves the double click free for Pokaz().
QTableWidget *tabela(QWidget *parent, const QStringList &kolumny)
{
    auto *t = new QTableWidget(parent);
    t->setColumnCount(int(kolumny.size()));
    t->setHorizontalHeaderLabels(kolumny);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table owns the item and deletes the one it replaces, so a refresh may write over old rows
// without clearing them first.
void wstaw(QTableWidget *t, int r, int c, const QString &text, bool prawo = false)
{
    auto *i = new QTableWidgetItem(text);
    if (prawo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(r, c, i);
}

QString kw(Currency c, const char *m = ",0.00")
{
    return numtext::formatCurrency(c, QString::fromLatin1(m));
}

// An invalid date, such as a missing one, gives an empty cell.
QString dataCzas(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

} // namespace

// The context is kept by reference and must outlive the window. The widgets get their starting
// state before any signal is connected, so building the window reads no list; the Laduj() at the
// end does that once.
TfWybKPKW::TfWybKPKW(TcKPKW &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setWindowTitle(txw("dlgWybKPKW", "sDokKasCap", "Dokumenty kasowe"));
    setMinimumSize(450, 350);
    TKPKWSrodowisko &e = ctx.Srodowisko();
    // The settings of the environment come first, then the global ones; with neither, the till
    // reports setting counts as false.
    TRegAccess *g = e.Globalne ? e.Globalne : GlobalRegAccess();
    const TRecUzytkownikDesc u = e.Uzytkownik ? e.Uzytkownik() : UzytkownikDesc();
    m_prawa = PrawaListyKPKW(u.Uprawnienia[29],
                             g && g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), false));

    auto *typ = new QGroupBox(txw("dlgWybKPKW", "sDokKasRadioGrDokument", "Dokument"), this);
    m_kp = new QRadioButton(txw("dlgWybKPKW", "sDokKasRadioGrItemKP", "&KP"), typ);
    m_kw = new QRadioButton(txw("dlgWybKPKW", "sDokKasRadioGrItemKW", "K&W"), typ);
    auto *tl = new QHBoxLayout(typ);
    tl->addWidget(m_kp);
    tl->addWidget(m_kw);
    (m_prawa.TypDok == TypDokKP ? m_kp : m_kw)->setChecked(true);
    typ->setEnabled(m_prawa.WyborTypu);

    // The issuer: the agent's documents only; the owner's choice stays fixed
    // and out of sight, so every action works on the agent's tables.
    m_wystawca = new QGroupBox(QStringLiteral("Wys&tawca"), this);
    m_ajent = new QRadioButton(QStringLiteral("Ajent"), m_wystawca);
    auto *wlasciciel = new QRadioButton(QStringLiteral("ZELTO"), m_wystawca);
    auto *wl = new QHBoxLayout(m_wystawca);
    wl->addWidget(m_ajent);
    wl->addWidget(wlasciciel);
    m_ajent->setChecked(true);
    m_wystawca->setEnabled(false);
    m_wystawca->hide();

    m_grupaKW = new QGroupBox(QStringLiteral("Dokumenty KW"), this);
    m_inkaso = new QCheckBox(QStringLiteral("Inkaso"), m_grupaKW);
    m_inne = new QCheckBox(QStringLiteral("Inne"), m_grupaKW);
    m_inkaso->setChecked(true);
    m_inne->setChecked(true);
    auto *kl = new QHBoxLayout(m_grupaKW);
    kl->addWidget(m_inkaso);
    kl->addWidget(m_inne);

    m_terminal = new QCheckBox(txw("dlgWybKPKW", "sDokKasCbKPzViduvoriu", "Przez RozoReraroru"), this);
    m_szukajPo = new QComboBox(this);
    m_szukajPo->addItems({QStringLiteral("Kontrahenta"), QStringLiteral("Numeru dokumentu")});
    m_szukaj = new QLineEdit(this);
    auto *labSzukaj = new QLabel(txw("dlgWybKPKW", "sDokKasLabSzukajNumeru", "&Szukaj"), this);
    labSzukaj->setBuddy(m_szukaj);

    m_nowyKP = new QPushButton(QStringLiteral("Nowy  KP"), this);
    m_nowyKW = new QPushButton(QStringLiteral("Nowy  KW"), this);
    m_nowyKP->setEnabled(m_prawa.NowyKP);
    m_nowyKW->setEnabled(m_prawa.NowyKW);
    auto *pokaz = new QPushButton(QStringLiteral("Pokaż dane"), this);
    auto *drukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    auto *zamknij = new QPushButton(QStringLiteral("Zamknij"), this);

    m_grupaKasy = new QGroupBox(QStringLiteral("Dla wybranej kasy"), this);
    m_kasa = new QComboBox(m_grupaKasy);
    auto *kasaKP = new QPushButton(QStringLiteral("Nowy KP"), m_grupaKasy);
    auto *kasaKW = new QPushButton(QStringLiteral("Nowy KW"), m_grupaKasy);
    auto *gk = new QHBoxLayout(m_grupaKasy);
    gk->addWidget(new QLabel(QStringLiteral("Kasa"), m_grupaKasy));
    gk->addWidget(m_kasa, 1);
    gk->addWidget(kasaKP);
    gk->addWidget(kasaKW);
    // The blank entry carries ID 0, which dlaKasy() takes as no till chosen.
    m_kasa->addItem(QString(), 0);
    for (const TKasaKPKW &k : KasyKPKW(e.Sesja))
        m_kasa->addItem(k.Nazwa, k.ID);
    // Preselects the till whose ID eKasaSejfInstance() gives. If the combo lacks it, findData()
    // returns -1 and qMax() turns that into 0, the blank entry; without an instance the blank
    // entry stays selected as well.
    if (const qint32 sejf = eKasaSejfInstance() ? eKasaSejfInstance()->GetID() : 0; sejf > 0)
        m_kasa->setCurrentIndex(qMax(0, m_kasa->findData(sejf)));
    m_grupaKasy->setVisible(m_prawa.DlaKasy);

    m_lista = tabela(this, {txw("dlgWybKPKW", "sDokKasBrColNumer", "Numer"), QStringLiteral("Data"), txw("dlgWybKPKW", "sDokKasBrColKontrahent", "Kontrahent"),
                            QStringLiteral("Kwota")});
    // Odswiez() fills these columns by number, 0 to 3 as in the plain list and 4 to 8 for this
    // table alone, so a change of order here needs the same change there.
    m_listaTerminala = tabela(this, {QStringLiteral("Nr dok"), QStringLiteral("Data"), txw("dlgWybKPKW", "sDokKasBrColKontrahent", "Kontrahent"),
                                     QStringLiteral("Kwota"), QStringLiteral("Tank data"),
                                     QStringLiteral("Nr. bonu wydanego"), QStringLiteral("Bon kwota"),
                                     QStringLiteral("Bon status"), QStringLiteral("Tank Tr. Id.")});
    m_listaTerminala->hide();
    // Made without columns, since pozycje() sets them according to the currency mode.
    m_pozycje = tabela(this, {});

    auto *gora = new QHBoxLayout;
    gora->addWidget(m_wystawca);
    gora->addWidget(typ);
    gora->addWidget(m_grupaKW);
    gora->addWidget(m_terminal);
    gora->addStretch();
    gora->addWidget(labSzukaj);
    gora->addWidget(m_szukajPo);
    gora->addWidget(m_szukaj);
    auto *akcje = new QHBoxLayout;
    for (QPushButton *b : {m_nowyKP, m_nowyKW, pokaz, drukuj})
        akcje->addWidget(b);
    akcje->addStretch();
    akcje->addWidget(zamknij);
    auto *v = new QVBoxLayout(this);
    v->addLayout(gora);
    auto *labDok = new QLabel(txw("dlgWybKPKW", "sDokKasLabNaglowki", "D&okumenty"), this);
    labDok->setBuddy(m_lista);
    v->addWidget(labDok);
    v->addWidget(m_lista, 3);
    v->addWidget(m_listaTerminala, 3);
    auto *labPoz = new QLabel(txw("dlgWybKPKW", "sDokKasLabPozycje", "Pozy&cje dokumentów"), this);
    labPoz->setBuddy(m_pozycje);
    v->addWidget(labPoz);
    v->addWidget(m_pozycje, 2);
    v->addWidget(m_grupaKasy);
    v->addLayout(akcje);

    // One connection serves both radio buttons: they exclude each other, so every switch toggles
    // m_kp exactly once. Connecting m_kw too would read the list twice.
    connect(m_kp, &QRadioButton::toggled, this, [this] { Laduj(); });
    connect(m_inkaso, &QCheckBox::toggled, this, [this] { Laduj(); });
    connect(m_inne, &QCheckBox::toggled, this, [this] { Laduj(); });
    connect(m_terminal, &QCheckBox::toggled, this, [this] { Laduj(); });
    connect(m_szukaj, &QLineEdit::textChanged, this, [this] { Odswiez(); });
    // Clearing a field that is already empty emits no textChanged, so the list is refreshed here
    // explicitly; otherwise the new search kind would not reach the filter.
    connect(m_szukajPo, &QComboBox::currentIndexChanged, this, [this] {
        m_szukaj->clear();
        Odswiez();
    });
    connect(m_nowyKP, &QPushButton::clicked, this, [this] { NowyKP(); });
    connect(m_nowyKW, &QPushButton::clicked, this, [this] { NowyKW(); });
    connect(pokaz, &QPushButton::clicked, this, [this] { Pokaz(); });
    connect(drukuj, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(kasaKP, &QPushButton::clicked, this, [this] { dlaKasy(TypDokKP); });
    connect(kasaKW, &QPushButton::clicked, this, [this] { dlaKasy(TypDokKW); });
    // Both tables are connected, but the handlers go through Lista() and so work on the visible
    // one.
    for (QTableWidget *t : {m_lista, m_listaTerminala}) {
        connect(t, &QTableWidget::cellDoubleClicked, this, [this] { Pokaz(); });
        connect(t, &QTableWidget::currentCellChanged, this, [this] { pozycje(); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { NowyF5(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { Pokaz(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { Drukuj(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    Laduj();
}

// The constructor checks m_ajent and disables its group, so the calls below pass WlascicielStacja
// as long as that stays so.
qint32 TfWybKPKW::Wlasciciel() const
{
    return m_ajent->isChecked() ? WlascicielStacja : WlascicielCPN;
}

QTableWidget *TfWybKPKW::Lista() const
{
    return m_terminal->isChecked() ? m_listaTerminala : m_lista;
}

// The Inkaso and Inne boxes narrow KW documents only. For KP both flags are true whatever the
// hidden boxes hold: with Inkaso unticked under KW, a switch to KP still gives Inkaso = true.
TFiltrKPKW TfWybKPKW::filtr() const
{
    TFiltrKPKW f;
    f.TypDok = m_kp->isChecked() ? TypDokKP : TypDokKW;
    f.Inkaso = f.TypDok == TypDokKW ? m_inkaso->isChecked() : true;
    f.Inne = f.TypDok == TypDokKW ? m_inne->isChecked() : true;
    // Index 1 is "Numeru dokumentu" by the order of addItems() in the constructor; index 0
    // searches by contractor.
    f.PoNumerze = m_szukajPo->currentIndex() == 1;
    f.Szukaj = m_szukaj->text();
    return f;
}

// Sets the visibility of the KW boxes and the two tables from the switches before the rows are
// read.
void TfWybKPKW::Laduj()
{
    m_grupaKW->setVisible(m_kw->isChecked());
    m_lista->setVisible(!m_terminal->isChecked());
    m_listaTerminala->setVisible(m_terminal->isChecked());
    Odswiez();
}

// Returns 0 when no row is selected, and callers treat 0 as no document. The upper bound matters
// during a refresh: m_wiersze is replaced before the row count of the table, so a signal in
// between can find a current row past the end of the new rows.
qint32 TfWybKPKW::WybranyID() const
{
    const int r = Lista()->currentRow();
    return r >= 0 && r < int(m_wiersze.size()) ? m_wiersze[size_t(r)].ID : 0;
}

// Reads the list again and selects the same document by its ID, as its row may have moved. If ID 7
// was in row 0 and a new document now stands above it, the loop finds it in row 1 and sets wybierz
// to 1. A document that is gone gives way to the first row.
void TfWybKPKW::Odswiez()
{
    // Must be taken before m_wiersze is overwritten, as the ID comes from the old rows.
    const qint32 byl = WybranyID();
    const QSqlDatabase db = m_ctx.Srodowisko().Sesja;
    const bool terminal = m_terminal->isChecked();
    m_wiersze = terminal ? ListaKPKWTerminala(db, filtr()) : ListaKPKW(db, filtr());
    QTableWidget *t = Lista();
    t->setRowCount(int(m_wiersze.size()));
    // -1 marks an empty list, for which no row is selected below.
    int wybierz = m_wiersze.empty() ? -1 : 0;
    for (int r = 0; r < int(m_wiersze.size()); ++r) {
        const TWierszKPKW &w = m_wiersze[size_t(r)];
        if (w.ID == byl)
            wybierz = r;
        wstaw(t, r, 0, w.NrDok);
        wstaw(t, r, 1, dataCzas(w.Data));
        wstaw(t, r, 2, w.KontrahNazwa);
        wstaw(t, r, 3, kw(w.Kwota), true);
        if (terminal) {
            wstaw(t, r, 4, dataCzas(w.TankData));
            wstaw(t, r, 5, w.NrBonu);
            wstaw(t, r, 6, kw(w.BonKwota), true);
            wstaw(t, r, 7, TekstStatusuBonu(w.BonID, w.BonStatus));
            wstaw(t, r, 8, QString::number(w.TrID), true);
        }
    }
    t->resizeColumnsToContents();
    if (wybierz >= 0)
        t->selectRow(wybierz);
    // Called explicitly because currentCellChanged stays silent when the same cell remains
    // current, even though its row may now hold another document.
    pozycje();
}

// Runs with ID 0 too when nothing is selected, so the table is filled from a new query and doesn't
// keep the positions of the previous document.
void TfWybKPKW::pozycje()
{
    const bool waluty = m_ctx.Srodowisko().Wielowalutowosc;
    const auto poz = PozycjeKPKW(m_ctx.Srodowisko().Sesja, WybranyID(), waluty);
    // clear() removes the headers along with the cells, so each branch sets them again. The column
    // count has to come before the labels, because labels beyond the existing columns are ignored.
    m_pozycje->clear();
    if (waluty) {
        m_pozycje->setColumnCount(5);
        m_pozycje->setHorizontalHeaderLabels({QStringLiteral("Kod waluty"), QStringLiteral("Kurs"),
                                              txw("dlgWybKPKW", "sDokKasBrKwotaPLN", "Kwota PLN"), QStringLiteral("Kwota Wal"),
                                              txw("dlgWybKPKW", "sDokKasBrOpis", "Opis")});
    } else {
        m_pozycje->setColumnCount(2);
        m_pozycje->setHorizontalHeaderLabels({QStringLiteral("Kwota"), txw("dlgWybKPKW", "sDokKasBrOpis", "Opis")});
    }
    m_pozycje->setRowCount(int(poz.size()));
    for (int r = 0; r < int(poz.size()); ++r) {
        const TPozycjaListyKPKW &p = poz[size_t(r)];
        if (waluty) {
            wstaw(m_pozycje, r, 0, p.KodWaluty);
            // Rates are shown with four decimals, amounts with the two of the default mask.
            wstaw(m_pozycje, r, 1, kw(p.Kurs, ",0.0000"), true);
            wstaw(m_pozycje, r, 2, kw(p.Kwota), true);
            wstaw(m_pozycje, r, 3, kw(p.KwotaWal), true);
            wstaw(m_pozycje, r, 4, p.Nazwa);
        } else {
            wstaw(m_pozycje, r, 0, kw(p.Kwota), true);
            wstaw(m_pozycje, r, 1, p.Nazwa);
        }
    }
    m_pozycje->resizeColumnsToContents();
}

void TfWybKPKW::NowyKP()
{
    if (!m_nowyKP->isEnabled())
        return;
    // If KW was selected, this toggles the type and thereby runs Laduj(), so the list already
    // shows KP documents when the new one is made. Odswiez() afterwards brings the new document
    // in.
    m_kp->setChecked(true);
    m_ctx.ZapiszDokumentKPKW(TypDokKP, Wlasciciel(), 0);
    Odswiez();
}

void TfWybKPKW::NowyKW()
{
    // NowyF5() calls this without testing the KW button, so this check is what stops F5 when
    // neither kind may be created.
    if (!m_nowyKW->isEnabled())
        return;
    m_kw->setChecked(true);
    // The last argument is the till; 0 stands where dlaKasy() passes the chosen one.
    m_ctx.ZapiszDokumentKPKW(TypDokKW, Wlasciciel(), 0);
    Odswiez();
}

// KP goes first: with both buttons enabled F5 makes a KP, and a KW only when the KP button is
// disabled.
void TfWybKPKW::NowyF5()
{
    if (m_nowyKP->isEnabled())
        NowyKP();
    else
        NowyKW();
}

// Creates a document for the till chosen in the combo. The type buttons stay as they are, so a KW
// made while KP is selected isn't in the refreshed list, whose filter still asks for KP.
void TfWybKPKW::dlaKasy(qint32 typ)
{
    const qint32 kasa = m_kasa->currentData().toInt();
    if (kasa <= 0)
        return;
    m_ctx.ZapiszDokumentKPKW(typ, Wlasciciel(), kasa);
    Odswiez();
}

// Does nothing without a selected document; otherwise the list is read again after the document
// was shown.
void TfWybKPKW::Pokaz()
{
    if (const qint32 id = WybranyID()) {
        m_ctx.PokazDokumentKPKW(id, Wlasciciel());
        Odswiez();
    }
}

void TfWybKPKW::Drukuj()
{
    if (const qint32 id = WybranyID())
        m_ctx.DrukujKPKW(id, Wlasciciel());
}

} // namespace vask::cash
