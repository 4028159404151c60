/*
 * Prints one raw-material document through the template engine. DrukujPZSur passes the document's
 * ID to the printer, PZSurTemp creates the data source together with its layout and tokens, and
 * the source loads everything in Open before any field is asked for. From then on the fields are
 * answered from memory: NextBlockRecord moves the current line or VAT row, and pole turns a field
 * number into text for that position. The session and clock are kept in function-level statics
 * shared by every printout in the process.
 */
#include "warehouse/rawmaterials/pzsur.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/currency.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "warehouse/rawmaterials/dostsur.h"
#include "warehouse/rawmaterials/liczby.h"

#include <QDateTime>
#include <QList>

namespace vask::warehouse {

namespace {

const QString kWbudowane = QStringLiteral(":/vask/templates/");

// A static inside a function is created on first use, so there is no database object to construct
// during static initialisation, before the application is running.
QSqlDatabase &sesjaPZSur()
{
    static QSqlDatabase db;
    return db;
}

// Only the pointer is kept, not a copy, so a clock set here must outlive the printouts that use
// it.
const Clock *&zegarPZSur()
{
    static const Clock *zegar = nullptr;
    return zegar;
}

// A session that was set wins over the main one; with neither, the result is an invalid database
// object.
QSqlDatabase sesja()
{
    if (sesjaPZSur().isValid())
        return sesjaPZSur();
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

QString liczba(Currency c, const char *maska)
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

// Whole rates lose their decimals: 23.00 becomes "23 %" and 5.50 becomes "5,5 %".
QString stawka(Currency c)
{
    return LiczbaBezZer(c, ",0.00") + QStringLiteral(" %");
}

QString dataDok(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

struct TNaglPZSur
{
    bool Jest = false;
    QString NrDok, NazwaKontrah, NIP, KodPoczt, Miejscowosc, UlicaNumer, Opis, NrFV;
    QDateTime DataWyst, DataFV;
    qint32 TypDok = 0;
    qint32 KontrahentID = 0;
};

// Two quantities in two units: Ilosc is counted in the purchase unit NazwaSkrZ, IloscSprz in the
// issue unit NazwaSkrS.
struct TPozPZSur
{
    QString Nazwa, IndTow, NazwaSkrZ, NazwaSkrS;
    Currency Ilosc, CenaZak, IloscSprz, WartZak, VatZak;
};

struct TStawkaPZSur
{
    qint32 VATSymbol = 0;
    Currency VATProcent, ZakupNetto, ZakupVAT;
};

class TPZSurSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The engine passes an untyped pointer, so the record must really be a qint32, as in
    // DrukujPZSur. The value is copied, and a null record or an ID that is not positive is
    // refused.
    bool SetParams(void *record) override
    {
        m_id = record ? *static_cast<const qint32 *>(record) : 0;
        return m_id > 0;
    }

    void Open() override
    {
        const QSqlDatabase db = sesja();
        // The left joins let a document without a supplier or remarks print too, with those texts
        // empty.
        db::SqlQuery h(db, QStringLiteral(
            "select n.nrdok, n.datawyst, n.typdok, n.kontrahentid, n.nrfv, n.datawystdokzak,"
            " coalesce(k.nazwa, '') as nazwa, coalesce(k.nip, '') as nip, coalesce(k.kodpoczt, '') as kodpoczt,"
            " coalesce(k.miejscowosc, '') as miejscowosc, coalesce(k.ulicanumer, '') as ulicanumer,"
            " coalesce(d.uwagi, '') as opis from nagldokprzychs n left join kontrahent k on k.id = n.kontrahentid"
            " left join dodnagldokprzychs d on d.id = n.nagldokprzychsid where n.nagldokprzychsid = :id"));
        h.bind(QStringLiteral(":id"), m_id);
        h.run();
        if (h.next()) {
            m_nagl.Jest = true;
            m_nagl.NrDok = h.text(QStringLiteral("nrdok"));
            m_nagl.DataWyst = h.dateTime(QStringLiteral("datawyst"));
            m_nagl.TypDok = qint32(h.integer(QStringLiteral("typdok")));
            m_nagl.KontrahentID = qint32(h.integer(QStringLiteral("kontrahentid")));
            m_nagl.NrFV = h.text(QStringLiteral("nrfv"));
            m_nagl.DataFV = h.dateTime(QStringLiteral("datawystdokzak"));
            m_nagl.NazwaKontrah = h.text(QStringLiteral("nazwa"));
            m_nagl.NIP = h.text(QStringLiteral("nip"));
            m_nagl.KodPoczt = h.text(QStringLiteral("kodpoczt"));
            m_nagl.Miejscowosc = h.text(QStringLiteral("miejscowosc"));
            m_nagl.UlicaNumer = h.text(QStringLiteral("ulicanumer"));
            m_nagl.Opis = h.text(QStringLiteral("opis"));
        }
        db::SqlQuery l(db, QStringLiteral(
            "select t.nazwa, t.indtow, z.nazwaskr as nazwaskrz, s.nazwaskr as nazwaskrs, p.ilosc, p.cenazak,"
            " p.iloscsprz, p.wartzak, p.vatzak from pozdokprzychs p left join poztow t on t.id = p.poztowid"
            " left join miary z on z.id = p.jmzak left join miary s on s.id = p.jmsid"
            " where p.nagldokprzychsid = :id order by p.pozdokprzychsid"));
        l.bind(QStringLiteral(":id"), m_id);
        l.run();
        // Filled by position: the columns must follow the field order of TPozPZSur, which differs
        // from that of TPozPZSurWiersz in the browser.
        while (l.next())
            m_poz.append({l.text(QStringLiteral("nazwa")), l.text(QStringLiteral("indtow")),
                          l.text(QStringLiteral("nazwaskrz")), l.text(QStringLiteral("nazwaskrs")),
                          l.currency(QStringLiteral("ilosc")), l.currency(QStringLiteral("cenazak")),
                          l.currency(QStringLiteral("iloscsprz")), l.currency(QStringLiteral("wartzak")),
                          l.currency(QStringLiteral("vatzak"))});
        // One row for each rate, summed by the database from the line values. Grouping by vatid as
        // well keeps two rates apart even when their symbol and percentage are the same.
        db::SqlQuery v(db, QStringLiteral(
            "select vatid, vatsymbol, vatprocent, sum(wartzak) as zakupnetto, sum(vatzak) as zakupvat"
            " from pozdokprzychs where nagldokprzychsid = :id group by vatid, vatsymbol, vatprocent"
            " order by vatsymbol, vatid"));
        v.bind(QStringLiteral(":id"), m_id);
        v.run();
        while (v.next())
            m_stawki.append({qint32(v.integer(QStringLiteral("vatsymbol"))), v.currency(QStringLiteral("vatprocent")),
                             v.currency(QStringLiteral("zakupnetto")), v.currency(QStringLiteral("zakupvat"))});
        m_lp = 1;
        m_iPoz = 0;
        m_iStawka = 0;
        // The sums start with the first line already in, because NextBlockRecord adds a line only
        // when it moves on to it. Lines of 10, 5 and 2 give 10 here, then 15 and 17.
        m_sumaIlosc = m_poz.isEmpty() ? Currency() : m_poz.first().Ilosc;
        m_sumaIloscSprz = m_poz.isEmpty() ? Currency() : m_poz.first().IloscSprz;
    }

    // Open appends to both lists, so they have to be emptied here before the same source is opened
    // again, or the earlier document's rows would be printed too.
    void Close() override
    {
        m_nagl = {};
        m_poz.clear();
        m_stawki.clear();
    }

    // Remarks made up of spaces alone count as none.
    bool SkipBlock(const TBlockToken &token) override
    {
        return IsBlock(token, 6) && m_nagl.Opis.trimmed().isEmpty();
    }

    // Returns true when the block has no further record. For the lines and VAT rows that also
    // moves the position, so it has to be called once per printed record.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            // After the last line the index stands one past the end and the sums stay as they are,
            // so a field printed below the block still shows the full totals.
            if (++m_iPoz < m_poz.size()) {
                m_sumaIlosc += m_poz[m_iPoz].Ilosc;
                m_sumaIloscSprz += m_poz[m_iPoz].IloscSprz;
            }
            return m_iPoz >= m_poz.size();
        }
        if (IsBlock(token, 2))
            return ++m_iStawka >= m_stawki.size();
        // Other blocks hold a single record and are finished after one pass.
        return true;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    QString pole(int nr)
    {
        // Null once the position is past the end or the list is empty; line and VAT fields then
        // give an empty text instead of reading outside the list.
        const TPozPZSur *p = m_iPoz < m_poz.size() ? &m_poz[m_iPoz] : nullptr;
        const TStawkaPZSur *s = m_iStawka < m_stawki.size() ? &m_stawki[m_iStawka] : nullptr;
        switch (nr) {
        case 10:
            return m_nagl.NazwaKontrah + QStringLiteral("@ul. ") + m_nagl.UlicaNumer + QStringLiteral(", ") +
                   m_nagl.KodPoczt + QLatin1Char(' ') + m_nagl.Miejscowosc + QStringLiteral("@NIP ") + m_nagl.NIP;
        // The date of issue is the moment of printing taken from the clock, not the document's own
        // date, which is field 40.
        case 13:
            return contractors::MiastoWystawienia() + QStringLiteral(": ") +
                   (zegarPZSur() ? *zegarPZSur() : systemClock()).now().toString(QStringLiteral("dd.MM.yyyy"));
        case 20: return contractors::DaneAjenta(m_nagl.KontrahentID);
        case 30: return sales::TytulDokumentu(quint16(m_nagl.TypDok), m_nagl.DataWyst) + QStringLiteral(" nr ") + m_nagl.NrDok;
        case 40: return dataDok(m_nagl.DataWyst);
        // Kinds without a case of their own, kTypDokKorektaRozchSurowcow among them, get the
        // general text.
        case 50:
            switch (m_nagl.TypDok) {
            case kTypDokDostawaSurowcow: return QStringLiteral("Dostawa surowców");
            case kTypDokKorektaStanowSurowcow: return QStringLiteral("Korekta stanów magazynowych surowców - przychód");
            case kTypDokMMPlusSurowcow: return QStringLiteral("Przesunięcie międzymagazynowe surowców - przychód");
            default: return QStringLiteral("Przychód surowców");
            }
        case 60: return m_nagl.Opis;
        case 70: return m_nagl.NrFV;
        case 80: return dataDok(m_nagl.DataFV);
        // Reading this field advances the number, so the template should use it once per line; a
        // second use would make the numbering skip.
        case 90: return QString::number(m_lp++);
        case 100: return p ? p->Nazwa : QString();
        case 110: return p ? p->IndTow : QString();
        case 120: return p ? liczba(p->Ilosc, ",0.0000") : QString();
        // A running sum up to the current line, so its value depends on where the template places
        // it: a subtotal inside block 1, the total after it.
        case 125: return liczba(m_sumaIlosc, ",0.0000");
        case 130: return p ? p->NazwaSkrZ : QString();
        case 140: return p ? liczba(p->CenaZak, ",0.0000") : QString();
        case 150: return p ? liczba(p->IloscSprz, ",0.0000") : QString();
        case 155: return liczba(m_sumaIloscSprz, ",0.0000");
        case 160: return p ? p->NazwaSkrS : QString();
        case 200: return p ? liczba(p->WartZak, ",0.0000") : QString();
        case 210: return p ? liczba(p->VatZak, ",0.00") : QString();
        // Gross is not stored but added up from the net and VAT values: 100.0000 and 23.00 print
        // as 123.0000.
        case 220: return p ? liczba(p->WartZak + p->VatZak, ",0.0000") : QString();
        case 300: return s ? liczba(s->ZakupNetto, ",0.0000") : QString();
        // The letter is looked up for the document's date, so a reprint uses the date of issue and
        // not today's.
        case 301: return s ? VatRateLetter(quint16(s->VATSymbol), m_nagl.DataWyst) : QString();
        case 302: return s ? stawka(s->VATProcent) : QString();
        default: return QString();
        }
    }

    qint32 m_id = 0;
    TNaglPZSur m_nagl;
    QList<TPozPZSur> m_poz;
    QList<TStawkaPZSur> m_stawki;
    qsizetype m_iPoz = 0;
    qsizetype m_iStawka = 0;
    int m_lp = 1;
    Currency m_sumaIlosc, m_sumaIloscSprz;
};

// The source comes first because the tokens are built on it. The three objects are created with
// new and handed over through the reference parameters; nothing here deletes them.
quint16 PZSurTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    s = new TPZSurSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PZSur.IMA"), kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PZSur.TOK"), kWbudowane));
    return 0;
}

} // namespace

void DodajWzorzecPZSur(TTemplateFactory &factory)
{
    factory.AddBuiltIn(kSzablonPZSur, PZSurTemp);
}

// The engine receives the address of this function's own parameter, which is valid only until the
// return; SetParams copies the number out of it.
int DrukujPZSur(TTemplatePrinter &printer, qint32 naglDokPrzychSID)
{
    // Without a printer setup the name passed to the engine is empty.
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return printer.WinPrint(kSzablonPZSur, &naglDokPrzychSID, 1, drukarka, QStringLiteral("PZSur"));
}

void SetPZSurSession(const QSqlDatabase &db)
{
    sesjaPZSur() = db;
}

void SetPZSurClock(const Clock *zegar)
{
    zegarPZSur() = zegar;
}

} // namespace vask::warehouse
