/*
 * Checks a contractor before saving and stamps its export date when it is written. TeKontrahent
 * holds the rules on the record's fields and hands the uniqueness questions to TdmEKontrah, which
 * counts other matching rows. That helper is created and dropped together with the database
 * access. The rules only report through their result and message; whether a broken rule blocks the
 * save is up to the caller.
 */
#include "contractors/ekontrahent.h"

#include "contractors/kontrahslownik.h"
#include "contractors/kontrahsupport.h"
#include "core/settings/regaccess.h"
#include "core/util/strconv.h"
#include "db/records/recordtables.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"

namespace vask::contractors {

namespace {

// An empty value matches only an empty column (NULL or '').
const char *kUniqueNipRegon =
    "select count(*) from Kontrahent where ID <> :ID "
    "and coalesce(NIP, '') = coalesce(:NIP, '') and coalesce(Regon, '') = coalesce(:Other, '') "
    "and (:Credit or (Rodzaj = 2 and TypOdbiorcy = 2))";
// Uses the same placeholder names as the query above, so countIsZero can bind either. In SQL a
// comparison with NULL is never true; coalesce turns NULL into '' so that two empty values match.
// With :Credit true the last condition holds for every row, whatever its type.
const char *kUniqueNipKod =
    "select count(*) from Kontrahent where ID <> :ID "
    "and coalesce(NIP, '') = coalesce(:NIP, '') and coalesce(KodPoczt, '') = coalesce(:Other, '') "
    "and (:Credit or (Rodzaj = 2 and TypOdbiorcy = 2))";

} // namespace

TdmEKontrah::TdmEKontrah(const QSqlDatabase &session) : m_session(session), qu(session) {}

bool TdmEKontrah::countIsZero(const QString &sql, qint32 id, const QString &nip, const QString &other, bool credit)
{
    qu.prepare(sql);
    qu.bind(QStringLiteral(":ID"), id).bind(QStringLiteral(":NIP"), nip).bind(QStringLiteral(":Other"), other);
    qu.bind(QStringLiteral(":Credit"), QVariant(credit));
    // A count yields a row even when nothing matches, so a missing row is treated as an error like
    // a failed exec and is not read as zero.
    if (!qu.exec() || !qu.next())
        throw db::DbException(qu.error());
    return qu.integer(0) == 0;
}

bool TdmEKontrah::IsUnique(qint32 ID, const QString &NIP, const QString &Regon, bool Credit)
{
    return countIsZero(QString::fromLatin1(kUniqueNipRegon), ID, NIP, Regon, Credit);
}

bool TdmEKontrah::IsUniqueZELTO(qint32 ID, const QString &NIP, const QString &KodPoczt, bool Credit)
{
    return countIsZero(QString::fromLatin1(kUniqueNipKod), ID, NIP, KodPoczt, Credit);
}

bool TdmEKontrah::LogoUnikalne(qint32 ID, const QString &Logo)
{
    qu.prepare(QStringLiteral("select count(*) from Kontrahent where Logo = :Logo and ID <> :ID"));
    qu.bind(QStringLiteral(":Logo"), Logo).bind(QStringLiteral(":ID"), ID);
    if (!qu.exec() || !qu.next())
        throw db::DbException(qu.error());
    return qu.integer(0) == 0;
}

TeKontrahent::TeKontrahent(db::TStorageAccess &pool)
    : TRecStorage(pool, db::TableIds::Kontrahent.id)
{
}

qint16 TeKontrahent::Update()
{
    if (Rec) {
        if (TRegAccess *reg = GlobalRegAccess(); reg && EksportKontrahentowWlaczony(*reg))
            Rec->Data = StempelEksportuKontrah(*reg);
    }
    return TRecStorage::Update();
}

qint16 TeKontrahent::InsertRec(void *rec)
{
    // Stamps the record passed in, not Rec, so the pointer must refer to a TRecKontrahent.
    if (rec)
        static_cast<db::TRecKontrahent *>(rec)->Data = DataEksportuNowegoWiersza();
    return TRecStorage::InsertRec(rec);
}

void TeKontrahent::GetAccess(db::TVxlDBAccess *&access)
{
    TRecStorage::GetAccess(access);
    // The helper exists only from here until ReleaseAccess. The uniqueness rules dereference it,
    // so they must run between the two calls.
    m_dm = std::make_unique<TdmEKontrah>(SaveSession());
}

void TeKontrahent::ReleaseAccess(db::TVxlDBAccess *&access)
{
    TRecStorage::ReleaseAccess(access);
    m_dm.reset();
}

bool TeKontrahent::SprawdzDane(QString &Msg)
{
    Msg.clear();
    if (TrimLeftSpaces(Rec->Nazwa).isEmpty()) {
        Msg = QStringLiteral("Nieprawidłowa nazwa odbiorcy!");
        return false;
    }
    const QString nip = Rec->NIP.text();
    // A NIP that is empty or only spaces ends the checks with success, so the credit customer rule
    // below is not reached.
    if (TrimLeftSpaces(nip).isEmpty())
        return true;
    if (nip == QLatin1String("xxx-xxx-xx-xx") || nip == QLatin1String("xxx-xx-xx-xxx"))
        return true;
    if (!db::CzyNIPPoprawny(nip)) {
        Msg = QStringLiteral("Podany NIP jest nieprawidłowy");
        return false;
    }
    // Kind 1 leaves the credit customer rule to the caller, which can offer it as a question.
    if (RodzajStacji == 1)
        return true;
    return SprawdzKredytowanego(Msg);
}

// The station kind selects the second identifier: postal code up to kind 1, REGON above it. It
// also decides who counts as a credit customer: a Terminowy customer has its pair checked for
// duplicates at kind 0 but not at kind 2.
bool TeKontrahent::SprawdzKredytowanego(QString &Msg)
{
    Msg.clear();
    const QString nip = Rec->NIP.text();
    if (RodzajStacji <= 1) {
        const bool kredytowany = Rec->Rodzaj == RodzajKontrah::Odbiorca
            && (Rec->TypOdbiorcy == TypOdbiorcy::Kredytowany || Rec->TypOdbiorcy == TypOdbiorcy::Terminowy);
        if (nip.isEmpty() && Rec->KodPoczt.text().isEmpty()) {
            Msg = QStringLiteral("Odbiorca Kredytowany lub Terminowy  musi posiadać NIP i kod pocztowy!!!");
            return false;
        }
        if (kredytowany && !m_dm->IsUniqueZELTO(Rec->ID, nip, Rec->KodPoczt, true)) {
            Msg = QStringLiteral("W systemie istnieje Odbiorca Kredytowany lub Terminowy posiadający wpisany NIP i kod pocztowy!!!");
            return false;
        }
        return true;
    }
    const bool kredytowany = Rec->Rodzaj == RodzajKontrah::Odbiorca && Rec->TypOdbiorcy == TypOdbiorcy::Kredytowany;
    // The test for two empty identifiers applies to contractors of every type; the query runs only
    // for credit customers. NIP and REGON must both match the same row to clash, so two customers
    // with one NIP but different REGONs pass.
    if ((nip.isEmpty() && Rec->REGON.text().isEmpty())
        || (kredytowany && !m_dm->IsUnique(Rec->ID, nip, Rec->REGON, true))) {
        Msg = QStringLiteral("Odbiorca Kredytowany musi posiadać unikalny NIP lub Regon !!!");
        return false;
    }
    return true;
}

bool TeKontrahent::CzyLogoUnikalne(const QString &Logo, qint32 KontrahID)
{
    // Contractors without a logo do not clash with each other, so no query is needed.
    if (Logo.isEmpty())
        return true;
    return m_dm->LogoUnikalne(KontrahID, Logo);
}

void TeKontrahent::NadajLogo(QString &Logo)
{
    // Cleared first, so the early return below leaves an empty logo and not the caller's old text.
    Logo.clear();
    TRegAccess *reg = GlobalRegAccess();
    if (!reg || !reg->ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("GenerujLogo"), true))
        return;
    TKontrahSupport support(SaveSession());
    support.GenerujLogo(Logo);
}

} // namespace vask::contractors
