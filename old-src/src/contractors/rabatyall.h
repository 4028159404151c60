#pragma once

// The customer list of the discount configuration window and the edits made
// from it: the two discount stop limits of a customer and the contractor
// card. Limit amounts are złoty, as KONTRAHENT stores them (1234.56).

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
struct TRecUzytkownikDesc;
}

namespace vask::contractors {

inline constexpr qint32 kWszystkieGrupy = -1;

struct TOdbiorcaRabatow
{
    qint32 ID = 0;
    QString Nazwa, NazwaSkr, NIP, Logo, Miejscowosc;
    QString repNIP; // the NIP without letters (but V) and separators
    int TypOdbiorcy = 0;
    bool StalyOn = false, ZmiennyOn = false;
    Currency Staly, Zmienny;
};

// The four values of the limit dialog.
struct TLimityRabatow
{
    bool StalyOn = false;
    Currency Staly;
    bool ZmiennyOn = false;
    Currency Zmienny;
};

class TRabatyAllLista
{
public:
    enum Sortowanie { Nazwa, NazwaSkr, NIP, Logo, Miasto };

    explicit TRabatyAllLista(QSqlDatabase db, const Clock &clock = systemClock());

    // The tree's node: -1 "Wszystkie", 0 "Bez Grupy", else a group.
    void SetGrupaID(qint32 id) { m_grupa = id; }
    qint32 GrupaID() const { return m_grupa; }
    void SetSortowanie(Sortowanie s) { m_sort = s; }
    Sortowanie Sort() const { return m_sort; }
    // The column titles in the order the sort shows them.
    QStringList Kolumny() const;
    // The texts of one row in that order.
    QStringList Teksty(const TOdbiorcaRabatow &r) const;

    // Re-reads the active recipients and moves back to the customer it was
    // on; a read error is shown and leaves the list empty.
    void Odswiez();
    // The search box in filter mode: rows whose sort column begins with the
    // text; in NIP order only its digits count.
    void SetSzukaj(const QString &text);
    const QList<TOdbiorcaRabatow> &Wiersze() const { return m_widok; }
    int Biezacy() const { return m_biezacy; }
    void SetBiezacy(int index) { m_biezacy = index; }
    qint32 KontrahID() const;
    bool Znajdz(qint32 id);

    // "&Limity zadłużenia": the dialog (tests script it) over the current
    // customer's limits; OK writes them. A failing write is shown and the
    // list keeps the earlier values.
    std::function<bool(TLimityRabatow &)> edytujLimity;
    void EdytujLimity();
    bool ZapiszLimity(qint32 id, const TLimityRabatow &l);

    // "&Edycja kontrahenta": editable with right 18/0x400 and, for a credit or
    // term customer, its type's right (0x800, 0x1000); read-only otherwise.
    static bool KartaEdytowalna(const TRecUzytkownikDesc &user, int typOdbiorcy);
    // Opens the card; a saved contractor is stamped and the list rebuilt.
    void EdycjaKontrahenta();

private:
    void filtruj();

    QSqlDatabase m_db;
    const Clock &m_clock;
    qint32 m_grupa = kWszystkieGrupy;
    Sortowanie m_sort = Nazwa;
    QString m_szukaj;
    QList<TOdbiorcaRabatow> m_wszystkie;
    QList<TOdbiorcaRabatow> m_widok;
    int m_biezacy = -1;
};

} // namespace vask::contractors
