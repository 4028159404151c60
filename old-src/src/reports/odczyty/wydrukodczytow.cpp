/*
 * Prints one saved set of readings through the template engine, either to a printer or to a file.
 * Both entry points make sure the template is registered, then pass the engine a parameter record.
 * OdczytyTemp supplies the data source, image and tokens for the template. The source copies the
 * record in SetParams, loads everything in Open and then serves fields from memory, so the
 * parameters must be set before it is opened.
 */
#include "reports/odczyty/wydrukodczytow.h"

#include "core/util/textfilelines.h"
#include "devices/forecourt/readings/rapodczyty.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <mutex>

namespace vask::reports {

namespace {

using namespace vask::forecourt;

class TZrodloOdczyty : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // The record arrives untyped and is cast without a check, so callers must pass a
        // TWydrukOdczytowParams.
        if (!record)
            return false;
        m_p = *static_cast<const TWydrukOdczytowParams *>(record);
        return true;
    }
    void Open() override
    {
        m_dm = std::make_unique<TdmRapOdczyty>(m_p.Sesja);
        // An unknown reading gives an empty header instead of a failure.
        m_naglowek = m_dm->Naglowek(m_p.OdczytID).value_or(TNaglowekOdczytu{});
        m_liczniki = m_dm->Liczniki(m_p.OdczytID);
        m_zbiorniki = m_dm->Zbiorniki(m_p.OdczytID);
        m_l = m_z = 0;
    }
    void Close() override { m_dm.reset(); }
    void GetField(TFieldToken &token) override
    {
        // Past the end of a list, or with an empty one, the pointer is null, and
        // PoleWydrukuOdczytow receives it like that.
        const TLicznikOdczytuRap *l = m_l < m_liczniki.size() ? &m_liczniki[m_l] : nullptr;
        const TZbiornikOdczytuRap *z = m_z < m_zbiorniki.size() ? &m_zbiorniki[m_z] : nullptr;
        token.SetString(PoleWydrukuOdczytow(token.Number(), m_naglowek, l, z));
    }
    bool NextBlockRecord(const TBlockToken &token) override
    {
        // True means the block has no further record: with three meters the calls answer false,
        // false, true. Each block moves its own index, so the two lists advance independently.
        if (IsBlock(token, 1))
            return ++m_l >= m_liczniki.size();
        if (IsBlock(token, 2))
            return ++m_z >= m_zbiorniki.size();
        return true;
    }

private:
    TWydrukOdczytowParams m_p;
    std::unique_ptr<TdmRapOdczyty> m_dm;
    TNaglowekOdczytu m_naglowek;
    std::vector<TLicznikOdczytuRap> m_liczniki;
    std::vector<TZbiornikOdczytuRap> m_zbiorniki;
    size_t m_l = 0, m_z = 0;
};

quint16 OdczytyTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    // Created first because the tokens are built on it. All three objects are handed out through
    // the reference parameters and not kept here.
    s = new TZrodloOdczyty(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("Odczyty40.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Odczyty40.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukOdczytow()
{
    // Makes repeated calls harmless, so each entry point can register without asking whether
    // startup already did.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kWydrukOdczytow, OdczytyTemp); });
}

int DrukujOdczyty(const QSqlDatabase &db, qint32 odczytID, const QString &printer)
{
    TTemplatePrinter *p = TemplatePrinter();
    // -1 tells a missing engine apart from a finished print, which is 0.
    if (!p)
        return -1;
    RegisterWydrukOdczytow();
    QString drukarka = printer;
    if (drukarka.isEmpty() && PrinterSetup())
        drukarka = PrinterSetup()->ReportPrinterName();
    TWydrukOdczytowParams params{odczytID, db};
    return p->WinPrint(kWydrukOdczytow, &params, 1, drukarka, QStringLiteral("Odczyty"));
}

bool OdczytyDoPliku(const QSqlDatabase &db, qint32 odczytID, QString &fileName)
{
    TTemplatePrinter *p = TemplatePrinter();
    if (!p)
        return false;
    RegisterWydrukOdczytow();
    TWydrukOdczytowParams params{odczytID, db};
    try {
        return p->PrintToFile(kWydrukOdczytow, &params, fileName, QString()) == 0;
    } catch (const std::exception &) {
        // Exceptions derived from std::exception become a plain false here, while DrukujOdczyty
        // lets them through to its caller.
        return false;
    }
}

} // namespace vask::reports
