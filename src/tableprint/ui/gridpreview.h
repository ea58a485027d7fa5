#pragma once
// The page preview of the grid print: the pages stacked one below the other,
// each in a grey frame with a shadow, as the bitmap preview shows them. Pages
// are drawn only when they come into view and only a few are kept, so a
// document of hundreds of pages needs no more memory than one of three.
#include <QDialog>
#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>

#include "tableprint/gridprint.h"

class QMenu;
class QScrollArea;

class GridPreviewView : public QWidget
{
    Q_OBJECT
public:
    // Lays out the document (the counting pass) for pages `pageWidth` pixels wide.
    GridPreviewView(const GridPrintDocument &doc, int orientation, int pageWidth, QWidget *parent = nullptr);

    int pages() const { return m_result.pages; }
    bool pageTooSmall() const { return m_result.pageTooSmall; }
    QSize pageSize() const { return m_pageSize; }
    // Where page p (1…) sits in the view.
    QRect pageRect(int page) const;
    // The page at a point of the view (0 when none).
    int pageAt(QPoint point) const;
    // Page p drawn on its own (kept in the small cache).
    QImage pageImage(int page);
    // Pages held in memory now; bounded by MaxCachedPages.
    int cachedPages() const { return int(m_cache.size()); }
    static constexpr int MaxCachedPages = 3;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut(int pageWidth);
    qint64 stackHeight() const; // pixels of all pages stacked

    GridPrintDocument m_doc;
    int m_orientation;
    QSize m_pageSize;
    QImage m_metrics; // the resolution every page is measured at
    std::unique_ptr<GridPrintLayout> m_layout;
    GridLayoutResult m_result;
    struct Cached
    {
        int page;
        QImage image;
    };
    QList<Cached> m_cache; // most recent last
};

// The window "Anteprima di Stampa" around the view.
class GridPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    GridPreviewWindow(const GridPrintDocument &doc, int orientation, int zoom, QWidget *parent = nullptr);
    GridPreviewView *view() const { return m_view; }
    QMenu *popupMenu() const { return m_menu; }

    // The point of a pixel of the view becomes the last clicked point.
    void pointAt(QPoint pixel);
    QPoint lastPoint() const { return m_point; }
    void CoordinatePuntoClick();
    void CopiaAppuntiClick();
    void SaveImage(int bitsPerPixel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    GridPreviewView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QMenu *m_menu = nullptr;
    QPoint m_point;
    int m_pointPage = 1;
    QRect m_opened;
};
