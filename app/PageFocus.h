#pragma once

class TPageControl;

// The keyboard focus follows the pages, as on the platform: the page shown now gives its first
// field in tab order the focus (the window's first focus, once it is shown), and so does every
// page shown from then on, the field's text selected as Tab leaves it. A page without fields
// takes the focus itself, so that no key goes to a control out of sight. While the tab row has
// the focus, its arrow keys turn the pages and the focus stays with the row.
void FollowPagesWithFocus(TPageControl& Pages);
