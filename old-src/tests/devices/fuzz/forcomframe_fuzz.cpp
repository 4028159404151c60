// The terminal server's frame reader and the client's checks of what a frame
// carries, on any bytes: the first byte cuts the rest into reads, the frames
// taken go through ProcessReceived of the card-payment client.

#include "devices/fiscal/forcom/edorvanetermtransport.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/forcom/fcedorvaneterm.h"
#include "core/util/clock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace vask;
using namespace vask::devices;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int step = 1 + data[0] * 37;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    static TFCAServTerm term(systemClock());
    term.ZapisywacLogi = false;
    term.CzyObliczacCRCOdebranychPaczek = (data[0] & 1) == 0;
    term.TransREQ.AServTransForCom = 77;

    QByteArray buffer;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        buffer.append(bytes.mid(at, step));
        TdmEDorvaneTerminalTransport::TakeFrames(buffer, [](const QByteArray &name, const QByteArray &text) {
            if (name.size() != 12 || text.isEmpty() || text.size() > TdmEDorvaneTerminalTransport::kMaxFrameText)
                std::abort();
            term.SetStatus(ForComStatus::Busy);
            try {
                const bool taken = term.ProcessReceived(text);
                if (taken && !(term.Status() & ForComStatus::Accepted))
                    std::abort();
                if (taken && term.CzyObliczacCRCOdebranychPaczek && term.GetMsgType(TRodzajTrans::Read) == 106
                    && term.TransANS.AServTransForCom != 77)
                    std::abort();
            } catch (const std::runtime_error &) {
                // A CA line without a hex CRC: refused, as the transport logs it.
            }
        });
        // Never more than one frame's worth waits for the next read.
        if (buffer.size() >= TdmEDorvaneTerminalTransport::kFrameHeader + TdmEDorvaneTerminalTransport::kMaxFrameText)
            std::abort();
    }
    return 0;
}
