#pragma once

// The card-payment confirmation's data source and its three built-in
// templates: 106 "PotwZapKartaPlat" of the terminal server's card payments,
// 189 "QZXPotwZapKartaPlat" and 206 "QZXPotwZapKartaPlatF" of the other
// card-terminal kind. A template of the same name in the template folder
// takes the built-in one's place.

#include "devices/fiscal/forcom/potwzapkartaplat.h"
#include "print/printsource.h"

#include <QDate>
#include <QString>

namespace vask::printouts {

// The text of a field of the confirmation; 'today' for a record without an
// authorisation time, 'agent' for one without its operator line.
QString PotwZapKartaPlatField(const devices::TPSPotwZapKartaPlat &r, int number, const QDate &today,
                              const QString &agent);
// True when the block is left out.
bool PotwZapKartaPlatSkipBlock(const devices::TPSPotwZapKartaPlat &r, int block);

class TPotwZapKartaPlatPrintSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &) override { return true; }

private:
    devices::TPSPotwZapKartaPlat m_rec;
};

// Registers the three templates (once).
void RegisterPotwZapKartaPlatTemplates();

} // namespace vask::printouts
