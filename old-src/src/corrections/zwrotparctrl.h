#pragma once

// The controller of the receipt-return module: the return period, the return
// of one receipt (two questions, the engine, the printout) and the
// cancellation of a collective invoice (from delivery notes or from
// receipts). Its windows are thin views over it; questions and refusals go
// through its view. Rights section 27 bit 0x1000 is checked again when a
// return runs.

#include "core/ui/controlobj.h"
#include "corrections/zwrotpar.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
}

namespace vask::corrections {

class IWidokZwrotuPar
{
public:
    virtual ~IWidokZwrotuPar() = default;
    // "Informacja", information icon.
    virtual void Informacja(const QString &tekst) = 0;
    // Yes/No under "Pytanie", No preselected; true for Yes.
    virtual bool Pytanie(const QString &tekst) = 0;
    virtual void PokazCzekaj() {}
    virtual void UkryjCzekaj() {}
};

// The view over the program's prompt.
class TZwrotParWidokPrompt : public IWidokZwrotuPar
{
public:
    void Informacja(const QString &tekst) override;
    bool Pytanie(const QString &tekst) override;
};

struct TZwrotParCtrlSrodowisko
{
    const Clock *Zegar = nullptr;                   // the system's when null
    std::shared_ptr<IWidokZwrotuPar> Widok;         // the prompt's when null
    // Sprzedaz\OkresZwrotuParagonu in days; the settings' when not given.
    std::optional<qint32> OkresZwrotu;
    // Rights word 27 of the logged-in user; UzytkownikDesc's when empty.
    std::function<quint32()> Prawa27;
    // The return engine for a receipt (required for a return).
    std::function<std::unique_ptr<TZwrotParagonu>(const QSqlDatabase &)> Silnik;
    // Prints the return (template "Zwrot", kind 47); the result 0 is success.
    // Empty: nothing is printed.
    std::function<int(qint32 DokID)> DrukujZwrot;
    // Opens the module's window for the controller once it has started
    // (the receipt list or the document list); empty: none.
    std::function<void(class TZwrotParCtrl &)> PokazOkno;
    // Shows a sales document read-only (the sales-document dialog); empty: nothing.
    std::function<void(qint32 DokID, qint32 Wlasciciel)> PokazDokRozch;
};

// Whether a receipt dated 'data' may be returned on 'dzis' with 'termin'
// days: its day not before dzis minus termin.
bool MoznaZwrocicParagon(const QDateTime &data, const QDate &dzis, qint32 termin);

class TZwrotParCtrl : public TControlObj
{
public:
    TZwrotParCtrl(const QSqlDatabase &session, TZwrotParCtrlSrodowisko env = {});
    ~TZwrotParCtrl() override;

    // DataGraniczna := today less the return period, then the window.
    void Uruchom() override;
    QSqlDatabase Sesja() const { return m_db; }
    QDate DataGraniczna() const { return m_dataGraniczna; }
    IWidokZwrotuPar &Widok() { return *m_widok; }

    // Asks twice, then returns the receipt; true when a return was written.
    // The owner is not used: a return works on the station's own tables.
    bool ZwrocParagon(qint32 NrTrans, qint32 Wlasciciel);
    // Cancels a collective invoice; true when it was cancelled.
    bool AnulujDokument(qint32 DokID, qint32 Wlasciciel);
    void PokazDokRozch(qint32 DokID, qint32 Wlasciciel)
    {
        if (m_env.PokazDokRozch)
            m_env.PokazDokRozch(DokID, Wlasciciel);
    }

private:
    QSqlDatabase m_db;
    TZwrotParCtrlSrodowisko m_env;
    std::shared_ptr<IWidokZwrotuPar> m_widok;
    QDate m_dataGraniczna;
};

} // namespace vask::corrections
