// Template 127: the award issue record, shared by both generations.
#include "contractors/sellerblocks.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/records/odavxlpkt.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "loyalty/vxlpkt2dok.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"

#include <optional>

namespace vask::loyalty {

namespace {

// Qt resource folder that holds the built-in copies of the template's two files.
const QString kWbudowane = QStringLiteral(":/vask/pt/");

// Feeds the template from one stored issue record. SetParams takes the key and session, Open reads
// the row, GetField and SkipBlock answer from it, and Close drops it; without a row the fields
// stay untouched and block 555 is left out.
class TPSWydanieNagrody : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The untyped pointer must point to a TWydrukWydaniaNagrody. The struct is copied, but the
        // clock inside it is only a pointer and has to outlive the print.
        m_param = *static_cast<const TWydrukWydaniaNagrody *>(record);
        return true;
    }
    void Open() override
    {
        QSqlDatabase s = m_param.Sesja;
        if (!s.isValid() && db::dmMainODAC)
            s = db::dmMainODAC->GetSession();
        // The column list and readRow come from the same descriptor, so the columns read match
        // those selected.
        db::SqlQuery q(s, QStringLiteral("select %1 from vxlpktwydanie where vxlpktwydanieid = :id")
                              .arg(db::VxlPktWydanieDesc().selectList()));
        q.bind(QStringLiteral(":id"), m_param.VxlPktWydanieID).run();
        if (q.next()) {
            m_rekord.emplace();
            db::VxlPktWydanieDesc().readRow(q, *m_rekord);
        } else if (Printer()) {
            // A missing row is reported through the printer's result code, not by an exception.
            Printer()->SetResultCode(1);
        }
    }
    void Close() override { m_rekord.reset(); }
    void GetField(TFieldToken &token) override
    {
        if (!m_rekord)
            return;
        const db::TRecVxlPktWydanie &r = *m_rekord;
        const Clock &zegar = m_param.Zegar ? *m_param.Zegar : systemClock();
        switch (token.Number()) {
        case 10: token.SetString(contractors::DaneAjenta(r.KONTRAHID)); break;
        case 13:
            // The place line carries the day of printing from the clock, while field 50 carries
            // the day of the issue, so a reprint can show two dates.
            token.SetString(contractors::MiastoWystawienia() + QLatin1Char(' ')
                            + zegar.now().date().toString(QStringLiteral("yyyyMMdd")));
            break;
        case 20: token.SetString(contractors::OpisDostawcy(r.KONTRAHID)); break;
        case 30: token.SetString(QStringLiteral("Wydanie nagrody Nr ") + r.NRDOK); break;
        case 50: token.SetString(r.DATAWYD.date().toString(QStringLiteral("yyyy-MM-dd"))); break;
        case 90: token.SetString(r.NAZWANAGRODY); break;
        case 100: token.SetString(QString::number(r.ILOSC)); break;
        case 110: token.SetString(QString::number(r.PUNKTY)); break;
        // Widened to 64 bits before multiplying: 100000 units at 50000 points make 5000000000,
        // more than 32 bits hold.
        case 120: token.SetString(QString::number(qint64(r.ILOSC) * r.PUNKTY)); break;
        case 400: token.SetString(sales::NazwaUzytkownika(r.UZYTKOWNIKID)); break;
        case 410: token.SetString(r.ODBIORCADOK); break;
        case 901: token.SetString(r.NRKARTY); break;
        case 902: token.SetString(QStringLiteral("-")); break;
        default: break;
        }
    }
    // The template's conditions are its blocks: 555 a record not cancelled,
    // 702 always, every other never.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 702))
            return false;
        // Only the lowest bit of the state counts: 5 hides the block, 4 prints it.
        if (IsBlock(token, 555))
            return !m_rekord || (m_rekord->STANDOKWYD & 1) != 0;
        return true;
    }

private:
    TWydrukWydaniaNagrody m_param;
    std::optional<db::TRecVxlPktWydanie> m_rekord;
};

// The three objects are handed over through the reference parameters and not freed here. The
// tokens get the same source that is returned, so both work on one record.
quint16 utworzWydruk(quint16 id, const TPrintTempContext &context, TPrintSource *&source, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    source = new TPSWydanieNagrody(id, context.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("DokwydNagrody.IMA"), kWbudowane));
    tokens = new TTemplateTokens(source, PTFileOrBuiltIn(QStringLiteral("DokwydNagrody.TOK"), kWbudowane));
    return 0;
}

} // namespace

// Ties the number 127 to the factory above; it has to run before drukuj asks for that template.
void RejestrujWydrukWydaniaNagrody()
{
    RegisterPrintTemp(kWydrukWydaniaNagrody, utworzWydruk);
}

// Runs after the commit and reads the record back by its key. With no printer, or no record
// written, it returns silently.
void TVxlPkt2Dok::drukuj()
{
    TTemplatePrinter *p = m_srodowisko.Drukarka ? m_srodowisko.Drukarka : TemplatePrinter();
    if (!p || ZapisanaNagrodaDokID <= 0)
        return;
    // Passes the session that wrote the record, so the row is looked up in the same database; the
    // struct lives on the stack for the length of the WinPrint call.
    TWydrukWydaniaNagrody rec{ZapisanaNagrodaDokID, m_session, m_srodowisko.Sesje.clock};
    const int wynik = p->WinPrint(kWydrukWydaniaNagrody, &rec, 1, m_srodowisko.NazwaDrukarki,
                                  QStringLiteral("Dok. wydania nagrody"));
    // A failed printout is only logged, since the award is already committed and must not look
    // failed to the caller.
    if (wynik != 0)
        log(QStringLiteral("Wydruk dokumentu wydania nagrody %1 - błąd %2").arg(ZapisanaNagrodaDokID).arg(wynik));
}

} // namespace vask::loyalty
