/*
 * Turns one sales document into the header and lines of a warehouse issue or of an issue
 * correction. The constructor reads the settings of both kinds; the owner then fills the public
 * fields and calls Zapisz, which chooses the kind from TypDok, builds the number, series, lines
 * and total, and passes them to ZapiszMg. The fields must be set before Zapisz, because nothing is
 * read from them earlier.
 */
#include "exports/sectioned/sagewz.h"

#include "core/settings/regaccess.h"

namespace vask::exports::sectioned {

TSageWZ::TSageWZ(const TSageSrodowisko &env) : TSageDokMg(env)
{
    TRegAccess &r = *env.reg;
    // The suffix completes the setting names, so "WZKor" reads TypDokWZKor, SeriaDokWZKor and so
    // on.
    const auto rodzaj = [&](const QString &k) {
        return Rodzaj{Ustawienie(r, kDokumenty, QStringLiteral("TypDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("SeriaDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("CharakterDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("RejDok") + k),
                      Ustawienie(r, kDokumenty, QStringLiteral("DekretDok") + k)};
    };
    m_wz = rodzaj(QStringLiteral("WZ"));
    m_kor = rodzaj(QStringLiteral("WZKor"));
}

void TSageWZ::Zapisz()
{
    const bool wydanie = TypDok == 1 || TypDok == 12;
    const bool korekta = TypDok == 10 || TypDok == 17;
    if (!wydanie && !korekta)
        return;
    const bool par = TypDok == 12 || TypDok == 17;
    const Rodzaj &r = korekta ? m_kor : m_wz;
    const QString p = korekta ? QStringLiteral("/PK/") : QStringLiteral("/P/");
    const QString f = korekta ? QStringLiteral("/FK/") : QStringLiteral("/F/");
    // The issue of a receipt is named by its payment form as well.
    const auto numer = [&](const QString &nr, const Rodzaj &x, const QString &pp, const QString &ff) {
        // With number 15, series A, payment form G and station 3, a receipt's issue becomes
        // 15/A/P/G/3 and an invoice's 15/A/F/3.
        return (par ? nr + QLatin1Char('/') + x.seria + pp + FormaPl + QLatin1Char('/') + NrStacji
                    : nr + QLatin1Char('/') + x.seria + ff + NrStacji)
            .trimmed();
    };
    TNaglMg n;
    n.korekta = korekta;
    // The corrected document is itself an issue, so its number takes the issue's series and
    // markers even when 'r' is the correction's.
    n.kodDokKoryg = numer(NrDokPrev, m_wz, QStringLiteral("/P/"), QStringLiteral("/F/"));
    n.numer = numer(NrDokSprz, r, p, f);
    n.typDk = BezSpacji(r.typ);
    n.nazwa = korekta ? QStringLiteral("Wydanie zewnętrzne korekta") : QStringLiteral("Wydanie zewnętrzne");
    n.charakter = BezSpacji(r.charakter);
    // The last slash of the marker is cut off for invoices: series A gives A/F, while a receipt
    // gives A/P/ and the payment form.
    n.seria = BezSpacji(par ? r.seria + p + FormaPl : r.seria + f.left(f.size() - 1));
    n.data = Data;
    n.dekret = r.dekret;
    n.miejsca = korekta ? 4 : 6;
    n.rejestr = BezSpacji(r.rejestr);
    n.kontrahID = KontrahID;
    n.incydentalny = KontrahID == 0;
    std::vector<TPozycjaMg> pozycje;
    Currency netto, przed, po;
    if (vtPoz)
        for (const TPozZak &z : *vtPoz) {
            TPozycjaMg q{z.Towar, z.JM, {}, {}};
            if (korekta) {
                q.przed = {z.IloscPrzed, z.CenaPrzed, Currency(), z.WartPrzed, z.WartPrzed};
                q.po = {z.IloscPo, z.CenaPo, Currency(), z.WartPo, z.WartPo};
                przed += z.WartPrzed;
                po += z.WartPo;
            } else {
                q.po = {z.Ilosc, z.Cena, Currency(), z.Wart, z.Wart};
                netto += z.Wart;
            }
            pozycje.push_back(q);
        }
    // A correction carries the change in value: 100 before and 80 after give -20. Without lines
    // the total stays zero and the header is still written.
    n.rozchod = korekta ? po - przed : netto;
    m_pamiecKontrahentow = Kontrahenci;
    ZapiszMg(n, pozycje);
}

} // namespace vask::exports::sectioned
