/*
 * Builds three list windows and one small edit dialog around logic objects that do the reading and
 * changing. Each list follows the same cycle: a button passes the current row to m_dm, which
 * answers with a row number or a success flag, and Odswiez then rebuilds the grid with a row
 * selected. TFNrRejSlownik::Odswiez also rereads the data, while the other two only paint what
 * m_dm already holds, so there the reading must come first. The constructors connect signals after
 * the initial choices are set and fill the grid last.
 */
#include "fleet/ui/flistarejsamoch.h"

#include "fleet/ui/flotawidgets.h"
#include "devices/cards/bcodereasubject.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fleet {

namespace {

// Closes the window that the user sees. A widget that is its own window, or has no parent, closes
// itself; one embedded in a host closes the parent, since closing only the widget would leave the
// host open and empty.
void zamknijOkno(QWidget *w)
{
    if (w->window() == w || !w->parentWidget())
        w->close();
    else
        w->parentWidget()->close();
}

} // namespace

TFNrRejSlownikEdit::TFNrRejSlownikEdit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Numer rejestracyjny"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Nieunikalny numer rejestracyjny"), this));
    eNrRej = new TNrRejEdit(false, this);
    // The limit holds for typed characters and for text given through SetNrRej, which is cut at
    // 120.
    eNrRej->setMaxLength(120);
    v->addWidget(eNrRej);
    v->addLayout(PrzyciskiOkAnuluj(this, QStringLiteral("&Zatwierdź")));
}

QString TFNrRejSlownikEdit::NrRej() const
{
    return eNrRej->text();
}

void TFNrRejSlownikEdit::SetNrRej(const QString &nr)
{
    eNrRej->setText(nr);
}

TFNrRejSlownik::TFNrRejSlownik(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_dm(std::move(db))
{
    setWindowTitle(QStringLiteral("Nieunikalne numery rejestracyjne"));
    auto *v = new QVBoxLayout(this);
    auto *gf = new QGroupBox(QStringLiteral("&Filtr"), this);
    auto *fl = new QHBoxLayout(gf);
    rbAktywne = new QRadioButton(QStringLiteral("Aktywne"), gf);
    rbUsuniete = new QRadioButton(QStringLiteral("Usunięte"), gf);
    // Set before toggled is connected below, so it triggers no reload; the first read comes from
    // the Odswiez() that ends the constructor.
    rbAktywne->setChecked(true);
    fl->addWidget(rbAktywne);
    fl->addWidget(rbUsuniete);
    v->addWidget(gf);
    auto *s = new QHBoxLayout;
    eSzukaj = new QLineEdit(this);
    auto *ls = new QLabel(QStringLiteral("&Szukaj"), this);
    ls->setBuddy(eSzukaj);
    s->addWidget(ls);
    s->addWidget(eSzukaj);
    v->addLayout(s);
    auto *lg = new QLabel(QStringLiteral("&Nieunikalne numery rejestracyjne"), this);
    v->addWidget(lg);
    grid = UtworzSiatke(this);
    lg->setBuddy(grid);
    v->addWidget(grid, 1);
    auto *l = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bPrzywroc = new QPushButton(QStringLiteral("&Przywróć"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bDodaj, bEdytuj, bUsun, bPrzywroc})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(bZamknij);
    v->addLayout(l);
    m_dm.okno = this;
    // One connection is enough for the pair: the buttons exclude each other, so a change either
    // way toggles rbAktywne exactly once. Connecting both would read the list twice.
    connect(rbAktywne, &QRadioButton::toggled, this, [this](bool on) { m_dm.Aktywne = on; Odswiez(); });
    SzukajWSiatce(eSzukaj, grid, [this](const QString &t) { return m_dm.Szukaj(t); });
    // Shared by adding and editing. The row is taken before the dialog opens and used again after
    // it. Editing needs a current row, while adding also works on an empty list, where w is -1.
    auto edytuj = [this](bool nowy) {
        const int w = BiezacyWiersz(grid);
        if (!nowy && w < 0)
            return;
        TFNrRejSlownikEdit d(this);
        if (!nowy)
            d.SetNrRej(m_dm.Wiersze()[w].Nazwa);
        if (d.exec() != QDialog::Accepted)
            return;
        const int z = nowy ? m_dm.Dodaj(d.NrRej()) : m_dm.Edytuj(w, d.NrRej());
        // A negative result means there is no row to show, so the grid and its selection stay as
        // they are.
        if (z >= 0)
            Odswiez(z);
    };
    connect(bDodaj, &QPushButton::clicked, this, [edytuj] { edytuj(true); });
    connect(bEdytuj, &QPushButton::clicked, this, [edytuj] { edytuj(false); });
    // One handler does for both buttons because Odswiez shows just the one that fits the current
    // mode.
    for (QPushButton *b : {bUsun, bPrzywroc})
        connect(b, &QPushButton::clicked, this, [this] {
            const int w = BiezacyWiersz(grid);
            if (m_dm.UsunPrzywroc(w))
                Odswiez(w);
        });
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    m_dm.PrzygotujCeche();
    resize(420, 460);
    Odswiez();
}

// Rereads the list on each call, so callers need only change m_dm first. 'biezacy' is a row in the
// new list, not an id.
void TFNrRejSlownik::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QList<QStringList> w;
    for (const TSlownikWiersz &r : m_dm.Wiersze())
        w << QStringList{r.Nazwa};
    WypelnijSiatke(grid, {QStringLiteral("Nr rejestracyjny")}, w, biezacy);
    bDodaj->setVisible(m_dm.Aktywne);
    bEdytuj->setVisible(m_dm.Aktywne);
    bUsun->setVisible(m_dm.Aktywne);
    bPrzywroc->setVisible(!m_dm.Aktywne);
    // These act on a row, so they are disabled when the list is empty; bDodaj stays enabled so
    // that a first entry can be made.
    bEdytuj->setEnabled(!w.isEmpty());
    bUsun->setEnabled(!w.isEmpty());
    bPrzywroc->setEnabled(!w.isEmpty());
}

// The connection is copied, not moved, into both members: m_dm works with its own copy and m_db is
// kept for opening the dictionary later.
TFListaRejSamoch::TFListaRejSamoch(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : QWidget(parent), m_db(db), m_dm(db, u)
{
    setWindowTitle(QStringLiteral("Lista Numerów Rejestracyjnych "));
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *ga = new QGroupBox(this);
    auto *al = new QHBoxLayout(ga);
    rbAktywni = new QRadioButton(QStringLiteral("Aktywn&i"), ga);
    rbUsunieci = new QRadioButton(QStringLiteral("Usunię&ci"), ga);
    rbAktywni->setChecked(true);
    al->addWidget(rbAktywni);
    al->addWidget(rbUsunieci);
    gora->addWidget(ga);
    auto *lsort = new QLabel(QStringLiteral("Sortuj w&g."), this);
    cbSortuj = new QComboBox(this);
    cbSortuj->addItems({QStringLiteral("Nr rej."), QStringLiteral("Nazwa skr."), QStringLiteral("Nazwa  pełna"), QStringLiteral("NIP")});
    lsort->setBuddy(cbSortuj);
    gora->addWidget(lsort);
    gora->addWidget(cbSortuj);
    auto *lsz = new QLabel(QStringLiteral("&Szukaj : "), this);
    eSzukaj = new QLineEdit(this);
    lsz->setBuddy(eSzukaj);
    gora->addWidget(lsz);
    gora->addWidget(eSzukaj, 1);
    v->addLayout(gora);
    grid = UtworzSiatke(this);
    v->addWidget(grid, 1);
    auto *l = new QHBoxLayout;
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bPrzywroc = new QPushButton(QStringLiteral("&Przywróć"), this);
    bNieunikalne = new QPushButton(QStringLiteral("Nieunikalne"), this);
    bNieunikalne->setToolTip(QStringLiteral("Słownik nieunikalnych nr rejestracyjnych"));
    // The dictionary only for holders of its right.
    bNieunikalne->setVisible(u.NieunikalneNrRej);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    l->addWidget(bUsun);
    l->addWidget(bPrzywroc);
    l->addWidget(bNieunikalne);
    l->addStretch();
    l->addWidget(bZamknij);
    v->addLayout(l);
    m_dm.okno = this;
    // Handles a change of filter or order. Row numbers lose their meaning after the reread, so the
    // current row is remembered by its two ids and looked up again.
    auto zmiana = [this] {
        const int w = BiezacyWiersz(grid);
        // A copy, because Odczytaj below replaces the rows. With no current row, a default
        // TRejWiersz stands in for the lookup.
        const TRejWiersz biezacy = w >= 0 ? m_dm.Wiersze()[w] : TRejWiersz{};
        m_dm.Aktywni = rbAktywni->isChecked();
        // The combo index is cast straight to the enum, so the order of the items added above must
        // match the order of Sortuj.
        m_dm.sortuj = TdmListaRejSamoch::Sortuj(cbSortuj->currentIndex());
        // Clearing the box would otherwise emit textChanged and run the search against the old
        // rows while the filter and order have already changed.
        eSzukaj->blockSignals(true);
        eSzukaj->clear();
        eSzukaj->blockSignals(false);
        m_dm.Odczytaj();
        // If Wiersz gives a negative number, WypelnijSiatke raises it to 0 and the first row is
        // selected.
        Odswiez(m_dm.Wiersz(biezacy.AutoID, biezacy.KodKreskID));
    };
    // zmiana takes no parameters; Qt drops the bool and the int that the two signals carry.
    connect(rbAktywni, &QRadioButton::toggled, this, zmiana);
    connect(cbSortuj, &QComboBox::currentIndexChanged, this, zmiana);
    SzukajWSiatce(eSzukaj, grid, [this](const QString &t) { return m_dm.Szukaj(t); });
    connect(bUsun, &QPushButton::clicked, this, [this] {
        const int w = m_dm.Usun(BiezacyWiersz(grid));
        // The second test covers removal of the last row: no row is left to return, yet the grid
        // must still be redrawn to become empty. A negative result with rows present leaves the
        // grid alone.
        if (w >= 0 || m_dm.Wiersze().isEmpty())
            Odswiez(w);
    });
    connect(bPrzywroc, &QPushButton::clicked, this, [this] {
        const int w = m_dm.Przywroc(BiezacyWiersz(grid));
        if (w >= 0 || m_dm.Wiersze().isEmpty())
            Odswiez(w);
    });
    connect(bNieunikalne, &QPushButton::clicked, this, [this] {
        TFNrRejSlownik d(m_db, this);
        d.exec();
    });
    connect(bZamknij, &QPushButton::clicked, this, [this] { zamknijOkno(this); });
    resize(960, 560);
    // Must precede Odswiez, which paints the rows in memory and reads nothing itself.
    m_dm.Odczytaj();
    Odswiez(0);
}

// Works only from what m_dm holds. This lets the remove and restore handlers repaint with the row
// number they were just given.
void TFListaRejSamoch::Odswiez(int biezacy)
{
    QList<QStringList> w;
    for (const TRejWiersz &r : m_dm.Wiersze())
        w << m_dm.Kolumny(r);
    WypelnijSiatke(grid, m_dm.Naglowki(), w, biezacy);
    bUsun->setVisible(m_dm.Aktywni);
    bPrzywroc->setVisible(!m_dm.Aktywni);
}

// The list of cards is read and written through the two callbacks, so the window does not know
// where it is kept. The owner, the text prompt and the scanner are all in place before Otworz is
// called and the first rows are painted.
TBOKartyNaSprzedaz::TBOKartyNaSprzedaz(QSqlDatabase db, std::function<QString()> czytaj,
                                       std::function<void(const QString &)> zapisz, QWidget *parent)
    : QWidget(parent), m_dm(std::move(db), std::move(czytaj), std::move(zapisz))
{
    setWindowTitle(QStringLiteral("Karty BO do tankowania \"na sprzedaż\""));
    auto *v = new QVBoxLayout(this);
    grid = UtworzSiatke(this);
    v->addWidget(grid, 1);
    auto *l = new QHBoxLayout;
    bNowa = new QPushButton(QStringLiteral("&Nowa"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bNowa, bEdycja, bUsun})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(bZamknij);
    v->addLayout(l);
    m_dm.okno = this;
    // Lets the logic ask for a text without knowing about widgets; a cancelled prompt comes back
    // as nullopt, distinct from an empty text.
    m_dm.zapytaj = PoleTekstowe(this);
    connect(bNowa, &QPushButton::clicked, this, [this] { if (const int w = m_dm.Nowa(); w >= 0) Odswiez(w); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { if (const int w = m_dm.Edycja(BiezacyWiersz(grid)); w >= 0) Odswiez(w); });
    connect(bUsun, &QPushButton::clicked, this, [this] {
        const int w = BiezacyWiersz(grid);
        if (m_dm.Usun(w))
            Odswiez(w);
    });
    connect(bZamknij, &QPushButton::clicked, this, [this] { zamknijOkno(this); });
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    // Answers by the window's own state, so several open windows with a scanner can each tell
    // whether they are the one in use.
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        // Set before the lookup, so it holds for each code delivered here, including one for which
        // Zeskanowany gives no row.
        anuluj = true;
        if (const int w = m_dm.Zeskanowany(kod); w >= 0)
            Odswiez(w);
    };
    resize(420, 460);
    m_dm.Otworz();
    Odswiez(0);
}

// Defaulted here, where TBarCodeNotifier is a complete type, so that unique_ptr can delete it.
TBOKartyNaSprzedaz::~TBOKartyNaSprzedaz() = default;

// Paints the codes in the order in which m_dm gives them, so a grid row is also the index that
// Edycja and Usun receive.
void TBOKartyNaSprzedaz::Odswiez(int biezacy)
{
    QList<QStringList> w;
    for (const QString &k : m_dm.Kody())
        w << QStringList{k};
    WypelnijSiatke(grid, {QStringLiteral("Kod")}, w, biezacy);
    bEdycja->setEnabled(!w.isEmpty());
    bUsun->setEnabled(!w.isEmpty());
}

} // namespace vask::fleet
