/*
 * Applies the rules behind the price-correction forms: which receipts may be opened for
 * correction, how a line's price and value drive each other, and when the editor may save or
 * close. A correction starts at the list's entry point, which hands the receipt to the controller;
 * the editor logic then forwards line edits to its controller and remembers whether one was
 * accepted. That flag decides both the confirm and the close question. Prices are stored in grosze
 * and edited in złoty, so they are divided by 100 on the way in and multiplied back on the way
 * out.
 */
#include "purchases/receiptcorrections/korektacenydialogi.h"

#include "purchases/receiptcorrections/korektacenypz.h"
#include "purchases/receiptcorrections/korektapz.h"

#include "purchases/receiptcorrections/korektapzdialogi.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"
#include "invoicing/modyfikacjadok.h"

namespace vask::purchases {

namespace {

const QString kEdytor = QStringLiteral("dlgKorektaPZ");

bool pytanie(const QString &tekst)
{
    return prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"), tekst, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

} // namespace

QString StanKolumnyPZ(qint32 stan)
{
    // Cancelled hides the other bits: 8 + 512 gives " A ", while 4 + 512 gives " MK".
    if (stan & 8)
        return QStringLiteral(" A ");
    QString s;
    s += (stan & 256) ? QLatin1Char('F') : QLatin1Char(' ');
    s += (stan & 4) ? QLatin1Char('M') : QLatin1Char(' ');
    s += (stan & kStanPZKorygowany) ? QLatin1Char('K') : QLatin1Char(' ');
    return s;
}

void KorektaZListy(TKorektaCenyPZ &kontroler, qint32 id, qint32 stan, const QDateTime &data, TRegAccess *reg,
                   const Clock &clock)
{
    if (stan & kStanPZZablokowany) {
        prompt().message({}, Prompt::Information, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można korygować dokumentu przychodu zablokowanego do korekty !!!"),
                         Prompt::Ok);
        return;
    }
    if (!invoicing::CzyMoznaModyfikowacDokument(data, reg, clock)) {
        prompt().message({}, Prompt::Information, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można edytować dokumentu !!!"), Prompt::Ok);
        return;
    }
    // The refusals above rest on the list row's state and date; the controller reads the receipt
    // again and adds refusals of its own.
    kontroler.Korekta(id);
}

QList<TPozycjaPrzedKorekta> PozycjePrzedKorekta(const QSqlDatabase &db, qint32 pzID)
{
    // The left join keeps a line whose product row is missing; its type and decimals then count as
    // 0.
    db::SqlQuery q(db, QStringLiteral("select l.id, t.nazwa, coalesce(t.typpoztow, 0) as typpoztow,"
                                      " coalesce(t.decnum, 0) as decnum, l.iloscpok, l.cenajed, l.zakupnetto"
                                      " from pozdokprzych l left join poztow t on t.id = l.poztowid"
                                      " where l.nagldokprzychid = :id order by l.lp, l.id"));
    q.bind(QStringLiteral(":id"), pzID).run();
    QList<TPozycjaPrzedKorekta> l;
    while (q.next())
        l << TPozycjaPrzedKorekta{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                                  qint32(q.integer(QStringLiteral("typpoztow"))),
                                  qint32(q.integer(QStringLiteral("decnum"))), q.currency(QStringLiteral("iloscpok")),
                                  q.currency(QStringLiteral("cenajed")), q.currency(QStringLiteral("zakupnetto"))};
    return l;
}

QStringList WierszKorektyCeny(const TPozycjaPrzedKorekta &przed, const db::TRecPozDokPrzych &po)
{
    const auto cena = [](Currency groszy) {
        return numtext::formatCurrency(Currency::fromRatio(groszy.raw(), 100), numtext::displayMask(3));
    };
    const auto wartosc = [](Currency v) { return numtext::formatCurrency(v, numtext::displayMask(4)); };
    return {przed.Nazwa,
            IloscTekst(przed.IloscPoK, przed.TypPozTow, przed.DecNum),
            IloscTekst(po.IloscPoK, przed.TypPozTow, przed.DecNum),
            cena(przed.CenaJed),
            cena(po.CenaJed),
            wartosc(przed.ZakupNetto),
            wartosc(po.ZakupNetto)};
}

void TKorektaPZPozLogika::SetData(const db::TRecPozDokPrzych &poz, bool paliwo)
{
    m_paliwo = paliwo;
    m_towar = poz.PozTowID;
    // A stored 523 becomes 5.23. The second copy of price and value stays as read, for
    // MoznaZatwierdzic to compare with.
    m_cena = m_cenaWe = Currency::fromRatio(poz.CenaJed.raw(), 100);
    m_ilosc = poz.IloscPoK;
    m_wartosc = m_wartoscWe = poz.ZakupNetto;
}

void TKorektaPZPozLogika::GetData(db::TRecPozDokPrzych &poz) const
{
    poz.PozTowID = m_towar;
    // The factor is 100.00, the inverse of SetData: 5.23 goes back as 523. The quantity is not
    // written back, as this dialog cannot change it.
    poz.CenaJed = m_cena.multipliedBy(Currency::fromHundredths(10000));
    poz.ZakupNetto = m_wartosc;
}

void TKorektaPZPozLogika::SetCena(Currency cena)
{
    m_cena = cena;
    // With a zero quantity the value becomes 0 whatever the price.
    m_wartosc = cena.multipliedBy(m_ilosc);
}

void TKorektaPZPozLogika::SetWartosc(Currency wartosc)
{
    // A zero quantity would mean a division by zero below.
    if (!WartoscEdytowalna())
        return;
    m_wartosc = wartosc;
    // The value stays exactly as typed and only the price is rounded: 10.00 for a quantity of 3
    // gives 3.33, and the value remains 10.00, not 9.99.
    m_cena = wartosc.dividedBy(m_ilosc, 2);
}

bool TKorektaPZPozLogika::MoznaZatwierdzic() const
{
    // Both are compared because a small change of value can round to the same price: 10.01 instead
    // of 10.00 for a quantity of 1000 still gives 0.01.
    return m_cena != m_cenaWe || m_wartosc != m_wartoscWe;
}

bool TKorektaPZEdytorLogika::EdytujPozycje(int index)
{
    if (index < 0 || index >= m_k.Pozycje().size())
        return false;
    if (m_k.Pozycje().at(index).IloscPoK == Currency()) {
        prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         TekstWgKlucza(kEdytor, QStringLiteral("sKorektaPZTxtNieMoznaKorygowacZero"),
                                       QStringLiteral("Nie można korygować pozycji skorygowanej do 0")),
                         Prompt::Ok);
        return false;
    }
    if (!m_k.EdytujPozycje(index))
        return false;
    // Stays set for the life of this object, even if a later edit restores the old price.
    m_zmiany = true;
    return true;
}

bool TKorektaPZEdytorLogika::Zatwierdz(const QDateTime &dataWyst, const QDateTime &dataWplywu,
                                       const QDateTime &dataPlatnosci, const QString &nrDokZak, qint32 formaPlID)
{
    if (!m_zmiany)
        return false;
    if (!pytanie(TekstWgKlucza(kEdytor, QStringLiteral("sKorektaPZTxtCzyZatwierdzic"),
                               QStringLiteral("Czy chcesz zatwierdzić wprowadzoną korektę?"))))
        return false;
    m_k.DataWystDokZak = dataWyst;
    m_k.DataWplywuDokZak = dataWplywu;
    m_k.NrDokZak = nrDokZak;
    m_k.FormaPlID = formaPlID;
    // Calendar days from issue to payment: 3 March to 17 March gives 14, and a payment date before
    // the issue date gives a negative term.
    m_k.TerminPl = qint32(dataWyst.date().daysTo(dataPlatnosci.date()));
    return true;
}

bool TKorektaPZEdytorLogika::MoznaZamknac() const
{
    if (!m_zmiany)
        return true;
    // Yes here means dropping the changes, so it lets the editor close.
    return pytanie(TekstWgKlucza(kEdytor, QStringLiteral("sKorektaPZTxtCzyAnulowac"),
                                 QStringLiteral("Czy chcesz zrezygnować z wprowadzonych zmian?")));
}

} // namespace vask::purchases
