/*
 * Keeps one sales document in memory and moves it to and from the database: a header row,
 * positions, payment forms and two information lines. InitNew or InitIDMode fills the document and
 * fixes the session and table set that the later operations use. Receipt operations then change
 * positions and payment forms in memory, and PrzeliczSumyFaktury brings values, VAT buckets and
 * header totals up to date before a save. Insert and Update share zapisz, which numbers the
 * positions, writes the header, lets the position states decide what else is written, and restores
 * memory on a database error. The last two functions work directly on linked rows of other
 * documents.
 */
#include "sales/efakturasprzedazy.h"

#include "db/records/odadokrozch.h"
#include "db/records/odakontrah.h"
#include "db/records/oracledaccess.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <algorithm>

namespace vask::sales {

using db::SqlQuery;

namespace {

// Returns false so that a caller can record the message and leave in one statement; a null blad
// drops the message.
bool fail(QString *blad, const QString &message)
{
    if (blad)
        *blad = message;
    return false;
}

// Prices the whole quantity of a position from its goods ID. The receipt operations use it after a
// merge, so the value comes from the new total quantity and not from adding up values already
// rounded.
qint64 wartosc(const QSqlDatabase &db, const TePozFakturySprzedazy &p)
{
    return sales::WartoscPozycjiTowaru(db, p.PozTowID, p.Ilosc, Currency::fromInt(p.CenaJedn));
}

// The sale-document line of a receipt line, as a new position.
std::optional<TePozFakturySprzedazy> pozycjaLinii(const QSqlDatabase &db, const TSalesTables &tabele, qint32 liniaID)
{
    // Several sale-document lines may refer to one receipt line; ordering by id makes the lowest
    // one win each time, so adding and later removing a receipt look at the same line.
    SqlQuery q(db, QStringLiteral("select * from %1 where poztransakcid = :id order by id limit 1")
                       .arg(tabele.PozDokRozch));
    q.bind(QStringLiteral(":id"), liniaID);
    q.run();
    if (!q.next())
        return std::nullopt;
    TePozFakturySprzedazy p;
    // The whole row is kept because it may hold columns that have no field in the position;
    // zapiszPozycje writes them along with the fields when the position is inserted.
    p.Wiersz = sales::TDokRekord::wiersz(q);
    sales::TDokRekord &w = p.Wiersz;
    // The identity of the source line must not travel with the copy: the new position gets its own
    // ID and number when it is added and saved.
    w.setValue(QStringLiteral("id"), 0);
    w.setValue(QStringLiteral("poztransakcid"), 0);
    w.setValue(QStringLiteral("lp"), 0);
    p.PozTowID = qint32(w.integer(QStringLiteral("poztowid")));
    p.Nazwa = w.text(QStringLiteral("poztownazwa"));
    p.MiaraID = qint32(w.integer(QStringLiteral("jedsprzedid")));
    p.Ilosc = w.currency(QStringLiteral("ilosc"));
    p.CenaJedn = w.integer(QStringLiteral("cenajed"));
    // A null price before discount means no discount, so it takes the unit price and the
    // difference counted in PrzeliczSumyFaktury is 0.
    p.CenaPrzedRabatem = w.value(QStringLiteral("cenajednprzedrabatem")).isNull()
                             ? p.CenaJedn : w.integer(QStringLiteral("cenajednprzedrabatem"));
    p.Wartosc = w.integer(QStringLiteral("kwota"));
    p.VATWartProc = qint32(w.integer(QStringLiteral("vatwartproc")));
    p.VATSymbol = qint32(w.integer(QStringLiteral("vatsymbol")));
    // The goods type is not in the copied row and has to come from the goods table. Without a
    // goods row the type stays 0 and an empty name stays empty.
    SqlQuery t(db, QStringLiteral("select coalesce(typpoztow, 0), nazwa from poztow where id = :id"));
    t.bind(QStringLiteral(":id"), p.PozTowID);
    t.run();
    if (t.next()) {
        p.TypPozTow = qint32(t.integer(0));
        if (p.Nazwa.isEmpty())
            p.Nazwa = t.text(1);
    }
    return p;
}

// Returns the index of the first match, or -1. Both prices belong to the match, so goods sold at
// 650 after a discount from 700 stay apart from the same goods sold at a plain 650; merging them
// would lose the discount.
int znajdzPasujaca(const QList<TePozFakturySprzedazy> &pozycje, const TePozFakturySprzedazy &p)
{
    for (int i = 0; i < pozycje.size(); ++i) {
        const TePozFakturySprzedazy &x = pozycje.at(i);
        if (x.PozTowID == p.PozTowID && x.CenaJedn == p.CenaJedn && x.CenaPrzedRabatem == p.CenaPrzedRabatem
            && x.MiaraID == p.MiaraID)
            return i;
    }
    return -1;
}

struct TLiniaParagonu
{
    qint32 ID = 0;
    Currency Ilosc;
};

QList<TLiniaParagonu> linieParagonu(const QSqlDatabase &db, const TSalesTables &t, qint32 nrTransakcji)
{
    // The lines are collected into a list first, so the callers can run further queries for each
    // line after this one is finished. A null quantity counts as 0.
    SqlQuery q(db, QStringLiteral("select id, coalesce(ilosc, 0) from %1 where numer = :nr order by id")
                       .arg(t.PozTrSprz));
    q.bind(QStringLiteral(":nr"), nrTransakcji);
    q.run();
    QList<TLiniaParagonu> linie;
    while (q.next())
        linie.append({qint32(q.integer(0)), q.currency(1)});
    return linie;
}

// Turns a status of the record-access layer into an exception, so the loops below cannot carry on
// after a write that failed. When the layer gives no text, the message carries the status number.
void zapisano(qint16 status, const db::TOracleDAccess &a)
{
    if (status == db::DBStatus::Ok)
        return;
    db::DbError e = a.LastWriteError();
    if (e.message.isEmpty())
        e.message = QStringLiteral("Nie zapisano rekordu (%1).").arg(status);
    throw db::DbException(e);
}

// Only a Loaded position changes state. A New one has to stay New, since it has no row to update
// yet.
void zmien(TePozFakturySprzedazy &p)
{
    if (p.State == db::StorageState::Loaded)
        p.State = db::StorageState::Modified;
}

// Either sign is enough: a position put straight into the list with ID 0 is inserted whatever its
// state says.
bool nowa(const TePozFakturySprzedazy &p)
{
    return p.ID <= 0 || p.State == db::StorageState::New;
}

// One bucket per VAT symbol from the positions' values, ascending by
// symbol; the VAT of each from its gross sum.
QList<TSumaStawkiVAT> zestawienie(const QList<TePozFakturySprzedazy> &pozycje)
{
    QList<TSumaStawkiVAT> stawki;
    for (const TePozFakturySprzedazy &p : pozycje) {
        auto it = std::find_if(stawki.begin(), stawki.end(),
                               [&p](const TSumaStawkiVAT &s) { return s.VatSymbol == p.VATSymbol; });
        if (it == stawki.end()) {
            stawki.append({p.VATSymbol, p.VATWartProc, 0, 0});
            // Appending can move the list's storage and invalidate iterators, so the iterator is
            // taken again before the gross is added through it.
            it = stawki.end() - 1;
        }
        it->Brutto += p.Wartosc;
    }
    std::sort(stawki.begin(), stawki.end(),
              [](const TSumaStawkiVAT &a, const TSumaStawkiVAT &b) { return a.VatSymbol < b.VatSymbol; });
    // Runs only after all positions are summed. Working out the VAT once for each bucket keeps the
    // rounding of single positions from piling up.
    for (TSumaStawkiVAT &s : stawki)
        s.VAT = sales::VatZBrutto(s.Brutto, quint16(s.VatWartProc));
    return stawki;
}

// The columns of a position row as the position holds them; a copied receipt
// line brings the rest of its row.
struct TKolumny
{
    // Parallel lists: the value at an index belongs to the name at the same index, and the SQL
    // text and its bindings are built from them in step.
    QStringList nazwy;
    QVariantList wartosci;

    // Replaces the value of a name already present, so a column cannot appear twice in a
    // statement. The comparison is case sensitive, so names from a copied row must be spelled as
    // in kolumnyPozycji to be replaced.
    void ustaw(const QString &nazwa, const QVariant &wartosc)
    {
        const qsizetype i = nazwy.indexOf(nazwa);
        if (i >= 0) {
            wartosci[i] = wartosc;
        } else {
            nazwy << nazwa;
            wartosci << wartosc;
        }
    }
};

TKolumny kolumnyPozycji(const TePozFakturySprzedazy &p, qint32 naglID, bool calyWiersz)
{
    TKolumny k;
    // Null columns are left out of an insert, which lets the table's defaults apply to them.
    if (calyWiersz)
        for (const QString &c : p.Wiersz.columns())
            if (c != QLatin1String("id") && !p.Wiersz.value(c).isNull())
                k.ustaw(c, p.Wiersz.value(c));
    // The position's own fields come after the copied row so that they win: a copied lp of 0, for
    // example, is replaced by the number NumerujPozycje gave.
    k.ustaw(QStringLiteral("nagldokrozchid"), naglID);
    k.ustaw(QStringLiteral("lp"), p.Lp);
    k.ustaw(QStringLiteral("poztowid"), p.PozTowID);
    k.ustaw(QStringLiteral("poztownazwa"), p.Nazwa);
    k.ustaw(QStringLiteral("jedsprzedid"), p.MiaraID);
    k.ustaw(QStringLiteral("ilosc"), QVariant::fromValue(p.Ilosc));
    k.ustaw(QStringLiteral("cenajed"), p.CenaJedn);
    k.ustaw(QStringLiteral("cenajednprzedrabatem"), p.CenaPrzedRabatem);
    k.ustaw(QStringLiteral("kwota"), p.Wartosc);
    k.ustaw(QStringLiteral("vatwartproc"), p.VATWartProc);
    k.ustaw(QStringLiteral("vatsymbol"), p.VATSymbol);
    k.ustaw(QStringLiteral("poztransakcid"), p.PozTransakcID);
    return k;
}

db::DbException bladTabeli(const QString &tabela)
{
    db::DbError e;
    e.message = QStringLiteral("Nie można otworzyć tabeli %1.").arg(tabela);
    return db::DbException(e);
}

} // namespace

bool TeFakturaSprzedazy::Nowy(const QSqlDatabase &session, QString *blad)
{
    return InitNew(session, 0, blad);
}

bool TeFakturaSprzedazy::InitNew(const QSqlDatabase &session, qint16 wlasciciel, QString *blad)
{
    const TSalesTables &t = SalesTables(wlasciciel);
    // The query returns no rows and is run only for the column list of the header table. Nothing
    // in the document changes until it has succeeded.
    SqlQuery q(session, QStringLiteral("select * from %1 where false").arg(t.NaglDokRozch));
    if (!q.exec())
        return fail(blad, q.error().message);
    m_db = session;
    // Any owner flag other than 0 is kept as 1, so later comparisons need to know only two values.
    m_wlasciciel = wlasciciel == 0 ? 0 : 1;
    m_accessMode = db::StorageAccessMode::Shared;
    m_naglowek = sales::TDokRekord::kolumny(q.record());
    m_naglowek.append();
    m_naglowek.setValue(QStringLiteral("id"), 0);
    m_pozycje.clear();
    m_usuniete.clear();
    m_stawki.clear();
    m_formyPl.reset();
    m_ostatniTymczasowy = 0;
    m_bladUwag.clear();
    Info1.clear();
    Info2.clear();
    return true;
}

bool TeFakturaSprzedazy::Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad)
{
    return InitID(session, 0, id, blad);
}

bool TeFakturaSprzedazy::InitID(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, QString *blad)
{
    return InitIDMode(session, wlasciciel, id, db::StorageAccessMode::Shared, blad);
}

bool TeFakturaSprzedazy::InitIDPrivate(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, QString *blad)
{
    return InitIDMode(session, wlasciciel, id, db::StorageAccessMode::Private, blad);
}

bool TeFakturaSprzedazy::InitIDMode(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, qint32 accessMode,
                                    QString *blad)
{
    const TSalesTables &t = SalesTables(wlasciciel);
    SqlQuery h(session, QStringLiteral("select * from %1 where id = :id").arg(t.NaglDokRozch));
    h.bind(QStringLiteral(":id"), id);
    if (!h.exec())
        return fail(blad, h.error().message);
    if (!h.next())
        return fail(blad, QStringLiteral("Nie znaleziono dokumentu %1.").arg(id));
    // LoadPoz reads the session, owner, access mode and header ID from the members, so all of them
    // must be set before it is called. From here on the former content is replaced, and a failure
    // further down does not bring it back.
    m_db = session;
    m_wlasciciel = wlasciciel == 0 ? 0 : 1;
    m_accessMode = accessMode;
    m_naglowek = sales::TDokRekord::wiersz(h);
    m_stawki.clear();
    m_bladUwag.clear();
    Info1.clear();
    Info2.clear();
    try {
        LoadPoz();
        // The information row carries the header's own ID.
        sales::TdmNDRInfo ndr(session);
        ndr.SetID(id);
        if (ndr.Read()) {
            Info1 = ndr.Uwagi1;
            Info2 = ndr.Uwagi2;
        }
    } catch (const db::DbException &e) {
        return fail(blad, e.error().message);
    }
    return true;
}

void TeFakturaSprzedazy::LoadPoz()
{
    const TSalesTables &t = SalesTables(m_wlasciciel);
    // The ID comes from the header in memory, so a header must have been read or stored before
    // positions can be loaded.
    const qint32 id = ID();
    m_pozycje.clear();
    m_usuniete.clear();
    m_ostatniTymczasowy = 0;
    // Only the station's documents keep payment rows under their own ID.
    if (m_wlasciciel == 0) {
        // A fresh list replaces the current one, so payment forms added but not saved are dropped
        // together with the unsaved positions.
        m_formyPl.emplace(m_db);
        m_formyPl->OpenformPlat_dokRozch(id);
    } else {
        m_formyPl.reset();
    }
    if (m_accessMode != db::StorageAccessMode::Shared && m_accessMode != db::StorageAccessMode::Private)
        return;
    // One statement for all the rows: an invoice of delivery notes may have thousands.
    SqlQuery p(m_db, QStringLiteral(
        "select p.id, p.lp, p.poztowid, coalesce(p.poztownazwa, t.nazwa), p.jedsprzedid, coalesce(t.typpoztow, 0), "
        "coalesce(p.ilosc, 0), coalesce(p.cenajed, 0), coalesce(p.cenajednprzedrabatem, p.cenajed, 0), "
        "coalesce(p.kwota, 0), coalesce(p.vatwartproc, 0), coalesce(p.vatsymbol, 0), coalesce(p.poztransakcid, 0) "
        "from %1 p left join poztow t on t.id = p.poztowid where p.nagldokrozchid = :id order by p.lp, p.id")
                         .arg(t.PozDokRozch));
    // The left join keeps a position whose goods row is gone, with type 0 and whatever name the
    // position itself stores. A missing price before discount falls back to the unit price.
    p.bind(QStringLiteral(":id"), id);
    p.run();
    while (p.next()) {
        TePozFakturySprzedazy r;
        r.ID = qint32(p.integer(0));
        r.Lp = qint32(p.integer(1));
        r.PozTowID = qint32(p.integer(2));
        r.Nazwa = p.text(3);
        r.MiaraID = qint32(p.integer(4));
        r.TypPozTow = qint32(p.integer(5));
        r.Ilosc = p.currency(6);
        r.CenaJedn = p.integer(7);
        r.CenaPrzedRabatem = p.integer(8);
        r.Wartosc = p.integer(9);
        r.VATWartProc = qint32(p.integer(10));
        r.VATSymbol = qint32(p.integer(11));
        r.PozTransakcID = qint32(p.integer(12));
        r.State = db::StorageState::Loaded;
        m_pozycje.append(r);
    }
}

void TeFakturaSprzedazy::AddPoz(TePozFakturySprzedazy p)
{
    // The counter only goes down until the document is loaded or created anew, so a temporary ID
    // is not used twice even after a new position has been deleted.
    p.ID = --m_ostatniTymczasowy;
    p.State = db::StorageState::New;
    m_pozycje.append(std::move(p));
}

void TeFakturaSprzedazy::DeletePoz(int index)
{
    if (index < 0 || index >= m_pozycje.size())
        return;
    // Only a stored position has a row to delete later; a new one simply disappears. The positions
    // behind the removed one move down by one index.
    if (m_pozycje.at(index).ID > 0)
        m_usuniete.append(m_pozycje.at(index).ID);
    m_pozycje.removeAt(index);
}

void TeFakturaSprzedazy::ModifiedPoz(int index)
{
    if (index >= 0 && index < m_pozycje.size())
        zmien(m_pozycje[index]);
}

void TeFakturaSprzedazy::NumerujPozycje()
{
    // Indexes are sorted instead of the positions, so the list keeps its order and indexes held by
    // callers stay valid. With IDs 7, -1, 5, -2 the order is 5, 7, -1, -2, and the list receives
    // the numbers 2, 3, 1, 4.
    QList<int> kolejnosc;
    for (int i = 0; i < m_pozycje.size(); ++i)
        kolejnosc << i;
    // Stored ones by ID, then the new ones as they were added (-1, -2, ...).
    std::sort(kolejnosc.begin(), kolejnosc.end(), [this](int a, int b) {
        const qint32 x = m_pozycje.at(a).ID;
        const qint32 y = m_pozycje.at(b).ID;
        if ((x >= 1) != (y >= 1))
            return x >= 1;
        return x >= 1 ? x < y : x > y;
    });
    int lp = 0;
    for (int i : std::as_const(kolejnosc)) {
        TePozFakturySprzedazy &p = m_pozycje[i];
        // The counter advances on every pass, whether or not the number differs. Positions that
        // already have the right number keep their state and cause no needless update.
        if (p.Lp != ++lp) {
            p.Lp = lp;
            zmien(p);
        }
    }
}

sales::TdmeFakSprz &TeFakturaSprzedazy::FormyPl()
{
    // The returned reference holds until InitNew or LoadPoz replaces or drops the list.
    if (!m_formyPl)
        m_formyPl.emplace(m_db);
    return *m_formyPl;
}

qint32 TeFakturaSprzedazy::TerminPlatnosci() const
{
    return m_formyPl ? m_formyPl->GetTerminPl() : 0;
}

void TeFakturaSprzedazy::ZapiszFormyPl()
{
    if (!m_formyPl)
        return;
    const TSalesTables &t = SalesTables(m_wlasciciel);
    const qint32 kod = m_naglowek.integer(QStringLiteral("typdok")) == 12 ? t.NaglTrTableCode : t.NaglDokTableCode;
    // The amounts are taken from the header as it stands and are not computed here, so
    // PrzeliczSumyFaktury has to run before Insert when positions have changed. The header must
    // already have its stored ID.
    m_formyPl->ZapiszFormPl(ID(), kod, Currency::fromHundredths(m_naglowek.integer(QStringLiteral("razemwartosc"))),
                            Currency::fromHundredths(m_naglowek.integer(QStringLiteral("razemvat"))));
}

void TeFakturaSprzedazy::ZestawienieVAT()
{
    // Sums the values as the positions hold them; a price or quantity changed without a new value
    // does not show here.
    m_stawki = zestawienie(m_pozycje);
}

bool TeFakturaSprzedazy::ZapiszUwagi(QString *blad)
{
    m_bladUwag.clear();
    // Trimming serves only this test; lines that are written go on with their spaces.
    if (ID() <= 0 || (Info1.trimmed().isEmpty() && Info2.trimmed().isEmpty()))
        return true;
    try {
        sales::TdmNDRInfo ndr(m_db);
        ndr.ZapiszLinieInformacji(ID(), Info1, Info2);
    } catch (const db::DbException &e) {
        // Its own savepoint has put the row back; the document stays saved.
        m_bladUwag = e.error().message;
        if (m_bladUwag.isEmpty())
            m_bladUwag = QStringLiteral("Nie zapisano informacji dodatkowych dokumentu %1.").arg(ID());
        return fail(blad, m_bladUwag);
    }
    return true;
}

bool TeFakturaSprzedazy::Insert(QString *blad)
{
    if (!zapisz(true, blad))
        return false;
    // Runs after zapisz has finished its own transaction, so a failure here cannot undo the
    // document. The result is dropped on purpose; the caller learns of a failure from BladUwag.
    ZapiszUwagi();
    return true;
}

bool TeFakturaSprzedazy::Update(QString *blad)
{
    return zapisz(false, blad);
}

void TeFakturaSprzedazy::zapiszPozycje(qint32 naglID)
{
    const TSalesTables &t = SalesTables(m_wlasciciel);
    for (TePozFakturySprzedazy &p : m_pozycje) {
        if (nowa(p)) {
            // Names and placeholders come from the same list: columns lp and kwota give "(id,
            // lp,kwota) values (0, :lp,:kwota)". The final ID is the one the statement returns,
            // and it replaces the temporary one.
            const TKolumny k = kolumnyPozycji(p, naglID, true);
            QStringList par;
            for (const QString &c : k.nazwy)
                par << QLatin1Char(':') + c;
            SqlQuery q(m_db, QStringLiteral("insert into %1 (id, %2) values (0, %3) returning id")
                                 .arg(t.PozDokRozch, k.nazwy.join(QLatin1Char(',')), par.join(QLatin1Char(','))));
            for (int i = 0; i < k.nazwy.size(); ++i)
                q.bind(QLatin1Char(':') + k.nazwy.at(i), k.wartosci.at(i));
            q.run();
            if (!q.next())
                throw bladTabeli(t.PozDokRozch);
            p.ID = qint32(q.integer(0));
        } else if (p.State == db::StorageState::Modified) {
            // An update sets only the columns the position has fields for, so other columns of the
            // stored row keep their content.
            const TKolumny k = kolumnyPozycji(p, naglID, false);
            QStringList set;
            for (const QString &c : k.nazwy)
                set << c + QStringLiteral(" = :") + c;
            SqlQuery q(m_db, QStringLiteral("update %1 set %2 where id = :id")
                                 .arg(t.PozDokRozch, set.join(QLatin1Char(','))));
            for (int i = 0; i < k.nazwy.size(); ++i)
                q.bind(QLatin1Char(':') + k.nazwy.at(i), k.wartosci.at(i));
            q.bind(QStringLiteral(":id"), p.ID);
            q.run();
        } else {
            // A Loaded position is skipped, which is why a direct change of a field must be
            // announced with ModifiedPoz.
            continue;
        }
        // The copied row has been written and is no longer needed; as Loaded, the position is not
        // written again until it changes.
        p.Wiersz.clear();
        p.State = db::StorageState::Loaded;
    }
    if (!m_usuniete.isEmpty()) {
        // One statement removes all the remembered rows, and the header condition keeps it from
        // touching positions of another document.
        SqlQuery d(m_db, QStringLiteral("delete from %1 where nagldokrozchid = :nagl "
                                        "and id = any(cast(:ids as integer[]))")
                             .arg(t.PozDokRozch));
        d.bind(QStringLiteral(":nagl"), naglID).bindArray(QStringLiteral(":ids"), m_usuniete);
        d.run();
        m_usuniete.clear();
    }
}

bool TeFakturaSprzedazy::zapisz(bool nowy, QString *blad)
{
    // The transaction protects only the database, while saving also changes IDs, states, numbers
    // and the list of deleted rows in memory. These copies let the catch block put all of that
    // back, so the same save can be tried again.
    const sales::TDokRekord naglowek = m_naglowek;
    const QList<TePozFakturySprzedazy> pozycje = m_pozycje;
    const QList<qint32> usuniete = m_usuniete;
    const std::optional<sales::TdmeFakSprz> formyPl = m_formyPl;
    const TSalesTables &t = SalesTables(m_wlasciciel);
    try {
        db::Transaction tr = db::Transaction::begin(m_db);
        // Must come before the writes, so that positions with a changed number are marked and
        // saved. It must also come before the IDs are reset below, because the order of stored
        // positions rests on those IDs.
        NumerujPozycje();
        QStringList kol;
        // An insert leaves null columns to the table's defaults, while an update has to write
        // them, or a column cleared in memory would keep its old value.
        for (const QString &c : m_naglowek.columns())
            if (c != QLatin1String("id") && (!nowy || !m_naglowek.value(c).isNull()))
                kol << c;
        if (nowy) {
            QStringList par;
            for (const QString &c : std::as_const(kol))
                par << QLatin1Char(':') + c;
            // The leading comma belongs to the list, so a header with no filled columns still
            // gives the valid "(id) values (:id)".
            const QString lista = kol.isEmpty() ? QString() : QLatin1Char(',') + kol.join(QLatin1Char(','));
            const QString wartosci = par.isEmpty() ? QString() : QLatin1Char(',') + par.join(QLatin1Char(','));
            SqlQuery q(m_db, QStringLiteral("insert into %1 (id%2) values (:id%3) returning id")
                                 .arg(t.NaglDokRozch, lista, wartosci));
            q.bind(QStringLiteral(":id"), std::max(ID(), 0));
            for (const QString &c : std::as_const(kol))
                q.bind(QLatin1Char(':') + c, m_naglowek.value(c));
            q.run();
            if (!q.next())
                throw bladTabeli(t.NaglDokRozch);
            // The new ID has to be in the header before the positions and payment rows are
            // written, since both are stored under it.
            m_naglowek.setValue(QStringLiteral("id"), qint32(q.integer(0)));
            // A stored document's rows go with the new one as new rows.
            for (TePozFakturySprzedazy &p : m_pozycje)
                if (p.ID > 0) {
                    p.ID = 0;
                    p.State = db::StorageState::New;
                }
            // The remembered rows belong to the document that was read earlier; the new one has
            // nothing to delete.
            m_usuniete.clear();
        } else {
            QStringList set;
            for (const QString &c : std::as_const(kol))
                set << c + QStringLiteral(" = :") + c;
            SqlQuery q(m_db, QStringLiteral("update %1 set %2 where id = :id")
                                 .arg(t.NaglDokRozch, set.join(QLatin1Char(','))));
            for (const QString &c : std::as_const(kol))
                q.bind(QLatin1Char(':') + c, m_naglowek.value(c));
            q.bind(QStringLiteral(":id"), ID());
            q.run();
            // An update that finds no row is not an error for the database, so the count is the
            // only sign that the document is gone. The exception also keeps positions from being
            // written under a missing header.
            if (q.numRowsAffected() != 1) {
                db::DbError e;
                e.message = QStringLiteral("Nie znaleziono dokumentu %1.").arg(ID());
                throw db::DbException(e);
            }
        }
        zapiszPozycje(ID());
        if (nowy)
            ZapiszFormyPl();
        // The commit stands inside the try block, so a commit that fails restores the document in
        // memory as well.
        tr.commitOrThrow();
    } catch (const db::DbException &e) {
        m_naglowek = naglowek;
        m_pozycje = pozycje;
        m_usuniete = usuniete;
        m_formyPl = formyPl;
        return fail(blad, e.error().message);
    }
    return true;
}

void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura)
{
    qint64 rabat = 0;
    for (TePozFakturySprzedazy &p : faktura.Pozycje()) {
        // Prices are per litre but fuel is stored in hundredths of a litre, so the quantity is
        // converted for the discount. With 700 before and 650 after the discount, 40 litres stored
        // as 4000 give 50 times 40, or 2000 hundredths.
        const Currency ilosc = p.TypPozTow == sales::TypTowPaliwo ? Currency::fromRatio(p.Ilosc.raw(), 100)
                                                                   : p.Ilosc;
        rabat += Currency::fromInt(p.CenaPrzedRabatem - p.CenaJedn).multipliedBy(ilosc, 0).raw() / Currency::kScale;
        // Takes the quantity as stored, not the converted one, because the goods type is passed
        // along with it.
        const qint64 kwota = sales::WartoscPozycji(quint16(p.TypPozTow), p.Ilosc, Currency::fromInt(p.CenaJedn));
        // The comparison keeps a position with an unchanged value Loaded, so the next Update does
        // not write it.
        if (p.Wartosc != kwota) {
            p.Wartosc = kwota;
            zmien(p);
        }
    }
    // The buckets need the values just corrected, and the header totals are then summed from the
    // buckets, so the header VAT equals the sum of the VAT shown by symbol.
    faktura.m_stawki = zestawienie(faktura.Pozycje());
    qint64 brutto = 0;
    qint64 vat = 0;
    for (const TSumaStawkiVAT &s : std::as_const(faktura.m_stawki)) {
        brutto += s.Brutto;
        vat += s.VAT;
    }
    sales::TDokRekord &n = faktura.Naglowek();
    n.setValue(QStringLiteral("razemwartosc"), brutto);
    n.setValue(QStringLiteral("razemvat"), vat);
    n.setValue(QStringLiteral("razemrabat"), rabat);
}

bool DodajParagonDoFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji)
{
    const QSqlDatabase db = faktura.Session();
    const TSalesTables &t = SalesTables(faktura.Wlasciciel());
    faktura.FormyPl().AddFormPlParagon(nrTransakcji);
    for (const TLiniaParagonu &l : linieParagonu(db, t, nrTransakcji)) {
        std::optional<TePozFakturySprzedazy> p = pozycjaLinii(db, t, l.ID);
        if (!p)
            continue;
        // The search covers positions added earlier in this loop, so two equal lines of one
        // receipt end in one position. A position of 2 and a line of 3 give 5. Header totals and
        // VAT buckets are not touched here; PrzeliczSumyFaktury brings them up to date.
        const int i = znajdzPasujaca(faktura.Pozycje(), *p);
        if (i >= 0) {
            TePozFakturySprzedazy &x = faktura.Pozycje()[i];
            x.Ilosc += l.Ilosc;
            x.Wartosc = wartosc(db, x);
            faktura.ModifiedPoz(i);
        } else {
            faktura.AddPoz(std::move(*p));
        }
    }
    return true;
}

bool UsunParagonZFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji)
{
    const QSqlDatabase db = faktura.Session();
    const TSalesTables &t = SalesTables(faktura.Wlasciciel());
    faktura.FormyPl().UsunFormPlParagon(nrTransakcji);
    for (const TLiniaParagonu &l : linieParagonu(db, t, nrTransakcji)) {
        std::optional<TePozFakturySprzedazy> p = pozycjaLinii(db, t, l.ID);
        if (!p)
            continue;
        // The line is rebuilt from its sale-document line only to get the goods, unit and prices
        // for the match; the quantity taken off comes from the receipt line.
        const int i = znajdzPasujaca(faktura.Pozycje(), *p);
        if (i < 0)
            continue;
        TePozFakturySprzedazy &x = faktura.Pozycje()[i];
        x.Ilosc -= l.Ilosc;
        x.Wartosc = wartosc(db, x);
        faktura.ModifiedPoz(i);
        // Must stay the last step, since removal ends the life of x and shifts the indexes behind
        // it. Taking 3 from 5 leaves 2 and keeps the position; taking 2 from 2 removes it.
        if (x.Ilosc == Currency())
            faktura.DeletePoz(i);
    }
    return true;
}

void ZwolnijWZFaktury(TeFakturaSprzedazy &faktura, const Clock &clock)
{
    const qint32 id = faktura.ID();
    // Besides having nothing to free, an ID of 0 would match notes linked to no document, and the
    // loop below would keep finding the same one.
    if (id <= 0)
        return;
    const QSqlDatabase db = faktura.Session();
    const TSalesTables &t = SalesTables(faktura.Wlasciciel());
    const qint32 kontrahID = qint32(faktura.Naglowek().integer(QStringLiteral("kontrahid")));
    // Today is the starting point, and only an earlier note date replaces it.
    db::TData najwczesniejsza = db::DateTimeToData(clock.now());

    db::TOraTable naglowki(db, t.NaglDokRozch);
    db::TNaglDokRozchDAccess wz;
    if (!wz.Init(&naglowki))
        throw bladTabeli(t.NaglDokRozch);
    constexpr int kluczWZ = 24; // TypDok;DotyczyDokID;KontrahID;Data
    for (;;) {
        // Each pass searches again from an empty date, which sorts first for the given kind,
        // document and customer. Clearing DotyczyDokID moves the updated note out of that range,
        // so the next search reaches the next note; without that change the loop would not end.
        db::TRecNaglDokRozch r{};
        r.TypDok = 3;
        r.DotyczyDokID = id;
        r.KontrahID = kontrahID;
        // A greater-or-equal search may land past the wanted range, so the three leading key
        // fields are compared again before the record is changed.
        if (wz.FreeAccess(db::DBOp::GetGreaterOrEqual, &r, kluczWZ) != db::DBStatus::Ok || r.TypDok != 3
            || r.DotyczyDokID != id || r.KontrahID != kontrahID)
            break;
        r.DotyczyDokID = 0;
        // Clears only the bit with value 8 and keeps the rest: 13 becomes 5, and 5 stays 5.
        r.StanDokumentu &= ~8;
        // An empty date is passed over, so a note without a date does not set the customer's date.
        if (!r.Data.isEmpty() && r.Data.packed() < najwczesniejsza.packed())
            najwczesniejsza = r.Data;
        zapisano(wz.Update(&r), wz);
    }

    db::TOraTable kontrahenci(db, QStringLiteral("kontrahent"));
    db::TKontrahentDAccess k;
    if (!k.Init(&kontrahenci))
        throw bladTabeli(QStringLiteral("kontrahent"));
    db::TRecKontrahent kr{};
    kr.ID = kontrahID;
    // Without a customer record there is no date to store, and the notes already freed stay freed.
    if (k.GetEqual(&kr, 0) != db::DBStatus::Ok)
        return;
    if (faktura.Wlasciciel() == 0)
        kr.DataFaktAjent = najwczesniejsza;
    else
        kr.DataFaktCPN = najwczesniejsza;
    zapisano(k.Update(&kr), k);
}

void OdlaczParagonyOdFaktury(TeFakturaSprzedazy &faktura)
{
    const qint32 id = faktura.ID();
    // With an ID of 0 the search would match lines that have no link, and writing 0 back would
    // leave them matching without end.
    if (id <= 0)
        return;
    const TSalesTables &t = SalesTables(faktura.Wlasciciel());
    db::TOraTable linie(faktura.Session(), t.PozTrSprz);
    db::TPozTrSprzDAccess a;
    if (!a.Init(&linie))
        throw bladTabeli(t.PozTrSprz);
    constexpr int kluczDokWtorny = 13;
    // The same search is repeated because each update takes the found line out of the key value;
    // the loop ends when no line with this document's ID is left.
    for (;;) {
        db::TRecPozTrSprz r{};
        r.DokWtornyID = id;
        if (a.GetEqual(&r, kluczDokWtorny) != db::DBStatus::Ok || r.DokWtornyID != id)
            break;
        r.DokWtornyID = 0;
        zapisano(a.Update(&r), a);
    }
}

} // namespace vask::sales
