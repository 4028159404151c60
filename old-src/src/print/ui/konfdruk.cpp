/*
 * Edits the workstation's printer slots and the fiscal printer's paper width in one modal dialog.
 * The constructor builds a table with a row per slot and a widget in each cell, and Load then
 * fills it from the local settings. OK runs Save, which writes the rows back to the local settings
 * and reloads the running program's printers if there are any; the global settings are only read,
 * for the paper widths on offer. Load and Save reach the cells through the same typed accessors,
 * so the order of the entries in the combo boxes is part of the conversion.
 */
#include "print/ui/konfdruk.h"

#include "core/ui/actionopeners.h"
#include "core/settings/regaccess.h"
#include "print/printfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vask {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");

// The order must match the header labels in the constructor; ColCount stays last, since it gives
// the number of columns.
enum Column { ColName, ColKind, ColPage, ColLength, ColFormFeed, ColInit, ColReset, ColCount };

QString slotCaption(int slot)
{
    if (slot == TVaskPrinters::kReport)
        return QStringLiteral("Drukarka raportów");
    if (slot == TVaskPrinters::kSale)
        return QStringLiteral("Drukarka sprzedaży");
    // The slots after the two named ones count from 1: slot 2 is "Drukarka 1" and slot 11 is
    // "Drukarka 10".
    return QStringLiteral("Drukarka %1").arg(slot - 1);
}

// Reads back what Load shows: "1B 40" becomes the two bytes 1B and 40, and empty text gives an
// empty sequence.
QByteArray hexBytes(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace

int ReadSzerokoscPapieruNaFiskalnej(const TPrinterSettingsIO &local, const TPrinterSettingsIO &global,
                                    QStringList *offered)
{
    QStringList kinds = global.read(kDokumenty, QStringLiteral("RodzajePapieruNaFiskalnej"), QStringLiteral("57;80"))
                            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &k : kinds)
        k = k.trimmed();
    // A setting that holds nothing but separators leaves no kinds, and first() below needs at
    // least one.
    if (kinds.isEmpty())
        kinds << QStringLiteral("57");
    if (offered)
        *offered = kinds;
    bool ok = false;
    const int width =
        local.read(kDokumenty, QStringLiteral("SzerokoscPapieruNaFiskalnej"), kinds.first()).trimmed().toInt(&ok);
    // A local value that is not a number falls back to the first kind: with "57;80" on offer,
    // "abc" gives 57. The list handed out in 'offered' may lack the returned width, because a
    // local value is not checked against it.
    return ok ? width : kinds.first().toInt();
}

TfKonfDrukAbstract::TfKonfDrukAbstract(QWidget *parent, TPrinterSettingsIO local, TPrinterSettingsIO global,
                                       std::function<QStringList()> destinations)
    : TfVxlForm(parent), m_local(std::move(local)), m_global(std::move(global))
{
    setObjectName(QStringLiteral("fKonfDruk"));
    setWindowTitle(QStringLiteral("Konfiguracja drukarek"));
    // Asked once, so all rows offer the same destinations.
    m_destinations = destinations ? destinations() : CupsDestinations();

    tblDrukarki = new QTableWidget(TVaskPrinters::kSlots, ColCount, this);
    tblDrukarki->setHorizontalHeaderLabels({QStringLiteral("Drukarka"), QStringLiteral("Rodzaj"),
                                            QStringLiteral("Strona kodowa"), QStringLiteral("Długość strony"),
                                            QStringLiteral("Wysuw strony"), QStringLiteral("Inicjalizacja"),
                                            QStringLiteral("Reset")});
    QStringList rows;
    for (int slot = 0; slot < TVaskPrinters::kSlots; ++slot) {
        rows << slotCaption(slot);
        auto *name = new QComboBox(tblDrukarki);
        // Editable, so that a stored name that is no longer among the destinations can still be
        // shown by Load and kept by Save. The blank entry lets a slot go without a printer.
        name->setEditable(true);
        name->addItem(QString());
        name->addItems(m_destinations);
        name->addItem(kDefaultFiskPrinterName);
        tblDrukarki->setCellWidget(slot, ColName, name);
        auto *kind = new QComboBox(tblDrukarki);
        // Load and Save convert by position: 0 is text, 1 is graphic.
        kind->addItems({QStringLiteral("Tekstowa"), QStringLiteral("Graficzna")});
        tblDrukarki->setCellWidget(slot, ColKind, kind);
        auto *page = new QComboBox(tblDrukarki);
        // The entry's index is the stored code page less one, so new entries can only go at the
        // end.
        page->addItems({QStringLiteral("1 MAZOVIA"), QStringLiteral("2 LATIN"), QStringLiteral("3 WINDOWS"),
                        QStringLiteral("4 EMULACJA"), QStringLiteral("5 ISO 8859-2")});
        tblDrukarki->setCellWidget(slot, ColPage, page);
        auto *length = new QSpinBox(tblDrukarki);
        // The box clamps what Load gives it: a stored length of 1200 would show as 1000 and be
        // saved as that.
        length->setRange(0, 1000);
        tblDrukarki->setCellWidget(slot, ColLength, length);
        tblDrukarki->setCellWidget(slot, ColFormFeed, new QCheckBox(tblDrukarki));
        tblDrukarki->setCellWidget(slot, ColInit, new QLineEdit(tblDrukarki));
        tblDrukarki->setCellWidget(slot, ColReset, new QLineEdit(tblDrukarki));
    }
    tblDrukarki->setVerticalHeaderLabels(rows);
    tblDrukarki->horizontalHeader()->setStretchLastSection(true);
    fitColumns();

    cbSzerokoscPapieru = new QComboBox(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Szerokość papieru drukarki fiskalnej:"), cbSzerokoscPapieru);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Settings are written before the dialog closes, so they are already in force when exec
    // returns. Cancel skips Save.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tblDrukarki);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(1000, 480);
    // Comes last because Load needs the cell widgets and the paper width box to exist.
    Load();
}

void TfKonfDrukAbstract::fitColumns()
{
    // Every title whole ("Strona kodowa"), and wide enough for its boxes.
    QHeaderView *h = tblDrukarki->horizontalHeader();
    for (int c = 0; c < tblDrukarki->columnCount(); ++c) {
        // Takes the widest of the title and the column's boxes: a title of 90 pixels over a box of
        // 120 gives 120.
        int width = h->sectionSizeHint(c);
        for (int r = 0; r < tblDrukarki->rowCount(); ++r)
            if (QWidget *box = tblDrukarki->cellWidget(r, c))
                width = std::max(width, box->sizeHint().width());
        h->resizeSection(c, width);
    }
}

void TfKonfDrukAbstract::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    ensurePolished();
    tblDrukarki->horizontalHeader()->ensurePolished();
    fitColumns();
}

// This and the accessors below return null for a slot outside the table or a widget of another
// type. Load and Save use the result unchecked, relying on the constructor having filled each
// column of each slot.
QComboBox *TfKonfDrukAbstract::NameBox(int slot) const
{
    return qobject_cast<QComboBox *>(tblDrukarki->cellWidget(slot, ColName));
}
QComboBox *TfKonfDrukAbstract::KindBox(int slot) const
{
    return qobject_cast<QComboBox *>(tblDrukarki->cellWidget(slot, ColKind));
}
QComboBox *TfKonfDrukAbstract::CodePageBox(int slot) const
{
    return qobject_cast<QComboBox *>(tblDrukarki->cellWidget(slot, ColPage));
}
QSpinBox *TfKonfDrukAbstract::PageLengthBox(int slot) const
{
    return qobject_cast<QSpinBox *>(tblDrukarki->cellWidget(slot, ColLength));
}
QCheckBox *TfKonfDrukAbstract::FormFeedBox(int slot) const
{
    return qobject_cast<QCheckBox *>(tblDrukarki->cellWidget(slot, ColFormFeed));
}
QLineEdit *TfKonfDrukAbstract::InitEdit(int slot) const
{
    return qobject_cast<QLineEdit *>(tblDrukarki->cellWidget(slot, ColInit));
}
QLineEdit *TfKonfDrukAbstract::ResetEdit(int slot) const
{
    return qobject_cast<QLineEdit *>(tblDrukarki->cellWidget(slot, ColReset));
}

void TfKonfDrukAbstract::Load()
{
    TVaskPrinters printers;
    printers.Load(m_local);
    for (int slot = 0; slot < TVaskPrinters::kSlots; ++slot) {
        const TPrinterConfig &c = printers.Slot(slot);
        NameBox(slot)->setCurrentText(c.Name);
        KindBox(slot)->setCurrentIndex(c.Kind == TPrinterKind::Graphic ? 1 : 0);
        // Code page 2 selects index 1, "2 LATIN"; Save adds the one back.
        CodePageBox(slot)->setCurrentIndex(c.CodePage - 1);
        PageLengthBox(slot)->setValue(c.PageLength);
        FormFeedBox(slot)->setChecked(c.FormFeed);
        // Control bytes are shown as spaced upper-case hex, for example "1B 40", because they are
        // mostly not printable.
        InitEdit(slot)->setText(QString::fromLatin1(c.Init.toHex(' ').toUpper()));
        ResetEdit(slot)->setText(QString::fromLatin1(c.Reset.toHex(' ').toUpper()));
    }
    QStringList offered;
    const int width = ReadSzerokoscPapieruNaFiskalnej(m_local, m_global, &offered);
    SetSzerokoscPapieruNaFiskalnej(width);
    cbSzerokoscPapieru->clear();
    cbSzerokoscPapieru->addItems(offered);
    // A width outside the global list, say 76 with "57;80", is added as an entry. This box is not
    // editable, so setCurrentText could not select it otherwise, and the next Save would replace
    // it with another width.
    if (!offered.contains(QString::number(width)))
        cbSzerokoscPapieru->addItem(QString::number(width));
    cbSzerokoscPapieru->setCurrentText(QString::number(width));
}

void TfKonfDrukAbstract::Save()
{
    // Starts from a fresh object, not from the stored settings, so a field added to TPrinterConfig
    // has to be carried through the dialog here and in Load, or saving would write its default.
    TVaskPrinters printers;
    for (int slot = 0; slot < TVaskPrinters::kSlots; ++slot) {
        TPrinterConfig &c = printers.Slot(slot);
        c.Name = NameBox(slot)->currentText().trimmed();
        c.Kind = KindBox(slot)->currentIndex() == 1 ? TPrinterKind::Graphic : TPrinterKind::Text;
        c.CodePage = quint8(CodePageBox(slot)->currentIndex() + 1);
        c.PageLength = PageLengthBox(slot)->value();
        c.FormFeed = FormFeedBox(slot)->isChecked();
        c.Init = hexBytes(InitEdit(slot)->text());
        c.Reset = hexBytes(ResetEdit(slot)->text());
    }
    printers.Save(m_local);
    bool ok = false;
    const int width = cbSzerokoscPapieru->currentText().trimmed().toInt(&ok);
    // Text that is not a number leaves the stored width and the program's current one unchanged.
    if (ok) {
        m_local.write(kDokumenty, QStringLiteral("SzerokoscPapieruNaFiskalnej"), QString::number(width));
        SetSzerokoscPapieruNaFiskalnej(width);
    }
    // Comes after the writes, since the printers are read again from m_local. Where no printers
    // have been set up yet, the dialog only stores the settings.
    if (VaskPrinters())
        InitPrinters(m_local);
}

void OpenKonfDruk(QWidget *parent)
{
    TRegAccess *local = LocalRegAccess();
    TRegAccess *global = GlobalRegAccess();
    // Both settings must be available; otherwise the dialog silently does not open.
    if (!local || !global)
        return;
    TfKonfDrukAbstract dialog(parent, RegAccessSettingsIO(*local), RegAccessSettingsIO(*global));
    dialog.exec();
}

void RegisterPrintOpeners(ActionOpeners &openers)
{
    // The main window is asked for when the action is called, not at registration, when there may
    // be none yet.
    openers.Register(QStringLiteral("acKonfDruk"), [](ActionCall &call) { OpenKonfDruk(call.host.mainWindow()); });
}

} // namespace vask
