#pragma once

// What a toolbar button or a menu item of the main window asks for; a button and an item that
// do the same thing give the same command.
enum class WindowCommand {
    Open,
    Save,
    OpenWork,
    SaveWork,
    SaveWorkAs,
    ExportWhole,
    // The 方位一覧 as a CSV file, and to the clipboard.
    ExportMarks,
    CopyMarks,
    PrintSettings,
    PrintPreview,
    Print,
    Exit,
    Undo,
    Redo,
    Copy,
    Paste,
    CompassSettings,
    LineSettings,
    DeclinationSettings,
    ToolSettings,
    Fit,
    ActualSize,
    ZoomIn,
    ZoomOut,
    // Quarter turns of the plan.
    TurnRight,
    TurnLeft,
    TurnHalf,
    Help,
    About,
    HomePage,
    // The drawing toggle and the lock button were clicked (the work holds their state).
    DrawingClicked,
    LockClicked,
};
