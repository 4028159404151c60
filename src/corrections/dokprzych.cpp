#include "corrections/dokprzych.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/dataczas.h"
#include "db/records/odapozmag.h"
#include "db/records/recordtables.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/edostawa.h"

namespace vask::corrections {

namespace {

class TePozMag : public db::TRecStorage<db::TRecPozMag, db::TStorageObj>
{
public:
    explicit TePozMag(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozMag.id) {}
};

void zwolnij(sales::TeDostawa *d)
{
    if (d)
        d->Free();
}

// A write the database refused is a database error (a caller may try
// again); any other failing status is the writer's own refusal.
void sprawdz(qint16 status, const db::TStorageObj &obj, const QString &co)
{
    if (status == db::DBStatus::Ok)
        return;
    const QString tekst = co + QStringLiteral(": ") + obj.LastError();
    if (status == db::DBStatus::WriteRefused || status == db::DBStatus::IoError) {
        db::DbError e;
        e.message = tekst;
        throw db::DbException(e);
    }
    throw EDokPrzych(tekst);
}

// A date given: later than the zero day of the old date type.
bool podana(const QDateTime &d)
{
    return d.isValid() && d.date() > QDate(1899, 12, 30);
}

const Currency kSetne = Currency::fromInt(100);

// A VAT rate as the positions carry it; all 0 for an unknown rate.
struct TStawka
{
    qint32 ID = 0;
    qint16 Symbol = 0, Wartosc = 0;
};

// A delivery position's stored values, the same on both ways of booking.
void wypelnijPozycje(db::TRecPozDokPrzych &r, const TPozDost &d, qint16 typ, const TStawka &vat, qint16 lp)
{
    const bool paliwo = typ == 1;
    r.Lp = lp;
    r.PozTowID = d.PozTowID;
    r.VatID = vat.ID;
    r.VatSymbol = vat.Symbol;
    r.VatProcent = vat.Wartosc;
    // Fuel in whole hundredths of a litre.
    r.Ilosc = paliwo ? d.Ilosc.multipliedBy(kSetne, 0) : d.Ilosc;
    r.IloscSprz = paliwo ? d.IloscSprz.multipliedBy(kSetne, 0) : d.IloscSprz;
    r.CenaJed = Currency::fromInt(d.CenaZak.toHundredths());
    r.CenaSprzed = qint32(d.CenaSprz.toHundredths());
    r.JedZakupuID = d.JedZakID;
    r.JedSprzID = d.JedSprzID;
    r.EAN = d.EAN;
    r.DodID = d.DodID;
    r.Rabat = {};
    r.IloscZafakturowana = Currency();
    r.ZakupNetto = d.ZakupNetto;
    r.IloscPoK = d.IloscPoK;
    r.IloscPoKSprz = d.IloscPoKSprz;
}

} // namespace

TdmDokPrzychEngine::TdmDokPrzychEngine(const QSqlDatabase &session, TDokPrzychSrodowisko env)
    : m_db(session), m_env(std::move(env)), m_dok(nullptr, &zwolnij), m_log(QStringLiteral("DokPrzych.log"))
{
    m_env.ModIloscOczekiwanaRem = warehouse::ModIloscOczekiwanaRem(m_env.ModIloscOczekiwanaRem);
}

TdmDokPrzychEngine::~TdmDokPrzychEngine() = default;

void TdmDokPrzychEngine::SetSession(const QSqlDatabase &aOraSession)
{
    m_db = aOraSession;
}

void TdmDokPrzychEngine::Log(const QString &text)
{
    m_log.Add(text);
}

void TdmDokPrzychEngine::Nowy()
{
    Otworz(0);
}

void TdmDokPrzychEngine::Otworz(qint32 DokID)
{
    Log(QStringLiteral(" OTWORZ DokID=%1 ").arg(DokID));
    try {
        if (!m_env.Pool)
            throw EDokPrzych(QStringLiteral("Brak dostępu do tabel dokumentów przychodu."));
        m_dok.reset(new sales::TeDostawa(*m_env.Pool));
        m_maNaglowek = false;
        if (DokID > 0) {
            db::SqlQuery q(m_db, QStringLiteral("select ID from NaglDokPrzych where ID = :ID"));
            q.bind(QStringLiteral(":ID"), DokID);
            q.run();
            m_maNaglowek = q.next();
        }
        if (m_maNaglowek)
            m_dok->InitID(DokID);
        else
            m_dok->InitNew();
    } catch (const std::exception &e) {
        Log(QStringLiteral("!!! Otworz : ") + QString::fromUtf8(e.what()));
        throw;
    }
}

void TdmDokPrzychEngine::UstawNaglowek(qint32 TypDok, qint32 KontrahID, qint32 StanDok, qint32 DotyczyDokID,
                                       qint32 DodID, const QString &TypTrans, const QString &NrDokRef,
                                       const QString &TransDesc, const QString &NrZamSAP, qint32,
                                       const QDateTime &Data, Currency RazemRabat, qint32 FormaPlZaDost,
                                       const QDateTime &TerminPlZaDost, const QDateTime &DataWystDokZak,
                                       const QDateTime &DataWplywuDokZak, const QString &AdresUrl)
{
    Log(QStringLiteral("UstawNaglowek"));
    if (!m_dok)
        Nowy();
    db::TRecNaglDokPrzych &h = *m_dok->Rec;
    if (!m_maNaglowek) {
        h.ID = 0;
        h.NrDok = QStringLiteral(" ");
    }
    h.TypDok = qint16(TypDok);
    h.KontrahID = KontrahID;
    h.StanDokumentu = StanDok;
    h.DotyczyDokID = DotyczyDokID;
    h.DodID = DodID;
    h.TypTransakcji = TypTrans;
    h.OdbiorcaDok = NrDokRef;
    h.TransDesc = TransDesc;
    h.NrZamSAP = NrZamSAP;
    h.UzytkownikID = m_env.UzytkownikID.value_or(UzytkownikDesc().ID);
    h.Data = db::DateTimeToData(Data);
    h.Czas = db::DateTimeToCzas(Data);
    // Złoty into the column of hundredths.
    h.RazemRabat = qint32(RazemRabat.toHundredths());
    m_url = AdresUrl;
    h.FormaPlID = FormaPlZaDost;
    if (podana(DataWplywuDokZak))
        h.DataWplywFak = db::DateTimeToData(DataWplywuDokZak);
    if (podana(DataWystDokZak)) {
        h.DataWystDokZak = db::DateTimeToData(DataWystDokZak);
        h.TerminPl = podana(TerminPlZaDost) ? qint32(DataWystDokZak.date().daysTo(TerminPlZaDost.date())) : 0;
    } else {
        h.TerminPl = podana(TerminPlZaDost) && TerminPlZaDost > Data.date().startOfDay()
                         ? qint32(Data.date().daysTo(TerminPlZaDost.date()))
                         : 0;
    }
    m_maNaglowek = true;
    Log(QStringLiteral(" Naglowek zapisany KontrahID=%1").arg(KontrahID));
}

void TdmDokPrzychEngine::DodajPozDost(qint32 PozTowID, qint32 JedZakID, qint32 JedSprzID, qint32 VATID,
                                      qint32 MagazynID, Currency Ilosc, Currency IloscSprz, Currency CenaZak,
                                      Currency CenaSprz, const QString &EAN, qint32 DodID, Currency ZakupNetto,
                                      const QDateTime &DataWaznosci)
{
    TPozDost p;
    p.PozTowID = PozTowID;
    p.JedZakID = JedZakID;
    p.JedSprzID = JedSprzID;
    p.VATID = VATID;
    p.MagazynID = MagazynID;
    p.Ilosc = p.IloscPoK = Ilosc;
    p.IloscSprz = p.IloscPoKSprz = IloscSprz;
    p.CenaZak = CenaZak;
    p.CenaSprz = CenaSprz;
    p.EAN = EAN;
    p.DodID = DodID;
    p.DataWaznosci = DataWaznosci;
    p.ZakupNetto = ZakupNetto;
    m_pozDost << p;
    // Built without a pattern: a large receipt adds thousands of lines.
    Log(QStringLiteral(" - DodajPozDost PozTowID=") + QString::number(PozTowID) + QStringLiteral(" ilosc=")
        + QString::number(Ilosc.raw() / Currency::kScale) + QLatin1Char(' '));
}

void TdmDokPrzychEngine::SetKorekta(qint32 KorektaId, const QString &KorektaNazwa, const QString &KorektaKod)
{
    FKorektaId = KorektaId;
    FKorektaNazwa = KorektaNazwa;
    FKorektaKod = KorektaKod;
}

void TdmDokPrzychEngine::NadajNumer()
{
    Log(QStringLiteral(" - NadajNumer"));
    try {
        if (!m_dok || !m_maNaglowek)
            throw EDokPrzych(QStringLiteral("Brak danych!"));
        db::TRecNaglDokPrzych &h = *m_dok->Rec;
        if (h.TypDok < 1)
            throw EDokPrzych(QStringLiteral("Nieokreślony typ dokumentu przychodu!"));
        const bool oddzielna = m_env.Globalne
                               && m_env.Globalne->ReadBool(QStringLiteral("Dokumenty"),
                                                           QStringLiteral("PZDostWewnOddzielnaNumeracja"), false);
        const quint16 podtyp = oddzielna && h.TransDesc.text().toUpper() == QStringLiteral("PW") ? 1 : 0;
        std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_env.Zegar);
        QString nr;
        qint32 licznik = 0;
        gen->GetDokNr(quint16(h.TypDok), podtyp, nr, licznik);
        gen->ReleaseOK(nr, licznik);
        h.NrDok = nr;
        Log(QStringLiteral(" - Nr. ") + nr);
    } catch (const std::exception &e) {
        Log(QStringLiteral(" !!! NadajNumer : ") + QString::fromUtf8(e.what()));
        throw;
    }
}

db::TRecNaglDokPrzych TdmDokPrzychEngine::GetNaglowek() const
{
    return m_dok ? *m_dok->Rec : db::TRecNaglDokPrzych{};
}

QList<db::TRecPozDokPrzych> TdmDokPrzychEngine::GetPozycje() const
{
    QList<db::TRecPozDokPrzych> l;
    if (m_dok)
        for (sales::TePozDostawy *p : m_dok->Pozycje())
            l << *p->Rec;
    return l;
}

void TdmDokPrzychEngine::PrzyjmijDostawe()
{
    Log(QStringLiteral(" PrzyjmijDostawe start"));
    try {
        przyjmij();
    } catch (const std::exception &e) {
        Log(QStringLiteral("!!! PrzyjmijDostawe : ") + QString::fromUtf8(e.what()));
        m_log.Write();
        throw;
    }
    Log(QStringLiteral(" PrzyjmijDostawe stop"));
    m_log.Write();
}

void TdmDokPrzychEngine::sprawdzDane()
{
    if (!m_dok || !m_maNaglowek || m_pozDost.isEmpty())
        throw EDokPrzych(QStringLiteral("Brak danych!"));
    // Alone the record layer would commit each write by itself.
    if (!db::inTransaction(m_db))
        throw EDokPrzych(QStringLiteral("Dokument przychodu zapisuje się tylko w otwartej transakcji."));
}

void TdmDokPrzychEngine::zapiszNaglowek()
{
    Log(QStringLiteral("  squNaglDokPrzych.ApplyUpdates"));
    if (m_dok->Rec->ID == 0) {
        m_dok->ID = 0;
        sprawdz(m_dok->Insert(), *m_dok, QStringLiteral("Zapis nagłówka dokumentu przychodu"));
    } else {
        sprawdz(m_dok->Update(), *m_dok, QStringLiteral("Zapis nagłówka dokumentu przychodu"));
    }
    const db::TRecNaglDokPrzych &h = *m_dok->Rec;
    if (h.ID == 0)
        throw EDokPrzych(QStringLiteral("Nieprawidłowo zapisany nagłówek dokumentu przychodu."));
    // The columns the header record does not carry.
    db::SqlQuery u(m_db, QStringLiteral("update NaglDokPrzych set URL = :URL, Zaplacono = 0 where ID = :ID"));
    u.bind(QStringLiteral(":URL"), m_url).bind(QStringLiteral(":ID"), h.ID);
    u.run();
}

void TdmDokPrzychEngine::przyjmij()
{
    sprawdzDane();
    NadajNumer();

    db::SqlQuery vat(m_db, QStringLiteral("select ID, Symbol, Wartosc from VAT where ID = :ID"));
    std::vector<qint16> typy;
    std::vector<sales::TePozDostawy *> nowe;
    qint16 lp = 0;
    for (const TPozDost &d : m_pozDost) {
        OldObjectPtr<sales::TePozTow> tow(new sales::TePozTow(*m_env.Pool));
        tow->InitID(d.PozTowID);
        const qint16 typ = tow->Rec->TypPozTow;
        typy.push_back(typ);
        vat.bind(QStringLiteral(":ID"), d.VATID);
        vat.run();
        TStawka stawka;
        if (vat.next())
            stawka = {qint32(vat.integer(QStringLiteral("ID"))), qint16(vat.integer(QStringLiteral("Symbol"))),
                      qint16(vat.integer(QStringLiteral("Wartosc")))};

        auto *p = new sales::TePozDostawy(*m_env.Pool);
        p->InitNew();
        wypelnijPozycje(*p->Rec, d, typ, stawka, ++lp);
        p->TypPozTow = typ;
        m_dok->DodajPoz(p);
        nowe.push_back(p);
    }

    zapiszNaglowek();
    const db::TRecNaglDokPrzych &h = *m_dok->Rec;

    db::SqlQuery waznosc(m_db, QStringLiteral("update PozMag set DataWaznosci = :DataWaznosci where ID = :ID"));
    Log(QStringLiteral(" +Pierwsza poz.dost."));
    for (int i = 0; i < m_pozDost.size(); ++i) {
        const TPozDost &d = m_pozDost.at(i);
        const sales::TePozDostawy &p = *nowe.at(size_t(i));
        Log(QStringLiteral("   Dodaje PozDokPrzych LP=%1 PoztowID=%2").arg(p.Rec->Lp).arg(d.PozTowID));
        if (p.Rec->ID == 0)
            throw EDokPrzych(QStringLiteral("Nieprawidłowo zapisana pozycja dokumentu przychodu."));
        Log(QStringLiteral("   Zapisal ID=%1").arg(p.Rec->ID));
        const Currency S = p.Rec->IloscSprz;

        Log(QStringLiteral("   Dodaje pozmag"));
        db::TRecPozMag b;
        b.PozTowId = d.PozTowID;
        b.PozDokPrzychId = p.Rec->ID;
        b.DataPowstania = h.Data;
        b.CzasPowstania = h.Czas;
        b.MagazynId = d.MagazynID;
        b.IloscPoczatkowa = S;
        b.Ilosc = S;
        b.JedSprzedId = d.JedSprzID;
        b.CenaSprzedazy = qint32(d.CenaSprz.toHundredths());
        OldObjectPtr<TePozMag> lot(new TePozMag(*m_env.Pool));
        lot->InitFromRec(&b);
        sprawdz(lot->InsertNew(), *lot, QStringLiteral("Zapis partii towaru"));
        const qint32 pozMagId = lot->Rec->ID;
        if (pozMagId == 0)
            throw EDokPrzych(QStringLiteral("Nieprawidłowo zapisana partia towaru."));
        if (d.DataWaznosci.isValid()) {
            waznosc.bind(QStringLiteral(":DataWaznosci"), d.DataWaznosci).bind(QStringLiteral(":ID"), pozMagId);
            waznosc.run();
        }
        Log(QStringLiteral("   Zapisal ID=%1").arg(pozMagId));

        Log(QStringLiteral("     Edycja poztow"));
        OldObjectPtr<sales::TePozTow> tow(new sales::TePozTow(*m_env.Pool));
        tow->InitID(d.PozTowID);
        tow->Rec->StanAktGlob += S;
        if (d.MagazynID == 1)
            tow->Rec->StanAktMagSp += S;
        if (typy.at(size_t(i)) != 1 && tow->Rec->PozMagID == 0)
            tow->Rec->PozMagID = pozMagId;
        sprawdz(tow->Update(), *tow, QStringLiteral("Zapis stanu towaru"));
        Log(QStringLiteral("     Zapisal poztow StanAktGlob=%1").arg(tow->Rec->StanAktGlob.toDecimalString(4)));

        korygujRemanent(typy.at(size_t(i)), pozMagId, S);
        Log(QStringLiteral("  +Następna poz.dost."));
    }

    zapiszKorekte();
}

void TdmDokPrzychEngine::korygujRemanent(qint16 typ, qint32 pozMagId, Currency ilosc)
{
    if ((typ != 2 && typ != 4) || !m_env.ModIloscOczekiwanaRem)
        return;
    // The stocktaking's correction may fail without undoing the receipt.
    db::Savepoint sp = db::Savepoint::begin(m_db);
    try {
        m_env.ModIloscOczekiwanaRem(pozMagId, 0, ilosc);
        sp.release();
    } catch (const std::exception &e) {
        sp.rollback();
        Log(QStringLiteral("!!! ModIloscOczekiwanaRem : ") + QString::fromUtf8(e.what()));
    }
}

void TdmDokPrzychEngine::PrzyjmijDostaweZbiorczo()
{
    Log(QStringLiteral(" PrzyjmijDostaweZbiorczo start"));
    try {
        przyjmijZbiorczo();
    } catch (const std::exception &e) {
        Log(QStringLiteral("!!! PrzyjmijDostaweZbiorczo : ") + QString::fromUtf8(e.what()));
        m_log.Write();
        throw;
    }
    Log(QStringLiteral(" PrzyjmijDostaweZbiorczo stop"));
    m_log.Write();
}

// The rows of przyjmij: the goods' kinds and the rates read once, then the
// positions, their batches and the goods' stock in one statement. The
// positions take their keys in the order the record layer writes them (the
// last added first), the batches in the order of the positions. The
// stocktaking's hook hears each batch after all are written.
void TdmDokPrzychEngine::przyjmijZbiorczo()
{
    sprawdzDane();
    NadajNumer();

    QList<qint32> towary, stawki;
    for (const TPozDost &d : m_pozDost) {
        towary << d.PozTowID;
        stawki << d.VATID;
    }
    // The goods' kinds and the rates in one reading, told apart by 'rodzaj'.
    QHash<qint32, qint16> typy;
    QHash<qint32, TStawka> vat;
    {
        db::SqlQuery q(m_db, QStringLiteral("select 1 as rodzaj, id, typpoztow, null::integer as symbol,"
                                            " null::integer as wartosc from poztow where id = any(:TOWARY::integer[])"
                                            " union all"
                                            " select 2, ID, null, Symbol, Wartosc from VAT"
                                            " where ID = any(:STAWKI::integer[])"));
        q.bindArray(QStringLiteral(":TOWARY"), towary);
        q.bindArray(QStringLiteral(":STAWKI"), stawki);
        q.run();
        const QString rodzaj = QStringLiteral("rodzaj"), id = QStringLiteral("id"), typ = QStringLiteral("typpoztow"),
                      symbol = QStringLiteral("symbol"), wartosc = QStringLiteral("wartosc");
        while (q.next()) {
            if (q.integer(rodzaj) == 1) {
                typy.insert(qint32(q.integer(id)), qint16(q.integer(typ)));
            } else {
                const TStawka st{qint32(q.integer(id)), qint16(q.integer(symbol)), qint16(q.integer(wartosc))};
                vat.insert(st.ID, st);
            }
        }
    }

    QList<qint32> lp, towar, vatID, vatSymbol, vatProcent, jedZak, jedSprz, dodID, cenaSprzed, magazyn, typ;
    QList<Currency> ilosc, iloscSprz, cenaJed, zakupNetto, iloscPoK, iloscPoKSprz;
    QStringList ean, waznosc;
    for (int i = 0; i < m_pozDost.size(); ++i) {
        const TPozDost &d = m_pozDost.at(i);
        db::TRecPozDokPrzych r;
        wypelnijPozycje(r, d, typy.value(d.PozTowID), vat.value(d.VATID), qint16(i + 1));
        lp << r.Lp;
        towar << r.PozTowID;
        vatID << r.VatID;
        vatSymbol << r.VatSymbol;
        vatProcent << r.VatProcent;
        jedZak << r.JedZakupuID;
        jedSprz << r.JedSprzID;
        dodID << r.DodID;
        cenaSprzed << r.CenaSprzed;
        magazyn << d.MagazynID;
        typ << typy.value(d.PozTowID);
        ilosc << r.Ilosc;
        iloscSprz << r.IloscSprz;
        cenaJed << r.CenaJed;
        zakupNetto << r.ZakupNetto;
        iloscPoK << r.IloscPoK;
        iloscPoKSprz << r.IloscPoKSprz;
        ean << r.EAN.text();
        waznosc << (d.DataWaznosci.isValid() ? d.DataWaznosci.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                                             : QString());
    }

    zapiszNaglowek();
    const qint32 naglID = m_dok->Rec->ID;
    Log(QStringLiteral(" +Pozycje dost. razem: %1").arg(m_pozDost.size()));

    db::SqlQuery q(m_db, QStringLiteral(
        "with l as ("
        "  select * from unnest(:LP::integer[], :TOWAR::integer[], :EAN::varchar[], :ILOSC::numeric[],"
        "                       :CENAJED::numeric[], :VATPROCENT::integer[], :VATSYMBOL::integer[], :VATID::integer[],"
        "                       :JEDZAK::integer[], :DODID::integer[], :JEDSPRZ::integer[], :CENASPRZED::integer[],"
        "                       :ILOSCSPRZ::numeric[], :ZAKUPNETTO::numeric[], :ILOSCPOK::numeric[],"
        "                       :ILOSCPOKSPRZ::numeric[], :MAGAZYN::integer[], :WAZNOSC::varchar[], :TYP::integer[])"
        "    as u(lp, poztowid, ean, ilosc, cenajed, vatprocent, vatsymbol, vatid, jedzak, dodid, jedsprz, cenasprzed,"
        "         iloscsprz, zakupnetto, iloscpok, iloscpoksprz, magazyn, waznosc, typ)),"
        " pozycje as ("
        "  insert into pozdokprzych (id, nagldokprzychid, poztowid, ean, ilosc, cenajed, vatprocent, vatsymbol, vatid,"
        "                            rabatprocentowy, rabatwartosc, jedzakupuid, dodid, lp, ilosczafakturowana, jedsprzid,"
        "                            cenasprzed, iloscsprz, iloscewid, waga, gestosc, atest, zakupnetto, iloscpok,"
        "                            iloscpoksprz)"
        "  select 0, :NAGL, l.poztowid, nullif(l.ean, ''), l.ilosc, l.cenajed, l.vatprocent, l.vatsymbol, l.vatid, 0, 0,"
        "         l.jedzak, l.dodid, l.lp, 0, l.jedsprz, l.cenasprzed, l.iloscsprz, 0, 0, 0, null, l.zakupnetto,"
        "         l.iloscpok, l.iloscpoksprz"
        "    from l order by l.lp desc"
        "  returning id, lp),"
        " partie as ("
        "  insert into pozmag (id, poztowid, pozdokprzychid, ilosc, datapowstania, magazynid, cenasprzedazy, jedsprzedid,"
        "                      pozmmid, iloscpoczatkowa, cenasprzedazyeuro, datawaznosci)"
        "  select 0, l.poztowid, p.id, l.iloscsprz, n.data, l.magazyn, l.cenasprzed, l.jedsprz, 0, l.iloscsprz, 0,"
        "         nullif(l.waznosc, '')::timestamp"
        "    from l join pozycje p on p.lp = l.lp cross join (select data from nagldokprzych where id = :NAGL) n"
        "   order by l.lp"
        "  returning id, pozdokprzychid),"
        " b as (select l.*, t.id as lotid from partie t join pozycje p on p.id = t.pozdokprzychid join l on l.lp = p.lp),"
        " stany as ("
        "  update poztow g set stanaktglob = coalesce(g.stanaktglob, 0) + s.q,"
        "                      stanaktmagsp = coalesce(g.stanaktmagsp, 0) + s.qsklep,"
        "                      pozmagid = case when s.typ <> 1 and coalesce(g.pozmagid, 0) = 0 then s.lotid"
        "                                      else coalesce(g.pozmagid, 0) end"
        "    from (select b.poztowid, sum(b.iloscsprz) as q,"
        "                 coalesce(sum(b.iloscsprz) filter (where b.magazyn = 1), 0) as qsklep, min(b.typ) as typ,"
        "                 (array_agg(b.lotid order by b.lp))[1] as lotid"
        "            from b group by b.poztowid) s"
        "   where g.id = s.poztowid)"
        " select b.lp, b.lotid from b order by b.lp"));
    q.bind(QStringLiteral(":NAGL"), naglID);
    q.bindArray(QStringLiteral(":LP"), lp);
    q.bindArray(QStringLiteral(":TOWAR"), towar);
    q.bindArray(QStringLiteral(":EAN"), ean);
    q.bindArray(QStringLiteral(":ILOSC"), ilosc);
    q.bindArray(QStringLiteral(":CENAJED"), cenaJed);
    q.bindArray(QStringLiteral(":VATPROCENT"), vatProcent);
    q.bindArray(QStringLiteral(":VATSYMBOL"), vatSymbol);
    q.bindArray(QStringLiteral(":VATID"), vatID);
    q.bindArray(QStringLiteral(":JEDZAK"), jedZak);
    q.bindArray(QStringLiteral(":DODID"), dodID);
    q.bindArray(QStringLiteral(":JEDSPRZ"), jedSprz);
    q.bindArray(QStringLiteral(":CENASPRZED"), cenaSprzed);
    q.bindArray(QStringLiteral(":ILOSCSPRZ"), iloscSprz);
    q.bindArray(QStringLiteral(":ZAKUPNETTO"), zakupNetto);
    q.bindArray(QStringLiteral(":ILOSCPOK"), iloscPoK);
    q.bindArray(QStringLiteral(":ILOSCPOKSPRZ"), iloscPoKSprz);
    q.bindArray(QStringLiteral(":MAGAZYN"), magazyn);
    q.bindArray(QStringLiteral(":WAZNOSC"), waznosc);
    q.bindArray(QStringLiteral(":TYP"), typ);
    q.run();
    QList<qint32> partie;
    while (q.next())
        partie << qint32(q.integer(QStringLiteral("lotid")));
    if (partie.size() != m_pozDost.size())
        throw EDokPrzych(QStringLiteral("Nieprawidłowo zapisana partia towaru."));
    for (int i = 0; i < m_pozDost.size(); ++i)
        korygujRemanent(qint16(typ.at(i)), partie.at(i), iloscSprz.at(i));

    zapiszKorekte();
}

void TdmDokPrzychEngine::zapiszKorekte()
{
    if (FKorektaId <= 0)
        return;
    const db::TRecNaglDokPrzych &h = *m_dok->Rec;
    const db::DbError e = db::execTolerated(
        m_db,
        QStringLiteral("insert into Doc_In_Corr_Dict (ID, Doc_Id, Doc_Type, Doc_Dict_Id, Dict_Name, Dict_Code) "
                       "values (0, :Doc_Id, :Doc_Type, :Doc_Dict_Id, :Dict_Name, :Dict_Code)"),
        {{QStringLiteral(":Doc_Id"), h.ID},
         {QStringLiteral(":Doc_Type"), h.TypDok},
         {QStringLiteral(":Doc_Dict_Id"), FKorektaId},
         {QStringLiteral(":Dict_Name"), FKorektaNazwa},
         {QStringLiteral(":Dict_Code"), FKorektaKod}});
    if (e.isError())
        Log(QStringLiteral("!!! Doc_In_Corr_Dict : ") + e.message);
}

void TdmDokPrzychEngine::CloseQuery()
{
    m_log.Write();
    m_dok.reset();
    m_maNaglowek = false;
    m_pozDost.clear();
}

} // namespace vask::corrections
