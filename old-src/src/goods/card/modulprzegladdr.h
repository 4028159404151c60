#pragma once

// The sales-document browser as the goods card reaches it: shows one
// document's printout on screen without opening the browser window. The
// browser's module installs itself here when it starts; until then nobody is
// installed and callers show nothing.

#include <QString>

namespace vask::goods {

class IModulPrzegladDR
{
public:
    virtual ~IModulPrzegladDR() = default;
    virtual void DrukujDokumentNaEkran(qint32 dokId, qint32 typDok, const QString &typTransakcji,
                                       qint32 dotyczyTypDok, qint32 stanDokumentu) = 0;
};

// The installed browser module (not owned), or null.
IModulPrzegladDR *ModulPrzegladDR();
// Installs another one and gives the former back; null uninstalls.
IModulPrzegladDR *SetModulPrzegladDR(IModulPrzegladDR *modul);

} // namespace vask::goods
