/*
 * Keeps the payment forms and the payment terms in the database and shows the forms as a read-only
 * table. Single forms go through an access object borrowed from the database manager on first use
 * and held until released; the lists and all work on terms run as SQL on the session. Failures
 * come back as false with their text left in m_blad, which the next operation clears. Changing or
 * deleting a term locks its row first, inside one transaction. The table model holds its own rows
 * and takes its wording from a set of texts loaded separately.
 */
#include "tills/payments/formyplat.h"

#include "core/settings/multilangman.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <exception>

namespace vask::cash {

namespace {

const QString kBrakDostepu = QStringLiteral("Brak dostępu do tabeli form płatności.");
const QString kBrakTerminu = QStringLiteral("Termin płatności %1 nie istnieje.");

QString formTxt(const char *key, const QString &def)
{
    return TekstFormyPlat("dlgformPl", key, def);
}

} // namespace

// Without a global language manager the caller's default is returned, so texts can be read before
// or without any translation being loaded.
QString TekstFormyPlat(const char *section, const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(section), QString::fromLatin1(key), def);
    return def;
}

// ---- TFormyPlatTeksty

TFormyPlatTeksty TFormyPlatTeksty::Wczytaj()
{
    // Each field is passed as its own default, so a text without a translation keeps the value a
    // fresh object starts with.
    TFormyPlatTeksty t;
    t.Caption = formTxt("sdlgformPlCaption", t.Caption);
    t.GridCaption = formTxt("slbGridCaption", t.GridCaption);
    t.Aktywny = formTxt("sDBGFormyAktywny", t.Aktywny);
    t.Nazwa = formTxt("sDBGFormyNazwa", t.Nazwa);
    t.TypPlatn = formTxt("sDBGFormyTypPlatn", t.TypPlatn);
    t.DlaDok = formTxt("sDBGFormyDlaDok", t.DlaDok);
    t.Operator = formTxt("sDBGFormyOperator", t.Operator);
    t.Paragony = formTxt("sTxtParagony", t.Paragony);
    t.Faktury = formTxt("sTxtFaktury", t.Faktury);
    t.Wszystko = formTxt("sTxtWszystko", t.Wszystko);
    t.Gotowka = formTxt("sTxtGotowka", t.Gotowka);
    t.Kredyt = formTxt("sTxtKredyt", t.Kredyt);
    t.Karta = formTxt("sTxtKarta", t.Karta);
    t.Czek = formTxt("sTxtCzek", t.Czek);
    t.Kradziez = formTxt("sTxtKradziez", t.Kradziez);
    t.Flota = formTxt("sTxtFlota", t.Flota);
    t.Bon = formTxt("sTxtBon", t.Bon);
    t.TerminyPlatn = formTxt("sbtnTerminyPlatn", t.TerminyPlatn);
    return t;
}

// An unknown type gives a null string, which leaves the table cell blank.
QString TFormyPlatTeksty::Typ(int typ) const
{
    switch (typ) {
    case TypFormyPlat::Gotowka: return Gotowka;
    case TypFormyPlat::Kredyt: return Kredyt;
    case TypFormyPlat::Karta: return Karta;
    case TypFormyPlat::Czek: return Czek;
    case TypFormyPlat::Kradziez: return Kradziez;
    case TypFormyPlat::Flota: return Flota;
    case TypFormyPlat::Bon: return Bon;
    default: return {};
    }
}

QString TFormyPlatTeksty::Dokumenty(int typPar) const
{
    // The mask drops the other bits of TypPar, so a form that also carries further flags still
    // matches one of the cases. With both document bits set the answer is Wszystko, with neither
    // it is a single dot.
    switch (typPar & (TypParFormyPlat::Paragony | TypParFormyPlat::Faktury)) {
    case TypParFormyPlat::Paragony: return Paragony;
    case TypParFormyPlat::Faktury: return Faktury;
    case TypParFormyPlat::Paragony | TypParFormyPlat::Faktury: return Wszystko;
    default: return QStringLiteral(".");
    }
}

// ---- TFormyPlat

TFormyPlat::TFormyPlat(db::TOraDBManager &dbManager, QSqlDatabase session)
    : m_dbManager(dbManager), m_session(std::move(session))
{
}

// The access object goes back to the manager here. m_dbManager is held by reference, so the
// manager must outlive this object.
TFormyPlat::~TFormyPlat()
{
    Zwolnij();
}

// Returns false so that callers can store the text and leave in one statement.
bool TFormyPlat::fail(const QString &text)
{
    m_blad = text;
    return false;
}

// Repeated calls reuse the access object already held and only clear the last error. Since
// access() passes through here, reading, adding or saving a form also starts with an empty m_blad.
bool TFormyPlat::Otworz()
{
    m_blad.clear();
    if (!m_access)
        m_access = m_dbManager.GetAccess(db::TableIds::FormPlat);
    return m_access ? true : fail(kBrakDostepu);
}

// May be called more than once: the pointer is cleared after the release, and the next operation
// borrows a new access object.
void TFormyPlat::Zwolnij()
{
    if (m_access)
        m_dbManager.ReleaseAccessObj(m_access);
    m_access = nullptr;
}

db::TFormPlatDAccess *TFormyPlat::access()
{
    return Otworz() ? m_access : nullptr;
}

// False has two meanings: with m_blad empty the form does not exist, with a text in it the read
// failed. Callers that care must check m_blad, as ZapewnijFormeGotowkowa does. The caller's record
// is overwritten in both cases once access is granted.
bool TFormyPlat::Czytaj(qint32 id, db::TRecFormPlat *forma)
{
    db::TFormPlatDAccess *a = access();
    if (!a)
        return false;
    try {
        *forma = db::TRecFormPlat{};
        // The record doubles as the search key, so the ID has to be set after the reset and before
        // GetEqual.
        forma->ID = id;
        const qint16 st = a->GetEqual(forma, 0);
        if (st == db::DBStatus::KeyNotFound)
            return false;
        if (st != db::DBStatus::Ok)
            return fail(QStringLiteral("Nie można odczytać formy płatności (ID %1, kod %2).").arg(id).arg(st));
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

bool TFormyPlat::Dodaj(db::TRecFormPlat *forma)
{
    db::TFormPlatDAccess *a = access();
    if (!a)
        return false;
    try {
        const qint16 st = a->Insert(forma);
        // A refused write carries its own message from the access object; other failures are
        // reported only by their status code.
        if (st == db::DBStatus::WriteRefused)
            return fail(a->LastWriteError().message);
        if (st != db::DBStatus::Ok)
            return fail(QStringLiteral("Nie można dopisać formy płatności (kod %1).").arg(st));
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

bool TFormyPlat::Zapisz(const db::TRecFormPlat &forma)
{
    db::TFormPlatDAccess *a = access();
    if (!a)
        return false;
    try {
        // Update takes a pointer to a modifiable record, so it works on a copy and the caller's
        // form stays as it was.
        db::TRecFormPlat r = forma;
        const qint16 st = a->Update(&r);
        if (st == db::DBStatus::WriteRefused)
            return fail(a->LastWriteError().message);
        if (st != db::DBStatus::Ok)
            return fail(QStringLiteral("Nie można zapisać formy płatności (ID %1, kod %2).").arg(forma.ID).arg(st));
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// Makes sure a cash form exists. Form 1 of the cash type is enough as it stands, even when
// inactive; form 1 of another type is turned into the cash form; with no form 1, a cash form of
// the expected name is looked for and added if none is found.
bool TFormyPlat::ZapewnijFormeGotowkowa()
{
    m_blad.clear();
    db::TRecFormPlat forma;
    const bool jest = Czytaj(1, &forma);
    // A failed read must not pass for a missing form, or a database error would lead to adding a
    // second cash form.
    if (!jest && !m_blad.isEmpty())
        return false;
    if (jest && forma.Typ == TypFormyPlat::Gotowka)
        return true;
    if (!jest) {
        // Without form 1 the form goes in under the next key, so form 1 stays
        // missing: the one an earlier opening added is found by its name.
        db::SqlQuery q(m_session, QStringLiteral("select count(*) as ile from formplat where typ = :typ and upper(nazwa) = :nazwa"));
        // The name is compared in upper case, so it matches the "Gotowka" written below whatever
        // its letter case.
        q.bind(QStringLiteral(":typ"), qint32(TypFormyPlat::Gotowka)).bind(QStringLiteral(":nazwa"), QStringLiteral("GOTOWKA"));
        if (!q.exec() || !q.next())
            return fail(q.error().message);
        if (q.integer(QStringLiteral("ile")) > 0)
            return true;
        forma = db::TRecFormPlat{}; // ID 0: the next key
    }
    // When form 1 was read, only these four fields change and the rest of its record is saved back
    // as read. A form 1 of type Karta, for example, keeps its ID but becomes an active cash form
    // for both kinds of document.
    forma.Aktywny = true;
    forma.Nazwa = QStringLiteral("Gotowka");
    forma.Typ = TypFormyPlat::Gotowka;
    forma.TypPar = TypParFormyPlat::Paragony | TypParFormyPlat::Faktury;
    return jest ? Zapisz(forma) : Dodaj(&forma);
}

bool TFormyPlat::CzytajListe(QList<TFormaPlatWiersz> *rows)
{
    m_blad.clear();
    rows->clear();
    // The columns are read by position below, so their order here and the indexes there must
    // change together. Sorting by id after the name keeps forms of equal name in a stable order.
    db::SqlQuery q(m_session, QStringLiteral("select typpar, typ, nazwa, aktywny, id, operator, fiskalizowac, kodplat "
                                             "from formplat order by nazwa, id"));
    if (!q.exec())
        return fail(q.error().message);
    try {
        while (q.next()) {
            TFormaPlatWiersz r;
            r.TypPar = int(q.integer(0));
            r.Typ = int(q.integer(1));
            r.Nazwa = q.text(2);
            r.Aktywny = q.integer(3) != 0;
            r.ID = qint32(q.integer(4));
            r.Operator = q.text(5);
            r.Fiskalizowac = q.integer(6) == 1;
            r.KodPlat = q.text(7);
            rows->append(r);
        }
    } catch (const std::exception &e) {
        // Rows read before the exception are dropped, so a failed call never leaves a partial
        // list.
        rows->clear();
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// TypPar is tested whole, so any set bit is enough, not just the two document bits.
bool TFormyPlat::FormaKompletna(const db::TRecFormPlat &forma)
{
    return !forma.Nazwa.isEmpty() && forma.TypPar != 0;
}

// ---- TTerminyPlat

TTerminyPlat::TTerminyPlat(QSqlDatabase session) : m_session(std::move(session)) {}

bool TTerminyPlat::fail(const QString &text)
{
    m_blad = text;
    return false;
}

bool TTerminyPlat::CzytajListe(QList<int> *terminy)
{
    m_blad.clear();
    terminy->clear();
    db::SqlQuery q(m_session, QStringLiteral("select termin from termplat order by termin"));
    if (!q.exec())
        return fail(q.error().message);
    try {
        while (q.next())
            terminy->append(int(q.integer(0)));
    } catch (const std::exception &e) {
        terminy->clear();
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// A term already present is not an error: adding 14 when 14 is stored returns true with *dodany
// false. The pointer may be null when the caller does not need to know.
bool TTerminyPlat::Dodaj(int termin, bool *dodany)
{
    m_blad.clear();
    if (dodany)
        *dodany = false;
    // Two windows adding one term at once: the second finds it there.
    db::SqlQuery q(m_session, QStringLiteral("insert into termplat (termin) values (:termin) on conflict do nothing"));
    q.bind(QStringLiteral(":termin"), termin);
    if (!q.exec())
        return fail(q.error().message);
    // The conflict clause makes a duplicate affect no rows, which is how it is told from a real
    // insert.
    if (dodany)
        *dodany = q.numRowsAffected() > 0;
    return true;
}

// Call only inside an open transaction, since the row lock lasts until that transaction ends. With
// nowait, a row locked by another session fails at once instead of holding up the window.
bool TTerminyPlat::zablokuj(db::SqlQuery &q, int termin)
{
    q.prepare(QStringLiteral("select termin from termplat where termin = :termin for update nowait"));
    q.bind(QStringLiteral(":termin"), termin);
    if (!q.exec())
        return fail(q.error().message);
    // This check catches a term removed meanwhile; without it the later update or delete would
    // touch no rows and still report success.
    if (!q.next())
        return fail(kBrakTerminu.arg(termin));
    return true;
}

bool TTerminyPlat::Zmien(int stary, int nowy)
{
    m_blad.clear();
    try {
        // The statements outlive the transaction: a prepared statement is
        // let go of only after a refused lock has been rolled back.
        db::SqlQuery lock(m_session);
        db::SqlQuery q(m_session, QStringLiteral("update termplat set termin = :nowy where termin = :stary"));
        // Declared last, so it is destroyed first: an early return ends the transaction while both
        // statements still exist.
        db::Transaction tx = db::Transaction::begin(m_session);
        if (!zablokuj(lock, stary))
            return false;
        q.bind(QStringLiteral(":nowy"), nowy);
        q.bind(QStringLiteral(":stary"), stary);
        if (!q.exec())
            return fail(q.error().message);
        if (!tx.commit())
            return fail(tx.error().message);
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// Follows the same order as Zmien: statements first, then the transaction, the lock, the delete
// and the commit.
bool TTerminyPlat::Usun(int termin)
{
    m_blad.clear();
    try {
        db::SqlQuery lock(m_session);
        db::SqlQuery q(m_session, QStringLiteral("delete from termplat where termin = :termin"));
        db::Transaction tx = db::Transaction::begin(m_session);
        if (!zablokuj(lock, termin))
            return false;
        q.bind(QStringLiteral(":termin"), termin);
        if (!q.exec())
            return fail(q.error().message);
        if (!tx.commit())
            return fail(tx.error().message);
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// ---- TFormyPlatModel

TFormyPlatModel::TFormyPlatModel(TFormyPlatTeksty teksty, QObject *parent)
    : QAbstractTableModel(parent), m_teksty(std::move(teksty))
{
}

// The reset makes attached views drop their indexes, so row numbers from rowOf must be looked up
// again afterwards.
void TFormyPlatModel::setRows(QList<TFormaPlatWiersz> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Returns -1 when no row has this ID, for instance after the form has left the list.
int TFormyPlatModel::rowOf(qint32 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).ID == id)
            return i;
    return -1;
}

int TFormyPlatModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TFormyPlatModel::columnCount(const QModelIndex &parent) const
{
    // The five columns are matched by number in data and headerData, so a new column needs all
    // three changed.
    return parent.isValid() ? 0 : 5;
}

QVariant TFormyPlatModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const TFormaPlatWiersz &r = m_rows.at(index.row());
    switch (index.column()) {
    // Inactive forms show a space and active ones an asterisk.
    case 0: return r.Aktywny ? QStringLiteral("*") : QStringLiteral(" ");
    case 1: return r.Nazwa;
    case 2: return m_teksty.Typ(r.Typ);
    case 3: return m_teksty.Dokumenty(r.TypPar);
    case 4: return r.Operator;
    default: return {};
    }
}

QVariant TFormyPlatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep the default behaviour of the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return m_teksty.Aktywny;
    case 1: return m_teksty.Nazwa;
    case 2: return m_teksty.TypPlatn;
    case 3: return m_teksty.DlaDok;
    case 4: return m_teksty.Operator;
    default: return {};
    }
}

} // namespace vask::cash
