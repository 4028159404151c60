#pragma once

// Excise-exemption delivery documents of delivery notes (WZ, kind 3). The
// document has no table of its own: its number, a counter of numbering kind
// 42, is kept in NAGLDOKROZCH.AKCYZA of the WZ (0: none). Numbers follow the
// dates of the delivery notes, so only the newest WZ that has one may lose
// it, and no WZ older than one that has it may get one.
//
// Issuing confirms the number and stores it in one transaction, and only the
// stored number is printed; cancelling clears it and gives the counter back
// (only when it is still the kind's last number) in one transaction too.

#include "core/util/clock.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vask::invoicing {

inline constexpr quint16 WydrukZwolAkcyza = 147;
inline constexpr quint16 DokTypNumeracjiAkcyzy = 42;

// The number part of the printed header: "%n" the number, "%r" the year; a
// "%" with any other character (or at the end) gives nothing, and the
// character after a "%" is never copied.
QString FormatNaglDokAkc(const QString &strformat, const QString &anrdok, const QString &arokdok);

// The print record of template 147.
struct TPSZwolAkcyza
{
    qint32 DokID = 0;        // the WZ
    qint32 TypDokId = 3;
    QString DokNr;           // the header text
};

// The data of the printout: the WZ header, its positions and its contractor.
class TdmZwolAkcyza
{
public:
    explicit TdmZwolAkcyza(QSqlDatabase db = QSqlDatabase()); // the main session when not valid

    // True only when the WZ (one row of kind 3), at least one position and the
    // contractor were found; false on any error. The counter starts at 1.
    bool GetDane(qint32 aDokID);
    void ClsDane();
    bool Otwarte() const { return m_open; }

    // The token's text for the record (blank for an unknown number).
    QString Pole(int token, const TPSZwolAkcyza &rec) const;
    // The next position: false after the last one.
    bool NastepnaPozycja();
    // Back to the first position, counter 1.
    void PrzewinPozycje();
    int Licznik() const { return m_licznik; }

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QVariantMap m_nagl;
    QVariantMap m_kontrah;
    QList<QVariantMap> m_poz;
    int m_biezaca = 0;
    int m_licznik = 1;
};

// Registers template 147 (built-in "ZwolAkcyza.ima"/"ZwolAkcyza.TOK"; a
// station's own copies in the template folder win). Once.
void RegisterZwolAkcyza();
// The session of the printout's data (the main session when not valid); tests.
void SetZwolAkcyzaSession(const QSqlDatabase &db);

// The delivery note as the action "Akcyza" sees it.
struct TAkcyzaWZ
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    qint32 Akcyza = 0;       // the stored counter value, 0 none
    bool PozniejszyMa = false; // a later WZ has a document
};

// Raised with the text the user is shown.
class EAkcyza : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString Tekst() const { return QString::fromUtf8(what()); }
};

// The action's rules and writes, on one session.
class TZwolAkcyza
{
public:
    explicit TZwolAkcyza(QSqlDatabase db = QSqlDatabase(), const Clock *clock = nullptr);

    static QString TekstNieWZ();
    static QString TekstNieOstatni();
    static QString PytanieAnulowanie();

    // The WZ not in state 4 with the ID, or nothing.
    std::optional<TAkcyzaWZ> Otworz(qint32 id) const;
    // The dialog's label and which buttons it enables.
    static QString Etykieta(const TAkcyzaWZ &wz);
    static bool MoznaAnulowac(const TAkcyzaWZ &wz) { return wz.Akcyza != 0; }
    static bool MoznaDrukowac(const TAkcyzaWZ &wz) { return wz.Akcyza != 0; }
    static bool MoznaWystawic(const TAkcyzaWZ &wz) { return wz.Akcyza == 0 && !wz.PozniejszyMa; }

    // The printed header for a number and the WZ's date.
    static QString Naglowek(qint32 nr, const QDateTime &data);

    // Confirms a number of kind 42 and stores it in the WZ in one
    // transaction; the stored number. EAkcyza when the WZ may not get one
    // (any more); database and numbering errors raise and leave nothing.
    qint32 Wystaw(qint32 id);
    // Clears the WZ's number and gives the counter back when it is the kind's
    // last one, in one transaction. EAkcyza (TekstNieOstatni) when a later WZ
    // has a document.
    void Anuluj(qint32 id);

    // The operations-log entry of the action.
    static void Loguj(const QString &Opis, const QDateTime &teraz);

private:
    std::optional<TAkcyzaWZ> czytaj(qint32 id, bool lock) const;
    QSqlDatabase m_db;
    const Clock *m_clock;
};

} // namespace vask::invoicing
