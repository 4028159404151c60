/*
 * Builds the list of item kinds on offer and reads or writes an item's base price in POZTOW with
 * bound SQL. The settings overload of TypyDoWyboru only fetches two switches and hands them to the
 * other one. The price methods convert between Currency and the stored integer in both directions
 * and work at once on the session given to the class.
 */
#include "goods/dictionaries/cenabazowa.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "goods/poztowslownik.h"

namespace vask::goods {

QList<int> TypyDoWyboru(bool opakowania, bool surowce)
{
    QList<int> out{TypPozTow::Paliwo, TypPozTow::Artykul, TypPozTow::PPN, TypPozTow::Usluga, TypPozTow::Komplet};
    if (opakowania)
        out << TypPozTow::Opakowanie;
    if (surowce)
        out << TypPozTow::Surowiec << TypPozTow::TowarZlozony;
    return out;
}

QList<int> TypyDoWyboru(TRegAccess &global)
{
    const QString section = QStringLiteral("Siec\\StacjaKonf");
    return TypyDoWyboru(global.ReadBool(section, QStringLiteral("Opakowania"), false),
                        global.ReadBool(section, QStringLiteral("Surowce"), false));
}

bool TCenaBazowaPozTow::Czytaj(qint32 pozTowId, Currency *cena, QString *nazwa)
{
    *cena = Currency();
    if (nazwa)
        nazwa->clear();
    db::SqlQuery q(m_db, QStringLiteral("select obrot, nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    // A query that runs but finds no row still answers true, so the caller gets the zero price and
    // empty name set above.
    if (q.next()) {
        *cena = CenaBazowaZObrotu(q.integer(QStringLiteral("obrot")));
        if (nazwa)
            *nazwa = q.text(QStringLiteral("nazwa"));
    }
    return true;
}

bool TCenaBazowaPozTow::Zapisz(qint32 pozTowId, Currency cena)
{
    db::SqlQuery q(m_db, QStringLiteral("update poztow set obrot = :o where id = :id"));
    // An id that matches no row changes nothing and still ends as true.
    q.bind(QStringLiteral(":o"), ObrotZCenyBazowej(cena)).bind(QStringLiteral(":id"), pozTowId);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    return true;
}

} // namespace vask::goods
