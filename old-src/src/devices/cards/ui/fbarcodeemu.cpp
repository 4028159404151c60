/*
 * Lets a user type a barcode and sends it on as if a reader had scanned it. The dialog loads the
 * earlier codes from the settings, and Zatwierdz puts the confirmed one on top, saves the list and
 * accepts. PokazEmulatorCzytnika then takes the text from the closed dialog and dispatches it, so
 * the dialog alone never sends anything.
 */
#include "devices/cards/ui/fbarcodeemu.h"

#include "core/settings/regaccess.h"
#include "devices/cards/bcodereasubject.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::devices {

namespace {

const QString kSection = QStringLiteral("BarCodeEmulator");

} // namespace

void DodajDoHistorii(QStringList &historia, const QString &kod)
{
    // With A, B, C stored, confirming B gives B, A, C. The code must not be a reference into the
    // list itself, since removeAll would destroy it before prepend reads it.
    historia.removeAll(kod);
    historia.prepend(kod);
    while (historia.size() > kEmulatorHistory)
        historia.removeLast();
}

TfBarCodeEmu::TfBarCodeEmu(int number, TRegAccess *reg, QWidget *parent)
    : QDialog(parent), m_number(number), m_reg(reg ? reg : UserRegAccess())
{
    QString caption = QStringLiteral("Emulator czytnika kodów kreskowych");
    if (number > 0)
        caption = QStringLiteral("Nr: %1 ").arg(number) + caption;
    setWindowTitle(caption);
    setObjectName(QStringLiteral("fBarCodeEmu"));

    auto *label = new QLabel(QStringLiteral("Proszę poniżej wpisać żadany &kod kreskowy"), this);
    edKodKresk = new QLineEdit(this);
    edKodKresk->setObjectName(QStringLiteral("edKodKresk"));
    label->setBuddy(edKodKresk);
    cbHistoria = new QComboBox(this);
    cbHistoria->setObjectName(QStringLiteral("cbHistoria"));
    m_podpowiadaj = new QCheckBox(QStringLiteral("&Podpowiadaj"), this);
    // Never shown, yet its state is loaded and written back, so the Hint setting survives a
    // confirmation.
    m_podpowiadaj->hide();
    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    btnZatwierdz->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edKodKresk);
    layout->addWidget(cbHistoria);
    layout->addLayout(buttons);

    if (m_reg) {
        m_historia = m_reg->ReadString(kSection, QStringLiteral("EAN"), QString())
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &k : m_historia)
            k = k.trimmed();
        // Lines holding only blanks pass the split and become empty when trimmed, so they are
        // dropped here: "12", " ", "34" leaves "12", "34".
        m_historia.removeAll(QString());
        m_podpowiadaj->setChecked(m_reg->ReadBool(kSection, QStringLiteral("Hint"), true));
    } else {
        m_podpowiadaj->setChecked(true);
    }
    cbHistoria->addItems(m_historia);
    // The list starts with nothing chosen. The activated signal comes only from the user's choice,
    // so filling the list leaves the field alone.
    cbHistoria->setCurrentIndex(-1);
    connect(cbHistoria, &QComboBox::activated, this,
            [this](int i) { edKodKresk->setText(cbHistoria->itemText(i)); edKodKresk->setFocus(); });
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfBarCodeEmu::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
}

void TfBarCodeEmu::Zatwierdz()
{
    // A text of blanks alone counts as empty and leaves the dialog open.
    const QString kod = edKodKresk->text().trimmed();
    if (kod.isEmpty())
        return;
    DodajDoHistorii(m_historia, kod);
    if (m_reg) {
        m_reg->WriteString(kSection, QStringLiteral("EAN"), m_historia.join(QLatin1Char('\n')));
        m_reg->WriteBool(kSection, QStringLiteral("Hint"), m_podpowiadaj->isChecked());
    }
    accept();
}

void PokazEmulatorCzytnika(int ReaderNumber, QWidget *parent)
{
    TfBarCodeEmu okno(ReaderNumber, nullptr, parent ? parent : QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted)
        return;
    // Upper-casing happens only here, so the history keeps the typed form: " ab12 " is saved as
    // "ab12" and dispatched as "AB12".
    TBarCodeDispatcher::DispatchBarCodeText(okno.edKodKresk->text().trimmed().toUpper(), ReaderNumber);
}

} // namespace vask::devices
