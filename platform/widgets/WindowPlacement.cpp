/*
 * Measures a window's frame from its size plus the window manager's margins, centres it over the
 * owner or screen or puts it at a stored corner, then shifts it into a screen's available area
 * with withinArea.
 */
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <QList>

#include <algorithm>

namespace vandrel {

namespace {

// The frame the window manager puts around a window: the window's own once it has been
// shown, else its owner's (a window not yet shown has no frame to ask about).
QMargins frameMargins(const QWidget *window, const QWidget *owner)
{
    // The window is tried before the owner, and a null owner is skipped; all-zero margins fall
    // through to the next candidate.
    for (const QWidget *shown : {window, owner}) {
        if (!shown)
            continue;
        const QRect frame = shown->frameGeometry();
        const QRect inner = shown->geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        if (!margins.isNull())
            return margins;
    }
    return {};
}

} // namespace

QRect withinArea(const QRect &frame, const QRect &area)
{
    QRect placed = frame;
    // The max is applied last, so a frame wider than the area keeps its left edge at area.left().
    // Example: with an area of 0..1919, a 400-wide frame at x 1700 gets min(1700, 1520) = 1520.
    placed.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    placed.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return placed;
}

void placeWindow(QWidget *window, const QWidget *owner)
{
    // Using the owner's top-level window means a child widget passed as the owner centres the
    // window over its whole window.
    if (owner)
        owner = owner->window();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = QRect(QPoint(0, 0), window->size()).marginsAdded(frameMargins(window, owner));
    // An owner that is not visible has no useful place, so the window is centred on the screen's
    // area instead.
    frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    // A window's position is its frame's.
    window->move(withinArea(frame, area).topLeft());
}

namespace {

// The screen that holds the frame's centre, else the nearest one.
const QScreen *screenFor(const QRect &frame)
{
    if (const QScreen *holding = QGuiApplication::screenAt(frame.center()))
        return holding;
    const auto distance = [&frame](const QScreen *candidate) {
        const QRect area = candidate->availableGeometry();
        const QPoint centre = frame.center();
        // This is the gap on each axis from the centre to the area, zero inside it; qint64 keeps
        // the squares from overflowing.
        const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        return dx * dx + dy * dy;
    };
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return nullptr;
    return *std::min_element(screens.begin(), screens.end(),
                             [&distance](const QScreen *a, const QScreen *b) { return distance(a) < distance(b); });
}

void moveIntoScreen(QWidget *window, const QRect &frame)
{
    if (const QScreen *screen = screenFor(frame))
        window->move(withinArea(frame, screen->availableGeometry()).topLeft());
    else
        window->move(frame.topLeft());
}

} // namespace

void placeWindow(QWidget *window, const QPoint &storedPosition)
{
    QRect frame = QRect(QPoint(0, 0), window->size()).marginsAdded(frameMargins(window, nullptr));
    frame.moveTopLeft(storedPosition);
    moveIntoScreen(window, frame);
}

} // namespace vandrel
