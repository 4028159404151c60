#pragma once

// The fleet issue confirmation of a delivery note in the layout of one
// customer network (templates 158 and 215, "WzFlotaWenk" and
// "WzFlotaWenkNaFiskalnej<width>"): its data module and data source. The
// caller hands sales::TPTDRozchParams; only DokID is read. A document that is
// not a WZ, has no position tied to a till line, or whose customer is gone
// has no data: SetParams is false and the print answers -3.

#include "core/util/currency.h"
#include "printouts/ptdrozch.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask {
class TTemplateFactory;
}

namespace vask::printouts {

class TdmWendrakWzFlota
{
public:
    explicit TdmWendrakWzFlota(const QSqlDatabase &db) : m_db(db) {}

    struct TNaglowek
    {
        qint32 KontrahID = 0;
        QString KontrahNazwa, UlicaNumer, KodPoczt, Miejscowosc, NIP, NumerRej;
        qint32 LicznikKM = 0;
        QString NrDok;
        QDateTime DataSprzedazy, Data;
        QString OdbiorcaDok, NrKartaKierowca, NrKartaAuto;
        QString Imie, Nazwisko;       // the issuing user
        QString Uwagi1, Uwagi2;
    };
    struct TPozycja
    {
        Currency Ilosc;               // a fuel's in hundredths of a litre
        QString PozTowNazwa;
        qint32 PozTransakcID = 0;
        qint32 TypPozTow = 0;
        QString IndTow;
        QString JednSprz;
        QString HalaNr;
    };

    // The header (exactly one WZ row), its positions tied to till lines (at
    // least one) and its customer (must exist). Raises db::DbException.
    bool GetDane(qint32 aDokID);
    bool ClsDane();
    // " (D<dispenser>W<hose>)" of the fuelling archived for that till line,
    // empty without one. Raises db::DbException.
    QString GetDystrWazNr(qint32 PozTrSprzIdFromTankArch);

    const TNaglowek &Naglowek() const { return m_nagl; }
    const QList<TPozycja> &Pozycje() const { return m_poz; }

private:
    QSqlDatabase m_db;
    TNaglowek m_nagl;
    QList<TPozycja> m_poz;
};

class TPrintSourceWzFlotaWenk : public TPrintSourcePTDRozch
{
public:
    TPrintSourceWzFlotaWenk(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceWzFlotaWenk() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    QString pole(int n);
    QString data(const QDateTime &d) const;
    QString czas(const QDateTime &d) const;

    std::optional<TdmWendrakWzFlota> m_dm;
    bool m_dane = false;
    int m_licznik = 1;
    qsizetype m_pozycja = 0;
    bool m_godzina = false;
    std::optional<bool> m_nrDystrNaWz;
};

// The files of 158 and 215; empty names for another id.
TPlikiWzorca PlikiWzorcaWzFlotaWenk(quint16 id);
void DodajWzorceWzFlotaWenk(TTemplateFactory &factory);

} // namespace vask::printouts
