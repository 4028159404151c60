/*
 * Shows the predefined collective invoices of one issuer and lets the user view, print, approve or
 * cancel the selected one. Every operation of the list window runs through wykonaj, which hands
 * the selected ID and the issuer to a method of ModulFakturZdefiniowanych and then reloads the
 * list. The module asks and informs the user through its view object TUIFakturZdef and leaves the
 * data work to TFakturyZdef. The view exists only between Uruchom and Zamknij, and the operations
 * use it without a check, so they must not be called outside that span.
 */
#include "invoicing/ui/fakwzdokzdef.h"

#include "core/ui/actionopeners.h"
#include "core/settings/stationvars.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "invoicing/ui/modprzegladdr.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/efakturasprzedazy.h"
#include "sales/obliczenia.h"
#include "sales/ui/fdokrozch.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

// Amounts in the grids share this format; the quantities in pokazPozycje use one without the
// leading comma.
QString kwota(Currency c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

void komorka(QTableWidget *t, int row, int col, const QString &text)
{
    auto *it = new QTableWidgetItem(text);
    // Only the edit flag is cleared, so the cell can still be selected and the row can become the
    // current one.
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    t->setItem(row, col, it);
}

QTableWidget *siatka(const QStringList &naglowki, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(naglowki.size()), parent);
    t->setHorizontalHeaderLabels(naglowki);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because the windows work with currentRow and the highlighted row has to
    // be the same one.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

} // namespace

// ---- TfFakWzInfo

TfFakWzInfo::TfFakWzInfo(const QString &text, QWidget *parent) : QDialog(parent)
{
    auto *l = new QVBoxLayout(this);
    lInfo = new QLabel(text, this);
    l->addWidget(lInfo);
}

// ---- TfFakWzWz

TfFakWzWz::TfFakWzWz(const TFakWzDane &dane, QWidget *parent) : QDialog(parent), m_dane(dane)
{
    setWindowTitle(S("Dokumenty WZ zestawione na wybraną fakturę"));
    auto *l = new QVBoxLayout(this);
    dbgNagl = siatka({S("Typ"), S("Numer"), S("Dotyczy"), S("St."), S("Data"), S("Odbiorca"), S("Wartość")}, this);
    dbgPoz = siatka({S("Lp"), S("Nazwa"), S("Ilość"), S("Cena"), S("Wartość")}, this);
    l->addWidget(dbgNagl);
    l->addWidget(dbgPoz);
    auto *bZamknij = new QPushButton(S("Za&mknij"), this);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(bZamknij);
    // The dialog keeps its own copy of the data, so moving between notes later only filters that
    // copy and reads nothing from the database.
    dbgNagl->setRowCount(int(m_dane.Nagl.size()));
    for (int r = 0; r < m_dane.Nagl.size(); ++r) {
        const TFakWzNagl &n = m_dane.Nagl[r];
        komorka(dbgNagl, r, 0, TypDokText(n.TypDok));
        komorka(dbgNagl, r, 1, n.NrDok);
        komorka(dbgNagl, r, 2, n.DotyczyDokNr);
        komorka(dbgNagl, r, 3, StanText(n.Stan));
        komorka(dbgNagl, r, 4, n.Data.toString(QStringLiteral("yyyy-MM-dd")));
        komorka(dbgNagl, r, 5, n.OdbiorcaDok);
        komorka(dbgNagl, r, 6, kwota(n.WartBrutto));
    }
    connect(dbgNagl, &QTableWidget::currentCellChanged, this, [this] { pokazPozycje(); });
    if (!m_dane.Nagl.isEmpty())
        dbgNagl->setCurrentCell(0, 0);
    // Needed for an empty list, where no cell becomes current and the signal never comes; the grid
    // of positions is then simply left empty.
    pokazPozycje();
}

QString TfFakWzWz::TypDokText(qint32 typDok)
{
    // Kinds other than 3 and 29 give an empty cell rather than a number.
    if (typDok == 3)
        return QStringLiteral("W");
    if (typDok == 29)
        return QStringLiteral("WK");
    return QString();
}

QString TfFakWzWz::StanText(qint64 stan)
{
    // Tests a single bit whatever else is set: state 6 (4 + 2) gives "K", state 3 (2 + 1) gives an
    // empty text.
    return (stan & 4) ? QStringLiteral("K") : QString();
}

void TfFakWzWz::pokazPozycje()
{
    // Cleared before the row check, so the positions of the previous note don't stay visible when
    // no note is current.
    dbgPoz->setRowCount(0);
    const int r = dbgNagl->currentRow();
    if (r < 0 || r >= m_dane.Nagl.size())
        return;
    // Positions of all the notes lie in one list and are matched by NaglID, not by row; they
    // appear in the order in which that list holds them.
    const qint32 id = m_dane.Nagl[r].NaglID;
    for (const TFakWzPoz &p : m_dane.Poz) {
        if (p.NaglID != id)
            continue;
        const int w = dbgPoz->rowCount();
        dbgPoz->insertRow(w);
        komorka(dbgPoz, w, 0, QString::number(p.Lp));
        komorka(dbgPoz, w, 1, p.PozTowNazwa);
        komorka(dbgPoz, w, 2, sales::FormatFloatSep(QStringLiteral("0.00"), QLatin1Char(','), p.Ilosc));
        komorka(dbgPoz, w, 3, kwota(p.CenaJed));
        komorka(dbgPoz, w, 4, kwota(p.WartBrutto));
    }
}

// ---- TfFakWzDokZdef

TfFakWzDokZdef::TfFakWzDokZdef(ModulFakturZdefiniowanych *controlObj, bool wyborWystawcy, QWidget *parent)
    : QWidget(parent), ControlObj(controlObj)
{
    setWindowTitle(S("Dokumenty wstępnie  zdefiniowane"));
    auto *l = new QVBoxLayout(this);
    rgWystawca = new QGroupBox(S("W&ystawione przez"), this);
    auto *rl = new QHBoxLayout(rgWystawca);
    rbAjent = new QRadioButton(S("Ajent"), rgWystawca);
    rbZelto = new QRadioButton(S("ZELTO"), rgWystawca);
    rbAjent->setChecked(true);
    rl->addWidget(rbAjent);
    rl->addWidget(rbZelto);
    // Hiding the group also fixes the issuer: Wystawca then returns 0 whatever the radio buttons
    // say.
    rgWystawca->setVisible(wyborWystawcy);
    l->addWidget(rgWystawca);
    dbgDok = siatka({S("Kontrahent"), S("Dok."), S("Data"), S("Wartość")}, this);
    l->addWidget(dbgDok);
    auto *przyciski = new QHBoxLayout;
    l->addLayout(przyciski);
    // Buttons trigger the action instead of the operation, so a click and the shortcut take the
    // same path. With przycisk false the action is reachable by its key only, as with F9 for
    // printing the document.
    auto akcja = [this, przyciski](const char *caption, const QKeySequence &key, bool przycisk) {
        auto *a = new QAction(S(caption), this);
        a->setShortcut(key);
        // The shortcut works only while the focus is in this window or its children, which keeps
        // keys such as Escape and F2 free for other windows. It needs the addAction below to
        // belong to the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        if (przycisk) {
            auto *b = new QPushButton(S(caption), this);
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            przyciski->addWidget(b);
        }
        return a;
    };
    acShowDoc = akcja("&Pokaż dokument", QKeySequence(Qt::Key_F3), true);
    acShowWZ = akcja("Pokaż &WZ", QKeySequence(Qt::CTRL | Qt::Key_F3), true);
    acPrintDoc = akcja("&Drukuj dokument", QKeySequence(Qt::Key_F9), false);
    acPrintWZ = akcja("D&rukuj zestawienie", QKeySequence(Qt::CTRL | Qt::Key_F9), true);
    acDocOk = akcja("&Zatwierdź", QKeySequence(Qt::Key_F2), true);
    acCancelDoc = akcja("&Anuluj dokument", QKeySequence(Qt::Key_F8), true);
    acClose = akcja("Za&mknij", QKeySequence(Qt::Key_Escape), true);
    connect(acClose, &QAction::triggered, this, &QWidget::close);
    connect(acShowDoc, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::Pokaz); });
    connect(acShowWZ, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::PokazWZ); });
    connect(acPrintDoc, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::DrukujDokument); });
    connect(acPrintWZ, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::DrukujZestawienie); });
    connect(acDocOk, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::Zatwierdz); });
    connect(acCancelDoc, &QAction::triggered, this, [this] { wykonaj(&ModulFakturZdefiniowanych::Anuluj); });
    // One connection is enough: the two buttons exclude each other, so choosing either one toggles
    // rbAjent. Connecting both would load the list twice for each change.
    connect(rbAjent, &QRadioButton::toggled, this, [this] { Odswiez(); });
    Odswiez();
}

int TfFakWzDokZdef::Wystawca() const
{
    // Asks whether the group was hidden explicitly, not whether it is on the screen. The
    // constructor calls Odswiez before the window is shown, when a plain isVisible would be false.
    // The result is 1 for rbZelto in a shown group and 0 in every other case.
    return rgWystawca->isVisibleTo(this) || !rgWystawca->isHidden() ? (rbZelto->isChecked() ? 1 : 0) : 0;
}

void TfFakWzDokZdef::Odswiez()
{
    // m_lista and the grid are filled together and must stay in the same order, because BiezacyID
    // uses the row number as the index into m_lista.
    m_lista = ControlObj->Dane().Lista(Wystawca());
    dbgDok->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const TFakturaZdefWiersz &w = m_lista[r];
        komorka(dbgDok, r, 0, w.NazwaSkr);
        komorka(dbgDok, r, 1, DokTypSymbol(quint16(w.TypDok)));
        komorka(dbgDok, r, 2, w.Data.toString(QStringLiteral("yyyy-MM-dd")));
        komorka(dbgDok, r, 3, kwota(w.War));
    }
    // After a reload the selection goes back to the first row, not to the document that was
    // selected before.
    if (!m_lista.isEmpty())
        dbgDok->setCurrentCell(0, 0);
}

qint32 TfFakWzDokZdef::BiezacyID() const
{
    const int r = dbgDok->currentRow();
    // The range check covers row -1, which the grid reports when nothing is current; 0 then means
    // "no document" to wykonaj.
    return r >= 0 && r < m_lista.size() ? m_lista[r].ID : 0;
}

void TfFakWzDokZdef::wykonaj(void (ModulFakturZdefiniowanych::*operacja)(qint32, int))
{
    // The ID is read before the operation, since the reload afterwards replaces m_lista and moves
    // the selection.
    const qint32 id = BiezacyID();
    if (id == 0)
        return;
    (ControlObj->*operacja)(id, Wystawca());
    // Runs even when the user answered No or only viewed a document; approval and cancelling rely
    // on it to update the list.
    Odswiez();
}

// ---- TUIFakturZdef

TUIFakturZdef::TUIFakturZdef(ModulFakturZdefiniowanych *modul) : m_modul(modul) {}

TUIFakturZdef::~TUIFakturZdef()
{
    // The box is a child of the window. Deleting the window first would delete the box with it,
    // and m_info would then delete it again.
    m_info.reset();
    delete m_okno.data();
}

std::function<void(TfFakWzWz &)> &TUIFakturZdef::ExecWZ()
{
    // The function lives in a static and is returned by reference, so an assignment to the result
    // replaces it for every view object from then on.
    static std::function<void(TfFakWzWz &)> f = [](TfFakWzWz &d) { d.exec(); };
    return f;
}

std::function<int(QDialog &)> &TUIFakturZdef::ExecDokument()
{
    static std::function<int(QDialog &)> f = [](QDialog &d) { return d.exec(); };
    return f;
}

TfFakWzDokZdef *TUIFakturZdef::OknoDokumentow(QWidget *parent)
{
    // This station option alone decides whether the issuer can be chosen; without it the window
    // lists the documents of issuer 0.
    const bool wybor = (StationVars().OpcjeStacji & OpcjaDokumentyWlasciciela) != 0;
    m_okno = new TfFakWzDokZdef(m_modul, wybor, parent);
    // Closing the frame destroys the window before the module lets go of it; the pointer is
    // cleared first so the module does not delete it a second time.
    QObject::connect(m_okno, &QObject::destroyed, m_okno, [this] { m_okno.clear(); });
    return m_okno;
}

void TUIFakturZdef::PokazInfo(const QString &text)
{
    // A box still open from an earlier call is deleted by this assignment. It is shown with show,
    // not exec, so that the caller can go on with the printing.
    m_info = std::make_unique<TfFakWzInfo>(text, m_okno);
    m_info->show();
}

void TUIFakturZdef::UkryjInfo()
{
    m_info.reset();
}

void TUIFakturZdef::PokazWZ(const TFakWzDane &dane)
{
    TfFakWzWz okno(dane, m_okno);
    ExecWZ()(okno);
}

void TUIFakturZdef::Informacja(const QString &text)
{
    prompt().message(m_okno, Prompt::Information, S("Informacja"), text, Prompt::Ok);
}

bool TUIFakturZdef::Pytanie(const QString &text)
{
    return prompt().message(m_okno, Prompt::Question, S("Pytanie"), text, Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

bool TUIFakturZdef::DialogDokumentu(sales::TeFakturaSprzedazy &dok)
{
    sales::TFDokRozch dlg(dok.Session(), m_okno);
    dlg.SetMode(1);
    dlg.SetChangeKontrah(false);
    // The dialog receives the address of the caller's document, which therefore has to live until
    // the dialog ends.
    dlg.SetDok(&dok);
    return ExecDokument()(dlg) == QDialog::Accepted;
}

// ---- ModulFakturZdefiniowanych

ModulFakturZdefiniowanych::ModulFakturZdefiniowanych(QSqlDatabase session, QWidget *windowParent)
    : m_db(session), m_windowParent(windowParent), m_dane(session)
{
}

ModulFakturZdefiniowanych::~ModulFakturZdefiniowanych() = default;

void ModulFakturZdefiniowanych::Uruchom()
{
    // m_ui has to be set before the window is bound, and m_dane is already needed here: the window
    // loads its list in its own constructor.
    m_ui = std::make_unique<TUIFakturZdef>(this);
    QWidget *okno = m_ui->OknoDokumentow(m_windowParent);
    BindWindow(okno, true);
}

TControlObj *ModulFakturZdefiniowanych::Zamknij()
{
    // Destroys the window and the box along with the view; the module object itself stays and is
    // handed back to the caller.
    m_ui.reset();
    return this;
}

void ModulFakturZdefiniowanych::Pokaz(qint32 id, int wystawca)
{
    sales::TeFakturaSprzedazy dok;
    QString blad;
    // Any issuer other than 1 is loaded as 0. On failure the text left in blad becomes the message
    // of the exception, and no dialog opens.
    if (!dok.InitID(m_dane.Session(), wystawca == 1 ? 1 : 0, id, &blad))
        throw std::runtime_error(blad.toStdString());
    m_ui->DialogDokumentu(dok);
}

void ModulFakturZdefiniowanych::Zatwierdz(qint32 id, int wystawca)
{
    // Answering No leaves the data untouched.
    if (!m_ui->Pytanie(S("Czy chcesz zatwierdzić wybraną fakturę?")))
        return;
    m_dane.Zatwierdz(id, wystawca);
}

void ModulFakturZdefiniowanych::Anuluj(qint32 id, int wystawca)
{
    if (!m_ui->Pytanie(S("Czy chcesz anulować wybraną fakturę? Operacja spowoduje, że dokumenty WZ związane z "
                         "wybranym dokumentem zostaną zaznaczone jako nie zestawione.")))
        return;
    m_dane.Anuluj(id, wystawca);
}

void ModulFakturZdefiniowanych::drukuj(quint16 wzorzec, qint32 id, int wystawca)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    m_ui->PokazInfo(S("Przygotowywanie wydruku. Proszę czekać..."));
    TVaskPrinters *p = VaskPrinters();
    const QString drukarka = p ? p->SalePrinterName() : QString();
    int kod = 0;
    // The record has to fit the template: 46 takes the short one with document and issuer, the
    // other template used here, 4, takes the issue-document parameters. Both carry the issuer as a
    // 16-bit number.
    if (wzorzec == 46) {
        sales::TDokRozchShortRec rec{id, qint16(wystawca)};
        kod = tp->WinPrint(wzorzec, &rec, 1, drukarka, QStringLiteral("FV"), new TPrintDataSource(5));
    } else {
        sales::TPTDRozchParams rec;
        rec.DokID = id;
        rec.Wlasciciel = qint16(wystawca);
        kod = tp->WinPrint(wzorzec, &rec, 1, drukarka, QStringLiteral("FV"), new TPrintDataSource(5));
    }
    // The box goes away before the result is checked, so it doesn't stay open beside an error
    // message. A code of 0 means success and shows nothing.
    m_ui->UkryjInfo();
    if (kod != 0)
        m_ui->Informacja(WithPrintReason(S("Błąd wydruku dokumentu numer ") + QString::number(kod), tp));
}

void ModulFakturZdefiniowanych::DrukujDokument(qint32 id, int wystawca)
{
    drukuj(4, id, wystawca);
}

void ModulFakturZdefiniowanych::DrukujZestawienie(qint32 id, int wystawca)
{
    drukuj(46, id, wystawca);
}

void ModulFakturZdefiniowanych::PokazWZ(qint32 id, int wystawca)
{
    m_ui->PokazWZ(m_dane.WZFaktury(id, wystawca));
}

void RegisterFakturyZdefOpeners(ActionOpeners &openers)
{
    // The module's window is a child of the main window.
    openers.Register(QStringLiteral("ZatwierdzFakturyZbiorcze"), [](ActionCall &call) {
        // The module is created only when the action is launched, so registering the opener costs
        // no window and no data access.
        QWidget *parent = call.host.mainWindow();
        LaunchModule(call, [parent](int) -> TControlObj * { return new ModulFakturZdefiniowanych({}, parent); });
    });
}

} // namespace vask::invoicing
