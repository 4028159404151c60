/*
 * Lists products and the promotions set on them or on product groups, and lets the user add, edit
 * and delete those promotions. Opening the browser first clears out expired promotions and
 * leftover barcodes; picking a tree node or a sort order then reloads the products, which in turn
 * reloads the promotions of the current product. Both lists keep their selection by record ID
 * across a reload. Adding and editing fill a value record, hand it to the dialog object through a
 * callback, and end in one shared save that writes the promotion and its barcode in a single
 * transaction. Database errors raised on the way end as a message box in the action that started
 * the work.
 */
#include "discounts/promotions/promoadmin.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/dictionaries/stawkivat.h"
#include "goods/pickers/wybpoztow.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"

namespace vask::discounts {

namespace {

using db::SqlQuery;

const QString kPromocje = QStringLiteral("Promocje");
const QString kBlad = QStringLiteral("Błąd");
const QString kKategoria = QStringLiteral("MODYFIKACJA DANYCH");
const QString kGdzie = QStringLiteral("PROMOCJE");
// Key of the stored switch; Otworz reads it and the setter writes it, so both must go on using
// this one name.
const QString kUstawienie = QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu");
// Hours are times of day stored on the day the family's programs use for a bare time.
const QDate kDzienGodzin(1899, 12, 30);

void pokaz(Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message(nullptr, icon, caption, text, Prompt::Ok);
}

QString dzien(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Unlike dzien, this keeps the time of day, so the log can show a change of hour within one day.
QString dataLogu(const QDateTime &d) { return d.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")); }


// When EnsureOperLog reports no log the entry is dropped silently, so saving and deleting go on
// without it.
void logWpis(const QString &stara, const QString &nowa, const QString &opis)
{
    if (EnsureOperLog())
        OperLog()->Write(kKategoria, kGdzie, stara, nowa, opis);
}

QString uzytkownik() { return UzytkownikDesc().Identyfikator.trimmed(); }

// Pattern for one arm of the promotion list. The places are: %1 the name column, %2 the index
// column, %3 the join that supplies them, %4 the promotion type and %5 further conditions. Both
// arms share this column list, which "union all" in OdswiezPromocje depends on, so a column added
// here appears in both.
const char *const kPromocjeSql =
    "select r.id, r.typ, r.poztowid, r.rabatprocentowy, r.rabatwartosc, r.dataod, r.datado, r.dni, r.godzod, "
    "r.godzdo, r.rabatod, r.rabatodtyp, r.opcje, r.rabatnazwa, r.centralaid, %1 nazwa, %2 indeks "
    "from rabaty r %3 where r.kontrahtyp = 0 and r.typ = %4 %5";

} // namespace

// ---- the dialog ----

void TFPromoEdit::Ustaw(const TPromoWartosci &w)
{
    // Wartosci is the copy that gets edited and m_dane the one it started from. bOKClick compares
    // the two, so values filled in beforehand must come through here, or they would count as
    // changes made by the user.
    Wartosci = w;
    m_dane = w;
}

// Product and group IDs are kept in separate fields, so switching the type back and forth loses
// neither choice. Zero means that nothing is chosen for the current type, which bOKClick refuses.
qint32 TFPromoEdit::CelID() const
{
    return Wartosci.TypPozTow == kPromocjaNaGrupe ? Wartosci.PozTowGrupaID : Wartosci.PozTowID;
}

QString TFPromoEdit::CelNazwa() const
{
    return Wartosci.TypPozTow == kPromocjaNaGrupe ? Wartosci.PozTowGrupaNazwaTmp : Wartosci.PozTowNazwaTmp;
}

// A group promotion has no threshold, so it is cleared at once; going back to a product does not
// bring the old value back.
void TFPromoEdit::SetTypPozTow(int typ)
{
    Wartosci.TypPozTow = typ;
    if (typ == kPromocjaNaGrupe)
        Wartosci.RabatOd = Currency();
}

// The conditional covers the whole "or": (1, 0) gives 2 places, (2, 1) gives 2, and (2, 0) gives
// 0, a threshold in whole units.
int TFPromoEdit::MiejscaProgu(int typPozTowTowaru, int rabatOdTyp)
{
    return typPozTowTowaru == 1 || rabatOdTyp != 0 ? 2 : 0;
}

// Brings values to the form in which they are compared, so that differences without effect are not
// taken for changes. With AllDay set, hours of 08:00-16:00 equal 00:00-00:00, and a code typed as
// " 123 " equals "123". The caller's record is left as it was.
TPromoWartosci TFPromoEdit::efektywne(const TPromoWartosci &w) const
{
    TPromoWartosci e = w;
    if (e.AllDay)
        e.GodzOd = e.GodzDo = QTime(0, 0);
    e.KodKreskowy = e.KodKreskowy.trimmed();
    return e;
}

// Checks the input in a fixed order and stops at the first failure: it reports the field to focus,
// shows the message and returns Zostan. The values themselves are never altered, and fokus may be
// null.
TFPromoEdit::Wynik TFPromoEdit::bOKClick(const QSqlDatabase &db, Pole *fokus) const
{
    auto stop = [&](Pole p, const QString &text) {
        if (fokus)
            *fokus = p;
        pokaz(Prompt::Critical, kBlad, text);
        return Zostan;
    };
    if (CelID() == 0)
        return stop(Wybor, QStringLiteral("Musisz wybrać asortyment !"));
    if (Wartosci.Rabat == Currency())
        return stop(Rabat, QStringLiteral("Wartość rabatu nie może być zerowa !"));
    const QString kod = Wartosci.KodKreskowy.trimmed();
    if (!kod.isEmpty()) {
        // The promotion's own barcode row is left out of the count, so an edit that keeps its code
        // does not collide with itself. Both tableid and recid have to match for that: a row with
        // the same recid under another tableid still counts as a use of the code.
        SqlQuery q(db, QStringLiteral("select count(*) from kodkreskowy where kodkresk = :k "
                                      "and not (tableid = :t and recid = :id)"));
        q.bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":t"), kTableKodPromocji).bind(QStringLiteral(":id"), RabatID);
        q.run();
        if (q.next() && q.integer(0) > 0)
            return stop(KodKreskowy, QStringLiteral("Kod kreskowy ") + kod + QStringLiteral(" jest już używany\n")
                                         + QStringLiteral("Proszę wybrać inny"));
    }
    if (fokus)
        *fokus = Brak;
    // BezZmian lets the caller tell an OK without real changes from one that needs a save.
    return efektywne(Wartosci) == efektywne(m_dane) ? BezZmian : Zapisz;
}

// ---- a listed promotion ----

QString TPromocja::TypTekst() const
{
    return Typ == kPromocjaNaGrupe ? QStringLiteral("Grupa") : QStringLiteral("Asortyment");
}

QString TPromocja::RabatTekst() const
{
    // RabatWartosc is in its stored form and has to pass through WartoscRabatu before it is shown;
    // zapisz uses ZapisRabatu for the way back.
    return numtext::formatCurrency(WartoscRabatu(RabatWartosc), QStringLiteral(",0.00"))
           + (RabatProcentowy ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
}

QString TPromocja::GodzinyTekst() const
{
    // Equal hours stand for the whole day, whatever the hour. Rows without stored hours also end
    // here, because OdswiezPromocje turns both into midnight.
    if (GodzOd == GodzDo)
        return QStringLiteral("Cały dzień");
    return GodzOd.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") + GodzDo.toString(QStringLiteral("HH:mm"));
}

QString TPromocja::DniTekst() const
{
    // The position in the table is the bit number in Dni, Monday being bit 0 and Sunday bit 6, so
    // the order must not change. Dni = 5 (bits 0 and 2) gives " Pon Śr", and 0 gives an empty
    // text. Each name carries its own leading space.
    static const char *const nazwy[] = {" Pon", " Wt", " Śr", " Czw", " Piąt", " Sob", " Niedz"};
    QString s;
    for (int i = 0; i < 7; ++i)
        if (Dni & (1 << i))
            s += QString::fromUtf8(nazwy[i]);
    return s;
}

QString TPromocja::ProgTekst() const
{
    return QStringLiteral("od ") + numtext::formatCurrency(RabatOd, QStringLiteral(",0.00"))
           + (RabatOdTyp != 0 ? QStringLiteral(" zł") : QStringLiteral(" jm"));
}

// Bit 1 of Opcje is the one zapisz sets from RabatWyzwalanyKK.
QString TPromocja::KKTekst() const { return (Opcje & 1) ? QStringLiteral("Tak") : QString(); }

// ---- the browser ----

TFPromoAdmin::TFPromoAdmin(QSqlDatabase db, TRegAccess *global, const Clock &clock)
    : m_db(std::move(db)), m_global(global), m_clock(clock)
{
}

// The order matters: deleting expired promotions leaves their barcode rows behind, and the second
// step then removes those as orphans. The lists are not loaded here; without m_global the switch
// keeps its present value.
void TFPromoAdmin::Otworz()
{
    UsunPrzeterminowane();
    UsunOsieroconeKody();
    if (m_global)
        m_tylkoBezRabatu = m_global->ReadBool(kRabaty, kUstawienie, false);
}

void TFPromoAdmin::UsunPrzeterminowane()
{
    try {
        // A promotion whose end equals its start is not treated as expired, nor is one without an
        // end: 1 May 00:00 to 1 May 00:00 is still kept on 2 May. The coalesce makes a missing
        // start differ from any real end; a plain comparison with null would drop such rows from
        // the result. The product is joined for type 2 only, since for groups poztowid holds a
        // group ID that could match an unrelated product.
        SqlQuery q(m_db, QStringLiteral(
            "select r.id, r.typ, r.dataod, r.datado, p.nazwa as towar from rabaty r "
            "left join poztow p on r.typ = 2 and p.id = r.poztowid "
            "where r.kontrahtyp = 0 and r.datado is not null and r.datado <> coalesce(r.dataod, '-infinity') "
            "and r.datado < :teraz order by r.id"));
        q.bind(QStringLiteral(":teraz"), m_clock.now());
        q.run();
        QList<qint64> ids;
        QStringList opisy;
        while (q.next()) {
            ids << q.integer(QStringLiteral("id"));
            QString opis;
            const int typ = int(q.integer(QStringLiteral("typ")));
            if (typ == kPromocjaNaPozTow && !q.isNull(QStringLiteral("towar")))
                opis = q.text(QStringLiteral("towar")).trimmed();
            else if (typ == kPromocjaNaGrupe)
                opis = QStringLiteral("Promocja na grupę");
            else
                opis = QStringLiteral("Promocja");
            // The dates are put into the literal before it is joined to opis, so a "%1" inside a
            // product name stays plain text.
            opisy << opis + QStringLiteral(" trwająca w %1 - %2").arg(dzien(q.dateTime(QStringLiteral("dataod"))),
                                                                             dzien(q.dateTime(QStringLiteral("datado"))));
        }
        if (ids.isEmpty())
            return;
        QString pytanie = QStringLiteral("Czy chcesz usunąć poniższe przeterminowane promocje:\n");
        // The question names at most ten promotions; with 12 expired it lists ten and adds "i
        // inne...", yet a Yes deletes all 12.
        for (int i = 0; i < opisy.size() && i < 10; ++i)
            pytanie += opisy[i] + QLatin1Char('\n');
        if (opisy.size() > 10)
            pytanie += QStringLiteral("i inne...");
        pytanie += QLatin1Char('?');
        // The question comes before the transaction begins, so none is held open while the user
        // decides. Any answer but Yes leaves the rows for the next opening.
        if (prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"), pytanie,
                             Prompt::Yes | Prompt::No)
            != Prompt::Yes)
            return;
        db::Transaction t = db::Transaction::begin(m_db);
        for (const QString &opis : opisy)
            logWpis({}, {}, QStringLiteral("Usunięcie przeterminowanej promocji: ") + opis);
        // Deletes exactly the IDs collected before the question; a promotion that expired while
        // the prompt was open is not touched.
        SqlQuery d(m_db, QStringLiteral("delete from rabaty where id = any(cast(:ids as integer[]))"));
        d.bindArray(QStringLiteral(":ids"), ids);
        d.run();
        t.commitOrThrow();
    } catch (const db::DbException &e) {
        pokaz(Prompt::Critical, kPromocje, QString::fromStdString(e.what()));
    }
}

void TFPromoAdmin::UsunOsieroconeKody()
{
    SqlQuery q(m_db, QStringLiteral("delete from kodkreskowy k where k.tableid = :t "
                                    "and not exists (select 1 from rabaty r where r.id = k.recid)"));
    q.bind(QStringLiteral(":t"), kTableKodPromocji);
    // exec reports failure by its result instead of raising, so a failed cleanup shows a message
    // and Otworz still goes on to read the setting.
    if (!q.exec())
        pokaz(Prompt::Critical, kPromocje, q.error().message);
}

void TFPromoAdmin::SetPromocjeTylkoDlaKontrahBezRabatu(bool on)
{
    // The value is kept in memory even without m_global, and then lasts only as long as this
    // object.
    m_tylkoBezRabatu = on;
    if (m_global)
        m_global->WriteBool(kRabaty, kUstawienie, on);
}

// Zero for an ID means no restriction at that level. The group text is kept because acNowyExecute
// offers it as the group's name in a new promotion.
void TFPromoAdmin::UstawDrzewo(qint32 dzialId, qint32 grupaId, const QString &grupaTekst)
{
    m_dzialId = dzialId;
    m_grupaId = grupaId;
    m_grupaTekst = grupaTekst;
    OdswiezTowary();
}

void TFPromoAdmin::SetKolejnoscTowarow(KolejnoscTowarow k)
{
    m_kolejnoscTowarow = k;
    OdswiezTowary();
}

void TFPromoAdmin::SetBiezacyTowar(int index)
{
    // The index is not checked here; OdswiezPromocje takes one out of range as "no product" and
    // searches with ID 0.
    m_biezacyTowar = index;
    OdswiezPromocje();
}

void TFPromoAdmin::OdswiezTowary()
{
    // Indexed by the value of KolejnoscTowarow, so the entries must stay in step with that enum.
    // The closing p.id settles ties and keeps equal names or prices in the same order at each
    // reload.
    static const char *const porzadki[] = {"p.nazwa, p.id", "p.indtow, p.id", "cena, p.id", "v.symbol, p.nazwa, p.id"};
    // The ID has to be taken before the list is cleared, as the index alone may point to another
    // product after the reload.
    const qint32 staryId = m_biezacyTowar >= 0 && m_biezacyTowar < m_towary.size() ? m_towary[m_biezacyTowar].ID : 0;
    m_towary.clear();
    m_biezacyTowar = -1;
    // The price comes from the earliest stock lot that still has a quantity, then from the product
    // itself, then 0. The group outranks the department: with group 5 and department 2 only the
    // group counts, with group 0 and department 2 the whole department is listed, and with both 0
    // every active product of the listed types.
    SqlQuery q(m_db, QStringLiteral(
        "select p.id, p.nazwa, p.indtow, p.sww, p.typpoztow, coalesce(p.opcje, 0) opcje, v.wartosc vatwartosc, v.symbol vatsymbol, "
        "coalesce((select sum(m.ilosc) from pozmag m where m.poztowid = p.id), 0) stan, "
        "coalesce((select m.cenasprzedazy from pozmag m where m.poztowid = p.id and m.ilosc > 0 "
        "          order by m.datapowstania, m.id limit 1), p.cenasprzedazy, 0) cena "
        "from poztow p left join vat v on v.id = p.vatid "
        "where p.aktywny = 1 and p.typpoztow in (1, 2, 8, 16, 32, 128) "
        "and (:g = 0 or p.grupaid = :g) and (:g <> 0 or :d = 0 or p.dzialid = :d) order by ")
                        + QString::fromLatin1(porzadki[m_kolejnoscTowarow]));
    q.bind(QStringLiteral(":g"), m_grupaId).bind(QStringLiteral(":d"), m_dzialId);
    if (!q.exec()) {
        pokaz(Prompt::Critical, kPromocje, q.error().message);
        return;
    }
    while (q.next()) {
        TPromoTowar t;
        t.ID = qint32(q.integer(QStringLiteral("id")));
        t.Nazwa = q.text(QStringLiteral("nazwa"));
        t.IndTow = q.text(QStringLiteral("indtow"));
        t.SWW = q.text(QStringLiteral("sww"));
        t.TypPozTow = int(q.integer(QStringLiteral("typpoztow")));
        t.Opcje = int(q.integer(QStringLiteral("opcje")));
        t.VatSymbol = int(q.integer(QStringLiteral("vatsymbol")));
        // The left join gives null here for a product without a VAT row; its VatTekst stays empty.
        if (!q.isNull(QStringLiteral("vatwartosc"))) {
            // VAT.WARTOSC holds hundredths of a percent.
            QString proc = numtext::formatCurrency(Currency::fromHundredths(q.integer(QStringLiteral("vatwartosc"))),
                                                   QStringLiteral("0.00"));
            // The format always gives two decimals, so the loop stops at the separator at the
            // latest and cannot eat zeros of the whole part. 2300 becomes "23.00", then "23." and
            // "23"; 550 ends as "5.5" and 1000 as "10".
            while (proc.endsWith(QLatin1Char('0')))
                proc.chop(1);
            if (proc.endsWith(numtext::kDecimalSeparator))
                proc.chop(1);
            t.VatTekst = proc + QStringLiteral(" % ") + goods::LiteraVAT(t.VatSymbol);
        }
        t.StanTekst = goods::IloscWybPozTow(q.currency(QStringLiteral("stan")), t.TypPozTow);
        // The price column is a whole number of hundredths: 1299 becomes 12.99.
        t.Cena = Currency::fromHundredths(q.integer(QStringLiteral("cena")));
        // Taken before the append, the size is the index this product is about to get.
        if (t.ID == staryId)
            m_biezacyTowar = m_towary.size();
        m_towary << t;
    }
    if (m_biezacyTowar < 0 && !m_towary.isEmpty())
        m_biezacyTowar = 0;
    // Needed even when the selection did not move or the list is empty, because the promotions
    // also depend on the tree's group and department.
    OdswiezPromocje();
}

void TFPromoAdmin::SetKolejnoscPromocji(KolejnoscPromocji k)
{
    m_kolejnoscPromocji = k;
    OdswiezPromocje();
}

// Gives the column that the list is sorted by, as text. Dates start with the year so that their
// text order matches their time order, and the threshold has no thousands separator, unlike in
// ProgTekst.
QString TFPromoAdmin::TekstSzukania(const TPromocja &p) const
{
    switch (m_kolejnoscPromocji) {
    case PrDataOd: return p.DataOd.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case PrDataDo: return p.DataDo.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case PrProg: return numtext::formatCurrency(p.RabatOd, QStringLiteral("0.00"));
    case PrNazwa: return p.RabatNazwa;
    }
    return {};
}

int TFPromoAdmin::MinDlugoscSzukania() const
{
    switch (m_kolejnoscPromocji) {
    case PrProg: return 0;
    case PrNazwa: return 2;
    default: return 1;
    }
}

// Builds the query from one or two arms, by the switches for products and groups. Wszystkie lifts
// the product filter in the first arm. The second follows the tree: a chosen group, else the
// department, else all groups. A promotion whose group no longer exists has a null dzialid, so it
// drops out once a department is chosen and shows when neither is.
void TFPromoAdmin::OdswiezPromocje()
{
    const qint64 staryId = m_biezacaPromocja >= 0 && m_biezacaPromocja < m_promocje.size()
                               ? m_promocje[m_biezacaPromocja].ID : 0;
    m_promocje.clear();
    m_biezacaPromocja = -1;
    const qint32 towar = m_biezacyTowar >= 0 && m_biezacyTowar < m_towary.size() ? m_towary[m_biezacyTowar].ID : 0;
    QStringList czesci;
    if (DlaAsortymentu)
        czesci << QString::fromLatin1(kPromocjeSql)
                      .arg(QStringLiteral("p.nazwa"), QStringLiteral("p.indtow"),
                           QStringLiteral("left join poztow p on p.id = r.poztowid"), QStringLiteral("2"),
                           QStringLiteral("and (:wszystkie = 1 or r.poztowid = :towar)"));
    if (DlaGrup)
        czesci << QString::fromLatin1(kPromocjeSql)
                      .arg(QStringLiteral("g.nazwa"), QStringLiteral("g.nr"),
                           QStringLiteral("left join grupypoztow g on g.id = r.poztowid"), QStringLiteral("3"),
                           QStringLiteral("and (case when :g <> 0 then r.poztowid = :g "
                                          "when :d <> 0 then g.dzialid = :d else true end)"));
    // With both switches off the list is simply empty; there would be no arm to select from.
    if (czesci.isEmpty())
        return;
    // Indexed by KolejnoscPromocji. These are column names of the outer select "x", which is why
    // they carry no table prefix.
    static const char *const porzadki[] = {"dataod, rabatod, id", "datado, rabatod, id", "rabatod, dataod, id",
                                           "rabatnazwa, rabatod, id"};
    SqlQuery q(m_db, QStringLiteral("select * from (") + czesci.join(QStringLiteral(" union all "))
                         + QStringLiteral(") x order by ") + QString::fromLatin1(porzadki[m_kolejnoscPromocji]));
    // Each pair of values is bound only if its arm is in the text, so these conditions must mirror
    // the ones that built czesci.
    if (DlaAsortymentu)
        q.bind(QStringLiteral(":wszystkie"), int(Wszystkie)).bind(QStringLiteral(":towar"), towar);
    if (DlaGrup)
        q.bind(QStringLiteral(":g"), m_grupaId).bind(QStringLiteral(":d"), m_dzialId);
    if (!q.exec()) {
        pokaz(Prompt::Critical, kPromocje, q.error().message);
        return;
    }
    while (q.next()) {
        TPromocja p;
        p.ID = q.integer(QStringLiteral("id"));
        p.Typ = int(q.integer(QStringLiteral("typ")));
        p.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        p.RabatProcentowy = q.integer(QStringLiteral("rabatprocentowy")) == 1;
        p.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
        p.DataOd = q.dateTime(QStringLiteral("dataod"));
        p.DataDo = q.dateTime(QStringLiteral("datado"));
        p.Dni = int(q.integer(QStringLiteral("dni")));
        // Only the time of day is used; the date part is the fixed day that zapisz writes.
        p.GodzOd = q.dateTime(QStringLiteral("godzod")).time();
        p.GodzDo = q.dateTime(QStringLiteral("godzdo")).time();
        // A null hour gives an invalid time. Midnight takes its place, so a row with neither hour
        // has equal hours and reads as the whole day.
        if (!p.GodzOd.isValid())
            p.GodzOd = QTime(0, 0);
        if (!p.GodzDo.isValid())
            p.GodzDo = QTime(0, 0);
        p.RabatOd = q.currency(QStringLiteral("rabatod"));
        p.RabatOdTyp = int(q.integer(QStringLiteral("rabatodtyp")));
        p.Opcje = int(q.integer(QStringLiteral("opcje")));
        p.RabatNazwa = q.text(QStringLiteral("rabatnazwa"));
        p.CentralaID = q.integer(QStringLiteral("centralaid"));
        p.Nazwa = q.text(QStringLiteral("nazwa"));
        p.Indeks = q.text(QStringLiteral("indeks"));
        if (p.ID == staryId)
            m_biezacaPromocja = m_promocje.size();
        m_promocje << p;
    }
    // A selected promotion that is gone, through deletion or a new filter, gives way to the first
    // one.
    if (m_biezacaPromocja < 0 && !m_promocje.isEmpty())
        m_biezacaPromocja = 0;
}

// The selection moves only on a hit; on a miss the current one stays.
bool TFPromoAdmin::ZnajdzPromocje(qint64 id)
{
    for (int i = 0; i < m_promocje.size(); ++i)
        if (m_promocje[i].ID == id) {
            m_biezacaPromocja = i;
            return true;
        }
    return false;
}

// Takes the row with the lowest ID, the same choice as in ZapiszKodKreskowyPromocji, so the code
// shown is the one an edit will replace. No row gives an empty text.
QString TFPromoAdmin::KodKreskowyPromocji(qint64 id) const
{
    SqlQuery q(m_db, QStringLiteral("select kodkresk from kodkreskowy where tableid = :t and recid = :id order by id limit 1"));
    q.bind(QStringLiteral(":t"), kTableKodPromocji).bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Brings the barcode row in line with the text: a row and a code give an update, a row and a blank
// text a delete, no row and a code an insert, and neither does nothing. It opens no transaction of
// its own; zapisz calls it inside its own.
void TFPromoAdmin::ZapiszKodKreskowyPromocji(const QString &kod, qint64 id)
{
    const QString tekst = kod.trimmed();
    SqlQuery s(m_db, QStringLiteral("select id from kodkreskowy where tableid = :t and recid = :id order by id limit 1"));
    s.bind(QStringLiteral(":t"), kTableKodPromocji).bind(QStringLiteral(":id"), id);
    s.run();
    if (s.next()) {
        const qint64 kodId = s.integer(0);
        if (!tekst.isEmpty()) {
            SqlQuery u(m_db, QStringLiteral("update kodkreskowy set kodkresk = :k, data = :data where id = :id"));
            u.bind(QStringLiteral(":k"), tekst).bind(QStringLiteral(":data"), m_clock.now()).bind(QStringLiteral(":id"), kodId);
            u.run();
        } else {
            SqlQuery d(m_db, QStringLiteral("delete from kodkreskowy where id = :id"));
            d.bind(QStringLiteral(":id"), kodId);
            d.run();
        }
    } else if (!tekst.isEmpty()) {
        SqlQuery i(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, data, ilosc, opcje, dodid, kod_emb) "
                                        "values (0, :t, :id, :k, :data, 1, 0, 0, null)"));
        i.bind(QStringLiteral(":t"), kTableKodPromocji).bind(QStringLiteral(":id"), id).bind(QStringLiteral(":k"), tekst)
            .bind(QStringLiteral(":data"), m_clock.now());
        i.run();
    }
}

// An id of 0 creates a promotion, any other updates that one. The old dates and celTekst serve the
// log entry only. Failures are raised, and the callers show them.
void TFPromoAdmin::zapisz(const TFPromoEdit &d, qint64 id, const QDateTime &staraOd, const QDateTime &staraDo,
                          const QString &celTekst)
{
    const TPromoWartosci &w = d.Wartosci;
    const bool nowy = id == 0;
    // Promotion and barcode are written under one transaction, so a promotion is not stored
    // without the code entered with it.
    db::Transaction t = db::Transaction::begin(m_db);
    // An edit keeps the head-office key the row was read with.
    SqlQuery q(m_db, nowy ? QStringLiteral(
        "insert into rabaty (id, typ, poztowid, kontrahtyp, kontrahid, rabatprocentowy, rabatwartosc, dataod, datado, dni, "
        "godzod, godzdo, rabatod, rabatodtyp, opcje, rabatnazwa, rabatstalyon, rabatzmiennyon, sumowacrabaty, "
        "rabatzmiennyprocentowy, rabatzmiennywartosc, rabatwartoscmax, obrotyiloscon, obrotystart, obrotydelta, "
        "obrotyokres, centralaid) values (0, :typ, :poztowid, 0, 0, :proc, :wartosc, :dataod, :datado, :dni, :godzod, "
        ":godzdo, :rabatod, :rabatodtyp, :opcje, :nazwa, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) returning id")
                          : QStringLiteral(
        "update rabaty set typ = :typ, poztowid = :poztowid, rabatprocentowy = :proc, rabatwartosc = :wartosc, "
        "dataod = :dataod, datado = :datado, dni = :dni, godzod = :godzod, godzdo = :godzdo, rabatod = :rabatod, "
        "rabatodtyp = :rabatodtyp, opcje = :opcje, rabatnazwa = :nazwa where id = :id returning id"));
    // Both statements use the same parameter names, so one set of binds serves them; only the
    // update has :id, which is bound separately below.
    q.bind(QStringLiteral(":typ"), w.TypPozTow).bind(QStringLiteral(":poztowid"), d.CelID());
    q.bind(QStringLiteral(":proc"), w.RabatTyp == 1 ? 1 : 0).bind(QStringLiteral(":wartosc"), ZapisRabatu(w.Rabat));
    q.bind(QStringLiteral(":dataod"), w.DataOd).bind(QStringLiteral(":datado"), w.DataDo);
    q.bind(QStringLiteral(":dni"), w.Dni);
    q.bind(QStringLiteral(":godzod"), QDateTime(kDzienGodzin, d.GodzOd()));
    q.bind(QStringLiteral(":godzdo"), QDateTime(kDzienGodzin, d.GodzDo()));
    // Applied again at the save, so a group promotion is stored with a zero threshold even if
    // RabatOd was filled in after SetTypPozTow.
    q.bind(QStringLiteral(":rabatod"), w.TypPozTow == kPromocjaNaGrupe ? Currency() : w.RabatOd);
    q.bind(QStringLiteral(":rabatodtyp"), 0).bind(QStringLiteral(":opcje"), w.RabatWyzwalanyKK ? 1 : 0);
    q.bind(QStringLiteral(":nazwa"), nowy ? w.NazwaPromocji.trimmed() : w.NazwaPromocji);
    if (!nowy)
        q.bind(QStringLiteral(":id"), id);
    q.run();
    // An update returns a row only if the promotion still exists. Raising here stops the save
    // before a barcode is written for a promotion deleted in the meantime.
    if (!q.next())
        throw db::DbException(db::DbError{QString(), QStringLiteral("Promocja nie istnieje.")});
    // The insert passes 0 as the ID, so the one really given must be read back; the barcode, the
    // log and the later selection rely on it.
    const qint64 zapisany = q.integer(0);
    ZapiszKodKreskowyPromocji(w.KodKreskowy, zapisany);
    const QString kod = w.KodKreskowy.trimmed();
    logWpis(QStringLiteral("Stara DataOd: ") + dataLogu(staraOd) + QStringLiteral(". Stara DataDo: ") + dataLogu(staraDo)
                + QLatin1Char('.'),
            QStringLiteral("Nowa DataOd: ") + dataLogu(w.DataOd) + QStringLiteral(". Nowa DataDo: ") + dataLogu(w.DataDo)
                + QLatin1Char('.'),
            (nowy ? QStringLiteral("Nowa promocja o ID: %1 utworzona przez użytkownika ")
                  : QStringLiteral("Edycja promocji o ID: %1 przez użytkownika "))
                    .arg(zapisany)
                + uzytkownik() + QStringLiteral(" na ") + celTekst + QStringLiteral(". Kod kreskowy: ") + kod);
    t.commitOrThrow();
    // Reloads after the commit and then selects the saved record. If it now belongs to another
    // product and is filtered out, ZnajdzPromocje finds nothing and the selection made by the
    // reload stays.
    OdswiezPromocje();
    ZnajdzPromocje(zapisany);
}

void TFPromoAdmin::acNowyExecute()
{
    if (m_biezacyTowar < 0 || m_biezacyTowar >= m_towary.size())
        return;
    const TPromoTowar towar = m_towary[m_biezacyTowar];
    // Products with bit 64 in Opcje take no promotion of their own; the message names them as
    // top-ups.
    if (towar.Opcje & 64) {
        pokaz(Prompt::Information, kPromocje,
              QStringLiteral("Nie można dodać promocji dla asortymentu typu \"doładowanie\""));
        return;
    }
    const QDate dzis = m_clock.now().date();
    TPromoWartosci w;
    // Starts at tomorrow's midnight and ends seven days later: on 10 May the proposal runs from 11
    // May 00:00 to 18 May 00:00.
    w.DataOd = QDateTime(dzis.addDays(1), QTime(0, 0));
    w.DataDo = QDateTime(dzis.addDays(8), QTime(0, 0));
    w.TypPozTow = kPromocjaNaPozTow;
    w.PozTowID = towar.ID;
    w.PozTowNazwaTmp = towar.Nazwa;
    // The tree's group is filled in beside the product, so switching the dialog to a group
    // promotion already has a target.
    if (m_grupaId != 0) {
        w.PozTowGrupaID = m_grupaId;
        w.PozTowGrupaNazwaTmp = m_grupaTekst;
    }
    TFPromoEdit d;
    d.Ustaw(w);
    d.RabatID = 0;
    // A callback that is not set counts as a cancelled dialog, as does one that returns false;
    // nothing is written.
    if (!edytujPromocje || !edytujPromocje(d))
        return;
    try {
        // A new promotion has no earlier dates, so the log shows the proposed ones as the old
        // dates.
        zapisz(d, 0, w.DataOd, w.DataDo, d.CelNazwa());
    } catch (const db::DbException &e) {
        pokaz(Prompt::Critical, kPromocje, QString::fromStdString(e.what()));
    }
}

void TFPromoAdmin::acEdytujExecute()
{
    if (m_biezacaPromocja < 0 || m_biezacaPromocja >= m_promocje.size())
        return;
    // A copy, because a successful save reloads m_promocje and would leave a reference into the
    // list dangling.
    const TPromocja p = m_promocje[m_biezacaPromocja];
    try {
        TPromoWartosci w;
        w.DataOd = p.DataOd;
        w.DataDo = p.DataDo;
        w.AllDay = p.GodzOd == p.GodzDo;
        w.GodzOd = p.GodzOd;
        w.GodzDo = p.GodzDo;
        w.Dni = p.Dni;
        w.TypPozTow = p.Typ;
        // The stored poztowid is a group or a product ID depending on the type, so it goes to the
        // matching field. The threshold is carried over for products only.
        if (p.Typ == kPromocjaNaGrupe) {
            w.PozTowGrupaID = p.PozTowID;
            w.PozTowGrupaNazwaTmp = p.Nazwa;
        } else {
            w.PozTowID = p.PozTowID;
            w.PozTowNazwaTmp = p.Nazwa;
            w.RabatOd = p.RabatOd;
        }
        w.Rabat = WartoscRabatu(p.RabatWartosc);
        w.RabatTyp = p.RabatProcentowy ? 1 : 0;
        w.KodKreskowy = KodKreskowyPromocji(p.ID);
        w.NazwaPromocji = p.RabatNazwa;
        w.RabatWyzwalanyKK = (p.Opcje & 1) != 0;
        TFPromoEdit d;
        d.Ustaw(w);
        // Must be set before the callback runs: bOKClick uses it to leave this promotion's own
        // barcode out of the uniqueness check.
        d.RabatID = p.ID;
        if (!edytujPromocje || !edytujPromocje(d))
            return;
        zapisz(d, p.ID, p.DataOd, p.DataDo, d.CelNazwa());
    } catch (const db::DbException &e) {
        pokaz(Prompt::Critical, kPromocje, QString::fromStdString(e.what()));
    }
}

void TFPromoAdmin::acUsunExecute()
{
    if (m_biezacaPromocja < 0 || m_biezacaPromocja >= m_promocje.size())
        return;
    const TPromocja p = m_promocje[m_biezacaPromocja];
    if (prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy chcesz usunąć promocję?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    try {
        db::Transaction t = db::Transaction::begin(m_db);
        logWpis(QString::number(p.ID), QString::number(p.ID),
                QStringLiteral("Usunięcie promocji o ID przez użytkownika na: ") + p.Nazwa);
        // The barcode goes in the same transaction as its promotion, so a successful delete leaves
        // no orphan for UsunOsieroconeKody to find.
        SqlQuery k(m_db, QStringLiteral("delete from kodkreskowy where tableid = :t and recid = :id"));
        k.bind(QStringLiteral(":t"), kTableKodPromocji).bind(QStringLiteral(":id"), p.ID);
        k.run();
        // The kontrahtyp condition restricts the delete to the kind of rows this browser lists.
        SqlQuery d(m_db, QStringLiteral("delete from rabaty where id = :id and kontrahtyp = 0"));
        d.bind(QStringLiteral(":id"), p.ID);
        d.run();
        t.commitOrThrow();
    } catch (const db::DbException &e) {
        pokaz(Prompt::Critical, kPromocje, QString::fromStdString(e.what()));
    }
    // Runs after a failure too, so the list shows what is really stored.
    OdswiezPromocje();
}

} // namespace vask::discounts
