#pragma once

// The receipts that the self-service terminal cancelled on its fiscal
// printer, for one terminal and a period, with their totals per payment
// form (template 135), and the fiscal daily reports' periods.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask {
class TTextFileLines;
class TTemplateTokens;
class TPrintSource;
struct TPrintTempContext;
} // namespace vask

namespace vask::forecourt {

// One fiscal daily report: DATADO its date, DATAOD the previous report's of
// the same printer (31 days before when there is none).
struct TRaportFiskalny
{
    QDateTime DATAOD, DATADO;
};

// One row of sqTrAnulPar: DATA_MODSTAN the latest "receipt started" time.
struct TTrAnulPar
{
    qint32 TRID = 0;
    QDateTime DATA_START;
    qint32 FORMPLAT = 0;
    QDateTime DATA_MODSTAN;
    QString DOK_NRPARAGON;
    qint32 DOK_NRTRANS = 0;
    Currency KWOTA_WPLACONA;
    Currency KWOTA_WPLACONAEUR;
};

class TTankRap
{
public:
    // 'fiskNr': the fiscal printer whose reports count (the workstation's
    // when empty).
    explicit TTankRap(const QSqlDatabase &session, QString fiskNr = {}, const Clock &clock = systemClock());

    // The printer's reports of the last IleDniWstecz days, newest first.
    // Raises on a database error.
    void OpenRaportyFiskalne(int IleDniWstecz);
    // Whether the newest fiscal report's period (within 365 days) holds a
    // cancelled receipt of the terminal (the configuration store's when not
    // given); false without a report. Both queries are closed afterwards.
    bool CheckRaportAnulowaniaParagonu(std::optional<qint32> stanowiskoID = std::nullopt);
    // The cancelled receipts: the print flag 512, a receipt started (94),
    // cancelled (96) and the sale confirmed (70), started from DataOD and
    // whose latest start up to DataDO lies there.
    void OtworzTrAnulPar(const QDateTime &DataOD, const QDateTime &DataDO, qint32 StanowiskoID);
    void CloseAll();

    QList<TRaportFiskalny> RaportyFiskalne;
    QList<TTrAnulPar> sqTrAnulPar;

private:
    QSqlDatabase m_session;
    QString m_fiskNr;
    const Clock &m_clock;
};

// The parameter of template 135; Rap holds the open receipts.
struct TRecRapAnulPar
{
    QDateTime DataOd, DataDo;
    TTankRap *Rap = nullptr;
    QString PLN = QStringLiteral("PLN");
    QString EUR = QStringLiteral("EUR");
    bool CzyDrukFlage_anulowanieNIEOK = false;
    QString Stanowisko;
    QString FiskNR;
};

quint16 UtworzWydrukRapAnulPar(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                               TTextFileLines *&image, TTemplateTokens *&tokens);
// Registers template 135 (once).
void RejestrujWydrukRapAnulPar();

} // namespace vask::forecourt
