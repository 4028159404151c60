/*
 * Builds the printable form of one stored cash report. Wypelnij reads the header first, then the
 * lines for the header's till and period, sums the two amount columns and hands layout, rows and
 * variables to the report engine. That order matters, because the line query is bound to values
 * from the header and the variables carry the sums. ShowReport and PrintReport both refill
 * everything before they show or print, so the object keeps only the last report asked for. The
 * free functions that turn type numbers, tax ids and bank accounts into text are registered by
 * name, so the layout can call them while it renders.
 */
#include "cash/rapkasowy.h"

#include "tills/ekasa.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "print/report/reportlayout.h"
#include "print/report/reportvalue.h"
#include "print/reportfiles.h"

#include <stdexcept>

namespace vask::cash {

namespace {

const QString kLayout = QStringLiteral("RapKasowy");

// Day zero of the OLE date count. It gives a header that was not found two valid dates to bind to
// the line query and to format.
QDateTime zerowaData()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Used for the sums and balances, which reach the layout as ready text. The amounts in the lines
// stay Currency values.
QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

QString GetTypDokSkr(qint32 typDok)
{
    // Types 12 and 31 share one text. The payment query already turns 31 into 12, but the layout
    // may call this with a number from elsewhere.
    switch (typDok) {
    case 1: return QStringLiteral("FV");
    case 10: return QStringLiteral("FK");
    case 3: return QStringLiteral("WZ");
    case 29: return QStringLiteral("WK");
    case 4: return QStringLiteral("RW");
    case 30: return QStringLiteral("RWK");
    case 5: return QStringLiteral("PZ");
    case 22: return QStringLiteral("PZK");
    case 12:
    case 31: return QStringLiteral("PARAGON");
    case 18: return QStringLiteral("RN");
    case 19: return QStringLiteral("PN");
    case 38: return QStringLiteral("NO");
    case 39: return QStringLiteral("NOK");
    case 17: return QStringLiteral("ZWROT PARAGONU");
    case 65: return QStringLiteral("FV ANUL");
    case 70: return QStringLiteral("KOREKTA KWS do PZK");
    case 8: return QStringLiteral("KW");
    case 9: return QStringLiteral("KP");
    default: return QStringLiteral("**");
    }
}

std::pair<QString, QString> FormatBankKonto(const QString &bankKonto)
{
    // Walks back from the end while it meets digits and spaces, so i stops just after the last
    // other character. "Bank ABC 12 3456" splits into "Bank ABC" and "12 3456"; "PL12 3456" splits
    // into "PL" and "12 3456". A text with no digits at the end gives an empty account.
    qsizetype i = bankKonto.size();
    while (i > 0 && (bankKonto[i - 1].isDigit() || bankKonto[i - 1] == QLatin1Char(' ')))
        --i;
    return {bankKonto.left(i).trimmed(), bankKonto.mid(i).trimmed()};
}

QString NipAjenta(const QString &nip)
{
    // The test runs on an upper-case copy, and the value itself comes back with its letters
    // unchanged: "nip 123" stays as it is, "123" becomes "NIP: 123".
    if (nip.toUpper().contains(QLatin1String("NIP")))
        return nip;
    return QStringLiteral("NIP: ") + nip;
}

QStringList BlokOperatora(const QString &nazwa, const QString &adres, const QString &nip, const QString &telefon,
                          const QString &bankKonto)
{
    QStringList out;
    if (!nazwa.isEmpty())
        out << nazwa;
    if (!adres.isEmpty())
        out << adres;
    out << NipAjenta(nip);
    if (!telefon.isEmpty())
        out << telefon;
    // A non-empty account adds two entries even when one half is empty: "12 3456" gives an empty
    // bank line and then the number, so the account keeps its place on the second line.
    if (!bankKonto.isEmpty()) {
        const auto [bank, konto] = FormatBankKonto(bankKonto);
        out << bank << konto;
    }
    return out;
}

void RegisterRapKasowyFunctions()
{
    using report::registerReportFunction;
    // The layout may pass the type as a Currency, whose raw value counts ten-thousandths: type 12
    // arrives as 120000 and is divided back to 12. A missing argument reads as 0 and yields "**".
    registerReportFunction(QStringLiteral("GetTypDokSkr"), [](const QVariantList &args) -> QVariant {
        const QVariant v = args.value(0);
        const qint64 typ = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().raw() / 10000 : v.toLongLong();
        return GetTypDokSkr(qint32(typ));
    });
    // A report function returns a single value, so the two parts are joined with a line break and
    // the layout prints them as two lines.
    registerReportFunction(QStringLiteral("FormatBankKonto"), [](const QVariantList &args) -> QVariant {
        const auto [bank, konto] = FormatBankKonto(args.value(0).toString());
        return bank + QLatin1Char('\n') + konto;
    });
    registerReportFunction(QStringLiteral("NipAjenta"), [](const QVariantList &args) -> QVariant {
        return NipAjenta(args.value(0).toString());
    });
    registerReportFunction(QStringLiteral("BlokOperatora"), [](const QVariantList &args) -> QVariant {
        return BlokOperatora(args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
                             args.value(3).toString(), args.value(4).toString())
            .join(QLatin1Char('\n'));
    });
}

QStringList RapKasowyPola()
{
    // The order is a contract with czytajWiersze, which appends its values in the same sequence,
    // and with Wypelnij, which sums columns 9 (KWOTAKP) and 10 (KWOTAKW) by position. A new field
    // must be added in step in all of these places.
    return {QStringLiteral("TYPDOK"),       QStringLiteral("NRDOK"),        QStringLiteral("DATA"),
            QStringLiteral("RODZAJTRANSAKCJI"), QStringLiteral("KONTRAHNAZWA"), QStringLiteral("KONTRAHNIP"),
            QStringLiteral("OPISPOZYCJI"),  QStringLiteral("CUSTOMERCODE"), QStringLiteral("ACCOUNTCODE"),
            QStringLiteral("KWOTAKP"),      QStringLiteral("KWOTAKW")};
}

TRapKasowy::TRapKasowy(const QSqlDatabase &session, TRapKasowySrodowisko env)
    : m_db(SesjaLubGlowna(session)), m_env(std::move(env))
{
    RegisterRapKasowyFunctions();
}

// The opening balance is the closing cash of the same till's report whose end equals this one's
// start. If that report closed with 500.00 and this one with 720.00, the header shows 500.00 and
// 720.00. When several reports end at that moment, the highest id is taken. A missing user does
// not drop the row; the name then reads as a single blank.
TRapKasowyNaglowek TRapKasowy::czytajNaglowek(qint32 rapId) const
{
    // Without the report that ended where this one starts there is no row.
    db::SqlQuery q(m_db, QStringLiteral(
        "select r.nrdok, r.dataod, r.datado, r.kasaid, k.nazwa, k.konto,"
        "       coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, ''), p.gotowka, r.gotowka"
        "  from naglrapkas r"
        "  join naglrapkas p on p.kasaid = r.kasaid and p.datado = r.dataod"
        "  join kasa k on k.id = r.kasaid"
        "  left join uzytkownik u on u.id = r.uzytkownikid"
        " where r.naglrapkasid = :id"
        " order by p.naglrapkasid desc limit 1"));
    q.bind(QStringLiteral(":id"), rapId);
    q.run();
    TRapKasowyNaglowek n;
    n.DataOd = n.DataDo = zerowaData();
    // No row is not an error here: the caller gets till 0, empty texts, zero balances and the zero
    // dates, and Wypelnij carries on with them.
    if (!q.next())
        return n;
    n.NrDok = q.text(0);
    n.DataOd = q.dateTime(1);
    n.DataDo = q.dateTime(2);
    n.KasaId = qint32(q.integer(3));
    n.Nazwa = q.text(4);
    n.Konto = q.text(5);
    n.UzytkownikImieNazwisko = q.text(6);
    n.StanPoczatkowy = q.currency(7);
    n.StanKoncowy = q.currency(8);
    return n;
}

// Documents of type 9 fill the KP column and type 8 the KW column, with 12345 hundredths becoming
// 123.45. Those with the lowest standok bit set or of transaction kind 'Z' are left out; a null
// kind is kept. Payments are split by sign: 50 goes to KP, -20 to KW as 20. Both ends of the
// period are included. The customer code is the journal's short name, else the first external
// code, else the second.
QList<QVariantList> TRapKasowy::czytajWiersze(const TRapKasowyNaglowek &n) const
{
    // Cash-document positions (hundredths) and cash payments of documents
    // (złoty). Each takes its contractor's payer where the payer has the
    // value, and the first credit line of its journal entry (lowest id), so
    // a document is listed once however many lines the journal holds.
    db::SqlQuery q(m_db, QStringLiteral(
        "with ruch as ("
        "  select 0 as zrodlo, p.id as poz, n.id as dokid, n.typdok, n.nrdok, n.data,"
        "         coalesce(n.rodzajtransakcji, '') as rodzaj, n.kontrahid, coalesce(p.nazwa, '') as opis,"
        "         case when n.typdok = 9 then coalesce(p.kwota, 0)::numeric / 100 else 0 end as kp,"
        "         case when n.typdok = 8 then coalesce(p.kwota, 0)::numeric / 100 else 0 end as kw"
        "    from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id"
        "   where n.kasaid = :kasa and n.data between :od and :do and (coalesce(n.standok, 0) & 1) = 0"
        "     and coalesce(n.rodzajtransakcji, '1') <> 'Z'"
        "  union all"
        "  select 1, 0, f.id, case when f.typdok = 31 then 12 else f.typdok end, f.nrdok, f.data, '', f.kontrahid, '',"
        "         case when f.kwota > 0 then f.kwota else 0 end, case when f.kwota < 0 then -f.kwota else 0 end"
        "    from fpl f"
        "   where f.kasaid = :kasa and f.typ = 1 and f.data between :od and :do"
        "     and octet_length(coalesce(f.nrdok, '')) > 0"
        "     and f.dotyczytypdok is not null and f.dotyczytypdok <> 12"
        "     and not (f.typdok in (1, 10) and f.dotyczytypdok = 3 and (coalesce(f.standokumentu, 0) & 16777216) <> 0)"
        "     and not (f.typdok in (3, 29) and (coalesce(f.standokumentu, 0) & 16777216) = 0)"
        ")"
        " select r.typdok, r.nrdok, r.data, r.rodzaj,"
        "        coalesce(nullif(pl.nazwa, ''), k.nazwa, ''),"
        "        coalesce(nullif(pl.nip, ''), k.nip, ''),"
        "        r.opis,"
        "        coalesce(nullif(j.shortname, ''),"
        "                 nullif(coalesce(nullif(pl.externalcode1, ''), k.externalcode1), ''),"
        "                 nullif(coalesce(nullif(pl.externalcode2, ''), k.externalcode2), ''), ''),"
        "        coalesce(j.accountcode, ''),"
        "        r.kp, r.kw"
        "   from ruch r"
        "   left join kontrahent k on k.id = r.kontrahid"
        "   left join kontrahent pl on pl.id = k.platnikid and coalesce(k.platnikid, 0) <> 0"
        "   left join lateral (select l.shortname, l.accountcode"
        "                        from journalentry e join journalentryline l on l.journalentryid = e.id"
        "                       where e.docid = r.dokid and e.doctype = r.typdok and e.entrytype = 1"
        "                         and coalesce(l.credit, 0) <> 0 and l.saplineid = 0"
        "                       order by l.id limit 1) j on true"
        "  order by r.data, r.zrodlo, r.dokid, r.poz"));
    // Each of these names stands in both halves of the union, so cash documents and payments are
    // cut to the same till and period.
    q.bind(QStringLiteral(":kasa"), n.KasaId).bind(QStringLiteral(":od"), n.DataOd).bind(QStringLiteral(":do"), n.DataDo);
    q.run();
    QList<QVariantList> out;
    while (q.next()) {
        // The two amounts are wrapped as Currency variants because Wypelnij reads them back with
        // value<Currency>().
        out.append({q.integer(0), q.text(1), q.dateTime(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7),
                    q.text(8), QVariant::fromValue(q.currency(9)), QVariant::fromValue(q.currency(10))});
    }
    return out;
}

void TRapKasowy::ustawZmienne()
{
    // Settings given in the environment win over the global ones. With neither present, the lambda
    // below returns empty text for each setting instead of failing.
    TRegAccess *global = m_env.global ? m_env.global : GlobalRegAccess();
    auto ustawienie = [global](const QString &sekcja, const QString &nazwa) {
        return global ? global->ReadString(sekcja, nazwa, QString()) : QString();
    };
    // The day of printing, not of the report. It goes only into PlaceDate, so a reprint on a later
    // day carries that later date while the period stays the same.
    const QDate dzis = (m_env.clock ? *m_env.clock : systemClock()).now().date();
    const QString wersja = m_env.wersjaProgramu ? m_env.wersjaProgramu() : WersjaProgramu();
    const QString ajent = QStringLiteral("Ajent");

    // Plain values, never expression text: a quote in a name or account is
    // printed as it stands.
    const QList<std::pair<QString, QString>> params = {
        {QStringLiteral("DateStart"), m_nagl.DataOd.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))},
        {QStringLiteral("DateEnd"), m_nagl.DataDo.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))},
        {QStringLiteral("UserName"), m_nagl.UzytkownikImieNazwisko},
        {QStringLiteral("PlaceDate"), ustawienie(QStringLiteral("Dokumenty"), QStringLiteral("Miasto")) + QLatin1Char(' ')
                                          + dzis.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("AppNameAndVersion"), wersja},
        {QStringLiteral("KasaNazwa"), m_nagl.Nazwa + QLatin1Char(' ') + m_nagl.Konto},
        {QStringLiteral("DocNo"), m_nagl.NrDok},
        {QStringLiteral("RazemKP"), kwota(m_razemKP)},
        {QStringLiteral("RazemKW"), kwota(m_razemKW)},
        {QStringLiteral("DateEndOnlyDay"), m_nagl.DataDo.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("SaldoPoczatkowe"), kwota(m_nagl.StanPoczatkowy)},
        {QStringLiteral("SaldoKoncowe"), kwota(m_nagl.StanKoncowy)},
    };
    const QList<std::pair<QString, QString>> firma = {
        {QStringLiteral("AjentNazwa"), ustawienie(ajent, QStringLiteral("Nazwa"))},
        {QStringLiteral("AjentAdres"), ustawienie(ajent, QStringLiteral("Adres"))},
        {QStringLiteral("AjentNIP"), ustawienie(ajent, QStringLiteral("NIP"))},
        {QStringLiteral("AjentTelefon"), ustawienie(ajent, QStringLiteral("Telefon"))},
        {QStringLiteral("AjentBankKonto"), ustawienie(ajent, QStringLiteral("BankKonto"))},
    };
    // The same object can be filled repeatedly, so the variables of the previous fill are dropped
    // before the new ones are declared.
    m_raport.ClearDeclaredVariables();
    for (const auto &[kategoria, zmienne] : {std::pair{QStringLiteral("Params"), params},
                                             std::pair{QStringLiteral("Firma"), firma}}) {
        m_raport.AddCategory(kategoria);
        for (const auto &[nazwa, wartosc] : zmienne)
            m_raport.SetVariable(nazwa, wartosc);
    }
}

void TRapKasowy::Wypelnij(qint32 RapId)
{
    m_nagl = czytajNaglowek(RapId);
    m_wiersze = czytajWiersze(m_nagl);
    // Reset for the same reason: without it a second fill would add to the first one's sums. The
    // closing balance is not worked out from these sums; it is the stored figure from the header.
    m_razemKP = m_razemKW = Currency();
    for (const QVariantList &w : std::as_const(m_wiersze)) {
        m_razemKP += w.at(9).value<Currency>();
        m_razemKW += w.at(10).value<Currency>();
    }
    // A file in the template folder wins over the built-in layout.
    m_raport.SetLayout(report::loadLayout(kLayout));
    m_raport.SetRows(RapKasowyPola(), m_wiersze);
    // Comes last because RazemKP and RazemKW are formatted from the sums made above.
    ustawZmienne();
}

bool TRapKasowy::ShowReport(qint32 RapId)
{
    Wypelnij(RapId);
    return m_raport.ShowPreview();
}

void TRapKasowy::PrintReport(qint32 RapId)
{
    Wypelnij(RapId);
    // Print can return false without leaving an error text. That case returns quietly; only a
    // recorded reason is raised.
    if (!m_raport.Print(false) && !m_raport.LastError().isEmpty())
        throw std::runtime_error(m_raport.LastError().toStdString());
}

void UstawRaportKasowyStrona()
{
    // Each call builds its own report object with the default environment, so nothing carries over
    // between printouts. An exception from PrintReport passes through to whoever calls the hook.
    RaportKasowyStronaHook() = [](const QSqlDatabase &db, qint32 naglRapKasID) {
        TRapKasowy raport(db);
        raport.PrintReport(naglRapKasID);
    };
}

} // namespace vask::cash
