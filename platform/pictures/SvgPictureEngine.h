#pragma once
#include <QIconEngine>
#include <QList>
#include <QString>

namespace vandrel {

// The icon engine behind every role: it holds the drawings the set made of one picture
// (for 16, 22, 32 or 48 pixels) and renders, for each pixmap asked for, the drawing made
// for the size nearest to the pixels needed, at exactly those pixels. A greyed engine
// shows its normal mode as the style shows a disabled picture.
class SvgPictureEngine : public QIconEngine {
public:
    // `file` is "context/name" of the set; the drawings are looked up in the resources.
    SvgPictureEngine(const QString &file, bool greyed);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    QString iconName() override;
    bool isNull() override;

    // The resource path of the drawing for a picture of `pixels` pixels: the design size
    // nearest to it (the larger one of two equally near); empty when the file has none.
    QString drawingFor(int pixels) const;

private:
    QPixmap render(int pixels, QIcon::Mode mode);

    QString m_file;
    bool m_greyed;
    QList<int> m_designSizes;
};

} // namespace vandrel
