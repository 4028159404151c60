/*
 * Lists prepared invoices for the chosen issuer and lets the user view one, view its WZ or hand it
 * over. Window actions pass the selected row's ID and the issuer to the module object, which opens
 * the dialogs itself or calls its logic object. The logic gets its questions and messages to the
 * user through TUIPrzekazanieFV, whose dialogs use the module's window as parent. Uruchom prepares
 * the logic before it creates the window, because the window reads its list while being
 * constructed.
 */
#include "invoicing/ui/fprzekazaniefv.h"

#include "core/ui/actionopeners.h"
#include "core/settings/stationvars.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "core/util/uzytkownikdesc.h"
#include "tills/ekasa.h"
#include "invoicing/ui/fakwzdokzdef.h"
#include "sales/efakturasprzedazy.h"
#include "sales/obliczenia.h"
#include "sales/ui/fdokrozch.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::invoicing {

// Asks for the recipient and whether to print the WZ list; the issue date is shown but cannot be
// edited. The recipient is limited to 30 characters, both as passed in and as typed. The caller
// reads the widgets after the dialog is accepted.
TfWystawienieDokumentu::TfWystawienieDokumentu(const QString &odbiorca, const QDate &data, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(S("Wystawienie dokumentu"));
    auto *l = new QFormLayout(this);
    edOdbiorca = new QLineEdit(odbiorca.left(30), this);
    edOdbiorca->setMaxLength(30);
    l->addRow(S("&Odbiorca dokumentu"), edOdbiorca);
    edData = new QLineEdit(data.toString(QStringLiteral("yyyy-MM-dd")), this);
    edData->setReadOnly(true);
    l->addRow(S("Data wystawienia"), edData);
    cbDrukujWZ = new QCheckBox(S("&Drukuj zestawienie WZ"), this);
    l->addRow(cbDrukujWZ);
    auto *bWystaw = new QPushButton(S("&Wystaw dok."), this);
    auto *bAnuluj = new QPushButton(S("Anuluj operację"), this);
    connect(bWystaw, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    l->addRow(bWystaw, bAnuluj);
}

// The module is kept as a plain pointer, so it must outlive the window, and its logic must be
// initialised already because the last step here loads the list.
TfPrzekazanieFV::TfPrzekazanieFV(TModulPrzekazaniaFVObj *modul, bool wyborWystawcy, QWidget *parent)
    : QWidget(parent), m_modul(modul)
{
    setWindowTitle(S("Przekazanie faktury"));
    auto *l = new QVBoxLayout(this);
    rgWystawca = new QGroupBox(S("W&ystawca"), this);
    auto *rl = new QHBoxLayout(rgWystawca);
    auto *rbAjent = new QRadioButton(S("Ajent"), rgWystawca);
    rbZelto = new QRadioButton(S("ZELTO"), rgWystawca);
    // Checked before any signal is connected, so construction loads the list only once.
    rbAjent->setChecked(true);
    rl->addWidget(rbAjent);
    rl->addWidget(rbZelto);
    rgWystawca->setVisible(wyborWystawcy);
    l->addWidget(rgWystawca);
    edSzukaj = new QLineEdit(this);
    edSzukaj->setPlaceholderText(S("&Szukaj kontrahenta"));
    l->addWidget(edSzukaj);
    dbgDok = new QTableWidget(0, 4, this);
    dbgDok->setHorizontalHeaderLabels({S("Nazwa kontrahenta"), S("Dok."), S("data zestawienia"), S("Wartość")});
    dbgDok->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDok->verticalHeader()->hide();
    l->addWidget(dbgDok);
    auto *przyciski = new QHBoxLayout;
    l->addLayout(przyciski);
    // Each command is one action with a button that triggers it, so key and click take the same
    // path. The shortcut works only while focus is in this window or its children, which requires
    // addAction on the window.
    auto akcja = [this, przyciski](const char *caption, const QKeySequence &key) {
        auto *a = new QAction(S(caption), this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        auto *b = new QPushButton(S(caption), this);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        przyciski->addWidget(b);
        return a;
    };
    acPokaz = akcja("Po&każ dokument", QKeySequence(Qt::Key_F3));
    acPokazWZ = akcja("Pokaż &WZ", QKeySequence(Qt::CTRL | Qt::Key_F3));
    acPrzekaz = akcja("&Przekaż", QKeySequence(Qt::Key_F2));
    acZamknij = akcja("&Zamknij", QKeySequence(Qt::Key_Escape));
    // With no row selected the ID is 0 and the command does nothing. The issuer is read at the
    // moment of the call, so it matches the list on screen.
    auto wykonaj = [this](void (TModulPrzekazaniaFVObj::*op)(qint32, int)) {
        const qint32 id = BiezacyID();
        if (id != 0)
            (m_modul->*op)(id, Wystawca());
    };
    connect(acPokaz, &QAction::triggered, this, [wykonaj] { wykonaj(&TModulPrzekazaniaFVObj::Pokaz); });
    connect(acPokazWZ, &QAction::triggered, this, [wykonaj] { wykonaj(&TModulPrzekazaniaFVObj::PokazWZ); });
    connect(acPrzekaz, &QAction::triggered, this, [wykonaj] { wykonaj(&TModulPrzekazaniaFVObj::Przekaz); });
    connect(acZamknij, &QAction::triggered, this, &QWidget::close);
    // The two radio buttons exclude each other, so this one toggles on a change in either
    // direction. Connecting both would load the list twice.
    connect(rbZelto, &QRadioButton::toggled, this, [this] { Odswiez(); });
    // Jumps to the first row whose short name begins with the text, ignoring case: "ko" finds
    // "Kowal". Without a match the current row stays.
    connect(edSzukaj, &QLineEdit::textChanged, this, [this](const QString &t) {
        for (int r = 0; r < m_lista.size(); ++r)
            if (m_lista[r].NazwaSkr.startsWith(t, Qt::CaseInsensitive)) {
                dbgDok->setCurrentCell(r, 0);
                return;
            }
    });
    Odswiez();
}

// isHidden() is used because isVisible() would still be false while the constructor loads the
// first list. A hidden choice always means issuer 0.
int TfPrzekazanieFV::Wystawca() const
{
    return !rgWystawca->isHidden() && rbZelto->isChecked() ? 1 : 0;
}

void TfPrzekazanieFV::Odswiez()
{
    // Table row r shows m_lista[r], and BiezacyID depends on that match. Sorting the table on its
    // own would make the commands act on the wrong invoice.
    m_lista = m_modul->Logika().Lista(Wystawca());
    dbgDok->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const TFakturaZdefWiersz &w = m_lista[r];
        // setItem takes ownership and deletes the item it replaces, so refilling the rows does not
        // leak.
        dbgDok->setItem(r, 0, new QTableWidgetItem(w.NazwaSkr.left(40)));
        dbgDok->setItem(r, 1, new QTableWidgetItem(DokTypSymbol(quint16(w.TypDok))));
        dbgDok->setItem(r, 2, new QTableWidgetItem(w.Data.toString(QStringLiteral("yyyy-MM-dd"))));
        dbgDok->setItem(r, 3, new QTableWidgetItem(sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), w.War)));
    }
    // Every refresh returns to the first row, so the earlier selection is not kept.
    if (!m_lista.isEmpty())
        dbgDok->setCurrentCell(0, 0);
}

// Returns 0 when no row is current; callers treat that as no selection.
qint32 TfPrzekazanieFV::BiezacyID() const
{
    const int r = dbgDok->currentRow();
    return r >= 0 && r < m_lista.size() ? m_lista[r].ID : 0;
}

// Returns a reference to one function shared by the whole program, so a replacement assigned
// through it stays in force until it is set again.
std::function<int(TfWystawienieDokumentu &)> &TUIPrzekazanieFV::ExecDialog()
{
    static std::function<int(TfWystawienieDokumentu &)> f = [](TfWystawienieDokumentu &d) { return d.exec(); };
    return f;
}

bool TUIPrzekazanieFV::WystawienieDokumentu(QString &odbiorca, bool &drukujWZ, const QDate &data)
{
    TfWystawienieDokumentu dlg(odbiorca, data, Okno);
    // On cancel the caller's recipient and print flag are left unchanged.
    if (ExecDialog()(dlg) != QDialog::Accepted)
        return false;
    odbiorca = dlg.edOdbiorca->text().trimmed();
    drukujWZ = dlg.cbDrukujWZ->isChecked();
    return true;
}

bool TUIPrzekazanieFV::Pytanie(const QString &text)
{
    // Any answer other than Yes counts as a refusal.
    return prompt().message(Okno, Prompt::Question, S("Pytanie"), text, Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

void TUIPrzekazanieFV::Informacja(const QString &text)
{
    prompt().message(Okno, Prompt::Information, S("Informacja"), text, Prompt::Ok);
}

void TUIPrzekazanieFV::Ostrzezenie(const QString &text)
{
    prompt().message(Okno, Prompt::Warning, S("Ostrzeżenie"), text, Prompt::Ok);
}

// m_logika is constructed with m_ui, so m_ui must stay declared before it in the class. The window
// does not exist until Uruchom.
TModulPrzekazaniaFVObj::TModulPrzekazaniaFVObj(QSqlDatabase session, QWidget *windowParent)
    : m_db(session), m_windowParent(windowParent), m_logika(session, m_ui)
{
}

TModulPrzekazaniaFVObj::~TModulPrzekazaniaFVObj()
{
    // The window goes first, while the logic it points to through the module is still alive. If
    // the user has closed it already, the pointer is null and delete does nothing.
    delete m_okno.data();
}

void TModulPrzekazaniaFVObj::Uruchom()
{
    // The logic is initialised and given its user and till before the window is created, since the
    // window's constructor already asks it for the list.
    m_logika.Init();
    m_logika.UzytkownikID = UzytkownikDesc().ID;
    m_logika.KasaID = cash::eKasaGetID();
    // The issuer choice is offered only when this station option bit is set; otherwise the list is
    // always that of issuer 0.
    const bool wybor = (StationVars().OpcjeStacji & OpcjaDokumentyWlasciciela) != 0;
    m_okno = new TfPrzekazanieFV(this, wybor, m_windowParent);
    // Closing the frame destroys the window before the module lets go of it; the pointer is
    // cleared first so the module does not delete it a second time.
    QObject::connect(m_okno, &QObject::destroyed, m_okno, [this] { m_okno.clear(); });
    m_ui.Okno = m_okno;
    BindWindow(m_okno, true);
}

TControlObj *TModulPrzekazaniaFVObj::Zamknij()
{
    return this;
}

void TModulPrzekazaniaFVObj::Pokaz(qint32 id, int wystawca)
{
    // Declared before the dialog, which receives its address, so that the document is destroyed
    // after the dialog.
    sales::TeFakturaSprzedazy dok;
    QString blad;
    // When the document cannot be loaded, the reason is shown to the user and no dialog opens.
    if (!dok.InitID(m_logika.Session(), wystawca == 1 ? 1 : 0, id, &blad)) {
        m_ui.Informacja(blad);
        return;
    }
    sales::TFDokRozch dlg(dok.Session(), m_okno);
    dlg.SetMode(0);
    dlg.SetDok(&dok);
    TUIFakturZdef::ExecDokument()(dlg);
}

void TModulPrzekazaniaFVObj::PokazWZ(qint32 id, int wystawca)
{
    TfFakWzWz okno(TFakturyZdef(m_logika.Session()).WZFaktury(id, wystawca), m_okno);
    TUIFakturZdef::ExecWZ()(okno);
}

void TModulPrzekazaniaFVObj::Przekaz(qint32 id, int wystawca)
{
    m_logika.Przekaz(id, wystawca);
    // The window is held by a guarded pointer and may be gone once the hand-over returns. The list
    // is reloaded whatever the outcome, as no result is checked.
    if (m_okno)
        m_okno->Odswiez();
}

void RegisterPrzekazanieFVOpeners(ActionOpeners &openers)
{
    // The module's window is a child of the main window.
    openers.Register(QStringLiteral("PrzekazanieFaktur"), [](ActionCall &call) {
        QWidget *parent = call.host.mainWindow();
        // The parent pointer is captured by value, so the factory does not depend on the call
        // object. Each run of it creates a new module with a default session.
        LaunchModule(call, [parent](int) -> TControlObj * { return new TModulPrzekazaniaFVObj({}, parent); });
    });
}

} // namespace vask::invoicing
