#include "sales/dmdokrozch.h"

#include "contractors/kontrahslownik.h"
#include "db/storage/doknrgen.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/util/msgtags.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "discounts/dmkuponyrabatowe.h"
#include "sales/zapnagltr.h"

#include <mutex>
#include <optional>

namespace vask::sales {

namespace {

std::mutex g_przelacznikiLock;
std::optional<TDokRozchPrzelaczniki> g_przelaczniki;

// Bit 0x800 of a contractor's options: a related party; 0x200000: a
// local-government unit.

} // namespace

EDokRozch::EDokRozch(const QString &message, TDokRozchCode code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
{
    db::LogSprzTransaction(message);
}

EDokRozch EDokRozch::CreateFmt(const QString &message, const QStringList &params, TDokRozchCode code)
{
    return EDokRozch(FormatMsgTags(message, params), code);
}

TDokRozchPrzelaczniki DokRozchPrzelaczniki()
{
    std::lock_guard<std::mutex> g(g_przelacznikiLock);
    return g_przelaczniki.value_or(TDokRozchPrzelaczniki());
}

void ResetDokRozchPrzelaczniki()
{
    std::lock_guard<std::mutex> g(g_przelacznikiLock);
    g_przelaczniki.reset();
}

void TdmDokRozch::czytajPrzelaczniki()
{
    std::lock_guard<std::mutex> g(g_przelacznikiLock);
    if (g_przelaczniki)
        return;
    TDokRozchPrzelaczniki p;
    TRegAccess &r = *m_greg;
    p.Myjnia = r.ReadBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), false);
    p.LockPozMagForUpdate = r.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("LockPozMagForUpdate"), true);
    p.DrukPotwPrzyjWaluty = r.ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("DrukPotwPrzyjWaluty"), true);
    p.DrukujWZCenaZak = r.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujWZCenaZak"), false);
    p.WszystkieFVWZSplitPayment =
        r.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("WszystkieFVWZSplitPayment"), false);
    g_przelaczniki = p;
}

TdmDokRozch::TdmDokRozch(const QSqlDatabase &session, TDokRozchSrodowisko srodowisko)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_srodowisko(std::move(srodowisko))
{
    m_srodowisko.ModIloscOczekiwanaRem = warehouse::ModIloscOczekiwanaRem(m_srodowisko.ModIloscOczekiwanaRem);
    m_greg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_db));
    m_greg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    m_lreg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_db));
    QString stanowisko = m_srodowisko.SciezkaStanowiska;
    if (stanowisko.isEmpty() && LocalRegAccess())
        stanowisko = LocalRegAccess()->pDefaultPath();
    if (!stanowisko.isEmpty())
        m_lreg->SetDefaultPath(stanowisko, false);
    if (m_srodowisko.TerminalID == 0)
        m_srodowisko.TerminalID = WorkstationNumber();

    TZapNaglTRUstawienia u = ZapNaglTRUstawienia();
    if (m_srodowisko.TerminalID != 0)
        u.TerminalNr = m_srodowisko.TerminalID;
    m_numerDrukFisk = u.NumerDrukFisk;
    dmNaglTR = std::make_unique<TdmZapNaglTR>(m_db, u, m_greg.get());
    m_towaryZlozone = warehouse::NowyBarMagazyn(m_srodowisko.BarMagazyn);
    m_towaryZlozone->SetSession(m_db);
    FZapiszNrObcy = false;
    czytajPrzelaczniki();
}

std::unique_ptr<TdmDokRozch> TdmDokRozch::CreateWlasc(qint32 Wlasc, const QSqlDatabase &session,
                                                      TDokRozchSrodowisko srodowisko)
{
    auto d = std::make_unique<TdmDokRozch>(session, std::move(srodowisko));
    d->SetWlasciciel(Wlasc);
    return d;
}

TdmDokRozch::~TdmDokRozch()
{
    if (m_blokadaStanow)
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close[DataModuleDestroy]"));
}

void TdmDokRozch::SetSession(const QSqlDatabase &session)
{
    if (!session.isValid())
        throw EDokRozch(ESesjaNieZainicjowana::Tekst(), drcInny);
    m_db = session;
    // Statements, the generator and the settings read belong to the old session.
    m_zapytania.clear();
    m_generatorNr.reset();
    m_fiskalizacja.clear();
    m_greg->SetDBSession(std::make_shared<FixedSession>(m_db));
    m_lreg->SetDBSession(std::make_shared<FixedSession>(m_db));
    dmNaglTR->SetSession(m_db);
    m_towaryZlozone->SetSession(m_db);
    if (FWalutaRozch)
        FWalutaRozch->SetOraSession(m_db);
    if (FWalutaPrzych)
        FWalutaPrzych->SetOraSession(m_db);
    if (FKuponyRabatowe)
        FKuponyRabatowe->SetSession(m_db);
}

void TdmDokRozch::SetWlasciciel(qint32 value)
{
    FWlasciciel = value;
    if (value != 0)
        db::LogSprzTransaction(QStringLiteral("TdmDokRozch.SetWlasciciel  : AJENT !!!"));
}

void TdmDokRozch::ZwolnijBlokadeStanow()
{
    m_blokadaStanow = false;
    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close[AfterLockConflict]"));
}

void TdmDokRozch::Nowy()
{
    // The last document leaves memory first: should the read below fail, its
    // header and positions must not pass into the next document and be
    // saved again.
    FNrTrans = -1;
    m_wczytane.clear();
    m_naglowek.clear();
    m_pozycje.clear();
    m_poz.clear();
    m_formyPl.clear();
    m_formaPlKursor = -1;
    m_biezaca = -1;
    try {
        db::LogSprzTransaction(QStringLiteral("DokRozch.Nowy"));
        Otworz(-1);
        FNrTrans = -1;
        m_naglowek.append();
        for (const char *kol : {"id", "kontrahid", "uzytkownikid", "kasaid", "dotyczytypdok", "resztadozaplaty",
                                "standokumentu", "idkierowca", "idauto", "odsetkiwartosc", "dotyczydokid", "kontoid",
                                "dodid", "licznikkm", "razemwartosc", "razemrabat", "razemvat"}) {
            if (m_naglowek.hasColumn(QLatin1String(kol)))
                m_naglowek.setValue(QLatin1String(kol), 0);
        }
        m_poz.clear();
        m_biezaca = -1;
        m_blokadaStanow = false;
        db::LogSprzTransaction(QStringLiteral("DokRozch.Nowy.PozMagForUpdate.Close[%1]").arg(FNrTrans));
    } catch (const std::exception &e) {
        // A new document starts with nothing in it; its save reports a session
        // that is still unusable.
        db::LogSprzTransaction(QStringLiteral("DokRozch.Nowy: ") + QString::fromUtf8(e.what()));
    }
}

void TdmDokRozch::utworzWaluty()
{
    auto nowa = [this]() -> std::unique_ptr<cash::TdmWalutaObca> {
        if (m_srodowisko.WalutaObca)
            return m_srodowisko.WalutaObca();
        return std::make_unique<cash::TdmWalutaObcaNull>();
    };
    if (!FWalutaRozch)
        FWalutaRozch = nowa();
    if (!FWalutaPrzych)
        FWalutaPrzych = nowa();
    for (cash::TdmWalutaObca *w : {FWalutaRozch.get(), FWalutaPrzych.get()}) {
        w->SetOraSession(m_db);
        w->Nowy();
    }
}

void TdmDokRozch::Otworz(qint32 DokID)
{
    const TSalesTables &t = Tabele();
    db::SqlQuery &h = m_zapytania.query(m_db, QStringLiteral("select * from %1 where id = :ID").arg(t.NaglDokRozch));
    h.bind(QStringLiteral(":ID"), DokID);
    h.run();
    m_naglowek = h.next() ? TDokRekord::wiersz(h) : TDokRekord::kolumny(h.record());

    m_pozycje.clear();
    // Keys are positive: a new document (Nowy opens -1) has no positions to ask for.
    if (DokID >= 0 || !m_naglowek.isEmpty()) {
        db::SqlQuery &p = m_zapytania.query(
            m_db,
            QStringLiteral("select * from %1 where nagldokrozchid = :NaglDokRozchID order by lp, id").arg(t.PozDokRozch));
        p.bind(QStringLiteral(":NaglDokRozchID"), DokID);
        p.run();
        while (p.next())
            m_pozycje << TDokRekord::wiersz(p);
    }

    utworzWaluty();
    dmNaglTR->CloseAllQuery();
    dmNaglTR->SetSession(m_db);

    m_formyPl.clear();
    m_formaPlKursor = -1;
    if (!m_naglowek.isEmpty()) {
        db::SqlQuery &f = m_zapytania.query(m_db, QStringLiteral("select formaplid, terminpl, kwota, typ from fpl "
                                                                 "where id = :id and typdok = :typ order by formaplid"));
        f.bind(QStringLiteral(":id"), DokID).bind(QStringLiteral(":typ"), m_naglowek.integer(QStringLiteral("typdok")));
        f.run();
        while (f.next()) {
            TFormaPlDokRozch r;
            r.FormaPlID = qint32(f.integer(QStringLiteral("formaplid")));
            r.TerminPl = qint32(f.integer(QStringLiteral("terminpl")));
            r.Kwota = f.currency(QStringLiteral("kwota"));
            r.TypFP = qint32(f.integer(QStringLiteral("typ")));
            m_formyPl << r;
        }

        FTypDok = qint32(m_naglowek.integer(QStringLiteral("typdok")));
        FDataSprz = m_naglowek.value(QStringLiteral("datasprzedazy")).toDateTime();
        FDataWystawienia = m_naglowek.value(QStringLiteral("data")).toDateTime();
        FTypTransakcji = m_naglowek.text(QStringLiteral("typtransakcji"));
        FNrTrans = qint32(m_naglowek.integer(QStringLiteral("nrtransakcji")));
        FUzytkownikID = qint32(m_naglowek.integer(QStringLiteral("uzytkownikid")));
        FKasaID = qint32(m_naglowek.integer(QStringLiteral("kasaid")));
        FStanDokumentu = qint32(m_naglowek.integer(QStringLiteral("standokumentu")));
        FWZGotowka = (FStanDokumentu & 0x1000000) != 0;
        FNrDok = m_naglowek.text(QStringLiteral("nrdok"));

        const bool paragon = FTypDok == db::TypDokParagon;
        const qint32 kod = paragon ? t.NaglTrTableCode : t.NaglDokTableCode;
        for (cash::TdmWalutaObca *w : {FWalutaRozch.get(), FWalutaPrzych.get()}) {
            w->SetDokID(DokID);
            w->SetTypDokID(kod);
        }
        FWalutaPrzych->WczytajWalutePrzych();
        FWalutaRozch->WczytajWaluteRozch();
    }
}

qint32 TdmDokRozch::DokID() const
{
    return qint32(m_naglowek.integer(QStringLiteral("id")));
}

void TdmDokRozch::SetTypDok(qint32 value)
{
    FTypDok = value;
    m_naglowek.setValue(QStringLiteral("typdok"), value);
}

void TdmDokRozch::UstawKontrah(qint32 aKontrahID, bool aNadajRabat)
{
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral("select nip, nazwa, regon, miejscowosc, kodpoczt, ulicanumer, odbiorcadok, "
                                        "poczta, kodkraju, opcje from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), aKontrahID);
    q.run();
    if (!q.next())
        throw EDokRozch(QStringLiteral("Kontrahent o podanym identyfikatorze nie istnieje!"), drcZlyKontrah);
    FKontrahentID = aKontrahID;
    // The contractor's texts go into the header as stored (its record would
    // cut the name to 120 characters).
    const qint64 opcje = q.integer(QStringLiteral("opcje"));
    TDokRekord &n = m_naglowek;
    n.setValue(QStringLiteral("kontrahid"), aKontrahID);
    n.setValue(QStringLiteral("nip"), q.text(QStringLiteral("nip")));
    n.setValue(QStringLiteral("kontrahnazwa"), q.text(QStringLiteral("nazwa")));
    n.setValue(QStringLiteral("regon"), q.text(QStringLiteral("regon")));
    n.setValue(QStringLiteral("miejscowosc"), q.text(QStringLiteral("miejscowosc")));
    n.setValue(QStringLiteral("kodpoczt"), q.text(QStringLiteral("kodpoczt")));
    n.setValue(QStringLiteral("ulicanumer"), q.text(QStringLiteral("ulicanumer")));
    n.setValue(QStringLiteral("odbiorcadok"), q.text(QStringLiteral("odbiorcadok")));
    n.setValue(QStringLiteral("poczta"), q.text(QStringLiteral("poczta")));
    n.setValue(QStringLiteral("kontrahkodkraju"), q.text(QStringLiteral("kodkraju")));
    n.setValue(QStringLiteral("kontrahtp"), (opcje & contractors::OpcjeKontrah::PowiazanyKapitalowo) ? 1 : 0);
    n.setValue(QStringLiteral("kontrahjst"), (opcje & contractors::OpcjeKontrah::JST) ? 1 : 0);
    if (aNadajRabat)
        DodajRabaty4Kontrah(aKontrahID);
}

void TdmDokRozch::UstawPlatnika(qint32 aPlatnikID)
{
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral("select nazwa, nip, miejscowosc, kodpoczt, ulicanumer, regon, poczta, kodkraju, "
                                        "opcje from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), aPlatnikID);
    q.run();
    const bool jest = q.next();
    auto tekst = [&](const char *kolumna) { return jest ? q.text(QLatin1String(kolumna)) : QString(); };
    const qint64 opcje = jest ? q.integer(QStringLiteral("opcje")) : 0;
    TDokRekord &n = m_naglowek;
    n.setValue(QStringLiteral("platniknazwa"), tekst("nazwa"));
    n.setValue(QStringLiteral("platniknip"), tekst("nip"));
    n.setValue(QStringLiteral("platnikmiejscowosc"), tekst("miejscowosc"));
    n.setValue(QStringLiteral("platnikkodpoczt"), tekst("kodpoczt"));
    n.setValue(QStringLiteral("platnikulicanumer"), tekst("ulicanumer"));
    n.setValue(QStringLiteral("platnikregon"), tekst("regon"));
    n.setValue(QStringLiteral("platnikpoczta"), tekst("poczta"));
    n.setValue(QStringLiteral("platnikkodkraju"), tekst("kodkraju"));
    n.setValue(QStringLiteral("platniktp"), (opcje & contractors::OpcjeKontrah::PowiazanyKapitalowo) ? 1 : 0);
    n.setValue(QStringLiteral("platnikjst"), (opcje & contractors::OpcjeKontrah::JST) ? 1 : 0);
}

void TdmDokRozch::UstawAuto(qint32 AutoID)
{
    FAutoID = AutoID;
    db::SqlQuery q(m_db, QStringLiteral("select nrrej, odbiorcadok from auto where id = :id"));
    q.bind(QStringLiteral(":id"), AutoID);
    q.run();
    if (!q.next())
        throw EDokRozch(QStringLiteral("Pojazd o podanym identyfikatorze nie istnieje!"), drcZleAuto);
    m_naglowek.setValue(QStringLiteral("idauto"), AutoID);
    m_naglowek.setValue(QStringLiteral("numerrej"), q.text(QStringLiteral("nrrej")));
    m_naglowek.setValue(QStringLiteral("odbiorcadok"), q.text(QStringLiteral("odbiorcadok")));
}

void TdmDokRozch::SetWalutaRozch(std::unique_ptr<cash::TdmWalutaObca> v)
{
    if (v)
        FWalutaRozch = std::move(v);
}

void TdmDokRozch::SetWalutaPrzych(std::unique_ptr<cash::TdmWalutaObca> v)
{
    if (v)
        FWalutaPrzych = std::move(v);
}

void TdmDokRozch::SetKuponyRabatowe(discounts::TdmKuponyRabatowe *v)
{
    FKuponyRabatowe = v;
    if (v)
        v->SetSession(m_db);
}

void TdmDokRozch::SetPayTermData(const devices::TPaymentConfirmationPrintout *v)
{
    if (!v) {
        FPayTermData.reset();
        return;
    }
    if (!FPayTermData)
        FPayTermData = std::make_unique<devices::TPaymentConfirmationPrintout>();
    v->Copy(FPayTermData.get());
}

// ---- Payment forms

void TdmDokRozch::ClearFormaPl()
{
    m_formyPl.clear();
    m_formaPlKursor = -1;
}

qint32 TdmDokRozch::DodajFormaPl(qint32 FormaPlID, qint32 TerminPl, Currency Kwota)
{
    for (TFormaPlDokRozch &r : m_formyPl) {
        if (r.FormaPlID == FormaPlID && r.TerminPl == TerminPl) {
            r.Kwota = Kwota;
            return 0;
        }
    }
    TFormaPlDokRozch r;
    r.FormaPlID = FormaPlID;
    r.TerminPl = TerminPl;
    r.TypFP = db::TypFormyPl(m_db, FormaPlID);
    r.Kwota = Kwota;
    m_formyPl << r;
    return 0;
}

bool TdmDokRozch::GetDataFormaPl(bool GetFirstFormaPl, qint32 &FormaPlID, qint32 &TerminPl, Currency &Kwota)
{
    m_formaPlKursor = GetFirstFormaPl ? 0 : m_formaPlKursor + 1;
    if (m_formaPlKursor < 0 || m_formaPlKursor >= m_formyPl.size()) {
        m_formaPlKursor = int(m_formyPl.size());
        FormaPlID = 0;
        TerminPl = 0;
        Kwota = Currency();
        return false;
    }
    const TFormaPlDokRozch &r = m_formyPl.at(m_formaPlKursor);
    FormaPlID = r.FormaPlID;
    TerminPl = r.TerminPl;
    Kwota = r.Kwota;
    return true;
}

qint32 TdmDokRozch::FindFormaPl(qint32 FormaPlID) const
{
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.FormaPlID == FormaPlID)
            return FormaPlID;
    return 0;
}

qint32 TdmDokRozch::GetTerminPl(qint32 FormaPlID) const
{
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.FormaPlID == FormaPlID)
            return r.TerminPl;
    return 0;
}

qint32 TdmDokRozch::GetTerminPlByTyp(qint32 TypFormPL) const
{
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.TypFP == TypFormPL)
            return r.TerminPl;
    return 0;
}

bool TdmDokRozch::TypFormaPLExists(qint32 TypFormPL) const
{
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.TypFP == TypFormPL)
            return true;
    return false;
}

qint32 TdmDokRozch::GetTypFormaPl(qint32 FormaPlID) const
{
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.FormaPlID == FormaPlID)
            return r.TypFP;
    return 0;
}

Currency TdmDokRozch::GetKwota4TypFormaPl(qint32 FPLTyp) const
{
    Currency suma;
    for (const TFormaPlDokRozch &r : m_formyPl)
        if (r.TypFP == FPLTyp)
            suma += r.Kwota;
    return suma;
}

// ---- Split payment and linked documents

void TdmDokRozch::UstawSpliPayment(qint32 aID)
{
    const TSalesTables &t = Tabele();
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce((select sum(f.kwota) from fpldok f join formplat p on p.id = f.formaplid "
        "                  where f.dokid = :id and f.tabledok = :tab and p.typ = 2), 0) as kredyt, "
        "       coalesce((select sum(d.kwota) / 100.0 from %1 d join poztow t on t.id = d.poztowid "
        "                  where d.nagldokrozchid = :id and t.splitpayment = 1), 0) as towary").arg(t.PozDokRozch));
    q.bind(QStringLiteral(":id"), aID).bind(QStringLiteral(":tab"), t.NaglDokTableCode);
    q.run();
    if (!q.next())
        return;
    const Currency kredyt = q.currency(QStringLiteral("kredyt"));
    const Currency towary = q.currency(QStringLiteral("towary"));
    const Currency prog = Currency::fromInt(15000);
    const bool ustaw = (kredyt >= prog && towary >= prog)
                       || (kredyt != Currency() && DokRozchPrzelaczniki().WszystkieFVWZSplitPayment);
    if (!ustaw)
        return;
    db::SqlQuery u(m_db, QStringLiteral("update %1 set splitpayment = 1 where id = :id").arg(t.NaglDokRozch));
    u.bind(QStringLiteral(":id"), aID);
    u.run();
    if (DokID() == aID && m_naglowek.hasColumn(QStringLiteral("splitpayment")))
        m_naglowek.setValue(QStringLiteral("splitpayment"), 1);
}

void TdmDokRozch::RozwiazWZ()
{
    const qint32 id = DokID();
    if (m_naglowek.isEmpty() || id == 0)
        return;
    const TSalesTables &t = Tabele();
    db::SqlQuery n(m_db, QStringLiteral("update %1 set dotyczydokid = 0, standokumentu = standokumentu - 8 "
                                        "where typdok = 3 and dotyczydokid = :id "
                                        "and vxl_bit_and(standokumentu, 8) = 8").arg(t.NaglDokRozch));
    n.bind(QStringLiteral(":id"), id);
    n.run();
    db::SqlQuery s(m_db, QStringLiteral("update %1 set dokwtornyid = 0 where typdok = 3 and dokwtornyid = :id")
                             .arg(t.PozTrSprz));
    s.bind(QStringLiteral(":id"), id);
    s.run();
}

void TdmDokRozch::RozwiazParagony()
{
    const qint32 id = DokID();
    if (m_naglowek.isEmpty() || id == 0)
        return;
    db::SqlQuery s(m_db, QStringLiteral("update %1 set dokwtornyid = 0 where typdok = 12 and dokwtornyid = :id")
                             .arg(Tabele().PozTrSprz));
    s.bind(QStringLiteral(":id"), id);
    s.run();
}

// ---- Other look-ups

bool TdmDokRozch::CzyDrukPotwPar()
{
    if (FKontrahentID < 1)
        return false;
    db::SqlQuery q(m_db, QStringLiteral("select opcje, typdokwy from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), FKontrahentID);
    q.run();
    return q.next() && (q.integer(QStringLiteral("opcje")) & 0x200) != 0 && q.integer(QStringLiteral("typdokwy")) == 12;
}

qint32 TdmDokRozch::GetFirma(qint32 KontrahentID)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(firma, 0) from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), KontrahentID);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

qint32 TdmDokRozch::GetPolkaID()
{
    if (PolkaID == 0) {
        db::SqlQuery q(m_db, QStringLiteral("select id from magazyny where typ = :typ order by id limit 1"));
        q.bind(QStringLiteral(":typ"), 4);
        q.run();
        if (q.next())
            PolkaID = qint32(q.integer(0));
    }
    return PolkaID;
}

void TdmDokRozch::KasujNaglTR()
{
    if (FNaglTrID > 0)
        dmNaglTR->KasujNrParagonu(FWlasciciel, FNaglTrID);
}

} // namespace vask::sales
