/*
 * Shows the D5 report's dialogs and windows and carries the user's choices back to the controller.
 * TOknaRapD5Qt asks for the report's kind and options and opens a TFOneRapD5 with the report's
 * text. That window reports from its destructor, so its end action reaches the controller however
 * it closes. The browser TFViewD5 and the summary dialog TFZbD5 list naglrapd5 rows under the same
 * filter, and the browser owns the report windows opened from it. The report windows and the
 * browser keep the controller as a plain pointer, so it must outlive them.
 */
#include "dailyreport/ui/oknard5ui.h"

#include "dailyreport/printouts/rapd5source.h"
#include "core/log/stacktrace.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/ui/dlginfo.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "dailyreport/oknard5logika.h"
#include "dailyreport/ui/drukszablony.h"
#include "db/sql/sqlquery.h"
#include "seams/warehouse/dmbarmagazyn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vask::dailyreport {

namespace {

// A field for one end of the period. The dates come from the caller and cannot be edited here, so
// the step buttons are removed as well.
QDateTimeEdit *okres(QWidget *parent, const QDateTime &t)
{
    auto *e = new QDateTimeEdit(t, parent);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    e->setReadOnly(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return e;
}

} // namespace

// Builds the check without running it. The session and the section name are captured by value
// because the function is called after this one has returned; the settings are read at that later
// moment, not here.
std::function<void(QWidget *)> KontrolaBaruRapD5(const QSqlDatabase &db, const QString &sekcja)
{
    return [db, sekcja](QWidget *okno) {
        TRegAccess *g = GlobalRegAccess();
        // Without the registry object, or with Surowce off or not set, the check ends before a bar
        // stock object is created.
        if (!g || !g->ReadBool(sekcja, QStringLiteral("Surowce"), false))
            return;
        try {
            std::unique_ptr<warehouse::TdmBarMagazyn> bar = warehouse::NowyBarMagazyn();
            bar->SetSession(db);
            if (BarCzekaNaRozchod(*bar, QDateTime::currentDateTime(),
                                  g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ZdejmijZMagazynuTowarZlozony"), false)))
                prompt().message(okno, Prompt::Warning, QStringLiteral("Komunikat"),
                                 QStringLiteral("Nie wykonano rozchodu barowych transakcji sprzedaży !!!"), Prompt::Ok);
        } catch (const std::exception &e) {
            // The report is not held back by the bar's stock.
            TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("kontrolaBaru"), &e);
        }
    };
}

// The outcome is kept in m_typ and read with GetTyp(), not from the dialog's accept or reject
// code: leaving the window by Esc or its close button still counts as a choice of the marked kind.
TFTypRap::TFTypRap(QWidget *parent, const QString &poGodz, const Clock *clock, const std::function<void(QWidget *)> &bar)
    : QDialog(parent), m_poGodz(poGodz), m_clock(clock)
{
    setObjectName(QStringLiteral("TFTypRap"));
    setWindowTitle(QStringLiteral("Typ raportu"));
    auto *grupa = new QGroupBox(QStringLiteral(" Typ raportu "), this);
    rbTymczasowy = new QRadioButton(QStringLiteral("Raport tymczasowy"), grupa);
    rbDobowy = new QRadioButton(QStringLiteral("Raport dobowy"), grupa);
    rbTymczasowy->setChecked(true);
    auto *g = new QVBoxLayout(grupa);
    g->addWidget(rbTymczasowy);
    g->addWidget(rbDobowy);
    auto *ok = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    ok->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupa);
    l->addLayout(przyciski);
    // Runs inside the constructor, so a warning appears before the dialog itself is shown.
    if (bar)
        bar(this);
    // Each switch toggles both radio buttons; the test on 'on' limits the hour check to the moment
    // the daily report gets marked.
    connect(rbDobowy, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            dobowyWybrany();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_typ = rbDobowy->isChecked() ? 2 : 0;
        accept();
    });
    // The -1 has to be stored before reject(), which emits rejected at once. The handler below
    // then sees -1 and leaves it; in the other order it would overwrite the cancel with 0 or 2.
    connect(anuluj, &QPushButton::clicked, this, [this] {
        m_typ = -1;
        reject();
    });
    // Closed otherwise: the selection stands.
    connect(this, &QDialog::rejected, this, [this] {
        if (m_typ != -1)
            m_typ = rbDobowy->isChecked() ? 2 : 0;
    });
}

// Refuses the daily report before the configured hour by marking the temporary one again. With no
// hour from GodzinaDobowego there is no limit. For an hour of 06:00:00, a choice at 05:59:59 is
// refused and one at 06:00:00 passes.
void TFTypRap::dobowyWybrany()
{
    const std::optional<QTime> od = GodzinaDobowego(m_poGodz);
    const QTime teraz = (m_clock ? *m_clock : systemClock()).now().time();
    if (od && teraz < *od) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie możesz zrobić raportu D5 przed ") + od->toString(QStringLiteral("HH:mm:ss")),
                         Prompt::Ok);
        // The two buttons exclude each other, so this unmarks the daily one. That toggles it with
        // 'on' false, which the handler ignores, so the check does not run again.
        rbTymczasowy->setChecked(true);
    }
}

// The period is only displayed; the three check boxes are the input. Nothing is written to 'dane'
// here, the caller fetches the answers with Pobierz after the dialog is accepted.
TFNowyD5::TFNowyD5(QWidget *parent, const TNowyD5Dane &dane, bool agencyjna, bool dobowy,
                   const std::function<void(QWidget *)> &bar)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFNowyD5"));
    setWindowTitle(QStringLiteral("Nowy raport D5"));
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("&Od"), okres(this, dane.poczatek));
    f->addRow(QStringLiteral("Do"), okres(this, dane.koniec));
    cbZeruj = new QCheckBox(QStringLiteral("&Zeruj wartości narastające"), this);
    cbZeruj->setChecked(dane.ZerujNar);
    cbSap = new QCheckBox(QStringLiteral("Eksport do SAPA"), this);
    cbSap->setChecked(agencyjna);
    // Ticked for an agency but shown only for its daily report. On an agency's temporary report
    // the box is therefore ticked and hidden, and Pobierz must not take the tick at face value.
    cbSap->setVisible(agencyjna && dobowy);
    cbKopia = new QCheckBox(QStringLiteral("&Wykonaj kopię bazy danych"), this);
    cbKopia->setVisible(dobowy);
    auto *dalej = new QPushButton(QStringLiteral("&Dalej"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    dalej->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(dalej);
    przyciski->addWidget(anuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(cbZeruj);
    l->addWidget(cbSap);
    l->addWidget(cbKopia);
    l->addLayout(przyciski);
    connect(dalej, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    if (bar)
        bar(this);
}

// Copies the answers out, counting a hidden box as not ticked. isHidden() is used because it tells
// whether the box itself was hidden; isVisible() would be false for every box here, as the dialog
// has already closed when this is called.
void TFNowyD5::Pobierz(TNowyD5Dane &dane) const
{
    dane.ZerujNar = cbZeruj->isChecked();
    dane.EksportSAP = !cbSap->isHidden() && cbSap->isChecked();
    dane.Kopia = !cbKopia->isHidden() && cbKopia->isChecked();
}

// Mode 2 is a window opened from the browser, other modes show a report still to be finished. The
// mode changes the buttons, the question on Anuluj and the controller method called at the end.
TFOneRapD5::TFOneRapD5(QWidget *parent, TcRaportD5 *ctrl, const QString &tekst, int typRap, int tryb, bool hideButtons)
    : QWidget(parent), m_ctrl(ctrl), m_tryb(tryb)
{
    setObjectName(QStringLiteral("TFOneRapD5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wydruk (CTRL + kółko myszki góra/dół -> powiększ/zmniejsz tekst)"));
    Edit = new QTextEdit(this);
    Edit->setReadOnly(true);
    // No wrapping and a fixed-width font keep the columns of the print file aligned.
    Edit->setLineWrapMode(QTextEdit::NoWrap);
    Edit->setFont(QFont(QStringLiteral("Monospace"), 10));
    Edit->setPlainText(tekst);
    // Wheel events arrive at the viewport, not at the editor, so the filter has to sit there for
    // the Ctrl zoom to work.
    Edit->viewport()->installEventFilter(this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdzDrukuj = new QPushButton(QStringLiteral("Za&twierdź i drukuj"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bDoPliku = new QPushButton(QStringLiteral("Do &Pliku TXT"), this);
    bDoPlikuPDF = new QPushButton(QStringLiteral("Do &Pliku PDF.."), this);
    // Which buttons are shown and enabled is decided in one place, outside the window; the lines
    // below just apply it. Anuluj is not part of it and stays available.
    const TPrzyciskiRapD5 p = PrzyciskiRaportu(hideButtons, tryb, typRap);
    bZatwierdz->setVisible(p.zatwierdzWidoczny);
    bZatwierdz->setEnabled(p.zatwierdzAktywny);
    bZatwierdzDrukuj->setVisible(p.zatwierdzDrukujWidoczny);
    bZatwierdzDrukuj->setEnabled(p.zatwierdzDrukujAktywny);
    bDrukuj->setVisible(p.drukujWidoczny);
    bDrukuj->setEnabled(p.drukujAktywny);
    for (QPushButton *b : {bDoPliku, bDoPlikuPDF}) {
        b->setVisible(p.plikiWidoczne);
        b->setEnabled(p.plikiAktywne);
    }
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {bZatwierdz, bZatwierdzDrukuj, bDrukuj, bDoPliku, bDoPlikuPDF})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Edit);
    l->addLayout(przyciski);
    const QString czyZatwierdzic = QStringLiteral("Czy na pewno chcesz zatwierdzić ten raport?");
    connect(bZatwierdz, &QPushButton::clicked, this, [this, czyZatwierdzic] { zakoncz(1, czyZatwierdzic); });
    connect(bZatwierdzDrukuj, &QPushButton::clicked, this, [this, czyZatwierdzic] { zakoncz(2, czyZatwierdzic); });
    connect(bDrukuj, &QPushButton::clicked, this, [this] { zakoncz(4, QString()); });
    // Leaving a browser window discards nothing, so no question is asked there. Elsewhere the
    // action 3 cancels the new report and the user has to confirm it.
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        zakoncz(3, m_tryb == 2 ? QString() : QStringLiteral("Czy chcesz anulować powstały raport?"));
    });
    connect(bDoPliku, &QPushButton::clicked, this, [this] { zapisz(false); });
    connect(bDoPlikuPDF, &QPushButton::clicked, this, [this] { zapisz(true); });
    resize(900, 640);
}

// Reached after close() through WA_DeleteOnClose, or directly when the browser or another parent
// deletes the window. The report's id is used in mode 2, so SetRapID must have been called by
// then. Without a controller nothing is reported.
TFOneRapD5::~TFOneRapD5()
{
    // However the window went, the controller finishes the report; a
    // window of the browser only prints its own.
    if (m_ctrl && m_tryb == 2)
        m_ctrl->ZakonczPrzeglad(m_rapID, m_akcja);
    else if (m_ctrl)
        m_ctrl->ZakonczRaport(m_akcja);
}

// Stores the end action and closes; the destructor passes it on. The codes are 1 approve, 2
// approve and print, 3 cancel, 4 print. An empty question means no question. Any answer but Yes
// keeps the window open and the action unchanged, so closing it afterwards by the frame still
// gives the initial 3.
void TFOneRapD5::zakoncz(int akcja, const QString &pytanie)
{
    if (!pytanie.isEmpty()
        && prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"), pytanie,
                                       Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
        return;
    // Must come before close(), as the destructor reads it.
    m_akcja = akcja;
    close();
}

// Saves what the editor holds, not the print file. The last folder used is kept in the user's
// PrnFileDir setting and offered next time; without user settings the dialog starts with no folder
// and nothing is remembered.
void TFOneRapD5::zapisz(bool pdf)
{
    TRegAccess *u = UserRegAccess();
    const QString katalog = u ? u->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("PrnFileDir"), QString()) : QString();
    const QString filtr = pdf ? QStringLiteral("Wydruk do pliku PDF (*.pdf)") : QStringLiteral("Wydruk do pliku tekstowego (*.txt)");
    QString plik = QFileDialog::getSaveFileName(this, QString(), katalog, filtr);
    if (plik.isEmpty())
        return;
    const QString rozszerzenie = pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    // The comparison ignores case: "raport.TXT" stays as it is, while "raport" becomes
    // "raport.txt".
    if (!plik.endsWith(rozszerzenie, Qt::CaseInsensitive))
        plik += rozszerzenie;
    bool ok = false;
    if (pdf) {
        QPdfWriter w(plik);
        Edit->document()->print(&w);
        ok = QFile::exists(plik);
    } else {
        // QSaveFile writes to a temporary file and replaces the target in commit(). When opening
        // or writing fails, commit() is not reached and an earlier file of that name stays intact.
        QSaveFile f(plik);
        ok = f.open(QIODevice::WriteOnly) && f.write(Edit->toPlainText().toUtf8()) >= 0 && f.commit();
    }
    if (!ok) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano pliku ") + plik,
                         Prompt::Ok);
        return;
    }
    // Reached only after a successful save, so a folder that could not be written to is not
    // remembered.
    if (u)
        u->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("PrnFileDir"), QFileInfo(plik).absolutePath());
}

// Turns Ctrl with the wheel into zooming by one step per event. Returning true stops the event
// there, so the text neither scrolls nor gets zoomed a second time by the editor's own handling. A
// wheel without Ctrl passes through and scrolls.
bool TFOneRapD5::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            if (w->angleDelta().y() > 0)
                Edit->zoomIn(1);
            else if (w->angleDelta().y() < 0)
                Edit->zoomOut(1);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// An empty text shows nothing, so callers may pass a message without testing it first. The same
// holds for Blad, BladBezTytulu and Postep. m_parent is a QPointer: once the parent is gone, the
// box simply opens without one.
void TOknaRapD5Qt::Informacja(const QString &text)
{
    if (!text.isEmpty())
        prompt().message(m_parent.data(), Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Ok);
}

void TOknaRapD5Qt::Blad(const QString &text)
{
    if (!text.isEmpty())
        prompt().message(m_parent.data(), Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

void TOknaRapD5Qt::BladBezTytulu(const QString &text)
{
    if (!text.isEmpty())
        prompt().message(m_parent.data(), Prompt::Critical, QString(), text, Prompt::Ok);
}

// Unlike Informacja, this one and Powiadomienie show the box even for an empty text.
void TOknaRapD5Qt::Uwaga(const QString &text)
{
    prompt().message(m_parent.data(), Prompt::Warning, QStringLiteral("Uwaga"), text, Prompt::Ok);
}

void TOknaRapD5Qt::Powiadomienie(const QString &text)
{
    prompt().message(m_parent.data(), Prompt::Information, QStringLiteral("Powiadomienie"), text, Prompt::Ok);
}

// No is the default button and anything other than Yes gives false, so a stray Enter does not
// confirm.
bool TOknaRapD5Qt::Pytanie(const QString &text)
{
    return prompt().messageWithDefault(m_parent.data(), Prompt::Question, QStringLiteral("Pytanie"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
        == Prompt::Yes;
}

// Answers like Pytanie, with the critical icon for the graver questions.
bool TOknaRapD5Qt::Stop(const QString &text)
{
    return prompt().messageWithDefault(m_parent.data(), Prompt::Critical, QStringLiteral("! ! !"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
        == Prompt::Yes;
}

// The progress window stays until UkryjPostep frees it; an empty text leaves the one on screen as
// it was.
void TOknaRapD5Qt::Postep(const QString &text)
{
    if (!text.isEmpty())
        ShowInfoWindow(text);
}

void TOknaRapD5Qt::UkryjPostep()
{
    FreeInfoWindow();
}

// Returns 0 temporary, 2 daily or -1 cancelled. These are not the typrap values of naglrapd5,
// where 2 marks a summary.
int TOknaRapD5Qt::TypRaportu()
{
    QString poGodz;
    if (TConfigFile *c = WorkstationConfig())
        c->ReadStr(QStringLiteral("D5"), QStringLiteral("PoGodzDobowy"), true, poGodz);
    // A null clock means the system clock. Without a controller the bar's check gets a default,
    // invalid session.
    TFTypRap d(m_parent.data(), poGodz, nullptr,
               KontrolaBaruRapD5(m_ctrl ? m_ctrl->Sesja() : QSqlDatabase(), QStringLiteral("Siec\\StacjaKonf")));
    // The result of exec() is dropped on purpose of the design above: m_typ is valid for each way
    // of closing.
    d.exec();
    return d.GetTyp();
}

// Station kind 0 counts as an agency, which decides on the SAP box. 'dane' is changed only when
// the dialog is accepted; after a cancel the caller finds it as it was.
bool TOknaRapD5Qt::NowyRaport(TNowyD5Dane &dane)
{
    // Surowce of Siec here, as the program always read it for this dialog.
    TFNowyD5 d(m_parent.data(), dane, m_rodzajStacji == 0, dane.dobowy,
               KontrolaBaruRapD5(m_ctrl ? m_ctrl->Sesja() : QSqlDatabase(), QStringLiteral("Siec")));
    if (d.exec() != QDialog::Accepted)
        return false;
    d.Pobierz(dane);
    return true;
}

// Picks the text, then opens the window without waiting for it. The method returns at once, and
// the user's decision comes to the controller later, from the window's destructor.
void TOknaRapD5Qt::PokazRaport(qint32 rapID, int typRap, int tryb)
{
    TRegAccess *g = GlobalRegAccess();
    const bool hide = g && g->ReadBool(QStringLiteral("D5"), QStringLiteral("HideButtons"), false);
    const QSqlDatabase db = m_ctrl ? m_ctrl->Sesja() : QSqlDatabase();
    // The run's print file; when it could not be filled, what the report
    // holds with the reason.
    QString tekst;
    // Three sources in turn: the controller's print file, the controller's print error followed by
    // the stored data, and, with no controller, a printout made here. section() from field 2 drops
    // the first two lines of TekstRaportuBezWydruku, the "not available" notice and the blank one,
    // because the real reason stands in their place. A change to that heading must be matched
    // here.
    if (m_ctrl && !m_ctrl->PlikWydruku().isEmpty())
        tekst = TekstPlikuWydruku(m_ctrl->PlikWydruku());
    else if (m_ctrl)
        tekst = m_ctrl->BladWydruku() + QStringLiteral("\n\n") + TekstRaportuBezWydruku(db, rapID).section(QLatin1Char('\n'), 2);
    else
        tekst = TekstRaportu(db, rapID, typRap);
    if (tryb == 2) {
        // The browser's own: a window of its own that closes with it.
        auto *w = new TFOneRapD5(m_przeglad.data(), m_ctrl, tekst, typRap, tryb, hide);
        w->SetRapID(rapID);
        // As a child of the browser it would be drawn inside it; the flag makes it a separate
        // window that the browser still owns. It is set before show(), since changing window flags
        // hides a widget.
        w->setWindowFlag(Qt::Window);
        w->show();
        return;
    }
    auto *w = new TFOneRapD5(m_pokaz ? nullptr : m_parent.data(), m_ctrl, tekst, typRap, tryb, hide);
    // Set before the window is shown or handed over, so that it is in place whenever the window
    // ends.
    w->SetRapID(rapID);
    if (m_pokaz)
        m_pokaz(w);
    else
        w->show();
}

// Both lists hold the same reports, typrap 1 with bit 2 of 'stan' not set, where a null 'stan'
// counts as 0. They differ in the date shown and sorted by: the start for "from", the end for
// "to".
TFZbD5::TFZbD5(QWidget *parent, const QSqlDatabase &db, const Clock *clock) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFZbD5"));
    setWindowTitle(QStringLiteral("Zbiorczy raport D5"));
    cbOd = new QComboBox(this);
    cbDo = new QComboBox(this);
    // 'data' is a column name put into the SQL text, and arg() fills both places of %1. It must
    // come from the code, as it does below, never from input. The id travels as the item's data.
    auto wypelnij = [&db](QComboBox *cb, const QString &data) {
        db::SqlQuery q(db, QStringLiteral("select id, coalesce(numer, '') as numer, %1 as data from naglrapd5 "
                                          "where typrap = 1 and vxl_bit_and(coalesce(stan, 0), 2) = 0 "
                                          "order by %1 desc, id desc").arg(data));
        q.run();
        while (q.next())
            cb->addItem(q.text(QStringLiteral("numer")) + QStringLiteral("   ")
                            + q.dateTime(QStringLiteral("data")).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")),
                        QVariant(q.integer(QStringLiteral("id"))));
    };
    wypelnij(cbOd, QStringLiteral("dataod"));
    wypelnij(cbDo, QStringLiteral("datado"));
    // From the first report of this month, to the newest.
    const QDate dzis = (clock ? *clock : systemClock()).now().date();
    // The first report that ends after midnight of the month's first day. In May, one running from
    // 30 April to 1 May 06:00 qualifies, while one ending exactly on 1 May 00:00 still belongs to
    // April.
    db::SqlQuery q(db, QStringLiteral("select id from naglrapd5 where typrap = 1 and vxl_bit_and(coalesce(stan, 0), 2) = 0 "
                                      "and datado > :od order by dataod, id limit 1"));
    q.bind(QStringLiteral(":od"), QDateTime(QDate(dzis.year(), dzis.month(), 1), QTime(0, 0)));
    q.run();
    // With no report this month the box is left without a selection, and Pierwszy() then gives 0.
    cbOd->setCurrentIndex(q.next() ? cbOd->findData(QVariant(q.integer(QStringLiteral("id")))) : -1);
    // The list runs from the newest end date, so index 0 is the latest report.
    cbDo->setCurrentIndex(cbDo->count() > 0 ? 0 : -1);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("&Od raportu"), cbOd);
    f->addRow(QStringLiteral("&Do raportu"), cbDo);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(anuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(przyciski);
    // The range is compared by report ids and needs two different reports: 12 to 15 passes, 12 to
    // 12 does not. An empty box counts as 0 and fails too. After the message the dialog stays open
    // for another try.
    connect(bZatwierdz, &QPushButton::clicked, this, [this] {
        if (Pierwszy() > 0 && Pierwszy() < Ostatni()) {
            accept();
            return;
        }
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Podałeś niewłaściwy zakres raportów !!!"), Prompt::Ok);
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

// Gives 0 when nothing is selected, which the range check above relies on.
qint32 TFZbD5::Pierwszy() const
{
    return cbOd->currentIndex() < 0 ? 0 : cbOd->currentData().toInt();
}

qint32 TFZbD5::Ostatni() const
{
    return cbDo->currentIndex() < 0 ? 0 : cbDo->currentData().toInt();
}

// The list is read once, here; reports approved later appear when the browser is opened again.
TFViewD5::TFViewD5(QWidget *parent, TcRaportD5 *ctrl, const QSqlDatabase &db) : QWidget(parent), m_ctrl(ctrl)
{
    setObjectName(QStringLiteral("TFViewD5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Przegląd raportów D5"));
    Grid = new QTableWidget(0, 4, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Numer raportu"), QStringLiteral("Od"), QStringLiteral("Do"),
                                     QStringLiteral("Rodzaj raportu")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    db::SqlQuery q(db, QStringLiteral("select id, coalesce(numer, '') as numer, dataod, datado, typrap from naglrapd5 "
                                      "where typrap = 1 and vxl_bit_and(coalesce(stan, 0), 2) = 0 "
                                      "order by datado desc, id desc"));
    q.run();
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        auto *nr = new QTableWidgetItem(q.text(QStringLiteral("numer")));
        // The id sits under UserRole in column 0, where wybrany() looks for it. Moving it to
        // another column means changing both.
        nr->setData(Qt::UserRole, QVariant(q.integer(QStringLiteral("id"))));
        Grid->setItem(r, 0, nr);
        Grid->setItem(r, 1, new QTableWidgetItem(q.dateTime(QStringLiteral("dataod")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        Grid->setItem(r, 2, new QTableWidgetItem(q.dateTime(QStringLiteral("datado")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        Grid->setItem(r, 3, new QTableWidgetItem(QStringLiteral("dobowy")));
    }
    Grid->resizeColumnsToContents();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // With the newest row selected at once, the print buttons work without a click in the table.
    if (Grid->rowCount() > 0)
        Grid->selectRow(0);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bDrukujEkran = new QPushButton(QStringLiteral("Drukuj na &Ekran"), this);
    bFiskD5 = new QPushButton(QStringLiteral("Dok fisk D5"), this);
    // Offered only when the controller says fiscal D5 documents are in use; without a controller
    // it stays hidden.
    bFiskD5->setVisible(m_ctrl && m_ctrl->RapFiskD5());
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bDrukujEkran);
    przyciski->addWidget(bFiskD5);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);
    auto *l = new QVBoxLayout(this);
    auto *etykieta = new QLabel(QStringLiteral("&Raporty D5"), this);
    etykieta->setBuddy(Grid);
    l->addWidget(etykieta);
    l->addWidget(Grid);
    l->addLayout(przyciski);
    // The three handlers use m_ctrl without a test of their own, because wybrany() gives 0 when
    // there is no controller.
    connect(bDrukujEkran, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybrany())
            m_ctrl->PokazRaport(id);
    });
    connect(bDrukuj, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybrany())
            m_ctrl->DrukujRaport(id);
    });
    connect(bFiskD5, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybrany())
            m_ctrl->DrukujFiskD5(id);
    });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 420);
}

qint32 TFViewD5::wybrany() const
{
    const int r = Grid->currentRow();
    if (!m_ctrl || r < 0 || !Grid->item(r, 0))
        return 0;
    return Grid->item(r, 0)->data(Qt::UserRole).toInt();
}

// Deletes instead of closing, so each report window's destructor has called ZakonczPrzeglad before
// the browser goes. findChildren returns a list of its own, which stays valid while the children
// disappear; direct children are enough because PokazRaport makes the browser their parent.
void TFViewD5::closeEvent(QCloseEvent *e)
{
    for (TFOneRapD5 *w : findChildren<TFOneRapD5 *>(Qt::FindDirectChildrenOnly))
        delete w;
    QWidget::closeEvent(e);
}

// False means there was no controller or the user cancelled; otherwise the result is that of
// GenerujZbiorczy.
bool TOknaRapD5Qt::RaportZbiorczy()
{
    if (!m_ctrl)
        return false;
    TFZbD5 d(m_parent.data(), m_ctrl->Sesja());
    if (d.exec() != QDialog::Accepted)
        return false;
    return m_ctrl->GenerujZbiorczy(d.Pierwszy(), d.Ostatni());
}

void TOknaRapD5Qt::Przeglad()
{
    auto *w = new TFViewD5(m_pokaz ? nullptr : m_parent.data(), m_ctrl, m_ctrl ? m_ctrl->Sesja() : QSqlDatabase());
    // Kept for PokazRaport, which uses it as the parent of mode 2 windows. The QPointer turns null
    // by itself when the browser is deleted on close.
    m_przeglad = w;
    if (m_pokaz)
        m_pokaz(w);
    else
        w->show();
}

// Prefers the filled template. If that gives no text, the stored data is shown instead, with the
// error on a line above when there is one.
QString TekstRaportu(const QSqlDatabase &db, qint32 rapID, int typRap)
{
    QString blad;
    if (const auto t = TekstWydrukuD5(db, rapID, typRap, &blad))
        return *t;
    const QString bez = TekstRaportuBezWydruku(db, rapID);
    return blad.isEmpty() ? bez : QStringLiteral("Nie udało się wypełnić wydruku raportu D5: ") + blad + QLatin1Char('\n') + bez;
}

// Never fails towards the caller: an exception is logged and the lines gathered so far are
// returned. An unknown id leaves out the kind, number and period.
QString TekstRaportuBezWydruku(const QSqlDatabase &db, qint32 rapID)
{
    QStringList l;
    // PokazRaport cuts off exactly these two lines, so their number matters.
    l << QStringLiteral("Wydruk raportu D5 nie jest dostępny w tej wersji programu.") << QString();
    try {
        db::SqlQuery q(db, QStringLiteral("select numer, dataod, datado, typrap from naglrapd5 where id = :id"));
        q.bind(QStringLiteral(":id"), rapID);
        q.run();
        if (q.next()) {
            const qint64 typ = q.integer(QStringLiteral("typrap"));
            l << QStringLiteral("Raport %1 %2").arg(typ == 0 ? QStringLiteral("tymczasowy") : typ == 2 ? QStringLiteral("zbiorczy") : QStringLiteral("dobowy"),
                                                    q.text(QStringLiteral("numer")));
            l << QStringLiteral("Od: ") + q.dateTime(QStringLiteral("dataod")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            l << QStringLiteral("Do: ") + q.dateTime(QStringLiteral("datado")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        // The stock is stored in hundredths: 123456 gives 1234.56, written with the database's own
        // group and decimal marks. The left join keeps a row whose poztow entry is missing, with
        // an empty name.
        db::SqlQuery p(db, QStringLiteral("select coalesce(t.nazwa, '') as nazwa, to_char(p.zapasewidpocz / 100.0, 'FM999G999G990D00') as litry "
                                          "from pozpald5 p "
                                          "left join poztow t on t.id = p.poztowid where p.naglid = :id order by p.id"));
        p.bind(QStringLiteral(":id"), rapID);
        p.run();
        // The heading waits for the first row, so a report without stock rows does not end in an
        // empty section.
        bool naglowek = false;
        while (p.next()) {
            if (!naglowek) {
                l << QString() << QStringLiteral("Zapas ewidencyjny na początek okresu [l]:");
                naglowek = true;
            }
            // The name is padded on the right to 30 characters, which lines the amounts up in the
            // fixed-width view.
            l << QStringLiteral("  %1 %2").arg(p.text(QStringLiteral("nazwa")), -30)
                     .arg(p.text(QStringLiteral("litry")));
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFOneRapD5"), QStringLiteral("TekstRaportuBezWydruku"), &e);
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace vask::dailyreport
