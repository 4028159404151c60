/*
 * Supplies the values for two printouts: a receipt looked up by its transaction number, and the
 * confirmation of a cancellation read from a sales document. In both, SetParams loads the header,
 * GetField answers one numbered field at a time, and NextBlockRecord moves through a repeated
 * block. The totals grow while the position block is walked, so a total placed before or inside
 * that block shows the sum so far. The receipt holds its positions in a list and groups them for
 * the VAT summary; the confirmation moves the cursor of a TdmPTDR. The template functions at the
 * end pair each source with its image and token files.
 */
#include "printouts/parag.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/records/odauwagi.h"
#include "db/sql/sqlquery.h"
#include "goods/card/dmedpoztow.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/notakor.h"
#include "printouts/ptdrozch.h"
#include "printouts/ptdrozchdm.h"
#include "sales/dmefaksprz.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <QLoggingCategory>

namespace vask::printouts {

using db::SqlQuery;

namespace {

Q_LOGGING_CATEGORY(lcParag, "vask.printouts.parag")

QString kwotaParag(qint64 grosze)
{
    // Amounts in the receipt are whole grosze: 1250 becomes 12.50. A value already in złoty would
    // print a hundred times too small.
    return numtext::formatCurrency(Currency::fromHundredths(grosze), QStringLiteral(",0.00"));
}

bool jestParag(const QString &s)
{
    // A lone "0" counts as not filled in, so the customer text never shows "NIP 0".
    return !s.isEmpty() && s != QLatin1String("0");
}

QString dataParag(const QString &wzor, const QDateTime &d)
{
    // An invalid date gives an empty text and never reaches the conversion.
    QString t;
    if (d.isValid())
        db::DataNaTekst(wzor, db::DateTimeToData(d), t);
    return t;
}

} // namespace

// ---- the receipt

TPrintSourceParag::TPrintSourceParag(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

bool TPrintSourceParag::SetParams(void *record)
{
    // The pointer is untyped, so the cast below holds only if the caller passes
    // goods::TParamWydrukuDok; another record would be misread without any error.
    if (!record)
        return false;
    const auto &p = *static_cast<const goods::TParamWydrukuDok *>(record);
    m_nrTr = p.ID;
    // Any non-zero flag becomes 1, so the choice of tables and the seller text of field 10 rest on
    // the same two cases.
    m_wlasciciel = qint16(p.Param1 != 0 ? 1 : 0);
    m_duplikat = p.Param2 != 0;
    m_db = SesjaPTDRozch();
    const sales::TSalesTables &t = sales::SalesTables(m_wlasciciel);
    // The header is reached through a document position, so a transaction without positions counts
    // as not found. Several positions give several rows, and the one with the lowest lp, then id,
    // is used. The left join keeps a receipt whose customer has no row in kontrahent; its name and
    // address columns are then null.
    SqlQuery q(m_db, QStringLiteral("select ptr.data, p.nagltrid, ptr.typtransakcji, n.nrrej, n.odbiorca, k.nazwa, "
                                    "k.nip, k.miejscowosc, k.kodpoczt, k.ulicanumer, k.poczta, k.regon, n.kontrahid, "
                                    "ptr.uzytkownikid from %1 ptr join %2 p on p.poztransakcid = ptr.id "
                                    "join %3 n on n.nagltrid = p.nagltrid left join kontrahent k on k.id = n.kontrahid "
                                    "where ptr.numer = :nr order by p.lp, p.id limit 1")
                         .arg(t.PozTrSprz, t.PozDokRozch, t.NaglTr));
    q.bind(QStringLiteral(":nr"), m_nrTr);
    q.run();
    if (!q.next()) {
        qCWarning(lcParag) << "receipt of transaction" << m_nrTr << "owner" << m_wlasciciel << "not found";
        return false;
    }
    const auto s = [&q](const char *c) { return q.text(QString::fromLatin1(c)); };
    m_nagl.Data = q.value(QStringLiteral("data")).toDateTime();
    m_nagl.NaglTrID = qint32(q.integer(QStringLiteral("nagltrid")));
    m_nagl.TypTransakcji = s("typtransakcji");
    m_nagl.NrRej = s("nrrej");
    m_nagl.Odbiorca = s("odbiorca");
    m_nagl.Nazwa = s("nazwa");
    m_nagl.NIP = s("nip");
    m_nagl.Miejscowosc = s("miejscowosc");
    m_nagl.KodPoczt = s("kodpoczt");
    m_nagl.UlicaNumer = s("ulicanumer");
    m_nagl.Poczta = s("poczta");
    m_nagl.Regon = s("regon");
    m_nagl.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    m_nagl.UzytkownikID = qint32(q.integer(QStringLiteral("uzytkownikid")));

    sales::TdmeFakSprz formy(m_db);
    // Needs the NaglTrID read above. The payment texts are copied into members because formy ends
    // with this method, while field 80 is asked for later.
    formy.OpenformPlat_Paragon(m_nagl.NaglTrID);
    PTDRozch_TekstyFormPl(formy.FormyPlatOtwarte(), m_formyPl, m_formyPlKwoty);
    return true;
}

void TPrintSourceParag::Close()
{
    // The two indexes are not reset; wartosc checks them against the list sizes and falls back to
    // an empty position.
    m_pozycje.clear();
    m_stawki.clear();
}

void TPrintSourceParag::GetField(TFieldToken &token)
{
    token.SetString(wartosc(token.Number()));
}

QString TPrintSourceParag::klient() const
{
    QString s = m_nagl.Nazwa + QLatin1Char('@')
                + PTDRozch_Adres(m_nagl.UlicaNumer, m_nagl.Miejscowosc, m_nagl.KodPoczt, m_nagl.Poczta);
    // The NIP is trimmed before the test, so one made of blanks is left out as well. With NIP 123
    // and REGON 45 the text ends in "NIP 123 REGON 45".
    if (jestParag(m_nagl.NIP.trimmed()))
        s += QStringLiteral("NIP ") + m_nagl.NIP.trimmed();
    if (jestParag(m_nagl.Regon))
        s += QStringLiteral(" REGON ") + m_nagl.Regon;
    if (!m_nagl.NrRej.isEmpty())
        s += QStringLiteral(" , Nr rej ") + m_nagl.NrRej;
    return s;
}

QString TPrintSourceParag::wartosc(int n) const
{
    static const TPozycja brak;
    // Before a block is loaded, or when it is empty, brak stands in, so a field can be read at any
    // time: its texts are empty and its amounts zero.
    const TPozycja &p = m_pozycja < m_pozycje.size() ? m_pozycje.at(m_pozycja) : brak;
    const TPozycja &r = m_stawka < m_stawki.size() ? m_stawki.at(m_stawka) : brak;
    // Fields 1 and 85 to 180 describe the current position, 2 and 190 to 220 the current VAT
    // group. The others use the header, the settings or the running totals.
    switch (n) {
    case 1: return VatRateLetter(quint16(p.VatSymbol), m_nagl.Data);
    case 2: return VatRateLetter(quint16(r.VatSymbol), m_nagl.Data);
    case 10: return m_wlasciciel ? contractors::DaneCPN() : contractors::DaneAjenta(m_nagl.KontrahID);
    case 13: return contractors::MiastoWystawienia();
    case 14: return CzasPTDRozch().toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return klient();
    case 30: return QStringLiteral("PARAGON NR ") + QString::number(m_nrTr);
    case 35: return sales::NazwaTypuTransakcji(m_nagl.TypTransakcji, QString());
    case 60: return m_nagl.Data.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case 80: return m_formyPlKwoty.isEmpty() ? m_formyPl : m_formyPlKwoty;
    case 85: return QString::number(p.Lp);
    case 90: return p.PozTowNazwa;
    case 95: return p.IndTow;
    case 100: return PTDRozch_Ilosc(p.Ilosc);
    case 110: return kwotaParag(p.CenaJed);
    case 120: return kwotaParag(p.Kwota);
    case 130: return kwotaParag(p.VatWartProc / 100 * 100);
    case 140: return kwotaParag(p.WartVAT);
    // Net is the difference and not a second calculation, so net and VAT add up to the gross
    // exactly: 1230 with VAT of 230 gives 1000.
    case 150: return kwotaParag(p.Kwota - p.WartVAT);
    case 160: return p.NazwaSkr;
    case 170: return p.SWW;
    case 180:
        // Without a discount the field stays empty instead of showing 0.00. RabatWart is in
        // hundredths for both kinds: 500 prints as 5.00 with " %" when TypRab is 1, otherwise with
        // " zł/jm".
        if (p.RabatWart <= 0)
            return QString();
        return kwotaParag(p.RabatWart) + (p.TypRab == 1 ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
    case 190: return kwotaParag(r.Kwota);
    case 200: return kwotaParag(r.VatWartProc);
    case 210: return kwotaParag(r.WartVAT);
    case 220: return kwotaParag(r.Kwota - r.WartVAT);
    case 360:
    case 420: return kwotaParag(m_brutto);
    case 370: return kwotaParag(m_vat);
    case 380: return kwotaParag(m_brutto - m_vat);
    case 390: return sales::KwotaSlownie(m_brutto, QStringLiteral("PLN"));
    case 400: return sales::NazwaUzytkownika(m_nagl.UzytkownikID);
    case 410: return m_nagl.Odbiorca;
    case 1110: return QString();
    // A number not handled here prints one blank, unlike 1110, which prints nothing.
    default: return QStringLiteral(" ");
    }
}

// True leaves the block out. The data of blocks 1 and 2 is also prepared here, and block 2 is
// built from the positions block 1 loaded, so block 1 has to be asked about first.
bool TPrintSourceParag::SkipBlock(const TBlockToken &token)
{
    switch (token.Number()) {
    case 1: {
        const sales::TSalesTables &t = sales::SalesTables(m_wlasciciel);
        // The joins to goods and units are inner, so a position lacking either row is missing from
        // the print and from the totals.
        SqlQuery q(m_db, QStringLiteral("select pdr.lp, pdr.poztownazwa, pt.sww, pt.indtow, jm.nazwaskr, pdr.vatsymbol, "
                                        "pdr.vatwartproc, pdr.rabatproc, pdr.rabatwartosc, pt.typpoztow, pdr.ilosc, "
                                        "pdr.cenajed, pdr.kwota from %1 pdr join %2 ptr on pdr.poztransakcid = ptr.id "
                                        "join poztow pt on pt.id = pdr.poztowid join miary jm on jm.id = pdr.jedsprzedid "
                                        "where ptr.numer = :nr order by pdr.lp, pdr.id")
                             .arg(t.PozDokRozch, t.PozTrSprz));
        q.bind(QStringLiteral(":nr"), m_nrTr);
        q.run();
        m_pozycje.clear();
        while (q.next()) {
            TPozycja p;
            p.Lp = qint32(q.integer(QStringLiteral("lp")));
            p.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
            p.SWW = q.text(QStringLiteral("sww"));
            p.IndTow = q.text(QStringLiteral("indtow"));
            p.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
            p.VatSymbol = qint32(q.integer(QStringLiteral("vatsymbol")));
            p.VatWartProc = qint32(q.integer(QStringLiteral("vatwartproc")));
            p.TypRab = qint32(q.integer(QStringLiteral("rabatproc")));
            p.RabatWart = q.integer(QStringLiteral("rabatwartosc"));
            p.Ilosc = q.currency(QStringLiteral("ilosc"));
            // Fuel quantities are rescaled once, on loading, so field 100 can format all goods
            // alike.
            if (q.integer(QStringLiteral("typpoztow")) == sales::TypTowPaliwo)
                p.Ilosc = p.Ilosc.hundredthsToValue();
            p.CenaJed = q.integer(QStringLiteral("cenajed"));
            p.Kwota = q.integer(QStringLiteral("kwota"));
            p.WartVAT = sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc));
            m_pozycje.append(std::move(p));
        }
        m_pozycja = 0;
        // The first position is counted here and the later ones in NextBlockRecord. For positions
        // of 1000 and 500, m_brutto is 1000 now and 1500 after the next step.
        m_brutto = m_pozycje.isEmpty() ? 0 : m_pozycje.first().Kwota;
        m_vat = m_pozycje.isEmpty() ? 0 : m_pozycje.first().WartVAT;
        return m_pozycje.isEmpty();
    }
    case 2: {
        // By symbol and rate, from the positions' rounded VAT.
        m_stawki.clear();
        // A copy is sorted because m_pozycje has to keep its print order, which m_pozycja indexes.
        QList<TPozycja> pozycje = m_pozycje;
        std::stable_sort(pozycje.begin(), pozycje.end(),
                         [](const TPozycja &a, const TPozycja &b) { return a.VatSymbol < b.VatSymbol; });
        for (const TPozycja &p : pozycje) {
            // Only the last group is compared, which relies on the sort. Symbols 1, 2, 1 with
            // amounts 1000, 500, 200, and one rate per symbol, give the groups 1200 and 500.
            if (m_stawki.isEmpty() || m_stawki.last().VatSymbol != p.VatSymbol
                || m_stawki.last().VatWartProc != p.VatWartProc)
            {
                TPozycja r;
                r.VatSymbol = p.VatSymbol;
                r.VatWartProc = p.VatWartProc;
                m_stawki.append(std::move(r));
            }
            m_stawki.last().Kwota += p.Kwota;
            // Adding the VAT of the positions, not recalculating it from the group's gross, keeps
            // the groups in agreement with m_vat; a fresh calculation could differ by a grosz.
            m_stawki.last().WartVAT += p.WartVAT;
        }
        m_stawka = 0;
        return m_stawki.isEmpty();
    }
    case 666: {
        TRegAccess *reg = GlobalRegAccess();
        // The duplicate block prints only when the setting is on and the caller asked for a
        // duplicate. Without settings access it is skipped.
        return !(reg && reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), false)) || !m_duplikat;
    }
    default: return false;
    }
}

bool TPrintSourceParag::NextBlockRecord(const TBlockToken &token)
{
    switch (token.Number()) {
    case 1:
        // True means there is no further record. The index stays on the last position, so nothing
        // is added twice and position fields placed after the block still show that position.
        if (m_pozycja + 1 >= m_pozycje.size())
            return true;
        ++m_pozycja;
        m_brutto += m_pozycje.at(m_pozycja).Kwota;
        m_vat += m_pozycje.at(m_pozycja).WartVAT;
        return false;
    case 2:
        if (m_stawka + 1 >= m_stawki.size())
            return true;
        ++m_stawka;
        return false;
    default: return true;
    }
}

// ---- the cancellation confirmation

TPrintSourceAnulPar::TPrintSourceAnulPar(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// Defined here because the header only declares TdmPTDR, and unique_ptr needs the complete type to
// delete it.
TPrintSourceAnulPar::~TPrintSourceAnulPar() = default;

bool TPrintSourceAnulPar::SetParams(void *record)
{
    if (!record)
        return false;
    m_params = *static_cast<const sales::TDokRozchShortRec *>(record);
    m_db = SesjaPTDRozch();
    // The header is read first, so an unknown document fails before any position query is made.
    if (!PTDRozch_NaglowekDokRozch(m_db, m_params.Wlasciciel, m_params.ID, m_nagl))
        return false;
    m_ptdr = std::make_unique<TdmPTDR>(m_db, m_params.Wlasciciel);
    // The document and the view of positions are set before the query is opened. Open then counts
    // the position under the cursor, so SetParams has to come first.
    m_ptdr->SetDokID(m_params.ID);
    m_ptdr->SetWidokPozycji(ptdrWidWszystkiePoz);
    m_ptdr->OpenSql();
    return true;
}

void TPrintSourceAnulPar::dodajPozycje()
{
    if (!m_ptdr || m_ptdr->PozEOF())
        return;
    const TPozycjaPTDR &p = m_ptdr->Poz();
    const qint64 vat = sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc));
    // VAT is worked out per position and the net taken from it, so m_netto + m_vat equals m_brutto
    // at every step.
    m_netto += p.Kwota - vat;
    m_brutto += p.Kwota;
    m_vat += vat;
}

void TPrintSourceAnulPar::Open()
{
    m_licznik = 1;
    // Cleared on each Open, as dodajPozycje only ever adds.
    m_netto = m_brutto = m_vat = 0;
    // Each position counts once, when the walk reaches it, however often
    // the layout places its fields.
    dodajPozycje();
}

void TPrintSourceAnulPar::Close()
{
    // The pointer is null when SetParams failed early or Close has already run.
    if (m_ptdr)
        m_ptdr->CloseSql();
    m_ptdr.reset();
    m_nagl = {};
}

void TPrintSourceAnulPar::GetField(TFieldToken &token)
{
    token.SetString(wartosc(token.Number()));
}

QString TPrintSourceAnulPar::wartosc(int n) const
{
    const bool jestPoz = m_ptdr && !m_ptdr->PozEOF();
    static const TPozycjaPTDR brak;
    // Once the cursor is past the end, position fields show an empty position, while field 85
    // keeps the last number. The receipt differs: it stays on its last position.
    const TPozycjaPTDR &p = jestPoz ? m_ptdr->Poz() : brak;
    // Grosze go in as a whole number through fromInt, whereas kwotaParag uses fromHundredths;
    // swapping the two would shift the amount by a factor of 100.
    const auto zl = [](qint64 g) { return FormatGroszeAsZl(Currency::fromInt(g)); };
    const auto data = [](db::TData d) {
        QString t;
        db::DataNaTekst(QStringLiteral("YYYYMMDD"), d, t);
        return t;
    };
    switch (n) {
    case 10: return m_params.Wlasciciel ? contractors::DaneCPN() : contractors::DaneAjenta(m_nagl.KontrahID);
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ");
    case 14: return dataParag(QStringLiteral("DDMMYYYY"), CzasPTDRozch());
    case 15: {
        QString s = QString::number(m_nagl.DotyczyDokID);
        if (db::PoprawnaData(m_nagl.Data))
            s += QStringLiteral(" z dnia ") + data(m_nagl.Data);
        return s;
    }
    case 20:
        // The limit of 224 characters applies to the joined text, so a long name costs the end of
        // the address.
        return (m_nagl.KontrahNazwa.text() + QStringLiteral("@ul. ") + m_nagl.UlicaNumer.text() + QStringLiteral(", ")
                + m_nagl.KodPoczt.text() + QLatin1Char(' ') + m_nagl.Miejscowosc.text())
            .left(224);
    case 30: return QStringLiteral("Potwierdzenie anulowania paragonu nr ") + m_nagl.NrDok;
    case 40: return data(m_nagl.DataSprzedazy);
    case 85: return QString::number(m_licznik);
    case 90: return p.PozTowNazwa;
    case 100:
        return p.TypPozTow == sales::TypTowPaliwo
                   ? numtext::formatCurrency(p.Ilosc.hundredthsToValue(), QStringLiteral(",0.00"))
                   : PTDRozch_Ilosc(p.Ilosc);
    case 110: return zl(p.CenaJed);
    case 120: return zl(p.Kwota);
    case 140: return zl(sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc)));
    case 160: return p.JednSprzedNazwa;
    // The order differs from the receipt: here 360 is net and 380 gross, there 360 is gross and
    // 380 net.
    case 360: return zl(m_netto);
    case 370: return zl(m_vat);
    case 380: return zl(m_brutto);
    case 400: return sales::NazwaUzytkownika(m_nagl.UzytkownikId);
    case 500: {
        // The remarks are queried each time the field is placed. A document without a row in
        // dodnagrozch leaves the record as constructed.
        SqlQuery q(m_db, QStringLiteral("select ") + db::TUwagiDAccess::Desc().selectList()
                             + QStringLiteral(" from dodnagrozch where id = :id"));
        q.bind(QStringLiteral(":id"), m_params.ID);
        q.run();
        db::TRecDodNaglDokRozch r;
        if (q.next())
            db::TUwagiDAccess::Desc().readRow(q, r);
        return r.Uwagi;
    }
    case 1110: return m_nagl.MPK;
    default: return QString();
    }
}

bool TPrintSourceAnulPar::NextBlockRecord(const TBlockToken &token)
{
    if (token.Number() != 1 || !m_ptdr)
        return true;
    // The cursor moves before the end is tested, and only a position really reached is numbered
    // and added. The first one was counted by Open.
    m_ptdr->PozNext();
    if (m_ptdr->PozEOF())
        return true;
    ++m_licznik;
    dodajPozycje();
    return false;
}

// ---- the templates

quint16 PTDRozch_SzablonParagonu(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                 TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceParag(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PARAG.IMA"), wbudowane));
    // The source is created first because the tokens are built on it. The receipt shares
    // FAKTURA.TOK, so the field numbers in its wartosc have to match that file. All three objects
    // are handed out through the reference parameters and not kept here.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("FAKTURA.TOK"), wbudowane));
    return 0;
}

namespace {

quint16 SzablonAnulPar(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceAnulPar(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ANULPAR.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ANULPAR.TOK"), wbudowane));
    return 0;
}

} // namespace

void DodajWzorceAnulPar(TTemplateFactory &factory)
{
    factory.AddBuiltIn(47, SzablonAnulPar);
}

} // namespace vask::printouts
