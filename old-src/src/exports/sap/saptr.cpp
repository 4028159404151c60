/*
 * Writes the transactions of each day into a numbered, sealed text file and records the file in
 * sapexport. EksportujTransakcjeSAP walks the days and gives each one a new TExSapTr, whose
 * CreateSAPExportFile builds the header, the lines of the record kinds and the summary. The table
 * RodzajeRekordow decides which query, fields and totals a kind uses, so dopiszRodzaj is one
 * routine for them all. The rows in sapexport steer later runs: they set the starting moment and
 * the file type. For that reason the number and the row are stored only after the file is saved.
 */
#include "exports/sap/saptr.h"

#include "core/settings/configfile.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "exports/common/pliktekstowy.h"

namespace vask::exports::sap {

namespace {

using R = TRodzajRekordu;

constexpr quint8 kWszystkieLiczby = R::Q | R::U | R::G | R::N | R::P | R::B;
constexpr quint8 kQGNP = R::Q | R::G | R::N | R::P;
constexpr quint8 kQGN = R::Q | R::G | R::N;

// The text columns of fields 13 to 19, in the order of the mask's bits.
const char *const kTeksty[] = {"inne", "danedod1", "danedod2", "danedod3", "nrtransterminal", "nrtranskarty", "numerrej"};

// The constant 1 as ilosctr lets dopiszRodzaj read field 11 the same way for single rows and for
// grouped ones.
const QString kPojedyncze = QStringLiteral(
    "select data, ean, terminpl, ilosc, cenajedntrans, wartoscbrutto, wartoscnetto, wartosczakupu, cenabrutto, vat,"
    " inne, danedod1, danedod2, danedod3, nrtransterminal, nrtranskarty, numerrej, 1 as ilosctr"
    " from transakcje where typtransakcji = :typ and data between :od and :do order by transakcjeid");
// Daily totals per article, prices and VAT.
const QString kGrupy = QStringLiteral(
    "select ean, sum(ilosc) as ilosc, cenajedntrans, sum(wartoscbrutto) as wartoscbrutto,"
    " sum(wartoscnetto) as wartoscnetto, sum(wartosczakupu) as wartosczakupu, cenabrutto, count(*) as ilosctr, vat"
    " from transakcje where typtransakcji = :typ and data between :od and :do"
    " group by ean, cenajedntrans, cenabrutto, vat order by min(transakcjeid)");
// Daily totals per article, VAT and DaneDod1, DaneDod2 of the latest row of
// the article and DaneDod1.
const QString kBilans = QStringLiteral(
    "select b.ean, sum(b.ilosc) as ilosc, count(*) as ilosctr, b.vat, b.danedod1, l.danedod2"
    " from transakcje b join lateral (select x.danedod2 from transakcje x"
    "   where x.typtransakcji = :typ and x.data between :od and :do and x.ean = b.ean and x.danedod1 = b.danedod1"
    "   order by x.transakcjeid desc limit 1) l on true"
    " where b.typtransakcji = :typ and b.data between :od and :do and b.danedod1 <> ''"
    " group by b.ean, b.vat, b.danedod1, l.danedod2 having sum(b.ilosc) > 0 order by min(b.transakcjeid)");

// Looks at datado, the last transaction's moment in a sent file, within a half-open range from
// midnight to the next midnight. A day sent without transactions counts too, since its row holds
// that day's midnight.
bool dzienWyslany(const QSqlDatabase &db, const QDate &dzien)
{
    return db::SqlQuery::scalar(db,
                                QStringLiteral("select 1 from sapexport where datado >= :od and datado < :do limit 1"),
                                {{QStringLiteral(":od"), QDateTime(dzien, QTime(0, 0))},
                                 {QStringLiteral(":do"), QDateTime(dzien.addDays(1), QTime(0, 0))}})
        .has_value();
}

bool saTransakcje(const QSqlDatabase &db, const QDateTime &od, const QDateTime &do_)
{
    return db::SqlQuery::scalar(db,
                                QStringLiteral("select 1 from transakcje where data between :od and :do limit 1"),
                                {{QStringLiteral(":od"), od}, {QStringLiteral(":do"), do_}})
        .has_value();
}

QDateTime polnoc(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The queries use between, which includes both ends, so the end is the last millisecond of the day
// and not the next midnight, which would belong to two days.
QDateTime koniecDnia(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59, 999));
}

} // namespace

// The vector is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid. The order of the calls below is the order of the kinds in the file. The
// values follow the fields of TRodzajRekordu: code, source, numbers, texts, totals, then the four
// flags, so a flag's meaning depends on its position.
const std::vector<TRodzajRekordu> &RodzajeRekordow()
{
    static const std::vector<TRodzajRekordu> rodzaje = [] {
        const quint8 k = R::Inne | R::D1 | R::NrTT | R::NrTK | R::Rej;
        const quint8 t = R::Inne | R::D2 | R::D3 | R::Rej;
        const quint8 w = R::D1 | R::D2 | R::D3 | R::Rej;
        const quint8 l = R::Inne | R::D1 | R::D2 | R::D3 | R::NrTT;
        const quint8 n = R::Inne | R::D2 | R::D3 | R::NrTT;
        const quint8 d123 = R::D1 | R::D2 | R::D3;
        const quint8 d = R::Inne | d123;
        const quint8 h = R::Inne | R::D1 | R::D2;
        const quint8 z = R::D1 | R::D2 | R::Rej;
        const quint8 d13 = R::D1 | R::D3;
        const quint8 ugnb = R::Q | R::U | R::G | R::N | R::B;
        std::vector<TRodzajRekordu> v;
        auto dodaj = [&v](TRodzajRekordu r) { v.push_back(r); };
        for (const char *kod : {"G", "GK"})
            dodaj({kod, R::Grupy, kWszystkieLiczby, 0, kQGNP});
        // The text mask is 1 + 4 + 64 = 69, which fills fields 13, 15 and 19.
        for (const char *kod : {"X", "XK"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, R::Inne | R::D2 | R::Rej, kQGNP});
        for (const char *kod : {"F", "FK", "K1", "K2"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, R::Wszystkie, kQGNP});
        for (const char *kod : {"K", "KK", "KI"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, k, kQGNP});
        // The closing true is termin, so these lines carry the payment term in field 4.
        for (const char *kod : {"T", "TK"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, t, kQGNP, true});
        for (const char *kod : {"W", "WK"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, w, kQGNP});
        for (const char *kod : {"L", "LK"})
            dodaj({kod, R::Pojedyncze, R::Q | R::U | R::G | R::N, l, kQGN, true});
        for (const char *kod : {"N", "NK"})
            dodaj({kod, R::Pojedyncze, R::Q | R::U | R::G | R::N, n, kQGN, true});
        // The false skips termin and the true sets bezEanVat: these lines carry the gross value
        // but neither article nor VAT code.
        for (const char *kod : {"KP", "KW"})
            dodaj({kod, R::Pojedyncze, R::G, l, R::G, false, true});
        for (const char *kod : {"Y", "YK"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, d123, kQGNP});
        for (const char *kod : {"D", "DK"})
            dodaj({kod, R::Pojedyncze, R::Q | R::P, d, R::Q | R::P});
        for (const char *kod : {"C", "CK"})
            dodaj({kod, R::Pojedyncze, R::Q | R::P, d123, R::Q | R::P});
        for (const char *kod : {"H", "HK", "IW", "IP"})
            dodaj({kod, R::Pojedyncze, R::Q, h, R::Q});
        for (const char *kod : {"Z", "ZK"})
            dodaj({kod, R::Pojedyncze, R::Q | R::U | R::G | R::N, z, kQGN});
        dodaj({"P", R::Pojedyncze, R::Q, d123, R::Q});
        for (const char *kod : {"R", "RK"})
            dodaj({kod, R::Pojedyncze, ugnb, d13, kQGN});
        // The last true is pole20, which makes the line one field longer.
        for (const char *kod : {"U", "UK"})
            dodaj({kod, R::Pojedyncze, ugnb, R::D1, kQGN, false, false, false, true});
        // The purchase value is written but not summed.
        for (const char *kod : {"O", "OK"})
            dodaj({kod, R::Pojedyncze, kWszystkieLiczby, R::D3, kQGN, false, false, true, true});
        for (const char *kod : {"A", "AK"})
            dodaj({kod, R::Pojedyncze, ugnb, d13, kQGN});
        for (const char *kod : {"MP", "MN"})
            dodaj({kod, R::Pojedyncze, R::Q | R::G | R::B, d123, R::Q | R::G});
        // The balance query returns no value columns, so this kind may ask for the quantity only.
        dodaj({"B", R::Bilans, R::Q, R::D1 | R::D2, R::Q});
        return v;
    }();
    return rodzaje;
}

QDateTime OstatnioWyslane(const QSqlDatabase &db)
{
    // An aggregate over no rows still answers one row holding NULL, hence the test for null
    // besides the test for a missing value.
    const std::optional<QVariant> v = db::SqlQuery::scalar(
        db, QStringLiteral("select max(datado) from sapexport where typ in (16, 32, 64, 128)"));
    return v && !v->isNull() ? v->toDateTime() : QDateTime();
}

// The order of the tests matters, as the first match wins. No transactions in the period give 128.
// A first transaction not later than the last exported moment means the period goes over sent data
// again: 64. Otherwise an earlier file for the same day gives 32, and a day not sent yet gives 16.
// If a day was sent up to 14:00, a new file starting with a sale at 15:00 is 32, and a forced one
// starting at 06:00 is 64. This must run before the new row enters sapexport.
int TExSapTr::wyznaczTyp()
{
    if (!saTransakcje(m_env.db, DataOd, DataDo))
        return 128;
    const QDateTime ostatni = OstatnioWyslane(m_env.db);
    if (ostatni.isValid() && DataOdTr <= ostatni)
        return 64;
    return dzienWyslany(m_env.db, DataDoTr.date()) ? 32 : 16;
}

// Appends one line per row of the kind's query and adds the row to the running totals. A kind
// without rows adds nothing to the file.
void TExSapTr::dopiszRodzaj(const TRodzajRekordu &r, QStringList &linie)
{
    db::SqlQuery q(m_env.db,
                   r.zrodlo == R::Pojedyncze ? kPojedyncze : r.zrodlo == R::Grupy ? kGrupy : kBilans);
    q.bind(QStringLiteral(":typ"), QString::fromLatin1(r.kod));
    q.bind(QStringLiteral(":od"), DataOd);
    q.bind(QStringLiteral(":do"), DataDo);
    q.run();
    const QString wzor = r.zeraJawne ? QStringLiteral("0") : QStringLiteral("#");
    const Currency tysiac = Currency::fromInt(1000), sto = Currency::fromInt(100);
    while (q.next()) {
        // Indexes are one less than the field numbers used in the header file. Fields not set
        // below stay empty but keep their semicolons, so a line has 19 or 20 fields whatever its
        // kind fills.
        QStringList f(r.pole20 ? 20 : 19);
        f[0] = QString::fromLatin1(r.kod);
        // Grouped rows have no moment of their own, so they carry the day of DataOd with a zero
        // time.
        f[1] = r.zrodlo == R::Pojedyncze ? FormatujDate(q.dateTime(QStringLiteral("data")), QStringLiteral("yyyymmdd hhnnss"))
                                         : FormatujDate(DataOd, QStringLiteral("yyyymmdd")) + QStringLiteral(" 000000");
        if (!r.bezEanVat) {
            f[2] = OczyscTekst(q.text(QStringLiteral("ean")));
            f[11] = KodVAT(q.currency(QStringLiteral("vat")));
        }
        if (r.termin)
            f[3] = FormatujWzorem(q.integer(QStringLiteral("terminpl")), QStringLiteral("00"));
        // Quantities go out in thousandths and money in hundredths, as whole numbers: 12.345
        // becomes 12345 and 45.99 becomes 4599.
        const Currency ilosc = q.currency(QStringLiteral("ilosc")).multipliedBy(tysiac);
        Currency brutto, netto, zakup;
        // A number outside the kind's mask is not read at all, which matters because the grouped
        // queries lack some columns. Its field then stays empty and its variable stays zero.
        const auto liczba = [&](quint8 bit, int pole, const char *kolumna, Currency *wartosc) {
            if (!(r.liczby & bit))
                return;
            const Currency v = bit == R::Q ? ilosc : q.currency(QString::fromLatin1(kolumna)).multipliedBy(sto);
            if (wartosc)
                *wartosc = v;
            f[pole] = FormatujWzorem(v, wzor);
        };
        liczba(R::Q, 4, "ilosc", nullptr);
        liczba(R::U, 5, "cenajedntrans", nullptr);
        liczba(R::G, 6, "wartoscbrutto", &brutto);
        liczba(R::N, 7, "wartoscnetto", &netto);
        liczba(R::P, 8, "wartosczakupu", &zakup);
        liczba(R::B, 9, "cenabrutto", nullptr);
        f[10] = FormatujWzorem(q.integer(QStringLiteral("ilosctr")), QStringLiteral("#"));
        // Bit i of the mask, entry i of kTeksty and field 13 + i belong together, so the three
        // must change together. Kind T has 1 + 4 + 8 + 64 = 77, so i is 0, 2, 3 and 6, and fields
        // 13, 15, 16 and 19 are filled.
        for (int i = 0; i < 7; ++i)
            if (r.teksty & (1 << i))
                f[12 + i] = OczyscTekst(q.text(QString::fromLatin1(kTeksty[i])));
        // The totals take the scaled values, so the summary uses the same units as the lines. The
        // mask of totals is separate from that of the numbers because kinds O and OK write the
        // purchase value without adding it.
        if (r.sumy & R::Q)
            CRCIlosc += ilosc;
        if (r.sumy & R::G)
            CRCBrutto += brutto;
        if (r.sumy & R::N)
            CRCNetto += netto;
        if (r.sumy & R::P)
            CRCZakup += zakup;
        linie << f.join(QLatin1Char(';'));
    }
}

// Steps depend on one another: the real first and last transaction are needed for the type, the
// type and number for the header, and the totals for the summary. Any error returns before NrTr
// and sapexport are touched, so the next attempt gets the same number.
void TExSapTr::CreateSAPExportFile(const QDateTime &aDataOd, const QDateTime &aDataDo)
{
    Error = sapOk;
    CRCIlosc = CRCBrutto = CRCNetto = CRCZakup = Currency();
    DataOd = aDataOd;
    DataDo = aDataDo;
    db::SqlQuery mm(m_env.db, QStringLiteral("select min(data) as datamin, max(data) as datamax from transakcje"
                                             " where data between :od and :do"));
    mm.bind(QStringLiteral(":od"), DataOd);
    mm.bind(QStringLiteral(":do"), DataDo);
    mm.run();
    // The query answers one row even when the period is empty, so the test for null tells the two
    // cases apart.
    if (mm.next() && !mm.isNull(QStringLiteral("datamin"))) {
        DataOdTr = mm.dateTime(QStringLiteral("datamin"));
        DataDoTr = mm.dateTime(QStringLiteral("datamax"));
    } else {
        // An empty day gets its midnight as both ends, so its row in sapexport still marks the day
        // as sent.
        DataOdTr = DataDoTr = polnoc(DataOd.date());
    }
    Typ = wyznaczTyp();
    TConfigFile *config = Ustawienia(m_env);
    const TNumerPliku numer = NumerPliku(config, QStringLiteral("MaxTr"), QStringLiteral("NrTr"), sapBrakMaxTr, sapBrakNrTr);
    Error = numer.blad;
    if (Error != sapOk)
        return;
    NrExport = numer.nastepny;
    // A header with a field missing would name the wrong station: no file.
    TSAPExHeader naglowek(m_env);
    QStringList linie{naglowek.GetHeaderStr(sapPlikTransakcji, DataOd, DataDo, NrExport, Typ)};
    if (naglowek.Error != sapOk) {
        Error = naglowek.Error;
        return;
    }
    for (const TRodzajRekordu &r : RodzajeRekordow())
        dopiszRodzaj(r, linie);
    const QString zero = QStringLiteral("0");
    // The count includes the header and this summary line but not the seal: a header and 10
    // records make a size of 11, and 12 is written.
    linie << QStringList{QStringLiteral("9"), FormatujWzorem(qint64(linie.size() + 1), QStringLiteral("#")),
                         FormatujWzorem(CRCIlosc, zero), FormatujWzorem(CRCBrutto, zero),
                         FormatujWzorem(CRCNetto, zero), FormatujWzorem(CRCZakup, zero)}
                 .join(QLatin1Char(';'));
    FileName = NazwaPlikuSAP(config, FormatujWzorem(qint64(NrExport), QStringLiteral("0000")), QStringLiteral(".txt"));
    if (FileName.isEmpty() || !ZapiszLinie(FileName, Zapieczetuj(linie, DataOd.date()))) {
        Error = sapBladZapisu;
        return;
    }
    // The settings cannot be null at this point, since NumerPliku would have reported a missing
    // number and ended the method above.
    config->WriteStr(QStringLiteral("SAP"), QStringLiteral("NrTr"), FormatujWzorem(qint64(NrExport), QStringLiteral("#")));
    db::SqlQuery ins(m_env.db, QStringLiteral("insert into sapexport (sapexpid, dataod, datado, typ, nr)"
                                              " values (0, :od, :do, :typ, :nr)"));
    // The row keeps the moments of the real transactions, not the period asked for. The next run
    // therefore resumes right after the last sale sent and picks up later sales of the same day.
    ins.bind(QStringLiteral(":od"), DataOdTr);
    ins.bind(QStringLiteral(":do"), DataDoTr);
    ins.bind(QStringLiteral(":typ"), Typ);
    ins.bind(QStringLiteral(":nr"), NrExport);
    ins.run();
}

void PokazBladSAP(int blad)
{
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                     blad == sapBladZapisu ? QStringLiteral("Niewłaściwy folder eksportowy") : QString::number(blad),
                     Prompt::Ok | Prompt::Cancel);
}

int EksportujTransakcjeSAP(const TSAPSrodowisko &env, bool ostatniDzien, bool wymus, const QDateTime &od,
                           const QDateTime &do_)
{
    const QDateTime ostatni = OstatnioWyslane(env.db);
    // With a last exported moment of 18:20:10 the run resumes at 18:20:11 on the same day. Forcing
    // ignores the history and starts at the given moment.
    QDateTime biezacy = (!ostatni.isValid() || wymus) ? od : ostatni.addSecs(1);
    int zapisane = 0;
    // Only dates are compared, so the time of do_ has no effect; a file's period runs to the end
    // of its day.
    while (biezacy.date() <= do_.date()) {
        const QDate dzien = biezacy.date();
        if (dzien < do_.date() || ostatniDzien) {
            const QDateTime koniec = koniecDnia(dzien);
            // A day is passed over only if it was sent before and has no newer transactions. A day
            // never sent gets a file even when empty, of type 128, and a forced run passes over
            // nothing.
            const bool pominiety = !wymus && dzienWyslany(env.db, dzien) && !saTransakcje(env.db, biezacy, koniec);
            if (!pominiety) {
                TExSapTr plik(env);
                plik.CreateSAPExportFile(biezacy, koniec);
                if (plik.Error != sapOk) {
                    // The days after wait for the next run: a later file would
                    // move the last exported moment past this one.
                    PokazBladSAP(plik.Error);
                    break;
                }
                ++zapisane;
            }
        }
        // Only the first day can start in the middle; the following ones start at midnight.
        biezacy = polnoc(dzien.addDays(1));
    }
    // The event is written once after the loop, also when a later day failed, because the files
    // before it are complete.
    if (zapisane > 0 && ZdarzenieAutomatyczne(Ustawienia(env)))
        ZapiszReadyEve(Ustawienia(env));
    return zapisane;
}

} // namespace vask::exports::sap
