#include "goods/card/poztowadmin.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/card/modulpoztow.h"

#include <QDateTime>
#include <QSqlRecord>

namespace vask::goods {

namespace {

QString n(int v)
{
    return QString::number(v);
}

void ostrzezenie(const QString &text)
{
    prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"), text, Prompt::Ok);
}

bool pytanieNie(const QString &text)
{
    return prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

} // namespace

void TTekstyPozTowAdmin::Wczytaj()
{
    *this = {};
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString sekcja = QStringLiteral("dlgPozTowAdmin");
    const std::pair<const char *, QString *> klucze[] = {
        {"sPozTowAdminCaption", &Caption},
        {"sPozTowAdminColNazwa", &ColNazwa},
        {"sPozTowAdminColIndeks", &ColIndeks},
        {"sPozTowAdminColCena", &ColCena},
        {"sPozTowAdminColVAT", &ColVAT},
        {"sPozTowAdminColSWW", &ColSWW},
        {"sPozTowAdminColIlosc", &ColIlosc},
        {"sPozTowAdminColKodKresk", &ColKodKresk},
        {"sPozTowAdminSortNazwa", &SortNazwa},
        {"sPozTowAdminSortIndeks", &SortIndeks},
        {"sPozTowAdminSortKodKresk", &SortKodKresk},
        {"sPozTowAdminSortCena", &SortCena},
        {"sPozTowAdminSortVAT", &SortVAT},
        {"sPozTowAdminCbArtykuly", &CbArtykuly},
        {"sPozTowAdminCbPrasa", &CbPrasa},
        {"sPozTowAdminCbPaliwa", &CbPaliwa},
        {"sPozTowAdminCbPlynyEksp", &CbPlynyEksp},
        {"sPozTowAdminCbPPN", &CbPPN},
        {"sPozTowAdminCbUslugi", &CbUslugi},
        {"sPozTowAdminCbKomplety", &CbKomplety},
        {"sPozTowAdminCbSurowce", &CbSurowce},
        {"sPozTowAdminCbZlozone", &CbZlozone},
        {"sPozTowAdminCbOpakowania", &CbOpakowania},
        {"sPozTowAdminCbTowaryNP", &CbTowaryNP},
        {"sPozTowAdminCbStanyZerowe", &CbStanyZerowe},
        {"sPozTowAdminCbPremiowane", &CbPremiowane},
        {"sPozTowAdminCbPozaCentrala", &CbPozaCentrala},
        {"sPozTowAdminCbPokazUsuniete", &CbPokazUsuniete},
        {"sPozTowAdminAcNowa", &AcNowa},
        {"sPozTowAdminAcEdytuj", &AcEdytuj},
        {"sPozTowAdminAcPokaz", &AcPokaz},
        {"sPozTowAdminAcUsun", &AcUsun},
        {"sPozTowAdminAcPrzywroc", &AcPrzywroc},
        {"sPozTowAdminAcEdytujGTU", &AcEdytujGTU},
        {"sPozTowAdminAcNarzutGrupy", &AcNarzutGrupy},
        {"sPozTowAdminAcNarzutPozycji", &AcNarzutPozycji},
        {"sPozTowAdminAcCenaBazowa", &AcCenaBazowa},
        {"sPozTowAdminAcZaznaczWszystko", &AcZaznaczWszystko},
        {"sPozTowAdminAcZamknij", &AcZamknij},
        {"sPozTowAdminStanMag", &StanMag},
        {"sPozTowAdminStanMagPytanie", &StanMagPytanie},
        {"sPozTowAdminPaliwoPytanie1", &PaliwoPytanie1},
        {"sPozTowAdminPaliwoPytanie2", &PaliwoPytanie2},
        {"sPozTowAdminSurowiecWRecepturze", &SurowiecWRecepturze},
        {"sPozTowAdminGotowe", &Gotowe}};
    for (const auto &[klucz, tekst] : klucze)
        *tekst = m->GetConstTxt(sekcja, QString::fromLatin1(klucz), *tekst);
    ColNazwaKody = ColNazwa;
}

QString TekstVAT(qint32 symbol, Currency procent, bool listaKodow)
{
    if (listaKodow)
        return QString::number(symbol);
    const QString litera = VatRateLetter(quint16(symbol), QDateTime());
    if (symbol == 64)
        return QStringLiteral("ZW ") + litera;
    // "0.##": up to two decimals, without trailing zeros.
    QString p = numtext::formatCurrency(procent, QStringLiteral("0.00"));
    while (p.endsWith(QLatin1Char('0')) && p.contains(numtext::kDecimalSeparator))
        p.chop(1);
    if (p.endsWith(numtext::kDecimalSeparator))
        p.chop(1);
    return p + QStringLiteral(" % ") + litera;
}

int KolejnoscKolumny(TKolumnaPozTow kolumna)
{
    switch (kolumna) {
    case KlNazwa: return KolNazwa;
    case KlIndTow: return KolIndeks;
    case KlCS: return KolCena;
    default: return -1;
    }
}

QList<TKolumnaPozTow> KolumnyListy(int kolejnosc, bool cid)
{
    switch (kolejnosc) {
    case KolIndeks: return {KlIndTow, KlNazwa, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    case KolKodKresk: return {KlKodKresk, KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    case KolCena: return {KlCS, KlZakupNetto, KlMarza, KlNazwa, KlIndTow, KlVAT, KlSWW, KlIlosc};
    case KolVAT: return {KlVAT, KlNazwa, KlIndTow, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    default: {
        QList<TKolumnaPozTow> k{KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc, KlID};
        if (cid)
            k << KlCID;
        return k;
    }
    }
}

QString KlauzulaFiltra(const TFiltrPozTow &f, QVariantMap *binds)
{
    // Only fixed text and the constant kind numbers go into the statement.
    QString s = QStringLiteral("AND ((PT.TYPPOZTOW IN (0");
    const std::pair<bool, int> rodzaje[] = {{f.Artykuly, 2}, {f.Paliwa, 1},     {f.PPN, 4},      {f.Uslugi, 8},
                                            {f.Surowce, 64}, {f.TowZlozone, 128}, {f.Komplety, 16}, {f.OpakZwrotne, 32}};
    for (const auto &[on, typ] : rodzaje)
        if (on)
            s += QStringLiteral(", ") + n(typ);
    s += QStringLiteral("))");
    if (f.Prasa)
        s += QStringLiteral(" OR (PT.TypPozTow = ") + n(2) + QStringLiteral(" AND PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    if (f.TowaryNP)
        s += QStringLiteral(" OR (PT.TypPozTow IN (") + n(2) + QStringLiteral(",") + n(8) + QStringLiteral(") AND PT.SubTypPozTow = ")
             + n(4) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(4) + QStringLiteral(")");
    s += QStringLiteral(")");
    s += QStringLiteral(" AND (PT.AKTYWNY") + (f.PokazUsuniete ? QStringLiteral("=0)") : QStringLiteral("<>0)"));
    if (f.PozaCentrala)
        s += QStringLiteral(" AND ( coalesce(PT.CentralaID,0) = 0 ) ");
    if (f.GrupaID > 0) {
        s += QStringLiteral("AND (PT.GRUPAID = :grupa)");
        binds->insert(QStringLiteral(":grupa"), f.GrupaID);
    } else if (f.DzialID > 0) {
        s += QStringLiteral("AND (PT.DZIALID = :dzial)");
        binds->insert(QStringLiteral(":dzial"), f.DzialID);
    }
    if (!f.StanyZerowe)
        s += QStringLiteral(" AND ((coalesce(I.Ilosc,0) > 0) OR (PT.TypPozTow = ") + n(128) + QStringLiteral(") OR (PT.TypPozTow = ")
             + n(16) + QStringLiteral(") OR (PT.TypPozTow = ") + n(8) + QStringLiteral("))");
    if (f.Premiowane)
        s += QStringLiteral(" AND PT.Premiowany = 1");
    return s;
}

namespace {

QString kwota(const Currency &c, int miejsca)
{
    return numtext::formatCurrency(c, numtext::displayMask(miejsca));
}

Currency waluta(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

// The rows whose 'kolumna' starts with the text, in any case. The range on
// the column itself lets the server walk the column's index from the first
// candidate instead of from the start: every value that starts with the
// text lies in it, since case weighs less than letters in the collations a
// station uses and U+FFFF (ICU) or U+10FFFF (C) sorts after every
// character. Each placeholder is used once.
QString warunekPoczatku(const QString &kolumna, const QString &nazwa, const QString &tekst, QVariantMap *binds)
{
    const QString od = QLatin1Char(':') + nazwa + QStringLiteral("_od");
    const QString doo = QLatin1Char(':') + nazwa + QStringLiteral("_do");
    const QString p = QLatin1Char(':') + nazwa + QStringLiteral("_p");
    for (const QString &b : {od, doo, p})
        binds->insert(b, tekst);
    return QStringLiteral(
               "(%1 >= (select least(lower(w), upper(w), lower(upper(w))) from (select cast(%2 as text) as w) x)"
               " and %1 < (select greatest(g || chr(65535), g || chr(1114111)) from"
               " (select greatest(lower(w), upper(w), lower(upper(w))) as g from (select cast(%3 as text) as w) x) y)"
               " and starts_with(upper(cast(%1 as text)), upper(cast(%4 as text))))")
        .arg(kolumna, od, doo, p);
}

// The VAT column's text of the item list as TekstVAT writes it, for the
// search of the VAT order; the letters are bound.
QString tekstVatSql(QVariantMap *binds)
{
    QString litera = QStringLiteral("case coalesce(V.SYMBOL, 0)");
    for (int kod : {1, 2, 4, 8, 16, 32, 64, 128, 256}) {
        const QString nazwa = QStringLiteral(":vat_") + QString::number(kod);
        litera += QStringLiteral(" when ") + QString::number(kod) + QStringLiteral(" then cast(") + nazwa
                  + QStringLiteral(" as text)");
        binds->insert(nazwa, VatRateLetter(quint16(kod), QDateTime()));
    }
    litera += QStringLiteral(" else cast(:vat_x as text) end");
    binds->insert(QStringLiteral(":vat_x"), VatRateLetter(0, QDateTime()));
    // "0.##" with a decimal comma.
    const QString procent = QStringLiteral(
        "replace(rtrim(rtrim(to_char(coalesce(V.WARTOSC, 0) / 100.0, 'FM999999990.00'), '0'), '.'), '.', ',')");
    return QStringLiteral("case when V.SYMBOL = 64 then 'ZW ' || %1 else %2 || ' % ' || %1 end").arg(litera, procent);
}

} // namespace

TZapytanieListy ZapytanieListy(const TFiltrPozTow &f, int kolejnosc, const QString &szukaj)
{
    // Stock, the oldest batch's price and the analytics are subqueries of
    // the select list, by the item's key: the server works them out only for
    // the rows a page returns (the price order excepted, which sorts by one),
    // so a page costs the same at 1,000 items as at 1,000,000. The subtype is
    // NULL on most rows: the fragments compare it as 0.
    TZapytanieListy z;
    const bool kody = kolejnosc == KolKodKresk;
    // The oldest batch in stock, the lowest price at that time.
    static const QString cena = QStringLiteral(
        "coalesce((select m.cenasprzedazy from pozmag m where m.poztowid = PT.ID and m.ilosc > 0"
        " and m.datapowstania is not null order by m.datapowstania, m.cenasprzedazy limit 1), PT.CENASPRZEDAZY)"
        " / 100.0");
    static const QString kolumny = QStringLiteral(
        "PT.NAZWA, PT.INDTOW, PT.SWW, PT.ID, PT.TYPPOZTOW, coalesce(I.ILOSC, 0) as ILOSC,"
        " V.WARTOSC / 100.0 as VATPROCENT, V.SYMBOL as VATSYMBOL,"
        " coalesce((select a.cenazakupnetto from analitykapoztow a where a.poztowid = PT.ID"
        " order by a.id desc limit 1), 0) as ZAKUPNETTO,"
        " coalesce((select a.marza from analitykapoztow a where a.poztowid = PT.ID"
        " order by a.id desc limit 1), 0) as MARZA");
    // Raw materials count their own stock table, fuels are kept in hundredths.
    static const QString reszta = QStringLiteral(
        " left join vat V on V.ID = PT.VATID"
        " cross join lateral (select case when PT.TYPPOZTOW = 64 then"
        " (select sum(s.ilosc) from pozmags s where s.poztowid = PT.ID)"
        " else (select sum(m.ilosc) from pozmag m where m.poztowid = PT.ID)"
        " / case when PT.TYPPOZTOW = 1 then 100 else 1 end end as ilosc) I");
    static const QString pt = QStringLiteral(
        " from (select p.*, coalesce(p.subtyppoztow, 0) as subtyp from poztow p) PT");
    QString filtr = KlauzulaFiltra(f, &z.binds);
    filtr.replace(QStringLiteral("PT.SubTypPozTow"), QStringLiteral("PT.subtyp"));
    if (kody) {
        z.sql = QStringLiteral("select ") + kolumny
                + QStringLiteral(", PT.CENASPRZEDAZY / 100.0 as CS, KK.KODKRESK, KK.ID as KKID, 0 as CENTRALAID") + pt
                + QStringLiteral(" join kodkreskowy KK on KK.RECID = PT.ID and KK.TABLEID = 2") + reszta
                + QStringLiteral(" where 1 = 1 ") + filtr;
        z.sortField = QStringLiteral("KODKRESK");
        z.keyField = QStringLiteral("KKID");
        return z;
    }
    QString dodatkowe;
    z.keyField = QStringLiteral("ID");
    switch (kolejnosc) {
    case KolIndeks:
        z.sortField = QStringLiteral("INDTOW");
        break;
    case KolCena:
        z.sortField = QStringLiteral("CS");
        // The price as the grid shows it, for the search box.
        dodatkowe = QStringLiteral(", translate(to_char(") + cena
                    + QStringLiteral(", 'FM999,999,990.00'), ',.', chr(160) || ',') as CSTEKST");
        break;
    case KolVAT:
        // By the symbol, then the name: one text, the symbol in fixed width
        // (no rate last, as NULLs are).
        z.sortField = QStringLiteral("VATNAZWA");
        dodatkowe = QStringLiteral(", lpad(coalesce(V.SYMBOL, 999999)::text, 6, '0') || coalesce(PT.NAZWA, '')"
                                   " as VATNAZWA, ")
                    + tekstVatSql(&z.binds) + QStringLiteral(" as VATTEKST");
        break;
    default:
        z.sortField = QStringLiteral("NAZWA");
        break;
    }
    z.sql = QStringLiteral("select ") + kolumny + QStringLiteral(", ") + cena
            + QStringLiteral(" as CS, null as KODKRESK, PT.CENTRALAID") + dodatkowe + pt + reszta
            + QStringLiteral(" where 1 = 1 ") + filtr;
    if (kolejnosc == KolNazwa && !szukaj.isEmpty())
        z.sql += QStringLiteral(" and ") + warunekPoczatku(QStringLiteral("PT.NAZWA"), QStringLiteral("szukaj"), szukaj,
                                                             &z.binds);
    return z;
}

TListaPozTow::TListaPozTow(QObject *parent) : TVxlQuery(parent)
{
    // The statement's columns are known again at every opening.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        m_pola.clear();
        const QSqlRecord r = record();
        for (int i = 0; i < r.count(); ++i)
            m_pola.insert(r.fieldName(i).toLower(), i);
    });
}

void TListaPozTow::UstawKolumny(const QList<TKolumnaPozTow> &kolumny, const QStringList &tytuly, bool listaKodow)
{
    m_kolumny = kolumny;
    m_tytuly = tytuly;
    m_listaKodow = listaKodow;
}

QVariant TListaPozTow::pole(int row, const QString &nazwa) const
{
    const auto it = m_pola.constFind(nazwa);
    if (it == m_pola.cend())
        return {};
    return TVxlQuery::data(createIndex(row, *it), Qt::EditRole);
}

QVariant TListaPozTow::pole(int row, TKolumnaPozTow kolumna) const
{
    switch (kolumna) {
    case KlNazwa: return pole(row, QStringLiteral("nazwa"));
    case KlIndTow: return pole(row, QStringLiteral("indtow"));
    case KlKodKresk: return pole(row, QStringLiteral("kodkresk"));
    case KlVAT: return pole(row, QStringLiteral("vatsymbol"));
    case KlCS: return pole(row, QStringLiteral("cs"));
    case KlZakupNetto: return pole(row, QStringLiteral("zakupnetto"));
    case KlMarza: return pole(row, QStringLiteral("marza"));
    case KlSWW: return pole(row, QStringLiteral("sww"));
    case KlIlosc: return pole(row, QStringLiteral("ilosc"));
    case KlID: return pole(row, QStringLiteral("id"));
    case KlCID: return pole(row, QStringLiteral("centralaid"));
    }
    return {};
}

TWierszPozTow TListaPozTow::Wiersz(int row) const
{
    TWierszPozTow w;
    w.ID = pole(row, KlID).toInt();
    w.TypPozTow = qint16(pole(row, QStringLiteral("typpoztow")).toInt());
    w.Nazwa = pole(row, KlNazwa).toString();
    w.IndTow = pole(row, KlIndTow).toString();
    w.KodKresk = pole(row, KlKodKresk).toString();
    w.CS = waluta(pole(row, KlCS));
    w.ZakupNetto = waluta(pole(row, KlZakupNetto));
    w.Marza = waluta(pole(row, KlMarza));
    w.SWW = pole(row, KlSWW).toString();
    w.Ilosc = waluta(pole(row, KlIlosc));
    w.VatProcent = waluta(pole(row, QStringLiteral("vatprocent")));
    w.VatSymbol = pole(row, KlVAT).toInt();
    w.CentralaID = pole(row, KlCID).toInt();
    return w;
}

int TListaPozTow::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !Active() ? 0 : int(m_kolumny.size());
}

QVariant TListaPozTow::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_kolumny.size())
        return {};
    const TKolumnaPozTow k = m_kolumny[index.column()];
    const bool liczba = k == KlCS || k == KlZakupNetto || k == KlMarza || k == KlIlosc;
    switch (role) {
    case Qt::EditRole:
        return pole(index.row(), k);
    case Qt::TextAlignmentRole:
        return liczba ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    const QVariant v = pole(index.row(), k);
    switch (k) {
    case KlVAT:
        return TekstVAT(v.toInt(), waluta(pole(index.row(), QStringLiteral("vatprocent"))), m_listaKodow);
    case KlCS:
    case KlZakupNetto:
        return kwota(waluta(v), 2);
    case KlMarza:
        return kwota(waluta(v), 2) + QStringLiteral(" %");
    case KlIlosc:
        return kwota(waluta(v), 4);
    case KlID:
    case KlCID:
        return QString::number(v.toInt());
    default:
        return v.toString();
    }
}

QVariant TListaPozTow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_tytuly.size())
        return m_tytuly[section];
    return TVxlQuery::headerData(section, orientation, role);
}

TPozTowAdmin::TPozTowAdmin(QSqlDatabase session)
    : m_db(std::move(session)), m_lista(std::make_unique<TListaPozTow>())
{
    m_lista->setSession(m_db);
}

TPozTowAdmin::~TPozTowAdmin() = default;

QString TPozTowAdmin::TytulKolumny(TKolumnaPozTow k) const
{
    switch (k) {
    case KlNazwa: return SortByKodKresk() ? Teksty.ColNazwaKody : Teksty.ColNazwa;
    case KlIndTow: return Teksty.ColIndeks;
    case KlKodKresk: return Teksty.ColKodKresk;
    case KlVAT: return Teksty.ColVAT;
    case KlCS: return Teksty.ColCena;
    case KlZakupNetto: return Teksty.ColZakupNetto;
    case KlMarza: return Teksty.ColMarza;
    case KlSWW: return Teksty.ColSWW;
    case KlIlosc: return Teksty.ColIlosc;
    case KlID: return QStringLiteral("ID");
    case KlCID: return QStringLiteral("CID");
    }
    return {};
}

bool TPozTowAdmin::Odswiez()
{
    m_zapytanie = ZapytanieListy(Filtr, Kolejnosc, TekstSzukania);
    const QList<TKolumnaPozTow> kolumny = KolumnyListy(Kolejnosc, KolumnaCID);
    QStringList tytuly;
    for (TKolumnaPozTow k : kolumny)
        tytuly << TytulKolumny(k);
    Zaznaczone.clear();
    ZaznaczoneWszystkie = false;
    m_lista->Close();
    m_lista->UstawKolumny(kolumny, tytuly, SortByKodKresk());
    m_lista->setSQL(m_zapytanie.sql);
    m_lista->clearBindValues();
    for (auto it = m_zapytanie.binds.cbegin(); it != m_zapytanie.binds.cend(); ++it)
        m_lista->bindValue(it.key(), it.value());
    m_lista->setOrderBy(m_zapytanie.sortField, m_zapytanie.keyField);
    if (!m_lista->Open()) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), m_lista->lastDbError().message,
                         Prompt::Ok);
        return false;
    }
    return true;
}

QList<TWierszPozTow> TPozTowAdmin::Wiersze() const
{
    QList<TWierszPozTow> w;
    const int n = m_lista->rowCount();
    w.reserve(n);
    for (int r = 0; r < n; ++r)
        w << m_lista->Wiersz(r);
    return w;
}

int TPozTowAdmin::Biezacy() const
{
    return m_lista->rowCount() > 0 ? m_lista->currentRow() : -1;
}

void TPozTowAdmin::UstawBiezacy(int row)
{
    if (row >= 0 && row < m_lista->rowCount())
        m_lista->setCurrentRow(row);
}

std::optional<TWierszPozTow> TPozTowAdmin::BiezacyWiersz() const
{
    const int r = Biezacy();
    if (r < 0 || r >= m_lista->rowCount())
        return std::nullopt;
    return m_lista->Wiersz(r);
}

bool TPozTowAdmin::Szukaj(const QString &tekst)
{
    TekstSzukania = tekst;
    if (Kolejnosc == KolNazwa)
        return Odswiez() && m_lista->rowCount() > 0;
    return m_lista->Active() && przejdzDoPierwszego(tekst);
}

// The first row of the list shown that starts with the text.
bool TPozTowAdmin::przejdzDoPierwszego(const QString &tekst)
{
    if (tekst.isEmpty())
        return m_lista->First();
    const TVxlQuery::LocateOptions opcje = TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey;
    if (Kolejnosc == KolCena)
        return m_lista->Locate(QStringLiteral("CSTEKST"), tekst, opcje);
    if (Kolejnosc == KolVAT)
        return m_lista->Locate(QStringLiteral("VATTEKST"), tekst, opcje);
    // The index and the barcode order search the column they are sorted by:
    // the range walks its index from the first candidate, where a plain
    // locate would walk it from the start of the list.
    const QString kolumna = QStringLiteral("vx.") + m_zapytanie.sortField;
    const QString klucz = QStringLiteral("vx.") + m_zapytanie.keyField;
    QVariantMap binds = m_zapytanie.binds;
    const QString warunek = warunekPoczatku(kolumna, QStringLiteral("vx_szukaj"), tekst, &binds);
    db::SqlQuery q(m_db, QStringLiteral("select %1 from (%2) vx where %3 order by %4, %1 limit 1")
                             .arg(klucz, m_zapytanie.sql, warunek, kolumna));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
        return false;
    }
    if (!q.next())
        return false;
    return m_lista->Locate(m_zapytanie.keyField, q.value(0), {});
}

void TPozTowAdmin::Ustaw(qint32 id)
{
    if (Odswiez())
        m_lista->Locate(QStringLiteral("ID"), id, {});
}

void TPozTowAdmin::SetOnBarCode(const QString &kod)
{
    db::SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy where tableid = 2 and kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod);
    if (q.exec() && q.next())
        Ustaw(q.integer(0));
}

QString TPozTowAdmin::NapisUsun() const
{
    return Filtr.PokazUsuniete ? Teksty.AcPrzywroc : Teksty.AcUsun;
}

qint16 TPozTowAdmin::ProponowanyTyp() const
{
    if (Filtr.Artykuly)
        return 2;
    if (Filtr.Uslugi)
        return 8;
    if (Filtr.Paliwa)
        return 1;
    if (Filtr.Komplety)
        return 16;
    if (Filtr.OpakZwrotne)
        return 32;
    return 4;
}

void TPozTowAdmin::Nowa()
{
    if (ControlObj)
        ControlObj->NowaPozycja(Filtr.DzialID, Filtr.GrupaID, ProponowanyTyp());
}

void TPozTowAdmin::Edytuj()
{
    if (const auto w = BiezacyWiersz(); w && ControlObj)
        ControlObj->EdytujPozycje(w->ID);
}

void TPozTowAdmin::Pokaz()
{
    if (const auto w = BiezacyWiersz(); w && ControlObj)
        ControlObj->PokazPozycje(w->ID);
}

bool TPozTowAdmin::SprawdzUsuniecie(const TWierszPozTow &w)
{
    const QString nazwa = QLatin1Char('"') + w.Nazwa + QLatin1Char('"');
    if (db::StanMagGlob(m_db, w.ID) > Currency()) {
        bool blokuj = true;
        if (TRegAccess *g = GlobalRegAccess()) {
            const QString sekcja = QStringLiteral("AdmPozTow"), nazwaUst = QStringLiteral("ZablokKasowPTjesliStanMag");
            if (!g->ValueExists(sekcja, nazwaUst))
                g->WriteBool(sekcja, nazwaUst, true);
            blokuj = g->ReadBool(sekcja, nazwaUst, true);
        }
        if (blokuj) {
            ostrzezenie(nazwa + QLatin1Char(' ') + Teksty.StanMag);
            return false;
        }
        if (!pytanieNie(nazwa + QLatin1Char(' ') + Teksty.StanMagPytanie))
            return false;
        if (w.TypPozTow == 1
            && !pytanieNie(Teksty.PaliwoPytanie1 + QLatin1Char(' ') + nazwa + QLatin1Char(' ') + Teksty.PaliwoPytanie2))
            return false;
    }
    if (w.TypPozTow == 64) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from defpoztow where komponentid = :id limit 1"));
        q.bind(QStringLiteral(":id"), w.ID);
        if (!q.exec() || q.next()) {
            ostrzezenie(Teksty.SurowiecWRecepturze);
            return false;
        }
    }
    return true;
}

void TPozTowAdmin::ZaznaczWszystko()
{
    Zaznaczone.clear();
    ZaznaczoneWszystkie = false;
    if (!m_lista->Active() || m_lista->rowCount() == 0)
        return;
    m_lista->First();
    for (int i = 0; i < m_lista->rowCount(); ++i)
        Zaznaczone << i;
    ZaznaczoneWszystkie = !Zaznaczone.isEmpty();
}

QList<qint32> TPozTowAdmin::ZaznaczoneID()
{
    QList<qint32> ids;
    if (ZaznaczoneWszystkie && !Zaznaczone.isEmpty()) {
        // Every item of the list, also those of the rows not held.
        db::SqlQuery q(m_db, QStringLiteral("select distinct vx.ID from (%1) vx order by vx.ID").arg(m_zapytanie.sql));
        for (auto it = m_zapytanie.binds.cbegin(); it != m_zapytanie.binds.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.exec()) {
            prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
            return {};
        }
        while (q.next())
            ids << qint32(q.integer(0));
        return ids;
    }
    const int n = m_lista->rowCount();
    for (int i : std::as_const(Zaznaczone))
        if (i >= 0 && i < n) {
            const qint32 id = m_lista->Wiersz(i).ID;
            if (!ids.contains(id))
                ids << id;
        }
    if (ids.isEmpty()) {
        ZaznaczoneWszystkie = false;
        if (const auto w = BiezacyWiersz()) {
            Zaznaczone = {Biezacy()};
            ids << w->ID;
        }
    }
    return ids;
}

bool TPozTowAdmin::EdytujGTU()
{
    const QList<qint32> ids = ZaznaczoneID();
    if (ids.isEmpty() || !OknoGTU)
        return false;
    std::array<bool, LiczbaGrupGTU> grupy{};
    const int wynik = OknoGTU(&grupy);
    if (wynik != 11 && wynik != 12)
        return false;
    try {
        // Every selected item or none: a failure part-way leaves no item half done.
        db::Transaction tx = db::Transaction::begin(m_db);
        ZmienGTU(m_db, ids, grupy, wynik == 11);
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
        return false;
    }
    prompt().message(nullptr, Prompt::Information, QStringLiteral("Informacja"), Teksty.Gotowe, Prompt::Ok);
    return true;
}

void TPozTowAdmin::Usun()
{
    const auto w = BiezacyWiersz();
    if (!w || !ControlObj)
        return;
    const TWierszPozTow wiersz = *w;
    if (Filtr.PokazUsuniete) {
        ControlObj->PrzywrocPozycje(wiersz.ID);
    } else {
        if (!SprawdzUsuniecie(wiersz))
            return;
        ControlObj->UsunPozycje(wiersz.ID);
    }
    Ustaw(wiersz.ID);
}

} // namespace vask::goods
