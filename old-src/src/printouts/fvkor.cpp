/*
 * Supplies a print template with the fields of a sales correction by comparing the correction with
 * the previous version of the same document. SetParams reads the headers, VAT sums and remarks,
 * and Open then reads the positions and builds the list of changes and the mask of VAT symbols
 * they touch. While the template runs, SkipBlock and NextBlockRecord set and move the cursors for
 * changes, VAT rates and RODO lines, and GetField answers for whatever those cursors point at.
 * Close drops the documents, so another Open needs SetParams first.
 */
#include "printouts/fvkor.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/records/odauwagi.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/dmwzfak.h"
#include "printouts/ptdrozch.h"
#include "printouts/ptdrozchlookups.h"
#include "sales/doctexts.h"
#include "sales/efakturasprzedazy.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <QLoggingCategory>

namespace vask::printouts {

using db::SqlQuery;

namespace {

Q_LOGGING_CATEGORY(lcFVKor, "vask.printouts.fvkor")

const QString kDokumenty = QStringLiteral("Dokumenty");
// Printed where a buyer has no data at all and where a position has no discount.
const QString kBrak = QStringLiteral("----------");

// Amounts stay integers in grosze through all the arithmetic and become text only here, so the
// differences carry no rounding of their own.
QString zl(qint64 grosze)
{
    return FormatGroszeAsZl(Currency::fromInt(grosze));
}

// An invalid date gives an empty text, so a missing date column leaves its field blank.
QString dataTekst(const QString &wzor, const QDateTime &d)
{
    QString t;
    if (d.isValid())
        db::DataNaTekst(wzor, db::DateTimeToData(d), t);
    return t;
}

// Symbol 64 prints as ZW whatever the rate says. Other rates are kept in hundredths of a percent,
// 2300 for 23 %, which is why the grosze formatter fits them too.
QString stawkaVat(qint32 symbol, qint32 procent)
{
    return symbol == 64 ? QStringLiteral("ZW") : zl(procent);
}

// Kwota is a gross amount, so this is the VAT contained in it; the net amount is always taken as
// Kwota minus this result, which keeps net plus VAT equal to gross.
qint64 vatPozycji(const TPrintSourceFVKor::TPozycja &p)
{
    return sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc));
}

// Decides whether a position gets onto the printout. The name, the product, the unit and Kwota are
// not compared, so a row that differs just in those counts as unchanged.
bool zmieniona(const TPrintSourceFVKor::TPozycja &po, const TPrintSourceFVKor::TPozycja &przed)
{
    return po.Ilosc != przed.Ilosc || po.VatWartProc != przed.VatWartProc || po.VatSymbol != przed.VatSymbol
           || po.CenaJed != przed.CenaJed || po.RabatProc != przed.RabatProc || po.RabatWartosc != przed.RabatWartosc
           || po.SWW != przed.SWW || po.CenaJednPrzedRabatem != przed.CenaJednPrzedRabatem;
}

} // namespace

TPrintSourceFVKor::TPrintSourceFVKor(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// TeFakturaSprzedazy, which the header only forward-declares.
TPrintSourceFVKor::~TPrintSourceFVKor() = default;

// Without registry access the caller's default stands in for the setting.
bool TPrintSourceFVKor::ustawienie(const char *nazwa, bool domyslna) const
{
    TRegAccess *reg = GlobalRegAccess();
    return reg ? reg->ReadBool(kDokumenty, QString::fromLatin1(nazwa), domyslna) : domyslna;
}

// Answers 0 for a document that is not loaded, as tekst() answers an empty text and data() an
// invalid date, so the field methods need no null checks of their own.
qint64 TPrintSourceFVKor::naglowek(const TDokument &d, const char *column) const
{
    return d.Faktura ? d.Faktura->Naglowek().integer(QString::fromLatin1(column)) : 0;
}

QString TPrintSourceFVKor::tekst(const TDokument &d, const char *column) const
{
    return d.Faktura ? d.Faktura->Naglowek().text(QString::fromLatin1(column)) : QString();
}

QDateTime TPrintSourceFVKor::data(const TDokument &d, const char *column) const
{
    return d.Faktura ? d.Faktura->Naglowek().value(QString::fromLatin1(column)).toDateTime() : QDateTime();
}

// Reads one document with its VAT sums. Id 0 means that no document is linked and counts as a
// failure. On failure Faktura is reset, because a null pointer is what the header accessors take
// as "not loaded". The sums are copied to d.Stawki, where stawka() finds them by symbol.
bool TPrintSourceFVKor::wczytaj(TDokument &d, qint32 id)
{
    d.Faktura = std::make_unique<sales::TeFakturaSprzedazy>();
    QString blad;
    if (id == 0 || !d.Faktura->InitID(m_db, m_params.Wlasciciel, id, &blad)) {
        qCWarning(lcFVKor) << "document" << id << "owner" << m_params.Wlasciciel << "not read for printing:" << blad;
        d.Faktura.reset();
        return false;
    }
    d.Faktura->ZestawienieVAT();
    d.Stawki = d.Faktura->StawkiVAT();
    return true;
}

// Reads all positions of one document. The table name depends on the owner and is put into the
// text with arg(), as a table cannot be a bound parameter. The order by lp sets the printed order,
// and id settles equal lp values.
QList<TPrintSourceFVKor::TPozycja> TPrintSourceFVKor::pozycje(qint32 dokID) const
{
    SqlQuery q(m_db, QStringLiteral("select id, dodid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, "
                                    "cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, sww from %1 "
                                    "where nagldokrozchid = :id order by lp, id")
                         .arg(sales::SalesTables(m_params.Wlasciciel).PozDokRozch));
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    QList<TPozycja> wynik;
    while (q.next()) {
        TPozycja p;
        p.ID = qint32(q.integer(QStringLiteral("id")));
        p.DodID = qint32(q.integer(QStringLiteral("dodid")));
        p.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        p.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        p.Ilosc = q.currency(QStringLiteral("ilosc"));
        p.VatWartProc = qint32(q.integer(QStringLiteral("vatwartproc")));
        p.VatSymbol = qint32(q.integer(QStringLiteral("vatsymbol")));
        p.CenaJed = q.integer(QStringLiteral("cenajed"));
        p.CenaJednPrzedRabatem = q.integer(QStringLiteral("cenajednprzedrabatem"));
        p.RabatProc = qint32(q.integer(QStringLiteral("rabatproc")));
        p.RabatWartosc = q.integer(QStringLiteral("rabatwartosc"));
        p.JedSprzedID = qint32(q.integer(QStringLiteral("jedsprzedid")));
        p.Kwota = q.integer(QStringLiteral("kwota"));
        p.SWW = q.text(QStringLiteral("sww"));
        wynik.append(std::move(p));
    }
    return wynik;
}

// The record is cast without a check, so the caller must pass a sales::TPTDRozchParams. It is
// copied, and the caller's object is not used afterwards.
bool TPrintSourceFVKor::SetParams(void *record)
{
    if (!record)
        return false;
    m_params = *static_cast<const sales::TPTDRozchParams *>(record);
    m_db = SesjaPTDRozch();
    // The correction has to be read first: the ids of the two other documents come from its header
    // columns dotyczydokid and previd.
    if (!wczytaj(m_korekta, m_params.DokID))
        return false;
    if (!wczytaj(m_korygowany, qint32(naglowek(m_korekta, "dotyczydokid")))
        || !wczytaj(m_poprzedni, qint32(naglowek(m_korekta, "previd"))))
        return false;

    try {
        SqlQuery q(m_db, QStringLiteral("select ") + db::TUwagiDAccess::Desc().selectList()
                             + QStringLiteral(" from dodnagrozch where id = :id"));
        // The correction's header points to its extra record through dodid; no such row leaves
        // field 35 empty.
        q.bind(QStringLiteral(":id"), naglowek(m_korekta, "dodid"));
        q.run();
        if (q.next()) {
            db::TRecDodNaglDokRozch r;
            db::TUwagiDAccess::Desc().readRow(q, r);
            m_uwagiDod = r.Uwagi;
        }
        TdmWZFak dod(m_db);
        // The two remarks, the identity document number and the sticker number belong to the
        // corrected document, while m_uwagi below is taken from the correction itself.
        if (const auto d = dod.quGetDodInfo(qint32(naglowek(m_korygowany, "id")))) {
            m_uwagi1 = d->Uwagi1;
            m_uwagi2 = d->Uwagi2;
            m_nrDowodu = d->NrDowoduTozsamosci;
            m_nrWiniety = d->NrWiniety;
        }
        if (const auto d = dod.quGetDodInfo(m_params.DokID))
            m_uwagi = d->Uwagi;
    } catch (const db::DbException &e) {
        // Remarks are extras of the printout: the correction prints without them.
        qCWarning(lcFVKor) << "remarks of correction" << m_params.DokID << "not read:" << e.what();
    }
    // These two flags decide in SkipBlock whether blocks 703 and 704 appear, and are cleared once
    // the block has been printed.
    m_flagaUwagi = !m_uwagi1.isEmpty() || !m_uwagi2.isEmpty() || !m_nrDowodu.isEmpty();
    m_flagaWiniety = !m_nrWiniety.isEmpty();

    // Fills both texts in one call, for fields 70 and 391; a document without payment forms passes
    // an empty list.
    PTDRozch_TekstyFormPl(m_korekta.Faktura->MaFormyPl() ? m_korekta.Faktura->FormyPl().FormyPlatOtwarte()
                                                         : QList<sales::TFormaPlatRekord>(),
                          m_formyPl, m_formyPlKwoty);
    return true;
}

// Pairs each position of the correction with its row in the previous version and keeps the changed
// and the added ones. All cursors are reset first, so nothing is left over from an earlier run.
void TPrintSourceFVKor::Open()
{
    m_vatZPozycji = ustawienie("VATzPozycji", false);
    m_licznik = 1;
    m_zmiana = 0;
    m_symbole = 0;
    m_symbol = 0;
    m_zmiany.clear();
    m_korekta.Pozycje = pozycje(m_params.DokID);
    m_poprzedni.Pozycje = pozycje(qint32(naglowek(m_poprzedni, "id")));
    // Holds pointers into m_poprzedni.Pozycje, so that list must not be changed before the loop
    // below has copied the rows it needs.
    QHash<qint32, const TPozycja *> przed;
    for (const TPozycja &p : m_poprzedni.Pozycje)
        przed.insert(p.ID, &p);
    for (const TPozycja &po : m_korekta.Pozycje) {
        TZmiana z{po, std::nullopt};
        // DodID links a row to its id in the previous version. With 0 the row was added by the
        // correction: it skips the comparison and goes on the list without a before position.
        if (po.DodID != 0) {
            const TPozycja *p = przed.value(po.DodID);
            if (!p) {
                // Half a correction would read as the whole one.
                qCWarning(lcFVKor) << "correction" << m_params.DokID << "position" << po.ID
                                   << "has no before position" << po.DodID;
                m_zmiany.clear();
                break;
            }
            // An unchanged row adds no VAT symbol either, so the VAT summary covers just the rates
            // that the changes touch.
            if (!zmieniona(po, *p))
                continue;
            z.Przed = *p;
            // Symbols are single bits and are collected with OR. A row moved from symbol 2 to
            // symbol 4 gives the mask 6, so the summary shows both the old rate and the new one.
            m_symbole |= quint64(p->VatSymbol);
        }
        m_symbole |= quint64(po.VatSymbol);
        m_zmiany.append(std::move(z));
    }
    // An empty list, whether nothing changed or a before position was missing, is reported through
    // the printer's result code. The source can also exist without a printer, hence the check.
    if (m_zmiany.isEmpty() && Printer())
        Printer()->SetResultCode(1);
}

// Assigning empty documents frees the invoice objects and makes the header accessors answer their
// empty values.
void TPrintSourceFVKor::Close()
{
    m_zmiany.clear();
    m_korekta = {};
    m_korygowany = {};
    m_poprzedni = {};
    m_rodo.clear();
}

void TPrintSourceFVKor::GetField(TFieldToken &token)
{
    token.SetString(wartosc(token));
}

QString TPrintSourceFVKor::wartosc(TFieldToken &token)
{
    const int n = token.Number();
    // Numbers 112 and 304 lie inside the position range but are header fields, so they are
    // excluded here. 391 is just past the range and reaches poleNaglowka by itself.
    if (n == 1 || n == 2 || n == 3 || (n >= 100 && n <= 390 && n != 112 && n != 304))
        return polePozycji(n);
    if (n == 4 || (n >= 400 && n <= 490))
        return poleStawki(n);
    if (n >= 510 && n <= 590)
        return poleSumy(n);
    return poleNaglowka(n);
}

// Builds the buyer's text from name, address, tax numbers and vehicle registration, adding each
// optional part only when it has a value.
QString TPrintSourceFVKor::nabywca() const
{
    const TDokument &k = m_korekta;
    QString s = tekst(k, "kontrahnazwa") + QLatin1Char('@')
                + PTDRozch_Adres(tekst(k, "ulicanumer"), tekst(k, "miejscowosc"), tekst(k, "kodpoczt"), tekst(k, "poczta"));
    // A stored "0" counts as no number, just like an empty text.
    const auto jest = [](const QString &t) { return !t.isEmpty() && t != QLatin1String("0"); };
    // With a separate payer the tax numbers are left out here; field 21 then labels this party as
    // the recipient, and field 1000 prints the payer.
    if (naglowek(k, "platnikid") < 1) {
        const QString nip = tekst(k, "nip").trimmed();
        if (jest(nip))
            s += QStringLiteral("NIP ") + nip;
        if (jest(tekst(k, "regon")))
            s += QStringLiteral(" REGON ") + tekst(k, "regon");
    }
    const QString numerRej = tekst(k, "numerrej");
    // A registration number written in the header wins over the lookup by vehicle, and a vehicle
    // alone counts only when no driver is set. The result is cut to 18 characters.
    if ((naglowek(k, "idauto") > 0 && naglowek(k, "idkierowca") == 0) || !numerRej.isEmpty()) {
        const QString rej =
            (numerRej.isEmpty() ? sales::NrRejAuta(qint32(naglowek(m_korygowany, "idauto"))) : numerRej).left(18);
        if (!rej.isEmpty())
            s += QStringLiteral("  Nr rej ") + rej;
    }
    // The '@' separators are always present, so they are removed from a copy before testing for
    // emptiness; otherwise a buyer without data would never give the dashes.
    if (QString(s).remove(QLatin1Char('@')).trimmed().isEmpty())
        return kBrak;
    return s;
}

// Names the corrected document in one sentence. A correction of type 65 to a document of type 1
// reads "Anulowanie dotyczy faktury VAT nr ...", and a type outside the four known ones goes
// straight to "nr".
QString TPrintSourceFVKor::dotyczy() const
{
    const TDokument &d = m_korygowany;
    QString s = naglowek(m_korekta, "typdok") == 65 ? QStringLiteral("Anulowanie dotyczy ")
                                                    : QStringLiteral("Korekta dotyczy ");
    const qint64 typ = naglowek(d, "typdok");
    if (typ == 1 || typ == 10)
        s += QStringLiteral("faktury VAT ");
    else if (typ == 2 || typ == 11)
        s += QStringLiteral("rachunku uproszczonego ");
    return s + QStringLiteral("nr ") + tekst(d, "nrdok") + QStringLiteral(" z dnia ")
           + dataTekst(QStringLiteral("YYYYMMDD"), data(d, "data")) + QStringLiteral(", data sprzedaży ")
           + PTDRozch_DataSprzedazy(m_db, qint32(naglowek(d, "id")), qint32(typ), qint32(naglowek(d, "dotyczytypdok")),
                                    data(d, "datasprzedazy"), m_params.Wlasciciel);
}

// Not const, because reading fields 910 and 911 also ends their blocks.
QString TPrintSourceFVKor::poleNaglowka(int n)
{
    const TDokument &k = m_korekta;
    TRegAccess *reg = GlobalRegAccess();
    // Compared with the previous version, not with the document first corrected. A total going
    // from 10000 to 8000 grosze gives -2000: field 600 says "zwrotu", and fields 610 and 620 show
    // 20 zl without the sign. No difference counts as "zapłaty".
    const qint64 roznica = naglowek(k, "razemwartosc") - naglowek(m_poprzedni, "razemwartosc");
    switch (n) {
    case 10:
        return m_params.Wlasciciel ? contractors::DaneCPN() : contractors::DaneAjenta(qint32(naglowek(k, "kontrahid")));
    case 13: return contractors::MiastoWystawienia();
    case 14: return dataTekst(QStringLiteral("DDMMYYYY"), CzasPTDRozch());
    case 20: return nabywca();
    case 21: return naglowek(k, "platnikid") < 1 ? QStringLiteral("Nabywca:") : QStringLiteral("Odbiorca:");
    case 30: return dotyczy();
    case 32: return QString();
    case 35: return m_uwagiDod;
    case 40: return dataTekst(QStringLiteral("YYYYMMDD"), data(k, "data"));
    case 50:
        return sales::TytulDokumentu(quint16(naglowek(k, "typdok")), data(k, "data")) + QStringLiteral(" NR ")
               + tekst(k, "nrdok");
    case 54: return m_uwagi;
    case 55:
        return sales::NazwaTypuTransakcji(tekst(k, "typtransakcji"),
                                          (naglowek(k, "standokumentu") & 0x1000000) != 0 ? QStringLiteral("WG")
                                                                                          : QString());
    // The due date is the document date plus the payment term in days; an invalid date stays
    // invalid and prints empty.
    case 60: return dataTekst(QStringLiteral("YYYYMMDD"), data(k, "data").addDays(k.Faktura ? k.Faktura->TerminPlatnosci() : 0));
    case 62:
        return m_params.DataDuplikatu.isValid() ? m_params.DataDuplikatu.toString(QStringLiteral("yyyy.MM.dd"))
                                                : QString();
    case 70: return m_formyPl;
    case 112: return reg ? reg->ReadString(kDokumenty, QStringLiteral("FaktoringInfo"), QString()) : QString();
    case 304: return QStringLiteral("Mechanizm podzielonej płatności.");
    case 391: return m_formyPlKwoty;
    case 600: return roznica < 0 ? QStringLiteral("zwrotu") : QStringLiteral("zapłaty");
    case 610: return zl(qAbs(roznica));
    case 620: return sales::KwotaSlownie(qAbs(roznica), QStringLiteral("PLN"));
    case 630: return sales::NazwaUzytkownika(qint32(naglowek(k, "uzytkownikid")));
    case 640: return tekst(k, "odbiorcadok");
    case 710: return m_rodoIndeks < m_rodo.size() ? m_rodo.at(m_rodoIndeks).left(160) : QString();
    case 910: {
        // Clearing the flag makes NextBlockRecord end block 703 after this pass, so the remarks
        // appear once. The identity document number is printed only when there is no second
        // remark.
        m_flagaUwagi = false;
        if (!m_uwagi2.isEmpty())
            return QStringLiteral("Uwagi: ") + m_uwagi1 + QStringLiteral(" , ") + m_uwagi2;
        return (m_nrDowodu.isEmpty() ? QString() : m_nrDowodu + QStringLiteral("  ")) + QStringLiteral("Uwagi: ") + m_uwagi1;
    }
    case 911:
        // Ends block 704 in the same way.
        m_flagaWiniety = false;
        return m_nrWiniety;
    case 1000: return PTDRozch_BlokPlatnika(m_db, qint32(naglowek(k, "platnikid")));
    case 1110: return tekst(k, "mpk");
    default: return QString();
    }
}

// The position pointer serves only to tell that there is no row, which prints as 0.
QString TPrintSourceFVKor::ilosc(const TPozycja *p, Currency wartosc, qint32 pozTowID) const
{
    if (!p)
        return QStringLiteral("0");
    // Fuel quantities are stored in hundredths, so 4550 stands for 45.5, while other goods are
    // taken as stored. Differences must therefore be formed from the stored values before this
    // call.
    if (db::CzyPaliwo(m_db, pozTowID))
        wartosc = wartosc.hundredthsToValue();
    return PTDRozch_Ilosc(wartosc);
}

// Answers for the change under the cursor. Most numbers come in threes with the same last two
// digits: 1xx before, 3xx after and 2xx the difference, as in 170, 370 and 270.
QString TPrintSourceFVKor::polePozycji(int n) const
{
    if (m_zmiana >= m_zmiany.size())
        return QString();
    const TZmiana &z = m_zmiany.at(m_zmiana);
    const TPozycja &po = z.Po;
    const TPozycja *przed = z.Przed ? &*z.Przed : nullptr;
    // Stands in for the before row of an added position, so its differences equal the new values:
    // a new row of 5000 grosze gives 0 in field 170 and 50 zl in field 270.
    static const TPozycja zero;
    const TPozycja &pr = przed ? *przed : zero;
    const QDateTime dataKor = data(m_korekta, "data");
    // RabatProc selects the unit of RabatWartosc: 500 means 5 % when it is 1, and otherwise 5 zl
    // per unit.
    const auto rabat = [](const TPozycja *p) {
        if (!p || p->RabatWartosc == 0)
            return kBrak;
        return zl(p->RabatWartosc) + (p->RabatProc == 1 ? QStringLiteral(" %") : QStringLiteral(" zl/jm"));
    };
    switch (n) {
    case 1: return QString::number(m_licznik);
    case 2: return przed ? VatRateLetter(quint16(przed->VatSymbol), dataKor) : QString();
    case 3: return VatRateLetter(quint16(po.VatSymbol), dataKor);
    case 100: return po.PozTowNazwa;
    case 105: return PTDRozch_KodyGTU(m_db, przed ? przed->PozTowID : po.PozTowID);
    case 110: return pr.SWW;
    case 111: return po.SWW;
    case 120: return ilosc(przed, pr.Ilosc, pr.PozTowID);
    case 320: return ilosc(&po, po.Ilosc, po.PozTowID);
    // Passes the after position, which always exists, so an added row shows its whole quantity as
    // the difference instead of the 0 given for a missing row.
    case 220: return ilosc(&po, po.Ilosc - pr.Ilosc, po.PozTowID);
    case 130: return sales::NazwaMiary(po.JedSprzedID);
    case 140: return zl(pr.CenaJed);
    case 340: return zl(po.CenaJed);
    case 240: return zl(po.CenaJed - pr.CenaJed);
    case 150: return rabat(przed);
    case 350: return rabat(&po);
    case 160: return przed ? stawkaVat(pr.VatSymbol, pr.VatWartProc) : QStringLiteral("0");
    case 360: return stawkaVat(po.VatSymbol, po.VatWartProc);
    case 170: return zl(pr.Kwota);
    case 370: return zl(po.Kwota);
    case 270: return zl(po.Kwota - pr.Kwota);
    case 180: return zl(przed ? vatPozycji(pr) : 0);
    case 380: return zl(vatPozycji(po));
    // The difference of the two rows' VAT, not the VAT of the difference, so that fields 180 and
    // 280 always add up to field 380.
    case 280: return zl(vatPozycji(po) - (przed ? vatPozycji(pr) : 0));
    case 190: return zl(przed ? pr.Kwota - vatPozycji(pr) : 0);
    case 390: return zl(po.Kwota - vatPozycji(po));
    case 290: return zl((po.Kwota - vatPozycji(po)) - (przed ? pr.Kwota - vatPozycji(pr) : 0));
    default: return QString();
    }
}

const sales::TSumaStawkiVAT *TPrintSourceFVKor::stawka(const TDokument &d) const
{
    for (const sales::TSumaStawkiVAT &s : d.Stawki)
        if (quint64(s.VatSymbol) == m_symbol)
            return &s;
    return nullptr;
}

QString TPrintSourceFVKor::poleStawki(int n) const
{
    const sales::TSumaStawkiVAT *kor = stawka(m_korekta);
    const sales::TSumaStawkiVAT *pop = stawka(m_poprzedni);
    // A rate missing from one document counts as zero there. If 12300 grosze at a rate are all
    // moved to another one, field 440 shows -123 zl in the old rate's row.
    const sales::TSumaStawkiVAT zero;
    const sales::TSumaStawkiVAT &k = kor ? *kor : zero;
    const sales::TSumaStawkiVAT &p = pop ? *pop : zero;
    switch (n) {
    case 4: return VatRateLetter(quint16(m_symbol), data(m_korekta, "data"));
    case 400: {
        // The percentage comes from the previous version when the correction no longer has this
        // rate, as the zero record would print a wrong one.
        const sales::TSumaStawkiVAT &s = kor ? k : p;
        return stawkaVat(qint32(m_symbol), s.VatWartProc);
    }
    case 410: return zl(p.Brutto);
    case 420: return zl(p.VAT);
    case 430: return zl(p.Brutto - p.VAT);
    case 440: return zl(k.Brutto - p.Brutto);
    case 450: return zl(k.VAT - p.VAT);
    case 460: return zl((k.Brutto - k.VAT) - (p.Brutto - p.VAT));
    case 470: return zl(k.Brutto);
    case 480: return zl(k.VAT);
    case 490: return zl(k.Brutto - k.VAT);
    default: return QString();
    }
}

// The VATzPozycji setting chooses between the VAT total in the header and the sum over rows. The
// sum takes all positions, unchanged ones included, since it must match the whole document; it
// needs the lists that Open has read.
qint64 TPrintSourceFVKor::vatRazem(const TDokument &d) const
{
    if (!m_vatZPozycji)
        return naglowek(d, "razemvat");
    qint64 vat = 0;
    for (const TPozycja &p : d.Pozycje)
        vat += vatPozycji(p);
    return vat;
}

// Totals before (510 to 530), difference (540 to 560) and after (570 to 590), each as gross, VAT
// and net. With 12300 and 2300 before and 6150 and 1150 after, field 560 is 5000 - 10000, a net
// change of -50 zl.
QString TPrintSourceFVKor::poleSumy(int n) const
{
    const qint64 bp = naglowek(m_poprzedni, "razemwartosc"), vp = vatRazem(m_poprzedni);
    const qint64 bk = naglowek(m_korekta, "razemwartosc"), vk = vatRazem(m_korekta);
    switch (n) {
    case 510: return zl(bp);
    case 520: return zl(vp);
    case 530: return zl(bp - vp);
    case 540: return zl(bk - bp);
    case 550: return zl(vk - vp);
    case 560: return zl((bk - vk) - (bp - vp));
    case 570: return zl(bk);
    case 580: return zl(vk);
    case 590: return zl(bk - vk);
    default: return QString();
    }
}

// True leaves the block out. For blocks 2 and 710 this is also where the cursor is put on the
// first record, so it has to run before their fields are read.
bool TPrintSourceFVKor::SkipBlock(const TBlockToken &token)
{
    const TDokument &k = m_korekta;
    switch (token.Number()) {
    case 2:
        // The first symbol met, from the lowest bit.
        for (m_symbol = 1; m_symbol <= 64 && (m_symbole & m_symbol) == 0; m_symbol <<= 1) {
        }
        return false;
    case 100: return naglowek(k, "platnikid") == 0;
    case 112: return !contractors::CzyKontrahentFaktoring(qint32(naglowek(k, "kontrahid")));
    case 305: return naglowek(k, "splitpayment") != 1;
    case 554: return m_uwagi.isEmpty();
    case 555: return (naglowek(k, "standokumentu") & 1) == 0;
    // The duplicate mark needs both the station's setting and a duplicate asked for by the caller.
    case 666: return !ustawienie("DrukujDuplikat", false) || m_params.Duplikat == 0;
    case 703: return !m_flagaUwagi;
    case 704: return !m_flagaWiniety;
    case 706: return true;
    case 710:
        m_rodo = PTDRozch_LinieRODO();
        m_rodoIndeks = 0;
        return m_rodo.isEmpty();
    default: return false;
    }
}

// True ends the block; false means that the cursor has moved on and the block is to be printed
// again.
bool TPrintSourceFVKor::NextBlockRecord(const TBlockToken &token)
{
    switch (token.Number()) {
    case 1:
        // Tested before moving, so the cursor stays on the last change and never leaves the list.
        if (m_zmiana + 1 >= m_zmiany.size())
            return true;
        ++m_zmiana;
        ++m_licznik;
        return false;
    case 2:
        // Goes on to the next bit set in the mask: with 6, from 2 to 4, and then past 64 to the
        // end.
        for (m_symbol <<= 1; m_symbol <= 64; m_symbol <<= 1)
            if ((m_symbole & m_symbol) != 0)
                return false;
        return true;
    case 703:
    case 704: {
        // The flag is normally already cleared by field 910 or 911, which ends the block here.
        bool &flaga = token.Number() == 703 ? m_flagaUwagi : m_flagaWiniety;
        if (!flaga)
            return true;
        flaga = false;
        return false;
    }
    case 710: return ++m_rodoIndeks >= m_rodo.size();
    default: return true;
    }
}

namespace {

// Creates the source, the layout and the field list for one printout and hands them back through
// the reference parameters. The source comes first because the tokens are built on it. Template
// 138 has a layout of its own but shares the field list with 42.
quint16 SzablonFVKor(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceFVKor(id, c.Printer);
    image = new TTextFileLines(
        PTFileOrBuiltIn(id == 138 ? QStringLiteral("WinietaKor.IMA") : QStringLiteral("FVKor.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("FVKor.TOK"), wbudowane));
    return 0;
}

} // namespace

void DodajWzorceFVKor(TTemplateFactory &factory)
{
    factory.AddBuiltIn(42, SzablonFVKor);
    factory.AddBuiltIn(138, SzablonFVKor);
}

} // namespace vask::printouts
