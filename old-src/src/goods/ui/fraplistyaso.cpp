#include "goods/ui/fraplistyaso.h"

#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

const QString kTytul = QStringLiteral("Raport Pozycji Asortymentowych");

} // namespace

TFRapListyAso::TFRapListyAso(QWidget *parent, const QString &plik) : QWidget(parent), m_raport(plik)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Raport listy asortymentowej"));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    Drukarka = TemplatePrinter();

    cbTyp = new QComboBox(this);
    cbTyp->addItems(TRapListyAso::Typy());
    cbKolejnosc = new QComboBox(this);
    gbWybor = new QGroupBox(QStringLiteral("Wybrane pozycje"), this);
    rgWybor = new QButtonGroup(this);
    auto *wybory = new QVBoxLayout(gbWybor);
    const QStringList teksty = TRapListyAso::Wybory();
    for (int i = 0; i < teksty.size(); ++i) {
        auto *r = new QRadioButton(teksty[i], gbWybor);
        rgWybor->addButton(r, i);
        wybory->addWidget(r);
    }
    lIndeks = new QLabel(QStringLiteral("&Indeks : "), this);
    edIndeks = new QLineEdit(this);
    lIndeks->setBuddy(edIndeks);

    auto *form = new QFormLayout;
    auto *lTyp = new QLabel(QStringLiteral("&Typ raportu"), this);
    lTyp->setBuddy(cbTyp);
    auto *lKol = new QLabel(QStringLiteral("&Wydruk wg."), this);
    lKol->setBuddy(cbKolejnosc);
    form->addRow(lTyp, cbTyp);
    form->addRow(lKol, cbKolejnosc);
    form->addRow(gbWybor);
    form->addRow(lIndeks, edIndeks);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    for (QPushButton *b : {bDrukuj, bEkran, bZamknij})
        przyciski->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(przyciski);

    connect(cbTyp, &QComboBox::activated, this, [this](int i) {
        m_raport.UstawIndeks(edIndeks->text());
        m_raport.UstawTyp(i);
        PokazStan();
    });
    connect(cbKolejnosc, &QComboBox::activated, this, [this](int i) { m_raport.UstawKolejnosc(i); });
    connect(rgWybor, &QButtonGroup::idClicked, this, [this](int id) {
        m_raport.UstawIndeks(edIndeks->text());
        m_raport.UstawWybor(id);
        PokazStan();
    });
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(false); });
    connect(bEkran, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    PokazStan();
    cbTyp->setFocus();
}

void TFRapListyAso::PokazStan()
{
    const QSignalBlocker b1(cbTyp), b2(cbKolejnosc);
    cbTyp->setCurrentIndex(m_raport.Typ());
    cbKolejnosc->clear();
    cbKolejnosc->addItems(TRapListyAso::Kolejnosci(m_raport.Typ()));
    cbKolejnosc->setCurrentIndex(m_raport.Kolejnosc());
    gbWybor->setEnabled(m_raport.WyborDostepny());
    if (QAbstractButton *b = rgWybor->button(m_raport.Wybor()))
        b->setChecked(true);
    lIndeks->setEnabled(m_raport.IndeksDostepny());
    edIndeks->setEnabled(m_raport.IndeksDostepny());
    edIndeks->setText(m_raport.Indeks());
}

bool TFRapListyAso::Drukuj(bool naEkran)
{
    if (!Drukarka)
        return false;
    m_raport.UstawIndeks(edIndeks->text());
    const int kod = m_raport.Wypelnij(Drukarka);
    if (kod != 0) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd wydruku"), WithPrintReason(TRapListyAso::TekstBledu(kod), Drukarka),
                         Prompt::Ok);
        return false;
    }
    if (naEkran) {
        ShowTxtPrnPreview(kTytul, m_raport.Plik());
        return true;
    }
    IPrintFactory *factory = PrintFactory();
    if (!factory)
        return false;
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return factory->Print(drukarka, m_raport.Plik(), false, 1, kTytul);
}

void RegisterRapListyAsoOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRapListaAsort"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) -> QObject * { return new TFRapListyAso(parent); });
    });
}

} // namespace vask::goods
