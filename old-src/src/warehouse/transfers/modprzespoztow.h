#pragma once

// Goods moved between stations or to and from a branch warehouse: issued on
// one side (RN) and received on the other (PN) through the stock movement
// engine, one moved quantity per position. The same article may stand in
// several positions.

#include "warehouse/stockmoves/modkorstmag.h"

#include <QString>

#include <optional>

namespace vask::warehouse {

// 0 issue to another station, 1 receipt from another station, 2 MM+, 3 MM-.
enum class TTrybPrzesuniecia : quint8 { WydanieNaStacje = 0, PrzyjecieZeStacji = 1, MMPlus = 2, MMMinus = 3 };

// The position dialog "Edycja stanu magazynowego".
struct TPrzesPozTowDane
{
    QString Nazwa;
    qint32 DecNum = 0;
    Currency Jest;       // read-only
    Currency Ilosc;      // the moved quantity, in/out
    bool EdycjaCen = false;
    Currency VATProcent; // percent
    Currency CenaZakupu; // złoty, net
    Currency CenaBrutto; // złoty, gross sale, in/out
};

class IPrzesPozTowUI
{
public:
    virtual ~IPrzesPozTowUI() = default;
    virtual bool EdytujPozycje(TPrzesPozTowDane &d) = 0;
};

// The next reference after 'ostatni': its first part before "/" read as a
// number (0 when it is none) plus one, the further parts kept; nothing for an
// empty one.
std::optional<QString> ProponujNrReferencyjny(const QString &ostatni);

class TModPrzesPozTow : public TModKorStMag
{
public:
    TModPrzesPozTow(TTrybPrzesuniecia tryb, TKorStMagSrodowisko srodowisko = {});

    TTrybPrzesuniecia Tryb() const { return m_tryb; }
    bool Przyjecie() const
    {
        return m_tryb == TTrybPrzesuniecia::PrzyjecieZeStacji || m_tryb == TTrybPrzesuniecia::MMPlus;
    }
    void SetPozUI(IPrzesPozTowUI *ui) { m_pozUI = ui; }

    // The engine's start with "IW"/"IP" and no kind texts.
    void UruchomPrzesuniecie();

    // A new position. 'PozTowID' and 'ilosc' are taken as given for a
    // position from a file; otherwise the chooser and the position dialog.
    // 'cenaZakupu' złoty, none: the last purchase price. True when added.
    bool DodajPozycjeMM(qint32 PozTowID, bool zPliku, bool edycjaCen, std::optional<Currency> cenaZakupu,
                        bool dialogCen, std::optional<Currency> ilosc);
    void EdytujPozycjeMM(int index, bool edycjaCen, bool zPliku);
    // False with the refusal shown when the article stands in several positions.
    bool UsunPozycjeMM(int index);
    // The document data of the confirmation.
    void UstawDaneDokumentu(const QString &nrRef, qint32 oddzialID);
    // "Zatwierdź": the refusals in order (time, zero purchase price, no
    // positions, no target station where 'stacjaWymagana'), the question, a
    // branch when 'wymagaOddzialu', the document data, the write.
    bool ZatwierdzPrzesuniecie(const QString &nrStacji, bool stacjaWymagana, const QString &nrRef, qint32 oddzialID,
                               bool wymagaOddzialu, bool cenySprzedazy);
    // The reference of the newest RN (issue modes) or PN (receipt modes),
    // of the branch when one is chosen.
    QString OstatniNrReferencyjny(qint32 oddzialID);
    // The last confirmation stopped for want of a branch.
    bool BrakOddzialu() const { return m_brakOddzialu; }

    // The transfer file's source lines, one per position in Lp order, each
    // field followed by 'separator'. 'cenaNettoSprzedazy': the price field
    // is the net sale price, else the purchase price.
    QStringList LiniePliku(bool cenaNettoSprzedazy, const QString &separator, const QString &stacjaID);
    // The file for the partner in the order-export layout (QSaveFile).
    // 'bezKodow' set when an article had no barcode. False with the reason.
    bool ZapiszPlikPrzesuniecia(const QString &plik, bool cenaNettoSprzedazy, bool *bezKodow, QString *blad);
    // Reads a transfer file into a new list; false (the list kept) when the
    // file gives no rows. Raises as TTdmElekDost::WczytajPlik does.
    bool OdczytajPlikPrzesuniecia(const QString &plik);
    // The collector's received file appended to the list (mode 3); false
    // when it gives no rows.
    bool DodajZKolektora(const QString &plik);
    // The positions came from a file (cleared with an empty list).
    bool OdczytZPliku() const { return m_zPliku && !Pozycje().IsEmpty(); }
    // A scanned code, whether the window is active or not: unknown codes are
    // refused with the message and not consumed; an article's code adds a
    // position (the chooser positioned on it) or, with the chooser open,
    // positions it there. True when consumed.
    bool OdczytanoKodMM(const QString &kod);
    // 1 idle, 2 the chooser open, 3 the position dialog open.
    int StanMM() const { return m_stanMM; }

    // From the settings: an MM+ requires a sale price.
    bool MMplusWymagaCenySprzed = false;
    // From the settings: with branches listed, one must be chosen.
    bool MMWymagaWyboruMagazynu = false;

private:
    void ustawMaByc(TKorPoz &p, Currency ilosc) const;
    bool dialogCen(TKorPoz &p);

    TTrybPrzesuniecia m_tryb;
    IPrzesPozTowUI *m_pozUI = nullptr;
    bool m_zPliku = false;
    int m_stanMM = 1;
    bool m_brakOddzialu = false;
};

} // namespace vask::warehouse
