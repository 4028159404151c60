// Corrections of header data of an issued sales document: the customer, the
// vehicle, the reason, the split payment and the payment forms. Each writes a
// correction of the latest state that repeats its positions and carries
// state 0x400000.

#include "corrections/korektynaglowka.h"

#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/korektarozch.h"
#include "db/records/dataczas.h"
#include "db/records/odaformplat.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "invoicing/pojazddokrozch.h"
#include "sales/ksefswitches.h"
#include "sales/salestables.h"
#include "tills/payments/edformyplat.h"

#include <mutex>

namespace vask::corrections {

namespace {

// Written as the whole state of the new correction, so no state bit of the document it follows is
// carried over.
constexpr qint32 kKorektaNaglowka = 0x400000;

// Guards the slot below. As a function's static it is made at the first call, so it is ready
// whenever other code first asks for it.
std::mutex &widokMutex()
{
    static std::mutex m;
    return m;
}

// Reach it only with widokMutex held; SetWidokKorektNaglowka and WidokKorektNaglowka do so.
std::shared_ptr<IWidokKorektNaglowka> &widokSlot()
{
    static std::shared_ptr<IWidokKorektNaglowka> w;
    return w;
}

// Throws when no dialogs are installed. The entry points call it first, so they fail before a
// document is loaded.
IWidokKorektNaglowka &widok()
{
    std::shared_ptr<IWidokKorektNaglowka> w = WidokKorektNaglowka();
    if (!w)
        throw EKorektaRozch(QStringLiteral("Brak okna korekty dokumentu.").toStdString());
    // The module keeps the installed dialogs for the program's life.
    return *w;
}

// True for the types that are corrections themselves. A further correction of one of these keeps
// its type and its DotyczyDokID.
bool korekta(int typ)
{
    return typ == 10 || typ == 29 || typ == 30 || typ == 39 || typ == 65;
}

// The rows of a payment-form change: the new form with what the card does
// not pay, and the card part with its share of the VAT.
QList<db::TRecFplDok> FormyPoZmianie(qint32 FormaPlID, qint32 TerminPl, qint32 NaKarteID, Currency NaKarte,
                                     Currency Kwota, Currency KwotaVAT)
{
    // The VAT is shared in proportion to the amount: with Kwota 123.00, KwotaVAT 23.00 and NaKarte
    // 61.50 the card part gets 23.00 * 61.50 / 123.00 = 11.50. The test of Kwota keeps a zero
    // amount from becoming the divisor.
    const Currency vatKarty =
        NaKarte != Currency() && Kwota != Currency() ? KwotaVAT.mulDiv(NaKarte, Kwota, 2) : Currency();
    QList<db::TRecFplDok> formy;
    db::TRecFplDok r;
    r.FormaPlID = FormaPlID;
    r.TerminPl = TerminPl;
    r.Kwota = Kwota - NaKarte;
    // Taken as the remainder and not worked out by a second division, so rounding cannot make the
    // two VAT parts differ from KwotaVAT in total.
    r.KwotaVAT = KwotaVAT - vatKarty;
    formy << r;
    if (NaKarte != Currency() && NaKarteID > 0) {
        r.FormaPlID = NaKarteID;
        r.TerminPl = 0;
        r.Kwota = NaKarte;
        r.KwotaVAT = vatKarty;
        formy << r;
    }
    return formy;
}

} // namespace

// After the swap w holds the previous dialogs, which leave through the return value. If the caller
// drops them, they are destroyed after the lock is released.
std::shared_ptr<IWidokKorektNaglowka> SetWidokKorektNaglowka(std::shared_ptr<IWidokKorektNaglowka> w)
{
    std::lock_guard<std::mutex> lock(widokMutex());
    std::swap(widokSlot(), w);
    return w;
}

// The caller gets its own share of the ownership. The lock covers only the reading of the slot,
// not later calls on the dialogs.
std::shared_ptr<IWidokKorektNaglowka> WidokKorektNaglowka()
{
    std::lock_guard<std::mutex> lock(widokMutex());
    return widokSlot();
}

// The character is upper-cased before the test, so a small Polish letter passes as its capital.
// The control codes 8, 10, 13 and 27 pass so that editing keys still work in a field that uses the
// filter.
QChar ZnakNrRej(QChar c)
{
    const QChar u = c.toUpper();
    const char16_t k = u.unicode();
    if (k == 8 || k == 10 || k == 13 || k == 27 || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')
        || QStringView(u"ĄĆĘŁŃÓŚŹŻ").contains(u))
        return u;
    return QChar();
}

// "wa-12 3" gives "WA123": the hyphen and the blank are dropped. Line feeds and the other control
// codes that ZnakNrRej lets through stay in the text.
QString FiltrujNrRej(const QString &tekst)
{
    QString wynik;
    for (QChar c : tekst) {
        const QChar z = ZnakNrRej(c);
        if (!z.isNull())
            wynik += z;
    }
    return wynik;
}

// Milder than FiltrujNrRej: it removes only blanks and tabs, keeps hyphens and other signs, and
// leaves small Polish letters as they are. "wa 12-ł" gives "WA12-ł".
QString NormalizujNrRej(const QString &nr)
{
    QString wynik;
    for (QChar c : nr) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        wynik += c >= QLatin1Char('a') && c <= QLatin1Char('z') ? c.toUpper() : c;
    }
    return wynik;
}

// The comparison ignores case because NormalizujNrRej does not raise Polish letters: "łd 123"
// becomes "łD123" and still equals "ŁD123". "WA-123" and "WA123" stay different.
bool TenSamNrRej(const QString &a, const QString &b)
{
    return NormalizujNrRej(a).compare(NormalizujNrRej(b), Qt::CaseInsensitive) == 0;
}

// The match is exact and minds the case, so "k" is not found. Letters that the table gives, such
// as "GK" or "K2", are not keys in it, so callers must pass the letter of the original document
// and not that of a correction.
std::optional<QString> LiteraKorekty(const QString &litera)
{
    static const QList<std::pair<QStringList, QString>> tabela = {
        {{"G"}, "GK"}, {{"X"}, "XK"}, {{"K"}, "KK"}, {{"K1"}, "K2"}, {{"F"}, "FK"},
        {{"T"}, "TK"}, {{"W"}, "WK"}, {{"Y"}, "YK"}, {{"Z", "ZN", "ZZ"}, "ZK"}, {{"BP"}, "ZK"},
        {{"R"}, "RK"}, {{"A"}, "AK"}, {{"U"}, "UK"}, {{"L"}, "LK"}, {{"O"}, "OK"},
    };
    for (const auto &[z, na] : tabela)
        if (z.contains(litera))
            return na;
    return std::nullopt;
}

// What a header correction changes; everything else is the latest state's.
struct TdmKorektaRozchEngine::TZmianaNaglowka
{
    // Only borrowed: the data must live until ZapiszKorekteNaglowka returns.
    const TKorektaKontrahentaDane *Kontrahent = nullptr;
    // Written in every case: an empty text replaces the one in the latest state, unlike the
    // optional fields, which leave the old value when not given.
    QString OdbiorcaDok;
    std::optional<qint32> SplitPayment;
    // The vehicle step with this number; none: the latest state's vehicle.
    std::optional<QString> NrRej;
    QString Przyczyna;
    // New payment rows (form, term, amount, VAT); none: the latest state's
    // rows with amount and VAT 0.
    std::optional<QList<db::TRecFplDok>> Formy;
};

// Writes one correction on top of aDokID, which must be the latest state; this is not checked
// here. A is that state, dok the original document that supplies the transaction letter, and B the
// new header. The header goes in first because the positions, payment rows and reason need its ID.
// Then A is marked as corrected, and all of it is committed together.
void TdmKorektaRozchEngine::ZapiszKorekteNaglowka(qint32 aDokID, const TZmianaNaglowka &z)
{
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    const auto &opisNagl = db::TNaglDokRozchDAccess::Desc();
    Log(QStringLiteral(" Start korekty naglowka DokRozchID:%1").arg(aDokID));
    // Inside the caller's transaction this is a savepoint: a failure takes
    // back only what this correction wrote.
    db::Transaction tx = db::Transaction::begin(m_db);
    db::TRecNaglDokRozch A = CzytajNaglowek(aDokID);
    // When A is itself a correction its letter has already been changed, and LiteraKorekty would
    // not find it. The letter is therefore looked up from the document that A refers to.
    const db::TRecNaglDokRozch dok = korekta(A.TypDok) && A.DotyczyDokID > 0 ? CzytajNaglowek(A.DotyczyDokID) : A;

    QString litera = dok.TypTransakcji.text();
    // A type 1 document with DotyczyTypDok 12 keeps its letter unchanged. Elsewhere a letter
    // outside the table is an error, except for types 38 and 39, which keep theirs.
    if (!(dok.TypDok == 1 && dok.DotyczyTypDok == 12)) {
        const std::optional<QString> k = LiteraKorekty(litera);
        if (k)
            litera = *k;
        else if (dok.TypDok != 39 && dok.TypDok != 38)
            throw EKorektaRozch(QStringLiteral("%1: Nieznany typ transakcji %2.")
                                    .arg(QStringLiteral("dmKorektaRozch"), litera)
                                    .toStdString());
    }

    // A full copy, so whatever is not set below carries over from the latest state. Document 100
    // of type 1 gets correction 101 with type 10, DotyczyDokID 100 and PrevID 100; the next one,
    // 102, keeps type 10 and DotyczyDokID 100 and has PrevID 101.
    db::TRecNaglDokRozch B = A;
    if (!korekta(A.TypDok)) {
        // The first correction of a document refers to it.
        B.TypDok = qint16(A.TypDok == 1 ? 10 : RodzajKorekty(A.TypDok));
        B.DotyczyDokID = A.ID;
    }
    // Stops a type that has no correction type before a number is drawn or a row is written.
    if (B.TypDok == 0)
        throw EKorektaRozch(QStringLiteral("Niewłaściwy typ dokumentu %1").arg(A.TypDok).toStdString());
    B.PrevID = A.ID;
    B.ID = 0;
    // Firma is not copied, as the header does not take it; ZapiszKontrahenta stores it with the
    // customer.
    if (const TKorektaKontrahentaDane *k = z.Kontrahent) {
        B.KontrahID = k->Kontrahent.ID;
        B.KontrahNazwa = k->Kontrahent.Nazwa;
        B.NIP = k->Kontrahent.NIP;
        B.REGON = k->Kontrahent.Regon;
        B.KodPoczt = k->Kontrahent.KodPoczt;
        B.Miejscowosc = k->Kontrahent.Miasto;
        B.UlicaNumer = k->Kontrahent.UlicaNr;
        B.Poczta = k->Kontrahent.Poczta;
        B.KodKraju = k->Kontrahent.KodKraju;
        // The new payer's data go with the new payer's ID.
        const bool platnik = k->Platnik.ID != 0;
        // ID 0 removes the payer that the latest state had, and the fields below are then emptied
        // whatever texts Platnik holds.
        B.PlatnikId = k->Platnik.ID;
        B.PlatnikNazwa = platnik ? k->Platnik.Nazwa : QString();
        B.PlatnikNIP = platnik ? k->Platnik.NIP : QString();
        B.PlatnikRegon = platnik ? k->Platnik.Regon : QString();
        B.PlatnikKodPoczt = platnik ? k->Platnik.KodPoczt : QString();
        B.PlatnikMiejscowosc = platnik ? k->Platnik.Miasto : QString();
        B.PlatnikUlicaNumer = platnik ? k->Platnik.UlicaNr : QString();
        B.PlatnikPoczta = platnik ? k->Platnik.Poczta : QString();
        B.PlatnikKodKraju = platnik ? k->Platnik.KodKraju : QString();
    }
    // The clock is read once for the date, the time and the numbering, so they cannot fall on
    // different sides of midnight.
    const QDateTime teraz = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
    B.UzytkownikId = UzytkownikDesc().ID;
    B.StanDokumentu = kKorektaNaglowka;
    B.Data = db::DateTimeToData(teraz);
    B.Czas = db::DateTimeToCzas(teraz);
    B.TypTransakcji = litera;
    B.OdbiorcaDok = z.OdbiorcaDok;
    if (z.SplitPayment)
        B.SplitPayment = *z.SplitPayment;
    B.KSEF = sales::StanKSEFDoZapisu(A.KSEF);
    // Must follow the customer and OdbiorcaDok above, because the vehicle is looked up with the
    // values of the correction and not with those of A.
    if (z.NrRej) {
        const QString nr = z.NrRej->trimmed();
        // No number names no vehicle.
        B.IdAuto = nr.isEmpty() ? 0 : invoicing::PojazdDokumentu(m_db, nr, B.KontrahID, B.OdbiorcaDok.text());
        B.NumerRej = nr;
    }

    QString nrDok;
    // The number is drawn for the correction's own type, so B.TypDok has to be final by now.
    db::TDokNrGen::CreateSession(m_db, m_env.Zegar)->GetDokNrOK(quint16(B.TypDok), 0, nrDok, teraz);
    B.NrDok = nrDok;
    db::SqlQuery ins(m_db, opisNagl.insertStatement(t.NaglDokRozch));
    opisNagl.bindRow(ins, B);
    ins.run();
    // The insert hands back the stored row. Reading it into B replaces the ID of 0 with the real
    // one, which the rows below refer to.
    ins.next();
    opisNagl.readRow(ins, B);
    Log(QStringLiteral("  Korekta naglowka - ID:%1  TypDok:%2 DotyczyDokID:%3 PrevID:%4")
            .arg(B.ID)
            .arg(B.TypDok)
            .arg(B.DotyczyDokID)
            .arg(B.PrevID));

    const auto &opisPoz = db::TPozDokRozchDAccess::Desc();
    db::SqlQuery insPoz(m_db, opisPoz.insertOnlyStatement(t.PozDokRozch));
    for (db::TRecPozDokRozch r : CzytajPozycje(A.ID)) {
        // DodID points to the position just before, DotyczyPozID to the first in the chain.
        // Position 7 is repeated as 20 with DodID 7 and DotyczyPozID 7; the next correction
        // repeats 20 as 31 with DodID 20 and DotyczyPozID still 7. Both must be set before the ID
        // is cleared.
        r.DodID = r.ID;
        if (r.DotyczyPozID == 0)
            r.DotyczyPozID = r.ID;
        r.ID = 0;
        r.NaglDokRozchID = B.ID;
        r.NaglTrID = 0;
        r.PozTransakcID = 0;
        opisPoz.bindRow(insPoz, r);
        insPoz.run();
    }

    const auto &opisFpl = db::TFplDokDAccess::Desc();
    QList<db::TRecFplDok> formy;
    // Given rows stand for the whole set; the rows of the latest state are then not read at all.
    if (z.Formy) {
        formy = *z.Formy;
    } else {
        db::SqlQuery f(m_db, QStringLiteral("select ") + opisFpl.selectList()
                                 + QStringLiteral(" from FplDok where DokID = :ID and TableDok = :TableDok order by ID"));
        // DokID alone does not name a document here, as the rows also carry the code of the table
        // that the ID belongs to.
        f.bind(QStringLiteral(":ID"), A.ID).bind(QStringLiteral(":TableDok"), t.NaglDokTableCode);
        f.run();
        while (f.next()) {
            db::TRecFplDok r;
            opisFpl.readRow(f, r);
            // Form and term are repeated without an amount, so a correction that does not touch
            // the payment adds nothing to what was paid.
            r.Kwota = r.KwotaVAT = Currency();
            formy << r;
        }
    }
    db::SqlQuery insFpl(m_db, opisFpl.insertOnlyStatement(QStringLiteral("fpldok")));
    for (db::TRecFplDok r : formy) {
        r.ID = 0;
        r.DokID = B.ID;
        r.TableDok = t.NaglDokTableCode;
        opisFpl.bindRow(insFpl, r);
        insFpl.run();
    }

    // Bit 4 marks the state as corrected, which makes AnulujDok refuse it: 0x400000 becomes
    // 0x400004. Only this column is updated, so the rest of the issued header stays as it was.
    A.StanDokumentu |= 4;
    const QStringList stan{QStringLiteral("StanDokumentu")};
    db::SqlQuery upd(m_db, opisNagl.updateStatement(t.NaglDokRozch, stan));
    opisNagl.bindColumns(upd, A, stan);
    upd.run();

    // Trimmed only for the test: a reason of blanks adds no row, while any other is stored exactly
    // as given.
    const QString przyczyna = z.Przyczyna.trimmed();
    if (!przyczyna.isEmpty()) {
        db::SqlQuery d(m_db, QStringLiteral("insert into DodNagRozch (ID, UWAGI) values (:ID, :UWAGI)"));
        d.bind(QStringLiteral(":ID"), B.ID).bind(QStringLiteral(":UWAGI"), z.Przyczyna);
        d.run();
    }
    // Needs the new ID, so it follows the insert, and stays before the commit so that a failure
    // here undoes the correction too.
    NadajKSEFUUID(m_db, B.ID, A.KSEF);
    tx.commitOrThrow();
    // Set only after the commit, so a failed attempt leaves the earlier value. Inside a caller's
    // transaction the correction can still be rolled back later.
    IDKor = B.ID;
    Log(QStringLiteral(" Stop korekty naglowka"));
}

void TdmKorektaRozchEngine::ZapiszKorektaKontrahenta(qint32 aDokID, const TKorektaKontrahentaDane &dane)
{
    TZmianaNaglowka z;
    z.Kontrahent = &dane;
    z.OdbiorcaDok = dane.OdbiorcaDok;
    z.Przyczyna = dane.Przyczyna;
    const QString nr = dane.NrRej.trimmed();
    // The vehicle is looked up again only when the number differs from the stored one. The
    // comparison is exact, so a change of case or an inner blank counts as a change. Clearing the
    // number also differs, and takes the vehicle off the correction.
    if (nr != numerRej(aDokID))
        z.NrRej = nr;
    ZapiszKorekteNaglowka(aDokID, z);
}

void TdmKorektaRozchEngine::ZapiszKorektaPojazdu(qint32 aDokID, const QString &aNrRej, const QString &aPrzyczyna,
                                                 const QString &AosobaOdb)
{
    TZmianaNaglowka z;
    z.OdbiorcaDok = AosobaOdb;
    z.Przyczyna = aPrzyczyna;
    const QString nr = aNrRej.trimmed();
    // The same number leaves the vehicle alone, but the correction is still written with the
    // reason and the receiving person.
    if (nr != numerRej(aDokID))
        z.NrRej = nr;
    ZapiszKorekteNaglowka(aDokID, z);
}

void TdmKorektaRozchEngine::ZapiszKorektaPrzyczyny(qint32 aDokID, const QString &aPrzyczyna, const QString &AosobaOdb)
{
    TZmianaNaglowka z;
    z.OdbiorcaDok = AosobaOdb;
    z.Przyczyna = aPrzyczyna;
    ZapiszKorekteNaglowka(aDokID, z);
}

void TdmKorektaRozchEngine::ZapiszKorektaSplitPayment(qint32 aDokID, const QString &aPrzyczyna,
                                                      const QString &AosobaOdb, bool ASplitPayment)
{
    TZmianaNaglowka z;
    z.OdbiorcaDok = AosobaOdb;
    z.Przyczyna = aPrzyczyna;
    // Either answer gives a value, 1 for on and 2 for off, so the setting of the latest state is
    // always replaced.
    z.SplitPayment = ASplitPayment ? 1 : 2;
    ZapiszKorekteNaglowka(aDokID, z);
}

void TdmKorektaRozchEngine::ZapiszKorektaFormaPL(qint32 aDokID, const QString &aPrzyczyna, const QString &AosobaOdb,
                                                 qint32 NaKarteID, qint32 TerminPl, qint32 FormaPlID, Currency NaKarte,
                                                 Currency Kwota, Currency KwotaVAT)
{
    TZmianaNaglowka z;
    z.OdbiorcaDok = AosobaOdb;
    z.Przyczyna = aPrzyczyna;
    // Kwota and KwotaVAT are the whole amounts with the card part included; FormyPoZmianie takes
    // that part out.
    z.Formy = FormyPoZmianie(FormaPlID, TerminPl, NaKarteID, NaKarte, Kwota, KwotaVAT);
    ZapiszKorekteNaglowka(aDokID, z);
}

// Updates the customer's own record, apart from any document. ID 0 writes nothing and gives 0. It
// opens no transaction, so the caller decides whether the update stands together with a
// correction.
qint32 TdmKorektaRozchEngine::ZapiszKontrahenta(const TDaneKontrahentaKor &k)
{
    if (k.ID == 0)
        return 0;
    db::SqlQuery q(m_db, QStringLiteral("update KONTRAHENT set Nazwa = :Nazwa, NIP = :NIP, Regon = :Regon, "
                                        "KodPoczt = :KodPoczt, Miejscowosc = :Miejscowosc, UlicaNumer = :UlicaNumer, "
                                        "Poczta = :Poczta, KodKraju = :KodKraju, Firma = :Firma where ID = :ID"));
    q.bind(QStringLiteral(":Nazwa"), k.Nazwa).bind(QStringLiteral(":NIP"), k.NIP).bind(QStringLiteral(":Regon"), k.Regon);
    q.bind(QStringLiteral(":KodPoczt"), k.KodPoczt).bind(QStringLiteral(":Miejscowosc"), k.Miasto);
    q.bind(QStringLiteral(":UlicaNumer"), k.UlicaNr).bind(QStringLiteral(":Poczta"), k.Poczta);
    q.bind(QStringLiteral(":KodKraju"), k.KodKraju).bind(QStringLiteral(":Firma"), k.Firma);
    q.bind(QStringLiteral(":ID"), k.ID);
    q.run();
    return k.ID;
}

// An empty text means either no number or no such document. It is trimmed because the callers
// compare it with a trimmed number.
QString TdmKorektaRozchEngine::numerRej(qint32 DokID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select NumerRej from ") + sales::SalesTables(FWlasciciel).NaglDokRozch
                             + QStringLiteral(" where ID = :ID"));
    q.bind(QStringLiteral(":ID"), DokID);
    q.run();
    return q.next() ? q.text(QStringLiteral("NumerRej")).trimmed() : QString();
}

// Wczytaj comes before the dialog because the dialog and the saving both work on PrevID, the
// latest state, and not on the DokID passed in. False means the dialog was not confirmed and
// nothing was written. The customer's own record is not touched here.
bool TdmKorektaRozchEngine::KorektaKontrahenta(qint32 DokID)
{
    IWidokKorektNaglowka &w = widok();
    Wczytaj(DokID);
    TKorektaKontrahentaDane d;
    if (!w.KorektaKontrahenta(PrevID, d))
        return false;
    ZapiszKorektaKontrahenta(PrevID, d);
    return true;
}

bool TdmKorektaRozchEngine::KorektaPojazdu(qint32 DokID)
{
    IWidokKorektNaglowka &w = widok();
    Wczytaj(DokID);
    QString nr, przyczyna, osoba;
    if (!w.KorektaPojazdu(PrevID, nr, przyczyna, osoba))
        return false;
    ZapiszKorektaPojazdu(PrevID, nr, przyczyna, osoba);
    return true;
}

bool TdmKorektaRozchEngine::KorektaPrzyczyny(qint32 DokID)
{
    IWidokKorektNaglowka &w = widok();
    Wczytaj(DokID);
    QString przyczyna, odbiorca;
    if (!w.KorektaPrzyczyny(PrevID, przyczyna, odbiorca))
        return false;
    ZapiszKorektaPrzyczyny(PrevID, przyczyna, odbiorca);
    return true;
}

bool TdmKorektaRozchEngine::KorektaSplitPayment(qint32 DokID)
{
    IWidokKorektNaglowka &w = widok();
    Wczytaj(DokID);
    bool split = false;
    QString przyczyna, osoba;
    if (!w.KorektaSplitPayment(PrevID, split, przyczyna, osoba))
        return false;
    ZapiszKorektaSplitPayment(PrevID, przyczyna, osoba, split);
    return true;
}

// Takes over the payment window, which is destroyed when the method ends. A missing window is an
// error raised before the document is loaded.
bool TdmKorektaRozchEngine::KorektaFormaPL(qint32 DokID, std::unique_ptr<cash::TFEdFormyPlat> FKorFpl, Currency aKwota,
                                           Currency aKwotaVat)
{
    if (!FKorFpl)
        throw EKorektaRozch(QStringLiteral("Brak okna formy płatności.").toStdString());
    Wczytaj(DokID);
    if (FKorFpl->Exec() != cash::EdFormyPlatOK)
        return false;
    qint32 forma = 0, termin = 0, naKarteID = 0;
    Currency naKarte;
    FKorFpl->GetData(forma, termin, naKarteID, naKarte);
    // The card part the change adds goes through the terminal first.
    if (FKorFpl->WyslijNaTerminal()
        && !FKorFpl->NaTerminal(FKorFpl->ObliczNewKwotaNaKarte(), PayTermTrData(), WorkerID, naKarteID)) {
        // Reached only when the terminal was asked and did not accept. The method returns before
        // anything is saved, so the document keeps its payment forms.
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zmienić formy płatności ze względu na błąd terminala"),
                         Prompt::Ok);
        return false;
    }
    // No dialog asks for a reason here, so a fixed text is stored, and the receiving person comes
    // from the engine's own OdbiorcaDok.
    ZapiszKorektaFormaPL(PrevID, QStringLiteral("Zmiana Formy płatności"), OdbiorcaDok, naKarteID, termin, forma,
                         naKarte, aKwota, aKwotaVat);
    return true;
}

} // namespace vask::corrections
