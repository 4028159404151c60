#pragma once

// The stock analysis of the intelligent deliveries: for every article of
// kinds 2 and 4 the minimum and expected stock from the sales of a short and
// a long window, the quantity to order and the markup, kept in
// ANALITYKAPOZTOW (kind 1), and the articles sorted into four groups: to
// order, not needing a refill, slow-moving and not needed. The groups come
// as HTML tables (names escaped), the articles to order also as the lines
// of an order export file.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::db {
class SqlQuery;
}

namespace vask::purchases {

// The figures of one article.
struct TFiguryArtykulu
{
    qint32 PozTowID = 0;
    qint32 GrupaID = 0;
    QString Nazwa;
    QString Grupa;
    QString Jednostka;
    QString IndTowaru;
    QString Kod;
    QString SWW;
    qint32 CentralaID = 0;
    bool Aktywny = false;
    Currency IloscSprzMin;
    Currency IloscSprzMax;
    Currency IloscMin;
    Currency IloscMax;
    Currency StanMag;
    Currency IloscBrakujaca;
    Currency CenaZakupuNetto;
    Currency CenaSprzedazyBrutto;
    qint32 Vat = 0;
    Currency Marza;
    QString Dostawca;
};

enum class GrupaAnalizy { Zamawiane, BrakKoniecznosci, Zalegajace, Niepotrzebne, Zadna };

// Which group the figures put an article in.
GrupaAnalizy GrupaArtykulu(const TFiguryArtykulu &f);
// round2((net sale − purchase) / purchase × 100), the net sale price being
// the gross over round2(1 + VAT / 100); 0 without a purchase price.
Currency MarzaArtykulu(Currency cenaZakupuNetto, Currency cenaSprzedazyBrutto, qint32 vat);

struct TUstawieniaAnalizy
{
    bool UzyjWymuszoneStanyMinMax = false;
    int DzienMin = 21;
    int DzienMax = 28;
    bool GrupowaniePoGrupach = true;
    qint32 StacjaID = 0;
    QString Separator = QStringLiteral(";");
};

// Komunikaty\InteligentneDostawy of the global scope, each value written
// with its default when missing (the key made when missing); the station
// ID and the export separator read alongside.
TUstawieniaAnalizy CzytajUstawieniaAnalizy(TRegAccess &global);

struct TWynikAnalizy
{
    // The HTML of each group (in the enum's order, without the group none).
    QString Html[4];
    int Liczba[4] = {0, 0, 0, 0};
    // Prepared export lines of the articles to order.
    QStringList LinieEksportu;
    int Zapisane = 0; // analysis rows written
};

class TAnalizaStanow
{
public:
    TAnalizaStanow(const QSqlDatabase &db, TUstawieniaAnalizy ustawienia, const Clock *zegar = nullptr);
    ~TAnalizaStanow();

    // The figures of one article at the run's time.
    TFiguryArtykulu Figury(qint32 pozTowId) const;
    // Every article (only those with stock when asked), in group-name and
    // name order; a row that cannot be written goes to mailZamowienia.log
    // and the run goes on.
    TWynikAnalizy Analizuj(bool tylkoZeStanem);

private:
    TFiguryArtykulu figuryWiersza(const db::SqlQuery &q) const;
    // All rows in one statement; row by row when that fails.
    void zapiszWiersze(const std::vector<TFiguryArtykulu> &wiersze, TWynikAnalizy &w);
    void zapiszWiersz(const TFiguryArtykulu &f, TWynikAnalizy &w);
    QSqlDatabase m_db;
    TUstawieniaAnalizy m_ust;
    QDateTime m_start;
    // The row-by-row writer, prepared once for the rows of a failed set.
    std::unique_ptr<db::SqlQuery> m_zmien;
};

} // namespace vask::purchases
