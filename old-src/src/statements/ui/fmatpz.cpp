/*
 * Builds the options window of a goods receipt statement and turns its choices into a report on
 * screen or on the printer. The constructor lays out the controls, fills the period and the
 * supplier list, and hides what the station settings do not use. On a print command Drukuj takes a
 * snapshot through Wybory, has SprawdzWyboryMatPZ check it, converts it with ZbierzOpcjeMatPZ and
 * hands the result to Ctrl. OtworzDialog has to set Ctrl after creating the window, because Drukuj
 * produces nothing without it.
 */
#include "statements/ui/fmatpz.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "statements/ui/kontrolkizestawien.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace vask::statements {

namespace {

// Looks a caption up under dlgMatPZ and falls back to the built-in text when there is no language
// manager. The defaults are decoded as UTF-8 because they carry Polish letters; the keys are plain
// ASCII, so Latin-1 is enough for them.
QString N(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QStringLiteral("dlgMatPZ"), QString::fromLatin1(klucz), d) : d;
}

// Fills one period group and gives both editors back through the pointer references, so the same
// code serves the start and the end. The time editor shows seconds, which Wybory carries into the
// period bounds.
void okres(QGroupBox *g, const TMainTexts &t, QDateEdit *&data, QTimeEdit *&czas)
{
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QGridLayout(g);
    l->addWidget(new QLabel(t.sData, g), 0, 0);
    l->addWidget(new QLabel(t.sCzas, g), 0, 1);
    l->addWidget(data, 1, 0);
    l->addWidget(czas, 1, 1);
}

// Boxes appear in the order of the calls, since each one is appended to the layout.
QCheckBox *pole(QGroupBox *g, QVBoxLayout *l, const QString &tekst, bool zaznaczone)
{
    auto *c = new QCheckBox(tekst, g);
    c->setChecked(zaznaczone);
    l->addWidget(c);
    return c;
}

// The button group makes the choice exclusive but leaves every button unchecked. The caller has to
// check one, as the constructor does after each pair.
QRadioButton *pozycja(QGroupBox *g, QButtonGroup *grupa, QVBoxLayout *l, const QString &tekst)
{
    auto *r = new QRadioButton(tekst, g);
    grupa->addButton(r);
    l->addWidget(r);
    return r;
}

} // namespace

TFMatPZ::TFMatPZ(QSqlDatabase db, QWidget *parent) : QWidget(parent), m_db(std::move(db))
{
    // Closing the window deletes it, so it must be created with new, and a pointer to it is dead
    // once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(N("sMatPZCap", "Materiałowe zestawienie PZ PN MM+"));
    const TMainTexts t = MainTexts();

    gbOd = new QGroupBox(N("sMatPZGrBoxOd", "&Od"), this);
    okres(gbOd, t, deDataOd, teCzasOd);
    gbDo = new QGroupBox(N("sMatPZGrBoxDo", "&Do"), this);
    okres(gbDo, t, deDataDo, teCzasDo);

    gbTypPozTow = new QGroupBox(N("sMatPZGrBoxCapTypPozTow", "&Pozycje towarowe"), this);
    {
        auto *l = new QVBoxLayout(gbTypPozTow);
        cbPaliwo = pole(gbTypPozTow, l, N("sMatPZcbPaliwo", "Paliwo"), true);
        cbArtykul = pole(gbTypPozTow, l, N("sMatPZcbArtykuly", "Artykuły"), true);
        cbPPN = pole(gbTypPozTow, l, N("sMatPZcbInne", "PPN"), true);
        cbOpakowania = pole(gbTypPozTow, l, N("sMatPZcbOpakowania", "Opakowania"), true);
        l->addStretch();
    }

    rgTypRap = new QGroupBox(N("sMatPZRadioGrTypRap", "Zesta&wienie dla"), this);
    {
        auto *l = new QVBoxLayout(rgTypRap);
        auto *g = new QButtonGroup(rgTypRap);
        rbKierownik = pozycja(rgTypRap, g, l, N("sMatPZRadioGrItemKierownik", "kierownika"));
        rbKsiegowa = pozycja(rgTypRap, g, l, N("sMatPZRadioGrItemKsiegowa", "księgowej"));
        rbKierownik->setChecked(true);
        cbTylkoIlosci = new QCheckBox(QStringLiteral("bez cen zakupu"), rgTypRap);
        l->addWidget(cbTylkoIlosci);
        l->addStretch();
    }

    gbUwzglednij = new QGroupBox(N("sMatPZGrBoxUwzglednij", "Uwzglednij"), this);
    {
        auto *l = new QVBoxLayout(gbUwzglednij);
        cbPZ = pole(gbUwzglednij, l, N("sMatPZCheckBoxPZ", "PZ"), true);
        cbKorektyCeny = pole(gbUwzglednij, l, N("sMatPZCheckBoxPZKorektyCeny", "PZK - korekty ceny"), false);
        cbKorektyIlosci = pole(gbUwzglednij, l, N("sMatPZCheckBoxPZKorektyilosci", "PZK - korekty ilosci"), false);
        cbPNKorRozch = pole(gbUwzglednij, l, N("sMatPZCheckBoxPNKorektyRozch", "PN - korekty rozch."), false);
        cbPNInw = pole(gbUwzglednij, l, N("sMatPZCheckBoxPNKorektyInwent", "PN - korekty inwent."), false);
        cbMM = pole(gbUwzglednij, l, N("sMatPZCheckBoxMM", "MM+"), false);
        cbTowaryZlozone = pole(gbUwzglednij, l, N("sMatPZCheckBoxTowaryZlozone", "Produkcja tow. złoż."), false);
    }

    rgDostawca = new QGroupBox(N("sMatPZRadioGrDostawca", "Ze&stawienie dla"), this);
    {
        auto *l = new QVBoxLayout(rgDostawca);
        auto *g = new QButtonGroup(rgDostawca);
        rbWszyscy = pozycja(rgDostawca, g, l, N("sMatPZRadioGrItemWszyscy", "wszystkich dostawców"));
        rbWybrany = pozycja(rgDostawca, g, l, N("sMatPZRadioGrItemWybrany", "wybranego dostawcy"));
        rbWszyscy->setChecked(true);
        lKontrah = new QLabel(N("sMatPZRadioGrKontrah", "&Nazwa skrócona kontrahenta"), rgDostawca);
        lcbKontrah = new TDBLookupComboVelox(rgDostawca);
        lKontrah->setBuddy(lcbKontrah);
        l->addWidget(lKontrah);
        l->addWidget(lcbKontrah);
    }

    lCorrDict = new QLabel(QStringLiteral("Kategoria korekty dla PN"), this);
    lcbCorrDict = new TDBCheckedComboBox(this);
    lcbCorrDict->setEmptyText(QStringLiteral("WSZYSTKIE KATEGORIE"));
    lcbCorrDict->setMaxVisibleItems(15);
    // The width follows the text shown when nothing is checked, measured in the current font, plus
    // 100 pixels, so that text is not cut off.
    lcbCorrDict->setMinimumWidth(lcbCorrDict->fontMetrics().horizontalAdvance(lcbCorrDict->EmptyText()) + 100);

    acAutodata = AkcjaZestawienia(this, t.sAutodata,
                                  QStringLiteral("Ustawienie okresu raportu \nna podstawie raportów dobowych"));
    acNaEkran = AkcjaZestawienia(this, t.sDrukujNaEkran);
    acDrukuj = AkcjaZestawienia(this, t.sDrukuj);
    acDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    bAutodata = PrzyciskZestawienia(this, acAutodata);
    bNaEkran = PrzyciskZestawienia(this, acNaEkran);
    bDrukuj = PrzyciskZestawienia(this, acDrukuj);
    bZamknij = new QPushButton(t.sZamknij, this);

    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    auto *srodek = new QGridLayout;
    srodek->addWidget(gbTypPozTow, 0, 0);
    // Spans rows 0 and 1 beside the goods and report type groups; the supplier group then takes
    // both columns of row 2.
    srodek->addWidget(gbUwzglednij, 0, 1, 2, 1);
    srodek->addWidget(rgTypRap, 1, 0);
    srodek->addWidget(rgDostawca, 2, 0, 1, 2);
    auto *kategorie = new QHBoxLayout;
    kategorie->addWidget(lCorrDict);
    kategorie->addWidget(lcbCorrDict, 1);
    auto *przyciski = PrzyciskiZestawienia(bAutodata, {bNaEkran, bDrukuj, bZamknij});
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(okresy);
    glowny->addLayout(srodek);
    glowny->addLayout(kategorie);
    glowny->addLayout(przyciski);

    connect(acNaEkran, &QAction::triggered, this, [this] { Drukuj(false); });
    connect(acDrukuj, &QAction::triggered, this, [this] { Drukuj(true); });
    connect(acAutodata, &QAction::triggered, this, &TFMatPZ::autodata);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // The buttons of a pair are exclusive, so a change in either direction toggles the one
    // listened to here. The defaults were checked before these connections and ran no handler,
    // hence the direct calls to both view methods at the end of the constructor.
    connect(rbKierownik, &QRadioButton::toggled, this, [this] { widokUkladu(); });
    connect(rbWszyscy, &QRadioButton::toggled, this, [this] { widokDostawcy(); });

    // The correction categories, when the station keeps them.
    bool opakowania = false, surowce = false;
    // Without settings access the three flags stay false, and the category list, the packaging box
    // and the composite goods box are all hidden.
    if (TRegAccess *g = GlobalRegAccess()) {
        KorektySlowniki = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
        opakowania = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania"), false);
        surowce = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"), false);
    }
    oqCorrDict = new TVxlQuery(this);
    oqCorrDict->setSession(m_db);
    oqCorrDict->setSQL(QStringLiteral("select Id, Name from corr_dict where active = 1"));
    oqCorrDict->setOrderBy(QStringLiteral("Name"), QStringLiteral("Id"));
    lcbCorrDict->setDataSource(oqCorrDict);
    lcbCorrDict->setDataFieldName(QStringLiteral("Id"));
    lcbCorrDict->setDisplayFieldName(QStringLiteral("Name"));
    // The query is set up in either case, but this constructor loads the categories only when the
    // flag is on.
    if (KorektySlowniki)
        lcbCorrDict->RefreshData();
    // The box's own hint becomes the checked names once one is checked.
    const QString podpowiedz = QStringLiteral("Kategorie korekt jeśli nie wybrano to wszystkie");
    lCorrDict->setToolTip(podpowiedz);
    lcbCorrDict->setToolTip(podpowiedz);
    lCorrDict->setVisible(KorektySlowniki);
    lcbCorrDict->setVisible(KorektySlowniki);

    OkresRaportuZestawienia(deDataOd, teCzasOd, deDataDo, teCzasDo, false);

    // A hidden box keeps its state and still counts.
    cbOpakowania->setVisible(opakowania);
    cbTowaryZlozone->setVisible(surowce);

    qKontrah = new TVxlQuery(this);
    qKontrah->setSession(m_db);
    // Lists contractors whose Rodzaj has bit 1 set: 3 qualifies, 2 does not. A null Rodzaj counts
    // as 0 and is left out.
    qKontrah->setSQL(QStringLiteral("select Id, NazwaSkr from Kontrahent where VXL_BIT_AND(coalesce(Rodzaj, 0), 1) <> 0"));
    qKontrah->setOrderBy(QStringLiteral("NazwaSkr"), QStringLiteral("Id"));
    // Throwing here abandons the half-built window: its children and memory are released, and
    // OtworzDialog is left before it records or hands over a dialog.
    if (!qKontrah->Open())
        throw std::runtime_error("Nie można odczytać listy dostawców.");
    lcbKontrah->setLookup(qKontrah, QStringLiteral("ID"), QStringLiteral("NAZWASKR"));
    // The list's current row is its first until the user picks another.
    if (lcbKontrah->count() > 0)
        lcbKontrah->setCurrentIndex(0);
    widokDostawcy();
    widokUkladu();
}

TFMatPZ::~TFMatPZ() = default;

void TFMatPZ::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    widokUkladu();
}

// The box without purchase prices is offered for the manager's layout only. Hiding does not untick
// it, so after a switch to the accountant's layout Wybory still reports the tick.
void TFMatPZ::widokUkladu()
{
    cbTylkoIlosci->setVisible(rbKierownik->isChecked());
}

void TFMatPZ::widokDostawcy()
{
    const bool wybrany = rbWybrany->isChecked();
    lKontrah->setVisible(wybrany);
    lcbKontrah->setVisible(wybrany);
}

// The constructor calls the same helper with false as the last argument; the user's command passes
// true.
void TFMatPZ::autodata()
{
    OkresRaportuZestawienia(deDataOd, teCzasOd, deDataDo, teCzasDo, true);
}

// Takes a snapshot of the controls, hidden ones included, without checking anything. Judging the
// combination is left to SprawdzWyboryMatPZ.
TWyboryMatPZ TFMatPZ::Wybory() const
{
    TWyboryMatPZ w;
    w.Od = QDateTime(deDataOd->date(), teCzasOd->time());
    w.Do = QDateTime(deDataDo->date(), teCzasDo->time());
    w.Paliwo = cbPaliwo->isChecked();
    w.Artykul = cbArtykul->isChecked();
    w.PPN = cbPPN->isChecked();
    w.Opakowania = cbOpakowania->isChecked();
    // 0 stands for the manager's layout and 1 for the accountant's.
    w.TypRap = rbKsiegowa->isChecked() ? 1 : 0;
    w.PZ = cbPZ->isChecked();
    w.KorektyCeny = cbKorektyCeny->isChecked();
    w.KorektyIlosci = cbKorektyIlosci->isChecked();
    w.PNKorRozch = cbPNKorRozch->isChecked();
    w.PNInw = cbPNInw->isChecked();
    w.MM = cbMM->isChecked();
    w.TowaryZlozone = cbTowaryZlozone->isChecked();
    w.Dostawca = rbWybrany->isChecked() ? 1 : 0;
    // The key is read whichever supplier button is checked, so the id can be filled while Dostawca
    // is 0; Dostawca tells the two cases apart. A key that is not a number gives 0.
    w.DostawcaID = qint32(lcbKontrah->KeyValue().toInt());
    w.TylkoIlosci = cbTylkoIlosci->isChecked();
    w.KorektySlowniki = KorektySlowniki;
    w.Kategorie = lcbCorrDict->GetCheckedDataItemsStr();
    return w;
}

// Both commands come here: true sends the report to the printer, false to the screen. The choices
// are read once, so the check and the report work on the same values.
void TFMatPZ::Drukuj(bool naDrukarke)
{
    const TWyboryMatPZ w = Wybory();
    const QString ostrzezenie = SprawdzWyboryMatPZ(w);
    // An empty text means the choices passed; otherwise the text is shown and nothing is produced.
    if (!ostrzezenie.isEmpty()) {
        prompt().message(this, Prompt::Warning, MainTexts().sOstrzezenie, ostrzezenie, Prompt::Ok);
        return;
    }
    if (!Ctrl)
        return;
    // The options live on this stack frame and are passed by pointer, so the pointer is valid only
    // until this method returns.
    TPSWMatPZ o = ZbierzOpcjeMatPZ(w);
    // Keeps the user from changing choices or starting a second report while this one runs. Both
    // the normal path and the handler below enable the window again; a new exit added in between
    // must do the same.
    setEnabled(false);
    try {
        if (naDrukarke)
            Ctrl->NaDrukarke(&o);
        else
            Ctrl->NaEkran(&o);
    } catch (const std::exception &e) {
        setEnabled(true);
        // The exception text is decoded as UTF-8, which keeps the Polish letters of messages
        // thrown from literals such as the one in the constructor.
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    setEnabled(true);
}

// ---- the UI object

TUIMatPZ::TUIMatPZ(TModZestawienia &modul, QSqlDatabase db) : TUIZestawienOkna(modul), m_db(std::move(db)) {}

// The window gets no parent here and deletes itself when closed, so m_dialog does not own it.
void TUIMatPZ::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TFMatPZ(m_db);
    // The cast is unchecked: this object may only be paired with a module that really is a
    // TModMatPZ. It must come before the user can print.
    d->SetControl(static_cast<TModMatPZ *>(&Modul()));
    m_dialog = d;
    PrzyjmijDialog(d);
}

} // namespace vask::statements
