#pragma once

// Receivables: the contractors with open VAT invoices, their invoices, and
// the settlement of one invoice or of a contractor's invoices, optionally
// with a KP. An invoice belongs to the buyer of its newest correction; one
// with several payment-form rows counts once, due at its earliest date.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/uzytkownikdesc.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::db {
class TStorageAccess;
}

namespace vask::cash {

struct TNalezKontrahent
{
    qint32 ID = 0;
    QString Nazwa;
    QString NazwaSkr;
    QString NIP;
    QString Logo;
    QString Miejscowosc;
    Currency DoZaplaty;
    QDate Termin; // the earliest payment date of its invoices
};

struct TNalezDok
{
    qint32 ID = 0;
    QString NrDok;
    QDate Data;
    QDate Termin;
    Currency Wartosc;   // with the value changes of its corrections
    Currency DoZaplaty;
    qint32 StanDokumentu = 0;
};

// The sorts of the two lists, in the order of their menus.
enum class TNalezSortKontr { NazwaSkr, NIP, Logo, DoZaplaty, Nazwa };
enum class TNalezSortDok { Data, Termin, Wartosc, DoZaplaty };

// One payment as the dialogs collect it.
struct TNalezWplata
{
    Currency Kwota;
    QDate Data;
    QString Opis;
    bool KP = false;
    bool Karta = false;
    QString Odbiorca;
};

// Rights of section 30 the payments need.
inline constexpr quint32 PrawoBezKP = 0x2;
inline constexpr quint32 PrawoKarta = 0x4;

class TNalez
{
public:
    struct Srodowisko
    {
        QSqlDatabase Sesja;
        db::TStorageAccess *Pula = nullptr; // the KP's storage objects
        const Clock *Zegar = nullptr;
        std::function<TRecUzytkownikDesc()> Uzytkownik; // none: the logged-in user
        std::function<qint32()> BiezacaKasa;            // the till the cash desk holds
    };
    explicit TNalez(Srodowisko srodowisko);

    QList<TNalezKontrahent> Kontrahenci(TNalezSortKontr sort) const;
    std::optional<TNalezKontrahent> Kontrahent(qint32 kontrahID) const;
    QList<TNalezDok> Dokumenty(qint32 kontrahID, TNalezSortDok sort) const;
    std::optional<TNalezDok> Dokument(qint32 dokID) const;

    bool MozeBezKP() const;
    bool MozeKarta() const;

    enum class Wynik { Zapisano, Nic, ZaDuzo, Blad };
    // Pays one invoice: locked NOWAIT and read again; its rest lowered (0x400
    // when partial, 0x10 paid); with a KP of one position. Rights are
    // checked again here. Blad with LastError(): nothing written.
    Wynik RozliczDok(qint32 dokID, const TNalezWplata &w);
    // Spreads the amount over the contractor's invoices in the order of
    // 'sort'; more than the contractor owes is ZaDuzo.
    Wynik RozliczKontr(qint32 kontrahID, TNalezSortDok sort, const TNalezWplata &w);

    QString LastError() const { return m_lastError; }

    // "Kwota zapłaty przewyższa kwotę należności. Podaj niższą kwotę."
    static QString TekstZaDuzo();

private:
    struct Platnosc
    {
        qint32 PlatnoscID = 0;
        qint32 DokID = 0;
        QString NrDok;
        Currency Kwota;
    };
    TRecUzytkownikDesc uzytkownik() const;
    bool sprawdzPrawa(const TNalezWplata &w);
    // Locks and reads the open invoice; nullopt when it is no longer open.
    std::optional<TNalezDok> zablokuj(qint32 dokID) const;
    Platnosc zaplac(const TNalezDok &d, Currency kwota, const TNalezWplata &w, bool czesciowaUstawia400);
    void wystawKP(qint32 kontrahID, const QList<Platnosc> &platnosci, const TNalezWplata &w, const QString &odbiorca);
    QDateTime teraz() const;

    Srodowisko m_env;
    QString m_lastError;
};

} // namespace vask::cash
