/*
 * Builds the promotion dialog and the promotions browser as thin windows over TFPromoEdit and
 * TFPromoAdmin. The dialog copies values between its widgets and the logic with Pokaz() and
 * Pobierz(), and the logic decides whether OK may close it. In the browser, control flows from the
 * tree to the goods grid and on to the promotions grid: each step hands the selection to the logic
 * and then redraws from the logic's lists. While a grid is being filled, m_wypelnianie keeps the
 * widgets' signals from being taken for user actions. The browser opens the dialog through the
 * edytujPromocje callback, so the logic needs no window of its own.
 */
#include "discounts/promotions/ui/fpromoadmin.h"

#include "core/ui/actionopeners.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "discounts/groups/ui/fgrupy.h"
#include "devices/cards/bcodereasubject.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/pickers/ui/fwybpoztow.h"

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
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vask::discounts {

namespace {

// Gives an empty text both when the group does not exist and when the query fails.
QString nazwaGrupy(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from grupypoztow where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    return q.exec() && q.next() ? q.text(0) : QString();
}

} // namespace

// ---- the dialog ----

TFPromoEditForm::TFPromoEditForm(QSqlDatabase session, TFPromoEdit &logic, QWidget *parent)
    : TfVxlForm(parent), m_session(std::move(session)), m_logic(logic)
{
    setWindowTitle(QStringLiteral("Promocja"));
    auto *main = new QVBoxLayout(this);

    auto *okres = new QGridLayout;
    dpDataOd = new QDateEdit(this);
    dpDataDo = new QDateEdit(this);
    tpDataOd = new QTimeEdit(this);
    tpDataDo = new QTimeEdit(this);
    for (QDateEdit *d : {dpDataOd, dpDataDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    okres->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 0);
    okres->addWidget(dpDataOd, 0, 1);
    okres->addWidget(tpDataOd, 0, 2);
    okres->addWidget(new QLabel(QStringLiteral("Do"), this), 1, 0);
    okres->addWidget(dpDataDo, 1, 1);
    okres->addWidget(tpDataDo, 1, 2);
    cbAllDay = new QCheckBox(QStringLiteral("Cały dzień"), this);
    tpGodzOd = new QTimeEdit(this);
    tpGodzDo = new QTimeEdit(this);
    okres->addWidget(cbAllDay, 2, 0);
    okres->addWidget(tpGodzOd, 2, 1);
    okres->addWidget(tpGodzDo, 2, 2);
    main->addLayout(okres);
    // Fires on a change only; Pokaz() sets the enabled state itself for the case where the tick
    // does not change.
    connect(cbAllDay, &QCheckBox::toggled, this, [this](bool on) {
        tpGodzOd->setEnabled(!on);
        tpGodzDo->setEnabled(!on);
    });

    auto *dni = new QHBoxLayout;
    static const char *const nazwy[] = {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"};
    // The position in this array is the bit number in Dni, so the names must stay in order from
    // Monday to Sunday.
    for (int i = 0; i < 7; ++i) {
        cbDni[i] = new QCheckBox(QString::fromUtf8(nazwy[i]), this);
        cbDni[i]->setChecked(true);
        dni->addWidget(cbDni[i]);
    }
    main->addLayout(dni);

    auto *cel = new QHBoxLayout;
    rbPozycja = new QRadioButton(QStringLiteral("Pozycja towarowa"), this);
    rbGrupa = new QRadioButton(QStringLiteral("Grupa towarowa"), this);
    lNazwaCelu = new QLabel(this);
    bWybierz = new QPushButton(QStringLiteral("..."), this);
    cel->addWidget(rbPozycja);
    cel->addWidget(rbGrupa);
    cel->addWidget(lNazwaCelu, 1);
    cel->addWidget(bWybierz);
    main->addLayout(cel);
    // One connection covers both buttons: they share a parent and exclude each other, so checking
    // either one toggles rbPozycja.
    connect(rbPozycja, &QRadioButton::toggled, this, [this](bool) { ustawTyp(); });
    connect(bWybierz, &QPushButton::clicked, this, &TFPromoEditForm::bWybierzClick);

    auto *rabat = new QHBoxLayout;
    eRabat = new TNumericEdit(this);
    eRabat->setDecimals(2);
    cbRabatTyp = new QComboBox(this);
    // The item index is stored directly as RabatTyp, 0 for an amount and 1 for a percentage, so
    // the order is fixed. The threshold list further down works the same way for RabatOdTyp.
    cbRabatTyp->addItems({QStringLiteral("zł/jm"), QStringLiteral("%")});
    eRabatOd = new TNumericEdit(this);
    eRabatOd->setDecimals(2);
    cbRabatOdTyp = new QComboBox(this);
    cbRabatOdTyp->addItems({QStringLiteral("jm"), QStringLiteral("zł")});
    // The threshold unit is only displayed; Pobierz() reads back the index that Pokaz() set.
    cbRabatOdTyp->setEnabled(false);
    rabat->addWidget(new QLabel(QStringLiteral("Rabat"), this));
    rabat->addWidget(eRabat);
    rabat->addWidget(cbRabatTyp);
    rabat->addWidget(new QLabel(QStringLiteral("powyżej"), this));
    rabat->addWidget(eRabatOd);
    rabat->addWidget(cbRabatOdTyp);
    main->addLayout(rabat);

    auto *opis = new QGridLayout;
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(20);
    eKod = new QLineEdit(this);
    // The limit also applies to setText(), so a scanned code longer than 20 characters is cut.
    eKod->setMaxLength(20);
    bKasujKod = new QPushButton(QStringLiteral("X"), this);
    cbWyzwalany = new QCheckBox(QStringLiteral("Rabat wyzwalany kodem kreskowym"), this);
    opis->addWidget(new QLabel(QStringLiteral("Nazwa promocji"), this), 0, 0);
    opis->addWidget(eNazwa, 0, 1, 1, 2);
    opis->addWidget(new QLabel(QStringLiteral("Kod kreskowy"), this), 1, 0);
    opis->addWidget(eKod, 1, 1);
    opis->addWidget(bKasujKod, 1, 2);
    opis->addWidget(cbWyzwalany, 2, 1, 1, 2);
    main->addLayout(opis);
    connect(bKasujKod, &QPushButton::clicked, eKod, &QLineEdit::clear);

    auto *przyciski = new QHBoxLayout;
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    przyciski->addStretch();
    przyciski->addWidget(bOK);
    przyciski->addWidget(bAnuluj);
    main->addLayout(przyciski);
    connect(bOK, &QPushButton::clicked, this, &TFPromoEditForm::bOKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    m_notifier = std::make_unique<devices::TBarCodeNotifier>(this);
    // Tied to visibility, so the dialog reports itself inactive before it is shown and after it is
    // closed.
    m_notifier->CzyAktywny = [this] { return isVisible(); };
    // A scanned code replaces whatever the barcode field held, wherever the focus is.
    m_notifier->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        KodOdczytany(kod);
        anuluj = true;
    };
    // Has to come last: it writes to every input widget and relies on the connections made above.
    Pokaz();
}

TFPromoEditForm::~TFPromoEditForm() = default;

void TFPromoEditForm::KodOdczytany(const QString &kod) { eKod->setText(kod); }

// Overwrites every input with the logic's values, so anything typed but not yet collected by
// Pobierz() is lost.
void TFPromoEditForm::Pokaz()
{
    const TPromoWartosci &w = m_logic.Wartosci;
    dpDataOd->setDate(w.DataOd.date());
    tpDataOd->setTime(w.DataOd.time());
    dpDataDo->setDate(w.DataDo.date());
    tpDataDo->setTime(w.DataDo.time());
    cbAllDay->setChecked(w.AllDay);
    tpGodzOd->setTime(w.GodzOd);
    tpGodzDo->setTime(w.GodzDo);
    // Needed besides the toggled handler, because setChecked() emits nothing when the box already
    // has that state.
    tpGodzOd->setEnabled(!w.AllDay);
    tpGodzDo->setEnabled(!w.AllDay);
    // Bit i stands for day i: a Dni of 96 is 32 + 64 and ticks only Saturday (i = 5) and Sunday (i
    // = 6).
    for (int i = 0; i < 7; ++i)
        cbDni[i]->setChecked(w.Dni & (1 << i));
    eRabat->setAsCurrency(w.Rabat);
    // Any type other than 1 is shown as an amount per unit, and Pobierz() then stores it as 0.
    cbRabatTyp->setCurrentIndex(w.RabatTyp == 1 ? 1 : 0);
    eRabatOd->setAsCurrency(w.RabatOd);
    cbRabatOdTyp->setCurrentIndex(w.RabatOdTyp != 0 ? 1 : 0);
    eNazwa->setText(w.NazwaPromocji);
    eKod->setText(w.KodKreskowy);
    cbWyzwalany->setChecked(w.RabatWyzwalanyKK);
    (w.TypPozTow == kPromocjaNaGrupe ? rbGrupa : rbPozycja)->setChecked(true);
    // Called directly because on the first filling neither button is checked: choosing the group
    // then leaves rbPozycja unchanged and no signal arrives.
    ustawTyp();
}

// Collects what the widgets hold. The ids and names of the chosen item and group have no input
// here and stay as bWybierzClick() or the caller left them.
void TFPromoEditForm::Pobierz()
{
    TPromoWartosci &w = m_logic.Wartosci;
    w.DataOd = QDateTime(dpDataOd->date(), tpDataOd->time());
    w.DataDo = QDateTime(dpDataDo->date(), tpDataDo->time());
    w.AllDay = cbAllDay->isChecked();
    // The hours are stored even when the whole day is ticked; the logic's GodzOd() and GodzDo()
    // then return 0:00 in their place.
    w.GodzOd = tpGodzOd->time();
    w.GodzDo = tpGodzDo->time();
    // Rebuilt from zero, so a cleared day loses its bit; with no day ticked the result is 0.
    w.Dni = 0;
    for (int i = 0; i < 7; ++i)
        if (cbDni[i]->isChecked())
            w.Dni |= 1 << i;
    w.TypPozTow = rbGrupa->isChecked() ? kPromocjaNaGrupe : kPromocjaNaPozTow;
    w.Rabat = eRabat->AsCurrency();
    w.RabatTyp = cbRabatTyp->currentIndex();
    // A group has no threshold, so zero is stored whatever the field contains.
    w.RabatOd = w.TypPozTow == kPromocjaNaGrupe ? Currency() : eRabatOd->AsCurrency();
    w.RabatOdTyp = cbRabatOdTyp->currentIndex();
    w.NazwaPromocji = eNazwa->text();
    w.KodKreskowy = eKod->text();
    w.RabatWyzwalanyKK = cbWyzwalany->isChecked();
}

// Brings the logic and the widgets in line with the checked button. Choosing the group wipes the
// threshold field, so switching back to an item shows 0 and not the earlier value.
void TFPromoEditForm::ustawTyp()
{
    const bool grupa = rbGrupa->isChecked();
    // Stored before the label is set, so the logic already holds the new type when CelNazwa() is
    // asked.
    m_logic.Wartosci.TypPozTow = grupa ? kPromocjaNaGrupe : kPromocjaNaPozTow;
    if (grupa)
        eRabatOd->setAsCurrency(Currency());
    eRabatOd->setEnabled(!grupa);
    lNazwaCelu->setText(m_logic.CelNazwa());
}

void TFPromoEditForm::bWybierzClick()
{
    // Saves the user's input first, since Pokaz() at the end refills every widget from Wartosci.
    Pobierz();
    TPromoWartosci &w = m_logic.Wartosci;
    if (w.TypPozTow == kPromocjaNaGrupe) {
        qint32 dzial = 0, grupa = w.PozTowGrupaID;
        // Cancelling or returning no group leaves the previous target in place. The department is
        // only a required argument here and is dropped afterwards.
        if (TfGrupy::SelectGrupa(m_session, false, dzial, grupa, this) == QDialog::Accepted && grupa != 0) {
            w.PozTowGrupaID = grupa;
            // The picker hands back ids only, so the name for the label is read from the database.
            w.PozTowGrupaNazwaTmp = nazwaGrupy(m_session, grupa);
        }
    } else {
        goods::TfWybPozTow picker(m_session, this);
        picker.SetPaliwaVisible(true);
        picker.SetArtykulyVisible(true);
        picker.SetPPNVisible(true);
        picker.SetUslugiVisible(true);
        picker.SetZlozoneVisible(true);
        picker.SetSurowceVisible(true);
        picker.SetProceduryVisible(false);
        picker.SetAllowPozTowStanGlobZero(true);
        // Passes in the present target, 0 for a promotion that has none yet.
        picker.SetPozTowID(w.PozTowID);
        if (picker.exec() == QDialog::Accepted && picker.GetPozTowID() != 0) {
            w.PozTowID = picker.GetPozTowID();
            w.PozTowNazwaTmp = picker.GetPozTowNazwa();
            // The number of decimals depends on the kind of item picked and is set before Pokaz()
            // writes the threshold into the field.
            eRabatOd->setDecimals(TFPromoEdit::MiejscaProgu(picker.GetPozTowTyp(), w.RabatOdTyp));
        }
    }
    Pokaz();
}

// Only checks and closes: the promotion is written by the caller once exec() reports acceptance.
// The dialog stays open when a check fails or the database raises an error, so the input is kept.
void TFPromoEditForm::bOKClick()
{
    Pobierz();
    TFPromoEdit::Pole fokus = TFPromoEdit::Brak;
    TFPromoEdit::Wynik wynik = TFPromoEdit::Zostan;
    try {
        wynik = m_logic.bOKClick(m_session, &fokus);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromStdString(e.what()),
                         Prompt::Ok);
        return;
    }
    switch (wynik) {
    case TFPromoEdit::Zapisz: accept(); return;
    // OK without a change ends like Cancel, so edytujPromocje returns false and the caller has
    // nothing to save.
    case TFPromoEdit::BezZmian: reject(); return;
    case TFPromoEdit::Zostan: break;
    }
    // Reached only when a check failed. The logic has already shown the message, so all that
    // remains is to move the focus; Brak leaves it where it was.
    if (fokus == TFPromoEdit::Wybor)
        bWybierz->setFocus();
    else if (fokus == TFPromoEdit::KodKreskowy)
        eKod->setFocus();
    else if (fokus == TFPromoEdit::Rabat)
        eRabat->setFocus();
}

// ---- the browser ----

TFPromoAdminForm::TFPromoAdminForm(QWidget *parent, const QSqlDatabase &session, TRegAccess *global)
    : QWidget(parent), m_session(session), m_logic(session, global)
{
    // The window deletes itself when closed, so it must be created with new and no pointer to it
    // may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Promocje"));
    setMinimumWidth(930);
    auto *main = new QVBoxLayout(this);
    cbTylkoBezRabatu = new QCheckBox(QStringLiteral("Nie uwzględniaj promocji jeśli klient ma inny rabat"), this);
    main->addWidget(cbTylkoBezRabatu);

    auto *split = new QSplitter(this);
    frTree = new goods::TfrmPozTowTree(split);
    frTree->SetSession(session);
    auto *prawa = new QWidget(split);
    auto *pl = new QVBoxLayout(prawa);
    auto *filtry = new QHBoxLayout;
    cbDlaAsortymentu = new QCheckBox(QStringLiteral("dla asortymentu"), prawa);
    cbDlaAsortymentu->setChecked(true);
    cbWszystkie = new QCheckBox(QStringLiteral("wszystkie"), prawa);
    cbDlaGrup = new QCheckBox(QStringLiteral("dla grup"), prawa);
    cbDlaGrup->setChecked(true);
    cbKolejnoscPromocji = new QComboBox(prawa);
    // The index is cast to KolejnoscPromocji, so the items must follow the order of that enum.
    cbKolejnoscPromocji->addItems({QStringLiteral("Data początkowa"), QStringLiteral("Data końcowa"),
                                   QStringLiteral("Dolny próg"), QStringLiteral("Nazwa")});
    eSzukajPromocji = new QLineEdit(prawa);
    for (QWidget *w : std::initializer_list<QWidget *>{cbDlaAsortymentu, cbWszystkie, cbDlaGrup, cbKolejnoscPromocji,
                                                        eSzukajPromocji})
        filtry->addWidget(w);
    pl->addLayout(filtry);
    // The headings must match the order of the texts built in pokazPromocje(), which fills cells
    // by position.
    gPromocje = SiatkaWierszy(prawa, {QStringLiteral("Typ"), QStringLiteral("Nazwa"), QStringLiteral("Indeks"),
                               QStringLiteral("Rabat"), QStringLiteral("Od"), QStringLiteral("Do"),
                               QStringLiteral("Godziny"), QStringLiteral("Dni"), QStringLiteral("Próg"),
                               QStringLiteral("KK"), QStringLiteral("Nazwa promocji")});
    pl->addWidget(gPromocje, 1);
    auto *przyciski = new QHBoxLayout;
    bNowy = new QPushButton(QStringLiteral("Nowy"), prawa);
    bEdytuj = new QPushButton(QStringLiteral("Edytuj"), prawa);
    bUsun = new QPushButton(QStringLiteral("Usuń"), prawa);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), prawa);
    for (QPushButton *b : {bNowy, bEdytuj, bUsun})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);
    pl->addLayout(przyciski);
    cbKolejnoscTowarow = new QComboBox(prawa);
    // Same rule as for the promotions' order: the index becomes a KolejnoscTowarow value.
    cbKolejnoscTowarow->addItems({QStringLiteral("Nazwa"), QStringLiteral("Indeks"), QStringLiteral("Cena sprzedaży"),
                                  QStringLiteral("Stawka VAT")});
    pl->addWidget(cbKolejnoscTowarow);
    gTowary = SiatkaWierszy(prawa, {QStringLiteral("Nazwa"), QStringLiteral("Indeks"), QStringLiteral("Cena"),
                             QStringLiteral("SWW"), QStringLiteral("Stan"), QStringLiteral("VAT")});
    pl->addWidget(gTowary, 1);
    main->addWidget(split, 1);

    // The dialog lives on the stack for one call and edits the logic's object in place; true means
    // it was accepted.
    m_logic.edytujPromocje = [this](TFPromoEdit &d) {
        TFPromoEditForm form(m_session, d, this);
        return form.exec() == QDialog::Accepted;
    };
    // The guard keeps Otworz() from passing the setting it has just read back to the logic as if
    // the user had changed it.
    connect(cbTylkoBezRabatu, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_wypelnianie)
            m_logic.SetPromocjeTylkoDlaKontrahBezRabatu(on);
    });
    // The logic reads these flags only when it refreshes, so all three are copied before
    // OdswiezPromocje(). The initial ticks were set before this is connected and therefore trigger
    // no refresh.
    auto filtr = [this] {
        m_logic.DlaAsortymentu = cbDlaAsortymentu->isChecked();
        m_logic.Wszystkie = cbWszystkie->isChecked();
        m_logic.DlaGrup = cbDlaGrup->isChecked();
        m_logic.OdswiezPromocje();
        pokazPromocje();
    };
    for (QCheckBox *c : {cbDlaAsortymentu, cbWszystkie, cbDlaGrup})
        connect(c, &QCheckBox::toggled, this, filtr);
    connect(cbKolejnoscPromocji, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logic.SetKolejnoscPromocji(TFPromoAdmin::KolejnoscPromocji(i));
        pokazPromocje();
    });
    connect(cbKolejnoscTowarow, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logic.SetKolejnoscTowarow(TFPromoAdmin::KolejnoscTowarow(i));
        pokazTowary();
    });
    // Selects the first row whose text in the current order's column starts with the typed text,
    // ignoring case. With no match the selection stays where it was.
    connect(eSzukajPromocji, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The test for empty text is separate because every string starts with an empty one, which
        // would select the first row if the minimum length were 0.
        if (t.size() < m_logic.MinDlugoscSzukania() || t.isEmpty())
            return;
        const auto &lista = m_logic.Promocje();
        for (int i = 0; i < lista.size(); ++i)
            if (m_logic.TekstSzukania(lista[i]).startsWith(t, Qt::CaseInsensitive)) {
                gPromocje->selectRow(i);
                return;
            }
    });
    // Moving to another goods row changes which promotions are listed, so the second grid is
    // redrawn right after the logic is told.
    connect(gTowary, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_wypelnianie)
            return;
        m_logic.SetBiezacyTowar(row);
        pokazPromocje();
    });
    connect(gPromocje, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_wypelnianie)
            m_logic.SetBiezacaPromocja(row);
    });
    connect(frTree, &goods::TfrmPozTowTree::SelectionChanged, this, &TFPromoAdminForm::drzewoZmienione);
    // Runs an action of the logic and redraws the promotions even if the user cancelled. The
    // buttons capture it by value, because this local is gone once the constructor returns.
    auto odswiez = [this](void (TFPromoAdmin::*akcja)()) {
        (m_logic.*akcja)();
        pokazPromocje();
    };
    connect(bNowy, &QPushButton::clicked, this, [=] { odswiez(&TFPromoAdmin::acNowyExecute); });
    connect(bEdytuj, &QPushButton::clicked, this, [=] { odswiez(&TFPromoAdmin::acEdytujExecute); });
    connect(gPromocje, &QTableWidget::cellDoubleClicked, this, [=] { odswiez(&TFPromoAdmin::acEdytujExecute); });
    connect(bUsun, &QPushButton::clicked, this, [=] { odswiez(&TFPromoAdmin::acUsunExecute); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

TFPromoAdminForm::~TFPromoAdminForm() = default;

// Must be called once after construction. The logic opens first, since that clears expired
// promotions and loads the setting which the checkbox then shows.
void TFPromoAdminForm::Otworz()
{
    m_logic.Otworz();
    m_wypelnianie = true;
    cbTylkoBezRabatu->setChecked(m_logic.PromocjeTylkoDlaKontrahBezRabatu());
    m_wypelnianie = false;
    frTree->Open();
    // Called explicitly so that both grids are filled for the starting selection, whether or not
    // Open() emits SelectionChanged.
    drzewoZmienione();
}

void TFPromoAdminForm::drzewoZmienione()
{
    const qint32 grupa = frTree->GetGrupaID();
    QString tekst;
    // The text is taken only for a group; for a department or the root it stays empty. The current
    // item can be null and is checked before use.
    if (grupa != 0 && frTree->tvPozTow->currentItem())
        tekst = frTree->tvPozTow->currentItem()->text(0);
    m_logic.UstawDrzewo(frTree->GetDzialID(), grupa, tekst);
    pokazTowary();
}

void TFPromoAdminForm::pokazTowary()
{
    // Resizing the grid and selecting a row emit currentCellChanged. Without the flag those
    // passing rows would overwrite the logic's current goods item, which is needed further down to
    // restore the selection.
    m_wypelnianie = true;
    const auto &lista = m_logic.Towary();
    gTowary->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const TPromoTowar &t = lista[i];
        const QStringList kolumny{t.Nazwa, t.IndTow, numtext::formatCurrency(t.Cena, QStringLiteral(",0.00")), t.SWW,
                                  t.StanTekst, t.VatTekst};
        for (int c = 0; c < kolumny.size(); ++c)
            gTowary->setItem(i, c, new QTableWidgetItem(kolumny[c]));
    }
    if (m_logic.BiezacyTowar() >= 0)
        gTowary->selectRow(m_logic.BiezacyTowar());
    // Cleared before the next call because the flag is no counter: pokazPromocje() sets and clears
    // it itself, and nested inside it would end the protection early.
    m_wypelnianie = false;
    pokazPromocje();
}

void TFPromoAdminForm::pokazPromocje()
{
    // Keeps the signals of the refill away from SetBiezacaPromocja(), so the logic's current row
    // survives until it is selected again below.
    m_wypelnianie = true;
    const auto &lista = m_logic.Promocje();
    gPromocje->setRowCount(int(lista.size()));
    const QColor tlo(0xF0, 0xFB, 0xFF); // $FFFBF0 as the family's BGR colour
    for (int i = 0; i < lista.size(); ++i) {
        const TPromocja &p = lista[i];
        const QStringList kolumny{p.TypTekst(), p.Nazwa, p.Indeks, p.RabatTekst(),
                                  p.DataOd.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                  p.DataDo.toString(QStringLiteral("yyyy-MM-dd HH:mm")), p.GodzinyTekst(),
                                  p.DniTekst(), p.ProgTekst(), p.KKTekst(), p.RabatNazwa};
        for (int c = 0; c < kolumny.size(); ++c) {
            auto *item = new QTableWidgetItem(kolumny[c]);
            if (p.Typ == kPromocjaNaGrupe)
                item->setBackground(tlo);
            // The table takes ownership of the item and deletes the one that was in the cell.
            gPromocje->setItem(i, c, item);
        }
    }
    // A negative index means that no promotion is current, and then no row is selected.
    if (m_logic.BiezacaPromocja() >= 0)
        gPromocje->selectRow(m_logic.BiezacaPromocja());
    m_wypelnianie = false;
    bEdytuj->setEnabled(!lista.isEmpty());
    bUsun->setEnabled(!lista.isEmpty());
    // Adding depends on a current goods item and not on the promotions listed, so it stays
    // possible while this grid is empty.
    bNowy->setEnabled(m_logic.BiezacyTowar() >= 0);
}

void RegisterPromocjeOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acPromocje"), [](ActionCall &call) {
        // Without the main data module there is no session to pass on, so the action does nothing.
        if (!db::dmMainODAC)
            return;
        // An already open browser is brought forward, so a second one is not created.
        if (call.host.bringToFront(call.action))
            return;
        auto *form = new TFPromoAdminForm(call.host.mainWindow(), db::dmMainODAC->GetSession(), GlobalRegAccess());
        // Runs before the window is shown, so the question about deleting expired promotions comes
        // ahead of the browser itself.
        form->Otworz();
        call.host.showWindow(form, call.action, true);
    });
}

} // namespace vask::discounts
