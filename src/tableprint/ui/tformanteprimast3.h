#pragma once
// "Anteprima di stampa": a rich text file laid out on the pages of the text
// printer and shown page by page (whole page, page width, a zoom, or several
// pages side by side), and printed from here.
#include <QDialog>
#include <QRect>
#include <QWidget>

#include "tableprint/pagedtext.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTextDocument;

// How the pages are shown.
enum class PageView { Height = 0, Width = 1, Zoom = 2, Pages = 3 };

// The pages, drawn only where they are visible: the memory the preview takes
// does not grow with the number of pages.
class PagePreviewArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PageGap = 30;
    static constexpr int ShadowWidth = 9;

    explicit PagePreviewArea(QWidget *parent = nullptr);
    void setPages(const PagedText *pages) { m_pages = pages; relayout(); }
    void setView(PageView view, int zoomPercent, int columns, int rows);
    void setShowMargins(bool on) { m_margins = on; update(); }
    void setViewport(const QSize &size) { m_viewport = size; relayout(); }

    // Size of one page on the screen and where page i is drawn.
    QSize pageSize() const { return m_page; }
    QRect pageRect(int page) const;
    int columns() const { return m_columns; }
    // Pages drawn by the last paint (for tests of the bounded drawing).
    int lastPaintedPages() const { return m_lastPainted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    const PagedText *m_pages = nullptr;
    PageView m_view = PageView::Width;
    int m_zoom = 100;
    int m_columns = 1;
    int m_rowsWanted = 1;
    bool m_margins = false;
    QSize m_viewport = QSize(800, 600);
    QSize m_page;
    int m_lastPainted = 0;
};

class TFormAnteprimaSt3 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAnteprimaSt3(QWidget *parent = nullptr);
    ~TFormAnteprimaSt3() override;

    // Loads the file and lays it out; false (reported) when it cannot be read.
    bool openFile(const QString &path);
    void setDocument(const QTextDocument &doc, const QString &fileName);
    const PagedText &pages() const { return m_pages; }
    PagePreviewArea *area() const { return m_area; }

    void StampaClick();
    void ImpostaClick();
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void relayoutPages();
    void updateControls();

    std::unique_ptr<QTextDocument> m_doc;
    PagedText m_pages;
    QScrollArea *m_scroll = nullptr;
    PagePreviewArea *m_area = nullptr;
    QComboBox *m_view = nullptr;
    QSpinBox *m_zoom = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_rows = nullptr;
    QLabel *m_columnsLabel = nullptr;
    QLabel *m_rowsLabel = nullptr;
    QCheckBox *m_margins = nullptr;
    QLabel *m_marginsLabel = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_setup = nullptr;
    QRect m_opened;
    QSize m_viewportLast;
    QSize m_viewportBefore;
};

// Shows the page preview of a rich text file modally.
void ShowPagePreview(const QString &path, QWidget *parent = nullptr);
// Prints every page of the range the printer asks for (all when none) on it;
// false when the printer could not start.
bool PrintPagedText(const PagedText &pages, QPrinter &printer);
// Lays the document out on the pages of the text printer.
void LayoutOnTextPrinter(PagedText &pages, const QTextDocument &doc);
