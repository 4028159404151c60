#pragma once

// The electronic delivery engine: a delivery file read into the table of
// delivery positions, each matched to an article of the catalogue by its
// code, its quantity and price turned into the article's purchase unit, and
// marked with a status. The order export file is the base's.
//
// Quantities and money in Currency (four decimals). Statuses of WBAZIE: empty
// (in order), "Brak" (no article), "Usunięty" (inactive article, before any
// other), "Zła miara" (unit not the article's, no dependency applied),
// "Po zaok. - <n>" (the article's decimals would round the quantity down to n;
// the quantity is kept), "Konwersja miary", "Opakowanie zbiorcze".

#include "core/ui/prompt.h"
#include "core/util/currency.h"
#include "invoicing/elekdost.h"
#include "purchases/edelivery/elekdostformaty.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vask::purchases {

// A row of vtElekDost.
struct TPozElekDost
{
    qint32 ID = 0;         // 1-based, given by the reader
    QString NAZWA;
    QString KODKRESKOWY;   // the code as read
    Currency ILOSC;
    Currency CENAZAKNETTO;
    Currency WARTOSCNETTO; // ILOSC x CENAZAKNETTO, four decimals
    Currency CENASPRZBRUTTO;
    QString WBAZIE;        // status
    qint32 IDPOZTOW = 0;   // 0: no article
    QString JEDNZAK;
};

// Status text to web colour; a row takes the colour of the key its status
// holds.
using TStatusKolory = QMap<QString, QString>;

class TTdmElekDost : public TElekDostEksport
{
public:
    // 'db' the station's session; 'global' the global settings (the
    // program's when null) for the order export.
    explicit TTdmElekDost(const QSqlDatabase &db, TRegAccess *global = nullptr, PromptParent parent = {});

    QList<TPozElekDost> vtElekDost;
    QStringList PlikDostawy;  // the lines of the last text file
    bool RefreshGrid = true;  // set at every refill of the table

    QDate DokDostawyDataWyst; // invalid: the file gave none
    QString DokDostawyNrDokumentu;
    QDate DokDostawyDataPlatnosci;
    QString DokDostawyFormaPlatnosci;
    QString DokDostawyDostawcaNIP;
    QString DokDostawyDostawcaNazwa;
    QString DokDostawyDostawcaMiasto;
    QString DokDostawyDostawcaKodPocztowy;
    QString DokDostawyDostawcaUlica;

    bool ZastosujPrzelicznikMiar = false;
    bool PominNieznanePT = false;
    bool PominCeneSprzedazyBrutto = false;

    // Reads one delivery file into vtElekDost (emptied first, with the
    // header); true when a position was read. No position: "Format
    // nieobsługiwany" is shown. A file that cannot be opened raises
    // EInOutError, one that begins like XML and is not well-formed
    // EElekDostXml; a database failure raises DbException.
    bool WczytajPlik(const QString &aPath);

    // Matches one position and appends it as row i + 1.
    void ElektronicznaDostawa_PozycjaDodaj(int &i, const QString &Nazwa, const QString &KodKreskowy,
                                           const QString &JednZak, Currency Ilosc, Currency CenaZakNetto,
                                           Currency CenaSprzBrutto, bool Kolektor, bool CenaZakJestNetto,
                                           bool IndTowJakoKodKreskowy);

    // Rows whose status is exactly 'strFilterStatus' (all rows for an empty one).
    int IloscPozycjiTowarowych(const QString &strFilterStatus) const;

    // Creates and fills the map when it is missing; frees it when it exists
    // and FreeMode is set.
    static void InitListElementTextStatus(std::unique_ptr<TStatusKolory> &ListElementTextStatusResponseMap,
                                          bool FreeMode);
    // The colour of a row's status; empty for the grid's own.
    static QString KolorStatusu(const TStatusKolory &map, const QString &status);

    // The article's barcode upper-cased: its main one, else (unless
    // SprawdzTylkoWiodacy) its newest other one; empty when none.
    QString GetKodKreskFromPozTow(qint32 PozTowID, bool SprawdzTylkoWiodacy);

    // Units and codes compared as the engine compares them: Polish
    // upper-casing, and for units without full stops ("szt." is "SZT").
    static QString NormalizujKod(const QString &text);
    static QString NormalizujMiare(const QString &text);

private:
    struct Artykul
    {
        qint32 id = 0;
        QString nazwa;
        Currency pakiet;
        qint32 decNum = 0;
        bool aktywny = false;
        qint32 vatProcent = 0;
        QString miaraSkr;
        QString miaraNazwa;
    };
    struct Zaleznosc
    {
        qint32 id = 0;
        qint32 wielkosc = 0;
        QString zakNazwa, zakSkr, sprzNazwa, sprzSkr;
    };
    std::optional<Artykul> znajdzArtykul(const QString &kod, bool poIndeksie);
    const QList<Zaleznosc> &zaleznosci();
    void wyczysc();
    void przejmij(const TOdczytPliku &odczyt);

    QSqlDatabase m_db;
    PromptParent m_parent;
    std::optional<QList<Zaleznosc>> m_zaleznosci;
};

} // namespace vask::purchases
