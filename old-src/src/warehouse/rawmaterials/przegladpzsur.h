#pragma once

// The list of the raw-material receipt browser: the documents of every kind
// under its filters with their lines, and the two header edits.

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TdmOperLog;
struct TStationVars;
}

namespace vask::warehouse {

// The kind filter's items: "wszystkie", then PZ, KS+, KRS, MMS+.
enum class TRodzajPZSur { Wszystkie = 0, PZ, KSPlus, KRS, MMSPlus };

struct TFiltrPZSur
{
    bool TylkoZaOkres = true;
    QDate Od{}, Do{};
    qint32 KontrahentID = 0;   // 0: every supplier
    TRodzajPZSur Rodzaj = TRodzajPZSur::Wszystkie;
    qint32 KorektaID = 0;      // a correction reason of corr_dict, 0: any
    QDate DostepOd{};          // the user's access limit, none when null
};

// The browser's access limit: the station's document-access restriction's
// date while the restriction is in force, none otherwise.
QDate DostepDoPZSurOd(const TStationVars &sv);

struct TNaglPZSurWiersz
{
    qint32 ID = 0;
    QString NrDokumentu{};     // the kind's prefix and the number
    QDateTime DataWyst{};
    QString NrFV{};
    QDate DataFV{};
    QString Platnosc{};
    QDate TerminPl{};
    QString Kontrahent{};
    QString KategoriaKorekty{};
    QString Opis{};
    qint32 Stan = 0;
    qint32 TypDok = 0;
    qint32 KontrahentID = 0;
};
// Newest first.
QList<TNaglPZSurWiersz> ListaPZSur(const QSqlDatabase &db, const TFiltrPZSur &f);

struct TPozPZSurWiersz
{
    qint32 ID = 0;
    QString Nazwa{}, JmZakupu{}, JmRozch{};
    Currency Ilosc{}, IloscSprz{}, CenaZak{}, WartZak{}, VATProcent{}, VATZak{};
};
QList<TPozPZSurWiersz> PozycjePZSur(const QSqlDatabase &db, qint32 naglDokPrzychSID);

// The supplier's document number and the supplier of a header, each
// committed and logged ("MODYFIKACJA DANYCH") with the old and new value.
void ZmienNrFVPZSur(const QSqlDatabase &db, qint32 id, const QString &nowy, TdmOperLog *log);
void ZmienDostawcePZSur(const QSqlDatabase &db, qint32 id, qint32 kontrahentID, TdmOperLog *log);

} // namespace vask::warehouse
