/*
 * Makes the invoice by driving TFakturaZParagonow without a window. CzytajParagony supplies the
 * receipts' values, a query picks the pair, and the environment handed to the logic replaces the
 * register, the time check and the printer with fixed answers. What the logic says is gathered in
 * invoice.messages, which also becomes the error text when it refuses.
 */
#include "demoinvoice.h"

#include "invoicing/fakewykazvat.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "invoicing/fakzpar.h"

#include <QHash>

namespace vask::test {

namespace {

// Stands in for the window: it agrees to whatever is asked and notes the text first, so a question
// that led to a wrong turn can be found in the messages. The list belongs to the caller and must
// outlive this object.
class Widok : public invoicing::IFakZParWidok
{
public:
    explicit Widok(QStringList &messages) : m_messages(messages) {}
    void Informacja(const QString &text) override { m_messages << text; }
    bool Pytanie(const QString &text) override
    {
        m_messages << text;
        return true;
    }
    bool EdytujFakture(sales::TeFakturaSprzedazy &, const invoicing::TOpcjeEdycjiFakZPar &) override { return true; }
    void InfoMemo(const QStringList &lines) override { m_messages << lines; }

private:
    QStringList &m_messages;
};

} // namespace

bool InvoiceTwoDemoReceipts(const QSqlDatabase &db, const QDate &from, const QDate &to, const Clock &clock,
                            DemoInvoice &invoice, QString &error)
{
    invoicing::TFiltrParagonow f;
    f.Od = from;
    f.Do = to;
    const QList<invoicing::TParagonFakZPar> list = invoicing::CzytajParagony(db, f);
    // A receipt that is not in the list gives zero, which the check further down takes as "not
    // listed".
    auto value = [&list](qint32 numer) {
        for (const invoicing::TParagonFakZPar &p : list)
            if (p.NUMERSYS == numer)
                return p.WART;
        return Currency();
    };

    // Two receipts of one firm's NIP paid alike.
    db::SqlQuery q(db, QStringLiteral(
        "select a.numer, b.numer, a.nip from (select distinct t.numer, h.nip, t.formapl from poztrsprz t "
        "join pozdokrozch p on p.poztransakcid = t.id join nagltr h on h.nagltrid = p.nagltrid "
        "where t.typdok = 12 and h.nip is not null) a join (select distinct t.numer, h.nip, t.formapl "
        "from poztrsprz t join pozdokrozch p on p.poztransakcid = t.id join nagltr h on h.nagltrid = p.nagltrid "
        "where t.typdok = 12 and h.nip is not null) b on a.nip = b.nip and a.formapl = b.formapl and a.numer < b.numer "
        "order by 1, 2 limit 1"));
    // "distinct" reduces a receipt with several positions to one row, and a.numer < b.numer gives
    // a pair once and never a receipt with itself. Receipts 5, 8 and 9 alike give 5-8, 5-9 and
    // 8-9, of which 5-8 is taken.
    if (!q.exec()) {
        error = q.error().message;
        return false;
    }
    if (!q.next()) {
        error = QStringLiteral("no two receipts with one NIP");
        return false;
    }
    invoice.first = qint32(q.integer(0));
    invoice.second = qint32(q.integer(1));
    invoice.nip = q.text(2);
    invoice.firstValue = value(invoice.first);
    invoice.secondValue = value(invoice.second);
    if (invoice.firstValue <= Currency() || invoice.secondValue <= Currency()) {
        error = QStringLiteral("the receipts are not listed for invoicing");
        return false;
    }

    TRegAccess global(std::make_shared<FixedSession>(db));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    global.WriteBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), true);
    // The register's answers come from this table, which knows the one NIP. It is passed by
    // address, as are global, clock and widok, so they have to live until the invoice is issued.
    const QHash<QString, int> statusy{{invoice.nip, 1}};
    invoicing::TFakZParSrodowisko e;
    e.session = db;
    e.global = &global;
    e.clock = &clock;
    e.gus = FakeGus(&global, &statusy);
    e.sprawdzCzas = [](const QDateTime &) { return true; };
    e.drukuj = [](quint16, qint32, int, const QString &) { return 0; };
    db::SqlQuery user(db, QStringLiteral("select min(id) from uzytkownik"));
    e.uzytkownikID = user.exec() && user.next() ? qint32(user.integer(0)) : 0;
    e.terminalNr = 1;
    Widok widok(invoice.messages);
    invoicing::TFakturaZParagonow m(e);
    m.SetWidok(&widok);
    m.Przygotuj();
    // The chain stops at the first refusal, so WystawFV runs only with both receipts added.
    if (!m.DodajParagon(invoice.first, invoice.firstValue) || !m.DodajParagon(invoice.second, invoice.secondValue)
        || !m.WystawFV(0)) {
        error = invoice.messages.join(QLatin1Char('|'));
        return false;
    }
    db::SqlQuery id(db, QStringLiteral("select max(id) from nagldokrozch where typdok = 1 and nip = :nip"));
    id.bind(QStringLiteral(":nip"), invoice.nip);
    // max() over no rows still returns one row, holding null, so next() alone would not reveal a
    // missing invoice; the id has to be above zero as well.
    if (!id.exec() || !id.next() || id.integer(0) <= 0) {
        error = QStringLiteral("no invoice written");
        return false;
    }
    invoice.id = qint32(id.integer(0));
    return true;
}

} // namespace vask::test
