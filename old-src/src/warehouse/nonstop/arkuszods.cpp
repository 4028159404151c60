/*
 * Builds a one-table spreadsheet in memory and packs it into a zip archive with libzip.
 * ZapiszArkuszOds opens the archive, prepares three buffers through manifest() and content(), adds
 * them in a fixed order and writes them out by closing it. The buffers must outlive the close, and
 * each failure after opening discards the archive handle before returning false.
 */
#include "warehouse/nonstop/arkuszods.h"

#include "core/util/currency.h"

#include <QXmlStreamWriter>

#include <zip.h>

namespace vask::warehouse {

namespace {

// Must equal the media type of the "/" entry in manifest(), as both declare the type of the same
// package.
const char *const Mimetype = "application/vnd.oasis.opendocument.spreadsheet";

QByteArray manifest()
{
    // The second entry's path must match the name under which ZapiszArkuszOds adds the content, or
    // readers will not find it.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
        " manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
        " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n");
}

QByteArray content(const QString &nazwa, const QList<QVariantList> &wiersze)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("office:document-content"));
    // Element names are written with their prefixes already in them, so the namespaces are
    // declared as plain attributes on the root.
    x.writeAttribute(QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    x.writeAttribute(QStringLiteral("xmlns:table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0"));
    x.writeAttribute(QStringLiteral("xmlns:text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    x.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    x.writeStartElement(QStringLiteral("office:body"));
    x.writeStartElement(QStringLiteral("office:spreadsheet"));
    x.writeStartElement(QStringLiteral("table:table"));
    x.writeAttribute(QStringLiteral("table:name"), nazwa);
    for (const QVariantList &w : wiersze) {
        x.writeStartElement(QStringLiteral("table:table-row"));
        for (const QVariant &v : w) {
            x.writeStartElement(QStringLiteral("table:table-cell"));
            QString tekst;
            // Currency is a custom type and is recognised by its meta type. Int 7 gives value "7"
            // and the text "7"; other numeric types, such as double, take the text branch.
            if (v.metaType() == QMetaType::fromType<Currency>() || v.typeId() == QMetaType::Int
                || v.typeId() == QMetaType::LongLong) {
                const QString liczba = v.metaType() == QMetaType::fromType<Currency>()
                                           ? v.value<Currency>().toDecimalString()
                                           : QString::number(v.toLongLong());
                x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
                x.writeAttribute(QStringLiteral("office:value"), liczba);
                tekst = liczba;
            } else if (!v.isNull()) {
                x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
                tekst = v.toString();
            }
            // A null value leaves a cell with neither type nor text, which still holds its column
            // so that later cells do not shift left.
            if (!tekst.isEmpty())
                x.writeTextElement(QStringLiteral("text:p"), tekst);
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    // Also closes the elements still open: table, spreadsheet, body and the root.
    x.writeEndDocument();
    return out;
}

} // namespace

bool ZapiszArkuszOds(const QString &plik, const QString &nazwaArkusza, const QList<QVariantList> &wiersze,
                     QString *blad)
{
    int kod = 0;
    // ZIP_TRUNCATE ignores the contents of an existing file, so no old entries mix with the new
    // ones.
    zip_t *z = zip_open(plik.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z) {
        // Without a handle there is nothing to ask for the error, so the text comes from the code
        // in a temporary zip_error_t, released after the message is copied.
        zip_error_t e;
        zip_error_init_with_code(&e, kod);
        if (blad)
            *blad = QStringLiteral("Nie można utworzyć pliku %1: %2").arg(plik, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    // The buffers stay until zip_close, which reads them.
    const QByteArray pliki[] = {QByteArray(Mimetype), manifest(), content(nazwaArkusza, wiersze)};
    const char *const nazwy[] = {"mimetype", "META-INF/manifest.xml", "content.xml"};
    for (int i = 0; i < 3; ++i) {
        zip_source_t *zrodlo = zip_source_buffer(z, pliki[i].constData(), zip_uint64_t(pliki[i].size()), 0);
        // On success the archive takes over the source; on failure it still belongs to this
        // function and is freed below.
        const zip_int64_t nr = zrodlo ? zip_file_add(z, nazwy[i], zrodlo, ZIP_FL_ENC_UTF_8) : -1;
        if (nr < 0) {
            if (zrodlo)
                zip_source_free(zrodlo);
        } else if (i > 0 || zip_set_file_compression(z, zip_uint64_t(nr), ZIP_CM_STORE, 0) == 0) {
            continue;
        }
        // The message must be read before zip_discard, which frees the handle that holds it.
        if (blad)
            *blad = QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, QString::fromUtf8(zip_strerror(z)));
        zip_discard(z);
        return false;
    }
    // The archive is written here, so a full disk may show up only now. A failed zip_close leaves
    // the handle open, hence the discard.
    if (zip_close(z) != 0) {
        if (blad)
            *blad = QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, QString::fromUtf8(zip_strerror(z)));
        zip_discard(z);
        return false;
    }
    return true;
}

} // namespace vask::warehouse
