#pragma once

#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

// Line sets written for a test into the program folder.
namespace LineSets {

struct Row {
    QString angle, label1, label2, color;
};

// A SEN file in the program folder with the given data rows after the header.
inline void writeSen(const QString& name, const std::vector<Row>& rows) {
    LineTableModel model;
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    for (int i = 0; i < int(rows.size()); ++i) {
        model.setCell(i + 1, 1, rows[i].angle);
        model.setCell(i + 1, 2, rows[i].label1);
        model.setCell(i + 1, 3, rows[i].label2);
        model.setCell(i + 1, 4, rows[i].color);
    }
    ASSERT_TRUE(SenFile::write(model, AppInfo::programFolder() + name));
}

inline const std::vector<Row> FiveRows = {
    {QStringLiteral("0"), QStringLiteral("北"), QStringLiteral("N"), QString()},
    {QStringLiteral("45"), QStringLiteral("北東"), QStringLiteral("NE"), QStringLiteral("255")},
    {QStringLiteral("90"), QStringLiteral("東"), QStringLiteral("E"), QString()},
    {QStringLiteral("180"), QStringLiteral("南"), QStringLiteral("S"), QString()},
    {QStringLiteral("270"), QStringLiteral("西"), QStringLiteral("W"), QString()},
};

} // namespace LineSets
