#pragma once

// The purchase-price correction of a saved goods receipt (no stock moves),
// and the cancelling of a whole receipt. The controller talks to the user
// only through its view. One save writes, in one transaction: the header
// NAGLKORPRZYCH without a return document, one POZKORPRZYCH row per changed
// line with its values from before, the changed lines, the lines of internal
// receipts (kind 19) derived from them, bit 512 of the receipt and, when
// Dokumenty\KWSKor is on, the sold-goods cost correction.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odadokprzych.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
namespace db {
class TDokNrGen;
}
} // namespace vask

namespace vask::purchases {

class TKorektaCenyPZ;

class IKorektaCenyPZWidok
{
public:
    virtual ~IKorektaCenyPZWidok() = default;
    // The line dialog; true after OK with its values copied into 'poz'.
    virtual bool EdytujPozycje(db::TRecPozDokPrzych &poz) = 0;
    virtual void Informacja(const QString &tekst) = 0;
    virtual bool Pytanie(const QString &tekst) = 0;
    // The correction editor, modal; true for OK.
    virtual bool EdytujKorekte(TKorektaCenyPZ &kontroler) = 0;
    virtual void PokazDokument(const db::TRecNaglDokPrzych &naglowek, const QList<db::TRecPozDokPrzych> &pozycje) = 0;
};

struct TKorektaCenyPZSrodowisko
{
    TRegAccess *Globalne = nullptr;  // null: the program's global settings
    const Clock *Zegar = nullptr;    // null: the system's
    qint32 UzytkownikID = 0;         // 0: the logged-in user
    qint32 Stanowisko = -1;          // the goods locks' owner; -1: this workstation
    // The printout of a saved correction, its result code; empty: template
    // 84 on the report printer.
    std::function<int(qint32 KorektaID)> Drukuj;
    // The please-wait window over the save (true shows, false hides); empty: none.
    std::function<void(bool)> ProszeCzekac;
};

class TKorektaCenyPZ
{
public:
    TKorektaCenyPZ(const QSqlDatabase &session, IKorektaCenyPZWidok &widok, TKorektaCenyPZSrodowisko srodowisko = {});
    ~TKorektaCenyPZ();
    TKorektaCenyPZ(const TKorektaCenyPZ &) = delete;
    TKorektaCenyPZ &operator=(const TKorektaCenyPZ &) = delete;

    void Korekta(qint32 dokPrzychID);
    void Pokaz(qint32 dokPrzychID);
    // Cancels a whole receipt, reversing its stock; true when cancelled.
    // Raises on a failure of the database, after the rollback and with no
    // goods lock left.
    bool Anuluj(qint32 dokPrzychID);

    // Called by the correction editor.
    bool Otwarta() const { return m_edytowany.has_value(); }
    const db::TRecNaglDokPrzych &Naglowek() const { return *m_edytowany; }
    const QList<db::TRecPozDokPrzych> &Pozycje() const { return m_pozycje; }
    bool EdytujPozycje(int index);
    // Raises on failure, after the rollback; the edited receipt stays open.
    void Zapisz();
    void AnulujKorekte();

    // The supplier's correcting document.
    QDateTime DataWystDokZak;
    QDateTime DataWplywuDokZak;
    QString NrDokZak;
    qint32 FormaPlID = 0;
    qint32 TerminPl = 0;

    // The last saved correction, 0 when none.
    qint32 OstatniaKorekta() const { return m_ostatnia; }

    QSqlDatabase Sesja() const { return m_db; }
    TRegAccess *Globalne() const;
    const Clock &Zegar() const { return m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock(); }

private:
    QDateTime teraz() const;
    bool wczytaj(qint32 id, db::TRecNaglDokPrzych &naglowek, QList<db::TRecPozDokPrzych> &pozycje) const;
    void drukuj(qint32 korektaID);
    qint32 stanowisko() const;
    bool moznaAnulowac(const db::TRecNaglDokPrzych &n, bool naWylacznosc) const;
    bool zablokuj(const QList<qint32> &towary);
    void odblokuj(const QList<qint32> &towary);

    QSqlDatabase m_db;
    IKorektaCenyPZWidok &m_widok;
    TKorektaCenyPZSrodowisko m_srodowisko;
    std::unique_ptr<db::TDokNrGen> m_gen;
    std::optional<db::TRecNaglDokPrzych> m_edytowany;
    QList<db::TRecPozDokPrzych> m_pozycje;
    qint32 m_rezerwacja = 0;
    qint32 m_ostatnia = 0;
};

} // namespace vask::purchases
