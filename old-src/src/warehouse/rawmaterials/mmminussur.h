#pragma once

// Raw materials sent to another warehouse (MM-): the lines valued at the
// purchase prices of the newest batches, saved as a bar sales document of
// kind 64 taken off the raw-material batches in one transaction.

#include "warehouse/rawmaterials/korstansur.h"

namespace vask::warehouse {

inline constexpr qint32 kTypDokMMMinusSurowcow = 64;

struct TPozMMMinusSur
{
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    // In the sale unit JMID.
    Currency Ilosc{};
    Currency VATProcent{};
    qint32 JMID = 0;
    QString JMNazwa{};
    Currency Netto{};
    Currency VAT{};
    Currency Brutto{};
};

struct TWycenaSur
{
    Currency Netto{}, VAT{}, Brutto{};
};
// 'ilosc' taken from the newest batches first, each at its receipt line's
// value per sale unit; beyond the batches nothing more is valued.
TWycenaSur WycenaSurowca(const QSqlDatabase &db, qint32 pozTowID, Currency ilosc, Currency vatProcent);

class TMMMinusSur
{
public:
    explicit TMMMinusSur(TZapisRozchoduSur zapis);

    // The receiver.
    qint32 KontrahentID = 0;
    QString Info() const { return m_info; }
    void SetInfo(const QString &info) { m_info = info.trimmed(); }

    const QList<TPozMMMinusSur> &vtRozch() const { return m_poz; }
    Currency Netto() const { return m_suma.Netto; }
    Currency VAT() const { return m_suma.VAT; }
    Currency Brutto() const { return m_suma.Brutto; }

    // Sets the raw material's line (appended when it has none) to 'aIlosc',
    // valued again; an unknown raw material changes nothing.
    void SaveToPoz(qint32 aPozTowID, Currency aIlosc);
    void UsunPoz(int indeks);

    // Why the document cannot be confirmed, empty when it can.
    QString BladZatwierdzenia() const;
    // As ZapiszRozchodSurowcow; nothing to do without lines.
    bool ZapiszRozch();
    QString Blad() const { return m_blad; }
    bool BrakSurowcow() const { return m_brak; }

private:
    void podsumuj();

    TZapisRozchoduSur m_zapis;
    QString m_info;
    QList<TPozMMMinusSur> m_poz;
    TWycenaSur m_suma;
    QString m_blad;
    bool m_brak = false;
};

} // namespace vask::warehouse
