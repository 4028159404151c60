/*
 * Leads the user through the monthly D1 report in a chain of windows held together by one TeD1
 * object. TFNewD1 asks for the month, TeD1 fills the template into a temporary file, TFViewOneD1
 * shows it, and confirming prints it and runs the export. The windows hand their result back from
 * closeEvent, so a button first stores its choice and then closes. TeD1 must outlive both windows
 * and ends itself through koniec, which the closing steps call when the chain stops.
 */
#include "exports/sap/ui/rapd1.h"

#include "core/log/stacktrace.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "exports/common/pliktekstowy.h"
#include "exports/sap/exd1.h"
#include "print/printpaths.h"
#include "print/templateoutput.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "reports/stock/d1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vask::exports::sap {

namespace {

// Without a language manager the built-in text is used, so the windows also work untranslated.
QString d1Tekst(const char *sekcja, const char *klucz, const char *def)
{
    const QString d = QString::fromUtf8(def);
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), d);
    return d;
}

const char *const kWyjatek = "Wyjątek podczas generowania raportu D1:";

void d1Blad(QWidget *parent, const QString &powod)
{
    TStackTrace::LogWarrning(QStringLiteral("TeD1"), QString::fromUtf8(kWyjatek) + QLatin1Char(' ') + powod);
    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(kWyjatek) + powod, Prompt::Ok);
}

QString d1WybierzPlik(QWidget *parent, const QString &folder, int filtr, const QString &rozszerzenie)
{
    const QString filtry[] = {QStringLiteral("Wydruk z kodami ster. (*.prn)"), QStringLiteral("Wydruk do pliku PDF (*.pdf)"),
                              QStringLiteral("Wydruk do pliku tekstowego (*.txt)"), QStringLiteral("Wszystkie pliki (*)")};
    // The filter number counts from 1 and is forced into range: 3 picks the text filter, 0 the
    // first and 9 the last.
    QString wybrany = filtry[qBound(1, filtr, 4) - 1];
    QFileDialog d(parent, QString(), folder, QStringList(std::begin(filtry), std::end(filtry)).join(QStringLiteral(";;")));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(rozszerzenie);
    d.selectNameFilter(wybrany);
    // A cancelled dialog gives an empty name, which callers take as nothing to do.
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

} // namespace

TeD1::TeD1(const TSAPSrodowisko &env, std::function<void(QWidget *)> pokaz, QWidget *parent)
    : QObject(parent), m_env(env), m_pokaz(std::move(pokaz)), m_rodzic(parent)
{
    // The file dialog sits behind a replaceable function; wybierz calls whatever is stored here.
    WybierzPlik = d1WybierzPlik;
}

TeD1::~TeD1() = default;

void TeD1::CreateMonthRaport()
{
    // The window is released by its own WA_DeleteOnClose, so no pointer to it is kept.
    auto *f = new TFNewD1(this, m_env.clock ? *m_env.clock : systemClock(), m_rodzic);
    m_pokaz(f);
}

// Ends the chain. The name is still empty when the user cancels before a printout was made, hence
// the test before removal.
void TeD1::koniec(bool usunPlik)
{
    if (usunPlik && !TmpFileName.isEmpty())
        QFile::remove(TmpFileName);
    m_koniec = true;
    // Deletion waits for the event loop because this is reached from a window's closeEvent, while
    // methods of this object are still running.
    deleteLater();
}

void TeD1::OnCloseDialogMonthYear(bool aDalej, int aMonth, int aYear)
{
    Month = quint16(aMonth);
    Year = quint16(aYear);
    // The preview opens only for result 0. Cancelling, an empty month and a failed printout all go
    // on to koniec, which removes the temporary file.
    if (aDalej && MakePrintout() == 0) {
        ShowViewD1();
        return;
    }
    koniec(true);
}

// Fills the D1 template into a new temporary file. The answer is 0 for success, 1 for a month
// without documents, which brings only a warning, and -2 when there is no print engine. Other
// values are shown as errors, by the engine's own text or, if that is empty, by the number.
int TeD1::MakePrintout()
{
    TmpFileName = UniqueFileName(QStringLiteral(".PRT"));
    TTemplatePrinter *drukarka = TemplatePrinter();
    if (!drukarka) {
        d1Blad(m_rodzic, QStringLiteral("Brak motoru wydruku!"));
        return -2;
    }
    reports::TParamD1 p{Month, Year};
    int wynik = -5;
    {
        // The inner block ends the output object's life before the preview opens the same file.
        OldObjectPtr<TFileTemplateOutput> wyjscie(new TFileTemplateOutput(TmpFileName));
        wynik = drukarka->FillTemplate(reports::kD1, wyjscie.get(), &p);
    }
    if (wynik == 1)
        prompt().message(m_rodzic, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         d1Tekst("eRapD1", "sD1TxtBrakDok", "Brak dokumentów w danym miesiącu"), Prompt::Ok);
    else if (wynik != 0)
        d1Blad(m_rodzic, drukarka->LastError().isEmpty() ? QString::number(wynik) : drukarka->LastError());
    return wynik;
}

void TeD1::ShowViewD1()
{
    auto *v = new TFViewOneD1(this, m_rodzic);
    v->SetData(TmpFileName);
    m_pokaz(v);
}

// Only 1, the confirming button, prints and exports, and then the temporary file is kept. Any
// other way of closing removes it.
void TeD1::OnCloseDialogViewD1(int aEndCommand)
{
    if (aEndCommand == 1) {
        PrintD1();
        ExportD1();
        koniec(false);
        return;
    }
    koniec(true);
}

void TeD1::PrintD1()
{
    // Without a print factory nothing is printed and no message appears, yet the export that
    // follows still runs. A missing printer setup passes an empty printer name.
    if (IPrintFactory *f = PrintFactory()) {
        const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
        f->Print(drukarka, TmpFileName, true, 1, QStringLiteral("RapD1"));
    }
}

void TeD1::ExportD1()
{
    // Errors are shown and end here, so that OnCloseDialogViewD1 goes on to koniec after a failed
    // export.
    try {
        TExD1 e(m_env);
        e.SetData(Month, Year);
        e.RunExport();
    } catch (const std::exception &e) {
        d1Blad(m_rodzic, QString::fromUtf8(e.what()));
    }
}

TFNewD1::TFNewD1(TeD1 *eD1, const Clock &zegar, QWidget *parent) : QWidget(parent), m_eD1(eD1)
{
    setObjectName(QStringLiteral("FNewD1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(d1Tekst("dNewD1", "sD1Cap", "Raport D1"));
    cbMonth = new QComboBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (const char *m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                          "Październik", "Listopad", "Grudzień"})
        cbMonth->addItem(QString::fromUtf8(m));
    cbYear = new QComboBox(this);
    cbYear->setObjectName(QStringLiteral("cbYear"));
    const QDate dzis = zegar.now().date();
    // List positions count from 0 and months from 1: March is month 3 and position 2. closeEvent
    // adds the 1 back.
    cbMonth->setCurrentIndex(dzis.month() - 1);
    // Offers the current year and the five before it, newest first, so position 0 is the current
    // year.
    for (int r = 0; r < 6; ++r)
        cbYear->addItem(QString::number(dzis.year() - r));
    cbYear->setCurrentIndex(0);
    auto *lMonth = new QLabel(d1Tekst("dNewD1", "sD1LabMiesiac", "&Miesiąc"), this);
    lMonth->setBuddy(cbMonth);
    auto *lYear = new QLabel(d1Tekst("dNewD1", "sD1LabRok", "&Rok"), this);
    lYear->setBuddy(cbYear);
    bDalej = new QPushButton(d1Tekst("dNewD1", "sD1BtnDalej", "&Dalej"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *g = new QGridLayout;
    g->addWidget(lMonth, 0, 0);
    g->addWidget(cbMonth, 0, 1);
    g->addWidget(lYear, 1, 0);
    g->addWidget(cbYear, 1, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(bDalej);
    h->addWidget(bAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(h);
    // The size is fixed after the layouts are filled, so that the hint covers all widgets; the
    // width is at least 300.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
    connect(bDalej, &QPushButton::clicked, this, [this] {
        // The flag must be set before close(), because closeEvent runs inside that call and reads
        // it.
        Dalej = true;
        close();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

// Reports the choice to TeD1 once; the flag m_zamkniety stops a second close event from starting
// another printout. Exceptions are caught here because they must not travel through Qt's event
// handling.
void TFNewD1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_zamkniety || !m_eD1)
        return;
    m_zamkniety = true;
    try {
        m_eD1->OnCloseDialogMonthYear(Dalej, cbMonth->currentIndex() + 1, cbYear->currentText().toInt());
    } catch (const std::exception &e) {
        d1Blad(this, QString::fromUtf8(e.what()));
    }
}

void TFNewD1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

TFViewOneD1::TFViewOneD1(TeD1 *eD1, QWidget *parent) : QWidget(parent), m_eD1(eD1)
{
    setObjectName(QStringLiteral("FViewOneD1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(d1Tekst("dViewOneD1", "sViewD1Cap", "Przegląd raportu D1"));
    setWindowState(Qt::WindowMaximized);
    Edit = new QTextEdit(this);
    Edit->setReadOnly(true);
    // Report lines are not wrapped, so their columns stay aligned and long lines scroll sideways.
    Edit->setLineWrapMode(QTextEdit::NoWrap);
    Edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bOK = new QPushButton(d1Tekst("dViewOneD1", "sViewD1BtnZatwierdzIDrukuj", "Zatwierdź i &Drukuj"), this);
    bCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    bDoPliku = new QPushButton(QStringLiteral("Do &pliku TXT"), this);
    bDoPlikuPDF = new QPushButton(QStringLiteral("Do &pliku PDF"), this);
    auto *h = new QHBoxLayout;
    h->addWidget(bDoPliku);
    h->addWidget(bDoPlikuPDF);
    h->addStretch(1);
    h->addWidget(bOK);
    h->addWidget(bCancel);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Edit, 1);
    v->addLayout(h);
    resize(1000, 640);
    connect(bOK, &QPushButton::clicked, this, [this] {
        // As in the month window, the result is stored before close(), since closeEvent passes it
        // on.
        EndCommand = 1;
        close();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] {
        EndCommand = 0;
        close();
    });
    connect(bDoPliku, &QPushButton::clicked, this, &TFViewOneD1::DoPlikuTXT);
    connect(bDoPlikuPDF, &QPushButton::clicked, this, &TFViewOneD1::DoPlikuPDF);
}

void TFViewOneD1::SetData(const QString &aFileName)
{
    FileName = aFileName;
    LoadTxtPrnToRichEdit(aFileName, Edit, 0, 0);
}

void TFViewOneD1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setWindowTitle(QStringLiteral("Wydruk (CTRL + kółko myszki góra/dół -> powiększ/zmniejsz tekst)"));
}

// Asks for a target file, starting in the folder used last. The settings set on TeD1 come before
// the user's general ones; with neither, the dialog gets an empty folder and nothing is
// remembered.
QString TFViewOneD1::wybierz(int filtr, const QString &rozszerzenie)
{
    TRegAccess *u = m_eD1 && m_eD1->Uzytkownik ? m_eD1->Uzytkownik : UserRegAccess();
    const QString folder = u ? u->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("PrnFileDir"), QString()) : QString();
    const QString plik = m_eD1 && m_eD1->WybierzPlik ? m_eD1->WybierzPlik(this, folder, filtr, rozszerzenie) : QString();
    // The folder is stored once a file is chosen, before it is written, so it is remembered even
    // if saving fails.
    if (!plik.isEmpty() && u)
        u->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("PrnFileDir"), QFileInfo(plik).absolutePath());
    return plik;
}

void TFViewOneD1::DoPlikuTXT()
{
    const QString plik = wybierz(3, QStringLiteral("txt"));
    if (plik.isEmpty())
        return;
    QString blad;
    // The text comes from the preview, not from the temporary file, so the saved file holds what
    // the window shows.
    if (!ZapiszLinie(plik, Edit->toPlainText().split(QLatin1Char('\n')), &blad))
        d1Blad(this, blad);
}

void TFViewOneD1::DoPlikuPDF()
{
    const QString plik = wybierz(2, QStringLiteral("pdf"));
    if (!plik.isEmpty() && !TxtPrnToPDF(Edit, plik))
        d1Blad(this, QStringLiteral("Nie zapisano pliku %1").arg(plik));
}

void TFViewOneD1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape counts as cancelling, so nothing is printed or exported.
        EndCommand = 0;
        close();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// Printing and export run inside this call when EndCommand is 1. The flag lets that happen once
// per window, and errors are shown here so that they do not reach Qt.
void TFViewOneD1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_zamkniety || !m_eD1)
        return;
    m_zamkniety = true;
    try {
        m_eD1->OnCloseDialogViewD1(EndCommand);
    } catch (const std::exception &e) {
        d1Blad(this, QString::fromUtf8(e.what()));
    }
}

void RegisterRapD1Opener(ActionOpeners &openers, const TSAPSrodowisko &env)
{
    // The environment is captured by value, so the opener does not depend on the caller's object
    // staying alive.
    openers.Register(QStringLiteral("acRapD1"), [env](ActionCall &call) {
        // The host's address and the action key are taken out of the call because the function
        // that shows windows is used again for the preview, long after this call has returned.
        ActionHost *host = &call.host;
        const QString klucz = call.action;
        // No owner is kept here: the object deletes itself in koniec, or goes with the main
        // window, its parent.
        auto *e = new TeD1(
            env, [host, klucz](QWidget *w) { host->showWindow(w, klucz, true); }, call.host.mainWindow());
        e->CreateMonthRaport();
    });
}

} // namespace vask::exports::sap
