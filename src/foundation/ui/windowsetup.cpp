/*
 * Helpers for building windows: a palette-filled background, buttons kept out of Enter's default
 * handling, and centring a window over another shown window or the primary screen's free area.
 */
#include "foundation/ui/windowsetup.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void FillBackground(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void CentreWindowOver(QWidget *window, const QWidget *over)
{
    QRect area;
    if (over && over != window && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no primary screen and no usable window to centre on, area stays invalid and the window
    // is not moved.
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
