#pragma once

// Corrections of a delivered raw-material line: its purchase price and its
// quantity, carried through to its stock batch, to the lines derived from
// it, to the goods receipts that consumed the raw material and to the bar
// stock table; and the automatic modification lock of old documents.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TdmOperLog;
class TRegAccess;
}

namespace vask::warehouse {

// Bit of NAGLDOKPRZYCHS.STAN that refuses every change.
inline constexpr qint32 kStanZablokowanyPZSur = 16;

// The printed prefix of a kind: 44 "PZS ", 46 "KS+ ", 45 "KRS ", 63 "MMS+ ", others none.
QString PrefiksPZSur(qint32 typDok);

// Locks every raw-material document dated at or before the start of the
// day 'ileDni' days before 'teraz' (none for 0 or less) and commits; the
// documents locked now.
int ZablokujPZSur(const QSqlDatabase &db, int ileDni, const QDateTime &teraz);

// Moves the stored lock date ("ModyfikacjaPZData" of the global section "Dokumenty") up to
// the start of the day 'ileDni' days before 'teraz' when it is earlier;
// nothing for 0 or less.
void ZapamietajBlokadePZSur(TRegAccess &reg, int ileDni, const QDateTime &teraz);

// A raw-material line as the corrections read it.
struct TLiniaPZSur
{
    qint32 PozDokPrzychSID = 0;
    qint32 NaglDokPrzychSID = 0;
    qint32 PozTowID = 0;
    QString Nazwa{};
    QString NrDok{};
    qint32 Stan = 0;
    Currency Ilosc{}, IloscSprz{}, CenaZak{}, VATProcent{};
};

class TKorektaPZSur
{
public:
    // 'log' receives the entries (none: no entries).
    explicit TKorektaPZSur(QSqlDatabase db, TdmOperLog *log = nullptr);

    // Nothing found gives PozDokPrzychSID 0.
    TLiniaPZSur Pozycja(qint32 pozDokPrzychSID) const;
    // What the line's batches gave away, in sale units.
    Currency Sprzedano(qint32 pozDokPrzychSID) const;
    // The lowest quantity the quantity correction accepts, in purchase units.
    Currency MinimalnaIlosc(qint32 pozDokPrzychSID) const;

    // The new price per purchase unit, in one transaction. On a failure the
    // transaction is rolled back, a "BŁĄD SYSTEMU" entry written and false
    // answered with the cause in Blad(). A locked document is refused.
    bool KorygujCene(qint32 pozDokPrzychSID, Currency nowa);
    // The new quantity in purchase units. The sold quantity is read again
    // under a lock of the line's batches; below it (or on a locked document)
    // the refusal is answered and nothing changes. A failure is rolled back,
    // logged "BŁĄD SYSTEMU" and passed on. Empty when corrected.
    QString KorygujIlosc(qint32 pozDokPrzychSID, Currency nowa);

    QString Blad() const { return m_blad; }

private:
    void wpis(const QString &kategoria, const TLiniaPZSur &p, const QString &stara, const QString &nowa,
              const QString &opis);

    QSqlDatabase m_db;
    TdmOperLog *m_log;
    QString m_blad;
};

} // namespace vask::warehouse
