// The save of the fuel stock documents: RN for decreases (own goods and the
// owner's goods apart), PN for increases, the batches oldest first, the
// stocks, and the recount after the commit.

#include "fuel/dmkorekty.h"
#include "fuel/korstpal.h"

#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/doccorrdict.h"
#include "sales/efakturasprzedazy.h"
#include "sales/salestables.h"

#include <QHash>

namespace vask::fuel {

namespace {

const QString kZajeteBlokady = QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                              "użytkownika. Proszę chwilę poczekać i potwierdzić.");
const QString kZakleszczenie = QStringLiteral("Pozycje magazynowe - zablokowanew zasoby. Spróbój ponownie.");
const QString kCzasOczekiwania =
    QStringLiteral("Pozycje magazynowe - przekroczono czas oczekiwania na zapis. Spróbój ponownie.");
constexpr int kProbyBlokady = 50;
constexpr quint32 kPrzerwaBlokadyMs = 100;

[[noreturn]] void blad(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

struct TTowar
{
    qint32 ID = 0;
    QString Nazwa, SWW, KodKresk;
    qint32 VatID = 0, JednZakupuID = 0, JednSprzedID = 0, RelJedZJedSpID = 0, WlascicielID = 0;
    Currency CenaZakupu;
    qint32 CenaSprzedazy = 0;
    Currency StanAktMagSp, StanAktGlob;
};

struct TZbiornik
{
    qint32 ID = 0, MagazynID = 0, PozMagID = 0;
    Currency StanAkt;
};

struct TStawka
{
    qint32 Wartosc = 0, Symbol = 0;
};

} // namespace

// One run of the save: its statements, numbers and counters.
struct TModKorStPal::Zapis
{
    QSqlDatabase db;
    TdmKorekty &dm;
    qint32 uzytkownik = 0;
    qint32 kasa = 0;
    QDateTime teraz;
    const TModKorStPal &mod;

    qint32 nrTransakcji = 0, nrTransakcjiWlasc = 0;
    qint32 lpRozch = 0, lpRozchWlasc = 0, lpPrzych = 0;
    qint32 rnID = 0, rnWlascID = 0, pnID = 0;

    db::StatementCache &zap() { return dm.Zapytania(); }

    TTowar towar(qint32 id)
    {
        db::SqlQuery &q = zap().query(
            db, QStringLiteral("select id, coalesce(nazwa, ''), coalesce(sww, ''), coalesce(kodkresk, ''), "
                               "coalesce(vatid, 0), coalesce(jednzakupuid, 0), coalesce(jednsprzedid, 0), "
                               "coalesce(reljedzjedspid, 0), coalesce(wlascicielid, 0), coalesce(cenazakupu, 0), "
                               "coalesce(cenasprzedazy, 0), coalesce(stanaktmagsp, 0), coalesce(stanaktglob, 0) "
                               "from poztow where id = :id"));
        q.bind(QStringLiteral(":id"), id).run();
        if (!q.next())
            blad(QStringLiteral("Brak artykułu o identyfikatorze %1.").arg(id));
        TTowar t;
        t.ID = id;
        t.Nazwa = q.text(1);
        t.SWW = q.text(2);
        t.KodKresk = q.text(3);
        t.VatID = qint32(q.integer(4));
        t.JednZakupuID = qint32(q.integer(5));
        t.JednSprzedID = qint32(q.integer(6));
        t.RelJedZJedSpID = qint32(q.integer(7));
        t.WlascicielID = qint32(q.integer(8));
        t.CenaZakupu = q.currency(9);
        t.CenaSprzedazy = qint32(q.integer(10));
        t.StanAktMagSp = q.currency(11);
        t.StanAktGlob = q.currency(12);
        return t;
    }

    void zapiszTowar(const TTowar &t, bool zCenami)
    {
        db::SqlQuery &q = zap().query(
            db, zCenami ? QStringLiteral("update poztow set stanaktmagsp = :sp, stanaktglob = :glob, "
                                         "cenazakupu = :cz, cenasprzedazy = :cs where id = :id")
                        : QStringLiteral("update poztow set stanaktmagsp = :sp, stanaktglob = :glob where id = :id"));
        q.bind(QStringLiteral(":sp"), t.StanAktMagSp).bind(QStringLiteral(":glob"), t.StanAktGlob);
        if (zCenami)
            q.bind(QStringLiteral(":cz"), t.CenaZakupu).bind(QStringLiteral(":cs"), t.CenaSprzedazy);
        q.bind(QStringLiteral(":id"), t.ID).run();
    }

    TZbiornik zbiornik(qint32 id)
    {
        db::SqlQuery &q = zap().query(db, QStringLiteral("select coalesce(magazynid, 0), coalesce(pozmagid, 0), "
                                                         "coalesce(stanakt, 0) from zbiornik where id = :id"));
        q.bind(QStringLiteral(":id"), id).run();
        if (!q.next())
            blad(QStringLiteral("Brak zbiornika o identyfikatorze %1.").arg(id));
        TZbiornik z;
        z.ID = id;
        z.MagazynID = qint32(q.integer(0));
        z.PozMagID = qint32(q.integer(1));
        z.StanAkt = q.currency(2);
        return z;
    }

    void zapiszZbiornik(const TZbiornik &z)
    {
        db::SqlQuery &q =
            zap().query(db, QStringLiteral("update zbiornik set stanakt = :stan, pozmagid = :pm where id = :id"));
        q.bind(QStringLiteral(":stan"), z.StanAkt).bind(QStringLiteral(":pm"), z.PozMagID);
        q.bind(QStringLiteral(":id"), z.ID).run();
    }

    TStawka stawka(qint32 vatID)
    {
        db::SqlQuery &q = zap().query(
            db, QStringLiteral("select coalesce(wartosc, 0), coalesce(symbol, 0) from vat where id = :id"));
        q.bind(QStringLiteral(":id"), vatID).run();
        if (!q.next())
            blad(QStringLiteral("Brak stawki VAT o identyfikatorze %1.").arg(vatID));
        return {qint32(q.integer(0)), qint32(q.integer(1))};
    }

    qint32 wielkoscRelacji(const TTowar &t)
    {
        if (t.RelJedZJedSpID == 0)
            return 0;
        const qint32 w = dm.GetWielkoscMiaryzal(t.ID);
        if (w <= 0)
            blad(QStringLiteral("Brak relacji jednostek artykułu %1.").arg(t.Nazwa));
        return w;
    }

    qint32 naglowekRN(const sales::TSalesTables &tab, qint32 nr)
    {
        db::SqlQuery &q = zap().query(
            db, QStringLiteral("insert into %1 (id, typdok, nrdok, data, datasprzedazy, uzytkownikid, standokumentu, "
                               "typtransakcji, nrtransakcji, mpk, nrkartakierowca, kodkoszt, kasaid, "
                               "oddzialmagazynid, dodid, razemwartosc, razemvat, razemrabat) values (0, :typ, ' ', "
                               ":data, :data, :uz, 16, :tt, :nr, :mpk, :znak20, :znak15, :kasa, :oddz, 0, 0, 0, 0) "
                               "returning id")
                    .arg(tab.NaglDokRozch));
        q.bind(QStringLiteral(":typ"), kTypDokRN).bind(QStringLiteral(":data"), teraz);
        q.bind(QStringLiteral(":uz"), uzytkownik).bind(QStringLiteral(":tt"), mod.TypTransakcjiRozchodu);
        q.bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":mpk"), mod.NrDecyzji.left(10));
        q.bind(QStringLiteral(":znak20"), mod.ZnakRozchodu.left(20));
        q.bind(QStringLiteral(":znak15"), mod.ZnakRozchodu.left(15));
        q.bind(QStringLiteral(":kasa"), kasa).bind(QStringLiteral(":oddz"), mod.OddzialMagazynID);
        q.run();
        q.next();
        return qint32(q.integer(0));
    }

    void rozchod(const TPozKorStPal &p, TTowar &t, bool wlasciciela)
    {
        const sales::TSalesTables &tab = sales::SalesTables(wlasciciela ? 1 : 0);
        qint32 &nagl = wlasciciela ? rnWlascID : rnID;
        const qint32 nr = wlasciciela ? nrTransakcjiWlasc : nrTransakcji;
        const qint32 lp = wlasciciela ? ++lpRozchWlasc : ++lpRozch;
        if (nagl == 0)
            nagl = naglowekRN(tab, nr);
        const TStawka vat = stawka(t.VatID);
        TZbiornik z = zbiornik(p.ZbiornikID);
        const QList<TPartiaPaliwa> partie = dm.GetPozMag(p.PozTowID, z.MagazynID);
        if (partie.isEmpty())
            blad(QStringLiteral("Brak partii magazynowej paliwa %1 w zbiorniku %2.").arg(t.Nazwa, p.Nazwa));
        Currency q = p.Jest - p.MaByc;
        auto partia = partie.cbegin();

        db::SqlQuery &tr = zap().query(
            db, QStringLiteral("insert into %1 (id, numer, typdok, poztowid, pozmagid, ilosc, cenajedn, jedsprzedid, "
                               "vatwartproc, vatsymbol, uzytkownikid, data, typtransakcji, ean) values (0, :nr, :typ, "
                               ":tow, 0, :ilosc, :cena, :jedn, :vatw, :vats, :uz, :data, :tt, :ean) returning id")
                    .arg(tab.PozTrSprz));
        tr.bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":typ"), kTypDokRN);
        tr.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":ilosc"), q);
        tr.bind(QStringLiteral(":cena"), partia->CenaSprzedazy).bind(QStringLiteral(":jedn"), partia->JedSprzedID);
        tr.bind(QStringLiteral(":vatw"), vat.Wartosc).bind(QStringLiteral(":vats"), vat.Symbol);
        tr.bind(QStringLiteral(":uz"), uzytkownik).bind(QStringLiteral(":data"), teraz);
        tr.bind(QStringLiteral(":tt"), mod.TypTransakcjiRozchodu).bind(QStringLiteral(":ean"), t.KodKresk);
        tr.run();
        tr.next();
        const qint32 trID = qint32(tr.integer(0));

        // The litres times the price, rounded half up to whole hundredths.
        const qint64 kwota = ZaokrIntRatio(__int128(q.raw()) * partia->CenaSprzedazy, __int128(100) * Currency::kScale);
        db::SqlQuery &poz = zap().query(
            db, QStringLiteral("insert into %1 (id, lp, poztransakcid, nagldokrozchid, poztowid, poztownazwa, sww, "
                               "ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota, "
                               "ean, rabatproc, rabatwartosc) values (0, :lp, :tr, :nagl, :tow, :nazwa, :sww, :ilosc, "
                               ":vatw, :vats, :cena, :cena, :jedn, :kwota, :ean, 0, 0)")
                    .arg(tab.PozDokRozch));
        poz.bind(QStringLiteral(":lp"), lp).bind(QStringLiteral(":tr"), trID).bind(QStringLiteral(":nagl"), nagl);
        poz.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":nazwa"), t.Nazwa);
        poz.bind(QStringLiteral(":sww"), t.SWW.left(15)).bind(QStringLiteral(":ilosc"), q);
        poz.bind(QStringLiteral(":vatw"), vat.Wartosc).bind(QStringLiteral(":vats"), vat.Symbol);
        poz.bind(QStringLiteral(":cena"), partia->CenaSprzedazy).bind(QStringLiteral(":jedn"), partia->JedSprzedID);
        poz.bind(QStringLiteral(":kwota"), kwota).bind(QStringLiteral(":ean"), t.KodKresk);
        poz.run();

        const QString link = QStringLiteral("insert into %1 (id, pozmagid, poztrid, ilosc) values (0, :pm, :tr, :ilosc)")
                                 .arg(tab.PozTrPozMag);
        while (q > Currency()) {
            const Currency wziete = std::min(q, partia->Ilosc);
            if (wziete > Currency()) {
                db::SqlQuery &l = zap().query(db, link);
                l.bind(QStringLiteral(":pm"), partia->ID).bind(QStringLiteral(":tr"), trID);
                l.bind(QStringLiteral(":ilosc"), wziete).run();
            }
            t.StanAktGlob = t.StanAktGlob - wziete;
            if (partia->MagazynID == kMagazynSprzedazy)
                t.StanAktMagSp = t.StanAktMagSp - wziete;
            z.StanAkt = z.StanAkt - wziete;
            z.PozMagID = partia->ID;
            db::SqlQuery &u = zap().query(db, QStringLiteral("update pozmag set ilosc = :ilosc where id = :id"));
            u.bind(QStringLiteral(":ilosc"), partia->Ilosc - wziete).bind(QStringLiteral(":id"), partia->ID).run();
            q = q - wziete;
            if (q > Currency() && ++partia == partie.cend())
                break; // the rest stays on the lines without batches
        }
        zapiszTowar(t, false);
        zapiszZbiornik(z);
    }

    void przychod(const TPozKorStPalItem &item, TTowar &t)
    {
        const TPozKorStPal &p = item.Poz;
        if (pnID == 0) {
            db::SqlQuery &h = zap().query(
                db, QStringLiteral("insert into nagldokprzych (id, nrdok, typdok, uzytkownikid, standokumentu, data, "
                                   "typtransakcji, transdesc, odbiorcadok, oddzialmagazynid, dodid) values (0, ' ', "
                                   ":typ, :uz, 4, :data, :tt, :znak, :nr, :oddz, 0) returning id"));
            h.bind(QStringLiteral(":typ"), kTypDokPN).bind(QStringLiteral(":uz"), uzytkownik);
            h.bind(QStringLiteral(":data"), teraz).bind(QStringLiteral(":tt"), mod.TypTransakcjiPrzychodu);
            h.bind(QStringLiteral(":znak"), mod.ZnakPrzychodu.left(20)).bind(QStringLiteral(":nr"), mod.NrDecyzji.left(30));
            h.bind(QStringLiteral(":oddz"), mod.OddzialMagazynID).run();
            h.next();
            pnID = qint32(h.integer(0));
        }
        const qint32 relacja = wielkoscRelacji(t);
        const qint32 lp = ++lpPrzych;
        const Currency iloscSprz = p.MaByc - p.Jest;
        const Currency ilosc = relacja > 0
                                   ? Currency::fromInt(RoundHalfUpRatio(iloscSprz.raw(), __int128(relacja) * Currency::kScale))
                                   : iloscSprz;
        const TStawka vat = stawka(t.VatID);
        TZbiornik z = zbiornik(p.ZbiornikID);
        const Currency cenaJed = (p.PierwszaDostawa || (p.CenaZakupu > 0 && iloscSprz > Currency()))
                                     ? Currency::fromInt(p.CenaZakupu)
                                 : relacja > 0 ? t.CenaZakupu.dividedBy(Currency::fromInt(relacja))
                                               : t.CenaZakupu;
        const qint32 cenaSprzed = p.PierwszaDostawa ? p.CenaSprzedazy : t.CenaSprzedazy;

        db::SqlQuery &poz = zap().query(
            db, QStringLiteral("insert into pozdokprzych (id, lp, nagldokprzychid, poztowid, ean, iloscsprz, ilosc, "
                               "iloscpok, iloscpoksprz, jedzakupuid, jedsprzid, vatid, vatprocent, vatsymbol, cenajed, "
                               "cenasprzed, zakupnetto, rabatprocentowy, rabatwartosc) values (0, :lp, :nagl, :tow, "
                               ":ean, :iloscsprz, :ilosc, :pok, :poksprz, :jz, :js, :vatid, :vatw, :vats, :cena, "
                               ":cenasprz, :zakup, 0, 0) returning id"));
        poz.bind(QStringLiteral(":lp"), lp).bind(QStringLiteral(":nagl"), pnID);
        poz.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":ean"), t.KodKresk);
        poz.bind(QStringLiteral(":iloscsprz"), iloscSprz).bind(QStringLiteral(":ilosc"), ilosc);
        poz.bind(QStringLiteral(":pok"), Currency::fromRatio(ilosc.raw(), 100));
        poz.bind(QStringLiteral(":poksprz"), Currency::fromRatio(iloscSprz.raw(), 100));
        poz.bind(QStringLiteral(":jz"), t.JednZakupuID).bind(QStringLiteral(":js"), t.JednSprzedID);
        poz.bind(QStringLiteral(":vatid"), t.VatID).bind(QStringLiteral(":vatw"), vat.Wartosc);
        poz.bind(QStringLiteral(":vats"), vat.Symbol).bind(QStringLiteral(":cena"), cenaJed);
        poz.bind(QStringLiteral(":cenasprz"), cenaSprzed).bind(QStringLiteral(":zakup"), item.ZakupNetto);
        poz.run();
        poz.next();
        const qint32 pozID = qint32(poz.integer(0));

        db::SqlQuery &b = zap().query(
            db, QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, jedsprzedid, ilosc, iloscpoczatkowa, "
                               "magazynid, cenasprzedazy, datapowstania, pozmmid) values (0, :tow, :poz, :js, :ilosc, "
                               ":ilosc, :mag, :cs, :data, 0) returning id"));
        b.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":poz"), pozID);
        b.bind(QStringLiteral(":js"), t.JednSprzedID).bind(QStringLiteral(":ilosc"), iloscSprz);
        b.bind(QStringLiteral(":mag"), z.MagazynID).bind(QStringLiteral(":cs"), cenaSprzed);
        b.bind(QStringLiteral(":data"), teraz).run();
        b.next();
        const qint32 partia = qint32(b.integer(0));

        if (p.PierwszaDostawa) {
            t.CenaSprzedazy = cenaSprzed;
            t.CenaZakupu = relacja > 0 ? cenaJed.dividedBy(Currency::fromInt(relacja)) : cenaJed;
            z.PozMagID = partia;
        }
        t.StanAktMagSp = t.StanAktMagSp + iloscSprz;
        t.StanAktGlob = t.StanAktGlob + iloscSprz;
        zapiszTowar(t, p.PierwszaDostawa);
        z.StanAkt = z.StanAkt + iloscSprz;
        zapiszZbiornik(z);
    }
};

namespace {

qint32 nowyNumerTransakcji(db::TDokNrGen &gen, quint16 podtyp)
{
    QString tekst;
    qint32 id = 0;
    gen.GetDokNrEx(kNumeracjaTransakcji, podtyp, QStringLiteral("%n"), tekst, id);
    if (gen.ReleaseOKEx(QStringLiteral("%n"), tekst, id) != 1)
        blad(QStringLiteral("Nie można pobrać numeru transakcji."));
    bool ok = false;
    const qint32 nr = tekst.trimmed().toInt(&ok);
    return ok ? nr : 0;
}

QString nowyNumerDokumentu(db::TDokNrGen &gen, quint16 typ, quint16 podtyp)
{
    QString nr;
    if (!gen.GetNewDokNr(typ, podtyp, nr))
        blad(QStringLiteral("Nie można pobrać numeru dokumentu."));
    return nr.left(20);
}

} // namespace

void TModKorStPal::zablokujTowary(const QList<qint32> &towary, qint32 wlasciciel)
{
    db::TOraDBManager *m = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    if (!m)
        blad(QStringLiteral("Brak dostępu do blokad rekordów."));
    const auto zajete = [&] {
        for (qint32 t : towary)
            if (m->IsLockedByOther(kTabelaPozTow, t, wlasciciel))
                return true;
        return false;
    };
    const Clock &zegar = zegarModulu();
    for (;;) {
        while (zajete()) {
            informacja(kZajeteBlokady);
            // Without a window nobody confirms: a pause between the checks.
            if (!widok())
                zegar.waitMs(kPrzerwaBlokadyMs);
        }
        // All of them or none: a pass that finds one taken meanwhile leaves
        // nothing behind while it waits again.
        db::Transaction tx(m_db);
        bool wszystkie = tx.isActive();
        for (qint32 t : towary) {
            if (!wszystkie)
                break;
            wszystkie = m->LockRecord(kTabelaPozTow, t, wlasciciel);
        }
        if (wszystkie && tx.commit() && !zajete())
            return;
        if (wszystkie)
            for (qint32 t : towary)
                m->UnlockRecord(kTabelaPozTow, t, wlasciciel);
        tx.rollback();
    }
}

void TModKorStPal::zablokujWiersze(TdmKorekty &dm, const QList<qint32> &towary)
{
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    for (m_proby = 1; m_proby <= kProbyBlokady; ++m_proby) {
        const db::DbError e = dm.PozTowForUpdate(towary);
        if (!e.isError())
            return;
        if (e.is(db::OraError::Deadlock))
            blad(kZakleszczenie);
        if (!e.is(db::OraError::ResourceBusy))
            break;
        if (m_proby < kProbyBlokady)
            zegar.waitMs(kPrzerwaBlokadyMs);
    }
    m_proby = std::min(m_proby, kProbyBlokady);
    blad(kCzasOczekiwania);
}

TWynikZapisu TModKorStPal::Zapisz()
{
    const qint32 wlasciciel = (m_srodowisko.TerminalID ? m_srodowisko.TerminalID : WorkstationNumberOr0())
                              + kBlokadaStanowiska;
    db::TOraDBManager *blokady = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    // Each goods once, in list order, and the last position that needs it.
    QList<qint32> towary;
    QHash<qint32, int> ostatnia;
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const qint32 t = m_pozycje.at(i).Poz.PozTowID;
        if (!towary.contains(t))
            towary << t;
        ostatnia[t] = i;
    }
    zablokujTowary(towary, wlasciciel);

    if (m_widok)
        m_widok->PokazCzekaj(true);
    TdmKorekty dm(m_db);
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    Zapis z{m_db, dm, m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID,
            m_srodowisko.KasaID ? m_srodowisko.KasaID() : KasaBiezaca(), zegar.now(), *this};
    TWynikZapisu wynik;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        zablokujWiersze(dm, towary);
        const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
        z.nrTransakcji = nowyNumerTransakcji(*gen, 0);
        z.nrTransakcjiWlasc = nowyNumerTransakcji(*gen, 1);
        for (int i = 0; i < m_pozycje.size(); ++i) {
            const TPozKorStPalItem &item = m_pozycje.at(i);
            TTowar t = z.towar(item.Poz.PozTowID);
            if (!item.Poz.Rozchod())
                z.przychod(item, t);
            else
                z.rozchod(item.Poz, t, t.WlascicielID != 0);
            if (ostatnia.value(item.Poz.PozTowID) == i)
                blokady->UnlockRecord(kTabelaPozTow, item.Poz.PozTowID, wlasciciel);
        }
        const QString uwagi = UwagiDokumentu();
        if (z.pnID) {
            db::SqlQuery d(m_db, QStringLiteral("insert into dodnagldokprzych (id, uwagi) values (0, :uwagi) returning id"));
            d.bind(QStringLiteral(":uwagi"), uwagi).run();
            d.next();
            const qint32 dodID = qint32(d.integer(0));
            const QString nr = nowyNumerDokumentu(*gen, kTypDokPN, TypTransakcjiPrzychodu == QLatin1String("IP") ? 1 : 0);
            db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set nrdok = :nr, dodid = :dod where id = :id"));
            u.bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":dod"), dodID).bind(QStringLiteral(":id"), z.pnID);
            u.run();
            if (KategoriaID > 0)
                sales::TDocCorrDict(m_db).SaveNewDocInCorrDict(z.pnID, kTypDokPN, KategoriaKod, KategoriaNazwa, KategoriaID);
            PoZapisiePN(z.pnID);
        }
        const auto zamknijRN = [&](qint32 id, qint16 wlasc, quint16 podtyp, bool kategoria) {
            if (wlasc == 0) {
                db::SqlQuery d(m_db, QStringLiteral("insert into dodnagrozch (id, uwagi) values (:id, :uwagi)"));
                d.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":uwagi"), uwagi).run();
            }
            sales::TeFakturaSprzedazy f;
            QString b;
            if (!f.InitID(m_db, wlasc, id, &b))
                blad(b);
            f.Naglowek().setValue(QStringLiteral("nrdok"), nowyNumerDokumentu(*gen, kTypDokRN, podtyp));
            // The owner's headers have no row of their own in DODNAGROZCH.
            f.Naglowek().setValue(QStringLiteral("dodid"), wlasc == 0 ? id : 0);
            sales::PrzeliczSumyFaktury(f);
            if (!f.Update(&b))
                blad(b);
            if (kategoria && KategoriaID > 0)
                sales::TDocCorrDict(m_db).SaveNewDocOutCorrDict(id, kTypDokRN, KategoriaKod, KategoriaNazwa, KategoriaID);
        };
        if (z.rnID)
            zamknijRN(z.rnID, 0, TypTransakcjiRozchodu == QLatin1String("IW") ? 1 : 0, true);
        if (z.rnWlascID)
            zamknijRN(z.rnWlascID, 1, 1, false);
        tx.commitOrThrow();
        wynik = {z.pnID, z.rnID, z.rnWlascID};
    } catch (const std::exception &e) {
        // The unlocks inside the transaction went with it.
        if (db::inTransaction(m_db))
            db::rollbackWholeTransaction(m_db);
        for (qint32 t : towary)
            blokady->UnlockRecord(kTabelaPozTow, t, wlasciciel);
        if (m_widok)
            m_widok->PokazCzekaj(false);
        throw EZapisKorekty(QStringLiteral("Zapis:  ") + QString::fromUtf8(e.what()));
    }
    try {
        PrzeliczStanyPaliw(true);
    } catch (...) {
        if (m_widok)
            m_widok->PokazCzekaj(false);
        m_pozycje.clear();
        throw;
    }
    if (m_widok)
        m_widok->PokazCzekaj(false);
    m_pozycje.clear();
    drukuj(wynik);
    return wynik;
}

void TModKorStPal::PrzeliczStanyPaliw(bool odejmijTankowania)
{
    const bool wlasna = !db::inTransaction(m_db);
    std::optional<db::Transaction> tx;
    if (wlasna)
        tx.emplace(db::Transaction::begin(m_db));
    db::SqlQuery z(m_db, QStringLiteral(
        "update zbiornik z set stanakt = coalesce((select sum(b.ilosc) from pozmag b where b.poztowid = z.poztowid "
        "and b.magazynid = z.magazynid and b.ilosc > 0), 0) - case when :tank then coalesce((select sum(t.ilosc) "
        "from tankowania t join zbiornik y on y.id = t.zbiornikid where t.paliwoid = z.poztowid "
        "and y.magazynid = z.magazynid), 0) else 0 end"));
    z.bind(QStringLiteral(":tank"), odejmijTankowania).run();
    db::SqlQuery t(m_db, QStringLiteral(
        "update poztow t set stanaktmagsp = s.ilosc, stanaktglob = s.ilosc from (select p.id, coalesce((select "
        "sum(b.ilosc) from pozmag b where b.poztowid = p.id and b.ilosc > 0), 0) as ilosc from poztow p "
        "where p.typpoztow = 1) s where t.id = s.id"));
    t.run();
    if (tx)
        tx->commitOrThrow();
}

void TModKorStPal::drukuj(const TWynikZapisu &w)
{
    QList<TWydrukDokumentu> wydruki;
    if (w.PNID)
        wydruki << TWydrukDokumentu{kSzablonPN, QStringLiteral("PN"), w.PNID, 0};
    if (w.RNID)
        wydruki << TWydrukDokumentu{kSzablonRN, QStringLiteral("RN"), w.RNID, 0};
    if (w.RNWlascicielaID)
        wydruki << TWydrukDokumentu{kSzablonRN, QStringLiteral("RN"), w.RNWlascicielaID, 1};
    for (const TWydrukDokumentu &d : wydruki) {
        QString blad;
        const bool ok = m_srodowisko.Drukuj ? m_srodowisko.Drukuj(d, blad) : DrukujDokumentMagazynowy(d, m_db, blad);
        if (!ok)
            informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + blad);
    }
}

} // namespace vask::fuel
