#pragma once

// The fiscal printers' service as the sales documents ask it: whether a
// document must be fiscalised. The fiscal subsystem fills this interface with
// its client; until then TFiskRestManagerUstawienia answers from the
// fiscalisation settings alone.

#include "core/settings/regaccess.h"

#include <QString>

#include <functional>
#include <memory>

namespace vask::devices {

class TFiskRestManager
{
public:
    virtual ~TFiskRestManager() = default;
    // DocType the document kind, DocTypeRef the kind it refers to (12 a
    // receipt, 3 a delivery note), PaymentFormType the payment form's kind
    // bits without 128.
    virtual bool NeedToBeFiscalizedPaymentForm(qint32 DocType, qint32 DocTypeRef, qint32 PaymentFormType) = 0;
};

// The rule of the fiscalisation settings (global scope of 'reg').
class TFiskRestManagerUstawienia : public TFiskRestManager
{
public:
    explicit TFiskRestManagerUstawienia(TRegAccess &reg) : m_reg(reg) {}

    bool NeedToBeFiscalizedPaymentForm(qint32 DocType, qint32 DocTypeRef, qint32 PaymentFormType) override
    {
        const QString fisk = QStringLiteral("Sprzedaz\\Fiskalizacja");
        switch (DocType) {
        case 12:
            return true;
        case 3:
            return m_reg.ReadBool(fisk + QStringLiteral("\\Gotowka"), QStringLiteral("FiskalizowacWZ"), false);
        case 4:
            return m_reg.ReadBool(fisk, QStringLiteral("FiskalizowacRW"), false);
        case 7:
            return m_reg.ReadBool(fisk, QStringLiteral("FiskalizowacPrzelania"), false);
        case 1: {
            QString sekcja;
            switch (PaymentFormType) {
            case 1: sekcja = QStringLiteral("\\Gotowka"); break;
            case 2: sekcja = QStringLiteral("\\Kredyt"); break;
            case 4: sekcja = QStringLiteral("\\Karta"); break;
            case 8: sekcja = QStringLiteral("\\Czek"); break;
            case 64: sekcja = QStringLiteral("\\BonRolniczy"); break;
            default: break;
            }
            QString wartosc;
            if (DocTypeRef == 3)
                wartosc = QStringLiteral("FiskalizowacFVdoWZ");
            else if (DocTypeRef != 12)
                wartosc = QStringLiteral("FiskalizowacFV");
            if (!sekcja.isEmpty() && !wartosc.isEmpty() && m_reg.ValueExists(fisk + sekcja, wartosc))
                return m_reg.ReadBool(fisk + sekcja, wartosc, false);
            return DocTypeRef != 12 && DocTypeRef != 3
                   && m_reg.ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), 0) == 1;
        }
        default:
            return false;
        }
    }

private:
    TRegAccess &m_reg;
};

using TFiskRestManagerFactory = std::function<std::unique_ptr<TFiskRestManager>(TRegAccess &globalReg)>;

} // namespace vask::devices
