/*
 * Corrects raw-material stock by collecting receipts and issues in an engine object and saving
 * them together on confirmation. The user picks a material in the upper list and enters the
 * quantity there should be; the sign of the difference decides whether a receipt or an issue is
 * recorded, and a receipt also passes through the line editor for unit, price and value. A
 * material that already has a line is sent to the editing of that line. The lower grids are
 * redrawn from the engine after changes, and their row numbers serve as indexes into its lists.
 */
#include "warehouse/rawmaterials/ui/fkorstansur.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "warehouse/rawmaterials/ui/fdostsuredit.h"
#include "warehouse/rawmaterials/ui/listasurowcow.h"
#include "warehouse/rawmaterials/ui/siatka.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"

#include <QComboBox>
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

const QString kFormat = QStringLiteral(",0.0000");

QLabel *etykietaPola(const QString &tekst, QWidget *pole, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setBuddy(pole);
    return l;
}

} // namespace

TfKorStanSur::TfKorStanSur(std::unique_ptr<TKorStanSur> korekta, QSqlDatabase db, bool korektaSlownik,
                           QWidget *parent)
    : QWidget(parent), m_korekta(std::move(korekta)), m_db(std::move(db)), m_korektaSlownik(korektaSlownik)
{
    setWindowTitle(QStringLiteral("Korekty magazynowe  surowców"));
    setAttribute(Qt::WA_DeleteOnClose);

    drzewo = new goods::TfrmPozTowTree(this);
    drzewo->SetSession(m_db);
    eSzukaj = new QLineEdit(this);
    cbSort = new QComboBox(this);
    cbSort->addItems({QStringLiteral("wg nazwy"), QStringLiteral("wg indeksu")});
    gridSurowce = SiatkaSurowcow(this, {QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy"), QStringLiteral("Ilość"),
                                        QStringLiteral("Jedn. miary")});
    auto *szukanie = new QHBoxLayout;
    szukanie->addWidget(etykietaPola(QStringLiteral("&Szukaj"), eSzukaj, this));
    szukanie->addWidget(eSzukaj, 1);
    szukanie->addWidget(cbSort);
    auto *lista = new QVBoxLayout;
    lista->addLayout(szukanie);
    lista->addWidget(gridSurowce, 1);
    auto *gora = new QHBoxLayout;
    gora->addWidget(drzewo, 1);
    gora->addLayout(lista, 3);

    // The correction dictionary has to be loaded before the panels are built, because each panel
    // fills its combo box from it.
    m_slownik = SlownikKorektSur(m_db);
    // Builds one of the two lower panels and hands the created grid, combo box and description
    // field back through the reference parameters, which are the window's members. The buttons
    // arrive without a parent and get the group box as their owner here.
    const auto panel = [this](const QString &tytul, QTableWidget *&grid, const QStringList &kolumny,
                              QComboBox *&kor, QLineEdit *&opis, const QString &opisTekst,
                              const QList<QPushButton *> &przyciski) {
        auto *p = new QGroupBox(tytul, this);
        auto *v = new QVBoxLayout(p);
        grid = SiatkaSurowcow(p, kolumny);
        v->addWidget(grid, 1);
        auto *h = new QHBoxLayout;
        for (QPushButton *b : przyciski) {
            b->setParent(p);
            h->addWidget(b);
        }
        h->addStretch(1);
        v->addLayout(h);
        kor = new QComboBox(p);
        for (const TKorektaSur &k : m_slownik)
            kor->addItem(k.Nazwa, k.ID);
        auto *hk = new QHBoxLayout;
        hk->addWidget(etykietaPola(QStringLiteral("Korekta"), kor, p));
        hk->addWidget(kor, 1);
        auto *panelKorekty = new QWidget(p);
        // The label and the combo box move into this helper widget with the layout, so one
        // setVisible() call hides both when the dictionary is not in use.
        panelKorekty->setLayout(hk);
        hk->setContentsMargins(0, 0, 0, 0);
        panelKorekty->setVisible(m_korektaSlownik);
        v->addWidget(panelKorekty);
        opis = new QLineEdit(p);
        auto *ho = new QHBoxLayout;
        ho->addWidget(etykietaPola(opisTekst, opis, p));
        ho->addWidget(opis, 1);
        v->addLayout(ho);
        return p;
    };
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"));
    bPrzychEdytuj = new QPushButton(QStringLiteral("&Edytuj"));
    bUsun = new QPushButton(QStringLiteral("&Usuń"));
    bDodajRozch = new QPushButton(QStringLiteral("D&odaj"));
    bRozchEdytuj = new QPushButton(QStringLiteral("Ed&ytuj"));
    bRozchUsun = new QPushButton(QStringLiteral("U&suń"));
    m_panelPrzych = panel(QStringLiteral("Przychody"), gridPrzych,
                          {QStringLiteral("Nazwa"), QStringLiteral("Ilość"), QStringLiteral("jedn. miary"),
                           QStringLiteral("Cena jedn."), QStringLiteral("Zakup netto")},
                          cbKorektaPrzych, eOpisPrzych, QStringLiteral("&Opis"), {bDodaj, bPrzychEdytuj, bUsun});
    m_panelRozch = panel(QStringLiteral("Rozchody"), gridRozch,
                         {QStringLiteral("Nazwa"), QStringLiteral("Ilość"), QStringLiteral("jedn. miary")},
                         cbKorektaRozch, eOpisRozch, QStringLiteral("O&pis"), {bDodajRozch, bRozchEdytuj, bRozchUsun});
    auto *dol = new QHBoxLayout;
    // The receipts take six tenths of the lower area, the issues the rest.
    m_panelPrzych->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_panelRozch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Ignored width hints leave the split to the stretch factors alone, however wide the grids'
    // contents are: about 1000 pixels divide into roughly 600 and 400.
    dol->addWidget(m_panelPrzych, 6);
    dol->addWidget(m_panelRozch, 4);

    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);

    auto *v = new QVBoxLayout(this);
    v->addLayout(gora, 1);
    v->addLayout(dol, 1);
    v->addLayout(przyciski);

    connect(drzewo, &goods::TfrmPozTowTree::SelectionChanged, this, &TfKorStanSur::OdswiezListe);
    connect(cbSort, &QComboBox::currentIndexChanged, this, &TfKorStanSur::OdswiezListe);
    // Only typing starts the search, and it works on the rows already loaded instead of querying
    // the database again.
    connect(eSzukaj, &QLineEdit::textEdited, this, &TfKorStanSur::szukaj);
    connect(gridSurowce, &QTableWidget::cellDoubleClicked, this, &TfKorStanSur::Dodaj);
    connect(gridSurowce, &QTableWidget::activated, this, &TfKorStanSur::Dodaj);
    connect(gridPrzych, &QTableWidget::cellDoubleClicked, this, &TfKorStanSur::EdytujPrzychod);
    connect(gridPrzych, &QTableWidget::activated, this, &TfKorStanSur::EdytujPrzychod);
    connect(gridRozch, &QTableWidget::cellDoubleClicked, this, &TfKorStanSur::EdytujRozchod);
    connect(gridRozch, &QTableWidget::activated, this, &TfKorStanSur::EdytujRozchod);
    connect(bDodaj, &QPushButton::clicked, this, &TfKorStanSur::Dodaj);
    connect(bDodajRozch, &QPushButton::clicked, this, &TfKorStanSur::Dodaj);
    connect(bPrzychEdytuj, &QPushButton::clicked, this, &TfKorStanSur::EdytujPrzychod);
    connect(bRozchEdytuj, &QPushButton::clicked, this, &TfKorStanSur::EdytujRozchod);
    connect(bUsun, &QPushButton::clicked, this, &TfKorStanSur::UsunPrzychod);
    connect(bRozchUsun, &QPushButton::clicked, this, &TfKorStanSur::UsunRozchod);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfKorStanSur::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QWidget::close);

    resize(1000, 700);
    drzewo->Open();
    OdswiezListe();
    pokazListy();
}

TfKorStanSur::~TfKorStanSur() = default;

int TfKorStanSur::pokaz(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

void TfKorStanSur::OdswiezListe()
{
    // The selected material is remembered by ID, since the pointer refers to an element of the
    // list that is about to be replaced. With nothing selected the ID is 0.
    const TSurowiecStanu *s = wybrany();
    const qint32 byl = s ? s->PozTowID : 0;
    m_surowce = ListaSurowcowKorekty(m_db, cbSort->currentIndex(), drzewo->GetDzialID(), drzewo->GetGrupaID());
    PokazSurowceStanu(gridSurowce, m_surowce, byl, true);
}

void TfKorStanSur::szukaj(const QString &t)
{
    SzukajSurowca(gridSurowce, m_surowce, cbSort->currentIndex() == 1, t);
}

// Gives a pointer into m_surowce, or null when no valid row is current. It is good only until the
// list is loaded again, so it should not be kept across a reload.
const TSurowiecStanu *TfKorStanSur::wybrany() const
{
    const int w = gridSurowce->currentRow();
    return w >= 0 && w < m_surowce.size() ? &m_surowce[w] : nullptr;
}

// Asks for the target quantity, with jest as the present stock and maByc as the starting proposal.
// The signed difference goes into roznica only on acceptance; after a cancel the caller's variable
// is untouched.
bool TfKorStanSur::ilosc(const QString &nazwa, const QString &jm, Currency jest, Currency maByc, int typ,
                         Currency &roznica)
{
    TfKorStMagEdIlosc d(this);
    d.Ustaw(nazwa, jm, jest, maByc, TTypOknaKorStMagEdIlosc(typ));
    if (pokaz(d) != QDialog::Accepted)
        return false;
    roznica = d.Ilosc();
    return true;
}

// Runs the line editor for a receipt whose quantity is already settled. With preset, meant for a
// new line, the unit and price are looked up and the cena passed in is overwritten; without it,
// the price and value given by the caller are shown. Returns false on cancel, before the engine
// has been touched.
bool TfKorStanSur::przychod(qint32 pozTowID, Currency ilosc, std::optional<Currency> cena, Currency wartosc,
                            bool preset)
{
    const TDaneSurowca karta = DaneSurowca(m_db, pozTowID);
    TfDostSurEdit e(m_db, this);
    e.setWindowTitle(QStringLiteral("Przychód"));
    e.SetNazwa(karta.Nazwa);
    qint32 jm = karta.JednSprzedID;
    if (preset) {
        const TPresetPrzychoduSur p = PresetPrzychoduSur(m_db, pozTowID, karta.JednSprzedID);
        jm = p.JMSID;
        cena = p.CenaZakNetto;
    }
    // The same unit is used twice: first to load the units that belong to it, then to select it
    // among them.
    e.SetJMSID(jm);
    e.SetJMZID(jm);
    e.SetIlosc(ilosc);
    // The quantity is the counted difference.
    e.SetIloscReadOnly(true);
    if (cena)
        e.SetCenaZakNetto(*cena);
    // The editor's setters do not recompute: a preset price brings its value.
    if (preset && cena)
        wartosc = PoZmianie({ilosc, *cena, Currency()}, TPolePozSur::Cena).Wartosc;
    e.SetWartZakNetto(wartosc);
    if (pokaz(e) != QDialog::Accepted)
        return false;
    m_korekta->DodajPrzychod(karta, ilosc,
                             {e.JMZID(), e.JMZNazwa(), Currency::fromInt(e.Wsp()), e.CenaZakNetto(), e.WartZakNetto(),
                              e.JMSID()});
    return true;
}

void TfKorStanSur::Dodaj()
{
    const TSurowiecStanu *s = wybrany();
    if (!s)
        return;
    // Copied because the dialogs below run their own event loops, and a reload of the list would
    // leave the pointer dangling.
    const TSurowiecStanu r = *s;
    // Asks the engine first, so that a material already on one of the lists has its line edited
    // and does not go through the entry of a new one.
    switch (m_korekta->CoDodac(r.PozTowID)) {
    case TDodanieSur::EdycjaRozchodu:
        edytujRozchod(m_korekta->RozchodSurowca(r.PozTowID));
        return;
    case TDodanieSur::EdycjaPrzychodu:
        edytujPrzychod(m_korekta->PrzychodSurowca(r.PozTowID));
        return;
    case TDodanieSur::Nowy:
        break;
    }
    Currency d;
    if (!ilosc(r.Nazwa, r.JMNazwa, r.Ilosc, r.Ilosc, int(TTypOknaKorStMagEdIlosc::ttoPrzychodRozchod), d))
        return;
    // A difference of 2 becomes a receipt of 2, and a difference of -3 becomes an issue of 3,
    // since issues are stored as positive quantities. Zero records nothing.
    if (d > Currency())
        przychod(r.PozTowID, d, std::nullopt, Currency(), true);
    else if (d < Currency())
        m_korekta->DodajRozchod({r.PozTowID, r.Nazwa, Currency() - d, r.JMID, r.JMNazwa});
    pokazListy();
}

void TfKorStanSur::EdytujPrzychod()
{
    edytujPrzychod(gridPrzych->currentRow());
}

void TfKorStanSur::EdytujRozchod()
{
    edytujRozchod(gridRozch->currentRow());
}

// A row edited works on its own raw material, whatever the upper list shows.
void TfKorStanSur::edytujPrzychod(int wiersz)
{
    // The check covers both a grid without a current row and an index coming from Dodaj().
    if (wiersz < 0 || wiersz >= m_korekta->vtPrzych().size())
        return;
    // Dodaj() can lead here from the upper list, so the edited row is selected to show which line
    // is meant.
    gridPrzych->selectRow(wiersz);
    const TPrzychodSur r = m_korekta->vtPrzych()[wiersz];
    // The stock is read from the database and not from the list, which may be filtered. The dialog
    // then opens with stock plus receipt: 10 in stock and a receipt of 4 propose 14.
    const Currency stan = StanSurowca(m_db, r.PozTowID);
    QString jm = r.JMNazwa;
    // The line may hold another unit chosen in the editor, so the stock unit's name is taken from
    // the upper list if the material is there. Otherwise the line's own name stays.
    for (const TSurowiecStanu &s : m_surowce)
        if (s.PozTowID == r.PozTowID)
            jm = s.JMNazwa;
    Currency q;
    if (!ilosc(r.PozTowNazwa, jm, stan, stan + r.Ilosc, int(TTypOknaKorStMagEdIlosc::ttoPrzychod), q))
        return;
    przychod(r.PozTowID, q, r.CJZNetto, r.WartZak, false);
    pokazListy();
}

void TfKorStanSur::edytujRozchod(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_korekta->vtRozch().size())
        return;
    gridRozch->selectRow(wiersz);
    const TRozchodSur r = m_korekta->vtRozch()[wiersz];
    const Currency stan = StanSurowca(m_db, r.PozTowID);
    Currency q;
    // Mirrors the receipt: 10 in stock and an issue of 3 propose 7. The difference comes back
    // negative, so it is negated below before it is stored.
    if (!ilosc(r.PozTowNazwa, r.JMNazwa, stan, stan - r.Ilosc, int(TTypOknaKorStMagEdIlosc::ttORozchod), q))
        return;
    m_korekta->DodajRozchod({r.PozTowID, r.PozTowNazwa, Currency() - q, r.JMID, r.JMNazwa});
    pokazListy();
}

void TfKorStanSur::UsunPrzychod()
{
    const int w = gridPrzych->currentRow();
    if (w >= 0 && w < m_korekta->vtPrzych().size()) {
        m_korekta->UsunPrzychod(w);
        pokazListy();
    }
}

void TfKorStanSur::UsunRozchod()
{
    const int w = gridRozch->currentRow();
    if (w >= 0 && w < m_korekta->vtRozch().size()) {
        m_korekta->UsunRozchod(w);
        pokazListy();
    }
}

// Gives an empty correction when the dictionary is switched off, even though the hidden combo box
// is filled and has a selection. Otherwise the combo index is used directly, as both follow the
// order of m_slownik.
TKorektaSur TfKorStanSur::korekta(const QComboBox *cb) const
{
    if (!m_korektaSlownik || cb->currentIndex() < 0 || cb->currentIndex() >= m_slownik.size())
        return {};
    return m_slownik[cb->currentIndex()];
}

// Saves the receipts and the issues as two separate steps; a failure of the first does not stop
// the second. The error text is shown right after each step, because both report through the same
// Blad().
void TfKorStanSur::Zatwierdz()
{
    const bool przychody = m_korekta->ZapiszPrzychody(eOpisPrzych->text().trimmed(), korekta(cbKorektaPrzych));
    if (!przychody)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_korekta->Blad(), Prompt::Ok);
    const bool rozchody = m_korekta->ZapiszRozchody(eOpisRozch->text().trimmed(), korekta(cbKorektaRozch));
    if (!rozchody) {
        // A shortage of raw materials is shown as a warning, other failures as errors; either way
        // the window stays open.
        if (m_korekta->BrakSurowcow())
            prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_korekta->Blad(), Prompt::Ok);
        else
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_korekta->Blad(), Prompt::Ok);
    }
    if (przychody && rozchody) {
        close();
        return;
    }
    // One half may have been saved and changed the stock, so the upper list is loaded again and
    // the lower ones show what the engine holds now.
    OdswiezListe();
    pokazListy();
}

// Rebuilds both grids in the order of the engine's lists. Editing and removing use the row number
// as an index into those lists, so this has to run after each change to them.
void TfKorStanSur::pokazListy()
{
    const auto &p = m_korekta->vtPrzych();
    gridPrzych->setRowCount(int(p.size()));
    for (int w = 0; w < p.size(); ++w) {
        KomorkaSurowcow(gridPrzych, w, 0, p[w].PozTowNazwa);
        KomorkaSurowcow(gridPrzych, w, 1, numtext::formatCurrency(p[w].Ilosc, kFormat), true);
        KomorkaSurowcow(gridPrzych, w, 2, p[w].JMNazwa);
        KomorkaSurowcow(gridPrzych, w, 3, numtext::formatCurrency(p[w].CJZNetto, kFormat), true);
        KomorkaSurowcow(gridPrzych, w, 4, numtext::formatCurrency(p[w].WartZak, kFormat), true);
    }
    const auto &r = m_korekta->vtRozch();
    gridRozch->setRowCount(int(r.size()));
    for (int w = 0; w < r.size(); ++w) {
        KomorkaSurowcow(gridRozch, w, 0, r[w].PozTowNazwa);
        KomorkaSurowcow(gridRozch, w, 1, numtext::formatCurrency(r[w].Ilosc, kFormat), true);
        KomorkaSurowcow(gridRozch, w, 2, r[w].JMNazwa);
    }
    gridPrzych->resizeColumnsToContents();
    gridRozch->resizeColumnsToContents();
}

} // namespace vask::warehouse
