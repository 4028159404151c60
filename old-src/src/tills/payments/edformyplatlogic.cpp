/*
 * Holds the decisions behind the payment-form dialog, apart from its widgets. A filling (the full
 * PutData, PutDataRecznie or SetFPlDataSet) sets the old forms, loads the forms on offer and opens
 * the foreign-currency record. Zatwierdz then checks the user's choice and keeps it in m_wybor,
 * which GetData normalises for the later steps. ZapiszZmianeFormyPlatnosci moves money on the card
 * terminal first and changes the database second, so a change that fails after the terminal step
 * has to be reversed or reported.
 */
#include "tills/payments/edformyplatlogic.h"

#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/session/doclookups.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/fiskrestmanager.h"

#include <QLoggingCategory>

namespace vask::cash {
namespace {

Q_LOGGING_CATEGORY(lcEdFormyPlat, "vask.cash.edformyplat")

constexpr qint32 tfpGotowka = 1, tfpKredyt = 2, tfpKarta = 4, tfpCzek = 8, tfpBon = 64;

Currency absolute(Currency c)
{
    return c < Currency() ? -c : c;
}

QString zl(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00")) + QStringLiteral(" zł");
}

// Clears the extra bit 128 so that a type can be compared with the tfp constants: 129 becomes 1,
// cash, and 4 stays 4. Types read from the database go through this before a comparison.
qint32 typBez128(qint32 typ)
{
    return typ & ~128;
}

} // namespace

TEdFormyPlatLogika::TEdFormyPlatLogika(QSqlDatabase session, TEdFormyPlatHost host)
    : m_db(db::TAppDBTools::session(session)), m_host(std::move(host))
{
    ustawCaption(false, false);
}

TEdFormyPlatLogika::~TEdFormyPlatLogika() = default;

// Made on first use and then kept, so the receipt-number lookups and the fiscal checks share one
// object. A maker given by the host takes precedence over the one on this session.
devices::TFiskRestManager &TEdFormyPlatLogika::fisk() const
{
    if (!m_fisk)
        m_fisk = m_host.fisk ? m_host.fisk() : std::make_unique<devices::TFiskRestManager>(m_db);
    return *m_fisk;
}

bool TEdFormyPlatLogika::PrawoTerminala() const
{
    if (m_host.PrawoTerminala)
        return m_host.PrawoTerminala();
    return SprawdzUprawnienia(Right::all(kPrawoSekcja, kPrawoTerminal));
}

// The host's value decides alone when it is set. Otherwise the global or the local setting is
// enough to switch the terminal on, and a settings store that is absent counts as off.
bool TEdFormyPlatLogika::kartaPrzezTerminal() const
{
    if (m_host.KartaPrzezTerminal)
        return *m_host.KartaPrzezTerminal;
    const QString sekcja = QStringLiteral("Sprzedaz"), nazwa = QStringLiteral("KartaPrzezTerminal");
    TRegAccess *global = GlobalRegAccess();
    TRegAccess *local = LocalRegAccess();
    return (global && global->ReadBool(sekcja, nazwa, false)) || (local && local->ReadBool(sekcja, nazwa, false));
}

void TEdFormyPlatLogika::pokaz(bool blad, const QString &text)
{
    if (m_host.komunikat) {
        m_host.komunikat(blad, text);
        return;
    }
    prompt().message(PromptParent(), blad ? Prompt::Critical : Prompt::Warning,
                     blad ? QStringLiteral("Błąd") : QStringLiteral("Ostrzeżenie"), text, Prompt::Ok);
}

// Edit mode shows no amount. In the other modes zKwota adds it unless it is zero, and znak keeps
// its sign: an amount of -12.50 is shown as 12.50 without znak and as -12.50 with it.
void TEdFormyPlatLogika::ustawCaption(bool zKwota, bool znak)
{
    switch (TrybPracy) {
    case TTrybPracy::Edycja:
        m_caption = QStringLiteral("Edycja formy płatności");
        return;
    case TTrybPracy::Przyjecie:
        m_caption = QStringLiteral("Do przyjęcia");
        break;
    case TTrybPracy::Zwrot:
        m_caption = QStringLiteral("Do zwrotu");
        break;
    }
    if (zKwota && Kwota != Currency())
        m_caption += QStringLiteral(" ") + zl(znak ? Kwota : absolute(Kwota));
}

void TEdFormyPlatLogika::SetKwota(Currency aKwota)
{
    Kwota = aKwota;
    ustawCaption(true, false);
}

void TEdFormyPlatLogika::SetTrybPracy(TTrybPracy aTryb)
{
    TrybPracy = aTryb;
    ustawCaption(true, true);
}

void TEdFormyPlatLogika::SetKontrahentID(qint32 aKontrahID)
{
    KontrahentID = aKontrahID;
    // Cleared before the query, so that ID 0 or a contractor without a row does not inherit the
    // previous contractor's bits. oferowana reads them, so this must run before wczytajFormy.
    TypOdbiorcy = 0;
    if (aKontrahID == 0)
        return;
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(typodbiorcy, 0) from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), aKontrahID);
    q.run();
    if (q.next())
        TypOdbiorcy = qint32(q.integer(0));
}

// Rebuilds the three lists from the active forms. The filter reads TypDok, DotyczyTypDok,
// TypOdbiorcy and NrParagonuFiskalnego, so these must be set first. With neither a host value nor
// global settings, BlokujKredytZReki keeps the value it had.
void TEdFormyPlatLogika::wczytajFormy()
{
    if (m_host.BlokujKredytZReki)
        BlokujKredytZReki = *m_host.BlokujKredytZReki;
    else if (TRegAccess *reg = GlobalRegAccess())
        BlokujKredytZReki = reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("BlokujKredytZReki"), false);
    m_wszystkie.clear();
    m_oferowane.clear();
    m_karty.clear();
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa, coalesce(typ, 0), coalesce(typpar, 0) from formplat "
                                        "where aktywny = 1 order by nazwa, id"));
    q.run();
    while (q.next()) {
        const TFormaPlatnosci f{qint32(q.integer(0)), q.text(1), qint32(q.integer(2)), qint32(q.integer(3))};
        m_wszystkie << f;
        // Card forms are gathered whether or not they are offered as the main form, because they
        // also serve as the card part of a cash payment.
        if (typBez128(f.Typ) == tfpKarta)
            m_karty << f;
        if (oferowana(f))
            m_oferowane << f;
    }
}

bool TEdFormyPlatLogika::oferowana(const TFormaPlatnosci &f) const
{
    const qint32 t = typBez128(f.Typ);
    // Once the document has a fiscal number, a form that does not need fiscalisation is no longer
    // offered. A number of blanks counts as none.
    if (!NrParagonuFiskalnego.trimmed().isEmpty() &&
        !fisk().NeedToBeFiscalizedPaymentForm(TypDok, DotyczyTypDok, t))
        return false;
    const bool gotowkowa = t == tfpGotowka || t == tfpKarta || t == tfpCzek || t == tfpBon;
    // TypPar bit 1 admits a form to receipts and bit 2 to the other documents, so 3 admits it to
    // both. Receipt returns do not look at TypPar at all.
    switch (TypDok) {
    case TdmPaymentChange::tdWZ:
        return (t == tfpGotowka || t == tfpKarta) && (f.TypPar & 2);
    case TdmPaymentChange::tdParagon:
        return gotowkowa && (f.TypPar & 1);
    case TdmPaymentChange::tdZwrotParagonu:
        return gotowkowa || t == tfpKredyt;
    default:
        if (gotowkowa && (f.TypPar & 2))
            return true;
        // Credit needs every condition at once: with TypPar 2 and no block, a contractor with
        // TypOdbiorcy 4 is offered it, and one with TypOdbiorcy 1 is not.
        return t == tfpKredyt && (TypOdbiorcy & (2 | 4)) && !BlokujKredytZReki && (f.TypPar & 2);
    }
}

std::optional<TFormaPlatnosci> TEdFormyPlatLogika::Forma(qint32 id) const
{
    for (const TFormaPlatnosci &f : m_wszystkie)
        if (f.ID == id)
            return f;
    return std::nullopt;
}

// Reads DokID and Minus, so the document's values must be in place before this is called. The sign
// selects whether payout or receipt currency rows are loaded.
void TEdFormyPlatLogika::nowaWaluta(qint32 typDokID)
{
    m_walutaObca = std::make_shared<TdmWalutaObca>(m_db);
    m_walutaObca->Nowy();
    m_walutaObca->SetDokID(DokID);
    m_walutaObca->SetTypDokID(typDokID);
    if (Minus < 0)
        m_walutaObca->WczytajWaluteRozch(true);
    else
        m_walutaObca->WczytajWalutePrzych(true);
    SetWalutaObca(m_walutaObca);
}

// m_waluty is a working list: edits to it reach the record only through WalutyZmienione. Wartosc
// is worked out again here from quantity and rate, so 100 at 4.25 gives 425.00. A null record
// leaves the list empty.
void TEdFormyPlatLogika::SetWalutaObca(std::shared_ptr<TdmWalutaObca> waluta)
{
    m_walutaObca = std::move(waluta);
    m_waluty = m_walutaObca ? m_walutaObca->vtPozWaluty() : QList<TPozWaluty>();
    for (TPozWaluty &p : m_waluty)
        p.Wartosc = p.Ilosc.multipliedBy(p.Kurs, 2);
}

void TEdFormyPlatLogika::WalutyZmienione()
{
    for (TPozWaluty &p : m_waluty)
        p.Wartosc = p.Ilosc.multipliedBy(p.Kurs, 2);
    if (!m_walutaObca)
        return;
    // The record's rows are removed and then added again from m_waluty, so rows deleted from the
    // working list disappear from the record too. Without a record only the values are
    // recalculated.
    for (const TPozWaluty &p : m_walutaObca->vtPozWaluty())
        m_walutaObca->UsunPozycje(p.WalutaID, p.Kurs, p.PozDokID);
    for (const TPozWaluty &p : m_waluty)
        m_walutaObca->DodajPozycje(p.WalutaID, p.Ilosc, p.Kurs, p.PozDokID, false);
}

void TEdFormyPlatLogika::wczytajBiezace()
{
    m_biezace.clear();
    db::SqlQuery q(m_db, QStringLiteral("select formaplid, coalesce(typ, 0), nazwa, kwota, coalesce(terminpl, 0) "
                                        "from fpl where typdok = :typ and id = :id"));
    q.bind(QStringLiteral(":typ"), TypDok);
    q.bind(QStringLiteral(":id"), DokID);
    q.run();
    struct Row
    {
        qint32 id, typ, termin;
        Currency kwota;
    };
    QList<Row> rows;
    while (q.next()) {
        rows << Row{qint32(q.integer(0)), typBez128(qint32(q.integer(1))), qint32(q.integer(4)), q.currency(3)};
        m_biezace << TBiezacaFormaPl{q.text(2), q.currency(3), qint32(q.integer(4))};
    }
    // The rows are collected first because the rule needs their number. Cash 70 with card 30 gives
    // KwotaFormaPlOld 70 and NaKarteOld 30, while a single card row of 100 is the main form and
    // leaves NaKarteOld at 0. If several rows fall on the same side, the last one wins.
    for (const Row &r : rows) {
        if (r.typ == tfpKarta && rows.size() >= 2) {
            NaKarteIDOld = r.id;
            NaKarteOld = r.kwota;
        } else {
            FormaPlIDOld = r.id;
            TerminPlOld = r.termin;
            KwotaFormaPlOld = r.kwota;
        }
    }
}

// The document's own values, common to both fillings.
void TEdFormyPlatLogika::ustawDokument(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok,
                                       qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus,
                                       TTrybPracy aTrybPracy)
{
    DokID = aDokID;
    TypDok = aTypDok;
    DotyczyTypDok = aDotyczyTypDok;
    StanDok = aStanDok;
    Kwota = aKwota;
    KwotaVAT = aKwotaVAT;
    SetMinus(aMinus);
    TrybPracy = aTrybPracy;
    SplitPayment = aSplitPayment;
}

// Once the current forms are known: the receipt number, the customer, the
// forms offered, the currency record and the caption.
void TEdFormyPlatLogika::dokonczPutData(qint32 aKontrahID)
{
    const bool paragon = TypDok == TdmPaymentChange::tdParagon || TypDok == TdmPaymentChange::tdParagonAnulowany;
    // DokID means a NaglTr row for a receipt and a NaglDokRozch row otherwise, so the number has
    // to be looked up in two ways.
    NrParagonuFiskalnego = paragon ? fisk().GetReceiptNumberNaglTr(DokID) : fisk().GetReceiptNumberNDRID(DokID);
    // The order matters: the receipt number and the contractor's bits must be known before
    // wczytajFormy filters the forms.
    SetKontrahentID(aKontrahID);
    wczytajFormy();
    nowaWaluta(paragon ? 104 : 18);
    ustawCaption(false, false);
}

void TEdFormyPlatLogika::PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok,
                                 qint32 aKontrahID, qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT,
                                 int aMinus, TTrybPracy aTrybPracy)
{
    ustawDokument(aDokID, aTypDok, aDotyczyTypDok, aStanDok, aSplitPayment, aKwota, aKwotaVAT, aMinus, aTrybPracy);
    // wczytajBiezace assigns only what it finds, so without this reset a document with no rows, or
    // with no card part, would keep values of the document shown before.
    FormaPlIDOld = TerminPlOld = NaKarteIDOld = 0;
    KwotaFormaPlOld = NaKarteOld = Currency();
    wczytajBiezace();
    dokonczPutData(aKontrahID);
}

// Changes the document's identity alone. Amounts, sign, old forms, offered forms and currency rows
// stay as the last full filling left them.
void TEdFormyPlatLogika::PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint32 aSplitPayment)
{
    DokID = aDokID;
    TypDok = aTypDok;
    DotyczyTypDok = aDotyczyTypDok;
    SplitPayment = aSplitPayment;
}

// For a document whose forms are not stored yet: the old forms and the grid come from the
// arguments, and the fpl rows are not read.
void TEdFormyPlatLogika::PutDataRecznie(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok,
                                        qint32 aKontrahID, qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT,
                                        int aMinus, TTrybPracy aTrybPracy, qint32 aFormaPlIDOld, qint32 aTerminPlOld,
                                        Currency aKwotaFormaPlOld, qint32 aNaKarteIDOld, Currency aNaKarteOld,
                                        const QList<TBiezacaFormaPl> &biezace)
{
    ustawDokument(aDokID, aTypDok, aDotyczyTypDok, aStanDok, aSplitPayment, aKwota, aKwotaVAT, aMinus, aTrybPracy);
    FormaPlIDOld = aFormaPlIDOld;
    TerminPlOld = aTerminPlOld;
    KwotaFormaPlOld = aKwotaFormaPlOld;
    NaKarteIDOld = aNaKarteIDOld;
    NaKarteOld = aNaKarteOld;
    m_biezace = biezace;
    dokonczPutData(aKontrahID);
}

void TEdFormyPlatLogika::SetFPlDataSet(QList<TFPlWiersz> *rows)
{
    // The pointer is kept, and Zatwierdz rewrites the list through it, so the list must outlive
    // its use here. Null switches that rewriting off.
    m_fpl = rows;
    FormaPlIDOld = TerminPlOld = NaKarteIDOld = 0;
    KwotaFormaPlOld = NaKarteOld = Currency();
    if (rows) {
        for (const TFPlWiersz &r : *rows) {
            if (rows->size() > 1 && r.TypFP == tfpKarta) {
                NaKarteIDOld = r.FormaPlID;
                NaKarteOld = r.Kwota;
            } else {
                FormaPlIDOld = r.FormaPlID;
                TerminPlOld = r.TerminPl;
                KwotaFormaPlOld = r.Kwota;
            }
        }
    }
    wczytajFormy();
    nowaWaluta(18);
}

TWyborFormy TEdFormyPlatLogika::Poczatkowy() const
{
    TWyborFormy w;
    w.FormaPlID = FormaPlIDOld;
    w.TerminPl = TerminPlOld;
    w.TerminWybrany = TerminPlOld > 0;
    // Without an old card part the first card form is preset, with amount zero. That is harmless,
    // since GetData drops the card form when the amount is zero.
    w.NaKarteID = NaKarteIDOld != 0 ? NaKarteIDOld : (m_karty.isEmpty() ? 0 : m_karty.first().ID);
    w.NaKarte = absolute(NaKarteOld);
    return w;
}

// Empty unless the form is cash. For 100 with 30 by card and 43 in currency the lines show 70
// cash, 43 currency and 27 PLN to pay; with 80 in currency the rest is -10 and becomes 10 PLN to
// return.
QStringList TEdFormyPlatLogika::Podsumowanie(const TWyborFormy &w) const
{
    const std::optional<TFormaPlatnosci> f = Forma(w.FormaPlID);
    if (!f || typBez128(f->Typ) != tfpGotowka)
        return {};
    Currency kwotaWaluty;
    for (const TPozWaluty &p : m_waluty)
        kwotaWaluty += p.Wartosc;
    Currency karta = w.NaKarte;
    // The card and currency values are unsigned here, so they take the sign of a negative document
    // before the subtraction: -100 with 30 and 43 leaves -27, shown as 27 to return.
    if (Kwota < Currency()) {
        kwotaWaluty = -kwotaWaluty;
        karta = -karta;
    }
    QStringList lines;
    lines << QStringLiteral("Wart. gotówka: ") + zl(absolute(Kwota - karta));
    lines << (kwotaWaluty >= Currency() ? QStringLiteral("Do zapłaty waluta: ") : QStringLiteral("Do zwrotu waluta: ")) +
                 zl(absolute(kwotaWaluty));
    const Currency d = Kwota - karta - kwotaWaluty;
    lines << (d < Currency() ? QStringLiteral("Do zwrotu PLN: ") : QStringLiteral("Do zapłaty PLN: ")) + zl(absolute(d));
    return lines;
}

// What remains for cash and currency after the card part: 100 with 30 by card gives 70, and -100
// with Minus -1 gives -70.
Currency TEdFormyPlatLogika::KwotaDoWalut(const TWyborFormy &w) const
{
    const Currency karta = absolute(w.NaKarte);
    return Kwota - (Minus < 0 ? -karta : karta);
}

// Gives the refusal text, or nullopt when the choice is accepted. A refusal leaves m_wybor
// untouched. A form that is not among the loaded ones has type 0, which passes the credit and cash
// checks but is refused for split payment.
std::optional<QString> TEdFormyPlatLogika::Zatwierdz(const TWyborFormy &w)
{
    const std::optional<TFormaPlatnosci> f = Forma(w.FormaPlID);
    const qint32 typ = f ? typBez128(f->Typ) : 0;
    if (typ == tfpKredyt && (!w.TerminWybrany || w.TerminPl <= 0))
        return QStringLiteral("Musisz ustawić termin płatności!");
    // The card part must be strictly smaller than the document: for 100, 99.99 passes and 100 does
    // not. A zero card part is exempt, so a document of zero value can still be confirmed in cash.
    if (typ == tfpGotowka && absolute(w.NaKarte) >= absolute(Kwota) && w.NaKarte != Currency())
        return QStringLiteral("Kwota zapłaty kartą w przypadku łączonych form płatności musi być mniejsza od kwoty "
                              "całkowitej dokumentu !");
    if (SplitPayment == 1 && typ != tfpKredyt)
        return QStringLiteral("Dokument posiada mechanizm podzielonej płatności, który można zastosować jedynie do "
                              "przelewowej formy płatności !");
    // Stored before the GetData calls below, which read the choice from here.
    m_wybor = w;
    // This only warns; the choice stands and the rows are still written.
    if (NrParagonuFiskalnego.trimmed().isEmpty() && fisk().NeedToBeFiscalizedPaymentForm(TypDok, DotyczyTypDok, typ))
        pokaz(false, QStringLiteral("Zmiana formy płatności wymaga fiskalizacji dokumentu! Użyj odpowiedniej opcji i "
                                    "zafiskalizuj dokument !"));
    if (m_fpl) {
        WybranaFormaPlIDNew = w.FormaPlID;
        m_fpl->clear();
        // The card row and the remainder add up to the whole amount and both take the sign of
        // Minus: 100 with 30 by card and Minus -1 gives -30 and -70. Without a card part there is
        // a single row.
        const Currency karta = typ == tfpGotowka ? absolute(w.NaKarte) : Currency();
        if (karta != Currency())
            m_fpl->append(TFPlWiersz{w.NaKarteID, Minus < 0 ? -karta : karta, 0, tfpKarta});
        const Currency reszta = absolute(Kwota) - karta;
        qint32 fp = 0, termin = 0, nk = 0;
        Currency nkK;
        GetData(fp, termin, nk, nkK);
        m_fpl->append(TFPlWiersz{w.FormaPlID, Minus < 0 ? -reszta : reszta, termin, typ});
    }
    if (IsKsef)
        GetData(KsefFormaPlID, KsefTerminPl, KsefNaKarteID, KsefNaKarte);
    return std::nullopt;
}

// Normalises the stored choice so that leftovers of other controls do not leak out. Cash has no
// term and may carry a card part signed by Minus, so 30 becomes -30 for a payout. A card as the
// main form has neither term nor card part. Other types keep the chosen term.
void TEdFormyPlatLogika::GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const
{
    FormPlatID = m_wybor.FormaPlID;
    const std::optional<TFormaPlatnosci> f = Forma(m_wybor.FormaPlID);
    const qint32 typ = f ? typBez128(f->Typ) : 0;
    if (typ == tfpGotowka) {
        TerminPlat = 0;
        const Currency k = absolute(m_wybor.NaKarte);
        NaKarte = Minus < 0 ? -k : k;
        NaKarteID = NaKarte != Currency() ? m_wybor.NaKarteID : 0;
    } else if (typ == tfpKarta) {
        TerminPlat = 0;
        NaKarteID = 0;
        NaKarte = Currency();
    } else {
        TerminPlat = m_wybor.TerminPl;
        NaKarteID = 0;
        NaKarte = Currency();
    }
}

Currency TEdFormyPlatLogika::ObliczNewKwotaNaKarte() const
{
    qint32 fp = 0, termin = 0, nk = 0;
    Currency naKarte;
    GetData(fp, termin, nk, naKarte);
    const std::optional<TFormaPlatnosci> f = Forma(fp);
    Currency k;
    // A card as the main form counts with the full document amount, a card part beside cash with
    // its own amount: for 100, all by card gives 100, cash with 30 by card gives 30, and cash
    // alone gives 0.
    if (f && typBez128(f->Typ) == tfpKarta)
        k = Kwota;
    if (naKarte > Currency())
        k = naKarte;
    return k;
}

Currency TEdFormyPlatLogika::ObliczOldKwotaNaKarte() const
{
    const std::optional<TFormaPlatnosci> f = Forma(FormaPlIDOld);
    Currency k;
    if (f && typBez128(f->Typ) == tfpKarta)
        k = Kwota;
    if (NaKarteOld > Currency())
        k = NaKarteOld;
    return k;
}

bool TEdFormyPlatLogika::terminal(Currency kwota, qint32 formaPlID, TTerminalWynik &wynik)
{
    // No terminal handler counts as a failed operation, so a card movement is not taken as done
    // when nothing carried it out.
    if (!m_host.terminal)
        return false;
    return m_host.terminal(DokID, TypDok, formaPlID, kwota, wynik);
}

// True means the save may go on, which includes the cases with nothing to send: the terminal is
// switched off or the card amount has not changed.
bool TEdFormyPlatLogika::NaTerminal()
{
    if (!kartaPrzezTerminal())
        return true;
    const Currency stara = ObliczOldKwotaNaKarte();
    const Currency nowa = ObliczNewKwotaNaKarte();
    if (stara == nowa)
        return true;
    qint32 fp = 0, termin = 0, nk = 0;
    Currency naKarte;
    GetData(fp, termin, nk, naKarte);
    TTerminalWynik wynik;
    // Only the difference goes to the terminal: from 30 to 50 charges 20, and from 100 to 30 sends
    // -70, a refund.
    const Currency roznica = nowa - stara;
    if (!terminal(roznica, nk > 0 ? nk : fp, wynik))
        return false;
    // Remembered only after success, so that niezapisanaPoTerminalu can tell whether money moved
    // and by how much.
    m_ruchTerminala = TRuchTerminala{roznica, nk > 0 ? nk : fp, wynik};
    return true;
}

// Sends the caller's amount and does not record it in m_ruchTerminala, so a later failed save does
// not reverse it. The two output arguments keep their values when the terminal returns no data.
bool TEdFormyPlatLogika::NaTerminal(Currency aKwota, devices::TPaymentConfirmationPrintout &PayTermTrData,
                                    qint32 &WorkerID, qint32 ShowOnlyPaymentMethods)
{
    if (aKwota == Currency())
        return true;
    TTerminalWynik wynik;
    if (!terminal(aKwota, ShowOnlyPaymentMethods, wynik))
        return false;
    if (wynik.MaDane) {
        PayTermTrData = wynik.Dane;
        WorkerID = wynik.WorkerID;
    }
    return true;
}

void TEdFormyPlatLogika::ZapiszZmianeFormyPlatnosci(bool FvZPar)
{
    // The results of an earlier save are cleared first, so an old terminal movement cannot be
    // refunded because of a new failure.
    TerminalInCorrect = false;
    BladZapisu.clear();
    m_ruchTerminala.reset();
    qint32 formaPlID = 0, terminPl = 0, naKarteID = 0;
    Currency naKarte;
    GetData(formaPlID, terminPl, naKarteID, naKarte);
    const std::optional<TFormaPlatnosci> f = Forma(formaPlID);
    const qint32 typ = f ? typBez128(f->Typ) : 0;
    if (typ == tfpGotowka) {
        Currency wartosc;
        if (m_walutaObca)
            wartosc = m_walutaObca->GetWartoscWaluty();
        else
            for (const TPozWaluty &p : m_waluty)
                wartosc += p.Wartosc;
        // Currency is part of the cash, so it may not exceed what the card leaves: for 100 with 30
        // by card, 70 passes and 70.01 is refused. This is checked before the terminal is used.
        if (wartosc > absolute(Kwota) - absolute(naKarte)) {
            BladZapisu = QStringLiteral("Wartość w walucie większa od wartości w gotówce");
            pokaz(true, BladZapisu);
            return;
        }
    }
    // The same form, term and card part mean nothing to save: no terminal operation, no history
    // and no log entry.
    if (formaPlID == FormaPlIDOld && terminPl == TerminPlOld && naKarteID == NaKarteIDOld && naKarte == NaKarteOld)
        return;
    // Without the right the box cannot be unticked: the terminal is used.
    const bool wyslij = m_wyslij || !PrawoTerminala();
    // FvZPar skips the terminal. On failure the method ends before the database is touched, and
    // TerminalInCorrect tells the caller not to follow the change up.
    if (wyslij && !FvZPar && !NaTerminal()) {
        BladZapisu = QStringLiteral("Nie udało się zmienić formy płatności ze względu na błąd terminala");
        pokaz(true, BladZapisu);
        TerminalInCorrect = true;
        return;
    }

    db::VirtualTable historia;
    // The old forms must be read before ChangePayment replaces the rows. The new ones are added to
    // the same table after it, and the two are then saved together as history.
    db::TAppDBTools::GetFormaPlatnosciFromDok(DokID, TypDok, 0, historia, m_db);
    std::unique_ptr<TdmPaymentChange> pc = m_host.zmiana ? m_host.zmiana() : std::make_unique<TdmPaymentChange>(m_db);
    // The change can still be refused although the card has already been charged or refunded,
    // hence the handling of the terminal movement before returning.
    if (!pc->ChangePayment(DokID, TypDok, DotyczyTypDok, StanDok, formaPlID, terminPl, naKarteID, Kwota, KwotaVAT,
                           naKarte, 1)) {
        niezapisanaPoTerminalu(pc->LastError());
        return;
    }
    db::TAppDBTools::GetFormaPlatnosciFromDok(DokID, TypDok, 1, historia, m_db);
    db::TAppDBTools::SaveFormaPlatnosciHistoryFromDok(DokID, TypDok, historia, m_host.historia, m_db);
    zapiszLog(formaPlID, naKarte);

    // A document without a fiscal number whose new form requires one is offered for fiscalisation
    // again. Ordinary receipts are left out.
    if (NrParagonuFiskalnego.trimmed().isEmpty() && TypDok != TdmPaymentChange::tdParagon &&
        fisk().NeedToBeFiscalizedPaymentForm(TypDok, DotyczyTypDok, typ))
        pc->ZmienFlageDokNaDoFiskalizacji(TypDok, DokID);
}

// Writes the old and the new form as name and ID. It relies on FormaPlIDOld still holding the form
// from before the save.
void TEdFormyPlatLogika::zapiszLog(qint32 formaPlID, Currency naKarte)
{
    auto nazwa = [this](qint32 id) {
        int typ = 0;
        QString n, ind;
        db::FormaPlTypNazwa(m_db, id, typ, n, ind);
        return QStringLiteral("%1 (ID: %2)").arg(n).arg(id);
    };
    QString nr;
    db::NrDokumentu(m_db, DokID, TypDok, nr);
    const QString tytul =
        m_host.TytulDokumentu ? m_host.TytulDokumentu(quint16(TypDok), db::DataDokumentu(m_db, DokID, TypDok)) : QString();
    const QString opis = QStringLiteral("Zmiana formy płatności na Dok: ") + tytul + QStringLiteral(" ") + nr +
                         QStringLiteral(" (") + QStringLiteral("DokID: ") + QString::number(DokID) +
                         QStringLiteral("; ") + QStringLiteral("TypDok: ") + QString::number(TypDok) +
                         QStringLiteral("; ") + QStringLiteral("Kwota: ") + Kwota.toDecimalString(2) +
                         QStringLiteral("; ") + QStringLiteral("NaKarte: ") + naKarte.toDecimalString(2) +
                         QStringLiteral(")");
    const QString kat = QStringLiteral("MODYFIKACJA DANYCH"), gdzie = QStringLiteral("PŁATNOŚCI");
    if (m_host.logOperacji)
        m_host.logOperacji(kat, gdzie, nazwa(FormaPlIDOld), nazwa(formaPlID), opis);
    else
        TdmOperLog().Write(kat, gdzie, nazwa(FormaPlIDOld), nazwa(formaPlID), opis);
}

void TEdFormyPlatLogika::niezapisanaPoTerminalu(const QString &przyczyna)
{
    // No recorded movement means the terminal has nothing to reverse, and the method ends without
    // a message.
    if (!m_ruchTerminala)
        return;
    // The terminal has moved money for a change that did not happen.
    const TRuchTerminala ruch = *m_ruchTerminala;
    // Cleared once copied, so the same movement cannot be handled twice; the copy serves the rest
    // of the method.
    m_ruchTerminala.reset();
    qCWarning(lcEdFormyPlat) << "payment form of" << DokID << TypDok << "not changed after the terminal moved"
                             << ruch.Kwota.toDecimalString(2) << przyczyna;
    QString tekst = QStringLiteral("Nie udało się zapisać zmiany formy płatności");
    if (!przyczyna.isEmpty())
        tekst += QStringLiteral(": ") + przyczyna;
    // A charge is reversed by sending the opposite amount, 20 as -20. If that fails, the text
    // gives the transaction number and authorisation code needed for a refund by hand.
    if (ruch.Kwota > Currency()) {
        TTerminalWynik zwrot;
        const bool oddano = terminal(-ruch.Kwota, ruch.FormaPlID, zwrot);
        tekst += oddano ? QStringLiteral("\nPłatność kartą na kwotę %1 została zwrócona na terminalu.")
                              .arg(zl(ruch.Kwota))
                        : QStringLiteral("\nNie udało się zwrócić płatności kartą na kwotę %1: zwróć ją ręcznie na "
                                         "terminalu (transakcja %2, kod autoryzacji %3).")
                              .arg(zl(ruch.Kwota), ruch.Wynik.Dane.TransactionNumber,
                                   ruch.Wynik.Dane.AuthorizationCode);
    } else {
        // A refund already made is not charged back, only reported with its transaction data. The
        // amount is negative here, so it is negated for display: -70 reads 70.
        tekst += QStringLiteral("\nNa terminalu wykonano zwrot na kwotę %1 (transakcja %2, kod autoryzacji %3).")
                     .arg(zl(-ruch.Kwota), ruch.Wynik.Dane.TransactionNumber, ruch.Wynik.Dane.AuthorizationCode);
    }
    BladZapisu = tekst;
    const QString kat = QStringLiteral("BŁĄD"), gdzie = QStringLiteral("PŁATNOŚCI");
    if (m_host.logOperacji)
        m_host.logOperacji(kat, gdzie, QString(), QString(), tekst);
    else
        TdmOperLog().Write(kat, gdzie, QString(), QString(), tekst);
    // Shown last, when the text is already in BladZapisu and has been passed to the log.
    pokaz(true, tekst);
}

} // namespace vask::cash
