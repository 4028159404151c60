/*
 * Decides whether a goods item may be taken on a receipt and works out the gross sale price
 * proposed for it. Rows are read singly by ID through an access borrowed from the storage pool,
 * while the prices of the last receipt come over the SQL session. Both the refusal check and the
 * price calculation start from the goods row; the calculation then adds the VAT row and either the
 * last receipt's prices or the unit link and the goods' own markup. The class keeps no row between
 * calls, so each call reads again.
 */
#include "purchases/receipts/przyjeciedostawy.h"

#include "core/log/debugut.h"
#include "core/util/rounding.h"
#include "db/records/odamiary.h"
#include "db/records/recordtables.h"
#include "db/sql/dberror.h"
#include "purchases/receipts/teksty.h"
#include "sales/wartzak.h"

namespace vask::purchases {

namespace {

// Both bounds are compared as text and are inclusive. The comparison also takes indexes of another
// length: D35-5 lies between them, D40-000001 does not.
const QString kPierwszyHurtu = QStringLiteral("D31-000001");
const QString kOstatniHurtu = QStringLiteral("D39-999999");

// The record of table `tabela` under key 0 (ID), none when it is not there.
template <typename Rec>
std::optional<Rec> czytajPoID(db::TStorageAccess &pool, qint32 tabela, qint32 id)
{
    db::TVxlDBAccess *access = pool.GetPrivateAccess(tabela);
    if (!access)
        return std::nullopt;
    Rec rec;
    rec.ID = id;
    void *p = &rec;
    const qint16 st = access->GetEqual(p, 0);
    // The access goes back to the pool before the status is looked at, so a key that is not found
    // does not keep it borrowed.
    pool.ReleasePrivateAccessObj(access);
    if (st != db::DBStatus::Ok)
        return std::nullopt;
    return rec;
}

// g + g x ulamek / 10000, four decimals a step.
Currency dodajProcent(Currency g, qint64 setneProcenta)
{
    // The percentage comes in hundredths of a percent: 10.00 with 2300 gives 10.00 + 10.00 x 2300
    // / 10000 = 12.30.
    return g + g.mulDiv(Currency::fromInt(setneProcenta), Currency::fromInt(10000));
}

} // namespace

TPrzyjecieDostawy::TPrzyjecieDostawy(db::TStorageAccess &pool, const QSqlDatabase &session, quint8 rodzajStacji,
                                     qint32 rodzajDostawy)
    : m_pool(pool), m_db(session), m_rodzajStacji(rodzajStacji), m_rodzajDostawy(rodzajDostawy)
{
}

std::optional<db::TRecPozTow> TPrzyjecieDostawy::Towar(qint32 pozTowID)
{
    return czytajPoID<db::TRecPozTow>(m_pool, db::TableIds::PozTow.id, pozTowID);
}

std::optional<db::TRecVAT> TPrzyjecieDostawy::StawkaVAT(qint32 vatID)
{
    return czytajPoID<db::TRecVAT>(m_pool, db::TableIds::VAT.id, vatID);
}

qint32 TPrzyjecieDostawy::WielkoscJednostki(const db::TRecPozTow &towar)
{
    if (towar.RelJedZJedSpID == 0)
        return 1;
    const auto rel = czytajPoID<db::TRecMiaryZal>(m_pool, db::TableIds::MiaryZal.id, towar.RelJedZJedSpID);
    // A missing link row and a stored 0 both count as 1. The result is therefore never 0, which
    // ObliczCeneSprzedazy needs because it divides by it.
    return rel && rel->Wielkosc ? rel->Wielkosc : 1;
}

QString TPrzyjecieDostawy::OdmowaPrzyjecia(qint32 pozTowID)
{
    const auto towar = Towar(pozTowID);
    if (!towar)
        return TekstDostawy("cDostNieZam", "sDostNZTxtNieZnalezionoPozycji", QStringLiteral("Nie znaleziono pozycji towarowej!"));
    // The same three type values as in the goods list's query; a type added in one place but not
    // the other would be listed and then refused, or never listed.
    if (towar->TypPozTow != 2 && towar->TypPozTow != 4 && towar->TypPozTow != 32)
        return TekstDostawy("cDostNieZam", "sDostNZTxtNiewlasciwaPozycja",
                            QStringLiteral("Niewłaściwy rodzaj pozycji towarowej!"));
    if (!towar->Aktywny)
        return TekstDostawy("cDostNieZam", "sDostNZTxtArtykulUsuniety",
                            QStringLiteral("Wybrany artykuł jest nieaktywny (został usunięty)!"));
    // The wholesaler rule below binds only stations of kind 0; elsewhere an active item of the
    // right type is accepted whatever its index.
    if (m_rodzajStacji != 0)
        return {};
    // Ordinal comparison, as the indexes are stored.
    const QString &ind = towar->IndTow.text();
    const bool zHurtu = QString::compare(ind, kPierwszyHurtu, Qt::CaseSensitive) >= 0
                        && QString::compare(ind, kOstatniHurtu, Qt::CaseSensitive) <= 0;
    // Kind 2 demands an index in the range, and every other kind refuses one, so the two branches
    // are exact opposites.
    if (m_rodzajDostawy == 2)
        return zHurtu ? QString()
                      : TekstDostawy("cDostNieZam", "sDostNZTxtArtykulOdmowaPrzesunieciaZHurtu",
                                     QStringLiteral("Wybrany artykuł nie może zostać przyjęty w ramach przesunięcia z hurtu!"));
    return zHurtu ? TekstDostawy("cDostNieZam", "sDostNieZamArtykulTylkoZPrzesunieciaZHurtu",
                                 QStringLiteral("Wybrany artykuł może zostać przyjęty tylko w ramach przesunięcia z hurtu!"))
                  : QString();
}

TOstatniZakup TPrzyjecieDostawy::OstatniZakup(qint32 pozTowID, qint32 pozDokPrzychID)
{
    TOstatniZakup z;
    try {
        sales::TdmWartZak wz(m_db);
        if (pozDokPrzychID)
            wz.GetLastCZCSMarza(pozDokPrzychID, pozTowID, z.CZ, z.CS, z.CZJS, z.JSJZ, z.Marza);
        else
            wz.GetLastCZCSMarza(pozTowID, z.CZ, z.CS, z.CZJS, z.JSJZ, z.Marza);
    } catch (const db::DbException &e) {
        WriteLogFile(QStringLiteral("Dostawa.log"),
                     QStringLiteral("Ostatni zakup towaru %1: %2").arg(pozTowID).arg(QString::fromUtf8(e.what())));
        // The call fills z through references and may have set part of it before throwing. A fresh
        // struct drops such a mix and puts JSJZ back to 1.
        z = TOstatniZakup{};
    }
    return z;
}

qint64 TPrzyjecieDostawy::ObliczCeneSprzedazy(qint64 cenaZak, qint32 pozTowID, qint32 tryb)
{
    const auto towar = Towar(pozTowID);
    if (!towar)
        return 0;
    // Answered before the VAT row is read, so a missing VAT row does not matter in this mode.
    if (tryb == AktualnaCena)
        return towar->CenaSprzedazy;
    if (tryb != AktualnyNarzut && tryb != StalyNarzut)
        return 0;
    const auto vat = StawkaVAT(towar->VATID);
    if (!vat)
        return 0;
    const Currency p = Currency::fromHundredths(cenaZak);
    Currency g;
    if (tryb == AktualnyNarzut) {
        // Worked example for cenaZak 2400 with JSJZ 12, VAT 2300, CZJS 2.00 and CS 3.00: 24.00 /
        // 12 = 2.00 net, 2.46 with VAT, plus 2.46 x 1.00 / 2.00 = 3.69, returned as 369. A zero
        // JSJZ skips the division and a zero CZJS skips the markup.
        const TOstatniZakup z = OstatniZakup(pozTowID);
        g = z.JSJZ == Currency() ? p : p.dividedBy(z.JSJZ);
        g = dodajProcent(g, vat->Wartosc);
        if (z.CZJS != Currency())
            g = g + g.mulDiv(z.CS - z.CZJS, z.CZJS);
    } else {
        g = p.dividedBy(Currency::fromInt(WielkoscJednostki(*towar)));
        g = dodajProcent(g, vat->Wartosc);
        g = dodajProcent(g, towar->Marza);
    }
    // Rounding to whole hundredths happens once, here; rounding the earlier steps as well could
    // shift the result.
    return ZaokrInt(g.multipliedBy(Currency::fromInt(100)));
}

} // namespace vask::purchases
