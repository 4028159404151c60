/*
 * Reads the payment-form changes of a period from fploperacje and shows them through a report
 * template. The constructor only ties the query to its session and text; Drukuj then binds the
 * bounds, opens the query, loads the template and gives it the data and variables, in that order.
 * It stops at the first failing step and leaves the reason in m_lastError.
 */
#include "reports/cash/zmianafpl.h"

#include "core/ui/vxlquery.h"

namespace vask::reports {

namespace {

// The same list as TypDokZmianyFPL, in SQL: a kind changed in one must change in the other, or the
// two name it differently. The argument has to be a string literal, as it is joined to the
// literals around it.
#define ZFPL_TYP(k)                                                                                                \
    "(case " k " when 1 then 'FV' when 10 then 'FVK' when 12 then 'PAR' when 31 then 'PAR' when 17 then 'PARK'"     \
    " when 3 then 'WZ' when 29 then 'WZK' when 4 then 'RW' when 30 then 'RWK' else ' ' end)"

// One group a change (its date and document), its heading built here.
const char *const kZmianyFPL =
    "select o.data, o.dokid, o.doktype, o.formaplversion,"
    " " ZFPL_TYP("o.doktype") " || ' ' || coalesce(o.doknumer, '') || ' z dnia '"
    "  || coalesce(to_char(o.datadok, 'YYYY.MM.DD HH24:MI:SS'), '') || ' modyfikowany przez '"
    "  || coalesce(o.uzytkowniknazwa, '') || ' dnia ' || to_char(o.data, 'YYYY.MM.DD HH24:MI:SS') as naglowek,"
    " to_char(o.data, 'YYYY.MM.DD HH24:MI:SS') || '/' || o.dokid || '/' || o.doktype as grupa,"
    " coalesce(o.formaplnazwa, '') as formaplnazwa,"
    " case when coalesce(o.formapltermin, 0) = 0 then ' ' else o.formapltermin || ' dni' end as formapltermin,"
    " coalesce(o.formaplkwota, 0) as formaplkwota,"
    " case o.formaplversion when 0 then 'z' when 1 then 'na' else ' ' end as zna"
    " from fploperacje o"
    " where o.tabledok = 115 and o.data >= :od and o.data <= :do"
    " order by o.data, o.dokid, o.doktype, o.formaplversion, o.formaplnazwa";

} // namespace

QString TypDokZmianyFPL(int typDok)
{
    switch (typDok) {
    case 1: return QStringLiteral("FV");
    case 10: return QStringLiteral("FVK");
    case 12:
    case 31: return QStringLiteral("PAR");
    case 17: return QStringLiteral("PARK");
    case 3: return QStringLiteral("WZ");
    case 29: return QStringLiteral("WZK");
    case 4: return QStringLiteral("RW");
    case 30: return QStringLiteral("RWK");
    default: return QStringLiteral(" ");
    }
}

TRapZmianaFPL::TRapZmianaFPL(const QSqlDatabase &session) : m_rap(std::make_unique<TVxlQuery>())
{
    // A plain pointer to the query m_rap owns, valid only as long as this object.
    qRap = m_rap.get();
    qRap->setSession(session);
    qRap->setSQL(QString::fromLatin1(kZmianyFPL));
}

// Defined here because the header only forward-declares TVxlQuery, and unique_ptr needs the
// complete type to delete it.
TRapZmianaFPL::~TRapZmianaFPL() = default;

// The end of the period comes before its start; both are QDateTime, so a swapped call still
// compiles, and with two different moments no row meets both conditions.
bool TRapZmianaFPL::Drukuj(const QDateTime &OkresDo, const QDateTime &OkresOd)
{
    m_lastError.clear();
    // The object can print again: the result of an earlier call is closed before new bounds are
    // bound.
    qRap->Close();
    qRap->bindValue(QStringLiteral(":od"), OkresOd);
    qRap->bindValue(QStringLiteral(":do"), OkresDo);
    if (!qRap->Open()) {
        m_lastError = qRap->lastDbError().message;
        return false;
    }
    // A template that fails to load is reported by exception; it is turned into the same false and
    // message as the other failures.
    try {
        frRap.LoadFromFile(QStringLiteral("RapZmianaFPL"));
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
    frRap.SetDataSet(qRap);
    frRap.SetVariable(QStringLiteral("OkresOd"), OkresOd.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
    frRap.SetVariable(QStringLiteral("OkresDo"), OkresDo.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
    if (!frRap.ShowPreview()) {
        m_lastError = frRap.LastError();
        return false;
    }
    return true;
}

} // namespace vask::reports
