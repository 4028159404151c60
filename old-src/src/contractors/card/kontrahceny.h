#pragma once

// The fixed prices and price deviations of one contractor (RABATY rows of
// types 1, 106 and 108), with the rows the contractor's customer group has
// listed beside them: the list, its texts and colours, and new, edit and
// delete. Every change is written at once.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::contractors {

inline constexpr int kTypStalaCena = 1;
inline constexpr int kTypOdchylenieBazowa = 106;
inline constexpr int kTypOdchylenieDystr = 108;
inline constexpr int kKontrahTypKontrah = 1;
inline constexpr int kKontrahTypGrupa = 101;

// What the price dialog edits: the item, the type (1, 106, 108), the price
// or deviation, its direction (Znak 1 "+", 0 "--") and unit (Procent 1 "%",
// 0 "zł/jm").
struct TCenaDane
{
    qint32 PozTowID = 0;
    int TypRabatu = kTypStalaCena;
    Currency Cena;
    int Znak = 0;
    int Procent = 0;
    bool PozTowZmienny = true; // the item may be chosen
};

struct TStalaCena
{
    qint32 ID = 0;
    qint32 KontrahID = 0;
    qint32 PozTowID = 0;
    int RabatProcentowy = 0;
    Currency RabatWartosc; // the price or the deviation times 100
    int Typ = 0;
    int KontrahTyp = 0;
    QString Nazwa, IndTow;
    qint32 Obrot = 0;      // base net price in thousandths
};

enum class KolorCeny { Normalny, Niebieski, Czerwony };

class TKontrahCeny
{
public:
    enum Porzadek { PoNazwie, PoIndeksie };

    explicit TKontrahCeny(const QSqlDatabase &session);

    // The dialog; true for OK. The window shows TFCeny, tests script it.
    std::function<bool(TCenaDane &)> edytujCene;

    // Reads the rows of the contractor and of its group.
    void Otworz(qint32 kontrahId, qint32 gkId);
    bool Active() const { return m_active; }
    const QList<TStalaCena> &Wiersze() const { return m_rows; }
    int Biezacy() const { return m_current; }
    void SetBiezacy(int index) { m_current = index; }
    // Re-sorts the list and stays on the same row.
    void SetPorzadek(Porzadek p);
    Porzadek porzadek() const { return m_porzadek; }

    static QString CenaTekst(const TStalaCena &row);
    static KolorCeny Kolor(const TStalaCena &row);
    static bool TloGrupy(const TStalaCena &row); // the light background of a group's deviation

    void Nowy();
    void Edytuj();
    void Usun();

    // The stored value of a dialog's price or deviation: times 100, and
    // negative for a deviation upwards ("+").
    static Currency WartoscDoZapisu(const TCenaDane &d);

private:
    void odswiez(qint32 idPo);
    void zapisz(TStalaCena &row, bool nowy);
    void blad(const QString &text);

    QSqlDatabase m_session;
    bool m_active = false;
    qint32 m_kontrah = 0, m_gk = 0;
    Porzadek m_porzadek = PoNazwie;
    QList<TStalaCena> m_rows;
    int m_current = -1;
};

} // namespace vask::contractors
