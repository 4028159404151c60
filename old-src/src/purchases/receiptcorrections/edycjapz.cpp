/*
 * Changes goods receipts that are already stored: the date up to which they are locked, a line's
 * purchase price, a line's quantity and the date of the supplier's document. The price and
 * quantity editors are loaded first, through SetPDPID or SetData, and their Zatwierdz then writes
 * all affected tables in one transaction run by wTransakcji. That helper shows the error and
 * returns false when something throws. Settings and the operation log are written only after the
 * commit, so a failed edit leaves no trace in them. Clock, settings, log and central link come
 * from the environment structure, with program-wide defaults.
 */
#include "purchases/receiptcorrections/edycjapz.h"

#include "purchases/receiptcorrections/korektapz.h"
#include "purchases/receiptcorrections/korektapzdialogi.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "fuel/centraladokumentow.h"
#include "fuel/tesselsqlsupport.h"

namespace vask::purchases {

namespace {

const QString kSekcjaDokumenty = QStringLiteral("Dokumenty");
const QString kTytulOstrzezenie = QStringLiteral("Ostrzeżenie");
const QString kKategoria = QStringLiteral("MODYFIKACJA DANYCH");
const QString kBlokadaTytul = QStringLiteral("Data blokady modyfikacji PZ");

const Clock &zegar(const TEdycjaPZSrodowisko &s) { return s.Zegar ? *s.Zegar : systemClock(); }
// Can still be null when the program has no global settings, which is why callers test the result
// before reading.
TRegAccess *globalne(const TEdycjaPZSrodowisko &s) { return s.Globalne ? s.Globalne : GlobalRegAccess(); }

void loguj(const TEdycjaPZSrodowisko &s, const QString &gdzie, const QString &stara, const QString &nowa,
           const QString &opis)
{
    // A log function supplied by the environment replaces the program's operation log; the two are
    // never both written.
    if (s.LogOperacji)
        s.LogOperacji(kKategoria, gdzie, stara, nowa, opis);
    else
        TdmOperLog().Write(kKategoria, gdzie, stara, nowa, opis);
}

QString maska(Currency c, int miejsca) { return numtext::formatCurrency(c, numtext::displayMask(miejsca)); }

// A receipt day unset: none stored, or the zero date-time of the settings.
bool ustawiona(const QDateTime &d) { return d.isValid() && d.date().year() > 1900; }

// The edit's transaction: rolled back on any error, whose text is shown.
template <class F>
bool wTransakcji(const QSqlDatabase &db, F praca)
{
    // Opened outside the try, so a failure to begin reaches the caller instead of the message box.
    db::Transaction tx = db::Transaction::begin(db);
    // EEdycjaIlosci has a handler of its own so that the user does not get a second box for an
    // error already shown.
    try {
        praca();
        tx.commitOrThrow();
        return true;
    } catch (const EEdycjaIlosci &) {
        tx.rollback(); // its own box was shown
        return false;
    } catch (const std::exception &e) {
        tx.rollback();
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return false;
    }
}

} // namespace

// Settles the date up to which receipts are locked, from a stored date and a number of days. The
// stored date holds unless it is older than the day count allows. With 10 days and today the 30th,
// a stored 25th stays, while a stored 5th is 25 days back and is replaced by the 20th.
TModPZ::TModPZ(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko) : m_db(db), m_srodowisko(std::move(srodowisko))
{
    const QDate dzis = zegar(m_srodowisko).now().date();
    TRegAccess *reg = globalne(m_srodowisko);
    // The invalid default lets a missing setting be told apart from a stored date.
    const QDateTime zapisana = reg ? reg->ReadDateTime(kSekcjaDokumenty, QStringLiteral("ModyfikacjaPZData"), QDateTime())
                                   : QDateTime();
    FBlokIleDni = reg ? reg->ReadInteger(kSekcjaDokumenty, QStringLiteral("ModyfikacjaPZIleDni"), 0) : 0;
    if (ustawiona(zapisana))
        FBlokData = zapisana.date();
    if (!FBlokData.isValid() && FBlokIleDni > 0)
        FBlokData = dzis.addDays(-FBlokIleDni);
    else if (FBlokData.isValid() && FBlokIleDni > 0 && FBlokData.daysTo(dzis) > FBlokIleDni)
        FBlokData = dzis.addDays(-FBlokIleDni);
    // Only reached with no stored date and no positive day count: the lock then lies 30 days back.
    if (!FBlokData.isValid())
        FBlokData = dzis.addDays(-30);
}

// Locks the receipts up to the given day and remembers that day as the new lock date.
bool TModPZ::Zatwierdz(const QDate &dzien)
{
    const QDate dzis = zegar(m_srodowisko).now().date();
    // Either test is enough. With 10 days and today the 30th, the 21st passes because it is 9 days
    // back, but the 20th is 10 days back and passes only if it is later than the current lock
    // date. With no day count only the second test can succeed.
    const bool wolno = (FBlokIleDni > 0 && dzien.daysTo(dzis) < FBlokIleDni) || dzien > FBlokData;
    if (!wolno) {
        prompt().message({}, Prompt::Critical, kBlokadaTytul, QStringLiteral("Odmowa zmiany blokady !!!"), Prompt::Ok);
        return false;
    }
    const bool ok = wTransakcji(m_db, [&] {
        // The bit is added to the existing status, so other bits survive and repeating the update
        // changes nothing. Coalesce is needed because a null status has no bits to combine with.
        // Nothing here clears the bit, so choosing an earlier day does not unlock receipts already
        // marked.
        db::SqlQuery q(m_db, QStringLiteral("update nagldokprzych set standokumentu = vxl_bit_or(coalesce(standokumentu,"
                                            " 0), :bit) where data <= :dzien"));
        q.bind(QStringLiteral(":bit"), kStanPZZablokowany).bind(QStringLiteral(":dzien"), QDateTime(dzien, QTime(0, 0)));
        q.run();
    });
    if (!ok)
        return false;
    // Stored after the commit, so the setting never names a day whose receipts failed to be
    // marked.
    if (TRegAccess *reg = globalne(m_srodowisko))
        reg->WriteDateTime(kSekcjaDokumenty, QStringLiteral("ModyfikacjaPZData"), QDateTime(dzien, QTime(0, 0)));
    FBlokData = dzien;
    prompt().message({}, Prompt::Information, kBlokadaTytul, QStringLiteral("Zmodyfikowano date blokady modyfikacji PZ"),
                     Prompt::Ok);
    return true;
}

TEdycjaCeny::TEdycjaCeny(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko)
    : m_db(db), m_srodowisko(std::move(srodowisko))
{
}

// Loads the line and the old values that Zatwierdz compares against and logs. It must succeed
// before any other method is used; false means there is no such line.
bool TEdycjaCeny::SetPDPID(qint32 pdpID)
{
    m_pdpID = pdpID;
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.cenajed, p.zakupnetto, p.ilosc, p.iloscsprz, p.iloscpok, p.iloscpoksprz, p.nagldokprzychid,"
        " coalesce(t.typpoztow, 0) as typpoztow, t.nazwa, n.nrdok from pozdokprzych p"
        " left join poztow t on t.id = p.poztowid left join nagldokprzych n on n.id = p.nagldokprzychid"
        " where p.id = :id"));
    q.bind(QStringLiteral(":id"), pdpID).run();
    if (!q.next())
        return false;
    TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    // The unit price is stored in hundredths, 1234 for 12.34, while the net value next to it is in
    // whole currency units.
    oldCena = q.currency(QStringLiteral("cenajed")).hundredthsToValue();
    oldZakupNetto = q.currency(QStringLiteral("zakupnetto"));
    const Currency ilosc = q.currency(QStringLiteral("ilosc"));
    // Sale units per purchase unit: 60 sale units in a quantity of 5 give 12. A zero quantity
    // takes 1, which avoids the division by zero.
    Wsp = ilosc == Currency() ? Currency::fromInt(1) : q.currency(QStringLiteral("iloscsprz")).dividedBy(ilosc);
    IloscPoK = q.currency(QStringLiteral("iloscpok"));
    IloscPoKSprz = q.currency(QStringLiteral("iloscpoksprz"));
    m_naglID = qint32(q.integer(QStringLiteral("nagldokprzychid")));
    NazwaPozTow = q.text(QStringLiteral("nazwa"));
    NrPZ = q.text(QStringLiteral("nrdok"));
    return true;
}

Currency TEdycjaCeny::ZmianaCeny(Currency cena) const
{
    return cena.multipliedBy(IloscPoK);
}

Currency TEdycjaCeny::ZmianaWartosci(Currency wartosc) const
{
    if (IloscPoK == Currency())
        return oldCena;
    // Scaling both sides leaves the quotient unchanged. The casts come before the multiplications,
    // so the products are formed in 128 bits and do not overflow 64.
    return RoundDecRatio(qint8(Miejsca()), __int128(wartosc.raw()) * Currency::kScale,
                         __int128(IloscPoK.raw()) * Currency::kScale);
}

bool TEdycjaCeny::Zatwierdz(Currency cena, Currency wartosc)
{
    // Unchanged values count as success, with no write and no log entry.
    if (cena == oldCena && wartosc == oldZakupNetto)
        return true;
    TRegAccess *reg = globalne(m_srodowisko);
    // A zero price is refused only when the setting explicitly reads false; with the setting or
    // the whole settings store absent it is accepted.
    if (cena == Currency() && reg && !reg->ReadBool(kSekcjaDokumenty, QStringLiteral("PZCenaZakZerowa"), true)) {
        prompt().message({}, Prompt::Warning, kTytulOstrzezenie, QStringLiteral("Cena zakupu nie może być zerowa !!!"),
                         Prompt::Ok);
        return false;
    }
    const qint8 m = qint8(Miejsca());
    // Back to the stored hundredths: 12.34 becomes 1234.
    const Currency cenaJed = RoundDecRatio(m, __int128(cena.raw()) * 100, Currency::kScale);
    // The price of one sale unit, needed because stock states are valued per sale unit: 24.00 with
    // a factor of 12 gives 2.00.
    const Currency cenaSprz = Wsp == Currency() ? cena
                                                : RoundDecRatio(m, __int128(cena.raw()) * Currency::kScale,
                                                                __int128(Wsp.raw()) * Currency::kScale);
    const bool ok = wTransakcji(m_db, [&] {
        // The net value is stored as passed in and not recomputed from the price, so the caller
        // must supply a matching pair.
        db::SqlQuery l(m_db, QStringLiteral("update pozdokprzych set cenajed = :c, zakupnetto = :z where id = :id"));
        l.bind(QStringLiteral(":c"), cenaJed).bind(QStringLiteral(":z"), wartosc).bind(QStringLiteral(":id"), m_pdpID).run();
        db::SqlQuery s(m_db, QStringLiteral("update stany set zakup = round(:c * ilosc, 2) where pozdokprzychid = :id"));
        s.bind(QStringLiteral(":c"), cenaSprz).bind(QStringLiteral(":id"), m_pdpID).run();
        db::SqlQuery h(m_db, QStringLiteral("update nagldokprzych set datamod = localtimestamp where id = :id"));
        h.bind(QStringLiteral(":id"), m_naglID).run();
        // The guard also protects the division by :q. A value of 120 over 60 sale units is 2.00
        // each, so a surplus line of 3 gets a net value of 6 and a stored price of 200.
        if (IloscPoKSprz != Currency()) {
            // The surplus receipts made from this line follow its unit value.
            db::SqlQuery p(m_db, QStringLiteral(
                "update pozdokprzych p set zakupnetto = round(p.iloscpoksprz * cast(:v as numeric) / cast(:q as numeric), 4),"
                " cenajed = round(cast(:v as numeric) / cast(:q as numeric) * 100) where p.dodid = :id"
                " and p.nagldokprzychid in (select id from nagldokprzych where typdok = 19)"));
            p.bind(QStringLiteral(":v"), wartosc).bind(QStringLiteral(":q"), IloscPoKSprz).bind(QStringLiteral(":id"), m_pdpID);
            p.run();
        }
    });
    if (!ok)
        return false;
    loguj(m_srodowisko, QStringLiteral("DOK. PRZYCHODU ") + NrPZ,
          maska(oldCena, 3) + QStringLiteral(" ZakupNetto:") + maska(oldZakupNetto, 4),
          maska(cena, 3) + QStringLiteral(" ZakupNetto ") + maska(wartosc, 4),
          NazwaPozTow + QStringLiteral(" Zmiana ceny zakupu"));
    // The saved values become the old ones, so a second call with the same figures writes nothing.
    oldCena = cena;
    oldZakupNetto = wartosc;
    return true;
}

TEdycjaIlosci::TEdycjaIlosci(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko)
    : m_db(db), m_srodowisko(std::move(srodowisko))
{
}

// Picks the stock batch of the line to be edited and loads it. A single batch is taken without
// asking; with several, wybor must return a valid index, and a missing callback or a cancelled
// choice gives false.
bool TEdycjaIlosci::SetData(qint32 pdpID, const TWybor &wybor)
{
    m_pdpID = pdpID;
    db::SqlQuery b(m_db, QStringLiteral("select m.id, coalesce(g.nazwa, '') as nazwa from pozmag m"
                                        " left join magazyny g on g.id = m.magazynid where m.pozdokprzychid = :id"
                                        " order by m.id"));
    b.bind(QStringLiteral(":id"), pdpID).run();
    QList<TPartiaLinii> partie;
    while (b.next())
        partie << TPartiaLinii{qint32(b.integer(QStringLiteral("id"))), b.text(QStringLiteral("nazwa"))};
    if (partie.isEmpty())
        return false;
    int i = 0;
    if (partie.size() > 1) {
        const std::optional<int> w = wybor ? wybor(partie) : std::nullopt;
        if (!w || *w < 0 || *w >= partie.size())
            return false;
        i = *w;
    }
    m_pozMagID = partie.at(i).PozMagID;
    wczytaj();
    // Kept apart from Ilosc, which wczytaj sets again on the reload in Zatwierdz; this one remains
    // the quantity first shown to the user.
    oldIlosc = Ilosc;
    return true;
}

// Reads the line and its batch and derives the limits for editing. Batch quantities are kept in
// sale units, while Ilosc, Min and Max are in purchase units. It throws when the line no longer
// exists.
void TEdycjaIlosci::wczytaj()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.ilosc, p.iloscsprz, p.cenajed, p.nagldokprzychid, p.poztowid, coalesce(t.typpoztow, 0) as typpoztow,"
        " coalesce(t.decnum, 0) as decnum, t.nazwa, n.nrdok, n.odbiorcadok, n.data, m.iloscpoczatkowa,"
        " m.ilosc as biezaca, coalesce(g.nazwa, '') as magazyn"
        " from pozdokprzych p join pozmag m on m.id = :pm left join poztow t on t.id = p.poztowid"
        " left join nagldokprzych n on n.id = p.nagldokprzychid left join magazyny g on g.id = m.magazynid"
        " where p.id = :id"));
    q.bind(QStringLiteral(":pm"), m_pozMagID).bind(QStringLiteral(":id"), m_pdpID).run();
    if (!q.next())
        throw std::runtime_error("Brak pozycji dokumentu przychodu.");
    m_typPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    m_decNum = qint32(q.integer(QStringLiteral("decnum")));
    const bool paliwo = m_typPozTow == 1;
    // Fuel quantities are stored in hundredths of a litre, so 500000 becomes 5000; other goods are
    // taken as stored.
    const auto litry = [paliwo](Currency c) { return paliwo ? c.hundredthsToValue() : c; };
    const Currency ilosc = q.currency(QStringLiteral("ilosc"));
    const Currency iloscSprz = q.currency(QStringLiteral("iloscsprz"));
    // Sale units per purchase unit, cut to a whole number: 60 over 5 gives 12. Zero, from an empty
    // quantity or a ratio below 1, means that no conversion takes place.
    m_wielkoscZal = ilosc == Currency() ? Currency()
                                        : Currency::fromInt(TruncIntRatio(iloscSprz.raw(), ilosc.raw()));
    m_iloscSprz = litry(iloscSprz);
    m_cenaJed = q.currency(QStringLiteral("cenajed"));
    m_naglID = qint32(q.integer(QStringLiteral("nagldokprzychid")));
    m_pozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    m_nazwa = q.text(QStringLiteral("nazwa"));
    m_magazyn = q.text(QStringLiteral("magazyn"));
    NrPZ = q.text(QStringLiteral("nrdok"));
    m_odbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
    m_dataPZ = q.value(QStringLiteral("data")).toDateTime();
    m_poczatkowa = litry(q.currency(QStringLiteral("iloscpoczatkowa")));
    m_biezaca = litry(q.currency(QStringLiteral("biezaca")));

    const auto naZakupu = [this](Currency c) {
        return m_wielkoscZal == Currency() ? c : c.dividedBy(m_wielkoscZal);
    };
    // What has already left the batch, in purchase units: 60 received and 36 remaining are 24
    // sold, or 2 at a factor of 12.
    const Currency sprzedane = naZakupu(m_poczatkowa - m_biezaca);
    Miejsca = MiejscaIlosci(m_typPozTow, m_decNum);
    TekstTowaru = paliwo ? m_magazyn + QStringLiteral(" - ") + m_nazwa : m_nazwa;
    Info.clear();
    // A batch with nothing left cannot be edited. The early return below leaves Ilosc, Min and Max
    // at their previous values, so they must not be relied on while the lock is set.
    m_zablokowana = m_biezaca <= Currency();
    if (m_zablokowana) {
        TekstTowaru = QStringLiteral("Ta pozycja magazynowa została sprzedana w całości.");
        Info = QStringLiteral("Edycja została zablokowana");
        return;
    }
    if (sprzedane > Currency())
        Info = QStringLiteral("Minimalna ilość do jakiej można wykonać edycję ") + maska(sprzedane, Miejsca);
    Ilosc = naZakupu(m_poczatkowa);
    Max = Currency::fromInt(paliwo ? 99999 : 9999999);
    // krok grows to 100 for fuel and to ten to the power of decNum, at most 4, for other goods:
    // 1000 for three decimals. It sets the smallest quantity allowed when nothing has been sold;
    // otherwise the sold quantity is the minimum.
    qint64 krok = 1;
    for (int i = 0; i < (paliwo ? 2 : std::min(m_decNum, 4)); ++i)
        krok *= 10;
    Min = sprzedane > Currency() ? sprzedane : Currency::fromRatio(Currency::kScale, krok);
}

// Sends the new fuel quantity to the central database. True also means that there was nothing to
// do, because the setting is off or there are no settings.
bool TEdycjaIlosci::ModyfikujIloscTrivol(const QString &NrWZ, Currency ilosc)
{
    TRegAccess *reg = globalne(m_srodowisko);
    if (!reg || !reg->ReadBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), false))
        return true;
    fuel::ICentralaDokumentow *c = m_srodowisko.Centrala ? m_srodowisko.Centrala() : fuel::CentralaProgramu(reg);
    // A missing connection object is treated like a lost connection; any result other than Wolny
    // shows a box and returns false.
    const fuel::ICentralaDokumentow::Wynik w = c ? c->ZapiszIlosc(NrWZ, ilosc) : fuel::ICentralaDokumentow::BrakPolaczenia;
    if (w == fuel::ICentralaDokumentow::Wolny)
        return true;
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                     w == fuel::ICentralaDokumentow::BrakPolaczenia
                         ? QStringLiteral("Brak połączenia z bazą danych w centrali")
                         : QStringLiteral("Błąd zapisu ilości do centrali"),
                     Prompt::Ok);
    return false;
}

// Saves a new quantity given in purchase units. False is returned only when the user declines the
// question; true also covers a locked batch, an unchanged or too small quantity and a failed
// transaction, so it does not prove that anything was saved.
bool TEdycjaIlosci::Zatwierdz(Currency nowa)
{
    // Reloaded because sales may have reduced the batch since SetData, and the checks below must
    // use the present stock.
    wczytaj();
    if (m_zablokowana)
        return true;
    if (nowa == oldIlosc) {
        prompt().message({}, Prompt::Warning, kTytulOstrzezenie, QStringLiteral("Nie wprowadziłeś żadnych zmian !"), Prompt::Ok);
        return true;
    }
    // Converted to sale units, the unit of the batch: 6 at a factor of 12 is 72.
    const Currency R = m_wielkoscZal == Currency() ? nowa : nowa.multipliedBy(m_wielkoscZal);
    if (R < m_poczatkowa - m_biezaca) {
        prompt().message({}, Prompt::Warning, kTytulOstrzezenie,
                         QStringLiteral("Wprowadzona ilość jest mniejsza od ilości minimalnej ze względu na sprzedaż "
                                        "tej partii !"),
                         Prompt::Ok);
        return true;
    }
    // Asked before the transaction opens, so the wait for an answer holds no database locks from
    // this edit.
    if (prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Zapisać zmiany ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return false;

    const bool paliwo = m_typPozTow == 1;
    // Turns litres back into the stored hundredths; other goods are multiplied by 1.
    const Currency d = Currency::fromInt(paliwo ? 100 : 1);
    // With 60 received and 72 entered, delta is 12 and usuniete is -12, so statements that
    // subtract :u add stock in this case.
    const Currency delta = R - m_poczatkowa;
    const Currency usuniete = m_poczatkowa - R;
    // The line's total moves by delta instead of being set to R, since the line may consist of
    // several batches.
    const Currency S2 = m_iloscSprz + delta;
    const Currency Q2 = m_wielkoscZal == Currency() ? S2 : S2.dividedBy(m_wielkoscZal);
    const bool ok = wTransakcji(m_db, [&] {
        // ilosc and iloscsprz are written in stored units, iloscpok and iloscpoksprz in natural
        // ones: 5000 litres are saved as 500000 and 5000. The net value follows the unchanged
        // price: 6 at a stored 2400 gives 144.
        db::SqlQuery l(m_db, QStringLiteral("update pozdokprzych set ilosc = :q, iloscsprz = :s, iloscpok = :qk,"
                                            " iloscpoksprz = :sk, zakupnetto = round(:qk * cenajed / 100, 4)"
                                            " where id = :id"));
        l.bind(QStringLiteral(":q"), Q2.multipliedBy(d)).bind(QStringLiteral(":s"), S2.multipliedBy(d));
        l.bind(QStringLiteral(":qk"), Q2).bind(QStringLiteral(":sk"), S2).bind(QStringLiteral(":id"), m_pdpID).run();
        // The stock states keep their unit values; the net follows the gross
        // at the goods' rate (held in hundredths of a percent).
        db::SqlQuery s(m_db, QStringLiteral(
            "update stany s set ilosc = s.ilosc - :u,"
            " zakup = round(s.zakup * (s.ilosc - :u) / s.ilosc, 2),"
            " brutto = round(s.brutto * (s.ilosc - :u) / s.ilosc, 2),"
            " netto = round(round(s.brutto * (s.ilosc - :u) / s.ilosc, 2)"
            "   / (1 + coalesce((select v.wartosc from poztow t join vat v on v.id = t.vatid where t.id = :t), 0)"
            "   / 10000.0), 2)"
            " where s.pozmagid = :pm and coalesce(s.ilosc, 0) <> 0"));
        // Here :u is not multiplied by d, unlike in the statements below. Values change in
        // proportion: 120 for 60 units becomes 144 for 72. The right-hand sides all read the old
        // ilosc, so the order of the assignments does not matter, and rows with zero are skipped
        // because they would divide by it. A rate of 2300 divides the gross by 1.23.
        s.bind(QStringLiteral(":u"), usuniete).bind(QStringLiteral(":t"), m_pozTowID).bind(QStringLiteral(":pm"), m_pozMagID);
        s.run();
        // Daily reports that begin after the receipt's date already carried its quantity in their
        // opening stock, so that stock is shifted by the same amount.
        db::SqlQuery p(m_db, QStringLiteral("update pozpald5 set zapasewidpocz = coalesce(zapasewidpocz, 0) - :u"
                                            " where poztowid = :t and naglid in (select id from naglrapd5"
                                            " where dataod > :data)"));
        p.bind(QStringLiteral(":u"), usuniete.multipliedBy(d)).bind(QStringLiteral(":t"), m_pozTowID);
        p.bind(QStringLiteral(":data"), m_dataPZ).run();
        // The initial quantity is set outright, but the current one only moves by delta, which
        // keeps the quantity already sold intact.
        db::SqlQuery b(m_db, QStringLiteral("update pozmag set iloscpoczatkowa = :r, ilosc = ilosc + :d where id = :pm"));
        b.bind(QStringLiteral(":r"), R.multipliedBy(d)).bind(QStringLiteral(":d"), delta.multipliedBy(d));
        b.bind(QStringLiteral(":pm"), m_pozMagID).run();
        // Summed afresh from the batches, so it has to follow the pozmag update above.
        db::SqlQuery g(m_db, QStringLiteral("update poztow set stanaktglob = (select coalesce(sum(ilosc), 0) from pozmag"
                                            " where poztowid = :t and ilosc > 0) where id = :t"));
        g.bind(QStringLiteral(":t"), m_pozTowID).run();
        db::SqlQuery z(m_db, QStringLiteral("update pozprzec set ilosc = coalesce(ilosc, 0) + :d where pozmagid = :pm"));
        z.bind(QStringLiteral(":d"), delta.multipliedBy(d)).bind(QStringLiteral(":pm"), m_pozMagID).run();
        // Called inside the transaction so that a refusal by the central database undoes the local
        // changes too; its message box has been shown by then.
        if (paliwo && !ModyfikujIloscTrivol(m_odbiorcaDok, S2))
            throw EEdycjaIlosci(QStringLiteral("Błąd zapisu ilości do centrali"));
        db::SqlQuery h(m_db, QStringLiteral("update nagldokprzych set datamod = localtimestamp where id = :id"));
        h.bind(QStringLiteral(":id"), m_naglID).run();
    });
    if (ok)
        loguj(m_srodowisko, QStringLiteral("DOK. PRZYCHODU ") + NrPZ, maska(oldIlosc, 2), maska(nowa, 2),
              TekstTowaru + QStringLiteral(" Zmiana ilości zakupu"));
    return true;
}

// Lets the callback change the date of the supplier's document and saves the result. An ID of 0, a
// missing callback or a cancelled edit gives false without touching the database.
bool EdytujDateWystDokZak(const QSqlDatabase &db, qint32 id, bool surowce, const QDateTime &biezaca,
                          const std::function<std::optional<QDateTime>(const QDateTime &)> &zmien)
{
    if (id == 0 || !zmien)
        return false;
    // The callback runs before the transaction begins, so none stays open while it waits for the
    // user.
    const std::optional<QDateTime> nowa = zmien(biezaca);
    if (!nowa)
        return false;
    return wTransakcji(db, [&] {
        // surowce selects a separate header table with its own key column; its update does not set
        // a modification time.
        db::SqlQuery q(db, surowce ? QStringLiteral("update nagldokprzychs set datawystdokzak = :d where nagldokprzychsid = :id")
                                   : QStringLiteral("update nagldokprzych set datawystdokzak = :d, datamod = localtimestamp"
                                                    " where id = :id"));
        q.bind(QStringLiteral(":d"), *nowa).bind(QStringLiteral(":id"), id).run();
    });
}

} // namespace vask::purchases
