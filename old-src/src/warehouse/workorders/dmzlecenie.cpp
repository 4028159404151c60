/*
 * Holds one work order with its positions in memory, loads and saves it, and answers how much of
 * an article may still be issued against it. The issued quantity is summed from pozzlecpozrozch,
 * to which ZapiszWydanie adds a row per issue. Edits to positions stay in memory until Zapisz
 * writes header and positions in one transaction. The status changes share zmienStan, which
 * reloads the order into the same fields, asks, checks for a clash and updates two columns
 * directly.
 */
#include "warehouse/workorders/dmzlecenie.h"

#include "core/log/debugut.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::warehouse {

namespace {

// ",0.00": thousands apart, two decimals.
QString ilosc(Currency c)
{
    // The sign is taken off first, otherwise "-123.00" would become "-,123.00".
    QString t = c.toDecimalString(2);
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    // Walks left from the decimal point: "1234567.50" has it at index 7, so commas go in at 4 and
    // then 1, giving "1,234,567.50". For "123.00" the start is 0 and nothing is inserted.
    for (qsizetype i = t.indexOf(QLatin1Char('.')) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(','));
    return minus ? QLatin1Char('-') + t : t;
}

} // namespace

// Returns an empty text on success and the refusal message otherwise, leaving the position
// untouched in that case. A quantity equal to what was issued is accepted, and setting one also
// brings back a position marked as removed.
QString UstawIloscPozycji(TPozZlecenia &p, Currency ilosc)
{
    if (ilosc < p.Wydano)
        return QStringLiteral("Wydano już więcej płynu aniżeli zadeklarowałeś. Zmiana została anulowana !");
    p.Usuniety = false;
    p.IloscZadana = ilosc;
    return {};
}

// Toggles a mark in memory; the row itself goes when Zapisz runs. A position with anything issued
// is refused.
QString UsunLubPrzywrocPozycje(TPozZlecenia &p)
{
    if (p.Wydano > Currency())
        return QStringLiteral("Nie można usunąc pozycji na którą już wydano płyn !");
    p.Usuniety = !p.Usuniety;
    return {};
}

// A null clock selects the system one; the clock supplies the date of orders saved without one.
TdmZlecenie::TdmZlecenie(QSqlDatabase db, const Clock *zegar)
    : m_db(std::move(db)), m_zegar(zegar ? *zegar : systemClock())
{
}

void TdmZlecenie::SaveLog(const QString &aMsg) const
{
    WriteLogDays(kLogZlecen, aMsg, 30);
}

// The zero id makes Zapisz insert instead of update, and the invalid date and zero user are filled
// in there. The order starts active and still to be done.
void TdmZlecenie::Nowy()
{
    NaglDokZlecID = 0;
    Data = QDateTime();
    NrZlec = 0;
    MechanikID = 0;
    UserID = 0;
    Aktywny = 1;
    Zrealizowany = 0;
    Wyslano = 0;
    Stan = 0;
    Pozycje.clear();
}

// The left join keeps positions whose article row is missing, and coalesce gives 0 where nothing
// has been issued yet.
QList<TPozZlecenia> TdmZlecenie::CzytajPozycje(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.pozdokzlecid, p.nagldokzlecid, p.poztowid, t.nazwa, p.ilosczadana, "
        "coalesce((select sum(r.ilosc) from pozzlecpozrozch r where r.pozdokzlecid = p.pozdokzlecid), 0) wydano "
        "from pozdokzlec p left join poztow t on t.id = p.poztowid where p.nagldokzlecid = :id order by p.pozdokzlecid"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    QList<TPozZlecenia> l;
    while (q.next())
        l << TPozZlecenia{qint32(q.integer(QStringLiteral("pozdokzlecid"))), qint32(q.integer(QStringLiteral("nagldokzlecid"))),
                          qint32(q.integer(QStringLiteral("poztowid"))), q.text(QStringLiteral("nazwa")),
                          q.currency(QStringLiteral("ilosczadana")), false, q.currency(QStringLiteral("wydano"))};
    return l;
}

bool TdmZlecenie::LoadFromDB(qint32 DokID)
{
    db::SqlQuery q(m_db, QStringLiteral("select * from nagldokzlec where nagldokzlecid = :id"));
    q.bind(QStringLiteral(":id"), DokID);
    q.run();
    // Fields are assigned only after a row is found, so a failed load leaves the previous order in
    // place.
    if (!q.next())
        return false;
    NaglDokZlecID = DokID;
    Data = q.value(QStringLiteral("data")).toDateTime();
    NrZlec = q.integer(QStringLiteral("nrzlec"));
    Zrealizowany = qint32(q.integer(QStringLiteral("zrealizowany")));
    Aktywny = qint32(q.integer(QStringLiteral("aktywny")));
    Stan = qint32(q.integer(QStringLiteral("stan")));
    MechanikID = qint32(q.integer(QStringLiteral("mechanikid")));
    UserID = qint32(q.integer(QStringLiteral("userid")));
    Wyslano = qint32(q.integer(QStringLiteral("wyslano")));
    Pozycje = CzytajPozycje(DokID);
    return true;
}

// Text that is not a whole number returns false without a query. Where several orders carry the
// number, the latest date wins, undated ones come last, and the higher id settles ties.
bool TdmZlecenie::LoadFromDBNr(const QString &ZlecNr)
{
    bool ok = false;
    const qint64 nr = ZlecNr.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    db::SqlQuery q(m_db, QStringLiteral("select nagldokzlecid from nagldokzlec where nrzlec = :nr "
                                        "order by data desc nulls last, nagldokzlecid desc limit 1"));
    q.bind(QStringLiteral(":nr"), nr);
    q.run();
    return q.next() && LoadFromDB(qint32(q.integer(QStringLiteral("nagldokzlecid"))));
}

void TdmZlecenie::Zapisz(qint32 zalogowany)
{
    auto tx = db::Transaction::begin(m_db);
    // Filled only when missing, so saving a loaded order again keeps its date and its user.
    if (!Data.isValid())
        Data = m_zegar.now();
    if (UserID < 1)
        UserID = zalogowany;
    // Both statements return the id, so the code below reads it the same way after an insert or an
    // update.
    db::SqlQuery h(m_db, NaglDokZlecID < 1
        ? QStringLiteral("insert into nagldokzlec (nagldokzlecid, aktywny, nrzlec, data, stan, zrealizowany, "
                         "mechanikid, userid) values (0, :aktywny, :nr, :data, :stan, :zreal, :mech, :user) "
                         "returning nagldokzlecid")
        : QStringLiteral("update nagldokzlec set aktywny = :aktywny, nrzlec = :nr, data = :data, stan = :stan, "
                         "zrealizowany = :zreal, mechanikid = :mech, userid = :user where nagldokzlecid = :id "
                         "returning nagldokzlecid"));
    h.bind(QStringLiteral(":aktywny"), Aktywny)
        .bind(QStringLiteral(":nr"), NrZlec)
        .bind(QStringLiteral(":data"), Data)
        .bind(QStringLiteral(":stan"), Stan)
        .bind(QStringLiteral(":zreal"), Zrealizowany)
        .bind(QStringLiteral(":mech"), MechanikID)
        .bind(QStringLiteral(":user"), UserID);
    // Only the update has an :id placeholder.
    if (NaglDokZlecID >= 1)
        h.bind(QStringLiteral(":id"), NaglDokZlecID);
    h.run();
    // An update that matches no row means the order is gone; throwing here leaves before the
    // commit.
    if (!h.next())
        throw db::DbException(db::DbError{});
    NaglDokZlecID = qint32(h.integer(QStringLiteral("nagldokzlecid")));
    for (TPozZlecenia &p : Pozycje) {
        // A stored position is deleted, while one that never reached the database just needs
        // skipping.
        if (p.Usuniety) {
            if (p.PozDokZlecID > 0) {
                db::SqlQuery d(m_db, QStringLiteral("delete from pozdokzlec where pozdokzlecid = :id"));
                d.bind(QStringLiteral(":id"), p.PozDokZlecID);
                d.run();
            }
            continue;
        }
        // Set here because a new order has its id only once the header has been written.
        p.NaglDokZlecID = NaglDokZlecID;
        // Read again because Wydano dates from loading and more may have been issued since. The
        // larger value is stored: 5 asked for with 8 already issued is saved as 8.
        const Currency wydano = p.PozDokZlecID > 0 ? IleWydano(p.PozDokZlecID) : Currency();
        db::SqlQuery w(m_db, p.PozDokZlecID > 0
            ? QStringLiteral("update pozdokzlec set nagldokzlecid = :nagl, poztowid = :tow, ilosczadana = :ilosc "
                             "where pozdokzlecid = :id returning pozdokzlecid")
            : QStringLiteral("insert into pozdokzlec (pozdokzlecid, nagldokzlecid, poztowid, ilosczadana) "
                             "values (0, :nagl, :tow, :ilosc) returning pozdokzlecid"));
        w.bind(QStringLiteral(":nagl"), NaglDokZlecID)
            .bind(QStringLiteral(":tow"), p.PozTowID)
            .bind(QStringLiteral(":ilosc"), std::max(p.IloscZadana, wydano));
        if (p.PozDokZlecID > 0)
            w.bind(QStringLiteral(":id"), p.PozDokZlecID);
        w.run();
        if (w.next())
            p.PozDokZlecID = qint32(w.integer(QStringLiteral("pozdokzlecid")));
    }
    // Done after the loop, since removing elements inside it would invalidate the iteration.
    Pozycje.removeIf([](const TPozZlecenia &p) { return p.Usuniety; });
    tx.commitOrThrow();
}

// The sum over no rows is null, which coalesce turns into 0 for a position without issues.
Currency TdmZlecenie::IleWydano(qint32 PozDokZlecID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(ilosc), 0) ile from pozzlecpozrozch where pozdokzlecid = :id"));
    q.bind(QStringLiteral(":id"), PozDokZlecID);
    q.run();
    return q.next() ? q.currency(QStringLiteral("ile")) : Currency();
}

// Looks for an active order still to be done with this number in the year of 'rok'; month and day
// are ignored. Returns its id, or 0 when there is none or it belongs to another mechanic.
qint32 TdmZlecenie::JestZlecenie(qint64 nrZlec, qint32 mechanikID, const QDate &rok) const
{
    SaveLog(QStringLiteral("Szukam %1 NA ROK:%2").arg(nrZlec).arg(rok.year()));
    db::SqlQuery q(m_db, QStringLiteral(
        "select nagldokzlecid, mechanikid from nagldokzlec where nrzlec = :nr and data >= :od and data < :do "
        "and aktywny = 1 and zrealizowany = 0 order by data desc, nagldokzlecid desc limit 1"));
    // The upper bound is exclusive: any date in 2024 searches from 1 January 2024 up to midnight
    // opening 1 January 2025.
    q.bind(QStringLiteral(":nr"), nrZlec)
        .bind(QStringLiteral(":od"), QDateTime(QDate(rok.year(), 1, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(rok.year() + 1, 1, 1), QTime(0, 0)));
    q.run();
    qint32 id = 0;
    if (q.next()) {
        const qint32 mech = qint32(q.integer(QStringLiteral("mechanikid")));
        // An order naming no mechanic (0) is open to anyone. The query yields just the newest
        // order, so this test decides on that one alone.
        if (mech == 0 || mech == mechanikID)
            id = qint32(q.integer(QStringLiteral("nagldokzlecid")));
    }
    SaveLog(QStringLiteral("Szukam - NaglDokZlecID: %1").arg(id));
    return id;
}

// Tests the current field values, so a new status must be set before the call. An order that is
// inactive or done cannot clash, and finding the order itself does not count.
bool TdmZlecenie::Koliduje(const QDate &data) const
{
    if (Aktywny != 1 || Zrealizowany != 0)
        return false;
    const qint32 inne = JestZlecenie(NrZlec, MechanikID, data);
    return inne != 0 && inne != NaglDokZlecID;
}

// The quantity left to issue for an article. Minus one means there is no matching order, no such
// position or no positive quantity asked for, whereas 0 means everything has been issued.
Currency TdmZlecenie::IleWydac(qint64 nrZlec, qint32 pozTowID, qint32 mechanikID, const QDate &rok) const
{
    SaveLog(QStringLiteral(" "));
    SaveLog(QStringLiteral("Ile wydac %1 PozTowID: %2").arg(nrZlec).arg(pozTowID));
    const Currency brak = -Currency::fromInt(1);
    const qint32 id = JestZlecenie(nrZlec, mechanikID, rok);
    if (id == 0)
        return brak;
    Currency zadana, wydano, wynik = brak;
    for (const TPozZlecenia &p : CzytajPozycje(id)) {
        SaveLog(QStringLiteral(" - PozTowID %1 %2").arg(p.PozTowID).arg(ilosc(p.IloscZadana)));
        // Positions arrive by id and the loop ends at the first one for the article, so later
        // duplicates are not added in.
        if (p.PozTowID != pozTowID)
            continue;
        SaveLog(QStringLiteral(">> PozDokZlecID: %1").arg(p.PozDokZlecID));
        SaveLog(QStringLiteral(">> IloscZadana: ") + p.IloscZadana.toDecimalString(2));
        zadana = p.IloscZadana;
        // With 10 asked for and 4 issued the result is 6. A zero quantity leaves the result at
        // minus one.
        if (zadana > Currency()) {
            wydano = IleWydano(p.PozDokZlecID);
            wynik = zadana - wydano;
        }
        break;
    }
    SaveLog(QStringLiteral(" "));
    SaveLog(QStringLiteral("Ile wydac %1 NaZleceniu: %2 Wydano: %3").arg(nrZlec).arg(ilosc(zadana), ilosc(wydano)));
    SaveLog(QStringLiteral("Result: ") + ilosc(wynik));
    SaveLog(QStringLiteral(" "));
    return wynik;
}

// Links an issue document's line to an order's position and returns the new row's id. Both sides
// are looked up by article, taking the lowest id when it occurs more than once.
qint32 TdmZlecenie::ZapiszWydanie(qint32 naglDokRozchID, qint32 naglDokZlecID, qint32 pozTowID, Currency iloscWyd)
{
    db::SqlQuery p(m_db, QStringLiteral("select pozdokzlecid id from pozdokzlec where nagldokzlecid = :z "
                                        "and poztowid = :tow order by pozdokzlecid limit 1"));
    p.bind(QStringLiteral(":z"), naglDokZlecID).bind(QStringLiteral(":tow"), pozTowID);
    p.run();
    const qint32 poz = p.next() ? qint32(p.integer(QStringLiteral("id"))) : 0;
    db::SqlQuery l(m_db, QStringLiteral("select p.id, n.data from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
                                        "where p.nagldokrozchid = :d and p.poztowid = :tow order by p.id limit 1"));
    l.bind(QStringLiteral(":d"), naglDokRozchID).bind(QStringLiteral(":tow"), pozTowID);
    l.run();
    qint32 linia = 0;
    QDateTime data;
    if (l.next()) {
        linia = qint32(l.integer(QStringLiteral("id")));
        data = l.value(QStringLiteral("data")).toDateTime();
    }
    SaveLog(QStringLiteral("Zapisuje wydanie  PozDokZlecID: %1 PozDokRozchID: %2 Ilosc: %3")
                .arg(poz).arg(linia).arg(ilosc(iloscWyd)));
    try {
        db::SqlQuery w(m_db, QStringLiteral("insert into pozzlecpozrozch (pozzlecpozrozchid, pozdokzlecid, "
                                            "pozdokrozchid, data, ilosc) values (0, :poz, :linia, :data, :ilosc) "
                                            "returning pozzlecpozrozchid"));
        w.bind(QStringLiteral(":poz"), poz).bind(QStringLiteral(":linia"), linia).bind(QStringLiteral(":ilosc"), iloscWyd);
        // The link carries the issue document's date; without a valid one the column gets an
        // explicit null.
        if (data.isValid())
            w.bind(QStringLiteral(":data"), data);
        else
            w.bindNull(QStringLiteral(":data"), QMetaType(QMetaType::QDateTime));
        w.run();
        // Moves to the returned row, which must happen before its id is read below.
        w.next();
        SaveLog(QStringLiteral("OK"));
        SaveLog(QStringLiteral(" "));
        return qint32(w.integer(QStringLiteral("pozzlecpozrozchid")));
    } catch (const std::exception &e) {
        // Logged and then rethrown, so the caller still learns that the issue was not recorded.
        SaveLog(QStringLiteral("Zapisuje wydanie ERROR/Exception/Błąd ") + QString::fromUtf8(e.what()));
        SaveLog(QStringLiteral(" "));
        throw;
    }
}

// Common path of the four status changes: 'aktywny' picks which field receives 'wartosc'. Returns
// 6 once the update has run and 0 when the order is missing, the question is declined or a clash
// is found. Loading overwrites whatever order this object held.
int TdmZlecenie::zmienStan(qint32 DokID, const Pytanie &pytanie, const QString &nazwa, bool aktywny, qint32 wartosc,
                           QString *blad)
{
    if (!LoadFromDB(DokID))
        return 0;
    const QString pyt = (aktywny && wartosc == 0 ? QStringLiteral("Czy chcesz zmienić stan zlecenia na  ")
                                                 : QStringLiteral("Czy chcesz zmienić stan zlecenia na ")) +
                        QLatin1Char('"') + nazwa + QStringLiteral("\" ?");
    // An empty callback counts as consent.
    if (pytanie && !pytanie(pyt))
        return 0;
    // The old values are kept because the new one is assigned before the check, as Koliduje reads
    // the fields.
    const qint32 aktywnyByl = Aktywny, zrealizowanyByl = Zrealizowany;
    (aktywny ? Aktywny : Zrealizowany) = wartosc;
    // Made active and still to be done: no other such order of the number in its year.
    const bool sprawdz = (aktywny && wartosc == 1 && aktywnyByl != 1) || (!aktywny && wartosc == 0 && zrealizowanyByl != 0);
    // Checked only when the change really opens the order: reactivating one already active skips
    // it. On a clash both fields go back, so the object again matches the database.
    if (sprawdz && Koliduje(Data.date())) {
        Aktywny = aktywnyByl;
        Zrealizowany = zrealizowanyByl;
        if (blad)
            *blad = QStringLiteral("Istnieje już zlecenie o podanym numerze wystawione w podanym roku \"AKTYWNE\" i "
                                   "\"DO REALIZACJI\" ! Nie można zmienić stanu zlecenia !");
        return 0;
    }
    // Writes the two status columns alone; the positions and the rest of the header stay as
    // stored.
    db::SqlQuery q(m_db, QStringLiteral("update nagldokzlec set aktywny = :a, zrealizowany = :z where nagldokzlecid = :id"));
    q.bind(QStringLiteral(":a"), Aktywny).bind(QStringLiteral(":z"), Zrealizowany).bind(QStringLiteral(":id"), DokID);
    q.run();
    return 6;
}

// Deletes nothing: the order becomes inactive and PrzywrocForma can bring it back. Deactivating
// never triggers the clash check, so there is no error text to pass on.
int TdmZlecenie::UsunForma(qint32 DokID, const Pytanie &pytanie)
{
    return zmienStan(DokID, pytanie, QStringLiteral("NIEAKTYWNE"), true, 0, nullptr);
}

// May be refused: if the order is still to be done and another open one has its number in the same
// year, 'blad' receives the reason.
int TdmZlecenie::PrzywrocForma(qint32 DokID, const Pytanie &pytanie, QString *blad)
{
    return zmienStan(DokID, pytanie, QStringLiteral("AKTYWNE"), true, 1, blad);
}

// Closing an order cannot cause a clash, so no error text is needed here either.
int TdmZlecenie::ZrealizowaneForma(qint32 DokID, const Pytanie &pytanie)
{
    return zmienStan(DokID, pytanie, QStringLiteral("ZREALIZOWANE"), false, 1, nullptr);
}

// Reopening runs the clash check unless the order was already to be done; an inactive order passes
// it.
int TdmZlecenie::DoRealizacjiForma(qint32 DokID, const Pytanie &pytanie, QString *blad)
{
    return zmienStan(DokID, pytanie, QStringLiteral("DO REALIZACJI"), false, 0, blad);
}

} // namespace vask::warehouse
