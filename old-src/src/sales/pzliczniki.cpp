/*
 * Collects the totalizer readings of fuel nozzles that belong to a delivery document and keeps
 * them in pz_liczniki. For a new delivery Przygotuj finds the nozzles and dispensers concerned,
 * Pobierz asks the dispensers and fills in the totals, WeryfikacjaOK reports zero readings and
 * Zapisz stores the rows. For a stored delivery Wczytaj loads the rows instead. All these steps
 * share m_rows, and the document ID must be set before Zapisz or Wczytaj. The dialog is one
 * function for the whole process, installed through SetDialog.
 */
#include "sales/pzliczniki.h"

#include "admin/uprawnienia.h"
#include "core/log/displog.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/forecourt.h"

#include <QStringList>

#include <algorithm>

namespace vask::sales {

using db::SqlQuery;

namespace {

// The bit in poztow.opcje that makes a product need readings; products without it are passed over
// by Przygotuj.
constexpr int kWymaganyLicznik = 256;
// Serves both as the pause between two looks at TMPTOTAL and as the share of each dispenser in the
// first wait.
constexpr quint32 kKrokMs = 500;
// Counted separately for each dispenser, from the moment its own polling starts.
constexpr qint64 kLimitMs = 20000;

// A static inside the function is created on first use, so the dialog can be installed at any
// point of the start-up, whatever the order of static objects.
TPZLiczniki::TDialog &dialog()
{
    static TPZLiczniki::TDialog d;
    return d;
}

QString liczba(Currency c)
{
    return c.toDecimalString(2);
}

} // namespace

// 1 marks a reading delivered by the dispenser, 2 one entered by hand; any other state is shown as
// its number.
QString StatusLicznikaTekst(qint32 status)
{
    if (status == 1)
        return QStringLiteral("automatyczny");
    if (status == 2)
        return QStringLiteral("ręczny");
    return QString::number(status);
}

QString LicznikTekst(Currency total)
{
    return numtext::formatCurrency(total, QStringLiteral(",0.00"));
}

// The fuel name is not stored with a reading but found through the nozzle's tank. The outer joins
// keep a reading in the list even when that link no longer exists; its fuel name then has no
// source.
std::vector<TLicznikPZ> LicznikiPZ(const QSqlDatabase &db, qint32 NaglDokPrzychID)
{
    SqlQuery q(db, QStringLiteral("select t.nazwaskr, l.dystrybutornr, l.wazid, l.licznik, l.stan"
                                  " from pz_liczniki l"
                                  " left join dispdesc d on d.id = l.dystrybutorid"
                                  " left join polzbdisp pz on pz.iddisp = l.dystrybutorid and pz.idwaz = l.wazid"
                                  " left join zbiornik z on z.id = pz.idzb"
                                  " left join poztow t on t.id = z.poztowid"
                                  " where l.nagldokprzychid = :id"
                                  " order by t.nazwaskr, l.dystrybutornr, l.wazid"));
    q.bind(QStringLiteral(":id"), NaglDokPrzychID);
    q.run();
    std::vector<TLicznikPZ> out;
    while (q.next())
        out.push_back({q.text(QStringLiteral("nazwaskr")), qint32(q.integer(QStringLiteral("dystrybutornr"))),
                       qint32(q.integer(QStringLiteral("wazid"))), q.currency(QStringLiteral("licznik")),
                       qint32(q.integer(QStringLiteral("stan")))});
    return out;
}

// Replaces the dialog for all objects of this class. An empty function removes it, and
// DialogPobierzLiczniki then returns false.
void TPZLiczniki::SetDialog(TDialog d)
{
    dialog() = std::move(d);
}

TPZLiczniki::TPZLiczniki(const QSqlDatabase &db, forecourt::TForecourt &dystrybutory, const Clock &clock)
    : m_db(db), m_disp(dystrybutory), m_clock(clock), m_log(TVASKlog::New(QStringLiteral("DostawaPaliwaLiczniki.log")))
{
    m_log->SetMaxFileCount(30);
    WyczyscDane();
}

TPZLiczniki::~TPZLiczniki() = default;

void TPZLiczniki::Log(const QString &text)
{
    m_log->Put(text, true);
}

// Changes the ID alone and keeps the rows. Rows that already have a PZLicznikiID are looked up
// together with this ID in Zapisz, so they must belong to the same document.
void TPZLiczniki::SetNaglDokPrzychID(qint32 id)
{
    m_naglId = id;
    Log(QStringLiteral("Ustaw: NaglDokPrzychID %1\n").arg(id));
}

// Forgets the readings and both flags. The document ID and the list of dispensers stay; Przygotuj
// clears that list itself.
void TPZLiczniki::WyczyscDane()
{
    Wymagane = false;
    LicznikiZostalyJuzPobrane = false;
    m_rows.clear();
}

// Builds one row for each nozzle that needs a reading for the delivered products. An empty list
// returns before anything is changed, so earlier rows survive; if no nozzle needs a reading, the
// rows are cleared and the result is false.
bool TPZLiczniki::Przygotuj(const QList<qint32> &PoztowLista)
{
    if (PoztowLista.isEmpty())
        return false;
    // One nozzle gets one reading however many positions hold its fuel.
    QList<qint32> towary;
    for (qint32 id : PoztowLista)
        if (!towary.contains(id))
            towary << id;
    m_towary = towary;
    WyczyscDane();
    m_uczestnicy.clear();
    // Follows nozzle, tank and product to the nozzles whose product was delivered and has the
    // required bit set. Null options count as no bits.
    SqlQuery q(m_db, QStringLiteral("select d.userdispid, pz.idwaz, t.id, t.nazwa, t.nazwaskr, pz.idzb, pz.iddisp"
                                    " from polzbdisp pz"
                                    " join zbiornik z on z.id = pz.idzb"
                                    " join poztow t on t.id = z.poztowid"
                                    " join dispdesc d on d.id = pz.iddisp"
                                    " where (coalesce(t.opcje, 0) & :pto_WymaganyLicznikny) = :pto_WymaganyLicznikny"
                                    " and t.id = any(cast(:towary as integer[]))"
                                    " order by d.userdispid, pz.idwaz"));
    q.bindArray(QStringLiteral(":towary"), towary);
    q.bind(QStringLiteral(":pto_WymaganyLicznikny"), kWymaganyLicznik);
    q.run();
    struct Waz
    {
        qint32 disp, waz, towId, zb;
        QString nazwa;
    };
    std::vector<Waz> weze;
    while (q.next())
        weze.push_back({qint32(q.integer(QStringLiteral("iddisp"))), qint32(q.integer(QStringLiteral("idwaz"))),
                        qint32(q.integer(QStringLiteral("id"))), qint32(q.integer(QStringLiteral("idzb"))),
                        q.text(QStringLiteral("nazwa"))});
    Wymagane = !weze.empty();
    if (!Wymagane)
        return false;

    // "1,2,3": the ids without the array's braces.
    Log(QStringLiteral("Dostawa dla PoztowID: ") + db::arrayValue(towary).mid(1).chopped(1));
    // These rows are new, not loaded from the database; the dialog is told so through this flag.
    m_edycjaZapisanych = false;
    forecourt::TAppDisp *d = nullptr;
    for (bool more = m_disp.PierwszyDystrybutor(d); more && d; more = m_disp.NastepnyDystrybutor(d)) {
        bool dodany = false;
        // Nozzle numbers 1 to 16 are tried on every dispenser. A row needs agreement from two
        // sides: the dispenser object reports one of the delivered products for the nozzle, and
        // the query above returned the same dispenser and nozzle.
        for (int w = 1; w <= 16; ++w) {
            for (qint32 tow : towary) {
                if (d->PaliwoWeza(w) != tow)
                    continue;
                auto it = std::find_if(weze.begin(), weze.end(),
                                       [&](const Waz &x) { return x.disp == d->DispID && x.waz == w; });
                if (it == weze.end())
                    continue;
                TOdczytLicznika r;
                r.IDDisp = d->DispID;
                r.IDWaz = w;
                r.IDZb = it->zb;
                r.PozTowID = tow;
                r.NrDisp = d->UserDispID;
                // Only a starting value: Pobierz sets it again for each nozzle the dispenser
                // answers for.
                r.Status = forecourt::CzyDystrybutorMaAutomatTotal(*d) ? 1 : 2;
                r.Opis = it->nazwa.left(60);
                m_rows.push_back(r);
                dodany = true;
            }
        }
        // Added once however many nozzles matched, so that Pobierz sends one request to each
        // dispenser. The pointers come from the forecourt object and are not deleted here, so its
        // dispensers must outlive their use in this class.
        if (dodany)
            m_uczestnicy.push_back(d);
    }
    // True means that the database asks for readings. m_rows can still be empty, when no dispenser
    // object has a matching nozzle.
    return Wymagane;
}

// Goes through all the dispensers even after one is found fuelling, so each one with an automatic
// totalizer has its state refreshed. Dispensers read by hand are left out and cannot make the
// result true.
bool TPZLiczniki::CzyJakisDystrybutorTankuje()
{
    bool tankuje = false;
    for (forecourt::TAppDisp *d : m_uczestnicy) {
        if (!forecourt::CzyDystrybutorMaAutomatTotal(*d))
            continue;
        m_disp.OdswiezStanDystrybutora(*d);
        if (d->State == 2)
            tankuje = true;
    }
    return tankuje;
}

// Works in two passes: first every automatic dispenser gets its request, then the answers are
// collected from TMPTOTAL one dispenser after another. They can thus prepare their answers at the
// same time. With nothing but manual dispensers there is no waiting and the result is true.
bool TPZLiczniki::Pobierz()
{
    LicznikiZostalyJuzPobrane = false;
    Log(QStringLiteral("Pobieram liczniki"));
    bool zapytano = false;
    for (forecourt::TAppDisp *d : m_uczestnicy) {
        if (!forecourt::CzyDystrybutorMaAutomatTotal(*d))
            continue;
        // Old rows must go before the request is sent. The polling below judges completeness by
        // the number of rows, so leftovers would pass for a fresh answer.
        SqlQuery del(m_db, QStringLiteral("DELETE FROM TMPTOTAL WHERE IDDISP=:IDDISP"));
        del.bind(QStringLiteral(":IDDISP"), d->DispID);
        del.run();
        m_disp.PobierzLicznikiDystrybutora(*d);
        m_disp.WyslijRozkazyDoDS();
        zapytano = true;
    }
    bool wynik = true;
    if (zapytano) {
        // The first wait grows with the number of participants, manual ones included: four of them
        // give 2000 ms.
        m_clock.waitMs(quint32(kKrokMs * m_uczestnicy.size()));
        for (forecourt::TAppDisp *d : m_uczestnicy) {
            if (!forecourt::CzyDystrybutorMaAutomatTotal(*d))
                continue;
            wynik = true;
            const qint64 start = m_clock.monotonicMs();
            std::vector<std::pair<qint32, qint64>> liczniki;
            for (;;) {
                SqlQuery q(m_db, QStringLiteral("select IDWAZ, TOTALIZERILOSC from TMPTOTAL where IDDISP=:IDDISP order by IDWAZ"));
                q.bind(QStringLiteral(":IDDISP"), d->DispID);
                q.run();
                liczniki.clear();
                while (q.next())
                    liczniki.emplace_back(qint32(q.integer(QStringLiteral("idwaz"))), q.integer(QStringLiteral("totalizerilosc")));
                // An answer is complete when there is a row for every nozzle of the dispenser, not
                // just for those in m_rows. The time is checked after the read, so the table is
                // read at least once.
                if (int(liczniki.size()) == d->IloscWezy || m_clock.monotonicMs() - start >= kLimitMs)
                    break;
                m_clock.waitMs(kKrokMs);
            }
            // The loop also ends on time-out, so the count decides again. One silent dispenser
            // ends the whole collection with false; totals already taken from earlier dispensers
            // stay in the rows.
            if (int(liczniki.size()) != d->IloscWezy) {
                wynik = false;
                Log(QStringLiteral("DYSTRYBUTORID:%1  Czas oczekiwania na licznik minał !!!\n").arg(d->DispID));
                break;
            }
            for (const auto &[waz, ilosc] : liczniki) {
                for (TOdczytLicznika &r : m_rows) {
                    // Nozzles that have no row, because their product was not delivered, are
                    // passed over.
                    if (r.IDDisp != d->DispID || r.IDWaz != waz)
                        continue;
                    // TMPTOTAL holds hundredths: 1234567 becomes 12345.67.
                    r.Total = Currency::fromHundredths(ilosc);
                    // A zero totalizer is left to be entered by hand.
                    r.Status = ilosc == 0 ? 2 : 1;
                    Log(QStringLiteral("DYSTRYBUTORID:%1 WAZID:%2 %3 Licznik:%4")
                            .arg(d->DispID)
                            .arg(waz)
                            .arg(r.Opis, liczba(r.Total)));
                }
            }
        }
    }
    LicznikiZostalyJuzPobrane = wynik;
    Log(QStringLiteral(" "));
    return wynik;
}

// Returns the dialog's own answer. The second argument tells it whether the rows come from Wczytaj
// (true) or from Przygotuj (false).
bool TPZLiczniki::DialogPobierzLiczniki()
{
    if (!dialog())
        return false;
    return dialog()(*this, m_edycjaZapisanych);
}

// An empty text means that the readings pass. Otherwise there is one line for automatic and one
// for manual zeros, however many rows are concerned. A zero delivered by a dispenser is reported
// as manual, because Pobierz has changed its state to 2.
QString TPZLiczniki::WeryfikacjaOK()
{
    int automat = 0, reczne = 0;
    for (const TOdczytLicznika &r : m_rows) {
        if (RoundCurrDec(0, r.Total) != Currency())
            continue;
        if (r.Status == 1)
            ++automat;
        else if (r.Status == 2)
            ++reczne;
    }
    QString s;
    if (automat)
        s += QStringLiteral("Liczniki pobierane automatycznie maja wartość zerową!\n");
    if (reczne)
        s += QStringLiteral("Uzupełnij liczniki \"ręczne\"!\n");
    if (!s.isEmpty())
        Log(QStringLiteral("Weryfikacja: ") + s);
    return s;
}

// Inserts rows that have no PZLicznikiID and updates the others if their total changed. It starts
// no transaction itself, so storing the readings together with the document is up to the caller.
// The result is false when there were no rows.
bool TPZLiczniki::Zapisz()
{
    if (m_naglId == 0) {
        const QString t = QStringLiteral("TPZLiczniki.Zapisz - NaglDokPrzychID = 0!");
        Log(t);
        throw std::runtime_error(t.toStdString());
    }
    Log(QStringLiteral("Zapis"));
    // Taken once, so all rows written by one save carry the same time.
    const QDateTime now = m_clock.now();
    for (TOdczytLicznika &r : m_rows) {
        if (r.PZLicznikiID != 0) {
            // The document ID in the condition makes sure that the row belongs to the delivery
            // being saved; a row deleted meanwhile is also noticed here and raises an error.
            SqlQuery q(m_db, QStringLiteral("select licznik from pz_liczniki where id = :id and NaglDokPrzychID = :NaglDokPrzychID"));
            q.bind(QStringLiteral(":id"), r.PZLicznikiID).bind(QStringLiteral(":NaglDokPrzychID"), m_naglId);
            q.run();
            if (!q.next()) {
                const QString t = QStringLiteral("TPZLiczniki.Zapisz - Nie można znaleźć PZLiczniki.ID %1").arg(r.PZLicznikiID);
                Log(t);
                throw std::runtime_error(t.toStdString());
            }
            const Currency bylo = q.currency(QStringLiteral("licznik"));
            // Only the total is compared. An equal one leaves the stored row untouched, with its
            // version_date and state.
            if (bylo == r.Total)
                continue;
            Log(QStringLiteral("Edycja było:") + liczba(bylo) + QStringLiteral(" jest:") + liczba(r.Total));
            SqlQuery u(m_db, QStringLiteral("update pz_liczniki set licznik = :licznik, version_date = :teraz, stan = :stan"
                                            " where id = :id"));
            u.bind(QStringLiteral(":licznik"), r.Total)
                .bind(QStringLiteral(":teraz"), now)
                .bind(QStringLiteral(":stan"), r.Status)
                .bind(QStringLiteral(":id"), r.PZLicznikiID);
            u.run();
        } else {
            Log(QStringLiteral("Nowy"));
            // The ID that counts is the one returned by the insert, not the 0 passed in. It must
            // not be zero, as PZLicznikiID 0 marks a row not yet stored.
            SqlQuery ins(m_db, QStringLiteral(
                                   "insert into pz_liczniki (id, nagldokprzychid, dystrybutorid, dystrybutornr, wazid,"
                                   " licznik, stan, version_date, creation_date)"
                                   " values (0, :n, :d, :nr, :w, :licznik, :stan, :teraz, :teraz) returning id"));
            ins.bind(QStringLiteral(":n"), m_naglId)
                .bind(QStringLiteral(":d"), r.IDDisp)
                .bind(QStringLiteral(":nr"), r.NrDisp)
                .bind(QStringLiteral(":w"), r.IDWaz)
                .bind(QStringLiteral(":licznik"), r.Total)
                .bind(QStringLiteral(":stan"), r.Status)
                .bind(QStringLiteral(":teraz"), now);
            ins.run();
            // The row is now stored: a second save compares instead of inserting again.
            if (ins.next())
                r.PZLicznikiID = qint32(ins.integer(QStringLiteral("id")));
        }
        Log(QStringLiteral("NR: %1 DYSTRYBUTORID:%2 WAZID:%3 %4 Licznik:%5")
                .arg(r.NrDisp)
                .arg(r.IDDisp)
                .arg(r.IDWaz)
                .arg(r.Opis, liczba(r.Total)));
    }
    return !m_rows.empty();
}

// Replaces the rows in memory with the stored readings of the document; false when there are none.
// The inner joins take only readings whose nozzle is still linked to a tank with a product,
// because the row needs both IDs.
bool TPZLiczniki::Wczytaj()
{
    if (m_naglId == 0) {
        const QString t = QStringLiteral("TPZLiczniki.Wczytaj - NaglDokPrzychID = 0!");
        Log(t);
        throw std::runtime_error(t.toStdString());
    }
    Log(QStringLiteral("Wczytanie do edycji liczników dla PZ ID %1").arg(m_naglId));
    m_edycjaZapisanych = true;
    WyczyscDane();
    SqlQuery q(m_db, QStringLiteral("select l.id, l.dystrybutorid, l.dystrybutornr, l.wazid, l.licznik, l.stan,"
                                    " t.id as poztowid, t.nazwa, pz.idzb"
                                    " from pz_liczniki l"
                                    " join polzbdisp pz on pz.iddisp = l.dystrybutorid and pz.idwaz = l.wazid"
                                    " join zbiornik z on z.id = pz.idzb"
                                    " join poztow t on t.id = z.poztowid"
                                    " where l.nagldokprzychid = :id order by l.dystrybutornr, l.wazid, l.id"));
    q.bind(QStringLiteral(":id"), m_naglId);
    q.run();
    while (q.next()) {
        TOdczytLicznika r;
        // Keeping the stored ID is what makes Zapisz update this row instead of inserting another
        // one.
        r.PZLicznikiID = qint32(q.integer(QStringLiteral("id")));
        r.IDDisp = qint32(q.integer(QStringLiteral("dystrybutorid")));
        r.NrDisp = qint32(q.integer(QStringLiteral("dystrybutornr")));
        r.IDWaz = qint32(q.integer(QStringLiteral("wazid")));
        r.Total = q.currency(QStringLiteral("licznik"));
        r.Status = qint32(q.integer(QStringLiteral("stan")));
        r.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        r.Opis = q.text(QStringLiteral("nazwa")).left(60);
        r.IDZb = qint32(q.integer(QStringLiteral("idzb")));
        m_rows.push_back(r);
    }
    return !m_rows.empty();
}

// Reads from the database and not from m_rows, so changes that have not been saved do not show.
std::vector<TLicznikPZ> TPZLiczniki::OpenPZLiczniki()
{
    return LicznikiPZ(m_db, m_naglId);
}

bool TPZLiczniki::UprawinienieDoEdycjiLicznika() const
{
    return SprawdzUprawnienia(Right::all(38, 16));
}

// A manual reading is free to edit unless EdycjaWszystkichLicznikowWymagaUprawnienia is set; any
// other state needs the right. The right is checked only when it is needed. The message is filled
// in when the right is missing, but not for a row number out of range.
bool TPZLiczniki::MoznaEdytowac(int row, QString *komunikat) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    const bool wymaga = m_rows[size_t(row)].Status != 2 || EdycjaWszystkichLicznikowWymagaUprawnienia;
    if (!wymaga || UprawinienieDoEdycjiLicznika())
        return true;
    if (komunikat)
        *komunikat = EdycjaWszystkichLicznikowWymagaUprawnienia
                         ? QStringLiteral("Brak uprawnienia do edycji licznika sumującego.")
                         : QStringLiteral("Brak uprawnienia do edycji automatycznego licznika sumującego.");
    return false;
}

// Stores the value in memory and leaves the state as it was; a row number out of range is ignored.
// The right to edit is asked in MoznaEdytowac, not here, and the database changes only with
// Zapisz.
void TPZLiczniki::UstawTotal(int row, Currency total)
{
    if (row >= 0 && row < int(m_rows.size()))
        m_rows[size_t(row)].Total = total;
}

} // namespace vask::sales
