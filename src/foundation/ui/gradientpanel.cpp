/*
 * Fills the whole widget with a vertical gradient, from the window colour at the top to the panel
 * end colour at the bottom.
 */
#include "foundation/ui/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>

#include "foundation/colours.h"

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, WindowColour());
    g.setColorAt(1, ButtonPanelEndColour());
    p.fillRect(rect(), g);
}
