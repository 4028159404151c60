#include "goods/raplistyaso.h"

#include "print/printpaths.h"
#include "print/vorbenk.h"

namespace vask::goods {

TRapListyAso::TRapListyAso(const QString &plik) : m_plik(plik.isEmpty() ? UniqueFileName(QStringLiteral(".PRT")) : plik) {}

QStringList TRapListyAso::Typy()
{
    return {QStringLiteral("Pozycje wystepujące w Kartotece na stacji i na Liscie Asortymentowej"),
            QStringLiteral("Pozycje Listy Asortmentowej niewystepujące w Kartotece"),
            QStringLiteral("Pozycje w Kartotece niewystepujace na Liscie Asortymentowej"),
            QStringLiteral("Pozycje w Kartotece nie posiadajace kodów kreskowych"),
            QStringLiteral("Pozycje w Kartotece w wieloma kodami kreskowymi")};
}

QStringList TRapListyAso::Wybory()
{
    return {QStringLiteral("Dla wszystkie Indeksów"), QStringLiteral("Dla wybranego Indeksu")};
}

QStringList TRapListyAso::Kolejnosci(int typ)
{
    switch (typ) {
    case 0:
        return {QStringLiteral("Nazw asortymentu w Kartotece"), QStringLiteral("Nazw asortymentu na Liście"),
                QStringLiteral("Indeksu")};
    case 3:
        return {QStringLiteral("Nazw asortymentu")};
    default:
        return {QStringLiteral("Nazw asortymentu"), QStringLiteral("Indeksu")};
    }
}

void TRapListyAso::UstawTyp(int typ)
{
    if (typ < 0 || typ > 4)
        return;
    m_typ = typ;
    m_kolejnosc = 0;
    if (typ == 3)
        m_wybor = 0;
}

void TRapListyAso::UstawKolejnosc(int k)
{
    if (k >= 0 && k < Kolejnosci(m_typ).size())
        m_kolejnosc = k;
}

void TRapListyAso::UstawWybor(int wybor)
{
    if (!WyborDostepny() || wybor < 0 || wybor > 1)
        return;
    m_wybor = wybor;
    if (m_indeks == QStringLiteral("brak"))
        m_indeks.clear();
}

TParamRapListyAso TRapListyAso::Parametry() const
{
    TParamRapListyAso p;
    p.TypRaportu = m_typ;
    p.Kolejnosc = m_kolejnosc;
    p.Wybor = m_wybor;
    p.Indeks = m_indeks.left(15);
    return p;
}

int TRapListyAso::Wypelnij(TTemplatePrinter *printer)
{
    if (!printer)
        return -2;
    TParamRapListyAso p = Parametry();
    QString plik = m_plik;
    return printer->PrintToFile(kRaportListyAso, &p, plik, QString());
}

QString TRapListyAso::TekstBledu(int kod)
{
    return QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod);
}

} // namespace vask::goods
