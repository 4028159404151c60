/*
 * Keeps the VAT rate table: makes the standard rows, reads and writes single rates, lists them and
 * shows a list in a table model. Single rates travel through a pooled record accessor that
 * VatAccess borrows and returns, while the NP row and the list use plain SQL on the session.
 * CzytajListe fills the row type that setRows takes, and the model turns its numbers into text
 * with LiteraVAT and TekstWartosciStawki. WartoscStawki goes the other way, from typed text to a
 * number.
 */
#include "goods/dictionaries/stawkivat.h"

#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"

#include <QRegularExpression>

#include <exception>

namespace vask::goods {

namespace {

// Hands the pooled VAT accessor back however the caller leaves.
class VatAccess
{
public:
    // GetAccess can give null, so the object must be tested before -> is used on it.
    explicit VatAccess(db::TOraDBManager &m) : m_manager(m), m_access(m.GetAccess(db::TableIds::VAT)) {}
    ~VatAccess()
    {
        if (m_access)
            m_manager.ReleaseAccessObj(m_access);
    }
    db::TVATDAccess *operator->() const { return m_access; }
    explicit operator bool() const { return m_access != nullptr; }

private:
    db::TOraDBManager &m_manager;
    db::TVATDAccess *m_access;
};

const QString kBrakDostepu = QStringLiteral("Brak dostępu do tabeli stawek VAT.");

} // namespace

// ZW (64) sorts as 15, after D at 8 and before EE at 16; G (256) sorts as 33, after F at 32 and
// before NP at 128. CzytajListe repeats these numbers in its SQL, so both places must change
// together.
int KluczSortowaniaVAT(int symbol)
{
    if (symbol == SymbolVAT::ZW)
        return 15;
    if (symbol == SymbolVAT::G)
        return 33;
    return symbol;
}

QString LiteraVAT(int symbol)
{
    // Whole symbols are matched, not bits: a mix such as 3 has no letter.
    switch (symbol) {
    case SymbolVAT::A: return QStringLiteral("A");
    case SymbolVAT::B: return QStringLiteral("B");
    case SymbolVAT::C: return QStringLiteral("C");
    case SymbolVAT::D: return QStringLiteral("D");
    case SymbolVAT::EE: return QStringLiteral("EE");
    case SymbolVAT::F: return QStringLiteral("F");
    case SymbolVAT::ZW: return QStringLiteral("E(ZW)");
    case SymbolVAT::NP: return QStringLiteral("NP");
    case SymbolVAT::G: return QStringLiteral("G");
    default: return {};
    }
}

QString TekstWartosciStawki(qint64 wartosc)
{
    // The sign is split off first because integer division would lose it: -5 / 100 is 0. With v =
    // 5 the parts are "-", 0 and "05", which gives "-0,05".
    const qint64 v = wartosc < 0 ? -wartosc : wartosc;
    return QStringLiteral("%1%2,%3")
        .arg(wartosc < 0 ? QStringLiteral("-") : QString())
        .arg(v / 100)
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint16> WartoscStawki(const QString &text)
{
    // The separator may stand without decimals, so "8," passes as 8. A minus sign cannot match.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,3})(?:[.,](\\d{0,2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Padding on the right keeps the decimal place: "5,5" gives "50" and so 550, while "5,05"
    // gives 505.
    QString dec = m.captured(2);
    while (dec.size() < 2)
        dec += QLatin1Char('0');
    // The pattern allows up to 999,99, which is 99999 and too big for qint16, so the limit is
    // tested on the int before narrowing.
    const int value = m.captured(1).toInt() * 100 + dec.toInt();
    if (value > MaksWartoscStawki)
        return std::nullopt;
    return qint16(value);
}

TStawkiVAT::TStawkiVAT(db::TOraDBManager &dbManager, QSqlDatabase session)
    : m_dbManager(dbManager), m_session(std::move(session))
{
}

bool TStawkiVAT::fail(const QString &text)
{
    m_blad = text;
    return false;
}

bool TStawkiVAT::UzupelnijStawkiVAT()
{
    m_blad.clear();
    VatAccess access(m_dbManager);
    if (!access)
        return fail(kBrakDostepu);
    // NP is not among these, as DodajNP makes it, and G is not made here either.
    const int symbols[] = {SymbolVAT::A, SymbolVAT::B, SymbolVAT::C, SymbolVAT::D,
                           SymbolVAT::EE, SymbolVAT::F, SymbolVAT::ZW};
    try {
        for (int symbol : symbols) {
            db::TRecVAT rate{};
            rate.Symbol = qint16(symbol);
            // Only Symbol is filled in, so this is a look-up by symbol with key 3; CzytajStawke
            // looks up by ID with key 0.
            const qint16 found = access->GetEqual(&rate, 3);
            if (found == db::DBStatus::Ok)
                continue;
            // Only a clear "not found" may lead to an insert. Any other status leaves it unknown
            // whether the rate exists, and going on could add it twice.
            if (found != db::DBStatus::KeyNotFound)
                return fail(QStringLiteral("Nie można odczytać stawki VAT %1 (kod %2).")
                                .arg(LiteraVAT(symbol)).arg(found));
            // Cleared again so that nothing the look-up left in the record gets into the new row.
            rate = db::TRecVAT{};
            rate.ID = 0;
            rate.Wartosc = 0;
            rate.Symbol = qint16(symbol);
            rate.Aktywna = symbol == SymbolVAT::A || symbol == SymbolVAT::ZW;
            // Rates inserted before a failure are not undone here; a later call finds them and
            // carries on with the rest.
            if (const qint16 st = access->Insert(&rate); st != db::DBStatus::Ok)
                return fail(QStringLiteral("Nie można dopisać stawki VAT %1: %2")
                                .arg(LiteraVAT(symbol), access->LastWriteError().message));
        }
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

bool TStawkiVAT::DodajNP()
{
    m_blad.clear();
    // The test and the insert are one statement. When the row is already there, nothing is added
    // and the answer is still true.
    db::SqlQuery q(m_session,
                   QStringLiteral("insert into vat (id, aktywna, symbol, wartosc, kod, centralaid) "
                                  "select 0, 1, :symbol, 0, null, 0 "
                                  "where not exists (select 1 from vat where symbol = :symbol)"));
    q.bind(QStringLiteral(":symbol"), SymbolVAT::NP);
    if (!q.exec())
        return fail(q.error().message);
    return true;
}

bool TStawkiVAT::CzytajListe(QList<TStawkaVATWiersz> *rows)
{
    m_blad.clear();
    rows->clear();
    // Without coalesce a null symbol would make the comparison null and drop the row from the
    // list. The case expression mirrors KluczSortowaniaVAT.
    db::SqlQuery q(m_session,
                   QStringLiteral("select id, aktywna, symbol, kod, centralaid, wartosc, "
                                  "case symbol when 64 then 15 when 256 then 33 else symbol end as sortkey "
                                  "from vat where coalesce(symbol, 0) <> :ee order by sortkey, id"));
    q.bind(QStringLiteral(":ee"), SymbolVAT::EE);
    if (!q.exec())
        return fail(q.error().message);
    try {
        while (q.next()) {
            // Not the rate record: only 1 counts as active here, and the
            // head office's key is a column the record does not carry.
            TStawkaVATWiersz r;
            r.ID = qint32(q.integer(QStringLiteral("id")));
            r.Aktywna = q.integer(QStringLiteral("aktywna")) == 1;
            r.Symbol = int(q.integer(QStringLiteral("symbol")));
            r.Kod = q.text(QStringLiteral("kod"));
            r.CentralaID = qint32(q.integer(QStringLiteral("centralaid")));
            r.Wartosc = qint32(q.integer(QStringLiteral("wartosc")));
            rows->append(r);
        }
    } catch (const std::exception &e) {
        // A failure halfway empties the list, so the caller does not take a part of it for the
        // whole.
        rows->clear();
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

bool TStawkiVAT::CzytajStawke(qint32 id, db::TRecVAT *rate)
{
    m_blad.clear();
    VatAccess access(m_dbManager);
    if (!access)
        return fail(kBrakDostepu);
    try {
        *rate = db::TRecVAT{};
        // The caller's record is overwritten even when the look-up then fails.
        rate->ID = id;
        const qint16 st = access->GetEqual(rate, 0);
        if (st != db::DBStatus::Ok)
            return fail(QStringLiteral("Nie można odczytać stawki VAT (ID %1, kod %2).").arg(id).arg(st));
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

bool TStawkiVAT::ZapiszStawke(const db::TRecVAT &rate)
{
    m_blad.clear();
    // Checked before an accessor is borrowed. 10000 (100 %) still passes, 10001 does not.
    if (rate.Wartosc < 0 || rate.Wartosc > MaksWartoscStawki)
        return fail(QStringLiteral("Stawka VAT musi mieścić się w granicach od 0 do 100%."));
    VatAccess access(m_dbManager);
    if (!access)
        return fail(kBrakDostepu);
    try {
        // Update takes a pointer it may write through, so it works on a copy and the caller's
        // const record stays as it was.
        db::TRecVAT r = rate;
        const qint16 st = access->Update(&r);
        // The message is read while the accessor is still held; it goes back to the manager only
        // when the method returns.
        if (st == db::DBStatus::WriteRefused)
            return fail(access->LastWriteError().message);
        if (st != db::DBStatus::Ok)
            return fail(QStringLiteral("Nie można zapisać stawki VAT (ID %1, kod %2).").arg(rate.ID).arg(st));
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return true;
}

// ---- TStawkiVATModel

TStawkiVATModel::TStawkiVATModel(QObject *parent)
    : QAbstractTableModel(parent),
      m_titles{QStringLiteral("Aktywna"), QStringLiteral("Symbol"), QStringLiteral("Wartość"), QStringLiteral("Kod")}
{
}

void TStawkiVATModel::setRows(QList<TStawkaVATWiersz> rows)
{
    // The swap has to lie inside the reset, so that views drop their old indexes and read the new
    // rows afresh.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TStawkiVATModel::setTitles(const QStringList &titles)
{
    // The model has four fixed columns, so a list of any other length is ignored and the old
    // titles stay.
    if (titles.size() == 4) {
        m_titles = titles;
        emit headerDataChanged(Qt::Horizontal, 0, 3);
    }
}

int TStawkiVATModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TStawkiVATModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant TStawkiVATModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TStawkaVATWiersz &r = m_rows.at(index.row());
    // Must come before the display-role test, which turns away all other roles.
    if (role == Qt::TextAlignmentRole && index.column() == 2)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return r.Aktywna ? QStringLiteral("*") : QString();
    case 1: return LiteraVAT(r.Symbol);
    case 2: return TekstWartosciStawki(r.Wartosc);
    case 3: return r.Kod;
    default: return {};
    }
}

QVariant TStawkiVATModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Everything else goes to the base class, which numbers the rows from 1 in the vertical
    // header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vask::goods
