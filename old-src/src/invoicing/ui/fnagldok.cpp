/*
 * Lists issued documents of a chosen type and lets the user edit their recipient data, view them
 * or print them. The radio buttons select what Odswiez() reads into m_wiersze, and the table is
 * filled from that list row by row, so a table row number is also an index into m_wiersze.
 * Biezacy() and szukaj() depend on this match. The buttons take the current row from Biezacy() and
 * pass it to the TFEdNagl editor or to the print callback; after a successful edit the list is
 * read again with the same document selected.
 */
#include "invoicing/ui/fnagldok.h"

#include "core/ui/actionopeners.h"
#include "core/settings/stationvars.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "invoicing/modyfikacjadok.h"
#include "invoicing/ui/drukdokrozch.h"
#include "invoicing/ui/fednagl.h"
#include "sales/ksefswitches.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

// The field is passed by reference for replacement in place. Without a global language manager it
// keeps the text it already has.
void naglDokTekst(const char *klucz, QString &pole)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        m->GetTxt(QStringLiteral("dlgNaglDokRozch"), QString::fromLatin1(klucz), pole);
}

} // namespace

void TTekstyNaglDok::Wczytaj()
{
    naglDokTekst("sFNaglDokRozchCaption", sFNaglDokRozchCaption);
    naglDokTekst("rgPorzadek", rgPorzadek);
    naglDokTekst("srgPorzadekNumer", srgPorzadekNumer);
    naglDokTekst("srgPorzadekNazwa", srgPorzadekNazwa);
    naglDokTekst("sdbgDokRozchNumer", sdbgDokRozchNumer);
    naglDokTekst("sdbgDokRozchDataWyst", sdbgDokRozchDataWyst);
    naglDokTekst("sdbgDokRozchStanDok", sdbgDokRozchStanDok);
    naglDokTekst("sdbgDokRozchKontrahent", sdbgDokRozchKontrahent);
    naglDokTekst("srgTypDokFakturyVat", srgTypDokFakturyVat);
    naglDokTekst("srgTypDokWZ", srgTypDokWZ);
    naglDokTekst("srgTypDokRW", srgTypDokRW);
    naglDokTekst("sbtnZmienDaneOdb", sbtnZmienDaneOdb);
    naglDokTekst("lbSzukaj", lbSzukaj);
    naglDokTekst("slblTytul", slblTytul);
    naglDokTekst("rgTypDok", rgTypDok);
    naglDokTekst("sMsgUwaga", sMsgUwaga);
    naglDokTekst("sMsgEdycjaRach", sMsgEdycjaRach);
}

TFNaglDok::TFNaglDok(QWidget *parent, const QSqlDatabase &session)
    : QWidget(parent), m_db(session), m_logic(session)
{
    // Has to come before any widget is created, since the captions below are copied from these
    // texts once.
    m_teksty.Wczytaj();
    // The editor's texts come with the list.
    TTekstyEdNagl().Wczytaj();
    TNaglDokLogic::ZapiszDomyslneUstawienia(GlobalRegAccess());
    // The opener creates the window with new and keeps no pointer to it, so closing is what frees
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_teksty.sFNaglDokRozchCaption);

    auto *lo = new QVBoxLayout(this);
    lblTytul = new QLabel(m_teksty.slblTytul, this);
    lo->addWidget(lblTytul);

    auto *grupy = new QHBoxLayout;
    auto *gTyp = new QGroupBox(m_teksty.rgTypDok, this);
    auto *lTyp = new QVBoxLayout(gTyp);
    rgTypDok = new QButtonGroup(this);
    // The button IDs follow the order of the list, and Odswiez() casts them straight to TTyp: the
    // second button (WZ) has ID 1 and becomes TTyp(1). Reordering the texts would therefore change
    // which documents are read.
    int i = 0;
    for (const QString &t : {m_teksty.srgTypDokFakturyVat, m_teksty.srgTypDokWZ, m_teksty.srgTypDokRW}) {
        auto *r = new QRadioButton(t, gTyp);
        rgTypDok->addButton(r, i++);
        lTyp->addWidget(r);
    }
    rgTypDok->button(0)->setChecked(true);
    auto *gPorz = new QGroupBox(m_teksty.rgPorzadek, this);
    auto *lPorz = new QVBoxLayout(gPorz);
    rgPorzadek = new QButtonGroup(this);
    // Restarts the numbering, because these IDs are cast to TPorzadek and compared with poNazwa,
    // independently of the type group.
    i = 0;
    for (const QString &t : {m_teksty.srgPorzadekNumer, m_teksty.srgPorzadekNazwa}) {
        auto *r = new QRadioButton(t, gPorz);
        rgPorzadek->addButton(r, i++);
        lPorz->addWidget(r);
    }
    rgPorzadek->button(0)->setChecked(true);
    grupy->addWidget(gTyp);
    grupy->addWidget(gPorz);
    auto *lSzukaj = new QLabel(m_teksty.lbSzukaj, this);
    eSzukaj = new QLineEdit(this);
    grupy->addWidget(lSzukaj);
    grupy->addWidget(eSzukaj);
    lo->addLayout(grupy);

    dbgDokRozch = new QTableWidget(this);
    dbgDokRozch->setColumnCount(4);
    dbgDokRozch->setHorizontalHeaderLabels({m_teksty.sdbgDokRozchNumer, m_teksty.sdbgDokRozchDataWyst,
                                            m_teksty.sdbgDokRozchStanDok, m_teksty.sdbgDokRozchKontrahent});
    dbgDokRozch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDokRozch->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDokRozch->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDokRozch->horizontalHeader()->setStretchLastSection(true);
    lo->addWidget(dbgDokRozch);

    auto *b = new QHBoxLayout;
    btnZmienDaneOdb = new QPushButton(m_teksty.sbtnZmienDaneOdb, this);
    btnPokaz = new QPushButton(QStringLiteral("Po&każ"), this);
    btnDrukuj = new QPushButton(QStringLiteral("D&rukuj"), this);
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    b->addWidget(btnZmienDaneOdb);
    b->addWidget(btnPokaz);
    b->addWidget(btnDrukuj);
    b->addStretch();
    b->addWidget(btnZamknij);
    lo->addLayout(b);

    // Both actions are replaceable callbacks. These defaults run the editor as a modal dialog and
    // print through DrukujDokRozch.
    WykonajEdytor = [](TFEdNagl &e) { return e.exec(); };
    Drukuj = [](const TNaglDokWiersz &w) {
        DrukujDokRozch(w.ID, w.TypDok, w.StanDokumentu, w.TypTransakcji, 0, w.DotyczyTypDok);
    };

    // idClicked and textEdited react to the user alone, not to changes made by code, so the
    // initial setChecked calls load nothing. The first read is the explicit Odswiez() at the end
    // of the constructor.
    connect(rgTypDok, &QButtonGroup::idClicked, this, [this] { Odswiez(); });
    connect(rgPorzadek, &QButtonGroup::idClicked, this, [this] { Odswiez(); });
    connect(eSzukaj, &QLineEdit::textEdited, this, &TFNaglDok::szukaj);
    connect(btnZmienDaneOdb, &QPushButton::clicked, this, &TFNaglDok::btnZmienDaneOdbClick);
    connect(btnPokaz, &QPushButton::clicked, this, &TFNaglDok::btnPokazClick);
    connect(btnDrukuj, &QPushButton::clicked, this, &TFNaglDok::btnDrukujClick);
    // Inside an MDI area the parent is the sub-window frame, so the frame is what has to be
    // closed. Standing alone, the widget closes itself.
    connect(btnZamknij, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    Odswiez();
}

// Reads the list again and selects the row of dokID, or the first row when dokID is 0 or is not in
// the result.
void TFNaglDok::Odswiez(qint32 dokID)
{
    // checkedId() is -1 when no button is checked; qMax turns that into the first choice.
    const auto typ = TNaglDokLogic::TTyp(qMax(0, rgTypDok->checkedId()));
    const auto porzadek = TNaglDokLogic::TPorzadek(qMax(0, rgPorzadek->checkedId()));
    const TStationVars sv = StationVars();
    try {
        // The station's access restriction and its start date go into the query, so the list can
        // be shorter than the set of stored documents.
        m_wiersze = m_logic.Czytaj(typ, porzadek, sv.OgraniczenieDostepuDoDokumentow, sv.DostepDoDokumentowOdDaty);
    } catch (const std::exception &e) {
        // After a failed read the old rows are dropped, so the buttons cannot act on documents
        // from an earlier choice. The code below then sets the table to zero rows.
        m_wiersze.clear();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
    }
    dbgDokRozch->setRowCount(int(m_wiersze.size()));
    // For rows with IDs 7, 9 and 12 and dokID 9, this starts at 0 and ends at 1. An empty list
    // gives -1 and nothing is selected.
    int wybrany = m_wiersze.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_wiersze.size(); ++r) {
        const TNaglDokWiersz &w = m_wiersze[r];
        dbgDokRozch->setItem(r, 0, new QTableWidgetItem(w.NrDok));
        dbgDokRozch->setItem(r, 1, new QTableWidgetItem(w.Data.toString(QStringLiteral("yyyy-MM-dd"))));
        dbgDokRozch->setItem(r, 2, new QTableWidgetItem(TNaglDokLogic::StanTekst(w.TypDok, w.StanDokumentu)));
        dbgDokRozch->setItem(r, 3, new QTableWidgetItem(w.KontrahNazwa));
        if (dokID != 0 && w.ID == dokID)
            wybrany = r;
    }
    if (wybrany >= 0)
        dbgDokRozch->selectRow(wybrany);
}

void TFNaglDok::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event also comes when the window is shown again. The flag limits maximizing to the
    // first time, so a size the user has chosen later is kept. The zero timer waits for the event
    // loop, and with the frame as its context it does not fire if the frame is gone by then.
    if (m_pokazane)
        return;
    m_pokazane = true;
    // The MDI frame is shown after its widget.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
}

// The current row can outlive the selection, so both are tested. The returned pointer refers into
// m_wiersze and is valid until the next Odswiez() replaces the list.
const TNaglDokWiersz *TFNaglDok::Biezacy() const
{
    const int r = dbgDokRozch->currentRow();
    if (r < 0 || r >= m_wiersze.size() || dbgDokRozch->selectionModel()->selectedRows().isEmpty())
        return nullptr;
    return &m_wiersze[r];
}

void TFNaglDok::szukaj(const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    // The searched column follows the chosen order: the customer name when sorted by name,
    // otherwise the document number.
    const bool poNazwie = rgPorzadek->checkedId() == TNaglDokLogic::poNazwa;
    for (int r = 0; r < m_wiersze.size(); ++r) {
        const QString &pole = poNazwie ? m_wiersze[r].KontrahNazwa : m_wiersze[r].NrDok;
        // Matches the beginning of the text without regard to case and stops at the first hit.
        // With no hit the selection stays where it was.
        if (pole.startsWith(tekst, Qt::CaseInsensitive)) {
            dbgDokRozch->selectRow(r);
            return;
        }
    }
}

void TFNaglDok::btnZmienDaneOdbClick()
{
    const TNaglDokWiersz *b = Biezacy();
    if (!b)
        return;
    // Copied, because the prompts and the editor run their own event loops and Odswiez() replaces
    // the list that the pointer refers to.
    const TNaglDokWiersz w = *b;
    const Clock &zegar = Zegar ? *Zegar : systemClock();
    // Refused only if KSeF is active and this document has already been sent there. This test and
    // the date test come before the question, so the user is not asked to confirm an edit that
    // would then be refused.
    if (sales::CzyKSEFAktywny(Rejestr ? Rejestr : GlobalRegAccess(), zegar) && sales::CzyWyslanyDoKSEF(w.Ksef)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można przeprowadzić edycji, ponieważ dokument został wysłany do systemu KSEF."),
                         Prompt::Ok);
        return;
    }
    // The decision depends on the document's date, judged against the same clock as the KSeF test.
    if (!CzyMoznaModyfikowacDokument(w.Data, Rejestr, zegar)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Edycja dokumentu niemożliwa !!!"), Prompt::Ok);
        return;
    }
    if (prompt().message(this, Prompt::Question, m_teksty.sMsgUwaga, m_teksty.sMsgEdycjaRach,
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // The waiting window covers the creation and loading of the editor. It is hidden before the
    // result is tested, so it stays up neither after a failed load nor over the open editor.
    ShowWaitingWin(QStringLiteral("Proszę czekać..."));
    TFEdNagl e(this, m_db, Rejestr, Log, Zegar);
    const bool jest = e.SetDokRozchID(w.ID);
    HideWaitingWin();
    if (!jest)
        return;
    // 1 is QDialog::Accepted. Any other result leaves the list unread, since nothing was
    // confirmed.
    if (WykonajEdytor(e) == 1)
        Odswiez(w.ID);
}

void TFNaglDok::btnPokazClick()
{
    const TNaglDokWiersz *b = Biezacy();
    if (!b)
        return;
    // Viewing uses the same editor, switched to read-only after loading. It needs none of the edit
    // checks, and the result is ignored because there is no change to reload.
    TFEdNagl e(this, m_db, Rejestr, Log, Zegar);
    if (!e.SetDokRozchID(b->ID))
        return;
    e.ReadOnly();
    WykonajEdytor(e);
}

void TFNaglDok::btnDrukujClick()
{
    const TNaglDokWiersz *b = Biezacy();
    // Drukuj can be set to an empty function, and calling that would throw.
    if (!b || !Drukuj)
        return;
    // Printing errors are shown here, because Qt does not support exceptions leaving a slot into
    // its event loop.
    try {
        Drukuj(*b);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
    }
}

void OtworzKorekteDanychOdbiorcy(ActionCall &call)
{
    // The lambda is a factory: OpenWindowOnce receives the way to build the window, not a finished
    // one. No session is passed, so the constructor's default applies.
    OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
        return new TFNaglDok(parent);
    });
}

void RegisterKorektaDanychOdbiorcyOpeners(ActionOpeners &openers)
{
    // Binds the action name to the opener; the name must match the action's exactly.
    openers.Register(QStringLiteral("acKorektaDanychOdbiorcy"), OtworzKorekteDanychOdbiorcy);
}

} // namespace vask::invoicing
