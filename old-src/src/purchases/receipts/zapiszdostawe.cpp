/*
 * Books a delivery as a receipt document and re-prices goods on the way. ZapiszDostawe asks for
 * confirmation, numbers the positions and calls proba, repeating it after database errors; proba
 * does the booking between begin and commit with a new document and re-pricing object for each
 * attempt. Once committed, the goods are added to the supplier's list and the receipt goes to the
 * print hook. Progress is written to a monthly log.
 */
#include "purchases/receipts/zapiszdostawe.h"

#include "core/log/debugut.h"
#include "corrections/dokprzych.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/prices/dmprzeceny.h"
#include "purchases/receipts/teksty.h"
#include "sales/zamowienie.h"

namespace vask::purchases {

namespace {

const Currency kSetne = Currency::fromInt(100);
const int kMaxProb = 4;
const quint32 kPrzerwaMs = 5000;

// Thrown for a booked header without an ID: not a database error, no retry.
class EDostNieZam : public std::runtime_error
{
public:
    // toStdString encodes as UTF-8, matching the fromUtf8 that ZapiszDostawe applies to what(), so
    // Polish letters survive the trip.
    explicit EDostNieZam(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Raises a failed article update as a database exception, so that it is retried like one.
[[noreturn]] void bladBazy(const QString &text)
{
    db::DbError e;
    e.message = text;
    throw db::DbException(e);
}

// A date that was not given becomes a null QDateTime; a valid one becomes the start of its day.
QDateTime dzien(const QDate &d) { return d.isValid() ? d.startOfDay() : QDateTime(); }

} // namespace

TZapisDostawy::TZapisDostawy(TZapisDostawySrodowisko env) : m_env(std::move(env)) {}

const Clock &TZapisDostawy::zegar() const { return m_env.Zegar ? *m_env.Zegar : systemClock(); }

QString TZapisDostawy::NazwaLogu(const QDate &dzien)
{
    return QStringLiteral("DokPrzych") + dzien.toString(QStringLiteral("_yyyy_MM")) + QStringLiteral(".log");
}

void TZapisDostawy::log(const QString &tekst) { WriteLogMode(m_log, tekst, 0, 0); }

// The lowest ID wins when several warehouses have this type; 0 means there is none.
qint32 TZapisDostawy::MagazynTowarow()
{
    db::SqlQuery q(m_env.Sesja, QStringLiteral("select id from magazyny where typ = 4 order by id limit 1"));
    q.run();
    return q.next() ? q.value(QStringLiteral("id")).toInt() : 0;
}

// False means either that the user declined or that the save failed; only a failure leaves text in
// m_ostatniBlad. In both cases id is 0. An exception from outside the attempts is logged and
// passed on to the caller.
bool TZapisDostawy::ZapiszDostawe(sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id)
{
    id = 0;
    m_proby = 0;
    m_ostatniBlad.clear();
    const QDateTime start = zegar().now();
    // The log name is fixed once per save, so a save that runs past the end of a month stays in
    // one file.
    m_log = NazwaLogu(start.date());
    log(QStringLiteral(" "));
    log(QStringLiteral("ZapiszDostawe start  -  ") + start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    bool zapisana = false;
    try {
        if (m_env.Pytaj && !m_env.Pytaj(TekstDostawy("cDostNieZam", "sDostNZTxtCzyZapisac",
                                                          QStringLiteral("Czy zapisać wprowadzoną dostawę?")))) {
            log(QStringLiteral("ZapiszDostawe stop"));
            log(QStringLiteral(" "));
            return false;
        }
        dostawa.NumerujPozycje();
        const qint32 magazynID = MagazynTowarow();
        int licznik = 1;
        // licznik runs from 1 to 4, giving at most four attempts. The pause follows each database
        // error, the fourth included, so four failures wait 4 x 5000 ms = 20 seconds.
        while (!zapisana && licznik < kMaxProb + 1) {
            ++m_proby;
            try {
                id = proba(dostawa, naglowek, magazynID);
                zapisana = true;
            } catch (const db::DbException &e) {
                id = 0;
                m_ostatniBlad = QString::fromUtf8(e.what());
                log(QStringLiteral("!!! EOraError ") + m_ostatniBlad);
                log(QStringLiteral("Rollback OK")); // log text, not SQL
                ++licznik;
                if (m_env.LogOperacji)
                    m_env.LogOperacji(m_ostatniBlad);
                zegar().sleepMs(kPrzerwaMs);
            } catch (const std::exception &e) {
                id = 0;
                m_ostatniBlad = QString::fromUtf8(e.what());
                log(QStringLiteral("!!! Exception ") + m_ostatniBlad);
                log(QStringLiteral("Rollback OK")); // log text, not SQL
                if (m_env.LogOperacji)
                    m_env.LogOperacji(QStringLiteral("Błąd dostawy ") + m_ostatniBlad);
                // Ends the loop, since 255 is not below 5: an error that is not a database one
                // gets no second attempt.
                licznik = 255;
            }
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("!!! ZapiszDostawe : ") + QString::fromUtf8(e.what()));
        throw;
    }
    log(QStringLiteral("ZapiszDostawe stop"));
    log(QStringLiteral(" "));
    if (!zapisana && m_env.PokazBlad && !m_ostatniBlad.isEmpty())
        m_env.PokazBlad(m_ostatniBlad);
    if (zapisana && m_env.Drukuj)
        m_env.Drukuj(id);
    return zapisana;
}

qint32 TZapisDostawy::proba(sales::TeDostawa &dostawa, const TNaglowekDostawy &n, qint32 magazynID)
{
    std::unique_ptr<TdmDokPrzych> dok;
    if (m_env.NowyDokPrzych) {
        dok = m_env.NowyDokPrzych();
    } else {
        corrections::TDokPrzychSrodowisko env;
        env.Pool = m_env.Pool;
        env.Globalne = m_env.Globalne;
        env.Zegar = m_env.Zegar;
        dok = std::make_unique<corrections::TdmDokPrzychEngine>(m_env.Sesja, env);
    }
    goods::TdmPrzeceny przeceny(m_env.Zegar);
    przeceny.SetOraSession(m_env.Sesja);
    przeceny.TypPrzeceny = goods::TypPrzecenyPZ;

    log(QStringLiteral("StartTransaction"));
    // Declared after dok and przeceny, so when an exception leaves this method the transaction is
    // destroyed before them.
    db::Transaction tx = db::Transaction::begin(m_env.Sesja);
    dok->Nowy();
    dok->UstawNaglowek(5, n.KontrahID, 4, n.DotyczyDokID, n.DodID, n.TypTrans.left(5), n.NrDokRef.left(20),
                       n.TransDesc.left(5), n.NrZamSAP.left(10), m_env.UzytkownikID, zegar().now(), n.RazemRabat,
                       n.FormaPlID > 0 ? n.FormaPlID : 0, dzien(n.TerminPl), dzien(n.DataWyst), dzien(n.DataWplywu),
                       n.AdresUrl);
    log(QStringLiteral("RozpocznijPrzecene"));
    przeceny.RozpocznijPrzecene(true);
    log(QStringLiteral(" "));

    db::SqlQuery typ(m_env.Sesja, QStringLiteral("select ID,TypPozTow from PozTow where ID = :ID"));
    for (sales::TePozDostawy *poz : dostawa.Pozycje(sales::TeDostawa::PoIDMalejaco)) {
        // A position of another class gives null here and counts as having no re-pricing and no
        // expiry date.
        const auto *pz = dynamic_cast<TePozDostawyPZ *>(poz);
        const bool przecena = pz && pz->Przecena;
        const auto &r = *poz->Rec;
        if (przecena)
            przeceny.PrzecenPozTow(r.PozTowID, r.CenaSprzed);
        typ.bind(QStringLiteral(":ID"), r.PozTowID);
        typ.run();
        const int typPozTow = typ.next() ? typ.value(QStringLiteral("TypPozTow")).toInt() : 0;

        OldObjectPtr<sales::TePozTow> tow(new sales::TePozTow(*m_env.Pool));
        tow->InitID(r.PozTowID);
        // The delivery's sale price goes to the article only if it has none yet or the position is
        // marked for re-pricing; otherwise the article keeps its own.
        if (tow->Rec->CenaSprzedazy == 0 || przecena) {
            tow->Rec->CenaSprzedazy = r.CenaSprzed;
            if (tow->Update() != db::DBStatus::Ok)
                bladBazy(tow->LastError().isEmpty() ? QStringLiteral("Błąd zapisu artykułu") : tow->LastError());
        }
        Currency ilosc = r.Ilosc;
        Currency iloscSprz = ilosc.multipliedBy(Currency::fromInt(tow->PrzelicznikJednZakupu()));
        QDateTime data = pz ? pz->DataWaznosci : QDateTime();
        // For this type quantities are held in hundredths: 300 with a converter of 10 gives 3000
        // sale units, booked as 3 and 30. Other types are booked as 300 and 3000. The expiry date
        // is dropped for this type.
        if (typPozTow == 1) {
            ilosc = ilosc.dividedBy(kSetne);
            iloscSprz = iloscSprz.dividedBy(kSetne);
            data = QDateTime();
        }
        // Prices are divided by 100 for every type, so a sale price of 1299 is booked as 12.99.
        dok->DodajPozDost(r.PozTowID, r.JedZakupuID, r.JedSprzID, r.VatID, magazynID, ilosc, iloscSprz,
                          r.CenaJed.dividedBy(kSetne), Currency::fromInt(r.CenaSprzed).dividedBy(kSetne), r.EAN.text(),
                          r.DodID, r.ZakupNetto, data);
    }
    dok->PrzyjmijDostawe();
    const db::TRecNaglDokPrzych h = dok->GetNaglowek();
    if (h.ID == 0)
        throw EDostNieZam(TekstDostawy("cDostNieZam", "sDostNZTxtBladZapisuNaglowka",
                                       QStringLiteral(" Zapis dok. przych. - Nie mozna zapisać nagłowka dokumentu !")));
    // Copied before CloseQuery because the supplier's list needs the positions after the commit.
    const QList<db::TRecPozDokPrzych> pozycje = dok->GetPozycje();
    dok->CloseQuery();
    log(QStringLiteral("ZapiszPrzecene"));
    przeceny.ZapiszPrzecene();
    // Runs before the commit, so an exception from this hook keeps the receipt from being
    // committed.
    if (m_env.PrzedZatwierdzeniem)
        m_env.PrzedZatwierdzeniem(h.ID);
    log(QStringLiteral("Commit")); // log text, not SQL
    tx.commitOrThrow();

    sales::TdmZamowienie zam(m_env.Sesja);
    for (const db::TRecPozDokPrzych &p : pozycje) {
        // The receipt is already committed here. A database error that escaped would look like a
        // failed attempt to ZapiszDostawe, which would book the delivery again, so it is only
        // logged and the next position follows.
        try {
            zam.DodajPTDoListyDostawcy(n.KontrahID, p.PozTowID, QString());
        } catch (const db::DbException &e) {
            log(QStringLiteral("Lista dostawcy: ") + QString::fromUtf8(e.what()));
        }
    }
    return h.ID;
}

} // namespace vask::purchases
