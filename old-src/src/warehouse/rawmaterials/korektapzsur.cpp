#include "warehouse/rawmaterials/korektapzsur.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "warehouse/rawmaterials/dostsur.h"

#include <exception>

namespace vask::warehouse {

namespace {

const QString kModyfikacja = QStringLiteral("MODYFIKACJA DANYCH");
const QString kBladSystemu = QStringLiteral("BŁĄD SYSTEMU");

QString dwa(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

Currency sprzedano(const QSqlDatabase &db, qint32 poz)
{
    db::SqlQuery q(db, QStringLiteral(
        "select coalesce(sum(r.ilosc), 0) as ilosc from pozmagsref r join pozmags s on s.pozmagsid = r.pozmagsid"
        " where s.pozdokprzychsid = :poz"));
    q.bind(QStringLiteral(":poz"), poz);
    q.run();
    q.next();
    return q.currency(QStringLiteral("ilosc"));
}

qint32 pierwszaPartia(const QSqlDatabase &db, qint32 poz)
{
    db::SqlQuery q(db, QStringLiteral(
        "select coalesce(min(pozmagsid), 0) as id from pozmags where pozdokprzychsid = :poz"));
    q.bind(QStringLiteral(":poz"), poz);
    q.run();
    q.next();
    return qint32(q.integer(QStringLiteral("id")));
}

} // namespace

QString PrefiksPZSur(qint32 typDok)
{
    switch (typDok) {
    case kTypDokDostawaSurowcow: return QStringLiteral("PZS ");
    case kTypDokKorektaStanowSurowcow: return QStringLiteral("KS+ ");
    case kTypDokKorektaRozchSurowcow: return QStringLiteral("KRS ");
    case kTypDokMMPlusSurowcow: return QStringLiteral("MMS+ ");
    default: return {};
    }
}

int ZablokujPZSur(const QSqlDatabase &db, int ileDni, const QDateTime &teraz)
{
    if (ileDni <= 0)
        return 0;
    db::Transaction tx = db::Transaction::begin(db);
    db::SqlQuery q(db, QStringLiteral(
        "update nagldokprzychs set stan = vxl_bit_or(coalesce(stan, 0), :bit) where datawyst <= :granica"
        " and coalesce(stan, 0) & :bit = 0"));
    q.bind(QStringLiteral(":bit"), kStanZablokowanyPZSur)
        .bind(QStringLiteral(":granica"), teraz.date().addDays(-ileDni).startOfDay());
    q.run();
    const int n = q.numRowsAffected();
    tx.commitOrThrow();
    return n;
}

void ZapamietajBlokadePZSur(TRegAccess &reg, int ileDni, const QDateTime &teraz)
{
    if (ileDni <= 0)
        return;
    const QString sekcja = QStringLiteral("Dokumenty"), klucz = QStringLiteral("ModyfikacjaPZData");
    const QDateTime granica = teraz.date().addDays(-ileDni).startOfDay();
    const QDateTime zapisana = reg.ReadDateTime(sekcja, klucz, QDateTime());
    if (!zapisana.isValid() || zapisana < granica)
        reg.WriteDateTime(sekcja, klucz, granica);
}

TKorektaPZSur::TKorektaPZSur(QSqlDatabase db, TdmOperLog *log) : m_db(std::move(db)), m_log(log) {}

TLiniaPZSur TKorektaPZSur::Pozycja(qint32 pozDokPrzychSID) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.pozdokprzychsid, p.nagldokprzychsid, p.poztowid, coalesce(t.nazwa, '') as nazwa, n.nrdok,"
        " coalesce(n.stan, 0) as stan, p.ilosc, p.iloscsprz, p.cenazak, p.vatprocent from pozdokprzychs p"
        " join nagldokprzychs n on n.nagldokprzychsid = p.nagldokprzychsid left join poztow t on t.id = p.poztowid"
        " where p.pozdokprzychsid = :poz"));
    q.bind(QStringLiteral(":poz"), pozDokPrzychSID);
    q.run();
    TLiniaPZSur p;
    if (!q.next())
        return p;
    p.PozDokPrzychSID = qint32(q.integer(QStringLiteral("pozdokprzychsid")));
    p.NaglDokPrzychSID = qint32(q.integer(QStringLiteral("nagldokprzychsid")));
    p.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    p.Nazwa = q.text(QStringLiteral("nazwa"));
    p.NrDok = q.text(QStringLiteral("nrdok"));
    p.Stan = qint32(q.integer(QStringLiteral("stan")));
    p.Ilosc = q.currency(QStringLiteral("ilosc"));
    p.IloscSprz = q.currency(QStringLiteral("iloscsprz"));
    p.CenaZak = q.currency(QStringLiteral("cenazak"));
    p.VATProcent = q.currency(QStringLiteral("vatprocent"));
    return p;
}

Currency TKorektaPZSur::Sprzedano(qint32 pozDokPrzychSID) const
{
    return sprzedano(m_db, pozDokPrzychSID);
}

Currency TKorektaPZSur::MinimalnaIlosc(qint32 pozDokPrzychSID) const
{
    const TLiniaPZSur p = Pozycja(pozDokPrzychSID);
    const Currency s = Sprzedano(pozDokPrzychSID);
    if (s <= Currency() || p.IloscSprz == Currency())
        return Currency::fromRaw(1);
    return s.mulDiv(p.Ilosc, p.IloscSprz);
}

void TKorektaPZSur::wpis(const QString &kategoria, const TLiniaPZSur &p, const QString &stara, const QString &nowa,
                         const QString &opis)
{
    if (m_log)
        m_log->Write(kategoria, QStringLiteral("DOK. PRZYCHODU SUROWCÓW ") + p.NrDok, stara, nowa, opis);
}

bool TKorektaPZSur::KorygujCene(qint32 pozDokPrzychSID, Currency nowa)
{
    m_blad.clear();
    const TLiniaPZSur p = Pozycja(pozDokPrzychSID);
    if (p.PozDokPrzychSID == 0)
        return false;
    if (p.Stan & kStanZablokowanyPZSur) {
        m_blad = QStringLiteral("Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do edycji !!!");
        return false;
    }
    const QString opis = p.Nazwa + QStringLiteral(" Zmiana ceny zakupu");
    try {
        if (p.IloscSprz == Currency())
            throw std::runtime_error("pozycja bez ilości w jednostce rozchodu");
        // Prices per sale unit.
        const Currency cenaNew = nowa.mulDiv(p.Ilosc, p.IloscSprz);
        const Currency cenaOld = p.CenaZak.mulDiv(p.Ilosc, p.IloscSprz);
        const qint32 partia = pierwszaPartia(m_db, p.PozDokPrzychSID);
        db::Transaction tx = db::Transaction::begin(m_db);

        // The goods receipts made of this raw material change by the difference, each in one statement.
        db::SqlQuery z(m_db, QStringLiteral(
            "update pozdokprzych d set zakupnetto = d.zakupnetto + r.delta,"
            " cenajed = round((d.zakupnetto + r.delta) / nullif(d.ilosc, 0) * 100, 4)"
            " from (select m.pozdokprzychid, round(:roznica * sum(ref.ilosc), 4) as delta from pozmagsref ref"
            " join pozmag m on m.id = ref.pozmagid join pozmags s on s.pozmagsid = ref.pozmagsid"
            " where s.pozdokprzychsid = :poz group by m.pozdokprzychid) r where d.id = r.pozdokprzychid"));
        z.bind(QStringLiteral(":roznica"), cenaNew - cenaOld).bind(QStringLiteral(":poz"), p.PozDokPrzychSID);
        z.run();

        const Currency wart = p.Ilosc.multipliedBy(nowa);
        db::SqlQuery l(m_db, QStringLiteral(
            "update pozdokprzychs set cenazak = :cena, wartzak = :wart, vatzak = :vat where pozdokprzychsid = :poz"));
        l.bind(QStringLiteral(":cena"), nowa)
            .bind(QStringLiteral(":wart"), wart)
            .bind(QStringLiteral(":vat"), VatZakupu(wart, p.VATProcent))
            .bind(QStringLiteral(":poz"), p.PozDokPrzychSID);
        l.run();

        db::SqlQuery b(m_db, QStringLiteral("update pozmags set cenazak = :cena where pozmagsid = :partia"));
        b.bind(QStringLiteral(":cena"), cenaNew).bind(QStringLiteral(":partia"), partia);
        b.run();

        // Derived lines keep their own quantities.
        db::SqlQuery pl(m_db, QStringLiteral(
            "select pozdokprzychsid, ilosc, iloscsprz, vatprocent from pozdokprzychs where pdpsid = :poz"));
        pl.bind(QStringLiteral(":poz"), p.PozDokPrzychSID);
        pl.run();
        db::SqlQuery pz(m_db, QStringLiteral(
            "update pozdokprzychs set cenazak = :cena, vatzak = :vat, wartzak = :wart where pozdokprzychsid = :id"));
        while (pl.next()) {
            const Currency il = pl.currency(QStringLiteral("ilosc"));
            const Currency ilS = pl.currency(QStringLiteral("iloscsprz"));
            const Currency w = cenaNew.multipliedBy(ilS);
            pz.bind(QStringLiteral(":cena"), il == Currency() ? Currency() : cenaNew.mulDiv(ilS, il))
                .bind(QStringLiteral(":vat"), VatZakupu(w, pl.currency(QStringLiteral("vatprocent"))))
                .bind(QStringLiteral(":wart"), w)
                .bind(QStringLiteral(":id"), qint32(pl.integer(QStringLiteral("pozdokprzychsid"))));
            pz.run();
        }

        db::SqlQuery s(m_db, QStringLiteral(
            "update barpozstany set cenazjz = :cenazj, cenazjs = :cenajs where pozmagid = :partia and poztowid = :tow"));
        s.bind(QStringLiteral(":cenazj"), nowa)
            .bind(QStringLiteral(":cenajs"), cenaNew)
            .bind(QStringLiteral(":partia"), partia)
            .bind(QStringLiteral(":tow"), p.PozTowID);
        s.run();
        tx.commitOrThrow();
        wpis(kModyfikacja, p, dwa(p.CenaZak), dwa(nowa), opis);
        return true;
    } catch (const std::exception &e) {
        m_blad = QString::fromUtf8(e.what());
        wpis(kBladSystemu, p, dwa(p.CenaZak), dwa(nowa), opis + QStringLiteral(". Błąd ") + m_blad);
        return false;
    }
}

QString TKorektaPZSur::KorygujIlosc(qint32 pozDokPrzychSID, Currency nowa)
{
    const TLiniaPZSur p = Pozycja(pozDokPrzychSID);
    if (p.PozDokPrzychSID == 0)
        return {};
    if (p.Stan & kStanZablokowanyPZSur)
        return QStringLiteral("Nie można edytować ilości dokumentu zablokowanego do edycji !!!");
    const QString opis = p.Nazwa + QStringLiteral(" Zmiana ilości zakupu");
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // What was sold is read again with the line's batches locked, so that no issue slips in meanwhile.
        db::SqlQuery lock(m_db, QStringLiteral(
            "select pozmagsid from pozmags where pozdokprzychsid = :poz order by pozmagsid for update"));
        lock.bind(QStringLiteral(":poz"), p.PozDokPrzychSID);
        lock.run();
        const Currency sold = sprzedano(m_db, p.PozDokPrzychSID);
        if (p.Ilosc == Currency() || p.IloscSprz == Currency())
            throw std::runtime_error("pozycja bez ilości");
        if (nowa < sold.mulDiv(p.Ilosc, p.IloscSprz)) {
            tx.rollback();
            return QStringLiteral("Ilość na dokumencie nie może być mniejsza od ilości sprzedanej z tej partii dostawy!");
        }
        const Currency nowaSprz = nowa.mulDiv(p.IloscSprz, p.Ilosc);
        db::SqlQuery b(m_db, QStringLiteral("update pozmags set ilosc = :ilosc where pozmagsid = :partia"));
        b.bind(QStringLiteral(":ilosc"), nowaSprz - sold)
            .bind(QStringLiteral(":partia"), pierwszaPartia(m_db, p.PozDokPrzychSID));
        b.run();
        const Currency wart = nowa.multipliedBy(p.CenaZak);
        db::SqlQuery l(m_db, QStringLiteral(
            "update pozdokprzychs set iloscsprz = :sprz, ilosc = :ilosc, wartzak = :wart, vatzak = :vat"
            " where pozdokprzychsid = :poz"));
        l.bind(QStringLiteral(":sprz"), nowaSprz)
            .bind(QStringLiteral(":ilosc"), nowa)
            .bind(QStringLiteral(":wart"), wart)
            .bind(QStringLiteral(":vat"), wart.percent(p.VATProcent))
            .bind(QStringLiteral(":poz"), p.PozDokPrzychSID);
        l.run();
        db::SqlQuery s(m_db, QStringLiteral(
            "update barpozstany set iloscjs = iloscjs + :js, iloscjz = iloscjz + :jz"
            " where pozmagid = :partia and poztowid = :tow"));
        s.bind(QStringLiteral(":js"), nowaSprz - p.IloscSprz)
            .bind(QStringLiteral(":jz"), nowa - p.Ilosc)
            .bind(QStringLiteral(":partia"), pierwszaPartia(m_db, p.PozDokPrzychSID))
            .bind(QStringLiteral(":tow"), p.PozTowID);
        s.run();
        tx.commitOrThrow();
        wpis(kModyfikacja, p, dwa(p.Ilosc), dwa(nowa), opis);
        return {};
    } catch (const std::exception &e) {
        wpis(kBladSystemu, p, dwa(p.Ilosc), dwa(nowa), opis + QStringLiteral(". Błąd ") + QString::fromUtf8(e.what()));
        throw;
    }
}

} // namespace vask::warehouse
