#include "core/util/types_.h"

namespace vask {

TGrupowyWydrukDokumentow::TGrupowyWydrukDokumentow(const QDateTime &now)
    : DataDuplikatu(now), DataDuplikatuMin(now)
{
}

} // namespace vask
