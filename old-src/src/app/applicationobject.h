#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace vask::app {

// The application object: the owner of the shared modules made on first use
// (a contractor support service, the limits module, ...). They live until the
// program ends, or until Clear, and go in the reverse order of their making.
class TApplicationObject : public QObject
{
    Q_OBJECT
public:
    ~TApplicationObject() override;

    // The shared module of 'key', made by 'create' on first use and owned here.
    QObject *Shared(const QString &key, const std::function<QObject *()> &create);
    template <class Module>
    Module *Shared(const QString &key)
    {
        return static_cast<Module *>(Shared(key, [] { return new Module(); }));
    }
    bool Has(const QString &key) const { return m_modules.contains(key); }
    // Frees every shared module, the newest first.
    void Clear();

private:
    QHash<QString, QObject *> m_modules;
    QList<QObject *> m_order;
};

TApplicationObject &ApplicationObject();

} // namespace vask::app
