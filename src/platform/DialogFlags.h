#pragma once

#include <Qt>

// Window flags shared by the program's dialogs.
namespace DialogFlags {

// A fixed dialog border: a title and a close button, no minimise or maximise, no resizing
// (give the dialog a fixed size as well). The hints count only with CustomizeWindowHint;
// without it the window system may add its own buttons.
inline constexpr Qt::WindowFlags fixedBorder = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                               Qt::MSWindowsFixedSizeDialogHint;

} // namespace DialogFlags
