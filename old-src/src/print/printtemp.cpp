/*
 * Maps template ids to their functions in one process-wide table guarded by a mutex.
 * CallPrintTempFunc looks a function up and runs it; that function can use LoadTemplateFiles to
 * create its image and tokens.
 */
#include "print/printtemp.h"

#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>

namespace vask {

namespace {

constexpr quint16 kLastBuiltIn = 216;

struct Registry
{
    QMutex mutex;
    std::map<quint16, TPrintTempFunc> items;
};

Registry &registry()
{
    // Built on first use, so registrars that run during static initialisation of other units find
    // it ready.
    static Registry r;
    return r;
}

} // namespace

void RegisterPrintTemp(quint16 id, TPrintTempFunc function)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.items.emplace(id, std::move(function));
}

quint16 NewPrintTempID()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // The counter is wider than an id: a quint16 would wrap from 65535 to 0 and the loop would not
    // end.
    for (quint32 id = kLastBuiltIn + 1; id <= 0xFFFF; ++id)
        if (!r.items.count(quint16(id)))
            return quint16(id);
    return 0;
}

bool IsPrintTempRegistered(quint16 id)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.items.count(id) != 0;
}

quint16 CallPrintTempFunc(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                          TTextFileLines *&image, TTemplateTokens *&tokens)
{
    source = nullptr;
    image = nullptr;
    tokens = nullptr;
    TPrintTempFunc function;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.items.find(id);
        if (it == r.items.end() || !it->second)
            return 1;
        // Copied so that the function runs without the lock and may itself use the registry.
        function = it->second;
    }
    return function(id, context, source, image, tokens);
}

void LoadTemplateFiles(const QString &imageName, const QString &tokenName, TPrintSource *source,
                       TTextFileLines *&image, TTemplateTokens *&tokens)
{
    // Stored in the caller's reference before the tokens are made, so the image still has an owner
    // if that step raises.
    image = new TTextFileLines(PTFile(imageName));
    tokens = new TTemplateTokens(source, PTFile(tokenName));
}

} // namespace vask
