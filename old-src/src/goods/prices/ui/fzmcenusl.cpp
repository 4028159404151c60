#include "goods/prices/ui/fzmcenusl.h"

#include "core/ui/actionopeners.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "db/session/mainodac.h"
#include "goods/prices/ui/fzmcenart.h"
#include "goods/prices/ui/fzmcenpal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString zmCenUslTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgZmCenUsl"), QString::fromLatin1(key), def);
    return def;
}

QSqlDatabase sesja()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

TfZmCenUsl::TfZmCenUsl(std::unique_ptr<TModulZmianyCenUslug> Ctrl, bool Surowce, QWidget *parent)
    : QWidget(parent), m_ctrl(std::move(Ctrl)), m_k(KomunikatyPrzezPrompt(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Surowce ? zmCenUslTxt("sdlgZmCenUslTowZlozonCaption", TModulZmianyCenUslug::Tytul(true))
                           : zmCenUslTxt("sdlgZmCenUslCaption", TModulZmianyCenUslug::Tytul(false)));
    resize(480, 400);
    auto *layout = new QVBoxLayout(this);
    auto *lLista = new QLabel(Surowce ? zmCenUslTxt("slbCaptionUslTowZlozon", TModulZmianyCenUslug::EtykietaListy(true))
                                      : zmCenUslTxt("slbCaption", TModulZmianyCenUslug::EtykietaListy(false)),
                              this);
    dbgPozTow = new QTableWidget(0, 2, this);
    dbgPozTow->setHorizontalHeaderLabels({zmCenUslTxt("sdbgPozTowNazwaUsl", QStringLiteral("Nazwa")),
                                          zmCenUslTxt("sdbgPozTowCenaSprzed", QStringLiteral("Cena sprzedaży"))});
    dbgPozTow->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPozTow->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPozTow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPozTow->verticalHeader()->hide();
    lLista->setBuddy(dbgPozTow);
    auto *dol = new QHBoxLayout;
    auto *lCena = new QLabel(zmCenUslTxt("slCenaSprz", QStringLiteral("&Cena sprzedaży brutto")), this);
    edCena = new TNumericEdit(this);
    edCena->setDecimals(2);
    lCena->setBuddy(edCena);
    bZmianaCeny = new QPushButton(zmCenUslTxt("sbZmianaCeny", QStringLiteral("Z&mień cenę")), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    dol->addWidget(lCena);
    dol->addWidget(edCena);
    dol->addWidget(bZmianaCeny);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    layout->addWidget(lLista);
    layout->addWidget(dbgPozTow, 1);
    layout->addLayout(dol);
    connect(bZmianaCeny, &QPushButton::clicked, this, &TfZmCenUsl::acZmianaCenyExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(dbgPozTow, &QTableWidget::currentCellChanged, this, [this] { PokazBiezaca(); });
    Odswiez();
}

TfZmCenUsl::~TfZmCenUsl() = default;

void TfZmCenUsl::Odswiez(qint32 naID)
{
    try {
        m_uslugi = m_ctrl->Uslugi();
    } catch (const std::exception &e) {
        m_uslugi.clear();
        m_k.Pokaz(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
    }
    const QSignalBlocker block(dbgPozTow);
    dbgPozTow->setRowCount(int(m_uslugi.size()));
    int biezacy = 0;
    for (int r = 0; r < int(m_uslugi.size()); ++r) {
        const TUslugaWiersz &u = m_uslugi[size_t(r)];
        dbgPozTow->setItem(r, 0, KomorkaSiatki(u.Nazwa));
        dbgPozTow->setItem(
            r, 1, KomorkaSiatki(TekstCeny(u.CenaSprzedazy), true));
        if (u.ID == naID)
            biezacy = r;
    }
    if (!m_uslugi.empty())
        dbgPozTow->setCurrentCell(biezacy, 0);
    PokazBiezaca();
}

qint32 TfZmCenUsl::BiezacyID() const
{
    const int r = dbgPozTow->currentRow();
    return r >= 0 && r < int(m_uslugi.size()) ? m_uslugi[size_t(r)].ID : 0;
}

void TfZmCenUsl::PokazBiezaca()
{
    const int r = dbgPozTow->currentRow();
    const bool jest = r >= 0 && r < int(m_uslugi.size());
    if (jest)
        edCena->setAsCurrency(Currency::fromHundredths(m_uslugi[size_t(r)].CenaSprzedazy));
    const bool wolna = jest && !CenaZablokowana(m_uslugi[size_t(r)].Opcje);
    edCena->setEnabled(wolna);
    bZmianaCeny->setEnabled(wolna);
}

void TfZmCenUsl::acZmianaCenyExecute()
{
    const qint32 id = BiezacyID();
    if (id == 0)
        return;
    try {
        if (m_ctrl->ZmianaCeny(id, edCena->AsCurrency()) == TModulZmianyCenUslug::PozaZakresem) {
            m_k.Pokaz(QStringLiteral("Cena sprzedaży"),
                      QStringLiteral("Podana wartość nie jest z zakresu od 0,00 do 21 474 836,47."));
            return;
        }
    } catch (const std::exception &e) {
        m_k.Pokaz(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
    }
    Odswiez(id);
}

void RegisterZmianyCenOpeners(ActionOpeners &openers, std::function<TStacjaZmianyCen()> stacja)
{
    openers.Register(QStringLiteral("acCenyPaliw"), [stacja](ActionCall &call) {
        OpenWindowOnce(call, [stacja](QWidget *parent) -> QObject * {
            const TUstawieniaZmCenPal ust = WczytajUstawieniaZmCenPal(stacja().Paliwa);
            auto modul = std::make_unique<TModulZmianyCenPaliw>(sesja(), ust, KomunikatyPrzezPrompt(parent));
            if (!modul->Run())
                return nullptr;
            return new TFZmCenPal(std::move(modul), sesja(), parent);
        });
    });
    openers.Register(QStringLiteral("acCenyArt"), [stacja](ActionCall &call) {
        OpenWindowOnce(call, [stacja](QWidget *parent) -> QObject * {
            auto modul = std::make_unique<TModulZmianyCenArt>(sesja(), stacja().Paliwa.TerminalID,
                                                              KomunikatyPrzezPrompt(parent));
            return new TFZmCenArt(std::move(modul), parent);
        });
    });
    openers.Register(QStringLiteral("acCenyUslug"), [stacja](ActionCall &call) {
        OpenWindowOnce(call, [stacja](QWidget *parent) -> QObject * {
            const TStacjaZmianyCen s = stacja();
            auto modul = std::make_unique<TModulZmianyCenUslug>(sesja(), s.Paliwa.TerminalID, KomunikatyPrzezPrompt(parent));
            return new TfZmCenUsl(std::move(modul), s.Surowce, parent);
        });
    });
}

} // namespace vask::goods
