#include "headoffice/pricechange.h"

#include "db/sql/sqlquery.h"
#include "devices/forecourt/forecourt.h"
#include "goods/dmprintlabel.h"
#include "goods/prices/dmprzeceny.h"

namespace vask::headoffice {

QString OpisStanuZlecenia(int state)
{
    switch (state) {
    case StanZleceniaOczekujace: return QStringLiteral("OCZEKUJĄCE");
    case StanZleceniaZaakceptowane: return QStringLiteral("ZAAKCEPTOWANE");
    default: return QStringLiteral(" ");
    }
}

QString OpisTypuZlecenia(int type)
{
    switch (type) {
    case TypZleceniaArtykuly: return QStringLiteral("ARTYKUŁY,USŁUGI");
    case TypZleceniaPaliwa: return QStringLiteral("PALIWA");
    default: return QStringLiteral(" ");
    }
}

TPriceChange::TPriceChange(QSqlDatabase session, qint32 UserID, qint32 WorkstationID, const Clock *clock)
    : m_db(std::move(session)), m_userID(UserID), m_workstationID(WorkstationID), m_clock(clock)
{
}

QDateTime TPriceChange::teraz() const
{
    return (m_clock ? *m_clock : systemClock()).now();
}

void TPriceChange::OpenQueriesForBrowsing(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aState)
{
    m_od = aDateFrom;
    m_do = aDateTo;
    m_stan = aState;
    m_otwarte = true;
    m_biezacy = -1;
    czytajNaglowki();
}

void TPriceChange::ChangeParameters(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aState)
{
    m_od = aDateFrom;
    m_do = aDateTo;
    m_stan = aState;
    RefreshQueries();
}

void TPriceChange::ChangeDatePeriod(const QDateTime &aDateFrom, const QDateTime &aDateTo)
{
    ChangeParameters(aDateFrom, aDateTo, m_stan);
}

void TPriceChange::ChangeState(int aState)
{
    ChangeParameters(m_od, m_do, aState);
}

void TPriceChange::RefreshQueries()
{
    m_otwarte = true;
    czytajNaglowki();
}

void TPriceChange::czytajNaglowki()
{
    const qint32 byl = BiezaceZlecenie() ? BiezaceZlecenie()->ID : 0;
    // Pending orders whose time has not come are never shown.
    QString sql = QStringLiteral(
        "select PH.id, PH.external_id, PH.name, PH.valid_from, PH.state, PH.execution_date, PH.instruction_type "
        "from price_instruction_header PH where PH.valid_from between :DateFrom and :DateTo "
        "and (PH.state = 1 or (PH.state = 0 and PH.valid_from < localtimestamp))");
    if (m_stan != StanZleceniaWszystkie)
        sql += QStringLiteral(" and PH.State = :State");
    sql += QStringLiteral(" order by PH.valid_from, PH.name, PH.id");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":DateFrom"), m_od).bind(QStringLiteral(":DateTo"), m_do);
    if (m_stan != StanZleceniaWszystkie)
        q.bind(QStringLiteral(":State"), m_stan);
    q.run();
    m_naglowki.clear();
    while (q.next()) {
        TZlecenieCeny z;
        z.ID = qint32(q.integer(QStringLiteral("id")));
        z.EXTERNAL_ID = q.text(QStringLiteral("external_id"));
        z.NAME = q.text(QStringLiteral("name"));
        z.VALID_FROM = q.dateTime(QStringLiteral("valid_from"));
        z.STATE = int(q.integer(QStringLiteral("state")));
        z.EXECUTION_DATE = q.dateTime(QStringLiteral("execution_date"));
        z.INSTRUCTION_TYPE = int(q.integer(QStringLiteral("instruction_type")));
        m_naglowki.push_back(z);
    }
    m_biezacy = m_naglowki.empty() ? -1 : 0;
    for (size_t i = 0; i < m_naglowki.size(); ++i)
        if (m_naglowki[i].ID == byl)
            m_biezacy = int(i);
    czytajPozycje();
}

void TPriceChange::UstawBiezacy(int indeks)
{
    m_biezacy = indeks >= 0 && indeks < int(m_naglowki.size()) ? indeks : -1;
    czytajPozycje();
}

const TZlecenieCeny *TPriceChange::BiezaceZlecenie() const
{
    return m_biezacy >= 0 && m_biezacy < int(m_naglowki.size()) ? &m_naglowki[size_t(m_biezacy)] : nullptr;
}

void TPriceChange::czytajPozycje()
{
    m_pozycje.clear();
    const TZlecenieCeny *z = BiezaceZlecenie();
    if (!z)
        return;
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.id, p.product_id, p.sell_price, t.nazwa, t.indtow, coalesce(d.quantity, 1) labelquantity "
        "from price_instruction_position p left join poztow t on t.id = p.product_id "
        "left join printlabelsquantitydef d on d.poztowid = p.product_id "
        "where p.price_instruction_header_id = :id order by t.nazwa, p.id"));
    q.bind(QStringLiteral(":id"), z->ID).run();
    while (q.next()) {
        TPozycjaZleceniaCeny p;
        p.ID = qint32(q.integer(QStringLiteral("id")));
        p.PRODUCT_ID = qint32(q.integer(QStringLiteral("product_id")));
        p.SELL_PRICE = q.currency(QStringLiteral("sell_price"));
        p.Nazwa = q.text(QStringLiteral("nazwa"));
        p.IndTow = q.text(QStringLiteral("indtow"));
        p.LabelQuantity = qint32(q.integer(QStringLiteral("labelquantity")));
        m_pozycje.push_back(p);
    }
}

bool TPriceChange::IsChangePricePossible(QString &message)
{
    message.clear();
    const TZlecenieCeny *z = BiezaceZlecenie();
    if (!z)
        return false;
    if (z->STATE != StanZleceniaOczekujace) {
        message = QStringLiteral("Można zaakceptować jedynie zlecenie znajdujące się w stanie OCZEKUJĄCE");
        return false;
    }
    if (z->INSTRUCTION_TYPE == TypZleceniaPaliwa && !IsPossibleToChangeFuelPrice(message))
        return false;
    if (z->VALID_FROM <= teraz())
        return true;
    message = QStringLiteral("Zlecenie zmiany ceny może być zaakceptowane dopiero po ")
              + z->VALID_FROM.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    return false;
}

bool TPriceChange::IsPossibleToChangeFuelPrice(QString &message)
{
    message.clear();
    const struct
    {
        const char *sql;
        const char *komunikat;
    } warunki[] = {
        {"select count(*) Ile from DispState where coalesce(Wylaczony, 0) = 0 and State = 2",
         "Paliwo nie może być wydawane przez dystrybutor podczas zmiany ceny."},
        {"select count(*) Ile from Tank_Tr where TypTransakcji in (2, 3) and Aktywna = 1",
         "Nie może być aktywnej transakcji na RozoReraroruu podczas zmiany ceny."},
        {"select count(*) Ile from Tankowania", "Nie można zmienić ceny jeśli wszystkie tankowania nie są rozliczone"},
    };
    for (const auto &w : warunki) {
        db::SqlQuery q(m_db, QString::fromUtf8(w.sql));
        q.run();
        if (q.next() && q.integer(QStringLiteral("ile")) > 0) {
            message = QString::fromUtf8(w.komunikat);
            return false;
        }
    }
    return true;
}

std::vector<TCenaPaliwa> TPriceChange::ChangePrice()
{
    const TZlecenieCeny *z = BiezaceZlecenie();
    if (!z)
        return {};
    const bool paliwa = z->INSTRUCTION_TYPE == TypZleceniaPaliwa;
    goods::TdmPrzeceny przecena(m_clock);
    przecena.SetOraSession(m_db);
    przecena.RozpocznijPrzecene(true);
    std::vector<TCenaPaliwa> doDystrybutorow;
    db::SqlQuery cena(m_db, QStringLiteral("update PozTow set CenaSprzedazy = :CenaSprz where Id = :Id"));
    for (const TPozycjaZleceniaCeny &p : m_pozycje) {
        // Exact decimal hundredths: 4.99 is 499, never 498.
        const qint64 nowa = p.SELL_PRICE.toHundredths();
        cena.bind(QStringLiteral(":CenaSprz"), nowa).bind(QStringLiteral(":Id"), p.PRODUCT_ID).run();
        przecena.PrzecenPozTow(p.PRODUCT_ID, qint32(nowa));
        if (paliwa)
            doDystrybutorow.push_back({p.PRODUCT_ID, qint32(nowa)});
    }
    przecena.TypPrzeceny = goods::TypPrzecenyZmianaCeny;
    przecena.ZapiszPrzecene();
    SetStateToHeader();
    SetExecutionDate(teraz());
    return doDystrybutorow;
}

void TPriceChange::SetStateToHeader()
{
    const TZlecenieCeny *z = BiezaceZlecenie();
    if (!z)
        return;
    db::SqlQuery u(m_db, QStringLiteral("update price_instruction_header set state = 1, version_date = localtimestamp "
                                        "where id = :id"));
    u.bind(QStringLiteral(":id"), z->ID).run();
    m_naglowki[size_t(m_biezacy)].STATE = StanZleceniaZaakceptowane;
}

void TPriceChange::SetExecutionDate(const QDateTime &aDate)
{
    const TZlecenieCeny *z = BiezaceZlecenie();
    if (!z)
        return;
    db::SqlQuery u(m_db, QStringLiteral("update price_instruction_header set execution_date = :d where id = :id"));
    u.bind(QStringLiteral(":d"), aDate).bind(QStringLiteral(":id"), z->ID).run();
    m_naglowki[size_t(m_biezacy)].EXECUTION_DATE = aDate;
}

void TPriceChange::DeleteAllPrintLabels()
{
    db::SqlQuery d(m_db, QStringLiteral("delete from PrintLabels"));
    d.run();
}

void TPriceChange::AddPrintLabels(qint32 aPozTowId, qint32 aQuantity)
{
    // The period prices a label shows, as the label list computes them.
    goods::TdmPrintLabel etykiety(m_db, m_userID, m_workstationID, m_clock);
    etykiety.ObliczCeny(aPozTowId, teraz().date());
    db::SqlQuery u(m_db, QStringLiteral("update printlabels set quantity = :q, price30days = :p30, regularprice = :reg "
                                        "where poztowid = :id"));
    u.bind(QStringLiteral(":q"), aQuantity).bind(QStringLiteral(":p30"), etykiety.Price30Days)
        .bind(QStringLiteral(":reg"), etykiety.RegularPrice).bind(QStringLiteral(":id"), aPozTowId).run();
    if (u.numRowsAffected() > 0)
        return;
    db::SqlQuery i(m_db, QStringLiteral("insert into printlabels (id, poztowid, userid, workstationid, quantity, "
                                        "price30days, regularprice) values (0, :id, :u, :w, :q, :p30, :reg)"));
    i.bind(QStringLiteral(":id"), aPozTowId).bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID)
        .bind(QStringLiteral(":q"), aQuantity).bind(QStringLiteral(":p30"), etykiety.Price30Days)
        .bind(QStringLiteral(":reg"), etykiety.RegularPrice).run();
}

void TPriceChange::AddPrintLabelsFromPriceInstruction()
{
    for (const TPozycjaZleceniaCeny &p : m_pozycje)
        AddPrintLabels(p.PRODUCT_ID, p.LabelQuantity);
}

void TPriceChange::WyslijCenyNaDystrybutory(forecourt::TForecourt &fc, const std::vector<TCenaPaliwa> &ceny)
{
    for (const TCenaPaliwa &c : ceny) {
        if (!fc.IstniejeListaDystrybutorow())
            return;
        fc.UstawCeneWszystkimDystrybutorom(c.PozTowID, c.Cena);
        fc.WyslijCenyDoKanalow();
        fc.OdswiezWszystkieDystrybutory();
        fc.WyslijCenyPierwszymKanalem();
    }
}

} // namespace vask::headoffice
