/*
 * The overloads with an output parameter do the work, and the returning ones wrap them.
 */
#include "core/util/msgtags.h"

namespace vask {

void MsgTagParam(const QString &Tag, const QVariant &Value, QString &Param)
{
    Param = Tag + MsgTagSeparator + Value.toString();
}

QString MsgTagParam(const QString &Tag, const QVariant &Value)
{
    QString p;
    MsgTagParam(Tag, Value, p);
    return p;
}

void FormatMsgTags(const QString &Template, const QStringList &Params, QString &Text)
{
    Text = Template;
    for (const QString &param : Params) {
        const qsizetype sep = param.indexOf(MsgTagSeparator);
        // Covers both a missing separator (-1) and an empty tag (0). The split is at the first
        // separator, so a value may contain further ones.
        if (sep < 1)
            continue;
        Text.replace(param.left(sep), param.mid(sep + 1), Qt::CaseInsensitive);
    }
}

QString FormatMsgTags(const QString &Template, const QStringList &Params)
{
    QString text;
    FormatMsgTags(Template, Params, text);
    return text;
}

} // namespace vask
