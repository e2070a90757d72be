/*
 * Gives a widget test an application on Qt's offscreen platform and a way to show a window and
 * wait until it is active.
 */
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include "converter/dialogs/application.h"
#include "converter/dialogs/controls.h"

/// A test with an application object that needs no screen.
class WindowTest : public testing::Test {
protected:
    static void Open(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

private:
    // The arguments are declared before the application because Qt refers to them for as long as
    // the application lives.
    int argc_ = 3;
    char name_[6] = "tests", option_[10] = "-platform", platform_[10] = "offscreen";
    char* argv_[4] = {name_, option_, platform_, nullptr};

protected:
    CKTXApp application{argc_, argv_};
};
