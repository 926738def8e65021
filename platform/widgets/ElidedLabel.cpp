#include "widgets/ElidedLabel.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace vandrel {

namespace {

const char *const FullTextProperty = "vandrelFullText";
// Characters at the start and the end that are shown whole (a caption, a file name).
const char *const KeptStartProperty = "vandrelKeptStart";
const char *const KeptEndProperty = "vandrelKeptEnd";

void elide(QLabel *label)
{
    QString full = label->property(FullTextProperty).toString();
    full.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int width = label->contentsRect().width();
    const QFontMetrics metrics = label->fontMetrics();
    const qsizetype keptStart = label->property(KeptStartProperty).toLongLong();
    const qsizetype keptEnd = label->property(KeptEndProperty).toLongLong();
    if (width <= 0 || metrics.horizontalAdvance(full) <= width) {
        label->setText(full);
    } else if (keptStart + keptEnd > 0 && keptStart + keptEnd < full.size()) {
        const QString start = full.left(keptStart);
        const QString end = full.right(keptEnd);
        const int room = width - metrics.horizontalAdvance(start + end);
        const QString middle =
            metrics.elidedText(full.mid(keptStart, full.size() - keptStart - keptEnd), Qt::ElideMiddle, room);
        // No room for the caption: the end (the file's name) is what tells the most.
        label->setText(middle.isEmpty() ? metrics.elidedText(full, Qt::ElideLeft, width) : start + middle + end);
    } else {
        label->setText(metrics.elidedText(full, Qt::ElideRight, width));
    }
}

// Elides the label's text again when its width changes; one per label.
class Elider : public QObject {
public:
    explicit Elider(QLabel *label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            elide(static_cast<QLabel *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showElided(QLabel *label, const QString &text)
{
    if (!label->findChild<Elider *>(QString(), Qt::FindDirectChildrenOnly)) {
        new Elider(label);
        label->setWordWrap(false);
        // As wide as the layout gives it, never wider for a long text.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    }
    label->setProperty(FullTextProperty, text);
    label->setToolTip(text);
    elide(label);
}

void showElidedPath(QLabel *label, const QString &caption, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    label->setProperty(KeptStartProperty, caption.size());
    label->setProperty(KeptEndProperty, QFileInfo(path).fileName().size());
    showElided(label, caption + shown);
}

} // namespace vandrel
