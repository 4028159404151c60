#pragma once

// The dictionary of foreign currencies (WALUTA) as its browser works on it:
// the list with the stock of each currency held in the cash desks, and the
// changes: a new currency, an edit, deleting and restoring (AKTYWNY), and the
// head office's waiting rate applied. Every change is saved at once.

#include "core/ui/vxlquery.h"
#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TdmOperLog;
}

namespace vask::cash {

struct TWaluta
{
    qint32 WalutaID = 0;
    QString Nazwa;
    QString Skrot;
    Currency KursPrzych;
    Currency KursRozch;
    bool Aktywny = true;
    Currency WalutaDoZmiany; // a head-office rate waiting to be applied; 0 none
};

// The texts of the browser and the edit window (sections "dBrWaluty" and
// "dEditWaluty" of the texts file), Polish by default.
struct TWalutyTeksty
{
    QString Caption = QStringLiteral("Waluty");
    QString Pokaz = QStringLiteral("&Pokaż");
    QString Aktywne = QStringLiteral("Aktywne");
    QString Usuniete = QStringLiteral("Usunięte");
    QString PorzadekSort = QStringLiteral("Porządek sor&towania");
    QString Szukaj = QStringLiteral("&Szukaj");
    QString Lista = QStringLiteral("Waluty");
    QString ListaPusta = QStringLiteral("Lista walut jest pusta !");
    QString ChceszUsunac = QStringLiteral("Czy chcesz usunąć wybraną walutę ?");
    QString ChceszPrzywrocic = QStringLiteral("Czy chcesz przywrócić wybraną walutę ?");
    QString ChceszZmienicKurs = QStringLiteral("Czy zmienić kurs waluty ?");
    QString NieMoznaUsunac = QStringLiteral("Nie można usunąć waluty. Wystąpił błąd: ");
    QString NieMoznaPrzywrocic = QStringLiteral("Nie można przywrócić waluty. Wystąpił błąd: ");
    QString NieMoznaDodac = QStringLiteral("Nie można dodać waluty. Wystąpił błąd: ");
    QString NazwaIstnieje = QStringLiteral("Nazwa waluty już istnieje !");
    QString NieMoznaModyf = QStringLiteral("Nie można zmodyfikować waluty. Wystąpił błąd: ");
    QString KolNazwa = QStringLiteral("Nazwa");
    QString KolKod = QStringLiteral("Kod");
    QString KolKursSprzedazy = QStringLiteral("Kurs sprzedaży");
    QString KolKursZakupu = QStringLiteral("Kurs zakupu");
    QString KolIloscWaluty = QStringLiteral("Ilość waluty");
    QString KolWartSprzedaz = QStringLiteral("Wart. sprzedaż");
    QString KolWartZakup = QStringLiteral("Wart. zakup");
    QString KolDoZmiany = QStringLiteral("Cena do zmiany");
    QString SortNazwa = QStringLiteral("Nazwa");
    QString SortKod = QStringLiteral("Kod");
    QString SortIloscWaluty = QStringLiteral("Ilość waluty");

    QString EdCaption = QStringLiteral("Waluta obca");
    QString EdAktywny = QStringLiteral("Aktywny");
    QString EdNazwa = QStringLiteral("Nazwa");
    QString EdSkrot = QStringLiteral("Skrót");
    QString EdKursSprzed = QStringLiteral("Kurs sprzedaży");
    QString EdKursZak = QStringLiteral("Kurs zakupu");
    QString EdPolaMuszaBycWypelnione = QStringLiteral("Pola nazwy skrótu i kursów muszą być wypełnione !");
};

// The defaults with whatever the program's texts file holds for them.
TWalutyTeksty WalutyTeksty();

enum class TSortWalut { Nazwa, Kod, IloscWaluty };

// The list's columns, by the names of the query.
namespace kolumna {
inline const QString WalutaID = QStringLiteral("walutaid");
inline const QString Nazwa = QStringLiteral("nazwa");
inline const QString Skrot = QStringLiteral("skrot");
inline const QString KursRozch = QStringLiteral("kursrozch");
inline const QString KursPrzych = QStringLiteral("kursprzych");
inline const QString DoZmiany = QStringLiteral("walutadozmiany");
inline const QString IloscWaluty = QStringLiteral("iloscwaluty");
inline const QString WartSprz = QStringLiteral("wartsprz");
inline const QString WartZak = QStringLiteral("wartzak");
} // namespace kolumna

// The answer of a change: done, or refused with the message to show
// (caption "Błąd").
struct TWynikZmiany
{
    bool ok = true;
    QString komunikat;
};

class TdmWaluty
{
public:
    // 'log' is the operations log (the program's when null).
    explicit TdmWaluty(const QSqlDatabase &session, TdmOperLog *log = nullptr);
    ~TdmWaluty();

    // The head-office link is configured: the waiting rate shows and can be applied.
    void SetDoCentrali(bool value) { m_doCentrali = value; }
    bool DoCentrali() const { return m_doCentrali; }

    TVxlQuery *qWaluty() const { return m_lista.get(); }
    // The visible columns of a sort, in order, then the hidden walutaid and
    // walutadozmiany.
    static QStringList Kolumny(TSortWalut sort, bool doCentrali);
    // The statement of the list: fixed fragments only.
    static QString SqlListy(bool aktywne, TSortWalut sort, bool doCentrali);

    bool Aktywne() const { return m_aktywne; }
    TSortWalut Sort() const { return m_sort; }
    // Opens the list anew with these choices; false when the query fails.
    bool OtworzListe(bool aktywne, TSortWalut sort);
    // Reopens the list on the row of 'walutaID' (the first row when gone).
    bool Odswiez(qint32 walutaID);

    // The currency under the current row; nullopt on an empty list.
    std::optional<TWaluta> Biezaca() const;

    // The first column of the sort starting with 'tekst', without regard to case.
    bool Szukaj(const QString &tekst);

    // The changes. A name that exists answers NazwaIstnieje; other errors
    // the texts' messages with the server's words.
    TWynikZmiany Dodaj(TWaluta &waluta);
    TWynikZmiany Zmien(const TWaluta &stara, const TWaluta &nowa);
    TWynikZmiany UstawAktywny(qint32 walutaID, bool aktywny);
    // Applies WALUTADOZMIANY to both rates; false when none is waiting.
    TWynikZmiany ZastosujKursCentrali(qint32 walutaID);

    TWalutyTeksty Teksty;

private:
    TdmOperLog &log() const;
    void zapiszLog(const QString &opis, Currency stara, Currency nowa) const;

    QSqlDatabase m_db;
    TdmOperLog *m_log;
    std::unique_ptr<TVxlQuery> m_lista;
    bool m_doCentrali = false;
    bool m_aktywne = true;
    TSortWalut m_sort = TSortWalut::Nazwa;
};

// The rate files of the fuel-price displays: the price-change module writes
// them (kurs_<code>.txt in its files' folder). Empty until that module sets it.
using TEksportKursuWalut = std::function<bool(const QSqlDatabase &session)>;
TEksportKursuWalut &EksportKursuWalut();

} // namespace vask::cash
