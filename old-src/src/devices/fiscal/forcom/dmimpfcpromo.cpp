/*
 * Imports promotions from a ForCom XML document into promo and its row tables, in a basic and an
 * extended vocabulary. ImportPromoXml parses the document, finds the starting element and hands it
 * to Zapisz of the chosen class, which saves the promotions one by one, each in its own
 * transaction. AddPromo or UpdatePromo stores the head row first and leaves its id in m_promoId,
 * which the item methods then rely on. Product and group ids are looked up by code and remembered,
 * misses included. Errors travel as exceptions up to Zapisz, which turns them into ErrorList
 * entries.
 */
#include "devices/fiscal/forcom/dmimpfcpromo.h"

#include "core/log/displog.h"
#include "db/session/mainodac.h"
#include "db/sql/transaction.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace vask::devices {

namespace {

const QString kEntities = QStringLiteral("Entities");
const QString kLoyaltyPromo = QStringLiteral("LoyaltyPromo");

// The text is carried as UTF-8, which what() decodes again, so Polish letters survive the trip
// through std::exception.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString what(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// A number of the basic vocabulary: a point-decimal text, empty counts 0.
Currency basicNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Currency();
    // The pattern is tested before the conversion, so "12.5" and "5." go on, while "12,5", ".5",
    // "+5" and more than 14 digits before the point fail the promotion.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,14}(\\.[0-9]*)?$"));
    const std::optional<Currency> c = re.match(t).hasMatch() ? Currency::fromDecimalString(t) : std::nullopt;
    if (!c)
        fail(QStringLiteral("'%1' nie jest poprawną liczbą").arg(t.left(40)));
    return *c;
}

// A number of the extended reader: a point or a comma; 0 when the field is
// empty or missing. Anything else that is no number fails the promotion.
Currency extendedNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return Currency();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    std::optional<Currency> v;
    try {
        // A conversion can fail by exception or by an empty result. Both end in the same kind of
        // message, which quotes the text as it stood in the document, before the comma was
        // replaced.
        v = Currency::fromDecimalString(t);
    } catch (const std::exception &e) {
        throw std::runtime_error(QStringLiteral("Nieprawidłowa liczba \"%1\": %2")
                                     .arg(text, QString::fromUtf8(e.what())).toStdString());
    }
    if (!v)
        throw std::runtime_error(QStringLiteral("Nieprawidłowa liczba \"%1\"").arg(text).toStdString());
    return *v;
}

// Unlike extendedNumber this does not fail: an empty text, "abc" or "1.5" gives 0.
qint32 extendedWhole(const QString &text)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// For identifiers, where a silent 0 would address another row. The second argument names the field
// in the message.
qint32 wholeOrFail(const QString &text, const QString &what)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    if (!ok)
        fail(QStringLiteral("'%1' nie jest poprawnym numerem (%2)").arg(text.left(40), what));
    return v;
}

// Goes through the text without decimals; a value beyond the 32-bit range gives 0.
qint32 roundedWhole(const Currency &c)
{
    bool ok = false;
    const qint32 v = c.toDecimalString(0).toInt(&ok);
    return ok ? v : 0;
}

// Each item along 'path' and its following siblings of the same name.
void forEachItem(const TPromoNode &base, QStringView path, const std::function<void(const TPromoNode &)> &fn)
{
    // With no element at the path the loop body does not run, so fn is not called. Otherwise only
    // siblings under the same parent are visited, and those with another name are passed over.
    const TPromoNode *first = base.path(path);
    for (const TPromoNode *n = first; n; n = n->nextSibling())
        if (n->name == first->name)
            fn(*n);
}

// The text "null", in upper or lower case, counts as an absent value just like an empty one.
bool meaningful(const QString &s)
{
    return !s.isEmpty() && s.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

// The comparison is exact, case included. 0 means unknown, so no table may use it as a code: a
// profit with an unknown profit or discount type is skipped, while a condition is stored with type
// 0.
int code(const QString &text, std::initializer_list<std::pair<const char *, int>> table)
{
    for (const auto &[name, value] : table)
        if (text == QLatin1String(name))
            return value;
    return 0;
}

} // namespace

// A type of its own lets the basic import catch a missing product and drop one row, while other
// errors go on to fail the whole promotion.
EForComTransferProductNotFound::EForComTransferProductNotFound(const QString &id)
    : std::runtime_error((QStringLiteral("Brak produktu ") + id).toStdString())
{
}

EForComTransferGroupNotFound::EForComTransferGroupNotFound(const QString &index)
    : std::runtime_error((QStringLiteral("Brak grupy towarowej ") + index).toStdString())
{
}

// Reads the date from three child values, trying the lower-case name first and then the
// capitalised one. A missing element, an empty or non-numeric part, or an impossible day such as
// 31 February fails the promotion.
QDate PromoDate(const TPromoNode *element)
{
    if (!element)
        fail(QStringLiteral("Brak daty"));
    const auto part = [element](const char *lower, const char *upper) {
        QString s = element->value(QString::fromLatin1(lower));
        if (s.isEmpty())
            s = element->value(QString::fromLatin1(upper));
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        if (!ok)
            fail(QStringLiteral("Niepoprawna data: %1").arg(s.left(20)));
        return v;
    };
    const QDate d(part("year", "Year"), part("month", "Month"), part("day", "Day"));
    if (!d.isValid())
        fail(QStringLiteral("Niepoprawna data"));
    return d;
}

QTime PromoTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() > 3)
        fail(QStringLiteral("Niepoprawny czas: %1").arg(t.left(20)));
    // Parts not given stay 0. "08:15:30" gives 08:15:30, "08:30" gives 08:00:30 and "45" alone
    // gives 00:00:45. An empty part, as in "8:", fails as no number.
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            fail(QStringLiteral("Niepoprawny czas: %1").arg(t.left(20)));
    }
    // The last part is the seconds; the first, when there are more, the hours.
    const int h = parts.size() >= 2 ? v[0] : 0;
    const int m = parts.size() == 3 ? v[1] : 0;
    const int s = v[parts.size() - 1];
    const QTime time(h, m, s);
    // Range errors such as hour 24 or second 60 are caught here, since each part was only checked
    // to be a whole number.
    if (!time.isValid())
        fail(QStringLiteral("Niepoprawny czas: %1").arg(t.left(20)));
    return time;
}

// Seconds from midnight: 30600 gives 08:30:00. A text that is no whole number counts as midnight,
// but a number outside the day is an error.
QTime PromoSecondsTime(const QString &text)
{
    bool ok = false;
    const qint64 s = text.trimmed().toLongLong(&ok);
    if (!ok || s == 0)
        return QTime(0, 0);
    // The last accepted value is 86399, 23:59:59. Without the limit addSecs would wrap round, and
    // 86400 would quietly become 00:00.
    if (s < 0 || s >= 86400)
        fail(QStringLiteral("Niepoprawny czas: %1 s").arg(s));
    return QTime(0, 0).addSecs(int(s));
}

// The code goes to promopos.conditiontype. The ranges of the four vocabularies do not overlap:
// conditions 1 to 7, profits 11 to 15, discounts 20 and 21, accomplishments 30 to 32.
int PromoConditionTypeCode(const QString &text)
{
    return code(text, {{"ProductFromGroupPurchase", 1}, {"ProductPurchase", 2}, {"PaymentUsage", 3},
                       {"LoyaltyCardUsage", 4}, {"TicketUsage", 5}, {"ReceiptValue", 6}, {"VisitFrequency", 7}});
}

int PromoProfitTypeCode(const QString &text)
{
    return code(text, {{"DiscountForSoldArticle", 11}, {"SpecialSellPrice", 12}, {"Gift", 13},
                       {"DiscountForReceipt", 14}, {"WelcomeBonus", 15}});
}

int PromoDiscountTypeCode(const QString &text)
{
    return code(text, {{"Value", 20}, {"Percentage", 21}});
}

int PromoAccomplishmentTypeCode(const QString &text)
{
    return code(text, {{"Immediate", 30}, {"LoyaltyCard", 31}, {"Ticket", 32}});
}

// --- the basic import -------------------------------------------------------

TdmFCIPromo::TdmFCIPromo() : m_v(PromoVocabulary()), m_db(db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())
{
}

TdmFCIPromo::~TdmFCIPromo() = default;

// Must come before Zapisz when another session is wanted. The remembered product and group ids
// were read on the earlier session and may mean other rows in the new one, so they are dropped
// along with m_sql.
void TdmFCIPromo::SetOraSession(const QSqlDatabase &session)
{
    m_db = session;
    m_sql.clear();
    m_products.clear();
    m_groups.clear();
}

// Without an ErrorList the message is lost, and the import still goes on.
void TdmFCIPromo::AddError(const QString &nr, const QString &text)
{
    if (ErrorList)
        ErrorList->append(QStringLiteral("Promocja ID ") + nr + QStringLiteral(" Błąd ") + text);
}

// Has three outcomes: an id, 0 for the code "NULL" in any case, meaning a row without a product,
// and no value for an unknown code. A miss is remembered too, so an unknown code is asked for
// once. Of several products with one code the lowest id wins.
std::optional<qint32> TdmFCIPromo::findProduct(const QString &code)
{
    if (code.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return 0;
    const auto known = m_products.constFind(code);
    if (known != m_products.cend())
        return *known;
    db::SqlQuery &q = query(QStringLiteral("select id from poztow where kod = :kod order by id limit 1"));
    q.bind(QStringLiteral(":kod"), code);
    q.run();
    const std::optional<qint32> id = q.next() ? std::optional<qint32>(qint32(q.integer(0))) : std::nullopt;
    m_products.insert(code, id);
    return id;
}

// Fills m_products with one query for a whole promotion, so the later findProduct calls need not
// ask for each code. The codes findProduct answers by itself, those already known and repeats are
// left out.
void TdmFCIPromo::prefetchProducts(const QStringList &codes)
{
    QStringList wanted;
    for (const QString &c : codes)
        if (!c.isEmpty() && c.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0 && !m_products.contains(c)
            && !wanted.contains(c))
            wanted.append(c);
    if (wanted.isEmpty())
        return;
    // distinct on with this ordering keeps the lowest id of each code, the same choice findProduct
    // makes.
    db::SqlQuery &q = query(QStringLiteral(
        "select distinct on (kod) kod, id from poztow where kod = any(:kody::text[]) order by kod, id"));
    q.bindArray(QStringLiteral(":kody"), wanted);
    q.run();
    // All wanted codes are first marked as missing, then the found ones overwrite the mark. What
    // stays is a remembered miss. The reverse order would erase the ids.
    for (const QString &c : wanted)
        m_products.insert(c, std::nullopt);
    while (q.next())
        m_products.insert(q.text(0), qint32(q.integer(1)));
}

// Works like findProduct with the group's nr, but has no special case for "NULL".
std::optional<qint32> TdmFCIPromo::findGroup(const QString &index)
{
    const auto known = m_groups.constFind(index);
    if (known != m_groups.cend())
        return *known;
    db::SqlQuery &q = query(QStringLiteral("select id from grupypoztow where nr = :nr order by id limit 1"));
    q.bind(QStringLiteral(":nr"), index);
    q.run();
    const std::optional<qint32> id = q.next() ? std::optional<qint32>(qint32(q.integer(0))) : std::nullopt;
    m_groups.insert(index, id);
    return id;
}

// Turns a miss into an exception. A result of 0 is no error: it stands for the code "NULL", and
// the callers decide whether to keep it.
qint32 TdmFCIPromo::ProductId(const QString &code)
{
    const std::optional<qint32> id = findProduct(code);
    if (!id)
        throw EForComTransferProductNotFound(code);
    return *id;
}

qint32 TdmFCIPromo::GroupId(const QString &index)
{
    const std::optional<qint32> id = findGroup(index);
    if (!id)
        throw EForComTransferGroupNotFound(index);
    return *id;
}

namespace {

int promoType(const TPromoNode &promo, const TPromoVocabulary &v)
{
    bool ok = false;
    const int type = promo.value(v.Type).trimmed().toInt(&ok);
    if (!ok)
        fail(QStringLiteral("Niepoprawny typ promocji: %1").arg(promo.value(v.Type).left(20)));
    return type;
}

} // namespace

// Decides whether a promotion not yet stored may be added. Type 5 needs at least one known group,
// type 4 at least one known product, type 3 is accepted without looking at its ranges, and other
// types are refused. Promotions already stored do not pass through here.
bool TdmFCIPromo::IsPromoValid(const TPromoNode &promo)
{
    bool valid = false;
    switch (promoType(promo, m_v)) {
    case 5:
        forEachItem(promo, m_v.GroupItems, [&](const TPromoNode &item) {
            // forEachItem cannot be stopped early, so the flag is tested first to spare further
            // lookups after the first hit.
            if (!valid && findGroup(item.value(m_v.GroupIndex)))
                valid = true;
        });
        return valid;
    case 4:
        forEachItem(promo, m_v.ProductItems, [&](const TPromoNode &item) {
            const QString code = item.value(m_v.ProductId);
            // "NULL" must be excluded by hand: findProduct answers 0 for it, and an optional
            // holding 0 still tests as true.
            if (!valid && code.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0 && findProduct(code))
                valid = true;
        });
        return valid;
    case 3:
        return true;
    default:
        return false;
    }
}

// Looks each promotion up by nr: a stored one is updated, a new one is added if valid, and a new
// one that is not valid is left out without a message. The try block lies inside the loop, so a
// failed promotion is reported and the next one is still imported.
void TdmFCIPromo::Zapisz()
{
    if (!Node)
        return;
    for (const TPromoNode *p = Node->child(m_v.Promo); p; p = p->nextSibling()) {
        if (p->name != m_v.Promo)
            continue;
        const QString nr = p->value(m_v.PromoId);
        try {
            QStringList codes;
            forEachItem(*p, m_v.ProductItems, [&](const TPromoNode &item) { codes.append(item.value(m_v.ProductId)); });
            prefetchProducts(codes);
            // When several rows share a nr, the one with the lowest promoid is updated.
            db::SqlQuery &q = query(QStringLiteral("select promoid, type from promo where nr = :nr order by promoid limit 1"));
            q.bind(QStringLiteral(":nr"), nr);
            q.run();
            if (q.next()) {
                const qint32 id = qint32(q.integer(0));
                const int type = int(q.integer(1));
                // The stored type is passed on because UpdatePromo does not read the type in the
                // document.
                UpdatePromo(*p, id, type);
            } else if (IsPromoValid(*p)) {
                AddPromo(*p);
            }
        } catch (const std::exception &e) {
            AddError(nr, what(e));
        }
    }
}

void TdmFCIPromo::AddPromo(const TPromoNode &promo)
{
    // Its own transaction, or a savepoint of the caller's: a rollback takes back this promotion alone.
    auto tx = db::Transaction::begin(m_db);
    // The type, dates and Items are read before the insert, so bad input in them fails before
    // anything is written.
    const int type = promoType(promo, m_v);
    const QDateTime start(PromoDate(promo.child(m_v.DateBegin)), PromoTime(promo.value(m_v.TimeBegin)));
    const QDateTime end(PromoDate(promo.child(m_v.DateEnd)), PromoTime(promo.value(m_v.TimeEnd)));
    const TPromoNode *items = promo.child(m_v.Items);
    if (!items)
        fail(QStringLiteral("Brak elementu ") + m_v.Items);
    db::SqlQuery &q = query(QStringLiteral(
        "insert into promo (promoid, aktywny, startdate, enddate, type, nr, name, minval)"
        " values (0, :aktywny, :start, :end, :type, :nr, :name, :minval) returning promoid"));
    // The sense is reversed: status "0" stores aktywny 1, while any other text, a missing status
    // included, stores 0.
    q.bind(QStringLiteral(":aktywny"), promo.value(m_v.Status) == QLatin1String("0") ? 1 : 0)
        .bind(QStringLiteral(":start"), start)
        .bind(QStringLiteral(":end"), end)
        .bind(QStringLiteral(":type"), type)
        .bind(QStringLiteral(":nr"), promo.value(m_v.PromoId))
        .bind(QStringLiteral(":name"), promo.value(m_v.Desc))
        .bind(QStringLiteral(":minval"), basicNumber(promo.value(m_v.MinValue)));
    q.run();
    if (!q.next())
        fail(QStringLiteral("Nie zapisano promocji"));
    // The id comes from the returning clause and not from the 0 sent in the insert. The item
    // methods called below write their rows under it.
    m_promoId = qint32(q.integer(0));
    for (const auto &item : items->children) {
        if (type == 4)
            AddProductItem(*item);
        else if (type == 5)
            AddGroupItem(*item);
        else if (type == 3)
            AddRangeItem(*item);
    }
    // An exception before this point leaves the head and its rows uncommitted together, so no
    // promotion stays half written.
    tx.commitOrThrow();
}

namespace {

void insertPosition(db::SqlQuery &q, qint32 promoId, qint32 productId, const QString &ean, Currency ilosc,
                    Currency promoval)
{
    q.bind(QStringLiteral(":promoid"), promoId)
        .bind(QStringLiteral(":productid"), productId)
        .bind(QStringLiteral(":ilosc"), ilosc)
        .bind(QStringLiteral(":promoval"), promoval)
        .bind(QStringLiteral(":ean"), ean);
    q.run();
}

// Serves products and groups alike: for a type 5 promotion productid holds the id of a group, and
// ilosc holds the item's MinValue.
const QString kInsertPosition = QStringLiteral(
    "insert into promopos (promoposid, promoid, productid, ilosc, promoval, ean)"
    " values (0, :promoid, :productid, :ilosc, :promoval, :ean)");

const QString kInsertRange = QStringLiteral(
    "insert into promorange (promorangeid, promoid, minval, perc, round, correction)"
    " values (0, :promoid, :minval, :perc, :round, :correction)");

} // namespace

// An unknown product costs its own row and the rest of the promotion is kept. The code "NULL" is
// not unknown: it is stored with productid 0.
void TdmFCIPromo::AddProductItem(const TPromoNode &item)
{
    qint32 productId = 0;
    try {
        productId = ProductId(item.value(m_v.ProductId));
    } catch (const EForComTransferProductNotFound &) {
        return; // only this row goes
    }
    insertPosition(query(kInsertPosition), m_promoId, productId, item.value(m_v.Plu),
                   basicNumber(item.value(m_v.Quantity)), basicNumber(item.value(m_v.PromoValue)));
}

// The exception for an unknown group is not caught here, so it leaves AddPromo before the commit
// and the new promotion fails as a whole. syncGroups, used for updates, skips such a row instead.
void TdmFCIPromo::AddGroupItem(const TPromoNode &item)
{
    const qint32 groupId = GroupId(item.value(m_v.GroupIndex));
    insertPosition(query(kInsertPosition), m_promoId, groupId, QString(), basicNumber(item.value(m_v.MinValue)),
                   basicNumber(item.value(m_v.PromoValue)));
}

void TdmFCIPromo::AddRangeItem(const TPromoNode &item)
{
    db::SqlQuery &q = query(kInsertRange);
    q.bind(QStringLiteral(":promoid"), m_promoId)
        .bind(QStringLiteral(":minval"), basicNumber(item.value(m_v.MinValue)))
        .bind(QStringLiteral(":perc"), basicNumber(item.value(m_v.Percent)))
        .bind(QStringLiteral(":round"), basicNumber(item.value(m_v.RoundOff)))
        .bind(QStringLiteral(":correction"), basicNumber(item.value(m_v.Correction)));
    q.run();
}

// The basic import writes no profits; the extended one has its own version.
void TdmFCIPromo::AddProfitItem(const TPromoNode &) {}

// Changes only what the document brings: the stored values are read first and each element found
// replaces its own. The type and nr are not changed. Then the rows are brought in line according
// to the stored type.
void TdmFCIPromo::UpdatePromo(const TPromoNode &promo, qint32 promoId, int storedType)
{
    // Its own transaction, or a savepoint of the caller's: a rollback takes back this promotion alone.
    auto tx = db::Transaction::begin(m_db);
    // The row stays locked until the transaction ends, so another session cannot change it between
    // this read and the update built on it.
    db::SqlQuery &r = query(QStringLiteral(
        "select startdate, enddate, aktywny, name, minval from promo where promoid = :id for update"));
    r.bind(QStringLiteral(":id"), promoId);
    r.run();
    if (!r.next())
        fail(QStringLiteral("Brak promocji"));
    QDateTime start = r.dateTime(0);
    QDateTime end = r.dateTime(1);
    int aktywny = int(r.integer(2));
    QString name = r.text(3);
    Currency minval = r.currency(4);
    // Date and time arrive in separate elements, in any order or one without the other, so each
    // replaces its own half. With 1 March 08:00 stored, a new date of 5 March alone gives 5 March
    // 08:00. If no valid value is stored, the other half is midnight or 30 December 1899.
    const auto withDate = [](QDateTime at, const QDate &d) { return QDateTime(d, at.isValid() ? at.time() : QTime(0, 0)); };
    const auto withTime = [](QDateTime at, const QTime &t) { return QDateTime(at.isValid() ? at.date() : QDate(1899, 12, 30), t); };
    for (const auto &c : promo.children) {
        if (c->name == m_v.DateBegin)
            start = withDate(start, PromoDate(c.get()));
        else if (c->name == m_v.DateEnd)
            end = withDate(end, PromoDate(c.get()));
        else if (c->name == m_v.TimeBegin)
            start = withTime(start, PromoTime(c->text));
        else if (c->name == m_v.TimeEnd)
            end = withTime(end, PromoTime(c->text));
        else if (c->name == m_v.Status)
            aktywny = c->text == QLatin1String("0") ? 1 : 0;
        else if (c->name == m_v.Desc)
            name = c->text;
        else if (c->name == m_v.MinValue)
            minval = basicNumber(c->text);
    }
    db::SqlQuery &u = query(QStringLiteral(
        "update promo set startdate = :start, enddate = :end, aktywny = :aktywny, name = :name, minval = :minval"
        " where promoid = :id"));
    u.bind(QStringLiteral(":start"), start)
        .bind(QStringLiteral(":end"), end)
        .bind(QStringLiteral(":aktywny"), aktywny)
        .bind(QStringLiteral(":name"), name)
        .bind(QStringLiteral(":minval"), minval)
        .bind(QStringLiteral(":id"), promoId);
    u.run();
    // Must be set before the rows are synchronised, since syncRows and the functions passed to it
    // work on m_promoId.
    m_promoId = promoId;
    if (storedType == 4)
        syncProducts(promo);
    else if (storedType == 5)
        syncGroups(promo);
    else if (storedType == 3)
        syncRanges(promo);
    tx.commitOrThrow();
}

// Makes the stored rows match the document. write updates or inserts one item and returns its key,
// or no value for an item to be passed over; rows whose key was not returned are then deleted.
// With products 10, 11 and 12 stored and 11 and 13 in the document, 11 is updated, 13 inserted,
// and 10 and 12 removed.
template <class Key>
void TdmFCIPromo::syncRows(const TPromoNode &promo, QStringView items, const QString &deleteSql,
                           const std::function<std::optional<Key>(const TPromoNode &)> &write)
{
    QList<Key> keys;
    forEachItem(promo, items, [&](const TPromoNode &item) {
        if (const std::optional<Key> key = write(item))
            keys.append(*key);
    });
    // No usable item means the promotion itself goes, head included. The case needs its own
    // branch: "<> all" over an empty array is true for every row, so the delete below would leave
    // a head without rows.
    if (keys.isEmpty()) {
        deletePromo(m_promoId);
        return;
    }
    db::SqlQuery &d = query(deleteSql);
    d.bind(QStringLiteral(":promoid"), m_promoId).bindArray(QStringLiteral(":keys"), keys);
    d.run();
}

// The key is the product id. An unknown product returns no key, so it protects no row from the
// delete; the code "NULL" returns 0 and is kept as a row.
void TdmFCIPromo::syncProducts(const TPromoNode &promo)
{
    syncRows<qint32>(promo, m_v.ProductItems,
                     QStringLiteral("delete from promopos where promoid = :promoid and productid <> all(:keys::integer[])"),
                     [this](const TPromoNode &item) -> std::optional<qint32> {
        qint32 productId = 0;
        try {
            productId = ProductId(item.value(m_v.ProductId));
        } catch (const EForComTransferProductNotFound &) {
            return std::nullopt;
        }
        const QString ean = item.value(m_v.Plu);
        const Currency ilosc = basicNumber(item.value(m_v.Quantity));
        const Currency promoval = basicNumber(item.value(m_v.PromoValue));
        db::SqlQuery &u = query(QStringLiteral(
            "update promopos set ean = :ean, ilosc = :ilosc, promoval = :promoval"
            " where promoid = :promoid and productid = :productid"));
        u.bind(QStringLiteral(":ean"), ean)
            .bind(QStringLiteral(":ilosc"), ilosc)
            .bind(QStringLiteral(":promoval"), promoval)
            .bind(QStringLiteral(":promoid"), m_promoId)
            .bind(QStringLiteral(":productid"), productId);
        u.run();
        // No row matched, so the product is new to this promotion. A product listed twice is
        // inserted by the first item and overwritten by the second.
        if (u.numRowsAffected() == 0)
            insertPosition(query(kInsertPosition), m_promoId, productId, ean, ilosc, promoval);
        return productId;
    });
}

// Like syncProducts with group ids in productid, but the update leaves ean alone, because a group
// item brings none.
void TdmFCIPromo::syncGroups(const TPromoNode &promo)
{
    syncRows<qint32>(promo, m_v.GroupItems,
                     QStringLiteral("delete from promopos where promoid = :promoid and productid <> all(:keys::integer[])"),
                     [this](const TPromoNode &item) -> std::optional<qint32> {
        qint32 groupId = 0;
        try {
            groupId = GroupId(item.value(m_v.GroupIndex));
        } catch (const EForComTransferGroupNotFound &) {
            return std::nullopt;
        }
        const Currency ilosc = basicNumber(item.value(m_v.MinValue));
        const Currency promoval = basicNumber(item.value(m_v.PromoValue));
        db::SqlQuery &u = query(QStringLiteral(
            "update promopos set ilosc = :ilosc, promoval = :promoval where promoid = :promoid and productid = :productid"));
        u.bind(QStringLiteral(":ilosc"), ilosc)
            .bind(QStringLiteral(":promoval"), promoval)
            .bind(QStringLiteral(":promoid"), m_promoId)
            .bind(QStringLiteral(":productid"), groupId);
        u.run();
        if (u.numRowsAffected() == 0)
            insertPosition(query(kInsertPosition), m_promoId, groupId, QString(), ilosc, promoval);
        return groupId;
    });
}

// The key is the threshold itself, not an id. If a range moves from 100 to 150, the row for 150 is
// inserted and the one for 100 deleted. Two items with the same threshold share one row, and the
// later one decides its values.
void TdmFCIPromo::syncRanges(const TPromoNode &promo)
{
    syncRows<Currency>(promo, m_v.RangeItems,
                       QStringLiteral("delete from promorange where promoid = :promoid and minval <> all(:keys::numeric[])"),
                       [this](const TPromoNode &item) -> std::optional<Currency> {
        const Currency minval = basicNumber(item.value(m_v.MinValue));
        const Currency perc = basicNumber(item.value(m_v.Percent));
        const Currency round = basicNumber(item.value(m_v.RoundOff));
        const Currency correction = basicNumber(item.value(m_v.Correction));
        db::SqlQuery &u = query(QStringLiteral(
            "update promorange set perc = :perc, round = :round, correction = :correction"
            " where promoid = :promoid and minval = :minval"));
        u.bind(QStringLiteral(":perc"), perc)
            .bind(QStringLiteral(":round"), round)
            .bind(QStringLiteral(":correction"), correction)
            .bind(QStringLiteral(":promoid"), m_promoId)
            .bind(QStringLiteral(":minval"), minval);
        u.run();
        if (u.numRowsAffected() == 0) {
            db::SqlQuery &i = query(kInsertRange);
            i.bind(QStringLiteral(":promoid"), m_promoId)
                .bind(QStringLiteral(":minval"), minval)
                .bind(QStringLiteral(":perc"), perc)
                .bind(QStringLiteral(":round"), round)
                .bind(QStringLiteral(":correction"), correction);
            i.run();
        }
        return minval;
    });
}

// Clears all three row tables whatever the promotion's type, and the head last. It opens no
// transaction of its own: called from syncRows, it is covered by the one in UpdatePromo.
void TdmFCIPromo::deletePromo(qint32 promoId)
{
    // With its rows: rows without their promotion would be read by nothing.
    for (const char *sql : {"delete from promopos where promoid = :id", "delete from promorange where promoid = :id",
                            "delete from promoprofits where promoid = :id", "delete from promo where promoid = :id"}) {
        db::SqlQuery &q = query(QLatin1String(sql));
        q.bind(QStringLiteral(":id"), promoId);
        q.run();
    }
}

// --- the extended import ----------------------------------------------------

TdmFCIMegaPromo::TdmFCIMegaPromo() = default;

namespace {

// The parameters must carry the same names as those of the update in AddProductItem, because one
// lambda binds both. The ean, promoval and promotype are fixed here and in that update alike.
const QString kInsertCondition = QStringLiteral(
    "insert into promopos (promoposid, posid, promoid, productid, ean, ilosc, promoval, conditiontype, kwota,"
    " paymentguid, numberacceptanceregexp, receiptvaluethresholdoffset, receiptvaluethreshold,"
    " visitfreqperiod, visitfreqthresholdoffset, visitfreqthreshold, paymentvalue, promotype)"
    " values (0, :posid, :promoid, :productid, null, :ilosc, 0, :ctype, :kwota, :guid, :regexp,"
    " :rvoffset, :rvthreshold, :vfperiod, :vfoffset, :vfthreshold, :paymentvalue, 4)");

} // namespace

// Walks Node and its following siblings, entering those named Entities. Promotions saved before an
// error stay saved, and the next Entities element is still tried.
void TdmFCIMegaPromo::Zapisz()
{
    for (const TPromoNode *e = Node; e; e = e->nextSibling()) {
        if (e->name != kEntities)
            continue;
        for (const TPromoNode *p = e->child(kLoyaltyPromo); p; p = p->nextSibling()) {
            if (p->name != kLoyaltyPromo)
                continue;
            try {
                AddPromo(*p);
            } catch (const std::exception &ex) {
                AddError(p->value(QStringLiteral("Id")), what(ex));
                break; // the rest of this element is abandoned
            }
        }
    }
}

// Saves the head under the document's own Id, by update or insert, then the conditions and
// profits. Rows of a stored promotion that the document no longer lists are not removed, unlike in
// the basic import.
void TdmFCIMegaPromo::AddPromo(const TPromoNode &promo)
{
    QStringList codes;
    forEachItem(promo, u"Conditions/Item", [&codes](const TPromoNode &c) {
        forEachItem(c, u"Articles/Item", [&codes](const TPromoNode &a) { codes.append(a.value(QStringLiteral("ArticleId"))); });
    });
    forEachItem(promo, u"Profits/Item", [&codes](const TPromoNode &p) { codes.append(p.value(QStringLiteral("ArticleId"))); });
    // Articles of conditions and profits are fetched together, so ProductId mostly finds its
    // answers in m_products.
    prefetchProducts(codes);
    // Its own transaction, or a savepoint of the caller's: a rollback takes back this promotion alone.
    auto tx = db::Transaction::begin(m_db);
    const QString idText = promo.value(QStringLiteral("Id"));
    // An empty Id is sent as 0 and skips the existence check, so it leads to an insert; a text
    // that is no number fails the promotion.
    const qint32 id = idText.isEmpty() ? 0 : wholeOrFail(idText, QStringLiteral("Id"));
    const QDateTime start(PromoDate(promo.child(QStringLiteral("BeginDate"))),
                          PromoSecondsTime(promo.value(QStringLiteral("BeginTimeFromMidnightInSeconds"))));
    const QDateTime end(PromoDate(promo.child(QStringLiteral("EndDate"))),
                        PromoSecondsTime(promo.value(QStringLiteral("EndTimeFromMidnightInSeconds"))));
    const QString rep = promo.value(QStringLiteral("Repeatability"));
    const int powtazalna = rep == QLatin1String("true") || rep == QLatin1String("1") ? 1 : 0;

    bool exists = false;
    if (!idText.isEmpty()) {
        db::SqlQuery &f = query(QStringLiteral("select 1 from promo where promoid = :id"));
        f.bind(QStringLiteral(":id"), id);
        f.run();
        exists = f.next();
    }
    // Both statements take the same parameters and return promoid, so one bind chain serves
    // either. Both write aktywny, type and minval as 0, so values stored there before are
    // overwritten.
    db::SqlQuery &q = query(exists ? QStringLiteral(
        "update promo set aktywny = 0, startdate = :start, enddate = :end, type = 0, nr = :nr, name = :name,"
        " minval = 0, powtazalna = :powt where promoid = :id returning promoid")
                                   : QStringLiteral(
        "insert into promo (promoid, aktywny, startdate, enddate, type, nr, name, minval, powtazalna)"
        " values (:id, 0, :start, :end, 0, :nr, :name, 0, :powt) returning promoid"));
    q.bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":start"), start)
        .bind(QStringLiteral(":end"), end)
        .bind(QStringLiteral(":nr"), idText)
        .bind(QStringLiteral(":name"), promo.value(QStringLiteral("Name")))
        .bind(QStringLiteral(":powt"), powtazalna);
    q.run();
    if (!q.next())
        fail(QStringLiteral("Nie zapisano promocji"));
    m_promoId = qint32(q.integer(0));
    // Both members describe the current promotion only and must be reset before its conditions, or
    // pairs written for the previous one would steer AddProductItem wrongly.
    m_fresh = !exists;
    m_written.clear();
    if (m_fresh) {
        // Rows an older program left without their promotion are not edited
        // into the new one.
        db::SqlQuery &d = query(QStringLiteral("delete from promopos where promoid = :id"));
        d.bind(QStringLiteral(":id"), m_promoId);
        d.run();
    }
    forEachItem(promo, u"Conditions/Item", [this](const TPromoNode &item) { AddProductItem(item); });
    forEachItem(promo, u"Profits/Item", [this](const TPromoNode &item) { AddProfitItem(item); });
    tx.commitOrThrow();
}

// Writes one promopos row for each article or group of a condition, or a single row with product 0
// when it names neither. The condition's own values are repeated in each row.
void TdmFCIMegaPromo::AddProductItem(const TPromoNode &item)
{
    const auto num = [&item](const char *name) { return extendedNumber(item.value(QString::fromLatin1(name))); };
    const auto whole = [&item](const char *name) { return extendedWhole(item.value(QString::fromLatin1(name))); };
    // The values are read before anything is decided, so a malformed number fails the promotion
    // even if the condition would be skipped later.
    const Currency ilosc = num("ProductQuantityThreshold");
    const int conditionType = PromoConditionTypeCode(item.value(QStringLiteral("ConditionType")));
    const Currency kwota = num("ProductValueThreshold");
    const QString paymentGuid = item.value(QStringLiteral("PaymentGuid"));
    const QString regExp = item.value(QStringLiteral("CardOrTicketNumberAcceptanceRegExp"));
    const Currency rvOffset = num("ReceiptValueThresholdOffset");
    const Currency rvThreshold = num("ReceiptValueThreshold");
    const qint32 vfPeriod = whole("VisitFrequencyPeriod");
    const qint32 vfOffset = whole("VisitFrequencyThresholdOffset");
    const qint32 vfThreshold = whole("VisitFrequencyThreshold");
    const Currency paymentValue = num("PaymentValue");

    QList<qint32> targets;
    const TPromoNode *article = item.path(u"Articles/Item");
    const TPromoNode *group = item.path(u"Groups/Item");
    // The first item alone decides the kind: a usable first article means articles, and groups are
    // looked at only without one. The two are not mixed in one condition.
    if (article && meaningful(article->value(QStringLiteral("ArticleId")))) {
        forEachItem(item, u"Articles/Item", [&](const TPromoNode &a) {
            // There is no catch here, so an unknown article abandons the promotion. A "NULL"
            // further down the list gives 0 and is left out.
            const qint32 id = ProductId(a.value(QStringLiteral("ArticleId")));
            if (id != 0)
                targets.append(id);
        });
    } else if (group && meaningful(group->value(QStringLiteral("GroupIndex")))) {
        forEachItem(item, u"Groups/Item", [&](const TPromoNode &g) {
            const qint32 id = GroupId(g.value(QStringLiteral("GroupIndex")));
            if (id != 0)
                targets.append(id);
        });
    } else {
        targets.append(0);
    }
    const QString posText = item.value(QStringLiteral("Id"));
    // A condition without an Id writes nothing, but its articles and groups have been resolved by
    // now, so an unknown one still fails the promotion.
    if (posText.isEmpty() || m_promoId <= 0)
        return;
    const qint32 posId = wholeOrFail(posText, QStringLiteral("Conditions/Item/Id"));
    for (const qint32 productId : targets) {
        const auto bindAll = [&](db::SqlQuery &q) {
            q.bind(QStringLiteral(":posid"), posId)
                .bind(QStringLiteral(":promoid"), m_promoId)
                .bind(QStringLiteral(":productid"), productId)
                .bind(QStringLiteral(":ilosc"), ilosc)
                .bind(QStringLiteral(":ctype"), conditionType)
                .bind(QStringLiteral(":kwota"), kwota)
                .bind(QStringLiteral(":guid"), paymentGuid)
                .bind(QStringLiteral(":regexp"), regExp)
                .bind(QStringLiteral(":rvoffset"), rvOffset)
                .bind(QStringLiteral(":rvthreshold"), rvThreshold)
                .bind(QStringLiteral(":vfperiod"), vfPeriod)
                .bind(QStringLiteral(":vfoffset"), vfOffset)
                .bind(QStringLiteral(":vfthreshold"), vfThreshold)
                .bind(QStringLiteral(":paymentvalue"), paymentValue);
            q.run();
        };
        // In a new promotion a pair not yet seen cannot have a row, so the update is spared and
        // the insert comes at once. A pair repeated in the document does have one: the second pass
        // updates it instead of adding a duplicate.
        const bool seen = m_written.contains({posId, productId});
        m_written.insert({posId, productId});
        if (m_fresh && !seen) {
            bindAll(query(kInsertCondition));
            continue;
        }
        db::SqlQuery &u = query(QStringLiteral(
            "update promopos set ean = null, ilosc = :ilosc, promoval = 0, conditiontype = :ctype, kwota = :kwota,"
            " paymentguid = :guid, numberacceptanceregexp = :regexp, receiptvaluethresholdoffset = :rvoffset,"
            " receiptvaluethreshold = :rvthreshold, visitfreqperiod = :vfperiod,"
            " visitfreqthresholdoffset = :vfoffset, visitfreqthreshold = :vfthreshold,"
            " paymentvalue = :paymentvalue, promotype = 4"
            " where posid = :posid and promoid = :promoid and productid = :productid"));
        bindAll(u);
        // The insert below is reached only when the update matched no row: a condition or article
        // added to a promotion stored earlier.
        if (u.numRowsAffected() > 0)
            continue;
        bindAll(query(kInsertCondition));
    }
}

// Writes a profit only when both its types are known and it has an Id. ProfitType "Gift" with
// DiscountType "Value" gives 13 and 20 and is stored; an unknown word in either place gives 0, and
// the profit is skipped without a message.
void TdmFCIMegaPromo::AddProfitItem(const TPromoNode &item)
{
    const int discountType = PromoDiscountTypeCode(item.value(QStringLiteral("DiscountType")));
    const int profitType = PromoProfitTypeCode(item.value(QStringLiteral("ProfitType")));
    const QString idText = item.value(QStringLiteral("Id"));
    if (discountType <= 0 || profitType <= 0 || m_promoId <= 0 || idText.isEmpty())
        return;
    const qint32 id = wholeOrFail(idText, QStringLiteral("Profits/Item/Id"));
    const QString article = item.value(QStringLiteral("ArticleId"));
    // No article is stored as 0, and so is the text "null"; any other unknown code fails the
    // promotion.
    const qint32 productId = article.isEmpty() ? 0 : ProductId(article);
    const auto num = [&item](const char *name) { return extendedNumber(item.value(QString::fromLatin1(name))); };
    // Shared by the update and the insert, so both need the same parameter names. The amounts are
    // converted while binding, so a malformed one throws before the statement runs. The gift's id
    // and quantity are read as decimals first, so "5.0" is accepted as 5.
    const auto bindAll = [&](db::SqlQuery &q) {
        q.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":promoid"), m_promoId)
            .bind(QStringLiteral(":ptype"), profitType)
            .bind(QStringLiteral(":dtype"), discountType)
            .bind(QStringLiteral(":dvalue"), num("DiscountValue"))
            .bind(QStringLiteral(":pdiscount"), num("PercentageDiscount"))
            .bind(QStringLiteral(":productid"), productId)
            .bind(QStringLiteral(":aqty"), num("ArticleQuantity"))
            .bind(QStringLiteral(":aprice"), num("ArticleSellPrice"))
            .bind(QStringLiteral(":giftid"), roundedWhole(num("GiftId")))
            .bind(QStringLiteral(":giftqty"), roundedWhole(num("GiftQuantity")))
            .bind(QStringLiteral(":atype"), PromoAccomplishmentTypeCode(item.value(QStringLiteral("AccomplishmentType"))))
            .bind(QStringLiteral(":tact"), extendedWhole(item.value(QStringLiteral("TicketActivationAfterDays"))))
            .bind(QStringLiteral(":texp"), extendedWhole(item.value(QStringLiteral("TicketExpiresAfterDays"))));
        q.run();
    };
    // On the promotion's own session, so its rollback takes the profits too.
    db::SqlQuery &u = query(QStringLiteral(
        "update promoprofits set promoid = :promoid, profittype = :ptype, discounttype = :dtype,"
        " discountvalue = :dvalue, percentagediscount = :pdiscount, productid = :productid,"
        " articlequantity = :aqty, articlesellprice = :aprice, giftid = :giftid, giftquantity = :giftqty,"
        " accomplishmenttype = :atype, ticketactivationafterdays = :tact, ticketexpiresafterdays = :texp"
        " where id = :id"));
    // The row is found by id alone, without the promotion. A profit whose id is already stored
    // under another promotion is therefore moved to this one.
    bindAll(u);
    if (u.numRowsAffected() > 0)
        return;
    db::SqlQuery &i = query(QStringLiteral(
        "insert into promoprofits (id, promoid, profittype, discounttype, discountvalue, percentagediscount,"
        " productid, articlequantity, articlesellprice, giftid, giftquantity, accomplishmenttype,"
        " ticketactivationafterdays, ticketexpiresafterdays) values (:id, :promoid, :ptype, :dtype, :dvalue,"
        " :pdiscount, :productid, :aqty, :aprice, :giftid, :giftqty, :atype, :tact, :texp)"));
    bindAll(i);
}

// Only checks, and creates nothing: it compares the columns the extended import needs with those
// of the current schema. Gives true when none is missing.
bool TdmFCIMegaPromo::MakeNewTables(const QSqlDatabase &session, QStringList *missing)
{
    static const QStringList wanted = {
        QStringLiteral("promo.promoid"), QStringLiteral("promo.powtazalna"),
        QStringLiteral("promopos.promoposid"), QStringLiteral("promopos.posid"), QStringLiteral("promopos.promotype"),
        QStringLiteral("promopos.conditiontype"), QStringLiteral("promopos.kwota"),
        QStringLiteral("promopos.paymentguid"), QStringLiteral("promopos.paymentvalue"),
        QStringLiteral("promopos.numberacceptanceregexp"), QStringLiteral("promopos.receiptvaluethresholdoffset"),
        QStringLiteral("promopos.receiptvaluethreshold"), QStringLiteral("promopos.visitfreqperiod"),
        QStringLiteral("promopos.visitfreqthresholdoffset"), QStringLiteral("promopos.visitfreqthreshold"),
        QStringLiteral("promorange.promorangeid"), QStringLiteral("promoprofits.id"),
        QStringLiteral("promoprofits.profittype"), QStringLiteral("promoprofits.discounttype"),
        QStringLiteral("promoprofits.discountvalue"), QStringLiteral("promoprofits.percentagediscount"),
        QStringLiteral("promoprofits.productid"), QStringLiteral("promoprofits.articlequantity"),
        QStringLiteral("promoprofits.articlesellprice"), QStringLiteral("promoprofits.giftid"),
        QStringLiteral("promoprofits.giftquantity"), QStringLiteral("promoprofits.accomplishmenttype"),
        QStringLiteral("promoprofits.ticketactivationafterdays"), QStringLiteral("promoprofits.ticketexpiresafterdays"),
    };
    db::SqlQuery q(session, QStringLiteral(
        "select table_name || '.' || column_name from information_schema.columns"
        " where table_schema = current_schema() and table_name = any(:tables::text[])"));
    q.bindArray(QStringLiteral(":tables"),
                QStringList{QStringLiteral("promo"), QStringLiteral("promopos"), QStringLiteral("promorange"),
                            QStringLiteral("promoprofits")});
    q.run();
    QSet<QString> present;
    while (q.next())
        present.insert(q.text(0));
    QStringList lacking;
    for (const QString &w : wanted) {
        if (present.contains(w))
            continue;
        const QString table = w.section(QLatin1Char('.'), 0, 0);
        // A table with no column found is reported once by its own name, otherwise the single
        // column is named. Without the promorange table the list has "promorange"; with promo
        // lacking one column it has "promo.powtazalna".
        const bool tableThere = std::any_of(present.cbegin(), present.cend(), [&table](const QString &p) {
            return p.startsWith(table + QLatin1Char('.'));
        });
        const QString name = tableThere ? w : table;
        if (!lacking.contains(name))
            lacking.append(name);
    }
    // The caller's list is replaced, not extended, and comes back empty on success.
    if (missing)
        *missing = lacking;
    return lacking.isEmpty();
}

// Tells whether the extended import can be used on the program's main session. Standard exceptions
// are logged and become false, so a database error does not reach the caller; a session that is
// not open gives false without a log line.
bool PrepareMegaPromoTables()
{
    try {
        const QSqlDatabase session = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        if (!session.isOpen())
            return false;
        QStringList missing;
        if (TdmFCIMegaPromo::MakeNewTables(session, &missing))
            return true;
        TVASKlog log;
        log.Put(QStringLiteral("Promocje rozszerzone: brak w bazie ") + missing.join(QStringLiteral(", ")), true);
        return false;
    } catch (const std::exception &e) {
        TVASKlog log;
        log.Put(QStringLiteral("Promocje rozszerzone: ") + QString::fromUtf8(e.what()), true);
        return false;
    }
}

// --- the document -------------------------------------------------------------

namespace {

// The first element, breadth first, for which 'take' holds.
const TPromoNode *findFirst(const TPromoNode &root, const std::function<bool(const TPromoNode &)> &take)
{
    // Going level by level makes the shallowest match win, and among equals the first in document
    // order. The result points into the tree, so it is valid only as long as the document lives.
    QList<const TPromoNode *> level{&root};
    while (!level.isEmpty()) {
        QList<const TPromoNode *> next;
        for (const TPromoNode *n : level) {
            if (take(*n))
                return n;
            for (const auto &c : n->children)
                next.append(c.get());
        }
        level = next;
    }
    return nullptr;
}

} // namespace

// True means the document could be parsed, not that every promotion was saved: promotions that
// failed are found in errors. A document without a matching element leaves Node null, imports
// nothing and also gives true.
bool ImportPromoXml(const QByteArray &xml, const QSqlDatabase &session, bool extended, QStringList *errors)
{
    const TPromoDocument doc = ParsePromoXml(xml);
    if (!doc.root) {
        if (errors)
            errors->append(doc.error);
        return false;
    }
    if (extended) {
        TdmFCIMegaPromo m;
        m.SetOraSession(session);
        m.ErrorList = errors;
        // Node is the Entities element itself here, because the extended Zapisz starts from its
        // siblings.
        m.Node = findFirst(*doc.root, [](const TPromoNode &n) { return n.name == kEntities; });
        m.Zapisz();
    } else {
        TdmFCIPromo m;
        m.SetOraSession(session);
        m.ErrorList = errors;
        const QString promo = PromoVocabulary().Promo;
        // Here Node is the parent of the promotions, because the basic Zapisz looks among its
        // children.
        m.Node = findFirst(*doc.root, [&promo](const TPromoNode &n) { return n.child(promo) != nullptr; });
        m.Zapisz();
    }
    return true;
}

} // namespace vask::devices
