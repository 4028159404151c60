/*
 * Lists stored cash reports in a grid filtered by user and till, and prints, previews or creates
 * them. A change of either filter, or a new report, goes through OdswiezListe, which binds both
 * ids and reopens qLista. The print and preview buttons meet in wyjscie, which takes the current
 * row's id and chooses between the page report and the text template. The buttons for a till's
 * state meet in stanKasy, which fills a file and previews it. The output and the new report run
 * through replaceable std::function members, which the constructor fills before it connects the
 * buttons.
 */
#include "reports/cash/ui/frapkasgrid.h"

#include "cash/rapkasowy.h"
#include "reports/cash/przesmk.h"
#include "tills/dmrapkas.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "reports/cash/ui/drukarkaraportow.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace vask::reports {

namespace {

const char *const kSekcja = "dlgNaglRapKasowy";
// OdswiezListe hides the columns by position from this index on, so a visible column added to the
// query must move this number too. With nine columns, indexes 5 to 8 are hidden.
constexpr int kPierwszaUkryta = 5; // naglrapkasid, kasaid, uzytkownikid, datado_sort

// With nothing selected the answer is 0, the same value that the "Wszyscy" and "Wszystkie" entries
// carry.
qint32 wybrany(const QComboBox *cb)
{
    return cb->currentIndex() < 0 ? 0 : cb->currentData().toInt();
}

// The waiting window while a printout is filled, hidden on every way out.
struct Czekaj
{
    Czekaj() { ShowWaitingWin(QString()); }
    ~Czekaj() { HideWaitingWin(); }
    // A copy would call HideWaitingWin a second time when destroyed.
    Czekaj(const Czekaj &) = delete;
    Czekaj &operator=(const Czekaj &) = delete;
};

} // namespace

TfRapKasGrid::TfRapKasGrid(const QSqlDatabase &db, TRegAccess *global, QWidget *parent)
    : TFVxlGridForm(parent), m_db(cash::SesjaLubGlowna(db)), m_global(global ? global : GlobalRegAccess())
{
    setObjectName(QStringLiteral("fRapKasGrid"));
    setWindowTitle(tekst("sRapKasCap", QStringLiteral("Raporty kasowe")));
    tekst("sRapKasLabRaportyKasowe", QStringLiteral("&Raporty kasowe"));
    cbSortowanie->hide();
    // The label of the hidden sort combo has no buddy to find it by, so it is recognised by its
    // exact text.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == nullptr && l->text() == QStringLiteral("Sortuj wg"))
            l->hide();

    auto *prawy = new QWidget(this);
    auto *uklad = new QVBoxLayout(prawy);
    uklad->setContentsMargins(0, 0, 0, 0);
    cbUzytkownik = new QComboBox(prawy);
    cbKasa = new QComboBox(prawy);
    auto *lUzytkownik = new QLabel(tekst("sRapKasLabKasjer", QStringLiteral("&Użytkownik/Kasjer")), prawy);
    lUzytkownik->setBuddy(cbUzytkownik);
    auto *lKasa = new QLabel(tekst("sRapKasLabKasa", QStringLiteral("&Kasa")), prawy);
    lKasa->setBuddy(cbKasa);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), prawy);
    bNaEkran = new QPushButton(QStringLiteral("Wyświetl"), prawy);
    bNowy = new QPushButton(tekst("sRapKasBtnNowyRaport", QStringLiteral("&Nowy raport")), prawy);
    bTymczasowy = new QPushButton(QStringLiteral("&Stan kasy"), prawy);
    uklad->addWidget(lUzytkownik);
    uklad->addWidget(cbUzytkownik);
    uklad->addWidget(lKasa);
    uklad->addWidget(cbKasa);
    uklad->addSpacing(8);
    for (QPushButton *b : {bDrukuj, bNaEkran, bNowy, bTymczasowy})
        uklad->addWidget(b);

    gbKierownik = new QGroupBox(tekst("sRapKasGrBoxRaportDlaWybranejKasy", QStringLiteral("Raport dla wybranej kasy")), prawy);
    cbKasaKierownika = new QComboBox(gbKierownik);
    auto *lWybrana = new QLabel(tekst("sRapKasLabWybranaKasa", QStringLiteral("Kasa")), gbKierownik);
    lWybrana->setBuddy(cbKasaKierownika);
    bNowyKierownika = new QPushButton(tekst("sRapKasBtnNowyRaportDlaWybranejKasy", QStringLiteral("Nowy raport")), gbKierownik);
    bTymczasowyKierownika = new QPushButton(QStringLiteral("&Stan kasy"), gbKierownik);
    auto *ukladKier = new QVBoxLayout(gbKierownik);
    ukladKier->addWidget(lWybrana);
    ukladKier->addWidget(cbKasaKierownika);
    ukladKier->addWidget(bNowyKierownika);
    ukladKier->addWidget(bTymczasowyKierownika);
    uklad->addSpacing(8);
    uklad->addWidget(gbKierownik);
    uklad->addStretch();
    // Bit 1 of this rights entry decides: a value of 3 (binary 11) shows the group, a value of 1
    // hides it.
    gbKierownik->setVisible((UzytkownikDesc().Uprawnienia[28] & 0x2) != 0);
    for (QComboBox *cb : {cbUzytkownik, cbKasa, cbKasaKierownika})
        cb->setMinimumContentsLength(20);

    // The grid and the right-hand controls side by side.
    auto *glowny = static_cast<QVBoxLayout *>(layout());
    // The grid leaves the base layout, which has to be a QVBoxLayout for the cast above, and comes
    // back inside the row inserted at index 1. The row's stretch of 1 lets it take the spare
    // height.
    glowny->removeWidget(dbgLista);
    auto *srodek = new QHBoxLayout;
    srodek->addWidget(dbgLista, 1);
    srodek->addWidget(prawy);
    glowny->insertLayout(1, srodek, 1);

    // Without settings m_ust keeps its default-constructed values.
    if (m_global)
        m_ust = UstawieniaRapKas(*m_global);

    cbUzytkownik->addItem(tekst("sRapKasTxtWszyscy", QStringLiteral("Wszyscy")), 0);
    // In SQL a null joined with || makes the whole name null, hence the coalesce on both parts: a
    // user with the surname Nowak and no first name is listed as "Nowak ".
    db::SqlQuery u(m_db, QStringLiteral("select id, coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwiskoimie "
                                        "from uzytkownik order by nazwisko, imie, id"));
    if (u.exec())
        while (u.next())
            cbUzytkownik->addItem(u.text(QStringLiteral("nazwiskoimie")), qint32(u.integer(QStringLiteral("id"))));
    cbKasa->addItem(tekst("sRapKasTxtWszystkie", QStringLiteral("Wszystkie")), 0);
    // Declared outside the try so that a database error leaves an empty list: after the message
    // the form still opens, with only "Wszystkie" in the till filter.
    QList<TPozycjaWyboruMK> kasy;
    try {
        kasy = KasyPrzesMK(m_db, false);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    for (const TPozycjaWyboruMK &k : kasy) {
        cbKasa->addItem(k.Nazwa, k.ID);
        cbKasaKierownika->addItem(k.Nazwa, k.ID);
    }
    // Adding the first item to an empty combo selects it, so the choice is cleared here. Both
    // actions of this group return at once until a till is picked.
    cbKasaKierownika->setCurrentIndex(-1);

    DrukujTekst = [](const cash::TRapKasowyParams &p) { return cash::DrukujTekstRaportu(p); };
    // The -2 is this function's own code for a missing template printer; like other nonzero
    // results it reaches the user through blad. The printouts are registered before PrintToFile is
    // given an id.
    DoPliku = [](quint16 id, cash::TRapKasowyParams &p, QString &plik) {
        TTemplatePrinter *printer = TemplatePrinter();
        if (!printer)
            return -2;
        cash::RegisterWydrukiRapKas();
        return printer->PrintToFile(id, &p, plik, DrukarkaRaportow());
    };
    // Captures this to reach m_db, so a copy of the function must not be called once the form is
    // gone.
    Strona = [this](qint32 id, bool drukuj) {
        cash::TRapKasowy r(m_db);
        if (drukuj)
            r.PrintReport(id);
        else
            r.ShowReport(id);
    };
    NowyRaport = [](cash::TeKasa &kasa, qint32 user) { return kasa.RunRaport(true, false, user); };
    KasaStanowiska = [] { return cash::eKasaInstance(); };

    connect(bDrukuj, &QPushButton::clicked, this, &TfRapKasGrid::acDrukujExecute);
    connect(bNaEkran, &QPushButton::clicked, this, &TfRapKasGrid::acNaEkranExecute);
    connect(bNowy, &QPushButton::clicked, this, &TfRapKasGrid::acNowyExecute);
    connect(bTymczasowy, &QPushButton::clicked, this, &TfRapKasGrid::acTymczasowyExecute);
    connect(bNowyKierownika, &QPushButton::clicked, this, &TfRapKasGrid::acNowyKierownikaExecute);
    connect(bTymczasowyKierownika, &QPushButton::clicked, this, &TfRapKasGrid::acTymczasowyKierownikaExecute);
    // Connected after the combos are filled, so adding their entries does not reload the grid item
    // by item.
    connect(cbUzytkownik, &QComboBox::currentIndexChanged, this, [this] { OdswiezListe(); });
    connect(cbKasa, &QComboBox::currentIndexChanged, this, [this] { OdswiezListe(); });

    qLista->setSQL(ZapytanieNaglRapKas());
    setSearchField(QStringLiteral("Nr raportu"));
    resize(900, 460);
    // Until this flag is set OdswiezListe returns false without touching the query, so it is set
    // once the SQL and the filters are ready, and before FormCreate receives the session.
    m_gotowe = true;
    FormCreate(m_db);
}

// Without a language manager the default text passed in is returned unchanged.
QString TfRapKasGrid::tekst(const char *klucz, const QString &def) const
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(kSekcja), QString::fromLatin1(klucz), def) : def;
}

bool TfRapKasGrid::OdswiezListe()
{
    if (!m_gotowe)
        return false;
    // Both ids are bound before Close and Open, so the reopened query runs with the filters as
    // they stand now.
    qLista->bindValue(QStringLiteral(":uzytkownikid"), wybrany(cbUzytkownik));
    qLista->bindValue(QStringLiteral(":kasaid"), wybrany(cbKasa));
    qLista->setOrderBy(QStringLiteral("datado_sort"), QStringLiteral("naglrapkasid"), Qt::DescendingOrder);
    qLista->Close();
    const bool ok = qLista->Open();
    // The first row becomes current so that printing has a report to work on; with an empty result
    // BiezacyRaport gives 0.
    if (ok && qLista->rowCount() > 0)
        qLista->setCurrentRow(0);
    // Runs after a failed Open too; with five columns or fewer the loop hides nothing.
    for (int c = kPierwszaUkryta; c < qLista->columnCount(); ++c)
        dbgLista->hideColumn(c);
    dbgLista->resizeColumnsToContents();
    return ok;
}

qint32 TfRapKasGrid::BiezacyRaport() const
{
    const int r = qLista->currentRow();
    const int c = qLista->fieldIndex(QStringLiteral("naglrapkasid"));
    // Covers a closed query, no current row, a row past the end of the list and a result without
    // the id column. wyjscie takes the 0 as nothing to do.
    if (!qLista->Active() || r < 0 || r >= qLista->rowCount() || c < 0)
        return 0;
    return qLista->data(qLista->index(r, c), Qt::EditRole).toInt();
}

void TfRapKasGrid::blad(int kod)
{
    prompt().message(this, Prompt::Critical, QString(),
                     tekst("sRapKasTxtBladWydruku", QStringLiteral("Podczas wydruku wystąpił błąd o kodzie"))
                         + QLatin1Char(' ') + QString::number(kod),
                     Prompt::Ok);
}

void TfRapKasGrid::wyjscie(bool drukuj)
{
    const qint32 id = BiezacyRaport();
    if (id <= 0)
        return;
    try {
        // Strona returns no code, so on this path only an exception leads to a message from this
        // method.
        if (m_global && RapKasStrona(*m_global)) {
            Strona(id, drukuj);
            return;
        }
        cash::TRapKasowyParams p = ParametryRapKas(id, m_ust);
        p.Sesja = m_db;
        QString plik;
        int kod = 0;
        {
            // The scope ends before a message or the preview is shown, so the waiting window is
            // already hidden by then. When the printing throws, it is hidden before the catch
            // block runs.
            Czekaj czekaj;
            kod = drukuj ? DrukujTekst(p) : DoPliku(cash::WydrukRaportKasowy, p, plik);
        }
        // A successful print needs nothing more; only the screen path has asked for a file and
        // opens it.
        if (kod != 0)
            blad(kod);
        else if (!drukuj)
            ShowTxtPrnPreview(QStringLiteral("RapKasowy"), plik, {}, DrukarkaRaportow());
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TfRapKasGrid::acDrukujExecute() { wyjscie(true); }
void TfRapKasGrid::acNaEkranExecute() { wyjscie(false); }

void TfRapKasGrid::acNowyExecute()
{
    cash::TeKasa *kasa = KasaStanowiska();
    const qint32 user = UzytkownikDesc().ID;
    // The conditions run left to right: kasa is tested for null before GetID is called, and
    // NowyRaport is reached only with a user id and a till id above 0. The list is reloaded only
    // when it returns true.
    if (user > 0 && kasa && kasa->GetID() > 0 && NowyRaport(*kasa, user))
        OdswiezListe();
}

void TfRapKasGrid::acNowyKierownikaExecute()
{
    if (cbKasaKierownika->currentIndex() < 0)
        return;
    // A local till loaded by the chosen id is used instead of the workstation's; it lives to the
    // end of the method, so NowyRaport can work on it by reference.
    cash::TeKasa kasa(m_db);
    const qint32 user = UzytkownikDesc().ID;
    if (kasa.PobierzWgID(wybrany(cbKasaKierownika)) && user > 0 && NowyRaport(kasa, user))
        OdswiezListe();
}

void TfRapKasGrid::stanKasy(qint32 kasaID, const QString &nazwa, const QString &tytul)
{
    cash::TRapKasowyParams p = ParametryStanuKasy(kasaID, nazwa, UzytkownikDesc().ID, m_ust);
    p.Sesja = m_db;
    QString plik;
    int kod = 0;
    try {
        Czekaj czekaj;
        kod = DoPliku(cash::WydrukRapKasowyTmp, p, plik);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
        // Leaves here because no result code was obtained, so neither blad nor the preview below
        // has anything to show.
        return;
    }
    if (kod != 0)
        blad(kod);
    else
        ShowTxtPrnPreview(tytul, plik, {}, DrukarkaRaportow());
}

void TfRapKasGrid::acTymczasowyExecute()
{
    cash::TeKasa *kasa = KasaStanowiska();
    if (!kasa || kasa->GetID() <= 0)
        return;
    stanKasy(kasa->GetID(), kasa->Nazwa(), QStringLiteral("Stan kasy"));
}

void TfRapKasGrid::acTymczasowyKierownikaExecute()
{
    if (cbKasaKierownika->currentIndex() < 0)
        return;
    cash::TeKasa kasa(m_db);
    // The user is checked first, so without one the till is not looked up at all.
    if (UzytkownikDesc().ID > 0 && kasa.PobierzWgID(wybrany(cbKasaKierownika)))
        stanKasy(kasa.GetID(), kasa.Nazwa(), QStringLiteral("Raport kasowy tymczasowy"));
}

void RegisterRapKasGridOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acKasaRapKasowe"), [](ActionCall &call) {
        // The form is a child of the parent handed to the lambda, so Qt deletes it with that
        // parent at the latest.
        OpenWindowOnce(call, [](QWidget *parent) { return new TfRapKasGrid(QSqlDatabase(), nullptr, parent); });
    });
}

} // namespace vask::reports
