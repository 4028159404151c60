/*
 * Reads and writes the switch of the GUS / VIES checks in the global settings, and shows read-only
 * lines of text in a second window. PokazKonfiguracjeGus fetches the shared TRegAccess and runs
 * TFGusKonfig on it; the form keeps only a reference, so the settings object must outlive it. The
 * switch is stored at the click, so closing the window saves nothing further. TFInfoMemo touches
 * no settings: its caller fills it with SetInfoMemo and can read the text back with Tekst.
 */
#include "contractors/ui/fguskonfig.h"

#include "core/settings/regaccess.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::contractors {

TFGusKonfig::TFGusKonfig(TRegAccess &global, QWidget *parent) : TfVxlForm(parent), m_global(global)
{
    setWindowTitle(QStringLiteral("Konfiguracja GUS / VIES"));
    auto *layout = new QVBoxLayout(this);
    cbAktywny = new QCheckBox(QStringLiteral("Pobieranie danych i weryfikacja NIP"), this);
    cbAktywny->setObjectName(QStringLiteral("cbAktywny"));
    lInfo = new QLabel(this);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    lInfo->setWordWrap(true);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    layout->addWidget(cbAktywny);
    layout->addWidget(lInfo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZamknij);
    layout->addLayout(buttons);

    // With nothing stored the box starts unticked. setChecked does not emit clicked, so loading
    // the state never writes it back.
    cbAktywny->setChecked(m_global.ReadBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), false));
    lInfo->clear();
    connect(cbAktywny, &QCheckBox::clicked, this, &TFGusKonfig::cbAktywnyClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
}

void TFGusKonfig::cbAktywnyClick()
{
    const bool on = cbAktywny->isChecked();
    QString text;
    // The new state is named only when WriteBool returns true.
    if (m_global.WriteBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), on))
        text = on ? QStringLiteral("Zapisano zmiany : włączony.") : QStringLiteral("Zapisano zmiany : wyłączony.");
    text += QLatin1Char('\n') + QStringLiteral("Uruchom ponownie stanowiska sprzedaży.");
    lInfo->setText(text);
}

void PokazKonfiguracjeGus(QWidget *parent)
{
    // The form needs a reference to a real object, so without global settings no window opens.
    TRegAccess *global = GlobalRegAccess();
    if (!global)
        return;
    TFGusKonfig form(*global, parent);
    form.exec();
}

TFInfoMemo::TFInfoMemo(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Informacja"));
    resize(460, 280);
    auto *layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    layout->addWidget(Memo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZamknij);
    layout->addLayout(buttons);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the whole text; an empty list leaves the memo blank.
void TFInfoMemo::SetInfoMemo(const QStringList &sl)
{
    Memo->setPlainText(sl.join(QLatin1Char('\n')));
}

QString TFInfoMemo::Tekst() const
{
    return Memo->toPlainText();
}

} // namespace vask::contractors
