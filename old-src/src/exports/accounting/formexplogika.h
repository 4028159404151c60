#pragma once

// What the wholesale export's window decides, apart from its widgets: the
// settings of section PIRUM, the period (from LastExport or the report
// period's chooser), the export and the upload, and whether it may close.

#include "exports/accounting/pirexport.h"

#include <QDateTime>
#include <QString>

namespace vask::exports::accounting {

// Dial-up around the transfer: there is none on this system, so both only log.
void _InternetAutodial();
void _InternetAutodialHangup();

struct TFormExpStan
{
    QDateTime Od, Do;
    QString Dir = QStringLiteral(".");
    bool UseFTP = false;
    QString Host, HostDir, User, Password;
    bool UseIndy = false, PoD5 = false;
};

class TFormExpLogika
{
public:
    explicit TFormExpLogika(const TPirSrodowisko &env);

    // The program's first argument: "-AUTODIALON" dials, "-AUTODIALOFF" hangs
    // up; either answers true, the window then ends unshown.
    static bool ObsluzArgument(const QString &argument);

    // The settings into the state; the period from LastExport (else the
    // chooser's start) to now.
    void Wczytaj();
    void ZapiszUstawienia();
    // The start must be before the end; else the message and false.
    bool SprawdzDaty() const;
    // The export of the period; ExpWykonany only after a normal end with code 0.
    void Eksportuj();
    void WyslijPliki();
    // Whether archives wait in the folder.
    bool SprawdzNiewyslane() const;
    // Asks what the closing needs; true when the window may close.
    bool MoznaZamknac() const;
    void ZapiszOpcje();

    TFormExpStan Stan;
    bool ExpWykonany = false;
    bool SprawdzEx = false;
    int OstatniBlad = 0;

private:
    std::unique_ptr<TdmExportPir> modul(bool zHostem) const;
    TRegAccess *reg() const;
    TPirSrodowisko m_env;
};

} // namespace vask::exports::accounting
