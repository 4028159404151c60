#pragma once

// The electronic delivery dialog's direct import without its window: a
// delivery note searched in the WF-MAG or Studio System database, its
// positions fetched, assigned, corrected or dropped, the three warnings, and
// the acceptance that hands the positions to the receipt editor.

#include "core/ui/prompt.h"
#include "purchases/edelivery/elekdostlogika.h"
#include "purchases/edelivery/impss.h"
#include "purchases/edelivery/impwfmag.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

class IFormaDostawy;

// The source chosen in "Importować z".
enum TZrodloImportu { ziBrak = 0, ziWFMag = 1, ziStudioSystem = 2 };

class TImportBezposredni
{
public:
    // The head office's settings accessor after connecting to it, null with
    // the reason in 'blad'.
    using TPolaczCentrale = std::function<TRegAccess *(QString &blad)>;
    // 'stacja' the station's global settings.
    TImportBezposredni(QSqlDatabase db, TRegAccess *stacja, TPolaczCentrale centrala, PromptParent parent = {});
    ~TImportBezposredni();

    // How the outside database is reached (none: ODBC) and which SQL it speaks.
    std::function<std::unique_ptr<db::OutsideSql>()> NowePolaczenie;
    TDialektZewn Dialekt = TDialektZewn::MsSql;

    // Fixed once chosen; "-" chooses nothing.
    void UstawZrodlo(int item);
    int Zrodlo() const { return m_zrodlo; }

    // "&Szukaj dokumentu": nothing for a number of one character; a failed
    // connection is shown. True when notes were found ("Pobierz pozycje dok.").
    bool Szukaj(const QString &numer);
    const db::TMemDataSet &Dokumenty() const { return m_dokumenty; }
    bool PokazujePozycje() const { return m_pozycje; }
    // "Pobierz pozycje dok." on the found note 'wiersz': its number (and for
    // Studio System its date) into the receipt editor; 'krok' hears ".", ".."
    // and "..." as it goes.
    bool Pobierz(int wiersz, IFormaDostawy &forma, const std::function<void(const QString &)> &krok = {});
    // The module of the source (null before a search).
    TImpDokZewn *Modul() const { return m_modul.get(); }

    // "Wartość brutto: ...   Wartość netto zakupu: ..." ("Ilość poz: n  " first for Studio System).
    QString Informacja() const;
    bool BrakArtykulow() const { return m_brak; }
    bool RozneCeny() const { return m_rozne; }
    bool CenyZakupuWieksze() const { return m_ceny; }
    const QStringList &dupIDs() const { return m_dupIDs; }

    void Przypisz(int wiersz, qint32 PozTowID, const QString &nazwa);
    // Whether the position may be edited: one without an article is refused
    // with "Przypisz pozycje do artykułu.".
    bool MoznaEdytowac(int wiersz);
    // The editor's values back, when quantity and sale price are above 0.
    void ZapiszEdycje(int wiersz, Currency ilosc, Currency cenaSprz, Currency cenaZakNetto);
    void Usun(int wiersz);
    // The web colour of a row of the grid, empty for none.
    QString Kolor(int wiersz) const;

    // "Zatwierdź" of the direct import: false while the dialog stays open.
    bool Zatwierdz(IFormaDostawy &forma);
    int RodzajDostawy() const { return m_rodzaj; }

private:
    void pasy();
    QString tytul() const;

    QSqlDatabase m_db;
    TRegAccess *m_stacja;
    TPolaczCentrale m_centrala;
    PromptParent m_parent;
    int m_zrodlo = ziBrak;
    int m_rodzaj = 0;
    std::unique_ptr<TImpDokZewn> m_modul;
    TImpDokzWFMag *m_wf = nullptr;
    TImpDokzSS *m_ss = nullptr;
    db::TMemDataSet m_dokumenty;
    bool m_pozycje = false;
    bool m_brak = false, m_rozne = false, m_ceny = false;
    QStringList m_dupIDs;
};

} // namespace vask::purchases
