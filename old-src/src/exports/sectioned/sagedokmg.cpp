/*
 * Holds amounts as 128-bit whole numbers of ten-billionths and lays out a warehouse document from
 * them line by line. Database text enters through zTekstu, sums stay exact, and rounding happens
 * when tekst, razy or doCurrency hands a value out. ZapiszMg expects finished figures: it adds up
 * nothing itself, so the header's amounts must already agree with the positions. It writes the
 * header, has TSageKontrahDet write the customer, then calls PozycjaMg once per position, or twice
 * for a correction.
 */
#include "exports/sectioned/sagedokmg.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "exports/sectioned/sagekontrahdet.h"

#include <stdexcept>

namespace vask::exports::sectioned {

namespace {

// The factor 1000000 between this type and Currency, in the constructor and in doCurrency, rests
// on this being ten; change them together.
constexpr int kMiejsca = 10;

// Zero gives 1, which tekst needs for whole numbers and for all ten places.
__int128 potega(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Blank text gives zero rather than an error. The sign is put aside and applied last, so rounding
// works on the magnitude and goes away from zero: "-0.12345678905" becomes 1234567890 raw, the
// eleventh digit 5 lifts it to 1234567891, and the result is -0.1234567891.
TDokladna TDokladna::zTekstu(const QString &tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    const bool minus = t.startsWith(QLatin1Char('-'));
    const QString cyfry = minus || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    const qsizetype kropka = cyfry.indexOf(QLatin1Char('.'));
    const QString calosc = kropka < 0 ? cyfry : cyfry.left(kropka);
    QString ulamek = kropka < 0 ? QString() : cyfry.mid(kropka + 1);
    const auto same = [](const QString &s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // One side of the point may be empty ("5." or ".5"), but not both. At most 24 whole digits
    // plus ten decimals make 34 digits, which fit in 128 bits.
    if ((calosc.isEmpty() && ulamek.isEmpty()) || !same(calosc) || !same(ulamek) || calosc.size() > 24)
        throw std::invalid_argument("niepoprawna liczba: " + tekst.toStdString());
    bool wGore = false;
    if (ulamek.size() > kMiejsca) {
        wGore = ulamek[kMiejsca] >= u'5';
        ulamek.truncate(kMiejsca);
    }
    ulamek = ulamek.leftJustified(kMiejsca, QLatin1Char('0'));
    __int128 v = 0;
    for (const QChar c : calosc + ulamek)
        v = v * 10 + (c.unicode() - u'0');
    // Added to the joined number, so a carry runs on into the whole part.
    if (wGore)
        ++v;
    return fromRaw(minus ? -v : v);
}

TDokladna &TDokladna::operator+=(TDokladna o)
{
    m_v += o.m_v;
    return *this;
}

QString TDokladna::tekst(int miejsca) const
{
    const __int128 dzielnik = potega(kMiejsca - miejsca);
    const bool minus = m_v < 0;
    __int128 a = minus ? -m_v : m_v;
    // For six places the divisor is 10000: 0.1234565 is 1234565000 raw, plus 5000, divided gives
    // 123457, written "0.123457".
    a = (a + dzielnik / 2) / dzielnik;
    const __int128 skala = potega(miejsca);
    QString calosc;
    __int128 c = a / skala;
    // Runs at least once, so a value below one still gets its leading "0".
    do {
        calosc.prepend(QChar(u'0' + int(c % 10)));
        c /= 10;
    } while (c > 0);
    QString ulamek;
    __int128 u = a % skala;
    for (int i = 0; i < miejsca; ++i) {
        ulamek.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    }
    QString w = miejsca > 0 ? calosc + QLatin1Char('.') + ulamek : calosc;
    // A negative value that rounds to nothing loses its sign, so no "-0.000000" is written.
    return minus && a != 0 ? QLatin1Char('-') + w : w;
}

Currency TDokladna::doCurrency() const
{
    const __int128 d = 1000000;
    const __int128 a = m_v < 0 ? -m_v : m_v;
    const __int128 r = (a + d / 2) / d;
    // Checked on the magnitude before the cast, which would otherwise cut the value to 64 bits
    // silently.
    if (r > std::numeric_limits<qint64>::max())
        throw std::overflow_error("kwota poza zakresem");
    return Currency::fromRaw(qint64(m_v < 0 ? -r : r));
}

TSageDokMg::TSageDokMg(const TSageSrodowisko &env) : TSageSection(env)
{
    NrStacji = Ustawienie(*env.reg, kDokumenty, QStringLiteral("KodStacji"));
    KodDzialu = Ustawienie(*env.reg, kOddzial, QStringLiteral("Kod"));
    NazwaDzialu = Ustawienie(*env.reg, kOddzial, QStringLiteral("Nazwa"));
}

Currency TDokladna::razy(Currency cena) const
{
    // The product is divided once, by both scales together, so nothing is rounded before the end:
    // 2.5 x 4.10 is 25000000000 x 41000 over 10^14, which is 10.25.
    return RoundDecRatio(4, m_v * cena.raw(), potega(kMiejsca) * Currency::kScale);
}

void TSageDokMg::ZapiszMg(const TNaglMg &n, const std::vector<TPozycjaMg> &pozycje)
{
    Dodaj(QStringLiteral("DokumentMg_oddział{"));
    if (n.korekta)
        Linia("kodDokKoryg =", n.kodDokKoryg);
    Linia("numer =", n.numer);
    Linia("typDk =", n.typDk);
    Dodaj(QStringLiteral("nazwa =") + n.nazwa);
    Linia("charakter =", n.charakter);
    Linia("seria =", n.seria);
    Linia("numerWSerii =", NumerWSerii(n.numer));
    Linia("dataWystawienia =", DataKropki(n.data));
    Linia("dataOperacji =", DataKropki(n.data));
    Linia("okresNumeracji =3", Rok(n.data));
    Dodaj("numeracjaWDziale =0");
    Linia("opis =", n.opis);
    Dodaj({"odebranyPrzez =", "znacznik =0"});
    Linia("schematKsiegowania =", n.dekret);
    Linia("przychod =", n.przychod.tekst(n.miejsca));
    Linia("rozchod =", n.rozchod.tekst(n.miejsca));
    Linia("wartk =", TDokladna().tekst(n.miejsca));
    Linia("dataRejestr =", n.rejestr);
    Dodaj({"termin =", "czyAnulowany =0", "czyImportZPrem =0", "cenyPWM =", "notatka{"});
    Linia("opis =", n.opis);
    Dodaj({"}", "dzial{"});
    Linia("kod =", KodDzialu);
    Dodaj({"}", "rodzaj{", "id = 3500", "kod = dokumenty magazynowe", "}", "katalog{", "nazwa =\\", "}", "rejestr{"});
    Linia("skrot =", n.rejestr);
    Dodaj({"}", "magazyn_przesuniecia{", "id =0"});
    Linia("kod =", KodDzialu);
    Linia("nazwa =", NazwaDzialu);
    Dodaj("}");
    TSageKontrahDet kh(m_env);
    kh.slList = slList;
    kh.SectionName = QStringLiteral("DaneKh");
    kh.KH = true;
    kh.ID = n.kontrahID;
    kh.Incydentalny = n.incydentalny;
    kh.KodRW = n.kodRW;
    kh.AutoID = n.autoID;
    kh.Pamiec = m_pamiecKontrahentow;
    kh.Zapisz();
    Dodaj({"osoba{", "kod =Admin", "nazwa =", "}"});
    // Positions are numbered from 1 in the order given; both halves of a correction carry the same
    // number.
    int nr = 0;
    for (const TPozycjaMg &p : pozycje) {
        ++nr;
        if (!n.korekta) {
            PozycjaMg(nr, p.towar, p.jm, p.po, n.rejestr, false);
            continue;
        }
        // PozycjaMg opens and closes a "pozycja{" of its own, so each half of a correction holds a
        // complete inner position inside this outer one.
        Dodaj({"pozycja{", "przedKorekta{"});
        PozycjaMg(nr, p.towar, p.jm, p.przed, n.rejestr, true);
        Dodaj({"}", "poKorekcie{"});
        PozycjaMg(nr, p.towar, p.jm, p.po, n.rejestr, true);
        Dodaj({"}", "}"});
    }
    Dodaj({"transakcjaTw{", "rozliczona =1", "}", "}"});
}

void TSageDokMg::PozycjaMg(int n, const QString &towar, const QString &jm, const TPolowaMg &p, const QString &rejestr,
                           bool korekta)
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
    Linia("ilosc =", p.ilosc.tekst(6));
    Linia("iloscWp =", p.ilosc.tekst(6));
    Linia("jednostkaMiary =", jm);
    Linia("jednostkaMiaryWp =", jm);
    Dodaj("PKWiU =");
    Linia("cena =", p.cena.tekst(6));
    Dodaj({"idPozKoryg =0", "flagi = 768", "typflagi =0", "cenaZakupu =0.000000"});
    Linia("cenacennikowa =", p.cena.tekst(6));
    Dodaj({"rabat =0.000000", "rejestr{"});
    Linia("skrot =", rejestr);
    Dodaj("}");
    // These two take their places from the half being written, while the other amounts have six.
    Linia("przychod =", p.przychod.tekst(p.mPrzychod));
    Linia("rozchod =", p.rozchod.tekst(p.mRozchod));
    Dodaj("wartK =0.000000");
    Linia("wartosc =", p.wartosc.tekst(6));
    Dodaj({"schematKsiegowania =", "}"});
}

} // namespace vask::exports::sectioned
