#pragma once

#include "devices/forecourt/tanks/dmmagzb.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace vask::forecourt {

// What the warehouse or tank editor shows and gives back.
struct TMagZbEdycja
{
    db::TRecMagazyny Mag;
    TRecZbiornikSonda Zb;
    bool Zbiornik = false;
};

// The operations of the warehouses and tanks window: each opens its editor
// until the values pass the checks or the editor is cancelled, then writes.
// Messages go through the prompt ("Uwaga", OK); a failed write shows the
// database's words and leaves everything as it was.
class TMagZbiorOperacje
{
public:
    explicit TMagZbiorOperacje(TdmMagZb &dm) : m_dm(dm) {}

    // The editor: false when cancelled.
    std::function<bool(TMagZbEdycja &)> Edytor;
    // The litre-table row editor (height, volume in hundredths): false when
    // cancelled.
    std::function<bool(qint32 &wysokosc, qint32 &objetosc)> EdytorWiersza;
    // The window the messages stand over.
    QPointer<QObject> Okno;

    bool NowyMagazyn();
    bool NowyZbiornik();
    bool EdytujMagazyn(const db::TRecMagazyny &mag);
    bool UsunMagazyn(qint32 id, qint16 typ);
    // The tank of a warehouse, 0 when it has none.
    qint32 ZbiornikMagazynu(qint32 magazynId);
    // Adds rows until the row editor is cancelled; answers how many.
    int NoweWierszeTabLitr(qint32 zbId);
    bool ZmienWierszTabLitr(qint32 id);
    // Asks first, No preselected.
    bool UsunWierszTabLitr(qint32 id);

    // The litre-table files of a tank (the file already chosen). The CSV
    // separator field is trimmed to its first character and given back; an
    // empty one, a tank of 0 or a missing file do nothing. Messages under
    // "Import danych"; the rows are replaced only after the question.
    bool ImportCsv(qint32 zbId, QString &separator, const QString &path);
    bool ImportTxt(qint32 zbId, const QString &path);
    // False with "Eksport: ..." shown when the file cannot be written; the
    // name written in 'path' (".csv" appended when it has no '.').
    bool Eksport(qint32 zbId, QString &separator, QString &path);

    void PokazUwage(const QString &text);
    bool ZapytajTakNie(const QString &text);

private:
    bool importuj(qint32 zbId, const QString &path, const std::function<std::optional<std::vector<TLitrPoint>>(
                                                          const QByteArray &, QString *)> &read);

    // The checks of an edited warehouse or tank; the first failing message,
    // empty when all pass.
    QString sprawdz(const TMagZbEdycja &e, const TRecZbiornikSonda &stary);

    TdmMagZb &m_dm;
};

} // namespace vask::forecourt
