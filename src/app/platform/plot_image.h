// A plot's image control (the page's PlotImage) that shows a core Bitmap as it is, without copying it: the
// plot routines draw into the bitmap, then update() repaints from the same pixel buffer.
#pragma once

#include <QWidget>

#include "spectra/canvas.h"

namespace platform {

class PlotImage : public QWidget {
    Q_OBJECT
public:
    PlotImage(QWidget* parent, const QRect& geometry);

    // The bitmap to show, owned by whoever draws it and living as long as the control; white until set.
    void setBitmap(const spectra::Bitmap* bitmap);
    const spectra::Bitmap& bitmap() const { return *m_bitmap; }
    // The bitmap as an image, sharing its pixels (valid while the bitmap lives).
    QImage image() const;
    // How often the control has painted; the cursor benchmark and tests read it.
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    spectra::Bitmap m_blank;
    const spectra::Bitmap* m_bitmap = &m_blank;
    int m_paintCount = 0;
};

}  // namespace platform
