#pragma once

// Checking a contractor's tax identifier against the register of VAT payers
// (Polish NIPs, on a worker thread) and VIES (other EU numbers), with the
// main thread serving its events while it waits, never longer than the
// setting CzasOczekiwania.

#include "contractors/gusklient.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace vask::contractors {

// The background query of one Polish NIP. The worker stores the VAT status,
// the firm's fields and the list before the final result, so the main
// thread, which reads them once Wynik has left gwWAIT, sees them complete.
class TGUSThread : public QThread
{
public:
    // Reads the settings now (on the caller's thread) and stays idle with gwOFF.
    explicit TGUSThread(const TGusSrodowisko &srodowisko = GusSrodowisko());
    ~TGUSThread() override;

    // Clears the result and starts the query when the service is on, a login
    // and an address are set and the trimmed NIP is not empty; returns Wynik.
    TGusWynik SzukajNIP(const QString &anip);
    // Stops a running transfer; the query then ends with gwERROR.
    void Przerwij() { m_przerwij = true; }

    TGusWynik Wynik() const { return TGusWynik(FWynik.load(std::memory_order_acquire)); }
    TGusStatusVAT VatStatus() const { return TGusStatusVAT(FVatStatus.load(std::memory_order_acquire)); }
    bool GUSIsON() const { return isOn; }
    // Read only after Wynik has left gwWAIT.
    const ArrayGusClientData &ListaGus() const { return FListaGus; }
    qint64 LimitMs() const { return m_ustawienia.limitMs(); }

    QString Nazwa;
    QString KodPoczt;
    QString Miejscowosc;
    QString UlicaNumer;
    QString NIP;
    QString Regon;

protected:
    void run() override;

private:
    void Wykonaj();

    TGusSrodowisko m_srodowisko;
    TGusUstawienia m_ustawienia;
    bool isOn = false;
    QString login;
    QString ip;
    QString szukajNipu;
    QDate m_dzien;
    std::atomic<quint8> FWynik{gwOFF};
    std::atomic<quint8> FVatStatus{wvNone};
    std::atomic<bool> m_przerwij{false};
    ArrayGusClientData FListaGus;
};

// True when the value Aktywny exists in VeloxWebService\GusKonfig and
// VeloxWebService\Login is not empty.
bool CzyGusSkonfigurowany(TRegAccess &global);
bool CzyGusSkonfigurowany();

class TNipWeryfikacja
{
public:
    // Writes the service's default settings once per process.
    explicit TNipWeryfikacja(const TGusSrodowisko &srodowisko = GusSrodowisko());
    ~TNipWeryfikacja();
    TNipWeryfikacja(const TNipWeryfikacja &) = delete;
    TNipWeryfikacja &operator=(const TNipWeryfikacja &) = delete;

    // The setting Aktywny, read on each use.
    bool WeryfikacjaON();
    // "PL" or a code of the EU list.
    static bool KrajPLlubUE(const QString &KodKraju);
    // The check; afterwards Wynik and SprW tell what happened. True for a
    // number the register confirms, for an empty NIP and country, and for a
    // country outside Poland and the EU (not asked).
    bool SprawdzNIP(const QString &NIP, const QString &KodKraju, TGusStatusVAT &VatStatus);
    bool WeryfikacjaGUS(const QString &NIP, TGusStatusVAT &VatStstus);
    bool WeryfikacjaVIES(const QString &NIP, const QString &KodKraju);

    TGusWynik Wynik() const { return FWynik; }
    TWynikSprawdzania SprW() const { return FSprW; }
    bool WyswietlOknoProszeCzekac() const { return FWyswietlOknoProszeCzekac; }
    void SetWyswietlOknoProszeCzekac(bool on) { FWyswietlOknoProszeCzekac = on; }
    // The last query object (null before the first Polish check).
    const TGUSThread *gus() const { return m_gus.get(); }

    static QString TekstCzekania() { return QStringLiteral("Sprawdzanie NIP'u..."); }

private:
    TGusSrodowisko m_srodowisko;
    std::unique_ptr<TGUSThread> m_gus;
    TGusWynik FWynik = gwOFF;
    TWynikSprawdzania FSprW = wswNone;
    bool FWyswietlOknoProszeCzekac = true;
};

// Keeps only A-Z, a-z and 0-9.
QString TylkoLiteryICyfry(const QString &text);

} // namespace vask::contractors
