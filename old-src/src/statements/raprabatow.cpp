/*
 * Lists the discounted sale lines of a period with the amount and percent of each discount, and
 * prints them with totals. ZbierzOpcjeRapRabatow turns the choices of the screen into filter
 * values and heading texts, TdmRapRabatow makes and runs the SQL from them, and
 * TPrnSourceRapRabatow feeds the rows to the print engine. The query already runs in SetParams,
 * and Open merely clears the totals, so a new pass over the rows needs a new SetParams.
 * NextBlockRecord adds the current row to the totals before it moves on.
 */
#include "statements/raprabatow.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "statements/matsprz.h"
#include "statements/modzestawienia.h"

#include <QDate>

#include <mutex>

namespace vask::statements {

namespace {

// A static handed out by reference, so that UstawSesjeRapRabatow can replace the connection it
// holds.
QSqlDatabase &sesjaZastepczaRapRabatow()
{
    static QSqlDatabase db;
    return db;
}

QSqlDatabase sesjaRapRabatow()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepczaRapRabatow();
}

// The token object takes the source, so the source must exist first. All three objects are passed
// out by raw pointer.
quint16 szablonRapRabatow(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    s = new TPrnSourceRapRabatow(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RapRabatow.IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RapRabatow.TOK"), prefiks));
    return 0;
}

QString kwota(const Currency &c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

// X brings the stored hundredths to units, Y adds the amount and percent, and the outer select can
// then filter on those two by name. RabatWartosc is a percent when RabatProc is 1 and an amount
// per unit when it is 0. Take 3 pieces at 10.00 cut to 8.00: with 1 and a value of 20 the amount
// is (10 - 8) * 3 = 6.00; with 0 and a value of 2 it is 2 * 3 = 6.00 and the percent 100 - 8 * 100
// / 10 = 20.
QString TdmRapRabatow::Tekst(const TPSRapRabatow &o)
{
    // The discounted lines: receipts under the transaction's number, the
    // other documents under their own.
    QString s = QStringLiteral(
        "select * from (select X.*,"
        " round(case X.RabatProc when 1 then (X.CenaJednPrzedRabatem - X.CenaJed) * X.IloscSprz"
        " when 0 then X.RabatWartosc * X.IloscSprz end, 2) as Kwota_rabatu,"
        // a zero price before the discount has no percent
        " round(case X.RabatProc when 1 then X.RabatWartosc"
        " when 0 then coalesce(100 - X.CenaJed * 100 / nullif(X.CenaJednPrzedRabatem, 0), 0) end, 2) as Procent_rabatu"
        " from (select ptrs.TypDok, ptrs.UzytkownikID, ptrs.Data,"
        " case when ptrs.TypDok in (12, 31) then ptrs.Numer::text else N.NrDok end as NumerDok,"
        " P.PozTowID, P.Ilosc, coalesce(P.CenaJed, 0) / 100.0 as CenaJed,"
        " coalesce(P.CenaJednPrzedRabatem, 0) / 100.0 as CenaJednPrzedRabatem,"
        " case when PT.TypPozTow = 1 then P.Ilosc / 100.0 else P.Ilosc end as IloscSprz,"
        " coalesce(P.Kwota, 0) / 100.0 as Kwota,"
        " round(coalesce(P.CenaJednPrzedRabatem, 0) / 100.0"
        " * case when PT.TypPozTow = 1 then P.Ilosc / 100.0 else P.Ilosc end, 2) as KwotaPrzedRabatem,"
        " PT.Nazwa, PT.TypPozTow, concat(U.Nazwisko, ' ', U.Imie) as Uzytkownik,"
        " P.RabatWartosc / 100.0 as RabatWartosc, P.RabatProc, coalesce(P.CenaBazowa, 0) as CenaBazowa,"
        " coalesce(P.KompletID, 0) as KompletID, coalesce(P.RabatReczny, 0) as RabatReczny"
        " from PozDokRozch P join PozTow PT on PT.ID = P.PozTowID join PozTrSprz ptrs on ptrs.ID = P.PozTransakcID"
        " left join Uzytkownik U on U.ID = ptrs.UzytkownikID left join NaglDokRozch N on N.ID = P.NaglDokRozchID"
        " where P.RabatWartosc > 0 and ptrs.Data >= :DataOd and ptrs.Data < :DataDo");
    if (o.UserID > 0)
        s += QStringLiteral(" and ptrs.UzytkownikID = :uzytkownikID");
    s += QStringLiteral(" and ptrs.TypDok = any(:TypDok::int[])");
    // Options 0 and 1 also demand that there is no base price, so a line with one is found under
    // option 2 alone. -1 adds no condition.
    if (o.RabatProc == 0 || o.RabatProc == 1)
        s += QStringLiteral(" and P.RabatProc = :RabatProc and coalesce(P.CenaBazowa, 0) = 0");
    if (o.RabatProc == 2)
        s += QStringLiteral(" and P.CenaBazowa > 0");
    if (o.RabatReczny != -1)
        s += QStringLiteral(" and coalesce(P.RabatReczny, 0) = :RabatReczny");
    // The list holds either set components or the other lines, never both at once.
    s += o.PozJestElemKompletu ? QStringLiteral(" and P.KompletID > 0")
                               : QStringLiteral(" and coalesce(P.KompletID, 0) = 0");
    s += QStringLiteral(") X) Y where 1 = 1");
    // These two columns are computed in Y, so the range can only be tested out here. Both ends are
    // included.
    if (o.szukajODDO == 1)
        s += QStringLiteral(" and Procent_rabatu between :Procent_rabatuOd and :Procent_rabatuDo");
    if (o.szukajODDO == 2)
        s += QStringLiteral(" and Kwota_rabatu between :Kwota_rabatuOd and :Kwota_rabatuDo");
    return s + QStringLiteral(" order by Data, NumerDok");
}

// Each condition below repeats one in Tekst; change them together, or a placeholder stays without
// a value or a value without a placeholder.
std::unique_ptr<db::SqlQuery> TdmRapRabatow::Otworz(const TPSRapRabatow &o) const
{
    auto q = std::make_unique<db::SqlQuery>(m_db, Tekst(o));
    // The SQL takes dates below the end, so the chosen last moment passes through KoniecOkresu.
    q->bind(QStringLiteral(":DataOd"), o.dOD).bind(QStringLiteral(":DataDo"), KoniecOkresu(o.dDO));
    q->bindArray(QStringLiteral(":TypDok"), o.TypDok);
    if (o.UserID > 0)
        q->bind(QStringLiteral(":uzytkownikID"), o.UserID);
    if (o.RabatProc == 0 || o.RabatProc == 1)
        q->bind(QStringLiteral(":RabatProc"), o.RabatProc);
    if (o.RabatReczny != -1)
        q->bind(QStringLiteral(":RabatReczny"), o.RabatReczny);
    // The same pair of bounds serves as percents or as amounts, depending on szukajODDO.
    if (o.szukajODDO == 1)
        q->bind(QStringLiteral(":Procent_rabatuOd"), o.RabatProcOD).bind(QStringLiteral(":Procent_rabatuDo"), o.RabatProcDO);
    if (o.szukajODDO == 2)
        q->bind(QStringLiteral(":Kwota_rabatuOd"), o.RabatProcOD).bind(QStringLiteral(":Kwota_rabatuDo"), o.RabatProcDO);
    q->run();
    return q;
}

TPSRapRabatow ZbierzOpcjeRapRabatow(const TWyboryRapRabatow &w)
{
    TPSRapRabatow o;
    o.dOD = w.Od;
    o.dDO = w.Do;
    o.UserID = w.UserID;
    o.kasjer = w.UserID > 0 ? w.UserNazwa : QStringLiteral("Wszyscy");
    // The leading 0 keeps the list from being empty; with no kind chosen the query looks for type
    // 0 alone.
    o.TypDok = {0};
    const auto dok = [&](bool jest, std::initializer_list<qint32> typy, const char *skrot) {
        if (!jest)
            return;
        for (qint32 t : typy)
            o.TypDok.append(t);
        o.dokumenty += QString::fromLatin1(skrot);
    };
    dok(w.FVPoj, {1}, "FV,");
    dok(w.RW, {4}, "RW,");
    dok(w.WZ, {3}, "WZ,");
    // Receipts stay last because their label has no comma. "FV,WZ," ends up as "FV,WZ." below,
    // while "FV,PA" is left as it is.
    dok(w.Paragony, {12, 31}, "PA");
    if (o.dokumenty.endsWith(QLatin1Char(',')))
        o.dokumenty.back() = QLatin1Char('.');
    // The positions on the screen differ from the filter values: 1 becomes 1, 2 becomes 0 and 3
    // becomes 2. This switch assigns opis, so it must run before the parts that append to it.
    switch (w.Typ) {
    case 1: o.RabatProc = 1; o.opis = QStringLiteral("Procentowe"); break;
    case 2: o.RabatProc = 0; o.opis = QStringLiteral("Wartościowe"); break;
    case 3: o.RabatProc = 2; o.opis = QStringLiteral("Od ceny bazowej"); break;
    default: o.RabatProc = -1; o.opis = QStringLiteral("Wszystkie"); break;
    }
    // Shifted by one against the screen: 1 gives 0, 2 gives 1, and anything else gives -1, which
    // means no filter.
    switch (w.Nadany) {
    case 1: o.RabatReczny = 0; o.opis += QStringLiteral(", Automat"); break;
    case 2: o.RabatReczny = 1; o.opis += QStringLiteral(", Ręczny"); break;
    default: o.RabatReczny = -1; break;
    }
    o.PozJestElemKompletu = w.PozJestElemKompletu;
    if (w.PozJestElemKompletu)
        o.opis += QStringLiteral(" (Tylko pozycje wchodzące w skład kompletu)");
    // Taken over unchanged, so a value other than 1 or 2 means no range, and the heading shows a
    // dash.
    o.szukajODDO = w.Zakres;
    o.RabatProcOD = w.ZakresOd;
    o.RabatProcDO = w.ZakresDo;
    const QString od = numtext::formatCurrency(w.ZakresOd, QStringLiteral("0.00"));
    const QString do_ = numtext::formatCurrency(w.ZakresDo, QStringLiteral("0.00"));
    switch (w.Zakres) {
    case 1: o.zZakresuODDO = QStringLiteral("Procent od %1 % do %2 % ").arg(od, do_); break;
    case 2: o.zZakresuODDO = QStringLiteral("Kwota rabatu od %1 zł do %2 zł ").arg(od, do_); break;
    default: o.zZakresuODDO = QStringLiteral(" - "); break;
    }
    return o;
}

int RapRabatowNaEkran(TPSRapRabatow &o, const std::function<void(const QString &plik)> &podglad)
{
    // The options travel as an untyped pointer next to the template id. SetParams casts its record
    // to TPSRapRabatow, so the id and the struct must stay paired.
    return WydrukDoPodgladu(WydrukRapRabatow, &o, podglad);
}

int RapRabatowNaDrukarke(TPSRapRabatow &o)
{
    return WydrukNaDrukarkeRaportow(WydrukRapRabatow, &o, QStringLiteral("RapRabatow"));
}

// A base price outranks the kind of discount, and a set component gets a K after the letter. Base
// price 5, kind 1 and set 7 give "B K"; without base price and set the same line gives "P". Only
// the sign of the base price matters, which the query passes on without dividing by 100.
QString LiteraRabatu(const Currency &cenaBazowa, qint32 rabatProc, qint32 kompletID)
{
    // The filter of base-price discounts takes every base price above 0.
    QString s = cenaBazowa > Currency() ? QStringLiteral("B") : rabatProc == 1 ? QStringLiteral("P") : QStringLiteral("W");
    if (kompletID > 0)
        s += QStringLiteral(" K");
    return s.trimmed();
}

void UstawSesjeRapRabatow(const QSqlDatabase &db)
{
    // Has an effect on printouts only while there is no main session.
    sesjaZastepczaRapRabatow() = db;
}

void RegisterRapRabatowPrint()
{
    static std::once_flag once;
    // Later calls do nothing once the registration has succeeded.
    std::call_once(once, [] { RegisterPrintTemp(WydrukRapRabatow, szablonRapRabatow); });
}

TPrnSourceRapRabatow::~TPrnSourceRapRabatow() = default;

bool TPrnSourceRapRabatow::SetParams(void *record)
{
    // A null record runs no query and leaves the previous state alone.
    if (!record)
        return false;
    m_o = *static_cast<const TPSRapRabatow *>(record);
    m_dm = std::make_unique<TdmRapRabatow>(sesjaRapRabatow());
    m_q = m_dm->Otworz(m_o);
    // The first row is loaded here because SkipBlock needs to know whether there is one.
    m_jest = m_q->next();
    return true;
}

void TPrnSourceRapRabatow::Open()
{
    // The row already loaded is not counted yet; NextBlockRecord adds it when leaving it.
    m_przedRabatem = m_kwota = m_rabat = Currency();
}

void TPrnSourceRapRabatow::Close()
{
    m_q.reset();
    m_dm.reset();
}

bool TPrnSourceRapRabatow::SkipBlock(const TBlockToken &token)
{
    // Block 101 is left out in every case, block 100 only when the query found nothing.
    if (IsBlock(token, 101))
        return true;
    return IsBlock(token, 100) && !m_jest;
}

bool TPrnSourceRapRabatow::NextBlockRecord(const TBlockToken &token)
{
    if (!IsBlock(token, 100) || !m_jest)
        return true;
    // Added before next, or the last row would be missing from the totals. Discounts of 6.00 and
    // 1.50 give 6.00 after the first call, which returns false, and 7.50 after the second, which
    // returns true.
    m_przedRabatem += m_q->currency(QStringLiteral("KwotaPrzedRabatem"));
    m_kwota += m_q->currency(QStringLiteral("Kwota"));
    m_rabat += m_q->currency(QStringLiteral("Kwota_rabatu"));
    m_jest = m_q->next();
    return !m_jest;
}

QString TPrnSourceRapRabatow::TekstPola(int nr) const
{
    // Headings and totals are answered before the row is checked, since the totals are complete
    // only when no row is left.
    switch (nr) {
    case 1: return m_o.dOD.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 2: return m_o.dDO.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 11: return contractors::DaneAjenta(0);
    case 13:
        return contractors::MiastoWystawienia() + QLatin1Char(' ')
            + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    case 31: return QStringLiteral("Dokumenty: ") + m_o.dokumenty;
    case 32: return QStringLiteral("Typy rabatów: ") + m_o.opis;
    case 33: return QStringLiteral("Zakres: ") + m_o.zZakresuODDO;
    case 34: return QStringLiteral("Użytkownik: ") + m_o.kasjer;
    case 120: return kwota(m_przedRabatem);
    case 121: return kwota(m_kwota);
    case 122: return kwota(m_rabat);
    case 140: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    default: break;
    }
    // From here on the fields need a current row; without one they print a single space.
    if (!m_jest || !m_q)
        return QStringLiteral(" ");
    const db::SqlQuery &q = *m_q;
    const auto c = [&](const char *k) { return q.currency(QString::fromLatin1(k)); };
    switch (nr) {
    case 50:
        return LiteraRabatu(c("CenaBazowa"), qint32(q.integer(QStringLiteral("RabatProc"))),
                            qint32(q.integer(QStringLiteral("KompletID"))));
    // The letters match the choices "Ręczny" and "Automat" of the filter; a null flag arrives as 0
    // from the query and counts as automatic.
    case 51: return q.integer(QStringLiteral("RabatReczny")) == 1 ? QStringLiteral("R") : QStringLiteral("A");
    case 98: return sales::SkrotTypuDokumentu(quint16(q.integer(QStringLiteral("TypDok"))));
    case 99: return q.text(QStringLiteral("NumerDok"));
    case 101: return q.text(QStringLiteral("Nazwa"));
    case 102: return kwota(c("Kwota"));
    case 103: return kwota(c("IloscSprz"));
    case 105: return kwota(c("Procent_rabatu"));
    case 106: return kwota(c("Kwota_rabatu"));
    case 107: return q.text(QStringLiteral("Uzytkownik"));
    case 108: return kwota(c("KwotaPrzedRabatem"));
    case 109: return q.dateTime(QStringLiteral("data")).toString(QStringLiteral("dd.MM.yyyy"));
    default: return QStringLiteral(" ");
    }
}

void TPrnSourceRapRabatow::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
