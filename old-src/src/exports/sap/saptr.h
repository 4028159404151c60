#pragma once

// The fuel company's transaction files: one file per calendar day from the
// table Transakcje, 45 record kinds between the header and the summary, and
// the table SAPEXPORT remembering what was sent, so that the next run goes on
// from there.

#include "core/util/currency.h"
#include "exports/sap/sapplik.h"

#include <QDateTime>
#include <QStringList>

namespace vask::exports::sap {

// One record kind: where its rows come from and what its line carries.
struct TRodzajRekordu
{
    enum Zrodlo : quint8 { Pojedyncze, Grupy, Bilans };
    // Fields 5 to 10.
    enum Liczby : quint8 { Q = 1, U = 2, G = 4, N = 8, P = 16, B = 32 };
    // Fields 13 to 19.
    enum Teksty : quint8 { Inne = 1, D1 = 2, D2 = 4, D3 = 8, NrTT = 16, NrTK = 32, Rej = 64, Wszystkie = 127 };
    const char *kod;
    Zrodlo zrodlo;
    quint8 liczby;
    quint8 teksty;
    quint8 sumy; // of Q G N P
    bool termin = false;      // field 4, the payment term
    bool bezEanVat = false;   // fields 3 and 12 stay empty
    bool zeraJawne = false;   // fields 5 to 10 by "0"
    bool pole20 = false;      // one empty field more at the end
};

// The kinds in the order of the file.
const std::vector<TRodzajRekordu> &RodzajeRekordow();

// One day's file.
class TExSapTr
{
public:
    explicit TExSapTr(const TSAPSrodowisko &env) : m_env(env) {}
    // Writes the file of the period and records it; Error afterwards.
    void CreateSAPExportFile(const QDateTime &aDataOd, const QDateTime &aDataDo);

    int Error = sapOk;
    QString FileName;
    QDateTime DataOd, DataDo, DataOdTr, DataDoTr;
    int NrExport = 0;
    int Typ = 0;
    Currency CRCIlosc, CRCBrutto, CRCNetto, CRCZakup;

private:
    int wyznaczTyp();
    void dopiszRodzaj(const TRodzajRekordu &r, QStringList &linie);

    const TSAPSrodowisko &m_env;
};

// The last exported moment: the greatest DataDo of the files sent; invalid
// when none was.
QDateTime OstatnioWyslane(const QSqlDatabase &db);

// Exports every day from the moment after the last exported one (from 'od'
// when forced or when nothing was sent) up to the day of 'do_', that day only
// with 'ostatniDzien'; then announces the files. The run stops at the first
// file that fails, its error shown once, so the next run starts there again.
// Answers the number of files written.
int EksportujTransakcjeSAP(const TSAPSrodowisko &env, bool ostatniDzien, bool wymus, const QDateTime &od,
                           const QDateTime &do_);

// The box of a writer's error: "Niewłaściwy folder eksportowy" for 1, else
// the number.
void PokazBladSAP(int blad);

} // namespace vask::exports::sap
