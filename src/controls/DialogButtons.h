#pragma once

class QDialog;
class QDialogButtonBox;

// The OK and キャンセル buttons every small form of the program ends with.
class DialogButtons {
public:
    // A button box on dialog whose OK ("okButton", for tests) accepts it and whose キャンセル
    // rejects it; the caller lays it out.
    static QDialogButtonBox* okCancel(QDialog* dialog);
};
