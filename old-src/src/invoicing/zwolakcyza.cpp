/*
 * Issues, cancels and prints the excise exemption document (DDWOZOA) of a goods issue note (WZ), a
 * NaglDokRozch row with TypDok 3. The document has no table of its own here: its number sits in
 * the Akcyza column of the WZ, where 0 means none was issued. TZwolAkcyza reads the WZ and changes
 * that column together with the number counter in one transaction. Printing is a separate path:
 * RegisterZwolAkcyza hands a factory to the print module, the source it builds loads the note
 * through TdmZwolAkcyza, and template tokens are answered by number in Pole. The print path takes
 * its connection from a shared setting, which has to be set before a source is built.
 */
#include "invoicing/zwolakcyza.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QSqlRecord>
#include <QLoggingCategory>

#include <mutex>

namespace vask::invoicing {

namespace {

Q_LOGGING_CATEGORY(lcZwolAkcyza, "vask.invoicing.akcyza")

QSqlDatabase mainSession()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Shared connection for printouts, held in a function-local static. While it is not valid, GetDane
// falls back to the main session.
QSqlDatabase &printSession()
{
    static QSqlDatabase db;
    return db;
}

// Copies the current row into a map keyed by lower-case column name, so that lookups don't depend
// on the case the database reports. Two columns with the same name would collapse into the later
// one.
QVariantMap wiersz(const db::SqlQuery &q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toLower(), r.value(i));
    return m;
}

// Reads a global setting; without a registry the answer is an empty string, so a printout or
// heading still gets built, with a gap in it.
QString globalText(const char *path, const char *ident, bool upper = false)
{
    TRegAccess *r = GlobalRegAccess();
    return r ? r->ReadString(QString::fromLatin1(path), QString::fromLatin1(ident), QString(), upper) : QString();
}

QString tekst(const QVariantMap &m, const char *name)
{
    return m.value(QString::fromLatin1(name)).toString();
}

// The quantity of a position: hundredths of a litre for fuel.
QString ilosc(const QVariantMap &p)
{
    // A quantity that can't be parsed falls back to a default Currency instead of stopping the
    // printout.
    const Currency q = Currency::fromDecimalString(tekst(p, "ilosc")).value_or(Currency());
    if (p.value(QStringLiteral("typpoztow")).toInt() == 1)
        return Currency::fromRatio(q.raw(), 100, 2).toDecimalString(2);
    return q.toDecimalString(0);
}

// Joins the print engine to the data module. SetParams has to come before Open, which takes the
// document ID from the stored copy of the record.
class TZwolAkcyzaSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_rec = *static_cast<const TPSZwolAkcyza *>(record);
        return true;
    }
    void Open() override { m_dm.GetDane(m_rec.DokID); }
    void Close() override { m_dm.ClsDane(); }
    void GetField(TFieldToken &token) override { token.SetString(m_dm.Pole(token.Number(), m_rec)); }
    // True means the block has ended, false that another position is ready. GetDane leaves the
    // cursor on the first position, so with three positions the calls answer false, false, true.
    // Blocks other than the four listed end at once.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        for (int n : {100, 200, 300, 400}) {
            if (!IsBlock(token, n))
                continue;
            if (m_dm.NastepnaPozycja())
                return false;
            // Block 100 puts the cursor back on the first position when it ends, so whatever is
            // printed next starts from there. The other three leave it on the last one.
            if (n == 100)
                m_dm.PrzewinPozycje();
            return true;
        }
        return true;
    }

private:
    TPSZwolAkcyza m_rec;
    // The connection is copied when the source is built; a later SetZwolAkcyzaSession doesn't
    // reach a source that already exists.
    TdmZwolAkcyza m_dm{printSession()};
};

// Builds the parts of one printout and passes them out through the reference parameters, keeping
// no pointer itself. The source has to be created before the tokens, which are constructed on it.
quint16 szablon(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                TTemplateTokens *&tokens)
{
    s = new TZwolAkcyzaSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ZwolAkcyza.ima"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ZwolAkcyza.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// Expands %n to the number and %r to the year, copying other characters as they are. "%n/%r" with
// "7" and "2024" gives "7/2024".
QString FormatNaglDokAkc(const QString &strformat, const QString &anrdok, const QString &arokdok)
{
    QString s;
    for (qsizetype i = 0; i < strformat.size(); ++i) {
        if (strformat.at(i) != QLatin1Char('%')) {
            s += strformat.at(i);
            continue;
        }
        if (i + 1 < strformat.size()) {
            const QChar c = strformat.at(i + 1);
            if (c == QLatin1Char('n'))
                s += anrdok;
            else if (c == QLatin1Char('r'))
                s += arokdok;
        }
        // Steps over the character after the percent sign whether it was known or not, so "%x" and
        // "%%" leave nothing in the result. A percent sign at the very end vanishes too.
        ++i;
    }
    return s;
}

TdmZwolAkcyza::TdmZwolAkcyza(QSqlDatabase db) : m_db(std::move(db)) {}

// Loads the header, positions and contractor, and succeeds when the header is unique and neither
// of the other two is empty. Old data is cleared first, so a failed load can't show the previous
// document.
bool TdmZwolAkcyza::GetDane(qint32 aDokID)
{
    ClsDane();
    try {
        const QSqlDatabase db = m_db.isValid() ? m_db : mainSession();
        db::SqlQuery n(db, QStringLiteral("select * from NaglDokRozch where ID = :ID and TypDok = 3"));
        n.bind(QStringLiteral(":ID"), aDokID);
        n.run();
        if (!n.next())
            return false;
        m_nagl = wiersz(n);
        if (n.next())
            return false;
        // The inner joins leave out a position whose goods or unit row is missing. Ordering by ID
        // fixes the sequence that the printed counter follows.
        db::SqlQuery p(db, QStringLiteral(
            "select PDR.ILOSC, PDR.POZTOWNAZWA, PT.TYPPOZTOW, PT.INDTOW, M.NAZWASKR JednSprz "
            "from PozDokRozch PDR, PozTow PT, Miary M where PDR.NaglDokRozchID = :NaglDokRozchID "
            "and PT.ID = PDR.POZTOWID and M.ID = PT.JEDNSPRZEDID order by PDR.ID"));
        p.bind(QStringLiteral(":NaglDokRozchID"), aDokID);
        p.run();
        while (p.next())
            m_poz << wiersz(p);
        db::SqlQuery k(db, QStringLiteral("select * from Kontrahent where ID = :ID"));
        k.bind(QStringLiteral(":ID"), m_nagl.value(QStringLiteral("kontrahid")));
        k.run();
        if (k.next())
            m_kontrah = wiersz(k);
        m_open = !m_poz.isEmpty() && !m_kontrah.isEmpty();
    } catch (const std::exception &e) {
        // The caller gets false: no printout without all three.
        qCWarning(lcZwolAkcyza) << "note" << aDokID << "not read for the excise release:" << e.what();
        m_open = false;
    }
    m_biezaca = 0;
    m_licznik = 1;
    return m_open;
}

void TdmZwolAkcyza::ClsDane()
{
    m_open = false;
    m_nagl.clear();
    m_kontrah.clear();
    m_poz.clear();
    m_biezaca = 0;
    m_licznik = 1;
}

// Moves to the next position and keeps m_licznik one above m_biezaca. On the last position, or
// with an empty list, it answers false and changes nothing.
bool TdmZwolAkcyza::NastepnaPozycja()
{
    if (m_biezaca + 1 >= m_poz.size())
        return false;
    ++m_biezaca;
    ++m_licznik;
    return true;
}

void TdmZwolAkcyza::PrzewinPozycje()
{
    m_biezaca = 0;
    m_licznik = 1;
}

// Gives the text for one template token; an unknown number gives an empty string. Tokens 11, 12,
// 15 to 17 and 21 come from global settings and 30 from the print record, so they don't depend on
// the loaded note.
QString TdmZwolAkcyza::Pole(int token, const TPSZwolAkcyza &rec) const
{
    // An empty map stands in when nothing is open, which makes tokens 32 to 35 come out empty
    // without a check in each case.
    const QVariantMap poz = m_open && m_biezaca < m_poz.size() ? m_poz.at(m_biezaca) : QVariantMap();
    const QDateTime data = m_nagl.value(QStringLiteral("data")).toDateTime();
    switch (token) {
    case 11: return globalText("AJENT\\", "Nazwa", true);
    case 12: return globalText("AJENT\\", "Adres", true);
    case 13: return m_open ? tekst(m_nagl, "kontrahnazwa") : QString();
    case 14:
        return m_open ? tekst(m_nagl, "ulicanumer") + QStringLiteral(", ") + tekst(m_nagl, "kodpoczt") + QLatin1Char(' ')
                            + tekst(m_nagl, "miejscowosc")
                      : QString();
    case 15:
    case 17: return globalText("AkcyzaDane\\", "AdrWysOdbWyrobow");
    case 16: return globalText("AJENT\\", "NIP", true);
    case 18: return tekst(m_nagl, "nip");
    case 19: return tekst(m_nagl, "numerrej");
    case 20: return m_open ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    case 21: return globalText("AJENT\\", "NrAkcyzowy");
    case 22: return m_open ? tekst(m_kontrah, "logo") : QString();
    case 23: return m_open ? data.toString(QStringLiteral("hh:mm")) : QString();
    case 30: return rec.DokNr;
    case 31: return QString::number(m_licznik);
    case 32: return tekst(poz, "poztownazwa");
    case 33: return tekst(poz, "indtow");
    case 34: return tekst(poz, "jednsprz");
    case 35: return poz.isEmpty() ? QString() : ilosc(poz);
    case 40: return QStringLiteral("DOKUMENT DOSTAWY WYROBÓW OBJĘTYCH ZWOLNIENIEM OD AKCYZY (DDWOZOA)");
    case 50:
        return QStringLiteral("POTWIERDZAM ODBIÓR WYROBÓW WYMIENIONYCH W POLU 11 (") + tekst(m_nagl, "odbiorcadok")
               + QLatin1Char(')');
    case 60: return QString(160, QLatin1Char('.'));
    case 70: return tekst(m_nagl, "odbiorcadok");
    default: return QString();
    }
}

void RegisterZwolAkcyza()
{
    // Repeated calls are harmless: the factory is registered once per process, also when several
    // threads call this.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukZwolAkcyza, szablon); });
}

void SetZwolAkcyzaSession(const QSqlDatabase &db)
{
    printSession() = db;
}

// The clock is kept as a pointer, so one passed in must outlive this object.
TZwolAkcyza::TZwolAkcyza(QSqlDatabase db, const Clock *clock)
    : m_db(db.isValid() ? std::move(db) : mainSession()), m_clock(clock ? clock : &systemClock())
{
}

QString TZwolAkcyza::TekstNieWZ()
{
    return QStringLiteral("Wybrany dokument nie jest Wydaniem Zewnętrznym (WZ) lub jest Wydaniem Zewnętrznym "
                          "anulowanym.");
}

QString TZwolAkcyza::TekstNieOstatni()
{
    return QStringLiteral("Dokument nie został anulowany ponieważ nie jest ostatni.");
}

QString TZwolAkcyza::PytanieAnulowanie()
{
    return QStringLiteral("Czy napewno anulować dokument ?");
}

// Reads a WZ that isn't in state 4; no match, or more than one, gives nullopt. With 'lock' the row
// stays locked until the transaction ends, so the caller must have begun one.
std::optional<TAkcyzaWZ> TZwolAkcyza::czytaj(qint32 id, bool lock) const
{
    db::SqlQuery q(m_db, QStringLiteral("select * from NaglDokRozch where ID = :ID and TypDok = 3 and "
                                        "StanDokumentu <> 4")
                             + (lock ? QStringLiteral(" for update") : QString()));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    TAkcyzaWZ wz;
    wz.ID = id;
    wz.NrDok = q.text(QStringLiteral("nrdok"));
    wz.Data = q.value(QStringLiteral("data")).toDateTime();
    wz.Akcyza = qint32(q.integer(QStringLiteral("akcyza")));
    if (q.next())
        return std::nullopt;
    // Looks for a later WZ that already carries an excise number. The comparison is strict, so a
    // note with exactly the same date and time doesn't count as later.
    db::SqlQuery d(m_db, QStringLiteral("select ID from NaglDokRozch where Akcyza > 0 and Data > :Data and TypDok = 3 "
                                        "and StanDokumentu <> 4 limit 1"));
    d.bind(QStringLiteral(":Data"), wz.Data);
    d.run();
    wz.PozniejszyMa = d.next();
    return wz;
}

std::optional<TAkcyzaWZ> TZwolAkcyza::Otworz(qint32 id) const
{
    return czytaj(id, false);
}

// Describes what can be done with the WZ and doubles as the refusal text in Wystaw. An existing
// number is tested first, so it wins when a later note has one as well.
QString TZwolAkcyza::Etykieta(const TAkcyzaWZ &wz)
{
    if (wz.Akcyza != 0)
        return QStringLiteral("Do tego dokumentu wystawiono już dokument zwolnienia z akcyzy. Można go tylko "
                              "anulować lub wydrukować ponownie.");
    if (wz.PozniejszyMa)
        return QStringLiteral("Nie można wystawić dokumentu DDWOZOA do WZ ponieważ był on już wystawiony do "
                              "późniejszego Wydania Zewnętrznego.");
    return QStringLiteral("Wystawianie dokumentu DDWOZOA do Wydania Zewnętrznego (") + wz.NrDok + QLatin1Char(')');
}

// The space after the prefix is added even when the prefix setting is empty.
QString TZwolAkcyza::Naglowek(qint32 nr, const QDateTime &data)
{
    return globalText("Dokumenty\\", "AkcyzaNagl") + QLatin1Char(' ')
           + FormatNaglDokAkc(globalText("Dokumenty\\", "AkcyzaNaglFormat"), QString::number(nr),
                              data.toString(QStringLiteral("yyyy")));
}

// Gives the WZ the next excise number and returns it. Each refusal throws before commitOrThrow, so
// the number and the mark on the note are committed together or not at all.
qint32 TZwolAkcyza::Wystaw(qint32 id)
{
    db::Transaction tr = db::Transaction::begin(m_db);
    // Reading under the lock makes a second caller for the same WZ wait and then see the number
    // already stored, instead of deciding on an old value.
    const std::optional<TAkcyzaWZ> wz = czytaj(id, true);
    if (!wz)
        throw EAkcyza(TekstNieWZ().toStdString());
    if (!MoznaWystawic(*wz))
        throw EAkcyza(Etykieta(*wz).toStdString());
    auto nr = db::TdmDokNR::CreateSession(m_db, m_clock);
    if (!nr->GetDokNr(DokTypNumeracjiAkcyzy, 0, QString(), QDateTime()) || !nr->ReleaseOK())
        throw db::EDokNrGenerator("brak licznika numeracji dokumentów zwolnienia z akcyzy");
    const qint32 numer = nr->DokBaseNr();
    db::SqlQuery up(m_db, QStringLiteral("update NaglDokRozch set Akcyza = :AkcyzaDokNr where ID = :ID"));
    up.bind(QStringLiteral(":AkcyzaDokNr"), numer).bind(QStringLiteral(":ID"), id);
    up.run();
    tr.commitOrThrow();
    return numer;
}

// Takes the excise number off the WZ. It refuses while a later WZ has one, and that check comes
// before the test for 0, so it applies even to a note with no number. A note without a number
// otherwise returns quietly with nothing written.
void TZwolAkcyza::Anuluj(qint32 id)
{
    db::Transaction tr = db::Transaction::begin(m_db);
    const std::optional<TAkcyzaWZ> wz = czytaj(id, true);
    if (!wz)
        throw EAkcyza(TekstNieWZ().toStdString());
    if (wz->PozniejszyMa)
        throw EAkcyza(TekstNieOstatni().toStdString());
    if (wz->Akcyza == 0)
        return;
    auto nr = db::TdmDokNR::CreateSession(m_db, m_clock);
    // GetDokNr serves here to find the counter row. If it can't be found, the counter is left
    // alone and the note is still cleared below.
    if (nr->GetDokNr(DokTypNumeracjiAkcyzy, 0, QString(), QDateTime()) && nr->DokID() > 0) {
        // The counter as stored now, locked until the end of the transaction.
        db::SqlQuery c(m_db, QStringLiteral("select DokBaseNr from DokNrGnr where ID = :ID for update"));
        c.bind(QStringLiteral(":ID"), nr->DokID());
        c.run();
        // The counter is stepped back just when it still stands at this document's number. With
        // Akcyza 15 and a stored counter of 15, DecDokNR runs; with the counter at 16 the number
        // 15 stays a gap, since stepping back would touch a number taken after it.
        if (c.next() && qint32(c.integer(0)) == wz->Akcyza && !nr->DecDokNR())
            throw db::EDokNrGenerator("brak licznika numeracji dokumentów zwolnienia z akcyzy");
    }
    db::SqlQuery up(m_db, QStringLiteral("update NaglDokRozch set Akcyza = :AkcyzaDokNr where ID = :ID"));
    up.bind(QStringLiteral(":AkcyzaDokNr"), QVariant(0)).bind(QStringLiteral(":ID"), id);
    up.run();
    tr.commitOrThrow();
}

// Writes an entry to the operations log under the current user and workstation, or does nothing
// when no log is available. Wystaw and Anuluj don't call it, so logging is up to their caller.
void TZwolAkcyza::Loguj(const QString &Opis, const QDateTime &teraz)
{
    if (!EnsureOperLog())
        return;
    const TRecUzytkownikDesc u = UzytkownikDesc();
    OperLog()->WriteEx(teraz, u.Imie + QLatin1Char(' ') + u.Nazwisko, WorkstationNumber(),
                       QStringLiteral("WinVask - Biuro"), QStringLiteral("Dok. rozchodu"),
                       QStringLiteral("Przegląd dok. rozch"), QStringLiteral("-"), QStringLiteral("-"), Opis);
}

} // namespace vask::invoicing
