#pragma once

// Delivery notes taken over from the WF-MAG database of the network's
// wholesale warehouse: the notes issued for this station searched by number,
// one note's positions fetched into an in-memory table and matched to the
// station's articles by barcode, with the checks and totals the electronic
// delivery dialog shows.
//
// The connection is read-only, with a 20 s login time-out. Server, database,
// Windows (Kerberos) login and the extra parameters come from the head
// office's section "WFMAG"; the SQL login and its password only from the
// station's own settings, enciphered (a password in the head office's store
// is never read). The connection string is never logged or shown.

#include "core/util/currency.h"
#include "db/session/datasetdumps.h"
#include "db/session/outsidesql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

// What a connection to an outside MS SQL database is made of.
struct TPolaczenieZewn
{
    bool SysUser = true; // the Kerberos login of the machine's user
    QString Server, DB, Login, Pass;
    QString DodParamPolaczenia; // key=value pairs separated by ";"
};

// The FreeTDS connection string: every value braced; of the extra pairs only
// Port, TDS_Version, Encryption and ClientCharset pass ('odrzucone' gets the
// keys of the others). It names the server directly, so FreeTDS does not
// check its certificate: connections go through PolaczenieTds.
QString PolaczenieMSSQL(const TPolaczenieZewn &p, QStringList *odrzucone = nullptr);

// A connection as the imports make it. With Encryption=require the string
// names the server section 'sekcjaTds' of a private freetds.conf
// ('Konfiguracja', no login or password in it) that checks the server's
// certificate against the system's authorities and for the host name; the
// string keeps the database, login, password and ClientCharset. Other
// values: PolaczenieMSSQL's string and no file. 'Blad' set: not to connect.
struct TPolaczenieTds
{
    QString Polaczenie, Konfiguracja, Blad;
};
TPolaczenieTds PolaczenieTds(const TPolaczenieZewn &p, const QString &sekcjaTds, QStringList *odrzucone = nullptr);
// The settings of 'sekcja': from the head office's store all but the login
// and password, which come enciphered from the station's section
// "<sekcja>" (values "Login" and "Pass").
TPolaczenieZewn CzytajPolaczenie(TRegAccess *centrala, TRegAccess *stacja, const QString &sekcja);

// WF-MAG's free column named by a setting: "POLE1" to "POLE10", empty for
// any other value.
QString KolumnaPole(const QString &numer);
// WF-MAG's day numbers, counted from 28 December 1800.
qint64 DzienWFMag(const QDate &d);
QDate DataWFMag(qint64 dzien);
// A document number as compared: upper case, without \ / - . , " and blanks.
QString NrDokDoPorownania(const QString &nr);

// Which SQL the outside database speaks: the names and hints differ, the
// statements are the same.
enum class TDialektZewn { MsSql, PostgreSql };

// What both outside imports share: the connection by the settings of their
// section, the positions' table with its article match, the checks, the
// totals and the look-ups in the station's database.
class TImpDokZewn
{
public:
    // 'centrala' the head office's settings, 'stacja' the station's global
    // settings; 'zewn' the outside connection (none: ODBC).
    TImpDokZewn(QString sekcja, QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
                std::unique_ptr<db::OutsideSql> zewn, TDialektZewn dialekt);
    virtual ~TImpDokZewn();
    TImpDokZewn(const TImpDokZewn &) = delete;
    TImpDokZewn &operator=(const TImpDokZewn &) = delete;

    void CloseConnections();
    // The text of the last connection error (no password in it).
    QString ErrorMsg;
    // Where the private freetds.conf of an encrypted connection is written
    // (empty: db::FreeTdsConfDir()).
    QString FolderTds;

    db::TMemDataSet &Pozycje() { return m_vt; }
    // The checks and totals count only the positions that are carried.
    bool CzySaNieprzypisanePT() const;
    virtual bool CzySaCenyZakupuSaWieksze() const;
    bool CzySaRozneCenyTychSamychPT(QStringList &dupID) const;
    Currency ObliczWartoscBruttoSprzed() const;
    Currency ObliczWartoscNettoZakupu() const;
    // The article's VAT rate in hundredths of a percent; 0 for an ID of 0 or less.
    qint32 PTvatProc(qint32 ptID);
    // Whether a receipt already carries this supplier document number.
    bool CzyJestPZ(const QString &NrWZ);
    // Whether a position goes into the receipt.
    virtual bool Przenoszona(int wiersz) const;

    // A field of a position: numbers as Currency, else as stored.
    QVariant Pole(int wiersz, const QString &nazwa) const;
    Currency Kwota(int wiersz, const QString &nazwa) const;

protected:
    bool polacz();
    TRegAccess *centrala() const { return m_centrala; }
    TRegAccess *stacja() const { return m_stacja; }
    db::OutsideSql &zewn() { return *m_zewn; }
    TDialektZewn dialekt() const { return m_dialekt; }
    QString stacjaID() const;
    // The query's rows into the positions' table, matched by barcode and in
    // the order of the matched names; 'liczby' the columns held as numbers.
    void wypelnijPozycje(db::TMemDataSet &q, const QStringList &liczby);

private:
    QString m_sekcja;
    QSqlDatabase m_local;
    TRegAccess *m_centrala;
    TRegAccess *m_stacja;
    std::unique_ptr<db::OutsideSql> m_zewn;
    TDialektZewn m_dialekt;
    db::TMemDataSet m_vt;
};

class TImpDokzWFMag : public TImpDokZewn
{
public:
    TImpDokzWFMag(QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
                  std::unique_ptr<db::OutsideSql> zewn = {}, TDialektZewn dialekt = TDialektZewn::MsSql);

    bool ConnectToWFMAG() { return polacz(); }
    // At most 100 notes of this station whose number, blanks ignored, holds
    // 'aNumer', newest first: ID_DOK_MAGAZYNOWEGO, ID_KONTRAHENTA,
    // KONTRAHENT_NAZWA, NUMER, DATA (a date), WARTOSC_BRUTTO, WARTOSC_NETTO.
    // Empty without a connection. Raises db::DbException.
    db::TMemDataSet SzukajDokumentu(const QString &aNumer);
    // The note's positions into Pozycje(), in VASK_NAZWA order, the unit's
    // price per piece worked out; false without a connection.
    bool PobierzPozycje(qint64 ID_DOK_MAGAZYNOWEGO);
    bool CzySaCenyZakupuSaWieksze() const override;

    // Registers WF-MAG's WZ and PW documents issued from "ImpOdDaty" on (by
    // default three months back from 'dzis') in the head office's
    // ZEWNNAGLDOKPRZYCH of SesjaCentrali, with the station document each
    // concerns; a WZ found again gets only those three columns once they are
    // filled. Receipts "PZ" are never registered. False when WF-MAG does not
    // connect. Raises db::DbException.
    bool ImportujDokumenty(const QDate &dzis = QDate::currentDate());
    // The initial settings of the section when it has none: Windows' login,
    // server "SQLEXPRESS", database "WAPRO", no login or password; the free
    // columns 1, 2 and 2 when missing.
    void ZalozRejestry(const QDate &dzis = QDate::currentDate());
    // The head office's session, for the register of outside documents.
    QSqlDatabase SesjaCentrali;

private:
    QString tabela(const char *nazwa) const;
    QString kolumna(const char *ustawienie, const char *domyslna) const;
};
} // namespace vask::purchases
