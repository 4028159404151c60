/*
 * Builds the payment list of an invoice from the payment rows of documents and receipts, writes
 * it, and reads stored rows back. Two lists are kept apart: m_lista collects amounts per payment
 * form through AddFormPlat, and m_otwarte holds the rows last opened, with m_biezacy as the
 * current one. The source readers all end in AddFormPlat, with a sign that decides between adding
 * and subtracting. ZapiszFormPl then fits the collected list to the invoice totals and replaces
 * the stored rows. The list is not emptied by saving, so ClearFormPlat has to come before the next
 * invoice.
 */
#include "sales/dmefaksprz.h"

#include "db/records/odaformplat.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/salestables.h"
#include "sales/sumdokrozch.h"

namespace vask::sales {

namespace {

// Bit 128 is ignored, so kinds 1 and 129 both count as cash while 2 and 130 do not.
bool czyGotowka(qint32 typ)
{
    return (typ & ~128) == 1;
}

} // namespace

// Without a valid session and without a main module the object holds an invalid session, and
// SetSession has to supply one before the first query.
TdmeFakSprz::TdmeFakSprz(const QSqlDatabase &session)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
}

void TdmeFakSprz::SetSession(const QSqlDatabase &session)
{
    if (session.isValid())
        m_db = session;
}

void TdmeFakSprz::ClearFormPlat()
{
    m_lista.clear();
}

void TdmeFakSprz::AddFormPlat(qint32 aFPlID, Currency aKwota, qint32 aTerminPl)
{
    db::SqlQuery q(m_db, QStringLiteral("select typ, nazwa from formplat where id = :id"));
    q.bind(QStringLiteral(":id"), aFPlID);
    q.run();
    qint32 typ = 0;
    QString nazwa;
    if (q.next()) {
        typ = qint32(q.integer(QStringLiteral("typ")));
        nazwa = q.text(QStringLiteral("nazwa")).left(20);
    }
    // A form has at most one row, so the search ends at the first match. Adding -50.00 to a row of
    // 50.00 gives 0 and removes the row; the return right after it keeps the loop from going on
    // with shifted indexes.
    for (int i = 0; i < m_lista.size(); ++i) {
        if (m_lista[i].vtFPlID != aFPlID)
            continue;
        m_lista[i].vtFPlKwota += aKwota;
        if (m_lista[i].vtFPlKwota <= Currency())
            m_lista.removeAt(i);
        return;
    }
    // Taking out what is not in the list leaves nothing behind either.
    if (aKwota <= Currency())
        return;
    TFPlPozycja r;
    r.vtFPlTyp = typ;
    r.vtFPlNazwa = nazwa;
    r.vtFPlTerminPl = aTerminPl;
    r.vtFPlID = aFPlID;
    r.vtFPlKwota = aKwota;
    m_lista << r;
}

// A negative znak turns each stored amount round. The left join keeps rows whose form is no longer
// in formplat, so their amounts still count; formplat serves only for the order, which decides the
// order of new rows in the list.
void TdmeFakSprz::dodajDok(qint32 dokID, int znak)
{
    const auto &opis = db::TFplDokDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select f.* from (select ") + opis.selectList()
                             + QStringLiteral(" from fpldok where tabledok = 18 and dokid = :dok) f "
                                              "left join formplat p on p.id = f.formaplid order by p.typ, f.id"));
    q.bind(QStringLiteral(":dok"), dokID);
    q.run();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecFplDok r;
        opis.read(wiersz, q, r);
        AddFormPlat(r.FormaPlID, znak < 0 ? -r.Kwota : r.Kwota, r.TerminPl);
    }
}

// The corrections carry their own signed amounts, so the same znak applies to them and to the
// document.
void TdmeFakSprz::dodajKorekty(qint32 dokID, qint32 typKor, int znak)
{
    dodajDok(dokID, znak);
    db::SqlQuery q(m_db, QStringLiteral("select id from nagldokrozch where dotyczydokid = :dok and typdok = :typ "
                                        "order by data, id"));
    q.bind(QStringLiteral(":dok"), dokID).bind(QStringLiteral(":typ"), typKor);
    q.run();
    // The IDs are collected first, so reading the corrections is finished before dodajDok runs its
    // own queries.
    QList<qint32> korekty;
    while (q.next())
        korekty << qint32(q.integer(QStringLiteral("id")));
    for (qint32 k : korekty)
        dodajDok(k, znak);
}

// A receipt's payments are read from fpl by transaction number, not from fpldok by record ID as in
// dodajDok. The type is fixed at 12, because the transaction number alone does not select the
// rows.
void TdmeFakSprz::dodajParagon(qint32 nrTrans, int znak)
{
    db::SqlQuery q(m_db, QStringLiteral("select formaplid, terminpl, kwota from fpl "
                                        "where typdok = :TypDok and nrtransakcji = :NrTransakcji order by typ, formaplid"));
    q.bind(QStringLiteral(":TypDok"), 12).bind(QStringLiteral(":NrTransakcji"), nrTrans);
    q.run();
    while (q.next()) {
        const Currency kwota = q.currency(QStringLiteral("kwota"));
        AddFormPlat(qint32(q.integer(QStringLiteral("formaplid"))), znak < 0 ? -kwota : kwota,
                    qint32(q.integer(QStringLiteral("terminpl"))));
    }
}

void TdmeFakSprz::AddFormPlDok(qint32 DokID) { dodajDok(DokID, 1); }
void TdmeFakSprz::AddFormPlDokWithKor(qint32 DokID, qint32 TypKor) { dodajKorekty(DokID, TypKor, 1); }
void TdmeFakSprz::AddFormPlParagon(qint32 NrTransakcji) { dodajParagon(NrTransakcji, 1); }
void TdmeFakSprz::UsunFormPlDok(qint32 DokID) { dodajDok(DokID, -1); }
void TdmeFakSprz::UsunFormPlDokWithKor(qint32 DokID, qint32 TypKor) { dodajKorekty(DokID, TypKor, -1); }
void TdmeFakSprz::UsunFormPlParagon(qint32 NrTransakcji) { dodajParagon(NrTransakcji, -1); }

// Adjusts m_lista itself, so vtFPl() shows the written amounts afterwards. An empty list only
// deletes the rows stored before.
void TdmeFakSprz::ZapiszFormPl(qint32 aDokID, qint32 aTableID, Currency RazemWart, Currency RazemVAT)
{
    Currency sumaBrutto, sumaVat;
    for (TFPlPozycja &r : m_lista) {
        // A single row takes both totals whatever amount was collected, which leaves no remainder
        // for the step below.
        if (m_lista.size() == 1) {
            r.vtFPlKwotaVAT = RazemVAT;
            r.vtFPlKwota = RazemWart;
        } else if (RazemWart == Currency()) {
            r.vtFPlKwotaVAT = Currency();
        } else {
            r.vtFPlKwotaVAT = VatCzesciBrutto(RazemVAT, r.vtFPlKwota, RazemWart);
        }
        // The sums are taken after each row is adjusted, as the remainder must be measured against
        // the amounts that will be written.
        sumaBrutto += r.vtFPlKwota;
        sumaVat += r.vtFPlKwotaVAT;
    }
    if (!m_lista.isEmpty()) {
        int cel = 0;
        for (int i = 0; i < m_lista.size(); ++i) {
            if (czyGotowka(m_lista[i].vtFPlTyp)) {
                cel = i;
                break;
            }
        }
        // Rows of 60.00 and 40.00 on an invoice of 100.01 leave 0.01 of gross, which goes to the
        // chosen row. After this both columns add up to the invoice totals.
        m_lista[cel].vtFPlKwotaVAT += RazemVAT - sumaVat;
        m_lista[cel].vtFPlKwota += RazemWart - sumaBrutto;
    }

    // The old rows go first so that saving again does not double them. Outside a transaction, a
    // failing insert would leave the record with only part of its rows.
    db::SqlQuery del(m_db, QStringLiteral("delete from fpldok where dokid = :dok and tabledok = :tab"));
    del.bind(QStringLiteral(":dok"), aDokID).bind(QStringLiteral(":tab"), aTableID);
    del.run();
    for (const TFPlPozycja &r : m_lista) {
        db::SqlQuery ins(m_db, QStringLiteral("insert into fpldok (dokid, tabledok, formaplid, terminpl, kwota, kwotavat) "
                                              "values (:dok, :tab, :fpl, :term, :kw, :vat) "
                                              "returning dokid, tabledok, formaplid, terminpl, kwota, kwotavat"));
        ins.bind(QStringLiteral(":dok"), aDokID)
            .bind(QStringLiteral(":tab"), aTableID)
            .bind(QStringLiteral(":fpl"), r.vtFPlID)
            .bind(QStringLiteral(":term"), r.vtFPlTerminPl)
            .bind(QStringLiteral(":kw"), r.vtFPlKwota)
            .bind(QStringLiteral(":vat"), r.vtFPlKwotaVAT);
        ins.run();
    }
}

// The join is an inner one, unlike in dodajDok: a row whose form is missing from formplat is not
// opened, because its kind and name are needed here.
void TdmeFakSprz::otworz(qint32 dokID, qint32 tableDok)
{
    // Cleared before the query, so a database error does not leave the previous record's rows
    // looking current.
    m_otwarte.clear();
    m_biezacy = -1;
    const auto &opis = db::TFplDokDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select f.*, p.typ as typformy, p.nazwa as nazwaformy from (select ")
                             + opis.selectList()
                             + QStringLiteral(" from fpldok where tabledok = :tab and dokid = :dok) f "
                                              "join formplat p on p.id = f.formaplid order by p.typ, f.id"));
    q.bind(QStringLiteral(":tab"), tableDok).bind(QStringLiteral(":dok"), dokID);
    q.run();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecFplDok f;
        opis.read(wiersz, q, f);
        TFormaPlatRekord r;
        r.FormaPlID = f.FormaPlID;
        r.TerminPl = f.TerminPl;
        r.Kwota = f.Kwota;
        r.KwotaVAT = f.KwotaVAT;
        r.Typ = qint32(q.integer(QStringLiteral("typformy")));
        r.Nazwa = q.text(QStringLiteral("nazwaformy"));
        m_otwarte << r;
    }
    if (!m_otwarte.isEmpty())
        m_biezacy = 0;
}

void TdmeFakSprz::OpenformPlat_dokRozch(qint32 DokID) { otworz(DokID, TableDokNaglDokRozch); }
void TdmeFakSprz::OpenformPlat_Paragon(qint32 NaglTrID) { otworz(NaglTrID, TableDokNaglTr); }

// Kinds are compared exactly, without the masking of czyGotowka, so asking for 1 does not find
// 129. Without a match the current row stays where it was.
qint32 TdmeFakSprz::FindTypFP(qint32 Typ)
{
    for (int i = 0; i < m_otwarte.size(); ++i) {
        if (m_otwarte[i].Typ == Typ) {
            m_biezacy = i;
            return Typ;
        }
    }
    return 0;
}

qint32 TdmeFakSprz::GetTerminPl() const
{
    qint32 m = 0;
    for (const TFormaPlatRekord &r : m_otwarte)
        m = std::max(m, r.TerminPl);
    return m;
}

// The table name goes into the text because it cannot be bound; both callers take it from
// SalesTables.
QList<qint32> TdmeFakSprz::pozycje(const QString &table, qint32 dokID)
{
    db::SqlQuery q(m_db, QStringLiteral("select id from %1 p where nagldokrozchid = :dok order by id").arg(table));
    q.bind(QStringLiteral(":dok"), dokID);
    q.run();
    QList<qint32> out;
    while (q.next())
        out << qint32(q.integer(QStringLiteral("id")));
    return out;
}

QList<qint32> TdmeFakSprz::SetQuery(qint32 DokID) { return pozycje(SalesTables(0).PozDokRozch, DokID); }
QList<qint32> TdmeFakSprz::SetQueryCPN(qint32 DokID) { return pozycje(SalesTables(1).PozDokRozch, DokID); }

} // namespace vask::sales
