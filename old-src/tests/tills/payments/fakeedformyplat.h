#pragma once

// A payment-form dialog that records what it is told and answers from a
// script: the modal result, the terminal failure, the chosen form, term,
// card form and card amount, and an optional failure of the save. Install()
// puts a maker of such dialogs in place for the life of the object; every
// dialog made shares the one log.

#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "tills/payments/edformyplat.h"

#include <QStringList>

#include <optional>

#include <stdexcept>

namespace vask::cash::test {

struct TFakeEdFormyPlatSkrypt
{
    int wynik = EdFormyPlatOK;
    bool terminalBlad = false;
    qint32 formaPlID = 3;
    qint32 terminPlat = 0;
    qint32 naKarteID = 0;
    Currency naKarte;
    bool zapisRzuca = false;
    // The payment rows on OK: one row of the chosen form with the whole
    // amount, or as given.
    std::optional<QList<TFPlWiersz>> wiersze;
    bool wyslijNaTerminal = false;
    Currency kwotaNaKarte;   // ObliczNewKwotaNaKarte
    bool terminalOK = true;  // NaTerminal's answer
    // What NaTerminal hands back as the terminal's confirmation.
    std::optional<devices::TPaymentConfirmationPrintout> potwierdzenie;
};

struct TFakePutData
{
    qint32 DokID = 0, TypDok = 0, DotyczyTypDok = 0;
    qint64 StanDok = 0;
    qint32 KontrahID = 0, SplitPayment = 0;
    Currency Kwota, KwotaVAT;
    int Minus = 0, TrybPracy = -1;
};

class FakeEdFormyPlat : public TFEdFormyPlat
{
public:
    FakeEdFormyPlat(const TFakeEdFormyPlatSkrypt &skrypt, QStringList &log, QList<TFakePutData> &puts)
        : m_skrypt(skrypt), m_log(log), m_puts(puts)
    {
    }
    void SetEdycjaWalutyObcej(bool on) override { m_log << QStringLiteral("waluta %1").arg(on ? 1 : 0); }
    void PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                 qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, int aTrybPracy) override
    {
        m_puts.push_back({aDokID, aTypDok, aDotyczyTypDok, aStanDok, aKontrahID, aSplitPayment, aKwota, aKwotaVAT,
                          aMinus, aTrybPracy});
        m_log << QStringLiteral("put %1 %2").arg(aDokID).arg(aTypDok);
    }
    int Exec() override
    {
        m_log << QStringLiteral("exec");
        if (m_skrypt.wynik == EdFormyPlatOK && m_wiersze) {
            if (m_skrypt.wiersze) {
                *m_wiersze = *m_skrypt.wiersze;
            } else {
                Currency suma;
                for (const TFPlWiersz &w : *m_wiersze)
                    suma += w.Kwota;
                *m_wiersze = {TFPlWiersz{m_skrypt.formaPlID, suma, m_skrypt.terminPlat, 1}};
            }
        }
        return m_skrypt.wynik;
    }
    void SetFPlDataSet(QList<TFPlWiersz> *rows) override
    {
        m_log << QStringLiteral("wiersze %1").arg(rows ? rows->size() : -1);
        m_wiersze = rows;
    }
    bool WyslijNaTerminal() const override { return m_skrypt.wyslijNaTerminal; }
    Currency ObliczNewKwotaNaKarte() const override { return m_skrypt.kwotaNaKarte; }
    bool NaTerminal(Currency aKwota, devices::TPaymentConfirmationPrintout &dane, qint32 &WorkerID, qint32 forma) override
    {
        m_log << QStringLiteral("terminal %1 %2").arg(aKwota.toDecimalString(2)).arg(forma);
        WorkerID = 7;
        if (m_skrypt.potwierdzenie)
            dane = *m_skrypt.potwierdzenie;
        return m_skrypt.terminalOK;
    }
    void ZapiszZmianeFormyPlatnosci(bool FvZPar) override
    {
        m_log << QStringLiteral("zapisz %1").arg(FvZPar ? 1 : 0);
        if (m_skrypt.zapisRzuca)
            throw std::runtime_error("Terminal nie odpowiada");
    }
    bool FTerminalInCorrect() const override { return m_skrypt.terminalBlad; }
    void GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const override
    {
        m_log << QStringLiteral("get");
        FormPlatID = m_skrypt.formaPlID;
        TerminPlat = m_skrypt.terminPlat;
        NaKarteID = m_skrypt.naKarteID;
        NaKarte = m_skrypt.naKarte;
    }
    void UstawFormePlatnosci(qint32 v) override { m_log << QStringLiteral("forma %1").arg(v); }
    void UstawTerminPlatnosci(qint32 v) override { m_log << QStringLiteral("termin %1").arg(v); }
    void UstawFormeNaKarte(qint32 v) override { m_log << QStringLiteral("karta %1").arg(v); }
    void UstawKwoteNaKarte(Currency v) override { m_log << QStringLiteral("na karte %1").arg(v.toDecimalString(2)); }

private:
    const TFakeEdFormyPlatSkrypt &m_skrypt;
    QStringList &m_log;
    QList<TFakePutData> &m_puts;
    QList<TFPlWiersz> *m_wiersze = nullptr;
};

// Installs the fake's maker while it lives; the previous maker comes back.
class FakeEdFormyPlatInstalacja
{
public:
    FakeEdFormyPlatInstalacja()
    {
        m_old = SetEdFormyPlatFabryka([this](QObject *, const QSqlDatabase &) -> std::unique_ptr<TFEdFormyPlat> {
            ++utworzone;
            return std::make_unique<FakeEdFormyPlat>(skrypt, log, puts);
        });
    }
    ~FakeEdFormyPlatInstalacja() { SetEdFormyPlatFabryka(std::move(m_old)); }
    FakeEdFormyPlatInstalacja(const FakeEdFormyPlatInstalacja &) = delete;
    FakeEdFormyPlatInstalacja &operator=(const FakeEdFormyPlatInstalacja &) = delete;

    TFakeEdFormyPlatSkrypt skrypt;
    QStringList log;
    QList<TFakePutData> puts;
    int utworzone = 0;

private:
    TEdFormyPlatFabryka m_old;
};

} // namespace vask::cash::test
