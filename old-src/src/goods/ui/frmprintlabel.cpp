#include "goods/ui/frmprintlabel.h"

#include "core/ui/actionopeners.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QTableWidget *siatka(QWidget *parent, const QStringList &kolumny)
{
    auto *t = new QTableWidget(0, int(kolumny.size()), parent);
    t->setHorizontalHeaderLabels(kolumny);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

QTableWidgetItem *komorka(const QString &text, bool edytowalna = false)
{
    auto *i = new QTableWidgetItem(text);
    if (!edytowalna)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

constexpr int kRolaDzial = Qt::UserRole + 1;
constexpr int kRolaGrupa = Qt::UserRole + 2;

} // namespace

TfrmPrintLabel::TfrmPrintLabel(std::unique_ptr<TdmPrintLabel> dm, bool Cena30dni, QWidget *parent)
    : QWidget(parent), m_dm(std::move(dm))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Druk Etykiet"));
    auto *layout = new QHBoxLayout(this);
    auto *lewy = new QVBoxLayout;
    tvGrupy = new QTreeWidget(this);
    tvGrupy->setHeaderHidden(true);
    auto *root = new QTreeWidgetItem(tvGrupy, {QStringLiteral("Wszystko")});
    try {
        for (const TWezelEtykiet &w : m_dm->ShowTree()) {
            auto *item = new QTreeWidgetItem(root, {w.Nazwa});
            item->setData(0, m_dm->Isdzial ? kRolaDzial : kRolaGrupa, w.ID);
            for (const TWezelEtykiet &g : w.Grupy)
                (new QTreeWidgetItem(item, {g.Nazwa}))->setData(0, kRolaGrupa, g.ID);
        }
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    tvGrupy->expandAll();
    tvGrupy->setCurrentItem(root);
    auto *rodzaje = new QHBoxLayout;
    const QStringList nazwy{QStringLiteral("Artykuły"), QStringLiteral("Usługi"), QStringLiteral("Komplety"),
                            QStringLiteral("Surowce"), QStringLiteral("Tow. złożone")};
    for (int i = 0; i < 5; ++i) {
        cbRodzaje[size_t(i)] = new QCheckBox(nazwy[i], this);
        cbRodzaje[size_t(i)]->setChecked(true);
        rodzaje->addWidget(cbRodzaje[size_t(i)]);
        connect(cbRodzaje[size_t(i)], &QCheckBox::toggled, this, &TfrmPrintLabel::OdswiezTowary);
    }
    auto *szukaj = new QHBoxLayout;
    cbTrybSzukania = new QComboBox(this);
    cbTrybSzukania->addItems({QStringLiteral("Nazwa"), QStringLiteral("Indeks"), QStringLiteral("Kod kreskowy")});
    edSzukaj = new QLineEdit(this);
    szukaj->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    szukaj->addWidget(edSzukaj);
    szukaj->addWidget(cbTrybSzukania);
    dbgTowary = siatka(this, {QStringLiteral("Index"), QStringLiteral("Nazwa towaru")});
    dbgTowary->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgTowary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lewy->addWidget(tvGrupy, 1);
    lewy->addLayout(rodzaje);
    lewy->addLayout(szukaj);
    lewy->addWidget(dbgTowary, 2);

    auto *srodek = new QVBoxLayout;
    const QStringList strzalki{QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"), QStringLiteral("<<")};
    QList<QPushButton *> bStrzalki;
    srodek->addStretch(1);
    for (const QString &s : strzalki) {
        bStrzalki << new QPushButton(s, this);
        srodek->addWidget(bStrzalki.last());
    }
    srodek->addStretch(1);

    auto *prawy = new QVBoxLayout;
    dbgEtykiety = siatka(this, {QStringLiteral("Indeks"), QStringLiteral("Nazwa towaru"), QStringLiteral("Ilość kopii "),
                                QStringLiteral("Cena sprzedaży")});
    dbgEtykiety->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *formaty = new QGroupBox(QStringLiteral("Format etykiet  (szer/wys)"), this);
    auto *lf = new QVBoxLayout(formaty);
    rgFormat = new QButtonGroup(this);
    const QStringList fn{QStringLiteral("8 x 2,5 cm"), QStringLiteral("8 x 3,6 cm"), QStringLiteral("5,2 x 3,6 cm"),
                         QStringLiteral("indywidualny")};
    for (int i = 0; i < fn.size(); ++i) {
        auto *r = new QRadioButton(fn[i], formaty);
        rgFormat->addButton(r, i);
        lf->addWidget(r);
    }
    rgFormat->button(0)->setChecked(true);
    auto *typy = new QGroupBox(QStringLiteral("Typ"), this);
    auto *lt = new QVBoxLayout(typy);
    rgTyp = new QButtonGroup(this);
    const QStringList tn{QStringLiteral("Rozszerzony"), QStringLiteral("Uproszczony z kodem"),
                         QStringLiteral("Uproszczony bez kodu")};
    for (int i = 0; i < tn.size(); ++i) {
        auto *r = new QRadioButton(tn[i], typy);
        rgTyp->addButton(r, i);
        lt->addWidget(r);
    }
    rgTyp->button(0)->setChecked(true);
    gbCena30 = new QGroupBox(QStringLiteral("Najniższa cena z 30 dni"), this);
    auto *lc = new QHBoxLayout(gbCena30);
    dtpDataDo = new QDateEdit(QDate::currentDate().addDays(-1), gbCena30);
    dtpDataDo->setCalendarPopup(true);
    lc->addWidget(new QLabel(QStringLiteral("Data do:"), gbCena30));
    lc->addWidget(dtpDataDo);
    gbCena30->setVisible(Cena30dni);
    auto *opcje = new QHBoxLayout;
    opcje->addWidget(formaty);
    opcje->addWidget(typy);
    opcje->addWidget(gbCena30);
    auto *przyciski = new QHBoxLayout;
    auto *bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    auto *bEkran = new QPushButton(QStringLiteral("Pokaż na ekran"), this);
    auto *bZapisz = new QPushButton(QStringLiteral("Zapisz do pliku CSV"), this);
    auto *bWczytaj = new QPushButton(QStringLiteral("Wczytaj z pliku CSV"), this);
    auto *bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bDrukuj, bEkran, bZapisz, bWczytaj, bZamknij})
        przyciski->addWidget(b);
    prawy->addWidget(dbgEtykiety, 1);
    prawy->addLayout(opcje);
    prawy->addLayout(przyciski);
    layout->addLayout(lewy, 2);
    layout->addLayout(srodek);
    layout->addLayout(prawy, 3);

    connect(tvGrupy, &QTreeWidget::currentItemChanged, this, &TfrmPrintLabel::OdswiezTowary);
    connect(cbTrybSzukania, &QComboBox::currentIndexChanged, this, [this] {
        edSzukaj->clear();
        OdswiezTowary();
    });
    connect(edSzukaj, &QLineEdit::textEdited, this, [this](const QString &t) {
        dbgTowary->clearSelection();
        try {
            pokazTowary(m_dm->SearchIndexOrNameProd(t, TdmPrintLabel::TrybSzukania(cbTrybSzukania->currentIndex())));
        } catch (const std::exception &e) {
            blad(QString::fromUtf8(e.what()));
        }
    });
    connect(dbgTowary, &QTableWidget::cellDoubleClicked, this, [this] { DodajZaznaczone(); });
    connect(bStrzalki[0], &QPushButton::clicked, this, &TfrmPrintLabel::DodajZaznaczone);
    connect(bStrzalki[1], &QPushButton::clicked, this, &TfrmPrintLabel::DodajWszystkie);
    connect(bStrzalki[2], &QPushButton::clicked, this, &TfrmPrintLabel::UsunJedna);
    connect(bStrzalki[3], &QPushButton::clicked, this, &TfrmPrintLabel::UsunWszystkie);
    connect(bDrukuj, &QPushButton::clicked, this, [this] {
        if (pytaj(QStringLiteral("Wydrukować etykiety ?")))
            Drukuj(false);
    });
    connect(bEkran, &QPushButton::clicked, this, [this] {
        if (pytaj(QStringLiteral("Pokazać na ekran ?")))
            Drukuj(true);
    });
    connect(bZapisz, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Plik CSV (*.csv)"));
        if (!f.isEmpty())
            ZapiszCSV(f);
    });
    connect(bWczytaj, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Plik CSV (*.csv)"));
        if (!f.isEmpty())
            WczytajCSV(f);
    });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(dbgEtykiety, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_wypelnianie || item->column() != 2 || item->row() >= int(m_etykiety.size()))
            return;
        bool ok = false;
        const int n = item->text().toInt(&ok);
        try {
            if (!ok || !m_dm->UstawIlosc(m_etykiety[size_t(item->row())].PozTowID, n))
                blad(TdmPrintLabel::TekstZakresKopii());
        } catch (const std::exception &e) {
            blad(QString::fromUtf8(e.what()));
        }
        OdswiezEtykiety();
    });
    OdswiezTowary();
    OdswiezEtykiety();
}

TfrmPrintLabel::~TfrmPrintLabel() = default;

void TfrmPrintLabel::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

bool TfrmPrintLabel::pytaj(const QString &text)
{
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

TFiltrEtykiet TfrmPrintLabel::filtr() const
{
    TFiltrEtykiet f;
    if (const QTreeWidgetItem *item = tvGrupy->currentItem()) {
        f.DzialID = item->data(0, kRolaDzial).toInt();
        f.GrupaID = item->data(0, kRolaGrupa).toInt();
    }
    f.Artykuly = cbRodzaje[0]->isChecked();
    f.Uslugi = cbRodzaje[1]->isChecked();
    f.Komplety = cbRodzaje[2]->isChecked();
    f.Surowce = cbRodzaje[3]->isChecked();
    f.Zlozone = cbRodzaje[4]->isChecked();
    f.WgNazwy = cbTrybSzukania->currentIndex() == TdmPrintLabel::SzukajKod;
    return f;
}

void TfrmPrintLabel::pokazTowary(const std::vector<TTowarEtykiety> &towary)
{
    m_towary = towary;
    dbgTowary->setRowCount(int(m_towary.size()));
    for (int r = 0; r < int(m_towary.size()); ++r) {
        dbgTowary->setItem(r, 0, komorka(m_towary[size_t(r)].IndTow));
        dbgTowary->setItem(r, 1, komorka(m_towary[size_t(r)].Nazwa));
    }
}

void TfrmPrintLabel::OdswiezTowary()
{
    try {
        pokazTowary(m_dm->ShowProducts(filtr()));
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
}

void TfrmPrintLabel::OdswiezEtykiety()
{
    try {
        m_etykiety = m_dm->ShowLabelsToPrint();
    } catch (const std::exception &e) {
        m_etykiety.clear();
        blad(QString::fromUtf8(e.what()));
    }
    m_wypelnianie = true;
    dbgEtykiety->setRowCount(int(m_etykiety.size()));
    for (int r = 0; r < int(m_etykiety.size()); ++r) {
        const TEtykietaWiersz &w = m_etykiety[size_t(r)];
        dbgEtykiety->setItem(r, 0, komorka(w.IndTow));
        dbgEtykiety->setItem(r, 1, komorka(w.Nazwa));
        dbgEtykiety->setItem(r, 2, komorka(QString::number(w.Quantity), true));
        dbgEtykiety->setItem(r, 3, komorka(numtext::formatCurrency(Currency::fromHundredths(w.CenaSprzedazy),
                                                                   QStringLiteral(",0.00"))));
    }
    m_wypelnianie = false;
}

void TfrmPrintLabel::DodajZaznaczone()
{
    try {
        for (const QModelIndex &i : dbgTowary->selectionModel()->selectedRows())
            if (i.row() < int(m_towary.size()))
                m_dm->addOneToPrintLabels(m_towary[size_t(i.row())].ID, 1, dtpDataDo->date());
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    OdswiezEtykiety();
}

void TfrmPrintLabel::DodajWszystkie()
{
    if (!pytaj(QStringLiteral("Przenieść wszystkie ?")))
        return;
    try {
        std::vector<qint32> ids;
        for (const TTowarEtykiety &t : m_dm->ShowProducts(filtr()))
            ids.push_back(t.ID);
        if (!ids.empty()) {
            setEnabled(false);
            m_dm->AddAllToPrintLabels(ids, dtpDataDo->date());
            setEnabled(true);
        }
    } catch (const std::exception &e) {
        setEnabled(true);
        blad(QString::fromUtf8(e.what()));
    }
    OdswiezEtykiety();
}

void TfrmPrintLabel::UsunJedna()
{
    const int r = dbgEtykiety->currentRow();
    if (r < 0 || r >= int(m_etykiety.size()))
        return;
    try {
        m_dm->DeleteProduct(m_etykiety[size_t(r)].PozTowID);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    OdswiezEtykiety();
}

void TfrmPrintLabel::UsunWszystkie()
{
    if (!pytaj(QStringLiteral("Usunąć wszystkie ?")) || m_etykiety.empty())
        return;
    try {
        m_dm->ClearTablePrintLabels();
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    OdswiezEtykiety();
}

void TfrmPrintLabel::Drukuj(bool naEkran)
{
    QString error;
    if (!m_dm->ReportType(TdmPrintLabel::Format(rgFormat->checkedId()), TdmPrintLabel::Typ(rgTyp->checkedId()), naEkran,
                          &error)
        && !error.isEmpty())
        blad(error);
    OdswiezEtykiety();
}

void TfrmPrintLabel::ZapiszCSV(const QString &fileName)
{
    if (!m_dm->SaveToFile(fileName))
        blad(QStringLiteral("Nie można zapisać pliku ") + fileName);
}

void TfrmPrintLabel::WczytajCSV(const QString &fileName)
{
    try {
        if (m_dm->InsertFromFile(fileName) < 0)
            blad(QStringLiteral("Nie można odczytać pliku ") + fileName);
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
    }
    OdswiezEtykiety();
}

void RegisterEtykietyOpeners(ActionOpeners &openers, std::function<qint32()> TerminalID)
{
    openers.Register(QStringLiteral("acEtykiety"), [TerminalID](ActionCall &call) {
        OpenWindowOnce(call, [TerminalID](QWidget *parent) -> QObject * {
            const QSqlDatabase db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
            bool cena30 = false;
            if (TRegAccess *reg = GlobalRegAccess())
                cena30 = reg->ReadBool(QStringLiteral("Dokumenty\\Wydruki"), QStringLiteral("EtykietyCena30dni"), false);
            auto dm = std::make_unique<TdmPrintLabel>(db, UzytkownikDesc().ID, TerminalID());
            auto *w = new TfrmPrintLabel(std::move(dm), cena30, parent);
            w->setWindowState(Qt::WindowMaximized);
            return w;
        });
    });
}

} // namespace vask::goods
