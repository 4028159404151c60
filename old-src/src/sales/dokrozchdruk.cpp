/*
 * Settles how a sales document is printed: the template kind from document kind, transaction
 * letters, state bits and paper width, then a fiscal kind in its place when the settings ask for
 * one, then the number of copies. The copy count expects the kind after that replacement, because
 * its fiscal step runs only for the kinds CzyRodzajNaFiskalnej accepts. Settings come through
 * TRegAccess, and the customer's own count from the kontrahent table.
 */
#include "sales/dokrozchdruk.h"

#include "core/settings/regaccess.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::sales {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kSprzedaz = QStringLiteral("Sprzedaz");

quint16 kopie(TRegAccess *reg, const QString &section, const QString &ident, quint16 fallback)
{
    // Without a settings object the count found so far stands.
    if (!reg)
        return fallback;
    // A negative setting becomes 0 before the cast; -1 cast directly to quint16 would ask for
    // 65535 copies.
    return quint16(qMax(0, reg->ReadInteger(section, ident, fallback)));
}

} // namespace

bool CzyWzorzecPTDRozch(quint16 id)
{
    // Of the fiscal kinds, 202, 213 and 214 are in this set; 215 and 216 are not.
    return (id >= 4 && id <= 6) || (id >= 36 && id <= 38) || id == 42 || id == 130 || (id >= 136 && id <= 138)
           || id == 202 || id == 205 || id == 213 || id == 214;
}

quint16 RodzajWydrukuDokRozch(qint32 typDok, const QString &typTransakcji, qint64 stanDokumentu, bool waskiPapier,
                              bool potwFlota)
{
    switch (typDok) {
    case 1:
    case 2: return waskiPapier ? 36 : 4;
    // Kind 59 has no narrow template, so narrow paper gives 0, no printout.
    case 59: return waskiPapier ? 0 : 4;
    case 3:
        if (typTransakcji == QLatin1String("F"))
            return 77;
        // Reached only when the letters are not "F". State 0x20000 gives 158 on wide paper without
        // potwFlota, 5 on wide paper with it, and 37 on narrow paper.
        if (!waskiPapier && (stanDokumentu & 0x20000) != 0 && !potwFlota)
            return 158;
        return waskiPapier ? 37 : 5;
    case 4:
        // These letters give 73 on either paper width.
        if (typTransakcji == QLatin1String("KI") || typTransakcji == QLatin1String("U"))
            return 73;
        return waskiPapier ? 38 : 6;
    case 38: return waskiPapier ? 137 : 136;
    default: return 0;
    }
}

quint16 RodzajNaFiskalnejDokRozch(qint32 typDok, quint16 rodzaj, TRegAccess *reg)
{
    if (!reg)
        return rodzaj;
    switch (typDok) {
    case 1: return reg->ReadBool(kDokumenty, QStringLiteral("FVNaFiskalnej"), false) ? 213 : rodzaj;
    case 4: return reg->ReadBool(kDokumenty, QStringLiteral("RWNaFiskalnej"), false) ? 214 : rodzaj;
    case 3:
        if (!reg->ReadBool(kDokumenty, QStringLiteral("WZNaFiskalnej"), false))
            return rodzaj;
        // The special WZ kinds keep fiscal counterparts of their own, 158 to 215 and 77 to 216;
        // the ordinary 5 and 37 both become 202.
        return rodzaj == 158 ? 215 : rodzaj == 77 ? 216 : 202;
    default: return rodzaj;
    }
}

bool CzyRodzajNaFiskalnej(quint16 rodzaj)
{
    return rodzaj == 202 || (rodzaj >= 213 && rodzaj <= 216);
}

void UstawIloscKopiiWydrukuDlaKontrahenta(const QSqlDatabase &db, qint32 typDok, qint32 kontrahID,
                                          quint16 &iloscKopii)
{
    if ((typDok != 3 && typDok != 4) || kontrahID < 1)
        return;
    db::SqlQuery q(db, QStringLiteral("select %1 from kontrahent where id = :id")
                           .arg(typDok == 3 ? QStringLiteral("ilosckopiiwydrukuwz") : QStringLiteral("ilosckopiiwydrukurw")));
    q.bind(QStringLiteral(":id"), kontrahID);
    q.run();
    // No row, a null or a negative number leaves the count alone, but a stored 0 is taken and
    // means no copies.
    if (q.next() && !q.isNull(0) && q.integer(0) >= 0)
        iloscKopii = quint16(q.integer(0));
}

quint16 IloscKopiiDokRozch(qint32 typDok, const QString &typTransakcji, quint16 rodzaj, qint64 stanDokumentu,
                           qint32 kontrahID, quint16 iloscKopii, TRegAccess *reg, const QSqlDatabase &db,
                           const std::function<void(const QString &)> &log)
{
    // Captures iloscKopii by reference, so each line shows the value at that moment; n has to be
    // copied into it before the call.
    auto note = [&](const char *level) {
        if (log)
            log(QStringLiteral("DokRozch.Drukuj.ReadSettings.NumberOfCopies.%1[%2]")
                    .arg(QLatin1String(level)).arg(iloscKopii));
    };
    quint16 n = iloscKopii;
    if (typDok == 3)
        n = kopie(reg, kSprzedaz, QStringLiteral("IloscKopiiWZ"), n);
    else if (typDok == 4)
        n = kopie(reg, kSprzedaz, QStringLiteral("IloscKopiiRW"), n);
    iloscKopii = n;
    note("1stLevel");

    if (CzyRodzajNaFiskalnej(rodzaj)) {
        if (typDok == 1) {
            n = kopie(reg, kDokumenty, QStringLiteral("IloscKopiiNaFiskalnejFV"), n);
            // For "T" the fallback is 2 and not n, so this setting replaces the invoice count just
            // read: 3 there and nothing set here gives 2.
            if (typTransakcji == QLatin1String("T"))
                n = kopie(reg, kDokumenty, QStringLiteral("IloscKopiiNafiskalnejFVPrzelew"), 2);
        } else if (typDok == 3) {
            n = kopie(reg, kDokumenty, QStringLiteral("IloscKopiiNaFiskalnejWZ"), n);
        } else if (typDok == 4) {
            n = kopie(reg, kDokumenty, QStringLiteral("IloscKopiiNaFiskalnejRW"), n);
        }
    }
    iloscKopii = n;
    note("2ndLevel");

    UstawIloscKopiiWydrukuDlaKontrahenta(db, typDok, kontrahID, iloscKopii);
    note("3rdLevel");

    // The test for above 0 keeps the unsigned count from wrapping to 65535. A non-fiscal WZ with
    // setting 3, customer count 2 and this bit logs 3, 3, 2, 1, 1.
    if ((stanDokumentu & 0x20000000) != 0 && iloscKopii > 0)
        --iloscKopii;
    note("4thLevel");

    // Has to follow the subtraction: an invoice with one copy and the bit set drops to 0 and comes
    // back to 1. Other document kinds may end at 0.
    if (typDok == 1 && iloscKopii == 0)
        iloscKopii = 1;
    note("5thLevel");
    return iloscKopii;
}

bool CzyWzorzecKrotki(quint16 id)
{
    return id == 43 || id == 46 || id == 47 || id == 180 || id == 204;
}

} // namespace vask::sales
