// Painting a core Bitmap through a QImage that wraps its buffer.
#include "platform/plot_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

PlotImage::PlotImage(QWidget* parent, const QRect& geometry)
    : QWidget(parent), m_blank(geometry.width(), geometry.height()) {
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotImage::setBitmap(const spectra::Bitmap* bitmap) {
    m_bitmap = bitmap ? bitmap : &m_blank;
    update();
}

QImage PlotImage::image() const {
    return QImage(reinterpret_cast<const uchar*>(m_bitmap->bits()), m_bitmap->width(), m_bitmap->height(),
                  m_bitmap->bytesPerLine(), QImage::Format_RGB32);
}

void PlotImage::paintEvent(QPaintEvent* event) {
    ++m_paintCount;
    QPainter painter(this);
    // At a device pixel ratio of 2 every bitmap pixel becomes a whole 2 x 2 block: no smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image(), event->rect());
}

}  // namespace platform
