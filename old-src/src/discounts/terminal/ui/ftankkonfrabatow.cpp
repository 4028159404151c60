/*
 * Shows the fuel discounts in a grid with one edit line below and passes the user's actions to a
 * TRabatyRozoReraroru. Selecting a row loads its discount into the edit, the spin box steps it, F2
 * puts it into the row, and saving writes everything at once. m_zdarzenia mutes the grid and spin
 * box handlers while the grid is being filled. The opener at the end builds the logic with the
 * main session and the list of workstations.
 */
#include "discounts/terminal/ui/ftankkonfrabatow.h"

#include "core/ui/actionopeners.h"
#include "core/settings/dmwslist.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::discounts {

namespace {

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Closing the question without an answer counts as no, since anything but Yes gives false.
bool pytaj(QWidget *parent, const QString &text)
{
    return prompt().message(parent, Prompt::Question, CaptionRabatyRozo(), text,
                            Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

} // namespace

TTankKonfiguracjaRabatow::TTankKonfiguracjaRabatow(TRabatyRozoReraroru &logika, QWidget *parent)
    : QDialog(parent), m_logika(logika)
{
    setWindowTitle(QStringLiteral("Edycja rabatów dla RozoRerarorua"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Rabaty od ceny paliw."), this));
    dbgPaliwa = SiatkaWierszy(this, {QStringLiteral("Paliwo"), QStringLiteral("Rabat")});
    layout->addWidget(dbgPaliwa, 1);
    auto *edycja = new QHBoxLayout;
    edycja->addWidget(new QLabel(QStringLiteral("Rabat zł: "), this));
    edRabat = new QLineEdit(this);
    edRabat->setReadOnly(true);
    udRabat = new QSpinBox(this);
    // The spin box serves only as a pair of arrows: its number is not the discount, just a
    // position whose direction of change matters. Wrapping keeps the arrows from stopping at an
    // end.
    udRabat->setRange(-1000, 1000);
    udRabat->setWrapping(true);
    auto *bF2 = new QPushButton(QStringLiteral("F2 - Zmień rabat"), this);
    edycja->addWidget(edRabat);
    edycja->addWidget(udRabat);
    edycja->addWidget(bF2);
    layout->addLayout(edycja);
    auto *grupa = new QGroupBox(QStringLiteral("Dni tygodnia."), this);
    auto *dni = new QHBoxLayout(grupa);
    const QStringList nazwy{QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
                            QStringLiteral("Czwartek"),     QStringLiteral("Piątek"), QStringLiteral("Sobota"),
                            QStringLiteral("Niedziela")};
    for (int d = 0; d < 7; ++d) {
        cbDni[size_t(d)] = new QCheckBox(nazwy[d], grupa);
        dni->addWidget(cbDni[size_t(d)]);
    }
    layout->addWidget(grupa);
    auto *przyciski = new QHBoxLayout;
    bZapisz = new QPushButton(QStringLiteral("Zapisz zmiany"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(bZapisz);
    przyciski->addWidget(bAnuluj);
    layout->addLayout(przyciski);

    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TTankKonfiguracjaRabatow::acZmienRabatExecute);
    connect(bF2, &QPushButton::clicked, this, &TTankKonfiguracjaRabatow::acZmienRabatExecute);
    connect(bZapisz, &QPushButton::clicked, this, &TTankKonfiguracjaRabatow::ZapiszZmiany);
    connect(bAnuluj, &QPushButton::clicked, this, &TTankKonfiguracjaRabatow::reject);
    // Selecting a row drops a stepped value that F2 has not taken over. The spin box goes back to
    // 0 with its signals blocked, since the reset would otherwise count as a step and shift the
    // discount just loaded.
    connect(dbgPaliwa, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_zdarzenia)
            return;
        m_logika.UstawBiezacy(row);
        const QSignalBlocker b(udRabat);
        udRabat->setValue(0);
        m_pozycja = 0;
        PokazEdycje();
    });
    // The direction comes from the difference to the last position: 0 to 1 is a step up, 5 to 4 a
    // step down. At the ends 1000 to -1000 differs by -2000 and counts as up, -1000 to 1000 by
    // 2000 and counts as down.
    connect(udRabat, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_zdarzenia)
            return;
        // Wrapping from one end to the other counts as one step.
        const int krok = (v - m_pozycja == 1 || v - m_pozycja < -1) ? 1 : -1;
        m_pozycja = v;
        if (krok > 0)
            m_logika.KrokGora();
        else
            m_logika.KrokDol();
        PokazEdycje();
    });

    // Loading happens in the constructor, so an exception from it is caught in
    // PokazRabatyRozoReraroru before the window is ever shown.
    m_logika.Otworz();
    WypelnijSiatke();
    for (int d = 0; d < 7; ++d)
        cbDni[size_t(d)]->setChecked(m_logika.Dni[size_t(d)]);
    PokazEdycje();
}

// Filling the grid and setting its current cell would fire the selection handler, which replaces
// the logic's current row and Edycja; m_zdarzenia holds it off. The table owns its items and
// deletes the old ones when setItem replaces them.
void TTankKonfiguracjaRabatow::WypelnijSiatke()
{
    m_zdarzenia = false;
    dbgPaliwa->setRowCount(int(m_logika.Wiersze.size()));
    for (int r = 0; r < int(m_logika.Wiersze.size()); ++r) {
        const TRabatRozoWiersz &w = m_logika.Wiersze[size_t(r)];
        dbgPaliwa->setItem(r, 0, new QTableWidgetItem(w.Nazwa));
        auto *c = new QTableWidgetItem(kwota(w.Rabat));
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgPaliwa->setItem(r, 1, c);
    }
    if (m_logika.Biezacy() >= 0)
        dbgPaliwa->setCurrentCell(m_logika.Biezacy(), 0);
    m_zdarzenia = true;
}

// The edit is disabled without a current row. It is read-only as well, so its text comes from
// Edycja and is not parsed back.
void TTankKonfiguracjaRabatow::PokazEdycje()
{
    edRabat->setEnabled(m_logika.Biezacy() >= 0);
    edRabat->setText(kwota(m_logika.Edycja));
}

void TTankKonfiguracjaRabatow::acZmienRabatExecute()
{
    // With this case gone, a false from ZmienRabat can only mean a value out of range, which is
    // what the message says.
    if (m_logika.Biezacy() < 0)
        return;
    if (!m_logika.ZmienRabat()) {
        prompt().message(this, Prompt::Information, QStringLiteral("Rabat zł"),
                         QStringLiteral("Podana wartość nie jest z zakresu od -10,00 do 10,00."), Prompt::Ok);
        return;
    }
    WypelnijSiatke();
    dbgPaliwa->setFocus();
}

// The weekday boxes are copied to the logic only here, after the question, so leaving by "Anuluj"
// does not touch Dni. The copy must precede Zapisz, which writes Dni to each workstation.
void TTankKonfiguracjaRabatow::ZapiszZmiany()
{
    if (!pytaj(this, TekstZapisac()))
        return;
    for (int d = 0; d < 7; ++d)
        m_logika.Dni[size_t(d)] = cbDni[size_t(d)]->isChecked();
    m_logika.Zapisz();
    accept();
}

// Qt sends Esc and the window's close button here too, so they ask the same question as "Anuluj".
// Saving ends in accept and is not asked again.
void TTankKonfiguracjaRabatow::reject()
{
    if (m_logika.Zmieniono() && !pytaj(this, TekstZamknacBezZapisu()))
        return;
    QDialog::reject();
}

void PokazRabatyRozoReraroru(QSqlDatabase session, QWidget *parent)
{
    TRegAccess *global = GlobalRegAccess();
    if (!global)
        return;
    // The workstation list is read when Zapisz asks for it, not when the window opens. 'logika' is
    // declared before the dialog, which keeps a reference to it.
    TRabatyRozoReraroru logika(session, *global, [] {
        TdmWsList lista;
        lista.ReadWorkSt(wslkRozoReraroru);
        QStringList out;
        for (const TWsListRow &r : lista.odsvWs())
            out << r.WsName;
        return out;
    });
    try {
        TTankKonfiguracjaRabatow dlg(logika, parent);
        dlg.exec();
    } catch (const std::exception &e) {
        prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
    }
}

void RegisterRabatyRozoOpeners(ActionOpeners &openers)
{
    // The session is fetched at each call, so openers may be registered before the main session
    // exists.
    openers.Register(QStringLiteral("acTankRabaty"), [](ActionCall &call) {
        PokazRabatyRozoReraroru(db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase(), call.host.mainWindow());
    });
}

} // namespace vask::discounts
