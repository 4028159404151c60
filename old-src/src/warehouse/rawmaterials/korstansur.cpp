#include "warehouse/rawmaterials/korstansur.h"

#include "core/settings/logoper.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/drbar.h"
#include "warehouse/rawmaterials/dokprzychs.h"
#include "warehouse/rawmaterials/dostsur.h"

#include <exception>
#include <stdexcept>

namespace vask::warehouse {

TPresetPrzychoduSur PresetPrzychoduSur(const QSqlDatabase &db, qint32 pozTowID, qint32 jmKarty)
{
    db::SqlQuery q(db, QStringLiteral(
        "select p.jmsid, p.cenazak, p.ilosc, p.iloscsprz from pozdokprzychs p"
        " join nagldokprzychs n on n.nagldokprzychsid = p.nagldokprzychsid"
        " where p.poztowid = :tow order by n.datawyst desc, p.pozdokprzychsid desc limit 1"));
    q.bind(QStringLiteral(":tow"), pozTowID);
    q.run();
    if (!q.next())
        return {jmKarty, std::nullopt};
    const Currency cena = q.currency(QStringLiteral("cenazak"));
    const Currency iloscSprz = q.currency(QStringLiteral("iloscsprz"));
    const qint32 jms = qint32(q.integer(QStringLiteral("jmsid")));
    if (iloscSprz == Currency())
        return {jms, cena};
    return {jms, cena.mulDiv(q.currency(QStringLiteral("ilosc")), iloscSprz)};
}

Currency StanSurowca(const QSqlDatabase &db, qint32 pozTowID)
{
    db::SqlQuery q(db, QStringLiteral("select coalesce(sum(ilosc), 0) as ilosc from pozmags where poztowid = :tow"));
    q.bind(QStringLiteral(":tow"), pozTowID);
    q.run();
    return q.next() ? q.currency(QStringLiteral("ilosc")) : Currency();
}

QList<TSurowiecStanu> ListaSurowcowKorekty(const QSqlDatabase &db, int sortowanie, qint32 dzialID, qint32 grupaID)
{
    static const QString kLista = QStringLiteral(
        "select p.id, p.nazwa, p.indtow, p.jednsprzedid, coalesce(s.ilosc, 0) as ilosc, m.nazwaskr, p.aktywny"
        " from poztow p left join (select poztowid, sum(ilosc) as ilosc from pozmags group by poztowid) s"
        " on s.poztowid = p.id left join miary m on m.id = p.jednsprzedid"
        " where p.typpoztow = :typ and (p.aktywny = 1 or coalesce(s.ilosc, 0) > 0)"
        " and (:dzial = 0 or p.dzialid = :dzial) and (:grupa = 0 or p.grupaid = :grupa)");
    db::SqlQuery q(db, sortowanie == 1 ? kLista + QStringLiteral(" order by p.indtow, p.nazwa, p.id")
                                       : kLista + QStringLiteral(" order by p.nazwa, p.id"));
    q.bind(QStringLiteral(":typ"), kTypPozTowSurowiec)
        .bind(QStringLiteral(":dzial"), dzialID)
        .bind(QStringLiteral(":grupa"), grupaID);
    q.run();
    QList<TSurowiecStanu> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                      q.text(QStringLiteral("indtow")), qint32(q.integer(QStringLiteral("jednsprzedid"))),
                      q.currency(QStringLiteral("ilosc")), q.text(QStringLiteral("nazwaskr")),
                      q.integer(QStringLiteral("aktywny")) == 1});
    return lista;
}

QList<TKorektaSur> SlownikKorektSur(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select id, name, code from corr_dict where active = 1 order by id"));
    q.run();
    QList<TKorektaSur> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("name")),
                      q.text(QStringLiteral("code"))});
    return lista;
}

namespace {

inline constexpr qint32 kTypDokKorektaRozchoduSurowcow = 47;

// "Cukier ,Mąka ": each name followed by a blank, joined with commas.
QString nazwyBrakow(const QSqlDatabase &db, const QList<qint32> &braki)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from poztow where id = :id"));
    QStringList nazwy;
    for (const qint32 id : braki) {
        q.bind(QStringLiteral(":id"), id);
        q.run();
        nazwy << (q.next() ? q.text(QStringLiteral("nazwa")) : QString()) + QLatin1Char(' ');
    }
    return nazwy.join(QLatin1Char(','));
}

} // namespace

TKorStanSur::TKorStanSur(QSqlDatabase db, TdmOperLog *log, const Clock *zegar, sales::TDokRozchSrodowisko srodowisko,
                         TBarMagazynFactory barMagazyn)
    : m_db(std::move(db)), m_log(log), m_zegar(zegar ? *zegar : systemClock()), m_srodowisko(std::move(srodowisko)),
      m_barMagazyn(std::move(barMagazyn))
{
}

int TKorStanSur::PrzychodSurowca(qint32 pozTowID) const
{
    for (int i = 0; i < m_przych.size(); ++i)
        if (m_przych[i].PozTowID == pozTowID)
            return i;
    return -1;
}

int TKorStanSur::RozchodSurowca(qint32 pozTowID) const
{
    for (int i = 0; i < m_rozch.size(); ++i)
        if (m_rozch[i].PozTowID == pozTowID)
            return i;
    return -1;
}

TDodanieSur TKorStanSur::CoDodac(qint32 pozTowID) const
{
    if (RozchodSurowca(pozTowID) >= 0)
        return TDodanieSur::EdycjaRozchodu;
    if (PrzychodSurowca(pozTowID) >= 0)
        return TDodanieSur::EdycjaPrzychodu;
    return TDodanieSur::Nowy;
}

void TKorStanSur::DodajRozchod(const TRozchodSur &r)
{
    if (r.Ilosc <= Currency())
        return;
    const int i = RozchodSurowca(r.PozTowID);
    if (i >= 0)
        m_rozch[i].Ilosc = r.Ilosc;
    else
        m_rozch.append(r);
}

void TKorStanSur::DodajPrzychod(const TDaneSurowca &karta, Currency ilosc, const TEdycjaPrzychoduSur &e)
{
    if (ilosc <= Currency())
        return;
    const int i = PrzychodSurowca(karta.PozTowID);
    TPrzychodSur &p = i >= 0 ? m_przych[i] : m_przych.emplace_back();
    if (i < 0) {
        p.PozTowID = karta.PozTowID;
        p.PozTowNazwa = karta.Nazwa;
        p.VATID = karta.VATID;
        p.VATProcent = karta.VATProcent;
        p.VATSymbol = karta.VATSymbol;
        p.JMSID = e.JMSID;
    }
    p.Ilosc = ilosc;
    p.JMID = e.JMZID;
    p.JMNazwa = e.JMZNazwa;
    p.CJZNetto = e.CenaZakNetto;
    p.WartZak = e.WartZakNetto;
    p.IloscSprz = ilosc.multipliedBy(e.Wsp);
}

void TKorStanSur::UsunPrzychod(int indeks)
{
    if (indeks >= 0 && indeks < m_przych.size())
        m_przych.removeAt(indeks);
}

void TKorStanSur::UsunRozchod(int indeks)
{
    if (indeks >= 0 && indeks < m_rozch.size())
        m_rozch.removeAt(indeks);
}

bool TKorStanSur::ZapiszPrzychody(const QString &opis, const TKorektaSur &korekta)
{
    m_blad.clear();
    if (m_przych.isEmpty())
        return true;
    TDokPrzychS d(m_db, &m_zegar);
    std::optional<db::Transaction> tx;
    try {
        tx.emplace(db::Transaction::begin(m_db));
        d.Nowy();
        d.TypDok = kTypDokKorektaStanowSurowcow;
        d.Data = m_zegar.now();
        d.DodInfo_Uwagi = opis.trimmed();
        d.KorektaID = korekta.ID;
        d.KorektaNazwa = korekta.Nazwa;
        d.KorektaKod = korekta.Kod;
        for (const TPrzychodSur &p : m_przych)
            d.DodajPozDokPrzych(p.PozTowID, p.JMSID, p.JMID, p.VATID, p.VATSymbol, 0, 0, p.VATProcent, p.Ilosc,
                                p.CJZNetto, p.WartZak, p.IloscSprz);
        d.Zapisz();
        tx->commitOrThrow();
        m_przych.clear();
        return true;
    } catch (const std::exception &e) {
        if (tx)
            tx->rollback();
        const QString przyczyna = QString::fromUtf8(e.what());
        if (m_log)
            m_log->Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("DOK. PRZYCHODU SUROWCÓW ") + d.NrDok, {}, {},
                         przyczyna);
        m_blad = QStringLiteral("Podczas zapisu dokumentu przychodu wystąpił błąd : ") + przyczyna;
        return false;
    }
}

bool ZapiszRozchodSurowcow(const TZapisRozchoduSur &z, const TDokRozchoduSur &dok, QString &blad, bool &brak)
{
    blad.clear();
    brak = false;
    const Clock &zegar = z.Zegar ? *z.Zegar : systemClock();
    sales::TDokRozchSrodowisko srodowisko = z.Srodowisko;
    if (!srodowisko.Zegar)
        srodowisko.Zegar = &zegar;
    sales::TdmDRBar d(z.Db, srodowisko);
    std::optional<db::Transaction> tx;
    try {
        tx.emplace(db::Transaction::begin(z.Db));
        const std::unique_ptr<TdmBarMagazyn> magazyn = NowyBarMagazyn(z.BarMagazyn);
        magazyn->SetSession(z.Db);
        const QDateTime teraz = zegar.now();
        d.Nowy();
        if (dok.KontrahentID > 0)
            d.UstawKontrah(dok.KontrahentID, false);
        d.SetTypDok(dok.TypDok);
        d.SetDataSprz(teraz);
        d.SetDataWystawienia(teraz);
        d.SetCenaZerowaOK(true);
        d.SetDodInfo_Uwagi(dok.Uwagi);
        d.SetKorektaID(dok.Korekta.ID);
        d.SetKorektaNazwa(dok.Korekta.Nazwa);
        d.SetKorektaKod(dok.Korekta.Kod);
        for (const auto &[towar, ilosc] : dok.Pozycje)
            d.DodajPozSprz(towar, 0, d.GetPolkaID(), ilosc);
        d.Zapisz(false);
        if (magazyn->ZdejmijZMagazynuNDRID(d.DokID()) != 0)
            throw std::runtime_error("Nie zdjęto surowców z magazynu");
        const QList<qint32> braki = magazyn->vtBrakiPozTow();
        if (!braki.isEmpty()) {
            const QString nazwy = nazwyBrakow(z.Db, braki);
            tx->rollback();
            brak = true;
            blad = QStringLiteral("Nie zapisano dok. rozchodu. Brak surowców na magazynie: ") + nazwy;
            return false;
        }
        tx->commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        if (tx)
            tx->rollback();
        const QString przyczyna = QString::fromUtf8(e.what());
        if (z.Log)
            z.Log->Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("DOK. ROZCHODU SUROWCÓW ") + d.NrDok(), {}, {},
                         przyczyna);
        blad = QStringLiteral("Podczas zapisu dokumentu rozchodu wystąpił błąd : ") + przyczyna;
        return false;
    }
}

bool TKorStanSur::ZapiszRozchody(const QString &opis, const TKorektaSur &korekta)
{
    m_blad.clear();
    m_brak = false;
    if (m_rozch.isEmpty())
        return true;
    TDokRozchoduSur dok{.TypDok = kTypDokKorektaRozchoduSurowcow, .Uwagi = opis.trimmed(), .Korekta = korekta};
    for (const TRozchodSur &r : m_rozch)
        dok.Pozycje.append({r.PozTowID, r.Ilosc});
    if (!ZapiszRozchodSurowcow({m_db, &m_zegar, m_srodowisko, m_barMagazyn, m_log}, dok, m_blad, m_brak))
        return false;
    m_rozch.clear();
    return true;
}

} // namespace vask::warehouse
