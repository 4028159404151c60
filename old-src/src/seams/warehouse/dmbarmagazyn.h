#pragma once

// Stock of composite goods: a receipt's or a document's goods taken off
// stock, composite goods through their raw materials. The warehouse module
// fills this interface; until then the null module below takes nothing off
// and reports no shortage.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask::warehouse {

class TdmBarMagazyn
{
public:
    virtual ~TdmBarMagazyn() = default;
    // Binds the module, so that its stock changes run in the caller's
    // transaction.
    virtual void SetSession(const QSqlDatabase &session) = 0;
    // The goods of the sale with that number, or of the sales document.
    // 0 done, 1 failed (nothing of the failed call stays).
    virtual qint32 ZdejmijZMagazynuNrTr(qint32 NrTrans) = 0;
    virtual qint32 ZdejmijZMagazynuNDRID(qint32 NaglDokRozchID) = 0;
    // The raw materials of a receipt return's document come back on stock:
    // its lines with their quantities negated. 0 done, 1 failed.
    virtual qint32 ZdejmijZMagazynuZwrotParID(qint32 NaglDokRozchID) = 0;
    // The goods (PozTow.ID) found short by the last call.
    virtual QList<qint32> vtBrakiPozTow() const = 0;
    // True while something sold up to aData still waits to be taken off.
    virtual bool RozchodNeeded(const QDateTime &aData) = 0;
    // Records the bar stock snapshot; false when it failed.
    virtual bool ZapiszBarStany() = 0;
    // Takes off everything pending sold up to aData in one transaction of
    // its own, with its progress box, messages and shortage window; reports
    // its failures itself.
    virtual void ZdejmijZMagazynuApp(const QDateTime &aData) = 0;
};

class TdmBarMagazynNull : public TdmBarMagazyn
{
public:
    void SetSession(const QSqlDatabase &) override {}
    qint32 ZdejmijZMagazynuNrTr(qint32) override { return 0; }
    qint32 ZdejmijZMagazynuNDRID(qint32) override { return 0; }
    qint32 ZdejmijZMagazynuZwrotParID(qint32) override { return 0; }
    QList<qint32> vtBrakiPozTow() const override { return {}; }
    bool RozchodNeeded(const QDateTime &) override { return false; }
    bool ZapiszBarStany() override { return false; }
    void ZdejmijZMagazynuApp(const QDateTime &) override {}
};

using TBarMagazynFactory = std::function<std::unique_ptr<TdmBarMagazyn>()>;

namespace detail {
inline TBarMagazynFactory &barMagazynSlot()
{
    static TBarMagazynFactory slot;
    return slot;
}
} // namespace detail

// The program-wide maker, filled by the warehouse module at the start; the
// engines use it when their own environment names none. Answers the old one.
inline TBarMagazynFactory SetBarMagazynFabryka(TBarMagazynFactory fabryka)
{
    TBarMagazynFactory old = std::move(detail::barMagazynSlot());
    detail::barMagazynSlot() = std::move(fabryka);
    return old;
}

// A module from 'own' when given, else from the program-wide maker, else the
// null module.
inline std::unique_ptr<TdmBarMagazyn> NowyBarMagazyn(const TBarMagazynFactory &own = {})
{
    if (own)
        return own();
    if (detail::barMagazynSlot())
        return detail::barMagazynSlot()();
    return std::make_unique<TdmBarMagazynNull>();
}

} // namespace vask::warehouse
