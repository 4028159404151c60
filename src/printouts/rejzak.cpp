/*
 * Builds the printout of a period's purchase documents, with each document's values split into VAT
 * groups and running totals. SetParams stores the period and resets the rate tracking. Open then
 * loads the documents, has each TeDokumentZakupu compute its VAT summary, and keeps the finished
 * values in m_dokumenty. TekstPola formats what Open stored for the document at m_dok, plus the
 * header fields and the rate summary. RejZakTemp joins this source to its templates, and
 * DodajWzorzecRejZak makes it known to the factory.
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

// A date that cannot be formatted prints as 01.01.2000, so the field is never left blank.
QString dataRejZak(db::TData d)
{
    QString s;
    return db::DataNaTekst(QStringLiteral("DDMMYYYY"), d, s) ? s : QStringLiteral("01.01.2000");
}

QString czasRejZak(db::TCzas t)
{
    QString s;
    return db::CzasNaTekst(QStringLiteral("HHMM"), t, s) ? s : QStringLiteral("00:00");
}

// Joins a record's separate date and time into one moment; only the date part of the converted
// date is used.
QDateTime chwila(db::TData d, db::TCzas t)
{
    return QDateTime(db::DataToDateTime(d).date(), db::CzasToDateTime(t));
}

// Hands three new objects back through the reference parameters and keeps none of them. The source
// has to be created first, because the tokens object is built on it.
quint16 RejZakTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceRejZak(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("REJZAK.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("REJZAK.TOK"), wbudowane));
    return 0;
}

} // namespace

// Loads the positions whose NaglDokZakID refers to this document; each is created in the
// document's own pool.
void TeDokumentZakupu::LoadPoz()
{
    LoadPozByRef(db::TableIds::PozDokZak.id, 1, &db::TRecPozlDokZak::NaglDokZakID, [this](qint32 id) {
        auto *p = new TePozDokumentuZakupu(Pool());
        p->InitID(id);
        return p;
    });
}

// A document without a position list gives an empty vector. The pointers are the list's own
// objects, so callers must not delete them.
std::vector<TePozDokumentuZakupu *> TeDokumentZakupu::Pozycje() const
{
    std::vector<TePozDokumentuZakupu *> list;
    if (PozList)
        for (int i = 0; i < PozList->Count(); ++i)
            list.push_back(static_cast<TePozDokumentuZakupu *>(PozList->PozAt(i)));
    return list;
}

// Returns the first position with this PozTowID, or nullptr when there is none.
TePozDokumentuZakupu *TeDokumentZakupu::PozycjaTowaru(qint32 PozTowID) const
{
    for (TePozDokumentuZakupu *p : Pozycje())
        if (p->Rec->PozTowID == PozTowID)
            return p;
    return nullptr;
}

// Rebuilds m_stawki from the positions, one entry per VAT symbol, and returns the document's VAT.
// The entry takes its rate from the first position with that symbol. Brutto holds net sums here,
// in spite of its name. Positions worth 10000 and 5000 under one symbol become one entry of 15000,
// and VAT is taken once from that sum, not per position.
qint64 TeDokumentZakupu::ObliczZestawienieVAT(const QSqlDatabase &db)
{
    m_stawki.clear();
    for (const TePozDokumentuZakupu *p : Pozycje()) {
        const qint64 wartosc = sales::WartoscPozycjiTowaru(db, p->Rec->PozTowID, p->Rec->Ilosc, p->Rec->CenaJed);
        auto it = std::find_if(m_stawki.begin(), m_stawki.end(),
                               [&](const sales::TSumaStawkiVAT &s) { return s.VatSymbol == p->Rec->VatSymbol; });
        if (it == m_stawki.end()) {
            sales::TSumaStawkiVAT s;
            s.VatSymbol = p->Rec->VatSymbol;
            s.VatWartProc = p->Rec->VatProcent;
            m_stawki.append(s);
            it = m_stawki.end() - 1;
        }
        it->Brutto += wartosc;
    }
    std::sort(m_stawki.begin(), m_stawki.end(),
              [](const sales::TSumaStawkiVAT &a, const sales::TSumaStawkiVAT &b) { return a.VatSymbol < b.VatSymbol; });
    qint64 razem = 0;
    for (sales::TSumaStawkiVAT &s : m_stawki) {
        s.VAT = sales::VatZNetto(s.Brutto, quint16(s.VatWartProc));
        razem += s.VAT;
    }
    // The loaded record's VAT total is replaced by the computed one, narrowed to 32 bits; the
    // caller gets the full sum.
    Rec->RazemVAT = qint32(razem);
    return razem;
}

bool TPrintSourceRejZak::SetParams(void *record)
{
    if (!record)
        return false;
    // The cast is unchecked: the caller must pass a TPSRejZak.
    const TPSRejZak &p = *static_cast<const TPSRejZak *>(record);
    m_dataOd = p.DataOd;
    m_czasOd = p.CzasOd;
    m_dataDo = p.DataDo;
    m_czasDo = p.CzasDo;
    // Open only adds rates to the tracking, so the reset for the new period has to happen before
    // it.
    m_stawki.Zeruj(m_dataOd, m_dataDo);
    return true;
}

void TPrintSourceRejZak::Open()
{
    const QSqlDatabase db = SesjaRejestrow();
    // Every failure drops the documents gathered so far, so no partial register remains. Codes: 1
    // session not open, 2 no documents in the period, 3 a document that did not load, 4 the rate
    // summary failed.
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
        // InitIDPrivate's outcome is judged by the record: it must exist and carry the requested
        // ID.
        if (!dok->Rec || dok->Rec->ID != id)
            return blad(3);
        // Has to run before StawkiVAT() is read below, since it fills those entries.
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
        const auto kubelek = [&](quint16 g) -> std::optional<sales::TSumaStawkiVAT> {
            for (const sales::TSumaStawkiVAT &s : dok->StawkiVAT())
                if (s.VatSymbol == g)
                    return s;
            return std::nullopt;
        };
        for (size_t g = 0; g < 6; ++g) {
            const auto b = kubelek(GrupyVAT[g]);
            if (!b)
                continue;
            // The positions are net: the value column is the bucket's value.
            d.Dok.Netto[g] = Currency::fromInt(b->Brutto);
            d.Dok.VAT[g] = Currency::fromInt(b->VAT);
            sumy.Netto[g] += d.Dok.Netto[g];
            sumy.VAT[g] += d.Dok.VAT[g];
            // The rate is dated by the issue date, while the documents are walked by purchase
            // moment.
            m_stawki.Stawka(int(g), b->VatWartProc, h.DataWystawienia);
        }
        if (const auto b = kubelek(64)) {
            d.Dok.Brutto64 = Currency::fromInt(b->Brutto);
            sumy.Brutto64 += d.Dok.Brutto64;
        }
        // Each document keeps its own copy of the totals so far: net values of 100.00 and 50.00 in
        // one group store 100.00, then 150.00.
        d.Sumy = sumy;
        m_dokumenty.push_back(std::move(d));
    }
    m_liczbaDok = m_dokumenty.size();
    if (!zamknijStawki(db))
        blad(4);
}

// Needed between two runs of Open, which appends to m_dokumenty without emptying it first.
void TPrintSourceRejZak::Close()
{
    m_dokumenty.clear();
    m_linie.clear();
    m_liczbaDok = 0;
}

QString TPrintSourceRejZak::TekstPola(int n) const
{
    // Summary fields do not depend on the current document, so they are answered before the m_dok
    // check.
    if (n >= 600)
        return tekstStawki(n);
    switch (n) {
    case 1: return QStringLiteral("10");
    case 2:
    case 3:
    case 4:
    case 5: return QStringLiteral(" ");
    case 11: return contractors::DaneCPN();
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ") + dataRejZak(db::DateTimeToData(DzisRejestrow()));
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    case 510: return dataRejZak(m_dataOd);
    case 520: return czasRejZak(m_czasOd);
    case 530: return dataRejZak(m_dataDo);
    case 540: return czasRejZak(m_czasDo);
    default: break;
    }
    // Fields from here on need a current document; past the last one, or with none, they print
    // blank.
    if (m_dok >= m_dokumenty.size())
        return QStringLiteral(" ");
    const TDokument &d = m_dokumenty[m_dok];
    const auto zl = [](Currency c) { return FormatGroszeAsZl(c); };
    if (n >= 110 && n <= 220 && n % 10 == 0) {
        // Fields alternate net and VAT for the six groups: 150 gives i = 4, the net value at index
        // 2 (group 4), and 160 gives its VAT.
        const size_t i = size_t(n - 110) / 10;
        return zl(i % 2 == 0 ? d.Dok.Netto[i / 2] : d.Dok.VAT[i / 2]);
    }
    if (n >= 310 && n <= 420 && n % 10 == 0) {
        const size_t i = size_t(n - 310) / 10;
        return zl(i % 2 == 0 ? d.Sumy.Netto[i / 2] : d.Sumy.VAT[i / 2]);
    }
    switch (n) {
    case 10: return QString::number(m_dok + 1).rightJustified(4);
    case 20: return d.NrDok;
    case 30: return dataRejZak(db::DateTimeToData(d.DataWystawienia));
    case 40: return dataRejZak(db::DateTimeToData(d.DataZakupu));
    case 50: return d.Nazwa;
    case 60: return d.Adres;
    case 70: return d.NIP;
    case 100: return zl(d.RazemWartosc + d.RazemVAT);
    case 230: return zl(d.Dok.Brutto64);
    case 240: return zl(d.RazemVAT);
    // Adds up the groups' running totals, net, VAT and exempt, whereas field 100 starts from the
    // header's RazemWartosc.
    case 300: {
        Currency s = d.Sumy.Brutto64;
        for (size_t g = 0; g < 6; ++g)
            s += d.Sumy.Netto[g] + d.Sumy.VAT[g];
        return zl(s);
    }
    case 430: return zl(d.Sumy.Brutto64);
    case 440: {
        Currency s;
        for (const Currency &v : d.Sumy.VAT)
            s += v;
        return zl(s);
    }
    default: return QStringLiteral(" ");
    }
}

void DodajWzorzecRejZak(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukRejZak, RejZakTemp);
}

} // namespace vask::printouts
