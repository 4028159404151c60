/*
 * Supplies the probe-state printout with its data. The header is put together when the parameters
 * are set, apart from the time of the last reading, which comes with the two lists at opening.
 * Both lists are read whole into memory and walked by an index each, and the fields are worked out
 * from the header and the two current entries.
 */
#include "reports/stanysond/wydrukstanowsond.h"
#include "db/session/apptools.h"

#include "core/settings/regaccess.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/forecourt/tanks/sondystany.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <mutex>

namespace vask::reports {

namespace {

using namespace vask::forecourt;

class TZrodloStanySond : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *) override
    {
        const TStanySondEnv &e = StanySondEnv();
        // A function set in the environment wins even if it returns null; the reads below then
        // fall back to false and a single space.
        TRegAccess *g = e.global ? e.global() : GlobalRegAccess();
        m_n.NazwaSkrocona = g && g->ReadBool(QStringLiteral("Raporty"), QStringLiteral("RaportSondNazwaSkroconaPaliwa"), false);
        const QString miasto = g ? g->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral(" "))
                                 : QStringLiteral(" ");
        const Clock &clock = e.clock ? *e.clock : systemClock();
        m_n.MiastoData = miasto + QStringLiteral(": ") + clock.now().date().toString(QStringLiteral("dd.MM.yyyy"));
        m_n.DaneAjenta = e.daneAjenta ? e.daneAjenta() : QString();
        const TRecUzytkownikDesc u = UzytkownikDesc();
        // Trimming removes the stray space when one of the two names is empty.
        m_n.Uzytkownik = (u.Imie + QLatin1Char(' ') + u.Nazwisko).trimmed();
        return true;
    }
    void Open() override
    {
        const TStanySondEnv &e = StanySondEnv();
        m_dm = std::make_unique<TdmStanySond>(db::TAppDBTools::session(e.db));
        m_stany = m_dm->squStanySond();
        m_sumy = m_dm->oqStanySondZbiorczo();
        m_n.OstatniOdczyt = m_dm->qGetDate();
        // Both indexes go back to the start, since a source opened again would otherwise begin
        // past the end.
        m_s = m_z = 0;
    }
    void Close() override { m_dm.reset(); }
    void GetField(TFieldToken &token) override
    {
        // Past the end, or with an empty list, the pointer is null and PoleStanowSond gets no
        // entry for that part.
        const TStanSondyWydruk *s = m_s < m_stany.size() ? &m_stany[m_s] : nullptr;
        const TStanSondyZbiorczo *z = m_z < m_sumy.size() ? &m_sumy[m_z] : nullptr;
        token.SetString(PoleStanowSond(token.Number(), m_n, s, z));
    }
    bool NextBlockRecord(const TBlockToken &token) override
    {
        // Steps first, then tells whether the list has ended: with three probes the calls return
        // false, false, true. Block 3 walks the summary in the same way with its own index.
        if (IsBlock(token, 1))
            return ++m_s >= m_stany.size();
        if (IsBlock(token, 3))
            return ++m_z >= m_sumy.size();
        return true;
    }

private:
    TNaglowekStanowSond m_n;
    std::unique_ptr<TdmStanySond> m_dm;
    std::vector<TStanSondyWydruk> m_stany;
    std::vector<TStanSondyZbiorczo> m_sumy;
    size_t m_s = 0, m_z = 0;
};

quint16 StanySondTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    s = new TZrodloStanySond(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("STANYSOND.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("STANYSOND.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TStanySondEnv &StanySondEnv()
{
    static TStanySondEnv env;
    return env;
}

void RegisterWydrukStanowSond()
{
    // The startup and the dialog both call this; the flag keeps the template from being registered
    // twice.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kWydrukStanowSond, StanySondTemp); });
}

} // namespace vask::reports
