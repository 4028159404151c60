/*
 * Prints the RW document and its correction: a header and its position rows are read once in Open,
 * then the template engine walks the rows with NextBlockRecord, asks SkipBlock which blocks to
 * leave out and GetField for the texts. Totals grow as each row becomes the current one, so a
 * total field shows the sum of the rows reached so far. The correction's source builds on the
 * plain one and adds values before, of and after the change. SetParams has to name the document
 * before Open, and m_dm marks the source as open. Session and clock are shared by all these
 * prints.
 */
#include "printouts/rw.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/ptdrozch.h"
#include "sales/doctexts.h"


namespace vask::printouts {

namespace {

const QString kWbudowane = QStringLiteral(":/vask/templates/");

// One environment for every print here, made on first use; SetRWSession and SetRWClock write into
// it.
TSrodowiskoWydruku &srodowisko()
{
    static TSrodowiskoWydruku s;
    return s;
}

// The day of printing, taken from the shared clock; the document's own date is the header's column
// data.
QDateTime dzis()
{
    return srodowisko().Teraz();
}

QString liczba(Currency c, const char *m)
{
    return MaskaLiczby(c, m);
}

// The joined tables are optional, so the header comes even when the vehicle, contractor or
// department is missing. Their texts then come as empty strings, which is what SkipBlock and
// Odbiorca test for. The limit on korekta keeps the header to one reason when several are
// recorded.
const char *const kNaglRW =
    "select n.*, 0 as idrw, coalesce(d.uwagi, '') as przyczyna, coalesce(a.nrinw, '') as nrinw, coalesce(k.logo, '') as logo,"
    " coalesce(a.rodzkoszt, '') as rodzkoszt, coalesce(b.nazwa, '') as dzialnazwa, coalesce(b.nr, '') as dzialnr,"
    " coalesce(o.nazwaskr || ' ', '') || coalesce(o.symbol || ' ', '') || coalesce(o.kod || ' ', '') as oddzialmagazynnazwa,"
    " coalesce((select c.dict_name from doc_out_corr_dict c where c.doc_id = n.id order by c.id limit 1), '') as korekta"
    " from nagldokrozch n"
    " left join dodnagrozch d on d.id = n.id"
    " left join auto a on a.id = n.idauto"
    " left join kontrahent k on k.id = n.kontrahid"
    " left join bodzial b on b.id = n.kontoid"
    " left join oddzialmagazyn o on o.id = n.oddzialmagazynid"
    " where n.id = :pID";

// The correction's header with the RW it corrects.
const char *const kNaglRWK =
    "select n.*, coalesce(d.uwagi, '') as przyczyna, coalesce(a.nrinw, '') as nrinw, coalesce(k.logo, '') as logo,"
    " coalesce(a.rodzkoszt, '') as rodzkoszt, coalesce(b.nazwa, '') as dzialnazwa, coalesce(b.nr, '') as dzialnr,"
    " r.data as datarw, coalesce(r.nrdok, '') as nrdokrw, coalesce(r.id, 0) as idrw"
    " from nagldokrozch n"
    " left join dodnagrozch d on d.id = n.id"
    " left join auto a on a.id = n.idauto"
    " left join kontrahent k on k.id = n.kontrahid"
    " left join bodzial b on b.id = n.kontoid"
    " left join nagldokrozch r on r.id = n.dotyczydokid and r.typdok = 4"
    " where n.id = :pID";

// The link's quantity, or the position's when it has no batch; fuel is
// stored in hundredths of a litre and printed in litres, so every unit
// purchase value is one of the printed sale unit.
const char *const kPozRW =
    "select x.*, round(x.iloscsprz * x.cenasprzbrutto, 2) as wartsprzbrutto,"
    " case when x.pdpid is null then 0 else x.iloscsprz * x.pdpilosc / nullif(x.pdpiloscsprz, 0) end as ilosczak,"
    " coalesce(round(x.iloscpartii * case"
    "  when coalesce(x.iloscpoksprz, 0) <> 0 then x.zakupnetto / (x.iloscpoksprz / x.f)"
    "  when x.kzakupnetto is not null then x.kzakupnetto / nullif(x.kiloscprzedk / x.f, 0) * x.pdpilosc / nullif(x.pdpiloscsprz, 0)"
    "  else x.cenazaknetto * x.pdpilosc / nullif(x.pdpiloscsprz, 0) end, 4), 0) as wartzaknetto"
    " from (select p.lp, p.poztownazwa, coalesce(t.indtow, '') as indtow, coalesce(p.vatwartproc, 0) / 100.0 as vatproc,"
    "  coalesce(p.vatsymbol, 0) as vatsymbol, coalesce(mz.nazwaskr, '') as jedzak, coalesce(ms.nazwaskr, '') as jedsprz,"
    "  coalesce(m.ilosc, p.ilosc) / f.f as iloscsprz, coalesce(m.ilosc, 0) / f.f as iloscpartii, f.f,"
    "  coalesce(p.cenajed, 0) / 100.0 as cenasprzbrutto, coalesce(pdp.cenajed, 0) / 100.0 as cenazaknetto,"
    "  pdp.id as pdpid, pdp.ilosc as pdpilosc, pdp.iloscsprz as pdpiloscsprz, pdp.zakupnetto, pdp.iloscpoksprz,"
    "  pk.zakupnetto as kzakupnetto, pk.iloscprzedk as kiloscprzedk,"
    "  p.id as pozdokrozchid, coalesce(l.halanr, '') as halanr, p.id, m.id as linkid, p.ilosc as pozilosc,"
    "  (select k.ilosc from pozdokrozch k where k.nagldokrozchid = :kID and k.dodid = p.id order by k.id limit 1)"
    "   as korilosc"
    "  from pozdokrozch p"
    "  left join poztow t on t.id = p.poztowid"
    "  cross join lateral (select case when t.typpoztow = 1 then 100.0 else 1.0 end as f) f"
    "  left join miary ms on ms.id = p.jedsprzedid"
    "  left join poztrsprz l on l.id = p.poztransakcid"
    "  left join poztrpozmag m on m.poztrid = l.id"
    "  left join pozmag pm on pm.id = m.pozmagid"
    "  left join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    "  left join miary mz on mz.id = pdp.jedzakupuid"
    "  left join lateral (select k.zakupnetto, k.iloscprzedk from pozkorprzych k"
    "   where k.pozdokrozchid = p.id and k.pozdokprzychid = pdp.id order by k.id limit 1) pk on true"
    "  where p.nagldokrozchid = :pID) x"
    " order by x.lp, x.id, x.linkid";

// The source of a template over its layout and field list, built in unless
// the template folder holds its own.
template <class TZrodlo>
quint16 wzorzec(quint16 id, const TPrintTempContext &c, const QString &obraz, const QString &pola, TPrintSource *&s,
                TTextFileLines *&image, TTemplateTokens *&tokens)
{
    // The source comes first because the field list is built over it; layout and field list have
    // to be a matching pair.
    s = new TZrodlo(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(obraz, kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(pola, kWbudowane));
    return 0;
}

quint16 RWKorTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    return wzorzec<TPrintSourceRWKor>(id, c, QStringLiteral("RWKor.IMA"), QStringLiteral("RWKor.TOK"), s, image, tokens);
}

quint16 RWTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
               TTemplateTokens *&tokens)
{
    // The file names depend on the paper width at the time of the print, so they are worked out on
    // each call.
    return wzorzec<TPrintSourceRW>(id, c, PlikWzorcaRWNaFiskalnej(".ima"), PlikWzorcaRWNaFiskalnej(".tok"), s, image,
                                   tokens);
}

quint16 RWBiuroTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    // The same source as on the fiscal printer, laid out by another pair of files.
    return wzorzec<TPrintSourceRW>(id, c, QStringLiteral("RW.IMA"), QStringLiteral("RW.TOK"), s, image, tokens);
}

} // namespace

TdmRW::TZbior TdmRW::otworz(const QString &sql, qint32 id, std::optional<qint32> korekta) const
{
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":pID"), id);
    // The header queries have no :kID, so it is bound just for the positions.
    if (korekta)
        q.bind(QStringLiteral(":kID"), *korekta);
    q.run();
    return TZbior{TZbiorWierszy::Z(q)};
}

TdmRW::TZbior TdmRW::NaglRW(qint32 id) const
{
    return otworz(QString::fromLatin1(kNaglRW), id);
}

TdmRW::TZbior TdmRW::NaglRWK(qint32 id) const
{
    return otworz(QString::fromLatin1(kNaglRWK), id);
}

// A position issued from two batches gives two rows, each with its link's quantity; one without a
// batch gives a single row with zero purchase values. For fuel a stored 4550 becomes 45.5. When
// neither the purchase line's own cost nor a correction's applies, the value comes from the price:
// 5 purchase units equal to 60 sale units at 30.00 make 2.50 per sale unit, so 12 issued cost
// 30.00. The nullif calls turn a division by zero into null. korilosc stays null for a position
// the correction korektaID does not touch.
TdmRW::TZbior TdmRW::PozRW(qint32 id, qint32 korektaID) const
{
    return otworz(QString::fromLatin1(kPozRW), id, korektaID);
}

// Finds the loyalty card through the transaction of one position. When the position has no
// transaction it answers false and leaves karta and punkty as they were.
bool TdmRW::NaglTR(qint32 pozDokRozchID, QString &karta, Currency &punkty) const
{
    db::SqlQuery q(m_db, QStringLiteral("select distinct t.loyaltycardnr, t.vxlpunkty from pozdokrozch p"
                                        " join nagltr t on t.nagltrid = p.nagltrid where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozDokRozchID);
    q.run();
    if (!q.next())
        return false;
    karta = q.text(QStringLiteral("loyaltycardnr"));
    punkty = q.currency(QStringLiteral("vxlpunkty"));
    return true;
}

TPrintSourceRW::TPrintSourceRW(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrintSourceRW::~TPrintSourceRW() = default;

bool TPrintSourceRW::SetParams(void *record)
{
    if (!record)
        return false;
    // The record comes untyped and has to be a TPTDRozchParams; it is copied, so later changes by
    // the caller have no effect here.
    m_params = *static_cast<const sales::TPTDRozchParams *>(record);
    // Without a document ID there is nothing to print and the parameters are refused.
    return m_params.DokID != 0;
}

void TPrintSourceRW::Open()
{
    const QSqlDatabase db = srodowisko().Baza();
    m_dm = std::make_unique<TdmRW>(db);
    // Cleared before otworzDane, which already adds the first row to the totals.
    m_sumaIlosc = m_sumaSprzBrutto = m_sumaZakNetto = Currency();
    otworzDane(*m_dm);
}

void TPrintSourceRW::ustawDane(TdmRW::TZbior nagl, TdmRW::TZbior poz)
{
    m_nagl = std::move(nagl);
    m_poz = std::move(poz);
    // The first row is current right after loading and NextBlockRecord moves on from it, so it has
    // to be added here or the totals would miss it. Both sets are stored before that, because
    // dodajPozycje reads the current row from m_poz.
    if (!m_poz.Wiersze.empty())
        dodajPozycje();
}

void TPrintSourceRW::otworzDane(TdmRW &dm)
{
    ustawDane(dm.NaglRW(m_params.DokID), dm.PozRW(m_params.DokID));
    // The card is looked up by the first position alone and stands for the whole document; with no
    // rows there is no position to ask by.
    if (!m_poz.Wiersze.empty())
        dm.NaglTR(qint32(db::integerValue(m_poz.Pole("pozdokrozchid"))), m_karta, m_punkty);
}

void TPrintSourceRW::Close()
{
    // Dropping m_dm closes the source: GetField then gives empty texts and SkipBlock leaves out
    // every block.
    m_dm.reset();
}

// Runs once for each row as it becomes current; a second call on the same row would count it
// twice.
void TPrintSourceRW::dodajPozycje()
{
    m_sumaIlosc += db::currencyValue(m_poz.Pole("iloscsprz"));
    m_sumaSprzBrutto += db::currencyValue(m_poz.Pole("wartsprzbrutto"));
    m_sumaZakNetto += db::currencyValue(m_poz.Pole("wartzaknetto"));
    // A new row starts with no leftover name and may print its continuation again.
    m_resztaNazwy.clear();
    m_kontynuacjaWydrukowana = false;
}

bool TPrintSourceRW::NextBlockRecord(const TBlockToken &token)
{
    // Answers true when a block has no further record. Blocks other than 1 do not repeat, so they
    // end after one pass.
    if (!IsBlock(token, 1))
        return true;
    if (!m_poz.Dalej())
        return true;
    // Reached just when Dalej has moved to a new row, so the end of the list adds nothing to the
    // totals.
    dodajPozycje();
    return false;
}

bool TPrintSourceRW::SkipBlock(const TBlockToken &token)
{
    if (!m_dm)
        return true;
    const auto nagl = [this](const char *kol) { return m_nagl.Pole(kol).toString(); };
    switch (token.Number()) {
    case 1: return m_poz.Wiersze.empty();   // no empty position row
    case 11:
        // The continuation prints at most once per row, and just when field 90 has cut the name.
        // Block 1 therefore has to be printed before this block is asked for, and asking has a
        // side effect: it marks the continuation as printed.
        if (m_kontynuacjaWydrukowana || m_resztaNazwy.isEmpty())
            return true;
        m_kontynuacjaWydrukowana = true;
        return false;
    case 400: return db::integerValue(m_nagl.Pole("licznikkm")) == 0;
    case 405: return nagl("oddzialmagazynnazwa").trimmed().isEmpty();
    // A lone dash counts as no reason given.
    case 500: return nagl("przyczyna").isEmpty() || nagl("przyczyna") == QLatin1String("-");
    case 550: return nagl("korekta").trimmed().isEmpty();
    // Printed when the lowest bit of standokumentu is set: 5 prints the block, 4 leaves it out.
    case 555: return !(db::integerValue(m_nagl.Pole("standokumentu")) & 1);
    case 560: return nagl("mpk").isEmpty() || nagl("przyczyna") == QLatin1String(".");
    case 600: return !(db::integerValue(m_nagl.Pole("standokumentu")) & 4096);
    case 666: {
        TRegAccess *g = GlobalRegAccess();
        const bool duplikaty = g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), false);
        // Needs both the setting and a print asked for as a duplicate; without access to the
        // settings the block is left out.
        return !duplikaty || m_params.Duplikat != 1;
    }
    // Blocks without a condition of their own are printed.
    default: return false;
    }
}

// Joins the recipient's data into one text, leaving out the parts that are empty. nipZawsze prints
// the NIP label even when the number is missing.
QString TPrintSourceRW::Odbiorca(bool nipZawsze) const
{
    const auto nagl = [this](const char *kol) { return m_nagl.Pole(kol).toString(); };
    QString s;
    TRegAccess *g = GlobalRegAccess();
    if (g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujLogo"), false) && !nagl("logo").isEmpty())
        s += QStringLiteral(" Logo ") + nagl("logo") + QLatin1Char('@');
    // The post office carries its own comma and space, so leaving it out leaves no stray
    // punctuation before the town.
    const QString poczta = nagl("poczta").trimmed().isEmpty() ? QString()
                                                             : QStringLiteral(" Poczta ") + nagl("poczta") + QStringLiteral(", ");
    s += nagl("kontrahnazwa") + QStringLiteral("@ul. ") + nagl("ulicanumer") + QStringLiteral(", ") + nagl("kodpoczt")
         + QLatin1Char(' ') + poczta + nagl("miejscowosc") + QLatin1Char('@');
    const QString nip = nagl("nip").trimmed();
    // A stored 0 means no number, here and for REGON below.
    if (nipZawsze || (!nip.isEmpty() && nip != QLatin1String("0")))
        s += QStringLiteral("NIP ") + nagl("nip");
    const QString regon = nagl("regon").trimmed();
    if (!regon.isEmpty() && regon != QLatin1String("0"))
        s += QStringLiteral(" REGON ") + nagl("regon");
    // The label also prints with an empty number when a vehicle is linked but no driver is.
    if (!nagl("numerrej").isEmpty()
        || (db::integerValue(m_nagl.Pole("idauto")) > 0 && db::integerValue(m_nagl.Pole("idkierowca")) == 0))
        s += QStringLiteral(" , Nr rej ") + nagl("numerrej").trimmed();
    if (!nagl("nrinw").isEmpty())
        s += QStringLiteral(" , Nr inw ") + nagl("nrinw").trimmed();
    // The fixed texts alone: nothing of the recipient.
    const QString bez = QStringLiteral("@ul. ,  @");
    // With name, street, postal code and town all empty, the joined text is exactly this one: the
    // comma's space followed by the space that stands before the town.
    if (s.trimmed().isEmpty() || s == bez)
        return QStringLiteral("----------");
    return s;
}

void TPrintSourceRW::GetField(TFieldToken &token)
{
    // A closed source has no rows to read, so it answers an empty text instead of looking at the
    // sets.
    token.SetString(m_dm ? tekstPola(token) : QString());
}

QString TPrintSourceRW::tekstPola(TFieldToken &token)
{
    const auto nagl = [this](const char *kol) { return m_nagl.Pole(kol); };
    const auto poz = [this](const char *kol) { return m_poz.Pole(kol); };
    const auto wal = [&](const char *kol) { return db::currencyValue(poz(kol)); };
    switch (token.Number()) {
    // The letter of a rate depends on the day, so the document's date is used and not today's.
    case 1: return VatRateLetter(quint16(poz("vatsymbol").toInt()), nagl("data").toDateTime());
    case 10: return contractors::DaneAjenta(nagl("kontrahid").toInt());
    case 13: return contractors::MiastoWystawienia();
    case 14: return dzis().toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return Odbiorca();
    case 30: {
        const int typ = nagl("typdok").toInt();
        // Type 18 with the transaction IW is printed as a transfer between warehouses; other
        // documents take their title from the type and today's date.
        if (typ == 18 && nagl("typtransakcji").toString() == QLatin1String("IW"))
            return QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM- NR ") + nagl("nrdok").toString();
        return sales::TytulDokumentu(quint16(typ), dzis()) + QStringLiteral(" NR ") + nagl("nrdok").toString();
    }
    case 35: return sales::NazwaTypuTransakcji(nagl("typtransakcji").toString(), nagl("kodkoszt").toString());
    case 40:
    case 1110: return nagl("mpk").toString();
    case 41: return nagl("rodzkoszt").toString();
    case 42: return nagl("kodkoszt").toString();
    case 43: return nagl("dzialnazwa").toString();
    case 44: return nagl("dzialnr").toString();
    case 50: return QString::number(db::integerValue(nagl("licznikkm")));
    case 55: return nagl("przyczyna").toString();
    case 60: return nagl("data").toDateTime().toString(QStringLiteral("yyyy.MM.dd"));
    case 65: return nagl("korekta").toString();
    case 85: return poz("lp").toString();
    case 90: {
        const QString nazwa = poz("poztownazwa").toString();
        // With a width of 20, a name of 32 characters prints its first 20 here and leaves 12 for
        // field 91. A width of 0 or less means no limit, and the name prints whole.
        const int w = token.Width();
        // What does not fit goes to the continuation, not to the engine's wrap.
        if (w <= 0 || nazwa.size() <= w) {
            // Clearing the rest keeps block 11 from printing for a name that fits.
            m_resztaNazwy.clear();
            return nazwa;
        }
        m_resztaNazwy = nazwa.mid(w);
        return nazwa.left(w);
    }
    case 91: return m_resztaNazwy;   // wrapped by the engine, printed once
    case 95: {
        // With a hall number the text is the index followed by the number in brackets; the
        // trimming removes the leading space when there is no index.
        const QString hala = poz("halanr").toString();
        return (poz("indtow").toString() + (hala.isEmpty() ? QString() : QStringLiteral(" (") + hala + QLatin1Char(')')))
            .trimmed();
    }
    case 100: return liczba(wal("vatproc"), "0");
    case 250: return liczba(wal("iloscsprz"), "0.00##");
    // The sum of the rows reached so far, so it is the document's total once the last row has
    // become current, as are fields 285 and 385.
    case 255: return liczba(m_sumaIlosc, "0.00##");
    case 260: return poz("jedsprz").toString();
    case 270: return liczba(wal("cenasprzbrutto"), "0.00");
    case 280: return liczba(wal("wartsprzbrutto"), "0.00");
    case 285: return liczba(m_sumaSprzBrutto, "0.00");
    case 350: return liczba(wal("ilosczak"), "0.00##");
    case 360: return poz("jedzak").toString();
    case 370: return liczba(wal("cenazaknetto"), "0.00");
    case 380: return liczba(wal("wartzaknetto"), "0.0000");
    case 385: return liczba(m_sumaZakNetto, "0.0000");
    case 400: return sales::NazwaUzytkownika(nagl("uzytkownikid").toInt());
    case 405: return nagl("oddzialmagazynnazwa").toString();
    case 410: return nagl("odbiorcadok").toString();
    case 500: return m_karta;
    case 501: return liczba(m_punkty, "0");
    // An unknown field prints one space.
    default: return QStringLiteral(" ");
    }
}

void TPrintSourceRWKor::otworzDane(TdmRW &dm)
{
    // These totals belong to the correction alone and have to be cleared before ustawDane adds the
    // first row.
    m_sumaSprz = m_sumaZak = TTrojka();
    TdmRW::TZbior nagl = dm.NaglRWK(Params().DokID);
    // The rows printed are those of the corrected RW, not of the correction, whose lines come in
    // through korilosc. A missing header, or one that refers to no RW, gives 0.
    const qint32 rw = nagl.Wiersze.empty() ? 0 : qint32(db::integerValue(nagl.Pole("idrw")));
    ustawDane(std::move(nagl), dm.PozRW(rw, Params().DokID));
}

// Works out the current row before the correction, the change and the result. Nothing is kept, so
// each field that needs it calculates it again from the same row.
TPrintSourceRWKor::TWierszKorekty TPrintSourceRWKor::wiersz() const
{
    const TdmRW::TZbior &p = pozycja();
    const auto wal = [&](const char *kol) { return db::currencyValue(p.Pole(kol)); };
    // The correcting line holds the position's quantity after it; each
    // batch row changes in the same proportion.
    const QVariant korIlosc = p.Pole("korilosc");
    const Currency pozIlosc = wal("pozilosc");
    // No correcting line means no change, and the row keeps its values. Both quantities are in the
    // stored unit, so for fuel the ratio taken below is still right.
    const Currency zmiana = korIlosc.isNull() ? Currency() : db::currencyValue(korIlosc) - pozIlosc;
    // Position of 10 corrected to 8: the change is -2. Its batch rows of 6 and 4 get 6 * -2 / 10 =
    // -1.2 and -0.8, and end at 4.8 and 3.2, together 8.
    const auto czesc = [&](Currency przed, int miejsca) {
        // A position of zero quantity has no proportion to share out, and the test keeps the
        // division from failing.
        return pozIlosc == Currency() ? Currency() : RoundCurrDec(miejsca, przed.mulDiv(zmiana, pozIlosc));
    };
    TWierszKorekty w;
    w.Ilosc.Przed = wal("iloscsprz");
    w.Ilosc.Korekta = czesc(w.Ilosc.Przed, 4);
    w.WartSprz.Przed = wal("wartsprzbrutto");
    // Taken from the rounded change of quantity and the unit price, not by proportion: -1.2 at
    // 5.00 gives -6.00.
    w.WartSprz.Korekta = RoundCurrDec(2, w.Ilosc.Korekta.mulDiv(wal("cenasprzbrutto"), Currency::fromInt(1)));
    w.IloscZak.Przed = wal("ilosczak");
    w.IloscZak.Korekta = czesc(w.IloscZak.Przed, 4);
    w.WartZak.Przed = wal("wartzaknetto");
    w.WartZak.Korekta = czesc(w.WartZak.Przed, 4);
    // The result is the sum of the two rounded values, so the three printed columns agree with
    // each other.
    for (TTrojka *t : {&w.Ilosc, &w.WartSprz, &w.IloscZak, &w.WartZak})
        t->Po = t->Przed + t->Korekta;
    return w;
}

void TPrintSourceRWKor::dodajPozycje()
{
    // The plain source's step also clears the cut name, which fields 90 and 91 rely on here too.
    TPrintSourceRW::dodajPozycje();
    const TWierszKorekty w = wiersz();
    // Adding the rounded row values keeps the totals equal to the sum of the printed rows.
    for (auto [suma, wartosc] : {std::pair{&m_sumaSprz, w.WartSprz}, std::pair{&m_sumaZak, w.WartZak}}) {
        suma->Przed += wartosc.Przed;
        suma->Korekta += wartosc.Korekta;
        suma->Po += wartosc.Po;
    }
}

bool TPrintSourceRWKor::SkipBlock(const TBlockToken &token)
{
    if (!otwarte())
        return true;
    const qint64 stan = db::integerValue(naglowek().Pole("standokumentu"));
    switch (token.Number()) {
    // Unlike the plain RW, a reason of a single dash is printed here.
    case 500: return naglowek().Pole("przyczyna").toString().isEmpty();
    // Both bits have to be set: 36 prints the block, 4 or 32 alone leaves it out.
    case 600: return (stan & (4 | 32)) != (4 | 32);
    case 1:
    case 11:
    case 400:
    case 555:
    // These blocks follow the plain RW's conditions, including the once per row continuation;
    // block numbers not listed here are printed.
    case 666: return TPrintSourceRW::SkipBlock(token);
    default: return false;
    }
}

void TPrintSourceRWKor::GetField(TFieldToken &token)
{
    if (!otwarte()) {
        token.SetString(QString());
        return;
    }
    const auto nagl = [this](const char *kol) { return naglowek().Pole(kol); };
    const auto poz = [this](const char *kol) { return pozycja().Pole(kol); };
    // The number's distance from the first of its group picks the column: 0 before, 1 the change,
    // 2 after. Field 251 gives 1 and prints the change of quantity.
    const auto trojka = [&](const TTrojka &t, int n, const char *maska) {
        return liczba(n == 0 ? t.Przed : n == 1 ? t.Korekta : t.Po, maska);
    };
    const int n = token.Number();
    QString s;
    switch (n) {
    // The VAT letter is answered under 2 as well as under 1, which goes to tekstPola.
    case 2: s = VatRateLetter(quint16(poz("vatsymbol").toInt()), nagl("data").toDateTime()); break;
    case 13: s = contractors::MiastoWystawienia() + QStringLiteral(": ") + dzis().toString(QStringLiteral("dd.MM.yyyy")); break;
    case 20: s = Odbiorca(true); break;
    case 30: s = sales::TytulDokumentu(quint16(nagl("typdok").toInt()), dzis()) + QStringLiteral(" NR ") + nagl("nrdok").toString(); break;
    case 70:
        s = QStringLiteral("Dotyczy dokumentu RW ") + nagl("nrdokrw").toString() + QStringLiteral(" z dnia ")
            + nagl("datarw").toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case 95: s = poz("indtow").toString(); break;
    case 102: s = liczba(db::currencyValue(poz("vatproc")), "0"); break;
    case 250: case 251: case 252: s = trojka(wiersz().Ilosc, n - 250, "0.00"); break;
    case 261: case 262: s = poz("jedsprz").toString(); break;
    // A correction changes quantities and leaves the unit price, so the price before and after is
    // the same and field 271 prints zero. The purchase price in 370 to 372 works the same way.
    case 270: case 272: s = liczba(db::currencyValue(poz("cenasprzbrutto")), "0.00"); break;
    case 271: s = liczba(Currency(), "0.00"); break;
    case 280: case 281: case 282: s = trojka(wiersz().WartSprz, n - 280, "0.00"); break;
    case 350: case 351: case 352: s = trojka(wiersz().IloscZak, n - 350, "0.00"); break;
    case 361: case 362: s = poz("jedzak").toString(); break;
    case 370: case 372: s = liczba(db::currencyValue(poz("cenazaknetto")), "0.00"); break;
    case 371: s = liczba(Currency(), "0.00"); break;
    case 380: case 381: case 382: s = trojka(wiersz().WartZak, n - 380, "0.0000"); break;
    // Totals are printed with four decimals, the sale values too, though the rows show those with
    // two.
    case 480: case 481: case 482: s = trojka(m_sumaSprz, n - 480, "0.0000"); break;
    case 580: case 581: case 582: s = trojka(m_sumaZak, n - 580, "0.0000"); break;
    case 1: case 10: case 35: case 40: case 41: case 42: case 43: case 44: case 50: case 55: case 60: case 85:
    // Fields that mean the same on both documents. A number that is in neither list prints a
    // space, even if the plain RW knows it.
    case 90: case 91: case 100: case 260: case 360: case 400: case 410: case 1110: s = tekstPola(token); break;
    default: s = QStringLiteral(" ");
    }
    token.SetString(s);
}

// Each paper width has its own files: a width of 40 gives RWNaFiskalnej40 with the extension, a
// width of 0 the name without a number.
QString PlikWzorcaRWNaFiskalnej(const char *rozszerzenie)
{
    const int w = SzerokoscPapieruNaFiskalnej();
    return QStringLiteral("RWNaFiskalnej") + (w != 0 ? QString::number(w) : QString()) + QString::fromLatin1(rozszerzenie);
}

void DodajWzorceRW(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukRWNaFiskalnej, RWTemp);
}

void RejestrujWzorzecRW()
{
    // The two office documents are registered as print templates on their own, apart from the
    // factory's table that holds the fiscal printer's one.
    RegisterPrintTemp(WydrukRW, RWBiuroTemp);
    RegisterPrintTemp(WydrukRWKor, RWKorTemp);
}

void SetRWSession(const QSqlDatabase &db)
{
    // Open reads the session, so a print already open keeps the one it started with.
    srodowisko().Sesja = db;
}

void SetRWClock(const Clock *clock)
{
    // The pointer alone is kept, so the clock has to live as long as prints may ask for the day.
    srodowisko().Zegar = clock;
}

} // namespace vask::printouts
