#include "devices/cards/flotaklient.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "db/session/datasetdumps.h"
#include "db/sql/sqlquery.h"
#include "devices/cards/cardcode.h"
#include "devices/cards/flotatekst.h"
#include "devices/cards/flotablikrest.h"

#include <atomic>

namespace vask::devices {

namespace {

std::atomic<int> g_dlugoscNrKarty{16};



} // namespace

QString OpisRezultatuFloty(int kod)
{
    switch (kod) {
    case 1: return QStringLiteral("OK");
    case 0: return QStringLiteral("Brak odpowiedzi z serwera.");
    case -1: return QStringLiteral("Odmowa, brak środków lub flota wyłączona");
    case -2: return QStringLiteral("Flota wyłączona");
    case -3: return QStringLiteral("Inny błąd (np. zerwane połączenie z Centralą )");
    case -4: return QStringLiteral("Błąd rozkazu");
    case -5: return QStringLiteral("Brak karty kontrahenta, pojazdu lub kierowcy");
    case -6: return QStringLiteral("Błędny PIN");
    case -7: return QStringLiteral("Druga próba autoryzacji na tą sama kartę");
    case -8: return QStringLiteral("Błędne ID operacji. ( np.: autoryz. nie została zatwierdzona w ciągu 60 min )");
    case -9: return QStringLiteral("Brak środków (kwota transak. wieksza od kwoty autoryz.) ");
    case -10: return QStringLiteral("Kwota transakcji większa od kwoty autoryzacji");
    case -11: return QStringLiteral("Autoryzacja wyłączona !");
    case -12: return QStringLiteral("Odmowa z powodu niezapłaconych faktur");
    default: return QStringLiteral(" Kod : ") + QString::number(kod);
    }
}

QString OpisOperacjiFloty(int stan)
{
    switch (stan) {
    case 1: return QStringLiteral("Wstępna autoryzacja");
    case 2: return QStringLiteral("Zakończona");
    case 4: return QStringLiteral("Anulowana");
    case 32: return QStringLiteral("Anulowana-awaryjnie");
    default: return QStringLiteral("Wynik : ") + QString::number(stan);
    }
}

int DlugoscNrKartyFlotowej()
{
    return g_dlugoscNrKarty.load();
}

void UstawDlugoscNrKartyFlotowej(int dlugosc)
{
    g_dlugoscNrKarty = dlugosc;
}

QString UzupelnijNrKarty(const QString &NrKarty)
{
    const int n = DlugoscNrKartyFlotowej();
    if (NrKarty.size() >= n)
        return NrKarty;
    return QString(n - NrKarty.size(), QLatin1Char('0')) + NrKarty;
}

TdmVxlFlotaKlientDM::TdmVxlFlotaKlientDM(TFlotaKlientSrodowisko env)
    : TDBMultiSession(env.sesje), m_env(std::move(env)),
      m_pin(m_env.kluczPIN ? m_env.kluczPIN : TFlotaPinKlucz::Instalacji())
{
    if (m_env.profilLokalny)
        ConnectToLocal(*m_env.profilLokalny);
    else
        ConnectToLocalthroughMainOdac();
    CreateRegAccess(true, false);
    if (TRegAccess *g = RegLocal.Glob.get()) {
        if (!g->ValueExists(flota::Sekcja(), QStringLiteral("AutoryzTylkoReczna")))
            g->WriteBool(flota::Sekcja(), QStringLiteral("AutoryzTylkoReczna"), false);
    }
    if (TRegAccess *w = RegLocal.WorkSt.get()) {
        auto tekst = [w](const QString &nazwa, const QString &wartosc) {
            if (!w->ValueExists(flota::Sekcja(), nazwa))
                w->WriteString(flota::Sekcja(), nazwa, wartosc);
        };
        auto liczba = [w](const QString &nazwa, qint32 wartosc) {
            if (!w->ValueExists(flota::Sekcja(), nazwa))
                w->WriteInteger(flota::Sekcja(), nazwa, wartosc);
        };
        tekst(QStringLiteral("RodajCzytnikaAutoryzacji"), QStringLiteral("OMNI"));
        liczba(QStringLiteral("NumerPortuRS"), 0);
        liczba(QStringLiteral("CzasNaOdczytIWpisaniePINuSEK"), 30);
        liczba(QStringLiteral("CzasNaWpisanieStanuLicznika"), 45);
        m_stanowiskoID = w->ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0);
    }
    m_stacjaID = getStacjaID();
    if (!m_pin.MaKlucz())
        LogFlota(QStringLiteral("PIN"), QStringLiteral("Brak klucza kodowania PIN w ustawieniach instalacji"));
    wyczyscAuth();
}

TdmVxlFlotaKlientDM::~TdmVxlFlotaKlientDM() = default;

const Clock &TdmVxlFlotaKlientDM::zegar() const
{
    return m_env.sesje.clock ? *m_env.sesje.clock : systemClock();
}

void TdmVxlFlotaKlientDM::LogFlota(const QString &label, const QString &detail)
{
    const QString linia = detail.isEmpty() ? label : label + QStringLiteral(" - ") + detail;
    WriteLogDays(QStringLiteral("VeloxFlotaKlient.log"), linia, 90);
    db::LogSprzTransaction(detail.isEmpty() ? label : label + QStringLiteral(" ") + detail);
}

void TdmVxlFlotaKlientDM::wyczyscAuth()
{
    m_auth = {};
    m_rodzajRozkazu = 0;
}

bool TdmVxlFlotaKlientDM::NowaAutoryzacja()
{
    wyczyscAuth();
    m_rozkazyOtwarte = false;
    return true;
}

void TdmVxlFlotaKlientDM::KoniecRozkazu()
{
    m_rozkazyOtwarte = false;
    DisconnectFromCentrala();
    wyczyscAuth();
    LogFlota(QString());
}

bool TdmVxlFlotaKlientDM::CheckAndConnectToCent()
{
    if (!GetConnectedToLocal()) {
        if (m_env.profilLokalny)
            ConnectToLocal(*m_env.profilLokalny);
        else
            ConnectToLocalthroughMainOdac();
        CreateRegAccess(true, false);
    }
    if (!OraSessionCentrala.isOpen()) {
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    if (!OraSessionCentrala.isOpen()) {
        LogFlota(QStringLiteral("DB OFF"));
        return false;
    }
    if (RegCentrala.Glob)
        UstawDlugoscNrKartyFlotowej(RegCentrala.Glob->ReadInteger(flota::Sekcja(), QStringLiteral("DlugoscNrKartyFlotowej"),
                                                                  DlugoscNrKartyFlotowej()));
    LogFlota(QStringLiteral("DB On"));
    return true;
}

bool TdmVxlFlotaKlientDM::PolaczIOtworzRozkazy()
{
    if (!OraSessionCentrala.isOpen()) {
        // A new session has no command dataset open yet.
        m_rozkazyOtwarte = false;
        LogFlota(QStringLiteral("   Łączenie ..."));
        FConnectErrorMsg.clear();
        ConnectToCentrala();
        CreateRegAccess(false, true);
    }
    if (!OraSessionCentrala.isOpen()) {
        LogFlota(QStringLiteral("BRAK połączenia z centralą "), FConnectErrorMsg);
        return false;
    }
    LogFlota(QStringLiteral("   Centrala"), QStringLiteral("OK"));
    if (!m_rozkazyOtwarte) {
        if (m_stacjaID < 1) {
            LogFlota(QStringLiteral("   Tabela rozkazy"), QStringLiteral("StacjaID=0"));
            return false;
        }
        // The newest open command of this workstation: what the dataset
        // shows before a new one is appended.
        db::SqlQuery q(OraSessionCentrala,
                       QStringLiteral("select id from flota_rozkazy where zakonczony = 0 and stacjaid = :s "
                                      "and stanowiskoid = :w and dataop >= localtimestamp - interval '120 minutes' "
                                      "order by dataop desc, id desc limit 1"));
        q.bind(QStringLiteral(":s"), m_stacjaID).bind(QStringLiteral(":w"), m_stanowiskoID);
        if (!q.exec()) {
            LogFlota(QStringLiteral("   Tabela rozkazy"), q.error().message);
            return false;
        }
        m_rozkazyOtwarte = true;
        LogFlota(QStringLiteral("   Tabela rozkazy"), QStringLiteral("ok"));
    }
    return m_rozkazyOtwarte;
}

qint32 TdmVxlFlotaKlientDM::dopiszRozkaz(const QString &NrKarty, const QString &pin, Currency Kwota, int operacja,
                                        qint32 opID)
{
    const QDateTime czas = PobierzCzasZCentrali();
    db::SqlQuery q(OraSessionCentrala,
                   QStringLiteral("insert into flota_rozkazy (id, dataop, stacjaid, stanowiskoid, nrkarty, pin, kwota, "
                                  "operacja, rezultat, zakonczony, flota_operacje_id) values (0, :d, :s, :w, :k, :p, "
                                  ":kw, :op, 0, 0, :fo) returning id"));
    q.bind(QStringLiteral(":d"), czas)
        .bind(QStringLiteral(":s"), m_stacjaID)
        .bind(QStringLiteral(":w"), m_stanowiskoID)
        .bind(QStringLiteral(":k"), NrKarty)
        .bind(QStringLiteral(":p"), pin)
        .bind(QStringLiteral(":kw"), Kwota)
        .bind(QStringLiteral(":op"), operacja)
        .bind(QStringLiteral(":fo"), opID);
    q.run();
    m_rodzajRozkazu = operacja;
    return q.next() ? qint32(q.integer(QStringLiteral("id"))) : 0;
}

bool TdmVxlFlotaKlientDM::Autoryzacja_Start(const QString &NrKarty, const QString &PIN, Currency Kwota,
                                           TAutoryzacjaOpcje AutoryzacjaOpcje)
{
    const QString nazwa = QStringLiteral("Autoryzacja_Start");
    LogFlota(nazwa, MaskedCode(NrKarty) + QStringLiteral("  Kwota:") + flota::Kwota(Kwota));
    try {
        if (!PolaczIOtworzRozkazy())
            return false;
        QString pin;
        if (PIN == QLatin1String("PIN")) {
            pin = PIN;
        } else if (!PIN.isEmpty()) {
            const std::optional<QString> kod = m_pin.KodujPIN(PIN);
            if (!kod) {
                LogFlota(nazwa, QStringLiteral("Brak klucza kodowania PIN - rozkaz nie został zapisany"));
                return false;
            }
            pin = *kod;
        }
        const bool jednoraz = AutoryzacjaOpcje == TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie;
        const qint32 id = dopiszRozkaz(NrKarty, pin, Kwota,
                                       jednoraz ? FlotaRozkaz::AutoryzacjaIZatwierdzenie : FlotaRozkaz::Preautoryzacja,
                                       jednoraz ? 0 : -1);
        LogFlota(QStringLiteral("Autoryzacja_Start - post"));
        m_auth.NrKarty = NrKarty;
        m_auth.KwotaAuto = Kwota;
        m_auth.rNrWykOperacji = 1;
        m_auth.rFlota_RecRozkaz_ID = id;
        LogFlota(QStringLiteral("flota_rozkazy.ID "), QString::number(id));
        return id > 0;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        return false;
    }
}

bool TdmVxlFlotaKlientDM::znajdzOstatniaAutoryzacje(const QString &NrKarty, qint32 opID, qint32 &id,
                                                   QString &nrAutoryz)
{
    db::SqlQuery q(OraSessionCentrala,
                   QStringLiteral("select id, nrautoryz from flota_operacje where nrkarty = :k and operacja = 1 "
                                  "and stacjaid = :s and dataop >= :od and (:op <= 0 or id = :op) "
                                  "order by dataop desc, id desc limit 1"));
    q.bind(QStringLiteral(":k"), NrKarty)
        .bind(QStringLiteral(":s"), m_stacjaID)
        .bind(QStringLiteral(":od"), zegar().now().addSecs(-120 * 60))
        .bind(QStringLiteral(":op"), opID);
    q.run();
    if (!q.next())
        return false;
    id = qint32(q.integer(QStringLiteral("id")));
    nrAutoryz = q.text(QStringLiteral("nrautoryz"));
    return true;
}

bool TdmVxlFlotaKlientDM::otworzOstatniaAutoryzacje(QString &NrKarty, qint32 opID, qint32 &id, QString &nrAutoryz)
{
    if (znajdzOstatniaAutoryzacje(NrKarty, opID, id, nrAutoryz))
        return true;
    const QString dluga = UzupelnijNrKarty(NrKarty);
    if (dluga != NrKarty && znajdzOstatniaAutoryzacje(dluga, opID, id, nrAutoryz)) {
        NrKarty = dluga;
        return true;
    }
    return false;
}

bool TdmVxlFlotaKlientDM::Autoryzacja_Zatwierdz(qint32 aFLOTA_OPERACJE_ID, const QString &NrKarty, Currency Kwota)
{
    LogFlota(QStringLiteral("Autoryzacja_Zatwierdz"), MaskedCode(NrKarty) + QStringLiteral("  Kwota:") + flota::Kwota(Kwota));
    return rozkazOperacji(FlotaRozkaz::Zatwierdzenie, aFLOTA_OPERACJE_ID, NrKarty, Kwota);
}

bool TdmVxlFlotaKlientDM::Autoryzacja_Anuluj(qint32 aFLOTA_OPERACJE_ID, const QString &NrKarty)
{
    LogFlota(QStringLiteral("Autoryzacja_Anuluj"),
             MaskedCode(NrKarty) + QStringLiteral(" FLOTA_OPERACJE_ID:") + QString::number(aFLOTA_OPERACJE_ID));
    return rozkazOperacji(FlotaRozkaz::Anulowanie, aFLOTA_OPERACJE_ID, NrKarty, Currency());
}

bool TdmVxlFlotaKlientDM::rozkazOperacji(int rodzaj, qint32 opID, const QString &NrKarty, Currency Kwota)
{
    const bool zatwierdz = rodzaj == FlotaRozkaz::Zatwierdzenie;
    const QString nazwa = zatwierdz ? QStringLiteral("Autoryzacja_Zatwierdz") : QStringLiteral("Autoryzacja_Anuluj");
    try {
        if (!PolaczIOtworzRozkazy())
            return false;
        QString karta = NrKarty;
        qint32 id = 0;
        QString nr;
        if (!otworzOstatniaAutoryzacje(karta, opID, id, nr)) {
            m_auth.NrKarty = NrKarty;
            m_auth.NrAutoryz.clear();
            m_auth.rFlota_RecRozkaz_ID = 0;
            m_auth.rRezultatOperacji = -8;
            if (zatwierdz)
                LogFlota(QStringLiteral("Bledne_ID_Operacji"));
            return false;
        }
        m_auth.rFLOTA_OPERACJE_ID = id;
        m_auth.NrAutoryz = nr;
        m_auth.NrKarty = karta;
        if (zatwierdz) {
            m_auth.KwotaAuto = Kwota;
            m_auth.rRezultatOperacji = 0;
        }
        const qint32 rid = dopiszRozkaz(karta, QString(), Kwota, rodzaj, id);
        if (zatwierdz)
            LogFlota(QStringLiteral("Autoryzacja_Zatwierdz - post"));
        else
            LogFlota(nazwa, QStringLiteral("post"));
        m_auth.rNrWykOperacji = rodzaj;
        m_auth.rFlota_RecRozkaz_ID = rid;
        LogFlota(QStringLiteral("flota_rozkazy.ID "), QString::number(rid));
        return rid > 0;
    } catch (const std::exception &e) {
        LogFlota(nazwa, QString::fromUtf8(e.what()));
        return false;
    }
}

bool TdmVxlFlotaKlientDM::polaczPonownie()
{
    ConnectToCentrala();
    if (!OraSessionCentrala.isOpen()) {
        zegar().waitMs(4000);
        ConnectToCentrala();
    }
    if (OraSessionCentrala.isOpen())
        CreateRegAccess(false, true);
    return OraSessionCentrala.isOpen();
}

std::optional<std::pair<int, qint32>> TdmVxlFlotaKlientDM::czytajRozkaz(qint32 id)
{
    db::SqlQuery q(OraSessionCentrala,
                   QStringLiteral("select rezultat, flota_operacje_id from flota_rozkazy where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    return std::make_pair(int(q.integer(QStringLiteral("rezultat"))), qint32(q.integer(QStringLiteral("flota_operacje_id"))));
}

void TdmVxlFlotaKlientDM::przejmijWynik(int rezultat, qint32 opID)
{
    m_auth.rRezultatOperacji = rezultat;
    m_auth.rFLOTA_OPERACJE_ID = opID;
    if (m_auth.rNrWykOperacji == 1) {
        m_auth.NrAutoryz.clear();
        try {
            qint32 id = 0;
            QString nr;
            if (znajdzOstatniaAutoryzacje(m_auth.NrKarty, 0, id, nr))
                m_auth.NrAutoryz = nr;
        } catch (const std::exception &e) {
            // The number only completes the record; the result stands.
            LogFlota(QStringLiteral("SprCzekajNaOdpowiedz NRAUTORYZ"), QString::fromUtf8(e.what()));
        }
    }
    ZapiszOperacjeDoOperLoga();
}

int TdmVxlFlotaKlientDM::SprCzekajNaOdpowiedz()
{
    const Clock &c = zegar();
    try {
        const QString utrata = QStringLiteral("Utrata połączenia z Centrala -");
        if (!OraSessionCentrala.isOpen() && !polaczPonownie())
            throw EDBMultiSession(utrata + FConnectErrorMsg);
        if (m_auth.rFlota_RecRozkaz_ID == 0 || m_auth.rNrWykOperacji == 0)
            return m_auth.rRezultatOperacji;
        const qint64 koniec = c.monotonicNs() + qint64(AutoryzacjaCzekajSek) * 1000000000LL;
        c.waitMs(1000);
        int rezultat = 0;
        for (;;) {
            std::optional<std::pair<int, qint32>> wiersz;
            try {
                wiersz = czytajRozkaz(m_auth.rFlota_RecRozkaz_ID);
                LogFlota(QStringLiteral("Czeka ..."));
            } catch (const std::exception &e) {
                LogFlota(QStringLiteral("SprCzekajNaOdpowiedz"), utrata + QString::fromUtf8(e.what()));
                DisconnectFromCentrala();
                c.waitMs(2000);
                ConnectToCentrala();
                if (!OraSessionCentrala.isOpen() && !polaczPonownie())
                    throw EDBMultiSession(utrata + FConnectErrorMsg);
                CreateRegAccess(false, true);
                wiersz = czytajRozkaz(m_auth.rFlota_RecRozkaz_ID);
            }
            if (!wiersz)
                throw EDBMultiSession(QStringLiteral("TdmVxlFlotaKlient : Brak rekordu rozkazu !"));
            rezultat = wiersz->first;
            if (rezultat == 0)
                c.waitMs(1000);
            if (rezultat != 0 || c.monotonicNs() > koniec)
                break;
        }
        c.waitMs(100);
        const std::optional<std::pair<int, qint32>> ost = czytajRozkaz(m_auth.rFlota_RecRozkaz_ID);
        if (!ost)
            throw EDBMultiSession(QStringLiteral("TdmVxlFlotaKlient : Brak rekordu rozkazu !"));
        const qint32 poprzedniOpID = m_auth.rFLOTA_OPERACJE_ID;
        przejmijWynik(ost->first, ost->second);
        try {
            if (m_auth.rRezultatOperacji == 0) {
                if (m_rodzajRozkazu == FlotaRozkaz::Preautoryzacja) {
                    PrzerwijRozkaz();
                } else if (m_rodzajRozkazu == FlotaRozkaz::Zatwierdzenie || m_rodzajRozkazu == FlotaRozkaz::Anulowanie) {
                    m_auth.rFLOTA_OPERACJE_ID = poprzedniOpID;
                    PrzerwijRozkaz();
                }
            }
        } catch (const std::exception &e) {
            LogFlota(QStringLiteral("SprCzekajNaOdpowiedz (1) "), QString::fromUtf8(e.what()));
        }
        return m_auth.rRezultatOperacji;
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("SprCzekajNaOdpowiedz (2) "), QString::fromUtf8(e.what()));
        return -3;
    }
}

void TdmVxlFlotaKlientDM::PrzerwijRozkaz()
{
    if (m_auth.rRezultatOperacji != 0)
        return;
    // Only a command the head office has not answered meanwhile.
    for (int proba = 0; proba < 11; ++proba) {
        if (proba > 0)
            zegar().sleepMs(1000);
        LogFlota(QStringLiteral("SprCzekajNaOdpowiedz"),
                 QStringLiteral("Przekroczono czas oczekiwania - Przerywam proces autoryzacji"));
        db::SqlQuery q(OraSessionCentrala,
                       QStringLiteral("update flota_rozkazy set zakonczony = 2 where id = :id and rezultat = 0"));
        q.bind(QStringLiteral(":id"), m_auth.rFlota_RecRozkaz_ID);
        if (q.exec())
            return;
    }
    LogFlota(QStringLiteral("SprCzekajNaOdpowiedz (0) "),
             QStringLiteral("Nie można przerwać autoryzacji - błąd zapisu informacji bazy"));
}

std::optional<QList<TAktywnaTransakcja>> TdmVxlFlotaKlientDM::queryAktTrans()
{
    if (!OraSessionCentrala.isOpen())
        return std::nullopt;
    db::SqlQuery q(
        OraSessionCentrala,
        QStringLiteral(
            "select o.nrkarty, o.kwotaautoryz, o.dataop, o.nrautoryz, o.id from flota_operacje o "
            "where o.stacjaid = :s and o.operacja = 1 and o.dataop >= :od "
            "and exists (select 1 from flota_rozkazy r where r.flota_operacje_id = o.id and r.operacja = 1 "
            "and r.stacjaid = :s and r.stanowiskoid = :w) "
            "and not exists (select 1 from flota_rozkazy p where p.nrkarty = o.nrkarty and p.stacjaid = :s "
            "and p.operacja in (2, 4) and p.rezultat = 0 and p.zakonczony = 0) "
            "order by o.dataop desc, o.id desc"));
    q.bind(QStringLiteral(":s"), m_stacjaID)
        .bind(QStringLiteral(":w"), m_stanowiskoID)
        .bind(QStringLiteral(":od"), zegar().now().addSecs(-120 * 60));
    if (!q.exec()) {
        LogFlota(QStringLiteral("GetC_oqAktTransView"), q.error().message);
        return std::nullopt;
    }
    QList<TAktywnaTransakcja> out;
    while (q.next())
        out.append({q.text(QStringLiteral("nrkarty")), q.currency(QStringLiteral("kwotaautoryz")),
                    q.dateTime(QStringLiteral("dataop")), q.text(QStringLiteral("nrautoryz")),
                    qint32(q.integer(QStringLiteral("id")))});
    return out;
}

bool TdmVxlFlotaKlientDM::CzyNaKarteJestAktywnaTR(QString &NrKarty, qint32 &FLOTA_OPERACJE_ID)
{
    const std::optional<QList<TAktywnaTransakcja>> widok = queryAktTrans();
    if (!widok)
        return false;
    auto znajdz = [&](const QString &karta) -> bool {
        for (const TAktywnaTransakcja &t : *widok)
            if (t.NrKarty == karta) {
                FLOTA_OPERACJE_ID = t.ID;
                return true;
            }
        return false;
    };
    if (znajdz(NrKarty))
        return true;
    const QString dluga = UzupelnijNrKarty(NrKarty);
    if (znajdz(dluga)) {
        NrKarty = dluga;
        return true;
    }
    QString kod, emb;
    if (SzukajKodWCentr(NrKarty, kod, emb) && !emb.isEmpty() && znajdz(kod)) {
        NrKarty = kod;
        return true;
    }
    return false;
}

// --- What the cash desk calls --------------------------------------------------

bool TdmVxlFlotaKlientDM::PolaczZCentrala(QString &blad)
{
    FConnectErrorMsg.clear();
    if (CheckAndConnectToCent())
        return true;
    blad = FConnectErrorMsg;
    return false;
}

bool TdmVxlFlotaKlientDM::SprawdzSrodkiKarty(const QString &NumerKarty, bool &FlotaON)
{
    Currency kredyt, zablokowane;
    bool ceny = true;
    return DostepneSrodki(NumerKarty, kredyt, zablokowane, FlotaON, ceny);
}

bool TdmVxlFlotaKlientDM::SprawdzKarteDokKas(const QString &NumerKarty, TKartaFlotyDokKas &karta)
{
    return GetFlageDokKas(NumerKarty, karta.RecID, karta.TableID, karta.Odbiorca, karta.DokKas);
}

bool TdmVxlFlotaKlientDM::Autoryzacja_Start(const QString &NumerKarty, const QString &Pin, Currency Kwota,
                                           qint32 &AutID)
{
    NowaAutoryzacja();
    const bool ok = Autoryzacja_Start(NumerKarty, Pin, Kwota, TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie);
    AutID = m_auth.rFlota_RecRozkaz_ID;
    return ok;
}

std::optional<int> TdmVxlFlotaKlientDM::Autoryzacja_Wynik(qint32 AutID)
{
    try {
        if (AutID <= 0 || AutID != m_auth.rFlota_RecRozkaz_ID)
            return -4;
        if (!OraSessionCentrala.isOpen() && !polaczPonownie())
            return -3;
        const std::optional<std::pair<int, qint32>> w = czytajRozkaz(AutID);
        if (!w)
            return -3;
        if (w->first == 0)
            return std::nullopt;
        przejmijWynik(w->first, w->second);
        return m_auth.rRezultatOperacji;
    } catch (const std::exception &e) {
        LogFlota(QStringLiteral("Autoryzacja_Wynik"), QString::fromUtf8(e.what()));
        return -3;
    }
}

void TdmVxlFlotaKlientDM::Autoryzacja_ZapiszInfoODokKPKW(const QString &NumerKarty, qint32 KontrahIDC,
                                                        const QString &Osoba, qint32 UzytkownikID, Currency Kwota,
                                                        const QString &NrDok, qint32 TypDok)
{
    Autoryzacja_ZapiszInfoODokKPKW(NumerKarty, KontrahIDC, TypDok, NrDok, Kwota, UzytkownikID, Osoba);
}

// --- The mobile service ------------------------------------------------------------

TFlotaBlikRest &TdmVxlFlotaKlientDM::TokenMobilny()
{
    if (!m_blik)
        m_blik = std::make_unique<TFlotaBlikRest>(m_env.http);
    m_blik->stationId = m_stacjaID;
    return *m_blik;
}

bool TdmVxlFlotaKlientDM::WebServiceTokenMobilnyON()
{
    TFlotaBlikRest &rest = TokenMobilny();
    if (!rest.URL().isEmpty())
        return m_blikON;
    QString url;
    if (TRegAccess *g = RegLocal.Glob.get()) {
        if (!g->ValueExists(flota::Sekcja(), QStringLiteral("MobilnyTokenURL")))
            g->WriteString(flota::Sekcja(), QStringLiteral("MobilnyTokenURL"), QString());
        url = g->ReadString(flota::Sekcja(), QStringLiteral("MobilnyTokenURL"), QString()).trimmed();
    }
    rest.SetURL(url);
    m_blikON = url.toUpper().contains(QLatin1String("HTTP"));
    if (!m_blikON)
        rest.SetURL(QStringLiteral("BRAK"));
    return m_blikON;
}

} // namespace vask::devices
