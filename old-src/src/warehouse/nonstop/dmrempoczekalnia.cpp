// The waiting room of reader files and the look-ups of a stocktaking's header.
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <algorithm>

namespace vask::warehouse {

namespace {

// The header's columns a caller may ask for by name.
const char *const KolumnyNaglowka[] = {"id",           "dataod",      "datado",     "stan",      "grupaid",
                                       "grupanazwa",   "uzytkownikid", "przychdokid", "rozchdokid"};

} // namespace

QVariant TRem::GetDataFromRemanent(qint32 RemanentID, const QString &FieldName)
{
    const QString nazwa = FieldName.trimmed().toLower();
    // Trimmed and lowercased first, so " DataOd " finds "dataod". A name outside the list raises
    // ERem before any query runs.
    const auto znana = std::find_if(std::begin(KolumnyNaglowka), std::end(KolumnyNaglowka),
                                    [&](const char *k) { return nazwa == QLatin1String(k); });
    if (znana == std::end(KolumnyNaglowka))
        throw ERem(S("Nieznana kolumna remanentu: ") + FieldName);
    // A column name cannot be a bound parameter, so it is put into the text. What goes in is the
    // list's own entry, not the caller's string.
    db::SqlQuery q(m_db, QStringLiteral("select %1 as wynik from remnagl where id = :ID").arg(S(*znana)));
    q.bind(S(":ID"), RemanentID);
    q.run();
    // An invalid QVariant tells the caller that no header has this ID.
    return q.next() ? q.value(S("wynik")) : QVariant();
}

qint32 TRem::AddNaglToPoczekalnia(const QString &Nazwa)
{
    try {
        db::SqlQuery q(m_db, S("insert into rempliknagl (id, data, stan, nazwa, uzytkownikid)"
                               " values (0, localtimestamp(0), 0, :NAZWA, :USER) returning id"));
        q.bind(S(":NAZWA"), Nazwa);
        q.bind(S(":USER"), uzytkownik());
        q.run();
        q.next();
        // The new ID comes from the returning clause, not from the 0 given in the insert.
        return qint32(q.integer(S("id")));
    } catch (const std::exception &e) {
        throw ERem(S("Błąd zapisu nagłówka poczekalni.") + QString::fromUtf8(e.what()));
    }
}

void TRem::AddPozToPoczekalnia(qint32 PoczekalniaNaglID, const QString &EAN, Currency Ilosc)
{
    // When several items share a barcode, the one with the lowest ID is taken. An unknown barcode
    // raises before the insert, so no line is stored for it.
    db::SqlQuery t(m_db, S("select p.id, p.nazwa from kodkreskowy k join poztow p on p.id = k.recid"
                           " where k.tableid = 2 and k.kodkresk = :EAN order by k.recid limit 1"));
    t.bind(S(":EAN"), EAN);
    t.run();
    if (!t.next())
        throw Exception(S("Brak towaru dla kodu kreskowego:") + EAN);
    // The line starts with remnaglid 0 and gets the stocktaking's ID when
    // PoczekalniaPozDoRemanentu moves it. The name stored is the item's own.
    db::SqlQuery q(m_db, S(
        "insert into remplikpoz (id, naglid, remnaglid, data, poztowid, poztownazwa, workstationid, uzytkownikid, ilosc)"
        " values (0, :NAGLID, 0, localtimestamp(0), :POZTOWID, :NAZWA, :WS, :USER, :ILOSC)"));
    q.bind(S(":NAGLID"), PoczekalniaNaglID);
    q.bind(S(":POZTOWID"), qint32(t.integer(S("id"))));
    q.bind(S(":NAZWA"), t.text(S("nazwa")));
    q.bind(S(":WS"), stanowisko());
    q.bind(S(":USER"), uzytkownik());
    q.bind(S(":ILOSC"), Ilosc);
    q.run();
}

qint32 TRem::PoczekalniaPozDoRemanentu(qint32 PoczekalniaPozID, qint32 PozTowID, const QString &PozTowNazwa,
                                       Currency Ilosc)
{
    // The stocktaking is found from the item, not given by the caller; 0 means none is open for
    // it, and the move is refused before anything is written.
    const qint32 naglID = GetNaglIDOtwartyRemanentByPozTowID(PozTowID);
    if (naglID == 0)
        throw ERem(S("Brak otwartego remanentu dla towaru ") + PozTowNazwa);
    // A waiting line stores no prices, so the count entry's prices have to be looked up here.
    const auto [zak, sprz] = cenyNajnowszejPartii(PozTowID);
    // The entry and the line's mark go together: a line moved twice would
    // count twice.
    db::Transaction tx = db::Transaction::begin(m_db);
    const qint32 wpis = wstawPoliczony(naglID, PozTowID, PozTowNazwa, Ilosc, zak, sprz, {});
    db::SqlQuery q(m_db, S("update remplikpoz set remnaglid = :REMNAGLID where id = :ID"));
    q.bind(S(":REMNAGLID"), naglID);
    q.bind(S(":ID"), PoczekalniaPozID);
    q.run();
    tx.commitOrThrow();
    return wpis;
}

QString TRem::GetStrefaNazwaFromRemanentPlik(qint32 RemanentPlikID)
{
    db::SqlQuery q(m_db, S("select nazwa from rempliknagl where id = :ID"));
    q.bind(S(":ID"), RemanentPlikID);
    q.run();
    // An unknown ID gives an empty name, not an error; Eksportuj would then build a zone that ends
    // right after its bar.
    return q.next() ? q.text(S("nazwa")) : QString();
}

} // namespace vask::warehouse
