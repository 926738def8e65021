#include "widgets/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace vandrel {

namespace {

const char *const FullTextProperty = "vandrelFullText";

void elide(QLabel *label)
{
    QString full = label->property(FullTextProperty).toString();
    full.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int width = label->contentsRect().width();
    label->setText(width > 0 ? label->fontMetrics().elidedText(full, Qt::ElideRight, width) : full);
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

} // namespace vandrel
