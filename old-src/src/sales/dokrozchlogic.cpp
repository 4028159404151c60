/*
 * Keeps the fields of a sales-document form and moves them between the document header, the
 * contractor and the vehicle. SetDok copies the header into the fields; Zatwierdz goes the other
 * way, first fields into header, then header into contractor, then the vehicle. The document is
 * borrowed, so it must outlive its use here. The header is only changed in memory; the contractor
 * and the vehicle are written to the database. Failures reported through fail leave their text in
 * m_blad.
 */
#include "sales/dokrozchlogic.h"

#include "contractors/kontrahent.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/cagridmodel.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"

#include <exception>

namespace vask::sales {

using db::SqlQuery;

namespace {

// Hundredths as stored, as money text.
// A stored amount in grosze as the screen shows it.
QString kwotaZGroszy(qint64 grosze) { return numtext::formatCurrency(Currency::fromHundredths(grosze), S(",0.00")); }

} // namespace

// Units and goods types are read once, so drawing a grid cell needs no query. If a read fails its
// table stays empty: units then show blank and an unknown goods type counts as 0.
TDokRozchLogic::TDokRozchLogic(QSqlDatabase session) : m_db(std::move(session))
{
    SqlQuery m(m_db, S("select id, nazwaskr from miary"));
    if (m.exec())
        while (m.next())
            m_miary.insert(qint32(m.integer(0)), m.text(1));
    SqlQuery t(m_db, S("select id, typpoztow from poztow"));
    if (t.exec())
        while (t.next())
            m_typPozTow.insert(qint32(t.integer(0)), int(t.integer(1)));
}

bool TDokRozchLogic::fail(const QString &message)
{
    m_blad = message;
    return false;
}

void TDokRozchLogic::SetDok(sales::TeFakturaSprzedazy *dok)
{
    m_dok = dok;
    // Without a document the fields keep their last values, and Zatwierdz refuses to run.
    if (!dok)
        return;
    const TDokRekord &n = dok->Naglowek();
    aKontrahID = qint32(n.integer(S("kontrahid")));
    NrDok = n.text(S("nrdok"));
    DataWyst = n.value(S("data")).toDateTime();
    DataSprz = n.value(S("datasprzedazy")).toDateTime();
    const TDaneKontrahDok dane{n.text(S("kontrahnazwa")), n.text(S("kodpoczt")), n.text(S("miejscowosc")),
                               n.text(S("ulicanumer")),   n.text(S("nip")),      n.text(S("regon")),
                               n.text(S("poczta"))};
    // A customer typed in has a name and a tax id but no contractor.
    InputKontrah = aKontrahID == 0 && !dane.Nazwa.trimmed().isEmpty() && !dane.NIP.trimmed().isEmpty() ? 1 : 0;
    // Both panels are emptied first, so the unused one does not keep the previous document's
    // customer.
    Panel[0] = Panel[1] = TDaneKontrahDok();
    Panel[InputKontrah] = dane;
    RazemRabat = kwotaZGroszy(n.integer(S("razemrabat")));
    RazemVAT = kwotaZGroszy(n.integer(S("razemvat")));
    RazemWartosc = kwotaZGroszy(n.integer(S("razemwartosc")));
    // The payment term and form may be absent from the header's columns; Zatwierdz makes the same
    // test before writing them back.
    TerminPl = n.hasColumn(S("terminpl")) ? int(n.integer(S("terminpl"))) : 0;
    FormaPl = n.hasColumn(S("formapl")) ? qint32(n.integer(S("formapl"))) : 0;
    OdbiorcaDok = n.text(S("odbiorcadok"));
    PlatnikID = qint32(n.integer(S("platnikid")));
    // Has to come before the registration is matched, since the loop below searches this list.
    OtworzPojazdy(aKontrahID);
    const qint32 autoId = qint32(n.integer(S("idauto")));
    const QString nrRej = n.text(S("numerrej")).toUpper();
    NrRej.clear();
    if (autoId != 0) {
        NrRej = nrRej;
        // A registration in the header is matched as an upper-case prefix, so "WA123" takes a
        // stored "wa1234" in its stored spelling; without one the vehicle ID decides. If nothing
        // matches, the header's text stays.
        for (const TPojazdKontrah &p : std::as_const(Pojazdy))
            if (nrRej.isEmpty() ? p.ID == autoId : p.NrRej.toUpper().startsWith(nrRej)) {
                NrRej = p.NrRej;
                break;
            }
    }
    Caption = S("Dokument - ") + DokTypNazwa(quint16(n.integer(S("typdok"))));
    Info1 = dok->Info1;
    Info2 = dok->Info2;
    // Runs last because the lines above have just filled the fields. SetMode clears as well, so
    // mode and document may be set in either order.
    if (m_mode == dmNowy)
        wyczysc();
}

void TDokRozchLogic::SetMode(int mode)
{
    m_mode = mode;
    if (mode == dmNowy)
        wyczysc();
}

void TDokRozchLogic::wyczysc()
{
    NrDok.clear();
    // One clock reading serves both dates, so they are equal.
    DataWyst = DataSprz = teraz();
    Panel[0] = Panel[1] = TDaneKontrahDok();
    TerminPl = 0;
    RazemRabat = RazemVAT = RazemWartosc = kwotaZGroszy(0);
    Info1.clear();
    Info2.clear();
}

QString TDokRozchLogic::TekstKomorki(const sales::TePozFakturySprzedazy &poz, int column) const
{
    switch (column) {
    case 0:
        return kCellRight + QString::number(poz.Lp);
    case 1:
        return poz.Nazwa;
    case 2:
        return kCellRight + kwotaZGroszy(poz.CenaJedn);
    case 3:
        return kCellCentre + m_miary.value(poz.MiaraID);
    case 4: {
        // The position's own goods type wins; 0 means look it up by goods ID. Only type 1 is
        // scaled, so a stored 4550 shows as 45.50.
        const int typ = poz.TypPozTow != 0 ? poz.TypPozTow : m_typPozTow.value(poz.PozTowID);
        // Fuel is held in hundredths of a litre.
        const Currency ilosc = typ == 1 ? poz.Ilosc.hundredthsToValue() : poz.Ilosc;
        // ",0.00##": two decimals at least, up to four.
        QString t = numtext::formatCurrency(ilosc, S(",0.0000"));
        // Stops when the separator and two digits remain: decimals 5000 shorten to 50, 1250 to
        // 125, and 0000 to 00.
        while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(numtext::kDecimalSeparator) > 3)
            t.chop(1);
        return kCellRight + t;
    }
    case 5:
        return kCellRight + kwotaZGroszy(poz.Wartosc);
    default:
        return QString();
    }
}

QString TDokRozchLogic::FiltrujNrRej(const QString &typed)
{
    static const QString polskie = S("ĄĆĘŁŃÓŚŹŻ");
    QString out;
    for (const QChar c : typed) {
        // Upper-cased before the test, so small letters pass too: "wa 12-3ł" gives "WA123Ł".
        const QChar u = c.toUpper();
        if ((u >= QLatin1Char('0') && u <= QLatin1Char('9')) || (u >= QLatin1Char('A') && u <= QLatin1Char('Z'))
            || polskie.contains(u))
            out += u;
    }
    return out;
}

bool TDokRozchLogic::WybranoKontrah(qint32 id)
{
    SqlQuery q(m_db, S("select id, nazwa, nazwaskr, nip, regon, miejscowosc, kodpoczt, ulicanumer, poczta, platnikid "
                       "from kontrahent where id = :id"));
    q.bind(S(":id"), id);
    if (!q.exec())
        return fail(q.error().message);
    if (!q.next())
        return fail(S("Nie znaleziono kontrahenta."));
    // Fields change only from here on, so a failed or empty read keeps the previous customer.
    // InputKontrah is not touched; Zatwierdz uses panel 0 only while it is 0.
    aKontrahID = id;
    Panel[0] = {q.text(S("nazwa")), q.text(S("kodpoczt")), q.text(S("miejscowosc")), q.text(S("ulicanumer")),
                q.text(S("nip")), q.text(S("regon")), q.text(S("poczta"))};
    PlatnikID = qint32(q.integer(S("platnikid")));
    OtworzPojazdy(id);
    // Offers the first active vehicle by registration, or nothing when the customer has none.
    NrRej = Pojazdy.isEmpty() ? QString() : Pojazdy.first().NrRej;
    return true;
}

bool TDokRozchLogic::OtworzPojazdy(qint32 kontrahId)
{
    // Emptied before the query, so a failure cannot leave another customer's vehicles in the list.
    Pojazdy.clear();
    SqlQuery q(m_db, S("select id, nrrej from auto where aktywny = 1 and kontrahid = :k order by nrrej, id"));
    q.bind(S(":k"), kontrahId);
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        Pojazdy.append({qint32(q.integer(0)), q.text(1)});
    return true;
}

bool TDokRozchLogic::Zatwierdz()
{
    m_blad.clear();
    m_bladKontrah = false;
    if (!m_dok)
        return fail(S("Brak dokumentu."));
    TDokRekord &n = m_dok->Naglowek();
    const TDaneKontrahDok &k = Panel[InputKontrah];
    // Texts are cut to fixed lengths without a message; a postal code keeps 6 characters, which
    // "00-950" just fills.
    n.setValue(S("kontrahnazwa"), k.Nazwa.left(120));
    n.setValue(S("kodpoczt"), k.KodPoczt.left(6));
    n.setValue(S("miejscowosc"), k.Miejscowosc.left(40));
    n.setValue(S("ulicanumer"), k.UlicaNumer.left(50));
    n.setValue(S("nip"), k.NIP.left(20));
    n.setValue(S("regon"), k.Regon.left(20));
    n.setValue(S("poczta"), k.Poczta.left(25));
    // A typed-in customer is written as 0, which makes ZapiszKontrahenta create a contractor; a
    // non-zero ID makes it edit that one.
    n.setValue(S("kontrahid"), InputKontrah == 1 ? 0 : aKontrahID);
    m_dok->Info1 = Info1.trimmed();
    m_dok->Info2 = Info2.trimmed();
    if (n.hasColumn(S("terminpl")))
        n.setValue(S("terminpl"), TerminPl);
    n.setValue(S("odbiorcadok"), OdbiorcaDok.left(30));
    // Must precede the vehicle: for a new contractor this call puts the new ID into the header,
    // and the vehicle is assigned to the ID read from there.
    if (!ZapiszKontrahenta()) {
        m_bladKontrah = true;
        return false;
    }
    // A vehicle picked from the list keeps its registration as stored.
    const QString nrRej = NrRej.trimmed().toUpper().left(18);
    // An empty registration leaves the header's vehicle ID and number as they were.
    if (!nrRej.isEmpty()) {
        n.setValue(S("idauto"), PojazdDlaNrRej(nrRej, qint32(n.integer(S("kontrahid"))), n.text(S("odbiorcadok"))));
        n.setValue(S("numerrej"), nrRej);
    }
    if (n.hasColumn(S("formapl")))
        n.setValue(S("formapl"), FormaPl);
    n.setValue(S("platnikid"), PlatnikID);
    return true;
}

bool TDokRozchLogic::ZapiszKontrahenta()
{
    // Works from the header and not from the form fields, so the header must be filled first and
    // m_dok must be set; Zatwierdz sees to both.
    TDokRekord &n = m_dok->Naglowek();
    const qint32 id = qint32(n.integer(S("kontrahid")));
    const QDateTime chwila = teraz();
    try {
        contractors::TKontrahent k(m_db);
        if (id != 0) {
            k.Otworz(id, false);
            k.Edycja();
        } else {
            // The short name, tax ID, kind and the other values in this branch are set for a new
            // contractor only. An existing one keeps its own, even when the header holds a
            // different tax ID.
            k.Nowy();
            k.FieldByName(S("nazwaskr")).SetValue(n.text(S("kontrahnazwa")).left(40));
            k.FieldByName(S("nip")).SetValue(n.value(S("nip")));
            k.FieldByName(S("rodzaj")).SetValue(2);
            k.FieldByName(S("typodbiorcy")).SetValue(1);
            k.FieldByName(S("data")).SetValue(QDateTime(QDate(2080, 1, 1), QTime(0, 0)));
            k.FieldByName(S("ostatniaoferta")).SetValue(QVariant());
        }
        k.FieldByName(S("nazwa")).SetValue(n.value(S("kontrahnazwa")));
        k.FieldByName(S("ulicanumer")).SetValue(n.value(S("ulicanumer")));
        k.FieldByName(S("miejscowosc")).SetValue(n.value(S("miejscowosc")));
        k.FieldByName(S("poczta")).SetValue(n.value(S("poczta")));
        k.FieldByName(S("kodpoczt")).SetValue(n.value(S("kodpoczt")));
        k.FieldByName(S("regon")).SetValue(n.value(S("regon")));
        k.FieldByName(S("ostatniatrans")).SetValue(chwila);
        k.FieldByName(S("ostatniamodyfik")).SetValue(chwila);
        QString komunikat;
        // Checked before anything is stored; a refusal drops the edit and passes on the check's
        // message, or a general one when that is empty.
        if (!k.CzyDanePoprawne(komunikat, false)) {
            k.Porzuc();
            return fail(komunikat.isEmpty() ? S("Dane kontrahenta nie zostały zapisane.") : komunikat);
        }
        k.Zatwierdz(true);
        // Only after the contractor is stored does the header get its ID in place of 0.
        if (id == 0)
            n.setValue(S("kontrahid"), k.ID());
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return true;
}

qint32 TDokRozchLogic::PojazdDlaNrRej(const QString &nrRej, qint32 kontrahId, const QString &odbiorca)
{
    // Case is ignored, and an active vehicle goes before an inactive one, then the lowest ID: with
    // 3 inactive (0) and 8 active (1), 8 is taken.
    SqlQuery f(m_db, S("select id from auto where upper(nrrej) = :n order by aktywny desc, id limit 1"));
    f.bind(S(":n"), nrRej.toUpper());
    if (!f.exec())
        return 0;
    if (f.next()) {
        const qint32 id = qint32(f.integer(0));
        // The vehicle found moves to this customer whoever had it before; its active flag and
        // stored registration stay as they are.
        SqlQuery u(m_db, S("update auto set kontrahid = :k where id = :id"));
        u.bind(S(":k"), kontrahId).bind(S(":id"), id);
        return u.exec() ? id : 0;
    }
    // The ID is taken from the returned row, not from the 0 inserted. An empty recipient is stored
    // as null.
    SqlQuery i(m_db, S("insert into auto (id, aktywny, nrrej, kontrahid, odbiorcadok, data) "
                       "values (0, 1, :n, :k, :o, :d) returning id"));
    i.bind(S(":n"), nrRej).bind(S(":k"), kontrahId).bind(S(":o"), odbiorca.isEmpty() ? QVariant() : QVariant(odbiorca))
        .bind(S(":d"), teraz());
    if (!i.exec() || !i.next())
        return 0;
    return qint32(i.integer(0));
}

} // namespace vask::sales
