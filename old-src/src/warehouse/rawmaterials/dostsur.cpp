/*
 * Keeps the lines of a raw-material delivery in memory, totals them and saves the whole delivery
 * in one transaction. ZatwierdzonoPozycje is the way in: it calls zapisz and turns an exception
 * into false, a message and a log entry. zapisz reserves a document number, writes the header and
 * each line with its stock batch, confirms the number, puts it on the header and commits.
 */
#include "warehouse/rawmaterials/dostsur.h"

#include "core/log/debugut.h"
#include "core/util/rounding.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "warehouse/rawmaterials/dokprzychs.h"

#include <QLoggingCategory>

#include <exception>
#include <memory>

Q_LOGGING_CATEGORY(lcRawMaterials, "vask.warehouse.rawmaterials")

namespace vask::warehouse {

namespace {

// Run after each change of the list, so LP runs from 1 without gaps, whatever LP a line came with.
void ponumeruj(QList<TPozDostSur> &pozycje)
{
    for (int i = 0; i < pozycje.size(); ++i)
        pozycje[i].LP = i + 1;
}

} // namespace

// Rounds to 2 decimals: 0.33 at 23 % is 0.0759 and gives 0.08. The 128-bit product keeps large
// values from overflowing before the division.
Currency VatZakupu(Currency wartZakupu, Currency vatProcent)
{
    // value x rate / 100 in ten-thousandths squared, rounded once.
    return RoundDecRatio(2, __int128(wartZakupu.raw()) * vatProcent.raw(), __int128(10000) * 10000 * 100);
}

// VAT is rounded per line and then added, so the total agrees with the VATZak values zapisz
// stores. Three lines of 0.33 at 23 % give 0.24, while 23 % of their sum 0.99 would give 0.23.
TSumaDostSur SumaDostSur(const QList<TPozDostSur> &pozycje)
{
    TSumaDostSur s;
    for (const TPozDostSur &p : pozycje) {
        s.Netto += p.WartZakupu;
        s.VAT += VatZakupu(p.WartZakupu, p.VATProcent);
    }
    s.Brutto = s.Netto + s.VAT;
    return s;
}

// Days run from the invoice date, not from today. Invoice on 1 March, payment on 15 March: 14
// while today is 15 March or earlier, 0 from 16 March.
qint32 TerminPlatnosci(const QDate &dataPlatnosci, const QDate &dataWystFV, const QDate &dzis)
{
    if (dataPlatnosci < dzis)
        return 0;
    return qint32(dataWystFV.daysTo(dataPlatnosci));
}

TDostSur::TDostSur(QSqlDatabase session, const Clock *zegar)
    : m_db(std::move(session)), m_zegar(zegar ? *zegar : systemClock())
{
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
}

TDostSur::~TDostSur() = default;

void TDostSur::DodajPozycje(TPozDostSur p)
{
    m_pozycje.append(std::move(p));
    ponumeruj(m_pozycje);
}

// An index outside the list changes nothing and reports nothing.
void TDostSur::ZmienPozycje(int indeks, TPozDostSur p)
{
    if (indeks < 0 || indeks >= m_pozycje.size())
        return;
    m_pozycje[indeks] = std::move(p);
    ponumeruj(m_pozycje);
}

void TDostSur::UsunPozycje(int indeks)
{
    if (indeks < 0 || indeks >= m_pozycje.size())
        return;
    m_pozycje.removeAt(indeks);
    ponumeruj(m_pozycje);
}

// The lines are left as they are on failure, so the save can be tried again. The message is
// cleared first, so it is empty after a success.
bool TDostSur::ZatwierdzonoPozycje()
{
    m_blad.clear();
    try {
        zapisz();
        return true;
    } catch (const std::exception &e) {
        const QString przyczyna = QString::fromUtf8(e.what());
        // zapisz sets the keys before its commit; after a rollback they would point at rows that
        // do not exist.
        m_naglDokPrzychSID = 0;
        m_pozDokPrzychSID = 0;
        m_nrDok.clear();
        qCWarning(lcRawMaterials).noquote() << "zapis dostawy surowców:" << przyczyna;
        WriteLogFile(kLogDostSur, QStringLiteral("Zapis dostawy/MM+ surowców ") + przyczyna);
        m_blad = QStringLiteral("Błąd zapisu dostawy/MM+ surowców.") + przyczyna;
        return false;
    }
}

void TDostSur::zapisz()
{
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, &m_zegar);
    db::Transaction tx = db::Transaction::begin(m_db);
    QString nrDok;
    qint32 rezerwacja = 0;
    // Tells the catch block whether a reserved number is still waiting to be given back.
    bool zarezerwowany = false;
    try {
        // One reading of the clock serves the number, the header and the batches.
        const QDateTime teraz = m_zegar.now();
        gen->GetDokNr(quint16(TypDok), 0, nrDok, rezerwacja, teraz);
        zarezerwowany = true;

        db::SqlQuery n(m_db, QStringLiteral(
            "insert into nagldokprzychs (nagldokprzychsid, datawyst, nrdok, typdok, stan, kontrahentid, nrfv,"
            " formaplid, terminpl, datawystdokzak, datawplywudokzak) values (0, :datawyst, :nrdok, :typdok, 0,"
            " :kontrahent, :nrfv, :formapl, :terminpl, :datawystfv, :datawplywu) returning nagldokprzychsid"));
        n.bind(QStringLiteral(":datawyst"), teraz)
            .bind(QStringLiteral(":nrdok"), nrDok)
            .bind(QStringLiteral(":typdok"), TypDok)
            .bind(QStringLiteral(":kontrahent"), KontrahentID)
            .bind(QStringLiteral(":nrfv"), NrFVZak)
            .bind(QStringLiteral(":formapl"), FVFormaPlID)
            .bind(QStringLiteral(":terminpl"), FVTerminPl)
            .bind(QStringLiteral(":datawystfv"), FVDataWyst)
            .bind(QStringLiteral(":datawplywu"), FVDataWplywu);
        n.run();
        n.next();
        m_naglDokPrzychSID = qint32(n.integer(QStringLiteral("nagldokprzychsid")));

        // Batch price example: 2 packs at 50.00 holding 20 issue units in all give 2 x 50.00 / 20
        // = 5.00 per unit. IloscSprz is the divisor here.
        for (const TPozDostSur &p : m_pozycje) {
            TPozDokPrzychS w{.NaglDokPrzychSID = m_naglDokPrzychSID, .PozTowID = p.PozTowID, .Ilosc = p.Ilosc,
                             .CenaZak = p.CenaJed, .WartZak = p.WartZakupu, .JMZak = p.JMZakID,
                             .VATZak = VatZakupu(p.WartZakupu, p.VATProcent), .VATSymbol = p.VATSymbol,
                             .VATProcent = p.VATProcent, .IloscSprz = p.IloscSprz, .JMSID = p.JMSID,
                             .VATID = p.VATID};
            // The batch is priced per sale unit: the line's value spread over its issue quantity.
            WstawPozDokPrzychS(m_db, w, teraz, p.Ilosc.mulDiv(p.CenaJed, p.IloscSprz));
            // After the loop this is the key of the last line.
            m_pozDokPrzychSID = w.PozDokPrzychSID;
        }
        gen->ReleaseOK(nrDok, rezerwacja);
        // From here on a failed update or commit must not cancel a reservation that is already
        // confirmed.
        zarezerwowany = false;
        // The confirmed number may be higher than the reserved one.
        db::SqlQuery nr(m_db, QStringLiteral("update nagldokprzychs set nrdok = :nrdok where nagldokprzychsid = :id"));
        nr.bind(QStringLiteral(":nrdok"), nrDok).bind(QStringLiteral(":id"), m_naglDokPrzychSID);
        nr.run();
        tx.commitOrThrow();
        // Set only after the commit, so a number shown to the user belongs to a saved document.
        m_nrDok = nrDok;
    } catch (...) {
        // The reservation is given back before the rollback, and the exception goes on to
        // ZatwierdzonoPozycje.
        if (zarezerwowany)
            gen->ReleaseCancel(rezerwacja);
        tx.rollback();
        throw;
    }
}

} // namespace vask::warehouse
