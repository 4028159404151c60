/*
 * Runs the modal windows in which a document's positions are corrected and the person receiving
 * the correction is named. TWidokKorektyRozchOkna is the way in: KorektaPozycji hands the rows to
 * TfKorektaRozch and takes them back when that window is accepted. TfKorektaRozch keeps the
 * working list in m_pozycje and opens TfKorRozchEdPoz for one row at a time, which edits its own
 * copy through m_logika and returns it by Wynik. The table is only a picture of m_pozycje, redrawn
 * by pokaz after a change. The setters must run before exec, because the editor is built from what
 * they stored.
 */
#include "corrections/ui/fkorektarozch.h"

#include "core/settings/multilangman.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/records/dataczas.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "sales/obliczenia.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::corrections {

namespace {

// Section names under which TekstKorekty looks up the captions, one for the list window and one
// for the position editor. The same key may stand in both.
const QString kSekcjaOkna = QStringLiteral("dlgKorektaRozch");
const QString kSekcjaEdytora = QStringLiteral("dlgKorRozchEdPoz");

// An edit's text: the decimals given, a decimal comma, no grouping.
QString liczba(Currency v, int miejsca)
{
    // The count is clamped to 0..4, so a row asking for 6 decimals is handled as 4 and a negative
    // count as 0.
    return v.toDecimalString(qBound(0, miejsca, 4)).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString tekstTabeli(Currency v, int miejsca)
{
    // The mask grows with the count: 3 gives ",0.000", while 0 gives ",0" with no dot at all, so
    // whole quantities carry no empty fraction.
    const QString maska = miejsca > 0 ? QStringLiteral(",0.") + QString(miejsca, QLatin1Char('0')) : QStringLiteral(",0");
    return sales::FormatFloatSep(maska, QLatin1Char(','), v);
}

std::optional<Currency> wpisana(const QLineEdit *e)
{
    // Ordinary and non-breaking spaces go out first, so a pasted "1 234,50" is parsed as
    // "1234,50". The comma is passed on as typed. The result is optional so that przelicz can hand
    // "no number" to the logic instead of a zero.
    QString t = e->text().trimmed();
    t.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    return Currency::fromDecimalString(t);
}

QLineEdit *tylkoDoOdczytu(QWidget *parent)
{
    // Read-only rather than disabled, so the text can still be selected and copied.
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// The row of "&Zatwierdź" and "&Anuluj" at the right; Anuluj cancels.
QHBoxLayout *zatwierdzAnuluj(QDialog *d, QPushButton *&zatwierdz, QPushButton *&anuluj)
{
    // The layout is returned without a parent and the caller has to add it to its own. Zatwierdź
    // is left unconnected on purpose: each window connects its own slot, which checks the input
    // before accepting.
    auto *l = new QHBoxLayout;
    l->addStretch();
    zatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), d);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), d);
    l->addWidget(zatwierdz);
    l->addWidget(anuluj);
    QObject::connect(anuluj, &QPushButton::clicked, d, &QDialog::reject);
    return l;
}

void ostrzezenie(QWidget *w, const QString &text)
{
    prompt().message(w, Prompt::Critical, QStringLiteral("Ostrzeżenie"), text, Prompt::Ok);
}

} // namespace

QString TekstKorekty(const QString &sekcja, const QString &klucz, const QString &domyslny)
{
    // Without a manager the default comes back unchanged, so callers never need to test for one.
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(sekcja, klucz, domyslny) : domyslny;
}

// ---------------------------------------------------------------------------

TfKorRozchEdPoz::TfKorRozchEdPoz(TKorRozchEdPozMode mode, TKorRozchTypes editTypes, const TPozKorekty &wiersz,
                                 QSqlDatabase session, QWidget *parent)
    : QDialog(parent), m_logika(mode, editTypes, wiersz), m_db(std::move(session))
{
    // Keys are plain Latin-1, but the defaults hold Polish letters and must be read as UTF-8.
    const auto T = [](const char *klucz, const char *domyslny) {
        return TekstKorekty(kSekcjaEdytora, QString::fromLatin1(klucz), QString::fromUtf8(domyslny));
    };
    setWindowTitle(QStringLiteral("Edycja pozycji korekty"));
    auto *lay = new QVBoxLayout(this);
    auto *towar = new QFormLayout;
    lNazwa = new QLabel(this);
    lNazwa->setMinimumWidth(260);
    edEAN = tylkoDoOdczytu(this);
    edJednostka = tylkoDoOdczytu(this);
    bWybierz = new QPushButton(T("sBtnWybPozTow", "Wybierz"), this);
    auto *wiersz1 = new QHBoxLayout;
    wiersz1->addWidget(lNazwa, 1);
    wiersz1->addWidget(bWybierz);
    towar->addRow(T("sLabNazwaArt", "Nazwa artykułu"), wiersz1);
    towar->addRow(T("sLabEAN", "EAN"), edEAN);
    towar->addRow(T("sLabJednostka", "Jednostka"), edJednostka);
    lay->addLayout(towar);

    auto *wartosci = new QFormLayout;
    edIlosc = new QLineEdit(this);
    edCenaPrzedRabatem = new QLineEdit(this);
    edVAT = new QLineEdit(this);
    // The VAT rate cannot be typed, yet the field is not mere display: zaladuj writes the rate
    // here and przelicz reads it back for the logic.
    edVAT->setEnabled(false);
    wartosci->addRow(T("sLabIlosc", "Ilosc"), edIlosc);
    wartosci->addRow(T("sLabCenaPrzedRabatem", "Cena przed rabatem"), edCenaPrzedRabatem);
    wartosci->addRow(T("sLabVAT", "VAT %"), edVAT);
    lay->addLayout(wartosci);

    gbRabat = new QGroupBox(T("sLabRabat", "Rabat"), this);
    auto *rl = new QHBoxLayout(gbRabat);
    rbProc = new QRadioButton(T("sProc", "%"), gbRabat);
    rbZlJM = new QRadioButton(T("sZlJM", "zł/jm"), gbRabat);
    edRabat = new QLineEdit(gbRabat);
    rl->addWidget(rbProc);
    rl->addWidget(rbZlJM);
    rl->addWidget(edRabat, 1);
    lay->addWidget(gbRabat);

    auto *wyniki = new QFormLayout;
    edCena = tylkoDoOdczytu(this);
    edWartosc = tylkoDoOdczytu(this);
    wyniki->addRow(T("sLabCena", "Cena"), edCena);
    wyniki->addRow(T("sLabWartosc", "Wartość"), edWartosc);
    lay->addLayout(wyniki);

    lay->addLayout(zatwierdzAnuluj(this, bZatwierdz, bAnuluj));

    // What may be edited is asked of the logic once, here. zaladuj refills values but leaves these
    // states alone, so a rule that changed while the window is open would not show.
    bWybierz->setVisible(m_logika.WyborTowaru());
    edIlosc->setEnabled(m_logika.IloscEdytowalna());
    edCenaPrzedRabatem->setEnabled(m_logika.CenaEdytowalna());
    gbRabat->setEnabled(m_logika.RabatEdytowalny());

    // The default picker; a caller may put another function in its place before the button is
    // used. Because of the &&, GetPozTow is asked only after the picker was accepted.
    WybierzTowar = [this](qint32 &id, QString &ean) {
        goods::TfWybPozTow dlg(m_db, this);
        return dlg.exec() == QDialog::Accepted && dlg.GetPozTow(id, ean);
    };
    connect(bZatwierdz, &QPushButton::clicked, this, &TfKorRozchEdPoz::Zatwierdz);
    connect(bWybierz, &QPushButton::clicked, this, &TfKorRozchEdPoz::Wybierz);
    // These connections exist before the first load, which is why zaladuj has to hold przelicz
    // back with m_laduje.
    for (QLineEdit *e : {edIlosc, edCenaPrzedRabatem, edRabat})
        connect(e, &QLineEdit::textChanged, this, &TfKorRozchEdPoz::przelicz);
    // One of the two radio buttons is enough: they exclude each other, so rbProc toggles on a
    // switch in either direction. Connecting both would calculate twice.
    connect(rbProc, &QRadioButton::toggled, this, &TfKorRozchEdPoz::przelicz);
    // Comes last because it needs the fields built above and ends in przelicz, which reads them.
    zaladuj();
}

void TfKorRozchEdPoz::zaladuj()
{
    // Each setText below fires textChanged. Without this flag the first one would run przelicz on
    // half-filled fields and overwrite RabatProcentowy from rbProc before rbProc has been set from
    // it.
    m_laduje = true;
    const TPozKorekty &w = m_logika.Wiersz();
    lNazwa->setText(w.PozTowNazwa);
    edEAN->setText(w.EAN);
    edJednostka->setText(w.MiaraNazwa);
    edIlosc->setText(liczba(w.IloscPo, m_logika.MiejscaIlosci()));
    edCenaPrzedRabatem->setText(liczba(w.CenaPo, 2));
    edVAT->setText(liczba(w.VATPo, 2));
    // Both calls are needed. Qt refuses to uncheck the checked button of an exclusive pair, so
    // when the discount is an amount it is the second call, checking rbZlJM, that clears rbProc.
    rbProc->setChecked(m_logika.RabatProcentowy);
    rbZlJM->setChecked(!m_logika.RabatProcentowy);
    edRabat->setText(liczba(w.RabatWarPo, 2));
    // The flag must fall before przelicz, which would otherwise return at once and leave the price
    // and value stale.
    m_laduje = false;
    przelicz();
}

void TfKorRozchEdPoz::przelicz()
{
    if (m_laduje)
        return;
    // The logic receives whatever the fields hold now, including empty optionals for text that is
    // no number. Nothing is reported while typing; Sprawdz does that on confirmation.
    m_logika.Ilosc = wpisana(edIlosc);
    m_logika.CenaPrzedRabatem = wpisana(edCenaPrzedRabatem);
    m_logika.VAT = wpisana(edVAT);
    m_logika.Rabat = wpisana(edRabat);
    m_logika.RabatProcentowy = rbProc->isChecked();
    const std::optional<Currency> cena = m_logika.CenaPoRabacie();
    const std::optional<Currency> wartosc = m_logika.Wartosc();
    // Without a result the field is emptied, so a price from earlier input does not stay beside
    // text that no longer gives one. Results are formatted with 4 decimals, the inputs for price
    // and discount with 2.
    edCena->setText(cena ? liczba(*cena, 4) : QString());
    edWartosc->setText(wartosc ? liczba(*wartosc, 4) : QString());
}

void TfKorRozchEdPoz::Zatwierdz()
{
    // Brings the logic in step with the fields once more, so that the check and the row given by
    // Wynik rest on what is on screen.
    przelicz();
    const QString blad = m_logika.Sprawdz();
    // An empty text means the row passed. Otherwise the window stays open with the entries kept,
    // and the user can correct them.
    if (!blad.isEmpty()) {
        ostrzezenie(this, blad);
        return;
    }
    accept();
}

void TfKorRozchEdPoz::Wybierz()
{
    qint32 id = 0;
    QString ean;
    // The order matters: an unset picker is skipped, a cancelled one changes nothing, and the
    // fields are reloaded only if UstawTowar took the item. The reload replaces typed text with
    // the values of the logic's row.
    if (WybierzTowar && WybierzTowar(id, ean) && m_logika.UstawTowar(m_db, id, ean))
        zaladuj();
}

// ---------------------------------------------------------------------------

TfKorektaRozch::TfKorektaRozch(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_db(std::move(session))
{
    const auto T = [](const char *klucz, const char *domyslny) {
        return TekstKorekty(kSekcjaOkna, QString::fromLatin1(klucz), QString::fromUtf8(domyslny));
    };
    setWindowTitle(T("sTxtKorektaDokumentuRozchodu", "Korekta dokumentu rozchodu"));
    resize(980, 460);
    auto *lay = new QVBoxLayout(this);
    gbNaglowek = new QGroupBox(this);
    auto *nl = new QGridLayout(gbNaglowek);
    edNrDok = tylkoDoOdczytu(gbNaglowek);
    edData = tylkoDoOdczytu(gbNaglowek);
    edKontrahNazwa = tylkoDoOdczytu(gbNaglowek);
    edKodPoczt = tylkoDoOdczytu(gbNaglowek);
    edMiasto = tylkoDoOdczytu(gbNaglowek);
    edUlicaNumer = tylkoDoOdczytu(gbNaglowek);
    nl->addWidget(new QLabel(T("sLabNrDok", "Numer dok."), gbNaglowek), 0, 0);
    nl->addWidget(edNrDok, 0, 1);
    nl->addWidget(new QLabel(T("sLabData", "Data"), gbNaglowek), 0, 2);
    nl->addWidget(edData, 0, 3);
    nl->addWidget(new QLabel(T("sLabKontrahNazwa", "Nazwa kontrahenta"), gbNaglowek), 1, 0);
    nl->addWidget(edKontrahNazwa, 1, 1, 1, 3);
    nl->addWidget(new QLabel(T("sLabKodPoczt", "Kod poczt"), gbNaglowek), 2, 0);
    nl->addWidget(edKodPoczt, 2, 1);
    nl->addWidget(new QLabel(T("sLabMiasto", "Miejscowość"), gbNaglowek), 2, 2);
    nl->addWidget(edMiasto, 2, 3);
    nl->addWidget(new QLabel(T("sLabUlicaNumer", "Ulica i numer"), gbNaglowek), 3, 0);
    nl->addWidget(edUlicaNumer, 3, 1, 1, 3);
    lay->addWidget(gbNaglowek);

    // The 11 columns, the header list below and the list k in pokaz share one order. A new column
    // has to be added in all three places, and the column numbers used for hiding and alignment
    // checked.
    dbgPozycje = new QTableWidget(0, 11, this);
    dbgPozycje->setHorizontalHeaderLabels(
        {T("sBrColNazwaArt", "Nazwa artykułu"), T("sBrColJM", "Jednostka"), T("sBrColIloscPrzed", "Ilość przed"),
         T("sBrColIloscPo", "Ilość po"), T("sBrColCenaPrzed", "Cena przed"), T("sBrColCenaPo", "Cena po"),
         T("sBrColVATPrzed", "VAT przed"), T("sBrColVATPo", "VAT po"), T("sBrColRabatPrzed", "Rabat przed"),
         T("sBrColRabatPo", "Rabat po"), T("sBrColEAN", "EAN")});
    // "VAT po" is hidden, not left out, so pokaz still fills it and the columns after it keep
    // their numbers.
    dbgPozycje->setColumnHidden(7, true);
    dbgPozycje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPozycje->verticalHeader()->hide();
    dbgPozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode for all sections and would undo the stretch
    // of the name column.
    dbgPozycje->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lay->addWidget(dbgPozycje, 1);

    acEdit = new QAction(T("sEdycjaPozycji", "Edycja pozycji"), this);
    acEdit->setShortcut(Qt::Key_F4);
    acNew = new QAction(T("sNowaPozycja", "Nowa pozycja"), this);
    acNew->setShortcut(Qt::Key_F5);
    acUsun = new QAction(T("sUsunPozycje", "Usuń pozycję"), this);
    acUsun->setShortcut(Qt::Key_F8);
    // The actions sit in no menu; adding them to the window is what makes F4, F5 and F8 work.
    addActions({acEdit, acNew, acUsun});
    connect(acEdit, &QAction::triggered, this, &TfKorektaRozch::Edycja);
    connect(acNew, &QAction::triggered, this, &TfKorektaRozch::Nowa);
    connect(acUsun, &QAction::triggered, this, &TfKorektaRozch::Usun);
    connect(dbgPozycje, &QTableWidget::cellDoubleClicked, this, &TfKorektaRozch::Edycja);

    QHBoxLayout *przyciski = zatwierdzAnuluj(this, bZatwierdz, bAnuluj);
    bEdycja = new QPushButton(acEdit->text() + QStringLiteral(" (F4)"), this);
    connect(bEdycja, &QPushButton::clicked, this, &TfKorektaRozch::Edycja);
    // Position 0 is before the stretch, so this button lands at the left edge while the other two
    // stay at the right.
    przyciski->insertWidget(0, bEdycja);
    lay->addLayout(przyciski);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfKorektaRozch::Zatwierdz);

    // The editor goes through this function so that another way of answering it can be set; the
    // returned int is compared with QDialog::Accepted.
    PokazEdytor = [](TfKorRozchEdPoz &e) { return e.exec(); };
}

void TfKorektaRozch::SetPozKorekty(const QList<TPozKorekty> &pozycje)
{
    // The window works on its own list, so cancelling leaves the caller's rows as they were. Any
    // rows set earlier are replaced and the first one is selected.
    m_pozycje = pozycje;
    pokaz(0);
}

void TfKorektaRozch::SetNaglDokRozch(const db::TRecNaglDokRozch &n)
{
    gbNaglowek->setTitle(DokTypNazwa(quint16(n.TypDok)) + QLatin1Char(' ') + n.TypTransakcji.text());
    edNrDok->setText(n.NrDok);
    // A stored date that gives no valid QDateTime leaves the field blank.
    const QDateTime data = db::DataToDateTime(n.Data);
    edData->setText(data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    edKontrahNazwa->setText(n.KontrahNazwa.text());
    edKodPoczt->setText(n.KodPoczt.text());
    edMiasto->setText(n.Miejscowosc.text());
    edUlicaNumer->setText(n.UlicaNumer.text());
}

void TfKorektaRozch::pokaz(int biezacy)
{
    // The row count comes first because setItem needs existing cells. The table owns its items and
    // deletes the old ones as they are replaced, so a redraw leaks nothing.
    dbgPozycje->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < m_pozycje.size(); ++r) {
        const TPozKorekty &p = m_pozycje.at(r);
        // Rows with TypPozTow 1 show quantities with 2 decimals whatever DecNum says. For the
        // others DecNum decides: 3 gives three places, and a negative value counts as 0.
        const int miejsca = p.TypPozTow == 1 ? 2 : qMax(p.DecNum, 0);
        const QStringList k{p.PozTowNazwa,
                            p.MiaraNazwa,
                            tekstTabeli(p.IloscPrzed, miejsca),
                            tekstTabeli(p.IloscPo, miejsca),
                            tekstTabeli(p.CenaPrzed, 2),
                            tekstTabeli(p.CenaPo, 2),
                            tekstTabeli(p.VATPrzed, 2),
                            tekstTabeli(p.VATPo, 2),
                            TekstRabatuKorekty(p.RabatWarPrzed, p.RabatProcPrzed),
                            TekstRabatuKorekty(p.RabatWarPo, p.RabatProcPo),
                            p.EAN};
        for (int c = 0; c < k.size(); ++c) {
            auto *it = new QTableWidgetItem(k.at(c));
            // Columns 2 to 9 hold figures and are aligned right; the name, the unit and the EAN
            // keep the default alignment.
            if (c >= 2 && c <= 9)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgPozycje->setItem(r, c, it);
        }
    }
    // The wanted row is pulled into range: after the last of three rows is removed, biezacy is 2,
    // the size is 2 and row 1 is selected. The empty list is skipped because the upper bound would
    // be -1, below the lower one.
    if (!m_pozycje.isEmpty())
        dbgPozycje->selectRow(qBound(0, biezacy, int(m_pozycje.size()) - 1));
}

void TfKorektaRozch::edytuj(TKorRozchEdPozMode mode, int wiersz)
{
    // A copy, so the list stays untouched until the editor is accepted. A negative wiersz stands
    // for a new position and starts from an empty row.
    const TPozKorekty start = wiersz >= 0 ? m_pozycje.at(wiersz) : TPozKorekty{};
    TfKorRozchEdPoz e(mode, FKorRozchType, start, m_db, this);
    // In view mode nothing is stored even if the editor was closed with OK.
    if (PokazEdytor(e) != QDialog::Accepted || mode == krepmView)
        return;
    if (wiersz >= 0)
        m_pozycje[wiersz] = e.Wynik();
    else
        m_pozycje << e.Wynik();
    // An edited row stays selected; a new one is the last, so with 4 rows after the append row 3
    // is selected.
    pokaz(wiersz >= 0 ? wiersz : int(m_pozycje.size()) - 1);
}

void TfKorektaRozch::Edycja()
{
    const int r = dbgPozycje->currentRow();
    // currentRow is -1 when no row is current, as in an empty table, and at() with that index
    // would be out of range.
    if (r < 0 || r >= m_pozycje.size())
        return;
    edytuj(krepmEdit, r);
}

void TfKorektaRozch::Nowa()
{
    // -1 tells edytuj that there is no row to start from and that the result is to be appended.
    edytuj(krepmNew, -1);
}

void TfKorektaRozch::Usun()
{
    const int r = dbgPozycje->currentRow();
    if (r < 0 || r >= m_pozycje.size())
        return;
    // What removal does to the list is left to UsunPozycjeKorekty. The old index can be passed to
    // pokaz afterwards because it is bounded there.
    UsunPozycjeKorekty(m_pozycje, r);
    pokaz(r);
}

void TfKorektaRozch::Zatwierdz()
{
    // The question comes before the check, so the warning about a missing correction appears after
    // a Yes. Any answer but Yes returns to the window with the edits kept.
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         TekstKorekty(kSekcjaOkna, QStringLiteral("sTxtCzyZatwierdzic"),
                                      QStringLiteral("Czy chcesz zatwierdzić wprowadzoną korektę?")),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    if (!CzyWprowadzonoKorekte(m_pozycje)) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Ostrzeżenie"),
                         TekstKorekty(kSekcjaOkna, QStringLiteral("sTxtNieWprowadzonoKorekty"),
                                      QStringLiteral("Nie wprowadzono żadnej korekty!")),
                         Prompt::Ok);
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------

TfKorRozchOdbDok::TfKorRozchOdbDok(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Odbiorca korekty"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Imię i nazwisko osoby odbierającej dokument korekty"), this));
    edOdbDok = new QLineEdit(this);
    // The length limit applies to the typed text, before Odbiorca trims it.
    edOdbDok->setMaxLength(30);
    lay->addWidget(edOdbDok);
    lay->addLayout(zatwierdzAnuluj(this, bZatwierdz, bAnuluj));
    connect(bZatwierdz, &QPushButton::clicked, this, &TfKorRozchOdbDok::Zatwierdz);
}

QString TfKorRozchOdbDok::Odbiorca() const
{
    // Trimmed for both uses: a name of spaces counts as empty in Zatwierdz, and the caller gets no
    // outer spaces.
    return edOdbDok->text().trimmed();
}

void TfKorRozchOdbDok::Zatwierdz()
{
    // Without a name the click does nothing: no message appears and the window stays open.
    if (!Odbiorca().isEmpty())
        accept();
}

// ---------------------------------------------------------------------------

bool TWidokKorektyRozchOkna::KorektaPozycji(QList<TPozKorekty> &pozycje, const db::TRecNaglDokRozch &naglowek,
                                            TKorRozchTypes typy)
{
    // The types are stored before exec because edytuj passes them to each editor it opens. pozycje
    // is assigned only on acceptance, so after false the caller still has its own rows.
    TfKorektaRozch f(m_db);
    f.SetPozKorekty(pozycje);
    f.SetNaglDokRozch(naglowek);
    f.SetTypKorekty(typy);
    if (f.exec() != QDialog::Accepted)
        return false;
    pozycje = f.PozKorekty();
    return true;
}

bool TWidokKorektyRozchOkna::OdbiorcaKorekty(QString &odbiorca)
{
    TfKorRozchOdbDok d;
    if (d.exec() != QDialog::Accepted)
        return false;
    // Reached only with a non-empty name, since Zatwierdz accepts nothing else; on cancel odbiorca
    // keeps its old value.
    odbiorca = d.Odbiorca();
    return true;
}

void TWidokKorektyRozchOkna::PokazCzekaj()
{
    // Shown without a text of its own; UkryjCzekaj is the counterpart that takes the window away.
    ShowWaitingWin(QString());
}

void TWidokKorektyRozchOkna::UkryjCzekaj()
{
    HideWaitingWin();
}

} // namespace vask::corrections
