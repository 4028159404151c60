/*
 * Keeps the list of fleet operators in memory and writes changes to flota_operator, with the
 * station's two fleet switches read and stored beside it. Odczytaj fills m_wiersze, and each
 * successful write calls it again, so the list follows the table. ZapiszOperatora writes without
 * checking for duplicates: an editor first lets TEdycjaOperatora::Zatwierdz judge the input, then
 * asks SprawdzOperatora, then saves. Write errors come back as text, with an empty string for
 * success.
 */
#include "fleet/flotaoperator.h"

#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::fleet {

namespace {

// Reading and writing share these names. A changed text would leave values already stored under
// the old name unread, and the switches would fall back to false.
const QString kVeloxFlota = QStringLiteral("VeloxFlota");
const QString kBezCzytnika = QStringLiteral("AutoryzBEZczytnika");
const QString kBezKodu = QStringLiteral("KeyAutoryzRecznaBEZSprKoduAuroryz");

} // namespace

QString TekstAktywnosciOperatora(int aktywny)
{
    switch (aktywny) {
    case 1: return QStringLiteral("AKTYWNY");
    case 0: return QStringLiteral("USUNIĘTY");
    default: return {};
    }
}

QStringList KodyOperatorowFloty(TRegAccess *global)
{
    const QString sekcja = QStringLiteral("Kontrahenci"), klucz = QStringLiteral("KodyOperatorowFloty");
    const QString domyslne = QStringLiteral("E100,DKV,UTA,EUROWAG");
    if (!global)
        return domyslne.split(QLatin1Char(','));
    // A missing key is stored at once, so the default becomes visible and editable in the
    // settings.
    if (!global->ValueExists(sekcja, klucz))
        global->WriteString(sekcja, klucz, domyslne);
    // Empty parts are dropped: "E100,,DKV" gives two codes. Spaces stay on the codes here and are
    // trimmed in KodyEdytora.
    return global->ReadString(sekcja, klucz, domyslne).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The clock is held by pointer and not owned, so one passed in must outlive this object; null
// selects the system clock.
TdmFlotaOperator::TdmFlotaOperator(QSqlDatabase db, const Clock *clock)
    : m_db(std::move(db)), m_clock(clock ? clock : &systemClock())
{
}

void TdmFlotaOperator::Odczytaj()
{
    db::SqlQuery q(m_db, QStringLiteral("select o.id, o.aktywny, o.kontrahentid, o.operatorkey, o.datah, k.nazwa "
                                        "from flota_operator o join kontrahent k on k.id = o.kontrahentid "
                                        "order by o.operatorkey, o.id"));
    q.run();
    // Rows are gathered in a local list, so an exception from the query leaves the previous
    // m_wiersze whole.
    QList<TOperatorFloty> w;
    while (q.next()) {
        TOperatorFloty o;
        o.ID = qint32(q.integer(QStringLiteral("id")));
        o.Aktywny = int(q.integer(QStringLiteral("aktywny")));
        o.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        o.OperatorKey = q.text(QStringLiteral("operatorkey"));
        o.DataH = q.dateTime(QStringLiteral("datah"));
        o.Kontrahent = q.text(QStringLiteral("nazwa"));
        w << o;
    }
    m_wiersze = std::move(w);
}

QStringList TdmFlotaOperator::KodyEdytora(const QStringList &zUstawien) const
{
    QStringList kody;
    for (const QString &k : zUstawien)
        kody << k.trimmed();
    db::SqlQuery q(m_db, QStringLiteral("select distinct operatorkey from flota_operator where aktywny = 1 order by 1"));
    q.run();
    while (q.next()) {
        const QString k = q.text(QStringLiteral("operatorkey"));
        // Only the database codes are tested against the list, so the order of the setting is kept
        // and the added codes follow in sorted order.
        if (!kody.contains(k))
            kody << k;
    }
    return kody;
}

QString TdmFlotaOperator::SprawdzOperatora(qint32 id, qint32 kontrahentId, const QString &kod) const
{
    // Any other row counts, removed ones included: the row itself found
    // first must not hide a second one.
    QString blad;
    // The row's own id is left out, so saving a row with its code unchanged does not clash with
    // itself.
    db::SqlQuery k(m_db, QStringLiteral("select 1 from flota_operator where operatorkey = :kod and id <> :id limit 1"));
    k.bind(QStringLiteral(":kod"), kod).bind(QStringLiteral(":id"), id).run();
    if (k.next())
        blad = QStringLiteral("Operator floty o takim kodzie już istnieje!");
    db::SqlQuery c(m_db, QStringLiteral("select 1 from flota_operator where kontrahentid = :k and id <> :id limit 1"));
    c.bind(QStringLiteral(":k"), kontrahentId).bind(QStringLiteral(":id"), id).run();
    // This result overwrites the first one: when both the code and the customer are taken, the
    // message about the customer is returned.
    if (c.next())
        blad = QStringLiteral("Kontrahent jest przypisany do innego operatora flotowego!");
    return blad;
}

QString TdmFlotaOperator::ZapiszOperatora(qint32 id, qint32 kontrahentId, int aktywny, const QString &kod)
{
    db::SqlQuery q(m_db);
    q.prepare(id == 0 ? QStringLiteral("insert into flota_operator (id, aktywny, kontrahentid, operatorkey, centralaid, opcje, datah) "
                                       "values (0, :aktywny, :k, :kod, 0, 0, :datah) returning id")
                      : QStringLiteral("update flota_operator set aktywny = :aktywny, kontrahentid = :k, operatorkey = :kod, "
                                       "centralaid = 0, opcje = 0, datah = :datah where id = :id"));
    q.bind(QStringLiteral(":aktywny"), aktywny).bind(QStringLiteral(":k"), kontrahentId).bind(QStringLiteral(":kod"), kod);
    q.bind(QStringLiteral(":datah"), m_clock->now());
    // The insert text has no :id placeholder, so the id is bound for an update only.
    if (id != 0)
        q.bind(QStringLiteral(":id"), id);
    if (!q.exec())
        return q.error().message;
    // The reload reports its own failure by an exception, not through the returned text, although
    // the write has already been executed.
    Odczytaj();
    return {};
}

QString TdmFlotaOperator::ustawAktywny(qint32 id, int aktywny)
{
    db::SqlQuery q(m_db, QStringLiteral("update flota_operator set aktywny = :aktywny, datah = :datah where id = :id"));
    q.bind(QStringLiteral(":aktywny"), aktywny).bind(QStringLiteral(":datah"), m_clock->now()).bind(QStringLiteral(":id"), id);
    if (!q.exec())
        return q.error().message;
    Odczytaj();
    return {};
}

QString TdmFlotaOperator::Usun(qint32 id)
{
    return ustawAktywny(id, 0);
}

// Works from the loaded list, so Odczytaj must have run before; an id not in it writes nothing and
// gives an empty text. The check is repeated here because another row may have been given the code
// or the customer since.
QString TdmFlotaOperator::Przywroc(qint32 id)
{
    for (const TOperatorFloty &o : m_wiersze)
        if (o.ID == id) {
            const QString blad = SprawdzOperatora(o.ID, o.KontrahentID, o.OperatorKey);
            // ustawAktywny replaces m_wiersze, which leaves 'o' dangling, so the loop has to be
            // left right after the call.
            return blad.isEmpty() ? ustawAktywny(id, 1) : blad;
        }
    return {};
}

TEdycjaOperatora::Wynik TEdycjaOperatora::Zatwierdz(const QString &kod, bool kodWybrany, qint32 kontrahentId,
                                                    QString &blad) const
{
    blad.clear();
    // Unchanged values come first, so a new row confirmed with nothing entered (customer 0, empty
    // code) counts as cancelled, not as an error.
    if (kontrahentId == KontrahentPoczatkowy && kod == KodPoczatkowy)
        return Anulowano;
    // The code is reported only once a customer is set. With customer 5 and no code chosen the
    // answer is the operator message; with customer 0 it is the customer message, whether or not a
    // code is chosen.
    if (kontrahentId != 0 && !kodWybrany) {
        blad = QStringLiteral("Nie wybrano operatora floty!");
        return Blad;
    }
    if (kontrahentId == 0) {
        blad = QStringLiteral("Nie wybrano kontrahenta!");
        return Blad;
    }
    return OK;
}

TKonfiguracjaFloty CzytajKonfiguracjeFloty(TRegAccess &stacja)
{
    TKonfiguracjaFloty k;
    // A switch that was never stored reads as false, the same as the default of the struct.
    k.AutoryzBEZczytnika = stacja.ReadBool(kVeloxFlota, kBezCzytnika, false);
    k.KeyAutoryzRecznaBEZSprKoduAuroryz = stacja.ReadBool(kVeloxFlota, kBezKodu, false);
    return k;
}

void ZapiszKonfiguracjeFloty(TRegAccess &stacja, const TKonfiguracjaFloty &k)
{
    stacja.WriteBool(kVeloxFlota, kBezCzytnika, k.AutoryzBEZczytnika);
    stacja.WriteBool(kVeloxFlota, kBezKodu, k.KeyAutoryzRecznaBEZSprKoduAuroryz);
}

} // namespace vask::fleet
