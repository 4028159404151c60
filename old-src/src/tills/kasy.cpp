#include "tills/kasy.h"

#include "core/settings/regaccess.h"
#include "core/util/uzytkownikdesc.h"

namespace vask::cash {

namespace {

const QString kSiec = QStringLiteral("Siec");

void ustawBiezaca(std::unique_ptr<TeKasa> kasa)
{
    TKasyProgramu &k = KasyProgramu();
    k.biezaca = std::move(kasa);
    eKasaInstance() = k.biezaca.get();
}

} // namespace

TKasyProgramu &KasyProgramu()
{
    static TKasyProgramu kasy;
    return kasy;
}

std::unique_ptr<TeKasa> KasaWgNazwy(const QSqlDatabase &db, const QString &nazwa, const TeKasaSrodowisko &env)
{
    auto kasa = std::make_unique<TeKasa>(db, env);
    if (kasa->PobierzWgNazwy(nazwa))
        return kasa;
    kasa->SetID(0);
    kasa->SetNazwa(nazwa);
    if (!kasa->Zapisz())
        return nullptr;
    return kasa;
}

bool InitKasa(const QSqlDatabase &db, TRegAccess &global, TRegAccess &local, const TeKasaSrodowisko &env)
{
    const QString nazwa = local.ReadString(kSiec, QStringLiteral("NazwaKasy"), QString());
    std::unique_ptr<TeKasa> stanowisko = KasaWgNazwy(db, nazwa, env);
    if (!stanowisko)
        return false;
    // A second object of the same till: the current one, which a login may
    // replace.
    auto biezaca = std::make_unique<TeKasa>(db, env);
    biezaca->PobierzWgID(stanowisko->GetID());
    TKasyProgramu &k = KasyProgramu();
    k.stanowisko = std::move(stanowisko);
    ustawBiezaca(std::move(biezaca));

    const QString sejf = global.ReadString(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Sejf"), QString()).trimmed();
    k.sejf = sejf.isEmpty() ? nullptr : KasaWgNazwy(db, sejf, env);
    eKasaSejfInstance() = k.sejf.get();
    return true;
}

void UstawKaseKasjera(const QSqlDatabase &db, TRegAccess &local, const TRecUzytkownikDesc &user,
                      const TeKasaSrodowisko &env)
{
    auto kasa = std::make_unique<TeKasa>(db, env);
    if (user.KasaID == 0 || !kasa->PobierzWgID(user.KasaID))
        kasa = KasaWgNazwy(db, local.ReadString(kSiec, QStringLiteral("NazwaKasy"), QStringLiteral("SERV")), env);
    if (kasa)
        ustawBiezaca(std::move(kasa));
}

void RaportKasowyPrzyWylogowaniu(const TRecUzytkownikDesc &user)
{
    if (TeKasa *kasa = eKasaInstance())
        kasa->RunRaport(true, true, user.ID);
}

void ZwolnijKaseKasjera()
{
    ustawBiezaca(nullptr);
}

void DoneKasa()
{
    TKasyProgramu &k = KasyProgramu();
    eKasaInstance() = nullptr;
    eKasaSejfInstance() = nullptr;
    k.biezaca.reset();
    k.sejf.reset();
    k.stanowisko.reset();
}

} // namespace vask::cash
