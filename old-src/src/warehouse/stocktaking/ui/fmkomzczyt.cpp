/*
 * Shows the window that exports goods to the reader: the user ticks kinds of goods, sees the
 * target folder and confirms. The constructor pairs each check box with its type numbers in
 * m_rodzaje, from which Rodzaje builds the list to export. Eksportuj hands the folder and that
 * list to the Wyslij callback when one is set, and otherwise to TdmKomunikacja. The folder is kept
 * in the workstation's settings under the same key that the stocktaking window uses, so a change
 * in one is seen by the other when it is next opened.
 */
#include "warehouse/stocktaking/ui/fmkomzczyt.h"

#include "core/settings/regaccess.h"
#include "warehouse/stocktaking/czytnikrem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::warehouse {

TFmKomZCzyt::TFmKomZCzyt(QSqlDatabase session, TRegAccess *stanowisko, QWidget *parent)
    : TfVxlForm(parent), m_db(session), m_stanowisko(stanowisko ? stanowisko : LocalRegAccess()),
      m_folder(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Komunikacja z czytnikiem"));
    // One check box can stand for several types, so each caption carries a list.
    const std::pair<const char *, QList<qint32>> rodzaje[] = {{"Artykuły", {2, 4}},
                                                              {"Komplety", {16}},
                                                              {"Towary złożone / Receptury", {128}},
                                                              {"Usługi", {8}},
                                                              {"Opakowania zwrotne", {32}}};
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Rodzaj eksportowanego asortymentu:"), this));
    for (const auto &[napis, typy] : rodzaje) {
        auto *c = new QCheckBox(QString::fromUtf8(napis), this);
        m_rodzaje.append({c, typy});
        uklad->addWidget(c);
    }
    // The first entry is ticked at the start, so confirming without a change exports types 2 and
    // 4.
    m_rodzaje.first().first->setChecked(true);
    // The folder of the loaders: the program's own until one is set.
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (m_stanowisko) {
        // The default is written only when no value exists, so a folder chosen earlier is kept.
        if (!m_stanowisko->ValueExists(QStringLiteral("Czytnik"), QStringLiteral("Sciezka")))
            m_stanowisko->WriteString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), folder);
        folder = m_stanowisko->ReadString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), folder);
    }
    m_folder->setText(folder);
    // The path cannot be typed in. It changes only through "Konfiguracja", which also stores it.
    m_folder->setReadOnly(true);
    m_folder->setMinimumWidth(320);
    auto *konfiguracja = new QPushButton(QStringLiteral("Konfiguracja"), this);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(m_folder, 1);
    wiersz->addWidget(konfiguracja);
    uklad->addLayout(wiersz);
    auto *przyciski = new QDialogButtonBox(this);
    przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    uklad->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, this, [this] { Eksportuj(); });
    connect(przyciski, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(konfiguracja, &QPushButton::clicked, this, [this] {
        const QString wybrany = QFileDialog::getExistingDirectory(this, QStringLiteral("Eksportuj pliki do..."),
                                                                  QDir::rootPath());
        // A cancelled choice leaves both the box and the stored folder as they were.
        if (wybrany.isEmpty())
            return;
        m_folder->setText(QDir::toNativeSeparators(wybrany));
        if (m_stanowisko)
            m_stanowisko->WriteString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), m_folder->text());
    });
}

QList<qint32> TFmKomZCzyt::Rodzaje() const
{
    // Joins the lists of the ticked boxes in their order on screen: "Artykuły" and "Usługi" give
    // 2, 4, 8. With nothing ticked the list is empty.
    QList<qint32> out;
    for (const auto &[c, typy] : m_rodzaje)
        if (c->isChecked())
            out << typy;
    return out;
}

QString TFmKomZCzyt::Folder() const
{
    return m_folder->text();
}

void TFmKomZCzyt::Eksportuj()
{
    // The callback takes the place of the whole export, so it is tried first and works even
    // without workstation settings. The built-in export needs them and does nothing when they are
    // missing.
    if (Wyslij) {
        Wyslij(Folder(), Rodzaje());
        return;
    }
    if (!m_stanowisko)
        return;
    TdmKomunikacja dm(m_db, *m_stanowisko, FolderWymiany);
    dm.eksportDanych(Folder(), Rodzaje(), this);
}

} // namespace vask::warehouse
