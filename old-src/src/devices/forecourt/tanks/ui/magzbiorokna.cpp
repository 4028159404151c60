/*
 * Builds the windows for warehouses and tanks and wires them to the operations object that does
 * the work. The module object owns the data module and the operations, hands the operations two
 * callbacks that open the editors, and creates the list window. From the list, a command goes to
 * the operations, which may call back for an editor; the list is then read again from the data
 * module. The litre-table window works the same way for one tank, rereading its rows from the
 * database. Fixed-point hundredths are the common currency: the editors turn them into text with
 * two decimals and back. An editor needs SetData before GetData.
 */
#include "devices/forecourt/tanks/ui/magzbiorokna.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tanks/gestoscpaliw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// Gives false when there is no global settings object, so the switches read through it then count
// as off.
bool globalBool(const char *section, const char *value)
{
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(QString::fromLatin1(section), QString::fromLatin1(value), false);
}

QLineEdit *liczba(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    // An empty text and a lone minus pass, as do nine digits before the decimal mark, so a
    // finished field can still hold no number or one too big for qint32: 999999999,99 is
    // 99999999999 hundredths. The GetData methods have to handle both.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9 ]{0,9}([.,][0-9]{0,2})?$")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Rows are read-only and selected whole, one at a time, because the windows act on the current row
// and leave changes to separate dialogs.
QTableWidget *siatka(QWidget *parent, const QStringList &naglowki)
{
    auto *g = new QTableWidget(0, int(naglowki.size()), parent);
    g->setHorizontalHeaderLabels(naglowki);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem *komorka(const QString &text, bool prawo = false)
{
    auto *i = new QTableWidgetItem(text);
    if (prawo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QPushButton *przycisk(QWidget *parent, QLayout *layout, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    layout->addWidget(b);
    return b;
}

} // namespace

qint64 SetneZTekstu(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    // The no-break space is the group mark that TekstZSetnych writes through the Polish locale.
    // Without this line a long number shown by an editor could not be read back.
    t.remove(QChar(0xA0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // An empty field is a valid 0, not an error. A negative number keeps its sign, so callers test
    // for a result below zero rather than for -1 alone.
    if (t.isEmpty())
        return 0;
    const std::optional<Currency> c = Currency::fromDecimalString(t);
    if (!c)
        return -1;
    // Hundredths, a half up.
    const qint64 raw = c->raw();
    // raw counts ten-thousandths: 143,60 is 1436000 and gives 14360. Division cuts towards zero,
    // so the negative side adds 49 instead of 50 to round a half upwards: -50 gives 0, -51 gives
    // -1.
    const qint64 q = raw >= 0 ? (raw + 50) / 100 : -((-raw + 49) / 100);
    return q;
}

// The division by 100 happens in double and the text is cut to two decimals, so 14360 becomes
// "143,60", with a comma whatever the system locale is.
QString TekstZSetnych(qint64 setne)
{
    return QLocale(QLocale::Polish).toString(double(setne) / 100.0, 'f', 2);
}

// --- TFMagZb ---------------------------------------------------------------

TFMagZb::TFMagZb(const std::vector<std::pair<qint32, QString>> &paliwa, bool sondyView, bool blokujView, QWidget *parent)
    : QDialog(parent), m_sondyView(sondyView)
{
    auto *main = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    eNR = new QLineEdit(this);
    eNR->setMaxLength(10);
    eSymbol = new QLineEdit(this);
    eSymbol->setMaxLength(10);
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(20);
    auto label = [&](const QString &t, QWidget *w) {
        auto *l = new QLabel(t, this);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    label(QStringLiteral("&Numer "), eNR);
    label(QStringLiteral("&Symbol"), eSymbol);
    label(QStringLiteral("Naz&wa"), eNazwa);
    main->addLayout(form);

    gbTyp = new QGroupBox(QStringLiteral("Typ Magazynu"), this);
    auto *typ = new QHBoxLayout(gbTyp);
    rbPolka = new QRadioButton(QStringLiteral("&Półka"), gbTyp);
    rbZaplecze = new QRadioButton(QStringLiteral("Za&plecze"), gbTyp);
    typ->addWidget(rbPolka);
    typ->addWidget(rbZaplecze);
    // The type is shown but cannot be changed by the user; SetData sets the buttons and GetData
    // decides the stored type from m_zbiornik.
    gbTyp->setEnabled(false);
    main->addWidget(gbTyp);

    pnZbiornik = new QWidget(this);
    auto *zb = new QFormLayout(pnZbiornik);
    zb->setContentsMargins(0, 0, 0, 0);
    cbPaliwo = new QComboBox(pnZbiornik);
    // Entry 0 stands for no product. SetData falls back to it, so it has to stay first and carry
    // the id 0.
    cbPaliwo->addItem(QString(), 0);
    for (const auto &[id, nazwa] : paliwa)
        cbPaliwo->addItem(nazwa, id);
    eStanMin = liczba(pnZbiornik);
    ePojemnosc = liczba(pnZbiornik);
    auto zbLabel = [&](const QString &t, QWidget *w) {
        auto *l = new QLabel(t, pnZbiornik);
        l->setBuddy(w);
        zb->addRow(l, w);
    };
    zbLabel(QStringLiteral("Nazwa &paliwa, oleju"), cbPaliwo);
    zbLabel(QStringLiteral("Stan m&inimalny"), eStanMin);
    zbLabel(QStringLiteral("Poje&mność"), ePojemnosc);
    main->addWidget(pnZbiornik);

    pcStrony = new QTabWidget(this);
    auto *alarmy = new QWidget;
    auto *al = new QFormLayout(alarmy);
    eStanAlarm = liczba(alarmy);
    al->addRow(QStringLiteral("Stan alarmowania :"), eStanAlarm);
    pcStrony->addTab(alarmy, QStringLiteral("A&larmy"));
    auto *gest = new QWidget;
    auto *gl = new QHBoxLayout(gest);
    eGestosc = new QLineEdit(gest);
    eGestosc->setMaxLength(3);
    // Three digits at most, whole kg/m3. The validator lets the field be empty, which GetData
    // reads as 0.
    eGestosc->setValidator(new QIntValidator(0, 999, eGestosc));
    gl->addWidget(new QLabel(QStringLiteral("Gestość w 15 stopniach :"), gest));
    gl->addWidget(eGestosc);
    gl->addWidget(new QLabel(QStringLiteral("[kg/m3]"), gest));
    pcStrony->addTab(gest, QStringLiteral("Gęstość paliwa w 15 stopniach"));
    main->addWidget(pcStrony);

    cbSonda = new QCheckBox(QStringLiteral("Sonda p&odłączona"), this);
    // Stays hidden until SetData gets a tank while the probe view is on; a plain warehouse does
    // not show it.
    cbSonda->setVisible(false);
    main->addWidget(cbSonda);
    cbBlokuj = new QCheckBox(QStringLiteral("Blokuj dostawę"), this);
    cbBlokuj->setVisible(blokujView);
    main->addWidget(cbBlokuj);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = przycisk(this, buttons, QStringLiteral("&Zatwierdz"));
    btnAnuluj = przycisk(this, buttons, QStringLiteral("&Anuluj"));
    btnOK->setDefault(true);
    main->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 320);
}

void TFMagZb::SetData(const TMagZbEdycja &e)
{
    // Remembered because GetData chooses by it which fields to write. Without a SetData call
    // before it, GetData would treat the record as a plain warehouse and leave the tank fields
    // alone.
    m_zbiornik = e.Zbiornik;
    eNR->setText(e.Mag.Nr);
    eNazwa->setText(e.Mag.Nazwa);
    eSymbol->setText(e.Mag.Symbol);
    // The checked button of an auto-exclusive group ignores setChecked(false). Exclusivity is
    // lifted for the moment so that a second SetData can leave both buttons unchecked, then
    // switched on again.
    rbPolka->setAutoExclusive(false);
    rbPolka->setChecked(e.Mag.Typ == kMagZaplecze || e.Mag.Typ == kMagPolka);
    rbZaplecze->setChecked(false);
    rbPolka->setAutoExclusive(true);
    if (m_zbiornik) {
        setWindowTitle(QStringLiteral("Edycja Zbiornika"));
        gbTyp->hide();
        pnZbiornik->show();
        pcStrony->show();
        resize(width(), 380);
        // findData gives -1 for a product that is not in the list; the empty entry is then shown
        // instead of leaving the box without a current item.
        const int i = cbPaliwo->findData(e.Zb.PozTowID);
        cbPaliwo->setCurrentIndex(i < 0 ? 0 : i);
        // StanMin and StanMax are Currency values whose whole part counts hundredths. Dividing raw
        // by the scale gives that count: a Currency of 50000 is shown as 500,00. StanAlarm is a
        // plain integer of hundredths and needs no such step.
        eStanMin->setText(TekstZSetnych(e.Zb.StanMin.raw() / Currency::kScale));
        ePojemnosc->setText(TekstZSetnych(e.Zb.StanMax.raw() / Currency::kScale));
        eStanAlarm->setText(TekstZSetnych(e.Zb.StanAlarm));
        // A density of 0 means none was entered, and 820 is offered in its place. Accepting the
        // dialog without touching the field therefore stores 820.
        eGestosc->setText(QString::number(e.Zb.Gestosc == 0 ? 820 : e.Zb.Gestosc));
        cbBlokuj->setChecked(e.Zb.BlokujDostawe == 1);
        if (m_sondyView) {
            cbSonda->show();
            // A row that cannot be switched off counts as connected.
            cbSonda->setChecked(e.Zb.Param4 == 0 || e.Zb.SondaAktywny == 1);
        }
    } else {
        setWindowTitle(QStringLiteral("Edycja Magazynu"));
        gbTyp->show();
        pnZbiornik->hide();
        pcStrony->hide();
        cbBlokuj->hide();
        resize(width(), 230);
    }
}

void TFMagZb::GetData(TMagZbEdycja &e) const
{
    e.Mag.Nr = eNR->text().left(10);
    e.Mag.Nazwa = eNazwa->text().left(20);
    e.Mag.Symbol = eSymbol->text().left(10);
    e.Mag.Typ = (rbPolka->isChecked() || rbZaplecze->isChecked()) ? kMagPolka : kMagZbiornik;
    if (!m_zbiornik) {
        // A warehouse that came in as kMagZaplecze also leaves as kMagPolka. The return keeps the
        // tank part of 'e' as the caller passed it.
        e.Mag.Typ = kMagPolka;
        return;
    }
    e.Mag.Typ = kMagZbiornik;
    e.Zb.PozTowID = cbPaliwo->currentData().toInt();
    // Unreadable and negative entries become 0 here instead of keeping the dialog open. The
    // hundredths go into the Currency as whole units, the reverse of SetData: "500,00" gives
    // 50000.
    e.Zb.StanMin = Currency::fromInt(qMax<qint64>(0, SetneZTekstu(eStanMin->text())));
    e.Zb.StanMax = Currency::fromInt(qMax<qint64>(0, SetneZTekstu(ePojemnosc->text())));
    // Bounded before the cast because the field accepts more than a qint32 can hold; 21474836,47
    // is the largest value that fits, and a bigger one is stored as that.
    e.Zb.StanAlarm = qint32(qBound<qint64>(0, SetneZTekstu(eStanAlarm->text()), qint64(std::numeric_limits<qint32>::max())));
    e.Zb.Gestosc = eGestosc->text().toInt();
    // Read even when the box is hidden. SetData has filled it from the record, so a stored 1
    // survives an edit by a user who never sees the option.
    e.Zb.BlokujDostawe = cbBlokuj->isChecked() ? 1 : 0;
    if (m_sondyView) {
        e.Zb.SondaAktywny = cbSonda->isChecked() ? 1 : 0;
        // Marks the row as one that can be switched off. From then on SetData goes by
        // SondaAktywny; with Param4 left at 0 the box would come up checked again after being
        // cleared. With the probe view off, both fields keep the caller's values.
        e.Zb.Param4 = 1;
    }
}

// --- TFEdTabLitr -------------------------------------------------------------

TFEdTabLitr::TFEdTabLitr(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja tablicy litrażowania"));
    auto *main = new QVBoxLayout(this);
    auto *form = new QGridLayout;
    eWysokosc = liczba(this);
    eObjetosc = liczba(this);
    auto *lw = new QLabel(QStringLiteral("&Wysokość :"), this);
    lw->setBuddy(eWysokosc);
    auto *lo = new QLabel(QStringLiteral("&Objętość : "), this);
    lo->setBuddy(eObjetosc);
    form->addWidget(lw, 0, 0);
    form->addWidget(eWysokosc, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    form->addWidget(lo, 1, 0);
    form->addWidget(eObjetosc, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("l"), this), 1, 2);
    main->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = przycisk(this, buttons, QStringLiteral("&Zatwierdz"));
    QPushButton *anuluj = przycisk(this, buttons, QStringLiteral("&Anuluj"));
    ok->setDefault(true);
    main->addLayout(buttons);
    // Accepts when both fields can be read; otherwise the dialog stays open with the entries as
    // typed. The values read here are dropped, and the caller fetches them with its own GetData
    // call.
    connect(ok, &QPushButton::clicked, this, [this] {
        qint32 w, o;
        if (GetData(w, o))
            accept();
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFEdTabLitr::SetData(qint32 wysokosc, qint32 objetosc)
{
    // The stored hundredths appear as millimetres and litres: 14360 and 64980 show as 143,60 and
    // 649,80.
    eWysokosc->setText(TekstZSetnych(wysokosc));
    eObjetosc->setText(TekstZSetnych(objetosc));
}

bool TFEdTabLitr::GetData(qint32 &wysokosc, qint32 &objetosc) const
{
    const qint64 w = SetneZTekstu(eWysokosc->text());
    const qint64 o = SetneZTekstu(eObjetosc->text());
    // Checked in 64 bits before narrowing, and before either output is written, so a refusal
    // leaves the caller's two values untouched. An empty field passes as 0.
    if (w < 0 || o < 0 || w > std::numeric_limits<qint32>::max() || o > std::numeric_limits<qint32>::max())
        return false;
    wysokosc = qint32(w);
    objetosc = qint32(o);
    return true;
}

// --- TFTabLitr ---------------------------------------------------------------

TFTabLitr::TFTabLitr(TMagZbiorOperacje &ops, QSqlDatabase db, QWidget *parent) : QDialog(parent), m_ops(ops), m_db(db)
{
    setWindowTitle(QStringLiteral("Edycja Tablicy Litrażowania"));
    auto *main = new QHBoxLayout(this);
    // Unlike the row editor, this grid shows the stored hundredths as whole numbers, the same form
    // as the CSV example below.
    grid = siatka(this, {QStringLiteral("Wysokość 1/100"), QStringLiteral("Objętość 1/100")});
    grid->setColumnWidth(0, 130);
    main->addWidget(grid, 1);
    auto *side = new QVBoxLayout;
    QPushButton *nowy = przycisk(this, side, QStringLiteral("&Nowy"));
    QPushButton *edycja = przycisk(this, side, QStringLiteral("&Edycja"));
    QPushButton *usun = przycisk(this, side, QStringLiteral("&Usuń"));

    auto *csv = new QGroupBox(QStringLiteral("Import CSV"), this);
    auto *cl = new QVBoxLayout(csv);
    auto *sepRow = new QHBoxLayout;
    edSep = new QLineEdit(QStringLiteral(";"), csv);
    edSep->setMaxLength(1);
    edSep->setFixedWidth(30);
    sepRow->addWidget(new QLabel(QStringLiteral("Separator"), csv));
    sepRow->addWidget(edSep);
    sepRow->addStretch();
    cl->addLayout(sepRow);
    cl->addWidget(new QLabel(QStringLiteral("wysokość ; objętość\nPrzykład:\n0;0\n14360;64980\n18670;93970"), csv));
    QPushButton *importCsv = przycisk(csv, cl, QStringLiteral("Import CSV"));
    side->addWidget(csv);

    auto *txt = new QGroupBox(QStringLiteral("Import txt"), this);
    auto *tl = new QVBoxLayout(txt);
    tl->addWidget(new QLabel(QStringLiteral("wysokość 1/100 mm\nobjętość 1/00 l\nprzykład:\n0,00 0,00\n143,60 649,80\n186,70 939,70"), txt));
    QPushButton *importTxt = przycisk(txt, tl, QStringLiteral("Importuj txt"));
    side->addWidget(txt);
    QPushButton *eksport = przycisk(this, side, QStringLiteral("Eksport tablicy"));
    side->addStretch();
    QPushButton *zamknij = przycisk(this, side, QStringLiteral("&Zamknij"));
    main->addLayout(side);

    connect(nowy, &QPushButton::clicked, this, &TFTabLitr::acNowy);
    connect(edycja, &QPushButton::clicked, this, &TFTabLitr::acEdycja);
    connect(usun, &QPushButton::clicked, this, &TFTabLitr::acUsun);
    connect(importCsv, &QPushButton::clicked, this, &TFTabLitr::acImportCsv);
    connect(importTxt, &QPushButton::clicked, this, &TFTabLitr::acImportTxt);
    connect(eksport, &QPushButton::clicked, this, &TFTabLitr::acEksport);
    // There is nothing to confirm or cancel on closing: the window keeps no pending changes, since
    // its commands go straight to m_ops.
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);

    // Held in a member and called through it, so a caller can put in another way of choosing the
    // file after construction. A cancelled dialog gives an empty name.
    WybierzPlik = [this](const QString &filter) {
        return QFileDialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(), filter);
    };
    WybierzPlikZapisu = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QCoreApplication::applicationDirPath(),
                                            QStringLiteral("Wszystkie (*);;CSV (*.csv)"));
    };
    resize(520, 520);
}

void TFTabLitr::SetData(qint32 zbId)
{
    m_zbId = zbId;
    Odswiez();
}

void TFTabLitr::Odswiez(qint32 idNaKtorym)
{
    // The second sort key keeps rows of equal height in a fixed order from one refresh to the
    // next.
    db::SqlQuery q(m_db, QStringLiteral("select id, wysokosc, objetosc from tablitr where idzb = :idzb order by wysokosc, id"));
    q.bind(QStringLiteral(":idzb"), m_zbId);
    q.run();
    grid->setRowCount(0);
    int current = 0;
    while (q.next()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        auto *h = komorka(QString::number(q.integer(1)), true);
        // The row id has no column of its own, so it travels with the height cell. CurrentID reads
        // it from there, and moving it to another cell means changing both places.
        h->setData(Qt::UserRole, qint32(q.integer(0)));
        grid->setItem(r, 0, h);
        grid->setItem(r, 1, komorka(QString::number(q.integer(2)), true));
        if (q.integer(0) == idNaKtorym)
            current = r;
    }
    // selectRow also makes the row current, which is what CurrentID looks at. With the default id
    // of 0, or an id that is no longer in the table, current stays 0 and the first row is chosen.
    if (grid->rowCount() > 0)
        grid->selectRow(current);
}

// Returns 0 when there is no current row; acEdycja and acUsun take that as nothing to do.
qint32 TFTabLitr::CurrentID() const
{
    const int r = grid->currentRow();
    return r < 0 || !grid->item(r, 0) ? 0 : grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFTabLitr::acNowy()
{
    m_ops.NoweWierszeTabLitr(m_zbId);
    Odswiez();
}

void TFTabLitr::acEdycja()
{
    if (const qint32 id = CurrentID()) {
        m_ops.ZmienWierszTabLitr(id);
        Odswiez(id);
    }
}

void TFTabLitr::acUsun()
{
    if (const qint32 id = CurrentID()) {
        m_ops.UsunWierszTabLitr(id);
        // If the row is still there the selection stays on it; if it is gone, Odswiez falls back
        // to the first row.
        Odswiez(id);
    }
}

void TFTabLitr::acImportCsv()
{
    QString sep = edSep->text();
    // Needs a tank and a visible separator. A space or a tab is trimmed to nothing and stops the
    // import before the file dialog opens, leaving the field empty.
    if (m_zbId <= 0 || sep.trimmed().isEmpty()) {
        edSep->setText(sep.trimmed().left(1));
        return;
    }
    edSep->setText(sep.trimmed().left(1));
    const QString file = WybierzPlik(QStringLiteral("Wszystkie (*);;CSV (*.csv)"));
    // The name goes on as chosen, empty after a cancelled dialog. The field holds one character
    // and blanks were refused above, so sep equals its trimmed form here. The grid is reread
    // whatever the import did.
    m_ops.ImportCsv(m_zbId, sep, file);
    Odswiez();
}

void TFTabLitr::acImportTxt()
{
    if (m_zbId <= 0)
        return;
    // The text format has fixed spacing, so the separator field plays no part here.
    m_ops.ImportTxt(m_zbId, WybierzPlik(QStringLiteral("Wszystkie (*);;txt (*.txt)")));
    Odswiez();
}

void TFTabLitr::acEksport()
{
    // With no rows there is nothing to write, so the save dialog does not open.
    if (grid->rowCount() == 0)
        return;
    QString sep = edSep->text();
    edSep->setText(sep.trimmed());
    QString file = WybierzPlikZapisu();
    m_ops.Eksport(m_zbId, sep, file);
}

// --- TFMagZbior --------------------------------------------------------------

TFMagZbior::TFMagZbior(TdmMagZb &dm, TMagZbiorOperacje &ops, bool sondyView, QWidget *parent)
    : QWidget(parent), SondyView(sondyView), m_dm(dm), m_ops(ops)
{
    setWindowTitle(QStringLiteral("Konfiguracja Magzynów i Zbiorników"));
    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    grid = siatka(this, {QStringLiteral("Nr"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("Typ"),
                         QStringLiteral("SONDA"), QStringLiteral("POJEMNOŚĆ")});
    auto *label = new QLabel(QStringLiteral("&Lista Magazynów"), this);
    label->setBuddy(grid);
    left->addWidget(label);
    left->addWidget(grid);
    main->addLayout(left, 1);
    grid->setColumnWidth(0, 70);
    grid->setColumnWidth(1, 80);
    grid->setColumnWidth(2, 170);
    grid->setColumnWidth(3, 80);
    grid->setColumnWidth(4, 60);
    // The column is hidden rather than left out, so the column numbers used in Odswiez are the
    // same in both views.
    grid->setColumnHidden(4, !SondyView);

    auto *side = new QVBoxLayout;
    btnNowyMagazyn = przycisk(this, side, QStringLiteral("Nowy &magazyn"));
    QPushButton *nowyZb = przycisk(this, side, QStringLiteral("&Nowy zbiornik"));
    QPushButton *edycja = przycisk(this, side, QStringLiteral("&Edycja"));
    QPushButton *usun = przycisk(this, side, QStringLiteral("&Usuń"));
    QPushButton *tablica = przycisk(this, side, QStringLiteral("&Tablica litrażowania"));
    QPushButton *gestosc = przycisk(this, side, QStringLiteral("Imp. tab. wsp. gęstości"));
    side->addStretch();
    QPushButton *zamknij = przycisk(this, side, QStringLiteral("&Zamknij"));
    main->addLayout(side);
    // Only the administrator (user 0) makes warehouses that are no tanks.
    if (UzytkownikDesc().ID > 0) {
        btnNowyMagazyn->setEnabled(false);
        btnNowyMagazyn->hide();
    }
    connect(btnNowyMagazyn, &QPushButton::clicked, this, &TFMagZbior::acNowyMagazyn);
    connect(nowyZb, &QPushButton::clicked, this, &TFMagZbior::acNowyZbiornik);
    connect(edycja, &QPushButton::clicked, this, &TFMagZbior::acEdycja);
    connect(usun, &QPushButton::clicked, this, &TFMagZbior::acUsun);
    connect(tablica, &QPushButton::clicked, this, &TFMagZbior::acTablicaLitrazowania);
    connect(gestosc, &QPushButton::clicked, this, &TFMagZbior::acImportGestosci);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    // The row and column sent by the signal are dropped; acEdycja works on the current row.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFMagZbior::acEdycja);

    WybierzPlikGestosci = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Plik z danymi (*.dbf);;Wszystkie (*)"));
    };
    resize(760, 420);
    // Has to come after the grid is built. It reads the list during construction, before Control
    // is set, so Odswiez must not depend on Control.
    Odswiez();
}

void TFMagZbior::Odswiez(qint32 idNaKtorym)
{
    // Grid row r shows m_wiersze[r], and Biezacy relies on that. Sorting the grid or adding rows
    // to one side alone would make the commands act on the wrong warehouse.
    m_wiersze = m_dm.ListaMagazynow();
    grid->setRowCount(0);
    int current = 0;
    for (const TMagazynWiersz &w : m_wiersze) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, 0, komorka(w.Mag.Nr));
        grid->setItem(r, 1, komorka(w.Mag.Symbol));
        grid->setItem(r, 2, komorka(w.Mag.Nazwa));
        grid->setItem(r, 3, komorka(TypMagazynuText(w.Mag.Typ)));
        // A warehouse that is no tank reads NIE even if its Sonda value is set.
        grid->setItem(r, 4, komorka(w.Sonda && w.Mag.Typ == kMagZbiornik ? QStringLiteral("TAK") : QStringLiteral("NIE")));
        grid->setItem(r, 5, komorka(QLocale(QLocale::Polish).toString(double(w.Pojemnosc.raw()) / Currency::kScale, 'f', 2), true));
        if (w.Mag.ID == idNaKtorym)
            current = r;
    }
    if (grid->rowCount() > 0)
        grid->selectRow(current);
}

// Hands out a copy, so the caller can still use it after Odswiez has replaced m_wiersze. The
// bounds check covers an empty list, where the current row is -1.
std::optional<TMagazynWiersz> TFMagZbior::Biezacy() const
{
    const int r = grid->currentRow();
    if (r < 0 || r >= int(m_wiersze.size()))
        return std::nullopt;
    return m_wiersze[size_t(r)];
}

void TFMagZbior::acNowyMagazyn()
{
    // The list is reread only when the operation reports success; otherwise the user's selection
    // stays where it was.
    if (m_ops.NowyMagazyn())
        Odswiez();
}

void TFMagZbior::acNowyZbiornik()
{
    if (m_ops.NowyZbiornik())
        Odswiez();
}

void TFMagZbior::acEdycja()
{
    if (const auto w = Biezacy()) {
        m_ops.EdytujMagazyn(w->Mag);
        // Reread without asking whether the edit was accepted, passing the id so that the same
        // warehouse stays selected.
        Odswiez(w->Mag.ID);
    }
}

void TFMagZbior::acUsun()
{
    if (const auto w = Biezacy()) {
        m_ops.UsunMagazyn(w->Mag.ID, w->Mag.Typ);
        Odswiez();
    }
}

void TFMagZbior::acTablicaLitrazowania()
{
    const auto w = Biezacy();
    if (!w || w->Mag.ID == 0)
        return;
    // Litre tables belong to the tank's id, not the warehouse's, so it is looked up first. A
    // result of 0 means there is no tank to show, and the command ends without a window.
    const qint32 zb = m_ops.ZbiornikMagazynu(w->Mag.ID);
    if (zb == 0)
        return;
    TFTabLitr okno(m_ops, m_dm.Session(), this);
    okno.SetData(zb);
    // Goes through the module's Pokaz when there is one, and runs the dialog directly otherwise.
    // The dialog lives on the stack, so a replacement for Pokaz must not return while it is still
    // in use.
    if (Control && Control->Pokaz)
        Control->Pokaz(okno);
    else
        okno.exec();
}

void TFMagZbior::acImportGestosci()
{
    const QString file = WybierzPlikGestosci();
    // A cancelled dialog and a file that does not exist both end here without a message; the user
    // hears about failures of the import itself.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Made for this one import on the same database session as the list. It has to outlive the
    // message below, which shows its LastError.
    TGestoscPaliwaDM dm(m_dm.Session());
    if (dm.ImportGestTable(file))
        prompt().message(PromptParent(this), Prompt::Information, QStringLiteral("Import plik."),
                         QStringLiteral("Zaimportowano."), Prompt::Ok);
    else
        prompt().message(PromptParent(this), Prompt::Warning, QStringLiteral("Import plik."), dm.LastError(), Prompt::Ok);
}

// --- TModMagZbior ------------------------------------------------------------

TModMagZbior::TModMagZbior(QSqlDatabase db, QWidget *windowParent)
    : m_dm(std::make_unique<TdmMagZb>(db)), m_ops(std::make_unique<TMagZbiorOperacje>(*m_dm)), m_windowParent(windowParent)
{
    // Set to exec by default. The callbacks below look Pokaz up when they run, so replacing it
    // later affects them too.
    Pokaz = [](QDialog &d) { return d.exec(); };
    m_ops->Edytor = [this](TMagZbEdycja &e) {
        // Both switches are read at each opening, so a changed setting shows in the next editor,
        // while the list keeps the probe column as it was when the window was made.
        TFMagZb ed(m_dm->Paliwa(), globalBool("DSERV", "SondyPodlaczone"), globalBool("Dokumenty", "BlokujZbiorniki"),
                   m_window.data());
        ed.SetData(e);
        if (Pokaz(ed) != QDialog::Accepted)
            return false;
        // Reached after acceptance alone, so a cancelled editor leaves the caller's record
        // unchanged. GetData writes over 'e' and keeps fields that have no control in the dialog.
        ed.GetData(e);
        return true;
    };
    m_ops->EdytorWiersza = [this](qint32 &w, qint32 &o) {
        TFEdTabLitr ed(m_window.data());
        ed.SetData(w, o);
        if (Pokaz(ed) != QDialog::Accepted)
            return false;
        // The button has already checked the fields, but a replaced Pokaz may report acceptance
        // without it, so this result counts too.
        return ed.GetData(w, o);
    };
}

TModMagZbior::~TModMagZbior()
{
    // A window that outlives the module must not call back through Control. If the window is
    // itself being destroyed, its TFMagZbior part is already gone, the cast gives null and nothing
    // is written.
    if (auto *w = qobject_cast<TFMagZbior *>(m_windowObject.data()))
        w->Control = nullptr;
}

void TModMagZbior::Uruchom()
{
    m_window = new TFMagZbior(*m_dm, *m_ops, globalBool("DSERV", "SondyPodlaczone"), m_windowParent);
    // Taken while the window is whole, for the destructor to use later.
    m_windowObject = m_window.data();
    // Closing the window deletes it, after which the QPointer members read as null instead of
    // pointing to freed memory.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->Control = this;
    // Gives the operations the current list window; Zamknij takes it back.
    m_ops->Okno = m_window.data();
    BindWindow(m_window.data(), true);
}

TControlObj *TModMagZbior::Zamknij()
{
    // Clears the operations' window pointer so that they do not keep the address of a window that
    // is going away. The module itself is returned, not deleted.
    m_ops->Okno = nullptr;
    return this;
}

void RegisterMagZbiorOpeners(ActionOpeners &openers, const QSqlDatabase &db)
{
    // The database handle is captured by value because the opener runs long after the reference
    // passed in may have ended. A new module is made per call, without a parent for its window;
    // the int argument is not used, and nothing here keeps the pointer.
    openers.RegisterModule(QStringLiteral("acMagZbior"), [db](int) -> TControlObj * {
        return new TModMagZbior(db);
    });
}

} // namespace vask::forecourt
