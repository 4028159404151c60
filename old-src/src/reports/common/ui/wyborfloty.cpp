/*
 * Lets a user pick the one object a report is narrowed to, and turns a stored ID back into a name.
 * The kind number drives both functions: one switches on it to open the matching picker, the other
 * uses it to index a table of statements. Neither keeps state between calls, and both first
 * resolve the given connection through TAppDBTools::session.
 */
#include "reports/common/ui/wyborfloty.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "fleet/flota.h"
#include "fleet/ui/fwybbodzial.h"
#include "fleet/ui/fwybpojazdbo.h"

namespace vask::reports {

namespace {

// Indexed by the kind itself, so slot 0 is null and must stay out of reach; NazwaObiektuFloty
// checks for 1 to 5 before it reads an entry. Each statement takes :ID and answers a column called
// nazwa, because the same code binds and reads them all.
const char *const kNazwy[6] = {
    nullptr,
    "select nazwa as nazwa from kontrahent where id = :ID",
    "select nazwa as nazwa from bodzial where id = :ID",
    "select nrrej as nazwa from auto where id = :ID",
    "select coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwa from bokierowca where id = :ID",
    "select markanazwa as nazwa from bomarka where id = :ID",
};

fleet::TUstawieniaFloty ustawieniaFloty()
{
    const TStationVars vars = StationVars();
    // Without registry access just the three station values are filled in; whatever else the
    // record holds keeps its default.
    if (TRegAccess *g = GlobalRegAccess())
        return fleet::CzytajUstawieniaFloty(*g, vars.BO, vars.Filtr, vars.Rodzaj, UzytkownikDesc().Uprawnienia);
    fleet::TUstawieniaFloty u;
    u.BO = vars.BO;
    u.Filtr = vars.Filtr;
    u.Rodzaj = vars.Rodzaj;
    return u;
}

template <class Okno, class Id>
bool wybierz(Okno &w, Id id, qint32 &wynik)
{
    // The result is written only after acceptance, so the caller's ID survives a cancel.
    if (w.exec() != QDialog::Accepted)
        return false;
    wynik = (w.*id)();
    return true;
}

} // namespace

bool WybierzObiektFloty(QWidget *okno, const QSqlDatabase &db, int rodzaj, qint32 biezace, qint32 &id)
{
    const QSqlDatabase s = db::TAppDBTools::session(db);
    switch (rodzaj) {
    case 1: {
        contractors::TFWybKontrah w(okno, s);
        w.Przebuduj();
        w.SetKontrahID(biezace);
        return wybierz(w, &contractors::TFWybKontrah::KontrahID, id);
    }
    case 2: {
        fleet::TFWybBODzial w(s, okno);
        w.SetCanEdit(false);
        w.SetDzialID(biezace);
        return wybierz(w, &fleet::TFWybBODzial::DzialID, id);
    }
    case 3: {
        fleet::TFWybPojazdBO w(s, ustawieniaFloty(), okno);
        w.SetPojazdID(biezace);
        return wybierz(w, &fleet::TFWybPojazdBO::PojazdID, id);
    }
    case 4: {
        fleet::TFWybKierowcaBO w(s, ustawieniaFloty(), okno);
        w.SetKierowcaID(biezace);
        return wybierz(w, &fleet::TFWybKierowcaBO::KierowcaID, id);
    }
    case 5: {
        fleet::TfWybBOMarka w(s, okno);
        w.SetCanEdit(false);
        w.SetMarkaID(biezace);
        return wybierz(w, &fleet::TfWybBOMarka::MarkaID, id);
    }
    default: return false;
    }
}

QString NazwaObiektuFloty(const QSqlDatabase &db, int rodzaj, qint32 id)
{
    if (rodzaj < 1 || rodzaj > 5)
        return QString();
    db::SqlQuery q(db::TAppDBTools::session(db), QString::fromLatin1(kNazwy[rodzaj]));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

} // namespace vask::reports
