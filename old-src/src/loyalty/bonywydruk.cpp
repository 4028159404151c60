/*
 * Lays out two printouts through the report engine: a single voucher with its bar code, and the
 * list of vouchers with its filter. Both load a named layout first and then hand it rows whose
 * values match the column names by position. The voucher goes on to a temporary PDF and the named
 * printer, with errors turned into a log entry and false; the list is only prepared, and showing
 * or printing it is left to the caller.
 */
#include "loyalty/bonywydruk.h"

#include "core/log/debugut.h"
#include "devices/forecourt/terminal/przegtanktr.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "print/report/vxlreport.h"
#include "print/vorbenk.h"

#include <QDir>
#include <QTemporaryFile>

namespace vask::loyalty {

namespace {

// The agent's data is one string with "@" between its lines, so "A@B" prints as two lines.
QString zLiniami(QString tekst) { return tekst.replace(QLatin1Char('@'), QLatin1Char('\n')); }

} // namespace

void TBonyPaliwowyWydruk::Przygotuj(TVxlReport &raport, const TGenerujBonResult &bon, const QDateTime &teraz)
{
    raport.LoadFromFile(QStringLiteral("BonPaliwowy"));
    const QString wlasciciel = forecourt::MiastoWystawieniaTerminala() + QLatin1Char(' ') +
                               teraz.toString(QStringLiteral("yyyy.MM.dd HH:mm")) + QLatin1Char('\n') +
                               zLiniami(forecourt::DaneAjentaTerminala());
    // One row with six values in the order of the six names. Each text is cut to a fixed length,
    // for example 28 characters for the bar code, so longer data loses its end.
    raport.SetRows({QStringLiteral("Wlasciciel"), QStringLiteral("OpisTrans"), QStringLiteral("Kwota"),
                    QStringLiteral("Termin"), QStringLiteral("BarCode"), QStringLiteral("numer")},
                   {{wlasciciel.left(300), bon.OpisTransakcjiTankomtu.left(120), QVariant::fromValue(bon.Res_Kwota),
                     bon.Data_Do.toString(QStringLiteral("yyyy-MM-dd HH:mm")).left(30), bon.Res_Kresk.left(28),
                     QString::number(bon.Res_NumerBonu).left(25)}});
}

bool TBonyPaliwowyWydruk::DrukujBonzKodemKreskowym(const QString &NazwaDrukarki, const TGenerujBonResult &bon,
                                                   const QDateTime &teraz)
{
    try {
        TVxlReport raport;
        Przygotuj(raport, bon, teraz);
        QTemporaryFile plik(QDir::tempPath() + QStringLiteral("/bon_XXXXXX.pdf"));
        // Automatic removal is off because the file is handed on by name and must outlast this
        // object. The failure path below therefore deletes it itself.
        plik.setAutoRemove(false);
        if (!plik.open())
            return false;
        // Opening only reserves a unique name; the file is closed so that the export can write to
        // it by that name.
        plik.close();
        IPrintFactory *drukarki = PrintFactory();
        // The export runs first, so a missing print factory is noticed with the file already
        // written, and both cases remove it.
        if (!raport.ExportToPDF(plik.fileName()) || !drukarki) {
            QFile::remove(plik.fileName());
            return false;
        }
        return drukarki->Print(NazwaDrukarki, plik.fileName(), true, 1, QStringLiteral("Bon paliwowy"));
    } catch (const std::exception &e) {
        // No standard exception leaves this method: the caller sees the same false as for a
        // refused print, and the reason is only in the log.
        WriteLogMode(QStringLiteral("AkceptatorBony_.log"), QStringLiteral("Wydruk bonu: ") + QString::fromUtf8(e.what()),
                     0, 14);
        return false;
    }
}

void PrzygotujRaportBonow(TVxlReport &raport, const QList<TBonNaLiscie> &bony, const TFiltrBonow &f,
                          const QDateTime &teraz)
{
    raport.LoadFromFile(QStringLiteral("RaportBonowPaliwowych"));
    QList<QVariantList> wiersze;
    const auto data = [](const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString(); };
    for (const TBonNaLiscie &b : bony)
        wiersze.append({b.Numer, forecourt::NazwaStatusuBonu(b.Status), data(b.DataWydania),
                        b.DataUzycia.date().year() > 1900 ? data(b.DataUzycia) : QString(), QVariant::fromValue(b.Kwota),
                        QVariant::fromValue(b.KwotaUzyta), NazwaMiejscaBonu(b.WydanyPrzezApp)});
    raport.SetRows({QStringLiteral("NUMER"), QStringLiteral("STATUS"), QStringLiteral("WYDANO"), QStringLiteral("UZYTO"),
                    QStringLiteral("KWOTA"), QStringLiteral("KWOTA_UZYTA"), QStringLiteral("MIEJSCE")},
                   wiersze);
    raport.SetVariable(QStringLiteral("DATAOD"), f.Od.toString(QStringLiteral("yyyy-MM-dd")));
    raport.SetVariable(QStringLiteral("DATADO"), f.Do.toString(QStringLiteral("yyyy-MM-dd")));
    // The enum's value is the index into the names, which holds only while both keep the same
    // order.
    raport.SetVariable(QStringLiteral("OPIS"), (f.Data == TDataBonow::Wydania ? QStringLiteral("Wg daty wydania. Bony: ")
                                                                             : QStringLiteral("Wg daty użycia. Bony: ")) +
                                                   NazwyRodzajowBonow().at(int(f.Bony)));
    raport.SetVariable(QStringLiteral("DANEAJENTA"), zLiniami(forecourt::DaneAjentaTerminala()));
    raport.SetVariable(QStringLiteral("MIEJSCEWYSTAWIENIA"), forecourt::MiastoWystawieniaTerminala() + QStringLiteral(", ") +
                                                      teraz.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace vask::loyalty
