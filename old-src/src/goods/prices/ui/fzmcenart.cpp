#include "goods/prices/ui/fzmcenart.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "devices/cards/bcodereasubject.h"
#include "goods/prices/ui/fzmcenpal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString zmianaCenArtTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgZmianaCenArt"), QString::fromLatin1(key), def);
    return def;
}

QString kwota(Currency c, const char *mask = ",0.00")
{
    return numtext::formatCurrency(c, QString::fromLatin1(mask));
}

} // namespace

TFZmCenArt::TFZmCenArt(std::unique_ptr<TModulZmianyCenArt> Ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(std::move(Ctrl)), m_k(KomunikatyPrzezPrompt(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(zmianaCenArtTxt("sdlgZmianaCenArtCaption", QStringLiteral("Zmiana cen artykułów")));
    setMinimumSize(660, 400);
    auto *layout = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *lArt = new QLabel(zmianaCenArtTxt("slArtykuly", QStringLiteral("&Artykuły")), this);
    rgPorzadekPozTow = new QComboBox(this);
    rgPorzadekPozTow->addItems({QString(), zmianaCenArtTxt("srgPorzadekPozTowNazwa", QStringLiteral("nazwy")),
                                zmianaCenArtTxt("srgPorzadekPozTowIndeks", QStringLiteral("indeksu towarowego"))});
    gora->addWidget(lArt);
    gora->addStretch(1);
    auto *lPorzadek = new QLabel(zmianaCenArtTxt("rgPorzadekPozTow", QStringLiteral("&Uporządkuj wg")), this);
    lPorzadek->setBuddy(rgPorzadekPozTow);
    gora->addWidget(lPorzadek);
    gora->addWidget(rgPorzadekPozTow);
    dbgPozTow = SiatkaWierszy(this, {zmianaCenArtTxt("sdbgPozTowNazwaArt", QStringLiteral("Nazwa artykułu")),
                              zmianaCenArtTxt("sdbgPozTowIndeksTow", QStringLiteral("Indeks towarowy")),
                              zmianaCenArtTxt("sdbgPozTowCenaSpNetto", QStringLiteral("Cena sprzedaży brutto")),
                              zmianaCenArtTxt("sdbgPozTowJMSprzedazy", QStringLiteral("Jedn. miary sprzedaży"))});
    lArt->setBuddy(dbgPozTow);
    auto *lPozMag = new QLabel(zmianaCenArtTxt("slPozMag", QStringLiteral("&Pozycje magazynowe")), this);
    dbgPozMag = SiatkaWierszy(this, {zmianaCenArtTxt("sdbgPozMagDataPowst", QStringLiteral("Data powstania")),
                              zmianaCenArtTxt("sdbgPozMagMagazyn", QStringLiteral("Magazyn")),
                              zmianaCenArtTxt("sdbgPozMagIlosc", QStringLiteral("Ilość")),
                              zmianaCenArtTxt("sdbgPozMagCenaBrSprz", QStringLiteral("Cena brutto sprzedaży")),
                              zmianaCenArtTxt("sdbgPozMagCenaNeSprz", QStringLiteral("Cena sprzedaży netto")),
                              QStringLiteral("Narzut netto"), QStringLiteral("Term ważn.")});
    lPozMag->setBuddy(dbgPozMag);
    auto *dol = new QHBoxLayout;
    edCena = new TNumericEdit(this);
    edCena->setDecimals(2);
    edCena->setMinValue(0);
    edCena->setMaxValue(21474836.47);
    bCenaPozTow = new QPushButton(QStringLiteral("Zmień we &wszystkich pozycjach magazynowych"), this);
    bCenaPozMag = new QPushButton(QStringLiteral("Zmień w w&ybranej pozycji magazynowej"), this);
    cbBezterminowo = new QCheckBox(QStringLiteral("Bezterminowo"), this);
    lTermin = new QLabel(QStringLiteral("Termin:"), this);
    dtpTermin = new QDateEdit(this);
    dtpTermin->setCalendarPopup(true);
    bZmienTermin = new QPushButton(QStringLiteral("Zmień termin"), this);
    dol->addWidget(edCena);
    dol->addWidget(bCenaPozTow);
    dol->addWidget(bCenaPozMag);
    auto *termin = new QHBoxLayout;
    termin->addWidget(cbBezterminowo);
    termin->addWidget(lTermin);
    termin->addWidget(dtpTermin);
    termin->addWidget(bZmienTermin);
    termin->addStretch(1);
    auto *bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    termin->addWidget(bZamknij);
    layout->addLayout(gora);
    layout->addWidget(dbgPozTow, 2);
    layout->addWidget(lPozMag);
    layout->addWidget(dbgPozMag, 1);
    layout->addLayout(dol);
    layout->addLayout(termin);
    connect(bCenaPozTow, &QPushButton::clicked, this, &TFZmCenArt::acCenaPozTowExecute);
    connect(bCenaPozMag, &QPushButton::clicked, this, &TFZmCenArt::acCenaPozMagExecute);
    connect(bZmienTermin, &QPushButton::clicked, this, &TFZmCenArt::acZmienTerminExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(rgPorzadekPozTow, &QComboBox::currentIndexChanged, this, [this] { Odswiez(BiezacyArtykul()); });
    connect(dbgPozTow, &QTableWidget::currentCellChanged, this, [this] { PokazPartie(); });
    connect(dbgPozMag, &QTableWidget::currentCellChanged, this, [this] { PokazPartieBiezaca(); });
    connect(cbBezterminowo, &QCheckBox::toggled, this, [this](bool on) {
        lTermin->setVisible(!on && BiezacaPartia() != 0);
        dtpTermin->setVisible(!on && BiezacaPartia() != 0);
    });
    m_kody = std::make_unique<devices::TBarCodeNotifier>(this);
    m_kody->CzyAktywny = [this] { return isActiveWindow() || (parentWidget() && parentWidget()->isActiveWindow()); };
    m_kody->OnReadBarCode = [this](QObject *, const QString &kod, bool &) { SetOnKodKresk(kod); };
    Odswiez();
}

TFZmCenArt::~TFZmCenArt() = default;

void TFZmCenArt::blad(const std::exception &e)
{
    m_k.Pokaz(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
}

void TFZmCenArt::Odswiez(qint32 naArt, qint32 naPartie)
{
    const auto porzadek = TModulZmianyCenArt::Porzadek(qMax(0, rgPorzadekPozTow->currentIndex()));
    try {
        m_art = m_ctrl->Artykuly(porzadek);
    } catch (const std::exception &e) {
        m_art.clear();
        blad(e);
    }
    const QSignalBlocker block(dbgPozTow);
    dbgPozTow->setRowCount(int(m_art.size()));
    int biezacy = 0;
    for (int r = 0; r < int(m_art.size()); ++r) {
        const TArtykulWiersz &a = m_art[size_t(r)];
        dbgPozTow->setItem(r, 0, KomorkaSiatki(a.Nazwa));
        dbgPozTow->setItem(r, 1, KomorkaSiatki(a.IndTow));
        dbgPozTow->setItem(r, 2, KomorkaSiatki(TekstCeny(a.CenaSprz), true));
        dbgPozTow->setItem(r, 3, KomorkaSiatki(a.JednSprzed));
        if (a.ID == naArt)
            biezacy = r;
    }
    // The chosen order's column first.
    dbgPozTow->horizontalHeader()->moveSection(dbgPozTow->horizontalHeader()->visualIndex(porzadek == TModulZmianyCenArt::WgIndeksu ? 1 : 0), 0);
    if (!m_art.empty())
        dbgPozTow->setCurrentCell(biezacy, 0);
    PokazPartie(naPartie);
}

qint32 TFZmCenArt::BiezacyArtykul() const
{
    const int r = dbgPozTow->currentRow();
    return r >= 0 && r < int(m_art.size()) ? m_art[size_t(r)].ID : 0;
}

qint32 TFZmCenArt::BiezacaPartia() const
{
    const int r = dbgPozMag->currentRow();
    return r >= 0 && r < int(m_partie.size()) ? m_partie[size_t(r)].ID : 0;
}

void TFZmCenArt::PokazPartie(qint32 naPartie)
{
    const int ra = dbgPozTow->currentRow();
    const bool jest = ra >= 0 && ra < int(m_art.size());
    const bool wolna = jest && !CenaZablokowana(m_art[size_t(ra)].Opcje);
    edCena->setEnabled(wolna);
    bCenaPozTow->setEnabled(wolna);
    bCenaPozMag->setEnabled(wolna);
    m_partie.clear();
    if (jest) {
        try {
            m_partie = m_ctrl->Partie(m_art[size_t(ra)].ID);
        } catch (const std::exception &e) {
            // An empty list would pass for an article without stock.
            blad(e);
        }
    }
    const QSignalBlocker block(dbgPozMag);
    dbgPozMag->setRowCount(int(m_partie.size()));
    int biezaca = 0;
    for (int r = 0; r < int(m_partie.size()); ++r) {
        const TPartiaWiersz &p = m_partie[size_t(r)];
        dbgPozMag->setItem(r, 0, KomorkaSiatki(p.DataPowstaniaTekst()));
        dbgPozMag->setItem(r, 1, KomorkaSiatki(p.Magazyn));
        dbgPozMag->setItem(r, 2, KomorkaSiatki(kwota(p.Ilosc, ",0.####"), true));
        dbgPozMag->setItem(r, 3, KomorkaSiatki(TekstCeny(p.CenaSprzedazy), true));
        dbgPozMag->setItem(r, 4, KomorkaSiatki(kwota(p.CenaNetto), true));
        dbgPozMag->setItem(r, 5, KomorkaSiatki(p.NarzutNettoTekst(), true));
        dbgPozMag->setItem(r, 6, KomorkaSiatki(p.TerminTekst()));
        if (p.ID == naPartie)
            biezaca = r;
    }
    if (!m_partie.empty())
        dbgPozMag->setCurrentCell(biezaca, 0);
    PokazPartieBiezaca();
}

void TFZmCenArt::PokazPartieBiezaca()
{
    const int r = dbgPozMag->currentRow();
    const bool jest = r >= 0 && r < int(m_partie.size());
    if (jest) {
        const TPartiaWiersz &p = m_partie[size_t(r)];
        edCena->setAsCurrency(Currency::fromHundredths(p.CenaSprzedazy));
        const QSignalBlocker block(cbBezterminowo);
        cbBezterminowo->setChecked(p.Bezterminowo());
        dtpTermin->setDate((p.Bezterminowo() ? p.DataPowstania : p.DataWaznosci).date());
    } else if (const int ra = dbgPozTow->currentRow(); ra >= 0 && ra < int(m_art.size())) {
        edCena->setAsCurrency(Currency::fromHundredths(m_art[size_t(ra)].CenaSprz));
    }
    cbBezterminowo->setVisible(jest);
    lTermin->setVisible(jest && !cbBezterminowo->isChecked());
    dtpTermin->setVisible(jest && !cbBezterminowo->isChecked());
}

bool TFZmCenArt::cenaZEdycji(qint32 *cena)
{
    const auto c = CenaDoZapisu(edCena->AsCurrency());
    if (!c) {
        edCena->ShowWarning(QStringLiteral("Cena"));
        return false;
    }
    *cena = *c;
    return true;
}

void TFZmCenArt::acCenaPozTowExecute()
{
    const qint32 art = BiezacyArtykul();
    qint32 cena = 0;
    if (art == 0 || !cenaZEdycji(&cena))
        return;
    try {
        m_ctrl->ZmienCeneWszystkichPozMag(art, cena);
    } catch (const std::exception &e) {
        blad(e);
    }
    Odswiez(art, BiezacaPartia());
}

void TFZmCenArt::acCenaPozMagExecute()
{
    const qint32 art = BiezacyArtykul();
    const qint32 partia = BiezacaPartia();
    qint32 cena = 0;
    if (art == 0 || partia == 0 || !cenaZEdycji(&cena))
        return;
    try {
        m_ctrl->ZmienCenePozMag(art, partia, cena);
    } catch (const std::exception &e) {
        blad(e);
    }
    Odswiez(art, partia);
}

void TFZmCenArt::acZmienTerminExecute()
{
    const qint32 art = BiezacyArtykul();
    const qint32 partia = BiezacaPartia();
    if (partia == 0)
        return;
    try {
        m_ctrl->ZmienTermin(partia, cbBezterminowo->isChecked(), dtpTermin->date());
    } catch (const std::exception &e) {
        blad(e);
    }
    Odswiez(art, partia);
}

void TFZmCenArt::SetOnKodKresk(const QString &aKodKresk)
{
    try {
        if (const qint32 id = m_ctrl->SetOnKodKresk(aKodKresk)) {
            for (int r = 0; r < int(m_art.size()); ++r)
                if (m_art[size_t(r)].ID == id)
                    dbgPozTow->setCurrentCell(r, 0);
        }
    } catch (const std::exception &e) {
        blad(e);
    }
}

} // namespace vask::goods
