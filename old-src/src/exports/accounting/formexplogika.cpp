/*
 * Holds the export window's settings in Stan, fills them from the registry and drives TdmExportPir
 * with them. Wczytaj comes first, as the export and the upload work from Stan and write it back to
 * the registry. An export checks the dates, saves the settings, runs the module and stores the
 * period's end, which the next Wczytaj takes as its start. MoznaZamknac uses the outcome, or the
 * archives still in the folder, to decide what to ask.
 */
#include "exports/accounting/formexplogika.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "print/ui/fmain.h"

namespace vask::exports::accounting {

namespace {

const QString kSekcjaForm = QStringLiteral("PIRUM");
// LastExport is written and read with this one pattern. A stored value that does not fit it counts
// as absent, and the period then starts where the chooser says.
const QString kFormatLastExport = QStringLiteral("yyyy.MM.dd HH:mm:ss");

} // namespace

void _InternetAutodial()
{
    WriteLogDays(QStringLiteral("PirumEksport.log"), QStringLiteral("Wdzwanianie: brak połączeń wdzwanianych w tym systemie"), 30);
}

void _InternetAutodialHangup()
{
    WriteLogDays(QStringLiteral("PirumEksport.log"), QStringLiteral("Rozłączanie: brak połączeń wdzwanianych w tym systemie"), 30);
}

TFormExpLogika::TFormExpLogika(const TPirSrodowisko &env) : m_env(env) {}

TRegAccess *TFormExpLogika::reg() const
{
    return m_env.reg ? m_env.reg : GlobalRegAccess();
}

bool TFormExpLogika::ObsluzArgument(const QString &argument)
{
    // Upper-casing first lets the switches be given in any case.
    const QString a = argument.toUpper();
    if (a == QLatin1String("-AUTODIALON")) {
        _InternetAutodial();
        return true;
    }
    if (a == QLatin1String("-AUTODIALOFF")) {
        _InternetAutodialHangup();
        return true;
    }
    return false;
}

void TFormExpLogika::Wczytaj()
{
    TRegAccess *r = reg();
    // The folder keeps its case: upper-cased it names another one here.
    Stan.Dir = r->ReadString(kSekcjaForm, QStringLiteral("OutputDir"), QStringLiteral("."));
    Stan.Host = r->ReadString(kSekcjaForm, QStringLiteral("FTPHostAddress"), QString(), true);
    Stan.HostDir = r->ReadString(kSekcjaForm, QStringLiteral("FTPHostDir"), QString(), true);
    Stan.User = r->ReadString(kSekcjaForm, QStringLiteral("FTPUser"), QString(), true);
    // A value that does not decipher was stored plain: used as it is and
    // enciphered at the next write.
    const QString haslo = r->ReadString(kSekcjaForm, QStringLiteral("FTPPassword"), QString());
    // Starts as Ok so that an empty password, which skips the deciphering, stays empty instead of
    // being taken for a plain one.
    CipherStatus st = CipherStatus::Ok;
    const QString odszyfrowane = haslo.isEmpty() ? QString() : DeSzyfr(haslo, &st);
    Stan.Password = st == CipherStatus::Ok ? odszyfrowane : haslo;
    Stan.UseFTP = r->ReadBool(kSekcjaForm, QStringLiteral("UseFTP"), false);
    // Missing switches are written as false, so both entries exist in the registry after the first
    // load.
    for (const char *k : {"WykonajEksportPoD5", "USEINDY"})
        if (!r->ValueExists(kSekcjaForm, QString::fromLatin1(k)))
            r->WriteBool(kSekcjaForm, QString::fromLatin1(k), false);
    Stan.PoD5 = r->ReadBool(kSekcjaForm, QStringLiteral("WykonajEksportPoD5"), false);
    Stan.UseIndy = r->ReadBool(kSekcjaForm, QStringLiteral("USEINDY"), false);
    const QString last = r->ReadString(kSekcjaForm, QStringLiteral("LastExport"), QString());
    const QDateTime odLast = QDateTime::fromString(last, kFormatLastExport);
    // The end of the last export becomes the new start, so successive periods join without a gap.
    if (!last.isEmpty() && odLast.isValid()) {
        Stan.Od = odLast;
    } else {
        QDateTime od, do_;
        WybierzOkresRaportu(od, do_, false);
        Stan.Od = od;
    }
    Stan.Do = (m_env.clock ? *m_env.clock : systemClock()).now();
    ExpWykonany = false;
    SprawdzEx = false;
}

void TFormExpLogika::ZapiszUstawienia()
{
    TRegAccess *r = reg();
    r->WriteString(kSekcjaForm, QStringLiteral("OutputDir"), Stan.Dir);
    r->WriteBool(kSekcjaForm, QStringLiteral("UseFTP"), Stan.UseFTP);
    r->WriteString(kSekcjaForm, QStringLiteral("FTPHostAddress"), Stan.Host);
    r->WriteString(kSekcjaForm, QStringLiteral("FTPHostDir"), Stan.HostDir);
    r->WriteString(kSekcjaForm, QStringLiteral("FTPUser"), Stan.User);
    // An empty password is stored empty and not enciphered, which is the form Wczytaj expects for
    // it.
    r->WriteString(kSekcjaForm, QStringLiteral("FTPPassword"), Stan.Password.isEmpty() ? QString() : Szyfr(Stan.Password));
}

void TFormExpLogika::ZapiszOpcje()
{
    // These two switches are saved here and not by ZapiszUstawienia, so an export leaves their
    // stored values alone.
    reg()->WriteBool(kSekcjaForm, QStringLiteral("USEINDY"), Stan.UseIndy);
    reg()->WriteBool(kSekcjaForm, QStringLiteral("WykonajEksportPoD5"), Stan.PoD5);
}

bool TFormExpLogika::SprawdzDaty() const
{
    // The comparison is strict: a period whose start equals its end is refused too.
    if (Stan.Od < Stan.Do)
        return true;
    prompt().message(nullptr, Prompt::Critical, QString(), QStringLiteral("Data końcowa mniejsza od początkowej !"), Prompt::Ok);
    return false;
}

// Builds a new module from the present Stan at each call, so edited settings take effect at once.
// Without a host its UploadFiles returns before connecting, and the archives stay in the folder.
std::unique_ptr<TdmExportPir> TFormExpLogika::modul(bool zHostem) const
{
    auto m = std::make_unique<TdmExportPir>(m_env);
    m->SetDir(Stan.Dir);
    m->SetFTPUser(Stan.User);
    m->SetFTPPassword(Stan.Password);
    m->SetFTPHost(zHostem ? Stan.Host : QString());
    m->SetFTPDir(Stan.HostDir);
    return m;
}

void TFormExpLogika::Eksportuj()
{
    auto status = [&](int p, const QString &t) {
        if (m_env.status)
            m_env.status(p, t);
    };
    if (SprawdzDaty()) {
        reg()->SetSerwisLevel();
        ZapiszUstawienia();
        if (Stan.UseFTP)
            _InternetAutodial();
        int blad = 0;
        try {
            modul(Stan.UseFTP)->RunExport(Stan.Od, Stan.Do, blad);
            // RunExport throws when the archive could not be made, so this line means it exists.
            // The date moves on even if the upload gave a nonzero code, since the archive can be
            // sent later by WyslijPliki.
            reg()->WriteString(kSekcjaForm, QStringLiteral("LastExport"), Stan.Do.toString(kFormatLastExport));
            OstatniBlad = blad;
            // Only an export that ended normally counts as made.
            if (blad == 0)
                ExpWykonany = true;
        } catch (const std::exception &e) {
            // Marks an exception, apart from the codes 0 to 3 that UploadFiles gives.
            OstatniBlad = -1;
            prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        }
        reg()->SetAdminLevel();
    }
    status(0, QString());
    status(1, QStringLiteral(" Eksport Zakończono ..."));
    if (Stan.UseFTP)
        _InternetAutodialHangup();
}

void TFormExpLogika::WyslijPliki()
{
    // With nothing waiting, neither the settings nor OstatniBlad change.
    if (!SprawdzNiewyslane())
        return;
    ZapiszUstawienia();
    _InternetAutodial();
    int blad = 0;
    modul(true)->UploadFiles(blad);
    OstatniBlad = blad;
    _InternetAutodialHangup();
}

bool TFormExpLogika::SprawdzNiewyslane() const
{
    // Listing the folder needs no host, so the module is built without one.
    return !modul(false)->SzukajZipow().isEmpty();
}

bool TFormExpLogika::MoznaZamknac() const
{
    // With SprawdzEx set and no export made, both questions must be answered Yes; No is the
    // default button, and the first other answer keeps the window open.
    if (SprawdzEx && !ExpWykonany) {
        const char *pytania[] = {"Czy chcesz zamknać okno bez wykonania Eksporu Danych ? ",
                                 "Czy jesteś pewien że chcesz zamknać okno bez wykonania Eksporu Danych ? "};
        for (const char *p : pytania)
            if (prompt().messageWithDefault(nullptr, Prompt::Question, QStringLiteral("Uwaga"), QString::fromUtf8(p),
                                            Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
                return false;
        return true;
    }
    // Without SprawdzEx one question is asked, and just when FTP is on and archives still wait.
    if (!SprawdzEx && Stan.UseFTP && SprawdzNiewyslane())
        return prompt().message(nullptr, Prompt::Question, QStringLiteral("Komunikat"),
                                QStringLiteral("Znaleziono niewysłane pliki eksportu.\n\rCzy chcesz zamknać program bez ich wysłania ?"),
                                Prompt::Yes | Prompt::No) == Prompt::Yes;
    return true;
}

} // namespace vask::exports::accounting
