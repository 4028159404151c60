#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace vask {

// Splits 'text' at 'separator' into 'list' (cleared first). An empty item (two
// separators in a row, or a leading one) is kept as a single blank, so that the
// items keep their positions; nothing follows a trailing separator. With 'trim'
// every item is trimmed, and one left empty becomes a blank too. True when an
// item was found.
bool PodzielTekst(QChar separator, const QString &text, QStringList &list, bool trim);

// Item 'position' of 'list', counted from 1, trimmed; empty when there is none.
QString PobierzPozycjeListy(const QStringList &list, int position);

// The digits of 'text'; with 'withLetters' also its ASCII letters (A-Z, a-z).
QString TylkoZnakiAlfanum(const QString &text, bool withLetters = false);

} // namespace vask
