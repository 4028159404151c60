#pragma once

// The vehicle and driver pickers: read-only lists filtered by the chosen
// customer and department IDs, searched in memory.

#include "fleet/flota.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::fleet {

// One row of a picker: its ID and the texts of its columns in the order the
// picker shows them.
struct TWyborWiersz
{
    qint32 ID = 0;
    QStringList Kolumny;
};

class TdmWybPojazdBO
{
public:
    enum Porzadek { WgNrRej, WgNrInw, WgMarki };
    TdmWybPojazdBO(QSqlDatabase db, TUstawieniaFloty u) : m_db(std::move(db)), m_u(std::move(u)) {}

    Porzadek porzadek = WgNrRej;
    bool Aktywne = true;
    bool JedenKontrahent = false, JedenDzial = false;
    qint32 KontrahID = 0, DzialID = 0;   // 0 before any choice

    void Odczytaj();
    QStringList Naglowki() const;
    QString EtykietaSzukania() const;
    // The rows the search leaves: with the Filtr setting those whose first
    // column contains the text, otherwise all (the form then moves to the
    // first one starting with it, Szukaj).
    QList<TWyborWiersz> Widoczne(const QString &szukaj) const;
    int Szukaj(const QString &szukaj) const;
    const QList<TWyborWiersz> &Wiersze() const { return m_wiersze; }

private:
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    QList<TWyborWiersz> m_wiersze;
};

class TdmWybKierowcaBO
{
public:
    enum Porzadek { WgNazwiska, WgNrEwid };
    TdmWybKierowcaBO(QSqlDatabase db, TUstawieniaFloty u) : m_db(std::move(db)), m_u(std::move(u)) {}

    Porzadek porzadek = WgNazwiska;
    bool Aktywne = true;
    bool JedenKontrahent = false, JedenDzial = false;
    qint32 KontrahID = 0, DzialID = 0;

    void Odczytaj();
    QStringList Naglowki() const;
    QString EtykietaSzukania() const;
    QList<TWyborWiersz> Widoczne(const QString &szukaj) const;
    int Szukaj(const QString &szukaj) const;
    const QList<TWyborWiersz> &Wiersze() const { return m_wiersze; }

private:
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    QList<TWyborWiersz> m_wiersze;
};

} // namespace vask::fleet
