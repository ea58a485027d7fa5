// The export window driven by its control names.
#include "support/testenv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "tableprint/ui/dialoghooks.h"
#include "tools/export.h"
#include "tools/ui/tformexptot.h"

namespace {

// Fixture for the export window, with a fresh program folder for each test. SetUp clears the
// remembered export choices and both dialog hooks, because a finished export stores its choices
// and later windows read them back. m_data's first row is the header. The "1 250" in the Peso
// column holds a space, and its five characters set that column's width in the fixed-width test.
class ExportWindowTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetExportChoices();
        ClearExportFolderHook();
        ClearTablePrintDialogHooks();
        m_data.rows = {{QStringLiteral("Nome"), QStringLiteral("Peso"), QStringLiteral("Data")},
                       {QStringLiteral("sabbia"), QStringLiteral("1 250"), QStringLiteral("01/02/2019")},
                       {QStringLiteral("ghiaia"), QStringLiteral("980"), QStringLiteral("15/01/2019")}};
    }
    void TearDown() override
    {
        // Forgets this test's choices again, so the next test's window starts from the defaults.
        ResetExportChoices();
        ProgramFolderTest::TearDown();
    }
    // Returns null when the control is missing, but only after recording a failure that names it.
    template <class T> T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TextGrid m_data;
};

TEST_F(ExportWindowTest, ExportsWithTheChosenDelimiterAndQualifier)
{
    TFormExpTot form;
    form.setup(m_data, QStringLiteral("Riepilogo 2024/25"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Esporta dati: Riepilogo 2024/25"));
    // The default file name is the title with the "/" dropped and ".txt" added: "Riepilogo
    // 2024/25" becomes "Riepilogo 202425.txt".
    EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("Riepilogo 202425.txt"));
    EXPECT_TRUE(child<QRadioButton>(form, "RadioGroup3_2")->isChecked()); // tabulation
    // One list entry per column of the header row.
    EXPECT_EQ(child<QListWidget>(form, "CheckListBox1")->count(), 3);

    child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("dati.csv"));
    child<QLineEdit>(form, "Edit2")->setText(folder());
    child<QRadioButton>(form, "RadioGroup3_3")->setChecked(true);
    child<QRadioButton>(form, "RadioGroup2_2")->setChecked(true);
    child<QCheckBox>(form, "CheckBox2")->setChecked(true);
    child<QListWidget>(form, "CheckListBox1")->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);

    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Every field is quoted and followed by ";", the last one included, and each line ends in CR
    // LF.
    EXPECT_EQ(readFile(QStringLiteral("dati.csv")),
              QByteArray("\"Nome\";\"Data\";\r\n\"sabbia\";\"01/02/2019\";\r\n\"ghiaia\";\"15/01/2019\";\r\n"));
    EXPECT_EQ(quarztest::Dialogs().boxTexts(), QStringList{QStringLiteral("Esportazione dati terminata")});

    // The choices are remembered for the next export.
    const ExportChoices &c = RememberedExportChoices();
    EXPECT_EQ(c.delimiter, 3);
    EXPECT_EQ(c.qualifier, 2);
    EXPECT_TRUE(c.fieldNames);
    EXPECT_EQ(c.columnMask, QStringLiteral("SNS"));
    // A new window takes back the remembered delimiter, column ticks and folder, but builds its
    // file name again from its own title.
    TFormExpTot again;
    again.setup(m_data, QStringLiteral("Altro"));
    EXPECT_TRUE(child<QRadioButton>(again, "RadioGroup3_3")->isChecked());
    EXPECT_EQ(child<QListWidget>(again, "CheckListBox1")->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(child<QLineEdit>(again, "Edit1")->text(), QStringLiteral("Altro.txt"));
    EXPECT_EQ(child<QLineEdit>(again, "Edit2")->text(), folder());
}

TEST_F(ExportWindowTest, FixedWidthSameNameAndTheExportButton)
{
    TFormExpTot form;
    form.setup(m_data, QStringLiteral("T"));
    child<QRadioButton>(form, "RadioGroup1_1")->setChecked(true);
    // Choosing fixed width disables the qualifier group.
    EXPECT_FALSE(child<QWidget>(form, "RadioGroup2")->isEnabled()); // no qualifier in fixed width
    child<QRadioButton>(form, "RadioGroup3_0")->setChecked(true);
    child<QCheckBox>(form, "CheckBox1")->setChecked(true);
    child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("fissa"));

    // Button4 disables the export button and Button3 enables it again. A name made only of spaces
    // also disables it.
    QTest::mouseClick(child<QPushButton>(form, "Button4"), Qt::LeftButton);
    EXPECT_FALSE(child<QPushButton>(form, "BitBtn2")->isEnabled());
    QTest::mouseClick(child<QPushButton>(form, "Button3"), Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>(form, "BitBtn2")->isEnabled());
    child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("  "));
    EXPECT_FALSE(child<QPushButton>(form, "BitBtn2")->isEnabled());
    child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("fissa"));

    QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    // Each column is padded to its longest value: Nome 6, Peso 5 ("1 250") and Data 10. So "980"
    // is written as "980  ", with no delimiters and no header. ".txt" is added to "fissa".
    EXPECT_EQ(readFile(QStringLiteral("fissa.txt")), QByteArray("sabbia1 25001/02/2019\r\nghiaia980  15/01/2019\r\n"));

    TFormExpTot again;
    again.setup(m_data, QStringLiteral("Altro titolo"));
    // With CheckBox1 ticked, the typed name is kept over the new title.
    EXPECT_EQ(child<QLineEdit>(again, "Edit1")->text(), QStringLiteral("fissa"));
}

TEST_F(ExportWindowTest, FailedWriteIsReportedAndTheWindowStays)
{
    TFormExpTot form;
    form.setup(m_data, QStringLiteral("T"));
    // A folder that does not exist, so the write fails.
    child<QLineEdit>(form, "Edit2")->setText(path(QStringLiteral("non/esiste")));
    // The window is shown so that isVisible below tells whether the failed export closed it.
    form.show();
    QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    const QStringList errors = quarztest::Dialogs().errorTexts();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Errore: Esportazione non riuscita nel file ")));
    // No completion box follows the error.
    EXPECT_TRUE(quarztest::Dialogs().boxTexts().filter(QStringLiteral("terminata")).isEmpty());
    form.reject();
}

TEST_F(ExportWindowTest, BrowseButtonsAndDataPage)
{
    TFormExpTot form;
    form.setup(m_data, QStringLiteral("T"));
    // The chosen path is split into a name, with ".txt" added, and a folder that keeps its
    // trailing "/".
    SetNextOpenFile(path(QStringLiteral("sub/uscita")));
    QTest::mouseClick(child<QPushButton>(form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("uscita.txt"));
    EXPECT_EQ(child<QLineEdit>(form, "Edit2")->text(), path(QStringLiteral("sub/")));

    // An empty folder acts as a cancelled folder dialog.
    SetNextExportFolder(QString());
    QTest::mouseClick(child<QPushButton>(form, "Button2"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(form, "Edit2")->text(), path(QStringLiteral("sub/"))); // cancelled: kept
    SetNextExportFolder(folder());
    QTest::mouseClick(child<QPushButton>(form, "Button2"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(form, "Edit2")->text(), folder());

    auto *view = child<QTableView>(form, "StringGrid1");
    // The header row becomes the horizontal header, so the view shows two rows.
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
    EXPECT_EQ(view->model()->index(1, 0).data().toString(), QStringLiteral("ghiaia"));
}

} // namespace
