#pragma once

// The registration-number list of the fleet vehicles, the dictionary of
// non-unique registration numbers (SLOWNIK values of the CECHA of type 2)
// and the list of fleet cards "na sprzedaż" kept in a setting.

#include "fleet/flota.h"

#include "core/ui/prompt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vask::fleet {

struct TRejWiersz
{
    qint32 AutoID = 0;
    QString NrRej;
    qint32 KontrahID = 0;
    QString NazwaSkr, Nazwa, NIP, KodKresk;
    qint32 KodKreskID = 0;
};

class TdmListaRejSamoch
{
public:
    enum Sortuj { WgNrRej, WgNazwySkr, WgNazwy, WgNIP };
    TdmListaRejSamoch(QSqlDatabase db, TUstawieniaFloty u) : m_db(std::move(db)), m_u(std::move(u)) {}

    bool Aktywni = true;
    Sortuj sortuj = WgNrRej;

    void Odczytaj();
    const QList<TRejWiersz> &Wiersze() const { return m_wiersze; }
    // The first three columns' titles in the chosen order.
    QStringList Naglowki() const;
    QStringList Kolumny(const TRejWiersz &w) const;
    int Szukaj(const QString &tekst) const;
    int Wiersz(qint32 autoId, qint32 kodKreskId) const;

    PromptParent okno;
    // The row to move to afterwards (-1 when nothing changed).
    int Usun(int wiersz);
    int Przywroc(int wiersz);

private:
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    QList<TRejWiersz> m_wiersze;
};

// A registration number as the dictionary compares them: upper case,
// without blanks and . , : ; ( ) + = [ ] { }.
QString NormalizujNrRej(const QString &nr);

struct TSlownikWiersz
{
    qint32 ID = 0;
    QString Nazwa;
};

class TdmNrRejSlownik
{
public:
    explicit TdmNrRejSlownik(QSqlDatabase db) : m_db(std::move(db)) {}

    bool Aktywne = true;

    // The registration-number feature made ready; its ID, 0 when none.
    qint32 PrzygotujCeche();
    void Odczytaj();
    const QList<TSlownikWiersz> &Wiersze() const { return m_wiersze; }
    int Szukaj(const QString &tekst) const;

    PromptParent okno;
    // The saved value's row, -1 when nothing was saved.
    int Dodaj(const QString &nr);
    int Edytuj(int wiersz, const QString &nr);
    bool UsunPrzywroc(int wiersz);

private:
    int zapisz(int wiersz, const QString &nr);

    QSqlDatabase m_db;
    QList<TSlownikWiersz> m_wiersze;
};

// The sale-card list: BO\KartySprzedazyLista, one code a line, written back
// after every change.
class TdmKartyNaSprzedaz
{
public:
    TdmKartyNaSprzedaz(QSqlDatabase db, std::function<QString()> czytaj, std::function<void(const QString &)> zapisz)
        : m_db(std::move(db)), m_czytaj(std::move(czytaj)), m_zapisz(std::move(zapisz))
    {
    }

    void Otworz();
    const QStringList &Kody() const { return m_kody; }

    // The input box: caption, prompt, text; none when cancelled.
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> zapytaj;
    PromptParent okno;

    // Whether the code is an identifier of anything (said to the user).
    bool KodUzyty(const QString &kod);
    // The row of the current code afterwards, -1 when nothing changed.
    int Nowa();
    int Edycja(int wiersz);
    bool Usun(int wiersz);
    int Zeskanowany(const QString &kod);

private:
    void zapisz();

    QSqlDatabase m_db;
    std::function<QString()> m_czytaj;
    std::function<void(const QString &)> m_zapisz;
    QStringList m_kody;
};

} // namespace vask::fleet
