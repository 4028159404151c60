/*
 * Backs a browser of goods-receipt documents with five views: deliveries, price corrections,
 * quantity corrections, other receipts and MM plus. The constructor turns settings and user rights
 * into button flags and a starting filter; Wczytaj() then fills m_dokumenty for the current list,
 * and the other methods address a document by its row there. Before most edits the header is read
 * again through stan() and checked for locks, so decisions rest on the database and not on the
 * loaded row. Dialogs go through m_widok, while the settings, clock, log, invoice and counter
 * hooks come from m_srodowisko. Edits do not touch m_dokumenty, so the list shows old values until
 * Wczytaj() runs again.
 */
#include "purchases/receiptcorrections/przegdokprzych.h"

#include "purchases/receiptcorrections/korektapzdialogi.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "invoicing/modyfikacjadok.h"
#include "sales/pzliczniki.h"

#include <QRegularExpression>

namespace vask::purchases {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
const QString kKategoria = QStringLiteral("MODYFIKACJA DANYCH");
const QString kNieEdytowac = QStringLiteral("Nie można edytować dokumentu !!!");
const QString kDokZablokowany = QStringLiteral("Nie można edytować dokumetu zablokowanego do edycji !!!");
// Masks tested against the user's rights word for entry 38. A value of 34 is 32 + 2 and passes
// both tests; 32 alone allows the edits but not the blocking button.
constexpr quint32 kPrawoEdycji = 32;
constexpr quint32 kPrawoBlokady = 2;
// Flags inside standokumentu, tested with & because they can be set together. A state of 528 is
// 512 + 16, so the document is both locked and already corrected.
constexpr qint32 kBitZablokowany = 16;
constexpr qint32 kBitKorygowany = 512;

void info(const QString &tekst, const QString &tytul = kOstrzezenie, Prompt::Icon ikona = Prompt::Information)
{
    prompt().message({}, ikona, tytul, tekst, Prompt::Ok);
}

// No is the default button, and anything other than Yes counts as a refusal, so callers can write
// to the database straight after a true result.
bool pytanie(const QString &tekst)
{
    return prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), tekst,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// The filters' conditions, fixed fragments over bound values.
struct Warunki
{
    QStringList sql;
    QVariantMap wartosci;
    // nazwa must be the placeholder as written in fragment, colon included, and unique within one
    // Warunki: inserting the same key again would replace the earlier value while both fragments
    // stayed in the SQL.
    void dodaj(const QString &fragment, const QString &nazwa, const QVariant &v)
    {
        sql << fragment;
        wartosci.insert(nazwa, v);
    }
    // Starts with " and ", so it can only follow a where clause that already has a condition. With
    // no filters it is empty and leaves the statement unchanged.
    QString tekst() const { return sql.isEmpty() ? QString() : QStringLiteral(" and ") + sql.join(QStringLiteral(" and ")); }
    void zwiaz(db::SqlQuery &q) const
    {
        for (auto it = wartosci.cbegin(); it != wartosci.cend(); ++it)
            q.bind(it.key(), it.value());
    }
};

// Fuel quantities in hundredths of a litre: litres.
const QString kIloscSprz = QStringLiteral(
    "case when coalesce(t.typpoztow, 0) = 1 then coalesce(l.iloscsprz, 0) / 100.0 else coalesce(l.iloscsprz, 0) end");

std::optional<Currency> kwota(const db::SqlQuery &q, const QString &kolumna)
{
    return q.currency(kolumna);
}

} // namespace

// Snapshot of one receipt header as it is in the database at the moment of an action. Checks and
// old values for the log come from here, since a row in m_dokumenty may have gone stale since it
// was loaded.
struct TPrzegDokPrzych::Stan
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    qint32 StanDokumentu = 0;
    qint32 TypDok = 0;
    QString OdbiorcaDok;
    qint32 KontrahID = 0;
    QString Dostawca;
    QString TransDesc;
    bool Akcyza = false;
    QString URL;
    QDateTime DataWystDokZak;
};

// Accepts only http and https addresses, in either letter case, with at least two characters after
// the slashes. The first of them may not be a slash, dollar sign, dot, question mark, hash or
// whitespace. The pattern is static, so it is built once.
bool PoprawnyAdresURL(const QString &url)
{
    static const QRegularExpression wzor(QStringLiteral("^https?:\\/\\/[^\\s\\/$.?#].[^\\s]*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return wzor.match(url).hasMatch();
}

// Works without a settings store too: every flag read from settings then stays false and the
// defaults are not written. It does not load any documents; UstawListe() or Wczytaj() does that.
TPrzegDokPrzych::TPrzegDokPrzych(const QSqlDatabase &db, IPrzegDokPrzychWidok &widok,
                                 TPrzegDokPrzychSrodowisko srodowisko)
    : m_db(db), m_widok(widok), m_srodowisko(std::move(srodowisko))
{
    TRegAccess *reg = globalne();
    if (reg) {
        // The browser's own settings are written with their defaults when
        // missing, at the service level.
        reg->SetSerwisLevel();
        // Only missing keys are written, so a value that was already configured survives each
        // opening of the browser.
        for (const char *k : {"EdycjaCenyZakupu", "EdycjaIlosciZakupu", "EdycjaKontrahNaPZ", "EdycjaDotyczyNaPZ",
                              "EdycjaPZDokZakupuDataWyst", "EdycjaPZTypDostawy", "BlokadaModyfikakcjaPZON"})
            if (!reg->ValueExists(kDokumenty, QLatin1String(k)))
                reg->WriteBool(kDokumenty, QLatin1String(k), false);
        if (!reg->ValueExists(kDokumenty, QStringLiteral("ModyfikacjaPZData")))
            reg->WriteDateTime(kDokumenty, QStringLiteral("ModyfikacjaPZData"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        if (!reg->ValueExists(kDokumenty, QStringLiteral("ModyfikacjaPZIleDni")))
            reg->WriteInteger(kDokumenty, QStringLiteral("ModyfikacjaPZIleDni"), 0);
        // The level is switched after the writes and before the reads, so the flags below are read
        // with the admin level set.
        reg->SetAdminLevel();
    }
    // A missing store and a missing key both give false, which leaves the matching button off.
    const auto ustawienie = [reg](const char *k) { return reg && reg->ReadBool(kDokumenty, QLatin1String(k), false); };
    // A supplied Prawa hook replaces the logged-in user's rights, so the flags can be worked out
    // without UzytkownikDesc().
    const quint32 prawa = m_srodowisko.Prawa ? m_srodowisko.Prawa(38) : quint32(UzytkownikDesc().Uprawnienia[38]);
    const bool edycja = (prawa & kPrawoEdycji) != 0;
    // Each edit flag needs both the user's right and its own setting. Having the right alone
    // leaves the button off while the setting is false, and the other way round.
    m_przyciski.EdycjaCeny = edycja && ustawienie("EdycjaCenyZakupu");
    m_przyciski.EdycjaIlosci = edycja && ustawienie("EdycjaIlosciZakupu");
    m_przyciski.EdKontrah = edycja && ustawienie("EdycjaKontrahNaPZ");
    m_przyciski.EdNrDost = edycja && ustawienie("EdycjaDotyczyNaPZ");
    m_przyciski.DataZakupu = edycja && ustawienie("EdycjaPZDokZakupuDataWyst");
    m_przyciski.TypDostawy = edycja && ustawienie("EdycjaPZTypDostawy");
    m_przyciski.FaktZakupu = edycja && ustawienie("FakturyZakupu");
    m_przyciski.BlokujEdycje = (prawa & kPrawoBlokady) != 0 && ustawienie("BlokadaModyfikakcjaPZON");
    // These three depend on the setting alone; the rights word plays no part in them.
    m_przyciski.EdWartBrutto = ustawienie("EdycjaPZWartZakupBrutto");
    m_przyciski.Akcyza = ustawienie("Akcyza");
    m_przyciski.KorektaSlownik = ustawienie("KorektaSlownik");

    // m_dostep stays empty when there is no access limit. When set, it is the earliest receipt
    // date this user may list.
    if (const std::optional<QDateTime> d = DostepDoDokumentowOd())
        m_dostep = d->date();
    const QDate dzis = zegar().now().date();
    // The starting range is the last 90 days, cut short when the access limit is later. With a
    // limit 30 days back, the range starts 30 days back.
    Filtr.Od = dzis.addDays(-90);
    if (m_dostep && *m_dostep > Filtr.Od)
        Filtr.Od = *m_dostep;
    Filtr.Do = dzis;
    // Preselects the first category by name, so that switching on the category filter has a valid
    // id to work with. An empty dictionary leaves KategoriaID as it was.
    if (m_przyciski.KorektaSlownik) {
        const auto k = Kategorie();
        if (!k.isEmpty())
            Filtr.KategoriaID = k.first().first;
    }
    // Takes the settings by reference, so it can only run when a store exists.
    if (reg)
        BlokujPZPoTerminie(m_db, *reg, zegar());
}

TRegAccess *TPrzegDokPrzych::globalne() const
{
    return m_srodowisko.Globalne ? m_srodowisko.Globalne : GlobalRegAccess();
}

const Clock &TPrzegDokPrzych::zegar() const
{
    return m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
}

// An out-of-range number is pulled to the nearest list instead of being refused: anything below
// lpDostawy opens the deliveries. The list is reloaded even when the number has not changed.
void TPrzegDokPrzych::UstawListe(int lista)
{
    m_lista = std::clamp(lista, int(lpDostawy), int(lpMMPlus));
    Wczytaj();
}

QList<std::pair<qint32, QString>> TPrzegDokPrzych::Kategorie() const
{
    db::SqlQuery q(m_db, QStringLiteral("select id, name from corr_dict order by name"));
    q.run();
    QList<std::pair<qint32, QString>> l;
    while (q.next())
        l << std::make_pair(qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("name")));
    return l;
}

// Builds the statement in two steps: first the filters shared by the lists, then a query per list
// into which they are pasted. The aliases in the filters (n, k, r) must therefore exist in the
// query chosen for the same m_lista.
void TPrzegDokPrzych::Wczytaj()
{
    // The column each list filters its date and supplier by.
    QString data, kontrah;
    switch (m_lista) {
    // Price corrections are dated by their own header k, quantity corrections by the outgoing
    // document r, and the remaining lists by the receipt n. The supplier is taken from the receipt
    // in each case.
    case lpKorektyCeny:
        data = QStringLiteral("k.data");
        kontrah = QStringLiteral("n.kontrahid");
        break;
    case lpKorektyIlosci:
        data = QStringLiteral("r.data");
        kontrah = QStringLiteral("n.kontrahid");
        break;
    default:
        data = QStringLiteral("n.data");
        kontrah = QStringLiteral("n.kontrahid");
    }
    Warunki w;
    if (Filtr.PoDacie) {
        w.dodaj(data + QStringLiteral(" >= :od"), QStringLiteral(":od"), QDateTime(Filtr.Od, QTime(0, 0)));
        // The bound is midnight after the last day, so a document stamped 15:00 on Filtr.Do is
        // still found. Comparing with Filtr.Do at 00:00 would lose that day's documents.
        w.dodaj(data + QStringLiteral(" <= :do"), QStringLiteral(":do"), QDateTime(Filtr.Do.addDays(1), QTime(0, 0)));
    }
    if (Filtr.PoKontrahencie)
        w.dodaj(kontrah + QStringLiteral(" = :kontrah"), QStringLiteral(":kontrah"), Filtr.KontrahID);
    // Applied apart from the user's date filter, so switching off PoDacie or moving Filtr.Od back
    // does not reveal receipts older than the access limit.
    if (m_dostep && listaPZ())
        w.dodaj(QStringLiteral("n.data >= :dostep"), QStringLiteral(":dostep"), QDateTime(*m_dostep, QTime(0, 0)));
    // Uses exists instead of a join, so a document tied to the same category more than once still
    // gives one row.
    if (m_lista == lpInnePrzychody && m_przyciski.KorektaSlownik && Filtr.PoKategorii)
        w.dodaj(QStringLiteral("exists (select 1 from doc_in_corr_dict d where d.doc_id = n.id"
                               " and d.doc_dict_id = :kat)"),
                QStringLiteral(":kat"), Filtr.KategoriaID);

    QString sql;
    switch (m_lista) {
    case lpDostawy:
        // The inner join to the per-receipt totals also leaves out receipts that have no lines.
        // Sale value is price times quantity over 100: a cenasprzed of 650 and 10 litres give
        // 65.00. Both markers are filled by one arg() call, so the inserted text is not searched
        // for markers.
        sql = QStringLiteral(
                  "select n.id, n.id as dokprzychid, n.typtransakcji, n.nrdok, n.data, n.datawystdokzak,"
                  " n.standokumentu, n.odbiorcadok as nrdokzak, c.nazwa, n.kontrahid, n.typdok, n.transdesc,"
                  " n.nrzamsap, coalesce(n.akcyza, 0) as akcyza, n.url, s.wartsprz, s.wartzak"
                  " from nagldokprzych n left join kontrahent c on c.id = n.kontrahid"
                  " join (select l.nagldokprzychid, sum(coalesce(l.cenasprzed, 0) * %1 / 100) as wartsprz,"
                  " sum(coalesce(l.zakupnetto, 0)) as wartzak from pozdokprzych l"
                  " left join poztow t on t.id = l.poztowid group by l.nagldokprzychid) s on s.nagldokprzychid = n.id"
                  " where n.typdok = 5%2 order by n.data desc, n.id desc")
                  .arg(kIloscSprz, w.tekst());
        break;
    case lpKorektyCeny:
        // Here id is the correction's key and dokprzychid the receipt it corrects; later steps
        // rely on that difference. Corrections tied to an outgoing document are left out, as they
        // belong to the quantity list.
        sql = QStringLiteral(
                  "select k.naglkorprzychid as id, n.id as dokprzychid, case n.typtransakcji when 'C' then 'CK'"
                  " when 'D' then 'DK' when 'H' then 'HK' else '' end as typtransakcji, k.numer as nrdok, k.data,"
                  " n.nrdok as numer, c.nazwa, k.nrdokzak, n.kontrahid, n.standokumentu"
                  " from naglkorprzych k join nagldokprzych n on n.id = k.nagldokprzychid"
                  " left join kontrahent c on c.id = n.kontrahid"
                  " where coalesce(k.nagldokrozchid, 0) = 0%1 order by k.data desc, k.naglkorprzychid desc")
                  .arg(w.tekst());
        break;
    case lpKorektyIlosci:
        // The join to nagldokrozch is what limits this list to quantity corrections. It has no
        // condition of its own, so "where true" gives the filters something to attach their
        // leading " and " to.
        sql = QStringLiteral(
                  "select k.naglkorprzychid as id, n.id as dokprzychid, r.typtransakcji, k.numer as nrdok, r.data,"
                  " n.nrdok as numer, c.nazwaskr as nazwa, k.nrdokzak, n.kontrahid, n.standokumentu"
                  " from naglkorprzych k join nagldokprzych n on n.id = k.nagldokprzychid"
                  " join nagldokrozch r on r.id = k.nagldokrozchid left join kontrahent c on c.id = n.kontrahid"
                  " where true%1 order by r.data desc, k.naglkorprzychid desc")
                  .arg(w.tekst());
        break;
    default:
        // One query serves two lists: %1 becomes = for MM plus and <> for other receipts. The
        // coalesce matters for <>, because comparing a null typtransakcji with 'IP' would give
        // null and drop the row.
        sql = QStringLiteral(
                  "select n.id, n.id as dokprzychid, n.nrdok, n.typdok, n.data, n.standokumentu, n.typtransakcji,"
                  " n.transdesc, c.nazwa, n.odbiorcadok as nrdokzak, n.kontrahid,"
                  " coalesce((select d.dict_name from doc_in_corr_dict d where d.doc_id = n.id order by d.id"
                  " limit 1), '') as korektanazwa,"
                  " coalesce((select u.uwagi from dodnagldokprzych u where u.id = n.dodid), '') as przyczyna"
                  " from nagldokprzych n left join kontrahent c on c.id = n.kontrahid"
                  " where n.typdok = 19 and coalesce(n.typtransakcji, '') %1 'IP'%2"
                  " order by n.data desc, n.id desc")
                  .arg(m_lista == lpMMPlus ? QStringLiteral("=") : QStringLiteral("<>"), w.tekst());
    }
    // The values are bound only now, because the placeholders must already be in the statement.
    // Filters that were skipped added neither text nor value, so the two still match.
    db::SqlQuery q(m_db, sql);
    w.zwiaz(q);
    q.run();
    m_dokumenty.clear();
    // The queries return different columns. These helpers give an empty text or 0 for a column the
    // current list does not select, which lets one loop fill rows for all of them.
    const auto tekst = [&q](const char *k) { return q.columnNames().contains(QLatin1String(k)) ? q.text(QLatin1String(k)) : QString(); };
    const auto liczba = [&q](const char *k) {
        return q.columnNames().contains(QLatin1String(k)) ? qint32(q.integer(QLatin1String(k))) : 0;
    };
    while (q.next()) {
        TDokumentPrzychodu d;
        d.ID = liczba("id");
        d.DokPrzychID = liczba("dokprzychid");
        d.TypTransakcji = tekst("typtransakcji");
        d.NrDok = tekst("nrdok");
        d.Data = q.value(QStringLiteral("data")).toDateTime();
        if (q.columnNames().contains(QStringLiteral("datawystdokzak")))
            d.DataWystDokZak = q.value(QStringLiteral("datawystdokzak")).toDateTime();
        d.StanDokumentu = liczba("standokumentu");
        d.NrDokZak = tekst("nrdokzak");
        d.Dostawca = tekst("nazwa");
        d.KontrahID = liczba("kontrahid");
        // Set from the list and not from the query, because the correction queries do not select
        // typdok. Rows of the correction lists get 22, which etykieta() never sees, since it works
        // from the header's own type.
        d.TypDok = m_lista == lpDostawy ? 5 : m_lista == lpInnePrzychody || m_lista == lpMMPlus ? 19 : 22;
        d.TransDesc = tekst("transdesc");
        d.NrZamSAP = tekst("nrzamsap");
        d.Akcyza = liczba("akcyza") != 0;
        d.URL = tekst("url");
        d.Numer = tekst("numer");
        d.KorektaNazwa = tekst("korektanazwa");
        d.Przyczyna = tekst("przyczyna");
        // Only the delivery query has these two sums; on the other lists the fields keep their
        // initial state.
        if (m_lista == lpDostawy) {
            d.WartSprzBrutto = kwota(q, QStringLiteral("wartsprz"));
            d.WartZakNetto = kwota(q, QStringLiteral("wartzak"));
        }
        m_dokumenty << d;
    }
}

// The pointer leads into m_dokumenty and is valid only until the next Wczytaj(), so do not keep
// it. A row out of range, such as -1 for no selection, gives nullptr, which callers treat as
// nothing to do.
const TDokumentPrzychodu *TPrzegDokPrzych::dokument(int wiersz) const
{
    return wiersz >= 0 && wiersz < m_dokumenty.size() ? &m_dokumenty.at(wiersz) : nullptr;
}

// Marks excise-exempt deliveries in the transaction column: type "D" with the flag set is shown as
// "D(AK)". Other lists show the bare type.
QString TPrzegDokPrzych::KolumnaTr(int wiersz) const
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (!d)
        return {};
    return m_lista == lpDostawy && d->Akcyza ? d->TypTransakcji + QStringLiteral("(AK)") : d->TypTransakcji;
}

// d->ID is a receipt key for the first query and a correction key for the other two, so the query
// and the list must be chosen together. A missing row gives an empty list.
QList<TLiniaPrzychodu> TPrzegDokPrzych::Linie(int wiersz) const
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (!d)
        return {};
    QString sql;
    if (listaPZ())
        sql = QStringLiteral(
                  "select l.id, t.nazwa, case when coalesce(t.typpoztow, 0) = 1 then coalesce(l.ilosc, 0) / 100.0"
                  " else coalesce(l.ilosc, 0) end as ilosc, m.nazwaskr as jedn,"
                  " coalesce((select p.cenazakupu from pozkorprzych p join naglkorprzych k"
                  " on k.naglkorprzychid = p.naglkorprzychid where p.pozdokprzychid = l.id"
                  " order by k.data, p.id limit 1), coalesce(l.cenajed, 0) / 100.0) as cena,"
                  " case when coalesce(t.typpoztow, 0) = 1 then (select g.nazwa from pozmag b join magazyny g"
                  " on g.id = b.magazynid where b.pozdokprzychid = l.id order by b.id limit 1) end as magazyn,"
                  " coalesce(l.cenasprzed, 0) * %1 / 100 as wartsprz, coalesce(l.zakupnetto, 0) as wartzak"
                  " from pozdokprzych l left join poztow t on t.id = l.poztowid"
                  " left join miary m on m.id = l.jedzakupuid where l.nagldokprzychid = :id order by l.lp, l.id")
                  .arg(kIloscSprz);
    else if (m_lista == lpKorektyCeny)
        sql = QStringLiteral(
            "select l.id, t.nazwa, m.nazwaskr as jedn, p.cenazakupu as cena,"
            " coalesce((select p2.cenazakupu from pozkorprzych p2 join naglkorprzych k2"
            " on k2.naglkorprzychid = p2.naglkorprzychid where p2.pozdokprzychid = p.pozdokprzychid"
            " and k2.data > k.data order by k2.data, p2.id limit 1), coalesce(l.cenajed, 0) / 100.0) as cenapo"
            " from pozkorprzych p join naglkorprzych k on k.naglkorprzychid = p.naglkorprzychid"
            " join pozdokprzych l on l.id = p.pozdokprzychid left join poztow t on t.id = l.poztowid"
            " left join miary m on m.id = l.jedzakupuid where p.naglkorprzychid = :id order by l.lp, l.id");
    else
        sql = QStringLiteral(
            "select l.id, t.nazwa, coalesce((select sum(x.ilosc) from pozdokrozch d join poztrpozmag x"
            " on x.poztrid = d.poztransakcid join pozmag b on b.id = x.pozmagid where d.id = p.pozdokrozchid"
            " and b.pozdokprzychid = l.id), 0) / case when coalesce(t.typpoztow, 0) = 1 then 100.0 else 1 end"
            " as ilosc, m.nazwaskr as jedn,"
            " coalesce(p.cenazakupu * l.ilosc / nullif(l.iloscsprz, 0), 0) as cena"
            " from pozkorprzych p join pozdokprzych l on l.id = p.pozdokprzychid"
            " left join poztow t on t.id = l.poztowid left join miary m on m.id = l.jedsprzid"
            " where p.naglkorprzychid = :id order by l.lp, l.id");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), d->ID).run();
    QList<TLiniaPrzychodu> l;
    const auto kol = [&q](const char *k) { return q.columnNames().contains(QLatin1String(k)); };
    while (q.next()) {
        TLiniaPrzychodu r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.Jedn = q.text(QStringLiteral("jedn"));
        r.CenaZakupu = q.currency(QStringLiteral("cena"));
        // These columns exist only in some of the three queries; without the check, the others
        // would be asked for a column they do not return.
        if (kol("ilosc"))
            r.Ilosc = q.currency(QStringLiteral("ilosc"));
        if (kol("cenapo"))
            r.CenaPo = q.currency(QStringLiteral("cenapo"));
        if (kol("magazyn"))
            r.Magazyn = q.text(QStringLiteral("magazyn"));
        if (kol("wartsprz")) {
            r.WartSprzBrutto = q.currency(QStringLiteral("wartsprz"));
            r.WartZakNetto = q.currency(QStringLiteral("wartzak"));
        }
        l << r;
    }
    return l;
}

// Lists price and quantity corrections together, oldest first, as there is no filter on the
// outgoing document. Lists other than deliveries get an empty result.
QStringList TPrzegDokPrzych::Korekty(int wiersz) const
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (!d || m_lista != lpDostawy)
        return {};
    db::SqlQuery q(m_db, QStringLiteral("select numer from naglkorprzych where nagldokprzychid = :id"
                                        " order by data, naglkorprzychid"));
    q.bind(QStringLiteral(":id"), d->ID).run();
    QStringList l;
    while (q.next())
        l << q.text(QStringLiteral("numer"));
    return l;
}

// Returns the first loaded row whose number starts with nr, ignoring case, or -1. The empty text
// is refused up front because every number starts with it, and the search would jump to row 0.
int TPrzegDokPrzych::Szukaj(const QString &nr) const
{
    if (nr.isEmpty())
        return -1;
    for (int i = 0; i < m_dokumenty.size(); ++i)
        if (m_dokumenty.at(i).NrDok.startsWith(nr, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Takes the receipt's key, not a correction's, so rows from the correction lists must pass
// DokPrzychID. Gives nothing when the receipt no longer exists; the left join keeps receipts that
// have no supplier.
std::optional<TPrzegDokPrzych::Stan> TPrzegDokPrzych::stan(qint32 dokPrzychID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select n.id, n.nrdok, n.data, coalesce(n.standokumentu, 0) as standokumentu,"
                                        " n.typdok, n.odbiorcadok, coalesce(n.kontrahid, 0) as kontrahid, c.nazwa,"
                                        " n.transdesc, coalesce(n.akcyza, 0) as akcyza, n.url, n.datawystdokzak"
                                        " from nagldokprzych n left join kontrahent c on c.id = n.kontrahid"
                                        " where n.id = :id"));
    q.bind(QStringLiteral(":id"), dokPrzychID).run();
    if (!q.next())
        return std::nullopt;
    Stan s;
    s.ID = dokPrzychID;
    s.NrDok = q.text(QStringLiteral("nrdok"));
    s.Data = q.value(QStringLiteral("data")).toDateTime();
    s.StanDokumentu = qint32(q.integer(QStringLiteral("standokumentu")));
    s.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    s.OdbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
    s.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    s.Dostawca = q.text(QStringLiteral("nazwa"));
    s.TransDesc = q.text(QStringLiteral("transdesc"));
    s.Akcyza = q.integer(QStringLiteral("akcyza")) != 0;
    s.URL = q.text(QStringLiteral("url"));
    s.DataWystDokZak = q.value(QStringLiteral("datawystdokzak")).toDateTime();
    return s;
}

// Tells the user the reason itself, so callers just return on false. The lock is tested before the
// date rule, so a locked document gets only the lock message, in the caller's wording.
bool TPrzegDokPrzych::edytowalny(const Stan &s, const QString &zablokowany) const
{
    if (s.StanDokumentu & kBitZablokowany) {
        info(zablokowany);
        return false;
    }
    if (!invoicing::CzyMoznaModyfikowacDokument(s.Data, globalne(), zegar())) {
        info(kNieEdytowac);
        return false;
    }
    return true;
}

// True means the edit must stop, and the user has already been told. It applies only while
// WebServOn is set and a valid last-sent time exists: a receipt dated before that time is blocked,
// one dated at or after it is not.
bool TPrzegDokPrzych::wyeksportowany(const Stan &s) const
{
    TRegAccess *reg = globalne();
    if (!reg || !reg->ReadBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false))
        return false;
    const QDateTime wyslane = reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), QDateTime());
    if (!wyslane.isValid() || !(s.Data < wyslane))
        return false;
    info(QStringLiteral("Dokument, który chcesz edytować został już wyeksportowany. Edycja niemożliwa"));
    return true;
}

QString TPrzegDokPrzych::etykieta(const Stan &s) const
{
    const QString rodzaj = s.TypDok == 5 ? QStringLiteral("PZ ") : s.TypDok == 19 ? QStringLiteral("PN ") : QStringLiteral(" ");
    return rodzaj + s.NrDok;
}

// Callers pass the new value before the old one, while both log targets take the old one first.
// Keep the swap in mind when adding a call, or the log entry will read backwards.
void TPrzegDokPrzych::loguj(const QString &nr, const QString &opis, const QString &nowa, const QString &stara)
{
    const QString gdzie = QStringLiteral("DOK. PRZYCHODU ") + nr;
    if (m_srodowisko.LogOperacji)
        m_srodowisko.LogOperacji(kKategoria, gdzie, stara, nowa, opis);
    else
        TdmOperLog().Write(kKategoria, gdzie, stara, nowa, opis);
}

void TPrzegDokPrzych::Pokaz(int wiersz)
{
    // The last argument tells the view whether the ID belongs to a correction or to a receipt, as
    // the two have separate keys.
    if (const TDokumentPrzychodu *d = dokument(wiersz))
        m_widok.Pokaz(d->ID, d->TypDok, !listaPZ());
}

void TPrzegDokPrzych::Drukuj(int wiersz)
{
    if (const TDokumentPrzychodu *d = dokument(wiersz))
        m_widok.Drukuj(d->ID, d->TypDok, !listaPZ());
}

// Common gate for price and quantity edits; ilosc selects the wording and one extra rule. Each
// refusal with a reason shows its message here, while a missing row, line or header ends silently.
std::optional<TPrzegDokPrzych::Stan> TPrzegDokPrzych::linieEdytowalne(int wiersz, qint32 liniaID, bool ilosc) const
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    const QString co = ilosc ? QStringLiteral("ilości") : QStringLiteral("ceny");
    static const QStringList korygujace{QStringLiteral("GK"), QStringLiteral("KK"), QStringLiteral("TK"),
                                        QStringLiteral("WK"), QStringLiteral("YK"), QStringLiteral("OK")};
    // Tested before the row check, so on a correction list the message appears even with nothing
    // selected. The transaction types above block quantity edits only, and only on the
    // other-receipts list; their prices may still be edited.
    if (!listaPZ() || (ilosc && m_lista == lpInnePrzychody && d && korygujace.contains(d->TypTransakcji))) {
        info(QStringLiteral("Nie można edytować %1 zakupu dokumentu przychodu korygującego !!!").arg(co));
        return std::nullopt;
    }
    if (!d || liniaID == 0)
        return std::nullopt;
    const std::optional<Stan> s = stan(d->DokPrzychID);
    if (!s)
        return std::nullopt;
    // Comes before the lock test in edytowalny(), so a document in state 528 is reported as
    // corrected and not as locked.
    if (s->StanDokumentu & kBitKorygowany) {
        info(QStringLiteral("Nie można edytować %1 zakupu dokumentu przychodu wcześniej skorygowanego !!!").arg(co));
        return std::nullopt;
    }
    if (!edytowalny(*s, ilosc ? QStringLiteral("Nie można edytować ilości dokumentu zablokowanego do edycji !!!")
                              : QStringLiteral("Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do "
                                               "edycji !!!")))
        return std::nullopt;
    return s;
}

void TPrzegDokPrzych::EdycjaCeny(int wiersz, qint32 liniaID)
{
    const std::optional<Stan> s = linieEdytowalne(wiersz, liniaID, false);
    // The export check goes last because it shows its own message; the user then sees one reason
    // at most.
    if (s && !wyeksportowany(*s))
        m_widok.EdytujCene(liniaID, etykieta(*s));
}

void TPrzegDokPrzych::EdycjaIlosci(int wiersz, qint32 liniaID)
{
    const std::optional<Stan> s = linieEdytowalne(wiersz, liniaID, true);
    if (!s)
        return;
    // Adds up what is left in stock from this line. If entries of 0 and 3 remain the edit goes on;
    // a sum of 0, or no entries at all, means the goods have gone and the quantity can no longer
    // change.
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(ilosc), 0) as ilosc from pozmag where pozdokprzychid = :id"));
    q.bind(QStringLiteral(":id"), liniaID).run();
    if (!q.next() || q.currency(QStringLiteral("ilosc")) == Currency()) {
        info(QStringLiteral("Nie można edytować ilości pozycji dokumentu przychodu już sprzedanego, gdyż jest to "
                            "sprzeczne z mechanizmem FIFO magazynu !!!"));
        return;
    }
    if (!wyeksportowany(*s))
        m_widok.EdytujIlosc(liniaID, etykieta(*s));
}

// The number lives in odbiorcadok for a receipt and in nrdokzak for a correction, so both the
// reading and the writing split on listaPZ(). The lock is checked on the receipt in either case.
void TPrzegDokPrzych::EdNrDost(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (!d)
        return;
    // On the correction lists the corrected receipt's lock and window hold.
    const std::optional<Stan> s = stan(d->DokPrzychID);
    if (!s || !edytowalny(*s, kDokZablokowany))
        return;
    // The loaded row's number is only a fallback; the value offered for editing, and logged as the
    // old one, is read afresh below.
    QString biezacy = d->NrDokZak;
    if (!listaPZ()) {
        db::SqlQuery q(m_db, QStringLiteral("select nrdokzak from naglkorprzych where naglkorprzychid = :id"));
        q.bind(QStringLiteral(":id"), d->ID).run();
        if (q.next())
            biezacy = q.text(QStringLiteral("nrdokzak"));
    } else {
        biezacy = s->OdbiorcaDok;
    }
    const std::optional<QString> nowy =
        m_widok.Wprowadz(QStringLiteral("Dotyczy : ") + biezacy, QStringLiteral("Nowy numer dok. dostawcy : "), biezacy);
    // No value means the input was cancelled. An empty text is a value, so it goes on to the
    // question and, once confirmed, clears the number.
    if (!nowy || !pytanie(QStringLiteral("Zapisać zmiany?")))
        return;
    if (listaPZ()) {
        db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set odbiorcadok = :nr, datamod = localtimestamp"
                                            " where id = :id"));
        // The text is cut to 30 characters for a receipt and to 50 for a correction before it is
        // written.
        u.bind(QStringLiteral(":nr"), nowy->left(30)).bind(QStringLiteral(":id"), d->ID).run();
    } else {
        db::SqlQuery u(m_db, QStringLiteral("update naglkorprzych set nrdokzak = :nr where naglkorprzychid = :id"));
        u.bind(QStringLiteral(":nr"), nowy->left(50)).bind(QStringLiteral(":id"), d->ID).run();
    }
    loguj(d->NrDok, QStringLiteral("Zmiana pola \"dotyczy\" "), *nowy, biezacy);
}

// Gate shared by the supplier and delivery-type edits: it passes only on the deliveries list, for
// a receipt that still exists and that edytowalny() allows. Since those rows are receipts, ID can
// be used directly.
std::optional<TPrzegDokPrzych::Stan> TPrzegDokPrzych::dostawaEdytowalna(int wiersz) const
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (m_lista != lpDostawy || !d)
        return std::nullopt;
    std::optional<Stan> s = stan(d->ID);
    if (!s || !edytowalny(*s, kDokZablokowany))
        return std::nullopt;
    return s;
}

void TPrzegDokPrzych::EdKontrah(int wiersz)
{
    const std::optional<Stan> s = dostawaEdytowalna(wiersz);
    if (!s)
        return;
    const std::optional<qint32> nowy = m_widok.WybierzDostawce(s->KontrahID);
    // Choosing the same supplier again ends here, so neither datamod nor the log is touched for a
    // change that is none.
    if (!nowy || *nowy == s->KontrahID || !pytanie(QStringLiteral("Zmienić kontrahenta na dokumencie ?")))
        return;
    db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set kontrahid = :k, datamod = localtimestamp where id = :id"));
    u.bind(QStringLiteral(":k"), *nowy).bind(QStringLiteral(":id"), s->ID).run();
    // The log holds names, not keys, so the new supplier's name is looked up; if it is not found,
    // the entry gets an empty text. The old name was read with the header, before the update.
    db::SqlQuery n(m_db, QStringLiteral("select nazwa from kontrahent where id = :id"));
    n.bind(QStringLiteral(":id"), *nowy).run();
    loguj(s->NrDok, QStringLiteral("Zmiana dostawcy "), n.next() ? n.text(QStringLiteral("nazwa")) : QString(),
          s->Dostawca);
}

void TPrzegDokPrzych::TypDostawy(int wiersz)
{
    const std::optional<Stan> s = dostawaEdytowalna(wiersz);
    if (!s)
        return;
    // An internal delivery is one whose transdesc is exactly "PW"; the view gets 1 for internal
    // and 0 for external, and answers in the same code.
    const bool wewnetrzna = s->TransDesc == QLatin1String("PW");
    const std::optional<int> typ = m_widok.TypDostawy(wewnetrzna ? 1 : 0);
    if (!typ)
        return;
    const QString wew = QStringLiteral("Dostawa wewnętrzna"), zew = QStringLiteral("Dostawa zewnętrzna");
    // Internal chosen for a "PW" receipt, or external for one with an empty transdesc, matches
    // neither branch, so nothing is written or logged.
    if (*typ == 1 && !wewnetrzna) {
        db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set transdesc = 'PW', datamod = localtimestamp"
                                            " where id = :id"));
        u.bind(QStringLiteral(":id"), s->ID).run();
        loguj(s->NrDok, QStringLiteral("Zmiana typu dostawy "), wew, zew);
    } else if (*typ == 0 && !s->TransDesc.isEmpty()) {
        db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set transdesc = '' where id = :id"));
        u.bind(QStringLiteral(":id"), s->ID).run();
        loguj(s->NrDok, QStringLiteral("Zmiana typu dostawy "), zew, wew);
    }
}

void TPrzegDokPrzych::DataZakupu(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (m_lista != lpDostawy || !d)
        return;
    // The date handed to the view comes from the fresh header, not from the loaded row.
    if (const std::optional<Stan> s = stan(d->ID))
        m_widok.EdytujDateZakupu(d->ID, s->DataWystDokZak);
}

void TPrzegDokPrzych::BlokujEdycje()
{
    m_widok.BlokadaModyfikacji();
}

void TPrzegDokPrzych::Akcyza(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (m_lista != lpDostawy || !d)
        return;
    const std::optional<Stan> s = stan(d->ID);
    if (!s)
        return;
    // The question and the value written below both come from the same fresh flag, so the user
    // confirms exactly the change that is made: a set flag is cleared, a clear one is set.
    const bool tak = pytanie(s->Akcyza ? QStringLiteral("Czy chcesz anulować oznaczenie dokumentu jako przyjęcia "
                                                        "zwolnionego z akcyzy?")
                                       : QStringLiteral("Czy chcesz oznaczyć dokument jako przyjęcie zwolnione z akcyzy?"));
    if (!tak)
        return;
    db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set akcyza = :a where id = :id"));
    u.bind(QStringLiteral(":a"), s->Akcyza ? 0 : 1).bind(QStringLiteral(":id"), d->ID).run();
}

// Asks the FakturaZakupu hook to create the invoice and turns its result code into a message.
// Without the hook, or on the other-receipts and MM plus lists, it does nothing.
void TPrzegDokPrzych::FaktZakupu(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (!d || m_lista == lpInnePrzychody || m_lista == lpMMPlus || !m_srodowisko.FakturaZakupu)
        return;
    QString msg;
    qint32 wynik = 0;
    try {
        // The flag tells the hook which kind of key it gets: false for a delivery's receipt key,
        // true for a correction's key.
        wynik = m_srodowisko.FakturaZakupu(d->ID, m_lista != lpDostawy, msg);
    } catch (const std::exception &e) {
        // An exception is turned into result 0, so it reaches the user through the same message as
        // a failed save, with its text attached.
        msg = QString::fromUtf8(e.what());
        wynik = 0;
    }
    const QString blad = QStringLiteral("Błąd");
    switch (wynik) {
    case 0:
        info(QStringLiteral("Błąd zapisu dokumentu ") + msg, blad, Prompt::Critical);
        break;
    case -1:
        info(QStringLiteral("Brak dostawcy na PZ !"), blad);
        break;
    case -2:
        info(QStringLiteral("Brak nr faktury zakupu na PZ !"), blad);
        break;
    case -3:
        info(QStringLiteral("Brak daty wystawienia faktury zakupu na PZ !"), blad);
        break;
    case -4:
        info(QStringLiteral("Brak formy płatności na PZ"), QStringLiteral("Błąd !"));
        break;
    case -5:
        info(QStringLiteral("Faktura zakupu została już wcześniej utworzona !"), blad);
        break;
    // Any result outside 0 to -5 lands here and is reported as a created invoice, with msg added
    // to the text. A new error code therefore needs its own case.
    default:
        info(QStringLiteral("Utworzono fakturę zakupu ") + msg, QStringLiteral("Informacja"));
    }
}

void TPrzegDokPrzych::EdWartBrutto(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (m_lista != lpDostawy || !d || !m_srodowisko.FakturaZakupu)
        return;
    // The invoice's gross total when one covers the receipt, else the receipt's own VAT summary.
    db::SqlQuery q(m_db, QStringLiteral(
                             "select coalesce((select v.brutto from fakzakpz z join fakzakvat v on v.fakzaknaglid ="
                             " z.fakzaknaglid where z.pzid = :id and z.typpzid = 1 order by v.fakzakvatid limit 1),"
                             " (select sum(round(s.netto, 2) + round(s.netto * s.stawka / 10000, 2)) from"
                             " (select sum(coalesce(l.zakupnetto, 0)) as netto, coalesce(l.vatprocent, 0) as stawka"
                             " from pozdokprzych l where l.nagldokprzychid = :id group by coalesce(l.vatprocent, 0)) s),"
                             " 0) as brutto"));
    q.bind(QStringLiteral(":id"), d->ID).run();
    const Currency brutto = q.next() ? q.currency(QStringLiteral("brutto")) : Currency();
    // A total of zero, as for a receipt without lines or invoice, leaves nothing to edit, so no
    // dialog opens.
    if (brutto == Currency())
        return;
    const QString tekst = numtext::formatCurrency(brutto, numtext::displayMask(2));
    const std::optional<QString> nowa =
        m_widok.Wprowadz(QStringLiteral("Edycja wartości zakupu brutto: ") + tekst, QStringLiteral("Nowa wartość:"), tekst);
    // The typed text is passed on as it stands; turning it into an amount is left to the hook.
    if (nowa && m_srodowisko.WartoscBrutto)
        m_srodowisko.WartoscBrutto(d->ID, *nowa);
}

void TPrzegDokPrzych::AdresURL(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if (m_lista != lpDostawy || !d)
        return;
    const std::optional<Stan> s = stan(d->ID);
    // Spaces around the address are cut off before the format check. A receipt that has vanished
    // since loading is treated like one without an address.
    const QString url = s ? s->URL.trimmed() : QString();
    if (url.isEmpty()) {
        info(QStringLiteral("Dla podanego dokumentu brak adresu URL."), QStringLiteral("Informacja"));
        return;
    }
    if (!PoprawnyAdresURL(url)) {
        info(QStringLiteral("Niepoprawny format adresu URL."));
        return;
    }
    if (!m_widok.OtworzURL(url))
        info(QStringLiteral("Nie udało się otworzyć przeglądarki."));
}

// The steps depend on each other: the counters need the receipt's key before Wczytaj(), and must
// be loaded before the dialog can show them. The object is owned here and released on return.
void TPrzegDokPrzych::EdLicznikow(int wiersz)
{
    const TDokumentPrzychodu *d = dokument(wiersz);
    if ((m_lista != lpDostawy && m_lista != lpMMPlus) || !d || !m_srodowisko.Liczniki)
        return;
    const std::unique_ptr<sales::TPZLiczniki> l = m_srodowisko.Liczniki();
    l->SetNaglDokPrzychID(d->ID);
    if (!l->Wczytaj()) {
        info(QStringLiteral("Dostawa nie posiada przypisanych informacji o licznikach sumujących."),
             QStringLiteral("Informacja"));
        return;
    }
    // Must be set before the dialog opens to have an effect on it. The counters are saved only
    // when the dialog is accepted.
    l->EdycjaWszystkichLicznikowWymagaUprawnienia = true;
    if (l->DialogPobierzLiczniki())
        l->Zapisz();
}

} // namespace vask::purchases
