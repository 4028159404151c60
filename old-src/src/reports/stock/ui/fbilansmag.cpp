/*
 * Runs the dialog that picks a period between two daily reports, a goods criterion, an order and
 * goods kinds for the stock balance, then shows it on screen or sends it to a printer. The
 * constructor builds the controls, proposes a period and afterwards lays the user's saved choice
 * over the defaults. ukladKontrolek derives the visible controls and the picked name from the
 * checked criterion, so the setters end by calling it. Wyswietl and Drukuj both pass through
 * Przygotuj, which checks the input, saves the choice and fills the parameters, and they hand
 * their result code to pokazBlad.
 */
#include "reports/stock/ui/fbilansmag.h"

#include "core/log/stacktrace.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "discounts/groups/ui/fgrupy.h"
#include "goods/dictionaries/ui/fdzialy.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "print/printers.h"
#include "print/printpaths.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "reports/common/opcjehex.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

QString bmTekst(const char *key, const char *def)
{
    const QString d = QString::fromUtf8(def);
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dBilansMag"), QString::fromLatin1(key), d);
    return d;
}

// The statement must take :id and return a column called nazwa. An id that finds no row gives an
// empty text.
QString bmNazwa(const QSqlDatabase &db, const char *sql, qint32 id)
{
    db::SqlQuery q(db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

TVxlQuery *bmListaRaportow(QObject *parent, const QSqlDatabase &db)
{
    auto *q = new TVxlQuery(parent);
    q->setSession(db);
    // A null numer is replaced first because joining text with a null would, in standard SQL, make
    // the whole description null.
    q->setSQL(QStringLiteral("select id, datado, numer,"
                             " to_char(datado, 'YYYY.MM.DD HH24:MI') || '   ' || coalesce(numer, '') as opis"
                             " from naglrapd5"));
    q->setOrderBy(QStringLiteral("datado"), QStringLiteral("id"), Qt::DescendingOrder);
    q->Open();
    return q;
}

} // namespace

TFBilansMag::TFBilansMag(QSqlDatabase db, TRegAccess *uzytkownik, const Clock &zegar, bool surowce, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_uzytkownik(uzytkownik), m_surowce(surowce)
{
    setObjectName(QStringLiteral("dBilansMag"));
    setWindowTitle(bmTekst("sBilMagCap", "Okresowe zestawienie sprzedaży i zakupów"));
    // Closing deletes the dialog, which in turn lets the destructor remove the preview file; the
    // object must therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterBilansMag();

    m_quOd = bmListaRaportow(this, m_db);
    m_quDo = bmListaRaportow(this, m_db);
    lcOd = new TDBLookupComboVelox(this);
    lcOd->setObjectName(QStringLiteral("lcOd"));
    lcDo = new TDBLookupComboVelox(this);
    lcDo->setObjectName(QStringLiteral("lcDo"));
    lcOd->setLookup(m_quOd, QStringLiteral("id"), QStringLiteral("opis"));
    lcDo->setLookup(m_quDo, QStringLiteral("id"), QStringLiteral("opis"));
    for (TDBLookupComboVelox *c : {lcOd, lcDo})
        c->setMinimumContentsLength(30);
    auto *lOd = new QLabel(bmTekst("sBilMagLabOd", "&Od"), this);
    lOd->setBuddy(lcOd);
    auto *lDo = new QLabel(bmTekst("sBilMagLabDo", "Do"), this);
    lDo->setBuddy(lcDo);
    auto *okres = new QGridLayout;
    okres->addWidget(lOd, 0, 0);
    okres->addWidget(lcOd, 0, 1);
    okres->addWidget(lDo, 1, 0);
    okres->addWidget(lcDo, 1, 1);

    auto *gbPozTow = new QGroupBox(bmTekst("sBilMagRadioGrPozTow", "&Pozycje towarowe"), this);
    rgPozTow = new QButtonGroup(gbPozTow);
    auto *vp = new QVBoxLayout(gbPozTow);
    const std::pair<const char *, const char *> rodzaje[] = {
        {"sBilMagLabRadioGrItemWszystkieWgNazwy", "wszystkie wg nazwy"},
        {"sBilMagLabRadioGrItemWszystkieWgIndTow", "wszystkie wg indeksu tow."},
        {"sBilMagLabRadioGrItemWszystkieWgGrup", "wszystkie wg grup"},
        {"sBilMagLabRadioGrItemWybranyDzial", "wybrany dzial"},
        {"sBilMagLabRadioGrItemWybranaGrupa", "wybrana grupa"},
        {"sBilMagLabRadioGrItemWybranyTyp", "wybrany typ"},
        {"sBilMagLabRadioGrItemWybranaPozTow", "wybrana pozycja towarowa"}};
    // Button ids run from 1 in the order of the array and serve as the criterion numbers tested
    // elsewhere: the fourth entry, one department, is criterion 4. Moving an entry changes what a
    // saved choice means.
    int nr = 1;
    for (const auto &[klucz, tekst] : rodzaje) {
        auto *b = new QRadioButton(bmTekst(klucz, tekst), gbPozTow);
        rgPozTow->addButton(b, nr++);
        vp->addWidget(b);
    }

    gbPorzadek = new QGroupBox(bmTekst("sBilMagRadioGrPorzadek", "Porządek wew&n."), this);
    rgPorzadek = new QButtonGroup(gbPorzadek);
    auto *vo = new QVBoxLayout(gbPorzadek);
    const std::pair<const char *, const char *> porzadki[] = {{"sBilMagRadioGrItemWgNazwy", "wg nazwy"},
                                                              {"sBilMagRadioGrItemWgIndTow", "wg ind tow"}};
    nr = 0;
    for (const auto &[klucz, tekst] : porzadki) {
        auto *b = new QRadioButton(bmTekst(klucz, tekst), gbPorzadek);
        rgPorzadek->addButton(b, nr++);
        vo->addWidget(b);
    }
    rgPorzadek->button(0)->setChecked(true);
    vo->addStretch(1);

    gbTypy = new QGroupBox(bmTekst("sBilMagGrBoxTypyPozTow", "&Typy pozycji towarowych"), this);
    cbPaliwo = new QCheckBox(bmTekst("sBilMagCheckBoxPaliwo", "Paliwo"), gbTypy);
    cbArtykul = new QCheckBox(bmTekst("sBilMagCheckBoxArtykul", "Artykuł"), gbTypy);
    cbPPN = new QCheckBox(bmTekst("sBilMagCheckBoxPPN", "PPN"), gbTypy);
    cbSurowce = new QCheckBox(QStringLiteral("Surowce"), gbTypy);
    cbZlozone = new QCheckBox(QStringLiteral("Tow. złożone"), gbTypy);
    auto *vt = new QVBoxLayout(gbTypy);
    for (QCheckBox *c : {cbPaliwo, cbArtykul, cbPPN, cbSurowce, cbZlozone})
        vt->addWidget(c);
    for (QCheckBox *c : {cbPaliwo, cbArtykul, cbPPN})
        c->setChecked(true);
    // Stays hidden and unticked, also after a saved choice is restored, so the user has no way to
    // add its bit to the kinds.
    cbSurowce->hide();
    vt->addStretch(1);

    auto *srodek = new QHBoxLayout;
    srodek->addWidget(gbPozTow);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(gbPorzadek);
    prawa->addWidget(gbTypy);
    prawa->addStretch(1);
    srodek->addLayout(prawa);

    lWybor = new QLabel(this);
    eWybor = new QLineEdit(this);
    eWybor->setReadOnly(true);
    eWybor->setMinimumWidth(260);
    lWybor->setBuddy(eWybor);
    bWybor = new QPushButton(QStringLiteral("..."), this);
    bWybor->setObjectName(QStringLiteral("bWybor"));
    bWybor->setMaximumWidth(36);
    auto *hw = new QHBoxLayout;
    hw->addWidget(lWybor);
    hw->addWidget(eWybor, 1);
    hw->addWidget(bWybor);

    bWyswietl = new QPushButton(QStringLiteral("Wyświetl"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bWyswietl);
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bZamknij);

    auto *v = new QVBoxLayout(this);
    v->addLayout(okres);
    v->addLayout(srodek);
    v->addLayout(hw);
    v->addLayout(przyciski);

    WybierzDzialu = [this](qint32) { return goods::WybierzDzial(m_db, false, this); };
    WybierzGrupy = [this](qint32 biezaca) {
        // grupa goes in as the current group and may be overwritten by the dialog, so it counts
        // only when the result is 1; otherwise 0 reports that nothing was chosen.
        qint32 dzial = 0, grupa = biezaca;
        return discounts::TfGrupy::SelectGrupa(m_db, false, dzial, grupa, this) == 1 ? grupa : 0;
    };
    WybierzPozycji = [this](qint32 biezaca) {
        goods::TfWybPozTow w(m_db, this);
        w.SetPaliwaVisible(true);
        w.SetPPNVisible(true);
        w.SetUslugiVisible(false);
        w.SetAllowPozTowStanGlobZero(true);
        if (biezaca > 0)
            w.SetPozTowID(biezaca);
        return w.exec() == QDialog::Accepted ? w.GetPozTowID() : 0;
    };

    // The default period: the reports ending in the previous month, by the
    // smallest and the greatest id.
    const QDate dzis = zegar.now().date();
    const QDate biezacy(dzis.year(), dzis.month(), 1);
    // Opened in March, the bounds are midnight at the start of 31 January and of 1 March, so the
    // range reaches one day further back than February.
    const QDate poprzedni = biezacy.addMonths(-1);
    db::SqlQuery q(m_db, QStringLiteral("select min(id) as odid, max(id) as doid from naglrapd5"
                                        " where datado between :pOd and :pDo"));
    q.bind(QStringLiteral(":pOd"), QDateTime(poprzedni.addDays(-1), QTime(0, 0)))
        .bind(QStringLiteral(":pDo"), QDateTime(biezacy, QTime(0, 0)))
        .run();
    // min and max return a row even when no report matches, with nulls in it; the null test then
    // leaves both combos without a proposed report.
    if (q.next() && !q.isNull(QStringLiteral("odid"))) {
        lcOd->setKeyValue(q.integer(QStringLiteral("odid")));
        lcDo->setKeyValue(q.integer(QStringLiteral("doid")));
    }
    SetKryteriumID(1);
    cbZlozone->setVisible(m_surowce);

    const QString zapisany = CzytajOpcjeRaportu(m_uzytkownik, QStringLiteral("BilMag"));
    if (!zapisany.isEmpty()) {
        const TWyborBilMag w = CzytajWyborBilMag(zapisany);
        // button() gives null for an order number that does not exist, in which case the order by
        // name set earlier stays.
        if (QAbstractButton *b = rgPorzadek->button(w.Porzadek))
            b->setChecked(true);
        cbPaliwo->setChecked(w.Typy & BilMagPaliwo);
        cbArtykul->setChecked(w.Typy & BilMagArtykul);
        cbPPN->setChecked(w.Typy & BilMagPPN);
        cbSurowce->setChecked(false);
        cbZlozone->setChecked(w.Typy & BilMagZlozone);
        // The criterion comes last: while it is still 1, the id setters refresh the controls
        // without looking up names, and at most one lookup is made at the end.
        SetDzialID(w.DzialID);
        SetGrupaID(w.GrupaID);
        SetPozTowID(w.PozTowID);
        SetKryteriumID(w.Kryterium);
    }

    // idClicked follows the user's clicks and not setChecked, which is why SetKryteriumID
    // refreshes the controls itself.
    connect(rgPozTow, &QButtonGroup::idClicked, this, [this] { ukladKontrolek(); });
    connect(bWybor, &QPushButton::clicked, this, &TFBilansMag::wybierz);
    connect(bWyswietl, &QPushButton::clicked, this, &TFBilansMag::Wyswietl);
    connect(bDrukuj, &QPushButton::clicked, this, &TFBilansMag::Drukuj);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

TFBilansMag::~TFBilansMag()
{
    if (!m_plik.isEmpty())
        QFile::remove(m_plik);
}

void TFBilansMag::SetDzialID(qint32 id)
{
    m_dzialID = id;
    ukladKontrolek();
}

void TFBilansMag::SetGrupaID(qint32 id)
{
    m_grupaID = id;
    ukladKontrolek();
}

void TFBilansMag::SetPozTowID(qint32 id)
{
    m_pozTowID = id;
    ukladKontrolek();
}

// checkedId is -1 when no button is checked; falling back to 1 keeps the result within 1 to 7.
qint32 TFBilansMag::KryteriumID() const { return rgPozTow->checkedId() > 0 ? rgPozTow->checkedId() : 1; }

void TFBilansMag::SetKryteriumID(qint32 kind)
{
    // A number outside 1 to 7, which a saved choice could hold, is taken as 1.
    if (QAbstractButton *b = rgPozTow->button(kind >= 1 && kind <= 7 ? kind : 1))
        b->setChecked(true);
    ukladKontrolek();
}

// Lays out the dialog for the checked criterion. For 5, one group, the order box and the picking
// row show; for 6 the order and kinds boxes; for 7 the picking row alone. The name is read from
// the database anew on each call, so a changed id needs no other update than this.
void TFBilansMag::ukladKontrolek()
{
    const qint32 k = KryteriumID();
    gbPorzadek->setVisible(k >= 3 && k <= 6);
    gbTypy->setVisible(k == 6);
    const bool wybor = k == 4 || k == 5 || k == 7;
    for (QWidget *w : {static_cast<QWidget *>(lWybor), static_cast<QWidget *>(eWybor), static_cast<QWidget *>(bWybor)})
        w->setVisible(wybor);
    if (k == 4) {
        lWybor->setText(bmTekst("sBilMagLabWybierzDzial", "&Wybierz dział"));
        eWybor->setText(bmNazwa(m_db, "select nazwa from dzialypoztow where id = :id", m_dzialID));
    } else if (k == 5) {
        lWybor->setText(bmTekst("sBilMagLabWybierzGrupe", "&Wybierz grupę"));
        eWybor->setText(bmNazwa(m_db, "select nazwa || ' ' || coalesce(nr, '') as nazwa from grupypoztow where id = :id",
                                m_grupaID));
    } else if (k == 7) {
        lWybor->setText(bmTekst("sBilMagLabWybierzPozTow", "&Wybierz pozycję towarową"));
        eWybor->setText(
            bmNazwa(m_db, "select nazwa || ' ' || coalesce(indtow, '') as nazwa from poztow where id = :id", m_pozTowID));
    } else {
        eWybor->clear();
    }
}

// Opens the picker that fits the criterion. A result of 0 means nothing was chosen and keeps the
// present id; picking the same goods item again still refreshes its name, unlike a department or
// group.
void TFBilansMag::wybierz()
{
    const qint32 k = KryteriumID();
    if (k == 4 && WybierzDzialu) {
        const qint32 id = WybierzDzialu(m_dzialID);
        if (id != 0 && id != m_dzialID)
            SetDzialID(id);
    } else if (k == 5 && WybierzGrupy) {
        const qint32 id = WybierzGrupy(m_grupaID);
        if (id != 0 && id != m_grupaID)
            SetGrupaID(id);
    } else if (k == 7 && WybierzPozycji) {
        const qint32 id = WybierzPozycji(m_pozTowID);
        if (id != 0)
            SetPozTowID(id);
    }
}

// Joins the ticked boxes into one number by their flags. The result 0 means nothing is ticked,
// which Przygotuj turns down for criterion 6.
qint32 TFBilansMag::typy() const
{
    return (cbPaliwo->isChecked() ? BilMagPaliwo : 0) | (cbArtykul->isChecked() ? BilMagArtykul : 0)
           | (cbPPN->isChecked() ? BilMagPPN : 0) | (cbSurowce->isChecked() ? BilMagSurowce : 0)
           | (cbZlozone->isChecked() ? BilMagZlozone : 0);
}

// Collects the choice for saving, with the department, group and goods ids together whatever the
// criterion, so that a pick made under one criterion is still there when the user returns to it
// later.
TWyborBilMag TFBilansMag::wybor() const
{
    TWyborBilMag w;
    w.Kryterium = KryteriumID();
    w.Porzadek = rgPorzadek->checkedId() > 0 ? rgPorzadek->checkedId() : 0;
    w.Typy = typy();
    w.DzialID = m_dzialID;
    w.GrupaID = m_grupaID;
    w.PozTowID = m_pozTowID;
    return w;
}

// Checks the input and fills p. On a failed check it shows a message, moves the focus to the
// control concerned and returns false, with p unchanged and the choice not saved.
bool TFBilansMag::Przygotuj(TPTSBilansMag &p)
{
    auto blad = [this](const QString &tekst, QWidget *fokus) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
        fokus->setFocus();
        return false;
    };
    const QVariant od = lcOd->KeyValue(), do_ = lcDo->KeyValue();
    QDateTime dataOd, dataDo;
    // The period is compared by the dates read for the two reports and not by their ids. A combo
    // without a value goes in as id 0.
    TdmBilansMag(m_db).Okres(od.toInt(), do_.toInt(), dataOd, dataDo);
    const qint32 k = KryteriumID();
    if (dataOd > dataDo)
        return blad(bmTekst("sBilMagTxtBlednyOkresCzasu", "Błędny okres czasu !"), lcOd);
    if (k == 4 && m_dzialID == 0)
        return blad(bmTekst("sBilMagTxtNieWybranoDzialu", "Nie wybrano działu !"), bWybor);
    if (k == 5 && m_grupaID == 0)
        return blad(bmTekst("sBilMagTxtNieWybranoGrupy", "Nie wybrano grupy !"), bWybor);
    if (k == 7 && m_pozTowID == 0)
        return blad(bmTekst("sBilMagTxtNieWybranoPozTow", "Nie wybrano pozycji towarowej !"), bWybor);
    if (k == 6 && typy() == 0)
        return blad(bmTekst("sBilMagTxtNieWybranoPozTow", "Nie wybrano pozycji towarowej !"), gbTypy);
    // Saved after the last check, so a rejected choice does not replace the previous one.
    ZapiszOpcjeRaportu(m_uzytkownik, QStringLiteral("BilMag"), ZapiszWyborBilMag(wybor()));
    p = {};
    p.D5OdID = od.toInt();
    p.D5DoID = do_.toInt();
    p.KryteriumID = k;
    p.Porzadek = rgPorzadek->checkedId() > 0 ? rgPorzadek->checkedId() : 0;
    // One number whose meaning depends on the criterion: with group 12 and department 3 both
    // picked, criterion 5 passes 12 and 4 passes 3; 6 passes the kind flags, and 1 to 3 pass 0.
    p.Wybor = k == 4 ? m_dzialID : k == 5 ? m_grupaID : k == 7 ? m_pozTowID : k == 6 ? typy() : 0;
    return true;
}

void TFBilansMag::pokazBlad(int wynik)
{
    if (wynik == 0)
        return;
    prompt().message(this, Prompt::Critical, bmTekst("sBilMagTxtBilansMagazynowy", "Bilans magazynowy"),
                     bmTekst("sBilMagTxtBladWydruku", "Podczas wydruku wystąpił następujący błąd:") + QLatin1Char('\n')
                         + TekstBleduBilMag(wynik),
                     Prompt::Ok);
}

void TFBilansMag::Wyswietl()
{
    TPTSBilansMag p;
    if (!Przygotuj(p))
        return;
    TTemplatePrinter *drukarka = TemplatePrinter();
    // The file name is made once per dialog and used again for later previews, so the destructor
    // has a single file to remove.
    if (m_plik.isEmpty())
        m_plik = UniqueFileName(QStringLiteral(".PRT"));
    int wynik = -2;
    // A standard exception is logged and turned into code -5, so the user gets the usual message
    // and it does not escape into the Qt event loop.
    try {
        wynik = drukarka ? drukarka->PrintToFile(kBilansMag, &p, m_plik, QString()) : -2;
    } catch (const std::exception &e) {
        TStackTrace::LogException(this, QStringLiteral("TFBilansMag"), QStringLiteral("Wyswietl"), &e);
        wynik = -5;
    }
    if (wynik == 0)
        ShowTxtPrnPreview(QStringLiteral("BilMag"), m_plik);
    pokazBlad(wynik);
}

void TFBilansMag::Drukuj()
{
    TPTSBilansMag p;
    if (!Przygotuj(p))
        return;
    TTemplatePrinter *drukarka = TemplatePrinter();
    const QString nazwa = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    pokazBlad(drukarka ? drukarka->DoWinPrint(kBilansMag, &p, 1, nazwa, QStringLiteral("BilMag")) : -2);
}

void RegisterBilansMagOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acBilMag"), [](ActionCall &call) {
        // A window already open for this action is brought to the front, and no second dialog is
        // made.
        if (call.host.bringToFront(call.action))
            return;
        // Nothing here keeps the pointer for deletion: the dialog deletes itself on closing, or
        // goes with the main window as its parent.
        auto *d = new TFBilansMag(db::TAppDBTools::session({}), UserRegAccess(), systemClock(), StationVars().Surowce,
                                  call.host.mainWindow());
        call.host.showWindow(d, call.action, true);
    });
}

} // namespace vask::reports
