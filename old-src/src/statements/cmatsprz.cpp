/*
 * Copies hourly sales sums from the station's database into matrozch at the head office.
 * ExpDefault takes the span from the stored mark and the database clock, ExpData walks it hour by
 * hour, and eksportujGodzine replaces one hour in a single head-office transaction, then moves the
 * mark. The hours must go in order: the mark holds one time only, so ExpDefault would not return
 * to a gap behind it. A start record is written to SYNCH before the hours and an end record after
 * the last one.
 */
#include "statements/cmatsprz.h"

#include "db/session/synch.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCMatSprz, "vask.statements.cmatsprz")

namespace vask::statements {

namespace {

const QString kDoCentrali = QStringLiteral("DoCentrali");
const QString kOstatniaMatSprz = QStringLiteral("OstatniaMatSprz");
constexpr int kDllId = 5;
constexpr qint64 kGodzina = 3600;

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Cuts off the minutes and seconds: 14:37:20 becomes 14:00.
QDateTime poczatekGodziny(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), 0));
}

} // namespace

TdmCMatSprz::TdmCMatSprz(MultiSessionEnvironment env) : TDBMultiSession(std::move(env))
{
    CheckSyncModeAndConnect();
}

TdmCMatSprz::~TdmCMatSprz() = default;

QDateTime TdmCMatSprz::Teraz()
{
    return GetLocalDateTime();
}

TPSMatSprz TdmCMatSprz::OpcjeGodziny(const QDateTime &start)
{
    TPSMatSprz o;
    // The statement takes [DataOd, KoniecOkresu(DataDo)): the whole hour and
    // nothing of the next one.
    o.DataOd = start;
    // For 14:00 this gives 14:59:59, the same second at which the delete in eksportujGodzine ends.
    o.DataDo = start.addSecs(kGodzina - 1);
    for (const int t : {1, 3, 4, 12})
        o.TypyDok.set(t);
    o.RodzajeFV = 1;
    o.TypPozTow = 0;
    o.Kryterium = 0;
    o.KryteriumData = 0;
    o.Porzadek = 0;
    o.Zakup = true;
    o.Sprzedaz = true;
    o.Marza = false;
    o.ParagonyZKtorychFV = true;
    o.Korekty = true;
    o.KontrahentID = 0;
    o.UzytkownikID = 0;
    o.Paliwa = true;
    o.RNKorektyPZ = false;
    o.MMMinus = false;
    o.WZGotowka = true;
    return o;
}

// A mark that is absent, invalid or at the zero date comes back as an invalid QDateTime, which
// ExpDefault takes as no mark.
QDateTime TdmCMatSprz::OstatniaMatSprz()
{
    if (!RegLocal.Glob)
        return {};
    const QDateTime d = RegLocal.Glob->ReadDateTime(kDoCentrali, kOstatniaMatSprz, zeroDate());
    return d.isValid() && d > zeroDate() ? d : QDateTime();
}

void TdmCMatSprz::ExpDefault()
{
    // The end comes from the station database's clock, not this computer's. Without it no limit
    // for the hours can be set, so the run stops before anything is sent.
    const QDateTime DataDo = Teraz();
    if (!DataDo.isValid())
        throw EDBMultiSession(QStringLiteral("Nie udało się odczytać czasu bazy danych stacji"));
    QDateTime DataOd = OstatniaMatSprz();
    if (!DataOd.isValid())
        DataOd = QDateTime(QDate(DataDo.date().year(), DataDo.date().month(), 1), QTime(0, 0));
    ExpData(DataOd, DataDo);
}

void TdmCMatSprz::zapiszSynch(qint32 status, const QString &info)
{
    // A run record that cannot be written never stops the export.
    TSynch synch;
    synch.SetSession(OraSessionCentrala);
    QDateTime teraz = GetLocalDateTime();
    if (!teraz.isValid())
        teraz = QDateTime::currentDateTime();
    if (!synch.DodajSynchRec(StacjaID, kDllId, status, info, teraz))
        qCWarning(lcCMatSprz) << "SYNCH record not written";
}

void TdmCMatSprz::ukryjPostep()
{
    if (fProgres && FProgresVisible)
        fProgres->Ukryj();
}

void TdmCMatSprz::ExpData(const QDateTime &DataOd, const QDateTime &DataDo)
{
    const bool postep = fProgres && FProgresVisible;
    if (postep) {
        fProgres->Pokaz(int(DataOd.date().daysTo(DataDo.date())));
        fProgres->Pozycja(0);
    }
    NotifyEventWatchDog(true);
    QDateTime start = poczatekGodziny(DataOd);
    // Must precede zapiszSynch and the loop: the SYNCH record and the matrozch rows both carry
    // this number.
    StacjaID = getStacjaID();
    // Written before the first hour, with a text that says unfinished or not connected: a run that
    // breaks off does not reach the status 0 record below.
    zapiszSynch(1, GetConnectedToDB() ? QStringLiteral("Synchronizacja nie zakończona")
                                      : QStringLiteral("Brak połączenia z bazą danych"));
    // With DataDo 15:20 the limit is 14:50, so the last hour sent is 13:00 to 14:00; from 15:30
    // on, the hour from 14:00 goes too.
    const QDateTime granica = DataDo.addSecs(-30 * 60);
    try {
        while (start.addSecs(kGodzina) <= granica) {
            eksportujGodzine(start);
            start = start.addSecs(kGodzina);
            if (postep)
                fProgres->Pozycja(int(DataOd.date().daysTo(std::min(start, DataDo).date())));
            NotifyEventWatchDog(true);
        }
    } catch (...) {
        ukryjPostep();
        throw;
    }
    zapiszSynch(0, QString());
    ukryjPostep();
}

void TdmCMatSprz::eksportujGodzine(const QDateTime &start)
{
    const QDateTime koniec = start.addSecs(kGodzina);
    {
        auto tx = db::Transaction::begin(OraSessionCentrala);
        // Rows are stored under the hour's start, so this range finds what an earlier sending
        // left. Deleting and inserting in one transaction keeps the old rows if the new ones fail.
        db::SqlQuery del(OraSessionCentrala,
                         QStringLiteral("delete from matrozch where stacjaid = :stacjaid and data between :dataod and :datado"));
        del.bind(QStringLiteral(":stacjaid"), StacjaID)
            .bind(QStringLiteral(":dataod"), start)
            .bind(QStringLiteral(":datado"), koniec.addSecs(-1))
            .run();
        QString blad;
        TPSMatSprz opcje = OpcjeGodziny(start);
        auto q = UtworzZapytanieMatSprz(opcje, OraSessionLocal, false, &blad);
        if (!q && opcje.Korekty) {
            // A statement that cannot give purchase values for corrections
            // yet: the hour goes without them rather than not at all.
            qCWarning(lcCMatSprz) << "sales export without corrections:" << blad;
            opcje.Korekty = false;
            q = UtworzZapytanieMatSprz(opcje, OraSessionLocal, false, &blad);
        }
        if (!q)
            throw EDBMultiSession(blad);
        db::SqlQuery kod(OraSessionLocal, QStringLiteral("select centralaid as kod from poztow where id = :id"));
        db::SqlQuery ins(OraSessionCentrala,
                         QStringLiteral("insert into matrozch (data, stacjaid, poztowid, ilosc, bruttosprz, nettozak, vatsprz, vatzak)"
                                        " values (:data, :stacjaid, :poztowid, :ilosc, :bruttosprz, :nettozak, :vatsprz, :vatzak)"));
        while (q->next()) {
            const WierszMatSprz w = CzytajWierszMatSprz(*q);
            // Goods with no ID, no poztow row or a centralaid that is not a whole number go out
            // under 0 rather than being dropped, so the hour's sums stay complete.
            qint32 numer = 0;
            if (w.PozTowID != 0) {
                kod.bind(QStringLiteral(":id"), w.PozTowID).run();
                if (kod.next()) {
                    bool ok = false;
                    const qint32 n = kod.text(QStringLiteral("kod")).trimmed().toInt(&ok);
                    numer = ok ? n : 0;
                }
            }
            // A row the head office refuses fails the whole hour: nothing of it is half sent.
            ins.bind(QStringLiteral(":data"), start)
                .bind(QStringLiteral(":stacjaid"), StacjaID)
                .bind(QStringLiteral(":poztowid"), numer)
                .bind(QStringLiteral(":ilosc"), w.Ilosc)
                .bind(QStringLiteral(":bruttosprz"), w.SprzedazBrutto)
                .bind(QStringLiteral(":nettozak"), w.ZakupNetto)
                .bind(QStringLiteral(":vatsprz"), w.VATWartSprz)
                .bind(QStringLiteral(":vatzak"), w.VATWartZak)
                .run();
        }
        tx.commitOrThrow();
    }
    NotifyEventWatchDog(true);
    // The head office holds the hour: only now does the mark move.
    if (!RegLocal.Glob || !RegLocal.Glob->WriteDateTime(kDoCentrali, kOstatniaMatSprz, koniec))
        throw EDBMultiSession(QStringLiteral("Nie udało się zapisać znacznika eksportu sprzedaży"));
}

} // namespace vask::statements
