// An image control that shows a core Bitmap as it is, without copying it: the plot routines draw into
// bitmap(), then update() repaints from the same pixel buffer.
#pragma once

#include <QWidget>

#include "canvas.h"

namespace platform {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    // The bitmap takes the control's size at creation and keeps it.
    ImageControl(QWidget* parent, const QRect& geometry);

    spectra::Bitmap& bitmap() { return m_bitmap; }
    const spectra::Bitmap& bitmap() const { return m_bitmap; }
    // The bitmap as an image, sharing its pixels (valid while the bitmap lives).
    QImage image() const;
    // How often the control has painted; the cursor benchmark and tests read it.
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    spectra::Bitmap m_bitmap;
    int m_paintCount = 0;
};

}  // namespace platform
