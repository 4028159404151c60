/*
 * Keeps one QObject per key, made on first request, with a hash for lookup and a list that
 * remembers the creation order for the teardown.
 */
#include "app/applicationobject.h"

namespace vask::app {

TApplicationObject::~TApplicationObject()
{
    Clear();
}

QObject *TApplicationObject::Shared(const QString &key, const std::function<QObject *()> &create)
{
    if (QObject *found = m_modules.value(key))
        return found;
    QObject *made = create();
    // A null result is not stored, so the next call with this key runs 'create' again.
    if (!made)
        return nullptr;
    m_modules.insert(key, made);
    m_order.append(made);
    return made;
}

void TApplicationObject::Clear()
{
    while (!m_order.isEmpty())
        delete m_order.takeLast();
    m_modules.clear();
}

TApplicationObject &ApplicationObject()
{
    static TApplicationObject object;
    return object;
}

} // namespace vask::app
