#include "tools/ui/toolservices.h"

#include <QColorDialog>
#include <QLinearGradient>
#include <QWidget>

#include <optional>

#include "app/ui/shellwindows.h"
#include "foundation/colours.h"
#include "mix/mixglobal.h"
#include "tools/ui/conformitywindow.h"
#include "tools/ui/tformcalc.h"

namespace {
ToolServices g_services;
std::optional<QColor> g_nextColour;
} // namespace

ToolServices &Tools()
{
    return g_services;
}

void ResetToolServices()
{
    g_services = ToolServices();
    g_nextColour.reset();
}

QColor ChooseColour(QWidget *parent, const QColor &start)
{
    if (g_nextColour) {
        const QColor c = *g_nextColour;
        g_nextColour.reset();
        return c;
    }
    return QColorDialog::getColor(start, parent);
}

void SetNextChosenColour(const QColor &colour)
{
    g_nextColour = colour;
}

void ShadeButtonPanel(QWidget *panel)
{
    QLinearGradient shade(0, 0, 1, 0);
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, WindowColour());
    shade.setColorAt(1, ButtonPanelEndColour());
    QPalette pal = panel->palette();
    pal.setBrush(QPalette::Window, QBrush(shade));
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

void InstallToolWindows()
{
    ShellWindows().openCalculator = [] { OpenCalculator(QString(), false); };
    ShellWindows().strengthConformity = [] { OpenConformityWindow(MixGlobal().currentYear); };
}
