/*
 * Builds the direction-line settings dialog as one vertical column: file-name field, table view,
 * colour panel, font label and button. No controls are wired to any action here. The stored
 * settings live in the controls themselves, so the two colour getters read back the palette roles
 * the constructor set.
 */
#include "lines/TSenF.h"

#include "controls/ColorPanel.h"
#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSenF::TSenF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SenF"));
    setWindowTitle(QStringLiteral("方位の設定"));
    auto* layout = new QVBoxLayout(this);
    FileE = new QLineEdit(this);
    FileE->setObjectName(QStringLiteral("FileE"));
    SG1 = new QTableView(this);
    SG1->setObjectName(QStringLiteral("SG1"));
    // Grid has the dialog as its Qt parent and is deleted with it. SG1 only displays the model, so
    // code that reads or fills the table works on Grid.
    Grid = new LineTableModel(this);
    SG1->setModel(Grid);
    ClrPnl = new ColorPanel(this);
    ClrPnl->setObjectName(QStringLiteral("ClrPnl"));
    ClrPnl->setColorRef(ColorRef::clAqua);
    FntL = new QLabel(this);
    FntL->setObjectName(QStringLiteral("FntL"));
    FntL->setFont(Fonts::pixelFont(Fonts::PGothic, 15, true, true));
    // The label's colour is kept in the WindowText role and the button's in ButtonText. labelColor
    // and label2Color read exactly those roles, so changing a role here means changing the getter
    // too.
    QPalette fp = FntL->palette();
    fp.setColor(QPalette::WindowText, ColorRef::toQColor(ColorRef::clTeal));
    FntL->setPalette(fp);
    Fnt2Btn = new QPushButton(this);
    Fnt2Btn->setObjectName(QStringLiteral("Fnt2Btn"));
    QPalette bp = Fnt2Btn->palette();
    bp.setColor(QPalette::ButtonText, ColorRef::toQColor(ColorRef::clBlue));
    Fnt2Btn->setPalette(bp);
    for (QWidget* w : {static_cast<QWidget*>(FileE), static_cast<QWidget*>(SG1),
                       static_cast<QWidget*>(ClrPnl), static_cast<QWidget*>(FntL),
                       static_cast<QWidget*>(Fnt2Btn)})
        layout->addWidget(w);
}

QColor TSenF::labelColor() const { return FntL->palette().color(QPalette::WindowText); }

QColor TSenF::label2Color() const { return Fnt2Btn->palette().color(QPalette::ButtonText); }
