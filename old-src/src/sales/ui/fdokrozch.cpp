/*
 * Presents one sales document, with its header and its positions on two tabs. The widgets hold no
 * rules of their own: pokaz copies the fields of TDokRozchLogic to the screen, pobierz copies them
 * back, and wlacz derives from the mode what may be edited. Whatever changes the logic therefore
 * calls pobierz first, so that typed text is not lost, and pokaz afterwards if the dialog stays
 * open. The grid reads the positions directly from the document through Kolekcja.
 * ZarejestrujPokazDokRozch offers the dialog to other modules as a preview.
 */
#include "sales/ui/fdokrozch.h"

#include "contractors/card/ui/combotermplat.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/ui/cagrid.h"
#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "sales/dmdokrozch.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vask::sales {

namespace {

QString txt(const char *key, const char *def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(S("dlgDokRozch"), QString::fromLatin1(key), S(def));
    return S(def);
}

// Expects the ID in the first column of the statement and the text in the second. The blank entry
// with ID 0 stands for no choice and comes first, where ustawCombo looks for it; if the query
// fails it is the only one.
void wypelnijCombo(QComboBox *cb, QSqlDatabase db, const QString &sql)
{
    cb->clear();
    cb->addItem(QString(), 0);
    db::SqlQuery q(db, sql);
    if (q.exec())
        while (q.next())
            cb->addItem(q.text(1), qint32(q.integer(0)));
}

void ustawCombo(QComboBox *cb, qint32 id)
{
    // An ID missing from the list falls back to the blank entry, and pobierz would then read 0 for
    // it.
    const int i = cb->findData(id);
    cb->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

// The document's positions as the grid reads them.
class TFDokRozch::Kolekcja : public TCACollAccess
{
public:
    // Not owned; null until SetDok, and the grid then sees no positions.
    sales::TeFakturaSprzedazy *dok = nullptr;
    int GetCount() const override { return dok ? int(dok->Pozycje().size()) : 0; }
    // Hands out a pointer into the document's own list, not a copy. The untyped result must be
    // cast back to TePozFakturySprzedazy, as OnCellGetData does.
    void *GetItem(int, int index) const override
    {
        if (!dok || index < 0 || index >= dok->Pozycje().size())
            return nullptr;
        return &dok->Pozycje()[index];
    }
};

TFDokRozch::TFDokRozch(QSqlDatabase session, QWidget *parent)
    : QDialog(parent), m_session(session), m_logic(session), m_kolekcja(std::make_unique<Kolekcja>())
{
    setWindowTitle(S("Dokument Rozchodu"));
    pcDok = new QTabWidget(this);
    auto *tbNagl = new QWidget(pcDok);
    auto *tbPoz = new QWidget(pcDok);
    pcDok->addTab(tbNagl, txt("spgNaglowek", "&Nagłówek"));
    pcDok->addTab(tbPoz, txt("spgPozycje", "&Pozycje"));

    // Number and dates are display only in every mode, so they are made read-only here and wlacz
    // does not touch them.
    auto ro = [tbNagl] {
        auto *e = new QLineEdit(tbNagl);
        e->setReadOnly(true);
        return e;
    };
    edNrDok = ro();
    edData = ro();
    edCzas = ro();
    dtDataSprz = ro();
    dtCzasSprz = ro();
    auto *daty = new QFormLayout;
    daty->addRow(txt("sLabNrDok", "Nr dokumentu"), edNrDok);
    auto *wyst = new QHBoxLayout;
    wyst->addWidget(edData);
    wyst->addWidget(edCzas);
    daty->addRow(txt("sLabDataWyst", "Data wystawienia"), wyst);
    auto *sprz = new QHBoxLayout;
    sprz->addWidget(dtDataSprz);
    sprz->addWidget(dtCzasSprz);
    daty->addRow(txt("sLabDataSprz", "Data sprzedaży"), sprz);

    rgInputKontrah = new QGroupBox(txt("srgKontrah", "Kontrahent"), tbNagl);
    rbZBazy = new QRadioButton(txt("srgKontrahWybranyZBazy", "wybrany z &bazy"), rgInputKontrah);
    rbRecznie = new QRadioButton(txt("srgKontrahWpisanyRecznie", "wpisany rę&cznie"), rgInputKontrah);
    rbZBazy->setChecked(true);
    auto *rg = new QHBoxLayout(rgInputKontrah);
    rg->addWidget(rbZBazy);
    rg->addWidget(rbRecznie);

    swPanele = new QStackedWidget(tbNagl);
    // The index carries meaning throughout: 0 is the customer from the database, 1 the one typed
    // by hand. It is the page of swPanele, the place in Panel and the value of InputKontrah, so
    // the pages must be added in this order. The chooser button belongs to page 0 alone.
    for (int p = 0; p < 2; ++p) {
        auto *w = new QWidget(swPanele);
        auto *f = new QFormLayout(w);
        TPanelKontrah &k = Panel[p];
        k.edNazwa = new QLineEdit(w);
        k.edNazwa->setMaxLength(120);
        k.edKod = new QLineEdit(w);
        k.edKod->setMaxLength(6);
        k.edMiasto = new QLineEdit(w);
        k.edMiasto->setMaxLength(40);
        k.edUlicaNumer = new QLineEdit(w);
        k.edUlicaNumer->setMaxLength(50);
        k.edNIP = new QLineEdit(w);
        k.edNIP->setMaxLength(20);
        k.edRegon = new QLineEdit(w);
        k.edRegon->setMaxLength(20);
        k.edPoczta = new QLineEdit(w);
        k.edPoczta->setMaxLength(25);
        f->addRow(txt("sLabNazwaKontr", "Nazwa &Kontrahenta"), k.edNazwa);
        f->addRow(txt("sLabKod", "Kod"), k.edKod);
        f->addRow(txt("sLabMiasto", "Miejscowość"), k.edMiasto);
        f->addRow(txt("sLabUlicaNumer", "Ulica i Numer"), k.edUlicaNumer);
        f->addRow(txt("sLabNIP", "NIP"), k.edNIP);
        f->addRow(txt("sLabRegon", "Regon"), k.edRegon);
        f->addRow(txt("sLabPoczta", "Poczta"), k.edPoczta);
        if (p == 0) {
            bWybierzKontrah = new QPushButton(txt("sbtnWybierzKontr", "&Wybierz kontrahenta"), w);
            f->addRow(QString(), bWybierzKontrah);
        }
        swPanele->addWidget(w);
    }

    lcbPlatnik = new QComboBox(tbNagl);
    // Lists contractors whose rodzaj has the bit of value 4 set. In whole-number division 6 / 4 is
    // 1 and the remainder by 2 is 1, so 6 is listed; 8 / 4 is 2 with remainder 0, so 8 is not.
    // Null counts as 0 and is left out.
    wypelnijCombo(lcbPlatnik, session,
                  S("select id, nazwaskr from kontrahent where mod(coalesce(rodzaj, 0) / 4, 2) = 1 order by nazwaskr"));
    edOdbiorcaDok = new QLineEdit(tbNagl);
    edOdbiorcaDok->setMaxLength(30);
    lcbNrRej = new QComboBox(tbNagl);
    lcbNrRej->setEditable(true);
    // The field accepts a number that is not among the customer's vehicles, but typing one does
    // not add it to the list.
    lcbNrRej->setInsertPolicy(QComboBox::NoInsert);
    lcbNrRej->lineEdit()->setMaxLength(18);
    cmbTermPl = new contractors::TComboTermPlat(tbNagl);
    cmbTermPl->SetShowZero(true);
    cmbTermPl->SetSession(session);
    // Hidden and in no layout, yet still in use: pokaz loads the payment term into it and pobierz
    // reads it back, so removing the widget would break that round trip. The same goes for
    // lcbFormaPl below.
    cmbTermPl->hide();
    lcbFormaPl = new QComboBox(tbNagl);
    wypelnijCombo(lcbFormaPl, session, S("select id, nazwa from formplat where aktywny <> 0 order by nazwa"));
    lcbFormaPl->hide();
    auto *dane = new QFormLayout;
    dane->addRow(txt("sLabPlatnik", "Nazwa płatnika"), lcbPlatnik);
    dane->addRow(txt("sLabOdbiorca", "Odbiorca"), edOdbiorcaDok);
    dane->addRow(txt("sLabNrRej", "Nr rej."), lcbNrRej);

    gbRazem = new QGroupBox(txt("sgbRazem", "&Razem"), tbNagl);
    lRabat = new QLabel(gbRazem);
    lVAT = new QLabel(gbRazem);
    lWartosc = new QLabel(gbRazem);
    auto *razem = new QFormLayout(gbRazem);
    razem->addRow(txt("sLabRabat", "Rabat"), lRabat);
    razem->addRow(txt("sLabVAT", "VAT"), lVAT);
    razem->addRow(txt("sLabWartosc", "Wartość"), lWartosc);

    eInfo1 = new QLineEdit(tbNagl);
    eInfo2 = new QLineEdit(tbNagl);
    auto *info = new QFormLayout;
    info->addRow(txt("sLabInfo1", "Informacja 1"), eInfo1);
    info->addRow(txt("sLabInfo2", "Informacja 2"), eInfo2);

    auto *nagl = new QVBoxLayout(tbNagl);
    nagl->addLayout(daty);
    nagl->addWidget(rgInputKontrah);
    nagl->addWidget(swPanele);
    nagl->addLayout(dane);
    nagl->addWidget(gbRazem);
    nagl->addLayout(info);

    cagPozDR = new TCAGrid(tbPoz);
    cagPozDR->SetColumns({kCellCentre + txt("sBrColLp", "Lp"), kCellCentre + txt("sBrColArtNazwa", "Nazwa"),
                          kCellCentre + txt("sBrColCenaJed", "Cena jed."), kCellCentre + txt("sBrColJM", "Jed. miary"),
                          kCellCentre + txt("sBrColIlosc", "Ilość"), kCellCentre + txt("sBrColWartosc", "Wartość")});
    cagPozDR->SetCollAccess(m_kolekcja.get());
    // The grid asks for each cell's text and passes the pointer obtained from Kolekcja. The column
    // number goes on to TekstKomorki, so the order of the columns set above has to match what that
    // method expects.
    cagPozDR->OnCellGetData = [this](TCAGrid *, void *item, QString &text, int column) {
        text = item ? m_logic.TekstKomorki(*static_cast<const sales::TePozFakturySprzedazy *>(item), column)
                    : QString();
    };
    auto *poz = new QVBoxLayout(tbPoz);
    poz->addWidget(cagPozDR);

    bZatwierdz = new QPushButton(S("&Zatwierdź"), this);
    bAnuluj = new QPushButton(S("&Anuluj"), this);
    bZamknij = new QPushButton(S("&Zamknij"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    buttons->addWidget(bZamknij);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pcDok);
    main->addLayout(buttons);

    // Replaceable, so the button handler runs without the real window. Zero stands for cancel and
    // is not a valid contractor ID here.
    WybierzKontrah = [this] {
        contractors::TFWybKontrah dlg(this, m_session);
        dlg.SetRodzKontr(2, 0, false);
        return dlg.exec() == QDialog::Accepted ? dlg.KontrahID() : 0;
    };
    // One connection is enough: the two radio buttons exclude each other, so choosing rbRecznie
    // switches rbZBazy off and fires this as well.
    connect(rbZBazy, &QRadioButton::toggled, this, [this](bool on) { swPanele->setCurrentIndex(on ? 0 : 1); });
    connect(bWybierzKontrah, &QPushButton::clicked, this, &TFDokRozch::bWybierzKontrahClick);
    // textEdited reports typing but not setText, so the correction below does not call this
    // handler again, and numbers loaded by pokaz are not filtered.
    connect(lcbNrRej->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString f = TDokRozchLogic::FiltrujNrRej(text);
        if (f != text) {
            // setText moves the cursor to the end, so its place is worked out beforehand. With the
            // cursor at 4 and a text cut from 4 characters to 3, it goes to 3. When more is
            // removed than stood before the cursor the result would be negative, hence the qMax.
            const int pos = lcbNrRej->lineEdit()->cursorPosition() - int(text.size() - f.size());
            lcbNrRej->lineEdit()->setText(f);
            lcbNrRej->lineEdit()->setCursorPosition(qMax(0, pos));
        }
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TFDokRozch::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last, as wlacz reaches for widgets created throughout the constructor.
    SetMode(dmPodglad);
}

// Defined here because the header only declares Kolekcja, and unique_ptr needs the complete type
// to delete it.
TFDokRozch::~TFDokRozch() = default;

// The document is not owned and must outlive its use by the grid and the logic. Both get the new
// pointer before anything is redrawn, and pokaz replaces whatever was typed.
void TFDokRozch::SetDok(sales::TeFakturaSprzedazy *dok)
{
    m_kolekcja->dok = dok;
    m_logic.SetDok(dok);
    cagPozDR->Refresh();
    pokaz();
}

void TFDokRozch::SetMode(int aMode)
{
    // Set before wlacz, which reads the mode back from the logic.
    m_logic.SetMode(aMode);
    wlacz();
    // Only a new document needs its fields drawn again; in the other modes the text on the screen
    // stays as it is.
    if (aMode == dmNowy)
        pokaz();
}

// Remembered even in preview, where the button stays off; wlacz applies it at the next change to
// an editable mode.
void TFDokRozch::SetChangeKontrah(bool on)
{
    m_changeKontrah = on;
    if (m_logic.Mode() != dmPodglad)
        bWybierzKontrah->setEnabled(on);
}

void TFDokRozch::SetFormPlMode(int aMode)
{
    // Stored as well as applied, because wlacz works out the same two widgets again on the next
    // SetMode and there also requires an editable mode. Modes 1 and 2 enable them, 0 does not.
    m_formPlMode = aMode;
    const bool on = aMode == 1 || aMode == 2;
    cmbTermPl->setEnabled(on);
    lcbFormaPl->setEnabled(on);
}

void TFDokRozch::wlacz()
{
    // Any mode other than dmPodglad counts as editable. Confirm and cancel are then offered, while
    // the preview has just the close button.
    const bool edycja = m_logic.Mode() != dmPodglad;
    for (QWidget *w : {static_cast<QWidget *>(rgInputKontrah), static_cast<QWidget *>(swPanele),
                       static_cast<QWidget *>(lcbPlatnik), static_cast<QWidget *>(edOdbiorcaDok),
                       static_cast<QWidget *>(lcbNrRej), static_cast<QWidget *>(eInfo1),
                       static_cast<QWidget *>(eInfo2)})
        w->setEnabled(edycja);
    gbRazem->setEnabled(edycja);
    const bool fp = edycja && (m_formPlMode == 1 || m_formPlMode == 2);
    cmbTermPl->setEnabled(fp);
    lcbFormaPl->setEnabled(fp);
    bWybierzKontrah->setVisible(edycja);
    bWybierzKontrah->setEnabled(edycja && m_changeKontrah);
    bZatwierdz->setVisible(edycja);
    bAnuluj->setVisible(edycja);
    bZamknij->setVisible(!edycja);
}

void TFDokRozch::pokaz()
{
    const TDokRozchLogic &l = m_logic;
    setWindowTitle(l.Caption.isEmpty() ? S("Dokument Rozchodu") : l.Caption);
    edNrDok->setText(l.NrDok);
    edData->setText(l.DataWyst.date().toString(S("yyyy-MM-dd")));
    edCzas->setText(l.DataWyst.time().toString(S("HH:mm:ss")));
    dtDataSprz->setText(l.DataSprz.date().toString(S("yyyy-MM-dd")));
    dtCzasSprz->setText(l.DataSprz.time().toString(S("HH:mm:ss")));
    (l.InputKontrah == 1 ? rbRecznie : rbZBazy)->setChecked(true);
    // Set explicitly, since the radio buttons give a signal only when their state really changes.
    swPanele->setCurrentIndex(l.InputKontrah);
    for (int p = 0; p < 2; ++p) {
        const TDaneKontrahDok &d = l.Panel[p];
        Panel[p].edNazwa->setText(d.Nazwa);
        Panel[p].edKod->setText(d.KodPoczt);
        Panel[p].edMiasto->setText(d.Miejscowosc);
        Panel[p].edUlicaNumer->setText(d.UlicaNumer);
        Panel[p].edNIP->setText(d.NIP);
        Panel[p].edRegon->setText(d.Regon);
        Panel[p].edPoczta->setText(d.Poczta);
    }
    lRabat->setText(l.RazemRabat);
    lVAT->setText(l.RazemVAT);
    lWartosc->setText(l.RazemWartosc);
    cmbTermPl->SetTermPlat(l.TerminPl);
    edOdbiorcaDok->setText(l.OdbiorcaDok);
    // Cleared first, or the vehicles of the previous customer would remain in the list.
    lcbNrRej->clear();
    for (const TPojazdKontrah &p : l.Pojazdy)
        lcbNrRej->addItem(p.NrRej, p.ID);
    // Comes after the list is filled, because the first item added to an empty combo box becomes
    // current and puts its own text in the field. It also shows a number that is not in the list.
    lcbNrRej->setEditText(l.NrRej);
    ustawCombo(lcbFormaPl, l.FormaPl);
    ustawCombo(lcbPlatnik, l.PlatnikID);
    eInfo1->setText(l.Info1);
    eInfo2->setText(l.Info2);
}

void TFDokRozch::pobierz()
{
    TDokRozchLogic &l = m_logic;
    l.InputKontrah = rbRecznie->isChecked() ? 1 : 0;
    // Both panels are read, not just the visible one, so switching between them loses nothing. The
    // values are assigned by position: their order must follow the members of TDaneKontrahDok.
    for (int p = 0; p < 2; ++p)
        l.Panel[p] = {Panel[p].edNazwa->text(),   Panel[p].edKod->text(),   Panel[p].edMiasto->text(),
                      Panel[p].edUlicaNumer->text(), Panel[p].edNIP->text(), Panel[p].edRegon->text(),
                      Panel[p].edPoczta->text()};
    l.TerminPl = cmbTermPl->TermPlat();
    l.OdbiorcaDok = edOdbiorcaDok->text();
    // The text is taken rather than the item's ID, so a number typed by hand counts too.
    l.NrRej = lcbNrRej->currentText();
    l.FormaPl = lcbFormaPl->currentData().toInt();
    l.PlatnikID = lcbPlatnik->currentData().toInt();
    l.Info1 = eInfo1->text();
    l.Info2 = eInfo2->text();
}

void TFDokRozch::bWybierzKontrahClick()
{
    // With no chooser set the click acts like a cancel.
    const qint32 id = WybierzKontrah ? WybierzKontrah() : 0;
    if (id == 0)
        return;
    // Saves the typed recipient, vehicle and information lines into the logic first; the pokaz at
    // the end would otherwise overwrite them with old values. If WybranoKontrah refuses, the
    // screen is left as it was.
    pobierz();
    if (!m_logic.WybranoKontrah(id)) {
        prompt().message(this, Prompt::Critical, S("Błąd"), m_logic.Blad(), Prompt::Ok);
        return;
    }
    pokaz();
}

void TFDokRozch::bZatwierdzClick()
{
    // Zatwierdz works from the logic's fields, so the screen has to be copied there before the
    // call.
    pobierz();
    if (!m_logic.Zatwierdz()) {
        // The caller goes on only after a good save: the dialog stays open.
        prompt().message(this, Prompt::Critical,
                         m_logic.BladKontrahenta() ? S("Błąd zapisu kontrahenta") : S("Błąd"), m_logic.Blad(),
                         Prompt::Ok);
        return;
    }
    accept();
}

void ZarejestrujPokazDokRozch(std::function<int(TFDokRozch &)> exec)
{
    if (!exec)
        exec = [](TFDokRozch &dlg) { return dlg.exec(); };
    // The handler outlives this call, so exec is captured by value.
    TdmDokRozch::PokazDokument() = [exec](TdmDokRozch &dm) {
        sales::TeFakturaSprzedazy dok;
        QString blad;
        // A document that cannot be read ends in a message, and no dialog is opened.
        if (!dok.Wczytaj(dm.GetSession(), dm.DokID(), &blad)) {
            prompt().message(nullptr, Prompt::Critical, S("Błąd"), blad, Prompt::Ok);
            return;
        }
        // Declared after dok and therefore destroyed before it, as the dialog keeps a pointer to
        // the document.
        TFDokRozch dlg(dm.GetSession());
        dlg.SetMode(dmPodglad);
        dlg.SetDok(&dok);
        exec(dlg);
    };
}

} // namespace vask::sales
