#pragma once

// The office's side of the fuel vouchers: their settings, the list with its
// filters and the terminal transactions behind each voucher, blocking and
// unblocking, and the issue of a new voucher with its text printout
// (template 132, "TankBon").

#include "core/util/currency.h"
#include "print/printsource.h"
#include "seams/loyalty/vxlbony.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class Clock;
class TRegAccess;
class TTextFileLines;
class TTemplateTokens;
struct TPrintTempContext;
} // namespace vask

namespace vask::loyalty {

inline constexpr quint16 kWydrukTankBon = 132;

// Section ROZORERARORU\Bony as the office reads it; the defaults are written
// when missing.
struct TUstawieniaBonow
{
    Currency MinimalnaKwota = Currency::fromInt(5);
    Currency MaksymalnaKwota = Currency::fromInt(200);
    bool DrukujKodKresk = true;
    bool GenerowanieBonow = false;
    QString NrWlasciciela;
    qint32 OkresWaznosciDni = 6;
    qint32 KontrahentKW = 0;
};
TUstawieniaBonow CzytajUstawieniaBonow(TRegAccess &reg);

// Above 0 and within the minimum and the maximum, both included.
bool KwotaBonuDozwolona(Currency kwota, const TUstawieniaBonow &u);

// "RozoReraroru", "Vask - biuro", else "App = " and the code.
QString NazwaMiejscaBonu(qint32 app);

enum class TDataBonow { Wydania, Uzycia };
enum class TRodzajBonow { Wszystkie, Aktywne, Uzyte, UzyteWCalosci, UzyteCzesciowo, UzyteZablokowane, Anulowane };
enum class TMiejsceBonow { Wszystkie, Terminal, Biuro };

// The texts of the window's choices, in the order of the enums above.
QStringList NazwyDatBonow();
QStringList NazwyRodzajowBonow();
QStringList NazwyMiejscBonow();

// A column of the list: its field and its heading.
struct TKolumnaBonow
{
    QString Pole;
    QString Naglowek;
};
const QList<TKolumnaBonow> &KolumnyListyBonow();

struct TFiltrBonow
{
    TDataBonow Data = TDataBonow::Wydania;
    TRodzajBonow Bony = TRodzajBonow::Wszystkie;
    TMiejsceBonow Miejsce = TMiejsceBonow::Wszystkie;
    QDate Od{};
    QDate Do{};
    // The sort column's field; one the list lacks sorts by the first.
    QString Sortuj{};
};
// " WHERE 1=1 ..." with :DATAOD and :DATADO, and " ORDER BY <field> DESC".
QString WarunekBonow(const TFiltrBonow &f);
QString PorzadekBonow(const TFiltrBonow &f);

struct TBonNaLiscie
{
    qint32 BonyID = 0;
    qint32 Numer = 0;
    qint32 Status = 0;
    QDateTime DataWydania;
    QDateTime DataWaznyDo;
    QDateTime DataUzycia;
    Currency Kwota;
    Currency KwotaUzyta;
    qint32 UzytyDlaNumerTrans = 0;
    qint32 WydanyPrzezTagID = 0;
    qint32 UzytyWTagID = 0;
    qint32 WydanyPrzezApp = 0;
};
QList<TBonNaLiscie> CzytajBony(const QSqlDatabase &db, const TFiltrBonow &f);

// A terminal transaction behind a voucher.
struct TTankTrBonu
{
    QDateTime DataStart;
    QString FormaPlat;
    qint32 NrDystr = 0;
    Currency Ilosc;
    Currency Cena;
    Currency Kwota;
    QString Paliwo;
    Currency Wplacona;
    qint32 TrID = 0;
};
QList<TTankTrBonu> TransakcjeBonu(const QSqlDatabase &db, qint32 trid);

// "Aktywuj / Zablokuj": the voucher's status read afresh; 'pytanie' asks
// the user. The change is committed, or rolled back and raised.
enum class TBlokadaBonu { Zablokowany, Aktywowany, UzytyLubAnulowany, Rezygnacja, Brak };
TBlokadaBonu ZmienBlokadeBonu(const QSqlDatabase &db, qint32 bonyID, const std::function<bool(const QString &)> &pytanie);

// The record of the text printout.
struct TRecTankBon
{
    QDateTime DataOD;
    QDateTime DataDO;
    QString Bon;
    QString BonStr;
    Currency WartoscBonu;
    QString Numer;
};
// A blank after every character but the last and a "W".
QString RozstrzelKod(const QString &kod);

class TPSTankBonSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    bool SetParams(void *record) override;
    void GetField(TFieldToken &token) override;

private:
    TRecTankBon m_bon;
};

quint16 UtworzWydrukTankBon(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                            TTextFileLines *&image, TTemplateTokens *&tokens);
void RejestrujWydrukTankBon();

// What issuing a voucher needs of the program.
struct TWystawianieBonu
{
    QSqlDatabase Sesja;
    TUstawieniaBonow Ustawienia;
    const Clock *Zegar = nullptr;
    qint32 UserID = 0;
    qint32 StanowiskoID = 0;
    QString NrKasjera;
    QString DrukarkaSprzedazy;
    // The amount dialog: true with the amount chosen. 'kwota' comes in as
    // the set amount (0 or less: the user types it).
    std::function<bool(Currency &kwota)> PodajKwote;
    std::function<bool(const QString &tekst)> Pytanie;
    std::function<void(const QString &caption, const QString &tekst)> Komunikat;
    // The barcode printout and the text template on the sale printer.
    std::function<bool(const QString &drukarka, const TGenerujBonResult &bon)> DrukujKodKreskowy;
    std::function<int(quint16 id, TRecTankBon &rec)> DrukujSzablon;
};

// Issues one voucher: checked, asked, generated in a transaction of the
// session and printed. An empty result when nothing was made; a failed
// generation is rolled back and raised.
TGenerujBonResult WystawBonPaliwowy(const TWystawianieBonu &w, Currency ustawKwoteBonu, qint32 KP_ID);

} // namespace vask::loyalty
