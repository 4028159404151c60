/*
 * Lets the user edit the KSeF switches, the hub address and the seller's data, and test the
 * connection to the hub. FormCreate fills the widgets from the settings store and collect reads
 * them back; confirming validates, asks about warnings and only then saves. The connection test
 * runs on a worker thread and comes back through m_watcher, with the buttons locked in the
 * meantime. RegisterKsefOpeners ties the window to its menu action.
 */
#include "invoicing/ui/mainksefwindow.h"

#include "admin/ui/sprawdzuprawnienia.h"
#include "core/ui/actionopeners.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/upgrade/dm_000_altertable.h"
#include "invoicing/ui/invoiceksefprintout.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>

namespace vask::invoicing {

namespace {

const Right kKsefRight = Right::all(94, 0x100000);

} // namespace

// A null reg means the global store. That can be null as well, so m_reg is tested wherever it is
// used.
TMainKsefWindow::TMainKsefWindow(QWidget *parent, TRegAccess *reg) : QDialog(parent), m_reg(reg ? reg : GlobalRegAccess())
{
    setWindowTitle(QStringLiteral("Konfiguracja KSEF"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    chkKsef = new QCheckBox(QStringLiteral("KSeF aktywny"), this);
    chkEksport = new QCheckBox(QStringLiteral("Eksport aktywny"), this);
    chkHub = new QCheckBox(QStringLiteral("Velox Hub"), this);
    form->addRow(chkKsef);
    form->addRow(chkEksport);
    form->addRow(chkHub);
    spinShift = new QSpinBox(this);
    // A QSpinBox allows 0 to 99 by default and would clamp a stored shift: -60 would turn into 0
    // and 120 into 99, and saving would then write the changed value. The full int range shows the
    // number as it is.
    spinShift->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    form->addRow(QStringLiteral("Przesunięcie czasowe (podane w minutach)"), spinShift);
    dateStart = new QDateTimeEdit(this);
    dateStart->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data uruchomienia"), dateStart);
    edtUrl = new QLineEdit(this);
    form->addRow(QStringLiteral("URL"), edtUrl);
    // The first text is the key in m_edits and the second the caption. FormCreate and collect look
    // the edits up by these keys without a null check, so a key renamed or removed here has to
    // change there too.
    const std::pair<const char *, const char *> edits[] = {{"Nazwa", "Nazwa"}, {"Adres1", "Adres 1"},
                                                           {"Adres2", "Adres 2"}, {"NIP", "NIP"},
                                                           {"Regon", "Regon"}, {"BDO", "BDO"}, {"Konto", "Konto"}};
    for (const auto &[key, caption] : edits) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edt") + QString::fromLatin1(key));
        // Applies to Nazwa, Adres1 and Adres2. QLineEdit also cuts text set by the program, so a
        // longer stored value is shortened as soon as it is loaded.
        if (QByteArray(key).startsWith("Nazwa") || QByteArray(key).startsWith("Adres"))
            edit->setMaxLength(512);
        m_edits.insert(QString::fromLatin1(key), edit);
        form->addRow(QString::fromUtf8(caption), edit);
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    btnSprawdz = new QPushButton(QStringLiteral(" Sprawdź połączenie"), this);
    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    buttons->addWidget(btnSprawdz);
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    layout->addLayout(buttons);
    connect(btnSprawdz, &QPushButton::clicked, this, &TMainKsefWindow::btnSprawdzClick);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TMainKsefWindow::btnZatwierdzAllClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TMainKsefWindow::btnAnulujClick);
    // The watcher lives in the window's thread, so showCheckResult runs there and may touch
    // widgets although the check itself ran elsewhere.
    connect(&m_watcher, &QFutureWatcher<TKsefStatusResult>::finished, this, &TMainKsefWindow::showCheckResult);
    // Has to come after all the widgets are created, since it writes into them.
    FormCreate();
}

// Without a store the widgets keep their initial state and the window can still be opened.
void TMainKsefWindow::FormCreate()
{
    if (!m_reg)
        return;
    const TKsefSettingsValues v = LoadKsefSettings(*m_reg);
    chkKsef->setChecked(v.OnOff);
    chkEksport->setChecked(v.KSEFExportOn);
    chkHub->setChecked(v.VeloxKSEFHubEnabled);
    spinShift->setValue(v.KSEFExportShiftMinutes);
    dateStart->setDateTime(v.ExportStartDate);
    edtUrl->setText(v.KSEFUrl);
    m_edits[QStringLiteral("Nazwa")]->setText(v.SellerName);
    m_edits[QStringLiteral("Adres1")]->setText(v.SellerAddress1);
    m_edits[QStringLiteral("Adres2")]->setText(v.SellerAddress2);
    m_edits[QStringLiteral("NIP")]->setText(v.SellerNIP);
    m_edits[QStringLiteral("Regon")]->setText(v.Regon);
    m_edits[QStringLiteral("BDO")]->setText(v.BDO);
    m_edits[QStringLiteral("Konto")]->setText(v.BankAccount);
}

// The counterpart of FormCreate: a setting added to one needs its line in the other, or it would
// be shown but not saved, or saved with a default value. Texts are taken as typed, without
// trimming.
TKsefSettingsValues TMainKsefWindow::collect() const
{
    TKsefSettingsValues v;
    v.OnOff = chkKsef->isChecked();
    v.KSEFExportOn = chkEksport->isChecked();
    v.VeloxKSEFHubEnabled = chkHub->isChecked();
    v.KSEFExportShiftMinutes = spinShift->value();
    v.ExportStartDate = dateStart->dateTime();
    v.KSEFUrl = edtUrl->text();
    v.SellerName = m_edits[QStringLiteral("Nazwa")]->text();
    v.SellerAddress1 = m_edits[QStringLiteral("Adres1")]->text();
    v.SellerAddress2 = m_edits[QStringLiteral("Adres2")]->text();
    v.SellerNIP = m_edits[QStringLiteral("NIP")]->text();
    v.Regon = m_edits[QStringLiteral("Regon")]->text();
    v.BDO = m_edits[QStringLiteral("BDO")]->text();
    v.BankAccount = m_edits[QStringLiteral("Konto")]->text();
    return v;
}

// The order matters: nothing is written until the data has passed validation and any warnings have
// been accepted. Both early returns leave the window open with the user's entries intact.
void TMainKsefWindow::btnZatwierdzAllClick()
{
    const TKsefSettingsValues v = collect();
    // Filled by position, and most of the fields are strings, so two swapped values would still
    // compile. The second address line, the hub address, the time shift and the start date are not
    // passed on and so are not validated.
    const TKsefSellerData data{v.SellerName, v.SellerAddress1, v.SellerNIP, v.Regon, v.BDO, v.BankAccount,
                               v.OnOff, v.KSEFExportOn, v.VeloxKSEFHubEnabled};
    const TKsefValidation check = ValidateKsefSellerData(data);
    if (!check.Ok) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), check.Message, Prompt::Ok);
        // Not every reported field need have an edit. When there is one, its text is selected so
        // that typing replaces the wrong value.
        if (QLineEdit *edit = editOf(check.Field)) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    const QStringList warnings = KsefSwitchWarnings(data);
    // The question appears only if there is something to warn about. Any answer but Yes goes back
    // to the form.
    if (!warnings.isEmpty() &&
        prompt().message(this, Prompt::Warning, QStringLiteral("Potwierdzenie"), KsefSwitchQuestion(warnings),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    if (m_reg)
        SaveKsefSettings(*m_reg, v);
    accept();
}

void TMainKsefWindow::btnAnulujClick()
{
    reject();
}

// Covers Anuluj too, so none of the three buttons can close the window or start another action
// during a check.
void TMainKsefWindow::setButtonsEnabled(bool on)
{
    btnSprawdz->setEnabled(on);
    btnZatwierdz->setEnabled(on);
    btnAnuluj->setEnabled(on);
}

void TMainKsefWindow::btnSprawdzClick()
{
    // A second check must not replace the future of one still running, whose result would then
    // never be shown.
    if (m_watcher.isRunning())
        return;
    setButtonsEnabled(false);
    // Remembered at the click because the date field stays editable during the check. The message
    // then names the date shown when the check began.
    m_startShown = dateStart->date();
    // The stored address, not the edit's text.
    const QString url =
        m_reg ? m_reg->ReadString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), db::DefaultKsefHubUrl())
              : db::DefaultKsefHubUrl();
    // The lambda runs on a pool thread, so it takes a copy of the address and touches neither
    // widgets nor m_reg. The API object is created inside it and thus belongs to that thread.
    m_watcher.setFuture(QtConcurrent::run([url] {
        TdmKsefApi api;
        api.SetBaseURL(url);
        return api.CheckHubStatus();
    }));
}

void TMainKsefWindow::showCheckResult()
{
    const TKsefStatusResult result = m_watcher.result();
    // Unlocked before the message, so the buttons are usable again whichever result is shown.
    setButtonsEnabled(true);
    if (result.Ok)
        prompt().message(this, Prompt::Information, QStringLiteral("Status połączenia"),
                         QStringLiteral("Połączenie z HUB jest OK.\nKSeF zacznie działać od: %1.")
                             .arg(QLocale(QLocale::Polish).toString(m_startShown, QLocale::ShortFormat)),
                         Prompt::Ok);
    else
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Połączenie z HUB NIE działa.\nProszę skontakować się z Velox IT."),
                         Prompt::Ok);
    // Sent only after the message call has returned, for both outcomes.
    emit checkShown(result.Ok);
}

void RegisterKsefOpeners(ActionOpeners &openers)
{
    // Done at registration and not when the window is opened, so printing works even if nobody
    // opens the configuration.
    InstallWydrukKsef();
    openers.Register(QStringLiteral("acKsefKonfiguracja"), [](ActionCall &call) {
        QWidget *parent = call.host.mainWindow();
        // The menu was built with the rights of its moment; they may have changed since.
        if (!SprawdzUprawnienia(parent, kKsefRight))
            return;
        // No store is passed, so the window edits the global settings. It lives on the stack, and
        // exec() holds this call until the window is closed.
        TMainKsefWindow window(parent);
        window.exec();
    });
}

} // namespace vask::invoicing
