/*
 * Shows outgoing documents in an upper list and the corrections of the selected one in a lower
 * list, and starts printing and correcting from there. The filters become a query whose rows fill
 * m_dok and the upper grid row for row, and selecting a row fills m_kor and the lower grid the
 * same way. Button clicks run their action through bezpiecznie, which turns exceptions into a
 * message box. An action takes the current row, tests rights, hands the work to an engine or a
 * helper function, and the lists are read again afterwards. m_wczytywanie holds back reloads while
 * widgets are being set up or filled.
 */
#include "corrections/ui/fndrbrowser3.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/korektarozch.h"
#include "corrections/ui/fkorektarozch.h"
#include "corrections/usunostatni.h"
#include "db/sql/sqlquery.h"
#include "invoicing/korrozchprzyczyna.h"
#include "invoicing/ui/invoiceksefprintout.h"
#include "invoicing/ui/ksefprinterror.h"
#include "print/printers.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"
#include "tills/dmwalutaobca.h"
#include "tills/payments/edformyplat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace vask::corrections {

namespace {

const QString kSekcjaNDR = QStringLiteral("dlgNDRBr3");
const QString kDokumentyNDR = QStringLiteral("Dokumenty");

// The key is read as Latin-1 and the fallback as UTF-8, so Polish letters belong in the fallback
// and the key has to stay plain ASCII.
QString tekstNDR(const char *klucz, const char *domyslny)
{
    return TekstKorekty(kSekcjaNDR, QString::fromLatin1(klucz), QString::fromUtf8(domyslny));
}

void komunikatNDR(QWidget *w, Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message(w, icon, caption, text, Prompt::Ok);
}

// Read again at each call, so a test made on a click uses the rights of that moment. The cast to
// unsigned lets the value be masked with the kPrawo bits.
quint32 prawa27()
{
    return quint32(UzytkownikDesc().Uprawnienia[27]);
}

QString kwotaNDR(Currency c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

QString dataNDR(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

// The template of a document printed to the screen by its kind.
quint16 wzorzecDokumentu(int TypDok)
{
    // Kinds without a case of their own print with template 4, so kind 3 gives 5, kind 4 gives 6
    // and kind 1, for instance, gives 4.
    switch (TypDok) {
    case 3: return 5;
    case 4: return 6;
    default: return 4;
    }
}

// The panel becomes the button's parent and deletes it. Translated hints mark line breaks with
// <BR>, which is replaced by a real newline because the hint is set as plain text; an empty hint
// sets no tooltip at all.
QPushButton *przyciskNDR(QWidget *panel, const QString &tekst, const QString &podpowiedz = {})
{
    auto *b = new QPushButton(tekst, panel);
    if (!podpowiedz.isEmpty())
        b->setToolTip(QString(podpowiedz).replace(QStringLiteral("<BR>"), QStringLiteral("\n")));
    return b;
}

} // namespace

// Without a settings store the first five options keep the defaults of the structure. With one, a
// missing key gives the fallback passed here, which is true for KorektaKontrahenta and false for
// the other four. The remaining options don't depend on the store.
TOpcjeNDRBrowser3 TOpcjeNDRBrowser3::Programu(TRegAccess *global)
{
    TOpcjeNDRBrowser3 o;
    if (global) {
        o.BlokadaKorektyWyslanychWZ = global->ReadBool(kDokumentyNDR, QStringLiteral("BlokadaKorektyWyslanychWZ"), false);
        o.KorektySlowniki = global->ReadBool(kDokumentyNDR, QStringLiteral("KorektaSlownik"), false);
        o.KorektaKontrahenta = global->ReadBool(kDokumentyNDR, QStringLiteral("KorektaKontrahenta"), true);
        o.EdLicznikKM = global->ReadBool(kDokumentyNDR, QStringLiteral("EdLicznikKM"), false);
        o.UsunOstatni = global->ReadBool(kDokumentyNDR, QStringLiteral("UsunOstatni"), false);
    }
    o.KsefAktywny = sales::CzyKSEFAktywny();
    const TStationVars sv = StationVars();
    // The access limit applies when the switch is on and the date is valid. Otherwise DostepOd
    // stays empty, which the browser takes as no limit.
    if (sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid())
        o.DostepOd = sv.DostepDoDokumentowOdDaty.date();
    return o;
}

// Builds the widgets, connects them and ends with one load of both lists. The order matters:
// signals are connected late, and m_wczytywanie is lowered just before the first load.
TFNDRBrowser3::TFNDRBrowser3(const QSqlDatabase &session, TOpcjeNDRBrowser3 opcje, QWidget *parent)
    : QWidget(parent), m_db(session), m_opcje(std::move(opcje))
{
    setWindowTitle(QStringLiteral("Korekta dokumentów rozchodu"));
    // Closing the window deletes it, so it has to be created with new and the caller must not use
    // its pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Raised for the whole construction, so that a signal fired while the widgets get their first
    // values can't start a query.
    m_wczytywanie = true;

    auto *lay = new QHBoxLayout(this);
    auto *lewa = new QVBoxLayout;
    lay->addLayout(lewa, 1);

    // The filters.
    auto *filtry = new QHBoxLayout;
    cbTypDok = new QComboBox(this);
    // The order of the items is part of the logic: the index goes into the queries as the document
    // kind, and the code tests it directly (0 for VAT invoices, 2 for RW). Adding or moving an
    // item means going through those tests.
    cbTypDok->addItems({tekstNDR("sItemFV", "Faktury VAT"), tekstNDR("sItemWZ", "WZ"), tekstNDR("sItemRW", "RW"),
                        tekstNDR("sItemWiniety", "Noty obciążeniowe")});
    cbTypDok->setToolTip(tekstNDR("scbhTypDok", "Filtr typu dokumentu"));
    auto *lTyp = new QLabel(tekstNDR("sLabTypDok", "Typ dokumentu"), this);
    lTyp->setBuddy(cbTypDok);
    cbPorzadek = new QComboBox(this);
    cbPorzadek->addItems({tekstNDR("sItemNrDokumentu", "Numer dokumentu"), tekstNDR("sItemNazwaKontrahenta", "Nazwa kontrahenta")});
    cbPorzadek->setToolTip(tekstNDR("scbhPorzadek", "Ustalenie uporządkowania dokumentów"));
    auto *lPorz = new QLabel(tekstNDR("sLabPorzadek", "&Porządek"), this);
    lPorz->setBuddy(cbPorzadek);
    eSzukaj = new QLineEdit(this);
    eSzukaj->setPlaceholderText(tekstNDR("shSzukajNrDok", "Szukany Nr dokumentu"));
    eSzukaj->setToolTip(eSzukaj->placeholderText());
    for (QWidget *w : std::initializer_list<QWidget *>{lTyp, cbTypDok, lPorz, cbPorzadek})
        filtry->addWidget(w);
    filtry->addWidget(eSzukaj, 1);
    lewa->addLayout(filtry);

    auto *gFiltr = new QGroupBox(tekstNDR("sLabFiltrujWg", "Filtruj wg"), this);
    auto *fl = new QHBoxLayout(gFiltr);
    cbFiltrData = new QCheckBox(tekstNDR("sCBFiltrData", "Data"), gFiltr);
    cbFiltrData->setToolTip(tekstNDR("shFiltrOkresuCzasu", "Filtr okresu czasu"));
    // The period starts seven days back but not before the access limit. With today as 20 May the
    // start is 13 May; if access begins on 16 May, the start becomes 16 May and the editor refuses
    // earlier dates.
    const QDate dzis = systemClock().now().date();
    QDate od = dzis.addDays(-7);
    deOd = new QDateEdit(gFiltr);
    deDo = new QDateEdit(dzis, gFiltr);
    for (QDateEdit *d : {deOd, deDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setMinimumWidth(120);
    }
    if (m_opcje.DostepOd) {
        deOd->setMinimumDate(*m_opcje.DostepOd);
        if (od < *m_opcje.DostepOd)
            od = *m_opcje.DostepOd;
    }
    deOd->setDate(od);
    cbFiltrKontrah = new QCheckBox(tekstNDR("sCBFiltrKontrah", "Nazwa kontrahenta"), gFiltr);
    bUstawKontrah = przyciskNDR(gFiltr, tekstNDR("sBtnSelectKontrah", "Ustaw kontrahenta"),
                             tekstNDR("sBtnhSelectKontrah", "Ustawia filtr na kontrahenta"));
    fl->addWidget(cbFiltrData);
    fl->addWidget(new QLabel(MainTexts().sOd, gFiltr));
    fl->addWidget(deOd);
    fl->addWidget(new QLabel(MainTexts().sDo, gFiltr));
    fl->addWidget(deDo);
    fl->addSpacing(16);
    fl->addWidget(cbFiltrKontrah);
    fl->addWidget(bUstawKontrah);
    fl->addStretch();
    lewa->addWidget(gFiltr);

    // The two lists.
    grDok = SiatkaWierszy(this, {tekstNDR("sBrColNDRNrDok", "Nr dok"), tekstNDR("sBrColNDRData", "Data"),
                                 tekstNDR("sBrColNDRStanDok", "Stan dok."), tekstNDR("sBrColNDRKontrahNazwa", "Nazwa kontrahenta"),
                                 tekstNDR("sBrColNDRBrutto", "Brutto")});
    grDok->setToolTip(tekstNDR("shDokumentyRozchodu", "Dokumenty rozchodu"));
    grKor = SiatkaWierszy(this, {tekstNDR("sBrColNDKNrDok", "Nr dok."), tekstNDR("sBrColNDKData", "Data"),
                                 tekstNDR("sBrColNDKKontrahNazwa", "Nazwa kontrahenta"), tekstNDR("sBrColNDKBrutto", "Brutto")});
    grKor->setToolTip(tekstNDR("shKorektyRozchodu", "Korekty dokumentów rozchodu"));
    for (QTableWidget *g : {grDok, grKor}) {
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        g->horizontalHeader()->setMinimumSectionSize(90);
    }
    // The contractor name takes the spare width. It is column 3 here but column 2 in the
    // corrections list, which has no state column.
    grDok->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grKor->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto *lDok = new QLabel(tekstNDR("sLabNaglDok", "&Dokumenty rozchodu"), this);
    lDok->setBuddy(grDok);
    auto *lKor = new QLabel(tekstNDR("sLabNaglDokKor", "&Korekty dokuementów rozchodu"), this);
    lKor->setBuddy(grKor);
    lewa->addWidget(lDok);
    lewa->addWidget(grDok, 3);
    lewa->addWidget(lKor);
    lewa->addWidget(grKor, 1);

    pnKategoria = new QGroupBox(QStringLiteral("Kategoria korekty tworzonego dokumentu"), this);
    auto *kl = new QVBoxLayout(pnKategoria);
    lcbKategoria = new QComboBox(pnKategoria);
    kl->addWidget(lcbKategoria);
    lewa->addWidget(pnKategoria);
    pnKategoria->setVisible(m_opcje.KorektySlowniki);
    // m_kategorie and the combo are filled in step, so the combo's index is also the index into
    // m_kategorie; akcja() relies on that. Sorting or filtering the combo alone would attach the
    // wrong category to a correction.
    if (m_opcje.KorektySlowniki) {
        db::SqlQuery q(m_db, QStringLiteral("select Id, Name, Code from corr_dict order by Name"));
        q.run();
        while (q.next()) {
            m_kategorie << TKategoria{qint32(q.integer(QStringLiteral("Id"))), q.text(QStringLiteral("Name")),
                                      q.text(QStringLiteral("Code"))};
            lcbKategoria->addItem(m_kategorie.last().Nazwa);
        }
        if (!m_kategorie.isEmpty())
            lcbKategoria->setCurrentIndex(0);
    }

    auto *panel = new QWidget(this);
    // Has to run after the filter row is built, because it also connects bUstawKontrah, which is
    // created there.
    zbudujPrzyciski(panel);
    lay->addWidget(panel);

    connect(cbTypDok, &QComboBox::currentIndexChanged, this, [this] { zmienionoRodzaj(); });
    // Sorting and searching share this choice: index 1 means the contractor's name, so the hint in
    // the search field changes along with the order of the list.
    connect(cbPorzadek, &QComboBox::currentIndexChanged, this, [this](int i) {
        eSzukaj->setPlaceholderText(i == 1 ? tekstNDR("shSzukajKontrahNazwa", "Szukana nazwa kontrahenta")
                                           : tekstNDR("shSzukajNrDok", "Szukany Nr dokumentu"));
        eSzukaj->setToolTip(eSzukaj->placeholderText());
        Odswiez();
    });
    // textEdited reacts to typing and not to text set by the program.
    connect(eSzukaj, &QLineEdit::textEdited, this, &TFNDRBrowser3::szukaj);
    connect(cbFiltrData, &QCheckBox::toggled, this, [this](bool on) {
        deOd->setEnabled(on);
        deDo->setEnabled(on);
        Odswiez();
    });
    // A changed date matters to the query when the date filter is ticked; with the filter off, no
    // reload is made.
    for (QDateEdit *d : {deOd, deDo})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (cbFiltrData->isChecked())
                Odswiez();
        });
    connect(cbFiltrKontrah, &QCheckBox::toggled, this, [this](bool on) {
        bUstawKontrah->setEnabled(on);
        Odswiez();
    });
    // Moving between columns of the same row keeps the document, so the corrections aren't read
    // again. While the grid is being filled the signal is ignored too, since wczytajDokumenty
    // loads the corrections itself at the end.
    connect(grDok, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr, int) {
        if (r != pr && !m_wczytywanie)
            wczytajKorekty();
    });
    connect(grDok, &QTableWidget::cellDoubleClicked, this, [this] { DrukujDokument(); });
    connect(grKor, &QTableWidget::cellDoubleClicked, this, [this] { DrukujKorekte(); });
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { DrukujDokument(); });
    new QShortcut(QKeySequence(Qt::Key_F6), this, [this] { DrukujKorekte(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });

    // Ticking the box fires its handler, which enables both date editors; the reload in that
    // handler is stopped by m_wczytywanie.
    cbFiltrData->setChecked(true);
    // The contractor filter starts unticked, so its toggled signal hasn't fired and the button has
    // to be disabled by hand.
    bUstawKontrah->setEnabled(false);
    // Lowered before zmienionoRodzaj, whose Odswiez would otherwise return at once and leave the
    // window empty.
    m_wczytywanie = false;
    zmienionoRodzaj();
    resize(1100, 720);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TFNDRBrowser3::~TFNDRBrowser3() = default;

// Creates the buttons, hides those the options or rights rule out and connects the clicks.
// Visibility is settled once here, while zmienionoRodzaj switches the enabled state with the
// document kind.
void TFNDRBrowser3::zbudujPrzyciski(QWidget *panel)
{
    auto *p = new QVBoxLayout(panel);
    p->setContentsMargins(0, 0, 0, 0);
    const quint32 prawa = prawa27();
    // Needs both the right to correct vehicles and active KSeF. It decides on four correction
    // buttons together and, reversed, on cancelling: a user who sees those four doesn't see
    // "Anuluj dokument".
    const bool ksef = (prawa & kPrawoKorektyPojazdu) && m_opcje.KsefAktywny;
    bKorekta = przyciskNDR(panel, tekstNDR("sbtnKorektaWartosci", "Korekta &wartości"),
                        tekstNDR("sBtnhKorektaWartosci", "Korekta ceny, rabatu, stawki VAT"));
    bKorektaDoZera = przyciskNDR(panel, tekstNDR("sBtnKorektaDoZera", "Korekta do z&era"),
                              tekstNDR("sBtnhKorektaDoZera", "Wszystkie pozycje<BR>ilościowo są<BR>korygowane do zera"));
    bAnulDok = przyciskNDR(panel, QStringLiteral("&Anuluj dokument"));
    bKontrahKor = przyciskNDR(panel, QStringLiteral("Korekta kontrahenta"));
    bPojazdKor = przyciskNDR(panel, QStringLiteral("Korekta pojazdu"));
    bPrzyczynaKor = przyciskNDR(panel, QStringLiteral("Korekta przyczyny"));
    bSpKorekta = przyciskNDR(panel, QStringLiteral("Korekta MPP"));
    bFpKorekta = przyciskNDR(panel, QStringLiteral("Korekta formy pł."));
    bPrzyczyna = przyciskNDR(panel, QStringLiteral("Przyczyna"));
    bLicznikKM = przyciskNDR(panel, QStringLiteral("&Edycja licznika KM"));
    bUsunOstatni = przyciskNDR(panel, QStringLiteral("&Usuń ostatni"));
    bDrukDok = przyciskNDR(panel, QStringLiteral("Drukuj na ekran"),
                        tekstNDR("sBtnhDrukDokRozch", "Drukuje dokument rozchodu na ekran [F5]"));
    bDrukKor = przyciskNDR(panel, QStringLiteral("Drukuj na ekran"),
                        tekstNDR("sBtnhDrukKorRozch", "Drukuje korektę na ekran [F6]"));
    bZamknij = przyciskNDR(panel, MainTexts().sZamknij, tekstNDR("sBtnhZamknij", "Zamyka okno"));

    bKontrahKor->setVisible(m_opcje.KorektaKontrahenta && (prawa & kPrawoKorektyKontrahenta));
    for (QPushButton *b : {bPojazdKor, bPrzyczynaKor, bSpKorekta, bFpKorekta})
        b->setVisible(ksef);
    bAnulDok->setVisible(!ksef && (prawa & kPrawoAnulowania));
    bLicznikKM->setVisible(m_opcje.EdLicznikKM);
    bUsunOstatni->setVisible(m_opcje.UsunOstatni);

    auto *lDok = new QLabel(QStringLiteral("Dokument:"), panel);
    auto *lKor = new QLabel(QStringLiteral("Korekta:"), panel);
    for (QPushButton *b : {bKorekta, bKorektaDoZera, bAnulDok, bKontrahKor, bPojazdKor, bPrzyczynaKor, bSpKorekta,
                           bFpKorekta, bPrzyczyna, bLicznikKM, bUsunOstatni})
        p->addWidget(b);
    p->addSpacing(12);
    p->addWidget(lDok);
    p->addWidget(bDrukDok);
    p->addWidget(lKor);
    p->addWidget(bDrukKor);
    p->addStretch();
    p->addWidget(bZamknij);
    panel->setMinimumWidth(190);

    // Ties a button to a method without arguments. The method pointer is captured by value,
    // because the lambda runs long after this function has returned.
    const auto podlacz = [this](QPushButton *b, void (TFNDRBrowser3::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { bezpiecznie([this, f] { (this->*f)(); }); });
    };
    podlacz(bKorekta, &TFNDRBrowser3::KorektaWartosci);
    podlacz(bKorektaDoZera, &TFNDRBrowser3::KorektaDoZera);
    podlacz(bAnulDok, &TFNDRBrowser3::AnulujDokument);
    podlacz(bKontrahKor, &TFNDRBrowser3::KorektaKontrahenta);
    podlacz(bPojazdKor, &TFNDRBrowser3::KorektaPojazdu);
    podlacz(bPrzyczynaKor, &TFNDRBrowser3::KorektaPrzyczyny);
    podlacz(bSpKorekta, &TFNDRBrowser3::KorektaMPP);
    podlacz(bFpKorekta, &TFNDRBrowser3::KorektaFormyPl);
    podlacz(bPrzyczyna, &TFNDRBrowser3::Przyczyna);
    podlacz(bUstawKontrah, &TFNDRBrowser3::UstawKontrahenta);
    podlacz(bLicznikKM, &TFNDRBrowser3::EdycjaLicznikaKM);
    podlacz(bUsunOstatni, &TFNDRBrowser3::UsunOstatni);
    podlacz(bDrukDok, &TFNDRBrowser3::DrukujDokument);
    podlacz(bDrukKor, &TFNDRBrowser3::DrukujKorekte);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

// Exceptions must not leave a slot, as Qt doesn't support passing them through its event loop.
// Those derived from std::exception end here as an error message, with what() read as UTF-8.
void TFNDRBrowser3::bezpiecznie(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        komunikatNDR(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()));
    }
}

// Value correction is off for RW (index 2), and cancelling and contractor correction are on for
// VAT invoices (index 0) alone. The matching methods repeat these tests, so the buttons aren't the
// sole barrier.
void TFNDRBrowser3::zmienionoRodzaj()
{
    const int i = cbTypDok->currentIndex();
    bKorekta->setEnabled(i != 2);
    bAnulDok->setEnabled(i == 0);
    bKontrahKor->setEnabled(i == 0);
    Odswiez();
}

// Reloads with the present filters and tries to stay on the same document. The ID is passed by
// value, so clearing m_dok during the load doesn't affect it.
void TFNDRBrowser3::Odswiez()
{
    if (m_wczytywanie)
        return;
    const TWiersz *w = biezacy();
    wczytajDokumenty(w ? w->d.ID : 0);
}

// Reads the documents, fills the grid and selects the row whose ID equals zostan. If that ID is no
// longer in the list, or is 0 because nothing was selected, the first row is taken. The
// corrections follow from the row chosen.
void TFNDRBrowser3::wczytajDokumenty(qint32 zostan)
{
    TFiltrDokumentow f;
    f.Rodzaj = cbTypDok->currentIndex();
    f.FiltrDaty = cbFiltrData->isChecked();
    f.Od = deOd->date();
    f.Do = deDo->date();
    f.FiltrKontrahenta = cbFiltrKontrah->isChecked();
    f.KontrahID = KontrahID;
    // Passed apart from the two dates, so the query knows the access limit even when the date
    // filter is switched off.
    f.DostepOd = m_opcje.DostepOd;
    f.Porzadek = cbPorzadek->currentIndex();
    const TZapytanie z = ZapytanieDokumentow(f);
    db::SqlQuery q(m_db, z.Sql);
    for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
        q.bind(it.key(), it.value());
    q.run();
    // From here on pointers obtained earlier from biezacy() are invalid. Code that may cause a
    // reload has to copy what it needs from the row first.
    m_dok.clear();
    while (q.next()) {
        TWiersz w;
        w.d.ID = qint32(q.integer(QStringLiteral("ID")));
        w.d.TypDok = int(q.integer(QStringLiteral("TypDok")));
        w.d.StanDokumentu = qint32(q.integer(QStringLiteral("StanDokumentu")));
        w.d.DotyczyTypDok = int(q.integer(QStringLiteral("DotyczyTypDok")));
        w.d.SplitPayment = qint32(q.integer(QStringLiteral("SplitPayment")));
        w.d.NrDok = q.text(QStringLiteral("NrDok"));
        w.d.Data = q.dateTime(QStringLiteral("Data"));
        w.d.Kwota = q.currency(QStringLiteral("Kwota"));
        w.KontrahID = qint32(q.integer(QStringLiteral("KontrahID")));
        w.KontrahNazwa = q.text(QStringLiteral("KontrahNazwa"));
        w.KwotaVAT = q.currency(QStringLiteral("KwotaVAT"));
        w.Ksef = int(q.integer(QStringLiteral("Ksef")));
        m_dok << w;
    }
    // Resizing the grid and setting the current cell emit currentCellChanged. The flag keeps those
    // from reading corrections, so that one load is made below, when the grid and m_dok agree
    // again.
    m_wczytywanie = true;
    grDok->setRowCount(int(m_dok.size()));
    // -1 stands for an empty list and leaves no current row. With three documents and the wanted
    // ID in the last, the loop moves this from 0 to 2.
    int wiersz = m_dok.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_dok.size(); ++i) {
        const TWiersz &w = m_dok.at(i);
        grDok->setItem(i, 0, KomorkaSiatki(w.d.NrDok));
        grDok->setItem(i, 1, KomorkaSiatki(dataNDR(w.d.Data)));
        grDok->setItem(i, 2, KomorkaSiatki(TekstStanuDokumentu(w.d.StanDokumentu, w.d.SplitPayment)));
        grDok->setItem(i, 3, KomorkaSiatki(w.KontrahNazwa));
        grDok->setItem(i, 4, KomorkaSiatki(kwotaNDR(w.d.Kwota), true));
        if (w.d.ID == zostan)
            wiersz = i;
    }
    if (wiersz >= 0)
        grDok->setCurrentCell(wiersz, 0);
    m_wczytywanie = false;
    // Called for an empty list as well, so that corrections of a document that is no longer shown
    // disappear.
    wczytajKorekty();
}

// Fills m_kor and the lower grid together, one entry and one row per record, so that a row number
// serves both.
void TFNDRBrowser3::wczytajKorekty()
{
    m_kor.clear();
    const TWiersz *w = biezacy();
    if (w) {
        const TZapytanie z = ZapytanieKorekt(cbTypDok->currentIndex(), false, w->d.ID);
        db::SqlQuery q(m_db, z.Sql);
        for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
            q.bind(it.key(), it.value());
        q.run();
        grKor->setRowCount(0);
        while (q.next()) {
            m_kor << TKorekta{qint32(q.integer(QStringLiteral("ID"))), int(q.integer(QStringLiteral("TypDok"))),
                              qint32(q.integer(QStringLiteral("StanDokumentu")))};
            const int i = grKor->rowCount();
            grKor->insertRow(i);
            grKor->setItem(i, 0, KomorkaSiatki(q.text(QStringLiteral("NrDok"))));
            grKor->setItem(i, 1, KomorkaSiatki(dataNDR(q.dateTime(QStringLiteral("Data")))));
            grKor->setItem(i, 2, KomorkaSiatki(q.text(QStringLiteral("KontrahNazwa"))));
            grKor->setItem(i, 3, KomorkaSiatki(kwotaNDR(q.currency(QStringLiteral("Brutto"))), true));
        }
    }
    // Matters when there is no current document: the block above was skipped, m_kor is empty and
    // the old rows are removed here.
    grKor->setRowCount(int(m_kor.size()));
    // Selecting the first row gives DrukujKorekte and Przyczyna a correction to work on straight
    // after a load.
    if (!m_kor.isEmpty())
        grKor->setCurrentCell(0, 0);
}

// Jumps to the first row that begins with the text, ignoring case, in the field that the list is
// sorted by. It searches the loaded rows without a query, and when nothing matches the selection
// stays where it was.
void TFNDRBrowser3::szukaj(const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    const bool poNazwie = cbPorzadek->currentIndex() == 1;
    for (int i = 0; i < m_dok.size(); ++i) {
        const QString &v = poNazwie ? m_dok.at(i).KontrahNazwa : m_dok.at(i).d.NrDok;
        if (v.startsWith(tekst, Qt::CaseInsensitive)) {
            grDok->setCurrentCell(i, 0);
            return;
        }
    }
}

// The pointer leads into m_dok and holds until the next wczytajDokumenty. Null means no current
// row, or a row number beyond the loaded data.
const TFNDRBrowser3::TWiersz *TFNDRBrowser3::biezacy() const
{
    const int r = grDok ? grDok->currentRow() : -1;
    return r >= 0 && r < m_dok.size() ? &m_dok.at(r) : nullptr;
}

// Like biezacy(), but into m_kor, which is refilled on each change of document as well as on a
// full reload.
const TFNDRBrowser3::TKorekta *TFNDRBrowser3::biezacaKorekta() const
{
    const int r = grKor ? grKor->currentRow() : -1;
    return r >= 0 && r < m_kor.size() ? &m_kor.at(r) : nullptr;
}

qint32 TFNDRBrowser3::DokumentID() const
{
    const TWiersz *w = biezacy();
    return w ? w->d.ID : 0;
}

qint32 TFNDRBrowser3::KorektaID() const
{
    const TKorekta *k = biezacaKorekta();
    return k ? k->ID : 0;
}

// All the bits asked for must be set together with the basic correction right; passing 0 asks for
// the basic right alone. A refusal shows a message, so callers first make sure that a row is
// selected.
bool TFNDRBrowser3::maPrawo(quint32 bity)
{
    if ((prawa27() & (kPrawoKorektDokRozch | bity)) == (kPrawoKorektDokRozch | bity))
        return true;
    komunikatNDR(this, Prompt::Warning, MainTexts().sInformacja, MainTexts().sWymaganyWyzszyPoziom);
    return false;
}

TSrodowiskoBrowsera TFNDRBrowser3::srodowisko() const
{
    TSrodowiskoBrowsera e;
    e.BlokadaKorektyWyslanychWZ = m_opcje.BlokadaKorektyWyslanychWZ;
    e.CzasOK = CzasOK;
    return e;
}

// A Silnik function set from outside takes precedence over the program's engine. The caller owns
// the engine it gets.
std::unique_ptr<TdmKorektaRozchEngine> TFNDRBrowser3::silnik(int wlasciciel) const
{
    if (Silnik)
        return Silnik(wlasciciel);
    // The program's engine, with the correction windows the module installed.
    std::unique_ptr<invoicing::TdmKorektaRozch> k = invoicing::TdmKorektaRozch::Create(wlasciciel, m_db);
    auto *e = dynamic_cast<TdmKorektaRozchEngine *>(k.get());
    if (!e)
        throw std::runtime_error("Korekta dokumentów rozchodu: brak silnika korekt");
    // Ownership is given up after the cast has succeeded. Releasing earlier would leak the engine
    // when the exception above is thrown.
    k.release();
    return std::unique_ptr<TdmKorektaRozchEngine>(e);
}

// Rereads the lists while keeping the corrected document selected, then puts the selection on its
// first correction, which is the one that the reason dialog and printing pick up next.
void TFNDRBrowser3::poKorekcie(qint32 DokID)
{
    wczytajDokumenty(DokID);
    if (!m_kor.isEmpty())
        grKor->setCurrentCell(0, 0);
    sales::PrzetworzKomunikaty();
}

void TFNDRBrowser3::poTransakcji(const std::function<bool()> &f)
{
    // The lists were refreshed inside the transaction: after a rollback they
    // would show what was taken back.
    try {
        // True needs no reload, because the PoKorekcie callback from akcja() refreshes the lists.
        // False or an exception brings the lists back to what the database holds, and the
        // exception then travels on to the caller.
        if (!f())
            Odswiez();
    } catch (...) {
        Odswiez();
        throw;
    }
}

// Bundles what the correction functions need: the checks' environment, an engine factory and the
// steps to take afterwards. The callbacks keep a pointer to this window, so the bundle must not
// outlive it.
TAkcjaKorekty TFNDRBrowser3::akcja()
{
    TAkcjaKorekty a;
    a.Srodowisko = srodowisko();
    a.Silnik = [this](int w) { return silnik(w); };
    a.Wlasciciel = 0;
    // Fixed now and captured by value, so the callback returns to the document the correction
    // began with, whatever row is current by then.
    const qint32 id = DokumentID();
    a.PoKorekcie = [this, id] {
        poKorekcie(id);
        Przyczyna();
    };
    a.Drukuj = [this] { DrukujKorekte(); };
    // An empty combo gives index -1, and then, as with the dictionary switched off, no category is
    // set.
    const int k = lcbKategoria->currentIndex();
    if (m_opcje.KorektySlowniki && k >= 0 && k < m_kategorie.size())
        a.Kategoria = std::make_tuple(m_kategorie.at(k).Id, m_kategorie.at(k).Nazwa, m_kategorie.at(k).Kod);
    return a;
}

void TFNDRBrowser3::KorektaWartosci()
{
    const TWiersz *w = biezacy();
    if (!w || !maPrawo(0) || cbTypDok->currentIndex() == 2)
        return;
    // A copy, because PoKorekcie reloads m_dok while the correction is still running and w would
    // then point to a destroyed row. The two methods below copy for the same reason.
    const TDokumentListy d = w->d;
    poTransakcji([&] { return KorektaWartosciDokumentu(m_db, d, akcja()); });
}

// Unlike KorektaWartosci, this doesn't turn away the RW kind.
void TFNDRBrowser3::KorektaDoZera()
{
    const TWiersz *w = biezacy();
    if (!w || !maPrawo(0))
        return;
    const TDokumentListy d = w->d;
    poTransakcji([&] { return KorektaDoZeraDokumentu(m_db, d, akcja()); });
}

void TFNDRBrowser3::AnulujDokument()
{
    const TWiersz *w = biezacy();
    // The rights test comes last, so its refusal message appears only for a row and kind that
    // could otherwise be cancelled.
    if (!w || cbTypDok->currentIndex() != 0 || !maPrawo(kPrawoAnulowania))
        return;
    const TDokumentListy d = w->d;
    const int ksef = w->Ksef;
    poTransakcji([&] { return AnulowanieDokumentu(m_db, d, ksef, akcja()); });
}

// The common course of the header corrections: copy the row, run the checks in the given order,
// let wywolaj do the correction, then reload and print. A failed check or a false from wywolaj,
// such as a cancelled dialog, ends it with nothing reloaded or printed.
void TFNDRBrowser3::korektaNaglowka(std::initializer_list<TSprawdzenie> kolejno,
                                    const std::function<bool(TdmKorektaRozchEngine &, const TWiersz &)> &wywolaj)
{
    const TWiersz *w = biezacy();
    if (!w)
        return;
    const TWiersz kopia = *w;
    if (!SprawdzDokument(m_db, kopia.d, kolejno, srodowisko()))
        return;
    std::unique_ptr<TdmKorektaRozchEngine> k = silnik(0);
    if (!wywolaj(*k, kopia))
        return;
    // The engine is destroyed before the lists are read again and the correction is printed.
    k.reset();
    poKorekcie(kopia.d.ID);
    DrukujKorekte();
}

void TFNDRBrowser3::KorektaKontrahenta()
{
    if (!biezacy() || cbTypDok->currentIndex() != 0 || !maPrawo(kPrawoKorektyKontrahenta))
        return;
    korektaNaglowka({TSprawdzenie::NieFaktura, TSprawdzenie::CzasSystemu, TSprawdzenie::WyslanyDoCentrali,
                     TSprawdzenie::Anulowany, TSprawdzenie::Platnosci},
                    [](TdmKorektaRozchEngine &k, const TWiersz &w) { return k.KorektaKontrahenta(w.d.ID); });
}

void TFNDRBrowser3::KorektaPojazdu()
{
    if (!biezacy() || !maPrawo(kPrawoKorektyPojazdu))
        return;
    korektaNaglowka({TSprawdzenie::NieFaktura, TSprawdzenie::CzasSystemu, TSprawdzenie::WyslanyDoCentrali,
                     TSprawdzenie::Anulowany, TSprawdzenie::Platnosci},
                    [](TdmKorektaRozchEngine &k, const TWiersz &w) { return k.KorektaPojazdu(w.d.ID); });
}

// Needs an existing correction in the lower list, though the engine is given the document's ID.
// The invoice check used by the two methods above is left out of the list here.
void TFNDRBrowser3::KorektaPrzyczyny()
{
    if (!biezacy() || !biezacaKorekta() || !maPrawo(kPrawoKorektyPojazdu))
        return;
    korektaNaglowka({TSprawdzenie::CzasSystemu, TSprawdzenie::WyslanyDoCentrali, TSprawdzenie::Anulowany,
                     TSprawdzenie::Platnosci},
                    [](TdmKorektaRozchEngine &k, const TWiersz &w) { return k.KorektaPrzyczyny(w.d.ID); });
}

void TFNDRBrowser3::KorektaMPP()
{
    if (!biezacy() || !maPrawo(kPrawoKorektyPojazdu))
        return;
    // No checks are listed here; the confirmation decides instead. When it returns false, && keeps
    // the engine from being called.
    korektaNaglowka({}, [this](TdmKorektaRozchEngine &k, const TWiersz &w) {
        return PotwierdzKorekteMPP(m_db, w.d) && k.KorektaSplitPayment(w.d.ID);
    });
}

void TFNDRBrowser3::KorektaFormyPl()
{
    if (!biezacy() || !maPrawo(kPrawoKorektyPojazdu))
        return;
    korektaNaglowka({}, [this](TdmKorektaRozchEngine &k, const TWiersz &w) {
        cash::TdmWalutaObca waluta(m_db);
        waluta.SetDokID(w.d.ID);
        waluta.SetTypDokID(18);
        // The sign of the amount picks the loading method here and the direction passed to PutData
        // below, and the two conditions must stay alike. An amount of 123.00 takes
        // WczytajWalutePrzych and 1; 0.00 or -123.00 takes WczytajWaluteRozch and -1.
        if (w.d.Kwota <= Currency())
            waluta.WczytajWaluteRozch();
        else
            waluta.WczytajWalutePrzych();
        if (!PozwolNaZmianeFormyPl(m_db, w.d, waluta.GetWartoscWaluty(), OperLog()))
            return false;
        std::unique_ptr<cash::TFEdFormyPlat> f = cash::TFEdFormyPlat::Create(this, m_db);
        f->SetEdycjaWalutyObcej(false);
        f->PutData(w.d.ID, w.d.TypDok, w.d.DotyczyTypDok, w.d.StanDokumentu, w.KontrahID, w.d.SplitPayment, w.d.Kwota,
                   w.KwotaVAT, w.d.Kwota <= Currency() ? -1 : 1, cash::EdFormyPlatTrybEdycji);
        // The payment dialog is only prepared here; it passes to the engine with std::move, and f
        // is empty after that.
        return k.KorektaFormaPL(w.d.ID, std::move(f), w.d.Kwota, w.KwotaVAT);
    });
}

// Lets the user edit the reason of the selected correction, starting from the stored text. It is
// saved when the dialog is accepted; with no correction selected, or no dialog available from
// Create, nothing happens.
void TFNDRBrowser3::Przyczyna()
{
    const TKorekta *k = biezacaKorekta();
    if (!k)
        return;
    // Copied, as k points into m_kor and a reload while the dialog is open would invalidate it.
    const qint32 id = k->ID;
    std::unique_ptr<invoicing::TfKorRozchPrzyczyna> dlg = invoicing::TfKorRozchPrzyczyna::Create();
    if (!dlg)
        return;
    db::SqlQuery q(m_db, QStringLiteral("select Uwagi from DodNagRozch where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    QString tekst = q.next() ? q.text(QStringLiteral("Uwagi")) : QString();
    if (dlg->Edytuj(this, tekst))
        ZapiszPrzyczyneKorekty(m_db, id, tekst);
}

// Works while the contractor filter is ticked. A cancelled choice leaves KontrahID as it was and
// makes no reload; the function set in WybierzKontrahenta, if there is one, replaces the picker
// window.
void TFNDRBrowser3::UstawKontrahenta()
{
    if (!cbFiltrKontrah->isChecked())
        return;
    std::optional<qint32> id;
    if (WybierzKontrahenta) {
        id = WybierzKontrahenta();
    } else {
        contractors::TFWybKontrah picker(this, m_db);
        if (KontrahID > 0)
            picker.SetKontrahID(KontrahID);
        if (picker.exec() == QDialog::Accepted)
            id = picker.KontrahID();
    }
    if (!id)
        return;
    KontrahID = *id;
    Odswiez();
}

void TFNDRBrowser3::EdycjaLicznikaKM()
{
    const TWiersz *w = biezacy();
    if (!w || !maPrawo(0))
        return;
    // The text source is passed in as a function. It returns nullopt for Cancel, so an empty text
    // confirmed with OK remains distinct from giving up.
    EdytujLicznikKM(m_db, w->d.ID, [this](const QString &caption, const QString &label) -> std::optional<QString> {
        if (PodajTekst)
            return PodajTekst(caption, label);
        bool ok = false;
        const QString s = QInputDialog::getText(this, caption, label, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return s;
    });
}

void TFNDRBrowser3::UsunOstatni()
{
    const int i = cbTypDok->currentIndex();
    // Index 3, the debit notes, is excluded. The option is tested again here, so hiding the button
    // isn't the only thing that holds the deletion back.
    if (i > 2 || !m_opcje.UsunOstatni || !maPrawo(0))
        return;
    TUsunOstatniDokRozch u(m_db, OperLog());
    if (u.Usun(TypDokumentowListy(i)))
        Odswiez();
}

// Prints to a file, shows it and deletes it. Without a template printer it returns silently.
void TFNDRBrowser3::drukujWzorzec(quint16 wzorzec, qint32 ID, const QString &tytul)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    sales::TPTDRozchParams dokument;
    dokument.DokID = ID;
    sales::TDokRozchShortRec krotki{ID, 0};
    // The template decides which of the two records the printer receives. The pointer is untyped,
    // so a wrong answer from CzyWzorzecKrotki would have the memory read with the wrong layout.
    // Both records are locals that live until PrintToFile has returned.
    void *rec = sales::CzyWzorzecKrotki(wzorzec) ? static_cast<void *>(&krotki) : static_cast<void *>(&dokument);
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    QString plik;
    const int kod = tp->PrintToFile(wzorzec, rec, plik, drukarka);
    if (kod == 0 && !plik.isEmpty() && QFile::exists(plik)) {
        ShowTxtPrnPreview(tytul, plik, {}, drukarka);
        // The file is temporary: it goes as soon as the preview call returns, and on the error
        // path below as well.
        QFile::remove(plik);
        return;
    }
    if (!plik.isEmpty())
        QFile::remove(plik);
    // Reached also when the code is 0 but no file was made; the message then shows the number 0.
    komunikatNDR(this, Prompt::Critical, MainTexts().sBlad,
              tekstNDR("sTxtBladWydruku", "Wystąpił błąd wydruku %d.").replace(QStringLiteral("%d"), QString::number(kod)));
}

void TFNDRBrowser3::DrukujDokument()
{
    const TWiersz *w = biezacy();
    if (!w)
        return;
    drukujWzorzec(wzorzecDokumentu(w->d.TypDok), w->d.ID, tekstNDR("sTxtDokumentRozchodu", "Dokument rozchodu"));
}

void TFNDRBrowser3::DrukujKorekte()
{
    const TWiersz *w = biezacy();
    const TKorekta *k = biezacaKorekta();
    if (!w || !k)
        return;
    // A document with a positive Ksef value has its correction printed through the KSeF printout,
    // and the templates below aren't used. The value comes from the document row, while the ID
    // printed is the correction's.
    if (w->Ksef > 0) {
        invoicing::TInvoiceKsefPrintout druk(m_db);
        const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
        QString blad;
        if (!druk.PrintCorrectInvoice(k->ID, drukarka, blad))
            invoicing::ShowKsefPrintError(QStringLiteral("TInvoiceKsefPrintout.PrintCorrectInvoice"), blad);
        return;
    }
    // Template 204 needs both kind 10 and bit 0x400000 in the state. State 0x400001 with kind 10
    // gives 204; the same state with another kind, or kind 10 with state 1, gives 42.
    const quint16 wzorzec = k->TypDok == 10 && (k->StanDokumentu & 0x400000) ? 204 : 42;
    drukujWzorzec(wzorzec, k->ID, tekstNDR("sTxtKorektaRozchodu", "Korekta dokumentu rozchodu"));
}

} // namespace vask::corrections
