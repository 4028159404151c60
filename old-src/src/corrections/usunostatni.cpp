/*
 * Deletes the newest document of one type together with its corrections, if there are any. All
 * questions and refusals come first and only read the database; the deletes and the return of the
 * numbers then run in one transaction, and the operator log is written after the commit. The
 * document and its corrections share one record type and one column list, so the same loop serves
 * both.
 */
#include "corrections/usunostatni.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/ui/prompt.h"
#include "corrections/ndrbrowserlogika.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/doctexts.h"
#include "sales/ksefswitches.h"

#include <QList>

namespace vask::corrections {

namespace {

// One NaglDokRozch row, for the document itself or for a correction of it.
struct Dokument
{
    qint32 ID = 0;
    int TypDok = 0;
    QString NrDok;
    QDateTime Data;
    qint32 Stan = 0;
    int DotyczyTypDok = 0;
    QString TypTransakcji;
    int Ksef = 0;
    qint32 DodID = 0;
};

// Reads the current row, so q must stand on one and must select the columns listed in kolumny,
// including the aliases KSEF and DodID.
Dokument czytaj(const db::SqlQuery &q)
{
    Dokument d;
    d.ID = qint32(q.integer(QStringLiteral("ID")));
    d.TypDok = int(q.integer(QStringLiteral("TypDok")));
    d.NrDok = q.text(QStringLiteral("NrDok"));
    d.Data = q.dateTime(QStringLiteral("Data"));
    d.Stan = qint32(q.integer(QStringLiteral("StanDokumentu")));
    d.DotyczyTypDok = int(q.integer(QStringLiteral("DotyczyTypDok")));
    d.TypTransakcji = q.text(QStringLiteral("TypTransakcji")).trimmed();
    d.Ksef = int(q.integer(QStringLiteral("KSEF")));
    d.DodID = qint32(q.integer(QStringLiteral("DodID")));
    return d;
}

void odmowa(const QString &text)
{
    prompt().message({}, Prompt::Critical, QString(), text, Prompt::Ok);
}

// No is the default button, and any answer other than Yes counts as a refusal.
bool pytanieNie(const QString &text)
{
    return prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), text, Prompt::Yes | Prompt::No,
                                       Prompt::No)
           == Prompt::Yes;
}

} // namespace

TUsunOstatniDokRozch::TUsunOstatniDokRozch(QSqlDatabase session, TdmOperLog *log)
    : m_db(std::move(session)), m_log(log)
{
}

// Maps the transaction code to the subtype the number generator expects, ignoring surrounding
// spaces: " ZZ " gives 2, while an unknown or empty code gives 0.
int TUsunOstatniDokRozch::PodtypRW(const QString &TypTransakcji)
{
    const QString t = TypTransakcji.trimmed();
    if (t == QLatin1String("ZN"))
        return 1;
    if (t == QLatin1String("ZZ"))
        return 2;
    if (t == QLatin1String("BP"))
        return 3;
    return 0;
}

// Returns true only after a committed deletion. An unsupported type or an empty list ends silently
// with false; a declined question, a refusal and a database error give false as well.
bool TUsunOstatniDokRozch::Usun(int TypDok)
{
    if (TypDok != 1 && TypDok != 3 && TypDok != 4)
        return false;
    const QString kolumny = QStringLiteral("ID, TypDok, NrDok, Data, StanDokumentu, DotyczyTypDok, TypTransakcji, "
                                           "coalesce(KSEF, 0) KSEF, coalesce(DodID, 0) DodID");
    // Only documents with an even state and a number longer than one character are candidates.
    // Among equal dates the higher ID wins, so the choice is always a single definite row.
    db::SqlQuery q(m_db, QStringLiteral("SELECT ") + kolumny
                             + QStringLiteral(" FROM NaglDokRozch NDR WHERE (MOD(NDR.StanDokumentu, 2) = 0) "
                                              "AND (LENGTH(NDR.NrDok) > 1) and TypDok = :TypDok "
                                              "ORDER BY NDR.Data DESC, NDR.ID DESC LIMIT 1"));
    q.bind(QStringLiteral(":TypDok"), TypDok);
    q.run();
    if (!q.next())
        return false;
    const Dokument dok = czytaj(q);

    if (!pytanieNie(QStringLiteral("Czy chcesz usunąć dokument ") + sales::SkrotTypuDokumentu(quint16(dok.TypDok))
                 + QStringLiteral(" ") + dok.NrDok + QStringLiteral(" ?")))
        return false;
    if (dok.TypDok == 1 && dok.DotyczyTypDok == 3) {
        odmowa(QStringLiteral("Nie można usunąć faktury z WZ !"));
        return false;
    }
    if (dok.TypDok == 1 && dok.DotyczyTypDok == 12) {
        odmowa(QStringLiteral("Nie można usunąć faktury z paragonów !"));
        return false;
    }
    // Bit 4 of the state marks a corrected document: state 6 (4 + 2) has it, state 2 does not.
    // Such a document needs a second consent, because its corrections go with it.
    const bool skorygowany = (dok.Stan & 4) != 0;
    if (skorygowany
        && !pytanieNie(QStringLiteral("Dokument, który chcesz usunąć został skorygowany ! Usunięcie dokumentu spowoduje "
                                   "również usunięcie korekty tego dokumentu ! Czy chcesz usunąć dokument wraz z jego "
                                   "korektą?")))
        return false;
    if ((dok.Stan & 0x2000) != 0) {
        odmowa(QStringLiteral("Nie można usunąć dokumentu, który został już przesłany do centrali !"));
        return false;
    }
    // One line whose transaction carries a receipt number is enough to refuse; the value of Fisk
    // itself is not looked at.
    if (JestWiersz(m_db,
                   QStringLiteral("select NT.Fisk from PozDokRozch PDR, NaglTr NT where PDR.NaglDokRozchID = :ID "
                                  "and PDR.NaglTrID = NT.NaglTrID and not NT.NrParagonu is null"),
                   dok.ID)) {
        odmowa(QStringLiteral("Nie można usunąć zafiskalizowanego dokumentu !"));
        return false;
    }
    // Every line has to be of type 8; a single line of another type blocks the deletion.
    if (JestWiersz(m_db,
                   QStringLiteral("select PDR.ID from PozDokRozch PDR, PozTow PT where PDR.NaglDokRozchID = :ID "
                                  "and PDR.PozTowID = PT.ID and not(PT.TypPozTow = 8)"),
                   dok.ID)) {
        odmowa(QStringLiteral("Nie można usunąć dokumentu, ponieważ na pozycjach występują nie tylko usługi !"));
        return false;
    }

    // Newest first: the corrections, then the document.
    QList<Dokument> doUsuniecia;
    if (skorygowany) {
        // For each correction type the newest correction's date is compared with all documents of
        // that type. If it is 10 May and another document of the type is dated 12 May, a row comes
        // back and the deletion is refused, since a number from the middle of the series would be
        // withdrawn.
        if (JestWiersz(m_db,
                       QStringLiteral("select NDR.ID from (select max(Data) Data, TypDok from NaglDokRozch "
                                      "where DotyczyDokID = :ID group by TypDok) K, NaglDokRozch NDR "
                                      "where K.Data < NDR.Data and K.TypDok = NDR.TypDok"),
                       dok.ID)) {
            odmowa(QStringLiteral(
                "Nie można usunąć dokumentu, ponieważ wystawione do niego korekty nie są ostatnimi korektami !"));
            return false;
        }
        db::SqlQuery k(m_db, QStringLiteral("select ") + kolumny
                                 + QStringLiteral(" from NaglDokRozch where DotyczyDokID = :ID order by Data desc, ID desc"));
        k.bind(QStringLiteral(":ID"), dok.ID);
        k.run();
        while (k.next())
            doUsuniecia << czytaj(k);
    }
    doUsuniecia << dok;
    // The whole list is checked before the first delete, so one correction already sent to KSeF
    // keeps the document and its other corrections too.
    for (const Dokument &d : doUsuniecia) {
        if (sales::CzyWyslanyDoKSEF(d.Ksef)) {
            odmowa(QStringLiteral("Nie można usunąć dokumentu, który został wysłany do systemu KSEF."));
            return false;
        }
    }

    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // Created on the same session as the deletes, after the transaction has begun.
        std::unique_ptr<db::TDokNrGen> numeracja = db::TDokNrGen::CreateSession(m_db);
        for (const Dokument &d : doUsuniecia) {
            auto run = [&](const QString &sql, qint32 klucz) {
                db::SqlQuery s(m_db, sql);
                s.bind(QStringLiteral(":ID"), klucz);
                s.run();
            };
            // The order matters: sales lines and transaction headers are found through
            // PozDokRozch, so they must go before its rows do. With those rows deleted first, both
            // exists conditions would match nothing and the records would be left behind.
            run(QStringLiteral("delete from PozTrSprz PTR where exists (select null from PozDokRozch PDR "
                               "where PDR.NaglDokRozchID = :ID and PDR.PozTransakcID = PTR.ID)"),
                d.ID);
            run(QStringLiteral("delete from NaglTr NT where exists (select null from PozDokRozch PDR "
                               "where PDR.NaglDokRozchID = :ID and PDR.NaglTrID = NT.NaglTrID)"),
                d.ID);
            run(QStringLiteral("delete from PozDokRozch where NaglDokRozchID = :ID"), d.ID);
            run(QStringLiteral("delete from FPLDOK where TableDok = 18 and DokID = :ID"), d.ID);
            run(QStringLiteral("delete from KSEFNAGLDOKROZCH where NaglDokRozchID = :ID"), d.ID);
            run(QStringLiteral("delete from NaglDokRozch where ID = :ID"), d.ID);
            // The reason row is keyed by the document, or named by its DodID.
            run(QStringLiteral("delete from DODNAGROZCH where ID = :ID"), d.ID);
            // Skipped when DodID is 0, which also stands for null, or equals the document's ID,
            // whose row the previous statement has already covered.
            if (d.DodID > 0 && d.DodID != d.ID)
                run(QStringLiteral("delete from DODNAGROZCH where ID = :ID"), d.DodID);
            // Only type 4 has a subtype: a type 4 document with "BP" passes 3, while types 1 and 3
            // pass 0 whatever their transaction code is.
            numeracja->CofnijNumerDokumentu(quint16(d.TypDok), quint16(d.TypDok == 4 ? PodtypRW(d.TypTransakcji) : 0),
                                            d.NrDok, d.Data);
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // Reached from any step of the block, the commit included. The exception text goes to the
        // log file and the user sees only a general message.
        WriteLogMode(QStringLiteral("KorDokRozch.log"),
                     QStringLiteral("Usunięcie ostatniego dokumentu: ") + QString::fromUtf8(e.what()), 0, 0);
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Usunięcie ostatniego dokumentu nie powiodło się !!!"), Prompt::Ok);
        return false;
    }
    // Written only after the commit, so a failed deletion leaves no entry. Each deleted document
    // gets its own, corrections included; a null log skips this step.
    if (m_log)
        for (const Dokument &d : doUsuniecia)
            m_log->Write(QStringLiteral("MODYFIKACJA DANYCH"),
                         QStringLiteral("DOK. ROZCHODU  ") + sales::TytulDokumentu(quint16(d.TypDok), d.Data)
                             + QStringLiteral(" ") + d.NrDok,
                         QString(), QString(), QStringLiteral("Usunięcie ostatniego dokumentu  "));
    prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Usunięto dokument !"),
                     Prompt::Ok);
    return true;
}

} // namespace vask::corrections
