/*
 * Turns the bytes of a dBase table into density rows. ReadDensityDbf hands its buffer to shapelib
 * through a table of file hooks: the open hook picks the buffer up from a thread-local pointer,
 * and the read, seek and tell hooks then work on a MemFile holding that pointer and a position.
 * Each text cell passes through decimalText or integerText, and one cell that does not fit fails
 * the whole read.
 */
#include "devices/forecourt/tanks/densitydbf.h"

#include <QRegularExpression>

#include <shapefil.h>

#include <cstring>

namespace vask::forecourt {

namespace {

// shapelib reads through its hooks; these serve one buffer in memory, so the
// file is read (and its size checked) once, and a fuzzer feeds bytes alike.
struct MemFile
{
    const QByteArray *data = nullptr;
    SAOffset pos = 0;
};

thread_local const QByteArray *tCurrent = nullptr;
thread_local QString tHookError;

SAFile memOpen(const char *name, const char *access)
{
    const size_t n = std::strlen(name);
    // DBFOpenLL also looks for a code page file beside the table, so names without the .dbf ending
    // must fail to open, or the table's own bytes would be served as that file.
    const bool dbf = n >= 4 && (std::strcmp(name + n - 4, ".dbf") == 0 || std::strcmp(name + n - 4, ".DBF") == 0);
    if (!tCurrent || !dbf || access[0] != 'r')
        return nullptr;
    auto *f = new MemFile{tCurrent, 0};
    return reinterpret_cast<SAFile>(f);
}

SAOffset memRead(void *p, SAOffset size, SAOffset nmemb, SAFile file)
{
    auto *f = reinterpret_cast<MemFile *>(file);
    if (size == 0)
        return 0;
    const SAOffset total = SAOffset(f->data->size());
    const SAOffset left = f->pos < total ? total - f->pos : 0;
    // Only whole items are served, as with fread: 25 bytes left and items of 10 give 2 items, and
    // the position moves by 20. A position past the end gives 0.
    const SAOffset items = std::min(nmemb, left / size);
    std::memcpy(p, f->data->constData() + f->pos, size_t(items * size));
    f->pos += items * size;
    return items;
}

SAOffset memWrite(void *, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset memSeek(SAFile file, SAOffset offset, int whence)
{
    auto *f = reinterpret_cast<MemFile *>(file);
    const SAOffset total = SAOffset(f->data->size());
    SAOffset base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? total : 0;
    f->pos = base + offset;
    return 0;
}

SAOffset memTell(SAFile file) { return reinterpret_cast<MemFile *>(file)->pos; }
int memFlush(SAFile) { return 0; }
int memClose(SAFile file)
{
    delete reinterpret_cast<MemFile *>(file);
    return 0;
}
int memRemove(const char *) { return -1; }
void memError(const char *message) { tHookError = QString::fromLocal8Bit(message); }
double memAtof(const char *text) { return std::atof(text); }

SAHooks memoryHooks()
{
    SAHooks h{};
    h.FOpen = memOpen;
    h.FRead = memRead;
    h.FWrite = memWrite;
    h.FSeek = memSeek;
    h.FTell = memTell;
    h.FFlush = memFlush;
    h.FClose = memClose;
    h.Remove = memRemove;
    h.Error = memError;
    h.Atof = memAtof;
    return h;
}

// A decimal that numeric(10,5) holds: at most five digits before the point.
std::optional<QString> decimalText(QString text)
{
    // Leading zeros stay outside the second group, so they do not count towards the five digits:
    // "000820" gives "820", "-0012,50" gives "-12.50" and ",5" gives "0.5", while "123456" does
    // not match.
    static const QRegularExpression number(QStringLiteral("^([-+]?)0*(\\d{0,5})(?:[.,](\\d+))?$"));
    text = text.trimmed();
    const QRegularExpressionMatch m = number.match(text);
    if (text.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && !text.contains(QRegularExpression("\\d"))))
        return std::nullopt;
    QString out = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    if (!m.captured(3).isEmpty())
        out += QLatin1Char('.') + m.captured(3);
    return out;
}

std::optional<qint32> integerText(const QString &text)
{
    const std::optional<QString> d = decimalText(text);
    if (!d)
        return std::nullopt;
    const qsizetype point = d->indexOf(QLatin1Char('.'));
    // The fraction may hold nothing but zeros: "820.000" gives 820, "820.5" is refused.
    if (point >= 0 && d->mid(point + 1).count(QLatin1Char('0')) != d->size() - point - 1)
        return std::nullopt;
    return d->left(point >= 0 ? point : d->size()).toInt();
}

} // namespace

std::optional<std::vector<TGestoscRow>> ReadDensityDbf(const QByteArray &data, QString *error)
{
    auto fail = [&](const QString &why) -> std::optional<std::vector<TGestoscRow>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (data.size() > kMaxDensityFileBytes)
        return fail(QStringLiteral("Plik jest za duży."));
    SAHooks hooks = memoryHooks();
    tCurrent = &data;
    tHookError.clear();
    DBFHandle h = DBFOpenLL("gestosc.dbf", "rb", &hooks);
    // The pointer is needed only while opening; the MemFile keeps its own copy, so 'data' must
    // outlive the handle.
    tCurrent = nullptr;
    if (!h)
        return fail(tHookError.isEmpty() ? QStringLiteral("To nie jest plik dBase.") : tHookError);
    // Closes the handle on every return below, which also frees the MemFile through memClose.
    struct Closer
    {
        DBFHandle h;
        ~Closer() { DBFClose(h); }
    } closer{h};
    const int fGest = DBFGetFieldIndex(h, "GEST15C");
    const int fTemp = DBFGetFieldIndex(h, "TEMP");
    const int fWsp = DBFGetFieldIndex(h, "WSP_K");
    if (fGest < 0 || fTemp < 0 || fWsp < 0)
        return fail(QStringLiteral("Brak pól GEST15C, TEMP lub WSP_K."));
    // A header may claim more records than the file holds.
    const int count = DBFGetRecordCount(h);
    const qint64 recordBytes = qint64(h->nRecordLength);
    // Comes before the reserve, so a false count cannot ask for a huge allocation. The sum is done
    // in 64 bits: a header of 129 bytes and 1000 records of 30 need a file of at least 30129.
    if (count < 0 || recordBytes <= 0 || qint64(h->nHeaderLength) + qint64(count) * recordBytes > data.size())
        return fail(QStringLiteral("Plik jest uszkodzony."));
    std::vector<TGestoscRow> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (DBFIsRecordDeleted(h, i))
            continue;
        // shapelib returns a pointer into a buffer that the next read reuses, so each cell is
        // converted before the next one is fetched.
        const char *g = DBFReadStringAttribute(h, i, fGest);
        const std::optional<qint32> gest = g ? integerText(QString::fromLatin1(g)) : std::nullopt;
        const char *t = DBFReadStringAttribute(h, i, fTemp);
        const std::optional<QString> temp = t ? decimalText(QString::fromLatin1(t)) : std::nullopt;
        const char *w = DBFReadStringAttribute(h, i, fWsp);
        const std::optional<QString> wsp = w ? decimalText(QString::fromLatin1(w)) : std::nullopt;
        // The row number in the message starts at 1 and counts deleted records too.
        if (!gest || !temp || !wsp)
            return fail(QStringLiteral("Nieprawidłowe dane w wierszu %1.").arg(i + 1));
        rows.push_back({*gest, *temp, *wsp});
    }
    return rows;
}

} // namespace vask::forecourt
