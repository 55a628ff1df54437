#pragma once

#include <QString>

class LinkLabel;

// The two "Tessel" labels that lead to the maker's home page: on the main window's dock and
// in the about box. The address is a setting, so that a changed home page needs no new build.
namespace MakerLink {

// Section "URL", value "HomePage" under the program's key.
QString settingsSection();
QString settingsValue();
QString defaultHomePage();
// The stored address, or the default when none is stored.
QString homePage();

// Caption, fonts, colours, size and address shared by both labels.
void setUp(LinkLabel* label);

} // namespace MakerLink
