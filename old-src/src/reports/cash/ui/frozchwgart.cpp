/*
 * Gathers the choices for a report of article issues and passes them to the print code of TfMain.
 * Drukuj, NaEkran and DoCSV follow one path: sprawdz refuses an incomplete choice, m_wzorzec takes
 * the template number, and the base's own action is executed. The parameters travel back through
 * GetPrnSource, which copies the current widget state into m_p and returns its address. The
 * article picker and the save dialog are held in replaceable functions, so the same path can run
 * without showing them.
 */
#include "reports/cash/ui/frozchwgart.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "db/session/apptools.h"
#include "goods/pickers/ui/fwyborpt.h"
#include "platform/installpaths.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// Builds a vertical column of exclusive radio buttons whose group ids carry meaning for the
// caller. The list of texts must not be empty, because the first button is checked at the end.
QButtonGroup *grupaRadio(QGroupBox *box, const QStringList &teksty, const QList<int> &numery)
{
    auto *g = new QButtonGroup(box);
    auto *v = new QVBoxLayout(box);
    for (int i = 0; i < teksty.size(); ++i) {
        auto *b = new QRadioButton(teksty[i], box);
        // A text without a number of its own gets its index as id. With {0, 1, 7, 30} the third
        // button, at index 2, gets id 7.
        g->addButton(b, numery.value(i, i));
        v->addWidget(b);
    }
    g->buttons().first()->setChecked(true);
    return g;
}

} // namespace

TRozchWgArtykulow::TRozchWgArtykulow(QSqlDatabase db, QWidget *parent) : TfMain(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("DlgRozchWgArt"));
    setWindowTitle(QStringLiteral("Rozchód wg artykułów"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRozchWgArt();
    btnCSV->setText(QStringLiteral("Zapisz CSV"));
    btnCSV->show();

    auto *srodek = new QWidget(this);
    auto *g = new QGridLayout(srodek);
    g->setContentsMargins(0, 0, 0, 0);
    btnWyborArt = new QPushButton(QStringLiteral("Wybór artykułów"), srodek);
    cbRapSzczegolowy = new QCheckBox(QStringLiteral("Raport szczegółowy"), srodek);
    cbRapSzczegolowy->setChecked(true);
    auto *gbDaty = new QGroupBox(QStringLiteral("Grupowanie dat"), srodek);
    // These ids are passed on unchanged as PrzedzialDat, so checking "Miesiąc" gives 30 there, not
    // its position 3.
    rgGrupowanieDat = grupaRadio(gbDaty, {QStringLiteral("Brak"), QStringLiteral("Dzień"), QStringLiteral("Tydzień"),
                                          QStringLiteral("Miesiąc")},
                                 {0, 1, 7, 30});
    auto *gbDok = new QGroupBox(QStringLiteral("Do&kumenty"), srodek);
    auto *vd = new QVBoxLayout(gbDok);
    // The order of the texts has to follow the document indexes of RozchArtDokumentow: position i
    // labels cbDok[i], which wypelnij copies to typDok[i]. Moving a text alone would make a box
    // select another kind of document.
    const char *const rodzaje[RozchArtDokumentow] = {
        "Faktury VAT - pojedyncze",  "Faktury VAT - zbiorcze",         "WZ - wydania na zewnątrz",
        "RW - rozchody wewnętrzne",  "Paragony",                       "Rozchody ndw. (korekty inw.)",
        "Noty obciążeniowe"};
    for (int i = 0; i < RozchArtDokumentow; ++i) {
        cbDok[i] = new QCheckBox(QString::fromUtf8(rodzaje[i]), gbDok);
        vd->addWidget(cbDok[i]);
    }
    cbDok[RozchArtParagony]->setChecked(true);
    auto *gbUwzgl = new QGroupBox(QStringLiteral("&Uwzględnij"), srodek);
    rgUwzglednij = grupaRadio(gbUwzgl, {QStringLiteral("Paragony z których FV"), QStringLiteral("FV z paragonów")}, {0, 1});
    g->addWidget(btnWyborArt, 0, 0);
    g->addWidget(cbRapSzczegolowy, 0, 1);
    g->addWidget(gbDaty, 1, 0);
    g->addWidget(gbDok, 1, 1, 2, 1);
    g->addWidget(gbUwzgl, 2, 0);
    // Index 1 puts the panel right after the first item of the base's layout. With a layout of
    // another type the panel would not be placed at all.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(1, srodek);

    WybierzArtykuly = [this](goods::TWybraneTowary &tabela) {
        goods::TfWyborPT w(m_db, this);
        w.SetVTTowary(&tabela);
        w.refresh();
        return w.exec() == QDialog::Accepted;
    };
    ZapiszJako = [this](const QString &folder, const QString &nazwa) {
        QFileDialog d(this, QStringLiteral("Zapisz do..."), QDir(folder).filePath(nazwa), QStringLiteral("*.csv"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("csv"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // The picker's answer is not needed here, since it edits m_towary itself and sprawdz later
    // looks at that table.
    connect(btnWyborArt, &QPushButton::clicked, this, [this] {
        if (WybierzArtykuly)
            WybierzArtykuly(m_towary);
    });
    // The base's actions go through the checks of the choice first.
    for (QAction *a : {acDruk, acDrukNaEkran, acDrukCSV})
        disconnect(a, &QAction::triggered, this, nullptr);
    // Connected after the base's links to this object are dropped; with both in place one trigger
    // would run the base's action a second time, without the checks.
    connect(acDruk, &QAction::triggered, this, &TRozchWgArtykulow::Drukuj);
    connect(acDrukNaEkran, &QAction::triggered, this, &TRozchWgArtykulow::NaEkran);
    connect(acDrukCSV, &QAction::triggered, this, &TRozchWgArtykulow::DoCSV);
}

// Needs at least one article and at least one document kind, and reports only the first of these
// that is missing. The text for missing articles comes from the caller because the CSV export
// words it differently.
bool TRozchWgArtykulow::sprawdz(const char *brakArtykulow)
{
    const QString tytul = windowTitle();
    if (m_towary.isEmpty()) {
        prompt().message(this, Prompt::Warning, tytul, QString::fromUtf8(brakArtykulow), Prompt::Ok);
        return false;
    }
    bool rodzaj = false;
    for (QCheckBox *c : cbDok)
        rodzaj = rodzaj || c->isChecked();
    if (!rodzaj) {
        prompt().message(this, Prompt::Warning, tytul, QStringLiteral("Nie wybrano dokumentów!"), Prompt::Ok);
        return false;
    }
    return true;
}

// Rebuilds m_p from scratch, so nothing from an earlier print remains. The articles are copied, so
// m_p keeps the set as it was at this call even if the choice changes later.
void TRozchWgArtykulow::wypelnij()
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    for (int i = 0; i < RozchArtDokumentow; ++i)
        m_p.typDok[size_t(i)] = cbDok[i]->isChecked();
    m_p.vtTowary = m_towary;
    m_p.RapSzczegolowy = cbRapSzczegolowy->isChecked();
    m_p.PrzedzialDat = rgGrupowanieDat->checkedId();
}

void TRozchWgArtykulow::Drukuj()
{
    if (!sprawdz("Nie wybrano artykułów!"))
        return;
    // Set before the base's action, because GetPrnSource reports whatever m_wzorzec holds when it
    // is asked. An earlier CSV export leaves the CSV template there.
    m_wzorzec = kRozchWgArt;
    acDrukExecute();
}

void TRozchWgArtykulow::NaEkran()
{
    if (!sprawdz("Nie wybrano artykułów!"))
        return;
    m_wzorzec = kRozchWgArt;
    acDrukNaEkranExecute();
}

void TRozchWgArtykulow::DoCSV()
{
    if (!sprawdz("Nie wybrano pozycji!"))
        return;
    TRegAccess *g = GlobalRegAccess();
    const QString domyslny = QStringLiteral("C:\\Vask\\tmp");
    // The configured folder is a Windows path, as is the default, so both go through the mapping.
    // Without a registry object the default is used.
    const QString folder = platform::mapWindowsPath(
        g ? g->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), domyslny) : domyslny);
    // The proposed name joins both days, for example Zest01-03-2024_31-03-2024. It has no
    // extension; that is added later.
    const QString nazwa = QStringLiteral("Zest") + DataOd().toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('_')
                          + DataDo().toString(QStringLiteral("dd-MM-yyyy"));
    QString plik = ZapiszJako ? ZapiszJako(folder, nazwa) : QString();
    // A cancelled dialog ends here, before FileOut and m_wzorzec are touched.
    if (plik.isEmpty())
        return;
    // Covers a replaced ZapiszJako too, which need not add a suffix. "raport" becomes
    // "raport.csv", while "raport.txt" is kept as chosen.
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QStringLiteral(".csv");
    FileOut = plik;
    m_wzorzec = kRozchWgArtCSV;
    acDrukCSVExecute();
}

bool TRozchWgArtykulow::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    wypelnij();
    // The address of a member is handed out, so it stays valid after the return for as long as the
    // dialog lives. The next call overwrites the same structure.
    aPrnSource = &m_p;
    aPrnTemplateID = m_wzorzec;
    return true;
}

void RegisterRozchWgArtOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRozchWgArt"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        auto *d = new TRozchWgArtykulow(db::TAppDBTools::session({}), call.host.mainWindow());
        // Modality is set before the window is shown, since Qt does not apply a change to a window
        // that is already visible.
        d->setWindowModality(Qt::ApplicationModal);
        call.host.showWindow(d, call.action, false);
    });
}

} // namespace vask::reports
