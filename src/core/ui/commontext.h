#pragma once

#include <QString>

#include <functional>

namespace vask {

// The common captions of the forms ("sZatwierdz", "sAnuluj", ...) come from the
// texts by key, section "Main". The texts manager installs its look-up here when
// the program starts; until then, and in tests, every caption is its built-in
// Polish default.
using CommonTextLookup = std::function<QString(const QString &key, const QString &defaultText)>;

QString CommonText(const QString &key, const QString &defaultText);
void setCommonTextLookup(CommonTextLookup lookup);

inline QString sZatwierdz() { return CommonText(QStringLiteral("sZatwierdz"), QStringLiteral("Zatwierdź")); }
inline QString sAnuluj() { return CommonText(QStringLiteral("sAnuluj"), QStringLiteral("Anuluj")); }
inline QString sZamknij() { return CommonText(QStringLiteral("sZamknij"), QStringLiteral("Zamknij")); }
inline QString sInformacja() { return CommonText(QStringLiteral("sInformacja"), QStringLiteral("Informacja")); }
inline QString sProszeCzekac() { return CommonText(QStringLiteral("sProszeCzekac"), QStringLiteral("Proszę czekać...")); }

} // namespace vask
