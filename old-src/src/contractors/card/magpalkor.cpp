/*
 * Writes correction documents of a customer's fuel store and reads one back for its printout. The
 * caller fills a TMagPalKor, and ZapiszDok takes a document number, inserts the row, then puts the
 * number and the row's ID into the object. TMagPalStan loads a single document together with the
 * names of its fuel and contractor. The print source wraps that loader: SetParams stores the ID,
 * Open loads the document, and SkipBlock and GetField answer from what Open left behind. A factory
 * registered during static initialisation creates the source, which reads on one session shared by
 * the whole program.
 */
#include "contractors/card/magpalkor.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QFileInfo>

namespace vask::contractors {

namespace {

// The static is built on first use as an invalid connection, and Open takes that state to mean
// that the default connection should be used.
QSqlDatabase &printSession()
{
    static QSqlDatabase s;
    return s;
}

} // namespace

void SetMagPalStanSession(const QSqlDatabase &session)
{
    printSession() = session;
}

TMagPalKor::TMagPalKor(const QSqlDatabase &session) : m_session(session) {}

// Data is null afterwards, and ZapiszDok hands it both to the number generator and to the row, so
// it has to be set again before saving.
void TMagPalKor::Nowy()
{
    KontrahentID = PozTowID = ID = 0;
    IloscPrzed = IloscPo = Currency();
    Data = {};
    Opis.clear();
    NrDok.clear();
}

void TMagPalKor::ZapiszDok()
{
    auto gen = db::TDokNrGen::CreateSession(m_session);
    QString nr;
    // The row carries the number, so the number is taken first and a refusal throws before
    // anything is inserted.
    if (!gen->GetNewDokNr(kDokTypMagPalKor, 0, Data, nr))
        throw db::EDokNrGenerator("Brak numeru dokumentu korekty magazynu paliwa");
    // The insert passes 0 as the ID and gets the row's real ID through "returning id", which is
    // why the query is both executed and stepped to its first record.
    db::SqlQuery q(m_session, QStringLiteral(
        "insert into stanpalkontrahdok (id, kontrahentid, poztowid, iloscprzed, iloscpo, data, nrdok, opis) "
        "values (0, :k, :p, :przed, :po, :data, :nr, :opis) returning id"));
    q.bind(QStringLiteral(":k"), KontrahentID).bind(QStringLiteral(":p"), PozTowID);
    q.bind(QStringLiteral(":przed"), IloscPrzed).bind(QStringLiteral(":po"), IloscPo);
    q.bind(QStringLiteral(":data"), Data).bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":opis"), Opis);
    if (!q.exec() || !q.next())
        throw db::DbException(q.error());
    // Set after a successful insert, so a failed save leaves the former number and ID in the
    // object.
    NrDok = nr;
    ID = qint32(q.integer(0));
}

bool TMagPalStan::Otworz(qint32 dokId, TMagPalStanDok &dok)
{
    // Left joins keep a document readable when its fuel or contractor row is missing; the name is
    // then empty. The correction is after minus before: 100 before and 80 after give -20.
    db::SqlQuery q(m_session, QStringLiteral(
        "select S.NrDok, S.Data, PT.Nazwa PozTowNazwa, S.IloscPrzed, S.IloscPo, S.IloscPo-S.IloscPrzed Korekta, "
        "S.KontrahentID, K.Nazwa KontrahNazwa, S.Opis from StanPalKontrahDok S "
        "left join PozTow PT on PT.ID = S.PozTowID left join Kontrahent K on K.ID = S.KontrahentID where S.ID = :id"));
    q.bind(QStringLiteral(":id"), dokId);
    q.run();
    if (!q.next())
        return false;
    dok.NrDok = q.text(QStringLiteral("nrdok"));
    dok.Data = q.dateTime(QStringLiteral("data"));
    dok.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
    dok.IloscPrzed = q.currency(QStringLiteral("iloscprzed"));
    dok.IloscPo = q.currency(QStringLiteral("iloscpo"));
    dok.Korekta = q.currency(QStringLiteral("korekta"));
    dok.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
    dok.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
    dok.Opis = q.text(QStringLiteral("opis"));
    return true;
}

namespace {

// The printout's source: one document, one line of the block.
class TMagPalStanSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // The cast below is unchecked, so the record must point to a qint32 document ID.
        if (!record)
            return false;
        m_id = *static_cast<const qint32 *>(record);
        return true;
    }
    void Open() override
    {
        TMagPalStan dm(printSession().isValid() ? printSession() : QSqlDatabase::database());
        // A document that is not found makes SkipBlock skip the blocks, so no empty form is
        // filled.
        m_ok = dm.Otworz(m_id, m_dok);
    }
    bool SkipBlock(const TBlockToken &) override { return !m_ok; }
    void GetField(TFieldToken &token) override
    {
        const QString mask = QStringLiteral(",0.00");
        // The case numbers must match the field numbers in the token template; an unknown number
        // leaves the token as it came.
        switch (token.Number()) {
        case 10: token.SetString(contractors::DaneAjenta(m_dok.KontrahentID)); break;
        case 13: token.SetString(contractors::MiastoWystawienia()); break;
        case 20: token.SetString(m_dok.Data.toString(QStringLiteral("yyyy.MM.dd"))); break;
        case 30: token.SetString(m_dok.Opis); break;
        case 40: token.SetString(QStringLiteral("KOREKTA STANU MAGAZYNU OBCEGO NR ") + m_dok.NrDok); break;
        case 50: token.SetString(contractors::OpisDostawcy(m_dok.KontrahentID)); break;
        case 100: token.SetString(QStringLiteral("1")); break;
        case 110: token.SetString(m_dok.PozTowNazwa); break;
        case 120: token.SetString(numtext::formatCurrency(m_dok.IloscPrzed, mask)); break;
        case 130: token.SetString(numtext::formatCurrency(m_dok.IloscPo, mask)); break;
        case 140: token.SetString(numtext::formatCurrency(m_dok.IloscPo - m_dok.IloscPrzed, mask)); break;
        default: break;
        }
    }

private:
    qint32 m_id = 0;
    bool m_ok = false;
    TMagPalStanDok m_dok;
};

// The three objects are created with new and handed out through the reference parameters; nothing
// here deletes them. The source comes first because the tokens are built on it.
quint16 MagPalStanTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    s = new TMagPalStanSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("MAGSTANPALDOK.IMA"), QStringLiteral(":/vask/pt/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("MAGSTANPALDOK.TOK"), QStringLiteral(":/vask/pt/")));
    return 0;
}

const TPrintTempRegistrar rejestracja(kWydrukMagPalKor, MagPalStanTemp);

} // namespace

} // namespace vask::contractors
