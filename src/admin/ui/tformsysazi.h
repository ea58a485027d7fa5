#pragma once
// "Dati globali relativi all'attività che si vuole gestire": the letterhead
// lines and the two logos of the documents ("Logo1.bmp" for the heading,
// "Logo1-f.bmp" for the watermark, in the working folder).
#include <QDialog>
#include <QImage>

class THelpPane;

namespace Ui {
class TFormSysAzi;
}

class TFormSysAzi : public QDialog
{
    Q_OBJECT

public:
    enum Logo { HeaderLogo = 0, WatermarkLogo, LogoCount };

    explicit TFormSysAzi(QWidget *parent = nullptr);
    ~TFormSysAzi() override;

    // Base name a logo is saved under ("Logo1", "Logo1-f").
    static QString logoBaseName(Logo logo);
    // The pending mark: the base name when the picture shown was changed here.
    QString pendingMark(Logo logo) const { return m_pending[logo]; }
    const QImage &logoImage(Logo logo) const { return m_image[logo]; }

    void importLogo(Logo logo);
    void pasteLogo(Logo logo);
    void clearLogo(Logo logo);
    // "OK": false (window stays open) when a file could not be written.
    bool save();

    THelpPane *helpPane() const { return m_help; }

    void done(int result) override;

private:
    void showLogo(Logo logo);
    bool saveLogo(Logo logo);

    Ui::TFormSysAzi *ui;
    THelpPane *m_help = nullptr;
    QImage m_image[LogoCount];
    QString m_pending[LogoCount];
};

// Opens the window after asking the right "Parametri".
void EditCompanyData(QWidget *parent = nullptr);
