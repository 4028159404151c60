/*
 * Reads the voucher settings, lists vouchers by filter, switches a voucher between active and
 * blocked, and issues new ones. The list's SQL is put together from fixed texts chosen by enums,
 * while dates and ids travel as bound parameters. Changes to a voucher run in a transaction that
 * opens only after the user has answered, so no dialog holds one open. Issuing commits before it
 * prints, either as a barcode printout or through the text template, whose fields the print source
 * at the end of the chain fills from a copied record.
 */
#include "loyalty/bonypaliwowe.h"

#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/records/odavxlbony.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

namespace vask::loyalty {

namespace {

const QString kSekcja = QStringLiteral("ROZORERARORU\\Bony");
const QString kWbudowane = QStringLiteral(":/vask/pt/");

// A money setting as the terminal writes it (a float in the settings' text).
Currency kwotaUstawienia(TRegAccess &reg, const QString &nazwa, Currency domyslna)
{
    // Both decimal separators are accepted: "12,50" becomes "12.50" before parsing. Blank text and
    // text that isn't a number give the default.
    const QString tekst = reg.ReadString(kSekcja, nazwa, QString()).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (tekst.isEmpty())
        return domyslna;
    return Currency::fromDecimalString(tekst).value_or(domyslna);
}

QString kwotaPL(Currency c) { return forecourt::Kwota2(c, 0); }

} // namespace

TUstawieniaBonow CzytajUstawieniaBonow(TRegAccess &reg)
{
    // Each default is written only when its value is missing, so a station's own setting is never
    // overwritten by a read.
    if (!reg.ValueExists(kSekcja, QStringLiteral("MinimalnaKwota")))
        reg.WriteFloat(kSekcja, QStringLiteral("MinimalnaKwota"), 5);
    // Written 50 but read with 200: a station that never wrote it keeps the
    // terminal's wider range until the value is stored.
    if (!reg.ValueExists(kSekcja, QStringLiteral("MaksymalnaKwota")))
        reg.WriteFloat(kSekcja, QStringLiteral("MaksymalnaKwota"), 50);
    if (!reg.ValueExists(kSekcja, QStringLiteral("DrukujKodKresk")))
        reg.WriteBool(kSekcja, QStringLiteral("DrukujKodKresk"), true);
    if (!reg.ValueExists(kSekcja, QStringLiteral("Winvask_GenerowanieBonow")))
        reg.WriteBool(kSekcja, QStringLiteral("Winvask_GenerowanieBonow"), false);
    TUstawieniaBonow u;
    u.MinimalnaKwota = kwotaUstawienia(reg, QStringLiteral("MinimalnaKwota"), Currency::fromInt(5));
    u.MaksymalnaKwota = kwotaUstawienia(reg, QStringLiteral("MaksymalnaKwota"), Currency::fromInt(200));
    u.DrukujKodKresk = reg.ReadBool(kSekcja, QStringLiteral("DrukujKodKresk"), true);
    u.GenerowanieBonow = reg.ReadBool(kSekcja, QStringLiteral("Winvask_GenerowanieBonow"), false);
    u.NrWlasciciela = reg.ReadString(kSekcja, QStringLiteral("NrWlasciciela"), QString());
    // A stored 0 or negative period is raised to 1, so a voucher is valid for at least one day.
    u.OkresWaznosciDni = std::max(1, reg.ReadInteger(kSekcja, QStringLiteral("OkresWaznosciDni"), 6));
    u.KontrahentKW = reg.ReadInteger(kSekcja, QStringLiteral("Generuj_KW_KP_dlaBonow_KontrahendId"), 0);
    return u;
}

bool KwotaBonuDozwolona(Currency kwota, const TUstawieniaBonow &u)
{
    // With limits 5 and 200, the amounts 5 and 200 pass and 4.99 and 200.01 don't. The test
    // against zero is separate because a station may set its minimum to 0 or below.
    return kwota > Currency() && kwota >= u.MinimalnaKwota && kwota <= u.MaksymalnaKwota;
}

QString NazwaMiejscaBonu(qint32 app)
{
    switch (app) {
    case AppBonu::Terminal: return QStringLiteral("RozoReraroru");
    case AppBonu::Biuro: return QStringLiteral("Vask - biuro");
    // An unknown code is shown with its number, so a row from another program still says where it
    // came from.
    default: return QStringLiteral("App = ") + QString::number(app);
    }
}

QStringList NazwyDatBonow() { return {QStringLiteral("Data wydania "), QStringLiteral("Data użycia")}; }

// The position in this list is the enum's value: the printed report picks its heading with the
// filter's TRodzajBonow as the index. A new kind must go into both at the same place.
QStringList NazwyRodzajowBonow()
{
    return {QStringLiteral("Wszystkie"),       QStringLiteral("Aktywne"),         QStringLiteral("Użyte w całości lub częściowo"),
            QStringLiteral("Użyte w całości"), QStringLiteral("Użyte częściowo"), QStringLiteral("Użyte-zablokowane"),
            QStringLiteral("Anulowane")};
}

QStringList NazwyMiejscBonow()
{
    return {QStringLiteral("Wszystkie"), QStringLiteral("RozoReraroru"), QStringLiteral("Vask - biuro")};
}

// Besides giving the headings, this list decides which fields may be sorted by, and its first
// entry is the fallback order. The fields must be among the columns that the query in CzytajBony
// selects.
const QList<TKolumnaBonow> &KolumnyListyBonow()
{
    static const QList<TKolumnaBonow> k{
        {QStringLiteral("DATAWYDANIA"), QStringLiteral("Wydano")},
        {QStringLiteral("NUMER"), QStringLiteral("Numer")},
        {QStringLiteral("STATUS"), QStringLiteral("Status")},
        {QStringLiteral("DATAWAZNYDO"), QStringLiteral("Ważny do")},
        {QStringLiteral("KWOTA"), QStringLiteral("Kwota bonu PLN")},
        {QStringLiteral("DATAUZYCIA"), QStringLiteral("Użyty")},
        {QStringLiteral("KWOTA_UZYTA"), QStringLiteral("Wykorzystana kwota")},
        {QStringLiteral("WYDANYPRZEZAPP"), QStringLiteral("Miejsce generowania")},
    };
    return k;
}

QString WarunekBonow(const TFiltrBonow &f)
{
    // The condition that is always true lets every later part start with AND, whichever of them
    // are added.
    QString w = QStringLiteral(" WHERE 1=1 ");
    // Filtering by the date of use also drops vouchers whose DATAUZYCIA is null, since BETWEEN is
    // not true for null.
    w += f.Data == TDataBonow::Wydania ? QStringLiteral(" AND DATAWYDANIA BETWEEN :DATAOD AND :DATADO ")
                                       : QStringLiteral(" AND DATAUZYCIA BETWEEN :DATAOD AND :DATADO ");
    switch (f.Bony) {
    // "All" still means the states from -1 to 3; a row with a state outside that range is not
    // listed.
    case TRodzajBonow::Wszystkie: w += QStringLiteral(" AND STATUS between -1 and 3"); break;
    case TRodzajBonow::Aktywne: w += QStringLiteral(" AND STATUS=1"); break;
    case TRodzajBonow::Uzyte: w += QStringLiteral(" AND STATUS=2"); break;
    // A used voucher of 50 with 50 spent matches here, and one with 30 spent matches the partial
    // case below. When KWOTA_UZYTA is null neither comparison is true, so such a row shows only
    // under the wider kinds.
    case TRodzajBonow::UzyteWCalosci: w += QStringLiteral(" AND STATUS=2 AND KWOTA = KWOTA_UZYTA"); break;
    case TRodzajBonow::UzyteCzesciowo: w += QStringLiteral(" AND STATUS=2 AND KWOTA <> KWOTA_UZYTA"); break;
    case TRodzajBonow::UzyteZablokowane: w += QStringLiteral(" AND STATUS=3"); break;
    case TRodzajBonow::Anulowane: w += QStringLiteral(" AND STATUS=-1"); break;
    }
    switch (f.Miejsce) {
    case TMiejsceBonow::Wszystkie: break;
    case TMiejsceBonow::Terminal: w += QStringLiteral(" AND WydanyPrzezApp=1"); break;
    case TMiejsceBonow::Biuro: w += QStringLiteral(" AND WydanyPrzezApp=2"); break;
    }
    return w;
}

QString PorzadekBonow(const TFiltrBonow &f)
{
    // Only a column of the list's own: the name is spliced into the text.
    QString pole = KolumnyListyBonow().first().Pole;
    // The comparison ignores case, but the text put into the query is the list's own spelling,
    // never the caller's. An unknown or empty name leaves the first column.
    for (const TKolumnaBonow &k : KolumnyListyBonow())
        if (k.Pole.compare(f.Sortuj, Qt::CaseInsensitive) == 0)
            pole = k.Pole;
    return QStringLiteral(" ORDER BY ") + pole + QStringLiteral(" DESC");
}

QList<TBonNaLiscie> CzytajBony(const QSqlDatabase &db, const TFiltrBonow &f)
{
    // The inner select fixes the column names that the condition and the order refer to. BONYID
    // comes last in the order so that rows with equal sort values keep a steady sequence between
    // refreshes.
    db::SqlQuery q(db, QStringLiteral("select * from (select NUMER, STATUS, DATAWYDANIA, DATAWAZNYDO, DATAUZYCIA, KWOTA,"
                                      " KWOTA_UZYTA, UZYTYDLANUMERTRANS, WYDANYPRZEZTAGID, UZYTYWTAGID, BonyID,"
                                      " WYDANYPRZEZAPP from VXLBONY) b") +
                           WarunekBonow(f) + PorzadekBonow(f) + QStringLiteral(", BONYID DESC"));
    q.bind(QStringLiteral(":DATAOD"), QDateTime(f.Od, QTime(0, 0)));
    // The upper bound is the last millisecond of the day, because BETWEEN compares full
    // timestamps. With Od equal to Do the whole of that day is covered.
    q.bind(QStringLiteral(":DATADO"), QDateTime(f.Do, QTime(23, 59, 59, 999)));
    q.run();
    QList<TBonNaLiscie> bony;
    while (q.next()) {
        db::TRecVxlBony r;
        db::VxlBonyDesc().readRow(q, r);
        // The values are matched to TBonNaLiscie by position. Several neighbours share a type, so
        // a swapped pair would compile and show wrong data.
        bony.append({r.BONYID, r.NUMER, r.STATUS, r.DATAWYDANIA, r.DATAWAZNYDO, r.DATAUZYCIA, r.KWOTA, r.KWOTA_UZYTA,
                     r.UZYTYDLANUMERTRANS, r.WYDANYPRZEZTAGID, r.UZYTYWTAGID, r.WYDANYPRZEZAPP});
    }
    return bony;
}

QList<TTankTrBonu> TransakcjeBonu(const QSqlDatabase &db, qint32 trid)
{
    QList<TTankTrBonu> w;
    // An id of 0 or less stands for no transaction, and the empty list is returned without a
    // query.
    if (trid <= 0)
        return w;
    // The left join keeps a transaction whose product is no longer in POZTOW, and the name stored
    // in the transaction then stands in. The paid amount adds the euro part at the transaction's
    // rate: 100 paid plus 10 euro at 4.30 gives 143. A missing euro amount or rate counts as 0.
    db::SqlQuery q(db, QStringLiteral("select TT.DATA_START, TT.FORMPLAT, TT.TANK_NRDYSTR, TT.TANK_ILOSC, TT.TANK_CENA,"
                                      " ROUND(TT.TANK_CENA*TT.TANK_ILOSC, 2 ) AS TANK_KWOTA,"
                                      " coalesce(PT.NAZWA, TT.TANK_NAZWAPALIWA) AS TANK_NAZWAPALIWA,"
                                      " ( TT.KWOTA_WPLACONA + coalesce( TT.KWOTA_WPLACONAEUR*TT.WALUTACENAZAK, 0 )  )"
                                      " WPLACONA_KWOTA, TT.TRID"
                                      " from TANK_TR TT left join POZTOW PT on PT.ID = TT.TANK_POZTOWID"
                                      " where TT.TRID = :trid"));
    q.bind(QStringLiteral(":trid"), trid);
    q.run();
    while (q.next()) {
        const qint64 fp = q.integer(QStringLiteral("formplat"));
        // A payment form without a name is shown as its number.
        w.append({q.dateTime(QStringLiteral("data_start")),
                  forecourt::NazwaFormyPlatTank(fp).value_or(QString::number(fp)),
                  qint32(q.integer(QStringLiteral("tank_nrdystr"))), q.currency(QStringLiteral("tank_ilosc")),
                  q.currency(QStringLiteral("tank_cena")), q.currency(QStringLiteral("tank_kwota")),
                  q.text(QStringLiteral("tank_nazwapaliwa")), q.currency(QStringLiteral("wplacona_kwota")),
                  qint32(q.integer(QStringLiteral("trid")))});
    }
    return w;
}

TBlokadaBonu ZmienBlokadeBonu(const QSqlDatabase &db, qint32 bonyID, const std::function<bool(const QString &)> &pytanie)
{
    TdmVxlBonyDB bony(db);
    // The status read here decides both the question and the new state, and it is also the
    // condition of the update below. Asking comes before the transaction, so no lock waits for the
    // user's answer.
    const qint32 status = bony.GetStatusBonu(bonyID);
    qint32 nowy = 0;
    TBlokadaBonu wynik = TBlokadaBonu::Brak;
    if (status == StatusBonu::Aktywny) {
        if (!pytanie(QStringLiteral("Zablokować bon ?")))
            return TBlokadaBonu::Rezygnacja;
        nowy = StatusBonu::Zablokowany;
        wynik = TBlokadaBonu::Zablokowany;
    } else if (status == StatusBonu::Zablokowany) {
        if (!pytanie(QStringLiteral("Aktywować bon ?")))
            return TBlokadaBonu::Rezygnacja;
        nowy = StatusBonu::Aktywny;
        wynik = TBlokadaBonu::Aktywowany;
    } else if (status == StatusBonu::Brak) {
        return TBlokadaBonu::Brak;
    } else {
        // Any other state is final for this action, and the user isn't asked.
        return TBlokadaBonu::UzytyLubAnulowany;
    }
    auto tx = db::Transaction::begin(db);
    // Only from the state the user was asked about: a till may have taken it.
    db::SqlQuery q(db, QStringLiteral("update vxlbony set status = :nowy where bonyid = :id and status = :stary"));
    q.bind(QStringLiteral(":nowy"), nowy);
    q.bind(QStringLiteral(":id"), bonyID);
    q.bind(QStringLiteral(":stary"), status);
    q.run();
    // No row changed means the voucher left the expected state, or disappeared, while the question
    // was open. The caller then hears that it is used or cancelled and not that the switch worked.
    const bool zmieniony = q.numRowsAffected() > 0;
    tx.commitOrThrow();
    return zmieniony ? wynik : TBlokadaBonu::UzytyLubAnulowany;
}

QString RozstrzelKod(const QString &kod)
{
    QString w;
    for (int i = 0; i < kod.size(); ++i) {
        w += kod[i];
        // "12W34" becomes "1 2 W3 4": the W stays joined to the character after it, and nothing
        // follows the last character.
        if (i + 1 < kod.size() && kod[i] != QLatin1Char('W'))
            w += QLatin1Char(' ');
    }
    return w;
}

bool TPSTankBonSource::SetParams(void *record)
{
    if (!record)
        return false;
    // The record is copied, so the fields can be filled after the caller's record is gone. The
    // untyped pointer must lead to a TRecTankBon, as nothing here can check it.
    m_bon = *static_cast<const TRecTankBon *>(record);
    return true;
}

void TPSTankBonSource::GetField(TFieldToken &token)
{
    const auto data16 = [](const QDateTime &d) { return d.toString(QStringLiteral("yyyy.MM.dd HH:mm")); };
    // The numbers are the contract with the token file of the template; changing one here means
    // changing it there. A number not handled leaves the token as it came.
    switch (token.Number()) {
    case 10: token.SetString(forecourt::DaneAjentaTerminala()); break;
    case 13:
        // This date is the print clock's current day, not the start of the voucher's validity,
        // which is token 15.
        token.SetString(forecourt::MiastoWystawieniaTerminala() + QLatin1Char(' ') +
                        forecourt::ZegarWydrukowTerminala().now().toString(QStringLiteral("yyyy.MM.dd")));
        break;
    case 15: token.SetString(data16(m_bon.DataOD)); break;
    case 16: token.SetString(data16(m_bon.DataDO)); break;
    case 20: token.SetString(m_bon.Bon); break;
    // The readable form of the code is preferred, and the plain code is spaced out only when that
    // form is empty.
    case 30: token.SetString(RozstrzelKod(m_bon.BonStr.isEmpty() ? m_bon.Bon : m_bon.BonStr)); break;
    case 40: token.SetString(kwotaPL(m_bon.WartoscBonu)); break;
    case 50: token.SetString(m_bon.Numer); break;
    default: break;
    }
}

quint16 UtworzWydrukTankBon(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                            TTextFileLines *&image, TTemplateTokens *&tokens)
{
    // The source must exist before the tokens, which keep a link to it for their values.
    source = new TPSTankBonSource(id, context.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("TankBon.IMA"), kWbudowane));
    tokens = new TTemplateTokens(source, PTFileOrBuiltIn(QStringLiteral("TankBon.TOK"), kWbudowane));
    return 0;
}

void RejestrujWydrukTankBon() { RegisterPrintTemp(kWydrukTankBon, UtworzWydrukTankBon); }

// Runs the checks from the cheapest to the one that needs the user, then generates, commits and
// prints. Each early return hands back the untouched result, so a caller tells success by
// Res_BonyID above 0.
TGenerujBonResult WystawBonPaliwowy(const TWystawianieBonu &w, Currency ustawKwoteBonu, qint32 KP_ID)
{
    TGenerujBonResult wynik;
    const TUstawieniaBonow &u = w.Ustawienia;
    // The owner's number needs at least three characters after trimming: "12" is refused, "123"
    // goes on.
    if (u.NrWlasciciela.trimmed().size() <= 2) {
        w.Komunikat(QStringLiteral("Nr właściciela"), QStringLiteral("Sprawdź konfigurację bonów"));
        return wynik;
    }
    if (w.DrukarkaSprzedazy.trimmed().isEmpty()) {
        w.Komunikat(QStringLiteral("Bony"), QStringLiteral("Ustaw drukarkę \"Sprzedaż\""));
        return wynik;
    }
    Currency kwota = ustawKwoteBonu;
    // The dialog may change the amount, so the limits are checked on what it returns and not on
    // the amount passed in. A cancelled dialog and an amount outside the limits both end without a
    // message.
    if (!w.PodajKwote(kwota) || !KwotaBonuDozwolona(kwota, u))
        return wynik;
    if (!w.Pytanie(QStringLiteral(" Wygenerować bon paliwowy na ") + kwotaPL(kwota) + QStringLiteral(" zł ?")))
        return wynik;

    // The generator takes its owner, period, workstation and user from these setters, so they all
    // come before the call that generates.
    TdmVxlBonyDB bony(w.Sesja, w.Zegar);
    bony.SetNrWlasciciela(u.NrWlasciciela.trimmed());
    // The lower limit is repeated because the settings may be filled by a caller that didn't read
    // them with CzytajUstawieniaBonow.
    bony.SetOkresWaznosciDni(std::max(1, u.OkresWaznosciDni));
    bony.SetStanowiskoID(w.StanowiskoID);
    bony.SetUserID(w.UserID);
    bony.SetNazwaApp(AppBonu::Biuro);
    bony.SetTagID(KP_ID);
    {
        // The inner block ends the transaction before any printing starts. A slow printer
        // therefore holds no locks, and a printing error can't take back a voucher already
        // committed.
        auto tx = db::Transaction::begin(w.Sesja);
        wynik = bony.GenerujBonPaliwowyTT(kwota);
        wynik.OpisTransakcjiTankomtu = QStringLiteral("Nr kasjera:") + w.NrKasjera;
        tx.commitOrThrow();
    }
    if (wynik.Res_BonyID <= 0)
        return wynik;
    // Just one of the two printouts is chosen. A callback that isn't set skips the printing, and
    // the issued voucher is still returned.
    if (u.DrukujKodKresk) {
        if (w.DrukujKodKreskowy)
            w.DrukujKodKreskowy(w.DrukarkaSprzedazy, wynik);
    } else if (w.DrukujSzablon) {
        // The fields follow the order of TRecTankBon. The last one joins number and bar code, so
        // number 15 with the code 590 prints as "15/590".
        TRecTankBon rec{wynik.Data_Od, wynik.Data_Do, wynik.Res_Kod, wynik.Res_KodStr, wynik.Res_Kwota,
                        QString::number(wynik.Res_NumerBonu) + QLatin1Char('/') + wynik.Res_Kresk};
        w.DrukujSzablon(kWydrukTankBon, rec);
    }
    return wynik;
}

} // namespace vask::loyalty
