#pragma once

// "Przegląd PZ surowców": the raw-material documents of every kind under
// their filters, their lines, the preview and print of template 148, the
// price and quantity corrections and the header edits the user may make.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "warehouse/rawmaterials/przegladpzsur.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vask {
class TdmOperLog;
}

namespace vask::warehouse {

// What the user may do and the settings the browser opens with.
struct TUstawieniaBrPZSur
{
    bool KorektaCeny = false;       // rights 14, bit 8
    bool KorektaIlosci = false;     // rights 14, bit 4
    bool EdycjaKontrah = false;     // rights 38, bit 32 with their settings
    bool EdycjaNrDost = false;
    bool EdycjaDataZakupu = false;
    bool KorektaSlownik = false;
    int ModyfikacjaIleDni = 0;
    QDate DostepOd{};               // the user's access limit, none when null
};

class TFBrPZSur : public QWidget
{
    Q_OBJECT

public:
    TFBrPZSur(QSqlDatabase db, TUstawieniaBrPZSur u, TdmOperLog *log = nullptr, const Clock *zegar = nullptr,
              QWidget *parent = nullptr);

    void Odswiez(qint32 naId = 0);
    qint32 BiezacyID() const;
    void KorygujCene();
    void KorygujIlosc();
    void EdytujNrDost();
    void EdytujKontrahenta();
    void DataZakupu();

    // Collaborators; tests replace them.
    std::function<qint32()> WybierzDostawce;
    // The value dialog: title, label, preset, range; true with the value on OK.
    std::function<bool(const QString &, const QString &, Currency, Currency, Currency, Currency &)> PodajWartosc;
    std::function<bool(const QString &, const QString &, QString &)> PodajTekst;
    std::function<bool(const QDateTime &)> MoznaModyfikowac;
    std::function<void(qint32)> Pokaz, Drukuj;
    std::function<bool(qint32)> EdytujDate;

    QDateEdit *deOd, *deDo;
    QCheckBox *cbOkres, *cbDostawca, *cbKorekta;
    QLabel *lDostawca;
    QComboBox *cbRodzaj, *cbKategoria;
    QTableWidget *gridNagl, *gridPoz;
    QPushButton *bZamknij, *bDrukuj, *bPokaz, *bKorCena, *bKorIlosc, *bEdKontrah, *bEdNrDost, *bDataZakupu;

private:
    void pokazPozycje();
    const TNaglPZSurWiersz *biezacy() const;
    bool mozna(const char *zablokowany, const QString &podpis);

    QSqlDatabase m_db;
    TUstawieniaBrPZSur m_u;
    TdmOperLog *m_log;
    const Clock &m_zegar;
    qint32 m_kontrahentID = 0;
    QList<TNaglPZSurWiersz> m_nagl;
    QList<TPozPZSurWiersz> m_poz;
};

} // namespace vask::warehouse
