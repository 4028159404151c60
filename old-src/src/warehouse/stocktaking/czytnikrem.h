#pragma once

// The stocktaking's exchange with the handheld reader: upload.txt of the
// goods to count, the counts read back from download.txt or from a chosen
// file and merged into the lines of an open stocktaking.
//
// The exchange files live in the collector's private exchange folder and are
// written whole or not at all (QSaveFile). A download.txt is read with every
// change posted at once and deleted afterwards; a chosen file is read in one
// transaction, each line under its own savepoint, so a failing line leaves
// the lines before it and nothing of itself.

#include "admin/stationsettings.h"
#include "core/ui/prompt.h"
#include "warehouse/stocktaking/czytnikpliki.h"
#include "warehouse/stocktaking/dmremanent.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::warehouse {

// Writes the values of section Czytnik that are missing, with their defaults.
void ZapiszDomyslneCzytnika(TRegAccess &stanowisko);
// The field widths of the settings, each cut to 0..255.
TSzerokosciCzytnika SzerokosciCzytnika(const ReaderSettings &s);

// upload.txt of the list into 'folder' (the collector's exchange folder is
// made and kept private): one line per row, the book quantity blank for goods
// without batches; false with the reason.
bool ZapiszPlikDoCzytnika(const QSqlDatabase &db, const QList<TTowarKod> &lista, const TSzerokosciCzytnika &w,
                          const QString &folder, QString *blad);

// The goods export to the reader outside a stocktaking ("Komunikacja z
// czytnikiem"): upload.txt of the goods of the chosen kinds, sent by the
// collector's sending loader. Its creation writes the reader's missing
// settings.
class TdmKomunikacja
{
public:
    TdmKomunikacja(const QSqlDatabase &session, TRegAccess &stanowisko, QString folderWymiany = {});

    // Kinds of POZTOW.TYPPOZTOW; none: 2 and 4.
    bool PrzygotujPlikDoCzytnika(const QList<qint32> &rodzaje, QString *blad);
    // The file, then the sending loader of 'folder'; false after the message.
    bool eksportDanych(const QString &folder, const QList<qint32> &rodzaje, PromptParent okno = {});

private:
    QSqlDatabase m_db;
    TRegAccess &m_stanowisko;
    QString m_folder;
};

struct TImportSrodowisko
{
    ReaderSettings Czytnik;
    QString FolderWymiany;             // with a trailing slash; the collector's when empty
    bool CenyZKolektora = false;       // "Ceny sprzedaży z kolektora"
    // The summary window ("Podsumowanie").
    std::function<void(const QString &)> Podsumowanie;
};

class TCzytnikRemanentu
{
public:
    TCzytnikRemanentu(const QSqlDatabase &session, TWidokRemanentu &widok, TdmRemanent &dm, TImportSrodowisko env);

    QString PlikWysylany() const;   // upload.txt
    QString PlikOdbierany() const;  // download.txt

    // upload.txt for the stocktaking's group (all goods for 0); false with
    // the reason shown when it cannot be written.
    bool PrzygotujPlikDoCzytnika(qint32 NaglRemID);
    // The checks of "Wyślij dane" / "Odbierz dane": a chosen, open
    // stocktaking and a folder of the loaders; false after the message.
    bool MoznaWyslac(qint32 NaglRemID);
    bool MoznaOdebrac(qint32 NaglRemID);
    // download.txt into the stocktaking; nothing when there is none.
    void WczytajDaneZCzytnika(qint32 NaglRemID);
    // "Dane z pliku": the chosen file into an open stocktaking.
    void OdbierzDaneZPliku(qint32 NaglRemID, const QString &plik);

private:
    struct Lista;
    // Merges one line; false when it changed nothing.
    bool scal(qint32 NaglRemID, const TLiniaCzytnika &l, bool zPliku);
    bool wspolneSprawdzenie(qint32 NaglRemID, const QString &zamkniety);
    void wczytajKody();

    QSqlDatabase m_db;
    TWidokRemanentu &m_widok;
    TdmRemanent &m_dm;
    TImportSrodowisko m_env;
    TSzerokosciCzytnika m_w;
    QHash<QString, TTowarKod> m_kody;
    QStringList m_nieznane, m_usuniete;
};

} // namespace vask::warehouse
