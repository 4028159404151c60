/*
 * Exports marked customers, sales and fuellings to the ERP, and records in IMPORT which ERP id
 * belongs to which local document. A short poll timer compares the module's clock with the period;
 * a due cycle runs its steps one after another on the same thread and then starts the period anew.
 * The conversions and symbol lookups prepare the values sent, and the IMPORT helpers share one
 * numbering of own and foreign types that reads and writes must agree on. The last part keeps one
 * module for the program and gives the seam small forwarders to it.
 */
#include "headoffice/erp/dmveritumwssupp.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vask::headoffice::erp {

namespace {

const QString kSekcja = QStringLiteral("Kontur1");
constexpr qint32 kVeritum = 3;      // IDSourceObcy of this module's rows
constexpr qint32 kPollMs = 1000;    // how often the program's timer looks at the clock
constexpr qint32 kPierwszyOkresMs = 20000;

// Switches a busy flag on for the length of a run, however it ends.
class Zajety
{
public:
    // Sets the flag without testing it, so the caller has to test first; a nested guard would
    // clear the flag while the outer run is still going.
    explicit Zajety(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Zajety() { m_flag = false; }
    Zajety(const Zajety &) = delete;
    Zajety &operator=(const Zajety &) = delete;

private:
    bool &m_flag;
};

// Takes the given settings, else the program's, and throws when there are neither, so m_reg is a
// valid address from construction on.
TRegAccess &ustawienia(TRegAccess *given)
{
    TRegAccess *r = given ? given : GlobalRegAccess();
    if (!r)
        throw EVeritumWebServiceException("Ustawienia programu nie są dostępne.");
    return *r;
}

} // namespace

// The default session is fetched with its open argument false, so making the module does not open
// the database. The settings, clock and HTTP client are kept as plain pointers and have to outlive
// the module.
TdmVeritumWSSupp::TdmVeritumWSSupp(const TVeritumWSSrodowisko &env, QObject *parent)
    : QObject(parent),
      m_db(env.db.isValid() ? env.db : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)),
      m_reg(&ustawienia(env.reg)),
      m_clock(env.clock ? env.clock : &systemClock()),
      m_http(env.http),
      m_limity(env.limity)
{
    // The default start date is midnight on the first of the current month: on 17 May it is 1 May
    // 00:00. It is worked out once, so a module that lives into June keeps the May date.
    const QDate dzis = m_clock->now().date();
    const QDateTime poczatekMiesiaca(QDate(dzis.year(), dzis.month(), 1), QTime(0, 0));
    m_dataOd = m_reg->ReadDateTime(kSekcja, QStringLiteral("WebServRejDataOd"), poczatekMiesiaca);
    m_stacjaNr = m_reg->ReadInteger(kSekcja, QStringLiteral("WebServRejNrStacji"), 0);
    m_logoBezNIP = m_reg->ReadString(kSekcja, QStringLiteral("LogoBezNIP"), QString());
    m_paragonyDoFakturFiskalnych = m_reg->ReadBool(kSekcja, QStringLiteral("ParagonyDoFakturFiskalnych"), false);
    // The steps are replaceable members, which lets a caller swap or empty one without touching
    // the cycle. The lambdas hold this, so a copy of one must not be called after the module is
    // gone.
    KrokSprzedazy = [this] { ExpRejSprz(); };
    KrokSprzedazyFiskalnej = [this] { ExpRejSprzFiskPrinter(); };
    KrokTankowan = [this] { ExpTankowania(); };
    m_poll = new QTimer(this);
    // This is just the rate of looking; the period itself is m_intervalMs, so a cycle may begin
    // about a second after it falls due.
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &TdmVeritumWSSupp::Poll);
}

TdmVeritumWSSupp::~TdmVeritumWSSupp()
{
    // m_poll is a child object and is deleted by the QObject base after this body, so it can still
    // be stopped here.
    StopTimer();
}

// --- conversions ------------------------------------------------------------

QString TdmVeritumWSSupp::Kon1Data(const QDateTime &aData)
{
    return aData.isValid() ? aData.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString TdmVeritumWSSupp::Kon1DataCzas(const QDateTime &aData)
{
    return aData.isValid() ? aData.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

qint32 TdmVeritumWSSupp::Kon1NrDok(const QString &aNrDok)
{
    const qsizetype slash = aNrDok.indexOf(QLatin1Char('/'));
    bool ok = false;
    // A text that starts with the slash leaves nothing to convert and gives 0, as does a number
    // too large for 32 bits.
    const qint32 v = (slash < 0 ? aNrDok : aNrDok.left(slash)).toInt(&ok);
    return ok ? v : 0;
}

// Unlike in Kon1NrDok, the whole text has to be an integer: "12/3" gives 0 here, not 12.
qint32 TdmVeritumWSSupp::Kon1KontrahID(const QString &aKontrahID)
{
    bool ok = false;
    const qint32 v = aKontrahID.toInt(&ok);
    return ok ? v : 0;
}

QString TdmVeritumWSSupp::Kon1TypDok(qint32 aTyp)
{
    switch (aTyp) {
    case 1: return QStringLiteral("FV");
    case 3: return QStringLiteral("WZ");
    case 4: return QStringLiteral("RW");
    case 5: return QStringLiteral("PZ");
    case 10: return QStringLiteral("KV");
    case 12: return QStringLiteral("PA");
    case 17: return QStringLiteral("PK");
    case 18: return QStringLiteral("RN");
    case 19: return QStringLiteral("PN");
    case 22: return QStringLiteral("ZK");
    case 29: return QStringLiteral("WK");
    case 30: return QStringLiteral("RK");
    case 38: return QStringLiteral("WI");
    case 39: return QStringLiteral("IK");
    default: return QString();
    }
}

QString TdmVeritumWSSupp::Kon1TypPl(qint32 aTyp)
{
    switch (aTyp) {
    case 1: return QStringLiteral("G");
    case 2: return QStringLiteral("P");
    case 4: return QStringLiteral("K");
    default: return QString();
    }
}

// The result is part of the key of stored IMPORT rows: ZapiszNrObcySprz writes under it and
// ZmianaFormyPl searches under it. Changing a number would leave the rows already written
// unfindable.
qint32 TdmVeritumWSSupp::WlasnyTypSprz(qint32 typDok)
{
    switch (typDok) {
    case 1: case 10: case 17: case 38: case 39: return 18;
    case 12: return 104;
    default: return 0;
    }
}

// Kinds 10, 17 and 39 are 15 here but 18 in WlasnyTypSprz, so the two functions cannot stand in
// for each other. Both the writing and the finding of stock rows go through this one.
qint32 TdmVeritumWSSupp::WlasnyTypMag(qint32 typDok)
{
    switch (typDok) {
    case 1: case 3: case 4: case 18: case 38: return 18;
    case 5: case 10: case 17: case 19: case 29: case 30: case 39: return 15;
    case 12: return 104;
    default: return 0;
    }
}

// --- the customer symbol ----------------------------------------------------

void TdmVeritumWSSupp::log(const char *plik, const QString &text, qint32 n1, qint32 n2, qint32 n3, qint32 n4) const
{
    // One line each: a server's message may span several.
    QString line = text;
    // The pair is replaced first; replacing "\n" alone would leave the "\r" of each "\r\n" in the
    // line.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    WriteLogFile(QString::fromLatin1(plik), line, n1, n2, n3, n4);
}

// A failed query gives the same empty text as an unknown logo, so the symbol functions use their
// fallback instead of passing on the error. If several customers share a logo, the first row
// returned decides, and the query sets no order.
QString TdmVeritumWSSupp::GetNIPFromLogo(const QString &Logo)
{
    log(kLogRejSprz, QStringLiteral("GetNIPFromLogo :") + Logo);
    try {
        db::SqlQuery q(m_db, QStringLiteral("select nip from kontrahent where logo = :logo"));
        q.bind(QStringLiteral(":logo"), Logo);
        q.run();
        return q.next() ? q.text(QStringLiteral("nip")) : QString();
    } catch (const std::exception &) {
        log(kLogRejSprz, QStringLiteral("GetNIPFromLogo Ex:") + Logo);
        return QString();
    }
}

// Counts ASCII digits and ignores everything else, so "PL 123-456-78-90" leaves ten digits and
// passes, while nine digits or an empty text fail. It tests the length, not a check digit.
bool TdmVeritumWSSupp::SimpleNIPPESELVer(const QString &Text)
{
    QString cyfry;
    for (const QChar c : Text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cyfry += c;
    const bool ok = cyfry.size() == 10 || cyfry.size() == 11;
    log(kLogRejSprz, (ok ? QStringLiteral("SimpleNIPPESELVer T:") : QStringLiteral("SimpleNIPPESELVer F:")) + Text
                         + QStringLiteral("tmp:") + cyfry);
    return ok;
}

QString TdmVeritumWSSupp::SymbolKontrahenta(const QString &Logo)
{
    // The logo is not judged by itself: one that belongs to no customer yields an empty NIP and so
    // the fallback too.
    return SimpleNIPPESELVer(GetNIPFromLogo(Logo)) ? Logo : m_logoBezNIP;
}

QString TdmVeritumWSSupp::SymbolPlatnika(const QString &Logo)
{
    return SimpleNIPPESELVer(GetNIPFromLogo(Logo)) ? Logo : QString();
}

// --- IMPORT -----------------------------------------------------------------

void TdmVeritumWSSupp::wstawImport(qint32 typObcy, qint32 idRecObcy, qint32 typWlasny, qint32 idRecWlasny,
                                   qint32 status)
{
    // Inserts without looking for an earlier row; a caller that wants one row per document has to
    // look first, as ZapiszNrObcyTank does.
    db::SqlQuery q(m_db, QStringLiteral("insert into import (idsourceobcy, idtypobcy, idrecobcy, idtypwlasny, "
                                        "idrecwlasny, status) values (:IDSourceObcy, :IDTypObcy, :IDRecObcy, "
                                        ":IDTypWlasny, :IDRecWlasny, :Status)"));
    q.bind(QStringLiteral(":IDSourceObcy"), kVeritum);
    q.bind(QStringLiteral(":IDTypObcy"), typObcy);
    q.bind(QStringLiteral(":IDRecObcy"), idRecObcy);
    q.bind(QStringLiteral(":IDTypWlasny"), typWlasny);
    q.bind(QStringLiteral(":IDRecWlasny"), idRecWlasny);
    q.bind(QStringLiteral(":Status"), status);
    q.run();
}

// Reads back what wstawImport stored. No value means no row; a row may also hold 0, which is why
// ZmianaFormyPl tests for both.
std::optional<qint32> TdmVeritumWSSupp::idObcy(qint32 typObcy, qint32 typWlasny, qint32 idWlasny)
{
    // The 3 in the text is kVeritum written out, so the two have to change together.
    db::SqlQuery q(m_db, QStringLiteral("select I.IDRecObcy from Import I where I.IDSourceObcy = 3 and I.IDTypObcy = "
                                        ":TypObcy and I.IDTypWlasny = :TypWlasny and I.IDRecWlasny = :IDRecWlasny"));
    q.bind(QStringLiteral(":TypObcy"), typObcy);
    q.bind(QStringLiteral(":TypWlasny"), typWlasny);
    q.bind(QStringLiteral(":IDRecWlasny"), idWlasny);
    q.run();
    if (!q.next())
        return std::nullopt;
    return qint32(q.integer(QStringLiteral("idrecobcy")));
}

void TdmVeritumWSSupp::ZapiszNrObcySprz(qint32 idObcy, qint32 idWlasny, qint32 typDok, qint32 dotyczyTypDok,
                                        qint32 status, qint32 ilePar)
{
    // Only type 1 stores the ERP's id; types 2 and 4 put the document's own id in its place. A
    // kind 10 document that concerns a kind 12 one with ilePar 1 becomes type 4 with idWlasny,
    // while with ilePar 2 it becomes type 1 with idObcy. ZmianaFormyPl searches type 1 alone, so
    // rows of types 2 and 4 do not count there.
    const qint32 typObcy = typDok == 17 ? 2 : (dotyczyTypDok == 12 && ilePar == 1 ? 4 : 1);
    wstawImport(typObcy, typObcy == 1 ? idObcy : idWlasny, WlasnyTypSprz(typDok), idWlasny, status);
}

void TdmVeritumWSSupp::ZapiszNrObcyMag(qint32 idObcy, qint32 idWlasny, qint32 typDok, qint32 status)
{
    // Foreign type 3 separates stock rows from sales rows: a kind 1 document has own type 18 in
    // both exports, and just this number tells its two ERP ids apart.
    wstawImport(3, idObcy, WlasnyTypMag(typDok), idWlasny, status);
}

// Returns 0 when no row exists. The placeholder names are narrower than their use: ":Paragon"
// takes the own type of whatever kind is asked for, and ":DokSprz" takes 3, the type
// ZapiszNrObcyMag writes.
qint32 TdmVeritumWSSupp::ZnajdzIDObcyMag(qint32 idWlasny, qint32 typDok)
{
    db::SqlQuery q(m_db, QStringLiteral("select IDRecObcy from Import where IDRecWlasny = :IDRecWlasny and IDTypWlasny = "
                                        ":Paragon and IDSourceObcy = :Veritum and IDTypObcy = :DokSprz"));
    q.bind(QStringLiteral(":IDRecWlasny"), idWlasny);
    q.bind(QStringLiteral(":Paragon"), WlasnyTypMag(typDok));
    q.bind(QStringLiteral(":Veritum"), kVeritum);
    q.bind(QStringLiteral(":DokSprz"), 3);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("idrecobcy"))) : 0;
}

void TdmVeritumWSSupp::ZapiszNrObcyTank(qint32 idObcy, qint32 idWlasny, qint32 status)
{
    // The first row stands: a later call for the same document changes neither its ERP id nor its
    // status.
    if (this->idObcy(5, 18, idWlasny))
        return;
    wstawImport(5, idObcy, 18, idWlasny, status);
}

// The row is found by the foreign id, not the own one; for sales rows of types 2 and 4 that column
// holds the document's own id. Without a match nothing changes and nothing is reported.
void TdmVeritumWSSupp::UstawStatusObcy(qint32 idObcy, qint32 typObcy, qint32 status)
{
    db::SqlQuery q(m_db, QStringLiteral("update import set Status = :Status where IDTypObcy = :IDTypObcy and IDRecObcy = "
                                        ":IDRecObcy and IDSourceObcy = :IDSourceObcy"));
    q.bind(QStringLiteral(":Status"), status);
    q.bind(QStringLiteral(":IDTypObcy"), typObcy);
    q.bind(QStringLiteral(":IDRecObcy"), idObcy);
    q.bind(QStringLiteral(":IDSourceObcy"), kVeritum);
    q.run();
}

std::unique_ptr<IVeLoxVeritum> TdmVeritumWSSupp::Klient() const
{
    return GetIVeLoxVeritum(*m_reg, QString(), m_http, m_limity);
}

// --- customers --------------------------------------------------------------

void TdmVeritumWSSupp::ExpRejKontrah()
{
    EksportKontrah(0);
}

void TdmVeritumWSSupp::ExpKontrah(qint32 aID)
{
    EksportKontrah(aID);
}

void TdmVeritumWSSupp::EksportKontrah(qint32 id)
{
    // Stands before the guard and outside the try block, so the refusal reaches the caller while
    // later failures end in the log.
    if (m_busyKontrah)
        throw EVeritumWebServiceBusy("Eksport kontrahentów zablokowany");
    const Zajety zajety(m_busyKontrah);
    try {
        // The mark is required even when an id is given, so asking for an unmarked customer sends
        // nothing and raises nothing. With id 0 the extra condition is left out and all marked
        // customers are read.
        db::SqlQuery q(m_db, QStringLiteral("select id, nazwaskr, nazwa, nip, kodpoczt, miejscowosc, ulicanumer, "
                                            "stanwprowadzenia from kontrahent where vxl_bit_and(stanwprowadzenia, 4) = 4")
                                 + (id != 0 ? QStringLiteral(" and id = :id") : QString())
                                 + QStringLiteral(" order by id"));
        if (id != 0)
            q.bind(QStringLiteral(":id"), id);
        q.run();
        bool byli = false;
        // One object serves all rows, so every field sent has to be assigned in the loop; a
        // skipped one would carry over the previous customer's value.
        TKontrahent k;
        while (q.next()) {
            byli = true;
            k.IdKontrahenta = qint32(q.integer(QStringLiteral("id")));
            k.NazwaSkrocona = q.text(QStringLiteral("nazwaskr")).left(20);
            k.NazwaPelna = q.text(QStringLiteral("nazwa"));
            k.NIP = q.text(QStringLiteral("nip"));
            k.KodPocztowy = q.text(QStringLiteral("kodpoczt"));
            k.Miasto = q.text(QStringLiteral("miejscowosc"));
            k.Ulica = q.text(QStringLiteral("ulicanumer"));
            // An exception here ends the whole run: customers already handled keep their symbols,
            // and the rest stay marked for the next run.
            const QString symbol = Klient()->DodajKontrahenta(k);
            log(kLogRejKontrah, QStringList{QString::number(k.IdKontrahenta), k.NazwaSkrocona, k.NazwaPelna, k.NIP,
                                            k.KodPocztowy, k.Miasto, k.Ulica}
                                        .join(QLatin1Char(';'))
                                    + QStringLiteral(";LOGOVERITUM: ") + symbol);
            // Without a symbol the mark stays, so the next run tries this customer again.
            if (symbol.isEmpty())
                continue;
            db::SqlQuery u(m_db, QStringLiteral("update kontrahent set logo = :logo, stanwprowadzenia = :stan where id = :id"));
            u.bind(QStringLiteral(":logo"), symbol);
            // Clears bit 4, sets bit 8 and keeps the others: 5 becomes 1 and then 9. Clearing the
            // mark is what takes the customer out of the next run's query.
            u.bind(QStringLiteral(":stan"), (q.integer(QStringLiteral("stanwprowadzenia")) & ~qint64(4)) | 8);
            u.bind(QStringLiteral(":id"), k.IdKontrahenta);
            // Unrecorded, the customer is sent again by the next run and the
            // ERP holds it twice: at least the symbol it got must be on record.
            if (!u.exec())
                log(kLogRejKontrah, QStringLiteral("Nie zapisano symbolu %1 kontrahenta %2: %3")
                                        .arg(symbol)
                                        .arg(k.IdKontrahenta)
                                        .arg(u.error().message));
        }
        // Written once at least one marked customer was read, even if no symbol came back; an
        // exception skips it.
        if (byli)
            m_reg->WriteDateTime(kSekcja, QStringLiteral("WebServRejKontrtahDataOstEmisji"), m_clock->now());
    } catch (const std::exception &e) {
        log(kLogRejKontrah, QStringLiteral(";EksportRejKontrah :") + QString::fromUtf8(e.what()));
    }
}

// --- the payment-form change ------------------------------------------------

void TdmVeritumWSSupp::ZmianaFormyPl(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID,
                                     qint32 FormaPlID)
{
    const qint32 typWlasny = WlasnyTypSprz(TypDok);
    std::optional<qint32> erpId;
    QString litera1;
    try {
        // A kind without an own type is not looked up; erpId stays empty and the call ends with
        // the "not sent" message below.
        if (typWlasny != 0)
            erpId = idObcy(1, typWlasny, DokID);
        if (erpId && *erpId != 0) {
            db::SqlQuery f(m_db, QStringLiteral("select typ from formplat where id = :id"));
            f.bind(QStringLiteral(":id"), FormaPlID);
            f.run();
            if (f.next())
                litera1 = Kon1TypPl(qint32(f.integer(QStringLiteral("typ"))));
        }
    } catch (const std::exception &e) {
        throw EVeritumWebServiceException(e.what());
    }
    // Checked outside the try blocks, so this message reaches the caller without an entry in the
    // log. A stored id of 0 counts as not sent.
    if (!erpId || *erpId == 0)
        throw EVeritumWebServiceException("Dokument nie został wcześniej przesłany do systemu Veritum");
    // The second form depends on NaKarteID alone. With a form of type 1 and NaKarteID 7 the ERP
    // gets form 1 "G" with the payment term, then form 2 "K" with term 0; with NaKarteID 0 the
    // second letter is empty, but the call is still made.
    const QString litera2 = NaKarteID != 0 ? QStringLiteral("K") : QString();
    try {
        // The two calls are independent: when the second throws, the first has already gone
        // through, so a failure does not mean that the ERP changed nothing.
        Klient()->AktualizujFormePlatnosci(*erpId, 1, QString(), litera1, TerminPl);
        Klient()->AktualizujFormePlatnosci(*erpId, 2, QString(), litera2, 0);
        log(kLogRejSprz, QStringLiteral("-ZmianaFormyPl:%1;DokID:%2;FormaPl1:%3;FormaPl2%4;TerminPl:%5;IDObcy%6")
                             .arg(TypDok)
                             .arg(DokID)
                             .arg(litera1, litera2)
                             .arg(TerminPl)
                             .arg(*erpId),
            DokID, TypDok, *erpId, 0);
    } catch (const EVeLoxVeritumFault &e) {
        // The two handlers differ in the log prefix; the caller gets the same exception type from
        // both.
        log(kLogRejSprz, QStringLiteral("RemotableEksportRejSprz :") + QString::fromUtf8(e.what()), DokID, TypDok, *erpId, 0);
        throw EVeritumWebServiceException(e.what());
    } catch (const std::exception &e) {
        log(kLogRejSprz, QStringLiteral("EksportRejSprz :") + QString::fromUtf8(e.what()), DokID, TypDok, *erpId, 0);
        throw EVeritumWebServiceException(e.what());
    }
}

// --- the export cycle -------------------------------------------------------

void TdmVeritumWSSupp::StartTimer()
{
    m_timerOn = true;
    // Each start counts the period from now, so calling this while the timer is already on
    // postpones the next cycle.
    m_startMs = m_clock->monotonicMs();
    // Without an application object the QTimer is left alone, but m_timerOn is on, so Poll called
    // directly still works.
    if (QCoreApplication::instance() && !m_poll->isActive())
        m_poll->start();
}

void TdmVeritumWSSupp::StopTimer()
{
    m_timerOn = false;
    if (m_poll)
        m_poll->stop();
}

void TdmVeritumWSSupp::Poll()
{
    // With a period of 20000 started at 5000, a poll at 24999 does nothing and one at 25000 runs
    // the cycle.
    if (m_timerOn && m_clock->monotonicMs() - m_startMs >= m_intervalMs)
        tRejSprzTimer();
}

void TdmVeritumWSSupp::tRejSprzTimer()
{
    // Switched off first so that a poll arriving during the cycle finds m_timerOn false and starts
    // no second one. The next period therefore counts from the end of this cycle, not from its
    // beginning.
    StopTimer();
    m_ostatniBladCyklu.clear();
    try {
        // The map's rows must stay the moment they are written; inside a
        // transaction someone else holds on the session they would go with
        // its rollback, and the ERP would get those documents twice.
        if (db::inTransaction(m_db))
            throw EVeritumWebServiceException("Sesja jest w trakcie transakcji - eksport odłożony");
        // Other failures of the customer export are logged inside it and do not come out, so the
        // sales still follow and m_ostatniBladCyklu stays empty; a busy refusal does end the
        // cycle.
        ExpRejKontrah();
        // Both choices are members of the same type, so this refers to the chosen step itself and
        // copies nothing.
        const std::function<void()> &sprzedaz = m_paragonyDoFakturFiskalnych ? KrokSprzedazyFiskalnej : KrokSprzedazy;
        if (sprzedaz)
            sprzedaz();
        if (KrokTankowan)
            KrokTankowan();
    } catch (const std::exception &e) {
        // Each export has logged its own failure; the cycle only ends.
        m_ostatniBladCyklu = QString::fromUtf8(e.what());
    }
    // Read after every cycle, ended early or not, so a changed setting applies without a restart.
    // Zero or less makes each poll due, about one cycle a second.
    m_intervalMs = m_reg->ReadInteger(kSekcja, QStringLiteral("Interval"), 70000);
    StartTimer();
}

// --- the program's module ---------------------------------------------------

namespace {

// QPointer turns null by itself when the module is deleted, also when the application deletes it
// as its child, so VeritumWSSupp does not hand out a dangling pointer.
QPointer<TdmVeritumWSSupp> &programModule()
{
    static QPointer<TdmVeritumWSSupp> m;
    return m;
}

// What the payment change gets from the seam: the program's module itself,
// not a copy of it.
class TVeritumWSPelnomocnik : public TVeritumWSSupport
{
public:
    // The seam's caller owns and destroys this object, while the module stays. It holds a plain
    // reference, so it must not be used after DoneVeritumWSSupp.
    explicit TVeritumWSPelnomocnik(TdmVeritumWSSupp &m) : m_m(m) {}
    void ZmianaFormyPl(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) override
    {
        m_m.ZmianaFormyPl(DokID, TypDok, TerminPl, NaKarteID, FormaPlID);
    }
    void ExpRejKontrah() override { m_m.ExpRejKontrah(); }
    void ExpKontrah(qint32 aID) override { m_m.ExpKontrah(aID); }
    void ExpRejSprz() override { m_m.ExpRejSprz(); }
    void ExpMag(const QDateTime &DataOd, const QDateTime &DataDo) override { m_m.ExpMag(DataOd, DataDo); }
    void ExpTankowania() override { m_m.ExpTankowania(); }
    void ExpRejSprzFiskPrinter() override { m_m.ExpRejSprzFiskPrinter(); }
    void ExpDokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj) override { m_m.ExpDokSprz(aID, aTypDok, aBlokuj); }
    void ExpDokSprzFiskPrinter(qint32 aID, qint32 aTypDok, bool aBlokuj) override
    {
        m_m.ExpDokSprzFiskPrinter(aID, aTypDok, aBlokuj);
    }

private:
    TdmVeritumWSSupp &m_m;
};

} // namespace

TdmVeritumWSSupp *VeritumWSSupp()
{
    return programModule().data();
}

TdmVeritumWSSupp *InitVeritumWSSupp(const TVeritumWSSrodowisko &env)
{
    // While a module exists, the env of a further call is ignored. The export timer is not started
    // here and the seam is not connected; StartTimer and InstallVeritumWSFabryka are separate
    // calls.
    if (!programModule())
        programModule() = new TdmVeritumWSSupp(env, QCoreApplication::instance());
    return programModule().data();
}

void InstallVeritumWSFabryka()
{
    // The module is looked up at each request, not captured, so this may be installed before the
    // module is made. The session offered is ignored, because the module works on its own.
    SetVeritumWSFabryka([](const QSqlDatabase &) -> std::unique_ptr<TVeritumWSSupport> {
        if (TdmVeritumWSSupp *m = VeritumWSSupp())
            return std::make_unique<TVeritumWSPelnomocnik>(*m);
        return nullptr;
    });
}

void DoneVeritumWSSupp()
{
    // The maker goes first, so the seam cannot ask for a module that is being deleted. Deleting
    // null is harmless, and a later InitVeritumWSSupp makes a new module.
    SetVeritumWSFabryka({});
    delete programModule().data();
}

} // namespace vask::headoffice::erp
