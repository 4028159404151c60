#pragma once

// The register of the cost documents without widgets: its list with what
// is left to pay, the five state filters and the supplier filter, the
// colours of its cells, delete and restore, and the quick payment.

#include "warehouse/costs/dmdokkoszt.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask::warehouse {

enum class TFiltrDokKoszt { Wszystkie, DoZaplaty, Zaplacone, PoTerminie, Usuniete };
QString NazwaFiltruDokKoszt(TFiltrDokKoszt f);

// The nine objects the register needs.
const QStringList &SkladnikiDokKoszt();
// The missing ones, in the order above; empty when all nine are there.
QStringList BrakujaceSkladnikiDokKoszt(const QSqlDatabase &db);
// Raises "Brak wymaganych składników do uruchomienia modułu." when one is
// missing, after the names are logged to DokKosztow.log. Creates nothing:
// the objects come with the station schema.
void WymagajSkladnikowDokKoszt(const QSqlDatabase &db);

struct TWierszDokKoszt
{
    qint32 NaglDokKosztID = 0;
    QString NRDOK, NRDOKKOSZT;
    qint32 TYPDOK = 0;
    QString FPNAZWA;
    QDate DATAWYSTDOKKOSZT, DATATERMINZAPLATY;
    Currency WARTNETTO{}, WARTVAT{}, WARTBRUTTO{}, KWOTADOZAPLATY{};
    QString NAZWA, NIP, IMIENAZWISKO;
    QDateTime DATAWYST;
    qint32 KONTRAHENTID = 0;
    qint32 STAN = 0;
};

// The cell colours: none (invalid) where the cell keeps the grid's own.
QColor KolorDoZaplaty(const TWierszDokKoszt &w);
QColor KolorTerminuZaplaty(const TWierszDokKoszt &w, const QDate &dzis);

class TRejestrDokKoszt
{
public:
    // 'params' for the documents' own sessions (the main one's when empty).
    TRejestrDokKoszt(QSqlDatabase db, std::optional<db::ConnectionParams> params = std::nullopt,
                     const Clock *zegar = nullptr);

    TFiltrDokKoszt Filtr = TFiltrDokKoszt::Wszystkie;
    bool DlaKontrahenta = false;
    qint32 FiltrKontrahentID = 0;

    // Newest first.
    QList<TWierszDokKoszt> Lista() const;
    QList<TPozDokKoszt> Pozycje(qint32 naglDokKosztID) const;
    QList<TDokKosztZaplata> Zaplaty(qint32 naglDokKosztID) const;

    // Delete, or restore under "Usunięte", in a module of its own.
    void UsunLubPrzywroc(qint32 naglDokKosztID);
    bool PrzyciskPrzywraca() const { return Filtr == TFiltrDokKoszt::Usuniete; }
    // The payment of the quick payment, on the main session, committed.
    void SzybkaZaplata(qint32 naglDokKosztID, const TDokKosztZaplata &z);

    std::unique_ptr<TdmDokKoszt> NowyModul() const;

private:
    QSqlDatabase m_db;
    std::optional<db::ConnectionParams> m_params;
    const Clock *m_zegar;
};

} // namespace vask::warehouse
