/*
 * Returns a whole sales receipt: it writes a return document that mirrors the receipt's lines and
 * puts goods, fuel and payments back. SetParagonID loads the lines and customer first;
 * AnulujParagon then asks for the returning person's data and the payment forms and hands over to
 * ZapiszZwrot, which writes the records inside one transaction. The steps share the loaded lines,
 * m_dane, m_fpl and, once the header is inserted, m_dokRozchID. A card refund runs on the terminal
 * before that transaction opens, so a rollback cannot undo it and the failure path reports it
 * separately.
 */
#include "corrections/zwrotpar.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/przyczynapn.h"
#include "db/records/odauwagi.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/doccorrdict.h"
#include "sales/efakturasprzedazy.h"
#include "sales/salestables.h"
#include "sales/wartzak.h"
#include "sales/zapnagltr.h"
#include "seams/loyalty/korektapunktow.h"
#include "tills/ekasa.h"
#include "tills/payments/edformyplat.h"

namespace vask::corrections {

namespace {

// The kTyp values are stored as document types and kTypZwrot also selects the number counter, so
// changing one cuts the link to rows already written under the old value.
constexpr qint32 kTypZwrot = 17;
constexpr qint32 kTypPrzychod = 19;
constexpr qint32 kTypParagonAnulowany = 31;
// Tells which table a document ID belongs to: written with the return's ID to FPLDOK, to the
// terminal transaction and to the currency rows. All three must agree for the return's rows to be
// found again.
constexpr qint32 kTabelaDokRozch = 18;
constexpr qint32 kDokWalutyParagon = 104;
constexpr quint16 kNumeracjaTankowan = 28;
constexpr quint16 kNumeracjaForCom = 34;

const QString kStacjaKonfZwrotu = QStringLiteral("Siec\\StacjaKonf");

void komunikatZwrotu(Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message({}, icon, caption, text, Prompt::Ok);
}

// Message form of an amount, with two decimals and a decimal comma: 12.5 becomes "12,50".
QString kwotaZwrotu(Currency c)
{
    return c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Litres of the archive (4 decimals) as whole hundredths, cut towards zero.
qint64 setneLitraZwrotu(Currency litry)
{
    // The product is taken in 128 bits so that a large quantity cannot overflow before the
    // division. 12.3456 litres give 1234, not 1235; a negative quantity is also cut towards zero.
    return TruncIntRatio(__int128(litry.raw()) * 100, Currency::kScale);
}

// The receipt's lines as the return copies them.
const QString &zapytanieParagonu()
{
    // Built on the first call and kept for the life of the process, so the table names are those
    // SalesTables(0) gave at that moment. PozTow is an inner join, so a line whose product row is
    // gone is not returned; the customer joins are outer, so a receipt without a customer still
    // gives its lines, with KontrahID 0.
    static const QString sql = [] {
        const sales::TSalesTables &t = sales::SalesTables(0);
        return QStringLiteral(
                   "select PDR.*, PTR.TypTransakcji, PTR.Data, PTR.ID PTRID, PT.CenaSprzedazy PTCenaSprz, PT.TypPozTow, "
                   "PT.VATID, coalesce(NT.KontrahID, 0) KontrahID, K.Nazwa KNazwa, K.Miejscowosc KMiejscowosc, "
                   "K.KodPoczt KKodPoczt, K.UlicaNumer KUlicaNumer, K.NIP KNIP, K.Poczta KPoczta "
                   "from %2 PTR join %1 PDR on PDR.PozTransakcID = PTR.ID join PozTow PT on PT.ID = PDR.PozTowID "
                   "left join NaglTr NT on NT.NaglTrID = PDR.NaglTrID "
                   "left join Kontrahent K on K.ID = coalesce(NT.KontrahID, 0) "
                   "where PTR.Numer = :ID order by PDR.Lp, PDR.ID")
            .arg(t.PozDokRozch, t.PozTrSprz);
    }();
    return sql;
}

} // namespace

// The receipt's letter decides the return's letters, used on both the return header and the stock
// receipt. An empty letter, as for a receipt without lines, falls to "GK".
QString LiteryZwrotu(const QString &TypTransakcji)
{
    if (TypTransakcji == QLatin1String("K"))
        return QStringLiteral("KK");
    if (TypTransakcji == QLatin1String("O"))
        return QStringLiteral("OK");
    return QStringLiteral("GK");
}

void RozdzielVATZwrotu(QList<TFormaPlZwrotu> &formy, Currency W, Currency V)
{
    if (formy.isEmpty())
        return;
    // A lone form takes V unrounded and undivided, even where its amount differs from W.
    if (formy.size() == 1) {
        formy[0].KwotaVAT = V;
        return;
    }
    Currency S;
    // Both factors carry the currency scale but W carries it once, so the divisor is multiplied by
    // kScale to leave a plain ratio. The 128-bit product keeps large amounts from overflowing.
    for (TFormaPlZwrotu &f : formy) {
        // A return worth nothing has no shares: the remainder step puts V in place.
        f.KwotaVAT = W == Currency() ? Currency()
                                     : RoundDecRatio(2, __int128(V.raw()) * f.Kwota.raw(),
                                                     __int128(W.raw()) * Currency::kScale);
        S += f.KwotaVAT;
    }
    // The difference can have either sign. It goes to the first form of type 1, or to the first
    // form in the list when there is none.
    if (S != V) {
        int i = 0;
        for (int k = 0; k < formy.size(); ++k)
            if (formy.at(k).TypFP == 1) {
                i = k;
                break;
            }
        formy[i].KwotaVAT += V - S;
    }
}

// Either registry may be null. Without g the switches keep the defaults of the structure; without
// l the terminal number comes from WorkstationNumber(), while an l that lacks the entry gives 0.
// The fiscal printer number comes from the header settings in both cases.
TZwrotParUstawienia UstawieniaZwrotuParagonu(TRegAccess *g, TRegAccess *l)
{
    TZwrotParUstawienia u;
    if (g) {
        u.Bar = g->ReadBool(kStacjaKonfZwrotu, QStringLiteral("Bar"), false);
        u.SterowanieDystrybutorow = g->ReadBool(kStacjaKonfZwrotu, QStringLiteral("SterowanieDystrybutorow"), true);
        u.Surowce = g->ReadBool(kStacjaKonfZwrotu, QStringLiteral("Surowce"), false);
        u.ZdejmijZMagazynuTowarZlozony =
            g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ZdejmijZMagazynuTowarZlozony"), false);
        u.KorektySlowniki = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
        u.ForComPlugged = g->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false);
    }
    u.TerminalID = l ? l->ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0) : WorkstationNumber();
    u.NrDrukarkiFisk = sales::ZapNaglTRUstawienia().NumerDrukFisk;
    return u;
}

TZwrotParagonu::TZwrotParagonu(const QSqlDatabase &session, TZwrotParSrodowisko env)
    : m_env(std::move(env)), m_payTerm(std::make_unique<devices::TPaymentConfirmationPrintout>())
{
    // Settings supplied in the environment replace the registry ones completely; the two are not
    // merged.
    m_ust = m_env.Ustawienia ? *m_env.Ustawienia : UstawieniaZwrotuParagonu(GlobalRegAccess(), LocalRegAccess());
    // The default factory is filled in before the first use, since the next step calls it without
    // a check.
    if (!m_env.Waluta)
        m_env.Waluta = cash::walutaObcaFactory();
    FWalutaRozch = m_env.Waluta();
    TowaryZlozone = warehouse::NowyBarMagazyn(m_env.BarMagazyn);
    m_db = session;
    FWalutaRozch->SetOraSession(m_db);
    TowaryZlozone->SetSession(m_db);
}

TZwrotParagonu::~TZwrotParagonu() = default;

// The currency and bar modules get the same session as the engine: on another one their work would
// fall outside the return's transaction. An invalid session is ignored and the previous one stays
// in use. Lines already loaded are not read again.
void TZwrotParagonu::SetSession(const QSqlDatabase &aOraSession)
{
    if (!aOraSession.isValid())
        return;
    m_db = aOraSession;
    FWalutaRozch->SetOraSession(m_db);
    TowaryZlozone->SetSession(m_db);
}

void TZwrotParagonu::Log(const QString &text)
{
    WriteLogMode(QStringLiteral("KorDokRozch.log"), text, 0, 0);
}

// Must run before AnulujParagon, which works on the lines and customer kept here and does not read
// them again. Loading the receipt writes nothing to the database.
void TZwrotParagonu::SetParagonID(qint32 value)
{
    FParagonID = value;
    m_linie.clear();
    db::SqlQuery q(m_db, zapytanieParagonu());
    q.bind(QStringLiteral(":ID"), value).run();
    bool pierwszy = true;
    while (q.next()) {
        TLiniaParagonu l;
        db::TPozDokRozchDAccess::Desc().readRow(q, l.Poz);
        l.TypTransakcji = q.text(QStringLiteral("TypTransakcji"));
        l.Data = q.value(QStringLiteral("Data")).toDateTime();
        l.PTRID = qint32(q.integer(QStringLiteral("PTRID")));
        l.PTCenaSprz = qint32(q.integer(QStringLiteral("PTCenaSprz")));
        l.TypPozTow = qint32(q.integer(QStringLiteral("TypPozTow")));
        l.VATID = qint32(q.integer(QStringLiteral("VATID")));
        // Customer data are taken from the first line only. Clearing m_dane first also drops the
        // reason and correction entry left from a receipt handled earlier.
        if (pierwszy) {
            pierwszy = false;
            m_kontrahentID = qint32(q.integer(QStringLiteral("KontrahID")));
            m_dane = {};
            m_dane.NIP = q.text(QStringLiteral("KNIP"));
            m_dane.Poczta = q.text(QStringLiteral("KPoczta"));
            m_dane.Ulica = q.text(QStringLiteral("KUlicaNumer"));
            m_dane.Miejscowosc = q.text(QStringLiteral("KMiejscowosc"));
            m_dane.Kod = q.text(QStringLiteral("KKodPoczt"));
            m_dane.Nazwa = q.text(QStringLiteral("KNazwa"));
        }
        m_linie << l;
    }
    // Goods count as taken from stock unless the bar setting is on and some line, its product not
    // of type 8, has no row in the PozTrPozMag table. One such line is enough: with two lines, one
    // of them without a row, the flag turns false and PrzyjmijTowarNaMagazyn takes back neither.
    m_jestZdjety = true;
    if (m_ust.Bar) {
        const sales::TSalesTables &t = sales::SalesTables(0);
        db::SqlQuery z(m_db, QStringLiteral("select PTR.ID from %1 PTR join PozTow PT on PT.ID = PTR.PozTowID "
                                            "where not (PT.TypPozTow = 8) and not exists (select ID from %2 "
                                            "where PozTrID = PTR.ID) and PTR.Numer = :Numer limit 1")
                                 .arg(t.PozTrSprz, t.PozTrPozMag));
        z.bind(QStringLiteral(":Numer"), value).run();
        m_jestZdjety = !z.next();
    }
}

// False means that the user gave up or the terminal refused, and ZapiszZwrot was not reached. A
// failed save does not return false: it throws. The payment step stays last before saving because
// it may pay money out; a question the user could still cancel must not come after it.
bool TZwrotParagonu::AnulujParagon()
{
    Log(QStringLiteral("Start AnulujParagon NrTrans:%1").arg(FParagonID));
    if (!PobierzDaneZwracajacego())
        return false;
    if (!EdytujFormyPlatnosciZwrotu())
        return false;
    ZapiszZwrot();
    Log(QStringLiteral("Stop AnulujParagon NDRID:%1").arg(m_dokRozchID));
    return true;
}

// Repeats the dialog until a reason is given or the user cancels. m_dane is changed only on
// acceptance, so a cancelled dialog leaves the loaded customer as it was.
bool TZwrotParagonu::PobierzDaneZwracajacego()
{
    if (!m_env.Dialog)
        throw EZwrotParagonu(QStringLiteral("Brak okna danych osoby zwracającej paragon."));
    // A customer known by ID is shown with the loaded data, and only the reason, the receiver and,
    // where enabled, the correction entry are taken from the dialog. Without an ID the form starts
    // blank and its name and address are taken over.
    const bool staly = m_kontrahentID > 0;
    TDaneZwracajacego dane = m_dane;
    if (!staly)
        dane = {};
    dane.Przyczyna.clear();
    for (;;) {
        TDaneZwracajacego d = dane;
        if (!m_env.Dialog->Pokaz(d, staly, m_ust.KorektySlowniki))
            return false;
        if (!d.Przyczyna.isEmpty()) {
            if (!staly) {
                // The tax number stays the one loaded with the receipt; the value in the dialog's
                // copy is not taken over.
                const QString nip = m_dane.NIP;
                m_dane = d;
                m_dane.NIP = nip;
            } else {
                m_dane.Przyczyna = d.Przyczyna;
                m_dane.Odbiorca = d.Odbiorca;
            }
            if (m_ust.KorektySlowniki) {
                m_dane.KorektaId = d.KorektaId;
                m_dane.KorektaNazwa = d.KorektaNazwa;
                m_dane.KorektaKod = d.KorektaKod;
            }
            return true;
        }
        komunikatZwrotu(Prompt::Warning, QStringLiteral("Przyczyna"), QStringLiteral("Należy podać przyczynę anulowania paragonu"));
        // Keeps what was typed, so that after the warning only the missing reason has to be added.
        dane = d;
    }
}

// Proposes the receipt's own payment forms with reversed signs, lets the user change them and, if
// the dialog asks for it, refunds the card part on the terminal. Leaves the accepted forms in
// m_fpl, without VAT until ZapiszFormyPlatnosciZwrotu splits it.
bool TZwrotParagonu::EdytujFormyPlatnosciZwrotu()
{
    m_fpl.clear();
    db::SqlQuery q(m_db, QStringLiteral("select FormaPlID, Nazwa, Kwota, TerminPl, Typ, NaglTrID from FPL "
                                        "where TypDok = 12 and NrTransakcji = :NrTr order by FormaPlID"));
    q.bind(QStringLiteral(":NrTr"), FParagonID).run();
    Currency suma;
    qint32 naglTrID = 0;
    while (q.next()) {
        TFormaPlZwrotu f;
        f.FormaPlID = qint32(q.integer(QStringLiteral("FormaPlID")));
        f.Nazwa = q.text(QStringLiteral("Nazwa")).left(20);
        // Paid 50.00 becomes -50.00 here, while suma keeps the receipt's sign and is negated once,
        // when it is passed to the dialog.
        f.Kwota = Currency() - q.currency(QStringLiteral("Kwota"));
        f.TerminPl = qint32(q.integer(QStringLiteral("TerminPl")));
        f.TypFP = qint32(q.integer(QStringLiteral("Typ")));
        suma += q.currency(QStringLiteral("Kwota"));
        if (m_fpl.isEmpty())
            naglTrID = qint32(q.integer(QStringLiteral("NaglTrID")));
        m_fpl << f;
    }
    // The currency rows are loaded under the receipt's header and type. Both are then set to 0 so
    // that the module no longer points at the sale; the return's own ID is set only when the
    // payments are saved.
    FWalutaRozch->Nowy();
    FWalutaRozch->SetDokID(naglTrID);
    FWalutaRozch->SetTypDokID(kDokWalutyParagon);
    FWalutaRozch->WczytajWalutePrzych();
    FWalutaRozch->SetDokID(0);
    FWalutaRozch->SetTypDokID(0);

    std::unique_ptr<cash::TFEdFormyPlat> dlg = cash::TFEdFormyPlat::Create(m_env.Rodzic, m_db);
    dlg->PutData(0, kTypZwrot, 0, 0, 0, 0, Currency() - suma, Currency(), -1, 2);
    QList<cash::TFPlWiersz> wiersze;
    for (const TFormaPlZwrotu &f : m_fpl)
        wiersze << cash::TFPlWiersz{f.FormaPlID, f.Kwota, f.TerminPl, f.TypFP};
    // The dialog gets a pointer to the list, so the list must outlive Exec and is read back
    // afterwards.
    dlg->SetFPlDataSet(&wiersze);
    if (dlg->Exec() != cash::EdFormyPlatOK)
        return false;
    // Rebuilt from the dialog's rows, which may have been added, removed or changed. The rows
    // carry no name, so it is looked up among the receipt's forms; a form the receipt did not use
    // keeps an empty name.
    QList<TFormaPlZwrotu> nowe;
    for (const cash::TFPlWiersz &w : wiersze) {
        TFormaPlZwrotu f{w.FormaPlID, QString(), w.TerminPl, w.Kwota, Currency(), w.TypFP};
        for (const TFormaPlZwrotu &s : m_fpl)
            if (s.FormaPlID == w.FormaPlID)
                f.Nazwa = s.Nazwa;
        nowe << f;
    }
    m_fpl = nowe;
    // The refund comes after the dialog is accepted and only for a nonzero card amount. If the
    // terminal fails the return stops here, before anything is saved. Later steps recognise a
    // refund by a nonzero m_payTerm->Amount.
    if (dlg->WyslijNaTerminal()) {
        const Currency kwota = dlg->ObliczNewKwotaNaKarte();
        if (kwota != Currency()) {
            qint32 forma = 0, termin = 0, naKarteID = 0;
            Currency naKarte;
            dlg->GetData(forma, termin, naKarteID, naKarte);
            if (!dlg->NaTerminal(kwota, *m_payTerm, WorkerID, naKarteID)) {
                komunikatZwrotu(Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd terminala"));
                return false;
            }
            Log(QStringLiteral(" Terminal: kwota %1, transakcja %2, kod %3")
                    .arg(kwotaZwrotu(m_payTerm->Amount), m_payTerm->TransactionNumber, m_payTerm->AuthorizationCode));
        }
    }
    return true;
}

QString TZwrotParagonu::OpisRefundacji() const
{
    return QStringLiteral("Na terminalu wykonano zwrot na kwotę %1 (transakcja %2, kod autoryzacji %3).")
        .arg(kwotaZwrotu(m_payTerm->Amount), m_payTerm->TransactionNumber, m_payTerm->AuthorizationCode);
}

// Writes the return in one transaction and rethrows any failure to the caller. The order inside
// matters: the header gives the ID the other rows need, the lines must exist before totals are
// counted, and the totals must be stored before VAT is split over the payments.
void TZwrotParagonu::ZapiszZwrot()
{
    const Clock &zegar = m_env.Zegar ? *m_env.Zegar : systemClock();
    m_uzytkownikID = m_env.UzytkownikID ? *m_env.UzytkownikID : UzytkownikDesc().ID;
    m_kasaID = m_env.KasaID ? *m_env.KasaID : cash::eKasaGetID();
    // Read once, so the header, its number, the stock receipt and the currency rows carry the same
    // moment even if saving takes long.
    m_dataSprzedazy = zegar.now();
    // A repeated attempt must not pick up the IDs or the stock receipt of one that failed.
    m_dokRozchID = m_dokPrzychID = 0;
    DokPrzych.reset();
    try {
        // Lives inside the try block, so it is already gone when the handler runs: the log entry
        // and the message box are not part of it and do not hold it open.
        db::Transaction tx = db::Transaction::begin(m_db);
        UtworzDokumentZwrotu();
        ZapiszTransakcjeTerminala();
        qint16 lp = 0;
        for (const TLiniaParagonu &l : m_linie) {
            DodajPozycjeZwrotu(l, ++lp);
            PrzyjmijTowarNaMagazyn(l);
            if (l.TypPozTow == 1)
                PrzywrocTankowanie(l);
        }
        PodliczIPrzyjmijDostawe();
        // Marks the receipt's sale lines as cancelled. This stands or falls with the return, so a
        // rollback leaves the receipt as it was.
        db::SqlQuery t(m_db, QStringLiteral("update %1 set TypDok = :tdZwrotPar where Numer = :Numer")
                                 .arg(sales::SalesTables(0).PozTrSprz));
        t.bind(QStringLiteral(":tdZwrotPar"), kTypParagonAnulowany).bind(QStringLiteral(":Numer"), FParagonID).run();
        ZapiszFormyPlatnosciZwrotu();
        ZwrocSurowceNaMagazyn();
        TPrzyczynaPN(m_db).ZapiszPrzyczynaDoPN(m_dokRozchID, m_dane.Przyczyna);
        // A false result is only logged and the return still goes through; an exception from here
        // would roll it back.
        const bool punkty = m_env.KorygujPunkty ? m_env.KorygujPunkty(FParagonID)
                                                : loyalty::KorygujPunktyPoZwrocie(FParagonID);
        if (!punkty)
            Log(QStringLiteral(" KorygujPunktyPoKorekcieDoZera NrTrans:%1 nie powiodło się").arg(FParagonID));
        PrzywrocZamowieniaBaru();
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        const QString blad = QString::fromUtf8(e.what());
        Log(QStringLiteral(" Błąd zapisu zwrotu paragonu NrTrans:%1: %2").arg(FParagonID).arg(blad));
        // The document no longer exists after the rollback, so its IDs must not stay visible.
        m_dokRozchID = m_dokPrzychID = 0;
        // Only a failure after a card refund is shown to the user here; others are logged and left
        // to the caller of the rethrown exception.
        if (m_payTerm->Amount != Currency()) {
            // The money already left on the terminal: the office must know it.
            const QString tekst = QStringLiteral("Nie udało się zapisać zwrotu paragonu: %1\n%2").arg(blad, OpisRefundacji());
            Log(QStringLiteral(" ") + tekst);
            TdmOperLog().Write(QStringLiteral("BŁĄD"), QStringLiteral("PŁATNOŚCI"), QString(), QString(), tekst);
            komunikatZwrotu(Prompt::Critical, QStringLiteral("Błąd"), tekst);
        }
        throw;
    }
}

// Inserts the header, which the other rows of the return refer to, then the optional outside
// number and the remark. Sets m_dokRozchID and m_litery for the later steps.
void TZwrotParagonu::UtworzDokumentZwrotu()
{
    db::TRecNaglDokRozch n;
    n.TypDok = kTypZwrot;
    // Data and Czas repeat the moment of the sale, while DataSprzedazy and CzasSprzedazy hold the
    // moment of the return. A receipt of Monday 10:00 returned on Wednesday 14:00 has Monday in
    // the first pair and Wednesday in the second. Without lines both are the moment of the return.
    const QDateTime data = m_linie.isEmpty() ? m_dataSprzedazy : m_linie.first().Data;
    n.Data = db::DateTimeToData(data);
    n.Czas = db::DateTimeToCzas(data);
    n.DataSprzedazy = db::DateTimeToData(m_dataSprzedazy);
    n.CzasSprzedazy = db::DateTimeToCzas(m_dataSprzedazy);
    n.UzytkownikId = m_uzytkownikID;
    n.DotyczyDokID = FParagonID;
    n.NrTransakcji = FParagonID;
    n.KontrahID = m_kontrahentID;
    n.KontrahNazwa = m_dane.Nazwa;
    n.KodPoczt = m_dane.Kod;
    n.Miejscowosc = m_dane.Miejscowosc;
    n.UlicaNumer = m_dane.Ulica;
    n.Poczta = m_dane.Poczta;
    n.NIP = m_dane.NIP;
    n.OdbiorcaDok = m_dane.Odbiorca;
    n.KasaID = m_kasaID;
    m_litery = LiteryZwrotu(m_linie.isEmpty() ? QString() : m_linie.first().TypTransakcji);
    n.TypTransakcji = m_litery;
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_env.Zegar);
    QString nr;
    if (!gen->GetNewDokNr(kTypZwrot, 0, m_dataSprzedazy, nr))
        throw EZwrotParagonu(QStringLiteral("Nie można pobrać numeru dokumentu zwrotu paragonu."));
    n.NrDok = nr.left(20);
    const QString tabela = sales::SalesTables(FWlasciciel).NaglDokRozch;
    db::SqlQuery q(m_db, db::TNaglDokRozchDAccess::Desc().insertStatement(tabela));
    db::TNaglDokRozchDAccess::Desc().bindRow(q, n);
    q.run();
    // The insert hands back the stored row, which is read into n again to learn the ID given by
    // the database.
    if (!q.next())
        throw EZwrotParagonu(QStringLiteral("Nie zapisano nagłówka dokumentu zwrotu paragonu."));
    db::TNaglDokRozchDAccess::Desc().readRow(q, n);
    m_dokRozchID = n.ID;
    Log(QStringLiteral(" Nagłówek zwrotu NDRID:%1 NrDok:%2").arg(n.ID).arg(n.NrDok));

    if (m_ust.ForComPlugged) {
        bool ok = false;
        // A printer number that is not a whole number gives sub-kind 0 instead of an error.
        const qint32 podtyp = m_ust.NrDrukarkiFisk.trimmed().toInt(&ok);
        qint32 id = 0;
        QString nrCom;
        gen->GetDokNrForCom(kNumeracjaForCom, quint16(ok ? podtyp : 0), id, nrCom);
        gen->ReleaseOKForCom(nrCom, id);
        // On the engine's session, inside the return's transaction.
        sales::TdmZapNaglTR(m_db, sales::ZapNaglTRUstawienia(), nullptr).ZapiszNrObcy(kTabelaDokRozch, m_dokRozchID, nrCom);
    }
    // The reason as the document's remark, under the header's own ID.
    db::TRecDodNaglDokRozch dod{m_dokRozchID, m_dane.Przyczyna.isEmpty() ? QStringLiteral(".") : m_dane.Przyczyna};
    db::SqlQuery d(m_db, db::TUwagiDAccess::Desc().insertStatement(QStringLiteral("dodnagrozch")));
    db::TUwagiDAccess::Desc().bindRow(d, dod);
    d.run();
    // The remark uses the header's own ID as its key, known only after the insert, hence a
    // separate update to link the two.
    db::SqlQuery u(m_db, QStringLiteral("update %1 set DodID = :id where ID = :id").arg(tabela));
    u.bind(QStringLiteral(":id"), m_dokRozchID).run();
}

// Does nothing when no refund was made on the terminal. It needs the header's ID, so it must
// follow UtworzDokumentZwrotu.
void TZwrotParagonu::ZapiszTransakcjeTerminala()
{
    if (WorkerID <= 0 || m_payTerm->Amount == Currency() || m_dokRozchID <= 0)
        return;
    std::unique_ptr<devices::TPayTermRestManager> m =
        m_env.PayTermRestManager ? m_env.PayTermRestManager() : std::make_unique<devices::TPayTermRestManager>(m_db);
    m->SavePayTermTr(m_dokRozchID, kTabelaDokRozch, *m_payTerm, m_ust.TerminalID, WorkerID);
}

// Copies the receipt line with its quantity and prices unchanged, signs included, and attaches it
// to the return. DodID remembers the receipt line it came from.
void TZwrotParagonu::DodajPozycjeZwrotu(const TLiniaParagonu &l, qint16 lp)
{
    db::TRecPozDokRozch p = l.Poz;
    p.ID = 0;
    // The link to the sale line must be cut: zapytanieParagonu joins on it, and a copy that kept
    // it could be read as another line of the receipt.
    p.PozTransakcID = 0;
    p.NaglDokRozchID = m_dokRozchID;
    p.DodID = l.Poz.ID;
    p.DotyczyPozID = 0;
    p.NaglTrID = 0;
    // Keeps the receipt's numbering; a line stored with 0 takes its place in the loop, so the
    // third line gets 3.
    p.Lp = l.Poz.Lp ? l.Poz.Lp : lp;
    const QString tabela = sales::SalesTables(FWlasciciel).PozDokRozch;
    db::SqlQuery q(m_db, db::TPozDokRozchDAccess::Desc().insertStatement(tabela));
    db::TPozDokRozchDAccess::Desc().bindRow(q, p);
    q.run();
}

// Takes one line's goods back in the portions in which Zakup reports them, each with its own store
// and purchase value. Only collects rows in DokPrzych; the stock receipt is accepted later, in
// PodliczIPrzyjmijDostawe. Products outside the four listed types are passed over.
void TZwrotParagonu::PrzyjmijTowarNaMagazyn(const TLiniaParagonu &l)
{
    if (!m_jestZdjety)
        return;
    const qint32 typ = l.TypPozTow;
    if (typ != 1 && typ != 2 && typ != 4 && typ != 32)
        return;
    sales::TdmWartZak Zakup(m_db);
    qint32 pdpid = 0, magazyn = 0;
    Currency cenaZak, ilosc, iloscZak, zakupNetto;
    bool jest = Zakup.GetFirstCenaZakIlosc4PozTrSprz(l.Poz.PozTransakcID, pdpid, cenaZak, ilosc, iloscZak, magazyn,
                                                     zakupNetto);
    // The stored price is in whole hundredths: 549 is 5.49. It is the price before discount, later
    // compared with the current one in WyrownajCenySprzedazy.
    const Currency cenaSprz = Currency::fromHundredths(l.Poz.CenaJednPrzedRabatem);
    // The return document starts at the first quantity actually taken back: goods
    // sold from stock no delivery brought leave none, and an empty document
    // would roll the whole return back ("Brak danych!").
    if (jest && !DokPrzych) {
        if (!m_env.DokPrzych)
            throw EZwrotParagonu(QStringLiteral("Brak modułu dokumentów przychodu."));
        DokPrzych = m_env.DokPrzych();
        DokPrzych->Nowy();
        DokPrzych->UstawNaglowek(kTypPrzychod, 0, 0, m_dokRozchID, 0, m_litery, QString(), QString(), QString(),
                                 m_uzytkownikID, m_dataSprzedazy, Currency(), 0, QDateTime(), QDateTime(), QDateTime(),
                                 QString());
        if (m_dane.KorektaId > 0)
            DokPrzych->SetKorekta(m_dane.KorektaId, m_dane.KorektaNazwa, m_dane.KorektaKod);
    }
    while (jest) {
        // The unit price is rounded, so the full net value is passed beside it: 10.00 for 3 pieces
        // gives 3.33, which times 3 would be only 9.99. A zero quantity gives price 0 instead of a
        // division by zero.
        const Currency cena = ilosc == Currency() ? Currency() : RoundDecRatio(2, zakupNetto.raw(), ilosc.raw());
        DokPrzych->DodajPozDost(l.Poz.PozTowID, l.Poz.JedSprzedId, l.Poz.JedSprzedId, l.VATID, magazyn, ilosc, ilosc,
                                cena, cenaSprz, l.Poz.EAN.text(), pdpid, zakupNetto, QDateTime());
        jest = Zakup.GetNextCenaZakIlosc4PozTrSprz(pdpid, cenaZak, ilosc, iloscZak, magazyn, zakupNetto);
    }
}

// Each call uses up one number of the fuelling counter. The number must be confirmed and must read
// as an integer, otherwise the exception rolls the whole return back.
qint32 TZwrotParagonu::NowyIDTankowania()
{
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_env.Zegar);
    QString tekst;
    qint32 id = 0;
    gen->GetDokNrEx(kNumeracjaTankowan, 0, QStringLiteral("%n"), tekst, id);
    if (gen->ReleaseOKEx(QStringLiteral("%n"), tekst, id) != 1)
        throw EZwrotParagonu(QStringLiteral("Nie można pobrać numeru tankowania."));
    bool ok = false;
    const qint32 nr = tekst.trimmed().toInt(&ok);
    if (!ok)
        throw EZwrotParagonu(QStringLiteral("Nie można pobrać numeru tankowania."));
    return nr;
}

// Reverses the fuelling behind a fuel line. A line without an archived fuelling is left alone,
// without an error.
void TZwrotParagonu::PrzywrocTankowanie(const TLiniaParagonu &l)
{
    db::SqlQuery a(m_db, QStringLiteral("select Ilosc, PaliwoID, NrDystr, IDDystr, WazID, ZbiornikID, Reczne "
                                        "from TankArch where PozTrSprzID = :ID order by ID limit 1"));
    a.bind(QStringLiteral(":ID"), l.PTRID).run();
    if (!a.next())
        return;
    const Currency litry = a.currency(QStringLiteral("Ilosc"));
    const qint32 paliwo = qint32(a.integer(QStringLiteral("PaliwoID")));
    const qint32 nrDystr = qint32(a.integer(QStringLiteral("NrDystr")));
    const qint32 idDystr = qint32(a.integer(QStringLiteral("IDDystr")));
    const qint32 waz = qint32(a.integer(QStringLiteral("WazID")));
    const qint32 zbiornik = qint32(a.integer(QStringLiteral("ZbiornikID")));
    const qint32 reczne = qint32(a.integer(QStringLiteral("Reczne")));
    const QDateTime teraz = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();

    // The reversing row carries negative litres and POZTRSPRZID 0, so a search by the sale line
    // still finds the original fuelling and not this one. Its price is the product's current one,
    // not that of the receipt.
    db::SqlQuery w(m_db, QStringLiteral(
        "insert into TankArch (ID, DATAKONIEC, ILOSC, ILOSCEDIT, PALIWOID, NRDYSTR, IDDYSTR, WAZID, ZBIORNIKID, "
        "CENAJEDN, RECZNE, POZTRSPRZID, UZYTKOWNIKID, WORKSTATIONID) values (:ID, :DATAKONIEC, :ILOSC, :ILOSC, "
        ":PALIWOID, :NRDYSTR, :IDDYSTR, :WAZID, :ZBIORNIKID, :CENAJEDN, 0, 0, :UZYTKOWNIKID, :WORKSTATIONID)"));
    w.bind(QStringLiteral(":ID"), NowyIDTankowania())
        .bind(QStringLiteral(":DATAKONIEC"), teraz)
        .bind(QStringLiteral(":ILOSC"), Currency() - litry)
        .bind(QStringLiteral(":PALIWOID"), paliwo)
        .bind(QStringLiteral(":NRDYSTR"), nrDystr)
        .bind(QStringLiteral(":IDDYSTR"), idDystr)
        .bind(QStringLiteral(":WAZID"), waz)
        .bind(QStringLiteral(":ZBIORNIKID"), zbiornik)
        .bind(QStringLiteral(":CENAJEDN"), Currency::fromHundredths(l.PTCenaSprz))
        .bind(QStringLiteral(":UZYTKOWNIKID"), m_uzytkownikID)
        .bind(QStringLiteral(":WORKSTATIONID"), m_ust.TerminalID);
    w.run();

    // TankArch takes litres and price as currency values, while the tables below take whole
    // hundredths: 20.5 litres are -20.5 in the archive and 2050 here.
    const qint64 setne = setneLitraZwrotu(litry);
    // With dispenser control on, the returned fuel is entered as a new positive fuelling in state
    // 1, under a number of its own. Without it, the hose totalizer and the tank level are
    // corrected directly.
    if (m_ust.SterowanieDystrybutorow) {
        db::SqlQuery t(m_db, QStringLiteral(
            "insert into Tankowania (ID, DATAKONIEC, ILOSC, ILOSCEDIT, PALIWOID, NRDYSTR, IDDYSTR, ZBIORNIKID, "
            "CENAJEDN, NRKARTAAUTO, NRKARTAKIEROWCA, STATE, WAZID, RECZNE) values (:ID, :DATAKONIEC, :ILOSC, :ILOSC, "
            ":PALIWOID, :NRDYSTR, :IDDYSTR, :ZBIORNIKID, :CENAJEDN, 0, 0, 1, :WAZID, :RECZNE)"));
        t.bind(QStringLiteral(":ID"), NowyIDTankowania())
            .bind(QStringLiteral(":DATAKONIEC"), teraz)
            .bind(QStringLiteral(":ILOSC"), setne)
            .bind(QStringLiteral(":PALIWOID"), paliwo)
            .bind(QStringLiteral(":NRDYSTR"), nrDystr)
            .bind(QStringLiteral(":IDDYSTR"), idDystr)
            .bind(QStringLiteral(":ZBIORNIKID"), zbiornik)
            .bind(QStringLiteral(":CENAJEDN"), l.PTCenaSprz)
            .bind(QStringLiteral(":WAZID"), waz)
            .bind(QStringLiteral(":RECZNE"), reczne);
        t.run();
    } else {
        db::SqlQuery t(m_db, QStringLiteral("update PolZbDisp set TotalizerIlosc = TotalizerIlosc - :pILOSC "
                                            "where IDDisp = :pDispID and IDWaz = :pWazID"));
        t.bind(QStringLiteral(":pILOSC"), setne).bind(QStringLiteral(":pDispID"), idDystr).bind(QStringLiteral(":pWazID"), waz);
        t.run();
        // The sale already lowered the tank: the returned litres go back into it.
        db::SqlQuery z(m_db, QStringLiteral("update Zbiornik set StanAkt = StanAkt + :pILOSC where ID = :pZBIORNIKID"));
        z.bind(QStringLiteral(":pILOSC"), setne).bind(QStringLiteral(":pZBIORNIKID"), zbiornik);
        z.run();
    }
}

// Runs after the loop over the lines, because the totals are counted from the document as read
// back from the database. Without a stock receipt it ends once the totals are stored.
void TZwrotParagonu::PodliczIPrzyjmijDostawe()
{
    sales::TeFakturaSprzedazy f;
    QString blad;
    if (!f.InitID(m_db, qint16(FWlasciciel), m_dokRozchID, &blad))
        throw EZwrotParagonu(blad);
    sales::PrzeliczSumyFaktury(f);
    if (!f.Update(&blad))
        throw EZwrotParagonu(blad);
    if (!DokPrzych)
        return;
    DokPrzych->PrzyjmijDostawe();
    // The ID is read after the delivery is accepted; WyrownajCenySprzedazy finds the new batches
    // by it.
    m_dokPrzychID = DokPrzych->GetNaglowek().ID;
    Log(QStringLiteral(" Dokument przychodu ID:%1").arg(m_dokPrzychID));
    WyrownajCenySprzedazy();
}

// Goods come back at the receipt's price, which may have changed since the sale. Where it differs
// from the product's current price, the batch is repriced: sold at 5.49 and now costing 5.79, it
// goes from 549 to 579 with a repricing record for the quantity in stock.
void TZwrotParagonu::WyrownajCenySprzedazy()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select PDP.ID PDPID, PM.ID PMID, PT.CenaSprzedazy PTCenaSprz, PDP.CenaSprzed PDPCenaSprz, PM.Ilosc PMIlosc, "
        "PT.ID PozTowID, PDP.JedSprzID JMSprzID, PT.Nazwa PozTowNazwa from PozDokPrzych PDP "
        "join PozMag PM on PM.PozDokPrzychID = PDP.ID join PozTow PT on PT.ID = PDP.PozTowID "
        "where PDP.NaglDokPrzychID = :ID order by PDP.ID"));
    q.bind(QStringLiteral(":ID"), m_dokPrzychID).run();
    struct Partia
    {
        qint32 pm, towar, jm;
        qint64 stara, nowa;
        Currency ilosc;
        QString nazwa;
    };
    // The differences are gathered first, so that the repricing does not change PozMag while the
    // query over it is still being read.
    QList<Partia> rozne;
    while (q.next()) {
        // Both prices are stored in whole hundredths.
        const qint64 stara = q.integer(QStringLiteral("PDPCenaSprz"));
        const qint64 nowa = q.integer(QStringLiteral("PTCenaSprz"));
        if (stara != nowa)
            rozne << Partia{qint32(q.integer(QStringLiteral("PMID"))), qint32(q.integer(QStringLiteral("PozTowID"))),
                            qint32(q.integer(QStringLiteral("JMSprzID"))), stara, nowa,
                            q.currency(QStringLiteral("PMIlosc")), q.text(QStringLiteral("PozTowNazwa"))};
    }
    for (const Partia &p : rozne) {
        // A fresh object per batch gives each batch a repricing of its own.
        goods::TdmPrzeceny przecena(m_env.Zegar);
        przecena.SetOraSession(m_db);
        przecena.RozpocznijPrzecene(false);
        przecena.PrzecenPozTowIlosc(p.towar, qint32(p.stara), qint32(p.nowa), p.ilosc, p.pm, p.jm, p.nazwa);
        przecena.TypPrzeceny = goods::TypPrzecenySprzedaz;
        przecena.ZapiszPrzecene();
        db::SqlQuery u(m_db, QStringLiteral("update PozMag set CenaSprzedazy = :cenasprz where ID = :id"));
        u.bind(QStringLiteral(":cenasprz"), qint32(p.nowa)).bind(QStringLiteral(":id"), p.pm).run();
    }
}

// Needs the totals stored by PodliczIPrzyjmijDostawe, since the VAT to split is read from the
// header.
void TZwrotParagonu::ZapiszFormyPlatnosciZwrotu()
{
    db::SqlQuery n(m_db, QStringLiteral("select RazemWartosc, RazemVAT from %1 where ID = :ID")
                             .arg(sales::SalesTables(FWlasciciel).NaglDokRozch));
    n.bind(QStringLiteral(":ID"), m_dokRozchID).run();
    Currency W, V;
    if (n.next()) {
        // Negated to match the signs in m_fpl. A header of 100.00 with VAT 18.70 gives W -100.00
        // and V -18.70, so a form of -40.00 gets VAT -7.48 and one of -60.00 gets -11.22.
        W = Currency() - Currency::fromHundredths(n.integer(QStringLiteral("RazemWartosc")));
        V = Currency() - Currency::fromHundredths(n.integer(QStringLiteral("RazemVAT")));
    }
    RozdzielVATZwrotu(m_fpl, W, V);
    db::SqlQuery w(m_db, QStringLiteral("INSERT INTO FPLDOK (DokID, TableDok, FormaPlID, TerminPl, Kwota, KwotaVat) "
                                        "values (:DokID, :TableDok, :FormaPlID, :TerminPl, :Kwota, :KwotaVat)"));
    for (const TFormaPlZwrotu &f : m_fpl) {
        w.bind(QStringLiteral(":DokID"), m_dokRozchID)
            .bind(QStringLiteral(":TableDok"), kTabelaDokRozch)
            .bind(QStringLiteral(":FormaPlID"), f.FormaPlID)
            .bind(QStringLiteral(":TerminPl"), f.TerminPl)
            .bind(QStringLiteral(":Kwota"), f.Kwota)
            .bind(QStringLiteral(":KwotaVat"), f.KwotaVAT);
        w.run();
    }
    // Points the currency rows loaded in EdytujFormyPlatnosciZwrotu at the return; the ID, type,
    // till and date must be set before they are written.
    FWalutaRozch->SetTypDokID(kTabelaDokRozch);
    FWalutaRozch->SetDokID(m_dokRozchID);
    FWalutaRozch->SetKasaID(m_kasaID);
    FWalutaRozch->SetData(m_dataSprzedazy);
    FWalutaRozch->ZapiszRozchod();
}

// Runs only when both the raw-material and the compound-goods settings are on. A shortage or a
// nonzero result throws, which rolls the whole return back.
void TZwrotParagonu::ZwrocSurowceNaMagazyn()
{
    if (!m_ust.Surowce || !m_ust.ZdejmijZMagazynuTowarZlozony)
        return;
    const qint32 wynik = TowaryZlozone->ZdejmijZMagazynuZwrotParID(m_dokRozchID);
    const QList<qint32> braki = TowaryZlozone->vtBrakiPozTow();
    if (braki.isEmpty() && wynik == 0)
        return;
    QString nazwa;
    if (!braki.isEmpty()) {
        db::SqlQuery q(m_db, QStringLiteral("select Nazwa from PozTow where ID = :ID"));
        q.bind(QStringLiteral(":ID"), braki.first()).run();
        // Only the first missing product is named, by its ID if its row cannot be found. A nonzero
        // result without shortages leaves the name empty.
        nazwa = q.next() ? q.text(QStringLiteral("Nazwa")) : QString::number(braki.first());
    }
    throw EZwrotParagonu(
        QStringLiteral("Zapis zwrotu paragonu NDRID %1. Błąd surowców na magazynie %2").arg(m_dokRozchID).arg(nazwa));
}

void TZwrotParagonu::PrzywrocZamowieniaBaru()
{
    // Without a receipt number the condition below could match orders that are not tied to a
    // receipt.
    if (FParagonID <= 0)
        return;
    try {
        // The savepoint limits a failed update to this step, so the surrounding transaction can
        // still be committed after the exception is caught.
        db::withSavepoint(m_db, [&] {
            db::SqlQuery q(m_db, QStringLiteral("update BarZam set Status = 0, NrTransSprz = 0, EdycjaStID = 0 "
                                                "where NrTransSprz = :NrTransSprz and Status = 3"));
            q.bind(QStringLiteral(":NrTransSprz"), FParagonID).run();
        });
    } catch (const std::exception &e) {
        // Reopening the orders never fails the return.
        Log(QStringLiteral(" Przywrócenie zamówień baru NrTrans:%1: %2").arg(FParagonID).arg(QString::fromUtf8(e.what())));
    }
}

} // namespace vask::corrections
