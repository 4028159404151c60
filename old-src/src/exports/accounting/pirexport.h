#pragma once

// The wholesale customer's export: for a period three "|"-separated files
// (customers, purchases, sales; Windows-1250, CR LF), packed into one zip
// named after the period's end, the text files deleted, then every archive
// waiting in the folder sent by FTP; a sent archive moves to "exPirumArch".
// Settings of section PIRUM.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::exports::accounting {

// The FTP transfer the upload runs over (the head office's transfer module).
class IPrzesylFTP
{
public:
    virtual ~IPrzesylFTP() = default;
    virtual bool ConnectToServer(const QString &user, const QString &password, const QString &host, int port) = 0;
    virtual bool UploadFile(const QString &local, const QString &remote) = 0;
};

struct TPirSrodowisko
{
    QSqlDatabase db;
    TRegAccess *reg = nullptr;     // GlobalRegAccess() when null
    const Clock *clock = nullptr;  // systemClock() when null: the waits between connection attempts
    // The transfer; none: the archives wait and the upload says so.
    std::function<std::unique_ptr<IPrzesylFTP>()> ftp;
    // The dialog's status panels: 0 the step, 1 the text.
    std::function<void(int panel, const QString &tekst)> status;
};

// One purchase batch of a sale line: price per purchase unit, quantity drawn
// in sale and in purchase units.
struct TPartiaPir
{
    Currency CenaZakJZak;
    Currency IloscJSprz;
    Currency IloscJZak;
};

class TdmExportPir
{
public:
    // Writes the defaults of section PIRUM that are missing (at the service level).
    explicit TdmExportPir(const TPirSrodowisko &env);
    ~TdmExportPir();

    void SetDataOd(const QDateTime &d) { FDataOd = d; }
    void SetDataDo(const QDateTime &d) { FDataDo = d; }
    // A separator is added to a folder other than "", "." and "..".
    void SetDir(const QString &dir);
    QString Dir() const { return FDir; }
    void SetFTPUser(const QString &u) { FFTPUser = u; }
    void SetFTPPassword(const QString &p) { FFTPPassword = p; }
    void SetFTPHost(const QString &h) { FFTPHost = h; }
    // "/" for an empty folder, else a trailing "/" added.
    void SetFTPDir(const QString &d);
    QString FTPDir() const { return FFTPDir; }

    // The files, the archive and the upload. Raises (the files it wrote
    // deleted) when a query or a file fails; exError as UploadFiles sets it.
    void RunExport(const QDateTime &aDataOd, const QDateTime &aDataDo, int &exError);
    // 0 sent or nothing to send, 1 some archives not sent, 2 no connection,
    // 3 an error while sending.
    void UploadFiles(int &exError);
    // The names of the archives waiting in the folder.
    QStringList SzukajZipow() const;
    void CreatePirumReg();

    static QString CyfryNumeru(const QString &nr);
    static QString KodVAT(qint64 procent, qint64 symbol);
    // Each field followed by "|"; a "|" inside becomes a blank, control characters go.
    static QString LiniaPir(const QStringList &pola);
    // The archive name's stamp: "YYMMDD-HHMM".
    static QString Znacznik(const QDateTime &d);

    QString ZipFile1;

private:
    void EksportujKontrahentow(const QString &plik);
    void EksportujZakupy(const QString &plik);
    void EksportujSprzedaz(const QString &plik);
    void DodajFakturyZWZ(QStringList &linie);
    void DodajPrzychodyPN(QStringList &linie);
    // The next batch of the walk opened by the first call with a sale line;
    // false at the end.
    bool NastepnaPartiaZakupu(qint32 pozTrSprz, bool pierwsza, TPartiaPir &partia);
    void pokaz(int panel, const QString &tekst) const;
    TRegAccess *reg() const;

    TPirSrodowisko m_env;
    QString FDir;
    QDateTime FDataOd, FDataDo;
    QString NrMag, KodFVTerm;
    QString FFTPHost, FFTPUser, FFTPPassword, FFTPDir = QStringLiteral("/");
    std::vector<TPartiaPir> m_partie;
    size_t m_nastepna = 0;
};

} // namespace vask::exports::accounting
