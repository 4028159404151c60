/*
 * Carries a reading from its first rows to the saved tables. Uruchom builds tank and hose rows
 * from the queries of TdmSuppOdczyty and then creates the window holder. The Pobierz functions
 * overwrite the actual values in those rows, the Edytuj methods pass single rows to the holder,
 * and ZapiszOdczyty writes copies of them under one header and then empties the lists. The holder
 * and the query object exist only between Uruchom and Zamknij, so the operations that need them
 * test for null and return early. The clock, the settings and the devices come from TOdczytyEnv
 * first and from the global ones otherwise.
 */
#include "devices/forecourt/readings/mododczyty.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/oracledaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/forecourt.h"
#include "devices/forecourt/tanks/dmsondy.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "devices/forecourt/tanks/sondyprzelaczniki.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <QCoreApplication>

#include <algorithm>

namespace vask::forecourt {

namespace {

const QString kDServ = QStringLiteral("DServ");

// A function-local static is built on the first call, so a factory can be installed during static
// initialization without depending on the order of source files. It stays empty until
// SetOknoOdczytowFactory runs.
OknoOdczytowFactory &installedFactory()
{
    static OknoOdczytowFactory f;
    return f;
}

// Lets queued events, repaints among them, run between the long fetches of WymuszOdczyty. Handlers
// of those events can run inside this call.
void przetworzKomunikaty()
{
    QCoreApplication::processEvents();
}

// The target type is deduced, so the one helper serves any record text field that a QString can be
// assigned to.
void kopiujText(auto &dst, const QString &src)
{
    dst = src;
}

} // namespace

// Takes effect at the next Uruchom; a holder that already exists is not replaced. A factory given
// in TOdczytyEnv takes precedence over this one.
void SetOknoOdczytowFactory(OknoOdczytowFactory factory)
{
    installedFactory() = std::move(factory);
}

// ---- the manual probe entry ----

std::optional<QString> OpisZbiornikaSondy(const QSqlDatabase &db, qint32 zbiornikID)
{
    // The inner join also yields nothing for a tank whose warehouse row is missing.
    db::SqlQuery q(db, QStringLiteral("select m.nr, m.nazwa from zbiornik z join magazyny m on m.id = z.magazynid "
                                      "where z.id = :zb"));
    q.bind(QStringLiteral(":zb"), zbiornikID);
    q.run();
    if (!q.next())
        return std::nullopt;
    return QStringLiteral("Zbiornik nr ") + q.text(0) + QLatin1Char('\n') + q.text(1);
}

std::optional<QString> SprawdzRecznyOdczytSondy(const TRecznyOdczytSondy &r)
{
    // Negative quantities are refused along with zero. The other fields are not checked here.
    if (r.StanPaliwa <= 0)
        return QStringLiteral(" Uzupełnij pole \"stan paliwa\".");
    return std::nullopt;
}

bool ZapiszRecznyOdczytSondy(const QSqlDatabase &db, qint32 zbiornikID, const TRecznyOdczytSondy &r, QString *error,
                             const Clock *clock)
{
    // Exceptions end here: the caller gets false and the text, and with a null 'error' just false.
    try {
        TdmSondy dm(db, clock ? *clock : systemClock());
        // The form works in whole millimetres and the inventory in hundredths, so 1500 mm is
        // passed as 150000.
        if (dm.AktualizujOdczytZSondy(zbiornikID, r.StanPaliwa, r.StanPaliwa15, r.Temperatura, r.StanWody,
                                      r.Wysokosc * 100))
            return true;
        if (error)
            *error = QStringLiteral("Zbiornik nie ma sondy.");
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    return false;
}

// ---- the window holder ----

bool TOknoOdczytow::EdytujZbiornik(TPozOdczytuZbiornik &row)
{
    // The probe is asked only when manual entry is switched on; otherwise the row dialog opens at
    // once.
    if (m_modul.RecznaAktualizacja() && !m_modul.sondy().SondaFizycznieJestPodlaczona(row.Rec.ZbiornikID, false)) {
        TRecznyOdczytSondy r;
        if (!DodajOdczytSondy(row.Rec.ZbiornikID, &r))
            return false;
        // Copies into the row what the form has already saved to the inventory, with the same
        // conversion of the height. The reading itself is still only in memory.
        row.Rec.StanSlupaCieczy = r.Wysokosc * 100;
        row.Rec.StanFaktyczny = r.StanPaliwa;
        return true;
    }
    return EdytujWierszZbiornika(row);
}

// False means either that the tank has no description, in which case the form is not opened, or
// that the form gave no entry. 'wynik' is written only on success and may be null for callers that
// read the inventory afterwards.
bool TOknoOdczytow::DodajOdczytSondy(qint32 zbiornikID, TRecznyOdczytSondy *wynik)
{
    const std::optional<QString> opis = OpisZbiornikaSondy(m_modul.Session(), zbiornikID);
    if (!opis)
        return false;
    const std::optional<TRecznyOdczytSondy> r = RecznyOdczytSondy(zbiornikID, *opis);
    if (!r)
        return false;
    if (wynik)
        *wynik = *r;
    return true;
}

void TOknoOdczytow::Informacja(const QString &text)
{
    prompt().message(PromptParent(), Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Ok);
}

// ---- the module ----

TModOdczyty::TModOdczyty(QSqlDatabase db, TOdczytyEnv env) : m_db(std::move(db)), m_env(std::move(env)) {}

// Drops the holder while the module it refers to is still whole.
TModOdczyty::~TModOdczyty()
{
    zwolnij();
}

// The environment holds a bare pointer that the module does not delete, so a clock supplied there
// must outlive the module.
const Clock &TModOdczyty::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

TForecourt &TModOdczyty::forecourt() const
{
    return m_env.forecourt ? *m_env.forecourt : Forecourt();
}

TdmSondy &TModOdczyty::sondy() const
{
    return m_env.sondy ? *m_env.sondy : DajDmSondy();
}

// Looked up on each call instead of being kept, so a changed settings object is picked up.
TRegAccess *TModOdczyty::global() const
{
    return m_env.global ? m_env.global() : GlobalRegAccess();
}

bool TModOdczyty::SondyPodlaczone()
{
    return CzySondyPodlaczone(global());
}

// Without a settings object the option counts as off.
bool TModOdczyty::PobieranieTotal()
{
    TRegAccess *g = global();
    return g && g->ReadBool(kDServ, QStringLiteral("PobieranieTotal"), false);
}

bool TModOdczyty::RecznaAktualizacja()
{
    TRegAccess *g = global();
    return g && g->ReadBool(kDServ, QStringLiteral("AktualizacjaStanowSondRecznie"), false);
}

void TModOdczyty::Uruchom()
{
    // Makes a second start possible: the old holder, queries and rows go before new ones are
    // built.
    zwolnij();
    // Back to the built-in texts, so that GetConstTxt below is handed these and not the
    // translations of an earlier start.
    m_teksty = {};
    if (TMultiLangManager *m = MultiLangGlobal()) {
        const QString s = QStringLiteral("cOdczyty");
        const std::pair<const char *, QString *> keys[] = {
            {"sOdczytyTxtPobieramStanyLicznikow", &m_teksty.PobieramStanyLicznikow},
            {"sOdczytyTxtPobieramStanySond", &m_teksty.PobieramStanySond},
            {"sOdczytyTxtBrakPolaczeniaZAutomatyka", &m_teksty.BrakPolaczeniaZAutomatyka},
            {"sOdczytyTxtNieMoznaPobracLicznikow", &m_teksty.NieMoznaPobracLicznikow},
            {"sOdczytyTxtStanyUaktualnione", &m_teksty.StanyUaktualnione},
            {"sOdczytyTxtNieMoznaPobracOdczytow", &m_teksty.NieMoznaPobracOdczytow}};
        for (const auto &[key, value] : keys)
            *value = m->GetConstTxt(s, QString::fromLatin1(key), *value);
    }
    WgWysokosci = CzyIlosciPalWgWysokosci(global());
    // Must exist before the two fill methods, which use it without a test.
    m_supp = std::make_unique<TdmSuppOdczyty>(m_db);
    Naglowek = {};
    m_nextTempId = 0;
    UzupelnijPozycje();
    UzupelnijLiczniki();
    // The holder comes last, so a factory already sees the filled rows. An empty factory and one
    // that returns null both lead to the base holder, so m_okno is set once this method completes.
    const OknoOdczytowFactory &f = m_env.okno ? m_env.okno : installedFactory();
    m_okno = f ? f(*this) : nullptr;
    if (!m_okno)
        m_okno = std::make_unique<TOknoOdczytow>(*this);
}

void TModOdczyty::UzupelnijPozycje()
{
    const std::vector<TZbiornikOdczytu> zbiorniki = m_supp->squZbiorniki();
    std::map<qint32, qint64> delta;
    // Without a D5 report the map stays empty and every tank starts with its actual stock equal to
    // the book stock.
    if (const std::optional<TOstatniRaportD5> d5 = m_supp->squGetLastD5())
        delta = m_supp->squStanyDelta(d5->NagOdczytyDoID);
    for (const TZbiornikOdczytu &z : zbiorniki) {
        TPozOdczytuZbiornik row;
        db::TRecOdczytyZbiorniki &r = row.Rec;
        // Temporary IDs count down from -1 and share one counter with the meter rows: three tanks
        // take -1 to -3 and the first hose gets -4. Saving replaces them with 0.
        r.ID = --m_nextTempId;
        kopiujText(r.ZbiornikNr, z.M_Nr);
        kopiujText(r.ZbiornikNazwa, z.M_Nazwa);
        kopiujText(r.ZbiornikSymbol, z.M_Symbol);
        kopiujText(r.IndTow, z.IndTow);
        r.PozTowID = z.PozTowID;
        kopiujText(r.PozTowNazwa, z.PT_Nazwa);
        kopiujText(r.KodKresk, z.KodKresk);
        r.ZbiornikID = z.ZbiornikID;
        r.OK = 1;
        r.StanEwidencyjny = qint32(z.Ilosc);
        const auto d = delta.find(z.ZbiornikID);
        if (d != delta.end() && sondy().SondaFizycznieJestPodlaczona(z.ZbiornikID, true))
            r.StanFaktyczny = qint32(z.Ilosc - d->second);
        else
            r.StanFaktyczny = qint32(z.Ilosc);
        // Derived from the actual stock, so it has to follow the choice above.
        r.StanSlupaCieczy = qint32(WysokoscZObjetosci(m_db, z.ZbiornikID, r.StanFaktyczny));
        Zbiorniki.push_back(std::move(row));
    }
}

void TModOdczyty::UzupelnijLiczniki()
{
    const bool pobieranie = PobieranieTotal();
    for (const TWazOdczytu &w : m_supp->squWeze()) {
        db::TRecOdczytyLiczniki r;
        r.ID = --m_nextTempId;
        r.DystrybutorID = w.IdDisp;
        r.PaliwoID = w.PozTowID;
        r.WazID = w.IdWaz;
        kopiujText(r.IndTow, w.IndTow);
        r.CenaJedn = w.CenaJedn;
        kopiujText(r.PozTowNazwa, w.PozTowNazwa);
        kopiujText(r.KodKresk, w.KodKresk);
        r.VatWartProc = w.VatWartProc;
        r.DystrNrUzytk = w.DystrNrUzytk;
        r.LicznikEwid = w.TotalizerIlosc;
        // A hose that is going to be fetched starts at 0, so a missing answer does not look like a
        // current total. With fetching off, or for a hose without automatic totals, the book value
        // is the starting point.
        r.Licznik = pobieranie && w.AutomatTotal ? 0 : w.TotalizerIlosc;
        r.Ok = 1;
        // Recorded per dispenser: one hose with the flag makes CzyDystrMaTotals true for all hoses
        // of that dispenser.
        if (w.AutomatTotal)
            m_automat.insert(w.IdDisp);
        Liczniki.push_back(r);
    }
    // Rows got their temporary IDs before this sort, so the IDs need not follow the final order.
    std::stable_sort(Liczniki.begin(), Liczniki.end(), [](const auto &a, const auto &b) {
        return std::pair(a.DystrNrUzytk, a.WazID) < std::pair(b.DystrNrUzytk, b.WazID);
    });
}

bool TModOdczyty::CzyDystrMaTotals(qint32 dispID) const
{
    return m_automat.count(dispID) > 0;
}

// The holder goes first because it refers to this module and its rows. Repeating the call does no
// harm, which the destructor needs after Zamknij. Naglowek is kept, so the ID of a saved reading
// can still be read.
void TModOdczyty::zwolnij()
{
    m_okno.reset();
    m_supp.reset();
    Zbiorniki.clear();
    Liczniki.clear();
    m_automat.clear();
}

TControlObj *TModOdczyty::Zamknij()
{
    zwolnij();
    return this;
}

// True means that at least one fetch was run, not that it brought data: the result of the probe
// fetch is not looked at.
bool TModOdczyty::WymuszOdczyty()
{
    TRegAccess *g = global();
    if (!g)
        return false;
    const QString sekcja = QStringLiteral("Raporty"), klucz = QStringLiteral("WymuszenieOdczytowLicznikowSondD5");
    // A missing key is created as off, so the option is present in the settings after the first
    // call.
    if (!g->ValueExists(sekcja, klucz))
        g->WriteBool(sekcja, klucz, false);
    if (!g->ReadBool(sekcja, klucz, false))
        return false;
    bool zrobiono = false;
    // Both are taken when both are on: the dialog then counts both as read.
    if (SondyPodlaczone()) {
        PobierzStanyZbiornikowZSond(*this, true);
        przetworzKomunikaty();
        zrobiono = true;
    }
    if (PobieranieTotal()) {
        PobierzLicznikiSumujace(*this, true);
        przetworzKomunikaty();
        zrobiono = true;
    }
    return zrobiono;
}

void TModOdczyty::EdytujZbiornik(size_t index)
{
    if (!m_okno || index >= Zbiorniki.size())
        return;
    // Each confirmed row leads on to the next; a refusal or the last row ends the walk. With three
    // rows and a start at index 1, confirming opens index 2, and the loop ends after that whatever
    // the answer. The refresh after the loop covers the last row shown.
    while (m_okno->EdytujZbiornik(Zbiorniki[index]) && index + 1 < Zbiorniki.size()) {
        m_okno->OdswiezZbiorniki();
        ++index;
    }
    m_okno->OdswiezZbiorniki();
}

void TModOdczyty::EdytujLicznik(size_t index)
{
    if (!m_okno || index >= Liczniki.size())
        return;
    while (m_okno->EdytujLicznik(Liczniki[index]) && index + 1 < Liczniki.size()) {
        m_okno->OdswiezLiczniki();
        ++index;
    }
    m_okno->OdswiezLiczniki();
}

// Uses a query object of its own, so it does not rely on m_supp. Hoses without an earlier reading
// keep their present value.
void TModOdczyty::PoprzednieLiczniki()
{
    TdmSuppOdczyty supp(m_db);
    const std::map<TKluczWeza, qint32> ostatnie = supp.oqLastLiczniki();
    for (db::TRecOdczytyLiczniki &r : Liczniki)
        if (const auto it = ostatnie.find({r.DystrybutorID, r.WazID}); it != ostatnie.end())
            r.Licznik = it->second;
    if (m_okno)
        m_okno->OdswiezLiczniki();
}

// ---- the operations ----

qint32 ZapiszNowyOdczyt(TModOdczyty &Modul)
{
    // The base holder answers false here, so without a dialog nothing is saved through this path.
    if (!Modul.Okno() || !Modul.Okno()->Pokaz())
        return 0;
    return ZapiszOdczyty(Modul);
}

qint32 ZapiszOdczyty(TModOdczyty &Modul)
{
    QSqlDatabase db = Modul.Session();
    const QDateTime teraz = Modul.clock().now();
    // The header is prepared in a copy too; the module's own changes only after the commit.
    db::TRecOdczyty nagl = Modul.Naglowek;
    nagl.ID = 0;
    nagl.Data = {quint8(teraz.date().day()), quint8(teraz.date().month()), quint16(teraz.date().year())};
    const QTime t = teraz.time();
    // Hundredths of a second: 987 ms is kept as 98.
    nagl.Czas = {quint8(t.msec() / 10), quint8(t.second()), quint8(t.minute()), quint8(t.hour())};
    const qint32 user = Modul.env().uzytkownikID ? Modul.env().uzytkownikID() : UzytkownikDesc().ID;
    nagl.UzytkownikID = user;
    nagl.WykonalID = user;
    // Read once before the transaction, so all tanks of one reading are treated alike.
    const bool sondy = Modul.SondyPodlaczone();

    // The rows are written as copies and leave the module only after the
    // commit, so a failed save can be tried again.
    db::Transaction tx = db::Transaction::begin(db);
    db::TOraTable tNagl(db, QStringLiteral("naglodczyty"));
    db::TOraTable tZb(db, QStringLiteral("odczytyzbiorniki"));
    db::TOraTable tLicz(db, QStringLiteral("odczytyliczniki"));
    db::TOdczytyDAccess aNagl;
    db::TOdczytyZbiornikiDAccess aZb;
    db::TOdczytyLicznikiDAccess aLicz;
    if (!aNagl.Init(&tNagl) || !aZb.Init(&tZb) || !aLicz.Init(&tLicz))
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak dostępu do tabel odczytów.")});
    // Turns a refused insert into an exception, which leaves the function before the commit and
    // before the lists are cleared.
    auto wstaw = [](auto &access, auto *rec) {
        if (access.Insert(rec) != db::DBStatus::Ok)
            throw db::DbException(access.LastWriteError());
    };
    // The header goes first because the tank and meter rows below carry its ID.
    wstaw(aNagl, &nagl);
    TdmSuppOdczyty supp(db);
    // Rebuilt from the header fields, so the probe rows carry the header's time to the hundredth:
    // 987 ms becomes 980.
    const QDateTime data(QDate(nagl.Data.Year, nagl.Data.Month, nagl.Data.Day),
                         QTime(nagl.Czas.Hour, nagl.Czas.Minute, nagl.Czas.Second, nagl.Czas.Hundrets * 10));
    for (const TPozOdczytuZbiornik &row : Modul.Zbiorniki) {
        db::TRecOdczytyZbiorniki r = row.Rec;
        r.OdczytID = nagl.ID;
        // Discards the negative temporary ID before the insert.
        r.ID = 0;
        wstaw(aZb, &r);
        // With probes switched on, every tank gets a probe row, including those without a live
        // probe, whose measurements were set to zero or to the book stock.
        if (sondy) {
            TOdczytZbiornikaSondy s;
            s.OdczytID = nagl.ID;
            s.SondaNr = row.SondaNr;
            s.ZbID = row.Rec.ZbiornikID;
            s.MagID = row.MagID;
            s.ProdID = row.Rec.PozTowID;
            s.ZbState = row.ZbState;
            s.Data = data;
            s.Volume = row.Volume;
            s.TCVolume = row.TCVolume;
            s.Ullage = row.Ullage;
            s.Height = row.Height;
            s.Water = row.Water;
            s.Temperature = row.Temperature;
            s.WaterVol = row.WaterVol;
            supp.osqlInsZbiornikiSonda(s);
        }
    }
    for (const db::TRecOdczytyLiczniki &row : Modul.Liczniki) {
        db::TRecOdczytyLiczniki r = row;
        r.OdczytID = nagl.ID;
        r.ID = 0;
        wstaw(aLicz, &r);
    }
    // Throws on failure, so the lines below run only for a stored reading.
    tx.commitOrThrow();
    Modul.Naglowek = nagl;
    Modul.Zbiorniki.clear();
    Modul.Liczniki.clear();
    return nagl.ID;
}

namespace {

// The hoses the dispensers answer for and what they answered.
struct TStanPobierania
{
    int oczekiwane = 0;
    int pobrane = 0;
    bool identyczne = false;
    bool zerowe = false;
};

// Counts only hoses of dispensers with automatic totals. Values are compared within one dispenser:
// 500 and 500 on two hoses of dispenser 1 set 'identyczne', while 500 on dispenser 1 and on
// dispenser 2 does not. A zero or negative total sets 'zerowe' but still counts as fetched.
TStanPobierania policz(TModOdczyty &m, const std::map<TKluczWeza, qint64> &pobrane)
{
    TStanPobierania s;
    std::map<qint32, std::set<qint64>> wartosci;
    for (const db::TRecOdczytyLiczniki &r : m.Liczniki) {
        if (!m.CzyDystrMaTotals(r.DystrybutorID))
            continue;
        ++s.oczekiwane;
        const auto it = pobrane.find({r.DystrybutorID, r.WazID});
        if (it == pobrane.end())
            continue;
        ++s.pobrane;
        if (it->second <= 0)
            s.zerowe = true;
        if (!wartosci[r.DystrybutorID].insert(it->second).second)
            s.identyczne = true;
    }
    return s;
}

} // namespace

void PobierzLicznikiSumujace(TModOdczyty &Modul, bool Pytaj)
{
    TOknoOdczytow *okno = Modul.Okno();
    TdmSuppOdczyty *supp = Modul.Supp();
    if (!okno || !supp)
        return;
    const Clock &clock = Modul.clock();
    const QString info = Modul.Teksty().PobieramStanyLicznikow;
    okno->PokazInfo(info);
    // to_regclass gives null for an unknown table instead of raising an error, so a database
    // without the table ends the fetch quietly.
    const std::optional<QVariant> jest =
        db::SqlQuery::scalar(Modul.Session(), QStringLiteral("select to_regclass('tmptotal') is not null"));
    if (!jest || !jest->toBool()) {
        okno->UkryjInfo();
        return;
    }
    // Removes earlier answers, which would otherwise be counted as replies to this request.
    supp->UsunPobraneLiczniki();

    TForecourt &fc = Modul.forecourt();
    std::map<TKluczWeza, qint64> pobrane;
    TStanPobierania stan;
    // One round: request the totals if asked to, then poll. It refreshes 'pobrane' and 'stan',
    // which the code after it relies on.
    auto pytajICzekaj = [&] {
        if (Pytaj && fc.IstniejeListaDystrybutorow()) {
            TAppDisp *d = nullptr;
            for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
                if (CzyDystrybutorMaAutomatTotal(*d))
                    fc.PobierzLicznikiDystrybutora(*d);
            fc.WyslijRozkazyDoDS();
        }
        okno->PokazInfo(info);
        clock.waitMs(2000);
        pobrane = supp->PobraneLiczniki();
        stan = policz(Modul, pobrane);
        // The limit is two minutes plus one second for each expected hose, so eight hoses give 128
        // seconds. It needs the count made just above.
        const qint64 koniec = clock.monotonicMs() + (qint64(stan.oczekiwane) + 120) * 1000;
        // The body runs at least once, so a round lasts at least two waits of two seconds even
        // when all answers are already there.
        do {
            clock.waitMs(2000);
            pobrane = supp->PobraneLiczniki();
            stan = policz(Modul, pobrane);
        } while (!okno->Przerwano() && stan.pobrane < stan.oczekiwane && clock.monotonicMs() < koniec);
    };
    pytajICzekaj();
    // Equal or non-positive totals are asked for once more, after the table is emptied again. The
    // second round's values are taken as they come.
    if (!okno->Przerwano() && (stan.identyczne || stan.zerowe)) {
        clock.waitMs(1000);
        supp->UsunPobraneLiczniki();
        pytajICzekaj();
    }
    if (stan.pobrane < stan.oczekiwane)
        KomunikatBrakOdczytow(Modul.Teksty().NieMoznaPobracLicznikow);
    // After a cancel the rows keep the totals they had before the fetch.
    if (okno->Przerwano()) {
        okno->UkryjInfo();
        return;
    }
    const bool bezAutomatu = std::any_of(Modul.Liczniki.begin(), Modul.Liczniki.end(),
                                         [&](const auto &r) { return !Modul.CzyDystrMaTotals(r.DystrybutorID); });
    if (bezAutomatu) {
        clock.waitMs(4000);
        pobrane = supp->PobraneLiczniki();
    }
    for (db::TRecOdczytyLiczniki &r : Modul.Liczniki) {
        if (!Modul.CzyDystrMaTotals(r.DystrybutorID))
            continue;
        // A hose that did not answer keeps its present value.
        if (const auto it = pobrane.find({r.DystrybutorID, r.WazID}); it != pobrane.end())
            r.Licznik = qint32(it->second);
    }
    okno->OdswiezLiczniki();
    okno->UkryjInfo();
}

bool PobierzStanyZbiornikowZSond(TModOdczyty &Modul, bool Raport)
{
    TOknoOdczytow *okno = Modul.Okno();
    TdmSuppOdczyty *supp = Modul.Supp();
    if (!okno || !supp)
        return false;
    const QString info = Modul.Teksty().PobieramStanySond;
    okno->PokazInfo(info);
    bool zlecono = false;
    const TOdczytyEnv &env = Modul.env();
    // Without the driver settings no order is sent, but the rows are still filled below from the
    // inventory already stored.
    std::unique_ptr<TRegAccess> dserv = env.dservStanowisko ? env.dservStanowisko() : [] {
        std::unique_ptr<TRegAccess> r = CreateLocalReg(QStringLiteral("DSERV"));
        return r && r->CheckDefaultPathOK() ? std::move(r) : nullptr;
    }();
    if (dserv) {
        TRegAccess *g = Modul.global();
        const bool wendrak = g && g->ReadBool(kDServ, QStringLiteral("WendrakSondy"), false);
        // With WendrakSondy on, the order also requires Plugged in section SONDY; with it off,
        // Plugged is not consulted.
        if (!wendrak || dserv->ReadBool(QStringLiteral("SONDY"), QStringLiteral("Plugged"), false))
            zlecono = env.zlecOdczytSond ? env.zlecOdczytSond() : ZlecOdczytSond(201, true, nullptr);
    }
    bool wynik = zlecono;
    const bool reczne = Modul.RecznaAktualizacja();
    for (TPozOdczytuZbiornik &row : Modul.Zbiorniki) {
        db::TRecOdczytyZbiorniki &r = row.Rec;
        bool live = Modul.sondy().SondaFizycznieJestPodlaczona(r.ZbiornikID, false);
        if (!live && reczne) {
            // The progress note is taken down while the entry form is open and put back
            // afterwards.
            okno->UkryjInfo();
            // A saved entry makes the tank count as live, so its values are read back from the
            // inventory like those of a probe.
            live = okno->DodajOdczytSondy(r.ZbiornikID);
            okno->PokazInfo(info);
        }
        if (live) {
            const std::optional<TInwentarzZbiornika> inv = supp->oqGetVolZsond(r.ZbiornikID);
            const TInwentarzZbiornika i = inv.value_or(TInwentarzZbiornika{});
            // Without a measured volume the actual stock stays as it was, while the probe fields
            // below still take the defaults. With Volume 500000 and TCVolume 497000 the row gets
            // 500000 when WgWysokosci is set and 497000 otherwise.
            if (i.Volume)
                r.StanFaktyczny = Modul.WgWysokosci ? *i.Volume : i.TCVolume;
            row.SondaNr = i.SondaNr;
            row.MagID = i.MagID;
            row.ZbState = i.ZbState;
            row.Volume = i.Volume.value_or(0);
            row.TCVolume = i.TCVolume;
            row.Ullage = i.Ullage;
            row.Height = i.Height;
            row.Water = i.Water;
            row.Temperature = i.Temperature;
            row.WaterVol = i.WaterVol;
        } else {
            row.SondaNr = row.MagID = row.ZbState = row.Ullage = row.Height = row.Water = row.Temperature =
                row.WaterVol = 0;
            // With manual entry on, a tank left without an entry gets zero stock and makes the
            // result false. With it off, the book stock stands in for the actual one and the
            // result is not affected.
            if (reczne) {
                r.StanFaktyczny = row.Volume = row.TCVolume = 0;
                wynik = false;
            } else {
                r.StanFaktyczny = row.Volume = row.TCVolume = r.StanEwidencyjny;
            }
        }
    }
    okno->UkryjInfo();
    okno->OdswiezZbiorniki();
    // The message depends on the order alone, so it can report success while the function returns
    // false for a skipped manual entry.
    if (Raport)
        okno->Informacja(zlecono ? Modul.Teksty().StanyUaktualnione : Modul.Teksty().NieMoznaPobracOdczytow);
    return wynik;
}

} // namespace vask::forecourt
