#include "headoffice/ui/fpricechangebrowser.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/forecourt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::headoffice {

namespace {

const QString kKomunikat = QStringLiteral("Komunikat");

QTableWidget *siatka(const QStringList &kolumny, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(kolumny.size()), parent);
    t->setHorizontalHeaderLabels(kolumny);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QString czas(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QPushButton *przycisk(const QString &tekst, const QString &podpowiedz, QWidget *parent)
{
    auto *b = new QPushButton(tekst, parent);
    b->setToolTip(podpowiedz);
    return b;
}

} // namespace

TFPriceChangeBrowser::TFPriceChangeBrowser(std::unique_ptr<TPriceChange> dm, Srodowisko env, QWidget *parent)
    : QWidget(parent), m_dm(std::move(dm)), m_env(std::move(env))
{
    setWindowTitle(QStringLiteral("Zlecenia zmiany ceny"));
    resize(900, 600);

    auto *filtr = new QWidget(this);
    auto *hf = new QHBoxLayout(filtr);
    hf->addWidget(new QLabel(QStringLiteral("Stan:"), filtr));
    cbState = new QComboBox(filtr);
    cbState->addItems({QStringLiteral("Oczekujące"), QStringLiteral("Zaakceptowane"), QStringLiteral("Wszystkie")});
    hf->addWidget(cbState);
    auto *okres = new QGroupBox(QStringLiteral("Okres"), filtr);
    auto *ho = new QHBoxLayout(okres);
    ho->addWidget(new QLabel(QStringLiteral("Od"), okres));
    dtDateFrom = new QDateEdit(okres);
    dtDateFrom->setCalendarPopup(true);
    dtDateFrom->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ho->addWidget(dtDateFrom);
    ho->addWidget(new QLabel(QStringLiteral("Do"), okres));
    dtDateTo = new QDateEdit(okres);
    dtDateTo->setCalendarPopup(true);
    dtDateTo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ho->addWidget(dtDateTo);
    hf->addWidget(okres);
    hf->addStretch(1);

    auto *podzial = new QSplitter(Qt::Vertical, this);
    dbgHeader = siatka({QStringLiteral("Stan"), QStringLiteral("Obowiązuje od"), QStringLiteral("Data akceptacji"),
                        QStringLiteral("Nazwa"), QStringLiteral("Typ zlecenia")},
                       podzial);
    dbgPos = siatka({QStringLiteral("Cena sprzedaży"), QStringLiteral("Nazwa towaru"), QStringLiteral("Indeks towaru"),
                     QStringLiteral("Ilość etykiet")},
                    podzial);
    podzial->addWidget(dbgHeader);
    podzial->addWidget(dbgPos);
    dbgHeader->setColumnWidth(0, 120);
    dbgHeader->setColumnWidth(1, 130);
    dbgHeader->setColumnWidth(2, 130);
    dbgHeader->setColumnWidth(3, 300);
    dbgPos->setColumnWidth(0, 120);
    dbgPos->setColumnWidth(1, 360);
    dbgPos->setColumnWidth(2, 140);

    auto *przyciski = new QWidget(this);
    auto *vp = new QVBoxLayout(przyciski);
    btOdswiez = przycisk(QStringLiteral("&Odśwież"), QStringLiteral("Odświeża listę zleceń zmian cen"), przyciski);
    btDrukuj = przycisk(QStringLiteral("&Drukuj"), QStringLiteral("Drukuje etykiety jednego zlecenia zmiany ceny"),
                        przyciski);
    btZaakceptuj = przycisk(QStringLiteral("Zaakceptuj &Ceny"),
                            QStringLiteral("Zmienia ceny i dodaje do etykiet zmiany ceny"), przyciski);
    btZamknij = przycisk(QStringLiteral("&Zamknij"), QStringLiteral("Zamyka okno"), przyciski);
    vp->addStretch(1);
    vp->addWidget(btOdswiez);
    vp->addWidget(btDrukuj);
    vp->addWidget(btZaakceptuj);
    vp->addWidget(btZamknij);

    auto *srodek = new QHBoxLayout;
    srodek->addWidget(podzial, 1);
    srodek->addWidget(przyciski);
    auto *v = new QVBoxLayout(this);
    v->addWidget(filtr);
    v->addLayout(srodek, 1);

    const QDate dzis = teraz().date();
    m_wypelnianie = true;
    dtDateFrom->setDate(dzis.addDays(-5));
    dtDateTo->setDate(dzis);
    cbState->setCurrentIndex(StanZleceniaOczekujace);
    m_wypelnianie = false;
    m_dm->OpenQueriesForBrowsing(QDateTime(dzis.addDays(-5), QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59, 999)),
                                 StanZleceniaOczekujace);
    pokazNaglowki();

    connect(cbState, &QComboBox::currentIndexChanged, this, [this] { ZmienParametry(); });
    connect(dtDateFrom, &QDateEdit::dateChanged, this, [this] { ZmienParametry(); });
    connect(dtDateTo, &QDateEdit::dateChanged, this, [this] { ZmienParametry(); });
    connect(dbgHeader, &QTableWidget::currentCellChanged, this, [this](int wiersz) {
        if (m_wypelnianie)
            return;
        m_dm->UstawBiezacy(wiersz);
        pokazPozycje();
    });
    connect(btOdswiez, &QPushButton::clicked, this, [this] { Odswiez(); });
    connect(btZaakceptuj, &QPushButton::clicked, this, [this] { Zaakceptuj(); });
    connect(btDrukuj, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(btZamknij, &QPushButton::clicked, this, [this] { close(); });
}

TFPriceChangeBrowser::~TFPriceChangeBrowser() = default;

QDateTime TFPriceChangeBrowser::teraz() const
{
    return (m_env.clock ? *m_env.clock : systemClock()).now();
}

void TFPriceChangeBrowser::ZmienParametry()
{
    if (m_wypelnianie)
        return;
    // The end of the chosen day belongs to the period.
    m_dm->ChangeParameters(QDateTime(dtDateFrom->date(), QTime(0, 0)),
                           QDateTime(dtDateTo->date(), QTime(23, 59, 59, 999)), cbState->currentIndex());
    pokazNaglowki();
}

void TFPriceChangeBrowser::Odswiez()
{
    m_dm->RefreshQueries();
    pokazNaglowki();
}

void TFPriceChangeBrowser::pokazNaglowki()
{
    m_wypelnianie = true;
    const auto &lista = m_dm->Naglowki();
    const QDateTime now = teraz();
    dbgHeader->setRowCount(int(lista.size()));
    for (int w = 0; w < int(lista.size()); ++w) {
        const TZlecenieCeny &z = lista[size_t(w)];
        const QStringList teksty = {OpisStanuZlecenia(z.STATE), czas(z.VALID_FROM), czas(z.EXECUTION_DATE), z.NAME,
                                    OpisTypuZlecenia(z.INSTRUCTION_TYPE)};
        for (int k = 0; k < int(teksty.size()); ++k) {
            auto *item = new QTableWidgetItem(teksty[k]);
            if (z.STATE == StanZleceniaOczekujace && z.VALID_FROM < now)
                item->setForeground(QColor(Qt::red));
            else if (z.STATE == StanZleceniaZaakceptowane)
                item->setForeground(QColor(0x00, 0x80, 0x00));
            dbgHeader->setItem(w, k, item);
        }
    }
    if (m_dm->Biezacy() >= 0)
        dbgHeader->setCurrentCell(m_dm->Biezacy(), 0);
    m_wypelnianie = false;
    pokazPozycje();
}

void TFPriceChangeBrowser::pokazPozycje()
{
    const auto &lista = m_dm->Pozycje();
    dbgPos->setRowCount(int(lista.size()));
    for (int w = 0; w < int(lista.size()); ++w) {
        const TPozycjaZleceniaCeny &p = lista[size_t(w)];
        auto *cena = new QTableWidgetItem(numtext::formatCurrency(p.SELL_PRICE, QStringLiteral(",0.00"))
                                          + QStringLiteral(" zł"));
        cena->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgPos->setItem(w, 0, cena);
        dbgPos->setItem(w, 1, new QTableWidgetItem(p.Nazwa));
        dbgPos->setItem(w, 2, new QTableWidgetItem(p.IndTow));
        auto *ile = new QTableWidgetItem(QString::number(p.LabelQuantity));
        ile->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgPos->setItem(w, 3, ile);
    }
}

void TFPriceChangeBrowser::Zaakceptuj()
{
    QString komunikat;
    if (!m_dm->IsChangePricePossible(komunikat)) {
        if (!komunikat.isEmpty())
            prompt().message(this, Prompt::Warning, kKomunikat, komunikat, Prompt::Ok);
        return;
    }
    const bool artykuly = m_dm->BiezaceZlecenie()->INSTRUCTION_TYPE == TypZleceniaArtykuly;
    std::vector<TCenaPaliwa> paliwa;
    try {
        db::Transaction tx = db::Transaction::begin(m_dm->Session());
        paliwa = m_dm->ChangePrice();
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        m_dm->RefreshQueries(); // the in-memory state follows the rollback
        pokazNaglowki();
        prompt().message(this, Prompt::Critical, kKomunikat,
                         QStringLiteral("Nie udało się zmienić ceny! \n\r") + QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // Only committed prices go to the pumps.
    TPriceChange::WyslijCenyNaDystrybutory(m_env.forecourt ? *m_env.forecourt : forecourt::Forecourt(), paliwa);
    if (artykuly
        && prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                       QStringLiteral("Czy przygotować wydruk etykiet?"), Prompt::Yes | Prompt::No,
                                       Prompt::No)
               == Prompt::Yes) {
        if (przygotujEtykiety()) {
            otworzEtykiety();
            return;
        }
    }
    Odswiez();
}

bool TFPriceChangeBrowser::przygotujEtykiety()
{
    try {
        db::Transaction tx = db::Transaction::begin(m_dm->Session());
        m_dm->DeleteAllPrintLabels();
        m_dm->AddPrintLabelsFromPriceInstruction();
        tx.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, kKomunikat,
                         QStringLiteral("Nie udało się przygotować wydruku etykiet! \n\r") + QString::fromUtf8(e.what()),
                         Prompt::Ok);
        return false;
    }
}

void TFPriceChangeBrowser::otworzEtykiety()
{
    // The window goes first; the label window is the caller's, not ours.
    const std::function<void()> otworz = m_env.OtworzEtykiety;
    close();
    if (otworz)
        otworz();
}

void TFPriceChangeBrowser::Drukuj()
{
    const TZlecenieCeny *z = m_dm->BiezaceZlecenie();
    if (!z || z->INSTRUCTION_TYPE != TypZleceniaArtykuly)
        return;
    if (przygotujEtykiety())
        otworzEtykiety();
}

} // namespace vask::headoffice
