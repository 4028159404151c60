// The fleet client's account queries, PIN change, manual authorisation
// numbers, credit bookings and the records of the paid documents.
#include "devices/cards/flotaklient.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/cards/cardcode.h"
#include "devices/cards/flotatekst.h"

namespace vask::devices {

namespace {



// The word for an authorisation step in the operations log. Step 16, the recorded document, gets
// its own layout in ZapiszOperacjeDoOperLoga and does not come here; an unknown step gives an
// empty string, so the log line still shows its bare number.
QString slowoKroku(int krok)
{
    switch (krok) {
    case 1: return QStringLiteral("Autoryz.");
    case 2: return QStringLiteral("Zatwierdz");
    case 4: return QStringLiteral("Anuluj");
    case 8: return QStringLiteral("Autoryz. Ręcznie");
    default: return QString();
    }
}

// The active identifier whose code (or embossed code) is 'kod'.
const char *const kIdentyfikator = "select kodkreskowyid, tableid, recid, kod, kod_emb from kodkreskowyakt "
                                   "where aktywny = 1 and (kod = :k or kod_emb = :k) "
                                   "order by kodkreskowyid limit 1";

} // namespace

// Finds the card's active identifier in the head office, which leads to a driver (TableID 80) or a
// vehicle (81) through RecID. It neither connects nor catches: the session must be open, and the
// callers keep it inside their own try blocks. An empty result means that no form of the number
// matched.
std::optional<TdmVxlFlotaKlientDM::Identyfikator> TdmVxlFlotaKlientDM::znajdzIdentyfikator(const QString &NrKarty)
{
    // The padded form first: the head office keeps its numbers padded.
    const QString dluga = UzupelnijNrKarty(NrKarty);
    // A number that padding leaves unchanged is looked up once, not twice. With the length at 16,
    // a 10-character number is tried first as 16 characters and then as the 10 it came with.
    for (const QString &k : dluga == NrKarty ? QStringList{NrKarty} : QStringList{dluga, NrKarty}) {
        db::SqlQuery q(OraSessionCentrala, QString::fromLatin1(kIdentyfikator));
        q.bind(QStringLiteral(":k"), k);
        q.run();
        // The query orders by kodkreskowyid and takes one row, so when several active identifiers
        // share a code the lowest ID wins, the same one on each call.
        if (q.next())
            return Identyfikator{qint32(q.integer(QStringLiteral("kodkreskowyid"))),
                                 qint32(q.integer(QStringLiteral("tableid"))),
                                 qint32(q.integer(QStringLiteral("recid")))};
    }
    return std::nullopt;
}

// Translates a card number, plain or embossed, into the pair of codes the head office holds for
// it. Kod and KOD_EMB are written only on a match; on false they keep what the caller had in them.
bool TdmVxlFlotaKlientDM::SzukajKodWCentr(const QString &szukanyKod, QString &Kod, QString &KOD_EMB)
{
    // The registry access is built after the connection, the order used wherever this file
    // connects on demand. Neither call's result is looked at, which is why the session is tested
    // again below.
    if (!OraSessionCentrala.isOpen()) {
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    if (!OraSessionCentrala.isOpen())
        return false;
    const QString dluga = UzupelnijNrKarty(szukanyKod);
    // The order is the reverse of znajdzIdentyfikator: the number as given comes first and the
    // padded form second. If the two forms belong to different identifiers, the two methods
    // therefore find different ones.
    for (const QString &k : dluga == szukanyKod ? QStringList{szukanyKod} : QStringList{szukanyKod, dluga}) {
        db::SqlQuery q(OraSessionCentrala, QString::fromLatin1(kIdentyfikator));
        q.bind(QStringLiteral(":k"), k);
        // A database error ends the search at once and is logged, so to the caller it looks the
        // same as a card that was not found; only the log tells them apart.
        if (!q.exec()) {
            LogFlota(QStringLiteral("SzukajKodWCentr"), q.error().message);
            return false;
        }
        if (q.next()) {
            Kod = q.text(QStringLiteral("kod"));
            KOD_EMB = q.text(QStringLiteral("kod_emb"));
            return true;
        }
    }
    return false;
}

// Reads the credit of the client behind a card in one go: connect, translate the number, query,
// disconnect. True means that the account row was found, not that the card may pay; the caller has
// to look at Flota_ON and the amounts as well. Errors are logged and end as false.
bool TdmVxlFlotaKlientDM::DostepneSrodki(const QString &NrKarty, Currency &DostepnyKredyt,
                                        Currency &SrodkiZablokowane, bool &Flota_ON, bool &CenyWidoczne)
{
    const QString nazwa = QStringLiteral("DostepneSrodki");
    LogFlota(nazwa, MaskedCode(NrKarty));
    // Disconnects on each way out of the method, the early returns and the catch included. The
    // queries live in the inner try block, so they are destroyed before this guard closes the
    // session under them.
    struct Rozlacz
    {
        TdmVxlFlotaKlientDM &k;
        ~Rozlacz() { k.DisconnectFromCentrala(); }
    } rozlacz{*this};
    // Cleared before PolaczIOtworzRozkazy, so that it does not start from a flag left by an
    // earlier connection.
    m_rozkazyOtwarte = false;
    QString kod, emb;
    // SzukajKodWCentr turns an embossed number into the identifier's own code. The queries below
    // compare only i.kod, so they have to be given 'kod' and not NrKarty.
    if (!PolaczIOtworzRozkazy() || !SzukajKodWCentr(NrKarty, kod, emb))
        return false;
    LogFlota(nazwa, QStringLiteral("kod:") + MaskedCode(kod) + QStringLiteral("  emb:") + MaskedCode(emb));
    try {
        // Goes from the identifier to its vehicle or driver, on to the client and to the client's
        // fleet account. tableid lets only one of the two left joins match, so coalesce picks the
        // owner that exists; a missing client or account gives no row. Available is credit less
        // used, with null as 0: 500 and 120 give 380. The blocked sum covers operations 1 and 8 of
        // the last two hours for the whole client, not just this card, and is not taken off the
        // available amount.
        db::SqlQuery q(
            OraSessionCentrala,
            QStringLiteral(
                "select coalesce(f.flota_kredyt, 0) - coalesce(f.flota_wykorzystany, 0) as dostepny, "
                "f.flota_on, c.opcje, "
                "(select coalesce(sum(o.kwotaautoryz), 0) from flota_operacje o where o.kontrahentid = c.kontrahentid "
                "and o.operacja in (1, 8) and o.dataop >= localtimestamp - interval '2 hours') as zablokowane "
                "from kodkreskowyakt i "
                "left join autoakt a on i.tableid = 81 and a.autoid = i.recid and a.aktywny = 1 "
                "left join kierowcaakt d on i.tableid = 80 and d.kierowcaid = i.recid and d.aktywny = 1 "
                "join kontrahentakt c on c.kontrahentid = coalesce(a.kontrahentid, d.kontrahentid) "
                "join flota_konto f on f.kontrahentid = c.kontrahentid "
                "where i.kod = :k and i.aktywny = 1 and i.tableid in (80, 81) limit 1"));
        q.bind(QStringLiteral(":k"), kod);
        q.run();
        LogFlota(QStringLiteral("MobilneKonto"));
        db::SqlQuery m(OraSessionCentrala,
                       QStringLiteral("select m.ceny_widoczne from mobilna_flota_konto m join kodkreskowyakt i "
                                      "on i.kodkreskowyid = m.kodkreskowyid where i.kod = :k and i.aktywny = 1 "
                                      "limit 1"));
        m.bind(QStringLiteral(":k"), kod);
        m.run();
        // Prices are visible unless a mobile account row says otherwise, so a card without a
        // mobile account keeps true. The returns above this line leave the caller's value
        // untouched.
        CenyWidoczne = true;
        LogFlota(nazwa, QStringLiteral("sprawdzam"));
        bool wynik = false;
        if (q.next()) {
            DostepnyKredyt = q.currency(QStringLiteral("dostepny"));
            SrodkiZablokowane = q.currency(QStringLiteral("zablokowane"));
            // Two switches must both be on: the account's own flota_on and bit 64 of the client's
            // opcje. With flota_on = 1, opcje 65 gives true (65 & 64 = 64) and opcje 63 gives
            // false.
            Flota_ON = q.integer(QStringLiteral("flota_on")) != 0 && (q.integer(QStringLiteral("opcje")) & 64) != 0;
            wynik = true;
        } else {
            // Without an account row the amounts are zeroed and the fleet is off, so a caller that
            // reads them in spite of the false result does not see the previous card's figures.
            DostepnyKredyt = Currency();
            SrodkiZablokowane = Currency();
            Flota_ON = false;
        }
        if (m.next())
            CenyWidoczne = m.integer(QStringLiteral("ceny_widoczne")) != 0;
        LogFlota(nazwa, QStringLiteral("DostepnyKredyt ") + flota::Kwota(DostepnyKredyt));
        return wynik;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        return false;
    }
}

// Finds the mobile account bound to a card by way of the card's identifier. False covers no
// connection, an unknown card, a card without a mobile account and a database error; only the last
// is logged here.
bool TdmVxlFlotaKlientDM::GetDaneMobilneKonto(const QString &KodKarty, qint32 &KontrahentID, qint32 &KodKreskowyID,
                                             qint32 &AutoID, qint32 &KierowcaID, QString &Auto, QString &Kierowca)
{
    // Cleared before the first return, so an unknown card or a failed connection leaves zeros and
    // empty texts instead of the data of an earlier call.
    KontrahentID = KodKreskowyID = AutoID = KierowcaID = 0;
    Auto.clear();
    Kierowca.clear();
    if (!CheckAndConnectToCent())
        return false;
    try {
        const std::optional<Identyfikator> id = znajdzIdentyfikator(KodKarty);
        if (!id)
            return false;
        // The vehicle and the driver are left joins because an account may have only one of them;
        // an inner join would lose such an account altogether.
        db::SqlQuery q(OraSessionCentrala,
                       QStringLiteral("select m.kontrahentid, m.kodkreskowyid, m.autoid, m.kierowcaid, a.nrrej, "
                                      "d.imie, d.nazwisko from mobilna_flota_konto m "
                                      "left join autoakt a on a.autoid = m.autoid "
                                      "left join kierowcaakt d on d.kierowcaid = m.kierowcaid "
                                      "where m.kodkreskowyid = :id"));
        q.bind(QStringLiteral(":id"), id->KodKreskowyID);
        q.run();
        if (!q.next())
            return false;
        KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        KodKreskowyID = qint32(q.integer(QStringLiteral("kodkreskowyid")));
        AutoID = qint32(q.integer(QStringLiteral("autoid")));
        KierowcaID = qint32(q.integer(QStringLiteral("kierowcaid")));
        Auto = q.text(QStringLiteral("nrrej"));
        // The name is put together only for a real driver. Without the test an account that has
        // just a vehicle would get at least the separating space, and Kierowca would no longer
        // count as empty.
        if (KierowcaID > 0)
            Kierowca = q.text(QStringLiteral("imie")) + QLatin1Char(' ') + q.text(QStringLiteral("nazwisko"));
        return true;
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("GetDaneMobilneKonto"), QString::fromUtf8(e.what()));
        return false;
    }
}

// Reads the cash-document flag of the card's driver or vehicle, with a name for the document:
// first name and surname for a driver, the registration number for a vehicle. Odbiorca is written
// only on success, unlike the numbers, which are zeroed at the start.
bool TdmVxlFlotaKlientDM::GetFlageDokKas(const QString &KodKarty, qint32 &cKodKreskID, qint32 &cRecID,
                                        qint32 &TableID, QString &Odbiorca, qint32 &DokKas)
{
    TableID = cRecID = DokKas = 0;
    cKodKreskID = 0;
    if (!OraSessionCentrala.isOpen()) {
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    if (!OraSessionCentrala.isOpen())
        return false;
    try {
        const std::optional<Identyfikator> id = znajdzIdentyfikator(KodKarty);
        if (!id)
            return false;
        // The identifier's numbers go out before the driver or vehicle is read. When that row is
        // missing or inactive the result is false, yet the three IDs stay filled;
        // Autoryzacja_ZapiszInfoODokKPKW ignores the result and uses whatever was found.
        cKodKreskID = id->KodKreskowyID;
        TableID = id->TableID;
        cRecID = id->RecID;
        if (TableID == 80) {
            db::SqlQuery q(OraSessionCentrala, QStringLiteral("select imie, nazwisko, dokkas from kierowcaakt "
                                                              "where kierowcaid = :id and aktywny = 1"));
            q.bind(QStringLiteral(":id"), cRecID);
            q.run();
            if (!q.next())
                return false;
            Odbiorca = q.text(QStringLiteral("imie")) + QLatin1Char(' ') + q.text(QStringLiteral("nazwisko"));
            DokKas = qint32(q.integer(QStringLiteral("dokkas")));
            return true;
        }
        if (TableID == 81) {
            db::SqlQuery q(OraSessionCentrala,
                           QStringLiteral("select nrrej, dokkas from autoakt where autoid = :id and aktywny = 1"));
            q.bind(QStringLiteral(":id"), cRecID);
            q.run();
            if (!q.next())
                return false;
            Odbiorca = q.text(QStringLiteral("nrrej"));
            DokKas = qint32(q.integer(QStringLiteral("dokkas")));
            return true;
        }
        // An identifier may belong to something other than a driver or a vehicle. Such a card has
        // no flag to read, so it counts as not found, with its IDs still filled.
        return false;
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("GetFlageDokKas"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool TdmVxlFlotaKlientDM::GetFlageDokKas(const QString &KodKarty, qint32 &cRecID, qint32 &TableID, QString &Odbiorca,
                                        qint32 &DokKas)
{
    qint32 kk = 0;
    return GetFlageDokKas(KodKarty, kk, cRecID, TableID, Odbiorca, DokKas);
}

// Finds a card in the local database and returns its client and its PIN as stored, still encoded
// if it was stored that way. NrKarty goes in and out: it leaves as the form of the number that was
// matched, or as the last form tried when none was, so the caller must keep its own copy if it
// needs the number as read.
bool TdmVxlFlotaKlientDM::OdczytajKontrahZLocalDB(QString &NrKarty, qint32 &KontrahID, QString &PIN)
{
    LogFlota(QStringLiteral("DaneKontrahenta"), MaskedCode(NrKarty));
    // Cleared before the lookup: a card that fails below must not leave the previous card's PIN
    // remembered in the client.
    m_pinZapamietany.clear();
    PIN.clear();
    KontrahID = 0;
    try {
        // One lookup by plain or embossed code. The output arguments are written only on a match,
        // so a failed attempt does not disturb them before the next form of the number is tried.
        auto szukaj = [this](const QString &kod, qint32 &tableID, qint32 &recID, QString &kodkresk,
                             QString &emb) -> bool {
            db::SqlQuery q(OraSessionLocal, QStringLiteral("select tableid, recid, kodkresk, kod_emb from kodkreskowy "
                                                           "where kodkresk = :k or kod_emb = :k order by id limit 1"));
            q.bind(QStringLiteral(":k"), kod);
            q.run();
            if (!q.next())
                return false;
            tableID = qint32(q.integer(QStringLiteral("tableid")));
            recID = qint32(q.integer(QStringLiteral("recid")));
            kodkresk = q.text(QStringLiteral("kodkresk"));
            emb = q.text(QStringLiteral("kod_emb"));
            return true;
        };
        qint32 tableID = 0, recID = 0;
        QString kodkresk, emb;
        bool jest = szukaj(NrKarty, tableID, recID, kodkresk, emb);
        if (jest) {
            // A card found by its embossed number continues under its plain code. The empty test
            // keeps the embossed number for a card that has no plain code, instead of going on
            // with an empty one.
            if (emb == NrKarty && !kodkresk.isEmpty())
                NrKarty = kodkresk;
        } else {
            const QString dluga = UzupelnijNrKarty(NrKarty);
            // The padded form is searched only when padding changed something, otherwise the same
            // query would run twice. NrKarty is replaced only on a match, so the re-encoding below
            // still starts from the number as it was read, not from the padded one.
            if (dluga != NrKarty && szukaj(dluga, tableID, recID, kodkresk, emb)) {
                NrKarty = dluga;
                jest = true;
            } else {
                // A reader that gives every hex digit's bits reversed.
                NrKarty = VeloxUniqueEncoded(NrKarty);
                jest = szukaj(NrKarty, tableID, recID, kodkresk, emb);
            }
        }
        LogFlota(QStringLiteral("Karta"), MaskedCode(NrKarty));
        // The search may succeed on an identifier that is neither a driver (80) nor a vehicle
        // (81). It is turned away here, because the next query chooses its table by 80 and would
        // treat anything else as a vehicle.
        if (!jest || (tableID != 80 && tableID != 81))
            return false;
        db::SqlQuery w(OraSessionLocal, tableID == 80
                                            ? QStringLiteral("select kontrahid, pin from bokierowca where id = :id and aktywny = 1")
                                            : QStringLiteral("select kontrahid, pin from auto where id = :id and aktywny = 1"));
        w.bind(QStringLiteral(":id"), recID);
        w.run();
        if (!w.next())
            return false;
        const qint32 kontrah = qint32(w.integer(QStringLiteral("kontrahid")));
        const QString pin = w.text(QStringLiteral("pin"));
        db::SqlQuery k(OraSessionLocal, QStringLiteral("select 1 from kontrahent where id = :id and aktywny = 1"));
        k.bind(QStringLiteral(":id"), kontrah);
        k.run();
        if (!k.next())
            return false;
        // The results are set only after the card, its active driver or vehicle and the active
        // client have all been found. An inactive client therefore gives false with KontrahID 0
        // and an empty PIN, even though the card itself is known.
        KontrahID = kontrah;
        PIN = pin;
        m_pinZapamietany = pin;
        return true;
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("DaneKontrahenta"), QString::fromUtf8(e.what()));
        return false;
    }
}

// Changes the PIN of a card's driver or vehicle in the head office. The checks run in a fixed
// order: card, owner, client, the client's ban on changes, old PIN, new PIN; the first that fails
// leaves its message in OpisBledow and nothing is written.
bool TdmVxlFlotaKlientDM::ZmienPINKartyWCentali(const QString &NrKarty, const QString &StartPIN,
                                               const QString &NowyPIN, QString &OpisBledow)
{
    const QString nazwa = QStringLiteral("Zmiana PIN");
    LogFlota(nazwa, MaskedCode(NrKarty));
    OpisBledow.clear();
    if (!OraSessionCentrala.isOpen()) {
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    // This return leaves OpisBledow empty: false without a text means that the head office could
    // not be reached, while the refusals below each set a message.
    if (!OraSessionCentrala.isOpen())
        return false;
    bool wynik = false;
    try {
        // The lambda lets each refusal leave with a plain return and still reach the closing log
        // line. 'wynik' turns true only after the update has run, so no early return can report
        // success.
        [&] {
            const std::optional<Identyfikator> id = znajdzIdentyfikator(NrKarty);
            if (!id || (id->TableID != 80 && id->TableID != 81)) {
                OpisBledow = QStringLiteral("Brak karty w systemie");
                return;
            }
            const bool kierowca = id->TableID == 80;
            LogFlota(kierowca ? QStringLiteral("Kierowca") : QStringLiteral("Auto"));
            // Reads from the active row by RecID, but takes along 'hid', the key of the row that
            // the update below writes. 'kierowca' picks the tables in both places; they must
            // agree, since a hid of one table means nothing in the other.
            db::SqlQuery w(OraSessionCentrala,
                           kierowca ? QStringLiteral("select kierowcahid as hid, kontrahentid, pin from kierowcaakt "
                                                     "where kierowcaid = :id and aktywny = 1")
                                    : QStringLiteral("select autohid as hid, kontrahentid, pin from autoakt "
                                                     "where autoid = :id and aktywny = 1"));
            w.bind(QStringLiteral(":id"), id->RecID);
            w.run();
            if (!w.next()) {
                OpisBledow = kierowca ? QStringLiteral("Nie znaleziono kierowcy") : QStringLiteral("Nie znaleziono pojazdu");
                return;
            }
            const qint32 hid = qint32(w.integer(QStringLiteral("hid")));
            const QString pin = w.text(QStringLiteral("pin"));
            db::SqlQuery k(OraSessionCentrala,
                           QStringLiteral("select opcje from kontrahentakt where kontrahentid = :id and aktywny = 1"));
            k.bind(QStringLiteral(":id"), qint32(w.integer(QStringLiteral("kontrahentid"))));
            k.run();
            if (!k.next()) {
                OpisBledow = QStringLiteral("Nie znaleziono kontrahenta");
                return;
            }
            // Bit 1024 of the client's opcje forbids the change. For example opcje 1088 (1024 +
            // 64) refuses it, while 64 alone allows it. It comes before the old PIN is compared,
            // so for such a client the message does not depend on the PIN typed in.
            if (k.integer(QStringLiteral("opcje")) & 1024) {
                OpisBledow = QStringLiteral("Dla tego kontrahenta nie można zmienić PINu");
                return;
            }
            // No stored PIN: nothing to check (the family's programs rely on it).
            if (!pin.isEmpty()) {
                // The stored PIN is decoded and compared with the typed one. A vehicle's stored
                // value shorter than 16 characters may also be plain text, so "1234" stored as it
                // is matches a typed "1234"; for a driver only the decoded form counts.
                bool zgodny = m_pin.DekodujPIN(pin) == StartPIN;
                if (!kierowca && !zgodny && pin.size() < 16 && pin == StartPIN)
                    zgodny = true;
                if (!zgodny) {
                    OpisBledow = QStringLiteral("Nieprawidłowy \"stary PIN\" ");
                    return;
                }
            }
            // KodujPIN fails in two ways that need separate messages: no value when there is no
            // key, and "----" when the PIN given cannot be used. Both must be caught before the
            // update.
            const std::optional<QString> nowy = m_pin.KodujPIN(NowyPIN);
            if (!nowy) {
                OpisBledow = QStringLiteral("Brak klucza kodowania PIN w ustawieniach instalacji");
                return;
            }
            // "----" is no PIN: it would lock the card for good.
            if (*nowy == QLatin1String("----")) {
                OpisBledow = QStringLiteral("Nowy PIN musi składać się z 4 cyfr");
                return;
            }
            db::SqlQuery u(OraSessionCentrala,
                           kierowca ? QStringLiteral("update kierowcah set pin = :p, datah = localtimestamp "
                                                     "where kierowcahid = :h")
                                    : QStringLiteral("update autoh set pin = :p, datah = localtimestamp "
                                                     "where autohid = :h"));
            u.bind(QStringLiteral(":p"), *nowy).bind(QStringLiteral(":h"), hid);
            u.run();
            wynik = true;
        }();
    } catch (const std::exception &e) {
        // Unlike FlotaKonto, which raises, this method hands the error's text to the caller as the
        // message and returns false.
        OpisBledow = QString::fromUtf8(e.what());
        wynik = false;
    }
    LogFlota(nazwa, QStringLiteral("Koniec ") + OpisBledow);
    return wynik;
}

// Gives the next number for a manual authorisation, two digits that run from 01 to 99 and start
// again. The counter is kept in the local settings, so the numbers repeat after 99 and are not
// unique on their own. Without the local settings the result is "-".
QString TdmVxlFlotaKlientDM::GetNrAutoryzacjiRecznej()
{
    TRegAccess *g = RegLocal.Glob.get();
    if (!g)
        return QStringLiteral("-");
    const qint32 ost = g->ReadInteger(flota::Sekcja(), QStringLiteral("NrOstAutoryzRecznej"), 0);
    // No stored value reads as 0 and gives 1, so the first number is "01"; 7 gives "08", and 99 or
    // more goes back to "01". Zero is not given out after the wrap.
    const qint32 nowy = ost >= 99 ? 1 : ost + 1;
    g->WriteInteger(flota::Sekcja(), QStringLiteral("NrOstAutoryzRecznej"), nowy);
    return QStringLiteral("%1").arg(nowy, 2, 10, QLatin1Char('0'));
}

// Adds one row to the account history. It opens no transaction of its own: the callers put it in
// theirs, next to the change it describes. Kwota is stored as passed in, and the direction is told
// by Operacja, not by the sign.
void TdmVxlFlotaKlientDM::zapiszDoFlotaHist(qint32 KontrahID, Currency Kwota, const QString &Opis,
                                           TFLotaKontoOp Operacja, TFlotaKPStacja KPStacja, Currency StanPo,
                                           qint32 FlotaOperacjeID, qint32 StacjaID, const QString &KodPlat)
{
    const QString nazwa = QStringLiteral("ZapiszDoFlotaHist");
    LogFlota(nazwa, QStringLiteral("KontrahID:%1 %2 Kwota:%3").arg(KontrahID).arg(Opis, flota::Kwota(Kwota)));
    // The user is recorded only for bookings not tied to a KP or KW document (fkpsNone). For the
    // others, and when the environment supplies no user function, the column gets 0.
    const qint32 uzytkownik = KPStacja == TFlotaKPStacja::fkpsNone && m_env.uzytkownikID ? m_env.uzytkownikID() : 0;
    db::SqlQuery q(OraSessionCentrala,
                   QStringLiteral("insert into flota_konto_hist (id, dataop, kontrahentid, operacja, opis, kwota, "
                                  "stanpo, limitdown, flota_operacje_id, stacjaid, kodplat, kpstacja, uzytkownikid) "
                                  "values (0, :d, :k, :op, :opis, :kw, :sp, 0, :fo, :s, :kp, :kps, :u)"));
    q.bind(QStringLiteral(":d"), zegar().now())
        .bind(QStringLiteral(":k"), KontrahID)
        .bind(QStringLiteral(":op"), int(Operacja))
        .bind(QStringLiteral(":opis"), Opis)
        .bind(QStringLiteral(":kw"), Kwota)
        .bind(QStringLiteral(":sp"), StanPo)
        .bind(QStringLiteral(":fo"), FlotaOperacjeID)
        .bind(QStringLiteral(":s"), StacjaID)
        .bind(QStringLiteral(":kp"), KodPlat)
        .bind(QStringLiteral(":kps"), int(KPStacja))
        .bind(QStringLiteral(":u"), uzytkownik);
    if (!q.exec()) {
        LogFlota(nazwa, q.error().message);
        // Raised and not returned: the exception carries the caller past its commit, so the change
        // does not stay without its history row.
        throw db::DbException(q.error());
    }
    LogFlota(nazwa, QStringLiteral("ok"));
}

// Raises or lowers a client's credit. True is the only value it returns; a failure is logged and
// raised again, so the caller must be ready to catch it.
bool TdmVxlFlotaKlientDM::FlotaKonto(qint32 KontrahID, Currency KwotaOperacji, const QString &Opis,
                                    TFLotaKontoOp Operacja, TFlotaKPStacja KPStacja, Currency StanPo, qint32 StacjaID,
                                    const QString &KodPlat)
{
    const QString nazwa = QStringLiteral("FlotaKonto");
    LogFlota(nazwa, QStringLiteral("c KontrahID:%1 %2 %3").arg(KontrahID).arg(Opis, flota::Kwota(KwotaOperacji)));
    try {
        if (!OraSessionCentrala.isOpen()) {
            ConnectToCentrala();
            CreateRegAccess(false, true);
        }
        // The credit and its history row stand or fall together.
        db::Transaction t = db::Transaction::begin(OraSessionCentrala);
        db::SqlQuery u(OraSessionCentrala,
                       QStringLiteral("update flota_konto set flota_kredyt = coalesce(flota_kredyt, 0) + :kw "
                                      "where kontrahentid = :k"));
        // fkoDodaj adds the amount and any other operation subtracts it, so KwotaOperacji is
        // passed as a positive number. With a credit of 200, fkoOdejmij and 50 leave 150, while
        // the history row shows 50 with the operation's kind. The addition is done in the
        // database, so it works on the credit current at that moment and not on a value read
        // earlier.
        u.bind(QStringLiteral(":kw"), Operacja == TFLotaKontoOp::fkoDodaj ? KwotaOperacji : -KwotaOperacji)
            .bind(QStringLiteral(":k"), KontrahID);
        u.run();
        zapiszDoFlotaHist(KontrahID, KwotaOperacji, Opis, Operacja, KPStacja, StanPo, 0, StacjaID, KodPlat);
        t.commitOrThrow();
        LogFlota(nazwa, QStringLiteral("ok"));
        return true;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        throw;
    }
}

// Writes the issued document onto the operation now in hand, so it belongs after an authorisation
// has set rFLOTA_OPERACJE_ID. It is the closing step: after it the command is ended through
// KoniecRozkazu.
bool TdmVxlFlotaKlientDM::Autoryzacja_ZapiszInfoODokRozch(const QString &NrKarty, qint32 Typdok,
                                                         const QString &NrDok, const QString &NrRej, qint32 KasjerID,
                                                         const QString &Kasjer, const QString &OsobaOdbierajaca,
                                                         qint32 TypAutoryzacji)
{
    const QString nazwa = QStringLiteral("ZapiszInfoODokRozch");
    try {
        LogFlota(nazwa, QStringLiteral("%1,%2,%3,%4,%5.").arg(MaskedCode(NrKarty), NrDok, NrRej, Kasjer,
                                                               OsobaOdbierajaca));
        // ID 0 means that there is no operation to attach the document to. A failed connection
        // takes the same way out and leaves the same log line, so that line alone does not prove a
        // missing operation.
        if (!PolaczIOtworzRozkazy() || m_auth.rFLOTA_OPERACJE_ID == 0) {
            LogFlota(QStringLiteral("FLOTA_OPERACJE_ID=0 !!!"));
            return false;
        }
        LogFlota(QStringLiteral("Karta"), MaskedCode(NrKarty));
        LogFlota(QStringLiteral("Operacja ID:"), QString::number(m_auth.rFLOTA_OPERACJE_ID));
        LogFlota(QStringLiteral("NrDok: "), NrDok);
        LogFlota(QStringLiteral("NrRej: "), NrRej);
        LogFlota(QStringLiteral("Osoba"), OsobaOdbierajaca);
        // The row must match both the operation's ID and the card, so that the document does not
        // land on an operation of another card. NrKarty is compared as given, without padding, and
        // has to be in the form the operation was stored with.
        db::SqlQuery u(OraSessionCentrala,
                       QStringLiteral("update flota_operacje set typdok = :t, nrdok = :n, nrrej = :r, kasjerid = :ki, "
                                      "kasjer = :k, osoba = :o, typautoryzacji = :ta where id = :id and nrkarty = :c"));
        u.bind(QStringLiteral(":t"), Typdok)
            .bind(QStringLiteral(":n"), NrDok)
            .bind(QStringLiteral(":r"), NrRej)
            .bind(QStringLiteral(":ki"), KasjerID)
            .bind(QStringLiteral(":k"), Kasjer)
            .bind(QStringLiteral(":o"), OsobaOdbierajaca)
            .bind(QStringLiteral(":ta"), TypAutoryzacji)
            .bind(QStringLiteral(":id"), m_auth.rFLOTA_OPERACJE_ID)
            .bind(QStringLiteral(":c"), NrKarty);
        u.run();
        // Step 16 and the two numbers must be in place before ZapiszOperacjeDoOperLoga, which
        // takes its whole text from m_auth and picks the layout by the step. KoniecRozkazu comes
        // last, after the log has read them.
        m_auth.rNrWykOperacji = 16;
        m_auth.NrKarty = NrKarty;
        m_auth.NrDokWZ = NrDok;
        ZapiszOperacjeDoOperLoga();
        KoniecRozkazu();
        LogFlota(QStringLiteral(".\r\n"));
        return true;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        return false;
    }
}

// Records a cash document on the operation in hand and adds the matching row to the account
// history. The credit in flota_konto is not touched here; FlotaKonto is the method that changes
// it.
bool TdmVxlFlotaKlientDM::Autoryzacja_ZapiszInfoODokKPKW(const QString &NrKarty, qint32 CKontrahentID,
                                                        qint32 Typdok, const QString &NrDok, Currency KwotaOperacji,
                                                        qint32 KasjerID, const QString &Kasjer)
{
    const QString nazwa = QStringLiteral("ZapiszInfoODokRozch");
    try {
        if (!PolaczIOtworzRozkazy() || m_auth.rFLOTA_OPERACJE_ID == 0)
            return false;
        qint32 kodKreskID = 0, recID = 0, tableID = 0, dokKas = 0;
        QString odbiorca;
        // The result is ignored on purpose of the record: an unknown owner leaves zeros and an
        // empty name, and the document is still written. The reading is done before the
        // transaction begins, which keeps the transaction down to its two writes.
        GetFlageDokKas(NrKarty, kodKreskID, recID, tableID, odbiorca, dokKas);
        const QString nrdok =
            QStringLiteral("Wypłata gotówki ") + DokTypSymbol(quint16(Typdok)) + QLatin1Char(' ') + NrDok;
        // Type 8 is the KW document and is booked as a subtraction; any other type is booked as
        // KP, an addition.
        const bool kw = Typdok == 8;
        {
            // The operation's record and its history row stand or fall together.
            db::Transaction t = db::Transaction::begin(OraSessionCentrala);
            db::SqlQuery u(OraSessionCentrala,
                           QStringLiteral("update flota_operacje set typdok = :t, nrdok = :n, nrrej = :r, "
                                          "kasjerid = :ki, kasjer = :k, osoba = :o, typautoryzacji = 0, "
                                          "kodkreskid = :kk where id = :id and nrkarty = :c"));
            // GetFlageDokKas returns one name for either kind of owner. It goes to nrrej when the
            // card is a vehicle's (81) and to osoba when it is a driver's (80); the other column
            // gets an empty text.
            u.bind(QStringLiteral(":t"), Typdok)
                .bind(QStringLiteral(":n"), nrdok)
                .bind(QStringLiteral(":r"), tableID == 81 ? odbiorca : QString())
                .bind(QStringLiteral(":ki"), KasjerID)
                .bind(QStringLiteral(":k"), Kasjer)
                .bind(QStringLiteral(":o"), tableID == 80 ? odbiorca : QString())
                .bind(QStringLiteral(":kk"), kodKreskID)
                .bind(QStringLiteral(":id"), m_auth.rFLOTA_OPERACJE_ID)
                .bind(QStringLiteral(":c"), NrKarty);
            u.run();
            zapiszDoFlotaHist(CKontrahentID, KwotaOperacji, nrdok,
                              kw ? TFLotaKontoOp::fkoOdejmij : TFLotaKontoOp::fkoDodaj,
                              kw ? TFlotaKPStacja::fkpsKW : TFlotaKPStacja::fkpsKP, Currency(),
                              m_auth.rFLOTA_OPERACJE_ID, m_stacjaID, QStringLiteral("G"));
            t.commitOrThrow();
        }
        // Changed only after the commit, so a failed write leaves the authorisation in hand as it
        // was. NrDokWZ keeps the bare number, without the description added for the database.
        m_auth.rNrWykOperacji = 16;
        m_auth.NrKarty = NrKarty;
        m_auth.NrDokWZ = NrDok;
        ZapiszOperacjeDoOperLoga();
        KoniecRozkazu();
        return true;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        return false;
    }
}

// Writes the current state of m_auth to the operations log and to the fleet log. Step 16 shows the
// document number; the other steps show the number and word of the step, the amount and the
// result, for example "2 Zatwierdz : " and the masked card.
void TdmVxlFlotaKlientDM::ZapiszOperacjeDoOperLoga()
{
    try {
        QString opis, stara, nowa;
        if (m_auth.rNrWykOperacji == 16) {
            opis = QLatin1Char(' ') + MaskedCode(m_auth.NrKarty);
            stara = QStringLiteral("Nr_autoryz=") + m_auth.NrAutoryz;
            nowa = QStringLiteral("Nr dok rozch : ") + m_auth.NrDokWZ;
        } else {
            opis = QString::number(m_auth.rNrWykOperacji) + QLatin1Char(' ') + slowoKroku(m_auth.rNrWykOperacji)
                   + QStringLiteral(" : ") + MaskedCode(m_auth.NrKarty);
            stara = QStringLiteral("Nr_autoryz=") + m_auth.NrAutoryz + QStringLiteral("   Kwota=")
                    + flota::Kwota(m_auth.KwotaAuto);
            nowa = OpisRezultatuFloty(m_auth.rRezultatOperacji);
        }
        // The operations log may be unavailable. The entry is then skipped there, but the fleet
        // log line below is written in either case.
        if (EnsureOperLog())
            OperLog()->Write(QStringLiteral("FLOTA_VELOX"), QStringLiteral("Flota_AUTORYZACJE"), stara, nowa, opis);
        LogFlota(opis + QStringLiteral(" ; ") + stara + QStringLiteral(" ; ") + nowa);
    } catch (const std::exception &e) {
        // The log never stops an authorisation.
        LogFlota(QStringLiteral("ZapiszOperacjeDoOperLoga"), QString::fromUtf8(e.what()));
    }
}

// Puts a free remark into the operations log under the same headings as the authorisations. The
// remark takes the place of the old value and the new one stays empty; the authorisation number in
// the description ties it to its operation. Errors go to the fleet log and do not reach the
// caller.
void TdmVxlFlotaKlientDM::ZapiszInfoDoOperLoga(const QString &aInfo)
{
    try {
        if (EnsureOperLog())
            OperLog()->Write(QStringLiteral("FLOTA_VELOX"), QStringLiteral("Flota_AUTORYZACJE"), aInfo, QString(),
                             QStringLiteral("Nr_autoryz=") + m_auth.NrAutoryz);
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("ZapiszInfoDoOperLoga"), QString::fromUtf8(e.what()));
    }
}

// Does not connect by itself, so the head-office session has to be open already. A failed query
// gives false, just like a station that does not exist.
bool TdmVxlFlotaKlientDM::CzyIstniejeStacjaID(qint32 StacjaID)
{
    db::SqlQuery q(OraSessionCentrala, QStringLiteral("select 1 from stacja where stacjaid = :s"));
    q.bind(QStringLiteral(":s"), StacjaID);
    return q.exec() && q.next();
}

// Reads a fleet setting from the head office's global settings and disconnects afterwards, even if
// the session was open on entry. A caller that goes on working with the head office must connect
// again.
TFlotaVelox_NaStacjachStanLicznikaNaCzytniku TdmVxlFlotaKlientDM::NaStacjachStanLicznikaNaCzytniku()
{
    auto wynik = TFlotaVelox_NaStacjachStanLicznikaNaCzytniku::faslDefault;
    if (!OraSessionCentrala.isOpen()) {
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    if (TRegAccess *g = RegCentrala.Glob.get()) {
        const QString n = QStringLiteral("NaStacjachStanLicznikaNaCzytniku");
        // A missing setting is created with 0, so that it is there to be found and edited in the
        // head office. The read below then returns 0, not faslDefault.
        if (!g->ValueExists(flota::Sekcja(), n))
            g->WriteInteger(flota::Sekcja(), n, 0);
        const qint32 v = g->ReadInteger(flota::Sekcja(), n, 0);
        // The range is tested before the cast, so a stored 3 or -1 yields faslDefault instead of
        // an enum value outside the three accepted. The same default is returned when the settings
        // are not available.
        if (v >= 0 && v <= 2)
            wynik = TFlotaVelox_NaStacjachStanLicznikaNaCzytniku(v);
    }
    DisconnectFromCentrala();
    return wynik;
}

} // namespace vask::devices
