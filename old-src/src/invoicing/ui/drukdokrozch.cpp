#include "invoicing/ui/drukdokrozch.h"

#include "core/settings/configfile.h"
#include "core/util/oldobject.h"
#include "invoicing/ui/modprzegladdr.h"

namespace vask::invoicing {

namespace {

// Laid out like the browser's module, but it never opens a window (its
// first operation is the windowless set-up) and reads its template-set
// switch from the station-wide configuration.
class TModulDrukDR : public TModulPrzegladDR
{
public:
    void Uruchom() override { InitBezOkna(); }

protected:
    TConfigFile *KonfiguracjaPrzelacznika() const override { return GlobalConfig(); }
};

} // namespace

void DrukujDokRozch(int ID, int TypDok, qint64 StanDokumentu, const QString &TypTransakcji, int Wlasciciel,
                    int DotyczyTypDok)
{
    OldObjectPtr<TModulDrukDR> module(new TModulDrukDR());
    module->Init(false, false);
    module->InitBezOkna();
    module->DrukujDokument(ID, TypDok, QString(), nullptr, TypTransakcji, Wlasciciel, DotyczyTypDok, StanDokumentu);
}

} // namespace vask::invoicing
