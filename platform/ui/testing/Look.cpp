/*
 * Grabs a widget into an image and samples one pixel of it.
 */
#include "ui/testing/Look.h"

#include <QImage>
#include <QWidget>

namespace ui {

QColor ShownBackground(QWidget& field)
{
    const QImage image = field.grab().toImage();
    return image.pixelColor(image.width() / 2, 3);
}

}  // namespace ui
