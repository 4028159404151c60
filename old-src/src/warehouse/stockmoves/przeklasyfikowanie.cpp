/*
 * Moves a whole quantity of stock from one article to another by keeping two positions in the
 * inherited list, the source under Lp 1 and the target under Lp 2. WybierzArtykul fills a position
 * from the article's record, UstawIlosc fills both again for a new quantity, and KodyZrodla
 * settles the barcode choice. ZatwierdzPrzek works on the state these leave behind: it refuses at
 * the first failed check and otherwise passes the list to the inherited Zatwierdz.
 */
#include "warehouse/stockmoves/przeklasyfikowanie.h"

#include "core/util/rounding.h"
#include "db/records/odapoztow.h"
#include "db/sql/sqlquery.h"
#include "fuel/dmkorekty.h"

namespace vask::warehouse {

void TModPrzeklasyfikowanie::UruchomPrzek()
{
    // The inherited start sets its own transaction types and kinds, so it has to run before they
    // are replaced here.
    Uruchom();
    Uwagi.clear();
    m_zrodlo = m_cel = 0;
    KodKreskID = 0;
    m_ilosc = 0;
    TypTransakcjiRozch = TypTransakcjiPrzych = QStringLiteral("P");
    RodzajRozch.clear();
    RodzajPrzych.clear();
}

bool TModPrzeklasyfikowanie::WybierzArtykul(int ilosc, int strona, qint32 PozTowID)
{
    if (PozTowID == 0 || (PozTowID == m_zrodlo && PozTowID == m_cel))
        return false;
    const auto &opis = db::TPozTowDAccess::Desc();
    db::SqlQuery q(Sesja(), QStringLiteral("select %1 from poztow where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), PozTowID).run();
    if (!q.next())
        return false;
    db::TRecPozTow t;
    opis.readRow(q, t);
    int i = Pozycje().IndexLp(strona);
    if (i < 0) {
        TKorPoz p;
        p.Rec.Lp = strona;
        Pozycje().Wstaw(p);
        // Wstaw keeps Lp order, so a source added after the target lands in front of it; the index
        // is looked up again rather than assumed.
        i = Pozycje().IndexLp(strona);
    }
    TKorPoz &p = Pozycje().At(i);
    p.Rec.PozTowID = PozTowID;
    p.Rec.Nazwa = QString(t.Nazwa);
    p.Rec.WlascicielID = t.WlascicielID;
    p.Rec.DecNum = t.DecNum;
    p.Rec.Jest = t.StanAktGlob;
    const Currency q4 = Currency::fromInt(ilosc);
    // With 3 units moved, a source holding 50 gets the target 47 (an issue) and a target article
    // holding 10 gets 13 (a receipt).
    p.Rec.MaByc = strona == Zrodlo ? p.Rec.Jest - q4 : p.Rec.Jest + q4;
    p.Rec.UstawCeny = t.PozMagID == 0;
    // Prices start from 0 at every choice; ZatwierdzPrzek fills in the target's sale price just
    // before the write.
    p.Rec.CenaZakPN = p.Rec.CenaSprzPN = 0;
    if (strona == Zrodlo) {
        m_zrodlo = PozTowID;
        m_maks = t.StanAktGlob;
    } else {
        m_cel = PozTowID;
    }
    m_ilosc = ilosc;
    return true;
}

int TModPrzeklasyfikowanie::UstawIlosc(Currency ilosc)
{
    if (ilosc > m_maks) {
        informacja(QStringLiteral(" Przekroczona maksymalna ilość asortymentu źródłowego !"));
        ilosc = m_maks;
    }
    const int q = int(RoundCurrDec(0, ilosc).raw() / Currency::kScale);
    // A zero quantity leaves both positions as they were, but m_ilosc becomes 0 and ZatwierdzPrzek
    // then refuses.
    if (q != 0) {
        WybierzArtykul(q, Zrodlo, m_zrodlo);
        WybierzArtykul(q, Cel, m_cel);
    }
    m_ilosc = q;
    return q;
}

QList<TKodPrzek> TModPrzeklasyfikowanie::KodyZrodla(bool &tylkoGlowny)
{
    const auto czytaj = [&](bool bezGlownego) {
        db::SqlQuery q(Sesja(), bezGlownego
                                    ? QStringLiteral("select k.id, k.kodkresk from kodkreskowy k join poztow t on "
                                                     "t.id = k.recid where k.tableid = 2 and k.recid = :id and "
                                                     "k.kodkresk <> coalesce(t.kodkresk, '') order by k.id")
                                    : QStringLiteral("select k.id, k.kodkresk from kodkreskowy k where k.tableid = 2 "
                                                     "and k.recid = :id order by k.id"));
        q.bind(QStringLiteral(":id"), m_zrodlo).run();
        QList<TKodPrzek> w;
        while (q.next())
            w << TKodPrzek{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("kodkresk"))};
        return w;
    };
    QList<TKodPrzek> kody = czytaj(true);
    tylkoGlowny = kody.isEmpty();
    if (tylkoGlowny) {
        kody = czytaj(false);
        KodKreskID = kody.isEmpty() ? 0 : kody.first().ID;
    } else if (!std::any_of(kody.cbegin(), kody.cend(), [this](const TKodPrzek &k) { return k.ID == KodKreskID; })) {
        // A choice that is not among the listed codes, such as one left from an earlier source, is
        // dropped, so a code must be chosen again before confirming.
        KodKreskID = 0;
    }
    return kody;
}

bool TModPrzeklasyfikowanie::ZatwierdzPrzek(const QString &nrDecyzjiTekst)
{
    QString t = nrDecyzjiTekst;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    // Only trailing white space is cut; the remarks keep the whole text, the decision number its
    // first 20 characters. Both are set before the question, so they stay after a "no".
    Uwagi = t;
    NrDecyzji = t.left(20);
    if (ui() && !ui()->Pytanie(QStringLiteral("Czy zapisać dokument ?"), QStringLiteral("Zapytanie")))
        return false;
    fuel::TdmKorekty dm(Sesja());
    qint32 cenaZ = 0, cenaC = 0;
    const auto odmowa = [this](const QString &m) {
        informacja(m);
        return false;
    };
    if (!dm.TaSamaGrupa(m_zrodlo, m_cel))
        return odmowa(QStringLiteral(" Wybrane asortymenty nie należą do tej samej grupy towarowej !"));
    if (!dm.TaSamaJednostka(m_zrodlo, m_cel))
        return odmowa(QStringLiteral(" Wybrane asortymenty posiadają różne jednostki sprzedaży "));
    // The && stops at the first failure, so cenaC may be relied on only past this check, where it
    // equals cenaZ.
    const bool zgodne = dm.CenaZgodna(m_zrodlo, cenaZ) && dm.CenaZgodna(m_cel, cenaC) && cenaZ == cenaC;
    if (!zgodne)
        return odmowa(QStringLiteral(" Brak zgodności cen sprzedaży \r\n pomiedzy asortymentem żródłowym i docelowym !"));
    if (KodKreskID == 0)
        return odmowa(QStringLiteral("Nie wybrano kodu kreskowego do przeklasyfikowania !"));
    if (NrDecyzji.isEmpty())
        return odmowa(QStringLiteral(" Nie wprowadzono numeru decyzji protokołu !"));
    if (m_zrodlo == m_cel)
        return odmowa(QStringLiteral("Nie można dokonać przeklasyfikowania na tym samym asortymencie !"));
    if (m_zrodlo == 0)
        return odmowa(QStringLiteral("Nie wybrano asortymentu źródłowego !"));
    if (m_cel == 0)
        return odmowa(QStringLiteral("Nie wybrano asortymentu docelowego !"));
    if (m_ilosc == 0)
        return odmowa(QStringLiteral("Ilość do przesunięcia musi być różna od zera !"));
    // The target's receipt and batch carry the agreed sale price.
    if (const int i = Pozycje().IndexLp(Cel); i >= 0)
        Pozycje().At(i).Rec.CenaSprzPN = cenaC;
    return Zatwierdz(false);
}

} // namespace vask::warehouse
