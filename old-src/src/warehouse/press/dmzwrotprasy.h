#pragma once

// Press returns: the newspapers and magazines whose return date (the batch's
// expiry date) has passed go back to the supplier in full, as returns of
// their receipts through the return-to-supplier engine, one correction per
// receipt with the reason "Zwrot Prasy".

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "purchases/receiptcorrections/korektapz.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::warehouse {

// A batch due for return.
struct TPozZwrotuPrasy
{
    QDateTime DATAPOWSTANIA; // the receipt's date of the batch
    QDateTime DATAWAZNOSCI;  // the return date
    QString NRDOK;
    Currency AKTSTANMAG;     // what is left of the batch
    QString NAZWA;
    qint32 POZMAGID = 0;
    qint32 POZTOWID = 0;
    qint32 POZDOKPRZYCHID = 0;
    qint32 NAGLDOKPRZYCHID = 0;
    qint32 TYPPOZTOW = 0;
    qint32 STANDOKUMENTU = 0;
};

inline const QString kPrzyczynaZwrotuPrasy = QStringLiteral("Zwrot Prasy");

class TdmZwrotPrasy
{
public:
    // 'srodowisko' is handed to every correction engine made; 'dostepOd'
    // is the document-access limit (batches received before it are not listed).
    TdmZwrotPrasy(const QSqlDatabase &db, purchases::TKorPZSrodowisko srodowisko,
                  std::optional<QDateTime> dostepOd = std::nullopt);
    ~TdmZwrotPrasy();

    // Reads the list again: press goods (sub-kind 2) with stock left whose
    // return date lies before now (and within the last 100 years: no date
    // is an older one), newest receipt first.
    void RefreshZw();
    const QList<TPozZwrotuPrasy> &Lista() const { return m_lista; }

    // The listed batches of these receipt lines, in the order given; all of
    // them. Each receipt's batches make one correction; the saves stop at the
    // first refused, the ones before it stay. The pending engines are freed
    // whatever happens; errors go on to the caller. The list is read again.
    void Zwrot(const QList<qint32> &pozDokPrzychIDs, bool drukuj);
    void ZwrotWszystkiego(bool drukuj);

    // The pending engine of the receipt, made when missing.
    purchases::TKorPZ &KorektaDlaPZ(qint32 naglDokPrzychID);
    void DodajPozycjeZwrotu(const TPozZwrotuPrasy &p);
    void ZapiszKorekty(bool drukuj);
    int Oczekujace() const { return int(m_korekty.size()); }

private:
    void zwroc(const QList<TPozZwrotuPrasy> &pozycje, bool drukuj);

    QSqlDatabase m_db;
    purchases::TKorPZSrodowisko m_srodowisko;
    std::optional<QDateTime> m_dostepOd;
    QList<TPozZwrotuPrasy> m_lista;
    std::vector<std::unique_ptr<purchases::TKorPZ>> m_korekty;
};

// The texts by key of the window and its list.
struct TZwrotPrasyTeksty
{
    QString Cap, LabPorzadek, LabPozycje, GrBoxOpcje, CheckBoxDrukujKorekty, BtnZwrotWybranych,
        BtnZwrotWszystkich, TxtBrakPozycji, TxtWykonacZwrot, TxtWykonacZwrotWszystkich;
    QString ColData, ColTermin, ColNrDok, ColStanMag, ColNazwa;
    static TZwrotPrasyTeksty Wczytaj();
};

// What the window's two actions do, without widgets. Opening it advances
// the receipts' lock (Dokumenty\ModyfikacjaPZIleDni) and reads the list.
class TZwrotPrasy
{
public:
    TZwrotPrasy(const QSqlDatabase &db, TRegAccess *globalne, purchases::TKorPZSrodowisko srodowisko,
                std::optional<QDateTime> dostepOd = std::nullopt);
    TdmZwrotPrasy &Dane() { return m_dm; }
    const TZwrotPrasyTeksty &Teksty() const { return m_teksty; }

    // 'wiersze': the selected rows of the list; 'czekaj' shows and hides the
    // please-wait window. Every road ends with the list read again.
    void ZwrotWybranych(const QList<int> &wiersze, bool drukuj, const std::function<void(bool)> &czekaj = {});
    void ZwrotWszystkich(bool drukuj, const std::function<void(bool)> &czekaj = {});

private:
    void wykonaj(const std::function<void()> &zwrot, const std::function<void(bool)> &czekaj);

    TRegAccess *m_globalne = nullptr;
    const Clock &m_zegar;
    TdmZwrotPrasy m_dm;
    TZwrotPrasyTeksty m_teksty;
};

} // namespace vask::warehouse
