#pragma once
// Numbers as the program shows, prints, stores and reads them: one formatter and
// one parser driven by a format code (decimals, grouping, rounding). Italian
// style: decimal comma, thousands grouped by a space (or a point). No locale.
#include <QString>

// Process-wide settings (defaults: both on).
bool ThousandsSeparatorSpace();
void SetThousandsSeparatorSpace(bool on);
bool TruncateHiddenDecimals();
void SetTruncateHiddenDecimals(bool on);
// Restores both defaults; for tests.
void ResetNumberSettings();

QString FormatNumber(int code, bool blankIfZero, double x);
// A real as the program's files store it: format code 17 without thousands
// grouping, which every reader reads alike under either grouping setting.
QString FormatStoredReal(double x);
double RoundHalfUp(double x);
double RoundToFormat(int code, double x);
bool IsZero(double x);
bool IsNonZero(double x);
double FracPart(double x);
double SafeDivide(double numerator, double denominator);
int SafeIntDivide(int a, int b);

// Returns true and the value on success.
bool ParseNumber(const QString &text, int code, double &value);
// On failure raises the flag (never clears it) and returns 0.
double ParseNumberFlag(const QString &text, int code, bool &errorFlag);
double ParseNumberQuiet(const QString &text, int code);
double ParseNumberOrWarn(const QString &text, int code);
int ParseIntFlag(const QString &text, bool &errorFlag);
int ParseIntQuiet(const QString &text);
int ParseIntOrWarn(const QString &text);
double ParseNumberAuto(const QString &text, bool &errorFlag);
// A number line of one of the program's files, read with ParseIntFlag or
// ParseNumberAuto; a line longer than any number the program writes is damage
// and reads as a bad number (0) instead of going to the evaluator. A real
// grouped with points by an earlier writer ("46.267") reads as grouped.
int ParseStoredInt(const QString &line, bool &errorFlag);
double ParseStoredReal(const QString &line, bool &errorFlag);
void ReportBadNumbers(bool flag, const QString &place = QString());
QString ReformatNumber(const QString &text, int code);
QString ReformatNumberField(const QString &text, int code, bool blankIfZero);
QString RoundAndFormat(double &stored, int code, bool blankIfZero);
QString DifferenceText(const QString &a, const QString &b, int code);
QString IntText(int n);
QString IntTextBlank(int n);
QString TwoDigitInt(int n);
QString TwoDigits(int n);
QString ZeroPadLeft(const QString &text, int width);
QString ZeroPadExact(const QString &text, int width);
QString IntZeroPad(int n, int width);
QString BlankIfZeroText(const QString &text);
bool IsNonZeroText(const QString &text);

// Steps of the parser, exposed for the evaluator and for tests.
QString TimeRangeToExpression(const QString &text);
QString PercentToExpression(const QString &text);
QString NormaliseDecimalPoint(const QString &text);
