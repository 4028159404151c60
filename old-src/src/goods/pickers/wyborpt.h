#pragma once

// The goods multi-select behind "Wybor artykulow": the goods groups with
// " WSZYSTKIE" first, the goods of the current group not chosen yet (an
// activity filter on them), and the chosen goods. Goods move to the choice
// by name (without regard to case: of two goods of one name the first in the
// list's order is taken) and back by id. A window works on a copy of its
// owner's choice and hands it back only on OK.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::goods {

// One chosen goods item: PozTow.ID and its name.
struct TWybranyTowar
{
    qint32 ptID = 0;
    QString Nazwa;
    bool operator==(const TWybranyTowar &) const = default;
};
using TWybraneTowary = QList<TWybranyTowar>;

struct TGrupaWyboruPT
{
    qint32 ID = 0;
    QString Nazwa;
};

// The activity filter, in the order of its list.
enum class TFiltrAktywnosciPT { Wszystkie = 0, Aktywne = 1, Usuniete = 2 };

class TWyborPT
{
public:
    explicit TWyborPT(QSqlDatabase session);

    // The group list; the first row (" WSZYSTKIE", id 0) is current.
    // False with Blad() when the database fails.
    bool OtworzGrupy();
    const QList<TGrupaWyboruPT> &Grupy() const { return m_grupy; }
    int BiezacaGrupa() const { return m_grupa; }
    // Makes a group row current and reloads its goods; false on a database
    // error or a row out of range.
    bool UstawGrupe(int wiersz);
    TFiltrAktywnosciPT Filtr() const { return m_filtr; }
    bool UstawFiltr(TFiltrAktywnosciPT filtr);

    // The choice the window edits (a copy of its owner's).
    void UstawWybrane(const TWybraneTowary &wybrane) { m_wybrane = wybrane; }
    const TWybraneTowary &Wybrane() const { return m_wybrane; }

    // Reloads the goods of the current group and rebuilds the list.
    bool refresh();
    // Rebuilds the list from the goods already read.
    void RefreshvtTowary();
    // Reads the goods again and leaves the list as it is: names renamed or
    // removed meanwhile stay listed until the next rebuild.
    bool CzytajTowary() { return czytajTowary(); }

    // The goods not chosen yet, sorted by name without regard to case, and
    // the selected one (-1: none).
    const QStringList &Lista() const { return m_lista; }
    int Zaznaczony() const { return m_zaznaczony; }
    void Zaznacz(int wiersz) { m_zaznaczony = (wiersz >= 0 && wiersz < m_lista.size()) ? wiersz : -1; }
    // The current row of the choice (-1: none).
    int BiezacyWybrany() const { return m_biezacyWybrany; }
    void UstawBiezacyWybrany(int wiersz)
    {
        m_biezacyWybrany = (wiersz >= 0 && wiersz < m_wybrane.size()) ? wiersz : -1;
    }

    // ">": the selected item into the choice; it leaves the list also when
    // its name is no longer among the goods.
    void Dodaj();
    // ">>": every listed item whose name is among the goods.
    void DodajWszystkie();
    // "<<": the choice emptied; only goods of the current list come back.
    void UsunWszystkie();
    // "<": the current row of the choice back to the list.
    void Usun();

    const QString &Blad() const { return m_blad; }

private:
    struct TTowar
    {
        qint32 ID = 0;
        QString Nazwa;
    };
    bool czytajTowary();
    const TTowar *poNazwie(const QString &nazwa) const;
    const TTowar *poId(qint32 id) const;
    bool wybrany(const QString &nazwa) const;
    bool wybranyId(qint32 id) const;
    // Into the sorted list; the row it took.
    int wstaw(const QString &nazwa);

    QSqlDatabase m_db;
    QList<TGrupaWyboruPT> m_grupy;
    int m_grupa = -1;
    TFiltrAktywnosciPT m_filtr = TFiltrAktywnosciPT::Aktywne;
    QList<TTowar> m_towary;
    QStringList m_lista;
    int m_zaznaczony = -1;
    TWybraneTowary m_wybrane;
    int m_biezacyWybrany = -1;
    QString m_blad;
};

} // namespace vask::goods
