/*
 * Builds the fuel delivery window and the view object through which the delivery module opens it
 * and shows its messages and dialogs. The window keeps no delivery data of its own: its buttons
 * read the selected grid row, call the bound module, and Odswiez then rebuilds the grids and
 * totals from what the module holds. Only the tank list is loaded here by SQL and kept beside its
 * grid. SetControl has to run before the actions do anything, since they return at once without a
 * module. Saving gathers the typed header into one record, hands it to the module and closes the
 * window if the module agrees. Two process-wide functions, one for probe deliveries and one for
 * making the SENT client, are plugged in from outside.
 */
#include "fuel/ui/fdostpal.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "fuel/sentlog.h"
#include "fuel/ui/fdostpaledpoz.h"
#include "fuel/ui/fwybierzsent.h"
#include "fuel/ui/fpztyp.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");
// Tank quantities are held in hundredths, so 100 stands for one whole unit; a smaller maximum is
// treated as no capacity when the level is worked out.
const Currency kSto = Currency::fromInt(100);

// Returned by reference so that the setter and DodajDost share one object. It is created empty on
// first use, which makes it independent of static initialisation order in other units.
TfDostPal::TWybierzDostaweZSond &wybierzZSond()
{
    static TfDostPal::TWybierzDostaweZSond f;
    return f;
}
TfDostPal::TSENTFabryka &fabrykaSENT()
{
    static TfDostPal::TSENTFabryka f;
    return f;
}

std::unique_ptr<TSENTSerwis> nowySENT(TRegAccess *globalne)
{
    // An empty std::function tests false, so the default client is made until a factory is set.
    // Each call gives a new client that the caller owns.
    if (fabrykaSENT())
        return fabrykaSENT()();
    return std::make_unique<TSENTSerwis>(globalne);
}

// Thousands with a space and a comma, as the grids show money.
QString liczbaTekst(Currency v, int miejsca)
{
    // Example: -1234567.5 with 2 places. The sign comes off first so that it is not counted as a
    // digit, "1234567" is grouped, and the result is "-1 234 567,50".
    QString s = v.toDecimalString(miejsca);
    const bool minus = s.startsWith(QLatin1Char('-'));
    if (minus)
        s.remove(0, 1);
    const qsizetype kropka = s.indexOf(QLatin1Char('.'));
    QString calosc = kropka < 0 ? s : s.left(kropka);
    const QString ulamek = kropka < 0 ? QString() : s.mid(kropka + 1);
    // Goes from right to left, so a separator already inserted never shifts the positions still to
    // come: for seven digits it inserts at 4, then at 1. The condition i > 0 keeps a separator
    // from landing in front of "123". The character is a no-break space, so a number cannot wrap
    // inside its cell.
    for (qsizetype i = calosc.size() - 3; i > 0; i -= 3)
        calosc.insert(i, QChar(0xA0));
    return (minus ? QStringLiteral("-") : QString()) + calosc
           + (ulamek.isEmpty() ? QString() : QStringLiteral(",") + ulamek);
}

// The level column: a blue cell with a yellow bar of the level's percent.
class TPoziomDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole cell itself without calling the base class, so neither the item's text nor
    // the selection colour shows in this column.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        // The percentage travels in the item's UserRole, put there by otworzZbiorniki; an item
        // without it reads as 0.
        const double poziom = index.data(Qt::UserRole).toDouble();
        const QRect zew = opt.rect.adjusted(2, 2, -2, -2);
        p->fillRect(zew, Qt::blue);
        QRect wew = zew.adjusted(4, 4, -4, -4);
        // The clamp keeps the bar inside its frame when a tank reads above its maximum or below
        // zero. Example: a cell 100 wide leaves 88 for the bar, so a level of 25 draws 22 and a
        // level of 130 draws all 88.
        wew.setWidth(int(wew.width() * qBound(0.0, poziom, 100.0) / 100.0));
        p->fillRect(wew, Qt::yellow);
    }
};

// Cells cannot be edited in place and one whole row is selected at a time, because the actions
// work on currentRow and change data through the module.
QTableWidget *siatka(QWidget *parent, const QStringList &naglowki)
{
    auto *t = new QTableWidget(0, int(naglowki.size()), parent);
    t->setHorizontalHeaderLabels(naglowki);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem *komorka(const QString &text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *i = new QTableWidgetItem(text);
    i->setTextAlignment(a);
    return i;
}

const Qt::Alignment kPrawo = Qt::AlignRight | Qt::AlignVCenter;

// The statement must use the :id placeholder and return the name in its first column. A failed
// query and a missing row both give an empty string, so the grid shows a blank cell instead of an
// error. It runs once per call, thus per grid row.
QString nazwa(const QSqlDatabase &db, const QString &sql, qint32 id)
{
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    return q.exec() && q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

// Applies to every window in the process. With an empty function DodajDost does nothing.
void TfDostPal::SetWybierzDostaweZSond(TWybierzDostaweZSond f)
{
    wybierzZSond() = std::move(f);
}

// Set this before a window is created: with SENT control on, the constructor already makes a
// client to read the technical code.
void TfDostPal::SetSENTFabryka(TSENTFabryka f)
{
    fabrykaSENT() = std::move(f);
}

// The settings pointer may be null; each setting then takes its default, which leaves SENT control
// and the document type choice off.
TfDostPal::TfDostPal(QWidget *parent, const QSqlDatabase &db, TRegAccess *globalne)
    : QWidget(parent), m_db(db), m_globalne(globalne)
{
    setWindowTitle(QStringLiteral("Dostawa paliwa"));

    // Header: the delivery kind with its page, the document type.
    auto *rodzajBox = new QGroupBox(QStringLiteral("&Rodzaj dostawy"), this);
    auto *rodzajLayout = new QVBoxLayout(rodzajBox);
    rgTypDOst = new QButtonGroup(this);
    const QString rodzaje[] = {QStringLiteral("Dostawa SAP"), QStringLiteral("Dostawa"), QStringLiteral("Przes. z hurtu")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(rodzaje[i], rodzajBox);
        // The button id doubles as the page index in strony and is cast to RodzajDost in Naglowek,
        // so the order of captions, pages and enum values must stay the same.
        rgTypDOst->addButton(r, i);
        rodzajLayout->addWidget(r);
    }
    rgTypDokBox = new QGroupBox(QStringLiteral("Typ Dostawy"), this);
    auto *typLayout = new QVBoxLayout(rgTypDokBox);
    rgTypDok = new QButtonGroup(this);
    const QString typy[] = {QStringLiteral("dostawa zewnętrzna"), QStringLiteral("dostawa wewnętrzna")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(typy[i], rgTypDokBox);
        // Id 1 is the internal delivery that Naglowek tests for; id 0 is checked below so that
        // there is a choice from the start.
        rgTypDok->addButton(r, i);
        typLayout->addWidget(r);
    }
    rgTypDok->button(0)->setChecked(true);

    strony = new QStackedWidget(this);
    auto *sap = new QWidget(strony);
    auto *sapForm = new QFormLayout(sap);
    edNrZamSAP = new QLineEdit(sap);
    // Eleven digits, with "_" shown for the places not yet filled; Naglowek strips that character.
    edNrZamSAP->setInputMask(QStringLiteral("99999999999;_"));
    edNrWzSAP = new QLineEdit(sap);
    edNrWzSAP->setMaxLength(20);
    sapForm->addRow(QStringLiteral("Nr zamówienia SAP"), edNrZamSAP);
    sapForm->addRow(QStringLiteral("Nr WZ dostawcy"), edNrWzSAP);
    strony->addWidget(sap);

    auto *dost = new QWidget(strony);
    auto *dostForm = new QGridLayout(dost);
    edNrWzDost = new QLineEdit(dost);
    edNrWzDost->setMaxLength(20);
    deDataWyst = new QDateEdit(dost);
    cbFormaPl = new QComboBox(dost);
    deTerminPl = new QDateEdit(dost);
    deDataWplywu = new QDateEdit(dost);
    for (QDateEdit *d : {deDataWyst, deTerminPl, deDataWplywu}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(QDate::currentDate());
    }
    edKierowca = new QLineEdit(dost);
    edKierowca->setMaxLength(200);
    edNrZamowienia = new QLineEdit(dost);
    edNrZamowienia->setMaxLength(20);
    edNrZap = new QLineEdit(dost);
    edNrZap->setMaxLength(32);
    lbNrZap = new QLabel(dost);
    btnWybierzSent = new QPushButton(QStringLiteral("Wybierz kierowce i SENT"), dost);
    btnSentTechniczny = new QPushButton(QStringLiteral("SENT Techniczny"), dost);
    int r = 0;
    // Puts a label in column kol and its field in the next one. The row counter is captured by
    // reference, so each ++r below moves the following fields down a line.
    auto pole = [&](const QString &etykieta, QWidget *w, int kol) {
        dostForm->addWidget(new QLabel(etykieta, dost), r, kol);
        dostForm->addWidget(w, r, kol + 1);
    };
    pole(QStringLiteral("Nr dokumentu zakupu"), edNrWzDost, 0);
    pole(QStringLiteral("Data wystawienia"), deDataWyst, 2);
    ++r;
    pole(QStringLiteral("Forma płatności"), cbFormaPl, 0);
    pole(QStringLiteral("Termin płatności"), deTerminPl, 2);
    ++r;
    pole(QStringLiteral("Kierowca"), edKierowca, 0);
    pole(QStringLiteral("Data wpływu"), deDataWplywu, 2);
    ++r;
    pole(QStringLiteral("Nr zamówienia"), edNrZamowienia, 0);
    dostForm->addWidget(lbNrZap, r, 2);
    dostForm->addWidget(edNrZap, r, 3);
    ++r;
    auto *sentPrzyciski = new QHBoxLayout;
    sentPrzyciski->addStretch();
    sentPrzyciski->addWidget(btnWybierzSent);
    sentPrzyciski->addWidget(btnSentTechniczny);
    dostForm->addLayout(sentPrzyciski, r, 0, 1, 4);
    strony->addWidget(dost);

    auto *hurt = new QWidget(strony);
    auto *hurtForm = new QFormLayout(hurt);
    edNrWzHurt = new QLineEdit(hurt);
    edNrWzHurt->setMaxLength(20);
    edNrBazy = new QLineEdit(hurt);
    // One letter or digit, a fixed "A", then two letters, as in "1ABC". The backslash makes the
    // first A a literal; without it that place would accept any letter.
    edNrBazy->setInputMask(QStringLiteral("N\\AAA;_"));
    hurtForm->addRow(QStringLiteral("Nr WZ dostawcy"), edNrWzHurt);
    hurtForm->addRow(QStringLiteral("Nr zakładu-bazy"), edNrBazy);
    strony->addWidget(hurt);
    // Checking a button from code does not emit idClicked, so the page has to be set by hand to
    // match.
    rgTypDOst->button(1)->setChecked(true);
    strony->setCurrentIndex(1);

    auto *naglowek = new QHBoxLayout;
    auto *lewa = new QVBoxLayout;
    lewa->addWidget(rodzajBox);
    lewa->addWidget(rgTypDokBox);
    lewa->addStretch();
    naglowek->addLayout(lewa);
    naglowek->addWidget(strony, 1);

    lbSent = new QLabel(this);
    QFont f = lbSent->font();
    f.setBold(true);
    lbSent->setFont(f);
    lbSent->setAlignment(Qt::AlignCenter);

    dbgZbior = siatka(this, {QStringLiteral("Zbiornik"), QStringLiteral("Artykuł"), QStringLiteral("Stan akt"),
                             QStringLiteral("Stan max"), QStringLiteral("Poziom")});
    // Column 4 gets no text, only a number for the delegate to draw. The delegate is owned by the
    // grid.
    dbgZbior->setItemDelegateForColumn(4, new TPoziomDelegate(dbgZbior));
    cagPozMag = siatka(this, {QStringLiteral("Zbiornik"), QStringLiteral("Ilość"), QStringLiteral("Jedn. miary"),
                              QStringLiteral("Cena sprzedaży")});
    cagPozDost = siatka(this, {QStringLiteral("Artykuł"), QStringLiteral("Ilość"), QStringLiteral("Jedn. miary"),
                               QStringLiteral("Cena dostawy"), QStringLiteral("Wartość netto")});
    auto zGrupa = [this](const QString &tytul, QWidget *w) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QVBoxLayout(g);
        l->addWidget(w);
        return g;
    };
    auto *podzial = new QSplitter(Qt::Vertical, this);
    podzial->addWidget(zGrupa(QStringLiteral("Z&biorniki"), dbgZbior));
    podzial->addWidget(zGrupa(QStringLiteral("&Napełnianie zbiorników"), cagPozMag));
    podzial->addWidget(zGrupa(QStringLiteral("P&ozycje dostawy"), cagPozDost));

    btnDodaj = new QPushButton(QStringLiteral("&Dodaj poz."), this);
    btnEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    btnUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    btnDodajDost = new QPushButton(QStringLiteral("Dodaj dost."), this);
    btnNetto = new QPushButton(QStringLiteral("Wartości netto"), this);
    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    QFont bf = btnZatwierdz->font();
    bf.setBold(true);
    btnZatwierdz->setFont(bf);
    btnZatwierdz->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {btnDodaj, btnEdytuj, btnUsun, btnDodajDost, btnNetto})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(btnAnuluj);

    lbNetto = new QLabel(this);
    lbVat = new QLabel(this);
    auto *stopka = new QHBoxLayout;
    stopka->addWidget(lbNetto);
    stopka->addSpacing(30);
    stopka->addWidget(lbVat);
    stopka->addStretch();

    auto *v = new QVBoxLayout(this);
    v->addLayout(naglowek);
    v->addWidget(lbSent);
    v->addWidget(podzial, 1);
    v->addLayout(przyciski);
    v->addLayout(stopka);

    connect(btnDodaj, &QPushButton::clicked, this, [this] { DodajPoz(); });
    connect(btnEdytuj, &QPushButton::clicked, this, [this] { EdytujPoz(); });
    connect(btnUsun, &QPushButton::clicked, this, [this] { UsunPoz(); });
    connect(btnDodajDost, &QPushButton::clicked, this, [this] { DodajDost(); });
    connect(btnNetto, &QPushButton::clicked, this, [this] { WartosciNetto(); });
    connect(btnZatwierdz, &QPushButton::clicked, this, [this] { Zatwierdz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { close(); });
    connect(btnWybierzSent, &QPushButton::clicked, this, [this] { WybierzSENT(); });
    connect(btnSentTechniczny, &QPushButton::clicked, this, [this] { SentTechniczny(); });
    connect(dbgZbior, &QTableWidget::cellDoubleClicked, this, [this] { DodajPoz(); });
    connect(cagPozMag, &QTableWidget::cellDoubleClicked, this, [this] { EdytujPoz(); });
    // idClicked comes only from the user's clicks. Code that checks a button, such as SetControl,
    // must call pokazStrone itself.
    connect(rgTypDOst, &QButtonGroup::idClicked, this, [this] { pokazStrone(); });
    // The shortcuts run the same methods as the buttons, so the checks belong in those methods and
    // not in the button handlers.
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { DodajPoz(); });
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] { EdytujPoz(); });
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { UsunPoz(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { Zatwierdz(); });

    // Settings of the window.
    m_typDostawy = ustawienie(QStringLiteral("PZTypDostawy"), false);
    rgTypDokBox->setVisible(m_typDostawy);
    // Replaces the length of 20 given when the field was built, if the setting holds another one.
    edNrWzDost->setMaxLength(m_globalne ? m_globalne->ReadInteger(kDokumenty, QStringLiteral("PZDlugoscNrDokZak"), 20)
                                        : 20);
    m_nrSent = ustawienie(QStringLiteral("NrSENT"), false);
    m_kontrolaSent = ustawienie(QStringLiteral("NrSentKontrola"), false);
    // Either SENT setting changes the caption, but only the control setting brings the buttons,
    // the technical code and the locked field.
    if (m_nrSent || m_kontrolaSent)
        lbNrZap->setText(QStringLiteral("Numer SENT"));
    else
        lbNrZap->setText(m_globalne ? m_globalne->ReadString(QStringLiteral("DostawaPaliwa"),
                                                             QStringLiteral("NazwaPolaNrZapotrzebowaniaWew"),
                                                             QStringLiteral("Nr Zapotrz. wewn."))
                                    : QStringLiteral("Nr Zapotrz. wewn."));
    btnWybierzSent->setVisible(m_kontrolaSent);
    btnSentTechniczny->setVisible(m_kontrolaSent);
    // Stays disabled until RecznyWpisSENT allows typing by hand.
    btnSentTechniczny->setEnabled(false);
    if (m_kontrolaSent) {
        // Read once: the technical code comes with the service's settings.
        m_kodTechniczny = nowySENT(m_globalne)->KodTechniczny;
        // Read-only stops typing but not setText, so UstawSENT can still fill the field in.
        edNrZap->setReadOnly(true);
        // setText emits textChanged again, and the comparison ends that second round: "sent1"
        // becomes "SENT1", which then equals its own upper case. Without the test the handler
        // would call itself endlessly.
        connect(edNrZap, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (t != t.toUpper())
                edNrZap->setText(t.toUpper());
        });
    }
    edNrZap->setText(QStringLiteral("SENT"));

    // The id 0 entry is added before the query, so the list has a usable value even when the query
    // fails or finds no active payment form.
    cbFormaPl->addItem(QStringLiteral("Nieustalona"), 0);
    db::SqlQuery fp(m_db, QStringLiteral("select id, nazwa from formplat where coalesce(aktywny, 0) <> 0 order by id"));
    if (fp.exec())
        while (fp.next())
            cbFormaPl->addItem(fp.value(1).toString().trimmed(), fp.value(0).toInt());
    resize(900, 700);
}

TfDostPal::~TfDostPal() = default;

bool TfDostPal::ustawienie(const QString &nazwa, bool domyslnie) const
{
    return m_globalne ? m_globalne->ReadBool(kDokumenty, nazwa, domyslnie) : domyslnie;
}

// Order matters here: the module must be stored before pokazStrone asks for its kind, and the
// filter set before otworzZbiorniki binds it. A null module gives kind 0 with no filter.
void TfDostPal::SetControl(TModDostawaPaliwa *modul)
{
    m_modul = modul;
    const quint8 rodzaj = modul ? modul->RodzajDostawy() : 0;
    const bool sondy = modul && modul->Srodowisko().CzySondyPodlaczone && modul->Srodowisko().CzySondyPodlaczone();
    // The callback is tested before it is called because the environment may leave it empty. Kind
    // 2 never offers probe deliveries.
    btnDodajDost->setVisible(sondy && rodzaj != 2);
    // The module's kind is not the radio button's id: kind 1 filters articles starting with D01
    // and checks button 2, kind 2 filters D02 and checks button 1, and the rest show all tanks
    // with button 1.
    switch (rodzaj) {
    case 1:
        m_filtr = QStringLiteral("D01%");
        rgTypDOst->button(2)->setChecked(true);
        break;
    case 2:
        m_filtr = QStringLiteral("D02%");
        rgTypDOst->button(1)->setChecked(true);
        break;
    default:
        m_filtr.clear();
        rgTypDOst->button(1)->setChecked(true);
        break;
    }
    // Kind 1 fixes the wholesale transfer, so the choice is locked; the other kinds leave it to
    // the user.
    for (QAbstractButton *b : rgTypDOst->buttons())
        b->setEnabled(rodzaj != 1);
    // Must come after the loop above, which would otherwise enable the buttons again.
    if (modul && modul->Srodowisko().RodzajStacji != 0)
        for (QAbstractButton *b : rgTypDOst->buttons()) {
            b->setEnabled(false);
            b->setVisible(false);
        }
    pokazStrone();
    otworzZbiorniki();
    Odswiez();
}

void TfDostPal::pokazStrone()
{
    int id = rgTypDOst->checkedId();
    // The wholesale page belongs to module kind 1 alone. In any other kind, choosing button 2
    // falls back to button 0 and the SAP page.
    if (id == 2 && (!m_modul || m_modul->RodzajDostawy() != 1)) {
        id = 0;
        rgTypDOst->button(0)->setChecked(true);
    }
    // checkedId is -1 when no button is checked; the plain delivery page is shown then.
    strony->setCurrentIndex(id < 0 ? 1 : id);
}

// Row n of the grid and element n of m_zbiorniki describe the same tank, and DodajPoz depends on
// it. Both are cleared together and filled together, so the grid must not be sorted or filtered on
// its own.
void TfDostPal::otworzZbiorniki()
{
    m_zbiorniki.clear();
    dbgZbior->setRowCount(0);
    // The current level is the sum of stock in the tank's warehouse, so two tanks sharing a
    // warehouse both show the full sum. An empty or null pattern matches every article; the casts
    // give the parameter a definite type. The inner joins leave out a tank without a warehouse or
    // an article.
    db::SqlQuery q(m_db, QStringLiteral(
                             "select z.id, z.magazynid, m.nazwa, pt.nazwa, "
                             " coalesce((select sum(pm.ilosc) from pozmag pm where pm.magazynid = z.magazynid), 0), "
                             " coalesce(z.stanmax, 0), pt.indtow, coalesce(z.blokujdostawe, 0), z.poztowid "
                             "from zbiornik z join magazyny m on m.id = z.magazynid join poztow pt on pt.id = z.poztowid "
                             "where (coalesce(cast(:wzorzec as text), '') = '' or pt.indtow like cast(:wzorzec as text)) "
                             "order by m.nazwa, z.id"));
    q.bind(QStringLiteral(":wzorzec"), m_filtr);
    // On failure the list simply stays empty and the reason goes to the log; the window remains
    // usable.
    if (!q.exec()) {
        qWarning("zbiorniki: %s", qPrintable(q.error().message));
        return;
    }
    while (q.next()) {
        TZbiornikDostawy z;
        z.ZbiornikID = q.value(0).toInt();
        z.MagazynID = q.value(1).toInt();
        // Text that cannot be parsed as a number counts as zero.
        z.StanAkt = Currency::fromDecimalString(q.value(4).toString()).value_or(Currency());
        z.StanMax = Currency::fromDecimalString(q.value(5).toString()).value_or(Currency());
        z.BlokujDostawe = q.value(7).toInt();
        z.PozTowID = q.value(8).toInt();
        const int row = dbgZbior->rowCount();
        dbgZbior->insertRow(row);
        dbgZbior->setItem(row, 0, komorka(q.value(2).toString().trimmed()));
        dbgZbior->setItem(row, 1, komorka(q.value(3).toString().trimmed()));
        dbgZbior->setItem(row, 2, komorka(liczbaTekst(z.StanAkt.hundredthsToValue(), 2), kPrawo));
        dbgZbior->setItem(row, 3, komorka(liczbaTekst(z.StanMax.hundredthsToValue(), 2), kPrawo));
        auto *poziom = komorka(QString());
        // A maximum below 100 hundredths, including the 0 that stands for null, gives level 0 and
        // avoids a division by zero. Example: 500000 of 2000000 gives 25.
        poziom->setData(Qt::UserRole, z.StanMax < kSto ? 0.0 : double(z.StanAkt.toExtended() * 100 / z.StanMax.toExtended()));
        dbgZbior->setItem(row, 4, poziom);
        m_zbiorniki.push_back(z);
    }
    // A selected first row lets DodajPoz work straight away.
    if (!m_zbiorniki.empty())
        dbgZbior->selectRow(0);
    dbgZbior->resizeColumnsToContents();
}

// Rebuilds both lower grids in the order of the module's lists. EdytujPoz, UsunPoz and
// WartosciNetto turn a row number back into a list element, so call this after every change to the
// module's data.
void TfDostPal::Odswiez()
{
    cagPozMag->setRowCount(0);
    cagPozDost->setRowCount(0);
    if (!m_modul)
        return;
    for (const TNapelnienie &n : m_modul->Napelnienia()) {
        const int row = cagPozMag->rowCount();
        cagPozMag->insertRow(row);
        cagPozMag->setItem(row, 0, komorka(nazwa(m_db, QStringLiteral("select nazwa from magazyny where id = :id"),
                                                 n.Rec.MagazynId)));
        // Quantities are stored in hundredths: 500000 is shown as "5 000,00".
        cagPozMag->setItem(row, 1, komorka(liczbaTekst(n.Rec.Ilosc.hundredthsToValue(), 2), kPrawo));
        cagPozMag->setItem(row, 2, komorka(nazwa(m_db, QStringLiteral("select nazwaskr from miary where id = :id"),
                                                 n.Rec.JedSprzedId),
                                           Qt::AlignCenter));
        // This price is an integer count of hundredths, so 659 appears as "6,59".
        cagPozMag->setItem(row, 3, komorka(liczbaTekst(Currency::fromHundredths(n.Rec.CenaSprzedazy), 2), kPrawo));
    }
    for (sales::TePozDostawy *p : m_modul->Pozycje()) {
        const int row = cagPozDost->rowCount();
        cagPozDost->insertRow(row);
        cagPozDost->setItem(row, 0, komorka(p->NazwaPozTow));
        cagPozDost->setItem(row, 1, komorka(liczbaTekst(p->Rec->Ilosc.hundredthsToValue(), 2), kPrawo));
        cagPozDost->setItem(row, 2, komorka(nazwa(m_db, QStringLiteral("select nazwaskr from miary where id = :id"),
                                                  p->Rec->JedZakupuID),
                                            Qt::AlignCenter));
        // The unit price is also in hundredths but may hold a fraction of one, hence three places:
        // 512.5 gives "5,125". The net value in the next column is already in whole units and is
        // not converted.
        cagPozDost->setItem(row, 3, komorka(liczbaTekst(p->Rec->CenaJed.hundredthsToValue(), 3), kPrawo));
        cagPozDost->setItem(row, 4, komorka(liczbaTekst(p->Rec->ZakupNetto, 4), kPrawo));
    }
    // The module may have no delivery yet; both totals then show zero. The net sum is a plain
    // amount while VAT is a count of hundredths, so only VAT is converted.
    const Currency netto = m_modul->Dostawa() ? m_modul->Dostawa()->SumaWartosci() : Currency();
    const qint64 vat = m_modul->Dostawa() ? m_modul->Dostawa()->SumaVAT() : 0;
    lbNetto->setText(QStringLiteral("Wartość zakupu netto : ") + liczbaTekst(netto, 4) + QStringLiteral(" zł"));
    lbVat->setText(QStringLiteral("Wartość VAT : ") + liczbaTekst(Currency::fromHundredths(vat), 2)
                   + QStringLiteral(" zł"));
    cagPozMag->resizeColumnsToContents();
    cagPozDost->resizeColumnsToContents();
}

void TfDostPal::DodajPoz()
{
    const int row = dbgZbior->currentRow();
    // currentRow is -1 when nothing is selected.
    if (!m_modul || row < 0 || row >= int(m_zbiorniki.size()))
        return;
    const TZbiornikDostawy &z = m_zbiorniki[size_t(row)];
    // Both are needed to refuse a delivery: the global setting and the tank's own flag equal to 1.
    // With the setting off the flag has no effect.
    if (ustawienie(QStringLiteral("BlokujZbiorniki"), false) && z.BlokujDostawe == 1) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"),
                         QStringLiteral("Dostawa dla tego zbiornika została zablokowana"), Prompt::Ok);
        return;
    }
    // The quantities are left at their defaults here, unlike in DodajDost, which passes the
    // probe's figures.
    m_modul->DodajNapelnienie(z, {}, {});
    Odswiez();
}

void TfDostPal::DodajDost()
{
    if (!m_modul || !wybierzZSond())
        return;
    try {
        qint32 zbId = 0;
        Currency ilosc, ilosc15;
        // False means that no delivery was chosen, and nothing changes.
        if (!wybierzZSond()(this, zbId, ilosc, ilosc15))
            return;
        // The probe window returns only an ID, so the full record is looked up in the loaded list.
        // A tank left out by the article filter is not found, and nothing is added.
        for (const TZbiornikDostawy &z : m_zbiorniki)
            if (z.ZbiornikID == zbId) {
                // The chooser fills ilosc before ilosc15, but this call takes ilosc15 first. Both
                // are Currency, so swapping them would still compile.
                m_modul->DodajNapelnienie(z, ilosc15, ilosc);
                break;
            }
        Odswiez();
    } catch (const std::exception &e) {
        // A probe reading that cannot be taken adds nothing; the operator is told why.
        prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"),
                         QStringLiteral("Nie dodano dostawy z sond: ") + QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TfDostPal::EdytujPoz()
{
    const int row = cagPozMag->currentRow();
    // Checks against the module's list and not the grid, because that list is what gets indexed
    // next.
    if (!m_modul || row < 0 || row >= int(m_modul->Napelnienia().size()))
        return;
    // The filling is passed by its record ID, so the module does not depend on the grid's row
    // numbers.
    m_modul->EdytujNapelnienie(m_modul->Napelnienia()[size_t(row)].Rec.ID);
    Odswiez();
}

void TfDostPal::UsunPoz()
{
    const int row = cagPozMag->currentRow();
    if (!m_modul || row < 0 || row >= int(m_modul->Napelnienia().size()))
        return;
    // No question is asked at this level before the removal.
    m_modul->UsunNapelnienie(m_modul->Napelnienia()[size_t(row)].Rec.ID);
    Odswiez();
}

void TfDostPal::WartosciNetto()
{
    const int row = cagPozDost->currentRow();
    if (!m_modul)
        return;
    // One list is fetched and kept, so the range check and the access below refer to the same
    // positions.
    const auto poz = m_modul->Pozycje();
    if (row < 0 || row >= int(poz.size()))
        return;
    // A false result means that nothing was changed, so the grids are left as they are.
    if (m_modul->EdytujWartoscNetto(poz[size_t(row)]))
        Odswiez();
}

// Collects the fields of all three pages, shown or not, and checks none of them; Rodzaj tells the
// receiver which page the user had chosen.
TDaneNaglowka TfDostPal::Naglowek() const
{
    TDaneNaglowka n;
    // With no button checked the id is -1, which becomes 0 so that the cast gets a valid number.
    n.Rodzaj = RodzajDost(qMax(0, rgTypDOst->checkedId()));
    // Without the document-type choice every delivery is external.
    n.Wewnetrzna = m_typDostawy && rgTypDok->checkedId() == 1;
    n.NrZamSAP = edNrZamSAP->text().remove(QLatin1Char('_')).trimmed();
    n.NrWzSAP = edNrWzSAP->text();
    n.NrWzDost = edNrWzDost->text();
    n.NrZamowienia = edNrZamowienia->text();
    n.NrZap = edNrZap->text();
    n.Kierowca = edKierowca->text();
    n.NrWzHurt = edNrWzHurt->text();
    n.NrBazy = edNrBazy->text().remove(QLatin1Char('_')).trimmed();
    n.FormaPlID = cbFormaPl->currentData().toInt();
    n.DataWyst = deDataWyst->date();
    n.TerminPl = deTerminPl->date();
    n.DataWplywu = deDataWplywu->date();
    return n;
}

void TfDostPal::UstawSENT(const QString &kod, const QString &towary)
{
    // Upper case is applied here as well, because the field's own conversion is connected only
    // when SENT control is on.
    edNrZap->setText(kod.toUpper());
    lbSent->setText(kod + QStringLiteral("  paliwa: ") + towary);
    // Without a list of goods there is nothing worth showing, so the label is hidden.
    lbSent->setVisible(!towary.isEmpty());
}

// Unlocks the number field and, with it, the technical code button.
void TfDostPal::RecznyWpisSENT()
{
    edNrZap->setReadOnly(false);
    btnSentTechniczny->setEnabled(true);
    // A hidden field is not given the focus.
    if (edNrZap->isVisible())
        edNrZap->setFocus();
}

void TfDostPal::SentTechniczny()
{
    // "No" is the default answer, so pressing Enter by reflex does not set the technical code.
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Sent"),
                                    QStringLiteral("Czy chcesz ustawić kod SENT techniczny?"), Prompt::Yes | Prompt::No,
                                    Prompt::No)
        != Prompt::Yes)
        return;
    edNrZap->setText(m_kodTechniczny);
    LogSENT(QStringLiteral("Wybrano SENT TECHNICZNY"));
    // The field stays open, so the operator can still change the code.
    edNrZap->setReadOnly(false);
}

void TfDostPal::WybierzSENT()
{
    // An earlier choice's description is hidden first; only UstawSENT brings it back.
    lbSent->hide();
    // The fuel:: prefix is needed: inside the class the plain name means this method. The new
    // client is handed over to the chooser.
    const TWyborSENT w = fuel::WybierzSENT(this, nowySENT(m_globalne));
    if (w.wybrano)
        UstawSENT(w.kod, w.towary);
    // Tested apart from wybrano, so a result can both fill in a number and unlock the field.
    if (w.reczny)
        RecznyWpisSENT();
}

void TfDostPal::Zatwierdz()
{
    if (!m_modul)
        return;
    // Blocks a second save or an edit while the module is working.
    setEnabled(false);
    btnZatwierdz->setEnabled(false);
    // The technical code goes along only under SENT control; otherwise the module gets an empty
    // string.
    const bool zamknij = m_modul->Zatwierdz(Naglowek(), m_kontrolaSent ? m_kodTechniczny : QString());
    // The button was disabled in its own right, so enabling the window alone would not bring it
    // back.
    btnZatwierdz->setEnabled(true);
    setEnabled(true);
    if (zamknij) {
        // Must be set before close(), or closeEvent would ask whether to abandon data that has
        // just been saved.
        m_zapisany = true;
        close();
    } else {
        // The window stays open for corrections, and the grids take up whatever the module changed
        // in the attempt.
        Odswiez();
    }
}

void TfDostPal::closeEvent(QCloseEvent *event)
{
    // Asks only when fillings would be lost: not after a save, without a module or with an empty
    // list. The Anuluj button also comes through here. Any answer but Yes keeps the window open.
    if (!m_zapisany && m_modul && !m_modul->Napelnienia().empty()
        && prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                       QStringLiteral("Czy chcesz zrezygnować z wprowadzonych danych?"),
                                       Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

// --- the view ---------------------------------------------------------------

QWidget *TWidokDostawyPaliwa::rodzic() const
{
    // The QPointer turns null once the window is destroyed, so dialogs then fall back to the main
    // window as parent.
    return m_okno ? static_cast<QWidget *>(m_okno) : m_main;
}

void TWidokDostawyPaliwa::Informacja(const QString &text, const QString &caption)
{
    // The waiting window is taken down first so that it does not stay up over the message. A
    // caller that goes on working has to call Czekaj again.
    HideWaitingWin();
    prompt().message(rodzic(), Prompt::Information, caption, text, Prompt::Ok);
}

void TWidokDostawyPaliwa::Ostrzezenie(const QString &text, const QString &caption)
{
    HideWaitingWin();
    prompt().message(rodzic(), Prompt::Warning, caption, text, Prompt::Ok);
}

bool TWidokDostawyPaliwa::Pytanie(const QString &text, const QString &caption)
{
    return prompt().messageWithDefault(rodzic(), Prompt::Question, caption, text, Prompt::Yes | Prompt::No,
                                       Prompt::No)
           == Prompt::Yes;
}

void TWidokDostawyPaliwa::Czekaj(const QString &text)
{
    ShowWaitingWin(text);
}

void TWidokDostawyPaliwa::KoniecCzekania()
{
    HideWaitingWin();
}

bool TWidokDostawyPaliwa::DialogPozycji(TDanePozycjiDialogu &d)
{
    // Both settings are read at every opening, so a change applies from the next dialog on.
    // Without settings both are true.
    const bool zak = !m_globalne || m_globalne->ReadBool(kDokumenty, QStringLiteral("PZCenaZakZerowa"), true);
    const bool sprz = !m_globalne || m_globalne->ReadBool(kDokumenty, QStringLiteral("PZCenaSprzZerowa"), true);
    TfDostPalEdPoz dlg(rodzic(), m_db, zak, sprz);
    dlg.Ustaw(d);
    if (dlg.exec() != QDialog::Accepted) {
        // Cancelling is reported twice, by the false result and by a quantity of -1; the other
        // fields of d keep their values.
        d.Ilosc = Currency::fromInt(-1);
        return false;
    }
    d = dlg.Wynik();
    return true;
}

bool TWidokDostawyPaliwa::DialogWartosciNetto(const QString &paliwo, Currency &cena, Currency &netto, Currency litry)
{
    TFEdWartoscNetto dlg(rodzic(), paliwo, cena, netto, litry);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Both values are written back only after acceptance, so a cancelled dialog leaves the
    // caller's figures alone.
    cena = dlg.Cena();
    netto = dlg.Netto();
    return true;
}

bool TWidokDostawyPaliwa::WybierzDostawce(qint32 &kontrahId)
{
    contractors::TFWybKontrah w(rodzic(), m_db);
    w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
    if (w.exec() != QDialog::Accepted)
        return false;
    // Written even when the chosen ID is not positive, so callers must go by the result and not by
    // the variable.
    kontrahId = w.KontrahID();
    return kontrahId > 0;
}

int TWidokDostawyPaliwa::TypWydruku()
{
    return purchases::TfPzTyp::Wybierz(rodzic());
}

void TWidokDostawyPaliwa::PokazOkno(TModDostawaPaliwa &modul)
{
    // The main window, as parent, owns the new window; the QPointer only watches it. It is
    // assigned before SetControl, so a box shown during binding already has this window as its
    // parent.
    m_okno = new TfDostPal(m_main, m_db, m_globalne);
    m_okno->SetControl(&modul);
    // The module gets the window only after SetControl has filled it.
    modul.BindWindow(m_okno);
}

void TWidokDostawyPaliwa::Odswiez()
{
    // The module may ask for a refresh before the window exists or after it is gone; both are
    // ignored.
    if (m_okno)
        m_okno->Odswiez();
}

} // namespace vask::fuel
