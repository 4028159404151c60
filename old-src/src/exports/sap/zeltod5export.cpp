/*
 * Writes one D5 report as a text file of semicolon-ended records and advances the stored file
 * counter. Run loads the counters and the report's heading into members, and the Add methods then
 * append their records to DataCont, reading named queries through m_dm. The finished list is
 * sealed and saved, and only then is the new number stored. Amounts are scaled by powers of ten
 * before formatting, so decimals move into the whole part. Failures leave as exceptions, except a
 * counter that could not be stored, which is reported in Error.
 */
#include "exports/sap/zeltod5export.h"

#include "core/log/stacktrace.h"
#include "core/settings/configfile.h"
#include "dailyreport/zeltoexd5.h"
#include "exports/common/pliktekstowy.h"

#include <map>
#include <stdexcept>

namespace vask::exports::sap {

namespace {

const QString kSekcjaD5 = QStringLiteral("D5");
const QString kH = QStringLiteral("#");
const Currency kRazy10 = Currency::fromInt(10), kRazy100 = Currency::fromInt(100), kRazy1000 = Currency::fromInt(1000);

// Moves decimals into the whole part before formatting: 12.34 with kRazy100 becomes 1234.
QString razy(Currency v, Currency ile)
{
    return FormatujWzorem(v.multipliedBy(ile), kH);
}

QString liczba(qint64 v, const QString &wzor = kH)
{
    return FormatujWzorem(v, wzor);
}

// A stored counter as a whole number; a missing one is written back with its
// default (a failed write of a default is not reported).
int CzytajLicznik(TConfigFile *config, const QString &nazwa, const QString &domyslna)
{
    QString s;
    if (!config->ReadStr(kSekcjaD5, nazwa, true, s)) {
        s = domyslna;
        // A plain write comes first; only if it fails is the section created and the value written
        // as new. Whatever happens to the write, the default in s is used for this run.
        if (!config->WriteStr(kSekcjaD5, nazwa, s) && config->CreateSection(kSekcjaD5))
            config->WriteStrNew(kSekcjaD5, nazwa, s);
    }
    // Spaces around the number are accepted; an empty or non-numeric value stops the export, since
    // no sensible file number could follow from it.
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("Wartość D5\\%1 \"%2\" nie jest liczbą").arg(nazwa, s).toStdString());
    return n;
}

// Each field is closed by its own semicolon, the last one too, and kod brings the semicolons of
// the record code. Code "2;" with fields a and b gives "2;a;b;", and an empty field still keeps
// its place.
QString linia(const QString &kod, const QStringList &pola)
{
    QString s = kod;
    for (const QString &p : pola)
        s += p + QLatin1Char(';');
    return s;
}

} // namespace

QString TZELTOD5Export::GetVatMark(Currency stawka)
{
    if (stawka < Currency())
        return QStringLiteral("ZW");
    return razy(stawka, kRazy100);
}

void TZELTOD5Export::Run(qint32 aD5ID)
{
    // Results of an earlier run are cleared first, so after an exception FileName is empty and
    // does not point at an older file.
    Error = sapOk;
    SubError = 0;
    FileName.clear();
    D5ID = aD5ID;
    TConfigFile *config = Ustawienia(m_env);
    if (!config)
        throw std::runtime_error("Brak ustawień stanowiska");
    const int maxD5 = CzytajLicznik(config, QStringLiteral("MaxD5"), QStringLiteral("999"));
    const int nrD5 = CzytajLicznik(config, QStringLiteral("NrD5"), QStringLiteral("0"));
    m_stacja = CzytajSAP(config, QStringLiteral("NrStacji")).value_or(QString());
    // The number names the file: a separator or a dot in it would put the
    // file elsewhere or give it another kind.
    if (!m_stacja.isEmpty() && !LiteryICyfry(m_stacja))
        throw std::runtime_error(QStringLiteral("Numer stacji \"%1\" może zawierać tylko litery i cyfry").arg(m_stacja).toStdString());

    dailyreport::TdmZELTOExD5 dm(m_env.db);
    // The Add methods reach their queries through this pointer. It refers to a local object, so
    // they can work only while Run is active.
    m_dm = &dm;
    // Resets the shared state on return and on an exception alike. It is declared after dm and so
    // destroyed before it, which means m_dm never points at a destroyed object.
    struct Zwolnij
    {
        TZELTOD5Export *w;
        ~Zwolnij()
        {
            w->m_dm = nullptr;
            w->DataCont.clear();
        }
    } zwolnij{this};
    DataCont.clear();
    db::SqlQuery &nagl = dm.Otworz(QStringLiteral("squNaglRapD5"), {{QStringLiteral("pD5ID"), D5ID}});
    if (!nagl.next())
        throw std::runtime_error(QStringLiteral("Brak raportu D5 o numerze %1").arg(D5ID).toStdString());
    // The heading is copied into members at this point because everything below depends on it: the
    // period, the meter readings at both ends, the type of report and the earlier cash.
    m_dataOd = nagl.dateTime(QStringLiteral("dataod"));
    m_dataDo = nagl.dateTime(QStringLiteral("datado"));
    m_typRap = int(nagl.integer(QStringLiteral("typrap")));
    m_odczytyOd = qint32(nagl.integer(QStringLiteral("nagodczytyodid")));
    m_odczytyDo = qint32(nagl.integer(QStringLiteral("nagodczytydoid")));
    m_gotowkaPoprz = nagl.currency(QStringLiteral("gotowkapoprz"));

    // The header has to come first for two reasons: it is record 0, and AddHeader sets NrExport,
    // which the file name and the stored counter use later.
    DataCont << AddHeader(maxD5, nrD5);
    AddTankStocks();
    AddMeters();
    AddSales();
    AddCash();
    AddCounts();
    AddNumbers();
    // The trailer is built while it is not yet in the list and adds one for itself, so it must be
    // the last record appended.
    DataCont << AddTrailer();

    // Sealing works on the complete list together with the report's start date; a record added to
    // DataCont after this would not reach the file.
    const QStringList zapieczetowane = Zapieczetuj(DataCont, m_dataOd.date());
    const QString sciezka = GetFileName();
    QString blad;
    if (!ZapiszLinie(sciezka, zapieczetowane, &blad))
        throw std::runtime_error(QStringLiteral("Nie zapisano pliku %1: %2").arg(sciezka, blad).toStdString());
    // Set only once the file is written, so a non-empty FileName means there is a file.
    FileName = sciezka;
    // The counter moves only after the file is saved. If saving fails, NrD5 is unchanged and the
    // next attempt uses the same number.
    if (!config->WriteStr(kSekcjaD5, QStringLiteral("NrD5"), QString::number(NrExport))) {
        // The next file would take this one's name.
        TStackTrace::LogWarrning(QStringLiteral("TZELTOD5Export.Run"),
                                 QStringLiteral("Nie zapisano D5\\NrD5 = %1 po zapisie pliku %2").arg(NrExport).arg(sciezka));
        Error = sapBladZapisu;
    }
}

QString TZELTOD5Export::AddHeader(int maxD5, int nrD5)
{
    NrExport = nrD5 + 1;
    // The number in the header wraps after maxD5: with 999, number 999 stays and 1000 becomes 000.
    // A maxD5 of -1 would mean division by zero, so in that case the number is taken as it is.
    const int numer = maxD5 + 1 == 0 ? NrExport : NrExport % (maxD5 + 1);
    // Exactly three version parts are written. "4.2" is padded to 4, 2 and 0, parts after the
    // third are dropped, and a part that is not a number counts as 0.
    QStringList wersja = WersjaSAP(m_env).split(QLatin1Char('.'));
    while (wersja.size() < 3)
        wersja << QStringLiteral("0");
    QStringList w;
    for (int i = 0; i < 3; ++i)
        w << liczba(wersja[i].toLongLong());
    // The end time is cut to minutes by removing the space and keeping 12 characters: 2024-03-05
    // 14:30:59 gives 202403051430.
    return linia(QStringLiteral("0;"), {QStringLiteral("D5"), CzteryZnaki(m_stacja), QStringLiteral("4"), liczba(numer, QStringLiteral("000")),
                                        FormatujDate(Teraz(m_env), QStringLiteral("yyyymmdd")),
                                        FormatujDate(m_dataOd, QStringLiteral("yyyymmdd")),
                                        FormatujDate(m_dataDo, QStringLiteral("yyyymmdd hhnnss")).remove(QLatin1Char(' ')).left(12),
                                        liczba(GetDayReportNo(), QStringLiteral("0")), QStringLiteral("A"), w.join(QLatin1Char('.'))});
}

QString TZELTOD5Export::AddTrailer() const
{
    // DataCont does not yet hold the trailer: with 41 records in the list the trailer says 42.
    return linia(QStringLiteral("99;"), {liczba(DataCont.size() + 1)});
}

// Gives the report's place among those of its end day, in the order the query returns them, so the
// second row gives 2. Type 2 always gets 1 without a query, and so does a report not found in the
// list.
int TZELTOD5Export::GetDayReportNo()
{
    if (m_typRap == 2)
        return 1;
    const QDate dzien = m_dataDo.date();
    // The catalogue's periods leave out their start: a report ending at
    // midnight still belongs to its day.
    db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squNRRapDay"),
                                   {{QStringLiteral("pDataOd"), QDateTime(dzien, QTime(0, 0)).addMSecs(-1)},
                                    {QStringLiteral("pDataDo"), QDateTime(dzien, QTime(23, 59, 59, 999))}});
    for (int n = 1; q.next(); ++n)
        if (q.integer(QStringLiteral("id")) == D5ID)
            return n;
    return 1;
}

int TZELTOD5Export::GetDayOfYear() const
{
    return m_dataDo.date().dayOfYear();
}

// Type 2 is named by the day of the year, the others by the export number, so Run must have set
// NrExport before this call. The month of the end date is one hexadecimal digit: type 2 ending on
// 5 March 2024 gives O0065.D53 after the station, and December ends in .D5C.
QString TZELTOD5Export::GetFileName() const
{
    QString nazwa = CzteryZnaki(m_stacja);
    nazwa += m_typRap == 2 ? QStringLiteral("O") + liczba(GetDayOfYear(), QStringLiteral("0000"))
                           : QStringLiteral("D") + liczba(NrExport, QStringLiteral("000"));
    nazwa += QStringLiteral(".D5") + QString::number(m_dataDo.date().month(), 16).toUpper();
    QString folder;
    // Only a folder made of nothing but spaces is refused here. A missing or empty one goes on to
    // SciezkaWFolderze as an empty text.
    if (Ustawienia(m_env)->ReadStr(QStringLiteral("SAP"), QStringLiteral("SAPDir"), false, folder) && !folder.isEmpty()
        && folder.trimmed().isEmpty())
        throw std::runtime_error("Folder SAPDir nie jest ustawiony");
    return SciezkaWFolderze(folder, nazwa);
}

namespace {

// The keys must match the parameter names in the queries; all period queries opened with this map
// share them.
QVariantMap okres(const QDateTime &od, const QDateTime &do_)
{
    return {{QStringLiteral("pDataOd"), od}, {QStringLiteral("pDataDo"), do_}};
}

// One value per fuel of an opened result, found by key.
std::map<qint64, Currency> naPaliwo(db::SqlQuery &q, const QString &kolumna)
{
    // Reading the whole result into a map lets the caller join several queries by fuel, whatever
    // order their rows come in.
    std::map<qint64, Currency> m;
    while (q.next())
        m[q.integer(QStringLiteral("poztowid"))] = q.currency(kolumna);
    return m;
}

// A fuel with no row had no such movement, so it counts as zero in the balance.
Currency albo0(const std::map<qint64, Currency> &m, qint64 klucz)
{
    const auto it = m.find(klucz);
    return it == m.end() ? Currency() : it->second;
}

} // namespace

// Joins the tank and movement queries by poztowid in memory. Each fuel gets one "1;1;" record per
// tank, followed by one "1;2;" record with its balance.
void TZELTOD5Export::AddTankStocks()
{
    const QVariantMap odczyt{{QStringLiteral("pOdczytyNaglID"), m_odczytyDo}};
    db::SqlQuery &paliwa = m_dm->Otworz(QStringLiteral("squStanFaktZb"), odczyt);
    db::SqlQuery &zbiorniki = m_dm->Otworz(QStringLiteral("squStanFakt"), odczyt);
    struct Zbiornik
    {
        qint64 paliwo;
        QString nazwa;
        Currency slup, stan;
    };
    // The tanks are collected first because the list is searched again for every fuel, while the
    // query is walked only once.
    std::vector<Zbiornik> zb;
    while (zbiorniki.next())
        zb.push_back({zbiorniki.integer(QStringLiteral("poztowid")), zbiorniki.text(QStringLiteral("zbiorniknazwa")),
                      zbiorniki.currency(QStringLiteral("stanslupacieczy")), zbiorniki.currency(QStringLiteral("stanfaktyczny"))});
    // The map keeps the first row of a fuel. Having no entry is told apart from a stored zero, as
    // the balance record writes a literal 0 in that case.
    std::map<qint64, Currency> pocz;
    {
        db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squPozPalD5"), {{QStringLiteral("pNaglID"), D5ID}});
        while (q.next())
            pocz.try_emplace(q.integer(QStringLiteral("poztowid")), q.currency(QStringLiteral("zapasewidpocz")));
    }
    const QVariantMap p = okres(m_dataOd, m_dataDo);
    const auto dost = naPaliwo(m_dm->Otworz(QStringLiteral("squDostPal"), p), QStringLiteral("ilosc"));
    const auto dostKor = naPaliwo(m_dm->Otworz(QStringLiteral("squDostPalKor"), p), QStringLiteral("ilosc"));
    const auto sprz = naPaliwo(m_dm->Otworz(QStringLiteral("squSprzDokZb"), p), QStringLiteral("ilosc"));
    const auto poz = naPaliwo(m_dm->Otworz(QStringLiteral("squPozostale"), p), QStringLiteral("ilosc"));
    while (paliwa.next()) {
        const qint64 id = paliwa.integer(QStringLiteral("poztowid"));
        const QStringList opis{OczyscTekst(paliwa.text(QStringLiteral("kodkresk"))), OczyscTekst(paliwa.text(QStringLiteral("indtow"))),
                               OczyscTekst(paliwa.text(QStringLiteral("poztownazwa")))};
        for (const Zbiornik &z : zb)
            if (z.paliwo == id)
                DataCont << linia(QStringLiteral("1;1;"), opis + QStringList{OczyscTekst(z.nazwa), razy(z.slup, kRazy10), razy(z.stan, kRazy10)});
        // Stocks are multiplied by 10 and movements by 1000 to bring them to one scale: a stock of
        // 500 and a delivery of 5 both become 5000. Changing one factor alone would break the
        // balance.
        const Currency F = paliwa.currency(QStringLiteral("stanfaktyczny")).multipliedBy(kRazy10);
        const auto b = pocz.find(id);
        const Currency B = b == pocz.end() ? Currency() : b->second.multipliedBy(kRazy10);
        // A correction's quantity is already negative in its query.
        const Currency D = (albo0(dost, id) + albo0(dostKor, id)).multipliedBy(kRazy1000);
        const Currency S = albo0(sprz, id).multipliedBy(kRazy1000);
        const Currency P = albo0(poz, id).multipliedBy(kRazy1000);
        // Expected stock is the opening stock plus deliveries, less sales, plus the remaining
        // movements with the sign their query gives. With B 10000, D 5000, S 4000 and P -200, E is
        // 10800; a measured F of 10750 then gives a difference of -50.
        const Currency E = B + D - S + P;
        DataCont << linia(QStringLiteral("1;2;"), opis + QStringList{FormatujWzorem(F, kH),
                                                                      b == pocz.end() ? QStringLiteral("0") : FormatujWzorem(B, kH),
                                                                      FormatujWzorem(D, kH), FormatujWzorem(S, kH), FormatujWzorem(E, kH),
                                                                      FormatujWzorem(F - E, kH), FormatujWzorem(P, kH)});
    }
}

void TZELTOD5Export::AddMeters()
{
    QVariantMap p = okres(m_dataOd, m_dataDo);
    // Keyed by dispenser and nozzle together, so equal nozzle ids at different dispensers are kept
    // apart.
    std::map<std::pair<qint64, qint64>, Currency> tankowania;
    {
        db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squSprzWazDok"), p);
        while (q.next())
            tankowania[{q.integer(QStringLiteral("nrdystr")), q.integer(QStringLiteral("wazid"))}] = q.currency(QStringLiteral("ilosc"));
    }
    // The meter query needs the ids of the opening and closing readings besides the period. They
    // are added only now, after the document query was opened with the period alone.
    p[QStringLiteral("pOdczytyOdID")] = m_odczytyOd;
    p[QStringLiteral("pOdczytyDoID")] = m_odczytyDo;
    db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squSprzLiczniki"), p);
    while (q.next()) {
        const qint64 dystr = q.integer(QStringLiteral("dystrnruzytk")), waz = q.integer(QStringLiteral("wazid"));
        const Currency kon = q.currency(QStringLiteral("licznikkon")), pocz = q.currency(QStringLiteral("licznikpocz")),
                       przes = q.currency(QStringLiteral("przes"));
        const auto t = tankowania.find({dystr, waz});
        // The sale by meter is the closing state less the opening state less przes: 1500 - 1000 -
        // 20 = 480, written as 4800. The last field is the quantity from documents for the same
        // nozzle, times 1000, so 4.8 there is also 4800 and the two can be compared.
        DataCont << linia(QStringLiteral("2;"),
                          {OczyscTekst(q.text(QStringLiteral("kodkresk"))), OczyscTekst(q.text(QStringLiteral("indtow"))),
                           OczyscTekst(q.text(QStringLiteral("poztownazwa"))), liczba(dystr), liczba(waz), razy(pocz, kRazy10),
                           razy(kon, kRazy10), razy(przes, kRazy10), razy(kon - pocz - przes, kRazy10),
                           t == tankowania.end() ? QStringLiteral("0") : razy(t->second, kRazy1000)});
    }
}

void TZELTOD5Export::AddSales()
{
    // The order of the pairs is the order of the records in the file. Each pair joins a record
    // code with the query that fills it.
    static const std::pair<const char *, const char *> kPary[] = {
        {"3;1;", "squSprzFiskPal"},     {"3;2;", "squSprzFiskGr"},     {"3;31;", "squSprzFiskPalKor"},
        {"3;32;", "squSprzFiskGrKor"},  {"3;41;", "squSprzNFiskPal"},  {"3;42;", "squSprzNFiskGr"},
        {"3;341;", "squSprzNFiskPalKor"}, {"3;342;", "squSprzNFiskGrKor"}, {"4;1;", "squRWPal"},
        {"4;2;", "squRWGr"},            {"4;31;", "squFlotaPal"},      {"4;32;", "squFlotaGr"},
        {"4;41;", "squKKIPal"},         {"4;42;", "squKKIGr"},         {"4;51;", "squReklamaPal"},
        {"4;52;", "squReklamaGr"},      {"4;61;", "squRybacyPal"},     {"4;62;", "squRybacyGr"}};
    const QVariantMap p = okres(m_dataOd, m_dataDo);
    for (const auto &[kod, nazwa] : kPary) {
        const QString komponent = QString::fromLatin1(nazwa);
        // The query's name selects the record layout: one containing "Pal" is written per fuel,
        // any other per goods group. A new entry in the table has to follow this naming.
        const bool paliwo = komponent.contains(QStringLiteral("Pal"));
        db::SqlQuery &q = m_dm->Otworz(komponent, p);
        while (q.next()) {
            // Discount and tax are derived, not read. With bez 123.00, po 110.70 and netto 90.00
            // the discount is written as 1230 and the tax as 2070. Fuel records carry the unit
            // price, group records the gross value after discount.
            const Currency ilosc = q.currency(QStringLiteral("ilosc")), bez = q.currency(QStringLiteral("bruttobezrab")),
                           po = q.currency(QStringLiteral("bruttoporab")), netto = q.currency(QStringLiteral("nettoporab"));
            const QString vat = GetVatMark(q.currency(QStringLiteral("vat")));
            QStringList f;
            if (paliwo)
                f << OczyscTekst(q.text(QStringLiteral("ean"))) << OczyscTekst(q.text(QStringLiteral("idzrt")))
                  << OczyscTekst(q.text(QStringLiteral("nazwa"))) << razy(ilosc, kRazy1000)
                  << razy(q.currency(QStringLiteral("cenabrutto")), kRazy100) << razy(bez, kRazy100) << razy(bez - po, kRazy100)
                  << vat << razy(po - netto, kRazy100) << razy(netto, kRazy100);
            else
                f << OczyscTekst(q.text(QStringLiteral("nrgrupy"))) << OczyscTekst(q.text(QStringLiteral("nazwagrupy")))
                  << razy(ilosc, kRazy1000) << razy(bez, kRazy100) << razy(bez - po, kRazy100) << razy(po, kRazy100) << vat
                  << razy(po - netto, kRazy100) << razy(netto, kRazy100);
            DataCont << linia(QString::fromLatin1(kod), f);
        }
    }
}

void TZELTOD5Export::AddCash()
{
    const QVariantMap p = okres(m_dataOd, m_dataDo);
    // Writes one record per document, or a single placeholder such as "5;2;0;;" when there is
    // none, so the code is present in the file even for a period without documents.
    const auto dokumenty = [&](const char *kod, const char *komponent) {
        db::SqlQuery &q = m_dm->Otworz(QString::fromLatin1(komponent), p);
        int n = 0;
        for (; q.next(); ++n)
            DataCont << linia(QString::fromLatin1(kod), {razy(q.currency(QStringLiteral("kwota")), kRazy100),
                                                         OczyscTekst(q.text(QStringLiteral("nrdok")) + QLatin1Char(' ') + q.text(QStringLiteral("nazwa")))});
        if (n == 0)
            DataCont << QString::fromLatin1(kod) + QStringLiteral("0;;");
    };
    // Takes one column from the first row only; the query is expected to do the summing. No row
    // counts as zero.
    const auto suma = [&](const QString &komponent, const QVariantMap &par, const QString &kolumna) {
        db::SqlQuery &q = m_dm->Otworz(komponent, par);
        return q.next() ? q.currency(kolumna) : Currency();
    };
    // Like dokumenty, but with four fields per customer, so its placeholder has four as well:
    // "5;448;0;0;;;".
    const auto klienci = [&](const char *kod, const char *komponent) {
        db::SqlQuery &q = m_dm->Otworz(QString::fromLatin1(komponent), p);
        int n = 0;
        for (; q.next(); ++n)
            DataCont << linia(QString::fromLatin1(kod), {razy(q.currency(QStringLiteral("wartosc")), kRazy100),
                                                         liczba(q.integer(QStringLiteral("ilosctrans"))),
                                                         OczyscTekst(q.text(QStringLiteral("nazwa"))), OczyscTekst(q.text(QStringLiteral("nip")))});
        if (n == 0)
            DataCont << QString::fromLatin1(kod) + QStringLiteral("0;0;;;");
    };

    // The earlier cash is written without multiplying by 100, unlike the other amounts here,
    // because the stored value is already used on that scale when "5;9;" is computed.
    DataCont << linia(QStringLiteral("5;1;"), {FormatujWzorem(m_gotowkaPoprz, QStringLiteral("0"))});
    dokumenty("5;2;", "squKP");
    DataCont << linia(QStringLiteral("5;3;"), {razy(suma(QStringLiteral("squSprzRazem"), p, QStringLiteral("wartosc")), kRazy100)});
    {
        db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squCzeki"), p);
        const bool jest = q.next();
        // Without a row the value and the count stay empty and are not zero: the record is then
        // "5;401;;;CZEK;".
        DataCont << linia(QStringLiteral("5;401;"), {jest ? razy(q.currency(QStringLiteral("wartosc")), kRazy100) : QString(),
                                                     jest ? liczba(q.integer(QStringLiteral("ilosctrans"))) : QString(),
                                                     QStringLiteral("CZEK")});
    }
    klienci("5;448;", "squFVTerm");
    klienci("5;449;", "squWZ");
    static const std::pair<const char *, const char *> kKarty[] = {
        {"5;450;", "0"}, {"5;451;", "1"}, {"5;451;", "6"}, {"5;457;", "7"}, {"5;458;", "8"}};
    // Labels are matched to kKarty by position, so both tables and the loop's bound have to change
    // together.
    static const char *const kEtykiety[] = {"PolCard", "PKO", "Euroshell", "DKV", "UTA"};
    for (int i = 0; i < 5; ++i) {
        QVariantMap par = p;
        par[QStringLiteral("pKod")] = QString::fromLatin1(kKarty[i].second);
        db::SqlQuery &q = m_dm->Otworz(QStringLiteral("squKartyPlat"), par);
        // No row and a zero count are treated alike. The value is read only for a non-zero count,
        // so the query is not asked for a column when it has no row.
        const qint64 ile = q.next() ? q.integer(QStringLiteral("ilosctrans")) : 0;
        DataCont << linia(QString::fromLatin1(kKarty[i].first),
                          {ile == 0 ? QStringLiteral("0") : razy(q.currency(QStringLiteral("wartosc")), kRazy100),
                           ile == 0 ? QStringLiteral("0") : liczba(ile), QString::fromLatin1(kEtykiety[i])});
    }
    // Kept as the receiver has always had it: the other cards' line matches
    // no transaction until the owner says which cards it is to cover.
    DataCont << QStringLiteral("5;458;;;POZOSTALE;");
    DataCont << QStringLiteral("5;5;0;0;");
    dokumenty("5;6;", "squKW");
    dokumenty("5;7;", "squInkaso");
    DataCont << QStringLiteral("5;8;0;");
    const Currency gotowka = suma(QStringLiteral("squGotowka"), p, QStringLiteral("gotowka"));
    // Adds the period's cash to the earlier cash, scaling only the former: 50000 stored and 123.45
    // taken give 50000 + 12345 = 62345.
    DataCont << linia(QStringLiteral("5;9;"), {FormatujWzorem(m_gotowkaPoprz + gotowka.multipliedBy(kRazy100), kH)});
    DataCont << linia(QStringLiteral("5;10;"), {FormatujWzorem(m_gotowkaPoprz, kH)});
}

void TZELTOD5Export::AddCounts()
{
    // One map serves both count queries, so the document types are bound together with the period
    // before either is opened.
    QVariantMap p = okres(m_dataOd, m_dataDo);
    p[QStringLiteral("tdParagon")] = 12;
    p[QStringLiteral("tdParagonAnul")] = 31;
    p[QStringLiteral("tdZwrotPar")] = 17;
    p[QStringLiteral("tdFVKor")] = 10;
    const auto ile = [&](const char *komponent) {
        db::SqlQuery &q = m_dm->Otworz(QString::fromLatin1(komponent), p);
        return q.next() ? q.integer(QStringLiteral("ilosc")) : 0;
    };
    const qint64 par = ile("squIloscPar");
    const qint64 anul = ile("squIloscParAnul");
    DataCont << linia(QStringLiteral("6;"), {liczba(par, QStringLiteral("0")), liczba(anul, QStringLiteral("0"))});
}

// Writes the first and last document number per kind. The order of the table is the order of the
// records, and the trailer follows them.
void TZELTOD5Export::AddNumbers()
{
    // The value is a QVariant because most kinds are chosen by a number and one by a letter. A
    // null parametr means that the query takes only the period.
    struct Numery
    {
        const char *kod, *komponent, *parametr;
        QVariant wartosc;
    };
    const Numery kNumery[] = {{"7;1;", "squNrTypDok", "pTypDok", 1},      {"7;2;", "squNrTypDok", "pTypDok", 10},
                              {"7;3;", "squNrTypDok", "pTypDok", 3},      {"7;4;", "squNrTypDok", "pTypDok", 4},
                              {"7;5;", "squNrTypDokDod1", "pTypDok", 9},  {"7;6;", "squNrTypDokDod1", "pTypDok", 8},
                              {"7;8;", "squNrAR", nullptr, {}},           {"7;10;", "squNrTypTrans", "pTypTr", QStringLiteral("F")}};
    for (const Numery &n : kNumery) {
        QVariantMap p = okres(m_dataOd, m_dataDo);
        if (n.parametr)
            p[QString::fromLatin1(n.parametr)] = n.wartosc;
        db::SqlQuery &q = m_dm->Otworz(QString::fromLatin1(n.komponent), p);
        // A kind with no documents still gets its record, with both numbers empty, as in "7;1;;;".
        const bool jest = q.next();
        DataCont << linia(QString::fromLatin1(n.kod), {jest ? OczyscTekst(q.text(QStringLiteral("nrod")).trimmed()) : QString(),
                                                       jest ? OczyscTekst(q.text(QStringLiteral("nrdo")).trimmed()) : QString()});
    }
}

} // namespace vask::exports::sap
