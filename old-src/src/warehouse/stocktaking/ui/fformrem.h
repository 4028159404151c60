#pragma once

// "Remanent": the stocktaking headers above, the chosen one's sheet below,
// with the opening, refresh, close and delete of a stocktaking and the
// sheet's filters, search, line edit, bulk operations and unknown codes.
// Scanned codes search the sheet by EAN.

#include "core/ui/vxlform.h"
#include "devices/cards/bcodereasubject.h"
#include "warehouse/stocktaking/dmremanent.h"
#include "warehouse/stocktaking/czytnikrem.h"
#include "warehouse/stocktaking/remprint.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace vask::warehouse {

class TFormRem : public TfVxlForm
{
    Q_OBJECT

public:
    // 'globalne': the settings of the CSV folder, 'stanowisko' the
    // workstation's of the reader (the program's when null).
    TFormRem(QSqlDatabase session, TRemanentSrodowisko srodowisko, QWidget *parent = nullptr,
             TRegAccess *globalne = nullptr, TRegAccess *stanowisko = nullptr);
    ~TFormRem() override;

    qint32 WybranyRemanent() const;
    // The sheet after a change of the header, filter, search or sort.
    void OdswiezArkusz();
    void OdswiezNaglowki(qint32 pokaz = 0);
    void PokazWiersz(const QString &nazwaLubEAN);
    // A scanned code: the EAN search with it.
    void Skan(const QString &kod);

    // The printouts of the sheet as it is filtered and searched.
    void Drukuj();
    void DrukujNaEkran();
    void PokazPrzychodRozchod();
    void DrukujDoCSV();
    // The save dialog of the CSV (a file dialog when empty): title, folder,
    // proposed name, filter; the chosen file or empty.
    std::function<QString(const QString &, const QString &, const QString &, const QString &)> ZapiszJako;

    // The reader's exchange: "Wyślij dane", "Odbierz dane", "Dane z pliku".
    void WyslijDane();
    void OdbierzDane();
    void OdbierzDaneZPliku();
    // The open dialog of "Dane z pliku" (a file dialog when empty): the file or empty.
    std::function<QString()> WybierzPlik;
    // The exchange folder (the collector's when empty), for the tests.
    QString FolderWymiany;

    QTableWidget *Naglowki() const { return m_naglowki; }
    QTableWidget *Arkusz() const { return m_arkusz; }

private:
    void NowyRemanent();
    void BtnStanyMagClick();
    void ZamknijRemanent();
    void UsunRemanent();
    void EdycjaPozycji();
    TWidokArkusza widokArkusza() const;
    TImportSrodowisko importu();
    TPTSRem parametry() const;

    class Widok;
    QSqlDatabase m_dmSesja;
    TRegAccess *m_globalne;
    TRegAccess *m_stanowisko;
    QCheckBox *m_cenyZKolektora = nullptr;
    QLineEdit *m_sciezka = nullptr;
    std::unique_ptr<Widok> m_widok;
    std::unique_ptr<TdmRemanent> m_dm;
    QList<TNaglRem> m_listaNaglowkow;
    QList<TWierszRem> m_wiersze;
    QTableWidget *m_naglowki;
    QTableWidget *m_arkusz;
    QRadioButton *m_wszystkie;
    QButtonGroup *m_filtry;
    QButtonGroup *m_sort;
    QLineEdit *m_szukaj;
    QComboBox *m_pole;
    devices::TBarCodeNotifier m_czytnik{this};
};

} // namespace vask::warehouse
