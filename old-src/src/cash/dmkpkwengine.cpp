/*
 * Keeps one cash document in memory and moves it to and from the database. Setters and DodajPoz
 * collect the data, Otworz loads a stored document, and Zapisz wraps the private zapisz in a
 * transaction. That save runs in a fixed order: number, header, currency rows, positions, then the
 * re-pointing of currency rows from temporary to stored position ids. Two header copies are held,
 * the working one and the one last stored; the second decides between insert and update and is
 * what AnulujZapis returns to. The owner's id selects the pair of tables throughout.
 */
#include "cash/dmkpkwengine.h"

#include "tills/ekasa.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/util/rounding.h"
#include "db/records/odadokkasa.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "core/log/stacktrace.h"

namespace vask::cash {

namespace {

// Only these names reach the statements' text.
const QString kNagl = QStringLiteral("nagldokkasa");
const QString kNaglCPN = QStringLiteral("nagldokkasacpn");
const QString kPoz = QStringLiteral("pozdokkasa");
const QString kPozCPN = QStringLiteral("pozdokkasacpn");
const QString kWalutaPrzych = QStringLiteral("walutaprzych");
const QString kWalutaRozch = QStringLiteral("walutarozch");

// The header's columns and placeholders are the table description's; the
// header itself is bound and read by name, with StanDok's bits above 16.
const db::TableDesc<db::TRecNaglDokKasa> &opisNagl()
{
    return db::TNaglDokKasaDAccess::Desc();
}

// Money as the log shows it: "1 234,50 zł".
QString kwotaTekst(Currency kwota)
{
    // The formatter takes a count of grosze, so the hundredths are wrapped as a whole number
    // first: 12.34 becomes 1234 and prints as "12,34 zł".
    return FormatGroszeAsZl(Currency::fromInt(kwota.toHundredths())) + QStringLiteral(" zł");
}

TNaglowekKPKW czytajNaglowek(const db::SqlQuery &q)
{
    TNaglowekKPKW n;
    n.ID = qint32(q.integer(QStringLiteral("id")));
    n.NrDok = q.text(QStringLiteral("nrdok"));
    n.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    n.Data = q.dateTime(QStringLiteral("data"));
    n.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    n.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
    n.NIP = q.text(QStringLiteral("nip"));
    n.Regon = q.text(QStringLiteral("regon"));
    n.KodPoczt = q.text(QStringLiteral("kodpoczt"));
    n.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
    n.UlicaNumer = q.text(QStringLiteral("ulicanumer"));
    n.UzytkownikID = qint32(q.integer(QStringLiteral("uzytkownikid")));
    n.StanDok = qint32(q.integer(QStringLiteral("standok")));
    n.KwotaRazem = qint32(q.integer(QStringLiteral("kwotarazem")));
    n.OdbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
    n.RodzajTransakcji = q.text(QStringLiteral("rodzajtransakcji"));
    n.KasaID = qint32(q.integer(QStringLiteral("kasaid")));
    return n;
}

// Leaves :id unbound, because the two callers differ there: the insert binds 0 and the update
// binds the key of the existing row.
void bindNaglowek(db::SqlQuery &q, const TNaglowekKPKW &n)
{
    q.bind(QStringLiteral(":nrdok"), n.NrDok);
    q.bind(QStringLiteral(":typdok"), n.TypDok);
    q.bind(QStringLiteral(":data"), n.Data);
    q.bind(QStringLiteral(":kontrahid"), n.KontrahID);
    q.bind(QStringLiteral(":kontrahnazwa"), n.KontrahNazwa);
    q.bind(QStringLiteral(":nip"), n.NIP);
    q.bind(QStringLiteral(":regon"), n.Regon);
    q.bind(QStringLiteral(":kodpoczt"), n.KodPoczt);
    q.bind(QStringLiteral(":miejscowosc"), n.Miejscowosc);
    q.bind(QStringLiteral(":ulicanumer"), n.UlicaNumer);
    q.bind(QStringLiteral(":uzytkownikid"), n.UzytkownikID);
    q.bind(QStringLiteral(":standok"), n.StanDok);
    q.bind(QStringLiteral(":kwotarazem"), n.KwotaRazem);
    q.bind(QStringLiteral(":odbiorcadok"), n.OdbiorcaDok);
    q.bind(QStringLiteral(":rodzajtransakcji"), n.RodzajTransakcji);
    q.bind(QStringLiteral(":kasaid"), n.KasaID);
}

} // namespace

// A valid session passed in wins over the main one. With neither, m_db stays invalid and a session
// has to be set before the first query.
TdmKPKWEngine::TdmKPKWEngine(const QSqlDatabase &session, qint32 Wlasc) : m_wlasciciel(Wlasc)
{
    if (session.isValid())
        m_db = session;
    else if (db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
}

TdmKPKWEngine::~TdmKPKWEngine()
{
    // CloseQuery catches standard exceptions itself, which matters here: one escaping a destructor
    // would end the program.
    CloseQuery();
}

std::unique_ptr<TdmKPKWEngine> TdmKPKWEngine::CreateWlasc(qint32 Wlasc, const QSqlDatabase &session)
{
    return std::make_unique<TdmKPKWEngine>(session, Wlasc);
}

void TdmKPKWEngine::SetSession(const QSqlDatabase &aOraSession)
{
    if (!aOraSession.isValid())
        throw EDokKPKW(dkcInny, QStringLiteral(
            "SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    m_db = aOraSession;
    // The engine's own generator was made on the old session, so it is dropped and made again at
    // the next numbering. One supplied through SetNrGen is left as it is.
    m_nrGen.reset();
    if (m_waluta)
        m_waluta->SetOraSession(m_db);
}

void TdmKPKWEngine::log(const QString &text) const
{
    if (m_logOn)
        WriteLogMode(m_logFile, QStringLiteral(" - ") + text, 0, 0);
}

QString TdmKPKWEngine::tabelaNagl() const
{
    return m_wlasciciel == 0 ? kNagl : kNaglCPN;
}

QString TdmKPKWEngine::tabelaPoz() const
{
    return m_wlasciciel == 0 ? kPoz : kPozCPN;
}

qint32 TdmKPKWEngine::typDokIDWaluty() const
{
    // Both owners' documents share the currency tables, and their ids can coincide; this type id
    // tells the rows apart, so it must switch on the same condition as the table names.
    return m_wlasciciel == 0 ? TabelaNaglDokKasa : TabelaNaglDokKasaCPN;
}

db::TDokNrGen &TdmKPKWEngine::nrGen()
{
    if (m_nrGenZewn)
        return *m_nrGenZewn;
    // Made on first use with the session and clock held at that moment, so the clock has to be set
    // before the first document is numbered.
    if (!m_nrGen)
        m_nrGen = db::TDokNrGen::CreateSession(m_db, m_clock);
    return *m_nrGen;
}

void TdmKPKWEngine::SetWaluta(std::unique_ptr<TdmWalutaObca> waluta)
{
    if (waluta)
        m_waluta = std::move(waluta);
}

// Written to the header as well as the member, because NadajNumer reads the header and runs before
// zapisz copies the members into it.
void TdmKPKWEngine::SetRodzajTransakcji(const QString &RodzajTransakcji)
{
    m_rodzajTransakcji = RodzajTransakcji;
    if (m_naglowek)
        m_naglowek->RodzajTransakcji = RodzajTransakcji;
}

void TdmKPKWEngine::SetTypDok(qint32 TypDok)
{
    // Checked before anything is changed, so a refused type leaves the previous one in the member
    // and in the header.
    if (TypDok != TypDokKW && TypDok != TypDokKP)
        throw EDokKPKW(dkcZlyTypDok, QStringLiteral("Podany typ dokumentu %1 jest nieprawidłowy!").arg(TypDok));
    log(TypDok == TypDokKW ? QStringLiteral(" [ KW ]") : QStringLiteral(" [ KP ]"));
    m_typDok = TypDok;
    if (m_naglowek)
        m_naglowek->TypDok = TypDok;
}

void TdmKPKWEngine::Nowy()
{
    log(QStringLiteral(" Nowy"));
    try {
        // Opening id -1, which is expected to match no row, reuses the loading path as a reset: it
        // clears the properties and makes or empties the currency record. If it throws, no header
        // is left and a later Zapisz refuses.
        Otworz(-1);
        m_naglowek = TNaglowekKPKW{};
        m_naglowekZapisany.reset();
        m_wplataUtargu = false;
        // Otworz does not touch the positions being built, so they are emptied here. The id
        // counter runs on, and m_typTransakcji also keeps its value.
        m_vt.clear();
    } catch (const std::exception &e) {
        log(QStringLiteral(" Błąd przy nowym dokumencie: ") + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TdmKPKWEngine"), QStringLiteral("Nowy"), &e);
        // A new document starts whatever the look-ups say; the save reports.
    }
}

void TdmKPKWEngine::Otworz(qint32 DokID)
{
    // Cleared before the first query, so a failing look-up cannot leave the previous document's
    // header or positions on show.
    m_naglowek.reset();
    m_naglowekZapisany.reset();
    m_pozycje.clear();
    m_pozycjeZWal.clear();
    m_kasaNazwa.clear();

    db::SqlQuery nagl(m_db, QStringLiteral("select ") + opisNagl().selectList() + QStringLiteral(" from ") + tabelaNagl()
                                + QStringLiteral(" where id = :id"));
    nagl.bind(QStringLiteral(":id"), DokID);
    nagl.run();
    if (nagl.next()) {
        m_naglowek = czytajNaglowek(nagl);
        // The working copy will change with the setters; this one stays as read from the database
        // and marks the document as already stored.
        m_naglowekZapisany = m_naglowek;
    }
    m_naglDokID = m_naglowek ? m_naglowek->ID : 0;
    log(QStringLiteral(" Otworz NaglDokID %1").arg(m_naglDokID));

    const auto &opisPoz = db::TPozDokKasaDAccess::Desc();
    db::SqlQuery poz(m_db, QStringLiteral("select ") + opisPoz.selectList() + QStringLiteral(" from ") + tabelaPoz()
                               + QStringLiteral(" where nagldokid = :id order by id"));
    poz.bind(QStringLiteral(":id"), DokID);
    poz.run();
    const db::RowReader kolumnyPoz(opisPoz, poz);
    while (poz.next()) {
        TPozDokKasa r;
        opisPoz.read(kolumnyPoz, poz, r);
        m_pozycje.push_back(std::move(r));
    }

    const bool kp = m_naglowek && m_naglowek->TypDok == TypDokKP;
    if (m_naglowek) {
        // One result row for each pair of position and currency row: a position paid in two
        // currencies appears twice, one without currency once. The type condition belongs in the
        // join; in the where clause it would drop the positions that have no currency row.
        db::SqlQuery zWal(m_db, QStringLiteral(
            "select p.nazwa, p.kwota, w.ilosc, w.kurs, w.walutaid, wl.nazwa as nazwawal, wl.skrot from ")
            + tabelaPoz() + QStringLiteral(" p left join ") + (kp ? kWalutaPrzych : kWalutaRozch)
            + QStringLiteral(" w on w.dokid = p.nagldokid and w.pozdokid = p.id and w.typdokid = :typ"
                             " left join waluta wl on wl.walutaid = w.walutaid"
                             " where p.nagldokid = :id order by p.id, w.walutaid, w.kurs"));
        zWal.bind(QStringLiteral(":typ"), typDokIDWaluty());
        zWal.bind(QStringLiteral(":id"), DokID);
        zWal.run();
        while (zWal.next()) {
            TPozycjaZWal r;
            r.Opis = zWal.text(QStringLiteral("nazwa"));
            // A null currency id means the left join found nothing. The stored amount then stands
            // in at rate 1: kwota 5000 gives 50.00 as KwotaWal and again as KwotaPLN.
            const bool zWaluta = !zWal.isNull(QStringLiteral("walutaid"));
            r.KwotaWal = zWaluta ? zWal.currency(QStringLiteral("ilosc"))
                                 : Currency::fromHundredths(zWal.integer(QStringLiteral("kwota")));
            r.Kurs = zWaluta ? zWal.currency(QStringLiteral("kurs")) : Currency::fromInt(1);
            r.KwotaPLN = r.KwotaWal.multipliedBy(r.Kurs);
            r.NazwaWal = zWal.text(QStringLiteral("nazwawal"));
            r.Skrot = zWal.text(QStringLiteral("skrot"));
            r.WalutaID = zWaluta ? qint32(zWal.integer(QStringLiteral("walutaid"))) : 0;
            m_pozycjeZWal.push_back(r);
        }
    }

    m_data = m_naglowek ? m_naglowek->Data : QDateTime();
    m_typDok = m_naglowek ? m_naglowek->TypDok : 0;
    m_uzytkownikID = m_naglowek ? m_naglowek->UzytkownikID : 0;
    m_kasaID = m_naglowek ? m_naglowek->KasaID : 0;
    m_rodzajTransakcji = m_naglowek ? m_naglowek->RodzajTransakcji : QString();

    // Made once and kept for later documents, so a factory set after the first open has no effect
    // on it; Nowy below empties it for each document.
    if (!m_waluta) {
        m_waluta = m_walutaFactory ? m_walutaFactory() : walutaObcaFactory()();
        m_waluta->SetOraSession(m_db);
    }
    m_waluta->Nowy();
    if (m_naglowek) {
        // The load calls are not given a document, so its id and type have to be set first.
        m_waluta->SetDokID(DokID);
        m_waluta->SetTypDokID(typDokIDWaluty());
        if (kp)
            m_waluta->WczytajWalutePrzych(false);
        else
            m_waluta->WczytajWaluteRozch(false);
    }

    db::SqlQuery kasa(m_db, QStringLiteral("select nazwa from kasa where id = :id"));
    kasa.bind(QStringLiteral(":id"), m_kasaID);
    kasa.run();
    // A till that is not found is no error: the name stays empty, as cleared at the start.
    if (kasa.next())
        m_kasaNazwa = kasa.text(QStringLiteral("nazwa"));
}

qint32 TdmKPKWEngine::GetKontrahIDC(qint32 aKontrahID)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(centralaid, 0) as centralaid, coalesce(opcje, 0) as opcje from kontrahent "
                                        "where id = :id"));
    q.bind(QStringLiteral(":id"), aKontrahID);
    q.run();
    if (!q.next())
        return 0;
    const qint64 centrala = q.integer(QStringLiteral("centralaid"));
    // With centralaid 12, opcje 0x21 gives 12 and opcje 0x01 gives 0. Nulls were already turned
    // into 0 by the query.
    return centrala > 0 && (q.integer(QStringLiteral("opcje")) & 0x20) ? qint32(centrala) : 0;
}

void TdmKPKWEngine::UstawKontrah(qint32 KontrahID)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select nazwa, nip, regon, miejscowosc, kodpoczt, ulicanumer from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), KontrahID);
    q.run();
    const bool jest = q.next();
    // Only transaction type "K" may name a contractor that is not in the table; the header then
    // gets the id as passed, empty address fields and a single space as the name. The check comes
    // before the header test, so an unknown id is refused even with no document open.
    if (!jest && m_typTransakcji != QLatin1String("K"))
        throw EDokKPKW(dkcZlyKontrah, QStringLiteral("Kontrahent o podanym identyfikatorze nie istnieje!"));
    if (!m_naglowek)
        return;
    TNaglowekKPKW &n = *m_naglowek;
    n.KontrahID = KontrahID;
    n.NIP = jest ? q.text(QStringLiteral("nip")) : QString();
    n.Regon = jest ? q.text(QStringLiteral("regon")) : QString();
    n.Miejscowosc = jest ? q.text(QStringLiteral("miejscowosc")) : QString();
    n.KodPoczt = jest ? q.text(QStringLiteral("kodpoczt")) : QString();
    n.UlicaNumer = jest ? q.text(QStringLiteral("ulicanumer")) : QString();
    n.KontrahNazwa = jest ? q.text(QStringLiteral("nazwa")) : QStringLiteral(" ");
}

qint32 TdmKPKWEngine::DodajPoz(const QString &Opis, Currency Kwota, qint32 DotyczyDokID, qint32 DotyczyTypDokID)
{
    // One arg() for all: a description holding "%3" stays as it is.
    log(QStringLiteral("   DodajPoz (%1) %2   DotyczyDokID %3 TypDokID %4")
            .arg(Opis, kwotaTekst(Kwota), QString::number(DotyczyDokID), QString::number(DotyczyTypDokID)));
    // Before the current row, which is always the one added last.
    const qint32 id = ++m_licznik;
    // Inserting at the front moves the other elements, so references and iterators into
    // PozycjeVT() are invalid afterwards. The save walks the list from the front: after adding A
    // and then B, B is written first.
    m_vt.insert(m_vt.begin(), TPozycjaKPKW{id, Opis, Kwota, DotyczyDokID, DotyczyTypDokID});
    return id;
}

// Adds the positions' own PLN amounts and ignores currency rows, so it can differ from the
// KwotaRazem that the save computes through doGroszy.
Currency TdmKPKWEngine::RazemKwota() const
{
    Currency suma;
    for (const TPozycjaKPKW &p : m_vt)
        suma += p.Kwota;
    return suma;
}

Currency TdmKPKWEngine::wartoscWWalucie(qint32 pozID) const
{
    Currency suma;
    if (!m_waluta)
        return suma;
    for (const TPozWaluty &w : m_waluta->vtPozWaluty())
        if (w.PozDokID == pozID)
            suma += RoundDecRatio(2, __int128(w.Kurs.raw()) * w.Ilosc.raw(),
                                  __int128(Currency::kScale) * Currency::kScale);
    return suma;
}

qint32 TdmKPKWEngine::doGroszy(const TPozycjaKPKW &p) const
{
    // Currency rows are matched by the position's temporary id. With 10 units at 4.2537 the result
    // is 4254 whatever Kwota holds; with no such rows a Kwota of 50 gives 5000.
    Currency kwota = wartoscWWalucie(p.ID);
    if (kwota == Currency())
        kwota = p.Kwota;
    return qint32(RoundHalfUpRatio(__int128(kwota.raw()) * 100, Currency::kScale));
}

void TdmKPKWEngine::NadajNumer()
{
    if (!m_naglowek)
        throw EDokKPKW(dkcBrakPoz, QStringLiteral("Dokument nie ma żadnych pozycji!"));
    TNaglowekKPKW &n = *m_naglowek;
    if (n.TypDok == 0)
        throw EDokKPKW(dkcZlyTypDok, QStringLiteral("Podany typ dokumentu %1 jest nieprawidłowy!").arg(0));
    // The separate series applies to outgoing documents only: with the setting on, a KW of kind
    // "I" gets sub-kind 2, while a KP of kind "I" keeps the owner's id.
    quint16 podtyp = quint16(m_wlasciciel);
    if (n.TypDok == TypDokKW && n.RodzajTransakcji == QLatin1String("I")) {
        TRegAccess *reg = m_reg ? m_reg : GlobalRegAccess();
        if (reg && reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNumeracjaKWInkaso"), false))
            podtyp = 2;
    }
    // The number goes through a local, so if the generator throws, the header keeps the number it
    // had.
    QString nr;
    nrGen().GetDokNrOK(quint16(n.TypDok), podtyp, nr);
    n.NrDok = nr;
}

void TdmKPKWEngine::Zapisz(bool NieNadawajNumeruDok)
{
    log(QStringLiteral(" Zapis start"));
    // Both refusals come before the transaction is opened, so a document that is not ready uses up
    // no number and writes nothing.
    if (m_typDok != TypDokKW && m_typDok != TypDokKP)
        throw EDokKPKW(dkcZlyTypDok, QStringLiteral("Podany typ dokumentu %1 jest nieprawidłowy!").arg(m_typDok));
    if (!m_naglowek)
        throw EDokKPKW(dkcBrakPoz, QStringLiteral("Dokument nie ma żadnych pozycji!"));
    // Inside the caller's transaction this is a savepoint of it: a failure
    // takes back what the save wrote, the caller still decides the rest.
    db::Transaction tx = db::Transaction::begin(m_db);
    zapisz(NieNadawajNumeruDok);
    tx.commitOrThrow();
    log(QStringLiteral(" Zapis koniec"));
}

void TdmKPKWEngine::zapisz(bool NieNadawajNumeruDok)
{
    TNaglowekKPKW &n = *m_naglowek;
    // When numbering is declined, the number already in the header is stored unchanged.
    if (!NieNadawajNumeruDok)
        NadajNumer();
    log(QStringLiteral("   Nr dok : ") + n.NrDok);

    const qint32 centrala = GetKontrahIDC(n.KontrahID);
    // The document's own till comes first, then the callback, then the global one. The id found is
    // not put back into m_kasaID, so a 0 there is resolved afresh at the next save.
    const qint32 kasaID = m_kasaID != 0 ? m_kasaID : m_biezacaKasa ? m_biezacaKasa() : eKasaGetID();
    n.TypDok = m_typDok;
    n.Data = m_data;
    n.RodzajTransakcji = m_rodzajTransakcji;
    n.UzytkownikID = m_uzytkownikID;
    n.KasaID = kasaID;
    // Each of the two bits is set or cleared to match the current state and the others are kept:
    // 0x1 with takings paid in becomes 0x9, and with a head office as well 0x20009.
    n.StanDok = m_wplataUtargu ? n.StanDok | StanDokWplataUtargu : n.StanDok & ~StanDokWplataUtargu;
    n.StanDok = centrala != 0 ? n.StanDok | StanDokKontrahCentrala : n.StanDok & ~StanDokKontrahCentrala;

    // Sums amounts already rounded to grosze, so that the header agrees with its stored positions:
    // two positions of 0.125 give 13 + 13 = 26, not 25. The 64-bit sum leaves room while adding.
    qint64 razem = 0;
    for (const TPozycjaKPKW &p : m_vt)
        razem += doGroszy(p);
    n.KwotaRazem = qint32(razem);
    log(QStringLiteral("   Obliczam kwotę %1").arg(n.KwotaRazem));

    // The id alone is not enough: a save that failed after the insert leaves an id in memory for a
    // row that was rolled back. The missing stored copy then makes the next attempt insert again.
    if (n.ID == 0 || !m_naglowekZapisany) {
        db::SqlQuery ins(m_db, opisNagl().insertStatement(tabelaNagl()));
        bindNaglowek(ins, n);
        ins.bind(QStringLiteral(":id"), 0); // the table's next key
        ins.run();
        ins.next();
        n.ID = qint32(ins.integer(QStringLiteral("id")));
    } else {
        db::SqlQuery upd(m_db, opisNagl().updateStatement(tabelaNagl()));
        bindNaglowek(upd, n);
        upd.bind(QStringLiteral(":id"), n.ID);
        upd.run();
    }
    m_naglDokID = n.ID;
    log(QStringLiteral("   Zapisałem NaglDokID %1").arg(n.ID));

    const bool kp = m_typDok == TypDokKP;
    if (m_waluta) {
        // The currency rows refer to the document by id, so they can be written only after the
        // header has its key. They go in with the temporary position ids still on them.
        m_waluta->SetDokID(n.ID);
        m_waluta->SetTypDokID(typDokIDWaluty());
        m_waluta->SetData(m_data);
        m_waluta->SetKasaID(kasaID);
        if (kp)
            m_waluta->ZapiszPrzychod();
        else
            m_waluta->ZapiszRozchod();
    }

    const auto &opisPoz = db::TPozDokKasaDAccess::Desc();
    db::SqlQuery insPoz(m_db, opisPoz.insertStatement(tabelaPoz()));
    // Only this document's own currency rows: another document's rows may
    // carry the same id and position numbers.
    db::SqlQuery przepnij(m_db, QStringLiteral("update ") + (kp ? kWalutaPrzych : kWalutaRozch)
                                    + QStringLiteral(" set pozdokid = :nowy where dokid = :dok and typdokid = :typ "
                                                     "and pozdokid = :tymczasowy"));
    qint64 suma = 0;
    // The stored key is known only after the insert, so the currency rows are re-pointed one
    // position at a time: if temporary id 2 is stored as 731, this document's rows with pozdokid 2
    // change to 731.
    for (const TPozycjaKPKW &p : m_vt) {
        const qint32 kwota = doGroszy(p);
        // ID 0 takes the table's next key; PlatnoscID 0 is the column's default.
        opisPoz.bindRow(insPoz, TPozDokKasa{0, n.ID, p.Nazwa, kwota, p.DotyczyDokID, p.DotyczyTypDokID, 0});
        insPoz.run();
        insPoz.next();
        const qint32 id = qint32(insPoz.integer(QStringLiteral("id")));
        log(QStringLiteral("   Zapisałem pozycję ID=%1 (%2) %3 ")
                .arg(QString::number(id), p.Nazwa, QString::number(kwota)));
        if (m_waluta && !m_waluta->vtPozWaluty().isEmpty()) {
            przepnij.bind(QStringLiteral(":nowy"), id);
            przepnij.bind(QStringLiteral(":dok"), n.ID);
            przepnij.bind(QStringLiteral(":typ"), typDokIDWaluty());
            przepnij.bind(QStringLiteral(":tymczasowy"), p.ID);
            przepnij.run();
        }
        suma += kwota;
    }

    // The first total was taken before the currency record saved its rows. Should that have
    // changed what they are worth, the header is corrected to the sum of the positions actually
    // written.
    if (n.KwotaRazem != suma) {
        n.KwotaRazem = qint32(suma);
        log(QStringLiteral("   Aktualizuję kwotę %1").arg(kwotaTekst(Currency::fromHundredths(suma))));
        db::SqlQuery upd(m_db, QStringLiteral("update ") + tabelaNagl()
                                   + QStringLiteral(" set kwotarazem = :kwota where id = :id"));
        upd.bind(QStringLiteral(":kwota"), n.KwotaRazem);
        upd.bind(QStringLiteral(":id"), n.ID);
        upd.run();
    }
    // Reached only when every statement has succeeded; after a failure AnulujZapis still returns
    // to the earlier state, and a new document still counts as not stored.
    m_naglowekZapisany = m_naglowek;
}

void TdmKPKWEngine::AnulujZapis()
{
    try {
        // Works in memory only. For a document never stored the copy is empty, so the header
        // disappears and Zapisz refuses until Nowy or Otworz is called.
        m_naglowek = m_naglowekZapisany;
        m_vt.clear();
        if (m_waluta)
            m_waluta->Nowy();
    } catch (const std::exception &e) {
        log(QStringLiteral(" Błąd przy anulowaniu: ") + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TdmKPKWEngine"), QStringLiteral("AnulujZapis"), &e);
        // Cancelling never fails its caller.
    }
}

void TdmKPKWEngine::CloseQuery()
{
    try {
        if (m_naglowek)
            log(QStringLiteral(" Zamykam query"));
        // Drops what was loaded from the database; the positions being built and the currency
        // record are left in place.
        m_naglowek.reset();
        m_naglowekZapisany.reset();
        m_pozycje.clear();
        m_pozycjeZWal.clear();
    } catch (const std::exception &e) {
        log(QStringLiteral(" Błąd przy zamykaniu: ") + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TdmKPKWEngine"), QStringLiteral("CloseQuery"), &e);
        // Closing never fails its caller.
    }
}

} // namespace vask::cash
