// An image control that shows a core Bitmap as it is, without copying it: the plot routines draw into
// bitmap(), then update() repaints from the same pixel buffer.
#pragma once

#include <QWidget>

#include "spectra/canvas.h"

namespace platform {

// The bitmap of an image control. It counts the lines and fills painted into it, so that a test or a
// benchmark can tell a cursor move (two lines) from a plot (a fill of the ground and thousands of lines).
class ImageBitmap : public spectra::Bitmap {
public:
    using Bitmap::Bitmap;

    void lineTo(std::int32_t x, std::int32_t y) override {
        ++m_lineCount;
        Bitmap::lineTo(x, y);
    }
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
        ++m_fillCount;
        Bitmap::fillRect(left, top, right, bottom);
    }

    long long lineCount() const { return m_lineCount; }
    long long fillCount() const { return m_fillCount; }

private:
    long long m_lineCount = 0;
    long long m_fillCount = 0;
};

class ImageControl : public QWidget {
    Q_OBJECT
public:
    // The bitmap takes the control's size at creation and keeps it.
    ImageControl(QWidget* parent, const QRect& geometry);

    ImageBitmap& bitmap() { return m_bitmap; }
    const ImageBitmap& bitmap() const { return m_bitmap; }
    // The bitmap as an image, sharing its pixels (valid while the bitmap lives).
    QImage image() const;
    // How often the control has painted; the cursor benchmark and tests read it.
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageBitmap m_bitmap;
    int m_paintCount = 0;
};

}  // namespace platform
