/*
 * Turns the integer codes of contractor rows into Polish display texts, gives a new contractor
 * record its defaults and supplies the export stamps. The text functions are plain switches
 * without state or database access. Defaults take two steps: CzytajUstawieniaNowegoKontrah reads
 * the settings into a small struct, and UstawDomyslneNowegoKontrah fills the record from that
 * struct without touching the settings. The station kind is the one piece of state, shared by the
 * whole process.
 */
#include "contractors/kontrahslownik.h"

#include "core/settings/regaccess.h"
#include "db/records/odakontrah.h"

#include <atomic>

namespace vask::contractors {

QString TypOdbiorcyTekst(int typ)
{
    switch (typ) {
    case TypOdbiorcy::Indywidualny: return QStringLiteral("Indywidualny");
    case TypOdbiorcy::Kredytowany: return QStringLiteral("Kredytowany");
    case TypOdbiorcy::Terminowy: return QStringLiteral("Terminowy");
    default: return {};
    }
}

// The code is compared as a whole, not bit by bit, so a combined value such as 3 (1 and 2) matches
// no case and gives an empty text.
QString TypDostawcyTekst(int typ)
{
    switch (typ) {
    case TypDostawcy::Periodyczny: return QStringLiteral("Periodyczny");
    case TypDostawcy::PeriodycznyOdReki: return QStringLiteral("Periodyczny od ręki");
    case TypDostawcy::OdReki: return QStringLiteral("Od ręki");
    case TypDostawcy::NaTelefon: return QStringLiteral("Na telefon");
    default: return {};
    }
}

QString StanKontrahTekst(int stan)
{
    switch (stan) {
    case StanKontrah::Handlowac: return QStringLiteral("Handlować");
    case StanKontrah::NieHandlowac: return QStringLiteral("Nie handlować");
    case StanKontrah::ZKoniecznosci: return QStringLiteral("Handlować z konieczności");
    case StanKontrah::ZaGotowke: return QStringLiteral("Handlować za gotówkę");
    default: return {};
    }
}

QString TypDokWyTekst(int typ)
{
    switch (typ) {
    case TypDokWy::FakturaVAT: return QStringLiteral("Faktura VAT");
    case TypDokWy::RW: return QStringLiteral("RW");
    case TypDokWy::Paragon: return QStringLiteral("Paragon");
    case TypDokWy::WZGotowka: return QStringLiteral("WZ gotówka");
    default: return {};
    }
}

QString TypKontrahTekst(int typ)
{
    switch (typ) {
    case TypKontrah::ZRT: return QStringLiteral("ZRT");
    case TypKontrah::Rybak: return QStringLiteral("rybak");
    case TypKontrah::Pozostali: return QStringLiteral("pozostali");
    case TypKontrah::Wewnetrzny: return QStringLiteral("wewnętrzny");
    case TypKontrah::UTA: return QStringLiteral("UTA");
    case TypKontrah::DKV: return QStringLiteral("DKV");
    default: return {};
    }
}

// Missing settings read as payment form 0 and no export mark, the same values the struct starts
// with.
UstawieniaNowegoKontrah CzytajUstawieniaNowegoKontrah(TRegAccess &reg)
{
    UstawieniaNowegoKontrah u;
    u.PlatnoscGotowka = reg.ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("PlatnoscGotowka"), 0);
    u.UstawDoEksportu = reg.ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("UstawDoEksportu"), false);
    return u;
}

// The whole record is reset first, so earlier contents are lost and fields not named below keep
// the record's own initial values. 'logo' must not refer to r.Logo, because the reset would empty
// it before it is copied.
void UstawDomyslneNowegoKontrah(db::TRecKontrahent &r, qint32 id, const QString &logo, qint32 uzytkownikId,
                                const UstawieniaNowegoKontrah &ustawienia)
{
    r = db::TRecKontrahent{};
    r.ID = id;
    r.Aktywny = true;
    r.FormaPl = ustawienia.PlatnoscGotowka;
    r.TerminPl = 0;
    r.TypDokWy = TypDokWy::FakturaVAT;
    r.Rodzaj = RodzajKontrah::Odbiorca;
    r.TypOdbiorcy = TypOdbiorcy::Indywidualny;
    r.TypDostawcy = TypDostawcy::OdReki;
    r.Stan = StanKontrah::Handlowac;
    r.Logo = logo;
    r.RabatMa = 0;
    r.Skonto = 0;
    r.Opcje = 0;
    r.StanWprowadzenia = ustawienia.UstawDoEksportu ? 5 : 1;
    r.Ocena = 5;
    r.UzytkownikId = uzytkownikId;
    r.RabatPaliwo = {};
    r.RabatArtykul = {};
    r.RabatUsluga = {};
    r.DataFaktAjent = {};
    r.DataFaktCPN = {};
    r.OkresFaktAjent = 14;
    r.OkresFaktCPN = 14;
    r.Firma = 1;
    r.Data = DataEksportuNowegoWiersza();
}

QDateTime DataEksportuNowegoWiersza()
{
    return QDateTime(QDate(2080, 1, 1), QTime(0, 0));
}

// A last export at 12:00:00 gives 12:00:01, just after that export. With no export recorded the
// result is one second past the stamp of a new row.
QDateTime StempelEksportuKontrah(TRegAccess &reg)
{
    return reg.ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                            DataEksportuNowegoWiersza())
        .addSecs(1);
}

bool EksportKontrahentowWlaczony(TRegAccess &reg)
{
    return reg.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Kontrahenci"), false);
}

namespace {
// Atomic, so one thread may set the kind while others read it without a lock.
std::atomic<quint8> g_rodzajStacji{2};
} // namespace

void UstawRodzajStacji(quint8 rodzaj)
{
    g_rodzajStacji = rodzaj;
}

quint8 RodzajStacji()
{
    return g_rodzajStacji;
}

} // namespace vask::contractors
