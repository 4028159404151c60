#pragma once

// The fleet terminal's tables sent by the fleet operator as files: product
// groups ("*.pgs"), products ("prod*.pds"), fleet groups ("fltconf?.zrt")
// and bank card ranges ("bank*.zrt"), looked for in SAP\SAPDirImport after
// every login, each loaded whole into its table in one transaction when it
// is newer or due, then archived or deleted; a new product-group table is
// sent on to the terminal. Only file names found in the import folder are
// used, as base names inside their folders.
//
// The import runs only inside a context (session, settings, clock, the
// terminal's automation, the information window) that the program does not
// create yet: TImportOnUserLogin then does nothing.

#include "fleet/extservers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::fleet {

// A malformed field or line of a terminal file: its text names the file
// and the line.
class TBladPlikuPSK : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The readers of the four files, on their lines (without line ends). Each
// raises TBladPlikuPSK for a field it cannot take; 'nazwa' names the file in
// the message.
struct TGrupaProdKKI
{
    int NrGrupy = 0;
    QDate DataPocz, DataKoniec;
    QString Opis;
    int Punkty = 0;
};
// A 7-character header "PG..", then records of 48 characters; a shorter
// record ends the list; a short header or one without "PG" gives none.
QList<TGrupaProdKKI> ParsujGrProdKKI(const QStringList &linie, const QString &nazwa);

struct TProdKKI
{
    QString EAN;                  // up to 13 characters
    int NrGrupy = 0;              // 0 when not a number
};
QList<TProdKKI> ParsujProdKKI(const QStringList &linie, const QString &nazwa);

struct TGrupaFloty
{
    int KodGrupy = 0, WymaganyNrRej = 0;
    QString EAN;
    int Rabat = 0;                // hundredths
};
// The lines after the first (the date line).
QList<TGrupaFloty> ParsujGrupyFloty(const QStringList &linie, const QString &nazwa);

struct TZakresBankKKI
{
    QString PrefixOd, PrefixDo;   // digits, up to 20
    QString EAN;
    int GrupaProd = 0, Dzielnik = 0, IloscPunktow = 0;
    QString SposobZaokraglania;
};
struct TPlikBankKKI
{
    QString Blad;                 // the message of a refused file; empty when taken
    QString Wersja;
    QDate Data;
    QList<TZakresBankKKI> Zakresy;
};
TPlikBankKKI ParsujBankKKI(const QStringList &linie, const QString &nazwa);

// The terminal's automation: each call answers the terminal's status, 4 when
// done.
class ITerminalPSK
{
public:
    virtual ~ITerminalPSK() = default;
    static constexpr int kGotowe = 4;
    // Take the tables from 'folder'.
    virtual int PobierzTablice(const QString &folder) = 0;
    virtual int AktywujWersje(int wersja) = 0;
    virtual QString TekstBledu() const = 0;
};

struct TKontekstImportuPSK
{
    QSqlDatabase db;
    TRegAccess *global = nullptr;
    TRegAccess *stacja = nullptr;          // the workstation's settings
    const Clock *clock = nullptr;          // the system's when null
    ITerminalPSK *terminal = nullptr;      // none: the terminal is not updated (logged)
    // The payment-terminal window: shown with a text, closed; and the
    // 10-second wait before the activation. Empty ones do nothing.
    std::function<void(const QString &)> pokazInfo;
    std::function<void()> zamknijInfo;
    std::function<void(int ms)> czekaj;
};

// The process's context, null until someone creates one (nobody does yet).
TKontekstImportuPSK *KontekstImportuPSK();
void SetKontekstImportuPSK(TKontekstImportuPSK *kontekst);

// An import or terminal error in a box titled "Błąd terminala EFTPOS".
void PokazBladTerminala(const QString &tekst);

class TImportPSK
{
public:
    explicit TImportPSK(TKontekstImportuPSK &k);

    void CzytajUstawieniaPSK();
    // The first file of each pattern, in order.
    void ImportujPlikiPSK();
    // One file each: a name in the import folder.
    void ImportujGrProdKKI(const QString &fileName);
    void ImportujProdKKI(const QString &fileName);
    void ImportujGrupyFloty(const QString &fileName);
    void ImportujBankKKI(const QString &fileName);
    void AktualizujTerminalPSK(int wersja);

    // The folders, mapped, each with its trailing slash.
    QString SAPDir, SAPDirImport, SAPDirArch;
    int NrStacji = 0;

private:
    QString wejscie(const QString &fileName) const;
    // Removes an archived file of that name first unless 'jakJest'.
    bool doArchiwum(const QString &fileName, bool jakJest);
    void usun(const QString &fileName);

    TKontekstImportuPSK &m_k;
};

// The after-login extension object: the import when a context exists.
class TImportOnUserLogin : public TExtObject, public IUserLoginAfter
{
public:
    void AfterUserLogin() override;
};

} // namespace vask::fleet

namespace vask::fleet {

// The fleet side's extension objects made known to 'mgr': the makers of
// both classes, and the import as a server of IUserLoginAfter (the
// personalisation export is registered under no interface).
void RejestrujObiektyFloty(TExtSrvMgr &mgr);

} // namespace vask::fleet
