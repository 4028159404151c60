#pragma once

// "Przegląd dokumentów przychodu" (MDI child): the header list on top, the
// selected document's lines and, for deliveries, its corrections below, the
// list choice, the filters and the actions on the right. It shows the logic
// of przegdokprzych.h; its view opens the dialogs of the edits of a saved
// receipt, the contractor chooser, the document view and the browser.

#include "purchases/receiptcorrections/przegdokprzych.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;
class QWidget;

namespace vask::purchases {

class TWidokPrzegDokPrzych : public IPrzegDokPrzychWidok
{
public:
    TWidokPrzegDokPrzych(const QSqlDatabase &db, QWidget *okno) : m_db(db), m_okno(okno) {}

    std::optional<QString> Wprowadz(const QString &tytul, const QString &etykieta, const QString &wartosc) override;
    std::optional<qint32> WybierzDostawce(qint32 biezacy) override;
    bool EdytujCene(qint32 liniaID, const QString &etykieta) override;
    bool EdytujIlosc(qint32 liniaID, const QString &etykieta) override;
    std::optional<int> TypDostawy(int biezacy) override;
    void EdytujDateZakupu(qint32 dokID, const QDateTime &biezaca) override;
    void BlokadaModyfikacji() override;
    void Pokaz(qint32 id, int typDok, bool korekta) override;
    void Drukuj(qint32 id, int typDok, bool korekta) override;
    bool OtworzURL(const QString &url) override;

    // What a test replaces: the system's URL handler, the modal run of the
    // dialogs and the input box.
    std::function<bool(const QUrl &)> OtworzAdres;
    std::function<int(QDialog &)> Modalnie = [](QDialog &d) { return d.exec(); };
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> Pole;

private:
    QSqlDatabase m_db;
    QPointer<QWidget> m_okno;
};

class TfPrzegDokPrzych : public QWidget
{
    Q_OBJECT
public:
    TfPrzegDokPrzych(const QSqlDatabase &db, TPrzegDokPrzychSrodowisko srodowisko, QWidget *parent = nullptr);
    ~TfPrzegDokPrzych() override;

    TPrzegDokPrzych &Logika() { return *m_logika; }
    TWidokPrzegDokPrzych &Widok() { return m_widok; }
    // The list loaded again with the filters as the widgets hold them.
    void Wczytaj();
    // Re-read keeping the selected header and line.
    void Odswiez();
    int Wiersz() const;
    qint32 LiniaID() const;

    QButtonGroup *rgLista = nullptr;
    QCheckBox *cbKontrahent = nullptr, *cbData = nullptr, *cbKategoria = nullptr;
    QComboBox *cmbKontrahent = nullptr, *cmbKategoria = nullptr;
    QDateEdit *dtOd = nullptr, *dtDo = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *gridNaglowki = nullptr, *gridLinie = nullptr;
    QListWidget *lstKorekty = nullptr;
    QWidget *panelKorekty = nullptr, *panelKategoria = nullptr, *panelKontrahent = nullptr, *panelDaty = nullptr;
    QPushButton *btnPokaz = nullptr, *btnDrukuj = nullptr, *btnEdycjaCeny = nullptr, *btnEdycjaIlosci = nullptr,
                *btnEdNrDost = nullptr, *btnEdKontrah = nullptr, *btnTypDostawy = nullptr, *btnDataZakupu = nullptr,
                *btnBlokuj = nullptr, *btnAkcyza = nullptr, *btnFaktZakupu = nullptr, *btnEdWartBrutto = nullptr,
                *btnAdresURL = nullptr, *btnEdLicznikow = nullptr, *btnZamknij = nullptr;

private:
    void pokazNaglowki();
    void pokazLinie();
    void wykonaj(const std::function<void(int)> &akcja);

    TWidokPrzegDokPrzych m_widok;
    std::unique_ptr<TPrzegDokPrzych> m_logika;
    QSplitter *m_splitter = nullptr;
};

} // namespace vask::purchases
