#pragma once

// A correction engine for tests: a correction of a sales document is a
// kind-29 header after the document's latest version (PREVID), with one
// position per position of that version (DOTYCZYPOZID the corrected
// position, DODID the previous version's), holding the values after
// correction. The price after discount is the price before it less the
// discount per unit; quantities stay. Written on the caller's session.

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "invoicing/dmkorektarozch.h"

#include <QDateTime>

namespace vask::test {

class FakeKorektaRozch : public invoicing::TdmKorektaRozch
{
public:
    explicit FakeKorektaRozch(const QSqlDatabase &db, QDateTime data = {}) : m_db(db), m_data(std::move(data)) {}

    void SetSession(const QSqlDatabase &s) override { m_db = s; }
    QSqlDatabase GetSession() const override { return m_db; }

    bool KorygujDok(qint32 DokID, bool) override
    {
        m_dok = DokID;
        db::SqlQuery v(m_db, QStringLiteral("select id from nagldokrozch where typdok = 29 and dotyczydokid = :d "
                                            "order by data desc, id desc limit 1"));
        v.bind(QStringLiteral(":d"), DokID);
        exec(v);
        m_wersja = v.next() ? qint32(v.integer(0)) : DokID;
        db::SqlQuery p(m_db, QStringLiteral("select id, case when :w = :d then id else dotyczypozid end, "
                                            "cenajednprzedrabatem, rabatproc, rabatwartosc from pozdokrozch "
                                            "where nagldokrozchid = :w order by lp, id"));
        p.bind(QStringLiteral(":w"), m_wersja).bind(QStringLiteral(":d"), DokID);
        exec(p);
        vtPozKorekty.clear();
        m_poprzednie.clear();
        while (p.next()) {
            m_poprzednie << qint32(p.integer(0));
            invoicing::TPozKorekty k;
            k.DotyczyPozID = qint32(p.integer(1));
            k.CenaPo = p.currency(2).dividedBy(Currency::fromInt(100));
            k.RabatProcPo = p.currency(3);
            k.RabatWarPo = p.currency(4).dividedBy(Currency::fromInt(100));
            vtPozKorekty << k;
        }
        return false;
    }

    void ZapiszKorekte(bool) override
    {
        db::SqlQuery h(m_db, QStringLiteral(
            "insert into nagldokrozch (id, typdok, data, kontrahid, dotyczydokid, previd, standokumentu, razemwartosc) "
            "select 0, 29, coalesce(cast(:data as timestamp), localtimestamp), kontrahid, id, :prev, 0, 0 "
            "from nagldokrozch where id = :dok returning id"));
        h.bind(QStringLiteral(":data"), m_data.isValid() ? QVariant(m_data) : QVariant(QMetaType(QMetaType::QDateTime)));
        h.bind(QStringLiteral(":prev"), m_wersja).bind(QStringLiteral(":dok"), m_dok);
        exec(h);
        h.next();
        const qint32 kor = qint32(h.integer(0));
        for (int i = 0; i < vtPozKorekty.size(); ++i) {
            const invoicing::TPozKorekty &k = vtPozKorekty.at(i);
            db::SqlQuery p(m_db, QStringLiteral(
                "insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
                "cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, kwota, jedsprzedid, dotyczypozid, dodid) "
                "select 0, :kor, p.lp, p.poztowid, p.poztownazwa, p.ilosc, p.vatwartproc, p.vatsymbol, c.cena, "
                "cast(:przed as numeric), cast(:rproc as numeric), cast(:rwar as numeric), "
                "round(case when t.typpoztow = 1 then p.ilosc * c.cena / 100 else p.ilosc * c.cena end), "
                "p.jedsprzedid, :dotyczy, p.id "
                "from pozdokrozch p left join poztow t on t.id = p.poztowid "
                "cross join lateral (select cast(:przed as numeric) - cast(:rwar as numeric) cena) c where p.id = :prev"));
            p.bind(QStringLiteral(":kor"), kor);
            p.bind(QStringLiteral(":przed"), k.CenaPo.multipliedBy(Currency::fromInt(100)));
            p.bind(QStringLiteral(":rproc"), k.RabatProcPo);
            p.bind(QStringLiteral(":rwar"), k.RabatWarPo.multipliedBy(Currency::fromInt(100)));
            p.bind(QStringLiteral(":dotyczy"), k.DotyczyPozID).bind(QStringLiteral(":prev"), m_poprzednie.at(i));
            exec(p);
        }
        db::SqlQuery s(m_db, QStringLiteral("update nagldokrozch set razemwartosc = (select coalesce(sum(kwota), 0) "
                                            "from pozdokrozch where nagldokrozchid = :k) where id = :k"));
        s.bind(QStringLiteral(":k"), kor);
        exec(s);
    }

private:
    static void exec(db::SqlQuery &q)
    {
        if (!q.exec())
            throw db::DbException(q.error());
    }

    QSqlDatabase m_db;
    QDateTime m_data;
    qint32 m_dok = 0;
    qint32 m_wersja = 0;
    QList<qint32> m_poprzednie;
};

} // namespace vask::test
