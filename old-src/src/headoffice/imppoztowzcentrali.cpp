/*
 * Runs the import from the head office in phases: reference data in one local transaction, then
 * the goods with the steps that depend on them, then the seasons, and last the reports. The phases
 * share IsOK and the error text, and the goods phase starts only while both are clear of failures.
 * The import-from date has to be set before a run, since the steps read it from the object. The
 * dated entry points take the head-office time before the work and store it as the next
 * import-from date afterwards, so a failed run is repeated over the same period.
 */
#include "headoffice/imppoztowzcentrali.h"

#include "core/log/debugut.h"
#include "core/log/displog.h"
#include "db/session/synch.h"
#include "db/sql/transaction.h"
#include "headoffice/imppoztowlookups.h"
#include "headoffice/raportwykonania.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcImpPozTow, "vask.headoffice.imppoztow")

namespace vask::headoffice {

namespace {

const QString kDoCentrali = QStringLiteral("DoCentrali");
const QString kOstatniPozTow = QStringLiteral("OstatniPozTow");
const QString kIgnoruj = QStringLiteral("Ignoruj_OstatniPozTow");
const QString kModul = QStringLiteral("ImpPozTowZCentrali");
constexpr int kDllId = 2;

// The log is created on the first line written, and the language guarantees that this happens once
// even with several threads.
TVASKlog &importLog()
{
    // Lives until the program ends, as every day log does.
    static const std::unique_ptr<TVASKlog> log = [] {
        auto l = TVASKlog::New(QStringLiteral("ImpCentralaDoStacja.log"));
        l->SetMaxFileCount(21);
        return l;
    }();
    return *log;
}

} // namespace

void ZapiszWLoguImportu(const QString &tekst)
{
    importLog().Put(tekst, true);
}

// This is day zero of the Delphi and OLE date count. Used as the import-from date it leads to a
// full import.
QDateTime ZeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The date set here is the import-from date of a run for which neither the stored date nor
// SetImportujOdDaty has replaced it. Connecting in the body rather than earlier means that the
// members exist and that virtual calls reach this class's AfterConnect.
TImpPozTowFromCentrala::TImpPozTowFromCentrala(MultiSessionEnvironment env, TKrokiImportu kroki)
    : TDBMultiSession(std::move(env)), m_kroki(std::move(kroki)), FLastImp(QDate(2000, 1, 1), QTime(0, 0))
{
    CheckSyncModeAndConnect();
}

// Defined here because the header only declares the types held by unique_ptr, and deleting them
// needs their full definitions.
TImpPozTowFromCentrala::~TImpPozTowFromCentrala() = default;

void TImpPozTowFromCentrala::AfterConnect()
{
    m_lk.reset();
}

QString TImpPozTowFromCentrala::PlikPrzeniesionychKodow()
{
    return GetLogFolder() + QStringLiteral("ImpDoCent_KKPrzenienioneDoInnegoPT.log");
}

// Every entry starts with CR LF, so the text is non-empty after any failure, even one with an
// empty message. The phase checks and ImportOK rely on that.
void TImpPozTowFromCentrala::DodajBlad(const QString &tekst)
{
    FErrorMsg += QStringLiteral("\r\n") + tekst;
}

void TImpPozTowFromCentrala::ImpCentralaLog(const QString &tekst)
{
    m_kontekst.clear();
    ZapiszWLoguImportu(tekst);
}

// One timer serves all pairs, so a pair started inside another restarts the measurement. An end
// without a start reports 0 ms.
void TImpPozTowFromCentrala::ImpCentralaLogCzas(const QString &tekst, bool start)
{
    if (start) {
        ImpCentralaLog(QStringLiteral(">>> ") + tekst);
        m_logTimer.start();
    } else {
        const qint64 ms = m_logTimer.isValid() ? m_logTimer.elapsed() : 0;
        ImpCentralaLog(QStringLiteral("<<< %1 ms. ").arg(ms) + tekst);
    }
}

// Each arg call fills the lowest-numbered mark left, so "%1 / %2" with a and b gives "a / b". A
// value that itself contains such a mark would be filled by the next one. The line is complete
// before ImpCentralaLog clears the context.
void TImpPozTowFromCentrala::ImpCentralaLogFmt(const QString &format, const QStringList &args)
{
    QString line = format;
    for (const QString &a : args)
        line = line.arg(a);
    ImpCentralaLog(line + QLatin1Char(' ') + m_kontekst);
}

// A failure here goes to the Qt log only and touches neither IsOK nor the error text, so a status
// that cannot be written does not fail the import. The computer's clock is used when the local
// date comes back invalid.
void TImpPozTowFromCentrala::ZapiszStatusSynch(const QString &Info, qint32 Status)
{
    try {
        StacjaID = getStacjaID();
        TSynch synch;
        synch.SetSession(OraSessionCentrala);
        QDateTime teraz = GetLocalDateTime();
        if (!teraz.isValid())
            teraz = QDateTime::currentDateTime();
        synch.DodajSynchRec(StacjaID, kDllId, Status, Info, teraz);
    } catch (const std::exception &e) {
        qCWarning(lcImpPozTow) << "SYNCH record not written:" << e.what();
    }
}

// Without head-office settings the import counts as switched on.
bool TImpPozTowFromCentrala::SynchroWlaczona()
{
    if (!RegCentrala.Glob)
        return true;
    const QString nazwa = QStringLiteral("Synchro_CentralaStacjaWlaczona");
    if (!RegCentrala.Glob->ValueExists(kDoCentrali, nazwa))
        RegCentrala.Glob->WriteBool(kDoCentrali, nazwa, true);
    return RegCentrala.Glob->ReadBool(kDoCentrali, nazwa, true);
}

// A missing setting gives the zero date, so a station that has never stored a date reads
// everything.
void TImpPozTowFromCentrala::PobierzOstatniaDate()
{
    FLastImp = RegLocal.Glob ? RegLocal.Glob->ReadDateTime(kDoCentrali, kOstatniPozTow, ZeroDate()) : ZeroDate();
    ImpCentralaLog(QStringLiteral("ImportujOdDaty: ") + FLastImp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void TImpPozTowFromCentrala::PobierzOstatniaDateSezon()
{
    FLastSeasionality = RegLocal.Glob ? RegLocal.Glob->ReadDateTime(kDoCentrali, QStringLiteral("OstatniSezon"), ZeroDate())
                                      : ZeroDate();
}

void TImpPozTowFromCentrala::UstawOstatniaDateSezon(const QDateTime &Czas)
{
    if (RegLocal.Glob)
        RegLocal.Glob->WriteDateTime(kDoCentrali, QStringLiteral("OstatniSezon"), Czas);
}

// Status 1 is written before any work, so a run that breaks off leaves the row saying it did not
// finish; endRecord replaces it.
void TImpPozTowFromCentrala::startRecord()
{
    if (GetConnectedToLocal())
        ZapiszStatusSynch(QStringLiteral("Synchronizacja nie zakończona"), 1);
    else
        ZapiszStatusSynch(QStringLiteral("Brak połączenia z bazą danych"), 1);
}

// The outcome follows the error text, not IsOK. After a failed season step alone the report says
// "Niewykonany", while endRecord writes 0 and Imp_All returns true.
void TImpPozTowFromCentrala::executionRecord()
{
    ZapiszRaportWykonania(OraSessionLocal, OraSessionCentrala, kModul, FErrorMsg,
                          FErrorMsg.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Niewykonany"));
}

void TImpPozTowFromCentrala::endRecord(bool ok)
{
    ZapiszStatusSynch(QString(), ok ? 0 : 1);
}

void TImpPozTowFromCentrala::commitSessions()
{
    // Every step settles its own transactions through its guards, so nothing
    // is left open on either session here.
    ImpCentralaLog(QStringLiteral("Commit")); // log text, not SQL
}

// Runs the named steps in the order given, and a name not listed here is passed over silently. All
// of them share one local transaction that is committed only at the end, so one failing step keeps
// the changes of the others from being committed. Departments go before groups, as a group refers
// to its department.
void TImpPozTowFromCentrala::referencePhase(const QStringList &kroki, qint32 dzial, qint32 grupa,
                                            const QString &prefix, bool log)
{
    try {
        auto tx = db::Transaction::begin(OraSessionLocal);
        for (const QString &k : kroki) {
            if (k == QLatin1String("vat"))
                Imp_Vat();
            else if (k == QLatin1String("dzialy"))
                Imp_PozTowDzial(dzial);
            else if (k == QLatin1String("grupy"))
                Imp_PozTowGrupa(grupa);
            else if (k == QLatin1String("miary"))
                Imp_JednMiary();
            else if (k == QLatin1String("miaryzal"))
                Imp_MiaryZal();
            else if (k == QLatin1String("uta"))
                Imp_UTADKV();
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        IsOK = false;
        DodajBlad(prefix + TekstWyjatku(e));
        if (log)
            ImpCentralaLog(QStringLiteral("EXCEPTION / BŁĄD ") + TekstWyjatku(e));
    }
}

// The goods come first because the later steps look up their local keys. With pelny every step
// runs, and gtuGrupa 0 means the markers of all goods; without it, 0 skips the markers. So Imp_All
// passes 0 and true, the car-wash run its group and false for goods and markers, and the rewards
// run 0 and false for goods alone.
bool TImpPozTowFromCentrala::goodsPhase(const TWarunekPozTow &warunek, qint32 gtuGrupa, bool pelny,
                                        const QString &prefix)
{
    try {
        ImpCentralaLog(QStringLiteral("pozycje towarowe"));
        Imp_PozTowH(warunek);
        if (pelny) {
            ImpCentralaLog(QStringLiteral("Komplety/Surowce/Złożone"));
            // Calling an empty std::function throws, hence the test before each optional step.
            if (m_kroki.KompletyZlozoneZwrotne)
                m_kroki.KompletyZlozoneZwrotne(*this);
        }
        if (pelny || gtuGrupa != 0) {
            ImpCentralaLog(QStringLiteral("GTU"));
            if (m_kroki.GTU)
                m_kroki.GTU(*this, gtuGrupa);
        }
        if (pelny) {
            ImpCentralaLog(QStringLiteral("Kody wagowe"));
            if (m_kroki.KodyWagowe)
                m_kroki.KodyWagowe(*this);
            ImpCentralaLog(QStringLiteral("Opakowania jednorazowe"));
            if (m_kroki.OpakowaniaJednorazowe)
                m_kroki.OpakowaniaJednorazowe(*this);
        }
        return true;
    } catch (const std::exception &e) {
        DodajBlad(prefix + TekstWyjatku(e));
        ImpCentralaLog(QStringLiteral("EXCEPTION / BŁĄD ") + TekstWyjatku(e));
        IsOK = false;
        return false;
    }
}

// Runs even when the goods phase failed, and does nothing unless SmartOrders\Enabled is set.
// Errors of the step itself reach the error text, while errors around it, such as in reading or
// storing the date, are only logged.
void TImpPozTowFromCentrala::seasonality()
{
    ImpCentralaLog(QStringLiteral("--- Synchronizacja Seasonality ---"));
    try {
        PobierzOstatniaDateSezon();
        if (!RegLocal.Glob || !RegLocal.Glob->ReadBool(QStringLiteral("SmartOrders"), QStringLiteral("Enabled"), false)
            || !m_kroki.Seasonality)
            return;
        try {
            m_kroki.Seasonality(*this);
        } catch (const std::exception &e) {
            // Counted in the report, not in the run's result.
            DodajBlad(QStringLiteral("ImpSEASONALITY ") + TekstWyjatku(e));
            ImpCentralaLog(QStringLiteral("EXCEPTION / BŁĄD ") + TekstWyjatku(e));
            return;
        }
        UstawOstatniaDateSezon(PobierzCzasZCentrali());
    } catch (const std::exception &e) {
        ImpCentralaLog(QStringLiteral("EXCEPTION / BŁĄD ") + TekstWyjatku(e));
    }
}

// A switched-off import returns true, so the callers that store the date on success move it on.
bool TImpPozTowFromCentrala::Imp_All()
{
    ImpCentralaLog(QStringLiteral("start \r\n"));
    if (!SynchroWlaczona())
        return true;
    return impAll(Wariant::Wszystko);
}

// The reduced variant leaves out departments, groups and seasons. The error text is cleared at the
// start, because one object can make several runs and an old entry would block the goods phase.
bool TImpPozTowFromCentrala::impAll(Wariant w)
{
    IsOK = true;
    StacjaID = getStacjaID();
    startRecord();
    FErrorMsg.clear();
    ImpCentralaLog(QStringLiteral("vat,dzialy,grupy,miary,UTA DKV, GTU"));
    if (w == Wariant::Wszystko)
        referencePhase({QStringLiteral("vat"), QStringLiteral("dzialy"), QStringLiteral("grupy"), QStringLiteral("miary"),
                        QStringLiteral("miaryzal"), QStringLiteral("uta")},
                       0, 0, QStringLiteral("Imp_All "), true);
    else
        referencePhase({QStringLiteral("vat"), QStringLiteral("miary"), QStringLiteral("miaryzal"), QStringLiteral("uta")},
                       0, 0, QStringLiteral("Imp_All "), true);
    if (FErrorMsg.isEmpty() && IsOK)
        goodsPhase({}, 0, true, QStringLiteral("Imp_PozTowH_Komplety "));
    commitSessions();
    if (w == Wariant::Wszystko)
        seasonality();
    // The report is written after the seasons so that their errors are included.
    executionRecord();
    if (w == Wariant::Wszystko)
        ImpCentralaLog(IsOK ? QStringLiteral("Stop - Zakończono OK ") : QStringLiteral("Stop - Zakończono z błędami "));
    else
        ImpCentralaLog(QStringLiteral("Stop"));
    endRecord(IsOK);
    return IsOK;
}

// Imports the goods of a single group: the one named, or with nagrody the rewards group from the
// settings, in which case nazwaGrupy is not read.
bool TImpPozTowFromCentrala::impLimited(const QString &nazwaGrupy, bool nagrody)
{
    IsOK = true;
    StacjaID = getStacjaID();
    startRecord();
    FErrorMsg.clear();
    try {
        // Names are compared without outer spaces or case, so " MYJNIA " matches "Myjnia"; among
        // duplicates the lowest id wins.
        db::SqlQuery grupa(OraSessionCentrala, QStringLiteral("select id, poztowdzialid from poztowgrupa"
                                                              " where aktywny = 1 and upper(btrim(nazwa)) = upper(btrim(:n))"
                                                              " order by id limit 1"));
        auto znajdz = [&](const QString &nazwa) -> std::optional<std::pair<qint32, qint32>> {
            grupa.bind(QStringLiteral(":n"), nazwa).run();
            if (!grupa.next())
                return std::nullopt;
            return std::make_pair(qint32(grupa.integer(QStringLiteral("id"))),
                                  qint32(grupa.integer(QStringLiteral("poztowdzialid"))));
        };
        const QStringList kroki{QStringLiteral("vat"), QStringLiteral("dzialy"), QStringLiteral("grupy"),
                                QStringLiteral("miary"), QStringLiteral("miaryzal")};
        if (!nagrody) {
            const auto g = znajdz(nazwaGrupy);
            if (!g) {
                const QString brak = QStringLiteral("\"%1\" ").arg(nazwaGrupy);
                ZapiszStatusSynch(QStringLiteral("Brak grupy ") + brak, 1);
                ZapiszRaportWykonania(OraSessionLocal, OraSessionCentrala, kModul, QStringLiteral("Brak grupy: ") + brak,
                                      QStringLiteral("Niewykonany"));
                return false;
            }
            // The group is looked up before this phase because its two keys limit the reference
            // steps to that department and group. The rewards branch passes 0 and takes all of
            // them.
            referencePhase(kroki, g->second, g->first, QStringLiteral("Imp_All "), false);
            if (FErrorMsg.isEmpty() && IsOK)
                goodsPhase({QStringLiteral("pt.poztowgrupaid = :grupa"), {{QStringLiteral(":grupa"), g->first}}}, g->first,
                           false, QStringLiteral("Imp_PozTowH_Komplety "));
        } else {
            referencePhase(kroki, 0, 0, QStringLiteral("Imp_All - nagrody "), false);
            if (FErrorMsg.isEmpty() && IsOK) {
                const QString grupaNagrod = QStringLiteral("GrupaPTNagrody");
                QString nazwa = QStringLiteral("Nagrody");
                // The group's name can be set at the head office; when missing, the default is
                // written there first and then read back.
                if (RegCentrala.Glob) {
                    if (!RegCentrala.Glob->ValueExists(QStringLiteral("Nagrody"), grupaNagrod))
                        RegCentrala.Glob->WriteString(QStringLiteral("Nagrody"), grupaNagrod, nazwa);
                    nazwa = RegCentrala.Glob->ReadString(QStringLiteral("Nagrody"), grupaNagrod, nazwa);
                }
                const auto g = znajdz(nazwa);
                if (!g) {
                    DodajBlad(QStringLiteral("Imp_PozTowH_Nagrody - brak grupy ") + nazwa);
                    IsOK = false;
                    return false;
                }
                // A goods must both belong to the group and be listed as a reward.
                goodsPhase({QStringLiteral("pt.poztowgrupaid = :grupa and pt.poztowid in"
                                           " (select n.nagrodapoztowid from vxlpkt2nagrody n)"),
                            {{QStringLiteral(":grupa"), g->first}}},
                           0, false, QStringLiteral("Imp_PozTowH_Nagrody "));
            }
        }
    } catch (const std::exception &e) {
        // The head office's group could not be read.
        IsOK = false;
        DodajBlad(QStringLiteral("Imp_All ") + TekstWyjatku(e));
    }
    executionRecord();
    endRecord(IsOK);
    return IsOK;
}

// Returns false when switched off, where Imp_All returns true.
bool TImpPozTowFromCentrala::Imp_All_Myjnia()
{
    ImpCentralaLog(QStringLiteral("start \r\n"));
    if (!SynchroWlaczona())
        return false;
    return impLimited(QStringLiteral("Myjnia"), false);
}

bool TImpPozTowFromCentrala::Imp_All_TylkoNagrody()
{
    ImpCentralaLog(QStringLiteral("start \r\n"));
    if (!SynchroWlaczona())
        return false;
    return impLimited(QString(), true);
}

// The time is taken before the run: if it lasts from 10:00 to 10:05 and a goods changes at 10:03,
// the stored 10:00 makes the next run read it. With the ignore setting on, the import-from date
// already in the object is kept. saveEvenWhenOff also makes this method test the switch, in which
// case it returns false although the date is stored.
bool TImpPozTowFromCentrala::datedRun(const std::function<bool()> &run, bool saveEvenWhenOff)
{
    FCurrentImp = PobierzCzasZCentrali();
    if (!RegLocal.Glob || !RegLocal.Glob->ReadBool(kDoCentrali, kIgnoruj, false))
        PobierzOstatniaDate();
    bool wynik = false;
    bool zapisz = false;
    if (saveEvenWhenOff && !SynchroWlaczona()) {
        zapisz = true; // the switch off still moves the date on
    } else {
        wynik = run();
        zapisz = saveEvenWhenOff ? IsOK : wynik;
    }
    if (zapisz)
        ZapiszCzasZCentrali(kDoCentrali, kOstatniPozTow, FCurrentImp);
    return wynik;
}

bool TImpPozTowFromCentrala::Imp_ALLandSaveImpDate()
{
    return datedRun([this] { return Imp_All(); }, false);
}

bool TImpPozTowFromCentrala::Imp_ALLandSaveImpDate_Nagrody()
{
    return datedRun([this] { return Imp_All_TylkoNagrody(); }, false);
}

// Calls impAll directly, as datedRun has already tested the switch.
bool TImpPozTowFromCentrala::Imp_ALLBezDzialowiGrup()
{
    return datedRun(
        [this] {
            ImpCentralaLog(QStringLiteral("start \r\n"));
            return impAll(Wariant::BezDzialowIGrup);
        },
        true);
}

// QSaveFile writes to a temporary file and replaces the old list only on commit, so a failure
// leaves the previous list in place. Write errors also surface at commit, which is why the single
// writes are not checked.
void TImpPozTowFromCentrala::zapiszListePrzeniesionych()
{
    QSaveFile f(PlikPrzeniesionychKodow());
    if (!f.open(QIODevice::WriteOnly)) {
        ImpCentralaLog(QStringLiteral("EXCEPTION ") + f.errorString());
        return;
    }
    for (const QString &l : ListaPrzeniesionychKodow)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit())
        ImpCentralaLog(QStringLiteral("EXCEPTION ") + f.errorString());
}

bool ImportPozTowZCentrali(MultiSessionEnvironment env, TKrokiImportu kroki)
{
    TImpPozTowFromCentrala dm(std::move(env), std::move(kroki));
    dm.Connect();
    if (!dm.GetConnectedToDB())
        return false;
    TRegAccess &lok = *dm.RegLocal.Glob;
    if (!lok.ValueExists(kDoCentrali, kIgnoruj))
        lok.WriteBool(kDoCentrali, kIgnoruj, false);
    // Taken before the import, so that changes made at the head office while it runs fall into the
    // next one.
    const QDateTime czas = dm.PobierzCzasZCentrali();
    if (!lok.ReadBool(kDoCentrali, kIgnoruj, false))
        dm.PobierzOstatniaDate();
    // A failed run leaves the date where it was, so its goods are read again.
    const bool ok = dm.Imp_All();
    if (ok)
        dm.ZapiszCzasZCentrali(kDoCentrali, kOstatniPozTow, czas);
    return ok;
}

} // namespace vask::headoffice
