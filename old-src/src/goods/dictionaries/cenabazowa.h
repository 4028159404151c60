#pragma once

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::goods {

// The kinds the new-item kind dialog offers, in its order: fuel, article,
// PPN, service, set; then returnable packaging when 'opakowania'; then raw
// material and composite item when 'surowce'.
QList<int> TypyDoWyboru(bool opakowania, bool surowce);
// The same by the settings Opakowania and Surowce of Siec\StacjaKonf (both
// off by default).
QList<int> TypyDoWyboru(TRegAccess &global);

// A barcode's quantity as the barcode dialog hands it back: at least 1.
inline qint32 IloscKoduKreskowego(qint32 ilosc)
{
    return ilosc < 1 ? 1 : ilosc;
}

// The fixed base net price of an item, POZTOW.OBROT, kept in thousandths of
// a zloty. Failures answer false with the database's message in Blad().
class TCenaBazowaPozTow
{
public:
    explicit TCenaBazowaPozTow(QSqlDatabase session) : m_db(std::move(session)) {}

    // The price and the item's name (a missing item reads as 0 and empty).
    bool Czytaj(qint32 pozTowId, Currency *cena, QString *nazwa = nullptr);
    // Writes the price, rounded to thousandths, at once (no transaction of
    // the caller's is joined).
    bool Zapisz(qint32 pozTowId, Currency cena);

    const QString &Blad() const { return m_blad; }

private:
    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::goods
