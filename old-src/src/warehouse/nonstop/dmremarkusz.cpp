// The count sheet of the non-stop stocktaking and the lists the screens show.
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"

#include "warehouse/nonstop/remlisty.h"

namespace vask::warehouse {

namespace {

// Sort modes 1 to 13, by the sheet's column.
const char *const KolumnySortu[] = {"poztownazwa", "grupanazwa",     "ean",        "stanpoliczony", "cenazak",
                                    "cenasprz",    "login",          "strefa",     "stanewid",      "roznicabzw",
                                    "policzonasuma", "indtow",       "wartosczakup"};

// Filter modes 1 to 7; 0, 8 and any other value filter nothing.
const char *const Filtry[] = {"roznicabzw <> 0",
                              "stanpoliczony = 0",
                              "stanpoliczony = 0 and stanewid > 0",
                              "coalesce(ean, '') = ''",
                              "stanpoliczony > 0",
                              "stanpoliczony > 0 and cenasprz = 0",
                              "stanpoliczony > 0 and cenazak = 0"};

// Every active article and PPN once per count entry of the stocktaking
// (once without one). An uncounted item has no sum and so no difference.
const char *const Arkusz =
    "select p.nazwa as poztownazwa, p.indtow, g.nazwa as grupanazwa, k.kodkresk as ean,"
    " coalesce(e.stanewid, 0)::numeric(14, 4) as stanewid, coalesce(s.ilosc, 0)::numeric(14, 4) as stanpoliczony,"
    " sum(s.ilosc) over (partition by p.id) as policzonasuma,"
    " abs(coalesce(e.stanewid, 0) - sum(s.ilosc) over (partition by p.id)) as roznicabzw,"
    " round(abs(coalesce(e.stanewid, 0) - sum(s.ilosc) over (partition by p.id)) * coalesce(s.cenazak, 0), 4)"
    "   as wartosczakup,"
    " coalesce(s.cenazak, 0)::numeric(14, 4) as cenazak, coalesce(s.cenasprz, 0)::numeric(14, 4) as cenasprz,"
    " s.workstationid,"
    " u.identyfikator as login, s.strefa, p.decnum as poztowdecnum, p.id as poztowid, p.typpoztow as poztowtyp,"
    " coalesce(s.id, 0) as stanpoliczonyid"
    " from poztow p"
    " left join grupypoztow g on g.id = p.grupaid";
// Starts with "on" because the expected-quantity fragment is placed between "left join" and this
// text, and it has to provide the alias e. The stocktaking is tested in the join condition, not in
// the where clause, as there it would drop every item without a count.
const char *const ArkuszDalej =
    " on e.poztowid = p.id"
    " left join remstanpoliczony s on s.naglid = :NAGLID and s.poztowid = p.id"
    " left join uzytkownik u on u.id = s.uzytkownikid"
    " where p.aktywny = 1 and p.typpoztow in (2, 4)";
// The group is read from the stocktaking's header; the sheet's own group number only decides
// whether this condition is added.
const char *const FiltrujDlaGrupy = " and p.grupaid = (select n.grupaid from remnagl n where n.id = :NAGLID)";
// Group names are listed trimmed, so they are compared trimmed.
const char *const FiltrGrupy = "upper(trim(grupanazwa)) = upper(trim(:FILTRGRUPY))";
// coalesce is needed because one null part would make the whole joined text null and hide the
// item. The parts are joined in a fixed order, so search words must follow it: name, barcode,
// index.
const char *const Szukaj =
    "upper(coalesce(poztownazwa, '') || coalesce(ean, '') || coalesce(indtow, '')) like upper(:SZUKAJTXT)";

// Mode 3 gives the third entry, uncounted items with an expected quantity. The range check also
// keeps the array index in bounds.
QString filtr(int mode)
{
    return mode >= 1 && mode <= 7 ? S(Filtry[mode - 1]) : QString();
}

} // namespace

QString TRem::ArkuszSpisowy_FilterTxt() const
{
    return filtr(m_filterMode);
}

// "mleko 2" becomes "%mleko%2%", so the words must appear in that order with anything between
// them.
QString TRem::WzorzecSzukania(const QString &tekst)
{
    return QStringLiteral("%") + QString(tekst).replace(QLatin1Char(' '), QLatin1Char('%')) + QStringLiteral("%");
}

// The conditions go around the inner select because they use its computed columns, which a where
// clause at the same level cannot name. It also means sums are made before filtering: an item with
// entries of 3 at price 0 and 4 at price 2.00 shows one row in mode 7, still with the sum 7.
QString TRem::SqlArkuszaSpisowego(qint32 grupaID, int sortMode, bool sortAsc, int filterMode, bool filtrGrupy,
                                  bool szukaj)
{
    QString sql = S(Arkusz) + S(NajnowszyKodTowaru) + QStringLiteral(" left join") + S(StanEwidTowarow) + S(ArkuszDalej);
    if (grupaID != 0)
        sql += S(FiltrujDlaGrupy);
    QStringList warunki;
    if (!filtr(filterMode).isEmpty())
        warunki << filtr(filterMode);
    if (filtrGrupy)
        warunki << S(FiltrGrupy);
    if (szukaj)
        warunki << S(Szukaj);
    QString wynik = QStringLiteral("select * from (%1) arkusz").arg(sql);
    if (!warunki.isEmpty())
        wynik += QStringLiteral(" where ") + warunki.join(QStringLiteral(" and "));
    // Mode 10 picks index 9, roznicabzw. The name is pasted into the statement, so it must come
    // from this array and never from entered text.
    const QString kolumna = S(KolumnySortu[sortMode >= 1 && sortMode <= 13 ? sortMode - 1 : 0]);
    // Rows of equal sort values keep one order, so that pages do not overlap.
    return wynik
           + QStringLiteral(" order by %1 %2, poztownazwa, poztowid, stanpoliczonyid")
                 .arg(kolumna, sortAsc ? QStringLiteral("asc") : QStringLiteral("desc"));
}

bool TRem::ArkuszSpisowySortujSzukaj()
{
    TVxlQuery *q = oqRemStanPoliczonyEwid();
    emit ArkuszSpisowyBlokada(true);
    // A name of blanks only counts as no filter. The same trimmed value decides both the condition
    // and the binding below, so the statement and its values stay in step.
    const QString grupa = m_filtrGrupy.trimmed();
    q->Close();
    q->setSQL(SqlArkuszaSpisowego(m_grupaID, m_sortMode, m_sortAsc, m_filterMode, !grupa.isEmpty(),
                                  !m_szukaj.isEmpty()));
    // The dataset is reused, and an earlier run may have left a group or search value whose
    // placeholder is no longer in the new statement.
    q->clearBindValues();
    q->bindValue(QStringLiteral(":NAGLID"), m_remanentID);
    if (!grupa.isEmpty())
        q->bindValue(QStringLiteral(":FILTRGRUPY"), grupa);
    if (!m_szukaj.isEmpty())
        q->bindValue(QStringLiteral(":SZUKAJTXT"), WzorzecSzukania(m_szukaj));
    const bool ok = q->Open();
    // Sent after a failed opening as well, otherwise the controls would stay blocked.
    emit ArkuszSpisowyBlokada(false);
    return ok;
}

// Creates the dataset on the first call and returns the same one afterwards; 'sql' has no effect
// from the second call on. The module keeps ownership, so callers must not delete the pointer.
TVxlQuery *TRem::zbior(std::unique_ptr<TVxlQuery> &zbior, const QString &sql)
{
    if (!zbior) {
        zbior = std::make_unique<TVxlQuery>();
        zbior->setSession(m_db);
        zbior->setSQL(sql);
    }
    return zbior.get();
}

// The kind is passed as int because the header only forward-declares TRemLista and cannot name its
// enum.
TRemLista *TRem::lista(std::unique_ptr<TRemLista> &lista, int rodzaj, const QString &sql)
{
    if (!lista) {
        lista = std::make_unique<TRemLista>(TRemLista::Rodzaj(rodzaj));
        lista->setSession(m_db);
        lista->setSQL(sql);
    }
    return lista.get();
}

TRemLista *TRem::oqRemanent()
{
    // The numbering uses the same order as the list, so ids 7, 5 and 2 are shown as 1, 2 and 3.
    return lista(m_oqRemanent, TRemLista::Remanenty,
                 S("select row_number() over (order by id desc) as lp, id, dataod, datado, stan, grupaid, grupanazwa,"
                   " uzytkownikid, przychdokid, rozchdokid from remnagl order by id desc"));
}

TVxlQuery *TRem::oqGrupa()
{
    return zbior(m_oqGrupa, S("select id, nazwa from grupypoztow where aktywny = 1 order by nazwa, id"));
}

TRemLista *TRem::oqRemPlikNagl()
{
    return lista(m_oqRemPlikNagl, TRemLista::PlikiPoczekalni,
                 S("select id, data, stan, nazwa, uzytkownikid from rempliknagl order by stan, data desc, id desc"));
}

TVxlQuery *TRem::oqRemPlikPozByNaglID()
{
    return zbior(m_oqRemPlikPoz,
                 S("select id, naglid, remnaglid, data, poztowid, poztownazwa, workstationid, uzytkownikid, ilosc, ean"
                   " from remplikpoz where naglid = :NAGLID order by id"));
}

bool TRem::OtworzRemPlikPozByNaglID(qint32 NaglID)
{
    TVxlQuery *q = oqRemPlikPozByNaglID();
    // One dataset serves all files, so it is closed before the next file's number is bound.
    q->Close();
    q->bindValue(QStringLiteral(":NAGLID"), NaglID);
    return q->Open();
}

TVxlQuery *TRem::oqRemStanPoliczonyEwid()
{
    // This is only the initial statement, built without the group and search conditions and with
    // :NAGLID still unbound. ArkuszSpisowySortujSzukaj replaces the text, binds the values and
    // opens it.
    return zbior(m_oqArkusz, SqlArkuszaSpisowego(m_grupaID, m_sortMode, m_sortAsc, m_filterMode, false, false));
}

} // namespace vask::warehouse
