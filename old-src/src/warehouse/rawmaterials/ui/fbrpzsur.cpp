/*
 * Builds and runs the browser window for raw-material receipt documents. Odswiez turns the filter
 * controls into a TFiltrPZSur, loads the headers into m_nagl and fills the upper grid;
 * pokazPozycje does the same for the lines of the current document with m_poz and the lower grid.
 * Grid rows and list indexes match, which is how a selection is turned back into a record. The
 * edit methods share one path: check the document with mozna, ask the user through a replaceable
 * std::function, write, then reload so that the grids show what the database holds.
 */
#include "warehouse/rawmaterials/ui/fbrpzsur.h"

#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "invoicing/modyfikacjadok.h"
#include "purchases/receiptcorrections/ui/fedycjapz.h"
#include "warehouse/rawmaterials/korektapzsur.h"
#include "warehouse/rawmaterials/liczby.h"
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"
#include "warehouse/rawmaterials/ui/siatka.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::warehouse {

namespace {

// Modal entry of one amount. Returns true with v set only after a value within min and max, both
// ends included, was confirmed; on cancel v is left untouched. The label takes the shortcut key in
// its text and passes the focus to the edit field as its buddy.
bool oknoWartosci(QWidget *parent, const QString &tytul, const QString &etykieta, Currency min, Currency max,
                  Currency preset, Currency &v)
{
    QDialog d(parent);
    d.setWindowTitle(tytul);
    auto *e = new TNumericEdit(&d);
    e->setDecimals(4);
    e->setAsCurrency(preset);
    auto *l = new QLabel(etykieta, &d);
    l->setBuddy(e);
    auto *ok = new QPushButton(QStringLiteral("&Zatwierdź"), &d);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), &d);
    ok->setDefault(true);
    auto *u = new QVBoxLayout(&d);
    u->addWidget(l);
    u->addWidget(e);
    auto *p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(ok);
    p->addWidget(anuluj);
    u->addLayout(p);
    // The button is not wired straight to accept, so a value out of range leaves the dialog open
    // for another try. With a range of 2 to 10, entering 1.5 shows the warning and keeps the
    // window, while 2 is accepted. Capturing by reference works because exec() ends before these
    // locals do.
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        const Currency x = e->AsCurrency();
        if (x < min || x > max) {
            prompt().message(&d, Prompt::Warning, QStringLiteral("Uwaga"),
                             QStringLiteral("Wartość musi być z przedziału %1 - %2").arg(LiczbaBezZer(min, ",0.0000"), LiczbaBezZer(max, ",0.0000")),
                             Prompt::Ok);
            return;
        }
        d.accept();
    });
    QObject::connect(anuluj, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return false;
    v = e->AsCurrency();
    return true;
}

// The upper limit of both the price and the quantity dialog.
const Currency kMaks = Currency::fromRaw(9999999999);

} // namespace

// Without a clock the system clock is used. A clock passed in is kept by reference and must
// outlive the window. The controls get their starting values before any signal is connected, so
// building the window triggers no reload, and the single load comes at the very end.
TFBrPZSur::TFBrPZSur(QSqlDatabase db, TUstawieniaBrPZSur u, TdmOperLog *log, const Clock *zegar, QWidget *parent)
    : QWidget(parent), m_db(std::move(db)), m_u(u), m_log(log), m_zegar(zegar ? *zegar : systemClock())
{
    setWindowTitle(QStringLiteral("Przegląd PZ surowców"));
    // Closing destroys the window, so it must be created with new, and no pointer to it may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 680);

    const QDate dzis = m_zegar.now().date();
    // Old documents are locked before anything is listed.
    ZablokujPZSur(m_db, m_u.ModyfikacjaIleDni, m_zegar.now());

    deOd = new QDateEdit(this);
    deDo = new QDateEdit(dzis, this);
    // The period starts one month back but never before the user's access limit. On 31 March the
    // start is the last day of February; with an access limit of 10 March it becomes 10 March. The
    // limit is also the minimum of the field, so an earlier day cannot be picked later.
    QDate od = dzis.addMonths(-1);
    if (m_u.DostepOd.isValid() && od < m_u.DostepOd)
        od = m_u.DostepOd;
    if (m_u.DostepOd.isValid())
        deOd->setMinimumDate(m_u.DostepOd);
    deOd->setDate(od);
    for (QDateEdit *d : {deOd, deDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    cbOkres = new QCheckBox(QStringLiteral("tylko PZ za okres"), this);
    cbOkres->setChecked(true);
    auto *filtrDaty = new QGroupBox(QStringLiteral("Filtr daty"), this);
    auto *fd = new QHBoxLayout(filtrDaty);
    auto *lOd = new QLabel(QStringLiteral("&Od"), filtrDaty);
    lOd->setBuddy(deOd);
    auto *lDo = new QLabel(QStringLiteral("&Do"), filtrDaty);
    lDo->setBuddy(deDo);
    fd->addWidget(lOd);
    fd->addWidget(deOd);
    fd->addWidget(lDo);
    fd->addWidget(deDo);
    fd->addWidget(cbOkres);

    cbDostawca = new QCheckBox(QStringLiteral("tylko PZ dostawcy"), this);
    lDostawca = new QLabel(this);
    auto *bWybierz = new QPushButton(QStringLiteral("Wybierz do&stawcę"), this);
    auto *filtrDost = new QGroupBox(QStringLiteral("Filtr d&ostawcy"), this);
    auto *fk = new QHBoxLayout(filtrDost);
    fk->addWidget(cbDostawca);
    fk->addWidget(lDostawca, 1);
    fk->addWidget(bWybierz);

    // The position in this list is cast to TRodzajPZSur in Odswiez, so the entries must stay in
    // the order of that enum's values.
    cbRodzaj = new QComboBox(this);
    cbRodzaj->addItems({QStringLiteral("wszystkie"), QStringLiteral("PZ"), QStringLiteral("Korekty stanów KS+"),
                        QStringLiteral("Korekty rozch. KRS"), QStringLiteral("Przesunięcia MMS+")});
    auto *filtrDok = new QGroupBox(QStringLiteral("Filtr dokumentów"), this);
    (new QHBoxLayout(filtrDok))->addWidget(cbRodzaj);

    cbKorekta = new QCheckBox(QStringLiteral("tylko korekty "), this);
    cbKategoria = new QComboBox(this);
    // The category id travels as item data, which is what the filter reads; the name is only
    // shown. The id in the sort keeps categories of the same name in a fixed order.
    db::SqlQuery kat(m_db, QStringLiteral("select id, name from corr_dict order by name, id"));
    kat.run();
    while (kat.next())
        cbKategoria->addItem(kat.text(QStringLiteral("name")), qint32(kat.integer(QStringLiteral("id"))));
    auto *filtrKor = new QGroupBox(QStringLiteral("Filtr korekty"), this);
    auto *fko = new QHBoxLayout(filtrKor);
    fko->addWidget(cbKorekta);
    fko->addWidget(cbKategoria);
    filtrKor->setVisible(m_u.KorektaSlownik);

    auto *filtry = new QHBoxLayout;
    filtry->addWidget(filtrDaty);
    filtry->addWidget(filtrDost, 1);
    filtry->addWidget(filtrDok);
    filtry->addWidget(filtrKor);

    gridNagl = SiatkaSurowcow(this, {QStringLiteral("Nr dokumentu"), QStringLiteral("Data wyst"), QStringLiteral("Nr dok. dost."),
                               QStringLiteral("Data dok. dost."), QStringLiteral("Płatność"), QStringLiteral("Term. płat."),
                               QStringLiteral("Kontrahent"), QStringLiteral("Kategoria korekty"), QStringLiteral("Opis")});
    // Column 7 is the correction category. It is hidden, not left out, so the column numbers used
    // in Odswiez hold with and without the dictionary. A new heading in the middle would shift
    // those numbers.
    gridNagl->setColumnHidden(7, !m_u.KorektaSlownik);
    gridNagl->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    gridPoz = SiatkaSurowcow(this, {QStringLiteral("Nazwa"), QStringLiteral("Ilość jm zakupu"), QStringLiteral("Jm zakupu"),
                              QStringLiteral("Ilość jm rozch"), QStringLiteral("Jm rozch"), QStringLiteral("Cena zakupu netto"),
                              QStringLiteral("Wart zakupu netto"), QStringLiteral("VAT %"), QStringLiteral("Wart VAT zakupu")});
    gridPoz->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bPokaz = new QPushButton(QStringLiteral("&Pokaż"), this);
    bKorCena = new QPushButton(QStringLiteral("Koryguj &cenę"), this);
    bKorIlosc = new QPushButton(QStringLiteral("Koryguj &ilość"), this);
    bEdKontrah = new QPushButton(QStringLiteral("Ed. kontrah."), this);
    bEdNrDost = new QPushButton(QStringLiteral("Ed. nr dost."), this);
    bDataZakupu = new QPushButton(QStringLiteral("Data zakupu"), this);
    // The user's rights decide which buttons appear. Whether the selected document may be changed
    // is a separate question, answered by mozna() at each click.
    bKorCena->setVisible(m_u.KorektaCeny);
    bKorIlosc->setVisible(m_u.KorektaIlosci);
    bEdKontrah->setVisible(m_u.EdycjaKontrah);
    bEdNrDost->setVisible(m_u.EdycjaNrDost);
    bDataZakupu->setVisible(m_u.EdycjaDataZakupu);
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {bPokaz, bDrukuj, bKorCena, bKorIlosc, bEdKontrah, bEdNrDost, bDataZakupu})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(filtry);
    uklad->addWidget(gridNagl, 3);
    uklad->addWidget(gridPoz, 2);
    uklad->addLayout(przyciski);

    // Default collaborators; an owner or test may replace them after construction, as the load
    // below does not use them. Pokaz and Drukuj get no default, so their buttons and the double
    // click do nothing until someone sets them. The namespace is spelled out because the member of
    // the same name hides the free function.
    WybierzDostawce = [this] { return warehouse::WybierzDostawce(this, m_db); };
    PodajWartosc = [this](const QString &t, const QString &l, Currency min, Currency max, Currency preset, Currency &v) {
        return oknoWartosci(this, t, l, min, max, preset, v);
    };
    // v goes in as the starting text and is overwritten even on cancel, so a caller must ignore it
    // when the result is false.
    PodajTekst = [this](const QString &t, const QString &l, QString &v) {
        bool ok = false;
        v = QInputDialog::getText(this, t, l, QLineEdit::Normal, v, &ok);
        return ok;
    };
    MoznaModyfikowac = [](const QDateTime &d) { return invoicing::CzyMoznaModyfikowacDokument(d); };
    // The edit starts from the supplier document's date at midnight, or from a null date when no
    // row is current.
    EdytujDate = [this](qint32 id) {
        const TNaglPZSurWiersz *n = biezacy();
        return purchases::EdytujDateWystDokZak(this, m_db, id, true, n ? n->DataFV.startOfDay() : QDateTime());
    };

    // BiezacyID() is evaluated before the list is replaced, so a filter change keeps the same
    // document selected if it still passes the filter.
    const auto odswiez = [this] { Odswiez(BiezacyID()); };
    connect(deOd, &QDateEdit::dateChanged, this, odswiez);
    connect(deDo, &QDateEdit::dateChanged, this, odswiez);
    connect(cbOkres, &QCheckBox::toggled, this, odswiez);
    connect(cbDostawca, &QCheckBox::toggled, this, odswiez);
    connect(cbRodzaj, &QComboBox::currentIndexChanged, this, odswiez);
    connect(cbKorekta, &QCheckBox::toggled, this, odswiez);
    connect(cbKategoria, &QComboBox::currentIndexChanged, this, odswiez);
    connect(bWybierz, &QPushButton::clicked, this, [this] {
        // Zero or less means nothing was chosen, and the previous supplier stays in force. A new
        // choice is remembered and shown even while the supplier box is unticked, but it narrows
        // the list only once the box is ticked.
        const qint32 k = WybierzDostawce ? WybierzDostawce() : 0;
        if (k <= 0)
            return;
        m_kontrahentID = k;
        // The supplier's heading has several lines; they are joined with commas to fit one label
        // row.
        lDostawca->setText(NaglowekDostawcy(m_db, k).replace(QLatin1Char('\n'), QStringLiteral(", ")));
        Odswiez(BiezacyID());
    });
    // This also fires on a move between columns of one row, so the lines are then read again.
    connect(gridNagl, &QTableWidget::currentCellChanged, this, [this] { pokazPozycje(); });
    connect(gridNagl, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Pokaz && BiezacyID())
            Pokaz(BiezacyID());
    });
    connect(bPokaz, &QPushButton::clicked, this, [this] {
        if (Pokaz && BiezacyID())
            Pokaz(BiezacyID());
    });
    connect(bDrukuj, &QPushButton::clicked, this, [this] {
        if (Drukuj && BiezacyID())
            Drukuj(BiezacyID());
    });
    connect(bKorCena, &QPushButton::clicked, this, &TFBrPZSur::KorygujCene);
    connect(bKorIlosc, &QPushButton::clicked, this, &TFBrPZSur::KorygujIlosc);
    connect(bEdNrDost, &QPushButton::clicked, this, &TFBrPZSur::EdytujNrDost);
    connect(bEdKontrah, &QPushButton::clicked, this, &TFBrPZSur::EdytujKontrahenta);
    connect(bDataZakupu, &QPushButton::clicked, this, &TFBrPZSur::DataZakupu);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    Odswiez();
}

// Points into m_nagl, so the result is valid only until the next Odswiez, which replaces the list.
// Code that reloads or opens a dialog in between takes a copy. Null when no row is current.
const TNaglPZSurWiersz *TFBrPZSur::biezacy() const
{
    const int w = gridNagl->currentRow();
    return w >= 0 && w < m_nagl.size() ? &m_nagl[w] : nullptr;
}

qint32 TFBrPZSur::BiezacyID() const
{
    const TNaglPZSurWiersz *n = biezacy();
    return n ? n->ID : 0;
}

// Reloads the headers and selects the document naId, or the first row when naId is 0 or no longer
// listed. With IDs 7, 9, 4 in the list, naId 9 selects row 1 and naId 5 selects row 0; an empty
// list selects nothing.
void TFBrPZSur::Odswiez(qint32 naId)
{
    TFiltrPZSur f;
    f.TylkoZaOkres = cbOkres->isChecked();
    f.Od = deOd->date();
    f.Do = deDo->date();
    // Zero stands for no supplier filter. A ticked box before any supplier was picked gives zero
    // as well, as m_kontrahentID starts at 0.
    f.KontrahentID = cbDostawca->isChecked() ? m_kontrahentID : 0;
    f.Rodzaj = TRodzajPZSur(cbRodzaj->currentIndex());
    // The category counts only with the dictionary switched on and the box ticked. An empty combo
    // has no data, which toInt() turns into 0, the same as no filter.
    f.KorektaID = m_u.KorektaSlownik && cbKorekta->isChecked() ? cbKategoria->currentData().toInt() : 0;
    f.DostepOd = m_u.DostepOd;
    m_nagl = ListaPZSur(m_db, f);
    // Filling and selecting would otherwise emit currentCellChanged and read the lines part way
    // through.
    const QSignalBlocker blokada(gridNagl);
    gridNagl->setRowCount(int(m_nagl.size()));
    int wiersz = m_nagl.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_nagl.size(); ++i) {
        const TNaglPZSurWiersz &n = m_nagl[i];
        if (n.ID == naId)
            wiersz = i;
        KomorkaSurowcow(gridNagl, i, 0, n.NrDokumentu);
        KomorkaSurowcow(gridNagl, i, 1, n.DataWyst.toString(QStringLiteral("yyyy.MM.dd")));
        KomorkaSurowcow(gridNagl, i, 2, n.NrFV);
        KomorkaSurowcow(gridNagl, i, 3, n.DataFV.toString(QStringLiteral("yyyy.MM.dd")));
        KomorkaSurowcow(gridNagl, i, 4, n.Platnosc);
        KomorkaSurowcow(gridNagl, i, 5, n.TerminPl.toString(QStringLiteral("yyyy.MM.dd")));
        KomorkaSurowcow(gridNagl, i, 6, n.Kontrahent);
        KomorkaSurowcow(gridNagl, i, 7, n.KategoriaKorekty);
        KomorkaSurowcow(gridNagl, i, 8, n.Opis);
    }
    if (wiersz >= 0)
        gridNagl->selectRow(wiersz);
    // Called directly because the blocked signal cannot do it. It is needed for an empty list too,
    // so that the lines of the former document disappear.
    pokazPozycje();
}

// Reads the lines of the current document, or empties the grid when there is none. The first line
// becomes current, so after any reload the line selected earlier is not restored.
void TFBrPZSur::pokazPozycje()
{
    m_poz = BiezacyID() ? PozycjePZSur(m_db, BiezacyID()) : QList<TPozPZSurWiersz>();
    gridPoz->setRowCount(int(m_poz.size()));
    for (int i = 0; i < m_poz.size(); ++i) {
        const TPozPZSurWiersz &p = m_poz[i];
        KomorkaSurowcow(gridPoz, i, 0, p.Nazwa);
        KomorkaSurowcow(gridPoz, i, 1, LiczbaBezZer(p.Ilosc, ",0.0000"), true);
        KomorkaSurowcow(gridPoz, i, 2, p.JmZakupu);
        KomorkaSurowcow(gridPoz, i, 3, LiczbaBezZer(p.IloscSprz, ",0.0000"), true);
        KomorkaSurowcow(gridPoz, i, 4, p.JmRozch);
        KomorkaSurowcow(gridPoz, i, 5, LiczbaBezZer(p.CenaZak, ",0.0000"), true);
        KomorkaSurowcow(gridPoz, i, 6, LiczbaBezZer(p.WartZak, ",0.0000"), true);
        KomorkaSurowcow(gridPoz, i, 7, LiczbaBezZer(p.VATProcent, "0.00") + QStringLiteral(" %"), true);
        KomorkaSurowcow(gridPoz, i, 8, LiczbaBezZer(p.VATZak, ",0.00"), true);
    }
    if (!m_poz.isEmpty())
        gridPoz->selectRow(0);
}

// The common gate of the edits: true only when a document is current, its lock bit is clear and
// its issue date still allows changes. A missing document is refused without a message. The
// caller's text and caption serve the lock refusal only; the date refusal has its own wording. The
// text is a plain UTF-8 literal, hence fromUtf8.
bool TFBrPZSur::mozna(const char *zablokowany, const QString &podpis)
{
    const TNaglPZSurWiersz *n = biezacy();
    if (!n)
        return false;
    // Stan is a set of bits, so the lock is tested with a mask and other bits do not matter.
    if (n->Stan & kStanZablokowanyPZSur) {
        prompt().message(this, Prompt::Information, podpis, QString::fromUtf8(zablokowany), Prompt::Ok);
        return false;
    }
    if (MoznaModyfikowac && !MoznaModyfikowac(n->DataWyst)) {
        prompt().message(this, Prompt::Information, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można edytować dokumentu !!!"), Prompt::Ok);
        return false;
    }
    return true;
}

// Corrects the purchase price of the line selected in the lower grid. mozna() looks at the
// document; the line needs its own check, as a document may have no lines.
void TFBrPZSur::KorygujCene()
{
    if (!mozna("Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do edycji !!!",
               QStringLiteral("Ostrzeżenie")))
        return;
    const int w = gridPoz->currentRow();
    if (w < 0 || w >= m_poz.size())
        return;
    Currency nowa;
    // The lower limit is the smallest raw step above zero, so a price of zero is refused.
    // Cancelling leaves before anything is written.
    if (!PodajWartosc || !PodajWartosc(QStringLiteral("Edycja ceny zakupu"), QStringLiteral("&Cena zakupu netto"),
                                       Currency::fromRaw(1), kMaks, m_poz[w].CenaZak, nowa))
        return;
    TKorektaPZSur k(m_db, m_log);
    // A failed price correction is reported by the result, with the reason in Blad(). The reload
    // follows in both cases.
    if (!k.KorygujCene(m_poz[w].ID, nowa))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), k.Blad(), Prompt::Ok);
    Odswiez(BiezacyID());
}

// Corrects the quantity of the selected line, given in the purchase unit and not in the issue unit
// shown beside it.
void TFBrPZSur::KorygujIlosc()
{
    if (!mozna("Nie można edytować ilości dokumentu zablokowanego do edycji !!!", QStringLiteral("Ostrzeżenie")))
        return;
    const int w = gridPoz->currentRow();
    if (w < 0 || w >= m_poz.size())
        return;
    // Created before the dialog because it also supplies the lowest quantity the dialog accepts
    // for this line.
    TKorektaPZSur k(m_db, m_log);
    Currency nowa;
    if (!PodajWartosc || !PodajWartosc(QStringLiteral("Edycja ilości zakupu"), QStringLiteral("&Ilość w jedn. miary zakupu"),
                                       k.MinimalnaIlosc(m_poz[w].ID), kMaks, m_poz[w].Ilosc, nowa))
        return;
    try {
        // Two kinds of failure are kept apart: a non-empty text is a refusal and shows as a
        // warning, an exception is an error. An empty text means the change went through.
        const QString odmowa = k.KorygujIlosc(m_poz[w].ID, nowa);
        if (!odmowa.isEmpty())
            prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), odmowa, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    Odswiez(BiezacyID());
}

// Changes the supplier's invoice number on the current document, after a confirmation.
void TFBrPZSur::EdytujNrDost()
{
    if (!BiezacyID() || !mozna("Nie można edytować dokumetu zablokowanego do edycji !!!", QStringLiteral("Uwaga!")))
        return;
    if (cbRodzaj->currentIndex() != 0) {
        prompt().message(this, Prompt::Information, QStringLiteral("Uwaga!"),
                         QStringLiteral("Edycja jest tylko możliwa dla dok. dostaw"), Prompt::Ok);
        return;
    }
    // A copy, since the pointer into m_nagl must not be relied on across the dialogs and the
    // reload. The checks above guarantee that a row is current.
    const TNaglPZSurWiersz n = *biezacy();
    QString nowy = n.NrFV;
    if (!PodajTekst || !PodajTekst(QStringLiteral("Dotyczy : ") + n.NrDokumentu, QStringLiteral("Nowy numer fak. VAT : "), nowy))
        return;
    // No is the default answer, so pressing Enter by habit does not save.
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Uwaga!"), QStringLiteral("Zapisać zmiany?"),
                                    Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
        return;
    try {
        ZmienNrFVPZSur(m_db, n.ID, nowy, m_log);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    Odswiez(n.ID);
}

// Moves the document to another supplier. The supplier is picked first and the confirmation
// follows, so cancelling at either point writes nothing.
void TFBrPZSur::EdytujKontrahenta()
{
    if (!BiezacyID() || !mozna("Nie można edytować dokumetu zablokowanego do edycji !!!", QStringLiteral("Uwaga!")))
        return;
    const TNaglPZSurWiersz n = *biezacy();
    const qint32 k = WybierzDostawce ? WybierzDostawce() : 0;
    // Picking the supplier the document already has ends here, without a question or a write.
    if (k <= 0 || k == n.KontrahentID)
        return;
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Uwaga!"),
                                    QStringLiteral("Zmienić kontrahenta na dokumencie ?"), Prompt::Yes | Prompt::No,
                                    Prompt::No) != Prompt::Yes)
        return;
    try {
        ZmienDostawcePZSur(m_db, n.ID, k, m_log);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // Reloads by the saved ID. If the document no longer passes the supplier filter after the
    // change, the first row is selected instead.
    Odswiez(n.ID);
}

// Leaves both the dialog and the write to EdytujDate, and reloads only when it reports a change.
void TFBrPZSur::DataZakupu()
{
    if (!BiezacyID() || !mozna("Nie można edytować dokumetu zablokowanego do edycji !!!", QStringLiteral("Uwaga!")))
        return;
    // The ID is taken before the dialog, so the reload returns to the edited document.
    const qint32 id = BiezacyID();
    if (EdytujDate && EdytujDate(id))
        Odswiez(id);
}

} // namespace vask::warehouse
