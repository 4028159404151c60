/*
 * Carries out the user's actions on warehouses, tanks and litre tables, from the editor through
 * the checks to the write in the database. The editors are callbacks set from outside, and one
 * that is not set counts as cancelled. In the warehouse and tank flows a failed check shows a
 * warning and reopens the editor on the same values, while a failed write shows the database
 * message and ends the action. File imports share one routine that takes the format's reader as a
 * function and asks the user before it replaces rows.
 */
#include "devices/forecourt/tanks/magzbioroperacje.h"

#include "core/ui/prompt.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vask::forecourt {

namespace {

// Tests for empty text only, nothing is trimmed, so a field of spaces counts as filled in.
bool pelne(const db::TRecMagazyny &m)
{
    return !m.Nazwa.isEmpty() && !m.Symbol.isEmpty() && !m.Nr.isEmpty();
}

} // namespace

void TMagZbiorOperacje::PokazUwage(const QString &text)
{
    prompt().message(PromptParent(Okno.data()), Prompt::Warning, QStringLiteral("Uwaga"), text, Prompt::Ok);
}

// Only an explicit Yes gives true; whatever else the prompt returns counts as a refusal.
bool TMagZbiorOperacje::ZapytajTakNie(const QString &text)
{
    return prompt().messageWithDefault(PromptParent(Okno.data()), Prompt::Question, QStringLiteral("Zapytanie"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

bool TMagZbiorOperacje::NowyMagazyn()
{
    TMagZbEdycja e;
    e.Mag.Typ = kMagPolka;
    // The edited record lives outside the loop, so each "continue" reopens the editor with what
    // the user has already typed.
    while (Edytor && Edytor(e)) {
        // Set again after each run of the editor, which may have changed the kind.
        e.Mag.Typ = kMagPolka;
        if (!pelne(e.Mag)) {
            PokazUwage(QStringLiteral("Nazwa, Symbol i Nr. muszą być podane"));
            continue;
        }
        // A new warehouse has no ID yet, hence 0; sprawdz passes the ID of the edited one instead.
        if (m_dm.JestInnaPolka(0)) {
            PokazUwage(QStringLiteral("Może być tylko jeden magazyn typu Półka"));
            continue;
        }
        if (m_dm.WstawMagazyn(e.Mag))
            return true;
        PokazUwage(m_dm.LastError());
        return false;
    }
    return false;
}

bool TMagZbiorOperacje::NowyZbiornik()
{
    TMagZbEdycja e;
    e.Mag.Typ = kMagZbiornik;
    e.Zbiornik = true;
    // Just a starting value for the editor, which may change it.
    e.Zb.Gestosc = 820;
    while (Edytor && Edytor(e)) {
        if (!pelne(e.Mag)) {
            PokazUwage(QStringLiteral("Nazwa, Symbol i Nr muszą być podane"));
            continue;
        }
        if (e.Zb.PozTowID == 0) {
            PokazUwage(QStringLiteral("Musisz określić paliwo w zbiorniku"));
            continue;
        }
        // The write gets copies, with the probe number taken from the warehouse number, so
        // whatever the editor left in SondaNr is overridden.
        TRecZbiornikSonda zb = e.Zb;
        zb.SondaNr = CyfryZTekstu(e.Mag.Nr);
        db::TRecMagazyny mag = e.Mag;
        if (m_dm.WstawZbiornik(mag, zb))
            return true;
        PokazUwage(m_dm.LastError());
        return false;
    }
    return false;
}

// The field checks come before those that query the database, and the first failure decides the
// message. 'stary' must be the tank as it was before the editor ran, because the fuel rules
// compare against it.
QString TMagZbiorOperacje::sprawdz(const TMagZbEdycja &e, const TRecZbiornikSonda &stary)
{
    if (!pelne(e.Mag))
        return QStringLiteral("Nazwa, Symbol i Nr muszą być podane");
    if (e.Zbiornik) {
        if (e.Zb.PozTowID == 0)
            return QStringLiteral("Musisz określić paliwo w zbiorniku");
        // An alarm level of 0 switches this check off. With an alarm of 500 a minimum of 600 is
        // refused, while a minimum of 500 passes.
        if (e.Zb.StanAlarm > 0 && e.Zb.StanMin > Currency::fromInt(e.Zb.StanAlarm))
            return QStringLiteral("Stan alarmowy nie może być mniejszy od stanu minimalnego. Wartość \"0\" jest akceptowana.");
        // Both queries ask about the old fuel, the one that has to be gone from the tank. They run
        // only when the fuel changes, so the other fields of a full tank can still be edited.
        if (e.Zb.PozTowID != stary.PozTowID) {
            if (m_dm.JestPaliwoWZbiorniku(stary.PozTowID, stary.MagazynID))
                return QStringLiteral("Aby zmienić paliwo, musisz najpierw opróżnić zbiornik");
            if (m_dm.RuchPoRaporcieD5(stary.PozTowID))
                return QStringLiteral("Możesz zmienic paliwo w zbiorniku tylko gdy po raporcie dobowym D5 nie było "
                                      "transakcji z nim związanych");
        }
    } else if (e.Mag.Typ == kMagPolka && m_dm.JestInnaPolka(e.Mag.ID)) {
        return QStringLiteral("Może być tylko jeden magazyn typu półka");
    }
    return QString();
}

bool TMagZbiorOperacje::EdytujMagazyn(const db::TRecMagazyny &mag)
{
    TMagZbEdycja e;
    e.Mag = mag;
    e.Zbiornik = mag.Typ == kMagZbiornik;
    TRecZbiornikSonda stary;
    if (e.Zbiornik) {
        m_dm.CzytajZbiornik(mag.ID, e.Zb);
        // The editor overwrites e.Zb, so this copy is what still knows the original fuel, both for
        // sprawdz and for ZapiszZbiornik.
        stary = e.Zb;
    }
    const qint16 typ = mag.Typ;
    while (Edytor && Edytor(e)) {
        // The editor gives 4 for every warehouse that is no tank; the stored
        // kind is what counts.
        e.Mag.Typ = typ;
        const QString blad = sprawdz(e, stary);
        if (!blad.isEmpty()) {
            PokazUwage(blad);
            continue;
        }
        db::TRecMagazyny m = e.Mag;
        TRecZbiornikSonda zb = e.Zb;
        // The probe is found by the digits of the warehouse's number.
        zb.SondaNr = CyfryZTekstu(e.Mag.Nr);
        const bool ok = e.Zbiornik ? m_dm.ZapiszZbiornik(m, zb, stary.PozTowID) : m_dm.ZapiszMagazyn(m);
        if (!ok)
            PokazUwage(m_dm.LastError());
        return ok;
    }
    return false;
}

bool TMagZbiorOperacje::UsunMagazyn(qint32 id, qint16 typ)
{
    // Existing receipts get a message of their own. Only Blad leaves the switch and reaches the
    // database message below.
    switch (m_dm.UsunMagazyn(id, typ)) {
    case TdmMagZb::Usuniecie::Usuniety:
        return true;
    case TdmMagZb::Usuniecie::SaPrzyjecia:
        PokazUwage(QStringLiteral("Nie można usunać magazynu, ponieważ były przyjęcia na ten magazyn"));
        return false;
    case TdmMagZb::Usuniecie::Blad:
        break;
    }
    PokazUwage(m_dm.LastError());
    return false;
}

qint32 TMagZbiorOperacje::ZbiornikMagazynu(qint32 magazynId)
{
    TRecZbiornikSonda zb;
    return m_dm.CzytajZbiornik(magazynId, zb) ? zb.ID : 0;
}

int TMagZbiorOperacje::NoweWierszeTabLitr(qint32 zbId)
{
    int n = 0;
    qint32 wysokosc = 0;
    qint32 objetosc = 0;
    // Height and volume are declared outside the loop, so the editor opens on values carried over
    // from the row just added. After a row at 15000 (150.00 mm) it proposes 16000 with the same
    // volume.
    while (EdytorWiersza && EdytorWiersza(wysokosc, objetosc)) {
        // A failed insert ends the loop, and the result counts just the rows added before it.
        if (!m_dm.WstawWierszTabLitr(zbId, wysokosc, objetosc)) {
            PokazUwage(m_dm.LastError());
            break;
        }
        ++n;
        // The next point 10.00 mm higher, the volume as it was.
        wysokosc += 1000;
    }
    return n;
}

bool TMagZbiorOperacje::ZmienWierszTabLitr(qint32 id)
{
    db::TRecTabLitr r;
    // The order matters: the row is read first so that the editor opens on the stored values. A
    // row that cannot be read, an editor that is not set and a cancelled edit all end without a
    // message.
    if (!m_dm.CzytajWierszTabLitr(id, r) || !EdytorWiersza || !EdytorWiersza(r.Wysokosc, r.Objetosc))
        return false;
    if (m_dm.ZmienWierszTabLitr(r))
        return true;
    PokazUwage(m_dm.LastError());
    return false;
}

bool TMagZbiorOperacje::UsunWierszTabLitr(qint32 id)
{
    if (!ZapytajTakNie(QStringLiteral("Czy chcesz usunąć pozycję tablicy litrażowania?")))
        return false;
    if (m_dm.UsunWierszTabLitr(id))
        return true;
    PokazUwage(m_dm.LastError());
    return false;
}

// 'read' turns the bytes into points, or gives nothing and puts the reason in its second argument.
// It runs before the question, so the user is not asked about a file with an unusable layout.
bool TMagZbiorOperacje::importuj(
    qint32 zbId, const QString &path,
    const std::function<std::optional<std::vector<TLitrPoint>>(const QByteArray &, QString *)> &read)
{
    const QString caption = QStringLiteral("Import danych");
    auto show = [&](const QString &text, Prompt::Icon icon = Prompt::Information) {
        prompt().message(PromptParent(Okno.data()), icon, caption, text, Prompt::Ok);
    };
    if (zbId <= 0 || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // An oversized file is never opened, because the size test comes first. The size is tested
    // again below to choose between the two messages.
    if (file.size() > kMaxLitreFileBytes || !file.open(QIODevice::ReadOnly)) {
        show(file.size() > kMaxLitreFileBytes ? QStringLiteral("Plik jest za duży.") : file.errorString(), Prompt::Warning);
        return false;
    }
    QString error;
    const std::optional<std::vector<TLitrPoint>> points = read(file.read(kMaxLitreFileBytes + 1), &error);
    // A file without a separator or too short ends before the question; a
    // value that does not convert after it.
    if (!points && error != BladKonwersjiText()) {
        show(error);
        return false;
    }
    if (prompt().message(PromptParent(Okno.data()), Prompt::Question, caption, QStringLiteral("Czy zaimportować tablice "),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return false;
    // Only a conversion error gets this far without points, and answering No above ends the import
    // without showing it.
    if (!points) {
        show(error);
        return false;
    }
    if (!ReplaceTabLitr(m_dm.Session(), zbId, *points, &error)) {
        prompt().message(PromptParent(Okno.data()), Prompt::Critical, QStringLiteral("Błąd"), error, Prompt::Ok);
        return false;
    }
    return true;
}

bool TMagZbiorOperacje::ImportCsv(qint32 zbId, QString &separator, const QString &path)
{
    // The shortened text goes back to the caller through the reference: " ;, " becomes ";".
    separator = separator.trimmed().left(1);
    if (separator.isEmpty())
        return false;
    const QChar sep = separator.at(0);
    return importuj(zbId, path, [sep](const QByteArray &b, QString *e) { return ReadLitrCsv(b, sep, e); });
}

bool TMagZbiorOperacje::ImportTxt(qint32 zbId, const QString &path)
{
    return importuj(zbId, path, [](const QByteArray &b, QString *e) { return ReadLitrTxt(b, e); });
}

bool TMagZbiorOperacje::Eksport(qint32 zbId, QString &separator, QString &path)
{
    // Only trimmed here: the whole text goes to WriteLitrCsv, not just its first character as in
    // ImportCsv.
    separator = separator.trimmed();
    const std::vector<TLitrPoint> points = ReadTabLitr(m_dm.Session(), zbId);
    // A tank without rows ends here without a message, and 'path' keeps the caller's value.
    if (points.empty() || path.isEmpty())
        return false;
    path = LitrExportFileName(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed export
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteLitrCsv(points, separator)) < 0 || !file.commit()) {
        prompt().message(PromptParent(Okno.data()), Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Eksport: ") + file.errorString(), Prompt::Ok);
        return false;
    }
    return true;
}

} // namespace vask::forecourt
