/*
 * Reads a barcode reader's fixed-column text into lines, stores them as a waiting file and later
 * turns them into count entries of a stocktaking. An import parses the whole file before it opens
 * a transaction, so a refused file leaves no rows. The header's state links the steps: the import
 * writes 1, the export writes 2, and the choice of the next file sorts by it. All database work
 * runs on the session of the TRem it was given, which must outlive it.
 */
#include "warehouse/nonstop/poczekalnia.h"
#include "warehouse/nonstop/remtekst.h"

#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "warehouse/nonstop/dmrem.h"

#include <QFile>
#include <QFileInfo>

namespace vask::warehouse {

Currency IloscCzytnika(const QString &pole)
{
    QString t = pole;
    // Blanks inside the number go too, so "1 234,5" is read as 1234.5.
    t.remove(QLatin1Char(' '));
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t).value_or(Currency());
}

QList<TLiniaPoczekalni> CzytajPlikCzytnika(const QByteArray &bytes, const TSzerokosciPoczekalni &s, const QString &nazwa)
{
    const QString tekst = decodeCodePage(bytes, CodePage::Windows1250);
    const QStringList linie = tekst.split(QLatin1Char('\n'));
    // With the default widths 16, 13, 5 and 5 the barcode starts at 17, the quantity at 31 and the
    // price at 37, counted from 0. A line then needs at least 36 characters.
    const int poczatekEAN = s.Nazwa + 1;
    const int poczatekIlosci = poczatekEAN + s.EAN + 1;
    const int poczatekCeny = poczatekIlosci + s.Ilosc + 1;
    QList<TLiniaPoczekalni> wynik;
    for (int i = 0; i < linie.size(); ++i) {
        QString linia = linie[i];
        // Splitting at the line feed leaves the carriage return of a Windows line end. It would
        // count as a character and let a line one short pass the length test.
        if (linia.endsWith(QLatin1Char('\r')))
            linia.chop(1);
        if (linia.trimmed().isEmpty())
            continue;
        // One short line refuses the whole file, including the lines already read.
        if (linia.size() < poczatekIlosci + s.Ilosc)
            throw Exception(S("Plik %1, wiersz %2: wiersz jest krótszy niż pola nazwy, kodu i ilości.")
                                .arg(nazwa)
                                .arg(i + 1));
        TLiniaPoczekalni l;
        // Skipped blank lines are counted, so the number matches the file as an editor shows it.
        l.Nr = i + 1;
        l.Nazwa = linia.left(s.Nazwa).trimmed();
        l.EAN = linia.mid(poczatekEAN, s.EAN).trimmed();
        l.Ilosc = IloscCzytnika(linia.mid(poczatekIlosci, s.Ilosc));
        // A line that ends before this column gives an empty price.
        l.Cena = linia.mid(poczatekCeny, s.Cena).remove(QLatin1Char('.'));
        wynik << l;
    }
    return wynik;
}

TPoczekalnia::TPoczekalnia(TRem &rem, TPoczekalniaSrodowisko env) : m_rem(rem), m_env(std::move(env)) {}

qint32 TPoczekalnia::Importuj(const QString &sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        throw Exception(S("Nie można odczytać pliku %1: %2").arg(sciezka, plik.errorString()));
    return ImportujDane(QFileInfo(sciezka).fileName(), plik.readAll());
}

qint32 TPoczekalnia::ImportujDane(const QString &nazwa, const QByteArray &bytes)
{
    const QList<TLiniaPoczekalni> linie = CzytajPlikCzytnika(bytes, m_env.Szerokosci, nazwa);
    // Tested before the transaction, so a file of blank lines creates no header.
    if (linie.isEmpty())
        return 0;
    const QSqlDatabase db = m_rem.GetSession();
    const QDateTime teraz = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
    db::Transaction tx = db::Transaction::begin(db);
    db::SqlQuery n(db, S("insert into rempliknagl (id, data, stan, nazwa, uzytkownikid)"
                         " values (0, :DATA, 1, :NAZWA, :USER) returning id"));
    n.bind(S(":DATA"), teraz);
    n.bind(S(":NAZWA"), nazwa);
    n.bind(S(":USER"), m_env.UzytkownikID);
    n.run();
    n.next();
    const qint32 naglID = qint32(n.integer(S("id")));
    for (const TLiniaPoczekalni &l : linie) {
        db::SqlQuery p(db, S(
            "insert into remplikpoz (id, naglid, remnaglid, data, poztowid, poztownazwa, workstationid, uzytkownikid,"
            " ilosc, ean) values (0, :NAGLID, null, :DATA, :POZTOWID, :NAZWA, :WS, :USER, :ILOSC, :EAN)"));
        p.bind(S(":NAGLID"), naglID);
        p.bind(S(":DATA"), teraz);
        // A line without a barcode is kept with item 0 and no look-up is made. Eksportuj takes
        // only lines with an item ID above 0, so it stays in the file uncounted.
        p.bind(S(":POZTOWID"), l.EAN.isEmpty() ? 0 : m_rem.GetPozTowIDByEAN(l.EAN));
        p.bind(S(":NAZWA"), l.Nazwa);
        p.bind(S(":WS"), m_env.WorkstationID);
        p.bind(S(":USER"), m_env.UzytkownikID);
        p.bind(S(":ILOSC"), l.Ilosc);
        p.bind(S(":EAN"), l.EAN);
        p.run();
    }
    tx.commitOrThrow();
    return naglID;
}

std::optional<qint32> TPoczekalnia::NastepnyPlik(bool *uzyty)
{
    // A file in state 1 comes before one in state 2 even when it is older; the higher ID decides
    // between equal dates.
    db::SqlQuery q(m_rem.GetSession(), S("select id, stan from rempliknagl order by stan, data desc, id desc limit 1"));
    q.run();
    if (!q.next())
        return std::nullopt;
    if (uzyty)
        *uzyty = q.integer(S("stan")) != 1;
    return qint32(q.integer(S("id")));
}

TWynikEksportu TPoczekalnia::Eksportuj(qint32 PlikID, qint32 RemanentID)
{
    const QSqlDatabase db = m_rem.GetSession();
    // File "a.txt" sent from station "K1" gives the zone "K1|a.txt".
    const QString strefa = m_env.WorkstationName + QLatin1Char('|') + m_rem.GetStrefaNazwaFromRemanentPlik(PlikID);
    TWynikEksportu wynik;
    db::Transaction tx = db::Transaction::begin(db);
    // The file's state is not tested here: exporting one in state 2 enters its lines again, so the
    // caller has to heed the flag from NastepnyPlik. Group 0 on the stocktaking covers all groups,
    // otherwise the item's group must match. An item without a group then gives null, which reads
    // as not covered.
    db::SqlQuery q(db, S(
        "select l.poztowid, l.poztownazwa, l.ilosc, p.typpoztow, trim(p.nazwa) as nazwa,"
        " (p.typpoztow in (2, 4) and (n.grupaid = 0 or n.grupaid = p.grupaid)) as objety"
        " from remplikpoz l join poztow p on p.id = l.poztowid join remnagl n on n.id = :NAGL"
        " where l.naglid = :PLIK and l.poztowid > 0 order by l.id"));
    q.bind(S(":NAGL"), RemanentID);
    q.bind(S(":PLIK"), PlikID);
    q.run();
    while (q.next()) {
        if (!q.value(S("objety")).toBool()) {
            // Three lines of one item name it once, by the item's own name, not the reader's.
            if (!wynik.Pominiete.contains(q.text(S("nazwa"))))
                wynik.Pominiete << q.text(S("nazwa"));
            continue;
        }
        // The prices are passed as 0 because the import did not keep the file's price.
        m_rem.AddIloscPoliczonaByPozTowID(qint32(q.integer(S("poztowid"))), qint32(q.integer(S("typpoztow"))),
                                          q.text(S("poztownazwa")), q.currency(S("ilosc")), Currency(), Currency(),
                                          strefa, RemanentID);
        // Counts lines, not items: two lines of one item add 2.
        ++wynik.Dodane;
    }
    // Marked in the same transaction as the entries; otherwise a failure between the two could
    // leave a counted file that is offered again as new.
    db::SqlQuery u(db, S("update rempliknagl set stan = 2 where id = :ID"));
    u.bind(S(":ID"), PlikID);
    u.run();
    tx.commitOrThrow();
    return wynik;
}

QString TPoczekalnia::Komunikat(const TWynikEksportu &w)
{
    QString t = S("Zaimportowano wszystkie pliki z wszystkimi znanymi pozycjami towarowymi:\nPozycje dodane: ")
                + QString::number(w.Dodane);
    // Lines stored without an item appear neither in the number nor among these names.
    if (!w.Pominiete.isEmpty())
        t += S("\nPominięte towary spoza remanentu: ") + w.Pominiete.join(S(", "));
    return t;
}

} // namespace vask::warehouse
