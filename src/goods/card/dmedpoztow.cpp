/*
 * Supplies a product card with its VAT rates, barcodes, stock, price and name, and writes single
 * columns back to poztow. The reads are independent queries on m_db that return zero, an empty
 * text or an empty list when nothing matches. Failed queries surface as exceptions through run, so
 * an empty result does not hide an error. The ZmienWPozTow overloads share zmien, which accepts
 * only the columns that kolumnaMakra knows.
 */
#include "goods/card/dmedpoztow.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "goods/dictionaries/stawkivat.h"

namespace vask::goods {

namespace {

void run(db::SqlQuery &q)
{
    if (!q.exec())
        throw db::DbException(q.error());
}

// The column a macro name stands for; nothing else is ever written.
QString kolumnaMakra(const QString &makro)
{
    if (makro.compare(QLatin1String("CenaSprzedazy"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("cenasprzedazy");
    return {};
}

} // namespace

QString TdmEdPozTow::OpisVAT(int symbol, Currency war)
{
    // With a rate of 0 the exempt rate's letter is a plain E.
    const QString litera = symbol == SymbolVAT::ZW ? QStringLiteral("E") : LiteraVAT(symbol);
    if (symbol == SymbolVAT::ZW)
        return litera + QStringLiteral(" - ") + QStringLiteral(" ZW");
    // The rate is rounded to hundredths, half away from zero: raw 230000 gives 2300 and the text
    // 23,00. The sign is put in separately because -50 / 100 is 0 and would lose it.
    const qint64 setne = (war.raw() + (war.raw() >= 0 ? 50 : -50)) / 100;
    const qint64 abs = setne < 0 ? -setne : setne;
    const QString tekst = QStringLiteral("%1%2,%3")
                              .arg(setne < 0 ? QStringLiteral("-") : QString())
                              .arg(abs / 100)
                              .arg(abs % 100, 2, 10, QLatin1Char('0'));
    return litera + QStringLiteral(" - ") + tekst + QStringLiteral("%");
}

QList<TVatPozycja> TdmEdPozTow::quVAT()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, symbol, wartosc from vat where aktywna <> 0"));
    run(q);
    QList<TVatPozycja> out;
    while (q.next()) {
        TVatPozycja v;
        v.ID = qint32(q.integer(0));
        v.Symbol = int(q.integer(1));
        // The table holds hundredths of a percent: 2300 becomes 23.0000.
        v.WAR = Currency::fromRatio(__int128(q.integer(2)) * 10000, 100);
        v.Opis = OpisVAT(v.Symbol, v.WAR);
        out << v;
    }
    // Sorted here and not in the query, since the order comes from KluczSortowaniaVAT; rates with
    // equal keys keep their query order.
    std::stable_sort(out.begin(), out.end(), [](const TVatPozycja &a, const TVatPozycja &b) {
        return KluczSortowaniaVAT(a.Symbol) < KluczSortowaniaVAT(b.Symbol);
    });
    return out;
}

QList<TKodKreskPozycja> TdmEdPozTow::quKodKresk(qint32 recId)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, kodkresk, ilosc from kodkreskowy where tableid = 2 and recid = :id "
                                        "order by kodkresk"));
    q.bind(QStringLiteral(":id"), recId);
    run(q);
    QList<TKodKreskPozycja> out;
    while (q.next())
        out << TKodKreskPozycja{qint32(q.integer(0)), q.text(1), qint32(q.integer(2))};
    return out;
}

Currency TdmEdPozTow::GetAktStan(qint32 pozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(ilosc), 0) from pozmag where poztowid = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    run(q);
    return q.next() ? q.currency(0) : Currency();
}

// Asks for a single batch with a positive quantity, which can differ from GetAktStan: batches of 5
// and -5 sum to 0, yet this is true.
bool TdmEdPozTow::CzyNaMag(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from pozmag where poztowid = :id and ilosc > 0 limit 1"));
    q.bind(QStringLiteral(":id"), PozTowId);
    run(q);
    return q.next();
}

Currency TdmEdPozTow::GetCenaSprzedazy(qint32 PozTowId)
{
    // A batch's price is used only if the same row has both the lowest id and the earliest
    // datapowstania among those in stock; otherwise the price on the card applies. Both are stored
    // in hundredths, so 1999 gives 19.99.
    db::SqlQuery q(m_db, QStringLiteral(
        "select round(coalesce((select m.cenasprzedazy / 100.0 from pozmag m where m.poztowid = p.id and m.ilosc > 0 "
        "  and m.id = (select min(b.id) from pozmag b where b.poztowid = p.id and b.ilosc > 0) "
        "  and m.datapowstania = (select min(b.datapowstania) from pozmag b where b.poztowid = p.id and b.ilosc > 0)), "
        "  p.cenasprzedazy / 100.0), 4) from poztow p where p.id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    run(q);
    return q.next() ? q.currency(0) : Currency();
}

qint32 TdmEdPozTow::GetDecNum(qint32 PozTowId)
{
    // Products of type 1 get two decimals whatever their decnum says.
    db::SqlQuery q(m_db, QStringLiteral("select case when typpoztow = 1 then 2 else decnum end from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    run(q);
    return q.next() ? qint32(q.integer(0)) : 0;
}

QString TdmEdPozTow::GetNazwaTowaru(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    run(q);
    return q.next() ? q.text(0) : QString();
}

template<typename T>
bool TdmEdPozTow::zmien(qint32 id, const QString &makro, const T &wartosc)
{
    // A column name cannot be bound as a parameter, so it is joined into the statement and must
    // come from the fixed list. An unknown macro changes nothing and gives false, as does an id
    // with no row.
    const QString kolumna = kolumnaMakra(makro);
    if (kolumna.isEmpty())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update poztow set ") + kolumna + QStringLiteral(" = :w where id = :id"));
    q.bind(QStringLiteral(":w"), wartosc).bind(QStringLiteral(":id"), id);
    run(q);
    return q.numRowsAffected() > 0;
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, qint32 Wartosc)
{
    return zmien(PozTowId, MakroKolumna, Wartosc);
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, const QString &Wartosc)
{
    return zmien(PozTowId, MakroKolumna, Wartosc);
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, Currency Wartosc)
{
    // The listed columns are integers: the amount rounded half away from zero.
    const qint64 raw = Wartosc.raw();
    // Raw 25000, which is 2.5, gives 30000 / 10000 = 3, and -25000 gives -3.
    return zmien(PozTowId, MakroKolumna, qint64((raw + (raw >= 0 ? 5000 : -5000)) / 10000));
}

qint32 TdmEdPozTow::GetDataLength(const QString &table, const QString &column)
{
    // Both names are lowered to match the catalogue's unquoted spelling, and the current schema
    // keeps a table of the same name elsewhere from being picked.
    db::SqlQuery q(m_db, QStringLiteral("select character_maximum_length from information_schema.columns "
                                        "where table_schema = current_schema() and table_name = lower(:t) "
                                        "and column_name = lower(:c)"));
    q.bind(QStringLiteral(":t"), table).bind(QStringLiteral(":c"), column);
    run(q);
    return q.next() ? qint32(q.integer(0)) : 0;
}

} // namespace vask::goods
