/*
 * Fills the correction note's form from two document headers, the note and the document it
 * corrects. SetParams loads both and refuses the printout if either is missing; Open adds their
 * remarks. SkipBlock then decides on blocks and wartosc supplies the text for a field number. The
 * two work on shared state: printing a remark or vignette field clears the flag its block is
 * tested by, and testing block 710 loads the lines its field reads. The same source serves
 * templates 43 and 204, which differ in their files.
 */
#include "printouts/notakor.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/dmwzfak.h"
#include "printouts/ptdrozch.h"
#include "sales/doctexts.h"
#include "sales/salestables.h"

#include <QLoggingCategory>

namespace vask::printouts {

using db::SqlQuery;

namespace {

Q_LOGGING_CATEGORY(lcNotaKor, "vask.printouts.notakor")

const QString kSekcjaNoty = QStringLiteral("Dokumenty");

// A setting that can't be read, for want of registry access, counts as switched off.
bool ustawienieNoty(const QString &nazwa)
{
    TRegAccess *reg = GlobalRegAccess();
    return reg && reg->ReadBool(kSekcjaNoty, nazwa, false);
}

QString dataNoty(db::TData d)
{
    QString t;
    db::DataNaTekst(QStringLiteral("YYYYMMDD"), d, t);
    return t;
}

QDateTime dataCzasNoty(db::TData d, db::TCzas c)
{
    QDateTime t = db::DataToDateTime(d);
    t.setTime(db::CzasToDateTime(c));
    return t;
}

// A "0" stored in place of a number counts as no number, so neither "NIP 0" nor "REGON 0" is
// printed.
bool jestNoty(const QString &s)
{
    return !s.isEmpty() && s != QLatin1String("0");
}

} // namespace

TPrintSourceNotaKor::TPrintSourceNotaKor(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// The owner chooses the table. The column list and readRow come from the same descriptor, which
// keeps the columns and the record's fields in step. When no row is found, r is left untouched and
// false is returned.
bool PTDRozch_NaglowekDokRozch(const QSqlDatabase &db, qint16 wlasciciel, qint32 id, db::TRecNaglDokRozch &r)
{
    const auto &desc = db::TNaglDokRozchDAccess::Desc();
    SqlQuery q(db, QStringLiteral("select ") + desc.selectList() + QStringLiteral(" from ")
                       + sales::SalesTables(wlasciciel).NaglDokRozch + QStringLiteral(" where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next()) {
        qCWarning(lcNotaKor) << "document" << id << "owner" << wlasciciel << "not found for printing";
        return false;
    }
    desc.readRow(q, r);
    return true;
}

bool TPrintSourceNotaKor::wczytaj(qint32 id, db::TRecNaglDokRozch &r) const
{
    return PTDRozch_NaglowekDokRozch(m_db, m_params.Wlasciciel, id, r);
}

bool TPrintSourceNotaKor::SetParams(void *record)
{
    if (!record)
        return false;
    // The record is copied, as Wlasciciel is needed in later calls. The session must be set before
    // wczytaj, which reads through m_db.
    m_params = *static_cast<const sales::TDokRozchShortRec *>(record);
    m_db = SesjaPTDRozch();
    try {
        // The order matters: the second read takes its id from DotyczyDokID, filled in by the
        // first. A note whose corrected document can't be found is refused, and a database error
        // is treated the same way.
        return wczytaj(m_params.ID, m_nota) && wczytaj(m_nota.DotyczyDokID, m_korygowany);
    } catch (const db::DbException &e) {
        qCWarning(lcNotaKor) << "note" << m_params.ID << "not read:" << e.what();
        return false;
    }
}

void TPrintSourceNotaKor::Open()
{
    const auto czytaj = [this](qint32 id, TUwagi &u) {
        try {
            if (const auto d = TdmWZFak(m_db, m_params.Wlasciciel).quGetDodInfo(id)) {
                u.Uwagi = d->Uwagi.trimmed();
                u.Uwagi1 = d->Uwagi1;
                u.Uwagi2 = d->Uwagi2;
                u.NrDowodu = d->NrDowoduTozsamosci;
                u.NrWiniety = d->NrWiniety;
            }
        } catch (const db::DbException &e) {
            // Remarks are extras of the printout: the note prints without them.
            qCWarning(lcNotaKor) << "remarks of" << id << "not read:" << e.what();
        }
        // Worked out after the try block, so the flags are set even when reading failed. Uwagi
        // doesn't count here because it has a block of its own, 554, tested directly on the text.
        u.FlagaUwagi = !u.Uwagi1.isEmpty() || !u.Uwagi2.isEmpty() || !u.NrDowodu.isEmpty();
        u.FlagaWiniety = !u.NrWiniety.isEmpty();
    };
    czytaj(m_nota.ID, m_uwagiNoty);
    czytaj(m_korygowany.ID, m_uwagiKorygowanego);
}

void TPrintSourceNotaKor::Close()
{
    m_nota = {};
    m_korygowany = {};
    m_rodo.clear();
}

void TPrintSourceNotaKor::GetField(TFieldToken &token)
{
    token.SetString(wartosc(token.Number()));
}

// A non-zero owner prints the DaneCPN text, and the contractor's id is then not used.
QString TPrintSourceNotaKor::sprzedawca(qint32 kontrahID) const
{
    return m_params.Wlasciciel ? contractors::DaneCPN() : contractors::DaneAjenta(kontrahID);
}

QString TPrintSourceNotaKor::nabywca(const db::TRecNaglDokRozch &r) const
{
    // The cut at 121 characters applies to the name with its '@' and not to the address, so names
    // of up to 120 characters keep the '@'.
    QString s = (r.KontrahNazwa.text() + QLatin1Char('@')).left(121)
                + PTDRozch_Adres(r.UlicaNumer, r.Miejscowosc, r.KodPoczt, r.Poczta);
    if (jestNoty(r.NIP.text().trimmed()))
        s += QStringLiteral("NIP ") + r.NIP.text().trimmed();
    if (jestNoty(r.REGON))
        s += QStringLiteral(" REGON ") + r.REGON.text();
    // A registration number written in the document wins over the one looked up by IdAuto. The
    // lookup is done only for a document with a car and no driver id, and the result is cut to 20
    // characters.
    if ((r.IdAuto > 0 && r.IdKierowca == 0) || !r.NumerRej.text().isEmpty()) {
        const QString rej = (r.NumerRej.text().isEmpty() ? sales::NrRejAuta(r.IdAuto) : r.NumerRej.text()).left(20);
        if (!rej.isEmpty())
            s += QStringLiteral(" , Nr rej ") + rej;
    }
    return s;
}

// The range of the corrected invoice's receipts or delivery notes stands
// for the sale date of both documents.
QString TPrintSourceNotaKor::dataSprzedazy(const db::TRecNaglDokRozch &r) const
{
    const db::TRecNaglDokRozch &k = m_korygowany;
    // The document's own date goes along as an argument, while the id and types passed below are
    // those of the corrected document. With TypDok 1 and DotyczyTypDok 3, both field 150 and field
    // 250 therefore ask about the same document.
    const QDateTime sprzedaz = dataCzasNoty(r.DataSprzedazy, r.CzasSprzedazy);
    if (k.TypDok == 1 && (k.DotyczyTypDok == 12 || k.DotyczyTypDok == 3))
        return PTDRozch_DataSprzedazy(m_db, k.ID, k.TypDok, k.DotyczyTypDok, sprzedaz, m_params.Wlasciciel);
    QString s = dataNoty(r.DataSprzedazy);
    if (ustawienieNoty(QStringLiteral("GodzinaNaDokumentach"))) {
        QString czas;
        db::CzasNaTekst(QStringLiteral("HHMM"), r.CzasSprzedazy, czas);
        s += QLatin1Char(' ') + czas;
    }
    return s;
}

// Reads the payer from the contractor table by id, unlike nabywca, which uses the data held in the
// document's header. A payer that isn't found gives an empty text.
QString TPrintSourceNotaKor::platnikNoty() const
{
    SqlQuery q(m_db, QStringLiteral("select nazwa, ulicanumer, kodpoczt, miejscowosc, nip from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), m_nota.PlatnikId);
    q.run();
    if (!q.next())
        return QString();
    // The limit of 225 covers the name and address. The NIP is added afterwards, so a long address
    // can't cut it off.
    QString s = (q.text(QStringLiteral("nazwa")) + QStringLiteral("@ul. ") + q.text(QStringLiteral("ulicanumer"))
                 + QStringLiteral(", ") + q.text(QStringLiteral("kodpoczt")) + QLatin1Char(' ')
                 + q.text(QStringLiteral("miejscowosc")) + QLatin1Char('@'))
                    .left(225);
    const QString nip = q.text(QStringLiteral("nip")).trimmed();
    if (jestNoty(nip))
        s += QStringLiteral("NIP ") + nip;
    return s;
}

QString TPrintSourceNotaKor::tytul(const db::TRecNaglDokRozch &r) const
{
    return sales::TytulDokumentu(quint16(r.TypDok), dataCzasNoty(r.Data, r.Czas)) + QStringLiteral(" NR ") + r.NrDok;
}

// Clears FlagaUwagi, so once the remarks have been printed SkipBlock leaves their block out from
// then on. With Uwagi1 "a" and Uwagi2 "b" the text is "Uwagi: a , b"; with Uwagi2 empty, a
// document number, if there is one, comes first.
QString TPrintSourceNotaKor::uwagi(TUwagi &u)
{
    u.FlagaUwagi = false;
    if (!u.Uwagi2.isEmpty())
        return QStringLiteral("Uwagi: ") + u.Uwagi1 + QStringLiteral(" , ") + u.Uwagi2;
    return (u.NrDowodu.isEmpty() ? QString() : u.NrDowodu + QStringLiteral("  ")) + QStringLiteral("Uwagi: ") + u.Uwagi1;
}

// Not const, because the remark and vignette fields change their flags when read. Fields that come
// in pairs, such as 130 and 230, serve different places of the form with the same text.
QString TPrintSourceNotaKor::wartosc(int n)
{
    const db::TRecNaglDokRozch &k = m_korygowany;
    const db::TRecNaglDokRozch &nota = m_nota;
    // Both payment dates start from the corrected document's date; fields 170 and 270 differ in
    // whose TerminPl is added. From 1 March, terms of 14 and 7 days give 15 March and 8 March.
    db::TData platnosc = k.Data;
    switch (n) {
    case 10:
    case 210: return sprzedawca(nota.KontrahID);
    case 110: return sprzedawca(k.KontrahID);
    case 13: return contractors::MiastoWystawienia();
    case 14: {
        QString t;
        db::DataNaTekst(QStringLiteral("DDMMYYYY"), db::DateTimeToData(CzasPTDRozch()), t);
        return t;
    }
    case 20:
    case 220: return nabywca(nota);
    case 120: return nabywca(k);
    case 30: {
        QString s = QStringLiteral("Korekta dotyczy ");
        if (k.TypDok == 1)
            s += QStringLiteral("faktury VAT ");
        else if (k.TypDok == 2)
            s += QStringLiteral("rachunku uproszczonego ");
        // The whole date, also for an invoice of delivery notes.
        return s + QStringLiteral("nr ") + k.NrDok + QStringLiteral(" z dnia ") + dataNoty(k.Data)
               + QStringLiteral(", data sprzedaży ") + dataNoty(k.Data);
    }
    case 40: return dataNoty(nota.Data);
    case 50: return tytul(nota);
    case 54: return m_uwagiNoty.Uwagi;
    case 112: {
        TRegAccess *reg = GlobalRegAccess();
        return reg ? reg->ReadString(kSekcjaNoty, QStringLiteral("FaktoringInfo"), QString()) : QString();
    }
    case 130:
    case 230: return tytul(k);
    case 150: return dataSprzedazy(k);
    case 250: return dataSprzedazy(nota);
    case 160:
    case 260: return dataNoty(k.Data);
    case 170:
        db::DodajDni(platnosc, quint16(k.TerminPl));
        return dataNoty(platnosc);
    case 270:
        db::DodajDni(platnosc, quint16(nota.TerminPl));
        return dataNoty(platnosc);
    case 180: return sales::NazwaFormyPl(k.FormaPl);
    case 280: return sales::NazwaFormyPl(nota.FormaPl);
    case 304: return QStringLiteral("Mechanizm podzielonej płatności.");
    case 400: return sales::NazwaUzytkownika(nota.UzytkownikId);
    case 410: return nota.OdbiorcaDok;
    case 501: return PTDRozch_BlokPlatnika(m_db, k.PlatnikId);
    case 502: return platnikNoty();
    // The index is checked against the list, so the field is empty before block 710 has loaded it
    // and after Close.
    case 710: return m_rodoIndeks < m_rodo.size() ? m_rodo.at(m_rodoIndeks).left(160) : QString();
    case 910: return uwagi(m_uwagiKorygowanego);
    case 920: return uwagi(m_uwagiNoty);
    // Reading the vignette number clears its flag, so its block is printed once, as with the
    // remarks.
    case 911: m_uwagiKorygowanego.FlagaWiniety = false; return m_uwagiKorygowanego.NrWiniety;
    case 921: m_uwagiNoty.FlagaWiniety = false; return m_uwagiNoty.NrWiniety;
    case 1110: return k.MPK;
    default: return QString();
    }
}

// True leaves the block out. Block numbers are separate from field numbers: block 210 tests the
// note's remarks, while field 210 is the seller.
bool TPrintSourceNotaKor::SkipBlock(const TBlockToken &token)
{
    switch (token.Number()) {
    case 101: return m_korygowany.PlatnikId == 0;
    case 102: return m_nota.PlatnikId == 0;
    // Judged by the contractor of the corrected document, not of the note.
    case 112: return !contractors::CzyKontrahentFaktoring(m_korygowany.KontrahID);
    case 200: return !m_uwagiKorygowanego.FlagaUwagi;
    case 210: return !m_uwagiNoty.FlagaUwagi;
    case 220: return !m_uwagiKorygowanego.FlagaWiniety;
    case 230: return !m_uwagiNoty.FlagaWiniety;
    case 305: return m_nota.SplitPayment != 1;
    case 554: return m_uwagiNoty.Uwagi.isEmpty();
    case 555: return (m_nota.StanDokumentu & 1) == 0;
    // Testing this block also loads its lines and goes back to the first one, so it has to come
    // before field 710 and NextBlockRecord.
    case 710:
        m_rodo = PTDRozch_LinieRODO();
        m_rodoIndeks = 0;
        return m_rodo.isEmpty();
    default: return false;
    }
}

bool TPrintSourceNotaKor::NextBlockRecord(const TBlockToken &token)
{
    // Moves on first and then compares: with three lines the index goes to 1 and 2, and the third
    // call ends the block. Other blocks are printed once.
    if (token.Number() == 710)
        return ++m_rodoIndeks >= m_rodo.size();
    return true;
}

namespace {

quint16 SzablonNotaKor(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    const QString nazwa = id == 204 ? QStringLiteral("FVKORNAGL") : QStringLiteral("NotaKor");
    // Created before the tokens, which are bound to it. The objects are handed to the caller
    // through the reference parameters.
    s = new TPrintSourceNotaKor(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), wbudowane));
    return 0;
}

} // namespace

// Makes the template function, local to this source, callable from elsewhere. It is the way in for
// id 204, which isn't registered below.
quint16 PTDRozch_SzablonKorektyNagl(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                                    TTextFileLines *&image, TTemplateTokens *&tokens)
{
    return SzablonNotaKor(id, context, source, image, tokens);
}

void DodajWzorceNotaKor(TTemplateFactory &factory)
{
    factory.AddBuiltIn(43, SzablonNotaKor);
}

} // namespace vask::printouts
