/*
 * Runs the delivery window: a list offers raw materials, a grid mirrors the lines held by the
 * delivery engine, and a side panel collects the invoice data. Adding or editing passes a line
 * through the modal editor, hands the accepted result to the engine and redraws the grid and
 * totals from it. Grid row numbers double as indexes into the engine's lines and the last loaded
 * material list, so the grids have to be redrawn whenever those change. The invoice fields reach
 * the engine only on confirmation, just before it saves.
 */
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "core/ui/numericeditlogic.h"
#include "purchases/receipts/ui/fedpoz.h"
#include "warehouse/rawmaterials/liczby.h"
#include "warehouse/rawmaterials/ui/fdostsuredit.h"
#include "warehouse/rawmaterials/ui/siatka.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

QString kwota(Currency c, const char *maska)
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska)) + QStringLiteral(" zł");
}

} // namespace

// Runs the contractor picker modally, narrowed to suppliers. Cancelling gives 0 even if a row was
// highlighted, because the picker's ID is read only after acceptance.
qint32 WybierzDostawce(QWidget *parent, const QSqlDatabase &db)
{
    contractors::TFWybKontrah w(parent, db);
    w.GetUserFilter = false;
    w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
    return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
}

// Builds the widgets first, connects them second and loads the lists last. Values set while
// building, such as the checked sort button, therefore start no reload, and no handler meets a
// widget pointer that is not set yet. The window takes over the engine and deletes itself on
// close, so it has to be created with new.
TFDostawaSurowcow::TFDostawaSurowcow(std::unique_ptr<TDostSur> dostSur, QSqlDatabase db, const Clock *zegar,
                                     QWidget *parent)
    : QWidget(parent), m_dostSur(std::move(dostSur)), m_db(std::move(db)), m_zegar(zegar ? *zegar : systemClock())
{
    setWindowTitle(QStringLiteral("Dostawa surowców"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(900, 700);
    resize(1040, 700);

    lDostawca = new QLabel(this);
    QFont f = lDostawca->font();
    f.setBold(true);
    lDostawca->setFont(f);

    // Raw materials on the left.
    drzewo = new goods::TfrmPozTowTree(this);
    drzewo->SetSession(m_db);
    eSzukaj = new QLineEdit(this);
    auto *bCzysc = new QToolButton(this);
    bCzysc->setText(QStringLiteral("X"));
    rbNazwa = new QRadioButton(QStringLiteral("wg nazwy"), this);
    rbIndeks = new QRadioButton(QStringLiteral("wg indeksu"), this);
    rbNazwa->setChecked(true);
    cbTylkoDostawcy = new QCheckBox(QStringLiteral("tylko surowce dostawcy"), this);
    gridSurowce = SiatkaSurowcow(this, {QStringLiteral("Nazwa surowca"), QStringLiteral("Indeks")});
    gridSurowce->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *lewa = new QVBoxLayout;
    auto *szukaj = new QHBoxLayout;
    auto *lSzukaj = new QLabel(QStringLiteral("&Szukaj"), this);
    lSzukaj->setBuddy(eSzukaj);
    szukaj->addWidget(lSzukaj);
    szukaj->addWidget(eSzukaj);
    szukaj->addWidget(bCzysc);
    auto *sort = new QHBoxLayout;
    sort->addWidget(rbNazwa);
    sort->addWidget(rbIndeks);
    sort->addStretch();
    lewa->addWidget(drzewo, 2);
    lewa->addLayout(szukaj);
    lewa->addLayout(sort);
    lewa->addWidget(cbTylkoDostawcy);
    lewa->addWidget(gridSurowce, 3);

    // The lines in the middle.
    gridPozycje = SiatkaSurowcow(this, {QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("VAT %"),
                                QStringLiteral("Ilość"), QStringLiteral("Jedn. miary"), QStringLiteral("Cena jedn."),
                                QStringLiteral("Wart. zakupu")});
    gridPozycje->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The entries match the seven captions above by position, and the loop limit has to follow
    // their number. The 0 leaves the name column to the stretch mode set just before.
    const int szerokosci[] = {35, 0, 55, 75, 75, 80, 95};
    for (int k = 0; k < 7; ++k)
        if (szerokosci[k])
            gridPozycje->setColumnWidth(k, szerokosci[k]);
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    auto *srodek = new QVBoxLayout;
    auto *akcje = new QHBoxLayout;
    akcje->addWidget(bDodaj);
    akcje->addWidget(bEdytuj);
    akcje->addWidget(bUsun);
    akcje->addStretch();
    lPozycje = new QLabel(this);
    lPozycje->setBuddy(gridPozycje);
    lPozycje->hide();
    srodek->addWidget(lPozycje);
    srodek->addWidget(gridPozycje);
    srodek->addLayout(akcje);

    // The invoice and the summary on the right.
    eNrFV = new QLineEdit(this);
    eNrFV->setMaxLength(30);
    const QDate dzis = m_zegar.now().date();
    const auto data = [this, dzis]() {
        auto *d = new QDateEdit(dzis, this);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    deDataWyst = data();
    deDataWplywu = data();
    deDataPlatnosci = data();
    cbFormaPl = new QComboBox(this);
    // The ID travels as item data, because Zatwierdz() takes the form of payment from there and
    // not from the row number. With no forms listed it reads 0.
    for (const TFormaPlatnosci &fp : FormyPlatnosci(m_db))
        cbFormaPl->addItem(fp.Nazwa, fp.ID);
    auto *faktura = new QGroupBox(QStringLiteral("Faktura"), this);
    auto *ff = new QVBoxLayout(faktura);
    // Puts a label above its field and remembers it under the field's pointer, so that a
    // descendant can reach it through Etykieta().
    const auto pole = [this, faktura, ff](const QString &etykieta, QWidget *w) {
        m_etykiety.insert(w, new QLabel(etykieta, faktura));
        ff->addWidget(m_etykiety.value(w));
        ff->addWidget(w);
    };
    pole(QStringLiteral("Nr faktury VAT zakupu"), eNrFV);
    pole(QStringLiteral("Data wyst. faktury zakupu"), deDataWyst);
    pole(QStringLiteral("Data wpływu dok zakupu"), deDataWplywu);
    pole(QStringLiteral("Forma płatności"), cbFormaPl);
    pole(QStringLiteral("Data płatności"), deDataPlatnosci);
    auto *podsumowanie = new QGroupBox(QStringLiteral("Podsumowanie"), this);
    auto *pf = new QFormLayout(podsumowanie);
    lNetto = new QLabel(podsumowanie);
    lVAT = new QLabel(podsumowanie);
    lBrutto = new QLabel(podsumowanie);
    for (QLabel *l : {lNetto, lVAT, lBrutto})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pf->addRow(QStringLiteral("Netto"), lNetto);
    pf->addRow(QStringLiteral("VAT"), lVAT);
    pf->addRow(QStringLiteral("Brutto"), lBrutto);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(faktura);
    prawa->addWidget(podsumowanie);
    prawa->addStretch();

    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bZatwierdz);
    dol->addWidget(bAnuluj);

    auto *kolumny = new QHBoxLayout;
    kolumny->addLayout(lewa, 2);
    kolumny->addLayout(srodek, 5);
    kolumny->addLayout(prawa, 2);
    auto *uklad = new QVBoxLayout(this);
    m_uklad = uklad;
    uklad->addWidget(lDostawca);
    uklad->addLayout(kolumny, 1);
    uklad->addLayout(dol);

    PokazEdycje = [](TfDostSurEdit &e) { return e.exec() == QDialog::Accepted; };
    CzyDodac = [this] { return purchases::CzyDodacPozycje(this); };

    connect(drzewo, &goods::TfrmPozTowTree::SelectionChanged, this, &TFDostawaSurowcow::OdswiezListe);
    connect(eSzukaj, &QLineEdit::textChanged, this, &TFDostawaSurowcow::OdswiezListe);
    connect(eSzukaj, &QLineEdit::returnPressed, this, &TFDostawaSurowcow::Dodaj);
    connect(bCzysc, &QToolButton::clicked, eSzukaj, &QLineEdit::clear);
    // The two radio buttons share a parent and exclude each other, so a change of either one
    // toggles this one. Connecting both would load the list twice.
    connect(rbNazwa, &QRadioButton::toggled, this, &TFDostawaSurowcow::OdswiezListe);
    connect(cbTylkoDostawcy, &QCheckBox::toggled, this, &TFDostawaSurowcow::OdswiezListe);
    connect(gridSurowce, &QTableWidget::cellDoubleClicked, this, &TFDostawaSurowcow::Dodaj);
    connect(gridPozycje, &QTableWidget::cellDoubleClicked, this, &TFDostawaSurowcow::Edytuj);
    connect(bDodaj, &QPushButton::clicked, this, &TFDostawaSurowcow::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TFDostawaSurowcow::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFDostawaSurowcow::Usun);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFDostawaSurowcow::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QWidget::close);

    // The supplier filter starts unchecked, so SetKontrahentID() only sets the heading here and
    // the list needs its own load. The last call also shows any lines the engine already holds.
    drzewo->Open();
    SetKontrahentID(m_dostSur->KontrahentID);
    OdswiezListe();
    pokazPozycje(0);
}

TFDostawaSurowcow::~TFDostawaSurowcow() = default;

void TFDostawaSurowcow::SetKontrahentID(qint32 id)
{
    m_dostSur->KontrahentID = id;
    lDostawca->setText(NaglowekDostawcy(m_db, id));
    if (cbTylkoDostawcy->isChecked())
        OdswiezListe();
}

// Reads all filter settings afresh from the widgets, which lets every connected signal share this
// method. Row i of the grid is element i of m_surowce; Dodaj() relies on that, so the two are
// replaced together.
void TFDostawaSurowcow::OdswiezListe()
{
    TFiltrSurowcow f;
    f.DzialID = drzewo->GetDzialID();
    f.GrupaID = drzewo->GetGrupaID();
    f.KontrahentID = cbTylkoDostawcy->isChecked() ? m_dostSur->KontrahentID : 0;
    f.Sortowanie = rbIndeks->isChecked() ? 1 : 0;
    f.Szukaj = eSzukaj->text();
    m_surowce = ListaSurowcow(m_db, f);
    gridSurowce->setRowCount(int(m_surowce.size()));
    for (int i = 0; i < m_surowce.size(); ++i) {
        KomorkaSurowcow(gridSurowce, i, 0, m_surowce[i].Nazwa);
        KomorkaSurowcow(gridSurowce, i, 1, m_surowce[i].IndTow);
    }
    // With the first row selected, Enter in the search field adds the top match straight away.
    if (!m_surowce.isEmpty())
        gridSurowce->selectRow(0);
}

// An empty hook counts as a cancelled dialog, so the delivery stays unchanged; calling an empty
// std::function would throw.
bool TFDostawaSurowcow::edytuj(TfDostSurEdit &e)
{
    return PokazEdycje && PokazEdycje(e);
}

void TFDostawaSurowcow::Dodaj()
{
    const int wiersz = gridSurowce->currentRow();
    // The row check covers an empty list, where currentRow() is -1. The button check is needed
    // because Enter and a double click arrive here without going through the button.
    if (wiersz < 0 || wiersz >= m_surowce.size() || !bDodaj->isEnabled())
        return;
    // The disabled button doubles as a busy flag while the dialogs run their own event loops. Each
    // exit below has to enable it again, or adding would stay blocked.
    bDodaj->setEnabled(false);
    const qint32 pozTowID = m_surowce[wiersz].PozTowID;
    const QList<TPozDostSur> &pozycje = m_dostSur->Pozycje();
    for (int i = 0; i < pozycje.size(); ++i) {
        // Declining the question, or having no CzyDodac hook, opens the line already there instead
        // of adding a second one for the same material.
        if (pozycje[i].PozTowID == pozTowID && !(CzyDodac && CzyDodac())) {
            edytujWiersz(i);
            bDodaj->setEnabled(true);
            return;
        }
    }
    const TDaneSurowca d = DaneSurowca(m_db, pozTowID);
    TfDostSurEdit e(m_db, this);
    e.SetNazwa(d.Nazwa);
    // The sale unit has to come first: it fills the unit list in which SetJMZID() then looks up
    // the purchase unit of the material.
    e.SetJMSID(d.JednSprzedID);
    e.SetJMZID(d.JednZakupuID);
    if (edytuj(e)) {
        TPozDostSur p;
        p.PozTowID = pozTowID;
        p.PozTowNazwa = d.Nazwa;
        p.Ilosc = e.Ilosc();
        p.CenaJed = e.CenaZakNetto();
        p.VATID = d.VATID;
        p.VATProcent = d.VATProcent;
        p.VATSymbol = d.VATSymbol;
        p.WartZakupu = e.WartZakNetto();
        p.JMZakID = e.JMZID();
        p.JMZakNazwa = e.JMZNazwa();
        p.JMSID = d.JednSprzedID;
        // Converts the entered quantity to the sale unit: 2.5 in a purchase unit with the factor
        // 12 is stored as 30.
        p.IloscSprz = e.Ilosc().multipliedBy(Currency::fromInt(e.Wsp()));
        m_dostSur->DodajPozycje(p);
        pokazPozycje(int(m_dostSur->Pozycje().size()) - 1);
    }
    bDodaj->setEnabled(true);
}

// Works on a copy, so cancelling leaves the engine's line as it was, and fields the editor does
// not show, such as the VAT data, are carried over on acceptance. The index is not checked here;
// callers have to pass a valid one.
void TFDostawaSurowcow::edytujWiersz(int wiersz)
{
    TPozDostSur p = m_dostSur->Pozycje()[wiersz];
    TfDostSurEdit e(m_db, this);
    e.SetNazwa(p.PozTowNazwa);
    e.SetJMSID(p.JMSID);
    e.SetJMZID(p.JMZakID);
    // These setters do not start the editor's recomputation, so the stored price and value appear
    // exactly as the line holds them.
    e.SetIlosc(p.Ilosc);
    e.SetCenaZakNetto(p.CenaJed);
    e.SetWartZakNetto(p.WartZakupu);
    if (!edytuj(e))
        return;
    if (e.JMZID() != p.JMZakID) {
        p.JMZakID = e.JMZID();
        p.JMZakNazwa = e.JMZNazwa();
    }
    p.Ilosc = e.Ilosc();
    p.CenaJed = e.CenaZakNetto();
    p.WartZakupu = e.WartZakNetto();
    p.IloscSprz = e.Ilosc().multipliedBy(Currency::fromInt(e.Wsp()));
    m_dostSur->ZmienPozycje(wiersz, p);
    pokazPozycje(wiersz);
}

void TFDostawaSurowcow::Edytuj()
{
    const int wiersz = gridPozycje->currentRow();
    if (wiersz >= 0 && wiersz < m_dostSur->Pozycje().size())
        edytujWiersz(wiersz);
}

void TFDostawaSurowcow::Usun()
{
    const int wiersz = gridPozycje->currentRow();
    if (wiersz < 0 || wiersz >= m_dostSur->Pozycje().size())
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy usunąć pozycję PZ ?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    m_dostSur->UsunPozycje(wiersz);
    // The same row number now belongs to the line that followed the removed one, if there was one;
    // otherwise pokazPozycje() moves the selection up.
    pokazPozycje(wiersz);
}

void TFDostawaSurowcow::pokazPozycje(int biezacy)
{
    const QList<TPozDostSur> &pozycje = m_dostSur->Pozycje();
    gridPozycje->setRowCount(int(pozycje.size()));
    for (int i = 0; i < pozycje.size(); ++i) {
        const TPozDostSur &p = pozycje[i];
        KomorkaSurowcow(gridPozycje, i, 0, QString::number(p.LP), true);
        KomorkaSurowcow(gridPozycje, i, 1, p.PozTowNazwa);
        KomorkaSurowcow(gridPozycje, i, 2, numtext::formatCurrency(p.VATProcent, QStringLiteral(",0.00")), true);
        KomorkaSurowcow(gridPozycje, i, 3, LiczbaBezZer(p.Ilosc, ",0.0000"), true);
        KomorkaSurowcow(gridPozycje, i, 4, p.JMZakNazwa);
        KomorkaSurowcow(gridPozycje, i, 5, LiczbaBezZer(p.CenaJed, ",0.0000"), true);
        KomorkaSurowcow(gridPozycje, i, 6, LiczbaBezZer(p.WartZakupu, ",0.0000"), true);
    }
    // The requested row may lie past the end: after removing row 2 of rows 0 to 2, two lines
    // remain and 2 is cut to 1. An empty list has to be left out first, since its upper limit
    // would be -1, below the lower one.
    if (!pozycje.isEmpty())
        gridPozycje->selectRow(qBound(0, biezacy, int(pozycje.size()) - 1));
    const TSumaDostSur s = SumaDostSur(pozycje);
    lNetto->setText(kwota(s.Netto, ",0.0000"));
    lVAT->setText(kwota(s.VAT, ",0.00"));
    lBrutto->setText(kwota(s.Brutto, ",0.0000"));
}

void TFDostawaSurowcow::Zatwierdz()
{
    if (m_dostSur->Pozycje().isEmpty()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !"), Prompt::Ok);
        return;
    }
    if (prompt().message(this, Prompt::Question, QStringLiteral("Surowce"), QStringLiteral("Zapisać dostawę surowców ?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    TDostSur &d = *m_dostSur;
    d.FVFormaPlID = cbFormaPl->currentData().toInt();
    // The term is worked out from the payment date, the issue date and today only when a form of
    // payment is chosen. Without one it is 0, whatever the date field shows.
    d.FVTerminPl = d.FVFormaPlID != 0
        ? TerminPlatnosci(deDataPlatnosci->date(), deDataWyst->date(), m_zegar.now().date())
        : 0;
    d.FVDataWyst = deDataWyst->date().startOfDay();
    d.FVDataWplywu = deDataWplywu->date().startOfDay();
    d.NrFVZak = eNrFV->text().trimmed();
    // The save takes no arguments, so the invoice data has to be in the engine before this call. A
    // retry after a failure copies the fields again and so picks up corrections made in between.
    if (!d.ZatwierdzonoPozycje()) {
        // The lines stay for another try.
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), d.BladZapisu(), Prompt::Ok);
        return;
    }
    // Both the hook and a positive document ID are tested before the question, so the user is not
    // asked about a printout that cannot follow.
    if (Drukuj && d.NaglDokPrzychSID() > 0 &&
        prompt().message(this, Prompt::Question, QStringLiteral("Wydruk - Surowce"),
                         QStringLiteral("Wydrukować dokument dostawy ?"), Prompt::Yes | Prompt::No) == Prompt::Yes)
        Drukuj(d.NaglDokPrzychSID());
    close();
}

} // namespace vask::warehouse
