/*
 * Writes the text block of a warehouse issue, or of its correction, through Dodaj and Linia. The
 * constructor takes the document kinds and branch data from the settings; the owner then fills the
 * public fields and calls Zapisz, which chooses the path by TypDok. Both paths total the purchase
 * lines first, because the header states the total before the positions follow. Braces are opened
 * and closed by hand across the methods, so the order of the calls is what makes the nesting
 * right.
 */
#include "exports/sectioned/sagewz.h"

#include "core/settings/regaccess.h"
#include "exports/sectioned/sagekontrahdet.h"

namespace vask::exports::sectioned {

TSageWZ::TSageWZ(const TSageSrodowisko &env) : TSageSection(env)
{
    TRegAccess &r = *env.reg;
    // Builds the setting names by suffix, so one reader serves both kinds: "TypDok" with "WZ"
    // gives TypDokWZ, with "WZKor" TypDokWZKor.
    const auto rodzaj = [&](const QString &k) {
        return Rodzaj{Ustawienie(r, kDokumenty, QStringLiteral("TypDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("SeriaDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("CharakterDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("RejDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("DekretDok") + k)};
    };
    m_wz = rodzaj(QStringLiteral("WZ"));
    m_kor = rodzaj(QStringLiteral("WZKor"));
    m_nrStacji = Ustawienie(r, kDokumenty, QStringLiteral("KodStacji"));
    m_kodDzialu = Ustawienie(r, kOddzial, QStringLiteral("Kod"));
    m_nazwaDzialu = Ustawienie(r, kOddzial, QStringLiteral("Nazwa"));
}

void TSageWZ::Zapisz()
{
    if (TypDok == 1 || TypDok == 12)
        Wydanie();
    else if (TypDok == 10 || TypDok == 17)
        KorektaWydania();
}

void TSageWZ::Wydanie()
{
    // A null vtPoz leaves the total at zero and gives a document without positions.
    Currency netto;
    if (vtPoz)
        for (const TPozZak &p : *vtPoz)
            netto += p.Wart;
    const bool par = TypDok == 12;
    // A receipt number carries the payment form, an invoice number does not. With NrDokSprz 15,
    // series WZ and station 3 an invoice gives 15/WZ/F/3, and a receipt with FormaPl GOT gives
    // 15/WZ/P/GOT/3.
    const QString numer = (par ? NrDokSprz + QLatin1Char('/') + m_wz.seria + QStringLiteral("/P/") + FormaPl
                                     + QLatin1Char('/') + m_nrStacji
                               : NrDokSprz + QLatin1Char('/') + m_wz.seria + QStringLiteral("/F/") + m_nrStacji)
                              .trimmed();
    const QString seria = BezSpacji(par ? m_wz.seria + QStringLiteral("/P/") + FormaPl : m_wz.seria + QStringLiteral("/F"));
    Naglowek(false, numer, seria, Currency(), netto);
    int n = 0;
    if (vtPoz)
        for (const TPozZak &p : *vtPoz)
            Pozycja(++n, p.Towar, p.JM, p.Ilosc, p.Cena, p.Wart, BezSpacji(m_wz.rejestr), false);
    // The first brace closes transakcjaTw, the second the DokumentMg_oddział block that Naglowek
    // opened.
    Dodaj({"transakcjaTw{", "rozliczona =1", "}", "}"});
}

void TSageWZ::KorektaWydania()
{
    Currency przed, po;
    if (vtPoz)
        for (const TPozZak &p : *vtPoz) {
            przed += p.WartPrzed;
            po += p.WartPo;
        }
    const bool par = TypDok == 17;
    const QString numer = (par ? NrDokSprz + QLatin1Char('/') + m_kor.seria + QStringLiteral("/PK/") + FormaPl
                                     + QLatin1Char('/') + m_nrStacji
                               : NrDokSprz + QLatin1Char('/') + m_kor.seria + QStringLiteral("/FK/") + m_nrStacji)
                              .trimmed();
    // The corrected issue's number is rebuilt from NrDokPrev by the scheme Wydanie uses, with the
    // issue's series and /P/ or /F/. Change the two together, or the correction points at a number
    // that was not written.
    const QString korygowany = (par ? NrDokPrev + QLatin1Char('/') + m_wz.seria + QStringLiteral("/P/") + FormaPl
                                          + QLatin1Char('/') + m_nrStacji
                                    : NrDokPrev + QLatin1Char('/') + m_wz.seria + QStringLiteral("/F/") + m_nrStacji)
                                   .trimmed();
    const QString seria =
        BezSpacji(par ? m_kor.seria + QStringLiteral("/PK/") + FormaPl : m_kor.seria + QStringLiteral("/FK"));
    // Opened here and not in Naglowek, so that kodDokKoryg comes between the opening and the
    // number.
    Dodaj(QStringLiteral("DokumentMg_oddział{"));
    Linia("kodDokKoryg =", korygowany);
    // The value is after minus before: 100 before and 80 after give a rozchod of -20.
    Naglowek(true, numer, seria, Currency(), po - przed);
    const QString rejestr = BezSpacji(m_kor.rejestr);
    int n = 0;
    if (vtPoz)
        for (const TPozZak &p : *vtPoz) {
            ++n;
            // An outer pozycja wraps two complete inner ones, the state before and the state
            // after, and both carry the same n.
            Dodaj({"pozycja{", "przedKorekta{"});
            Pozycja(n, p.Towar, p.JM, p.IloscPrzed, p.CenaPrzed, p.WartPrzed, rejestr, true);
            Dodaj({"}", "poKorekcie{"});
            Pozycja(n, p.Towar, p.JM, p.IloscPo, p.CenaPo, p.WartPo, rejestr, true);
            Dodaj({"}", "}"});
        }
    Dodaj({"transakcjaTw{", "rozliczona =1", "}", "}"});
}

// The header lines after the opening (and, for a correction, the corrected
// number), up to the customer and the person.
void TSageWZ::Naglowek(bool korekta, const QString &numer, const QString &seria, Currency przychod, Currency rozchod)
{
    const Rodzaj &r = korekta ? m_kor : m_wz;
    if (!korekta)
        Dodaj(QStringLiteral("DokumentMg_oddział{"));
    Linia("numer =", numer);
    Linia("typDk =", BezSpacji(r.typ));
    Dodaj(korekta ? QStringLiteral("nazwa =Wydanie zewnętrzne korekta") : QStringLiteral("nazwa =Wydanie zewnętrzne"));
    Linia("charakter =", BezSpacji(r.charakter));
    Linia("seria =", seria);
    Linia("numerWSerii =", NumerWSerii(numer));
    Linia("dataWystawienia =", DataKropki(Data));
    Linia("dataOperacji =", DataKropki(Data));
    Linia("okresNumeracji =3", Rok(Data));
    Dodaj({"numeracjaWDziale =0", "opis =", "odebranyPrzez =", "znacznik =0"});
    Linia("schematKsiegowania =", r.dekret);
    // The header's amounts take 4 places in a correction and 6 in an issue; Pozycja uses 6 for
    // both.
    const int miejsca = korekta ? 4 : 6;
    Linia("przychod =", Liczba(przychod, miejsca));
    Linia("rozchod =", Liczba(rozchod, miejsca));
    Linia("wartk =", Liczba(Currency(), miejsca));
    const QString rejestr = BezSpacji(r.rejestr);
    Linia("dataRejestr =", rejestr);
    // A list ends with the opening brace of a block and the next list begins with its closing one,
    // so the variable lines fit between them. Moving a list breaks the nesting.
    Dodaj({"termin =", "czyAnulowany =0", "czyImportZPrem =0", "cenyPWM =", "notatka{", "opis =", "}", "dzial{"});
    Linia("kod =", m_kodDzialu);
    Dodaj({"}", "rodzaj{", "id = 3500", "kod = dokumenty magazynowe", "}", "katalog{", "nazwa =\\", "}", "rejestr{"});
    Linia("skrot =", rejestr);
    Dodaj({"}", "magazyn_przesuniecia{", "id =0"});
    Linia("kod =", m_kodDzialu);
    Linia("nazwa =", m_nazwaDzialu);
    Dodaj("}");
    DaneKh();
    Dodaj({"osoba{", "kod =Admin", "nazwa =", "}"});
}

// The customer is written by a section of its own that shares this one's slList, so its lines land
// between the warehouse and the person. KontrahID 0 marks an incidental customer.
void TSageWZ::DaneKh()
{
    TSageKontrahDet kh(m_env);
    kh.slList = slList;
    kh.SectionName = QStringLiteral("DaneKh");
    kh.KH = true;
    kh.ID = KontrahID;
    kh.Incydentalny = KontrahID == 0;
    kh.Pamiec = Kontrahenci;
    kh.Zapisz();
}

// The caller counts n from 1 in list order; it becomes the id and both lp values.
void TSageWZ::Pozycja(int n, const QString &towar, const QString &jm, Currency ilosc, Currency cena, Currency wart,
                      const QString &rejestr, bool korekta)
{
    const QString nr = QString::number(n);
    Dodaj({"pozycja{", "wlasna =1"});
    Dodaj(QStringLiteral("id=") + nr);
    Linia("kod =", towar);
    Dodaj(QStringLiteral("lp =") + nr);
    Dodaj(QStringLiteral("lpsuper =") + nr);
    if (korekta)
        Dodaj(QStringLiteral("idPozKoryg =") + nr);
    Dodaj("opis{");
    Linia("opis =", towar);
    Dodaj({"}", "kodObcy ="});
    // A purchase line has a single quantity and unit, so each is written twice, also under its Wp
    // name.
    Linia("ilosc =", Liczba(ilosc, 6));
    Linia("iloscWp =", Liczba(ilosc, 6));
    Linia("jednostkaMiary =", jm);
    Linia("jednostkaMiaryWp =", jm);
    Dodaj("PKWiU =");
    Linia("cena =", Liczba(cena, 6));
    Dodaj({"idPozKoryg =0", "flagi = 768", "typflagi =0", "cenaZakupu =0.000000"});
    // The list price repeats the price, in keeping with the zero rabat below.
    Linia("cenacennikowa =", Liczba(cena, 6));
    Dodaj({"rabat =0.000000", "rejestr{"});
    Linia("skrot =", rejestr);
    Dodaj({"}", "przychod =0.000000"});
    Linia("rozchod =", Liczba(wart, 6));
    Dodaj("wartK =0.000000");
    Linia("wartosc =", Liczba(wart, 6));
    Dodaj({"schematKsiegowania =", "}"});
}

} // namespace vask::exports::sectioned
