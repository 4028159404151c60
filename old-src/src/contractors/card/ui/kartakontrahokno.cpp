/*
 * Runs one contractor card from loading to saving. The call operator prepares a TeKontrahent,
 * lends it to a TFKontrah window and repeats showing and checking until the user gives up or
 * Sprawdz accepts the data. Only then does it stamp the record and write it in a transaction. It
 * returns true only after a successful commit; viewing, cancelling and failures return false, the
 * failures after an error message.
 */
#include "contractors/card/ui/kartakontrahokno.h"

#include "contractors/card/ui/fkontrah.h"
#include "contractors/ekontrahent.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/oldobject.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odakontrah.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/transaction.h"
#include "db/storage/managerstorageaccess.h"


namespace vask::contractors {

namespace {

void blad(const QString &text)
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// Only Yes counts as consent; No and Cancel both give false, so the callers treat them as a
// refusal to save.
bool pytaj(const QString &text)
{
    return prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No | Prompt::Cancel)
           == Prompt::Yes;
}

} // namespace

// Keys that match no field are skipped silently, as are fields without a reader or spread over two
// columns. The map is walked in case-sensitive key order, so if it holds both "NIP" and "nip", the
// lower-case one is applied last and wins.
void UstawPolaKontrah(db::TRecKontrahent &rec, const QVariantMap &nowy)
{
    for (auto it = nowy.cbegin(); it != nowy.cend(); ++it) {
        for (const db::FieldEntry &f : db::TKontrahentDAccess::Desc().fields) {
            if (f.read && f.column2.isEmpty() && f.column.compare(it.key(), Qt::CaseInsensitive) == 0) {
                f.read.readInto(&rec, it.value(), QVariant());
                break;
            }
        }
    }
}

TKartaKontrahOkno::TKartaKontrahOkno()
    : pokaz([](TFKontrah &w) { return w.exec(); })
{
}

bool TKartaKontrahOkno::Sprawdz(TeKontrahent &k)
{
    // A negative setting leaves the station kind that the record object already has.
    if (RodzajStacji >= 0)
        k.RodzajStacji = quint8(RodzajStacji);
    QString msg;
    if (!k.SprawdzDane(msg)) {
        if (!msg.isEmpty())
            prompt().message(nullptr, Prompt::Information, QStringLiteral("Komunikat"), msg, Prompt::Ok);
        return false;
    }
    // A duplicate logo is only a warning: the question appears only when the logo is taken, and
    // Yes lets the save go on.
    if (!k.CzyLogoUnikalne(k.Rec->Logo.text(), k.Rec->ID)
        && !pytaj(QStringLiteral("Podane LOGO w danych odbiorcy nie jest unikalne! Czy mimo to chcesz zapisać dane "
                                 "odbiorcy?")))
        return false;
    // For station kind 1 SprawdzDane stops before the credit customer rule, so it is run here,
    // where the user may override it. For other kinds a broken rule has already refused the save
    // above.
    if (k.RodzajStacji == 1) {
        QString kred;
        if (!k.SprawdzKredytowanego(kred)
            && !pytaj(QStringLiteral("Podany NIP i kod pocztowy powinny być unikalne dla kontrahentów kredytowanych! "
                                     "Czy mimo to chcesz zapisać dane odbiorcy?")))
            return false;
    }
    if (!msg.isEmpty())
        prompt().message(nullptr, Prompt::Information, QStringLiteral("Komunikat"), msg, Prompt::Ok);
    return true;
}

bool TKartaKontrahOkno::operator()(const QSqlDatabase &session, qint32 &KontrahID, TTrybKartyKontrah tryb,
                                   const QVariantMap &nowy)
{
    const bool isNew = tryb == TTrybKartyKontrah::Nowy;
    const bool canEdit = tryb != TTrybKartyKontrah::Podglad;
    // Our own accessors over the caller's connection, so that the save and
    // the caller's work share one session.
    db::TOraDBManager manager;
    if (!manager.Attach(session)) {
        blad(QStringLiteral("Brak połączenia z bazą danych"));
        return false;
    }
    db::TManagerStorageAccess access(&manager);
    try {
        OldObjectPtr<TeKontrahent> k(new TeKontrahent(access));
        if (isNew) {
            k->InitNew();
            UstawPolaKontrah(*k->Rec, nowy);
            // Cleared after the initial values are copied, so an ID among them cannot survive. The
            // uniqueness queries exclude the record's own ID, and 0 marks a contractor with no row
            // yet.
            k->Rec->ID = 0;
        } else {
            k->InitID(KontrahID);
            if (k->ReadRec(k->Buffer) != db::DBStatus::Ok) {
                blad(QStringLiteral("Nie znaleziono kontrahenta (ID %1)").arg(KontrahID));
                return false;
            }
        }
        TRegAccess *global = GlobalRegAccess();
        if (!global) {
            blad(QStringLiteral("Brak dostępu do ustawień programu"));
            return false;
        }
        // The window keeps a plain pointer to the record object. Being declared after k, it is
        // destroyed first and never outlives it.
        TFKontrah w(nullptr, session, *global);
        w.karta().Zegar = zegar;
        w.magazyn().Zegar = zegar;
        w.SetData2View(k.get(), canEdit, isNew);
        for (;;) {
            // The same window is shown again after a failed check. A read-only card leaves here
            // even when accepted, so it cannot reach the save.
            if (pokaz(w) != QDialog::Accepted || !canEdit)
                return false;
            if (Sprawdz(*k))
                break;
        }
        // The modification stamp.
        k->Rec->OstatniaModyfik = (zegar ? *zegar : systemClock()).now();
        k->Rec->UzytkownikId = UzytkownikDesc().ID;
        // An empty short name is filled from the full one, cut to 40 characters: a 52-character
        // name loses its last 12.
        if (k->Rec->NazwaSkr.text().isEmpty())
            k->Rec->NazwaSkr = k->Rec->Nazwa.text().left(40);
        db::Transaction tr(session);
        const qint16 st = isNew ? k->InsertNew() : k->Update();
        if (st != db::DBStatus::Ok) {
            tr.rollback();
            blad(k->LastError().isEmpty() ? QStringLiteral("Zapis danych kontrahenta nie powiódł się") : k->LastError());
            return false;
        }
        if (!tr.commit()) {
            blad(tr.error().message);
            return false;
        }
        // The caller's ID changes only after the commit, so a failed insert leaves it as it was.
        if (isNew)
            KontrahID = k->ID;
        return true;
    } catch (const std::exception &e) {
        blad(QString::fromUtf8(e.what()));
        return false;
    }
}

void InstalujKarteKontrah()
{
    // The installed object keeps its defaults: the system clock and the program's own station
    // kind.
    SetKartaKontrah(TKartaKontrahOkno());
}

} // namespace vask::contractors
