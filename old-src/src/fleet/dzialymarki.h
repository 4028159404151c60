#pragma once

// The fleet departments (BODZIAL) and vehicle brands (BOMARKA): their lists,
// edits and the marking as removed. Rows are never deleted.

#include "core/ui/prompt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::fleet {

struct TBODzialWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    QString Nr;
};

// The department chooser's list and actions.
class TdmBODzial
{
public:
    explicit TdmBODzial(QSqlDatabase db) : m_db(std::move(db)) {}

    bool Aktywne = true;
    bool PoNumerze = false;   // "numeru": the number column first and searched
    bool CanEdit = true;

    void Odczytaj();
    const QList<TBODzialWiersz> &Wiersze() const { return m_wiersze; }
    // The columns as shown, the ordered one first, and the search label.
    QStringList Kolumny() const;
    QString EtykietaSzukania() const;
    // The first row whose searched column starts with 'tekst' (any case); -1 none.
    int Szukaj(const QString &tekst) const;
    int Wiersz(qint32 id) const;

    // The edit dialog: name and number in, OK with both filled.
    std::function<bool(QString &nazwa, QString &nr)> edytuj;
    PromptParent okno;

    // New ID, or 0 when nothing was added.
    qint32 Dodaj();
    bool Edycja(int wiersz);
    // "&Usuń" while active ones are listed, "&Przywróć" otherwise.
    bool UsunPrzywroc(int wiersz);

    static QString NazwaDzialu(const QSqlDatabase &db, qint32 id);

private:
    QSqlDatabase m_db;
    QList<TBODzialWiersz> m_wiersze;
};

// The department edit dialog's check: false (after the warning) unless both
// fields are filled.
bool ZatwierdzBODzial(const QString &nazwa, const QString &nr, PromptParent okno = {});

struct TBOMarkaWiersz
{
    qint32 ID = 0;
    QString Nazwa;
};

class TdmBOMarka
{
public:
    explicit TdmBOMarka(QSqlDatabase db) : m_db(std::move(db)) {}

    bool Aktywne = true;
    bool CanEdit = true;

    void Odczytaj();
    const QList<TBOMarkaWiersz> &Wiersze() const { return m_wiersze; }
    int Szukaj(const QString &tekst) const;
    int Wiersz(qint32 id) const;

    // The input box: caption, prompt, text; none when cancelled.
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> zapytaj;
    PromptParent okno;

    qint32 Dodaj();
    bool Edycja(int wiersz);
    bool UsunPrzywroc(int wiersz);

    static QString NazwaMarki(const QSqlDatabase &db, qint32 id);

private:
    QSqlDatabase m_db;
    QList<TBOMarkaWiersz> m_wiersze;
};

} // namespace vask::fleet
