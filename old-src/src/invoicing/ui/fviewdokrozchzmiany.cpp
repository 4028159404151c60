// The browser's actions that change issued documents; the rules are in
// TZmianyDokRozch, the window gives it the current row and its dialogs.

#include "admin/uprawnienia.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "invoicing/ui/fviewdokrozch.h"
#include "invoicing/zmianydokrozch.h"
#include "sales/ksefswitches.h"
#include "sales/ui/fedycjafakturyuslugowej.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

// A missing settings store reads as false, so every action that depends on one of these switches
// stays hidden until the switch is found and on.
bool ustawienie(const char *ident)
{
    TRegAccess *r = GlobalRegAccess();
    return r && r->ReadBool(QStringLiteral("Dokumenty"), QString::fromLatin1(ident), false);
}

// Tests one bit of right 27 at a time. The callers pass 0x40, 0x80, 0x100 and 0x200, each opening
// a different action.
bool prawo27(quint32 bit)
{
    return SprawdzUprawnienia(Right::all(27, bit));
}

} // namespace

// Settings and rights are read once, while the actions are built. A switch or right that changes
// afterwards has no effect here until the actions are built again or their state is set from
// outside.
void TFViewDokRozch::budujAkcjeZmian()
{
    auto akcja = [this](const QString &caption, void (TFViewDokRozch::*slot)(), bool widoczna) {
        auto *a = new QAction(caption, this);
        // The shortcut works while the focus is in this window or one of its children. Qt needs
        // the action to be added to the widget for that, hence addAction below.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        a->setVisible(widoczna);
        a->setEnabled(widoczna);
        addAction(a);
        return a;
    };
    // Changing the contractor and changing the payer are opened by the same switch and the same
    // right, so they always appear together.
    const bool kontrah = ustawienie("ZmianaKontrahentaNaDokumencie") && prawo27(0x80);
    acSplitPayment = akcja(QStringLiteral("Podzielona płatność"), &TFViewDokRozch::acSplitPaymentExecute, true);
    acAutoChange = akcja(QStringLiteral("EdycjaPojazdu"), &TFViewDokRozch::acAutoChangeExecute,
                         ustawienie("EdycjaPojazdu") && prawo27(0x200));
    acPlatnikChange = akcja(QStringLiteral("Zmiana płatnika"), &TFViewDokRozch::acPlatnikChangeExecute, kontrah);
    acKontrahentChange = akcja(QStringLiteral("Zmiana kontrahenta"), &TFViewDokRozch::acKontrahentChangeExecute, kontrah);
    acFVUslugaEdit = akcja(QStringLiteral("Edycja FV usługowej"), &TFViewDokRozch::acFVUslugaEditExecute,
                           ustawienie("EdycjaFakturyUslugowej") && prawo27(0x100));
    // Needs three things at once: both switches and the 0x40 right. With any of them missing the
    // action is hidden.
    acUsunFVWZ = akcja(QStringLiteral("Usuń ost. FV z WZ"), &TFViewDokRozch::acUsunFVWZExecute,
                       ustawienie("FVZbUsun") && ustawienie("OddzielnaNrFvZbiorczych") && prawo27(0x40));
    caUstawZestawiony = akcja(QStringLiteral("Ustaw zestawiony"), &TFViewDokRozch::caUstawZestawionyExecute,
                              ustawienie("UstawZestawiony"));
    // Tied to the KSeF switch as well: once KSeF is active the action is not offered, whatever its
    // own setting says. No bit of right 27 is asked for.
    acKonsumpcja = akcja(QStringLiteral("Konsumpcja"), &TFViewDokRozch::acKonsumpcjaExecute,
                         ustawienie("ZmianaKonsumpcja") && !sales::CzyKSEFAktywny());

    // Their own button row under the output buttons.
    auto *rzad = new QHBoxLayout;
    // This list sets the left-to-right order of the buttons, which differs from the order of
    // creation above. An action left out of it would have no button in this row.
    for (QAction *a : {acKontrahentChange, acPlatnikChange, acAutoChange, acFVUslugaEdit, acSplitPayment,
                       acKonsumpcja, caUstawZestawiony, acUsunFVWZ}) {
        auto *b = new QPushButton(a->text(), m_browse);
        b->setObjectName(a->text());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Keeps the button in step when the action is shown, hidden, enabled or disabled later.
        // The signal reports changes only, so the first visibility is set by hand below.
        connect(a, &QAction::changed, b, [a, b] {
            b->setVisible(a->isVisible());
            b->setEnabled(a->isEnabled());
        });
        b->setVisible(a->isVisible());
        rzad->addWidget(b);
    }
    rzad->addStretch();
    // The cast is not checked at run time: m_browse must keep a QVBoxLayout as its top layout.
    static_cast<QVBoxLayout *>(m_browse->layout())->addLayout(rzad);
}

// The common path of all the actions: copy the current row into d, equip z with the window's
// dialogs, run akcja, and reload the list if it returns true. A false return, such as a cancelled
// dialog, leaves the list and the cursor as they are.
void TFViewDokRozch::wykonajZmiane(const std::function<bool(TZmianyDokRozch &, const TDokRozchWiersz &)> &akcja,
                                   bool bezWiersza)
{
    const int row = sdbgNaglDOkRozch->currentIndex().isValid() ? sdbgNaglDOkRozch->currentIndex().row() : -1;
    // Without a current row there is nothing to change, unless bezWiersza says that the action
    // finds its document by itself.
    if (!bezWiersza && (LiczbaWierszy() == 0 || row < 0))
        return;
    // Even with bezWiersza the fields are filled when a row is current, so the cursor can go back
    // to it after the reload. Otherwise d keeps its default values.
    TDokRozchWiersz d;
    if (row >= 0 && row < LiczbaWierszy()) {
        // The values are copied out before the action runs, because the reload at the end replaces
        // the rows they come from.
        auto v = [this, row](const char *c) { return Wartosc(QString::fromLatin1(c), row); };
        d.ID = v("ID").toInt();
        d.TypDok = v("TYPDOK").toInt();
        d.NrDok = v("NRDOK").toString();
        d.Data = v("DATA").toDateTime();
        d.StanDokumentu = v("STANDOKUMENTU").toLongLong();
        d.KontrahID = v("KONTRAHID").toInt();
        d.KontrahNazwa = v("KONTRAHNAZWA").toString();
        d.PlatnikID = v("PLATNIKID").toInt();
        d.PlatnikNazwa = v("PLATNIKNAZWA").toString();
        d.NumerRej = v("NUMERREJ").toString();
        d.OdbiorcaDok = v("ODBIORCADOK").toString();
        d.DotyczyTypDok = v("DOTYCZYTYPDOK").toInt();
        d.DotyczyDokID = v("DOTYCZYDOKID").toInt();
        d.SplitPayment = v("SPLITPAYMENT").toInt();
        d.Ksef = v("KSEF").toInt();
    }

    TZmianyDokRozch z(session(), nullptr, nullptr, nullptr);
    z.Rodzic = this;
    // Three outcomes must stay apart: nullopt for a cancelled choice, 0 for a contractor taken off
    // the document, and otherwise the chosen ID.
    z.WybierzKontrahenta = [this](int rodz, bool usun) -> std::optional<qint32> {
        // A function set on the window takes the place of the dialog, so the action can run
        // without opening the picker.
        if (WybierzKontrahentaDokumentu)
            return WybierzKontrahentaDokumentu(rodz, usun);
        contractors::TFWybKontrah picker(this, session());
        picker.SetRodzKontr(rodz, 0, false);
        picker.SetUsunVisible(usun);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.Usunieto ? 0 : picker.KontrahID();
    };
    // nullopt means that the dialog was cancelled. An accepted empty text comes back as an empty
    // string, so clearing a field is not mistaken for giving up.
    z.PodajTekst = [this](const QString &caption, const QString &label, const QString &text) -> std::optional<QString> {
        if (PodajTekst)
            return PodajTekst(caption, label, text);
        bool ok = false;
        const QString s = QInputDialog::getText(this, caption, label, QLineEdit::Normal, text, &ok);
        if (!ok)
            return std::nullopt;
        return s;
    };
    z.EdytujFaktureUslugowa = [this](qint32 id) {
        if (EdytujFaktureUslugowa)
            EdytujFaktureUslugowa(id);
        else
            sales::EdytujFakture(session(), id, this);
    };
    // Assigned only when the window has its own function, so that an empty one does not overwrite
    // what z was constructed with.
    if (UsunFaktureWZ)
        z.UsunFaktureWZ = UsunFaktureWZ;

    if (!akcja(z, d))
        return;
    OdswiezNaglowki();
    // Back on the same document when it is still listed.
    for (int r = 0; r < LiczbaWierszy(); ++r) {
        // Matched by ID and not by row number, since the reload may move, add or drop rows. If the
        // document is gone, the cursor stays where the reload put it.
        if (Wartosc(QStringLiteral("ID"), r).toInt() == d.ID) {
            sdbgNaglDOkRozch->clearSelection();
            UstawBiezacyWiersz(r);
            break;
        }
    }
}

// This handler and those below it only pick the method of TZmianyDokRozch to run. The bool that
// method returns tells wykonajZmiane whether to reload.
void TFViewDokRozch::acKontrahentChangeExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.ZmianaKontrahenta(d); });
}

void TFViewDokRozch::acPlatnikChangeExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.ZmianaPlatnika(d); });
}

void TFViewDokRozch::acAutoChangeExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.EdycjaPojazdu(d); });
}

void TFViewDokRozch::acFVUslugaEditExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.EdycjaFVUslugowej(d); });
}

void TFViewDokRozch::acKonsumpcjaExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.Konsumpcja(d); });
}

void TFViewDokRozch::acSplitPaymentExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.PodzielonaPlatnosc(d); });
}

void TFViewDokRozch::caUstawZestawionyExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.UstawZestawiony(d); });
}

// Passes true for bezWiersza, so it also runs on an empty list or without a current row. The row
// is not used by the change itself.
void TFViewDokRozch::acUsunFVWZExecute()
{
    wykonajZmiane([](TZmianyDokRozch &z, const TDokRozchWiersz &) { return z.UsunOstFVWZ(); }, true);
}

} // namespace vask::invoicing
