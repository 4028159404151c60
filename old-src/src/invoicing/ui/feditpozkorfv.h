#pragma once

// "Pozycja faktury korygującej": one position of an invoice correction.
// The figures are worked out by PoliczPozycjeKorekty (invoicing/fvkorlogic.h);
// the quantity of fuel is typed in litres and kept in hundredths of a litre.

#include "core/ui/vxlform.h"
#include "db/records/odadokrozch.h"
#include "invoicing/fvkorlogic.h"

#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vask::invoicing {

class TfEditPozKorFV : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfEditPozKorFV(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // Fills the editor; goods can be chosen only for a new position.
    void SetData(const db::TRecPozDokRozch &poz, bool CanEdit, bool Nowy, bool Paliwo);
    // The position with the edits (valid after "&Zatwierdź").
    const db::TRecPozDokRozch &Pozycja() const { return m_poz; }
    bool Paliwo() const { return m_paliwo; }

    // Runs the editor on 'poz'; true (and the edits written into it) on "&Zatwierdź".
    static bool Edytuj(QWidget *parent, const QSqlDatabase &session, db::TRecPozDokRozch &poz, bool CanEdit,
                       bool Nowy, bool Paliwo);

    // The computed amounts, hundredths; nullopt (and 0 from the four below)
    // when the typed figures do not fit the position.
    std::optional<TPozKorFVWynik> Wynik() const;
    qint64 CenaPoRabacie() const;
    qint64 WartoscRabatu() const;
    qint64 Wartosc() const;
    qint64 WartoscVat() const;

    QComboBox *cbNazwa = nullptr;
    QLineEdit *eCenaPrzed = nullptr;
    QLineEdit *eCenaPo = nullptr;
    QLineEdit *eRabatZl = nullptr;
    QLineEdit *eRabatProc = nullptr;
    QLineEdit *eWartRabatu = nullptr;
    QLineEdit *eVatProc = nullptr;
    QComboBox *cbSymbolVat = nullptr;
    QLineEdit *eIlosc = nullptr;
    QLineEdit *eWartosc = nullptr;
    QLineEdit *eWartVat = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void accept() override;

private:
    struct Towar
    {
        qint32 ID = 0;
        QString Nazwa;
        bool Paliwo = false;
        qint32 Cena = 0;
        QString SWW;
        qint32 VatProc = 0;
        qint32 VatSymbol = 0;
    };
    struct Stawka
    {
        qint32 Symbol = 0;
        qint32 Wartosc = 0;
    };

    void wczytajSlowniki();
    void wybranoTowar(int index);
    void wybranoSymbol(int index);
    void przelicz();
    TPozKorFVDane dane() const;

    QSqlDatabase m_db;
    db::TRecPozDokRozch m_poz;
    bool m_paliwo = false;
    bool m_wypelnianie = false;
    QList<Towar> m_towary;
    QList<Stawka> m_stawki;
    QString m_sww;
};

} // namespace vask::invoicing
