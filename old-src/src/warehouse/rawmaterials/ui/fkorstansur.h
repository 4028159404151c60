#pragma once

// "Korekty magazynowe  surowców": raw materials with their stock, the
// counted quantity turned into a receipt or an issue row, and the save of
// both lists as a KS+ and a KS- document.

#include "warehouse/rawmaterials/korstansur.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::warehouse {

class TfKorStanSur : public QWidget
{
    Q_OBJECT

public:
    // 'korektaSlownik': Dokumenty\KorektaSlownik, each list then asks for a reason.
    TfKorStanSur(std::unique_ptr<TKorStanSur> korekta, QSqlDatabase db, bool korektaSlownik,
                 QWidget *parent = nullptr);
    ~TfKorStanSur() override;

    TKorStanSur &Korekta() { return *m_korekta; }
    // The quantity dialog and the line editor are shown through this; tests answer them.
    std::function<int(QDialog &)> PokazDialog;

    void OdswiezListe();
    void Dodaj();
    void EdytujPrzychod();
    void EdytujRozchod();
    void UsunPrzychod();
    void UsunRozchod();
    // Both lists are saved; the window closes when both went in.
    void Zatwierdz();

    goods::TfrmPozTowTree *drzewo;
    QLineEdit *eSzukaj;
    QComboBox *cbSort;
    QTableWidget *gridSurowce, *gridPrzych, *gridRozch;
    QComboBox *cbKorektaPrzych, *cbKorektaRozch;
    QLineEdit *eOpisPrzych, *eOpisRozch;
    QPushButton *bDodaj, *bPrzychEdytuj, *bUsun, *bDodajRozch, *bRozchEdytuj, *bRozchUsun, *bZatwierdz, *bAnuluj;

private:
    int pokaz(QDialog &d);
    const TSurowiecStanu *wybrany() const;
    // The counted quantity, in the mode given; false when cancelled.
    bool ilosc(const QString &nazwa, const QString &jm, Currency jest, Currency maByc, int typ, Currency &roznica);
    // The line editor for a receipt of 'ilosc'; false when cancelled.
    bool przychod(qint32 pozTowID, Currency ilosc, std::optional<Currency> cena, Currency wartosc, bool preset);
    void edytujPrzychod(int wiersz);
    void edytujRozchod(int wiersz);
    void pokazListy();
    TKorektaSur korekta(const QComboBox *cb) const;
    void szukaj(const QString &t);

    std::unique_ptr<TKorStanSur> m_korekta;
    QSqlDatabase m_db;
    bool m_korektaSlownik;
    QList<TSurowiecStanu> m_surowce;
    QList<TKorektaSur> m_slownik;
    QWidget *m_panelPrzych, *m_panelRozch;
};

} // namespace vask::warehouse
