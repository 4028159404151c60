/*
 * Paints the GTU check list by hand and wraps it in a dialog with add, remove and close buttons.
 * The ticks live in one array that painting reads and mouse clicks or Zaznacz change, each change
 * asking for a repaint. The dialog writes nothing itself: it ends with a result code, and the
 * caller then reads the ticks from the list.
 */
#include "goods/card/ui/fpoztowgtu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

const QColor kSzary(180, 180, 180);
const QColor kCzerwony(229, 57, 53);

QPushButton *przycisk(const QString &text, const QColor &kolor, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setMinimumHeight(60);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; font-size: 14pt; }").arg(kolor.name()));
    return b;
}

} // namespace

TGTUCheckList::TGTUCheckList(QWidget *parent) : QWidget(parent)
{
    // The palette's window colour is painted behind a plain child widget only with auto fill on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSzary);
    setPalette(pal);
}

// The row must lie within 0 to LiczbaGrupGTU - 1, as the array index is not checked.
void TGTUCheckList::Zaznacz(int row, bool on)
{
    m_ticks[size_t(row)] = on;
    update();
}

// With rows of 21 pixels, y 20 gives row 0 and y 21 gives row 1; below the last row the result is
// -1.
int TGTUCheckList::RowAt(int y) const
{
    // Integer division rounds towards zero, so y = -5 would otherwise count as row 0.
    if (y < 0)
        return -1;
    const int row = y / RowHeight;
    return row < LiczbaGrupGTU ? row : -1;
}

QSize TGTUCheckList::sizeHint() const
{
    return {560, RowHeight * LiczbaGrupGTU};
}

void TGTUCheckList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QStringList &texts = TekstyGTU();
    for (int i = 0; i < LiczbaGrupGTU; ++i) {
        const QRect r(0, i * RowHeight, width(), RowHeight);
        const bool on = m_ticks[size_t(i)];
        p.fillRect(r, on ? kCzerwony : kSzary);
        // The box is 15 pixels square at x 2 to 16, so the text below starts at x 20.
        const QRect box(r.left() + 2, r.top() + 3, RowHeight - 6, RowHeight - 6);
        p.setPen(on ? Qt::white : Qt::black);
        p.drawRect(box);
        if (on) {
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
        }
        p.drawText(r.adjusted(box.right() + 4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, texts[i]);
    }
}

// Any button but the left stores -1, which no release can match.
void TGTUCheckList::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? RowAt(int(event->position().y())) : -1;
}

void TGTUCheckList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = RowAt(int(event->position().y()));
    // The tick box is part of the row: one click, one toggle.
    if (event->button() == Qt::LeftButton && row >= 0 && row == m_pressed)
        Zaznacz(row, !m_ticks[size_t(row)]);
    m_pressed = -1;
}

TfPozTowGTU::TfPozTowGTU(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Grupy towarowo - usługowe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setMinimumSize(640, 500);
    setMaximumSize(1280, 800);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSzary);
    setPalette(pal);

    auto *tytul = new QLabel(QStringLiteral("Grupy towarowo - usługowe dla Urzędu Skarbowego (JPK)"), this);
    tytul->setStyleSheet(QStringLiteral("color: black; font-size: 14pt; font-weight: bold;"));
    tytul->setAlignment(Qt::AlignCenter);
    m_lista = new TGTUCheckList(this);
    m_dodaj = przycisk(QStringLiteral("Dodaj grupy"), QColor(40, 180, 99), this);
    m_usun = przycisk(QStringLiteral("Usuń grupy"), kCzerwony, this);
    m_zamknij = przycisk(QStringLiteral("Zamknij"), QColor(76, 77, 69), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_dodaj);
    buttons->addWidget(m_usun);
    buttons->addWidget(m_zamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tytul);
    layout->addWidget(m_lista, 1);
    layout->addLayout(buttons);

    // Codes other than 0 and 1 emit neither accepted nor rejected, so callers must look at the
    // result. Escape also gives 0, like this dialog's close button.
    connect(m_dodaj, &QPushButton::clicked, this, [this] { done(WynikDodaj); });
    connect(m_usun, &QPushButton::clicked, this, [this] { done(WynikUsun); });
    connect(m_zamknij, &QPushButton::clicked, this, [this] { done(0); });
    // The top-level window is used because a child's own geometry is relative to its parent, not
    // to the screen.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
}

} // namespace vask::goods
