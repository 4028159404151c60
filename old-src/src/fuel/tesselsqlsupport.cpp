/*
 * Looks up, updates and values single documents in an ODBC table whose name and connection string
 * come from the settings. The constructor does the whole set-up once and logs what stops it; the
 * query methods then ask Polaczony first and give up when it says no. DocExists and the
 * three-argument ZapiszIlosc answer with numbers, which SprawdzNrWZ and the two-argument
 * ZapiszIlosc turn into Wynik values, while GetKoszt reports failure by exception. Error lines
 * pass through blad, which masks passwords before they are written.
 */
#include "fuel/tesselsqlsupport.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "db/session/outsidesql.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace vask::fuel {

namespace {

const QString kSekcja = QStringLiteral("Redu3\\MSSQL");

Currency liczba(const QVariant &v)
{
    return db::OdbcNumber(v);
}

} // namespace

bool CzyPoprawnaNazwaTabeli(const QString &nazwa)
{
    // The name is pasted into SQL text, where it cannot be bound, so this pattern is what keeps
    // blanks, quotes and brackets out. "dbo.Wymiana_1" passes; "1abc", "a..b" and "[a]" are
    // refused.
    static const QRegularExpression wzor(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return wzor.match(nazwa).hasMatch();
}

QString BezHasla(const QString &text)
{
    return db::WithoutPassword(text);
}

TdmTesselSQLSupport::TdmTesselSQLSupport(TRegAccess *globalne, std::function<void(const QString &)> log)
    : m_log(std::move(log))
{
    if (globalne) {
        // Trimmed before the check, because the pattern would refuse a name with a leading blank.
        m_tabela = globalne->ReadString(kSekcja, QStringLiteral("TableName"), QString()).trimmed();
        const QString zapisany = globalne->ReadString(kSekcja, QStringLiteral("ConnectString"), QString());
        if (!zapisany.isEmpty()) {
            CipherStatus st = CipherStatus::Ok;
            m_polaczenie = DeSzyfr(zapisany, &st);
            if (st != CipherStatus::Ok) {
                // Whatever DeSzyfr gave back is dropped, and the early return leaves m_db invalid,
                // so Polaczony stays false.
                m_polaczenie.clear();
                blad(QStringLiteral("ProcName:ADOConnection.Open nieczytelny ConnectString"));
                return;
            }
        }
    }
    // An empty name is not logged and does not stop the opening below; Polaczony refuses it later.
    if (!m_tabela.isEmpty() && !CzyPoprawnaNazwaTabeli(m_tabela)) {
        blad(QStringLiteral("ProcName:ADOConnection.Open niedozwolona nazwa tabeli ") + m_tabela);
        m_tabela.clear();
        return;
    }
    if (m_polaczenie.isEmpty()) {
        blad(QStringLiteral("ProcName:ADOConnection.Open brak ConnectString"));
        return;
    }
    // The exchange table is written back: not read-only.
    QString b;
    m_db = db::OpenOdbc(m_polaczenie, false, 20, b);
    if (!b.isEmpty())
        blad(QStringLiteral("ProcName:ADOConnection.Open ") + b);
}

TdmTesselSQLSupport::~TdmTesselSQLSupport()
{
    db::CloseOdbc(m_db);
}

void TdmTesselSQLSupport::blad(const QString &text)
{
    const QString linia = BezHasla(text);
    if (m_log)
        m_log(linia);
    else
        AppendLogLine(linia, QStringLiteral("TRIVOLErr.Log"));
}

bool TdmTesselSQLSupport::Polaczony()
{
    // A refused or missing table name counts as no connection.
    return !m_tabela.isEmpty() && m_db.isValid() && m_db.isOpen();
}

int TdmTesselSQLSupport::DocExists(const QString &NrWZ, bool &Exists, bool &Busy)
{
    Exists = false;
    if (!Polaczony())
        return -1;
    Busy = false;
    // The table name is a checked identifier; the number is bound.
    db::SqlQuery q(m_db, QStringLiteral("SELECT NrDok, IloscReal FROM ") + m_tabela
                             + QStringLiteral(" WHERE NrDok = :NrDok"));
    q.bind(QStringLiteral(":NrDok"), NrWZ);
    if (!q.exec()) {
        blad(QStringLiteral("ProcName:DocExists dla NrWZ") + NrWZ + QStringLiteral(" Blad: ") + q.error().message);
        return -2;
    }
    if (q.next()) {
        Exists = true;
        // Column 1 is IloscReal. A quantity other than zero marks the document as used: 0 leaves
        // it free, 1500 makes it busy.
        Busy = liczba(q.value(1)) != Currency();
    }
    return 0;
}

int TdmTesselSQLSupport::ZapiszIlosc(const QString &NrWZ, qint32 PozTow, Currency Ilosc)
{
    Q_UNUSED(PozTow);
    if (!Polaczony())
        return -1;
    // The quantity travels as text with four decimals and the server casts it, so no binary
    // floating point comes between.
    db::SqlQuery q(m_db, QStringLiteral("UPDATE ") + m_tabela
                             + QStringLiteral(" SET IloscReal = CAST(:IloscReal AS NUMERIC(18,4)) WHERE NrDok = :NrDok"));
    q.bind(QStringLiteral(":IloscReal"), Ilosc.toDecimalString(4));
    q.bind(QStringLiteral(":NrDok"), NrWZ);
    if (!q.exec()) {
        blad(QStringLiteral("ProcName:ZapiszIlosc dla NrWZ ") + NrWZ + QStringLiteral(" Ilosc ") + Ilosc.toDecimalString(4)
             + QStringLiteral(" Blad: ") + q.error().message);
        return -2;
    }
    return 0;
}

int TdmTesselSQLSupport::GetKoszt(const QString &NrWZ, qint32 PozTow, Currency &Wartosc, Currency &CenaJS)
{
    Q_UNUSED(PozTow);
    // The price is cleared at once and stays zero when the quantity is not positive. Wartosc is
    // set only at the end, so an exception leaves the caller's value alone.
    CenaJS = Currency();
    if (!Polaczony())
        throw std::runtime_error("Brak połączenia z centralą !");
    db::SqlQuery q(m_db, QStringLiteral("SELECT * FROM ") + m_tabela + QStringLiteral(" WHERE NrDok = :NrDok"));
    q.bind(QStringLiteral(":NrDok"), NrWZ);
    // Unlike exec in the methods above, run raises on a database error, so there is no result to
    // test.
    q.run();
    if (!q.next())
        throw std::runtime_error(QStringLiteral("Brak DWD o numerze %1 w tabeli wymiany !").arg(NrWZ).toStdString());
    const QSqlRecord r = q.record();
    if (r.value(QStringLiteral("NrDokMag")).toString().trimmed().isEmpty())
        throw std::runtime_error(
            QStringLiteral("Brak wartości księgowej dla DWD o numerze %1 w tabeli wymiany !").arg(NrWZ).toStdString());
    const Currency ilosc = liczba(r.value(QStringLiteral("IloscReal")));
    const Currency wartosc = liczba(r.value(QStringLiteral("Wartosc")));
    // Guards the division: a value of 1000 for 250 litres gives 4.0000.
    if (ilosc > Currency())
        CenaJS = wartosc.dividedBy(ilosc, 4);
    Wartosc = wartosc;
    return 0;
}

ICentralaDokumentow::Wynik TdmTesselSQLSupport::SprawdzNrWZ(const QString &nr)
{
    bool jest = false, zajety = false;
    switch (DocExists(nr, jest, zajety)) {
    case -1:
        return BrakPolaczenia;
    case 0:
        return !jest ? Brak : zajety ? Wykorzystany : Wolny;
    default:
        return Blad;
    }
}

ICentralaDokumentow::Wynik TdmTesselSQLSupport::ZapiszIlosc(const QString &nr, Currency litry)
{
    // The 0 fills the unused PozTow and selects the three-argument overload. Wolny here only means
    // that the update succeeded.
    switch (ZapiszIlosc(nr, 0, litry)) {
    case -1:
        return BrakPolaczenia;
    case 0:
        return Wolny;
    default:
        return Blad;
    }
}

ICentralaDokumentow *CentralaProgramu(TRegAccess *globalne)
{
    // Nothing is created while the setting is off, and the setting is read again at the next call.
    // Once made, the object stays until the program ends, whatever the setting says later.
    static std::unique_ptr<TdmTesselSQLSupport> c;
    if (!c && globalne && globalne->ReadBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), false))
        c = std::make_unique<TdmTesselSQLSupport>(globalne);
    return c.get();
}

} // namespace vask::fuel
