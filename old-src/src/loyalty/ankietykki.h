#pragma once

// The survey codes of the loyalty cards: EAN codes kept in the barcode table
// under a kind of their own, one row a code.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::loyalty {

inline constexpr qint16 kTableIdAnkiety = 100;

struct TKodAnkiety
{
    qint32 ID = 0;
    QString Kod;
};

enum class TDodajAnkieteWynik { Dodany, Pusty, Zarejestrowany, Blad };

class TAnkietyKKI
{
public:
    explicit TAnkietyKKI(QSqlDatabase session) : m_db(std::move(session)) {}

    // The codes ordered by code.
    QList<TKodAnkiety> Kody() const;
    // An empty code is refused before the database; a code the table holds
    // already (another workstation's meanwhile, too) is Zarejestrowany.
    // 'blad' the server's words of any other refusal.
    TDodajAnkieteWynik Dodaj(const QString &kod, QString *blad = nullptr);
    void Usun(qint32 id);

private:
    QSqlDatabase m_db;
};

} // namespace vask::loyalty
