#pragma once

// The current and archival stock listing: the options the window hands to
// the template engine, the template each choice prints with, the options as
// the 88 hex digits they are stored in, and the listing's data source.
// Templates 1, 2, 3, 80-82, 100-103 and 113-120 are built in; a station's
// files of the same names replace them.

#include "core/util/currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace vask::warehouse {

// Zakres: 0 all by name, 1 all by agent groups, 3 one department, 4 one
// agent group, 5 chosen types (ZakresID their bits: 1 fuel, 2 article, 4 PPN,
// 8 service).
struct TRemanentOpcje
{
    bool Aktualny = true;
    qint32 NagStanMagID = 0; // the archive (NAGSTANMAG); 0 for the current stock
    qint32 RapID = 0;
    qint32 Zakres = 0;
    qint32 ZakresID = 0;
    qint32 MagazynID = 0; // 0: every store
    bool Szczegolowe = true;
    quint8 Jeden = 1;
    bool StanyZerowe = false;
    bool CenaZakupu = false;
    bool CenaSprzedazy = false;
    qint32 IloscMniejszaNiz = 0; // 0: no limit
    bool StanyObce = false;
    // Where the source reads; the operator's block of the head (the agent's
    // when not given) and the print date (today).
    QSqlDatabase Sesja{};
    std::function<QString()> DaneAjenta{};
    std::function<QDate()> Dzisiaj{};
};

// The template of the choice; the same for the printer, the screen and the
// spreadsheet.
quint16 SzablonRemanentu(const TRemanentOpcje &o);

// The window's choices as stored in Ustawienia\Remanent: radio items (-1 for a
// group left without one) and boxes.
struct TUstawieniaRemanentu
{
    qint32 ArchiwumID = 0, DzialID = 0, GrupaID = 0, MagazynID = 0;
    int StanMagazynowy = 0, DzialyGrupy = 0, DaneZestawienia = 0, Magazyny = 0;
    bool Paliwo = true, PPN = true, Artykuly = true, Uslugi = true;
    bool CenaZakupu = false, CenaSprzedazy = false, StanyZerowe = false, IloscMniejsza = false;
    qint32 Limit = 0;

    bool operator==(const TUstawieniaRemanentu &) const = default;
};
// 88 upper-case hex digits: each number in 4-digit words, a 32-bit one as
// its high word and then its low word.
QString ZakodujUstawienia(const TUstawieniaRemanentu &u);
// None unless the text is 88 hex digits. An item stored as FFFF reads back
// as 65535, an item no group has.
std::optional<TUstawieniaRemanentu> OdkodujUstawienia(const QString &tekst);

// One row of the listing: quantities in the article's sale units (fuel in
// litres), values in złoty.
struct TWierszStanu
{
    qint32 PozTowID = 0;
    QString Indeks{}, Nazwa{}, Grupa{}, JM{};
    Currency Ilosc{}, WartZak{}, WartSprz{};
};
// The statement the options ask for and its bound values.
struct TZapytanieStanu
{
    QString Sql;
    QVariantMap Wartosci;
};
TZapytanieStanu ZapytanieStanu(const TRemanentOpcje &o);
QList<TWierszStanu> CzytajStan(const TRemanentOpcje &o);

// The window's look-ups: an ID and its text.
struct TPozycjaRemanentu
{
    qint32 ID = 0;
    QString Tekst{};
    qint32 RapID = 0; // an archive's report
};
// The archives (NAGSTANMAG), newest first, shown by their date.
QList<TPozycjaRemanentu> ArchiwaStanow(const QSqlDatabase &db);
// The active agent groups and departments, by name.
QList<TPozycjaRemanentu> GrupyAjenta(const QSqlDatabase &db);
QList<TPozycjaRemanentu> DzialyAjenta(const QSqlDatabase &db);
// The stores other than the cash-desk kind (Typ 1), by name: "NAZWA NR SYMBOL".
QList<TPozycjaRemanentu> MagazynyRemanentu(const QSqlDatabase &db);

// Registers the listing's templates with the template engine (once).
void RegisterStanyMagazynowePrint();

} // namespace vask::warehouse
