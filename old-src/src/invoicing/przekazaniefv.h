#pragma once

// The hand-over of prepared collective invoices: the list of invoices
// waiting with state 256 and "&Przekaż", which numbers the invoice, records
// who took it, fiscalises it when its payment form asks for that, writes its
// sale-transaction header and links, prints it and warns about the
// customer's other invoices. 'wystawca' 0 the station's tables, 1 the fuel
// company's.

#include "core/util/clock.h"
#include "invoicing/fakturyzdef.h"
#include "print/fiskserver.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask::invoicing {

// The dialogs of the hand-over; tests script them.
class IPrzekazanieUI
{
public:
    virtual ~IPrzekazanieUI() = default;
    // "Wystawienie dokumentu": false on "Anuluj operację"; the recipient
    // comes back trimmed.
    virtual bool WystawienieDokumentu(QString &odbiorca, bool &drukujWZ, const QDate &data) = 0;
    virtual bool Pytanie(const QString &text) = 0;
    virtual void Informacja(const QString &text) = 0;
    virtual void Ostrzezenie(const QString &text) = 0;
};

class TModulPrzekazaniaFV
{
public:
    TModulPrzekazaniaFV(const QSqlDatabase &session, IPrzekazanieUI &ui, const Clock &clock = systemClock());

    // Reads the printout switches and writes the numbering defaults when
    // they are missing.
    void Init();

    // Invoices (1, 2) of delivery notes with bit 256 set and none of 1, 16,
    // 128 and 512, by customer short name and date.
    QList<TFakturaZdefWiersz> Lista(int wystawca) const;

    // The whole hand-over; true once the invoice was handed over (printing
    // errors do not undo it).
    bool Przekaz(qint32 id, int wystawca);

    // The fiscal server for the owner flag; CreateFiskServer by default.
    std::function<std::unique_ptr<IFiskServer>(bool owner)> SerwerFiskalny;
    // The logged-in user and the current till.
    qint32 UzytkownikID = 0;
    qint32 KasaID = 0;

    int Wariant() const { return m_wariant; }
    int Kopie() const { return m_kopie; }
    QSqlDatabase Session() const { return m_db; }

private:
    bool fiskalizuj(qint32 id, int wystawca, qint32 typFormy);
    bool jedenWydrukFiskalny(IFiskServer &serwer, qint32 id, int wystawca);
    void sprawdzKontrahenta(qint32 kontrahID, qint32 id);
    void drukuj(quint16 wzorzec, qint32 id, int wystawca, bool raportowa, int kopie);

    QSqlDatabase m_db;
    IPrzekazanieUI &m_ui;
    const Clock &m_clock;
    int m_wariant = 0;
    int m_kopie = 0;
};

} // namespace vask::invoicing
