/*
 * Reads the terminal's card batches and cash movements from the database and turns them into lists
 * and printable text. Cash payments and collections share the table tank_moneyarch. A payment
 * finds its workstation through its transaction, while a collection has no transaction and carries
 * the workstation number in money_walutaid, the column that holds the currency in a payment. A
 * collection closes one period and opens the next, so the list of collections, the current
 * cassette state and the check for new payments all depend on the rows ZapiszRaportPobraniaGotowki
 * inserts. The printout texts and the clock are process-wide settings, which other modules
 * install.
 */
#include "devices/forecourt/terminal/tankraporty.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::forecourt {

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Before every date: the start of a terminal that never had a payment.
const QDateTime kNajwczesniej(QDate(1900, 1, 1), QTime(0, 0));

// Multiplies within Currency, so totals of many notes pick up no floating-point error.
Currency razy(Currency wartosc, qint64 ile)
{
    return wartosc.multipliedBy(Currency::fromInt(ile));
}

} // namespace

// One shared object, created at the first call and returned by reference so that the owning module
// can assign its functions.
TTekstyWydrukowTerminala &TekstyWydrukowTerminala()
{
    static TTekstyWydrukowTerminala teksty;
    return teksty;
}

QString DaneAjentaTerminala()
{
    const auto &t = TekstyWydrukowTerminala();
    // Calling an empty std::function throws, so an unset text has to be tested first and prints as
    // nothing.
    return t.DaneAjenta ? t.DaneAjenta() : QString();
}

QString MiastoWystawieniaTerminala()
{
    const auto &t = TekstyWydrukowTerminala();
    return t.MiastoWystawienia ? t.MiastoWystawienia() : QString();
}

namespace {
const Clock *g_zegar = nullptr;
} // namespace

const Clock &ZegarWydrukowTerminala()
{
    return g_zegar ? *g_zegar : systemClock();
}

// The clock is not owned: it must stay alive until it is replaced or reset with null.
void SetZegarWydrukowTerminala(const Clock *clock)
{
    g_zegar = clock;
}

std::optional<QString> NazwaFormyPlatTank(qint64 formPlat)
{
    // The position in the table is the payment form's value, so a new name may only go at the end.
    static const char *const nazwy[] = {"-", "Gotówka", "Karta", "ZapWKasie", "BO", "Bon",
                                        "DKV", "!", "Płatnicza", "UTA", "DKV"};
    // The mask drops the higher bits before the lookup: 130 gives 2, "Karta". 139 gives 11, one
    // past the last name, and so nullopt; -1 becomes 127 and has no name either.
    const qint64 v = formPlat & 127;
    if (v < 0 || v >= qint64(std::size(nazwy)))
        return std::nullopt;
    return S(nazwy[v]);
}

// Pads on the left but never cuts: 5 at width 6 gives "  5,00", while 1234.5 gives the seven
// characters "1234,50". There is no thousands separator.
QString Kwota2(Currency value, int width)
{
    return value.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(width);
}

std::optional<QList<TTankQzxBatch>> WczytajRaportyTerminala(const QSqlDatabase &session, const QDate &od,
                                                           const QDate &do_)
{
    db::SqlQuery q(session, S(
        "select datawykonania, amount, tankqzxbatchid, tid, mid, stanowiskoid, acquierid, batchnumber, batchtime, "
        "batchtranscount from tank_qzxbatch where datawykonania between :od and :do order by datawykonania desc"));
    q.bind(S(":od"), QDateTime(od, QTime(0, 0)));
    // Between includes both ends, so the upper bound is the last millisecond of the day; midnight
    // would lose the reports of the day 'do_' itself.
    q.bind(S(":do"), QDateTime(do_, QTime(23, 59, 59, 999)));
    // Uses exec and its result, where the other readers here use run, so that the caller can tell
    // a failed query (nullopt) from a period without reports (an empty list).
    if (!q.exec())
        return std::nullopt;
    QList<TTankQzxBatch> rows;
    while (q.next()) {
        TTankQzxBatch b;
        b.DATAWYKONANIA = q.dateTime(S("datawykonania"));
        b.AMOUNT = q.currency(S("amount"));
        b.TANKQZXBATCHID = qint32(q.integer(S("tankqzxbatchid")));
        b.TID = q.text(S("tid"));
        b.MID = q.text(S("mid"));
        b.StanowiskoID = qint32(q.integer(S("stanowiskoid")));
        b.ACQUIERID = q.text(S("acquierid"));
        b.BatchNumber = q.text(S("batchnumber"));
        b.BatchTime = q.dateTime(S("batchtime"));
        b.BatchTransCount = q.integer(S("batchtranscount"));
        rows << b;
    }
    return rows;
}

void TTankPozSalda::Otworz(qint32 tankQzxBatchId)
{
    // Cleared before the query, so an error leaves no positions of the previous batch behind.
    m_rows.clear();
    // The char columns cast to text lose their padding, not a leading blank.
    db::SqlQuery q(m_session, S(
        "select trindex, resultcode::text as resultcode, trnumber_ticketnumber, trtype::text as trtype, trdatetime, "
        "cardnumbermasked, cardholderauthmethod::text as cardholderauthmethod, amount, "
        "transstatus::text as transstatus, cardname, authcodesource::text as authcodesource "
        "from tank_qzxbatchpoz where tankqzxbatchid = :id order by trindex"));
    q.bind(S(":id"), tankQzxBatchId);
    q.run();
    while (q.next()) {
        TTankQzxBatchPoz p;
        p.TRINDEX = q.integer(S("trindex"));
        p.RESULTCODE = q.text(S("resultcode"));
        p.TRNUMBER_TICKETNUMBER = q.text(S("trnumber_ticketnumber"));
        p.TRTYPE = q.text(S("trtype"));
        p.TRDATETIME = q.dateTime(S("trdatetime"));
        p.CARDNUMBERMASKED = q.text(S("cardnumbermasked"));
        p.CARDHOLDERAUTHMETHOD = q.text(S("cardholderauthmethod"));
        p.AMOUNT = q.currency(S("amount"));
        p.TRANSSTATUS = q.text(S("transstatus"));
        p.CARDNAME = q.text(S("cardname"));
        p.AuthCodeSource = q.text(S("authcodesource"));
        m_rows << p;
    }
}

// The payments (OPERACJA 5) of the terminal's transactions in a period; -1
// and 0 both count as PLN, so they form one currency.
static const char *const kWplatyTerminala =
    "from tank_moneyarch m join tank_tr t on t.trid = m.tanktrid "
    "where m.operacja = 5 and t.stanowiskoid = :st and m.data between :od and :do ";

// Builds the text in two parts: coins and notes grouped by currency, then the vouchers. Memo
// starts anew at each call, and GetRaport joins what the last call left there.
bool TTankRapMonetnik::OpenRapMonetnika(qint32 StanowiskoID, const QDateTime &DataOD, const QDateTime &DataDO)
{
    Memo.clear();
    Memo << S(" ");
    // The greatest/coalesce pair folds null, -1 and 0 into one currency 0. The rows must come
    // sorted by currency first, because the loop starts a new section whenever the currency
    // changes.
    db::SqlQuery q(m_session, S("select greatest(coalesce(m.money_walutaid, 0), 0) waluta, m.money_typ, "
                                "m.money_wartosc, count(*) ile ") + S(kWplatyTerminala) +
                              S("and m.money_typ in (1, 2) group by 1, 2, 3 order by 1, 2, 3"));
    q.bind(S(":st"), StanowiskoID).bind(S(":od"), DataOD).bind(S(":do"), DataDO);
    q.run();
    std::optional<qint32> waluta;
    Currency razem;
    while (q.next()) {
        const qint32 w = qint32(q.integer(S("waluta")));
        // An empty optional differs from every number, so the first row always opens a section;
        // the inner test keeps a total from being printed before it.
        if (waluta != w) {
            if (waluta)
                Memo << S("Razem: ") + Kwota2(razem, 6) + S(" ");
            waluta = w;
            razem = {};
            Memo << S(" ") << S("Banknoty: ") + GetWalutaSkrot(w);
        }
        const Currency nominal = q.currency(S("money_wartosc"));
        const qint64 ile = q.integer(S("ile"));
        const Currency wartosc = razy(nominal, ile);
        razem += wartosc;
        // Two notes of 10 and one of 50 give " 2 szt *  10,00 =  20,00" and " 1 szt *  50,00 =
        // 50,00", and the section closes with 70,00.
        Memo << QString::asprintf("%2lld", ile) + S(" szt * ") + Kwota2(nominal, 6) + S(" = ") + Kwota2(wartosc, 6);
    }
    // The last currency has no following row to close it, so its total is written here; without
    // any payment nothing is.
    if (waluta)
        Memo << S("Razem: ") + Kwota2(razem, 6) + S(" ");

    db::SqlQuery b(m_session, S("select m.money_wartosc, count(*) ile ") + S(kWplatyTerminala) +
                              S("and m.money_typ = 3 group by 1 order by 1"));
    b.bind(S(":st"), StanowiskoID).bind(S(":od"), DataOD).bind(S(":do"), DataDO);
    b.run();
    // Collected apart from Memo because the sum that decides whether the section is printed is
    // known only after the loop.
    QStringList bony{S("Bony")};
    Currency razemBony;
    while (b.next()) {
        const Currency nominal = b.currency(S("money_wartosc"));
        const qint64 ile = b.integer(S("ile"));
        const Currency wartosc = razy(nominal, ile);
        razemBony += wartosc;
        bony << QString::asprintf("%2lld", ile) + S(" szt * ") + Kwota2(nominal, 6) + S(" = ") + Kwota2(wartosc, 6);
    }
    // Used vouchers come from their own table, by date and workstation of use, so this amount is
    // independent of the vouchers paid in during the period.
    db::SqlQuery u(m_session, S("select coalesce(sum(kwota_uzyta), 0) uzyte from vxlbony where status = 2 "
                                "and uzytywstanowiskoid = :st and datauzycia between :od and :do"));
    u.bind(S(":st"), StanowiskoID).bind(S(":od"), DataOD).bind(S(":do"), DataDO);
    u.run();
    const Currency uzyte = u.next() ? u.currency(S("uzyte")) : Currency();
    bony << S("Razem: ") + Kwota2(razemBony, 6) << S("Wykorzystano: ") + Kwota2(uzyte, 6);
    // The whole voucher section, including the used amount, depends on vouchers having been paid
    // in.
    if (razemBony != Currency())
        Memo << S(" ") << bony;
    return true;
}

// Vouchers (type 3) are left out. Without payments the result is an empty string, which
// AktualnyStanKasetek relies on. 70 PLN and 20 in a second currency give two amounts, each padded
// to eight characters.
QString TTankRapMonetnik::GetSumaWalut(qint32 StanowiskoID, const QDateTime &DataOD, const QDateTime &DataDO)
{
    db::SqlQuery q(m_session, S("select greatest(coalesce(m.money_walutaid, 0), 0) waluta, sum(m.money_wartosc) suma ") +
                              S(kWplatyTerminala) + S("and m.money_typ in (1, 2) group by 1 order by 1"));
    q.bind(S(":st"), StanowiskoID).bind(S(":od"), DataOD).bind(S(":do"), DataDO);
    q.run();
    QStringList sumy;
    while (q.next())
        sumy << Kwota2(q.currency(S("suma")), 8) + S(" ") + GetWalutaSkrot(qint32(q.integer(S("waluta"))));
    return sumy.join(S(" , "));
}

QString TTankRapMonetnik::GetWalutaSkrot(qint32 WalutaID)
{
    // The same folding as in the queries: 0 and below never reach the table waluta.
    if (WalutaID <= 0)
        return S("PLN");
    db::SqlQuery q(m_session, S("select skrot from waluta where walutaid = :id"));
    q.bind(S(":id"), WalutaID);
    q.run();
    // An identifier missing from the table gives an empty text, so the amount is then printed
    // without a currency.
    return q.next() ? q.text(S("skrot")).trimmed() : QString();
}

QList<TPobranieGotowki> TTankRapMonetnik::ListaPobran(qint32 StanowiskoID, const QDateTime &DataOD,
                                                      const QDateTime &DataDO)
{
    // The start of each period is looked up without regard to :od, so the oldest collection listed
    // still begins at the one before it. Only when there is no earlier collection does coalesce
    // take the terminal's first payment. In these rows m.money_walutaid is the workstation, which
    // is why it is compared with t.stanowiskoid.
    db::SqlQuery q(m_session, S(
        "select m.moneyarchid, m.data, coalesce("
        " (select max(p.data) from tank_moneyarch p where p.operacja = 7 and p.money_walutaid = m.money_walutaid "
        "  and p.data < m.data),"
        " (select min(w.data) from tank_moneyarch w join tank_tr t on t.trid = w.tanktrid "
        "  where w.operacja = 5 and t.stanowiskoid = m.money_walutaid)) dataod "
        "from tank_moneyarch m where m.operacja = 7 and m.money_walutaid = :st and m.data between :od and :do "
        "order by m.data desc, m.moneyarchid desc"));
    q.bind(S(":st"), StanowiskoID).bind(S(":od"), DataOD).bind(S(":do"), DataDO);
    q.run();
    QList<TPobranieGotowki> rows;
    while (q.next()) {
        TPobranieGotowki p;
        p.MONEYARCHID = qint32(q.integer(S("moneyarchid")));
        p.DATADO = q.dateTime(S("data"));
        p.DATAOD = q.isNull(S("dataod")) ? QDateTime() : q.dateTime(S("dataod"));
        rows << p;
    }
    // Runs one more query per collection, after the list has been read completely. A collection
    // without a start keeps an empty Zawartosc.
    for (TPobranieGotowki &p : rows)
        if (p.DATAOD.isValid())
            p.Zawartosc = GetSumaWalut(StanowiskoID, p.DATAOD, p.DATADO);
    return rows;
}

QString TTankRapMonetnik::AktualnyStanKasetek(qint32 StanowiskoID, const QDateTime &teraz)
{
    db::SqlQuery q(m_session, S("select max(data) ostatni from tank_moneyarch where operacja = 7 and money_walutaid = :st"));
    q.bind(S(":st"), StanowiskoID);
    q.run();
    QDateTime od = teraz.addMonths(-12);
    // max without group by returns a row even when nothing matches, with a null value. A terminal
    // never collected from therefore counts from 1900, which takes in all its payments up to
    // 'teraz'.
    if (q.next())
        od = q.isNull(S("ostatni")) ? kNajwczesniej : q.dateTime(S("ostatni"));
    const QString suma = GetSumaWalut(StanowiskoID, od, teraz);
    return S(" Aktualny stan kasetek : ") + (suma.isEmpty() ? S(" 0.00") : suma);
}

QList<TOstatniaOperacja> OstatnieOperacje(const QSqlDatabase &session, qint32 stanowiskoID,
                                          std::optional<int> operacja)
{
    // The left join keeps the collections: they are stored with tanktrid 0, and an inner join
    // would drop them for want of a transaction. For them coalesce falls through to
    // money_walutaid.
    QString sql = S("select max(m.data) lastdata, m.operacja from tank_moneyarch m "
                    "left join tank_tr t on t.trid = m.tanktrid "
                    "where coalesce(t.stanowiskoid, m.money_walutaid) = :stid ");
    if (operacja)
        sql += S("and m.operacja = :operacja ");
    sql += S("group by m.operacja order by lastdata desc");
    db::SqlQuery q(session, sql);
    q.bind(S(":stid"), stanowiskoID);
    // Must follow the same condition as the text above, as the placeholder exists only when the
    // filter was added.
    if (operacja)
        q.bind(S(":operacja"), *operacja);
    q.run();
    QList<TOstatniaOperacja> rows;
    while (q.next())
        rows << TOstatniaOperacja{int(q.integer(S("operacja"))), q.dateTime(S("lastdata"))};
    return rows;
}

qint32 ZapiszRaportPobraniaGotowki(const QSqlDatabase &session, qint32 stanowiskoID, const Clock &clock)
{
    // Nothing is written without a valid workstation, since the row could not be assigned to a
    // terminal later.
    if (stanowiskoID < 1)
        return 0;
    // Operation 7 with type and value 0: the row marks a moment and holds no amount. The
    // workstation goes into money_walutaid, where ListaPobran and AktualnyStanKasetek look for it.
    // The result is the identifier the database reports back, not the 0 passed in.
    db::SqlQuery q(session, S(
        "insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, money_walutaid) "
        "values (0, :data, 0, 7, 0, 0, :st) returning moneyarchid"));
    q.bind(S(":data"), clock.now()).bind(S(":st"), stanowiskoID);
    q.run();
    return q.next() ? qint32(q.integer(S("moneyarchid"))) : 0;
}

bool BrakWplatyOdOstatniegoRaportu(const QSqlDatabase &session, qint32 stanowiskoID)
{
    // The list is sorted newest first, so the first payment or collection met decides and other
    // operations are passed over. With the order 9, 5, 7 the payment comes first and the answer is
    // false.
    for (const TOstatniaOperacja &o : OstatnieOperacje(session, stanowiskoID)) {
        if (o.Operacja == kOperacjaWrzutka)
            return false;
        if (o.Operacja == kOperacjaRaport)
            return true;
    }
    // A terminal with neither a payment nor a collection also gets false, so it does not count as
    // already collected.
    return false;
}

} // namespace vask::forecourt
