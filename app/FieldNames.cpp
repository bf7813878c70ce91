/*
 * Finds a field's layout name in a small constant table by page and option together; the option
 * alone would not do, since three pages have an "age".
 */
#include "FieldNames.h"

#include <stdexcept>

namespace {

struct TLayoutName {
    figures::TPage Page;
    std::string_view Option;
    const char* Name;
};

// By their numbers: the tree's Height, the field added last, is SpinEdit7.
constexpr TLayoutName LayoutNames[] = {
    {figures::TPage::Sierpinski, "age", "SpinEdit1"}, {figures::TPage::Tree, "age", "SpinEdit2"},
    {figures::TPage::Tree, "left", "SpinEdit3"},      {figures::TPage::Tree, "right", "SpinEdit4"},
    {figures::TPage::Tree, "rnd", "SpinEdit5"},       {figures::TPage::Dragon, "age", "SpinEdit6"},
    {figures::TPage::Tree, "height", "SpinEdit7"},
};

}  // namespace

QString LayoutNameOf(const figures::TField& Entry)
{
    for (const TLayoutName& Layout : LayoutNames)
        if (Layout.Page == Entry.Page && Layout.Option == Entry.Option)
            return QLatin1String(Layout.Name);
    // A field without a row in the table ends here, so a field laid out anew needs its row first.
    throw std::invalid_argument("a field the window does not lay out");
}
