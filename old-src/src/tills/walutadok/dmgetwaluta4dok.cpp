/*
 * Finds the foreign currencies paid in for a sales document or a receipt, and prints a
 * confirmation of them. TdmGetWaluta4Dok reads the document's header and its currency rows.
 * DrukujPotwZaplWalut checks that there is something to confirm, lends the caller's session to the
 * print and starts the template printer. The printer obtains a TPotwZaplWalutSource from
 * PotwZaplWalutTemp, and this source reads the document again and answers the template's blocks
 * and fields. The session passes through a static variable, because the print record carries only
 * the document's id and type.
 */
#include "tills/walutadok/dmgetwaluta4dok.h"

#include "tills/ekasa.h"
#include "tills/eprzesmk.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printers.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "core/log/stacktrace.h"

#include <QDate>

#include <exception>
#include <memory>
#include <mutex>

namespace vask::cash {

namespace {

// The session of the print DrukujPotwZaplWalut runs; invalid: the main one.
QSqlDatabase &sesjaWydruku()
{
    static QSqlDatabase s;
    return s;
}

// The source's own copy of the print record, joined with the session, so that Open does not depend
// on the caller's pointer.
struct TPotwZaplWalutParams
{
    qint32 DokID = 0;
    qint32 DokTyp = 0;
    QSqlDatabase Sesja;
};

// Two decimals by default; exchange rates pass a mask with four.
QString kwota(Currency c, const char *maska = ",0.00")
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

// The installed TytulDokumentu function takes precedence. Without it the title comes from the
// document type table, and an unknown type or one without a title gives an empty string.
QString tytulDokumentu(qint32 typ, const QDateTime &data)
{
    const TTekstyWydrukow &t = TekstyWydrukow();
    if (t.TytulDokumentu)
        return t.TytulDokumentu(quint16(typ), data);
    const DokTypTexts *d = FindDokTyp(quint16(typ));
    return d && d->tytul ? QString::fromUtf8(d->tytul) : QString();
}

class TPotwZaplWalutSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        const auto *r = static_cast<const TPotwZaplWalutRec *>(record);
        // The session is picked up at this moment, so SetParams has to run while
        // DrukujPotwZaplWalut still holds it in sesjaWydruku.
        m_p = {r->DokID, r->DokTyp, sesjaWydruku()};
        return true;
    }

    // Starts from a new reader, a zero total and the first row, so a source opened again carries
    // nothing over. The user's name is looked up only when the document's header was found; other
    // document types have no header and leave it empty.
    void Open() override
    {
        m_dm = std::make_unique<TdmGetWaluta4Dok>(m_p.Sesja);
        m_dm->GetInfoOWalucie(m_p.DokID, m_p.DokTyp);
        m_suma = Currency();
        m_poz = 0;
        const qint32 user = m_p.DokTyp == TypDokSprzedazy ? m_dm->Naglowek().UzytkownikID
                            : m_p.DokTyp == TypDokParagonu ? m_dm->Paragon().UzytkownikID
                                                           : 0;
        m_uzytkownik = m_dm->ZnalezionoDokument() ? NazwaUzytkownikaWydruku(m_dm->Session(), user) : QString();
    }

    void Close() override
    {
        // An exception while the reader is released is logged and stopped here, so it does not
        // reach the printing code.
        try {
            m_dm.reset();
        } catch (...) {
            TStackTrace::LogException(nullptr, QStringLiteral("TPotwZaplWalutSource"), QStringLiteral("Close"), nullptr);
        }
    }

    // Entering block 100 puts the position on the first currency, and the block is skipped when
    // there are none. Other blocks are not skipped.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (!IsBlock(token, 100))
            return false;
        m_poz = 0;
        return m_dm->Waluty().isEmpty();
    }

    // True means that the block has no further record. With two currencies the first call moves to
    // position 1 and gives false, the second moves to 2 and gives true.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 100))
            return true;
        ++m_poz;
        return m_poz >= m_dm->Waluty().size();
    }

    void GetField(TFieldToken &token) override
    {
        const TTekstyWydrukow &t = TekstyWydrukow();
        const QString data = QStringLiteral("yyyy.MM.dd");
        const TNaglDokWal &n = m_dm->Naglowek();
        const TParagonWal &r = m_dm->Paragon();
        const bool dok = m_p.DokTyp == TypDokSprzedazy;
        const bool par = m_p.DokTyp == TypDokParagonu;
        // Null once the position has passed the last row; fields 100 to 120 then print as empty.
        const TWalutaPrzychDok *w = m_poz < m_dm->Waluty().size() ? &m_dm->Waluty()[m_poz] : nullptr;
        switch (token.Number()) {
        case 10: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13:
            token.SetString((t.MiastoWystawienia ? t.MiastoWystawienia() : QString()) + QStringLiteral(" :")
                            + QDate::currentDate().toString(data));
            break;
        case 20:
            token.SetString(dok ? n.DataSprzedazy.toString(data) : par ? r.Data.toString(data) : QString());
            break;
        case 30:
            if (dok)
                token.SetString(tytulDokumentu(n.TypDok, n.DataWystawienia) + QStringLiteral(" Nr ") + n.NrDok);
            else if (par)
                token.SetString(tytulDokumentu(r.TypDok, r.Data) + QStringLiteral(" Nr trans. ")
                                + QString::number(r.Numer));
            else
                token.SetString(QString());
            break;
        case 40:
            // The sales document's total is a whole number of hundredths, 12345 being 123.45,
            // while the receipt's amount was converted when it was read.
            token.SetString(dok   ? kwota(Currency::fromHundredths(n.RazemWartosc))
                            : par ? kwota(r.KwotaParag)
                                  : QString());
            break;
        case 100: token.SetString(w ? w->Skrot : QString()); break;
        case 110: token.SetString(w ? kwota(w->Ilosc) : QString()); break;
        case 120: token.SetString(w ? kwota(w->Kurs, ",0.0000") : QString()); break;
        case 130:
            if (w) {
                // Fetching this field also adds the row's value to the total: 10.00 at a rate of
                // 4.2500 adds 42.50. Field 200 is therefore complete only after the currency rows
                // have been printed, and asking for field 130 twice in one row would count that
                // row twice.
                const Currency v = w->Kurs.multipliedBy(w->Ilosc, 2);
                m_suma += v;
                token.SetString(kwota(v));
            }
            break;
        case 200: token.SetString(kwota(m_suma)); break;
        case 400: token.SetString(m_uzytkownik); break;
        default: token.SetString(QStringLiteral(" "));
        }
    }

private:
    TPotwZaplWalutParams m_p;
    std::unique_ptr<TdmGetWaluta4Dok> m_dm;
    Currency m_suma;
    qsizetype m_poz = 0;
    QString m_uzytkownik;
};

quint16 PotwZaplWalutTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    // The source has to exist first, because the template tokens are built on it. All three
    // objects are handed to the caller through the reference parameters.
    s = new TPotwZaplWalutSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PotwZaplWalut.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(
        s, PTFileOrBuiltIn(QStringLiteral("PotwZaplWalut.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TdmGetWaluta4Dok::TdmGetWaluta4Dok(const QSqlDatabase &session) : m_db(SesjaLubGlowna(session)) {}

// For a sales document aDokID is the header's id; for a receipt it is the receipt number, from
// which the transaction id is found first. Any other type goes straight to the currency rows with
// aDokID and leaves ZnalezionoDokument false. The result tells whether currency rows exist, not
// whether the header was found.
bool TdmGetWaluta4Dok::GetInfoOWalucie(qint32 aDokID, qint32 aDokTyp)
{
    // Earlier results are cleared first, so a reused object cannot mix two documents.
    m_waluty.clear();
    m_nagl = {};
    m_parag = {};
    m_znaleziony = false;
    qint32 id = aDokID;
    if (aDokTyp == TypDokSprzedazy) {
        db::SqlQuery q(m_db, QStringLiteral("select id, coalesce(nrdok, ''), datasprzedazy, data, coalesce(typdok, 0), "
                                            "coalesce(kontrahid, 0), coalesce(uzytkownikid, 0), coalesce(razemwartosc, 0) "
                                            "from nagldokrozch where id = :id"));
        q.bind(QStringLiteral(":id"), aDokID);
        q.run();
        if (q.next()) {
            m_znaleziony = true;
            m_nagl.ID = qint32(q.integer(0));
            m_nagl.NrDok = q.text(1);
            m_nagl.DataSprzedazy = q.dateTime(2);
            m_nagl.DataWystawienia = q.dateTime(3);
            m_nagl.TypDok = qint32(q.integer(4));
            m_nagl.KontrahentID = qint32(q.integer(5));
            m_nagl.UzytkownikID = qint32(q.integer(6));
            m_nagl.RazemWartosc = q.integer(7);
        }
    } else if (aDokTyp == TypDokParagonu) {
        // The receipt's sale lines whose number is the receipt's fiscal number.
        db::SqlQuery q(m_db, QStringLiteral(
            "select coalesce(sum(p.kwota), 0), s.numer, s.typdok, s.data, coalesce(s.uzytkownikid, 0), t.nagltrid "
            "from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id "
            "join nagltr t on t.nagltrid = p.nagltrid "
            "where s.typdok = 12 and s.numer = :nr "
            "and s.numer = case when trim(coalesce(t.nrparagonu, '')) ~ '^[0-9]{1,9}$' "
            "then trim(t.nrparagonu)::integer end "
            "group by s.numer, s.typdok, s.data, s.uzytkownikid, t.nagltrid "
            "order by t.nagltrid limit 1"));
        // In the query above nrparagonu is text, so it is cast only after the pattern has accepted
        // it: ' 123 ' becomes 123, 'A12' becomes null and matches nothing. Nine digits at most
        // keep the value within the integer range. The case expression holds the check before the
        // cast, an order that plain "and" conditions would not guarantee. If several transactions
        // fit, the one with the lowest nagltrid is taken.
        q.bind(QStringLiteral(":nr"), aDokID);
        q.run();
        if (q.next()) {
            m_znaleziony = true;
            m_parag.KwotaParag = Currency::fromHundredths(q.integer(0));
            m_parag.Numer = qint32(q.integer(1));
            m_parag.TypDok = qint32(q.integer(2));
            m_parag.Data = q.dateTime(3);
            m_parag.UzytkownikID = qint32(q.integer(4));
            m_parag.NaglTrID = qint32(q.integer(5));
        }
        // Currency rows of a receipt are stored under its transaction, so the id to search by
        // changes from the receipt number to nagltrid.
        id = m_parag.NaglTrID;
    }
    // Without a transaction there is no id to look up the currencies by.
    if (aDokTyp == TypDokParagonu && !m_znaleziony)
        return false;

    // The inner join drops rows whose currency is missing from waluta. The order by walutaprzychid
    // is also the order in which the rows are printed.
    db::SqlQuery q(m_db, QStringLiteral("select p.walutaprzychid, p.walutaid, coalesce(w.nazwa, ''), coalesce(w.skrot, ''), "
                                        "coalesce(p.ilosc, 0), coalesce(p.kurs, 0) "
                                        "from walutaprzych p join waluta w on w.walutaid = p.walutaid "
                                        "where p.dokid = :id and p.typdokid = :typ order by p.walutaprzychid"));
    q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), aDokTyp);
    q.run();
    while (q.next()) {
        TWalutaPrzychDok w;
        w.WalutaPrzychID = qint32(q.integer(0));
        w.WalutaID = qint32(q.integer(1));
        w.Nazwa = q.text(2);
        w.Skrot = q.text(3);
        w.Ilosc = q.currency(4);
        w.Kurs = q.currency(5);
        m_waluty.append(w);
    }
    return !m_waluty.isEmpty();
}

// An unknown currency and a failed query both give an empty string, so the caller cannot tell them
// apart.
QString TdmGetWaluta4Dok::GetSkrotWaluty(qint32 aWalutaID) const
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("select skrot from waluta where walutaid = :id"));
        q.bind(QStringLiteral(":id"), aWalutaID);
        q.run();
        return q.next() ? q.text(0) : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

bool ZaplaconoWaluta4Dok(qint32 aDokID, qint32 aDokTyp, const QSqlDatabase &session)
{
    TdmGetWaluta4Dok dm(session);
    return dm.GetInfoOWalucie(aDokID, aDokTyp) && dm.ZaplaconoWaluta();
}

void RegisterWydrukPotwZaplWalut()
{
    // Repeated calls are harmless: the template is registered once per program run, which lets
    // every print call this first.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukPotwZaplWalut, PotwZaplWalutTemp); });
}

bool DrukujPotwZaplWalut(qint32 aDokID, qint32 aDokTyp, const QSqlDatabase &session)
{
    TTemplatePrinter *printer = TemplatePrinter();
    // Checked before anything is registered or the session is lent, so a document without currency
    // payments leaves no trace.
    if (!printer || !ZaplaconoWaluta4Dok(aDokID, aDokTyp, session))
        return false;
    RegisterWydrukPotwZaplWalut();
    TVaskPrinters *p = VaskPrinters();
    TPotwZaplWalutRec rec{aDokID, aDokTyp};
    // The caller's session for this print only.
    struct Sesja
    {
        explicit Sesja(const QSqlDatabase &db) { sesjaWydruku() = db; }
        // The destructor takes the session back on every way out, including an exception from
        // WinPrint, so a later print does not inherit it.
        ~Sesja() { sesjaWydruku() = QSqlDatabase(); }
    } sesja(session);
    // WinPrint gives 0 on success, which becomes true here. 'rec' lives on the stack and is valid
    // only until this call returns. Without a printer list the printer name is passed empty.
    return printer->WinPrint(WydrukPotwZaplWalut, &rec, 1, p ? p->SalePrinterName() : QString(),
                             QStringLiteral("PotwPrzyjWalut")) == 0;
}

} // namespace vask::cash
