/*
 * Computes a fuel balance at 15 °C between two daily reports and fills a printable report with it.
 * One SQL statement does the arithmetic; Przygotuj runs it for RapOD and RapDO, which must be set
 * beforehand, and passes rows, settings and period to the layout, and Drukuj sends the result out.
 * RaportyD5DoWyboru and DomyslneRaportyPal15C supply the reports to choose from and a default pair
 * of ids. PodzielKontoBankowe is offered to the layout as a function for breaking up the account
 * text.
 */
#include "reports/cash/rappal15c.h"

#include "core/settings/regaccess.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "print/report/reportvalue.h"
#include "print/report/vxlreport.h"

#include <QDate>

#include <stdexcept>

namespace vask::reports {

namespace {

const char *const kPal15C =
    "with okres as (select (select datado from naglrapd5 where id = :RapOd) as od,"
    "   (select datado from naglrapd5 where id = :RapDo) as do_),"
    " dost as (select p.poztowid as paliwoid, sum(p.iloscsprz / 100.0) as ilosc"
    "   from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id"
    "   join poztow t on t.id = p.poztowid and t.typpoztow = 1 cross join okres o"
    "   where n.data between o.od and o.do_ and n.typtransakcji in ('D', 'C', 'H', 'IP', 'MP') group by 1),"
    // A fuelling's quantity is held in hundredths of a litre.
    " rozch as (select ta.paliwoid, sum(ta.ilosc / 100.0) as rzecz, sum(ta.ilosc / 100.0 * g.wspolczynnikkor) as c15"
    "   from tankarch ta cross join okres o"
    "   cross join lateral (select gp.wspolczynnikkor from gestoscpaliw gp"
    "     where gp.gestosc15c = round(ta.gestoscnalewu)::integer + mod(round(ta.gestoscnalewu)::integer, 2)"
    "       and gp.temperatura between ta.tempnalewu - 0.12 and ta.tempnalewu + 0.12"
    "     order by abs(gp.temperatura - ta.tempnalewu), gp.gestpaliwid limit 1) g"
    "   where ta.datakoniec between o.od and o.do_ group by 1),"
    " pocz as (select z.poztowid, max(z.poztownazwa) as nazwa, max(z.indtow) as indtow,"
    "   sum(z.stanfaktyczny / 100.0) as stan from odczytyzbiorniki z"
    "   where z.odczytid = (select nagodczytyodid from naglrapd5 where id = :RapOd) group by 1),"
    " kon as (select z.poztowid, max(z.poztownazwa) as nazwa, max(z.indtow) as indtow,"
    "   sum(z.stanfaktyczny / 100.0) as stan from odczytyzbiorniki z"
    "   where z.odczytid = (select nagodczytydoid from naglrapd5 where id = :RapDo) group by 1),"
    " paliwa as (select paliwoid from dost union select paliwoid from rozch"
    "   union select poztowid from pocz union select poztowid from kon)"
    " select f.paliwoid, coalesce(t.nazwa, pc.nazwa, k.nazwa) as nazwa, coalesce(t.indtow, pc.indtow, k.indtow) as indtow,"
    " round(coalesce(d.ilosc, 0), 2) as iloscdostawy, round(coalesce(r.rzecz, 0), 2) as iloscrozchodureal,"
    " round(coalesce(r.c15, 0), 2) as iloscrozchodu15c, round(coalesce(pc.stan, 0), 2) as stanpoczatkowy,"
    " round(coalesce(k.stan, 0), 2) as stankoncowy,"
    " round(coalesce(pc.stan, 0) + coalesce(d.ilosc, 0) - coalesce(r.c15, 0), 2) as standokumenty,"
    " o.od as dataod, o.do_ as datado"
    " from paliwa f cross join okres o"
    " left join dost d on d.paliwoid = f.paliwoid left join rozch r on r.paliwoid = f.paliwoid"
    " left join pocz pc on pc.poztowid = f.paliwoid left join kon k on k.poztowid = f.paliwoid"
    " left join poztow t on t.id = f.paliwoid and (d.paliwoid is not null or r.paliwoid is not null)"
    " order by 2, 1";

// These names serve twice: to read each column from the query and to label it for the layout. All
// but NAZWA and INDTOW are read as numbers, so a new text column also needs a case in the loop of
// Przygotuj.
const char *const kPola[] = {"PALIWOID",         "NAZWA",          "INDTOW",      "ILOSCDOSTAWY",  "ILOSCROZCHODUREAL",
                             "ILOSCROZCHODU15C", "STANPOCZATKOWY", "STANKONCOWY", "STANDOKUMENTY"};

bool cyfra(QChar c)
{
    return c.isDigit();
}

} // namespace

QStringList PodzielKontoBankowe(const QString &konto)
{
    // "PL 12 3456 Bank" gives "PL", "12 3456" and "Bank". Empty or all-blank text gives an empty
    // list.
    QStringList linie;
    QString biezaca;
    int rodzaj = -1; // -1 none yet, 0 other, 1 digits
    for (const QChar c : konto) {
        // A blank is kept but does not change the current kind, so the groups of a spaced account
        // number stay on one line.
        if (c == QLatin1Char(' ')) {
            biezaca += c;
            continue;
        }
        const int r = cyfra(c) ? 1 : 0;
        // The kind changes at this character, so the piece so far is closed before the character
        // starts the next one. The test for -1 keeps the first character from closing a piece that
        // does not exist yet.
        if (rodzaj >= 0 && r != rodzaj) {
            if (!biezaca.trimmed().isEmpty())
                linie << biezaca.trimmed();
            biezaca.clear();
        }
        rodzaj = r;
        biezaca += c;
    }
    // The last piece has no change of kind after it and must be added here.
    if (!biezaca.trimmed().isEmpty())
        linie << biezaca.trimmed();
    return linie;
}

TRapPal15CDM::TRapPal15CDM(const QSqlDatabase &session)
    : m_db(session)
{
}

QString TRapPal15CDM::oqPal15C()
{
    return S(kPal15C);
}

void TRapPal15CDM::Przygotuj(TVxlReport &raport, TRegAccess *reg) const
{
    // Registered before the layout is loaded, so its expressions can call the function by this
    // name. The pieces are joined by line breaks; a missing argument reads as empty text.
    report::registerReportFunction(S("KontoBankoweWiersze"), [](const QVariantList &args) -> QVariant {
        return PodzielKontoBankowe(args.value(0).toString()).join(QLatin1Char('\n'));
    });
    db::SqlQuery q(m_db, oqPal15C());
    q.bind(S(":RapOd"), RapOD);
    q.bind(S(":RapDo"), RapDO);
    q.run();
    // The period goes to the layout as the variables DataOd and DataDo, which
    // a field of the same name would hide.
    QStringList pola;
    for (const char *p : kPola)
        pola << S(p);
    QList<QVariantList> wiersze;
    QDateTime od, do_;
    while (q.next()) {
        QVariantList w;
        for (const QString &p : pola) {
            if (p == QLatin1String("NAZWA") || p == QLatin1String("INDTOW"))
                w << q.text(p);
            else
                w << QVariant::fromValue(q.currency(p));
        }
        // Every row carries the same period, so the first one is enough. With no rows both dates
        // stay invalid and the variables DataOd and DataDo become empty texts.
        if (wiersze.isEmpty()) {
            od = q.dateTime(S("dataod"));
            do_ = q.dateTime(S("datado"));
        }
        wiersze << w;
    }
    raport.LoadFromFile(S("RapPal15C"));
    raport.SetRows(pola, wiersze);
    const auto ustawienie = [&](const char *sekcja, const char *nazwa) {
        // Capitals are applied here, so every setting gets them and the dates below are untouched.
        // Without a settings object the text is empty.
        return reg ? reg->ReadString(S(sekcja), S(nazwa), QString()).toUpper() : QString();
    };
    const std::pair<const char *, QString> zmienne[] = {
        {"AjentNazwa", ustawienie("Ajent", "Nazwa")},
        {"AjentNIP", ustawienie("Ajent", "NIP")},
        {"AjentAdres", ustawienie("Ajent", "Adres")},
        {"AjentBankKonto", ustawienie("Ajent", "BankKonto")},
        {"AjentTelefon", ustawienie("Ajent", "Telefon")},
        {"DokumentMiasto", ustawienie("Dokumenty", "Miasto")},
        {"DataOd", od.toString(S("yyyy.MM.dd hh:mm"))},
        {"DataDo", do_.toString(S("yyyy.MM.dd hh:mm"))},
        {"DataWydruku", QDate::currentDate().toString(S("yyyy.MM.dd"))},
    };
    for (const auto &[nazwa, wartosc] : zmienne)
        raport.SetVariable(S(nazwa), wartosc);
}

void TRapPal15CDM::Drukuj(bool toPrinter, TRegAccess *reg)
{
    TVxlReport raport;
    Przygotuj(raport, reg);
    // A set wydruk takes over the output completely and receives toPrinter to decide for itself;
    // its result is judged like that of the built-in ways.
    const bool ok = wydruk ? wydruk(raport, toPrinter) : (toPrinter ? raport.Print(false) : raport.ShowPreview());
    // A false result raises an exception only when the report also has an error text; without one
    // the method returns normally.
    if (!ok && !raport.LastError().isEmpty())
        throw std::runtime_error(raport.LastError().toStdString());
}

QList<std::pair<qint32, QString>> RaportyD5DoWyboru(const QSqlDatabase &db)
{
    // The id settles the order of reports that end at the same moment, the higher one first.
    db::SqlQuery q(db, S("select id, datado, numer from naglrapd5 order by datado desc, id desc"));
    q.run();
    QList<std::pair<qint32, QString>> lista;
    while (q.next())
        lista.append({qint32(q.integer(S("id"))),
                      q.dateTime(S("datado")).toString(S("yyyy.MM.dd hh:mm")) + S("   ") + q.text(S("numer"))});
    return lista;
}

std::pair<qint32, qint32> DomyslneRaportyPal15C(const QSqlDatabase &db, const QDateTime &teraz)
{
    // For any moment in March 2024 this is 1 March, so the range runs from 31 January 00:00 to 1
    // March 00:00, both ends included. Starting a day before February lets in a report that closed
    // on the last day of January.
    const QDate biezacy(teraz.date().year(), teraz.date().month(), 1);
    const QDateTime od(biezacy.addMonths(-1).addDays(-1), QTime(0, 0));
    const QDateTime do_(biezacy, QTime(0, 0));
    // The pair is the lowest and the highest id in the range, not the earliest and the latest end
    // date. An aggregate without grouping returns one row even when nothing matches, and coalesce
    // then makes both ids 0.
    db::SqlQuery q(db, S("select coalesce(min(id), 0) as od, coalesce(max(id), 0) as do_ from naglrapd5"
                         " where datado between :od and :do"));
    q.bind(S(":od"), od);
    q.bind(S(":do"), do_);
    q.run();
    if (!q.next())
        return {0, 0};
    return {qint32(q.integer(S("od"))), qint32(q.integer(S("do_")))};
}

} // namespace vask::reports
