#pragma once
// Arithmetic expressions typed into numeric fields and the calculator.
#include <QString>

struct EvalResult
{
    double value = 0;
    int stopPosition = 0; // 1-based, in the rewritten text
    int errorCode = 0;    // 0 = none
};

EvalResult Evaluate(const QString &text);
QString EvalErrorText(int code);
QString ExpandCurrencySymbols(const QString &text);
// Off while an evaluation runs, so that number conversion inside it never recurses.
bool EvaluatorAvailable();

constexpr double LireEuroRate = 1936.27;
