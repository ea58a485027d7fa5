#pragma once
// Set-up shared by the program's windows: background colours, buttons, placement.
#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// Paints the widget's background in `colour` (window and panel colours of
// foundation/colours.h).
void FillBackground(QWidget *widget, const QColor &colour);
// A button that Enter does not press unless it is made the default one.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption);
// Centres `window` on `over` when that is another window and shown, else on
// the primary screen's free area.
void CentreWindowOver(QWidget *window, const QWidget *over);
