// The companion writers of the sales-document engine: numbers, department,
// extra information, correction reason, terminal record, payment rows and the
// error logs.

#include "sales/dmdokrozch.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/msgtags.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmksef.h"
#include "sales/doccorrdict.h"
#include "sales/ksefswitches.h"
#include "sales/sumdokrozch.h"

#include <QFile>
#include <QTextStream>

namespace vask::sales {

namespace {

const QString kZlyTypDok = QStringLiteral("Podany typ dokumentu <typ /> jest nieprawidłowy!");

} // namespace

// Both checks come before the generator is touched, so a document without a header or type is
// refused without drawing a number. The number ends up in two places, FNrDok and the header
// record, which have to agree.
void TdmDokRozch::NadajNumer()
{
    if (m_naglowek.isEmpty())
        throw EDokRozch(QStringLiteral("Dokument nie ma żadnych pozycji!"), drcBrakPoz);
    const qint32 typ = qint32(m_naglowek.integer(QStringLiteral("typdok")));
    if (typ == 0)
        throw EDokRozch::CreateFmt(kZlyTypDok, {MsgTagParam(QStringLiteral("<typ />"), 0)}, drcZlyTypDok);
    db::TDokNrGen &gen = generatorNr();
    QString nr;
    gen.GetDokNrOK(quint16(typ), quint16(podtypNumeru(typ)), nr, QDateTime());
    FNrDok = nr;
    m_naglowek.setValue(QStringLiteral("nrdok"), nr);
}

// Chooses the number series within a document type. Only two types have one: type 4 uses
// FSubTypDok, and type 18 uses 1 when the transaction type is IW. Type 18 with another transaction
// type falls through to 0, like the remaining types.
qint32 TdmDokRozch::podtypNumeru(qint32 typ) const
{
    if (typ == 4)
        return FSubTypDok;
    if (typ == 18 && FTypTransakcji == QLatin1String("IW"))
        return 1;
    return 0;
}

// Created on first use, with the clock set in m_srodowisko at that moment; a clock exchanged later
// does not reach a generator that already exists. NadajNumer and NadajNrTrans share it, while
// NadajFCNrObcy makes its own.
db::TDokNrGen &TdmDokRozch::generatorNr()
{
    // One generator for the module's life keeps its prepared statements.
    if (!m_generatorNr)
        m_generatorNr = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    return *m_generatorNr;
}

// The transaction number is kept in FNrTrans only; the header record is not changed here.
void TdmDokRozch::NadajNrTrans()
{
    qint32 nr = 0;
    generatorNr().GetNewDokNr(14, 0, nr);
    FNrTrans = nr;
}

// The number series is picked by the digits of the fiscal printer's number: "AB 0123" gives the
// text 0123 and so subtype 123, and a number without digits gives subtype 0.
void TdmDokRozch::NadajFCNrObcy()
{
    QString cyfry;
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps the ASCII ones
    // alone.
    for (QChar c : m_numerDrukFisk)
        if (c.isDigit() && c.unicode() < 128)
            cyfry += c;
    bool ok = false;
    qint32 subTyp = cyfry.isEmpty() ? 0 : cyfry.toInt(&ok);
    if (!cyfry.isEmpty() && !ok)
        subTyp = m_numerDrukFisk.toInt();
    // This generator lives for the one call and is separate from the shared one.
    auto gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    qint32 id = 0;
    QString nr;
    gen->GetDokNrForCom(34, quint16(subTyp), id, nr);
    // The release needs the id and the number that GetDokNrForCom has just filled in, so the two
    // calls cannot change places. FNrObcy is set last and stays as it was if either call raises.
    gen->ReleaseOKForCom(nr, id);
    FNrObcy = nr;
}

// Does nothing while the KSeF switch is off according to the engine's clock. The ID is that of the
// stored header, so the document has to be saved before this call.
void TdmDokRozch::NadajKSEFUUID(qint32 NaglDokRozchID)
{
    if (!CzyKSEFAktywny(m_greg.get(), m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock()))
        return;
    TDataModuleKsef ksef(m_db);
    ksef.GenerateAndSaveKsefUUID(NaglDokRozchID);
}

// Fills kontoid only while it is 0, so a department chosen earlier is kept. The sources are tried
// in a fixed order: the vehicle, the driver, the vehicle's card, the driver's card.
void TdmDokRozch::UstalDzialDokumentu()
{
    if (m_naglowek.integer(QStringLiteral("kontoid")) != 0)
        return;
    // Without a vehicle, a driver or a card every branch below is empty.
    if (m_naglowek.integer(QStringLiteral("idauto")) <= 0 && m_naglowek.integer(QStringLiteral("idkierowca")) <= 0
        && m_naglowek.text(QStringLiteral("nrkartaauto")).isEmpty()
        && m_naglowek.text(QStringLiteral("nrkartakierowca")).isEmpty())
        return;
    // nullif turns a department of 0 into null, so coalesce moves on to the next source. A vehicle
    // with department 0 and a driver with department 7 give 7. When no source has one the result
    // is 0 and the header stays unchanged.
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral(
        "select coalesce((select nullif(dzialid, 0) from auto where id = :auto and :auto > 0), "
        "                (select nullif(dzialid, 0) from bokierowca where id = :kier and :kier > 0), "
        "                (select nullif(a.dzialid, 0) from kodkreskowy k join auto a on a.id = k.recid "
        "                  where k.tableid = 81 and k.kodkresk = :kartaauto limit 1), "
        "                (select nullif(b.dzialid, 0) from kodkreskowy k join bokierowca b on b.id = k.recid "
        "                  where k.tableid = 80 and k.kodkresk = :kartakier limit 1), 0)"));
    q.bind(QStringLiteral(":auto"), qint32(m_naglowek.integer(QStringLiteral("idauto"))));
    q.bind(QStringLiteral(":kier"), qint32(m_naglowek.integer(QStringLiteral("idkierowca"))));
    q.bind(QStringLiteral(":kartaauto"), m_naglowek.text(QStringLiteral("nrkartaauto")));
    q.bind(QStringLiteral(":kartakier"), m_naglowek.text(QStringLiteral("nrkartakierowca")));
    q.run();
    if (q.next() && q.integer(0) > 0)
        m_naglowek.setValue(QStringLiteral("kontoid"), qint32(q.integer(0)));
}

// Unlike UstalDzialDokumentu this does not look at the present kontoid and overwrites it when the
// card leads to a department. A vehicle card decides alone: the driver's card is read only when
// the vehicle card is empty, not when it leads nowhere.
void TdmDokRozch::UstalDzialZKarty()
{
    const QString kartaAuto = m_naglowek.text(QStringLiteral("nrkartaauto"));
    const bool auto_ = !kartaAuto.isEmpty();
    db::SqlQuery q(m_db, auto_ ? QStringLiteral("select coalesce(a.dzialid, 0) from kodkreskowy k join auto a on a.id = k.recid "
                                                "where k.tableid = 81 and k.kodkresk = :karta limit 1")
                               : QStringLiteral("select coalesce(b.dzialid, 0) from kodkreskowy k join bokierowca b "
                                                "on b.id = k.recid where k.tableid = 80 and k.kodkresk = :karta limit 1"));
    q.bind(QStringLiteral(":karta"), auto_ ? kartaAuto : m_naglowek.text(QStringLiteral("nrkartakierowca")));
    q.run();
    // A card that is unknown, or whose owner has department 0, leaves kontoid as it was.
    if (q.next() && q.integer(0) > 0)
        m_naglowek.setValue(QStringLiteral("kontoid"), qint32(q.integer(0)));
}

// The temperature is not part of the test: it is stored along with other information but does not
// cause a row by itself.
bool TdmDokRozch::MaDodInfo() const
{
    return !(FDodInfo_Uwagi.isEmpty() && FDodInfo_1.isEmpty() && FDodInfo_2.isEmpty() && FDodInfo_NrWiniety.isEmpty()
             && FDodInfo_NrDowoduTozsamosci.isEmpty() && FGestosc == Currency());
}

void TdmDokRozch::ZapiszDodInfoDlaDok()
{
    if (!MaDodInfo())
        return;
    const qint32 id = DokID();
    // The row uses the document's ID as its own key, so there is nothing to attach it to before
    // the header has an ID.
    if (id <= 0)
        return;
    // A document saved again keeps one row.
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into dodnagrozch (id, uwagi, uwagi1, uwagi2, nrwiniety, nrdowodutozsamosci, bogestosc, botemperatura) "
        "values (:id, :uwagi, :uwagi1, :uwagi2, :nrwiniety, :nrdowodu, :gestosc, :temperatura) "
        "on conflict (id) do update set uwagi = excluded.uwagi, uwagi1 = excluded.uwagi1, uwagi2 = excluded.uwagi2, "
        "nrwiniety = excluded.nrwiniety, nrdowodutozsamosci = excluded.nrdowodutozsamosci, "
        "bogestosc = excluded.bogestosc, botemperatura = excluded.botemperatura"));
    q.bind(QStringLiteral(":id"), id);
    // An empty remark is stored as a single dot, which readers of this column have to expect. The
    // other texts are stored as they are, also when empty.
    q.bind(QStringLiteral(":uwagi"), FDodInfo_Uwagi.isEmpty() ? QStringLiteral(".") : FDodInfo_Uwagi);
    q.bind(QStringLiteral(":uwagi1"), FDodInfo_1);
    q.bind(QStringLiteral(":uwagi2"), FDodInfo_2);
    q.bind(QStringLiteral(":nrwiniety"), FDodInfo_NrWiniety);
    q.bind(QStringLiteral(":nrdowodu"), FDodInfo_NrDowoduTozsamosci);
    q.bind(QStringLiteral(":gestosc"), FGestosc);
    q.bind(QStringLiteral(":temperatura"), FTemperatura);
    q.run();
}

// A correction reason exists only with an ID above 0; otherwise no row is written. DokID() ties
// the row to the header, so this belongs after the header has been stored.
void TdmDokRozch::ZapiszKorektaSlownik()
{
    if (FKorektaID <= 0)
        return;
    TDocCorrDict(m_db).SaveNewDocOutCorrDict(DokID(), FTypDok, FKorektaKod, FKorektaNazwa, FKorektaID);
}

// Runs one optional step inside a savepoint of the caller's transaction. A standard exception is
// logged as the prefix followed by its text, anything else as the prefix alone, and neither is
// passed on, so the caller does not learn that the step failed.
void TdmDokRozch::tolerowany(const QString &prefiks, const std::function<void()> &krok)
{
    // The step's rows go with a failure, the save's stay, and the save goes
    // on: these steps are extras the document is complete without.
    try {
        db::withSavepointInTransaction(m_db, krok);
    } catch (const std::exception &e) {
        SaveErrorToFile(prefiks + QString::fromUtf8(e.what()), QString());
    } catch (...) {
        SaveErrorToFile(prefiks, QString());
    }
}

// A null aPayTermData means there is no terminal record to store. The manager is created inside
// the tolerated step, so a failure to create it is logged like a failure to save.
void TdmDokRozch::ZapiszPayTermData(qint32 aDokID, qint32 aTypDok, qint32 aWorkerID, qint32 aWorkstation,
                                    const devices::TPaymentConfirmationPrintout *aPayTermData)
{
    if (!aPayTermData)
        return;
    tolerowany(QStringLiteral("TdmDokRozch.Zapisz -  ZapiszPayTermData "), [&] {
        // Without one handed in, the terminal's own facade on the engine's session.
        std::unique_ptr<devices::TPayTermRestManager> m = m_srodowisko.PayTermRestManager
                                                              ? m_srodowisko.PayTermRestManager()
                                                              : std::make_unique<devices::TPayTermRestManager>(m_db);
        m->SavePayTermTr(aDokID, aTypDok, *aPayTermData, aWorkstation, aWorkerID);
    });
}

// Splits the document's VAT over the payment rows by their gross and makes the parts add up to the
// total exactly. Should three rows each get 6.23 of a VAT of 18.70, their sum is 18.69 and the
// missing 0.01 is added to one row.
void TdmDokRozch::ObliczKwotyVatDlaFP(Currency WartoscDok, Currency WartoscVAT)
{
    if (m_formyPl.isEmpty())
        return;
    // A single row takes the whole VAT without any calculation. Its Kwota is not adjusted here;
    // formyPlZapis writes the document's gross in its place.
    if (m_formyPl.size() == 1) {
        m_formyPl[0].KwotaVat = WartoscVAT;
        return;
    }
    Currency suma;
    for (TFormaPlDokRozch &r : m_formyPl) {
        // A document with gross 0 has no proportion to split by. The rows get 0 and the correction
        // below then puts the whole VAT on one row.
        if (WartoscDok == Currency())
            r.KwotaVat = Currency();
        else
            r.KwotaVat = VatCzesciBrutto(WartoscVAT, r.Kwota, WartoscDok);
        suma += r.KwotaVat;
    }
    if (suma != WartoscVAT) {
        // Row 0 is the fallback when no row has TypFP 1; the list is not empty at this point, so
        // the index is valid.
        int cel = 0;
        for (int i = 0; i < m_formyPl.size(); ++i) {
            if (m_formyPl.at(i).TypFP == 1) {
                cel = i;
                break;
            }
        }
        m_formyPl[cel].KwotaVat += WartoscVAT - suma;
    }
}

// Prepares one insert for all payment rows without running it, so a caller can send it with other
// statements. False means there are no rows, and then sql and wartosci are left untouched. The VAT
// is split first because the values below read KwotaVat.
bool TdmDokRozch::formyPlZapis(qint32 aDokID, qint32 aTypDok, Currency aRazemBrutto, Currency aRazemVAT, QString &sql,
                               QVariantList &wartosci)
{
    ObliczKwotyVatDlaFP(aRazemBrutto, aRazemVAT);
    if (m_formyPl.isEmpty())
        return false;
    // The same document ID can occur under both table codes: 104 for a receipt, 18 for other
    // types. A wrong code would attach the rows to another record.
    const qint32 tabela = aTypDok == db::TypDokParagon ? 104 : 18;
    sql = QStringLiteral("insert into fpldok (dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values ");
    wartosci = {aDokID, tabela};
    const bool jeden = m_formyPl.size() == 1;
    for (int i = 0; i < m_formyPl.size(); ++i) {
        const TFormaPlDokRozch &r = m_formyPl.at(i);
        if (i)
            sql += QLatin1Char(',');
        // The document ID and table code are shared by all rows as $1 and $2, and each row adds
        // four values. The first row finds n = 2 and uses $3 to $6, the second finds n = 6 and
        // uses $7 to $10.
        const int n = int(wartosci.size());
        sql += QStringLiteral("($1::integer, $2::integer, $%1::integer, $%2::integer, $%3::numeric, $%4::numeric)")
                   .arg(n + 1).arg(n + 2).arg(n + 3).arg(n + 4);
        // The values must be appended in the order of the placeholders. A single row carries the
        // document's totals whatever its own amounts say.
        wartosci << r.FormaPlID << r.TerminPl << QVariant::fromValue(jeden ? aRazemBrutto : r.Kwota)
                 << QVariant::fromValue(jeden ? aRazemVAT : r.KwotaVat);
    }
    return true;
}

// Sends the statement of formyPlZapis on its own. Without payment rows nothing is sent.
void TdmDokRozch::ZapiszFormaPl(qint32 aDokID, qint32 aTypDok, Currency aRazemBrutto, Currency aRazemVAT)
{
    QString sql;
    QVariantList wartosci;
    if (!formyPlZapis(aDokID, aTypDok, aRazemBrutto, aRazemVAT, sql, wartosci))
        return;
    db::Pipeline p(m_db);
    p.add(sql, wartosci);
    // A run that fails as a whole and a statement that fails within it are reported separately, so
    // both are checked, and each raises DbException.
    if (!p.run())
        throw db::DbException(p.error());
    if (!p.results().front().ok)
        throw db::DbException(p.results().front().error);
}

void TdmDokRozch::SaveErrorToFile(const QString &aMsg, const QString &aMsgExt)
{
    // Never raises: its callers are already handling a failure. The text logs
    // do not raise, and a file that cannot be opened loses its line.
    const QString ws = QString::number(m_srodowisko.TerminalID);
    // The text logs are written before the database log, which shares the engine's session.
    db::LogSprzTransaction(aMsg);
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    QFile f(GetLogFolder() + QStringLiteral("vask_Info.log"));
    if (f.open(QIODevice::Append)) {
        QTextStream out(&f);
        out << ws << '-' << zegar.now().toString(QStringLiteral("yyyy-MM-dd  HH:mm  ")) << aMsg << "\r\n";
    }
    WriteLogMode(QStringLiteral("Sprzedaz_Info.log"), QStringLiteral("WID=") + ws + QStringLiteral(" - ") + aMsg, 0, 31);
    try {
        TdmOperLog log(std::make_shared<FixedSession>(m_db));
        // The terminal ID is copied into the function, so the log does not depend on the engine's
        // members.
        log.SetWorkstationSource([t = m_srodowisko.TerminalID] { return t; });
        // The workstation number is appended to the caller's text as well as to the default one,
        // so aMsgExt should end where a number can follow.
        const QString stara = (aMsgExt.isEmpty() ? QStringLiteral("Błąd przy zapisie dok. sprzedaży - St:") : aMsgExt) + ws;
        log.Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("DOK. ROZCHODU"), stara, QString(), aMsg);
    } catch (const std::exception &e) {
        // The database may be what failed; the text logs above hold the error.
        db::LogSprzTransaction(QStringLiteral("SaveErrorToFile.OperLog - ") + QString::fromUtf8(e.what()));
    }
}

} // namespace vask::sales
