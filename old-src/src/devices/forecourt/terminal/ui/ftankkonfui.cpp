/*
 * Builds a tabbed window that edits one workstation's terminal configuration and passes the user's
 * actions on to m_logic. The settings live in m_logic.k: doKontrolek copies them to the widgets
 * and zKontrolek copies most of them back just before a save. Choosing a workstation replaces the
 * shared TankKonf object, hands it to m_logic and reloads the widgets. The tabs and the save
 * button stay disabled until such an object exists.
 */
#include "devices/forecourt/terminal/ui/ftankkonfui.h"

#include "core/settings/dmwslist.h"
#include "core/ui/fwaitingwindow.h"
#include "devices/forecourt/tankkonf.h"
#include "devices/forecourt/terminal/ui/frapterminala.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// The literals here hold Polish letters as UTF-8 bytes, so they are decoded explicitly before they
// reach a widget.
QString U(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// wsList must not be null, because the constructor reads from it and the destructor writes through
// it. m_logic starts with a null configuration and id 0; WybierzStanowisko supplies the real ones.
TFTankKonfUI::TFTankKonfUI(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                           QWidget *parent)
    : TfVxlForm(parent), m_wsList(std::move(wsList)), m_logic(nullptr, 0, session, clock)
{
    setWindowTitle(U("RozoReraroru - Zarządzanie pracą urządzenia"));
    m_logic.okno = this;
    m_logic.PokazCzekanie = [](const QString &text) { ShowWaitingWin(text); };
    m_logic.UkryjCzekanie = [] { HideWaitingWin(); };

    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(U("Stanowisko : "), this));
    dbcStanowisko = new QComboBox(this);
    dbcStanowisko->setMinimumWidth(220);
    gora->addWidget(dbcStanowisko);
    gora->addStretch();

    pcStrony = new QTabWidget(this);
    // Sales.
    auto *sprzedaz = new QWidget(pcStrony);
    auto *ls = new QVBoxLayout(sprzedaz);
    cbJestON = new QCheckBox(U("Sprzedaż na Rozoreraroruu jest włączona"), sprzedaz);
    ls->addWidget(cbJestON);
    rgUseCaseBox = new QGroupBox(U("Tryb pracy dystrybutorów"), sprzedaz);
    auto *lu = new QVBoxLayout(rgUseCaseBox);
    rgUseCase = new QButtonGroup(rgUseCaseBox);
    const char *tryby[] = {"Sprzedaż                        - dystrybutory są kontrolowane przez kasjerów",
                           "RozoReraroru                  - dystrybutory są kontrolowane przez RozoReraroru",
                           "Sprzedaż/RozoReraroru  - dystrybutory są kontrolowane przez kasjerów oraz RozoReraroru"};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(U(tryby[i]), rgUseCaseBox);
        // The button's id is the value kept in k.UseCase, so the order of the texts in tryby fixes
        // the meaning of 0, 1 and 2. Reordering them would change what is saved.
        rgUseCase->addButton(r, i);
        lu->addWidget(r);
    }
    ls->addWidget(rgUseCaseBox);
    ls->addStretch();
    pcStrony->addTab(sprzedaz, U("Sprzedaż"));

    // Working parameters.
    auto *parametry = new QWidget(pcStrony);
    auto *lp = new QVBoxLayout(parametry);
    auto *gbFormPlat = new QGroupBox(U("Sprzedaż"), parametry);
    auto *lf = new QVBoxLayout(gbFormPlat);
    cbKarta = new QCheckBox(U("Włączona - sprzedaż na karte płatnicza/kredytowa."), gbFormPlat);
    cbGotowka = new QCheckBox(U("Włączona - sprzedaż gotówkowa"), gbFormPlat);
    lf->addWidget(cbKarta);
    lf->addWidget(cbGotowka);
    lp->addWidget(gbFormPlat);
    cbRabatyNaPylonie = new QCheckBox(U("Uwzględnij RozoReraroruowy rabat cenowy na pylonie"), parametry);
    lp->addWidget(cbRabatyNaPylonie);
    auto *gbKasa = new QGroupBox(U("Opcja sprzedaży - Płatność w kasie za paliwo. "), parametry);
    auto *lk = new QVBoxLayout(gbKasa);
    rgZaplataWKasie = new QButtonGroup(gbKasa);
    const char *kasa[] = {"Opcja wyłączona", "Włączona - Wymagane zezwolenie obsługi", "Włączona - Bez zezwolenia obsługi"};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(U(kasa[i]), gbKasa);
        rgZaplataWKasie->addButton(r, i);
        lk->addWidget(r);
    }
    // The hidden button stays in the group, so doKontrolek can still select id 0 and zKontrolek
    // can read it back. The same holds for the whole box, which is hidden below.
    rgZaplataWKasie->button(0)->hide();
    rgZaplataWKasie->button(2)->setEnabled(false);
    lp->addWidget(gbKasa);
    gbKasa->hide();
    lp->addStretch();
    pcStrony->addTab(parametry, U("Parametry pracy"));

    // The configuration page is never shown.
    auto *konfiguracja = new QWidget(pcStrony);
    pcStrony->addTab(konfiguracja, U("Konfiguracja"));
    // The index is a position: this is the third page added. A page inserted before it would need
    // this number changed.
    pcStrony->setTabVisible(2, false);

    // Reports.
    auto *raport = new QWidget(pcStrony);
    auto *lr = new QVBoxLayout(raport);
    auto *gbGotowka = new QGroupBox(U("Raport gotówki"), raport);
    auto *lg = new QVBoxLayout(gbGotowka);
    LaStMon = new QLabel(gbGotowka);
    btnRaportGotowki = new QPushButton(U("Wykonaj raport pobrania gotówki z kasetek"), gbGotowka);
    lg->addWidget(LaStMon);
    lg->addWidget(btnRaportGotowki);
    lr->addWidget(gbGotowka);
    auto *gbUzg = new QGroupBox(U("Uzgodnienie sald - Raport Terminala kart płatniczych"), raport);
    auto *lz = new QVBoxLayout(gbUzg);
    LastSTUzgSald = new QLabel(gbUzg);
    cbUzgSald = new QCheckBox(U("Wymuszenie wykonania raportu uzgodnienia sald"), gbUzg);
    lz->addWidget(LastSTUzgSald);
    lz->addWidget(cbUzgSald);
    lr->addWidget(gbUzg);
    // Hiding the box keeps its widgets alive, so doKontrolek can go on writing to cbUzgSald and
    // LastSTUzgSald without checks.
    gbUzg->hide();
    lr->addStretch();
    pcStrony->addTab(raport, U("Raport"));

    auto *awaria = new QWidget(pcStrony);
    auto *la = new QVBoxLayout(awaria);
    cbWylaczAwaryjnie = new QCheckBox(U("Pozwala wyłączyć RozoReraroru w sytuacji awaryjnej (np brak zasilania )"), awaria);
    la->addWidget(cbWylaczAwaryjnie);
    la->addStretch();
    pcStrony->addTab(awaria, QString());

    bbZapisz = new QPushButton(U("Zapisz zmiany konfiguracji"), this);
    auto *zamknij = new QPushButton(U("&Zamknij"), this);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    auto *dol = new QHBoxLayout;
    dol->addWidget(bbZapisz);
    dol->addStretch();
    dol->addWidget(zamknij);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(gora);
    layout->addWidget(pcStrony, 1);
    layout->addLayout(dol);
    resize(720, 380);

    tUzgSald = new TZegarOkna(clock, 1200, this);
    // Each tick asks m_logic whether the balance reconciliation is settled. The first true answer
    // stops the timer and refreshes the widgets; until then the polling goes on.
    tUzgSald->OnTimer = [this] {
        if (m_logic.SprawdzUzgSalda()) {
            tUzgSald->Stop();
            doKontrolek();
        }
    };

    cbWylaczAwaryjnie->setChecked(false);
    LastSTUzgSald->clear();
    wlacz(false);
    pcStrony->setCurrentIndex(0);
    // The list and the current name are read before the combo box is filled, and the combo's
    // signal is connected only after that. Filling it therefore does not start WybierzStanowisko,
    // which the constructor calls once itself at the end.
    m_wsList->ReadWorkSt(wslkRozoReraroru);
    m_wsList->ReadCurrWsName();
    WypelnijStanowiska(dbcStanowisko, *m_wsList);

    connect(dbcStanowisko, &QComboBox::currentIndexChanged, this, [this] { WybierzStanowisko(); });
    connect(bbZapisz, &QPushButton::clicked, this, [this] { Zapisz(); });
    connect(btnRaportGotowki, &QPushButton::clicked, this, [this] {
        m_logic.WykonajRaportPobrania();
        doKontrolek();
    });
    // clicked is emitted for the user's clicks but not for setChecked, so doKontrolek can set this
    // box without sending the value back to m_logic. With toggled, each refresh that changes the
    // box would do so.
    connect(cbRabatyNaPylonie, &QCheckBox::clicked, this, [this](bool on) { m_logic.UstawRabatyNaPylonie(on); });
    connect(cbUzgSald, &QCheckBox::clicked, this, [this](bool on) {
        // Whether a request is pending is read before UstawZadanieUzgSalda runs, as that call may
        // change the answer. The timer is stopped only when the user unticks the box and a request
        // was waiting.
        const bool czeka = m_logic.Konfiguracja() && m_logic.Konfiguracja()->Eftpos_ZadanieUzgSalda();
        if (m_logic.UstawZadanieUzgSalda(on))
            tUzgSald->Start();
        else if (!on && czeka)
            tUzgSald->Stop();
        doKontrolek();
    });
    WybierzStanowisko();
}

TFTankKonfUI::~TFTankKonfUI()
{
    // The list is still alive here, since members are destroyed after the destructor's body.
    m_wsList->SaveCurrWsName();
}

void TFTankKonfUI::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    dbcStanowisko->setFocus();
    // The enabled state is worked out anew at each showing: it needs both a configuration object
    // and a positive workstation id.
    wlacz(TankKonf() != nullptr && m_wsList->CurrWsID() > 0);
}

void TFTankKonfUI::wlacz(bool on)
{
    // The combo box and the close button are left out on purpose of this switch, so another
    // workstation can be chosen while the rest is disabled.
    pcStrony->setEnabled(on);
    bbZapisz->setEnabled(on);
}

void TFTankKonfUI::WybierzStanowisko()
{
    // Everything is disabled first, so the early return for an empty name leaves the window
    // locked.
    wlacz(false);
    const QString nazwa = m_wsList->CurrWsName();
    if (nazwa.isEmpty())
        return;
    // The order matters: the old object is released, the name is set, and only then is the new
    // object made. m_logic must get the new pointer before WczytajKonfiguracje uses it, or it
    // would keep the one from before the release.
    ZwolnijTankKonf();
    SetStanowiskoRozoReraroru(nazwa);
    UtworzTankKonf();
    m_logic.UstawKonfiguracje(TankKonf(), m_wsList->CurrWsID());
    WczytajKonfiguracje();
    wlacz(TankKonf() != nullptr);
}

void TFTankKonfUI::WczytajKonfiguracje()
{
    m_logic.WczytajKonfiguracje();
    doKontrolek();
}

void TFTankKonfUI::doKontrolek()
{
    const TTankKonfKontrolki &k = m_logic.k;
    cbJestON->setChecked(k.JestON);
    // button() gives null for an id outside the group, and then the earlier selection stays. The
    // payment group below is treated the same way.
    if (QAbstractButton *b = rgUseCase->button(k.UseCase))
        b->setChecked(true);
    rgUseCaseBox->setVisible(k.UseCaseWidoczny);
    rgUseCaseBox->setEnabled(k.UseCaseWidoczny);
    rgUseCaseBox->setTitle(k.UseCaseTytul);
    cbKarta->setChecked(k.Karta);
    cbGotowka->setChecked(k.Gotowka);
    if (QAbstractButton *b = rgZaplataWKasie->button(k.ZaplataWKasie))
        b->setChecked(true);
    cbRabatyNaPylonie->setChecked(k.RabatyNaPylonie);
    LaStMon->setText(k.LaStMon);
    LastSTUzgSald->setText(k.LastSTUzgSald);
    cbUzgSald->setChecked(k.UzgSaldZadanie);
    cbWylaczAwaryjnie->setChecked(k.WylaczAwaryjnie);
}

void TFTankKonfUI::zKontrolek()
{
    // The price discount and the reconciliation request are not copied here, because their click
    // handlers hand them to m_logic at once.
    TTankKonfKontrolki &k = m_logic.k;
    k.JestON = cbJestON->isChecked();
    // checkedId() is -1 when no button is selected; that is stored as 0, the first option.
    k.UseCase = rgUseCase->checkedId() < 0 ? 0 : rgUseCase->checkedId();
    k.Karta = cbKarta->isChecked();
    k.Gotowka = cbGotowka->isChecked();
    k.ZaplataWKasie = rgZaplataWKasie->checkedId() < 0 ? 0 : rgZaplataWKasie->checkedId();
    k.WylaczAwaryjnie = cbWylaczAwaryjnie->isChecked();
}

void TFTankKonfUI::Zapisz()
{
    // The whole window is disabled during the save, so a second click cannot start another one if
    // events are processed meanwhile. The widgets are read before m_logic.Zapisz, which works from
    // k.
    setEnabled(false);
    zKontrolek();
    m_logic.Zapisz();
    // A refusal may change a control (the mode); the emergency box is cleared.
    doKontrolek();
    setEnabled(true);
}

} // namespace vask::forecourt
