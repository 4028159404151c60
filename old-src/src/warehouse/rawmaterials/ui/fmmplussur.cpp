/*
 * Adapts the delivery window to receipts from another warehouse. The constructor rearranges the
 * inherited widgets, hides the invoice dates and payment fields, and adds buttons to choose or
 * clear the contractor. The lines are handled by the base class; Zatwierdz is overridden to fill
 * the hidden fields with fixed values before the document is saved.
 */
#include "warehouse/rawmaterials/ui/fmmplussur.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::warehouse {

// 'db' is copied to the base and not moved, because the picker below captures it as well.
TFMMPlusSur::TFMMPlusSur(std::unique_ptr<TMMPlusSur> mm, QSqlDatabase db, const Clock *zegar, QWidget *parent)
    : TFDostawaSurowcow(std::move(mm), db, zegar, parent)
{
    setWindowTitle(QStringLiteral("MM +"));
    bKontrahent = new QPushButton(QStringLiteral("..."), this);
    bCzyscKontrahenta = new QPushButton(QStringLiteral("Wyczyść"), this);
    auto *kontrahent = new QHBoxLayout;
    kontrahent->addWidget(new QLabel(QStringLiteral("Dostawca"), this));
    // The label already sits in the base layout, so it is taken out before it joins the new row
    // with the buttons.
    uklad()->removeWidget(lDostawca);
    kontrahent->addWidget(lDostawca, 1);
    kontrahent->addWidget(bKontrahent);
    kontrahent->addWidget(bCzyscKontrahenta);
    uklad()->insertLayout(0, kontrahent);
    cbTylkoDostawcy->setText(QStringLiteral("tylko od dostawcy"));
    if (QLabel *l = Etykieta(eNrFV))
        l->setText(QStringLiteral("Nr mag / Nr dok"));
    for (QWidget *w : {static_cast<QWidget *>(deDataWyst), static_cast<QWidget *>(deDataWplywu),
                       static_cast<QWidget *>(deDataPlatnosci), static_cast<QWidget *>(cbFormaPl)}) {
        w->hide();
        // The caption is hidden along with its field, or it would stand alone; Etykieta may give
        // null, hence the test.
        if (QLabel *l = Etykieta(w))
            l->hide();
    }
    lPozycje->setText(QStringLiteral("&Pozycje MM+"));
    lPozycje->show();

    WybierzKontrahenta = [this, db](qint32 biezacy) {
        contractors::TFWybKontrah w(this, db);
        w.GetUserFilter = false;
        w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
        if (biezacy > 0)
            w.SetKontrahID(biezacy);
        return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
    };
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        // Cancelling gives 0 and keeps the current contractor; clearing has its own button.
        const qint32 k = WybierzKontrahenta ? WybierzKontrahenta(KontrahentID()) : 0;
        if (k > 0)
            SetKontrahentID(k);
    });
    connect(bCzyscKontrahenta, &QPushButton::clicked, this, [this] { SetKontrahentID(0); });
}

void TFMMPlusSur::Zatwierdz()
{
    TDostSur &d = DostSur();
    if (d.Pozycje().isEmpty()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !"), Prompt::Ok);
        return;
    }
    // No payment: neither form nor term.
    d.FVFormaPlID = 0;
    d.FVTerminPl = 0;
    // The clock is read once, so both dates hold the same moment.
    d.FVDataWyst = Zegar().now();
    d.FVDataWplywu = d.FVDataWyst;
    d.NrFVZak = eNrFV->text().trimmed();
    // A failed save leaves the window open with its lines, so the user can try again.
    if (!d.ZatwierdzonoPozycje()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), d.BladZapisu(), Prompt::Ok);
        return;
    }
    close();
}

} // namespace vask::warehouse
