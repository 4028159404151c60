/*
 * Edits two settings of the station, the loyalty card prefix and the customer for award documents.
 * The constructor reads both from m_reg, and changes then live only in the form until bOKClick
 * writes them, so closing it otherwise keeps the old values. The database serves only to turn the
 * customer's ID into a name.
 */
#include "loyalty/fvxlpkt2konfig.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "loyalty/vxlpkt2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vask::loyalty {

namespace {
const QString kSekcja = QStringLiteral("Sprzedaz\\KonfVxlPunkty2");
}

TFVxlPkt2Konfigurator::TFVxlPkt2Konfigurator(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg)
    : TFVxlEditForm(parent), m_session(session), m_reg(reg)
{
    setWindowTitle(QStringLiteral("Konfiguracja"));
    auto *g = new QGridLayout(paEdit);
    ePrefiks = new QLineEdit(paEdit);
    ePrefiks->setMaxLength(16);
    eKontrah = new QLineEdit(paEdit);
    eKontrah->setReadOnly(true);
    eKontrah->setMinimumWidth(320);
    bKasuj = new QPushButton(QStringLiteral("X"), paEdit);
    bWybierz = new QPushButton(QStringLiteral("..."), paEdit);
    g->addWidget(new QLabel(QStringLiteral("Prefiks kart"), paEdit), 0, 0, 1, 3);
    g->addWidget(ePrefiks, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Kontrahent na którego będą wystawiane dokumenty wydania nagród"), paEdit),
                 2, 0, 1, 3);
    g->addWidget(bKasuj, 3, 0);
    g->addWidget(eKontrah, 3, 1);
    g->addWidget(bWybierz, 3, 2);
    g->setRowStretch(4, 1);

    WybierzKontrahenta = [this](QWidget *p) -> qint32 {
        contractors::TFWybKontrah picker(p, m_session);
        picker.SetRodzKontr(0, 0, false);
        return picker.exec() == QDialog::Accepted ? picker.KontrahID() : 0;
    };
    connect(bWybierz, &QPushButton::clicked, this, &TFVxlPkt2Konfigurator::bWybierzClick);
    connect(bKasuj, &QPushButton::clicked, this, &TFVxlPkt2Konfigurator::bKasujClick);
    // Leaves bOKClick as the only receiver of the button in this form, so it cannot be accepted
    // before the settings are written.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TFVxlPkt2Konfigurator::bOKClick);

    ePrefiks->setText(m_reg.ReadString(kSekcja, QStringLiteral("LoyalityCardPrefix"), QString()));
    // 0 stands for no customer and is also the value taken when the setting is missing.
    KontrahDlaRW = m_reg.ReadInteger(kSekcja, QStringLiteral("KontrahDlaRW"), 0);
    eKontrah->setText(nazwa(KontrahDlaRW));
    // The prefix of a station the head office administers comes from there.
    ePrefiks->setEnabled(!StanVxlPkt2().CentAdmin);
}

QString TFVxlPkt2Konfigurator::nazwa(qint32 id) const
{
    // A name that cannot be read leaves the field empty.
    db::SqlQuery q(m_session, QStringLiteral("select Nazwa,ID from kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    return q.exec() && q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Cancel gives 0 and keeps the present customer; only bKasujClick removes it.
void TFVxlPkt2Konfigurator::bWybierzClick()
{
    if (const qint32 id = WybierzKontrahenta ? WybierzKontrahenta(this) : 0) {
        KontrahDlaRW = id;
        eKontrah->setText(nazwa(id));
    }
}

// After a confirmed question the customer is cleared in the form only. The stored setting becomes
// 0 when OK is pressed.
void TFVxlPkt2Konfigurator::bKasujClick()
{
    if (prompt().message(this, Prompt::Question, QStringLiteral("Uwaga"), QStringLiteral("Usunąć kontrahenta"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    KontrahDlaRW = 0;
    eKontrah->clear();
}

// Writes the settings, reports it and closes the form. No customer is a valid choice and is stored
// as 0.
void TFVxlPkt2Konfigurator::bOKClick()
{
    m_reg.WriteInteger(kSekcja, QStringLiteral("KontrahDlaRW"), KontrahDlaRW);
    // Tested again here because a disabled field still has a text, and the prefix from the head
    // office must not be overwritten. The prefix is stored trimmed and in capitals: " ab12 "
    // becomes "AB12".
    if (!StanVxlPkt2().CentAdmin)
        m_reg.WriteString(kSekcja, QStringLiteral("LoyalityCardPrefix"), ePrefiks->text().trimmed().toUpper());
    prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Konfiguracja zapisana"),
                     Prompt::Ok);
    accept();
}

} // namespace vask::loyalty
