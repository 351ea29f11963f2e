#pragma once

class QCoreApplication;

// Loads Qt's own German texts (the buttons of message boxes, the menus of text fields) into
// `app`, whatever language the desktop speaks: every window of the program is German. Returns
// false where they are not installed, and Qt's English texts stay.
bool InstallGermanQtTexts(QCoreApplication& app);
