/*
 * Lets the user edit one discount definition in a modal window and keeps three lists of such
 * definitions on screen. The window works directly on the TfEditRabat it is given: pokaz copies
 * its Wartosci to the widgets, pobierz copies the widgets back, and m_pokazywanie keeps the
 * signals of the first from starting the second. The frame leaves the data to its TfrmRabaty
 * logic: a button or a double click goes through akcja, which hands over the current row, runs a
 * method of the logic and shows the lists again. The logic reaches the window through the
 * edytujRabat function set in the frame's constructor.
 */
#include "discounts/rabaty/ui/frmrabatyframe.h"

#include "core/settings/multilangman.h"
#include "core/ui/listawyboru.h"
#include "core/ui/numericedit.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "discounts/groups/ui/fgrupy.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::discounts {

namespace {

// The kinds of the list in its order.
constexpr qint64 kTypy[] = {1, 2, 4, 8};

// The discount values and their limit get 2 decimals, the turnover start and step 4, the number of
// days 0.
TNumericEdit *kwota(QWidget *parent, int decimals)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(decimals);
    return e;
}

// A text that is no number (a lone sign) reads as 0, as an empty edit does;
// the dialog's checks refuse a 0 where one matters.
Currency wartosc(const TNumericEdit *e)
{
    try {
        return e->AsCurrency();
    } catch (const EConvertError &) {
        return {};
    }
}

// Writes to the edit only when its value differs, which leaves half-typed text alone: with "-" in
// the edit and 0 in the data both read as 0, and the sign stays where it was typed.
void ustaw(TNumericEdit *e, Currency c)
{
    if (wartosc(e) != c)
        e->setAsCurrency(c);
}

// A type other than kRabatNaPozTow is looked up as a goods group, so a kind must not come here;
// pokaz asks only when eCel exists, which it does not for kRabatNaTyp. An ID of 0 is no target yet
// and gives an empty text without a query.
QString nazwa(const QSqlDatabase &db, int typ, qint64 id)
{
    if (id == 0)
        return {};
    const auto v = db::SqlQuery::scalar(db, typ == kRabatNaPozTow ? QStringLiteral("select nazwa from poztow where id = :id")
                                                                  : QStringLiteral("select nazwa from grupypoztow where id = :id"),
                                        {{QStringLiteral(":id"), id}});
    return v ? v->toString() : QString();
}

} // namespace

// --- the dialog ---

TfEditRabatDlg::TfEditRabatDlg(TfEditRabat &rabat, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_rabat(rabat), m_db(std::move(db))
{
    const TekstyEditRabat &t = EditRabatTeksty();
    setWindowTitle(t.Rabaty);
    // Read once, this decides which widgets exist: cbTyp for a kind, eCel and bCel otherwise. The
    // others stay null, so the rest of the class tests the pointers before using them.
    const bool typy = m_rabat.Wartosci.ItemTyp == kRabatNaTyp;
    auto *cel = new QHBoxLayout;
    if (typy) {
        cbTyp = new QComboBox(this);
        cbTyp->addItems({t.TypItemPaliwa, t.TypItemArtykuly, t.TypItemPPN, t.TypItemUslugi});
        cbTyp->setEnabled(m_rabat.CanEditItemID);
        cel->addWidget(cbTyp, 1);
    } else {
        eCel = new QLineEdit(this);
        eCel->setReadOnly(true);
        bCel = new QPushButton(QStringLiteral("..."), this);
        bCel->setEnabled(m_rabat.CanEditItemID);
        cel->addWidget(eCel, 1);
        cel->addWidget(bCel);
    }

    // Hands the two buttons back through its reference parameters. Each call makes its own button
    // group, so a choice in one box does not uncheck a button in the other; SetRabatProc and pokaz
    // have to bring both boxes in line.
    auto typRabatu = [&](QWidget *parent, QRadioButton *&proc, QRadioButton *&zljm) {
        auto *box = new QGroupBox(t.RadioTypRabatu, parent);
        proc = new QRadioButton(t.RadioItemProc, box);
        zljm = new QRadioButton(t.RadioItemZlJM, box);
        auto *group = new QButtonGroup(box);
        group->addButton(proc);
        group->addButton(zljm);
        auto *l = new QVBoxLayout(box);
        l->addWidget(proc);
        l->addWidget(zljm);
        return box;
    };

    cbRabatStaly = new QCheckBox(t.CheckBoxRabatStaly, this);
    cbRabatStaly->setEnabled(m_rabat.CanEditRabatStaly);
    gbStaly = new QGroupBox(this);
    eStalyWartosc = kwota(gbStaly, 2);
    auto *lStaly = new QHBoxLayout(gbStaly);
    auto *fStaly = new QFormLayout;
    fStaly->addRow(t.LabStalyWartosc, eStalyWartosc);
    lStaly->addLayout(fStaly);
    lStaly->addWidget(typRabatu(gbStaly, rbStalyProc, rbStalyZlJM));

    cbRabatZmienny = new QCheckBox(t.CheckBoxRabatZmienny, this);
    cbRabatZmienny->setEnabled(m_rabat.CanEditRabatZmienny);
    gbZmienny = new QGroupBox(this);
    eZmiennyWartosc = kwota(gbZmienny, 2);
    eZmiennyMax = kwota(gbZmienny, 2);
    gbObroty = new QGroupBox(t.RadioRabatOd, gbZmienny);
    rbObrotyIlosc = new QRadioButton(t.RadioItemIlosc, gbObroty);
    rbObrotyWartosc = new QRadioButton(t.RadioItemWartosc, gbObroty);
    auto *obroty = new QButtonGroup(gbObroty);
    obroty->addButton(rbObrotyIlosc);
    obroty->addButton(rbObrotyWartosc);
    auto *lObroty = new QVBoxLayout(gbObroty);
    lObroty->addWidget(rbObrotyIlosc);
    lObroty->addWidget(rbObrotyWartosc);
    // Set once here and not repeated in pokaz. Qt also disables this box together with its parent
    // gbZmienny, and a box disabled here stays so when the parent is enabled again.
    gbObroty->setEnabled(m_rabat.CanEditObrotyIlosc);
    eObrotyStart = kwota(gbZmienny, 4);
    eObrotyDelta = kwota(gbZmienny, 4);
    eObrotyOkres = kwota(gbZmienny, 0);
    eObrotyOkres->setToolTip(QStringLiteral("Ilość dni wstecz uwzględniana przy obliczaniu obrotów"));
    // Hidden, yet still filled by pokaz and read by pobierz, so the stored number of days comes
    // through an edit unchanged.
    eObrotyOkres->hide();
    auto *fZmienny = new QFormLayout;
    fZmienny->addRow(t.WartPrzyr, eZmiennyWartosc);
    fZmienny->addRow(t.WartMaksWart, eZmiennyMax);
    auto *top = new QHBoxLayout;
    top->addLayout(fZmienny);
    top->addWidget(typRabatu(gbZmienny, rbZmiennyProc, rbZmiennyZlJM));
    auto *fObroty = new QFormLayout;
    fObroty->addRow(t.LabMinObroty, eObrotyStart);
    fObroty->addRow(t.LabPzyrostObrotow, eObrotyDelta);
    auto *lZmienny = new QVBoxLayout(gbZmienny);
    lZmienny->addLayout(top);
    lZmienny->addWidget(gbObroty);
    lZmienny->addLayout(fObroty);
    lZmienny->addWidget(eObrotyOkres);

    cbSumuj = new QCheckBox(t.CheckBoxSumujStalyZmienny, this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *main = new QVBoxLayout(this);
    main->addLayout(cel);
    main->addWidget(cbRabatStaly);
    main->addWidget(gbStaly);
    main->addWidget(cbRabatZmienny);
    main->addWidget(gbZmienny);
    main->addWidget(cbSumuj);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));

    // 'pozTow' is changed only on success; a cancelled picker or one without an item leaves it as
    // it was and returns false.
    wybierzPozTow = [this](qint64 &pozTow) {
        goods::TfWybPozTow dlg(m_db, this);
        dlg.SetPaliwaVisible(true);
        dlg.SetPPNVisible(true);
        dlg.SetUslugiVisible(true);
        dlg.SetZlozoneVisible(true);
        dlg.SetProceduryVisible(false);
        dlg.SetSurowceVisible(false);
        dlg.SetAllowPozTowStanGlobZero(true);
        dlg.SetPozTowID(qint32(pozTow));
        if (dlg.exec() != QDialog::Accepted || dlg.GetPozTowID() <= 0)
            return false;
        pozTow = dlg.GetPozTowID();
        return true;
    };
    // Choosing the group that is already set counts as no change: with 5 current, picking 5
    // returns false, and bCelClick then neither stores nor redraws.
    wybierzGrupe = [this](qint64 &grupa) {
        qint32 dzial = 0, g = qint32(grupa);
        if (TfGrupy::SelectGrupa(m_db, false, dzial, g, this) != QDialog::Accepted || g == 0 || g == grupa)
            return false;
        grupa = g;
        return true;
    };

    // Stores first and redraws after, because the enabled state of the group boxes depends on the
    // check boxes just read. In the other order pokaz would put the old state back over the user's
    // click.
    const auto zmiana = [this] {
        if (!m_pokazywanie) {
            pobierz();
            pokaz();
        }
    };
    for (QCheckBox *c : {cbRabatStaly, cbRabatZmienny, cbSumuj})
        connect(c, &QCheckBox::toggled, this, zmiana);
    // Typing only stores: no enabled state depends on these numbers, so there is nothing to
    // redraw.
    for (TNumericEdit *e : {eStalyWartosc, eZmiennyWartosc, eZmiennyMax, eObrotyStart, eObrotyDelta, eObrotyOkres})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_pokazywanie)
                pobierz();
        });
    for (QRadioButton *rb : {rbObrotyIlosc, rbObrotyWartosc})
        connect(rb, &QRadioButton::clicked, this, zmiana);
    // The two kinds of discount share one unit.
    for (auto [rb, proc] : {std::pair{rbStalyProc, true}, std::pair{rbStalyZlJM, false}, std::pair{rbZmiennyProc, true},
                            std::pair{rbZmiennyZlJM, false}})
        connect(rb, &QRadioButton::clicked, this, [this, proc = proc] {
            // No check of m_pokazywanie is needed, since setChecked in pokaz does not emit
            // clicked. pobierz does not read these buttons, so in this class the unit reaches the
            // definition only through this call.
            m_rabat.SetRabatProc(proc);
            pokaz();
        });
    // The list index is turned into the kind's value: index 2 stores 4. An index of -1 means
    // nothing is selected and must not reach kTypy.
    if (cbTyp)
        connect(cbTyp, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (!m_pokazywanie && i >= 0)
                m_rabat.Wartosci.ItemID = kTypy[i];
        });
    if (bCel)
        connect(bCel, &QPushButton::clicked, this, &TfEditRabatDlg::bCelClick);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEditRabatDlg::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    pokaz();
}

// Copies the definition to the widgets. Setting a check box emits toggled, and without the flag
// pobierz would run in the middle of this and write edits not yet filled over the new values in
// Wartosci. The flag is plain, not a counter, so pokaz must not be called from within itself.
void TfEditRabatDlg::pokaz()
{
    m_pokazywanie = true;
    const TRabatWartosci &w = m_rabat.Wartosci;
    if (cbTyp) {
        // The reverse of the cbTyp handler: 4 gives index 2, and a value not in kTypy, such as 0,
        // gives -1, an empty selection.
        const auto i = std::find(std::begin(kTypy), std::end(kTypy), w.ItemID);
        cbTyp->setCurrentIndex(i == std::end(kTypy) ? -1 : int(i - std::begin(kTypy)));
    }
    if (eCel)
        eCel->setText(nazwa(m_db, w.ItemTyp, w.ItemID));
    cbRabatStaly->setChecked(w.RabatStalyON);
    // Editing needs both the discount switched on and the right to edit it; the check box itself
    // depends on the right alone.
    gbStaly->setEnabled(w.RabatStalyON && m_rabat.CanEditRabatStaly);
    ustaw(eStalyWartosc, w.RabatStalyWartosc);
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive group.
    // Going from percent to amount, the first call does nothing and the second one moves the mark.
    rbStalyProc->setChecked(w.RabatStalyProc);
    rbStalyZlJM->setChecked(!w.RabatStalyProc);
    cbRabatZmienny->setChecked(w.RabatZmiennyON);
    gbZmienny->setEnabled(w.RabatZmiennyON && m_rabat.CanEditRabatZmienny);
    ustaw(eZmiennyWartosc, w.RabatZmiennyWartosc);
    ustaw(eZmiennyMax, w.RabatZmiennyMax);
    rbZmiennyProc->setChecked(w.RabatZmiennyProc);
    rbZmiennyZlJM->setChecked(!w.RabatZmiennyProc);
    rbObrotyIlosc->setChecked(w.ObrotyIlosc);
    rbObrotyWartosc->setChecked(!w.ObrotyIlosc);
    ustaw(eObrotyStart, w.ObrotyStart);
    ustaw(eObrotyDelta, w.ObrotyDelta);
    ustaw(eObrotyOkres, Currency::fromInt(w.ObrotyOkres));
    cbSumuj->setChecked(w.SumowacRabaty);
    m_pokazywanie = false;
}

// Copies the widgets to the definition, disabled ones included, so the numbers of a switched-off
// discount are kept. The target ID and the unit are not read here; their own handlers store them.
void TfEditRabatDlg::pobierz()
{
    TRabatWartosci &w = m_rabat.Wartosci;
    w.RabatStalyON = cbRabatStaly->isChecked();
    w.RabatStalyWartosc = wartosc(eStalyWartosc);
    w.RabatZmiennyON = cbRabatZmienny->isChecked();
    w.RabatZmiennyWartosc = wartosc(eZmiennyWartosc);
    w.RabatZmiennyMax = wartosc(eZmiennyMax);
    w.ObrotyIlosc = rbObrotyIlosc->isChecked();
    w.ObrotyStart = wartosc(eObrotyStart);
    w.ObrotyDelta = wartosc(eObrotyDelta);
    w.ObrotyOkres = int(eObrotyOkres->AsInteger());
    w.SumowacRabaty = cbSumuj->isChecked();
}

// The picker works on a copy of the ID, which is stored only when it returns true. The function is
// looked up at each click, so one replaced after construction is used, and an empty one makes the
// click do nothing.
void TfEditRabatDlg::bCelClick()
{
    qint64 id = m_rabat.Wartosci.ItemID;
    const auto &wybierz = m_rabat.Wartosci.ItemTyp == kRabatNaPozTow ? wybierzPozTow : wybierzGrupe;
    if (wybierz && wybierz(id)) {
        m_rabat.Wartosci.ItemID = id;
        pokaz();
    }
}

// The window closes only when Zatwierdz agrees. Otherwise it stays open and the focus goes to the
// field the logic named in 'fokus'; with Brak the focus stays where it is.
void TfEditRabatDlg::bZatwierdzClick()
{
    // The handlers have stored the values already; reading them once more makes sure the checks
    // see what the widgets show.
    pobierz();
    TfEditRabat::Pole fokus = TfEditRabat::Brak;
    if (m_rabat.Zatwierdz(&fokus)) {
        accept();
        return;
    }
    QWidget *edit = nullptr;
    switch (fokus) {
    // A kind has its combo box; for a group or an item the focus goes to the "..." button, as eCel
    // is read-only. The cast gives both branches one pointer type.
    case TfEditRabat::Cel: edit = cbTyp ? static_cast<QWidget *>(cbTyp) : bCel; break;
    case TfEditRabat::StalyWartosc: edit = eStalyWartosc; break;
    case TfEditRabat::ObrotyDelta: edit = eObrotyDelta; break;
    case TfEditRabat::ZmiennyWartosc: edit = eZmiennyWartosc; break;
    case TfEditRabat::ZmiennyMax: edit = eZmiennyMax; break;
    case TfEditRabat::Brak: break;
    }
    if (edit)
        edit->setFocus();
}

// The window edits 'rabat' in place and cancelling restores nothing, so a caller may use the
// values only when this returns true.
bool EdytujRabat(TfEditRabat &rabat, QSqlDatabase db, QWidget *parent)
{
    TfEditRabatDlg dlg(rabat, std::move(db), parent);
    return dlg.exec() == QDialog::Accepted;
}

// --- the frame ---

TfrmRabatyFrame::TfrmRabatyFrame(QSqlDatabase db, QWidget *parent) : QWidget(parent), m_logic(db), m_db(db)
{
    // m_db is the connection passed on to the edit window and its pickers. An invalid one is
    // replaced by the main session if there is one; m_logic has by now been constructed with 'db'
    // as it came.
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
    const TekstyFrameRabaty &t = FrameRabatyTeksty();
    const TMainTexts common = MainTexts();
    // The titles are indexed by the Lista value, like the widget arrays, so their order has to
    // follow that enum.
    const QString tytuly[] = {t.GrupyTowarowe, t.PozycjeTowarowe, t.TypyTowarowe};
    for (TfrmRabaty::Lista l : {TfrmRabaty::Grupy, TfrmRabaty::PozTow, TfrmRabaty::Typy}) {
        gbListy[l] = new QGroupBox(tytuly[l], this);
        mdListy[l] = new QStandardItemModel(0, 1, this);
        mdListy[l]->setHorizontalHeaderLabels({t.BrColDaneoRabacie});
        grListy[l] = new QTableView(gbListy[l]);
        UstawSiatkeWyboru(grListy[l], mdListy[l], true);
        grListy[l]->horizontalHeader()->hide();
        bNowy[l] = new QPushButton(common.sNowy, gbListy[l]);
        bEdytuj[l] = new QPushButton(common.sEdytuj, gbListy[l]);
        bUsun[l] = new QPushButton(common.sUsun, gbListy[l]);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(bNowy[l]);
        buttons->addWidget(bEdytuj[l]);
        buttons->addWidget(bUsun[l]);
        buttons->addStretch();
        auto *box = new QVBoxLayout(gbListy[l]);
        box->addWidget(grListy[l], 1);
        box->addLayout(buttons);
        // A view has no selection model until a model is set, so this has to come after
        // UstawSiatkeWyboru. The lambdas copy 'l' because the loop variable is gone when they run.
        connect(grListy[l]->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, l] { naBiezacy(l); });
        connect(grListy[l], &QTableView::doubleClicked, this, [this, l] { akcja(l, &TfrmRabaty::Dwuklik); });
    }
    connect(bNowy[TfrmRabaty::Grupy], &QPushButton::clicked, this, &TfrmRabatyFrame::acNowyRabatGrupa);
    connect(bEdytuj[TfrmRabaty::Grupy], &QPushButton::clicked, this, &TfrmRabatyFrame::acEditRabatGrupa);
    connect(bUsun[TfrmRabaty::Grupy], &QPushButton::clicked, this, &TfrmRabatyFrame::acUsunRabatGrupa);
    connect(bNowy[TfrmRabaty::PozTow], &QPushButton::clicked, this, &TfrmRabatyFrame::acNowyRabatPozTow);
    connect(bEdytuj[TfrmRabaty::PozTow], &QPushButton::clicked, this, &TfrmRabatyFrame::acEditRabatPozTow);
    connect(bUsun[TfrmRabaty::PozTow], &QPushButton::clicked, this, &TfrmRabatyFrame::acUsunRabatPozTow);
    connect(bNowy[TfrmRabaty::Typy], &QPushButton::clicked, this, &TfrmRabatyFrame::acNowyRabatTyp);
    connect(bEdytuj[TfrmRabaty::Typy], &QPushButton::clicked, this, &TfrmRabatyFrame::acEditRabatTyp);
    connect(bUsun[TfrmRabaty::Typy], &QPushButton::clicked, this, &TfrmRabatyFrame::acUsunRabatTyp);

    // Groups upper left, kinds lower left, items on the right: halves both ways.
    auto *grid = new QGridLayout(this);
    grid->addWidget(gbListy[TfrmRabaty::Grupy], 0, 0);
    grid->addWidget(gbListy[TfrmRabaty::Typy], 1, 0);
    // The items take both rows of the right column, next to the two lists on the left.
    grid->addWidget(gbListy[TfrmRabaty::PozTow], 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);

    // The function captures the frame, which is valid as long as m_logic exists because m_logic is
    // its member. It returns true when the window was closed with a confirmed definition.
    m_logic.edytujRabat = [this](TfEditRabat &d) { return EdytujRabat(d, m_db, this); };
}

// The grids hold copies of the logic's rows, so this and the following setters call Pokaz after
// the logic; without it the old rows would stay on screen.
void TfrmRabatyFrame::SetKontrahID(int id)
{
    m_logic.SetKontrahID(id);
    Pokaz();
}

void TfrmRabatyFrame::SetKontrahTyp(int typ)
{
    m_logic.SetKontrahTyp(typ);
    Pokaz();
}

void TfrmRabatyFrame::SetCachedUpdates(bool on)
{
    m_logic.SetCachedUpdates(on);
    Pokaz();
}

void TfrmRabatyFrame::OpenDataSources()
{
    m_logic.OpenDataSources();
    Pokaz();
}

void TfrmRabatyFrame::CloseDataSources()
{
    m_logic.CloseDataSources();
    Pokaz();
}

void TfrmRabatyFrame::Zapisz()
{
    m_logic.Zapisz();
    Pokaz();
}

// Rebuilds the three models and then marks the rows the logic holds as current. Refilling moves
// the grid's current row, and without the flag naBiezacy would pass those passing positions to the
// logic and lose the row to be marked.
void TfrmRabatyFrame::Pokaz()
{
    m_pokazywanie = true;
    for (TfrmRabaty::Lista l : {TfrmRabaty::Grupy, TfrmRabaty::PozTow, TfrmRabaty::Typy}) {
        WypelnijModel(mdListy[l], m_logic.Wiersze(l), [](const TRabatDef &r) { return QList{new QStandardItem(r.RabDesc)}; });
        // A position outside the list, as with an empty one, marks no row.
        const int c = m_logic.Current(l);
        if (c >= 0 && c < m_logic.Wiersze(l).size())
            ZaznaczWiersz(grListy[l], c);
    }
    m_pokazywanie = false;
}

// Passes the grid's current row to the logic, except while Pokaz is refilling the grids.
void TfrmRabatyFrame::naBiezacy(TfrmRabaty::Lista l)
{
    if (!m_pokazywanie)
        m_logic.SetCurrent(l, WierszBiezacy(grListy[l], m_logic.Wiersze(l).size()));
}

// Common path of the buttons and the double click; 'f' is the method of the logic to run on list
// 'l'. The row is passed on first, because moves during the last Pokaz were not reported and the
// logic could otherwise act on another row than the one shown.
void TfrmRabatyFrame::akcja(TfrmRabaty::Lista l, void (TfrmRabaty::*f)(TfrmRabaty::Lista))
{
    naBiezacy(l);
    // An exception must not leave a slot into Qt's event loop, so it ends here as a message.
    try {
        (m_logic.*f)(l);
    } catch (const std::exception &e) {
        KomunikatBledu(this, QString::fromStdString(e.what()));
    }
    // Runs after a failure too, so the grids show whatever state the logic was left in.
    Pokaz();
}

} // namespace vask::discounts
