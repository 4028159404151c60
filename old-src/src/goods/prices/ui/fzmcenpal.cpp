#include "goods/prices/ui/fzmcenpal.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/tablegrid.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/zuveraza/zuveraza.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString txt(const char *section, const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(section), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TKomunikatyCen KomunikatyPrzezPrompt(QWidget *parent)
{
    TKomunikatyCen k;
    k.Pytaj = [parent](const QString &caption, const QString &text) {
        return prompt().message(parent, Prompt::Question, caption, text, Prompt::Yes | Prompt::No)
            == Prompt::Yes;
    };
    k.Pokaz = [parent](const QString &caption, const QString &text) {
        prompt().message(parent, Prompt::Information, caption, text, Prompt::Ok);
    };
    return k;
}

TUstawieniaZmCenPal WczytajUstawieniaZmCenPal(TUstawieniaZmCenPal u)
{
    if (TRegAccess *reg = GlobalRegAccess()) {
        const QString ds = QStringLiteral("DystrybutorySprzedaz");
        const QString nt = QStringLiteral("NierozliczoneTankZezwalajNaZmianeCenPaliw");
        u.NierozliczoneTankZezwalaj = reg->ReadBool(ds, nt, false);
        if (!reg->ValueExists(ds, nt))
            reg->WriteBool(ds, nt, false);
        u.DystrCenaEuro = reg->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("DystrCenaEuro"), false);
        u.CenyPaliwDoPliku = reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("CenyPaliwDoPliku"), false);
        u.CenyPaliwDoPlikuPath = reg->ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("CenyPaliwDoPlikuPath"), QString());
    }
    u.AltZmianaCenPaliw = forecourt::CzyAltZmianaCenPaliw();
    return u;
}

TFZmCenPal::TFZmCenPal(std::unique_ptr<TModulZmianyCenPaliw> Ctrl, QSqlDatabase session, QWidget *parent)
    : QWidget(parent), m_ctrl(std::move(Ctrl)), m_dm(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_logika = std::make_unique<TZmCenPalDialog>(*m_ctrl, m_dm);
    const bool warsztat = m_ctrl->Ustawienia().Warsztat;
    const bool euro = m_ctrl->Ustawienia().WielowalutowoscON;
    setWindowTitle(warsztat ? txt("dlgZmCenPal", "sZmCenPalCapWarsztat", QStringLiteral("Zmiana cen płynów eksp."))
                            : txt("dlgZmCenPal", "sZmCenPalCap", QStringLiteral("Zmiana cen paliw")));
    resize(520, 420);
    auto *layout = new QVBoxLayout(this);
    auto *lPaliwa = new QLabel(warsztat ? txt("dlgZmCenPal", "sZmCenPalLabPaliwaWarsztat", QStringLiteral("Płyny eksp."))
                                        : txt("dlgZmCenPal", "sZmCenPalLabPaliwa", QStringLiteral("&Paliwa")),
                               this);
    QStringList kolumny{txt("dlgZmCenPal", "sZmCenPalBrColNazwa", QStringLiteral("Nazwa")),
                        txt("dlgZmCenPal", "sZmCenPalBrColCena", QStringLiteral("Cena sprz."))};
    if (euro)
        kolumny << QStringLiteral("Cena EURO");
    dbgPaliwa = SiatkaWierszy(this, kolumny);
    lPaliwa->setBuddy(dbgPaliwa);
    auto *ceny = new QHBoxLayout;
    auto *lCena = new QLabel(txt("dlgZmCenPal", "sZmCenPalLabCenaSprz", QStringLiteral("&Cena sprzedaży brutto")), this);
    edCena = new TNumericEdit(this);
    edCena->setDecimals(2);
    edCena->setMinValue(0);
    edCena->setMaxValue(21474836.47);
    lCena->setBuddy(edCena);
    ceny->addWidget(lCena);
    ceny->addWidget(edCena);
    auto *lEuro = new QLabel(QStringLiteral("Cena sprzedaży brutto &EURO"), this);
    edCenaEURO = new TNumericEdit(this);
    edCenaEURO->setDecimals(2);
    edCenaEURO->setMinValue(0);
    edCenaEURO->setMaxValue(21474836.47);
    lEuro->setBuddy(edCenaEURO);
    lSugerowanaCena = new QLabel(this);
    ceny->addWidget(lEuro);
    ceny->addWidget(edCenaEURO);
    ceny->addWidget(lSugerowanaCena);
    lEuro->setVisible(euro);
    edCenaEURO->setVisible(euro);
    lSugerowanaCena->setVisible(euro);
    auto *przyciski = new QHBoxLayout;
    bZmienCene = new QPushButton(txt("dlgZmCenPal", "sZmCenPalZmienCene", QStringLiteral("Ustaw cenę")), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(bZmienCene);
    przyciski->addWidget(bZamknij);
    layout->addWidget(lPaliwa);
    layout->addWidget(dbgPaliwa, 1);
    layout->addLayout(ceny);
    layout->addLayout(przyciski);
    connect(bZmienCene, &QPushButton::clicked, this, &TFZmCenPal::acZmianaCenyExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(dbgPaliwa, &QTableWidget::currentCellChanged, this, [this] { PokazBiezace(); });
    m_kursEuro = m_dm.KursEuro();
    Odswiez();
    m_logika->OstrzezenieNaOtwarcie();
}

TFZmCenPal::~TFZmCenPal() = default;

void TFZmCenPal::Odswiez(qint32 naID)
{
    try {
        m_paliwa = m_dm.Paliwa();
    } catch (const std::exception &e) {
        m_paliwa.clear();
        m_ctrl->Komunikaty().Pokaz(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
    }
    const QSignalBlocker block(dbgPaliwa);
    dbgPaliwa->setRowCount(int(m_paliwa.size()));
    int biezacy = 0;
    for (int r = 0; r < int(m_paliwa.size()); ++r) {
        const TPaliwoWiersz &p = m_paliwa[size_t(r)];
        dbgPaliwa->setItem(r, 0, KomorkaSiatki(p.Nazwa));
        dbgPaliwa->setItem(r, 1, KomorkaSiatki(TekstCeny(p.CenaSprzedazy), true));
        if (dbgPaliwa->columnCount() > 2)
            dbgPaliwa->setItem(r, 2, KomorkaSiatki(TekstCeny(p.CenaSprzedazyEuro), true));
        if (p.ID == naID)
            biezacy = r;
    }
    if (!m_paliwa.empty())
        dbgPaliwa->setCurrentCell(biezacy, 0);
    PokazBiezace();
}

qint32 TFZmCenPal::BiezacyID() const
{
    const int r = dbgPaliwa->currentRow();
    return r >= 0 && r < int(m_paliwa.size()) ? m_paliwa[size_t(r)].ID : 0;
}

void TFZmCenPal::PokazBiezace()
{
    const int r = dbgPaliwa->currentRow();
    const bool jest = r >= 0 && r < int(m_paliwa.size());
    const bool wolna = jest && !CenaZablokowana(m_paliwa[size_t(r)].Opcje);
    if (jest) {
        const TPaliwoWiersz &p = m_paliwa[size_t(r)];
        edCena->setAsCurrency(Currency::fromHundredths(p.CenaSprzedazy));
        edCenaEURO->setAsCurrency(Currency::fromHundredths(p.CenaSprzedazyEuro));
        lSugerowanaCena->setText(TdmZmCenPal::SugerowanaCena(p.CenaSprzedazy, m_kursEuro));
    }
    edCena->setEnabled(wolna);
    edCenaEURO->setEnabled(wolna);
    bZmienCene->setEnabled(wolna);
}

void TFZmCenPal::acZmianaCenyExecute()
{
    const qint32 id = BiezacyID();
    if (id == 0 || !bZmienCene->isEnabled())
        return;
    try {
        const auto wynik = m_logika->UstawCene(id, edCena->AsCurrency(), edCenaEURO->AsCurrency());
        if (wynik == TZmCenPalDialog::PozaZakresem) {
            edCena->ShowWarning(QStringLiteral("Cena sprzedaży"));
            return;
        }
    } catch (const std::exception &e) {
        m_ctrl->Komunikaty().Pokaz(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
    }
    Odswiez(id);
}

void TFZmCenPal::closeEvent(QCloseEvent *event)
{
    setEnabled(false);
    ShowWaitingWin(txt("dlgZmCenPal", "sZmCenPalTxtAktualizacjaWToku", QStringLiteral("Aktualizacja cen.  Proszę czekać ... ")));
    m_logika->Zamknij();
    setEnabled(true);
    HideWaitingWin();
    event->accept();
}

} // namespace vask::goods
