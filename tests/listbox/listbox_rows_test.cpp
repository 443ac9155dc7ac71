// The row storage against a plain vector, through runs of neighbouring edits and jumps.
#include "platform/user/controls/listbox_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using platform::user::ListBoxRow;
using platform::user::ListBoxRows;

void ExpectSame(const ListBoxRows& rows, const std::vector<ListBoxRow>& model) {
  ASSERT_EQ(rows.size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(rows[i].data, model[i].data) << i;
    ASSERT_EQ(rows[i].text, model[i].text) << i;
  }
}

// Every fourth row carries data only, as an owner-draw box's rows do; or every row does, so
// that the box never stores text.
void EditAnywhere(int dataOnlyEvery) {
  ListBoxRows rows;
  std::vector<ListBoxRow> model;
  std::mt19937 rng(7);
  std::size_t cursor = 0;
  for (int step = 0; step < 4000; ++step) {
    // Mostly runs at a moving cursor, as expanding and collapsing do; now and then a jump.
    if (rng() % 16 == 0) cursor = model.empty() ? 0 : rng() % (model.size() + 1);
    cursor = std::min(cursor, model.size());
    bool insert = model.empty() || rng() % 3 != 0;
    if (insert) {
      const bool dataOnly = step % dataOnlyEvery == 0;
      ListBoxRow row{static_cast<ULONG_PTR>(step), dataOnly ? "" : "row " + std::to_string(step)};
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(cursor), row);
      if (dataOnly)
        rows.insert(cursor, row.data);
      else
        rows.insert(cursor, row);
      ++cursor;
    } else {
      std::size_t at = cursor < model.size() ? cursor : model.size() - 1;
      // Half the time the row before the cursor, as emptying a box from its last row does.
      if (at > 0 && rng() % 2 == 0) cursor = --at;
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      rows.erase(at);
    }
    if (step % 97 == 0) ExpectSame(rows, model);
  }
  ExpectSame(rows, model);
  rows[3].data = 99;
  EXPECT_EQ(rows[3].data, 99u);

  // Out-of-range edits are clamped or ignored rather than corrupting the rows.
  std::size_t n = rows.size();
  rows.erase(n);
  EXPECT_EQ(rows.size(), n);
  rows.insert(n + 10, ListBoxRow{1, "end"});
  EXPECT_EQ(rows[n].text, "end");
  rows.clear();
  EXPECT_TRUE(rows.empty());
  rows.reserve(100);
  rows.insert(0, ListBoxRow{2, ""});
  EXPECT_EQ(rows.size(), 1u);
}

TEST(ListBoxRows, EditsAnywhereMatchAVector) {
  for (int every : {4, 1}) {
    SCOPED_TRACE(every);
    EditAnywhere(every);
  }
}

// Rows without text take no text storage until a row with text comes; the rows before it
// keep their data and read as empty text from then on.
TEST(ListBoxRows, FirstTextAmongDataOnlyRows) {
  ListBoxRows rows;
  std::vector<ListBoxRow> model;
  for (int i = 0; i < 40; ++i) {
    model.push_back(ListBoxRow{static_cast<ULONG_PTR>(i), ""});
    rows.insert(rows.size(), model.back().data);
  }
  rows.erase(5);
  model.erase(model.begin() + 5);
  ExpectSame(rows, model);
  model.insert(model.begin() + 20, ListBoxRow{777, "text"});
  rows.insert(20, model[20]);
  model.insert(model.begin() + 2, ListBoxRow{778, ""});
  rows.insert(2, model[2].data);
  ExpectSame(rows, model);
}

}  // namespace
