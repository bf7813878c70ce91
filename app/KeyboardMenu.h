#pragma once

class QWidget;

// Shift+F10 and the Menu key open Area's context menu, at its top-left corner, while the focus
// is anywhere on Page (a field, or the area itself): the keys desktop users open a menu with,
// which a field would otherwise take for its own text menu. Page's controls must all be made.
void OpenMenuFromKeyboard(QWidget& Page, QWidget& Area);
