#include "cash/receivables/ptnalez.h"

#include "cash/ekasa.h"
#include "cash/receivables/doklookup.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <memory>
#include <mutex>

namespace vask::cash {

QDateTime KoniecDnia(const QDateTime &data)
{
    return QDateTime(data.date().addDays(1), QTime(0, 0)).addMSecs(-1000);
}

QList<TNalezWiersz> Naleznosci(const TPTSNalez &p)
{
    // The sort is one of fixed fragments, never text from outside.
    QString sort;
    switch (p.Sortowanie) {
    case 0: sort = QStringLiteral("upper(c.nazwaskr)"); break;
    case 1: sort = QStringLiteral("upper(c.nip)"); break;
    case 2: sort = QStringLiteral("upper(c.logo)"); break;
    default: sort = QStringLiteral("upper(c.nazwa)"); break;
    }
    const QString sql = QStringLiteral(
        "with kor as (select distinct on (dotyczydokid) dotyczydokid, razemwartosc, kontrahid from nagldokrozch "
        "             where typdok = 10 and data < :data order by dotyczydokid, data desc, id desc), "
        " pl as (select nagldokrozchid, sum(wartosc) as s from platnosci where data <= :data group by nagldokrozchid), "
        " r as (select d.id, coalesce(k.razemwartosc, d.razemwartosc) as wartosc, coalesce(p.s, 0) as zaplacono, "
        "         d.nrdok, d.data::date as datawyst, "
        "         d.data::date + (select min(f.terminpl) from fpldok f "
        "                         where f.dokid = d.id and f.tabledok = 18 and f.terminpl > 0) as terminpl, "
        "         coalesce(k.kontrahid, d.kontrahid) as kontrahid "
        "       from nagldokrozch d left join kor k on k.dotyczydokid = d.id "
        "       left join pl p on p.nagldokrozchid = d.id "
        "       where d.typdok = 1 and d.data <= :data and coalesce(d.nrdok, '') <> '' "
        "         and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0 "
        "         and exists (select 1 from fpldok f where f.dokid = d.id and f.tabledok = 18 and f.terminpl > 0)) "
        "select r.id, r.wartosc, r.zaplacono, r.wartosc - r.zaplacono as dozaplaty, r.nrdok, r.datawyst, r.terminpl, "
        "  r.kontrahid, :data::date - r.terminpl as zwloka, "
        "  round(:stopa::numeric * round((:data::date - r.terminpl) / 365.0, 4), 4) as odsetkiproc, "
        "  round(:stopa::numeric * (:data::date - r.terminpl) * (r.wartosc - r.zaplacono) / 100.0 / 365, 2) as odsetki "
        "from r join kontrahent c on c.id = r.kontrahid "
        "where r.wartosc - r.zaplacono > 0 and (:k = 0 or r.kontrahid = :k) "
        "  and (not :zalegle or :data::date - r.terminpl > 0) "
        "order by %1, r.terminpl, r.id").arg(sort);
    db::SqlQuery q(SesjaLubGlowna(p.Sesja), sql);
    q.bind(QStringLiteral(":data"), KoniecDnia(p.Data));
    q.bind(QStringLiteral(":stopa"), p.Stopa.dividedBy(Currency::fromInt(100), 4));
    q.bind(QStringLiteral(":k"), p.KontrahID);
    q.bind(QStringLiteral(":zalegle"), p.Zalegle);
    q.run();
    QList<TNalezWiersz> out;
    while (q.next()) {
        TNalezWiersz w;
        w.ID = qint32(q.integer(0));
        w.Wartosc = Currency::fromHundredths(q.integer(1));
        w.Zaplacono = Currency::fromHundredths(q.integer(2));
        w.DoZaplaty = Currency::fromHundredths(q.integer(3));
        w.NrDok = q.text(4);
        w.DataWyst = q.value(5).toDate();
        w.TerminPl = q.value(6).toDate();
        w.KontrahID = qint32(q.integer(7));
        w.Zwloka = qint32(q.integer(8));
        w.OdsetkiProc = q.currency(9);
        w.Odsetki = q.currency(10);
        out.append(w);
    }
    return out;
}

namespace {

const QString kSaldoKwota = QStringLiteral(",0.00");
const QString kSaldoData = QStringLiteral("yyyy.MM.dd");
const QString kSaldoDzien = QStringLiteral("dd.MM.yyyy");

class TSaldoPrintSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPTSNalez *>(record);
        return true;
    }

    void Open() override
    {
        m_rows = Naleznosci(m_p);
        m_i = 0;
        m_suma = m_odsetki = Currency();
        if (!m_rows.isEmpty()) {
            m_suma = m_rows[0].DoZaplaty;
            m_odsetki = m_rows[0].Odsetki;
        }
        m_kontrahent = blokKontrahenta();
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1))
            return true;
        if (++m_i >= m_rows.size())
            return true;
        m_suma += m_rows[m_i].DoZaplaty;
        m_odsetki += m_rows[m_i].Odsetki;
        return false;
    }

    void GetField(TFieldToken &token) override
    {
        const TNalezWiersz *r = m_i < m_rows.size() ? &m_rows[m_i] : nullptr;
        const auto kwota = [](Currency c) { return numtext::formatCurrency(c, kSaldoKwota); };
        QString v;
        switch (token.Number()) {
        case 10: v = DaneAjentaWal(); break;
        case 13: v = MiejsceIDataWal(m_p.Zegar); break;
        case 15: v = m_p.Data.toString(kSaldoDzien); break;
        case 16: v = (m_p.Zegar ? *m_p.Zegar : systemClock()).now().toString(kSaldoDzien); break;
        case 20: v = m_kontrahent; break;
        case 110: if (r) v = r->NrDok; break;
        case 120: if (r) v = r->DataWyst.toString(kSaldoData); break;
        case 130: if (r) v = kwota(r->Wartosc); break;
        case 140: if (r) v = r->TerminPl.toString(kSaldoData); break;
        case 150: v = kwota(r ? r->DoZaplaty : Currency()); break;
        case 160: if (r) v = numtext::formatCurrency(r->OdsetkiProc.multipliedBy(Currency::fromInt(100)), QStringLiteral(",0.0000")); break;
        case 170: if (r) v = kwota(r->Odsetki); break;
        case 180: if (r) v = kwota(r->DoZaplaty + r->Odsetki); break;
        case 190: if (r) v = QString::number(r->Zwloka); break;
        case 250: v = kwota(m_suma); break;
        case 270: v = kwota(m_odsetki); break;
        case 280: v = kwota(m_suma + m_odsetki); break;
        default: break;
        }
        token.SetString(v.isEmpty() ? QStringLiteral(" ") : v);
    }

private:
    // Name, street, post code and town, tax id: one per line ("@").
    QString blokKontrahenta() const
    {
        const qint32 id = m_rows.isEmpty() ? m_p.KontrahID : m_rows[0].KontrahID;
        db::SqlQuery q(SesjaLubGlowna(m_p.Sesja), QStringLiteral(
            "select nazwa, ulicanumer, kodpoczt, miejscowosc, nip from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        q.run();
        if (!q.next())
            return QString();
        return q.text(0) + QLatin1Char('@') + q.text(1) + QLatin1Char('@') + q.text(2) + QLatin1Char(' ') + q.text(3)
               + QLatin1Char('@') + q.text(4);
    }

    TPTSNalez m_p;
    QList<TNalezWiersz> m_rows;
    qsizetype m_i = 0;
    Currency m_suma;
    Currency m_odsetki;
    QString m_kontrahent;
};

quint16 SaldoTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    const QString nazwa = id == WydrukSaldo ? QStringLiteral("SALDO") : QStringLiteral("WEZWANIEDOZAP");
    s = new TSaldoPrintSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukiSaldo()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPrintTemp(WydrukSaldo, SaldoTemp);
        RegisterPrintTemp(WydrukWezwanieDoZap, SaldoTemp);
    });
}

} // namespace vask::cash
