#pragma once

// The fleet operator codes: each code of an outside fleet-card operator is
// tied to one customer of the station. Rows are never deleted (AKTYWNY 0); a
// code is unique over all rows, removed ones too, and a customer belongs to
// at most one row. Also the two workstation switches of the fleet
// configuration.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::fleet {

struct TOperatorFloty
{
    qint32 ID = 0;
    int Aktywny = 0;
    qint32 KontrahentID = 0;
    QString OperatorKey;
    QString Kontrahent;            // the customer's NAZWA
    QDateTime DataH;
};

// "AKTYWNY", "USUNIĘTY", empty for another value.
QString TekstAktywnosciOperatora(int aktywny);

// The codes the editor offers: Kontrahenci\KodyOperatorowFloty, written with
// its default "E100,DKV,UTA,EUROWAG" when missing.
QStringList KodyOperatorowFloty(TRegAccess *global);

class TdmFlotaOperator
{
public:
    TdmFlotaOperator(QSqlDatabase db, const Clock *clock = nullptr);

    // All rows with their customers (a row whose customer is gone is not
    // listed), by code. Raises db::DbException.
    void Odczytaj();
    const QList<TOperatorFloty> &Wiersze() const { return m_wiersze; }

    // The editor's list: the setting's codes, trimmed, then every distinct
    // code of the active rows not yet among them.
    QStringList KodyEdytora(const QStringList &zUstawien) const;

    // Empty when the row 'id' (0 a new one) may hold this customer and code;
    // otherwise "Operator floty o takim kodzie już istnieje!" or
    // "Kontrahent jest przypisany do innego operatora flotowego!".
    QString SprawdzOperatora(qint32 id, qint32 kontrahentId, const QString &kod) const;
    // Inserts (id 0) or updates the row, CENTRALAID and OPCJE 0, DATAH now,
    // and reads the list again. Gives the database's error text, empty on
    // success; a failed write leaves the row as it was.
    QString ZapiszOperatora(qint32 id, qint32 kontrahentId, int aktywny, const QString &kod);
    // AKTYWNY 0 with DATAH now; the error text as above.
    QString Usun(qint32 id);
    // The check of the row's customer and code, then AKTYWNY 1 with DATAH
    // now; the check's or the database's error text.
    QString Przywroc(qint32 id);

private:
    QString ustawAktywny(qint32 id, int aktywny);
    QSqlDatabase m_db;
    const Clock *m_clock;
    QList<TOperatorFloty> m_wiersze;
};

// What the editor's "&Zatwierdź" decides from the values it opened with.
struct TEdycjaOperatora
{
    enum Wynik { Anulowano, Blad, OK };
    QString KodPoczatkowy;
    qint32 KontrahentPoczatkowy = 0;
    // 'kodWybrany': a code of the list is chosen.
    Wynik Zatwierdz(const QString &kod, bool kodWybrany, qint32 kontrahentId, QString &blad) const;
};

// The fleet configuration of a workstation (VeloxFlota).
struct TKonfiguracjaFloty
{
    bool AutoryzBEZczytnika = false;
    bool KeyAutoryzRecznaBEZSprKoduAuroryz = false;
};
TKonfiguracjaFloty CzytajKonfiguracjeFloty(TRegAccess &stacja);
void ZapiszKonfiguracjeFloty(TRegAccess &stacja, const TKonfiguracjaFloty &k);

} // namespace vask::fleet
