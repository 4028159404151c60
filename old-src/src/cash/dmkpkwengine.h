#pragma once

// The cash-document engine: builds, numbers, saves and reopens one KP (type
// 9) or KW (type 8) in NaglDokKasa/PozDokKasa, or for the station's owner
// (Wlasciciel not 0) in NaglDokKasaCPN/PozDokKasaCPN. No user interface.
//
// Units: positions in memory hold PLN (Currency); the stored positions'
// Kwota and the header's KwotaRazem are integer hundredths, rounded half up
// with the program's bias (12.345 is stored as 1235). A position paid in
// foreign currency is worth the sum of its currency positions (rate x
// quantity, rounded to the grosz); its own Kwota counts only when that is 0.
//
// A new document:
//   TdmKPKWEngine kp(session);
//   kp.Nowy();                  // resets the properties: set them after it
//   kp.SetTypDok(TypDokKP); kp.SetData(now); kp.SetUzytkownikID(user);
//   kp.UstawKontrah(id);
//   const qint32 poz = kp.DodajPoz("Wpłata", Currency::fromInt(50), 0, 0);
//   kp.Waluta()->DodajPozycje(eur, 50, rate, poz, false);
//   kp.Zapisz(false);
// Zapisz joins the caller's transaction (as a savepoint of it, rolled back
// on failure) or, with none open, writes in a transaction of its own; the
// caller commits. Refusals raise EDokKPKW, the database db::DbException,
// the numbering db::EDokNrGenerator, the currency record its own errors.

#include "seams/cash/dmkpkw.h"
#include "tills/dmwalutaobca.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odadokkasa.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::db {
class TDokNrGen;
}

namespace vask::cash {

// State bits of a header (StanDok).
inline constexpr qint32 StanDokPominWKasie = 0x1;       // left out of the till's cash
inline constexpr qint32 StanDokWplataUtargu = 0x8;      // takings paid in
inline constexpr qint32 StanDokKontrahCentrala = 0x20000; // contractor with a head-office id

// The header as stored.
struct TNaglowekKPKW
{
    qint32 ID = 0;
    QString NrDok;
    qint32 TypDok = 0;
    QDateTime Data;
    qint32 KontrahID = 0;
    QString KontrahNazwa;
    QString NIP;
    QString Regon;
    QString KodPoczt;
    QString Miejscowosc;
    QString UlicaNumer;
    qint32 UzytkownikID = 0;
    qint32 StanDok = 0;
    qint32 KwotaRazem = 0; // hundredths
    QString OdbiorcaDok;   // filled by the caller
    QString RodzajTransakcji;
    qint32 KasaID = 0;
};

// A position being built. ID is the temporary id DodajPoz gave (1, 2, 3, ...
// from a counter never reset); a caller may change it and use it as the
// PozDokID of its currency positions: the save re-points them.
struct TPozycjaKPKW
{
    qint32 ID = 0;
    QString Nazwa;
    Currency Kwota; // PLN
    qint32 DotyczyDokID = 0;
    qint32 DotyczyTypDokID = 0;
};

// A stored position; Kwota in hundredths.
using TPozDokKasa = db::TRecPozDokKasa;

// A stored position with one of its currency rows, or alone (rate 1, the
// amount in PLN, WalutaID 0).
struct TPozycjaZWal
{
    QString Opis;
    Currency KwotaWal;
    Currency Kurs;
    Currency KwotaPLN; // KwotaWal x Kurs
    QString NazwaWal;
    QString Skrot;
    qint32 WalutaID = 0;
};

class TdmKPKWEngine : public TdmKPKW
{
public:
    // On the main session when 'session' is not valid (and there is one).
    explicit TdmKPKWEngine(const QSqlDatabase &session = {}, qint32 Wlasc = 0);
    ~TdmKPKWEngine() override;
    TdmKPKWEngine(const TdmKPKWEngine &) = delete;
    TdmKPKWEngine &operator=(const TdmKPKWEngine &) = delete;

    static std::unique_ptr<TdmKPKWEngine> CreateWlasc(qint32 Wlasc, const QSqlDatabase &session = {});
    // dkcInny when the session is not valid.
    void SetSession(const QSqlDatabase &aOraSession);
    QSqlDatabase Session() const { return m_db; }

    // Collaborators: the currency record's maker (the database record
    // without one), the numbering (one of its own on the session
    // without one), the global settings (GlobalRegAccess() without them),
    // the clock of "today".
    void SetWalutaFactory(TWalutaObcaFactory factory) { m_walutaFactory = std::move(factory); }
    void SetNrGen(db::TDokNrGen *gen) { m_nrGenZewn = gen; }
    void SetUstawienia(TRegAccess *reg) { m_reg = reg; }
    void SetZegar(const Clock *clock) { m_clock = clock; }
    // The id of the current till, asked when KasaID is 0 (eKasaGetID()
    // without one).
    void SetBiezacaKasa(std::function<qint32()> kasa) { m_biezacaKasa = std::move(kasa); }

    // The cash-document log: off until switched on; "KPKW.log" until named.
    void SetLogWlaczony(bool on) { m_logOn = on; }
    bool LogWlaczony() const { return m_logOn; }
    void SetLogPlik(const QString &name) { m_logFile = name; }
    QString LogPlik() const { return m_logFile; }

    // --- The driven interface ---
    void Nowy() override;
    void SetData(const QDateTime &Data) override { m_data = Data; }
    // Logs " [ KW ]"/" [ KP ]" and writes the header; any other type raises
    // dkcZlyTypDok ("Podany typ dokumentu 7 jest nieprawidłowy!").
    void SetTypDok(qint32 TypDok) override;
    void SetTypTransakcji(const QString &TypTransakcji) override { m_typTransakcji = TypTransakcji; }
    void SetUzytkownikID(qint32 UzytkownikID) override { m_uzytkownikID = UzytkownikID; }
    void UstawKontrah(qint32 KontrahID) override;
    qint32 DodajPoz(const QString &Opis, Currency Kwota, qint32 DotyczyDokID, qint32 DotyczyTypDokID) override;
    void Zapisz(bool NieNadawajNumeruDok) override;

    // --- The rest of the engine ---
    void Otworz(qint32 DokID);
    // The contractor's CentralaID when above 0 and bit 0x20 of Opcje is
    // set; otherwise (also for no contractor) 0.
    qint32 GetKontrahIDC(qint32 aKontrahID);
    // Sub-kind Wlasciciel, or 2 for a KW "I" while
    // Dokumenty\OddzielnaNumeracjaKWInkaso is on; confirmed at once.
    void NadajNumer();
    // Drops the unsaved header (or restores the stored one) and empties the
    // positions and currency positions; never raises.
    void AnulujZapis();
    // Closes the header, positions and currency rows; never raises.
    void CloseQuery();
    void Pokaz() {}

    qint32 Wlasciciel() const { return m_wlasciciel; }
    void SetWlasciciel(qint32 Wlasc) { m_wlasciciel = Wlasc; }
    qint32 TypDok() const { return m_typDok; }
    QDateTime Data() const { return m_data; }
    QString TypTransakcji() const { return m_typTransakcji; }
    qint32 UzytkownikID() const { return m_uzytkownikID; }
    QString RodzajTransakcji() const { return m_rodzajTransakcji; }
    void SetRodzajTransakcji(const QString &RodzajTransakcji);
    bool WplataUtargu() const { return m_wplataUtargu; }
    void SetWplataUtargu(bool on) { m_wplataUtargu = on; }
    // 0: the current till.
    qint32 KasaID() const { return m_kasaID; }
    void SetKasaID(qint32 KasaID) { m_kasaID = KasaID; }

    // Made at the first open (Nowy or Otworz); setting frees the previous
    // one, a null one is ignored.
    TdmWalutaObca *Waluta() const { return m_waluta.get(); }
    void SetWaluta(std::unique_ptr<TdmWalutaObca> waluta);

    // The header row's id (0 without one) and the id remembered at open or
    // save.
    qint32 DokID() const { return m_naglowek ? m_naglowek->ID : 0; }
    qint32 NaglDokID() const { return m_naglDokID; }
    // Null without a header row; the caller may fill OdbiorcaDok.
    TNaglowekKPKW *Naglowek() { return m_naglowek ? &*m_naglowek : nullptr; }
    const std::vector<TPozDokKasa> &Pozycje() const { return m_pozycje; }
    const std::vector<TPozycjaZWal> &PozycjeZWal() const { return m_pozycjeZWal; }
    QString Kasa() const { return m_kasaNazwa; }
    // The positions being built, the newest first (DodajPoz puts a position
    // before the current one, which is the one added last).
    std::vector<TPozycjaKPKW> &PozycjeVT() { return m_vt; }
    Currency RazemKwota() const;

private:
    void log(const QString &text) const;
    QString tabelaNagl() const;
    QString tabelaPoz() const;
    qint32 typDokIDWaluty() const;
    // The position's worth in currency (0 without currency positions).
    Currency wartoscWWalucie(qint32 pozID) const;
    qint32 doGroszy(const TPozycjaKPKW &p) const;
    db::TDokNrGen &nrGen();
    void zapisz(bool NieNadawajNumeruDok);

    QSqlDatabase m_db;
    qint32 m_wlasciciel = 0;
    qint32 m_typDok = 0;
    QDateTime m_data;
    QString m_typTransakcji;
    qint32 m_uzytkownikID = 0;
    QString m_rodzajTransakcji;
    bool m_wplataUtargu = false;
    qint32 m_kasaID = 0;

    TWalutaObcaFactory m_walutaFactory;
    std::unique_ptr<TdmWalutaObca> m_waluta;
    db::TDokNrGen *m_nrGenZewn = nullptr;
    std::unique_ptr<db::TDokNrGen> m_nrGen;
    TRegAccess *m_reg = nullptr;
    const Clock *m_clock = nullptr;
    std::function<qint32()> m_biezacaKasa;

    bool m_logOn = false;
    QString m_logFile = QStringLiteral("KPKW.log");

    std::optional<TNaglowekKPKW> m_naglowek;
    std::optional<TNaglowekKPKW> m_naglowekZapisany; // as stored, for AnulujZapis
    qint32 m_naglDokID = 0;
    std::vector<TPozDokKasa> m_pozycje;
    std::vector<TPozycjaZWal> m_pozycjeZWal;
    QString m_kasaNazwa;
    std::vector<TPozycjaKPKW> m_vt;
    qint32 m_licznik = 0;
};

} // namespace vask::cash
