/*
 * Splits payments made in currency forms into periods of constant exchange rate and feeds them to
 * the print template. Open does the real work: it reads the forms, their rates and the invoice
 * payments, lets a local helper find or open a period for each payment, sorts the periods and
 * loads the first one. After that Nastepny steps through them, block 2 inside block 1, and
 * TekstPola turns the current state into text. Both depend on the shared index m_i and the running
 * totals, so SetParams and Open must come first.
 */
#include "printouts/spwal.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/rejsprz.h"

#include <algorithm>
#include <map>

namespace vask::printouts {

namespace {

struct TKurs
{
    QDateTime Data;
    qint32 PrzelZl = 0, PrzelWal = 0;
};

// An invalid moment, or one the formatter refuses, prints as dashes instead of an empty text.
QString dataSpWal(const QDateTime &d)
{
    QString s;
    return d.isValid() && db::DataNaTekst(QStringLiteral("DDMMYYYY"), db::DateTimeToData(d), s) ? s
                                                                                               : QStringLiteral("----------");
}

QString czasSpWal(const QDateTime &d)
{
    QString s;
    return d.isValid() && db::CzasNaTekst(QStringLiteral("HHMM"), db::DateTimeToCzas(d), s) ? s : QStringLiteral("-----");
}

// Joins a separate date and time into one moment. A date that fails PoprawnaData gives a null
// QDateTime, which the two functions above print as dashes.
QDateTime chwilaSpWal(db::TData d, db::TCzas t)
{
    const QDateTime dt = db::DataToDateTime(d);
    return db::PoprawnaData(d) ? QDateTime(dt.date(), db::CzasToDateTime(t)) : QDateTime();
}

// The source must exist before the tokens, which are built over it. All three objects are handed
// to the caller through the reference parameters.
quint16 SpWalTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceSpWal(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("SpWal.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("SpWal.TOK"), wbudowane));
    return 0;
}

} // namespace

// Multiplies before dividing, in 128 bits, so a large amount cannot overflow the product. At
// PrzelWal 100 and PrzelZl 450, 45000 grosze give 45000 x 100 / 450 = 10000, that is 100.00 of the
// currency. A zero PrzelZl gives 0 instead of a division by zero.
qint64 NaWalute(qint64 grosze, qint32 przelWal, qint32 przelZl)
{
    return przelZl == 0 ? 0 : ZaokrIntRatio(__int128(grosze) * przelWal, przelZl);
}

bool TPrintSourceSpWal::SetParams(void *record)
{
    if (!record)
        return false;
    // The cast is unchecked: the record has to be a TPSSpWal. It is copied, so the caller's record
    // need not outlive this call.
    m_p = *static_cast<const TPSSpWal *>(record);
    return true;
}

void TPrintSourceSpWal::Open()
{
    m_okresy.clear();
    // Stays true on both early returns below, so blocks 1 and 2 end at once when there is nothing
    // to list.
    m_koniec = true;
    const QSqlDatabase db = SesjaRejestrow();
    if (!db.isOpen()) {
        if (Printer())
            Printer()->SetResultCode(1);
        return;
    }
    const QDateTime od = chwilaSpWal(m_p.DataOd, m_p.CzasOd), do_ = chwilaSpWal(m_p.DataDo, m_p.CzasDo);

    // The forms taken: the chosen one, else every currency form (type bit 128).
    std::map<qint32, QString> formy;
    db::SqlQuery f(db, QStringLiteral("select id, coalesce(nazwa, '') as nazwa, coalesce(typ, 0) as typ from formplat"));
    f.run();
    while (f.next()) {
        const qint32 id = qint32(f.integer(QStringLiteral("id")));
        // A form chosen by id is taken whatever its type bits are; the bit decides only when no
        // form was chosen.
        if (m_p.FormaPlID != 0 ? id == m_p.FormaPlID : (f.integer(QStringLiteral("typ")) & 128) != 0)
            formy[id] = f.text(QStringLiteral("nazwa")).left(20);
    }
    std::map<qint32, std::vector<TKurs>> kursy;
    // The order by date within a form matters: the search in the helper below takes the first row
    // that is not before the payment and steps back one.
    db::SqlQuery k(db, QStringLiteral("select formplatid, coalesce(przelzl, 0) as przelzl, coalesce(przelwal, 0) as przelwal, data "
                                      "from przelwal order by formplatid, data, id"));
    k.run();
    while (k.next())
        kursy[qint32(k.integer(QStringLiteral("formplatid")))].push_back(
            {k.dateTime(QStringLiteral("data")), qint32(k.integer(QStringLiteral("przelzl"))),
             qint32(k.integer(QStringLiteral("przelwal")))});

    // Books one payment of 'kwota' grosze made at t. With rates from 1 May and 10 May, a payment
    // on 5 May stops the search at the 10 May row and takes the 1 May rate; a payment at exactly
    // the moment of a rate row still takes the row before it.
    const auto dodaj = [&](qint32 forma, QDateTime t, qint64 kwota) {
        const std::vector<TKurs> &lista = kursy[forma];
        // The rate of the form valid at t: its latest row before t.
        auto nast = std::find_if(lista.begin(), lista.end(), [&](const TKurs &r) { return r.Data >= t; });
        // The form has no rate before t, or no rates at all, so the payment cannot be converted
        // and is left out of the listing.
        if (nast == lista.begin())
            return;
        const TKurs &kurs = *(nast - 1);
        TOkresKursu *okres = nullptr;
        for (TOkresKursu &o : m_okresy)
            if (o.FormaPl == forma && o.Od < t && (!okres || o.Od > okres->Od))
                okres = &o;
        if (okres && okres->Do > t) {
            okres->KwotaZl += kwota;
            // Each payment is converted and rounded on its own, so the period's currency amount is
            // a sum of rounded amounts and may differ slightly from converting KwotaZl as a whole.
            okres->KwotaWal += NaWalute(kwota, kurs.PrzelWal, kurs.PrzelZl);
            return;
        }
        TOkresKursu o;
        o.ID = qint32(m_okresy.size()) + 1;
        o.FormaPl = forma;
        o.Nazwa = formy[forma];
        o.PrzelWal = kurs.PrzelWal;
        o.PrzelZl = kurs.PrzelZl;
        // The period is cut to the listing's range: a rate older than the start is shown from
        // 'od', and one with no successor runs to 'do_'.
        o.Od = kurs.Data < od ? od : kurs.Data;
        o.Do = nast != lista.end() ? nast->Data : do_;
        o.KwotaZl = kwota;
        o.KwotaWal = NaWalute(kwota, kurs.PrzelWal, kurs.PrzelZl);
        m_okresy.push_back(o);
    };

    // The invoices of the period by their payment rows: a cancelled one, one
    // made from notes without the state bits 16 or 512, and with the option
    // one made from receipts, are left out.
    const bool ajent = m_p.Tabele != 0;
    // An invoice paid in several rows comes back once per row, so each part reaches its own form.
    // The header table and the :tab value must change together, since fpldok is matched by both
    // document id and table number.
    db::SqlQuery q(db, QStringLiteral(
        "select ndr.data, f.formaplid, round(f.kwota * 100) as grosze from %1 ndr "
        "join fpldok f on f.dokid = ndr.id and f.tabledok = :tab "
        "where ndr.data between :od and :do and ndr.typdok in (1, 2) and coalesce(ndr.standokumentu, 0) & 1 = 0 "
        "  and not (coalesce(ndr.dotyczytypdok, 0) = 3 and coalesce(ndr.standokumentu, 0) & 528 = 0) "
        "  and (:paragony = 0 or coalesce(ndr.dotyczytypdok, 0) <> 12) "
        "order by ndr.data, ndr.id, f.id").arg(ajent ? QStringLiteral("nagldokrozch") : QStringLiteral("nagldokrozchcpn")));
    q.bind(QStringLiteral(":tab"), ajent ? 18 : 44).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_)
        .bind(QStringLiteral(":paragony"), m_p.Paragony).run();
    while (q.next()) {
        const qint32 forma = qint32(q.integer(QStringLiteral("formaplid")));
        if (formy.count(forma))
            dodaj(forma, q.dateTime(QStringLiteral("data")), q.integer(QStringLiteral("grosze")));
    }
    // Nastepny detects the end of a form by comparing neighbours, so the periods of one form must
    // stand together. The ID settles equal starts.
    std::sort(m_okresy.begin(), m_okresy.end(), [](const TOkresKursu &a, const TOkresKursu &b) {
        return a.FormaPl != b.FormaPl ? a.FormaPl < b.FormaPl : a.Od != b.Od ? a.Od < b.Od : a.ID < b.ID;
    });
    if (m_okresy.empty()) {
        if (Printer())
            Printer()->SetResultCode(2);
        return;
    }
    m_i = 0;
    m_koniec = false;
    m_forma = m_okresy[0].FormaPl;
    // The first period is counted here because Nastepny adds only the periods it moves to.
    m_sumaWal = m_okresy[0].KwotaWal;
    m_sumaZl = m_okresy[0].KwotaZl;
    m_razemZl = m_sumaZl;
}

void TPrintSourceSpWal::Close()
{
    m_okresy.clear();
    m_koniec = true;
}

void TPrintSourceSpWal::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

bool TPrintSourceSpWal::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

bool TPrintSourceSpWal::Nastepny(int blok)
{
    switch (blok) {
    case 1: {
        if (m_koniec)
            return true;
        // Block 2 has already moved m_i to the first period of this form, so block 1 only restarts
        // the form's totals from it and does not advance.
        const TOkresKursu &o = m_okresy[m_i];
        m_forma = o.FormaPl;
        m_sumaWal = o.KwotaWal;
        m_sumaZl = o.KwotaZl;
        m_razemZl += o.KwotaZl;
        return false;
    }
    case 2: {
        if (m_koniec || ++m_i >= m_okresy.size()) {
            m_koniec = true;
            return true;
        }
        const TOkresKursu &o = m_okresy[m_i];
        // The next form's period is left uncounted here; block 1 adds it to m_razemZl. For periods
        // A1, A2, B1 the total gets A1 in Open, A2 in this block and B1 in block 1.
        if (o.FormaPl != m_forma)
            return true;
        m_sumaWal += o.KwotaWal;
        m_sumaZl += o.KwotaZl;
        m_razemZl += o.KwotaZl;
        return false;
    }
    default: return false;
    }
}

QString TPrintSourceSpWal::TekstPola(int n) const
{
    const auto zl = [](qint64 v) { return FormatGroszeAsZl(Currency::fromInt(v)); };
    switch (n) {
    case 11: return m_p.Tabele != 0 ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(":") + dataSpWal(DzisRejestrow());
    case 30: return dataSpWal(chwilaSpWal(m_p.DataOd, m_p.CzasOd));
    case 40: return czasSpWal(chwilaSpWal(m_p.DataOd, m_p.CzasOd));
    case 50: return dataSpWal(chwilaSpWal(m_p.DataDo, m_p.CzasDo));
    case 60: return czasSpWal(chwilaSpWal(m_p.DataDo, m_p.CzasDo));
    case 250: return zl(m_sumaWal);
    case 260: return zl(m_sumaZl);
    case 360: return zl(m_razemZl);
    default: break;
    }
    if (m_okresy.empty())
        return QStringLiteral(" ");
    // At the end m_i stands one past the last period, so it is clamped. After block 2 ends on a
    // change of form, these fields already show the next form, while 250 and 260 still hold the
    // totals of the form just listed.
    const TOkresKursu &o = m_okresy[std::min(m_i, m_okresy.size() - 1)];
    switch (n) {
    case 110: return o.Nazwa;
    case 120:
        return dataSpWal(o.Od) + QLatin1Char(' ') + czasSpWal(o.Od).rightJustified(5) + QStringLiteral(" - ")
               + dataSpWal(o.Do) + QLatin1Char(' ') + czasSpWal(o.Do);
    case 130: return zl(o.PrzelZl);
    case 140: return zl(o.PrzelWal);
    case 150: return zl(o.KwotaWal);
    case 160: return zl(o.KwotaZl);
    default: return QStringLiteral(" ");
    }
}

void DodajWzorzecSpWal(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukSpWal, SpWalTemp);
}

} // namespace vask::printouts
