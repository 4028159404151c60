/*
 * Runs the modal window in which one collective invoice, held by TdmFakturWZ, is put together and
 * saved. Moves of notes and position edits take one path: the id kept in the grid row becomes the
 * module's current row, the operation runs under wykonaj, and header and lists are then read back
 * from the module. Payment form, term, split payment, remarks and currency stay in the widgets
 * until accept has made its checks and zapisz hands them over as one record. A close with a result
 * other than Accepted makes the module discard its changes. The constructor reads the module once,
 * so the invoice should be open there before the window is built.
 */
#include "invoicing/ui/ffakturwzedit.h"

#include "contractors/card/ui/combotermplat.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace vask::invoicing {

namespace {

TTekstyFakturWzEdit &teksty()
{
    // Built on the first call and shared from then on, so the Polish defaults are there even if
    // WczytajTekstyFakturWzEdit has not run.
    static TTekstyFakturWzEdit t;
    return t;
}

// Raw values count ten-thousandths: 10 / 10000 = 0.001. OpuszczonoKurs puts this in place of a
// rate that is unreadable, zero or negative.
const Currency kKursMin = Currency::fromRaw(10); // 0.001

// Index into kolWZ of the constructor. If those columns are reordered, this has to follow, because
// sortuj compares the clicked header section with it.
constexpr int kKolNrRej = 3; // the registration-number column of the note grids

// Puts one new item per text into row r, which must already exist: callers set the row count
// first. The grid takes ownership of the items and deletes the ones they replace. The id sits in
// column 0 alone, and that is where idWiersza and ustawWiersz look for it.
void wiersz(QTableWidget *g, int r, const QStringList &pola, qint32 id)
{
    for (int c = 0; c < pola.size(); ++c) {
        auto *it = new QTableWidgetItem(pola.at(c));
        if (c == 0)
            it->setData(Qt::UserRole, id);
        g->setItem(r, c, it);
    }
}

// Gives 0 when there is no current row or its first cell is empty, so callers read 0 as "nothing
// chosen".
qint32 idWiersza(const QTableWidget *g)
{
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0))
        return 0;
    return g->item(r, 0)->data(Qt::UserRole).toInt();
}

// Finds the row by id and not by its old index, since a refill may have shifted the rows. With
// rows 5, 8, 9 and note 8 moved away, the refilled grid holds 5 and 9, no row matches 8, and the
// cursor goes to the first row. An empty grid is left as it is.
void ustawWiersz(QTableWidget *g, qint32 id)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && g->item(r, 0)->data(Qt::UserRole).toInt() == id) {
            g->setCurrentCell(r, 0);
            return;
        }
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 0);
}

// For the checks in accept, where the user can correct the form; exceptions from the module are
// shown as critical by wykonaj.
void ostrzez(QWidget *parent, const QString &tekst)
{
    prompt().message(parent, Prompt::Warning, QString(), tekst, Prompt::Ok);
}

// An EFakturWZ gives its own text; another exception has just what(), which fromStdString reads as
// UTF-8.
QString tekstBledu(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const EFakturWZ *>(&e))
        return f->Tekst();
    return QString::fromStdString(e.what());
}

} // namespace

const TTekstyFakturWzEdit &TekstyFakturWzEdit() { return teksty(); }

// Affects windows built afterwards: the constructor copies the texts into labels and headers, so a
// window already open keeps the old ones.
void WczytajTekstyFakturWzEdit()
{
    TTekstyFakturWzEdit &t = teksty();
    // The defaults come back first, so a text left from an earlier language is not passed to
    // GetConstTxt as the starting value. Without a language manager the defaults stay.
    t = {};
    TMultiLangManager *ml = MultiLangGlobal();
    if (!ml)
        return;
    const QString s = QStringLiteral("dlgFakturWZEdit");
    // Pairs each key with the address of its field. The pointers lead into the shared static
    // object, so the loop below writes straight into it, and the order of the pairs has no effect.
    const std::pair<const char *, QString *> keys[] = {
        {"sdlgFakturWZEditCaption", &t.Caption},
        {"slbNazwa", &t.lbNazwa},
        {"slbNip", &t.lbNip},
        {"slbKod", &t.lbKod},
        {"slbMiasto", &t.lbMiasto},
        {"slbAdres", &t.lbAdres},
        {"slbWartosc", &t.lbWartosc},
        {"slbTermin", &t.lbTermin},
        {"slbFormaPlatnosci", &t.lbFormaPlatnosci},
        {"slbWZPrzypisane", &t.lbWZPrzypisane},
        {"slbWzNiePrzyp", &t.lbWzNiePrzyp},
        {"sbUndo", &t.bUndo},
        {"sacEdycjaPozycji", &t.acEdycjaPozycji},
        {"sPozFakColLP", &t.PozFakColLP},
        {"sPozFakColNazwa", &t.PozFakColNazwa},
        {"sPozFakColIlosc", &t.PozFakColIlosc},
        {"sPozFakColCena", &t.PozFakColCena},
        {"sPozFakColRabat", &t.PozFakColRabat},
        {"sPozFakColWartosc", &t.PozFakColWartosc},
        {"sPozFakColEAN", &t.PozFakColEAN},
        {"sDokWZColNumer", &t.DokWZColNumer},
        {"sDokWZColData", &t.DokWZColData},
        {"sDokWZColWartosc", &t.DokWZColWartosc},
        {"sDokWZColNrRej", &t.DokWZColNrRej},
        {"sDokWZColOdbiorcaDok", &t.DokWZColOdbiorcaDok},
        {"sDokWZColKartaKier", &t.DokWZColKartaKier},
        {"sDokWZColKartaPojazdu", &t.DokWZColKartaPojazdu},
        {"sPozWZColLP", &t.PozWZColLP},
        {"sPozWZColNazwa", &t.PozWZColNazwa},
        {"sPozWZColIlosc", &t.PozWZColIlosc},
        {"sPozWZColCena", &t.PozWZColCena},
        {"sPozWZColWartosc", &t.PozWZColWartosc},
        {"sPozWZColEAN", &t.PozWZColEAN},
        {"smsgNieWybrFormyPlatn", &t.msgNieWybrFormyPlatn},
        {"smsgBrakPozycji", &t.msgBrakPozycji}};
    for (const auto &[key, value] : keys)
        *value = ml->GetConstTxt(s, QString::fromLatin1(key), *value);
}

// Hands out a reference to one hook shared by the windows of this class, so it is set by assigning
// to the result of the call. It starts empty, and EdycjaPozycji then does nothing.
std::function<void(QWidget *, TdmFakturWZ &, const TWalutaFV &)> &TfFakturWzEdit::EdytorPozycji()
{
    static std::function<void(QWidget *, TdmFakturWZ &, const TWalutaFV &)> hook;
    return hook;
}

// Works in three stages: build the widgets, connect them, then fill them from the module. Handlers
// are therefore already live during the fill, which is why the choice of signals below matters.
TfFakturWzEdit::TfFakturWzEdit(TdmFakturWZ &modul, QWidget *parent, const Clock *zegar)
    : TFVxlEditForm(parent), m(modul), m_zegar(zegar)
{
    const TTekstyFakturWzEdit &t = teksty();
    setWindowTitle(t.Caption);
    SetFormType(ftEdit);

    auto *lay = new QVBoxLayout(paEdit);

    // Header.
    auto *naglowek = new QWidget(paEdit);
    auto *g = new QGridLayout(naglowek);
    // Places a label at row r and its read-only field at r + 1, so a block takes two grid rows:
    // lbAdres at 2 has its field at 3, and the next block starts at 4. The pointers come by
    // reference because the lambda sets the members themselves.
    auto pole = [&](QLabel *&l, QLineEdit *&e, const QString &tekst, int r, int c) {
        l = new QLabel(tekst, naglowek);
        e = new QLineEdit(naglowek);
        e->setReadOnly(true);
        g->addWidget(l, r, c);
        g->addWidget(e, r + 1, c);
    };
    pole(lbNazwa, eNazwa, t.lbNazwa, 0, 0);
    pole(lbNip, eNip, t.lbNip, 0, 1);
    pole(lbKod, eKod, t.lbKod, 0, 2);
    pole(lbMiasto, eMiasto, t.lbMiasto, 0, 3);
    pole(lbAdres, eAdres, t.lbAdres, 2, 0);
    lbInfo1 = new QLabel(QStringLiteral("Info 1"), naglowek);
    lbInfo2 = new QLabel(QStringLiteral("Info 2"), naglowek);
    edInfo1 = new QLineEdit(naglowek);
    edInfo2 = new QLineEdit(naglowek);
    edInfo1->setMaxLength(250);
    edInfo2->setMaxLength(250);
    g->addWidget(lbInfo1, 2, 1);
    g->addWidget(edInfo1, 3, 1);
    g->addWidget(lbInfo2, 2, 2);
    g->addWidget(edInfo2, 3, 2);
    pole(lbWartosc, eWartosc, t.lbWartosc, 2, 3);
    lbTermin = new QLabel(t.lbTermin, naglowek);
    cmbTermPlat = new contractors::TComboTermPlat(naglowek);
    cmbTermPlat->SetSession(m.OraSession());
    cmbTermPlat->SetShowZero(true);
    lbFormaPlatnosci = new QLabel(t.lbFormaPlatnosci, naglowek);
    cmbFormaPl = new QComboBox(naglowek);
    cbSplitPayment = new QCheckBox(QStringLiteral("Podzielona płatność"), naglowek);
    g->addWidget(lbTermin, 4, 0);
    g->addWidget(cmbTermPlat, 5, 0);
    g->addWidget(lbFormaPlatnosci, 4, 1);
    g->addWidget(cmbFormaPl, 5, 1);
    g->addWidget(cbSplitPayment, 5, 2);
    lay->addWidget(naglowek);

    // Positions.
    grPozFak = SiatkaWierszy(paEdit, {t.PozFakColLP, t.PozFakColNazwa, t.PozFakColIlosc, t.PozFakColCena, t.PozFakColRabat,
                               t.PozFakColWartosc, t.PozFakColEAN});
    lay->addWidget(grPozFak);
    bEdycjaPozycji = new QPushButton(t.acEdycjaPozycji, paEdit);
    // The same command as the button, offered in the grid's context menu; both end in
    // EdycjaPozycji, and their visibility has to be switched together.
    acEdycjaPozycji = new QAction(t.acEdycjaPozycji, grPozFak);
    grPozFak->addAction(acEdycjaPozycji);
    grPozFak->setContextMenuPolicy(Qt::ActionsContextMenu);
    lay->addWidget(bEdycjaPozycji);

    // The note panels and the moves between them.
    const QStringList kolWZ{t.DokWZColNumer,        t.DokWZColData,      t.DokWZColWartosc,
                            t.DokWZColNrRej,        t.DokWZColOdbiorcaDok, t.DokWZColKartaKier,
                            t.DokWZColKartaPojazdu};
    const QStringList kolWZPoz{t.PozWZColLP, t.PozWZColNazwa, t.PozWZColIlosc, t.PozWZColCena, t.PozWZColWartosc,
                               t.PozWZColEAN};
    auto *noty = new QHBoxLayout;
    // Builds both sides with the same columns, so kKolNrRej fits either note grid. Each box holds
    // the notes above and the positions of the current note below.
    auto panel = [&](QGroupBox *&box, QTableWidget *&n, QTableWidget *&p, const QString &tytul) {
        box = new QGroupBox(tytul, paEdit);
        auto *v = new QVBoxLayout(box);
        n = SiatkaWierszy(box, kolWZ);
        p = SiatkaWierszy(box, kolWZPoz);
        v->addWidget(n);
        v->addWidget(p);
    };
    panel(paFakWZ, grFakWZ, grFakWZPoz, t.lbWZPrzypisane);
    panel(paWZ, grWZ, grWZPoz, t.lbWzNiePrzyp);
    paPrzyciski = new QWidget(paEdit);
    paPrzyciski->setFixedWidth(80);
    auto *pv = new QVBoxLayout(paPrzyciski);
    bDodaj = new QPushButton(QStringLiteral("<-"), paPrzyciski);
    bUsun = new QPushButton(QStringLiteral("->"), paPrzyciski);
    bUndo = new QPushButton(t.bUndo, paPrzyciski);
    pv->addStretch();
    pv->addWidget(bDodaj);
    pv->addWidget(bUsun);
    pv->addWidget(bUndo);
    pv->addStretch();
    noty->addWidget(paFakWZ, 1);
    noty->addWidget(paPrzyciski);
    noty->addWidget(paWZ, 1);
    lay->addLayout(noty, 1);

    // Currency.
    paWaluta = new QWidget(paEdit);
    auto *wl = new QHBoxLayout(paWaluta);
    cbWaluta = new QCheckBox(QStringLiteral("Faktura walutowa"), paWaluta);
    cmbWaluta = new QComboBox(paWaluta);
    edKurs = new QLineEdit(paWaluta);
    deDzien = new QDateEdit(paWaluta);
    deDzien->setCalendarPopup(true);
    wl->addWidget(cbWaluta);
    wl->addWidget(cmbWaluta);
    wl->addWidget(edKurs);
    wl->addWidget(new QLabel(QStringLiteral("Na dzień"), paWaluta));
    wl->addWidget(deDzien);
    lay->addWidget(paWaluta);

    connect(bDodaj, &QPushButton::clicked, this, &TfFakturWzEdit::DodajWZ);
    connect(bUsun, &QPushButton::clicked, this, &TfFakturWzEdit::UsunWZ);
    connect(bUndo, &QPushButton::clicked, this, &TfFakturWzEdit::Cofnij);
    connect(bEdycjaPozycji, &QPushButton::clicked, this, &TfFakturWzEdit::EdycjaPozycji);
    connect(acEdycjaPozycji, &QAction::triggered, this, &TfFakturWzEdit::EdycjaPozycji);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. The fill
    // below can thus select a currency without WybranoWalute replacing the rate stored in the
    // invoice header.
    connect(cmbFormaPl, &QComboBox::activated, this, &TfFakturWzEdit::WybranoFormePl);
    connect(cmbWaluta, &QComboBox::activated, this, &TfFakturWzEdit::WybranoWalute);
    connect(edKurs, &QLineEdit::editingFinished, this, &TfFakturWzEdit::OpuszczonoKurs);
    connect(cbWaluta, &QCheckBox::toggled, this, &TfFakturWzEdit::wlaczWalute);
    // Moving the cursor to another note reloads its positions. pokazListy blocks this signal while
    // it refills the grid and makes the call itself.
    connect(grFakWZ, &QTableWidget::currentCellChanged, this, [this] { pokazPozycjeWZ(grFakWZ, grFakWZPoz, true); });
    connect(grWZ, &QTableWidget::currentCellChanged, this, [this] { pokazPozycjeWZ(grWZ, grWZPoz, false); });
    connect(grFakWZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortuj(grFakWZ, c); });
    connect(grWZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortuj(grWZ, c); });

    // 1. Foreign currency: both settings and an active currency.
    m_waluty = m.quWaluty();
    {
        TRegAccess reg(std::make_shared<FixedSession>(m.OraSession()));
        reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        // A missing setting counts as false through the last argument. The test for a non-empty
        // list is also what makes m_waluty.first() below permissible.
        m_walutaWlaczona = reg.ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false)
                           && reg.ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("FakturaWalutowa"), false)
                           && !m_waluty.isEmpty();
    }
    // Items go in the order of m_waluty, and WybranoWalute relies on that: it uses the combo's
    // index as the index into the list.
    for (const TWalutaWiersz &w : m_waluty)
        cmbWaluta->addItem(w.Nazwa, w.WalutaId);
    // 2. The panel from the header's rate, else the first currency and today.
    if (m_walutaWlaczona && m.FakturaOtwarta()) {
        // Set before the date itself, so a stored date later than today is brought back to today
        // by the edit's range.
        deDzien->setMaximumDate(teraz().date());
        const TFakturaNagl &f = m.quFaktura();
        // A zero rate means the header has no currency data yet. The first currency with its list
        // rate and today's date are then only proposed: the tick box stays off.
        if (f.WalutaKurs != Currency()) {
            // If the stored currency is not in the list, findData gives -1, no item is selected
            // and dlgFVWalutaID returns 0.
            cmbWaluta->setCurrentIndex(cmbWaluta->findData(f.WalutaID));
            edKurs->setText(f.WalutaKurs.toDecimalString(4));
            deDzien->setDate(f.WalutaDzien.isValid() ? f.WalutaDzien.date() : teraz().date());
            cbWaluta->setChecked(f.WalutaON != 0);
        } else {
            cmbWaluta->setCurrentIndex(0);
            edKurs->setText(m_waluty.first().KursRozch.toDecimalString(4));
            deDzien->setDate(teraz().date());
        }
        paWaluta->show();
    } else {
        paWaluta->hide();
    }
    // Called by hand because toggled is emitted on a change only. With the box left unticked, no
    // signal comes and the currency fields would stay enabled.
    wlaczWalute(cbWaluta->isChecked());
    // 3. Position editing.
    bEdycjaPozycji->setVisible(m.EdycjaPozycji);
    bEdycjaPozycji->setEnabled(m.EdycjaPozycji);
    acEdycjaPozycji->setVisible(m.EdycjaPozycji);
    acEdycjaPozycji->setEnabled(m.EdycjaPozycji);
    // 4. The notes.
    if (m.FakturaOtwarta()) {
        const TDodNagRozchWiersz d = m.quDodNagRozch(m.quFaktura().ID);
        if (d.Jest) {
            edInfo1->setText(d.Uwagi1);
            edInfo2->setText(d.Uwagi2);
        }
    }
    // 5. Split payment.
    cbSplitPayment->setChecked(m.quFaktura().SplitPayment == 1);

    // Showing: the term and the form of the module.
    if (m.quFormPlat().isEmpty())
        m.OtworzFormPlat();
    for (const TFormPlatWiersz &f : m.quFormPlat())
        cmbFormaPl->addItem(f.Nazwa, f.Id);
    cmbTermPlat->SetTermPlat(m.FVTerminPl);
    // A form missing from the list leaves the combo without a selection; wybranaForma then gives
    // 0, and accept asks for a form unless the notes are of the m_wzGotowka kind.
    cmbFormaPl->setCurrentIndex(cmbFormaPl->findData(m.FVFormaPl));
    const qint32 typ = typFormy(wybranaForma());
    // Types 1 and 4 lock the term, as in WybranoFormePl, but here the term taken from the module
    // is kept and not reset to 0.
    cmbTermPlat->setEnabled(typ != 1 && typ != 4);

    pokazNaglowek();
    pokazListy();
    resize(1000, 700);
}

// One source of time for the latest allowed date and for the default date; a clock passed to the
// constructor replaces the system one.
QDateTime TfFakturWzEdit::teraz() const
{
    return (m_zegar ? m_zegar : &systemClock())->now();
}

// Takes the term and payment form out of the window, and accept then no longer asks for a form.
// The flag is kept because SetPreviewOnly must not enable the form and split payment again in this
// mode.
void TfFakturWzEdit::SetWZGotowka(bool value)
{
    m_wzGotowka = value;
    for (QWidget *w : std::initializer_list<QWidget *>{lbTermin, cmbTermPlat, lbFormaPlatnosci, cmbFormaPl}) {
        w->setVisible(!value);
        w->setEnabled(!value);
    }
    if (value)
        cbSplitPayment->setChecked(false);
    cbSplitPayment->setEnabled(!value);
}

// The base class gets the value first, and GetPreviewOnly then serves as the guard in accept and
// EdycjaPozycji. The panel of free notes and the move buttons disappear, so just the notes on the
// invoice remain in view.
void TfFakturWzEdit::SetPreviewOnly(bool value)
{
    TFVxlEditForm::SetPreviewOnly(value);
    SetFormType(value ? ftPreviewOnly : ftEdit);
    bEdycjaPozycji->setVisible(!value && m.EdycjaPozycji);
    acEdycjaPozycji->setVisible(!value && m.EdycjaPozycji);
    acEdycjaPozycji->setEnabled(!value && m.EdycjaPozycji);
    paWZ->setVisible(!value);
    paPrzyciski->setVisible(!value);
    for (QComboBox *c : std::initializer_list<QComboBox *>{cmbFormaPl, cmbTermPlat}) {
        c->setFocusPolicy(value ? Qt::NoFocus : Qt::StrongFocus);
        c->setBackgroundRole(value ? QPalette::Button : QPalette::Base);
    }
    // Read-only: neither the form nor the term may change.
    cmbFormaPl->setEnabled(!value && !m_wzGotowka);
    // The term is locked here but not unlocked, since whether it may be changed also depends on
    // the type of the payment form.
    if (value)
        cmbTermPlat->setEnabled(false);
    cbSplitPayment->setEnabled(!value && !m_wzGotowka);
    edInfo1->setReadOnly(value);
    edInfo2->setReadOnly(value);
    paWaluta->setEnabled(!value);
}

// Both conditions count: the tick alone means nothing when the currency feature is off and the
// panel is hidden.
bool TfFakturWzEdit::dlgFVWalutaOn() const { return m_walutaWlaczona && cbWaluta->isChecked(); }

// Midnight at the start of the chosen day, or an invalid QDateTime when the currency is off.
QDateTime TfFakturWzEdit::dlgFVWalutaDzien() const
{
    return dlgFVWalutaOn() ? QDateTime(deDzien->date(), QTime(0, 0)) : QDateTime();
}

Currency TfFakturWzEdit::dlgFVWalutaKurs() const
{
    if (!dlgFVWalutaOn())
        return Currency();
    // Text that cannot be read as a number gives a zero rate and not an error; OpuszczonoKurs
    // normally replaces such text when the field is left.
    return Currency::fromDecimalString(edKurs->text().trimmed()).value_or(Currency());
}

qint32 TfFakturWzEdit::dlgFVWalutaID() const
{
    if (!dlgFVWalutaOn() || cmbWaluta->currentIndex() < 0)
        return 0;
    return cmbWaluta->currentData().toInt();
}

// A snapshot of the panel taken at the time of each operation. With the currency off, the four
// parts agree: false, id 0, an invalid date and a zero rate.
TWalutaFV TfFakturWzEdit::Waluta() const
{
    TWalutaFV w;
    w.FVWalutaOn = dlgFVWalutaOn();
    w.FVWalutaID = dlgFVWalutaID();
    w.FVWalutaDzien = dlgFVWalutaDzien();
    w.FVWalutaKurs = dlgFVWalutaKurs();
    return w;
}

void TfFakturWzEdit::wlaczWalute(bool on)
{
    cmbWaluta->setEnabled(on);
    edKurs->setEnabled(on);
    deDzien->setEnabled(on);
}

// Puts the list rate of the chosen currency in the field, over a rate typed by hand.
void TfFakturWzEdit::WybranoWalute()
{
    const int i = cmbWaluta->currentIndex();
    if (i >= 0 && i < m_waluty.size())
        edKurs->setText(m_waluty.at(i).KursRozch.toDecimalString(4));
}

// Runs on Enter or when the field loses focus. Texts such as "abc", "0" or "-2" become 0.0010,
// while a positive rate is left as it was typed.
void TfFakturWzEdit::OpuszczonoKurs()
{
    const std::optional<Currency> k = Currency::fromDecimalString(edKurs->text().trimmed());
    if (!k || *k <= Currency())
        edKurs->setText(kKursMin.toDecimalString(4));
}

qint32 TfFakturWzEdit::wybranaForma() const
{
    return cmbFormaPl->currentIndex() < 0 ? 0 : cmbFormaPl->currentData().toInt();
}

// An unknown form gives type 0, which neither locks the term (1 and 4) nor passes the split
// payment check in accept (2).
qint32 TfFakturWzEdit::typFormy(qint32 forma) const
{
    for (const TFormPlatWiersz &f : m.quFormPlat())
        if (f.Id == forma)
            return f.Typ;
    return 0;
}

// Asks the module as if the given form were already stored: the form is swapped in, the question
// asked, and the old one put back on both ways out. Without the restore, a window closed by Cancel
// would leave its choice in the module.
bool TfFakturWzEdit::splitPayment(qint32 forma)
{
    // The module decides by its form; the chosen one counts until OK stores it.
    const qint32 stara = m.FVFormaPl;
    m.FVFormaPl = forma;
    bool wynik = false;
    try {
        wynik = m.CzySplitPayment(m.quFaktura().ID);
    } catch (...) {
        m.FVFormaPl = stara;
        throw;
    }
    m.FVFormaPl = stara;
    return wynik;
}

// Types 1 and 4 set the term to 0 and lock it. Going on to another type unlocks the combo but does
// not bring the old term back, so it still shows 0. The split payment tick is then replaced by the
// module's answer for the new form.
void TfFakturWzEdit::WybranoFormePl()
{
    const qint32 typ = typFormy(wybranaForma());
    if (typ == 1 || typ == 4) {
        cmbTermPlat->SetTermPlat(0);
        cmbTermPlat->setEnabled(false);
    } else {
        cmbTermPlat->setEnabled(true);
    }
    wykonaj([&] { cbSplitPayment->setChecked(splitPayment(wybranaForma())); });
}

// Stops exceptions derived from std::exception before they reach Qt's event loop, shows their text
// and reports false. Callers that change the invoice redraw afterwards in either case, so the
// window shows what the module really holds.
bool TfFakturWzEdit::wykonaj(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QString(), tekstBledu(e), Prompt::Ok);
        return false;
    }
}

// The module's DodajWZ takes the currency but no note id, so the note must first be made current;
// if that fails, nothing happens. The invoice has changed after the move, so split payment is
// worked out again.
void TfFakturWzEdit::DodajWZ()
{
    const qint32 id = idWiersza(grWZ);
    if (id == 0 || !m.UstawBiezacyWZ(id))
        return;
    wykonaj([&] {
        m.DodajWZ(Waluta());
        cbSplitPayment->setChecked(splitPayment(wybranaForma()));
    });
    pokazNaglowek();
    pokazListy();
}

// The reverse of DodajWZ: the id comes from the grid of assigned notes, and the current row is set
// in that list of the module.
void TfFakturWzEdit::UsunWZ()
{
    const qint32 id = idWiersza(grFakWZ);
    if (id == 0 || !m.UstawBiezacyFakWZ(id))
        return;
    wykonaj([&] {
        m.UsunWZ(Waluta());
        cbSplitPayment->setChecked(splitPayment(wybranaForma()));
    });
    pokazNaglowek();
    pokazListy();
}

// Takes back changes made in the module. Payment choices, remarks and currency live in the widgets
// and stay as they are.
void TfFakturWzEdit::Cofnij()
{
    wykonaj([&] { m.EdycjaFakturyUndo(); });
    pokazNaglowek();
    pokazListy();
}

// Permission, preview and the hook are tested here too, not just by hiding the button, because the
// method is public. The position is made current first, since the hook gets the module and the
// currency but no id.
void TfFakturWzEdit::EdycjaPozycji()
{
    if (!m.EdycjaPozycji || GetPreviewOnly() || !EdytorPozycji())
        return;
    const qint32 id = idWiersza(grPozFak);
    if (id == 0 || !m.UstawBiezacaPozFak(id))
        return;
    wykonaj([&] { EdytorPozycji()(this, m, Waluta()); });
    pokazNaglowek();
    pokazListy();
}

// Each grid knows two orders: by registration number, or the module's other order for a click on
// another column. Clicking column 3 sorts by number, a second click there does nothing, column 0
// switches back, and column 1 after that changes nothing.
void TfFakturWzEdit::sortuj(QTableWidget *grid, int column)
{
    const bool poNumerRej = column == kKolNrRej;
    // A reference, so the assignment below updates the flag of the grid that was clicked.
    bool &stan = grid == grWZ ? m_wzPoNumerRej : m_fakWZPoNumerRej;
    if (stan == poNumerRej)
        return;
    stan = poNumerRej;
    wykonaj([&] {
        if (grid == grWZ)
            m.SortujWZ(poNumerRej);
        else
            m.SortujFakWZ(poNumerRej);
    });
    pokazListy();
}

// Name and total are shown in either case; the address fields are filled once the invoice is open.
void TfFakturWzEdit::pokazNaglowek()
{
    const TFakturaNagl &f = m.quFaktura();
    eNazwa->setText(f.KontrahNazwa);
    eWartosc->setText(TdmFakturWZ::GetText_div100(f.RazemWartosc));
    if (!m.FakturaOtwarta())
        return;
    eNip->setText(f.NIP);
    eKod->setText(f.KodPoczt);
    eMiasto->setText(f.Miejscowosc);
    eAdres->setText(f.UlicaNumer);
}

// Rebuilds the three lists from the module and keeps the cursor on the same record where it still
// exists. The ids have to be read before the rows are overwritten, because the refilled cells
// carry new ones.
void TfFakturWzEdit::pokazListy()
{
    const qint32 poz = idWiersza(grPozFak);
    grPozFak->setRowCount(int(m.quFakPoz().size()));
    int r = 0;
    for (const TFakPozWiersz &p : m.quFakPoz())
        wiersz(grPozFak, r++,
               {QString::number(p.LP), p.PozTowNazwa, m.GetTextIlosc(p.Ilosc, m.GeTypPoztow(p.PozTowID)),
                TdmFakturWZ::GetText_div100(p.CenaJed), TdmFakturWZ::GetTextRabat(p.RabatWartosc, p.RabatProc),
                TdmFakturWZ::GetText_div100(p.Kwota), p.EAN},
               p.ID);
    ustawWiersz(grPozFak, poz);

    auto noty = [](QTableWidget *g, const QList<TWZWiersz> &l) {
        const qint32 id = idWiersza(g);
        // setRowCount and setCurrentCell can move the current cell and so load positions in the
        // middle of the refill. The signals are held back, and the two calls at the end load the
        // positions once for each grid.
        const QSignalBlocker b(g);
        g->setRowCount(int(l.size()));
        int i = 0;
        for (const TWZWiersz &w : l)
            wiersz(g, i++,
                   {w.NrDok, w.Data.toString(QStringLiteral("yyyy-MM-dd hh:mm")), TdmFakturWZ::GetText_div100(w.PoKor),
                    w.NumerRej, QString(), QString(), QString()},
                   w.ID);
        ustawWiersz(g, id);
    };
    noty(grFakWZ, m.quFakWZ());
    noty(grWZ, m.quWZ());
    pokazPozycjeWZ(grFakWZ, grFakWZPoz, true);
    pokazPozycjeWZ(grWZ, grWZPoz, false);
}

// With no current note the grid is emptied. It is emptied after a failed read as well, so it
// cannot go on showing the positions of another note.
void TfFakturWzEdit::pokazPozycjeWZ(QTableWidget *notes, QTableWidget *positions, bool przypisane)
{
    const qint32 id = idWiersza(notes);
    QList<TWZPozWiersz> l;
    if (id != 0 && !wykonaj([&] { l = przypisane ? m.quFakWZPoz(id) : m.quWZPoz(id); }))
        l.clear();
    positions->setRowCount(int(l.size()));
    int r = 0;
    for (const TWZPozWiersz &p : l)
        wiersz(positions, r++,
               {QString::number(p.LP), p.PozTowNazwa, m.GetTextIlosc(p.PoKorIlosc, p.TypPozTow),
                TdmFakturWZ::GetText_div100(p.PoKorCena), TdmFakturWZ::GetText_div100(p.PoKorKwota), p.EAN},
               p.ID);
}

// The checks run in a fixed order and the first that fails leaves the window open: payment form,
// at least one position, split payment. The base accept is reached only after a successful save;
// closing as Accepted keeps done from discarding the changes.
void TfFakturWzEdit::accept()
{
    if (GetPreviewOnly())
        return;
    const qint32 forma = wybranaForma();
    if (!m_wzGotowka && forma == 0) {
        ostrzez(this, teksty().msgNieWybrFormyPlatn);
        return;
    }
    if (m.quFakPoz().isEmpty()) {
        ostrzez(this, teksty().msgBrakPozycji);
        return;
    }
    // With the box ticked, a form of type 2 passes and another type, including 0 for an unknown
    // form, is refused.
    if (cbSplitPayment->isChecked() && typFormy(forma) != 2) {
        ostrzez(this, QStringLiteral("Metoda podzielonej płatności może być aktywna tylko dla form płatności "
                                     "przelewowych!"));
        return;
    }
    if (!wykonaj([&] { zapisz(); }))
        return;
    TFVxlEditForm::accept();
}

// Has to run inside wykonaj, as accept does it: an exception from the module then keeps the window
// open with the entries intact.
void TfFakturWzEdit::zapisz()
{
    TEdycjaFakturyWZ e;
    e.FormaPl = wybranaForma();
    e.TerminPl = cmbTermPlat->TermPlat();
    e.SplitPayment = cbSplitPayment->isChecked();
    e.Waluta = Waluta();
    e.Info1 = edInfo1->text();
    e.Info2 = edInfo2->text();
    m.ZapiszEdycjeFaktury(e);
}

// Cancel, Esc and the window's close button all end here through reject, so the discard has a
// single place. It comes before the base call, while the window is still open.
void TfFakturWzEdit::done(int r)
{
    if (r != QDialog::Accepted)
        m.OdrzucZmiany();
    TFVxlEditForm::done(r);
}

bool PokazEdytorFakturyWZ(QWidget *parent, TdmFakturWZ &modul, bool podglad)
{
    TfFakturWzEdit okno(modul, parent);
    // Must come before SetPreviewOnly: this call enables controls by its own argument alone, while
    // SetPreviewOnly takes both modes into account.
    okno.SetWZGotowka(modul.FWZGotowka);
    okno.SetPreviewOnly(podglad);
    return okno.exec() == QDialog::Accepted && !podglad;
}

bool TFakturWZOknaEdycji::PokazEdytor(TdmFakturWZ &modul, bool podglad)
{
    return PokazEdytorFakturyWZ(m_parent, modul, podglad);
}

} // namespace vask::invoicing
