/*
 * Lists purchase corrections with the sales whose cost they changed, grouped by correction and
 * receipt line. TdmKWSKor reads the rows into a list; TKWSKorSource walks it with one index, block
 * 2 stepping through the sales of a group and block 1 closing the group and opening the next.
 * Group sums flow into the grand total at that closing step. The walk needs the rows in the
 * statement's order and Open called before the fields are read.
 */
#include "reports/cash/kwskor.h"

#include "reports/stock/bilmagdok.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

// The sale's document: a receipt's own number, else the issue document's.
const char *const kSqlKWSKor =
    "select k.id, coalesce(k.nagldokprzychkorid, 0) as korid, coalesce(k.pozdokprzychid, 0) as pozdokprzychid,"
    " coalesce(nk.numer, '') as pzknrdok, nk.data as pzkdata, coalesce(t.nazwa, '') as nazwa,"
    " pt.data as datawystdoks, coalesce(pt.typdok, 0) as typdoks,"
    " case when pt.typdok in (12, 31) then coalesce(pt.numer::text, '')"
    "  else coalesce((select n.nrdok from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid"
    "   where p.poztransakcid = pt.id order by p.id limit 1), '') end as nrdoks,"
    " coalesce(k.cenazaknettoprzed, 0) as cenazaknettoprzed, coalesce(k.cenazaknettopo, 0) as cenazaknettopo,"
    " coalesce(k.ilosc, 0) as ilosc, coalesce(k.wartzakkor, 0) as wartzakkor"
    " from kwskor k join naglkorprzych nk on nk.naglkorprzychid = k.nagldokprzychkorid"
    " left join pozdokprzych pdp on pdp.id = k.pozdokprzychid left join poztow t on t.id = pdp.poztowid"
    " left join poztrsprz pt on pt.id = k.poztrsprzid"
    " where nk.data between :od and :do"
    " order by k.nagldokprzychkorid, nk.data, k.pozdokprzychid, pt.data, k.id";

QString kwota4(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }
// A row without a matching sale has no sale date, and an invalid date prints as empty text.
QString dzien(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

UkladPolWspolnych ukladKWSKor()
{
    // Fields 20 and 30 are the start and end of the period. They are answered by the shared fields
    // once Open has passed them the dates.
    UkladPolWspolnych uklad;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("DD.MM.YYYY HH:NN")},
                   {30, MomentOkresu::Koniec, QStringLiteral("DD.MM.YYYY HH:NN")}};
    return uklad;
}

// Block 1 a correction's receipt line, block 2 the sales it changed, block
// 102 (the total) once the rows are through.
class TKWSKorSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // A null record leaves the earlier parameters in place and is not an error.
        if (record)
            m_p = *static_cast<const TPSRapKWSKor *>(record);
        return true;
    }

    void Open() override
    {
        m_pola = std::make_unique<PolaWspolne>(ukladKWSKor(), BilMagDokEnv().pola);
        m_pola->UstawOkres(m_p.OdData, m_p.DoData);
        // The rows are copied out in full, so neither the temporary object nor its query has to
        // outlive this line.
        m_w = TdmKWSKor(db::TAppDBTools::session(BilMagDokEnv().db)).Wiersze(m_p);
        m_i = 0;
        m_lp = 0;
        m_razem = {};
        // The group sum starts with the first row, since block 2 adds just the rows it moves on
        // to.
        m_suma = m_w.isEmpty() ? Currency() : m_w.first().WartZakKor;
    }

    bool SkipBlock(const TBlockToken &token) override
    {
        // No correction at all: no empty group, only the note.
        if (IsBlock(token, 1))
            return m_w.isEmpty();
        // The total is held back while rows remain. With an empty list there are none, so this
        // block is printed although block 1 is skipped.
        if (IsBlock(token, 102))
            return jest();
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 2)) {
            // The old index is kept to compare the row just printed with the next one. The index
            // moves on even when the group ends, so it then stands on the first row of the next
            // group or past the list.
            const qsizetype biezacy = m_i++;
            if (jest() && tejGrupy(biezacy, m_i)) {
                m_suma += m_w[m_i].WartZakKor;
                return false;
            }
            return true;
        }
        if (IsBlock(token, 1)) {
            // The finished group is added before its sum is replaced, and also after the last
            // group, hence ahead of the test for more rows. Groups of 2 + 3 and 4 give a total of
            // 5, then 9.
            m_razem += m_suma;
            if (!jest())
                return true;
            m_suma = m_w[m_i].WartZakKor;
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // The shared fields have the first say; a number they do not know falls through to the
        // report's own.
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        token.SetString(pole(n));
    }

private:
    bool jest() const { return m_i < m_w.size(); }
    // Compares neighbouring rows, which is enough because the statement sorts by correction and
    // receipt line. Both indexes must be within the list, so the caller tests jest() first.
    bool tejGrupy(qsizetype a, qsizetype b) const
    {
        return m_w[a].KorID == m_w[b].KorID && m_w[a].PozDokPrzychID == m_w[b].PozDokPrzychID;
    }

    QString pole(int n)
    {
        // Both sums are answered before the row test because they are also needed when the index
        // has passed the last row.
        if (n == 350)
            return kwota4(m_suma);
        if (n == 450)
            return kwota4(m_razem);
        // Guards the access below: past the end, or in an empty list, the row fields are empty.
        if (!jest())
            return QString();
        const TWierszKWSKor &w = m_w[m_i];
        switch (n) {
        case 110:
        // Group lines and sale lines draw on one counter, and reading either field advances it.
        // Read once per line, a group with two sales takes 1, 2 and 3, and the next group starts
        // at 4.
        case 210: return QString::number(++m_lp);
        case 120: return w.PZKNrDok;
        case 130: return w.Nazwa;
        case 140: return kwota4(w.CenaPrzed);
        case 150: return kwota4(w.CenaPo);
        case 160: return dzien(w.PZKData);
        case 220: {
            // A document kind that is not found or has no short name prints as "**", so number 15
            // of such a kind reads "** 15".
            const DokTypTexts *d = FindDokTyp(quint16(w.TypDokS));
            return (d && d->skrot ? QString::fromUtf8(d->skrot) : QStringLiteral("**")) + QLatin1Char(' ') + w.NrDokS;
        }
        case 230: return dzien(w.DataWystDokS);
        case 240: return kwota4(w.Ilosc);
        case 250: return kwota4(w.WartZakKor);
        default: return QString();
        }
    }

    TPSRapKWSKor m_p;
    std::unique_ptr<PolaWspolne> m_pola;
    QList<TWierszKWSKor> m_w;
    qsizetype m_i = 0;
    // Advanced in pole(), which is why that method is not const; Open sets it back to 0.
    int m_lp = 0;
    Currency m_suma, m_razem;
};

quint16 KWSKorTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    // The source has to exist before the tokens that refer to it; all three objects pass to the
    // caller.
    s = new TKWSKorSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("KWSKor.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("KWSKor.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TdmKWSKor::TdmKWSKor(QSqlDatabase db) : m_db(std::move(db)) {}

// Both ends of the period are included. Goods and sales are joined loosely, so a row lacking
// either still appears, with an empty name or with kind 0 and no sale date.
QList<TWierszKWSKor> TdmKWSKor::Wiersze(const TPSRapKWSKor &p) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(kSqlKWSKor));
    q.bind(QStringLiteral(":od"), p.OdData).bind(QStringLiteral(":do"), p.DoData);
    q.run();
    QList<TWierszKWSKor> out;
    while (q.next()) {
        TWierszKWSKor w;
        w.KorID = qint32(q.integer(QStringLiteral("korid")));
        w.PozDokPrzychID = qint32(q.integer(QStringLiteral("pozdokprzychid")));
        w.PZKNrDok = q.text(QStringLiteral("pzknrdok"));
        w.PZKData = q.dateTime(QStringLiteral("pzkdata"));
        w.Nazwa = q.text(QStringLiteral("nazwa"));
        w.DataWystDokS = q.dateTime(QStringLiteral("datawystdoks"));
        w.TypDokS = int(q.integer(QStringLiteral("typdoks")));
        w.NrDokS = q.text(QStringLiteral("nrdoks"));
        w.CenaPrzed = q.currency(QStringLiteral("cenazaknettoprzed"));
        w.CenaPo = q.currency(QStringLiteral("cenazaknettopo"));
        w.Ilosc = q.currency(QStringLiteral("ilosc"));
        w.WartZakKor = q.currency(QStringLiteral("wartzakkor"));
        out << w;
    }
    return out;
}

void RegisterKWSKor()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kKWSKor, KWSKorTemp); });
}

} // namespace vask::reports
