/*
 * Stacks a button, a two-column grid and a tree in one widget, and keeps the tree on top at the
 * widget's full size.
 */
#include "editor/views/file_list_form.h"

#include <QPushButton>
#include <QTreeWidget>

#include "editor/grid/spread_sheet.h"

namespace editor {

CTestFormView1::CTestFormView1(QWidget* parent) : QWidget(parent), m_tree(new QTreeWidget(this)) {
    new QPushButton("Save", this);
    (new CSpreadSheet(this))->SetColumns({{"From", {}}, {"To", {}}});
    m_tree->raise();
}

void CTestFormView1::resizeEvent(QResizeEvent* /*event*/) {
    m_tree->setGeometry(rect());
}

}  // namespace editor
