/*
 * Collects the lines of a monthly balance in Data and saves them in one go at the end. RunExport
 * drives it all: it creates the data module dmD1, settles the period, names the file, appends the
 * header, the fuels, the groups and the end mark, then writes. The private steps rely on dmD1 and
 * on the span fields set before them, so they work only in that order. Fuels and groups are both
 * built by moving several open queries to the same key and reading one value from each.
 */
#include "exports/sap/exd1.h"

#include "core/settings/configfile.h"
#include "db/sql/sqlquery.h"
#include "exports/common/pliktekstowy.h"
#include "reports/d1/dmd1.h"

#include <stdexcept>

namespace vask::exports::sap {

namespace {

// Reads its argument as Latin-1, so it suits plain ASCII names; the messages with Polish letters
// use QStringLiteral instead.
QString exS(const char *t) { return QString::fromLatin1(t); }

// Quantities "0.000", money "0.00": "." always.
QString ilosc(Currency c) { return c.toDecimalString(3); }
QString kwota(Currency c) { return c.toDecimalString(2); }

// The zero date the name takes when the month has no daily report.
const QDateTime kDataZerowa(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

// Only a reference is kept: the environment must outlive this object.
TExD1::TExD1(const TSAPSrodowisko &env) : m_env(env) {}

// Defined here, where TdmD1 is complete; the header only declares it.
TExD1::~TExD1() = default;

void TExD1::SetData(quint16 aMonth, quint16 aYear)
{
    Month = aMonth;
    Year = aYear;
}

void TExD1::SetDataD5(qint32 aOdD5ID, qint32 aDoD5ID)
{
    OdD5ID = aOdD5ID;
    DoD5ID = aDoD5ID;
    // A report that isn't found gives an invalid date. For the second report that makes Month and
    // Year 0, and FindD5Range then leaves the span alone.
    const auto koniec = [this](qint32 id) {
        db::SqlQuery q(m_env.db, exS("select datado from naglrapd5 where id = :id"));
        q.bind(exS(":id"), id).run();
        return q.next() ? q.dateTime(exS("datado")) : QDateTime();
    };
    DataOd = koniec(aOdD5ID);
    DataDo = koniec(aDoD5ID);
    Month = quint16(DataDo.date().month());
    Year = quint16(DataDo.date().year());
}

void TExD1::FindD5Range()
{
    // The D1 printout's own period: a month whose first report has no
    // predecessor starts at that report's end, not at the zero date.
    reports::TOkresD1 okres;
    // The month is tested first, so an impossible one never reaches the query. On either refusal
    // the dates and report numbers keep their former values; on success they replace those set by
    // SetDataD5.
    if (Month < 1 || Month > 12 || dmD1->ResolveMonthPeriod(Month, Year, okres) != 0)
        return;
    DataOd = okres.DataOd;
    DataDo = okres.DataDo;
    OdD5ID = okres.OdD5ID;
    DoD5ID = okres.DoD5ID;
}

void TExD1::MakeFileName()
{
    // The name takes month, day, hour and seconds, without minutes: an end of 31 March 22:15:40
    // gives "03312240.D1", and the zero date gives "12300000.D1".
    const QDateTime koniec = DataDo.isValid() ? DataDo : kDataZerowa;
    const QString nazwa = koniec.toString(exS("MMddHHss")) + exS(".D1");
    QString folder;
    TConfigFile *config = Ustawienia(m_env);
    // A folder of blanks only is refused, while an empty one passes and leaves the bare file name.
    if (config && config->ReadStr(exS("SAP"), exS("SAPDir"), false, folder) && !folder.isEmpty()
        && folder.trimmed().isEmpty())
        throw std::runtime_error("Folder SAPDir nie jest ustawiony");
    FileName = SciezkaWFolderze(folder, nazwa);
}

void TExD1::AddHeader()
{
    // A missing station number counts as empty and is let through; only one with other characters
    // raises.
    const QString stacja = CzytajSAP(Ustawienia(m_env), exS("NrStacji")).value_or(QString());
    if (!stacja.isEmpty() && !LiteryICyfry(stacja))
        throw std::runtime_error(
            QStringLiteral("Numer stacji \"%1\" może zawierać tylko litery i cyfry").arg(stacja).toStdString());
    Data << exS("#D1;") + CzteryZnaki(stacja);
    Data << QString::number(Month) + QLatin1Char(';') + QString::number(Year);
}

void TExD1::AddFuels()
{
    reports::TdmD1 &d = *dmD1;
    Data << exS("#Paliwa");
    for (reports::TZapytanieRaportu *q : {&d.squDostPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb}) {
        q->SetParam(exS("pDataOd"), DataOd);
        q->SetParam(exS("pDataDo"), DataDo);
    }
    // The opening stock comes from the report that starts the span, the closing stock from the one
    // that ends it.
    d.squBeginPal.SetParam(exS("pID"), OdD5ID);
    d.squEndPal.SetParam(exS("pID"), DoD5ID);
    for (reports::TZapytanieRaportu *q :
         {&d.squDostPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb, &d.squBeginPal, &d.squEndPal, &d.squPozTowPal})
        q->Open();
    const QString klucz = exS("poztowid"), il = exS("ilosc");
    // Reads the row on which the last Locate left the query, so Locate must have run for this id.
    // A query standing elsewhere or at its end counts as zero.
    const auto wartosc = [&](reports::TZapytanieRaportu &q, qint64 id) {
        return !q.Eof() && q.Integer(klucz) == id ? q.Kwota(il) : Currency();
    };
    for (; !d.squPozTowPal.Eof(); d.squPozTowPal.Next()) {
        const qint64 id = d.squPozTowPal.Integer(exS("id"));
        bool jest = false;
        // Locate stands to the left of || so that it runs for every query. The other way round,
        // the first hit would leave the remaining queries on the row of an earlier fuel.
        for (reports::TZapytanieRaportu *q : {&d.squBeginPal, &d.squEndPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb})
            jest = q->Locate(klucz, id) || jest;
        if (!jest)
            continue;
        const QString kod = OczyscTekst(d.squPozTowPal.Tekst(exS("kodkresk")));
        const QString opis = kod + QLatin1Char(';') + kod + QLatin1Char(';') + OczyscTekst(d.squPozTowPal.Tekst(exS("nazwa")));
        // Locate finds the first delivery and the loop goes on while the id stays the same, so it
        // needs the rows of one fuel next to each other. Each delivery makes a line of eight
        // fields.
        if (d.squDostPal.Locate(klucz, id))
            for (; !d.squDostPal.Eof() && d.squDostPal.Integer(klucz) == id; d.squDostPal.Next())
                Data << QStringList{opis, d.squDostPal.Tekst(exS("day")), exS("1"), OczyscTekst(d.squDostPal.Tekst(exS("inne"))),
                                    kwota(d.squDostPal.Kwota(exS("cenabrutto"))), ilosc(d.squDostPal.Kwota(il))}
                            .join(QLatin1Char(';'));
        // The balance line has eleven fields: code twice, name, deliveries, opening stock, issues,
        // stocktaking, three constants and the closing stock.
        Data << QStringList{opis,
                            ilosc(wartosc(d.squDostPalZb, id)),
                            ilosc(wartosc(d.squBeginPal, id)),
                            ilosc(wartosc(d.squRozchPalZb, id)),
                            ilosc(wartosc(d.squInwentPalZb, id)),
                            exS("0.000"),
                            exS("0.000"),
                            exS("0"),
                            ilosc(wartosc(d.squEndPal, id))}
                    .join(QLatin1Char(';'));
    }
    for (reports::TZapytanieRaportu *q :
         {&d.squDostPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb, &d.squBeginPal, &d.squEndPal, &d.squPozTowPal})
        q->Close();
}

void TExD1::AddGroups()
{
    reports::TdmD1 &d = *dmD1;
    Data << exS("#Grupy");
    for (reports::TZapytanieRaportu *q : {&d.squDostZb, &d.squRozchZb, &d.squInwentZb, &d.squPrzeceny}) {
        q->SetParam(exS("pDataOd"), DataOd);
        q->SetParam(exS("pDataDo"), DataDo);
    }
    d.squBegin.SetParam(exS("pID"), OdD5ID);
    d.squEnd.SetParam(exS("pID"), DoD5ID);
    // The order here is the order of the columns in the file; squEnd has to stay last.
    reports::TZapytanieRaportu *wartosci[] = {&d.squDostZb, &d.squBegin, &d.squRozchZb, &d.squInwentZb, &d.squPrzeceny, &d.squEnd};
    d.squGrupa.Open();
    for (reports::TZapytanieRaportu *q : wartosci)
        q->Open();
    const QString klucz = exS("grupaid");
    const auto linia = [&](const QString &nr, const QString &nazwa, qint64 id) {
        QStringList pola{nr, nazwa};
        for (reports::TZapytanieRaportu *q : wartosci) {
            // Two constant fields go before the closing value. A group with only an opening value
            // of 100 ends in "0.00;100.00;0.00;0.00;0.00;0;0;0.00".
            if (q == &d.squEnd)
                pola << exS("0") << exS("0");
            pola << kwota(!q->Eof() && q->Integer(klucz) == id ? q->Kwota(exS("wartbrutto")) : Currency());
        }
        Data << pola.join(QLatin1Char(';'));
    };
    for (; !d.squGrupa.Eof(); d.squGrupa.Next()) {
        const qint64 id = d.squGrupa.Integer(exS("id"));
        bool jest = false;
        for (reports::TZapytanieRaportu *q : wartosci)
            jest = q->Locate(klucz, id) || jest;
        if (jest)
            linia(OczyscTekst(d.squGrupa.Tekst(exS("nr"))), OczyscTekst(d.squGrupa.Tekst(exS("nazwa"))), id);
    }
    // Key 0 stands for goods without a group. They have no row in squGrupa, so they are looked up
    // separately, and their line starts with two empty fields, ";;".
    bool bezGrupy = false;
    for (reports::TZapytanieRaportu *q : wartosci)
        bezGrupy = q->Locate(klucz, 0) || bezGrupy;
    if (bezGrupy)
        linia(QString(), QString(), 0);
    d.squGrupa.Close();
    for (reports::TZapytanieRaportu *q : wartosci)
        q->Close();
}

void TExD1::AddEnd() { Data << exS("#KONIEC D1"); }

void TExD1::RunExport()
{
    Data.clear();
    FileName.clear();
    dmD1 = std::make_unique<reports::TdmD1>(m_env.db);
    // Drops the data module on every way out, also when a step throws with its queries still open.
    struct Zwolnij
    {
        TExD1 *e;
        ~Zwolnij() { e->dmD1.reset(); }
    } zwolnij{this};
    // The period must come first: the file name uses its end and the queries use its dates and
    // report numbers.
    FindD5Range();
    MakeFileName();
    AddHeader();
    AddFuels();
    AddGroups();
    AddEnd();
    QString blad;
    // Nothing touches the disk before this point, so a failure in an earlier step leaves any file
    // of that name as it was.
    if (!ZapiszLinie(FileName, Data, &blad))
        throw std::runtime_error(QStringLiteral("Nie zapisano pliku %1: %2").arg(FileName, blad).toStdString());
}

} // namespace vask::exports::sap
