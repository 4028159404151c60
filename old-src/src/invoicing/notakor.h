#pragma once

// Correction notes (document kind 13, "NOTA KORYGUJĄCA"): a header of its own
// in NAGLDOKROZCH that points at an issued invoice (DotyczyDokID) and carries
// the corrected buyer data, with the two information lines in DODNAGROZCH
// under the note's ID. The invoice keeps its own buyer data and amounts; it
// only gains bit 2 of STANDOKUMENTU.
//
// Use: NowaNota(invoice), set the corrected values, Zapisz; on any failure
// before Zapisz, Anuluj. The properties are the pending note's values; the
// Old... ones are the corrected document's as stored.
//
// Zapisz writes the number (kind 13, sub-kind 0), the note, its information
// row and the invoice's state in one transaction on the module's session; a
// caller that already holds a transaction open on that session gets a
// savepoint of it, so the note commits or rolls back with the caller's own
// writes. Failures raise ENotaKor (the rules) or db::DbException (the
// database) and leave nothing of the note written.

#include "core/util/clock.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace vask::db {
class SqlQuery;
}

namespace vask::invoicing {

class ENotaKor : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString text() const { return QString::fromUtf8(what()); }
};

inline constexpr int DokTypNotaKorygujaca = 13;
// Bit of STANDOKUMENTU: the document has a correction note.
inline constexpr qint64 sdNotaKorygujaca = 2;

// The header values a note copies, corrects and compares.
struct TNotaKorDane
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    QString NrDok;
    qint32 DotyczyDokID = 0;
    QDateTime Data;
    QDateTime DataSprzedazy;
    qint32 KontrahID = 0;
    QString KontrahNazwa;
    QString NIP;
    QString Regon;
    QString Miejscowosc;
    QString KodPoczt;
    QString UlicaNumer;
    QString Poczta;
    QString OdbiorcaDok;
    QString NumerRej;
    QString MPK;
    qint32 IDAuto = 0;
    qint32 IDKierowca = 0;
    qint64 StanDokumentu = 0;
    qint32 UzytkownikID = 0;
    QString Info1;
    QString Info2;
};

// The columns of TNotaKorDane for a select from NAGLDOKROZCH n left joined
// with DODNAGROZCH d (the notes as info1 and info2), and their reader by name.
QString NotaKorKolumny();
TNotaKorDane CzytajNotaKorDane(const db::SqlQuery &q);

class TNotaKor
{
public:
    // On 'session' (the main session when it is not valid); 'clock' gives the
    // moment of saving (the system's when null).
    explicit TNotaKor(const QSqlDatabase &session = QSqlDatabase(), const Clock *clock = nullptr);

    // Starts a new note for the stored document aID. ENotaKor when there is
    // no such document.
    void NowaNota(qint32 aID);
    // Checks and saves the pending note (see above). Refusals:
    //   no pending note -> "Dokument noty niepopranie zainicjowany. Brak trybu dodawania";
    //   nothing corrected (the MPK and the driver do not count) -> the note is
    //   cancelled, "Nie zmieniono danych nagłówka dokumentu".
    void Zapisz();
    // Drops the pending note, if any.
    void Anuluj();
    // Opens the stored note aID with the document it corrects, for reading;
    // false when there is no such note.
    bool GetNotaKor(qint32 aID);
    // Whether a new note waits for Zapisz.
    bool Pending() const { return m_pending; }

    QSqlDatabase Session() const { return m_db; }
    // An invalid session raises ENotaKor
    // "SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!".
    void SetSession(const QSqlDatabase &session);

    // The pending (or opened) note and the document it corrects.
    const TNotaKorDane &Nota() const { return m_nota; }
    const TNotaKorDane &Dokument() const { return m_dok; }

#define VASK_NOTA_PROP(Typ, Nazwa)                                                                                      \
    Typ Nazwa() const { return m_nota.Nazwa; }                                                                         \
    void Set##Nazwa(const Typ &value) { m_nota.Nazwa = value; }                                                        \
    Typ Old##Nazwa() const { return m_dok.Nazwa; }
    VASK_NOTA_PROP(QDateTime, Data)
    VASK_NOTA_PROP(QDateTime, DataSprzedazy)
    VASK_NOTA_PROP(qint32, IDAuto)
    VASK_NOTA_PROP(qint32, IDKierowca)
    VASK_NOTA_PROP(qint32, KontrahID)
    VASK_NOTA_PROP(qint64, StanDokumentu)
    VASK_NOTA_PROP(qint32, TypDok)
    VASK_NOTA_PROP(QString, Info1)
    VASK_NOTA_PROP(QString, Info2)
    VASK_NOTA_PROP(QString, KodPoczt)
    VASK_NOTA_PROP(QString, KontrahNazwa)
    VASK_NOTA_PROP(QString, Miejscowosc)
    VASK_NOTA_PROP(QString, MPK)
    VASK_NOTA_PROP(QString, NIP)
    VASK_NOTA_PROP(QString, NumerRej)
    VASK_NOTA_PROP(QString, OdbiorcaDok)
    VASK_NOTA_PROP(QString, Poczta)
    VASK_NOTA_PROP(QString, Regon)
    VASK_NOTA_PROP(QString, UlicaNumer)
#undef VASK_NOTA_PROP
    qint32 DotyczyDokID() const { return m_nota.DotyczyDokID; }
    void SetDotyczyDokID(qint32 value) { m_nota.DotyczyDokID = value; }
    qint32 ID() const { return m_nota.ID; }
    void SetID(qint32 value) { m_nota.ID = value; }
    QString Oldinfo2() const { return m_dok.Info2; }

    static QString TekstBrakTrybuDodawania();
    static QString TekstNieZmieniono();

private:
    bool czytaj(qint32 id, TNotaKorDane &row);
    bool nicNieZmieniono() const;

    QSqlDatabase m_db;
    const Clock *m_clock;
    TNotaKorDane m_nota;
    TNotaKorDane m_dok;
    bool m_pending = false;
};

// What the note viewer shows of a stored note and of the document it corrects.
struct TNotaKorWidok
{
    TNotaKorDane Nota;
    // The header table keeps no payment term and form (payment rows do):
    // both read 0 and take what the viewer's user sets.
    qint32 TerminPl = 0;
    qint32 FormaPl = 0;
    qint32 PlatnikID = 0;
    QString NrRejAuta;        // of the note's vehicle
    qint32 DokTypDok = 0;     // the corrected document
    QString DokNrDok;
    QDateTime DokData;
};
// False when there is no such note; database failures raise db::DbException.
bool CzytajNoteKor(const QSqlDatabase &db, qint32 notaID, TNotaKorWidok &widok);

struct TPozycjaListy
{
    qint32 ID = 0;
    QString Nazwa;
};
// Active payment forms by name; active payers (customers of RODZAJ 4) by short name.
QList<TPozycjaListy> AktywneFormyPlatnosci(const QSqlDatabase &db);
QList<TPozycjaListy> AktywniPlatnicy(const QSqlDatabase &db);

// The vehicle of a registration typed on a note: the first 18 characters are
// looked up; a vehicle found is moved to the customer, a missing one is added
// for the customer with the recipient. Its ID, 0 for an empty number.
qint32 PojazdNoty(const QSqlDatabase &db, const QString &nrRej, qint32 kontrahID, const QString &odbiorca);

} // namespace vask::invoicing
