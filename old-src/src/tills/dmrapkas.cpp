/*
 * Collects the figures of a cash report from the database and feeds them to print templates.
 * TdmRapKas runs the queries for a period and for either one till or a set of cashiers. TPTRapKas
 * answers the numbered blocks and fields of a template, pulling query rows and adding up sums as
 * it goes, so the order in which the template asks is part of the calculation: a total covers what
 * was visited before it. TPTRapKasTmp changes the period and the balance sides, for a till since
 * its last report. StanKasyWaluty() gives one balance by that same closing calculation, without a
 * printout.
 */
#include "tills/dmrapkas.h"

#include "tills/eprzesmk.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QMap>
#include <QRegularExpression>

#include <exception>
#include <map>
#include <mutex>

namespace vask::cash {

namespace {

// The start of the period when a till has no earlier report, early enough to take in all its
// movements. As the initial value of both ends it makes a period that finds nothing.
const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

// The payment rows a cash report counts: a document number, not about a
// receipt, a WZ only when paid in cash and an invoice for a WZ only when it was not.
const QString kFplWarunki = QStringLiteral(
    " f.data between :od and :do and octet_length(coalesce(f.nrdok, '')) > 0"
    " and coalesce(f.dotyczytypdok, 0) <> 12"
    " and not (f.typdok in (1, 10) and coalesce(f.dotyczytypdok, 0) = 3"
    "          and (coalesce(f.standokumentu, 0) & 16777216) <> 0)"
    " and not (f.typdok in (3, 29) and (coalesce(f.standokumentu, 0) & 16777216) = 0)");
// Begins with "and", so it has to follow a condition; it is appended to warunkiFpl().
const QString kTylkoGotowka = QStringLiteral(" and f.typ = 1");

QString kwotaRk(Currency v, const char *mask)
{
    return numtext::formatCurrency(v, QString::fromLatin1(mask));
}

QString dataRk(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

QString dataGodzinaRk(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
}

// A document type missing from the table prints as "**".
QString skrotTypu(qint32 typDok)
{
    const DokTypTexts *d = FindDokTyp(quint16(typDok));
    return d && d->skrot ? QString::fromUtf8(d->skrot) : QStringLiteral("**");
}

// False for a missing query and also once next() has run past the last row, which is how the group
// code below notices the end.
bool naWierszu(const std::unique_ptr<db::SqlQuery> &q)
{
    return q && q->raw().isValid();
}

// The currency balance table, ordered by currency with PLN (0) first.
class TabelaWalut
{
public:
    // Finds the currency's row or adds it with zero amounts. The name is set on adding, so a later
    // call with another code does not rename the row.
    TStanWaluty &wiersz(qint32 walutaID, const QString &skrot)
    {
        auto it = m_wiersze.find(walutaID);
        if (it == m_wiersze.end()) {
            TStanWaluty w;
            w.WalutaID = walutaID;
            w.WalutaNazwa = walutaID == 0 ? QStringLiteral("PLN") : skrot.left(20);
            it = m_wiersze.insert(walutaID, w);
        }
        return *it;
    }
    TStanWaluty &pln() { return wiersz(0, QString()); }

    // One side of the table from a report's cash and currency rows, or from
    // the cash and the stock now: PLN keeps the cash without the currency's value.
    void strona(bool poczatek, Currency gotowka, const QList<TdmRapKas::WalutaRaportu> &waluty)
    {
        // The cash amount includes the value of the currency held, so that value is taken out of
        // PLN again below. Cash 1000 with 50 units at 4.20 gives 50 in the currency's row and 1000
        // - 210 = 790 in PLN.
        pole(pln(), poczatek) += gotowka;
        Currency wartosc;
        for (const TdmRapKas::WalutaRaportu &w : waluty) {
            // The same currency may come several times at different rates; the amounts meet in one
            // row, while the value is worked out rate by rate.
            pole(wiersz(w.WalutaID, w.Skrot), poczatek) += w.Ilosc;
            wartosc += w.Kurs.multipliedBy(w.Ilosc, 4);
        }
        pole(pln(), poczatek) -= wartosc;
    }
    // Clears the opening and closing amounts and leaves Ilosc, the movement gathered while
    // printing. strona() adds to what is there, so this must run before it.
    void zerujKonce()
    {
        for (TStanWaluty &w : m_wiersze)
            w.IloscPocz = w.IloscKonc = Currency();
    }
    // Looks up without adding a row, unlike wiersz(); null when the currency has none.
    const TStanWaluty *znajdz(qint32 walutaID) const
    {
        auto it = m_wiersze.constFind(walutaID);
        return it == m_wiersze.constEnd() ? nullptr : &*it;
    }
    QList<TStanWaluty> niezerowe() const
    {
        QList<TStanWaluty> out;
        // One amount other than 0 keeps the row: opening 100, movement -100 and closing 0 is still
        // printed. The map runs by key, which puts PLN first.
        for (const TStanWaluty &w : m_wiersze)
            if (w.IloscPocz != Currency() || w.Ilosc != Currency() || w.IloscKonc != Currency())
                out.append(w);
        return out;
    }

private:
    static Currency &pole(TStanWaluty &w, bool poczatek) { return poczatek ? w.IloscPocz : w.IloscKonc; }
    QMap<qint32, TStanWaluty> m_wiersze;
};

// The closing side of printouts 197 and 198: the last report's cash with
// the cash flows since, and the currency stock now.
void stronaKoncowaTmp(TdmRapKas &dm, TabelaWalut &t, const std::optional<TdmRapKas::Raport> &ost)
{
    // Needs UstawOkres() to have run: the flows use its till and period, and the stock its till.
    // Without a last report the cash starts from 0.
    t.strona(false, (ost ? ost->Gotowka : Currency()) + dm.Przeplywy(), dm.StanWalut());
}

// In this source SkipBlock() opens a block's query and reads its first row, NextBlockRecord()
// reads on from the second, and GetField() prints the current row or a sum. Both block methods
// answer true to stop, either before the block or at its end.
class TPTRapKas : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The pointer must be to a TRapKasowyParams, as the cast is unchecked. The record is
        // copied, but a clock it points to has to live as long as the printing.
        m_p = *static_cast<const TRapKasowyParams *>(record);
        return true;
    }

    void Open() override
    {
        // The data module comes first because otworzOkres() may read the stored report through it;
        // the period found there is then set for all the queries that follow.
        m_dm = std::make_unique<TdmRapKas>(SesjaLubGlowna(m_p.Sesja));
        otworzOkres();
        m_dm->UstawOkres(m_kasaID, m_od, m_do);
    }

    void Close() override
    {
        // The queries are dropped before the data module that made them.
        m_zapytania.clear();
        m_fp.reset();
        m_wal.reset();
        m_dm.reset();
    }

    bool SkipBlock(const TBlockToken &token) override
    {
        const int n = token.Number();
        switch (n) {
        case 1:
            if (m_p.DokDet) {
                // Rows come by document, with receipts gathered by day unless ParDet asks for them
                // singly.
                m_fp = m_dm->FormyPlatDokumenty(m_p.TylkoGotowka, !m_p.ParDet);
                // No row, or a first row without a payment form, leaves the block out.
                if (!m_fp->next() || m_fp->integer(QStringLiteral("formaplid")) == 0)
                    return true;
                grupaZWiersza();
            } else {
                m_fp = m_dm->FormyPlatSuma(m_p.TylkoGotowka);
                if (!m_fp->next() || m_fp->integer(QStringLiteral("formaplid")) == 0)
                    return true;
                // The first row is added here because NextBlockRecord() starts with the second.
                // With documents shown, a group's sum is added when the group ends instead.
                m_suma += m_fp->currency(QStringLiteral("kwota"));
            }
            return false;
        case 300: return !m_p.DokDet;
        case 30: return false;
        // The last digit picks the kind: 101 takes the documents marked "Z" and 100 all the
        // others, so no document is in both. 200 and 201 split the same way by "C".
        case 100: case 101: return linie(n, m_p.KPDet, m_dm->DokKasaPozycje(tdKP, QStringLiteral("Z"), n == 101));
        case 200: case 201: return linie(n, m_p.KWDet, m_dm->DokKasaPozycje(8, QStringLiteral("C"), n == 201));
        // 800 lists the transfers out of the till, 900 those into it.
        case 800: return linie(n, m_p.MKMinusDet, m_dm->PrzesunieciaPozycje(true));
        case 900: return linie(n, m_p.MKPlusDet, m_dm->PrzesunieciaPozycje(false));
        case 10: case 11: return !m_p.KPDet;
        case 20: case 21: return !m_p.KWDet;
        case 80: return !m_p.MKMinusDet;
        case 90: return !m_p.MKPlusDet;
        case 500: case 600:
            // The cash gathered by the fields printed so far becomes the PLN movement, so the cash
            // blocks must come before this one. It is done before the query is tested, and so also
            // without any currency movement.
            if (n == 500)
                m_tabela.pln().Ilosc += m_gotowka;
            m_wal = m_dm->WalutaRuch(n == 500);
            m_lp = 1;
            m_walWszystkie = Currency();
            if (!m_wal->next())
                return true;
            walutaZWiersza();
            return false;
        case 700:
            // The balance is worked out here and then frozen in a list, so blocks 500 and 600 must
            // have been walked before for the movement column to be filled.
            policzTabele();
            m_bilans = m_tabela.niezerowe();
            m_bilansPoz = 0;
            m_lp = 1;
            return false;
        case 7: return m_bilansPoz >= m_bilans.size();
        default: return false;
        }
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        const int n = token.Number();
        switch (n) {
        case 1:
            if (!m_fp)
                return true;
            if (m_p.DokDet) {
                // When the document lines were not walked by block 30, the rest of the group is
                // read here, so that its sum is complete and the query stands behind it.
                if (!m_grupaRuszona)
                    while (dalejWGrupie()) {}
                m_suma += m_sumaBloku;
                if (!naWierszu(m_fp))
                    return true;
                // The query already stands on the first row of the next group, read while looking
                // for the end of the last one. Another next() here would lose that row.
                grupaZWiersza();
                return false;
            }
            if (!m_fp->next())
                return true;
            m_suma += m_fp->currency(QStringLiteral("kwota"));
            return false;
        case 30:
            if (!m_p.DokDet || !m_fp)
                return true;
            return !dalejWGrupie();
        case 10: case 11: case 20: case 21: case 80: case 90: {
            const std::unique_ptr<db::SqlQuery> &q = zapytanie(kontener(n));
            if (!q || !q->next())
                return true;
            // Adds the lines from the second on; linie() has put the first into the sum.
            m_sumaBloku += kwotaLinii(*q);
            return false;
        }
        case 5: case 6: {
            if (!m_wal)
                return true;
            // As with the payment groups: rates not walked by block 51 or 61 are read now, before
            // the currency's amounts are used.
            if (!m_walRuszona)
                while (dalejWWalucie()) {}
            m_walWszystkie += m_walWartosc;
            TStanWaluty &w = m_tabela.wiersz(m_walID, m_walSkrot);
            if (n == 5)
                w.Ilosc += m_walIlosc;
            else
                w.Ilosc -= m_walIlosc;
            // After the last currency the whole value moves between the currencies and PLN. With a
            // cash movement of 1000 and 100 units bought at 4.20, PLN ends at 1000 - 420 = 580 and
            // the currency at +100, the same division strona() makes for the opening and closing
            // sides.
            if (!naWierszu(m_wal)) {
                if (n == 5)
                    m_tabela.pln().Ilosc -= m_walWszystkie;
                else
                    m_tabela.pln().Ilosc += m_walWszystkie;
                return true;
            }
            walutaZWiersza();
            return false;
        }
        // Ends at the last rate of the currency, leaving the next currency's first row current for
        // block 5 or 6.
        case 51: case 61: return !dalejWWalucie();
        case 7:
            ++m_bilansPoz;
            return m_bilansPoz >= m_bilans.size();
        default: return true;
        }
    }

    // Some fields do more than print: 1 advances the line number, and 110, 210, 310, 810, 910 and
    // their variants add to the running totals. A template therefore has to print each of these
    // once, and before the totals 400 to 420.
    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        const TTekstyWydrukow &t = TekstyWydrukow();
        switch (n) {
        case 1: token.SetString(QString::number(m_lp++)); break;
        // The supplier of this text may be unset; the field is then empty.
        case 11: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13:
            token.SetString((t.MiastoWystawienia ? t.MiastoWystawienia() : QString()) + QStringLiteral(": ")
                            + dataRk(teraz()));
            break;
        case 15: token.SetString(m_nrDok); break;
        case 16: token.SetString(m_kasaNazwa); break;
        case 20: token.SetString(dataGodzinaRk(m_od)); break;
        case 30: token.SetString(dataGodzinaRk(m_do)); break;
        case 40: token.SetString(NazwaUzytkownikaWydruku(m_dm->Sesja(), m_uzytkownikID)); break;
        case 99: {
            const TRecUzytkownikDesc u = UzytkownikDesc();
            token.SetString(u.Imie + QLatin1Char(' ') + u.Nazwisko);
            break;
        }
        case 110: case 111:
            // With details the sum was gathered while the lines were printed, so the field must
            // come before another line block resets it. Without details the database is asked for
            // the same sum.
            token.SetString(kwotaRk(wplyw(m_p.KPDet ? m_sumaBloku : m_dm->DokKasaSuma(tdKP, QStringLiteral("Z"), n == 111)),
                                ",0.00"));
            break;
        case 210: case 211:
            token.SetString(kwotaRk(wyplyw(m_p.KWDet ? m_sumaBloku : m_dm->DokKasaSuma(8, QStringLiteral("C"), n == 211)),
                                ",0.00"));
            break;
        case 810: token.SetString(kwotaRk(wyplyw(m_p.MKMinusDet ? m_sumaBloku : m_dm->PrzesunieciaSuma(true)), ",0.00")); break;
        case 910: token.SetString(kwotaRk(wplyw(m_p.MKPlusDet ? m_sumaBloku : m_dm->PrzesunieciaSuma(false)), ",0.00")); break;
        // Subtracting the field's offset gives the block whose query is read: 120 - 20 = 100, 221
        // - 20 = 201.
        case 120: case 121: case 220: case 221: linia(token, n - 20, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("kwota")), ",0.00"); }); break;
        case 130: case 131: case 230: case 231: linia(token, n - 30, [](const db::SqlQuery &q) { return dataRk(q.dateTime(QStringLiteral("data"))); }, true); break;
        case 140: case 141: case 240: case 241: {
            const QString kp = n < 200 ? QStringLiteral("KP ") : QStringLiteral("KW ");
            linia(token, n - 40, [kp](const db::SqlQuery &q) { return kp + q.text(QStringLiteral("nrdok")); }, true);
            break;
        }
        case 150: case 151: case 250: case 251: linia(token, n - 50, [](const db::SqlQuery &q) { return q.text(QStringLiteral("pozycja")); }); break;
        case 160: case 161: case 260: case 261:
            linia(token, n - 60, [](const db::SqlQuery &q) {
                return q.text(QStringLiteral("kontrahnazwa")) + QLatin1Char(' ') + q.text(QStringLiteral("nip"));
            });
            break;
        case 310: {
            Currency v;
            qint64 typ = 0;
            // In document mode the query may already stand on the next group, so the remembered
            // sum and type are used and not the current row.
            if (m_p.DokDet) {
                v = m_sumaBloku;
                typ = m_grTyp;
            } else if (naWierszu(m_fp)) {
                v = m_fp->currency(QStringLiteral("kwota"));
                typ = m_fp->integer(QStringLiteral("typ"));
            }
            (typ == tfpGotowka ? m_gotowka : m_bezgotowka) += v;
            token.SetString(kwotaRk(v, ",0.00"));
            break;
        }
        case 320: token.SetString(m_p.DokDet ? m_grNazwa : (naWierszu(m_fp) ? m_fp->text(QStringLiteral("nazwa")) : QString())); break;
        case 330: dokument(token, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("kwota")), ",0.00"); }, true); break;
        case 340: dokument(token, [](const db::SqlQuery &q) { return dataRk(q.dateTime(QStringLiteral("data"))); }, false); break;
        case 350:
            dokument(token, [](const db::SqlQuery &q) {
                return skrotTypu(qint32(q.integer(QStringLiteral("typdok")))) + QLatin1Char(' ') + q.text(QStringLiteral("nrdok"));
            }, true);
            break;
        case 360: dokument(token, [](const db::SqlQuery &q) {
                return q.text(QStringLiteral("kontrahnazwa")) + QLatin1Char(' ') + q.text(QStringLiteral("nip"));
            }, false); break;
        case 400: token.SetString(kwotaRk(m_suma, ",0.00")); break;
        case 410: token.SetString(kwotaRk(m_gotowka, ",0.00")); break;
        case 420: token.SetString(kwotaRk(m_bezgotowka, ",0.00")); break;
        case 510: case 610: walutaLinia(token, [](const db::SqlQuery &q) { return q.text(QStringLiteral("skrot")); }); break;
        case 520: case 620: walutaLinia(token, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("ilosc")), ",0.0000"); }); break;
        case 530: case 630: walutaLinia(token, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("kurs")), ",0.0000"); }); break;
        case 540: case 640: walutaLinia(token, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("wartosc")), ",0.0000"); }); break;
        case 511: case 611: token.SetString(m_walSkrot); break;
        case 521: case 621: token.SetString(kwotaRk(m_walIlosc, ",0.0000")); break;
        case 541: case 641: token.SetString(kwotaRk(m_walWartosc, ",0.0000")); break;
        case 542: case 642: token.SetString(kwotaRk(m_walWszystkie, ",0.0000")); break;
        case 710: case 715: case 720: case 725: {
            // Past the last balance row the token is left as it is.
            if (m_bilansPoz >= m_bilans.size())
                break;
            const TStanWaluty &w = m_bilans[m_bilansPoz];
            token.SetString(n == 710 ? w.WalutaNazwa
                                     : kwotaRk(n == 715 ? w.IloscPocz : n == 720 ? w.Ilosc : w.IloscKonc, ",0.0000"));
            break;
        }
        case 800: token.SetString(kwotaRk(m_dm->SumaFiskalna(), ",0.00")); break;
        case 820: case 920: linia(token, n - 20, [](const db::SqlQuery &q) { return kwotaRk(q.currency(QStringLiteral("kwota")), "0.00"); }); break;
        case 830: case 930: linia(token, n - 30, [](const db::SqlQuery &q) { return dataRk(q.dateTime(QStringLiteral("data"))); }, true); break;
        case 840: case 940: linia(token, n - 40, [](const db::SqlQuery &q) { return q.text(QStringLiteral("nrdok")); }); break;
        // A transfer out names the till that receives it, a transfer in the one it came from.
        case 850: linia(token, 800, [](const db::SqlQuery &q) { return q.text(QStringLiteral("kasado")); }); break;
        case 950: linia(token, 900, [](const db::SqlQuery &q) { return q.text(QStringLiteral("kasaz")); }); break;
        default: break;
        }
    }

protected:
    // 129: the stored report gives the period, the till and the user.
    virtual void otworzOkres()
    {
        const std::optional<TdmRapKas::Raport> r = m_dm->RaportWgID(m_p.ID);
        // An unknown report leaves the till at 0 and the initial empty period, and policzTabele()
        // then adds no opening or closing side.
        if (!r)
            return;
        m_raport = r;
        m_od = r->DataOd;
        m_do = r->DataDo;
        m_kasaID = r->KasaID;
        m_kasaNazwa = r->KasaNazwa;
        m_uzytkownikID = r->UzytkownikID;
        m_nrDok = r->NrDok;
    }

    // The closing side is what the report itself stored. The opening side is the closing of the
    // report that ended exactly when this one began; without such a report it stays 0.
    virtual void policzTabele()
    {
        m_tabela.zerujKonce();
        if (!m_raport)
            return;
        if (const auto poprz = m_dm->RaportPoprzedni(m_kasaID, m_raport->DataOd))
            m_tabela.strona(true, poprz->Gotowka, m_dm->RaportWaluty(poprz->ID));
        m_tabela.strona(false, m_raport->Gotowka, m_dm->RaportWaluty(m_raport->ID));
    }

    // The clock of the parameters, when given, replaces the system's, which makes the printed date
    // and the end of the period repeatable.
    QDateTime teraz() const { return (m_p.Zegar ? *m_p.Zegar : systemClock()).now(); }

    TRapKasowyParams m_p;
    std::unique_ptr<TdmRapKas> m_dm;
    std::optional<TdmRapKas::Raport> m_raport;
    TabelaWalut m_tabela;
    QDateTime m_od = kZeroDate;
    QDateTime m_do = kZeroDate;
    qint32 m_kasaID = 0;
    QString m_kasaNazwa;
    qint32 m_uzytkownikID = 0;
    QString m_nrDok;

private:
    // The container block of a line block (10 → 100, 80 → 800).
    static int kontener(int n) { return n >= 80 ? n * 10 : (n / 10) * 100 + n % 10; }

    const std::unique_ptr<db::SqlQuery> &zapytanie(int blok)
    {
        // A null query that lives on, so that a reference can be returned for a block without one.
        static const std::unique_ptr<db::SqlQuery> brak;
        auto it = m_zapytania.find(blok);
        return it == m_zapytania.end() ? brak : it->second;
    }

    static Currency kwotaLinii(const db::SqlQuery &q) { return q.currency(QStringLiteral("kwota")); }

    // Answers as SkipBlock() does: true when details are off or there is no line.
    bool linie(int blok, bool det, std::unique_ptr<db::SqlQuery> q)
    {
        // A block without lines sums to 0, not to the block before it.
        m_sumaBloku = Currency();
        if (!det) {
            // Drops the query so that linia() finds no row for a block that is not shown.
            m_zapytania.erase(blok);
            return true;
        }
        const bool jest = q->next();
        if (jest)
            m_sumaBloku = kwotaLinii(*q);
        // Stored while standing on its first row, which the block's fields read before
        // NextBlockRecord() is asked for more.
        m_zapytania[blok] = std::move(q);
        return !jest;
    }

    // A line's column of the query of block 'blok'; a blank without a row where marked.
    template<typename F>
    void linia(TFieldToken &token, int blok, F wartosc, bool blank = false)
    {
        // Without a row the token is left untouched unless a blank is asked for.
        const std::unique_ptr<db::SqlQuery> &q = zapytanie(blok);
        if (naWierszu(q))
            token.SetString(wartosc(*q));
        else if (blank)
            token.SetString(QStringLiteral(" "));
    }

    // Reads the document columns, which the summed query does not have; hence the test of DokDet
    // before the row is used.
    template<typename F>
    void dokument(TFieldToken &token, F wartosc, bool blank)
    {
        if (m_p.DokDet && naWierszu(m_fp))
            token.SetString(wartosc(*m_fp));
        else if (blank)
            token.SetString(QStringLiteral(" "));
    }

    template<typename F>
    void walutaLinia(TFieldToken &token, F wartosc)
    {
        if (naWierszu(m_wal))
            token.SetString(wartosc(*m_wal));
    }

    // Adds the amount to the total and to the cash, and hands it back for printing.
    Currency wplyw(Currency v)
    {
        m_suma += v;
        m_gotowka += v;
        return v;
    }
    Currency wyplyw(Currency v)
    {
        m_suma -= v;
        m_gotowka -= v;
        return v;
    }

    // Starts a group from the current row. The sum is set and not added to, as this row is the
    // group's first.
    void grupaZWiersza()
    {
        m_grNazwa = m_fp->text(QStringLiteral("nazwa"));
        m_grTyp = m_fp->integer(QStringLiteral("typ"));
        m_grTermPl = m_fp->integer(QStringLiteral("termpl"));
        m_sumaBloku = m_fp->currency(QStringLiteral("kwota"));
        m_grupaRuszona = false;
    }

    // The next document of the group: false at the end of the rows or of the group.
    bool dalejWGrupie()
    {
        m_grupaRuszona = true;
        // A group is one name with one termpl. Both document queries sort by type, name and
        // termpl, so its rows stand together. The first row that differs stays current for the
        // next group.
        if (!m_fp->next() || m_fp->text(QStringLiteral("nazwa")) != m_grNazwa || m_fp->integer(QStringLiteral("termpl")) != m_grTermPl)
            return false;
        m_sumaBloku += m_fp->currency(QStringLiteral("kwota"));
        return true;
    }

    void walutaZWiersza()
    {
        m_walID = qint32(m_wal->integer(QStringLiteral("walutaid")));
        m_walSkrot = m_wal->text(QStringLiteral("skrot"));
        m_walIlosc = m_wal->currency(QStringLiteral("ilosc"));
        m_walWartosc = m_wal->currency(QStringLiteral("wartosc"));
        m_walRuszona = false;
    }

    // Gathers the rates of one currency: 100 at 4.20 and 50 at 4.30 give 150 units worth 420 + 215
    // = 635. It relies on WalutaRuch() sorting by currency first.
    bool dalejWWalucie()
    {
        m_walRuszona = true;
        if (!m_wal || !m_wal->next() || m_wal->integer(QStringLiteral("walutaid")) != m_walID)
            return false;
        m_walIlosc += m_wal->currency(QStringLiteral("ilosc"));
        m_walWartosc += m_wal->currency(QStringLiteral("wartosc"));
        return true;
    }

    // The open queries of the line blocks, by the number of the container block.
    std::map<int, std::unique_ptr<db::SqlQuery>> m_zapytania;
    std::unique_ptr<db::SqlQuery> m_fp;
    std::unique_ptr<db::SqlQuery> m_wal;
    int m_lp = 1;
    // Shared by the line blocks and the payment groups, so it holds the sum of the block or group
    // walked last.
    Currency m_sumaBloku;
    Currency m_suma;
    Currency m_gotowka;
    Currency m_bezgotowka;
    QString m_grNazwa;
    qint64 m_grTyp = 0;
    qint64 m_grTermPl = 0;
    // False from the start of a group until dalejWGrupie() has been called for it;
    // NextBlockRecord() reads it to see whether the rows are still to be walked.
    bool m_grupaRuszona = false;
    qint32 m_walID = 0;
    QString m_walSkrot;
    Currency m_walIlosc;
    Currency m_walWartosc;
    // The value of all currencies in the running block 500 or 600, reset when either begins.
    Currency m_walWszystkie;
    bool m_walRuszona = false;
    QList<TStanWaluty> m_bilans;
    qsizetype m_bilansPoz = 0;
};

// 197 and 198: the till of the parameters since its last report.
class TPTRapKasTmp : public TPTRapKas
{
public:
    using TPTRapKas::TPTRapKas;

protected:
    void otworzOkres() override
    {
        m_kasaID = m_p.KasaID;
        m_kasaNazwa = m_p.KasaNazwa;
        m_uzytkownikID = m_p.UzytkownikID;
        m_ostatni = m_dm->RaportOstatni(m_kasaID);
        // The period goes on from the end of the last report. A till without one, or a report
        // without an end date, is counted from the zero date.
        m_od = m_ostatni && m_ostatni->DataDo.isValid() ? m_ostatni->DataDo : kZeroDate;
        m_do = teraz();
    }

    // The opening side is what the last report stored; the closing side is worked out from the
    // flows and stock up to now, as no report holds it yet.
    void policzTabele() override
    {
        m_tabela.zerujKonce();
        if (m_ostatni)
            m_tabela.strona(true, m_ostatni->Gotowka, m_dm->RaportWaluty(m_ostatni->ID));
        stronaKoncowaTmp(*m_dm, m_tabela, m_ostatni);
    }

private:
    std::optional<TdmRapKas::Raport> m_ostatni;
};

// Creates the source, the template's lines and its tokens, and hands them out through the
// reference parameters. 197 and 198 share one source class and differ in the template alone.
quint16 RapKasTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    const QString nazwa = id == WydrukRaportKasowy ? QStringLiteral("RapKasowy")
                          : id == WydrukRapKasowyTmp ? QStringLiteral("RapKasowyTmp")
                                                     : QStringLiteral("RapKasowyStan");
    if (id == WydrukRaportKasowy)
        s = new TPTRapKas(id, c.Printer);
    else
        s = new TPTRapKasTmp(id, c.Printer);
    const QString prefix = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), prefix));
    // The tokens are given the source, so it has to be created before them.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), prefix));
    return 0;
}

} // namespace

TdmRapKas::TdmRapKas(const QSqlDatabase &db) : m_db(db) {}

TdmRapKas::~TdmRapKas() = default;

// Switches all later queries to one till and forgets any cashiers set before.
void TdmRapKas::UstawOkres(qint32 kasaID, const QDateTime &od, const QDateTime &doo)
{
    m_kasjerzy = false;
    m_uzytkownicy.clear();
    m_kasa = kasaID;
    m_od = od;
    m_do = doo;
}

// Switches all later queries to cashiers. An empty list means all of them, not none. The till
// becomes 0, so the methods that filter by till directly are meant for use after UstawOkres().
void TdmRapKas::UstawKasjerow(const QList<qint32> &uzytkownicy, const QDateTime &od, const QDateTime &doo)
{
    m_kasjerzy = true;
    m_uzytkownicy = uzytkownicy;
    m_kasa = 0;
    m_od = od;
    m_do = doo;
}

// The condition of the till or of the cashiers, without a leading "and". The user column is passed
// in because tables name it differently (uzytkownikid, userid). Both names are spliced into the
// statement, so they must be fixed texts.
QString TdmRapKas::zakres(const char *alias, const char *kolumnaUzytkownika) const
{
    const QString a = QString::fromLatin1(alias);
    if (!m_kasjerzy)
        return QStringLiteral(" %1.kasaid = :kasa").arg(a);
    return QStringLiteral(" (:wszyscy = 1 or %1.%2 = any(:kasjerzy::int[]))").arg(a, QString::fromLatin1(kolumnaUzytkownika));
}

QString TdmRapKas::warunkiFpl() const
{
    return zakres("f", "uzytkownikid") + QStringLiteral(" and") + kFplWarunki;
}

// Binds the till or the cashiers when the text names them, and the period in any case. A statement
// made here must therefore contain :od and :do; StanWalut(), which has no period, builds its own
// query.
std::unique_ptr<db::SqlQuery> TdmRapKas::zapytanie(const QString &sql)
{
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    // The word boundary keeps a longer placeholder beginning with the same letters from being
    // taken for :kasa.
    static const QRegularExpression kasa(QStringLiteral(":kasa\\b"));
    if (sql.contains(kasa))
        q->bind(QStringLiteral(":kasa"), m_kasa);
    // :wszyscy is 1 for an empty list, which makes the condition true for all users before the
    // array is looked at.
    if (sql.contains(QStringLiteral(":kasjerzy")))
        q->bindArray(QStringLiteral(":kasjerzy"), m_uzytkownicy).bind(QStringLiteral(":wszyscy"), m_uzytkownicy.isEmpty() ? 1 : 0);
    q->bind(QStringLiteral(":od"), m_od).bind(QStringLiteral(":do"), m_do);
    return q;
}

namespace {

// Card ("Z") or cash-back ("C") documents, or all others; an empty kind is
// another kind.
QString rodzajWarunek(bool zRodzajem)
{
    // The two conditions split the documents without overlap. A null kind is turned into an empty
    // text first, because comparing null with <> gives null and would drop the document from both.
    return zRodzajem ? QStringLiteral(" and coalesce(n.rodzajtransakcji, '') = :rodzaj")
                     : QStringLiteral(" and coalesce(n.rodzajtransakcji, '') <> :rodzaj");
}

// Bit 1 of the state marks a cash document that does not count.
const QString kDokKasaLiczony = QStringLiteral(" and (coalesce(n.standok, 0) & 1) = 0");

} // namespace

// Leaves :typ open, so the caller has to bind it.
QString TdmRapKas::warunkiDokKasa() const
{
    return QStringLiteral(" where") + zakres("n", "uzytkownikid")
           + QStringLiteral(" and n.data between :od and :do and n.typdok = :typ") + kDokKasaLiczony;
}

// Amounts are stored in hundredths: 12345 becomes 123.45. A user of 0 means all users, and then
// neither the condition nor its value is added. No documents give 0.
Currency DokKasaSumaKasjera(const QSqlDatabase &db, bool wlasciciel, qint32 typDok, const QDateTime &od,
                            const QDateTime &doo, qint32 uzytkownikID)
{
    // The two table names are fixed texts: nothing of the caller's is spliced.
    db::SqlQuery q(db, QStringLiteral("select coalesce(sum(n.kwotarazem), 0) / 100.0 as suma from ")
                           + (wlasciciel ? QStringLiteral("nagldokkasacpn") : QStringLiteral("nagldokkasa"))
                           + QStringLiteral(" n where n.data between :od and :do and n.typdok = :typ") + kDokKasaLiczony
                           + (uzytkownikID != 0 ? QStringLiteral(" and n.uzytkownikid = :uzytkownik") : QString()));
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo).bind(QStringLiteral(":typ"), typDok);
    if (uzytkownikID != 0)
        q.bind(QStringLiteral(":uzytkownik"), uzytkownikID);
    q.run();
    return q.next() ? q.currency(QStringLiteral("suma")) : Currency();
}

Currency TdmRapKas::DokKasaSuma(qint32 typDok, const QString &rodzaj, bool zRodzajem)
{
    auto q = zapytanie(QStringLiteral("select coalesce(sum(n.kwotarazem), 0) / 100.0 as suma from nagldokkasa n") + warunkiDokKasa()
                       + rodzajWarunek(zRodzajem));
    q->bind(QStringLiteral(":typ"), typDok).bind(QStringLiteral(":rodzaj"), rodzaj);
    q->run();
    return q->next() ? q->currency(QStringLiteral("suma")) : Currency();
}

// Gives one row per item, so a document with three items comes three times with its number
// repeated. Sorting by document before item keeps them together, and the left join keeps documents
// without a known customer.
std::unique_ptr<db::SqlQuery> TdmRapKas::DokKasaPozycje(qint32 typDok, const QString &rodzaj, bool zRodzajem)
{
    auto q = zapytanie(QStringLiteral("select n.nrdok, n.data, n.kontrahnazwa, n.nip, k.logo, p.nazwa as pozycja,"
                                      " p.kwota / 100.0 as kwota"
                                      " from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id"
                                      " left join kontrahent k on k.id = n.kontrahid")
                       + warunkiDokKasa() + rodzajWarunek(zRodzajem)
                       + QStringLiteral(" order by n.data, n.id, p.id"));
    q->bind(QStringLiteral(":typ"), typDok).bind(QStringLiteral(":rodzaj"), rodzaj);
    q->run();
    return q;
}

// One payment form can give two rows, one for payments with a term and one for those without,
// because bezterminu is part of the grouping.
std::unique_ptr<db::SqlQuery> TdmRapKas::FormyPlatSuma(bool tylkoGotowka)
{
    auto q = zapytanie(QStringLiteral(
        "select f.formaplid, f.nazwa, f.typ, case when f.typ = 1 then 0 else 1 end as termpl, sum(f.kwota) as kwota,"
        " case when coalesce(f.terminpl, 0) = 0 then 0 else 1 end as bezterminu"
        " from fpl f where") + warunkiFpl() + (tylkoGotowka ? kTylkoGotowka : QString())
        + QStringLiteral(" group by f.formaplid, f.nazwa, f.typ, bezterminu order by f.typ, f.nazwa, bezterminu, f.formaplid"));
    q->run();
    return q;
}

std::unique_ptr<db::SqlQuery> TdmRapKas::FormyPlatDokumenty(bool tylkoGotowka, bool paragonyDziennie)
{
    // Used in both halves of the daily statement, so the single documents and the daily sums obey
    // the same conditions.
    const QString filtr = warunkiFpl() + (tylkoGotowka ? kTylkoGotowka : QString());
    const QString wiersz = QStringLiteral(
        "select f.formaplid, f.nazwa, f.typ, case when f.typ = 1 then 0 else 1 end as termpl, f.nrdok, f.data,"
        " case when f.typdok = 31 then 12 else f.typdok end as typdok, f.kwota, k.nip, k.nazwa as kontrahnazwa, k.logo"
        " from fpl f left join kontrahent k on k.id = f.kontrahid where") + filtr;
    QString sql;
    // The plain form: one row per payment, type 31 shown as 12.
    if (!paragonyDziennie) {
        sql = wiersz + QStringLiteral(" order by f.typ, f.nazwa, termpl, typdok, f.data");
    } else {
        // Types 12 and 31 are summed by day under the number 'Zbiorczo', and the other documents
        // stay single. The union is sorted by column position: 3, 2, 4, 7, 6 are typ, nazwa,
        // termpl, typdok and data, the same order as in the plain form, on which the grouping of
        // the printout depends.
        sql = QStringLiteral("select * from (") + wiersz + QStringLiteral(" and f.typdok not in (12, 31) union all"
              " select f.formaplid, f.nazwa, f.typ, case when f.typ = 1 then 0 else 1 end, 'Zbiorczo',"
              " f.data::date::timestamp, case when f.typdok = 31 then 12 else f.typdok end, sum(f.kwota),"
              " null, null, null from fpl f where") + filtr
              + QStringLiteral(" and f.typdok in (12, 31) group by f.formaplid, f.nazwa, f.typ,"
              " case when coalesce(f.terminpl, 0) = 0 then 0 else 1 end, f.data::date, f.typdok"
              ") x order by 3, 2, 4, 7, 6");
    }
    auto q = zapytanie(sql);
    q->run();
    return q;
}

// All payments summed by form and day, documents of every type together. The column names are
// those of FormyPlatDokumenty(), with 0 and nulls where a sum has no single document.
std::unique_ptr<db::SqlQuery> TdmRapKas::FormyPlatDziennie()
{
    auto q = zapytanie(QStringLiteral(
        "select f.formaplid, f.nazwa, f.typ, case when f.typ = 1 then 0 else 1 end as termpl, 'Zbiorczo' as nrdok,"
        " f.data::date::timestamp as data, 0 as typdok, sum(f.kwota) as kwota, null as nip, null as kontrahnazwa,"
        " null as logo from fpl f where") + warunkiFpl()
        + QStringLiteral(" group by f.formaplid, f.nazwa, f.typ, case when coalesce(f.terminpl, 0) = 0 then 0 else 1 end,"
                         " f.data::date order by 3, 2, 6"));
    q->run();
    return q;
}

// One row per currency and rate, from the incoming or the outgoing table. The value is rounded to
// four decimals before summing, so the total agrees with the separate movements.
std::unique_ptr<db::SqlQuery> TdmRapKas::WalutaRuch(bool przychod)
{
    auto q = zapytanie(QStringLiteral("select w.walutaid, coalesce(v.skrot, '') as skrot, w.kurs, sum(w.ilosc) as ilosc,"
                                      " sum(round(w.ilosc * w.kurs, 4)) as wartosc from ")
                       + (przychod ? QStringLiteral("walutaprzych") : QStringLiteral("walutarozch"))
                       + QStringLiteral(" w left join waluta v on v.walutaid = w.walutaid"
                                        " where") + zakres("w", "userid") + QStringLiteral(" and w.data between :od and :do"
                                        " group by w.walutaid, v.skrot, w.kurs order by 1, 2, 3"));
    q->run();
    return q;
}

// Adds two sources, the sale lines of types 12 and 31 and the issue documents, both limited to
// transactions with a receipt number. Each half falls back to 0 by itself, since one null would
// make the whole sum null.
Currency TdmRapKas::SumaFiskalna()
{
    // With cashiers set, one VAT symbol is left out of both halves; for a till nothing is left
    // out.
    const QString bezOpakowan = m_kasjerzy ? QStringLiteral(" and coalesce(p.vatsymbol, 0) <> 128") : QString();
    auto q = zapytanie(QStringLiteral(
        "select (coalesce((select sum(p.kwota) from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
        "   join nagltr t on t.nagltrid = p.nagltrid"
        "   where s.typdok in (12, 31) and") + zakres("s", "uzytkownikid") + QStringLiteral(" and s.data between :od and :do"
        "     and coalesce(t.nrparagonu, '') <> ''") + bezOpakowan + QStringLiteral("), 0)"
        " + coalesce((select sum(p.kwota) from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid"
        "   join nagltr t on t.nagltrid = p.nagltrid"
        "   where") + zakres("d", "uzytkownikid") + QStringLiteral(" and d.data between :od and :do and coalesce(t.nrparagonu, '') <> ''")
        + bezOpakowan + QStringLiteral("), 0)) / 100.0 as suma"));
    q->run();
    return q->next() ? q->currency(QStringLiteral("suma")) : Currency();
}

// Filters by the till itself and not through zakres(), so it follows UstawOkres() and ignores
// cashiers. Unlike the document tables, the amount is used without dividing by 100.
std::unique_ptr<db::SqlQuery> TdmRapKas::PrzesunieciaPozycje(bool zKasy)
{
    auto q = zapytanie(QStringLiteral("select m.data, m.nrdok, m.kwota, kz.nazwa as kasaz, kd.nazwa as kasado from przesmk m"
                                      " left join kasa kz on kz.id = m.kasaidod left join kasa kd on kd.id = m.kasaiddo"
                                      " where m.data between :od and :do and ")
                       + (zKasy ? QStringLiteral("m.kasaidod = :kasa") : QStringLiteral("m.kasaiddo = :kasa"))
                       + QStringLiteral(" order by m.data, m.id"));
    q->run();
    return q;
}

Currency TdmRapKas::PrzesunieciaSuma(bool zKasy)
{
    auto q = zapytanie(QStringLiteral("select coalesce(sum(m.kwota), 0) as suma from przesmk m where m.data between :od and :do and ")
                       + (zKasy ? QStringLiteral("m.kasaidod = :kasa") : QStringLiteral("m.kasaiddo = :kasa")));
    q->run();
    return q->next() ? q->currency(QStringLiteral("suma")) : Currency();
}

namespace {

// Ends with "where", so a condition has to follow. The left join keeps a report whose till is no
// longer in the table.
const QString kRaport = QStringLiteral(
    "select r.naglrapkasid, r.kasaid, k.nazwa as kasanazwa, r.uzytkownikid, r.nrdok, r.dataod, r.datado, r.gotowka"
    " from naglrapkas r left join kasa k on k.id = r.kasaid where ");

// Runs a query whose values are already bound and reads its first row; nullopt when there is none.
std::optional<TdmRapKas::Raport> czytajRaport(db::SqlQuery &q)
{
    q.run();
    if (!q.next())
        return std::nullopt;
    TdmRapKas::Raport r;
    r.ID = qint32(q.integer(QStringLiteral("naglrapkasid")));
    r.KasaID = qint32(q.integer(QStringLiteral("kasaid")));
    r.KasaNazwa = q.text(QStringLiteral("kasanazwa"));
    r.UzytkownikID = qint32(q.integer(QStringLiteral("uzytkownikid")));
    r.NrDok = q.text(QStringLiteral("nrdok"));
    r.DataOd = q.dateTime(QStringLiteral("dataod"));
    r.DataDo = q.dateTime(QStringLiteral("datado"));
    r.Gotowka = q.currency(QStringLiteral("gotowka"));
    return r;
}

QList<TdmRapKas::WalutaRaportu> czytajWaluty(db::SqlQuery &q)
{
    q.run();
    QList<TdmRapKas::WalutaRaportu> out;
    while (q.next())
        out.append({qint32(q.integer(QStringLiteral("walutaid"))), q.text(QStringLiteral("skrot")),
                    q.currency(QStringLiteral("kurs")), q.currency(QStringLiteral("ilosc"))});
    return out;
}

} // namespace

std::optional<TdmRapKas::Raport> TdmRapKas::RaportWgID(qint32 id)
{
    db::SqlQuery q(m_db, kRaport + QStringLiteral("r.naglrapkasid = :id"));
    q.bind(QStringLiteral(":id"), id);
    return czytajRaport(q);
}

// The end must equal the given start exactly, which links consecutive reports. Of several that
// match, the one with the highest key is taken.
std::optional<TdmRapKas::Raport> TdmRapKas::RaportPoprzedni(qint32 kasaID, const QDateTime &dataOd)
{
    db::SqlQuery q(m_db, kRaport + QStringLiteral("r.kasaid = :kasa and r.datado = :od order by r.naglrapkasid desc limit 1"));
    q.bind(QStringLiteral(":kasa"), kasaID).bind(QStringLiteral(":od"), dataOd);
    return czytajRaport(q);
}

// PostgreSQL sorts nulls first in descending order; without "nulls last" a report lacking an end
// date would be taken as the latest.
std::optional<TdmRapKas::Raport> TdmRapKas::RaportOstatni(qint32 kasaID)
{
    db::SqlQuery q(m_db, kRaport + QStringLiteral("r.kasaid = :kasa order by r.datado desc nulls last, r.naglrapkasid desc limit 1"));
    q.bind(QStringLiteral(":kasa"), kasaID);
    return czytajRaport(q);
}

QList<TdmRapKas::WalutaRaportu> TdmRapKas::RaportWaluty(qint32 naglRapKasID)
{
    // Kurs is a float column: read as the four decimals it was written with.
    db::SqlQuery q(m_db, QStringLiteral("select p.walutaid, coalesce(v.skrot, '') as skrot, round(p.kurs::numeric, 4) as kurs, p.ilosc"
                                        " from pozrapkaswal p left join waluta v on v.walutaid = p.walutaid"
                                        " where p.naglrapkasid = :id order by p.walutaid, p.kurs, p.pozrapkaswalid"));
    q.bind(QStringLiteral(":id"), naglRapKasID);
    return czytajWaluty(q);
}

// The stock now, whatever period is set: the remainders of the purchases, summed by currency and
// rate. The rates stay apart because strona() needs them for the value.
QList<TdmRapKas::WalutaRaportu> TdmRapKas::StanWalut()
{
    db::SqlQuery q(m_db, QStringLiteral("select w.walutaid, coalesce(v.skrot, '') as skrot, w.kurs, coalesce(sum(w.zostalo), 0) as ilosc"
                                        " from walutaprzych w left join waluta v on v.walutaid = w.walutaid"
                                        " where w.kasaid = :kasa group by w.walutaid, w.kurs, v.skrot order by 1, 3"));
    q.bind(QStringLiteral(":kasa"), m_kasa);
    return czytajWaluty(q);
}

Currency TdmRapKas::Przeplywy()
{
    return TeKasa::PrzeplywyGotowki(m_db, m_kasa, m_od, m_do);
}

// On false, Ilosc keeps what the caller had in it. False covers both a database error and a
// currency without a row; PLN (0) gets a row whenever the calculation completes.
bool StanKasyWaluty(qint32 KasaID, qint32 WalutaID, Currency &Ilosc, const QSqlDatabase &db, const Clock *clock)
{
    try {
        TdmRapKas dm(SesjaLubGlowna(db));
        const std::optional<TdmRapKas::Raport> ost = dm.RaportOstatni(KasaID);
        const QDateTime od = ost && ost->DataDo.isValid() ? ost->DataDo : kZeroDate;
        dm.UstawOkres(KasaID, od, (clock ? *clock : systemClock()).now());
        TabelaWalut t;
        // The closing side is enough here, so the last report's currency rows are not read.
        stronaKoncowaTmp(dm, t, ost);
        const TStanWaluty *w = t.znajdz(WalutaID);
        if (!w)
            return false;
        Ilosc = w->IloscKonc;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void RegisterWydrukiRapKas()
{
    static std::once_flag once;
    // Repeated calls register the three printouts once, also when they come from several threads.
    std::call_once(once, [] {
        for (quint16 id : {WydrukRaportKasowy, WydrukRapKasowyTmp, WydrukRapKasowyStan})
            RegisterPrintTemp(id, RapKasTemp);
    });
}

} // namespace vask::cash
