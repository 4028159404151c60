#pragma once

// The module object behind the sales-document browser and the text-template
// printouts of sales documents: the template choice of both template sets,
// the office printouts on the fiscal printer, the follow-up printouts of an
// invoice (its correction or correction note, the summaries of the delivery
// notes or receipts it was made from), the foreign-currency confirmation,
// the preview, the CSV file of a document and the showing of a document.
//
// Every routine does nothing while the program's template printer does not
// exist. Questions and messages go through the user-interface object.

#include "core/ui/controlobj.h"
#include "core/util/types_.h"
#include "goods/card/modulprzegladdr.h"
#include "invoicing/printrecords.h"
#include "invoicing/viewdokrozchdata.h"
#include "sales/dokrozchdruk.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class ActionOpeners;
class TConfigFile;
}

namespace vask::invoicing {

class TUIPrzegladDR;

class TModulPrzegladDR : public TControlObj
{
public:
    // 'session': the documents' session (the main session when not valid).
    explicit TModulPrzegladDR(const QSqlDatabase &session = QSqlDatabase());
    ~TModulPrzegladDR() override;

    using TControlObj::Init;
    // The run method: the user-interface object, the template-set switch,
    // then the browser window.
    void Init();
    // The same without the window.
    void InitBezOkna();
    void Done() override;
    void Uruchom() override { Init(); }

    void DrukujDokument(int ID, int TypDok, const QString &Tytul, TGrupowyWydrukDokumentow *Grupa,
                        const QString &TypTransakcji, int Wlasciciel, int DotyczyTypDok, qint64 StanDok);
    void DrukujDokumentNaEkran(int ID, int TypDok, const QString &Tytul, TGrupowyWydrukDokumentow *Grupa,
                               const QString &TypTransakcji, int Wlasciciel, int DotyczyTypDok, qint64 StanDok);
    void DrukujZestawienie(int ID, int Wlasciciel);
    void PokazZestawienie(int ID, int Wlasciciel);
    void DrukujPotwPrzyjWalut(int ID, int TypDok, const QString &Tytul);
    void PokazDokument(int ID, int Wlasciciel);
    // The excise-exemption document of delivery note ID with header DokNr
    // (template 147 on the sale printer, Dokumenty\AkcyzaIloscKopii copies).
    void DrukujZwolnienieAkcyzy(int ID, const QString &DokNr);
    // Fills the template into a temporary file and tidies it into 'plik'; the
    // template gets the record it takes, built from 'rec' (180 the short
    // one). With ID 0 nothing is filled, and the tidying's file error (EInOutError)
    // reaches the caller.
    void ZapiszCSV(const sales::TPTDRozchParams &rec, quint16 wzorzec, const QString &plik);

    // The template and title the document gets (also for tests and the browser).
    TWzorzecDR WzorzecDokumentu(int ID, int TypDok, const QString &TypTransakcji, int Wlasciciel,
                                int DotyczyTypDok, qint64 StanDok, bool NaEkran);

    TUIPrzegladDR *UI() const { return FUI.get(); }
    // 1 the first template set, 0 the second.
    quint16 ZestawWzorcow() const { return FZestawWzorcow; }
    QSqlDatabase Session() const;

protected:
    // Where the template-set switch is read: the workstation's configuration.
    virtual TConfigFile *KonfiguracjaPrzelacznika() const;

private:
    void utworzUI();
    void czytajPrzelacznik();
    bool mozliwoscWyboruWydruku() const;
    QString drukarka(TDrukarkaDR d) const;
    // The printout on its printer; the error box on a failure.
    void drukuj(quint16 wzorzec, void *rec, TDrukarkaDR d, const QString &tytul);
    void drukujNaFiskalnej(quint16 wzorzec, void *rec);
    void podglad(quint16 wzorzec, void *rec, TDrukarkaDR d);
    void bladWydruku(int kod);
    void zestawienia(const TNaglowekDR &n, const QString &Tytul, TGrupowyWydrukDokumentow *Grupa, bool pytaj,
                     bool naEkran, int Wlasciciel);

    QSqlDatabase m_session;
    std::unique_ptr<TUIPrzegladDR> FUI;
    quint16 FZestawWzorcow = 0;
};

// The texts of the module's questions.
QString PytanieKorektaDoFV();
QString PytanieZestawienieWZ();
QString PytanieZestawieniePAR();
QString PytaniePotwWalut();

// Registers the browser module as the opener of "Przeglad dokumentów rozchodu",
// and as the program's show-document service (the goods card's issue history).
void RegisterPrzegladDROpeners(ActionOpeners &openers);

// Shows a document's printout on screen through a windowless browser module
// made for each call on the main session.
class TPokazDokumentuPrzegladDR : public goods::IModulPrzegladDR
{
public:
    explicit TPokazDokumentuPrzegladDR(QSqlDatabase session = QSqlDatabase()) : m_session(std::move(session)) {}
    void DrukujDokumentNaEkran(qint32 dokId, qint32 typDok, const QString &typTransakcji, qint32 dotyczyTypDok,
                               qint32 stanDokumentu) override;

private:
    QSqlDatabase m_session;
};

} // namespace vask::invoicing
