/*
 * Feeds the template printer with a statement of sales and stock per goods item for one daily
 * report, flat or split into groups. Open takes the record accesses, finds the report and its
 * stock snapshot and already stands on the first row. NextBlockRecord then moves the cursor, and
 * GetField reads whatever the cursor members hold at that moment. Sums grow while the cursor
 * moves, so a total is complete only after its last goods item has been reached. Close and the
 * destructor give the accesses back.
 */
#include "reports/stock/sprzzap.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/odad5.h"
#include "db/records/odadokrozch.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odastanmag.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <optional>

namespace vask::reports {

namespace {

using db::DBStatus::Ok;

QString szS(const char *t) { return QString::fromUtf8(t); }

// A quantity: a fuel's hundredths as litres ",0.00"; other goods with three
// decimals, an apostrophe between thousands, right-aligned in 16.
QString szIlosc(Currency ilosc, bool paliwo)
{
    if (paliwo)
        return numtext::formatCurrency(ilosc.hundredthsToValue(2), szS(",0.00"));
    QString t = numtext::formatCurrency(ilosc, szS("0.000"));
    // The sign is set aside while the apostrophes go in; left in place, -123456 would get one
    // right behind the minus (-'123'456). It returns in front of the padding.
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    const int przecinek = int(t.indexOf(QLatin1Char(',')));
    // Walks left from the comma in steps of three: in 1234567,000 the comma is at 7, so marks go
    // in at 4 and 1, giving 1'234'567,000. Stopping above 0 keeps 123,000 from getting a leading
    // mark.
    for (int i = (przecinek < 0 ? int(t.size()) : przecinek) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('\''));
    return (minus ? szS("-") : QString()) + t.rightJustified(16);
}

QString szKwota(qint64 grosze) { return numtext::formatCurrency(Currency::fromHundredths(grosze), szS(",0.00")); }

class TSprzZapSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TSprzZapSource() override { zwolnij(); }

    bool SetParams(void *record) override
    {
        // The record is cast unchecked, so it has to be a TPTSSprzZap. A null one keeps the
        // parameters already held, and the goods key is still worked out from them.
        if (record)
            m_p = *static_cast<const TPTSSprzZap *>(record);
        // The key has to run by the field wGrupie compares, since nastepnyTowar stops at the first
        // item outside the group. Scope 5, one owner group, reads by key 16 and compares
        // GrWgWlasciciela; scopes 0 and 7 compare nothing.
        switch (m_p.Zakres) {
        case 1:
        case 3:
        case 4: m_kluczTowaru = 15; break;
        case 2:
        case 5: m_kluczTowaru = 16; break;
        case 6: m_kluczTowaru = 17; break;
        case 7: m_kluczTowaru = 0; break;
        default: m_kluczTowaru = 2; break;
        }
        return true;
    }

    void Open() override
    {
        const int kod = otworz();
        if (kod != 0)
            Printer()->SetResultCode(quint16(kod));
    }

    void Close() override { zwolnij(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // A true result means there is no further record, the reverse of what the move methods
        // return. The group sums are cleared before the move because the move adds the new group's
        // first item to them.
        if (IsBlock(token, 1)) {
            ++m_nrGrupy;
            m_lp = 1;
            m_grSprz = m_grStan = 0;
            if (grupuje())
                return !nastepnaGrupa(false);
            return !nastepnyTowar(false);
        }
        if (IsBlock(token, 2)) {
            ++m_lp;
            return !nastepnyTowar(false);
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // The common fields get the first say, so a number they answer never reaches the switch.
        // Their object is created while opening, hence no field can be asked for before Open.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        const bool paliwo = m_towar.TypPozTow == 1;
        switch (n) {
        case 20: token.SetString((szS("raportu D5 nr ") + m_raport.Numer.text()).left(34)); return;
        case 30: token.SetString(m_tekstZakresu); return;
        case 110: token.SetString(QString::number(m_lp).rightJustified(5)); return;
        case 120: token.SetString(m_towar.Nazwa.text()); return;
        case 130: token.SetString(szIlosc(m_sprzIlosc, paliwo)); return;
        case 140: token.SetString(szKwota(m_sprzWart)); return;
        case 150: token.SetString(szIlosc(m_stanIlosc, paliwo)); return;
        case 160: token.SetString(szKwota(m_stanWart)); return;
        case 210: token.SetString(QString::number(m_nrGrupy).rightJustified(5)); return;
        case 220: token.SetString(grupuje() ? m_grupa.Nazwa.text() : QString()); return;
        case 240: token.SetString(szKwota(m_grSprz)); return;
        case 260: token.SetString(szKwota(m_grStan)); return;
        case 340: token.SetString(szKwota(m_razemSprz)); return;
        case 360: token.SetString(szKwota(m_razemStan)); return;
        default: token.SetString(QString()); return;
        }
    }

private:
    bool grupuje() const { return m_p.Zakres >= 1 && m_p.Zakres <= 5; }
    bool grupyWlasciciela() const { return m_p.Zakres == 2 || m_p.Zakres == 5; }

    template <class A>
    bool wez(db::TableId<A> id, A *&dostep)
    {
        if (m_manager && m_manager->Initialized())
            dostep = m_manager->GetPrivateAccess(id);
        return dostep != nullptr;
    }

    int otworz()
    {
        // The manager is remembered so that the accesses go back to the one that gave them. The
        // early returns below leave what was fetched so far in the members, where zwolnij finds
        // it.
        m_manager = db::DBManager;
        m_nrGrupy = m_lp = 1;
        UkladPolWspolnych uklad;
        uklad.Operator = 11;
        uklad.MiejsceIData = 13;
        uklad.Forma = FormaMiejscaIDaty::DwukropekDMYCyfry;
        uklad.Uzytkownik = 99;
        m_pola = std::make_unique<PolaWspolne>(uklad, SprzZapPola());
        if (grupyWlasciciela() && !wez(db::TableIds::GrupyPozTowWW, m_grupy))
            return 1;
        if (!grupyWlasciciela() && !wez(db::TableIds::GrupyPozTow, m_grupy))
            return 2;
        if (!wez(db::TableIds::PozTow, m_towary))
            return 3;
        // The transaction lines and the document lines must come from the same side, as policz
        // finds a document line by the transaction line's id.
        if (!wez(m_p.Sklep ? db::TableIds::PozTrSprz : db::TableIds::PozTrSprzCPN, m_linie))
            return 4;
        if (!wez(m_p.Sklep ? db::TableIds::PozDokRozch : db::TableIds::PozDokRozchCPN, m_pozycje))
            return 12;
        if (!wez(db::TableIds::PozMag, m_partie))
            return 6;
        if (!wez(db::TableIds::NaglRapD5, m_raporty))
            return 7;
        m_raport = {};
        m_raport.ID = m_p.RapD5ID;
        if (m_raporty->GetEqual(&m_raport, 0) != Ok)
            return 8;
        if (!wez(db::TableIds::NagStanMag, m_stany))
            return 9;
        // The snapshot header is looked up by report kind together with report id; its own ID is
        // then the naglid under which the rows of stany are read.
        m_stan = {};
        m_stan.TypRap = 1;
        m_stan.RapId = m_p.RapD5ID;
        if (m_stany->GetEqual(&m_stan, 2) != Ok)
            return 10;
        {
            // Tests just that stany can be queried. The count is not read, so a snapshot without
            // rows passes, and its goods can still print through their sales.
            db::SqlQuery q(m_manager->Session());
            q.prepare(szS("select count(*) as n from stany where naglid = :n"));
            q.bind(szS(":n"), m_stan.ID);
            if (!q.exec())
                return 5;
        }
        if (m_p.Zakres == 3)
            dzial();
        m_tekstZakresu = tekstZakresu();
        // Standing on the first row now lets an empty statement end with code 11, and that row is
        // already in the sums when the first field is asked for.
        const bool jest = grupuje() ? nastepnaGrupa(true) : nastepnyTowar(true);
        return jest ? 0 : 11;
    }

    // The department's name (scope 3), through its table.
    void dzial()
    {
        db::TDzialPozTowDAccess *d = nullptr;
        m_nazwaDzialu.clear();
        if (wez(db::TableIds::DzialyPozTow, d)) {
            db::TRecDzialPozTow r{};
            r.ID = m_p.ZakresID;
            if (d->GetEqual(&r, 0) == Ok)
                m_nazwaDzialu = r.Nazwa.text();
            m_manager->ReleasePrivateAccessObj(d);
        }
    }

    QString tekstZakresu()
    {
        const qint32 id = m_p.ZakresID;
        switch (m_p.Zakres) {
        case 1: return szS("Wszystkie pozycje towarowe wg grup ajenta");
        case 2: return szS("Wszystkie pozycje towarowe wg grup wlasciciela");
        case 3: return szS("Dzial ajenta : ") + (id == 0 ? szS("Nieznany dzial") : m_nazwaDzialu);
        case 4:
        case 5: {
            QString nazwa;
            db::TRecGrPozTow g{};
            g.ID = id;
            if (id != 0 && m_grupy->GetEqual(&g, 0) == Ok)
                nazwa = g.Nazwa.text();
            return (m_p.Zakres == 4 ? szS("Grupa ajenta : ") : szS("Grupa wlasciciela : "))
                   + (id == 0 ? szS("Nieznana grupa") : nazwa);
        }
        case 6:
            return szS("Typ pozycji towarowej: ")
                   + (id == 0 ? szS("Nieznany typ pozycji towarowej") : sales::NazwaTypuTowaru(quint16(id)));
        case 7: {
            QString nazwa;
            db::TRecPozTow t{};
            t.ID = id;
            if (id != 0 && m_towary->GetEqual(&t, 0) == Ok)
                nazwa = t.Nazwa.text();
            return szS("PozycjaTowarowa : ") + (id == 0 ? szS("Nieznana pozycja towarowa") : nazwa);
        }
        default: return szS("Wszystkie pozycje towarowe wg nazwy");
        }
    }

    // The next group with a row (the first when 'pierwsza'), standing on
    // that row.
    bool nastepnaGrupa(bool pierwsza)
    {
        // Goes round again when a group yields no goods item with a value. Such groups take no
        // number, as m_nrGrupy changes outside this loop.
        for (;;) {
            qint16 st = Ok;
            if (pierwsza) {
                m_grupa = {};
                // Scope 3 lands on the first group whose department is equal or greater: asked for
                // department 7 with groups in 5 and 8, it reads one of 8, which the check after
                // the branches turns down.
                switch (m_p.Zakres) {
                case 3:
                    m_grupa.DzialId = m_p.ZakresID;
                    st = m_grupy->FreeAccess(db::DBOp::GetGreaterOrEqual, &m_grupa, 4);
                    break;
                case 4:
                case 5:
                    m_grupa.ID = m_p.ZakresID;
                    st = m_grupy->GetEqual(&m_grupa, 0);
                    break;
                default: st = m_grupy->GetFirst(&m_grupa, 2); break;
                }
                pierwsza = false;
            } else {
                if (m_p.Zakres == 4 || m_p.Zakres == 5)
                    return false;
                // Passes over inactive groups. In scope 3 it also halts at a group of another
                // department, active or not, so that the check below can end the search instead of
                // reading on through the table.
                do
                    st = m_grupy->GetNext(&m_grupa, m_p.Zakres == 3 ? 4 : 2);
                while (st == Ok && !m_grupa.Aktywny && !(m_p.Zakres == 3 && m_grupa.DzialId != m_p.ZakresID));
            }
            if (st != Ok || (m_p.Zakres == 3 && m_grupa.DzialId != m_p.ZakresID))
                return false;
            if (nastepnyTowar(true))
                return true;
        }
    }

    bool wGrupie() const
    {
        switch (m_p.Zakres) {
        case 1:
        case 3:
        case 4: return m_towar.GrupaId == m_grupa.ID;
        case 2:
        case 5: return m_towar.GrWgWlasciciela == m_grupa.ID;
        case 6: return m_towar.TypPozTow == m_p.ZakresID;
        default: return true;
        }
    }

    // The next goods item of the group (or of the scope) with a row.
    bool nastepnyTowar(bool pierwszy)
    {
        for (;;) {
            qint16 st = Ok;
            if (pierwszy) {
                m_towar = {};
                if (m_p.Zakres == 7) {
                    m_towar.ID = m_p.ZakresID;
                    st = m_towary->GetEqual(&m_towar, 0);
                } else if (m_kluczTowaru == 2) {
                    st = m_towary->GetFirst(&m_towar, 2);
                } else {
                    if (m_kluczTowaru == 15)
                        m_towar.GrupaId = m_grupa.ID;
                    else if (m_kluczTowaru == 16)
                        m_towar.GrWgWlasciciela = m_grupa.ID;
                    else
                        m_towar.TypPozTow = qint16(m_p.ZakresID);
                    st = m_towary->FreeAccess(db::DBOp::GetGreaterOrEqual, &m_towar, m_kluczTowaru);
                }
                pierwszy = false;
            } else {
                if (m_p.Zakres == 7)
                    return false;
                st = m_towary->GetNext(&m_towar, m_kluczTowaru);
            }
            if (st != Ok || !wGrupie())
                return false;
            // Owner 1 is left out on the shop side and owner 0 on the fuel side; other owner
            // numbers pass on both.
            if (m_towar.WlascicielID == (m_p.Sklep ? 1 : 0))
                continue;
            policz();
            // One grosz of sales or stock is the threshold, by value and not by quantity: 3 pieces
            // sold at price 0 with no stock give no row. Adding to the sums here, past the test,
            // keeps skipped items out of them.
            if (m_sprzWart >= 1 || m_stanWart >= 1) {
                m_grSprz += m_sprzWart;
                m_grStan += m_stanWart;
                m_razemSprz += m_sprzWart;
                m_razemStan += m_stanWart;
                return true;
            }
        }
    }

    // The current goods item's sales in the report's period and its stock in
    // the snapshot.
    void policz()
    {
        const quint16 typ = quint16(m_towar.TypPozTow);
        m_sprzIlosc = m_stanIlosc = Currency();
        m_sprzWart = m_stanWart = 0;
        db::TRecPozTrSprz l{};
        // Key 11 runs by goods item, date and time, so the loop starts at the opening moment and
        // ends at the first line past the closing moment or of another item. Lines stamped exactly
        // at either end count.
        l.PozTowID = m_towar.ID;
        l.Data = m_raport.DataOd;
        l.Czas = m_raport.CzasOd;
        for (qint16 st = m_linie->FreeAccess(db::DBOp::GetGreaterOrEqual, &l, 11);
             st == Ok && l.PozTowID == m_towar.ID
             && db::PorownajDataCzas(l.Data, l.Czas, m_raport.DataDo, m_raport.CzasDo) <= 0;
             st = m_linie->GetNext(&l, 11)) {
            m_sprzIlosc += l.Ilosc;
            db::TRecPozDokRozch p{};
            // The price comes from the document line tied to this transaction line. When none is
            // found the price is 0: the quantity still grows, the value does not.
            p.PozTransakcID = l.ID;
            const qint32 cena = m_pozycje->GetEqual(&p, 1) == Ok ? p.CenaJed : 0;
            m_sprzWart += sales::WartoscPozycji(typ, l.Ilosc, Currency::fromInt(cena));
        }
        // Stock is valued row by row, as each row of the snapshot may point to a batch with a
        // price of its own; a batch that is not found adds quantity but no value.
        db::SqlQuery q(m_manager->Session(),
                       szS("select pozmagid, ilosc from stany where naglid = :n and poztowid = :t order by stanyid"));
        q.bind(szS(":n"), m_stan.ID).bind(szS(":t"), m_towar.ID).run();
        while (q.next()) {
            const Currency ilosc = q.currency(szS("ilosc"));
            m_stanIlosc += ilosc;
            db::TRecPozMag pm{};
            pm.ID = qint32(q.integer(szS("pozmagid")));
            const qint32 cena = m_partie->GetEqual(&pm, 0) == Ok ? pm.CenaSprzedazy : 0;
            m_stanWart += sales::WartoscPozycji(typ, ilosc, Currency::fromInt(cena));
        }
    }

    void zwolnij()
    {
        // Nulling the pointer makes a second run do nothing, which matters because Close and the
        // destructor both come here.
        const auto oddaj = [this](auto *&dostep) {
            if (dostep && m_manager)
                m_manager->ReleasePrivateAccessObj(dostep);
            dostep = nullptr;
        };
        oddaj(m_grupy);
        oddaj(m_towary);
        oddaj(m_linie);
        oddaj(m_pozycje);
        oddaj(m_partie);
        oddaj(m_raporty);
        oddaj(m_stany);
    }

    TPTSSprzZap m_p;
    int m_kluczTowaru = 2;
    db::TOraDBManager *m_manager = nullptr;
    db::TGrPozTowDAccess *m_grupy = nullptr;
    db::TPozTowDAccess *m_towary = nullptr;
    db::TPozTrSprzDAccess *m_linie = nullptr;
    db::TPozDokRozchDAccess *m_pozycje = nullptr;
    db::TPozMagDAccess *m_partie = nullptr;
    db::TNaglRapD5DAccess *m_raporty = nullptr;
    db::TNaglStanMagDAccess *m_stany = nullptr;
    std::unique_ptr<PolaWspolne> m_pola;
    db::TRecNaglRapD5 m_raport{};
    db::TRecNaglStanMag m_stan{};
    db::TRecGrPozTow m_grupa{};
    db::TRecPozTow m_towar{};
    QString m_tekstZakresu, m_nazwaDzialu;
    int m_nrGrupy = 1, m_lp = 1;
    Currency m_sprzIlosc, m_stanIlosc;
    qint64 m_sprzWart = 0, m_stanWart = 0, m_grSprz = 0, m_grStan = 0, m_razemSprz = 0, m_razemStan = 0;
};

quint16 SprzZapTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    // The source comes first because the token list is built on it. The three objects are handed
    // out as raw pointers and are not deleted here.
    s = new TSprzZapSource(id, c.Printer);
    const QString obraz = id == 54 || id == 55 ? szS("SZPT.IMA") : szS("SZGR.IMA");
    image = new TTextFileLines(PTFileOrBuiltIn(obraz, szS(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(szS("SPRZAP.TOK"), szS(":/vask/templates/")));
    return 0;
}

} // namespace

ZrodlaPolWspolnych &SprzZapPola()
{
    static ZrodlaPolWspolnych pola;
    return pola;
}

void DodajWzorceSprzZap(TTemplateFactory &factory)
{
    for (quint16 id : {54, 55, 56, 57})
        factory.AddBuiltIn(id, SprzZapTemp);
}

} // namespace vask::reports
