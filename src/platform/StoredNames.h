#pragma once

#include <QString>

// Every name under which a user's settings are kept, beside the member that carries it.
// Sections and values of dialogs handled by the form-state saver are the object names of the
// form and its controls, so those object names must be taken from here. Renaming a member
// never changes these words: a changed word would silently lose what users have stored.
namespace StoredNames {

// MainWindow: the compass box position.
inline const QString compassSection = QStringLiteral("CPS"); // MainWindow::compassBox
inline const QString compassTop = QStringLiteral("Top");
inline const QString compassLeft = QStringLiteral("Left");

// CentreOutlineTool: which measured point becomes the centre (0 area median, 1 centre of
// mass, 2 centre of the bounding rectangle).
inline const QString centreSection = QStringLiteral("Center");
inline const QString centreMethod = QStringLiteral("Method");

// PrintSettingsDialog: the paper scale chosen last, which a new work starts with (0 fitted to
// the paper, 1 the plan's own size).
inline const QString printSection = QStringLiteral("Print");
inline const QString paperScale = QStringLiteral("Paper");

// ToolsDialog: the tools table, 40 comma-terminated cells.
inline const QString toolSection = QStringLiteral("Tool");
inline const QString toolTable = QStringLiteral("SG1"); // ToolsDialog::toolGrid

// LineSettingsDialog (form-state saver: section = form, value = control).
inline const QString lineSettingsForm = QStringLiteral("SenF");     // LineSettingsDialog
inline const QString lineFileName = QStringLiteral("FileE");        // fileNameEdit
inline const QString defaultColorPanel = QStringLiteral("ClrPnl");  // defaultColorPanel
inline const QString label2ColorButton = QStringLiteral("Fnt2Btn"); // label2ColorButton
// The panels beneath the controls: the saver keeps their colours too.
inline const QString buttonPanel = QStringLiteral("Panel2");      // buttonPanel_
inline const QString tablePanel = QStringLiteral("SetPnl");       // tablePanel_
inline const QString filePanel = QStringLiteral("Panel1");        // filePanel_
inline const QString rowButtonPanel = QStringLiteral("Panel5");   // rowButtonPanel_
inline const QString settingsPanel = QStringLiteral("CnfPnl");    // settingsPanel_
inline const QString defaultsPanel = QStringLiteral("DefPnl");    // defaultsPanel_
inline const QString lineColorPanel = QStringLiteral("ColorPnl"); // lineColorPanel_
inline const QString fontPanel = QStringLiteral("FntPnl");        // fontPanel_
// The panels in the order the dialog creates them.
inline const QString panelNames[] = {buttonPanel,   tablePanel,    filePanel,      rowButtonPanel,
                                     settingsPanel, defaultsPanel, lineColorPanel, fontPanel};
// The label font: its own section, named after the label that shows it.
inline const QString labelFontSection = QStringLiteral("FntL"); // labelFontLabel
inline const QString fontSize = QStringLiteral("Size");
inline const QString fontStyle = QStringLiteral("Style");
inline const QString fontName = QStringLiteral("Name");
inline const QString fontColor = QStringLiteral("Color");

// DeclinationDialog (form-state saver).
inline const QString declinationForm = QStringLiteral("SysF"); // DeclinationDialog
inline const QString placeCombo = QStringLiteral("HCB");       // placeCombo
inline const QString placeName = QStringLiteral("Edit1");      // placeNameEdit_

// RecentFiles: the list of recent pictures lives under its own key, one value per program.
inline const QString historyKey = QStringLiteral("\\Software\\OpnFilHs\\OFH");
inline const QString historyValue = QStringLiteral("Software\\Tessel\\ZenoV2");

} // namespace StoredNames
