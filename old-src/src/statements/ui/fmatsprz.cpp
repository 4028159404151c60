/*
 * Runs the options window of a goods issue statement: it gathers the user's choices, restores and
 * stores them, and sends the report to the screen, the printer or a spreadsheet. Database, rights,
 * station flags, settings storage and pickers reach the window through TSrodowiskoMatSprz, which
 * SrodowiskoProgramuMatSprz fills from the program's globals. Wybory reads the controls into one
 * structure and UstawWybory writes most of it back; the three output commands meet in wyjscie,
 * which checks, collects, runs and then saves. The constructor's order matters: lists first, then
 * stored choices, then the station and rights limits that may clear some of them.
 */
#include "statements/ui/fmatsprz.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/configfile.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "goods/pickers/ui/fwyborpt.h"
#include "seams/reports/okresraportu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::statements {

namespace {

// The reading and writing functions below share this section and value name; changing either one
// makes choices already stored unreachable.
const QString kSekcja = QStringLiteral("Ustawienia");
const QString kWartosc = QStringLiteral("MatSprz");

// A null key means the text has no translation and is used as given, as for "MM-". The box is not
// put into any layout; the caller has to add it.
QCheckBox *pole(const char *klucz, const QString &domyslny, QWidget *rodzic)
{
    return new QCheckBox(klucz ? NapisMatSprz(klucz, domyslny) : domyslny, rodzic);
}

// A radio group of the items' texts; the first item chosen.
QButtonGroup *radio(QGroupBox *grupa, QRadioButton **przyciski, const QStringList &teksty, int kolumn = 1)
{
    // Button ids equal the positions of the texts, and indeks, kryterium and Wybory rely on those
    // numbers. The caller's array must have room for every text, and the list must not be empty
    // because the first button is checked unconditionally.
    auto *g = new QButtonGroup(grupa);
    auto *l = new QGridLayout(grupa);
    // Rounds up so that a partly filled last column still fits, and the buttons then run down each
    // column. With 11 texts in 2 columns there are (11 + 1) / 2 = 6 rows, and item 7 lands in row
    // 1, column 1.
    const int wierszy = int((teksty.size() + kolumn - 1) / kolumn);
    for (int i = 0; i < teksty.size(); ++i) {
        przyciski[i] = new QRadioButton(teksty[i], grupa);
        g->addButton(przyciski[i], i);
        l->addWidget(przyciski[i], i % wierszy, i / wierszy);
    }
    przyciski[0]->setChecked(true);
    return g;
}

// An index without a button, such as one from old settings, leaves the present choice alone.
// Checking by code does not emit idClicked, so the caller must refresh the dependent controls
// itself.
void wybierz(QButtonGroup *g, int i)
{
    if (QAbstractButton *b = g->button(i))
        b->setChecked(true);
}

// The list's current row after a stored id: the id's row when listed, else as it was.
qint32 pozycja(const QList<TPozycjaListyMatSprz> &lista, qint32 biezacy, qint32 zapisany)
{
    // With ids 3 and 7 listed and 3 current, a stored 7 gives 7, while a stored 9 that is no
    // longer listed gives 3.
    for (const TPozycjaListyMatSprz &p : lista)
        if (p.ID == zapisany)
            return zapisany;
    return biezacy;
}

// 0 marks an empty list.
qint32 pierwszy(const QList<TPozycjaListyMatSprz> &lista)
{
    return lista.isEmpty() ? 0 : lista.first().ID;
}

} // namespace

// Wraps the goods picker in a function that holds its own copy of the connection. The ids and
// names are parallel lists: they go in as the present selection and are replaced only when the
// user accepts.
std::function<bool(QWidget *, QList<qint32> *, QList<QString> *)> WyborTowarowMatSprz(const QSqlDatabase &db)
{
    return [db](QWidget *parent, QList<qint32> *ids, QList<QString> *nazwy) {
        // Declared before the picker, which works on it through a pointer, so it is destroyed
        // after the picker.
        goods::TWybraneTowary tabela;
        // The ids set the length; a missing name becomes an empty text instead of an out-of-range
        // access.
        for (int i = 0; i < ids->size(); ++i)
            tabela.append({ids->at(i), nazwy->value(i)});
        goods::TfWyborPT w(db, parent);
        w.SetVTTowary(&tabela);
        w.refresh();
        if (w.exec() != QDialog::Accepted)
            return false;
        // Both lists are emptied and refilled together, which keeps each name at the index of its
        // id. Names are cut to 60 characters.
        ids->clear();
        nazwy->clear();
        for (const goods::TWybranyTowar &t : tabela) {
            ids->append(t.ptID);
            nazwy->append(t.Nazwa.left(60));
        }
        return true;
    };
}

// Gathers in one place what the window needs from the running program. The window itself looks
// only at the structure, so a caller can supply a different environment through TUIMatSprz.
TSrodowiskoMatSprz SrodowiskoProgramuMatSprz()
{
    TSrodowiskoMatSprz s;
    // Without the main data module the connection is invalid, and the window then skips reading
    // its lists.
    s.db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    // The raw rights value is kept here; PrawaMatSprz splits it into purchase and margin rights in
    // the constructor.
    s.Prawo42 = quint32(UzytkownikDesc().Uprawnienia[42]);
    s.RodzajStacji = StationVars().Rodzaj;
    if (TRegAccess *g = GlobalRegAccess()) {
        s.Surowce = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"), false);
        s.Opakowania = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania"), false);
    }
    // An empty optional means there is no configuration file or no stored value, and the window
    // then keeps its defaults.
    s.CzytajUstawienia = []() -> std::optional<QString> {
        QString v;
        if (TConfigFile *c = WorkstationConfig(); c && c->ReadStr(kSekcja, kWartosc, true, v))
            return v;
        return std::nullopt;
    };
    s.ZapiszUstawienia = [](const QString &v) {
        TConfigFile *c = WorkstationConfig();
        // A failed write is taken as a missing section or value: the section is created and the
        // value written as a new one. Without a configuration file nothing is stored.
        if (c && !c->WriteStr(kSekcja, kWartosc, v)) {
            c->CreateSection(kSekcja);
            c->WriteStrNew(kSekcja, kWartosc, v);
        }
    };
    // The connection is captured by copy because s is local to this function while the picker runs
    // later. The id is written only after the user accepts, so cancelling leaves the caller's
    // value alone.
    s.WybierzKontrahenta = [db = s.db](QWidget *parent, qint32 *id) {
        contractors::TFWybKontrah w(parent, db);
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.KontrahID();
        return true;
    };
    s.WybierzTowary = WyborTowarowMatSprz(s.db);
    return s;
}

// Builds the window in numbered stages whose order must hold. Stored ids can only be matched once
// the lists are read, and ticks restored from the settings have to be in place before the station
// flags and rights clear the ones not permitted here.
TFMatSprz::TFMatSprz(TSrodowiskoMatSprz srodowisko, QWidget *parent)
    : QWidget(parent), m_srodowisko(std::move(srodowisko))
{
    // The window deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // 1. captions
    setWindowTitle(NapisMatSprz("sMatSprzCap", QStringLiteral("Materiałowe zestawienie rozchodów")));
    const auto okres = [](QGroupBox *g, QDateEdit *&data, QTimeEdit *&czas) {
        data = new QDateEdit(g);
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        czas = new QTimeEdit(g);
        czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(MainTexts().sData, g), 0, 0);
        l->addWidget(data, 0, 1);
        l->addWidget(new QLabel(MainTexts().sCzas, g), 1, 0);
        l->addWidget(czas, 1, 1);
    };
    auto *gbOd = new QGroupBox(MainTexts().sOd, this);
    auto *gbDo = new QGroupBox(MainTexts().sDo, this);
    okres(gbOd, deDataOd, teCzasOd);
    okres(gbDo, deDataDo, teCzasDo);

    rgPozTow = new QGroupBox(NapisMatSprz("sMatSprzRadioGrPozycjeTowarowe", QStringLiteral("&Pozycje towarowe")), this);
    // The positions of these texts are the criterion numbers tested in kryterium, pokazListe and
    // the list's handler: 5 is a department, 6 a group, 8 one item and 10 several chosen items. A
    // text inserted in the middle would shift those after it, so the tests would have to change
    // too.
    m_pozTow = radio(rgPozTow, rbPozTow,
                     {NapisMatSprz("sMatSprzRadioGrItemWszystkieWgNazwy", QStringLiteral("Wszystkie wg nazwy")),
                      NapisMatSprz("sMatSprzRadioGrItemWszystkieWgIndeksuTow", QStringLiteral("Wszystkie wg indeksu tow.")),
                      NapisMatSprz("sMatSprzRadioGrItemWszystkeWgNrRej", QStringLiteral("Wszystkie wg nr rejestracyjnych")),
                      NapisMatSprz("sMatSprzRadioGrItemWszystkieWgMarzy", QStringLiteral("Wszystkie wg narzutu")),
                      NapisMatSprz("sMatSprzRadioGrItemWszystkieWgGrupAjenta", QStringLiteral("Wszystkie wg grup")),
                      NapisMatSprz("sMatSprzRadioGrItemWybranyDzialAjenta", QStringLiteral("Wybrany dział")),
                      NapisMatSprz("sMatSprzRadioGrItemWybranaGrupaAjenta", QStringLiteral("Wybrana grupa")),
                      NapisMatSprz("sMatSprzRadioGrItemWybraneTypy", QStringLiteral("Wybrane typy")),
                      NapisMatSprz("sMatSprzRadioGrItemWybranaPozycjaTowarowa", QStringLiteral("Wybrana pozycja towarowa")),
                      NapisMatSprz("sMatSprzRadioGrItemWszystkieWgDzialAuto", QStringLiteral("Wszystkie wg działu pojazdu")),
                      NapisMatSprz("sMatSprzRadioGrItemWybranePozycjeTowarowe", QStringLiteral("Wybrane pozycje towarowe"))});
    lWybrany = new QLabel(this);
    lcbWybrany = new QComboBox(this);
    lcbWybrany->setMinimumWidth(220);

    gbTypPozTow = new QGroupBox(NapisMatSprz("sMatSprzGrBoxTypyPozTow", QStringLiteral("&Typy pozycji towarowych")), this);
    cbPaliwo = pole("sMatSprzCheckBoxPaliwo", QStringLiteral("Paliwo"), gbTypPozTow);
    // 2. at a station of kind 3 the fuel kind is the washer fluid
    if (m_srodowisko.RodzajStacji == 3)
        cbPaliwo->setText(QStringLiteral("Płyn eksp."));
    cbArtykul = pole("sMatSprzCheckBoxArtykuly", QStringLiteral("Artykuły"), gbTypPozTow);
    cbPPN = pole("sMatSprzCheckBoxPPN", QStringLiteral("PPN"), gbTypPozTow);
    cbUsluga = pole("sMatSprzCheckBoxUslugi", QStringLiteral("Usługi"), gbTypPozTow);
    cbSurowce = pole("sMatSprzCheckBoxSurowce", QStringLiteral("Surowce"), gbTypPozTow);
    cbZlozone = pole("sMatSprzCheckBoxZlozone", QStringLiteral("Złożone"), gbTypPozTow);
    cbOpakowania = pole("sMatSprzCheckBoxOpakowania", QStringLiteral("Opakowania"), gbTypPozTow);
    {
        auto *l = new QGridLayout(gbTypPozTow);
        QCheckBox *typy[] = {cbPaliwo, cbArtykul, cbPPN, cbUsluga, cbSurowce, cbZlozone, cbOpakowania};
        // Fills columns of four: box 5 goes to row 1, column 1.
        for (int i = 0; i < 7; ++i)
            l->addWidget(typy[i], i % 4, i / 4);
    }
    rgPaliwa = new QGroupBox(NapisMatSprz("sMatSprzGrBoxUwzglednijPaliwa", QStringLiteral("Uwzg&lędnij")), this);
    cbPaliwa = pole("sMatSprzCheckBoxUwzglednijPaliwa", QStringLiteral("Paliwa"), rgPaliwa);
    (new QVBoxLayout(rgPaliwa))->addWidget(cbPaliwa);
    bWybPozTow = new QPushButton(QStringLiteral("Wybór pozycji towarowych"), this);

    gbDok = new QGroupBox(NapisMatSprz("sMatSprzRadioGrDokumenty", QStringLiteral("Do&kumenty")), this);
    cbFVPoj = pole("sMatSprzRadioGrItemFakturyVATPojedyncze", QStringLiteral("Faktury VAT - pojedyncze"), gbDok);
    cbFVZb = pole("sMatSprzRadioGrItemFakturyVATZbiorcze", QStringLiteral("Faktury VAT - zbiorcze"), gbDok);
    cbFVZbWZGotowka = pole("sMatSprzRadioGrItemFakturyVATWZGotowka", QStringLiteral("Faktury VAT - zb. gotówka/karta"), gbDok);
    cbWZ = pole("sMatSprzRadioGrItemWZWydaniaNaZewnatrz", QStringLiteral("WZ - wydania na zewnątrz"), gbDok);
    cbWZGotowka = pole("sMatSprzRadioGrItemWZGotowka", QStringLiteral("WZ - wydania gotówka/karta"), gbDok);
    cbRW = pole("sMatSprzRadioGrItemRWRozchodyWewnetrzne", QStringLiteral("RW - rochody wewnętrzne"), gbDok);
    cbParagony = pole("sMatSprzRadioGrItemParagony", QStringLiteral("Paragony"), gbDok);
    // Receipts, and further down corrections, start ticked; stored choices may override both.
    cbParagony->setChecked(true);
    cbRN = pole("sMatSprzRadioGrItemRNKorektyMagazynowe", QStringLiteral("Rozchody nadzw. (korekty inw.)"), gbDok);
    cbRNPZ = pole("sMatSprzRadioGrItemRNKorektyPZ", QStringLiteral("Rozchody nadzw. (korekty PZ)"), gbDok);
    cbWiniety = pole("sMatSprzRadioGrItemWiniety", QStringLiteral("Noty obciążeniowe"), gbDok);
    cbMM = pole(nullptr, QStringLiteral("MM-"), gbDok);
    cbKSMinus = pole("sMatSprzRadioGrItemKSMinus", QStringLiteral("Korekty surowców KS-"), gbDok);
    cbMMSMinus = pole(nullptr, QStringLiteral("MMS-"), gbDok);
    {
        auto *l = new QVBoxLayout(gbDok);
        for (QCheckBox *c : {cbFVPoj, cbFVZb, cbFVZbWZGotowka, cbWZ, cbWZGotowka, cbRW, cbParagony, cbRN, cbRNPZ,
                             cbWiniety, cbMM, cbKSMinus, cbMMSMinus})
            l->addWidget(c);
    }
    gbKorekty = new QGroupBox(NapisMatSprz("sMatSprzGrBoxUwzglednijKorekty", QStringLiteral("Uwzględnij")), this);
    cbKorekty = pole("sMatSprzCheckBoxKorekty", QStringLiteral("Korekty, zwroty, anulowania"), gbKorekty);
    cbKorekty->setChecked(true);
    (new QVBoxLayout(gbKorekty))->addWidget(cbKorekty);
    rgFVPar = new QGroupBox(NapisMatSprz("sMatSprzRadioGrUwzglednij", QStringLiteral("&Uwzględnij")), this);
    m_fvPar = radio(rgFVPar, rbFVPar,
                    {NapisMatSprz("sMatSprzRadioGrItemParagonyZKtorychFaktury", QStringLiteral("Paragony z których FV")),
                     NapisMatSprz("sMatSprzRadioGrItemFakturyZParagonow", QStringLiteral("FV z paragonów"))});

    gbWartosci = new QGroupBox(NapisMatSprz("sMatSprzGrBoxWartosci", QStringLiteral("&Wartości")), this);
    cbSprz = pole("sMatSprzCheckBoxSprzedazBrutto", QStringLiteral("Sprzedaż brutto"), gbWartosci);
    cbZakup = pole("sMatSprzCheckBoxZakupNetto", QStringLiteral("Zakup netto"), gbWartosci);
    cbMarza = pole("sMatSprzCheckBoxMarzaNetto", QStringLiteral("Narzut netto"), gbWartosci);
    {
        auto *l = new QVBoxLayout(gbWartosci);
        l->addWidget(cbSprz);
        l->addWidget(cbZakup);
        l->addWidget(cbMarza);
    }
    rgUporzadkowanie = new QGroupBox(NapisMatSprz("sMatSprzRadioGrPorzadek", QStringLiteral("Porządek wew&n")), this);
    m_porzadek = radio(rgUporzadkowanie, rbUporzadkowanie,
                       {NapisMatSprz("sMatSprzRadioGrItemWgNazwy", QStringLiteral("wg nazwy")),
                        NapisMatSprz("sMatSprzRadioGrItemWgIndTow", QStringLiteral("wg ind tow")),
                        NapisMatSprz("sMatSprzRadioGrItemWgMarzy", QStringLiteral("wg narzutu"))});
    dbcKasjer = new QComboBox(this);
    gbZbiorczo = new QGroupBox(this);
    cbZbiorczo = pole("sMatSprzCheckBoxZbiorczo", QStringLiteral("Zbiorczo"), gbZbiorczo);
    (new QVBoxLayout(gbZbiorczo))->addWidget(cbZbiorczo);
    rgKontrahent = new QGroupBox(NapisMatSprz("sMatSprzRadioGrKontrahenci", QStringLiteral("Ze&stawienie dla")), this);
    m_kontrahent = radio(rgKontrahent, rbKontrahent,
                         {NapisMatSprz("sMatSprzRadioGrItemWszyscy", QStringLiteral("wszystkich kontrahentów")),
                          NapisMatSprz("sMatSprzRadioGrItemWybranego", QStringLiteral("wybranego kontrahenta"))});
    bKontrahent = new QPushButton(NapisMatSprz("sMatSprzBtnKontrahent", QStringLiteral("&Kontrahent")), rgKontrahent);
    edKontrah = new QLineEdit(rgKontrahent);
    edKontrah->setReadOnly(true);
    {
        // The cast holds because radio installed a grid layout on this group. Its two buttons take
        // rows 0 and 1, so the picker button and the name field follow in rows 2 and 3.
        auto *l = static_cast<QGridLayout *>(rgKontrahent->layout());
        l->addWidget(bKontrahent, 2, 0);
        l->addWidget(edKontrah, 3, 0);
    }

    bAutoData = new QPushButton(MainTexts().sAutodata, this);
    bNaEkran = new QPushButton(MainTexts().sDrukujNaEkran, this);
    bDrukuj = new QPushButton(MainTexts().sDrukuj, this);
    bZapiszExcel = new QPushButton(QStringLiteral("Zapisz do Excel"), this);
    bZamknij = new QPushButton(MainTexts().sZamknij, this);
    // A separate shortcut object gives F9 the same handler as the print button.
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);

    // layout: period and goods | documents | values and filters
    auto *lewa = new QVBoxLayout;
    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    lewa->addLayout(okresy);
    lewa->addWidget(rgPozTow);
    lewa->addWidget(lWybrany);
    lewa->addWidget(lcbWybrany);
    lewa->addWidget(gbTypPozTow);
    lewa->addWidget(rgPaliwa);
    lewa->addWidget(bWybPozTow);
    lewa->addStretch();
    auto *srodek = new QVBoxLayout;
    srodek->addWidget(gbDok);
    srodek->addWidget(gbKorekty);
    srodek->addWidget(rgFVPar);
    srodek->addStretch();
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(gbWartosci);
    prawa->addWidget(rgUporzadkowanie);
    prawa->addWidget(dbcKasjer);
    prawa->addWidget(gbZbiorczo);
    prawa->addWidget(rgKontrahent);
    prawa->addStretch();
    auto *kolumny = new QHBoxLayout;
    kolumny->addLayout(lewa);
    kolumny->addLayout(srodek);
    kolumny->addLayout(prawa);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bAutoData);
    przyciski->addStretch();
    for (QPushButton *b : {bNaEkran, bDrukuj, bZapiszExcel, bZamknij})
        przyciski->addWidget(b);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(kolumny);
    glowny->addLayout(przyciski);

    // 3. the lists
    if (m_srodowisko.db.isValid()) {
        // These lists are read once and kept for the life of the window; a change of criterion
        // refills the combo box from memory without another query.
        m_dzialy = CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::Dzialy);
        m_grupy = CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::GrupyAjenta);
        m_grupyWW = CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::GrupyWlasciciela);
        m_towary = CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::Towary);
        // The first entry stands for all users and carries "0". User ids are stored as text as
        // well, because Wybory passes the current entry's data on as a string.
        dbcKasjer->addItem(QStringLiteral("Wszyscy użytkownikcy"), QStringLiteral("0"));
        for (const TPozycjaListyMatSprz &u : CzytajListeMatSprz(m_srodowisko.db, TListaMatSprz::Uzytkownicy))
            dbcKasjer->addItem(u.Nazwa, QString::number(u.ID));
    } else {
        dbcKasjer->addItem(QStringLiteral("Wszyscy użytkownikcy"), QStringLiteral("0"));
    }
    // Each remembered id starts at the first row of its list, or 0 when the list is empty, so
    // UstawWybory has something to keep when a stored id is no longer listed.
    m_dzialID = pierwszy(m_dzialy);
    m_grupaID = pierwszy(m_grupy);
    m_grupaWWID = pierwszy(m_grupyWW);
    m_pozTowID = pierwszy(m_towary);

    // 4. the period, then the stored choices
    wczytajUstawienia();

    // 5. raw materials and packaging: hidden boxes are unticked
    for (QCheckBox *c : {cbKSMinus, cbSurowce, cbZlozone, cbMMSMinus}) {
        // Hiding alone would not be enough: Wybory reads hidden boxes too, and a tick restored
        // from the settings would still count.
        c->setVisible(m_srodowisko.Surowce);
        if (!m_srodowisko.Surowce)
            c->setChecked(false);
    }
    cbOpakowania->setVisible(m_srodowisko.Opakowania);
    if (!m_srodowisko.Opakowania)
        cbOpakowania->setChecked(false);

    // 6. criterion and customer
    kryterium();
    // UstawWybory restores the customer's id but not the displayed name, so the name is looked up
    // here.
    edKontrah->setText(NazwaSkrKontrahentaMatSprz(m_srodowisko.db, KontrahentID));
    klient();

    // 7. rights: purchase values by bit 2, margins by bit 4
    m_prawa = PrawaMatSprz(m_srodowisko.Prawo42);
    if (!m_prawa.Zakup) {
        // The tick is cleared before the box is locked, because stored choices may have set it
        // while the box was still enabled. Afterwards the disabled state tells UstawWybory not to
        // tick it again.
        cbZakup->setChecked(false);
        cbZakup->setEnabled(false);
    }
    if (!m_prawa.Marza) {
        cbMarza->setChecked(false);
        cbMarza->setEnabled(false);
    }

    // idClicked reacts to the user's clicks only; changes made in code call kryterium and klient
    // directly.
    connect(m_pozTow, &QButtonGroup::idClicked, this, [this] { kryterium(); });
    connect(m_kontrahent, &QButtonGroup::idClicked, this, [this] { klient(); });
    // Remembers the picked row under the current criterion, so returning to departments, groups or
    // goods shows the earlier pick. Index changes caused by refilling the list, and the index -1
    // of an empty list, are ignored.
    connect(lcbWybrany, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_pokazujeListe || i < 0)
            return;
        const qint32 id = lcbWybrany->itemData(i).toInt();
        switch (indeks(rgPozTow)) {
        case 5:
            m_dzialID = id;
            break;
        case 6:
            m_grupaID = id;
            break;
        case 8:
            m_pozTowID = id;
            break;
        default:
            break;
        }
    });
    connect(bKontrahent, &QPushButton::clicked, this, &TFMatSprz::AcKontrahent);
    connect(bWybPozTow, &QPushButton::clicked, this, &TFMatSprz::AcWybPozTow);
    connect(bAutoData, &QPushButton::clicked, this, &TFMatSprz::AcAutodata);
    connect(bNaEkran, &QPushButton::clicked, this, &TFMatSprz::AcNaEkran);
    connect(bDrukuj, &QPushButton::clicked, this, &TFMatSprz::AcDrukuj);
    connect(f9, &QShortcut::activated, this, &TFMatSprz::AcDrukuj);
    connect(bZapiszExcel, &QPushButton::clicked, this, &TFMatSprz::AcZapiszExcel);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

TFMatSprz::~TFMatSprz() = default;

// Returns the checked position of a radio group. A group other than the first three compared here
// is treated as the customer group, so a new radio group needs its own branch. Qt reports -1 when
// nothing is checked, which becomes 0.
int TFMatSprz::indeks(const QGroupBox *grupa) const
{
    const QButtonGroup *g = grupa == rgPozTow ? m_pozTow
                            : grupa == rgFVPar ? m_fvPar
                            : grupa == rgUporzadkowanie ? m_porzadek
                                                        : m_kontrahent;
    return std::max(g->checkedId(), 0);
}

// Shows only the controls that go with the chosen criterion. For 7 these are the internal order
// and the type boxes; for 8 the list with its label, while the order, type, fuel and picker
// controls are hidden. Hidden controls keep their values.
void TFMatSprz::kryterium()
{
    const int k = indeks(rgPozTow);
    rgUporzadkowanie->setVisible(k >= 4 && k <= 7);
    gbTypPozTow->setVisible(k == 7);
    rgPaliwa->setVisible(k == 4);
    bWybPozTow->setVisible(k == 10);
    const bool lista = k == 5 || k == 6 || k == 8;
    lcbWybrany->setVisible(lista);
    lWybrany->setVisible(lista);
    if (lista) {
        // The label repeats the caption of the chosen radio button, so it follows the translation.
        lWybrany->setText(rbPozTow[k]->text());
        pokazListe();
    }
}

// Meant for criteria 5, 6 and 8; any other number would fall through to the goods list.
void TFMatSprz::pokazListe()
{
    const int k = indeks(rgPozTow);
    const QList<TPozycjaListyMatSprz> &l = k == 5 ? m_dzialy : k == 6 ? m_grupy : m_towary;
    // Copied before the list is emptied, so the remembered id is still at hand when the row is
    // selected again.
    const qint32 biezacy = k == 5 ? m_dzialID : k == 6 ? m_grupaID : m_pozTowID;
    // Clearing and filling a combo box changes its current index. Without this flag the handler
    // would take the first added row for a user's pick and overwrite the remembered id.
    m_pokazujeListe = true;
    lcbWybrany->clear();
    for (const TPozycjaListyMatSprz &p : l)
        lcbWybrany->addItem(p.Nazwa, p.ID);
    // An id that is not found gives -1, which is raised to the first row; on an empty list nothing
    // becomes selected.
    lcbWybrany->setCurrentIndex(std::max(lcbWybrany->findData(biezacy), 0));
    m_pokazujeListe = false;
}

// Position 1 is the chosen customer. Switching back to all customers hides the field but keeps
// KontrahentID.
void TFMatSprz::klient()
{
    const bool wybrany = indeks(rgKontrahent) == 1;
    edKontrah->setVisible(wybrany);
    bKontrahent->setVisible(wybrany);
}

// Takes a snapshot of the window, hidden controls included. It is the common source for checking,
// printing and saving, so a new control has to be added here to have any effect.
TWyboryMatSprz TFMatSprz::Wybory() const
{
    TWyboryMatSprz w;
    w.Od = QDateTime(deDataOd->date(), teCzasOd->time());
    w.Do = QDateTime(deDataDo->date(), teCzasDo->time());
    w.FVPoj = cbFVPoj->isChecked();
    w.FVZb = cbFVZb->isChecked();
    w.FVZbWZGotowka = cbFVZbWZGotowka->isChecked();
    w.WZ = cbWZ->isChecked();
    w.WZGotowka = cbWZGotowka->isChecked();
    w.RW = cbRW->isChecked();
    w.Paragony = cbParagony->isChecked();
    w.RN = cbRN->isChecked();
    w.RNPZ = cbRNPZ->isChecked();
    w.Winiety = cbWiniety->isChecked();
    w.MM = cbMM->isChecked();
    w.KSMinus = cbKSMinus->isChecked();
    w.MMSMinus = cbMMSMinus->isChecked();
    w.Paliwo = cbPaliwo->isChecked();
    w.Artykul = cbArtykul->isChecked();
    w.PPN = cbPPN->isChecked();
    w.Usluga = cbUsluga->isChecked();
    w.Surowce = cbSurowce->isChecked();
    w.Zlozone = cbZlozone->isChecked();
    w.Opakowania = cbOpakowania->isChecked();
    w.Uporzadkowanie = indeks(rgUporzadkowanie);
    w.PozTow = indeks(rgPozTow);
    w.FVPar = indeks(rgFVPar);
    w.Kontrahent = indeks(rgKontrahent);
    // The remembered ids are all passed on whatever the criterion; PozTow tells which of them
    // applies.
    w.DzialID = m_dzialID;
    w.GrupaID = m_grupaID;
    w.GrupaWWID = m_grupaWWID;
    w.PozTowID = m_pozTowID;
    w.Korekty = cbKorekty->isChecked();
    w.Paliwa = cbPaliwa->isChecked();
    w.Zbiorczo = cbZbiorczo->isChecked();
    w.Sprz = cbSprz->isChecked();
    w.Zakup = cbZakup->isChecked();
    w.Marza = cbMarza->isChecked();
    w.KontrahentID = KontrahentID;
    w.Kasjer = dbcKasjer->currentData().toString();
    w.WybraneTowary = m_wybraneTowary;
    return w;
}

// Puts a set of choices back into the controls, the reverse of Wybory. The cashier and the chosen
// goods are not applied from w, and the customer's name field is left to the caller. The lists
// must be loaded first, or stored ids cannot be matched.
void TFMatSprz::UstawWybory(const TWyboryMatSprz &w)
{
    deDataOd->setDate(w.Od.date());
    teCzasOd->setTime(w.Od.time());
    deDataDo->setDate(w.Do.date());
    teCzasDo->setTime(w.Do.time());
    // Purchase and margin are ticked only while their boxes are enabled, so choices applied after
    // the constructor cannot bring back a value the user has no right to.
    const std::pair<QCheckBox *, bool> pola[] = {
        {cbFVPoj, w.FVPoj},   {cbFVZb, w.FVZb},       {cbFVZbWZGotowka, w.FVZbWZGotowka},
        {cbWZ, w.WZ},         {cbWZGotowka, w.WZGotowka}, {cbRW, w.RW},
        {cbParagony, w.Paragony}, {cbRN, w.RN},       {cbRNPZ, w.RNPZ},
        {cbWiniety, w.Winiety}, {cbMM, w.MM},         {cbKSMinus, w.KSMinus},
        {cbMMSMinus, w.MMSMinus}, {cbPaliwo, w.Paliwo}, {cbArtykul, w.Artykul},
        {cbPPN, w.PPN},       {cbUsluga, w.Usluga},   {cbSurowce, w.Surowce},
        {cbZlozone, w.Zlozone}, {cbOpakowania, w.Opakowania}, {cbKorekty, w.Korekty},
        {cbPaliwa, w.Paliwa}, {cbZbiorczo, w.Zbiorczo}, {cbSprz, w.Sprz},
        {cbZakup, w.Zakup && cbZakup->isEnabled()}, {cbMarza, w.Marza && cbMarza->isEnabled()},
    };
    for (const auto &[c, v] : pola)
        c->setChecked(v);
    wybierz(m_porzadek, w.Uporzadkowanie);
    wybierz(m_pozTow, w.PozTow);
    wybierz(m_fvPar, w.FVPar);
    wybierz(m_kontrahent, w.Kontrahent);
    // A stored id replaces the present one only when its row still exists, so each remembered id
    // is either listed or 0 for an empty list.
    m_dzialID = pozycja(m_dzialy, m_dzialID, w.DzialID);
    m_grupaID = pozycja(m_grupy, m_grupaID, w.GrupaID);
    m_grupaWWID = pozycja(m_grupyWW, m_grupaWWID, w.GrupaWWID);
    m_pozTowID = pozycja(m_towary, m_pozTowID, w.PozTowID);
    KontrahentID = w.KontrahentID;
    // The radio buttons above were set by code, which runs no click handler, so the dependent
    // controls are refreshed here.
    kryterium();
    klient();
}

// Both lists must have the same order and length: the ids go into the report choices, and the
// names are only shown again when the picker is reopened.
void TFMatSprz::UstawWybraneTowary(const QList<qint32> &ids, const QList<QString> &nazwy)
{
    m_wybraneTowary = ids;
    m_nazwyTowarow = nazwy;
}

// Sets the suggested period first and then lays the stored choices over it, so the window has a
// period even when nothing is stored.
void TFMatSprz::wczytajUstawienia()
{
    QDate od, do_;
    QTime czasOd, czasDo;
    reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, false);
    deDataOd->setDate(od);
    teCzasOd->setTime(czasOd);
    deDataDo->setDate(do_);
    teCzasDo->setTime(czasDo);
    if (!m_srodowisko.CzytajUstawienia)
        return;
    const std::optional<QString> zapisane = m_srodowisko.CzytajUstawienia();
    if (!zapisane)
        return;
    // Decoding starts from the present state of the window, so a choice the stored text does not
    // set keeps its default.
    TWyboryMatSprz w = Wybory();
    OdczytajUstawieniaMatSprz(zapisane->toUpper(), w);
    UstawWybory(w);
}

// Without a storing function the choices last only as long as the window.
void TFMatSprz::zapiszUstawienia()
{
    if (m_srodowisko.ZapiszUstawienia)
        m_srodowisko.ZapiszUstawienia(ZakodujUstawieniaMatSprz(Wybory()));
}

// Shows every warning in turn, not just the first, and passes only when there are none.
bool TFMatSprz::sprawdz()
{
    const QList<TOstrzezenieMatSprz> l = SprawdzWyboryMatSprz(Wybory());
    for (const TOstrzezenieMatSprz &o : l)
        prompt().message(this, Prompt::Warning, o.Tytul, o.Tekst, Prompt::Ok);
    return l.isEmpty();
}

// The common path of the three outputs. Without a module object, or after any warning, nothing is
// produced and nothing is saved.
void TFMatSprz::wyjscie(TWyjscie rodzaj)
{
    if (!Ctrl || !sprawdz())
        return;
    // The options are local and passed by pointer, so they are valid only during this call. The
    // rights go in beside the choices.
    TPSMatSprz o = ZbierzOpcjeMatSprz(Wybory(), m_prawa);
    Ctrl->Ostrzezenie(o);
    // Blocks further input while the report runs. The handler and the normal path each enable the
    // window again; a new early return in between would leave it locked.
    setEnabled(false);
    try {
        switch (rodzaj) {
        case TWyjscie::Ekran:
            Ctrl->NaEkran(&o);
            break;
        case TWyjscie::Drukarka:
            Ctrl->NaDrukarke(&o);
            break;
        case TWyjscie::Arkusz:
            Ctrl->DoArkusza(&o, m_srodowisko.db, m_srodowisko.Listing);
            break;
        }
    } catch (const std::exception &e) {
        // Enabling comes before the message, so the window is usable once the message is closed.
        // The return skips saving, so a failed run does not replace the stored choices.
        setEnabled(true);
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    setEnabled(true);
    // Screen and printer runs store the choices for next time; a spreadsheet export leaves the
    // stored ones as they are.
    if (rodzaj != TWyjscie::Arkusz)
        zapiszUstawienia();
}

void TFMatSprz::AcNaEkran()
{
    wyjscie(TWyjscie::Ekran);
}

void TFMatSprz::AcDrukuj()
{
    wyjscie(TWyjscie::Drukarka);
}

void TFMatSprz::AcZapiszExcel()
{
    wyjscie(TWyjscie::Arkusz);
}

// Asks for a period with true as the last argument, where the constructor's path passes false. A
// refusal leaves the four editors unchanged.
void TFMatSprz::AcAutodata()
{
    QDate od, do_;
    QTime czasOd, czasDo;
    if (!reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, true))
        return;
    deDataOd->setDate(od);
    teCzasOd->setTime(czasOd);
    deDataDo->setDate(do_);
    teCzasDo->setTime(czasDo);
}

void TFMatSprz::AcWybPozTow()
{
    if (!m_srodowisko.WybierzTowary)
        return;
    // The picker works on copies, so cancelling keeps the earlier selection.
    QList<qint32> ids = m_wybraneTowary;
    QList<QString> nazwy = m_nazwyTowarow;
    if (m_srodowisko.WybierzTowary(this, &ids, &nazwy))
        UstawWybraneTowary(ids, nazwy);
}

void TFMatSprz::AcKontrahent()
{
    qint32 id = 0;
    // A missing picker and a cancelled one end the same way, with the present customer kept. Only
    // an accepted id reaches KontrahentID and the name field.
    if (!m_srodowisko.WybierzKontrahenta || !m_srodowisko.WybierzKontrahenta(this, &id))
        return;
    KontrahentID = id;
    edKontrah->setText(NazwaSkrKontrahentaMatSprz(m_srodowisko.db, KontrahentID));
}

// ---- the UI object

TUIMatSprz::TUIMatSprz(TModZestawienia &modul, std::function<TSrodowiskoMatSprz()> srodowisko)
    : TUIZestawienOkna(modul), m_srodowisko(std::move(srodowisko))
{
}

// Without a supplied function the program's own environment is used. It is built anew at each
// opening, so the rights and station flags are those in force at that moment.
void TUIMatSprz::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TFMatSprz(m_srodowisko ? m_srodowisko() : SrodowiskoProgramuMatSprz());
    // The cast is unchecked, so the module must really be a TModMatSprz. Until this is set, the
    // output commands return at once.
    d->SetControl(static_cast<TModMatSprz *>(&Modul()));
    // This pointer does not own the window, which deletes itself when closed.
    m_dialog = d;
    PrzyjmijDialog(d);
}

} // namespace vask::statements
