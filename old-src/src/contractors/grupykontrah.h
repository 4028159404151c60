#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

struct TGrupaKontrahWiersz
{
    qint32 GK_ID = 0;
    bool Aktywny = true;
    QString Nazwa;
    QString Nr;
    qint32 CentralaID = 0;
    QDateTime Data;
};

struct TBankWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    QString Oddzial;
};

// The customer groups (GRUPYKONTRAH). A new group is active with the export
// stamp of a new row; an edited one gets the stamp of a changed contractor
// while DoCentrali\Kontrahenci is on and keeps its DATA otherwise. A group
// that contractors or group discounts (RABATY, KONTRAHTYP 101) name is never
// deleted. Failures leave the database's message in Blad().
class TGrupyKontrah
{
public:
    TGrupyKontrah(QSqlDatabase session, TRegAccess &global) : m_db(std::move(session)), m_reg(global) {}

    // All groups, by name or by number.
    bool Lista(bool poNumerze, QList<TGrupaKontrahWiersz> *rows);
    // "Nazwa grupy musi być wypełniona" or "Nr grupy musi być wypełniony",
    // or an empty text when the dialog may close.
    static QString SprawdzDane(const QString &nazwa, const QString &nr);
    // The new GK_ID, 0 on failure.
    qint32 Dodaj(const QString &nazwa, const QString &nr);
    bool Zmien(qint32 id, const QString &nazwa, const QString &nr);
    // Contractors of the group plus its group discounts; -1 on failure.
    int LiczbaOdwolan(qint32 id);
    bool Usun(qint32 id);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &message);

    QSqlDatabase m_db;
    TRegAccess &m_reg;
    QString m_blad;
};

// The banks of contractors' accounts (BANK).
class TBanki
{
public:
    explicit TBanki(QSqlDatabase session) : m_db(std::move(session)) {}

    // All banks by name and branch.
    bool Lista(QList<TBankWiersz> *rows);
    // The bank name is checked as typed (blanks pass), the branch trimmed:
    // the error text, or empty when the dialog may close.
    static QString SprawdzDane(const QString &nazwa, const QString &oddzial);
    bool Dodaj(const QString &nazwa, const QString &oddzial, qint32 *id = nullptr);
    bool Zmien(qint32 id, const QString &nazwa, const QString &oddzial);

    const QString &Blad() const { return m_blad; }

private:
    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::contractors
