#pragma once

// The fuel company's assortment list as the goods card sees it. The list's
// own module comes later; until it is installed the stand-in answers as a
// station without the list: no strictness setting, every check "module
// missing" (3), nothing on the list and the list window cancelled.

#include <QString>

namespace vask::goods {

// One entry picked from the list window.
struct TPozycjaListyAso
{
    QString Nazwa;
    QString Indeks;
    QString EAN;
    QString JednSkr; // the sales unit's short name (MIARY.NAZWASKR)
};

class IListaAso
{
public:
    virtual ~IListaAso() = default;
    // ListaAsoParam1 of section SAP: "2" refuses every mismatch, "1" only for
    // a new item; empty switches the press-code check off.
    virtual QString GetListaAsoParam1() = 0;
    // The index under which the pair (code, unit short name) is on the list.
    virtual bool ListaAsoGetIndeks(const QString &kod, const QString &jednSkr, QString *indeks) = 0;
    // 0 no check made or on the list with this unit, 1 not on the list, 2 on
    // the list under another unit, 3 the list's module is missing.
    virtual int SprawdzEANListaAso(const QString &kod, qint32 jednSprzedId) = 0;
    // Opens the list window; false when cancelled.
    virtual bool GetAsoFromList(TPozycjaListyAso *entry) = 0;
    // Hands a scanned code to the open list window.
    virtual void SetBarCodeToLista(const QString &kod) = 0;
};

class TBrakListyAso : public IListaAso
{
public:
    QString GetListaAsoParam1() override { return {}; }
    bool ListaAsoGetIndeks(const QString &, const QString &, QString *indeks) override
    {
        if (indeks)
            indeks->clear();
        return false;
    }
    int SprawdzEANListaAso(const QString &, qint32) override { return 3; }
    bool GetAsoFromList(TPozycjaListyAso *) override { return false; }
    void SetBarCodeToLista(const QString &) override {}
};

// The list in use; setListaAso installs another (not owned) and gives the
// former one back, nullptr restores the stand-in.
IListaAso &listaAso();
IListaAso *setListaAso(IListaAso *replacement);

} // namespace vask::goods
