/*
 * Drives a browser window for outgoing sales documents: a type list and a filter panel feed one
 * header query, and the current header row decides which item rows appear below it. Control
 * changes pass through filtrZmieniony, which ignores them until the first show and while
 * m_odswiezanie is set; otherwise Filtr gathers the controls into a structure, OdswiezNaglowki
 * runs the query built from it, and the item grid and status line are reloaded. Actions read the
 * rows already loaded through Wartosc and hand the document's id to Ctrl, the KSeF printout, the
 * PDF writer or the mail queue. Filter settings are read on first show and written on close.
 */
#include "invoicing/ui/fviewdokrozch.h"

#include "admin/uprawnienia.h"
#include "core/settings/stationvars.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/ksefapi.h"
#include "invoicing/pdfsupport.h"
#include "invoicing/sendemailqueue.h"
#include "invoicing/ui/fduplikatoryginal.h"
#include "invoicing/ui/invoiceksefprintout.h"
#include "invoicing/ui/ksefprinterror.h"
#include "invoicing/ui/selectdirectory.h"
#include "invoicing/ui/modprzegladdr.h"
#include "invoicing/zmianaformypl.h"
#include "platform/installpaths.h"
#include "print/printers.h"
#include "invoicing/elekdost.h"
#include "sales/dmksef.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

Q_LOGGING_CATEGORY(lcViewDokRozch, "vask.invoicing.browser")

const QString kSekcjaTekstow = QStringLiteral("dlgViewDR");
// Section paths in the per-user settings. CzytajUstawieniaFiltrow and ZapiszUstawieniaFiltrow must
// use the same paths and identifiers, or a saved choice is not found on the next opening.
const QString kUI = QStringLiteral("UserInterface\\DokRozch");
const QString kFiltry = QStringLiteral("UserInterface\\DokRozch\\FilterSettings");
const QString kDaty = QStringLiteral("UserInterface\\DokRozch\\FilterSettings\\DateSettings");
const QString kKsef = QStringLiteral("UserInterface\\DokRozch\\KSEF Settings");

// Looks a caption up in this window's section of the translations and hands over def as the
// fallback; with no translation manager the caller's default is returned as it is.
QString tekst(const char *key, const QString &def)
{
    QString d = def;
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetTxt(kSekcjaTekstow, QString::fromLatin1(key), d);
    return d;
}

// A missing value and a missing settings store both read as false, so the features switched
// through here stay off until they are explicitly enabled.
bool globalBool(const QString &section, const QString &ident)
{
    TRegAccess *r = GlobalRegAccess();
    return r && r->ReadBool(section, ident, false);
}

// Converts a database value through its decimal text, so no binary floating point takes part. NULL
// and unreadable text both give a default Currency, which lets callers add and format the result
// without checking it.
Currency waluta(const QVariant &v)
{
    if (v.isNull())
        return {};
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

// One format for the money columns of both grids, with a comma as the decimal separator whatever
// the system locale is.
QString kwota(const Currency &c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

// Executes a prepared statement into a model; false with the error.
bool wypelnij(QSqlQueryModel *model, db::SqlQuery &q, QString *error)
{
    // High precision makes the driver deliver decimals as text instead of doubles, which is the
    // form waluta parses. The policy must be set before the statement is executed.
    q.raw().setNumericalPrecisionPolicy(QSql::HighPrecision);
    // The model moves back and forth over the rows.
    q.raw().setForwardOnly(false);
    if (!q.exec()) {
        *error = q.error().message;
        // Dropping the old rows keeps a failed refresh from showing data that belongs to an
        // earlier filter.
        model->clear();
        return false;
    }
    // The executed query is moved into the model, so the caller must not use q for reading rows
    // after this call.
    model->setQuery(std::move(q.raw()));
    // Drivers that cannot report a result size load rows in batches, and rowCount would then cover
    // only the first batch. Reading to the end gives the search, the select-all and the status
    // totals the complete list.
    while (model->canFetchMore())
        model->fetchMore();
    return true;
}

} // namespace

// The header grid's seven columns over the header query.
class TNaglowkiModel : public QSqlQueryModel
{
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Column captions in column order, filled by budujKontrolki; a column without an entry falls
    // back to the base model's header.
    QStringList tytuly;

    // The seven columns are computed ones and do not match the query's fields one for one. Extra
    // fields such as the id or the VAT amount stay reachable through record(), which does not
    // depend on this count. A valid parent has no children because the table is flat.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 7;
    }
    QVariant v(int row, const char *name) const { return record(row).value(QString::fromLatin1(name)); }
    // Builds the visible text of a cell from one or more query fields; a column outside 0 to 6
    // gives an empty string.
    QString tekstKomorki(int row, int col) const
    {
        const int typ = v(row, "typdok").toInt();
        switch (col) {
        case 0:
            return TypDokTekst(typ, v(row, "typtransakcji").toString());
        case 1:
            return v(row, "nrdok").toString();
        case 2:
            return v(row, "dataw").toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case 3:
            // The state text depends on the document type, two state fields, the overdue, currency
            // and split-payment flags and the excise amount together, so the query has to deliver
            // all of them under these names.
            return StanDokumentuTekst(typ, v(row, "standokumentu").toLongLong(), v(row, "standokumentu2").toLongLong(),
                                      v(row, "zalegle").toInt(), v(row, "walutaon").toInt(),
                                      v(row, "splitpayment").toInt(), waluta(v(row, "akcyza")));
        case 4:
            return kwota(waluta(v(row, "kwota")));
        case 5:
            // The helper receives every possible source of the description: contractor name,
            // dictionary name, mpk and remarks. It chooses among them by document type.
            return KontrahNazwaTekst(typ, v(row, "kontrahnazwa").toString(), v(row, "dict_name").toString(),
                                     v(row, "mpk").toString(), v(row, "uwagi").toString());
        case 6:
            return v(row, "nrksef").toString();
        default:
            return {};
        }
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // record(row) reads the query's own values through the edit role.
        if (role == Qt::EditRole)
            return QSqlQueryModel::data(index, role);
        // Only the display role is formatted. tekstKomorki calls record(), which comes back into
        // data() with the edit role, so sending that role here as well would recurse without end.
        if (role == Qt::DisplayRole)
            return tekstKomorki(index.row(), index.column());
        // Column 4 is the amount, aligned right so that the decimals line up.
        if (role == Qt::TextAlignmentRole && index.column() == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Other roles get an empty value, which leaves fonts, colours and the like to the view's
        // defaults.
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < tytuly.size())
            return tytuly[section];
        return QSqlQueryModel::headerData(section, o, role);
    }
};

// The item grid's five computed columns. It works as the header model does: display text is
// formatted here, while raw values pass through the edit role.
class TPozycjeModel : public QSqlQueryModel
{
public:
    using QSqlQueryModel::QSqlQueryModel;
    QStringList tytuly;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 5;
    }
    QString tekstKomorki(int row, int col) const
    {
        // The record is fetched once for the cell, and the cases below pick their fields from it.
        const QSqlRecord r = record(row);
        switch (col) {
        case 0:
            return r.value(QStringLiteral("lp")).toString();
        case 1:
            return r.value(QStringLiteral("poztownazwa")).toString();
        case 2:
            return kwota(waluta(r.value(QStringLiteral("cj"))));
        case 3:
            // The quantity goes through the same decimal parsing as money, and the item kind in
            // typpoztow tells the helper how to write it.
            return IloscTekst(r.value(QStringLiteral("typpoztow")).toInt(), waluta(r.value(QStringLiteral("ilosc"))));
        case 4:
            return kwota(waluta(r.value(QStringLiteral("wart"))));
        default:
            return {};
        }
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // record(row) reads the query's own values through the edit role.
        if (role == Qt::EditRole)
            return QSqlQueryModel::data(index, role);
        if (role == Qt::DisplayRole)
            return tekstKomorki(index.row(), index.column());
        // Columns 2 to 4 hold the price, quantity and value and are aligned right; the line number
        // and the name keep the default alignment.
        if (role == Qt::TextAlignmentRole && index.column() >= 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < tytuly.size())
            return tytuly[section];
        return QSqlQueryModel::headerData(section, o, role);
    }
};

// Builds the whole window but runs no header query: m_pokazany is still false, so signals fired
// while the controls are being filled stop in filtrZmieniony. The settings come first because the
// type list and several visibilities depend on them.
TFViewDokRozch::TFViewDokRozch(QWidget *parent, const QSqlDatabase &session) : QWidget(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Przegląd dokumentów rozchodu"));
    setMinimumSize(780, 580);
    // Closing destroys the object, so a pointer to this window kept elsewhere must not be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    // 1. Settings, texts, the type list; the side panel closed.
    RozneTypyRW = globalBool(QStringLiteral("Dokumenty"), QStringLiteral("RozneTypyRW"));
    Surowce = StationVars().Surowce || globalBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"));
    // The structure starts with built-in captions, and each one serves as the default of its own
    // lookup, so an untranslated entry keeps its text.
    TTypDokTeksty t;
    t.Wszystkie = tekst("srgTypDokWszystkie", t.Wszystkie);
    t.FV = tekst("srgTypDokFV", t.FV);
    t.WZ = tekst("srgTypDokWZ", t.WZ);
    t.RW = tekst("srgTypDokRW", t.RW);
    t.RWZuzycie = tekst("srgTypDokRWZuzycie", t.RWZuzycie);
    t.RN = tekst("srgTypDokRN", t.RN);
    t.FK = tekst("srgTypDokFK", t.FK);
    t.WK = tekst("srgTypDokWK", t.WK);
    t.RK = tekst("srgTypDokRK", t.RK);
    t.Zwroty = tekst("srgZwroty", t.Zwroty);
    t.Winiety = tekst("srgWiniety", t.Winiety);
    t.WinietyKorekty = tekst("srgWinietyKorekty", t.WinietyKorekty);
    t.NotyKor = tekst("srgNotyKor", t.NotyKor);
    t.MM = tekst("srgTypDokMM", t.MM);
    t.RWNagroda = tekst("srgTypDokRWNagroda", t.RWNagroda);
    t.RWZniszczenie = tekst("srgTypDokRWZniszczenie", t.RWZniszczenie);
    t.RWBon = tekst("srgTypDokRWBon", t.RWBon);
    t.KSMinus = tekst("srgTypDokKSMinus", t.KSMinus);
    t.MMSMinus = tekst("srgMMMinus", t.MMSMinus);
    t.FVAnul = tekst("srgFVAnul", t.FVAnul);
    // The settings decide which entries exist. The position in m_typy becomes the row in rgTypDok,
    // so this list must be complete before budujKontrolki runs and must not be reordered later.
    m_typy = ListaTypowDokumentow(RozneTypyRW, Surowce,
                                  globalBool(QStringLiteral("Sprzedaz"), QStringLiteral("FVproforma")), t);
    // Remembers the row of the pro forma entry. When the setting leaves that entry out, the index
    // keeps its initial value.
    for (int i = 0; i < m_typy.size(); ++i)
        if (m_typy[i].FVProforma)
            index_rgTypDok_fvproforma = i;
    KorektySlowniki = globalBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"));
    sortujWydNagrody = globalBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2"));
    m_ksefAktywny = sales::CzyKSEFAktywny();

    // The order matters: the actions add buttons to layouts and grids made by budujKontrolki, and
    // ustawWidocznosc switches actions and panels that must already exist.
    budujKontrolki();
    budujAkcje();
    budujAkcjeZmian();
    ustawWidocznosc();
    // The panel starts closed; the user's saved choice is applied at the first show.
    paFiltry->setVisible(false);

    // 2. The correction dictionary.
    gbFiltrKorekty->setVisible(KorektySlowniki);
    {
        // The constructor's parameter is also called session and hides the method, so this-> is
        // needed to reach the method with its fallback to the main connection.
        db::SqlQuery q(this->session());
        q.prepare(ZapytanieSlownikaKorekt());
        // The dictionary id is kept as item data because Filtr needs the id and not the name. If
        // the query fails the box stays empty, and Filtr then leaves the correction filter off.
        if (q.exec())
            while (q.next())
                lcbCorrDIct->addItem(q.text(QStringLiteral("name")), int(q.integer(QStringLiteral("id"))));
        if (lcbCorrDIct->count() > 0)
            lcbCorrDIct->setCurrentIndex(0);
    }
    // 5. The award-issue box.
    cbWydanieNagrod->setVisible(sortujWydNagrody);
    // 6. The dates.
    const TStationVars sv = StationVars();
    const QDateTime now = teraz();
    // With restricted access the start date editor itself refuses earlier dates.
    // WybierzOstatnieTransakcje reads this minimum back when it applies a preset.
    if (sv.OgraniczenieDostepuDoDokumentow)
        dtpOd->setMinimumDateTime(sv.DostepDoDokumentowOdDaty);
    // The access limit is passed in too, so the initial start date is computed with the
    // restriction in mind.
    dtpOd->setDateTime(PoczatkowaDataOd(now, sv.OgraniczenieDostepuDoDokumentow, sv.DostepDoDokumentowOdDaty));
    dtpDo->setDateTime(now);
}

// Covers a window destroyed without being closed. After a normal close closeEvent has already
// saved, and m_zamkniety prevents a second write. The child controls still exist here, because
// QWidget's own destructor deletes them afterwards.
TFViewDokRozch::~TFViewDokRozch()
{
    if (!m_zamkniety)
        ZapiszUstawieniaFiltrow();
}

// A valid connection given to the constructor wins; otherwise the main data module's session is
// used. Without either the result is an invalid QSqlDatabase, on which queries fail.
QSqlDatabase TFViewDokRozch::session() const
{
    if (m_session.isValid())
        return m_session;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Zegar can replace the system clock, which makes date presets, duplicate dates and file names
// follow a chosen time. The pointer is not owned here and must stay valid while the window uses
// it.
const Clock &TFViewDokRozch::zegar() const
{
    return Zegar ? *Zegar : systemClock();
}

QDateTime TFViewDokRozch::teraz() const
{
    return zegar().now();
}

// Creates the widgets from left to right: type list and search, filter panel, then the two grids.
// The signals are connected at the end, so filling the controls above does not call half-built
// parts.
void TFViewDokRozch::budujKontrolki()
{
    const TMainTexts mt = MainTexts();
    auto *lo = new QHBoxLayout(this);

    // Left: type list and search.
    auto *left = new QVBoxLayout;
    auto *lTypDok = new QLabel(tekst("srgTypDok", QStringLiteral("&Typ dokumentu")), this);
    left->addWidget(lTypDok);
    rgTypDok = new QListWidget(this);
    lTypDok->setBuddy(rgTypDok);
    // Items are added in the order of m_typy, since Filtr uses the selected row directly as an
    // index into that list.
    for (const TTypDokWpis &e : m_typy)
        rgTypDok->addItem(e.Nazwa);
    rgTypDok->setCurrentRow(0);
    left->addWidget(rgTypDok);
    auto *gbSzukaj = new QGroupBox(tekst("srgSortSzukajWg", QStringLiteral("Szukaj według")), this);
    auto *loS = new QVBoxLayout(gbSzukaj);
    rbSzukajNrDok = new QRadioButton(tekst("srgWgNrDok", QStringLiteral("dokumentu")), gbSzukaj);
    rbSzukajKontrah = new QRadioButton(tekst("srgItemWgKontrNazwa", QStringLiteral("kontrahenta")), gbSzukaj);
    rbSzukajNrDok->setChecked(true);
    loS->addWidget(rbSzukajNrDok);
    loS->addWidget(rbSzukajKontrah);
    eSzukaj = new QLineEdit(gbSzukaj);
    eSzukaj->setPlaceholderText(mt.sSzukaj);
    loS->addWidget(eSzukaj);
    left->addWidget(gbSzukaj);
    btnUstawFiltry = new QPushButton(QStringLiteral("Ustaw filtry"), this);
    btnUstawFiltry->setCheckable(true);
    left->addWidget(btnUstawFiltry);
    lo->addLayout(left);

    // The filter side panel.
    paFiltry = new QWidget(this);
    auto *loF = new QVBoxLayout(paFiltry);
    auto *gbFiltr = new QGroupBox(tekst("sgbFiltr", QStringLiteral("Filtruj wg")), paFiltry);
    auto *loG = new QVBoxLayout(gbFiltr);
    const QString sData = tekst("sgbData", QStringLiteral("Data"));
    cbData = new QCheckBox(sData, gbFiltr);
    loG->addWidget(cbData);
    cbOstatnieTransakcje = new QComboBox(gbFiltr);
    // The positions are a contract: the same index 0 to 5 is passed to ZakresOstatnichTransakcji
    // and stored as SelectedItem, and 5 is what OdswiezPanelFiltrow treats as the user's own
    // range. Inserting or moving an entry would change the meaning of saved settings.
    cbOstatnieTransakcje->addItems({QStringLiteral("Ostatnie 7 dni"), QStringLiteral("Ostatnie 30 dni"),
                                    QStringLiteral("Ostatnie 90 dni"), QStringLiteral("Bieżący miesiąc"),
                                    QStringLiteral("Poprzedni miesiąc"), QStringLiteral("Własny zakres")});
    loG->addWidget(cbOstatnieTransakcje);
    paDaty = new QWidget(gbFiltr);
    auto *loD = new QHBoxLayout(paDaty);
    loD->setContentsMargins(0, 0, 0, 0);
    loD->addWidget(new QLabel(sData + QLatin1Char(' ') + mt.sOd, paDaty));
    dtpOd = new QDateTimeEdit(paDaty);
    dtpOd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpOd->setCalendarPopup(true);
    loD->addWidget(dtpOd);
    loD->addWidget(new QLabel(sData + QLatin1Char(' ') + mt.sDo, paDaty));
    dtpDo = new QDateTimeEdit(paDaty);
    dtpDo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDo->setCalendarPopup(true);
    loD->addWidget(dtpDo);
    loG->addWidget(paDaty);
    auto *loK = new QHBoxLayout;
    cbKontrahent = new QCheckBox(tekst("sgbnazwaKontrah", QStringLiteral("Kontrahent")), gbFiltr);
    loK->addWidget(cbKontrahent);
    loG->addLayout(loK);
    cbKwota = new QCheckBox(QStringLiteral("Kwota"), gbFiltr);
    loG->addWidget(cbKwota);
    paKwota = new QWidget(gbFiltr);
    auto *loKw = new QHBoxLayout(paKwota);
    loKw->setContentsMargins(0, 0, 0, 0);
    loKw->addWidget(new QLabel(tekst("slabKwotaOd", QStringLiteral("Od kwoty")), paKwota));
    // Amounts are typed with a decimal comma, the separator that Filtr passes to StrToCurrSep.
    eKwotaOd = new QLineEdit(QStringLiteral("0,00"), paKwota);
    loKw->addWidget(eKwotaOd);
    loKw->addWidget(new QLabel(tekst("slabKwotaDo", QStringLiteral("Do kwoty")), paKwota));
    eKwotaDo = new QLineEdit(QStringLiteral("0,00"), paKwota);
    loKw->addWidget(eKwotaDo);
    loG->addWidget(paKwota);
    cbWydanieNagrod = new QCheckBox(tekst("sTxtsortWydanieNagrod", QStringLiteral("Wydanie nagród")), gbFiltr);
    loG->addWidget(cbWydanieNagrod);
    loF->addWidget(gbFiltr);

    gbFiltrKorekty = new QGroupBox(QStringLiteral("Filtr korekty"), paFiltry);
    auto *loKor = new QHBoxLayout(gbFiltrKorekty);
    cbFiltrKorekty = new QCheckBox(gbFiltrKorekty);
    lcbCorrDIct = new QComboBox(gbFiltrKorekty);
    loKor->addWidget(cbFiltrKorekty);
    loKor->addWidget(lcbCorrDIct);
    loF->addWidget(gbFiltrKorekty);

    gbKsef = new QGroupBox(QStringLiteral("Filtracja KSEF"), paFiltry);
    auto *loKs = new QVBoxLayout(gbKsef);
    cbKsefPozaSystemem = new QCheckBox(QStringLiteral("Poza systemem"), gbKsef);
    cbKsefDoWyslania = new QCheckBox(QStringLiteral("Do wysłania"), gbKsef);
    cbKsefOczekujace = new QCheckBox(QStringLiteral("Oczekujące na numer "), gbKsef);
    cbKsefOdrzucone = new QCheckBox(QStringLiteral("Odrzucone"), gbKsef);
    cbKsefZewnetrzny = new QCheckBox(QStringLiteral("Zewnętrzny system wysyłki"), gbKsef);
    cbKsefZaakceptowane = new QCheckBox(QStringLiteral("Zaakceptowane"), gbKsef);
    // All KSeF states start ticked; the saved values replace this when the window is first shown.
    for (QCheckBox *c : {cbKsefPozaSystemem, cbKsefDoWyslania, cbKsefOczekujace, cbKsefOdrzucone, cbKsefZewnetrzny,
                         cbKsefZaakceptowane}) {
        c->setChecked(true);
        loKs->addWidget(c);
    }
    loF->addWidget(gbKsef);
    loF->addStretch();
    lo->addWidget(paFiltry);

    // The browse panel: headers over positions, the status line, the buttons.
    m_browse = new QWidget(this);
    auto *loB = new QVBoxLayout(m_browse);
    m_panelNaglowkow = new QWidget(m_browse);
    auto *loN = new QVBoxLayout(m_panelNaglowkow);
    loN->setContentsMargins(0, 0, 0, 0);
    loN->addWidget(new QLabel(tekst("sHeadNaglDokRozch", QStringLiteral("Dokumenty")), m_panelNaglowkow));
    sdbgNaglDOkRozch = new QTableView(m_panelNaglowkow);
    m_naglowki = new TNaglowkiModel(this);
    m_naglowki->tytuly = {tekst("sBrColNDRTypDok", QStringLiteral("Typ")), tekst("sBrColNDRNrDok", QStringLiteral("Numer")),
                          tekst("sBrColNDRDataWyst", QStringLiteral("Data")), tekst("sBrColNDRStanDok", QStringLiteral("Stan")),
                          QStringLiteral("Kwota"), QStringLiteral("Opis/Kontrahent"), QStringLiteral("KSeF")};
    sdbgNaglDOkRozch->setModel(m_naglowki);
    sdbgNaglDOkRozch->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be marked at once, which printing, PDF export and the status totals all
    // make use of.
    sdbgNaglDOkRozch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sdbgNaglDOkRozch->setContextMenuPolicy(Qt::CustomContextMenu);
    // Starting widths for columns 0 to 5 only. The KSeF column is sized from the font further
    // down, and the date width here acts as a minimum.
    const int widths[] = {30, 100, 60, 50, 75, 400};
    for (int i = 0; i < 6; ++i)
        sdbgNaglDOkRozch->setColumnWidth(i, widths[i]);
    // A date and the longest KSeF state are read whole, whatever the font.
    const QFontMetrics fm(sdbgNaglDOkRozch->font());
    // The larger of the fixed width and the measured text plus 16 pixels is taken. If the sample
    // date measures 70 pixels, the column becomes max(60, 86) = 86; if it measures 40, the fixed
    // 60 stays.
    sdbgNaglDOkRozch->setColumnWidth(2, std::max(widths[2], fm.horizontalAdvance(QStringLiteral("2026-12-31")) + 16));
    sdbgNaglDOkRozch->setColumnWidth(6, fm.horizontalAdvance(QStringLiteral("Nie dotyczy KSeF")) + 16);
    loN->addWidget(sdbgNaglDOkRozch);
    // With stretch 2 here and 1 for the item grid, spare height is shared two to one in favour of
    // the headers. resizeEvent backs this up with a minimum height.
    loB->addWidget(m_panelNaglowkow, 2);
    loB->addWidget(new QLabel(tekst("sHeadPozDokRozch", QStringLiteral("Pozycje")), m_browse));
    dbgPozDokRozch = new QTableView(m_browse);
    m_pozycje = new TPozycjeModel(this);
    m_pozycje->tytuly = {tekst("sBrColPDRLP", QStringLiteral("Lp")), tekst("sBrColPDRArtykulNazwa", QStringLiteral("Artykuł")),
                         tekst("sBrColPDRCena", QStringLiteral("Cena jedn.")), tekst("sBrColPDRIlosc", QStringLiteral("Ilość")),
                         tekst("sBrColPDRWart", QStringLiteral("Wartość"))};
    dbgPozDokRozch->setModel(m_pozycje);
    // The item's name takes what the other columns leave.
    dbgPozDokRozch->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    loB->addWidget(dbgPozDokRozch, 1);
    auto *loSt = new QHBoxLayout;
    lStatusLewy = new QLabel(m_browse);
    lStatusPrawy = new QLabel(m_browse);
    loSt->addWidget(lStatusLewy);
    loSt->addStretch();
    loSt->addWidget(lStatusPrawy);
    loB->addLayout(loSt);
    lo->addWidget(m_browse, 1);

    // Refresh triggers.
    connect(rgTypDok, &QListWidget::currentRowChanged, this, [this](int) { filtrZmieniony(); });
    // clicked is emitted for user clicks and not for setChecked, so loading or clearing the
    // settings in code does not start a query for each box. The panel is updated first, then the
    // list is read again.
    for (QCheckBox *c : {cbData, cbKontrahent, cbKwota, cbWydanieNagrod, cbFiltrKorekty, cbKsefPozaSystemem,
                         cbKsefDoWyslania, cbKsefOczekujace, cbKsefOdrzucone, cbKsefZewnetrzny, cbKsefZaakceptowane})
        connect(c, &QCheckBox::clicked, this, [this] {
            OdswiezPanelFiltrow();
            filtrZmieniony();
        });
    connect(lcbCorrDIct, &QComboBox::currentIndexChanged, this, [this](int) { filtrZmieniony(); });
    // The dates matter to the query only while the date filter is on, so a change made with it off
    // costs no refresh. The same holds for the end date below.
    connect(dtpOd, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (cbData->isChecked())
            filtrZmieniony();
    });
    connect(dtpDo, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (cbData->isChecked())
            filtrZmieniony();
    });
    // editingFinished comes on Enter or when the field loses focus, so a half-typed amount does
    // not trigger a query at every key.
    for (QLineEdit *e : {eKwotaOd, eKwotaDo})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (cbKwota->isChecked())
                filtrZmieniony();
        });
    // activated is emitted only for a choice made by the user. WybierzOstatnieTransakcje sets the
    // index itself, and with currentIndexChanged that would call it again.
    connect(cbOstatnieTransakcje, &QComboBox::activated, this, [this](int i) { WybierzOstatnieTransakcje(i); });
    connect(rbSzukajNrDok, &QRadioButton::clicked, this, [this] { ustawSzukanie(); });
    connect(rbSzukajKontrah, &QRadioButton::clicked, this, [this] { ustawSzukanie(); });
    // textEdited reacts to typing but not to clear(), so resetting the field in ustawSzukanie does
    // not start a search.
    connect(eSzukaj, &QLineEdit::textEdited, this, [this](const QString &s) { szukaj(s); });
    connect(btnUstawFiltry, &QPushButton::clicked, this, [this] { paFiltry->setVisible(!paFiltry->isVisible()); });
    connect(sdbgNaglDOkRozch, &QTableView::doubleClicked, this, [this] { caPokazExecute(); });
    connect(sdbgNaglDOkRozch, &QTableView::clicked, this, [this] { UstawStatus(); });
}

// Creates the actions first and then the buttons and the context menu that trigger them. The
// action is the single place for caption, shortcut and visibility, and the buttons follow it.
void TFViewDokRozch::budujAkcje()
{
    const TMainTexts mt = MainTexts();
    auto akcja = [this](const QString &caption, const QKeySequence &key, void (TFViewDokRozch::*slot)()) {
        auto *a = new QAction(caption, this);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Shortcuts work while the focus is in this window or one of its children, so two browser
        // windows open side by side do not compete for F3 or F9.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Actions made with a null slot are connected separately by the caller, usually to a
        // lambda that needs an argument or some extra logic.
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        // A shortcut is active only when its action belongs to a widget, so even actions without a
        // button have to be added here.
        addAction(a);
        return a;
    };
    caPokaz = akcja(QStringLiteral("&") + mt.sPokaz, QKeySequence(Qt::Key_F3), &TFViewDokRozch::caPokazExecute);
    caDrukuj = akcja(QStringLiteral("&") + mt.sDrukuj, QKeySequence(Qt::Key_F9), &TFViewDokRozch::caDrukujExecute);
    caDrukEkran = akcja(QStringLiteral("Pokaż na ekran"), QKeySequence(Qt::CTRL | Qt::Key_F9),
                        &TFViewDokRozch::caDrukEkranExecute);
    acPlikPDF = akcja(QStringLiteral("Zapisz do PDF"), {}, &TFViewDokRozch::acPlikPDFExecute);
    caWyslijPDF = akcja(QStringLiteral("Wyślij e-Dokument"), {}, &TFViewDokRozch::caWyslijPDFExecute);
    acPlikCSV = akcja(QStringLiteral("Zapisz do CSV"), {}, &TFViewDokRozch::acPlikCSVExecute);
    acZapiszJakoDostawe = akcja(QStringLiteral("Zapisz jako dostawę"), {}, &TFViewDokRozch::acZapiszJakoDostaweExecute);
    acDrukujPotwPrzyjWal = akcja(tekst("sBtnDrukujPotwPrzyjWal", QStringLiteral("Drukuj potw walut")), {},
                                 &TFViewDokRozch::acDrukujPotwPrzyjWalExecute);
    acAkcyza = akcja(QStringLiteral("Akcyza"), {}, &TFViewDokRozch::acAkcyzaExecute);
    acAkcyza->setVisible(globalBool(QStringLiteral("Dokumenty"), QStringLiteral("Akcyza")));
    caZmienFormePl = akcja(tekst("sBtnZmienFormePl", QStringLiteral("Zmień formę płatn.")), {},
                           &TFViewDokRozch::caZmienFormePlExecute);
    caKontrah = akcja(tekst("sBtnUstawKontrahenta", QStringLiteral("Ustaw")), QKeySequence(Qt::CTRL | Qt::Key_F7),
                      &TFViewDokRozch::caKontrahExecute);
    acFiltrConfig = akcja(QStringLiteral("Ustaw filtry"), {}, nullptr);
    connect(acFiltrConfig, &QAction::triggered, this, [this] { paFiltry->setVisible(!paFiltry->isVisible()); });
    acFiltrClearSettings = akcja(QStringLiteral("Wyczyść"), {}, &TFViewDokRozch::acFiltrClearSettingsExecute);
    acFiltrRestoreDefaultSettings =
        akcja(QStringLiteral("Domyślne"), {}, &TFViewDokRozch::acFiltrRestoreDefaultSettingsExecute);
    acFiltrRestoreDefaultSettings->setVisible(false);
    acZaznaczWszystko = akcja(QStringLiteral("Zaznacz wszystko"), QKeySequence(Qt::CTRL | Qt::Key_A), nullptr);
    connect(acZaznaczWszystko, &QAction::triggered, this, [this] { SelectDeselectAllItems(true); });
    acOdznaczWszystko = akcja(QStringLiteral("Odznacz wszystko"), QKeySequence(Qt::CTRL | Qt::Key_D), nullptr);
    connect(acOdznaczWszystko, &QAction::triggered, this, [this] { SelectDeselectAllItems(false); });
    caCancel = akcja(QStringLiteral("&") + mt.sZamknij, {}, nullptr);
    // Inside an MDI area the frame has to be closed, or an empty subwindow could remain. The frame
    // passes the close on to this widget, so closeEvent still saves the filters.
    connect(caCancel, &QAction::triggered, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    auto *enter = new QAction(this);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Limited to the grid itself: Enter opens the current document there but keeps its normal
    // meaning in the search and amount fields.
    enter->setShortcutContext(Qt::WidgetShortcut);
    connect(enter, &QAction::triggered, this, [this] { caPokazExecute(); });
    sdbgNaglDOkRozch->addAction(enter);

    // The button row under the lists.
    auto *buttons = new QHBoxLayout;
    // The position in this list is the button's position in the row under the grids.
    for (QAction *a : {caPokaz, caDrukuj, caDrukEkran, acPlikPDF, caWyslijPDF, acPlikCSV, acZapiszJakoDostawe,
                       acDrukujPotwPrzyjWal, acAkcyza, caZmienFormePl, caCancel}) {
        auto *b = new QPushButton(a->text(), m_browse);
        b->setObjectName(a->text());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Hiding an action later, as ustawWidocznosc does, also hides its button. The check that
        // follows covers actions that were already hidden before this connection was made.
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        if (!a->isVisible())
            b->hide();
        buttons->addWidget(b);
    }
    // The cast relies on budujKontrolki having given m_browse a QVBoxLayout; another layout type
    // there would make it invalid.
    static_cast<QVBoxLayout *>(m_browse->layout())->addLayout(buttons);
    auto *btnKontrah = new QPushButton(caKontrah->text(), paFiltry);
    connect(btnKontrah, &QPushButton::clicked, caKontrah, &QAction::trigger);
    // This button mirrors the enabled state, which OdswiezPanelFiltrow ties to the contractor
    // check box.
    connect(caKontrah, &QAction::changed, btnKontrah, [this, btnKontrah] { btnKontrah->setEnabled(caKontrah->isEnabled()); });
    // Index 0 is the general filter group, so positions 1 and 2 put both buttons directly beneath
    // it and above the correction and KSeF groups.
    static_cast<QVBoxLayout *>(paFiltry->layout())->insertWidget(1, btnKontrah);
    auto *btnClear = new QPushButton(acFiltrClearSettings->text(), paFiltry);
    connect(btnClear, &QPushButton::clicked, acFiltrClearSettings, &QAction::trigger);
    static_cast<QVBoxLayout *>(paFiltry->layout())->insertWidget(2, btnClear);

    pmNaglowki = new QMenu(this);
    pmNaglowki->addAction(caPokaz);
    pmNaglowki->addAction(caDrukuj);
    pmNaglowki->addAction(acPlikCSV);
    pmNaglowki->addAction(acPlikPDF);
    pmNaglowki->addSeparator();
    pmNaglowki->addAction(acZaznaczWszystko);
    pmNaglowki->addAction(acOdznaczWszystko);
    connect(sdbgNaglDOkRozch, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        // "Zapisz do CSV" is for documents made from delivery notes only.
        acPlikCSV->setEnabled(Wartosc(QStringLiteral("DOTYCZYTYPDOK")).toInt() == 3);
        // exec blocks until the menu closes, so the CSV restriction covers exactly the time the
        // menu is open. The next line lifts it again because the button in the row shares this
        // action.
        pmNaglowki->exec(sdbgNaglDOkRozch->viewport()->mapToGlobal(p));
        acPlikCSV->setEnabled(true);
    });
}

// Applies station settings and user rights to the actions. It must run after budujAkcje, whose
// connections carry the visibility over to the buttons.
void TFViewDokRozch::ustawWidocznosc()
{
    const TStationVars sv = StationVars();
    caWyslijPDF->setVisible(sv.EmailDokElektroniczne);
    acDrukujPotwPrzyjWal->setVisible(sv.WielowalutowoscON);
    gbKsef->setVisible(m_ksefAktywny);
    caZmienFormePl->setVisible(SprawdzUprawnienia(Right::all(27, 0x10)));
    // Disabling goes along with hiding, so the action cannot be triggered by any route while the
    // right is missing.
    caZmienFormePl->setEnabled(caZmienFormePl->isVisible());
}

// The first show loads the saved filters and the list; a later show, for example after minimising,
// keeps the current rows and selection.
void TFViewDokRozch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_pokazany)
        return;
    // Must be set before the settings are read, because filtrZmieniony refuses to query until the
    // window counts as shown.
    m_pokazany = true;
    CzytajUstawieniaFiltrow();
    OdswiezPanelFiltrow();
    // CzytajUstawieniaFiltrow returns early when there are no user settings, so this explicit call
    // makes sure the list is loaded in that case too.
    OdswiezNaglowki(false);
    ustawSzukanie();
}

// Saves while the controls still hold the user's choices, then sets the flag that tells the
// destructor the work is done.
void TFViewDokRozch::closeEvent(QCloseEvent *event)
{
    ZapiszUstawieniaFiltrow();
    m_zamkniety = true;
    QWidget::closeEvent(event);
}

void TFViewDokRozch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the header panel at about two thirds of the browse area less 20 pixels, and never
    // below zero. A height of 600 gives 600 / 3 * 2 - 20 = 380, while a height of 30 gives 0. The
    // pointers are tested because a resize can arrive before the panels exist.
    if (m_browse && m_panelNaglowkow)
        m_panelNaglowkow->setMinimumHeight(m_browse->height() / 3 * 2 - 20 > 0 ? m_browse->height() / 3 * 2 - 20 : 0);
}

// The common gate for automatic refreshes. Code that changes several controls sets m_odswiezanie
// first and calls this once at the end, so the database is asked once and not once per control.
void TFViewDokRozch::filtrZmieniony()
{
    if (m_pokazany && !m_odswiezanie)
        OdswiezNaglowki(false);
}

// Takes a snapshot of the controls for the query builder. It reads the widgets at every call, so
// the query follows what the user sees, apart from the contractor id, which is kept in a member.
TFiltrNaglowkow TFViewDokRozch::Filtr() const
{
    TFiltrNaglowkow f;
    const int i = rgTypDok->currentRow();
    // Without a valid selection the first type is used; value(0) gives a default entry even if the
    // list were empty, so no index is out of range.
    f.Typ = (i >= 0 && i < m_typy.size()) ? m_typy[i] : m_typy.value(0);
    // All three conditions are needed: the feature is enabled, the box is ticked and a dictionary
    // entry is selected. With an empty dictionary the index is -1 and the filter stays off.
    f.FiltrKorekty = KorektySlowniki && cbFiltrKorekty->isChecked() && lcbCorrDIct->currentIndex() >= 0;
    f.SlownikKorektyID = lcbCorrDIct->currentData().toInt();
    f.Data = cbData->isChecked();
    f.DataOd = dtpOd->date();
    f.DataDo = dtpDo->date();
    const TStationVars sv = StationVars();
    // The access limit is handed over separately from the user's date filter, so it reaches the
    // query builder even when the date box is not ticked.
    f.Ograniczenie = sv.OgraniczenieDostepuDoDokumentow;
    f.OgraniczenieOdDaty = sv.DostepDoDokumentowOdDaty;
    f.Kwota = cbKwota->isChecked();
    try {
        // Ordinary and non-breaking spaces used as thousands separators are removed first, so "1
        // 234,50" is parsed as "1234,50".
        f.KwotaOd = sales::StrToCurrSep(eKwotaOd->text().remove(QChar(0xA0)).remove(QLatin1Char(' ')), QLatin1Char(','));
        f.KwotaDo = sales::StrToCurrSep(eKwotaDo->text().remove(QChar(0xA0)).remove(QLatin1Char(' ')), QLatin1Char(','));
    } catch (const std::exception &e) {
        // A filter bound that does not read counts as 0: the list still shows.
        qCWarning(lcViewDokRozch) << "amount filter not read:" << e.what();
    }
    // isHidden tells whether the box itself was switched off, while isVisible would also be false
    // when only the filter panel is collapsed. This way a ticked filter keeps working with the
    // panel closed. It applies to document type 4 alone.
    f.WydanieNagrod = sortujWydNagrody && f.Typ.TypDok == 4 && !cbWydanieNagrod->isHidden() &&
                      cbWydanieNagrod->isChecked();
    f.Kontrahent = cbKontrahent->isChecked();
    f.KontrahID = KontrahID;
    f.KsefAktywny = m_ksefAktywny;
    f.Ksef.Outside = cbKsefPozaSystemem->isChecked();
    f.Ksef.ToSend = cbKsefDoWyslania->isChecked();
    f.Ksef.WaitForNR = cbKsefOczekujace->isChecked();
    f.Ksef.Rejected = cbKsefOdrzucone->isChecked();
    f.Ksef.OutsideSystem = cbKsefZewnetrzny->isChecked();
    f.Ksef.Accept = cbKsefZaakceptowane->isChecked();
    // 1 stands for searching by contractor and 0 for searching by document number.
    f.SzukajWg = rbSzukajKontrah->isChecked() ? 1 : 0;
    return f;
}

// Reads the header list again, moves to its first row and brings the items and the status line
// into step. Returns false when the query failed; the list is then empty and the error has been
// shown.
bool TFViewDokRozch::OdswiezNaglowki(bool WymusData)
{
    // While the flag is set, signals from the controls cannot start a second refresh inside this
    // one.
    m_odswiezanie = true;
    sdbgNaglDOkRozch->setUpdatesEnabled(false);
    TFiltrNaglowkow f = Filtr();
    // Switches the date filter on for this one query; the check box on the panel is left as the
    // user set it.
    if (WymusData)
        f.Data = true;
    const TZapytanie z = ZapytanieNaglowkow(f);
    db::SqlQuery q(session());
    q.prepare(z.Sql);
    // The builder returns the SQL together with its named parameters, so values are bound and not
    // pasted into the text. The names in the map must match the placeholders in the statement.
    for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
        q.bind(it.key(), it.value());
    QString error;
    const bool ok = wypelnij(m_naglowki, q, &error);
    sdbgNaglDOkRozch->setUpdatesEnabled(true);
    m_odswiezanie = false;
    // Old selections refer to rows of the previous result. The first row becomes current before
    // the items are read, because odswiezPozycje takes its document id from the current row.
    sdbgNaglDOkRozch->clearSelection();
    if (m_naglowki->rowCount() > 0)
        sdbgNaglDOkRozch->setCurrentIndex(m_naglowki->index(0, 0));
    odswiezPozycje();
    UstawStatus();
    // The message comes last, when painting is enabled again and both grids agree, since the
    // dialog lets the window repaint behind it.
    if (!ok)
        blad(error);
    return ok;
}

// Loads the items of the current header row. With no current row Wartosc gives an empty value,
// which becomes id 0; a failed query clears the grid.
void TFViewDokRozch::odswiezPozycje()
{
    db::SqlQuery q(session());
    q.prepare(ZapytaniePozycji());
    q.bind(QStringLiteral(":ID"), Wartosc(QStringLiteral("ID")).toInt());
    QString error;
    wypelnij(m_pozycje, q, &error);
}

// Moves to a row and loads its items. A row outside the list is ignored, so callers may pass back
// a remembered position that was -1 or no longer exists.
void TFViewDokRozch::UstawBiezacyWiersz(int row)
{
    if (row >= 0 && row < m_naglowki->rowCount()) {
        sdbgNaglDOkRozch->setCurrentIndex(m_naglowki->index(row, 0));
        odswiezPozycje();
    }
}

int TFViewDokRozch::LiczbaWierszy() const
{
    return m_naglowki->rowCount();
}

// Reads a raw field, not the formatted cell text. A negative row means the current one. Without a
// usable row the result is an invalid QVariant, which the callers' toInt turns into 0 and toString
// into an empty text.
QVariant TFViewDokRozch::Wartosc(const QString &column, int row) const
{
    if (row < 0)
        row = sdbgNaglDOkRozch->currentIndex().isValid() ? sdbgNaglDOkRozch->currentIndex().row() : -1;
    if (row < 0 || row >= m_naglowki->rowCount())
        return {};
    // Callers write field names in upper case, and they are lowered here to the spelling the
    // models use.
    return m_naglowki->record(row).value(column.toLower());
}

QString TFViewDokRozch::TekstKomorki(int row, int col) const
{
    return m_naglowki->tekstKomorki(row, col);
}

QString TFViewDokRozch::TekstPozycji(int row, int col) const
{
    return m_pozycje->tekstKomorki(row, col);
}

// Brings the panel into line with its check boxes without touching the query, so it can be called
// freely before or after a refresh.
void TFViewDokRozch::OdswiezPanelFiltrow()
{
    paKwota->setVisible(cbKwota->isChecked());
    eKwotaOd->setEnabled(cbKwota->isChecked());
    eKwotaDo->setEnabled(cbKwota->isChecked());
    cbOstatnieTransakcje->setVisible(cbData->isChecked());
    // The date editors are offered only for the own range, entry 5. With a preset the dates are
    // computed, so the editors stay hidden and disabled.
    const bool wlasny = cbData->isChecked() && cbOstatnieTransakcje->currentIndex() == 5;
    paDaty->setVisible(wlasny);
    paDaty->setEnabled(wlasny);
    dtpOd->setEnabled(wlasny);
    dtpDo->setEnabled(wlasny);
    caKontrah->setEnabled(cbKontrahent->isChecked());
    // The asterisk tells the user that a filter narrows the list even when the panel is closed.
    // The correction and KSeF boxes do not count towards it.
    const bool wUzyciu = cbData->isChecked() || cbKwota->isChecked() || cbKontrahent->isChecked() ||
                         cbWydanieNagrod->isChecked();
    btnUstawFiltry->setText(wUzyciu ? QStringLiteral("Ustaw filtry *") : QStringLiteral("Ustaw filtry"));
}

// Applies a date preset by filling both date editors, from which Filtr later reads the range. An
// index outside 0 to 5 falls back to the first preset.
void TFViewDokRozch::WybierzOstatnieTransakcje(int item)
{
    if (item < 0 || item > 5)
        item = 0;
    // Setting the two dates would otherwise start a query each; the flag holds them back until the
    // single refresh at the end.
    m_odswiezanie = true;
    cbOstatnieTransakcje->setCurrentIndex(item);
    QDateTime od, dd;
    ZakresOstatnichTransakcji(item, teraz(), od, dd);
    // Raises a computed start to the access limit. With a limit of 2026-05-01 and a 90-day preset
    // chosen on 2026-06-15, the start would fall in March and becomes 2026-05-01.
    if (dtpOd->minimumDateTime() > od)
        od = dtpOd->minimumDateTime();
    dtpOd->setDateTime(od);
    dtpDo->setDateTime(dd);
    m_odswiezanie = false;
    OdswiezPanelFiltrow();
    filtrZmieniony();
}

// Loads the user's filter choices into the controls and finishes with one refresh. Without user
// settings nothing changes and the controls keep their starting state.
void TFViewDokRozch::CzytajUstawieniaFiltrow()
{
    TRegAccess *u = UserRegAccess();
    if (!u)
        return;
    // Writes a default only when the value is missing, so existing choices survive while a new
    // user gets a complete set of entries.
    auto domyslnaBool = [u](const QString &path, const char *ident, bool def) {
        if (!u->ValueExists(path, QString::fromLatin1(ident)))
            u->WriteBool(path, QString::fromLatin1(ident), def);
    };
    domyslnaBool(kUI, "ShowFilterConfiguration", false);
    domyslnaBool(kFiltry, "Date", true);
    domyslnaBool(kFiltry, "Contractor", false);
    domyslnaBool(kFiltry, "Amount", false);
    domyslnaBool(kFiltry, "Gift", false);
    if (!u->ValueExists(kDaty, QStringLiteral("SelectedItem")))
        u->WriteInteger(kDaty, QStringLiteral("SelectedItem"), 0);
    for (const char *k : {"Outside", "ToSend", "WaitForNR", "Rejected", "Accept", "OutsideSystem"})
        domyslnaBool(kKsef, k, true);

    // Keeps the list from being queried for intermediate combinations while the boxes are set one
    // after another.
    m_odswiezanie = true;
    paFiltry->setVisible(u->ReadBool(kUI, QStringLiteral("ShowFilterConfiguration"), false));
    cbData->setChecked(u->ReadBool(kFiltry, QStringLiteral("Date"), true));
    cbKontrahent->setChecked(u->ReadBool(kFiltry, QStringLiteral("Contractor"), false));
    cbKwota->setChecked(u->ReadBool(kFiltry, QStringLiteral("Amount"), false));
    cbWydanieNagrod->setChecked(u->ReadBool(kFiltry, QStringLiteral("Gift"), false));
    cbKsefPozaSystemem->setChecked(u->ReadBool(kKsef, QStringLiteral("Outside"), true));
    cbKsefDoWyslania->setChecked(u->ReadBool(kKsef, QStringLiteral("ToSend"), true));
    cbKsefOczekujace->setChecked(u->ReadBool(kKsef, QStringLiteral("WaitForNR"), true));
    cbKsefOdrzucone->setChecked(u->ReadBool(kKsef, QStringLiteral("Rejected"), true));
    cbKsefZaakceptowane->setChecked(u->ReadBool(kKsef, QStringLiteral("Accept"), true));
    cbKsefZewnetrzny->setChecked(u->ReadBool(kKsef, QStringLiteral("OutsideSystem"), true));
    int item = u->ReadInteger(kDaty, QStringLiteral("SelectedItem"), 0);
    // A stored index that does not match one of the six entries is replaced by the first preset.
    if (item < 0 || item >= 6)
        item = 0;
    // Must be cleared before the next call, which ends in filtrZmieniony and performs the refresh
    // for all the values just loaded.
    m_odswiezanie = false;
    WybierzOstatnieTransakcje(item);
}

// Stores the check boxes, the chosen preset and the panel state. The own date range, the amounts
// and the selected contractor are not stored.
void TFViewDokRozch::ZapiszUstawieniaFiltrow()
{
    TRegAccess *u = UserRegAccess();
    // A window that was never shown has not loaded the settings either, and saving its starting
    // values would overwrite what the user had chosen.
    if (!u || !m_pokazany)
        return;
    // isVisibleTo asks whether the panel would be visible if this window were. Plain isVisible is
    // false as soon as the window itself is hidden, which would record an open panel as closed.
    u->WriteBool(kUI, QStringLiteral("ShowFilterConfiguration"), paFiltry->isVisibleTo(this));
    u->WriteBool(kFiltry, QStringLiteral("Date"), cbData->isChecked());
    u->WriteBool(kFiltry, QStringLiteral("Contractor"), cbKontrahent->isChecked());
    u->WriteBool(kFiltry, QStringLiteral("Amount"), cbKwota->isChecked());
    u->WriteBool(kFiltry, QStringLiteral("Gift"), cbWydanieNagrod->isChecked());
    u->WriteInteger(kDaty, QStringLiteral("SelectedItem"), cbOstatnieTransakcje->currentIndex());
    u->WriteBool(kKsef, QStringLiteral("Outside"), cbKsefPozaSystemem->isChecked());
    u->WriteBool(kKsef, QStringLiteral("ToSend"), cbKsefDoWyslania->isChecked());
    u->WriteBool(kKsef, QStringLiteral("WaitForNR"), cbKsefOczekujace->isChecked());
    u->WriteBool(kKsef, QStringLiteral("Rejected"), cbKsefOdrzucone->isChecked());
    u->WriteBool(kKsef, QStringLiteral("Accept"), cbKsefZaakceptowane->isChecked());
    u->WriteBool(kKsef, QStringLiteral("OutsideSystem"), cbKsefZewnetrzny->isChecked());
}

// Starts the search afresh when the criterion changes. Rows hidden by a contractor search have to
// be shown again, because a search by number does not hide or reveal rows.
void TFViewDokRozch::ustawSzukanie()
{
    eSzukaj->clear();
    for (int r = 0; r < m_naglowki->rowCount(); ++r)
        sdbgNaglDOkRozch->setRowHidden(r, false);
}

// Compares the beginning of the chosen field without regard to case. A search by number jumps to
// the first match and leaves all rows in view, while a search by contractor also hides the rows
// that do not match.
void TFViewDokRozch::szukaj(const QString &text)
{
    // The search works on the rows read, never in SQL.
    const bool wgKontrah = rbSzukajKontrah->isChecked();
    const QString kolumna = wgKontrah ? QStringLiteral("kontrahnazwa") : QStringLiteral("nrdok");
    int pierwszy = -1;
    for (int r = 0; r < m_naglowki->rowCount(); ++r) {
        const bool pasuje =
            m_naglowki->record(r).value(kolumna).toString().startsWith(text, Qt::CaseInsensitive);
        // An empty text matches every row, so deleting the search text brings the whole list back.
        if (wgKontrah)
            sdbgNaglDOkRozch->setRowHidden(r, !pasuje && !text.isEmpty());
        if (pasuje && pierwszy < 0)
            pierwszy = r;
    }
    // With no match the current row and its items stay as they were.
    if (pierwszy >= 0)
        UstawBiezacyWiersz(pierwszy);
}

// Returns the marked documents as id and row number pairs; the row is kept as text in
// SaveBookmark. The numbers fit the list as it is loaded now, so the result must be used before
// the next header refresh.
TSelectedElementList TFViewDokRozch::GetSelectedDokID()
{
    TSelectedElementList list;
    if (m_naglowki->rowCount() == 0)
        return list;
    const QModelIndex current = sdbgNaglDOkRozch->currentIndex();
    QModelIndexList rows = sdbgNaglDOkRozch->selectionModel()->selectedRows();
    // With nothing marked the current row is taken, or the first one if there is none, and it is
    // really selected in the grid. A non-empty list of documents therefore yields at least one
    // element.
    if (rows.isEmpty()) {
        const int r = current.isValid() ? current.row() : 0;
        sdbgNaglDOkRozch->selectionModel()->select(m_naglowki->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        rows = sdbgNaglDOkRozch->selectionModel()->selectedRows();
    }
    for (const QModelIndex &i : rows)
        list.push_back(std::make_unique<TSelectedElementItem>(
            m_naglowki->record(i.row()).value(QStringLiteral("id")).toInt(), QByteArray::number(i.row())));
    return list;
}

void TFViewDokRozch::SelectDeselectAllItems(bool select)
{
    if (select)
        sdbgNaglDOkRozch->selectAll();
    else
        sdbgNaglDOkRozch->clearSelection();
    UstawStatus();
}

// Adds up count, gross, VAT and discount over the marked rows and writes both status labels. An
// empty list shows the zero totals.
void TFViewDokRozch::UstawStatus()
{
    TSumyZaznaczonych s;
    if (m_naglowki->rowCount() > 0) {
        QModelIndexList rows = sdbgNaglDOkRozch->selectionModel()->selectedRows();
        // Follows the same rule as GetSelectedDokID, so the totals describe the documents that a
        // print or export would take.
        if (rows.isEmpty()) {
            const QModelIndex c = sdbgNaglDOkRozch->currentIndex();
            const int r = c.isValid() ? c.row() : 0;
            sdbgNaglDOkRozch->selectionModel()->select(m_naglowki->index(r, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
            rows = sdbgNaglDOkRozch->selectionModel()->selectedRows();
        }
        for (const QModelIndex &i : rows) {
            const QSqlRecord r = m_naglowki->record(i.row());
            ++s.Ilosc;
            s.Brutto = s.Brutto + waluta(r.value(QStringLiteral("kwota")));
            s.Vat = s.Vat + waluta(r.value(QStringLiteral("kwotavat")));
            // NULL amounts come out of waluta as a default value, so a document without a discount
            // does not disturb the sum.
            s.Rabat = s.Rabat + waluta(r.value(QStringLiteral("kwotarabat")));
        }
    }
    lStatusLewy->setText(StatusLewy(s));
    lStatusPrawy->setText(StatusPrawy(s));
}

void TFViewDokRozch::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

void TFViewDokRozch::pokazBladKsef(const QString &where, const QString &message)
{
    ShowKsefPrintError(where, message);
}

// ---- actions ---------------------------------------------------------------

void TFViewDokRozch::caPokazExecute()
{
    // With an empty list a beep is the only answer. Double click and Enter in the grid come
    // through here too.
    if (m_naglowki->rowCount() == 0) {
        QApplication::beep();
        return;
    }
    if (Ctrl)
        Ctrl->PokazDokument(Wartosc(QStringLiteral("ID")).toInt(), 0);
}

// Prints one invoice handled by KSeF, either on the fiscal device or on the report printer,
// followed by the correction and the summary when they apply. An error is reported once at the
// end, with the last message received.
void TFViewDokRozch::drukujFVKsef(int row, const TGrupowyWydrukDokumentow &grupa)
{
    const int id = Wartosc(QStringLiteral("ID"), row).toInt();
    const int ksef = Wartosc(QStringLiteral("KSEF"), row).toInt();
    const int dotyczy = Wartosc(QStringLiteral("DOTYCZYTYPDOK"), row).toInt();
    const QString printer = VaskPrinters() ? VaskPrinters()->ReportPrinterName() : QString();
    TInvoiceKsefPrintout printout(session());
    QString msg;
    bool ok = false;
    // The fiscal route needs the local setting, and documents with type 3 in DOTYCZYTYPDOK are
    // excluded from it and go to the report printer.
    TRegAccess *local = LocalRegAccess();
    if (local && local->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("WydrukiNaFiskalnejBiuro"), false) &&
        dotyczy != 3) {
        // The status starts as Unknown, so without a device manager the comparison below gives
        // false and the prepared message about the missing connection is shown.
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        if (devices::TFiskRestManager *fisk = devices::FiskRestManager()) {
            // The KSEF value decides whether a sale confirmation or a non-fiscal invoice is
            // printed.
            if (TRESTInvoiceKsefPrintout::IsSaleConfirmationPrintout(ksef))
                fisk->PrintOutSaleConfirmationByNDRID(id, status, msg, true);
            else
                fisk->PrintOutNoFiscalInvoiceByNDRID(id, status, msg, true);
        } else {
            msg = QStringLiteral("Brak połączenia z usługą drukarki fiskalnej");
        }
        ok = status == devices::TFiskRestManager::TaskFinished;
    } else {
        ok = printout.PrintInvoice(id, printer, msg);
    }
    if (grupa.DrukujKorekteDoFV) {
        // Looks up a related document of type 10, the type the other actions print as a
        // correction. When none is found, the result of the invoice print stands.
        if (const auto k = DokumentDotyczacy(session(), id, 10, 0, true))
            ok = printout.PrintCorrectInvoice(k->ID, printer, msg);
    }
    // Documents whose DOTYCZYTYPDOK is 3 or 12 get a summary as well, independently of how the
    // invoice print ended.
    if ((dotyczy == 3 || dotyczy == 12) && Ctrl)
        Ctrl->DrukujZestawienie(id, 0);
    if (!ok)
        pokazBladKsef(QStringLiteral("TFViewDokRozch.ShowFVKsef"), msg);
}

// Prints all marked documents in turn. Documents without a KSeF state go through Ctrl, the others
// through the KSeF printouts, and at the end the grid returns to the row it started from.
void TFViewDokRozch::caDrukujExecute()
{
    if (!Ctrl)
        return;
    const int biezacy = sdbgNaglDOkRozch->currentIndex().row();
    // The current row moves through the list while printing, and freezing the grid hides that from
    // the user.
    sdbgNaglDOkRozch->setUpdatesEnabled(false);
    TGrupowyWydrukDokumentow grupa(teraz());
    const TSelectedElementList items = GetSelectedDokID();
    const int n = int(items.size());
    if (n > 1)
        ShowWaitingWin(QString());
    // Undoes the row, painting and waiting-window changes. Each way out of the method from here on
    // has to call it, or the grid would stay frozen.
    auto koniec = [&] {
        UstawBiezacyWiersz(biezacy);
        sdbgNaglDOkRozch->setUpdatesEnabled(true);
        if (n > 1)
            HideWaitingWin();
    };
    grupa.IloscElementow = n;
    // The right is checked again here, whatever the menu offered.
    grupa.MozliwoscWyboruWydruku = globalBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat")) &&
                                   SprawdzUprawnienia(Right::all(94, 0x100));
    // Several documents bring up the options dialog once for the group, while a single one brings
    // it up only if the user may choose the kind of print. So one document without that right is
    // printed straight away, and three documents ask once.
    if (((!grupa.Enabled && n > 1) || (grupa.MozliwoscWyboruWydruku && n == 1)) && !grupa.Aborted &&
        !grupa.DrukujKorekteDoFV) {
        grupa.Enabled = true;
        bool anulowano = false;
        const bool oryginal = WybierzOpcjeWydruku(grupa.MozliwoscWyboruWydruku, anulowano, grupa.DataDuplikatu, true,
                                                  grupa.DataDuplikatuMin, grupa.DrukujKorekteDoFV,
                                                  grupa.DrukujZestawieniePAR, grupa.DrukujZestawienieWZ, this);
        if (anulowano) {
            // Cancelling leaves before anything has been printed.
            koniec();
            return;
        }
        grupa.DrukujDuplikat = !oryginal;
    }
    const bool rozo = globalBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"));
    for (const auto &item : items) {
        const int row = item->SaveBookmark.toInt();
        if (m_naglowki->rowCount() == 0)
            break;
        // Makes the printed document current, which also loads its items; the values below are
        // read by explicit row number.
        UstawBiezacyWiersz(row);
        const int id = Wartosc(QStringLiteral("ID"), row).toInt();
        const int typ = Wartosc(QStringLiteral("TYPDOK"), row).toInt();
        const int ksef = Wartosc(QStringLiteral("KSEF"), row).toInt();
        const QString tytul = TytulWydruku(typ, Wartosc(QStringLiteral("NRDOK"), row).toString());
        // The try block sits inside the loop, so an error is shown for its own document and the
        // remaining ones are still printed.
        try {
            if (ksef == 0) {
                // A duplicate cannot sensibly be dated before its document, so the lower limit is
                // set afresh from each row's date.
                grupa.DataDuplikatuMin = Wartosc(QStringLiteral("DATA"), row).toDateTime();
                Ctrl->DrukujDokument(id, typ, tytul, &grupa, Wartosc(QStringLiteral("TYPTRANSAKCJI"), row).toString(), 0,
                                     Wartosc(QStringLiteral("DOTYCZYTYPDOK"), row).toInt(),
                                     Wartosc(QStringLiteral("STANDOKUMENTU"), row).toLongLong());
                Ctrl->DrukujPotwPrzyjWalut(id, typ, tytul);
                // Only type 1 documents on stations with this setting are marked as printed.
                if (typ == 1 && rozo)
                    ZaznaczDrukFakturyWTankTerm(session(), id);
            } else if (typ == 10) {
                QString msg;
                TInvoiceKsefPrintout p(session());
                if (!p.PrintCorrectInvoice(id, VaskPrinters() ? VaskPrinters()->ReportPrinterName() : QString(), msg))
                    pokazBladKsef(QStringLiteral("TFViewDokRozch.ShowFVKKsef"), msg);
            } else if (typ == 1) {
                drukujFVKsef(row, grupa);
            }
        } catch (const std::exception &e) {
            blad(QString::fromUtf8(e.what()));
        }
    }
    koniec();
}

// Shows the current document on screen, ignoring a multiple selection. The routes are split as in
// printing: Ctrl for KSEF 0, the KSeF printout for types 1 and 10.
void TFViewDokRozch::caDrukEkranExecute()
{
    if (!Ctrl || m_naglowki->rowCount() == 0)
        return;
    const int id = Wartosc(QStringLiteral("ID")).toInt();
    const int typ = Wartosc(QStringLiteral("TYPDOK")).toInt();
    const int ksef = Wartosc(QStringLiteral("KSEF")).toInt();
    const int dotyczy = Wartosc(QStringLiteral("DOTYCZYTYPDOK")).toInt();
    try {
        if (ksef == 0) {
            TGrupowyWydrukDokumentow grupa(teraz());
            grupa.DataDuplikatuMin = Wartosc(QStringLiteral("DATA")).toDateTime();
            Ctrl->DrukujDokumentNaEkran(id, typ, TytulWydruku(typ, Wartosc(QStringLiteral("NRDOK")).toString()), &grupa,
                                        Wartosc(QStringLiteral("TYPTRANSAKCJI")).toString(), 0, dotyczy,
                                        Wartosc(QStringLiteral("STANDOKUMENTU")).toLongLong());
            return;
        }
        TInvoiceKsefPrintout p(session());
        QString msg;
        if (typ == 10) {
            if (!p.ShowCorrectInvoice(id, msg))
                pokazBladKsef(QStringLiteral("TFViewDokRozch.ShowFVKKsef"), msg);
        } else if (typ == 1) {
            if (!p.ShowInvoice(id, msg))
                pokazBladKsef(QStringLiteral("TFViewDokRozch.ShowFVKsef"), msg);
        } else {
            // Other types have no KSeF view, and leaving here also skips the summary below.
            return;
        }
        if (dotyczy == 3 || dotyczy == 12)
            Ctrl->PokazZestawienie(id, 0);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

// Writes the marked documents as PDF files into one chosen folder, with a progress window that can
// be cancelled between documents.
void TFViewDokRozch::acPlikPDFExecute()
{
    const int biezacy = sdbgNaglDOkRozch->currentIndex().row();
    const TSelectedElementList items = GetSelectedDokID();
    if (items.empty())
        return;
    TPDFsupport pdf;
    // The grids and buttons are blocked during the export, because a refresh or another selection
    // would make the remembered row numbers wrong. Each exit below has to enable them again.
    m_browse->setEnabled(false);
    pdf.InitUstawienia();
    // WybierzKatalog, when set, replaces the dialog. An empty result means the user cancelled.
    const QString katalog = WybierzKatalog ? WybierzKatalog(pdf.DefPDFDir) : SelectDirectory(pdf.DefPDFDir);
    if (katalog.isEmpty()) {
        m_browse->setEnabled(true);
        return;
    }
    pdf.DefPDFDir = katalog;
    QString cel = QDir::fromNativeSeparators(katalog);
    // Strips trailing slashes and adds exactly one. On Windows "D:\faktury\" becomes
    // "D:/faktury/", the same as without the final separator.
    while (cel.endsWith(QLatin1Char('/')))
        cel.chop(1);
    cel += QLatin1Char('/');
    const QString czekaj = MainTexts().sProszeCzekac;
    ShowWaitingProgress(czekaj, true, int(items.size()) - 1);
    QStringList zapisane;
    for (const auto &item : items) {
        if (m_naglowki->rowCount() == 0)
            break;
        const int row = item->SaveBookmark.toInt();
        UstawBiezacyWiersz(row);
        const int typ = Wartosc(QStringLiteral("TYPDOK"), row).toInt();
        // Types that have no PDF form are passed over without a message, so a mixed selection can
        // be exported in one go.
        if (!CzyDokumentDoPDF(typ))
            continue;
        const int id = item->Item;
        const int ksef = Wartosc(QStringLiteral("KSEF"), row).toInt();
        try {
            // KSEF values 0 and 6 are rendered from the loaded row, and values 1 to 5 use the KSeF
            // printout, which exists here for types 1 and 10.
            if (ksef == 0 || ksef == 6) {
                pdf.CreatePDFFromQuery(m_naglowki->record(row), id, cel, zapisane);
                // CreatePDFFromQuery receives the list of written files, so its last entry is the
                // name shown as progress; an empty list shows only the waiting text.
                StepWaitingProgress(czekaj + QStringLiteral("\r\n") +
                                        (zapisane.isEmpty() ? QString() : QFileInfo(zapisane.last()).fileName()),
                                    1);
            } else if (ksef >= 1 && ksef <= 5) {
                TInvoiceKsefPrintout p(session());
                QString msg;
                if (typ == 10) {
                    if (!p.PDFCorrectInvoice(id, cel, msg))
                        pokazBladKsef(QStringLiteral("TFViewDokRozch.PDFKsefCorrect"), msg);
                } else if (typ == 1) {
                    if (!p.PDFInvoice(id, cel, msg))
                        pokazBladKsef(QStringLiteral("TFViewDokRozch.PDFKsef"), msg);
                }
            }
        } catch (const std::exception &e) {
            blad(QString::fromUtf8(e.what()));
        }
        // Checked after each document, so the one in progress is finished and files already
        // written remain.
        if (WaitingCanceled())
            break;
    }
    HideWaitingWin();
    m_browse->setEnabled(true);
    UstawBiezacyWiersz(biezacy);
}

// Puts the current document in the mail queue; the sending itself does not happen in this method.
void TFViewDokRozch::caWyslijPDFExecute()
{
    if (m_naglowki->rowCount() == 0 || !StationVars().EmailDokElektroniczne)
        return;
    const int id = Wartosc(QStringLiteral("ID")).toInt();
    const int typ = Wartosc(QStringLiteral("TYPDOK")).toInt();
    try {
        const QString email = EmailKontrahenta(session(), Wartosc(QStringLiteral("KONTRAHID")).toInt());
        const bool wyslano = CzyWyslanoEmail(session(), id, Wartosc(QStringLiteral("STANDOKUMENTU")).toLongLong());
        // The address check is a light one: an '@' must be present after trimming. The document
        // type must also have a PDF form.
        if (!email.trimmed().contains(QLatin1Char('@')) || !CzyDokumentDoPDF(typ)) {
            blad(QStringLiteral("Kontrahent nie ma poprawnie ustawionego adresu e-mail"));
            return;
        }
        // A repeat is allowed, but only after the user confirms it. The second condition is not
        // evaluated for a document that has not been sent.
        if (wyslano &&
            prompt().message(this, Prompt::Warning, MainTexts().sPytanie,
                             QStringLiteral("E-mail został już wysłany!!! \r\nCzy chcesz wysłać ponownie?"),
                             Prompt::Yes | Prompt::No) != Prompt::Yes)
            return;
        QString stacja = StationVars().WorkstationName;
        // The queue entry needs a station name, so an unnamed station is entered as SERV.
        if (stacja.isEmpty())
            stacja = QStringLiteral("SERV");
        TSendEmailQueue(session()).AddFaktura(stacja, id, email);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

// Saves the current document as CSV and remembers the chosen folder in the global settings, so the
// next export starts there.
void TFViewDokRozch::acPlikCSVExecute()
{
    if (!Ctrl || m_naglowki->rowCount() == 0)
        return;
    TRegAccess *g = GlobalRegAccess();
    QString folder = QStringLiteral("C:\\Vask\\tmp");
    if (g) {
        // The first use creates the entry with a default folder, so the read that follows finds a
        // value.
        if (!g->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka")))
            g->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), QStringLiteral("C:\\Vask\\"));
        folder = g->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), folder);
    }
    // The setting holds a Windows path, which is translated to one that is valid on the running
    // platform before the dialog gets it.
    const QString dir = platform::mapWindowsPath(folder);
    const QString nazwa = NazwaPlikuCSV(teraz()) + QStringLiteral(".csv");
    const QString plik = ZapiszJako ? ZapiszJako(QStringLiteral("Zapisz do..."), dir, nazwa, QStringLiteral("*.csv"))
                                    : QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz do..."),
                                                                   QDir(dir).filePath(nazwa), QStringLiteral("*.csv"));
    if (plik.isEmpty())
        return;
    // The stored folder ends with exactly one slash. absolutePath normally has none, but a root
    // such as "C:/" already ends with it.
    QString wybrany = QFileInfo(plik).absolutePath();
    if (!wybrany.endsWith(QLatin1Char('/')))
        wybrany += QLatin1Char('/');
    if (g)
        g->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), wybrany);
    sales::TPTDRozchParams rec;
    rec.DokID = Wartosc(QStringLiteral("ID")).toInt();
    rec.Wlasciciel = 0;
    rec.Duplikat = globalBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat")) ? 1 : 0;
    rec.DataDuplikatu = teraz();
    try {
        Ctrl->ZapiszCSV(rec, 180, plik);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

// Turns the items of the current document into an electronic delivery file: collect the lines,
// convert them to the export format, ask for a name, write the file.
void TFViewDokRozch::acZapiszJakoDostaweExecute()
{
    if (m_naglowki->rowCount() == 0)
        return;
    try {
        QStringList lines;
        PozycjeDokumentuDoDostawy(Wartosc(QStringLiteral("TYPDOK")).toInt(), Wartosc(QStringLiteral("ID")).toInt(),
                                  &lines, session());
        purchases::TElekDostEksport e;
        QStringList out;
        QString path;
        // A false result warns about missing bar codes but does not stop the export; the lines
        // that were produced can still be saved.
        if (!e.ElektronicznaDostawa_Export(lines, out, path))
            prompt().message(this, Prompt::Warning, MainTexts().sOstrzezenie, MainTexts().sBrakKodowKreskowych,
                             Prompt::Ok);
        const int stacja = e.GetValIfExist(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"));
        const QString nazwa = e.Zamowienia_PrzygotujNazwePliku(
                                  QString(), teraz().date().toString(QStringLiteral("yyyy-MM-dd")), QString::number(stacja)) +
                              QStringLiteral(".csv");
        const QString filtr = QStringLiteral("Plik CSV (arkusz kalkulacyjny)|*.csv");
        const QString plik = ZapiszJako ? ZapiszJako(QString(), path, nazwa, filtr)
                                        : QFileDialog::getSaveFileName(this, QString(), QDir(path).filePath(nazwa),
                                                                       QStringLiteral("Plik CSV (arkusz kalkulacyjny) (*.csv)"));
        if (plik.isEmpty())
            return;
        QFile f(plik);
        // The exception is caught below, so a file that cannot be opened is reported in the same
        // way as the other errors of this action.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EInOutError((QStringLiteral("Nie można zapisać pliku ") + plik).toStdString());
        // Each line is written with CR LF and encoded in Windows-1250. The bytes are fixed here,
        // so the file does not depend on the platform or its locale.
        for (const QString &l : out)
            f.write(encodeCodePage(l + QStringLiteral("\r\n"), CodePage::Windows1250));
        f.close();
        prompt().message(this, Prompt::Information, MainTexts().sInformacja, QStringLiteral("Gotowe"),
                         Prompt::Ok);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

void TFViewDokRozch::acDrukujPotwPrzyjWalExecute()
{
    // The setting is checked again here although the action is hidden without it.
    if (!Ctrl || m_naglowki->rowCount() == 0 || !StationVars().WielowalutowoscON)
        return;
    try {
        Ctrl->DrukujPotwPrzyjWalut(Wartosc(QStringLiteral("ID")).toInt(), Wartosc(QStringLiteral("TYPDOK")).toInt(),
                                   QString());
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

// Chooses the contractor for the filter. It does nothing unless the contractor box is ticked, the
// same condition that enables the action.
void TFViewDokRozch::caKontrahExecute()
{
    if (!cbKontrahent->isChecked())
        return;
    // Stays empty when the picker is cancelled, so the earlier contractor remains in force and no
    // query is run.
    std::optional<int> id;
    if (WybierzKontrahenta) {
        id = WybierzKontrahenta();
    } else {
        contractors::TFWybKontrah picker(this, session());
        if (picker.exec() == QDialog::Accepted)
            id = picker.KontrahID();
    }
    if (!id)
        return;
    KontrahID = *id;
    filtrZmieniony();
}

// Switches off the date, contractor, award and amount filters. The correction and KSeF boxes keep
// their state, and the chosen contractor id remains for the next time the box is ticked.
void TFViewDokRozch::acFiltrClearSettingsExecute()
{
    m_odswiezanie = true;
    cbData->setChecked(false);
    cbKontrahent->setChecked(false);
    cbWydanieNagrod->setChecked(false);
    cbKwota->setChecked(false);
    m_odswiezanie = false;
    // Resets the preset to the first entry, updates the panel and performs the single refresh for
    // all the changes above.
    WybierzOstatnieTransakcje(0);
}

void TFViewDokRozch::acFiltrRestoreDefaultSettingsExecute()
{
    m_odswiezanie = true;
    // The difference from clearing: the date filter is switched on, so the list opens with the
    // first preset, the last 7 days.
    cbData->setChecked(true);
    cbKontrahent->setChecked(false);
    cbWydanieNagrod->setChecked(false);
    cbKwota->setChecked(false);
    m_odswiezanie = false;
    WybierzOstatnieTransakcje(0);
}

// ---- payment-form change ------------------------------------------------------

void TFViewDokRozch::caZmienFormePlExecute()
{
    if (!sdbgNaglDOkRozch->currentIndex().isValid() || m_naglowki->rowCount() == 0)
        return;
    // Both the row and the id are remembered, because after the refresh the document may be in
    // another place or outside the filter.
    const int wiersz = sdbgNaglDOkRozch->currentIndex().row();
    const int id = Wartosc(QStringLiteral("ID")).toInt();
    TZmianaFormyPlatnosci zmiana(session(), nullptr, &zegar());
    zmiana.Parent = this;
    bool odswiez = false;
    try {
        const TWynikZmianyFormyPl w = zmiana.Zmien(id);
        // A terminal error also calls for a refresh, as the document may differ from what the list
        // shows; other outcomes leave the list alone.
        odswiez = w == TWynikZmianyFormyPl::Zmieniono || w == TWynikZmianyFormyPl::BladTerminala;
    } catch (const std::exception &e) {
        // After an exception the state of the document is not known, so the list is read again in
        // any case.
        odswiez = true;
        blad(QString::fromUtf8(e.what()));
    }
    if (!odswiez)
        return;
    OdswiezNaglowki(false);
    // Back to the same document, wherever the refresh put it.
    int znaleziony = -1;
    for (int r = 0; r < m_naglowki->rowCount() && znaleziony < 0; ++r)
        if (Wartosc(QStringLiteral("ID"), r).toInt() == id)
            znaleziony = r;
    // If the document is no longer listed, the old position is used; when the list has become
    // shorter than that, UstawBiezacyWiersz ignores it and the first row stays current.
    UstawBiezacyWiersz(znaleziony >= 0 ? znaleziony : wiersz);
}

} // namespace vask::invoicing
