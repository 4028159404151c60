#pragma once

// The second generation's cards as the office handles them: a card read for
// a top-up, a transfer or a reduction of its points, those three operations,
// blocking a card and saving it from the card editor.

#include "loyalty/vxlpkt2.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::loyalty {

enum class TOperacjaPunktow { Doladowanie, Przeniesienie, Zmniejszenie };

// A card as the top-up window shows it.
struct TKartaPunktow
{
    QString Numer;  // the chosen card's main number; empty: no card chosen
    QString Pole;   // the number field's text
    QString Klient; // the customer box
    qint32 Punkty = 0;
    bool Aktywna = false;
};

// Reads the card by main, second or embossed number. 'nowe': a card the
// system lacks may be chosen when its prefix passes (the card of a top-up,
// the target of a transfer).
TKartaPunktow OdczytajKartePunktow(TVxlPkt2dm &dm, const QString &numer, bool nowe);

enum class TWynikPunktow { Nic, Wykonana, Nieprzeniesione };

// Runs the operation after 'pytanie' says yes. A condition not met gives Nic
// and asks nothing: no card, an amount of 0, a reduction above the points, a
// transfer of an empty card or to the same card. A transfer moves the whole
// balance of 'karta' to 'cel' as one unit. 'stanPo' the new balance of the
// card (of the target for a transfer).
TWynikPunktow WykonajOperacjePunktow(TVxlPkt2dm &dm, TOperacjaPunktow op, const TKartaPunktow &karta,
                                     const TKartaPunktow &cel, qint32 ilosc,
                                     const std::function<bool(const QString &)> &pytanie, qint32 &stanPo);

// Sets or clears bit 8 of the card's account state, committed at once.
void ZmienBlokadeKarty(const QSqlDatabase &db, const QString &kodKresk, bool zablokuj);

// The card editor's row: the id 0 for a new card.
struct TKartaEdycja
{
    qint32 ID = 0;
    QString KodKresk;
    QString KodEmb;
    bool Blokada = false;
    bool RabatTT = false;
};
// The account-state row of 'id'; raises "Edytowany rekord nie jest stanem
// konta." for an id with none.
TKartaEdycja WczytajKarte(const QSqlDatabase &db, qint32 id, qint32 *punkty = nullptr);
// Whether a new card's number is taken already, however it was entered.
bool KartaJestWBazie(TVxlPkt2dm &dm, const QString &kodKresk);
// Saves the card (the other flag bits as stored) and answers its id.
// A new card is dated 'teraz'.
qint32 ZapiszKarte(const QSqlDatabase &db, const TKartaEdycja &k, const QDateTime &teraz);

} // namespace vask::loyalty

namespace vask::loyalty {

// "Blok" for bit 8, "RabatTT" for bit 32.
QString StatusKarty(qint32 flagi);

enum class TListaKart { PunktyRosnaco, PunktyMalejaco, Nagrody, KorektyMinus, Naliczenia };
enum class TFiltrKart { Wszystkie, Aktywne, Zablokowane };
enum class TFiltrRabatu { Wszystkie, Tak, Nie };
QStringList NazwyListKart();

struct TFiltrPrzegladu
{
    TListaKart Lista = TListaKart::PunktyMalejaco;
    TFiltrKart Karty = TFiltrKart::Aktywne;
    TFiltrRabatu Rabaty = TFiltrRabatu::Wszystkie;
    QDateTime Od{};
    QDateTime Do{};
};

// A row of the card review: the account state, or the counts of the
// operation of the chosen list.
struct TKartaPrzegladu
{
    qint32 ID = 0;
    QString NrKarty;
    qint32 Punkty = 0;
    QDateTime Pierwsza;
    QString KodEmb;
    qint32 Flagi = 0;
    qint32 SumaPkt = 0;
    qint32 IloscOperacji = 0;
};
QList<TKartaPrzegladu> CzytajPrzegladKart(const QSqlDatabase &db, const TFiltrPrzegladu &f);

struct THistoriaKarty
{
    QDateTime DataOp;
    qint32 NadanePunkty = 0;
    QString Operacja;
    QString Dok;
    QString NrDok;
};
// The operation's text by its low seven bits.
QString NazwaOperacjiPunktow(qint32 operacja);
// The card numbers that have any row but the account state.
QStringList KartyZOperacjami(const QSqlDatabase &db);
QList<THistoriaKarty> HistoriaKarty(const QSqlDatabase &db, const QString &kodKresk, const QDateTime &od,
                                    const QDateTime &do_);

// An active customer with a card that has an account state; a customer
// with several cards comes once per card.
struct TKlientKarty
{
    qint32 KontrahID = 0;
    QString Nazwa;
    QString NazwaSkr;
    QString Logo;
    QString NIP;
    QString NrKarty;
    qint32 Punkty = 0;
};
QList<TKlientKarty> KlienciZKartami(const QSqlDatabase &db);
// The tax id as searched: without blanks, hyphens, commas, semicolons, full
// stops and the letters P and L.
QString NipDoSzukania(const QString &nip);

} // namespace vask::loyalty
