#pragma once
// The bitmap preview window "Anteprima di Stampa": the preview bitmap at its
// natural size, the template point under the mouse, copying and saving the
// picture, and the request to edit the template at the point last clicked.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "printing/renderer.h"

class QLabel;
class QMenu;
class QAction;
class QScrollArea;

struct PreviewResult
{
    bool editRequested = false;
    int x = 0; // last clicked point in template units
    int y = 0;
};

class TFormAntpSt : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAntpSt(QWidget *parent = nullptr);

    void setup(bool editable, const QString &caption, const PreviewMapping &mapping, const QImage &image);
    PreviewResult result() const { return m_result; }
    QMenu *popupMenu() const { return m_menu; }

    // Menu actions (also reached through the context menu).
    void ModificaModuloClick();
    void CoordinatePuntoClick();
    void CopiaAppuntiClick();
    void SaveImage(int bitsPerPixel);

    // The point of a pixel of the picture becomes the last clicked point.
    void pointAt(QPoint pixel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_edit = nullptr;
    QImage m_picture;
    PreviewMapping m_mapping;
    PreviewResult m_result;
    QRect m_opened;
};

// Shows the preview bitmap modally (nothing when no preview was drawn yet).
PreviewResult ShowPreview(bool editable, const QString &caption, const PreviewMapping &mapping,
                          QWidget *parent = nullptr);

// "Modifica Modulo" acts only once a template editor is available; until then
// the item is shown disabled.
void SetTemplateEditingAvailable(bool on);
bool TemplateEditingAvailable();
// The picture file saved last (offered by the next save); for tests, the reset.
QString LastSavedPreviewPicture();
void ResetPreviewWindowState();
