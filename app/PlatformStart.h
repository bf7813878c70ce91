#pragma once

#include <QtGlobal>

// Watches the making of the application object. Qt ends a program whose platform plugin finds
// no display with an abort and a hint to reinstall it; while this lives, that becomes one line
// on standard error saying that the window needs a display and how to give it one, and status 1.
// A platform plugin that Qt does not have is named as such, with the ones it has; a plugin that
// fails for another reason leaves the telling to Qt, and one line after. Whatever else Qt says
// while the application starts is held back until Started: without a display it would only be
// the plugin's own account of the same failure.
class TPlatformStart {
public:
    TPlatformStart(int argc, char** argv);
    ~TPlatformStart();
    TPlatformStart(const TPlatformStart&) = delete;
    TPlatformStart& operator=(const TPlatformStart&) = delete;

    // The application object is made: what Qt said meanwhile is said now, and the watch ends.
    void Started();

private:
    bool FWatching = true;
};
