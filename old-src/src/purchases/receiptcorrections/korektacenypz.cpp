/*
 * Carries out price corrections and cancellations of goods receipts. A correction loads the
 * receipt, reserves a document number, lets the widget edit a copy in memory, and then either
 * gives the number back or saves everything in one transaction. The save keeps the old prices in
 * the correction's own tables and overwrites the receipt's lines with the new ones. A cancellation
 * takes the receipt's batches out of stock, under per-product locks visible to other stations and
 * a second check made inside its transaction. A corrected receipt can no longer be cancelled, nor
 * a cancelled one corrected.
 */
#include "purchases/receiptcorrections/korektacenypz.h"

#include "purchases/receiptcorrections/korektapz.h"
#include "purchases/receiptcorrections/korektapztabele.h"
#include "purchases/receiptcorrections/kwskor.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/dataczas.h"
#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <stdexcept>

namespace vask::purchases {

namespace {

const QString kNagl = QStringLiteral("nagldokprzych");
const QString kPoz = QStringLiteral("pozdokprzych");
constexpr qint32 kStanZafakturowany = 256;
constexpr qint32 kStanAnulowany = 8;

// The semafory.tableid under which product locks are kept; rekordid then holds the product's id.
constexpr qint32 kTabelaPozTow = 2;
const QString kNieAnulowac = QStringLiteral(
    "Wybranego dokumentu PZ nie można anulować, ponieważ rozpoczęto już sprzedaż artykułów przyjętych na ten "
    "dokument lub został wykonany raport dobowy!");

// Adds a bit to the state and keeps those already set; a null state counts as 0.
QString bitOr() { return QStringLiteral("vxl_bit_or(coalesce(standokumentu, 0), :bit)"); }

} // namespace

TKorektaCenyPZ::TKorektaCenyPZ(const QSqlDatabase &session, IKorektaCenyPZWidok &widok,
                               TKorektaCenyPZSrodowisko srodowisko)
    : m_db(session), m_widok(widok), m_srodowisko(std::move(srodowisko))
{
}

TKorektaCenyPZ::~TKorektaCenyPZ()
{
    // A correction still open here would otherwise leave its reserved number hanging.
    if (Otwarta())
        AnulujKorekte();
}

TRegAccess *TKorektaCenyPZ::Globalne() const
{
    return m_srodowisko.Globalne ? m_srodowisko.Globalne : GlobalRegAccess();
}

QDateTime TKorektaCenyPZ::teraz() const
{
    return Zegar().now();
}

bool TKorektaCenyPZ::wczytaj(qint32 id, db::TRecNaglDokPrzych &naglowek, QList<db::TRecPozDokPrzych> &pozycje) const
{
    const auto &dn = db::TNaglDokPrzychDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from %2 where id = :id").arg(dn.selectList(), kNagl));
    q.bind(QStringLiteral(":id"), id).run();
    // False means there is no such header, and the caller's line list is then left as it was.
    if (!q.next())
        return false;
    dn.readRow(q, naglowek);
    const auto &dp = db::TPozDokPrzychDAccess::Desc();
    db::SqlQuery p(m_db, QStringLiteral("select %1 from %2 where nagldokprzychid = :id order by lp, id")
                             .arg(dp.selectList(), kPoz));
    p.bind(QStringLiteral(":id"), id).run();
    pozycje.clear();
    while (p.next()) {
        db::TRecPozDokPrzych r;
        dp.readRow(p, r);
        pozycje << r;
    }
    return true;
}

void TKorektaCenyPZ::Korekta(qint32 dokPrzychID)
{
    // One controller holds one correction at a time; a second call must not overwrite the
    // reservation of the first.
    if (Otwarta())
        return;
    db::TRecNaglDokPrzych n;
    QList<db::TRecPozDokPrzych> pozycje;
    if (!wczytaj(dokPrzychID, n, pozycje))
        return;
    TRegAccess *reg = Globalne();
    if (reg && reg->ReadBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false)) {
        const QDateTime wyslane =
            reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), QDateTime());
        // Compared with the receipt's own date and time, so this must run before they are replaced
        // below. A receipt stamped exactly at the export moment still passes.
        if (wyslane.isValid() && wyslane > db::DataCzasToDateTime(n.Data, n.Czas)) {
            m_widok.Informacja(QStringLiteral("Dokument, który chcesz skorygować został już wyeksportowany. "
                                              "Korekta niemożliwa"));
            return;
        }
    }
    if (n.StanDokumentu & kStanZafakturowany) {
        m_widok.Informacja(QStringLiteral("Ten dokument został już zafakturowany. Wykonanie korekty jest niemożliwe."));
        return;
    }
    if (n.StanDokumentu & kStanAnulowany) {
        m_widok.Informacja(QStringLiteral("Wybrany dokument jest anulowany. Korekta jest niemożliwa."));
        return;
    }
    // The link to the receipt has to be taken before the id is cleared; Zapisz finds the receipt
    // through it.
    n.DotyczyDokID = n.ID;
    n.ID = 0;
    n.TypDok = kTypDokKorektyPZ;
    // The correction's header carries today at midnight, not the current time.
    const QDateTime dzis(teraz().date(), QTime(0, 0));
    n.Data = db::DateTimeToData(dzis);
    n.Czas = db::DateTimeToCzas(dzis);
    // Receipts marked PW get their own number series when the setting asks for it; without
    // settings the common series is used.
    const bool pw = reg
                    && reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("PZDostWewnOddzielnaNumeracja"), false)
                    && QString(n.TransDesc).toUpper() == QLatin1String("PW");
    m_gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    QString nr;
    m_gen->GetDokNr(kTypDokKorektyPZ, pw ? 1 : 0, nr, m_rezerwacja, teraz());
    // This number is for the editor to show. The one stored comes from ReleaseOK during the save.
    n.NrDok = nr.left(20);
    m_edytowany = n;
    m_pozycje = pozycje;
    // The widget returns true to save and false to abandon; until then the edits live in m_pozycje
    // and no receipt row is touched.
    if (!m_widok.EdytujKorekte(*this)) {
        AnulujKorekte();
        return;
    }
    Zapisz();
}

void TKorektaCenyPZ::Pokaz(qint32 dokPrzychID)
{
    db::TRecNaglDokPrzych n;
    QList<db::TRecPozDokPrzych> pozycje;
    if (wczytaj(dokPrzychID, n, pozycje))
        m_widok.PokazDokument(n, pozycje);
}

bool TKorektaCenyPZ::EdytujPozycje(int index)
{
    if (!Otwarta() || index < 0 || index >= m_pozycje.size())
        return false;
    // Changes to the line wait in m_pozycje; Zapisz later finds them by comparing with the stored
    // lines.
    return m_widok.EdytujPozycje(m_pozycje[index]);
}

void TKorektaCenyPZ::AnulujKorekte()
{
    // Also serves as the clean-up after a successful save, where the reservation is already 0 and
    // so is not cancelled. The number must be released before the generator is dropped.
    if (m_gen && m_rezerwacja != 0)
        m_gen->ReleaseCancel(m_rezerwacja);
    m_rezerwacja = 0;
    m_gen.reset();
    m_edytowany.reset();
    m_pozycje.clear();
}

void TKorektaCenyPZ::Zapisz()
{
    if (!Otwarta())
        return;
    const qint32 pzID = m_edytowany->DotyczyDokID;
    qint32 korektaID = 0;
    {
        // The block ends the transaction, and hides the wait notice, before anything is printed.
        auto tx = db::Transaction::begin(m_db);
        db::TRecNaglDokPrzych zapisany;
        QList<db::TRecPozDokPrzych> zapisane;
        // The lines are read again here, so the "before" values and the comparison come from what
        // is stored now, not from what was loaded when the editor opened.
        if (!wczytaj(pzID, zapisany, zapisane))
            throw std::runtime_error(QStringLiteral("Brak dokumentu przychodu %1.").arg(pzID).toStdString());
        // Hidden again however the save ends.
        struct Czekaj
        {
            // Holds a reference, so the callback must outlive the save; an empty one is skipped.
            const std::function<void(bool)> &f;
            explicit Czekaj(const std::function<void(bool)> &f) : f(f)
            {
                if (f)
                    f(true);
            }
            ~Czekaj()
            {
                if (f)
                    f(false);
            }
        } czekaj(m_srodowisko.ProszeCzekac);
        QString nr;
        // Turns the reservation into the final number; any result but 1 leaves before the commit.
        if (m_gen->ReleaseOK(nr, m_rezerwacja) != 1)
            throw std::runtime_error("Nie można pobrać numeru korekty dokumentu przychodu.");

        TRecNaglKorPrzych h;
        h.NaglDokPrzychID = pzID;
        h.Numer = nr;
        h.UzytkownikID = m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID;
        h.Data = teraz();
        h.DataWystDokZak = DataWystDokZak;
        h.DataWplywuDokZak = DataWplywuDokZak;
        h.TerminPl = TerminPl;
        h.FormaPlID = FormaPlID;
        h.NrDokZak = NrDokZak;
        {
            const auto &d = NaglKorPrzychDesc();
            db::SqlQuery q(m_db, d.insertStatement(QStringLiteral("naglkorprzych")));
            d.bindRow(q, h);
            q.run();
            // The insert gives back the stored row, from which the generated id is read; the
            // correction's lines need it.
            if (!q.next())
                throw std::runtime_error("Nie zapisano nagłówka korekty.");
            d.readRow(q, h);
        }
        korektaID = h.NaglKorPrzychID;

        for (const db::TRecPozDokPrzych &l : std::as_const(m_pozycje)) {
            const db::TRecPozDokPrzych *s = nullptr;
            // Matched by id, since the order of the two lists need not agree.
            for (const db::TRecPozDokPrzych &z : std::as_const(zapisane))
                if (z.ID == l.ID)
                    s = &z;
            // A line no longer stored, or with the same price and value, gets no correction row
            // and no update.
            if (!s || (s->CenaJed == l.CenaJed && s->ZakupNetto == l.ZakupNetto))
                continue;
            TRecPozKorPrzych p;
            p.NaglKorPrzychID = korektaID;
            p.PozDokPrzychID = l.ID;
            // The correction line keeps the old price, in złoty (a stored 523 becomes 5.23), with
            // the old value and quantity. The receipt line is about to be overwritten, so the old
            // figures must be taken from the stored copy.
            p.CenaZakupu = Currency::fromRatio(s->CenaJed.raw(), 100);
            p.ZakupNetto = s->ZakupNetto;
            p.IloscPrzedK = s->IloscPoK;
            const auto &d = PozKorPrzychDesc();
            db::SqlQuery q(m_db, d.insertOnlyStatement(QStringLiteral("pozkorprzych")));
            d.bindRow(q, p);
            q.run();

            db::SqlQuery u(m_db, QStringLiteral("update pozdokprzych set cenajed = :c, zakupnetto = :z where id = :id"));
            u.bind(QStringLiteral(":c"), l.CenaJed).bind(QStringLiteral(":z"), l.ZakupNetto)
                .bind(QStringLiteral(":id"), l.ID).run();

            // The internal receipts made from this line take its new price per sales unit.
            const Currency cena = l.IloscPoKSprz.raw() == 0 ? Currency() : l.ZakupNetto.dividedBy(l.IloscPoKSprz);
            // Lines of type 19 documents that point at this line are revalued by their own
            // quantity. For example, 500.00 for 100 sale units gives 5.00 each, so an internal
            // line of 20 units gets the value 100.00 and the price 500 in grosze. A source line
            // with no sale quantity gives the price 0, which avoids dividing by zero.
            db::SqlQuery w(m_db, QStringLiteral(
                                     "update pozdokprzych set zakupnetto = round(coalesce(iloscpoksprz, 0) * :p, 4),"
                                     " cenajed = :c where dodid = :id and nagldokprzychid in"
                                     " (select id from nagldokprzych where typdok = 19)"));
            w.bind(QStringLiteral(":p"), cena).bind(QStringLiteral(":c"), cena.multipliedBy(Currency::fromHundredths(10000)))
                .bind(QStringLiteral(":id"), l.ID).run();
        }

        // Set even when no line differed; Anuluj refuses a receipt that carries this bit.
        db::SqlQuery st(m_db, QStringLiteral("update nagldokprzych set standokumentu = %1 where id = :id").arg(bitOr()));
        st.bind(QStringLiteral(":bit"), kStanPZKorygowany).bind(QStringLiteral(":id"), pzID).run();

        TRegAccess *reg = Globalne();
        // Runs before the commit, so an exception here keeps the whole correction from being
        // stored.
        if (reg && reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KWSKor"), false))
            TKWSKor(m_db).ZapiszKWSPZKor(korektaID);
        tx.commitOrThrow();
    }
    // The number is used up now; zeroing the reservation keeps AnulujKorekte from cancelling it.
    m_rezerwacja = 0;
    m_ostatnia = korektaID;
    TRegAccess *reg = Globalne();
    // Printing waits for the commit, so a failed printout only shows a message and cannot undo the
    // correction. It is on unless the setting turns it off.
    if (!reg || reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujPZ"), true))
        drukuj(korektaID);
    AnulujKorekte();
}

void TKorektaCenyPZ::drukuj(qint32 korektaID)
{
    const int kod = m_srodowisko.Drukuj ? m_srodowisko.Drukuj(korektaID) : DrukujSzablonKorektyPZ(korektaID);
    if (kod != 0)
        m_widok.Informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod));
}

qint32 TKorektaCenyPZ::stanowisko() const
{
    // 0 is a valid station number; a negative one means the program's own.
    return m_srodowisko.Stanowisko >= 0 ? m_srodowisko.Stanowisko : WorkstationNumber();
}

bool TKorektaCenyPZ::moznaAnulowac(const db::TRecNaglDokPrzych &n, bool naWylacznosc) const
{
    // A stock report dated at or after the receipt's moment already counts these goods, so the
    // receipt must stay.
    db::SqlQuery r(m_db, QStringLiteral("select 1 from nagstanmag where data >= :d limit 1"));
    r.bind(QStringLiteral(":d"), db::DataCzasToDateTime(n.Data, n.Czas)).run();
    if (r.next())
        return false;
    // Under the cancel's transaction the batches stay as checked until it ends.
    db::SqlQuery b(m_db, QStringLiteral("select m.id, m.ilosc, m.iloscpoczatkowa from pozmag m"
                                        " join pozdokprzych l on l.id = m.pozdokprzychid"
                                        " where l.nagldokprzychid = :id order by m.id%1")
                             .arg(naWylacznosc ? QStringLiteral(" for update of m") : QString()));
    b.bind(QStringLiteral(":id"), n.ID).run();
    // A batch that differs from its initial quantity has been drawn on: 30 received and 28 left
    // refuses the cancellation. A receipt without batches passes.
    while (b.next())
        if (b.currency(QStringLiteral("ilosc")) != b.currency(QStringLiteral("iloscpoczatkowa")))
            return false;
    return true;
}

bool TKorektaCenyPZ::zablokuj(const QList<qint32> &towary)
{
    // Tries until every product is locked, so it returns only with all of them held. An empty list
    // succeeds at once.
    for (;;) {
        bool inna = false;
        for (qint32 t : towary) {
            // Each lock is committed on its own, so other stations see it straight away instead of
            // after the whole cancellation.
            auto tx = db::Transaction::begin(m_db);
            db::SqlQuery c(m_db, QStringLiteral("select 1 from semafory where tableid = :t and rekordid = :r"
                                                " and userid <> :u limit 1"));
            c.bind(QStringLiteral(":t"), kTabelaPozTow).bind(QStringLiteral(":r"), t)
                .bind(QStringLiteral(":u"), stanowisko()).run();
            if (c.next()) {
                // Nothing has been written in this transaction yet, so leaving it uncommitted
                // loses nothing.
                inna = true;
                break;
            }
            db::SqlQuery ins(m_db, QStringLiteral("insert into semafory (id, semafornr, tableid, rekordid, userid)"
                                                  " values (0, 0, :t, :r, :u)"));
            ins.bind(QStringLiteral(":t"), kTabelaPozTow).bind(QStringLiteral(":r"), t)
                .bind(QStringLiteral(":u"), stanowisko()).run();
            tx.commitOrThrow();
        }
        if (!inna)
            return true;
        // The locks already taken are given back before the user is asked to wait. Otherwise two
        // stations, each holding a product the other needs, would block each other for good.
        odblokuj(towary);
        m_widok.Informacja(QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                          "użytkownika. Proszę chwilę poczekać i potwierdzić."));
    }
}

void TKorektaCenyPZ::odblokuj(const QList<qint32> &towary)
{
    // Limited to this station's number, so another station's lock on the same product survives.
    db::SqlQuery d(m_db, QStringLiteral("delete from semafory where tableid = :t and userid = :u"
                                        " and rekordid = any(cast(:r as integer[]))"));
    d.bind(QStringLiteral(":t"), kTabelaPozTow).bind(QStringLiteral(":u"), stanowisko())
        .bindArray(QStringLiteral(":r"), towary).run();
}

bool TKorektaCenyPZ::Anuluj(qint32 dokPrzychID)
{
    if (!m_widok.Pytanie(QStringLiteral("Czy na pewno chcesz anulować wybrany dokument PZ? ")))
        return false;
    db::TRecNaglDokPrzych n;
    QList<db::TRecPozDokPrzych> pozycje;
    if (!wczytaj(dokPrzychID, n, pozycje))
        return false;
    if (n.StanDokumentu & (kStanPZKorygowany | kStanAnulowany)) {
        m_widok.Informacja(QStringLiteral("Nie można anulować korygowanego lub anulowanego dokumentu przychodu!"));
        return false;
    }
    // A first check without row locks, to refuse early before product locks are taken; it is
    // repeated inside the transaction.
    if (!moznaAnulowac(n, false)) {
        m_widok.Informacja(kNieAnulowac);
        return false;
    }
    QList<qint32> towary;
    // A product on several lines is locked once.
    for (const db::TRecPozDokPrzych &l : std::as_const(pozycje))
        if (!towary.contains(l.PozTowID))
            towary << l.PozTowID;
    zablokuj(towary);
    // The locks go whatever becomes of the reversal.
    struct Zwolnij
    {
        // Declared before the transaction, so it is destroyed after it: the locks go only when the
        // stock changes are committed or dropped.
        TKorektaCenyPZ &k;
        const QList<qint32> &t;
        ~Zwolnij()
        {
            // An exception leaving a destructor would end the program, so a failed release is
            // logged instead.
            try {
                k.odblokuj(t);
            } catch (const std::exception &e) {
                WriteLogFile(QStringLiteral("KorektaPZ.log"), QStringLiteral("Zwolnienie blokad: ") + QString::fromStdString(e.what()));
            }
        }
    } zwolnij{*this, towary};

    auto tx = db::Transaction::begin(m_db);
    // Checked again under the locks: a sale or a daily report may have come meanwhile.
    if (!moznaAnulowac(n, true)) {
        tx.rollback();
        m_widok.Informacja(kNieAnulowac);
        return false;
    }
    // Stays 0 when there is no store of type 4; the shop's stock is then left alone below.
    qint32 sklep = 0;
    {
        db::SqlQuery m(m_db, QStringLiteral("select id from magazyny where typ = 4 order by id limit 1"));
        m.run();
        if (m.next())
            sklep = qint32(m.integer(QStringLiteral("id")));
    }
    db::SqlQuery b(m_db, QStringLiteral("select m.id, m.ilosc, coalesce(m.magazynid, 0) as magazynid, l.poztowid,"
                                        " coalesce(t.typpoztow, 0) as typpoztow from pozmag m"
                                        " join pozdokprzych l on l.id = m.pozdokprzychid"
                                        " left join poztow t on t.id = l.poztowid"
                                        " where l.nagldokprzychid = :id order by l.id, m.id desc"));
    b.bind(QStringLiteral(":id"), n.ID).run();
    while (b.next()) {
        // Equal to the initial quantity, as the check above has just confirmed under row locks, so
        // the whole delivery is taken back.
        const Currency q = b.currency(QStringLiteral("ilosc"));
        const qint32 mag = qint32(b.integer(QStringLiteral("magazynid")));
        // A batch of 30 in the shop's store lowers both figures by 30; one in another store lowers
        // the global figure only.
        db::SqlQuery g(m_db, QStringLiteral("update poztow set stanaktglob = coalesce(stanaktglob, 0) - :q,"
                                            " stanaktmagsp = coalesce(stanaktmagsp, 0) - :qs where id = :id"));
        g.bind(QStringLiteral(":q"), q).bind(QStringLiteral(":qs"), sklep != 0 && mag == sklep ? q : Currency())
            .bind(QStringLiteral(":id"), qint32(b.integer(QStringLiteral("poztowid")))).run();
        // A fuel batch lies in its tank's store: the tank of that store, as the
        // fuel delivery raised it; both hold hundredths of a litre.
        if (b.integer(QStringLiteral("typpoztow")) == 1) {
            db::SqlQuery z(m_db, QStringLiteral("update zbiornik set stanakt = coalesce(stanakt, 0) - :q"
                                                " where magazynid = :mag"));
            z.bind(QStringLiteral(":q"), q).bind(QStringLiteral(":mag"), mag).run();
        }
        // Emptied after its quantity has been taken off the totals, so the batches and the
        // product's stock stay in step.
        db::SqlQuery zero(m_db, QStringLiteral("update pozmag set ilosc = 0 where id = :id"));
        zero.bind(QStringLiteral(":id"), qint32(b.integer(QStringLiteral("id")))).run();
    }
    // Cancelled replaces every other bit.
    db::SqlQuery st(m_db, QStringLiteral("update nagldokprzych set standokumentu = :s where id = :id"));
    st.bind(QStringLiteral(":s"), kStanAnulowany).bind(QStringLiteral(":id"), n.ID).run();
    // Stock, tanks, batches and the receipt's state change together or not at all.
    tx.commitOrThrow();
    return true;
}

} // namespace vask::purchases
