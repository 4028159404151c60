/*
 * Holds the opener of the electronic delivery dialog and transfers the header of a delivery into
 * the editor's fields. ZastosujElekDostawe leaves a field as it was when the delivery has no
 * usable value, except the payment form, which it sets anew.
 */
#include "purchases/receipts/elekdostawa.h"

#include "db/sql/sqlquery.h"

namespace vask::purchases {

namespace {

TElekDostawa &opener()
{
    static TElekDostawa f;
    return f;
}

} // namespace

void SetElekDostawa(TElekDostawa f) { opener() = std::move(f); }

const TElekDostawa &ElekDostawa() { return opener(); }

QString NormalizujNIP(const QString &nip)
{
    static const QString usuwane = QStringLiteral("ĄĘŃÓŚŻŹ .,:;-=_|\\/");
    QString wynik;
    for (const QChar c : nip.toUpper()) {
        // Country prefixes drop out this way: "PL 123-45" becomes "12345".
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c != QLatin1Char('V'))
            continue;
        if (usuwane.contains(c))
            continue;
        wynik += c;
    }
    return wynik.isEmpty() ? QStringLiteral("0") : wynik;
}

void ZastosujElekDostawe(const QSqlDatabase &db, const TWynikElekDostawy &w, TPolaDostawy &pola)
{
    const QDate od2000(2000, 1, 1);
    if (!w.NrDok.isEmpty())
        pola.NrDokZak = w.NrDok;
    if (w.DataWyst.isValid() && w.DataWyst >= od2000)
        pola.DataWyst = w.DataWyst;
    if (w.TerminPl.isValid() && w.TerminPl >= od2000)
        pola.TerminPl = w.TerminPl;

    db::SqlQuery formy(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by nazwa, id"));
    formy.run();
    qint32 pierwsza = 0, wybrana = 0;
    while (formy.next()) {
        const qint32 id = formy.value(QStringLiteral("id")).toInt();
        if (!pierwsza)
            pierwsza = id;
        if (!wybrana && formy.text(QStringLiteral("nazwa")).trimmed().compare(w.FormaPlatnosci.trimmed(),
                                                                               Qt::CaseInsensitive) == 0)
            wybrana = id;
    }
    // An unknown name falls back to the first form by name; without active forms the ID becomes 0.
    pola.FormaPlID = wybrana ? wybrana : pierwsza;

    // A blank ID would normalise to "0" and match a supplier without one.
    if (w.NIP.trimmed().isEmpty())
        return;
    const QString szukany = NormalizujNIP(w.NIP);
    db::SqlQuery k(db, QStringLiteral("select id, nip from kontrahent where (coalesce(rodzaj, 0) & 1) <> 0 "
                                      "order by id"));
    k.run();
    // Both sides are normalised here, so differing punctuation still matches; the lowest ID wins.
    while (k.next())
        if (NormalizujNIP(k.text(QStringLiteral("nip"))) == szukany) {
            pola.KontrahID = k.value(QStringLiteral("id")).toInt();
            return;
        }
}

} // namespace vask::purchases
