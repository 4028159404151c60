/*
 * Returns expired press to its suppliers by writing corrections to the receipts it came in on.
 * TdmZwrotPrasy lists the expired batches still in stock, groups the chosen ones into one
 * correction per receipt, saves them and reads the list again. TZwrotPrasy stands in front of it
 * for the window: it asks for confirmation, checks a selection for locked receipts and turns
 * exceptions into warnings. Row numbers from the window index the current list, so they lose their
 * meaning after each refresh.
 */
#include "warehouse/press/dmzwrotprasy.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "invoicing/modyfikacjadok.h"
#include "purchases/receiptcorrections/korektapzdialogi.h"

namespace vask::warehouse {

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");

// The clock from the settings when one is given, else the system's; expiry and the modification
// check therefore follow the same time.
const Clock &zegar(const purchases::TKorPZSrodowisko &s)
{
    return s.Zegar ? *s.Zegar : systemClock();
}

} // namespace

TdmZwrotPrasy::TdmZwrotPrasy(const QSqlDatabase &db, purchases::TKorPZSrodowisko srodowisko,
                             std::optional<QDateTime> dostepOd)
    : m_db(db), m_srodowisko(std::move(srodowisko)), m_dostepOd(std::move(dostepOd))
{
}

TdmZwrotPrasy::~TdmZwrotPrasy() = default;

// Replaces m_lista with batches that have stock left and whose expiry lies within the last hundred
// years: at noon on 10 May 2024, strictly between noon on 10 May 1924 and that moment. A batch
// with no expiry date fails both comparisons and is left out. Ties on the receipt date are ordered
// by document and batch id, so the row order is repeatable.
void TdmZwrotPrasy::RefreshZw()
{
    const QDateTime teraz = zegar(m_srodowisko).now();
    db::SqlQuery q(m_db, QStringLiteral(
        "select pm.datapowstania, pm.datawaznosci, ndp.nrdok, pm.ilosc as aktstanmag, pt.nazwa, pm.id as pozmagid,"
        " pt.id as poztowid, pdp.id as pozdokprzychid, ndp.id as nagldokprzychid, coalesce(pt.typpoztow, 0) as typpoztow,"
        " coalesce(ndp.standokumentu, 0) as standokumentu"
        " from pozmag pm join poztow pt on pt.id = pm.poztowid"
        " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid join nagldokprzych ndp on ndp.id = pdp.nagldokprzychid"
        " where pm.datawaznosci < :teraz and pm.datawaznosci > :wiek and pm.ilosc > 0 and pt.subtyppoztow = 2%1"
        " order by pm.datapowstania desc, ndp.id, pm.id")
                               .arg(m_dostepOd ? QStringLiteral(" and pm.datapowstania >= :od") : QString()));
    q.bind(QStringLiteral(":teraz"), teraz).bind(QStringLiteral(":wiek"), teraz.addYears(-100));
    // The :od placeholder is in the text only when m_dostepOd is set, so the binding must keep to
    // the same condition.
    if (m_dostepOd)
        q.bind(QStringLiteral(":od"), *m_dostepOd);
    q.run();
    m_lista.clear();
    while (q.next()) {
        TPozZwrotuPrasy p;
        p.DATAPOWSTANIA = q.value(QStringLiteral("datapowstania")).toDateTime();
        p.DATAWAZNOSCI = q.value(QStringLiteral("datawaznosci")).toDateTime();
        p.NRDOK = q.text(QStringLiteral("nrdok"));
        p.AKTSTANMAG = q.currency(QStringLiteral("aktstanmag"));
        p.NAZWA = q.text(QStringLiteral("nazwa"));
        p.POZMAGID = qint32(q.integer(QStringLiteral("pozmagid")));
        p.POZTOWID = qint32(q.integer(QStringLiteral("poztowid")));
        p.POZDOKPRZYCHID = qint32(q.integer(QStringLiteral("pozdokprzychid")));
        p.NAGLDOKPRZYCHID = qint32(q.integer(QStringLiteral("nagldokprzychid")));
        p.TYPPOZTOW = qint32(q.integer(QStringLiteral("typpoztow")));
        p.STANDOKUMENTU = qint32(q.integer(QStringLiteral("standokumentu")));
        m_lista << p;
    }
}

// Finds the correction already started for this receipt or starts one. Batches from receipts 7, 7
// and 9 thus give two corrections, the first with two lines. The returned reference stays valid as
// m_korekty grows, because the vector holds pointers, but not past its clear().
purchases::TKorPZ &TdmZwrotPrasy::KorektaDlaPZ(qint32 naglDokPrzychID)
{
    for (const auto &k : m_korekty)
        if (k->DokPrzychID() == naglDokPrzychID)
            return *k;
    auto k = std::make_unique<purchases::TKorPZ>(m_db, m_srodowisko);
    k->SetDokPrzychID(naglDokPrzychID);
    k->SetPrzyczyna(kPrzyczynaZwrotuPrasy);
    m_korekty.push_back(std::move(k));
    return *m_korekty.back();
}

void TdmZwrotPrasy::DodajPozycjeZwrotu(const TPozZwrotuPrasy &p)
{
    purchases::TPozKorPZ l;
    l.PozDokPrzychID = p.POZDOKPRZYCHID;
    l.PozMagID = p.POZMAGID;
    l.PozTowID = p.POZTOWID;
    // The exact remainder: a whole number of copies rounded up would be more
    // than the batch holds, which the engine refuses.
    l.Ilosc = p.AKTSTANMAG;
    l.TypPozTow = p.TYPPOZTOW;
    l.PozTowNazwa = p.NAZWA;
    KorektaDlaPZ(p.NAGLDOKPRZYCHID).PozKor() << l;
}

// Saves in the order the receipts were first met and prints each correction right after its save.
// A false from ZapiszKorekte ends the loop without an exception: if the second of three is
// refused, the first has already been processed and the third is not tried.
void TdmZwrotPrasy::ZapiszKorekty(bool drukuj)
{
    for (const auto &k : m_korekty) {
        if (!k->ZapiszKorekte())
            return;
        if (drukuj)
            k->DrukujKorekte(0);
    }
}

// The common path of both returns. Corrections live only for one call: they are cleared on success
// and on failure alike, or the next return would add its lines to old ones. In ZwrotWszystkiego
// 'pozycje' is m_lista itself, which RefreshZw empties, so it must not be read after that call.
void TdmZwrotPrasy::zwroc(const QList<TPozZwrotuPrasy> &pozycje, bool drukuj)
{
    try {
        for (const TPozZwrotuPrasy &p : pozycje)
            DodajPozycjeZwrotu(p);
        ZapiszKorekty(drukuj);
    } catch (...) {
        m_korekty.clear();
        RefreshZw();
        throw;
    }
    m_korekty.clear();
    RefreshZw();
}

// Works by receipt line, not by batch: one id takes every listed batch of that line. The ids must
// be distinct, since a repeated id would add the same batches, and their whole stock, twice.
void TdmZwrotPrasy::Zwrot(const QList<qint32> &pozDokPrzychIDs, bool drukuj)
{
    QList<TPozZwrotuPrasy> wybrane;
    for (qint32 id : pozDokPrzychIDs)
        for (const TPozZwrotuPrasy &p : m_lista)
            if (p.POZDOKPRZYCHID == id)
                wybrane << p;
    zwroc(wybrane, drukuj);
}

void TdmZwrotPrasy::ZwrotWszystkiego(bool drukuj)
{
    zwroc(m_lista, drukuj);
}

// Each text is looked up by section and key, with the Polish wording passed as the default. Window
// texts are under FZwrotyPrasy, column titles under dmZwrotyPrasy.
TZwrotPrasyTeksty TZwrotPrasyTeksty::Wczytaj()
{
    const auto t = [](const char *sekcja, const char *klucz, const QString &domyslny) {
        return purchases::TekstWgKlucza(QString::fromUtf8(sekcja), QString::fromUtf8(klucz), domyslny);
    };
    TZwrotPrasyTeksty x;
    x.Cap = t("FZwrotyPrasy", "sZwrotPrasyCap", QStringLiteral("Zwrot prasy"));
    x.LabPorzadek = t("FZwrotyPrasy", "sZwrotPrasyLabPorzadek", QStringLiteral("Porządek"));
    x.LabPozycje = t("FZwrotyPrasy", "sZwrotPrasyLabPozycje", QStringLiteral("Pozycje do zwrotu"));
    x.GrBoxOpcje = t("FZwrotyPrasy", "sZwrotPrasyGrBoxOpcje", QStringLiteral("Opcje"));
    x.CheckBoxDrukujKorekty = t("FZwrotyPrasy", "sZwrotPrasyCheckBoxDrukujKorekty", QStringLiteral("&Drukuj korekty"));
    x.BtnZwrotWybranych = t("FZwrotyPrasy", "sZwrotPrasyBtnZwrotWybranych", QStringLiteral("Zwrot wybranych poz."));
    x.BtnZwrotWszystkich = t("FZwrotyPrasy", "sZwrotPrasyBtnZwrotWszystkich", QStringLiteral("Zwrot wszystkich poz."));
    x.TxtBrakPozycji =
        t("FZwrotyPrasy", "sZwrotPrasyTxtBrakPozycji", QStringLiteral("Nie wybrano żadnych pozycji do zwrotu !"));
    x.TxtWykonacZwrot = t("FZwrotyPrasy", "sZwrotPrasyTxtWykonacZwrot", QStringLiteral("Wykonać zwrot?"));
    x.TxtWykonacZwrotWszystkich = t("FZwrotyPrasy", "sZwrotPrasyTxtWykonacZwrotWszystkich",
                                    QStringLiteral("Wykonać zwrot wszystkich pozycji ?"));
    x.ColData = t("dmZwrotyPrasy", "sBrColData", QStringLiteral("Data przyjęcia"));
    x.ColTermin = t("dmZwrotyPrasy", "sBrColTermin", QStringLiteral("Termin ważności"));
    x.ColNrDok = t("dmZwrotyPrasy", "sBrColNrDok", QStringLiteral("Nr dok"));
    x.ColStanMag = t("dmZwrotyPrasy", "sBrColStanMag", QStringLiteral("Stan mag."));
    x.ColNazwa = t("dmZwrotyPrasy", "sBrColNazwa", QStringLiteral("Nazwa"));
    return x;
}

// m_zegar takes its clock from 'srodowisko' before m_dm moves it away. Members are initialised in
// the order of their declaration, so m_zegar has to stay declared ahead of m_dm.
TZwrotPrasy::TZwrotPrasy(const QSqlDatabase &db, TRegAccess *globalne, purchases::TKorPZSrodowisko srodowisko,
                         std::optional<QDateTime> dostepOd)
    : m_globalne(globalne ? globalne : GlobalRegAccess()), m_zegar(zegar(srodowisko)),
      m_dm(db, std::move(srodowisko), std::move(dostepOd)), m_teksty(TZwrotPrasyTeksty::Wczytaj())
{
    // Done before the list is read, so that any receipt state this call changes is already in the
    // rows' STANDOKUMENTU.
    if (m_globalne)
        purchases::BlokujPZPoTerminie(db, *m_globalne, m_zegar);
    m_dm.RefreshZw();
}

// Runs a return between czekaj(true) and czekaj(false); 'czekaj' may be empty. On an exception the
// waiting state ends before the message appears, so the user does not answer it under a busy
// window. The list is read again in both cases.
void TZwrotPrasy::wykonaj(const std::function<void()> &zwrot, const std::function<void(bool)> &czekaj)
{
    if (czekaj)
        czekaj(true);
    try {
        zwrot();
    } catch (const std::exception &e) {
        if (czekaj)
            czekaj(false);
        prompt().message({}, Prompt::Warning, kOstrzezenie, QString::fromUtf8(e.what()), Prompt::Ok);
        m_dm.RefreshZw();
        return;
    }
    if (czekaj)
        czekaj(false);
    m_dm.RefreshZw();
}

// 'wiersze' are positions in Lista(), so the grid must show the rows in that order; positions
// outside the list are ignored.
void TZwrotPrasy::ZwrotWybranych(const QList<int> &wiersze, bool drukuj, const std::function<void(bool)> &czekaj)
{
    const QList<TPozZwrotuPrasy> &l = m_dm.Lista();
    QList<qint32> linie;
    for (int w : wiersze)
        if (w >= 0 && w < l.size() && !linie.contains(l.at(w).POZDOKPRZYCHID))
            linie << l.at(w).POZDOKPRZYCHID;
    if (linie.isEmpty()) {
        prompt().message({}, Prompt::Warning, kOstrzezenie, m_teksty.TxtBrakPozycji, Prompt::Ok);
        return;
    }
    if (prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), m_teksty.TxtWykonacZwrot,
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    // One locked row refuses the whole selection, before any correction is built. A row counts as
    // locked when its receipt has the kStanPZZablokowany bit set, whatever other bits are there,
    // or when its date no longer allows modification.
    for (int w : wiersze) {
        if (w < 0 || w >= l.size())
            continue;
        const TPozZwrotuPrasy &p = l.at(w);
        if ((p.STANDOKUMENTU & purchases::kStanPZZablokowany)
            || !invoicing::CzyMoznaModyfikowacDokument(p.DATAPOWSTANIA, m_globalne, m_zegar)) {
            prompt().message({}, Prompt::Warning, kOstrzezenie,
                             QStringLiteral("Wśród prasy, którą zamierzasz zwrócić znajdują się pozycje przyjęte na PZ "
                                            "zablokowane do korekty. Wybierz pozycje ponownie..."),
                             Prompt::Ok);
            return;
        }
    }
    wykonaj([&] { m_dm.Zwrot(linie, drukuj); }, czekaj);
}

void TZwrotPrasy::ZwrotWszystkich(bool drukuj, const std::function<void(bool)> &czekaj)
{
    if (prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), m_teksty.TxtWykonacZwrotWszystkich,
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    wykonaj(
        [&] {
            // With an empty list nothing is returned, yet wykonaj still reads the list again.
            if (!m_dm.Lista().isEmpty())
                m_dm.ZwrotWszystkiego(drukuj);
        },
        czekaj);
}

} // namespace vask::warehouse
