#pragma once
// Small text routines shared by the whole program: trimming and cleaning of
// field texts, "|"-separated record fields, the "S"/"N" flags, title case and
// sort keys. All are stateless except the process-wide sort setting.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// --- setting read here, edited in the system data window ------------------
// Sort keys keep only digits and the letters A–Z, a–z (default on).
bool SortAlphanumericOnly();
void SetSortAlphanumericOnly(bool on);
// Restores the default; for tests.
void ResetTextSettings();

// --- the program's 8-bit text: Windows-1252 ---------------------------------
// Characters the code page lacks become "?" (never a control character, so a
// scrambled line stays on its line).
QByteArray EncodeAnsi(const QString &text);
QString DecodeAnsi(const QByteArray &bytes);
// The lines of one of the program's text files, without their line ends: LF or
// CR LF, or CR alone in a file that has no LF at all (an editor's old Mac line
// ends). A final line end opens no further line.
QList<QByteArray> SplitFileLines(const QByteArray &bytes);

// --- cleaning (all return a new text) -------------------------------------
// Removes leading and trailing characters whose code is below 33.
QString TrimText(const QString &text);
bool NotBlank(const QString &text);
bool IsBlank(const QString &text);
QString UpperText(const QString &text);
QString LowerText(const QString &text);
QString TrimUpper(const QString &text);
// Lower case, then the first character upper-cased when it is a–z.
QString CapitaliseFirst(const QString &text);
// Trimmed text up to its first space.
QString FirstWord(const QString &text);
// Trims, then deletes every space.
QString RemoveSpaces(const QString &text);
// Every run of spaces becomes one space.
QString CollapseDoubleSpaces(const QString &text);
QString RemoveDots(const QString &text);
// Drops characters below 32.
QString RemoveControlChars(const QString &text);
// The text up to (not including) the first character below 32.
QString TextUpToControl(const QString &text);
// RemoveControlChars, CollapseDoubleSpaces, TrimText.
QString CleanLine(const QString &text);
// RemoveControlChars, then TrimText.
QString CleanThenTrim(const QString &text);
// TrimText, then RemoveControlChars: the form in which texts are written to files.
QString TrimThenClean(const QString &text);
// Keeps only "0"–"9".
QString DigitsOnly(const QString &text);
// True when every character is a digit (true for the empty text).
bool AllDigits(const QString &text);
// Keeps digits and ASCII letters, letters upper-cased.
QString UpperAlnum(const QString &text);
// Keeps only the characters that appear in `allowed`.
QString FilterBySet(const QString &text, const QString &allowed);
QString ReplaceChar(const QString &text, QChar from, QChar to);
// Every occurrence of `from` replaced by `to`, at most 1001 replacements; when
// `to` contains `from` only the first occurrence is replaced.
QString ReplaceAll(const QString &text, const QString &from, const QString &to);
// Trimmed text cut to the width, then spaces in front up to the width (at most 252).
QString PadLeft(const QString &text, int width);
// Trimmed text with spaces appended, cut to the width.
QString PadRight(const QString &text, int width);
// Each character followed by the separator ("abc", "-" gives "a-b-c-").
QString Interleave(const QString &text, const QString &separator);
// Takes the next line of at most `width` characters from `text` (trimmed
// first), breaking after the last space that fits; the rest stays in `text`.
QString WrapTake(QString &text, int width);
// The first "&" doubled, so that a caption shows it literally.
QString DoubleAmpersand(const QString &text);
// a + " " + b when a is not blank, else empty.
QString JoinWithSpace(const QString &a, const QString &b);
// a + " " + b when b is not blank, else empty.
QString JoinWithSpaceIfSecond(const QString &a, const QString &b);
QString DefaultIfBlank(const QString &text, const QString &defaultText);
// text + suffix, or empty when text is blank.
QString SuffixIfNotBlank(const QString &text, const QString &suffix);
QString TextIf(bool flag, const QString &text);
// lo when x <= lo or hi <= lo, else the smaller of x and hi.
int Clamp(int x, int lo, int hi);
int MaxOf(int a, int b);
// 0 when a <= 0, a when a < n, else n - 1.
int ClampBelow(int a, int n);
// a + (b - c) / 2, at least 1.
int CentreOffset(int a, int b, int c);
// Colours are 24-bit integers with red in the low byte. Scales the channels by
// (mean + delta) / mean: lighter for delta > 0, darker for delta < 0.
int ShadeColour(int colour, int delta);
QColor ShadeColour(const QColor &colour, int delta);
// 24-bit colour integer (red in the low byte) to and from QColor.
QColor ColourFromInt(int colour);
int ColourToInt(const QColor &colour);

// --- "|"-separated fields --------------------------------------------------
// The part before the first separator; `text` keeps what follows it. With no
// separator the head is the whole text and `text` becomes empty.
QString SplitAt(QString &text, QChar separator);
QString NextField(QString &text);
// NextField, "-" when blank.
QString NextFieldOrDash(QString &text);
// ParseIntQuiet of NextField.
int NextIntField(QString &text);
// Every "|" inside the value replaced by a space, then a "|" appended.
QString FieldText(const QString &value);

// --- flags, names, sorting -------------------------------------------------
QString FlagS(bool on);   // "S" or " "
QString FlagSN(bool on);  // "S" or "N"
// First non-blank character upper-cased: "S", "N", or empty for anything else.
QString NormaliseSN(const QString &text);
// First character "S" or "s".
bool IsYes(const QString &text);
// True for an empty text or a first character " ", else IsYes.
bool IsYesOrBlank(const QString &text);
// Lower case; the first character, and every character that follows a space
// and is followed by a non-space, upper-cased; then LowerArticles.
QString TitleCase(const QString &text);
// Italian articles and prepositions between spaces back to lower case.
QString LowerArticles(const QString &text);
// The text before the last "#", trimmed; empty when that part is all digits.
QString TextBeforeHash(const QString &text);
// JoinWithSpace(TextBeforeHash(text), " #") followed by n (blank when 0).
QString NameWithNumber(const QString &text, int n);
QString SortKey(const QString &text);
// With `numeric` and both texts numbers, compares the numbers; else the sort
// keys (ordinal). Returns a < b when `less`, else a > b.
bool CompareForSort(bool numeric, bool less, const QString &a, const QString &b);
