// The entry window's delivery-note data (plate, site, order, chloride,
// exposure and strength classes) between the record and the controls.
#include "gui/test_entry_support.h"

#include <QComboBox>

using namespace entrytest;

namespace {

// Fixture for the delivery-note fields: one helper writes a record to recordPath() and one reads a
// combo box's current text.
class EntryDdtTest : public RecordWindowTest
{
protected:
    // Works on a copy so the caller's mix is left untouched. It forces load "1" of year 2015,
    // creates that year's folder and writes the record. If writing fails, the test stops and shows
    // the writer's error text.
    void store(const LoadedMix &from)
    {
        LoadedMix m = from;
        m.number = QStringLiteral("1");
        m.year = 2015;
        EnsureYearFolder(2015);
        QString error;
        ASSERT_TRUE(WriteRecordFile(recordPath(), m, error)) << error.toStdString();
    }
    // Returns an empty string when no combo of that name exists, so a missing control compares
    // like an empty one.
    static QString comboText(QWidget *w, const char *name)
    {
        auto *c = Child<QComboBox>(w, QLatin1String(name));
        return c ? c->currentText() : QString();
    }
};

// Stored values are shown and edited values are saved. Typed values replace stored ones, untouched
// fields keep theirs, and choosing index 0 clears the chloride class.
TEST_F(EntryDdtTest, StoredValuesShownAndTypedValuesSaved)
{
    LoadedMix m;
    // Starts from a reset mix at a fixed date and time, so every field not set below has a defined
    // value.
    ResetLoadedMix(m, QStringLiteral("1"), 46000, kDefaultStrengthNames, kDefaultDosageNames,
                   QDateTime(QDate(2015, 3, 2), QTime(8, 30)));
    m.Edit_Targa = QStringLiteral("AB 123 CD");
    m.Edit_Cantiere = QStringLiteral("Via Roma 1, Verona");
    m.Edit_NOrd = QStringLiteral("ORD-7");
    m.ComboBox_ClsClor = QStringLiteral("Cl 0,20");
    m.ComboBox_ClsEspo2 = QStringLiteral("XF1");
    m.ComboBox_ClsRes = QStringLiteral("LC25/28"); // not in the list: shown as stored
    store(m);

    // The callback runs while OpenMixRecord below has the window open; it checks the loaded
    // values, edits some and saves.
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Targa")), QStringLiteral("AB 123 CD"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cantiere")), QStringLiteral("Via Roma 1, Verona"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_NOrd")), QStringLiteral("ORD-7"));
        EXPECT_EQ(comboText(w, "ComboBox_ClsClor"), QStringLiteral("Cl 0,20"));
        EXPECT_EQ(comboText(w, "ComboBox_ClsEspo2"), QStringLiteral("XF1"));
        // The third exposure class was never stored, so its combo is empty.
        EXPECT_EQ(comboText(w, "ComboBox_ClsEspo3"), QString());
        EXPECT_EQ(comboText(w, "ComboBox_ClsRes"), QStringLiteral("LC25/28"));

        Type(w, QStringLiteral("Edit_Targa"), QStringLiteral("VR 562 KT"));
        Child<QComboBox>(w, QStringLiteral("ComboBox_ClsRes"))->setCurrentText(QStringLiteral("C30/37"));
        Child<QComboBox>(w, QStringLiteral("ComboBox_ClsEspo3"))->setCurrentText(QStringLiteral("XC4"));
        Child<QComboBox>(w, QStringLiteral("ComboBox_ClsClor"))->setCurrentIndex(0); // not stated
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    // OpenMixRecord returns true here because the window was closed by saving.
    EXPECT_TRUE(OpenMixRecord(MixModeModify));
    const LoadedMix r = readRecord();
    EXPECT_EQ(r.Edit_Targa, QStringLiteral("VR 562 KT"));
    // The site and the second exposure class were not touched, so they come back exactly as
    // stored.
    EXPECT_EQ(r.Edit_Cantiere, QStringLiteral("Via Roma 1, Verona"));
    EXPECT_EQ(r.ComboBox_ClsRes, QStringLiteral("C30/37"));
    EXPECT_EQ(r.ComboBox_ClsEspo2, QStringLiteral("XF1"));
    EXPECT_EQ(r.ComboBox_ClsEspo3, QStringLiteral("XC4"));
    // Index 0, the "not stated" entry, is saved as an empty string rather than as its displayed
    // text.
    EXPECT_EQ(r.ComboBox_ClsClor, QString());
}

// In view mode the stored plate is shown, but all seven delivery-note controls are disabled.
// Closing with "Ann" makes OpenMixRecord return false.
TEST_F(EntryDdtTest, ViewKeepsThemReadOnly)
{
    LoadedMix m;
    m.Edit_Targa = QStringLiteral("AB 123 CD");
    store(m);
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Targa")), QStringLiteral("AB 123 CD"));
        for (const char *name : {"Edit_Targa", "Edit_Cantiere", "Edit_NOrd", "ComboBox_ClsRes", "ComboBox_ClsClor",
                                 "ComboBox_ClsEspo2", "ComboBox_ClsEspo3"})
            EXPECT_FALSE(Child<QWidget>(w, QLatin1String(name))->isEnabled()) << name;
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    EXPECT_FALSE(OpenMixRecord(MixModeView));
}

} // namespace
