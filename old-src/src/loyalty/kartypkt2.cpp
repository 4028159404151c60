#include "loyalty/kartypkt2.h"

#include "core/settings/sharedvalues.h"
#include "db/records/odavxlpkt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <stdexcept>

namespace vask::loyalty {

namespace {

QSqlDatabase sesjaKart(TVxlPkt2dm &dm)
{
    return dm.SposobPracy() == spCentrala ? dm.OraSessionCentrala : dm.OraSessionLocal;
}

// The owner's name, postal code and town, street: one line each.
QString wlascicielKarty(const QSqlDatabase &db, const QString &numer)
{
    db::SqlQuery q(db, QStringLiteral("select k.nazwa, k.kodpoczt, k.miejscowosc, k.ulicanumer from kodkreskowy kk"
                                      " join kontrahent k on k.id = kk.recid where kk.tableid = 1 and kk.kodkresk = :nr"
                                      " order by kk.id limit 1"));
    q.bind(QStringLiteral(":nr"), numer);
    q.run();
    if (!q.next())
        return {};
    return q.text(QStringLiteral("nazwa")) + QLatin1Char('\n') +
           (q.text(QStringLiteral("kodpoczt")) + QLatin1Char(' ') + q.text(QStringLiteral("miejscowosc"))).trimmed() +
           QLatin1Char('\n') + q.text(QStringLiteral("ulicanumer"));
}

QString ilosc(qint32 n) { return QStringLiteral(" - Ilość punktów: ") + QString::number(n) + QStringLiteral(" ? "); }

} // namespace

TKartaPunktow OdczytajKartePunktow(TVxlPkt2dm &dm, const QString &numer, bool nowe)
{
    TKartaPunktow k;
    const QString nr = numer.trimmed();
    if (nr.isEmpty())
        return k;
    TVxlPkt2Info info;
    const bool jest = dm.GetDaneOKarcie2(nr, info);
    const auto wiersz = dm.StanKontaPoKodzie(sesjaKart(dm), nr);
    if (!jest && !nowe)
        return k;
    if (jest && !info.KartaAktywna) {
        k.Pole = k.Klient = QStringLiteral("[Karta zablokowana]");
        return k;
    }
    const bool maNumer = wiersz && !wiersz->KODKRESK.trimmed().isEmpty();
    const bool maPunkty = jest && info.StanKonta > 0;
    if (nowe && !maNumer && !maPunkty) {
        k.Pole = nr;
        if (dm.SprawdzPrefixyKartNaPunkty(nr, false)) {
            k.Numer = nr;
            k.Aktywna = true;
            k.Klient = QStringLiteral("[Nowa karta]\n") + wlascicielKarty(sesjaKart(dm), nr);
        } else {
            k.Klient = QStringLiteral("[Błędny prefiks karty]");
        }
        return k;
    }
    if (maNumer || maPunkty) {
        k.Numer = info.KodKresk;
        k.Pole = info.Kod_EMB.isEmpty() ? info.KodKresk : info.Kod_EMB;
        k.Klient = wlascicielKarty(sesjaKart(dm), info.KodKresk);
        k.Punkty = info.StanKonta;
        k.Aktywna = true;
        return k;
    }
    k.Klient = QStringLiteral("[Brak karty w systemie]");
    return k;
}

TWynikPunktow WykonajOperacjePunktow(TVxlPkt2dm &dm, TOperacjaPunktow op, const TKartaPunktow &karta,
                                     const TKartaPunktow &cel, qint32 ile, const std::function<bool(const QString &)> &pytanie,
                                     qint32 &stanPo)
{
    if (karta.Numer.isEmpty())
        return TWynikPunktow::Nic;
    switch (op) {
    case TOperacjaPunktow::Doladowanie:
        if (ile <= 0 || !pytanie(QStringLiteral("Dodać punkty") + ilosc(ile)))
            return TWynikPunktow::Nic;
        dm.Punkty_Operacja(op2Dodaj, karta.Numer, ile, ile, 0, 0, QStringLiteral("Dodanie"), 0, 0);
        stanPo = dm.Punkty_StanKonta(karta.Numer);
        return TWynikPunktow::Wykonana;
    case TOperacjaPunktow::Zmniejszenie:
        if (ile <= 0 || ile > karta.Punkty || !pytanie(QStringLiteral("Odjąć punkty") + ilosc(ile)))
            return TWynikPunktow::Nic;
        if (!dm.Punkty_Operacja(op2OdejmijKorekta, karta.Numer, ile, ile, 0, 0, QStringLiteral("Odjęcie"), 0, 0))
            throw std::runtime_error("Punkty nie zostały odjęte.");
        stanPo = dm.Punkty_StanKonta(karta.Numer);
        return TWynikPunktow::Wykonana;
    case TOperacjaPunktow::Przeniesienie: {
        if (karta.Punkty <= 0 || cel.Numer.isEmpty() || cel.Numer == karta.Numer)
            return TWynikPunktow::Nic;
        const qint32 wszystkie = karta.Punkty;
        if (!pytanie(QStringLiteral("Przenieść punkty na kartę docelową") + ilosc(wszystkie)))
            return TWynikPunktow::Nic;
        // The debit and the credit are one unit: a failed credit undoes both.
        try {
            auto tx = db::Transaction::begin(sesjaKart(dm));
            if (!dm.Punkty_Operacja(op2OdejmijNaInnaK, karta.Numer, wszystkie, wszystkie, 0, 0, cel.Numer, 0, 0) ||
                !dm.Punkty_Operacja(op2DodajZInnejK, cel.Numer, wszystkie, wszystkie, 0, 0, karta.Numer, 0, 0))
                return TWynikPunktow::Nieprzeniesione;
            tx.commitOrThrow();
        } catch (const std::exception &) {
            return TWynikPunktow::Nieprzeniesione;
        }
        stanPo = dm.Punkty_StanKonta(cel.Numer);
        return TWynikPunktow::Wykonana;
    }
    }
    return TWynikPunktow::Nic;
}

void ZmienBlokadeKarty(const QSqlDatabase &db, const QString &kodKresk, bool zablokuj)
{
    auto tx = db::Transaction::begin(db);
    db::SqlQuery q(db, QStringLiteral("update vxlpkt2karty set flgstatus = case when :blok = 1"
                                      " then coalesce(flgstatus, 0) | 8 else coalesce(flgstatus, 0) & ~8 end,"
                                      " dataop = localtimestamp, dataopstacja = localtimestamp"
                                      " where kodkresk = :k and operacja = 7"));
    q.bind(QStringLiteral(":blok"), zablokuj ? 1 : 0);
    q.bind(QStringLiteral(":k"), kodKresk);
    q.run();
    tx.commitOrThrow();
}

TKartaEdycja WczytajKarte(const QSqlDatabase &db, qint32 id, qint32 *punkty)
{
    TKartaEdycja k;
    if (punkty)
        *punkty = 0;
    if (id == 0)
        return k;
    db::SqlQuery q(db, QStringLiteral("SELECT * FROM VXLPKT2KARTY WHERE VXLPKT2KARTYID = :VXLPKT2KARTYID AND OPERACJA=7"));
    q.bind(QStringLiteral(":VXLPKT2KARTYID"), id);
    q.run();
    if (!q.next())
        throw std::runtime_error("Edytowany rekord nie jest stanem konta.");
    db::TRecVxlPkt2Karty r;
    db::VxlPkt2KartyDesc().readRow(q, r);
    k.ID = r.VXLPKT2KARTYID;
    k.KodKresk = r.KODKRESK;
    k.KodEmb = r.KOD_EMB;
    k.Blokada = (r.FLGSTATUS & kFlgZablokowana) != 0;
    k.RabatTT = (r.FLGSTATUS & kFlgRabatNaTT) != 0;
    if (punkty)
        *punkty = r.PUNKTY;
    return k;
}

bool KartaJestWBazie(TVxlPkt2dm &dm, const QString &kodKresk)
{
    TVxlPkt2Info info;
    return !kodKresk.trimmed().isEmpty() && dm.GetDaneOKarcie2(kodKresk.trimmed(), info);
}

qint32 ZapiszKarte(const QSqlDatabase &db, const TKartaEdycja &k, const QDateTime &teraz)
{
    const auto flagi = [&](qint32 stare) {
        qint32 f = stare & ~(kFlgZablokowana | kFlgRabatNaTT);
        if (k.Blokada)
            f |= kFlgZablokowana;
        if (k.RabatTT)
            f |= kFlgRabatNaTT;
        return f;
    };
    if (k.ID == 0) {
        db::TRecVxlPkt2Karty r;
        r.OPERACJA = opAktStanKonta;
        r.KODKRESK = k.KodKresk.trimmed();
        r.KOD_EMB = k.KodEmb.trimmed();
        r.FLGSTATUS = flagi(0);
        r.DATAOP = teraz;
        r.DATAOPSTACJA = teraz;
        db::SqlQuery q(db, db::VxlPkt2KartyDesc().insertStatement(QStringLiteral("vxlpkt2karty")));
        db::VxlPkt2KartyDesc().bindRow(q, r);
        q.run();
        q.next();
        db::VxlPkt2KartyDesc().readRow(q, r);
        return r.VXLPKT2KARTYID;
    }
    db::SqlQuery s(db, QStringLiteral("select flgstatus from vxlpkt2karty where vxlpkt2kartyid = :id and operacja = 7"));
    s.bind(QStringLiteral(":id"), k.ID);
    s.run();
    if (!s.next())
        throw std::runtime_error("Edytowany rekord nie jest stanem konta.");
    db::SqlQuery u(db, QStringLiteral("update vxlpkt2karty set kodkresk = :k, kod_emb = :e, flgstatus = :f"
                                      " where vxlpkt2kartyid = :id"));
    u.bind(QStringLiteral(":k"), k.KodKresk.trimmed());
    u.bind(QStringLiteral(":e"), k.KodEmb.trimmed());
    u.bind(QStringLiteral(":f"), flagi(qint32(s.integer(QStringLiteral("flgstatus")))));
    u.bind(QStringLiteral(":id"), k.ID);
    u.run();
    return k.ID;
}

} // namespace vask::loyalty

namespace vask::loyalty {

QString StatusKarty(qint32 flagi)
{
    QString s;
    if (flagi & kFlgZablokowana)
        s += QStringLiteral("Blok");
    if (flagi & kFlgRabatNaTT)
        s += QStringLiteral(" RabatTT");
    return s.trimmed();
}

QStringList NazwyListKart()
{
    return {QStringLiteral("Wg ilości punktów - rosnąco"), QStringLiteral("Wg ilości punktów - malejąco"),
            QStringLiteral("Wg ilości wydanych nagród"), QStringLiteral("Wg ilości korekt na -"),
            QStringLiteral("Wg Ilości operacji naliczenia pkt.")};
}

QList<TKartaPrzegladu> CzytajPrzegladKart(const QSqlDatabase &db, const TFiltrPrzegladu &f)
{
    QList<TKartaPrzegladu> w;
    const bool stan = f.Lista == TListaKart::PunktyRosnaco || f.Lista == TListaKart::PunktyMalejaco;
    QString sql;
    if (stan) {
        sql = QStringLiteral("select s.vxlpkt2kartyid, s.kodkresk, s.punkty, s.kod_emb, coalesce(s.flgstatus, 0) flgstatus,"
                             " (select min(o.dataopstacja) from vxlpkt2karty o where o.kodkresk = s.kodkresk) pierwsza,"
                             " 0 suma, 0 ile from vxlpkt2karty s where s.operacja = 7"
                             " and s.dataopstacja between :od and :do");
        if (f.Karty == TFiltrKart::Aktywne)
            sql += QStringLiteral(" and coalesce(s.flgstatus, 0) & 8 = 0");
        else if (f.Karty == TFiltrKart::Zablokowane)
            sql += QStringLiteral(" and coalesce(s.flgstatus, 0) & 8 <> 0");
        if (f.Rabaty == TFiltrRabatu::Tak)
            sql += QStringLiteral(" and coalesce(s.flgstatus, 0) & 32 <> 0");
        else if (f.Rabaty == TFiltrRabatu::Nie)
            sql += QStringLiteral(" and coalesce(s.flgstatus, 0) & 32 = 0");
        sql += f.Lista == TListaKart::PunktyRosnaco ? QStringLiteral(" order by s.punkty, s.kodkresk")
                                                    : QStringLiteral(" order by s.punkty desc, s.kodkresk");
    } else {
        // Per card, whichever of its numbers the operation rows carry.
        sql = QStringLiteral("select s.vxlpkt2kartyid, s.kodkresk, s.punkty, s.kod_emb, coalesce(s.flgstatus, 0) flgstatus,"
                             " null::timestamp pierwsza, sum(o.punkty) suma, count(*) ile"
                             " from vxlpkt2karty o join vxlpkt2karty s on s.operacja = 7 and (o.kodkresk = s.kodkresk"
                             " or o.kodkresk = s.kodkresk2 or o.kodkresk = s.kod_emb)"
                             " where o.operacja = :op and o.dataopstacja between :od and :do"
                             " group by s.vxlpkt2kartyid, s.kodkresk, s.punkty, s.kod_emb, s.flgstatus"
                             " order by count(*) desc, s.kodkresk");
    }
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":od"), f.Od);
    q.bind(QStringLiteral(":do"), f.Do);
    if (!stan)
        q.bind(QStringLiteral(":op"), f.Lista == TListaKart::Nagrody ? 4 : f.Lista == TListaKart::KorektyMinus ? 6 : 1);
    q.run();
    while (q.next())
        w.append({qint32(q.integer(QStringLiteral("vxlpkt2kartyid"))), q.text(QStringLiteral("kodkresk")),
                  qint32(q.integer(QStringLiteral("punkty"))), q.dateTime(QStringLiteral("pierwsza")),
                  q.text(QStringLiteral("kod_emb")), qint32(q.integer(QStringLiteral("flgstatus"))),
                  qint32(q.integer(QStringLiteral("suma"))), qint32(q.integer(QStringLiteral("ile")))});
    return w;
}

QString NazwaOperacjiPunktow(qint32 operacja)
{
    switch (operacja & 0x7F) {
    case 1: return QStringLiteral(" +");
    case 2: return QStringLiteral(" + korekta");
    case 3: return QStringLiteral(" + przeniesienie pkt z innej karty");
    case 4: return QStringLiteral(" - wyd. nagrody");
    case 5: return QStringLiteral(" - przeniesienie pkt na inną kartę");
    case 6: return QStringLiteral(" - korekta dok. rozchodu");
    default: return {};
    }
}

QList<THistoriaKarty> HistoriaKarty(const QSqlDatabase &db, const QString &kodKresk, const QDateTime &od,
                                    const QDateTime &do_)
{
    db::SqlQuery q(db, QStringLiteral("select dataop, nadanepunkty, operacja, typdok, nrdok from vxlpkt2karty"
                                      " where kodkresk = :k and operacja <> 7 and dataopstacja between :od and :do"
                                      " order by dataopstacja desc, vxlpkt2kartyid desc"));
    q.bind(QStringLiteral(":k"), kodKresk);
    q.bind(QStringLiteral(":od"), od);
    q.bind(QStringLiteral(":do"), do_);
    q.run();
    QList<THistoriaKarty> w;
    while (q.next()) {
        const qint32 typ = qint32(q.integer(QStringLiteral("typdok")));
        w.append({q.dateTime(QStringLiteral("dataop")), qint32(q.integer(QStringLiteral("nadanepunkty"))),
                  NazwaOperacjiPunktow(qint32(q.integer(QStringLiteral("operacja")))),
                  typ ? DokTypSymbol(quint16(typ)) : QString(), q.text(QStringLiteral("nrdok"))});
    }
    return w;
}

QStringList KartyZOperacjami(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select distinct kodkresk from vxlpkt2karty where operacja <> 7"
                                      " and kodkresk is not null order by kodkresk"));
    q.run();
    QStringList w;
    while (q.next())
        w << q.text(QStringLiteral("kodkresk"));
    return w;
}

QList<TKlientKarty> KlienciZKartami(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select k.id, k.nazwa, k.nazwaskr, k.logo, k.nip, s.kodkresk, s.punkty"
                                      " from kontrahent k join kodkreskowy kk on kk.tableid = 1 and kk.recid = k.id"
                                      " join vxlpkt2karty s on s.operacja = 7 and s.kodkresk = kk.kodkresk"
                                      " where coalesce(k.aktywny, 0) <> 0 order by s.kodkresk, k.id"));
    q.run();
    QList<TKlientKarty> w;
    while (q.next())
        w.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                  q.text(QStringLiteral("nazwaskr")), q.text(QStringLiteral("logo")), q.text(QStringLiteral("nip")),
                  q.text(QStringLiteral("kodkresk")), qint32(q.integer(QStringLiteral("punkty")))});
    return w;
}

QString NipDoSzukania(const QString &nip)
{
    QString w;
    for (const QChar c : nip)
        if (!QStringLiteral(" -,;.PpLl").contains(c))
            w += c;
    return w;
}

} // namespace vask::loyalty
