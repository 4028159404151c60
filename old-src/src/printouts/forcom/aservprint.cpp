/*
 * Prints the confirmation of the card payment held in the terminal object: a printer name in
 * DrukInfo leads to the template, an empty name to the fiscal printer. The fiscal way opens a job,
 * sends the data, polls until a final state or the time limit, and releases the job. After a
 * failure the operator is asked, and Yes runs that whole way again with a new job. Standard
 * exceptions from either way end in Drukuj as a log line and false.
 */
#include "printouts/forcom/aservprint.h"

#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/forcom/potwzapkartaplat.h"
#include "print/vorbenk.h"
#include "printouts/forcom/potwzapkartaplatps.h"
#include "core/log/stacktrace.h"

namespace vask::printouts {

namespace {

const QString kCaption = QStringLiteral("Wydruk potwierdzenia");

} // namespace

// Fills each hook the host left empty with the program's own, so the other methods call them
// without a check.
TAServConfirmationPrinting::TAServConfirmationPrinting(TAServPrintHost host) : m_host(std::move(host))
{
    if (!m_host.MakeFiskServer)
        m_host.MakeFiskServer = [] { return CreateFiskServer(0); };
    if (!m_host.Printer)
        m_host.Printer = [] { return TemplatePrinter(); };
    if (!m_host.clock)
        m_host.clock = &systemClock();
}

bool TAServConfirmationPrinting::Drukuj(devices::TFCAServTerm &term, bool storno)
{
    // The server is made at the first print and kept for later ones. If none could be made, the
    // pointer stays empty and the next print tries again.
    if (!m_fiskSrv)
        m_fiskSrv = m_host.MakeFiskServer();
    try {
        if (!term.DrukInfo.NazwaDrukarki.isEmpty())
            return byTemplate(term);
        return fiscal(term, storno);
    } catch (const std::exception &e) {
        term.SaveLog(QStringLiteral(" !!!  Błąd wydruku potwierdzenia  : ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TAServConfirmationPrinting::byTemplate(devices::TFCAServTerm &term)
{
    TTemplatePrinter *printer = m_host.Printer();
    if (!printer)
        return false;
    // Registering again costs nothing: the templates are put in once per run, whoever asks first.
    RegisterPotwZapKartaPlatTemplates();
    const devices::TAServTransANS &a = term.TransANS;
    devices::TPSPotwZapKartaPlat rec;
    // The cashier and till numbers are cut to three characters, so 1234 goes out as 123. Record
    // fields not set in this method keep their defaults.
    rec.KasjerNr = QString::number(UzytkownikDesc().ID).left(3);
    rec.NrTransWsys = term.TransREQ.NrTrans;
    rec.KasaNr = QString::number(StationVars().TerminalID).left(3);
    rec.Kwota = a.Kwota;
    rec.kpNazwaKarty = a.NazwaKarty;
    rec.kpNrKarty = a.NrKarty;
    rec.kpMiesWaznosci = a.MiesWaznosci;
    rec.kpRokWaznosci = a.RokWaznosci;
    rec.kpTerminalID = a.TerminalID;
    rec.kpMerchantID = a.MerchantID;
    rec.kpPinBylWymagany = a.PINBylWymagany;
    rec.kpKodAutoryzacji = a.KodAutoryzacji;
    const int result = printer->WinPrint(devices::WydrukPotwZapKartaPlat, &rec, term.DrukInfo.IloscKopii,
                                         term.DrukInfo.NazwaDrukarki,
                                         QStringLiteral("Potwierdzenie zapłaty karta płatnicza"));
    if (result != 0)
        term.SaveLog(QStringLiteral(" !!!  Błąd wydruku potwierdzenia  : ") + QString::number(result));
    return result == 0;
}

bool TAServConfirmationPrinting::fiscal(devices::TFCAServTerm &term, bool storno)
{
    // Without a server there is no job to repeat, so the operator gets a plain message instead of
    // the question.
    if (!m_fiskSrv) {
        prompt().message(nullptr, Prompt::Critical, kCaption, QStringLiteral("Nie można zainicjować drukarki fiskalnej !!!! "),
                         Prompt::Ok);
        return false;
    }
    IFiskServer &srv = *m_fiskSrv;
    const qint32 job = srv.OpenJob(FiskJobPotwierdzenieKarty, nullptr);
    devices::TAServTransANS &a = term.TransANS;
    QString nr = a.NrKarty;
    // The mask's stars become blanks and blanks at the end are dropped: 1234****5678 keeps four
    // blanks in the middle, 1234**** becomes 1234. The result is written back into the terminal's
    // answer, so the caller sees the changed number as well.
    nr.replace(QLatin1Char('*'), QLatin1Char(' '));
    while (!nr.isEmpty() && nr.back().isSpace())
        nr.chop(1);
    a.NrKarty = nr;

    TFiskCardConfirmation c;
    // toInt gives 0 for an empty or non-numeric text, here and for the expiry month and year
    // below.
    c.NrDrukarki = StationVars().NumerDrukFisk.trimmed().toInt();
    c.NrKasjera = UzytkownikDesc().NrKasjera.trimmed().toInt();
    c.NrTransakcji = term.TransREQ.NrTrans;
    c.TerminalID = a.TerminalID;
    c.MerchantID = a.MerchantID;
    c.TekstKarty = a.NazwaKarty + (a.PINBylWymagany ? QStringLiteral(" PIN OK") : QString());
    c.NrKarty = a.NrKarty;
    c.RokWaznosci = a.RokWaznosci.toInt();
    c.MiesiacWaznosci = a.MiesWaznosci.toInt();
    c.KodAutoryzacji = a.KodAutoryzacji;
    c.Kwota = a.Kwota;
    c.Storno = storno;
    // A cancellation is printed once, whatever number of copies is set.
    c.Kopie = storno ? 1 : term.DrukInfo.IloscKopii;

    bool printed = false;
    bool failed = false;
    try {
        m_host.clock->waitMs(100);
        // A nonzero code means the job was not taken. TDeviceFiskServer answers -1 for a handle it
        // does not know, such as the 0 of a refused job, so a refusal in OpenJob also ends in the
        // question.
        const qint32 code = srv.CardConfirmation(job, c);
        m_host.clock->waitMs(500);
        if (code != 0) {
            failed = true;
        } else {
            // The server's job is not ours to wait on for ever.
            const qint64 deadline = m_host.clock->monotonicMs() + qint64(m_host.MaxJobWaitSecs) * 1000;
            qint32 state = srv.JobState(job);
            // The state is read once before the loop, so a job that ended inside CardConfirmation
            // is not waited for. Otherwise it is polled every 250 ms; the default limit of 600 s
            // allows about 2400 polls.
            while (state != FiskStanZakonczony && state != FiskStanBlad && m_host.clock->monotonicMs() < deadline) {
                m_host.clock->waitMs(250);
                state = srv.JobState(job);
            }
            // Running out of time gives -1 and counts as a failure. The result is asked for in the
            // error state too, so a 4 there still counts as printed.
            const qint32 result = state == FiskStanZakonczony || state == FiskStanBlad ? srv.JobResult(job) : -1;
            printed = result == 0 || result == 4;
            failed = !printed;
        }
    } catch (...) {
        // The job must be released here, because Drukuj, which catches the exception, does not
        // know its handle.
        srv.ReleaseJob(job);
        throw;
    }
    if (!failed) {
        srv.ReleaseJob(job);
        return printed;
    }
    QString text;
    try {
        // The text has to be read before ReleaseJob, since the server may drop it together with
        // the job.
        text = QStringLiteral("Podczas wydruku potwierdzenia wystąpił błąd : ") + srv.ErrorText(job)
               + QLatin1Char('\n') + QStringLiteral("Powtórzyć wydruk ?");
    } catch (...) {
        // Failing to get the description must not cost the operator the question, so a general
        // text takes its place.
        TStackTrace::LogException(nullptr, QStringLiteral("TAServConfirmationPrinting"), QStringLiteral("Opis błędu wydruku potwierdzenia"), nullptr);
        text = QStringLiteral("Błąd wydruku potwierdzenia !!! Powtórzyć wydruk ?");
    }
    srv.ReleaseJob(job);
    return askAgain(term, storno, text);
}

bool TAServConfirmationPrinting::askAgain(devices::TFCAServTerm &term, bool storno, const QString &text)
{
    if (prompt().message(nullptr, Prompt::Critical, kCaption, text, Prompt::Yes | Prompt::No) != Prompt::Yes)
        return false;
    // Goes back through fiscal() with a fresh job; the answer to the caller is that of the last
    // attempt.
    return fiscal(term, storno);
}

void InstallAServConfirmationPrinting()
{
    // The lambda shares ownership, so the object and its fiscal server live as long as the
    // installed function and serve payment after payment.
    auto printing = std::make_shared<TAServConfirmationPrinting>();
    devices::SetAServConfirmationPrinter(
        [printing](devices::TFCAServTerm &term, bool storno) { return printing->Drukuj(term, storno); });
}

} // namespace vask::printouts
