#include "invoicing/myjniadokrozch.h"

#include "contractors/sellerblocks.h"
#include "core/util/textfilelines.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <mutex>

namespace vask::invoicing {

namespace {

// The NIP without capital letters and separators (V stays, as it always did).
const char *const kRepNIP = "translate(%1, '!ABCDEFGHIJKLMNOPQRSTUWXYZ-,;. ', '!')";

const char *const kDokumenty =
    "select 'D' || N.ID Klucz, N.Data, S.HalaNr, N.TypDok, N.NrDok, round(N.StanDokumentu) StanDokumentu, "
    "N.KontrahNazwa, N.NIP, N.NumerRej, P.PozTowNazwa Pozycja, "
    "case when N.DotyczyTypDok = 12 then 'TAK' else ' ' end Z_PARAGONU, coalesce(N.DotyczyTypDok, 0) DotyczyTypDok, "
    "N.RazemWartosc::numeric / 100 RazemWartosc, "
    "(select K.RazemWartosc::numeric / 100 from NaglDokRozch K where K.TypDok in (10, 29) and K.DotyczyDokID = N.ID "
    "  order by K.Data desc, K.ID desc limit 1) PoKorekcie, "
    "T.WydBonKwota, T.WydBonNr, P.ID Lp, %1 repNIP "
    "from NaglDokRozch N "
    "join PozDokRozch P on P.NaglDokRozchID = N.ID "
    "join NaglTr T on T.NaglTrID = P.NaglTrID "
    "left join PozTrSprz S on S.ID = P.PozTransakcID "
    "where N.Data between :dataOD and :dataDO ";

const char *const kParagony =
    "select 'P' || T.NaglTrID Klucz, S.Data, S.HalaNr, S.TypDok, S.Numer::text NrDok, "
    "case when S.TypDok = 31 then 1 else 0 end StanDokumentu, "
    "K.Nazwa KontrahNazwa, K.NIP, T.NrRej NumerRej, P.PozTowNazwa Pozycja, ' ' Z_PARAGONU, 0 DotyczyTypDok, "
    "sum(P.Kwota::numeric) over (partition by T.NaglTrID, S.TypDok, S.Numer) / 100 RazemWartosc, "
    "case when S.TypDok = 31 then 0::numeric end PoKorekcie, "
    "T.WydBonKwota, T.WydBonNr, P.ID Lp, %1 repNIP "
    "from PozTrSprz S "
    "join PozDokRozch P on P.PozTransakcID = S.ID "
    "join NaglTr T on T.NaglTrID = P.NaglTrID "
    "left join Kontrahent K on K.ID = T.KontrahID "
    "where S.TypDok in (12, 31) and S.Data between :dataOD and :dataDO ";

const char *const kGrupy =
    "select min(U.Data) Data, string_agg(U.HalaNr, ',' order by U.Lp) HalaNr, max(U.TypDok) TypDok, "
    "max(U.NrDok) NrDok, max(U.StanDokumentu) StanDokumentu, max(U.KontrahNazwa) KontrahNazwa, max(U.NIP) NIP, "
    "max(U.NumerRej) NumerRej, string_agg(U.Pozycja, ',' order by U.Lp) Pozycja, max(U.Z_PARAGONU) Z_PARAGONU, "
    "max(U.DotyczyTypDok) DotyczyTypDok, coalesce(max(U.PoKorekcie), max(U.RazemWartosc)) Kwota, "
    "case when max(U.PoKorekcie) is null then coalesce(max(U.WydBonKwota), 0) else 0 end KwotaBonu, "
    "coalesce(max(U.WydBonKwota), 0) BonTransakcji, max(U.WydBonNr) NrBonu, max(U.repNIP) repNIP "
    "from (%1 union all %2) U group by U.Klucz";

QString bezKoncowychSpacji(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString kwota(const Currency &c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

QString stanLitery(qint64 stan)
{
    QString s;
    if (stan & 1)
        s += QLatin1Char('A');
    if (stan & 6)
        s += QLatin1Char('K');
    return s;
}

class TMyjniaSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPSDokRozchM *>(record);
        return true;
    }
    void Open() override
    {
        m_i = 0;
        m_suma = Currency();
        m_sumaBonow = Currency();
        if (rows().size() > 0)
            dodaj();
    }
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 100))
            return !m_p.ZestBonow;
        if (IsBlock(token, 200))
            return m_p.ZestBonow;
        return false;
    }
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) && !IsBlock(token, 2))
            return true;
        ++m_i;
        if (m_i >= rows().size())
            return true;
        dodaj();
        return false;
    }
    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number()).replace(QLatin1Char(';'), QLatin1Char(' '))); }

private:
    const QList<TWierszMyjni> &rows() const
    {
        static const QList<TWierszMyjni> none;
        return m_p.OQ ? *m_p.OQ : none;
    }
    void dodaj()
    {
        const TWierszMyjni &w = rows().at(m_i);
        m_suma = m_suma + w.Kwota;
        if (m_p.ZestBonow)
            m_sumaBonow = m_sumaBonow + w.KwotaBonu;
    }
    QString pole(int n) const
    {
        switch (n) {
        case 1: return m_p.dOD.toString(QStringLiteral("yyyy.MM.dd"));
        case 2: return m_p.dOD.toString(QStringLiteral("hh:mm"));
        case 3: return m_p.dDO.toString(QStringLiteral("yyyy.MM.dd"));
        case 4: return m_p.dDO.toString(QStringLiteral("hh:mm"));
        case 5: return m_p.opis;
        case 11: return contractors::DaneAjenta(0);
        case 13:
            return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char(' ')
                   + contractors::MiastoWystawienia();
        case 200:
        case 201: return kwota(m_suma);
        case 202: return kwota(m_sumaBonow);
        default: break;
        }
        if (m_i >= rows().size())
            return QString();
        const TWierszMyjni &w = rows().at(m_i);
        switch (n) {
        case 6:
        case 7: return stanLitery(w.StanDokumentu);
        case 8:
        case 9: return sales::SkrotTypuDokumentu(quint16(w.TypDok));
        case 100:
        case 101: return w.Data.toString(QStringLiteral("yy.MM.dd hh:mm"));
        case 120: return w.HalaNr;
        case 130:
        case 131: return w.NrDok;
        case 150:
        case 151: return w.KontrahNazwa;
        case 155:
        case 156: return w.NumerRej;
        case 160:
        case 161: return w.NIP;
        case 170: return w.Pozycja;
        case 180:
        case 181: return kwota(w.Kwota);
        case 190: return w.ZParagonu.trimmed();
        case 211: return kwota(w.KwotaBonu);
        case 212: return w.NrBonu;
        default: return QString();
        }
    }

    TPSDokRozchM m_p;
    qsizetype m_i = 0;
    Currency m_suma, m_sumaBonow;
};

TPrintTempFunc szablon(const QString &name)
{
    return [name](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens) -> quint16 {
        s = new TMyjniaSource(id, c.Printer);
        image = new TTextFileLines(PTFileOrBuiltIn(name + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
        tokens = new TTemplateTokens(s, PTFileOrBuiltIn(name + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
        return 0;
    };
}

} // namespace

QString StanMyjni(qint64 stan)
{
    QString s;
    if (stan & 1)
        s += QStringLiteral("A ");
    if (stan & 6)
        s += QStringLiteral("K ");
    return s;
}

QString OpisFiltruMyjni(const TFiltrMyjni &f)
{
    QString s;
    const QString nr = bezKoncowychSpacji(f.NumerDok);
    const QString k = bezKoncowychSpacji(f.Kontrahent);
    const QString h = bezKoncowychSpacji(f.Hala);
    if (!nr.isEmpty())
        s += QStringLiteral(" Nr dok:") + nr;
    if (!k.isEmpty())
        s += QStringLiteral(" Kontrahent: ") + k;
    if (!h.isEmpty())
        s += QStringLiteral(" Hala: ") + h;
    return bezKoncowychSpacji(s);
}

QString ZapytanieMyjni(const TFiltrMyjni &f, QVariantMap &binds)
{
    const QString dok = QString::fromLatin1(kDokumenty).arg(QString::fromLatin1(kRepNIP).arg(QStringLiteral("N.NIP")));
    const QString par = QString::fromLatin1(kParagony).arg(QString::fromLatin1(kRepNIP).arg(QStringLiteral("K.NIP")));
    QString sql = QStringLiteral("select * from (") + QString::fromLatin1(kGrupy).arg(dok, par)
                  + QStringLiteral(") G where 1 = 1");
    binds.clear();
    binds.insert(QStringLiteral(":dataOD"), f.Od);
    binds.insert(QStringLiteral(":dataDO"), f.Do);
    const QString nr = bezKoncowychSpacji(f.NumerDok);
    if (!nr.isEmpty()) {
        sql += QStringLiteral(" and strpos(coalesce(G.NrDok, ''), :nrdok) > 0");
        binds.insert(QStringLiteral(":nrdok"), nr);
    }
    const QString k = bezKoncowychSpacji(f.Kontrahent);
    if (!k.isEmpty()) {
        sql += QStringLiteral(" and (strpos(upper(coalesce(G.KontrahNazwa, '')), upper(:kontrah)) > 0"
                              " or strpos(coalesce(G.NIP, ''), :kontrah) > 0"
                              " or strpos(upper(coalesce(G.NumerRej, '')), upper(:kontrah)) > 0)");
        binds.insert(QStringLiteral(":kontrah"), k);
    }
    const QString h = bezKoncowychSpacji(f.Hala);
    if (!h.isEmpty()) {
        sql += QStringLiteral(" and right(trim(coalesce(G.HalaNr, '')), length(:hala)) = upper(:hala)");
        binds.insert(QStringLiteral(":hala"), h);
    }
    if (f.TylkoZBonami) {
        sql += QStringLiteral(" and (G.BonTransakcji <> 0 or coalesce(G.NrBonu, '') <> '')");
        sql += f.TylkoFVZParagonow ? QStringLiteral(" and G.DotyczyTypDok = 12") : QStringLiteral(" and G.DotyczyTypDok = 0");
    }
    return sql + QStringLiteral(" order by G.Data");
}

QList<TWierszMyjni> CzytajMyjnie(const QSqlDatabase &db, const TFiltrMyjni &f)
{
    QVariantMap binds;
    db::SqlQuery q(db, ZapytanieMyjni(f, binds));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.run();
    QList<TWierszMyjni> rows;
    while (q.next()) {
        TWierszMyjni w;
        w.Data = q.value(QStringLiteral("data")).toDateTime();
        w.HalaNr = q.text(QStringLiteral("halanr"));
        w.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.StanDokumentu = q.integer(QStringLiteral("standokumentu"));
        w.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
        w.NIP = q.text(QStringLiteral("nip"));
        w.NumerRej = q.text(QStringLiteral("numerrej"));
        w.Pozycja = q.text(QStringLiteral("pozycja"));
        w.ZParagonu = q.text(QStringLiteral("z_paragonu"));
        w.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
        w.Kwota = q.currency(QStringLiteral("kwota"));
        w.KwotaBonu = q.currency(QStringLiteral("kwotabonu"));
        w.NrBonu = q.text(QStringLiteral("nrbonu"));
        w.RepNIP = q.text(QStringLiteral("repnip"));
        rows << w;
    }
    return rows;
}

TSumyMyjni SumujMyjnie(const QList<TWierszMyjni> &rows)
{
    TSumyMyjni s;
    for (const TWierszMyjni &w : rows) {
        ++s.Ilosc;
        s.Kwota = s.Kwota + w.Kwota;
        s.KwotaBonow = s.KwotaBonow + w.KwotaBonu;
    }
    return s;
}

void RegisterMyjniaWydruki()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPrintTemp(WydrukMyjnia, szablon(QStringLiteral("DokRozchMyjnia")));
        RegisterPrintTemp(WydrukMyjniaCSV, szablon(QStringLiteral("DokRozchMyjniaCSV")));
    });
}

} // namespace vask::invoicing
