/*
 * Reads the composites that use a given raw material, and feeds them to a printed report.
 * TdmSurTowZ runs the two queries. For printing, RegisterSurTowZPrint ties the template number to
 * SurTowZTemp, which builds the source, the image and the tokens. The source needs SetParams
 * before Open, because Open queries with the stored record; NextBlockRecord then moves m_i through
 * the rows and GetField reads the row m_i points at.
 */
#include "warehouse/rawmaterials/surtowz.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "warehouse/rawmaterials/dostawasurowcow.h"
#include "warehouse/rawmaterials/naglowekraportu.h"

#include <mutex>

namespace vask::warehouse {

namespace {

class TSurTowZSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // The record is copied, so the source does not depend on the caller's struct after this
        // call.
        if (!record)
            return false;
        m_p = *static_cast<const TPTSurTowZ *>(record);
        return true;
    }

    void Open() override
    {
        // The whole result is read here, so the paging below works on memory and not on a live
        // query.
        m_wiersze = TdmSurTowZ(SesjaRaportu(m_p.Sesja)).SurTowZ(m_p.ID, m_p.Sort);
        m_i = 0;
    }

    void Close() override { m_wiersze.clear(); }

    // A raw material no recipe names prints no row.
    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 1) && m_wiersze.isEmpty(); }

    // True means the block has no further record. Open already stands on the first row, so with 3
    // rows two calls return false (m_i 1, then 2) and the third returns true with m_i still 2.
    // Blocks other than 1 have a single pass.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) || m_i + 1 >= m_wiersze.size())
            return true;
        ++m_i;
        return false;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    QString pole(int nr) const
    {
        // Null when the list is empty: the row fields then print blank while 10 and 13 still have
        // their text.
        const TTowarZSurowcem *w = m_i < m_wiersze.size() ? &m_wiersze[m_i] : nullptr;
        switch (nr) {
        case 10: return contractors::DaneAjenta(0);
        case 13: return MiejsceIDataRaportu(ZegarRaportu(m_p.Zegar).now());
        case 20: return w ? w->NazwaS : QString();
        case 110: return w ? w->Nazwa : QString();
        case 120: return w ? numtext::formatCurrency(w->Ilosc, QStringLiteral(",0.0000")) : QString();
        case 130: return w ? w->JMS : QString();
        default: return QStringLiteral(" ");
        }
    }

    TPTSurTowZ m_p;
    QList<TTowarZSurowcem> m_wiersze;
    qsizetype m_i = 0;
};

quint16 SurTowZTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    // The source comes first because the tokens are built on it. Nothing created here is freed
    // here.
    s = new TSurTowZSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("SurTowZ.IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("SurTowZ.TOK"), prefiks));
    return 0;
}

} // namespace

QList<TSurowiecListy> TdmSurTowZ::Surowce(int sort, qint32 grupaID, qint32 dzialID) const
{
    static const QString kLista = QStringLiteral(
        "select id, nazwa, indtow from poztow where typpoztow = :typ and aktywny = 1"
        " and (:grupa = 0 or grupaid = :grupa) and (:dzial = 0 or dzialid = :dzial)");
    // A sort column cannot be a bound value, hence the two fixed endings; the id settles equal
    // names.
    db::SqlQuery q(m_db, kLista + (sort == 1 ? QStringLiteral(" order by indtow, nazwa, id")
                                             : QStringLiteral(" order by nazwa, id")));
    q.bind(QStringLiteral(":typ"), kTypPozTowSurowiec)
        .bind(QStringLiteral(":grupa"), grupaID)
        .bind(QStringLiteral(":dzial"), dzialID);
    q.run();
    QList<TSurowiecListy> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                      q.text(QStringLiteral("indtow"))});
    return lista;
}

QList<TTowarZSurowcem> TdmSurTowZ::SurTowZ(qint32 surowiecID, int sort) const
{
    // poztow is joined twice, t for the composite and s for the raw material. The left join keeps
    // a row whose unit is missing, with an empty unit name. Inactive composites are listed too.
    static const QString kSklady = QStringLiteral(
        "select t.id, d.komponentid, s.nazwa as nazwas, t.nazwa, t.indtow, d.ilosc, coalesce(j.nazwa, '') as jms"
        " from defpoztow d join poztow t on t.id = d.poztowid join poztow s on s.id = d.komponentid"
        " left join miary j on j.id = s.jednsprzedid where d.komponentid = :id");
    db::SqlQuery q(m_db, kSklady + (sort == 1 ? QStringLiteral(" order by t.indtow, t.nazwa, t.id")
                                              : QStringLiteral(" order by t.nazwa, t.id")));
    q.bind(QStringLiteral(":id"), surowiecID);
    q.run();
    QList<TTowarZSurowcem> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), qint32(q.integer(QStringLiteral("komponentid"))),
                      q.text(QStringLiteral("nazwas")), q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("indtow")),
                      q.currency(QStringLiteral("ilosc")), q.text(QStringLiteral("jms"))});
    return lista;
}

void RegisterSurTowZPrint()
{
    // Repeated or concurrent calls still register once.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kSzablonSurTowZ, SurTowZTemp); });
}

} // namespace vask::warehouse
