#pragma once

#include <QString>

#include <functional>
#include <stop_token>

class QWidget;

// Runs Work on a thread of its own while the window waits in its event loop, so that it goes on
// painting and answering; after half a second a dialog over Parent says what is being done
// (Doing), and its Cancel asks Work to stop through its token. Returns false when the user
// cancelled before Work returned (Work may have finished all the same). Work must not touch
// the window.
bool WorkAside(QWidget* Parent, const QString& Doing, const std::function<void(std::stop_token)>& Work);
