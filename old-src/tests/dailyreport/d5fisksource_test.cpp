// The daily report's fiscal part, filled from the first daily report of a
// small station's day.
#include "d5printouttest.h"

namespace vask::test {

namespace {

// (2026-01-01 06:00, 2026-01-02 06:00]. On the fiscal printer: ON and coffee
// on receipt P1 (transaction 101), a car wash at 0 % on P2 (102); a receipt
// fiscalised after DataDo and a line without a receipt number stay out.
// Without a receipt: FV 1 (before the period, cash) corrected in the period
// from 10 l to 4 l; FV 2 (card) and its correction to nothing cancel out.
const char *const kFiskDzien = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00');
insert into grupypoztow (id, nr, nazwa) values (1, '1', 'Napoje'), (2, '2', 'Myjnia');
insert into poztow (id, nazwa, typpoztow, grupaid) values (10, 'Olej napędowy', 1, null), (20, 'Benzyna 95', 1, null),
  (30, 'Kawa', 2, 1), (40, 'Mycie', 8, 2), (50, 'Baton', 2, null);
insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1), (4, 'Karta', 4);
insert into nagltr (nagltrid, nrparagonu, data, datafisk) values (500, 'P1', '2026-01-01 10:00', '2026-01-01 10:00'),
  (501, 'P2', '2026-01-01 11:00', '2026-01-01 11:00'), (502, 'P3', '2026-01-02 06:00', '2026-01-02 06:00:01'),
  (503, null, '2026-01-01 12:00', '2026-01-01 12:00');
insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values (1, 101, 10, '2026-01-01 10:00', 12, 1000),
  (2, 101, 30, '2026-01-01 10:00', 12, 2), (3, 102, 40, '2026-01-01 11:00', 12, 1), (4, 103, 50, '2026-01-02 06:00', 12, 1),
  (5, 104, 50, '2026-01-01 12:00', 12, 1);
insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, dotyczydokid) values
  (10, 1, 'FV 1', '2025-12-31 10:00', 0, null), (11, 10, 'KF 1', '2026-01-01 13:00', 0, 10),
  (12, 1, 'FV 2', '2026-01-01 14:00', 0, null), (13, 10, 'KF 2', '2026-01-01 15:00', 0, 12);
insert into pozdokrozch (id, poztransakcid, nagldokrozchid, nagltrid, poztowid, poztownazwa, ilosc, cenajed,
  cenajednprzedrabatem, kwota, vatwartproc, vatsymbol, dodid) values
  (1, 1, null, 500, 10, 'ON', 1000, 600, 600, 6000, 2300, 1, null), (2, 2, null, 500, 30, 'Kawa', 2, 500, 500, 1000, 800, 2, null),
  (3, 3, null, 501, 40, 'Mycie', 1, 2000, 2000, 2000, 0, 8, null), (4, 4, null, 502, 50, 'Baton', 1, 300, 300, 300, 2300, 1, null),
  (5, 5, null, 503, 50, 'Baton', 1, 300, 300, 300, 2300, 1, null),
  (10, null, 10, null, 10, 'ON', 1000, 600, 600, 6000, 2300, 1, null),
  (11, null, 11, null, 10, 'ON', 400, 600, 600, 2400, 2300, 1, 10),
  (12, null, 12, null, 20, 'PB95', 200, 650, 650, 1300, 2300, 1, null),
  (13, null, 13, null, 20, 'PB95', 0, 650, 650, 0, 2300, 1, 12);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values
  (1, 10, 18, 1, 60, 11.22, 0), (2, 11, 18, 1, -36, -6.73, 0), (3, 12, 18, 4, 13, 2.43, 0);
)SQL";

class D5FiskSourceTest : public D5PrintoutTest
{
protected:
    const char *Dzien() const override { return kFiskDzien; }

    QString drukuj() { return Drukuj(dailyreport::WydrukD5Fisk); }

    // The printed lines of one part (from its title to the next), runs of
    // blanks made one.
    QStringList czesc(const char *tytul)
    {
        QStringList l;
        for (const QString &w : drukuj().split(QLatin1Char('\n')))
            l << w.simplified();
        const qsizetype od = l.indexOf(QString::fromUtf8(tytul));
        EXPECT_GE(od, 0) << l.join(QLatin1Char('\n')).toStdString();
        QStringList out;
        for (qsizetype i = od + 2; i < l.size() && !l[i].startsWith(QStringLiteral("=====")); ++i)
            if (!l[i].isEmpty() && !l[i].startsWith(QStringLiteral("-----")))
                out << l[i];
        return out;
    }
};

} // namespace

// The first daily report has no report before it and still prints its
// period's receipts: by product, by service and article group, by rate
// (0 % as letter, blank, "%") and by kind, each with its sums and the
// part's totals.
TEST_F(D5FiskSourceTest, FiscalPartOfTheFirstReportPrintsItsReceipts)
{
    EXPECT_EQ(czesc("SPRZEDAŻ FISKALNA"), (QStringList{
        QStringLiteral("Paliwa"), QStringLiteral("Nazwa Ilość Brutto Stawka VAT Netto"),
        QStringLiteral("Olej napędowy 10,000 60,00 A 23% 11,22 48,78"), QStringLiteral("Razem: 10,000 60,00 11,22 48,78"),
        QStringLiteral("Usługi"), QStringLiteral("Nazwa Ilość Brutto Stawka VAT Netto"),
        QStringLiteral("Myjnia 1,000 20,00 D % 0,00 20,00"), QStringLiteral("Razem: 1,000 20,00 0,00 20,00"),
        QStringLiteral("Artykuły"), QStringLiteral("Nazwa Ilość Brutto Stawka VAT Netto"),
        QStringLiteral("Napoje 2,000 10,00 B 8% 0,74 9,26"), QStringLiteral("Razem: 2,000 10,00 0,74 9,26"),
        QStringLiteral("Razem część: 13,000 90,00 11,96 78,04"),
        QStringLiteral("Stawki VAT"), QStringLiteral("Stawka Ilość Brutto VAT Netto"),
        QStringLiteral("A 23% 10,00 60,00 11,22 48,78"), QStringLiteral("B 8% 2,00 10,00 0,74 9,26"),
        QStringLiteral("D % 1,00 20,00 0,00 20,00"),
        QStringLiteral("Dokumenty"), QStringLiteral("Rodzaj Od nr Do nr Ilość"), QStringLiteral("Paragony 101 102 2"),
    }));
}

// A correction lowering an invoice's quantity counts negative in the
// non-fiscal and whole parts; an invoice its correction cancels is not
// listed; the cash and card amounts are the documents' payment rows.
TEST_F(D5FiskSourceTest, NonFiscalPartTakesCorrectionsNetOfTheirInvoices)
{
    const QStringList nf = czesc("SPRZEDAŻ NIEFISKALNA (FAKTURY BEZ PARAGONU)");
    EXPECT_EQ(nf, (QStringList{
        QStringLiteral("Paliwa"), QStringLiteral("Nazwa Ilość Brutto Stawka VAT Netto"),
        QStringLiteral("Olej napędowy -6,000 -36,00 A 23% -6,73 -29,27"), QStringLiteral("Razem: -6,000 -36,00 -6,73 -29,27"),
        QStringLiteral("Razem część: -6,000 -36,00 -6,73 -29,27"),
        QStringLiteral("Stawki VAT"), QStringLiteral("Stawka Ilość Brutto VAT Netto"),
        QStringLiteral("A 23% -6,00 -36,00 -6,73 -29,27"),
        QStringLiteral("Zapłacono gotówką: -36,00"), QStringLiteral("Zapłacono kartą: 13,00"),
        QStringLiteral("Dokumenty"), QStringLiteral("Rodzaj Od nr Do nr Ilość"), QStringLiteral("Faktury FV 2 FV 2 1"),
        QStringLiteral("Korekty faktur KF 1 KF 2 2"),
    }));
    const QStringList razem = czesc("SPRZEDAŻ RAZEM");
    EXPECT_TRUE(razem.contains(QStringLiteral("Olej napędowy 4,000 24,00 A 23% 4,49 19,51")))
        << razem.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(razem.join(QLatin1Char('\n')).contains(QStringLiteral("Benzyna"))) << razem.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(razem.contains(QStringLiteral("Razem część: 7,000 54,00 5,23 48,77")))
        << razem.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(razem.mid(razem.indexOf(QStringLiteral("Dokumenty")) + 2),
              (QStringList{QStringLiteral("Faktury FV 2 FV 2 1"), QStringLiteral("Korekty faktur KF 1 KF 2 2"),
                           QStringLiteral("Paragony 101 102 2")}));
}

// Without non-fiscal documents the part's sections are left out whole and
// its totals and payment amounts print 0, not the fiscal part's.
TEST_F(D5FiskSourceTest, PeriodWithoutNonFiscalInvoicesLeavesThePartEmpty)
{
    exec(QStringLiteral("delete from fpldok"));
    EXPECT_EQ(czesc("SPRZEDAŻ NIEFISKALNA (FAKTURY BEZ PARAGONU)"),
              (QStringList{QStringLiteral("Razem część: 0,000 0,00 0,00 0,00"), QStringLiteral("Zapłacono gotówką: 0,00"),
                           QStringLiteral("Zapłacono kartą: 0,00")}));
}

TEST(D5FiskKindNamesTest, EveryKindOfTheTableAndNoOther)
{
    struct Case { qint64 typ; const char *nazwa; };
    const Case cases[] = {
        {1, "Faktury"}, {3, "Wydania na WZ"}, {4, "Rozchody wewnętrzne - zużycie"}, {5, "Przyjęcia zewnętrzne"},
        {10, "Korekty faktur"}, {12, "Paragony"}, {17, "Zwroty paragonów"}, {18, "Korekty stanu magazynu - rozchody"},
        {19, "Korekty stanu magazynu - przychody"}, {22, "Korekty przyjęć zewnętrznych"}, {27, "Przeceny"},
        {29, "Korekty wydań na WZ"}, {30, "Korekty rozchodów wewnętrznych"}, {2, ""}, {65, ""}, {0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(dailyreport::NazwaRodzajuDokFisk(c.typ), QString::fromUtf8(c.nazwa)) << c.typ;
}

// The built-in layout, as the golden file shows it (today's date made a
// placeholder).
TEST_F(D5FiskSourceTest, BuiltInLayoutPrintsAsTheGoldenFileShows)
{
    JakWzorzec(drukuj(), QStringLiteral("d5_176.txt"));
}

} // namespace vask::test
