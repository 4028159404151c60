#pragma once

// The fuel a customer keeps at the station: the opening stocks of
// STANPALKONTRAH with the current stock worked out from the documents, the
// store's correction documents, and setting, changing and removing a fuel's
// stock. The stock row and its correction document are written in one
// transaction, the operations-log entry after it.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::contractors {

struct TStanPaliwa
{
    qint32 KontrahentID = 0;
    qint32 PozTowID = 0;
    QDateTime Data;       // the moment the opening stock counts from
    QString Nazwa;        // the fuel's name
    Currency Stan;        // the opening stock
    Currency StanAktualny;
};

struct TDokMagazynu
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString Nazwa;
    Currency IloscPrzed, IloscPo, Korekta;
    QString Kontrahent;
    QString Opis;
};

class TKontrahMagazyn
{
public:
    explicit TKontrahMagazyn(const QSqlDatabase &session);

    // The stock dialog (fuel, quantity, description) and the description
    // dialog of a removal; true for OK. The window shows TFMagPalStan and
    // TFMagPalStanUsun, tests script them.
    std::function<bool(qint32 &pozTowId, Currency &stan, QString &opis)> dialogStanu;
    std::function<bool(QString &opis)> dialogOpisu;
    // Prints a document (template 194); the window's default uses the
    // template printer.
    std::function<void(qint32 dokId)> drukuj;
    // The clock of the stock rows' and documents' dates; null: the system's.
    const Clock *Zegar = nullptr;

    // Both lists of the contractor as of the end moment.
    void Otworz(qint32 kontrahId, const QDateTime &koniec);
    bool Active() const { return m_active; }
    const QList<TStanPaliwa> &Stany() const { return m_stany; }
    const QList<TDokMagazynu> &Dokumenty() const { return m_dok; }
    int Biezacy() const { return m_current; }
    void SetBiezacy(int index);
    int BiezacyDok() const { return m_currentDok; }
    void SetBiezacyDok(int index) { m_currentDok = index; }
    // "Wszystkie dokumenty": the documents of every contractor.
    void SetWszystkie(bool on);
    bool Wszystkie() const { return m_wszystkie; }

    // The current stock of a fuel as of the end moment.
    Currency StanAktualny(qint32 pozTowId) const;

    void UstawStanMagazynu(qint32 pozTowId, const QString &opis, const QDateTime &t, Currency q);
    void Nowy();
    void Edytuj();
    void Usun();
    void Drukuj();

private:
    void odswiez();
    void odswiezDokumenty();
    void log(const QString &opis, const QString &nowa, const QString &stara);
    QDateTime teraz() const { return (Zegar ? *Zegar : systemClock()).now(); }

    QSqlDatabase m_session;
    bool m_active = false;
    qint32 m_kontrah = 0;
    QDateTime m_koniec;
    bool m_wszystkie = false;
    QList<TStanPaliwa> m_stany;
    QList<TDokMagazynu> m_dok;
    int m_current = -1, m_currentDok = -1;
};

} // namespace vask::contractors
