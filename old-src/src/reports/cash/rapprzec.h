#pragma once

// The price-change report ("Raport przecen", printout 85 "RapPrzec", a row
// of the template factory, built in): the positions of the markdown
// documents of a period with their old and new prices and the change of
// stock value gross, VAT and net, for all goods, per group with stock, one
// group or department, or the chosen kinds; the markdown reasons chosen and
// optionally a bound on the price difference. Its module on the statement
// frame and the dialog's saved state.
//
// Units: prices and values złoty; fuel quantities litres (stored in
// hundredths), other quantities as stored.

#include "core/util/currency.h"
#include "statements/modzestawienia.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class Clock;
class TTemplateFactory;
namespace db {
class SqlQuery;
}
} // namespace vask

namespace vask::reports {

inline constexpr quint16 WydrukRapPrzec = 85;
inline constexpr qint16 tptPaliwo = 1;

struct TPSRapPrzec
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint16 Zakres = 0;      // 0 all by name, 1 per group with stock, 3 a department, 4 a group, 5 kinds
    qint32 ID = 0;          // department, group, or the kinds' bits (1 fuel, 2 articles, 4 PPN, 8 services)
    qint32 Roznica = 0;     // 0 no bound, 1 above it, 2 below it
    bool Procent = false;
    Currency Wartosc;
    bool ZmianaCeny = false;          // kind 3
    bool PrzecenaPZ = false;          // kind 2
    bool SprzedazWInnejCenie = false; // kind 1
    // The session and clock of the fill; null ones are the program's.
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

// The markdown kinds wanted, in the order 1, 3, 2; empty when all three
// are (no condition at all then).
QList<qint32> TypyPrzecen(const TPSRapPrzec &p);

class TdmRapPrzec
{
public:
    explicit TdmRapPrzec(const QSqlDatabase &db);

    // The goods filters: "%" any value that is not empty, else that value.
    struct TFiltr
    {
        QString GrupaID = QStringLiteral("%");
        QString DzialID = QStringLiteral("%");
        QString TypPozTow = QStringLiteral("%");
    };
    // NrDok, Data, PozTowNazwa, JMiary, Ilosc, CenaOld, CenaNew, StawkaVat,
    // RoznicaWartosci, RoznicaVAT, RoznicaWartosciNetto; by date and name.
    std::unique_ptr<db::SqlQuery> qRaport(const TPSRapPrzec &p, const TFiltr &f);
    QString NazwaGrupy(qint32 id);
    QString NazwaDzialu(qint32 id);
    // The groups of the goods in stock (ID, Nazwa).
    std::unique_ptr<db::SqlQuery> qGrupyStany();

private:
    QSqlDatabase m_db;
};

// The dialog's saved state (Ustawienia\RapPrzec of the user): 22 words of
// four upper-case hex digits. A short or malformed part reads 0.
struct TStanRapPrzec
{
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    int PozTow = 0; // the item of "Działy i grupy"
    bool Paliwo = false;
    bool PPN = false;
    bool Artykul = false;
    bool Usluga = false;
    bool StalaCena = false;
    bool ZmianaCeny = false;
    bool PrzecenaPZ = false;
    bool Roznica = false;
    int WyzszaNizsza = 0;
    int Proc = 0;
};
QString ZapiszStanRapPrzec(const TStanRapPrzec &s);
TStanRapPrzec CzytajStanRapPrzec(const QString &tekst);

// Adds 85 to the factory's built-in rows.
void DodajWzorzecRapPrzec(TTemplateFactory &factory);

// "Raport Przecen": the module on the statement frame (job and title of the
// printed preview "RapPrzecen", preview "Podgląd wydruku", the built-in
// questions); an error is an information box without a caption with the
// texts of "cRaportPrzecen"; without a template printer nothing happens.
class TModRapPrzecen : public statements::TModZestawienia
{
public:
    explicit TModRapPrzecen(TFabrykaUI fabrykaUI);
    static statements::TOpisModuluZestawienia OpisRapPrzecen();

    void DrukujNaEkran(TPSRapPrzec p);
    void Drukuj(TPSRapPrzec p);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
    bool WlasnyKodWyniku(int wynik) override;

private:
    bool m_naDrukarke = false;
};

} // namespace vask::reports
