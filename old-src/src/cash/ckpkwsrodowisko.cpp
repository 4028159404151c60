/*
 * Gathers the database session, settings, card readers, payment terminals and printers that cash
 * documents work with into one record of values and callbacks. The session and the multi-currency
 * flag are taken once, when the record is built. The terminal and template-printing callbacks
 * instead look up the local settings or the template printer at each call, so they follow later
 * changes. Missing global objects are replaced by an empty or zero value.
 */
#include "cash/ckpkw.h"

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "devices/cards/flotaklientfabryka.h"
#include "devices/cards/odczytkartyfabryka.h"
#include "devices/cards/stacjarest.h"
#include "devices/fiscal/payterm/paytermchoice.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/report/dmfastreportset.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"

#include <QCoreApplication>
#include <QFile>

namespace vask::cash {

namespace {

QString drukarkaSprzedazy()
{
    TVaskPrinters *p = VaskPrinters();
    return p ? p->SalePrinterName() : QString();
}

} // namespace

TKPKWSrodowisko ProgramoweSrodowiskoKPKW()
{
    TKPKWSrodowisko e;
    e.Sesja = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    TRegAccess *g = GlobalRegAccess();
    e.Wielowalutowosc = g && g->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false);
    e.OdczytajKarteFloty = devices::OdczytajKarteFlotyProgramu();
    e.FlotaKlient = devices::FlotaKlientFabryka();
    e.Terminal = [] { return std::make_unique<devices::TPayTermRestManager>(); };
    e.StacjaRest = devices::StacjaRestFabryka();
    e.WybierzTerminal = [](devices::TPayTermRestManager &t) {
        // Read at each choice of a terminal, not when the record is built; without local settings
        // the station's terminal id is 0.
        TRegAccess *lok = LocalRegAccess();
        const qint32 ws = lok ? lok->ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0) : 0;
        return devices::WybierzTerminalPlatniczy(t, false, 0, t.OraSession, ws);
    };
    e.Przetwarzaj = [] { QCoreApplication::processEvents(); };
    e.JestDrukarka = [] { return TemplatePrinter() != nullptr; };
    e.DrukujSzablon = [](quint16 id, TParamWydrukuKPKW &p) {
        TTemplatePrinter *tp = TemplatePrinter();
        return tp ? tp->WinPrint(id, &p, 1, drukarkaSprzedazy(), QStringLiteral("1"), new TPrintDataSource(5)) : 0;
    };
    e.SzablonDoLinii = [](quint16 id, TParamWydrukuKPKW &p, QStringList &linie) {
        TTemplatePrinter *tp = TemplatePrinter();
        if (!tp)
            return 0;
        QString plik;
        const int kod = tp->PrintToFile(id, &p, plik, drukarkaSprzedazy());
        // Only code 0 fills the lines. Text ending in a line break splits into one empty piece too
        // many: "a\nb\n" gives "a", "b" and "", and the last is dropped.
        if (kod == 0) {
            linie = ReadTxtPrn(plik).split(QLatin1Char('\n'));
            if (!linie.isEmpty() && linie.last().isEmpty())
                linie.removeLast();
        }
        // The file is only a carrier for the text, so it goes whatever the code, provided a name
        // was given.
        if (!plik.isEmpty())
            QFile::remove(plik);
        return kod;
    };
    e.DrukujPrzelewRaport = [](qint32 DokID, QString &blad) {
        TdmFastReportSet_Dokument r;
        const bool ok = r.DrukujPrzelew(DokID, true);
        if (!ok)
            blad = r.LastError();
        return ok;
    };
    return e;
}

} // namespace vask::cash
