#include "purchases/orders/wydrukzamowienia.h"

#include "contractors/sellerblocks.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "core/ui/numericeditlogic.h"

namespace vask::purchases {

namespace {

const QString kWbudowaneZam = QStringLiteral(":/vask/templates/");

QSqlDatabase &sesjaWydrukuZam()
{
    static QSqlDatabase db;
    return db;
}

quint16 ZamowienieTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    s = new TPrintSourceZamowienie(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("Zamowienie.IMA"), kWbudowaneZam));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Zamowienie.TOK"), kWbudowaneZam));
    return 0;
}

QString liczba(Currency c, const char *maska)
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

} // namespace

TPrintSourceZamowienie::TPrintSourceZamowienie(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

bool TPrintSourceZamowienie::SetParams(void *record)
{
    m_id = record ? *static_cast<const qint32 *>(record) : 0;
    return m_id > 0;
}

void TPrintSourceZamowienie::Open()
{
    const QSqlDatabase db = sesjaWydrukuZam().isValid() ? sesjaWydrukuZam() : QSqlDatabase::database();
    db::SqlQuery q(db, QStringLiteral("select nrdok, datawystawienia, stan, coalesce(kontrahentid, 0) as kontrahentid, "
                                      "coalesce(wartosczam, 0) / 100.0 as wartosc from naglzam where id = :id"));
    q.bind(QStringLiteral(":id"), m_id);
    q.run();
    m_jest = q.next();
    m_linie.clear();
    m_biezaca = 0;
    if (!m_jest)
        return;
    m_nrDok = q.text(QStringLiteral("nrdok")).trimmed();
    m_dataWyst = q.dateTime(QStringLiteral("datawystawienia"));
    m_stan = qint32(q.integer(QStringLiteral("stan")));
    m_kontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
    m_wartosc = q.currency(QStringLiteral("wartosc"));
    db::SqlQuery l(db, QStringLiteral(
                           "select p.nazwa, p.indtow, d.koddost, z.ean, m.nazwaskr, z.datareal, coalesce(z.ilosc, 0) as ilosc, "
                           "coalesce(z.cena, 0) / 100.0 as cena, coalesce(z.zakupnetto, 0) as wartosc from pozzam z "
                           "join poztow p on p.id = z.poztowid left join miary m on m.id = z.jedzakid "
                           "left join pt2dostawcy d on d.poztowid = z.poztowid and d.kontrahid = :k "
                           "where z.zamowienieid = :id order by p.nazwa, z.id"));
    l.bind(QStringLiteral(":k"), m_kontrahentID).bind(QStringLiteral(":id"), m_id);
    l.run();
    while (l.next())
        m_linie.push_back({l.text(QStringLiteral("nazwa")), l.text(QStringLiteral("indtow")),
                           l.text(QStringLiteral("koddost")), l.text(QStringLiteral("ean")),
                           l.text(QStringLiteral("nazwaskr")), l.dateTime(QStringLiteral("datareal")),
                           l.currency(QStringLiteral("ilosc")), l.currency(QStringLiteral("cena")),
                           l.currency(QStringLiteral("wartosc"))});
}

bool TPrintSourceZamowienie::SkipBlock(const TBlockToken &token)
{
    if (!IsBlock(token, 1))
        return false;
    m_biezaca = 0;
    return m_linie.empty();
}

bool TPrintSourceZamowienie::NextBlockRecord(const TBlockToken &token)
{
    if (!IsBlock(token, 1) || m_biezaca + 1 >= m_linie.size())
        return true;
    ++m_biezaca;
    return false;
}

void TPrintSourceZamowienie::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrintSourceZamowienie::TekstPola(int nr) const
{
    if (!m_jest)
        return QString();
    const Linia *l = m_biezaca < m_linie.size() ? &m_linie[m_biezaca] : nullptr;
    switch (nr) {
    case 10: return contractors::DaneAjenta(0);
    case 11:
        return m_kontrahentID ? contractors::OpisDostawcy(m_kontrahentID) : QStringLiteral("Region");
    case 20:
        return (m_kontrahentID ? QStringLiteral("ZAMÓWIENIE NR ") : QStringLiteral("ZAPOTRZEBOWANIE NR ")) + m_nrDok;
    case 21: return m_dataWyst.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    case 22: return contractors::MiastoWystawienia();
    case 100: return l ? QString::number(m_biezaca + 1) + QStringLiteral(".") : QString();
    case 110: return l ? l->Nazwa : QString();
    case 120: return l ? l->Indeks : QString();
    case 130: return l ? l->KodDost : QString();
    case 140: return l ? l->EAN : QString();
    case 150: return l ? numtext::formatQuantity(l->Ilosc) : QString();
    case 160: return l ? l->JedZak : QString();
    case 170: return l ? liczba(l->Cena, ",0.00") : QString();
    case 180: return l ? liczba(l->Wartosc, ",0.00") : QString();
    case 190: return l && l->DataReal.isValid() ? l->DataReal.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    case 500: return liczba(m_wartosc, ",0.00");
    case 510: return QString::number(m_linie.size());
    default: return QString();
    }
}

void DodajWzorzecZamowienia(TTemplateFactory &factory)
{
    factory.AddBuiltIn(kWydrukZamowienia, ZamowienieTemp);
}

void SetZamowienieWydrukSession(const QSqlDatabase &db)
{
    sesjaWydrukuZam() = db;
}

int DrukujZamowienie(qint32 zamowienieId)
{
    TTemplatePrinter *p = TemplatePrinter();
    if (!p)
        return -2;
    qint32 id = zamowienieId;
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return p->WinPrint(kWydrukZamowienia, &id, 1, drukarka, QStringLiteral("Zamówienie"));
}

} // namespace vask::purchases
