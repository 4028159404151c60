/*
 * Builds the SQL for the units and their dependencies from the record descriptors, runs it on the
 * given session and checks records against the rules of the units window. The list methods return
 * light rows for grids and choice lists, while the Czytaj and Zapisz pairs move whole records. The
 * Zapisz methods test nothing themselves, so a caller runs SprawdzMiare or SprawdzZal first. In a
 * record, ID 0 means not yet stored, and that alone decides between insert and update.
 */
#include "purchases/edelivery/miary.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

namespace vask::purchases {

namespace {

const QString kMiary = QStringLiteral("miary");
const QString kMiaryZal = QStringLiteral("miaryzal");

} // namespace

TMiary::TMiary(const QSqlDatabase &db) : m_db(db) {}

QList<TWierszMiary> TMiary::quMiary()
{
    const auto &opis = db::TMiaryDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from miary order by nazwa, id").arg(opis.selectList()));
    q.run();
    QList<TWierszMiary> rows;
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecMiary r{};
        wiersz.readInto(q, &r);
        rows << TWierszMiary{r.ID, r.Aktywny, r.Nazwa.text(), r.NazwaSkr.text()};
    }
    return rows;
}

// The units' table is joined twice, once for the purchase unit and once for the sales unit. The
// left joins keep a dependency in the list even when one of its units no longer exists; it then
// simply has no name for that side.
QList<TWierszMiaryZal> TMiary::quMiaryZal(qint32 miaraId)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.id, z.nazwa, jz.nazwa as jednzakupu, js.nazwa as jednsprzed, z.wielkosc "
        "from miaryzal z left join miary jz on jz.id = z.jedzakid left join miary js on js.id = z.jedsprzedid "
        "where z.jedzakid = :m or z.jedsprzedid = :m order by z.nazwa, z.id"));
    q.bind(QStringLiteral(":m"), miaraId).run();
    QList<TWierszMiaryZal> rows;
    while (q.next())
        rows << TWierszMiaryZal{static_cast<qint32>(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                                q.text(QStringLiteral("jednzakupu")), q.text(QStringLiteral("jednsprzed")),
                                static_cast<qint32>(q.integer(QStringLiteral("wielkosc")))};
    return rows;
}

QList<TMiaraDoWyboru> TMiary::AktywneMiary()
{
    // A unit whose flag is null counts as inactive. The ID as second sort key keeps units of the
    // same name in a fixed order.
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from miary where coalesce(aktywny, 0) <> 0 order by nazwa, id"));
    q.run();
    QList<TMiaraDoWyboru> rows;
    while (q.next())
        rows << TMiaraDoWyboru{static_cast<qint32>(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))};
    return rows;
}

// An empty result means that no such record exists; a failing query raises instead, so callers
// have to handle both.
std::optional<db::TRecMiary> TMiary::CzytajMiare(qint32 id)
{
    const auto &opis = db::TMiaryDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from miary where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    db::TRecMiary r{};
    opis.readRow(q, r);
    return r;
}

void TMiary::ZapiszMiare(db::TRecMiary &miara)
{
    const auto &opis = db::TMiaryDAccess::Desc();
    db::SqlQuery q(m_db, miara.ID == 0 ? opis.insertStatement(kMiary) : opis.updateStatement(kMiary));
    opis.bindRow(q, miara);
    q.run();
    // The insert hands back a row, which is read into the caller's record and so replaces the 0 by
    // the new ID. After an update nothing is read back.
    if (miara.ID == 0 && q.next())
        opis.readRow(q, miara);
}

std::optional<db::TRecMiaryZal> TMiary::CzytajZal(qint32 id)
{
    const auto &opis = db::TMiaryZalDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from miaryzal where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    db::TRecMiaryZal r{};
    opis.readRow(q, r);
    return r;
}

void TMiary::ZapiszZal(db::TRecMiaryZal &zal)
{
    const auto &opis = db::TMiaryZalDAccess::Desc();
    db::SqlQuery q(m_db, zal.ID == 0 ? opis.insertStatement(kMiaryZal) : opis.updateStatement(kMiaryZal));
    opis.bindRow(q, zal);
    q.run();
    if (zal.ID == 0 && q.next())
        opis.readRow(q, zal);
}

// Names made of blanks alone count as missing, because they are trimmed before the test.
TNaruszenie TMiary::SprawdzMiare(const db::TRecMiary &miara)
{
    if (miara.Nazwa.text().trimmed().isEmpty())
        return {"sMsgMZalNieWprowNazwJM", QStringLiteral("Nie wprowadzono nazwy jednostki miary!")};
    if (miara.NazwaSkr.text().trimmed().isEmpty())
        return {"sMsgMZalNieWprowNazwSkrJM", QStringLiteral("Nie wprowadzono nazwy skróconej jednostki miary!")};
    return {};
}

// The pair has a direction: a dependency from unit 3 to unit 5 does not clash with one from 5 to
// 3. Passing 0 as 'pomin' leaves out no stored record, since 0 marks an unsaved one.
bool TMiary::IstniejeZal(qint32 jedZakId, qint32 jedSprzedId, qint32 pomin)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select count(*) as ile from miaryzal where jedzakid = :z and jedsprzedid = :s and id <> :pomin"));
    q.bind(QStringLiteral(":z"), jedZakId).bind(QStringLiteral(":s"), jedSprzedId).bind(QStringLiteral(":pomin"), pomin);
    q.run();
    return q.next() && q.integer(QStringLiteral("ile")) > 0;
}

// The checks on the record itself come first and the query for a duplicate last, so the database
// is asked only about a complete pair of two different units. A size of 1 is refused and 2 is the
// smallest accepted. The query may raise.
TNaruszenie TMiary::SprawdzZal(const db::TRecMiaryZal &zal, qint32 edytowanaId)
{
    if (zal.Nazwa.text().trimmed().isEmpty())
        return {"sMsgMZalNieWprowNazwZal", QStringLiteral("Nie wprowadzono nazwy zależności!")};
    if (zal.JedZakId == 0)
        return {"sMsgMZalNieWprowJednZak", QStringLiteral("Nie wprowadzono jednostki zakupu!")};
    if (zal.JedSprzedId == 0)
        return {"sMsgMZalNieWprowJednSprzed", QStringLiteral("Nie wprowadzono jednostki sprzedaży!")};
    if (zal.Wielkosc <= 1)
        return {"sMsgMZalWielkWiekszeJeden", QStringLiteral("Wielkość zależności powinna być większa od 1!")};
    if (zal.JedZakId == zal.JedSprzedId)
        return {"sMsgMZalJednRozne", QStringLiteral("Jednostki zakupu i sprzedaży powinny być różne!")};
    if (IstniejeZal(zal.JedZakId, zal.JedSprzedId, edytowanaId))
        return {"sMsgMZalJuzIstnieje", QStringLiteral("Zależność pomiędzy tymi jednostkami już istnieje!")};
    return {};
}

QStringList TMiary::SkrotyDoWyboru(quint8 rodzajStacji, const QString &biezacy)
{
    if (rodzajStacji != 0 && rodzajStacji != 1)
        return {};
    QStringList lista{QStringLiteral("SZT"), QStringLiteral("L"),  QStringLiteral("KPL"), QStringLiteral("M"),
                      QStringLiteral("M2"),  QStringLiteral("M3"), QStringLiteral("OPA"), QStringLiteral("BOX"),
                      QStringLiteral("CAR"), QStringLiteral("DNI"), QStringLiteral("H"),  QStringLiteral("MIN"),
                      QStringLiteral("JD"),  QStringLiteral("KG")};
    // The comparison respects letter case: " KG " is trimmed, found on the list and leaves 14
    // entries, while "kg" is appended as a fifteenth. This way a short name already stored stays
    // selectable.
    const QString s = biezacy.trimmed();
    if (!s.isEmpty() && !lista.contains(s))
        lista << s;
    return lista;
}

// When the setting is missing the default is false, so the units can be edited.
bool TMiary::TylkoOdczyt(TRegAccess &global)
{
    return global.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), false);
}

} // namespace vask::purchases
