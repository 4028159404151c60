/*
 * Prints fuel sales made with cards in a period, for one card or for all of them, as a list of
 * transactions followed by litres per fuel and a grand total. Open runs two queries built on the
 * same joins and conditions; block 1 walks the transactions, block 2 the fuels, and GetField reads
 * whichever cursor a field belongs to. The grand total is built up from the fuel rows as block 2
 * advances. The layout of the shared fields defined here also serves the discount card report.
 */
#include "reports/cash/rapkartarovan.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/currency.h"
#include "core/util/datetext.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "reports/common/wzorzecraportu.h"
#include "reports/common/zapytanieraportu.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

QString rkS(const char *t) { return QString::fromUtf8(t); }

// Fuel lines of sale transactions whose header carries a card number.
const char *const kZ = " from poztrsprz ts join pozdokrozch p on p.poztransakcid = ts.id"
                       " join nagltr nt on nt.nagltrid = p.nagltrid join poztow pt on pt.id = ts.poztowid"
                       " where pt.typpoztow = 1 and coalesce(nt.loyaltycardnr, '') <> ''"
                       " and ts.data between :DataOd and :DataDo";
// Begins with "and" because it is appended straight to the where clause that ends kZ.
const char *const kKarta = " and nt.loyaltycardnr = :Karta";

QString litry(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

// The two cursors are open side by side and move independently, so the fuels can be printed after
// the transactions have run out.
class TRapKartaRovanSource : public TZrodloRaportu<TPTSRapKartaRovan>
{
public:
    using TZrodloRaportu::TZrodloRaportu;

    void Open() override
    {
        const TRapKartaRovanEnv &env = RapKartaRovanEnv();
        m_wszystkie = TekstRaportu("ptRaportKartaRovan", "smsgWszystkieKarty", "DLA WSZYSTKICH KART");
        m_jedna = TekstRaportu("ptRaportKartaRovan", "smsgJednaKarta  ", "DLA JEDNEJ KARTY O NR :");
        m_pola = std::make_unique<PolaWspolne>(UkladPolKartRabatowych(), env.pola);
        m_pola->UstawOkres(m_p.DataOd, m_p.DataDo);
        const QSqlDatabase db = db::TAppDBTools::session(env.db);
        // An empty card number means all cards. The same flag shapes the SQL and decides on the
        // binding, so :Karta is bound exactly when the text contains it.
        const bool karta = !m_p.Karta.isEmpty();
        m_sz = std::make_unique<TZapytanieRaportu>(db, rkS("oqTrKartaSz"), SQLTrKartaSz(karta));
        m_pal = std::make_unique<TZapytanieRaportu>(db, rkS("oqTrKartaPal"), SQLTrKartaPal(karta));
        for (TZapytanieRaportu *q : {m_sz.get(), m_pal.get()}) {
            q->SetParam(rkS("DataOd"), m_p.DataOd);
            q->SetParam(rkS("DataDo"), m_p.DataDo);
            if (karta)
                q->SetParam(rkS("Karta"), m_p.Karta);
            q->Open();
        }
        // Opening leaves the query on its first row, so that fuel is counted here and the later
        // ones in NextBlockRecord: fuels of 120.50 and 80.00 litres give 120.50 now and 200.50
        // after the step.
        m_suma = m_pal->Kwota(rkS("ilosc"));
        m_licznik = 1;
    }

    void Close() override
    {
        m_sz.reset();
        m_pal.reset();
    }

    // True ends the block. Blocks other than 1 and 2 have a single record.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            ++m_licznik;
            m_sz->Next();
            return m_sz->Eof();
        }
        if (IsBlock(token, 2)) {
            m_pal->Next();
            // Leaves before the addition, so the total keeps the sum of the rows read.
            if (m_pal->Eof())
                return true;
            m_suma += m_pal->Kwota(rkS("ilosc"));
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // Numbers claimed by the shared layout are answered here and do not reach the switch.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        QString t;
        switch (n) {
        case 1: t = QString::number(m_licznik); break;
        // The choice follows the same test as in Open, so the heading agrees with the filter in
        // the queries.
        case 60: t = m_p.Karta.isEmpty() ? m_wszystkie : m_jedna + QLatin1Char(' ') + m_p.Karta; break;
        case 100:
            // A period without sales has no row to take a date from, and the field is then printed
            // as a space.
            if (!m_sz->Eof())
                t = FormatDateTimeMask(m_sz->DataCzas(rkS("data")), rkS("yyyy.mm.dd hh:nn"));
            break;
        case 110: t = m_sz->Tekst(rkS("loyaltycardnr")); break;
        case 120: t = m_sz->Tekst(rkS("nazwa")); break;
        case 130: t = litry(m_sz->Kwota(rkS("ilosc"))); break;
        case 220: t = m_pal->Tekst(rkS("nazwa")); break;
        case 230: t = litry(m_pal->Kwota(rkS("ilosc"))); break;
        // Complete only after block 2 has reached its last fuel; before that it is a subtotal.
        case 330: t = litry(m_suma); break;
        default: break;
        }
        token.SetString(t.isEmpty() ? rkS(" ") : t);
    }

private:
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TZapytanieRaportu> m_sz, m_pal;
    QString m_wszystkie, m_jedna;
    Currency m_suma;
    int m_licznik = 1;
};

// The source is created first because PlikiWzorcaRaportu takes it along with the file names. It
// leaves through s and is not deleted here.
quint16 RapKartaRovanTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    s = new TRapKartaRovanSource(id, c.Printer);
    PlikiWzorcaRaportu(s, rkS("RKRovan.IMA"), rkS("RKRovan.TOK"), image, tokens);
    return 0;
}

} // namespace

// Both card reports ask these numbers before their own, so 10, 13, 20, 30, 40, 50 and 99 are taken
// in both, and a change here alters both. The period is split into date and time fields: 20 and 30
// for its start, 40 and 50 for its end.
UkladPolWspolnych UkladPolKartRabatowych()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.MiejsceIData = 13;
    uklad.Forma = FormaMiejscaIDaty::DwukropekDMY;
    uklad.Uzytkownik = 99;
    uklad.Okres = {{20, MomentOkresu::Poczatek, rkS("dd.mm.yyyy")}, {30, MomentOkresu::Poczatek, rkS("hh:nn")},
                   {40, MomentOkresu::Koniec, rkS("dd.mm.yyyy")}, {50, MomentOkresu::Koniec, rkS("hh:nn")}};
    return uklad;
}

// Quantities are stored in hundredths, so 1234 is read as 12.34 litres. ts.id gives sales of the
// same moment a fixed order.
QString SQLTrKartaSz(bool karta)
{
    return rkS("select ts.data, nt.loyaltycardnr, pt.nazwa, ts.ilosc / 100.0 as ilosc") + rkS(kZ)
           + (karta ? rkS(kKarta) : QString()) + rkS(" order by ts.data, ts.id");
}

// Grouping by id as well as name keeps two fuels of the same name apart. The hundredths are summed
// first and divided once.
QString SQLTrKartaPal(bool karta)
{
    return rkS("select pt.id, pt.nazwa, sum(ts.ilosc) / 100.0 as ilosc") + rkS(kZ) + (karta ? rkS(kKarta) : QString())
           + rkS(" group by pt.id, pt.nazwa order by pt.nazwa, pt.id");
}

// A single record shared by the sources; it has to be filled before Open reads the database and
// the field sources from it.
TRapKartaRovanEnv &RapKartaRovanEnv()
{
    static TRapKartaRovanEnv env;
    return env;
}

// Further calls have no effect, so the template is registered once.
void RegisterRapKartaRovan()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRapKartaRovan, RapKartaRovanTemp); });
}

} // namespace vask::reports
