/*
 * Loads a stored sales document into editable rows, turns the edits into a value difference, and
 * carries that difference through the payment dialog and card terminal to the writer. Wczytaj must
 * run first: it fills the header, PrevID, vtPozKorekty and m_formyDok, which the later steps read
 * instead of querying again. The view then edits vtPozKorekty in place, RoznicaWartosci and
 * RozdzielKwote turn the result into amounts in vtFormaPl, and ZapiszKorekte is called last. The
 * free functions at the top do the arithmetic and text formatting without touching the database.
 * Statements come from a cache tied to the connection, and log lines are diverted to a per-thread
 * buffer while a write is under way.
 */
#include "corrections/korektarozch.h"
#include "corrections/korektawspolne.h"

#include "core/log/debugut.h"
#include "core/log/loglines.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/records/odaformplat.h"
#include "db/records/odapoztow.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"
#include "tills/dmwalutaobca.h"
#include "tills/payments/edformyplat.h"

#include <QHash>

namespace vask::corrections {

namespace {

const Currency kSto = Currency::fromInt(100);

// Fixed-point hundredths to whole units, so 2550 becomes 25.50.
Currency zSetnych(Currency setne)
{
    return setne.dividedBy(kSto);
}

// The unit price after the discount, rounded to hundredths.
Currency cenaPoRabacie(Currency cena, Currency rodzaj, Currency rabat)
{
    // Kind 1 is a percentage: 10.00 less 12.5 gives 10.00 * 87.5 / 100 = 8.75. Any other kind
    // takes the discount as an amount per unit, where multiplying by 1 serves only to round the
    // result to two places.
    if (rodzaj == Currency::fromInt(1))
        return cena.mulDiv(kSto - rabat, kSto, 2);
    return (cena - rabat).multipliedBy(Currency::fromInt(1), 2);
}

void komunikat(Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message({}, icon, caption, text, Prompt::Ok);
}

// The waiting window for the length of a scope.
class Czekaj
{
public:
    // A null view is accepted and makes the guard do nothing, because the correction of an invoice
    // from receipts reaches it before the view is checked.
    explicit Czekaj(IWidokKorektyRozch *w) : m_w(w)
    {
        if (m_w)
            m_w->PokazCzekaj();
    }
    // Runs on early returns and on exceptions too, so a failed write does not leave the waiting
    // window on screen.
    ~Czekaj()
    {
        if (m_w)
            m_w->UkryjCzekaj();
    }
    // A copy would hide the window a second time, and too early.
    Czekaj(const Czekaj &) = delete;
    Czekaj &operator=(const Czekaj &) = delete;

private:
    IWidokKorektyRozch *m_w;
};

} // namespace

int RodzajKorekty(int TypDok)
{
    // The 0 for other kinds matters to Wczytaj, which then looks for no newer correction and loads
    // the document itself.
    switch (TypDok) {
    case 1: return 10;
    case 3: return 29;
    case 4: return 30;
    case 38: return 39;
    default: return 0;
    }
}

Currency RoznicaWartosci(const QList<TPozKorekty> &pozycje)
{
    Currency d;
    for (const TPozKorekty &p : pozycje) {
        const Currency przed = cenaPoRabacie(p.CenaPrzed, p.RabatProcPrzed, p.RabatWarPrzed);
        const Currency po = cenaPoRabacie(p.CenaPo, p.RabatProcPo, p.RabatWarPo);
        // Each side is rounded before subtracting, so the difference matches the rounded row
        // values. Going from 10 to 8 pieces at 5.00 adds 40.00 - 50.00 = -10.00; a negative result
        // means the corrected value is lower.
        d += p.IloscPo.multipliedBy(po, 2) - p.IloscPrzed.multipliedBy(przed, 2);
    }
    return d;
}

// The amounts returned always add up to D unless the list of forms is empty, in which case the
// result is empty and D is placed nowhere. The VAT amount of each form is left at its default.
QList<TFormaPlKorekty> RozdzielKwote(Currency D, const QList<TFormaPlKorekty> &formy, Currency razem)
{
    QList<TFormaPlKorekty> wynik;
    Currency dane;
    for (int i = 0; i < formy.size(); ++i) {
        TFormaPlKorekty f;
        f.FormaPlID = formy.at(i).FormaPlID;
        f.TerminPl = formy.at(i).TerminPl;
        f.TypFP = formy.at(i).TypFP;
        const bool ostatnia = i == formy.size() - 1;
        // A total of 0 gives no shares: the last form takes the whole difference.
        if (ostatnia || razem == Currency())
            f.Kwota = ostatnia ? D - dane : Currency();
        else
            f.Kwota = D.mulDiv(formy.at(i).Kwota, razem, 2);
        // Summing the rounded shares lets the last form absorb the rounding. With D = 10.00 over
        // 33.33, 33.33 and 33.34 of 100.00, the first two get 3.33 each and the last gets 10.00 -
        // 6.66 = 3.34.
        dane += f.Kwota;
        wynik << f;
    }
    return wynik;
}

bool SkorygowanyDoZera(const QList<TPozKorekty> &pozycje)
{
    for (const TPozKorekty &p : pozycje)
        if (p.IloscPo != Currency())
            return false;
    return true;
}

QString TekstRabatuKorekty(Currency wartosc, Currency rodzaj)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), wartosc)
           + (rodzaj != Currency() ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
}

QString TekstKwotyKorekty(Currency kwota)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), kwota) + QStringLiteral(" zł");
}

QString TekstTerminuKorekty(qint32 dni)
{
    return QString::number(dni) + QStringLiteral(" dni");
}

TdmKorektaRozchEngine::TdmKorektaRozchEngine(int aWlasc, const QSqlDatabase &session, TKorektaRozchSrodowisko env)
    : FWlasciciel(aWlasc), m_env(std::move(env)), m_payTerm(std::make_unique<devices::TPaymentConfirmationPrintout>())
{
    // The default factory has to be in place before the two calls below, which make separate
    // records for receipt and payout. SetSession comes last because it dereferences both of them.
    if (!m_env.Waluta)
        m_env.Waluta = cash::walutaObcaFactory();
    FWalutaPrzych = m_env.Waluta();
    FWalutaRozch = m_env.Waluta();
    SetSession(session);
}

TdmKorektaRozchEngine::~TdmKorektaRozchEngine() = default;

TdmKorektaRozchEngine::TWspolne &TdmKorektaRozchEngine::wspolne() const
{
    // Created on first use, also from const methods, which is why the member is mutable.
    if (!m_wspolne)
        m_wspolne = std::make_shared<TWspolne>();
    return *m_wspolne;
}

db::StatementCache &ZapytaniaKorekt(const QSqlDatabase &db)
{
    return db::connectionStatements(db, QStringLiteral("korekty"));
}

db::SqlQuery &TdmKorektaRozchEngine::zapytanie(const QString &sql) const
{
    // The reference points into the connection's cache, so callers bind and run it again instead
    // of building a new statement. Rows still needed after a rerun must be copied out first, as
    // CzytajPozycje does.
    return ZapytaniaKorekt(m_db).query(m_db, sql);
}

void TdmKorektaRozchEngine::SetSession(const QSqlDatabase &aOraSession)
{
    // Checked before anything is assigned, so a refused session leaves the previous one in use
    // here and in both currency records.
    if (!aOraSession.isValid())
        throw EKorektaRozch(
            QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!").toStdString());
    m_db = aOraSession;
    FWalutaPrzych->SetOraSession(m_db);
    FWalutaRozch->SetOraSession(m_db);
}

QSqlDatabase TdmKorektaRozchEngine::GetSession() const
{
    return m_db;
}

namespace {

const QString kLogKorekt = QStringLiteral("KorDokRozch.log");

// The lines of the write under way on this thread, written when it ends.
thread_local TLogLines *t_wierszeZapisu = nullptr;

} // namespace

void TdmKorektaRozchEngine::Log(const QString &text)
{
    // During a write the line only joins the buffer of the current thread; outside one it goes to
    // the log file at once.
    if (t_wierszeZapisu)
        t_wierszeZapisu->Add(text);
    else
        WriteLogMode(kLogKorekt, text, 0, 0);
}

// Only the outermost object on a thread takes over the logging. One created inside it, for
// instance by an engine started during the write, leaves the pointer alone, so the lines of both
// stay together in the outer buffer.
TLogZapisuKorekty::TLogZapisuKorekty() : m_wiersze(kLogKorekt), m_wlasne(!t_wierszeZapisu)
{
    if (m_wlasne)
        t_wierszeZapisu = &m_wiersze;
}

TLogZapisuKorekty::~TLogZapisuKorekty()
{
    // The pointer is cleared before the member buffer is destroyed, so a later Log call cannot
    // reach a dead object. An inner object must not clear it, as the outer write is still
    // collecting.
    if (m_wlasne)
        t_wierszeZapisu = nullptr;
}

QString TdmKorektaRozchEngine::NazwaFormyPl(qint32 FormaPlID) const
{
    db::SqlQuery &q = zapytanie(QStringLiteral("select Nazwa from FormPlat where ID = :ID"));
    q.bind(QStringLiteral(":ID"), FormaPlID);
    q.run();
    return q.next() ? q.text(QStringLiteral("Nazwa")) : QString();
}

db::TRecNaglDokRozch TdmKorektaRozchEngine::CzytajNaglowek(qint32 DokID) const
{
    const auto &opisNagl = db::TNaglDokRozchDAccess::Desc();
    db::SqlQuery &n = zapytanie(QStringLiteral("select ") + opisNagl.selectList() + QStringLiteral(" from ")
                                + sales::SalesTables(FWlasciciel).NaglDokRozch + QStringLiteral(" where ID = :ID"));
    n.bind(QStringLiteral(":ID"), DokID);
    n.run();
    if (!n.next())
        throw EKorektaRozch(QStringLiteral("Nie znaleziono dokumentu (ID=%1).").arg(DokID).toStdString());
    db::TRecNaglDokRozch r;
    opisNagl.readRow(n, r);
    return r;
}

QList<db::TRecPozDokRozch> TdmKorektaRozchEngine::CzytajPozycje(qint32 NaglID) const
{
    const auto &opisPoz = db::TPozDokRozchDAccess::Desc();
    db::SqlQuery &p = zapytanie(QStringLiteral("select ") + opisPoz.selectList() + QStringLiteral(" from ")
                                + sales::SalesTables(FWlasciciel).PozDokRozch
                                + QStringLiteral(" where NaglDokRozchID = :ID order by Lp, ID"));
    p.bind(QStringLiteral(":ID"), NaglID);
    p.run();
    QList<db::TRecPozDokRozch> pozycje;
    while (p.next()) {
        db::TRecPozDokRozch r;
        opisPoz.readRow(p, r);
        pozycje << r;
    }
    return pozycje;
}

// Every "Po" value starts equal to its "Przed" value, so a row nobody edits adds nothing to the
// difference.
TPozKorekty TdmKorektaRozchEngine::wierszKorekty(const db::TRecPozDokRozch &r, const db::TRecPozTow &w,
                                                 const QString &miara)
{
    TPozKorekty k;
    k.ID = r.ID;
    k.PozTowID = r.PozTowID;
    k.PozTowNazwa = r.PozTowNazwa.text().left(30);
    k.EAN = r.EAN.text();
    k.TypPozTow = w.TypPozTow;
    // Goods of type 1 keep their quantity in hundredths, and the row holds whole units. Prices,
    // VAT rates and discounts are converted from hundredths for all goods.
    k.IloscPrzed = w.TypPozTow == 1 ? zSetnych(r.Ilosc) : r.Ilosc;
    k.IloscPo = k.IloscPrzed;
    k.MaxIlosc = k.IloscPrzed;
    k.CenaPrzed = Currency::fromHundredths(r.CenaJednPrzedRabatem);
    k.CenaPo = k.CenaPrzed;
    k.VATPrzed = Currency::fromHundredths(r.VatWartProc);
    k.VATPo = k.VATPrzed;
    k.RabatProcPrzed = Currency::fromInt(r.Rabat.Procentowy ? 1 : 0);
    k.RabatProcPo = k.RabatProcPrzed;
    k.RabatWarPrzed = Currency::fromHundredths(r.Rabat.Wartosc);
    k.RabatWarPo = k.RabatWarPrzed;
    k.JedMiaryID = r.JedSprzedId;
    k.MiaraNazwa = miara;
    // The selling price and VATID come from the goods record as it is now, while the prices before
    // and after and the VAT symbol come from the stored position.
    k.CenaSprz = Currency::fromHundredths(w.CenaSprzedazy);
    k.VATID = w.VATID;
    k.VATSymbol = r.VatSymbol;
    k.DecNum = w.DecNum;
    k.UzytkownikID = r.UzytkownikId;
    k.Premiowany = r.Premiowany;
    return k;
}

void TdmKorektaRozchEngine::Wczytaj(qint32 DokID)
{
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    m_nagl = CzytajNaglowek(DokID);

    // PrevID is the document whose positions are loaded. It stays at DokID unless a correction is
    // found below, while m_nagl remains the header of DokID in either case.
    PrevID = DokID;
    const int rodzaj = RodzajKorekty(m_nagl.TypDok);
    // The newest correction is sought only when bit 4 of the state is set and the kind has a
    // correction kind. Corrections of equal date are ordered by ID, so the later one wins.
    if ((m_nagl.StanDokumentu & 4) != 0 && rodzaj != 0) {
        db::SqlQuery &k = zapytanie(QStringLiteral("select ID from ") + t.NaglDokRozch
                                 + QStringLiteral(" where DotyczyDokID = :ID and TypDok = :TypDok "
                                                  "order by Data desc, ID desc limit 1"));
        k.bind(QStringLiteral(":ID"), DokID).bind(QStringLiteral(":TypDok"), rodzaj);
        k.run();
        if (k.next())
            PrevID = qint32(k.integer(QStringLiteral("ID")));
    }

    const QList<db::TRecPozDokRozch> pozycje = CzytajPozycje(PrevID);

    const auto &opisTow = db::TPozTowDAccess::Desc();
    db::SqlQuery &tow = zapytanie(QStringLiteral("select ") + opisTow.selectList() + QStringLiteral(" from PozTow where ID = :ID"));
    db::SqlQuery &miara = zapytanie(QStringLiteral("select NazwaSkr from Miary where ID = :ID"));
    db::SqlQuery &ref = zapytanie(QStringLiteral("select PozTransakcID from ") + t.PozDokRozch + QStringLiteral(" where ID = :ID"));
    // Within a write the goods read for one delivery note serve the next.
    TWspolne &wsp = wspolne();
    QHash<qint32, db::TRecPozTow> wlasne;
    // Outside a write the lookups live only for this call, so the next load sees current goods and
    // units.
    QHash<qint32, db::TRecPozTow> &towary = wsp.WZapisie ? wsp.Towary : wlasne;
    QHash<qint32, QString> wlasneMiary;
    QHash<qint32, QString> &miary = wsp.WZapisie ? wsp.Miary : wlasneMiary;
    vtPozKorekty.clear();
    for (const db::TRecPozDokRozch &r : pozycje) {
        if (!towary.contains(r.PozTowID)) {
            db::TRecPozTow w;
            tow.bind(QStringLiteral(":ID"), r.PozTowID);
            tow.run();
            if (tow.next())
                opisTow.readRow(tow, w);
            // Goods that are not found are stored as a default record, which also saves asking
            // again for the same ID.
            towary.insert(r.PozTowID, w);
        }
        if (!miary.contains(r.JedSprzedId)) {
            miara.bind(QStringLiteral(":ID"), r.JedSprzedId);
            miara.run();
            miary.insert(r.JedSprzedId, miara.next() ? miara.text(QStringLiteral("NazwaSkr")) : QString());
        }
        TPozKorekty k = wierszKorekty(r, towary.value(r.PozTowID), miary.value(r.JedSprzedId));
        // A position of a correction points to the position it corrects, and the sale line is read
        // from there. A position of the original document refers to itself and carries its own
        // sale line. Either way DotyczyPozID names the corrected position and not the latest copy
        // of it.
        if (r.DotyczyPozID != 0) {
            k.DotyczyPozID = r.DotyczyPozID;
            ref.bind(QStringLiteral(":ID"), r.DotyczyPozID);
            ref.run();
            k.PozTransID = ref.next() ? qint32(ref.integer(QStringLiteral("PozTransakcID"))) : 0;
        } else {
            k.DotyczyPozID = r.ID;
            k.PozTransID = r.PozTransakcID;
        }
        vtPozKorekty << k;
    }

    // The document's own payment forms, which the difference is split over.
    const auto &opisFpl = db::TFplDokDAccess::Desc();
    db::SqlQuery &f = zapytanie(QStringLiteral("select ") + opisFpl.selectList()
                             + QStringLiteral(" from FplDok where DokID = :ID and TableDok = :Tabela order by ID"));
    f.bind(QStringLiteral(":ID"), DokID).bind(QStringLiteral(":Tabela"), t.NaglDokTableCode);
    f.run();
    QList<db::TRecFplDok> fpl;
    while (f.next()) {
        db::TRecFplDok r;
        opisFpl.readRow(f, r);
        fpl << r;
    }
    db::SqlQuery &typ = zapytanie(QStringLiteral("select Typ from FormPlat where ID = :ID"));
    m_formyDok.clear();
    for (const db::TRecFplDok &r : fpl) {
        typ.bind(QStringLiteral(":ID"), r.FormaPlID);
        typ.run();
        // A form missing from FormPlat is kept with type 0, so its amount still counts in the
        // split.
        m_formyDok << TFormaPlKorekty{r.FormaPlID, r.Kwota, r.TerminPl,
                                      typ.next() ? qint32(typ.integer(QStringLiteral("Typ"))) : 0, r.KwotaVAT};
    }
    // The split belongs to an earlier difference; for kinds that skip the payment dialog the list
    // stays empty until the write.
    vtFormaPl.clear();
    DataKor = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
}

void TdmKorektaRozchEngine::RozdzielKwoteNaFormyPl(Currency D)
{
    // The total comes from the header of the same DokID that m_formyDok was read for, so the
    // amounts and their total belong together. It is stored in hundredths.
    vtFormaPl = RozdzielKwote(D, m_formyDok, Currency::fromHundredths(m_nagl.RazemWartosc));
}

bool TdmKorektaRozchEngine::KorygujDok(qint32 DokID, bool ShowForm)
{
    // Without the form this only loads the document for a caller that will fill in the rows
    // itself; false here is not a failure.
    if (!ShowForm) {
        Wczytaj(DokID);
        return false;
    }
    Log(QStringLiteral("Start KorygujDok DokID:%1").arg(DokID));
    const bool wynik = Interaktywnie(DokID);
    Log(QStringLiteral("Stop KorygujDok"));
    return wynik;
}

bool TdmKorektaRozchEngine::Interaktywnie(qint32 DokID)
{
    Wczytaj(DokID);
    Log(QStringLiteral(" Otworz DokRozchID:%1").arg(DokID));
    // The rows show the latest state, so this catches a document already taken back by an earlier
    // correction. A document with no positions is refused here as well.
    if (CzySkorygowanyDoZera()) {
        komunikat(Prompt::Warning, QStringLiteral("Komunikat"),
                  QStringLiteral("Dokument został już skorygowany do zera. Kolejna korekta jest niemożliwa"));
        return false;
    }
    IWidokKorektyRozch *widok = m_env.Widok.get();
    // An invoice made from receipts goes straight to the zeroing path, past the row editor and the
    // recipient, and this works without a view.
    if (m_nagl.TypDok == 1 && m_nagl.DotyczyTypDok == 12) {
        komunikat(Prompt::Warning, QStringLiteral("Komunikat"),
                  QStringLiteral("Wybrany dokument jest fakturą z paragonów. Jej korekta jest możliwa jedynie w całości"));
        Czekaj c(widok);
        return WykonajKorekteDoZera();
    }
    if (!widok)
        throw EKorektaRozch(QStringLiteral("Brak okna korekty dokumentu.").toStdString());
    // The view edits vtPozKorekty directly, so the difference computed later already reflects the
    // user's changes. Cancelling here or at the recipient returns before anything is written.
    if (!widok->KorektaPozycji(vtPozKorekty, m_nagl, KorektaWartosci()))
        return false;
    QString odbiorca;
    if (!widok->OdbiorcaKorekty(odbiorca))
        return false;
    OdbiorcaDok = odbiorca.trimmed();

    const int typ = m_nagl.TypDok;
    // The other kinds, and delivery notes without the WZGotowka flag, go to the writer with no
    // payment forms.
    if (typ == 1 || typ == 10 || typ == 38 || typ == 39 || (typ == 3 && WZGotowka())) {
        if (!FormyPlatnosci())
            return false;
    }
    Czekaj c(widok);
    ZapiszKorekte(false);
    return true;
}

bool TdmKorektaRozchEngine::FormyPlatnosci()
{
    const Currency D = ObliczRozniceWartosci();
    RozdzielKwoteNaFormyPl(D);
    // A difference of zero counts as positive and is passed as sign 1, mode 1; a lower value gives
    // -1 and 2.
    const bool dodatnia = D >= Currency();
    return OknoFormPlatnosci(D, dodatnia ? 1 : -1, dodatnia ? 1 : 2);
}

bool TdmKorektaRozchEngine::OknoFormPlatnosci(Currency D, int znak, int tryb)
{
    std::unique_ptr<cash::TFEdFormyPlat> dlg = cash::TFEdFormyPlat::Create(m_env.Rodzic, m_db);
    dlg->PutData(0, 10, m_nagl.DotyczyTypDok, m_nagl.StanDokumentu, m_nagl.KontrahID, m_nagl.SplitPayment, D,
                 Currency(), znak, tryb);
    QList<cash::TFPlWiersz> wiersze;
    for (const TFormaPlKorekty &f : vtFormaPl)
        wiersze << cash::TFPlWiersz{f.FormaPlID, f.Kwota, f.TerminPl, f.TypFP};
    // The dialog gets a pointer to the local list and its edits are read back from there, so the
    // list must live until Exec has returned.
    dlg->SetFPlDataSet(&wiersze);
    if (dlg->Exec() != cash::EdFormyPlatOK)
        return false;
    vtFormaPl.clear();
    // The user's split replaces the calculated one, with the VAT amounts set to zero.
    for (const cash::TFPlWiersz &w : wiersze)
        vtFormaPl << TFormaPlKorekty{w.FormaPlID, w.Kwota, w.TerminPl, w.TypFP, Currency()};
    if (dlg->WyslijNaTerminal()) {
        qint32 forma = 0, termin = 0, naKarteID = 0;
        Currency naKarte;
        dlg->GetData(forma, termin, naKarteID, naKarte);
        // The terminal runs before the write, so a failed card operation stops the correction
        // while nothing is stored yet. Its data goes to the object that PayTermTrData hands out.
        if (!dlg->NaTerminal(dlg->ObliczNewKwotaNaKarte(), *m_payTerm, WorkerID, naKarteID)) {
            komunikat(Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd terminala"));
            return false;
        }
    }
    return true;
}

void ZainstalujKorekteRozch(std::function<std::shared_ptr<IWidokKorektyRozch>(const QSqlDatabase &)> widok)
{
    // The lambda holds its own copy of widok because the factory outlives this call. The view is
    // requested anew for each engine; with an empty widok the engine has none, and the interactive
    // correction raises once it needs the row editor.
    invoicing::SetKorektaRozchFabryka(
        [widok](int wlasc, const QSqlDatabase &session) -> std::unique_ptr<invoicing::TdmKorektaRozch> {
            TKorektaRozchSrodowisko env;
            if (widok)
                env.Widok = widok(session);
            return std::make_unique<TdmKorektaRozchEngine>(wlasc, session, std::move(env));
        });
}

} // namespace vask::corrections
