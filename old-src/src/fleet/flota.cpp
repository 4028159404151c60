/*
 * Gathers the settings, key drawing, input checks and text lookup used by the fleet windows. The
 * functions keep no state between calls: settings are returned as a snapshot, and keys come from
 * database sequences. The PIN and registration-number checks work on plain strings, so they can
 * serve both typing and whole texts.
 */
#include "fleet/flota.h"

#include "core/settings/multilangman.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

namespace vask::fleet {

// The station flags are copied from the arguments, the rest is read from 'global' with a default
// for each value, and the two rights are single bits tested in their sections.
TUstawieniaFloty CzytajUstawieniaFloty(TRegAccess &global, bool bo, bool filtr, int rodzaj,
                                       const TTabelaUprawnien &prawa)
{
    TUstawieniaFloty u;
    u.BO = bo;
    u.Filtr = filtr;
    u.Rodzaj = rodzaj;
    u.PIN = global.ReadBool(QStringLiteral("BO"), QStringLiteral("PIN"), false);
    u.DlugoscPin = global.ReadInteger(QStringLiteral("BO"), QStringLiteral("DlugoscPin"), 4);
    u.FakturowanieGrup = global.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("FakturowanieGrupPojazdow"), false);
    u.VIP = global.ReadBool(QStringLiteral("BO"), QStringLiteral("VIP"), false);
    u.PrawoVIP = (prawa[64] & 0x2) != 0;
    u.NieunikalneNrRej = (prawa[94] & 0x4000) != 0;
    u.DoCentraliKontrahenci = global.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Kontrahenci"), false);
    u.ExpOstatniKontrah = global.ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                                              QDateTime(QDate(2080, 1, 1), QTime(0, 0)));
    return u;
}

// The maximum is read once, then the sequence is advanced until it passes it. With a largest ID of
// 120 and a sequence at 118, the draws 119 and 120 are discarded and 121 is returned. An empty
// table counts as 0.
qint32 NoweIDFloty(const QSqlDatabase &db, TabelaFloty tabela)
{
    // Fixed statements per table: no name is ever spliced in.
    const bool autoT = tabela == TabelaFloty::Auto;
    db::SqlQuery naj(db, autoT ? QStringLiteral("select coalesce(max(id), 0) as maks from auto")
                               : QStringLiteral("select coalesce(max(id), 0) as maks from bokierowca"));
    naj.run();
    naj.next();
    const qint64 maks = naj.integer(QStringLiteral("maks"));
    db::SqlQuery sek(db, autoT ? QStringLiteral("select nextval('seq_auto') as id")
                               : QStringLiteral("select nextval('seq_bokierowca') as id"));
    for (;;) {
        sek.run();
        sek.next();
        const qint64 id = sek.integer(QStringLiteral("id"));
        if (id > maks)
            return qint32(id);
    }
}

QString KomunikatBleduZapisu(const QString &blad)
{
    return QStringLiteral("Podczas zapisu wystąpił błąd o treści: \n") + blad;
}

bool PinZCentrali(const QString &pin)
{
    return pin.size() >= 16;
}

// The head-office test must come first, since such a PIN exceeds the typed length and may hold
// non-digits. With 'dlugosc' 4, "0123" passes while "01234" and "12a" fail.
bool PinPoprawny(const QString &pin, int dlugosc)
{
    if (PinZCentrali(pin))
        return true;
    if (pin.size() > dlugosc)
        return false;
    // The explicit range admits ASCII digits only; QChar::isDigit would also accept digits of
    // other scripts.
    for (QChar c : pin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QChar ZnakNrRej(QChar c, bool podkreslenie)
{
    static const QString polskie = QStringLiteral("ĄĆĘŁŃÓŚŹŻ");
    // Backspace, line ends and Escape pass unchanged so that editing keys still reach the field.
    if (c == u'\b' || c == u'\n' || c == u'\r' || c == QChar(27))
        return c;
    const QChar g = c.toUpper();
    if ((g >= u'0' && g <= u'9') || (g >= u'A' && g <= u'Z') || polskie.contains(g))
        return g;
    if (podkreslenie && g == u'_')
        return g;
    return {};
}

// Removes the control characters that ZnakNrRej lets through for typing. Without the underscore
// allowed, "wa 12-3ą_" becomes "WA123Ą".
QString FiltrujNrRej(const QString &tekst, bool podkreslenie)
{
    QString w;
    for (QChar c : tekst) {
        const QChar z = ZnakNrRej(c, podkreslenie);
        if (!z.isNull() && z != u'\b' && z != u'\n' && z != u'\r' && z != QChar(27))
            w += z;
    }
    return w;
}

// Without a language manager the Polish default is returned, so callers need no check.
QString TekstFloty(const QString &sekcja, const QString &klucz, const QString &domyslny)
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(sekcja, klucz, domyslny) : domyslny;
}

} // namespace vask::fleet
