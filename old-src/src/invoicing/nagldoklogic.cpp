/*
 * Builds and runs the query that lists stored documents of one kind and turns their state bits
 * into short text. Czytaj takes its SQL from Zapytanie, binds the limit date when asked, and
 * copies each row into a TNaglDokWiersz. The statement and the binding depend on the same flag, so
 * the two methods must change together.
 */
#include "invoicing/nagldoklogic.h"

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::invoicing {

// Without a valid session the main module's is used; when that module does not exist either, m_db
// stays an invalid connection.
TNaglDokLogic::TNaglDokLogic(const QSqlDatabase &session)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
}

QString TNaglDokLogic::Zapytanie(TTyp typ, TPorzadek porzadek, bool ograniczenie)
{
    // An odd state means bit 1 is set, so state 4 passes and 5 is left out. The coalesce calls let
    // a NULL state count as 0 and drop a NULL number.
    QString sql = QStringLiteral(
        "select N.ID, N.TypDok, N.NrDok, N.Data, N.Data::date DataW, N.StanDokumentu, N.DotyczyTypDok, "
        "N.KontrahNazwa, N.KontrahID, N.Typtransakcji, N.Ksef from NaglDokRozch N "
        "where (MOD(coalesce(N.StanDokumentu, 0), 2) = 0) and length(coalesce(N.NrDok, '')) > 1 ");
    switch (typ) {
    case tdFakturyVat:
        // The empty-type test is needed because NULL NOT IN (...) is not true in SQL and would
        // lose invoices without a transaction type.
        sql += QStringLiteral("and N.TypDok = 1 and (coalesce(N.TypTransakcji, '') = '' "
                              "or N.TypTransakcji not in ('FFO', 'FFC', 'FFI')) ");
        break;
    case tdWZ:
        sql += QStringLiteral("and N.TypDok = 3 and coalesce(N.DotyczyDokID, 0) = 0 and N.TypTransakcji = 'W' ");
        break;
    case tdRW:
        sql += QStringLiteral("and N.TypDok = 4 ");
        break;
    }
    if (ograniczenie)
        sql += QStringLiteral("AND N.Data >= :DostepDoDokumentowOdDaty ");
    // ID breaks ties between equal dates, which keeps the order stable. The choice poNumer sorts
    // newest first.
    sql += porzadek == poNazwa ? QStringLiteral("ORDER BY KontrahNazwa, Data DESC, ID DESC")
                               : QStringLiteral("ORDER BY Data DESC, ID DESC");
    return sql;
}

QList<TNaglDokWiersz> TNaglDokLogic::Czytaj(TTyp typ, TPorzadek porzadek, bool ograniczenie, const QDateTime &odDaty)
{
    db::SqlQuery q(m_db);
    q.prepare(Zapytanie(typ, porzadek, ograniczenie));
    // The placeholder exists in the statement only under this flag.
    if (ograniczenie)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), odDaty);
    q.run();
    QList<TNaglDokWiersz> l;
    while (q.next()) {
        TNaglDokWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.Data = q.dateTime(QStringLiteral("data"));
        w.StanDokumentu = q.integer(QStringLiteral("standokumentu"));
        w.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
        w.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
        w.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
        w.TypTransakcji = q.text(QStringLiteral("typtransakcji"));
        w.Ksef = int(q.integer(QStringLiteral("ksef")));
        l.append(w);
    }
    return l;
}

QString TNaglDokLogic::StanTekst(qint32 typDok, qint64 stan)
{
    if (typDok == 1 || typDok == 2) {
        // One character per position, so the text is always three long. The first position takes
        // the first match of bits 1, 16 and 512: state 20 (16 + 4) gives "UK ", state 21 gives "AK
        // ".
        QString s;
        if (stan & 1)
            s += QLatin1Char('A');
        else if (stan & 16)
            s += QLatin1Char('U');
        else if (stan & 512)
            s += QLatin1Char('P');
        else
            s += QLatin1Char(' ');
        s += (stan & 4) ? QLatin1Char('K') : QLatin1Char(' ');
        s += (stan & 2) ? QLatin1Char('N') : QLatin1Char(' ');
        return s;
    }
    if (typDok == 3) {
        if (stan & 8)
            return QStringLiteral("Zes");
        return (stan & 1) ? QStringLiteral("A") : QString();
    }
    if (typDok == 4)
        return (stan & 1) ? QStringLiteral("A") : QString();
    return QString();
}

void TNaglDokLogic::ZapiszDomyslneUstawienia(TRegAccess *reg)
{
    // A value already stored is kept, and a null reg does nothing.
    if (reg && !reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("KorektaDanychOdbiorcy_EdNIP")))
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaDanychOdbiorcy_EdNIP"), false);
}

} // namespace vask::invoicing
