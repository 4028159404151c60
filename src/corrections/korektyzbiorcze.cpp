// The delivery notes behind a corrected invoice, corrected as a set: the rows
// one engine a note would write note after note, read and written in a few
// statements for all of them, their numbers and keys drawn as blocks.

#include "corrections/korektarozch.h"
#include "corrections/korektawspolne.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/korektynaglowka.h"
#include "db/records/dataczas.h"
#include "db/records/odaprzec.h"
#include "db/records/writtenrows.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/textresult.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "goods/prices/dmprzeceny.h"
#include "goods/prices/eprzecena.h"
#include "sales/podliczenie.h"
#include "sales/salestables.h"

#include <algorithm>
#include <vector>

namespace vask::corrections {

QList<QList<qint64>> KluczeZSekwencji(const QSqlDatabase &db, const QStringList &sekwencje, const QList<qint32> &ile)
{
    QList<QList<qint64>> klucze(sekwencje.size());
    // The names resolved once, not for every key drawn; the keys of each
    // sequence come back as one array, not a row a key.
    db::SqlQuery &q = ZapytaniaKorekt(db).query(
        db, QStringLiteral("select s.nr, (select array_agg(nextval(s.nazwa) order by g.i) from generate_series(1, s.ile) g(i)) klucze "
                           "from unnest(:nazwy::regclass[], :ile::integer[]) with ordinality s(nazwa, ile, nr)"));
    q.bindArray(QStringLiteral(":nazwy"), sekwencje).bindArray(QStringLiteral(":ile"), ile);
    q.run();
    while (q.next()) {
        QList<qint64> &k = klucze[int(q.integer(QStringLiteral("nr"))) - 1];
        const QString tekst = q.text(QStringLiteral("klucze"));
        for (const QStringView liczba : QStringView(tekst).mid(1, tekst.size() - 2).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            k << liczba.toLongLong(&ok);
            if (!ok)
                throw db::DbException(db::DbError{QString(), QStringLiteral("Niepoprawny klucz: %1").arg(liczba)});
        }
        // A sequence hands its keys out rising: sorted they are in the order drawn.
        std::sort(k.begin(), k.end());
    }
    return klucze;
}

void UruchomWszystkie(db::Pipeline &p)
{
    if (!p.run())
        throw db::DbException(p.error());
    for (const db::Pipeline::Result &r : p.results())
        if (!r.ok)
            throw db::DbException(r.error.isError() ? r.error : p.error());
}

namespace {

// N numbers of a kind as N confirmations one after another give them, in one
// round trip where the numbering can; 'wymagane': a number not given raises.
QStringList numery(const QSqlDatabase &db, const Clock *zegar, quint16 typ, int n, const QDateTime &data,
                   bool wymagane)
{
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(db, zegar);
    QStringList nr;
    // A kind's first use makes its counter row with the block; where the
    // block cannot count, the first number alone may make the rest a block.
    for (bool blok = true; nr.size() < n; blok = nr.size() == 1) {
        QStringList reszta;
        if (blok && gen->GetDokNrBlokOK(typ, 0, int(n - nr.size()), reszta, data, true)) {
            nr << reszta;
            continue;
        }
        QString jeden;
        if (gen->GetDokNrOK(typ, 0, jeden, data) != 1 && wymagane)
            throw db::EDokNrGenerator("Nie można nadać numeru dokumentu przeceny.");
        nr << jeden;
    }
    return nr;
}

} // namespace

bool TdmKorektaRozchEngine::generujWZKorZbiorczo(const QList<TNotaFaktury> &noty)
{
    if (noty.isEmpty())
        return true;
    // Outside a transaction each note owns its own: only the one-by-one writer.
    if (!db::inTransaction(m_db))
        return false;
    TRegAccess *greg = m_env.Globalne ? m_env.Globalne : GlobalRegAccess();
    const TStationVars stacja = StationVars();
    // A terminal-server number or composite goods are the writer's per note.
    if ((greg && greg->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false))
        || (stacja.Surowce && stacja.ZdejmijZMagazynuTowarZlozony))
        return false;
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    const auto &opisNagl = db::TNaglDokRozchDAccess::Desc();

    // The notes, locked as the writer locks each before marking it corrected,
    // with whether payment forms hang on them.
    QList<qint64> idNot;
    for (const TNotaFaktury &n : noty)
        idNot << n.WZID;
    QHash<qint32, db::TRecNaglDokRozch> naglowki;
    {
        // Read as the server's texts: hundreds of headers of sixty columns.
        const db::TextResult q(m_db,
                               QStringLiteral("select ") + opisNagl.selectList()
                                   + QStringLiteral(", Akcyza > 0 AkcyzaDana, exists(select 1 from FplDok f "
                                                    "where f.DokID = n.ID and f.TableDok = $2) MaFormyPl from ")
                                   + t.NaglDokRozch
                                   + QStringLiteral(" n where ID = any($1::bigint[]) order by ID for update of n"),
                               {db::arrayValue(idNot), t.NaglDokTableCode});
        bool jedenPoJednym = false;
        const db::TextRowReader czytnik(opisNagl, q);
        const int akcyza = q.column(u"AkcyzaDana"), formy = q.column(u"MaFormyPl");
        for (int i = 0; i < q.rowCount(); ++i) {
            db::TRecNaglDokRozch r;
            opisNagl.read(czytnik, q, i, r);
            naglowki.insert(r.ID, r);
            // Excise numbers given back, or payment forms taking the
            // difference: the writer's own, note by note.
            jedenPoJednym = jedenPoJednym || q.text(i, akcyza) == "t" || q.text(i, formy) == "t";
        }
        if (jedenPoJednym)
            return false;
    }
    QList<qint64> skorygowane;
    for (const TNotaFaktury &n : noty) {
        const auto h = naglowki.constFind(n.WZID);
        // Fleet notes queue their limit changes note by note.
        if (h == naglowki.constEnd() || h->TypDok != 3 || (h->StanDokumentu & 0x20000)
            || !LiteraKorekty(h->TypTransakcji.text()))
            return false;
        if (h->StanDokumentu & 4)
            skorygowane << n.WZID;
    }

    // The latest state of each note: its newest correction, or itself.
    QHash<qint32, qint32> stanNoty;
    QHash<qint32, db::TRecNaglDokRozch> poprzednie = naglowki;
    if (!skorygowane.isEmpty()) {
        db::SqlQuery &k = zapytanie(QStringLiteral("select distinct on (DotyczyDokID) DotyczyDokID, ID from ")
                                    + t.NaglDokRozch
                                    + QStringLiteral(" where DotyczyDokID = any(:ID::bigint[]) and TypDok = 29 "
                                                     "order by DotyczyDokID, Data desc, ID desc"));
        k.bindArray(QStringLiteral(":ID"), skorygowane);
        k.run();
        QList<qint64> korekty;
        while (k.next()) {
            stanNoty.insert(qint32(k.integer(QStringLiteral("DotyczyDokID"))), qint32(k.integer(QStringLiteral("ID"))));
            korekty << k.integer(QStringLiteral("ID"));
        }
        db::SqlQuery &n = zapytanie(QStringLiteral("select ") + opisNagl.selectList() + QStringLiteral(" from ")
                                    + t.NaglDokRozch + QStringLiteral(" where ID = any(:ID::bigint[])"));
        n.bindArray(QStringLiteral(":ID"), korekty);
        n.run();
        const db::RowReader czytnik(opisNagl, n);
        while (n.next()) {
            db::TRecNaglDokRozch r;
            opisNagl.read(czytnik, n, r);
            poprzednie.insert(r.ID, r);
        }
    }
    QList<qint64> stany;
    for (const TNotaFaktury &n : noty)
        stany << stanNoty.value(n.WZID, n.WZID);

    // Their positions, each with its unit's short name, the sale line of the
    // position it corrected (corrected before) and the batches that line sold
    // (a row a batch, in the order sold), all in one statement; then their goods.
    const auto &opisPoz = db::TPozDokRozchDAccess::Desc();
    QHash<qint32, QList<db::TRecPozDokRozch>> pozycje;
    QList<qint64> towary;
    QHash<qint32, QString> miara;
    QHash<qint32, qint32> linie;
    QHash<qint32, QList<QPair<qint32, Currency>>> partiePozycji;
    {
        const db::TextResult p(
            m_db,
            QStringLiteral("select x.*, m.NazwaSkr MiaraSkr, d.PozTransakcID LiniaDotyczy, b.ID PartiaLinii, "
                           "b.PozMagID PartiaMag, b.Ilosc PartiaIlosc from (select ")
                + opisPoz.selectList() + QStringLiteral(" from ") + t.PozDokRozch
                + QStringLiteral(" where NaglDokRozchID = any($1::bigint[])) x "
                                 "left join Miary m on m.ID = x.JedSprzedId left join ")
                + t.PozDokRozch
                + QStringLiteral(" d on d.ID = x.DotyczyPozID left join lateral (select pm.ID, pm.PozMagID, "
                                 "pm.Ilosc from ")
                + t.PozTrPozMag + QStringLiteral(" pm join ") + t.PozTrSprz
                + QStringLiteral(" s on s.ID = pm.PozTrID where pm.PozTrID = case when x.DotyczyPozID <> 0 "
                                 "then d.PozTransakcID else x.PozTransakcID end and pm.Ilosc > 0) b on true "
                                 "order by x.NaglDokRozchID, x.Lp, x.ID, b.ID"),
            {db::arrayValue(stany)});
        const db::TextRowReader czytnik(opisPoz, p);
        const int cMiara = p.column(u"MiaraSkr"), cLinia = p.column(u"LiniaDotyczy"),
                  cPartia = p.column(u"PartiaLinii"), cMag = p.column(u"PartiaMag"), cIlosc = p.column(u"PartiaIlosc");
        qint32 poprzednia = 0;
        bool jest = false;
        for (int i = 0; i < p.rowCount(); ++i) {
            db::TRecPozDokRozch r;
            opisPoz.read(czytnik, p, i, r);
            // A position sold from several batches comes once a batch.
            if (!jest || r.ID != poprzednia) {
                pozycje[r.NaglDokRozchID] << r;
                towary << r.PozTowID;
                const std::string_view skrot = p.text(i, cMiara);
                miara.insert(r.JedSprzedId, QString::fromUtf8(skrot.data(), qsizetype(skrot.size())));
                if (r.DotyczyPozID != 0)
                    linie.insert(r.DotyczyPozID, qint32(p.integer(i, cLinia)));
                poprzednia = r.ID;
                jest = true;
            }
            if (!p.isNull(i, cPartia))
                partiePozycji[r.ID] << qMakePair(qint32(p.integer(i, cMag)), db::currencyValue(p.value(i, cIlosc)));
        }
    }
    const auto &opisTow = db::TPozTowDAccess::Desc();
    QHash<qint32, db::TRecPozTow> towar;
    {
        db::SqlQuery &q = zapytanie(QStringLiteral("select ") + opisTow.selectList()
                                    + QStringLiteral(" from PozTow where ID = any(:ID::bigint[])"));
        q.bindArray(QStringLiteral(":ID"), towary);
        q.run();
        const db::RowReader czytnik(opisTow, q);
        while (q.next()) {
            db::TRecPozTow r;
            opisTow.read(czytnik, q, r);
            towar.insert(r.ID, r);
        }
    }

    // An engine a note, loaded as KorygujDok loads it, at the invoice's prices.
    const QHash<qint32, const TPozKorekty *> wiersze = wierszeFaktury(true);
    std::vector<std::unique_ptr<TdmKorektaRozchEngine>> wz;
    // The batches sold, by the position a correction line corrects.
    QHash<qint32, QList<QPair<qint32, Currency>>> partie;
    int ilePozycji = 0;
    for (int i = 0; i < noty.size(); ++i) {
        auto e = std::make_unique<TdmKorektaRozchEngine>(FWlasciciel, m_db, m_env);
        e->ZapisZbiorczy = true;
        e->m_nagl = naglowki.value(noty.at(i).WZID);
        e->PrevID = qint32(stany.at(i));
        e->DataKor = DataKor;
        QHash<qint32, const QList<QPair<qint32, Currency>> *> sprzedane;
        for (const db::TRecPozDokRozch &r : pozycje.value(e->PrevID)) {
            TPozKorekty k = wierszKorekty(r, towar.value(r.PozTowID), miara.value(r.JedSprzedId));
            k.DotyczyPozID = r.DotyczyPozID != 0 ? r.DotyczyPozID : r.ID;
            k.PozTransID = r.DotyczyPozID != 0 ? linie.value(r.DotyczyPozID) : r.PozTransakcID;
            if (const auto b = partiePozycji.constFind(r.ID); b != partiePozycji.constEnd())
                sprzedane.insert(k.DotyczyPozID, &*b);
            e->vtPozKorekty << k;
        }
        przeniesCeny(noty.at(i), wiersze, *e);
        // A note taken back whole reopens bar orders: the writer's own.
        if (SkorygowanyDoZera(e->vtPozKorekty))
            return false;
        for (const TPozKorekty &w : e->vtPozKorekty) {
            if (w.IloscPo != w.IloscPrzed)
                return false;
            if (przecenaPartii(w))
                if (const auto *b = sprzedane.value(w.DotyczyPozID))
                    partie.insert(w.DotyczyPozID, *b);
        }
        ilePozycji += int(e->vtPozKorekty.size());
        wz.push_back(std::move(e));
    }
    int ilePrzecen = 0, ileLinii = 0;
    for (const auto &e : wz)
        for (const TPozKorekty &w : e->vtPozKorekty)
            if (w.CenaPo != w.CenaPrzed && partie.contains(w.DotyczyPozID)) {
                ++ilePrzecen;
                ileLinii += int(partie.value(w.DotyczyPozID).size());
            }

    // Numbers and keys, each as one write after another would draw them.
    const QStringList nrKorekt = numery(m_db, m_env.Zegar, 29, int(wz.size()), DataKor, false);
    const QStringList nrPrzecen = numery(m_db, m_env.Zegar, quint16(goods::kDokTypPrzecena), ilePrzecen, {}, true);
    const QList<QList<qint64>> klucze =
        KluczeZSekwencji(m_db,
                         {QStringLiteral("seq_") + t.NaglDokRozch.toLower(), QStringLiteral("seq_") + t.PozDokRozch.toLower(),
                          QStringLiteral("seq_naglprzec"), QStringLiteral("seq_pozprzec")},
                         {qint32(wz.size()), qint32(ilePozycji), qint32(ilePrzecen), qint32(ileLinii)});

    // The rows, table after table: each table's statements go as soon as
    // they are made, so the server writes the headers while the positions'
    // statements are made. A failed send is told by the run.
    const qint32 uzytkownik = m_env.UzytkownikID.value_or(UzytkownikDesc().ID);
    const Clock &zegar = m_env.Zegar ? *m_env.Zegar : systemClock();
    // Read before the pipeline holds the connection (once a session).
    const db::ColumnTypes typy =
        db::columnTypes(m_db, {t.NaglDokRozch, t.PozDokRozch, QStringLiteral("naglprzec"), QStringLiteral("pozprzec")});
    db::Pipeline zapis(m_db);
    std::vector<std::vector<db::TRecPozDokRozch>> pozycjeKorekt(wz.size());
    QList<qint64> oznaczane, stanOzn, resztaOzn;
    {
        db::WrittenArrays<db::TRecNaglDokRozch> wNagl(opisNagl);
        int iPoz = 0;
        for (int i = 0; i < int(wz.size()); ++i) {
            TdmKorektaRozchEngine &e = *wz[size_t(i)];
            db::TRecNaglDokRozch k = e.naglowekKorekty(poprzednie.value(e.PrevID), 29,
                                                       *LiteraKorekty(e.m_nagl.TypTransakcji.text()), uzytkownik, greg);
            k.ID = qint32(klucze[0].at(i));
            k.NrDok = nrKorekt.at(i);
            e.IDKor = k.ID;
            QList<sales::TPozycjaPodliczenia> suma;
            int lp = 0;
            for (const TPozKorekty &w : e.vtPozKorekty) {
                db::TRecPozDokRozch p = e.pozycjaKorekty(w, ++lp);
                p.ID = qint32(klucze[1].at(iPoz++));
                suma << doPodliczenia(w, p);
                pozycjeKorekt[size_t(i)].push_back(std::move(p));
            }
            const sales::TPodliczenie razem = sales::PodliczPozycje(suma);
            k.RazemWartosc = qint32(razem.RazemWartosc);
            k.RazemVAT = qint32(razem.RazemVat);
            k.RazemRabat = qint32(razem.RazemRabat);
            wNagl.add(k);
            // The note corrected, settled when nothing is left to pay.
            const db::TRecNaglDokRozch &dok = e.m_nagl;
            const qint32 reszta = std::max<qint32>(dok.ResztaDoZaplaty, 0);
            oznaczane << dok.ID;
            stanOzn << ((dok.StanDokumentu | 4) | (reszta == 0 ? 0x10 : 0));
            resztaOzn << reszta;
        }
        db::addInsertArrays(zapis, t.NaglDokRozch, wNagl, typy);
        zapis.send();
    }
    {
        db::WrittenArrays<db::TRecPozDokRozch> wPoz(opisPoz);
        for (const auto &pozycjeNoty : pozycjeKorekt)
            for (const db::TRecPozDokRozch &p : pozycjeNoty)
                wPoz.add(p);
        db::addInsertArrays(zapis, t.PozDokRozch, wPoz, typy);
        zapis.send();
    }
    {
        // The markdowns of the positions' batches, as TdmPrzeceny saves them.
        db::WrittenArrays<db::TRecNaglPrzec> wPrzecen(db::TNaglPrzecDAccess::Desc());
        db::WrittenArrays<db::TRecPozPrzec> wLinii(db::TPozPrzecDAccess::Desc());
        const qint32 przeceniajacy = UzytkownikDesc().ID;
        int iPrz = 0, iLin = 0;
        for (const auto &e : wz) {
            for (const TPozKorekty &w : e->vtPozKorekty) {
                if (w.CenaPo == w.CenaPrzed || !partie.contains(w.DotyczyPozID))
                    continue;
                const QDateTime teraz = zegar.now();
                db::TRecNaglPrzec h;
                h.ID = qint32(klucze[2].at(iPrz));
                h.NrDok = nrPrzecen.at(iPrz++).left(20);
                h.Data = db::DateTimeToData(teraz);
                h.Czas = db::DateTimeToCzas(teraz);
                h.UzytkownikID = przeceniajacy;
                h.TypDok = goods::TypPrzecenySprzedaz;
                wPrzecen.add(h);
                for (const auto &[partia, ilosc] : partie.value(w.DotyczyPozID)) {
                    db::TRecPozPrzec l;
                    l.ID = qint32(klucze[3].at(iLin++));
                    l.NaglID = h.ID;
                    l.PozTowID = w.PozTowID;
                    l.PozTowNazwa = w.PozTowNazwa;
                    l.CenaOld = qint32(w.CenaPrzed.toHundredths());
                    l.CenaNew = qint32(w.CenaPo.toHundredths());
                    l.Ilosc = ilosc;
                    l.JMSprzID = w.JedMiaryID;
                    l.PozMagID = partia;
                    wLinii.add(l);
                }
            }
        }
        db::addInsertArrays(zapis, QStringLiteral("naglprzec"), wPrzecen, typy);
        zapis.send();
        db::addInsertArrays(zapis, QStringLiteral("pozprzec"), wLinii, typy);
    }
    zapis.add(QStringLiteral("update %1 n set StanDokumentu = v.s, ResztaDoZaplaty = v.r "
                             "from unnest($1::bigint[], $2::bigint[], $3::bigint[]) v(id, s, r) where n.ID = v.id")
                  .arg(t.NaglDokRozch),
              {db::arrayValue(oznaczane), db::arrayValue(stanOzn), db::arrayValue(resztaOzn)});
    zapis.send();

    // What each note's write logs, made while the server writes and logged
    // once it has.
    std::vector<QStringList> wpisy(wz.size());
    for (size_t i = 0; i < wz.size(); ++i) {
        const TdmKorektaRozchEngine &e = *wz[i];
        QStringList &l = wpisy[i];
        l << QStringLiteral(" Start ZapiszKorekte DokRozchID:%1").arg(e.m_nagl.ID)
          << QStringLiteral("  OraSession.InTransaction=TRUE") << QStringLiteral("   DoCommit=FALSE ")
          << e.tekstNaglowka(29) << QStringLiteral("   dmDokKor.Pozycje Insert");
        for (int j = 0; j < e.vtPozKorekty.size(); ++j)
            l << e.tekstPozycji(e.vtPozKorekty.at(j), pozycjeKorekt[i][size_t(j)].ID, pozycjeKorekt[i][size_t(j)].Ilosc);
    }
    UruchomWszystkie(zapis);
    for (size_t i = 0; i < wz.size(); ++i) {
        for (const QString &l : wpisy[i])
            Log(l);
        invoicing::TdmKorektaRozch::NadajKSEFUUID(m_db, wz[i]->IDKor, wz[i]->m_nagl.KSEF);
        Log(QStringLiteral(" Koniec ZapiszKorekte"));
    }
    return true;
}

} // namespace vask::corrections
