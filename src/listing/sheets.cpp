// Page ranges and the placing of listing pages on a sheet.
#include "sheets.h"

#include <algorithm>
#include <limits>

bool PageRanges::has(std::int64_t page) const
{
    if (spans.empty())
        return true;
    for (const auto &[first, last] : spans)
        if (page >= first && page <= last)
            return true;
    return false;
}

// Adds up the part of each span that lies below page, which counts correctly only because spans do
// not overlap. With 2-5 and 8-9, page 9 has 4 + 1 = 5 before it. The min also cuts an open-ended
// span down to page - 1, so its huge end never enters the sum.
std::int64_t PageRanges::before(std::int64_t page) const
{
    if (spans.empty())
        return page - 1;
    std::int64_t count = 0;
    for (const auto &[first, last] : spans)
        if (first < page)
            count += std::min(last, page - 1) - first + 1;
    return count;
}

namespace {

constexpr std::int64_t NO_END = std::numeric_limits<std::int64_t>::max();

// A page number: decimal digits, 1 or more, within 2^62; false otherwise.
bool read_page(std::string_view text, std::int64_t &page)
{
    // Eighteen digits stay below 10^18, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18)
        return false;
    page = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        page = page * 10 + (c - '0');
    }
    return page >= 1;
}

// "3" gives 3 to 3, "-4" gives 1 to 4 and "7-" gives 7 to NO_END. A second dash, as in "2-3-4",
// stays in the right-hand part, where read_page rejects it.
bool read_span(std::string_view item, std::pair<std::int64_t, std::int64_t> &span)
{
    std::size_t dash = item.find('-');
    if (dash == std::string_view::npos)
        return read_page(item, span.first) && (span.second = span.first, true);
    std::string_view from = item.substr(0, dash), to = item.substr(dash + 1);
    if (from.empty() && to.empty())
        return false;
    span.first = 1;
    span.second = NO_END;
    if (!from.empty() && !read_page(from, span.first))
        return false;
    if (!to.empty() && !read_page(to, span.second))
        return false;
    return span.first <= span.second;
}

} // namespace

// The items are gathered in a local list first, so ranges keeps its old value when any item is
// malformed.
bool read_page_ranges(std::string_view text, PageRanges &ranges)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (;;) {
        std::size_t comma = text.find(',');
        std::pair<std::int64_t, std::int64_t> span;
        if (!read_span(text.substr(0, comma), span))
            return false;
        spans.push_back(span);
        if (comma == std::string_view::npos)
            break;
        // After a trailing comma the text is now empty, and the next round rejects it as an empty
        // item.
        text.remove_prefix(comma + 1);
    }
    // Sorted and merged, so that a page is counted once.
    std::sort(spans.begin(), spans.end());
    ranges.spans.clear();
    for (const auto &span : spans) {
        // Spans that touch are joined as well as those that overlap: "4-6,1-3" becomes 1-6. The 1
        // is taken from first, which is at least 1, because adding it to an end of NO_END would
        // overflow.
        if (!ranges.spans.empty() && span.first - 1 <= ranges.spans.back().second)
            ranges.spans.back().second = std::max(ranges.spans.back().second, span.second);
        else
            ranges.spans.push_back(span);
    }
    return true;
}

namespace {

// The gap between the pages on a sheet, and between them and its edges, in points.
constexpr std::int64_t GAP = 12;

} // namespace

// Page sides are in points and must not be zero, as the scale is found by dividing by them.
SheetLayout layout_sheet(std::int64_t page_width, std::int64_t page_height, bool page_landscape, int nup)
{
    SheetLayout sheet;
    sheet.nup = nup;
    bool turned = nup == 2 || nup == 8;
    sheet.landscape = page_landscape != turned;
    sheet.width = turned ? page_height : page_width;
    sheet.height = turned ? page_width : page_height;
    // The default cell is the whole sheet: corner at 0, 0 and full scale.
    if (nup == 1) {
        sheet.cells.push_back({});
        return sheet;
    }
    // Columns and rows of portrait pages; landscape pages stand the other way.
    int across = nup == 8 ? 4 : 2, down = nup == 2 ? 1 : 2;
    if (page_landscape)
        std::swap(across, down);
    // The scale that fits the pages in their cells, in 1/100000, rounded down.
    std::int64_t room_x = (sheet.width - (across + 1) * GAP) * 100000 / across;
    std::int64_t room_y = (sheet.height - (down + 1) * GAP) * 100000 / down;
    // The tighter direction decides. Two 612 by 792 pages on a 792 by 612 sheet allow 61764 across
    // and 74242 down, so the scale is 61764. The floor of 1 keeps it positive when the gaps leave
    // no room.
    std::int64_t scale = std::max<std::int64_t>(1, std::min(room_x / page_width, room_y / page_height));
    // The grid centred on the sheet; 1/1000 point.
    std::int64_t cell_w = page_width * scale / 100, cell_h = page_height * scale / 100;
    std::int64_t gap = GAP * 1000;
    // What the cells and inner gaps leave over is split evenly between the two sides. In the same
    // example cells are 377995 wide, so left is (792000 - 755990 - 12000) / 2 = 12005.
    std::int64_t left = (sheet.width * 1000 - across * cell_w - (across - 1) * gap) / 2;
    std::int64_t bottom = (sheet.height * 1000 - down * cell_h - (down - 1) * gap) / 2;
    // Row 0 is the top one, but y grows upwards from the sheet's lower edge, so the row is counted
    // from the other end.
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
            sheet.cells.push_back({left + column * (cell_w + gap), bottom + (down - 1 - row) * (cell_h + gap), scale});
    return sheet;
}

// Works in integers throughout, so no rounding or locale can alter the digits: 61764 with 5 places
// is "0.61764", and -1500 with 3 is "-1.5". 10^places must fit in 64 bits, which allows up to 18
// places.
std::string decimal(std::int64_t value, int places)
{
    std::int64_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    // Negated as unsigned, since the lowest 64-bit value has no positive counterpart.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text;
    if (value < 0)
        text += '-';
    text += std::to_string(magnitude / static_cast<std::uint64_t>(unit));
    std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(unit);
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction);
    // Puts back the zeros to_string leaves out: 12005 with 3 places has fraction 5, which must
    // read "005".
    digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    // Stops before digits runs empty, because the fraction is not zero here.
    while (digits.back() == '0')
        digits.pop_back();
    text += '.';
    text += digits;
    return text;
}
