/*
 * Selects the markdown positions of a period with one SQL statement, hands them to the template
 * printer field by field, and packs the dialog's choices into hex text and back. TModRapPrzecen
 * passes the parameters to the statement frame, and the factory row builds a TRapPrzecSource for
 * the printout. SetParams must come before Open, and Open before the blocks, because block 2
 * queries through the data module that Open creates. Block 1 runs once per group, once per kind,
 * or just once; each pass has its own query, while line numbers and totals run on through the
 * report.
 */
#include "reports/cash/rapprzec.h"

#include "tills/ekasa.h"
#include "tills/eprzesmk.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/datetext.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

namespace vask::reports {

// Turns the flags into typdok values, such as {3, 2} for ZmianaCeny with PrzecenaPZ. With no flag
// set the list is empty too, and qRaport reads an empty list as no condition on the kind.
QList<qint32> TypyPrzecen(const TPSRapPrzec &p)
{
    if (p.SprzedazWInnejCenie && p.ZmianaCeny && p.PrzecenaPZ)
        return {};
    QList<qint32> t;
    if (p.SprzedazWInnejCenie)
        t << 1;
    if (p.ZmianaCeny)
        t << 3;
    if (p.PrzecenaPZ)
        t << 2;
    return t;
}

TdmRapPrzec::TdmRapPrzec(const QSqlDatabase &db) : m_db(db) {}

namespace {

// A goods filter: "%" any value that is not empty, else the value itself.
QString filtr(const char *kolumna, const char *parametr)
{
    // The cast to text lets one statement serve both a number and the "%" mark, so callers pass
    // ids as strings. Goods whose column is null drop out even under "%".
    return QStringLiteral(" and (case when %2 = '%' then %1 is not null else %1::text = %2 end)")
        .arg(QString::fromLatin1(kolumna), QString::fromLatin1(parametr));
}

} // namespace

std::unique_ptr<db::SqlQuery> TdmRapPrzec::qRaport(const TPSRapPrzec &p, const TFiltr &f)
{
    const QList<qint32> typy = TypyPrzecen(p);
    // The first lateral join scales the amounts and turns null prices and rates into 0; the second
    // builds on it. Both values are rounded before the subtraction: 0.5 of an item going from 1.01
    // to 1.04 gives 0.52 - 0.51 = 0.01, not 0.02. VAT is taken out of the gross change: a stored
    // rate of 2300 becomes 23, and 12.30 splits into 2.30 VAT and 10.00 net.
    QString sql = QStringLiteral(
        "select * from (select n.nrdok, n.data, p.poztownazwa, m.nazwaskr as jmiary, x.ilosc, x.cenaold, x.cenanew,"
        "  x.stawkavat, r.roznicawartosci,"
        "  round(r.roznicawartosci / (1 + x.stawkavat / 100) * (x.stawkavat / 100), 2) as roznicavat,"
        "  round(r.roznicawartosci / (1 + x.stawkavat / 100), 2) as roznicawartoscinetto"
        " from pozprzec p join naglprzec n on n.id = p.naglid join poztow t on t.id = p.poztowid"
        " left join vat v on v.id = t.vatid left join miary m on m.id = p.jmsprzid"
        " cross join lateral (select case when t.typpoztow = :tptPaliwo then p.ilosc / 100 else p.ilosc end as ilosc,"
        "   coalesce(p.cenaold, 0) / 100.0 as cenaold, coalesce(p.cenanew, 0) / 100.0 as cenanew,"
        "   coalesce(v.wartosc, 0) / 100.0 as stawkavat) x"
        " cross join lateral (select round(round(x.ilosc * x.cenanew, 2) - round(x.ilosc * x.cenaold, 2), 2)"
        "   as roznicawartosci) r"
        " where n.data between :od and :do")
        + filtr("t.grupaid", ":grupa") + filtr("t.dzialid", ":dzial") + filtr("t.typpoztow", ":typ");
    // The placeholder enters the text only together with its values, so this test must match the
    // one before bindArray.
    if (!typy.isEmpty())
        sql += QStringLiteral(" and n.typdok = any(:typy::int[])");
    // The relative change as a fraction rounded to two places, with 1 as divisor when the old
    // price is 0. From 4.00 to 4.50 it is 0.125, rounded to 0.13, which is above a bound of 12
    // percent but not above 13.
    const QString wzgledna = QStringLiteral(
        "round(abs((x.cenanew - x.cenaold) / case when x.cenaold = 0 then 1 else x.cenaold end), 2)");
    // Rises and cuts count alike, and the sign of the bound is ignored. Both comparisons are
    // strict, so a difference equal to the bound is left out either way.
    if (p.Roznica == 1)
        sql += p.Procent ? QStringLiteral(" and ") + wzgledna + QStringLiteral(" > abs(:wartosc::numeric) / 100")
                         : QStringLiteral(" and abs(x.cenanew - x.cenaold) > abs(:wartosc::numeric)");
    else if (p.Roznica == 2)
        sql += p.Procent ? QStringLiteral(" and ") + wzgledna + QStringLiteral(" < abs(:wartosc::numeric) / 100")
                         : QStringLiteral(" and abs(x.cenanew - x.cenaold) < abs(:wartosc::numeric)");
    sql += QStringLiteral(") q order by q.data, q.poztownazwa");
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    q->bind(QStringLiteral(":tptPaliwo"), qint32(tptPaliwo))
        .bind(QStringLiteral(":od"), p.DataOd)
        .bind(QStringLiteral(":do"), p.DataDo)
        .bind(QStringLiteral(":grupa"), f.GrupaID)
        .bind(QStringLiteral(":dzial"), f.DzialID)
        .bind(QStringLiteral(":typ"), f.TypPozTow);
    if (!typy.isEmpty())
        q->bindArray(QStringLiteral(":typy"), typy);
    if (p.Roznica == 1 || p.Roznica == 2)
        q->bind(QStringLiteral(":wartosc"), p.Wartosc);
    q->run();
    return q;
}

QString TdmRapPrzec::NazwaGrupy(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from grupypoztow where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

QString TdmRapPrzec::NazwaDzialu(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from dzialypoztow where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Takes the groups from stock rows with a quantity other than 0. The left joins keep goods without
// a group as a row with a null id, which PostgreSQL sorts last.
std::unique_ptr<db::SqlQuery> TdmRapPrzec::qGrupyStany()
{
    auto q = std::make_unique<db::SqlQuery>(m_db, QStringLiteral(
        "select distinct g.id, g.nazwa from pozmag b left join poztow t on t.id = b.poztowid"
        " left join grupypoztow g on g.id = t.grupaid where coalesce(b.pozmmid, 0) = 0 and coalesce(b.ilosc, 0) <> 0"
        " order by g.id"));
    q->run();
    return q;
}

// Writes fixed positions that CzytajStanRapPrzec reads back, so a change of order or width must be
// made in both. The zero words hold places the reader passes over.
QString ZapiszStanRapPrzec(const TStanRapPrzec &s)
{
    // Keeps the low 16 bits, padded to four digits: 300 becomes 012C. Values from 0 to 65535
    // survive the round trip.
    const auto slowo = [](qint64 v) { return QStringLiteral("%1").arg(quint16(v & 0xFFFF), 4, 16, QLatin1Char('0')).toUpper(); };
    // High word first; going through quint32 keeps the bits of a negative id. 70000 becomes
    // 00011170.
    const auto dwa = [&slowo](qint32 v) { return slowo(quint32(v) >> 16) + slowo(quint32(v) & 0xFFFF); };
    QString t = slowo(0) + slowo(0) + dwa(s.DzialID) + dwa(s.GrupaID) + slowo(0) + slowo(0) + slowo(0) + slowo(s.PozTow)
                + slowo(0) + slowo(0);
    // The flags fill digits 49 to 80 in this order, which must match the array pola in the reader.
    for (bool b : {s.Paliwo, s.PPN, s.Artykul, s.Usluga, s.StalaCena, s.ZmianaCeny, s.PrzecenaPZ, s.Roznica})
        t += slowo(b ? 1 : 0);
    return t + slowo(s.WyzszaNizsza) + slowo(s.Proc);
}

TStanRapPrzec CzytajStanRapPrzec(const QString &tekst)
{
    // The digits from 'od' (1-based) of 'n' characters; 0 when short or not hex.
    const auto liczba = [&tekst](int od, int n) -> qint64 {
        if (tekst.size() < od - 1 + n)
            return 0;
        bool ok = false;
        const qint64 v = tekst.mid(od - 1, n).toLongLong(&ok, 16);
        return ok ? v : 0;
    };
    TStanRapPrzec s;
    // Eight digits can exceed the signed range, so the cast through quint32 restores a negative
    // id: FFFFFFFF gives -1.
    s.DzialID = qint32(quint32(liczba(9, 8)));
    s.GrupaID = qint32(quint32(liczba(17, 8)));
    s.PozTow = int(liczba(37, 4));
    bool *pola[] = {&s.Paliwo, &s.PPN, &s.Artykul, &s.Usluga, &s.StalaCena, &s.ZmianaCeny, &s.PrzecenaPZ, &s.Roznica};
    // Each flag is one word, so i = 5 reads digits 69 to 72 into ZmianaCeny. Any value other than
    // 0 counts as true.
    for (int i = 0; i < 8; ++i)
        *pola[i] = liczba(49 + 4 * i, 4) != 0;
    s.WyzszaNizsza = int(liczba(81, 4));
    s.Proc = int(liczba(85, 4));
    return s;
}

namespace {

QString kwotaRP(Currency v, const char *maska = ",0.00")
{
    return numtext::formatCurrency(v, QString::fromLatin1(maska));
}

bool naWierszuRP(const std::unique_ptr<db::SqlQuery> &q)
{
    return q && q->raw().isValid();
}

class TRapPrzecSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // Copies the record, so the caller's need not outlive the call. The pointer carries no type
    // and must point to a TPSRapPrzec.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPSRapPrzec *>(record);
        return true;
    }

    void Open() override
    {
        m_dm = std::make_unique<TdmRapPrzec>(cash::SesjaLubGlowna(m_p.Sesja));
        if (m_p.Zakres == 1) {
            m_grupy = m_dm->qGrupyStany();
            // Stands on the first group now, because SkipBlock reads the current group without
            // moving the cursor.
            m_grupy->next();
        }
        // A working copy: SkipBlock clears its bits, while m_p.ID stays whole for the next Open.
        m_typy = m_p.ID;
        m_lp = 1;
        m_suma = m_sumaVat = m_sumaNetto = Currency();
    }

    void Close() override
    {
        m_grupy.reset();
        m_raport.reset();
        m_dm.reset();
    }

    // Acts on block 2 only: runs the query for the current group or kind and stands on its first
    // row. True means that there are no rows to print.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (token.Number() != 2)
            return false;
        m_raport.reset();
        TdmRapPrzec::TFiltr f;
        switch (m_p.Zakres) {
        // Without a current group the filter is an empty text rather than the default "%", so the
        // query is not widened to all goods.
        case 1: f.GrupaID = naWierszuRP(m_grupy) ? m_grupy->text(QStringLiteral("id")) : QString(); break;
        case 3: f.DzialID = QString::number(m_p.ID); break;
        case 4: f.GrupaID = QString::number(m_p.ID); break;
        case 5: {
            m_rodzaj = 0;
            // Takes one kind per pass, in the order 1, 4, 2, 8, and clears its bit. An ID of 7
            // gives passes for 1, 4 and 2, after which m_typy is 0 and block 1 ends.
            for (qint32 bit : {1, 4, 2, 8})
                if (m_typy & bit) {
                    m_rodzaj = bit;
                    m_typy &= ~bit;
                    break;
                }
            f.TypPozTow = QString::number(m_rodzaj);
            break;
        }
        default: break;
        }
        m_raport = m_dm->qRaport(m_p, f);
        return !m_raport->next();
    }

    // True ends the block. Block 1 moves to the next group or checks for kinds left; block 2 adds
    // the current row before moving on, so the last row is in the sums too.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        switch (token.Number()) {
        case 1:
            if (m_p.Zakres == 1)
                return !m_grupy || !m_grupy->next();
            if (m_p.Zakres == 5)
                return m_typy == 0;
            return true;
        case 2:
            if (!naWierszuRP(m_raport))
                return true;
            ++m_lp;
            m_suma += m_raport->currency(QStringLiteral("roznicawartosci"));
            m_sumaVat += m_raport->currency(QStringLiteral("roznicavat"));
            m_sumaNetto += m_raport->currency(QStringLiteral("roznicawartoscinetto"));
            return !m_raport->next();
        default: return true;
        }
    }

    // Row fields come out blank when the query is not on a row; the sums live in members, so they
    // still print after the last row.
    void GetField(TFieldToken &token) override
    {
        const cash::TTekstyWydrukow &t = cash::TekstyWydrukow();
        const bool w = naWierszuRP(m_raport);
        const QString data = QStringLiteral("dd.MM.yyyy");
        switch (token.Number()) {
        case 11: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13:
            token.SetString((t.MiastoWystawienia ? t.MiastoWystawienia() : QString()) + QStringLiteral(", ")
                            + (m_p.Zegar ? *m_p.Zegar : systemClock()).now().toString(data));
            break;
        case 20: token.SetString(m_p.DataOd.toString(data)); break;
        case 30: token.SetString(zakres()); break;
        case 40: token.SetString(m_p.DataDo.toString(data)); break;
        case 50:
            if (m_p.Roznica == 1 || m_p.Roznica == 2)
                token.SetString((m_p.Roznica == 1 ? QStringLiteral("Tylko przeceny wyższe niż ") : QStringLiteral("Tylko przeceny niższe niż "))
                                + kwotaRP(m_p.Wartosc) + (m_p.Procent ? QStringLiteral(" %") : QStringLiteral(" zł")));
            break;
        case 60: {
            QString s;
            if (m_p.SprzedazWInnejCenie)
                s += QStringLiteral("Sprzedaż w innej cenie ");
            if (m_p.ZmianaCeny)
                s += QStringLiteral("Zmiana ceny ");
            if (m_p.PrzecenaPZ)
                s += QStringLiteral("Przecena PZ ");
            token.SetString(s);
            break;
        }
        case 99: {
            const TRecUzytkownikDesc u = UzytkownikDesc();
            token.SetString(u.Imie + QLatin1Char(' ') + u.Nazwisko);
            break;
        }
        case 100: token.SetString(QString::number(m_lp)); break;
        case 110: token.SetString(w ? m_raport->text(QStringLiteral("nrdok")) : QString()); break;
        case 120: token.SetString(w ? FormatDateTimeMask(m_raport->dateTime(QStringLiteral("data")), QStringLiteral("c")) : QString()); break;
        case 130: token.SetString(w ? m_raport->text(QStringLiteral("poztownazwa")) : QString()); break;
        case 140: token.SetString(w ? m_raport->text(QStringLiteral("jmiary")) : QString()); break;
        case 150: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("ilosc")), ",0.000") : QString()); break;
        case 160: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("cenaold"))) : QString()); break;
        case 170: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("cenanew"))) : QString()); break;
        case 180: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("roznicawartosci"))) : QString()); break;
        case 190: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("roznicavat"))) : QString()); break;
        case 200: token.SetString(w ? kwotaRP(m_raport->currency(QStringLiteral("roznicawartoscinetto"))) : QString()); break;
        case 580: token.SetString(kwotaRP(m_suma)); break;
        case 590: token.SetString(kwotaRP(m_sumaVat)); break;
        case 600: token.SetString(kwotaRP(m_sumaNetto)); break;
        default: break;
        }
    }

private:
    // Looks names up through m_dm, so it works only between Open and Close. ID 0 gets its fixed
    // text without a query, and the kinds scope gives an empty text.
    QString zakres()
    {
        switch (m_p.Zakres) {
        case 0: return QStringLiteral("Wszystkie pozycje towarowe wg nazwy");
        case 1: return QStringLiteral("Wszystkie pozycje towarowe wg grup ajenta");
        case 3: return m_p.ID == 0 ? QStringLiteral("Nieznany dzial") : QStringLiteral("Dzial ajenta : ") + m_dm->NazwaDzialu(m_p.ID);
        case 4: return m_p.ID == 0 ? QStringLiteral("Nieznana grupa") : QStringLiteral("Grupa ajenta : ") + m_dm->NazwaGrupy(m_p.ID);
        default: return {};
        }
    }

    TPSRapPrzec m_p;
    std::unique_ptr<TdmRapPrzec> m_dm;
    std::unique_ptr<db::SqlQuery> m_grupy;
    std::unique_ptr<db::SqlQuery> m_raport;
    qint32 m_typy = 0;
    qint32 m_rodzaj = 0;
    int m_lp = 1;
    Currency m_suma, m_sumaVat, m_sumaNetto;
};

// Creates the source first because the tokens take it. All three objects are handed out through
// the references, and nothing here keeps or deletes them.
quint16 RapPrzecTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    s = new TRapPrzecSource(id, c.Printer);
    const QString prefix = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RapPrzec.IMA"), prefix));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RapPrzec.TOK"), prefix));
    return 0;
}

QString tekstRaportuPrzecen(const char *klucz, const QString &def)
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QStringLiteral("cRaportPrzecen"), QString::fromLatin1(klucz), def) : def;
}

} // namespace

void DodajWzorzecRapPrzec(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukRapPrzec, RapPrzecTemp);
}

statements::TOpisModuluZestawienia TModRapPrzecen::OpisRapPrzecen()
{
    statements::TOpisModuluZestawienia o;
    o.Rodzaj = 0; // no rights section of its own
    o.TytulWydruku = QStringLiteral("RapPrzecen");
    o.TytulWydrukuPodgladu = QStringLiteral("RapPrzecen");
    o.TytulPodgladu = QStringLiteral("Podgląd wydruku");
    o.PytaniaZKluczy = false;
    return o;
}

TModRapPrzecen::TModRapPrzecen(TFabrykaUI fabrykaUI) : TModZestawienia(OpisRapPrzecen(), std::move(fabrykaUI)) {}

// The flag is set before printing starts because WlasnyKodWyniku picks its message by it. The
// frame gets the address of the parameter, which lives only until this call returns.
void TModRapPrzecen::DrukujNaEkran(TPSRapPrzec p)
{
    m_naDrukarke = false;
    NaEkran(&p);
}

void TModRapPrzecen::Drukuj(TPSRapPrzec p)
{
    m_naDrukarke = true;
    NaDrukarke(&p);
}

quint16 TModRapPrzecen::IdSzablonu(const void *) const
{
    return WydrukRapPrzec;
}

// Returns true with or without a message, so the result does not tell whether a box was shown.
bool TModRapPrzecen::WlasnyKodWyniku(int wynik)
{
    if (!TemplatePrinter())
        return true;
    const QString tekst = m_naDrukarke
                              ? tekstRaportuPrzecen("cRaportPrzecenBladWydrukuNaDrukarke", QStringLiteral("Błąd wydruku na drukarkę nr"))
                              : tekstRaportuPrzecen("cRaportPrzecenBladWydrukuNaEkran", QStringLiteral("Błąd wydruku na ekran nr"));
    prompt().message(Window(), Prompt::Information, QString(), tekst + QLatin1Char(' ') + QString::number(wynik), Prompt::Ok);
    return true;
}

} // namespace vask::reports
