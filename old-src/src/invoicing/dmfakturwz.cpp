/*
 * Reads delivery notes (TypDok 3) and the invoices made from them, chooses between cash and credit
 * notes, and guards the edits with a transaction and savepoints. Edits run on a database session
 * of its own; the registry and quKontrahWZPoz() use the main session. The Otworz methods fill
 * cached lists, most with an index of the current row, while the qu methods return fresh results.
 * Switches in m_makra decide which conditions enter the SQL, so a changed switch shows only after
 * the list is opened again. RozpocznijTransakcje() comes before any savepoint, and ZapiszZmiany()
 * or OdrzucZmiany() ends the work.
 */
#include "invoicing/dmfakturwzint.h"

#include "tills/ekasa.h"
#include "contractors/veloxflota.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/doclookups.h"
#include "db/session/mainodac.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/dmrefdok.h"
#include "sales/dmefaksprz.h"
#include "sales/ksefswitches.h"
#include "sales/sumdokrozch.h"

#include <QLocale>

#include <atomic>

namespace vask::invoicing {

Q_LOGGING_CATEGORY(lcFakturWZ, "vask.invoicing.fakturwz")

using namespace fakturwz;

namespace fakturwz {

void run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    db::SqlQuery q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.run();
}

// Several payment rows may belong to one invoice; the one with the lowest ID is taken. No row
// gives nullopt. The select list and readRow() must come from the same Desc(), so that the columns
// match the record.
std::optional<db::TRecFplDok> pierwszaFormaPl(const QSqlDatabase &db, qint32 fakturaID)
{
    const auto &desc = db::TFplDokDAccess::Desc();
    db::SqlQuery q(db, QStringLiteral("select ") + desc.selectList()
                           + QStringLiteral(" from FPLDok where TableDok = 18 and DokID = :DokID order by ID limit 1"));
    q.bind(QStringLiteral(":DokID"), fakturaID);
    q.run();
    if (!q.next())
        return std::nullopt;
    db::TRecFplDok r;
    desc.readRow(q, r);
    return r;
}

// Builds an SQL expression for a document's total after corrections: its own total plus, for each
// correction, the difference from the document it follows. With 10000, a correction to 8000 and a
// second to 7500, that is 10000 - 2000 - 500 = 7500. A correction without a predecessor counts in
// full. The alias is pasted in as text, so it must come from code and not from input.
QString sqlPoKor(const QString &ndr)
{
    return QStringLiteral("(coalesce(%1.RazemWartosc, 0) + coalesce((select sum(coalesce(KOR.RazemWartosc, 0) "
                          "- coalesce(PRV.RazemWartosc, 0)) from NaglDokRozch KOR left join NaglDokRozch PRV "
                          "on PRV.ID = KOR.PrevID where KOR.TypDok = 29 and KOR.DotyczyDokID = %1.ID "
                          "and KOR.KontrahID = %1.KontrahID), 0))")
        .arg(ndr);
}

// The positions after corrections: P the position, KD the summed differences.
const QString kPozJoins = QStringLiteral(
    "left join PozTow T on T.ID = P.PozTowID "
    "left join lateral (select sum(KP.Ilosc - PP.Ilosc) dIlosc, sum(KP.CenaJed - PP.CenaJed) dCena, "
    "                          sum(KP.Kwota - PP.Kwota) dKwota "
    "                     from PozDokRozch KP join NaglDokRozch KN on KN.ID = KP.NaglDokRozchID and KN.TypDok = 29 "
    "                     join PozDokRozch PP on PP.ID = KP.DodID "
    "                    where KP.DotyczyPozID = P.ID) KD on true ");
// Needs the aliases P, T and KD, so it goes together with kPozJoins. The coalesce around KD
// matters for positions without corrections, where the sums are null and would turn the whole
// result into null.
const QString kPozPoKorCols = QStringLiteral(
    "P.ID, P.NaglDokRozchID, P.LP, P.PozTowID, P.PozTowNazwa, coalesce(T.TypPozTow, 0) TypPozTow, P.VatSymbol, "
    "P.VatWartProc, P.JedSprzedID, P.SWW, P.EAN, P.Ilosc, P.CenaJed, P.Kwota, P.CenaJednPrzedRabatem, P.RabatProc, "
    "P.RabatWartosc, coalesce(P.Ilosc, 0) + coalesce(KD.dIlosc, 0) PoKorIlosc, "
    "coalesce(P.CenaJed, 0) + coalesce(KD.dCena, 0) PoKorCena, coalesce(P.Kwota, 0) + coalesce(KD.dKwota, 0) PoKorKwota ");
// Repeats the PoKorKwota expression because a where clause cannot use an alias from the select
// list.
const QString kPoKorKwota = QStringLiteral("(coalesce(P.Kwota, 0) + coalesce(KD.dKwota, 0))");

// Reads by name what kPozPoKorCols selects; the two must change together. GrupaFakt is left out,
// as only quKontrahWZPoz() selects it.
TWZPozWiersz czytajPozWZ(const db::SqlQuery &q)
{
    TWZPozWiersz p;
    p.ID = qint32(q.integer(QStringLiteral("ID")));
    p.NaglDokRozchID = qint32(q.integer(QStringLiteral("NaglDokRozchID")));
    p.LP = qint32(q.integer(QStringLiteral("LP")));
    p.PozTowID = qint32(q.integer(QStringLiteral("PozTowID")));
    p.PozTowNazwa = q.text(QStringLiteral("PozTowNazwa"));
    p.TypPozTow = qint32(q.integer(QStringLiteral("TypPozTow")));
    p.VatSymbol = qint32(q.integer(QStringLiteral("VatSymbol")));
    p.VatWartProc = qint32(q.integer(QStringLiteral("VatWartProc")));
    p.JedSprzedID = qint32(q.integer(QStringLiteral("JedSprzedID")));
    p.SWW = q.text(QStringLiteral("SWW"));
    p.EAN = q.text(QStringLiteral("EAN"));
    p.Ilosc = q.currency(QStringLiteral("Ilosc"));
    p.CenaJed = q.currency(QStringLiteral("CenaJed"));
    p.Kwota = q.currency(QStringLiteral("Kwota"));
    p.CenaJednPrzedRabatem = q.currency(QStringLiteral("CenaJednPrzedRabatem"));
    p.RabatProc = q.currency(QStringLiteral("RabatProc"));
    p.RabatWartosc = q.currency(QStringLiteral("RabatWartosc"));
    p.PoKorIlosc = q.currency(QStringLiteral("PoKorIlosc"));
    p.PoKorCena = q.currency(QStringLiteral("PoKorCena"));
    p.PoKorKwota = q.currency(QStringLiteral("PoKorKwota"));
    return p;
}

// Shared by OtworzWZ() and OtworzFakWZ(), so both queries must give these column names, the
// computed PoKor included.
TWZWiersz czytajWZ(const db::SqlQuery &q)
{
    TWZWiersz w;
    w.ID = qint32(q.integer(QStringLiteral("ID")));
    w.NrDok = q.text(QStringLiteral("NrDok"));
    w.Data = q.dateTime(QStringLiteral("Data"));
    w.NumerRej = q.text(QStringLiteral("NumerRej"));
    w.StanDokumentu = qint32(q.integer(QStringLiteral("StanDokumentu")));
    w.KontrahID = qint32(q.integer(QStringLiteral("KontrahID")));
    w.RazemWartosc = q.currency(QStringLiteral("RazemWartosc"));
    w.PoKor = q.currency(QStringLiteral("PoKor"));
    return w;
}

} // namespace fakturwz

namespace {

// These conditions are appended to a finished where clause, hence the leading space and "and". The
// query must already know the alias used, NDR or K. 65536*2 is 131072, the same bit that
// kNieWZKredyt tests.
const char *const kAndWZNieFlotowe = " and vxl_bit_and(coalesce(NDR.StanDokumentu, 0),65536*2) = 0";
const char *const kNieUTADKV = " and (coalesce(K.TypKontrah,0) & 24) = 0";
// One bit divides the notes: set means cash, clear means credit. A null state is read as 0 and so
// falls under credit.
const char *const kWZGotowka = " and (coalesce(NDR.StanDokumentu, 0) & 16777216) = 16777216";
const char *const kWZKredyt = " and (coalesce(NDR.StanDokumentu, 0) & 16777216) = 0";
const char *const kDostep = " and NDR.Data >= :DostepDoDokumentowOdDaty";
// Keeps a note that is cash or has bit 131072; only credit notes without that bit drop out.
const char *const kNieWZKredyt = " and (((coalesce(NDR.StanDokumentu, 0) & 16777216) > 0) "
                                 "or ((coalesce(NDR.StanDokumentu, 0) & 131072) > 0))";
const char *const kNotGotowka = " AND Typ <> 1";

QString jesli(bool aktywne, const char *fragment)
{
    return aktywne ? QLatin1String(fragment) : QString();
}

// Qt's connection names are global, and reusing one would replace a live connection. The counter
// gives each instance its own name, and being atomic it does so across threads too.
std::atomic<int> &licznikSesji()
{
    static std::atomic<int> n{0};
    return n;
}

// Polish number text: blanks (no-break) between thousands, a decimal comma.
QString liczba(Currency v, int miejsca, bool grupy)
{
    QString s = v.toDecimalString(miejsca);
    // The sign is taken off before grouping, since it would count as a digit: "-123456" would
    // otherwise get a blank right after the minus.
    const bool minus = s.startsWith(QLatin1Char('-'));
    if (minus)
        s.remove(0, 1);
    QString calk = s.section(QLatin1Char('.'), 0, 0);
    const QString ulamek = s.section(QLatin1Char('.'), 1, 1);
    if (grupy)
        for (int i = calk.size() - 3; i > 0; i -= 3)
            calk.insert(i, QChar(0x00A0));
    QString wynik = calk;
    if (miejsca > 0)
        wynik += QLatin1Char(',') + ulamek;
    return minus ? QLatin1Char('-') + wynik : wynik;
}

// The row of 'lista' with key 'id' becomes the current one ('biezacy').
template <typename Wiersz>
bool ustawBiezacy(const QList<Wiersz> &lista, qint32 id, int &biezacy)
{
    // When the key is absent, 'biezacy' keeps its value and the result is false, so callers can
    // set a default first and then try to restore.
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).ID == id) {
            biezacy = i;
            return true;
        }
    return false;
}

} // namespace

// ---------------------------------------------------------------- creation

TdmFakturWZ::TdmFakturWZ(TFakturWZSrodowisko env)
    : m_env(std::move(env)), m_makra(std::make_unique<Makra>())
{
    wczytajTeksty();
    m_main = m_env.GlownaSesja.isValid() ? m_env.GlownaSesja
                                          : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    std::optional<db::ConnectionParams> params = m_env.Parametry;
    if (!params && db::dmMainODAC)
        params = db::dmMainODAC->GetConnectParams();
    // Checked before anything is opened: both the main session and the parameters for the second
    // connection are needed, whether given in the environment or taken from the program.
    if (!m_main.isValid() || !params)
        throw EFakturWZ(QStringLiteral("Brak połączenia z bazą danych."));
    // A separate connection keeps the uncommitted invoice work apart from what the rest of the
    // program does on the main session.
    m_nazwaSesji = QStringLiteral("dmFakturWZ.OraSession.%1").arg(++licznikSesji());
    db::DbError blad;
    m_db = db::openPostgres(m_nazwaSesji, *params, &blad);
    if (!m_db.isOpen()) {
        // The destructor does not run when a constructor throws, so the registered connection name
        // must be removed here.
        db::closeConnection(m_nazwaSesji);
        throw db::DbException(blad);
    }

    // Both registry objects work on the main session, so what they write is not undone when the
    // invoice transaction on m_db is rolled back.
    m_regGlobal = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_main));
    m_regGlobal->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    m_regStanowisko = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_main));
    m_regStanowisko->SetDefaultPath(m_env.SciezkaStanowiska.isEmpty() ? QStringLiteral("\\GLOBAL")
                                                                       : m_env.SciezkaStanowiska,
                                    false);
    m_eFakSprz = std::make_unique<sales::TdmeFakSprz>(m_db);

    TRegAccess &g = *m_regGlobal;
    const QString dok = QStringLiteral("Dokumenty");
    IloscKopiiFaktury = m_regStanowisko->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), 1);
    IloscKopiiZestawien =
        m_regStanowisko->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiZestawien"), 1);
    EdycjaPozycji = g.ReadBool(dok, QStringLiteral("FVZbEdycjaPozycji"), false);
    WszystkieFVWZSplitPayment = g.ReadBool(dok, QStringLiteral("WszystkieFVWZSplitPayment"), false);
    // Missing values are written as false, so that they exist in the registry from then on; a
    // value already there is left alone.
    for (const QString &v : {QStringLiteral("OddzielnaNrFvZbiorczych"), QStringLiteral("FVZbZmianaDaty")})
        if (!g.ValueExists(dok, v))
            g.WriteBool(dok, v, false);
    OddzielnaNrFvZbiorczych = g.ReadBool(dok, QStringLiteral("OddzielnaNrFvZbiorczych"), false);
    FVZbZmianaDaty = g.ReadBool(dok, QStringLiteral("FVZbZmianaDaty"), false);
    FVZbNaGotowke = g.ReadBool(dok, QStringLiteral("FVZbNaGotowke"), true);
    supportForComON = g.ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false);
    Centrala = g.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), false);

    // Must come after Centrala and FVZbNaGotowke are read and m_eFakSprz is created, because the
    // call uses all three.
    SetWZGotowka(false);
    if (!FVZbNaGotowke)
        OtworzFormPlat();

    // The exclusion applies only at the head office, and only when invoicing at the station is
    // off; in every other case these notes stay in the lists.
    const bool nieUTADKV = Centrala && !naStacji();
    m_makra->wzNieUTADKV = nieUTADKV;
    m_makra->tNieUTADKV = nieUTADKV;
    m_makra->wzDostep = false;
    m_makra->kpDostep = false;
    DoCentraliWZGotowka = g.ReadBool(QStringLiteral("VeloxFlota"), QStringLiteral("DoCentraliWZGotowka"), false);
}

TdmFakturWZ::~TdmFakturWZ()
{
    // Goes first because it was built on m_db, which is closed below.
    m_eFakSprz.reset();
    // Unsaved edits go; the guards hold the session and must go before it.
    m_transakcja.reset();
    if (m_db.isOpen())
        db::rollbackWholeTransaction(m_db);
    m_punkty.clear();
    // Qt expects no handle to be in use when a connection is removed, so the member lets go of it
    // before the name is closed.
    m_db = QSqlDatabase();
    db::closeConnection(m_nazwaSesji);
}

// Fills the numbered messages. The built-in Polish text goes in first and the language manager, if
// there is one, may replace it by key. Numbers 12 and 13 bypass the manager and keep their
// built-in text.
void TdmFakturWZ::wczytajTeksty()
{
    const struct
    {
        int nr;
        const char *klucz;
        const char *tekst;
    } teksty[] = {
        {1, "sFakturWZTxtNieWybranoFakturDoUsuniecia", "Nie wybrano żadnych faktur do usunięcia!"},
        {2, "sFakturWZTxtFakturyZbiorcze", "Faktury zbiorcze"},
        {3, "sFakturWZTxtKontrahentNiewlasciwaFormaPlatnosci",
         "Kontrahent ma ustawioną zabronioną formę płatności dla faktur zbiorczych z WZ. Zmień formę płatności i "
         "wybierz opcję ponownie lub zestaw fakturę ręcznie!"},
        {4, "sFakturWZTxtKontrahent", "Kontrahent :"},
        {5, "sFakturWZTxtBrakWZ", "Faktura dla %s nie ma przypisanych żadnych dokumentów WZ!"},
        {6, "sFakturWZTxtBladPrzyZatwierdzaniuFaktury", "Wystąpił błąd przy wystawianiu faktury nr"},
        {7, "sFakturWZTxtOpis", "Opis:"},
        {8, "sFakturWZTxtBladPrzyWydrukuParagonu", "Wystąpił błąd przy wydruku paragonu !"},
        {10, "sFakturWZTxtFakturyBezPozycji",
         "Niektóre z wybranych faktur nie zawierały żadnych pozycji i nie zostały zatwierdzone!"},
    };
    TMultiLangManager *m = MultiLangGlobal();
    for (const auto &t : teksty) {
        QString tekst = QString::fromUtf8(t.tekst);
        if (m)
            m->GetTxt(QStringLiteral("FakturWZ"), QString::fromLatin1(t.klucz), tekst);
        m_teksty.insert(t.nr, tekst);
    }
    m_teksty.insert(12, QStringLiteral("Nie można wystawić faktury z datą wcześniejszą niż "));
    m_teksty.insert(13, QStringLiteral("Nie można wystawić faktury na gotówkę/kartę kredytową z datą wsteczną !!!"));
}

// A number that was not loaded gives an empty string, not an error.
QString TdmFakturWZ::Tekst(int nr) const
{
    return m_teksty.value(nr);
}

QDateTime TdmFakturWZ::teraz() const
{
    return (m_env.Zegar ? m_env.Zegar : &systemClock())->now();
}

// A negative value means "not given", so 0 in the environment is a real override and is returned.
// kasa() follows the same rule.
qint32 TdmFakturWZ::uzytkownik() const
{
    return m_env.UzytkownikID >= 0 ? m_env.UzytkownikID : UzytkownikDesc().ID;
}

qint32 TdmFakturWZ::kasa() const
{
    return m_env.KasaID >= 0 ? m_env.KasaID : cash::eKasaGetID();
}

// An override that is set decides even when it says false; only an absent one lets the program's
// setting speak. naStacji() and tylkoFlota() work alike.
bool TdmFakturWZ::flota() const
{
    return m_env.VeloxFlotaWlaczona ? *m_env.VeloxFlotaWlaczona : contractors::CzyVeloxFlotaWlaczona();
}

bool TdmFakturWZ::naStacji() const
{
    return m_env.FakturowacNaStacji ? *m_env.FakturowacNaStacji : contractors::CzyFakturowacNaStacji();
}

bool TdmFakturWZ::tylkoFlota() const
{
    return m_env.DoCentraliWZTylkoKontrahVeloxFlota ? *m_env.DoCentraliWZTylkoKontrahVeloxFlota
                                                     : contractors::CzyDoCentraliWZTylkoKontrahVeloxFlota();
}

// The environment's manager comes first, then the program's, and last one made here on first need
// and kept. As the program's is looked up on each call, it takes over once it exists, even if an
// own one was made earlier.
devices::TFiskRestManager &TdmFakturWZ::fisk()
{
    if (m_env.Fisk)
        return *m_env.Fisk;
    if (devices::FiskRestManager())
        return *devices::FiskRestManager();
    if (!m_fiskUstawienia)
        m_fiskUstawienia = std::make_unique<devices::TFiskRestManager>(
            m_db, devices::FiskRestManagerHost{.global = m_regGlobal.get()});
    return *m_fiskUstawienia;
}

// ---------------------------------------------------------------- queries

void TdmFakturWZ::FiltrujFaktZest(const QString &kolumna)
{
    // Only the list's own columns may order it.
    static const QMap<QString, QString> kolumny = {
        {QStringLiteral("nazwaskr"), QStringLiteral("K.NazwaSkr, NDR.ID")},
        {QStringLiteral("data"), QStringLiteral("NDR.Data, NDR.ID")},
        {QStringLiteral("war"), QStringLiteral("NDR.RazemWartosc, NDR.ID")},
        {QStringLiteral("id"), QStringLiteral("NDR.ID")},
        {QStringLiteral("typdok"), QStringLiteral("NDR.TypDok, NDR.ID")},
    };
    // The caller's text serves only as a lookup key; what enters the SQL comes from the table
    // above. "War" becomes "war" and orders by NDR.RazemWartosc, while an unknown name keeps the
    // previous order. The ID at the end makes the order of equal values stable.
    const QString klucz = kolumna.toLower();
    if (kolumny.contains(klucz))
        m_orderFaktZest = klucz;
    // War is already divided by 100 here, unlike the RazemWartosc read by the other queries. The
    // cast keeps the fraction even from an integer column: 12345 gives 123.45, not 123.
    db::SqlQuery q(m_db, QStringLiteral("select NDR.ID, NDR.TypDok, NDR.Data, K.NazwaSkr, "
                                        "cast(coalesce(NDR.RazemWartosc, 0) as numeric) / 100 War "
                                        "from NaglDokRozch NDR left join Kontrahent K on K.ID = NDR.KontrahID "
                                        "where NDR.TypDok in (1, 2) and NDR.DotyczyTypDok = 3 "
                                        "and (coalesce(NDR.StanDokumentu, 0) & 128) = 128 order by ")
                             + kolumny.value(m_orderFaktZest));
    q.run();
    m_faktZest.clear();
    while (q.next()) {
        TFaktZestWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("ID")));
        w.TypDok = qint32(q.integer(QStringLiteral("TypDok")));
        w.Data = q.dateTime(QStringLiteral("Data"));
        w.NazwaSkr = q.text(QStringLiteral("NazwaSkr"));
        w.War = q.currency(QStringLiteral("War"));
        m_faktZest << w;
    }
    m_faktZestOtwarte = true;
    // Sorting again puts the current row back to the first one; a caller who wants the old one
    // must select it by ID afterwards.
    m_biezacaFaktZest = m_faktZest.isEmpty() ? -1 : 0;
}

bool TdmFakturWZ::UstawBiezacaFaktZest(qint32 fakturaID)
{
    for (int i = 0; i < m_faktZest.size(); ++i)
        if (m_faktZest.at(i).ID == fakturaID) {
            m_biezacaFaktZest = i;
            return true;
        }
    return false;
}

// Selects a customer's notes that are not yet on an invoice and still have a value above zero
// after corrections. Both places of %1 receive the same expression. With wzDostep on, the text
// gains a second parameter, which OtworzWZ() binds under the same switch.
QString TdmFakturWZ::sqlWZ() const
{
    const Makra &m = *m_makra;
    return QStringLiteral("select NDR.ID, NDR.NrDok, NDR.Data, NDR.NumerRej, NDR.StanDokumentu, NDR.KontrahID, "
                          "NDR.RazemWartosc, %1 PoKor from NaglDokRozch NDR left join Kontrahent K on K.ID = NDR.KontrahID "
                          "where NDR.TypDok = 3 and NDR.KontrahID = :KontrahID and coalesce(NDR.DotyczyDokID, 0) = 0 "
                          "and %1 > 0")
               .arg(sqlPoKor(QStringLiteral("NDR")))
           + jesli(m.wzNieFlotowe, kAndWZNieFlotowe) + jesli(m.wzNieUTADKV, kNieUTADKV)
           + jesli(m.wzGotowka, kWZGotowka) + jesli(m.wzKredyt, kWZKredyt) + jesli(m.wzDostep, kDostep)
           + (m.wzOrderNumerRej ? QStringLiteral(" ORDER BY NDR.NumerRej, NDR.ID") : QStringLiteral(" ORDER BY NDR.Data, NDR.ID"));
}

void TdmFakturWZ::OtworzWZ()
{
    // The ID is saved before the list is replaced, since row numbers change with filter and order.
    // If the note has dropped out, the first row stays current.
    const qint32 poprzedni = m_biezacyWZ >= 0 && m_biezacyWZ < m_wz.size() ? m_wz.at(m_biezacyWZ).ID : 0;
    db::SqlQuery q(m_db, sqlWZ());
    q.bind(QStringLiteral(":KontrahID"), m_wzKontrahID);
    if (m_makra->wzDostep)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), m_env.DostepDoDokumentowOdDaty);
    q.run();
    m_wz.clear();
    while (q.next())
        m_wz << czytajWZ(q);
    m_wzOtwarte = true;
    m_biezacyWZ = m_wz.isEmpty() ? -1 : 0;
    if (poprzedni)
        UstawBiezacyWZ(poprzedni);
}

// Lists the notes already attached to the current invoice. There is no condition on the value, so
// a note corrected down to zero still appears here, though not in OtworzWZ().
void TdmFakturWZ::OtworzFakWZ()
{
    const QString sql =
        QStringLiteral("select NDR.ID, NDR.NrDok, NDR.Data, NDR.NumerRej, NDR.StanDokumentu, NDR.KontrahID, "
                       "NDR.RazemWartosc, %1 PoKor from NaglDokRozch NDR where NDR.TypDok = 3 and NDR.DotyczyDokID = :ID")
            .arg(sqlPoKor(QStringLiteral("NDR")))
        + (m_makra->fakWZOrderNumerRej ? QStringLiteral(" ORDER BY NDR.NumerRej, NDR.ID")
                                       : QStringLiteral(" ORDER BY NDR.Data, NDR.ID"));
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":ID"), m_faktura.ID);
    q.run();
    m_fakWZ.clear();
    while (q.next())
        m_fakWZ << czytajWZ(q);
    m_biezacyFakWZ = m_fakWZ.isEmpty() ? -1 : 0;
}

// Gives one note's positions with their values after corrections; a position corrected to zero or
// below is left out.
QList<TWZPozWiersz> TdmFakturWZ::quWZPoz(qint32 wzID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select ") + kPozPoKorCols + QStringLiteral("from PozDokRozch P ") + kPozJoins
                             + QStringLiteral("where P.NaglDokRozchID = :ID and ") + kPoKorKwota
                             + QStringLiteral(" > 0 order by P.LP, P.ID"));
    q.bind(QStringLiteral(":ID"), wzID);
    q.run();
    QList<TWZPozWiersz> l;
    while (q.next())
        l << czytajPozWZ(q);
    return l;
}

// Collects the positions of all free notes of one customer dated before 'data', which is itself
// excluded. It reads on the main session and so does not see uncommitted changes made on m_db.
// Rows come sorted by the vehicle's invoice group, so a group's positions stand together; a note
// without a vehicle falls into group 0. Kontrahent is not joined, so conditions on K cannot be
// added here.
QList<TWZPozWiersz> TdmFakturWZ::quKontrahWZPoz(qint32 kontrahID, const QDateTime &data)
{
    const Makra &m = *m_makra;
    const QString sql = QStringLiteral("select ") + kPozPoKorCols
                        + QStringLiteral(", coalesce(A.GrupaFaktID, 0) GrupaFakt from NaglDokRozch NDR "
                                         "left join Auto A on A.ID = NDR.IDAuto "
                                         "join PozDokRozch P on P.NaglDokRozchID = NDR.ID ")
                        + kPozJoins
                        + QStringLiteral("where NDR.TypDok = 3 and NDR.KontrahID = :KontrahID "
                                         "and coalesce(NDR.DotyczyDokID, 0) = 0 and NDR.Data < :data and ")
                        + kPoKorKwota + QStringLiteral(" > 0") + jesli(m.kpNieFlotowe, kAndWZNieFlotowe)
                        + jesli(m.kpGotowka, kWZGotowka) + jesli(m.kpKredyt, kWZKredyt) + jesli(m.kpDostep, kDostep)
                        + QStringLiteral(" order by GrupaFakt, NDR.ID, P.LP, P.ID");
    db::SqlQuery q(m_main, sql);
    q.bind(QStringLiteral(":KontrahID"), kontrahID).bind(QStringLiteral(":data"), data);
    if (m.kpDostep)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), m_env.DostepDoDokumentowOdDaty);
    q.run();
    QList<TWZPozWiersz> l;
    while (q.next()) {
        TWZPozWiersz p = czytajPozWZ(q);
        p.GrupaFakt = qint32(q.integer(QStringLiteral("GrupaFakt")));
        l << p;
    }
    return l;
}

void TdmFakturWZ::OtworzFakPoz()
{
    db::SqlQuery q(m_db, QStringLiteral("select P.*, coalesce(T.DecNum, 0) DecNum from PozDokRozch P "
                                        "left join PozTow T on T.ID = P.PozTowID where P.NaglDokRozchID = :ID "
                                        "order by P.LP, P.ID"));
    q.bind(QStringLiteral(":ID"), m_faktura.ID);
    q.run();
    // Must be read before the list is cleared, so that the edited position stays current after a
    // reload.
    const qint32 poprzednia =
        m_biezacaPozFak >= 0 && m_biezacaPozFak < m_fakPoz.size() ? m_fakPoz.at(m_biezacaPozFak).ID : 0;
    m_fakPoz.clear();
    while (q.next()) {
        TFakPozWiersz p;
        p.ID = qint32(q.integer(QStringLiteral("ID")));
        p.LP = qint32(q.integer(QStringLiteral("LP")));
        p.PozTowID = qint32(q.integer(QStringLiteral("PozTowID")));
        p.PozTowNazwa = q.text(QStringLiteral("PozTowNazwa"));
        p.VatSymbol = qint32(q.integer(QStringLiteral("VatSymbol")));
        p.VatWartProc = qint32(q.integer(QStringLiteral("VatWartProc")));
        p.JedSprzedID = qint32(q.integer(QStringLiteral("JedSprzedID")));
        p.SWW = q.text(QStringLiteral("SWW"));
        p.EAN = q.text(QStringLiteral("EAN"));
        p.NaglTrID = qint32(q.integer(QStringLiteral("NaglTrID")));
        p.DecNum = qint32(q.integer(QStringLiteral("DecNum")));
        p.Ilosc = q.currency(QStringLiteral("Ilosc"));
        p.CenaJed = q.currency(QStringLiteral("CenaJed"));
        p.CenaJednPrzedRabatem = q.currency(QStringLiteral("CenaJednPrzedRabatem"));
        p.RabatProc = q.currency(QStringLiteral("RabatProc"));
        p.RabatWartosc = q.currency(QStringLiteral("RabatWartosc"));
        p.Kwota = q.currency(QStringLiteral("Kwota"));
        p.WalutaCenaJed = q.currency(QStringLiteral("WalutaCenaJed"));
        m_fakPoz << p;
    }
    m_fakPozOtwarte = true;
    m_biezacaPozFak = m_fakPoz.isEmpty() ? -1 : 0;
    if (poprzednia)
        UstawBiezacaPozFak(poprzednia);
}

void TdmFakturWZ::OtworzFormPlat()
{
    // Offers active payment forms with bit 2 set in TypPar. With fpNotGotowka on, those of Typ 1
    // are left out as well.
    db::SqlQuery q(m_db, QStringLiteral("select Id, Nazwa, Typ from FormPlat where coalesce(Aktywny, 0) <> 0 "
                                        "and vxl_bit_and(coalesce(TypPar, 0), 2) = 2")
                             + jesli(m_makra->fpNotGotowka, kNotGotowka) + QStringLiteral(" order by Nazwa"));
    q.run();
    m_formPlat.clear();
    while (q.next())
        m_formPlat << TFormPlatWiersz{qint32(q.integer(QStringLiteral("Id"))), q.text(QStringLiteral("Nazwa")),
                                      qint32(q.integer(QStringLiteral("Typ")))};
    m_formPlatOtwarte = true;
}

QList<TWalutaWiersz> TdmFakturWZ::quWaluty() const
{
    db::SqlQuery q(m_db, QStringLiteral("select WalutaId, Nazwa, Skrot, KursPrzych, KursRozch from Waluta "
                                        "where coalesce(Aktywny, 0) <> 0 order by Nazwa"));
    q.run();
    QList<TWalutaWiersz> l;
    while (q.next())
        l << TWalutaWiersz{qint32(q.integer(QStringLiteral("WalutaId"))), q.text(QStringLiteral("Nazwa")),
                           q.text(QStringLiteral("Skrot")), q.currency(QStringLiteral("KursPrzych")),
                           q.currency(QStringLiteral("KursRozch"))};
    return l;
}

TDodNagRozchWiersz TdmFakturWZ::quDodNagRozch(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select Uwagi, Uwagi1, Uwagi2, NrWiniety, NrDowoduTozsamosci from DodNagRozch "
                                        "where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    TDodNagRozchWiersz w;
    // The leading true tells a found row with empty texts from no row at all, which leaves the
    // default record.
    if (q.next())
        w = TDodNagRozchWiersz{true, q.text(QStringLiteral("Uwagi")), q.text(QStringLiteral("Uwagi1")),
                               q.text(QStringLiteral("Uwagi2")), q.text(QStringLiteral("NrWiniety")),
                               q.text(QStringLiteral("NrDowoduTozsamosci"))};
    return w;
}

void TdmFakturWZ::SortujWZ(bool poNumerRej)
{
    // The order is remembered even while the list is closed and takes effect at its next opening.
    m_makra->wzOrderNumerRej = poNumerRej;
    if (m_wzOtwarte)
        OtworzWZ();
}

void TdmFakturWZ::SortujFakWZ(bool poNumerRej)
{
    m_makra->fakWZOrderNumerRej = poNumerRej;
    if (m_fakturaOtwarta)
        OtworzFakWZ();
}

bool TdmFakturWZ::UstawBiezacyWZ(qint32 wzID)
{
    return ustawBiezacy(m_wz, wzID, m_biezacyWZ);
}

bool TdmFakturWZ::UstawBiezacyFakWZ(qint32 wzID)
{
    return ustawBiezacy(m_fakWZ, wzID, m_biezacyFakWZ);
}

bool TdmFakturWZ::UstawBiezacaPozFak(qint32 pozID)
{
    return ustawBiezacy(m_fakPoz, pozID, m_biezacaPozFak);
}

// The session is a parameter, so the caller decides whether uncommitted edits on m_db are seen.
void TdmFakturWZ::czytajFakture(qint32 id, const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select * from NaglDokRozch where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // Reset before the result is known: for an ID that does not exist the header is left empty and
    // m_fakturaOtwarta false, with nothing of the previous invoice remaining.
    m_faktura = TFakturaNagl();
    m_fakturaOtwarta = q.next();
    if (!m_fakturaOtwarta)
        return;
    TFakturaNagl &f = m_faktura;
    f.ID = qint32(q.integer(QStringLiteral("id")));
    f.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    f.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
    f.NrDok = q.text(QStringLiteral("nrdok"));
    f.Data = q.dateTime(QStringLiteral("data"));
    f.DataSprzedazy = q.dateTime(QStringLiteral("datasprzedazy"));
    f.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    f.PlatnikID = qint32(q.integer(QStringLiteral("platnikid")));
    f.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
    f.NIP = q.text(QStringLiteral("nip"));
    f.KodPoczt = q.text(QStringLiteral("kodpoczt"));
    f.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
    f.UlicaNumer = q.text(QStringLiteral("ulicanumer"));
    f.StanDokumentu = qint32(q.integer(QStringLiteral("standokumentu")));
    f.IdAuto = qint32(q.integer(QStringLiteral("idauto")));
    f.NumerRej = q.text(QStringLiteral("numerrej"));
    f.OdbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
    f.TypTransakcji = q.text(QStringLiteral("typtransakcji"));
    f.RazemWartosc = q.currency(QStringLiteral("razemwartosc"));
    f.RazemVAT = q.currency(QStringLiteral("razemvat"));
    f.RazemRabat = q.currency(QStringLiteral("razemrabat"));
    f.ResztaDoZaplaty = q.currency(QStringLiteral("resztadozaplaty"));
    f.SplitPayment = qint32(q.integer(QStringLiteral("splitpayment")));
    f.Ksef = qint32(q.integer(QStringLiteral("ksef")));
    f.WalutaKurs = q.currency(QStringLiteral("walutakurs"));
    f.WalutaID = qint32(q.integer(QStringLiteral("walutaid")));
    f.WalutaDzien = q.dateTime(QStringLiteral("walutadzien"));
    f.WalutaON = qint32(q.integer(QStringLiteral("walutaon")));
}

void TdmFakturWZ::OdswiezFakture()
{
    if (m_faktura.ID)
        czytajFakture(m_faktura.ID, m_db);
}

// The row lock lasts until the transaction on 'db' ends, so one must be open there. NOWAIT makes
// the query fail at once if another session holds the row, instead of hanging. An ID that does not
// exist locks nothing and raises no error.
void TdmFakturWZ::zablokujNagl(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select ID from NaglDokRozch where ID = :ID FOR UPDATE NOWAIT"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
}

// An unknown article gives 0, the same kind the position queries use when the article is missing.
int TdmFakturWZ::GeTypPoztow(qint32 PozTowID)
{
    db::SqlQuery q(m_db, QStringLiteral("select TypPozTow from PozTow where ID = :ID"));
    q.bind(QStringLiteral(":ID"), PozTowID);
    q.run();
    return q.next() ? int(q.integer(0)) : 0;
}

// ---------------------------------------------------------------- kind of notes

void TdmFakturWZ::ustawWZKredyt()
{
    // At the head office, with station invoicing and the fleet-only option both off, this gives
    // false. Since SetWZGotowka(false) has also cleared wzGotowka, neither filter applies and the
    // list shows cash and credit notes together.
    m_makra->wzKredyt = !Centrala || naStacji() || tylkoFlota();
}

// Switches everything that depends on the kind of notes: payment forms, the filters of both note
// queries, and the open list. It relies on Centrala and FVZbNaGotowke being set.
void TdmFakturWZ::SetWZGotowka(bool value)
{
    FWZGotowka = value;
    // Payment forms of Typ 1 are hidden only for credit notes, and only when invoices for cash are
    // not allowed.
    m_makra->fpNotGotowka = !value && !FVZbNaGotowke;
    if (m_formPlatOtwarte || !FVZbNaGotowke)
        OtworzFormPlat();
    m_eFakSprz->ClearFormPlat();
    // Remembers whether the list was open, so that it is read again under the new filters but not
    // opened for someone who had not asked for it.
    const bool wzByl = m_wzOtwarte;
    m_wzOtwarte = false;
    if (value) {
        m_makra->wzGotowka = m_makra->kpGotowka = true;
        m_makra->wzKredyt = m_makra->kpKredyt = false;
    } else {
        m_makra->wzGotowka = m_makra->kpGotowka = false;
        // The customer-wide query keeps to credit notes in any case, while the list's own filter
        // depends on the settings and may stay off.
        m_makra->kpKredyt = true;
        ustawWZKredyt();
    }
    if (wzByl)
        OtworzWZ();
}

// Returns at most two rows, 0 for credit and 16777216 for cash, in that order. The number of rows
// thus tells whether the customer has both kinds. Notes with bit 8 or bit 1048576 are not counted.
QString TdmFakturWZ::sqlTypyWZ() const
{
    const Makra &m = *m_makra;
    return QStringLiteral("select distinct (coalesce(NDR.StanDokumentu, 0) & 16777216) Typ from NaglDokRozch NDR "
                          "left join Kontrahent K on K.ID = NDR.KontrahID where NDR.TypDok = 3 "
                          "and NDR.KontrahID = :KontrahID and (coalesce(NDR.StanDokumentu, 0) & 8) = 0 "
                          "and (coalesce(NDR.StanDokumentu, 0) & 1048576) = 0")
           + jesli(m.tNieUTADKV, kNieUTADKV) + jesli(m.tNieWZKredyt, kNieWZKredyt)
           + jesli(m.tNieFlotowe, kAndWZNieFlotowe) + QStringLiteral(" order by 1");
}

QList<qint32> TdmFakturWZ::Makra::typy(const QSqlDatabase &db, const QString &sql, qint32 kontrahID)
{
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":KontrahID"), kontrahID);
    q.run();
    QList<qint32> l;
    while (q.next())
        l << qint32(q.integer(0));
    return l;
}

// Chooses the kind from the notes the customer has. No notes or only credit ones give credit, only
// cash ones give cash, and with both kinds the user is asked. Cancelling sets the caller's
// KontrahID to 0, which is the signal to stop, and leaves the kind as it was.
void TdmFakturWZ::UstawTypWZ(qint32 &KontrahID)
{
    if (DoCentraliWZGotowka) {
        SetWZGotowka(false);
        return;
    }
    // Both switches must be set before sqlTypyWZ() builds its text, as it reads them at that
    // moment.
    m_makra->tNieWZKredyt = Centrala && !naStacji() && !tylkoFlota();
    m_makra->tNieFlotowe = !(flota() && naStacji());
    const QList<qint32> typy = Makra::typy(m_db, sqlTypyWZ(), KontrahID);
    if (typy.size() < 2) {
        SetWZGotowka(!typy.isEmpty() && typy.first() == sdWZGotowka);
        return;
    }
    const int typ = WybierzTypWZ();
    if (typ < 0) {
        KontrahID = 0;
        return;
    }
    SetWZGotowka(typ == sdWZGotowka);
}

int TdmFakturWZ::WybierzTypWZ()
{
    // Without a view nobody can answer, so it counts as cancelled. An answer of 1 means cash and
    // another non-negative one credit.
    const int wybor = m_env.Widok ? m_env.Widok->WybierzTypWZ() : -1;
    if (wybor < 0)
        return -1;
    return wybor == 1 ? sdWZGotowka : 0;
}

// Uses the switches as they stand from the last UstawTypWZ() and does not set them, so the answer
// can depend on what was called before.
bool TdmFakturWZ::CzyKontrahentMaDwaTypyWZ(qint32 KontrahID)
{
    return Makra::typy(m_db, sqlTypyWZ(), KontrahID).size() > 1;
}

// ---------------------------------------------------------------- transactions

void TdmFakturWZ::RozpocznijTransakcje()
{
    // Calling it again inside a transaction changes nothing: the open one and its savepoints go
    // on.
    if (db::inTransaction(m_db))
        return;
    m_punkty.clear();
    m_transakcja.reset();
    m_transakcja.emplace(db::Transaction::begin(m_db));
    slSavePoints.clear();
}

void TdmFakturWZ::UstawPunktZapisu()
{
    // "hhnnsszzzz": a run of four z's is the milliseconds in three digits.
    const QString nazwa = QStringLiteral("FWZ") + teraz().time().toString(QStringLiteral("HHmmsszzz"));
    // The name is the time of day, so 14:05:09.123 gives FWZ140509123. The guard and its name are
    // added together, and the two lists must keep the same length and order, because going back
    // takes the last of each.
    m_punkty.push_back(db::Savepoint::begin(m_db, nazwa));
    slSavePoints << nazwa;
}

void TdmFakturWZ::WrocDoPunktuZapisu()
{
    if (m_punkty.empty())
        return;
    slSavePoints.removeLast();
    const bool ok = m_punkty.back().rollback();
    // The error is copied because the guard holding it is removed next. Throwing comes last, so
    // both lists are already in step when the caller sees the failure.
    const db::DbError blad = m_punkty.back().error();
    m_punkty.pop_back();
    if (!ok)
        throw db::DbException(blad);
}

void TdmFakturWZ::OdrzucZmiany()
{
    // Only the database goes back; the cached lists and the invoice header keep their contents
    // until they are read again.
    m_transakcja.reset();
    db::rollbackWholeTransaction(m_db);
    // Nothing is left for the savepoints to roll back.
    m_punkty.clear();
    slSavePoints.clear();
}

void TdmFakturWZ::ZapiszZmiany()
{
    // Without a transaction begun by this object there is nothing to commit, and the call returns
    // quietly.
    if (!m_transakcja)
        return;
    // The destructor runs both after a successful commit and when commitOrThrow() throws, so the
    // guards and names are gone either way and a new transaction can begin cleanly.
    struct Porzadek
    {
        TdmFakturWZ *m;
        ~Porzadek()
        {
            m->m_transakcja.reset();
            m->m_punkty.clear();
            m->slSavePoints.clear();
        }
    } porzadek{this};
    // Committing ends the savepoints with it; a failed commit rolls back all.
    m_transakcja->commitOrThrow();
}

// ---------------------------------------------------------------- display

QString TdmFakturWZ::GetText_div100(Currency value)
{
    // Amounts are held in hundredths: 123456 is shown as "1 234,56".
    return liczba(value.hundredthsToValue(), 2, true);
}

QString TdmFakturWZ::GetTextIlosc(Currency ilosc, qint32 typPozTow) const
{
    // For kind 1 the quantity is held in hundredths and shown with two places, so 4550 reads
    // "45,50". Other kinds hold it as it is and get three places, so 2.5 reads "2,500".
    if (typPozTow == 1)
        return liczba(ilosc.hundredthsToValue(), 2, true);
    return liczba(ilosc, 3, true);
}

QString TdmFakturWZ::GetTextRabat(Currency rabatWartosc, Currency rabatProc)
{
    if (rabatWartosc == Currency())
        return QStringLiteral("-");
    // The number shown is rabatWartosc in both cases; rabatProc only picks the unit. A value of
    // 150 with rabatProc 0 reads "1,50 zł/jm", and 500 with rabatProc 5 reads "5,00 %".
    return liczba(rabatWartosc.hundredthsToValue(), 2, false) + QLatin1Char(' ')
           + (rabatProc < Currency::fromInt(1) ? QStringLiteral("zł/jm") : QStringLiteral("%"));
}

} // namespace vask::invoicing
