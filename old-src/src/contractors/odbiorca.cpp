/*
 * Keeps the holders of customer cards: lists, saves and deletes them, records transactions on
 * cards and prints a confirmation for a holder. A holder points to its card row in KodKreskowy,
 * and that row points to the contractor (RecID) and the car (DodID), so a save touches up to three
 * tables in one transaction. The open list supplies the current holder to BiezaceID, on which the
 * sort change and the confirmation depend. Saving and deleting reopen the list if it was open.
 * Saving reports failures by exceptions, while the list and print methods return false and leave
 * the text in m_lastError.
 */
#include "contractors/odbiorca.h"

#include "contractors/kontrahslownik.h"
#include "core/settings/regaccess.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/report/reportui.h"
#include "print/report/vxlreport.h"

namespace vask::contractors {

namespace {

const QString kKodIstnieje = QStringLiteral("Karta o wprowadzonym kodzie kreskowym już istnieje !!!");
// The TableID of contractor cards. The SQL texts below write the same 1 as a literal, so the two
// must change together.
constexpr int kTabelaKontrahenta = 1;

// Each holder with its card row (required), the card's contractor and car.
const char *kLista =
    "select k.KodKresk, o.Nazwisko, o.Imie, o.KodPoczt, o.Miasto, o.UlicaNr, o.Poczta, o.Email, "
    "o.DataUrodzenia, o.Telefon, o.Plec, o.Miejsce, kh.NazwaSkr, a.NrRej, "
    "a.ID as AutoID, kh.ID as KontrahentID, o.ID, o.KodKreskID, o.CID, o.Data "
    "from Odbiorca o join KodKreskowy k on k.ID = o.KodKreskID "
    "left join Kontrahent kh on kh.ID = k.RecID left join Auto a on a.ID = k.DodID";

// An invalid date is stored as null, with the date type given explicitly since a null carries none
// of its own.
void bindDate(db::SqlQuery &q, const QString &name, const QDate &date)
{
    if (date.isValid())
        q.bind(name, QVariant(date));
    else
        q.bindNull(name, QMetaType(QMetaType::QDate));
}

} // namespace

// Splits at the first blank only: "A B C" gives the first name "A" and the surname "B C". Without
// a blank the whole text is the surname.
void PodzielNazwe(const QString &nazwa, QString &imie, QString &nazwisko)
{
    const qsizetype blank = nazwa.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        imie.clear();
        nazwisko = nazwa;
        return;
    }
    imie = nazwa.left(blank);
    nazwisko = nazwa.mid(blank + 1);
}

TOdbiorca::TOdbiorca(const QSqlDatabase &session, TRegAccess &reg, const Clock *clock)
    : m_session(session), m_reg(reg), m_clock(clock ? *clock : systemClock()), m_lista(new TOdbiorcyLista())
{
    // Read once here, then written as Miejsce with every holder that this object saves.
    Miejsce = m_reg.ReadString(QStringLiteral("Rabaty"), QStringLiteral("KartyOdbiorcyMiejsce"), QString(), true);
    m_lista->setSession(m_session);
    m_lista->setSQL(QString::fromLatin1(kLista));
    // The ID is given as a second sort field, so holders with the same surname keep a definite
    // order.
    m_lista->setOrderBy(QStringLiteral("Nazwisko"), QStringLiteral("ID"));
}

TOdbiorca::~TOdbiorca()
{
    delete m_lista;
}

// Replaces the database column names with the headings of KolumnyListy. The name is upper-cased
// first because the keys there are; a column without an entry keeps the heading of the base class.
QVariant TOdbiorcyLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString name = TVxlQuery::headerData(section, orientation, role).toString().toUpper();
        for (const auto &column : TOdbiorca::KolumnyListy())
            if (column.first == name)
                return column.second;
    }
    return TVxlQuery::headerData(section, orientation, role);
}

QDateTime TOdbiorca::now() const
{
    return m_clock.now();
}

const QList<QPair<QString, QString>> &TOdbiorca::KolumnyListy()
{
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("KODKRESK"), QStringLiteral("Nr karty")},
        {QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko")},
        {QStringLiteral("IMIE"), QStringLiteral("Imię")},
        {QStringLiteral("KODPOCZT"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("MIASTO"), QStringLiteral("Miejscowość")},
        {QStringLiteral("ULICANR"), QStringLiteral("Ulica i numer")},
        {QStringLiteral("POCZTA"), QStringLiteral("Poczta")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("DATAURODZENIA"), QStringLiteral("Data urodzenia")},
        {QStringLiteral("TELEFON"), QStringLiteral("Nr telefonu")},
        {QStringLiteral("PLEC"), QStringLiteral("Płeć")},
        {QStringLiteral("MIEJSCE"), QStringLiteral("Miejsce wyrobienia karty")},
        {QStringLiteral("NAZWASKR"), QStringLiteral("Nazwa skrócona kontrahenta")},
        {QStringLiteral("NRREJ"), QStringLiteral("Nr rej")},
    };
    return columns;
}

// These are the columns of kLista that have no heading in KolumnyListy. A column added to that
// select belongs in one of the two lists.
const QStringList &TOdbiorca::KolumnyUkryte()
{
    static const QStringList hidden = {QStringLiteral("AUTOID"), QStringLiteral("KONTRAHENTID"), QStringLiteral("ID"),
                                       QStringLiteral("KODKRESKID"), QStringLiteral("CID"), QStringLiteral("DATA")};
    return hidden;
}

// An open list is left as it is and not read again, so callers that need fresh rows close it
// first.
bool TOdbiorca::OtworzListe()
{
    if (m_lista->Active())
        return true;
    if (!m_lista->Open()) {
        m_lastError = m_lista->lastDbError().message;
        return false;
    }
    return true;
}

// 0 stands for no current holder: the list is closed, no row is current or the column is missing.
// Callers test for 0 before using the ID.
qint32 TOdbiorca::BiezaceID() const
{
    const int row = m_lista->currentRow();
    const int column = m_lista->fieldIndex(QStringLiteral("ID"));
    if (!m_lista->Active() || row < 0 || column < 0)
        return 0;
    return m_lista->data(m_lista->index(row, column), Qt::EditRole).toInt();
}

bool TOdbiorca::PrzejdzDo(qint32 id)
{
    return OtworzListe() && m_lista->Locate(QStringLiteral("ID"), id, {});
}

// Saves a holder together with its card and car; aID 0 adds a new holder. The card number is
// checked first, then the card row is updated or inserted, and the holder comes last because it
// needs the card row's ID. An exception before the commit leaves the transaction uncommitted.
void TOdbiorca::ZapiszOdbiorca(qint32 aID, const QString &aImie, const QString &aNazwisko, const QString &aKodPoczt,
                               const QString &aMiasto, const QString &aUlica, const QString &aPoczta,
                               const QString &aEmail, const QString &aTelefon, const QDate &aDataUrodzenia,
                               const QString &aPlec, const QString &aKodKreskowy, qint32 aKontrahentID,
                               const QString &aNrRej)
{
    // A card number held by another holder, or by a row of another kind (a
    // goods item, a promotion, a scale code), is never taken over.
    db::SqlQuery holders(m_session, QStringLiteral(
        "select o.ID from Odbiorca o join KodKreskowy k on k.ID = o.KodKreskID where k.KodKresk = :Kod"));
    holders.bind(QStringLiteral(":Kod"), aKodKreskowy);
    holders.run();
    // Holder 7 may be saved again with its own card, but any other holder of that number stops the
    // save. For a new holder (aID 0) every existing holder does.
    while (holders.next())
        if (aID == 0 || holders.integer(0) != aID)
            throw EOdbiorca(kKodIstnieje);
    db::SqlQuery codes(m_session, QStringLiteral("select ID, TableID from KodKreskowy where KodKresk = :Kod order by ID"));
    codes.bind(QStringLiteral(":Kod"), aKodKreskowy);
    codes.run();
    qint32 kodId = 0;
    while (codes.next()) {
        if (codes.integer(QStringLiteral("tableid")) != kTabelaKontrahenta)
            throw EOdbiorca(kKodIstnieje);
        // A contractor card without a holder is reused rather than refused. If several rows carry
        // the number, the one with the highest ID is taken.
        kodId = qint32(codes.integer(QStringLiteral("id")));
    }

    // This stamp goes to the card and car rows; the holder's own Data gets the current time
    // instead.
    const QDateTime stempel = StempelEksportuKontrah(m_reg);
    db::Transaction t = db::Transaction::begin(m_session);

    if (kodId != 0) {
        // The existing card's ID is passed so that PrzypiszAuto spares it when it deletes the
        // car's other cards.
        const qint32 autoId = PrzypiszAuto(aNrRej, aKontrahentID, kodId);
        db::SqlQuery q(m_session, QStringLiteral(
            "update KodKreskowy set DodID = :DodID, TableID = 1, RecID = :RecID, Data = :Data where ID = :ID"));
        q.bind(QStringLiteral(":DodID"), autoId).bind(QStringLiteral(":RecID"), aKontrahentID);
        q.bind(QStringLiteral(":Data"), stempel).bind(QStringLiteral(":ID"), kodId);
        q.run();
    } else {
        // The new card row does not exist yet, so -1 is passed as an ID that matches none, and all
        // contractor cards of the car go.
        const qint32 autoId = PrzypiszAuto(aNrRej, aKontrahentID, -1);
        db::SqlQuery q(m_session, QStringLiteral(
            "insert into KodKreskowy (ID, KodKresk, DodID, CentralaID, Ilosc, Opcje, Kod_Emb, TableID, RecID, Data) "
            "values (0, :Kod, :DodID, 0, 1, 0, null, 1, :RecID, :Data) returning ID"));
        q.bind(QStringLiteral(":Kod"), aKodKreskowy).bind(QStringLiteral(":DodID"), autoId);
        q.bind(QStringLiteral(":RecID"), aKontrahentID).bind(QStringLiteral(":Data"), stempel);
        q.run();
        if (!q.next())
            throw db::DbException(q.error());
        kodId = qint32(q.integer(0));
    }

    db::SqlQuery q(m_session);
    if (aID != 0) {
        // Asked after the car step, because the cascade started in PrzypiszAuto can remove
        // holders. An update of a missing row would change nothing and raise no error, so the
        // absence is turned into an exception here.
        db::SqlQuery exists(m_session, QStringLiteral("select 1 from Odbiorca where ID = :ID"));
        exists.bind(QStringLiteral(":ID"), aID);
        exists.run();
        if (!exists.next())
            throw EOdbiorca(QStringLiteral("Brak edytowanego rekordu !!!"));
        q.prepare(QStringLiteral(
            "update Odbiorca set Imie = :Imie, Nazwisko = :Nazwisko, KodPoczt = :KodPoczt, Miasto = :Miasto, "
            "UlicaNr = :UlicaNr, Poczta = :Poczta, Email = :Email, Telefon = :Telefon, "
            "DataUrodzenia = :DataUrodzenia, Plec = :Plec, KodKreskID = :KodKreskID, Miejsce = :Miejsce, "
            "Data = :Data where ID = :ID"));
    } else {
        q.prepare(QStringLiteral(
            "insert into Odbiorca (ID, CID, Imie, Nazwisko, KodPoczt, Miasto, UlicaNr, Poczta, Email, Telefon, "
            "DataUrodzenia, Plec, KodKreskID, Miejsce, Data) values (:ID, 0, :Imie, :Nazwisko, :KodPoczt, :Miasto, "
            ":UlicaNr, :Poczta, :Email, :Telefon, :DataUrodzenia, :Plec, :KodKreskID, :Miejsce, :Data)"));
    }
    // The update and the insert use the same set of parameter names, so one block of binds serves
    // both. A new column needs its parameter in both statements.
    q.bind(QStringLiteral(":ID"), aID).bind(QStringLiteral(":Imie"), aImie).bind(QStringLiteral(":Nazwisko"), aNazwisko);
    q.bind(QStringLiteral(":KodPoczt"), aKodPoczt).bind(QStringLiteral(":Miasto"), aMiasto);
    q.bind(QStringLiteral(":UlicaNr"), aUlica).bind(QStringLiteral(":Poczta"), aPoczta);
    q.bind(QStringLiteral(":Email"), aEmail).bind(QStringLiteral(":Telefon"), aTelefon);
    bindDate(q, QStringLiteral(":DataUrodzenia"), aDataUrodzenia);
    q.bind(QStringLiteral(":Plec"), aPlec).bind(QStringLiteral(":KodKreskID"), kodId);
    q.bind(QStringLiteral(":Miejsce"), Miejsce).bind(QStringLiteral(":Data"), now());
    q.run();
    t.commitOrThrow();
    // Closed first because OtworzListe does nothing while the list is active. PrzejdzDo can then
    // find the saved holder again.
    if (m_lista->Active()) {
        m_lista->Close();
        OtworzListe();
    }
}

// Finds or creates the car with this registration number, gives it to the contractor and returns
// its ID. A blank number returns 0, which the card stores as no car. It has no transaction of its
// own and deletes rows, so it has to run inside the caller's.
qint32 TOdbiorca::PrzypiszAuto(const QString &aNrRej, qint32 aKontrahentID, qint32 aKodKreskID)
{
    if (aNrRej.trimmed().isEmpty())
        return 0;
    const QDateTime stempel = StempelEksportuKontrah(m_reg);
    // Case is ignored, so "ab123" finds "AB123". Inactive cars are passed over, and of several
    // active matches the lowest ID wins.
    db::SqlQuery find(m_session, QStringLiteral(
        "select ID from Auto where Aktywny = 1 and upper(NrRej) = upper(:NrRej) order by ID limit 1"));
    find.bind(QStringLiteral(":NrRej"), aNrRej);
    find.run();
    qint32 autoId = 0;
    if (find.next()) {
        autoId = qint32(find.integer(0));
        // A known car changes its owner: it now belongs to the contractor of the card being saved.
        db::SqlQuery q(m_session, QStringLiteral("update Auto set KontrahID = :KontrahID, Data = :Data where ID = :ID"));
        q.bind(QStringLiteral(":KontrahID"), aKontrahentID).bind(QStringLiteral(":Data"), stempel);
        q.bind(QStringLiteral(":ID"), autoId);
        q.run();
    } else {
        db::SqlQuery q(m_session, QStringLiteral(
            "insert into Auto (ID, NrRej, KontrahID, OdbiorcaDok, Aktywny, Data) "
            "values (0, :NrRej, :KontrahID, null, 1, :Data) returning ID"));
        // Stored in capitals, though the search above would match any case.
        q.bind(QStringLiteral(":NrRej"), aNrRej.toUpper()).bind(QStringLiteral(":KontrahID"), aKontrahentID);
        q.bind(QStringLiteral(":Data"), stempel);
        q.run();
        if (!q.next())
            throw db::DbException(q.error());
        autoId = qint32(q.integer(0));
    }
    // A car carries one card: the car's other contractor cards go, and their
    // holders with them (cascade). Codes of other kinds keep their DODID.
    db::SqlQuery del(m_session, QStringLiteral(
        "delete from KodKreskowy where TableID = 1 and DodID = :DodID and ID <> :ID"));
    del.bind(QStringLiteral(":DodID"), autoId).bind(QStringLiteral(":ID"), aKodKreskID);
    del.run();
    return autoId;
}

// The statement names only the holder. A card row left without a holder is accepted again by
// ZapiszOdbiorca for a new one.
void TOdbiorca::UsunOdbiorca(qint32 aID)
{
    db::SqlQuery q(m_session, QStringLiteral("delete from Odbiorca where ID = :ID"));
    q.bind(QStringLiteral(":ID"), aID);
    q.run();
    if (m_lista->Active()) {
        m_lista->Close();
        OtworzListe();
    }
}

// Records one transaction on a card and returns the new row's ID. The card number is stored as
// text beside the card's ID, so the row itself shows the number used.
qint32 TOdbiorca::ZapiszTrans(qint32 aNaglTrID, qint32 aKodKreskID, const QString &aKodKresk, qint32 aKontrahentID)
{
    db::SqlQuery q(m_session, QStringLiteral(
        "insert into TransNaKarte (ID, CID, KodKreskID, KodKresk, KontrahentID, NaglTrID) "
        "values (0, 0, :KodKreskID, :KodKresk, :KontrahentID, :NaglTrID) returning ID"));
    q.bind(QStringLiteral(":KodKreskID"), aKodKreskID).bind(QStringLiteral(":KodKresk"), aKodKresk);
    q.bind(QStringLiteral(":KontrahentID"), aKontrahentID).bind(QStringLiteral(":NaglTrID"), aNaglTrID);
    q.run();
    if (!q.next())
        throw db::DbException(q.error());
    return qint32(q.integer(0));
}

// Returns the ID of the card row, not of the holder, or 0 when no contractor card with this number
// has a holder. Only the first 40 characters of the number are compared.
qint32 TOdbiorca::KartaZOdbiorca(const QString &kodKresk) const
{
    db::SqlQuery q(m_session, QStringLiteral(
        "select k.ID from KodKreskowy k where k.TableID = 1 and k.KodKresk = :Kod "
        "and exists (select 1 from Odbiorca o where o.KodKreskID = k.ID) order by k.ID limit 1"));
    q.bind(QStringLiteral(":Kod"), kodKresk.left(40));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Sorts the list by another column and returns to the holder that was current. An unknown field
// name returns false before the list is closed, so the list stays as it was.
bool TOdbiorca::SetChangeOrderBy(const QString &aFieldName)
{
    // The field goes into the statement: only the list's two sort columns.
    QString field;
    if (aFieldName.compare(QLatin1String("Nazwisko"), Qt::CaseInsensitive) == 0)
        field = QStringLiteral("Nazwisko");
    else if (aFieldName.compare(QLatin1String("KodKresk"), Qt::CaseInsensitive) == 0)
        field = QStringLiteral("KodKresk");
    else
        return false;
    // Has to be read before Close(), since BiezaceID answers 0 for a closed list.
    const qint32 id = BiezaceID();
    m_lista->Close();
    m_lista->setOrderBy(field, QStringLiteral("ID"));
    if (!OtworzListe())
        return false;
    // A holder no longer found is no failure; the list is open in the new order either way.
    if (id != 0)
        m_lista->Locate(QStringLiteral("ID"), id, {});
    return true;
}

// Breaks an account text into lines wherever it changes between digits or blanks and other
// characters. "Bank 12 3456" gives "Bank" and "12 3456": the blank after the word already belongs
// to the digit run and is trimmed off.
QString TOdbiorca::PodzielKonto(const QString &konto)
{
    QStringList lines;
    QString run;
    int kind = -1; // 1 digits and blanks, 0 other
    for (QChar c : konto) {
        const int k = (c.isDigit() || c == QLatin1Char(' ')) ? 1 : 0;
        // The first character has no run before it; -1 keeps an empty line from being added for
        // it.
        if (kind != -1 && k != kind) {
            lines << run.trimmed();
            run.clear();
        }
        kind = k;
        run += c;
    }
    if (!run.trimmed().isEmpty())
        lines << run.trimmed();
    // A blank between two words forms a run of its own that trims to nothing; it is dropped here,
    // so "A B" gives two lines and no empty one between.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

// Gives the report the firm's data twice: as single variables, set even when empty, and as one
// block without empty lines. The block's order is name, address, NIP, telephone and account, the
// last split by PodzielKonto.
void TOdbiorca::ustawDaneFirmyWSzablonie(TVxlReport &report)
{
    const QString sekcja = QStringLiteral("Ajent");
    auto ajent = [&](const char *ident) { return m_reg.ReadString(sekcja, QString::fromLatin1(ident), QString(), true); };
    const QString nazwa = ajent("Nazwa");
    const QString nip = ajent("NIP");
    const QString adres = ajent("Adres");
    const QString konto = ajent("BankKonto");
    const QString telefon = ajent("Telefon");
    report.SetVariable(QStringLiteral("AjentNazwa"), nazwa);
    report.SetVariable(QStringLiteral("AjentNIP"), nip);
    report.SetVariable(QStringLiteral("AjentAdres"), adres);
    report.SetVariable(QStringLiteral("AjentBankKonto"), konto);
    report.SetVariable(QStringLiteral("AjentTelefon"), telefon);
    QStringList blok;
    for (const QString &s : {nazwa, adres, nip, telefon})
        if (!s.isEmpty())
            blok << s;
    const QString kontoLinie = PodzielKonto(konto);
    if (!kontoLinie.isEmpty())
        blok << kontoLinie;
    report.SetVariable(QStringLiteral("AjentBlok"), blok.join(QLatin1Char('\n')));
    const TRecUzytkownikDesc user = UzytkownikDesc();
    report.SetVariable(QStringLiteral("KasjerImie"), user.Imie);
    report.SetVariable(QStringLiteral("KasjerNazwisko"), user.Nazwisko);
    report.SetVariable(QStringLiteral("KasjerIdentyfikator"), user.Identyfikator);
}

// Builds the confirmation for the list's current holder. The row is read from the database again,
// so the page shows the saved state and not what the open list last loaded.
bool TOdbiorca::PrzygotujPotwierdzenie(report::PreparedReport &out)
{
    m_lastError.clear();
    const qint32 id = BiezaceID();
    if (id == 0) {
        m_lastError = QStringLiteral("Brak wybranego odbiorcy");
        return false;
    }
    // The condition can simply be appended because kLista ends with its joins and has no where
    // clause or order of its own.
    QString sql = QString::fromLatin1(kLista) + QStringLiteral(" where o.ID = :ID");
    db::SqlQuery q(m_session, sql);
    q.bind(QStringLiteral(":ID"), id);
    if (!q.exec() || !q.next()) {
        m_lastError = q.error().message;
        return false;
    }
    QStringList fields;
    QVariantList row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        fields << rec.fieldName(i).toUpper();
        // Null values become empty strings, so the layout never receives a null. The field names
        // are upper-cased like the added ones below.
        row << (q.isNull(i) ? QVariant(QString()) : q.value(i));
    }
    // Lines the layout prints as they are.
    const QString imie = q.text(QStringLiteral("Imie"));
    const QString nazwisko = q.text(QStringLiteral("Nazwisko"));
    fields << QStringLiteral("IMIENAZWISKO");
    row << QStringList({imie, nazwisko}).join(QLatin1Char(' ')).trimmed();
    QStringList adres;
    if (!q.text(QStringLiteral("UlicaNr")).isEmpty())
        adres << q.text(QStringLiteral("UlicaNr"));
    const QString kodMiasto = q.text(QStringLiteral("KodPoczt")) + q.text(QStringLiteral("Miasto"));
    if (!kodMiasto.isEmpty())
        adres << kodMiasto;
    if (!q.text(QStringLiteral("Poczta")).isEmpty())
        adres << q.text(QStringLiteral("Poczta"));
    fields << QStringLiteral("ADRES");
    // Only the parts that have text were collected, so an empty one leaves no stray comma.
    row << adres.join(QStringLiteral(", "));
    const QString miejsce = q.text(QStringLiteral("Miejsce"));
    const QDateTime data = q.dateTime(QStringLiteral("Data"));
    fields << QStringLiteral("MIEJSCEDATA");
    // Without a place the line is the date alone, with no comma before it.
    row << (miejsce.isEmpty() ? QString() : miejsce + QStringLiteral(", ")) + data.toString(QStringLiteral("yyyy.MM.dd"));

    TVxlReport report;
    // Loading the layout or preparing the report can throw; the text is kept in m_lastError and
    // the method answers false, as for its other failures.
    try {
        report.LoadFromFile(QStringLiteral("KartaOdbiorcyPotwierdzenie"));
        // Two copies: the holder's page twice.
        report.SetRows(fields, {row, row});
        ustawDaneFirmyWSzablonie(report);
        out = report.PrepareReport();
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
    // The date is stamped only once the report is prepared, so a failed preparation leaves it
    // unchanged. The finished page shows the date read before this update.
    db::SqlQuery stamp(m_session, QStringLiteral("update Odbiorca set Data = :Data where ID = :ID"));
    stamp.bind(QStringLiteral(":Data"), now()).bind(QStringLiteral(":ID"), id);
    if (!stamp.exec()) {
        m_lastError = stamp.error().message;
        return false;
    }
    return true;
}

// Preparing already stamps the holder's date, so a preview changes it too. For printing the answer
// is that of the print call; a preview always answers true.
bool TOdbiorca::DrukujPotwierdzenie(bool OnPrint)
{
    report::PreparedReport prepared;
    if (!PrzygotujPotwierdzenie(prepared))
        return false;
    if (OnPrint)
        return report::reportUi().print(prepared, false);
    report::reportUi().preview(prepared);
    return true;
}

} // namespace vask::contractors
