/*
 * Prepares a month's statement from the NaglRapD5 reports for the screen or the printer.
 * SetOkresCzasu comes first: it finds the reports through TdmMatAjent and stores the period, which
 * Opcje turns into options for either output. A screen run writes a file and passes its name to
 * the Podglad callback, and a later print request can reuse that file. IsPlik and NaDrukarke carry
 * the state between calls: whether a preview can be offered again, and whether output went to the
 * printer.
 */
#include "statements/matajent.h"

#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templateoutput.h"
#include "statements/modzestawienia.h"

#include <QFile>

#include <exception>

namespace vask::statements {

namespace {

const QString kBrakDokumentow = QStringLiteral("Brak dokumentów w danym miesiącu");
const QString kTytulWydruku = QStringLiteral("MatAjent");
const QString kTytulPodgladu = QStringLiteral("Podgląd wydruku");

// Hands back the first row at most, so the ORDER BY of the calling query decides which report wins
// when several match; no row gives nullopt.
std::optional<TRaportD5MatAjent> jeden(db::SqlQuery &q)
{
    q.run();
    if (!q.next())
        return std::nullopt;
    TRaportD5MatAjent r;
    r.ID = qint32(q.integer(QStringLiteral("ID")));
    r.DataOd = q.dateTime(QStringLiteral("DataOd"));
    r.DataDo = q.dateTime(QStringLiteral("DataDo"));
    r.NagOdczytyOdID = qint32(q.integer(QStringLiteral("NagOdczytyOdID")));
    r.NagOdczytyDoID = qint32(q.integer(QStringLiteral("NagOdczytyDoID")));
    return r;
}

} // namespace

// Takes the earliest DataOd among reports whose DataDo falls in the range, both ends included; on
// a tie the lowest ID wins. With no such report MIN is null, the equality matches nothing and the
// answer is empty.
std::optional<TRaportD5MatAjent> TdmMatAjent::squOd(const QDateTime &od, const QDateTime &do_) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "SELECT ND5.* FROM NaglRapD5 ND5, (SELECT MIN(DataOd) MinData FROM NaglRapD5"
        " WHERE DataDo BETWEEN :pDataOd AND :pDataDo AND TypRap = 1) MD"
        " WHERE (ND5.DataOd = MD.MinData) AND ND5.TypRap = 1 ORDER BY ND5.ID"));
    q.bind(QStringLiteral(":pDataOd"), od).bind(QStringLiteral(":pDataDo"), do_);
    return jeden(q);
}

// Mirror of squOd for the end of the period: the latest DataDo in the range, and on a tie the
// highest ID.
std::optional<TRaportD5MatAjent> TdmMatAjent::squDo(const QDateTime &od, const QDateTime &do_) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "SELECT ND5.* FROM NaglRapD5 ND5, (SELECT MAX(DataDo) MaxData FROM NaglRapD5"
        " WHERE DataDo BETWEEN :pDataOd AND :pDataDo AND TypRap = 1) MD"
        " WHERE (ND5.DataDo = MD.MaxData) AND ND5.TypRap = 1 ORDER BY ND5.ID DESC"));
    q.bind(QStringLiteral(":pDataOd"), od).bind(QStringLiteral(":pDataDo"), do_);
    return jeden(q);
}

// Finds a report by the reading it ended on. Given another report's NagOdczytyOdID, it yields the
// one that closed where that report began.
std::optional<TRaportD5MatAjent> TdmMatAjent::squGetD5(qint32 nagOdczytyDoID) const
{
    db::SqlQuery q(m_db, QStringLiteral("SELECT * FROM NaglRapD5 WHERE NagOdczytyDoID = :pNagOdczytyDoID"
                                        " AND TypRap = 1 ORDER BY ID"));
    q.bind(QStringLiteral(":pNagOdczytyDoID"), nagOdczytyDoID);
    return jeden(q);
}

TeMatAjent::TeMatAjent(QSqlDatabase db) : m_db(std::move(db)) {}

TeMatAjent::~TeMatAjent()
{
    if (IsPlik && !NaDrukarke && !TmpFileName.isEmpty())
        QFile::remove(TmpFileName);
}

void TeMatAjent::CreateMonthRaport()
{
    IsPlik = false;
    NaDrukarke = false;
    TmpFileName = UniqueFileName(QStringLiteral(".PRT"));
}

// Answers true when the month has no reports, not on success. DataOd and DataDo then keep their
// former values, and m_brakRaportow stops both generating methods before they could use them.
bool TeMatAjent::SetOkresCzasu(quint16 month, quint16 year)
{
    Month = month;
    Year = year;
    OdD5ID = DoD5ID = 0;
    const QDate a(int(year), int(month), 1);
    const QDateTime od(a, QTime(0, 0));
    // For month 12 of 2023 the range runs from 1 December 2023 00:00 to 1 January 2024 00:00;
    // addMonths carries the year.
    const QDateTime do_(a.addMonths(1), QTime(0, 0));
    const TdmMatAjent dm(m_db);
    const auto pierwszy = dm.squOd(od, do_);
    m_brakRaportow = !pierwszy;
    if (!pierwszy)
        return true;
    // The period starts where the preceding report ended, not at the first report's own DataOd.
    const auto poprzedni = dm.squGetD5(pierwszy->NagOdczytyOdID);
    DataOd = poprzedni ? poprzedni->DataDo : QDateTime();
    OdD5ID = poprzedni ? poprzedni->ID : 0;
    if (const auto ostatni = dm.squDo(od, do_)) {
        DataDo = ostatni->DataDo;
        DoD5ID = ostatni->ID;
    }
    return false;
}

TPSMatAjent TeMatAjent::Opcje() const
{
    TPSMatAjent o;
    // A period from the first report ever starts at date 0.
    if (DataOd.isValid()) {
        o.DataOd = db::DateTimeToData(DataOd);
        o.CzasOd = db::DateTimeToCzas(DataOd);
    }
    if (DataDo.isValid()) {
        o.DataDo = db::DateTimeToData(DataDo);
        o.CzasDo = db::DateTimeToCzas(DataDo);
    }
    for (int t : {1, 3, 12})
        o.TypyDok.set(std::size_t(t));
    return o;
}

void TeMatAjent::ostrzezenie(const QString &tekst)
{
    prompt().message(Okno, Prompt::Warning, QStringLiteral("Ostrzeżenie"), tekst, Prompt::Ok);
}

void TeMatAjent::nowyPlik()
{
    // The earlier preview goes unless it went to the printer, which deletes it.
    if (IsPlik && !NaDrukarke && !TmpFileName.isEmpty())
        QFile::remove(TmpFileName);
    // Cleared before the new file is written, so that after a failed run the next request does not
    // offer a preview that was never finished.
    IsPlik = false;
    TmpFileName = UniqueFileName(QStringLiteral(".PRT"));
}

void TeMatAjent::OnDrukujNaEkran()
{
    if (IsPlik) {
        const auto odp = prompt().message(Okno, Prompt::Question, QStringLiteral("Pytanie"),
                                          QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?"),
                                          Prompt::Yes | Prompt::No | Prompt::Cancel);
        // No shows the old file again, Yes goes on to generate, Cancel does neither.
        if (odp == Prompt::No)
            PokazPodglad();
        if (odp != Prompt::Yes)
            return;
    }
    GenerujNaEkran();
}

void TeMatAjent::GenerujNaEkran()
{
    if (m_brakRaportow) {
        ostrzezenie(kBrakDokumentow);
        return;
    }
    nowyPlik();
    TPSMatAjent o = Opcje();
    int wynik = 0;
    try {
        OldObjectPtr<TFileTemplateOutput> wyjscie(new TFileTemplateOutput(TmpFileName));
        wynik = SilnikZestawien().Wypelnij(WydrukMatAjent, wyjscie.get(), &o);
    } catch (const std::exception &e) {
        prompt().message(Okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // Only a result of 0 makes the file available for another showing or printing; 9 is reported
    // as a month without documents, other numbers are shown to the user.
    if (wynik == 0) {
        IsPlik = true;
        NaDrukarke = false;
        PokazPodglad();
    } else if (wynik == 9) {
        ostrzezenie(kBrakDokumentow);
    } else {
        ostrzezenie(QStringLiteral("Błąd wydruku na ekran nr ") + QString::number(wynik));
    }
}

void TeMatAjent::PokazPodglad()
{
    if (Podglad)
        Podglad(TmpFileName, kTytulPodgladu);
}

void TeMatAjent::OnDrukuj()
{
    if (IsPlik) {
        const auto odp = prompt().message(
            Okno, Prompt::Question, QStringLiteral("Pytanie"),
            QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?"),
            Prompt::Yes | Prompt::No | Prompt::Cancel);
        // Here Yes reuses the preview file and No generates afresh, the reverse of
        // OnDrukujNaEkran.
        if (odp == Prompt::Yes)
            DrukujPodglad();
        if (odp != Prompt::No)
            return;
    }
    GenerujNaDrukarke();
}

void TeMatAjent::DrukujPodglad()
{
    TSilnikZestawien &s = SilnikZestawien();
    s.DrukujPlik(s.DrukarkaRaportow(), TmpFileName, true, 1, kTytulWydruku);
    // From here the file is left to the printer: with IsPlik off, neither nowyPlik nor the
    // destructor removes it, and the next request asks no question.
    NaDrukarke = true;
    IsPlik = false;
}

void TeMatAjent::GenerujNaDrukarke()
{
    if (m_brakRaportow) {
        ostrzezenie(kBrakDokumentow);
        return;
    }
    TPSMatAjent o = Opcje();
    int wynik = 0;
    try {
        TSilnikZestawien &s = SilnikZestawien();
        wynik = s.WinPrint(WydrukMatAjent, &o, 1, s.DrukarkaRaportow(), kTytulWydruku, new TPrintDataSource(5));
    } catch (const std::exception &e) {
        prompt().message(Okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    if (wynik == 0) {
        NaDrukarke = true;
        IsPlik = false;
    } else if (wynik == 9) {
        ostrzezenie(kBrakDokumentow);
    } else {
        ostrzezenie(QStringLiteral("Błąd wydruku na drukarkę nr ") + QString::number(wynik));
    }
}

} // namespace vask::statements
