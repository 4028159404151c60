/*
 * Finds a document's number, type and value for a given source kind, and supplies the short type
 * codes and heading texts that go with it. The kind picks both the table and the query, and the
 * queries share one column order, which SzukajDokumentu relies on when it reads the row. The
 * heading texts come from the global settings and from the callbacks in TekstyWydrukow, either of
 * which may be absent.
 */
#include "cash/receivables/doklookup.h"

#include "tills/eprzesmk.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"

namespace vask::cash {

namespace {

// The number and kind columns first, the value (hundredths) last.
const char *statement(qint32 typDokID, bool wartosc)
{
    // Kinds 18 and 44 yield the difference from the document referred to: 150.00 against 200.00
    // gives -50.00, and with no such document the full value stands. Kinds 104 and 105 have the
    // value summed from their positions and report type 12 as a constant. Kinds 59 and 61 select
    // the value column whether it is asked for or not.
    switch (typDokID) {
    case 18:
        return wartosc ? "select d.nrdok, d.typdok, coalesce(d.razemwartosc, 0) - coalesce(k.razemwartosc, 0) "
                         "from nagldokrozch d left join nagldokrozch k on k.id = d.dotyczydokid where d.id = :id"
                       : "select nrdok, typdok from nagldokrozch where id = :id";
    case 44:
        return wartosc ? "select d.nrdok, d.typdok, coalesce(d.razemwartosc, 0) - coalesce(k.razemwartosc, 0) "
                         "from nagldokrozchcpn d left join nagldokrozchcpn k on k.id = d.dotyczydokid where d.id = :id"
                       : "select nrdok, typdok from nagldokrozchcpn where id = :id";
    case 59:
        return "select nrdok, typdok, coalesce(kwotarazem, 0) from nagldokkasa where id = :id";
    case 61:
        return "select nrdok, typdok, coalesce(kwotarazem, 0) from nagldokkasacpn where id = :id";
    case 104:
        return wartosc ? "select t.nrparagonu, 12, (select coalesce(sum(p.kwota), 0) from pozdokrozch p "
                         "where p.nagltrid = t.nagltrid) from nagltr t where t.nagltrid = :id"
                       : "select nrparagonu, 12 from nagltr where nagltrid = :id";
    case 105:
        return wartosc ? "select t.nrparagonu, 12, (select coalesce(sum(p.kwota), 0) from pozdokrozchcpn p "
                         "where p.nagltrid = t.nagltrid) from nagltrcpn t where t.nagltrid = :id"
                       : "select nrparagonu, 12 from nagltrcpn where nagltrid = :id";
    default:
        return nullptr;
    }
}

QString kod(qint32 typDok, bool pelny)
{
    // With pelny false, types 10, 17, 38 and 39 give an empty text just like unknown types.
    switch (typDok) {
    case 1: return QStringLiteral("FV");
    case 8: return QStringLiteral("KW");
    case 9: return QStringLiteral("KP");
    case 12: return QStringLiteral("PAR");
    case 10: return pelny ? QStringLiteral("FVK") : QString();
    case 17: return pelny ? QStringLiteral("ZWP") : QString();
    case 38: return pelny ? QStringLiteral("WN") : QString();
    case 39: return pelny ? QStringLiteral("WNK") : QString();
    default: return QString();
    }
}

} // namespace

TDokWalInfo SzukajDokumentu(const QSqlDatabase &db, qint32 dokID, qint32 typDokID, bool wartosc)
{
    TDokWalInfo r;
    const char *sql = statement(typDokID, wartosc);
    // An unknown kind and an id with no row both return the default result, so the caller cannot
    // tell them apart.
    if (!sql)
        return r;
    db::SqlQuery q(db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    if (!q.next())
        return r;
    r.NrDok = q.text(0);
    r.TypDok = qint32(q.integer(1));
    // Column 2 may be read only here, since several of the queries without a value select just two
    // columns.
    if (wartosc) {
        r.Wartosc = Currency::fromHundredths(q.integer(2));
        // A kind-17 document counts against the one it refers to.
        if ((typDokID == 18 || typDokID == 44) && r.TypDok == 17)
            r.Wartosc = -r.Wartosc;
    }
    return r;
}

QString KodTypuDokRozK(qint32 typDok)
{
    return kod(typDok, false);
}

QString KodTypuDokWal(qint32 typDok)
{
    return kod(typDok, true);
}

QString DaneAjentaWal()
{
    const TTekstyWydrukow &t = TekstyWydrukow();
    return t.DaneAjenta ? t.DaneAjenta() : QString();
}

QString MiejsceIDataWal(const Clock *clock)
{
    QString miasto;
    // Once global settings exist the callback is not consulted, even if the stored town is empty.
    if (TRegAccess *reg = GlobalRegAccess())
        miasto = reg->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral(" "));
    else if (TekstyWydrukow().MiastoWystawienia)
        miasto = TekstyWydrukow().MiastoWystawienia();
    // An empty town becomes one blank, so the text still has the form town, colon, date.
    if (miasto.isEmpty())
        miasto = QStringLiteral(" ");
    return miasto + QStringLiteral(": ") + (clock ? *clock : systemClock()).now().toString(QStringLiteral("dd.MM.yyyy"));
}

QString NazwaUzytkownikaWal(const QSqlDatabase &db, qint32 userID)
{
    return NazwaUzytkownikaWydruku(db, userID);
}

} // namespace vask::cash
