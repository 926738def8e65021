/*
 * Renders a role's SVG drawings as icon pixmaps. The constructor records which design sizes exist
 * in the resources. Every request (pixmap, scaledPixmap, paint) ends in render, which picks the
 * nearest drawing through drawingFor, draws it at exactly the pixels asked for, and applies the
 * style's look for the mode. The result is kept in QPixmapCache under a key of file, pixels and
 * mode.
 */
#include "SvgPictureEngine.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <cstdlib>

namespace vandrel {

namespace {

// The sizes the set draws its pictures in, smallest first.
constexpr int DesignSizes[] = {16, 22, 32, 48};

// Splits "context/name" at the first slash. For example, "actions/network-connect" at 22 gives
// ":/pictures/breeze/actions/22/network-connect.svg".
QString drawingPath(const QString &file, int designSize)
{
    const qsizetype slash = file.indexOf(QLatin1Char('/'));
    return QStringLiteral(":/pictures/breeze/%1/%2/%3.svg").arg(file.left(slash)).arg(designSize).arg(file.mid(slash + 1));
}

// The style's look of a picture in a mode other than normal (greyed when disabled); the
// picture as it is when there is no widget application to ask.
QPixmap styled(const QPixmap &pixmap, QIcon::Mode mode)
{
    // Without a widget application there is no style to ask, so the pixmap is returned as it is;
    // the Normal mode never needs styling.
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || mode == QIcon::Normal)
        return pixmap;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
}

} // namespace

SvgPictureEngine::SvgPictureEngine(const QString &file, bool greyed) : m_file(file), m_greyed(greyed)
{
    // Only the sizes whose file exists are kept, smallest first. If none exists, isNull() reports
    // true.
    for (int size : DesignSizes)
        if (QFile::exists(drawingPath(file, size)))
            m_designSizes.append(size);
}

QString SvgPictureEngine::drawingFor(int pixels) const
{
    int best = -1;
    // Because sizes rise and the test uses <=, a tie goes to the larger size. For 19 pixels, 16
    // and 22 are both 3 away, so 22 is chosen.
    for (int size : m_designSizes)
        if (best < 0 || std::abs(size - pixels) <= std::abs(best - pixels))
            best = size;
    return best < 0 ? QString() : drawingPath(m_file, best);
}

QPixmap SvgPictureEngine::render(int pixels, QIcon::Mode mode)
{
    // The mode is changed before the cache key is built, so a greyed engine's Normal request
    // shares its cached pixmap with the Disabled request for the same file.
    if (m_greyed && mode == QIcon::Normal)
        mode = QIcon::Disabled;
    const QString cacheKey = QStringLiteral("vandrel-picture:%1:%2:%3").arg(m_file).arg(pixels).arg(int(mode));
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    pixmap = QPixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    // With no drawing, the renderer is invalid, and a transparent pixmap is styled and cached
    // instead.
    QSvgRenderer renderer(drawingFor(pixels));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    pixmap = styled(pixmap, mode);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

QPixmap SvgPictureEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    // For a size that is not square, the smaller side is used and the pixmap is square.
    return render(qMin(size.width(), size.height()), mode);
}

QPixmap SvgPictureEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal)
{
    // `size` is already in device pixels.
    return pixmap(size, mode, state);
}

void SvgPictureEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    // Without a device the ratio is 1. At a ratio of 1.5, a side of 16 renders 24 device pixels,
    // which the pixmap's ratio draws back at 16 logical pixels.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int side = qMin(rect.width(), rect.height());
    QPixmap picture = render(qRound(side * ratio), mode);
    picture.setDevicePixelRatio(ratio);
    // Centres the square in the rectangle. In a 20 by 16 rectangle, the side is 16 and the square
    // starts 2 pixels right of the left edge.
    const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
    painter->drawPixmap(target, picture);
}

QSize SvgPictureEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QList<QSize> SvgPictureEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (int size : m_designSizes)
        sizes.append(QSize(size, size));
    return sizes;
}

// The copy keeps the file, the greyed flag and the design sizes found.
QIconEngine *SvgPictureEngine::clone() const { return new SvgPictureEngine(*this); }

QString SvgPictureEngine::key() const { return QStringLiteral("vandrel-breeze"); }

QString SvgPictureEngine::iconName() { return m_file.mid(m_file.indexOf(QLatin1Char('/')) + 1); }

bool SvgPictureEngine::isNull() { return m_designSizes.isEmpty(); }

} // namespace vandrel
