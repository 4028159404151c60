#pragma once

// The points exchange with the head office: the award list, the points
// rules and the card prefix come in, the station's card operations go out
// (each deleted locally once its copy is committed at the head office).
// Progress between runs lives only in the watermarks NagrodyData and
// VxlPkt2Data and in the rows not yet deleted.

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

private:
    void importNagrod();
    void importKonfiguracji();
    QString nrKartyWLogu(const QString &nr) const;
    qint32 centralaID(qint32 lokalnyPozTowID);
    int rozmiarNazwyNagrody();
};

// Both need Sprzedaz\VeloxPunkty2CentAdmin and Sprzedaz\VeloxPunkty2 on and
// both databases connected; otherwise they do nothing.
void ImportVxlPkt2KonfNagrodZCentrali(MultiSessionEnvironment env = {});
void ExportVxlPkt2DoCentrali(MultiSessionEnvironment env = {});

} // namespace vask::headoffice
