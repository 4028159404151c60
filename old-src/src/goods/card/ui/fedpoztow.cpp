/*
 * Shows one goods item in a tabbed dialog and passes the user's actions to a TKartaPozTow, which
 * holds the field values (Pola), the lists and the display rules (Widok). Data moves in two
 * directions: wypelnijListy copies the controls into Pola, and pokaz writes Pola, the lists and
 * the rules back into the controls. Most button actions run between these two calls, so typed
 * input reaches the card before the refresh overwrites the controls. The constructor hands the
 * card its dialogs as callbacks, builds the widgets, connects them and only then listens for card
 * changes. SetData loads an item and must come before the dialog is shown; confirming goes through
 * Zatwierdz, and any other way of closing goes through reject.
 */
#include "goods/card/ui/fedpoztow.h"

#include "core/settings/stationvars.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericedit.h"
#include "core/ui/tablegrid.h"
#include "goods/dictionaries/ui/fbrcechy.h"
#include "goods/dictionaries/ui/fdzialy.h"
#include "goods/dictionaries/ui/ftyppoztow.h"
#include "goods/dictionaries/ui/futapoztow.h"
#include "goods/grupytowarowe.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "print/ui/txtprnpreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// The key is plain Latin-1, but the default text holds Polish letters written in UTF-8, so the two
// need different conversions.
QString t(const char *key, const char *def)
{
    return TekstKarty(QString::fromLatin1(key), QString::fromUtf8(def));
}

// Polish decimal comma.
QString liczba(Currency c, int decimals)
{
    return c.toDecimalString(decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// QLineEdit::setText moves the cursor to the end and drops the selection. As pokaz can run while
// the user is typing, a text that has not changed is left alone.
void ustawTekst(QLineEdit *e, const QString &text)
{
    if (e->text() != text) {
        QSignalBlocker b(e);
        e->setText(text);
    }
}

// Number fields are declared as QLineEdit, so the real type is found at run time. The precision is
// set on each call because the stock fields take it from Widok().StanDecimals, which belongs to
// the item on display. The plain-text branch writes a decimal comma.
void ustawLiczbe(QLineEdit *e, Currency c, int decimals)
{
    auto *n = qobject_cast<TNumericEdit *>(e);
    QSignalBlocker b(e);
    if (n) {
        n->setDecimals(decimals);
        n->setAsCurrency(c);
    } else {
        e->setText(liczba(c, decimals));
    }
}

Currency odczytaj(QLineEdit *e)
{
    if (auto *n = qobject_cast<TNumericEdit *>(e))
        return n->AsCurrency();
    return Currency::fromDecimalString(e->text().remove(QChar(0xA0)).remove(QLatin1Char(' '))).value_or(Currency());
}

// The blocker keeps toggled silent, so a refresh from the card is not taken for a change made by
// the user.
void ustawPole(QCheckBox *c, bool on)
{
    QSignalBlocker b(c);
    c->setChecked(on);
}

QTableWidget *siatka(const QStringList &naglowki, QWidget *parent)
{
    return SiatkaWierszy(parent, naglowki);
}

// The row must already exist, so callers set the row count first. The table takes ownership of
// each new item and deletes the one it replaces, so refilling a grid needs no clearing.
void wiersz(QTableWidget *g, int row, const QStringList &cols)
{
    for (int c = 0; c < cols.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cols.at(c)));
}

// An invalid date, such as one missing from the data, gives an empty cell.
QString dataTekst(const QDateTime &d, const char *format)
{
    return d.isValid() ? d.toString(QString::fromLatin1(format)) : QString();
}

// Returns the base type because the members are declared as QLineEdit; ustawLiczbe and odczytaj
// cast back to TNumericEdit.
QLineEdit *liczbowe(QWidget *parent, int decimals)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(decimals);
    return e;
}

} // namespace

// Reads the settings from the station variables and delegates to the constructor below. The lambda
// exists to give the variables a named local, since CzytajUstawieniaKarty takes their address.
TfEdPozTow::TfEdPozTow(QSqlDatabase session, TModulPozTow &modul, QWidget *parent)
    : TfEdPozTow(session, modul, [] {
          const TStationVars vars = StationVars();
          return CzytajUstawieniaKarty(&vars);
      }(), parent)
{
}

// The callbacks installed here share one contract: false means the user gave up and the output
// arguments are untouched, true means all of them are filled. The card can therefore pass its
// current values in and keep them on a cancel.
TfEdPozTow::TfEdPozTow(QSqlDatabase session, TModulPozTow &modul, const TUstawieniaKarty &ustawienia, QWidget *parent)
    : QDialog(parent), m_karta(std::make_unique<TKartaPozTow>(session, modul, ustawienia)), m_session(session)
{
    TKartaPozTow &k = *m_karta;
    k.Dane().Podglad = [](const QString &title, const QString &file) { ShowTxtPrnPreview(title, file); };
    k.Dialogi.PodajKodKreskowy = [this](QString &kod, qint32 &ilosc, bool &valid) {
        return PodajKodKreskowy(kod, ilosc, valid, this);
    };
    k.Dialogi.PodajNrDecyzji = [this](QString *nr) {
        TFNrDecyzjiProt d(this);
        if (d.exec() != QDialog::Accepted)
            return false;
        *nr = d.GetData();
        return true;
    };
    // The filters and the current item are set before exec, so the chooser opens already narrowed
    // to the kinds of goods that the card asked for.
    k.Dialogi.WybierzPozTow = [this](const TParametryWybPozTow &p, qint32 biezacy, qint32 *id, QString *nazwa) {
        TfWybPozTow w(m_session, this);
        w.SetArtykulyVisible(p.Artykuly);
        w.SetPPNVisible(p.PPN);
        w.SetOpakowaniaVisible(p.Opakowania);
        w.SetJednorazoweVisible(p.Jednorazowe);
        w.SetAllowPozTowStanGlobZero(p.AllowPozTowStanGlobZero);
        w.SetPozTowID(biezacy);
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.GetPozTowID();
        *nazwa = w.GetPozTowNazwa();
        return true;
    };
    WybierzDzial = [this](qint32 *dzialId) {
        // The goods:: prefix is required: inside this class the plain name finds the member
        // WybierzDzial, the callback being assigned here, and not the function that opens the
        // window. An ID of 0 means that no department was chosen.
        const qint32 id = goods::WybierzDzial(m_session, true, this);
        if (id == 0)
            return false;
        *dzialId = id;
        return true;
    };
    WybierzGrupe = [this](qint32 *dzialId, qint32 *grupaId) {
        // The chooser works on local copies, which go back to the caller only when the result is
        // 1. A cancelled choice thus cannot leave a new department paired with the old group.
        qint32 d = *dzialId, g = *grupaId;
        if (WybierzGrupeTowarowa(m_session, true, d, g, this) != 1)
            return false;
        *dzialId = d;
        *grupaId = g;
        return true;
    };
    // One window serves both fleet card rows: polacz passes 1 as flotaTyp for UTA and 2 for DKV.
    WybierzUTA = [this](int flotaTyp, qint32 *id, QString *opis) {
        TFUTAPozTow w(m_session, flotaTyp, this);
        w.SetWybierz(true);
        w.SetUTA_PozTowID(*id);
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.UTA_PozTowID();
        *opis = w.Description();
        return true;
    };
    WybierzCeche = [this](qint32 *cechaId, QString *nazwa) {
        TFBrCechy w(m_session, this);
        w.SetTypCechy(1);
        w.SetEdytuj(true);
        w.SetWybierz(true);
        w.SetCechaID(*cechaId);
        if (w.exec() != QDialog::Accepted)
            return false;
        *cechaId = w.CechaID();
        *nazwa = w.CechaNazwa();
        return true;
    };
    // The order matters. zbuduj asks m_karta for its pages, polacz dereferences the widgets that
    // zbuduj makes, and OnZmiana comes last because pokaz touches nearly all of them. While
    // SetData loads an item, m_wypelnianie holds the refresh back.
    zbuduj();
    polacz();
    k.OnZmiana = [this] {
        if (!m_wypelnianie)
            pokaz();
    };
}

TfEdPozTow::~TfEdPozTow()
{
    // Cuts the card off from the dialog first, so a change reported during destruction cannot call
    // pokaz on widgets that are already gone. The explicit deletes are needed because members such
    // as m_karta are destroyed before QDialog deletes its child widgets, which would otherwise
    // reverse the order. Deleting a page widget also removes it from its parent, so it is not
    // deleted twice.
    m_karta->OnZmiana = nullptr;
    // The card owns the pages' widgets: gone before the page objects are.
    delete m_strony.value(Komplety);
    delete m_strony.value(Zlozony);
}

// An index outside the list gives a null pointer, thanks to value().
QWidget *TfEdPozTow::StronaWidget(Strona s) const
{
    return m_strony.value(int(s));
}

// Each page is added to pcStrony and to m_strony in the same step, because a Strona value serves
// as the index into both. A new page has to go into both at the same position, and the enum has to
// follow. Combo boxes whose content depends on the item stay empty here and are filled by pokaz.
void TfEdPozTow::zbuduj()
{
    setWindowTitle(t("sPTETxtEdycjaKartoteki", "Edycja kartoteki: "));
    auto *main = new QVBoxLayout(this);
    pcStrony = new QTabWidget(this);
    main->addWidget(pcStrony);

    // Page 1.
    auto *p1 = new QWidget(pcStrony);
    auto *g1 = new QGridLayout(p1);
    lNaglowek = new QLabel(p1);
    g1->addWidget(lNaglowek, 0, 0, 1, 4);
    auto *f1 = new QFormLayout;
    eNazwa = new QLineEdit(p1);
    eNazwaSkr = new QLineEdit(p1);
    eNazwaSkr->setMaxLength(30); // what the column keeps
    eIndeks = new QLineEdit(p1);
    eIndeks->setMaxLength(25);
    eSWW = new QLineEdit(p1);
    eSWW->setMaxLength(15);
    cbJedSprz = new QComboBox(p1);
    cbZaleznosc = new QComboBox(p1);
    lJedZak = new QLabel(p1);
    cbVAT = new QComboBox(p1);
    eKodEksportu = new QLineEdit(p1);
    eKodEksportu->setMaxLength(20);
    f1->addRow(t("sPTELabNazwa", "&Nazwa"), eNazwa);
    f1->addRow(t("sPTELabSkrot", "Skrót"), eNazwaSkr);
    f1->addRow(t("sPTELabIndeks", "&Indeks"), eIndeks);
    f1->addRow(t("sPTELabSWW", "Kod CN"), eSWW);
    f1->addRow(t("sPTELabJMSprz", "J.m. sprzedaży"), cbJedSprz);
    f1->addRow(t("sPTELabZaleznosc", "Zależność"), cbZaleznosc);
    f1->addRow(t("sPTELabJMZak", "J.m. zakupu"), lJedZak);
    f1->addRow(t("sPTELabStawkaVAT", "Stawka VAT"), cbVAT);
    f1->addRow(t("sPTELabKodExportu", "Kod eksportu"), eKodEksportu);
    g1->addLayout(f1, 1, 0);

    auto *kody = new QVBoxLayout;
    kody->addWidget(new QLabel(t("sPTELabKodKresk", "Kody kreskowe"), p1));
    grKodKresk = siatka({QStringLiteral("Kod kreskowy"), QStringLiteral("Ilość")}, p1);
    kody->addWidget(grKodKresk);
    auto *kb = new QHBoxLayout;
    bDodajKod = new QPushButton(QStringLiteral("&Dodaj"), p1);
    bEdytujKod = new QPushButton(QStringLiteral("&Edytuj"), p1);
    bUsunKod = new QPushButton(QStringLiteral("&Usun"), p1);
    bUstawKodWiodacy = new QPushButton(t("sPTEBtnUstawKodWiodacy", "W&iodący"), p1);
    kb->addWidget(bDodajKod);
    kb->addWidget(bEdytujKod);
    kb->addWidget(bUsunKod);
    kb->addWidget(bUstawKodWiodacy);
    kody->addLayout(kb);
    auto *kw = new QHBoxLayout;
    eKodWiodacy = new QLineEdit(p1);
    eKodWiodacy->setReadOnly(true);
    bUsunKodWiodacy = new QPushButton(QStringLiteral("X"), p1);
    kw->addWidget(new QLabel(QStringLiteral("Kod wiodący"), p1));
    kw->addWidget(eKodWiodacy);
    kw->addWidget(bUsunKodWiodacy);
    kody->addLayout(kw);
    bListaAso = new QPushButton(t("sPTEBtnListaAsortymentowa", "&Lista asortymentowa"), p1);
    kody->addWidget(bListaAso);
    g1->addLayout(kody, 1, 1);

    auto *f2 = new QFormLayout;
    // Makes a label with a "..." button, stores both through the references to the member pointers
    // and returns the row's layout, so that a caller can append an "X" button before adding the
    // row to a form.
    auto wybor = [p1](QLabel *&l, QPushButton *&b) {
        auto *h = new QHBoxLayout;
        l = new QLabel(p1);
        l->setMinimumWidth(160);
        b = new QPushButton(QStringLiteral("..."), p1);
        h->addWidget(l, 1);
        h->addWidget(b);
        return h;
    };
    f2->addRow(t("sPTEGroupBoxDzial", "Dział"), wybor(lDzial, bDzial));
    f2->addRow(t("sPTEGroupBoxGrupa", "Grupa"), wybor(lGrupa, bGrupa));
    f2->addRow(t("sPTEGroupBoxUTA", "UTA"), wybor(lUTA, bUTA));
    f2->addRow(t("sPTEGroupBoxDKV", "DKV"), wybor(lDKV, bDKV));
    eMnoznik = liczbowe(p1, 2);
    f2->addRow(QStringLiteral("Mnożnik punktów"), eMnoznik);
    ePylon = new QLineEdit(p1);
    ePylon->setMaxLength(1);
    f2->addRow(QStringLiteral("Pozycja na pylonie"), ePylon);
    mUwagi = new QPlainTextEdit(p1);
    mUwagi->setMaximumHeight(60);
    f2->addRow(t("sPTELabUwagi", "Uwagi"), mUwagi);
    eKomunikat = new QLineEdit(p1);
    eKomunikat->setMaxLength(250);
    f2->addRow(QStringLiteral("Komunikat dla kasjera"), eKomunikat);
    eSpot = new QLineEdit(p1);
    eSpot->setMaxLength(50);
    f2->addRow(QStringLiteral("Nazwa spotowa"), eSpot);
    {
        auto *h = wybor(lOpakowanie, bOpakowanie);
        bOpakowanieUsun = new QPushButton(QStringLiteral("X"), p1);
        h->addWidget(bOpakowanieUsun);
        f2->addRow(QStringLiteral("Opakowanie zwrotne"), h);
    }
    eMaksRabat = liczbowe(p1, 2);
    eMaksRabat->setMaxLength(12);
    f2->addRow(QStringLiteral("Maksymalny rabat na jednostce"), eMaksRabat);
    cbSplitPayment = new QCheckBox(t("sPTEcbSplitPayment", "Mechanizm podzielonej płatności"), p1);
    f2->addRow(cbSplitPayment);
    {
        auto *h = wybor(lJednorazowe, bJednorazowe);
        bJednorazoweUsun = new QPushButton(QStringLiteral("X"), p1);
        h->addWidget(bJednorazoweUsun);
        f2->addRow(QStringLiteral("Opakowanie jednorazowe"), h);
    }
    cbOdwrotne = new QCheckBox(QStringLiteral("Odwrotne obciążenie"), p1);
    f2->addRow(cbOdwrotne);
    auto *gbPodTyp = new QGroupBox(t("sPTEgbPodTyp", "Podtyp"), p1);
    auto *hp = new QHBoxLayout(gbPodTyp);
    rbBrak = new QRadioButton(QStringLiteral("Brak"), gbPodTyp);
    rbPrasa = new QRadioButton(t("sPTEcbPrasa", "Prasa"), gbPodTyp);
    rbTowarNP = new QRadioButton(QStringLiteral("Towar NP"), gbPodTyp);
    eDni = new QSpinBox(gbPodTyp);
    // A spin box clamps what it is given: if pokaz sets 12000, the box holds 9999, and that is
    // what wypelnijListy reads.
    eDni->setRange(0, 9999);
    hp->addWidget(rbBrak);
    hp->addWidget(rbPrasa);
    hp->addWidget(rbTowarNP);
    hp->addWidget(new QLabel(t("sPTELabDataZwrotu", "Dni do zwrotu"), gbPodTyp));
    hp->addWidget(eDni);
    f2->addRow(gbPodTyp);
    auto *gbPrzel = new QGroupBox(t("sgbPrzelicznikCeny", "Przelicznik ceny"), p1);
    auto *hz = new QHBoxLayout(gbPrzel);
    cbPrzelTyp = new QComboBox(gbPrzel);
    ePrzelIlosc = liczbowe(gbPrzel, 4);
    hz->addWidget(new QLabel(t("slaPrzelCenyJednostka", "Jednostka"), gbPrzel));
    hz->addWidget(cbPrzelTyp);
    hz->addWidget(new QLabel(t("slaPrzelcenyIlosc", "Ilość"), gbPrzel));
    hz->addWidget(ePrzelIlosc);
    f2->addRow(gbPrzel);
    g1->addLayout(f2, 1, 2);
    lID = new QLabel(p1);
    lCID = new QLabel(p1);
    g1->addWidget(lCID, 2, 0);
    g1->addWidget(lID, 2, 1);
    pcStrony->addTab(p1, t("sPTEPageCapInfo", "&1 Informacje"));
    m_strony << p1;

    // Page 2.
    auto *p2 = new QWidget(pcStrony);
    auto *v2 = new QVBoxLayout(p2);
    auto *f3 = new QFormLayout;
    eStanMin = liczbowe(p2, 2);
    eStanMax = liczbowe(p2, 2);
    eStanAkt = liczbowe(p2, 2);
    // Display only, like the ordered quantity below: pokaz fills both, and wypelnijListy does not
    // read them.
    eStanAkt->setReadOnly(true);
    eZamowiono = liczbowe(p2, 2);
    eZamowiono->setReadOnly(true);
    eMarza = liczbowe(p2, 2);
    // Three decimals here must agree with the precision that pokaz passes to ustawLiczbe for this
    // field.
    eCenaBazowa = liczbowe(p2, 3);
    cbOtwartaCena = new QCheckBox(t("sPTECBOtwartaCena", "Otwarta cena"), p2);
    f3->addRow(t("sPTELabMin", "Minimum"), eStanMin);
    f3->addRow(t("sPTELabMax", "Maksimum"), eStanMax);
    f3->addRow(t("sPTELabStanAkt", "Stan aktualny"), eStanAkt);
    f3->addRow(t("sPTELabZamowiono", "Zamówiono"), eZamowiono);
    f3->addRow(t("sPTELabMarza", "Stały narzut"), eMarza);
    f3->addRow(t("sPTELabCenaBazowa", "Stała cena bazowa netto"), eCenaBazowa);
    f3->addRow(cbOtwartaCena);
    v2->addLayout(f3);
    v2->addWidget(new QLabel(t("sPTELabStanyMag", "Stany magazynowe"), p2));
    grPozMag = siatka({t("sPTEBrColStanyDataPowst", "Data przyjęcia"), t("sPTEBrColStanyMagazyn", "Magazyn"),
                       t("sPTEBrColStanyIlosc", "Ilość"), t("sPTEBrColStanyIloscPocz", "Ilość pocz."),
                       t("sPTEBrColStanyCenaSprz", "Cena sprzed."), t("sPTEBrColStanyCenaZak", "Cena zak."),
                       t("sPTEBrColStanyMarzaNetto", "Narzut netto")},
                      p2);
    v2->addWidget(grPozMag);
    pcStrony->addTab(p2, t("sPTEPageCapStany", "&2 Stany i ceny"));
    m_strony << p2;

    // Page 3.
    auto *p3 = new QWidget(pcStrony);
    auto *v3 = new QVBoxLayout(p3);
    auto *h3 = new QHBoxLayout;
    dePrzychOd = new QDateEdit(p3);
    dePrzychDo = new QDateEdit(p3);
    for (QDateEdit *d : {dePrzychOd, dePrzychDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    bDrukujPrzych = new QPushButton(QStringLiteral("Drukuj"), p3);
    h3->addWidget(new QLabel(t("sPTELabPrzychOdDnia", "Od dnia"), p3));
    h3->addWidget(dePrzychOd);
    h3->addWidget(new QLabel(t("sPTELabPrzychDoDnia", "Do dnia"), p3));
    h3->addWidget(dePrzychDo);
    h3->addStretch();
    h3->addWidget(bDrukujPrzych);
    v3->addLayout(h3);
    v3->addWidget(new QLabel(t("sPTELabPrzychody", "Przychody"), p3));
    grPrzych = siatka({t("sPTEBrColPrzychNumer", "Nr dok."), t("sPTEBrColPrzychDok", "Typ dok."),
                       t("sPTEBrColPrzychData", "Data wyst."), t("sPTEBrColPrzychIlosc", "Ilość w j. sprz."),
                       t("sPTEBrColPrzychCenaZak", "Cena zak. netto"), t("sPTEBrColPrzychWartosc", "Zakup netto")},
                      p3);
    v3->addWidget(grPrzych);
    pcStrony->addTab(p3, t("sPTEPageCapPrzychody", "&3 Przychody"));
    m_strony << p3;

    // Page 4.
    auto *p4 = new QWidget(pcStrony);
    auto *v4 = new QVBoxLayout(p4);
    auto *h4 = new QHBoxLayout;
    deRozchOd = new QDateEdit(p4);
    deRozchDo = new QDateEdit(p4);
    for (QDateEdit *d : {deRozchOd, deRozchDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    cbRozchTyp = new QComboBox(p4);
    // The position in this list is what goes to the card as RozchTyp, so the box must keep the
    // order of TypyRozchodow. The first addItem moves the current index from -1 to 0; nothing
    // reacts to it, since polacz has not run yet.
    for (const auto &typ : TypyRozchodow())
        cbRozchTyp->addItem(typ.first);
    cbRozchSort = new QComboBox(p4);
    // The card receives the index as RozchSortowanie, not the text, so reordering these entries
    // would change what each one sorts by.
    cbRozchSort->addItems({QStringLiteral("Data"), QStringLiteral("Cena"), QStringLiteral("Typ dokumentu")});
    bDrukujRozch = new QPushButton(QStringLiteral("Drukuj"), p4);
    h4->addWidget(new QLabel(t("sPTELabRozchOdDnia", "Od dnia"), p4));
    h4->addWidget(deRozchOd);
    h4->addWidget(new QLabel(t("sPTELabRozchDoDnia", "Do dnia"), p4));
    h4->addWidget(deRozchDo);
    h4->addWidget(cbRozchTyp);
    h4->addWidget(cbRozchSort);
    h4->addStretch();
    h4->addWidget(bDrukujRozch);
    v4->addLayout(h4);
    v4->addWidget(new QLabel(t("sPTELabRozchody", "Rozchody"), p4));
    grRozch = siatka({t("sPTEBrColRozchNrDok", "Nr dok."), t("sPTEBrColRozchDok", "Dok."),
                      t("sPTEBrColRozchData", "Data"), t("sPTEBrColRozchIlosc", "Ilość w j. sprz"),
                      t("sPTEBrColRozchCenaSprz", "Cena sprz. brutto"), t("sPTEBrColRozchWartosc", "Sprzedaż brutto"),
                      QStringLiteral("NIP")},
                     p4);
    v4->addWidget(grRozch);
    pcStrony->addTab(p4, t("sPTEPageCapRozchody", "&4 Rozchody"));
    m_strony << p4;

    // Pages 5 and 6: from their own libraries, or empty.
    for (auto [strona, key, def] : {std::tuple{m_karta->StronaKompletu(), "sPTEPageCapKomplety", "&5 Komplety"},
                                    std::tuple{m_karta->StronaZlozonego(), "sPTEPageCapZlozone", "&6 Towar złożony"}}) {
        QWidget *w = strona && strona->widget() ? strona->widget() : new QWidget(pcStrony);
        pcStrony->addTab(w, t(key, def));
        m_strony << w;
    }

    // Page 7.
    auto *p7 = new QWidget(pcStrony);
    auto *f7 = new QFormLayout(p7);
    {
        // wybor creates its label and button as children of p1. Adding the finished row to f7
        // makes Qt move them to p7, so the helper can be used on this page too.
        auto *h = wybor(lCecha1, bCecha1);
        bCecha1Usun = new QPushButton(QStringLiteral("X"), p7);
        h->addWidget(bCecha1Usun);
        f7->addRow(QStringLiteral("Cecha 1"), h);
        auto *h2 = wybor(lCecha2, bCecha2);
        bCecha2Usun = new QPushButton(QStringLiteral("X"), p7);
        h2->addWidget(bCecha2Usun);
        f7->addRow(QStringLiteral("Cecha 2"), h2);
    }
    cbNaWage = new QCheckBox(QStringLiteral("Ilość na wagę / na części (np.: 0,25 kg)"), p7);
    cbDoKuchni = new QCheckBox(QStringLiteral("Do kuchni"), p7);
    f7->addRow(cbNaWage);
    f7->addRow(cbDoKuchni);
    lPrecyzja = new QLabel(QStringLiteral("Precyzja"), p7);
    ePrecyzja = new QSpinBox(p7);
    // The box clamps to this range, so the DecNum that wypelnijListy reads is from 0 to 3.
    ePrecyzja->setRange(0, 3);
    f7->addRow(lPrecyzja, ePrecyzja);
    {
        auto *h = new QHBoxLayout;
        eBon = liczbowe(p7, 2);
        bBon = new QPushButton(QStringLiteral("..."), p7);
        bBonUsun = new QPushButton(QStringLiteral("X"), p7);
        h->addWidget(eBon);
        h->addWidget(bBon);
        h->addWidget(bBonUsun);
        f7->addRow(t("sPTBonWartosc", "Wartość bonu"), h);
    }
    cbPelnoletnosc = new QCheckBox(QStringLiteral("Pełnoletność"), p7);
    cbUlubione = new QCheckBox(QStringLiteral("Ulubione"), p7);
    cbWymuszony = new QCheckBox(QStringLiteral("Wymuszony wybór ręczny"), p7);
    cbGrafika = new QCheckBox(QStringLiteral("Użyj grafike"), p7);
    cbKonwertowany = new QCheckBox(QStringLiteral("Towar konwertowany"), p7);
    cbDoladowanie = new QCheckBox(QStringLiteral("Doładowanie telefonu (wymaga włączenia opcji otwarta cena)"), p7);
    cbLiczniki = new QCheckBox(QStringLiteral("Wymagane pobieranie liczników sumujących przy dostawie paliwa"), p7);
    cbBlokadaCeny = new QCheckBox(QStringLiteral("Blokada zmiany ceny sprzedaży na stacji paliw"), p7);
    // Stays disabled, as pokaz changes only its state and visibility. wypelnijListy leaves
    // BlokadaCeny out, so the card's value is shown here but not set from here.
    cbBlokadaCeny->setEnabled(false);
    cbJednorazowe = new QCheckBox(QStringLiteral("Opakowanie jednorazowe"), p7);
    cbPremiowany = new QCheckBox(QStringLiteral("Premiowany"), p7);
    for (QCheckBox *c : {cbPelnoletnosc, cbUlubione, cbWymuszony, cbGrafika, cbKonwertowany, cbDoladowanie, cbLiczniki,
                         cbBlokadaCeny, cbJednorazowe, cbPremiowany})
        f7->addRow(c);
    pcStrony->addTab(p7, QStringLiteral("&7 Towar ważony / Inne"));
    m_strony << p7;

    // Page 8: the groups in two columns.
    auto *p8 = new QWidget(pcStrony);
    auto *v8 = new QVBoxLayout(p8);
    auto *lGTU = new QLabel(QStringLiteral("Grupy wg Urzędu Skarbowego na potrzeby &JPK"), p8);
    v8->addWidget(lGTU);
    auto *g8 = new QGridLayout;
    // Rounds up so that an odd count puts the extra group in the first column. With 5 groups this
    // gives 3 rows: index 2 lands in row 2 of column 0, index 3 in row 0 of column 1 and index 4
    // in row 1 of column 1.
    const int wPierwszej = (LiczbaGrupGTU + 1) / 2;
    for (int i = 0; i < LiczbaGrupGTU; ++i) {
        auto *c = new QCheckBox(TekstyGTU().at(i), p8);
        // The position in cbGTU is the index into Pola.GTU used by wypelnijListy and pokaz, so the
        // boxes must be added in group order.
        cbGTU << c;
        g8->addWidget(c, i % wPierwszej, i / wPierwszej);
    }
    // A label's mnemonic works only through a buddy, so Alt+J moves the focus to the first group.
    if (!cbGTU.isEmpty())
        lGTU->setBuddy(cbGTU.first());
    v8->addLayout(g8);
    v8->addStretch();
    pcStrony->addTab(p8, QStringLiteral("&8. U.S. Grupy"));
    m_strony << p8;

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    bZamknij = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bZamknij);
    main->addLayout(przyciski);

    // The empty first entry stands for "no unit" and shifts the real units by one. PrzelCenyTyp is
    // the index minus 1: the empty entry gives -1 and the first unit gives 0. pokaz adds the 1
    // back, so both places depend on this entry.
    cbPrzelTyp->addItem(QString());
    cbPrzelTyp->addItems(JednostkiPrzelicznika());
}

// The lambdas keep a reference to the card itself, so m_karta must not be replaced after this
// call. User input is taken from signals that Qt does not emit for changes made in code
// (textEdited, activated, clicked). That keeps pokaz from feeding its own writes back to the card.
void TfEdPozTow::polacz()
{
    TKartaPozTow &k = *m_karta;
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEdPozTow::bZatwierdzClick);
    connect(bZamknij, &QPushButton::clicked, this, &TfEdPozTow::bZamknijClick);
    connect(eNazwa, &QLineEdit::textEdited, this, [&k](const QString &s) { k.ZmianaNazwy(s); });
    connect(eNazwaSkr, &QLineEdit::textEdited, this, [&k](const QString &s) { k.ZmianaNazwySkr(s); });
    // The item data holds the unit's ID; the row index would mean nothing to the card.
    connect(cbJedSprz, &QComboBox::activated, this, [this, &k](int i) { k.ZmianaJedSprz(cbJedSprz->itemData(i).toInt()); });
    connect(cbZaleznosc, &QComboBox::activated, this,
            [this, &k](int i) { k.ZmianaZaleznosci(cbZaleznosc->itemData(i).toInt()); });
    connect(rbBrak, &QRadioButton::clicked, this, [&k] { k.ZmianaPodTypu(TPodTyp::Brak); });
    connect(rbPrasa, &QRadioButton::clicked, this, [&k] { k.ZmianaPodTypu(TPodTyp::Prasa); });
    connect(rbTowarNP, &QRadioButton::clicked, this, [&k] { k.ZmianaPodTypu(TPodTyp::TowarNP); });
    // The controls go into Pola before the card changes its option, so that a refresh caused by
    // the change does not bring back older values in the other fields.
    connect(cbJednorazowe, &QCheckBox::clicked, this, [this, &k](bool on) {
        wypelnijListy();
        k.UstawOpcjeJednorazowe(on);
    });
    // Wraps an action in the order it needs: controls into Pola, the action, then the controls
    // from Pola. Without the first step pokaz would overwrite what the user has typed since the
    // last copy. The action is held by value because the returned lambda outlives this call. It
    // takes no arguments, so it also fits signals that carry some, such as cellDoubleClicked.
    auto akcja = [this](std::function<void()> f) {
        return [this, f] {
            wypelnijListy();
            f();
            pokaz();
        };
    };
    connect(bDodajKod, &QPushButton::clicked, this, akcja([&k] { k.DodajKod(); }));
    // The row is read when the action runs, before pokaz refills the grid. It is -1 when no row is
    // current, and the card gets that value as it is.
    connect(bEdytujKod, &QPushButton::clicked, this, akcja([this, &k] { k.EdytujKod(biezacyKod()); }));
    connect(bUsunKod, &QPushButton::clicked, this, akcja([this, &k] { k.UsunKod(biezacyKod()); }));
    connect(bUstawKodWiodacy, &QPushButton::clicked, this, akcja([this, &k] { k.UstawKodWiodacyZWiersza(biezacyKod()); }));
    connect(bUsunKodWiodacy, &QPushButton::clicked, this, akcja([&k] { k.UsunKodWiodacy(); }));
    connect(bListaAso, &QPushButton::clicked, this, akcja([this, &k] {
        k.ListaAsortymentowa();
        eNazwa->setFocus();
    }));
    connect(bOpakowanie, &QPushButton::clicked, this, akcja([&k] { k.WybierzOpakowanie(); }));
    connect(bOpakowanieUsun, &QPushButton::clicked, this, akcja([&k] { k.WyczyscOpakowanie(); }));
    connect(bJednorazowe, &QPushButton::clicked, this, akcja([&k] { k.WybierzJednorazowe(); }));
    connect(bJednorazoweUsun, &QPushButton::clicked, this, akcja([&k] { k.WyczyscJednorazowe(); }));
    // Opens the chooser at the current department. An unset callback or a cancel leaves the card
    // alone, though the refresh still runs.
    connect(bDzial, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 id = k.Pola.DzialID;
        if (WybierzDzial && WybierzDzial(&id))
            k.UstawDzial(id);
    }));
    connect(bGrupa, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 d = k.Pola.DzialID, g = k.Pola.GrupaID;
        if (WybierzGrupe && WybierzGrupe(&d, &g))
            k.UstawGrupe(d, g);
    }));
    connect(bUTA, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 id = k.Pola.UTAID;
        QString opis;
        // The ID and the name must change together, because pokaz prints the stored name and does
        // not look it up by the ID.
        if (WybierzUTA && WybierzUTA(1, &id, &opis)) {
            k.Pola.UTAID = id;
            k.Pola.UTANazwa = opis;
        }
    }));
    connect(bDKV, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 id = k.Pola.DKVID;
        QString opis;
        if (WybierzUTA && WybierzUTA(2, &id, &opis)) {
            k.Pola.DKVID = id;
            k.Pola.DKVNazwa = opis;
        }
    }));
    connect(bCecha1, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 id = k.Pola.Cecha1;
        QString n;
        if (WybierzCeche && WybierzCeche(&id, &n)) {
            k.Pola.Cecha1 = id;
            k.Pola.Cecha1Nazwa = n;
        }
    }));
    connect(bCecha2, &QPushButton::clicked, this, akcja([this, &k] {
        qint32 id = k.Pola.Cecha2;
        QString n;
        if (WybierzCeche && WybierzCeche(&id, &n)) {
            k.Pola.Cecha2 = id;
            k.Pola.Cecha2Nazwa = n;
        }
    }));
    // An ID of 0 with an empty name stands for no feature; clearing the ID alone would leave the
    // old name on the page.
    connect(bCecha1Usun, &QPushButton::clicked, this, akcja([&k] {
        k.Pola.Cecha1 = 0;
        k.Pola.Cecha1Nazwa.clear();
    }));
    connect(bCecha2Usun, &QPushButton::clicked, this, akcja([&k] {
        k.Pola.Cecha2 = 0;
        k.Pola.Cecha2Nazwa.clear();
    }));
    connect(bBon, &QPushButton::clicked, this, akcja([&k] { k.UstawWinieteDomyslna(); }));
    connect(bBonUsun, &QPushButton::clicked, this, akcja([&k] { k.Pola.BonWartosc = Currency(); }));
    connect(grKodKresk, &QTableWidget::cellDoubleClicked, this, akcja([this, &k] { k.EdytujKod(biezacyKod()); }));

    // History: the first showing opens the page, any change reopens it.
    connect(pcStrony, &QTabWidget::currentChanged, this, [&k](int i) {
        if (i == Przychody && !k.PrzychActive())
            k.OtworzPrzychody();
        if (i == Rozchody && !k.RozchActive())
            k.OtworzRozchody();
    });
    // The dates are stored even when the page has not been opened yet, so the first opening uses
    // them. The data is read again only if it is already open.
    auto przych = [this, &k] {
        k.PrzychOd = dePrzychOd->date();
        k.PrzychDo = dePrzychDo->date();
        if (k.PrzychActive())
            k.OtworzPrzychody();
    };
    connect(dePrzychOd, &QDateEdit::dateChanged, this, przych);
    connect(dePrzychDo, &QDateEdit::dateChanged, this, przych);
    // Any one of the four filters sends all of them, so the card never works with a mix of new and
    // old values from this page.
    auto rozch = [this, &k] {
        k.RozchOd = deRozchOd->date();
        k.RozchDo = deRozchDo->date();
        k.RozchTyp = cbRozchTyp->currentIndex();
        k.RozchSortowanie = cbRozchSort->currentIndex();
        if (k.RozchActive())
            k.OtworzRozchody();
    };
    connect(deRozchOd, &QDateEdit::dateChanged, this, rozch);
    connect(deRozchDo, &QDateEdit::dateChanged, this, rozch);
    connect(cbRozchTyp, &QComboBox::currentIndexChanged, this, rozch);
    connect(cbRozchSort, &QComboBox::currentIndexChanged, this, rozch);
    // The grid row doubles as the index into k.Przychody(), because pokazHistorie fills row i from
    // element i. Letting the user sort the grid would break this link. The print button passes -1
    // when no row is current.
    connect(grPrzych, &QTableWidget::cellDoubleClicked, this, [&k](int r) { k.PokazPrzych(r); });
    connect(bDrukujPrzych, &QPushButton::clicked, this, [this, &k] { k.PokazPrzych(grPrzych->currentRow()); });
    // The same link between row and element holds here for k.Rozchody().
    connect(grRozch, &QTableWidget::cellDoubleClicked, this, [&k](int r) { k.PokazRozchod(r); });
    connect(bDrukujRozch, &QPushButton::clicked, this, [this, &k] { k.PokazRozchod(grRozch->currentRow()); });
}

// Gives -1 when the grid is empty or has no current cell.
int TfEdPozTow::biezacyKod() const
{
    return grKodKresk->currentRow();
}

void TfEdPozTow::SetData(const db::TRecPozTow &aRecPozTow, bool aNowy, bool aCanEdit)
{
    // The card may report changes while it loads. They are ignored here, and one pokaz below shows
    // the finished state.
    m_wypelnianie = true;
    m_karta->SetData(aRecPozTow, aNowy, aCanEdit);
    m_wypelnianie = false;
    TKartaPozTow &k = *m_karta;
    {
        // Without the blockers the first setDate would call the przych handler, which copies both
        // dates to the card. The card's PrzychDo would be replaced by the old date still standing
        // in dePrzychDo before the line below could read it. Setting a minimum can move a date
        // too, so it also has to happen under the blockers.
        QSignalBlocker b1(dePrzychOd), b2(dePrzychDo), b3(deRozchOd), b4(deRozchDo);
        for (QDateEdit *d : {dePrzychOd, dePrzychDo, deRozchOd, deRozchDo})
            if (k.MinimalnaData().isValid())
                d->setMinimumDate(k.MinimalnaData());
        dePrzychOd->setDate(k.PrzychOd);
        dePrzychDo->setDate(k.PrzychDo);
        deRozchOd->setDate(k.RozchOd);
        deRozchDo->setDate(k.RozchDo);
    }
    // Each item starts on the first page, whatever tab was left open for the previous one.
    pcStrony->setCurrentIndex(Info);
    pokaz();
    // Comes after pokaz, because a disabled page cannot take the focus and pokaz is what enables
    // it.
    if (k.Widok().NazwaFocus)
        eNazwa->setFocus();
}

// Returns the card's field and not the editor's text, so new typing shows up here only after
// wypelnijListy has run.
QString TfEdPozTow::Uwagi() const
{
    return m_karta->Pola.Uwagi;
}

// Fills no lists despite the name. The sales unit, the dependency and the subtype are missing on
// purpose of the flow: their handlers in polacz pass them to the card at the moment of the change.
// The values picked through the "..." buttons are likewise already in Pola.
void TfEdPozTow::wypelnijListy()
{
    // The controls into the fields, before any action reads them.
    TPolaKarty &p = m_karta->Pola;
    p.Nazwa = eNazwa->text();
    p.NazwaSkr = eNazwaSkr->text();
    p.Indeks = eIndeks->text();
    p.SWW = eSWW->text();
    p.KodEksportu = eKodEksportu->text();
    // With no rate selected currentData() is an invalid variant, and toInt() turns it into 0.
    p.VATID = cbVAT->currentData().toInt();
    p.MnoznikPKT = odczytaj(eMnoznik);
    p.Pylon = ePylon->text();
    // A QPlainTextEdit has no length limit of its own, so the cut is made here: of 450 characters
    // the first 400 are kept. The next pokaz then shows the shortened text.
    p.Uwagi = mUwagi->toPlainText().left(400);
    p.Komunikat = eKomunikat->text();
    p.IndeksSpot = eSpot->text();
    p.MaksRabat = odczytaj(eMaksRabat);
    p.SplitPayment = cbSplitPayment->isChecked();
    p.OdwrotneObciazenie = cbOdwrotne->isChecked();
    p.IloscDniWaznosci = eDni->value();
    // Undoes the shift made by the empty first entry: index 0 becomes -1 and index 2 becomes 1.
    p.PrzelCenyTyp = cbPrzelTyp->currentIndex() - 1;
    p.PrzelCenyIlosc = odczytaj(ePrzelIlosc);
    p.StanMin = odczytaj(eStanMin);
    p.StanMax = odczytaj(eStanMax);
    p.Marza = odczytaj(eMarza);
    p.CenaBazowa = odczytaj(eCenaBazowa);
    p.OtwartaCena = cbOtwartaCena->isChecked();
    p.NaWage = cbNaWage->isChecked();
    p.DoKuchni = cbDoKuchni->isChecked();
    p.DecNum = ePrecyzja->value();
    p.BonWartosc = odczytaj(eBon);
    p.Pelnoletnosc = cbPelnoletnosc->isChecked();
    p.Ulubione = cbUlubione->isChecked();
    p.WymuszonyWybor = cbWymuszony->isChecked();
    p.Grafika = cbGrafika->isChecked();
    p.Konwertowany = cbKonwertowany->isChecked();
    p.Doladowanie = cbDoladowanie->isChecked();
    p.Liczniki = cbLiczniki->isChecked();
    p.Jednorazowe = cbJednorazowe->isChecked();
    p.Premiowany = cbPremiowany->isChecked();
    for (int i = 0; i < LiczbaGrupGTU; ++i)
        p.GTU[size_t(i)] = cbGTU.at(i)->isChecked();
}

// Rewrites the whole dialog from the card and reads nothing back, so input that has not passed
// through wypelnijListy is replaced. It may run any number of times; the setters block signals, so
// a refresh does not start another.
void TfEdPozTow::pokaz()
{
    TKartaPozTow &k = *m_karta;
    const TPolaKarty &p = k.Pola;
    const TWidokKarty &w = k.Widok();

    setWindowTitle(w.Caption);
    lNaglowek->setText(w.Naglowek);
    lID->setText(w.IDTekst);
    lCID->setText(w.CID);
    lCID->setVisible(!w.CID.isEmpty());
    // The limit comes before the text, because QLineEdit cuts a text to the limit in force when it
    // is set. A limit of 300 from the card becomes 255, and one of 40 stays 40.
    eNazwa->setMaxLength(w.NazwaMaxLength > 255 ? 255 : w.NazwaMaxLength);
    ustawTekst(eNazwa, p.Nazwa);
    ustawTekst(eNazwaSkr, p.NazwaSkr);
    ustawTekst(eIndeks, p.Indeks);
    ustawTekst(eSWW, p.SWW);
    ustawTekst(eKodWiodacy, p.KodWiodacy);
    ustawTekst(eKodEksportu, p.KodEksportu);
    ustawTekst(eKomunikat, p.Komunikat);
    ustawTekst(eSpot, p.IndeksSpot);
    ustawTekst(ePylon, p.Pylon);
    // Rewriting equal text would move the cursor to the start and clear the undo history, so it is
    // skipped as in ustawTekst.
    if (mUwagi->toPlainText() != p.Uwagi) {
        QSignalBlocker b(mUwagi);
        mUwagi->setPlainText(p.Uwagi);
    }
    ustawLiczbe(eMaksRabat, p.MaksRabat, 2);
    ustawLiczbe(eMnoznik, p.MnoznikPKT, 2);
    ustawLiczbe(ePrzelIlosc, p.PrzelCenyIlosc, 4);
    ustawLiczbe(eStanMin, p.StanMin, w.StanDecimals);
    ustawLiczbe(eStanMax, p.StanMax, w.StanDecimals);
    ustawLiczbe(eStanAkt, p.StanAkt, w.StanDecimals);
    ustawLiczbe(eZamowiono, p.Zamowiono, w.StanDecimals);
    ustawLiczbe(eMarza, p.Marza, 2);
    ustawLiczbe(eCenaBazowa, p.CenaBazowa, 3);
    ustawLiczbe(eBon, p.BonWartosc, 2);
    eStanAkt->setEnabled(w.StanAktEnabled);

    {
        // Clearing and refilling a box moves its current index several times; the blockers hide
        // these steps. The selection is then restored from the ID in Pola, so it survives even if
        // the new list has a different order.
        QSignalBlocker b1(cbJedSprz), b2(cbZaleznosc), b3(cbVAT), b4(cbPrzelTyp);
        cbJedSprz->clear();
        for (const TSlownikPozycja &j : k.JednostkiSprzedazy())
            cbJedSprz->addItem(j.Nazwa, j.ID);
        // An ID that is not in the list gives -1, which leaves the box blank.
        cbJedSprz->setCurrentIndex(cbJedSprz->findData(p.JedSprzID));
        cbZaleznosc->clear();
        cbZaleznosc->addItem(t("sPTETxtBezZaleznosci", "Bez zależności"), 0);
        for (const TSlownikPozycja &z : k.Zaleznosci())
            cbZaleznosc->addItem(z.Nazwa, z.ID);
        // An unknown dependency falls back to row 0, the "none" entry with ID 0 added above, where
        // the unit and VAT boxes would go blank.
        cbZaleznosc->setCurrentIndex(qMax(0, cbZaleznosc->findData(p.ZalID)));
        cbVAT->clear();
        for (const TVatPozycja &v : k.StawkiVAT())
            cbVAT->addItem(v.Opis, v.ID);
        cbVAT->setCurrentIndex(cbVAT->findData(p.VATID));
        cbPrzelTyp->setCurrentIndex(p.PrzelCenyTyp + 1);
    }
    lJedZak->setText(k.NazwaJednostki(p.JedZakID));
    lDzial->setText(k.NazwaDzialu());
    lGrupa->setText(k.NazwaGrupy());
    lUTA->setText(p.UTANazwa);
    lDKV->setText(p.DKVNazwa);
    lCecha1->setText(p.Cecha1Nazwa);
    lCecha2->setText(p.Cecha2Nazwa);
    lOpakowanie->setText(p.OpakowanieNazwa);
    lJednorazowe->setText(p.JednorazoweNazwa);

    // Remembered before the row count changes, since shrinking the grid can move the current cell.
    // A row that still exists is selected again, otherwise the first one. With three codes and row
    // 2 current, deleting one leaves two rows; 2 is out of range, so row 0 is selected.
    const int biezacy = grKodKresk->currentRow();
    grKodKresk->setRowCount(int(k.KodyKreskowe().size()));
    for (int i = 0; i < k.KodyKreskowe().size(); ++i)
        wiersz(grKodKresk, i, {k.KodyKreskowe()[i].KodKresk, QString::number(k.KodyKreskowe()[i].Ilosc)});
    if (biezacy >= 0 && biezacy < grKodKresk->rowCount())
        grKodKresk->setCurrentCell(biezacy, 0);
    else if (grKodKresk->rowCount() > 0)
        grKodKresk->setCurrentCell(0, 0);

    ustawPole(cbSplitPayment, p.SplitPayment);
    ustawPole(cbOdwrotne, p.OdwrotneObciazenie);
    ustawPole(cbOtwartaCena, p.OtwartaCena);
    ustawPole(cbNaWage, p.NaWage);
    ustawPole(cbDoKuchni, p.DoKuchni);
    ustawPole(cbPelnoletnosc, p.Pelnoletnosc);
    ustawPole(cbUlubione, p.Ulubione);
    ustawPole(cbWymuszony, p.WymuszonyWybor);
    ustawPole(cbGrafika, p.Grafika);
    ustawPole(cbKonwertowany, p.Konwertowany);
    ustawPole(cbDoladowanie, p.Doladowanie);
    ustawPole(cbLiczniki, p.Liczniki);
    ustawPole(cbBlokadaCeny, p.BlokadaCeny);
    ustawPole(cbJednorazowe, p.Jednorazowe);
    ustawPole(cbPremiowany, p.Premiowany);
    for (int i = 0; i < LiczbaGrupGTU; ++i)
        ustawPole(cbGTU.at(i), p.GTU[size_t(i)]);
    {
        QSignalBlocker b1(rbBrak), b2(rbPrasa), b3(rbTowarNP), b4(ePrecyzja), b5(eDni);
        // Qt does not let the checked button of an exclusive group be unchecked directly. The
        // change comes from the call that passes true, which also clears the previous button, so
        // the order of these lines does not matter.
        rbBrak->setChecked(p.PodTyp == TPodTyp::Brak);
        rbPrasa->setChecked(p.PodTyp == TPodTyp::Prasa);
        rbTowarNP->setChecked(p.PodTyp == TPodTyp::TowarNP);
        ePrecyzja->setValue(p.DecNum);
        eDni->setValue(p.IloscDniWaznosci);
    }

    // What the kind and the rights allow.
    const bool edycja = k.MoznaEdytowac();
    // In close-only mode the first two pages are disabled as a whole, the confirm button goes and
    // the other button reads as a plain close. The history pages are not disabled here, so their
    // filters and printouts stay usable.
    m_strony[Info]->setEnabled(!w.TylkoZamknij);
    m_strony[Stany]->setEnabled(!w.TylkoZamknij);
    bZatwierdz->setVisible(!w.TylkoZamknij);
    bZamknij->setText(w.TylkoZamknij ? QStringLiteral("&Zamknij") : QStringLiteral("&Anuluj"));
    cbJedSprz->setEnabled(w.JedSprzEnabled);
    bListaAso->setVisible(w.ListaAsoVisible);
    cbZaleznosc->setEnabled(w.ZaleznoscEnabled);
    bEdytujKod->setVisible(w.EdytujKodVisible);
    eIndeks->setEnabled(w.IndeksEnabled);
    bUsunKodWiodacy->setVisible(w.UsunKodWiodacyVisible);
    cbDoladowanie->setEnabled(w.DoladowanieEnabled);
    cbLiczniki->setEnabled(w.LicznikiEnabled);
    cbBlokadaCeny->setVisible(w.BlokadaCenyVisible);
    lPrecyzja->setVisible(w.PrecyzjaVisible);
    ePrecyzja->setVisible(w.PrecyzjaVisible);
    ePrecyzja->setEnabled(w.PrecyzjaEnabled);
    eBon->setVisible(w.WinietaVisible);
    bBon->setVisible(w.WinietaVisible);
    bBonUsun->setVisible(w.WinietaVisible);
    // The parent is the group box, so the caption and the quantity field disappear together with
    // the list.
    cbPrzelTyp->parentWidget()->setVisible(w.KonwerterVisible);
    rbPrasa->setEnabled(w.PrasaEnabled);
    rbTowarNP->setEnabled(w.TowarNPEnabled);
    // Switches the whole subtype box, including the days field. The flags set above for single
    // buttons count only while the box is enabled.
    rbBrak->parentWidget()->setEnabled(w.PodTypEnabled);
    eDni->setEnabled(w.DniEnabled);
    eMnoznik->setVisible(w.MnoznikVisible);
    cbOtwartaCena->setVisible(w.OtwartaCenaVisible);
    cbPremiowany->setVisible(w.PremiowaneVisible);
    eKomunikat->setVisible(w.PremiowaneVisible);
    // The casts give the list a single element type; a braced list of label and button pointers
    // would not compile in this loop.
    for (QWidget *x : {static_cast<QWidget *>(lOpakowanie), static_cast<QWidget *>(bOpakowanie),
                       static_cast<QWidget *>(bOpakowanieUsun)})
        x->setVisible(w.OpakowanieVisible);
    for (QWidget *x : {static_cast<QWidget *>(lJednorazowe), static_cast<QWidget *>(bJednorazowe),
                       static_cast<QWidget *>(bJednorazoweUsun)})
        x->setVisible(w.JednorazoweRowVisible);
    cbJednorazowe->setVisible(w.OpcjaJednorazoweVisible);
    cbJednorazowe->setEnabled(w.OpcjaJednorazoweEnabled);
    // as_const keeps the loop from detaching the Qt container, which would copy it if it were
    // shared.
    for (QCheckBox *c : std::as_const(cbGTU))
        c->setEnabled(w.GTUEnabled);
    ePylon->setEnabled(w.PylonEnabled);
    // The function keys test bDodajKod->isEnabled(), so this loop decides about the keyboard as
    // well as the buttons.
    for (QPushButton *b : {bDodajKod, bEdytujKod, bUsunKod, bUstawKodWiodacy, bUsunKodWiodacy})
        b->setEnabled(edycja);
    // Tabs are hidden and not removed, because removal would shift the indexes that Strona stands
    // for.
    pcStrony->setTabVisible(Stany, w.StronaStanyVisible);
    pcStrony->setTabVisible(Przychody, w.StronaPrzychodyVisible);
    pcStrony->setTabVisible(Rozchody, w.StronaRozchodyVisible);
    pcStrony->setTabVisible(Komplety, w.StronaKompletyVisible);
    pcStrony->setTabVisible(Zlozony, w.StronaZlozonyVisible);
    m_strony[Komplety]->setEnabled(w.StronaKompletyEnabled || !k.StronaKompletu());
    m_strony[Zlozony]->setEnabled(w.StronaZlozonyEnabled || !k.StronaZlozonego());

    // Stock batches.
    grPozMag->setRowCount(int(k.PozMag().size()));
    // The stock rows are rebuilt in the card's order. The margin gets a decimal comma and a
    // percent sign, so 12.50 reads "12,50 %".
    for (int i = 0; i < k.PozMag().size(); ++i) {
        const TPozMagWiersz &r = k.PozMag()[i];
        wiersz(grPozMag, i, {dataTekst(r.DataPowstania, "yyyy.MM.dd"), r.Magazyn, liczba(r.Ilosc, 3), liczba(r.IloscPoczatkowa, 3),
                             liczba(r.CS, 2), liczba(r.CZ, 2), liczba(r.Marza, 2) + QStringLiteral(" %")});
    }
    pokazHistorie();
}

// Fills both history grids from what the card has loaded and runs no query itself. Row i must stay
// element i of the card's list, since the double click and print handlers pass the row back as an
// index. A shorter list drops the surplus rows through setRowCount.
void TfEdPozTow::pokazHistorie()
{
    TKartaPozTow &k = *m_karta;
    grPrzych->setRowCount(int(k.Przychody().size()));
    for (int i = 0; i < k.Przychody().size(); ++i) {
        const TPrzychodWiersz &r = k.Przychody()[i];
        // Quantities and purchase prices carry four decimals, while the sales grid below shows its
        // prices and values with two.
        wiersz(grPrzych, i, {r.Numer, DokTypSymbol(quint16(r.TypDok)), dataTekst(r.Data, "yyyy.MM.dd hh:mm"), liczba(r.Ilosc, 4),
                             liczba(r.Cena, 4), liczba(r.Netto, 4)});
    }
    grRozch->setRowCount(int(k.Rozchody().size()));
    for (int i = 0; i < k.Rozchody().size(); ++i) {
        const TRozchodWiersz &r = k.Rozchody()[i];
        wiersz(grRozch, i, {r.Numer, DokTypSymbol(quint16(r.TypDok)), dataTekst(r.Data, "yyyy.MM.dd hh:mm"), liczba(r.Ilosc, 4),
                            liczba(r.Cena, 2), liczba(r.Brutto, 2), r.NIP});
    }
}

// Qt sends a show event each time the window appears again, for example after it was hidden. The
// flag lets the card's Pokaz run only on the first one, after the base class has handled the
// event.
void TfEdPozTow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_pokazano) {
        m_pokazano = true;
        m_karta->Pokaz();
    }
}

// The four function keys end here even when their action is not allowed at the moment. Everything
// else goes to QDialog, which needs it for Escape and Enter.
void TfEdPozTow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        // pokaz hides the button in close-only mode, so its visibility tells whether confirming is
        // allowed.
        if (bZatwierdz->isVisible())
            bZatwierdzClick();
        return;
    case Qt::Key_F5:
        // The test does not ask which tab is in front, so the key adds a code from any page.
        // click() then takes the same path as the mouse, including the copy of the controls and
        // the refresh.
        if (bDodajKod->isEnabled() && !m_karta->Widok().TylkoZamknij)
            bDodajKod->click();
        return;
    case Qt::Key_F4:
        // The key works also where the button is hidden.
        if (bDodajKod->isEnabled() && !m_karta->Widok().TylkoZamknij) {
            // The same three steps as akcja in polacz, run directly: without the first one the
            // refresh would discard fresh typing.
            wypelnijListy();
            m_karta->EdytujKod(biezacyKod());
            pokaz();
        }
        return;
    case Qt::Key_F8:
        if (bUsunKod->isEnabled() && !m_karta->Widok().TylkoZamknij)
            bUsunKod->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The card checks and saves what is in Pola, so the controls have to be copied first. If Zatwierdz
// returns false the dialog stays open, and pokaz shows whatever the card changed in the attempt.
void TfEdPozTow::bZatwierdzClick()
{
    wypelnijListy();
    if (m_karta->Zatwierdz())
        accept();
    else
        pokaz();
}

void TfEdPozTow::bZamknijClick()
{
    reject();
}

// Escape, the window's close button and bZamknij all end up here, so the card's Anuluj runs for
// each of them. A successful confirm goes through accept and skips it.
void TfEdPozTow::reject()
{
    m_karta->Anuluj();
    QDialog::reject();
}

} // namespace vask::goods
