/*
 * Reads delivery notes from an outside database and matches their positions to local articles, and
 * also copies WF-MAG documents into the table zewnnagldokprzych. TImpDokZewn holds what the
 * sources share: the connection built from the settings, the position table m_vt, and the checks
 * and totals over it. A source class runs its own query and passes the result to wypelnijPozycje,
 * after which the checks have rows to work on. Przenoszona, which a source may override, decides
 * which rows most of those checks and both totals include. Connection failures are reported
 * through ErrorMsg and a false or empty result.
 */
#include "purchases/edelivery/impwfmag.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "sales/dmquerytovt.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

Q_LOGGING_CATEGORY(lcImpWFMag, "vask.purchases.wfmag")

namespace vask::purchases {
namespace {

const QString kSekcja = QStringLiteral("WFMAG");
const QString kKolumny = QStringLiteral("WFMAG/DodKolumny");
constexpr int kNajwiecejDokumentow = 100;
// 28 December 1800 is day 0.
const QDate kDzienZero(1800, 12, 28);

// Reads one cell without disturbing the caller's position: the cursor is moved to the row and put
// back, which is why const is cast away. An unknown column or a row outside the table gives an
// invalid QVariant, which later reads as empty text or 0.
QVariant wartosc(const db::TMemDataSet &t, int r, const QString &pole)
{
    const int f = t.FieldIndex(pole);
    if (f < 0 || r < 0 || r >= t.RecordCount())
        return {};
    auto &tt = const_cast<db::TMemDataSet &>(t);
    const int byl = tt.RecNo();
    tt.SetRecNo(r);
    const QVariant v = tt.FieldValue(f);
    tt.SetRecNo(byl);
    return v;
}

QString wiersz(const db::TMemDataSet &t, int r, const QString &pole)
{
    return wartosc(t, r, pole).toString();
}

// Writes into the current row, so the caller has to set the record number first. A missing column
// is added on the fly, as a decimal one when the value is a Currency.
void ustaw(db::TMemDataSet &t, const QString &pole, const QVariant &v)
{
    int f = t.FieldIndex(pole);
    if (f < 0) {
        t.AddField(pole, v.metaType() == QMetaType::fromType<Currency>());
        f = t.FieldIndex(pole);
    }
    t.SetFieldValue(f, v);
}

// No accessor, no stored value and a failed decryption all end in an empty string. The warning
// names the section and the setting but leaves out the stored text.
QString odszyfrowane(TRegAccess *stacja, const QString &sekcja, const QString &nazwa)
{
    const QString zapisany = stacja ? stacja->ReadString(sekcja, nazwa, QString()) : QString();
    if (zapisany.isEmpty())
        return {};
    CipherStatus st = CipherStatus::Ok;
    const QString jawny = DeSzyfr(zapisany, &st);
    if (st != CipherStatus::Ok) {
        qCWarning(lcImpWFMag).noquote() << sekcja << nazwa << "nie daje się odszyfrować";
        return {};
    }
    return jawny;
}

} // namespace

namespace {

// The extra pairs that pass, by their canonical key, in their order.
QList<QPair<QString, QString>> dodatkoweParametry(const TPolaczenieZewn &p, QStringList *odrzucone)
{
    // Only these attributes may be added through the settings. A pair such as "Server=x" is
    // dropped, so the free text cannot replace the server, database or login that are set
    // elsewhere.
    static const QStringList dozwolone{QStringLiteral("Port"), QStringLiteral("TDS_Version"),
                                       QStringLiteral("Encryption"), QStringLiteral("ClientCharset")};
    QList<QPair<QString, QString>> out;
    for (const QString &para : p.DodParamPolaczenia.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The split is at the first '=', so a value may itself contain one. For "port=1500;Foo=1"
        // the result is Port with 1500, and "Foo" goes to the rejected keys.
        const qsizetype rowna = para.indexOf(QLatin1Char('='));
        const QString klucz = para.left(rowna).trimmed();
        const auto znany = std::find_if(dozwolone.begin(), dozwolone.end(), [&](const QString &k) {
            return k.compare(klucz, Qt::CaseInsensitive) == 0;
        });
        // A position of -1 means there is no '=' and 0 means there is no key; both are refused
        // like an unknown key.
        if (rowna <= 0 || znany == dozwolone.end()) {
            if (odrzucone)
                *odrzucone << klucz;
            // The key only: a value might be a secret.
            qCWarning(lcImpWFMag).noquote() << "pominięty parametr połączenia" << klucz;
            continue;
        }
        // The spelling from the list is stored, not the typed one, so that PolaczenieTds can look
        // keys up with a plain ==.
        out.append({*znany, para.mid(rowna + 1).trimmed()});
    }
    return out;
}

// With SysUser set, the stored login and password are not used at all.
QString logowanie(const TPolaczenieZewn &p)
{
    if (p.SysUser)
        return QStringLiteral("Trusted_Connection=Yes;");
    return QStringLiteral("UID=") + db::OdbcValue(p.Login) + QStringLiteral(";PWD=") + db::OdbcValue(p.Pass)
           + QLatin1Char(';');
}

// Just these two words, in any letter case, ask for the configuration file route in PolaczenieTds;
// any other Encryption value stays an ordinary attribute of the connection string.
bool wymaganeSzyfrowanie(const QString &wartosc)
{
    return wartosc.compare(QLatin1String("require"), Qt::CaseInsensitive) == 0
           || wartosc.compare(QLatin1String("required"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Builds a connection string that needs no configuration file: driver, server, database and login
// first, then the permitted extra pairs in the order they were entered.
QString PolaczenieMSSQL(const TPolaczenieZewn &p, QStringList *odrzucone)
{
    QString s = QStringLiteral("Driver={FreeTDS};Server=") + db::OdbcValue(p.Server) + QStringLiteral(";Database=")
                + db::OdbcValue(p.DB) + QLatin1Char(';') + logowanie(p);
    for (const auto &[klucz, wartosc] : dodatkoweParametry(p, odrzucone))
        s += klucz + QLatin1Char('=') + db::OdbcValue(wartosc) + QLatin1Char(';');
    return s;
}

// Chooses between two ways of connecting. Without required encryption the plain string is returned
// and Konfiguracja stays empty; otherwise the server's details go into a FreeTDS configuration
// text and the string refers to its section by name. The caller must look at Blad first, since
// Polaczenie is not filled in when the text could not be made.
TPolaczenieTds PolaczenieTds(const TPolaczenieZewn &p, const QString &sekcjaTds, QStringList *odrzucone)
{
    const QList<QPair<QString, QString>> dodatkowe = dodatkoweParametry(p, odrzucone);
    // The last pair wins when a key is repeated: "Port=1;Port=2" gives 2.
    const auto wartosc = [&](const QString &klucz) {
        QString w;
        for (const auto &[k, v] : dodatkowe)
            if (k == klucz)
                w = v;
        return w;
    };
    TPolaczenieTds t;
    if (!wymaganeSzyfrowanie(wartosc(QStringLiteral("Encryption")))) {
        // The rejected list is not passed on, because dodatkoweParametry has already filled it
        // above and the keys would be listed twice.
        t.Polaczenie = PolaczenieMSSQL(p);
        return t;
    }
    // "host\instance" or "host,port", as the Server attribute takes them.
    db::FreeTdsServer serwer{.section = sekcjaTds, .host = p.Server.trimmed(), .instance = {},
                             .port = wartosc(QStringLiteral("Port")),
                             .tdsVersion = wartosc(QStringLiteral("TDS_Version"))};
    // The backslash is looked for first: "srv\sql1" becomes host srv and instance sql1. Only
    // without one is a comma taken as the start of a port, so "srv,1500" becomes host srv and port
    // 1500.
    if (const qsizetype ukosnik = serwer.host.indexOf(QLatin1Char('\\')); ukosnik >= 0) {
        serwer.instance = serwer.host.mid(ukosnik + 1);
        serwer.host.truncate(ukosnik);
    } else if (const qsizetype przecinek = serwer.host.indexOf(QLatin1Char(',')); przecinek >= 0) {
        // A Port among the extra pairs takes precedence over the one after the comma, but the
        // comma part is cut off the host in either case.
        if (serwer.port.isEmpty())
            serwer.port = serwer.host.mid(przecinek + 1).trimmed();
        serwer.host.truncate(przecinek);
    }
    t.Konfiguracja = db::FreeTdsConfText(serwer, t.Blad);
    if (!t.Blad.isEmpty())
        return t;
    // Servername, unlike Server, names a section of the configuration file. Host, port and
    // protocol version are therefore absent here, and the file has to be in place before this
    // string is used.
    t.Polaczenie = QStringLiteral("Driver={FreeTDS};Servername=") + db::OdbcValue(sekcjaTds)
                   + QStringLiteral(";Database=") + db::OdbcValue(p.DB) + QLatin1Char(';') + logowanie(p);
    if (const QString zestaw = wartosc(QStringLiteral("ClientCharset")); !zestaw.isEmpty())
        t.Polaczenie += QStringLiteral("ClientCharset=") + db::OdbcValue(zestaw) + QLatin1Char(';');
    return t;
}

// The settings come from two stores: server, database and extra pairs from the head office, login
// and password, encrypted, from the station. Either accessor may be null; its fields then keep
// their defaults or come back empty. A head office store without SysUser counts as a trusted
// connection.
TPolaczenieZewn CzytajPolaczenie(TRegAccess *centrala, TRegAccess *stacja, const QString &sekcja)
{
    TPolaczenieZewn p;
    if (centrala) {
        p.SysUser = centrala->ReadBool(sekcja, QStringLiteral("SysUser"), true);
        p.Server = centrala->ReadString(sekcja, QStringLiteral("Server"), QString());
        p.DB = centrala->ReadString(sekcja, QStringLiteral("DB"), QString());
        p.DodParamPolaczenia = centrala->ReadString(sekcja, QStringLiteral("DodParamPolaczenia"), QString());
    }
    p.Login = odszyfrowane(stacja, sekcja, QStringLiteral("Login"));
    p.Pass = odszyfrowane(stacja, sekcja, QStringLiteral("Pass"));
    return p;
}

// Turns a configured number into a column name, with surrounding spaces allowed: " 2 " gives
// POLE2, while "11", "0" and "abc" give an empty string. The name is concatenated into SQL, where
// it cannot be a bound parameter, so nothing but POLE1 to POLE10 may leave here.
QString KolumnaPole(const QString &numer)
{
    bool ok = false;
    const int n = numer.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 10 ? QStringLiteral("POLE%1").arg(n) : QString();
}

// Counts days from kDzienZero, so 1 January 1801 is day 4. DataWFMag is the exact inverse, and the
// two must share the same base date.
qint64 DzienWFMag(const QDate &d)
{
    return kDzienZero.daysTo(d);
}

QDate DataWFMag(qint64 dzien)
{
    return kDzienZero.addDays(dzien);
}

// Reduces a document number to what matters when comparing: " wz 12/05-a" becomes "WZ1205A".
// CzyJestPZ strips the same characters in SQL, so a change to this set has to be made there too.
QString NrDokDoPorownania(const QString &nr)
{
    static const QRegularExpression znaki(QStringLiteral("[\\\\/\\-.,\"\\s]"));
    QString s = nr.trimmed().toUpper();
    s.remove(znaki);
    return s;
}

// Without a connection passed in, an ODBC one is created. The two settings accessors are kept as
// plain pointers that the destructor does not delete, so they must outlive this object.
TImpDokZewn::TImpDokZewn(QString sekcja, QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
                         std::unique_ptr<db::OutsideSql> zewn, TDialektZewn dialekt)
    : m_sekcja(std::move(sekcja)), m_local(std::move(local)), m_centrala(centrala), m_stacja(stacja),
      m_zewn(zewn ? std::move(zewn) : std::make_unique<db::OdbcOutsideSql>()), m_dialekt(dialekt),
      m_vt(QStringLiteral("vtPozycjeDok"))
{
}

TImpDokZewn::~TImpDokZewn()
{
    CloseConnections();
}

bool TImpDokZewn::polacz()
{
    // An open connection is reused as it is. Changed settings take effect only after
    // CloseConnections.
    if (m_zewn->IsOpen())
        return true;
    const TPolaczenieTds t = PolaczenieTds(CzytajPolaczenie(m_centrala, m_stacja, m_sekcja),
                                           QStringLiteral("vask_") + m_sekcja.toLower());
    if (!t.Blad.isEmpty()) {
        ErrorMsg = t.Blad;
        return false;
    }
    QString blad;
    QString plik;
    // The configuration file must be written before Connect, since the connection string merely
    // names its section. Each source has a file of its own, "vask_wfmag.conf" for the section
    // WFMAG, and a failed write ends the attempt.
    if (!t.Konfiguracja.isEmpty()) {
        const QString folder = FolderTds.isEmpty() ? db::FreeTdsConfDir() : FolderTds;
        plik = QDir(folder).filePath(QStringLiteral("vask_") + m_sekcja.toLower() + QStringLiteral(".conf"));
        if (!db::WriteFreeTdsConf(plik, t.Konfiguracja, blad)) {
            ErrorMsg = blad;
            return false;
        }
    }
    // The path is empty when no configuration was needed, and it is handed over in that case as
    // well.
    m_zewn->SetFreeTdsConf(plik);
    if (!m_zewn->Connect(t.Polaczenie, blad))
        ErrorMsg = blad;
    return m_zewn->IsOpen();
}

void TImpDokZewn::CloseConnections()
{
    m_zewn->Close();
}

// An empty result means that no station is configured or that there is no accessor; the WF-MAG
// search then returns no notes.
QString TImpDokZewn::stacjaID() const
{
    return m_stacja ? m_stacja->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QString()).trimmed()
                    : QString();
}

// Fills the position table in two passes: first every query row is matched to a local article by
// barcode, then the rows are copied in the order of the article names. 'liczby' names the columns
// to be stored as Currency, which Kwota can then read back without converting.
void TImpDokZewn::wypelnijPozycje(db::TMemDataSet &q, const QStringList &liczby)
{
    // The table takes the query's columns the first time, then keeps them.
    TdmQueryToVT::InitVT(m_vt, &q);
    struct Dopasowanie
    {
        int wiersz;
        QString nazwa;
        qint32 id;
    };
    std::vector<Dopasowanie> wiersze;
    // Prepared once and bound again for each row. When a barcode is recorded several times, the
    // entry with the lowest id decides the article.
    db::SqlQuery kod(m_local, QStringLiteral("select p.id, p.nazwa from kodkreskowy k join poztow p on p.id = k.recid "
                                             "where k.tableid = 2 and k.kodkresk = :k order by k.id limit 1"));
    for (int r = 0; r < q.RecordCount(); ++r) {
        // A row without a barcode or without a match keeps id 0 and an empty name, which
        // CzySaNieprzypisanePT later reports as unassigned.
        Dopasowanie d{r, QString(), 0};
        const QString ean = wiersz(q, r, QStringLiteral("KOD_KRESKOWY")).trimmed();
        if (!ean.isEmpty()) {
            kod.bind(QStringLiteral(":k"), ean).run();
            if (kod.next()) {
                d.id = qint32(kod.integer(QStringLiteral("id")));
                d.nazwa = kod.text(QStringLiteral("nazwa")).left(30);
            }
        }
        wiersze.push_back(d);
    }
    // Unmatched rows have an empty name and so come first, where the user has to assign them. The
    // stable sort keeps the order of the query among equal names.
    std::stable_sort(wiersze.begin(), wiersze.end(),
                     [](const Dopasowanie &a, const Dopasowanie &b) { return a.nazwa < b.nazwa; });
    m_vt.SetState(db::TDumpDataSet::dsInsert);
    for (const Dopasowanie &d : wiersze) {
        // CopyRecord is given only the two tables, so both cursors have to stand on the right rows
        // before it runs: the source on the matched row, the target on the one just appended.
        q.SetRecNo(d.wiersz);
        m_vt.AppendRow({});
        m_vt.SetRecNo(m_vt.RecordCount() - 1);
        TdmQueryToVT::CopyRecord(q, m_vt);
        for (const QString &l : liczby)
            ustaw(m_vt, l, QVariant::fromValue(db::OdbcNumber(wartosc(q, d.wiersz, l))));
        // The query delivers these two columns as '' and 0 placeholders; the match found above
        // replaces them.
        ustaw(m_vt, QStringLiteral("VASK_NAZWA"), d.nazwa);
        ustaw(m_vt, QStringLiteral("VASK_POZTOWID"), d.id);
    }
    m_vt.SetState(db::TDumpDataSet::dsBrowse);
    m_vt.SetRecNo(0);
}

QVariant TImpDokZewn::Pole(int r, const QString &nazwa) const
{
    return wartosc(m_vt, r, nazwa);
}

// Cells that already hold a Currency are returned unchanged, others are converted from whatever
// the driver delivered.
Currency TImpDokZewn::Kwota(int r, const QString &nazwa) const
{
    const QVariant v = wartosc(m_vt, r, nazwa);
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : db::OdbcNumber(v);
}

// By default each position counts; a source overrides this to leave some out of the checks and
// totals.
bool TImpDokZewn::Przenoszona(int) const
{
    return true;
}

// A missing VASK_POZTOWID column reads as 0 and therefore counts as unassigned too.
bool TImpDokZewn::CzySaNieprzypisanePT() const
{
    for (int r = 0; r < m_vt.RecordCount(); ++r)
        if (Przenoszona(r) && Pole(r, QStringLiteral("VASK_POZTOWID")).toInt() <= 0)
            return true;
    return false;
}

// The answer for a source that has no gross purchase prices to compare.
bool TImpDokZewn::CzySaCenyZakupuSaWieksze() const
{
    return false;
}

// Collects each article that appears with more than one sale price, once each, and clears what
// dupID held before. Article 7 at 2.00 and 2.50 with article 9 at 1.00 gives true and the list
// "7". Unassigned rows are left out, because their shared id 0 would make different goods look
// like one article.
bool TImpDokZewn::CzySaRozneCenyTychSamychPT(QStringList &dupID) const
{
    dupID.clear();
    QList<QPair<QString, Currency>> pary;
    for (int r = 0; r < m_vt.RecordCount(); ++r) {
        const qint32 id = Pole(r, QStringLiteral("VASK_POZTOWID")).toInt();
        if (id > 0 && Przenoszona(r))
            pary.push_back({QString::number(id), Kwota(r, QStringLiteral("CENA_BRUTTO_ZA_SZT"))});
    }
    // The ids are sorted as text, so "10" stands before "9". That is enough here, as equal ids
    // only need to be neighbours.
    std::stable_sort(pary.begin(), pary.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    bool wynik = false;
    // 'wzor' is the first row of the current group, and the later rows of the group are compared
    // with it. It moves on when the id changes.
    for (qsizetype i = 1, wzor = 0; i < pary.size(); ++i) {
        if (pary[i].first == pary[wzor].first) {
            if (pary[i].second != pary[wzor].second) {
                wynik = true;
                if (!dupID.contains(pary[i].first))
                    dupID << pary[i].first;
            }
        } else {
            wzor = i;
        }
    }
    return wynik;
}

// Products keep four decimals and only the sum is rounded to two, so that rounding does not pile
// up row by row: two rows of 0.5 at 0.01 add 0.0050 each and total 0.01.
Currency TImpDokZewn::ObliczWartoscBruttoSprzed() const
{
    Currency suma;
    for (int r = 0; r < m_vt.RecordCount(); ++r)
        if (Przenoszona(r))
            suma += Kwota(r, QStringLiteral("ILOSC")).multipliedBy(Kwota(r, QStringLiteral("CENA_BRUTTO_ZA_SZT")), 4);
    return RoundCurrDec(2, suma);
}

// Works like the sale total, with four decimals per row and one rounding at the end, but on the
// net purchase price.
Currency TImpDokZewn::ObliczWartoscNettoZakupu() const
{
    Currency suma;
    for (int r = 0; r < m_vt.RecordCount(); ++r)
        if (Przenoszona(r))
            suma += Kwota(r, QStringLiteral("ILOSC")).multipliedBy(Kwota(r, QStringLiteral("ZAKUP_CENA_NETTO")), 4);
    return RoundCurrDec(2, suma);
}

// The result 0 stands for an unassigned position, an unknown article and a rate of 0 alike, so a
// caller cannot tell them apart.
qint32 TImpDokZewn::PTvatProc(qint32 ptID)
{
    if (ptID <= 0)
        return 0;
    db::SqlQuery q(m_local, QStringLiteral("select v.wartosc from poztow p join vat v on v.id = p.vatid where p.id = :id"));
    q.bind(QStringLiteral(":id"), ptID).run();
    return q.next() ? qint32(q.integer(QStringLiteral("wartosc"))) : 0;
}

// Tells whether a receipt already carries this note's number, ignoring case, spaces and
// separators.
bool TImpDokZewn::CzyJestPZ(const QString &NrWZ)
{
    const QString nr = NrDokDoPorownania(NrWZ);
    // A number made up of separators alone would otherwise equal every receipt with an empty
    // odbiorcadok, since the query turns null into ''.
    if (nr.isEmpty())
        return false;
    db::SqlQuery q(m_local, QStringLiteral("select 1 from nagldokprzych where upper(regexp_replace(coalesce(odbiorcadok, "
                                           "''), '[\\\\/.,\"[:space:]-]', '', 'g')) = :nr limit 1"));
    q.bind(QStringLiteral(":nr"), nr).run();
    return q.next();
}

TImpDokzWFMag::TImpDokzWFMag(QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
                             std::unique_ptr<db::OutsideSql> zewn, TDialektZewn dialekt)
    : TImpDokZewn(kSekcja, std::move(local), centrala, stacja, std::move(zewn), dialekt)
{
}

QString TImpDokzWFMag::tabela(const char *nazwa) const
{
    // The contractors are read without locks where the server knows the hint.
    const QString t = QStringLiteral("dbo.") + QLatin1String(nazwa);
    return dialekt() == TDialektZewn::MsSql && QLatin1String(nazwa) == QLatin1String("KONTRAHENT")
               ? t + QStringLiteral(" WITH (NOLOCK)")
               : t;
}

// Finds this station's notes whose number contains the given text. The contractor must carry the
// station's identifier in the configured POLE column. A failed connection or missing setting gives
// a table without any columns, whereas a search without hits has the columns but no rows.
db::TMemDataSet TImpDokzWFMag::SzukajDokumentu(const QString &aNumer)
{
    db::TMemDataSet wynik(QStringLiteral("qrySzukajDok"));
    if (!polacz())
        return wynik;
    const QString kolumna = KolumnaPole(
        centrala() ? centrala()->ReadString(kKolumny, QStringLiteral("Kontrahent_StacjaID_PoleNR"), QStringLiteral("2"))
                   : QStringLiteral("2"));
    const QString stacja = stacjaID();
    // A setting outside POLE1..POLE10 names no column: no station, no note.
    if (kolumna.isEmpty() || stacja.isEmpty())
        return wynik;
    // Spaces are removed on both sides: "wz 12" is bound as "%WZ 12%", compared as "%WZ12%", and
    // so finds "WZ 12/7" as well as "WZ12/7".
    const QString sql =
        QStringLiteral("SELECT d.ID_DOK_MAGAZYNOWEGO, d.ID_KONTRAHENTA, k.NAZWA AS KONTRAHENT_NAZWA, d.NUMER, d.DATA, "
                       "d.WARTOSC_BRUTTO, d.WARTOSC_NETTO FROM ")
        + tabela("DOKUMENT_MAGAZYNOWY") + QStringLiteral(" d JOIN ") + tabela("KONTRAHENT")
        + QStringLiteral(" k ON k.ID_KONTRAHENTA = d.ID_KONTRAHENTA "
                         "WHERE UPPER(REPLACE(d.NUMER, ' ', '')) LIKE REPLACE(:NUMER, ' ', '') AND LTRIM(RTRIM(k.")
        + kolumna
        + QStringLiteral(")) = :STACJA ORDER BY d.DATA DESC, d.ID_DOK_MAGAZYNOWEGO DESC");
    const db::TMemDataSet q = zewn().Query(
        sql,
        {{QStringLiteral(":NUMER"), QStringLiteral("%") + aNumer.trimmed().toUpper() + QStringLiteral("%")},
         {QStringLiteral(":STACJA"), stacja}},
        kNajwiecejDokumentow);
    for (const char *f : {"ID_DOK_MAGAZYNOWEGO", "ID_KONTRAHENTA", "KONTRAHENT_NAZWA", "NUMER", "DATA"})
        wynik.AddField(QLatin1String(f));
    wynik.AddField(QStringLiteral("WARTOSC_BRUTTO"), true);
    wynik.AddField(QStringLiteral("WARTOSC_NETTO"), true);
    for (int r = 0; r < q.RecordCount(); ++r) {
        // DATA arrives as a day number and is stored as a date; a missing value reads as 0 and
        // shows as the base date.
        wynik.AppendRow({wartosc(q, r, QStringLiteral("ID_DOK_MAGAZYNOWEGO")).toLongLong(),
                         wartosc(q, r, QStringLiteral("ID_KONTRAHENTA")).toLongLong(),
                         wiersz(q, r, QStringLiteral("KONTRAHENT_NAZWA")), wiersz(q, r, QStringLiteral("NUMER")),
                         DataWFMag(wartosc(q, r, QStringLiteral("DATA")).toLongLong()),
                         QVariant::fromValue(db::OdbcNumber(wartosc(q, r, QStringLiteral("WARTOSC_BRUTTO")))),
                         QVariant::fromValue(db::OdbcNumber(wartosc(q, r, QStringLiteral("WARTOSC_NETTO"))))});
    }
    return wynik;
}

bool TImpDokzWFMag::PobierzPozycje(qint64 ID_DOK_MAGAZYNOWEGO)
{
    if (!polacz())
        return false;
    // The left join keeps positions whose article has no purchase price. MIN picks a single price
    // type, so several matching ones do not multiply the positions.
    const QString sql =
        QStringLiteral("SELECT p.ID_DOK_MAGAZYNOWEGO, p.ID_ARTYKULU, '' AS VASK_NAZWA, 0 AS VASK_POZTOWID, p.NAZWA, "
                       "p.ILOSC, p.KOD_KRESKOWY, p.INDEKS_KATALOGOWY, p.CENA_BRUTTO, p.CENA_BRUTTO AS "
                       "CENA_BRUTTO_ZA_SZT, p.JEDNOSTKA, p.PRZELICZNIK, c.CENA_NETTO AS ZAKUP_CENA_NETTO, "
                       "c.CENA_BRUTTO AS ZAKUP_CENA_BRUTTO FROM ")
        + tabela("POZYCJA_DOKUMENTU_MAGAZYNOWEGO_V") + QStringLiteral(" p LEFT JOIN ") + tabela("CENA_ARTYKULU")
        + QStringLiteral(" c ON c.ID_ARTYKULU = p.ID_ARTYKULU AND c.ID_CENY = (SELECT MIN(z.ID_CENY) FROM ")
        + tabela("CENA")
        + QStringLiteral(" z WHERE UPPER(z.NAZWA) = 'ZAKUP' AND z.AKT_CEN_PRZY_DOSTAWIE = 1) "
                         "WHERE p.ID_DOK_MAGAZYNOWEGO = :ID ORDER BY p.ID_POZ_DOK_MAG");
    db::TMemDataSet q = zewn().Query(sql, {{QStringLiteral(":ID"), ID_DOK_MAGAZYNOWEGO}});
    // CENA_BRUTTO_ZA_SZT is not in the list because the loop below computes it for each row.
    wypelnijPozycje(q, {QStringLiteral("ILOSC"), QStringLiteral("CENA_BRUTTO"), QStringLiteral("PRZELICZNIK"),
                        QStringLiteral("ZAKUP_CENA_NETTO"), QStringLiteral("ZAKUP_CENA_BRUTTO")});
    db::TMemDataSet &vt = Pozycje();
    vt.SetState(db::TDumpDataSet::dsEdit);
    for (int r = 0; r < vt.RecordCount(); ++r) {
        vt.SetRecNo(r);
        const Currency cena = Kwota(r, QStringLiteral("CENA_BRUTTO"));
        const Currency przelicznik = Kwota(r, QStringLiteral("PRZELICZNIK"));
        // The note's price is for a whole unit of PRZELICZNIK pieces: 12.00 with a factor of 6
        // gives 2.00 apiece. A factor of 1 or less leaves the price alone, which also rules out
        // dividing by zero.
        ustaw(vt, QStringLiteral("CENA_BRUTTO_ZA_SZT"),
              QVariant::fromValue(przelicznik <= Currency::fromInt(1) ? cena : cena.dividedBy(przelicznik, 4)));
        ustaw(vt, QStringLiteral("ZAKUP_CENA_NETTO"),
              QVariant::fromValue(RoundCurrDec(2, Kwota(r, QStringLiteral("ZAKUP_CENA_NETTO")))));
    }
    vt.SetState(db::TDumpDataSet::dsBrowse);
    vt.SetRecNo(0);
    return true;
}

// True as soon as one gross purchase price exceeds the gross sale price per piece; equal prices do
// not count. The const_cast is there only to reach the row count through Pozycje.
bool TImpDokzWFMag::CzySaCenyZakupuSaWieksze() const
{
    for (int r = 0; r < const_cast<TImpDokzWFMag *>(this)->Pozycje().RecordCount(); ++r)
        if (Kwota(r, QStringLiteral("ZAKUP_CENA_BRUTTO")) > Kwota(r, QStringLiteral("CENA_BRUTTO_ZA_SZT")))
            return true;
    return false;
}

// An empty result means that the setting names no column; the import then treats that field as
// empty instead of failing.
QString TImpDokzWFMag::kolumna(const char *ustawienie, const char *domyslna) const
{
    return KolumnaPole(centrala() ? centrala()->ReadString(kKolumny, QLatin1String(ustawienie),
                                                           QLatin1String(domyslna), true)
                                  : QLatin1String(domyslna));
}

// Writes the initial settings without overwriting any that are present, and does nothing without
// the head office's accessor.
void TImpDokzWFMag::ZalozRejestry(const QDate &dzis)
{
    TRegAccess *c = centrala();
    if (!c)
        return;
    bool jest = false;
    // One of these values is enough to treat the section as configured, so a partly filled one
    // gets no defaults mixed in.
    for (const char *v : {"SysUser", "Login", "Pass", "Server"})
        jest = jest || c->ValueExists(kSekcja, QLatin1String(v));
    if (!jest) {
        c->WriteBool(kSekcja, QStringLiteral("SysUser"), true);
        c->WriteString(kSekcja, QStringLiteral("Server"), QStringLiteral("SQLEXPRESS"));
        c->WriteString(kSekcja, QStringLiteral("DB"), QStringLiteral("WAPRO"));
        c->WriteString(kSekcja, QStringLiteral("DodParamPolaczenia"), QString());
        c->WriteDateTime(kSekcja, QStringLiteral("ImpOdDaty"), QDateTime(dzis.addMonths(-3), QTime()));
    }
    // The column numbers are checked one by one, independently of the connection values, so a
    // single missing one is added to an existing setup.
    for (const auto &[v, d] : {std::pair{"Dokument_magazynowy_VaskTypDok_PoleNR", "1"},
                               std::pair{"Dokument_magazynowy_VaskNrDok_PoleNR", "2"},
                               std::pair{"Kontrahent_StacjaID_PoleNR", "2"}})
        if (!c->ValueExists(kKolumny, QLatin1String(v)))
            c->WriteString(kKolumny, QLatin1String(v), QLatin1String(d));
}

// Copies outside documents issued since the stored start date into zewnnagldokprzych and moves
// that date forward. Lookups and writes go through SesjaCentrali, not through the local database
// used for matching articles. Running it again is harmless to existing records: a known document
// is not inserted twice. False means that the connection failed, with the reason in ErrorMsg.
bool TImpDokzWFMag::ImportujDokumenty(const QDate &dzis)
{
    ErrorMsg.clear();
    // Closes the connection on every way out, including the early return when connecting fails.
    struct Zamknij
    {
        TImpDokzWFMag &m;
        ~Zamknij() { m.CloseConnections(); }
    } zamknij{*this};
    if (!polacz())
        return false;
    const QString typKol = kolumna("Dokument_magazynowy_VaskTypDok_PoleNR", "1");
    const QString nrKol = kolumna("Dokument_magazynowy_VaskNrDok_PoleNR", "2");
    const QString stacjaKol = kolumna("Kontrahent_StacjaID_PoleNR", "2");
    TRegAccess *c = centrala();
    QDateTime odDaty = QDateTime(dzis.addMonths(-3), QTime());
    if (c)
        odDaty = c->ReadDateTime(kSekcja, QStringLiteral("ImpOdDaty"), odDaty);

    QString pola;
    // All ten POLE columns of the document and the contractor are fetched under fixed aliases, so
    // the configured numbers pick an alias later and do not alter the query.
    for (int i = 1; i <= 10; ++i)
        pola += QStringLiteral(", d.POLE%1 AS DOKUMENT_MAGAZYNOWY_POLE%1, k.POLE%1 AS KONTRAHENT_POLE%1").arg(i);
    const QString sql =
        QStringLiteral("SELECT LTRIM(RTRIM(t.SYGNATURA)) AS RODZAJ, d.DATA_WYD, k.NAZWA AS KONTRAHENT_NAZWA, "
                       "d.ID_DOK_MAGAZYNOWEGO, d.NUMER, d.RODZAJ_DOKUMENTU, d.ID_TYPU, d.WARTOSC_BRUTTO, "
                       "d.WARTOSC_NETTO, d.ID_KONTRAHENTA")
        + pola + QStringLiteral(" FROM ") + tabela("DOKUMENT_MAGAZYNOWY") + QStringLiteral(" d JOIN ")
        + tabela("TYP_DOKUMENTU_MAGAZYNOWEGO") + QStringLiteral(" t ON t.ID_TYPU = d.ID_TYPU LEFT JOIN ")
        + tabela("KONTRAHENT")
        + QStringLiteral(" k ON k.ID_KONTRAHENTA = d.ID_KONTRAHENTA WHERE LTRIM(RTRIM(t.SYGNATURA)) IN ('PZ', 'WZ', "
                         "'PW') AND d.DATA >= :ODDNIA ORDER BY d.DATA_WYD, d.ID_DOK_MAGAZYNOWEGO");
    const db::TMemDataSet q = zewn().Query(sql, {{QStringLiteral(":ODDNIA"), DzienWFMag(odDaty.date())}});

    const auto tekst = [&q](int r, const QString &k) { return k.isEmpty() ? QString() : wiersz(q, r, k).trimmed(); };
    db::SqlQuery szukaj(SesjaCentrali, QStringLiteral("select zewnnagldokprzychid, dotyczytypdok from zewnnagldokprzych "
                                                      "where systemid = 1 and zewndokid = :id"));
    for (int r = 0; r < q.RecordCount(); ++r) {
        const QString rodzaj = wiersz(q, r, QStringLiteral("RODZAJ")).trimmed();
        const QString numer = wiersz(q, r, QStringLiteral("NUMER"));
        const QDateTime wydany(DataWFMag(wartosc(q, r, QStringLiteral("DATA_WYD")).toLongLong()), QTime());
        // The signature and the number must agree: "WZ 5/A" signed WZ gives 3 and "PW 5" signed PW
        // gives 58. Everything else, PZ included, gives 0 and is not stored.
        const int typ = numer.contains(QLatin1String("PW ")) && rodzaj == QLatin1String("PW")   ? 58
                        : numer.contains(QLatin1String("WZ ")) && rodzaj == QLatin1String("WZ") ? 3
                                                                                                 : 0;
        if (typ > 0) {
            const qint64 id = wartosc(q, r, QStringLiteral("ID_DOK_MAGAZYNOWEGO")).toLongLong();
            const QString dotTyp = tekst(r, typKol.isEmpty() ? QString() : QStringLiteral("DOKUMENT_MAGAZYNOWY_") + typKol);
            const QString dotNr = tekst(r, nrKol.isEmpty() ? QString() : QStringLiteral("DOKUMENT_MAGAZYNOWY_") + nrKol);
            bool ok = false;
            // Text that is not a whole number leaves ok false, and the station is then stored as
            // 0.
            const int stacjaDok =
                tekst(r, stacjaKol.isEmpty() ? QString() : QStringLiteral("KONTRAHENT_") + stacjaKol).toInt(&ok);
            szukaj.bind(QStringLiteral(":id"), id).run();
            bool zapisany = false;
            if (!szukaj.next()) {
                // The tax is not read but derived as gross minus net: 123.00 and 100.00 give
                // 23.00.
                const Currency brutto = db::OdbcNumber(wartosc(q, r, QStringLiteral("WARTOSC_BRUTTO")));
                const Currency netto = db::OdbcNumber(wartosc(q, r, QStringLiteral("WARTOSC_NETTO")));
                db::SqlQuery w(SesjaCentrali, QStringLiteral(
                    "insert into zewnnagldokprzych (zewnnagldokprzychid, systemid, zewndokid, nrdok, data, typdok, "
                    "razemsprzvat, razemsprzbrutto, kontrahentnazwa, zewnkontrahentid, dotyczytypdok, dotyczynrdok, "
                    "stacjaid) values (0, 1, :zewndokid, :nrdok, :data, :typdok, :vat, :brutto, :kontrahent, "
                    ":zewnkontrahent, :dottyp, :dotnr, :stacja)"));
                w.bind(QStringLiteral(":zewndokid"), id)
                    .bind(QStringLiteral(":nrdok"), numer)
                    .bind(QStringLiteral(":data"), wydany)
                    .bind(QStringLiteral(":typdok"), typ)
                    .bind(QStringLiteral(":vat"), brutto - netto)
                    .bind(QStringLiteral(":brutto"), brutto)
                    .bind(QStringLiteral(":kontrahent"), wiersz(q, r, QStringLiteral("KONTRAHENT_NAZWA")))
                    .bind(QStringLiteral(":zewnkontrahent"), wartosc(q, r, QStringLiteral("ID_KONTRAHENTA")).toLongLong())
                    .bind(QStringLiteral(":dottyp"), dotTyp.left(8))
                    .bind(QStringLiteral(":dotnr"), dotNr.left(48))
                    .bind(QStringLiteral(":stacja"), ok ? stacjaDok : 0);
                w.run();
                zapisany = true;
            } else if (!dotTyp.isEmpty() && !dotNr.isEmpty()
                       && szukaj.text(QStringLiteral("dotyczytypdok")).trimmed().isEmpty()
                       && szukaj.integer(QStringLiteral("zewnnagldokprzychid")) > 0) {
                // Reached for a known document whose reference was still empty when stored and has
                // since been filled in at the source. Both type and number must be there, and a
                // recorded reference is not overwritten.
                db::SqlQuery w(SesjaCentrali, QStringLiteral(
                    "update zewnnagldokprzych set dotyczytypdok = :dottyp, dotyczynrdok = :dotnr, stacjaid = :stacja "
                    "where zewnnagldokprzychid = :id"));
                w.bind(QStringLiteral(":dottyp"), dotTyp.left(8))
                    .bind(QStringLiteral(":dotnr"), dotNr.left(48))
                    .bind(QStringLiteral(":stacja"), ok ? stacjaDok : 0)
                    .bind(QStringLiteral(":id"), szukaj.integer(QStringLiteral("zewnnagldokprzychid")));
                w.run();
                zapisany = true;
            }
            // A later document written moves the start on at once.
            if (zapisany && wydany > odDaty && c)
                c->WriteDateTime(kSekcja, QStringLiteral("ImpOdDaty"), wydany);
        }
        // Rows that were not stored move the start as well, so the date ends at the latest issue
        // date read, or stays as it was.
        if (wydany > odDaty)
            odDaty = wydany;
    }
    // The next query includes this day again because it compares with >=. Documents added later on
    // the same day are thus picked up, and the lookup by zewndokid skips those already stored.
    if (c)
        c->WriteDateTime(kSekcja, QStringLiteral("ImpOdDaty"), odDaty);
    return true;
}

} // namespace vask::purchases
