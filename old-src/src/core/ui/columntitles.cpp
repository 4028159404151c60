/*
 * Keeps grid column titles readable through one application-wide event filter and a helper object
 * per header. HeaderWatch catches the first Show of a horizontal header, fits it and gives it a
 * TitleKeeper. The keeper listens to the header and to its current model, and calls
 * fitColumnsToTitles again once a change has settled.
 */
#include "core/ui/columntitles.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace vask {

namespace {

constexpr const char *kKept = "vaskTitlesKept";

// Fits one header after each change of its columns or titles, once the change is complete.
class TitleKeeper : public QObject
{
public:
    // The header is the parent, so the keeper is deleted together with it.
    explicit TitleKeeper(QHeaderView *header) : QObject(header), m_header(header)
    {
        connect(header, &QHeaderView::sectionCountChanged, this, &TitleKeeper::later);
        follow();
    }
    void later()
    {
        // Several signals from one change lead to a single fit: while one is queued, the others
        // are dropped.
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            follow();
            fitColumnsToTitles(m_header);
        });
    }

private:
    // The titles come from the header's model, which a view may replace.
    void follow()
    {
        QAbstractItemModel *model = m_header->model();
        if (model == m_model)
            return;
        // Without this the replaced model would go on asking for fits; m_model is null if that
        // model has been destroyed.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
            if (o == m_header->orientation())
                later();
        });
        connect(model, &QAbstractItemModel::modelReset, this, &TitleKeeper::later);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TitleKeeper::later);
    }

    QHeaderView *m_header;
    QPointer<QAbstractItemModel> m_model;
    bool m_pending = false;
};

class HeaderWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *header = qobject_cast<QHeaderView *>(watched);
                header && header->orientation() == Qt::Horizontal && !header->property(kKept).toBool()) {
                // The mark stays on the header, so hiding and showing it again adds no second
                // keeper.
                header->setProperty(kKept, true);
                fitColumnsToTitles(header);
                new TitleKeeper(header);
            }
        // False lets the event go on to its receiver.
        return false;
    }
};

} // namespace

void fitColumnsToTitles(QHeaderView *header)
{
    if (!header || !header->model())
        return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(i);
        if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents)
            continue;
        // With a hint of 90, a section of 60 grows to 90 and one of 120 stays.
        const int wanted = header->sectionSizeHint(i);
        if (header->sectionSize(i) < wanted)
            header->resizeSection(i, wanted);
    }
}

void keepColumnTitlesWhole(QApplication &app)
{
    app.installEventFilter(new HeaderWatch(&app));
}

} // namespace vask
