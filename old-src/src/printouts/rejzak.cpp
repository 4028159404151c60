/*
 * Reads the purchase documents of a period into memory and then answers the register's fields from
 * that list. Open collects the IDs with one query, loads each document through its storage object,
 * has it sum its positions by VAT symbol and keeps the texts, the amounts and the totals so far in
 * m_dokumenty; TekstPola later picks from there without going back to the database. SetParams has
 * to set the period before Open runs. A failure in Open empties the document list and puts a
 * result code on the printer, so no partial list is left.
 */
#include "printouts/rejzak.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "db/storage/managerstorageaccess.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <optional>

namespace vask::printouts {

namespace {

QDateTime chwila(db::TData d, db::TCzas t)
{
    // The day comes from the date value alone and the time of day from the time value alone; the
    // other half of each conversion is dropped.
    return QDateTime(db::DataToDateTime(d).date(), db::CzasToDateTime(t));
}

quint16 RejZakTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceRejZak(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("REJZAK.IMA"), wbudowane));
    // The field list is built over s, so the source has to exist first.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("REJZAK.TOK"), wbudowane));
    return 0;
}

} // namespace

void TeDokumentZakupu::LoadPoz()
{
    LoadPozByRef(db::TableIds::PozDokZak.id, 1, &db::TRecPozlDokZak::NaglDokZakID, [this](qint32 id) {
        auto *p = new TePozDokumentuZakupu(Pool());
        p->InitID(id);
        return p;
    });
}

std::vector<TePozDokumentuZakupu *> TeDokumentZakupu::Pozycje() const
{
    std::vector<TePozDokumentuZakupu *> list;
    // A document whose positions were not loaded has no PozList and answers an empty list, so the
    // callers need no null check.
    if (PozList)
        for (int i = 0; i < PozList->Count(); ++i)
            list.push_back(static_cast<TePozDokumentuZakupu *>(PozList->PozAt(i)));
    return list;
}

TePozDokumentuZakupu *TeDokumentZakupu::PozycjaTowaru(qint32 PozTowID) const
{
    for (TePozDokumentuZakupu *p : Pozycje())
        if (p->Rec->PozTowID == PozTowID)
            return p;
    return nullptr;
}

qint64 TeDokumentZakupu::ObliczZestawienieVAT(const QSqlDatabase &db)
{
    // Starting from empty buckets lets the sums be taken again on the same object without doubling
    // them.
    m_stawki.clear();
    for (const TePozDokumentuZakupu *p : Pozycje()) {
        const qint64 wartosc = sales::WartoscPozycjiTowaru(db, p->Rec->PozTowID, p->Rec->Ilosc, p->Rec->CenaJed);
        auto it = std::find_if(m_stawki.begin(), m_stawki.end(),
                               [&](const sales::TSumaStawkiVAT &s) { return s.VatSymbol == p->Rec->VatSymbol; });
        if (it == m_stawki.end()) {
            sales::TSumaStawkiVAT s;
            s.VatSymbol = p->Rec->VatSymbol;
            // The rate is taken from the first position with the symbol; later positions of the
            // same symbol add their value and do not change it.
            s.VatWartProc = p->Rec->VatProcent;
            m_stawki.append(s);
            it = m_stawki.end() - 1;
        }
        it->Brutto += wartosc;
    }
    // The buckets were made in the order of the positions; sorting by symbol gives every document
    // the same order of rates.
    std::sort(m_stawki.begin(), m_stawki.end(),
              [](const sales::TSumaStawkiVAT &a, const sales::TSumaStawkiVAT &b) { return a.VatSymbol < b.VatSymbol; });
    qint64 razem = 0;
    for (sales::TSumaStawkiVAT &s : m_stawki) {
        // VAT is taken once on the bucket's sum, not per position, so rounding happens once per
        // rate. Positions of 1000 and 500 under one symbol make one bucket of 1500, and the VAT is
        // that of 1500.
        s.VAT = sales::VatZNetto(s.Brutto, quint16(s.VatWartProc));
        razem += s.VAT;
    }
    Rec->RazemVAT = qint32(razem);
    return razem;
}

bool TPrintSourceRejZak::SetParams(void *record)
{
    if (!record)
        return false;
    const TPSRejZak &p = *static_cast<const TPSRejZak *>(record);
    ustawOkres(p.DataOd, p.CzasOd, p.DataDo, p.CzasDo);
    return true;
}

void TPrintSourceRejZak::Open()
{
    const QSqlDatabase db = SesjaRejestrow();
    // Codes set here: 1 the session is not open, 2 no document in the period, 3 a document could
    // not be loaded, 4 the rates of the period could not be closed.
    const auto blad = [this](quint16 kod) {
        m_dokumenty.clear();
        m_liczbaDok = 0;
        if (Printer())
            Printer()->SetResultCode(kod);
    };
    if (!db.isOpen())
        return blad(1);
    // On the purchase moment from the period's start; the register ends at
    // the first document of another type or after the period.
    db::SqlQuery q(db, QStringLiteral("select id, typdok, datazakupu from nagldokzakupu where datazakupu >= :od "
                                      "order by datazakupu, id"));
    q.bind(QStringLiteral(":od"), poczatek()).run();
    std::vector<qint32> ids;
    const QDateTime kon = koniec();
    while (q.next()) {
        if (q.integer(QStringLiteral("typdok")) != 1 || q.dateTime(QStringLiteral("datazakupu")) > kon)
            break;
        ids.push_back(qint32(q.integer(QStringLiteral("id"))));
    }
    if (ids.empty())
        return blad(2);
    db::TManagerStorageAccess pula;
    TPrintSourceRejSprz::TWartosci sumy;
    for (const qint32 id : ids) {
        OldObjectPtr<TeDokumentZakupu> dok(new TeDokumentZakupu(pula));
        dok->InitIDPrivate(id);
        // A header that did not load shows as a missing Rec or another ID. One such document ends
        // the whole register, as the running totals would be wrong without it.
        if (!dok->Rec || dok->Rec->ID != id)
            return blad(3);
        // The VAT is summed from the positions, so the register does not print the header's stored
        // RazemVAT.
        const qint64 vat = dok->ObliczZestawienieVAT(db);
        const db::TRecNaglDokZak &h = *dok->Rec;
        TDokument d;
        d.NrDok = h.NrDok.text();
        d.DataWystawienia = db::DataToDateTime(h.DataWystawienia);
        d.DataZakupu = chwila(h.DataZakupu, h.CzasZakupu);
        d.Nazwa = h.KontrahNazwa.text();
        d.Adres = h.KodPoczt.text() + QLatin1Char(' ') + h.Miejscowosc.text() + QStringLiteral(", ")
                  + h.UlicaNumer.text();
        d.NIP = h.NIP.text();
        d.RazemWartosc = Currency::fromInt(h.RazemWartosc);
        d.RazemVAT = Currency::fromInt(vat);
        // The positions are net: the value column is the bucket's value.
        dodajGrupy(dok->StawkiVAT(), false, true, h.DataWystawienia, d.Dok, sumy);
        // sumy lives across the loop, so each document keeps a copy of the totals up to and
        // including itself.
        d.Sumy = sumy;
        m_dokumenty.push_back(std::move(d));
    }
    m_liczbaDok = m_dokumenty.size();
    if (!zamknijStawki(db))
        blad(4);
}

void TPrintSourceRejZak::Close()
{
    m_dokumenty.clear();
    m_linie.clear();
    m_liczbaDok = 0;
}

QString TPrintSourceRejZak::TekstPola(int n) const
{
    // Past the last document d is null, and the fields that need no document can still be
    // answered.
    const TDokument *d = m_dok < m_dokumenty.size() ? &m_dokumenty[m_dok] : nullptr;
    if (const auto t = wspolnePole(n, d ? &d->Dok : nullptr, d ? &d->Sumy : nullptr))
        return *t;
    // Asked before the test for a document, so the owner's data print even for an empty list.
    if (n == 11)
        return contractors::DaneCPN();
    if (!d)
        return QStringLiteral(" ");
    switch (n) {
    // m_dok counts from 0, so the first document prints as 1, padded on the left to four
    // characters.
    case 10: return QString::number(m_dok + 1).rightJustified(4);
    case 20: return d->NrDok;
    case 30: return dataTekst(db::DateTimeToData(d->DataWystawienia));
    case 40: return dataTekst(db::DateTimeToData(d->DataZakupu));
    case 50: return d->Nazwa;
    case 60: return d->Adres;
    case 70: return d->NIP;
    // The positions are net, so the gross amount is the sum: 10000 with a VAT of 2300 prints the
    // amount of 12300.
    case 100: return FormatGroszeAsZl(d->RazemWartosc + d->RazemVAT);
    case 240: return FormatGroszeAsZl(d->RazemVAT);
    default: return QStringLiteral(" ");
    }
}

void DodajWzorzecRejZak(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukRejZak, RejZakTemp);
}

} // namespace vask::printouts
