#pragma once

// The goods import from the head office: VAT rates, departments, groups,
// units, unit relations, fleet-card codes and the goods themselves, read
// from the head-office session (what changed since the import-from date)
// and written into the station's catalogue. Head-office records are never
// changed; the station's copy keeps the head-office key in CENTRALAID.
//
// A run collects its failures in FErrorMsg, a CR LF and the step's prefix
// and message per failure, and reports itself three ways: the SYNCH row of
// the head office (DLLID 2), the execution record and the day log
// "ImpCentralaDoStacja.log".

#include "db/session/dbmultisession.h"
#include "db/sql/sqlquery.h"
#include "db/sql/statementcache.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace vask::headoffice {

class TImpPozTowFromCentrala;

// What one goods record of the goods step came to, for the barcode step.
struct TKodyTowaru
{
    qint64 localId = 0;
    qint32 centralaId = 0;
    QString nazwa;             // the local name as saved
    QString kodZnaleziony;     // the local code the goods was found by; empty: not by a code
    bool nowy = false;
    bool doUsuniecia = false;  // removed at the head office with stock: no take-over of codes
};

// The steps that hang on the goods step and belong to the barcodes, sets,
// weight codes, GTU codes and seasons; an empty one is not run. Each appends
// its own prefix to the error text and raises on failure.
struct TKrokiImportu
{
    std::function<void(TImpPozTowFromCentrala &)> UsunNieaktywneKodyKreskowe;
    // Inside the goods record's transaction, after the goods is saved.
    std::function<void(TImpPozTowFromCentrala &, const TKodyTowaru &)> KodyKreskowe;
    std::function<void(TImpPozTowFromCentrala &)> KompletyZlozoneZwrotne;
    std::function<void(TImpPozTowFromCentrala &, qint32 grupa)> GTU; // grupa 0: every goods
    std::function<void(TImpPozTowFromCentrala &)> KodyWagowe;
    std::function<void(TImpPozTowFromCentrala &)> OpakowaniaJednorazowe;
    std::function<void(TImpPozTowFromCentrala &)> Seasonality;
};

// A condition on the head-office goods (alias pt of PozTowAkt), its values bound.
struct TWarunekPozTow
{
    QString sql;
    QVariantMap binds;
    bool isEmpty() const { return sql.isEmpty(); }
};

class TImpPozTowFromCentrala : public TDBMultiSession
{
public:
    // Connects at once (CheckSyncModeAndConnect).
    explicit TImpPozTowFromCentrala(MultiSessionEnvironment env = {}, TKrokiImportu kroki = {});
    ~TImpPozTowFromCentrala() override;

    bool Imp_All();
    bool Imp_All_Myjnia();
    bool Imp_All_TylkoNagrody();
    bool Imp_ALLandSaveImpDate();
    bool Imp_ALLandSaveImpDate_Nagrody();
    bool Imp_ALLBezDzialowiGrup();

    void PobierzOstatniaDate();
    void PobierzOstatniaDateSezon();
    void UstawOstatniaDateSezon(const QDateTime &Czas);

    // The master switch DoCentrali\Synchro_CentralaStacjaWlaczona of the head
    // office, written there as true when missing.
    bool SynchroWlaczona();

    QDateTime ImportujOdDaty() const { return FLastImp; }
    void SetImportujOdDaty(const QDateTime &d) { FLastImp = d; }
    QDateTime ImpSeasionality() const { return FLastSeasionality; }
    void SetImpSeasionality(const QDateTime &d) { FLastSeasionality = d; }
    QString ImpErrorMsg() const { return FErrorMsg; }
    bool ImportOK() const { return FErrorMsg.isEmpty(); }
    bool IsOK = true;
    qint32 StacjaID = 0;
    QStringList ListaPrzeniesionychKodow;

    // Reference steps; each raises after appending its prefix to the error text.
    void Imp_Vat();
    void Imp_PozTowDzial(qint32 tylkoDzial = 0); // 0: every department
    void Imp_PozTowGrupa(qint32 tylkoGrupa = 0);
    void Imp_JednMiary();
    void Imp_MiaryZal();
    void Imp_UTADKV();
    // The goods step; the condition limits the head-office goods.
    void Imp_PozTowH(const TWarunekPozTow &warunek = {});

    // Head-office key to local key; 0 when there is no local copy.
    qint64 GetPozTowLocalId(qint64 CentralaPozTowID);
    qint64 GetCechaLocalId(qint64 CentralaCechaId);
    qint64 GetLocalId(qint64 GlobalId, db::SqlQuery &query);
    qint64 GetDzialLocalId(qint64 key);
    qint64 GetGrupaLocalId(qint64 key);
    qint64 GetMiaraLocalId(qint64 key, qint64 def);
    qint64 GetMiaraZalLocalId(qint64 salesUnitKey, qint64 purchaseUnitKey);
    qint64 GetVatLocalId(qint64 key);
    qint64 GetUTAGrPozTowLocalId(qint64 key);
    qint64 GetUTAPozTowLocalId(qint64 key, qint32 cardSystem);

    // Appends CR LF and 'tekst' to the error text.
    void DodajBlad(const QString &tekst);
    void ImpCentralaLog(const QString &tekst);
    void ImpCentralaLogCzas(const QString &tekst, bool start);
    // 'format' with %1, %2, ... filled from 'args', a space and the goods
    // context after it; the context is cleared by every line written.
    void ImpCentralaLogFmt(const QString &format, const QStringList &args = {});
    void SetKontekstTowaru(const QString &kontekst) { m_kontekst = kontekst; }

    // Replaces the SYNCH row of this station and the goods import; never raises.
    virtual void ZapiszStatusSynch(const QString &Info, qint32 Status);

    // Sets aside the local goods being matched (the goods step's current one).
    void OdlozPozycje(const QString &marker);
    // Renames unlinked look-alikes of 'name' (and goods linked to another
    // head-office key) so that a linked goods can take the name.
    void UstawUnikalneNazwy(const QString &name, qint64 headOfficeKey, qint64 localId);

    // The file of the codes moved to other goods, in the log folder.
    static QString PlikPrzeniesionychKodow();

protected:
    struct Dopasowanie;
    // The look-ups were prepared on the sessions before.
    void AfterConnect() override;

private:
    enum class Wariant { Wszystko, BezDzialowIGrup };
    bool impAll(Wariant w);
    bool impLimited(const QString &nazwaGrupy, bool nagrody);
    bool datedRun(const std::function<bool()> &run, bool saveEvenWhenOff);
    void startRecord();
    void executionRecord();
    void endRecord(bool ok);
    void commitSessions();
    void seasonality();
    void referencePhase(const QStringList &kroki, qint32 dzial, qint32 grupa, const QString &prefix, bool log);
    bool goodsPhase(const TWarunekPozTow &warunek, qint32 gtuGrupa, bool tylkoGTU, const QString &prefix);
    void zapiszListePrzeniesionych();
    void prepareLookups();
    qint64 firstId(db::SqlQuery &q, const QVariantMap &binds, const QString &column);
    void importujTowar(db::SqlQuery &c, int lp);

    TKrokiImportu m_kroki;
    QDateTime FLastImp;
    QDateTime FLastSeasionality;
    QDateTime FCurrentImp;
    QString FErrorMsg;
    QString m_kontekst;
    QElapsedTimer m_logTimer;
    struct Lookups;
    std::unique_ptr<Lookups> m_lk;
    std::unique_ptr<Dopasowanie> m_biezacy; // the goods step's current match
    // The goods step's statements, prepared once per session.
    db::StatementCache m_sqlL, m_sqlC;
};

// The menu action's run: Ignoruj_OstatniPozTow written false when missing,
// connect, the head-office time, the import-from date unless ignored,
// Imp_All, and the time stored as the next import-from date only when the
// import succeeded. False when it could not connect or the import failed;
// raises what the head-office time raises.
bool ImportPozTowZCentrali(MultiSessionEnvironment env = {}, TKrokiImportu kroki = {});

// One line of "ImpCentralaDoStacja.log", written at once.
void ZapiszWLoguImportu(const QString &tekst);

// The 0 date of the settings: every head-office record is later.
QDateTime ZeroDate();

} // namespace vask::headoffice
