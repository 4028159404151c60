#pragma once

// The fuel company's assortment list: the items its stations may sell, one
// row of LISTAASO per barcode. The list is imported from the file EANSAP.ZRT
// (lines of fields separated by ';': a header with the version and the date
// YYYYMMDD, item lines "1;index;name;unit;barcode", additional barcodes
// "2;index;barcode" and trailers "9;items;barcodes"), shown in a pick window
// and used to check barcodes at goods intake. Press barcodes ("977...") are
// never checked.
//
// An import replaces the list whole or not at all: the file is checked for
// completeness (its last trailer carries the counts of the lines before it),
// and the table is emptied and filled in one transaction that is committed
// only when the file was complete and every row was stored; otherwise the old
// list stays and no version is stored.

#include "core/util/clock.h"
#include "goods/card/listaaso.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

// A file whose additional barcode names another index than its item.
class EListaAso : public std::runtime_error
{
public:
    explicit EListaAso(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The pick window as the module drives it (the forms library supplies it).
class IOknoListyAso
{
public:
    virtual ~IOknoListyAso() = default;
    // Modal; true on "Wybierz" with the chosen row in 'wybrana'.
    virtual bool Wybierz(goods::TPozycjaListyAso &wybrana) = 0;
    // A scanned barcode while the window is open.
    virtual void BarCodeReaden(const QString &kod) = 0;
};
using TOknoListyAsoFabryka = std::function<std::unique_ptr<IOknoListyAso>(const QSqlDatabase &db)>;
void SetOknoListyAsoFabryka(TOknoListyAsoFabryka fabryka);

class TdmListaAsort : public goods::IListaAso
{
public:
    // 'global': the settings of the station (section SAP). 'clock' gives
    // "today" for the list's date.
    TdmListaAsort(const QSqlDatabase &db, TRegAccess &global, const Clock &clock = systemClock());

    bool CopyListaTXTToArch = true;       // archive and remove the imported file
    bool GetListaTXTFromCurrDir = false;  // take the file from the current folder
    bool ImportBEzSprListaAsoVer = false; // import whatever the version, store none
    int IloscZaimportowanychTow = 0;      // rows stored by the last import

    // The folder that stands for the program's current one (the fallback of
    // the import); the process's current folder unless set.
    void SetCurrentDir(const QString &dir) { m_currentDir = dir; }
    // Shown while the list is read; empty to show nothing.
    std::function<void(const QString &text)> PokazKomunikat;
    std::function<void()> UkryjKomunikat;

    // Always false (as the callers expect); EListaAso on an index mismatch,
    // db::DbException when the database fails.
    bool ImportListaAso();
    bool GetIndeks(const QString &EAN, const QString &JedMiary, QString &Indeks);
    // The pick window; on OK the chosen row, false when its unit is unknown.
    bool GetAsoFromList(QString &Nazwa, QString &IndTow, QString &NazwaSkrJedSprz, QString &EAN);
    void SetBarCodeToLista(const QString &aBar) override;

    // The goods card's view.
    QString GetListaAsoParam1() override;
    bool ListaAsoGetIndeks(const QString &kod, const QString &jednSkr, QString *indeks) override;
    int SprawdzEANListaAso(const QString &kod, qint32 jednSprzedId) override;
    bool GetAsoFromList(goods::TPozycjaListyAso *entry) override;

    // The list's own answers behind the routines (switches not looked at).
    // 0 on the list with that unit (or no unit given), 1 not on it, 2 another unit.
    int SprawdzEAN(const QString &EAN, qint32 JednID);
    bool JestNaLiscie(const QString &EAN);
    bool JestWKartotece(const QString &EAN);

    QSqlDatabase Session() const { return m_db; }

private:
    struct Plik;
    bool czytajPlik(const QString &folder, Plik &plik);
    bool importuj(const Plik &plik);
    QString folderUstawienia(const QString &ident);

    QSqlDatabase m_db;
    TRegAccess &m_global;
    const Clock &m_clock;
    QString m_currentDir;
    IOknoListyAso *m_okno = nullptr;
};

// The query of the pick window: sort 0 by name, 1 by barcode, 2 by index;
// bez = only barcodes no item card carries. 'kolumna' gets the search column.
QString ListaAsoSql(int sortowanie, bool bezKartoteki, QString *kolumna);
// The first apostrophe of a name becomes a backquote.
QString NazwaZListyAso(const QString &nazwa);

// The routines of the rest of the program over the shared module.
void UstawListaAsoParam(const QString &Param1, const QString &Param2);
QString GetListaAsoParam1();
QString GetListaAsoParam2();
// The station kind (Siec\Rodzaj): kind 1 checks nothing.
void UstawRodzajStacjiListyAso(quint8 rodzaj);
// The shared module: installed at start; made on the main session when missing.
TdmListaAsort *ListaAsort();
void SetListaAsort(std::unique_ptr<TdmListaAsort> module);
bool ListaAsoGetIndeks(const QString &EAN, const QString &JedMiary, QString &Indeks);
// 0 not checked or on the list with that unit, 1 not on the list, 2 another
// unit, 3 the module could not be made.
int SprawdzEANListaAso(const QString &EAN, qint32 JednID);
// On the list and on an item card; with Pokaz a failure is shown.
bool SprawdzEANListaAsoKartoteka(const QString &EAN, bool Pokaz);

} // namespace vask::sales
