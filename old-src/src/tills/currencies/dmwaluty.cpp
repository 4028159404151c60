/*
 * Reads and changes the waluta table, and shows it as a list with the stock left and its worth.
 * The list is reopened with the remembered sort and filter, while the current currency is fetched
 * afresh from the table. The change methods catch exceptions and return a result with a text for
 * the user; Dodaj and Zmien write to the operations log only after the save, and a failed log
 * entry does not undo it. Texts are looked up when the module is built.
 */
#include "tills/currencies/dmwaluty.h"

#include "core/log/stacktrace.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::cash {

namespace {

const QString kKategoria = QStringLiteral("MODYFIKACJA DANYCH");
const QString kGdzie = QStringLiteral("WALUTA");

QString kurs(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.0000"));
}

QString tekst(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const db::DbException *>(&e))
        return d->error().message;
    return QString::fromUtf8(e.what());
}

// Tests the kind of error and not which constraint failed, so any unique violation counts as a
// name already taken.
bool nazwaIstnieje(const std::exception &e)
{
    const auto *d = dynamic_cast<const db::DbException *>(&e);
    return d && d->error().is(db::OraError::UniqueViolation);
}

// Dodaj and Zmien share this, so both statements have to name all five parameters; Zmien binds :id
// on its own.
void bindWaluta(db::SqlQuery &q, const TWaluta &w)
{
    q.bind(QStringLiteral(":aktywny"), w.Aktywny ? 1 : 0);
    q.bind(QStringLiteral(":nazwa"), w.Nazwa);
    q.bind(QStringLiteral(":skrot"), w.Skrot);
    q.bind(QStringLiteral(":kursprzych"), w.KursPrzych);
    q.bind(QStringLiteral(":kursrozch"), w.KursRozch);
}

} // namespace

TWalutyTeksty WalutyTeksty()
{
    TWalutyTeksty t;
    TMultiLangManager *m = MultiLangGlobal();
    // Without a language manager the texts keep their defaults from TWalutyTeksty. With one, each
    // default is handed over as the last argument together with its key.
    if (!m)
        return t;
    auto br = [m](const char *key, QString &value) {
        value = m->GetConstTxt(QStringLiteral("dBrWaluty"), QString::fromLatin1(key), value);
    };
    auto ed = [m](const char *key, QString &value) {
        value = m->GetConstTxt(QStringLiteral("dEditWaluty"), QString::fromLatin1(key), value);
    };
    br("sdBrWalutyCaption", t.Caption);
    br("srgAktywny", t.Pokaz);
    br("srgAktywnyAktywn", t.Aktywne);
    br("srgAktywnyUsuniete", t.Usuniete);
    br("slbPorzadekSort", t.PorzadekSort);
    br("slbSzukaj", t.Szukaj);
    br("slbdbgWaluty", t.Lista);
    br("smsgListaWalutPusta", t.ListaPusta);
    br("smsgChceszUsunacWalute", t.ChceszUsunac);
    br("smsgChceszPrzywrWalute", t.ChceszPrzywrocic);
    br("smsgChceszZmienicKurs", t.ChceszZmienicKurs);
    br("smsgNieMoznaUsunacWaluty", t.NieMoznaUsunac);
    br("smsgNieMoznaPrzywrWaluty", t.NieMoznaPrzywrocic);
    br("smsgNieMoznaDodacWaluty", t.NieMoznaDodac);
    br("smsgNazwaWalutyIstnieje", t.NazwaIstnieje);
    br("smsgNieMoznaModyfWaluty", t.NieMoznaModyf);
    br("sdbgWalutyNazwa", t.KolNazwa);
    br("sdbgWalutyKod", t.KolKod);
    br("sdbgWalutyKursSprzedazy", t.KolKursSprzedazy);
    br("sdbgWalutyKursZakupu", t.KolKursZakupu);
    br("sdbgWalutyIloscWaluty", t.KolIloscWaluty);
    br("sdbgWalutyWartSprzedaz", t.KolWartSprzedaz);
    br("sdbgWalutyWartZakup", t.KolWartZakup);
    br("sdbgWalutaDoZmiany", t.KolDoZmiany);
    br("scbSortOrderNazwa", t.SortNazwa);
    br("scbSortOrderKod", t.SortKod);
    br("scbSortOrderIloscWaluty", t.SortIloscWaluty);
    ed("sdEditWalutyCaption", t.EdCaption);
    ed("scbAktywny", t.EdAktywny);
    ed("slNazwa", t.EdNazwa);
    ed("slSkrot", t.EdSkrot);
    ed("slKursSprzed", t.EdKursSprzed);
    ed("slKursZak", t.EdKursZak);
    ed("smsgPolaNazwyMuszaBycWypeln", t.EdPolaMuszaBycWypelnione);
    return t;
}

TdmWaluty::TdmWaluty(const QSqlDatabase &session, TdmOperLog *log)
    : Teksty(WalutyTeksty()), m_db(session), m_log(log), m_lista(std::make_unique<TVxlQuery>())
{
    m_lista->setSession(session);
}

TdmWaluty::~TdmWaluty() = default;

TdmOperLog &TdmWaluty::log() const
{
    if (m_log)
        return *m_log;
    EnsureOperLog();
    return *OperLog();
}

void TdmWaluty::zapiszLog(const QString &opis, Currency stara, Currency nowa) const
{
    log().Write(kKategoria, kGdzie, kurs(stara), kurs(nowa), opis);
}

// The sort column comes first because Szukaj searches in the first column. DoZmiany appears
// exactly once in either mode, next to the rates for doCentrali and last otherwise: sort Kod
// without it gives Skrot, Nazwa, KursRozch, KursPrzych, IloscWaluty, WartSprz, WartZak, WalutaID,
// DoZmiany. WalutaID must stay in the list, since Odswiez and Biezaca use it to identify rows.
QStringList TdmWaluty::Kolumny(TSortWalut sort, bool doCentrali)
{
    using namespace kolumna;
    QStringList kursy{KursRozch, KursPrzych};
    if (doCentrali)
        kursy << DoZmiany;
    QStringList k;
    switch (sort) {
    case TSortWalut::Nazwa:
        k << Nazwa << Skrot << kursy << IloscWaluty;
        break;
    case TSortWalut::Kod:
        k << Skrot << Nazwa << kursy << IloscWaluty;
        break;
    case TSortWalut::IloscWaluty:
        k << IloscWaluty << Nazwa << Skrot << kursy;
        break;
    }
    k << WartSprz << WartZak << WalutaID;
    if (!doCentrali)
        k << DoZmiany;
    return k;
}

// The left join keeps currencies without stock, with sums of 0. Sale worth uses the currency's
// present kursrozch, purchase worth the rate of each walutaprzych row: 10 left at 4.00 and 5 at
// 4.20 with kursrozch 4.50 give 15, 67.50 and 61.00. The outer select lets the column order vary
// without touching the grouping.
QString TdmWaluty::SqlListy(bool aktywne, TSortWalut sort, bool doCentrali)
{
    // The columns come from the fixed list above, the condition is one of two.
    return QStringLiteral(
               "select %1 from (select w.walutaid, w.nazwa, w.skrot, w.kursrozch, w.kursprzych, "
               "coalesce(w.walutadozmiany, 0) as walutadozmiany, coalesce(sum(p.zostalo), 0) as iloscwaluty, "
               "coalesce(sum(p.zostalo * w.kursrozch), 0) as wartsprz, coalesce(sum(p.zostalo * p.kurs), 0) as wartzak "
               "from waluta w left join walutaprzych p on p.walutaid = w.walutaid "
               "where %2 "
               "group by w.walutaid, w.nazwa, w.skrot, w.kursrozch, w.kursprzych, w.walutadozmiany) l")
        .arg(Kolumny(sort, doCentrali).join(QStringLiteral(", ")),
             aktywne ? QStringLiteral("w.aktywny = 1") : QStringLiteral("w.aktywny = 0"));
}

bool TdmWaluty::OtworzListe(bool aktywne, TSortWalut sort)
{
    // Kept before opening so that Odswiez can repeat the same list, even after a failed open.
    m_aktywne = aktywne;
    m_sort = sort;
    m_lista->Close();
    m_lista->setSQL(SqlListy(aktywne, sort, m_doCentrali));
    // WalutaID as the second key settles the order of rows that tie on the first.
    m_lista->setOrderBy(sort == TSortWalut::Nazwa ? kolumna::Nazwa : kolumna::Skrot, kolumna::WalutaID);
    if (!m_lista->Open())
        return false;
    if (m_lista->rowCount() > 0)
        m_lista->setCurrentRow(0);
    return true;
}

bool TdmWaluty::Odswiez(qint32 walutaID)
{
    if (!OtworzListe(m_aktywne, m_sort))
        return false;
    // An id of 0 skips the lookup. The result of Locate is ignored: a currency that has left the
    // list, say after its aktywny changed, still gives true.
    if (walutaID != 0)
        m_lista->Locate(kolumna::WalutaID, walutaID, {});
    return true;
}

bool TdmWaluty::Szukaj(const QString &tekst)
{
    return m_lista->Locate(Kolumny(m_sort, m_doCentrali).first(), tekst,
                           TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
}

std::optional<TWaluta> TdmWaluty::Biezaca() const
{
    const int row = m_lista->currentRow();
    if (!m_lista->Active() || row < 0 || row >= m_lista->rowCount())
        return std::nullopt;
    // The list gives only the id; the values come from the table, so the caller gets what is
    // stored now. A row deleted since the list was opened gives nullopt.
    const QVariant id = m_lista->data(m_lista->index(row, m_lista->fieldIndex(kolumna::WalutaID)));
    db::SqlQuery q(m_db, QStringLiteral("select walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny, "
                                        "coalesce(walutadozmiany, 0) from waluta where walutaid = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    TWaluta w;
    w.WalutaID = qint32(q.integer(0));
    w.Nazwa = q.text(1);
    w.Skrot = q.text(2);
    w.KursPrzych = q.currency(3);
    w.KursRozch = q.currency(4);
    w.Aktywny = q.integer(5) == 1;
    w.WalutaDoZmiany = q.currency(6);
    return w;
}

TWynikZmiany TdmWaluty::Dodaj(TWaluta &waluta)
{
    try {
        // The id is inserted as 0, and the one the database returns goes back into the caller's
        // waluta, which stays unchanged if the insert throws.
        db::SqlQuery q(m_db, QStringLiteral("insert into waluta (walutaid, aktywny, nazwa, skrot, kursprzych, kursrozch) "
                                            "values (0, :aktywny, :nazwa, :skrot, :kursprzych, :kursrozch) "
                                            "returning walutaid"));
        bindWaluta(q, waluta);
        q.run();
        q.next();
        waluta.WalutaID = qint32(q.integer(0));
    } catch (const std::exception &e) {
        if (nazwaIstnieje(e))
            return {false, Teksty.NazwaIstnieje};
        return {false, Teksty.NieMoznaDodac + tekst(e)};
    }
    // Written once the currency exists: a refused one leaves no trace.
    try {
        zapiszLog(QStringLiteral("Dodanie waluty ") + waluta.Skrot + waluta.Nazwa, waluta.KursPrzych, waluta.KursRozch);
    } catch (const std::exception &e) {
        // The currency is saved; the failed log line goes to the exception file.
        TStackTrace::LogException(this, QStringLiteral("TdmWaluty"), QStringLiteral("zapiszLog"), &e);
    }
    return {};
}

// stara supplies the row's id and the rates to compare with; the id in nowa is not read. A pending
// walutadozmiany is left alone.
TWynikZmiany TdmWaluty::Zmien(const TWaluta &stara, const TWaluta &nowa)
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("update waluta set aktywny = :aktywny, nazwa = :nazwa, skrot = :skrot, "
                                            "kursrozch = :kursrozch, kursprzych = :kursprzych where walutaid = :id"));
        bindWaluta(q, nowa);
        q.bind(QStringLiteral(":id"), stara.WalutaID);
        q.run();
    } catch (const db::DbException &e) {
        if (nazwaIstnieje(e))
            return {false, Teksty.NazwaIstnieje};
        return {false, Teksty.NieMoznaDodac + tekst(e)};
    } catch (const std::exception &e) {
        return {false, Teksty.NieMoznaModyf + tekst(e)};
    }
    try {
        // Each rate has its own log line, written only if it changed: KursRozch from 4.00 to 4.10
        // with KursPrzych equal gives one line.
        if (stara.KursRozch != nowa.KursRozch)
            zapiszLog(QStringLiteral("Zmiana kursu rozchodowego ") + nowa.Skrot, stara.KursRozch, nowa.KursRozch);
        if (stara.KursPrzych != nowa.KursPrzych)
            zapiszLog(QStringLiteral("Zmiana kursu przychodowego ") + nowa.Skrot, stara.KursPrzych, nowa.KursPrzych);
    } catch (const std::exception &e) {
        // The change is saved; the failed log line goes to the exception file.
        TStackTrace::LogException(this, QStringLiteral("TdmWaluty"), QStringLiteral("zapiszLog"), &e);
    }
    return {};
}

// Removing and restoring only flip aktywny, so the row remains and shows under the list's other
// filter. The direction picks the failure text.
TWynikZmiany TdmWaluty::UstawAktywny(qint32 walutaID, bool aktywny)
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("update waluta set aktywny = :aktywny where walutaid = :id"));
        q.bind(QStringLiteral(":aktywny"), aktywny ? 1 : 0);
        q.bind(QStringLiteral(":id"), walutaID);
        q.run();
    } catch (const std::exception &e) {
        return {false, (aktywny ? Teksty.NieMoznaPrzywrocic : Teksty.NieMoznaUsunac) + tekst(e)};
    }
    return {};
}

TWynikZmiany TdmWaluty::ZastosujKursCentrali(qint32 walutaID)
{
    try {
        // SQL evaluates the right-hand sides on the old row, so zeroing walutadozmiany in the same
        // statement does not affect the rates: 4.25 pending makes both rates 4.25 and clears it.
        db::SqlQuery q(m_db, QStringLiteral("update waluta set kursprzych = walutadozmiany, kursrozch = walutadozmiany, "
                                            "walutadozmiany = 0 where walutaid = :id and walutadozmiany > 0"));
        q.bind(QStringLiteral(":id"), walutaID);
        q.run();
        // Nothing was pending, or no row has this id: the failure carries an empty text, unlike a
        // database error.
        if (q.numRowsAffected() == 0)
            return {false, QString()};
    } catch (const std::exception &e) {
        return {false, Teksty.NieMoznaModyf + tekst(e)};
    }
    return {};
}

TEksportKursuWalut &EksportKursuWalut()
{
    // Built on the first call and shared by all callers from then on.
    static TEksportKursuWalut eksport;
    return eksport;
}

} // namespace vask::cash
