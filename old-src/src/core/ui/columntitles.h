#pragma once

class QApplication;
class QHeaderView;

namespace vask {

// Widens the columns of 'header' (a grid's column titles) whose titles do not
// fit, the sort mark counted; wider columns and those that stretch or follow
// their contents are left alone.
void fitColumnsToTitles(QHeaderView *header);

// From now on every grid's column titles show whole: a column header that
// shows is fitted, and again whenever its columns or their titles change
// (a list that lays out its columns anew for another order). A column the
// user narrows afterwards stays as the user left it.
void keepColumnTitlesWhole(QApplication &app);

} // namespace vask
