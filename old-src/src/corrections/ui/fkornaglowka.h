#pragma once

// The header-correction dialogs: "Korekta danych nabywcy i odbiorcy" (the
// recipient and the buyer), "Korekta pojazdu" (the registration number), the
// split-payment dialog and "Przyczyna korekty" (the reason). They read the
// document and answer OK or Cancel; the engine writes. Messages go through
// the prompt.

#include "corrections/korektynaglowka.h"
#include "core/ui/vxlform.h"
#include "invoicing/korrozchprzyczyna.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vask::corrections {

// One side of "Korekta danych nabywcy i odbiorcy" as its panel shows it.
struct TStronaKorekty
{
    qint32 ID = 0;
    QString Nazwa, KodPoczt, Miasto, Poczta, UlicaNr, NIP, Regon;
    int Kraj = -1; // the country list's index
    int Typ = 0;   // "Typ działalności": Firma - 1
    // Unchanged: the IDs, the seven texts letter for letter, both indexes.
    friend bool operator==(const TStronaKorekty &, const TStronaKorekty &) = default;
};

// A panel of nine fields of one side.
class TPanelKontrahenta
{
public:
    TPanelKontrahenta(QWidget *parent, const QString &tytul, bool edytowalny);

    void Pokaz(const TStronaKorekty &s);
    // What the panel shows, with the ID it was given.
    TStronaKorekty Strona() const;
    // Buttons below the fields, one a row.
    void DodajPrzyciski(std::initializer_list<QPushButton *> przyciski);

    QGroupBox *Panel = nullptr;
    QLineEdit *edNazwa = nullptr, *edKodPoczt = nullptr, *edMiasto = nullptr, *edPoczta = nullptr,
              *edUlicaNr = nullptr, *edNIP = nullptr, *edRegon = nullptr;
    QComboBox *cbKraj = nullptr, *cbTyp = nullptr;

private:
    qint32 m_id = 0;
};

class TFKorKontrahent : public TfVxlForm
{
    Q_OBJECT

public:
    TFKorKontrahent(QWidget *parent, QSqlDatabase session);
    ~TFKorKontrahent() override;

    void SetDokID(qint32 id);
    qint32 DokID() const { return FDokID; }
    void SetKontrahentPrzedID(qint32 id);
    void SetKontrahentPoID(qint32 id);
    void SetPlatnikPrzedID(qint32 id);
    void SetPlatnikPoID(qint32 id);
    qint32 KontrahentPrzedID() const { return FKontrahentPrzedID; }
    qint32 KontrahentPoID() const { return FKontrahentPoID; }
    qint32 PlatnikPrzedID() const { return FPlatnikPrzedID; }
    qint32 PlatnikPoID() const { return FPlatnikPoID; }
    void SetOdbiorca(const QString &v);
    void SetNrRej(const QString &v);

    bool KontrahentNieZmieniony() const;
    bool PlatnikNieZmieniony() const;
    // What the caller writes after OK.
    TKorektaKontrahentaDane Dane() const;

    void WybierzOdbiorce();
    void WybierzNabywce();
    void UsunNabywce();
    void Zatwierdz();

    // The contractor picker of kind 6 or 4 on the current ID (TFWybKontrah
    // by default): the chosen ID, nullopt on Cancel.
    std::function<std::optional<qint32>(int rodzaj, qint32 biezacy)> WybierzKontrahenta;

    TPanelKontrahenta *paKontrahentPrzed = nullptr, *paKontrahentPo = nullptr, *paPlatnikPrzed = nullptr,
                      *paPlatnikPo = nullptr;
    QLineEdit *edPrzyczyna = nullptr, *edOsobaOdb = nullptr, *edNrRej = nullptr;
    QPushButton *bWybierzOdbiorce = nullptr, *bWybierzNabywce = nullptr, *bUsunNabywce = nullptr,
                *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    // The current contractor card of the ID; a zero ID an empty domestic side.
    TStronaKorekty karta(qint32 id) const;

    QSqlDatabase m_db;
    qint32 FKontrahentPrzedID = 0, FKontrahentPoID = 0, FPlatnikPrzedID = 0, FPlatnikPoID = 0, FDokID = 0;
    QString FOdbiorca, FNrRej;
};

class TFKorPojazd : public TfVxlForm
{
    Q_OBJECT

public:
    TFKorPojazd(QWidget *parent, QSqlDatabase session);

    void SetDokID(qint32 id);
    qint32 DokID() const { return FDokID; }
    QString NrRejPrzed() const { return FNrRejPrzed; }

    bool BrakNRRej() const;
    bool BrakODbiorcy() const;
    bool PojazdNieZmieniony() const;
    void Zatwierdz();

    QLineEdit *edNrRej = nullptr, *edPrzyczyna = nullptr, *edOsobaOdb = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    QSqlDatabase m_db;
    qint32 FDokID = 0;
    QString FNrRejPrzed;
};

class TFKorSP : public TfVxlForm
{
    Q_OBJECT

public:
    TFKorSP(QWidget *parent, QSqlDatabase session);

    void SetDokID(qint32 id);
    qint32 DokID() const { return FDokID; }
    qint32 SpliPayment() const { return FSpliPayment; }

    bool BrakODbiorcy() const;
    void Zatwierdz();

    QCheckBox *cbSplitPayment = nullptr;
    QLineEdit *edPrzyczyna = nullptr, *edOsobaOdb = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    QSqlDatabase m_db;
    qint32 FDokID = 0;
    qint32 FSpliPayment = 0;
};

class TfKorRozchPrzyczynaOkno : public QDialog
{
    Q_OBJECT

public:
    TfKorRozchPrzyczynaOkno(QWidget *parent, QSqlDatabase session);

    // The text of an in-memory record, in edit or view mode.
    void SetDok(const QString &Uwagi, bool CanEdit);
    // The stored Uwagi of DODNAGROZCH row DodRecID; a new correction
    // (Korekta) starts empty and takes "Odbiorca dokumentu:".
    void SetDokID(qint32 DodRecID, bool CanEdit, bool Korekta);

    QString Przyczyna() const;
    QString Odbiorca() const;

    QPlainTextEdit *mePrzyczyna = nullptr;
    QLineEdit *edOdbiorca = nullptr;
    QPushButton *bZamknij = nullptr, *bAnuluj = nullptr, *bZatwierdz = nullptr;

private:
    void tryb(bool CanEdit);

    QSqlDatabase m_db;
    bool FKorekta = false;
};

// How the program's dialogs are shown (exec by default); tests answer them.
using TPokazOkno = std::function<int(QDialog &)>;

// The program's header-correction dialogs, modal.
class TWidokKorektNaglowkaOkna : public IWidokKorektNaglowka
{
public:
    explicit TWidokKorektNaglowkaOkna(QSqlDatabase session, TPokazOkno pokaz = {});
    bool KorektaKontrahenta(qint32 DokID, TKorektaKontrahentaDane &dane) override;
    bool KorektaPojazdu(qint32 DokID, QString &NrRej, QString &Przyczyna, QString &OsobaOdb) override;
    bool KorektaPrzyczyny(qint32 DokID, QString &Przyczyna, QString &Odbiorca) override;
    bool KorektaSplitPayment(qint32 DokID, bool &SplitPayment, QString &Przyczyna, QString &OsobaOdb) override;

private:
    QSqlDatabase m_db;
    TPokazOkno m_pokaz;
};

// The reason dialog as the invoicing's correction window reaches it.
class TKorRozchPrzyczynaDialog : public invoicing::TfKorRozchPrzyczyna
{
public:
    explicit TKorRozchPrzyczynaDialog(QSqlDatabase session, TPokazOkno pokaz = {});
    bool Edytuj(QWidget *parent, QString &Przyczyna) override;
    void Pokaz(QWidget *parent, qint32 DodID) override;

private:
    QSqlDatabase m_db;
    TPokazOkno m_pokaz;
};

} // namespace vask::corrections
