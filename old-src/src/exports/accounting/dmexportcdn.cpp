/*
 * Builds the text files of the CDN export: VAT sales registers, VAT purchase registers and the
 * cash buffer. Each RunExport method goes through krok, which sets the period, restarts the record
 * number and prepares the VAT queries the register builders share. A register builder reads one
 * document query, collects VAT rows and purchase values, fills a TRekordRejestru and appends the
 * line from LiniaRejestru to a list, which ZapiszPlik writes at the end of the step.
 * OdczytajZmienne has to run first, since the register names, codes and texts come from its
 * settings.
 */
#include "exports/accounting/dmexportcdn.h"

#include "core/settings/regaccess.h"
#include "exports/common/pliktekstowy.h"
#include "sales/wartzak.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace vask::exports::accounting {

namespace {

const QString kSekcja = QStringLiteral("CDN");

// Document kinds of the sales side.
enum : int {
    // The queries bind these numbers to typdok and the builders compare dotyczytypdok with them,
    // so a changed value selects other documents. TworzKasaBuf also has 12 written out in its SQL
    // text, where the constant does not reach.
    tdFV = 1,
    tdWZ = 3,
    tdRW = 4,
    tdFVK = 10,
    tdParagon = 12,
    tdZwrotPar = 17,
    tdWZK = 29,
    tdRWK = 30,
    tdParagonAnul = 31,
    tdWN = 38,
    tdWNK = 39,
    tdPZ = 5,
    tdPZSurowce = 44,
};
constexpr qint64 sdKorIlosc = 2048;
constexpr int tfpGotowka = 1;
constexpr int tfpKarta = 4;

// The one payment form of a document, or of several its cash one; of several
// without cash, the first by id (which the inner joins used to lose).
QString platnosc(const char *dokid, const char *tabledok)
{
    // True sorts after false in PostgreSQL, so the descending order puts a cash row first and f.id
    // settles the rest. With a card row of id 5 and a cash row of id 9 the cash row wins; with
    // card 5 and transfer 7 the card does. The limit keeps the join from multiplying the document.
    // A document without payment rows gives no row, which an inner lateral join then drops.
    return QStringLiteral("(select f.formaplid, fp.typ as formapltyp, f.terminpl"
                          "   from fpldok f join formplat fp on fp.id = f.formaplid"
                          "  where f.dokid = %1 and f.tabledok = %2"
                          "  order by (fp.typ = 1) desc, f.id limit 1)")
        .arg(QLatin1String(dokid), QLatin1String(tabledok));
}

// The rows of a document's lines by VAT symbol and rate, the VAT contained in
// the gross; 'bruttoLinii' is the gross of a line p.
QString wierszeSprzedazy(const QString &bruttoLinii, const QString &warunek)
{
    // The VAT is taken out of each group's gross once, not line by line. With vatwartproc 2300 the
    // rate is 23.00, and a gross of 123.00 gives 123 / 1.23 * 0.23 = 23.00 VAT and 100.00 net. Net
    // is the gross less the rounded VAT, so the two sum back to the gross. Dividing by 100.0 keeps
    // the fraction that an integer division would cut.
    return QStringLiteral("select vatsymbol, vatprocent, brutto - vatwart as netto, vatwart from ("
                          " select vatsymbol, vatprocent, brutto,"
                          "        round(brutto / (1 + vatprocent / 100) * round(vatprocent / 100, 2), 2) as vatwart"
                          "   from (select p.vatsymbol, round(p.vatwartproc / 100.0, 2) as vatprocent,"
                          "                round(sum(%1), 4) as brutto"
                          "           from %2"
                          "          group by p.vatsymbol, round(p.vatwartproc / 100.0, 2)) g) v"
                          " order by vatsymbol, vatprocent")
        .arg(bruttoLinii, warunek);
}

std::unique_ptr<db::SqlQuery> przygotuj(const QSqlDatabase &db, const QString &sql)
{
    auto q = std::make_unique<db::SqlQuery>(db);
    q->prepare(sql);
    return q;
}

QString dzienRoku(const QDateTime &d)
{
    return QString::number(d.date().dayOfYear());
}

// A number's head before its first "/" and the tail from it.
void podzielNumer(const QString &nr, QString &glowa, QString &ogon)
{
    // "12/2023" splits into "12" and "/2023": the slash stays with the tail, so both parts joined
    // give the number back. A number without a slash is all head with an empty tail.
    const qsizetype i = nr.indexOf(QLatin1Char('/'));
    glowa = i < 0 ? nr : nr.left(i);
    ogon = i < 0 ? QString() : nr.mid(i);
}

// Encoding comes before the cut because n counts bytes: both code pages use one byte per
// character, so the cut cannot split a letter. Quotes and commas become blanks first, and Przytnij
// then strips those left at the end.
QByteArray clPL(const QString &t, int n)
{
    return Przytnij(BajtyPL(OczyscCDN(t)), n);
}

QByteArray pl(const QString &t, int n)
{
    return Przytnij(BajtyPL(t), n);
}

QByteArray cut(const QString &t, int n)
{
    return Przytnij(Bajty1250(t), n);
}

QByteArray clCut(const QString &t, int n)
{
    return Przytnij(Bajty1250(OczyscCDN(t)), n);
}

} // namespace

TdmExportT::TdmExportT(const QSqlDatabase &db, TRegAccess *reg)
    : dmZak(std::make_unique<sales::TdmWartZak>(db)), m_db(db), m_reg(reg)
{
}

// Defaulted here, where sales/wartzak.h is included, because deleting the object held by dmZak
// needs its complete type.
TdmExportT::~TdmExportT() = default;

// A null m_reg stands for the global settings access, looked up on each call.
TRegAccess *TdmExportT::reg() const
{
    return m_reg ? m_reg : GlobalRegAccess();
}

// 'wielkie' turns the value to upper case and 'obetnij' removes blanks at the end only, so leading
// ones stay. A default takes the same steps: "Sprzedaż" with both flags arrives as "SPRZEDAŻ".
QString TdmExportT::ustawienie(const char *klucz, const QString &domyslna, bool wielkie, bool obetnij) const
{
    QString w = reg()->ReadString(kSekcja, QString::fromLatin1(klucz), domyslna, false);
    if (wielkie)
        w = w.toUpper();
    if (obetnij) {
        while (w.endsWith(QLatin1Char(' ')))
            w.chop(1);
    }
    return w;
}

// Fills the register names, the retail customer, the accounts and the codes and texts that the
// builders copy into their records, so it must run before them.
void TdmExportT::OdczytajZmienne()
{
    TRegAccess *r = reg();
    auto s = [&](const char *k, const char *d, bool wielkie = false, bool obetnij = false) {
        return ustawienie(k, QString::fromUtf8(d), wielkie, obetnij);
    };
    auto b = [&](const char *k, bool d) { return r->ReadBool(kSekcja, QString::fromLatin1(k), d); };
    // Forces exactly three characters: "20" becomes "20 ", "2011" becomes "201" and an empty
    // setting three blanks. The account is later encoded without Przytnij, so the padding reaches
    // field 20 of the line.
    auto trzy = [&](const char *k) { return s(k, "", true, true).left(3).leftJustified(3, QLatin1Char(' ')); };
    GrupaPar = s("NazwaRejestruPar", "");
    GrupaFV = s("NazwaRejestruFV", "");
    GrupaPZ = s("NazwaRejestruPZ", "PZ");
    GrupaWZ = s("NazwaRejestruWZ", "");
    GrupaRW = s("NazwaRejestruRW", "");
    GrupaWN = s("NazwaRejestruWN", "");
    GrupaPZ_S = s("NazwaRejestruPZS", "", false, true);
    KontrahDetalNazwa = s("KontrahDetalNazwa", "", true);
    KontrahDetalAdres = s("KontrahDetalAdres", "", true);
    KontrahDetalNIP = s("KontrahDetalNIP", "", true);
    KontrahDetalKodPoczt = s("KontrahDetalKodPoczt", "", true);
    KontrahDetalMiasto = s("KontrahDetalMiasto", "", true);
    KontrahDetalKontoAnal = s("KontrahDetalKontoAnal", "", true);
    KontrahKontoSynt = trzy("KontrahKontoSynt");
    DostawaKontoSynt = trzy("DostawaKontoSynt");
    OpisTrGot = s("OpisTrGot", "T 330 G", true, true);
    OpisTrKarta = s("OpisTrKarta", "T 330", true, true);
    OpisTrPrzelew = s("OpisTrPrzelew", "T 330", true, true);
    OpisTrSprzedaz = s("OpisTrSprzedaz", "Sprzedaż", true, true);
    KodOpisPZPaliwaTowaryON = b("KodOpisPZPaliwaTowaryON", false);
    OpisPZPaliwa = s("OpisPZPaliwa", "");
    // The key is spelled "OpisPZTowar", without the final y of the field; a value stored under the
    // field's name is not read.
    OpisPZTowary = s("OpisPZTowar", "");
    KodPZPaliwa = s("KodPZPaliwa", "");
    KodPZTowary = s("KodPZTowary", "");
    KodFakturySprzedazyON = b("KodFakturySprzedazyON", false);
    KodFakturySprzedazy = s("KodFakturySprzedazy", "", true);
    OpisTrPZ = s("OpisTrPZ", "", false, true);
    KodOpisTrPZ = s("KodOpisTrPZ", "", false, true);
    OpisTrPZK = s("OpisTrPZK", "", false, true);
    KodOpisTrPZK = s("KodOpisTrPZK", "", false, true);
    KodOpisTrPZ_S = s("KodOpisTrPZS", "", false, true);
    OpisTrPZ_S = s("OpisTrPZS", "");
    OpisTrWZ = s("OpisTrWZ", "WZ", true, true);
    KodOpisTrWZ = s("KodOpisTrWZ", "WZ", true, true);
    OpisTrWZK = s("OpisTrWZK", "WZK", true, true);
    KodOpisTrWZK = s("KodOpisTrWZK", "WZK", true, true);
    OpisTrRW = s("OpisTrRW", "RW", true, true);
    KodOpisTrRW = s("KodOpisTrRW", "RW", true, true);
    OpisTrRWK = s("OpisTrRWK", "RWK", true, true);
    KodOpisTrRWK = s("KodOpisTrRWK", "RWK", true, true);
    FormaPlPZ = s("FormaPlPZ", "5", true, true);
    FormaPlPZ_Gotowka = s("FormaPlPZ_Gotowka", "1", true, true);
    FormaPlPZ_Przelew = s("FormaPlPZ_Przelew", "3", true, true);
    FormaPlPZ_Kredyt = s("FormaPlPZ_Kredyt", "4", true, true);
    KodWinietyOn = b("KodWinietyON", false);
    OpisTrWN = s("OpisTrWN", "Winiety", true);
    OpisTrWNK = s("OpisTrWNK", "Winiety korekty", true);
    KodOpisTrWN = s("KodOpisTrWN", "WN", true);
    KodOpisTrWNK = s("KodOpisTrWNK", "WNK", true);
    NrKPZamiastNrFV = b("NrKPZamiastNrFV", false);
    NrKWInkaso = b("NrKWInkaso", false);
}

// "out" becomes "out/", while a path that already ends in either kind of slash is kept. An empty
// folder stays empty instead of turning into "/", which would name the root.
void TdmExportT::UstawKatalog(const QString &katalog)
{
    FDir = katalog;
    if (!FDir.isEmpty() && !FDir.endsWith(QLatin1Char('/')) && !FDir.endsWith(QLatin1Char('\\')))
        FDir += QLatin1Char('/');
}

void TdmExportT::Makelog(const QString &aMsg)
{
    alog << aMsg;
}

void TdmExportT::log(const QString &aMsg)
{
    Makelog(aMsg);
    // Lets a window repaint during a long export while mouse and key events stay queued, so a
    // click cannot interrupt a step. Timers and other posted events still run here. Without an
    // application object the call is skipped.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A failed save ends in a log line and false, and the RunExport methods go on with their next
// file.
bool TdmExportT::ZapiszPlik(const TLinieCDN &lista, const QString &nazwa)
{
    const QString sciezka = SciezkaWFolderze(FDir, nazwa);
    const QString folder = QFileInfo(sciezka).absolutePath();
    // A folder that cannot be made shows as the save failure that follows.
    QDir().mkpath(folder);
    if (!ZapiszLinieBajtow(sciezka, lista)) {
        Makelog(QStringLiteral("Bład zapisu pliku ") + FDir + nazwa);
        return false;
    }
    return true;
}

// --- The line format -------------------------------------------------------

void TdmExportT::PodzielNazwe(const QString &nazwa, QString &czesc1, QString &czesc2)
{
    constexpr int W1 = 40, W2 = 40;
    QString t = OczyscCDN(nazwa);
    auto bezKoncowych = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    // A text of exactly 40 characters is split as well. Take 45 characters with the last blank
    // among the first 40 at index 36: the first part gets the 36 characters before it, the second
    // the 8 after it, and the blank itself is dropped.
    if (t.size() >= W1) {
        const qsizetype spacja = t.left(W1).lastIndexOf(QLatin1Char(' '));
        // Index 0 does not count as a place to split, since it would leave the first part empty.
        if (spacja > 0) {
            czesc1 = bezKoncowych(t.left(spacja));
            t = t.mid(spacja + 1);
        } else {
            // No blank to split at: the first 40 characters, the next 40 after.
            czesc1 = bezKoncowych(t.left(W1));
            t = t.mid(W1);
        }
    } else {
        czesc1 = bezKoncowych(t);
        t.clear();
    }
    // Text past the second 40 characters is lost; for a short name t was cleared above, so this
    // part is empty.
    czesc2 = bezKoncowych(t.left(W2));
}

QByteArray TdmExportT::KodRodzajuVAT(qint32 symbol)
{
    return symbol == 64 ? "1" : symbol == 128 ? "4" : "0";
}

QByteArray TdmExportT::KodFormyPlatnosci(qint32 typ)
{
    // The argument is formplat.typ, not the id of the payment form. Typ 2 becomes "3" and 8
    // becomes "2", so the number must not be passed through unchanged.
    switch (typ) {
    case 1:
        return "1";
    case 2:
        return "3";
    case 4:
        return "4";
    case 8:
        return "2";
    default:
        return "5";
    }
}

void TdmExportT::GrupaVAT(TLiniaCDN &linia, const std::vector<TWierszVAT> &wiersze, bool ujemne)
{
    // The line has a fixed width of 18 groups of 4 fields, 72 in all, whatever the number of VAT
    // rows. Unused groups are written as 0,0.00,0.00,0.00 and rows past the eighteenth are not
    // written. The rate keeps its sign with 'ujemne'; only net and VAT are negated.
    for (size_t k = 0; k < 18; ++k) {
        if (k >= wiersze.size()) {
            linia.Stala("0").Kwota({}).Kwota({}).Kwota({});
            continue;
        }
        const TWierszVAT &w = wiersze[k];
        linia.Stala(KodRodzajuVAT(w.VATSymbol))
            .Kwota(w.VATProcent)
            .Kwota(ujemne ? -w.Netto : w.Netto)
            .Kwota(ujemne ? -w.VATWart : w.VATWart);
    }
}

void TdmExportT::RozbijVATZakup(const std::vector<TWierszVAT> &wiersze, Currency &netto, Currency &vat)
{
    netto = {};
    vat = {};
    for (const TWierszVAT &w : wiersze) {
        netto += w.Netto;
        vat += w.VATWart;
    }
}

void TdmExportT::RozbijVATSprzedaz(const std::vector<TWierszVAT> &wiersze, Currency &netto, Currency &vat)
{
    // The sales rows carry their net as gross less the VAT in it already.
    RozbijVATZakup(wiersze, netto, vat);
}

void TdmExportT::RozbijVATRW(qint32 aID, Currency &netto, Currency &vat)
{
    // Unlike the other splits this one starts from purchase values, and it leaves its rows in
    // vtTax, where tworzRW picks them up for the same record. They must be used before the next
    // call, which clears them.
    vtTax.clear();
    netto = {};
    vat = {};
    if (!oqPDRZak)
        oqPDRZak = przygotuj(m_db, QStringLiteral(
            "select p.poztransakcid as ptrid, p.vatsymbol, round(p.vatwartproc / 100.0, 2) as vatprocent"
            "  from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
            " where p.nagldokrozchid = :id order by p.lp, p.id"));
    db::SqlQuery &q = *oqPDRZak;
    q.bind(QStringLiteral(":id"), aID);
    q.run();
    struct Poz
    {
        qint32 tr, symbol;
        Currency procent;
    };
    std::vector<Poz> pozycje;
    while (q.next())
        pozycje.push_back({qint32(q.integer(QStringLiteral("ptrid"))), qint32(q.integer(QStringLiteral("vatsymbol"))),
                           q.currency(QStringLiteral("vatprocent"))});
    for (const Poz &p : pozycje) {
        const Currency wartosc = dmZak->GetWartZak4PozTrSprz(p.tr);
        // The percent is a Currency such as 23.00, so a purchase value of 100.00 gives 100.00 * 23
        // / 100 = 23.00. VAT is added on top of the value here, while the sales rows take it out
        // of a gross.
        const Currency v = wartosc.mulDiv(p.procent, Currency::fromInt(100));
        // Rows are merged by symbol alone and keep the rate of the first position. A second
        // position of 50.00 under the same symbol at 23 turns 100.00 and 23.00 into 150.00 and
        // 34.50.
        auto it = std::find_if(vtTax.begin(), vtTax.end(), [&](const TWierszVAT &w) { return w.VATSymbol == p.symbol; });
        if (it == vtTax.end())
            vtTax.push_back({p.symbol, p.procent, wartosc, v});
        else {
            it->Netto += wartosc;
            it->VATWart += v;
        }
        netto += wartosc;
        vat += v;
    }
}

QByteArray TdmExportT::FormaPlatnosciPZ(qint32 formaPlID)
{
    // Translates the payment form through settings instead of the fixed codes of
    // KodFormyPlatnosci. A missing form, or a typ other than 1, 2 and 4, falls back to FormaPlPZ.
    // The result goes out as field 38 without quotes, so these settings must hold no comma.
    db::SqlQuery q(m_db, QStringLiteral("select typ from formplat where id = :id"));
    q.bind(QStringLiteral(":id"), formaPlID);
    q.run();
    const qint64 t = q.next() ? q.integer(QStringLiteral("typ")) : 0;
    const QString &w = t == 1 ? FormaPlPZ_Gotowka : t == 2 ? FormaPlPZ_Przelew : t == 4 ? FormaPlPZ_Kredyt : FormaPlPZ;
    return Bajty1250(w);
}

bool TdmExportT::CzyPZPaliwo(qint32 idPZ)
{
    // Prepared on first use and kept until the step ends. Only the first position by lp decides,
    // so a receipt that mixes fuel and goods counts as whatever stands first; one without
    // positions counts as goods.
    if (!oqIsPaliwo)
        oqIsPaliwo = przygotuj(m_db, QStringLiteral(
            "select t.typpoztow from pozdokprzych p join poztow t on t.id = p.poztowid"
            " where p.nagldokprzychid = :id order by p.lp, p.id limit 1"));
    oqIsPaliwo->bind(QStringLiteral(":id"), idPZ);
    oqIsPaliwo->run();
    return oqIsPaliwo->next() && oqIsPaliwo->integer(QStringLiteral("typpoztow")) == 1;
}

QByteArray TdmExportT::LiniaRejestru(const TRekordRejestru &r, const std::vector<TWierszVAT> &vat, bool ujemneVAT)
{
    // Lays out one register record of 132 fields: 60 fixed ones, then the 72 of GrupaVAT. The
    // member names carry the field numbers, so Pole44 must land as the 44th; the constants in
    // between hold the places that have no member, and adding or dropping one would shift the
    // later fields.
    TLiniaCDN l;
    l.Stala("0"); // the record number, set by the caller
    l.Tekst(r.Grupa).Data(r.Data3).Data(r.Data4).Tekst({}).Tekst(Przytnij(r.Nr6, 15)).Tekst(Przytnij(r.Nr7, 15));
    for (int p : r.Pola8_12)
        l.Liczba(p);
    l.Tekst(r.Logo).Tekst(r.Nazwa1).Tekst(r.Nazwa2).Tekst(r.Ulica).Tekst(r.KodPoczt).Tekst(r.Miasto).Tekst(r.NIP);
    l.Tekst(r.Konto).Powtorz("0", 3).Tekst(r.Kod24).Tekst(r.Opis25).Powtorz("0.00", 8).Tekst("0").Powtorz("0.00", 2);
    l.Liczba(r.Pole37).Stala(r.Pole38).Data(r.Termin39).Kwota(r.Pole40).Kwota(r.Pole41).Powtorz("0", 2);
    l.Kwota(r.Pole44).Stala("0.00").Kwota(r.Pole46).Stala("0.00").Tekst(r.Kasjer48).Powtorz("0.00", 10);
    l.Kwota(r.Pole59).Kwota(r.Pole60);
    GrupaVAT(l, vat, ujemneVAT);
    // Drops the leading "0" and keeps the comma after it; zNumerem then puts the record number in
    // front, so "0,a,b" turns into ",a,b" and with record 17 into "17,a,b".
    return l.Zlacz().mid(1);
}

namespace {

QByteArray zNumerem(qint32 id, const QByteArray &reszta)
{
    return QByteArray::number(id) + reszta;
}

} // namespace

std::vector<TWierszVAT> TdmExportT::wierszeVAT(db::SqlQuery &q)
{
    // The caller binds the parameters beforehand. The query has to name its columns vatsymbol,
    // vatprocent, netto and vatwart, which is why the VAT queries run through here share these
    // aliases.
    q.run();
    std::vector<TWierszVAT> w;
    while (q.next())
        w.push_back({qint32(q.integer(QStringLiteral("vatsymbol"))), q.currency(QStringLiteral("vatprocent")),
                     q.currency(QStringLiteral("netto")), q.currency(QStringLiteral("vatwart"))});
    return w;
}

QByteArray TdmExportT::tekstPlatnosci(qint64 typ) const
{
    return clPL(typ == tfpGotowka ? OpisTrGot : typ == tfpKarta ? OpisTrKarta : OpisTrPrzelew, 30);
}

// --- The run steps -----------------------------------------------------------

void TdmExportT::krok(const QDateTime &od, const QDateTime &do_, const QString &start, const QString &koniec,
                      const std::function<void()> &budowa)
{
    // Record numbers restart with each step and then run on through all its lists, so the first
    // invoice follows the last receipt return rather than starting at 1.
    DataOd = od;
    DataDo = do_;
    ID = 0;
    oqTaxNDRID = przygotuj(m_db, wierszeSprzedazy(QStringLiteral("round(p.kwota / 100.0, 2)"),
                                                  QStringLiteral("pozdokrozch p where p.nagldokrozchid = :id")));
    oqTaxNrTr = przygotuj(m_db, wierszeSprzedazy(QStringLiteral("p.kwota / 100.0"),
                                                 QStringLiteral("pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
                                                                " where s.numer = :numer")));
    // Compares a correction (idk) with the document it corrects (idp): each is reduced to gross
    // and VAT per symbol and rate, and the difference is correction less original. If 123.00 at 23
    // percent becomes 61.50, the VAT goes from 23.00 to 11.50 and the row carries net -50.00 and
    // VAT -11.50. The differences bring their own sign, so the line is written without negation.
    oqTaxKor = przygotuj(m_db, QStringLiteral(
        "with s as (select p.nagldokrozchid as dok, p.vatsymbol, round(p.vatwartproc / 100.0, 2) as vatprocent,"
        "                  sum(round(p.kwota / 100.0, 2)) as brutto,"
        "                  sum(round(p.kwota / (100 + p.vatwartproc / 100.0) * round(p.vatwartproc / 10000.0, 2), 2)) as vatwart"
        "             from pozdokrozch p where p.nagldokrozchid in (:idk, :idp)"
        "            group by p.nagldokrozchid, p.vatsymbol, round(p.vatwartproc / 100.0, 2))"
        "select k.vatsymbol, coalesce(p.vatprocent, 0) as vatprocent,"
        "       coalesce((k.brutto - p.brutto) - (k.vatwart - p.vatwart), 0) as netto,"
        "       coalesce(k.vatwart - p.vatwart, 0) as vatwart"
        "  from s k left join s p on p.dok = :idp2 and p.vatsymbol = k.vatsymbol"
        " where k.dok = :idk2 order by k.vatsymbol, k.vatprocent"));
    // VAT is rounded per position and then summed. vatprocent is in hundredths of a percent in
    // this table, so it is divided by 100 for the output and by 10000 for the calculation: 2300
    // gives 23.00 and a factor of 0.23.
    oqTaxPDP = przygotuj(m_db, QStringLiteral(
        "with poz as (select p.vatsymbol, p.vatprocent,"
        "                    coalesce((select k.zakupnetto from pozkorprzych k"
        "                                join naglkorprzych n on n.naglkorprzychid = k.naglkorprzychid"
        "                               where k.pozdokprzychid = p.id order by n.data desc, n.naglkorprzychid desc limit 1),"
        "                             p.zakupnetto, 0) as netto"
        "               from pozdokprzych p where p.nagldokprzychid = :id)"
        "select vatsymbol, round(vatprocent / 100.0, 2) as vatprocent, sum(netto) as netto,"
        "       sum(round(netto * vatprocent / 10000.0, 2)) as vatwart"
        "  from poz group by vatsymbol, vatprocent order by vatsymbol, vatprocent"));
    oqIsPaliwo.reset();
    oqPDRZak.reset();
    // The destructor does the clean-up, so the queries are released and the closing log line
    // appears also when a builder raises. 'tekst' is a reference to the parameter of krok, which
    // outlives the local object.
    struct Koniec
    {
        TdmExportT *m;
        const QString &tekst;
        ~Koniec()
        {
            m->oqTaxNDRID.reset();
            m->oqTaxNrTr.reset();
            m->oqTaxKor.reset();
            m->oqTaxPDP.reset();
            m->oqIsPaliwo.reset();
            m->oqPDRZak.reset();
            m->log(tekst);
        }
    } koniecKroku{this, koniec};
    log(start);
    budowa();
}

void TdmExportT::RunExportVATSprz(const QDateTime &aDataOd, const QDateTime &aDataDo)
{
    krok(aDataOd, aDataDo, QStringLiteral("TWORZENIE VAT_R START"), QStringLiteral("TWORZENIE VAT_R KONIEC----------------"),
         [this] {
             // The order of these calls fixes the record numbers, since they share ID. The files
             // are written only after all ten lists are built, so a builder that raises leaves
             // this step without any new file.
             TworzParagony();
             TworzZwrotyPar();
             TworzFV();
             TworzFVK();
             TworzWZ();
             TworzWZK();
             TworzRW();
             TworzRWK();
             TworzWN();
             TworzWNK();
             const std::pair<const char *, const TLinieCDN *> pliki[] = {
                 {"exPAR_", &slParagony}, {"exPARK_", &slZwrotyPar}, {"exFV_", &slFV}, {"exFVK_", &slFVKor},
                 {"exWZ_", &slWZ},        {"exWZK_", &slWZKor},      {"exRW_", &slRW}, {"exRWK_", &slRWK},
                 {"exWN_", &slWN},        {"exWNK_", &slWNK}};
             for (const auto &[prefiks, lista] : pliki)
                 ZapiszPlik(*lista, QString::fromLatin1(prefiks) + numerRapD5 + QStringLiteral(".txt"));
         });
}

void TdmExportT::RunExportPZ(const QDateTime &aDataOd, const QDateTime &aDataDo)
{
    krok(aDataOd, aDataDo, QStringLiteral("TWORZENIE VAT_P START"), QStringLiteral("TWORZENIE VAT_P KONIEC-----------"),
         [this] {
             // TworzPZ and TworzPZSurowce append to the same list slPZ, so the raw-material
             // receipts follow the ordinary ones in the exPZ_ file with consecutive numbers.
             TworzPZ();
             TworzPZSurowce();
             TworzPZK();
             ZapiszPlik(slPZ, QStringLiteral("exPZ_") + numerRapD5 + QStringLiteral(".txt"));
             ZapiszPlik(slPZK, QStringLiteral("exPZK_") + numerRapD5 + QStringLiteral(".txt"));
         });
}

void TdmExportT::RunExportKasa(const QDateTime &aDataOd, const QDateTime &aDataDo)
{
    krok(aDataOd, aDataDo, QStringLiteral("TWORZENIE KASABUF START"), QStringLiteral("TWORZENIE KASABUF KONIEC------------"),
         [this] {
             // This builder sets ID itself and uses none of the VAT queries that krok prepares,
             // only the period.
             TworzKasaBuf();
             ZapiszPlik(slKasa, QStringLiteral("RAP_") + numerRapD5 + QStringLiteral("_BUF.txt"));
         });
}

// --- Sales registers -------------------------------------------------------

// The receipt's retail customer (fields 13 to 20) and its payment (24, 25,
// 37, 38, 40, 41, 59, 60), shared by receipts and their returns.
void TdmExportT::paragonowy(TRekordRejestru &r, const db::SqlQuery &q, Currency brutto, Currency podatek) const
{
    // The customer is the fixed retail one from the settings, not a database row. From q only
    // formapltyp and nrkasjera are read, so both receipt queries must select them. The caller
    // decides the sign: TworzZwrotyPar passes negated totals, and fields 40, 41, 59 and 60 follow.
    QString n1, n2;
    PodzielNazwe(KontrahDetalNazwa, n1, n2);
    const qint64 typ = q.integer(QStringLiteral("formapltyp"));
    r.Grupa = clPL(GrupaPar, 20);
    r.Pola8_12[0] = 2;
    r.Logo = pl(KontrahDetalKontoAnal, 40);
    r.Nazwa1 = pl(n1, 40);
    r.Nazwa2 = pl(n2, 40);
    r.Ulica = pl(KontrahDetalAdres, 40);
    r.KodPoczt = pl(KontrahDetalKodPoczt, 6);
    r.Miasto = pl(KontrahDetalMiasto, 30);
    r.NIP = pl(KontrahDetalNIP, 15);
    r.Konto = Bajty1250(KontrahKontoSynt);
    r.Kod24 = tekstPlatnosci(typ);
    r.Opis25 = pl(OpisTrSprzedaz, 40);
    r.Pole37 = typ == tfpGotowka ? 0 : 1;
    r.Pole38 = KodFormyPlatnosci(qint32(typ));
    r.Pole40 = r.Pole59 = brutto;
    r.Pole41 = typ == tfpGotowka ? brutto : Currency();
    r.Pole60 = podatek;
    r.Kasjer48 = clPL(q.text(QStringLiteral("nrkasjera")), 4);
}

// The VAT rows of a till transaction and their totals.
std::vector<TWierszVAT> TdmExportT::wierszeTransakcji(qint32 numer, Currency &brutto, Currency &podatek)
{
    // Needs the query prepared by krok. The gross is put together again from net and VAT, so it
    // agrees with the VAT rows of the line: 100.00 and 23.00 give 123.00.
    oqTaxNrTr->bind(QStringLiteral(":numer"), numer);
    std::vector<TWierszVAT> vat = wierszeVAT(*oqTaxNrTr);
    Currency netto;
    RozbijVATSprzedaz(vat, netto, podatek);
    brutto = netto + podatek;
    return vat;
}

void TdmExportT::TworzParagony()
{
    // The inner lateral join below drops a receipt that has no payment row. The payment is looked
    // up by the smallest nagltrid of the receipt's lines, under table code 104, whereas documents
    // use code 18 with their own id.
    log(QStringLiteral("Przetwarzam Paragony"));
    // One record per receipt, at its first time: lines of two times used to
    // give two records with the whole receipt's totals each.
    db::SqlQuery q(m_db, QStringLiteral(
        "select r.numer, r.data, pl.formapltyp, u.nrkasjera"
        "  from (select s.numer, min(s.data) as data, min(p.nagltrid) as nagltrid, min(s.uzytkownikid) as uzytkownikid"
        "          from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id"
        "         where s.typdok in (:par, :paranul) and s.data between :od and :do"
        "         group by s.numer) r"
        "  join lateral %1 pl on true"
        "  left join uzytkownik u on u.id = r.uzytkownikid"
        " order by r.data, r.numer").arg(platnosc("r.nagltrid", "104")));
    q.bind(QStringLiteral(":par"), int(tdParagon)).bind(QStringLiteral(":paranul"), int(tdParagonAnul));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.run();
    while (q.next()) {
        ++ID;
        const qint32 numer = qint32(q.integer(QStringLiteral("numer")));
        const Currency zakup = dmZak->GetWartZak4NrTr(numer);
        Currency brutto, podatek;
        const std::vector<TWierszVAT> vat = wierszeTransakcji(numer, brutto, podatek);
        TRekordRejestru r;
        paragonowy(r, q, brutto, podatek);
        r.Data3 = r.Data4 = r.Termin39 = q.dateTime(QStringLiteral("data"));
        r.Nr6 = cut(QStringLiteral("PA") + QString::number(numer), 15);
        r.Pola8_12[4] = 1;
        r.Pole44 = zakup;
        slParagony << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

void TdmExportT::TworzZwrotyPar()
{
    log(QStringLiteral("Przetwarzam Zwroty paragonów"));
    // The two dates change places in the select: the document's datasprzedazy comes out as 'data'
    // and feeds fields 3 and 39, while its data comes out as 'datasprzedazy' and feeds field 4.
    // dotyczydokid serves as the number of the till transaction being returned, and a return
    // without a payment row is dropped.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, d.data as datasprzedazy, d.datasprzedazy as data, d.nrdok, d.dotyczydokid as numer,"
        "       u.nrkasjera, pl.formapltyp"
        "  from nagldokrozch d"
        "  join lateral %1 pl on true"
        "  left join uzytkownik u on u.id = d.uzytkownikid"
        " where d.typdok = :typ and d.datasprzedazy between :od and :do"
        " order by d.datasprzedazy, d.id").arg(platnosc("d.id", "18")));
    q.bind(QStringLiteral(":typ"), int(tdZwrotPar)).bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.run();
    while (q.next()) {
        ++ID;
        const qint32 numer = qint32(q.integer(QStringLiteral("numer")));
        const Currency zakup = dmZak->GetWartZak4NrTr(numer);
        Currency brutto, podatek;
        const std::vector<TWierszVAT> vat = wierszeTransakcji(numer, brutto, podatek);
        TRekordRejestru r;
        // The totals are negated here, while the VAT rows stay positive and are negated in
        // LiniaRejestru through its last argument; without either one the totals and rows of the
        // line would disagree in sign.
        paragonowy(r, q, -brutto, -podatek);
        r.Data3 = r.Termin39 = q.dateTime(QStringLiteral("data"));
        r.Data4 = q.dateTime(QStringLiteral("datasprzedazy"));
        r.Nr6 = cut(QStringLiteral("ZP") + q.text(QStringLiteral("nrdok")), 15);
        r.Nr7 = cut(QStringLiteral("PA") + QString::number(numer), 15);
        r.Pole44 = -zakup;
        slZwrotyPar << zNumerem(ID, LiniaRejestru(r, vat, true));
    }
}

namespace {

// The customer fields 13 to 19 of a document row.
void kontrahent(TRekordRejestru &r, const db::SqlQuery &q)
{
    // Reads the customer columns by name, so a document query that uses it must select
    // kontrahnazwa, logo, ulicanumer, kodpoczt, miejscowosc and nip. Name, street and town go out
    // in MAZOVIA, the logo, postal code and tax number in Windows-1250.
    QString n1, n2;
    TdmExportT::PodzielNazwe(q.text(QStringLiteral("kontrahnazwa")), n1, n2);
    r.Logo = clCut(q.text(QStringLiteral("logo")), 20);
    r.Nazwa1 = pl(n1, 40);
    r.Nazwa2 = pl(n2, 40);
    r.Ulica = clPL(q.text(QStringLiteral("ulicanumer")), 40);
    r.KodPoczt = cut(q.text(QStringLiteral("kodpoczt")), 6);
    r.Miasto = clPL(q.text(QStringLiteral("miejscowosc")), 30);
    r.NIP = cut(q.text(QStringLiteral("nip")), 15);
}

QList<qint32> numery(const QString &lista)
{
    // "12,15" gives 12 and 15, and an empty text an empty list. A part that is not a number
    // becomes 0, as toInt answers on failure.
    QList<qint32> w;
    for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        w << n.toInt();
    return w;
}

} // namespace

// What invoices, delivery notes, debit notes and their corrections share:
// 'kod' the fixed code of field 24 (none: by the payment), delivery notes
// without a payment of their own.
void TdmExportT::fakturowy(TRekordRejestru &r, const db::SqlQuery &q, const TRodzinaFaktur &f) const
{
    const qint64 typ = q.integer(QStringLiteral("formapltyp"));
    const QDateTime data = q.dateTime(QStringLiteral("data"));
    const Currency brutto = q.currency(QStringLiteral("razembrutto"));
    r.Grupa = clPL(*f.grupa, 20);
    r.Data3 = data;
    r.Data4 = q.dateTime(QStringLiteral("datasprzedazy"));
    r.Pola8_12[0] = 2;
    kontrahent(r, q);
    r.Konto = Bajty1250(KontrahKontoSynt);
    r.Kod24 = f.kod ? clPL(*f.kod, 30) : tekstPlatnosci(typ);
    r.Opis25 = pl(*f.opis, 40);
    // Delivery notes ignore any payment row: fields 37 and 38 are fixed at 1 and 5, the due date
    // is the document date and the cash field stays 0. For the others terminpl days are added to
    // the date, so 3 March with 14 days falls due on 17 March.
    r.Pole37 = f.wz ? 1 : typ == tfpGotowka ? 0 : 1;
    r.Pole38 = f.wz ? QByteArray("5") : KodFormyPlatnosci(qint32(typ));
    r.Termin39 = f.wz ? data : data.addDays(q.integer(QStringLiteral("terminpl")));
    r.Pole40 = r.Pole59 = brutto;
    r.Pole41 = !f.wz && typ == tfpGotowka ? brutto : Currency();
    r.Pole60 = q.currency(QStringLiteral("razemvat"));
    r.Kasjer48 = clPL(q.text(QStringLiteral("nrkasjera")), 4);
}

TdmExportT::TRodzinaFaktur TdmExportT::rodzina(int rodzaj) const
{
    // The entries point at this object's own setting fields, so they are valid only as long as the
    // object. A null code makes field 24 follow the payment form. Documents and their corrections
    // share a register name.
    switch (rodzaj) {
    case tdWZ:
        return {&GrupaWZ, &KodOpisTrWZ, &OpisTrWZ, true};
    case tdWZK:
        return {&GrupaWZ, &KodOpisTrWZK, &OpisTrWZK, true};
    case tdWN:
        return {&GrupaWN, KodWinietyOn ? &KodOpisTrWN : nullptr, &OpisTrWN, false};
    case tdWNK:
        return {&GrupaWN, KodWinietyOn ? &KodOpisTrWNK : nullptr, &OpisTrWNK, false};
    default:
        return {&GrupaFV, KodFakturySprzedazyON ? &KodFakturySprzedazy : nullptr, &OpisTrSprzedaz, false};
    }
}

// Invoices, delivery notes and debit notes: one record per document, its
// transactions' purchase values summed and the receipt flag set when any of
// its lines has a receipt number.
void TdmExportT::tworzFakturowe(int rodzaj, TLinieCDN &lista)
{
    const bool wz = rodzaj == tdWZ, wn = rodzaj == tdWN;
    // The lateral aggregate always returns one row, so the test for a null 'numery' is what drops
    // documents without matching lines. Documents that have no number or carry bit 1 of
    // standokumentu are left out, and except for delivery notes also those that refer to a
    // receipt. The payment join is a left one, so a document without a payment row is still
    // exported.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, d.nrdok, d.dotyczytypdok, d.data, d.datasprzedazy, d.kontrahnazwa, d.nip, d.miejscowosc,"
        "       d.ulicanumer, d.kodpoczt, k.logo, d.razemvat / 100.0 as razemvat,"
        "       d.razemwartosc / 100.0 as razembrutto, u.nrkasjera, pl.formapltyp, pl.terminpl,"
        "       l.numery, l.zparagonem"
        "  from nagldokrozch d"
        "  join kontrahent k on k.id = d.kontrahid"
        "  join lateral (select string_agg(distinct coalesce(s.numer, 0)::text, ',') as numery,"
        "                       bool_or(coalesce(t.nrparagonu, '') <> '') as zparagonem"
        "                  from pozdokrozch p"
        "                  left join poztrsprz s on s.id = p.poztransakcid"
        "                  join nagltr t on t.nagltrid = p.nagltrid"
        "                 where p.nagldokrozchid = d.id) l on l.numery is not null"
        "  left join uzytkownik u on u.id = d.uzytkownikid"
        "  left join lateral %1 pl on true"
        " where d.data between :od and :do and coalesce(d.nrdok, '') <> '' and d.typdok = :typ"
        "   and (:wz = 1 or not (d.dotyczytypdok = :par))"
        "   and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0"
        " order by d.data, d.id").arg(platnosc("d.id", "18")));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo).bind(QStringLiteral(":typ"), rodzaj);
    q.bind(QStringLiteral(":wz"), wz ? 1 : 0).bind(QStringLiteral(":par"), int(tdParagon));
    q.run();
    while (q.next()) {
        ++ID;
        const qint32 id = qint32(q.integer(QStringLiteral("id")));
        Currency zakup;
        // An invoice that refers to a delivery note gets its purchase value by its own id; the
        // others sum the values of their till transactions. The SQL lists each number once
        // (distinct), otherwise a transaction with three lines would be counted three times.
        if (rodzaj == tdFV && q.integer(QStringLiteral("dotyczytypdok")) == tdWZ)
            zakup = dmZak->GetWartZak4FVWZ(id);
        else
            for (qint32 n : numery(q.text(QStringLiteral("numery"))))
                zakup += dmZak->GetWartZak4NrTr(n);
        oqTaxNDRID->bind(QStringLiteral(":id"), id);
        const std::vector<TWierszVAT> vat = wierszeVAT(*oqTaxNDRID);
        TRekordRejestru r;
        fakturowy(r, q, rodzina(rodzaj));
        r.Nr6 = cut((wz ? QStringLiteral("WZ") : wn ? QStringLiteral("WN") : QStringLiteral("FV")) + q.text(QStringLiteral("nrdok")), 15);
        r.Pola8_12[4] = !wn && q.value(QStringLiteral("zparagonem")).toBool() ? 1 : 0;
        r.Pole44 = zakup;
        lista << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

void TdmExportT::tworzKorekty(int rodzaj, TLinieCDN &lista)
{
    const bool wz = rodzaj == tdWZK;
    // The totals are differences against the version named by previd and are 0 when there is none:
    // 61.50 after 123.00 gives -61.50. The original's number for field 7 comes through
    // dotyczydokid instead, by a second join to the same table.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, coalesce(d.nrtransakcji, 0) as numer, d.nrdok, d.dotyczytypdok, d.dotyczydokid, d.data,"
        "       d.datasprzedazy, d.standokumentu, d.kontrahnazwa, d.nip, d.miejscowosc, d.ulicanumer, d.kodpoczt,"
        "       k.logo, o.nrdok as nrdokp,"
        "       case when pv.id is null then 0 else (coalesce(d.razemwartosc, 0) - coalesce(pv.razemwartosc, 0)) / 100.0 end as razembrutto,"
        "       case when pv.id is null then 0 else (coalesce(d.razemvat, 0) - coalesce(pv.razemvat, 0)) / 100.0 end as razemvat,"
        "       u.nrkasjera, pl.formapltyp, pl.terminpl"
        "  from nagldokrozch d"
        "  join kontrahent k on k.id = d.kontrahid"
        "  left join uzytkownik u on u.id = d.uzytkownikid"
        "  left join nagldokrozch pv on pv.id = d.previd"
        "  left join nagldokrozch o on o.id = d.dotyczydokid"
        "  left join lateral %1 pl on true"
        " where d.data between :od and :do and d.typdok = :typ"
        "   and (:wz = 1 or d.dotyczytypdok <> :par)"
        "   and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0"
        " order by d.data, d.id").arg(platnosc("d.id", "18")));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo).bind(QStringLiteral(":typ"), rodzaj);
    q.bind(QStringLiteral(":wz"), wz ? 1 : 0).bind(QStringLiteral(":par"), int(tdParagon));
    q.run();
    while (q.next()) {
        ++ID;
        const qint32 id = qint32(q.integer(QStringLiteral("id")));
        Currency zakup;
        // Without this bit the correction leaves field 44 at 0. With it the purchase value is
        // negated: by document id when an invoice correction refers to a delivery note, else by
        // the transaction number, where a null was turned into 0.
        if (q.integer(QStringLiteral("standokumentu")) & sdKorIlosc) {
            if (rodzaj == tdFVK && q.integer(QStringLiteral("dotyczytypdok")) == tdWZ)
                zakup = -dmZak->GetWartZak4FVWZ(id);
            else
                zakup = -dmZak->GetWartZak4NrTr(qint32(q.integer(QStringLiteral("numer"))));
        }
        const qint32 poprawiany = qint32(q.integer(QStringLiteral("dotyczydokid")));
        oqTaxKor->bind(QStringLiteral(":idk"), id).bind(QStringLiteral(":idk2"), id);
        oqTaxKor->bind(QStringLiteral(":idp"), poprawiany).bind(QStringLiteral(":idp2"), poprawiany);
        const std::vector<TWierszVAT> vat = wierszeVAT(*oqTaxKor);
        TRekordRejestru r;
        fakturowy(r, q, rodzina(rodzaj));
        r.Nr6 = cut((wz ? QStringLiteral("WK") : QStringLiteral("FK")) + q.text(QStringLiteral("nrdok")), 15);
        r.Nr7 = cut((wz ? QStringLiteral("WZ") : QStringLiteral("FV")) + q.text(QStringLiteral("nrdokp")), 15);
        r.Pola8_12[1] = 1;
        r.Pole44 = zakup;
        lista << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

void TdmExportT::TworzFV()
{
    log(QStringLiteral("Przetwarzam Faktury VAT"));
    tworzFakturowe(tdFV, slFV);
}

void TdmExportT::TworzFVK()
{
    log(QStringLiteral("Przetwarzam Faktury VAT korygujące"));
    tworzKorekty(tdFVK, slFVKor);
}

void TdmExportT::TworzWZ()
{
    log(QStringLiteral("Przetwarzam Wydania Kredytowe WZ"));
    tworzFakturowe(tdWZ, slWZ);
}

void TdmExportT::TworzWZK()
{
    log(QStringLiteral("Przetwarzam Wydania Kredytowe WZ korygujące"));
    tworzKorekty(tdWZK, slWZKor);
}

void TdmExportT::TworzWN()
{
    log(QStringLiteral("Przetwarzam Winiety"));
    tworzFakturowe(tdWN, slWN);
}

void TdmExportT::TworzWNK()
{
    log(QStringLiteral("Przetwarzam Winiety korekty"));
    tworzKorekty(tdWNK, slWNK);
}

void TdmExportT::tworzRW(bool korekta)
{
    // A correction has its values taken from the document it refers to, so the exists test looks
    // at that document's lines. A document whose lines have no till positions is left out, as
    // RozbijVATRW would find nothing to value.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, d.nrdok, d.data, d.datasprzedazy, coalesce(d.dotyczydokid, 0) as dotyczydokid, d.kontrahnazwa,"
        "       d.nip, d.miejscowosc, d.ulicanumer, d.kodpoczt, k.logo, u.nrkasjera, o.nrdok as donrdok"
        "  from nagldokrozch d"
        "  join kontrahent k on k.id = d.kontrahid"
        "  left join uzytkownik u on u.id = d.uzytkownikid"
        "  left join nagldokrozch o on o.id = d.dotyczydokid"
        " where d.typdok = :typ and d.data between :od and :do and coalesce(d.nrdok, '') <> ''"
        "   and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0"
        "   and exists (select 1 from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
        "                where p.nagldokrozchid = case when :korekta = 1 then d.dotyczydokid else d.id end)"
        " order by d.data, d.id"));
    q.bind(QStringLiteral(":typ"), korekta ? int(tdRWK) : int(tdRW)).bind(QStringLiteral(":od"), DataOd);
    q.bind(QStringLiteral(":do"), DataDo).bind(QStringLiteral(":korekta"), korekta ? 1 : 0);
    q.run();
    while (q.next()) {
        ++ID;
        Currency netto, podatek;
        // Fills vtTax as well, which goes into the line at the end of this pass. For a correction
        // the rows stay positive and LiniaRejestru negates them, while the totals are negated
        // here: an original of 100.00 and 23.00 gives -123.00 in field 40 and -100.00 in field 44.
        RozbijVATRW(qint32(q.integer(korekta ? QStringLiteral("dotyczydokid") : QStringLiteral("id"))), netto, podatek);
        if (korekta) {
            netto = -netto;
            podatek = -podatek;
        }
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        TRekordRejestru r;
        r.Grupa = clPL(GrupaRW, 20);
        r.Data3 = r.Termin39 = data;
        r.Data4 = korekta ? q.dateTime(QStringLiteral("datasprzedazy")) : data;
        r.Nr6 = cut((korekta ? QStringLiteral("RK") : QStringLiteral("RW")) + q.text(QStringLiteral("nrdok")), 15);
        if (korekta)
            r.Nr7 = cut(QStringLiteral("RW") + q.text(QStringLiteral("donrdok")), 15);
        // Field 8 is 3 for this register, where sales have 2 and purchases 1; field 9 marks a
        // correction.
        const int pola[5] = {3, korekta ? 1 : 0, 0, 0, 0};
        std::copy(std::begin(pola), std::end(pola), r.Pola8_12);
        kontrahent(r, q);
        r.Konto = Bajty1250(DostawaKontoSynt);
        r.Kod24 = clPL(korekta ? KodOpisTrRWK : KodOpisTrRW, 30);
        r.Opis25 = pl(korekta ? OpisTrRWK : OpisTrRW, 40);
        r.Pole37 = 1;
        r.Pole38 = "5";
        r.Pole40 = netto + podatek;
        r.Pole44 = netto;
        r.Kasjer48 = clPL(q.text(QStringLiteral("nrkasjera")), 4);
        (korekta ? slRWK : slRW) << zNumerem(ID, LiniaRejestru(r, vtTax, korekta));
    }
    vtTax.clear();
}

void TdmExportT::TworzRW()
{
    log(QStringLiteral("Przetwarzam RW"));
    tworzRW(false);
}

void TdmExportT::TworzRWK()
{
    log(QStringLiteral("Przetwarzam RW korekty"));
    tworzRW(true);
}

// --- Purchase registers ----------------------------------------------------

namespace {

// What the three purchase records share: the supplier (fields 13 to 20),
// the dates of the supplier's document, the constants 8 to 12 and the cashier.
void dostawca(TRekordRejestru &r, const db::SqlQuery &q, const QString &grupa, const QString &konto, bool korekta)
{
    QString n1, n2;
    TdmExportT::PodzielNazwe(q.text(QStringLiteral("kontrahnazwa")), n1, n2);
    r.Grupa = clPL(grupa, 20);
    r.Data3 = r.Data4 = q.dateTime(QStringLiteral("datawystdokzak"));
    const int pola[5] = {1, korekta ? 1 : 0, 1, 1, 0};
    std::copy(std::begin(pola), std::end(pola), r.Pola8_12);
    r.Logo = clCut(q.text(QStringLiteral("logo")), 20);
    r.Nazwa1 = pl(n1, 40);
    r.Nazwa2 = pl(n2, 40);
    r.Ulica = clPL(q.text(QStringLiteral("ulicanumer")), 40);
    r.KodPoczt = cut(q.text(QStringLiteral("kodpoczt")), 6);
    r.Miasto = clPL(q.text(QStringLiteral("miejscowosc")), 30);
    r.NIP = cut(q.text(QStringLiteral("nip")), 15);
    r.Konto = Bajty1250(konto);
    r.Kasjer48 = clPL(q.text(QStringLiteral("nrkasjera")), 4);
}

// Set into the purchase queries at %1 in the middle of a select list, so it has no comma at its
// end. dostawca reads the columns by these names.
const char *kDostawca = " k.nazwa as kontrahnazwa, k.nip, k.ulicanumer, k.miejscowosc, k.kodpoczt, k.logo";

} // namespace

// Fields 24 and 25 by the receipt's first position (fuel or goods) when so
// set, else the given pair.
void TdmExportT::kodOpisPZ(TRekordRejestru &r, qint32 idPZ, const QString &kod, const QString &opis)
{
    // With the switch on, the pair passed in is ignored and the receipt's first position decides.
    // Corrections pass the id of the corrected receipt, since the positions belong to it.
    if (!KodOpisPZPaliwaTowaryON) {
        r.Kod24 = clPL(kod, 30);
        r.Opis25 = pl(opis, 40);
        return;
    }
    const bool paliwo = CzyPZPaliwo(idPZ);
    r.Kod24 = clPL(paliwo ? KodPZPaliwa : KodPZTowary, 30);
    r.Opis25 = pl(paliwo ? OpisPZPaliwa : OpisPZTowary, 40);
}

void TdmExportT::TworzPZ()
{
    log(QStringLiteral("Przetwarzam PZ"));
    // wartsprz is the sale value for field 46: quantity times price, with the price divided by 100
    // and the quantity too for typpoztow 1. A quantity of 1000 at 650 is 10 * 6.50 = 65.00 for typ
    // 1; for other types a quantity of 10 gives the same.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, coalesce(d.formaplid, 0) as formaplid, d.datawystdokzak, d.odbiorcadok as nrfvzak,"
        "       coalesce((select sum(round(case when t.typpoztow = 1 then p.iloscsprz / 100 else p.iloscsprz end"
        "                                  * p.cenasprzed / 100, 2))"
        "                   from pozdokprzych p join poztow t on t.id = p.poztowid"
        "                  where p.nagldokprzychid = d.id), 0) as wartsprz,"
        "       %1, u.nrkasjera, d.data + coalesce(d.terminpl, 0) * interval '1 day' as data_platnosci"
        "  from nagldokprzych d"
        "  left join kontrahent k on k.id = d.kontrahid"
        "  left join uzytkownik u on u.id = d.uzytkownikid"
        " where d.data between :od and :do and d.typdok = :typ"
        " order by d.data, d.id").arg(QLatin1String(kDostawca)));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo).bind(QStringLiteral(":typ"), int(tdPZ));
    log(QStringLiteral("TWORZENIE VAT_P otwieram SQL PZ"));
    q.run();
    log(QStringLiteral("TWORZENIE VAT_P SQL PZ otwarty"));
    const TKoniecLogu koniec{this, QStringLiteral("TWORZENIE VAT_P SQL PZ Zamknięty")};
    db::SqlQuery brutto(m_db, QStringLiteral(
        "select v.brutto from fakzakpz z join fakzakvat v on v.fakzaknaglid = z.fakzaknaglid"
        " where z.pzid = :id and z.typpzid = :typ order by v.fakzakvatid limit 1"));
    while (q.next()) {
        ++ID;
        const qint32 id = qint32(q.integer(QStringLiteral("id")));
        oqTaxPDP->bind(QStringLiteral(":id"), id);
        const std::vector<TWierszVAT> vat = wierszeVAT(*oqTaxPDP);
        Currency netto, podatek;
        RozbijVATZakup(vat, netto, podatek);
        TRekordRejestru r;
        dostawca(r, q, GrupaPZ, DostawaKontoSynt, false);
        r.Nr6 = cut(q.text(QStringLiteral("nrfvzak")), 15);
        kodOpisPZ(r, id, KodOpisTrPZ, OpisTrPZ);
        r.Pole38 = FormaPlatnosciPZ(qint32(q.integer(QStringLiteral("formaplid"))));
        r.Termin39 = q.dateTime(QStringLiteral("data_platnosci"));
        // The linked invoice's first VAT line, as the owner has always had it.
        brutto.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), 1);
        brutto.run();
        // Without a linked invoice the gross is the receipt's own net plus VAT.
        r.Pole40 = brutto.next() ? brutto.currency(QStringLiteral("brutto")) : netto + podatek;
        r.Pole44 = netto;
        r.Pole46 = q.currency(QStringLiteral("wartsprz"));
        slPZ << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

void TdmExportT::TworzPZSurowce()
{
    log(QStringLiteral("Przetwarzam PZ surowce"));
    // The lines are summed in a derived table joined by an inner join, so a header without lines
    // gives no record. No user is joined, so the constant '00' fills nrkasjera for field 48. The
    // receipt is dated by datawyst, and the payment term counts from there.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.nagldokprzychsid as id, coalesce(d.formaplid, 0) as formaplid, d.datawystdokzak, d.nrfv as nrfvzak,"
        "       coalesce(s.wartzak, 0) as wartzak, coalesce(s.zakupvat, 0) as zakupvat, %1, '00' as nrkasjera,"
        "       d.datawyst + coalesce(d.terminpl, 0) * interval '1 day' as data_platnosci"
        "  from nagldokprzychs d"
        "  join (select p.nagldokprzychsid, sum(p.wartzak) as wartzak,"
        "               sum(round(p.wartzak * p.vatprocent / 100, 2)) as zakupvat"
        "          from pozdokprzychs p group by p.nagldokprzychsid) s on s.nagldokprzychsid = d.nagldokprzychsid"
        "  left join kontrahent k on k.id = d.kontrahentid"
        " where d.datawyst between :od and :do and d.typdok = :typ"
        " order by d.datawyst, d.nagldokprzychsid").arg(QLatin1String(kDostawca)));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo).bind(QStringLiteral(":typ"), int(tdPZSurowce));
    log(QStringLiteral("TWORZENIE PZ SUROWCE"));
    q.run();
    const TKoniecLogu koniec{this, QStringLiteral("TWORZENIE PZ SUROWCE Zamknięty")};
    // vatprocent is in whole percents in this table, unlike pozdokprzych where it is in
    // hundredths: a row of 100.00 with 23 gives 100 * 23 / 100 = 23.00 here.
    db::SqlQuery tax(m_db, QStringLiteral(
        "select vatsymbol, vatprocent, sum(wartzak) as netto, sum(round(wartzak * vatprocent / 100, 2)) as vatwart"
        "  from pozdokprzychs where nagldokprzychsid = :id group by vatsymbol, vatprocent order by vatsymbol, vatprocent"));
    while (q.next()) {
        ++ID;
        tax.bind(QStringLiteral(":id"), qint32(q.integer(QStringLiteral("id"))));
        const std::vector<TWierszVAT> vat = wierszeVAT(tax);
        Currency netto, podatek;
        RozbijVATZakup(vat, netto, podatek);
        TRekordRejestru r;
        dostawca(r, q, GrupaPZ_S, DostawaKontoSynt, false);
        r.Nr6 = cut(q.text(QStringLiteral("nrfvzak")), 15);
        r.Kod24 = clPL(KodOpisTrPZ_S, 30);
        r.Opis25 = pl(OpisTrPZ_S, 40);
        r.Pole38 = FormaPlatnosciPZ(qint32(q.integer(QStringLiteral("formaplid"))));
        r.Termin39 = q.dateTime(QStringLiteral("data_platnosci"));
        r.Pole40 = q.currency(QStringLiteral("wartzak")) + q.currency(QStringLiteral("zakupvat"));
        r.Pole44 = netto;
        slPZ << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

void TdmExportT::TworzPZK()
{
    log(QStringLiteral("Przetwarzam PZ korekty"));
    // The period is tested against the correction's date, so a correction of an older receipt is
    // exported too. The supplier and the invoice number come from the corrected receipt, the
    // cashier from the correction.
    db::SqlQuery q(m_db, QStringLiteral(
        "select n.naglkorprzychid, n.numer as nrdok, d.id as ndpid, d.odbiorcadok as nrfvzak,"
        "       n.datawystdokzak, n.data, %1, u.nrkasjera"
        "  from naglkorprzych n"
        "  join nagldokprzych d on d.id = n.nagldokprzychid"
        "  left join kontrahent k on k.id = d.kontrahid"
        "  left join uzytkownik u on u.id = n.uzytkownikid"
        " where n.data between :od and :do"
        " order by n.data, n.naglkorprzychid").arg(QLatin1String(kDostawca)));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    log(QStringLiteral("TWORZENIE VAT_P Otwieram SQL PZK"));
    q.run();
    log(QStringLiteral("TWORZENIE VAT_P SQL PZK otwarty"));
    const TKoniecLogu koniec{this, QStringLiteral("TWORZENIE VAT_P SQL PZK zamknięty")};
    // The change of a position: the value after this correction (the next
    // correction's "before", or the position's own for the latest) less the
    // value stored here.
    db::SqlQuery tax(m_db, QStringLiteral(
        "with z as (select p.vatsymbol, p.vatprocent, k.zakupnetto as przed,"
        "                  coalesce((select k2.zakupnetto from pozkorprzych k2"
        "                              join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
        "                             where k2.pozdokprzychid = k.pozdokprzychid and k2.naglkorprzychid <> n.naglkorprzychid"
        "                               and (n2.data, n2.naglkorprzychid) > (n.data, n.naglkorprzychid)"
        "                             order by n2.data, n2.naglkorprzychid limit 1), p.zakupnetto, 0) as po"
        "             from pozkorprzych k"
        "             join naglkorprzych n on n.naglkorprzychid = k.naglkorprzychid"
        "             join pozdokprzych p on p.id = k.pozdokprzychid"
        "            where k.naglkorprzychid = :id)"
        "select vatsymbol, round(vatprocent / 100.0, 2) as vatprocent, sum(po - coalesce(przed, 0)) as netto,"
        "       sum(round(po * vatprocent / 10000.0, 2) - round(coalesce(przed, 0) * vatprocent / 10000.0, 2)) as vatwart"
        "  from z group by vatsymbol, vatprocent order by vatsymbol, vatprocent"));
    while (q.next()) {
        ++ID;
        tax.bind(QStringLiteral(":id"), qint32(q.integer(QStringLiteral("naglkorprzychid"))));
        // If a position has 100.00 stored in this correction and stands at 80.00 afterwards, at 23
        // percent the net change is -20.00 and the VAT change 18.40 - 23.00 = -4.60, so field 40
        // gets -24.60.
        const std::vector<TWierszVAT> vat = wierszeVAT(tax);
        Currency netto, podatek;
        RozbijVATZakup(vat, netto, podatek);
        TRekordRejestru r;
        dostawca(r, q, GrupaPZ, DostawaKontoSynt, true);
        r.Nr6 = cut(QStringLiteral("PZK") + q.text(QStringLiteral("nrdok")), 15);
        r.Nr7 = cut(q.text(QStringLiteral("nrfvzak")), 15);
        kodOpisPZ(r, qint32(q.integer(QStringLiteral("ndpid"))), KodOpisTrPZK, OpisTrPZK);
        // No payment form is looked up for a correction: it takes the default code, and its own
        // date as the due date.
        r.Pole38 = Bajty1250(FormaPlPZ);
        r.Termin39 = q.dateTime(QStringLiteral("data"));
        r.Pole40 = netto + podatek;
        r.Pole44 = netto;
        slPZK << zNumerem(ID, LiniaRejestru(r, vat));
    }
}

// --- Cash file ---------------------------------------------------------------

void TdmExportT::TworzKasaBuf()
{
    NrKPZamiastNrFV = reg()->ReadBool(kSekcja, QStringLiteral("NrKPZamiastNrFV"), false);
    NrKWInkaso = reg()->ReadBool(kSekcja, QStringLiteral("NrKWInkaso"), false);
    log(QStringLiteral("Przetwarzam dokumenty kasowe"));
    const QByteArray ajent = BajtyPL(OczyscCDN(reg()->ReadString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QString(), true)));
    // Two sources share one result, matched by column position under the names of the first
    // select. The upper one sums the immediate till payments per user, day and typ and marks them
    // with typdok 0; the lower one gives a row per position of each cash document, with the
    // customer's logo in the place of 'konto'. 86391 seconds after midnight is 23:59:51, which
    // sorts a day's sums behind the documents issued before that time.
    db::SqlQuery q(m_db, QStringLiteral(
        "select * from ("
        " select f.uzytkownikid as uzid, date_trunc('day', f.data) + interval '86391 seconds' as data,"
        "        round(sum(f.kwota), 4) as kwota,"
        "        case when f.typ = :got then 'Sprzedaż na gotówkę' else 'Sprzedaż na karty' end as nazwa,"
        "        case when f.typ = :got then u.kontogotowka else u.kontokredyt end as konto,"
        "        case when f.typ = :got then u.kontogotowka else u.kontokredyt end as kontogotowka,"
        "        0 as typdok, f.typ as standok, 'BRAK' as nrdok, 'BRAK' as fvnrdok, '' as kontrahnazwa"
        "   from fpl f left join uzytkownik u on u.id = f.uzytkownikid"
        "  where f.data between :od and :do and f.typ in (:got2, :karta) and coalesce(f.terminpl, 0) = 0"
        "    and coalesce(f.dotyczytypdok, 0) <> 12"
        "  group by f.uzytkownikid, date_trunc('day', f.data), f.typ, u.kontogotowka, u.kontokredyt"
        " union all"
        " select h.uzytkownikid, h.data, p.kwota / 100.0, p.nazwa, k.logo, u.kontogotowka,"
        "        h.typdok, vxl_bit_and(coalesce(h.standok, 0), 8), h.nrdok, r.nrdok, h.kontrahnazwa"
        "   from nagldokkasa h"
        "   join pozdokkasa p on p.nagldokid = h.id"
        "   left join nagldokrozch r on r.id = p.dotyczydokid"
        "   left join uzytkownik u on u.id = h.uzytkownikid"
        "   left join kontrahent k on k.id = h.kontrahid"
        "  where h.data between :od2 and :do2) x"
        " order by data, uzid, konto"));
    q.bind(QStringLiteral(":got"), tfpGotowka).bind(QStringLiteral(":got2"), tfpGotowka).bind(QStringLiteral(":karta"), tfpKarta);
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.bind(QStringLiteral(":od2"), DataOd).bind(QStringLiteral(":do2"), DataDo);
    log(QStringLiteral("TWORZENIE KASABUF Otwieram SQL"));
    q.run();
    log(QStringLiteral("TWORZENIE KASABUF SQL Otwarty"));
    const TKoniecLogu koniec{this, QStringLiteral("TWORZENIE KASABUF SQL Zamknięty")};
    // Set to 1 here and raised after each written line, unlike the registers, which raise ID
    // before use; skipped amounts therefore leave no gap in the numbers.
    ID = 1;
    while (q.next()) {
        const Currency kwota = q.currency(QStringLiteral("kwota"));
        // Only positive amounts are written; the direction is told by field 4 instead, 1 for daily
        // sums and KP, 2 for the other cash documents.
        if (kwota <= Currency())
            continue;
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        const qint64 typDok = q.integer(QStringLiteral("typdok"));
        TLiniaCDN l;
        l.Liczba(ID).Data(data);
        // A daily sum. The time is written as 23:59:59 whatever the query's time says, and the
        // document number is made of the day of the year and the year: 1 February 2023 gives
        // 32,"/2023".
        if (typDok == 0) {
            l.Tekst("23:59:59").Stala("1").Tekst(BajtyPL(OczyscCDN(q.text(QStringLiteral("konto"))))).Tekst("RK");
            l.Stala(dzienRoku(data).toLatin1()).Tekst("/" + QByteArray::number(data.date().year()));
            l.Tekst(BajtyPL(OczyscCDN(q.text(QStringLiteral("nazwa"))))).Tekst(ajent);
        } else {
            // Both branches must write the same eight fields, 3 to 10, so that the amount lands in
            // field 12 on every line. Typdok 9 is KP; any other type counts as KW.
            const bool kp = typDok == 9;
            const QByteArray rodzaj = kp ? "KP" : "KW";
            l.Czas(data).Stala(kp ? "1" : "2");
            const bool inkaso = q.integer(QStringLiteral("standok")) != 0;
            const QString nrDok = q.text(QStringLiteral("nrdok"));
            QString glowa, ogon;
            // standok holds bit 8 of the document's state, so a non-zero value means a collection
            // (inkaso). Unless NrKWInkaso is set, it is numbered by day and year like a daily sum
            // and gets a fixed description.
            if (inkaso && !NrKWInkaso) {
                l.Tekst(Bajty1250(q.text(QStringLiteral("kontogotowka")))).Tekst("RK");
                l.Stala(dzienRoku(data).toLatin1()).Tekst("/" + QByteArray::number(data.date().year()));
                l.Tekst(BajtyPL(QStringLiteral("Inkaso gotówki")));
            } else {
                // Chooses whose number is written. A collection, or NrKPZamiastNrFV, takes the
                // cash document's number with kind KP or KW; otherwise it is the number of the
                // related sales document with kind FV. For KP 7/2023 the fields become
                // "KP",7,"/2023". An empty number leaves the kind empty too.
                const bool wgKasy = inkaso || NrKPZamiastNrFV;
                const QString nr = wgKasy ? nrDok : q.text(QStringLiteral("fvnrdok"));
                podzielNumer(nr, glowa, ogon);
                l.Tekst(Bajty1250(q.text(inkaso ? QStringLiteral("kontogotowka") : QStringLiteral("konto"))));
                l.Tekst(nr.isEmpty() ? QByteArray() : wgKasy ? rodzaj : QByteArray("FV"));
                l.Stala(Bajty1250(glowa)).Tekst(Bajty1250(ogon));
                l.Tekst(BajtyPL(OczyscCDN(q.text(QStringLiteral("nazwa")))));
            }
            l.Tekst(BajtyPL(OczyscCDN(q.text(QStringLiteral("kontrahnazwa")))));
        }
        l.Tekst({}).Kwota(kwota).Powtorz("0", 3);
        slKasa << l.Zlacz() + ',';
        ++ID;
    }
}

} // namespace vask::exports::accounting
