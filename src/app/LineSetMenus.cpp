#include "app/LineSetMenus.h"

#include "declination/DeclinationDialog.h"
#include "lines/LineTableModel.h"
#include "lines/SGOprate.h"
#include "lines/LineSettingsDialog.h"
#include "platform/AppInfo.h"
#include "platform/Texts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

LineSetMenus::LineSetMenus(QMenu* pop1, QMenu* pop2, LineSettingsDialog* senF, DeclinationDialog* sysF,
                           std::function<void()> repaint)
    : pop1_(pop1), pop2_(pop2), senF_(senF), sysF_(sysF), repaint_(std::move(repaint)) {}

QStringList LineSetMenus::senFileNames(const QString& folder) {
    // Without QDir::Hidden and QDir::System only ordinary, visible files are listed; the
    // name filter ignores case as the file list of the original platform does.
    return QDir(folder).entryList({QStringLiteral("*.sen")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

QString LineSetMenus::entryText(const QAction* entry) {
    return entry->data().toString();
}

void LineSetMenus::FillPopup(QMenu* menu, const QStringList& strings) const {
    menu->clear();
    const bool lineSets = menu == pop1_;
    const LineSetMenus self = *this;
    for (int i = 0; i < strings.size() && i < MaxEntries; ++i) {
        auto* entry = new QAction(Texts::menuEscaped(strings.at(i)), menu);
        entry->setData(strings.at(i));
        entry->setCheckable(true);
        entry->setChecked(true);
        if (lineSets)
            QObject::connect(entry, &QAction::triggered, menu,
                             [self, entry] { self.LineSetItemClick(entry); });
        else
            QObject::connect(entry, &QAction::triggered, menu,
                             [self, entry] { self.DeclinationItemClick(entry); });
        menu->addAction(entry);
    }
}

void LineSetMenus::SenBtnMouseDown() const {
    FillPopup(pop1_, senFileNames(AppInfo::programFolder()));
}

void LineSetMenus::SysBtnMouseDown() const {
    QStringList places;
    for (int i = 0; i < sysF_->placeCombo->count(); ++i)
        places << sysF_->placeCombo->itemText(i);
    FillPopup(pop2_, places);
}

void LineSetMenus::SenBtnDropdown() const {
    const QString current = senF_->fileNameEdit->text();
    for (QAction* entry : pop1_->actions())
        entry->setChecked(entryText(entry) == current);
}

void LineSetMenus::SysBtnDropdown() const {
    const int current = sysF_->placeCombo->currentIndex();
    const QList<QAction*> entries = pop2_->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == current);
}

void LineSetMenus::LineSetItemClick(QAction* entry) const {
    const QString name = entryText(entry);
    // The file may have gone since the menu was built: then the choice does nothing.
    if (!QFileInfo(AppInfo::programFolder() + name).isFile())
        return;
    senF_->fileNameEdit->setText(name);
    LoadSenFile(*senF_->lineTable, name);
    if (repaint_)
        repaint_();
}

void LineSetMenus::DeclinationItemClick(QAction* entry) const {
    const QString place = entryText(entry);
    QComboBox* hcb = sysF_->placeCombo;
    QStringList places;
    for (int i = 0; i < hcb->count(); ++i)
        places << hcb->itemText(i);
    hcb->setCurrentIndex(Texts::indexOfCaseless(places, place));
    sysF_->HCBChange();
    if (repaint_)
        repaint_();
}
