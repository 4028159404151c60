/*
 * Lets the user set up the detailed and the summary RW reports, the latter also in a WZ variant,
 * and gives the caller a filled parameter record with a template number. Both constructors add
 * sort boxes to the group built by the shared base, restore the saved choice and then refresh the
 * criterion controls. For printing, GetPrnSource saves the choice, copies the controls into m_p
 * and returns a pointer to that member, so the dialog must outlive any use of the record. The
 * openers at the end tie the two classes to three actions.
 */
#include "reports/stock/ui/frapRWsz.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "db/session/apptools.h"
#include "reports/common/opcjehex.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <type_traits>

namespace vask::reports {

TFRapRWSz::TFRapRWSz(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent)
    : TFKryteriumRW(std::move(db), uzytkownik, QStringLiteral("dRapRWSz"), QStringLiteral("sRapRWSz"),
                    "Szczegółowe zestawienie RW", parent)
{
    setObjectName(QStringLiteral("dRapRWSZ"));
    RegisterRapRWSZ();

    // The cast is unchecked: the base constructor must already have given this group box a
    // QGridLayout.
    auto *sorty = static_cast<QGridLayout *>(gbUporzadkowanie->layout());
    // The position in this list is the sort code that is saved and passed on as Sort1 to Sort4.
    // Inserting or reordering entries changes the meaning of saved choices; for example, index 3
    // now stands for the department name.
    const QStringList pozycje = {Tekst(QStringLiteral("UporzItemChronologicznie"), "chronologicznie"),
                                 Tekst(QStringLiteral("UporzItemKontrahNazwa"), "kontrahent - nazwa"),
                                 Tekst(QStringLiteral("UporzItemKontrahNIP"), "kontrahent - NIP"),
                                 Tekst(QStringLiteral("UporzItemDzialNazwa"), "dział - nazwa"),
                                 Tekst(QStringLiteral("UporzItemDzialNr"), "dział - nr"),
                                 Tekst(QStringLiteral("UporzItemPojazdNrRej"), "pojazd - nr rejestracyjny"),
                                 Tekst(QStringLiteral("UporzItemPojazdNrInw"), "pojazd - nr inwentarzowy"),
                                 Tekst(QStringLiteral("UporzItemKierowcaNrEwid"), "kierowca - nr ewidencyjny"),
                                 Tekst(QStringLiteral("UporzItemKierowcaNazwisko"), "kierowca - nazwisko i imię"),
                                 Tekst(QStringLiteral("UporzItemPojazdMarka"), "marka - nazwa")};
    for (size_t i = 0; i < cbSort.size(); ++i) {
        cbSort[i] = new QComboBox(gbUporzadkowanie);
        cbSort[i]->addItems(pozycje);
        cbSort[i]->setCurrentIndex(0);
        sorty->addWidget(new QLabel(QString::number(i + 1) + QLatin1Char('.'), gbUporzadkowanie), int(i), 0);
        sorty->addWidget(cbSort[i], int(i), 1);
    }

    // acExcel is a second pointer to the base's own action, not a new one, so the new text applies
    // to acDrukXLSX too.
    acExcel = acDrukXLSX;
    acExcel->setText(QStringLiteral("Drukuj do Excel"));
    btnXLSX->setText(acExcel->text());
    btnXLSX->show();

    // The combo boxes must exist and be filled by now, because loading sets their indexes. The
    // method is virtual, but during construction this class's own version runs, even for a derived
    // object.
    WczytajUstawienia();
    SetKrytControls();
}

void TFRapRWSz::WczytajUstawienia()
{
    const QString zapis = CzytajOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWSZ"));
    // With nothing saved, the criterion and the sort boxes stay as the constructors left them.
    if (zapis.isEmpty())
        return;
    const TOpcjeRWSZ o = CzytajOpcjeRWSZ(zapis);
    UstawKryterium(o.Kryterium, o.ID);
    for (size_t i = 0; i < cbSort.size(); ++i)
        cbSort[i]->setCurrentIndex(o.Sorty[i]);
}

void TFRapRWSz::ZapiszUstawienia()
{
    TOpcjeRWSZ o;
    o.Kryterium = KryteriumID();
    // The ID is asked for the criterion just read, so the saved pair belongs together when
    // UstawKryterium gets it back.
    o.ID = WybraneID(o.Kryterium);
    for (size_t i = 0; i < cbSort.size(); ++i)
        o.Sorty[i] = cbSort[i]->currentIndex();
    ZapiszOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWSZ"), ZapiszOpcjeRWSZ(o));
}

bool TFRapRWSz::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // The levels are checked before anything is saved or copied, so a refused combination neither
    // replaces the stored choice nor touches m_p.
    std::array<int, 4> sorty{};
    for (size_t i = 0; i < cbSort.size(); ++i)
        sorty[i] = cbSort[i]->currentIndex();
    if (!RozneSortowaniaRWSZ(sorty)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         Tekst(QStringLiteral("TxtRozneUporzadkowanie"),
                               "Nie możesz wybrać takich samych kryterów sortowania na różnych poziomach !!!"),
                         Prompt::Ok);
        gbUporzadkowanie->setFocus();
        return false;
    }
    ZapiszUstawienia();
    // Starting from an empty record keeps values of an earlier print out of this one.
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    WypelnijKryterium(m_p.Kryterium, m_p.KryteriumData, m_p.KryteriumString);
    m_p.Sort1 = sorty[0];
    m_p.Sort2 = sorty[1];
    m_p.Sort3 = sorty[2];
    m_p.Sort4 = sorty[3];
    aPrnSource = &m_p;
    aPrnTemplateID = kRapRWSZ;
    return true;
}

TFRapRWZb::TFRapRWZb(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent)
    : TFKryteriumRW(std::move(db), uzytkownik, QStringLiteral("dRapRWZb"), QStringLiteral("sRapRWZb"),
                    "Zbiorcze zestawienie RW", parent)
{
    setObjectName(QStringLiteral("dRapRWZb"));
    RegisterRapRWZb();

    auto *sorty = static_cast<QGridLayout *>(gbUporzadkowanie->layout());
    cbSortPojazd = new QComboBox(gbUporzadkowanie);
    cbSortPojazd->addItems({Tekst(QStringLiteral("UporzItemNrRej"), "nr rejestracyjny"),
                            Tekst(QStringLiteral("UporzItemNrInw"), "nr inwentarzowy")});
    cbSortPozTow = new QComboBox(gbUporzadkowanie);
    cbSortPozTow->addItems({Tekst(QStringLiteral("UporzItemPozTowNazwa"), "nazwa"),
                            Tekst(QStringLiteral("UporzItemPozTowIndTow"), "indeks towarowy")});
    sorty->addWidget(new QLabel(Tekst(QStringLiteral("LabSortPojazd"), "Pojazdy"), gbUporzadkowanie), 0, 0);
    sorty->addWidget(cbSortPojazd, 0, 1);
    sorty->addWidget(new QLabel(Tekst(QStringLiteral("LabSortPozTow"), "Pozycje towarowe"), gbUporzadkowanie), 1, 0);
    sorty->addWidget(cbSortPozTow, 1, 1);

    WczytajUstawienia();
    SetKrytControls();
}

void TFRapRWZb::SetDlaWZ(bool on)
{
    m_dlaWZ = on;
    if (!on)
        return;
    // The WZ caption has a key of its own, outside the section's prefix.
    QString cap = QStringLiteral("Zbiorcze zestawienie WZ");
    // Without a language manager the Polish caption is used; with one, the same text goes in as
    // the third argument of the lookup.
    if (TMultiLangManager *m = MultiLangGlobal())
        cap = m->GetConstTxt(QStringLiteral("dRapRWZb"), QStringLiteral("sRapWZZbZuzycie"), cap);
    setWindowTitle(cap);
    JobName = cap;
}

void TFRapRWZb::WczytajUstawienia()
{
    const QString zapis = CzytajOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWZb"));
    if (zapis.isEmpty())
        return;
    // The fields carry no names, so they must be read in the order and with the widths
    // ZapiszUstawienia writes: 4 for the criterion, 8 for the ID, then 2 and 2 for the sort
    // orders.
    TOpcjeHexOdczyt o(zapis);
    const int kryterium = o.Pole(4);
    const qint32 id = o.Pole(8);
    UstawKryterium(kryterium, id);
    // The two reads run left to right, so the vehicle order comes first. Swapping the variables
    // would swap the saved settings.
    const int pojazd = o.Pole(2), towar = o.Pole(2);
    // A stored value other than 1 falls back to the first entry, so an index outside the two-item
    // list is never set.
    cbSortPojazd->setCurrentIndex(pojazd == 1 ? 1 : 0);
    cbSortPozTow->setCurrentIndex(towar == 1 ? 1 : 0);
}

void TFRapRWZb::ZapiszUstawienia()
{
    TOpcjeHexZapis z;
    const int k = KryteriumID();
    // Criterion 0 is written with ID 0, without asking WybraneID for a selection.
    z.Dodaj(quint32(k), 4).Dodaj(k == 0 ? 0u : quint32(WybraneID(k)), 8);
    z.Dodaj(quint32(cbSortPojazd->currentIndex()), 2).Dodaj(quint32(cbSortPozTow->currentIndex()), 2);
    // The RW and WZ variants use the same key, so a choice saved in one is what the other loads
    // next time.
    ZapiszOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWZb"), z.Tekst());
}

bool TFRapRWZb::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    ZapiszUstawienia();
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    WypelnijKryterium(m_p.Kryterium, m_p.KryteriumData, m_p.KryteriumString);
    m_p.Sort1 = cbSortPojazd->currentIndex();
    m_p.Sort2 = cbSortPozTow->currentIndex();
    m_p.WZ = m_dlaWZ;
    m_p.RW = !m_dlaWZ;
    aPrnSource = &m_p;
    // The variant set through SetDlaWZ decides both the template and the pair of opposite flags in
    // the record.
    aPrnTemplateID = m_dlaWZ ? kRapWZZbZuzycie : kRapRWZb;
    return true;
}

namespace {

template <class Okno>
void otworzRW(ActionCall &call, bool dlaWZ)
{
    if (call.host.bringToFront(call.action))
        return;
    auto *f = new Okno(db::TAppDBTools::session({}), UserRegAccess(), call.host.mainWindow());
    // The test has to be made at compile time, because TFRapRWSz has no SetDlaWZ and a plain if
    // would not compile for it. For that class dlaWZ has no effect.
    if constexpr (std::is_same_v<Okno, TFRapRWZb>)
        f->SetDlaWZ(dlaWZ);
    call.host.showWindow(f, call.action, true);
}

} // namespace

void RegisterRapRWSZOpener(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRWSZ"), [](ActionCall &call) { otworzRW<TFRapRWSz>(call, false); });
    openers.Register(QStringLiteral("acRWZb"), [](ActionCall &call) { otworzRW<TFRapRWZb>(call, false); });
    // The WZ variant is the same class under its own action, and that action is what bringToFront
    // and showWindow receive.
    openers.Register(QStringLiteral("acRapWZZbZuzycie"), [](ActionCall &call) { otworzRW<TFRapRWZb>(call, true); });
}

} // namespace vask::reports
