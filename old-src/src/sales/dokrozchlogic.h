#pragma once

// What the sales-document dialog does without its window: the document's
// header shown in two customer panels, the cells of the positions grid, the
// registration filter and the confirmation that writes the header back and
// stores the customer and the vehicle.

#include "core/util/clock.h"
#include "sales/efakturasprzedazy.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>


namespace vask::sales {

enum TDokRozchMode { dmPodglad = 0, dmEdycja = 1, dmNowy = 2 };

struct TDaneKontrahDok
{
    QString Nazwa;
    QString KodPoczt;
    QString Miejscowosc;
    QString UlicaNumer;
    QString NIP;
    QString Regon;
    QString Poczta;
};

struct TPojazdKontrah
{
    qint32 ID = 0;
    QString NrRej;
};

class TDokRozchLogic
{
public:
    explicit TDokRozchLogic(QSqlDatabase session);

    // Takes the document (kept by the caller) and fills the fields from it.
    void SetDok(sales::TeFakturaSprzedazy *dok);
    sales::TeFakturaSprzedazy *Dok() const { return m_dok; }
    // Mode 2 clears the fields.
    void SetMode(int mode);
    int Mode() const { return m_mode; }

    // The grid's cell text with its alignment marker.
    QString TekstKomorki(const sales::TePozFakturySprzedazy &poz, int column) const;
    // The registration as typed: upper-cased, anything but digits, A-Z and
    // the Polish letters dropped.
    static QString FiltrujNrRej(const QString &typed);

    // The customer picked from the database into panel 0; false when the
    // contractor cannot be read.
    bool WybranoKontrah(qint32 id);
    // The customer's active vehicles.
    bool OtworzPojazdy(qint32 kontrahId);

    // Writes the fields into the header and stores the customer and the
    // vehicle; false with the reason in Blad() (the header's customer fields
    // may then be set, the contractor is unchanged).
    bool Zatwierdz();
    bool ZapiszKontrahenta();
    // The vehicle of that registration, given to the customer, or a new one;
    // 0 when it cannot be found or written.
    qint32 PojazdDlaNrRej(const QString &nrRej, qint32 kontrahId, const QString &odbiorca);

    const QString &Blad() const { return m_blad; }
    // Set when the failure came from saving the contractor.
    bool BladKontrahenta() const { return m_bladKontrah; }

    // The fields; the view shows and edits them.
    int InputKontrah = 0; // 0 from the database, 1 typed in
    TDaneKontrahDok Panel[2];
    qint32 aKontrahID = 0;
    QString NrDok;
    QDateTime DataWyst;
    QDateTime DataSprz;
    QString RazemRabat;
    QString RazemVAT;
    QString RazemWartosc;
    int TerminPl = 0;
    QString OdbiorcaDok;
    QString NrRej;
    qint32 FormaPl = 0;
    qint32 PlatnikID = 0;
    QString Info1;
    QString Info2;
    QString Caption;
    QList<TPojazdKontrah> Pojazdy;

    // The dates of a new document and a new vehicle; the system clock when null.
    const Clock *Zegar = nullptr;

private:
    QDateTime teraz() const { return (Zegar ? *Zegar : systemClock()).now(); }
    bool fail(const QString &message);
    void wyczysc();

    QSqlDatabase m_db;
    sales::TeFakturaSprzedazy *m_dok = nullptr;
    int m_mode = dmPodglad;
    QHash<qint32, QString> m_miary;
    QHash<qint32, int> m_typPozTow;
    QString m_blad;
    bool m_bladKontrah = false;
};

} // namespace vask::sales
