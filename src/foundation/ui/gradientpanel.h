#pragma once
// Button panel of the program's windows: shaded from the window colour at the
// top down to ochre at the bottom.
#include <QWidget>

class GradientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
