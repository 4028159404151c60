/*
 * Carries out the order module's requests for windows: it opens, refreshes and closes the browser
 * and the editor, and runs the modal pickers and message boxes. Both windows are held through
 * QPointers, so a window the user has closed reads as null and later requests to it are skipped.
 */
#include "purchases/orders/ui/widokzamowienia.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/mdiframe.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/fwyborean.h"
#include "purchases/orders/ui/fedzam.h"
#include "purchases/orders/ui/fwybzam.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vask::purchases {

// Destroying the view closes no window, since the QPointers own nothing.
TWidokZamowienia::~TWidokZamowienia() = default;

// Dialogs belong to the editor while it is open, otherwise to the browser; with neither the result
// is null and they have no parent.
QWidget *TWidokZamowienia::rodzic() const
{
    if (m_edytor)
        return m_edytor.data();
    return m_przeglad.data();
}

QObject *TWidokZamowienia::PokazPrzeglad(TModZamowienie &modul)
{
    // The callbacks set below capture modul by reference, so it must outlive the browser window.
    m_przeglad = new TFWybZam(modul.Srodowisko().Zamowienia, m_global, nullptr);
    m_przeglad->NoweZamowienie = [&modul] { modul.NoweZamowienie(); };
    m_przeglad->DrukujZamowienie = [&modul](qint32 id) { return modul.Drukuj(id); };
    return m_przeglad.data();
}

void TWidokZamowienia::WlaczPrzeglad(bool wlaczony)
{
    if (m_przeglad)
        m_przeglad->setEnabled(wlaczony);
}

void TWidokZamowienia::OdswiezPrzeglad()
{
    if (m_przeglad)
        m_przeglad->Odswiez();
}

QObject *TWidokZamowienia::PokazEdytor(TModZamowienie &modul)
{
    m_edytor = new TfEdZam(m_db, nullptr);
    m_edytor->SetControl(&modul);
    if (!m_przeglad)
        return m_edytor.data(); // the demand: the launcher shows it
    // Beside the browser, in its area when it has one.
    auto *ramka = qobject_cast<QMdiSubWindow *>(m_przeglad->parentWidget());
    // The browser's parent is a QMdiSubWindow only when it sits in an MDI area. Otherwise the cast
    // gives null and the editor is shown as a window of its own.
    if (QMdiArea *obszar = ramka ? ramka->mdiArea() : nullptr)
        addModuleWindow(*obszar, m_edytor)->show();
    m_edytor->show();
    return m_edytor.data();
}

void TWidokZamowienia::ZamknijEdytor()
{
    if (m_edytor)
        m_edytor->ZamknijBezPytania();
}

void TWidokZamowienia::OdswiezPozycje()
{
    if (m_edytor)
        m_edytor->OdswiezPozycje();
}

qint32 TWidokZamowienia::WybierzDostawce()
{
    contractors::TFWybKontrah w(rodzic(), m_db);
    w.SetRodzKontr(contractors::RodzajKontrah::Dostawca, 0, false);
    // 0 stands for a cancelled choice.
    return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
}

std::optional<QString> TWidokZamowienia::WybierzEAN(qint32 pozTowId, const QStringList &kody)
{
    Q_UNUSED(kody);
    goods::TfWyborEAN w(m_db, rodzic());
    w.SetId(pozTowId);
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.GetKodKresk();
}

bool TWidokZamowienia::EdycjaPozycji(TEdPozZamLogika &edytor)
{
    // The date only at stations of kind 0, editable only for a demand.
    TFEdPozZam w(edytor, m_rodzajStacji == 0, rodzic());
    return w.exec() == QDialog::Accepted;
}

void TWidokZamowienia::Komunikat(const QString &tekst)
{
    prompt().message(rodzic(), Prompt::Information, QStringLiteral("Komunikat"), tekst, Prompt::Ok);
}

bool TWidokZamowienia::Pytanie(const QString &tekst)
{
    return prompt().message(rodzic(), Prompt::Question, QStringLiteral("Zapytanie"), tekst, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

bool TWidokZamowienia::EdytorAktywny() const
{
    // The activeWindow test adds that the program itself has the focus: it is null while another
    // application is in front.
    return m_edytor && m_edytor->isActiveWindow() && QApplication::activeWindow() != nullptr;
}

} // namespace vask::purchases
