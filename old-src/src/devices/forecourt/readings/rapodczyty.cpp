/*
 * Loads saved readings for browsing and printing, turning stored hundredths into Currency on the
 * way. TdmRapOdczyty runs one query per call and returns plain rows, which PoleWydrukuOdczytow
 * then turns into text field by field. Printing and preview go through one shared set of function
 * objects, which has to be filled before DrukujOdczytyPrzegladu or PodgladOdczytow can do any
 * work.
 */
#include "devices/forecourt/readings/rapodczyty.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"

namespace vask::forecourt {

namespace {

// NULL becomes zero, so a tank without a probe row gets 0.00 for the probe-only quantities.
Currency setne(const db::SqlQuery &q, int column)
{
    return Currency::fromHundredths(q.isNull(column) ? 0 : q.integer(column));
}

QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

TWydrukOdczytowSeam &WydrukOdczytow()
{
    // Created on the first call and shared by all callers; the non-const reference is what lets
    // the print side assign its functions.
    static TWydrukOdczytowSeam seam;
    return seam;
}

int DrukujOdczytyPrzegladu(const QSqlDatabase &db, qint32 odczytID, bool rapNaFisk)
{
    const TWydrukOdczytowSeam &s = WydrukOdczytow();
    // Calling an empty std::function throws std::bad_function_call, hence the test first.
    if (!s.drukuj)
        return -1;
    return s.drukuj(db, odczytID, rapNaFisk ? QStringLiteral("FISK0") : QString());
}

bool PodgladOdczytow(const QSqlDatabase &db, qint32 odczytID, QString &fileName)
{
    const TWydrukOdczytowSeam &s = WydrukOdczytow();
    if (!s.doPliku || !s.doPliku(db, odczytID, fileName))
        return false;
    // The viewer is optional: once the file has been filled the answer is true, even if nothing
    // displays it.
    if (s.podglad)
        s.podglad(QStringLiteral("Odczyty"), fileName);
    return true;
}

std::vector<TNaglowekOdczytu> TdmRapOdczyty::Naglowki()
{
    // The id breaks ties, so of two readings with the same date the one with the higher id comes
    // first.
    db::SqlQuery q(m_db, QStringLiteral("select id, data from naglodczyty order by data desc, id desc"));
    q.run();
    std::vector<TNaglowekOdczytu> out;
    while (q.next())
        out.push_back({qint32(q.integer(0)), q.dateTime(1)});
    return out;
}

std::optional<TNaglowekOdczytu> TdmRapOdczyty::Naglowek(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, data from naglodczyty where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    // An id with no header gives an empty optional, which the caller has to test before use.
    if (!q.next())
        return std::nullopt;
    return TNaglowekOdczytu{qint32(q.integer(0)), q.dateTime(1)};
}

// The left lateral join keeps tanks that have no probe row. The choice between probe and stored
// values depends on whether the probe row exists, not on whether its columns are filled: a probe
// row with a NULL volume therefore gives 0, not the stored stock.
std::vector<TZbiornikOdczytuRap> TdmRapOdczyty::Zbiorniki(qint32 odczytID)
{
    // One probe row per tank of the reading at most; the first one counts.
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.zbiorniknr, z.zbiorniksymbol, z.poztownazwa, "
        "case when s.id is not null then s.volume else z.stanfaktyczny end, z.stanewidencyjny, "
        "case when s.id is not null then s.height else z.stanslupacieczy end, s.tcvolume, s.water, s.ullage, s.volume, "
        "s.id is not null "
        "from odczytyzbiorniki z left join lateral (select * from odczytyzbiornikisondy p where p.odczytid = z.odczytid "
        "and p.zbid = z.zbiornikid order by p.id limit 1) s on true "
        "where z.odczytid = :id order by z.zbiorniknr, z.id"));
    q.bind(QStringLiteral(":id"), odczytID);
    q.run();
    std::vector<TZbiornikOdczytuRap> out;
    while (q.next()) {
        TZbiornikOdczytuRap r;
        r.ZbiornikNr = q.text(0);
        r.ZbiornikSymbol = q.text(1);
        r.PozTowNazwa = q.text(2);
        r.StanFakt = setne(q, 3);
        r.StanEwid = setne(q, 4);
        r.WysSlupa = setne(q, 5); // hundredths of a millimetre in both sources
        r.StanTemp15 = setne(q, 6);
        r.Water = setne(q, 7);
        // The probe volume is read again from its own column, because column 3 may hold the stored
        // stock instead.
        const qint64 ullage = q.isNull(8) ? 0 : q.integer(8), volume = q.isNull(9) ? 0 : q.integer(9);
        // Needs a real probe row and a positive total, which also rules out division by zero. An
        // ullage of 250000 with a volume of 750000 gives 250000 x 100 / 1000000 = 25.00 percent.
        // The 128-bit product leaves room for the extra factors of 100 and the Currency scale.
        if (q.value(10).toBool() && ullage + volume > 0)
            r.WolnePerc = Currency::fromRatio(__int128(ullage) * 100 * Currency::kScale, ullage + volume, 2);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TLicznikOdczytuRap> TdmRapOdczyty::Liczniki(qint32 odczytID)
{
    // The order by pump, hose and then id keeps the printed rows in the same sequence on each run.
    db::SqlQuery q(m_db, QStringLiteral("select dystrnruzytk, wazid, poztownazwa, licznikewid, licznik from odczytyliczniki "
                                        "where odczytid = :id order by dystrnruzytk, wazid, id"));
    q.bind(QStringLiteral(":id"), odczytID);
    q.run();
    std::vector<TLicznikOdczytuRap> out;
    while (q.next())
        out.push_back({qint32(q.integer(0)), qint32(q.integer(1)), q.text(2), setne(q, 3), setne(q, 4)});
    return out;
}

// Meter and tank are tested separately, so when one list is shorter its columns print blank while
// the other goes on. The header is a reference and must exist even when both pointers are null.
QString PoleWydrukuOdczytow(int field, const TNaglowekOdczytu &n, const TLicznikOdczytuRap *l,
                            const TZbiornikOdczytuRap *z)
{
    const QString blank = QStringLiteral(" ");
    switch (field) {
    case 1:
        return n.Data.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 10:
        return l ? QString::number(l->NrDystr) : blank;
    case 20:
        return l ? QString::number(l->NrWaz) : blank;
    case 30:
        return l ? l->Nazwa : blank;
    case 40:
        return l ? liczba(l->LFakt) : blank;
    case 50:
        return z ? z->ZbiornikNr : blank;
    case 60:
        return z ? z->PozTowNazwa : blank;
    case 70:
        return z ? liczba(z->StanFakt) : blank;
    case 80:
        return z ? liczba(z->StanEwid) : blank;
    case 90:
        return z ? liczba(z->StanTemp15) : blank;
    case 100:
        return z ? liczba(z->WysSlupa) : blank;
    case 110:
        return z ? liczba(z->Water) : blank;
    default:
        return QString();
    }
}

} // namespace vask::forecourt
