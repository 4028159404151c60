/*
 * Changes the payment form of one issued document (Zmien) or of one till receipt (ZmienParagon).
 * Both run the same shape: rights, then the dialog's presence, then the refusals, then the
 * question about D5, and last the dialog that does the saving. The private readers fetch one fact
 * each from the database, and limity gathers those that both paths share, so the two apply the
 * same cash-report, time and D5 rules. The refusals must stay ahead of the log entry and the
 * dialog, because everything before those only reads. The text of a refusal stays in m_odmowa
 * until the next run clears it.
 */
#include "invoicing/zmianaformypl.h"

#include "admin/uprawnienia.h"
#include "tills/payments/edformyplat.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/doctexts.h"
#include "sales/ksefswitches.h"

namespace vask::invoicing {

namespace {

// The section and the two keys that limity reads from the settings: a number of minutes and a
// switch for documents older than the last D5.
const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kCzasModyfikacji = QStringLiteral("CzasModyfikacjiFormyPlatnosciDokumentu");
const QString kBezOgraniczenia = QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego");

// Paid in cash (a delivery note) or settled by the delivery note (an invoice).
constexpr qint64 kStanGotowkaWZ = 0x1000000;
// Document kinds as typdok and dotyczytypdok hold them. The first two are matched against the
// document itself, the receipt kind against what an invoice was made from and as the kind given to
// the dialog.
constexpr int kTypFV = 1;
constexpr int kTypWZ = 3;
constexpr int kTypParagon = 12;

// "Korekta formy platności faktury VAT" and "Korekta formy płatności paragonu wg czasu".
constexpr Right kPrawoZmiany = Right::all(27, 0x10);
// This right narrows instead of widening: the time check refuses only users who hold it, so
// granting it puts a user under the deadline.
constexpr Right kPrawoWgCzasu = Right::all(27, 0x10000);
// "Edytuj formę płatn." of the receipt list.
constexpr Right kPrawoZmianyParagonu = Right::all(27, 0x20);

QString tekst(const char *key, const QString &def)
{
    // Without a language manager the built-in wording comes back unchanged, so a message is never
    // blank for want of translations.
    QString d = def;
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetTxt(QStringLiteral("dlgViewDR"), QString::fromLatin1(key), d);
    return d;
}

// Actors 0 and 1 are exempt from the time limit. Because limity folds this into
// ograniczonyUzytkownik, they also pass the D5 check whenever the setting for old documents is on.
bool grupaAdministratorow(qint32 ActorID)
{
    return ActorID == 0 || ActorID == 1;
}

} // namespace

// Starts from the wording built into the struct and offers each of the four as the default for its
// own key. The remaining texts have no key and keep their built-in wording.
TZmianaFormyPlTeksty ZmianaFormyPlTeksty()
{
    TZmianaFormyPlTeksty t;
    t.PrzedRapKas = tekst("sTxpNieZmianaFormyPlPrzedRapKas", t.PrzedRapKas);
    t.PrzedD5 = tekst("sTxpNieZmianaFormyPlPrzedD5", t.PrzedD5);
    t.NieFV = tekst("sTxtNieZmianaFormyPlFV", t.NieFV);
    t.FVPar = tekst("sTxtNieZmianaFormyPlFVPar", t.FVPar);
    return t;
}

// The session and the clock are settled here, so m_clock is never null and is used without a test.
// The settings and the log may stay null and are looked up again at each use, which lets them be
// set up after this object.
TZmianaFormyPlatnosci::TZmianaFormyPlatnosci(const QSqlDatabase &session, TRegAccess *reg, const Clock *clock,
                                             TdmOperLog *log)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_reg(reg), m_clock(clock ? clock : &systemClock()), m_log(log)
{
}

// Reads the header once, and the checks then work on this copy. The coalesce calls turn null
// numbers into 0, so a null dotyczytypdok reads as "not made from another document". The date has
// no such default.
std::optional<TDokZmianyFormyPl> TZmianaFormyPlatnosci::CzytajDokument(qint32 ID) const
{
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral(
        "select id, typdok, coalesce(dotyczytypdok, 0) dotyczytypdok, coalesce(standokumentu, 0) standokumentu, "
        "coalesce(kontrahid, 0) kontrahid, coalesce(splitpayment, 0) splitpayment, coalesce(kasaid, 0) kasaid, "
        "coalesce(ksef, 0) ksef, coalesce(razemwartosc, 0) razemwartosc, coalesce(razemvat, 0) razemvat, data, nrdok "
        "from nagldokrozch where id = :ID"));
    q.bind(QStringLiteral(":ID"), ID);
    q.run();
    if (!q.next())
        return std::nullopt;
    TDokZmianyFormyPl d;
    d.ID = qint32(q.integer(QStringLiteral("id")));
    d.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    d.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
    d.StanDokumentu = q.integer(QStringLiteral("standokumentu"));
    d.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    d.SplitPayment = qint32(q.integer(QStringLiteral("splitpayment")));
    d.KasaID = qint32(q.integer(QStringLiteral("kasaid")));
    d.Ksef = qint32(q.integer(QStringLiteral("ksef")));
    // The header keeps its amounts in grosze.
    d.Kwota = Currency::fromHundredths(q.integer(QStringLiteral("razemwartosc")));
    d.KwotaVAT = Currency::fromHundredths(q.integer(QStringLiteral("razemvat")));
    d.Data = q.dateTime(QStringLiteral("data"));
    d.NrDok = q.text(QStringLiteral("nrdok"));
    return d;
}

// Keeps the text for OstatniaOdmowa before showing it, and returns the result so that a check can
// end with a single return statement.
TWynikZmianyFormyPl TZmianaFormyPlatnosci::odmowa(const QString &text)
{
    m_odmowa = text;
    prompt().message(Parent, Prompt::Critical, QString(), text, Prompt::Ok);
    return TWynikZmianyFormyPl::Odmowa;
}

bool TZmianaFormyPlatnosci::zaplaconyWaluta(const TDokZmianyFormyPl &d) const
{
    std::unique_ptr<cash::TdmWalutaObca> w = WalutaObca ? WalutaObca() : nullptr;
    if (!w)
        return false;
    w->SetOraSession(m_db);
    w->SetDokID(d.ID);
    w->SetTypDokID(18);
    if (d.Kwota <= Currency())
        w->WczytajWaluteRozch();
    else
        w->WczytajWalutePrzych();
    Currency wartosc;
    // Adds up the value of the currency rows: 10 units at a rate of 4.30 add 43.00. A document
    // without rows stays at zero and so counts as not paid in currency.
    for (const cash::TPozWaluty &p : w->vtPozWaluty())
        wartosc += p.Ilosc.multipliedBy(p.Kurs, 2);
    return wartosc > Currency();
}

std::optional<QDateTime> TZmianaFormyPlatnosci::ostatniD5() const
{
    db::SqlQuery q(m_db);
    // Max over an empty table still returns one row holding null, so the null test, not the
    // missing row, is what detects that no D5 report exists yet.
    q.prepare(QStringLiteral("SELECT Max(DataDo) DataDo FROM NaglRapD5"));
    q.run();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.dateTime(0);
}

std::optional<QDateTime> TZmianaFormyPlatnosci::ostatniRaportKasowy(qint32 KasaID) const
{
    db::SqlQuery q(m_db);
    // Limited to one cash desk, so a report of another desk does not block the change. A desk
    // without reports gives null and thereby no limit.
    q.prepare(QStringLiteral("SELECT max(DataDo) Data FROM NaglRapKas WHERE KasaID = :KasaID"));
    q.bind(QStringLiteral(":KasaID"), KasaID);
    q.run();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.dateTime(0);
}

qint32 TZmianaFormyPlatnosci::paragonFaktury(qint32 ID) const
{
    db::SqlQuery q(m_db);
    // Gives the receipt only when exactly one is linked. No link and two links both come back as
    // 0, which Zmien refuses with the same text.
    q.prepare(QStringLiteral("SELECT CASE WHEN COUNT(*) = 1 THEN MAX(ID_RECDOTYCZY) ELSE 0 END AS ID_RECDOTYCZY "
                             "FROM REFDOK WHERE ID_REC = :ID AND ID_TYP = 18"));
    q.bind(QStringLiteral(":ID"), ID);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

qint32 TZmianaFormyPlatnosci::transakcjaParagonu(qint32 NrParagonu) const
{
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT NAGLTRID FROM NAGLTR WHERE NRPARAGONU = :NrParagonu"));
    // The number is bound as text, 4711 as "4711", since NRPARAGONU is compared as a string. No
    // match gives 0, which Zmien takes as "no receipt to follow up".
    q.bind(QStringLiteral(":NrParagonu"), QString::number(NrParagonu));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

void TZmianaFormyPlatnosci::zapiszLog(const TDokZmianyFormyPl &d)
{
    // An explicitly given log wins over the program's. If neither can be had the entry is dropped
    // silently and the change goes on.
    TdmOperLog *log = m_log ? m_log : (EnsureOperLog() ? OperLog() : nullptr);
    if (!log)
        return;
    log->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("PŁATNOŚCI"),
               QStringLiteral("PŁATNOŚCI po wykonaniu Raportu Dobowego D5"), QStringLiteral("Użytkownik wyraził zgodę"),
               QStringLiteral("Dok: ") + sales::TytulDokumentu(quint16(d.TypDok), d.Data) + QLatin1Char(' ') + d.NrDok);
}

void TZmianaFormyPlatnosci::stemplujDataMod(qint32 ID)
{
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral("update NaglDokRozch set DataMod = localtimestamp where ID = :ID"));
    q.bind(QStringLiteral(":ID"), ID);
    q.run();
}

// Works out the limits in one place without refusing anything; the callers decide the order of the
// checks and the wording.
TZmianaFormyPlatnosci::TLimity TZmianaFormyPlatnosci::limity(const QDateTime &data, qint32 KasaID,
                                                             const TRecUzytkownikDesc &user) const
{
    TLimity l;
    const std::optional<QDateTime> d5 = ostatniD5();
    l.rapKas = ostatniRaportKasowy(KasaID);
    l.reg = m_reg ? m_reg : GlobalRegAccess();
    // The same key is read twice with different defaults. When it is absent the deadline is
    // counted with 10 minutes, but limitCzasu is 0 and therefore no user is restricted. A stored
    // 30 gives a 30 minute deadline that does apply.
    const qint32 minuty = l.reg ? l.reg->ReadInteger(kDokumenty, kCzasModyfikacji, 10) : 10;
    const qint32 limitCzasu = l.reg ? l.reg->ReadInteger(kDokumenty, kCzasModyfikacji, 0) : 0;
    l.bezOgraniczenia = l.reg && l.reg->ReadBool(kDokumenty, kBezOgraniczenia, false);
    // A document from 12:00 with 30 minutes may be changed up to and including 12:30, as the
    // callers refuse only when the clock is past this moment.
    l.termin = data.addSecs(qint64(minuty) * 60);
    // Strictly earlier: a document dated exactly at the report's DataDo does not count as covered
    // by it. Without any D5 report this is false.
    l.przedD5 = d5 && data < *d5;
    l.ograniczonyUzytkownik = !grupaAdministratorow(user.ActorID) && limitCzasu != 0;
    return l;
}

TWynikZmianyFormyPl TZmianaFormyPlatnosci::Zmien(qint32 ID)
{
    m_odmowa.clear();
    // Taken once, so both rights checks and the time limit judge the same user.
    const TRecUzytkownikDesc user = UzytkownikDesc();
    // The action may have been reached without its button.
    if (!SprawdzUprawnienia(user, kPrawoZmiany)) {
        m_odmowa = RightsRefusalText();
        prompt().message(Parent, Prompt::Critical, MainTexts().sBlad, m_odmowa, Prompt::Ok);
        return TWynikZmianyFormyPl::Odmowa;
    }
    const std::optional<TDokZmianyFormyPl> dok = CzytajDokument(ID);
    if (!dok)
        return TWynikZmianyFormyPl::BrakDokumentu;
    const TDokZmianyFormyPl &d = *dok;
    // Without the dialog nothing may be asked or written.
    if (!cash::CzyEdFormyPlatDostepna()) {
        prompt().message(Parent, Prompt::Critical, MainTexts().sBlad, cash::BrakEdFormyPlatTekst(),
                         Prompt::Ok);
        return TWynikZmianyFormyPl::BrakModulu;
    }

    // 1.
    if (zaplaconyWaluta(d))
        return odmowa(Teksty.WalutaObca);

    // 2. and 3.
    const TLimity l = limity(d.Data, d.KasaID, user);
    const std::optional<QDateTime> &rapKas = l.rapKas;
    TRegAccess *reg = l.reg;
    const bool bezOgraniczenia = l.bezOgraniczenia;
    const QDateTime termin = l.termin;
    const bool przedD5 = l.przedD5;
    const bool ograniczonyUzytkownik = l.ograniczonyUzytkownik;

    // 4.
    if (sales::CzyKSEFAktywny(reg, *m_clock) && sales::CzyWyslanyDoKSEF(d.Ksef))
        return odmowa(Teksty.Ksef);
    // 5.
    if (rapKas && d.Data < *rapKas)
        return odmowa(Teksty.PrzedRapKas);
    // 6.
    if (ograniczonyUzytkownik && SprawdzUprawnienia(user, kPrawoWgCzasu) && m_clock->now() > termin)
        return odmowa(Teksty.UplynalCzas);
    // 7. and 8.
    if (przedD5 && (!bezOgraniczenia || ograniczonyUzytkownik))
        return odmowa(Teksty.PrzedD5);
    // 9.
    const bool gotowkaWZ = (d.StanDokumentu & kStanGotowkaWZ) != 0;
    // An invoice passes only without the cash flag and a delivery note only with it. Type 1 with
    // bit 0x1000000 set is refused, and so is type 3 without it, as is every other kind.
    const bool rodzajDozwolony = (d.TypDok == kTypFV && !gotowkaWZ) || (d.TypDok == kTypWZ && gotowkaWZ);
    if (!rodzajDozwolony)
        return odmowa(Teksty.NieFV);
    // 10.
    qint32 transakcjaID = 0;
    const bool zParagonu = d.DotyczyTypDok == kTypParagon;
    if (zParagonu) {
        // The link is resolved before anything is asked, so an invoice with several receipts is
        // refused while nothing has been written.
        const qint32 nrParagonu = paragonFaktury(d.ID);
        if (nrParagonu == 0)
            return odmowa(Teksty.FVPar);
        transakcjaID = transakcjaParagonu(nrParagonu);
    }
    // 11.
    if (przedD5) {
        // Reached for an old document only when the setting allows it and the user is not
        // restricted; the check above has refused the rest.
        if (prompt().message(Parent, Prompt::Question, MainTexts().sPytanie, Teksty.PytanieD5,
                             Prompt::Yes | Prompt::No) != Prompt::Yes)
            return TWynikZmianyFormyPl::Anulowano;
        // Records the consent itself, before the dialog opens, so the entry remains even when the
        // dialog is then cancelled.
        zapiszLog(d);
    }

    // 12.
    std::unique_ptr<cash::TFEdFormyPlat> dlg = cash::TFEdFormyPlat::Create(Parent, m_db);
    dlg->SetEdycjaWalutyObcej(false);
    dlg->PutData(d.ID, d.TypDok, d.DotyczyTypDok, d.StanDokumentu, d.KontrahID, d.SplitPayment, d.Kwota, d.KwotaVAT,
                 d.Kwota <= Currency() ? -1 : 1, cash::EdFormyPlatTrybEdycji);
    if (dlg->Exec() != cash::EdFormyPlatOK)
        return TWynikZmianyFormyPl::Anulowano;

    // 13.
    dlg->ZapiszZmianeFormyPlatnosci(false);
    if (dlg->FTerminalInCorrect())
        return TWynikZmianyFormyPl::BladTerminala;
    qint32 formaPlID = 0, terminPlat = 0, naKarteID = 0;
    Currency naKarte;
    // The choices are copied out before the second PutData loads the receipt into this same dialog
    // object.
    dlg->GetData(formaPlID, terminPlat, naKarteID, naKarte);
    // Runs only after a save without a terminal error; the early return above leaves DataMod as it
    // was.
    stemplujDataMod(d.ID);
    // A receipt whose till transaction is gone has nothing left to change.
    if (zParagonu && transakcjaID != 0) {
        db::SqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "select sum(Kwota) Kwota, sum(KwotaVAT) KwotaVAT from FPL where TypDok = 12 and ID = :DokID"));
        q.bind(QStringLiteral(":DokID"), transakcjaID);
        q.run();
        Currency kwota, kwotaVAT;
        if (q.next()) {
            kwota = q.currency(QStringLiteral("kwota"));
            kwotaVAT = q.currency(QStringLiteral("kwotavat"));
        }
        // Reuses the dialog for the receipt without calling Exec, so the user is not asked twice.
        // The amounts come from the receipt's own payment rows, not from the invoice header.
        dlg->PutData(transakcjaID, kTypParagon, 0, 0, 0, 0, kwota, kwotaVAT, 1, cash::EdFormyPlatTrybEdycji);
        dlg->UstawFormePlatnosci(formaPlID);
        dlg->UstawTerminPlatnosci(terminPlat);
        // The card form and its amount go together and are set only when some part was paid that
        // way.
        if (naKarte != Currency()) {
            dlg->UstawFormeNaKarte(naKarteID);
            dlg->UstawKwoteNaKarte(naKarte);
        }
        dlg->ZapiszZmianeFormyPlatnosci(true);
    }
    return TWynikZmianyFormyPl::Zmieniono;
}

// Works from the list's row alone and reads no header, so BrakDokumentu is never returned here.
TWynikZmianyFormyPl TZmianaFormyPlatnosci::ZmienParagon(const TParagonZmianyFormyPl &p)
{
    m_odmowa.clear();
    const TRecUzytkownikDesc user = UzytkownikDesc();
    if (!SprawdzUprawnienia(user, kPrawoZmianyParagonu)) {
        m_odmowa = RightsRefusalText();
        prompt().message(Parent, Prompt::Critical, MainTexts().sBlad, m_odmowa, Prompt::Ok);
        return TWynikZmianyFormyPl::Odmowa;
    }
    if (!cash::CzyEdFormyPlatDostepna()) {
        prompt().message(Parent, Prompt::Critical, MainTexts().sBlad, cash::BrakEdFormyPlatTekst(), Prompt::Ok);
        return TWynikZmianyFormyPl::BrakModulu;
    }
    // 1. The currency received for the receipt.
    if (std::unique_ptr<cash::TdmWalutaObca> w = WalutaObca ? WalutaObca() : nullptr) {
        // The transaction id goes together with type 104, where a document uses 18. A missing
        // factory skips this check altogether.
        w->SetOraSession(m_db);
        w->SetDokID(p.NaglTrID);
        w->SetTypDokID(104);
        w->WczytajWalutePrzych();
        Currency wartosc;
        for (const cash::TPozWaluty &poz : w->vtPozWaluty())
            wartosc += poz.Ilosc.multipliedBy(poz.Kurs, 2);
        if (wartosc > Currency())
            return odmowa(Teksty.WalutaObcaParagonu);
    }
    // 2. to 4.
    const TLimity l = limity(p.Data, p.KasaID, user);
    if (l.rapKas && p.Data < *l.rapKas)
        return odmowa(Teksty.PrzedRapKas);
    if (l.ograniczonyUzytkownik && SprawdzUprawnienia(user, kPrawoWgCzasu) && m_clock->now() > l.termin)
        return odmowa(Teksty.UplynalCzas);
    if (l.przedD5 && (!l.bezOgraniczenia || l.ograniczonyUzytkownik))
        return odmowa(Teksty.PrzedD5);
    // 5.
    if (l.przedD5) {
        // No is the preset button here, so confirming without reading does not let the change
        // through.
        if (prompt().messageWithDefault(Parent, Prompt::Question, MainTexts().sPytanie, Teksty.PytanieD5,
                                        Prompt::Yes | Prompt::No, Prompt::No)
            != Prompt::Yes)
            return TWynikZmianyFormyPl::Anulowano;
        // A stand-alone record filled only with the three fields that zapiszLog reads.
        TDokZmianyFormyPl d;
        d.TypDok = kTypParagon;
        d.Data = m_clock->now();
        d.NrDok = p.Numer;
        zapiszLog(d);
    }
    // 6.
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral("select sum(Kwota) Kwota, sum(KwotaVAT) KwotaVAT from FPL where TypDok = 12 and ID = :DokID"));
    q.bind(QStringLiteral(":DokID"), p.NaglTrID);
    q.run();
    Currency kwota, kwotaVAT;
    if (q.next()) {
        kwota = q.currency(QStringLiteral("kwota"));
        kwotaVAT = q.currency(QStringLiteral("kwotavat"));
    }
    std::unique_ptr<cash::TFEdFormyPlat> dlg = cash::TFEdFormyPlat::Create(Parent, m_db);
    dlg->SetEdycjaWalutyObcej(false);
    dlg->PutData(p.NaglTrID, kTypParagon, 0, 0, 0, 0, kwota, kwotaVAT, 1, cash::EdFormyPlatTrybEdycji);
    if (dlg->Exec() != cash::EdFormyPlatOK)
        return TWynikZmianyFormyPl::Anulowano;
    dlg->ZapiszZmianeFormyPlatnosci(false);
    if (dlg->FTerminalInCorrect())
        return TWynikZmianyFormyPl::BladTerminala;
    return TWynikZmianyFormyPl::Zmieniono;
}

} // namespace vask::invoicing
