#include "goods/card/poztowadmin.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "goods/card/modulpoztow.h"
#include "sales/salesdocs.h"

namespace vask::goods {

namespace {

QString n(int v)
{
    return QString::number(v);
}

void ostrzezenie(const QString &text)
{
    prompt().message(nullptr, QMessageBox::Warning, QStringLiteral("Ostrzeżenie"), text, QMessageBox::Ok);
}

bool pytanieNie(const QString &text)
{
    return prompt().message(nullptr, QMessageBox::Question, QStringLiteral("Pytanie"), text,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

QString KlauzulaFiltra(const TFiltrPozTow &f, QVariantMap *binds)
{
    // Only fixed text and the constant kind numbers go into the statement.
    QString s = QStringLiteral("AND ((PT.TYPPOZTOW IN (0");
    const std::pair<bool, int> rodzaje[] = {{f.Artykuly, 2}, {f.Paliwa, 1},     {f.PPN, 4},      {f.Uslugi, 8},
                                            {f.Surowce, 64}, {f.TowZlozone, 128}, {f.Komplety, 16}, {f.OpakZwrotne, 32}};
    for (const auto &[on, typ] : rodzaje)
        if (on)
            s += QStringLiteral(", ") + n(typ);
    s += QStringLiteral("))");
    if (f.Prasa)
        s += QStringLiteral(" OR (PT.TypPozTow = ") + n(2) + QStringLiteral(" AND PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    if (f.TowaryNP)
        s += QStringLiteral(" OR (PT.TypPozTow IN (") + n(2) + QStringLiteral(",") + n(8) + QStringLiteral(") AND PT.SubTypPozTow = ")
             + n(4) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(4) + QStringLiteral(")");
    s += QStringLiteral(")");
    s += QStringLiteral(" AND (PT.AKTYWNY") + (f.PokazUsuniete ? QStringLiteral("=0)") : QStringLiteral("<>0)"));
    if (f.PozaCentrala)
        s += QStringLiteral(" AND ( coalesce(PT.CentralaID,0) = 0 ) ");
    if (f.GrupaID > 0) {
        s += QStringLiteral("AND (PT.GRUPAID = :grupa)");
        binds->insert(QStringLiteral(":grupa"), f.GrupaID);
    } else if (f.DzialID > 0) {
        s += QStringLiteral("AND (PT.DZIALID = :dzial)");
        binds->insert(QStringLiteral(":dzial"), f.DzialID);
    }
    if (!f.StanyZerowe)
        s += QStringLiteral(" AND ((coalesce(I.Ilosc,0) > 0) OR (PT.TypPozTow = ") + n(128) + QStringLiteral(") OR (PT.TypPozTow = ")
             + n(16) + QStringLiteral(") OR (PT.TypPozTow = ") + n(8) + QStringLiteral("))");
    if (f.Premiowane)
        s += QStringLiteral(" AND PT.Premiowany = 1");
    return s;
}

QString ZapytanieListy(const TFiltrPozTow &f, int kolejnosc, QVariantMap *binds)
{
    // The subtype is NULL on most rows: the fragments compare it as 0.
    static const QString stan = QStringLiteral(
        " left join lateral (select case when PT.TYPPOZTOW = 64 then"
        " (select sum(s.ilosc) from pozmags s where s.poztowid = PT.ID)"
        " when PT.TYPPOZTOW = 1 then (select sum(m.ilosc) / 100 from pozmag m where m.poztowid = PT.ID)"
        " else (select sum(m.ilosc) from pozmag m where m.poztowid = PT.ID) end as ilosc) I on true"
        " left join vat V on V.ID = PT.VATID"
        " left join lateral (select a.cenazakupnetto, a.marza from analitykapoztow a where a.poztowid = PT.ID"
        " order by a.id desc limit 1) A on true");
    static const QString kolumny = QStringLiteral(
        "PT.NAZWA, PT.INDTOW, coalesce(A.CENAZAKUPNETTO, 0) as ZAKUPNETTO, coalesce(A.MARZA, 0) as MARZA, PT.SWW, PT.ID,"
        " PT.TYPPOZTOW, coalesce(I.ILOSC, 0) as ILOSC, V.WARTOSC / 100.0 as VATPROCENT, V.SYMBOL as VATSYMBOL");
    const QString pt = QStringLiteral(
        " from (select p.*, coalesce(p.subtyppoztow, 0) as subtyp from poztow p) PT");
    QString filtr = KlauzulaFiltra(f, binds);
    filtr.replace(QStringLiteral("PT.SubTypPozTow"), QStringLiteral("PT.subtyp"));
    if (kolejnosc == KolKodKresk)
        return QStringLiteral("select ") + kolumny
               + QStringLiteral(", PT.CENASPRZEDAZY / 100.0 as CS, KK.KODKRESK, 0 as CENTRALAID")
               + pt + QStringLiteral(" join kodkreskowy KK on KK.RECID = PT.ID and KK.TABLEID = 2") + stan
               + QStringLiteral(" where 1 = 1 ") + filtr + QStringLiteral(" ORDER BY KK.KODKRESK");
    static const QString cena = QStringLiteral(
        " left join lateral (select min(m.cenasprzedazy) as cena from pozmag m where m.poztowid = PT.ID and m.ilosc > 0"
        " and m.datapowstania = (select min(m2.datapowstania) from pozmag m2 where m2.poztowid = PT.ID and m2.ilosc > 0)) C on true");
    QString order;
    switch (kolejnosc) {
    case KolIndeks: order = QStringLiteral(" ORDER BY INDTOW"); break;
    case KolCena: order = QStringLiteral(" ORDER BY CS"); break;
    case KolVAT: order = QStringLiteral(" ORDER BY V.Symbol, PT.Nazwa"); break;
    default: order = QStringLiteral(" ORDER BY NAZWA"); break;
    }
    return QStringLiteral("select ") + kolumny
           + QStringLiteral(", coalesce(C.CENA, PT.CENASPRZEDAZY) / 100.0 as CS, null as KODKRESK, PT.CENTRALAID") + pt + cena
           + stan + QStringLiteral(" where 1 = 1 ") + filtr + order;
}

TPozTowAdmin::TPozTowAdmin(QSqlDatabase session) : m_db(std::move(session)) {}

bool TPozTowAdmin::Odswiez()
{
    QVariantMap binds;
    db::SqlQuery q(m_db, ZapytanieListy(Filtr, Kolejnosc, &binds));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    m_wiersze.clear();
    Biezacy = -1;
    if (!q.exec()) {
        prompt().message(nullptr, QMessageBox::Critical, QStringLiteral("Błąd"), q.error().message, QMessageBox::Ok);
        return false;
    }
    while (q.next()) {
        TWierszPozTow w;
        w.Nazwa = q.text(0);
        w.IndTow = q.text(1);
        w.ZakupNetto = q.currency(2);
        w.Marza = q.currency(3);
        w.SWW = q.text(4);
        w.ID = q.integer(5);
        w.TypPozTow = qint16(q.integer(6));
        w.Ilosc = q.currency(7);
        w.VatProcent = q.currency(8);
        w.VatSymbol = q.integer(9);
        w.CS = q.currency(10);
        w.KodKresk = q.text(11);
        w.CentralaID = q.integer(12);
        m_wiersze << w;
    }
    if (!m_wiersze.isEmpty())
        Biezacy = 0;
    return true;
}

const TWierszPozTow *TPozTowAdmin::BiezacyWiersz() const
{
    return Biezacy >= 0 && Biezacy < m_wiersze.size() ? &m_wiersze[Biezacy] : nullptr;
}

void TPozTowAdmin::Ustaw(qint32 id)
{
    Odswiez();
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].ID == id) {
            Biezacy = i;
            return;
        }
}

void TPozTowAdmin::SetOnBarCode(const QString &kod)
{
    db::SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy where tableid = 2 and kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod);
    if (q.exec() && q.next())
        Ustaw(q.integer(0));
}

QString TPozTowAdmin::NapisUsun() const
{
    return Filtr.PokazUsuniete ? QStringLiteral("P&rzywróć") : QStringLiteral("&Usuń");
}

qint16 TPozTowAdmin::ProponowanyTyp() const
{
    if (Filtr.Artykuly)
        return 2;
    if (Filtr.Uslugi)
        return 8;
    if (Filtr.Paliwa)
        return 1;
    if (Filtr.Komplety)
        return 16;
    if (Filtr.OpakZwrotne)
        return 32;
    return 4;
}

void TPozTowAdmin::Nowa()
{
    if (ControlObj)
        ControlObj->NowaPozycja(Filtr.DzialID, Filtr.GrupaID, ProponowanyTyp());
}

void TPozTowAdmin::Edytuj()
{
    if (const TWierszPozTow *w = BiezacyWiersz(); w && ControlObj)
        ControlObj->EdytujPozycje(w->ID);
}

void TPozTowAdmin::Pokaz()
{
    if (const TWierszPozTow *w = BiezacyWiersz(); w && ControlObj)
        ControlObj->PokazPozycje(w->ID);
}

bool TPozTowAdmin::SprawdzUsuniecie(const TWierszPozTow &w)
{
    const QString nazwa = QLatin1Char('"') + w.Nazwa + QLatin1Char('"');
    if (sales::StanMagGlob(m_db, w.ID) > Currency()) {
        bool blokuj = true;
        if (TRegAccess *g = GlobalRegAccess()) {
            const QString sekcja = QStringLiteral("AdmPozTow"), nazwaUst = QStringLiteral("ZablokKasowPTjesliStanMag");
            if (!g->ValueExists(sekcja, nazwaUst))
                g->WriteBool(sekcja, nazwaUst, true);
            blokuj = g->ReadBool(sekcja, nazwaUst, true);
        }
        if (blokuj) {
            ostrzezenie(nazwa + QStringLiteral(" posiada stan magazynowy !!!"));
            return false;
        }
        if (!pytanieNie(nazwa + QStringLiteral(" posiada stan magazynowy !!! Czy chcesz usunąć tą pozycję ?")))
            return false;
        if (w.TypPozTow == 1
            && !pytanieNie(QStringLiteral("Usunięcie ") + nazwa
                           + QStringLiteral(" może spowodować zatrzymanie pracy dystrybutorów. Czy chcesz usunąć to paliwo ?")))
            return false;
    }
    if (w.TypPozTow == 64) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from defpoztow where komponentid = :id limit 1"));
        q.bind(QStringLiteral(":id"), w.ID);
        if (!q.exec() || q.next()) {
            ostrzezenie(QStringLiteral("Surowiec jest składnikiem towaru złożonego. Usunięcie nie jest możliwe !!!"));
            return false;
        }
    }
    return true;
}

void TPozTowAdmin::Usun()
{
    const TWierszPozTow *w = BiezacyWiersz();
    if (!w || !ControlObj)
        return;
    const TWierszPozTow wiersz = *w;
    if (Filtr.PokazUsuniete) {
        ControlObj->PrzywrocPozycje(wiersz.ID);
    } else {
        if (!SprawdzUsuniecie(wiersz))
            return;
        ControlObj->UsunPozycje(wiersz.ID);
    }
    Ustaw(wiersz.ID);
}

} // namespace vask::goods
