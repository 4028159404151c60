#pragma once

// The points exchange with the head office: the award list, the points
// rules and the card prefix come in, the station's card operations go out
// (each deleted locally once its copy is committed at the head office: a
// page of them at once, one by one when anything of the page fails).
// Progress between runs lives only in the watermarks NagrodyData and
// VxlPkt2Data and in the rows not yet deleted.

#include "db/sql/sqlquery.h"
#include "loyalty/vxlpkt2.h"

namespace vask::headoffice {

class TVxlPkt2dmImpExp : public loyalty::TVxlPkt2dm
{
public:
    explicit TVxlPkt2dmImpExp(MultiSessionEnvironment env = {});

    QString FErrorMsg;
    qint32 pmCount = 0;
    bool UseProcessMessages = false;
    bool ImportujTylkoNagrody = false;

    void ImportVxlPktKonfNagrody();
    // True when at least one row was handled to its commit.
    bool ExportVxlPkt();
    void ImportVxlPktStanKonta();
    void SaveLog(const QString &tekst);
    void SaveLog(const QStringList &linie);

private:
    struct WierszEksportu
    {
        db::TRecVxlPkt2Karty rekord;
        qint32 centralaID = 0; // of the award goods, 0 for none
    };
    // The rows in one pair of transactions, the head office committed
    // first, through the page statement 'c' and the local delete 'del'.
    // False, with 'bladWLogu' and the error logged, when anything of them
    // failed; nothing of them is then kept.
    bool eksportujStrone(const QList<WierszEksportu> &wiersze, db::SqlQuery &c, db::SqlQuery &del,
                         const QString &bladWLogu);
    // 'data' the operation's time to the second, as text.
    QString opisWiersza(const db::TRecVxlPkt2Karty &r, qint32 cid, const QString &data) const;
    void importNagrod();
    void importKonfiguracji();
    QString nrKartyWLogu(const QString &nr) const;
    int rozmiarNazwyNagrody();
};

// Both need Sprzedaz\VeloxPunkty2CentAdmin and Sprzedaz\VeloxPunkty2 on and
// both databases connected; otherwise they do nothing.
void ImportVxlPkt2KonfNagrodZCentrali(MultiSessionEnvironment env = {});
void ExportVxlPkt2DoCentrali(MultiSessionEnvironment env = {});

} // namespace vask::headoffice
