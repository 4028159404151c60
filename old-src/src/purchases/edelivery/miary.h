#pragma once

// Units of measure (MIARY) and their dependencies (MIARYZAL): how many sales
// units one purchase unit holds. The data and the rules of the units window;
// database failures raise DbException.

#include "db/records/odamiary.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

struct TWierszMiary
{
    qint32 ID = 0;
    bool Aktywny = false;
    QString Nazwa;
    QString NazwaSkr;
};

struct TWierszMiaryZal
{
    qint32 ID = 0;
    QString Nazwa;
    QString JednZakupu; // the units' names
    QString JednSprzed;
    qint32 Wielkosc = 0;
};

// A rule a unit or a dependency breaks: the key of its text and the Polish
// default; no key when the record keeps every rule.
struct TNaruszenie
{
    const char *klucz = nullptr;
    QString tekst;
    explicit operator bool() const { return klucz != nullptr; }
};

struct TMiaraDoWyboru
{
    qint32 ID = 0;
    QString Nazwa;
};

class TMiary
{
public:
    explicit TMiary(const QSqlDatabase &db);

    // Every unit by name.
    QList<TWierszMiary> quMiary();
    // The dependencies whose purchase or sales unit is 'miaraId', by name.
    QList<TWierszMiaryZal> quMiaryZal(qint32 miaraId);
    // The active units by name, for the dependency's unit lists.
    QList<TMiaraDoWyboru> AktywneMiary();

    std::optional<db::TRecMiary> CzytajMiare(qint32 id);
    // Inserts a unit of ID 0 (its new ID written back), else writes it back.
    void ZapiszMiare(db::TRecMiary &miara);
    std::optional<db::TRecMiaryZal> CzytajZal(qint32 id);
    void ZapiszZal(db::TRecMiaryZal &zal);

    // The first rule the unit breaks.
    static TNaruszenie SprawdzMiare(const db::TRecMiary &miara);
    // The same for a dependency; 'edytowanaId' is the dependency being
    // edited (0 for a new one), which is no duplicate of itself.
    TNaruszenie SprawdzZal(const db::TRecMiaryZal &zal, qint32 edytowanaId);
    // True when a dependency other than 'pomin' joins the two units.
    bool IstniejeZal(qint32 jedZakId, qint32 jedSprzedId, qint32 pomin);

    // The short names offered at a station of the fuel company or its
    // partner (kinds 0 and 1): the fixed list, with 'biezacy' added when it
    // is not blank and not on it. Other kinds type the short name freely:
    // empty list.
    static QStringList SkrotyDoWyboru(quint8 rodzajStacji, const QString &biezacy);
    // The units are kept by the head office (DoCentrali\Centrala): read-only here.
    static bool TylkoOdczyt(TRegAccess &global);

private:
    QSqlDatabase m_db;
};

} // namespace vask::purchases
