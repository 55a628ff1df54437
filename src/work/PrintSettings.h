#pragma once

#include <QString>

// How the plan goes onto paper: scaled down to the paper (用紙に合わせる), or one plan pixel
// as 1/dpi inch of its own resolution (原寸), so that a drawn scale stays true.
enum class PaperScale { Fit, Actual };

// What a printed page of the work says beyond the drawing, and how large it prints the plan.
struct PrintSettings {
    QString client;     // the client or the house
    QString consultant; // who advised
    QString note;       // free text
    PaperScale paperScale = PaperScale::Fit;

    bool operator==(const PrintSettings&) const = default;
};
