/*
 * Holds a sales invoice being built or edited: its header row, positions, totals per VAT rate,
 * payment forms and two information lines. An invoice is first started empty or loaded, which sets
 * the session the later steps use. Receipts can then be merged into its positions or taken out
 * again, after which the sums have to be recalculated separately, since merging does not touch the
 * header. Two steps write to the database: saving the information lines, and releasing the
 * documents tied to the invoice. Both need an invoice that already has a positive ID.
 */
#include "sales/efakturasprzedazy.h"

#include "db/records/odadokrozch.h"
#include "db/records/odakontrah.h"
#include "db/records/oracledaccess.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"

#include <algorithm>

namespace vask::sales {

using db::SqlQuery;

namespace {

// Always returns false, so a caller can set the message and leave in one statement; a null 'blad'
// just drops the message.
bool fail(QString *blad, const QString &message)
{
    if (blad)
        *blad = message;
    return false;
}

qint64 wartosc(const QSqlDatabase &db, const TPozFaktury &p)
{
    return sales::WartoscPozycjiTowaru(db, p.PozTowID, p.Ilosc, Currency::fromInt(p.CenaJedn));
}

// The sale-document line of a receipt line, as a new position.
std::optional<TPozFaktury> pozycjaLinii(const QSqlDatabase &db, qint32 liniaID)
{
    // Several sale-document lines may point at one receipt line; the one with the lowest ID is
    // taken. Without one the result is empty and callers skip the receipt line.
    SqlQuery q(db, QStringLiteral("select * from pozdokrozch where poztransakcid = :id order by id limit 1"));
    q.bind(QStringLiteral(":id"), liniaID);
    q.run();
    if (!q.next())
        return std::nullopt;
    TPozFaktury p;
    p.Wiersz = sales::TDokRekord::wiersz(q);
    sales::TDokRekord &w = p.Wiersz;
    // The copied row still names the line it came from. Clearing its ID, receipt link and number
    // makes it a new row with the other columns kept.
    w.setValue(QStringLiteral("id"), 0);
    w.setValue(QStringLiteral("poztransakcid"), 0);
    w.setValue(QStringLiteral("lp"), 0);
    p.PozTowID = qint32(w.integer(QStringLiteral("poztowid")));
    p.Nazwa = w.text(QStringLiteral("poztownazwa"));
    p.MiaraID = qint32(w.integer(QStringLiteral("jedsprzedid")));
    p.Ilosc = w.currency(QStringLiteral("ilosc"));
    p.CenaJedn = w.integer(QStringLiteral("cenajed"));
    // A null earlier price means no discount, so the unit price stands in and the difference
    // between the two is zero.
    p.CenaPrzedRabatem = w.value(QStringLiteral("cenajednprzedrabatem")).isNull()
                             ? p.CenaJedn : w.integer(QStringLiteral("cenajednprzedrabatem"));
    p.Wartosc = w.integer(QStringLiteral("kwota"));
    p.VATWartProc = qint32(w.integer(QStringLiteral("vatwartproc")));
    p.VATSymbol = qint32(w.integer(QStringLiteral("vatsymbol")));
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

// Goods, both prices and the unit must all agree. The same goods sold at another price or discount
// stay a separate position, because one position has room for only one price.
int znajdzPasujaca(const QList<TPozFaktury> &pozycje, const TPozFaktury &p)
{
    for (int i = 0; i < pozycje.size(); ++i) {
        const TPozFaktury &x = pozycje.at(i);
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

QList<TLiniaParagonu> linieParagonu(const QSqlDatabase &db, qint32 nrTransakcji)
{
    SqlQuery q(db, QStringLiteral("select id, coalesce(ilosc, 0) from poztrsprz where numer = :nr order by id"));
    q.bind(QStringLiteral(":nr"), nrTransakcji);
    q.run();
    QList<TLiniaParagonu> linie;
    while (q.next())
        linie.append({qint32(q.integer(0)), q.currency(1)});
    return linie;
}

// Turns a failed write into an exception. The table access's own error is preferred; the status
// number is reported only when that error has no text.
void zapisano(qint16 status, const db::TOracleDAccess &a)
{
    if (status == db::DBStatus::Ok)
        return;
    db::DbError e = a.LastWriteError();
    if (e.message.isEmpty())
        e.message = QStringLiteral("Nie zapisano rekordu (%1).").arg(status);
    throw db::DbException(e);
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
    // The condition matches no row, so the query brings just the column names, from which an
    // all-null header is made.
    SqlQuery q(session, QStringLiteral("select * from nagldokrozch where false"));
    if (!q.exec())
        return fail(blad, q.error().message);
    // The object is changed only from here on, so a failed query leaves the previous invoice in
    // place.
    m_db = session;
    m_naglowek = sales::TDokRekord::kolumny(q.record());
    m_naglowek.append();
    m_naglowek.setValue(QStringLiteral("id"), 0);
    m_pozycje.clear();
    m_usuniete.clear();
    m_stawki.clear();
    m_formyPl.reset();
    m_ostatniTymczasowy = 0;
    Info1.clear();
    Info2.clear();
    return true;
}

bool TeFakturaSprzedazy::Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad)
{
    SqlQuery h(session, QStringLiteral("select * from nagldokrozch where id = :id"));
    h.bind(QStringLiteral(":id"), id);
    if (!h.exec())
        return fail(blad, h.error().message);
    if (!h.next())
        return fail(blad, QStringLiteral("Nie znaleziono dokumentu %1.").arg(id));
    m_db = session;
    m_naglowek = sales::TDokRekord::wiersz(h);
    m_pozycje.clear();
    m_usuniete.clear();
    m_stawki.clear();
    m_ostatniTymczasowy = 0;
    // The outer join keeps positions whose goods row no longer exists. A null earlier price falls
    // back to the unit price, as for receipt lines.
    SqlQuery p(session, QStringLiteral(
        "select p.id, p.lp, p.poztowid, coalesce(p.poztownazwa, t.nazwa), p.jedsprzedid, coalesce(t.typpoztow, 0), "
        "coalesce(p.ilosc, 0), coalesce(p.cenajed, 0), coalesce(p.cenajednprzedrabatem, p.cenajed, 0), "
        "coalesce(p.kwota, 0), coalesce(p.vatwartproc, 0), coalesce(p.vatsymbol, 0), coalesce(p.poztransakcid, 0) "
        "from pozdokrozch p left join poztow t on t.id = p.poztowid where p.nagldokrozchid = :id order by p.lp, p.id"));
    p.bind(QStringLiteral(":id"), id);
    if (!p.exec())
        return fail(blad, p.error().message);
    while (p.next()) {
        TPozFaktury r;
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
        m_pozycje.append(r);
    }
    Info1.clear();
    Info2.clear();
    try {
        // The information row carries the header's own ID.
        sales::TdmNDRInfo ndr(session);
        ndr.SetID(id);
        if (ndr.Read()) {
            Info1 = ndr.Uwagi1;
            Info2 = ndr.Uwagi2;
        }
        // Forms held for a previously opened invoice are replaced by a new object before this
        // one's are read.
        m_formyPl.emplace(session);
        m_formyPl->OpenformPlat_dokRozch(id);
    } catch (const db::DbException &e) {
        // Errors thrown while reading the information lines or payment forms come out as a plain
        // false with a message, like the query errors above.
        return fail(blad, e.error().message);
    }
    return true;
}

void TeFakturaSprzedazy::AddPoz(TPozFaktury p)
{
    // Unsaved positions get -1, -2 and so on. They stay distinct from each other and from stored
    // positions, whose IDs are positive.
    p.ID = --m_ostatniTymczasowy;
    m_pozycje.append(std::move(p));
}

void TeFakturaSprzedazy::DeletePoz(int index)
{
    if (index < 0 || index >= m_pozycje.size())
        return;
    // Only a stored position has a row to delete later, so its ID is remembered; a temporary one
    // just disappears.
    if (m_pozycje.at(index).ID > 0)
        m_usuniete.append(m_pozycje.at(index).ID);
    m_pozycje.removeAt(index);
}

sales::TdmeFakSprz &TeFakturaSprzedazy::FormyPl()
{
    // The forms are created on first use with the invoice's session, so the invoice must have been
    // started or loaded before this call.
    if (!m_formyPl)
        m_formyPl.emplace(m_db);
    return *m_formyPl;
}

qint32 TeFakturaSprzedazy::TerminPlatnosci() const
{
    return m_formyPl ? m_formyPl->GetTerminPl() : 0;
}

void TeFakturaSprzedazy::ZapiszUwagi()
{
    // An unsaved invoice has no ID to attach the lines to. When both lines are blank nothing is
    // written, so lines stored earlier are not cleared here.
    if (ID() <= 0 || (Info1.trimmed().isEmpty() && Info2.trimmed().isEmpty()))
        return;
    try {
        sales::TdmNDRInfo ndr(m_db);
        ndr.ZapiszLinieInformacji(ID(), Info1, Info2);
    } catch (const db::DbException &) {
        // Its own savepoint has put the row back; the document is saved without the lines.
    }
}

void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura)
{
    qint64 rabat = 0;
    QList<TSumaStawkiVAT> stawki;
    for (TPozFaktury &p : faktura.Pozycje()) {
        // Fuel quantity is converted for the discount only. The value calculation below is given
        // the goods type as well, and so takes the quantity unconverted.
        const Currency ilosc = p.TypPozTow == sales::TypTowPaliwo ? Currency::fromRatio(p.Ilosc.raw(), 100)
                                                                   : p.Ilosc;
        // Discount is the price difference times quantity, rounded to a whole unit: 1000 before,
        // 900 after and 3 pieces give 300. Dividing the raw amount by the scale turns it back into
        // a plain integer.
        rabat += Currency::fromInt(p.CenaPrzedRabatem - p.CenaJedn).multipliedBy(ilosc, 0).raw() / Currency::kScale;
        p.Wartosc = sales::WartoscPozycji(quint16(p.TypPozTow), p.Ilosc, Currency::fromInt(p.CenaJedn));
        auto it = std::find_if(stawki.begin(), stawki.end(),
                               [&p](const TSumaStawkiVAT &s) { return s.VatSymbol == p.VATSymbol; });
        if (it == stawki.end()) {
            stawki.append({p.VATSymbol, p.VATWartProc, 0, 0});
            it = stawki.end() - 1;
        }
        it->Brutto += p.Wartosc;
    }
    // Sorting makes the order of the rates independent of the order of the positions.
    std::sort(stawki.begin(), stawki.end(),
              [](const TSumaStawkiVAT &a, const TSumaStawkiVAT &b) { return a.VatSymbol < b.VatSymbol; });
    qint64 brutto = 0;
    qint64 vat = 0;
    for (TSumaStawkiVAT &s : stawki) {
        // VAT is worked out once on the gross of the whole rate, so rounding happens per rate and
        // not per position. This must wait until every position has been added in.
        s.VAT = sales::VatZBrutto(s.Brutto, quint16(s.VatWartProc));
        brutto += s.Brutto;
        vat += s.VAT;
    }
    faktura.m_stawki = std::move(stawki);
    sales::TDokRekord &n = faktura.Naglowek();
    // A header lacking one of these columns makes setValue throw std::out_of_range.
    n.setValue(QStringLiteral("razemwartosc"), brutto);
    n.setValue(QStringLiteral("razemvat"), vat);
    n.setValue(QStringLiteral("razemrabat"), rabat);
}

bool DodajParagonDoFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji)
{
    const QSqlDatabase db = faktura.Session();
    // The receipt's payment forms join the invoice along with its goods. They are added once,
    // before the lines, and even if no line finds its sale document.
    faktura.FormyPl().AddFormPlParagon(nrTransakcji);
    for (const TLiniaParagonu &l : linieParagonu(db, nrTransakcji)) {
        std::optional<TPozFaktury> p = pozycjaLinii(db, l.ID);
        if (!p)
            continue;
        const int i = znajdzPasujaca(faktura.Pozycje(), *p);
        if (i >= 0) {
            TPozFaktury &x = faktura.Pozycje()[i];
            // With 2 pieces on the invoice and 3 of the same on the receipt, the position becomes
            // 5 and its value is computed anew from the total, not added up from two rounded
            // values.
            x.Ilosc += l.Ilosc;
            x.Wartosc = wartosc(db, x);
        } else {
            faktura.AddPoz(std::move(*p));
        }
    }
    return true;
}

// Mirrors the adding of a receipt: the same lookup and the same matching find the position, so one
// whose price or unit was changed in between is no longer recognised and is left alone.
bool UsunParagonZFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji)
{
    const QSqlDatabase db = faktura.Session();
    faktura.FormyPl().UsunFormPlParagon(nrTransakcji);
    for (const TLiniaParagonu &l : linieParagonu(db, nrTransakcji)) {
        std::optional<TPozFaktury> p = pozycjaLinii(db, l.ID);
        if (!p)
            continue;
        const int i = znajdzPasujaca(faktura.Pozycje(), *p);
        if (i < 0)
            continue;
        TPozFaktury &x = faktura.Pozycje()[i];
        x.Ilosc -= l.Ilosc;
        x.Wartosc = wartosc(db, x);
        // Deleting ends the life of the reference 'x', so it comes last. Through DeletePoz a
        // stored position is also noted for removal from the database.
        if (x.Ilosc == Currency())
            faktura.DeletePoz(i);
    }
    return true;
}

void ZwolnijWZFaktury(TeFakturaSprzedazy &faktura, const Clock &clock)
{
    const qint32 id = faktura.ID();
    if (id <= 0)
        return;
    const QSqlDatabase db = faktura.Session();
    const qint32 kontrahID = qint32(faktura.Naglowek().integer(QStringLiteral("kontrahid")));
    // Starting from the present time, the date can only move back as documents are released.
    db::TData najwczesniejsza = db::DateTimeToData(clock.now());

    db::TOraTable naglowki(db, QStringLiteral("nagldokrozch"));
    db::TNaglDokRozchDAccess wz;
    if (!wz.Init(&naglowki))
        throw bladTabeli(QStringLiteral("nagldokrozch"));
    constexpr int kluczWZ = 24; // TypDok;DotyczyDokID;KontrahID;Data
    // Each pass searches again from the same key. The update sets DotyczyDokID to 0, which takes
    // the document out of the searched range, so the next pass finds the following one. Without
    // that change the loop would keep meeting the same record.
    for (;;) {
        db::TRecNaglDokRozch r{};
        r.TypDok = 3;
        r.DotyczyDokID = id;
        r.KontrahID = kontrahID;
        // The search may land on a record beyond the wanted range, so the type, invoice and
        // customer are compared again; the first mismatch or failed read ends the loop.
        if (wz.FreeAccess(db::DBOp::GetGreaterOrEqual, &r, kluczWZ) != db::DBStatus::Ok || r.TypDok != 3
            || r.DotyczyDokID != id || r.KontrahID != kontrahID)
            break;
        r.DotyczyDokID = 0;
        // Clears the bit of value 8 and keeps the others: 13 becomes 5.
        r.StanDokumentu &= ~8;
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
    // When the customer cannot be read there is no date to set, and the documents released above
    // stay released.
    if (k.GetEqual(&kr, 0) != db::DBStatus::Ok)
        return;
    // This is the earliest date among the released documents, or the present time when there were
    // none or none was earlier.
    kr.DataFaktAjent = najwczesniejsza;
    zapisano(k.Update(&kr), k);
}

} // namespace vask::sales
