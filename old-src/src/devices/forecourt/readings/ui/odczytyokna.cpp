/*
 * Provides the Qt dialogs of a reading: the tank and meter grids, the tank-row editor, the manual
 * probe entry and the progress note. TOknoOdczytowQt is the holder through which the reading
 * module opens them, and it returns their outcome as a bool or a value. TFOdczyty shows the
 * module's own Zbiorniki and Liczniki vectors without a copy, so a changed row must be followed by
 * a refresh of its grid. The module has to outlive the dialog and the holder, as both go on using
 * it.
 */
#include "devices/forecourt/readings/ui/odczytyokna.h"

#include "core/settings/multilangman.h"
#include "core/ui/cagrid.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// The one meter editor shared by the whole program, empty until SetEdytorLicznikaOdczytu sets it.
// As a local static it is built on first use, so it can be set at any point of the start-up.
EdytorLicznikaOdczytu &edytorLicznika()
{
    static EdytorLicznikaOdczytu e;
    return e;
}

QPushButton *przycisk(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    // In a QDialog push buttons are auto-default, so Enter would press the one with the focus.
    // Turning this off leaves Enter to the button a dialog marks with setDefault; the reading
    // dialog marks none.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

TNumericEdit *pole(QWidget *parent, int decimals)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(decimals);
    e->setAsCurrency(Currency());
    return e;
}

// Takes a pointer to a member, so that one static TMainTexts serves all callers. The ampersand
// makes the first letter the keyboard shortcut.
QString mainText(QString TMainTexts::*field)
{
    static const TMainTexts t;
    return QLatin1Char('&') + t.*field;
}

} // namespace

void SetEdytorLicznikaOdczytu(EdytorLicznikaOdczytu editor)
{
    edytorLicznika() = std::move(editor);
}

// ---- the progress note ----

TFInfoOdczyty::TFInfoOdczyty(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    auto *lay = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *pl = new QVBoxLayout(panel);
    m_text = new QLabel(panel);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(380);
    m_text->setWordWrap(true);
    pl->addWidget(m_text);
    lay->addWidget(panel);
}

void TFInfoOdczyty::SetInfo(const QString &text)
{
    m_text->setText(text);
    // The size must be settled before the move, because rect() supplies the offset to the note's
    // centre. A note of 400 by 100 lands with its corner about 200 left of and 50 above the centre
    // of the free screen area.
    adjustSize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFInfoOdczyty::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape stops here, because QDialog would reject and hide the note. The key only sets a
        // flag; TOknoOdczytowQt::Przerwano asks for it through CancelOperation.
        m_cancel = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the tank-row dialog ----

TFEdycjaZbiornika::TFEdycjaZbiornika(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    QString cap = QStringLiteral("Edycja stanu zbiornika"), labNazwa = QStringLiteral("Nazwa zbiornika"),
            labSlup = QStringLiteral("&Słup cieczy"), labLitry = QStringLiteral("&Litrów");
    // The Polish texts are also passed to the manager as defaults, and without a manager they are
    // used as they stand.
    if (TMultiLangManager *m = MultiLangGlobal()) {
        const QString s = QStringLiteral("dlgOdczytZbiornika");
        cap = m->GetConstTxt(s, QStringLiteral("sOdczytZbiornikaEdCap"), cap);
        labNazwa = m->GetConstTxt(s, QStringLiteral("sOdczytZbiornikaEdLabNazwaZbiornika"), labNazwa);
        labSlup = m->GetConstTxt(s, QStringLiteral("sOdczytZbiornikaEdLabSlupCieczy"), labSlup);
        labLitry = m->GetConstTxt(s, QStringLiteral("sOdczytZbiornikaEdLabLitrow"), labLitry);
    }
    setWindowTitle(cap);
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_nazwa = new QLineEdit(this);
    m_nazwa->setReadOnly(true);
    m_wysokosc = pole(this, 0);
    m_litry = pole(this, 2);
    form->addRow(labNazwa, m_nazwa);
    auto *lSlup = new QLabel(labSlup, this);
    lSlup->setBuddy(m_wysokosc);
    form->addRow(lSlup, m_wysokosc);
    auto *lLitry = new QLabel(labLitry, this);
    lLitry->setBuddy(m_litry);
    form->addRow(lLitry, m_litry);
    lay->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = przycisk(this, buttons, mainText(&TMainTexts::sZatwierdz));
    m_ok->setDefault(true);
    QPushButton *anuluj = przycisk(this, buttons, mainText(&TMainTexts::sAnuluj));
    lay->addLayout(buttons);
    // A change moves the other field unless that field is being typed in;
    // the change made here is not passed back.
    connect(m_wysokosc, &QLineEdit::textChanged, this, [this] {
        // Before SetData there is no logic to convert with. While the typed height is not valid,
        // the litres keep their last value.
        if (!m_logika || m_sync || m_litry->hasFocus() || !m_wysokosc->IsValid())
            return;
        m_sync = true;
        m_logika->ZmienWysokosc(m_wysokosc->AsCurrency());
        m_litry->setAsCurrency(m_logika->Litry());
        m_sync = false;
    });
    connect(m_litry, &QLineEdit::textChanged, this, [this] {
        if (!m_logika || m_sync || m_wysokosc->hasFocus() || !m_litry->IsValid())
            return;
        m_sync = true;
        m_logika->ZmienLitry(m_litry->AsCurrency());
        // The height goes back as a whole number, in line with the zero decimals of its field.
        m_wysokosc->setAsInteger(m_logika->Wysokosc());
        m_sync = false;
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // A field that is not valid at this moment is handed over as a default Currency, not as
        // its last good value. Without a row the dialog simply closes as accepted.
        if (m_logika)
            m_logika->Zatwierdz(m_wysokosc->IsValid() ? m_wysokosc->AsCurrency() : Currency(),
                                m_litry->IsValid() ? m_litry->AsCurrency() : Currency());
        accept();
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    m_litry->setFocus();
}

TFEdycjaZbiornika::~TFEdycjaZbiornika() = default;

void TFEdycjaZbiornika::SetData(TPozOdczytuZbiornik *row)
{
    // A null row drops the logic: typing then converts nothing, and the fields keep what they
    // showed.
    m_logika = row ? std::make_unique<TEdycjaZbiornikaLogika>(m_db, *row) : nullptr;
    pokaz();
}

void TFEdycjaZbiornika::pokaz()
{
    if (!m_logika)
        return;
    // Filling the fields must not count as typing. Without m_sync, setting the height would call
    // ZmienWysokosc, and the litres could be changed by the conversion before they are shown.
    m_sync = true;
    m_nazwa->setText(m_logika->Nazwa());
    m_wysokosc->setAsInteger(m_logika->Wysokosc());
    m_litry->setAsCurrency(m_logika->Litry());
    m_sync = false;
}

// ---- the manual probe entry ----

TDodajOdczytSondy::TDodajOdczytSondy(const QSqlDatabase &db, const Clock &clock, QWidget *parent)
    : QDialog(parent), m_db(db), m_clock(clock)
{
    setWindowTitle(QStringLiteral("Aktualizacja odczytów z sond pomiarowych"));
    auto *lay = new QVBoxLayout(this);
    m_opis = new QLabel(this);
    lay->addWidget(m_opis);
    auto *form = new QFormLayout;
    m_paliwo = pole(this, 2);
    m_paliwo15 = pole(this, 2);
    m_wysokosc = pole(this, 0);
    m_woda = pole(this, 2);
    m_temp = pole(this, 2);
    form->addRow(QStringLiteral("Stan paliwa "), m_paliwo);
    form->addRow(QStringLiteral("Stan paliwa w 15 st."), m_paliwo15);
    form->addRow(QStringLiteral("Wysokość [mm]"), m_wysokosc);
    form->addRow(QStringLiteral("Stan wody"), m_woda);
    form->addRow(QStringLiteral("Temperatura"), m_temp);
    lay->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *zapisz = przycisk(this, buttons, QStringLiteral("&Zapisz"));
    zapisz->setDefault(true);
    QPushButton *anuluj = przycisk(this, buttons, mainText(&TMainTexts::sAnuluj));
    lay->addLayout(buttons);
    connect(zapisz, &QPushButton::clicked, this, &TDodajOdczytSondy::Zapisz);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    m_paliwo->setFocus();
}

// Has to be called before the dialog is shown, since Zapisz stores the entry under m_zb. False
// means that no description was found for the tank; m_zb is set even then, so the caller must not
// go on to show the dialog.
bool TDodajOdczytSondy::SetZbiornikID(qint32 zbiornikID)
{
    m_zb = zbiornikID;
    const std::optional<QString> opis = OpisZbiornikaSondy(m_db, zbiornikID);
    if (!opis)
        return false;
    m_opis->setText(*opis);
    return true;
}

void TDodajOdczytSondy::Zapisz()
{
    TRecznyOdczytSondy r;
    // Quantities and temperature are passed in hundredths: 1250.50 becomes 125050 and 15.25
    // becomes 1525. A field that is not valid counts as 0, and SprawdzRecznyOdczytSondy below then
    // judges the whole set.
    auto setne = [](TNumericEdit *e) { return e->IsValid() ? qint32(e->AsCurrency().toHundredths()) : 0; };
    r.StanPaliwa = setne(m_paliwo);
    r.StanPaliwa15 = setne(m_paliwo15);
    // The height is not scaled: 1480 mm stays 1480.
    r.Wysokosc = m_wysokosc->IsValid() ? qint32(m_wysokosc->AsInteger()) : 0;
    r.StanWody = setne(m_woda);
    r.Temperatura = setne(m_temp);
    const QString cap = QStringLiteral("Edycja stanów sond pomiarowych");
    if (const std::optional<QString> blad = SprawdzRecznyOdczytSondy(r)) {
        prompt().message(this, Prompt::Warning, cap, *blad, Prompt::Ok);
        m_paliwo->setFocus();
        return;
    }
    QString error;
    // A failed check and a failed write both return without closing the dialog, so the typed
    // values stay there for correction.
    if (!ZapiszRecznyOdczytSondy(m_db, m_zb, r, &error, &m_clock)) {
        prompt().message(this, Prompt::Critical, cap, error, Prompt::Ok);
        return;
    }
    // Set only once the entry is stored, so Wynik() has a meaning only after the dialog was
    // accepted.
    m_wynik = r;
    accept();
}

// ---- the reading dialog ----

// A vector of rows as the grid reads it.
class TFOdczyty::Kolekcja : public TCACollAccess
{
public:
    // Both functions go to the module's vector at each call, so the collection still works after
    // the vector has grown or moved in memory.
    std::function<int()> count;
    std::function<void *(int)> item;
    int GetCount() const override { return count(); }
    // An index outside the vector gives null instead of a bad pointer, for instance when the
    // vector has shrunk and the grid has not been refreshed yet.
    void *GetItem(int, int index) const override { return index >= 0 && index < count() ? item(index) : nullptr; }
};

TFOdczyty::TFOdczyty(TModOdczyty &ctrl, QWidget *parent) : QDialog(parent), m_ctrl(ctrl), m_logika(ctrl)
{
    const TOdczytyDialogTeksty &t = m_logika.Teksty();
    setWindowTitle(t.Cap);
    auto *lay = new QHBoxLayout(this);
    auto *grids = new QVBoxLayout;
    auto *labZb = new QLabel(t.LabZbiorniki, this);
    m_zbiorniki = new TCAGrid(this);
    labZb->setBuddy(m_zbiorniki);
    auto *labLicz = new QLabel(t.LabLiczniki, this);
    m_liczniki = new TCAGrid(this);
    labLicz->setBuddy(m_liczniki);
    grids->addWidget(labZb);
    grids->addWidget(m_zbiorniki, 1);
    grids->addWidget(labLicz);
    grids->addWidget(m_liczniki, 2);
    lay->addLayout(grids, 1);

    m_kolZb = std::make_unique<Kolekcja>();
    m_kolZb->count = [this] { return int(m_ctrl.Zbiorniki.size()); };
    m_kolZb->item = [this](int i) -> void * { return &m_ctrl.Zbiorniki[size_t(i)]; };
    m_kolLicz = std::make_unique<Kolekcja>();
    m_kolLicz->count = [this] { return int(m_ctrl.Liczniki.size()); };
    m_kolLicz->item = [this](int i) -> void * { return &m_ctrl.Liczniki[size_t(i)]; };
    m_zbiorniki->SetColumns(t.KolumnyZbiornikow);
    m_liczniki->SetColumns(t.KolumnyLicznikow);
    // The item arrives as void*, so the cast must name the element type of the vector behind
    // m_kolZb; the meter grid needs the same match with Liczniki. A mismatch would compile and
    // read the wrong memory.
    m_zbiorniki->OnCellGetData = [this](TCAGrid *, void *item, QString &text, int col) {
        text = m_logika.KomorkaZbiornika(*static_cast<TPozOdczytuZbiornik *>(item), col);
    };
    m_liczniki->OnCellGetData = [this](TCAGrid *, void *item, QString &text, int col) {
        text = m_logika.KomorkaLicznika(*static_cast<db::TRecOdczytyLiczniki *>(item), col);
    };
    // The grids get plain pointers. The dialog keeps ownership through m_kolZb and m_kolLicz,
    // which is why its destructor has to mind the order.
    m_zbiorniki->SetCollAccess(m_kolZb.get());
    m_liczniki->SetCollAccess(m_kolLicz.get());
    for (TCAGrid *g : {m_zbiorniki, m_liczniki}) {
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->hide();
    }

    auto *side = new QVBoxLayout;
    QPushButton *stanZb = przycisk(this, side, t.BtnStanZbiornika);
    QPushButton *stanLicz = przycisk(this, side, t.BtnStanLicznika);
    m_pobierzZb = przycisk(this, side, t.BtnPobierzPomiaryZbiornikow);
    m_pobierzLicz = przycisk(this, side, t.BtnPobierzStanyLicznikow);
    QPushButton *poprzednie = przycisk(this, side, QStringLiteral("Poprzednie licz&niki"));
    side->addStretch();
    QPushButton *zapisz = przycisk(this, side, t.BtnZapisz);
    QPushButton *anuluj = przycisk(this, side, mainText(&TMainTexts::sAnuluj));
    lay->addLayout(side);
    // A fetch that the logic does not offer has its button hidden, not just disabled.
    m_pobierzZb->setVisible(m_logika.PokazPobierzZbiorniki());
    m_pobierzLicz->setVisible(m_logika.PokazPobierzLiczniki());

    connect(stanZb, &QPushButton::clicked, this, &TFOdczyty::StanZbiornika);
    connect(m_zbiorniki, &QAbstractItemView::doubleClicked, this, &TFOdczyty::StanZbiornika);
    connect(stanLicz, &QPushButton::clicked, this, &TFOdczyty::StanLicznika);
    connect(m_liczniki, &QAbstractItemView::doubleClicked, this, &TFOdczyty::StanLicznika);
    connect(m_pobierzZb, &QPushButton::clicked, this, [this] {
        m_logika.PobierzZbiorniki();
        OdswiezZbiorniki();
    });
    connect(m_pobierzLicz, &QPushButton::clicked, this, [this] {
        m_logika.PobierzLiczniki();
        OdswiezLiczniki();
    });
    // The previous meters come from the module directly, not through m_logika. The refresh that
    // follows also repeats the check for differences.
    connect(poprzednie, &QPushButton::clicked, this, [this] {
        m_ctrl.PoprzednieLiczniki();
        OdswiezLiczniki();
    });
    connect(zapisz, &QPushButton::clicked, this, &TFOdczyty::Zapisz);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 560);
    OdswiezZbiorniki();
    OdswiezLiczniki();
}

TFOdczyty::~TFOdczyty()
{
    // The grids go before the collections they read.
    delete m_zbiorniki;
    // Left to Qt's parent ownership, the grids would be deleted in the base class destructor,
    // after the unique_ptr members had already freed the collections.
    delete m_liczniki;
}

void TFOdczyty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again, so the flag keeps the delayed step
    // to a single run. The half second lets the dialog appear first, and with this as the context
    // the call is dropped if the dialog is destroyed sooner.
    if (m_timerStarted)
        return;
    m_timerStarted = true;
    QTimer::singleShot(500, this, &TFOdczyty::PoPokazaniu);
}

void TFOdczyty::PoPokazaniu()
{
    // The grids are redrawn only when the logic answers true.
    if (m_logika.PoPokazaniu()) {
        OdswiezZbiorniki();
        OdswiezLiczniki();
    }
}

void TFOdczyty::OdswiezZbiorniki()
{
    m_zbiorniki->Refresh();
}

void TFOdczyty::OdswiezLiczniki()
{
    m_liczniki->Refresh();
    // The cell texts say whether a difference is flagged.
    for (int row = 0; row < m_liczniki->GetRecordCount(); ++row)
        m_liczniki->model()->data(m_liczniki->model()->index(row, 4));
    // Must follow the loop above. Reading column 4 of each row runs KomorkaLicznika also for rows
    // scrolled out of view, which painting alone would not ask for; the texts themselves are
    // thrown away.
    pokazRoznice();
}

void TFOdczyty::pokazRoznice()
{
    if (m_logika.PokazOstrzezenieRoznic())
        prompt().message(this, Prompt::Critical, QStringLiteral("UWAGA !!!"), m_logika.Teksty().RoznicePrzyLicznikach,
                         Prompt::Ok);
}

void TFOdczyty::StanZbiornika()
{
    // The grid row serves directly as the index into Zbiorniki, so both must keep the same order.
    // With no current row nothing is edited, but the grid is still refreshed.
    const QModelIndex i = m_zbiorniki->currentIndex();
    if (i.isValid())
        m_ctrl.EdytujZbiornik(size_t(i.row()));
    OdswiezZbiorniki();
}

void TFOdczyty::StanLicznika()
{
    const QModelIndex i = m_liczniki->currentIndex();
    if (i.isValid())
        m_ctrl.EdytujLicznik(size_t(i.row()));
    OdswiezLiczniki();
}

void TFOdczyty::Zapisz()
{
    static const TMainTexts main;
    // The warnings inform the user and do not stop the save. Nothing is written here: accept()
    // only makes Pokaz return true.
    for (const QString &w : m_logika.OstrzezeniaZapisu())
        prompt().message(this, Prompt::Warning, main.sOstrzezenie, w, Prompt::Ok);
    accept();
}

// ---- the window holder ----

TOknoOdczytowQt::TOknoOdczytowQt(TModOdczyty &modul, QWidget *parent) : TOknoOdczytow(modul), m_parent(parent) {}

TOknoOdczytowQt::~TOknoOdczytowQt()
{
    // The note may be a child of the reading dialog, as parentWidget prefers that dialog, so it is
    // deleted first.
    delete m_info.data();
    delete m_dialog.data();
}

// Assigning to the returned reference puts another function in place of exec() for the dialogs
// opened through pokaz. It starts empty, which means exec().
std::function<int(QDialog &)> &TOknoOdczytowQt::PokazDialog()
{
    static std::function<int(QDialog &)> f;
    return f;
}

QWidget *TOknoOdczytowQt::parentWidget() const
{
    // An open reading dialog comes first, so that editors and notes belong to it and are not shut
    // out by its modality. Next comes the given parent, then the active window, which can be null.
    if (m_dialog)
        return m_dialog.data();
    return m_parent ? m_parent : QApplication::activeWindow();
}

namespace {

int pokaz(QDialog &d)
{
    const auto &f = TOknoOdczytowQt::PokazDialog();
    return f ? f(d) : d.exec();
}

} // namespace

bool TOknoOdczytowQt::Pokaz()
{
    delete m_dialog.data();
    m_dialog = new TFOdczyty(m_modul, parentWidget());
    // The answer is taken before the dialog is deleted. The pointer has to read as null after
    // that, since parentWidget and the refresh methods test it.
    const bool ok = pokaz(*m_dialog) == QDialog::Accepted;
    delete m_dialog.data();
    return ok;
}

bool TOknoOdczytowQt::EdytujLicznik(db::TRecOdczytyLiczniki &row)
{
    const EdytorLicznikaOdczytu &e = edytorLicznika();
    // Without an installed editor the result is false, the same as when the editor itself returns
    // false, so the caller cannot tell the two apart.
    return e && e(parentWidget(), row);
}

bool TOknoOdczytowQt::EdytujWierszZbiornika(TPozOdczytuZbiornik &row)
{
    TFEdycjaZbiornika d(m_modul.Session(), parentWidget());
    // Has to come before showing: without a row the dialog could be accepted and change nothing.
    d.SetData(&row);
    return pokaz(d) == QDialog::Accepted;
}

std::optional<TRecznyOdczytSondy> TOknoOdczytowQt::RecznyOdczytSondy(qint32 zbiornikID, const QString &)
{
    TDodajOdczytSondy d(m_modul.Session(), m_modul.clock(), parentWidget());
    // A tank without a description and a cancelled entry both give nullopt. When a value does come
    // back, the dialog has already stored it.
    if (!d.SetZbiornikID(zbiornikID))
        return std::nullopt;
    if (pokaz(d) != QDialog::Accepted)
        return std::nullopt;
    return d.Wynik();
}

void TOknoOdczytowQt::OdswiezZbiorniki()
{
    // Can be called with no reading dialog open; there is then no grid to redraw.
    if (m_dialog)
        m_dialog->OdswiezZbiorniki();
}

void TOknoOdczytowQt::OdswiezLiczniki()
{
    if (m_dialog)
        m_dialog->OdswiezLiczniki();
}

void TOknoOdczytowQt::PokazInfo(const QString &text)
{
    // A new note each time; a cancel on the old one still counts.
    if (m_info) {
        m_cancelled = m_cancelled || m_info->CancelOperation();
        delete m_info.data();
    }
    m_info = new TFInfoOdczyty(parentWidget());
    m_info->SetInfo(text);
    m_info->show();
    m_info->setFocus();
    // The caller is in the middle of its operation and not in the event loop, so events are
    // handled here to paint the note and let an Escape in. Other waiting events are delivered as
    // well, so handlers may run before this returns.
    QCoreApplication::processEvents();
}

void TOknoOdczytowQt::UkryjInfo()
{
    // The operation is over: its cancel does not reach the next one.
    delete m_info.data();
    m_cancelled = false;
}

bool TOknoOdczytowQt::Przerwano()
{
    // If Escape was pressed on a first note and a second one has replaced it, m_cancelled still
    // gives true; for the note on the screen its own flag counts. UkryjInfo clears both.
    return m_cancelled || (m_info && m_info->CancelOperation());
}

void InstallOknoOdczytow()
{
    // Has to run before the module asks for its window. The holder is given no parent here, so its
    // first dialog falls back on the active window.
    SetOknoOdczytowFactory([](TModOdczyty &m) { return std::make_unique<TOknoOdczytowQt>(m); });
}

} // namespace vask::forecourt
