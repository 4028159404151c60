/*
 * Writes the stock of one daily report as a numbered file: a header line, a line for each group of
 * stock rows and a closing line with count and totals. The file number comes from the settings and
 * is stored back only after a successful save. Failures of numbering, header or saving end the run
 * early and are left in Error for the caller to check.
 */
#include "exports/sap/sapmag.h"

#include "core/settings/configfile.h"
#include "db/sql/sqlquery.h"
#include "exports/common/pliktekstowy.h"

namespace vask::exports::sap {

void TExSapMag::CreateSAPExportFile(qint32 aD5ID)
{
    Error = sapOk;
    D5ID = aD5ID;
    CRCIlosc = CRCBrutto = CRCNetto = CRCZakup = Currency();
    TConfigFile *config = Ustawienia(m_env);
    const TNumerPliku numer = NumerPliku(config, QStringLiteral("MaxMag"), QStringLiteral("NrMag"), sapBrakMaxMag, sapBrakNrMag);
    Error = numer.blad;
    if (Error != sapOk)
        return;
    NrExport = numer.nastepny;
    Data = Teraz(m_env);
    // The end of the report replaces the current time set above, which stays only when the report
    // or its end date is missing.
    if (const std::optional<QVariant> koniec = db::SqlQuery::scalar(
            m_env.db, QStringLiteral("select datado from naglrapd5 where id = :id"), {{QStringLiteral(":id"), D5ID}});
        koniec && !koniec->isNull())
        Data = koniec->toDateTime();

    TSAPExHeader naglowek(m_env);
    QStringList linie{naglowek.GetHeaderStr(sapPlikStanow, Data, Data, NrExport, 0)};
    // The header reports its failure through its own Error, so it has to be checked before the
    // line is used.
    if (naglowek.Error != sapOk) {
        Error = naglowek.Error;
        return;
    }
    db::SqlQuery q(m_env.db, QStringLiteral(
        "select s.data, s.ean, s.vat, s.jednmiary, s.nazwanastacji, s.ilosctr, sum(s.ilosc) as ilosc,"
        " sum(s.brutto) as brutto, sum(s.netto) as netto, sum(s.zakup) as zakup"
        " from stany s join nagstanmag n on n.id = s.naglid where n.rapid = :id"
        " group by s.data, s.ean, s.vat, s.jednmiary, s.nazwanastacji, s.ilosctr order by s.ean, s.data"));
    q.bind(QStringLiteral(":id"), D5ID);
    q.run();
    const QString h = QStringLiteral("#");
    const Currency tysiac = Currency::fromInt(1000), sto = Currency::fromInt(100);
    while (q.next()) {
        // Scaled so that the file holds whole numbers: a quantity of 1.234 becomes 1234 and an
        // amount of 12.50 becomes 1250. The pattern "#" leaves the field empty for zero.
        const Currency ilosc = q.currency(QStringLiteral("ilosc")).multipliedBy(tysiac);
        const Currency brutto = q.currency(QStringLiteral("brutto")).multipliedBy(sto);
        const Currency netto = q.currency(QStringLiteral("netto")).multipliedBy(sto);
        const Currency zakup = q.currency(QStringLiteral("zakup")).multipliedBy(sto);
        // Nineteen empty fields from the start; those not set below stay empty but keep their
        // separators, so later fields hold their positions.
        QStringList f(19);
        f[0] = QStringLiteral("S");
        f[1] = FormatujDate(q.dateTime(QStringLiteral("data")), QStringLiteral("yyyymmdd hhnnss"));
        f[2] = OczyscTekst(q.text(QStringLiteral("ean")));
        f[4] = FormatujWzorem(ilosc, h);
        f[6] = FormatujWzorem(brutto, h);
        f[7] = FormatujWzorem(netto, h);
        f[8] = FormatujWzorem(zakup, h);
        // Written without scaling, unlike the quantity in f[4], and not added to any total.
        f[10] = FormatujWzorem(q.currency(QStringLiteral("ilosctr")), h);
        f[11] = KodVAT(q.currency(QStringLiteral("vat")));
        f[13] = OczyscTekst(q.text(QStringLiteral("jednmiary")));
        f[14] = OczyscTekst(q.text(QStringLiteral("nazwanastacji")));
        // The totals take the scaled values before they are rounded for the line.
        CRCIlosc += ilosc;
        CRCBrutto += brutto;
        CRCNetto += netto;
        CRCZakup += zakup;
        linie << f.join(QLatin1Char(';'));
    }
    // The count includes the header and this closing line: with three stock lines the list holds
    // 4, so 5 is written.
    linie << QStringList{QStringLiteral("9"), FormatujWzorem(qint64(linie.size() + 1), h), FormatujWzorem(CRCIlosc, h),
                         FormatujWzorem(CRCBrutto, h), FormatujWzorem(CRCNetto, h), FormatujWzorem(CRCZakup, h)}
                 .join(QLatin1Char(';'));
    // Named with the number of the file before this one, as the receiver
    // has always been sent it.
    FileName = NazwaPlikuSAP(config, numer.ostatni, QStringLiteral(".mag"));
    // An empty name counts as a failed save; in both cases NrMag keeps its old value and the
    // number isn't used up.
    if (FileName.isEmpty() || !ZapiszLinie(FileName, Zapieczetuj(linie, Data.date()))) {
        Error = sapBladZapisu;
        return;
    }
    // Stored last, so that the number moves on only once the file is in place.
    config->WriteStr(QStringLiteral("SAP"), QStringLiteral("NrMag"), FormatujWzorem(qint64(NrExport), h));
}

} // namespace vask::exports::sap
