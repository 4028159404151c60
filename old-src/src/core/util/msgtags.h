#pragma once

// Message templates: texts with named tags "<Name />" filled from tag-value
// parameters, so that a translated message can place its values anywhere.
//
//   QString p1, p2, text;
//   MsgTagParam("<ID />", 17, p1);
//   MsgTagParam("<PozTowNazwa />", "ON", p2);
//   FormatMsgTags("Tankowanie o ID <ID /> nie istnieje", {p1, p2}, text);

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vask {

// The separator between a parameter's tag and its value: character 0.
inline constexpr QChar MsgTagSeparator = QChar(0);

// Param := Tag + #0 + the value as text.
void MsgTagParam(const QString &Tag, const QVariant &Value, QString &Param);
QString MsgTagParam(const QString &Tag, const QVariant &Value);

// Text := Template with, for each parameter in order, every occurrence of its
// tag (compared without regard to case) replaced by its value. Each
// parameter works on the text the earlier ones left, so a value holding a
// later tag is filled too. A parameter without a separator, or starting with
// one, is skipped; tags without a parameter stay as they are.
void FormatMsgTags(const QString &Template, const QStringList &Params, QString &Text);
QString FormatMsgTags(const QString &Template, const QStringList &Params);

} // namespace vask
