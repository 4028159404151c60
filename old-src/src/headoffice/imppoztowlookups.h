#pragma once

// The goods import's local look-ups, prepared once per run on the local
// session, shared by the steps' files.

#include "headoffice/imppoztowzcentrali.h"

#include <QHash>

namespace vask::headoffice {

// Upper-cased without spaces, hyphens, full stops, commas and double quotes:
// how groups and units match by name (the expression's text is ours, the
// names are bound).
inline QString NormNazwyRef(const QString &wyrazenie)
{
    return QStringLiteral("translate(upper(btrim(%1)), ' -.,\"', '')").arg(wyrazenie);
}

// Trimmed, upper-cased, without spaces, hyphens and double quotes: goods
// names match so (full stops and commas count).
inline QString NormNazwyTowaru(const QString &wyrazenie)
{
    return QStringLiteral("translate(upper(btrim(%1)), ' -\"', '')").arg(wyrazenie);
}

inline QString TekstWyjatku(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

inline void WiazWszystkie(db::SqlQuery &q, const QVariantMap &binds)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
}

struct TImpPozTowFromCentrala::Lookups
{
    explicit Lookups(const QSqlDatabase &l)
        : poztow(l, QStringLiteral("select id from poztow where centralaid = :k order by id limit 1")),
          cecha(l, QStringLiteral("select cechaid as id from cecha where centralaid = :k order by cechaid limit 1")),
          dzial(l, QStringLiteral("select id from dzialypoztow where centralaid = :k order by id limit 1")),
          grupa(l, QStringLiteral("select id from grupypoztow where centralaid = :k order by id limit 1")),
          miara(l, QStringLiteral("select id from miary where centralaid = :k order by id limit 1")),
          miaraZal(l, QStringLiteral("select id from miaryzal where jedzakid = :z and jedsprzedid = :s order by id limit 1")),
          vat(l, QStringLiteral("select id from vat where centralaid = :k order by id limit 1")),
          utaGr(l, QStringLiteral("select uta_grpoztowid as id from uta_grpoztow where centralaid = :k"
                                  " order by uta_grpoztowid limit 1")),
          utaPozTow(l, QStringLiteral("select uta_poztowid as id from uta_poztow where centralaid = :k and flotatyp = :f"
                                      " order by uta_poztowid limit 1"))
    {
    }
    db::SqlQuery poztow, cecha, dzial, grupa, miara, miaraZal, vat, utaGr, utaPozTow;
    // While the goods step runs the reference data stands still: its keys
    // are asked once. Goods keys are never kept.
    bool pamietaj = false;
    QHash<QString, qint64> pamiec;
    template <class F>
    qint64 zapamietany(const QString &klucz, F &&szukaj)
    {
        if (!pamietaj)
            return szukaj();
        const auto it = pamiec.constFind(klucz);
        if (it != pamiec.cend())
            return *it;
        const qint64 id = szukaj();
        pamiec.insert(klucz, id);
        return id;
    }
};

} // namespace vask::headoffice
