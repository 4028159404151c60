// Bytes of any kind through the file reading and the three parsers. A bad
// file may end only in ExMT940 or a conversion error; everything handed over
// must be a sound transfer. Built as a libFuzzer target (VASK_FUZZ) and, with
// mt940_fuzz_replay.cpp, as a CTest program replaying the corpus.

#include "cash/receivables/mt940parse.h"
#include "core/ui/numericeditlogic.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class CheckingOwner : public vask::cash::TMT940Owner
{
public:
    explicit CheckingOwner(bool imported) : m_imported(imported) {}
    void AddPrzelew(vask::Currency aKwota, const QString &, const QString &aID, const QString &aOpis,
                    const QString &aNazwa, const QString &aNazwaSkr, const QDate &aData) override
    {
        if (!m_asked || aKwota < vask::Currency() || !aData.isValid() || aID != m_id
            || aID.size() > vask::cash::MT940KodLength || aOpis.size() > 100000
            || (aNazwa.isEmpty() != aNazwaSkr.isEmpty()))
            fail("an unsound transfer was handed over");
    }
    bool Imported(const QString &aID) override
    {
        if (m_asked)
            fail("Imported asked twice");
        m_asked = true;
        m_id = aID;
        return m_imported;
    }

private:
    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "mt940 fuzz: %s\n", what);
        std::abort();
    }
    bool m_imported;
    bool m_asked = false;
    QString m_id;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray text = vask::cash::MT940TextFromBytes(bytes);
    for (int type : {1, 2, 4}) {
        for (bool imported : {false, true}) {
            CheckingOwner owner(imported);
            try {
                vask::cash::CreateMT940Parser(type)->ParseFile(text, &owner);
            } catch (const vask::cash::ExMT940 &) {
            } catch (const vask::EConvertError &) {
            }
        }
    }
    return 0;
}
