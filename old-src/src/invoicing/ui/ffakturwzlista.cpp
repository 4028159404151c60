/*
 * Shows the prepared collective invoices and drives their creation, editing, removal and issue
 * through one TdmFakturWZ owned by the list window. A grid row's number is also its index in the
 * module's quFaktZest, so Odswiez filters the module, rewrites the grid and drops the marks
 * together. Edit and preview work on the current row; removal, printing and issue work on the
 * marked invoices in the order they were marked. One helper dialog picks customers to invoice, the
 * other asks for the issue options. A single list is reachable through g_lista, and the editor
 * comes from a hook that RegisterFakturowanieWZOpeners sets and that must be in place before
 * editing.
 */
#include "invoicing/ui/ffakturwzlista.h"

#include "core/ui/actionopeners.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "invoicing/ui/fakturwzokna.h"
#include "invoicing/ui/ffakturwzedit.h"
#include "invoicing/ui/fkorpozfv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::invoicing {

namespace {

// The window deletes itself on close, and QPointer then turns null, so the next Init builds a new
// list and does not return a dead one.
QPointer<TfFakturWZLista> g_lista;

// Without a language manager the field keeps the text it already has.
void tekst(const char *sekcja, const char *klucz, QString &pole)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        m->GetTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), pole);
}

// The please-wait window for the length of a module call, hidden on errors too.
struct Czekaj
{
    Czekaj() { ShowWaitingWin(QString()); }
    ~Czekaj() { HideWaitingWin(); }
    Czekaj(const Czekaj &) = delete;
    Czekaj &operator=(const Czekaj &) = delete;
};

QDateTime poczatekDnia(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(0, 0));
}

// The customer list's conditions: fixed fragments, never built from input.
const char *const kNieFlota = " and (coalesce(N.StanDokumentu, 0) & 131072) = 0";
// A null state counts as 0. This passes when bit 24 (16777216) or bit 17 (131072) is set; added
// after kNieFlota, which demands bit 17 clear, it can be met by bit 24 alone.
const char *const kNieWZKredyt = " and (((coalesce(N.StanDokumentu, 0) & 16777216) > 0) "
                                 "or ((coalesce(N.StanDokumentu, 0) & 131072) > 0))";
const char *const kNieWZGotowka = " and (coalesce(N.StanDokumentu, 0) & 16777216) = 0";
// 24 is 8 + 16, so either bit excludes the customer: a type of 8 gives 8 & 24 = 8 and is dropped,
// a type of 4 gives 0 and stays.
const char *const kNieUTADKV = " and (coalesce(K.TypKontrah, 0) & 24) = 0";

// Takes away just the editable flag: the cell can still be selected, and a double click does not
// open an editor in it.
QTableWidgetItem *komorka(const QString &text)
{
    auto *it = new QTableWidgetItem(text);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// Holds the hook for the editor window. It is empty until UstawEdytorFakturWZ is called.
std::function<bool(QWidget *, TdmFakturWZ &, bool)> &edytor()
{
    static std::function<bool(QWidget *, TdmFakturWZ &, bool)> e;
    return e;
}

} // namespace

// Replaces the earlier hook. It is looked up at each opening, so a list that is already open uses
// the new one too.
void UstawEdytorFakturWZ(std::function<bool(QWidget *parent, TdmFakturWZ &, bool podglad)> edytor_)
{
    edytor() = std::move(edytor_);
}

// The program's windows for the module: the pickers on the module's session,
// the editor from its own unit.
class TfFakturWZLista::Widok : public TFakturWZWidok
{
public:
    // Keeps a reference to the list that owns it, so it must not outlive that list.
    explicit Widok(TfFakturWZLista &lista) : m_lista(lista) {}
    qint32 WybierzKontrahenta() override { return okna().WybierzKontrahenta(); }
    int WybierzTypWZ() override { return okna().WybierzTypWZ(); }
    bool PokazEdytor(TdmFakturWZ &m, bool podglad) override
    {
        // Without a hook nothing opens and the module gets false.
        return edytor() ? edytor()(&m_lista, m, podglad) : false;
    }

private:
    TFakturWZOkna &okna()
    {
        // Created on first use, because the list's constructor makes this object before its
        // module; asking for the module's session any earlier would reach a module that is not
        // there yet.
        if (!m_okna)
            m_okna = std::make_unique<TFakturWZOkna>(&m_lista, m_lista.Modul().OraSession());
        return *m_okna;
    }
    TfFakturWZLista &m_lista;
    std::unique_ptr<TFakturWZOkna> m_okna;
};

void TTekstyFakturWZ::WczytajListe()
{
    const char *s = "dlgFakturWZLista";
    tekst(s, "sdlgFakturWZListaCaption", sdlgFakturWZListaCaption);
    tekst(s, "slaGrid", slaGrid);
    tekst(s, "sbFakturujWZ", sbFakturujWZ);
    tekst(s, "sbNowaFaktura", sbNowaFaktura);
    tekst(s, "sbEdycjaFaktury", sbEdycjaFaktury);
    tekst(s, "sbPodgladFaktury", sbPodgladFaktury);
    tekst(s, "sbUsunFakture", sbUsunFakture);
    tekst(s, "sbZestWZdoFaktury", sbZestWZdoFaktury);
    tekst(s, "sbZatwierdzIWystaw", sbZatwierdzIWystaw);
    tekst(s, "sNieZaznaczFaktur", sNieZaznaczFaktur);
    tekst(s, "sFakturyZbiorcze", sFakturyZbiorcze);
    tekst(s, "sCzyChceszUsunacFaktury", sCzyChceszUsunacFaktury);
    tekst(s, "sFakturowanieWZ", sFakturowanieWZ);
    tekst(s, "sWybKontrahBrColData", sWybKontrahBrColData);
    tekst(s, "sWybKontrahBrColNazwa", sWybKontrahBrColNazwa);
    tekst(s, "sWybKontrahBrColWar", sWybKontrahBrColWar);
    // The list loads the texts of the other collective-invoicing windows too.
    WczytajKontrah();
    WczytajDruk();
}

// Some keys, such as "slaGrid" and "sWybKontrahBrColNazwa", occur in the list's section as well.
// They go into the separate fields kslaGrid and kNazwa, so loading both sections into one object
// does not overwrite the list's texts.
void TTekstyFakturWZ::WczytajKontrah()
{
    const char *s = "dlgFakturWZKontrah";
    tekst(s, "sdlgFakturWZKontrahCaption", sdlgFakturWZKontrahCaption);
    tekst(s, "slaGrid", kslaGrid);
    tekst(s, "slbData", slbData);
    tekst(s, "sacFakWszystkich", sacFakWszystkich);
    tekst(s, "sacFakWybranych", sacFakWybranych);
    tekst(s, "scbNieUwzgledniajGrup", scbNieUwzgledniajGrup);
    tekst(s, "sWybKontrahBrColNazwa", kNazwa);
    tekst(s, "sWybKontrahBrColLogo", sWybKontrahBrColLogo);
    tekst(s, "sWybKontrahBrColNIP", sWybKontrahBrColNIP);
    tekst(s, "sWybKontrahBrColOstatnie", sWybKontrahBrColOstatnie);
    tekst(s, "sWybKontrahBrColMiejscowosc", sWybKontrahBrColMiejscowosc);
    tekst(s, "sWybKontrahBrColKod", sWybKontrahBrColKod);
    tekst(s, "sWybKontrahBrColAdres", sWybKontrahBrColAdres);
}

void TTekstyFakturWZ::WczytajDruk()
{
    const char *s = "dlgFakturWZDruk";
    tekst(s, "sdlgFakturWZDrukhCaption", sdlgFakturWZDrukhCaption);
    tekst(s, "slInfo", slInfo);
    tekst(s, "slInfoMulti", slInfoMulti);
    tekst(s, "sLOdb", sLOdb);
    tekst(s, "scbZestWZ", scbZestWZ);
    tekst(s, "slDataWyst", slDataWyst);
}

// Lists each customer once who has at least one document of type 3 with bit 8 of its state clear
// and a value above zero after corrections. The extra conditions apply when Centrala is set and
// FakturowacNaStacji is false.
QList<TKontrahListWiersz> CzytajKontrahList(const TdmFakturWZ &modul, const QString &szukaj)
{
    const bool centrala = modul.Centrala && !modul.FakturowacNaStacji();
    // Each correction adds its own total less that of the document before it. A note of 100
    // corrected to 80 and then to 0 gives 100 + (80 - 100) + (0 - 80) = 0, so it no longer
    // qualifies its customer. Nulls and a missing predecessor count as 0.
    QString sql = QStringLiteral(
        "select distinct K.ID, K.NazwaSkr, K.NIP, K.Miejscowosc, K.KodPoczt, K.UlicaNumer, K.Logo, K.DataFaktAjent "
        "from NaglDokRozch N join Kontrahent K on K.ID = N.KontrahID "
        "where N.TypDok = 3 and (coalesce(N.StanDokumentu, 0) & 8) = 0 "
        "and (coalesce(N.RazemWartosc, 0) + coalesce((select sum(coalesce(KOR.RazemWartosc, 0) "
        "- coalesce(PRV.RazemWartosc, 0)) from NaglDokRozch KOR left join NaglDokRozch PRV on PRV.ID = KOR.PrevID "
        "where KOR.TypDok = 29 and KOR.DotyczyDokID = N.ID and KOR.KontrahID = N.KontrahID), 0)) > 0");
    if (centrala)
        sql += QLatin1String(kNieFlota);
    if (centrala && !modul.TylkoKontrahVeloxFlota())
        sql += QLatin1String(kNieWZKredyt);
    if (centrala && modul.DoCentraliWZGotowka)
        sql += QLatin1String(kNieWZGotowka);
    if (centrala)
        sql += QLatin1String(kNieUTADKV);
    // A match on the beginning of the name in either letter case: "ab" finds names starting with
    // AB. The typed text goes in as a bound value, and the placeholder exists only when there is
    // text, so the bind below has the same condition.
    if (!szukaj.isEmpty())
        sql += QStringLiteral(" and upper(K.NazwaSkr) like upper(:Szukaj) || '%'");
    // The ID settles the order of customers with equal names. The grid and the run over the listed
    // customers both follow this order.
    sql += QStringLiteral(" order by K.NazwaSkr, K.ID");
    db::SqlQuery q(modul.OraSession(), sql);
    if (!szukaj.isEmpty())
        q.bind(QStringLiteral(":Szukaj"), szukaj);
    q.run();
    QList<TKontrahListWiersz> l;
    while (q.next()) {
        TKontrahListWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        w.NIP = q.text(QStringLiteral("nip"));
        w.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
        w.KodPoczt = q.text(QStringLiteral("kodpoczt"));
        w.UlicaNumer = q.text(QStringLiteral("ulicanumer"));
        w.Logo = q.text(QStringLiteral("logo"));
        w.DataFaktAjent = q.dateTime(QStringLiteral("datafaktajent"));
        l << w;
    }
    return l;
}

// ---------------------------------------------------------------- options

TfFakturWZDruk::TfFakturWZDruk(QWidget *parent, const TdmFakturWZ &modul, const Clock *zegar) : QDialog(parent)
{
    Teksty.WczytajDruk();
    setWindowTitle(Teksty.sdlgFakturWZDrukhCaption);
    // Today at midnight, taken once when the dialog is built. DataWyst returns this value while
    // the date field is disabled, even if midnight passes in the meantime.
    m_dzis = poczatekDnia((zegar ? zegar : &systemClock())->now());
    auto *lo = new QVBoxLayout(this);
    lInfo = new QLabel(Teksty.slInfo, this);
    lo->addWidget(lInfo);
    LOdb = new QLabel(Teksty.sLOdb, this);
    edOdbiorca = new QLineEdit(this);
    LOdb->setBuddy(edOdbiorca);
    lo->addWidget(LOdb);
    lo->addWidget(edOdbiorca);
    lDataWyst = new QLabel(Teksty.slDataWyst, this);
    deDataWyst = new QDateEdit(m_dzis.date(), this);
    deDataWyst->setCalendarPopup(true);
    lDataWyst->setBuddy(deDataWyst);
    lo->addWidget(lDataWyst);
    lo->addWidget(deDataWyst);
    // The issue date may be chosen only with its own numbering of collective invoices.
    deDataWyst->setEnabled(modul.FVZbZmianaDaty && modul.OddzielnaNrFvZbiorczych);
    cbZestWZ = new QCheckBox(Teksty.scbZestWZ, this);
    cbZestWZ->setChecked(true);
    lo->addWidget(cbZestWZ);
    auto *przyciski = new QHBoxLayout;
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(bOK);
    przyciski->addWidget(bAnuluj);
    lo->addLayout(przyciski);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// One recipient cannot be given for several invoices, so the field is hidden and emptied and the
// information text changes to the plural one.
void TfFakturWZDruk::UstawWiele(bool wiele)
{
    LOdb->setVisible(!wiele);
    edOdbiorca->setVisible(!wiele);
    if (wiele)
        edOdbiorca->clear();
    lInfo->setText(wiele ? Teksty.slInfoMulti : Teksty.slInfo);
}

// Both ways return midnight, so the caller gets a plain day whether the date was chosen or fixed.
QDateTime TfFakturWZDruk::DataWyst() const
{
    if (!deDataWyst->isEnabled())
        return m_dzis;
    return QDateTime(deDataWyst->date(), QTime(0, 0));
}

QString TfFakturWZDruk::OdbiorcaDokumentu() const
{
    // isHidden tells whether the field itself was hidden by UstawWiele. isVisible would not do:
    // the list reads this after the dialog has closed, when the field is not visible in either
    // case.
    return edOdbiorca->isHidden() ? QString() : edOdbiorca->text().trimmed();
}

bool TfFakturWZDruk::DrukujZestWZ() const
{
    return cbZestWZ->isChecked();
}

// ---------------------------------------------------------------- customers

TfFakturWzKontrah::TfFakturWzKontrah(QWidget *parent, TdmFakturWZ &modul, TRegAccess *global, const Clock *zegar)
    : QDialog(parent), m_modul(modul)
{
    Teksty.WczytajKontrah();
    setWindowTitle(Teksty.sdlgFakturWZKontrahCaption);
    // Declared outside the block because global may point into it until the setting below has been
    // read. It is gone when the constructor ends, so global must not be stored.
    std::unique_ptr<TRegAccess> wlasny;
    // The settings come from the argument if given, else from the module's main session if that is
    // valid, else from the shared registry access, which may be null.
    if (!global) {
        if (modul.GlownaSesja().isValid()) {
            wlasny = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(modul.GlownaSesja()));
            wlasny->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
            global = wlasny.get();
        } else {
            global = GlobalRegAccess();
        }
    }
    // No registry access or no setting counts as false. The box for ignoring groups then stays
    // hidden and unticked, and fakturuj passes false.
    const bool grupy = global && global->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("FakturowanieGrupPojazdow"),
                                                  false);

    auto *lo = new QVBoxLayout(this);
    lo->addWidget(new QLabel(Teksty.kslaGrid, this));
    eSzukaj = new QLineEdit(this);
    lo->addWidget(eSzukaj);
    dbgKontrah = new QTableWidget(0, 7, this);
    dbgKontrah->setHorizontalHeaderLabels({Teksty.kNazwa, Teksty.sWybKontrahBrColLogo, Teksty.sWybKontrahBrColNIP,
                                           Teksty.sWybKontrahBrColMiejscowosc, Teksty.sWybKontrahBrColKod,
                                           Teksty.sWybKontrahBrColAdres, Teksty.sWybKontrahBrColOstatnie});
    // The last invoicing date is filled in by Odswiez like the other columns but not displayed.
    dbgKontrah->setColumnHidden(6, true);
    dbgKontrah->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgKontrah->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgKontrah->verticalHeader()->hide();
    lo->addWidget(dbgKontrah);
    auto *dol = new QHBoxLayout;
    lbData = new QLabel(Teksty.slbData, this);
    deData = new QDateEdit((zegar ? zegar : &systemClock())->now().date(), this);
    deData->setCalendarPopup(true);
    lbData->setBuddy(deData);
    dol->addWidget(lbData);
    dol->addWidget(deData);
    cbNieUwzgledniajGrup = new QCheckBox(Teksty.scbNieUwzgledniajGrup, this);
    cbNieUwzgledniajGrup->setVisible(grupy);
    dol->addWidget(cbNieUwzgledniajGrup);
    lo->addLayout(dol);
    auto *przyciski = new QHBoxLayout;
    bFakWszystkich = new QPushButton(Teksty.sacFakWszystkich, this);
    bFakWybranych = new QPushButton(Teksty.sacFakWybranych, this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    przyciski->addWidget(bFakWszystkich);
    przyciski->addWidget(bFakWybranych);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);
    lo->addLayout(przyciski);
    connect(bFakWszystkich, &QPushButton::clicked, this, &TfFakturWzKontrah::acFakWszystkichExecute);
    connect(bFakWybranych, &QPushButton::clicked, this, &TfFakturWzKontrah::acFakWybranychExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of the text runs the query again; the call that follows makes the first fill
    // with an empty search.
    connect(eSzukaj, &QLineEdit::textChanged, this, [this] { Odswiez(); });
    Odswiez();
}

// Keeps m_wiersze and the grid in step: row r of one is row r of the other, and the invoicing
// commands depend on it. Sorting the grid by itself would break that link.
void TfFakturWzKontrah::Odswiez()
{
    m_wiersze = CzytajKontrahList(m_modul, eSzukaj->text());
    // Marks belong to row numbers; kept over a refill, they could fall on other customers.
    dbgKontrah->clearSelection();
    dbgKontrah->setRowCount(int(m_wiersze.size()));
    for (int r = 0; r < m_wiersze.size(); ++r) {
        const TKontrahListWiersz &w = m_wiersze.at(r);
        dbgKontrah->setItem(r, 0, komorka(w.NazwaSkr));
        dbgKontrah->setItem(r, 1, komorka(w.Logo));
        dbgKontrah->setItem(r, 2, komorka(w.NIP));
        dbgKontrah->setItem(r, 3, komorka(w.Miejscowosc));
        dbgKontrah->setItem(r, 4, komorka(w.KodPoczt));
        dbgKontrah->setItem(r, 5, komorka(w.UlicaNumer));
        dbgKontrah->setItem(r, 6, komorka(w.DataFaktAjent.toString(QStringLiteral("yyyy-MM-dd"))));
    }
}

// Returns how many invoices were made; 0 also brings the message. An empty list of customers skips
// the module and ends in the same message.
int TfFakturWzKontrah::fakturuj(const QList<qint32> &kontrahenci)
{
    // Notes issued on the chosen day still count: the run takes those before the next day.
    const QDateTime doDnia(deData->date().addDays(1), QTime(0, 0));
    int made = 0;
    if (!kontrahenci.isEmpty()) {
        // Lives in this block so that the waiting window is gone before the message below appears,
        // and also when the module throws.
        Czekaj czekaj;
        made = m_modul.FakturujKontrah(kontrahenci, cbNieUwzgledniajGrup->isChecked(), doDnia);
    }
    if (made == 0)
        prompt().message(this, Prompt::Information, windowTitle(),
                         QStringLiteral("Nie ma dokumentów WZ do zafakturowania do dnia %1: nie wystawiono żadnej faktury.")
                             .arg(deData->date().toString(QStringLiteral("dd.MM.yyyy"))),
                         Prompt::Ok);
    return made;
}

// Takes the customers now in the grid, so a search text narrows the run. The dialog closes if at
// least one invoice was made and otherwise stays open for another date.
void TfFakturWzKontrah::acFakWszystkichExecute()
{
    QList<qint32> l;
    for (const TKontrahListWiersz &w : m_wiersze)
        l << w.ID;
    if (fakturuj(l) > 0)
        accept();
}

// Invoices the marked customers and leaves the dialog open for the next choice. The list is read
// again because customers whose notes were used up may drop out of it.
void TfFakturWzKontrah::acFakWybranychExecute()
{
    QList<int> wiersze;
    for (const QModelIndex &i : dbgKontrah->selectionModel()->selectedRows())
        wiersze << i.row();
    if (wiersze.isEmpty())
        return;
    // The selection model need not give the rows from top to bottom. Sorting makes the run follow
    // the grid: rows 4 and 1 are handled as 1, 4.
    std::sort(wiersze.begin(), wiersze.end());
    QList<qint32> l;
    for (int r : wiersze)
        l << m_wiersze.at(r).ID;
    fakturuj(l);
    Odswiez();
}

// ---------------------------------------------------------------- list

TfFakturWZLista *TfFakturWZLista::Init(QWidget *parent, TFakturWZSrodowisko env)
{
    // Parent and environment count just for the call that creates the window; while a list exists,
    // later calls return it and ignore both.
    if (!g_lista)
        g_lista = new TfFakturWZLista(parent, std::move(env));
    return g_lista;
}

TfFakturWZLista *TfFakturWZLista::Instancja()
{
    return g_lista;
}

// The module lives as long as the list window, so callers should ask each time and not keep the
// pointer. Null means no list is open.
TdmFakturWZ *dmFakturWZ()
{
    return g_lista ? &g_lista->Modul() : nullptr;
}

TfFakturWZLista::TfFakturWZLista(QWidget *parent, TFakturWZSrodowisko env) : QWidget(parent), m_env(std::move(env))
{
    setAttribute(Qt::WA_DeleteOnClose);
    Teksty.WczytajListe();
    setWindowTitle(Teksty.sdlgFakturWZListaCaption);
    // The environment holds plain pointers. Where the caller gave none, the list makes the object,
    // owns it and enters it, and this must be finished before the module is built from m_env.
    if (!m_env.Druk) {
        m_druk = std::make_unique<TFakturWZDrukarka>(m_env.GlownaSesja);
        m_env.Druk = m_druk.get();
    }
    if (!m_env.Widok) {
        m_widok = std::make_unique<Widok>(*this);
        m_env.Widok = m_widok.get();
    }
    m_modul = std::make_unique<TdmFakturWZ>(m_env);

    auto *lo = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    laGrid = new QLabel(Teksty.slaGrid, this);
    cbSortowanie = new QComboBox(this);
    gora->addWidget(laGrid);
    gora->addStretch();
    gora->addWidget(cbSortowanie);
    lo->addLayout(gora);
    dbgFaktury = new QTableWidget(0, 3, this);
    laGrid->setBuddy(dbgFaktury);
    dbgFaktury->setHorizontalHeaderLabels({Teksty.sWybKontrahBrColData, Teksty.sWybKontrahBrColNazwa,
                                           Teksty.sWybKontrahBrColWar.toUpper()});
    dbgFaktury->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgFaktury->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgFaktury->verticalHeader()->hide();
    lo->addWidget(dbgFaktury);
    laPodpowiedz = new QLabel(QStringLiteral("Użyj dodatkowo klawisza CTRL, aby zaznaczyć więcej faktur do wystawienia "
                                             "lub usunięcia. Możesz również użyć klawisza SHIFT z kursorami GÓRA / DÓŁ."),
                              this);
    laPodpowiedz->setWordWrap(true);
    lo->addWidget(laPodpowiedz);

    auto *przyciski = new QHBoxLayout;
    // Ties a button and an optional key to the same slot. The shortcut belongs to the list and not
    // to the button, so F9 works although its button is hidden. Its context limits the keys to
    // focus inside this window, leaving the same keys free for other windows.
    auto przycisk = [&](QPushButton *&b, const QString &text, void (TfFakturWZLista::*slot)(), const char *klawisz) {
        b = new QPushButton(text, this);
        przyciski->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        if (klawisz) {
            auto *s = new QShortcut(QKeySequence(QString::fromLatin1(klawisz)), this);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, slot);
        }
    };
    przycisk(bFakturujWZ, Teksty.sbFakturujWZ, &TfFakturWZLista::acZestawExecute, nullptr);
    przycisk(bNowaFaktura, Teksty.sbNowaFaktura, &TfFakturWZLista::acNowaFaktExecute, "F5");
    przycisk(bEdycjaFaktury, Teksty.sbEdycjaFaktury, &TfFakturWZLista::acEdycjaExecute, "F4");
    przycisk(bPodgladFaktury, Teksty.sbPodgladFaktury, &TfFakturWZLista::acPokazExecute, "F3");
    przycisk(bUsunFakture, Teksty.sbUsunFakture, &TfFakturWZLista::acUsunExecute, "F8");
    przycisk(bZestWZdoFaktury, Teksty.sbZestWZdoFaktury, &TfFakturWZLista::acDrukWZExecute, "F9");
    przycisk(bZatwierdzIWystaw, Teksty.sbZatwierdzIWystaw, &TfFakturWZLista::acWystawExecute, "F2");
    przycisk(bOdwroc, QStringLiteral("Odwróć"), &TfFakturWZLista::acOdwrocZaznaczenieExecute, nullptr);
    bZestWZdoFaktury->hide(); // reached by F9 only
    przyciski->addStretch();
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    przyciski->addWidget(bZamknij);
    lo->addLayout(przyciski);
    // Inside an MDI area the parent is the frame, and closing the frame takes the list with it.
    // Elsewhere the list closes itself.
    connect(bZamknij, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(dbgFaktury, &QTableWidget::cellDoubleClicked, this, [this] { acPokazExecute(); });
    // Records the order in which invoices are marked, which the selection model does not keep.
    // Marking ids 7, 3, 9, then unmarking 3 and marking it again, gives 7, 9, 3. A row selection
    // reports an index for each column, so column 0 alone is counted, and rows beyond the module's
    // list are skipped.
    connect(dbgFaktury->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &dodane, const QItemSelection &usuniete) {
                const auto &lista = m_modul->quFaktZest();
                for (const QModelIndex &i : usuniete.indexes())
                    if (i.column() == 0 && i.row() < lista.size())
                        m_kolejnosc.removeAll(lista.at(i.row()).ID);
                for (const QModelIndex &i : dodane.indexes())
                    if (i.column() == 0 && i.row() < lista.size() && !m_kolejnosc.contains(lista.at(i.row()).ID))
                        m_kolejnosc << lista.at(i.row()).ID;
            });

    NieFiltruj = true;
    // The caption is for the user; the attached string is what kolumnaSortowania passes to the
    // module as the sort column. Index 1, the name, is chosen at the start. The refresh is
    // connected after that, so filling the combo triggers none.
    cbSortowanie->addItem(Teksty.sWybKontrahBrColData, QStringLiteral("DATA"));
    cbSortowanie->addItem(Teksty.sWybKontrahBrColNazwa, QStringLiteral("NAZWASKR"));
    cbSortowanie->addItem(Teksty.sWybKontrahBrColWar, QStringLiteral("WAR"));
    cbSortowanie->setCurrentIndex(1);
    NieFiltruj = false;
    connect(cbSortowanie, &QComboBox::currentIndexChanged, this, [this] {
        if (!NieFiltruj)
            Odswiez(Biezaca());
    });
    Odswiez();
}

// Ended explicitly here, while the printing and window objects that its environment points to
// still exist.
TfFakturWZLista::~TfFakturWZLista()
{
    // The module closes its session with the window.
    m_modul.reset();
}

QString TfFakturWZLista::kolumnaSortowania() const
{
    return cbSortowanie->currentData().toString();
}

// Reads the list again in the chosen order and puts the cursor on the given invoice. With id 0, or
// an id no longer in the list, the cursor goes to the first row. The marks are lost.
void TfFakturWZLista::Odswiez(qint32 fakturaID)
{
    m_modul->FiltrujFaktZest(kolumnaSortowania());
    const auto &lista = m_modul->quFaktZest();
    // While the grid is rewritten, its rows and the module's new list do not match, so the marking
    // handler must not run. That is also why m_kolejnosc is cleared by hand.
    const QSignalBlocker blokada(dbgFaktury->selectionModel());
    dbgFaktury->clearSelection();
    m_kolejnosc.clear();
    dbgFaktury->setRowCount(int(lista.size()));
    int biezacy = lista.isEmpty() ? -1 : 0;
    for (int r = 0; r < lista.size(); ++r) {
        const TFaktZestWiersz &w = lista.at(r);
        dbgFaktury->setItem(r, 0, komorka(w.Data.toString(QStringLiteral("yyyy-MM-dd"))));
        dbgFaktury->setItem(r, 1, komorka(w.NazwaSkr));
        dbgFaktury->setItem(r, 2, komorka(w.War.toDecimalString(2)));
        if (fakturaID && w.ID == fakturaID)
            biezacy = r;
    }
    if (biezacy >= 0) {
        // NoUpdate moves the cursor without marking the row; otherwise each refresh would leave
        // one invoice marked for removal or issue. The module's current invoice is set to the same
        // row.
        dbgFaktury->setCurrentCell(biezacy, 0, QItemSelectionModel::NoUpdate);
        m_modul->UstawBiezacaFaktZest(lista.at(biezacy).ID);
    }
}

// Gives 0 without a current row, which Odswiez reads as "no preference" and the edit and preview
// commands as "nothing to do".
qint32 TfFakturWZLista::Biezaca() const
{
    const int r = dbgFaktury->currentRow();
    const auto &lista = m_modul->quFaktZest();
    return r >= 0 && r < lista.size() ? lista.at(r).ID : 0;
}

// In the order of marking, not of the rows.
QList<qint32> TfFakturWZLista::Zaznaczone() const
{
    return m_kolejnosc;
}

// The marked invoices an action works on: none without invoices, and none
// after the warning when nothing is marked.
QList<qint32> TfFakturWZLista::zaznaczoneDoAkcji()
{
    if (m_modul->quFaktZest().isEmpty())
        return {};
    const QList<qint32> wybrane = Zaznaczone();
    if (wybrane.isEmpty())
        prompt().message(this, Prompt::Warning, Teksty.sFakturyZbiorcze, Teksty.sNieZaznaczFaktur, Prompt::Ok);
    return wybrane;
}

// Runs the customer dialog, or the WykonajKontrah hook in its place when that is set. The result
// is not looked at: invoices may have been made before the dialog was closed by its button, so the
// list is read again in each case.
void TfFakturWZLista::acZestawExecute()
{
    TfFakturWzKontrah d(this, *m_modul, Rejestr, m_env.Zegar);
    if (WykonajKontrah)
        WykonajKontrah(d);
    else
        d.exec();
    // The argument is worked out before the refresh starts, so the cursor returns to the invoice
    // it was on.
    Odswiez(Biezaca());
}

void TfFakturWZLista::acNowaFaktExecute()
{
    // A result above 0 is the id to put the cursor on; otherwise the list and its marks stay
    // untouched.
    const qint32 id = m_modul->NowaFaktura(0);
    if (id > 0)
        Odswiez(id);
}

void TfFakturWZLista::acEdycjaExecute()
{
    const qint32 id = Biezaca();
    if (!id)
        return;
    m_modul->EdycjaFaktury(id);
    // Refreshes whether or not the edit was accepted, and stays on the same invoice.
    Odswiez(id);
}

// A preview changes nothing, so the list is not read again and the marks survive.
void TfFakturWZLista::acPokazExecute()
{
    const qint32 id = Biezaca();
    if (id)
        m_modul->PodgladFaktury(id);
}

// Asks once for the whole set of marked invoices. The refresh has no id to return to, since the
// marked invoices were the ones to be removed, so the cursor goes to the first row.
void TfFakturWZLista::acUsunExecute()
{
    const QList<qint32> wybrane = zaznaczoneDoAkcji();
    if (wybrane.isEmpty())
        return;
    if (prompt().message(this, Prompt::Question, Teksty.sFakturowanieWZ, Teksty.sCzyChceszUsunacFaktury,
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    m_modul->RozwiazFaktury(wybrane);
    Odswiez();
}

void TfFakturWZLista::acDrukWZExecute()
{
    const QList<qint32> wybrane = zaznaczoneDoAkcji();
    if (wybrane.isEmpty())
        return;
    m_modul->DrukujZestWZ(wybrane);
}

// Goes through the options dialog, the check of the access date and the check of the issue date
// before approving. Each stage can end the action, and the approval comes last, so a refusal
// leaves the whole marked set unapproved.
void TfFakturWZLista::acWystawExecute()
{
    const QList<qint32> wybrane = zaznaczoneDoAkcji();
    if (wybrane.isEmpty())
        return;
    TfFakturWZDruk d(this, *m_modul, m_env.Zegar);
    d.UstawWiele(wybrane.size() > 1);
    const int wynik = WykonajDruk ? WykonajDruk(d) : d.exec();
    if (wynik != QDialog::Accepted)
        return;
    const QDateTime dostep = m_modul->DostepDoDokumentowOdDaty();
    // Without a valid access date the check is skipped. A single note it finds stops the whole
    // set, before the waiting window appears.
    if (dostep.isValid() && m_modul->SprawdzNiedostepnoscDokDlaDaty(wybrane, dostep) > 0) {
        prompt().message(this, Prompt::Information, Teksty.sInformacja, Teksty.sNiedozwoloneWZ, Prompt::Ok);
        return;
    }
    qint32 zla = 0;
    {
        Czekaj czekaj;
        // Gives the id of an invoice that does not allow the chosen date, or 0. One such invoice
        // keeps all the marked ones from being approved.
        zla = m_modul->SprawdzDataWystFaktury(wybrane, d.DataWyst());
        if (!zla)
            m_modul->ZatwierdzFaktury(wybrane, d.OdbiorcaDokumentu(), d.DataWyst(), d.DrukujZestWZ());
    }
    // With a refused date the cursor lands on the invoice concerned, and the message then comes
    // over the refreshed list. After an approval zla is 0 and the cursor goes to the first row.
    Odswiez(zla);
    if (zla)
        prompt().message(this, Prompt::Information, Teksty.sInformacja, Teksty.sDataPozniejsza, Prompt::Ok);
}

void TfFakturWZLista::acOdwrocZaznaczenieExecute()
{
    if (m_modul->quFaktZest().isEmpty())
        return;
    QItemSelectionModel *sel = dbgFaktury->selectionModel();
    // Each row is toggled by itself with signals on, so the marking handler keeps the order up to
    // date. With rows 5, 6, 7 by id and 6 marked, the result is 5, 7.
    for (int r = 0; r < dbgFaktury->rowCount(); ++r)
        sel->select(dbgFaktury->model()->index(r, 0),
                    QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

// An open list is brought to the front, together with its MDI frame if it has one. Otherwise
// OpenWindowOnce gets a function that creates the list under the parent it supplies.
void OtworzFakturowanieWZ(ActionCall &call)
{
    if (TfFakturWZLista *l = TfFakturWZLista::Instancja()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(l->parentWidget()))
            sub->raise();
        l->activateWindow();
        l->raise();
        return;
    }
    OpenWindowOnce(call, [](QWidget *parent) -> QObject * { return TfFakturWZLista::Init(parent); });
}

// Has to run before the list is used for editing: it registers the command and also fills both
// hooks, without which neither the editor nor its position dialog opens.
void RegisterFakturowanieWZOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acFakturowanieWZ"), OtworzFakturowanieWZ);
    // The list's editor and the editor's position dialog.
    UstawEdytorFakturWZ(PokazEdytorFakturyWZ);
    // Relies on EdycjaPozycji having made the chosen position current in the module; an id of 0
    // opens nothing. The currency argument is left unnamed because this dialog does not take it.
    TfFakturWzEdit::EdytorPozycji() = [](QWidget *parent, TdmFakturWZ &modul, const TWalutaFV &) {
        if (const qint32 id = modul.BiezacaPozFakID())
            EdytujPozycjeFakturyWZ(parent, modul, id);
    };
}

} // namespace vask::invoicing
