/*
 * Holds the fuel discounts in memory between a load and a save. Otworz fills one row per active
 * fuel and the weekday flags, Edycja is the value being stepped, ZmienRabat moves it into the
 * current row, and Zapisz writes rows and flags out. Otworz has to come first, as it supplies the
 * rows the others work on.
 */
#include "discounts/terminal/rabatyrozo.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tankkonf.h"

namespace vask::discounts {

namespace {

const QString kCenyPaliw = QStringLiteral("ROZORERARORU\\CenyPaliw");
const Currency kKrokRabatu = Currency::fromHundredths(1);
const Currency kMaxRabat = Currency::fromInt(10);

QString kluczRabatu(qint32 id)
{
    return QStringLiteral("PTID_%1_CenaRabatIlosciowy").arg(id);
}

QString kluczNazwy(qint32 id)
{
    return QStringLiteral("PTID_%1_Nazwa").arg(id);
}

} // namespace

QString TekstZapisac()
{
    return QStringLiteral("Zapisać ?");
}

QString TekstZamknacBezZapisu()
{
    return QStringLiteral("Zamknąć bez zapisu zmian?");
}

QString CaptionRabatyRozo()
{
    return QStringLiteral("Rabaty RozoReraroru");
}

TRabatyRozoReraroru::TRabatyRozoReraroru(QSqlDatabase session, TRegAccess &global,
                                         std::function<QStringList()> stanowiska)
    : m_db(std::move(session)), m_global(global), m_stanowiska(std::move(stanowiska))
{
}

void TRabatyRozoReraroru::Otworz()
{
    forecourt::UtworzTankKonf();
    m_zmieniono = false;
    Wiersze.clear();
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from poztow where aktywny = 1 and typpoztow = 1 order by id"));
    q.run();
    while (q.next()) {
        TRabatRozoWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        const double zmiana = m_global.ReadFloat(kCenyPaliw, kluczRabatu(w.ID), 0);
        // Two decimals, halves away from zero, the sign turned.
        w.Rabat = -RoundCurrDec(2, Currency::fromExtended(zmiana));
        // "!" marks a name not stored yet, for which the one from poztow is taken. Zapisz stores
        // that name, so the next load finds it in the settings.
        const QString nazwa = m_global.ReadString(kCenyPaliw, kluczNazwy(w.ID), QStringLiteral("!"));
        w.Nazwa = nazwa == QLatin1String("!") ? q.text(QStringLiteral("nazwa")) : nazwa;
        Wiersze.push_back(w);
    }
    // Dni counts from 0 and the configuration from 1: Monday is Dni[0] and day 1. Without a
    // configuration Dni keeps its values.
    if (forecourt::TTankKonf *k = forecourt::TankKonf())
        for (int d = 0; d < 7; ++d)
            Dni[size_t(d)] = k->GetRabatDzien(d + 1);
    UstawBiezacy(Wiersze.empty() ? -1 : 0);
}

// An index outside the rows becomes -1 with Edycja at 0. A value not yet taken over by ZmienRabat
// is dropped.
void TRabatyRozoReraroru::UstawBiezacy(int wiersz)
{
    m_biezacy = wiersz >= 0 && wiersz < int(Wiersze.size()) ? wiersz : -1;
    Edycja = m_biezacy >= 0 ? Wiersze[size_t(m_biezacy)].Rabat : Currency();
}

void TRabatyRozoReraroru::KrokGora()
{
    Edycja += kKrokRabatu;
}

void TRabatyRozoReraroru::KrokDol()
{
    Edycja -= kKrokRabatu;
}

// Both limits are allowed: 10.00 passes, 10.01 is refused. The steps do not check, so Edycja
// itself may run past them.
bool TRabatyRozoReraroru::ZmienRabat()
{
    if (m_biezacy < 0 || Edycja > kMaxRabat || Edycja < -kMaxRabat)
        return false;
    TRabatRozoWiersz &w = Wiersze[size_t(m_biezacy)];
    w.Rabat = Edycja;
    w.Zmiana = true;
    m_zmieniono = true;
    return true;
}

void TRabatyRozoReraroru::Zapisz()
{
    for (const TRabatRozoWiersz &w : Wiersze) {
        // A discount of 0.15 is stored as -0.15, which Otworz turns back.
        m_global.WriteFloat(kCenyPaliw, kluczRabatu(w.ID), double((-w.Rabat).toExtended()));
        m_global.WriteString(kCenyPaliw, kluczNazwy(w.ID), w.Nazwa);
    }
    // Every terminal gets the reload mark and the weekdays.
    const QString wUzyciu = forecourt::StanowiskoRozoReraroru();
    for (const QString &ws : m_stanowiska ? m_stanowiska() : QStringList()) {
        // The workstation is switched before the configuration is rebuilt, so that the new one
        // belongs to 'ws'.
        forecourt::SetStanowiskoRozoReraroru(ws);
        forecourt::ZwolnijTankKonf();
        forecourt::UtworzTankKonf();
        forecourt::TTankKonf *k = forecourt::TankKonf();
        k->SetKonfIsChanged(true);
        for (int d = 0; d < 7; ++d)
            k->SetRabatDzien(d + 1, Dni[size_t(d)]);
    }
    forecourt::SetStanowiskoRozoReraroru(wUzyciu);
    forecourt::ZwolnijTankKonf();
    forecourt::UtworzTankKonf();
}

} // namespace vask::discounts
