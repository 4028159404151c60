/*
 * Turns section SAP of the settings into the parts of an export file: the header line, the next
 * file number, the path, the seal line and the event file. Callers take the number from
 * NumerPliku, build the header, add their own lines, get the path from NazwaPlikuSAP and seal
 * last, because the checksum covers the lines as they stand at that moment. Nothing here stores a
 * used number; that is left to the caller. Missing settings come back as error codes or empty
 * results, while a malformed number or an unwritable ready.eve raises an exception.
 */
#include "exports/sap/sapplik.h"

#include "core/settings/configfile.h"
#include "core/util/clock.h"
#include "core/util/systools.h"
#include "exports/common/pliktekstowy.h"
#include "fleet/sumakontrolna.h"

#include <QCoreApplication>

#include <stdexcept>

namespace vask::exports::sap {

namespace {

const QString kSekcja = QStringLiteral("SAP");
constexpr qsizetype kDlugoscNazwy = 120;

QString wersjaProgramu()
{
    int major = 0, minor = 0, release = 0, build = 0;
    QString tekst;
    GetFileVersionText(QCoreApplication::applicationFilePath(), major, minor, release, build, false, tekst);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
}

} // namespace

bool LiteryICyfry(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString WersjaSAP(const TSAPSrodowisko &env)
{
    return env.wersja.isEmpty() ? wersjaProgramu() : env.wersja;
}

TConfigFile *Ustawienia(const TSAPSrodowisko &env)
{
    return env.config ? env.config : WorkstationConfig();
}

QDateTime Teraz(const TSAPSrodowisko &env)
{
    return (env.clock ? *env.clock : systemClock()).now();
}

std::optional<QString> CzytajSAP(TConfigFile *config, const QString &nazwa)
{
    QString s;
    if (!config || !config->ReadStr(kSekcja, nazwa, true, s))
        return std::nullopt;
    return s;
}

// Two kinds of failure differ here. An unknown file type or missing settings give an empty line at
// once, while a missing station or NIP only sets Error and building goes on. The later error wins:
// with both missing, Error ends as sapBrakNIP. Callers must test Error, not the text.
QString TSAPExHeader::GetHeaderStr(int aSAPExportFileType, const QDateTime &aDataOd, const QDateTime &aDataDo,
                                   int aNrExport, int aTypTr)
{
    Error = sapOk;
    if (aSAPExportFileType != sapPlikTransakcji && aSAPExportFileType != sapPlikStanow) {
        Error = sapBladZapisu;
        return {};
    }
    TConfigFile *config = Ustawienia(m_env);
    if (!config) {
        Error = sapBrakUstawien;
        return {};
    }
    QString s = QStringLiteral("0;");
    // The station number names the files: only letters and digits.
    const std::optional<QString> stacja = CzytajSAP(config, QStringLiteral("NrStacji"));
    // A rejected station drops its semicolon too, so the fields after it move one place to the
    // left.
    if (stacja && LiteryICyfry(*stacja))
        s += CzteryZnaki(*stacja) + QLatin1Char(';');
    else
        Error = sapBrakStacji;
    s += FormatujWzorem(qint64(aNrExport), QStringLiteral("0000")) + QStringLiteral(";5;");
    if (const std::optional<QString> nip = CzytajSAP(config, QStringLiteral("NIP")))
        s += OczyscTekst(*nip) + QLatin1Char(';');
    else
        Error = sapBrakNIP;
    s += FormatujDate(Teraz(m_env), QStringLiteral("yyyymmdd hhnnss")) + QStringLiteral(";A;");
    s += WersjaSAP(m_env) + QLatin1Char(';');
    s += FormatujDate(aDataOd, QStringLiteral("yyyymmdd")) + QLatin1Char(';');
    s += FormatujDate(aDataDo, QStringLiteral("yyyymmdd")) + QLatin1Char(';');
    if (aSAPExportFileType == sapPlikTransakcji)
        s += QStringLiteral("T;") + LiteraTypu(aTypTr);
    else
        s += QStringLiteral("S;T");
    return s;
}

QChar LiteraTypu(int typTr)
{
    switch (typTr) {
    case 16: return u'T';
    case 32: return u'K';
    case 128: return u'P';
    default: return u'D';
    }
}

QString CzteryZnaki(const QString &tekst)
{
    return tekst.left(4).rightJustified(4, QLatin1Char('0'));
}

// The remainder brings the count back to the start. With a highest of 9999, last 41 gives 42, and
// last 9999 gives 10000 % 10000 = 0, which becomes 1. A last number above the highest wraps as
// well: 250 with a highest of 100 gives 251 % 101 = 49.
int NastepnyNumer(const QString &najwyzszy, const QString &ostatni)
{
    bool ok1 = false, ok2 = false;
    const qint64 max = najwyzszy.trimmed().toLongLong(&ok1);
    const qint64 last = ostatni.trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2)
        throw std::invalid_argument("Niepoprawny numer pliku SAP: " + (ok1 ? ostatni : najwyzszy).toStdString());
    // A stored highest of -1 would make the divisor zero, so it is caught before the remainder is
    // taken.
    const qint64 nastepny = max + 1 == 0 ? 0 : (last + 1) % (max + 1);
    return nastepny <= 0 ? 1 : int(nastepny);
}

// The highest number is checked first, so its code is the one reported when both are missing. The
// exception of NastepnyNumer passes through to the caller.
TNumerPliku NumerPliku(TConfigFile *config, const QString &najwyzszy, const QString &ostatni, int bladNajwyzszego,
                       int bladOstatniego)
{
    TNumerPliku n;
    const std::optional<QString> max = CzytajSAP(config, najwyzszy);
    const std::optional<QString> last = CzytajSAP(config, ostatni);
    if (!max)
        n.blad = bladNajwyzszego;
    else if (!last)
        n.blad = bladOstatniego;
    else {
        n.nastepny = NastepnyNumer(*max, *last);
        n.ostatni = *last;
    }
    return n;
}

QString NazwaPlikuSAP(TConfigFile *config, const QString &numer, const QString &rozszerzenie)
{
    const QString stacja = CzteryZnaki(CzytajSAP(config, QStringLiteral("NrStacji")).value_or(QString()));
    // Station "12" and number "0042" with ".txt" give "00120042.txt"; a missing station gives
    // "0000".
    const QString nazwa = stacja + CzteryZnaki(numer) + rozszerzenie;
    QString folder;
    if (config && config->ReadStr(kSekcja, QStringLiteral("SAPDir"), false, folder) && folder.trimmed().isEmpty())
        return {}; // the blank the shell writes until the folder is set
    const QString sciezka = SciezkaWFolderze(folder, nazwa);
    // The limit counts the whole path with its folder, and exactly 120 characters still pass.
    return sciezka.size() > kDlugoscNazwy ? QString() : sciezka;
}

QStringList Zapieczetuj(const QStringList &linie, const QDate &dataPliku)
{
    QStringList wynik = linie;
    // The checksum is taken over the lines without the seal itself, so a line changed or added
    // afterwards no longer matches it.
    wynik << QString::fromLatin1(
        fleet::SumaKontrolnaTekstu(BajtyPliku(linie), dataPliku, fleet::kSumaKontrolnaDataBazowa));
    return wynik;
}

// A rate of 23 gives "230", 8 gives "080" and 0 gives "000"; only rates below zero become "ZW".
QString KodVAT(Currency stawka)
{
    if (stawka < Currency())
        return QStringLiteral("ZW");
    return FormatujWzorem(stawka.multipliedBy(Currency::fromInt(10)), QStringLiteral("000"));
}

QString SciezkaReadyEve(TConfigFile *config)
{
    QString folder;
    if (config)
        config->ReadStr(kSekcja, QStringLiteral("SAPEventDir"), false, folder);
    return SciezkaWFolderze(folder, QStringLiteral("ready.eve"));
}

void ZapiszReadyEve(TConfigFile *config)
{
    QString blad;
    if (!ZapiszLinie(SciezkaReadyEve(config), {QStringLiteral("Transmisja")}, &blad))
        throw std::runtime_error("Nie zapisano pliku ready.eve: " + blad.toStdString());
}

bool ZdarzenieAutomatyczne(TConfigFile *config)
{
    return !config || !config->RegObj() || config->RegObj()->ReadBool(kSekcja, QStringLiteral("SAPEventAutom"), true);
}

} // namespace vask::exports::sap
