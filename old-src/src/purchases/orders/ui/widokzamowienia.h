#pragma once

// The order module's windows: the browser, the editor beside it in the main
// window's area, the supplier picker, the barcode choice and the line editor.

#include "purchases/orders/modzamowienie.h"

#include <QPointer>

namespace vask::purchases {

class TFWybZam;
class TfEdZam;

class TWidokZamowienia : public IWidokZamowienia
{
public:
    TWidokZamowienia(const QSqlDatabase &db, TRegAccess *global, quint8 rodzajStacji)
        : m_db(db), m_global(global), m_rodzajStacji(rodzajStacji)
    {
    }
    ~TWidokZamowienia() override;

    QObject *PokazPrzeglad(TModZamowienie &modul) override;
    void WlaczPrzeglad(bool wlaczony) override;
    void OdswiezPrzeglad() override;
    QObject *PokazEdytor(TModZamowienie &modul) override;
    void ZamknijEdytor() override;
    void OdswiezPozycje() override;
    qint32 WybierzDostawce() override;
    std::optional<QString> WybierzEAN(qint32 pozTowId, const QStringList &kody) override;
    bool EdycjaPozycji(TEdPozZamLogika &edytor) override;
    void Komunikat(const QString &tekst) override;
    bool Pytanie(const QString &tekst) override;
    bool EdytorAktywny() const override;

    TFWybZam *Przeglad() const { return m_przeglad.data(); }
    TfEdZam *Edytor() const { return m_edytor.data(); }

private:
    QWidget *rodzic() const;
    QSqlDatabase m_db;
    TRegAccess *m_global;
    quint8 m_rodzajStacji;
    QPointer<TFWybZam> m_przeglad;
    QPointer<TfEdZam> m_edytor;
};

} // namespace vask::purchases
