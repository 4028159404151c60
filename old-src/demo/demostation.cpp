/*
 * Fills a database with a made-up filling station: users, dictionaries, days of sales with their
 * stock, then corrections, returns, vouchers, points, stocktakings and reports. FillDemoStation
 * runs the Station steps users, dictionaries and sales in that order, and later steps read ids
 * that earlier ones left in members such as m_goods, m_firms and m_cashiers. The sales of the
 * whole run are planned in memory before one is written, because the opening stock is derived from
 * them. Random choices come from one generator, so adding or moving a draw changes the data after
 * it.
 */
#include "demo/demostation.h"
#include "demo/democosts.h"
#include "demo/demorawmaterials.h"
#include "demo/demoworkorders.h"
#include "demo/demoorders.h"
#include "demo/demodiscounts.h"
#include "demo/demopricecorrection.h"
#include "demo/demostockmoves.h"
#include "demo/standingclock.h"
#include "demo/demostocktaking.h"
#include "demo/demotilltransfers.h"
#include "demo/demotransfers.h"
#include "demo/demoskid.h"
#include "demo/demomessages.h"

#include "admin/useradmin.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/dokprzych.h"
#include "corrections/korektarozch.h"
#include "corrections/zwrotpar.h"
#include "db/records/dataczas.h"
#include "db/records/odaauto.h"
#include "db/records/odadispdesc.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odavxlbony.h"
#include "db/records/odaformplat.h"
#include "db/records/odakasa.h"
#include "db/records/odakontrah.h"
#include "db/records/odamagzbior.h"
#include "db/records/odamiary.h"
#include "db/records/odapozmag.h"
#include "purchases/receiptcorrections/korektapz.h"
#include "db/records/odapoztow.h"
#include "db/records/odatank.h"
#include "db/records/odavat.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/session/odacdbmanager.h"
#include "dailyreport/generujd5.h"
#include "dailyreport/rk.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "loyalty/vxlpkt2.h"
#include "loyalty/vxlpkt2dok.h"
#include "seams/loyalty/kodybonow.h"
#include "seams/loyalty/vxlbony.h"
#include "tills/dmwalutaobca.h"
#include "tills/payments/edformyplat.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/dmremdoc.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vask::demo {

namespace {

// Carries the message as a QString beside the std::string of its base, so FillDemoStation can
// return the Polish text unconverted. Its handler has to stand before the one for std::exception,
// which would catch it as well.
class DemoError : public std::runtime_error
{
public:
    explicit DemoError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The draws: one generator, used in one order, so a seed gives one station.
class Draw
{
public:
    explicit Draw(quint32 seed) : m_gen(seed) {}
    // a to b, both included
    int between(int a, int b) { return a + int(m_gen() % quint32(b - a + 1)); }
    // True for p remainders out of 1000: perMille(650) holds for 0 to 649. One draw is used
    // whatever the answer, so the sequence after it does not shift.
    bool perMille(int p) { return int(m_gen() % 1000u) < p; }
    // An index by weights.
    int weighted(const std::vector<int> &weights)
    {
        int sum = 0;
        for (int w : weights)
            sum += w;
        // One draw walks through the weights. With 45, 8, 35 and 12 it lies in 0 to 99; a 50 is
        // not below 45, becomes 5, is below 8 and gives index 1. The sum must be above zero,
        // because between(0, -1) would take a remainder by zero.
        int r = between(0, sum - 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return int(i);
            r -= weights[i];
        }
        // With non-negative weights the loop has returned before this point, since r starts below
        // their sum; the line gives the function a value on every path.
        return int(weights.size()) - 1;
    }

private:
    std::mt19937 m_gen;
};

// Uses one draw for each digit, so n fixes how far the sequence moves. The first digit may be 0,
// which is why drawNip puts a digit of its own from 1 to 9 in front.
QString digits(Draw &d, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + d.between(0, 9));
    return s;
}

// A NIP with a valid check digit, not starting with 0.
QString drawNip(Draw &d)
{
    static const int w[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    for (;;) {
        // Each draw in a statement of its own: the operands of one expression
        // are drawn in an order each compiler chooses, and the seed must give
        // the same station everywhere.
        const QString rest = digits(d, 8);
        const QString s = QString::number(d.between(1, 9)) + rest;
        int sum = 0;
        for (int i = 0; i < 9; ++i)
            sum += w[i] * (s.at(i).unicode() - u'0');
        // The check digit is the weighted sum modulo 11. For 123456788 the sum is 223 and the
        // remainder 3, giving 1234567883. For 123456789 the sum is 230 and the remainder 10, which
        // is no single digit, so another number is drawn.
        if (sum % 11 != 10)
            return s + QString::number(sum % 11);
    }
}

// An EAN-13 of a Polish producer (590).
QString drawEan(Draw &d)
{
    const QString s = QStringLiteral("590") + digits(d, 9);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (s.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    // Weights 1 and 3 alternate from the first digit. For 590123412345 the sum is 83, so the check
    // digit is 10 - 3 = 7. The outer remainder turns a result of 10 into 0 when the sum ends in 0.
    return s + QString::number((10 - sum % 10) % 10);
}

// Divides to the nearest whole number, halves away from zero, by handling a negative value as its
// mirror image: 7 / 2 gives 4 and -7 / 2 gives -4. Plain integer division would cut both to 3. b
// has to be positive.
qint64 roundedDiv(qint64 a, qint64 b)
{
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// The VAT held in a gross amount at 'rate' hundredths of a per cent.
qint64 vatOf(qint64 gross, int rate)
{
    // Takes the tax out of the gross amount and does not add it on top: 1230 at 2300 is 1230 *
    // 2300 / 12300 = 230, so 12.30 zł holds 2.30 zł. A rate of 0 gives 0.
    return roundedDiv(gross * rate, 10000 + rate);
}

// Binds an amount as decimal text with two places, so 649 is sent as 6.49 and no floating-point
// value comes in between.
QVariant money(qint64 hundredths)
{
    return QVariant::fromValue(Currency::fromHundredths(hundredths).toDecimalString(2));
}

// --- The station's dictionaries --------------------------------------------

struct GoodsDef
{
    const char *name;
    qint16 typ;         // 1 fuel, 2 article, 8 service
    qint16 vatSymbol;   // 1 A, 2 B, 4 C
    int unit;           // 0 szt., 1 l, 2 usł.
    qint32 price;       // hundredths
    int weight;         // how often it is sold in the shop
    const char *sww;
};

// The order is part of the logic: fuelLine takes index 2 as the diesel for delivery notes and 3 as
// LPG, forecourt() matches its densities and dispenser layout to these positions, and sales() its
// tank levels. The weights add up to 100, so each reads as a per cent of the fuel sales.
const GoodsDef kFuels[] = {
    {"Benzyna Pb95", 1, 1, 1, 649, 45, "19.20.21"},
    {"Benzyna Pb98", 1, 1, 1, 699, 8, "19.20.21"},
    {"Olej napędowy ON", 1, 1, 1, 659, 35, "19.20.26"},
    {"Autogaz LPG", 1, 1, 1, 319, 12, "19.20.31"},
};
// One density for each entry of kFuels, in the same order. forecourt() reads it by the tank's
// index, so a fuel added above needs its value here, or the read goes past the end.
const int kFuelDensity[] = {745, 755, 835, 540};

// Each row draws its EAN in this order, so a row put in or moved changes all draws after it. The
// first row is what plan() falls back on for an empty basket, and loyalty() finds the black coffee
// by its exact name.
const GoodsDef kShop[] = {
    {"Kawa czarna 250 ml", 2, 2, 0, 899, 30, "56.10"},
    {"Kawa latte 350 ml", 2, 2, 0, 1299, 22, "56.10"},
    {"Hot-dog klasyczny", 2, 2, 0, 999, 18, "56.10"},
    {"Zapiekanka z pieczarkami", 2, 2, 0, 1199, 6, "56.10"},
    {"Woda mineralna 0,5 l", 2, 4, 0, 349, 20, "11.07"},
    {"Napój energetyczny 0,25 l", 2, 1, 0, 699, 14, "11.07"},
    {"Baton czekoladowy 50 g", 2, 4, 0, 399, 15, "10.82"},
    {"Chipsy solone 140 g", 2, 4, 0, 749, 8, "10.31"},
    {"Kanapka z szynką", 2, 4, 0, 1099, 9, "10.89"},
    {"Guma do żucia", 2, 1, 0, 399, 10, "10.82"},
    {"Płyn do spryskiwaczy zimowy 5 l", 2, 1, 0, 2499, 5, "20.41"},
    {"Olej silnikowy 5W-30 1 l", 2, 1, 0, 5999, 2, "19.20.29"},
    {"AdBlue 10 l", 2, 1, 0, 4999, 3, "20.15"},
    {"Żarówka H7", 2, 1, 0, 2499, 1, "27.40"},
    {"Pióro wycieraczki 55 cm", 2, 1, 0, 3999, 1, "29.31"},
    {"Zapach samochodowy", 2, 1, 0, 1499, 3, "20.41"},
    {"Węgiel drzewny 2,5 kg", 2, 1, 0, 1999, 2, "20.14"},
    {"Gazeta codzienna", 2, 4, 0, 350, 4, "58.13"},
};

// Services have no EAN and hold no stock, so goods() recognises them by name and type. loyalty()
// looks up the basic wash by its exact name for one of the awards.
const GoodsDef kServices[] = {
    {"Myjnia - program podstawowy", 8, 1, 2, 2500, 6, "96.01"},
    {"Myjnia - program premium", 8, 1, 2, 3900, 3, "96.01"},
    {"Odkurzacz (5 min)", 8, 1, 2, 500, 2, "96.01"},
};

// Town and postcode are kept as a pair, so one draw gives an address whose two parts belong
// together.
struct Town
{
    const char *name;
    const char *postcode;
};
const Town kTowns[] = {{"Kraków", "30-418"},   {"Wieliczka", "32-020"}, {"Skawina", "32-050"},
                       {"Niepołomice", "32-005"}, {"Myślenice", "32-400"}, {"Bochnia", "32-700"},
                       {"Tarnów", "33-100"},   {"Olkusz", "32-300"},   {"Zabierzów", "32-080"}};
// Without "ul.": the printouts put it before the street themselves.
const char *const kStreets[] = {"Krakowska", "Zakopiańska", "Wielicka", "Łagiewnicka", "Kościuszki", "Polna",
                                "Przemysłowa", "Szkolna", "Długa", "Ogrodowa", "Kolejowa", "Spokojna"};

struct FirmDef
{
    // The role decides the payment form and document type firms() stores, and the index list the
    // firm enters: m_fleet, m_creditBuyers or m_buyers. A supplier enters none of them; sales()
    // finds it later by this role.
    enum Role { Buyer, Fleet, Credit, Supplier };
    const char *name;
    const char *shortName;
    Role role;
    bool fleet() const { return role == Fleet; }
};
// Buyers give their NIP at the till; fleet and credit customers take their
// fuel on WZ paid by transfer, the fleet's kept for the fleet module; the
// suppliers deliver the fuel and the shop's goods.
const FirmDef kFirms[] = {
    {"Transpedex Sp. z o.o.", "Transpedex", FirmDef::Fleet},
    {"Kurier Ekspres Nowak Sp. j.", "Kurier Nowak", FirmDef::Fleet},
    {"Budmar Usługi Budowlane Marek Zając", "Budmar", FirmDef::Fleet},
    {"Agro-Kowalscy s.c.", "Agro-Kowalscy", FirmDef::Fleet},
    {"Taxi Wawel Sp. z o.o.", "Taxi Wawel", FirmDef::Fleet},
    {"Biuro Rachunkowe Bilans Anna Lis", "Bilans", FirmDef::Buyer},
    {"Piekarnia Złoty Kłos Sp. z o.o.", "Złoty Kłos", FirmDef::Buyer},
    {"Instalbud Jan Mazur", "Instalbud", FirmDef::Credit},
    {"Kancelaria Radcy Prawnego Ewa Kaczmarek", "Kancelaria Kaczmarek", FirmDef::Buyer},
    {"Dom Pogrzebowy Spokój s.c.", "Spokój", FirmDef::Buyer},
    {"Auto-Serwis Pawlak Sp. j.", "Auto-Serwis Pawlak", FirmDef::Credit},
    {"Hurtownia Owoców Sad Sp. z o.o.", "Sad", FirmDef::Buyer},
    {"Przychodnia Zdrowie Sp. z o.o.", "Zdrowie", FirmDef::Buyer},
    {"Drukarnia Litera Adam Krawczyk", "Litera", FirmDef::Buyer},
    {"Szkoła Jazdy Zielona Fala", "Zielona Fala", FirmDef::Buyer},
    {"Elektro-Mont Tomasz Grabowski", "Elektro-Mont", FirmDef::Credit},
    {"Usługi Transportowe Wróbel", "Wróbel", FirmDef::Buyer},
    {"Kwiaciarnia Róża Maria Dudek", "Róża", FirmDef::Buyer},
    {"Pracownia Architektoniczna Forma", "Forma", FirmDef::Buyer},
    {"Ogrody Zieleń Sp. z o.o.", "Zieleń", FirmDef::Buyer},
    {"Petrodostawa Hurt Paliw Sp. z o.o.", "Petrodostawa", FirmDef::Supplier},
    {"Hurtownia Spożywcza Smakosz Sp. j.", "Smakosz", FirmDef::Supplier},
};

// The station itself, the seller of its invoices (section "Ajent" of the
// settings) and the place they are issued in; a station's own values stay.
struct SellerValue
{
    const char *section;
    const char *name;
    const char *value;
};
const SellerValue kSeller[] = {
    {"Ajent", "Nazwa", "Stacja Paliw Pod Wawelem Sp. z o.o."},
    {"Ajent", "Adres", "ul. Zakopiańska 120, 30-418 Kraków"},
    {"Ajent", "NIP", "677-312-45-81"},
    {"Ajent", "Telefon", "12 345 67 89"},
    {"Ajent", "BankKonto", "PKO BP 61 1020 2892 0000 5102 0123 4567"},
    {"Dokumenty", "Miasto", "Kraków"},
};

// Paired by index with kLastNames; users() reads the first three pairs for its cashiers.
const char *const kFirstNames[] = {"Anna", "Piotr", "Katarzyna", "Tomasz", "Magdalena", "Michał"};
const char *const kLastNames[] = {"Nowak", "Wiśniewski", "Wójcik", "Kamińska", "Lewandowski", "Zielińska"};

// --- Writing ----------------------------------------------------------------

// An accessor of the record layer on one table, for its prepared inserts:
// every column the table's description writes.
template <class A>
class Described
{
public:
    Described(const QSqlDatabase &db, const QString &table) : m_table(std::make_unique<db::TOraTable>(db, table))
    {
        // Stops the fill as soon as the accessor refuses the table, before a row of it has been
        // prepared.
        if (!m_access.Init(m_table.get()))
            throw DemoError(QStringLiteral("Brak tabeli %1 w bazie").arg(table));
    }
    // Only prepares the statement and its values; nothing is sent until a Batch runs it, and 'r'
    // does not learn a key given by the database. Where the key is needed straight away, use
    // insertNow(), or read it from the answer as sales() does for the lots.
    db::TOracleDAccess::PreparedWrite insert(const typename A::Record &r) { return m_access.PrepareInsert(&r); }
    // Inserts at once; the stored row comes back into 'r' (its key too).
    void insertNow(typename A::Record &r)
    {
        if (m_access.Insert(&r) != 0)
            throw DemoError(QStringLiteral("Nie zapisano wiersza tabeli %1: %2")
                                .arg(m_table->TableName(), m_access.LastWriteError().message));
    }

private:
    // Declared before m_access, so that it is destroyed after it: the accessor was handed a
    // pointer to this table.
    std::unique_ptr<db::TOraTable> m_table;
    A m_access;
};

// Statements sent together: each run is one round trip; a failed statement
// fails the fill.
class Batch
{
public:
    using Answer = std::function<void(const db::Pipeline::Result &)>;
    explicit Batch(const QSqlDatabase &db) : m_db(db), m_pipe(db) {}

    // Answers are called inside run(), not here. Whatever an answer points to must therefore stay
    // alive and unmoved until then, such as the Sale in writeDay() or the Goods in sales().
    void add(const db::TOracleDAccess::PreparedWrite &w, Answer a = {}) { add(w.sql, w.params, std::move(a)); }
    void add(const QString &sql, const QVariantList &params, Answer a = {})
    {
        m_pipe.add(sql, params);
        // m_sql and m_answers run parallel to the statements of the pipeline: result i belongs to
        // entry i of both. A statement put into the pipeline without these two entries would shift
        // the answers after it.
        m_sql.push_back(sql);
        m_answers.push_back(std::move(a));
    }
    int count() const { return m_pipe.count(); }
    void run()
    {
        // An empty batch makes no round trip, so run() can be called after a loop without asking
        // whether the loop added anything.
        if (m_answers.empty())
            return;
        db::settleConnection(m_db);
        if (!m_pipe.run())
            throw DemoError(m_pipe.error().message);
        const auto &results = m_pipe.results();
        for (size_t i = 0; i < m_answers.size(); ++i) {
            const db::Pipeline::Result &r = results[i];
            // The pipeline as a whole has succeeded here, but each statement has a result of its
            // own. The first failed one throws with the first 200 characters of its SQL, and the
            // answers after it are not called.
            if (!r.ok)
                throw DemoError(r.error.message + QStringLiteral("\n") + m_sql[i].left(200));
            if (m_answers[i])
                m_answers[i](r);
        }
        // Emptied only after all answers have run, so the next portion's results again start at
        // index 0 of both lists; writeDay() sends many portions through one object.
        m_answers.clear();
        m_sql.clear();
    }

private:
    QSqlDatabase m_db;
    db::Pipeline m_pipe;
    std::vector<QString> m_sql;
    std::vector<Answer> m_answers;
};

// The first column of the first row, or 0 when the query gives no row. Callers read 0 as 'not
// there', and the same helper also fetches counts, rates and highest numbers, so the value has to
// fit a qint32.
qint32 firstId(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    db::SqlQuery q(db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Takes n values of a sequence in one query, so rows can refer to each other's keys before one of
// them is inserted. For n of 0 or less it returns an empty list without asking the database.
std::vector<qint32> takeKeys(const QSqlDatabase &db, const QString &sequence, int n)
{
    std::vector<qint32> keys;
    if (n <= 0)
        return keys;
    keys.reserve(size_t(n));
    db::SqlQuery q(db, QStringLiteral("select nextval(cast(:s as regclass)) from generate_series(1, :n)"));
    q.bind(QStringLiteral(":s"), sequence).bind(QStringLiteral(":n"), n);
    q.run();
    while (q.next())
        keys.push_back(qint32(q.integer(0)));
    return keys;
}

// --- The station ------------------------------------------------------------

struct Goods
{
    qint32 id = 0;
    GoodsDef def{};
    qint32 vatRate = 0;      // hundredths of a per cent
    qint16 vatSymbol = 0;
    qint32 vatId = 0;
    qint32 purchase = 0;     // net, hundredths a unit (a litre)
    qint32 unit = 0;
    QString ean;
    qint32 warehouse = 0;    // where it is sold from
    qint32 lot = 0;          // its opening stock lot
    qint64 opening = 0;      // the lot's quantity
    qint64 sold = 0;         // as stored: hundredths of a litre, pieces
    QDateTime lastSale;
};

struct Tank
{
    qint32 id = 0;
    qint32 warehouse = 0;
    int fuel = 0;            // index into the goods
    qint64 sold = 0;         // hundredths of a litre
};

struct Nozzle
{
    qint32 row = 0;          // POLZBDISP
    int number = 0;          // 1-based on its dispenser
    int tank = 0;            // index
    // Hundredths of a litre sold through this nozzle in the run; finish() adds them to its stored
    // totalizer.
    qint64 sold = 0;
};

struct Dispenser
{
    qint32 id = 0;
    qint16 number = 0;
    std::vector<Nozzle> nozzles;
};

struct Firm
{
    qint32 id = 0;
    FirmDef def{};
    QString nip;
    QString town;
    QString postcode;
    QString street;
    // Runs parallel to 'plates': the vehicle number kept in a sale is an index into both, so the
    // two must grow together. Only fleet customers get entries.
    std::vector<qint32> vehicles;
    std::vector<QString> plates;
};

struct Line
{
    int goods = 0;
    // Hundredths of a litre for fuel, whole pieces otherwise. The amount is therefore quantity *
    // price / 100 for fuel and quantity * price for the rest.
    qint64 quantity = 0;     // as stored
    qint32 price = 0;        // hundredths
    qint64 amount = 0;       // hundredths
};

// One sale as plan() draws it, completed with numbers and ids by writeDay(). firm, vehicle,
// dispenser and nozzle are indexes into the station's vectors, not database ids, with -1 for none.
// A fuel line, if there is one, has to be lines[0]: writeDay() looks only there to decide whether
// the sale has a fuelling.
struct Sale
{
    // Till and Terminal end in receipts, Fleet and Credit in WZ delivery notes. Waiting gives a
    // fuelling row alone, with no transaction and no payment.
    enum Kind { Till, Terminal, Fleet, Credit, Waiting };
    bool onWz() const { return kind == Fleet || kind == Credit; }
    QDateTime at;
    Kind kind = Till;
    int payment = 0;         // 0 cash, 1 card, 2 credit
    int cashier = 0;
    int till = 0;
    int firm = -1;           // the buyer, a NIP printed on the receipt
    int vehicle = -1;
    int dispenser = -1;
    int nozzle = -1;
    std::vector<Line> lines;
    qint64 paid = 0;         // cash handed over, hundredths
    // filled while writing
    qint32 numer = 0;
    qint32 naglTrId = 0;
    qint32 naglId = 0;
    qint32 fuellingId = 0;
    std::vector<qint32> lineIds; // the sale lines, in the order of the lines
    QString receiptNumber;
    QString documentNumber;
};

// Holds the state of one fill; its vectors refer to each other by index. The options, the summary
// and the clock are kept by reference, so they must outlive the object.
class Station
{
public:
    Station(const QSqlDatabase &db, const DemoOptions &o, DemoSummary &s)
        : m_db(db), m_o(o), m_s(s), m_draw(o.seed), m_clock(o.clock ? *o.clock : systemClock())
    {
    }

    void users();
    void dictionaries();
    void sales();

private:
    qint32 unit(const QString &name, const QString &shortName);
    qint32 vat(qint16 symbol, qint32 value);
    qint32 paymentForm(qint16 typ, const QString &name);
    qint32 warehouse(const QString &name, qint16 typ);
    void goods(const GoodsDef &def, bool fuel);
    void seller();
    void firms();
    void forecourt();
    void tills();

    std::vector<Sale> plan(const QDate &day);
    void writeDay(std::vector<Sale> &day);
    void fuelLine(Sale &s, Draw &d);
    void finish();
    void correction(const std::vector<std::vector<Sale>> &days);
    void vouchers();
    void receiptReturn(const std::vector<std::vector<Sale>> &days);
    void supplierReturn();
    void loyalty(std::vector<std::vector<Sale>> &days);
    void dailyReports();
    void cashReports();
    void nonStopStocktaking();

    QSqlDatabase m_db;
    const DemoOptions &m_o;
    DemoSummary &m_s;
    Draw m_draw;
    const Clock &m_clock;

    qint32 m_unitPiece = 0, m_unitLitre = 0, m_unitService = 0;
    qint32 m_cash = 0, m_card = 0, m_credit = 0;
    qint32 m_shelf = 0;
    // Entries are only appended and never reordered, because sales, tanks and the lists below hold
    // indexes into it. An append may move the elements, so no pointer into it may be kept across a
    // call of goods().
    std::vector<Goods> m_goods;
    std::vector<int> m_fuels, m_shop, m_services;
    std::vector<Tank> m_tanks;
    std::vector<Dispenser> m_dispensers;
    std::vector<Firm> m_firms;
    std::vector<int> m_fleet, m_creditBuyers, m_buyers;
    std::vector<qint32> m_tills;       // 2 at the counter, the terminal's
    std::vector<qint32> m_cashiers;
    QStringList m_printers;
    // The last receipt number of each printer, indexed like m_printers. Without earlier receipts
    // the printers start from 1000000, 2000000 and 3000000, so the first receipt of the first one
    // is 1000001.
    std::vector<int> m_receiptCounter;
    // The numbering's row and, next to it, the last transaction number taken. writeDay() raises
    // that number in memory, and finish() stores it back in this row.
    qint32 m_numerRow = 0;
    qint32 m_lastNumer = 0;
    qint32 m_fuellingRow = 0;      // the numbering's row of the fuellings (28)
    qint32 m_lastFuelling = 0;
    qint32 m_returned = 0;         // the receipt taken back
    qint32 m_shopDelivery = 0;     // the opening delivery of the shop goods (PZ)
    std::unique_ptr<db::TDokNrGen> m_numbering;
};

// --- Users ------------------------------------------------------------------

void Station::users()
{
    UserAccount a;
    a.login = m_o.adminLogin;
    a.firstName = QStringLiteral("Adam");
    a.lastName = QStringLiteral("Kierownik");
    // For the first administrator there is no user yet who could be the editor, hence the empty
    // description. The second UserAdmin below works in the name of the editor read from the base.
    UserAdmin first(m_db, &m_clock, [] { return TRecUzytkownikDesc{}; });
    if (first.needsFirstAdministrator()) {
        if (!first.createFirstAdministrator(a, m_o.adminPassword, m_o.adminPassword))
            throw DemoError(QStringLiteral("Nie utworzono pierwszego administratora: ") + first.errorText());
        m_s.administratorMade = true;
        m_s.logins << a.login;
    }
    // Read after the step above, so it finds an administrator just made as well as one the station
    // had. When no active one is found the ID stays 0, and the steps that add the demo's
    // administrator or a cashiers' group are skipped.
    TRecUzytkownikDesc editor;
    editor.ID = firstId(m_db, QStringLiteral("select id from uzytkownik where actorid = 1 and aktywny = 1 order by id"));
    editor.ActorID = 1;
    UserAdmin admin(m_db, &m_clock, [editor] { return editor; });
    // A station whose first administrator has another login gets the demo's
    // administrator too, so that its login is there whatever came first.
    if (!m_s.administratorMade && editor.ID != 0
        && firstId(m_db, QStringLiteral("select id from uzytkownik where upper(identyfikator) = upper(:l)"),
                   {{QStringLiteral(":l"), a.login}}) == 0) {
        a.groupId = 1;
        if (!admin.saveUser(a, m_o.adminPassword, m_o.adminPassword))
            throw DemoError(QStringLiteral("Nie zapisano administratora %1: %2").arg(a.login, admin.errorText()));
        m_s.administratorMade = true;
        m_s.logins << a.login;
    }
    // Compared in upper case, so a group the station already has under this name is used whatever
    // its spelling in capitals.
    qint32 group = firstId(m_db, QStringLiteral("select id from aktor where upper(nazwa) = 'KASJERZY' order by id"));
    if (group == 0 && editor.ID != 0) {
        UserGroup g;
        g.name = QStringLiteral("Kasjerzy");
        if (!admin.saveGroup(g))
            throw DemoError(QStringLiteral("Nie zapisano grupy kasjerów: ") + admin.errorText());
        group = g.id;
    }
    // Accounts found by login are used as they are; only missing ones are made. The ids go into
    // m_cashiers in login order, and plan() uses that position as the shift.
    for (int i = 0; i < 3; ++i) {
        const QString login = QStringLiteral("kasjer%1").arg(i + 1);
        qint32 id = firstId(m_db, QStringLiteral("select id from uzytkownik where upper(identyfikator) = upper(:l)"),
                            {{QStringLiteral(":l"), login}});
        if (id == 0 && group != 0) {
            UserAccount u;
            u.login = login;
            u.firstName = QString::fromUtf8(kFirstNames[i]);
            u.lastName = QString::fromUtf8(kLastNames[i]);
            u.groupId = group;
            u.cashierNumber = QString::number(i + 1);
            if (!admin.saveUser(u, m_o.adminPassword, m_o.adminPassword))
                throw DemoError(QStringLiteral("Nie zapisano kasjera %1: %2").arg(login, admin.errorText()));
            id = u.id;
            m_s.logins << login;
        }
        if (id != 0)
            m_cashiers.push_back(id);
    }
    // Without a cashier the administrator sells. After the check below the list has at least one
    // entry, which the later calls of m_cashiers.front() and the shift choice in plan() depend on.
    if (m_cashiers.empty() && editor.ID != 0)
        m_cashiers.push_back(editor.ID);
    if (m_cashiers.empty())
        throw DemoError(QStringLiteral("Stacja nie ma aktywnego użytkownika, który mógłby sprzedawać"));
}

// --- Dictionaries -------------------------------------------------------------

qint32 Station::unit(const QString &name, const QString &shortName)
{
    // A unit the station has, by its name or its short one, a trailing dot
    // aside, as the starter dictionaries make them ("sztuka", "szt.").
    qint32 id = firstId(m_db, QStringLiteral("select id from miary where coalesce(aktywny, 1) <> 0 and "
                                             "(lower(rtrim(nazwa, '.')) in (lower(rtrim(:n, '.')), lower(rtrim(:s, '.'))) "
                                             "or lower(rtrim(nazwaskr, '.')) in (lower(rtrim(:n, '.')), lower(rtrim(:s, '.')))) "
                                             "order by (lower(nazwaskr) = lower(:s)) desc, id"),
                        {{QStringLiteral(":n"), name}, {QStringLiteral(":s"), shortName}});
    if (id != 0)
        return id;
    Described<db::TMiaryDAccess> t(m_db, QStringLiteral("miary"));
    db::TRecMiary r{};
    r.Aktywny = true;
    r.Nazwa = name;
    r.NazwaSkr = shortName;
    t.insertNow(r);
    return r.ID;
}

// Looks by symbol alone: a rate the station already has keeps its own value, and 'value' counts
// just for a new row. For that reason goods() reads the rate back from the base before it works
// out prices.
qint32 Station::vat(qint16 symbol, qint32 value)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, wartosc from vat where symbol = :s order by id"));
    q.bind(QStringLiteral(":s"), symbol);
    q.run();
    if (q.next())
        return qint32(q.integer(0));
    Described<db::TVATDAccess> t(m_db, QStringLiteral("vat"));
    db::TRecVAT r{};
    r.Aktywna = true;
    r.Symbol = symbol;
    r.Wartosc = qint16(value);
    t.insertNow(r);
    return r.ID;
}

// The type decides and the name only sorts the matches, so an active cash form under another name
// is taken before a new one is made.
qint32 Station::paymentForm(qint16 typ, const QString &name)
{
    const qint32 id = firstId(m_db, QStringLiteral("select id from formplat where typ = :t and coalesce(aktywny, 0) <> 0 "
                                                   "order by (lower(nazwa) = lower(:n)) desc, id"),
                              {{QStringLiteral(":t"), typ}, {QStringLiteral(":n"), name}});
    if (id != 0)
        return id;
    Described<db::TFormPlatDAccess> t(m_db, QStringLiteral("formplat"));
    db::TRecFormPlat r{};
    r.Aktywny = true;
    r.Nazwa = name;
    r.Typ = typ;
    // A form made here with type 2, the transfer, goes in without the fiscal flag; cash (1) and
    // card (4) get it.
    r.Fiskalizowac = typ != 2;
    t.insertNow(r);
    return r.ID;
}

// Name and type must both match. forecourt() tells the warehouses of its tanks apart by name
// alone, from 'Zbiornik 1' upwards, all of them with type 2.
qint32 Station::warehouse(const QString &name, qint16 typ)
{
    const qint32 id = firstId(m_db, QStringLiteral("select id from magazyny where nazwa = :n and typ = :t order by id"),
                              {{QStringLiteral(":n"), name}, {QStringLiteral(":t"), typ}});
    if (id != 0)
        return id;
    Described<db::TMagazynyDAccess> t(m_db, QStringLiteral("magazyny"));
    db::TRecMagazyny r{};
    r.Nazwa = name;
    r.Typ = typ;
    t.insertNow(r);
    return r.ID;
}

// The net purchase price, in hundredths as the program keeps it (as the sale
// price): the net sale price less the margin on purchase.
int marginOf(bool fuel)
{
    return fuel ? 7 : 30;
}

// Rounds twice, first to the net sale price and then after the margin. Pb95 at 649 with 23 % VAT:
// 649 * 10000 / 12300 gives 528, and 528 * 100 / 107 gives 493, so 4.93 zł a litre.
qint32 purchasePrice(const GoodsDef &def, qint32 vatRate, bool fuel)
{
    const int margin = marginOf(fuel);
    const qint64 net = roundedDiv(qint64(def.price) * 10000, 10000 + vatRate);
    return qint32(roundedDiv(net * 100, 100 + margin));
}

// Appends one entry to m_goods whether the article was found or made. Callers rely on that: they
// note the size before the call as the article's index and may complete the entry through back()
// after it.
void Station::goods(const GoodsDef &def, bool fuel)
{
    Goods g;
    g.def = def;
    g.vatSymbol = def.vatSymbol;
    // Indexed by the VAT symbol: 1 gives 23 %, 2 gives 8 % and 4 gives 5 %. Places 0 and 3 only
    // fill the gaps, as no definition uses these symbols.
    const qint32 rates[] = {0, 2300, 800, 0, 500};
    const qint32 vatId = vat(def.vatSymbol, rates[def.vatSymbol]);
    g.vatRate = qint32(firstId(m_db, QStringLiteral("select coalesce(wartosc, 0) from vat where id = :id"),
                               {{QStringLiteral(":id"), vatId}}));
    g.vatId = vatId;
    g.unit = def.unit == 0 ? m_unitPiece : def.unit == 1 ? m_unitLitre : m_unitService;
    // Drawn for an article even when it is already in the base, so the number of draws does not
    // depend on what the station holds. The same seed gives the same code again, and the lookup
    // below finds the article by it.
    g.ean = def.typ == 2 ? drawEan(m_draw) : QString();
    const QString name = QString::fromUtf8(def.name);
    // Articles are recognised by the drawn bar code, fuels and services by name and type, as they
    // have no code.
    g.id = def.typ == 2 ? firstId(m_db, QStringLiteral("select id from poztow where kodkresk = :k order by id"),
                                  {{QStringLiteral(":k"), g.ean}})
                        : firstId(m_db, QStringLiteral("select id from poztow where nazwa = :n and typpoztow = :t "
                                                       "order by id"),
                                  {{QStringLiteral(":n"), name}, {QStringLiteral(":t"), def.typ}});
    if (g.id == 0) {
        Described<db::TPozTowDAccess> t(m_db, QStringLiteral("poztow"));
        db::TRecPozTow r{};
        r.Aktywny = true;
        r.Nazwa = name;
        r.NazwaSkr = name.left(30);
        r.KodKresk = g.ean;
        // A letter for the type and the position in m_goods, four digits wide: the first fuel is
        // P0001, and the first shop article, with four fuels before it, is T0005.
        r.IndTow = QStringLiteral("%1%2").arg(def.typ == 1 ? "P" : def.typ == 8 ? "U" : "T").arg(m_goods.size() + 1, 4, 10,
                                                                                                  QLatin1Char('0'));
        r.CenaSprzedazy = def.price;
        // The net purchase price, in hundredths as the program keeps it (as
        // the sale price): the net sale price less the margin on purchase.
        r.CenaZakupu = Currency::fromInt(purchasePrice(def, g.vatRate, fuel));
        r.SWW = QString::fromLatin1(def.sww);
        r.JednZakupuID = g.unit;
        r.JednSprzedID = g.unit;
        r.VATID = vatId;
        r.TypPozTow = def.typ;
        r.Marza = marginOf(fuel);
        r.OstatniaModyfik = db::DateTimeToData(m_clock.now());
        t.insertNow(r);
        g.id = r.ID;
        ++m_s.goods;
    }
    // Worked out from the definition for an article found in the base too. The sales and the
    // opening lots then use the demo's prices, not those stored with the article.
    g.purchase = purchasePrice(def, g.vatRate, fuel);
    m_goods.push_back(g);
}

void Station::firms()
{
    Described<db::TKontrahentDAccess> t(m_db, QStringLiteral("kontrahent"));
    Described<db::TAutoDAccess> cars(m_db, QStringLiteral("auto"));
    const char letters[] = "ACEFGHJKLMNPRSTUVWXY";
    for (const FirmDef &def : kFirms) {
        Firm f;
        f.def = def;
        // NIP, town and street are drawn before the lookup, so a firm already on file uses as many
        // draws as a new one. With the same seed the NIP comes out the same and the firm is found
        // by it.
        f.nip = drawNip(m_draw);
        const Town &town = kTowns[m_draw.between(0, int(std::size(kTowns)) - 1)];
        f.town = QString::fromUtf8(town.name);
        f.postcode = QString::fromLatin1(town.postcode);
        f.street = QStringLiteral("%1 %2").arg(QString::fromUtf8(kStreets[m_draw.between(0, int(std::size(kStreets)) - 1)]))
                       .arg(m_draw.between(1, 120));
        f.id = firstId(m_db, QStringLiteral("select id from kontrahent where nip = :n order by id"),
                       {{QStringLiteral(":n"), f.nip}});
        if (f.id == 0) {
            db::TRecKontrahent r{};
            r.Aktywny = true;
            r.Nazwa = QString::fromUtf8(def.name);
            r.NazwaSkr = QString::fromUtf8(def.shortName);
            r.NIP = f.nip;
            r.Miejscowosc = f.town;
            r.KodPoczt = f.postcode;
            r.UlicaNumer = f.street;
            r.Poczta = f.town;
            r.KodKraju = QStringLiteral("PL");
            r.Firma = 1;
            // 1 marks a supplier and 2 a buyer. RawMaterialDelivery later finds its supplier by
            // this lowest bit, so the value has to keep it.
            r.Rodzaj = def.role == FirmDef::Supplier ? 1 : 2;
            r.TypOdbiorcy = def.role == FirmDef::Fleet || def.role == FirmDef::Credit ? 2 : 1;
            r.TypDostawcy = def.role == FirmDef::Supplier ? 1 : 0;
            if (def.role == FirmDef::Fleet || def.role == FirmDef::Credit) {
                // Fuel on delivery notes, paid by transfer in 14 days; the
                // fleet's notes are the fleet module's.
                r.Opcje = def.fleet() ? 0x20 : 0;
                // 3 is the WZ, the same type writeDay() gives the notes it writes for these
                // customers.
                r.TypDokWy = 3;
                r.FormaPl = m_credit;
                r.TerminPl = 14;
            } else if (def.role == FirmDef::Supplier) {
                r.FormaPl = m_credit;
                r.TerminPl = 14;
            } else {
                r.FormaPl = m_cash;
            }
            t.insertNow(r);
            f.id = r.ID;
            ++m_s.contractors;
        }
        if (def.fleet()) {
            const int n = m_draw.between(2, 5);
            for (int i = 0; i < n; ++i) {
                // Drawn apart, as in drawNip.
                const int number = m_draw.between(100, 999);
                const int letter = m_draw.between(0, 25);
                const int district = m_draw.between(1, 9);
                QString plate = QStringLiteral("KR ") + QString::number(district) + QChar(u'A' + letter) + QString::number(number);
                // The literal above has 20 letters, so 19 is its last index; a change to one needs
                // a change to the other. Number 123, letter 2 and district 5 give 'KR 5C123' and
                // then this last letter.
                plate += QLatin1Char(letters[m_draw.between(0, 19)]);
                qint32 car = firstId(m_db, QStringLiteral("select id from auto where nrrej = :r order by id"),
                                     {{QStringLiteral(":r"), plate}});
                if (car == 0) {
                    db::TRecAuto a{};
                    a.Aktywny = true;
                    a.NrRej = plate;
                    a.KontrahID = f.id;
                    a.OdbiorcaDok = QString::fromUtf8(def.shortName);
                    a.Data = QDateTime(m_clock.now().date(), QTime(8, 0));
                    cars.insertNow(a);
                    car = a.ID;
                    ++m_s.vehicles;
                }
                f.vehicles.push_back(car);
                f.plates.push_back(plate);
            }
            // The index the firm will have, taken before the push_back at the end of the loop.
            // Moved behind it, this would point one entry too far.
            m_fleet.push_back(int(m_firms.size()));
            ++m_s.fleetCustomers;
        } else if (def.role == FirmDef::Credit) {
            m_creditBuyers.push_back(int(m_firms.size()));
            ++m_s.creditCustomers;
        } else if (def.role == FirmDef::Buyer) {
            m_buyers.push_back(int(m_firms.size()));
        } else {
            ++m_s.suppliers;
        }
        m_firms.push_back(f);
    }
}

// Gives each fuel one tank with a warehouse of its own, then the dispensers with their nozzles.
// Since tanks are made in the order of the fuels, tank i holds fuel i, and the layout below can
// name tanks by fuel numbers.
void Station::forecourt()
{
    Described<db::TZbiornikiDAccess> tanks(m_db, QStringLiteral("zbiornik"));
    for (int i = 0; i < int(m_fuels.size()); ++i) {
        Tank t;
        t.fuel = m_fuels[size_t(i)];
        t.warehouse = warehouse(QStringLiteral("Zbiornik %1").arg(i + 1), 2);
        t.id = firstId(m_db, QStringLiteral("select id from zbiornik where magazynid = :m order by id"),
                       {{QStringLiteral(":m"), t.warehouse}});
        if (t.id == 0) {
            db::TRecZbiorniki r{};
            r.MagazynID = t.warehouse;
            r.Aktywny = true;
            r.PozTowID = m_goods[size_t(t.fuel)].id;
            r.StanMin = Currency::fromInt(200000);   // hundredths of a litre
            // In hundredths of a litre: 10 000 l for index 3, the LPG tank, and 30 000 l for the
            // others. sales() takes a percentage of this maximum as the closing level.
            r.StanMax = Currency::fromInt(i == 3 ? 1000000 : 3000000);
            r.Gestosc = kFuelDensity[i];
            tanks.insertNow(r);
            t.id = r.ID;
            ++m_s.tanks;
        }
        // Set for a tank already on file as well, because the opening lots and the sale lines take
        // the warehouse from the goods and not from the tank.
        m_goods[size_t(t.fuel)].warehouse = t.warehouse;
        m_tanks.push_back(t);
    }
    // Two dispensers with Pb95, ON and Pb98, one with Pb95, ON and LPG, one
    // with ON (for lorries) and LPG.
    const std::vector<std::vector<int>> layout = {{0, 2, 1}, {0, 2, 1}, {0, 2, 3}, {2, 3}};
    Described<db::TDispDescDAccess> disp(m_db, QStringLiteral("dispdesc"));
    Described<db::TPolZbDispDAccess> links(m_db, QStringLiteral("polzbdisp"));
    for (int n = 0; n < int(layout.size()); ++n) {
        Dispenser d;
        d.number = qint16(n + 1);
        d.id = firstId(m_db, QStringLiteral("select id from dispdesc where userdispid = :n order by id"),
                       {{QStringLiteral(":n"), d.number}});
        const bool made = d.id == 0;
        if (made) {
            db::TRecDispDesc r{};
            r.UserDispID = d.number;
            r.PortID = 1;
            r.KanalID = qint16(n + 1);
            r.IloscWezy = qint16(layout[size_t(n)].size());
            r.Imp2Litr = 100;
            for (size_t k = 0; k < layout[size_t(n)].size(); ++k) {
                // A layout number picks the tank; the dispenser row then gets that tank's id and
                // the price of its fuel. The nozzle in place k carries the number k + 1.
                const Tank &t = m_tanks[size_t(layout[size_t(n)][k])];
                r.Paliwa[k] = t.id;
                r.FuelType[k] = int(k) + 1;
                r.Ceny[k] = m_goods[size_t(t.fuel)].def.price;
            }
            r.SerialNumber = QStringLiteral("DYS-%1").arg(20260 + n);
            disp.insertNow(r);
            d.id = r.ID;
            ++m_s.dispensers;
        }
        // Runs for dispensers found and made alike, so a nozzle link missing from an existing
        // dispenser is added. Its meter reading is drawn only when the link is new.
        for (size_t k = 0; k < layout[size_t(n)].size(); ++k) {
            Nozzle z;
            z.number = int(k) + 1;
            z.tank = layout[size_t(n)][k];
            z.row = firstId(m_db, QStringLiteral("select id from polzbdisp where iddisp = :d and idwaz = :w order by id"),
                            {{QStringLiteral(":d"), d.id}, {QStringLiteral(":w"), z.number}});
            if (z.row == 0) {
                db::TRecPolZbDisp r{};
                r.IdZb = m_tanks[size_t(z.tank)].id;
                r.IdDisp = d.id;
                r.IdWaz = z.number;
                // A starting meter reading between 100 000 and 900 000 litres, held in hundredths
                // like the quantities finish() adds to it.
                r.TotalizerIlosc = m_draw.between(10000000, 90000000);
                links.insertNow(r);
                z.row = r.ID;
            }
            d.nozzles.push_back(z);
        }
        m_dispensers.push_back(d);
    }
}

void Station::tills()
{
    Described<db::TKasaDAccess> t(m_db, QStringLiteral("kasa"));
    // The order counts: plan() sends terminal sales to index 2 and counter sales to 0 or 1, and
    // the same index picks the printer.
    for (const QString &name : {QStringLiteral("Kasa 1"), QStringLiteral("Kasa 2"), QStringLiteral("Terminal samoobsługowy")}) {
        qint32 id = firstId(m_db, QStringLiteral("select id from kasa where nazwa = :n order by id"),
                            {{QStringLiteral(":n"), name}});
        if (id == 0) {
            db::TRecKasa r{};
            r.Nazwa = name;
            t.insertNow(r);
            id = r.ID;
        }
        m_tills.push_back(id);
    }
    // One serial number for each till above, in the same order. writeDay() uses the till's index
    // for the receipt counter and for this list.
    m_printers = {QStringLiteral("BEJ 20012345"), QStringLiteral("BEJ 20012346"), QStringLiteral("BEJ 20012347")};
}

void Station::seller()
{
    TRegAccess global(std::make_shared<FixedSession>(m_db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        throw DemoError(QStringLiteral("Brak ustawień globalnych stacji (\\GLOBAL)"));
    // "Stan dystrybutorów" shows the demo's tanks above the dispensers.
    const QString gauges = QStringLiteral("Sprzedaz\\WidokiZbiornikow");
    // The write is tried only when the setting reads as off, and the throw is reached only when
    // that write fails as well.
    if (!global.ReadBool(gauges, QStringLiteral("WidokiON"), false)
        && !global.WriteBool(gauges, QStringLiteral("WidokiON"), true))
        throw DemoError(QStringLiteral("Nie zapisano ustawienia %1\\WidokiON").arg(gauges));
    // Written only when the station names no seller of its own.
    const QString ajent = QStringLiteral("Ajent");
    // A name or a NIP alone is enough to leave the section untouched. Otherwise a station's own
    // name could end up beside the demo's tax number on its invoices.
    if (!global.ReadString(ajent, QStringLiteral("Nazwa"), QString()).trimmed().isEmpty()
        || !global.ReadString(ajent, QStringLiteral("NIP"), QString()).trimmed().isEmpty())
        return;
    for (const SellerValue &v : kSeller) {
        const QString section = QString::fromLatin1(v.section), name = QString::fromLatin1(v.name);
        // Entry by entry and only where the station has a blank, so a telephone number or town it
        // has set itself stays.
        if (global.ReadString(section, name, QString()).trimmed().isEmpty()
            && !global.WriteString(section, name, QString::fromUtf8(v.value)))
            throw DemoError(QStringLiteral("Nie zapisano ustawienia %1\\%2").arg(section, name));
    }
    m_s.sellerFilled = true;
}

void Station::dictionaries()
{
    // The steps below depend on each other in this order: goods store the ids of units, firms
    // those of the payment forms, and forecourt() makes one tank for each fuel already in m_goods.
    seller();
    m_unitPiece = unit(QStringLiteral("sztuka"), QStringLiteral("szt."));
    m_unitLitre = unit(QStringLiteral("litr"), QStringLiteral("l"));
    m_unitService = unit(QStringLiteral("usługa"), QStringLiteral("usł."));
    m_cash = paymentForm(1, QStringLiteral("Gotówka"));
    m_card = paymentForm(4, QStringLiteral("Karta płatnicza"));
    m_credit = paymentForm(2, QStringLiteral("Przelew"));
    m_shelf = warehouse(QStringLiteral("Sklep"), 4);
    for (const GoodsDef &g : kFuels) {
        // The current size is the index the goods() call after it appends at; the same holds for
        // the two loops below.
        m_fuels.push_back(int(m_goods.size()));
        goods(g, true);
    }
    for (const GoodsDef &g : kShop) {
        m_shop.push_back(int(m_goods.size()));
        goods(g, false);
        // Shop articles are sold from the shelf. Fuels get their tank's warehouse in forecourt(),
        // and services keep 0.
        m_goods.back().warehouse = m_shelf;
    }
    for (const GoodsDef &g : kServices) {
        m_services.push_back(int(m_goods.size()));
        goods(g, false);
    }
    firms();
    forecourt();
    tills();
}

// --- Sales ------------------------------------------------------------------

// More sales in the morning and the afternoon rush than late at night.
const int kHourWeight[24] = {0, 0, 0, 0, 0, 1, 4, 9, 9, 7, 6, 6, 7, 7, 7, 8, 10, 10, 8, 6, 4, 3, 2, 0};

// Adds the fuel line and must be called while the sale has no lines, so that the fuel becomes
// lines[0]. The kind and the payment have to be set before, as they decide how the litres are
// found.
void Station::fuelLine(Sale &s, Draw &d)
{
    // The dispenser and nozzle of a fuel chosen by how much each sells.
    std::vector<int> weights;
    for (int f : m_fuels)
        weights.push_back(m_goods[size_t(f)].def.weight);
    // Delivery notes are for diesel, index 2, and use no draw here; other sales pick the fuel by
    // its weight.
    const int fuel = s.onWz() ? 2 : d.weighted(weights);
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < int(m_dispensers.size()); ++i)
        for (int k = 0; k < int(m_dispensers[size_t(i)].nozzles.size()); ++k)
            if (m_tanks[size_t(m_dispensers[size_t(i)].nozzles[size_t(k)].tank)].fuel == m_fuels[size_t(fuel)])
                places.push_back({i, k});
    // 'places' holds every nozzle that gives the chosen fuel. The layout in forecourt() has each
    // fuel on at least two dispensers, so the range is not empty; a fuel without a nozzle would
    // break this draw.
    const auto place = places[size_t(d.between(0, int(places.size()) - 1))];
    s.dispenser = place.first;
    s.nozzle = place.second;
    Line l;
    l.goods = m_fuels[size_t(fuel)];
    l.price = m_goods[size_t(l.goods)].def.price;
    qint64 litres100 = 0;
    if (s.onWz())
        litres100 = d.between(6000, 32000);                      // vans and lorries
    else if (s.kind == Sale::Terminal && s.payment == 0) {
        // Cash put into the terminal presets the dispenser: fuelled up to that amount.
        s.paid = qint64(d.between(5, 15)) * 1000;
        // Money decides the litres here. 100 zł at 6.49 is 10000 * 100 / 649 = 1540, so 15.40 l,
        // cut and not rounded. The amount is then 9995, and it cannot exceed what was put in.
        litres100 = s.paid * 100 / l.price;
    } else {
        // The mean of two draws makes middle quantities more frequent than those near the ends.
        // Both stand in one expression, which is harmless for the seed: the sum is the same
        // whichever is drawn first.
        litres100 = (d.between(800, 4500) + d.between(800, 4500)) / 2; // 8 to 45 l
        if (fuel == 3)
            litres100 = litres100 * 4 / 5;
    }
    l.quantity = litres100;
    // Hundredths of a litre times hundredths of a złoty have to be divided by 100 once: 3000 * 649
    // / 100 = 19470, so 30 l cost 194.70 zł.
    l.amount = roundedDiv(litres100 * l.price, 100);
    s.lines.push_back(l);
}

// Draws the sales of one day and returns them sorted by time, without touching the database. How
// many draws a sale uses depends on its kind, so days must be planned in date order for a seed to
// repeat.
std::vector<Sale> Station::plan(const QDate &day)
{
    Draw &d = m_draw;
    std::vector<int> hours(std::begin(kHourWeight), std::end(kHourWeight));
    std::vector<int> shopWeights;
    for (int g : m_shop)
        shopWeights.push_back(m_goods[size_t(g)].def.weight);
    std::vector<int> serviceWeights;
    for (int g : m_services)
        serviceWeights.push_back(m_goods[size_t(g)].def.weight);

    const int n = m_o.transactionsPerDay;
    // At least one fleet note a day, however small the day: 300 transactions give 2, and 100 give
    // 0 from the division but still 1 here. The credit notes follow the same rule when there are
    // credit customers.
    const int fleetToday = std::max(1, n / 150);
    const int creditToday = m_creditBuyers.empty() ? 0 : std::max(1, n / 200);
    std::vector<Sale> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Sale s;
        // Hours 0 to 4 and 23 have weight 0, so sales lie between 5:00 and 22:59.
        const int hour = d.weighted(hours);
        // Drawn apart, as in drawNip.
        const int second = d.between(0, 59);
        const int minute = d.between(0, 59);
        s.at = QDateTime(day, QTime(hour, minute, second));
        // One draw answers two questions. Below 60 makes a terminal sale; for a till sale, below
        // 690 means fuel. After the day's delivery notes that is about 6 % terminal, 63 % till
        // with fuel and 31 % shop alone.
        const int kind = d.between(0, 999);
        // The first sales drawn become the delivery notes. Their hours are drawn like those of the
        // others, so the sort at the end spreads them over the day.
        if (i < fleetToday) {
            s.kind = Sale::Fleet;
            s.payment = 2;
        } else if (i < fleetToday + creditToday) {
            s.kind = Sale::Credit;
            s.payment = 2;
        } else if (kind < 60) {
            s.kind = Sale::Terminal;
            s.payment = d.perMille(650) ? 1 : 0;
        } else {
            s.kind = Sale::Till;
            s.payment = d.perMille(580) ? 1 : 0;
        }
        const bool fuel = s.kind != Sale::Till || kind < 690;
        if (fuel)
            fuelLine(s, d);
        if (s.kind == Sale::Till) {
            // At the counter: some shop goods with the fuel or alone, now and then a wash.
            int items = fuel ? (d.perMille(300) ? d.between(1, 2) : 0) : d.between(1, 3);
            std::vector<int> taken;
            for (int k = 0; k < items; ++k) {
                const int g = m_shop[size_t(d.weighted(shopWeights))];
                // An article drawn twice is left out and not drawn again, so a receipt has no two
                // lines of one article and may come out shorter than 'items'.
                if (std::find(taken.begin(), taken.end(), g) != taken.end())
                    continue;
                taken.push_back(g);
                Line l;
                l.goods = g;
                l.quantity = d.perMille(120) ? 2 : 1;
                l.price = m_goods[size_t(g)].def.price;
                l.amount = l.price * l.quantity;
                s.lines.push_back(l);
            }
            if (d.perMille(fuel ? 50 : 150)) {
                Line l;
                l.goods = m_services[size_t(d.weighted(serviceWeights))];
                l.quantity = 1;
                l.price = m_goods[size_t(l.goods)].def.price;
                l.amount = l.price;
                s.lines.push_back(l);
            }
            // writeDay() reads lines[0] of each sale without asking, so no sale may leave here
            // without a line.
            if (s.lines.empty()) {
                Line l;
                l.goods = m_shop.front();
                l.quantity = 1;
                l.price = m_goods[size_t(l.goods)].def.price;
                l.amount = l.price;
                s.lines.push_back(l);
            }
            // A firm's NIP on the receipt, to be invoiced later.
            if (d.perMille(40))
                s.firm = m_buyers[size_t(d.between(0, int(m_buyers.size()) - 1))];
        }
        if (s.kind == Sale::Credit)
            s.firm = m_creditBuyers[size_t(d.between(0, int(m_creditBuyers.size()) - 1))];
        if (s.kind == Sale::Fleet) {
            s.firm = m_fleet[size_t(d.between(0, int(m_fleet.size()) - 1))];
            // Needs at least one vehicle; firms() gives every fleet customer two to five.
            s.vehicle = d.between(0, int(m_firms[size_t(s.firm)].vehicles.size()) - 1);
        }
        // Shifts: the first cashier until 14, the second after; the third on weekends.
        const bool weekend = day.dayOfWeek() >= 6;
        // An index into m_cashiers; days 6 and 7 are Saturday and Sunday. With fewer than three
        // cashiers the next line brings the index down to the last one there is.
        s.cashier = weekend && m_cashiers.size() > 2 ? 2 : (hour < 14 ? 0 : 1);
        s.cashier = std::min(s.cashier, int(m_cashiers.size()) - 1);
        // 2 is the terminal. The second till takes about 40 % of the sales from 15:00 to 17:59;
        // the draw stands last in the condition and is therefore made in those hours only.
        s.till = s.kind == Sale::Terminal ? 2 : ((hour >= 15 && hour < 18 && d.perMille(400)) ? 1 : 0);
        qint64 total = 0;
        for (const Line &l : s.lines)
            total += l.amount;
        // Cash at the counter comes in whole tens of złoty: a total of 8437 gives (8437 + 999) /
        // 1000 * 1000 = 9000, so 5.63 zł is the change. Cash at the terminal keeps the sum
        // fuelLine() set, and other payments equal the total.
        if (s.kind == Sale::Till && s.payment == 0)
            s.paid = (total + 999) / 1000 * 1000;
        else if (s.kind != Sale::Terminal || s.payment != 0)
            s.paid = total;
        out.push_back(s);
    }
    // Stable, so sales of the same second keep the order they were drawn in, and a seed gives them
    // the same numbers again.
    std::stable_sort(out.begin(), out.end(), [](const Sale &a, const Sale &b) { return a.at < b.at; });
    // The last fuellings of the run wait at the dispensers, not yet paid.
    if (day == m_s.to && !out.empty()) {
        // Walks back from the latest sale and turns at most two into waiting fuellings. Only till
        // sales with a single fuel line qualify, since a waiting fuelling is stored as one row
        // with one fuel and has no place for shop goods.
        int waiting = 0;
        const QDateTime last = out.back().at;
        for (auto it = out.rbegin(); it != out.rend() && waiting < 2; ++it)
            if (it->kind == Sale::Till && it->lines.size() == 1 && m_goods[size_t(it->lines[0].goods)].def.typ == 1) {
                it->kind = Sale::Waiting;
                ++waiting;
                // The day's last fuellings: after every sale that was paid.
                it->at = last.addSecs(60 * (3 - waiting));
            }
        std::stable_sort(out.begin(), out.end(), [](const Sale &a, const Sale &b) { return a.at < b.at; });
    }
    return out;
}

// The workstation number of the till, 9 the self-service terminal's.
int workstation(const Sale &s)
{
    return s.kind == Sale::Terminal ? 9 : s.till + 1;
}

QString transactionKind(int payment)
{
    // The empty text for credit is not sent on: writeDay() passes 'W' for delivery notes and asks
    // here only for receipts.
    return payment == 0 ? QStringLiteral("G") : payment == 1 ? QStringLiteral("K") : QString();
}

// Writes one day in two passes. The first sends headers, notes, sale lines and payments, and its
// answers bring back the ids of the sale lines. The second uses these ids for stock draws, the
// tank archive and the terminal's rows, so the first must have run in full before it starts.
// Queued answers point into 'day', which must not grow or move meanwhile.
void Station::writeDay(std::vector<Sale> &day)
{
    int headers = 0, documents = 0, fuellings = 0;
    // Counts the keys to take, under the same conditions by which the loop below uses them up: a
    // header for each sale not waiting, a document for each note, a fuelling for each sale that
    // starts with fuel. If one side changes alone, the key lists are read past their end.
    for (const Sale &s : day) {
        if (s.kind != Sale::Waiting)
            ++headers;
        if (s.onWz())
            ++documents;
        if (m_goods[size_t(s.lines[0].goods)].def.typ == 1)
            ++fuellings;
    }
    const std::vector<qint32> trKeys = takeKeys(m_db, QStringLiteral("seq_nagltr"), headers);
    const std::vector<qint32> docKeys = takeKeys(m_db, QStringLiteral("seq_nagldokrozch"), documents);
    const std::vector<qint32> tankKeys = takeKeys(m_db, QStringLiteral("seq_tankowania"), fuellings);
    // The highest fuelling key taken so far in the run. finish() lifts the numbering of the
    // fuellings to it, so that rows numbered from there do not meet these keys.
    for (qint32 k : tankKeys)
        m_lastFuelling = std::max(m_lastFuelling, k);
    size_t tr = 0, doc = 0, tank = 0;

    Described<db::TNaglTrDAccess> nagltr(m_db, QStringLiteral("nagltr"));
    Described<db::TNaglDokRozchDAccess> nagl(m_db, QStringLiteral("nagldokrozch"));
    Described<db::TFplDokDAccess> fpl(m_db, QStringLiteral("fpldok"));
    Described<db::TTankowaniaDAccess> waiting(m_db, QStringLiteral("tankowania"));
    Batch batch(m_db);
    QList<qint32> numbers, forms;
    // One statement for a sale of any length: the arrays from $13 on hold one entry for each line.
    // They all have to be equally long and in the order of the lines, because the answer refers to
    // a line by its place.
    const QString positions = QStringLiteral(
        "select rodzaj, ord, id1, id2 from vask_dokrozch_pozycje($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, "
        "cast($13 as integer[]), cast($14 as integer[]), cast($15 as numeric[]), cast($16 as integer[]), "
        "cast($17 as integer[]), cast($18 as integer[]), cast($19 as integer[]), cast($20 as integer[]), "
        "cast($21 as integer[]), cast($22 as integer[]), cast($23 as varchar[]), cast($24 as varchar[]), "
        "cast($25 as integer[]), cast($26 as numeric[]), cast($27 as numeric[]), cast($28 as integer[]), "
        "cast($29 as integer[]), cast($30 as integer[]), cast($31 as numeric[]), cast($32 as integer[]), "
        "cast($33 as numeric[]))");


    for (Sale &s : day) {
        const bool fuel = m_goods[size_t(s.lines[0].goods)].def.typ == 1;
        if (fuel)
            s.fuellingId = tankKeys[tank++];
        if (s.kind == Sale::Waiting) {
            // The dispenser server's row of a fuelling nobody has paid for yet.
            const Line &l = s.lines[0];
            const Dispenser &dsp = m_dispensers[size_t(s.dispenser)];
            const Nozzle &z = dsp.nozzles[size_t(s.nozzle)];
            db::TRecTankowania r{};
            r.ID = s.fuellingId;
            r.DataPocz = db::DateTimeToData(s.at.addSecs(-90));
            r.CzasPocz = db::DateTimeToCzas(s.at.addSecs(-90));
            r.DataKoniec = db::DateTimeToData(s.at);
            r.CzasKoniec = db::DateTimeToCzas(s.at);
            r.Ilosc = qint32(l.quantity);
            r.WazID = z.number;
            r.PaliwoID = m_goods[size_t(l.goods)].id;
            r.NrDystr = dsp.number;
            r.IDDystr = dsp.id;
            r.ZbiornikID = m_tanks[size_t(z.tank)].id;
            r.CenaJedn = l.price;
            r.State = 1;
            batch.add(waiting.insert(r));
            ++m_s.waitingFuellings;
            // A waiting fuelling takes no transaction number, receipt or payment and is not
            // counted as sold. The opening stock does allow for it, as sales() sums up all planned
            // lines.
            continue;
        }
        // Counted on in memory, so no round trip is needed for each sale; finish() stores the last
        // number in the numbering.
        s.numer = ++m_lastNumer;
        s.naglTrId = trKeys[tr++];
        const bool wz = s.onWz();
        const bool fleet = s.kind == Sale::Fleet;
        const qint32 form = s.payment == 0 ? m_cash : s.payment == 1 ? m_card : m_credit;
        const qint32 user = m_cashiers[size_t(s.cashier)];
        const qint32 till = m_tills[size_t(s.till)];
        const Firm *firm = s.firm >= 0 ? &m_firms[size_t(s.firm)] : nullptr;
        qint64 total = 0, vatTotal = 0;
        for (const Line &l : s.lines) {
            total += l.amount;
            vatTotal += vatOf(l.amount, m_goods[size_t(l.goods)].vatRate);
        }

        // The transaction header, as the till or the back office writes it.
        db::TRecNaglTr h{};
        h.NaglTrID = s.naglTrId;
        h.Data = s.at;
        h.TerminalNr = workstation(s);
        h.KontrahID = firm ? firm->id : 0;
        h.NIP = firm ? firm->nip : QString();
        if (wz) {
            if (fleet) {
                h.AutoID = firm->vehicles[size_t(s.vehicle)];
                h.NrRej = firm->plates[size_t(s.vehicle)];
            }
            h.Odbiorca = QString::fromUtf8(firm->def.shortName).left(30);
        } else {
            const int printer = s.till;
            // Till and printer share an index, so each printer's receipts are numbered without
            // gaps in the order of the day.
            s.receiptNumber = QString::number(++m_receiptCounter[size_t(printer)]);
            h.NrParagonu = s.receiptNumber;
            h.FiscDevNr = m_printers[printer];
            h.DataFisk = s.at.addSecs(15);
            h.Fisk = 1;
            // The change: cash handed over less the total, and 0 for a card, where both are equal.
            // At the terminal it is 0 even when the fuel came to slightly less than the cash put
            // in.
            h.Reszta = Currency::fromHundredths(s.kind == Sale::Terminal ? 0 : s.paid - total);
            if (s.payment == 1)
                h.CardCreditNr = QStringLiteral("************%1").arg(m_draw.between(1000, 9999));
        }
        batch.add(nagltr.insert(h));

        if (wz) {
            s.naglId = docKeys[doc++];
            QString nr;
            qint32 row = 0;
            // Unlike transaction numbers, each WZ number is taken from the numbering itself, dated
            // as the sale. It counts as taken only when a row was found and ReleaseOK answers 1;
            // otherwise the fill stops.
            m_numbering->GetDokNr(3, 0, nr, row, s.at);
            if (row <= 0 || m_numbering->ReleaseOK(nr, row) != 1)
                throw DemoError(QStringLiteral("Nie nadano numeru dokumentu WZ"));
            s.documentNumber = nr;
            db::TRecNaglDokRozch n{};
            n.ID = s.naglId;
            n.TypDok = 3;
            n.NrDok = nr;
            n.Data = db::DateTimeToData(s.at);
            n.Czas = db::DateTimeToCzas(s.at);
            n.DataSprzedazy = n.Data;
            n.CzasSprzedazy = n.Czas;
            n.KontrahID = firm->id;
            n.KontrahNazwa = QString::fromUtf8(firm->def.name);
            n.NIP = firm->nip;
            n.Miejscowosc = firm->town;
            n.KodPoczt = firm->postcode;
            n.UlicaNumer = firm->street;
            n.Poczta = firm->town;
            n.KodKraju = QStringLiteral("PL");
            n.OdbiorcaDok = h.Odbiorca;
            n.UzytkownikId = user;
            n.StanDokumentu = fleet ? 0x20000 : 0;   // the fleet's documents are its module's
            n.IdAuto = h.AutoID;
            n.NumerRej = h.NrRej;
            n.RazemWartosc = qint32(total);
            n.RazemVAT = qint32(vatTotal);
            n.TypTransakcji = QStringLiteral("W");
            n.NrTransakcji = s.numer;
            n.KasaID = till;
            batch.add(nagl.insert(n));
        }

        // The sale lines, positions and stock draws, through the engine's own writer.
        QList<qint32> poztow, magazyn, vatProc, vatSym, cena, kwota, zero, jeden;
        QList<Currency> ilosc, cenaBaz, cenaDystr, zeroC;
        QStringList ean, hala;
        for (const Line &l : s.lines) {
            const Goods &g = m_goods[size_t(l.goods)];
            poztow << g.id;
            // A service line is passed with warehouse 0, since there is no stock to draw it from.
            magazyn << (g.def.typ == 8 ? 0 : g.warehouse);
            ilosc << Currency::fromInt(l.quantity);
            vatProc << g.vatRate;
            vatSym << g.vatSymbol;
            cena << l.price;
            kwota << qint32(l.amount);
            zero << 0;
            ean << (g.def.typ == 1 ? QString() : g.ean);
            hala << QString();
            cenaBaz << Currency::fromHundredths(l.price);
            cenaDystr << (g.def.typ == 1 ? Currency::fromHundredths(l.price) : Currency());
            zeroC << Currency();
        }
        // Points at the element inside 'day', which stays in its place until the batch has run and
        // the answer writes the line ids into it.
        Sale *sp = &s;
        batch.add(positions,
                  {s.numer, s.at, wz ? 3 : 12, user, wz ? QStringLiteral("W") : transactionKind(s.payment), till,
                   wz ? s.naglId : 0, s.naglTrId, s.at, m_shelf, false, false, db::arrayValue(poztow),
                   db::arrayValue(magazyn), db::arrayValue(ilosc), db::arrayValue(vatProc), db::arrayValue(vatSym),
                   db::arrayValue(cena), db::arrayValue(cena), db::arrayValue(kwota), db::arrayValue(zero),
                   db::arrayValue(zero), db::arrayValue(ean), db::arrayValue(hala), db::arrayValue(zero),
                   db::arrayValue(cenaBaz), db::arrayValue(cenaDystr), db::arrayValue(zero), db::arrayValue(zero),
                   db::arrayValue(zero), db::arrayValue(zeroC), db::arrayValue(zero), db::arrayValue(cenaBaz)},
                  [sp](const db::Pipeline::Result &r) {
                      sp->lineIds.assign(sp->lines.size(), 0);
                      for (const auto &row : r.rows) {
                          const int ord = row.at(1).toInt();
                          if (row.at(0).toInt() == 1 && ord >= 1 && ord <= int(sp->lines.size()))
                              sp->lineIds[size_t(ord - 1)] = row.at(2).toInt();
                      }
                  });

        db::TRecFplDok p{};
        p.DokID = wz ? s.naglId : s.naglTrId;
        // Says which table DokID belongs to: 18 goes with the id of a delivery note, 104 with the
        // id of a transaction header. The two have to be chosen by the same condition.
        p.TableDok = wz ? 18 : 104;
        p.FormaPlID = form;
        p.Kwota = Currency::fromHundredths(total);
        p.KwotaVAT = Currency::fromHundredths(vatTotal);
        p.TerminPl = wz ? 14 : 0;
        batch.add(fpl.insert(p));
        numbers << s.numer;
        forms << form;

        for (const Line &l : s.lines) {
            Goods &g = m_goods[size_t(l.goods)];
            // Summed in memory, so that finish() can lower the stock with one update for each
            // article and not one for each line.
            g.sold += l.quantity;
            g.lastSale = s.at;
        }
        m_s.turnover += total;
        m_s.lines += int(s.lines.size());
        ++m_s.transactions;
        if (fleet) {
            ++m_s.deliveryNotes;
        } else if (wz) {
            ++m_s.creditNotes;
        } else {
            ++m_s.receipts;
            if (s.kind == Sale::Terminal)
                ++m_s.terminalReceipts;
            if (firm)
                ++m_s.receiptsWithNip;
        }
        // Sends in portions, so a large day does not pile up in memory. The count is tested after
        // a whole sale and may pass 2000 by a few statements.
        if (batch.count() >= 2000)
            batch.run();
    }
    // Sends the rest of the first pass. From here on lineIds is filled for each sale written,
    // which the second pass depends on.
    batch.run();

    // The till keeps the payment form on each sale line.
    if (!numbers.isEmpty())
        batch.add(QStringLiteral("update poztrsprz t set formapl = x.f from unnest(cast($1 as integer[]), "
                                 "cast($2 as integer[])) as x(n, f) where t.numer = x.n and t.numer = any(cast($1 as integer[]))"),
                  {db::arrayValue(numbers), db::arrayValue(forms)});

    // Each booked fuelling moves into the tank archive with its sale line, as
    // the booking writes it; the terminal's sales get its transaction row.
    const QString archive = QStringLiteral(
        "insert into tankarch (id, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, iddystr, wazid, zbiornikid, "
        "cenajedn, reczne, poztrsprzid, uzytkownikid, workstationid, gestoscnalewu, tempnalewu, bozlecenie) "
        "values ($1, $2, $3, $3, $4, $5, $6, $7, $8, $9, 0, $10, 0, $11, 0, 0, $12)");
    const QString terminal = QStringLiteral(
        "insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, stan, aktywna, formplat, karta_jobid, "
        "flgwydruki, kwota_wplacona, kwota_wplaconapln, kwota_wplaconaeur, kwota_programowaniadystr, tank_tankid, "
        "tank_nrdystr, tank_poztowid, tank_nazwapaliwa, tank_ilosc, tank_cena, tank_cena_po_rabacie, dok_nrtrans, "
        "dok_nrparagon, dok_kpid, dok_nagldokrozchid, uzytkownikid) "
        "values (0, $1, $2, 2, 0, 0, $3, 0, $4, $5, $6, 0, $7, $8, $9, $10, $11, $12, $13, $13, $14, $15, 0, 0, $16)");
    Described<db::TPozTrPozMagDAccess> draws(m_db, QStringLiteral("poztrpozmag"));
    for (Sale &s : day) {
        if (s.kind == Sale::Waiting)
            continue;
        // What each line drew from its goods' lot (services hold no stock).
        for (size_t k = 0; k < s.lines.size(); ++k) {
            const Goods &g = m_goods[size_t(s.lines[k].goods)];
            if (g.def.typ == 8)
                continue;
            db::TRecPozTrPozMag r{};
            // All sales of an article in the run draw from the one lot made for it in sales(),
            // which is sized to cover them.
            r.PozMagID = g.lot;
            r.PozTrID = s.lineIds[k];
            r.Ilosc = Currency::fromInt(s.lines[k].quantity);
            batch.add(draws.insert(r));
        }
        // Sales without fuel took no fuelling key, so the id still has its starting value, and
        // there is nothing to archive.
        if (s.fuellingId == 0)
            continue;
        const Line &l = s.lines[0];
        const Goods &g = m_goods[size_t(l.goods)];
        Dispenser &dsp = m_dispensers[size_t(s.dispenser)];
        Nozzle &z = dsp.nozzles[size_t(s.nozzle)];
        // The archive holds litres with decimals, not hundredths: a quantity of 1540 is sent as
        // 15.4000. The same value fills ilosc and iloscedit, as $3 stands twice in the statement.
        batch.add(archive, {s.fuellingId, s.at, QVariant::fromValue(Currency::fromHundredths(l.quantity).toDecimalString(4)),
                            g.id, dsp.number, dsp.id, z.number, m_tanks[size_t(z.tank)].id, money(l.price),
                            s.lineIds[0], workstation(s), QString()});
        // Nozzle and tank are raised by the same amount, so the totalizers and the tank levels
        // finish() writes agree with each other.
        z.sold += l.quantity;
        m_tanks[size_t(z.tank)].sold += l.quantity;
        ++m_s.fuellings;
        if (s.kind == Sale::Terminal) {
            // Print flags: receipt begun (262144) and completed (4).
            const qint64 preset = s.payment == 0 ? s.paid : 0;
            batch.add(terminal, {workstation(s), s.at.addSecs(-180), s.payment == 0 ? 1 : 2, 262144 | 4, money(s.paid),
                                 money(s.payment == 0 ? s.paid : 0), money(preset), s.fuellingId, dsp.number, g.id,
                                 QString::fromUtf8(g.def.name),
                                 QVariant::fromValue(Currency::fromHundredths(l.quantity).toDecimalString(4)),
                                 money(l.price), s.numer, s.receiptNumber, m_cashiers[size_t(s.cashier)]});
        }
        if (batch.count() >= 2000)
            batch.run();
    }
    batch.run();
}

// Writes the totals writeDay() kept in memory. The updates add to or subtract from stored values,
// so it has to run exactly once, after the last day has been written.
void Station::finish()
{
    Batch batch(m_db);
    // The stock the sales drew, as the sales' writer lowers it.
    for (const Goods &g : m_goods) {
        // Services hold no stock. An article that was not sold has no last sale either, and an
        // update would overwrite its stored date with an empty one.
        if (g.def.typ == 8 || g.sold == 0)
            continue;
        batch.add(QStringLiteral("update pozmag set ilosc = ilosc - $1 where id = $2"), {g.sold, g.lot});
        // stanaktglob falls for each article sold, stanaktmagsp only for goods kept on the shop
        // shelf; fuel passes 0 there.
        batch.add(QStringLiteral("update poztow set stanaktglob = coalesce(stanaktglob, 0) - $1, "
                                 "stanaktmagsp = coalesce(stanaktmagsp, 0) - $2, ostatniasprzedaz = $3 where id = $4"),
                  {g.sold, g.warehouse == m_shelf ? g.sold : 0, g.lastSale, g.id});
    }
    for (const Tank &t : m_tanks)
        batch.add(QStringLiteral("update zbiornik set stanakt = coalesce(stanakt, 0) - $1 where id = $2"),
                  {t.sold, t.id});
    for (const Dispenser &d : m_dispensers)
        for (const Nozzle &z : d.nozzles)
            batch.add(QStringLiteral("update polzbdisp set totalizerilosc = coalesce(totalizerilosc, 0) + $1 where id = $2"),
                      {z.sold, z.row});
    // The transaction numbers the sales took are taken from the numbering too.
    batch.add(QStringLiteral("update doknrgnr set dokbasenr = $1 where id = $2 and coalesce(dokbasenr, 0) < $1"),
              {m_lastNumer, m_numerRow});
    // So do the fuellings' numbers, which the back office's own fuelling
    // rows (a receipt's fuel given back) take.
    batch.add(QStringLiteral("update doknrgnr set dokbasenr = $1 where id = $2 and coalesce(dokbasenr, 0) < $1"),
              {m_lastFuelling, m_fuellingRow});
    // Both numbering updates ask for a stored number lower than the new one, so a counter that
    // already stands higher is not set back.
    batch.run();
}

// Runs in the order the data needs: starting numbers, a plan of all days, opening stock, the sales
// themselves, then the corrections, returns, stocktakings and reports, which work on rows already
// written.
void Station::sales()
{
    m_numbering = db::TDokNrGen::CreateSession(m_db, &m_clock);
    QString nr;
    // Takes one number to learn where the station's numbering stands and which row holds it. If
    // that number is 100, the first sale gets 101, counted on in memory.
    m_numbering->GetDokNrEx(14, 0, QStringLiteral("%n"), nr, m_numerRow);
    if (m_numerRow <= 0 || m_numbering->ReleaseOKEx(QStringLiteral("%n"), nr, m_numerRow) != 1)
        throw DemoError(QStringLiteral("Nie nadano numeru transakcji"));
    m_lastNumer = nr.toInt();
    // Only the row is kept from this call. The ids of the fuellings come from a sequence in
    // writeDay(), and finish() brings this row up to them.
    m_numbering->GetDokNrEx(28, 0, QStringLiteral("%n"), nr, m_fuellingRow);
    if (m_fuellingRow <= 0 || m_numbering->ReleaseOKEx(QStringLiteral("%n"), nr, m_fuellingRow) != 1)
        throw DemoError(QStringLiteral("Nie nadano numeru tankowania"));
    // Each printer numbers its receipts on from its last one; the back office
    // finds a receipt by its number alone, so the printers' ranges lie apart.
    for (int k = 0; k < int(m_printers.size()); ++k)
        m_receiptCounter.push_back(firstId(m_db, QStringLiteral("select coalesce(max(cast(nrparagonu as integer)), :b) "
                                                                "from nagltr where fiscdevnr = :p and nrparagonu ~ '^[0-9]{1,9}$'"),
                                           {{QStringLiteral(":b"), (k + 1) * 1000000}, {QStringLiteral(":p"), m_printers[k]}}));

    // Every day planned first: the opening stock covers what the run sells.
    std::vector<std::vector<Sale>> days;
    for (QDate day = m_s.from; day <= m_s.to; day = day.addDays(1))
        days.push_back(plan(day));
    // Indexed like m_goods, in the units of the sale lines: hundredths of a litre or pieces. It
    // covers the lines of all planned sales, the waiting fuellings too.
    std::vector<qint64> need(m_goods.size(), 0);
    for (const auto &day : days)
        for (const Sale &s : day)
            for (const Line &l : s.lines)
                need[size_t(l.goods)] += l.quantity;

    // A tank ends the run at a level within its maximum: its lot is what
    // the run sells and that level, less what it holds already.
    const int kLevel[] = {62, 48, 71, 55};
    for (size_t t = 0; t < m_tanks.size(); ++t) {
        db::SqlQuery q(m_db, QStringLiteral("select coalesce(stanmax, 0), coalesce(stanakt, 0) from zbiornik where id = :id"));
        q.bind(QStringLiteral(":id"), m_tanks[t].id);
        q.run();
        if (!q.next())
            continue;
        // The closing level as a percentage of the maximum. With a maximum of 3000000 and 62 it is
        // 1860000; if 500000 is planned and the tank is empty, the lot becomes 2360000, and 18 600
        // l remain once the planned fuel is drawn.
        const qint64 level = q.integer(0) * kLevel[t % std::size(kLevel)] / 100;
        const size_t g = size_t(m_tanks[t].fuel);
        // When the tank already holds more than the level, the sum falls below what the run needs.
        // The maximum keeps the lot large enough all the same, because the sales draw from this
        // lot and not from older ones.
        need[g] = std::max(need[g], need[g] + level - q.integer(1));
    }

    // The opening stock came the morning before the run on two deliveries
    // (PZ), the fuel's and the shop's, each lot on its delivery's position,
    // as the purchase writer leaves them.
    const QDateTime opening(m_s.from.addDays(-1), QTime(6, 0));
    std::vector<const Firm *> suppliers;
    for (const Firm &f : m_firms)
        if (f.def.role == FirmDef::Supplier)
            suppliers.push_back(&f);
    Described<db::TNaglDokPrzychDAccess> deliveries(m_db, QStringLiteral("nagldokprzych"));
    Described<db::TPozDokPrzychDAccess> delivered(m_db, QStringLiteral("pozdokprzych"));
    qint32 delivery[2] = {0, 0};
    qint16 lp[2] = {0, 0};
    // Makes a delivery header when the first article asks for it and returns the slot, 0 for fuel
    // and 1 for the shop. Later calls find the id set and return the slot alone, so there is one
    // header for each kind of goods.
    auto deliveryOf = [&](bool fuel) {
        const int k = fuel ? 0 : 1;
        if (delivery[k] == 0) {
            QString nr;
            qint32 row = 0;
            m_numbering->GetDokNr(5, 0, nr, row, opening);
            if (row <= 0 || m_numbering->ReleaseOK(nr, row) != 1)
                throw DemoError(QStringLiteral("Nie nadano numeru dokumentu PZ"));
            db::TRecNaglDokPrzych h{};
            h.NrDok = nr;
            h.Data = db::DateTimeToData(opening);
            h.Czas = db::DateTimeToCzas(opening);
            // The first supplier brings the fuel, the second the shop's goods. A single supplier
            // brings both, and without one the id is 0.
            h.KontrahID = suppliers.empty() ? 0 : suppliers[std::min(size_t(k), suppliers.size() - 1)]->id;
            h.UzytkownikID = m_cashiers.front();
            h.TypDok = 5;
            h.TransDesc = QStringLiteral("PZ");
            h.TypTransakcji = QStringLiteral("PZ");
            h.FormaPlID = m_credit;
            h.TerminPl = 14;
            h.DataWystDokZak = h.Data;
            h.DataWplywFak = h.Data;
            deliveries.insertNow(h);
            delivery[k] = h.ID;
        }
        return k;
    };

    Described<db::TPozMagDAccess> lots(m_db, QStringLiteral("pozmag"));
    Batch batch(m_db);
    for (size_t i = 0; i < m_goods.size(); ++i) {
        const Goods &g = m_goods[i];
        if (g.def.typ == 8)
            continue;
        // Fuel to the litre the tanks end at; shop goods by the carton.
        const qint64 quantity = g.def.typ == 1 ? need[i] : (need[i] * 11 / 10 / 24 + 1) * 24;
        // The shop quantity just set is the need plus a tenth, brought up to cartons of 24: a need
        // of 100 gives 110, then 4 whole cartons plus one, so 120 pieces. An article nobody buys
        // still gets 24.
        const int k = deliveryOf(g.def.typ == 1);
        db::TRecPozDokPrzych p{};
        p.NaglDokPrzychID = delivery[k];
        p.PozTowID = g.id;
        p.EAN = g.ean;
        p.Ilosc = Currency::fromInt(quantity);
        p.IloscSprz = p.Ilosc;
        p.IloscPoK = p.Ilosc;
        p.IloscPoKSprz = p.Ilosc;
        p.CenaJed = Currency::fromInt(g.purchase);
        p.VatID = g.vatId;
        p.VatSymbol = g.vatSymbol;
        p.VatProcent = qint16(g.vatRate);
        p.JedZakupuID = g.unit;
        p.JedSprzID = g.unit;
        p.Lp = ++lp[k];
        p.CenaSprzed = g.def.price;
        // Net in złoty: fuel is held in hundredths of a litre, priced a litre.
        p.ZakupNetto = Currency::fromHundredths(roundedDiv(quantity * g.purchase, g.def.typ == 1 ? 100 : 1));
        // Inserted at once and not batched, because the lot made below needs the id of this
        // position.
        delivered.insertNow(p);
        db::TRecPozMag r{};
        r.PozDokPrzychId = p.ID;
        r.PozTowId = g.id;
        r.Ilosc = Currency::fromInt(quantity);
        r.IloscPoczatkowa = r.Ilosc;
        r.DataPowstania = db::DateTimeToData(opening);
        r.CzasPowstania = db::DateTimeToCzas(opening);
        r.MagazynId = g.warehouse;
        r.CenaSprzedazy = g.def.price;
        r.JedSprzedId = g.unit;
        // Held by the answer until the batch has run. m_goods gets no new entry in that time, so
        // the pointer stays good.
        Goods *gp = &m_goods[i];
        gp->opening = quantity;
        batch.add(lots.insert(r), [gp](const db::Pipeline::Result &res) {
            gp->lot = res.rows.empty() ? 0 : res.rows.front().at(0).toInt();
        });
    }
    // The answers of this run bring the ids of the lots. The updates below need them, so they
    // cannot go out in the same batch.
    batch.run();
    for (const Goods &g : m_goods) {
        if (g.lot == 0)
            continue;
        batch.add(QStringLiteral("update poztow set pozmagid = $1, stanaktglob = coalesce(stanaktglob, 0) + $2, "
                                 "stanaktmagsp = coalesce(stanaktmagsp, 0) + $3 where id = $4"),
                  {g.lot, g.opening, g.warehouse == m_shelf ? g.opening : 0, g.id});
    }
    for (size_t t = 0; t < m_tanks.size(); ++t) {
        const Goods &g = m_goods[size_t(m_tanks[t].fuel)];
        batch.add(QStringLiteral("update zbiornik set stanakt = coalesce(stanakt, 0) + $1, pozmagid = $2 where id = $3"),
                  {g.opening, g.lot, m_tanks[t].id});
    }
    batch.run();
    // Stays 0 when no shop article was delivered; supplierReturn() then does nothing.
    m_shopDelivery = delivery[1];

    QElapsedTimer timer;
    timer.start();
    for (auto &day : days)
        writeDay(day);
    // Has to come before the returns and counts below, which read stored stock: supplierReturn(),
    // for one, checks what is left in a lot.
    finish();
    // Measures the writing of the days and finish(), not the planning or the opening stock.
    m_s.milliseconds = timer.elapsed();
    TillDiscounts(m_db);
    TillPremiums(m_db);
    OfferedReports(m_db);
    correction(days);
    receiptReturn(days);
    supplierReturn();
    m_s.priceCorrections = PurchasePriceCorrection(m_db, m_clock, m_s.to, m_cashiers.front(), m_shopDelivery, m_credit);
    m_s.supplierOrders = SupplierOrders(m_db, m_clock, m_numbering.get(), m_shopDelivery);
    vouchers();
    loyalty(days);
    // The date of the last planned sale, or an invalid date when the last day is empty;
    // BarStockSnapshot and RawMaterialDelivery do nothing with an invalid one.
    StockCorrection(m_db, m_clock, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date(),
                    m_cashiers.front());
    CostDocuments(m_db, m_clock, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date(),
                  m_cashiers.front());
    WorkOrders(m_db, m_clock, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date(),
               m_cashiers.front());
    m_s.transfers = StockTransfers(m_db, m_clock, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date(),
                                   m_cashiers.front());
    m_s.goods += RawMaterialDelivery(m_db, m_clock, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date());
    BarStockSnapshot(m_db, days.empty() || days.back().empty() ? QDate() : days.back().back().at.date());
    m_s.tillTransfers = TillTransfers(m_db, m_clock, m_s.from, m_s.to, m_tills, m_cashiers.front());
    // The count without stopping the sales first: the classic count that
    // closes the evening stands as the last word on the shop's stock.
    nonStopStocktaking();
    DemoStocktaking(m_db, QDateTime(m_s.to, QTime(23, 59)), m_cashiers.front(), m_tills.front());
    ++m_s.stocktakings;
    // Comes before the cash reports, which are made from these daily reports, and after the
    // documents the days are to contain.
    dailyReports();
    cashReports();
}

// A credit customer, billed too much for the first line of one plain WZ in the
// middle of the run, gets 5 % off its price the next morning: the correction
// (kind 29, "WK") written by the correction engine, in the fill's transaction.
void Station::correction(const std::vector<std::vector<Sale>> &days)
{
    const Sale *wz = nullptr;
    // Starts with the middle day and wraps round, so a credit sale on any day is found: with 7
    // days the order is 3, 4, 5, 6, 0, 1, 2. The break leaves the day, and the test of wz ends the
    // outer loop.
    for (size_t k = 0; k < days.size() && !wz; ++k)
        for (const Sale &s : days[(days.size() / 2 + k) % days.size()])
            if (s.kind == Sale::Credit) {
                wz = &s;
                break;
            }
    if (!wz)
        return;
    const StandingClock clock(m_clock, QDateTime(wz->at.date().addDays(1), QTime(9, 15)));
    TRegAccess global(std::make_shared<FixedSession>(m_db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        throw DemoError(QStringLiteral("Nie odczytano ustawień stacji"));
    corrections::TKorektaRozchSrodowisko env;
    // The environment keeps pointers to the clock and the settings, so both are declared before
    // the engine and live longer than it.
    env.Zegar = &clock;
    env.Globalne = &global;
    env.UzytkownikID = m_cashiers.front();
    corrections::TdmKorektaRozchEngine k(0, m_db, env);
    k.KorygujDok(wz->naglId, false);
    // Tested before first() is called below, which needs a list with at least one entry.
    if (k.vtPozKorekty.isEmpty())
        throw DemoError(QStringLiteral("Nie wczytano dokumentu WZ do korekty"));
    invoicing::TPozKorekty &w = k.vtPozKorekty.first();
    // Cut to whole hundredths: diesel at 659 becomes 659 * 95 / 100 = 626, so 6.26 zł. It is set
    // before the difference in value is asked for and split over the payment forms.
    w.CenaPo = Currency::fromHundredths(w.CenaPrzed.toHundredths() * 95 / 100);
    k.OdbiorcaDok = k.Naglowek().OdbiorcaDok;
    k.RozdzielKwoteNaFormyPl(k.ObliczRozniceWartosci());
    k.ZapiszKorekte(false);
    ++m_s.corrections;
}

// The payment form of a return as the cashier confirms it: the receipt's
// payments paid back on their own forms, nothing sent to a terminal.
class PaidBackAsPaid : public cash::TFEdFormyPlat
{
public:
    void SetEdycjaWalutyObcej(bool) override {}
    void PutData(qint32, qint32, qint32, qint64, qint32, qint32, Currency, Currency, int, int) override {}
    // Answers at once as if the cashier had pressed OK, so the return runs without a window or a
    // user.
    int Exec() override { return cash::EdFormyPlatOK; }
    void ZapiszZmianeFormyPlatnosci(bool) override {}
    bool FTerminalInCorrect() const override { return false; }
    void GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const override
    {
        // Each output is set, so the caller reads no undefined value: the ids and the term are 0
        // and the sum on the card is zero.
        FormPlatID = TerminPlat = NaKarteID = 0;
        NaKarte = Currency();
    }
    void UstawFormePlatnosci(qint32) override {}
    void UstawTerminPlatnosci(qint32) override {}
    void UstawFormeNaKarte(qint32) override {}
    void UstawKwoteNaKarte(Currency) override {}
    void SetFPlDataSet(QList<cash::TFPlWiersz> *) override {}
    bool WyslijNaTerminal() const override { return false; }
};

// Who brought the goods back and why, as the cashier types it.
class ReturnedBy : public corrections::IDaneZwracajacego
{
public:
    bool Pokaz(corrections::TDaneZwracajacego &d, bool, bool) override
    {
        // Both texts are filled in and the dialog counts as confirmed, whatever the two flags ask
        // for.
        d.Nazwa = QStringLiteral("Jan Kowalski");
        d.Przyczyna = QStringLiteral("Towar uszkodzony");
        return true;
    }
};

// A cash receipt of shop goods only, of the run's first day, is brought back
// 20 minutes later and taken back whole through the receipt return: a return
// document of kind 17 "GK" with its number (dated as its receipt, as the
// return writes it), the cash paid back, the sale
// lines a cancelled receipt (31), the goods back on the shelf through a
// purchase document of kind 19, in the fill's transaction.
void Station::receiptReturn(const std::vector<std::vector<Sale>> &days)
{
    const Sale *receipt = nullptr;
    for (const auto &day : days) {
        for (const Sale &s : day) {
            const bool shop = std::all_of(s.lines.begin(), s.lines.end(),
                                          [this](const Line &l) { return m_goods[size_t(l.goods)].def.typ == 2; });
            // A cash sale at a counter till, without a firm's NIP and with articles alone, so no
            // fuel or car wash has to be taken back. If the first day has none, the search goes on
            // through the following days.
            if (s.kind == Sale::Till && s.payment == 0 && s.firm < 0 && shop) {
                receipt = &s;
                break;
            }
        }
        if (receipt)
            break;
    }
    if (!receipt)
        return;
    const StandingClock clock(m_clock, receipt->at.addSecs(20 * 60));
    db::TOraDBManager manager;
    // Puts the fill's own session into the manager, from which the purchase engine gets it through
    // the pool. Done() has to follow on each way out below.
    if (!manager.Attach(m_db))
        throw DemoError(QStringLiteral("Nie przyłączono sesji zwrotu paragonu"));
    db::TManagerStorageAccess pool(&manager);
    const qint32 user = m_cashiers[size_t(receipt->cashier)];
    corrections::TZwrotParSrodowisko env;
    env.Zegar = &clock;
    env.Dialog = std::make_shared<ReturnedBy>();
    env.Ustawienia = corrections::TZwrotParUstawienia{};
    env.UzytkownikID = user;
    env.KasaID = m_tills[size_t(receipt->till)];
    env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
    // Called later by the return, so the pool and the clock it refers to have to outlive the
    // return object; both are declared outside the try block for that.
    env.DokPrzych = [this, &pool, &clock, user]() -> std::unique_ptr<purchases::TdmDokPrzych> {
        corrections::TDokPrzychSrodowisko e;
        e.Pool = &pool;
        e.Zegar = &clock;
        e.UzytkownikID = user;
        return std::make_unique<corrections::TdmDokPrzychEngine>(m_db, e);
    };
    env.KorygujPunkty = [](qint32) { return true; };   // the points are booked after the return, not on it
    // Replaces a factory the whole program shares and keeps the one before. Both ways out below
    // put it back; otherwise payment windows opened later would be answered by PaidBackAsPaid.
    cash::TEdFormyPlatFabryka before = cash::SetEdFormyPlatFabryka(
        [](QObject *, const QSqlDatabase &) -> std::unique_ptr<cash::TFEdFormyPlat> { return std::make_unique<PaidBackAsPaid>(); });
    bool done = false;
    try {
        corrections::TZwrotParagonu zwrot(m_db, env);
        zwrot.SetParagonID(receipt->numer);
        done = zwrot.AnulujParagon();
    } catch (...) {
        cash::SetEdFormyPlatFabryka(std::move(before));
        manager.Done();
        throw;
    }
    cash::SetEdFormyPlatFabryka(std::move(before));
    manager.Done();
    // Tested after the factory has been put back and the manager closed, so a refused return
    // leaves nothing switched over.
    if (!done)
        throw DemoError(QStringLiteral("Nie zapisano zwrotu paragonu %1").arg(receipt->receiptNumber));
    ++m_s.returns;
    // loyalty() runs later and skips the receipt with this number, so goods brought back earn no
    // points.
    m_returned = receipt->numer;
}

// On the afternoon of the last day two shop goods of the opening delivery go
// back to their supplier (damaged cartons), as the return-to-supplier engine
// writes it: the RN "CK", the correction PK with its lines, the lots, the
// goods' stock and the delivery's lines reduced.
void Station::supplierReturn()
{
    if (m_shopDelivery == 0)
        return;
    std::vector<const Goods *> zwracane;
    // Takes the first two articles of the shop list that have a lot, so the choice does not depend
    // on what was sold.
    for (int i : m_shop) {
        const Goods &g = m_goods[size_t(i)];
        if (g.lot != 0 && g.def.typ == 2)
            zwracane.push_back(&g);
        if (zwracane.size() == 2)
            break;
    }
    if (zwracane.empty())
        return;
    const StandingClock clock(m_clock, QDateTime(m_s.to, QTime(15, 30)));
    purchases::TKorPZSrodowisko env;
    env.Zegar = &clock;
    env.UzytkownikID = m_cashiers.front();
    // An empty print step: the correction is stored, and nothing goes to a printer.
    env.Drukuj = [](qint32) {};
    purchases::TKorPZ korekta(m_db, env);
    korekta.SetDokPrzychID(m_shopDelivery);
    korekta.SetPrzyczyna(QStringLiteral("Uszkodzone opakowania zbiorcze"));
    korekta.NrDokZak = QStringLiteral("KOR/%1/%2").arg(m_s.to.month()).arg(m_s.to.year());
    korekta.DataWystDokZak = korekta.DataWplywuDokZakupu = QDateTime(m_s.to, QTime(15, 0));
    korekta.FormaPlID = m_credit;
    korekta.DataPlatnosci = QDateTime(m_s.to.addDays(14), QTime(15, 0));
    // Pieces sent back of the first and the second article. The list above holds two at most, so
    // the index fits; a third article would need a third number here.
    const qint64 sztuk[] = {6, 2};
    for (size_t k = 0; k < zwracane.size(); ++k) {
        const Goods &g = *zwracane[k];
        db::SqlQuery q(m_db, QStringLiteral("select pozdokprzychid, ilosc from pozmag where id = :id"));
        q.bind(QStringLiteral(":id"), g.lot).run();
        // Reads what is left in the lot after the run's sales. An article with fewer pieces than
        // are to go back is passed over, so the return does not take more than the lot holds.
        if (!q.next() || q.currency(QStringLiteral("ilosc")) < Currency::fromInt(sztuk[k]))
            continue;
        purchases::TPozKorPZ p;
        p.PozDokPrzychID = qint32(q.integer(QStringLiteral("pozdokprzychid")));
        p.PozMagID = g.lot;
        p.PozTowID = g.id;
        p.PozTowNazwa = QString::fromUtf8(g.def.name);
        p.Ilosc = Currency::fromInt(sztuk[k]);
        p.TypPozTow = g.def.typ;
        korekta.PozKor() << p;
    }
    // With no line left there is no document to write, and that is not an error.
    if (korekta.PozKor().isEmpty())
        return;
    if (!korekta.ZapiszKorekte())
        throw DemoError(QStringLiteral("Nie zapisano zwrotu do dostawcy"));
    ++m_s.supplierReturns;
}

// At the end of the run the shop is counted without stopping the sales: a
// stocktaking of all groups, every shop item counted at the till KASA1, every
// fifth a piece over, approved into its PN (no shortage, so no RN: the sales
// figures of the run stay the till's).
void Station::nonStopStocktaking()
{
    if (m_shop.empty() || m_cashiers.empty())
        return;
    // The current time is taken once, so the purchase document made in the approval is given the
    // same moment as the rest.
    const StandingClock clock(m_clock, m_clock.now());
    db::TOraDBManager manager;
    if (!manager.Attach(m_db))
        throw DemoError(QStringLiteral("Nie przyłączono sesji remanentu"));
    db::TManagerStorageAccess pool(&manager);
    const qint32 user = m_cashiers.front();
    try {
        warehouse::TRem rem(m_db, [user] { return user; }, [] { return 1; });
        rem.StartRemanent(0);
        const qint32 nagl = rem.GetNaglIDOtwartyRemanentByGrupaID(0);
        // Has to come before the loop, which reads the quantities recorded in remstanewid under
        // this stocktaking.
        rem.ZapiszStany(nagl);
        int n = 0;
        for (int i : m_shop) {
            const Goods &g = m_goods[size_t(i)];
            if (g.def.typ != 2)
                continue;
            // The recorded quantity summed over the article's lots. Entered unchanged as the
            // count, it gives no difference.
            const qint64 stan = firstId(m_db, QStringLiteral("select coalesce(sum(r.ilosc), 0)::bigint from remstanewid r"
                                                              " join pozmag m on m.id = r.pozmagid"
                                                              " where r.naglid = :n and m.poztowid = :t"),
                                        {{QStringLiteral(":n"), nagl}, {QStringLiteral(":t"), g.id}});
            // n is raised for each article and counts from 1, so the fifth, tenth and fifteenth
            // get one piece more. Of the 18 shop articles three end up with a surplus and none
            // with a shortage.
            const qint64 roznica = ++n % 5 == 0 ? 1 : 0;
            rem.AddIloscPoliczonaByPozTowID(g.id, 2, QString::fromUtf8(g.def.name), Currency::fromInt(stan + roznica),
                                            {}, {}, QStringLiteral("KASA1"), nagl);
        }
        warehouse::TRemDocSrodowisko env;
        env.UzytkownikID = [user] { return user; };
        env.KasaID = [this] { return m_tills.empty() ? 0 : m_tills.front(); };
        env.Zegar = &clock;
        env.NowyDokPrzych = [&pool, &clock, user](const QSqlDatabase &s) -> std::unique_ptr<purchases::TdmDokPrzych> {
            corrections::TDokPrzychSrodowisko e;
            e.Pool = &pool;
            e.Zegar = &clock;
            e.UzytkownikID = user;
            return std::make_unique<corrections::TdmDokPrzychEngine>(s, e);
        };
        warehouse::TRemDoc dokumenty(m_db, env);
        dokumenty.ZatwierdzRemanent(rem, nagl);
    } catch (...) {
        // Done() is called on the failing path as well, and the exception goes on to end the fill.
        manager.Done();
        throw;
    }
    manager.Done();
    ++m_s.nonStopStocktakings;
}

// Three fuel vouchers issued in the office (20, 30 and 50 zł) at the start,
// in the middle and on the last day of the run, as the office's issue writes
// them: numbered by counter 50, the code from the number and the station's
// owner number (written when the station has none), active, valid the
// settings' days; the first one of a long run has run out.
void Station::vouchers()
{
    const QString section = QStringLiteral("ROZORERARORU\\Bony");
    TRegAccess global(std::make_shared<FixedSession>(m_db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        throw DemoError(QStringLiteral("Nie odczytano ustawień stacji"));
    QString owner = global.ReadString(section, QStringLiteral("NrWlasciciela"), QString()).trimmed();
    // A number of two characters or fewer counts as not set. The new one is stored, so vouchers
    // issued later on the station use the same owner number.
    if (owner.size() <= 2) {
        owner = QStringLiteral("1021");
        if (!global.WriteString(section, QStringLiteral("NrWlasciciela"), owner))
            throw DemoError(QStringLiteral("Nie zapisano numeru właściciela bonów"));
    }
    // At least one day, so a setting of 0 or less cannot end a voucher's validity on the day it is
    // issued.
    const int days = std::max(1, global.ReadInteger(section, QStringLiteral("OkresWaznosciDni"), 7));
    // For a run of 31 days this is 30, and the vouchers fall on days 0, 15 and 30. For a run of
    // one day it is 0, and all three are issued on that day.
    const int span = int(m_s.from.daysTo(m_s.to));
    const struct
    {
        int day;
        int zl;
    } issued[] = {{0, 20}, {span / 2, 30}, {span, 50}};
    // One statement for all the vouchers; bindRow gives it the values of the next one in each
    // turn.
    db::SqlQuery ins(m_db, db::VxlBonyDesc().insertStatement(QStringLiteral("vxlbony")));
    for (const auto &v : issued) {
        qint32 numer = 0;
        if (!m_numbering->GetNewDokNr(50, 0, numer))
            throw DemoError(QStringLiteral("Nie nadano numeru bonu"));
        // The random part of the code is drawn from the station's generator, so the seed repeats
        // it too. 'below' is an excluded limit while between() includes both ends, hence the 1
        // taken off.
        const loyalty::kodybonow::TKodBonu kod =
            loyalty::kodybonow::UtworzKod(numer, owner, [this](quint32 below) { return quint32(m_draw.between(0, int(below) - 1)); });
        const QDateTime at(m_s.from.addDays(v.day), QTime(10, 30));
        db::TRecVxlBony bon;
        bon.STATUS = loyalty::StatusBonu::Aktywny;
        bon.DATAWYDANIA = at;
        // Valid to the last millisecond of its last day: issued on the 1st with a setting of 7
        // days, it ends on the 8th at 23:59:59.999.
        bon.DATAWAZNYDO = QDateTime(at.date().addDays(days), QTime(23, 59, 59, 999));
        bon.KODBONU = kod.KodBonu;
        bon.KODKRESK = kod.KodKresk;
        bon.NUMER = numer;
        bon.KWOTA = Currency::fromInt(v.zl);
        bon.WYDANYPRZEZAPP = loyalty::AppBonu::Biuro;
        bon.WYDANYPRZEZSTANOWISKOID = 1;
        bon.WYDANYPRZEZUSERID = m_cashiers.front();
        db::VxlBonyDesc().bindRow(ins, bon);
        ins.run();
        ++m_s.vouchers;
    }
}


// The points engine on the fill's own session, so that what it writes is in
// the fill's transaction.
std::unique_ptr<loyalty::TVxlPkt2dm> pointsEngine(const QSqlDatabase &db, MultiSessionEnvironment env)
{
    auto dm = std::make_unique<loyalty::TVxlPkt2dm>(std::move(env));
    dm->SetSposobPracy(loyalty::spStacja);
    dm->PolaczDoLocalDB = true;
    // Only the local database is used, on the session set below; the central one stays switched
    // off.
    dm->PolaczDoCentralaDB = false;
    dm->OraSessionLocal = db;
    dm->CreateRegAccess(true, false);
    return dm;
}

// The program-wide points state set for the fill and put back after it.
class PointsStateFor
{
public:
    // The old state is copied in the initialiser, before the body sets the new one. The destructor
    // puts it back after an exception too, and copies are forbidden, as each would restore the
    // state once more.
    PointsStateFor() : m_before(loyalty::StanVxlPkt2())
    {
        loyalty::TVxlPkt2Stan s;
        s.VeloxPunkty2 = true;
        s.SposobPracy = loyalty::spStacja;
        loyalty::UstawStanVxlPkt2(s);
    }
    ~PointsStateFor() { loyalty::UstawStanVxlPkt2(m_before); }
    PointsStateFor(const PointsStateFor &) = delete;
    PointsStateFor &operator=(const PointsStateFor &) = delete;

private:
    loyalty::TVxlPkt2Stan m_before;
};

} // namespace

// Built at the first call and kept for the whole program, so the returned reference stays good.
// The order matters: loyalty() deals the receipts out in turn and issues the award on the first
// card.
const QStringList &DemoLoyaltyCards()
{
    static const QStringList cards{QStringLiteral("7001000000017"), QStringLiteral("7001000000024"),
                                   QStringLiteral("7001000000031")};
    return cards;
}

namespace {

// The second generation's loyalty points on the station's own database: the
// program's switch on, awards given without a sales document; three cards of
// regular customers earning a point a złoty on their cash receipts of shop
// goods and fuel at the till (every seventh such receipt of the run, in turn),
// as the points engine books them, the receipt carrying its card and points;
// three awards (a coffee, the basic car wash and a discount coupon, 12
// points a złoty); and
// on the last day the first card's coffee taken through the award issue.
void Station::loyalty(std::vector<std::vector<Sale>> &days)
{
    TRegAccess global(std::make_shared<FixedSession>(m_db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false)
        || !global.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2"), true)
        || !global.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2WydNagrBezDokRozch"), true))
        throw DemoError(QStringLiteral("Nie zapisano ustawień punktów lojalnościowych"));
    // Declared before the engine and alive until the method returns, so the points are switched on
    // for every call the engine gets.
    const PointsStateFor state;
    StandingClock clock(m_clock, QDateTime(m_s.from, QTime(7, 0)));
    MultiSessionEnvironment env;
    env.clock = &clock;
    auto dm = pointsEngine(m_db, env);

    const QStringList &cards = DemoLoyaltyCards();
    int seen = 0, earned = 0;
    db::SqlQuery card(m_db, QStringLiteral("update nagltr set loyaltycardnr = :k where nagltrid = :id"));
    for (auto &day : days)
        for (Sale &s : day) {
            // Keeps cash sales at the tills that were written with a receipt, leaving out the one
            // taken back. The test stands before seen++ below, so only these receipts are counted.
            if (s.kind != Sale::Till || s.payment != 0 || s.naglTrId == 0 || s.receiptNumber.isEmpty()
                || s.numer == m_returned)
                continue;
            // Takes the fourth of each seven such receipts: the 4th, the 11th, the 18th and so on.
            if (seen++ % 7 != 3)
                continue;
            qint64 gross = 0;
            for (const Line &l : s.lines)
                gross += l.amount;
            // One point for each whole złoty, the rest cut off: 8437 gives 84 points. Less than a
            // złoty gives none, and the receipt is skipped.
            const qint32 points = qint32(gross / 100);
            if (points <= 0)
                continue;
            // 'earned' goes up only for receipts that do bring points, so the cards take turns
            // without a gap.
            const QString &k = cards[earned++ % cards.size()];
            // The engine holds a pointer to this clock, so setting it here moves the engine's time
            // to that of the receipt.
            clock.set(s.at);
            if (!dm->Punkty_Operacja(loyalty::op2Dodaj, k, points, points, s.numer, 0, s.receiptNumber, 0, 0))
                throw DemoError(QStringLiteral("Nie zapisano punktów paragonu %1").arg(s.receiptNumber));
            dm->DodajIloscPktDoNaglTR(s.naglTrId, points);
            card.bind(QStringLiteral(":k"), k).bind(QStringLiteral(":id"), s.naglTrId).run();
            ++m_s.pointsReceipts;
        }

    // Added after the sales, with weight 0 and in none of the index lists, so the plan never sold
    // it. The call appends to m_goods, so no reference to an entry may be held across it.
    goods({"Kupon rabatowy 1 zł", 8, 1, 2, 100, 0, "96.01"}, false);
    const qint32 coupon = m_goods.back().id;
    // Compares with the names in the definition tables, so an article renamed there without
    // changing it here stops the fill with an error.
    const auto named = [this](const char *name) {
        for (const Goods &g : m_goods)
            if (g.def.name == std::string_view(name))
                return g.id;
        throw DemoError(QStringLiteral("Brak towaru %1").arg(QString::fromUtf8(name)));
    };
    const qint32 coffee = named("Kawa czarna 250 ml");
    const struct
    {
        qint32 poztow;
        const char *kod;
        qint64 wielkosc;
        loyalty::TTypWielkoscNagr typ;
        qint32 punkty;
    } awards[] = {{coffee, "KAWA", 1, loyalty::wnSzt, 90},
                  {named("Myjnia - program podstawowy"), "MYJNIA", 1, loyalty::wnSzt, 250},
                  {coupon, "KUPON", 1, loyalty::KuponRabatowy, 12}};
    // The receipts have moved the clock to the end of the run; it goes back so that the awards are
    // stored as of the first morning.
    clock.set(QDateTime(m_s.from, QTime(7, 0)));
    for (const auto &a : awards) {
        qint32 id = 0;
        if (!dm->ZapiszNagrode(id, a.poztow, true, QString::fromLatin1(a.kod), Currency::fromInt(a.wielkosc), a.typ,
                               a.punkty))
            throw DemoError(QStringLiteral("Nie zapisano nagrody %1").arg(QString::fromLatin1(a.kod)));
        ++m_s.awards;
    }

    clock.set(QDateTime(m_s.to, QTime(18, 40)));
    // The coffee costs 90 points. After a short run the first card may have fewer, and then the
    // issue is left out without an error.
    if (dm->Punkty_StanKonta(cards.front()) < awards[0].punkty)
        return;
    loyalty::TVxlPkt2DokSrodowisko sr;
    sr.Sesje = env;
    // Engines the issue asks for are made on the fill's session as well, so they see the points
    // booked above before the commit.
    sr.UtworzSilnik = [this](MultiSessionEnvironment e) { return pointsEngine(m_db, std::move(e)); };
    const qint32 user = m_cashiers.front();
    sr.Uzytkownik = [user] { return user; };
    loyalty::TVxlPkt2Dok issue(std::move(sr));
    issue.WrukujWydanieNagrody = false;
    if (!issue.WydanieNagrody(coffee, loyalty::wnSzt, Currency::fromInt(1), awards[0].punkty, awards[0].punkty,
                              cards.front(), QStringLiteral("Anna Nowak")))
        throw DemoError(QStringLiteral("Nie zapisano wydania nagrody"));
    ++m_s.awardIssues;
}
} // namespace

// Each day of the run closed by an approved daily report at midnight: a
// reading set of the tanks at the day's start and end, the report made by
// the database as the office makes it, numbered ("0000" for the first one)
// and approved by the administrator. A station with reports already keeps
// its own.
void Station::dailyReports()
{
    // One existing report is enough to leave the whole step out; new ones would otherwise overlap
    // the station's own.
    if (firstId(m_db, QStringLiteral("select count(*) from naglrapd5")) > 0)
        return;
    const qint32 admin = firstId(m_db, QStringLiteral("select coalesce(min(id), 0) from uzytkownik where identyfikator = :l"),
                                 {{QStringLiteral(":l"), m_o.adminLogin}});
    auto reading = [this](const QDateTime &at) {
        db::SqlQuery h(m_db, QStringLiteral("insert into naglodczyty (id, data, uzytkownikid, wykonalid) "
                                            "values (0, :d, 0, 0) returning id"));
        h.bind(QStringLiteral(":d"), at);
        h.run();
        h.next();
        const qint32 id = qint32(h.integer(QStringLiteral("id")));
        for (const Tank &t : m_tanks) {
            db::SqlQuery z(m_db, QStringLiteral("insert into odczytyzbiorniki (id, odczytid, zbiornikid, ok, poztowid) "
                                                "values (0, :o, :z, 1, :t)"));
            z.bind(QStringLiteral(":o"), id).bind(QStringLiteral(":z"), t.id);
            z.bind(QStringLiteral(":t"), m_goods[size_t(t.fuel)].id);
            z.run();
        }
        return id;
    };
    auto numbering = db::TDokNrGen::CreateSession(m_db, &m_clock);
    // The reading at the end of one day is also the start of the next, so n days need n + 1
    // readings, and this is the extra one. 'od' moves on at the end of each turn.
    qint32 od = reading(QDateTime(m_s.from, QTime(0, 0)));
    for (QDate day = m_s.from; day <= m_s.to; day = day.addDays(1)) {
        const QDateTime end(day.addDays(1), QTime(0, 0));
        const qint32 to = reading(end);
        dailyreport::TParametryD5 p;
        p.odczytyOdID = od;
        p.odczytyDoID = to;
        // 1 on the first day of the run and on the first of each month: a run that starts on 28
        // January has it on 28 January and on 1 February.
        p.zerujNar = day == m_s.from || day.day() == 1 ? 1 : 0;
        p.doZatwierdzenia = false;
        const bool first = day == m_s.from;
        // The number comes from a callback, so it is taken when the report is being made. The
        // first report returns '0000' without touching the counter, as the test of 'first' comes
        // before the call.
        const qint32 id = dailyreport::GenerujRaportD5(m_db, p, [&]() {
            QString nr = QStringLiteral("0000");
            if (!first && numbering->GetDokNrOK(dailyreport::kRodzajNumeruD5, 0, nr, end) != 1)
                throw DemoError(QStringLiteral("Nie nadano numeru raportu D5"));
            return nr;
        });
        db::SqlQuery u(m_db, QStringLiteral("update naglrapd5 set uzytkownikid = :u where id = :id"));
        u.bind(QStringLiteral(":u"), admin).bind(QStringLiteral(":id"), id);
        u.run();
        ++m_s.dailyReports;
        od = to;
    }
}

// The station makes a cash report RK from each approved daily report: one
// per day of the run, numbered, each starting with the cash the one before
// ended with.
void Station::cashReports()
{
    TRegAccess global(std::make_shared<FixedSession>(m_db));
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false)
        || !global.WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5"), true))
        throw DemoError(QStringLiteral("Nie zapisano ustawienia raportów kasowych"));
    const qint32 admin = firstId(m_db, QStringLiteral("select coalesce(min(id), 0) from uzytkownik where identyfikator = :l"),
                                 {{QStringLiteral(":l"), m_o.adminLogin}});
    // Leaves out a daily report whose period already has a cash report, so a repeated run makes no
    // second one. The order by end date is needed because each report opens with the closing cash
    // of the one before.
    db::SqlQuery q(m_db, QStringLiteral("select d.id from naglrapd5 d where d.typrap = 1 and not exists "
                                        "(select 1 from naglrk r where r.dataod = d.dataod and r.datado = d.datado) "
                                        "order by d.datado"));
    q.run();
    // The ids are read out in full first, because the query looks at naglrk, the table the loop
    // below adds to.
    std::vector<qint32> ids;
    while (q.next())
        ids.push_back(qint32(q.integer(QStringLiteral("id"))));
    for (const qint32 id : ids) {
        dailyreport::TRK rk(m_db, admin, &m_clock);
        // Only a report that was made is approved; when none was made for a day, the loop goes on
        // with the next.
        if (rk.CreateRKzD5(id, 1))
            rk.Zatwierdz();
    }
}

// Names the document tables that hold rows, for example 'NAGLTR 12, TANKARCH 5', or gives an empty
// text when there are none. A table that cannot be counted is passed over, so it does not hold up
// the fill.
QString DocumentsHeld(const QSqlDatabase &db)
{
    const char *const tables[] = {"nagltr", "nagldokrozch", "poztrsprz", "nagldokprzych", "nagldokkasa", "tankarch"};
    QStringList held;
    for (const char *t : tables) {
        db::SqlQuery q(db, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t)));
        if (!q.exec())
            continue;
        if (q.next() && q.integer(0) > 0)
            held << QStringLiteral("%1 %2").arg(QString::fromLatin1(t).toUpper()).arg(q.integer(0));
    }
    return held.join(QStringLiteral(", "));
}

// Returns true with the summary filled in, or false with the reason in 'error'. The summary is
// cleared first and counted up along the way, so after a failure its numbers may describe work
// that was not committed.
bool FillDemoStation(const QSqlDatabase &db, const DemoOptions &options, DemoSummary &summary, QString &error)
{
    summary = DemoSummary{};
    if (options.days < 1 || options.transactionsPerDay < 1) {
        error = QStringLiteral("Liczba dni i liczba transakcji dziennie muszą być większe od zera");
        return false;
    }
    if (!options.evenWithDocuments) {
        const QString held = DocumentsHeld(db);
        if (!held.isEmpty()) {
            error = QStringLiteral("Baza zawiera już dokumenty (%1): stacji demonstracyjnej nie dopisano. "
                                   "Aby dopisać ją mimo to, podaj --mimo-dokumentow.")
                        .arg(held);
            return false;
        }
    }
    const Clock &clock = options.clock ? *options.clock : systemClock();
    // Without a given last day the run ends yesterday by the clock. Both ends are included: 3 days
    // ending on the 10th start on the 8th.
    summary.to = options.lastDay.isValid() ? options.lastDay : clock.now().date().addDays(-1);
    summary.from = summary.to.addDays(-(options.days - 1));
    try {
        Station station(db, options, summary);
        // Called before the transaction begins, so the accounts are not part of it. A second fill
        // finds them by login and makes no new ones.
        station.users();
        db::Transaction tx = db::Transaction::begin(db);
        station.dictionaries();
        station.sales();
        summary.messages = DemoMessages(db, summary.to);
        tx.commitOrThrow();
        // The queue's own session sees the sales once they are committed.
        summary.skidQueued = DemoSKIDQueue(db);
        return true;
    } catch (const DemoError &e) {
        error = e.text();
    } catch (const db::DbException &e) {
        error = e.error().message;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    return false;
}

} // namespace vask::demo
