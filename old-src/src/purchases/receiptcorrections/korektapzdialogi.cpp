/*
 * Decides which goods receipt may be corrected and collects the quantities going back to the
 * supplier. The chooser tests a receipt, then gives its id to the engine and has it start the
 * correction. The correction form loads that receipt's stock batches, gathers return lines keyed
 * by batch, and on saving copies lines and document fields into the same engine, which does the
 * storing. The engine's being-entered mark links the two: while it is set the chooser takes no
 * other receipt and will not close, and the form's destructor clears it. The form works in
 * purchase units, litres for fuel, and converts quantities only on the way to the engine.
 */
#include "purchases/receiptcorrections/korektapzdialogi.h"

#include "core/settings/stationvars.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/session/checktime4documents.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "invoicing/modyfikacjadok.h"

namespace vask::purchases {

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
const QString kDokumenty = QStringLiteral("Dokumenty");

void ostrzezenie(const QString &text, Prompt::Icon icon = Prompt::Warning)
{
    prompt().message({}, icon, kOstrzezenie, text, Prompt::Ok);
}

} // namespace

int BlokujPZPoTerminie(const QSqlDatabase &db, TRegAccess &reg, const Clock &clock)
{
    // The default of 0 means that a station without this setting locks nothing.
    const qint32 dni = reg.ReadInteger(kDokumenty, QStringLiteral("ModyfikacjaPZIleDni"), 0);
    if (dni <= 0)
        return 0;
    // With 30 days on 31 March the limit is 1 March 00:00. A receipt stamped exactly at that
    // midnight is locked, one stamped a minute later is not.
    const QDateTime granica(clock.now().date().addDays(-dni), QTime(0, 0));
    int zablokowane = 0;
    {
        db::Transaction tx = db::Transaction::begin(db);
        // The OR keeps the other state bits, and coalesce lets a null state count as 0. Rows that
        // already carry the bit are filtered out, so the count returned covers newly locked
        // receipts only.
        db::SqlQuery q(db, QStringLiteral("update nagldokprzych set standokumentu = vxl_bit_or(coalesce(standokumentu, 0), "
                                          ":bit) where data <= :granica and coalesce(standokumentu, 0) & :bit = 0"));
        q.bind(QStringLiteral(":bit"), kStanPZZablokowany).bind(QStringLiteral(":granica"), granica).run();
        zablokowane = q.numRowsAffected();
        tx.commitOrThrow();
    }
    // Reached only after the commit, so a commit that throws leaves the stored date as it was. If
    // the number of days grows from 10 to 30, the limit falls earlier than the stored date and
    // nothing is written.
    const QDateTime zapisana = reg.ReadDateTime(kDokumenty, QStringLiteral("ModyfikacjaPZData"), QDateTime());
    if (!zapisana.isValid() || zapisana < granica)
        reg.WriteDateTime(kDokumenty, QStringLiteral("ModyfikacjaPZData"), granica);
    return zablokowane;
}

// Reads the whole set on each call. Chooser and form each keep the copy made in their constructor,
// so a changed text shows up in the next dialog object, not in an open one.
TKorPZTeksty TKorPZTeksty::Wczytaj()
{
    // The third argument is the Polish text handed over as the default for that section and key.
    const auto t = [](const char *sekcja, const char *klucz, const QString &domyslny) {
        return purchases::TekstWgKlucza(QString::fromUtf8(sekcja), QString::fromUtf8(klucz), domyslny);
    };
    TKorPZTeksty x;
    x.WybCap = t("dlgKorPZWybPZ", "sKorPZWybPZCap", QStringLiteral("Wybór dostawy"));
    x.WybLabSzukaj = t("dlgKorPZWybPZ", "sKorPZWybPZLabSzukajNumeru", QStringLiteral("&Szukaj numeru"));
    x.WybLabDokumenty = t("dlgKorPZWybPZ", "sKorPZWybPZLabDokumentyDostaw", QStringLiteral("&Dokumenty dostaw"));
    x.WybColNrDok = t("dlgKorPZWybPZ", "sKorPZWybPZBrColNrDokumentu", QStringLiteral("Nr dokumentu"));
    x.WybColData = t("dlgKorPZWybPZ", "sKorPZWybPZBrColData", QStringLiteral("Data przyjęcia"));
    x.WybColDostawca = t("dlgKorPZWybPZ", "sKorPZWybPZBrColDostawca", QStringLiteral("Nazwa dostawcy"));
    x.WybNieMozeszWyjsc = t("dlgKorPZWybPZ", "sKorPZWybPZTxtNieMozeszWyjsc",
                            QStringLiteral("Nie możesz wyjść podczas wprowadzania korekty !!!"));
    x.IlCap = t("dlgKorPZIlosc", "sKorPZIloscCap", QStringLiteral("Korekta dostawy, zwrot do dostawcy"));
    x.IlLabNrDostawy = t("dlgKorPZIlosc", "sKorPZIloscLabNrDostawy", QStringLiteral("Nr dostawy"));
    x.IlLabRodzajDostawy = t("dlgKorPZIlosc", "sKorPZIloscLabRodzajDostawy", QStringLiteral("Rodz. dostawy"));
    x.IlLabDostawca = t("dlgKorPZIlosc", "sKorPZIloscLabDostawca", QStringLiteral("Dostawca"));
    x.IlColNazwa = t("dlgKorPZIlosc", "sKorPZIloscBrColPozPZNazwa", QStringLiteral("Nazwa"));
    x.IlColIloscPocz = t("dlgKorPZIlosc", "sKorPZIloscBrColPozPZIloscPocz", QStringLiteral("Ilość począkowa"));
    x.IlColNaMag = t("dlgKorPZIlosc", "sKorPZIloscBrColPozPZIloscNaMag", QStringLiteral("Dopuszczalna korekta"));
    x.IlColKorNazwa = t("dlgKorPZIlosc", "sKorPZIloscBrColPozPZKorNazwa", QStringLiteral("Nazwa artykułu"));
    x.IlColKorIlosc = t("dlgKorPZIlosc", "sKorPZIloscBrColPozPZKorIloscKor", QStringLiteral("Ilość korekty"));
    x.IlBtnPrzyczyna = t("dlgKorPZIlosc", "sKorPZIloscBtnPrzyczyna", QStringLiteral("&Przyczyna"));
    x.IlBrakPozycji = t("dlgKorPZIlosc", "sKorPZIloscTxtBrakPozycji",
                        QStringLiteral("Nie wprowadzono żadanych pozycji zwrotu."));
    x.IlBrakNaMagazynie =
        t("dlgKorPZIlosc", "sKorPZIloscTxtBrakNaMagazynie",
          QStringLiteral("Zwrot wybranego artykułu jest niemożliwy ponieważ nie ma go na magazynie!"));
    x.IlZapisacZwrot = t("dlgKorPZIlosc", "sKorPZIloscTxtZapisacZwrot", QStringLiteral("Zapisać Zwrot ?"));
    x.IlZlaData = t("dlgKorPZIlosc", "sKorPZIloscTxtNieprawidlowaDataSystemowa",
                    QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
    x.EdCap = t("dlgKorPZEd", "sKorPZPozCap", QStringLiteral("Edycja pozycji zwrotu"));
    x.EdNazwaArtykulu = t("dlgKorPZEd", "sKorPZPozNazwaArtykulu", QStringLiteral("Nazwa artykułu"));
    x.EdIloscZwracana = t("dlgKorPZEd", "sKorPZPozIloscZwracana", QStringLiteral("&Ilość zwracana"));
    x.PrzyczynaCap = t("dlgPrzyczyna", "sPrzyczynaCap", QStringLiteral("Przyczyna"));
    return x;
}

std::optional<QDateTime> DostepDoDokumentowOd()
{
    const TStationVars sv = StationVars();
    // Both conditions are needed: a switched-on limit without a valid date gives no limit, and the
    // chooser's list is then not cut by date.
    if (sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid())
        return sv.DostepDoDokumentowOdDaty;
    return std::nullopt;
}

QList<TPZDoWyboru> PZDoWyboru(const QSqlDatabase &db, const std::optional<QDateTime> &od)
{
    // The left join keeps receipts that have no matching supplier, and the id settles the order of
    // receipts with the same date. Locked receipts are listed too; their state travels along so
    // that Wybierz can refuse them with a message.
    db::SqlQuery q(db, QStringLiteral("select n.id, n.nrdok, n.data, k.nazwa, n.standokumentu from nagldokprzych n"
                                      " left join kontrahent k on k.id = n.kontrahid where n.typdok = 5%1"
                                      " order by n.data desc, n.id desc")
                           .arg(od ? QStringLiteral(" and n.data >= :od") : QString()));
    // The placeholder is in the statement only when a limit was given, so the bind must hang on
    // the same condition.
    if (od)
        q.bind(QStringLiteral(":od"), *od);
    q.run();
    QList<TPZDoWyboru> l;
    while (q.next())
        l << TPZDoWyboru{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nrdok")),
                         q.value(QStringLiteral("data")).toDateTime(), q.text(QStringLiteral("nazwa")),
                         qint32(q.integer(QStringLiteral("standokumentu")))};
    return l;
}

TKorPZWybor::TKorPZWybor(std::unique_ptr<TKorPZ> engine)
    : m_engine(std::move(engine)), m_teksty(TKorPZTeksty::Wczytaj())
{
}

// Each refusal shows one message and leaves the engine's receipt id unchanged. The order decides
// which message appears when several reasons apply: a correction under way comes first, then
// export, the lock bit and the modification date rule.
bool TKorPZWybor::Wybierz(const TPZDoWyboru &pz)
{
    if (m_engine->KorektaWprowadzana()) {
        ostrzezenie(m_engine->TxtDozwolonaKorektaJednegoDok());
        return false;
    }
    TRegAccess *reg = m_engine->Globalne();
    // Without a settings object, or with the switch off, the export test is skipped.
    if (reg && reg->ReadBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false)) {
        const QDateTime wyslane = reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), QDateTime());
        // The comparison is strict: a receipt dated exactly at the export moment can still be
        // corrected, and without a valid export date none is held back here.
        if (wyslane.isValid() && pz.Data < wyslane) {
            ostrzezenie(QStringLiteral("Dokument, który chcesz skorygować został już wyeksportowany. Korekta niemożliwa"),
                        Prompt::Information);
            return false;
        }
    }
    // Tests the single bit that BlokujPZPoTerminie sets; other state bits do not matter here.
    if (pz.StanDokumentu & kStanPZZablokowany) {
        ostrzezenie(QStringLiteral("Nie można korygować dokumetu zablokowanego do korekty !!!"));
        return false;
    }
    if (!invoicing::CzyMoznaModyfikowacDokument(pz.Data, reg, m_engine->Zegar())) {
        ostrzezenie(QStringLiteral("Nie można edytować dokumentu !!!"));
        return false;
    }
    // The id has to be set first, because WprowadzKorekte gets no argument telling it which
    // receipt is meant.
    m_engine->SetDokPrzychID(pz.ID);
    m_engine->WprowadzKorekte();
    return true;
}

bool TKorPZWybor::MoznaZamknac()
{
    // Looks at the same engine mark as Wybierz, so closing becomes possible again once the
    // correction form has been destroyed.
    if (!m_engine->KorektaWprowadzana())
        return true;
    ostrzezenie(m_teksty.WybNieMozeszWyjsc);
    return false;
}

int MiejscaIlosci(qint32 typPozTow, qint32 decNum)
{
    // Type 1 is fuel and has two places whatever decNum says. For other goods a negative decNum
    // counts as 0. wczytaj cuts the available quantity to the same number of places: 4.96 with
    // decNum 1 becomes 4.9.
    return typPozTow == 1 ? 2 : std::max(0, decNum);
}

QString IloscTekst(Currency ilosc, qint32 typPozTow, qint32 decNum)
{
    return numtext::formatCurrency(ilosc, numtext::displayMask(MiejscaIlosci(typPozTow, decNum)));
}

QList<TFormaPlatnosci> FormyPlatnosci(const QSqlDatabase &db)
{
    db::SqlQuery f(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by nazwa"));
    f.run();
    // The entry with id 0 goes in before the query's rows, so the list is not empty even without
    // active forms, and the form's initial FormaPlID of 0 has an entry to match.
    QList<TFormaPlatnosci> l{TFormaPlatnosci{0, QStringLiteral("Nieustalona")}};
    while (f.next())
        l << TFormaPlatnosci{qint32(f.integer(QStringLiteral("id"))), f.text(QStringLiteral("nazwa"))};
    return l;
}

TKorPZIlosc::TKorPZIlosc(TKorPZ &engine, qint32 dokPrzychID)
    : m_engine(engine), m_dokPrzychID(dokPrzychID), m_teksty(TKorPZTeksty::Wczytaj())
{
    // The clock is read once, so the three dates start out identical.
    const QDateTime teraz = m_engine.Zegar().now();
    DataWystDokZak = DataWplywuDokZak = DataPlatnosci = teraz;
    // Comes last because it needs the engine reference and the receipt id already set.
    wczytaj();
}

TKorPZIlosc::~TKorPZIlosc()
{
    // Without this the chooser would go on refusing other receipts and could not be closed. The
    // engine is held by reference, so it must outlive this object.
    m_engine.SetKorektaWprowadzana(false);
}

void TKorPZIlosc::wczytaj()
{
    const QSqlDatabase db = m_engine.Sesja();
    db::SqlQuery h(db, QStringLiteral("select n.nrdok, k.nazwa from nagldokprzych n left join kontrahent k"
                                      " on k.id = n.kontrahid where n.id = :id"));
    h.bind(QStringLiteral(":id"), m_dokPrzychID).run();
    // If no header row is found, number and supplier stay empty and loading goes on.
    if (h.next()) {
        m_nrDostawy = h.text(QStringLiteral("nrdok"));
        m_dostawca = h.text(QStringLiteral("nazwa"));
    }
    // The batch's quantities in purchase units: litres for fuel, then by the
    // line's purchase-to-sale ratio.
    db::SqlQuery p(db, QStringLiteral(
        "select d.id, m.id as pmid, t.id as poztowid, d.lp, t.nazwa, coalesce(t.typpoztow, 0) as typpoztow,"
        " coalesce(t.wlascicielid, 0) as wlascicielid, coalesce(t.decnum, 0) as decnum,"
        " coalesce(m.iloscpoczatkowa, 0) / case when t.typpoztow = 1 then 100.0 else 1 end"
        "   * d.ilosc / nullif(d.iloscsprz, 0) as ilosc,"
        " coalesce(m.ilosc, 0) / case when t.typpoztow = 1 then 100.0 else 1 end"
        "   * d.ilosc / nullif(d.iloscsprz, 0) as namagazynie"
        " from pozdokprzych d join poztow t on t.id = d.poztowid join pozmag m on m.pozdokprzychid = d.id"
        " where d.nagldokprzychid = :id order by d.lp, m.id"));
    // One row comes back per stock batch, so a receipt line with two batches appears twice and a
    // line without a batch does not appear. For a line of 10 purchase units equal to 120 sales
    // units, a batch of 60 gives 60 * 10 / 120 = 5. For fuel, 5000 is first divided by 100 to 50
    // litres. A zero iloscsprz turns the result into null instead of a division error.
    p.bind(QStringLiteral(":id"), m_dokPrzychID).run();
    m_pozPZ.clear();
    while (p.next()) {
        TPozPZDoKorekty r;
        r.ID = qint32(p.integer(QStringLiteral("id")));
        r.PMID = qint32(p.integer(QStringLiteral("pmid")));
        r.POZTOWID = qint32(p.integer(QStringLiteral("poztowid")));
        r.LP = qint32(p.integer(QStringLiteral("lp")));
        r.NAZWA = p.text(QStringLiteral("nazwa"));
        r.TYPPOZTOW = qint32(p.integer(QStringLiteral("typpoztow")));
        r.WLASCICIELID = qint32(p.integer(QStringLiteral("wlascicielid")));
        r.DecNum = qint32(p.integer(QStringLiteral("decnum")));
        // Kept uncut, unlike the remaining quantity, since it is not the limit for a return.
        r.ILOSC = p.currency(QStringLiteral("ilosc"));
        // Cut, not rounded: never more than the batch holds.
        r.NAMAGAZYNIE = TruncCurrDec(qint8(MiejscaIlosci(r.TYPPOZTOW, r.DecNum)), p.currency(QStringLiteral("namagazynie")));
        m_pozPZ << r;
    }
    // The qualification is needed: inside the class the parameterless member of the same name
    // hides the free function.
    m_formy = purchases::FormyPlatnosci(db);
    m_kategorie.clear();
    TRegAccess *reg = m_engine.Globalne();
    // With the setting off the list stays empty, and Zapisz then leaves the engine's category
    // fields alone.
    if (reg && reg->ReadBool(kDokumenty, QStringLiteral("KorektaSlownik"), false)) {
        db::SqlQuery c(db, QStringLiteral("select id, name, code from corr_dict order by name"));
        c.run();
        while (c.next())
            m_kategorie << TKategoriaKorekty{qint32(c.integer(QStringLiteral("id"))), c.text(QStringLiteral("name")),
                                             c.text(QStringLiteral("code"))};
    }
}

void TKorPZIlosc::Dodaj(int wiersz, const TEdytor &edytor)
{
    if (wiersz < 0 || wiersz >= m_pozPZ.size())
        return;
    const TPozPZDoKorekty &p = m_pozPZ.at(wiersz);
    // The search goes by batch, not by receipt line, because several batches can share one line. A
    // batch thus has at most one return line, and choosing it again opens that line for editing.
    for (int i = 0; i < m_zwroty.size(); ++i)
        if (m_zwroty.at(i).PozMagID == p.PMID) {
            Edytuj(i, edytor);
            return;
        }
    // The value is already cut to the goods' decimals, so a fuel batch with 0.004 litre left
    // counts as 0.00 and is refused.
    if (p.NAMAGAZYNIE <= Currency()) {
        prompt().message({}, Prompt::Critical, kOstrzezenie, m_teksty.IlBrakNaMagazynie, Prompt::Ok);
        return;
    }
    // The editor starts with everything that is left, and the same figure is passed as the
    // maximum.
    const std::optional<Currency> q = edytor ? edytor(p.NAZWA, p.TYPPOZTOW, p.NAMAGAZYNIE, p.NAMAGAZYNIE, p.DecNum)
                                             : std::nullopt;
    // Cancel, a missing editor, zero and a negative quantity all end without a new line.
    if (!q || *q <= Currency())
        return;
    // The values follow the field order of TPozZwrotu. The three leading ids share one type, so
    // swapping them there or here would still compile.
    m_zwroty << TPozZwrotu{p.ID, p.PMID, p.POZTOWID, p.NAZWA, *q, p.NAMAGAZYNIE, p.TYPPOZTOW, p.NAMAGAZYNIE,
                           p.WLASCICIELID, p.DecNum};
}

void TKorPZIlosc::Edytuj(int wiersz, const TEdytor &edytor)
{
    if (wiersz < 0 || wiersz >= m_zwroty.size() || !edytor)
        return;
    // This reference points into the list while the editor runs, so the editor must not add or
    // remove return lines.
    TPozZwrotu &z = m_zwroty[wiersz];
    const std::optional<Currency> q = edytor(z.PozTowNazwa, z.TypPozTow, z.Ilosc, z.Max, z.DecNum);
    if (!q)
        return;
    // A confirmed zero or less deletes the line, whereas Cancel has already returned above and
    // keeps it.
    if (*q > Currency())
        z.Ilosc = *q;
    else
        m_zwroty.removeAt(wiersz);
}

void TKorPZIlosc::Usun(int wiersz)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (wiersz >= 0 && wiersz < m_zwroty.size())
        m_zwroty.removeAt(wiersz);
}

bool TKorPZIlosc::Zapisz(const std::function<void(bool)> &czekaj)
{
    // Question, clock check and empty check all come before the engine is touched, so a refusal
    // leaves the form open with its lines. No is the default answer.
    if (prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), m_teksty.IlZapisacZwrot,
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return false;
    if (!CheckTime4Documents(m_engine.Zegar().now(), m_engine.Sesja(), m_engine.Globalne())) {
        ostrzezenie(m_teksty.IlZlaData);
        return false;
    }
    if (m_zwroty.isEmpty()) {
        ostrzezenie(m_teksty.IlBrakPozycji);
        return false;
    }
    TKorPZ &k = m_engine;
    k.DataWystDokZak = DataWystDokZak;
    k.DataWplywuDokZakupu = DataWplywuDokZak;
    k.NrDokZak = NrDokZak;
    k.FormaPlID = FormaPlID;
    k.DataPlatnosci = DataPlatnosci;
    // With no categories or an index out of range, the engine keeps whatever category values it
    // had.
    if (!m_kategorie.isEmpty() && Kategoria >= 0 && Kategoria < m_kategorie.size()) {
        const TKategoriaKorekty &c = m_kategorie.at(Kategoria);
        k.KorektaId = c.Id;
        k.KorektaNazwa = c.Name;
        k.KorektaKod = c.Code;
    }
    // Emptied first, so that a repeated save on the same engine does not hand over lines twice.
    k.PozKor().clear();
    for (const TPozZwrotu &z : m_zwroty) {
        TPozKorPZ p;
        p.PozDokPrzychID = z.PozDokPrzychID;
        p.PozMagID = z.PozMagID;
        p.PozTowID = z.PozTowID;
        p.PozTowNazwa = z.PozTowNazwa;
        const bool paliwo = z.TypPozTow == 1;
        // Fuel goes to the engine in hundredths of a litre: 12.5 litres become 1250. The maximum
        // gets the same factor, which keeps the two comparable.
        p.Ilosc = paliwo ? z.Ilosc.multipliedBy(Currency::fromInt(100)) : z.Ilosc;
        p.IloscPrzed = paliwo ? z.Max.multipliedBy(Currency::fromInt(100)) : z.Max;
        p.TypPozTow = z.TypPozTow;
        p.StanMag = z.StanMag;
        p.WlascID = z.WlascID;
        k.PozKor() << p;
    }
    // Calling an empty std::function throws, and the parameter is empty by default, hence the test
    // before each call.
    if (czekaj)
        czekaj(true);
    bool zapisano = false;
    try {
        zapisano = k.ZapiszKorekte();
    } catch (...) {
        // Hides the wait window before the exception goes on to the caller; otherwise it would
        // stay on the screen.
        if (czekaj)
            czekaj(false);
        throw;
    }
    if (czekaj)
        czekaj(false);
    TRegAccess *reg = k.Globalne();
    // Prints only what was really saved. Without a settings object, or without the setting,
    // printing is on.
    if (zapisano && (!reg || reg->ReadBool(kDokumenty, QStringLiteral("DrukujPZ"), true)))
        k.DrukujKorekte(0);
    return true;
}

} // namespace vask::purchases
