#pragma once
// " Elenco Modelli documento": the print templates of the working folder with a
// live preview of the selected one (drawn with the current load), a category
// filter, and editing or deleting of a template.
#include <QDialog>
#include <QImage>
#include <QRect>

#include "printing/templateops.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QWidget;
struct LoadedMix;

class TFormLeggiPdp : public QDialog
{
    Q_OBJECT
public:
    TFormLeggiPdp(const LoadedMix &mix, QWidget *parent = nullptr);

    // Fills the lists and the filter, previews `current`.
    void start(const QString &current);
    // The base name last previewed.
    QString selected() const { return m_selected; }
    QStringList shownNames() const;   // ListBox_Vis
    QStringList fullNames() const;    // ListBox_Letto
    QStringList categoriesOffered() const;
    bool enlarged() const;

    void previewName(const QString &name);
    void refilter();
    void toggleEnlarged();
    void PrecClick();
    void SuccClick();
    void ModificaClick();
    void CancellaClick();
    void chooseCurrent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void fillVisible();
    void layoutForState();
    void showPicture();
    void updateNavigation();
    void sizeFilterGroup();
    void previewRow(int row);

    const LoadedMix &m_mix;
    QString m_selected;
    QString m_selectedDisplay;
    QImage m_picture;
    QRect m_opened;
    bool m_placed = false;

    QGroupBox *m_listGroup = nullptr;
    QListWidget *m_visible = nullptr;
    QListWidget *m_read = nullptr;
    QGroupBox *m_filterGroup = nullptr;
    QListWidget *m_categories = nullptr;
    QCheckBox *m_not = nullptr;
    QGroupBox *m_previewGroup = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QWidget *m_nav = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
};

// Opens the chooser on the current name; the base name of the template chosen
// with "OK" (or a double-click), else the current name unchanged.
QString ChooseTemplate(const QString &current, const LoadedMix &mix, QWidget *parent = nullptr);
// Whether the chooser shows its preview enlarged (lasts as long as the program); for tests.
void ResetTemplateChooserState();
