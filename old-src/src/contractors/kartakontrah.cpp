/*
 * Keeps one replaceable function that shows the contractor card, so callers can open the card
 * without depending on the window's code.
 */
#include "contractors/kartakontrah.h"

#include "core/log/debugut.h"

namespace vask::contractors {

namespace {

TOknoKartyKontrah &karta()
{
    static TOknoKartyKontrah k;
    return k;
}

} // namespace

TOknoKartyKontrah SetKartaKontrah(TOknoKartyKontrah k)
{
    // The previous function is returned so the caller can put it back; an empty one uninstalls the
    // card.
    TOknoKartyKontrah old = std::move(karta());
    karta() = std::move(k);
    return old;
}

bool KartaKontrahZainstalowana() { return bool(karta()); }

bool PokazKarteKontrah(const QSqlDatabase &session, qint32 &KontrahID, TTrybKartyKontrah tryb, const QVariantMap &nowy)
{
    if (!karta()) {
        AppendLogLine(QStringLiteral("Karta kontrahenta niedostępna w tej wersji programu (kontrahent %1)").arg(KontrahID),
                      QStringLiteral("vask_err.log"));
        // KontrahID stays unchanged here.
        return false;
    }
    return karta()(session, KontrahID, tryb, nowy);
}

} // namespace vask::contractors
