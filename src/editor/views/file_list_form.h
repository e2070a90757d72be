#pragma once

#include <QWidget>

namespace editor {

/// A form that is filled by a tree, with a "Save" button and a grid of spans behind it. Editor windows do not use it:
/// they make their two panes themselves.
class CTestFormView1 final : public QWidget {
public:
    explicit CTestFormView1(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_tree;
};

}  // namespace editor
