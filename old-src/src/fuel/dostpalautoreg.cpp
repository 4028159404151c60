/*
 * Keeps the state of an automatic fuel delivery in the settings store, so that it outlives the
 * process, and copies part of it to a row of autodostpal. Getters read the store afresh, with no
 * copy held in the object, while several setters also pass their value to ZapiszPoleDostawy, which
 * updates the row if one is open. The order is owner, NewRec, then status, dates and reading IDs;
 * Reset closes the row and returns the state to its start. Station-wide options come from a
 * second, global store. The free functions at the end hand out one shared instance, installed or
 * built on first use.
 */
#include "fuel/dostpalautoreg.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvars.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"

#include <QSet>

namespace vask::fuel {

namespace {

// The same section name serves both stores: m_reg holds the running state under it, global() the
// options. A value written through one is not meant to be looked up through the other.
const QString kSekcja = QStringLiteral("DostawaPaliwaAutomat");
const QString kDane = QStringLiteral("DostawaPaliwaAutomat\\Dane");
const QString kOstZB = QStringLiteral("DostawaPaliwaAutomat\\Dane\\OstOdczytyZB");
const QString kKlient = QStringLiteral("DostawaPaliwaAutomat\\klient");
const QString kTeksty = QStringLiteral("dmDostPalAutomatReg");

// Looks the text up in the translations under the module's own group; without a language manager
// the built-in Polish default is returned, so callers get a text at any stage of startup.
QString tekst(const QString &key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(kTeksty, key, def);
    return def;
}

} // namespace

QString OpisStatusu(TDostPalAuto_Status s)
{
    switch (s) {
    case TDostPalAuto_Status::dpasNone: return QStringLiteral("-");
    case TDostPalAuto_Status::dpasRunning: return tekst(QStringLiteral("dpasRunning"), QStringLiteral("W toku ... "));
    case TDostPalAuto_Status::dpasFinishOK:
        return tekst(QStringLiteral("dpasFinishOK"), QStringLiteral("Dostawa zakończona."));
    case TDostPalAuto_Status::dpasFinishFail:
        return tekst(QStringLiteral("dpasFinishFail"), QStringLiteral("Dostawa zakończona z błędami."));
    case TDostPalAuto_Status::dpasAbort: return tekst(QStringLiteral("dpasAbort"), QStringLiteral("Dostawa przerwana."));
    }
    // Reached for a number cast to the enum that matches no case; it then reads like dpasNone.
    return QStringLiteral("-");
}

QString OpisOperacji(TDostPalAuto_Operacja o)
{
    using O = TDostPalAuto_Operacja;
    // The table is indexed by the operation's number, so its order must follow the enum exactly. A
    // new operation needs its row at the same position, and the upper bound below and the 0 to 15
    // range in Operacja and NextOperacja have to move with it.
    struct Opis
    {
        const char *key;
        const char *text;
    };
    static const Opis opisy[] = {
        {nullptr, "-"},
        {"dpaTrybNocny_Begin", "Zmiana na tryb pracy dystrybutorów"},
        {"dpaTrybDzienny_Begin", "Zmiana na tryb pracy dystrybutorów"},
        {"dpaPobieramLiczniki_Begin", "Pobieranie liczników"},
        {"dpaPobieramZbiorniki_Begin", "Pobieranie stanów zbiornikow"},
        {"dpaCzekaNaKoniecTank_Begin", "Czeka na zakończenie tankowań"},
        {"dpaCzekamNaZakonczenieDost", "Monitoruje sondy ( można sprzedawać paliwo ) "},
        {"dpaPobieramLiczniki_End", "Pobieranie liczników"},
        {"dpaPobieramZbiorniki_End", "Pobieranie stanów zbiornikow"},
        {"dpaCzekaNaKoniecTank_End", "Czeka na zakończenie tankowań"},
        {"dpaTrybNocny_End", "Zmiana na tryb nocny"},
        {"dpaTrybDzienny_End", "Zmiana na tryb dzienny"},
        {"dpaSprDostawe", "Sprawdzam dostawę"},
        {"dpaFinish", "Koniec"},
        {"dpaCzekaNaSprzedazTankowan_Begin", "Czeka na rozliczenie tankowań"},
        {"dpaCzekaNaSprzedazTankowan_End", "Czeka na rozliczenie tankowań"},
    };
    const int i = int(o);
    // Number 0 leaves here as well, which matters because row 0 has a null key that must not reach
    // the translation lookup. Number 6, for example, passes and gives the row about monitoring the
    // probes.
    if (i <= 0 || i > int(O::dpaCzekaNaSprzedazTankowan_End))
        return QStringLiteral("-");
    return tekst(QString::fromLatin1(opisy[i].key), QString::fromUtf8(opisy[i].text));
}

QString MsgMoznaRozpoczacPrzepompowaniePaliwa()
{
    return tekst(QStringLiteral("msgMoznaRozpoczacPrzepompowaniePaliwa"),
                 QStringLiteral("( Można rozpocząć przepompowanie paliwa )"));
}

void LogDostPalAuto(const QString &text)
{
    WriteLogDays(QStringLiteral("DostPalAuto.log"), QStringLiteral(" ") + text, 0);
}

// Writes the error twice: a short line in the delivery log and the full exception in the stack
// trace log. A null 'e' is accepted for handlers that have no std::exception at hand, and is
// logged as an unknown error.
void LogBleduDostawy(const QString &gdzie, const std::exception *e)
{
    LogDostPalAuto(QStringLiteral("Błąd: ") + gdzie + QStringLiteral(": ")
                   + (e ? QString::fromUtf8(e->what()) : QStringLiteral("nieznany błąd")));
    TStackTrace::LogException(nullptr, QStringLiteral("DostPalAuto"), gdzie, e);
}

void LogDostPalAuto(const QString &label, bool value)
{
    LogDostPalAuto(label + (value ? QStringLiteral(" = T") : QStringLiteral(" = F")));
}

void LogDostPalAuto(const QString &label, qint64 value)
{
    LogDostPalAuto(label + QStringLiteral(" [ ") + QString::number(value) + QStringLiteral(" ]"));
}

// The environment may be left empty: the settings session, the global store, the clock and the
// computer name each fall back to the application's own. Tests can replace them one by one.
TdmDostPalAutomatReg::TdmDostPalAutomatReg(QSqlDatabase db, TDostPalAutoRegEnv env)
    : m_db(std::move(db)), m_env(std::move(env))
{
    m_reg = std::make_unique<TRegAccess>(m_env.settings ? m_env.settings : MainSettingsSession());
    m_reg->SetDefaultPath(QStringLiteral("\\USERS\\DostawaPaliwaDane"), false);
    m_reg->SetSecurityLevel(1000);
}

TdmDostPalAutomatReg::~TdmDostPalAutomatReg() = default;

// Asked again at each call instead of being cached, and the result can be null; the option getters
// below therefore check it and answer with a default.
TRegAccess *TdmDostPalAutomatReg::global()
{
    return m_env.global ? m_env.global() : GlobalRegAccess();
}

const Clock &TdmDostPalAutomatReg::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

// Upper case on purpose: the owner is stored in upper case too, and CzyMoznaRozpoczacNowaDostawe
// compares the two with a plain, case-sensitive equality.
QString TdmDostPalAutomatReg::komputer() const
{
    return (m_env.komputer ? m_env.komputer() : StationVars().ComputerName).toUpper();
}

TDostPalAuto_Status TdmDostPalAutomatReg::Status()
{
    const qint32 v = m_reg->ReadInteger(kSekcja, QStringLiteral("StatusDostawy"), 0);
    // A stored number outside 0 to 4 is read as dpasNone instead of being cast to an undefined
    // enum value. A stored 7 thus counts as no delivery.
    return v >= 0 && v <= 4 ? TDostPalAuto_Status(v) : TDostPalAuto_Status::dpasNone;
}

// The store is written first and is what Status() reads back; the table row is a record of the
// delivery and is skipped without notice when none is open.
void TdmDostPalAutomatReg::SetStatus(TDostPalAuto_Status s)
{
    m_reg->WriteInteger(kSekcja, QStringLiteral("StatusDostawy"), qint32(s));
    ZapiszPoleDostawy(QStringLiteral("Status"), qint32(s));
}

TDostPalAuto_Operacja TdmDostPalAutomatReg::Operacja()
{
    const qint32 v = m_reg->ReadInteger(kSekcja, QStringLiteral("AktualnaOperacja"), 0);
    // The same guard as in Status, for 16 operations: 0 to 15 pass, anything else becomes dpaNone.
    return v >= 0 && v <= 15 ? TDostPalAuto_Operacja(v) : TDostPalAuto_Operacja::dpaNone;
}

void TdmDostPalAutomatReg::SetOperacja(TDostPalAuto_Operacja o)
{
    m_reg->WriteInteger(kSekcja, QStringLiteral("AktualnaOperacja"), qint32(o));
}

TDostPalAuto_Operacja TdmDostPalAutomatReg::NextOperacja()
{
    const qint32 v = m_reg->ReadInteger(kSekcja, QStringLiteral("NastepnaOperacja"), 0);
    return v >= 0 && v <= 15 ? TDostPalAuto_Operacja(v) : TDostPalAuto_Operacja::dpaNone;
}

void TdmDostPalAutomatReg::SetNextOperacja(TDostPalAuto_Operacja o)
{
    m_reg->WriteInteger(kSekcja, QStringLiteral("NastepnaOperacja"), qint32(o));
}

QDateTime TdmDostPalAutomatReg::DataRozpoczecia()
{
    return m_reg->ReadDateTime(kSekcja, QStringLiteral("DataRozpoczecia"), QDateTime());
}

void TdmDostPalAutomatReg::SetDataRozpoczecia(const QDateTime &d)
{
    m_reg->WriteDateTime(kSekcja, QStringLiteral("DataRozpoczecia"), d);
    // An invalid date goes to the row as a null variant, so the column becomes NULL and not some
    // substitute date.
    ZapiszPoleDostawy(QStringLiteral("DataRozpoczecia"), d.isValid() ? QVariant(d) : QVariant());
}

QDateTime TdmDostPalAutomatReg::DataZakonczenia()
{
    return m_reg->ReadDateTime(kSekcja, QStringLiteral("DataZakonczenia"), QDateTime());
}

void TdmDostPalAutomatReg::SetDataZakonczenia(const QDateTime &d)
{
    m_reg->WriteDateTime(kSekcja, QStringLiteral("DataZakonczenia"), d);
    ZapiszPoleDostawy(QStringLiteral("DataZakonczenia"), d.isValid() ? QVariant(d) : QVariant());
}

qint32 TdmDostPalAutomatReg::IleByloPowtorzenOdczytow()
{
    return m_reg->ReadInteger(kSekcja, QStringLiteral("IleByloPowtorzenOdczytow"), 0);
}

// Not a plain setter: a non-zero 'n' is added to the stored count and 0 clears it. With 2 stored,
// passing 1 stores 3, and passing 0 stores 0. Passing the wanted total would therefore count too
// much.
void TdmDostPalAutomatReg::SetIleByloPowtorzenOdczytow(qint32 n)
{
    m_reg->WriteInteger(kSekcja, QStringLiteral("IleByloPowtorzenOdczytow"), n == 0 ? 0 : IleByloPowtorzenOdczytow() + n);
}

QString TdmDostPalAutomatReg::Komunikat()
{
    return m_reg->ReadString(kSekcja, QStringLiteral("Komunikat"), QString());
}

void TdmDostPalAutomatReg::SetKomunikat(const QString &s)
{
    m_reg->WriteString(kSekcja, QStringLiteral("Komunikat"), s);
}

QString TdmDostPalAutomatReg::WlascicielDostawy()
{
    return m_reg->ReadString(kSekcja, QStringLiteral("WlascicielDostawy"), QString());
}

// Changes the store but not the table row. NewRec copies the owner into the row it inserts, so the
// owner has to be set before NewRec is called.
void TdmDostPalAutomatReg::SetWlascicielDostawy(const QString &s)
{
    m_reg->WriteString(kSekcja, QStringLiteral("WlascicielDostawy"), s.toUpper());
}

// A getter that writes: a missing value is first stored as 5, so that it can be found and changed
// in the settings.
qint32 TdmDostPalAutomatReg::evCoIleSprDostawyMin()
{
    if (!m_reg->ValueExists(kSekcja, QStringLiteral("CoIleSprDostawyMin")))
        m_reg->WriteInteger(kSekcja, QStringLiteral("CoIleSprDostawyMin"), 5);
    return m_reg->ReadInteger(kSekcja, QStringLiteral("CoIleSprDostawyMin"), 5);
}

// Makes a getter and setter pair for the header ID of one set of readings. Ident is the name in
// the store and Column the one in the table; they differ, and Column must also be in the list
// inside ZapiszPoleDostawy or the update is dropped. A getter gives -1 when nothing was ever
// stored, which differs from the 0 that Reset writes.
#define VASK_NAGL(Prop, Ident, Column)                                                                     \
    qint32 TdmDostPalAutomatReg::Prop() { return m_reg->ReadInteger(kDane, QStringLiteral(Ident), -1); } \
    void TdmDostPalAutomatReg::Set##Prop(qint32 id)                                                         \
    {                                                                                                       \
        m_reg->WriteInteger(kDane, QStringLiteral(Ident), id);                                              \
        ZapiszPoleDostawy(QStringLiteral(Column), id);                                                      \
    }
VASK_NAGL(NaglOdczytyLicznikowID_OD, "OD_NaglOdczLiczID", "NaglOdczytyLicznikowID_OD")
VASK_NAGL(NaglOdczytyZbiornikowID_OD, "OD_NaglOdczZbID", "NaglOdczytyZbiornikowID_OD")
VASK_NAGL(NaglOdczytyLicznikowID_DO, "DO_NaglOdczLiczID", "NaglOdczytyLicznikowID_DO")
VASK_NAGL(NaglOdczytyZbiornikowID_DO, "DO_NaglOdczZbID", "NaglOdczytyZbiornikowID_DO")
#undef VASK_NAGL

qint32 TdmDostPalAutomatReg::AktualnaDostawaID()
{
    return m_reg->ReadInteger(kDane, QStringLiteral("AktualnaDostawaID"), 0);
}

// This ID picks the row that ZapiszPoleDostawy updates, so changing it during a delivery redirects
// the later writes; 0 or less stops them.
void TdmDostPalAutomatReg::SetAktualnaDostawaID(qint32 id)
{
    m_reg->WriteInteger(kDane, QStringLiteral("AktualnaDostawaID"), id);
}

bool TdmDostPalAutomatReg::ZerowerLicznikiDozwolone()
{
    return m_reg->ReadBool(kDane, QStringLiteral("ZeroweLicznikiDozwolone"), false);
}

void TdmDostPalAutomatReg::SetZerowerLicznikiDozwolone(bool on)
{
    m_reg->WriteBool(kDane, QStringLiteral("ZeroweLicznikiDozwolone"), on);
}

// One value per probe number: probe 3 is kept under ZBNR_3. A probe that has no stored volume yet
// reads as 0, the same as an empty tank.
qint32 TdmDostPalAutomatReg::GetOstStabZB(qint32 sondaNr)
{
    return m_reg->ReadInteger(kOstZB, QStringLiteral("ZBNR_%1").arg(sondaNr), 0);
}

void TdmDostPalAutomatReg::SetOstStanZB(qint32 sondaNr, qint32 volume)
{
    m_reg->WriteInteger(kOstZB, QStringLiteral("ZBNR_%1").arg(sondaNr), volume);
}

QDateTime TdmDostPalAutomatReg::OstZmianaStanowZB()
{
    // Without a stored time the answer is the present moment, so a wait measured from it starts at
    // zero instead of looking long expired.
    return m_reg->ReadDateTime(kOstZB, QStringLiteral("DataOstZmianyStanowZB"), clock().now());
}

void TdmDostPalAutomatReg::SetOstZmianaStanowZB(const QDateTime &d)
{
    m_reg->WriteDateTime(kOstZB, QStringLiteral("DataOstZmianyStanowZB"), d);
}

bool TdmDostPalAutomatReg::ZadanieRozpoczeciaDost()
{
    return m_reg->ReadBool(kKlient, QStringLiteral("ZadanieRozpoczecia"), false);
}

// The three requests are just stored flags: setting one starts, ends or cancels nothing in this
// class. Reset clears all of them, so that an old request is not carried over to the next
// delivery.
void TdmDostPalAutomatReg::SetZadanieRozpoczeciaDost(bool on)
{
    m_reg->WriteBool(kKlient, QStringLiteral("ZadanieRozpoczecia"), on);
}

bool TdmDostPalAutomatReg::ZadanieZakonczeniaDost()
{
    return m_reg->ReadBool(kKlient, QStringLiteral("ZadanieZakonczenia"), false);
}

void TdmDostPalAutomatReg::SetZadanieZakonczeniaDost(bool on)
{
    m_reg->WriteBool(kKlient, QStringLiteral("ZadanieZakonczenia"), on);
}

bool TdmDostPalAutomatReg::ZadanieAnulowaniaDost()
{
    return m_reg->ReadBool(kKlient, QStringLiteral("ZadanieAnulowania"), false);
}

void TdmDostPalAutomatReg::SetZadanieAnulowaniaDost(bool on)
{
    m_reg->WriteBool(kKlient, QStringLiteral("ZadanieAnulowania"), on);
}

// Fills in missing options only, so values already set at the station are kept and the call can be
// repeated freely.
void TdmDostPalAutomatReg::WriteDefRegValues()
{
    TRegAccess *g = global();
    if (!g)
        return;
    auto brak = [&](const char *v) { return !g->ValueExists(kSekcja, QString::fromLatin1(v)); };
    if (brak("DostawaWlaczona"))
        g->WriteBool(kSekcja, QStringLiteral("DostawaWlaczona"), false);
    if (brak("IleMinBezZwrostuStanu"))
        g->WriteInteger(kSekcja, QStringLiteral("IleMinBezZwrostuStanu"), 30);
    if (brak("AutomatZamykanieDostawy"))
        g->WriteBool(kSekcja, QStringLiteral("AutomatZamykanieDostawy"), false);
    if (brak("MinimalnaIloscDostawy_L"))
        g->WriteInteger(kSekcja, QStringLiteral("MinimalnaIloscDostawy_L"), 100);
    if (brak("IloscDostawaNaPZw15st"))
        g->WriteBool(kSekcja, QStringLiteral("IloscDostawaNaPZw15st"), false);
    if (brak("TabelaDostawZCentraliWidoczna"))
        g->WriteBool(kSekcja, QStringLiteral("TabelaDostawZCentraliWidoczna"), false);
    if (brak("ZamkniecieDostawyPoCzasieMin"))
        g->WriteInteger(kSekcja, QStringLiteral("ZamkniecieDostawyPoCzasieMin"), 720);
}

bool TdmDostPalAutomatReg::DostawaPaliwaAutomat_ON()
{
    TRegAccess *g = global();
    return g && g->ReadBool(kSekcja, QStringLiteral("DostawaWlaczona"), false);
}

qint32 TdmDostPalAutomatReg::IleMinBezZwrostuStanu()
{
    TRegAccess *g = global();
    const qint32 v = g ? g->ReadInteger(kSekcja, QStringLiteral("IleMinBezZwrostuStanu"), 60) : 60;
    // The wait is never shorter than 10 minutes, whatever is stored: 3 gives 10, 45 stays 45.
    return std::max(v, 10);
}

namespace {

// Reads a switch of the global store. With 'zapisz' a missing value is first written with its
// default, which makes it visible for editing; without a store the default is returned and nothing
// is written.
bool czytajBool(TRegAccess *g, const char *ident, bool def, bool zapisz)
{
    if (!g)
        return def;
    const QString id = QString::fromLatin1(ident);
    if (zapisz && !g->ValueExists(QStringLiteral("DostawaPaliwaAutomat"), id))
        g->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), id, def);
    return g->ReadBool(QStringLiteral("DostawaPaliwaAutomat"), id, def);
}

} // namespace

bool TdmDostPalAutomatReg::AutoZamykanieDostawy() { return czytajBool(global(), "AutomatZamykanieDostawy", false, false); }
bool TdmDostPalAutomatReg::IloscDostawaNaPZw15st() { return czytajBool(global(), "IloscDostawaNaPZw15st", false, false); }
bool TdmDostPalAutomatReg::TabelaDostawZCentraliWydoczna()
{
    return czytajBool(global(), "TabelaDostawZCentraliWidoczna", false, false);
}
bool TdmDostPalAutomatReg::DostawaLiczonaWgTankArch() { return czytajBool(global(), "DostObliczanaWgTankArch", false, true); }
bool TdmDostPalAutomatReg::DrukowacRaportSond() { return czytajBool(global(), "DrukowacRaportSond", false, true); }
bool TdmDostPalAutomatReg::BezBlokadyV2() { return czytajBool(global(), "BezBlokadyV2", false, false); }

bool TdmDostPalAutomatReg::MoznaEdytowacIlosciDostawy()
{
    // The null check is not redundant: czytajBool would return its default, true, without a store,
    // whereas here a missing store must mean that editing is not allowed.
    return global() && czytajBool(global(), "MoznaEdytowacIloscDostaw", true, true);
}

bool TdmDostPalAutomatReg::MoznaKasowcPozDostawy()
{
    // As above, deleting is refused when there is no global store, although the option's default
    // is true.
    return global() && czytajBool(global(), "MoznaKasowcPozDostawy", true, true);
}

qint32 TdmDostPalAutomatReg::MinimalnaIloscDostawy()
{
    TRegAccess *g = global();
    return g ? g->ReadInteger(kSekcja, QStringLiteral("MinimalnaIloscDostawy_L"), 100) : 100;
}

qint32 TdmDostPalAutomatReg::AutoZamkniecieDostawyPoXMin()
{
    TRegAccess *g = global();
    // The default of 720 minutes is 12 hours.
    return g ? g->ReadInteger(kSekcja, QStringLiteral("ZamkniecieDostawyPoCzasieMin"), 720) : 720;
}

QString TdmDostPalAutomatReg::ReadPrintPath()
{
    const QString domyslna = QStringLiteral("c:\\vask\\RaportyDostaw\\");
    TRegAccess *g = global();
    if (!g)
        return domyslna;
    const QString v = g->ReadString(kSekcja, QStringLiteral("SciezkaDoRaportow"), QStringLiteral("-"));
    // The dash stands for a value that is not there. A dash actually stored is treated the same
    // way: it is overwritten with the default folder.
    if (v == QStringLiteral("-")) {
        g->WriteString(kSekcja, QStringLiteral("SciezkaDoRaportow"), domyslna);
        return domyslna;
    }
    return v;
}

// Brings the state back to where CzyMoznaRozpoczacNowaDostawe can agree to a new delivery. The
// order matters: the abort must reach the row while it is open, and the clearing must happen after
// it is closed.
void TdmDostPalAutomatReg::Reset()
{
    LogDostPalAuto(QStringLiteral("-- Reset --"));
    if (AktualnaDostawaID() > 0) {
        // After a restart the ID is still in the store but no row is marked as open; without this
        // call the abort status would be saved in the store alone.
        OpenRec();
        SetStatus(TDostPalAuto_Status::dpasAbort);
        SetAktualnaDostawaID(0);
    }
    // From here on the setters change the store and leave the table alone. If the row were still
    // open, the lines below would wipe its dates, status and reading IDs.
    CloseRec();
    SetZadanieRozpoczeciaDost(false);
    SetZadanieZakonczeniaDost(false);
    SetZadanieAnulowaniaDost(false);
    SetDataRozpoczecia(QDateTime());
    SetDataZakonczenia(QDateTime());
    SetStatus(TDostPalAuto_Status::dpasNone);
    SetOperacja(TDostPalAuto_Operacja::dpaNone);
    SetNaglOdczytyLicznikowID_OD(0);
    SetNaglOdczytyZbiornikowID_OD(0);
    SetNaglOdczytyLicznikowID_DO(0);
    SetNaglOdczytyZbiornikowID_DO(0);
    // The owner is cleared after the status and the reading IDs, so until this point other
    // computers are still refused a new delivery.
    SetWlascicielDostawy(QString());
    SetIleByloPowtorzenOdczytow(0);
    SetKomunikat(QString());
    LogDostPalAuto(QStringLiteral("-- Reset --"));
}

// Starts the table row of a new delivery. It does nothing outside the process marked by the flag,
// so elsewhere the ID stays as it was. Status, dates and reading IDs set before this call do not
// get into the new row.
void TdmDostPalAutomatReg::NewRec()
{
    if (!Uruchomiony_w_VaskDostawaPaliwaAutomat)
        return;
    // Drops the previous ID first: should the insert fail or return no row, the ID stays 0 and
    // later field writes cannot land in the previous delivery.
    CloseRec();
    // The ID sent is 0 and the one actually given to the row is read back through the returning
    // clause.
    db::SqlQuery q(m_db, QStringLiteral("insert into autodostpal (autodostpalid, status, wlascicieldostawy) "
                                        "values (0, 0, :w) returning autodostpalid"));
    q.bind(QStringLiteral(":w"), WlascicielDostawy());
    q.run();
    if (q.next())
        SetAktualnaDostawaID(qint32(q.integer(0)));
    m_recOpen = true;
}

// Resumes writing to the row whose ID is in the store, without touching the database. Whether that
// row still exists is not checked; an update of a missing row simply changes nothing.
void TdmDostPalAutomatReg::OpenRec()
{
    if (!Uruchomiony_w_VaskDostawaPaliwaAutomat)
        return;
    m_recOpen = AktualnaDostawaID() > 0;
}

void TdmDostPalAutomatReg::CloseRec()
{
    m_recOpen = false;
    // Forgets the delivery for good: OpenRec cannot find the row again after this, so whatever is
    // still to be written to it must be written before.
    SetAktualnaDostawaID(0);
}

// Updates one column of the current row. Outside the marked process, with no open row or with no
// ID it returns quietly, which lets the setters call it without checks of their own.
void TdmDostPalAutomatReg::ZapiszPoleDostawy(const QString &column, const QVariant &value)
{
    if (!Uruchomiony_w_VaskDostawaPaliwaAutomat || !m_recOpen)
        return;
    const qint32 id = AktualnaDostawaID();
    if (id <= 0)
        return;
    // The column is one of the record's own, so the statement stays fixed.
    static const QSet<QString> kolumny = {
        QStringLiteral("DataRozpoczecia"), QStringLiteral("DataZakonczenia"), QStringLiteral("Status"),
        QStringLiteral("NaglOdczytyLicznikowID_OD"), QStringLiteral("NaglOdczytyZbiornikowID_OD"),
        QStringLiteral("NaglOdczytyLicznikowID_DO"), QStringLiteral("NaglOdczytyZbiornikowID_DO"),
        QStringLiteral("WlascicielDostawy")};
    // The comparison is case-sensitive and made before the name is lowered for the statement. A
    // name outside the list is ignored with no error, so a new column must be added there too.
    if (!kolumny.contains(column))
        return;
    db::SqlQuery q(m_db, QStringLiteral("update autodostpal set ") + column.toLower()
                             + QStringLiteral(" = :v where autodostpalid = :id"));
    q.bind(QStringLiteral(":v"), value).bind(QStringLiteral(":id"), id);
    q.run();
}

// Copies the whole dispstate table in one statement, all rows with the same time, marked 1 for the
// start of the delivery and 0 for its end. The rows are tied to the delivery by the current ID, so
// call it after NewRec and before CloseRec.
void TdmDostPalAutomatReg::ZapiszMigawkeStanyDystr(bool NaPoczatekDostawy)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into autodostpaldispstate (id, autodostpalid, poczatek, data, state, dispid, wazid, poztowid, ilosc, kwota) "
        "select 0, :dost, :pocz, :data, state, dispid, wazid, poztowid, ilosc, kwota from dispstate"));
    q.bind(QStringLiteral(":dost"), AktualnaDostawaID()).bind(QStringLiteral(":pocz"), NaPoczatekDostawy ? 1 : 0);
    q.bind(QStringLiteral(":data"), clock().now());
    q.run();
}

bool TdmDostPalAutomatReg::CzySaNiesprzedaneTankowania()
{
    const std::optional<QVariant> v =
        db::SqlQuery::scalar(m_db, QStringLiteral("select exists (select 1 from tankowania)"));
    // No value from the query is answered as no unsold fuellings.
    return v && v->toBool();
}

// The status must be dpasNone, so a finished or aborted delivery blocks the next one until it is
// reset. After that the owner must be empty or this computer: with STACJA1 stored, STACJA2 is
// refused.
bool TdmDostPalAutomatReg::CzyMoznaRozpoczacNowaDostawe()
{
    if (Status() != TDostPalAuto_Status::dpasNone)
        return false;
    const QString w = WlascicielDostawy();
    return w.isEmpty() || w == komputer();
}

namespace {

// The installed instance, not owned here: whoever installs it must keep it alive and install null
// before destroying it. Being a static inside a function, it is ready even for calls made during
// program start.
TdmDostPalAutomatReg *&zainstalowany()
{
    static TdmDostPalAutomatReg *r = nullptr;
    return r;
}

std::unique_ptr<TdmDostPalAutomatReg> &wlasnyReg()
{
    static std::unique_ptr<TdmDostPalAutomatReg> r;
    return r;
}

} // namespace

// Destroys the instance built here and leaves an installed one alone. Pointers obtained earlier
// from DostPalAutomatReg become invalid. It also frees the held copy of the database handle, which
// Qt wants gone before the connection is removed.
void ZwolnijDostPalAutomatReg()
{
    wlasnyReg().reset();
}

// An installed instance wins over the own one. The own one is built at the first call that finds a
// settings session; before that the result is null and the next call tries again.
TdmDostPalAutomatReg *DostPalAutomatReg()
{
    if (TdmDostPalAutomatReg *r = zainstalowany())
        return r;
    std::unique_ptr<TdmDostPalAutomatReg> &wlasny = wlasnyReg();
    if (!wlasny) {
        std::shared_ptr<SessionProvider> s = MainSettingsSession();
        if (!s)
            return nullptr;
        wlasny = std::make_unique<TdmDostPalAutomatReg>(s->database());
    }
    return wlasny.get();
}

void SetDostPalAutomatReg(TdmDostPalAutomatReg *reg)
{
    zainstalowany() = reg;
}

// Usable from places that must not fail: a missing instance and any exception while reading both
// answer that the automatic delivery is off.
bool CzyDostawaPaliwaAutomatON()
{
    try {
        TdmDostPalAutomatReg *r = DostPalAutomatReg();
        return r && r->DostawaPaliwaAutomat_ON();
    } catch (...) {
        return false;
    }
}

bool CzyTrwaDostawaPaliwaAutomat()
{
    try {
        TdmDostPalAutomatReg *r = DostPalAutomatReg();
        // Any status but dpasNone counts, including finished and aborted, so this stays true until
        // the state is reset. A read error answers false.
        return r && r->Status() != TDostPalAuto_Status::dpasNone;
    } catch (...) {
        return false;
    }
}

} // namespace vask::fuel
