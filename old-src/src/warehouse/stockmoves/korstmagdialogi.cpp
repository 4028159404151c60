/*
 * Holds the state and checks behind two stock dialogs, plus the SQL text of the article chooser.
 * Both dialogs keep the present and the wanted quantity and derive the difference from them, so
 * the fields cannot drift apart. Otworz must come first, then the typed values, then Zatwierdz;
 * the counted-quantity dialog asks WynikAnulowany last.
 */
#include "warehouse/stockmoves/korstmagdialogi.h"

#include "core/util/rounding.h"

namespace vask::warehouse {

const QString TKorStMagEdLogika::kTytul = QStringLiteral("Edycja stanu magazynowego");

Currency TKorStMagEdLogika::skroc(Currency v) const
{
    // A DecNum outside 0 to 4 is clamped for the rounding only; DecNum() still returns the given
    // number.
    return RoundCurrDec(qint8(std::clamp(m_decNum, 0, 4)), v);
}

void TKorStMagEdLogika::Otworz(Currency Jest, Currency MaByc, int DecNum)
{
    // Must be set before the two calls below, since skroc reads it.
    m_decNum = DecNum;
    m_jest = skroc(Jest);
    m_maByc = skroc(MaByc);
}

void TKorStMagEdLogika::WpiszMaByc(Currency v)
{
    m_maByc = skroc(v);
}

void TKorStMagEdLogika::WpiszRoznice(Currency v)
{
    m_maByc = m_jest + skroc(v);
}

bool TKorStMagEdLogika::Zatwierdz()
{
    // Compares rounded values: with two decimals, 2.004 typed against a stock of 2 counts as no
    // change.
    if (m_maByc == m_jest) {
        m_komunikat = QStringLiteral("Wartość pola \"Różnica\" musi być różna od zera !");
        return false;
    }
    m_komunikat.clear();
    return true;
}

void TKorStMagEdIloscLogika::Otworz(Currency Jest, Currency MaByc, TTypOknaKorStMagEdIlosc typ)
{
    m_jest = Jest;
    m_maByc = MaByc;
    m_roznicaPoczatkowa = MaByc - Jest;
    m_typ = typ;
}

QString TKorStMagEdIloscLogika::Tytul() const
{
    switch (m_typ) {
    case TTypOknaKorStMagEdIlosc::ttoPrzychod:
        return QStringLiteral("Przychód");
    case TTypOknaKorStMagEdIlosc::ttORozchod:
        return QStringLiteral("Rozchód");
    case TTypOknaKorStMagEdIlosc::ttoPrzychodRozchod:
        break;
    }
    return QStringLiteral("Przychód / Rozchód");
}

bool TKorStMagEdIloscLogika::Zatwierdz()
{
    // An empty message means success at the end, so a previous refusal has to be cleared first.
    m_komunikat.clear();
    m_tytul.clear();
    if (m_maByc < Currency()) {
        m_komunikat = QStringLiteral("Ilość na magazynie nie może być ujemna !");
        m_tytul = QStringLiteral("Błąd");
    } else if (m_typ == TTypOknaKorStMagEdIlosc::ttoPrzychod && !(m_maByc > m_jest)) {
        m_komunikat = QStringLiteral("Ilość wprowadzona musi być większa od ilości magazynowej !");
        m_tytul = QStringLiteral("Przychód");
    } else if (m_typ == TTypOknaKorStMagEdIlosc::ttORozchod && !(m_maByc < m_jest)) {
        m_komunikat = QStringLiteral("Ilość wprowadzona musi być mniejsza od ilości magazynowej !");
        m_tytul = QStringLiteral("Rozchód");
    }
    return m_komunikat.isEmpty();
}

bool TKorStMagEdIloscLogika::WynikAnulowany() const
{
    if (Ilosc() == Currency())
        return true;
    // Stock 10 opened with 8 gives -2; confirming an issue still at -2 counts as cancelled.
    return m_typ == TTypOknaKorStMagEdIlosc::ttORozchod && Ilosc() == m_roznicaPoczatkowa;
}

QString ZapytanieWybPozTow(bool poIndeksie, bool tylkoZeStanem)
{
    // Fixed fragments only: the order and the stock filter are chosen, never spliced from input.
    QString sql = QStringLiteral(
        "select t.id, t.nazwa, t.indtow, coalesce(s.ilosc, 0) as ilosc from poztow t "
        "left join (select poztowid, sum(ilosc) as ilosc from pozmag where magazynid = 1 group by poztowid) s "
        "on s.poztowid = t.id where coalesce(t.aktywny, 0) <> 0 and t.typpoztow in (2, 4, 32)");
    if (tylkoZeStanem)
        sql += QStringLiteral(" and coalesce(s.ilosc, 0) > 0");
    // The id breaks ties, so equal names or indexes keep a stable order.
    sql += poIndeksie ? QStringLiteral(" order by t.indtow, t.id") : QStringLiteral(" order by t.nazwa, t.id");
    return sql;
}

} // namespace vask::warehouse
