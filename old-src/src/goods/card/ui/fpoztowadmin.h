#pragma once

// "Kartoteka pozycji towarowych": the goods catalogue browser over
// TPozTowAdmin, the chooser "Wybierz asortyment" made from it, and the
// catalogue module the main window starts, which keeps the browser and the
// open card together for TModulPozTow.

#include "core/ui/controlobj.h"
#include "goods/card/modulpoztow.h"
#include "goods/card/poztowadmin.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace vask {
class ActionOpeners;
}

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::goods {

class TfrmPozTowTree;

class TfPozTowAdmin : public QWidget
{
    Q_OBJECT

public:
    // 'tekstyWgKlucza': the browser reads its texts by key; the chooser keeps
    // the captions built into the form.
    explicit TfPozTowAdmin(QSqlDatabase session, QWidget *parent = nullptr, bool tekstyWgKlucza = true);
    ~TfPozTowAdmin() override;

    TPozTowAdmin &Logika() { return m_logika; }
    void SetControl(TModulPozTow *modul) { m_logika.ControlObj = modul; }
    void Ustaw(qint32 id);
    void SetOnBarCode(const QString &kod);
    // Rebuilds the list from the boxes, the tree and the order.
    void Odswiez();

    qint32 GetSelectedPozTowID() const;
    QString GetSelectedPozTowName() const;
    qint16 GetSelectedTypPoztow() const;

    TfrmPozTowTree *frmTree = nullptr;
    QCheckBox *cbArtykuly = nullptr, *cbPrasa = nullptr, *cbPaliwa = nullptr, *cbPPN = nullptr, *cbUslugi = nullptr,
              *cbKomplety = nullptr, *cbSurowce = nullptr, *cbZlozone = nullptr, *cbOpakowania = nullptr,
              *cbTowaryNP = nullptr, *cbStanyZerowe = nullptr, *cbPremiowane = nullptr, *cbPozaCentrala = nullptr,
              *cbPokazUsuniete = nullptr;
    QComboBox *cbKolejnosc = nullptr;
    QLineEdit *eSzukaj = nullptr;
    // Typing searches 700 ms after the last keystroke; a text set by code
    // (the box without the focus) searches at once.
    QTimer SzukajTO;
    // The list's rows as its browse query holds them: scrolling fetches the
    // pages after and before.
    QTableView *grid = nullptr;
    QPushButton *bNowa = nullptr, *bEdytuj = nullptr, *bPokaz = nullptr, *bUsun = nullptr, *bNarzutGrupy = nullptr,
                *bNarzutPozycji = nullptr, *bEdytujGTU = nullptr, *bCenaBazowa = nullptr, *bWszystkie = nullptr,
                *bZamknij = nullptr;
    // The operations behind the buttons, the function keys and the list's
    // context menu; acDelete restores while deleted items are shown.
    QAction *acNew = nullptr, *acEdit = nullptr, *acShow = nullptr, *acDelete = nullptr, *acEditGTU = nullptr,
            *acGrupaNarzut = nullptr, *acNarzutPozTow = nullptr, *acCenaBazowa = nullptr, *acSelectAll = nullptr,
            *acClose = nullptr;
    QMenu *pmPozTow = nullptr;
    // The grid's columns as shown.
    const QList<TKolumnaPozTow> &Kolumny() const { return m_logika.Lista()->Kolumny(); }
    // Hides and disables the item operations (the chooser).
    void UkryjOperacje();

    // The markup, base-price and GTU dialogs; the real ones unless replaced
    // (tests).
    std::function<void(qint32 grupaId, const QString &grupa)> OtworzNarzutGrupy;
    std::function<void(qint32 pozTowId, const QString &nazwa)> OtworzNarzutPozycji;
    std::function<void(qint32 pozTowId, const QString &nazwa)> OtworzCeneBazowa;

protected:
    void pokazWiersze();
    void czytajFiltr();
    bool m_doEvents = false;

private:
    void wszystkie();
    void szukaj(const QString &tekst);
    void ukryjKolumny();
    void czytajZaznaczone();
    void zaznaczWszystko();
    void edytujGTU();
    void kliknietaKolumna(int kolumna);
    void dostepnosc();

    QSqlDatabase m_db;
    TPozTowAdmin m_logika;
    bool m_operacje = true;
    bool m_zaznaczanie = false; // "Zaznacz wszystko" selecting the rows held
};

// The modal chooser: no item operations, kept between uses.
class TfPozTowWyb : public QDialog
{
    Q_OBJECT

public:
    explicit TfPozTowWyb(QSqlDatabase session, QWidget *parent = nullptr);

    TfPozTowAdmin *Lista() const { return m_lista; }
    qint32 GetSelectedPozTowID() const { return m_lista->GetSelectedPozTowID(); }
    QString GetSelectedPozTowName() const { return m_lista->GetSelectedPozTowName(); }
    qint16 GetSelectedTypPoztow() const { return m_lista->GetSelectedTypPoztow(); }
    QPushButton *bWybierz = nullptr;

private:
    TfPozTowAdmin *m_lista = nullptr;
};

// The one chooser of the program: made on first use; true on "Wy&bierz".
bool PokazWyborAsortymentu(QSqlDatabase session, TfPozTowWyb **wybor = nullptr);
void ZwolnijWyborAsortymentu();

// The catalogue module of the main window's "Kartoteka" (start parameter 12).
class TKartotekaPozTow : public TControlObj, public IOknaPozTow
{
public:
    explicit TKartotekaPozTow(int parametr, QSqlDatabase session = {}, QWidget *windowParent = nullptr);
    ~TKartotekaPozTow() override;

    void Uruchom() override;
    TControlObj *Zamknij() override;

    TModulPozTow &Modul() { return *m_modul; }
    TfPozTowAdmin *Przegladarka() const { return m_okno; }

    // IOknaPozTow
    bool WybierzTyp(qint16 *typ) override;
    std::unique_ptr<IKartaModulu> UtworzKarte(TModulPozTow &modul) override;
    void Ustaw(qint32 id) override;
    void SetOnBarCode(const QString &kod) override;
    bool PodajKodKreskowy(QString *kod, qint32 *ilosc) override;
    bool OknoAktywne() override;
    void Czekaj(const QString &tekst) override;
    void KoniecCzekania() override;

    // The shared please-wait window unless replaced (tests).
    std::function<void(const QString &)> PokazCzekanie;
    std::function<void()> UkryjCzekanie;

private:
    int m_parametr;
    QSqlDatabase m_db;
    QWidget *m_windowParent;
    std::unique_ptr<TModulPozTow> m_modul;
    TfPozTowAdmin *m_okno = nullptr;
    QWidget *m_karta = nullptr; // the open card window
    std::unique_ptr<devices::TBarCodeNotifier> m_obserwator;
};

void RegisterKartotekaOpeners(ActionOpeners &openers);

} // namespace vask::goods
