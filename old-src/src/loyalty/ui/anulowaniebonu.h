#pragma once

// A voucher cancelled with a cash payment (KW): the cash desk's own dialog,
// handed the document already filled with the voucher's description, value
// and customer; the cash desk's save cancels the voucher in its transaction
// and checks its own KW right, as for every caller.

#include "cash/ckpkw.h"

#include <memory>

namespace vask::loyalty {

class TwKPKWAnulowanieBonu : public cash::TwKPKW
{
public:
    TwKPKWAnulowanieBonu(std::unique_ptr<cash::TwKPKW> okno, QString opis, Currency kwota, qint32 kontrahent);

    void Informacja(const QString &text) override { m_okno->Informacja(text); }
    bool Pytanie(const QString &text) override { return m_okno->Pytanie(text); }
    void PokazCzekaj(const QString &text) override { m_okno->PokazCzekaj(text); }
    void UkryjCzekaj() override { m_okno->UkryjCzekaj(); }
    bool EdytujDokument(cash::TcKPKW &ctx, cash::TeKPKW &doc, bool edycja) override;
    void PokazListe(cash::TcKPKW &ctx) override { m_okno->PokazListe(ctx); }
    bool EdytujKwote(QString &nazwa, Currency &kwota) override { return m_okno->EdytujKwote(nazwa, kwota); }
    bool WybierzRodzajWaluty(qint32 TypDok, bool &PLN) override { return m_okno->WybierzRodzajWaluty(TypDok, PLN); }
    bool EdytujWalute(cash::TcKPKW &ctx, cash::TPozWalutyKPKW &w, qint32 TypDok, bool edycja, bool nowa) override
    {
        return m_okno->EdytujWalute(ctx, w, TypDok, edycja, nowa);
    }

private:
    std::unique_ptr<cash::TwKPKW> m_okno;
    QString m_opis;
    Currency m_kwota;
    qint32 m_kontrahent;
    bool m_wypelniony = false;
};

// The KW of the voucher 'bonyID' through the cash desk with the window
// 'okno' (the program's dialogs when null): the answer of its save.
qint32 WystawKWAnulowaniaBonu(cash::TKPKWSrodowisko srodowisko, std::unique_ptr<cash::TwKPKW> okno, qint32 bonyID,
                              const QString &opis, Currency kwota, qint32 kontrahent);

} // namespace vask::loyalty
