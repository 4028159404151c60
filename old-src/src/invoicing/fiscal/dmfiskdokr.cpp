/*
 * Lists till receipts and sales documents with their fiscal state, then prints, marks or copies a
 * single chosen one. CzytajFiskDokR turns a filter into rows, and the actions of TdmFiskDokR work
 * from such a row without reading the database again, so the row is only as fresh as the last
 * read. Outcomes go to the transaction header through TdmZapNaglTR, keyed by the row's NaglTrID,
 * and the caller has to reload the list to see them. CzytajUstawienia should run before
 * Fiskalizuj, because the additional-info flag passed to the printer stays false until then. The
 * printout from the fiscal memory shares only the facade with the rest.
 */
#include "invoicing/fiscal/dmfiskdokr.h"

#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "goods/card/dmedpoztow.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/zapnagltr.h"

namespace vask::invoicing {

namespace {

const QString kSekcjaTekstow = QStringLiteral("FFiskDokRozch");
const QString kFiskalizacja = QStringLiteral("Sprzedaz\\Fiskalizacja");
// Read by juzZafiskalizowany at each attempt; CzytajUstawienia creates it as false, so repeating a
// fiscalisation is off until someone turns it on.
const QString kPozwolNaPonowna = QStringLiteral("PozwolNaPonownaFiskDok");
const QString kFiltrDrukarek = QStringLiteral("FiltrNrDrukFiskNaNieZafisk");
const QString kKategoria = QStringLiteral("AWARYJNY WYDRUK PARAGONU");
// This is a single bit, 1 << 27, which lets Fiskalizuj add it to standokumentu with OR and test it
// with AND without disturbing the other bits.
constexpr qint32 kFakturaFiskalna = 134217728;
constexpr quint16 kSzablonParagonu = 90;

// Both parts give the same columns; the conditions run over the union, every
// one of them bound, so the statement's text never changes.
const char kLista[] = R"SQL(
with dok as (
  select 104 as tableid, coalesce(n.fisk, 0) as fisk, coalesce(n.fiskerror, 0) as fiskerror, n.datafisk,
         n.nagltrid, max(t.data) as data, max(t.typtransakcji) as typtransakcji, t.typdok, t.numer as nrtransakcji,
         coalesce(n.nrparagonu, '0') as nrparagonu, coalesce(d.nrdok, '') as nrdok, 0 as dokid,
         cast(coalesce(sum(p.kwota), 0) as numeric) / 100 as brutto, n.fiscdevnr, n.kontrahid,
         0 as dotyczytypdok, d.platnikid, coalesce(n.nrparzewn, '') as nrparzewn,
         (select string_agg(s.nazwa, ', ') from (select f.nazwa from fpldok fp join formplat f on f.id = fp.formaplid
            where fp.tabledok = 104 and fp.dokid = n.nagltrid order by fp.id limit 2) s) as formy
    from poztrsprz t
    join pozdokrozch p on p.poztransakcid = t.id
    left join nagltr n on n.nagltrid = p.nagltrid
    left join nagldokrozch d on d.id = t.dokwtornyid
   where t.typdok in (12, 31) and t.data between cast(:od as timestamp) and cast(:do as timestamp)
   group by t.numer, t.typdok, n.nagltrid, n.fisk, n.fiskerror, n.datafisk, n.nrparagonu, n.fiscdevnr, n.kontrahid,
            n.nrparzewn, d.nrdok, d.platnikid
  union all
  select 18, coalesce(max(n.fisk), 0), coalesce(max(n.fiskerror), 0), max(n.datafisk), max(n.nagltrid), r.data,
         r.typtransakcji, r.typdok, r.nrtransakcji, coalesce(max(n.nrparagonu), '0'), r.nrdok, r.id,
         cast(coalesce(sum(p.kwota), 0) as numeric) / 100, max(n.fiscdevnr), r.kontrahid, r.dotyczytypdok,
         r.platnikid, coalesce(max(n.nrparzewn), ''),
         (select string_agg(s.nazwa, ', ') from (select f.nazwa from fpldok fp join formplat f on f.id = fp.formaplid
            where fp.tabledok = 18 and fp.dokid = r.id order by fp.id limit 2) s)
    from nagldokrozch r
    join pozdokrozch p on p.nagldokrozchid = r.id
    left join nagltr n on n.nagltrid = p.nagltrid
   where r.typdok in (1, 3) and coalesce(r.dotyczytypdok, 0) <> 12 and coalesce(r.nrdok, '') <> ''
     and r.data between cast(:od as timestamp) and cast(:do as timestamp)
   group by r.id, r.data, r.typtransakcji, r.typdok, r.nrtransakcji, r.nrdok, r.kontrahid, r.dotyczytypdok,
            r.platnikid
)
select * from dok
 where ((cast(:niezafisk as integer) = 0 and cast(:problemy as integer) = 0)
        or (cast(:niezafisk as integer) = 1 and fisk = 0)
        or (cast(:problemy as integer) = 1 and fiskerror > 0))
   and not (cast(:niezafisk as integer) = 1
            and coalesce(trim(fiscdevnr) = any(cast(:wykluczone as text[])), false))
   and (coalesce(cast(:drukarka as text), '') = '' or trim(coalesce(fiscdevnr, '')) = cast(:drukarka as text))
   and (cast(:rodzaj as integer) = 0
        or (cast(:rodzaj as integer) = 1 and typdok in (1, 2))
        or (cast(:rodzaj as integer) = 2 and typdok = 3)
        or (cast(:rodzaj as integer) = 3 and typdok = 12)
        or (cast(:rodzaj as integer) = 4 and typdok = 31))
   and (coalesce(cast(:szukaj as text), '') = ''
        or strpos(nrparagonu, cast(:szukaj as text)) > 0
        or strpos(coalesce(cast(nrtransakcji as text), ''), cast(:szukaj as text)) > 0)
   and (cast(:kdo as numeric) < cast(:kod as numeric) or brutto between cast(:kod as numeric) and cast(:kdo as numeric))
   and (cast(:zafakt as integer) = 0 or typdok not in (12, 31) or nrdok <> '')
   and (cast(:dostep as timestamp) is null or data >= cast(:dostep as timestamp))
 order by data desc, nrtransakcji desc
)SQL";

// Gives an empty name when there is no printers object; DrukujKopie passes that on to the template
// printer as it is.
QString drukarkaTekstowa()
{
    if (TVaskPrinters *p = VaskPrinters())
        return p->SalePrinterName();
    return QString();
}

} // namespace

QString FiskDokRTekst(const QString &key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(kSekcjaTekstow, key, def);
    return def;
}

// The text "'A1'; ;B2;" gives A1 and B2: the blank piece and the one after the last semicolon
// become empty and are dropped. The stored default ";;;" therefore gives an empty list, which
// excludes no printer.
QStringList WykluczoneDrukarki(const QString &ustawienie)
{
    QStringList wynik;
    // Each piece is taken by value because the quotes and blanks are removed from it in place.
    for (QString s : ustawienie.split(QLatin1Char(';'))) {
        s.remove(QLatin1Char('\''));
        s.remove(QLatin1Char(' '));
        if (!s.isEmpty())
            wynik << s;
    }
    return wynik;
}

QStringList ListaDrukarek(const QSqlDatabase &db)
{
    // This entry is a caption, not a value for the filter. The query treats only an empty Drukarka
    // as every printer, so a caller has to turn this choice into an empty string.
    QStringList lista{QStringLiteral(" ---------- ")};
    sales::TdmZapNaglTR zap(db, sales::ZapNaglTRUstawienia(), nullptr);
    // The numbers arrive as one text with a line for each; they are trimmed before the duplicate
    // test, so the same number padded differently appears once, at its first position.
    for (const QString &s : zap.GetNrDrukfiskFromNaglTr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString nr = s.trimmed();
        if (!nr.isEmpty() && !lista.contains(nr))
            lista << nr;
    }
    return lista;
}

// Filters are switched on and off by the bound values alone. With both Niezafiskalizowane and
// ZProblemami set a row needs to meet just one of them, so Fisk 1 with FiskError 1 is still
// listed; with neither set the fiscal state is not tested.
QList<TFiskDokRWiersz> CzytajFiskDokR(const QSqlDatabase &db, const TFiskDokRFiltr &f)
{
    const int rodzaj = int(f.Rodzaj);
    // The condition concerns kinds 12 and 31 only. When FV or WZ is chosen neither kind can be in
    // the result, so the flag is sent as 0; with Wszystkie, sales documents pass it whatever their
    // number.
    const bool zafakt = f.Zafakturowane
                        && (f.Rodzaj == TFiskDokRRodzaj::Wszystkie || f.Rodzaj == TFiskDokRRodzaj::Paragony
                            || f.Rodzaj == TFiskDokRRodzaj::Anulowane);
    db::SqlQuery q(db);
    q.prepare(QString::fromUtf8(kLista));
    // Both ends are inclusive and compared as full timestamps. Do must carry the last time of day
    // wanted, since a midnight value would leave out the rest of that day.
    q.bind(QStringLiteral(":od"), f.Od).bind(QStringLiteral(":do"), f.Do);
    q.bind(QStringLiteral(":niezafisk"), f.Niezafiskalizowane ? 1 : 0);
    q.bind(QStringLiteral(":problemy"), f.ZProblemami ? 1 : 0);
    // The list is one array parameter, so its length does not alter the statement. It takes effect
    // only together with Niezafiskalizowane, and a row without a printer number is not excluded by
    // it.
    q.bindArray(QStringLiteral(":wykluczone"), f.WykluczoneDrukarki);
    q.bind(QStringLiteral(":drukarka"), f.Drukarka.trimmed());
    // The numbers 1 to 4 are written into the query's conditions, so renumbering TFiskDokRRodzaj
    // without changing the SQL would select the wrong kinds.
    q.bind(QStringLiteral(":rodzaj"), rodzaj);
    // A plain substring search: "12" finds both 312 and 1205, and a percent sign is not a
    // wildcard.
    q.bind(QStringLiteral(":szukaj"), f.Szukaj.trimmed());
    // Limits of 50 and 100 keep both 50.00 and 100.00, while 100 and 50 switch the amount
    // condition off.
    q.bind(QStringLiteral(":kod"), f.KwotaOd).bind(QStringLiteral(":kdo"), f.KwotaDo);
    q.bind(QStringLiteral(":zafakt"), zafakt ? 1 : 0);
    // The query skips the access limit when this parameter is null, so a missing limit is bound as
    // a typed null. When present it works in addition to Od, and the later of the two decides.
    if (f.DostepOd)
        q.bind(QStringLiteral(":dostep"), *f.DostepOd);
    else
        q.bindNull(QStringLiteral(":dostep"), QMetaType(QMetaType::QDateTime));
    q.run();
    QList<TFiskDokRWiersz> wynik;
    while (q.next()) {
        TFiskDokRWiersz w;
        w.TableID = qint32(q.integer(QStringLiteral("tableid")));
        // A document without a joined header gets 0 here through coalesce, so it counts as not
        // fiscalised.
        w.Fisk = qint32(q.integer(QStringLiteral("fisk")));
        w.FiskError = qint32(q.integer(QStringLiteral("fiskerror")));
        w.DataFisk = q.dateTime(QStringLiteral("datafisk"));
        // For a sales document this is the highest header id among its positions, while Fisk and
        // FiskError are each the maximum over those same headers.
        w.NaglTrID = qint32(q.integer(QStringLiteral("nagltrid")));
        w.Data = q.dateTime(QStringLiteral("data"));
        w.TypTransakcji = q.text(QStringLiteral("typtransakcji"));
        w.TypDok = qint16(q.integer(QStringLiteral("typdok")));
        // A null stays distinct from the number 0, because this value is later written as the
        // receipt number and a missing one must become an empty text there.
        if (!q.isNull(QStringLiteral("nrtransakcji")))
            w.NrTransakcji = qint32(q.integer(QStringLiteral("nrtransakcji")));
        w.NrParagonu = q.text(QStringLiteral("nrparagonu"));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.DokID = qint32(q.integer(QStringLiteral("dokid")));
        // The query sums the positions' whole-number amounts and divides by 100 as numeric, so a
        // sum of 12345 arrives as 123.45.
        w.Brutto = q.currency(QStringLiteral("brutto"));
        w.NrDrukFisk = q.text(QStringLiteral("fiscdevnr")).trimmed();
        w.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
        w.DotyczyTypDok = qint16(q.integer(QStringLiteral("dotyczytypdok")));
        w.PlatnikID = qint32(q.integer(QStringLiteral("platnikid")));
        w.NrParZewn = q.text(QStringLiteral("nrparzewn")).trimmed();
        w.FormyPlatnosci = q.text(QStringLiteral("formy"));
        wynik << w;
    }
    return wynik;
}

// A till row has a number in NrDok only if a document was written from it, and that earns the
// suffix. The kind must be tested too, since sales documents in the list have a number of their
// own.
QString FiskDokRTypDokumentu(const TFiskDokRWiersz &w)
{
    QString s = DokTypNazwa(quint16(w.TypDok));
    if ((w.TypDok == 12 || w.TypDok == 31) && !w.NrDok.isEmpty())
        s += QStringLiteral(" - FV");
    return s;
}

// The pointers are kept but not owned, so the objects given must outlive this one. Null scopes and
// a null facade are stored as null and resolved at each use, whereas the clock is settled here and
// needs no later test.
TdmFiskDokR::TdmFiskDokR(const QSqlDatabase &db, TRegAccess *global, TRegAccess *local,
                         devices::TFiskRestManager *fisk, const Clock *clock)
    : m_db(db), m_global(global), m_local(local), m_fisk(fisk), m_clock(clock ? clock : &systemClock())
{
}

// Looked up at each call, so a program-wide object set up after construction is still found. The
// result can be null, and callers test it before reading.
TRegAccess *TdmFiskDokR::global() const
{
    return m_global ? m_global : GlobalRegAccess();
}

TRegAccess *TdmFiskDokR::local() const
{
    return m_local ? m_local : LocalRegAccess();
}

// Null here means there is nothing to print through, which Fiskalizuj turns into a failed attempt.
devices::TFiskRestManager *TdmFiskDokR::fisk() const
{
    return m_fisk ? m_fisk : devices::FiskRestManager();
}

// A missing scope is skipped and leaves its member unchanged, which at first means no additional
// info and no excluded printers.
void TdmFiskDokR::CzytajUstawienia()
{
    if (TRegAccess *g = global()) {
        // Written only when absent, so a value already chosen survives; writing it makes the
        // setting visible for editing.
        if (!g->ValueExists(kFiskalizacja, kPozwolNaPonowna))
            g->WriteBool(kFiskalizacja, kPozwolNaPonowna, false);
        m_printAdditionalInfo =
            g->ReadBool(QStringLiteral("Sprzedaz\\LoyalityCardPrefix"), QStringLiteral("KartyRabatoweOn"), false);
    }
    if (TRegAccess *l = local()) {
        if (!l->ValueExists(kFiskalizacja, kFiltrDrukarek))
            l->WriteString(kFiskalizacja, kFiltrDrukarek, QStringLiteral(";;;"));
        m_filtrNrDrukFisk = WykluczoneDrukarki(l->ReadString(kFiskalizacja, kFiltrDrukarek, QStringLiteral(";")));
    }
}

// No is the default button and any answer but Yes counts as No, so an accidental Enter cannot
// start an irreversible step.
bool TdmFiskDokR::pytanie(PromptParent parent, const QString &text)
{
    return prompt().messageWithDefault(parent, Prompt::Question, QStringLiteral("Uwaga"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

void TdmFiskDokR::informacja(PromptParent parent, const QString &caption, const QString &text, Prompt::Icon icon)
{
    prompt().message(parent, icon, caption, text, Prompt::Ok);
}

// True means carry on. A row whose Fisk is not 1 passes silently; for Fisk 1 the notice is shown
// in either case, and going on needs both the setting and a Yes.
bool TdmFiskDokR::juzZafiskalizowany(const TFiskDokRWiersz &w, PromptParent parent)
{
    if (w.Fisk != 1)
        return true;
    informacja(parent, QStringLiteral("Informacja"),
               FiskDokRTekst(QStringLiteral("smsgJuzZafisk"), QStringLiteral("Dokument jest już zafiskalizowany.")),
               Prompt::Information);
    TRegAccess *g = global();
    // Without a settings scope repetition is refused, the same as when the setting is off.
    if (!g || !g->ReadBool(kFiskalizacja, kPozwolNaPonowna, false))
        return false;
    return prompt().messageWithDefault(parent, Prompt::Question, QStringLiteral("Pytanie"),
                            FiskDokRTekst(QStringLiteral("smsgPonownaFisk"),
                                          QStringLiteral("Dokument według danych zapisanych w systemie jest już "
                                                         "zafiskalizowany !!!"))
                                + QStringLiteral("\n\n")
                                + FiskDokRTekst(QStringLiteral("smsgPonownaFiskPytanie"),
                                                QStringLiteral("Czy pomimo tego chcesz zafiskalizować dokument ?")),
                            Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// An empty 'nowa' records a successful print and a filled one carries the error text. Without an
// operation log the entry is skipped and the caller goes on.
void TdmFiskDokR::logOperacji(const TFiskDokRWiersz &w, const QString &nowa)
{
    if (!EnsureOperLog())
        return;
    OperLog()->Write(kKategoria, ProductName(true), QString(), nowa,
                     QStringLiteral("Nr transakcji : ")
                         + (w.NrTransakcji ? QString::number(*w.NrTransakcji) : QString()));
}

// Refusals come first, then the questions, the send and the record. Nothing is written to the
// header before the send, so a result of Nic leaves it untouched, and the fiscalised mark is set
// only after the facade has reported success.
TdmFiskDokR::TWynik TdmFiskDokR::Fiskalizuj(const TFiskDokRWiersz &w, PromptParent parent)
{
    if (!w.NrParZewn.isEmpty()) {
        informacja(parent, QStringLiteral("Informacja"),
                   FiskDokRTekst(QStringLiteral("smsgOdmowaZewn"),
                                 QStringLiteral("Odmowa fiskalizacji dokumentu zafiskalizowanego w systemie "
                                                "zewnętrznym.")),
                   Prompt::Information);
        return TWynik::Nic;
    }
    TRegAccess *g = global();
    // With no settings scope the printers count as switched on, while the permission for kind 3
    // below counts as not given.
    const bool drukarkiOn =
        g ? g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), true) : true;
    if (!drukarkiOn) {
        informacja(parent, QStringLiteral("Uwaga"),
                   FiskDokRTekst(QStringLiteral("smsgDrukarkiWylaczone"),
                                 QStringLiteral("Drukarki fiskalne są wyłączone")),
                   Prompt::Warning);
        return TWynik::Nic;
    }
    if (w.TypDok == 3) {
        // Either of the two settings is enough; the row's own payment forms are not consulted.
        const bool wz = g
                        && (g->ReadBool(kFiskalizacja + QStringLiteral("\\Gotowka"), QStringLiteral("FiskalizowacWZ"),
                                        false)
                            || g->ReadBool(kFiskalizacja + QStringLiteral("\\Kredyt"),
                                           QStringLiteral("FiskalizowacWZ"), false));
        if (!wz) {
            informacja(parent, QStringLiteral("Błąd"),
                       FiskDokRTekst(QStringLiteral("smsgPlanWZ"),
                                     QStringLiteral("Twój plan fiskalizacji nie pozwala na zafiskalizowanie "
                                                    "dokumentu WZ.")),
                       Prompt::Critical);
            return TWynik::Nic;
        }
    }
    if (!juzZafiskalizowany(w, parent))
        return TWynik::Nic;
    if (!pytanie(parent, FiskDokRTekst(QStringLiteral("smsgCzyWydrukowac"),
                                       QStringLiteral("Czy wydrukować dokument fiskalny ?"))))
        return TWynik::Nic;
    // Both questions need a Yes, as a fiscal printout cannot be taken back.
    if (!pytanie(parent, FiskDokRTekst(QStringLiteral("smsgNieodwracalna"),
                                       QStringLiteral("Wydruk paragonu jest operacja nieodwracalną ."))
                             + QLatin1Char('\n')
                             + FiskDokRTekst(QStringLiteral("smsgCzyPewny"),
                                             QStringLiteral("Czy jesteś pewnien że chcesz wydrukować pagaron? "))))
        return TWynik::Nic;

    TRegAccess *l = local();
    // All conditions must hold for the invoice route: a kind 1 document with PlatnikID 57 is sent
    // as a receipt even when the setting is on. The choice also decides whether the status bit is
    // set afterwards and which closing message appears.
    const bool fakturaFiskalna = w.TypDok == 1 && w.DotyczyTypDok == 0 && w.PlatnikID == 0 && l
                                 && l->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("FakturaFiskalna"), false);
    // Starting from Error makes the case without a facade fall into the failure branch below.
    devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Error;
    QString blad;
    if (devices::TFiskRestManager *f = fisk()) {
        // Rows of kind 12 carry DokID 0, so they are identified by the transaction number; a
        // missing number is sent as 0.
        if (w.TypDok == 12)
            f->PrintOutReceiptByNrTr(w.NrTransakcji.value_or(0), m_printAdditionalInfo, status, blad, true);
        else if (fakturaFiskalna)
            f->PrintOutInvoiceByNDRID(w.DokID, status, blad, true);
        else
            f->PrintOutReceiptByNDRID(w.DokID, m_printAdditionalInfo, status, blad, true);
    } else {
        blad = QStringLiteral("Brak usługi drukarek fiskalnych.");
    }
    // Stored after success as well, so an empty text replaces the error of an earlier attempt.
    m_ostatniBlad = blad;

    // The header's writes raise on a database error; the window swallows it.
    sales::TdmZapNaglTR zap(m_db, sales::ZapNaglTRUstawienia(), nullptr);
    // Success needs both the finished status and an empty error text; a finished task that still
    // reports a text is treated as failed.
    if (status != devices::TFiskRestTaskStatus::FinishSuccessful || !blad.isEmpty()) {
        // Puts the document among those listed by ZProblemami; its fiscalised flag is not changed
        // here.
        zap.SetFlagFiskError(w.NaglTrID, true);
        const QString tekst =
            FiskDokRTekst(QStringLiteral("smsgBladWydrParagonu"), QStringLiteral("Błąd wydruku paragonu:"))
            + QLatin1Char('\n') + blad;
        logOperacji(w, tekst);
        informacja(parent, QStringLiteral("Uwaga"), tekst, Prompt::Critical);
        return TWynik::Blad;
    }
    zap.SetFlagDokZafiskalizowany(w.NaglTrID, true);
    // The late mark: a document fiscalised afterwards stays among those with problems.
    zap.SetFlagFiskError(w.NaglTrID, true);
    zap.SetDataFisk(w.NaglTrID, m_clock->now());
    // The transaction number serves as the receipt number, so 4711 is stored as "4711". The row
    // passed in is constant and keeps its old NrParagonu, so DrukujKopie accepts the document only
    // after the list is read again.
    zap.ZapiszNrParagonu(0, w.NaglTrID, w.NrTransakcji ? QString::number(*w.NrTransakcji) : QString());
    if (fakturaFiskalna) {
        db::SqlQuery q(m_db);
        // The OR keeps the other bits: a status of 5 becomes 134217733 and a null counts as 0. If
        // the bit is already set, the condition matches no row and nothing is written.
        q.prepare(QStringLiteral("update nagldokrozch set standokumentu = coalesce(standokumentu, 0) | :f "
                                 "where id = :id and coalesce(standokumentu, 0) & :f = 0"));
        q.bind(QStringLiteral(":f"), kFakturaFiskalna).bind(QStringLiteral(":id"), w.DokID);
        q.run();
    }
    logOperacji(w, QString());
    informacja(parent, QStringLiteral("Informacja"),
               fakturaFiskalna ? FiskDokRTekst(QStringLiteral("smsgFakturaWydrukowana"),
                                               QStringLiteral("Faktura fiskalna została wydrukowana"))
                               : FiskDokRTekst(QStringLiteral("smsgParagonWydrukowany"),
                                               QStringLiteral("Paragon został wydrukowany ")),
               Prompt::Information);
    return TWynik::Wydrukowano;
}

// Takes the same path as Fiskalizuj for outside receipts and rows already fiscalised, but adds a
// rights check and sends nothing. Only the flag and the receipt number are written; the
// fiscalisation date and the error flag stay as they were.
bool TdmFiskDokR::OznaczJakoZafisk(const TFiskDokRWiersz &w, PromptParent parent)
{
    // Checked before anything else, so a user without the right sees only the refusal and none of
    // the questions.
    if (!SprawdzUprawnienia(Right::all(97, 0x2))) {
        informacja(parent, QStringLiteral("Błąd"), RightsRefusalText(), Prompt::Critical);
        return false;
    }
    if (!w.NrParZewn.isEmpty()) {
        informacja(parent, QStringLiteral("Informacja"),
                   FiskDokRTekst(QStringLiteral("smsgOdmowaOdznZewn"),
                                 QStringLiteral("Odmowa odznaczenia dokumentu zafiskalizowanego w systemie "
                                                "zewnętrznym.")),
                   Prompt::Information);
        return false;
    }
    if (!juzZafiskalizowany(w, parent))
        return false;
    if (!pytanie(parent, FiskDokRTekst(QStringLiteral("smsgCzyZaznaczyc"),
                                       QStringLiteral("Czy zaznaczyć jako zafiskalizowany ?"))))
        return false;
    if (!pytanie(parent, FiskDokRTekst(QStringLiteral("smsgZaznaczenieNieodwracalne"),
                                       QStringLiteral("Zaznaczenie paragonu jako zafiskalizowany jest operacja "
                                                      "nieodwracajną."))
                             + QLatin1Char('\n')
                             + FiskDokRTekst(QStringLiteral("smsgCzyPewnyZaznaczenia"),
                                             QStringLiteral("Czy jesteś pewnien że chcesz wykonać zaznaczenie? "))))
        return false;
    sales::TdmZapNaglTR zap(m_db, sales::ZapNaglTRUstawienia(), nullptr);
    zap.SetFlagDokZafiskalizowany(w.NaglTrID, true);
    zap.ZapiszNrParagonu(0, w.NaglTrID, w.NrTransakcji ? QString::number(*w.NrTransakcji) : QString());
    return true;
}

// Prints through the template printer and not the fiscal facade, so the header and its flags are
// not touched.
int TdmFiskDokR::DrukujKopie(const TFiskDokRWiersz &w, PromptParent parent)
{
    const QString nr = w.NrParagonu.trimmed();
    // The query replaces a missing receipt number with "0", so both that and an empty text mean no
    // receipt was issued.
    if (nr.isEmpty() || nr == QLatin1String("0")) {
        informacja(parent, QStringLiteral("Ostrzeżenie"),
                   FiskDokRTekst(QStringLiteral("smsgNieWystawiono"), QStringLiteral("Nie wystawiono paragonu !!!")),
                   Prompt::Warning);
        return -1;
    }
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return -1;
    // A local object handed over by address; it has to stay alive until WinPrint returns.
    goods::TParamWydrukuDok param{w.NrTransakcji.value_or(0), 0, 0};
    return tp->WinPrint(kSzablonParagonu, &param, 1, drukarkaTekstowa(), QStringLiteral("Par"));
}

// Equal times are refused as well, even on different dates. The accepted range is one continuous
// span: the 1st at 08:00 to the 3rd at 16:00 includes the nights between, not just those hours of
// each day.
std::optional<TZakresPamieci> ZakresPamieci(const QDate &dOd, const QTime &tOd, const QDate &dDo, const QTime &tDo)
{
    // The times are compared on their own: a night range is refused even across dates.
    if (dDo < dOd || !(tDo > tOd))
        return std::nullopt;
    return TZakresPamieci{QDateTime(dOd, tOd), QDateTime(dDo, tDo)};
}

// The range is passed on as given, so it should come from ZakresPamieci. No state of TdmFiskDokR
// is involved, and OstatniBlad does not change.
QString DrukujZPamieci(devices::TFiskRestManager *fisk, const TZakresPamieci &zakres, int typ)
{
    devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Error;
    QString blad;
    if (fisk)
        fisk->PrintOutFromMemory(zakres.Od, zakres.Do, typ, status, blad, true);
    else
        blad = QStringLiteral("Brak usługi drukarek fiskalnych.");
    // Here the status alone decides, unlike in Fiskalizuj: a text that comes with a finished task
    // is dropped.
    if (status == devices::TFiskRestTaskStatus::FinishSuccessful)
        return QString();
    return QStringLiteral("Błąd wydruku ! ") + blad;
}

} // namespace vask::invoicing
