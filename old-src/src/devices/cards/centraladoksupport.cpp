#include "devices/cards/centraladoksupport.h"

#include "core/log/debugut.h"
#include "db/sql/sqlquery.h"

#include <atomic>

namespace vask::devices {

namespace {

std::atomic<qint32> g_dniZwloki{0};
std::atomic<bool> g_dlaWybranych{false};

} // namespace

qint32 CentralaFakturaNiezaplaconaDniZwloki()
{
    return g_dniZwloki.load();
}

void SetCentralaFakturaNiezaplaconaDniZwloki(qint32 dni)
{
    g_dniZwloki = dni;
}

bool FakturaNiezaplaconaDlaWybranych()
{
    return g_dlaWybranych.load();
}

void SetFakturaNiezaplaconaDlaWybranych(bool on)
{
    g_dlaWybranych = on;
}

TdmCentralaDokSupport::TdmCentralaDokSupport(QSqlDatabase session, const Clock *clock)
    : m_session(std::move(session)), m_clock(clock ? clock : &systemClock())
{
}

void TdmCentralaDokSupport::log(const QString &label, const QString &value)
{
    WriteLogDays(QStringLiteral("VeloxFlotaSerwer_Faktury.log"), label + QStringLiteral(" : ") + value, 60);
}

QList<TNiezaplaconaFaktura> TdmCentralaDokSupport::NiezaplaconeFaktury(qint32 KontrahentID, qint32 dni)
{
    // An invoice with its corrections (kind 10 pointing at it): the deferred
    // forms and the payments of all of them count together.
    db::SqlQuery q(
        m_session,
        QStringLiteral(
            "with f as ("
            " select n.nagldokrozchid, n.nrdok, n.datawystawienia, n.kontrahentid,"
            "  (select coalesce(sum(fp.wartosc), 0) from formapldok fp"
            "    join formaplakt fa on fa.formaplid = fp.formaplid and fa.typ = 2"
            "    join nagldokrozch x on x.nagldokrozchid = fp.nagldokrozchid"
            "    where x.nagldokrozchid = n.nagldokrozchid or (x.typdok = 10 and x.dotyczyid = n.nagldokrozchid))"
            "   as odroczone,"
            "  (select coalesce(sum(p.wartosc), 0) from platnosci p"
            "    join nagldokrozch x on x.nagldokrozchid = p.nagldokrozchid"
            "    where x.nagldokrozchid = n.nagldokrozchid or (x.typdok = 10 and x.dotyczyid = n.nagldokrozchid))"
            "   as zaplacone,"
            "  (select coalesce(max(fp.terminpl), 0) from formapldok fp"
            "    join formaplakt fa on fa.formaplid = fp.formaplid and fa.typ = 2"
            "    where fp.nagldokrozchid = n.nagldokrozchid) as termin"
            " from nagldokrozch n"
            " where n.typdok = 1 and n.kontrahentid = :k and coalesce(n.nrdok, '') <> ''"
            "  and vxl_bit_and(coalesce(n.stan, 0), 1) = 0"
            "), d as ("
            " select f.*, (f.datawystawienia::date + f.termin) as terminplatnosci,"
            "  (:dzis::date - (f.datawystawienia::date + f.termin)) as dnizwloki"
            " from f where f.odroczone > f.zaplacone"
            ")"
            " select c.nazwa, c.nip, c.email, d.nrdok, d.datawystawienia, d.terminplatnosci,"
            "  d.odroczone as wartosc, d.odroczone - d.zaplacone as niezaplacone, d.zaplacone,"
            "  case when d.dnizwloki > 0 then d.odroczone - d.zaplacone else 0 end as zalegle, d.dnizwloki"
            " from d left join kontrahentakt c on c.kontrahentid = d.kontrahentid"
            " where d.dnizwloki >= :dni"
            " order by c.nazwa, d.datawystawienia, d.nrdok"));
    q.bind(QStringLiteral(":k"), KontrahentID)
        .bind(QStringLiteral(":dzis"), m_clock->now().date())
        .bind(QStringLiteral(":dni"), dni);
    q.run();
    QList<TNiezaplaconaFaktura> out;
    while (q.next()) {
        TNiezaplaconaFaktura f;
        f.Nazwa = q.text(QStringLiteral("nazwa"));
        f.NIP = q.text(QStringLiteral("nip"));
        f.Email = q.text(QStringLiteral("email"));
        f.NrDok = q.text(QStringLiteral("nrdok"));
        f.DataWystawienia = q.dateTime(QStringLiteral("datawystawienia"));
        f.TerminPlatnosci = q.value(QStringLiteral("terminplatnosci")).toDate();
        f.Wartosc = q.currency(QStringLiteral("wartosc"));
        f.Niezaplacone = q.currency(QStringLiteral("niezaplacone"));
        f.Zaplacone = q.currency(QStringLiteral("zaplacone"));
        f.Zalegle = q.currency(QStringLiteral("zalegle"));
        f.DniZwloki = qint32(q.integer(QStringLiteral("dnizwloki")));
        out.append(f);
    }
    return out;
}

Currency TdmCentralaDokSupport::ZliczNiezaplaconeFaktury(qint32 KontrahentID)
{
    log(QString(40, QLatin1Char(':')), QString());
    bool liczyc = true;
    if (FakturaNiezaplaconaDlaWybranych()) {
        db::SqlQuery q(m_session, QStringLiteral("select coalesce(o.opcje, 0) as opcje, "
                                                 "coalesce(o.fvmaxdnizaleg, 0) as fvmaxdnizaleg "
                                                 "from kontrahentakt c left join kontrahent_opcje o "
                                                 "on o.kontrahentid = c.kontrahentid where c.kontrahentid = :k"));
        q.bind(QStringLiteral(":k"), KontrahentID);
        q.run();
        log(QStringLiteral("FakturaNiezaplaconaDlaWybranych"), QStringLiteral("Aktywne"));
        if (q.next()) {
            SetCentralaFakturaNiezaplaconaDniZwloki(0);
            if (q.integer(QStringLiteral("opcje")) & 1) {
                SetCentralaFakturaNiezaplaconaDniZwloki(qint32(q.integer(QStringLiteral("fvmaxdnizaleg"))));
            } else {
                log(QStringLiteral("Wylaczone dla tego kontrahenta"), QString());
                liczyc = false;
            }
        }
        log(QStringLiteral("CentralaFakturaNiezaplaconaDniZwloki (FakturaNiezaplaconaDlaWybranych)"),
            QString::number(CentralaFakturaNiezaplaconaDniZwloki()));
    }
    const qint32 dni = CentralaFakturaNiezaplaconaDniZwloki();
    log(QStringLiteral("KontrahentID"), QString::number(KontrahentID));
    log(QStringLiteral("CentralaFakturaNiezaplaconaDniZwloki"), QString::number(dni));
    Currency suma;
    if (liczyc && dni > 0)
        for (const TNiezaplaconaFaktura &f : NiezaplaconeFaktury(KontrahentID, dni))
            suma += f.Zalegle;
    log(QStringLiteral("KwotaZalegla (Suma)"), suma.toDecimalString(2));
    return suma;
}

} // namespace vask::devices
