#pragma once

// The return of goods of a saved goods receipt to its supplier: a quantity
// correction of one receipt over any of its stock batches. One save writes, in
// one transaction of the engine's session, the return document (RN, kind 18,
// through the sales-document engine), the correction header NAGLKORPRZYCH
// (numbered in kind 22), one POZKORPRZYCH row per receipt line with the line's
// values from before, the reduced batches, goods stock and receipt lines, and
// bit 512 of the receipt header.
//
// Quantities of PozKor are in the receipt line's purchase unit; for fuel in
// hundredths of a litre (12.34 l is 1234). The batch is locked before its
// stock is checked and every stock change is relative to the stored value, so
// a sale saved meanwhile is never overwritten and no batch goes below 0.
//
// Without dialogs (press returns): make the engine, SetDokPrzychID,
// SetPrzyczyna, append to PozKor, ZapiszKorekte, DrukujKorekte(0) when it
// answered true.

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
#include <stdexcept>

namespace vask {
class TRegAccess;
namespace fuel {
class ICentralaDokumentow;
}
namespace sales {
class TdmDokRozch;
}
} // namespace vask

namespace vask::purchases {

// A refusal of the save: the text is shown as it stands.
class EKorektaPZ : public std::runtime_error
{
public:
    explicit EKorektaPZ(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// One returned stock batch.
struct TPozKorPZ
{
    qint32 PozDokPrzychID = 0;
    qint32 PozMagID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    Currency Ilosc;       // purchase unit; fuel in hundredths of a litre
    Currency IloscPrzed;  // the most that could be returned, same unit
    qint32 TypPozTow = 0;
    Currency StanMag;     // carried, not used by the save
    qint32 WlascID = 0;   // carried, not used by the save
};

// The parameter record of the correction printout (template 84).
struct TKorPZDrukParams
{
    qint32 ID = 0;        // NAGLKORPRZYCH.NAGLKORPRZYCHID
    qint32 Flaga = 0;
};

inline constexpr int kSzablonKorektyPZ = 84;

// Template 84 for the correction on the report printer, "Korekta PZ": the
// printer's code, 0 also when the program has no template printer.
int DrukujSzablonKorektyPZ(qint32 korektaID);
inline constexpr int kTypDokZwrotu = 18;
inline constexpr int kTypDokKorektyPZ = 22;
inline constexpr qint32 kStanPZZablokowany = 16;
inline constexpr qint32 kStanPZKorygowany = 512;

// A text by key of the program's texts file (section and key), the
// default when there is none.
QString TekstWgKlucza(const QString &sekcja, const QString &klucz, const QString &domyslny);

class TKorPZ;

// What the engine makes of the rest of the program.
struct TKorPZSrodowisko
{
    TRegAccess *Globalne = nullptr;  // null: the program's global settings
    const Clock *Zegar = nullptr;    // null: the system's
    qint32 UzytkownikID = 0;         // 0: the logged-in user
    // The head office's record of fuel quantities (Redu3\CenaZakupuZdalnie);
    // empty: the program's.
    std::function<fuel::ICentralaDokumentow *()> Centrala;
    // The printout of a saved correction; empty: template 84 on the report printer.
    std::function<void(qint32 KorektaID)> Drukuj;
};

class TKorPZ
{
public:
    explicit TKorPZ(const QSqlDatabase &session, TKorPZSrodowisko srodowisko = {});
    ~TKorPZ();
    TKorPZ(const TKorPZ &) = delete;
    TKorPZ &operator=(const TKorPZ &) = delete;

    // The dialogs of the interactive road, filled by the forms library at the
    // start: the receipt chooser (takes the engine and frees it when it
    // closes), the correction form (modeless) and the reason (modal; the text
    // or nothing after Cancel). Empty: nothing opens.
    using TOknoWyboru = std::function<void(std::unique_ptr<TKorPZ> engine)>;
    using TOknoKorekty = std::function<void(TKorPZ &engine)>;
    using TOknoPrzyczyny = std::function<std::optional<QString>(const QString &przyczyna)>;
    static TOknoWyboru &OknoWyboru();
    static TOknoKorekty &OknoKorekty();
    static TOknoPrzyczyny &OknoPrzyczyny();

    // Opens the receipt chooser for this engine, which then owns it.
    static void WybierzPZ(std::unique_ptr<TKorPZ> engine);

    qint32 DokPrzychID() const { return FDokPrzychID; }
    // Empties PozKor and the reason and reads the receipt again.
    void SetDokPrzychID(qint32 id);
    // The receipt header as last read.
    const db::TRecNaglDokPrzych &NaglPZ() const { return m_naglPZ; }

    QString Przyczyna() const { return FPrzyczyna; }
    void SetPrzyczyna(const QString &v) { FPrzyczyna = v; }
    QList<TPozKorPZ> &PozKor() { return m_pozKor; }
    const QList<TPozKorPZ> &PozKor() const { return m_pozKor; }
    bool KorektaWprowadzana() const { return FKorektaWprowadzana; }
    void SetKorektaWprowadzana(bool v) { FKorektaWprowadzana = v; }

    QDateTime DataWystDokZak;
    QDateTime DataWplywuDokZakupu;
    QString NrDokZak;
    qint32 FormaPlID = 0;
    QDateTime DataPlatnosci;
    qint32 KorektaId = 0;
    QString KorektaNazwa;
    QString KorektaKod;

    // Refused with a warning while a correction is being entered; otherwise
    // empties PozKor and opens the correction form.
    void WprowadzKorekte();
    void WprowadzPrzyczyne();
    // True when committed; false after a refusal (EKorektaPZ: warning shown,
    // everything rolled back). Any other error rolls back and goes on.
    bool ZapiszKorekte();
    // 0: the correction this engine saved last (nothing when none).
    void DrukujKorekte(qint32 ID);

    // What the last save wrote: the correction header and the return document.
    qint32 OstatniaKorektaID() const { return m_ostatniaKorekta; }
    qint32 ZwrotID() const { return m_zwrotID; }
    QDateTime DataKorekty() const { return FDataKorekty; }
    QSqlDatabase Sesja() const { return m_db; }
    TRegAccess *Globalne() const;
    const Clock &Zegar() const { return m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock(); }

    // The texts of section "KorektaPZ".
    QString TxtDozwolonaKorektaJednegoDok() const { return m_txtJedenDok; }
    QString TxtMaloTowaru() const { return m_txtMaloTowaru; }

private:
    struct Zapis;
    void zapisz();

    QSqlDatabase m_db;
    TKorPZSrodowisko m_srodowisko;
    qint32 FDokPrzychID = 0;
    QString FPrzyczyna;
    QList<TPozKorPZ> m_pozKor;
    bool FKorektaWprowadzana = false;
    db::TRecNaglDokPrzych m_naglPZ;
    QDateTime FDataKorekty;
    QString FTypTransakcji;
    qint32 FNrTransakcji = 0;
    std::unique_ptr<sales::TdmDokRozch> DokRozchZwrot;
    qint32 m_ostatniaKorekta = 0;
    qint32 m_zwrotID = 0;
    QString m_txtJedenDok;
    QString m_txtMaloTowaru;
};

} // namespace vask::purchases
